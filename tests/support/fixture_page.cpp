/*
 * Appends one list page to the program's rows, with its text lines and its JSON array both drawn
 * from FixtureEntries. The builder handed to EntriesOf there counts its own runs, so a test can
 * see whether entries were made again or reused.
 */
#include "support/fixture_page.h"

#include <nlohmann/json.hpp>

namespace mirevane::test {

Lines FixtureLines(const ViewModel& view) {
  Lines lines = {"Fixture page"};
  for (const Text& city : view.citySelector.items) lines.push_back("city: " + city);
  return lines;
}

// Counts for the whole process and is not reset here: a test compares values before and after, or
// sets it through the reference.
int& FixtureBuilds() {
  static int builds = 0;
  return builds;
}

namespace {

// The page's entries, made once per game opened.
const Lines& FixtureEntries(const PageSource& source) {
  return EntriesOf(source, kFixturePage, [&](const ViewerState&) {
    ++FixtureBuilds();
    return FixtureLines(source.view);
  });
}

}  // namespace

PageRegistry RegistryWithFixturePage() {
  std::vector<PageRow> rows = ProgramPageRows();
  PageRow row;
  row.name = std::string(kFixturePage);
  row.title = "[Fixture]";
  row.kind = PageKind::List;
  row.caption = std::string(kFixtureCaption);
  row.componentName = "FixturePage";
  row.boxName = "FixtureBox";
  row.lines = FixtureEntries;
  row.jsonMember = "fixture";
  row.jsonPlace = 1000;
  row.json = [](const PageSource& source, JsonValue& member) {
    member = JsonValue::array();
    for (const Text& line : FixtureEntries(source)) member.push_back(line);
  };
  rows.push_back(std::move(row));
  return PageRegistry(std::move(rows));
}

}  // namespace mirevane::test
