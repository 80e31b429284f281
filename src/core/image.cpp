#include "core/image.h"

// The file reads here use POSIX; the Windows build reads with the Windows
// calls instead (image_win32.cpp).
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/error.h"
#include "core/fill_buffer.h"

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

#if !defined(_WIN32)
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
#endif

// The first occurrence of `text` (not empty, not longer than `size`) in the
// `size` bytes at `bytes`, or null. Every scan of the viewer runs through here,
// mostly for four-letter tags that the game files hold pieces of everywhere.
// 32 places at a time are tested for the text's first and last byte together;
// only places that pass both are compared whole. That runs at memory speed and
// needs no setup per call, where memmem builds a shift table on every call and
// steps a few bytes at a time. Without SSE2, memmem does the work.
const char* FirstOccurrence(const char* bytes, std::size_t size, std::string_view text) {
  const std::size_t length = text.size();
  if (length == 1) return static_cast<const char*>(std::memchr(bytes, text[0], size));
#if defined(__SSE2__)
  const std::size_t lastStart = size - length;  // the last place the text fits
  std::size_t at = 0;
  constexpr std::size_t kStep = 32;
  const __m128i first = _mm_set1_epi8(text.front());
  const __m128i last = _mm_set1_epi8(text.back());
  // Bit i set: place p + i holds the first byte and place p + i + length - 1
  // the last one. Reads bytes p to p + 15 + length - 1.
  const auto placesAt = [&](std::size_t p) {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p + length - 1));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, last))));
  };
  // A step tests the places at .. at + 31; its last read, byte at + 31 +
  // length - 1, lies inside while at + 31 <= lastStart.
  for (; at + kStep - 1 <= lastStart; at += kStep) {
    std::uint32_t places = placesAt(at) | (placesAt(at + kStep / 2) << (kStep / 2));
    while (places != 0) {
      const std::size_t place = at + static_cast<std::size_t>(__builtin_ctz(places));
      if (std::memcmp(bytes + place + 1, text.data() + 1, length - 2) == 0) return bytes + place;
      places &= places - 1;
    }
  }
  // The last few places, one by one.
  for (; at <= lastStart; ++at) {
    if (bytes[at] == text.front() && std::memcmp(bytes + at, text.data(), length) == 0) return bytes + at;
  }
  return nullptr;
#else
  return static_cast<const char*>(::memmem(bytes, size, text.data(), length));
#endif
}

#if !defined(_WIN32)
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
#endif

}  // namespace

std::optional<Offset> FindText(std::string_view image, std::string_view text, Offset from) {
  if (text.empty() || image.empty() || from < 0) return std::nullopt;
  const auto start = static_cast<std::uint64_t>(from);
  if (start >= image.size() || text.size() > image.size() - start) return std::nullopt;
  const char* found = FirstOccurrence(image.data() + start, image.size() - start, text);
  if (found == nullptr) return std::nullopt;
  return static_cast<Offset>(found - image.data());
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

#if !defined(_WIN32)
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
  image.reserve(static_cast<std::size_t>(status.st_size));  // no byte touched yet
  AdviseHugePages(image);
  ResizeForOverwrite(image, static_cast<std::size_t>(status.st_size));  // the read fills it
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
#endif

}  // namespace mirevane
