// The page registry: one row per report of the viewer. A row says what the
// report is called on the command line, whether it is a page of the window
// (its tab and what kind of control draws it), whether it is printed by
// default, which member of the JSON document it fills, the selector above it
// with the command line option that picks in it, and how its lines and its
// JSON member are made from the open game. The viewer, both windows, the
// command line and the JSON writer all read the registry they are given;
// none of them names a report.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "reports/history_report.h"
#include "reports/world_map.h"
#include "viewer/outcome.h"
#include "viewer/view_model.h"
#include "viewer/viewer_state.h"

namespace mirevane {

class Viewer;

using JsonValue = nlohmann::ordered_json;

// The control a window draws a page with. A face has one control for each
// kind; only a new kind of picture asks a face for new code.
enum class PageKind {
  None,            // not a page of the window: printed and written to JSON only
  List,            // a list of text lines, with a selector above it when the row has one
  Table,           // a sortable table with row marks (the Rivals page)
  TechnologyGrid,  // a grid of cell marks with a partner selector and two trade lists
  Chart,           // a picture drawn from geometry the viewer computes (the History chart)
  Map,             // the world's picture the viewer computes, with a choice of whose view (the Map page)
  Matrix,          // a matrix of coloured, lettered cells, a cell chosen with the pointer, and lines beside it
                   // (the Diplomacy page)
};

// What a row's functions read: the view model and the viewer's state of the
// open game, and how the command line asks for it.
struct PageSource {
  const ViewModel& view;
  const ViewerState& state;
  bool raw = false;  // lines as stored, not cut at NUL nor converted
  HistoryMeasure measure = HistoryMeasure::Score;
  int columns = kMapColumns;  // the widest a text map may be
};

// The selector above a page of lines and the command line option that picks
// an entry of it ("--city 3").
struct PageSelector {
  Selector ViewModel::*model = nullptr;          // what it shows
  std::string_view componentName;                // the selector's component name
  Outcome (Viewer::*pick)(int index) = nullptr;  // the command a pick runs
  std::string_view option;                       // "--city"
  std::string_view noun;                         // "city": the selector of what, in messages
};

// The entries of `page` in the open game, made by `build(state)` the first
// time they are asked for and kept until another game is opened.
template <class Build>
const auto& EntriesOf(const PageSource& source, std::string_view page, Build build) {
  using Entries = decltype(build(source.state));
  return source.view.pageEntries->Get<Entries>(page, [&] { return build(source.state); });
}
// The same, shared (for a window that keeps what it shows).
template <class Build>
auto SharedEntriesOf(const PageSource& source, std::string_view page, Build build) {
  using Entries = decltype(build(source.state));
  return source.view.pageEntries->Share<Entries>(page, [&] { return build(source.state); });
}

struct PageRow {
  std::string name;   // on the command line ("research"); empty: a JSON member only
  std::string title;  // the heading printed above it among others ("[Research]")
  bool printedByDefault = false;
  PageKind kind = PageKind::None;
  std::string caption;        // the tab's text; a page only when kind is not None
  std::string componentName;  // the page's component name
  std::string boxName;        // its list's component name (a page of lines)
  std::optional<PageSelector> selector;
  // Its lines follow the open game alone, not a pick in a selector, and are
  // made from entries built when first asked for: a window makes them only
  // when the page is shown, once a game (Presenter::LinesToShow).
  bool linesWhenShown = false;
  // Its lines: as a page of lines shows them (UTF-8), or as stored with
  // PageSource::raw. Every row with a name has them.
  std::function<Lines(const PageSource&)> lines;
  // What --verbose tells of it on standard error when it is printed or
  // written: facts of the game that are not what they should be (the two
  // records of a pair that disagree). None for most reports.
  std::function<Lines(const PageSource&)> notes;
  // Why its entries could not be made from the open game (a damaged part of
  // the file); none when they were. The command line then ends with status 1
  // and says so, naming the file. None for most reports.
  std::function<std::optional<Failure>(const PageSource&)> failure;
  // Its member of the JSON document: the member's name and where it stands
  // among the members (ascending); none for a report the document leaves out.
  std::string jsonMember;
  int jsonPlace = 0;
  std::function<void(const PageSource&, JsonValue& member)> json;
};

class PageRegistry {
 public:
  explicit PageRegistry(std::vector<PageRow> rows);
  // The pages point into the rows: a registry moves but is never copied.
  PageRegistry(const PageRegistry&) = delete;
  PageRegistry& operator=(const PageRegistry&) = delete;
  PageRegistry(PageRegistry&&) = default;
  PageRegistry& operator=(PageRegistry&&) = default;

  const std::vector<PageRow>& Rows() const { return rows_; }
  // The row named `name` on the command line; none for another word.
  const PageRow* Report(std::string_view name) const;
  // The rows that are pages of the window, from the left.
  const std::vector<const PageRow*>& Pages() const { return pages_; }
  // The place of the page named `name` from the left; -1 when it is none.
  int PageIndexOf(std::string_view name) const;
  // The name of the page at `index` from the left; empty when there is none.
  std::string_view PageNameAt(int index) const;
  // The pages' tab texts, from the left.
  std::vector<std::string_view> Captions() const;
  // The rows with a JSON member, in the document's order.
  std::vector<const PageRow*> JsonMembers() const;
  // The report names in their order, and those printed when none is asked for.
  std::vector<std::string_view> ReportNames() const;
  std::vector<std::string_view> DefaultReports() const;

 private:
  std::vector<PageRow> rows_;
  std::vector<const PageRow*> pages_;
};

// The program's own reports, in the order the command line lists them and the
// window's tabs stand: the rows, for a registry that adds its own, and the
// program's registry.
std::vector<PageRow> ProgramPageRows();
const PageRegistry& ProgramPages();

}  // namespace mirevane
