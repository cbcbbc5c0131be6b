#include "sim/snapshot.h"

#include "core/snap_struct.h"

// Bodies follow with the per-aircraft step.
void snap_save([[maybe_unused]] snap_struct* out, [[maybe_unused]] int p) {}
void snap_recall([[maybe_unused]] snap_struct a, [[maybe_unused]] snap_struct b,
                 [[maybe_unused]] float ratio) {}
