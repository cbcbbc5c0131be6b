// Linear congruential generator with the constants whose sequence the data tables rely on.
#include "platform/random.h"

#include <cstdint>

static uint32_t g_seed = 1;

int PLAT_rand() {
  g_seed = g_seed * 214013u + 2531011u;
  return static_cast<int>((g_seed >> 16) & 0x7fffu);
}

void PLAT_rand_reset() { g_seed = 1; }
