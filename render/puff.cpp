// The smoke puffs before their drawing lands: no puff is made or moved yet; the flight tests read
// which puffs the flight model asked for and the turn the region shift gave.
#include "render/puff.h"

#include "shell/standins.h"

void puff_class::spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size,
                            int colour, float alpha) {
  STANDIN_note("spawn_puff", {x, y, z, vx, vy, vz, size, double(colour), alpha});
}

void puff_class::shift_puffs(const float q_shift[4]) {
  STANDIN_note("shift_puffs", {q_shift[0], q_shift[1], q_shift[2], q_shift[3]});
}
