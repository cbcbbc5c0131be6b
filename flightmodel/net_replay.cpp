#include "flightmodel/plane_step.h"

// Network and replay motion follow; until then such a slot stands still.
void update_with_net([[maybe_unused]] int p) {}
void update_with_replay() {}
void REPLAY_reset_state() {}
