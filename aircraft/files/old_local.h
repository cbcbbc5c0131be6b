// What the older-file readers share among themselves: the steps of reading and converting an
// aircraft of version 700 or 740 or a weapon of version 1. Main thread only: every step works on
// the one scratch record old_veh or old_wpn (old_struct.h).
#pragma once
#include <cstddef>

#include "aircraft/files/old_struct.h"

// Puts old_veh, respectively old_wpn, read from a file in the other byte order, into the machine's
// order: every 4-byte number is reversed, texts and single bytes stay in stored order.
void veh_OBO_to_LBO();
void wpn_OBO_to_LBO();

// Fills weapon slot en of aircraft p from old_wpn. The slot starts fresh: every field the old file
// does not carry is 0. Values stay in file units. A slot outside the arrays changes nothing.
void wpn_001_to_800(int p, int en);

// Brings old_veh from the meaning of version 700 to that of version 740, in place: steering gear,
// the 200 instrument slots spread into 300, the HUD kind, the collapsed instrument codes.
void veh_700_to_740();

// Repairs old_veh and fills slot p from it. The slot must have been cleared (clear_acf); whatever
// the conversion does not fill keeps its cleared value. A slot outside 0..ACF_SLOTS-1 or without
// its full element arrays changes nothing.
void veh_740_to_800(int p);

// The current part (and wing) number of old element i: i up to 27, i + 12 for 28..52, i + 24 for
// 53..72; -1 outside 0..72.
int oa_to_na(int i);

// The current instrument code of an older one: 0..612 through the fixed table, anything else -1.
int oi_to_ni(int old_code);

// Copies the text in `from` (a field of from_size bytes, terminated or not) into `to` (to_size
// bytes): at most to_size - 1 characters, then zeros to the field's end.
void OLD_copy_text(const char* from, size_t from_size, char* to, size_t to_size);
