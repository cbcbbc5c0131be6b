// The glass primary flight display (type 233) with its soft keys and knobs, and the glass
// multi-function display (type 234), which shows the moving map in its own slot.
//
// Both draw the current slot as the panel loop made it current and take their clicks in the same
// call. The PFD's brightness and the times its keys were last used are shared by every PFD slot.
// The angles, texts, source resolution and key and knob steps are plain functions below, so they
// are checked without drawing. Main thread, inside the panel pass.
#pragma once

#include <string>
#include <vector>

// Draws and operates the PFD of the current slot; nothing at all without power.
void update_glass_PFD();
// Draws the moving map of the current slot when it has power; nothing without.
void update_glass_MFD();

// ---- the navigation sources ---------------------------------------------------------------------

// One of the three sources the display shows, resolved from its selection (0 none, 1 GPS-1,
// 2 NAV-1, 3 GPS-2, 4 NAV-2) for side `side` (0 pilot, 1 copilot).
struct pfd_source_struct {
  int sel = 0;       // the selection as found
  int r = 0;         // receiver index
  std::string name;  // "GPS-1", "NAV-1", "GPS-2", "NAV-2" or empty
  std::string id;    // the station's identifier, or "VOR", "ILS", "LOC"
  int type = 0;      // receiver type: 0 nothing received, 3 VOR, 4 ILS, 5 LOC, 21 the GPS
  int freq = 0;      // hundredths of MHz
  int ntf = 0;       // 1 to, 2 from
  float course = 0.0f, bearing = 0.0f, dist_nm = 0.0f, time_min = 0.0f;
};
pfd_source_struct PFD_source(int sel, int side);

// ---- the display's numbers ----------------------------------------------------------------------

// The layout scale: the screen art's width over the 314-unit design grid (1 without art).
float PFD_scale(float screen_art_width);
// The map range in nautical miles of a range step 0..6; 1 for any other step.
int PFD_map_range_nm(int sel);
// The vertical-speed needle's deflection in degrees from its rest at 270: 25.2 at 1000 fpm, the
// next 1000 fpm a further 10.08, held beyond 2000.
float PFD_vvi_deflection(float fpm);
// The vertical-speed number beyond +-2000 fpm (rounded to tens, four digits, no sign); empty
// within the needle's scale or for a broken value.
std::string PFD_vvi_number(float fpm);
// The track marker's angle from the heading: the heading at rest, the track from 1 m/s.
float PFD_track_angle(float psi, float h_path, float mag_var, float v_msc);
// The heading bug's angle from the heading, held within +-60 on the large arc.
float PFD_heading_bug_angle(float bug, float psi, int big);
// The turn-rate arc's end in whole degrees (0: no arc).
int PFD_turn_angle(float tr_roll_deg);
// The wind arrow's angle: 180 at rest, turned by the wind's side as the airspeed grows to 1 m/s.
float PFD_wind_arrow_angle(float wind_dir_true, float psi_true, float airspeed_msc);
// A fixed-digit readout: the last D digits of |v| x 10^d with leading zeros, '.' before the last
// d, '-' in front of a negative non-zero value; blanks for a value that is not finite.
std::string PFD_digits(float v, int D, int d = 0);

// ---- soft keys and knobs ------------------------------------------------------------------------

// The next selection of source `which` (0 never goes to none), and of the HSI mode.
int PFD_next_source(int which, int sel);
int PFD_next_hsi_mode(int mode);
// The knob rule: the step for a mouse (dx, dy) from the knob's centre in screen units; cursor
// 4 (down) or 5 (up) into *cursor, unchanged on the diagonal.
float PFD_knob_step(float dx, float dy, int clicked, int delayed, float click_step, float rate,
                    float prd_fm, int* cursor);
// The click step and held rate of the right knob for right key `key` (0..3).
void PFD_right_knob_rates(int key, float* click_step, float* rate);
// The right knob's value after a step: heading wrapped 0..360, altitude 0..99900, vertical speed
// -9999..9999, baro 0..35.
float PFD_right_knob_value(int key, float v, float step);
// The course after a step, wrapped 0..360 (360 stays).
float PFD_course_value(float v, float step);
// The map range step after a knob step (whole steps, 0..6).
int PFD_range_value(int sel, float step);
// The lines of a source's information block (source index 0, 1 or 2) at layout scale `scale`;
// empty for a source that is off or receives nothing.
std::vector<std::string> PFD_block_lines(int which, const pfd_source_struct& s, float scale);
// The knob labels ("\t" takes one cell).
std::string PFD_left_label(int lft_hil, int hsi_mode, int src0_type);
std::string PFD_right_label(int rgt_hil);
// The asterisks beside the selected altitude: at most the readout's five digits.
std::string PFD_asterisks(int count);

// ---- shared state -------------------------------------------------------------------------------

// Back to the program-start state (tests): brightness not yet taken, both times 0.
void PFD_reset_statics();
void PFD_reset_select_times();

// The soft-key, knob, block and label step, run by update_glass_PFD with the sources resolved.
void PFD_controls(const pfd_source_struct src[3], float scale);
