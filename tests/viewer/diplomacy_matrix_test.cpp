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

// The layout measures text through this function and not through a real font, so positions come
// out the same on every machine: "Fra" is 21 pixels wide, and a line is 14 high.
const ChartFont kFont{[](std::string_view text) { return static_cast<int>(7 * text.size()); }, 14};

DiplomacyEntries Entries() {
  const Image image = test::DiplomacyGame();
  const GameRecords records = ReadGameRecords(image);
  return BuildDiplomacy(image, records, RulesForSave(image, records.edition, RulesTables{}), CodePage());
}

// The order of the slots counts: (1, 2) and (2, 1) are two cells. A pair without a cell, such as
// one on the diagonal, throws and so fails the test. The reference points into the picture, which
// must outlive it.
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
    // These are player slots, which start at 1, not places in the list of heads: slot 1 is the
    // Romans, whose head is rowHeads[0].
    std::int32_t row, column;
    char letter;
  } cases[] = {{1, 2, 'R'}, {2, 1, 'R'}, {1, 3, 'W'}, {2, 3, 'M'}, {1, 4, '-'}, {4, 3, '-'}};
  for (const auto& c : cases) EXPECT_EQ(CellOf(picture, c.row, c.column).letter, c.letter) << c.row << c.column;
  std::set<std::tuple<int, int, int>> colours;
  // Collects the colours of all cells with these letters. A letter drawn in two colours would add
  // a fifth to the set, and two letters sharing one would leave three.
  for (const char letter : {'R', 'W', 'M', '-'}) {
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
  // Compares addresses, so the answer must be the very cell held in the picture and not an equal
  // copy.
  ASSERT_EQ(MatrixCellAt(picture, middle), &war);
  EXPECT_EQ(MatrixCellAt(picture, {1, 1}), nullptr);
  EXPECT_EQ(DiplomacySideLines(entries, std::nullopt), DiplomacyFactLines(entries));
  const Lines details = DiplomacySideLines(entries, war.slots);
  ASSERT_FALSE(details.empty());
  EXPECT_EQ(details[0], "Romans - Celts");
  // Slot 1 against itself lies on the diagonal, so the answer falls back to the lines shown when
  // nothing is picked.
  EXPECT_EQ(DiplomacySideLines(entries, std::array<std::int32_t, 2>{1, 1}), DiplomacyFactLines(entries))
      << "no such pair: the facts";
}

TEST(DiplomacyMatrix, AGameOfTheOriginalEditionIsANotice) {
  const DiplomacyMatrixPicture picture = LayOutDiplomacyMatrix(DiplomacyEntries{}, 400, kFont);
  EXPECT_EQ(picture.notice, kDiplomacyNotRead);
  EXPECT_TRUE(picture.cells.empty());
  EXPECT_TRUE(DiplomacySideLines(DiplomacyEntries{}, std::nullopt).empty());
}

}  // namespace
}  // namespace mirevane
