// The legacy instrument loop: the family counters, the dispatch on the registry's legacy column
// and the pass.
//
// Sections: entry profile; counters; dispatch; the pass.
#include "panel/legacy/old_loop.h"

#include <array>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/zoom.h"
#include "panel/dashbool.h"
#include "panel/legacy/old_air_data.h"
#include "panel/legacy/old_attitude.h"
#include "panel/legacy/old_autopilot.h"
#include "panel/legacy/old_dials.h"
#include "panel/legacy/old_efis_elements.h"
#include "panel/legacy/old_efis_map.h"
#include "panel/legacy/old_fms.h"
#include "panel/legacy/old_gps.h"
#include "panel/legacy/old_heading.h"
#include "panel/legacy/old_hud.h"
#include "panel/legacy/old_levers.h"
#include "panel/legacy/old_loop_instruments.h"
#include "panel/legacy/old_loop_internal.h"
#include "panel/legacy/old_orbiter.h"
#include "panel/legacy/old_radios.h"
#include "panel/legacy/old_switches.h"
#include "panel/legacy/old_systems.h"
#include "panel/legacy/old_text.h"
#include "panel/legacy/old_timers.h"
#include "panel/legacy/old_xpndr.h"
#include "panel/panel_pass.h"
#include "panel/panel_utils.h"
#include "render/effects.h"

// ---- entry profile ------------------------------------------------------------------------------

const float OLD_nomin_dis[OLD_NOMIN_POINTS] = {5053, 1100, 591, 378, 166, 60, 16, 4};
// Entry k of the profile tables is one breakpoint, and values fall as k rises. The orbiter's page
// m therefore labels its high end from entry m and its low end from m + 1; for velocity, entries 0
// and 1 span 25725 down to 19000.
const float OLD_nomin_vel[OLD_NOMIN_POINTS] = {25725, 19000, 14000, 10500, 6000, 2500, 701, 470};
const float OLD_nomin_alt[OLD_NOMIN_POINTS] = {400000, 199450, 167270, 152000,
                                               124500, 83000,  30000,  5800};

// The first entry comes to 25725 * 25725 / 64.23 + 400000, about 10.70 million feet; the last to
// 470 * 470 / 64.23 + 5800, about 9239 feet.
float OLD_nomin_enr[OLD_NOMIN_POINTS];

namespace {

// Twice the gravity the profile's energy height takes, feet per second squared.
constexpr float OL_TWO_G_FPS2 = 64.23f;

// Fills the energy heights before the first frame; the tables above are constants, set before any
// start-up code runs.
struct ol_nomin_fill_struct {
  ol_nomin_fill_struct() {
    for (int i = 0; i < OLD_NOMIN_POINTS; ++i)
      OLD_nomin_enr[i] = OLD_nomin_vel[i] * OLD_nomin_vel[i] / OL_TWO_G_FPS2 + OLD_nomin_alt[i];
  }
};
// Constructing this object is what runs the fill, so it must stay although nothing reads it.
// Start-up code in another source file can't count on the heights, since C++ leaves the order
// between files open.
const ol_nomin_fill_struct ol_nomin_fill;

// ---- counters -----------------------------------------------------------------------------------

// Engine tables hold this many engines; an engineless aircraft's engine counters wrap here too.
constexpr int OL_MAX_ENGINES = 8;

// A count outside 1..8 falls back to 8, so the remainder in OLD_dispatch stays defined: 2 engines
// give 2, while 0 or 12 give 8.
int ol_engine_wrap() {
  const int n = veh[0].num_engines;
  return n > 0 && n <= OL_MAX_ENGINES ? n : OL_MAX_ENGINES;
}

// The range a wrap counter moves through; 0 for counters moved before use or by their handler.
int ol_wrap_of(ins_legacy_counter_enum c) {
  // A row without a counter comes here too, with a null pointer in OLD_dispatch. Its kind must not
  // be a wrapping one, because a result above 0 makes the caller write through that pointer.
  const ins_counter_info_struct info = INS_legacy_counter_info(c);
  if (info.kind == CK_WRAP_FIXED) return info.wrap;
  if (info.kind == CK_WRAP_ENGINES) return ol_engine_wrap();
  return 0;
}

// The running counts of a single pass. Counters of the CK_NEXT_ENGINE kind start at -1 because
// they step before they are read, so the first step can land on engine 0.
struct ol_counters_struct {
  int v[LC_COUNT];
  ol_counters_struct() {
    for (int k = 0; k < LC_COUNT; ++k)
      v[k] = INS_legacy_counter_info(static_cast<ins_legacy_counter_enum>(k)).kind == CK_NEXT_ENGINE
                 ? -1
                 : 0;
  }
};

// ---- dispatch -----------------------------------------------------------------------------------

// The tail-number plate: the registration (its field may be full and unterminated) in the
// interface font.
void ol_tail_number() {
  constexpr int col = 5;
  constexpr float x = -16.0f, y = -4.0f;
  const std::string tail(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum));
  OLD_OGL_string(col, x, y, tail.c_str(), 9999.0f, 100);
}

}  // namespace

void OLD_dispatch(const ins_legacy_row_struct& r, int* counter) {
  // The count before this slot moves it, and 0 for a row without a counter. On a two-engine
  // aircraft, successive slots on an engine-wrapped counter get 0, 1, 0, 1.
  const int c = counter ? *counter : 0;
  const signed char* a = r.args;
  switch (r.handler) {
    case LEG_NONE: break;
    case LEG_TAIL: ol_tail_number(); break;
    case LEG_CUR_DASHBOOL: update_dashbool(-1, 0); break;
    case LEG_MUTE: OLD_update_mute_button(); break;
    case LEG_KNOTS_MACH: OLD_update_but_knots_mach(0); break;
    case LEG_DASHBOOL: OLD_update_dashbool(-1, c); break;
    case LEG_RHE: OLD_update_rhe(); break;
    case LEG_HDG_BUG: OLD_update_heading_bug(); break;
    case LEG_ECONS: OLD_update_econs(c, r.travel); break;
    case LEG_FLAPS: OLD_update_flaps(); break;
    case LEG_TRIMS: OLD_update_trims(-1, mnw.delay_dragging); break;
    case LEG_CLOCK: OLD_update_clock(); break;
    case LEG_TIMER: OLD_update_timer(); break;
    case LEG_AUDIO: OLD_update_rad_audiopanel(); break;
    case LEG_MARKERS: OLD_update_markers(); break;
    case LEG_NAVCOMADF: OLD_update_navcomadf(a[0], a[1], a[2], a[3], a[4]); break;
    case LEG_DME: OLD_update_DME(); break;
    case LEG_XPNDR: OLD_update_xpndr(0); break;
    case LEG_GPS: OLD_update_GPS(0); break;
    case LEG_FMS: OLD_update_FMS(); break;
    case LEG_EFIS_MODE: OLD_update_EFIS_mode(); break;
    case LEG_EFIS_MAP: OLD_update_EFIS_map(); break;
    case LEG_HITS: OLD_update_HITS(c); break;
    case LEG_ORB_PRIM: OLD_update_orb_prim(); break;
    case LEG_ORB_HORZ: OLD_update_orb_horz(); break;
    case LEG_ORB_VERT: OLD_update_orb_vert(); break;
    case LEG_EFIS_EL: OLD_update_EFIS_element(); break;
    case LEG_ASI_TREND: OLD_update_asi_trend(); break;
    case LEG_ECAM_DISP: OLD_update_ECAM_display(); break;
    case LEG_ECAM_MODE: OLD_update_ECAM_mode(); break;
    case LEG_MINI_ENG:
      // This compares positions in the counter enum: from LC_DIG_PRP on, the counter steps before
      // the draw; earlier ones pass the count as it stands. Reordering the enum can therefore
      // change which engine a gauge shows.
      OLD_update_mini_eng(r.counter >= LC_DIG_PRP ? get_next_eng(counter) : c);
      break;
    case LEG_ENG_ASI:
      OLD_update_eng_asi(ins_type, 0.0f, 0.0f, counter ? get_next_eng(counter) : 0, 0);
      break;
    case LEG_ANN: OLD_update_annunciator(c); break;
    case LEG_CABIN: OLD_update_cabin_press(); break;
    case LEG_ROCKET: OLD_update_rocket(0, -1, 2.0f * mnw.prd_FM); break;
    case LEG_FUEL: OLD_update_fuel(counter); break;
    case LEG_THERMO: OLD_update_thermo(); break;
    case LEG_OTTO: OLD_update_otto(); break;
    case LEG_AIRSPEED: OLD_update_airspeed(); break;
    case LEG_AOA: OLD_update_AOA(); break;
    case LEG_ARTHORIZ: OLD_update_arthoriz(); break;
    case LEG_PLANET: OLD_update_planet(); break;
    case LEG_ALTITUDE: OLD_update_altitude(); break;
    case LEG_RADALT: OLD_update_radalt(); break;
    case LEG_TURN: OLD_update_turn(); break;
    case LEG_SLIP: OLD_update_slip(); break;
    case LEG_COMPASS: OLD_update_compass(); break;
    case LEG_DG_HSI: OLD_update_DG_HSI(); break;
    case LEG_VVI: OLD_update_VVI(); break;
    case LEG_VOR_GS: OLD_update_VOR_GS(a[0]); break;
    case LEG_RMI_ADF: OLD_update_RMI_ADF(); break;
    case LEG_GMETER: OLD_update_gmeter(); break;
    case LEG_TOTENERGY: OLD_update_totenergy(); break;
    case LEG_STORM: OLD_update_stormscope(); break;
    case LEG_STALL: OLD_update_stall_light(); break;
    case LEG_HOBBS: OLD_update_hobbs(); break;
    case LEG_WATER: OLD_update_water(); break;
    case LEG_SUCTION: OLD_update_suction(); break;
    case LEG_COUNT: break;
  }
  // Wrap counters move on after their slot; the others were moved by get_next_eng or the handler.
  const int wrap = ol_wrap_of(r.counter);
  if (wrap > 0) {
    int v = *counter + 1;
    // Wrap 2 turns 0 into 1 and 1 into 0. C++ remainders keep the sign, so a negative count needs
    // the next step too: -4 becomes -3, the remainder is -1, and adding 2 gives 1.
    if (v >= wrap || v < 0) v %= wrap;
    if (v < 0) v += wrap;
    *counter = v;
  }
}

// ---- the pass -----------------------------------------------------------------------------------

void OLD_ins_loop() { OLD_ins_pass(OLD_dispatch); }

void OLD_ins_pass(old_dispatch_fn dispatch) {
  ol_counters_struct ctr;
  // Handlers may move the origin, as the orbiter's primary display does while drawing, so slots
  // are placed from these saved values and don't drift with the slots before them.
  const float saved_x = mnw.win_x, saved_y = mnw.win_y;
  // Palette entry 42 and the layer sizes of the current panel's switch drawing.
  set_lit_ins(0);
  for (int n = 0; n < OLD_SLOTS; ++n) {
    const int t = veh[0].ins_type[n];
    // This test guards the table lookup below. A skipped slot leaves the counters alone, so a gap
    // between two engine gauges does not use up an engine.
    if (t < 0 || t >= INS_TYPE_COUNT) continue;
    // Must come before the dispatch, because handlers read ins_type, ins_size and the side and
    // power flags as globals.
    set_cur_ins(n);
    // Unrounded: a slot at 100.4 draws at 100.4.
    mnw.win_x = saved_x + veh[0].ins_x[n];
    mnw.win_y = saved_y + veh[0].ins_y[n] - zoom.Pscroll_pix;
    const ins_legacy_row_struct& row = INS_TYPE_ROWS[t].legacy;
    // Types whose rows name the same counter share one sequence, so slot order across those types
    // decides which engine or unit a slot gets.
    dispatch(row, row.counter != LC_NONE ? &ctr.v[row.counter] : nullptr);
    mnw.win_x = saved_x;
    mnw.win_y = saved_y;
  }
  set_cur_ins(-1);
}
