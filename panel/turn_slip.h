// The turn coordinator, the turn needle and the slip ball. Until the family is built each handler
// only notes its call (its name and arguments) while stand-in recording is on and draws nothing.
// Main thread, inside the panel pass.
#pragma once

// Type 546.
void update_turn();
// Type 547.
void update_needle();
// Types 548-550.
void update_slip();
