// Panel switches and buttons.
#include "panel/dashbool.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/soun.h"
#include "core/util.h"
#include "core/wpn_struct.h"
#include "aircraft/geometry/geometry.h"
#include "flightmodel/state/fm_settings.h"
#include "core/mnw_struct.h"
#include "panel/dashbool_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_hooks.h"
#include "panel/panel_settings.h"
#include "shell/sound_entry.h"

namespace {

// Works the panel's switches, held buttons, rotary selectors and lights, each identified by a type
// number. A drawing request looks the type up in the toggle, held and rotary tables, then in the
// fuel and weapons selectors, and last in a switch of special cases; the branch found reads the
// mouse, changes simulator state and returns the frame to draw. A command skips mouse and drawing
// and applies the same action through the first two tables or a short switch. Flags are reached
// through the settings views at each call. Only the arming position and the list of refused types
// are kept here between calls.
constexpr int DB_GEAR_HANDLE = 13;
constexpr int DB_FUEL_DUMP = 21;
constexpr int DB_JATO = 65;
constexpr int DB_DROP_TANK = 71;
constexpr int DB_JETTISON = 63;
constexpr int DB_KNOTS_MACH = 78;
// The gear handle's clunk.
constexpr int DB_GEAR_SOUND = 39;
// The weapon type of a droppable fuel tank, and the stations that can carry one.
constexpr int DB_WPN_DROP_TANK = 23;
constexpr int DB_WPN_STATIONS = 24;
// JATO below this many seconds of burn counts as spent.
constexpr float DB_JATO_LEFT_MIN = 0.01f;

// Any nonzero value counts as on and becomes 0, so the flag holds exactly 0 or 1 afterwards.
void db_toggle(int& flag) { flag = flag ? 0 : 1; }

// Sets the flag from the burn time left instead of toggling it, so a second press while burn time
// remains leaves it at 1.
void db_jato() { *FM_settings().jato_on = flt[0].jato_left > DB_JATO_LEFT_MIN ? 1 : 0; }

// Releases the highest station's drop tank that is still carried: one tank per command.
void db_drop_tank() {
  // A station counts as emptied only when free_flyer and action_mode are both set. db_tank_left
  // applies the same test for the button's picture, so the two must change together.
  std::vector<wpn_struct>& wpn = veh[0].wpn;
  for (int i = DB_WPN_STATIONS - 1; i >= 0; --i) {
    // Asked before wpn is indexed, so the scan touches only stations this call accepts.
    if (!wpn_can_exist(0, i)) continue;
    wpn_struct& w = wpn[static_cast<size_t>(i)];
    if (w.type != DB_WPN_DROP_TANK || (w.free_flyer && w.action_mode)) continue;
    w.action_mode = 1;
    return;
  }
}

void db_gear_handle() {
  // Without retractable gear the command neither moves the handle nor makes the sound.
  if (!veh[0].gear_retract) return;
  flt[0].gear_handle = flt[0].gear_handle ? 0 : 1;
  SOUND_set(DB_GEAR_SOUND, 1.0f, 1.0f);
}

// Water is let out over time: the flag follows whether any load is left, so a repeated press does
// not stop the dump. Any other load goes to 0 at once.
void db_jettison() {
  flt_struct& f = flt[0];
  if (veh[0].jett_is_water)
    f.is_dumping_water = f.m_jettison > 0.0f ? 1 : 0;
  else
    f.m_jettison = 0.0f;
}

// Indicated knots per Mach in the local air: the speed of sound in knots times the root of the
// density ratio. The root is held within 0.01..1 so thin or unset air still gives a usable
// factor.
float db_knots_per_mach() {
  // The ratio is raised to 0 before the root, since the root of a negative number is NaN. A ratio
  // of 0.25 gives 0.5, so a local speed of sound of 600 knots makes 300 knots per Mach.
  const float root = fltlim(std::sqrt(fltmax2(con.lcl_sig, 0.0f)), 0.01f, 1.0f);
  return con.lcl_a * con.msctokts * root;
}

void db_knots_mach() {
  const float k = db_knots_per_mach();
  nav.km_is_mach = nav.km_is_mach ? 0 : 1;
  // Before the local air is known the speed of sound is 0: the target keeps its number rather
  // than becoming infinite.
  if (!(k > 0.0f)) return;
  // The flag already names the new unit, so true means the target is still in knots. At 300 knots
  // per Mach, 240 knots becomes 0.8, and the next press multiplies it back to 240.
  if (nav.km_is_mach)
    nav.asi_hold_kts_mac /= k;
  else
    nav.asi_hold_kts_mac *= k;
}

// ---- The drawing path ---------------------------------------------------------------------

// Half size of the square most switches answer on.
constexpr float DB_SQUARE = 12.0f;
constexpr float DB_SMALL_SQUARE = 10.0f;
constexpr float DB_TEST_SQUARE = 6.0f;
constexpr int DB_INVERTERS = FM_SET_INVERTERS;
constexpr int DB_GEAR_LEGS = 10;

// Types whose refused instance was logged: each is logged once, so a bad binding does not flood
// the log.
std::set<int> db_refused_logged;

// The log is keyed by type alone: after one refusal, other bad instances of that type are refused
// silently until DB_forget_refusals clears the set.
void db_refuse(int type, int en) {
  if (!db_refused_logged.insert(type).second) return;
  xer << "update_dashbool: type " << type << " refused instance " << en << "\n";
}

// Selects the upper bound db_inst_ok holds the instance number to. DB_NONE rows take any number,
// because their functions ignore it.
enum db_inst_kind { DB_NONE, DB_ENGINE, DB_INVERTER };

// A toggle switch: its flag, found afresh each call (the views may be rebound).
struct db_toggle_row {
  int type;
  db_inst_kind inst;
  // The engine and inverter rows index their arrays with en unchecked, so db_inst_ok must have
  // accepted en before this is called.
  int* (*flag)(int en);
};

// Searched first for drawing and for commands alike, so a type listed here never reaches the later
// tables or the special cases.
const db_toggle_row db_toggles[] = {
    {1, DB_NONE, [](int) { return &flt[0].nav_lite; }},
    {2, DB_NONE, [](int) { return &flt[0].bea_lite; }},
    {3, DB_NONE, [](int) { return &flt[0].str_lite; }},
    {4, DB_NONE, [](int) { return &flt[0].tax_lite; }},
    {5, DB_NONE, [](int) { return &flt[0].lan_lite; }},
    {11, DB_NONE, [](int) { return FM_settings().pre_rotating; }},
    {12, DB_NONE, [](int) { return FM_settings().pre_rotate_level; }},
    {36, DB_NONE, [](int) { return FM_settings().ice_all; }},
    {37, DB_NONE, [](int) { return FM_settings().ice_inlet_heat; }},
    {38, DB_NONE, [](int) { return FM_settings().ice_prop_heat; }},
    {39, DB_NONE, [](int) { return FM_settings().ice_window_heat; }},
    {40, DB_NONE, [](int) { return &FM_settings().ice_pitot_heat[0]; }},
    {643, DB_NONE, [](int) { return &FM_settings().ice_pitot_heat[1]; }},
    {644, DB_NONE, [](int) { return FM_settings().ice_AOA_heat; }},
    {41, DB_NONE, [](int) { return FM_settings().ice_surf_heat; }},
    {42, DB_NONE, [](int) { return FM_settings().ice_surf_boot; }},
    {43, DB_NONE, [](int) { return PANEL_settings().ice_inert_sep; }},
    {44, DB_NONE, [](int) { return FM_settings().ice_auto_ignite; }},
    {60, DB_NONE, [](int) { return PANEL_settings().HUD_on; }},
    {61, DB_NONE, [](int) { return FM_settings().yaw_damper_on; }},
    {62, DB_NONE, [](int) { return FM_settings().arrest_gear; }},
    {64, DB_NONE, [](int) { return FM_settings().chute_on; }},
    {67, DB_NONE, [](int) { return FM_settings().avionics; }},
    {68, DB_NONE, [](int) { return FM_settings().battery; }},
    {69, DB_NONE, [](int) { return FM_settings().art_stab_on; }},
    {70, DB_NONE, [](int) { return FM_settings().water_scoop; }},
    {72, DB_NONE, [](int) { return FM_settings().puffers_on; }},
    {74, DB_NONE, [](int) { return FM_settings().prop_sync_on; }},
    {76, DB_NONE, [](int) { return FM_settings().clutch_trq_engag; }},
    {77, DB_NONE, [](int) { return PANEL_settings().tot_ener_audio; }},
    {79, DB_NONE, [](int) { return PANEL_settings().HSI_is_arc; }},
    {638, DB_NONE, [](int) { return FM_settings().dump_all; }},
    {639, DB_NONE, [](int) { return FM_settings().dump_to_alt; }},
    {641, DB_NONE, [](int) { return &nav.ap_src; }},
    {90, DB_ENGINE, [](int en) { return &FM_settings().fuel_pump[en]; }},
    {91, DB_ENGINE, [](int en) { return &FM_settings().igniter[en]; }},
    {92, DB_ENGINE, [](int en) { return &FM_settings().generator[en]; }},
    {93, DB_INVERTER, [](int en) { return &FM_settings().inverter[en]; }},
    {94, DB_ENGINE, [](int en) { return &FM_settings().fadec_on[en]; }},
    {95, DB_ENGINE, [](int en) { return &FM_settings().idle_speed[en]; }},
};

// The valid range is 0 to n - 1. A false result has already been logged through db_refuse, so
// callers just return without drawing or acting.
bool db_inst_ok(db_inst_kind kind, int type, int en) {
  const int n = kind == DB_ENGINE ? FM_SET_ENGINES : kind == DB_INVERTER ? DB_INVERTERS : 1;
  if (kind == DB_NONE || (en >= 0 && en < n)) return true;
  db_refuse(type, en);
  return false;
}

const db_toggle_row* db_find_toggle(int type) {
  for (const db_toggle_row& r : db_toggles)
    if (r.type == type) return &r;
  return nullptr;
}

// A held button: pressed while held over it or commanded.
struct db_held_row {
  int type;
  float half;
  db_inst_kind inst;
  void (*press)(int en);
};

// A deadline slightly ahead of the present. The press must renew it in each frame, and once the
// button is released it runs out by itself, so no release event is needed.
float db_timeout() { return mnw.totl_time + 2.0f * mnw.prd_FM; }

// None of these rows has a release action. The timeouts expire by themselves, and the other rows
// store a fixed 0, so running them again in every held frame changes nothing more.
const db_held_row db_helds[] = {
    {8, DB_SQUARE, DB_NONE, [](int) { nav.auto_test_timeout = db_timeout(); }},
    {9, DB_SQUARE, DB_NONE, [](int) { nav.auto_test_timeout = db_timeout(); }},
    {10, DB_SQUARE, DB_NONE, [](int) { nav.auto_test_timeout = db_timeout(); }},
    {396, DB_SQUARE, DB_NONE, [](int) { *FM_settings().press_test_timeout = db_timeout(); }},
    {96, DB_SQUARE, DB_ENGINE, [](int en) { PANEL_settings().amvo_timeout[en] = db_timeout(); }},
    {75, DB_SMALL_SQUARE, DB_NONE, [](int) { flt[0].prop_ospeed_test_timeout = db_timeout(); }},
    {89, DB_SMALL_SQUARE, DB_ENGINE, [](int en) { FM_settings().start_time[en] = db_timeout(); }},
    {73, DB_SQUARE, DB_NONE, [](int) { nav.marker_audio_working = 0; }},
    {80, DB_SQUARE, DB_NONE, [](int) { nav.gear_audio_working = 0; }},
    {30, DB_SQUARE, DB_NONE, [](int) { flt[0].rudd_trim = 0.0f; }},
    {31, DB_SQUARE, DB_NONE, [](int) { flt[0].ailn_trim = 0.0f; }},
};

const db_held_row* db_find_held(int type) {
  for (const db_held_row& r : db_helds)
    if (r.type == type) return &r;
  return nullptr;
}

// A rotary selector: a position stepped by one per click and limited to 0..max.
struct db_rotary_row {
  int type;
  int max;
  int* (*pos)();
};

// Reduces the flag to 0 or 1 so that it can index the per-side selector arrays.
int db_side() { return ins_copi01 ? 1 : 0; }

// Several rows step the same variable with different limits, such as 23 and 24 on HSIsel, or 34
// and 35 on mode_fdir. A position set on one selector can therefore lie outside another's range,
// which db_draw_rotary allows for.
const db_rotary_row db_rotaries[] = {
    {6, 5, [] { return FM_settings().auto_brake_lvl; }},
    {7, 2, [] { return FM_settings().feather_mode; }},
    {22, 3, [] { return FM_settings().fuel_tank_xfr; }},
    {23, 1, [] { return &nav.HSIsel[db_side()]; }},
    {24, 2, [] { return &nav.HSIsel[db_side()]; }},
    {25, 1, [] { return &nav.RMIsel[db_side()]; }},
    {26, 2, [] { return &nav.RMIsel[db_side()]; }},
    {27, 6, [] { return &nav.map_range_sel; }},
    {28, 4, [] { return &nav.map_mode; }},
    {58, 3, [] { return FM_settings().fire_mode; }},
    {637, 4, [] { return FM_settings().bleed_air_mode; }},
    {647, 2, [] { return FM_settings().jet_sync_mode; }},
    {630, 2, [] { return FM_settings().APU_switch; }},
    {34, 2, [] { return &nav.mode_fdir; }},
    {35, 2, [] { return &nav.mode_fdir; }},
    {32, 2, [] { return &nav.EFIS_1_sel[db_side()]; }},
    {33, 2, [] { return &nav.EFIS_2_sel[db_side()]; }},
};

const db_rotary_row* db_find_rotary(int type) {
  for (const db_rotary_row& r : db_rotaries)
    if (r.type == type) return &r;
  return nullptr;
}

// The rotary click on the +-12 square: -1 below the diagonal, +1 above (cursors 4 and 5); the
// EFIS displays split lower and upper halves (cursors 6 and 7).
int db_rotary_step(int split_halves) {
  return static_cast<int>(but_scroll(split_halves ? 1 : 0, 0.0f, 0.0f, DB_SQUARE, 1.0f, 0.0f, 0));
}

// Weapons arming: what each selector arms at sel 1..4 (bits gun 1, rockets 2, missiles 4, bombs 8).
struct db_weapons_row {
  int type;
  int max;
  // Indexed by the selector position minus one, because position 0 arms nothing. Entries from max
  // on are unused fill.
  int arms[4];
};
constexpr int DB_GUN = 1, DB_ROC = 2, DB_MIS = 4, DB_BOM = 8;
const db_weapons_row db_weapons[] = {
    {45, 1, {DB_GUN | DB_ROC | DB_MIS | DB_BOM, 0, 0, 0}},
    {46, 2, {DB_GUN, DB_ROC, 0, 0}},
    {47, 2, {DB_GUN, DB_MIS, 0, 0}},
    {48, 2, {DB_GUN, DB_BOM, 0, 0}},
    {49, 2, {DB_ROC, DB_MIS, 0, 0}},
    {50, 2, {DB_ROC, DB_BOM, 0, 0}},
    {51, 2, {DB_MIS, DB_BOM, 0, 0}},
    {52, 3, {DB_GUN, DB_ROC, DB_MIS, 0}},
    {53, 3, {DB_GUN, DB_ROC, DB_BOM, 0}},
    {54, 3, {DB_GUN, DB_MIS, DB_BOM, 0}},
    {55, 3, {DB_ROC, DB_MIS, DB_BOM, 0}},
    {56, 4, {DB_GUN, DB_ROC, DB_MIS, DB_BOM}},
};
// The one position all arming selectors share.
int db_weapons_sel = 0;

// The fire rates the rate selector's positions store.
constexpr int DB_FIRE_RATES[4] = {1, 2, 5, 10};

// Fuel selector frame counts, types 16..20.
constexpr int DB_FUEL_SEL_MAX[5] = {1, 2, 3, 3, 4};

// The gear handles' hot boxes (half width, half height) and frame counts, types 13..15.
struct db_gear_handle_row {
  float hx, hy;
  int frames;
};
// Indexed by type - 13, so the rows must stay in the order 13, 14, 15.
constexpr db_gear_handle_row DB_GEAR_HANDLES[3] = {{15, 30, 2}, {10, 20, 2}, {20, 70, 3}};

// Only asks whether a tank is still carried; the drop button shows frame 0 while one is and frame
// 1 afterwards.
bool db_tank_left() {
  for (int i = DB_WPN_STATIONS - 1; i >= 0; --i) {
    if (!wpn_can_exist(0, i)) continue;
    const wpn_struct& w = veh[0].wpn[static_cast<size_t>(i)];
    if (w.type == DB_WPN_DROP_TANK && !(w.free_flyer && w.action_mode)) return true;
  }
  return false;
}

// Frame and frame count of the switch drawn this request; negative draws nothing.
struct db_draw {
  // max is the highest frame number, not the count: update_dashbool adds one when it plots. The
  // defaults of -1 make an empty result draw nothing.
  int val = -1, max = -1;
};

db_draw db_draw_toggle(const db_toggle_row& r, int en) {
  if (!db_inst_ok(r.inst, r.type, en)) return {};
  int* flag = r.flag(en);
  // The click is applied before the frame is chosen, so the switch is drawn in its new position at
  // once.
  if (but_mouse_region(-DB_SQUARE, -DB_SQUARE, DB_SQUARE, DB_SQUARE, 0)) db_toggle(*flag);
  return {*flag ? 1 : 0, 1};
}

db_draw db_draw_held(const db_held_row& r, int en) {
  if (!db_inst_ok(r.inst, r.type, en)) return {};
  const bool held = but_mouse_region(-r.half, -r.half, r.half, r.half, 1);
  // Runs in each frame the button is held, which is what keeps the db_timeout deadlines ahead of
  // the clock.
  if (held) r.press(en);
  return {held ? 1 : 0, 1};
}

// Steps and draws one selector. The stored value is written only on a click, and the frame is
// fixed before the spring-back of type 630. The autopilot command for types 34 and 35 is repeated
// in every drawn frame while mode_fdir is 0, not just on the click that got there.
db_draw db_draw_rotary(const db_rotary_row& r) {
  int& pos = *r.pos();
  const int step = db_rotary_step(r.type == 32 || r.type == 33);
  // A value written from outside is stepped from what it holds, then brought into range.
  if (step != 0) pos = intlim(pos + step, 0, r.max);
  // Limited for the picture alone. If type 395 has stored 5 in bleed_air_mode, type 637 shows 4
  // and leaves the 5 in place until it is clicked.
  db_draw d{intlim(pos, 0, r.max), r.max};
  // The APU start position springs back to on once the button is let go; that frame still
  // shows start.
  if (r.type == 630 && pos == 2 && !mnw.now_dragging) pos = 1;
  // A flight director switched off keeps every autopilot mode off.
  if ((r.type == 34 || r.type == 35) && nav.mode_fdir == 0)
    PANEL_hooks().key_command(2, mnw.key[9]);
  return d;
}

// Types 16 to 20 share one stored tank number, but value 4 does not sit at the same place on each
// dial, so types 16 and 18 translate between the value and the frame.
db_draw db_draw_fuel_sel(int type) {
  int& v = *FM_settings().fuel_tank_sel;
  const int step = db_rotary_step(0);
  switch (type) {
    // Two positions, stored as 0 and 4: a click writes an end directly instead of counting. A
    // value left by another selector, such as 2, is drawn as frame 1.
    case 16:
      if (step > 0) v = 4;
      if (step < 0) v = 0;
      return {v == 4 ? 1 : intlim(v, 0, 1), 1};
    // Here 4 lies between 1 and 2: clicking up from 0 stores 1, 4, 2, drawn as frames 1, 2, 3, and
    // clicking down from 2 goes back through 4 and 1 to 0.
    case 18:
      if (step > 0) v = v == 0 ? 1 : v == 1 ? 4 : v == 4 ? 2 : intlim(v + 1, 0, 3);
      if (step < 0) v = v == 2 ? 4 : v == 4 ? 1 : v == 1 ? 0 : intlim(v - 1, 0, 3);
      return {v == 1 ? 1 : v == 4 ? 2 : v == 2 ? 3 : intlim(v, 0, 3), 3};
    default: {
      // Indexed from type 16, so 17, 19 and 20 get the limits 2, 3 and 4 and store the frame
      // number itself.
      const int max = DB_FUEL_SEL_MAX[type - 16];
      if (step != 0) v = intlim(v + step, 0, max);
      return {intlim(v, 0, max), max};
    }
  }
}

db_draw db_draw_weapons(const db_weapons_row& r) {
  const int step = db_rotary_step(0);
  // Runs in every drawn frame, clicked or not. The shared position is cut to this selector's
  // range: a 3 set on type 52 becomes 2 once type 46 is drawn.
  db_weapons_sel = intlim(db_weapons_sel + step, 0, r.max);
  // All four armed flags are rewritten from this mask in each drawn frame, so a value written to
  // them elsewhere lasts only until then. On type 54, position 2 gives DB_MIS, which arms the
  // missiles and disarms the rest.
  const int arms = db_weapons_sel > 0 ? r.arms[db_weapons_sel - 1] : 0;
  const fm_settings_struct& s = FM_settings();
  *s.gun_armed = (arms & DB_GUN) ? 1 : 0;
  *s.roc_armed = (arms & DB_ROC) ? 1 : 0;
  *s.mis_armed = (arms & DB_MIS) ? 1 : 0;
  *s.bom_armed = (arms & DB_BOM) ? 1 : 0;
  return {db_weapons_sel, r.max};
}

db_draw db_draw_fire_rate() {
  int& rate = *FM_settings().fire_rate;
  int pos = -1;
  for (int p = 0; p < 4; ++p)
    if (DB_FIRE_RATES[p] == rate) pos = p;
  // A stored rate that is none of the four counts as its own position (limited to the dial).
  if (pos < 0) pos = intlim(rate, 0, 3);
  const int step = db_rotary_step(0);
  // The rate is replaced only on a click: 5 is position 2, and a click up stores 10. A stored 7 is
  // shown at position 3 and stays 7 until the knob is turned.
  if (step != 0) {
    pos = intlim(pos + step, 0, 3);
    rate = DB_FIRE_RATES[pos];
  }
  return {pos, 3};
}

db_draw db_draw_bleed_on_off() {
  int& mode = *FM_settings().bleed_air_mode;
  // The on position is stored as 5, but modes 1 to 4, set by type 637, also show as on. They stay
  // as they are until a click writes 0 or 5.
  int pos = mode == 5 ? 1 : intlim(mode, 0, 1);
  const int step = db_rotary_step(0);
  if (step != 0) {
    pos = intlim(pos + step, 0, 1);
    mode = pos == 1 ? 5 : 0;
  }
  return {pos, 1};
}

db_draw db_draw_gear_handle(int type) {
  if (!veh[0].gear_retract) return {};
  const db_gear_handle_row& g = DB_GEAR_HANDLES[type - 13];
  if (but_mouse_region(-g.hx, -g.hy, g.hx, g.hy, 0)) db_gear_handle();
  // Passes the highest frame number, so type 15 with its three frames gives 2 here. The handle
  // itself holds only 0 or 1.
  return {flt[0].gear_handle, g.frames - 1};
}

db_draw db_draw_gear_light(int type, int n) {
  // The leg number is checked against the fixed limit and against this aircraft's own list,
  // because the list may be shorter and is indexed below.
  if (n < 0 || n >= DB_GEAR_LEGS || static_cast<size_t>(n) >= veh[0].gear.size()) {
    db_refuse(type, n);
    return {};
  }
  // Without power every gear light is dark, and the press-to-test square does not work either.
  if (!ins_esys) return {};
  const float d = veh[0].gear[static_cast<size_t>(n)].dep_rat;
  // The last hundredth at either end counts as fully up or down, so a ratio that stops just short
  // of 0 or 1 still ends the transit indication.
  const bool up = d < 0.01f, down = d > 0.99f, handle_down = flt[0].gear_handle != 0;
  if (type == 85) return {!handle_down && up ? 1 : 0, 1};
  if (type == 86) return {handle_down && down ? 1 : 0, 1};
  // Types 82 to 84 show 2 for down and 1 for on the way. At a ratio of 0.5 the frame is 1
  // whichever way the handle points; with the handle up, a leg still at 1.0 also shows 1, since it
  // has yet to leave.
  if (handle_down) return {down ? 2 : 1, 2};
  if (!up) return {1, 2};
  // Up and locked: dark, but the press-to-test square lights it.
  const bool test = in_ins_box(-DB_TEST_SQUARE, -DB_TEST_SQUARE, DB_TEST_SQUARE, DB_TEST_SQUARE) &&
                    mnw.now_dragging;
  return test ? db_draw{2, 2} : db_draw{};
}

db_draw db_draw_starter_key(int type, int n) {
  // The fixed limit protects start_time and the size test protects the engine list; both are
  // indexed with n below.
  if (!db_inst_ok(DB_ENGINE, type, n) || static_cast<size_t>(n) >= flt[0].engn.size()) return {};
  int& ign = flt[0].engn[static_cast<size_t>(n)].ignition;
  int pos = intlim(ign, 0, 3);
  if (mnw.mouse_clicked) pos = intlim(pos + db_rotary_step(0), 0, 3);
  else db_rotary_step(0);  // the cursor shows the way a click turns the key
  // An engine absent from the aircraft's list counts as type 0 and keeps all the key positions.
  const int kind = static_cast<size_t>(n) < veh[0].engn.size()
                       ? veh[0].engn[static_cast<size_t>(n)].engn_type
                       : 0;
  // Engines other than piston engines have only off and on.
  if (kind != 0 && kind != 1) {
    if (pos == 1) pos = 3;
    if (pos == 2) pos = 0;
  }
  // Written back in every drawn frame, so a value outside 0 to 3, or a middle position on an
  // engine without one, is corrected without a click.
  ign = pos;
  float& start = FM_settings().start_time[n];
  // Holding the button keeps pushing the start deadline ahead; after release it runs out and the
  // key drops back to its own frame.
  if (mnw.delay_dragging && in_ins_box(-DB_SQUARE, -DB_SQUARE, DB_SQUARE, DB_SQUARE))
    start = db_timeout();
  // While the deadline has not passed the picture is one step further on, so a key at 3 shows
  // frame 4, the start position.
  return {start >= mnw.totl_time ? pos + 1 : pos, 4};
}

db_draw db_draw_ignition(int n) {
  if (!db_inst_ok(DB_ENGINE, 652, n) || static_cast<size_t>(n) >= flt[0].engn.size()) return {};
  int& ign = flt[0].engn[static_cast<size_t>(n)].ignition;
  // Works on the same ignition value as the keys of types 87 and 88, using only 0 and 3. Values 1
  // and 2 show as off, and a click takes them to 3.
  if (but_mouse_region(-DB_SQUARE, -DB_SQUARE, DB_SQUARE, DB_SQUARE, 0)) ign = ign == 3 ? 0 : 3;
  return {ign == 3 ? 1 : 0, 1};
}

// Two concentric knobs told apart by step size: the inner one, within 5 pixels, gives +-2 and
// flips the HSI flag, while the outer one, within 15, gives +-1 and changes the map mode.
db_draw db_draw_map_mode() {
  const float inner = but_scroll(0, 0.0f, 0.0f, 5.0f, 2.0f, 0.0f, 0);
  int step = static_cast<int>(inner);
  if (step == 0) {
    // The outer area covers the inner one, so its call may replace the small knob's cursor. The
    // cursor is saved first and put back when neither knob was clicked.
    const int inner_cursor = mnw.cursor_type;
    const bool inner_set = inner_cursor == CURSOR_KNOB_DOWN_SMALL ||
                           inner_cursor == CURSOR_KNOB_UP_SMALL;
    step = static_cast<int>(but_scroll(0, 0.0f, 0.0f, 15.0f, 1.0f, 0.0f, 0));
    if (step == 0 && inner_set) mnw.cursor_type = inner_cursor;
  }
  int& m = nav.map_mode;
  if (step == 2 || step == -2) {
    nav.map_mode_is_HSI = nav.map_mode_is_HSI ? 0 : 1;
  } else if (step != 0) {
    m += step;
    // The mode wraps first and then skips 3: up from 2 gives 3, which becomes 4; up from 4 gives
    // 5, which wraps to 0; down from 4 gives 3, which becomes 2.
    if (m > 4) m = 0;
    if (m < 0) m = 4;
    if (m == 3) m = step > 0 ? 4 : 2;
  }
  // Mode 4 is drawn as frame 3, because the dial has no place for the skipped value.
  return {m >= 4 ? 3 : intlim(m, 0, 3), 3};
}

db_draw db_draw_special(int type, int en) {
  switch (type) {
    case 13: case 14: case 15: return db_draw_gear_handle(type);
    case 82: case 83: case 84: case 85: case 86: return db_draw_gear_light(type, en);
    case 87: case 88: return db_draw_starter_key(type, en);
    case 652: return db_draw_ignition(en);
    case 29: return db_draw_map_mode();
    case 59: return db_draw_fire_rate();
    case 395: return db_draw_bleed_on_off();
    case DB_KNOTS_MACH: {
      const bool in = in_ins_box(-DB_SMALL_SQUARE, -DB_SMALL_SQUARE, DB_SMALL_SQUARE,
                                 DB_SMALL_SQUARE);
      if (but_mouse_region(-DB_SMALL_SQUARE, -DB_SMALL_SQUARE, DB_SMALL_SQUARE, DB_SMALL_SQUARE,
                           0))
        db_knots_mach();
      return {in && mnw.now_dragging ? 1 : 0, 1};
    }
    case DB_DROP_TANK:
      if (but_mouse_region(-DB_SQUARE, -DB_SQUARE, DB_SQUARE, DB_SQUARE, 1)) db_drop_tank();
      return {db_tank_left() ? 0 : 1, 1};
    case DB_JETTISON:
      if (but_mouse_region(-DB_SQUARE, -DB_SQUARE, DB_SQUARE, DB_SQUARE, 0)) db_jettison();
      // For water, frame 1 means the dump is running; for any other load, frame 1 means it has
      // gone.
      if (veh[0].jett_is_water) return {flt[0].is_dumping_water ? 1 : 0, 2};
      return {flt[0].m_jettison > 0.0f ? 0 : 1, 2};
    case DB_JATO:
      if (but_mouse_region(-DB_SQUARE, -DB_SQUARE, DB_SQUARE, DB_SQUARE, 0)) db_jato();
      // Frame 2 appears as soon as some of the full burn time has been used and stays while less
      // than the full time is left.
      return {flt[0].jato_left < veh[0].jato_dur ? 2 : 0, 2};
    case DB_FUEL_DUMP:
      if (but_mouse_region(-DB_SQUARE, -DB_SQUARE, DB_SQUARE, DB_SQUARE, 0))
        db_toggle(*FM_settings().dumping_fuel);
      // Three frames are declared, but only 0 and 2 are used.
      return {*FM_settings().dumping_fuel ? 2 : 0, 2};
    case 66: {
      const fm_settings_struct& s = FM_settings();
      if (but_mouse_region(-24.0f, -8.0f, 24.0f, 8.0f, 0))
        *s.parkbrake = *s.parkbrake < 0.1f ? 1.0f : 0.0f;
      // The light comes on at a lower setting than the one the click tests: at 0.05 it is lit, and
      // a click still sets the brake fully to 1. Either added brake above one half lights it too.
      const bool on = *s.parkbrake > 0.01f || *s.l_brake_add > 0.5f || *s.r_brake_add > 0.5f;
      return {on ? 1 : 0, 1};
    }
    case 81: {
      if (!veh[0].has_clutch_switch) return {};
      db_draw d;
      // The smaller of the two sizes, so that neither the engine list nor clutch_rat is read past
      // its end.
      const size_t n = std::min<size_t>(veh[0].engn.size(), FM_SET_ENGINES);
      for (size_t e = 0; e < n; ++e) {
        const veh_engn_struct& v = veh[0].engn[e];
        if (!v.prop_clutch_EQ || (v.engn_type != 0 && v.engn_type != 1)) continue;
        const float c = FM_settings().clutch_rat[e];
        // Lit only while the ratio is strictly between the two limits. If no engine passes the
        // test above, d keeps its -1 values and nothing is drawn.
        d = {c > 0.01f && c < 0.99f ? 1 : 0, 1};
      }
      return d;
    }
    case 636:
      if (!db_inst_ok(DB_ENGINE, type, en)) return {};
      // An indicator only: it needs power and the pump switch on, and takes no clicks. Type 90 is
      // the switch that changes the pump.
      return {ins_esys && FM_settings().fuel_pump[en] ? 1 : 0, 1};
    default: break;
  }
  // Differs from the -1 pair, which means a known type with nothing to draw; db_draw_type turns
  // this pair into known = false.
  return {-2, -2};  // not a switch type
}

// Whether a drawing request knows the type (57, the weapons console, draws nothing).
db_draw db_draw_type(int type, int en, bool& known) {
  known = true;
  if (const db_toggle_row* r = db_find_toggle(type)) return db_draw_toggle(*r, en);
  if (const db_held_row* r = db_find_held(type)) return db_draw_held(*r, en);
  if (const db_rotary_row* r = db_find_rotary(type)) return db_draw_rotary(*r);
  if (type >= 16 && type <= 20) return db_draw_fuel_sel(type);
  for (const db_weapons_row& r : db_weapons)
    if (r.type == type) return db_draw_weapons(r);
  // Must come before the special cases, which do not list 57 and would have it reported as a bad
  // type.
  if (type == 57) return {};
  const db_draw d = db_draw_special(type, en);
  if (d.val == -2 && d.max == -2) {
    known = false;
    return {};
  }
  return d;
}

}  // namespace

void DB_forget_refusals() { db_refused_logged.clear(); }

// Stores the position unchecked; the next arming selector drawn brings it within its own range.
void DB_set_weapons_sel(int sel) { db_weapons_sel = sel; }

// A negative manual_type draws and operates the switch of the current slot; any other value is a
// command. Commands test neither mouse nor power, and a held button's command acts once, so its
// caller must repeat it to keep a deadline alive.
void update_dashbool(int manual_type, int en) {
  if (manual_type < 0) {
    bool known = false;
    const db_draw d = db_draw_type(ins_type, en, known);
    if (!known) {
      PANEL_type_alert("Bad update_dashbool type!", "p_update");
      return;
    }
    // Skips results with nothing to draw. The plot call takes a frame count, hence max + 1.
    if (d.val >= 0 && d.max >= 0)
      plot_ins_overlay(0.0f, 0.0f, 0.0f, d.val, static_cast<float>(d.max + 1), 0, 0, 0);
    return;
  }
  // ins_type still holds the commanded type after the return, so a caller that needs the previous
  // one must save it.
  ins_type = manual_type;
  if (const db_toggle_row* r = db_find_toggle(manual_type)) {
    if (db_inst_ok(r->inst, r->type, en)) db_toggle(*r->flag(en));
    return;
  }
  if (const db_held_row* r = db_find_held(manual_type)) {
    if (db_inst_ok(r->inst, r->type, en)) r->press(en);
    return;
  }
  // Reached only by types in neither table. These call the same helpers as the mouse path, so
  // gear, tank and jettison rules hold for both.
  switch (manual_type) {
    case DB_FUEL_DUMP: db_toggle(*FM_settings().dumping_fuel); break;
    case DB_JATO: db_jato(); break;
    case DB_DROP_TANK: db_drop_tank(); break;
    case DB_GEAR_HANDLE: case 14: case 15: db_gear_handle(); break;
    case DB_JETTISON: db_jettison(); break;
    case DB_KNOTS_MACH: db_knots_mach(); break;
    default: break;  // rotary and special switches ignore commands
  }
}
