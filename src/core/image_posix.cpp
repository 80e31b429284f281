// The whole-file read and the existence test on POSIX systems; the Windows
// build reads with the Windows calls instead (image_win32.cpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/error.h"
#include "core/fill_buffer.h"
#include "core/image.h"

namespace mirevane {
namespace {

// A file whose folder does not exist is reported apart from a missing file.
bool FolderOfPathMissing(const Text& path) {
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return false;
  return !std::filesystem::is_directory(parent, error);
}

[[noreturn]] void FailWithErrno(int error, const Text& path) {
  switch (error) {
    case ENOENT:
      throw ViewerError(FolderOfPathMissing(path) ? "Invalid filename" : "File not found");
    case ENOTDIR:
    case ENAMETOOLONG:
      throw ViewerError("Invalid filename");
    case EMFILE:
    case ENFILE:
      throw ViewerError("Too many open files");
    case EACCES:
    case EPERM:
    case EISDIR:
      throw ViewerError("File access denied");
    default:
      throw ViewerError("I/O error " + std::to_string(error));
  }
}

// Closes the descriptor on every way out of ReadWholeFile.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};
}  // namespace

Image ReadWholeFile(const Text& path) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) FailWithErrno(errno, path);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) FailWithErrno(errno, path);
  // Folders, pipes, sockets and devices hold no game; reading them could block.
  if (!S_ISREG(status.st_mode)) throw ViewerError("File access denied");
  if (status.st_size > kMaxImageSize) {
    throw ViewerError("File too large (" + std::to_string(status.st_size) +
                      " bytes); files of 2 GiB and more cannot be opened");
  }
  Image image;
  ReserveRoom(image, static_cast<std::size_t>(status.st_size), RoomUse::Whole);  // no byte touched yet
  ResizeForOverwrite(image, static_cast<std::size_t>(status.st_size));           // the read fills it
  std::size_t done = 0;
  while (done < image.size()) {
    const ssize_t got = ::read(file.get(), image.data() + done, image.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      FailWithErrno(errno, path);
    }
    if (got == 0) throw ViewerError("Read beyond end of file");
    done += static_cast<std::size_t>(got);
  }
  return image;
}

bool PathExists(const Text& path) {
  if (path.empty()) return false;
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace mirevane
