// What io/network.h keeps for its own folder's code and tests (resets, state peeks, inner steps);
// other folders include io/network.h alone.
#pragma once
#include "io/network.h"

// With 1 reads one waiting datagram into the next receive slot, when that slot is empty; any
// other value does nothing.
void net_interrupt(long what);
