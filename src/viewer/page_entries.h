// The entries of the pages that build their own: made from the open game the
// first time a window, the command line or the JSON asks for them, and kept
// until another game is opened. A page nobody looks at costs nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mirevane {

class PageEntries {
 public:
  // The entries kept under `page`, made by `build()` on the first call. Every
  // call for one page asks for the same type.
  template <class Entries, class Build>
  const Entries& Get(std::string_view page, Build build) {
    return *Share<Entries>(page, build);
  }
  // The same entries, shared: a window keeps them while it shows them and
  // knows another game's by another pointer.
  template <class Entries, class Build>
  std::shared_ptr<const Entries> Share(std::string_view page, Build build) {
    auto found = built_.find(page);
    if (found == built_.end()) {
      found = built_.emplace(std::string(page), std::make_shared<const Entries>(build())).first;
    }
    return std::shared_ptr<const Entries>(found->second, static_cast<const Entries*>(found->second.get()));
  }

 private:
  std::map<std::string, std::shared_ptr<const void>, std::less<>> built_;
};

}  // namespace mirevane
