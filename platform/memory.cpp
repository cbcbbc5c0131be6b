#include "platform/memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

void PLAT_prefer_large_pages(void* area, std::size_t bytes) {
  // Only the whole large pages inside the area: advice applies to whole pages of the mapping.
  constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(area);
  const std::uintptr_t first = (begin + kLarge - 1) & ~(kLarge - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kLarge - 1);
  if (last <= first) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void PLAT_keep_freed_memory() {
  static const bool kept = [] {
    // Fixed limits also end the allocator's own adjusting of them, which otherwise follows the
    // sizes freed last and may hand a load's memory back between two tiles.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return true;
  }();
  (void)kept;
}
