// Resets of one aircraft slot's definition and flight records. Defined in core/hl_types.cpp with
// the records themselves, since the aircraft and flight records sit in folders above core.
#pragma once

// Zeroes slot p's aircraft image and refills its element vectors with default elements:
// engn 8, wing 56, part 95, gear 10, watt 24, door 20, sbrk 4, afl 56, wpn 25 (0..23 are the
// aircraft's attachments). Element storage is reused, so addresses handed out stay valid.
void clear_acf(int p);

// Zeroes slot p's flight state (its update type becomes 0, full simulation) and refills engn 8,
// wing 56 and gear 10 with default elements, reusing their storage.
void clear_flt(int p);
