/*
 * Makes a uniquely named folder under the system's temporary one and removes it with all its
 * contents when the object goes. The other methods build paths below that root, and their
 * `relative` must not be absolute, since joining an absolute path would replace the root.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace mirevane::test {

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;

Text RandomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  Text suffix;
  // Twelve hex digits use the low 48 of the 64 random bits, lowest digit first.
  for (std::uint64_t bits = generator(), i = 0; i < 12; ++i, bits >>= 4) suffix += kDigits[bits & 0xF];
  return suffix;
}

// Gives every folder below `root` back its owner's rights, so that a test that
// locked one does not keep it from being removed.
void UnlockFolders(const fs::path& root) {
  std::error_code error;
  // The root comes first, as the iterator could not list it while locked.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
  for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
    // Links are skipped because setting rights follows them and could change a folder outside the
    // root. Each folder is unlocked before increment tries to enter it.
    if (entry->is_directory(error) && !entry->is_symlink(error)) {
      fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
      // One refused change must not end the loop, whose condition stops on an error.
      error.clear();
    }
  }
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) throw std::runtime_error("no temporary folder: " + error.message());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    fs::path candidate = base / ("mirevane-test-" + RandomSuffix());
    // False when the name is already taken, so a folder left by another run is not adopted; the
    // next name is tried.
    if (fs::create_directory(candidate, error)) {
      root_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot make a scratch folder under " + base.string());
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  // The error_code form keeps the destructor from throwing on a failed removal.
  fs::remove_all(root_, error);
  if (error) {
    UnlockFolders(root_);
    fs::remove_all(root_, error);
  }
}

// Joining an empty name adds the trailing separator, so a file name can be appended directly.
Text ScratchFolder::Prefix() const { return (root_ / "").string(); }

Text ScratchFolder::PathOf(std::string_view relative) const { return (root_ / relative).string(); }

Text ScratchFolder::WriteFile(std::string_view relative, std::string_view bytes) const {
  const fs::path path = root_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, since buffered bytes may fail to be written only then.
  EXPECT_TRUE(out.good()) << "cannot write " << path;
  return path.string();
}

Text ScratchFolder::MakeFolder(std::string_view relative) const {
  const fs::path path = root_ / relative;
  fs::create_directories(path);
  return (path / "").string();
}

}  // namespace mirevane::test
