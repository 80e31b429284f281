// A whole saved game of arbitrary bytes, as large as real ones: opened with
// its own rules (or the sample rules file when it carries none), then every
// report of the program made, as the window shows it and as stored, for each
// measure of the history, the map pictured as each player sees it, and the
// JSON document written. Its seeds are real games expanded when the fuzzing
// starts, so that mutations reach the cities, the players' records, the map
// and the history behind the first few kilobytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/json_report.h"
#include "sample_rules_viewer.h"
#include "viewer/map_picture.h"
#include "viewer/page_registry.h"
#include "viewer/picture_pages.h"

namespace {

using namespace mirevane;

// Every line of every report. Lines are made from what the open built, and
// making them never fails: an exception here is a finding.
void MakeEveryReport(const Viewer& viewer) {
  for (const PageRow& row : ProgramPages().Rows()) {
    if (!row.lines) continue;
    for (const HistoryMeasure measure : {HistoryMeasure::Score, HistoryMeasure::Power, HistoryMeasure::Culture}) {
      for (const bool raw : {false, true}) {
        const Lines lines = row.lines(PageSource{viewer.View(), viewer.State(), raw, measure});
        if (!raw) fuzz::ShowAll(lines, viewer.State().codePage);
      }
    }
  }
}

// The Map page's picture as each player sees the world, at the window's
// normal size: every pixel must come from a tile or the background.
void DrawEveryView(const Viewer& viewer) {
  const std::shared_ptr<const MapEntries> entries = MapEntriesOf(PageSource{viewer.View(), viewer.State()});
  const MapEntries& map = *entries;
  const ChartFont font{[](std::string_view text) { return static_cast<int>(7 * text.size()); }, 14};
  for (const MapViewChoice& choice : MapViewChoices(map)) {
    const MapPicture picture = DrawMap(map, 377, 300, choice.seenBy, font);
    if (picture.pixels.size() != static_cast<std::size_t>(picture.image.width) * picture.image.height &&
        !picture.pixels.empty())
      fuzz::Broken("the map's pixels do not fill its picture");
    for (const MapCityMark& city : picture.cities) {
      if (!picture.image.Contains(city.centre)) fuzz::Broken("a city stands off the map's picture");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Viewer viewer = fuzz::SampleRulesViewer();
  const std::optional<std::string> error =
      ErrorOf(viewer.OpenSaveBytes("game.sav", Image(reinterpret_cast<const char*>(data), size)));
  fuzz::CheckView(viewer);
  MakeEveryReport(viewer);
  DrawEveryView(viewer);
  const JsonReport report = MakeJsonReport(viewer, ProgramPages(), error, true);
  if (!nlohmann::json::accept(report.text)) fuzz::Broken("the JSON document does not parse");
  return 0;
}
