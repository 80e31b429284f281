// The history record of arbitrary bytes: "HIST" followed by the input (its
// first byte says whether the game has victory locations), read, named,
// rendered as the report's lines, laid out as the chart and hit-tested.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/history.h"
#include "fuzz_support.h"
#include "reports/history_report.h"
#include "viewer/history_chart.h"

namespace {

using namespace mirevane;

const ChartFont& Font() {
  // Seven pixels a byte, so "England" measures 49; the layout then depends on the input alone and
  // needs no real font.
  static const ChartFont font{[](std::string_view text) { return 7 * static_cast<int>(text.size()); }, 14};
  return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool victoryPoints = (data[0] & 1) != 0;
  // The first byte is spent on the flag, so the record's body starts at the second; the tag in
  // front makes offset 0 the start of a record. The check for an empty input keeps size - 1 from
  // wrapping round.
  const std::string image =
      std::string(conquests::kHistTag) + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  const History history = ReadHistoryAt(image, 0, victoryPoints);
  // Every turn takes at least its 12-byte header from the image.
  if (history.turns.size() > image.size() / 12) fuzz::Broken("more turns than the image holds");
  for (const HistoryTurn& turn : history.turns) {
    if (turn.civilizations.size() > 32) fuzz::Broken("a turn with more civilizations than slots");
    for (const HistoryValues& values : turn.civilizations) {
      if (values.victoryPoints.has_value() != victoryPoints) fuzz::Broken("victory points where the game has none");
    }
  }
  // Fewer turns than announced are accepted when the reader reports a fault, as with a record cut
  // short.
  if (history.fault == HistoryFault::None &&
      static_cast<std::int64_t>(history.turns.size()) != history.announcedTurns) {
    fuzz::Broken("a whole history with fewer turns than announced");
  }

  GameRecords records;
  records.history = history;
  // Derived from the input's size, so a failing input repeats exactly. The product is cut to 32
  // bits: size 2 gives 1013904226.
  records.game.humanPlayers = static_cast<std::uint32_t>(size * 2654435761u);
  // The explicit length 7 keeps the NUL inside the second name, where a plain literal would end
  // after "Fr". ShowAll aborts if that NUL survives into a shown line.
  const CivRoster civs = {{"England", 1, 0}, {Text("Fr\0ance", 7), 3, 1}};
  const std::optional<HistoryEntries> entries = BuildHistoryEntries(records, civs, CodePage());
  for (const HistoryMeasureName& measure : kHistoryMeasures) {
    fuzz::ShowAll(RenderHistoryLines(entries, measure.measure));
    const HistoryChart chart = LayOutHistoryChart(entries, measure.measure, 640, 400, Font());
    for (const ChartSeries& series : chart.series) {
      for (const auto& segment : series.segments) {
        for (const ChartPoint& point : segment) {
          if (!chart.plot.Contains(point)) fuzz::Broken("a point outside the plot");
        }
      }
    }
    // The grid starts 20 pixels outside the plot, so HitTest also gets points beyond its edges:
    // the first column lies at left - 20, the next at left + 17.
    for (int x = chart.plot.left - 20; x <= chart.plot.Right() + 20; x += 37) {
      for (int y = chart.plot.top - 20; y <= chart.plot.Bottom() + 20; y += 23) {
        const std::optional<ChartHit> hit = HitTest(chart, {x, y});
        // Finding nothing is a valid answer anywhere; a hit must name a series that exists, since
        // its index is used to look one up.
        if (hit && hit->series >= chart.series.size()) fuzz::Broken("a hit on no line");
      }
    }
  }
  return 0;
}
