// The air-traffic-control dialogue state and the filed flight plan.
//
// One global instance of each, `atc` and `fpl`. The simulator's start-up zeroes both, and every
// flight start clears both entirely before it sets the plan defaults and the call sign. Main
// thread only: the aircraft step, the key handler, the overlay drawing and the flight-plan
// window.
#pragma once
#include <type_traits>

inline constexpr int ATC_TEXT_CHARS = 500;
inline constexpr int FPL_ID_CHARS = 5;  // airport identifier + NUL

struct atc_struct {
  char callsign_for_us[ATC_TEXT_CHARS];  // spoken before the tail number
  int menu_up;                           // the ATC options window is shown
  int menu_level;                        // which list that window shows, 0..7
  int sel_i, sel_j;                      // selected column 0..5 and row 0..29
  int vectors_in_progress;               // command_string is repeated once per second
  char command_string[ATC_TEXT_CHARS];   // the request being vectored
  int plan_apt_wrl;                      // destination, index in the world airport list
  int plan_rwy_wrl, plan_rwy_dir;        // runway and end picked in the flight-plan window
  int plan_phase;                        // flight-plan sequence phase, 0..9
  int waiting_new_frq;                   // told to change frequency, waiting for check-in
  int car_in_groove;                     // the landing signal officer is talking the user down
  float carr_dxyz[3];                    // viewpoint minus carrier deck reference, metres
};

struct fpl_struct {
  int onfile;     // a plan is on file
  int activated;  // the plan sequence is running
  int ifr, vfr;   // exactly one set
  int mr, mrs;    // how the pilot is addressed; exclusive
  char dep_id_str[FPL_ID_CHARS];
  char arr_id_str[FPL_ID_CHARS];
  int init_alt;    // feet
  int cruise_alt;  // feet
};

static_assert(std::is_trivially_copyable_v<atc_struct>);
static_assert(std::is_trivially_copyable_v<fpl_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern atc_struct atc;
extern fpl_struct fpl;
