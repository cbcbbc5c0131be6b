// The legacy FMS units (types 207 and 208): the page of one flight-plan entry, the once-a-second
// leg pass with sequencing and the altitude hand-off, the 57 click boxes with in-place typing and
// the commit of the typed entry, and the load and save keys.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. The plan is the aircraft's one plan in `nav`, shared with the current panel's FMS, its
// file reader and writer and its leg measure (panel/avionics/flight_plan.h). Its indices are
// written by plug-ins and peers too, so each is limited to 0..99 where it is used. Main thread,
// inside the panel pass.
#pragma once

#include <cstddef>

// FMS units 207-208.
void OLD_update_FMS();

// The altitude a hand-off text gives: digits with at most one leading sign ("+500" 500, "-500"
// -500), read within `dim` bytes. 1 with *feet set; 0 for an empty text or any other form (the
// autopilot's altitude then stays).
int OLD_fms_alt_of(const char* text, size_t dim, int* feet);

// The unit's statics (distance and time to go, the active entry last seen, the cursor) as the
// page shows them, and back to their program-start values (tests and the benchmark only).
struct old_fms_state_struct {
  float dis_to_go_nm;
  int ete_hrs, ete_min;
  int old_fms_next_index;
  int entry_char, entry_alt;
};
old_fms_state_struct OLD_fms_state();
void OLD_fms_reset_statics();
// One leg pass with sequencing, hand-off, time to go and display follow, as the unit runs it in
// the frames of the one-second tick (the benchmark and tests run it alone).
void OLD_fms_leg_pass();
