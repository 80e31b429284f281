/*
 * Answers lookups from one list of rows, kept in the order given. The constructor gathers the
 * window's pages once, and page indexes count those alone. Names, captions and row pointers handed
 * out refer into the registry's rows, so they must not outlive them.
 */
#include "viewer/page_registry.h"

#include <algorithm>

namespace mirevane {

// The pointers are taken from rows_ once it holds the rows. Adding a row later could reallocate it
// and leave pages_ dangling.
PageRegistry::PageRegistry(std::vector<PageRow> rows) : rows_(std::move(rows)) {
  for (const PageRow& row : rows_) {
    if (row.kind != PageKind::None) pages_.push_back(&row);
  }
}

const PageRow* PageRegistry::Report(std::string_view name) const {
  // JSON-only rows have an empty name, so an empty word would otherwise match the first of them.
  if (name.empty()) return nullptr;
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const PageRow& row) { return row.name == name; });
  return found == rows_.end() ? nullptr : &*found;
}

int PageRegistry::PageIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string_view PageRegistry::PageNameAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return {};
  return pages_[static_cast<std::size_t>(index)]->name;
}

std::vector<std::string_view> PageRegistry::Captions() const {
  std::vector<std::string_view> captions;
  for (const PageRow* page : pages_) captions.push_back(page->caption);
  return captions;
}

std::vector<const PageRow*> PageRegistry::JsonMembers() const {
  std::vector<const PageRow*> members;
  for (const PageRow& row : rows_) {
    if (!row.jsonMember.empty() && row.json) members.push_back(&row);
  }
  // Rows with equal places keep their row order, as the sort is stable.
  std::stable_sort(members.begin(), members.end(),
                   [](const PageRow* a, const PageRow* b) { return a->jsonPlace < b->jsonPlace; });
  return members;
}

std::vector<std::string_view> PageRegistry::ReportNames() const {
  std::vector<std::string_view> names;
  for (const PageRow& row : rows_) {
    if (!row.name.empty()) names.push_back(row.name);
  }
  return names;
}

std::vector<std::string_view> PageRegistry::DefaultReports() const {
  std::vector<std::string_view> names;
  for (const PageRow& row : rows_) {
    if (!row.name.empty() && row.printedByDefault) names.push_back(row.name);
  }
  return names;
}

}  // namespace mirevane
