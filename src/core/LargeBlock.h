#pragma once
// Memory for the program's few large blocks (the shared state, several
// megabytes; a picture of a few megabytes), asked of the kernel in huge
// pages where it offers them on request. A 4 MB block then costs two page
// faults instead of a thousand, which on a virtual machine is most of what
// allocating and first touching it costs. Anywhere else it is ordinary
// memory.

#include <cstddef>

namespace velk {

// A block of at least `bytes` bytes, aligned for any type; its contents are
// unspecified. Throws std::bad_alloc when there is no memory.
void *allocateLarge(std::size_t bytes);
// Gives back a block of allocateLarge (null does nothing).
void freeLarge(void *block) noexcept;

}  // namespace velk
