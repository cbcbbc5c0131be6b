#include "platform/memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The prefilled memory stays with the allocator, free: nothing of it is left in use (a leak) and
// none of it went back to the system, whatever the heap held before; blocks asked for afterwards
// come out of it and can be written and freed as any other.
TEST(PlatMemory, PrefilledHeapIsKeptFreeForLaterAllocations) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator keeps its own store";
  constexpr std::size_t kBytes = std::size_t{64} << 20;
  const struct mallinfo2 before = mallinfo2();
  PLAT_prefill_heap(kBytes);
  const struct mallinfo2 after = mallinfo2();
  EXPECT_GE(after.fordblks, kBytes);
  EXPECT_LT(after.uordblks, before.uordblks + (std::size_t{1} << 20));
  EXPECT_GE(after.arena + after.hblkhd, kBytes);

  constexpr std::size_t kBlock = std::size_t{8} << 20;
  void* blocks[4] = {};
  for (void*& b : blocks) {
    b = std::malloc(kBlock);
    ASSERT_NE(b, nullptr);
    std::memset(b, 0x5a, kBlock);
  }
  // Taken from what was kept: the heap did not have to grow for them.
  EXPECT_EQ(mallinfo2().arena, after.arena);
  for (void* b : blocks) std::free(b);
}

}  // namespace
