// The four vessels drawn at sea: the aircraft carrier, the frigate, the oil platform and the oil
// rig. Each builder fills its vessel's point table and emits its primitives into the display
// list the caller has opened (the simulator's start-up compiles one list per vessel).
// Main thread, GL context current.
#pragma once

void build_a_carr();
void build_a_frig();
void build_a_opla();
void build_a_orig();
