// The legacy instrument loop: the dispatch table, the family counters and the pass.
//
// Sections: entry profile; dispatch table; counters; dispatch; the pass.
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
#include "panel/legacy/old_orbiter.h"
#include "panel/legacy/old_radios.h"
#include "panel/legacy/old_switches.h"
#include "panel/legacy/old_systems.h"
#include "panel/legacy/old_text.h"
#include "panel/legacy/old_timers.h"
#include "panel/legacy/old_xpndr.h"
#include "panel/panel_loop.h"
#include "panel/panel_utils.h"
#include "render/effects.h"

// ---- entry profile ------------------------------------------------------------------------------

const float OLD_nomin_dis[OLD_NOMIN_POINTS] = {5053, 1100, 591, 378, 166, 60, 16, 4};
const float OLD_nomin_vel[OLD_NOMIN_POINTS] = {25725, 19000, 14000, 10500, 6000, 2500, 701, 470};
const float OLD_nomin_alt[OLD_NOMIN_POINTS] = {400000, 199450, 167270, 152000,
                                               124500, 83000,  30000,  5800};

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
const ol_nomin_fill_struct ol_nomin_fill;

// ---- dispatch table -----------------------------------------------------------------------------

// What a slot's type runs.
enum ol_handler_enum : unsigned char {
  H_NONE, H_TAIL, H_CUR_DASHBOOL, H_MUTE, H_KNOTS_MACH, H_DASHBOOL, H_RHE, H_HDG_BUG, H_ECONS,
  H_FLAPS, H_TRIMS, H_CLOCK, H_TIMER, H_AUDIO, H_MARKERS, H_NAVCOMADF, H_DME, H_XPNDR, H_GPS,
  H_FMS, H_EFIS_MODE, H_EFIS_MAP, H_HITS, H_ORB_PRIM, H_ORB_HORZ, H_ORB_VERT, H_EFIS_EL,
  H_ASI_TREND, H_ECAM_DISP, H_ECAM_MODE, H_MINI_ENG, H_ENG_ASI, H_ANN, H_CABIN, H_ROCKET, H_FUEL,
  H_THERMO, H_OTTO, H_AIRSPEED, H_AOA, H_ARTHORIZ, H_PLANET, H_ALTITUDE, H_RADALT, H_TURN, H_SLIP,
  H_COMPASS, H_DG_HSI, H_VVI, H_VOR_GS, H_RMI_ADF, H_GMETER, H_TOTENERGY, H_STORM, H_STALL,
  H_HOBBS, H_WATER, H_SUCTION,
};

// The family counters of one pass.
enum ol_counter_enum : unsigned char {
  C_NONE, C_GEAR, C_IGNITION, C_FUEL_PUMP, C_IGNITER, C_GENERATOR, C_INVERTER, C_FADEC, C_IDLE,
  C_SHOWVOLT, C_THRO, C_PROP, C_MIXT, C_HEAT, C_COWL, C_EFIS_HITS, C_EGT, C_OIL_QUAN, C_OIL_PRESS,
  C_OIL_TEMP, C_BATT_AMPS, C_BATT_VOLT, C_ANN_FIRST,
  C_ENG_FUEL = C_ANN_FIRST + 8,
  C_ENG_FIRST,                  // 8 engine-dial counters: PRP ENG N1 MP EPR TRQ FF ITT
  C_DIG_FIRST = C_ENG_FIRST + 8,  // the same 8 for the EFIS engine digits
  C_COUNT = C_DIG_FIRST + 8,
};

// One row: the handler, the counter it takes (or none) and its fixed arguments.
struct ol_row_struct {
  ol_handler_enum handler = H_NONE;
  ol_counter_enum counter = C_NONE;
  int a[5] = {0, 0, 0, 0, 0};
  float f = 0.0f;
};

constexpr ol_row_struct ol_row(ol_handler_enum h, ol_counter_enum c = C_NONE, int a0 = 0,
                               int a1 = 0, int a2 = 0, int a3 = 0, int a4 = 0, float f = 0.0f) {
  ol_row_struct r;
  r.handler = h;
  r.counter = c;
  r.a[0] = a0;
  r.a[1] = a1;
  r.a[2] = a2;
  r.a[3] = a3;
  r.a[4] = a4;
  r.f = f;
  return r;
}

// Engine levers' half travel: 76 pixels, 49 for the cowl flaps.
constexpr float OL_LEVER_TRAVEL = 76.0f, OL_COWL_TRAVEL = 49.0f;

// Every type's row. Ranges first, then the single types that take precedence over the ranges
// holding them (0, 73, 78, 80, 57, 129, 152, 247, 517, 519, 532).
constexpr std::array<ol_row_struct, INS_TYPE_COUNT> ol_build_table() {
  std::array<ol_row_struct, INS_TYPE_COUNT> t{};
  auto range = [&t](int lo, int hi, ol_row_struct r) {
    for (int k = lo; k <= hi; ++k) t[k] = r;
  };
  range(1, 81, ol_row(H_CUR_DASHBOOL));
  range(82, 86, ol_row(H_DASHBOOL, C_GEAR));
  range(87, 89, ol_row(H_DASHBOOL, C_IGNITION));
  range(90, 90, ol_row(H_DASHBOOL, C_FUEL_PUMP));
  range(91, 91, ol_row(H_DASHBOOL, C_IGNITER));
  range(92, 92, ol_row(H_DASHBOOL, C_GENERATOR));
  range(93, 93, ol_row(H_DASHBOOL, C_INVERTER));
  range(94, 94, ol_row(H_DASHBOOL, C_FADEC));
  range(95, 95, ol_row(H_DASHBOOL, C_IDLE));
  range(96, 96, ol_row(H_DASHBOOL, C_SHOWVOLT));
  range(97, 130, ol_row(H_RHE));
  range(133, 134, ol_row(H_ECONS, C_THRO, 0, 0, 0, 0, 0, OL_LEVER_TRAVEL));
  range(135, 136, ol_row(H_ECONS, C_PROP, 0, 0, 0, 0, 0, OL_LEVER_TRAVEL));
  range(137, 138, ol_row(H_ECONS, C_MIXT, 0, 0, 0, 0, 0, OL_LEVER_TRAVEL));
  range(139, 140, ol_row(H_ECONS, C_HEAT, 0, 0, 0, 0, 0, OL_LEVER_TRAVEL));
  range(141, 141, ol_row(H_ECONS, C_COWL, 0, 0, 0, 0, 0, OL_COWL_TRAVEL));
  range(142, 148, ol_row(H_ECONS, C_NONE, 0, 0, 0, 0, 0, OL_LEVER_TRAVEL));
  range(149, 157, ol_row(H_FLAPS));
  range(158, 165, ol_row(H_TRIMS));
  range(166, 167, ol_row(H_CLOCK));
  range(168, 171, ol_row(H_TIMER));
  range(172, 172, ol_row(H_CLOCK));
  range(173, 174, ol_row(H_AUDIO));
  range(175, 176, ol_row(H_MARKERS));
  // NAV/COM/ADF heads in pairs: receiver, NAV, COM, ADF; the second of each pair is the "_BC" art.
  constexpr int heads[8][4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 0},
                               {0, 1, 1, 0}, {1, 1, 1, 0}, {2, 0, 0, 1}, {3, 0, 0, 1}};
  for (int p = 0; p < 8; ++p)
    for (int ff = 0; ff < 2; ++ff)
      t[177 + 2 * p + ff] =
          ol_row(H_NAVCOMADF, C_NONE, heads[p][0], heads[p][1], heads[p][2], heads[p][3], ff);
  range(193, 197, ol_row(H_DME));
  range(198, 199, ol_row(H_NAVCOMADF, C_NONE, 0, 1, 1, 1, 1));
  range(200, 203, ol_row(H_XPNDR));
  range(204, 206, ol_row(H_GPS));
  range(207, 208, ol_row(H_FMS));
  range(218, 218, ol_row(H_EFIS_MODE));
  range(219, 226, ol_row(H_EFIS_MAP));
  range(227, 227, ol_row(H_HITS, C_EFIS_HITS));
  range(229, 229, ol_row(H_HITS));
  range(230, 230, ol_row(H_ORB_PRIM));
  range(231, 231, ol_row(H_ORB_HORZ));
  range(232, 232, ol_row(H_ORB_VERT));
  range(235, 264, ol_row(H_EFIS_EL));
  range(265, 267, ol_row(H_ECAM_DISP));
  range(268, 272, ol_row(H_ECAM_MODE));
  // EFIS engine digits: PRP ENG N1 (none) MP EPR TRQ FF ITT.
  constexpr int digits[] = {273, 274, 275, 277, 278, 279, 280, 281};
  for (int q = 0; q < 8; ++q)
    t[digits[q]] = ol_row(H_MINI_ENG, static_cast<ol_counter_enum>(C_DIG_FIRST + q));
  // Engine dials in four styles of 11 types from 284: quantities PRP ENG N1 - MP EPR TRQ FF ITT.
  constexpr int dial_q[11] = {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, -1};
  for (int k = 284; k <= 325; ++k) {
    const int q = dial_q[(k - 284) % 11];
    if (q < 0 || k == 321) continue;  // 321, the MP tape, has no dial
    t[k] = ol_row(H_ENG_ASI, static_cast<ol_counter_enum>(C_ENG_FIRST + q));
  }
  range(366, 367, ol_row(H_ENG_ASI));
  range(368, 368, ol_row(H_MINI_ENG, C_EGT));
  range(370, 370, ol_row(H_MINI_ENG, C_OIL_QUAN));
  range(371, 371, ol_row(H_MINI_ENG, C_OIL_PRESS));
  range(372, 372, ol_row(H_MINI_ENG, C_OIL_TEMP));
  range(373, 373, ol_row(H_MINI_ENG, C_BATT_AMPS));
  range(374, 374, ol_row(H_MINI_ENG, C_BATT_VOLT));
  range(376, 386, ol_row(H_ANN));
  for (int k = 0; k < 8; ++k)
    t[387 + k] = ol_row(H_ANN, static_cast<ol_counter_enum>(C_ANN_FIRST + k));
  range(395, 396, ol_row(H_DASHBOOL));
  range(397, 400, ol_row(H_CABIN));
  range(402, 407, ol_row(H_ROCKET));
  range(408, 411, ol_row(H_FUEL, C_ENG_FUEL));
  range(412, 414, ol_row(H_THERMO));
  range(415, 478, ol_row(H_OTTO));
  range(499, 516, ol_row(H_AIRSPEED));
  range(520, 531, ol_row(H_ARTHORIZ));
  range(533, 542, ol_row(H_ALTITUDE));
  range(543, 545, ol_row(H_RADALT));
  range(546, 547, ol_row(H_TURN));
  range(548, 550, ol_row(H_SLIP));
  range(551, 553, ol_row(H_COMPASS));
  range(554, 569, ol_row(H_DG_HSI));
  range(570, 580, ol_row(H_VVI));
  for (int k : {581, 583, 587}) t[k] = ol_row(H_VOR_GS, C_NONE, 0);
  for (int k : {582, 584, 588}) t[k] = ol_row(H_VOR_GS, C_NONE, 1);
  range(593, 613, ol_row(H_RMI_ADF));
  range(614, 615, ol_row(H_GMETER));
  range(616, 617, ol_row(H_TOTENERGY));
  range(620, 620, ol_row(H_STORM));
  range(621, 621, ol_row(H_STALL));
  range(622, 622, ol_row(H_HOBBS));
  range(623, 623, ol_row(H_WATER));
  range(624, 624, ol_row(H_SUCTION));
  range(630, 630, ol_row(H_DASHBOOL));
  // The single types that win over the ranges holding them.
  t[0] = ol_row(H_TAIL);
  t[73] = ol_row(H_MUTE);
  t[517] = ol_row(H_AOA);
  t[518] = ol_row(H_AOA);
  t[80] = ol_row(H_MUTE);
  t[57] = ol_row(H_NONE);
  t[519] = ol_row(H_AOA);
  t[247] = ol_row(H_ASI_TREND);
  t[152] = ol_row(H_FLAPS);
  t[78] = ol_row(H_KNOTS_MACH);
  t[532] = ol_row(H_PLANET);
  t[129] = ol_row(H_HDG_BUG);
  return t;
}

constexpr std::array<ol_row_struct, INS_TYPE_COUNT> OL_TABLE = ol_build_table();

// ---- counters -----------------------------------------------------------------------------------

// Engine tables hold this many engines; an engineless aircraft's engine counters wrap here too.
constexpr int OL_MAX_ENGINES = 8;
constexpr int OL_GEAR_LIGHTS = 10;
constexpr int OL_INVERTERS = 2;
constexpr int OL_HITS_UNITS = 2;

int ol_engine_wrap() {
  const int n = veh[0].num_engines;
  return n > 0 && n <= OL_MAX_ENGINES ? n : OL_MAX_ENGINES;
}

// The range a wrap counter moves through; 0 for counters the handlers move themselves.
int ol_wrap_of(ol_counter_enum c) {
  if (c == C_NONE || c == C_ENG_FUEL || c >= C_ENG_FIRST) return 0;
  if (c == C_GEAR) return OL_GEAR_LIGHTS;
  if (c == C_INVERTER) return OL_INVERTERS;
  if (c == C_EFIS_HITS) return OL_HITS_UNITS;
  return ol_engine_wrap();
}

struct ol_counters_struct {
  int v[C_COUNT];
  ol_counters_struct() {
    for (int k = 0; k < C_COUNT; ++k) v[k] = k >= C_ENG_FIRST ? -1 : 0;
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

void ol_dispatch(const ol_row_struct& r, ol_counters_struct& ctr) {
  int* counter = r.counter != C_NONE ? &ctr.v[r.counter] : nullptr;
  const int c = counter ? *counter : 0;
  const int* a = r.a;
  switch (r.handler) {
    case H_NONE: break;
    case H_TAIL: ol_tail_number(); break;
    case H_CUR_DASHBOOL: update_dashbool(-1, 0); break;
    case H_MUTE: OLD_update_mute_button(); break;
    case H_KNOTS_MACH: OLD_update_but_knots_mach(0); break;
    case H_DASHBOOL: OLD_update_dashbool(-1, c); break;
    case H_RHE: OLD_update_rhe(); break;
    case H_HDG_BUG: OLD_update_heading_bug(); break;
    case H_ECONS: OLD_update_econs(c, r.f); break;
    case H_FLAPS: OLD_update_flaps(); break;
    case H_TRIMS: OLD_update_trims(-1, mnw.delay_dragging); break;
    case H_CLOCK: OLD_update_clock(); break;
    case H_TIMER: OLD_update_timer(); break;
    case H_AUDIO: OLD_update_rad_audiopanel(); break;
    case H_MARKERS: OLD_update_markers(); break;
    case H_NAVCOMADF: OLD_update_navcomadf(a[0], a[1], a[2], a[3], a[4]); break;
    case H_DME: OLD_update_DME(); break;
    case H_XPNDR: OLD_update_xpndr(0); break;
    case H_GPS: OLD_update_GPS(0); break;
    case H_FMS: OLD_update_FMS(); break;
    case H_EFIS_MODE: OLD_update_EFIS_mode(); break;
    case H_EFIS_MAP: OLD_update_EFIS_map(); break;
    case H_HITS: OLD_update_HITS(c); break;
    case H_ORB_PRIM: OLD_update_orb_prim(); break;
    case H_ORB_HORZ: OLD_update_orb_horz(); break;
    case H_ORB_VERT: OLD_update_orb_vert(); break;
    case H_EFIS_EL: OLD_update_EFIS_element(); break;
    case H_ASI_TREND: OLD_update_asi_trend(); break;
    case H_ECAM_DISP: OLD_update_ECAM_display(); break;
    case H_ECAM_MODE: OLD_update_ECAM_mode(); break;
    case H_MINI_ENG:
      OLD_update_mini_eng(r.counter >= C_DIG_FIRST ? get_next_eng(counter) : c);
      break;
    case H_ENG_ASI:
      OLD_update_eng_asi(ins_type, 0.0f, 0.0f, counter ? get_next_eng(counter) : 0, 0);
      break;
    case H_ANN: OLD_update_annunciator(c); break;
    case H_CABIN: OLD_update_cabin_press(); break;
    case H_ROCKET: OLD_update_rocket(0, -1, 2.0f * mnw.prd_FM); break;
    case H_FUEL: OLD_update_fuel(counter); break;
    case H_THERMO: OLD_update_thermo(); break;
    case H_OTTO: OLD_update_otto(); break;
    case H_AIRSPEED: OLD_update_airspeed(); break;
    case H_AOA: OLD_update_AOA(); break;
    case H_ARTHORIZ: OLD_update_arthoriz(); break;
    case H_PLANET: OLD_update_planet(); break;
    case H_ALTITUDE: OLD_update_altitude(); break;
    case H_RADALT: OLD_update_radalt(); break;
    case H_TURN: OLD_update_turn(); break;
    case H_SLIP: OLD_update_slip(); break;
    case H_COMPASS: OLD_update_compass(); break;
    case H_DG_HSI: OLD_update_DG_HSI(); break;
    case H_VVI: OLD_update_VVI(); break;
    case H_VOR_GS: OLD_update_VOR_GS(a[0]); break;
    case H_RMI_ADF: OLD_update_RMI_ADF(); break;
    case H_GMETER: OLD_update_gmeter(); break;
    case H_TOTENERGY: OLD_update_totenergy(); break;
    case H_STORM: OLD_update_stormscope(); break;
    case H_STALL: OLD_update_stall_light(); break;
    case H_HOBBS: OLD_update_hobbs(); break;
    case H_WATER: OLD_update_water(); break;
    case H_SUCTION: OLD_update_suction(); break;
  }
  // Wrap counters move on after their slot; the others were moved by get_next_eng or the handler.
  const int wrap = ol_wrap_of(r.counter);
  if (wrap > 0) {
    int v = *counter + 1;
    if (v >= wrap || v < 0) v %= wrap;
    if (v < 0) v += wrap;
    *counter = v;
  }
}

}  // namespace

// ---- the pass -----------------------------------------------------------------------------------

namespace {
OLD_slot_observer g_slot_observer = nullptr;
}  // namespace

void OLD_set_slot_observer(OLD_slot_observer observer) { g_slot_observer = observer; }

void OLD_ins_loop() {
  ol_counters_struct ctr;
  const float saved_x = mnw.win_x, saved_y = mnw.win_y;
  // Palette entry 42 and the layer sizes of the current panel's switch drawing.
  set_lit_ins(0);
  for (int n = 0; n < OLD_SLOTS; ++n) {
    const int t = veh[0].ins_type[n];
    if (t < 0 || t >= INS_TYPE_COUNT) continue;
    set_cur_ins(n);
    // Unrounded: a slot at 100.4 draws at 100.4.
    mnw.win_x = saved_x + veh[0].ins_x[n];
    mnw.win_y = saved_y + veh[0].ins_y[n] - zoom.Pscroll_pix;
    if (g_slot_observer) g_slot_observer(n);
    ol_dispatch(OL_TABLE[t], ctr);
    mnw.win_x = saved_x;
    mnw.win_y = saved_y;
  }
  set_cur_ins(-1);
}
