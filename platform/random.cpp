// Linear congruential generator with the constants whose sequence the data tables rely on.
#include "platform/random.h"

#include <cstdint>

static uint32_t g_seed = 1;
static int g_forced = -1;  // the answer of every draw while forced, else -1

int PLAT_rand() {
  if (g_forced >= 0) return g_forced;
  g_seed = g_seed * 214013u + 2531011u;
  return static_cast<int>((g_seed >> 16) & 0x7fffu);
}

void PLAT_rand_reset() {
  g_seed = 1;
  g_forced = -1;
}

void PLAT_rand_force(int value) {
  g_forced = value < 0 ? -1 : (value > 32767 ? 32767 : value);
}

unsigned PLAT_rand_state() { return g_seed; }

void PLAT_rand_set_state(unsigned state) { g_seed = state; }
