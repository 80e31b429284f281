// The whole-file read and the existence test on Windows, through the
// Windows calls themselves.

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/error.h"
#include "core/fill_buffer.h"
#include "core/image.h"

namespace mirevane {
namespace {

// The system's error numbers that have messages of their own.
constexpr DWORD kFileNotFound = ERROR_FILE_NOT_FOUND;           // 2
constexpr DWORD kPathNotFound = ERROR_PATH_NOT_FOUND;           // 3
constexpr DWORD kTooManyOpenFiles = ERROR_TOO_MANY_OPEN_FILES;  // 4
constexpr DWORD kAccessDenied = ERROR_ACCESS_DENIED;            // 5

[[noreturn]] void FailWithSystemError(DWORD error) {
  switch (error) {
    case kFileNotFound:
      throw ViewerError("File not found");
    case kPathNotFound:
      throw ViewerError("Invalid filename");
    case kTooManyOpenFiles:
      throw ViewerError("Too many open files");
    case kAccessDenied:
      throw ViewerError("File access denied");
    default:
      throw ViewerError("I/O error " + std::to_string(error));
  }
}

// Closes the handle on every way out of ReadWholeFile.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  // Closes now, so that a failing close fails the read.
  bool Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

// No box of the system about a drive without a medium while `this` lives.
class QuietErrors {
 public:
  QuietErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
  ~QuietErrors() { SetErrorMode(previous_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  UINT previous_;
};

}  // namespace

Image ReadWholeFile(const Text& path) {
  // Other programs may go on reading and writing the file meanwhile.
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) FailWithSystemError(GetLastError());
  // Pipes, consoles and devices hold no game; reading them could block.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) throw ViewerError("File access denied");
  DWORD high = 0;
  const DWORD low = GetFileSize(file.get(), &high);
  if (low == INVALID_FILE_SIZE) {
    const DWORD error = GetLastError();
    if (error != NO_ERROR) FailWithSystemError(error);
  }
  const std::uint64_t size = (static_cast<std::uint64_t>(high) << 32) | low;
  if (size > static_cast<std::uint64_t>(kMaxImageSize)) {
    throw ViewerError("File too large (" + std::to_string(size) + " bytes); files of 2 GiB and more cannot be opened");
  }
  Image image;
  ResizeForOverwrite(image, static_cast<std::size_t>(size));  // the read fills it
  if (size > 0) {
    DWORD got = 0;
    if (ReadFile(file.get(), image.data(), static_cast<DWORD>(size), &got, nullptr) == 0) {
      FailWithSystemError(GetLastError());
    }
    if (got < size) throw ViewerError("Read beyond end of file");
  }
  if (!file.Close()) FailWithSystemError(GetLastError());
  return image;
}

bool PathExists(const Text& path) {
  if (path.empty()) return false;
  const QuietErrors quiet;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

}  // namespace mirevane
