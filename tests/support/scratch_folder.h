// A fresh, empty folder under the system's temporary folder for one test,
// removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/text.h"

namespace mirevane::test {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The folder as a path prefix, ending with the separator, ready to take a name.
  Text Prefix() const;
  // The path of `relative` inside the folder; nothing is created.
  Text PathOf(std::string_view relative) const;
  // Writes `bytes` to the file `relative`, making the folders on the way;
  // gives its path. Fails the test when the file cannot be written.
  Text WriteFile(std::string_view relative, std::string_view bytes) const;
  // Makes the folder `relative` and those on the way; gives its path as a
  // prefix ending with the separator.
  Text MakeFolder(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

}  // namespace mirevane::test
