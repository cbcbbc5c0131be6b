#include "platform/memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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

#if defined(__SANITIZE_ADDRESS__)
#define PLAT_MEMORY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define PLAT_MEMORY_SANITIZED 1
#endif
#endif

void PLAT_prefill_heap(std::size_t bytes) {
#if defined(PLAT_MEMORY_SANITIZED)
  // The sanitizer's allocator keeps freed blocks aside: nothing would be reused.
  (void)bytes;
#else
  PLAT_keep_freed_memory();
  // In blocks under the size that goes straight to the system, so they come from the heap's top
  // and, freed, join it again.
  constexpr std::size_t kBlock = std::size_t{16} << 20;
  std::vector<void*> held;
  held.reserve(bytes / kBlock + 1);
  for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
    void* block = std::malloc(kBlock);
    if (!block) break;
    PLAT_prefer_large_pages(block, kBlock);
    held.push_back(block);
  }
  for (void* block : held) std::memset(block, 0, kBlock);
  for (auto it = held.rbegin(); it != held.rend(); ++it) std::free(*it);
#endif
}
