#include "core/image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/error.h"

namespace mirevane {
namespace {

// The bytes [offset, offset + width) when they lie wholly inside the image.
const unsigned char* FieldAt(std::string_view image, Offset offset, std::int64_t width) {
  if (offset < 0 || width < 0) return nullptr;
  const auto size = static_cast<std::uint64_t>(image.size());
  const auto start = static_cast<std::uint64_t>(offset);
  if (start > size || static_cast<std::uint64_t>(width) > size - start) return nullptr;
  return reinterpret_cast<const unsigned char*>(image.data()) + start;
}

std::uint32_t LittleEndian(const unsigned char* bytes, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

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

std::optional<Offset> FindText(std::string_view image, std::string_view text, Offset from) {
  if (text.empty() || image.empty() || from < 0) return std::nullopt;
  const auto start = static_cast<std::uint64_t>(from);
  if (start >= image.size() || text.size() > image.size() - start) return std::nullopt;
  const void* found = ::memmem(image.data() + start, image.size() - start, text.data(), text.size());
  if (found == nullptr) return std::nullopt;
  return static_cast<Offset>(static_cast<const char*>(found) - image.data());
}

std::optional<std::int32_t> ReadInt32(std::string_view image, Offset offset) {
  const unsigned char* bytes = FieldAt(image, offset, 4);
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::int32_t>(LittleEndian(bytes, 4));
}

std::optional<std::int16_t> ReadInt16(std::string_view image, Offset offset) {
  const unsigned char* bytes = FieldAt(image, offset, 2);
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::int16_t>(LittleEndian(bytes, 2));
}

std::optional<std::int8_t> ReadInt8(std::string_view image, Offset offset) {
  const unsigned char* bytes = FieldAt(image, offset, 1);
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::int8_t>(bytes[0]);
}

Text FixedText(std::string_view image, Offset offset, std::int64_t width) {
  if (offset < 0 || width <= 0 || static_cast<std::uint64_t>(offset) >= image.size()) return Text();
  const auto start = static_cast<std::size_t>(offset);
  const std::size_t available = image.size() - start;
  const std::size_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(width), available);
  return TrimText(image.substr(start, count));
}

bool BytesAre(std::string_view image, Offset offset, std::string_view literal) {
  const unsigned char* bytes = FieldAt(image, offset, static_cast<std::int64_t>(literal.size()));
  return bytes != nullptr && std::memcmp(bytes, literal.data(), literal.size()) == 0;
}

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
  Image image(static_cast<std::size_t>(status.st_size), '\0');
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
