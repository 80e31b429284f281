// The whole-file image and the reads of fields out of it.
//
// An image holds every byte of one file. Every read here is bounds-checked:
// a field that lies wholly or partly past the end gives no value (integers)
// or is cut at the end (texts), and nothing is ever read outside the image.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/text.h"

namespace mirevane {

using Image = std::string;
using Offset = std::int64_t;

// Largest file an image holds; a larger file fails to read with a clear message.
inline constexpr std::int64_t kMaxImageSize = 0x7FFFFFFF;

// The first occurrence of `text` that begins at or after `from` and lies wholly
// inside the image; none for an empty text, an empty image or a negative `from`.
std::optional<Offset> FindText(std::string_view image, std::string_view text, Offset from);

// The most texts VisitEveryOccurrence looks for in one pass.
inline constexpr std::size_t kMaxTextsAtOnce = 4;

// Calls visit(i, place) for every place at or after `from` where texts[i] lies
// wholly inside the image, in increasing order of place (for one place, in
// order of i), in one pass over the image. The texts are all of one length,
// at least 2 bytes, and at most kMaxTextsAtOnce of them; otherwise, and for a
// negative `from`, nothing is visited. For a text that cannot overlap itself
// (a record tag such as "CITY"), the places are those that FindText gives
// searching on from each place plus the text's length.
void VisitEveryOccurrence(std::string_view image, std::span<const std::string_view> texts, Offset from,
                          const std::function<void(std::size_t, Offset)>& visit);

namespace field_detail {

// The bytes [offset, offset + width) when they lie wholly inside the image.
inline const unsigned char* FieldAt(std::string_view image, Offset offset, std::int64_t width) {
  if (offset < 0 || width < 0) return nullptr;
  const auto size = static_cast<std::uint64_t>(image.size());
  const auto start = static_cast<std::uint64_t>(offset);
  if (start > size || static_cast<std::uint64_t>(width) > size - start) return nullptr;
  return reinterpret_cast<const unsigned char*>(image.data()) + start;
}

inline std::uint32_t LittleEndian(const unsigned char* bytes, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace field_detail

// Little-endian signed reads; none when any byte of the field lies outside the
// image. Inline: reading the records of a large game makes millions of them.
inline std::optional<std::int32_t> ReadInt32(std::string_view image, Offset offset) {
  const unsigned char* bytes = field_detail::FieldAt(image, offset, 4);
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::int32_t>(field_detail::LittleEndian(bytes, 4));
}

inline std::optional<std::int16_t> ReadInt16(std::string_view image, Offset offset) {
  const unsigned char* bytes = field_detail::FieldAt(image, offset, 2);
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::int16_t>(field_detail::LittleEndian(bytes, 2));
}

inline std::optional<std::int8_t> ReadInt8(std::string_view image, Offset offset) {
  const unsigned char* bytes = field_detail::FieldAt(image, offset, 1);
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::int8_t>(bytes[0]);
}

// The `width` bytes at `offset`, cut at the end of the image, trimmed with TrimText.
Text FixedText(std::string_view image, Offset offset, std::int64_t width);

// True when the bytes at `offset` equal `literal`; false when fewer bytes remain.
inline bool BytesAre(std::string_view image, Offset offset, std::string_view literal) {
  const unsigned char* bytes = field_detail::FieldAt(image, offset, static_cast<std::int64_t>(literal.size()));
  return bytes != nullptr && std::memcmp(bytes, literal.data(), literal.size()) == 0;
}

// Every byte of the file at `path`. Fails with ViewerError carrying one of:
//   "File not found"            the file does not exist
//   "Invalid filename"          a folder on the path does not exist
//   "Too many open files"       the process or system is out of descriptors
//   "File access denied"        no permission, or the path names a folder
//   "Read beyond end of file"   fewer bytes could be read than the file's size
//   "File too large (N bytes); files of 2 GiB and more cannot be opened"
//   "I/O error N"               any other system error N
// Special files (pipes, devices) are refused as "File access denied" without
// being opened, so the viewer never blocks on them.
Image ReadWholeFile(const Text& path);

// True when the file system holds an entry of any kind at `path`; never fails.
bool PathExists(const Text& path);

}  // namespace mirevane
