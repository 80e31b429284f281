/*
 * Turns the dealings between civilizations into a picture made of boxes, colours and placed texts,
 * and finds what lies at a point of it. The layout runs downwards: the broken legend fixes where
 * the column heads stand, these fix the top of the grid, and the widest row head fixes its left
 * edge. Without recorded dealings or civilizations it ends early with a wrapped notice. A cell
 * keeps the two slots it was built from, so that a cell found under the pointer can lead to the
 * lines shown beside the matrix. Nothing is kept between calls.
 */
#include "viewer/diplomacy_matrix.h"

#include <algorithm>

namespace mirevane {

namespace {

constexpr int kMargin = 4;
constexpr int kHeadGap = 6;  // between the row heads and the first column
constexpr int kSmallestCell = 18;
constexpr int kLargestCell = 32;
constexpr std::size_t kColumnHeadLetters = 3;
constexpr ChartColour kBackground{255, 255, 255};
constexpr ChartColour kDarkText{0, 0, 0};
constexpr ChartColour kLightText{255, 255, 255};

struct LetterLook {
  char letter;
  ChartColour colour;
  ChartColour text;
  const char* says;
};
// From the strongest, as RelationLetter gives them.
constexpr LetterLook kLooks[] = {
    {'W', {200, 40, 40}, kLightText, "at war"},
    {'M', {50, 90, 200}, kLightText, "mutual protection"},
    {'R', {40, 150, 150}, kLightText, "right of passage"},
    {'P', {70, 160, 70}, kLightText, "peace"},
    {'C', {230, 210, 140}, kDarkText, "contact only"},
    {'-', {150, 150, 150}, kDarkText, "not met"},
};

const LetterLook& LookOf(char letter) {
  for (const LetterLook& look : kLooks) {
    if (look.letter == letter) return look;
  }
  // A letter the table lacks gets the last look, so the "not met" entry has to stay at the end.
  return kLooks[std::size(kLooks) - 1];
}

// The first `count` characters of a UTF-8 text.
Text FirstCharacters(const Text& text, std::size_t count) {
  // Counts characters, not bytes: after a lead byte the inner loop takes its continuation bytes
  // (10xxxxxx), so no character is cut in half. Three characters of "Éire" are four bytes.
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

// The legend broken after its commas into lines no wider than `width` (a
// meaning wider than that on a line of its own), each line's corner from `at`
// down.
std::vector<MatrixText> LegendLines(const Text& legend, ChartPoint at, int width, const ChartFont& font) {
  std::vector<Text> meanings;
  for (std::size_t start = 0; start < legend.size();) {
    const std::size_t comma = legend.find(", ", start);
    // The comma stays with the meaning before it and the space after it is dropped; the space
    // comes back when two meanings share a line.
    const std::size_t end = comma == Text::npos ? legend.size() : comma + 1;
    meanings.push_back(legend.substr(start, end - start));
    start = comma == Text::npos ? end : comma + 2;
  }
  // A font without a width function measures every text as 0.
  const auto textWidth = [&](const Text& text) { return font.width ? font.width(text) : 0; };
  std::vector<MatrixText> lines;
  for (const Text& meaning : meanings) {
    if (!lines.empty() && textWidth(lines.back().text + " " + meaning) <= width) {
      lines.back().text += " " + meaning;
    } else {
      // The size is read before the new line is added, so the first line stands at `at` itself and
      // each later one a line height lower.
      lines.push_back({meaning, {at.x, at.y + static_cast<int>(lines.size()) * font.lineHeight}});
    }
  }
  return lines;
}

}  // namespace

DiplomacyMatrixPicture LayOutDiplomacyMatrix(const DiplomacyEntries& entries, int width, const ChartFont& font,
                                             int tallest) {
  DiplomacyMatrixPicture picture;
  picture.area = {0, 0, std::max(0, width), 0};
  picture.background = kBackground;
  picture.noticeAt = {kMargin, kMargin};
  const int line = font.lineHeight;
  // Heads, legend and cells stay empty on this path, and the filled notice tells the drawing code
  // to show nothing else.
  if (!entries.recorded || entries.civilizations.empty()) {
    picture.notice = entries.recorded ? Text("No civilization's dealings were read") : Text(kDiplomacyNotRead);
    picture.noticeLines = WrappedLines(picture.notice, picture.noticeAt, width - 2 * kMargin, font);
    picture.height = 2 * kMargin + line * static_cast<int>(picture.noticeLines.size());
    picture.area.height = picture.height;
    return picture;
  }
  picture.legend = Text(kDiplomacyLegend);
  picture.legendAt = {kMargin, kMargin};
  picture.legendLines = LegendLines(picture.legend, picture.legendAt, width - 2 * kMargin, font);
  const auto textWidth = [&](const Text& text) { return font.width ? font.width(text) : 0; };
  int headWidth = 0;
  for (const DiplomacyCivilization& civ : entries.civilizations) {
    // Measured with the same "(human)" ending the row head gets below; the two must change
    // together or the head runs into the grid.
    headWidth = std::max(headWidth, textWidth(civ.human ? civ.name + " (human)" : civ.name));
  }
  const int count = static_cast<int>(entries.civilizations.size());
  const int gridLeft = kMargin + headWidth + kHeadGap;
  const int headsTop = picture.legendAt.y + static_cast<int>(picture.legendLines.size()) * line + kMargin;
  const int gridTop = headsTop + line + 2;
  // The width is shared out among the columns, then held to 18..32. With the grid starting at 100
  // in a width of 400, 8 civilizations get 296 / 8 = 37, cut to 32, and 14 get 21. At the lower
  // bound the grid may be wider than the area.
  int cell = std::clamp((width - gridLeft - kMargin) / std::max(1, count), kSmallestCell, kLargestCell);
  if (gridTop + count * cell + kMargin > tallest) {
    // The height can only shrink the cell, since the upper bound is the size the width allowed.
    // Room below zero counts as none and gives the smallest cell.
    const long long room = static_cast<long long>(tallest) - gridTop - kMargin;
    cell = std::clamp(static_cast<int>(std::max(0LL, room) / count), kSmallestCell, cell);
  }
  for (int c = 0; c < count; ++c) {
    const DiplomacyCivilization& civ = entries.civilizations[static_cast<std::size_t>(c)];
    const Text head = FirstCharacters(civ.name, kColumnHeadLetters);
    picture.columnHeads.push_back({head, {gridLeft + c * cell + (cell - textWidth(head)) / 2, headsTop}, civ.human});
    picture.rowHeads.push_back(
        {civ.human ? civ.name + " (human)" : civ.name, {kMargin, gridTop + c * cell + (cell - line) / 2}, civ.human});
  }
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < count; ++c) {
      // Each pair is met twice, once from either side, and its two cells carry the slots in
      // opposite order.
      if (r == c) continue;
      const DiplomacyCivilization& row = entries.civilizations[static_cast<std::size_t>(r)];
      const DiplomacyCivilization& column = entries.civilizations[static_cast<std::size_t>(c)];
      const DiplomacyPair* pair = PairOf(entries, row.slot, column.slot);
      if (!pair) continue;
      const LetterLook& look = LookOf(RelationLetter(*pair));
      MatrixCell matrixCell;
      // One pixel less than the step from cell to cell, which leaves a line of background between
      // neighbours.
      matrixCell.box = {gridLeft + c * cell, gridTop + r * cell, cell - 1, cell - 1};
      matrixCell.letter = look.letter;
      matrixCell.colour = look.colour;
      matrixCell.textColour = look.text;
      const Text letter(1, look.letter);
      matrixCell.letterAt = {matrixCell.box.left + (matrixCell.box.width - textWidth(letter)) / 2,
                             matrixCell.box.top + (matrixCell.box.height - line) / 2};
      matrixCell.slots = {row.slot, column.slot};
      matrixCell.description = row.name + " and " + column.name + ": " + look.says;
      picture.cells.push_back(std::move(matrixCell));
    }
  }
  picture.height = gridTop + count * cell + kMargin;
  picture.area.height = picture.height;
  return picture;
}

// The result points into `picture.cells`, so it lasts only as long as that picture stays
// unchanged. The lines between cells, the diagonal and the heads give null.
const MatrixCell* MatrixCellAt(const DiplomacyMatrixPicture& picture, ChartPoint pointer) {
  for (const MatrixCell& cell : picture.cells) {
    if (cell.box.Contains(pointer)) return &cell;
  }
  return nullptr;
}

Lines DiplomacySideLines(const DiplomacyEntries& entries, std::optional<std::array<std::int32_t, 2>> slots) {
  if (!entries.recorded) return {};
  if (slots) {
    // Slots for which no pair is found fall through to the general facts, just as if nothing were
    // chosen.
    if (const DiplomacyPair* pair = PairOf(entries, (*slots)[0], (*slots)[1])) return PairDetailLines(*pair);
  }
  return DiplomacyFactLines(entries);
}

}  // namespace mirevane
