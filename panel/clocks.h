// Clocks, timers and chronometers. Until the family is built each handler only notes its call (its
// name and arguments) while stand-in recording is on and draws nothing. Main thread, inside the
// panel pass.
#pragma once

// Types 166-167.
void update_clock();
// Types 168-171.
void update_timer();
// Type 172.
void update_HM_chrono();
