// The orbiter's glass displays: the primary flight display (type 230), the horizontal situation
// display (231) and the entry and vertical situation display (232). The panel loop reaches them
// through panel/panel_hooks.h with the slot made current; the geometry and guidance they draw
// come from shuttle_guidance.h.
//
// The state below is shared by every slot of its kind on the panel and advances once per frame
// (PANEL_new_frame), so two displays of one kind show the same picture and their filters run at
// the frame's rate. The program clears it at start; tests through ORB_reset_statics. Main thread.
#pragma once

#include "panel/avionics/shuttle_guidance.h"

// The horizontal situation display's state.
struct orb_horz_state_struct {
  float pred[3][2] = {};   // smoothed displacement 20, 40, 60 s ahead (x, z), metres
  orb_fixes_struct fixes;  // cleared on the first frame of a new flight
  float dis_nm = 0.0f;     // distance to go along the approach, read by the entry display
  float stamp = -1.0f;     // frame of the last advance
};

// The entry display's state. Nothing of it is cleared at a new flight.
struct orb_vert_state_struct {
  static constexpr int kTrail = 6;
  int page = 0;        // the page shown (ORB_page_x plots distances on it)
  int old_mode = 999;  // page of the frame before
  float last_time = 0.0f;
  float path_x[kTrail] = {}, path_y[kTrail] = {};  // trail points, plot coordinates
  int orb_index = 0;                               // next trail slot
  float x_predictor = 0.0f;                        // smoothed trend offset
  float o_energy_offset = 0.0f;  // the offset from the nominal line one frame before
  int roll_dir = 0;              // bank side: 0 left, 2 right
  float alt_ft = 0.0f, vel_fs = 0.0f, enr_ft = 0.0f;  // the orbiter over the destination
  float stamp = -1.0f;
};

extern orb_horz_state_struct orb_horz;
extern orb_vert_state_struct orb_vert;

// Back to the program-start state (tests).
void ORB_reset_statics();

// Type 230: five glyph tapes (angle of attack, airspeed, vertical speed, altitude, deceleration)
// with labels, units and readouts. Nothing without avionics power.
void update_orb_prim();
// Type 231: the approach map and the course outputs nav.OBS_mag[4][side] and
// nav.hdg_hold_mag[side]. An unresolvable destination draws nothing and changes nothing.
void update_orb_horz();
// Type 232: the entry and vertical situation pages.
void update_orb_vert();
