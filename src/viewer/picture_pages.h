// The History, Map and Diplomacy pages as a window holds them: what each
// keeps while the game is followed (the measure, the view chosen, the pair
// chosen), its picture laid out for the room the window gives it, and what
// the line under the picture says for the pointer. A window forwards its
// events here and paints what it is given; both windows decide alike.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "reports/diplomacy.h"
#include "reports/history_report.h"
#include "reports/world_map.h"
#include "viewer/diplomacy_matrix.h"
#include "viewer/history_chart.h"
#include "viewer/map_picture.h"
#include "viewer/page_registry.h"

namespace mirevane {

// The open game's Map and Diplomacy entries, made the first time the command
// line, the JSON or a window asks for them and kept until another game is
// opened.
std::shared_ptr<const MapEntries> MapEntriesOf(const PageSource& source);
std::shared_ptr<const DiplomacyEntries> DiplomacyEntriesOf(const PageSource& source);

// The lines under the History chart and the Diplomacy matrix while the
// pointer is over nothing they name (kMapPointerHint: the map's).
inline constexpr std::string_view kHistoryPointerHint = "Point at a line to see its civilization, year and value.";
inline constexpr std::string_view kDiplomacyPointerHint =
    "Point at a cell to see how the two stand; click it for their details.";

// The most of the page's room the Diplomacy matrix takes, in hundredths; the
// lines beside it the rest.
inline constexpr int kMatrixShare = 60;

// What the line under a picture says for the pointer at a point: what lies
// there, or the page's hint; `named` tells which (a window shows the first in
// a tooltip too).
struct PointerLine {
  Text text;  // UTF-8
  bool named = false;
};

// The History page: the chart of the measure chosen, which stays from one
// game to the next.
class HistoryPageState {
 public:
  // The open game's history; false when it is the one shown already, so
  // that nothing need be drawn anew.
  bool Show(const std::optional<HistoryEntries>& history);
  // The user's pick in the measure selector (kHistoryMeasures' order); false
  // when `index` names no measure.
  bool Choose(int index);
  void ChooseMeasure(HistoryMeasure measure);
  HistoryMeasure Measure() const;
  // The selector's position of the measure chosen.
  int Chosen() const { return chosen_; }

  // Lays the chart out for an area of `width` x `height` pixels.
  void LayOut(int width, int height, const ChartFont& font);
  const HistoryChart& Chart() const { return chart_; }
  // The pointer at `point` of the chart's area.
  PointerLine PointerAt(ChartPoint point) const;

 private:
  std::optional<HistoryEntries> history_;
  int chosen_ = 0;
  HistoryChart chart_;
};

// The Map page: the choices of whose view to show, the one chosen and the
// picture of it.
class MapPageState {
 public:
  // The open game's map. A game's new entries bring the choices anew, the
  // first one chosen; the same entries keep the choice. False when they are
  // the ones shown already.
  bool Show(std::shared_ptr<const MapEntries> entries);
  // The user's pick in the selector; false when `index` names no choice.
  bool Choose(int index);
  const std::vector<MapViewChoice>& Choices() const { return choices_; }
  // The selector's position; -1 when there is no choice.
  int Chosen() const { return chosen_; }
  // The player slot whose view is shown; kSeenByEverybody: all of it.
  int SeenBy() const;

  // Pictures the chosen view for an area of `width` x `height` pixels.
  void Draw(int width, int height, const ChartFont& font);
  const MapPicture& Picture() const { return picture_; }
  // The pointer at `point` of the picture: the city there, or the hint.
  PointerLine PointerAt(ChartPoint point) const;

 private:
  std::shared_ptr<const MapEntries> entries_ = std::make_shared<const MapEntries>();
  std::vector<MapViewChoice> choices_ = MapViewChoices(*entries_);
  int chosen_ = choices_.empty() ? -1 : 0;
  MapPicture picture_;
};

// The Diplomacy page: the matrix, the pair chosen with a click and the lines
// beside the matrix.
class DiplomacyPageState {
 public:
  using Slots = std::array<std::int32_t, 2>;

  // The open game's dealings. A game's new entries clear the pair chosen;
  // the same entries keep it. False when they are the ones shown already.
  bool Show(std::shared_ptr<const DiplomacyEntries> entries);
  // Lays the matrix out for an area `width` wide on a page whose room is
  // `room` high: the matrix takes up to kMatrixShare of it.
  void LayOut(int width, int room, const ChartFont& font);
  const DiplomacyMatrixPicture& Picture() const { return picture_; }
  // How tall the matrix stands on the page: as tall as it needs, within its
  // share of the room unless its smallest cells need more.
  int Height() const { return picture_.height; }

  // A click at `point` of the matrix: a cell chooses its pair; the chosen
  // cell again, or a point beside the cells, clears the choice.
  void ClickAt(ChartPoint point);
  // The row's and the column's civilizations of the cell chosen; none while
  // the lines beside show the facts.
  const std::optional<Slots>& Chosen() const { return chosen_; }
  // The lines beside the matrix: the chosen pair's details, or the facts.
  Lines SideLines() const { return DiplomacySideLines(*entries_, chosen_); }
  // The pointer at `point` of the matrix: the pair of the cell there, or the
  // hint.
  PointerLine PointerAt(ChartPoint point) const;

 private:
  std::shared_ptr<const DiplomacyEntries> entries_ = std::make_shared<const DiplomacyEntries>();
  std::optional<Slots> chosen_;
  DiplomacyMatrixPicture picture_;
};

}  // namespace mirevane
