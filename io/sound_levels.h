// The levels of the user's aircraft's continuous sounds, set once a frame from its flight state
// and its surroundings, and the two listener factors the engine multiplies into every sound.
//
// Each run sends one call per continuous sound: the engine (slot e) and propeller (8 + e) of
// every engine and thrust point, the starters (16 + e) once per start, the afterburner (24), the
// reverse-thrust rumble (25), wind, rain and hail (26 to 28), rolling on runway and ground (30,
// 31), tyre skid dry or wet (32 or 33) and the flap motor (36). A ratio of 1 plays a recording at
// its recorded pitch and nominal loudness; a silent sound gets (0, 0). The listener factors fade
// the aircraft with the camera's distance and shift its pitch with the camera's closing speed,
// only while the camera is outside the cockpit; inside both are exactly 1.
//
// Aircraft files and plug-ins write the counts and reference values read here, so the engine and
// thrust-point loops stop at 8 whatever the counts say, a reference value of 0 makes its ratio 0,
// a frame period of 0 leaves the pitch factor as it was, and no call carries a value that is not
// finite. Nothing here alerts or ends the program. Main thread only.
#pragma once

#include "core/acf_struct.h"
#include "core/flt_struct.h"

inline constexpr int SNDLVL_ENGINES = 8;  // engines and thrust points heard
inline constexpr int SNDLVL_GEAR = 10;    // gear legs that can skid

// What a run reads besides the aircraft; the entry point gathers it from mnw, ren, con, env,
// atm, the settings view and the bus voltage.
struct sound_levels_in_struct {
  int sound_avail = 0;       // the sound device is open
  float prd_FM = 0.0f;       // s, the flight-model period of the frame
  float totl_time = 0.0f;    // s, running time
  int puff10 = 0;            // a tenth of a second of real time passed with this frame
  bool external = false;     // the camera is outside the cockpit (SOUND_view_is_external)
  float view_xyz[3] = {};    // m, camera in the local frame
  float lcl_a = 0.0f;        // m/s, speed of sound at the aircraft
  float msctokts = 0.0f;     // m/s to knots
  float rpmtorsc = 0.0f;     // rpm to rad/s
  float start_time[SNDLVL_ENGINES] = {};  // s of totl_time: each engine's starter runs until then
  int jato_on = 0;           // the take-off rockets fire
  float volt_bus0 = 0.0f;    // 0..1, the main bus voltage ratio (tot_volt_avail(0))
  int surf_tex = 0;          // surface code under the aircraft
  float rain_rat_acf = 0.0f, hail_rat_acf = 0.0f;  // 0..1 at the aircraft
  int rway_fric_code = 0;    // 0 dry runway, else wet or icy
};

// What the routine keeps from run to run. The program's one record is set at start and never
// reset, not by a new aircraft, a new flight or a replay; tests reset it.
struct sound_levels_state_struct {
  float o_dis = 0.0f;            // m, camera-to-aircraft distance of the previous run
  float mod_time = 0.0f;         // s of totl_time after which new wander steps are drawn
  float rev_frq_rat = 1.0f;      // reverse rumble's wandering pitch factor, 0.5..2
  float rev_vol_rat = 1.0f;      // reverse rumble's wandering volume factor, 0.5..2
  float rev_frq_rat_del = 0.0f;  // per-run step of rev_frq_rat
  float rev_vol_rat_del = 0.0f;  // per-run step of rev_vol_rat
  int star_in_prog_old[SNDLVL_ENGINES] = {};  // each starter was engaged on the last powered run
};

// Where a run's results go: the listener factors (kept as they were when the run gates out or
// the period is 0), the calls, and the draws of the reverse rumble's wander (0..32767 each).
struct sound_levels_out_struct {
  float* ext_fac_frq = nullptr;
  float* ext_fac_vol = nullptr;
  void (*set)(int snd_en, float frq_rat, float vol_rat) = nullptr;
  int (*draw)() = nullptr;
};

// One run on explicit records. v and f must be veh[0] and flt[0]: the presence and kind tests
// (aircraft/geometry/engine_kinds.h) are asked of aircraft 0.
void SNDLVL_run(const sound_levels_in_struct& in, const veh_struct& v, const flt_struct& f,
                sound_levels_state_struct& st, const sound_levels_out_struct& out);

// The frame's run on the globals: the user's aircraft, the listener factors of soun, the
// project's random generator, and SOUND_set for every call.
void SNDLVL_maintain();
