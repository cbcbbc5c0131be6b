// What io/udp_wire.h keeps for its own folder's code and tests (resets, state peeks, inner steps);
// other folders include io/udp_wire.h alone.
#pragma once
#include "io/udp_wire.h"

// Forgets the refusal counts (a new run of the link); the same as UDP_refusal_reset.
void UDP_load_struct_reset();
