#include "core/image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace mirevane {
namespace {

#if defined(__SSE2__)
// Finds the places where one of Count texts of one length may start: 64
// places at a time are tested for each text's first and last byte together.
// A step with no such place, by far the most common one, costs one test.
template <std::size_t Count>
class CandidatePlaces {
 public:
  static constexpr std::size_t kStep = 64;

  explicit CandidatePlaces(std::span<const std::string_view> texts) : length_(texts.front().size()) {
    for (std::size_t i = 0; i < Count; ++i) {
      firsts_[i] = _mm_set1_epi8(texts[i].front());
      lasts_[i] = _mm_set1_epi8(texts[i].back());
    }
  }

  // Bit i set: place p + i holds the first byte of a text and place p + i +
  // length - 1 the last byte of the same text. Reads bytes p to p + 63 +
  // length - 1.
  std::uint64_t At(const char* bytes, std::size_t p) const {
    // Four lanes written out: as a loop over an array they went through the stack.
    const __m128i lane0 = HitsAt(bytes + p);
    const __m128i lane1 = HitsAt(bytes + p + kVector);
    const __m128i lane2 = HitsAt(bytes + p + 2 * kVector);
    const __m128i lane3 = HitsAt(bytes + p + 3 * kVector);
    const __m128i any = _mm_or_si128(_mm_or_si128(lane0, lane1), _mm_or_si128(lane2, lane3));
    if (_mm_movemask_epi8(any) == 0) return 0;
    return Mask(lane0) | Mask(lane1) << kVector | Mask(lane2) << (2 * kVector) | Mask(lane3) << (3 * kVector);
  }

 private:
  static constexpr std::size_t kVector = 16;
  static_assert(kStep == 4 * kVector);

  static std::uint64_t Mask(__m128i hits) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(hits)));
  }

  __m128i HitsAt(const char* at) const {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length_ - 1));
    __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(heads, firsts_[0]), _mm_cmpeq_epi8(tails, lasts_[0]));
    for (std::size_t i = 1; i < Count; ++i) {
      hits = _mm_or_si128(hits, _mm_and_si128(_mm_cmpeq_epi8(heads, firsts_[i]), _mm_cmpeq_epi8(tails, lasts_[i])));
    }
    return hits;
  }

  std::size_t length_;
  __m128i firsts_[Count];
  __m128i lasts_[Count];
};
#endif

// The first occurrence of `text` (not empty, not longer than `size`) in the
// `size` bytes at `bytes`, or null. Every search of the viewer runs through
// here, mostly for four-letter tags that the game files hold pieces of
// everywhere. Only places that CandidatePlaces passes are compared whole. That
// runs at memory speed and needs no setup per call, where memmem builds a
// shift table on every call and steps a few bytes at a time. Without SSE2,
// memmem does the work.
const char* FirstOccurrence(const char* bytes, std::size_t size, std::string_view text) {
  const std::size_t length = text.size();
  if (length == 1) return static_cast<const char*>(std::memchr(bytes, text[0], size));
#if defined(__SSE2__)
  const std::size_t lastStart = size - length;  // the last place the text fits
  std::size_t at = 0;
  const CandidatePlaces<1> candidates(std::span<const std::string_view>(&text, 1));
  constexpr std::size_t kStep = CandidatePlaces<1>::kStep;
  // A step tests the places at .. at + 63; its last read, byte at + 63 +
  // length - 1, lies inside while at + 63 <= lastStart.
  for (; at + kStep - 1 <= lastStart; at += kStep) {
    for (std::uint64_t places = candidates.At(bytes, at); places != 0; places &= places - 1) {
      const std::size_t place = at + static_cast<std::size_t>(__builtin_ctzll(places));
      if (std::memcmp(bytes + place + 1, text.data() + 1, length - 2) == 0) return bytes + place;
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

using Visit = std::function<void(std::size_t, Offset)>;

// Visits `origin + place` for each text that lies at `place` whole.
void VisitTextsAt(const char* bytes, std::size_t place, Offset origin, std::span<const std::string_view> texts,
                  const Visit& visit) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (bytes[place] == texts[i].front() && std::memcmp(bytes + place, texts[i].data(), texts[i].size()) == 0) {
      visit(i, origin + static_cast<Offset>(place));
    }
  }
}

// The places of `texts` (Count of them, of one length of at least 2, not
// longer than `size`) in the `size` bytes at `bytes`, as FirstOccurrence finds
// one text. Each text adds a test of every place: a pass for one text is
// faster than one for three, but one pass for two texts costs less than two
// passes. Each place is visited as `origin` plus its distance from `bytes`.
template <std::size_t Count>
void EveryOccurrence(const char* bytes, std::size_t size, Offset origin, std::span<const std::string_view> texts,
                     const Visit& visit) {
  const std::size_t length = texts.front().size();
  const std::size_t lastStart = size - length;  // the last place a text fits
  std::size_t at = 0;
#if defined(__SSE2__)
  const CandidatePlaces<Count> candidates(texts);
  constexpr std::size_t kStep = CandidatePlaces<Count>::kStep;
  for (; at + kStep - 1 <= lastStart; at += kStep) {
    for (std::uint64_t places = candidates.At(bytes, at); places != 0; places &= places - 1) {
      VisitTextsAt(bytes, at + static_cast<std::size_t>(__builtin_ctzll(places)), origin, texts, visit);
    }
  }
#endif
  // The last few places (without SSE2, every place), one by one.
  for (; at <= lastStart; ++at) VisitTextsAt(bytes, at, origin, texts, visit);
}

}  // namespace

void VisitEveryOccurrence(std::string_view image, std::span<const std::string_view> texts, Offset from,
                          const Visit& visit) {
  if (texts.empty() || texts.size() > kMaxTextsAtOnce || from < 0) return;
  const std::size_t length = texts.front().size();
  const bool oneLength =
      std::all_of(texts.begin(), texts.end(), [&](std::string_view t) { return t.size() == length; });
  if (!oneLength || length < 2) return;
  const auto start = static_cast<std::uint64_t>(from);
  if (start >= image.size() || length > image.size() - start) return;
  const char* const bytes = image.data() + start;
  const std::size_t size = image.size() - start;
  static_assert(kMaxTextsAtOnce == 4);
  switch (texts.size()) {
    case 1:
      EveryOccurrence<1>(bytes, size, from, texts, visit);
      break;
    case 2:
      EveryOccurrence<2>(bytes, size, from, texts, visit);
      break;
    case 3:
      EveryOccurrence<3>(bytes, size, from, texts, visit);
      break;
    default:
      EveryOccurrence<4>(bytes, size, from, texts, visit);
      break;
  }
}

std::optional<Offset> FindText(std::string_view image, std::string_view text, Offset from) {
  if (text.empty() || image.empty() || from < 0) return std::nullopt;
  const auto start = static_cast<std::uint64_t>(from);
  if (start >= image.size() || text.size() > image.size() - start) return std::nullopt;
  const char* found = FirstOccurrence(image.data() + start, image.size() - start, text);
  if (found == nullptr) return std::nullopt;
  return static_cast<Offset>(found - image.data());
}

Text FixedText(std::string_view image, Offset offset, std::int64_t width) {
  if (offset < 0 || width <= 0 || static_cast<std::uint64_t>(offset) >= image.size()) return Text();
  const auto start = static_cast<std::size_t>(offset);
  const std::size_t available = image.size() - start;
  const std::size_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(width), available);
  return TrimText(image.substr(start, count));
}

}  // namespace mirevane
