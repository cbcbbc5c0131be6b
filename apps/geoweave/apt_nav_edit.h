// The airport and navaid editors' own rules, apart from their screens so they can be checked
// without drawing: the runway light code, the runway number's characters, the two ends packed in
// one value, the runway order, the glide slope's heading and angle, and the add and delete
// commands. Main thread only; everything works on `vec_apt`, `vec_nav` and `stg`.
#pragma once
#include <string>
#include <vector>

#include "core/nav_data_struct.h"

// ---- airports (airport_screen.cpp) -----------------------------------------------------------

// The light code of the six choices: 1000 x (100 (gls + 1) + 10 (rwy + 1) + app + 1) for the
// first end plus the same for the second; a choice outside its range (gls 0..3, rwy 0..5,
// app 0..7) adds nothing to its digit.
int lgts_to_code(const int gls[2], const int rwy[2], const int app[2]);

// A runway-number character the user stepped to, as the editor keeps it: a blank becomes '0',
// and the letters a runway cannot carry step on to the nearest it can (A and K to C, B to 9, D
// and Q to L, M and W to R, S and Y to x); every other character stays. Characters the user did
// not step keep what was read.
char GW_runway_char(char c);

// The two whole ends packed in `disp` and `blast`: end1 + end2 / 10000. The second end is taken
// to the nearest whole number (float32 cannot hold every pair exactly once end1 reaches 1024).
void GW_split_ends(float packed, int* end1, int* end2);
float GW_pack_ends(int end1, int end2);

// Puts an airport's runways in the editor's order: runways before taxiways ("x..."), each set by
// descending length + width; equal sums keep their order. *selected follows its runway.
void GW_order_runways(std::vector<vec_rwy_struct>* rwy, int* selected);

// The light choices of a runway after the editor's rules: a taxiway ("xxx") has no glide-slope or
// approach lights and its second end's runway lights follow the first.
void GW_taxiway_lights(const char num_str[3], int gls[2], int rwy[2], int app[2]);

// The airport type's list entry (1 -> 0, 16 -> 1, 17 -> 2, anything else 0) and back.
int GW_apt_type_entry(int apt_type);
int GW_apt_type_of_entry(int entry);

// 1 appends a new airport and selects it; 0 deletes the selected one.
void adddel_apt(int add);
// 1 appends a runway to the selected airport and selects it; 0 deletes the selected runway but
// never an airport's last one (every reader of an airport takes its first runway).
void adddel_rwy(int add);
// 1 appends a start location at the first runway and selects it; 0 deletes the selected one.
void adddel_sta(int add);

// ---- navaids (navaid_screen.cpp) -------------------------------------------------------------

// The navaid types the editor offers, in button order.
inline constexpr int GW_NAV_TYPES[] = {2, 3, 4, 5, 6, 7, 8, 9, 12};
inline constexpr int GW_NAV_GLIDE_SLOPE = 6;

// A glide slope's heading (whole degrees below 1000) and angle (degrees, two decimals) from its
// stored value angle x 100000 + heading, taken to the nearest whole number first.
void GW_glide_slope_split(float psi_true, float* heading, float* angle);
float GW_glide_slope_pack(float heading, float angle);

// The first and the last index of `type` in `navs`; false (lo 999999, hi -999999) when it has none.
bool GW_nav_type_range(const std::vector<vec_nav_struct>& navs, int type, int* lo, int* hi);

// Adds a navaid of `type` right after the last of its type (at the end when it has none),
// selects it and returns its index.
int GW_add_navaid(int type);
// Removes the selected navaid.
void GW_delete_navaid();

// ---- saving (save_navdata.cpp) ---------------------------------------------------------------

// The simulator's checks over the airports about to be written (their units are feet): the first
// failing airport's alert lines, or an empty result (failed 0) when the simulator takes them all.
struct gw_apt_check_struct {
  int failed = 0;
  std::string lines[4];
};
gw_apt_check_struct GW_check_airports(const std::vector<vec_apt_struct>& apts);
