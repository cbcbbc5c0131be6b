// Starting the user's flight: init_flt_0 places aircraft 0 for the kind of start asked for and
// gives it the cockpit, engines, systems, radios and displays of a fresh flight. Every start goes
// through it: start-up, the menus, the airport and map windows, the network, cockpit hardware,
// plug-ins and the flight model's restart after a crash. The shell and the flight model reach it
// through their hook records (shell/program_hooks.h, flightmodel/state/fm_hooks.h), which the
// simulator binds.
//
// The start runs as numbered steps, each a function of its own so a test can run one alone. The
// special starts' steps (sim/special_starts.h) sit between them; the tables of step 21 and the
// rest of the reset (step 22) are in sim/flight_reset.cpp. Main thread, between frames.
#pragma once

// Start codes and placements: core/start_codes.h.
#include "core/start_codes.h"

// Starts or restarts the user's flight: 608 with placement 600 (ramp), 601 (runway), 602 (VFR
// approach) or 603 (IFR approach); 1200 with 0 the custom start; the special starts with 0. The
// caller sets msc's airport and runway indices (or stg's custom position) first, and moves the
// scenery region itself when the airport lies outside it. Any other code starts at the local
// origin on the ground. Ends with the view command and the plug-in event of a flight start.
void init_flt_0(int type_start1, int type_start2);

// Places other aircraft p (1-9) afresh around the user (sim/other_aircraft.cpp).
void init_flt_p_other_ai(int p);

// Clears the recorded flight path: the ring's counter, the time span and the time of day at its
// start, all 6000 snapshots, and the recorder file's warning, text, mark and event lists. The
// file flag and the flight-path drawing's work arrays stay.
void zero_path();

// ---- the steps -------------------------------------------------------------------------------

// What a start works out as it goes and later steps read.
struct flight_start_struct {
  int type_start1 = 0, type_start2 = 0;  // after the special starts' conversions
  float ground_height = 0.0f;  // m: origin above the ground when the aircraft rests on its gear
  float gnd_y = 0.0f;          // m: ground under the start position (step 18)
  int on_ground = 0;           // starts on the ground (step 20)
  int start_running = 0;       // engines start running (step 20)
};

// 1: the airport index into vec_apt and the runway (or, for placement 600, start location) index
// into that airport, a negative value becoming 0 and one past the end the last. An empty list
// leaves -1 (the placement then has nothing to stand on).
void START_clamp_indices(int type_start2);
// 4: the object top under the aircraft forgotten, the launch states ended.
void START_end_launches();
// 8: the flight record of aircraft 0 cleared with its tank, payload and jettison masses kept
// (the jettison mass dropped when the load is slung), and the flight model's own per-flight state
// reset (FM_new_flight).
void START_clear_record();
// 9: the custom position, heading and speed of code 1200.
void START_custom_position(const flight_start_struct& s);
// 10: catapult and arresting wire released.
void START_release_catapult();
// 17: the airport placement of code 608. When the airport has no runway or start location for
// the placement, the error log names it and the start goes on as START_NO_PLACE.
void START_airport_placement(flight_start_struct& s);
// 18: onto the ground (a full local-airport search, the ground under the aircraft), the geographic
// position, the velocity along the heading, and the water anchor at the start position.
void START_ground_contact(flight_start_struct& s);
// 19: tow and sling lines gathered at the aircraft (the slung load moving with it), the winch
// 950 m ahead.
void START_lines_and_winch();
// 20: whether the aircraft starts on the ground, and whether its engines start running.
void START_ground_and_engines(flight_start_struct& s);
// 21: the switches, engines, flight-record fields, settings, APU and bleed air, radios, displays
// and gear geometry of a fresh flight (sim/flight_reset.cpp).
void START_reset_tables(const flight_start_struct& s);
// 22: failures, ATC and flight plan, call sign, keyboard yoke, local time, update type, ice, the
// flight plan's entries, the recorded path, logbook, data output, attitude, moving parts, the
// panel's instrument context, the viewpoint, the view command and the plug-in event
// (sim/flight_reset.cpp).
void START_reset_rest();

// Pieces of step 22 with their own rules.
// The call sign from an aircraft file name: a trailing ".acf" in any letter case cut, then the
// name up to its first space. At most `size` - 1 characters are kept.
void START_call_sign(const char* file_name, char* out, int size);
// The local time (s, 0..86400) at longitude lon_deg when universal time is zulu_s: one hour per
// 15 degrees, rounded half away from zero.
float START_local_time(float zulu_s, double lon_deg);
// The approach speed on the current planet for reference speed v_ref (m/s): faster with thinner
// air and slower with lower gravity than on Earth. A planet constant that would make a factor
// infinite or not a number leaves that factor at 1.
float START_approach_speed(float v_ref);
