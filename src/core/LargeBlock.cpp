#include "core/LargeBlock.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace velk {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void *allocateLarge(std::size_t bytes) {
  // Below a huge page the ordinary allocator serves as well.
  if (bytes < kHugePage) {
    if (void *p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
    throw std::bad_alloc();
  }
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void *p = std::aligned_alloc(kHugePage, rounded);
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  // Only a request: a kernel without huge pages (or with them switched off)
  // leaves the block in ordinary pages.
  madvise(p, rounded, MADV_HUGEPAGE);
#endif
  return p;
}

void freeLarge(void *block) noexcept {
  std::free(block);
}

}  // namespace velk
