// The Diplomacy page's matrix as data: one row and one column per
// civilization still in the game (the human player first), each cell of a
// pair coloured and lettered by how the two stand (war, mutual protection,
// right of passage, peace, contact only, not met), what lies under the
// pointer, and the lines beside the matrix: the chosen pair's details, or the
// facts a player acts on while no pair is chosen. Both windows draw it as it
// stands (rectangles and texts).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/text.h"
#include "reports/diplomacy.h"
#include "viewer/history_chart.h"

namespace mirevane {

struct MatrixHead {
  Text text;      // UTF-8
  ChartPoint at;  // top-left corner of the text
  bool human = false;
};

// A text of the picture and the top-left corner it is drawn from.
using MatrixText = ChartText;

struct MatrixCell {
  ChartRect box;
  char letter = '-';
  ChartColour colour;                   // the cell's
  ChartColour textColour;               // the letter's, to read on it
  ChartPoint letterAt;                  // the letter's top-left corner, centring it in the box
  std::array<std::int32_t, 2> slots{};  // the row's civilization and the column's
  Text description;                     // UTF-8: "England and Japan: at war"
};

struct DiplomacyMatrixPicture {
  ChartRect area;
  Text notice;  // UTF-8: the edition is not read, or no civilization; empty when there is a matrix
  ChartPoint noticeAt;
  std::vector<ChartText> noticeLines;  // the notice broken into lines that fit the width, from noticeAt down
  Text legend;                         // the letters' meanings, whole
  ChartPoint legendAt;
  std::vector<MatrixText> legendLines;  // the legend broken into lines that fit the width, from legendAt down
  std::vector<MatrixHead> rowHeads;
  std::vector<MatrixHead> columnHeads;  // the first three letters of each name
  std::vector<MatrixCell> cells;        // every cell but the diagonal's
  ChartColour background;
  int height = 0;  // how tall the picture needs to be, from the area's top
};

// The matrix for an area `width` wide, from its top. Its cells shrink (no
// smaller than a letter's room) so that the picture is no taller than
// `tallest` where they can.
DiplomacyMatrixPicture LayOutDiplomacyMatrix(const DiplomacyEntries& entries, int width, const ChartFont& font,
                                             int tallest = std::numeric_limits<int>::max());

// The cell under the pointer; none elsewhere.
const MatrixCell* MatrixCellAt(const DiplomacyMatrixPicture& picture, ChartPoint pointer);

// The lines beside the matrix: the details of the pair at `slots` when it is
// one, else the facts a player acts on.
Lines DiplomacySideLines(const DiplomacyEntries& entries, std::optional<std::array<std::int32_t, 2>> slots);

}  // namespace mirevane
