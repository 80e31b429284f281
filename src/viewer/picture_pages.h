// The History, Map and Diplomacy pages as a window holds them: what each
// keeps while the game is followed (the measure, the view chosen, the pair
// chosen), its picture laid out for the room the window gives it and drawn
// (viewer/drawing.h), and what the line under the picture says for the
// pointer. Each window has one page for all three (PicturePageState): it
// forwards its events here and paints the drawing it is given; both windows
// decide alike.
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
#include "viewer/drawing.h"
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

// The names a window gives the parts of a picture page (Qt's object names,
// which tests and tools find them by); empty for a part the page lacks.
struct PicturePageNames {
  const char* page = "";
  const char* picture = "";
  const char* selector = "";
  const char* pointerLine = "";
  const char* linesBelow = "";
};

// What a window's picture page asks of the page it shows: the choice above
// the picture (when the page has one), the picture laid out for the room and
// drawn, the pointer line under it, and the list of lines below it (when the
// page has one).
class PicturePageState {
 public:
  virtual ~PicturePageState() = default;

  // The open game's entries; false when they are the ones shown already, so
  // that nothing need be drawn anew. The choices may change with them.
  virtual bool Show(const PageSource& source) = 0;
  virtual PicturePageNames Names() const = 0;

  // The caption of the choice above the picture ("Measure:"); empty: the
  // page has no choice.
  virtual std::string_view ChoiceCaption() const { return {}; }
  virtual std::vector<Text> ChoiceLabels() const { return {}; }
  // The choice's position; -1 when there is none.
  virtual int Chosen() const { return -1; }
  // The user's pick in the choice; false when `index` names no entry.
  virtual bool Choose(int) { return false; }

  // Texts are measured in bold, the wider (the page draws some so).
  virtual bool MeasuresBold() const { return false; }
  // Lays the picture out for an area `width` wide in a room `room` high and
  // draws it.
  virtual void LayOut(int width, int room, const ChartFont& font) = 0;
  // The picture as it stands; its area is as tall as the window should make
  // it when the page has lines below, else the room.
  const Drawing& Picture() const { return drawing_; }

  // The pointer at `point` of the picture.
  virtual PointerLine PointerAt(ChartPoint point) const = 0;
  // The pointer line over nothing the picture names.
  virtual std::string_view Hint() const = 0;
  // A click at `point` of the picture (it may draw the picture anew).
  virtual void ClickAt(ChartPoint) {}
  // The lines of the list below the pointer line; none: the page has no
  // list, and the picture takes the room.
  virtual std::optional<Lines> LinesBelow() const { return std::nullopt; }

 protected:
  Drawing drawing_;
};

// The page state of a page of `kind` (Chart, Map, Matrix); none for a kind
// that draws no picture.
std::unique_ptr<PicturePageState> MakePicturePageState(PageKind kind);

// The History page: the chart of the measure chosen, which stays from one
// game to the next.
class HistoryPageState final : public PicturePageState {
 public:
  bool Show(const PageSource& source) override { return Show(source.view.history); }
  // The open game's history.
  bool Show(const std::optional<HistoryEntries>& history);
  PicturePageNames Names() const override {
    return {"HistoryPage", "HistoryChart", "HistoryMeasure", "HistoryPointer", ""};
  }
  std::string_view ChoiceCaption() const override { return "Measure:"; }
  // kHistoryMeasures' titles, in their order.
  std::vector<Text> ChoiceLabels() const override;
  bool Choose(int index) override;
  void ChooseMeasure(HistoryMeasure measure);
  HistoryMeasure Measure() const;
  // The selector's position of the measure chosen.
  int Chosen() const override { return chosen_; }

  // Lays the chart out for an area of `width` x `height` pixels.
  void LayOut(int width, int height, const ChartFont& font) override;
  const HistoryChart& Chart() const { return chart_; }
  // The pointer at `point` of the chart's area.
  PointerLine PointerAt(ChartPoint point) const override;
  std::string_view Hint() const override { return kHistoryPointerHint; }

 private:
  std::optional<HistoryEntries> history_;
  int chosen_ = 0;
  HistoryChart chart_;
};

// The Map page: the choices of whose view to show, the one chosen and the
// picture of it.
class MapPageState final : public PicturePageState {
 public:
  bool Show(const PageSource& source) override { return Show(MapEntriesOf(source)); }
  // The open game's map. A game's new entries bring the choices anew, the
  // first one chosen; the same entries keep the choice. False when they are
  // the ones shown already.
  bool Show(std::shared_ptr<const MapEntries> entries);
  PicturePageNames Names() const override { return {"MapPage", "MapView", "MapViewSelector", "MapPointerLine", ""}; }
  std::string_view ChoiceCaption() const override { return "View:"; }
  std::vector<Text> ChoiceLabels() const override;
  // The user's pick in the selector; false when `index` names no choice.
  bool Choose(int index) override;
  const std::vector<MapViewChoice>& Choices() const { return choices_; }
  // The selector's position; -1 when there is no choice.
  int Chosen() const override { return chosen_; }
  // The player slot whose view is shown; kSeenByEverybody: all of it.
  int SeenBy() const;

  // Pictures the chosen view for an area of `width` x `height` pixels.
  void LayOut(int width, int height, const ChartFont& font) override;
  const MapPicture& Map() const { return picture_; }
  // The pointer at `point` of the picture: the city there, or the hint.
  PointerLine PointerAt(ChartPoint point) const override;
  std::string_view Hint() const override { return kMapPointerHint; }

 private:
  std::shared_ptr<const MapEntries> entries_ = std::make_shared<const MapEntries>();
  std::vector<MapViewChoice> choices_ = MapViewChoices(*entries_);
  int chosen_ = choices_.empty() ? -1 : 0;
  MapPicture picture_;
};

// The Diplomacy page: the matrix, the pair chosen with a click and the lines
// beside the matrix.
class DiplomacyPageState final : public PicturePageState {
 public:
  using Slots = std::array<std::int32_t, 2>;

  bool Show(const PageSource& source) override { return Show(DiplomacyEntriesOf(source)); }
  // The open game's dealings. A game's new entries clear the pair chosen;
  // the same entries keep it. False when they are the ones shown already.
  bool Show(std::shared_ptr<const DiplomacyEntries> entries);
  PicturePageNames Names() const override {
    return {"DiplomacyPage", "DiplomacyMatrix", "", "DiplomacyPointerLine", "DiplomacyBox"};
  }
  // Measured in bold, the wider: the human player's head is drawn so.
  bool MeasuresBold() const override { return true; }
  // Lays the matrix out for an area `width` wide on a page whose room is
  // `room` high: the matrix takes up to kMatrixShare of it.
  void LayOut(int width, int room, const ChartFont& font) override;
  const DiplomacyMatrixPicture& Matrix() const { return picture_; }
  // How tall the matrix stands on the page: as tall as it needs, within its
  // share of the room unless its smallest cells need more.
  int Height() const { return picture_.height; }

  // A click at `point` of the matrix: a cell chooses its pair; the chosen
  // cell again, or a point beside the cells, clears the choice.
  void ClickAt(ChartPoint point) override;
  // The row's and the column's civilizations of the cell chosen; none while
  // the lines beside show the facts.
  const std::optional<Slots>& ChosenPair() const { return chosen_; }
  // The lines beside the matrix: the chosen pair's details, or the facts.
  Lines SideLines() const { return DiplomacySideLines(*entries_, chosen_); }
  std::optional<Lines> LinesBelow() const override { return SideLines(); }
  // The pointer at `point` of the matrix: the pair of the cell there, or the
  // hint.
  PointerLine PointerAt(ChartPoint point) const override;
  std::string_view Hint() const override { return kDiplomacyPointerHint; }

 private:
  std::shared_ptr<const DiplomacyEntries> entries_ = std::make_shared<const DiplomacyEntries>();
  std::optional<Slots> chosen_;
  DiplomacyMatrixPicture picture_;
};

}  // namespace mirevane
