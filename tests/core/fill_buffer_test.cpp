#include "core/fill_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace mirevane {
namespace {

struct RoomCase {
  std::size_t kept;  // bytes already in the buffer
  std::size_t size;  // room asked for
  RoomUse use = RoomUse::Part;
};

// Rooms far from and near whole huge pages, small and past the rounding, filled
// whole or in part, and rooms that grow from ones holding more than a huge page.
constexpr RoomCase kRoomCases[] = {
    {0, 100},
    {0, 300'000},
    {0, 300'000, RoomUse::Whole},
    {0, (2 << 20) - 64},
    {0, (2 << 20) - 63},
    {0, 3'000'000},
    {0, 3'600'000, RoomUse::Whole},
    {0, (16 << 20) + 1},
    {10, 5'000, RoomUse::Whole},
    {1'000, 3'000'000},
    {2'500'000, 7'000'000},
    {2'500'000, 2'600'000, RoomUse::Whole},
};

TEST(ReserveRoom, KeepsTheBytesWrittenAndGivesAtLeastTheRoomAsked) {
  for (const RoomCase& c : kRoomCases) {
    SCOPED_TRACE(testing::Message() << "kept " << c.kept << ", room " << c.size);
    std::string bytes;
    for (std::size_t i = 0; i < c.kept; ++i) bytes.push_back(static_cast<char>('a' + i % 23));
    ReserveRoom(bytes, c.size, c.use);
    EXPECT_GE(bytes.capacity(), c.size);
    ASSERT_EQ(bytes.size(), c.kept);
    for (std::size_t i = 0; i < c.kept; ++i) {
      if (bytes[i] != static_cast<char>('a' + i % 23)) FAIL() << "byte " << i << " changed";
    }
    // The whole room can be written and read back.
    ResizeForOverwrite(bytes, c.size);
    for (std::size_t i = c.kept; i < c.size; i += 4093) bytes[i] = 'z';
    bytes.back() = 'y';
    EXPECT_EQ(bytes.back(), 'y');
  }
}

}  // namespace
}  // namespace mirevane
