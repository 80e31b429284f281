// The Diplomacy page's matrix: a cell for every pair, coloured and lettered
// by how the two stand, what lies under the pointer, and the lines beside it.
#include "viewer/diplomacy_matrix.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "core/code_page.h"
#include "core/edition.h"
#include "core/game_records.h"
#include "support/diplomacy_game.h"

namespace mirevane {
namespace {

// Fixed widths let the tests work out sizes by hand: "Fra" is 21 pixels wide and a line takes 14.
const ChartFont kFont{[](std::string_view text) { return static_cast<int>(7 * text.size()); }, 14};

DiplomacyEntries Entries() {
  const Image image = test::DiplomacyGame();
  const GameRecords records = ReadGameRecords(image);
  return BuildDiplomacy(image, records, RulesForSave(image, records.edition, RulesTables{}), CodePage());
}

// The row slot comes first and the column slot second, so (1, 3) and (3, 1) are different cells.
// The result refers into `picture.cells`, so the picture must outlive it. A pair without a cell,
// such as (1, 1) on the diagonal, throws instead of returning something to compare.
const MatrixCell& CellOf(const DiplomacyMatrixPicture& picture, std::int32_t row, std::int32_t column) {
  for (const MatrixCell& cell : picture.cells) {
    if (cell.slots[0] == row && cell.slots[1] == column) return cell;
  }
  throw std::runtime_error("no such cell");
}

TEST(DiplomacyMatrix, EveryPairHasACellLetteredAndColouredByHowTheyStand) {
  const DiplomacyEntries entries = Entries();
  const DiplomacyMatrixPicture picture = LayOutDiplomacyMatrix(entries, 600, kFont);
  EXPECT_TRUE(picture.notice.empty());
  ASSERT_EQ(picture.rowHeads.size(), 4u);
  EXPECT_EQ(picture.rowHeads[0].text, "Romans (human)");
  EXPECT_TRUE(picture.rowHeads[0].human);
  EXPECT_EQ(picture.columnHeads[1].text, "Fra") << "three characters";
  EXPECT_EQ(picture.cells.size(), 12u) << "four civilizations, no diagonal";
  // Letters as the text report gives them; one colour per letter.
  const struct {
    std::int32_t row, column;
    char letter;
  } cases[] = {{1, 2, 'R'}, {2, 1, 'R'}, {1, 3, 'W'}, {2, 3, 'M'}, {1, 4, '-'}, {4, 3, '-'}};
  for (const auto& c : cases) EXPECT_EQ(CellOf(picture, c.row, c.column).letter, c.letter) << c.row << c.column;
  std::set<std::tuple<int, int, int>> colours;
  for (const char letter : {'R', 'W', 'M', '-'}) {
    // The set keeps distinct colours, so several cells with the same letter add one entry as long
    // as they share a colour. The cases above show that R, W, M and '-' each occur, so one colour
    // for each letter gives four entries.
    for (const MatrixCell& cell : picture.cells) {
      if (cell.letter == letter) colours.insert({cell.colour.red, cell.colour.green, cell.colour.blue});
    }
  }
  EXPECT_EQ(colours.size(), 4u);
  EXPECT_EQ(CellOf(picture, 1, 3).description, "Romans and Celts: at war");
  // Cells stand apart, inside the width, below the heads.
  for (const MatrixCell& cell : picture.cells) {
    EXPECT_LE(cell.box.Right(), 600);
    EXPECT_GT(cell.box.top, picture.columnHeads[0].at.y);
    EXPECT_LE(cell.box.Bottom(), picture.height);
  }
}

TEST(DiplomacyMatrix, TheCellUnderThePointerAndTheLinesBesideTheMatrix) {
  const DiplomacyEntries entries = Entries();
  const DiplomacyMatrixPicture picture = LayOutDiplomacyMatrix(entries, 600, kFont);
  const MatrixCell& war = CellOf(picture, 1, 3);
  const ChartPoint middle{war.box.left + war.box.width / 2, war.box.top + war.box.height / 2};
  // Comparing addresses asks for the very cell inside this picture. `war` refers into
  // `picture.cells`, so an equal copy would not pass.
  ASSERT_EQ(MatrixCellAt(picture, middle), &war);
  EXPECT_EQ(MatrixCellAt(picture, {1, 1}), nullptr);
  EXPECT_EQ(DiplomacySideLines(entries, std::nullopt), DiplomacyFactLines(entries));
  // `war.slots` is the same pair a click on the cell would give, row first, which is why the
  // heading reads "Romans - Celts".
  const Lines details = DiplomacySideLines(entries, war.slots);
  ASSERT_FALSE(details.empty());
  EXPECT_EQ(details[0], "Romans - Celts");
  EXPECT_EQ(DiplomacySideLines(entries, std::array<std::int32_t, 2>{1, 1}), DiplomacyFactLines(entries))
      << "no such pair: the facts";
}

TEST(DiplomacyMatrix, TheLegendBreaksAfterItsCommasIntoLinesThatFitTheWidth) {
  const DiplomacyEntries entries = Entries();
  // 7 pixels a character: the whole legend is 595 wide, within margins of 4.
  for (const int width : {700, 603, 602, 400, 200, 40}) {
    const DiplomacyMatrixPicture picture = LayOutDiplomacyMatrix(entries, width, kFont);
    ASSERT_FALSE(picture.legendLines.empty()) << width;
    Text whole;
    for (std::size_t i = 0; i < picture.legendLines.size(); ++i) {
      const MatrixText& line = picture.legendLines[i];
      // A break replaces the space after a comma, so joining the lines with one space must give
      // back the legend exactly, with nothing lost or doubled.
      whole += (i == 0 ? "" : " ") + line.text;
      EXPECT_EQ(line.at.x, picture.legendAt.x);
      EXPECT_EQ(line.at.y, picture.legendAt.y + static_cast<int>(i) * kFont.lineHeight);
      // Wider than the room only where one meaning alone is.
      if (line.text.find(", ") != Text::npos) {
        EXPECT_LE(kFont.width(line.text), width - 8) << width << ": " << line.text;
      }
    }
    EXPECT_EQ(whole, kDiplomacyLegend) << width;
    EXPECT_EQ(picture.legendLines.size() == 1, width >= 603) << width;
    // The heads stand below the last line.
    EXPECT_GE(picture.columnHeads.front().at.y, picture.legendLines.back().at.y + kFont.lineHeight);
  }
}

TEST(DiplomacyMatrix, ATallestHeightShrinksTheCellsDownToTheSmallest) {
  const DiplomacyEntries entries = Entries();
  const DiplomacyMatrixPicture free = LayOutDiplomacyMatrix(entries, 600, kFont);
  // The free layout must have cells above the smallest room of 18, or the cases below would have
  // nothing to shrink.
  ASSERT_GT(free.cells.front().box.width + 1, 18);
  // What remains after the four rows is the space for legend, heads and margins. It does not
  // depend on the cell size, so the heights below can be built from it.
  const int fixed = free.height - 4 * (free.cells.front().box.width + 1);  // four rows of cells
  const struct {
    int tallest;
    int cell;  // a cell's room, its box and the gap
  } cases[] = {{free.height, free.cells.front().box.width + 1},
               {fixed + 4 * 20, 20},
               {fixed + 4 * 20 + 3, 20},
               {fixed + 4 * 18, 18},
               {fixed, 18},
               {0, 18}};
  // The room for the rows is divided by four and rounded down: 4 * 20 + 3 = 83 still gives 20.
  // With `fixed` or 0 nothing is left for cells, so the smallest room of 18 applies and the
  // picture comes out taller than asked, at `fixed` + 72.
  for (const auto& c : cases) {
    const DiplomacyMatrixPicture picture = LayOutDiplomacyMatrix(entries, 600, kFont, c.tallest);
    EXPECT_EQ(picture.cells.front().box.width + 1, c.cell) << c.tallest;
    EXPECT_EQ(picture.area.width, 600);
    EXPECT_EQ(picture.height, fixed + 4 * c.cell) << c.tallest;
  }
}

TEST(DiplomacyMatrix, AGameOfTheOriginalEditionIsANotice) {
  // Default entries stand for a game whose dealings are not read: the matrix gives a notice
  // instead of cells, and the side lines are empty rather than the facts.
  const DiplomacyMatrixPicture picture = LayOutDiplomacyMatrix(DiplomacyEntries{}, 400, kFont);
  EXPECT_EQ(picture.notice, kDiplomacyNotRead);
  EXPECT_TRUE(picture.cells.empty());
  EXPECT_TRUE(DiplomacySideLines(DiplomacyEntries{}, std::nullopt).empty());
}

}  // namespace
}  // namespace mirevane
