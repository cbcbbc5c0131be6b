// What io/serial_ports.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include io/serial_ports.h alone.
#pragma once
#include "io/serial_ports.h"

// Closes both ports and starts the sentence alternation over (tests; the program never does).
void SER_reset_for_tests();
