// The flight-management unit of the 2-D panel (types 207 and 208) and its once-a-second leg
// sequencing. The panel loop reaches update_FMS(1) through panel/panel_hooks.h, the world step
// update_FMS(0) through flightmodel/state/fm_hooks.h; the simulator binds both. Main thread.
#pragma once

#include <vector>

// plot 1: draws and operates the current panel slot's FMS (types 207, 208) when the slot has
// avionics power. plot 0: the leg sequencing pass, when the main avionics bus has power.
void update_FMS(int plot);

// The keys of a unit's face (type 207 or 208; none for another type), in the order the unit
// tests them: centre and half size in art pixels from the unit's centre, the key's group and its
// place in the group (left to right, the line-select keys row by row, left then right; the keypad
// column by column, FMS_KEYPAD[index % 5][index / 5]). The art paints its keys from these.
enum fms_key_group_enum {
  FMS_KEYS_LINE_SELECT,
  FMS_KEYS_TOP_ROW,
  FMS_KEYS_TYPE_ROW,
  FMS_KEYS_SIGN,
  FMS_KEYS_KEYPAD
};
struct fms_key_struct {
  float x, y, half;
  fms_key_group_enum group;
  int index;
};
std::vector<fms_key_struct> FMS_keys(int type);

// Empties flight-plan entry e of nav (0..NAV_FMS_ENTRIES-1): no type, identifier and altitude
// texts all zero bytes, position 0, 0. Its fms_index stays. Any other e does nothing.
void clear_an_entry(int e);

// Results of the leg sequencing that the display reads: the distance along the plan from the
// aircraft to the shown entry (nautical miles) and the time to go (hours, minutes); the active
// entry at the last pass (-1 at start).
extern float dis_to_go_nm;
extern int ete_hrs, ete_min;
extern int old_fms_next_index;

// One leg-sequencing pass (fms_legs.cpp): runs only on frames of the one-second tick with entries
// 0 and 1 typed; advances the active entry past waypoints behind the aircraft, hands it to the GPS
// and updates the distance and time to go.
void FMS_legs_pass();
