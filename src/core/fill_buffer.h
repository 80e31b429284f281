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

// Asks the kernel to back the room of `bytes` (its capacity, no byte of it
// touched yet) with huge pages. Filling a fresh 64 MiB image page by page
// costs some 16,000 page faults, far more than reading the bytes; with 2 MiB
// pages it costs a few dozen. Only advice: where it is refused, or on
// Windows, the room is filled as before.
void AdviseHugePages(std::string& bytes);

}  // namespace mirevane
