// Sizing a byte buffer that is about to be written whole.
#pragma once

#include <cstddef>
#include <string>

namespace mirevane {

// Makes `bytes` `size` bytes long, keeping its first bytes up to the old size.
// Bytes past the old size are left as the allocation has them, not zero-filled
// first: the caller writes every one of them before anything reads them. A
// large image is filled by a read or by the decoder; clearing it beforehand
// cost as much as a pass over it. Where the standard library cannot leave them
// unwritten, they are zero-filled as by resize.
void ResizeForOverwrite(std::string& bytes, std::size_t size);

// Gives `bytes` room for at least `size` bytes, keeping those it holds, and
// has the kernel back the room at the least cost. Each fresh page costs a
// fault at its first write, and on a virtual machine a fault costs some 10 us:
// filling a 2.6 MB image page by page took 7 ms, with 2 MiB pages 0.3 ms.
// - A room up to 16 MiB that whole huge pages would make at most a quarter
//   larger is made that long, less the allocator's header, so that the
//   allocator maps it on a huge page boundary and none of it falls to small
//   pages; a larger room would add up to a huge page to the peak memory for a
//   small share of its faults.
// - Every whole huge page of the room is asked for as one.
// - A room written whole has the rest of its pages made in one call.
// Only advice: where it is refused, or on Windows, the room is filled as before.
enum class RoomUse {
  Whole,  // every byte of the room is written (a file read into it)
  Part,   // an unknown part is written (the decoder's guess at its output)
};
void ReserveRoom(std::string& bytes, std::size_t size, RoomUse use);

}  // namespace mirevane
