/*
 * Holds what the History, Map and Diplomacy pages show and turns it into drawings. Show takes a
 * game's entries and tells whether they differ from those held; LayOut then computes the picture
 * from the entries and the choice, and the drawing from the picture. Show and Choose leave the old
 * picture standing, so LayOut must run again before PointerAt, which tests the last picture laid
 * out, agrees with the new state.
 */
#include "viewer/picture_pages.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace mirevane {
namespace {

constexpr int kMeasureCount = static_cast<int>(std::size(kHistoryMeasures));

}  // namespace

std::shared_ptr<const MapEntries> MapEntriesOf(const PageSource& source) {
  // Repeated calls for one open game share one object, which lets MapPageState::Show recognise it
  // by its pointer alone.
  return SharedEntriesOf(source, "map", [](const ViewerState& state) {
    return BuildMapEntries(state.saveImage, state.records, state.Rules(), state.codePage);
  });
}

std::shared_ptr<const DiplomacyEntries> DiplomacyEntriesOf(const PageSource& source) {
  return SharedEntriesOf(source, "diplomacy", [](const ViewerState& state) {
    return BuildDiplomacy(state.saveImage, state.records, state.Rules(), state.codePage);
  });
}

std::unique_ptr<PicturePageState> MakePicturePageState(PageKind kind) {
  switch (kind) {
    case PageKind::Chart:
      return std::make_unique<HistoryPageState>();
    case PageKind::Map:
      return std::make_unique<MapPageState>();
    case PageKind::Matrix:
      return std::make_unique<DiplomacyPageState>();
    default:
      return nullptr;
  }
}

bool HistoryPageState::Show(const std::optional<HistoryEntries>& history) {
  // Compared by value, unlike the other two pages: another game with an equal history counts as
  // unchanged.
  if (history == history_) return false;
  history_ = history;
  return true;
}

bool HistoryPageState::Choose(int index) {
  if (index < 0 || index >= kMeasureCount) return false;
  chosen_ = index;
  return true;
}

void HistoryPageState::ChooseMeasure(HistoryMeasure measure) {
  for (int i = 0; i < kMeasureCount; ++i) {
    // A measure missing from the table leaves the choice as it was.
    if (kHistoryMeasures[i].measure == measure) chosen_ = i;
  }
}

HistoryMeasure HistoryPageState::Measure() const { return kHistoryMeasures[chosen_].measure; }

std::vector<Text> HistoryPageState::ChoiceLabels() const {
  std::vector<Text> labels;
  for (const HistoryMeasureName& entry : kHistoryMeasures) labels.emplace_back(entry.title);
  return labels;
}

void HistoryPageState::LayOut(int width, int height, const ChartFont& font) {
  chart_ = LayOutHistoryChart(history_, Measure(), width, height, font);
  drawing_ = DrawingOf(chart_);
}

PointerLine HistoryPageState::PointerAt(ChartPoint point) const {
  if (const std::optional<ChartHit> hit = HitTest(chart_, point)) return {hit->Description(), true};
  return {Text(kHistoryPointerHint), false};
}

bool MapPageState::Show(std::shared_ptr<const MapEntries> entries) {
  // Null becomes empty entries, so LayOut can dereference entries_ unchecked. Each null makes a
  // new object, so a second null in a row still counts as a change.
  if (entries == nullptr) entries = std::make_shared<const MapEntries>();
  if (entries == entries_) return false;
  entries_ = std::move(entries);
  choices_ = MapViewChoices(*entries_);
  // The old position may lie past the end of the new choices, and SeenBy indexes them with no
  // upper check.
  chosen_ = choices_.empty() ? -1 : 0;
  return true;
}

bool MapPageState::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(choices_.size())) return false;
  chosen_ = index;
  return true;
}

int MapPageState::SeenBy() const {
  return chosen_ >= 0 ? choices_[static_cast<std::size_t>(chosen_)].seenBy : kSeenByEverybody;
}

std::vector<Text> MapPageState::ChoiceLabels() const {
  std::vector<Text> labels;
  for (const MapViewChoice& choice : choices_) labels.push_back(choice.label);
  return labels;
}

void MapPageState::LayOut(int width, int height, const ChartFont& font) {
  picture_ = DrawMap(*entries_, width, height, SeenBy(), font);
  drawing_ = DrawingOf(picture_);
}

PointerLine MapPageState::PointerAt(ChartPoint point) const {
  if (const MapCityMark* city = CityAt(picture_, point)) return {city->description, true};
  return {Text(kMapPointerHint), false};
}

bool DiplomacyPageState::Show(std::shared_ptr<const DiplomacyEntries> entries) {
  if (entries == nullptr) entries = std::make_shared<const DiplomacyEntries>();
  if (entries == entries_) return false;
  entries_ = std::move(entries);
  chosen_.reset();
  return true;
}

void DiplomacyPageState::LayOut(int width, int room, const ChartFont& font) {
  // Multiplied before dividing, since 60 / 100 is 0 in integers: a room of 500 gives 300, and a
  // negative room gives 0.
  picture_ = LayOutDiplomacyMatrix(*entries_, width, font, std::max(0, room) * kMatrixShare / 100);
  drawing_ = DrawingOf(picture_, chosen_);
}

void DiplomacyPageState::ClickAt(ChartPoint point) {
  const MatrixCell* cell = MatrixCellAt(picture_, point);
  // With no pair chosen, chosen_ differs from every cell's slots, so a first click on a cell
  // chooses it.
  if (cell != nullptr && chosen_ != cell->slots) {
    chosen_ = cell->slots;
  } else {
    chosen_.reset();
  }
  // The choice changes only the drawing, so the matrix keeps its layout.
  drawing_ = DrawingOf(picture_, chosen_);
}

PointerLine DiplomacyPageState::PointerAt(ChartPoint point) const {
  if (const MatrixCell* cell = MatrixCellAt(picture_, point)) return {cell->description, true};
  return {Text(kDiplomacyPointerHint), false};
}

}  // namespace mirevane
