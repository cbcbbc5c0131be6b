// The custom dataref tables: rows whose values are computed from the records rather than stored.
// A selector picks the code; an unknown selector reads 0 and takes no write. Read-only rows are
// registered without setters, so their setters are reached only by a table mistake.
//
// Every call comes from a plug-in: buffers, offsets and counts are checked, values that are not
// finite or that would index a table out of range are refused with a log line, and no walk
// reaches past the records that exist.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/wind.h"
#include "core/zoom.h"
#include "plugins/callbacks.h"
#include "plugins/datarefs.h"
#include "plugins/plugin_hooks.h"
#include "render/camera.h"

namespace {

enum : int32_t {
  // scalars
  SEL_HEADING = 36,
  SEL_AP_STATE = 37,
  SEL_COCKPIT_LIGHTS = 38,
  SEL_GPS_COURSE = 39,
  SEL_BLEED_AIR = 40,
  SEL_NAV1_OBS = 41,
  SEL_NAV2_OBS = 42,
  SEL_TRANSPONDER_LIGHT = 43,
  SEL_EFIS_MAP_MODE = 44,
  SEL_THRO_OVERRIDE = 50,
  SEL_VH_IND = 62,
  SEL_DEFAULT_SCROLL = 63,
  SEL_CURRENT_SCROLL = 64,
  SEL_SCROLL_MODE = 65,
  SEL_LIGHTS_ON = 66,
  SEL_VIEW_TYPE = 67,
  SEL_VIEW_EXTERNAL = 68,
  SEL_CLOUD_TYPE0 = 70,
  SEL_CLOUD_TYPE1 = 71,
  SEL_BARO_SEALEVEL = 72,
  SEL_BARO_CURRENT = 73,
  SEL_WIND_DIR0 = 74,  // .. 76
  SEL_WIND_DIR_FINAL = 77,
  SEL_WIND_SPEED_FINAL = 78,
  SEL_AI_LOC = 1000000,
  // arrays
  SEL_RAFL0 = 3,  // .. 6: the airfoil names
  SEL_TAFL1 = 6,
  SEL_ENGN_EGT = 45,  // .. 49: scaled engine readings
  SEL_ENGN_OILT = 49,
  SEL_PLANEPATH = 69,
};

// The settings fields the custom rows need, by their settings row id.
constexpr int STG_BLEED_AIR_MODE = INT_STG_BASE + 8;
constexpr int STG_TRAN_ALPHA = FLOAT_STG_BASE + 3;

int32_t selector_of(void* ref) { return int32_t(reinterpret_cast<intptr_t>(ref)); }

// Through the tables' limiter, under one key for all custom rows: a plug-in that repeats a refused
// write every frame grows the log by a line a second.
void custom_refuse(const char* what) { AVP_refuse_write("(custom)", what); }

struct code_pair {
  int plugin, sim;
};
// Plug-in view codes and the simulator's view commands; the first match wins either way.
constexpr code_pair kViewMapping[] = {
    {1000, 1500}, {1001, 1503}, {1002, 1503}, {1004, 1505}, {1005, 1506}, {1006, 1507},
    {1007, 1508}, {1008, 1509}, {1009, 1510}, {1010, 1511}, {1011, 1512}, {1012, 1513},
    {1014, 1516}, {1015, 1517}, {1017, 1519}, {1018, 1514}, {1019, 1520}, {1020, 1521},
    {1021, 1522}, {1023, 1524}, {1024, 1525},
};
constexpr code_pair kCloudMapping[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 2}};
constexpr int kCloudTypes = 6;  // the cloud tables' rows

template <size_t N>
int to_plugin(const code_pair (&map)[N], int sim) {
  for (const code_pair& p : map)
    if (p.sim == sim) return p.plugin;
  return sim;
}
template <size_t N>
int to_sim(const code_pair (&map)[N], int plugin) {
  for (const code_pair& p : map)
    if (p.plugin == plugin) return p.sim;
  return plugin;
}

int* stg_int(int id) {
  const plugin_hooks_struct& h = AVP_plugin_hooks();
  if (!h.stg_field) return nullptr;
  const AVP_field_struct f = h.stg_field(id);
  return f.kind == AVD_INT_FIELD ? static_cast<int*>(f.data) : nullptr;
}
float* stg_float(int id) {
  const plugin_hooks_struct& h = AVP_plugin_hooks();
  if (!h.stg_field) return nullptr;
  const AVP_field_struct f = h.stg_field(id);
  return f.kind == AVD_FLOAT_FIELD ? static_cast<float*>(f.data) : nullptr;
}

// Replays the keyboard command `cmd` as its bound key would.
void replay_key_command(int cmd) {
  const plugin_hooks_struct& h = AVP_plugin_hooks();
  if (cmd < 0 || cmd >= MNW_KEY_COMMANDS || !h.handlekey) return;
  h.handlekey(0, static_cast<unsigned char>(mnw.key[cmd]));
}

int autopilot_state() {
  int bits = 0;
  if (nav.mode_thro == 10) bits |= 1;
  if (nav.mode_hdng == 11) bits |= 2;
  if (nav.mode_hdng == 12) bits |= 4;
  for (int m = 13; m <= 17; ++m)
    if (nav.mode_alt_ == m) bits |= 1 << (m - 10);
  if (nav.mode_hnav == 18) bits |= 256;
  if (nav.mode_hnav == 19) bits |= 512;
  if (nav.mode_vnav == 20) bits |= 1024;
  if (nav.mode_vnav == 21) bits |= 2048;
  return bits;
}

// The key commands toggle the modes: bits 0..8 are commands 10..18, bit 10 is command 20; bits 9,
// 11 and above have no command.
void set_autopilot_state(int value) {
  if (value == 0) replay_key_command(9);
  for (int k = 0; k <= 8; ++k)
    if (value & (1 << k)) replay_key_command(10 + k);
  if (value & (1 << 10)) replay_key_command(20);
}

bool view_is_external() {
  switch (ren.view_type_act) {
    case 1516: case 1517: case 1519: case 1520: case 1521: case 1522: case 1540: return true;
    default: break;
  }
  return ren.wpn_to_track >= 0 || mnw.top_win != 0;
}

// The span of the current panel's scroll, or -1 with no valid panel array.
float scroll_span(int* k_out) {
  const int k = return_cockpit_array();
  if (k < 0 || k >= ZOOM_PANEL_SLOTS) return -1.0f;
  *k_out = k;
  return std::fabs(zoom.Pscroll_UP[k] - zoom.Pscroll_DN[k]);
}

}  // namespace

AVCustomDataItem gCustomIntItems[] = {
    {"sim/cockpit/autopilot/autopilot_state", 1, SEL_AP_STATE},
    {"sim/cockpit/electrical/cockpit_lights_on", 0, SEL_COCKPIT_LIGHTS},
    {"sim/cockpit/pressure/bleed_air_on", 1, SEL_BLEED_AIR},
    {"sim/cockpit/radios/transponder_light", 0, SEL_TRANSPONDER_LIGHT},
    {"sim/cockpit/switches/EFIS_map_mode", 1, SEL_EFIS_MAP_MODE},
    {"sim/graphics/misc/current_scroll_mode", 1, SEL_SCROLL_MODE},
    {"sim/graphics/view/view_type", 0, SEL_VIEW_TYPE},
    {"sim/graphics/view/view_is_external", 0, SEL_VIEW_EXTERNAL},
    {"sim/weather/cloud_type[0]", 1, SEL_CLOUD_TYPE0},
    {"sim/weather/cloud_type[1]", 1, SEL_CLOUD_TYPE1},
    {"sim/private/net_disables/ai_loc[0]", 1, SEL_AI_LOC + 0},
    {"sim/private/net_disables/ai_loc[1]", 1, SEL_AI_LOC + 1},
    {"sim/private/net_disables/ai_loc[2]", 1, SEL_AI_LOC + 2},
    {"sim/private/net_disables/ai_loc[3]", 1, SEL_AI_LOC + 3},
    {"sim/private/net_disables/ai_loc[4]", 1, SEL_AI_LOC + 4},
    {"sim/private/net_disables/ai_loc[5]", 1, SEL_AI_LOC + 5},
    {"sim/private/net_disables/ai_loc[6]", 1, SEL_AI_LOC + 6},
    {"sim/private/net_disables/ai_loc[7]", 1, SEL_AI_LOC + 7},
    {"sim/private/net_disables/ai_loc[8]", 1, SEL_AI_LOC + 8},
    {"sim/private/net_disables/ai_loc[9]", 1, SEL_AI_LOC + 9},
    {nullptr, 0, 0},
};
AVCustomDataItem gCustomFloatItems[] = {
    {"sim/cockpit/autopilot/heading", 1, SEL_HEADING},
    {"sim/cockpit/gps/course", 0, SEL_GPS_COURSE},
    {"sim/cockpit/radios/nav1_obs_degt", 1, SEL_NAV1_OBS},
    {"sim/cockpit/radios/nav2_obs_degt", 1, SEL_NAV2_OBS},
    {"sim/flightmodel/engine/ENGN_thro_override", 1, SEL_THRO_OVERRIDE},
    {"sim/flightmodel/position/vh_ind", 0, SEL_VH_IND},
    {"sim/graphics/misc/default_scroll_pos", 0, SEL_DEFAULT_SCROLL},
    {"sim/graphics/misc/current_scroll_pos", 1, SEL_CURRENT_SCROLL},
    {"sim/graphics/scenery/percent_lights_on", 0, SEL_LIGHTS_ON},
    {"sim/weather/barometer_sealevel_inhg", 1, SEL_BARO_SEALEVEL},
    {"sim/weather/barometer_current_inhg", 0, SEL_BARO_CURRENT},
    {"sim/weather/wind_direction_degt[0]", 1, SEL_WIND_DIR0 + 0},
    {"sim/weather/wind_direction_degt[1]", 1, SEL_WIND_DIR0 + 1},
    {"sim/weather/wind_direction_degt[2]", 1, SEL_WIND_DIR0 + 2},
    {"sim/weather/wind_direction_degt", 0, SEL_WIND_DIR_FINAL},
    {"sim/weather/wind_speed_kt", 0, SEL_WIND_SPEED_FINAL},
    {nullptr, 0, 0},
};
AVCustomDataItem gCustomDoubleItems[] = {{nullptr, 0, 0}};

int AVGetIntDataCustom(void* inRefCon) {
  const int32_t sel = selector_of(inRefCon);
  if (sel >= SEL_AI_LOC && sel < SEL_AI_LOC + 10) return sPlaneAIOverride[sel - SEL_AI_LOC];
  switch (sel) {
    case SEL_AP_STATE: return autopilot_state();
    case SEL_COCKPIT_LIGHTS: return skyc.cockpit_lites_on();
    case SEL_BLEED_AIR: {
      const int* mode = stg_int(STG_BLEED_AIR_MODE);
      return mode && *mode != 0 ? 1 : 0;
    }
    case SEL_TRANSPONDER_LIGHT: {
      const float* alpha = stg_float(STG_TRAN_ALPHA);
      return alpha && double(*alpha) > 0.3 ? 1 : 0;
    }
    case SEL_EFIS_MAP_MODE: return nav.map_mode_is_HSI == 0 ? 1 : 0;
    case SEL_SCROLL_MODE: return zoom.Pscroll_mode;
    case SEL_VIEW_TYPE: return to_plugin(kViewMapping, ren.view_type_act);
    case SEL_VIEW_EXTERNAL: return view_is_external() ? 1 : 0;
    case SEL_CLOUD_TYPE0: return to_plugin(kCloudMapping, atm.cld_type[0]);
    case SEL_CLOUD_TYPE1: return to_plugin(kCloudMapping, atm.cld_type[1]);
    default: return 0;
  }
}

void AVSetIntDataCustom(void* inRefCon, int value) {
  const int32_t sel = selector_of(inRefCon);
  if (sel >= SEL_AI_LOC && sel < SEL_AI_LOC + 10) {
    sPlaneAIOverride[sel - SEL_AI_LOC] = value;
    ResyncPlaneControl(sel - SEL_AI_LOC);
    return;
  }
  switch (sel) {
    case SEL_AP_STATE: set_autopilot_state(value); break;
    case SEL_BLEED_AIR:
      if (int* mode = stg_int(STG_BLEED_AIR_MODE)) *mode = value != 0 ? 2 : 0;
      break;
    case SEL_EFIS_MAP_MODE: nav.map_mode_is_HSI = value == 0 ? 1 : 0; break;
    case SEL_SCROLL_MODE:
      // The scroll mode picks the up, centre or down position.
      if (value < 0 || value > 2) {
        custom_refuse("scroll mode outside 0..2 refused");
        break;
      }
      zoom.Pscroll_mode = value;
      break;
    case SEL_VIEW_TYPE: ren.view_type_act = to_sim(kViewMapping, value); break;
    case SEL_CLOUD_TYPE0:
    case SEL_CLOUD_TYPE1: {
      // The cloud type indexes the cloud tables: only their rows are taken.
      const int t = to_sim(kCloudMapping, value);
      if (t < 0 || t >= kCloudTypes) {
        custom_refuse("cloud type outside 0..5 refused");
        break;
      }
      atm.cld_type[sel - SEL_CLOUD_TYPE0] = t;
      break;
    }
    default: break;
  }
}

float AVGetFloatDataCustom(void* inRefCon) {
  const int32_t sel = selector_of(inRefCon);
  switch (sel) {
    case SEL_HEADING: return nav.hdg_hold_mag[0] - env.mag_var;
    case SEL_GPS_COURSE: return nav.sel_crs_mag[4][0] - env.mag_var;
    case SEL_NAV1_OBS: return nav.OBS_mag[0][0] - env.mag_var;
    case SEL_NAV2_OBS: return nav.OBS_mag[1][0] - env.mag_var;
    case SEL_THRO_OVERRIDE: return flt[0].engn.empty() ? 0.0f : flt[0].engn[0].thro_use;
    case SEL_VH_IND: return flt[0].ind_vvi_fpm[0] * con.fpmtomsc;
    case SEL_DEFAULT_SCROLL:
    case SEL_CURRENT_SCROLL: {
      int k = 0;
      const float span = scroll_span(&k);
      if (span < 0.0f) return 0.0f;
      return span - (sel == SEL_DEFAULT_SCROLL ? zoom.Pscroll_CTR[k] : zoom.Pscroll_pix);
    }
    case SEL_LIGHTS_ON: return skyc.lite_rat_on_priv;
    case SEL_BARO_SEALEVEL: return float(con.sl_P_pas * con.pasto_hg);
    case SEL_BARO_CURRENT: return float(con.lcl_P_pas * con.pasto_hg);
    case SEL_WIND_DIR0 + 0:
    case SEL_WIND_DIR0 + 1:
    case SEL_WIND_DIR0 + 2: return atm.set_wind_dir_mag[sel - SEL_WIND_DIR0] - env.mag_var;
    case SEL_WIND_DIR_FINAL: return wind.final_dir_true;
    case SEL_WIND_SPEED_FINAL: return wind.final_spd_msc;
    default: return 0.0f;
  }
}

void AVSetFloatDataCustom(void* inRefCon, float value) {
  if (!std::isfinite(value)) {
    custom_refuse("a value that is not finite refused");
    return;
  }
  const int32_t sel = selector_of(inRefCon);
  switch (sel) {
    case SEL_HEADING: nav.hdg_hold_mag[0] = value + env.mag_var; break;
    case SEL_NAV1_OBS: nav.OBS_mag[0][0] = value + env.mag_var; break;
    case SEL_NAV2_OBS: nav.OBS_mag[1][0] = value + env.mag_var; break;
    case SEL_THRO_OVERRIDE: {
      // -2 hands the throttle back and leaves the engines' throttles as they are.
      const bool on = value != -2.0f;
      net.getting_thro = on ? 1 : 0;
      if (!on) break;
      // The engine count is itself writable: never past the engines the flight state holds.
      const int n = std::min({veh[0].num_engines, FLT_ENGN_COUNT, int(flt[0].engn.size())});
      for (int i = 0; i < n; ++i) flt[0].engn[i].thro_use = value;
      break;
    }
    case SEL_VH_IND: flt[0].ind_vvi_fpm[0] = value * con.msctofpm; break;
    case SEL_CURRENT_SCROLL: {
      int k = 0;
      const float span = scroll_span(&k);
      if (span >= 0.0f) zoom.Pscroll_pix = span - value;
      break;
    }
    case SEL_BARO_SEALEVEL:
    case SEL_BARO_CURRENT:
      // A pressure of zero or less would break the atmosphere's divisions.
      if (value <= 0.0f) {
        custom_refuse("a pressure of zero or less refused");
        break;
      }
      (sel == SEL_BARO_SEALEVEL ? con.sl_P_pas : con.lcl_P_pas) = value * con.hg_topas;
      break;
    case SEL_WIND_DIR0 + 0:
    case SEL_WIND_DIR0 + 1:
    case SEL_WIND_DIR0 + 2: atm.set_wind_dir_mag[sel - SEL_WIND_DIR0] = value + env.mag_var; break;
    default: break;
  }
}

double AVGetDoubleDataCustom(void*) { return 0.0; }
void AVSetDoubleDataCustom(void*, double) {}

// ---- custom arrays -------------------------------------------------------------------------

namespace {

// The record vectors the walks visit, all of slot 0.
enum walk_source : int32_t { VEH_ENGN, VEH_WING, VEH_DOOR, VEH_AFL, FLT_ENGN, FLT_WING };

constexpr int kDoorsWalked = 10;  // the gear doors: the first 10 door records

// One record walk: K values per record at `field` inside each record; `count` is the declared
// count of the row (laid out for more records than an aircraft may hold).
struct walk_row {
  int32_t sel;
  walk_source src;
  size_t field;
  int32_t per_rec;
  int32_t count;
  bool settable;
};

constexpr walk_row kWalks[] = {
    {1, VEH_ENGN, offsetof(veh_engn_struct, ringarea), 10, 80, true},
    {2, VEH_ENGN, offsetof(veh_engn_struct, bladesweep), 10, 80, true},
    {7, VEH_WING, offsetof(veh_wing_struct, el_s), 10, 730, true},
    {8, VEH_WING, offsetof(veh_wing_struct, mac), 10, 730, true},
    {9, VEH_WING, offsetof(veh_wing_struct, incidence), 10, 730, true},
    {21, VEH_DOOR, offsetof(veh_door_struct, xyz), 3, 30, true},
    {22, VEH_DOOR, offsetof(veh_door_struct, geo), 48, 120, true},
    {26, VEH_AFL, offsetof(afl_struct, clB), 4, 292, true},
    {27, VEH_AFL, offsetof(afl_struct, almin), 4, 292, true},
    {28, VEH_AFL, offsetof(afl_struct, almax), 4, 292, true},
    {29, VEH_AFL, offsetof(afl_struct, re_num), 4, 292, true},
    {30, VEH_AFL, offsetof(afl_struct, t_rat), 2, 146, true},
    {31, VEH_AFL, offsetof(afl_struct, mach_div), 2, 146, true},
    {32, VEH_AFL, offsetof(afl_struct, clM), 4, 292, true},
    {33, VEH_AFL, offsetof(afl_struct, cl), 2884, 210532, true},
    {34, VEH_AFL, offsetof(afl_struct, cd), 2884, 210532, true},
    {35, VEH_AFL, offsetof(afl_struct, cm), 2884, 210532, true},
    {51, FLT_ENGN, offsetof(flt_engn_struct, XYZ), 3, 24, false},
    {52, FLT_ENGN, offsetof(flt_engn_struct, RING_DVinc), 10, 80, false},
    {53, FLT_WING, offsetof(flt_wing_struct, Q_centroid_MULT), 4, 292, false},
    {54, FLT_WING, offsetof(flt_wing_struct, v_el), 40, 2920, false},
    {55, FLT_WING, offsetof(flt_wing_struct, alpha_el), 40, 2920, false},
    {56, FLT_WING, offsetof(flt_wing_struct, downwash_deg), 10, 730, false},
    {57, FLT_WING, offsetof(flt_wing_struct, del_dir), 40, 2920, false},
    {58, FLT_WING, offsetof(flt_wing_struct, Q_centroid_loc), 4, 292, false},
    {59, FLT_WING, offsetof(flt_wing_struct, Q_centroid_MULT), 4, 292, false},
    {60, FLT_WING, offsetof(flt_wing_struct, force_XYZ), 30, 2190, false},
    {61, FLT_WING, offsetof(flt_wing_struct, elem_inc_inc), 10, 730, false},
    // ints
    {10, VEH_WING, offsetof(veh_wing_struct, ail1), 10, 730, true},
    {11, VEH_WING, offsetof(veh_wing_struct, ail2), 10, 730, true},
    {12, VEH_WING, offsetof(veh_wing_struct, spo1), 10, 730, true},
    {13, VEH_WING, offsetof(veh_wing_struct, fla1), 10, 730, true},
    {14, VEH_WING, offsetof(veh_wing_struct, fla2), 10, 730, true},
    {15, VEH_WING, offsetof(veh_wing_struct, slat), 10, 730, true},
    {16, VEH_WING, offsetof(veh_wing_struct, sbrk), 10, 730, true},
    {17, VEH_WING, offsetof(veh_wing_struct, yawb), 10, 730, true},
    {18, VEH_WING, offsetof(veh_wing_struct, elev), 10, 730, true},
    {19, VEH_WING, offsetof(veh_wing_struct, rud1), 10, 730, true},
    {20, VEH_WING, offsetof(veh_wing_struct, rud2), 10, 730, true},
    {23, VEH_WING, offsetof(veh_wing_struct, inc_ail1), 10, 730, true},
    {24, VEH_WING, offsetof(veh_wing_struct, inc_ail2), 10, 730, true},
    {25, VEH_WING, offsetof(veh_wing_struct, inc_vect), 10, 730, true},
};

// The checks below hold the walks to the fields they name: each field is as large as the values
// the walk takes from it.
static_assert(sizeof(veh_door_struct::geo) == 48 * sizeof(float));
static_assert(sizeof(afl_struct::cl) == 2884 * sizeof(float));
static_assert(sizeof(flt_wing_struct::v_el) == 40 * sizeof(float));
static_assert(sizeof(flt_wing_struct::force_XYZ) >= 30 * sizeof(float));
static_assert(sizeof(veh_wing_struct::el_s) == 10 * sizeof(float));
static_assert(sizeof(veh_wing_struct::inc_vect) == 10 * sizeof(int));
static_assert(sizeof(veh_wing_struct::Rafl0) == 40);

// The walks over int fields: the aileron to vectoring flags of the wing elements.
bool int_walk(int32_t sel) { return (sel >= 10 && sel <= 20) || (sel >= 23 && sel <= 25); }

const walk_row* find_walk(int32_t sel) {
  for (const walk_row& w : kWalks)
    if (w.sel == sel) return &w;
  return nullptr;
}

// The records of a source: their first byte, their size and how many exist.
struct records {
  char* base = nullptr;
  size_t stride = 0;
  int32_t n = 0;
};
template <class V>
records records_of(V& v, int32_t most) {
  return {reinterpret_cast<char*>(v.data()), sizeof(typename V::value_type),
          int32_t(std::min<size_t>(v.size(), size_t(most)))};
}
records records_of(walk_source s) {
  switch (s) {
    case VEH_ENGN: return records_of(veh[0].engn, FLT_ENGN_COUNT);
    case VEH_WING: return records_of(veh[0].wing, 73);
    case VEH_DOOR: return records_of(veh[0].door, kDoorsWalked);
    case VEH_AFL: return records_of(veh[0].afl, 73);
    case FLT_ENGN: return records_of(flt[0].engn, FLT_ENGN_COUNT);
    case FLT_WING: return records_of(flt[0].wing, 73);
  }
  return {};
}

// Values the row serves: the declared count, cut to the records that exist.
int32_t served(const walk_row& w, const records& r) {
  return int32_t(std::min<int64_t>(w.count, int64_t(r.n) * w.per_rec));
}

// Values to copy from `offset`, at most `want`, of `count`; 0 for anything outside.
int32_t custom_span(int32_t count, int64_t offset, int64_t want) {
  if (count <= 0 || offset < 0 || want <= 0 || offset >= count) return 0;
  return int32_t(std::min<int64_t>(want, int64_t(count) - offset));
}

void* value_at(const walk_row& w, const records& r, int32_t i) {
  return r.base + size_t(i / w.per_rec) * r.stride + w.field + size_t(i % w.per_rec) * 4;
}

template <class T>
int32_t walk_read(const walk_row& w, T* out, int offset, int max) {
  const records r = records_of(w.src);
  const int32_t count = served(w, r);
  if (!out) return count;
  const int32_t n = custom_span(count, offset, max);
  for (int32_t k = 0; k < n; ++k) std::memcpy(&out[k], value_at(w, r, offset + k), sizeof(T));
  return n;
}

template <class T>
void walk_write(const walk_row& w, const T* in, int offset, int n_in) {
  if (!w.settable || !in) return;
  const records r = records_of(w.src);
  const int32_t n = custom_span(served(w, r), offset, n_in);
  bool refused = false;
  for (int32_t k = 0; k < n; ++k) {
    if constexpr (std::is_same_v<T, float>) {
      if (!std::isfinite(in[k])) {
        refused = true;
        continue;
      }
    }
    std::memcpy(value_at(w, r, offset + k), &in[k], sizeof(T));
  }
  if (refused) custom_refuse("values that are not finite refused");
}

// A scaled engine reading and its limit; the reading is served as a fraction of the limit.
float* engine_reading(int32_t sel, int i) {
  flt_engn_struct& e = flt[0].engn[i];
  switch (sel) {
    case 45: return &e.EGT;
    case 46: return &e.ITT;
    case 47: return &e.CHT;
    case 48: return &e.OILP;
    default: return &e.OILT;
  }
}
float engine_limit(int32_t sel) {
  switch (sel) {
    case 45: return veh[0].max_EGT;
    case 46: return veh[0].max_ITT;
    case 47: return veh[0].max_CHT;
    case 48: return veh[0].max_OILP;
    default: return veh[0].max_OILT;
  }
}
int32_t engines_held() { return int32_t(std::min<size_t>(flt[0].engn.size(), FLT_ENGN_COUNT)); }

char* afl_name(int32_t sel, int e) {
  veh_wing_struct& w = veh[0].wing[e];
  switch (sel) {
    case 3: return w.Rafl0;
    case 4: return w.Rafl1;
    case 5: return w.Tafl0;
    default: return w.Tafl1;
  }
}
constexpr int kNameBytes = 40;
constexpr int32_t kNamesCount = 2920;
int32_t wings_held() { return int32_t(std::min<size_t>(veh[0].wing.size(), 73)); }

// The names one after another, each with its terminator (a name without one ends at 39
// characters): the byte stream a plug-in sees.
int32_t name_len(const char* s) {
  int32_t n = 0;
  while (n < kNameBytes - 1 && s[n]) ++n;
  return n;
}

}  // namespace

AVCustomArrayDataItem gCustomFloatArrayItems[] = {
    {"sim/aircraft/prop/acf_ringarea", 1, 80, 1},
    {"sim/aircraft/prop/acf_bladesweep", 1, 80, 2},
    {"sim/aircraft/parts/acf_s", 1, 730, 7},
    {"sim/aircraft/parts/acf_mac", 1, 730, 8},
    {"sim/aircraft/parts/acf_anginc", 1, 730, 9},
    {"sim/aircraft/gear/acf_gear_door_loc", 1, 30, 21},
    {"sim/aircraft/gear/acf_gear_door_geo", 1, 120, 22},
    {"sim/airfoils/afl_clB", 1, 292, 26},
    {"sim/airfoils/afl_almin_array", 1, 292, 27},
    {"sim/airfoils/afl_almax_array", 1, 292, 28},
    {"sim/airfoils/afl_re_num", 1, 292, 29},
    {"sim/airfoils/afl_t_rat", 1, 146, 30},
    {"sim/airfoils/afl_mach_div", 1, 146, 31},
    {"sim/airfoils/afl_clM", 1, 292, 32},
    {"sim/airfoils/afl_cl", 1, 210532, 33},
    {"sim/airfoils/afl_cd", 1, 210532, 34},
    {"sim/airfoils/afl_cm", 1, 210532, 35},
    {"sim/flightmodel/engine/ENGN_EGT", 1, 8, 45},
    {"sim/flightmodel/engine/ENGN_ITT", 1, 8, 46},
    {"sim/flightmodel/engine/ENGN_CHT", 1, 8, 47},
    {"sim/flightmodel/engine/ENGN_oil_press", 1, 8, 48},
    {"sim/flightmodel/engine/ENGN_oil_temp", 0, 8, 49},
    {"sim/flightmodel/engine/POINT_XYZ", 0, 24, 51},
    {"sim/flightmodel/jetwash/ringDVinc", 0, 80, 52},
    {"sim/flightmodel/misc/Q_centroid_MULT", 0, 292, 53},
    {"sim/flightmodel/parts/v_el", 0, 2920, 54},
    {"sim/flightmodel/parts/alpha_el", 0, 2920, 55},
    {"sim/flightmodel/parts/downwash_deg", 0, 730, 56},
    {"sim/flightmodel/parts/del_dir", 0, 2920, 57},
    {"sim/flightmodel/parts/Q_centroid_loc", 0, 292, 58},
    {"sim/flightmodel/parts/Q_centroid_MULT", 0, 292, 59},
    {"sim/flightmodel/parts/force_XYZ", 0, 2190, 60},
    {"sim/flightmodel/parts/elem_inc", 0, 730, 61},
    {nullptr, 0, 0, 0},
};
AVCustomArrayDataItem gCustomIntArrayItems[] = {
    {"sim/aircraft/parts/acf_ail1", 1, 730, 10},
    {"sim/aircraft/parts/acf_ail2", 1, 730, 11},
    {"sim/aircraft/parts/acf_splr", 1, 730, 12},
    {"sim/aircraft/parts/acf_flap", 1, 730, 13},
    {"sim/aircraft/parts/acf_flap2", 1, 730, 14},
    {"sim/aircraft/parts/acf_slat", 1, 730, 15},
    {"sim/aircraft/parts/acf_sbrk", 1, 730, 16},
    {"sim/aircraft/parts/acf_drud", 1, 730, 17},
    {"sim/aircraft/parts/acf_elev", 1, 730, 18},
    {"sim/aircraft/parts/acf_rudd", 1, 730, 19},
    {"sim/aircraft/parts/acf_rudd2", 1, 730, 20},
    {"sim/aircraft/overflow/acf_inc_ail", 1, 730, 23},
    {"sim/aircraft/overflow/acf_inc_ail2", 1, 730, 24},
    {"sim/aircraft/overflow/acf_inc_vec", 1, 730, 25},
    {"sim/operation/override/override_planepath", 1, 8, SEL_PLANEPATH},
    {nullptr, 0, 0, 0},
};
AVCustomArrayDataItem gCustomByteArrayItems[] = {
    {"sim/aircraft/parts/acf_Rafl0", 1, kNamesCount, 3},
    {"sim/aircraft/parts/acf_Rafl1", 1, kNamesCount, 4},
    {"sim/aircraft/parts/acf_Tafl0", 1, kNamesCount, 5},
    {"sim/aircraft/parts/acf_Tafl1", 1, kNamesCount, 6},
    {nullptr, 0, 0, 0},
};

int32_t AVGetFloatArrayDataCustom(void* inRefcon, float* outValues, int inOffset, int inMax) {
  const int32_t sel = selector_of(inRefcon);
  if (sel >= SEL_ENGN_EGT && sel <= SEL_ENGN_OILT) {
    const int32_t held = engines_held();
    if (!outValues) return held;
    const int32_t n = custom_span(held, inOffset, inMax);
    const float limit = engine_limit(sel);
    // A zero limit would make the fraction infinite: it reads 0.
    for (int32_t k = 0; k < n; ++k)
      outValues[k] = limit != 0.0f ? *engine_reading(sel, inOffset + k) / limit : 0.0f;
    return n;
  }
  const walk_row* w = find_walk(sel);
  if (!w || int_walk(sel)) return 0;
  return walk_read(*w, outValues, inOffset, inMax);
}

void AVSetFloatArrayDataCustom(void* inRefcon, float* inValues, int inOffset, int inCount) {
  const int32_t sel = selector_of(inRefcon);
  if (!inValues) return;
  if (sel >= SEL_ENGN_EGT && sel <= SEL_ENGN_OILT) {
    const float limit = engine_limit(sel);
    if (limit == 0.0f) {
      custom_refuse("an engine reading against a zero limit ignored");
      return;
    }
    const int32_t n = custom_span(engines_held(), inOffset, inCount);
    bool refused = false;
    for (int32_t k = 0; k < n; ++k) {
      if (!std::isfinite(inValues[k])) {
        refused = true;
        continue;
      }
      *engine_reading(sel, inOffset + k) = limit * inValues[k];
    }
    if (refused) custom_refuse("values that are not finite refused");
    return;
  }
  const walk_row* w = find_walk(sel);
  if (!w || int_walk(sel)) return;
  walk_write(*w, inValues, inOffset, inCount);
}

int32_t AVGetIntArrayDataCustom(void* inRefcon, int* outValues, int inOffset, int inMax) {
  const int32_t sel = selector_of(inRefcon);
  if (sel == SEL_PLANEPATH) {
    if (!outValues) return 8;
    const int32_t n = custom_span(8, inOffset, inMax);
    for (int32_t k = 0; k < n; ++k) outValues[k] = sPlanePathOverride[inOffset + k];
    return n;
  }
  if (!int_walk(sel)) return 0;
  const walk_row* w = find_walk(sel);
  return w ? walk_read(*w, outValues, inOffset, inMax) : 0;
}

void AVSetIntArrayDataCustom(void* inRefcon, int* inValues, int inOffset, int inCount) {
  const int32_t sel = selector_of(inRefcon);
  if (!inValues) return;
  if (sel == SEL_PLANEPATH) {
    // Slots 0..7 only; writing the value a slot already has changes nothing.
    const int32_t n = custom_span(8, inOffset, inCount);
    for (int32_t k = 0; k < n; ++k) {
      const int slot = inOffset + k;
      if (inValues[k] == sPlanePathOverride[slot]) continue;
      sPlanePathOverride[slot] = inValues[k];
      ResyncPlaneControl(slot);
    }
    return;
  }
  if (!int_walk(sel)) return;
  if (const walk_row* w = find_walk(sel)) walk_write(*w, inValues, inOffset, inCount);
}

// The names as one byte stream; `inOffset` counts bytes of that stream.
int32_t AVGetByteArrayDataCustom(void* inRefcon, void* outValues, int inOffset, int32_t inMax) {
  const int32_t sel = selector_of(inRefcon);
  if (sel < SEL_RAFL0 || sel > SEL_TAFL1) return 0;
  const int32_t wings = wings_held();
  int32_t total = 0;
  for (int e = 0; e < wings; ++e) total += name_len(afl_name(sel, e)) + 1;
  if (!outValues) return total;
  const int32_t n = custom_span(total, inOffset, inMax);
  if (n == 0) return 0;
  auto* out = static_cast<unsigned char*>(outValues);
  int32_t pos = 0, k = 0;
  for (int e = 0; e < wings && k < n; ++e) {
    const char* s = afl_name(sel, e);
    const int32_t len = name_len(s);
    for (int32_t c = 0; c <= len && k < n; ++c, ++pos) {
      if (pos < inOffset) continue;
      out[k++] = c < len ? static_cast<unsigned char>(s[c]) : 0;
    }
  }
  return n;
}

// Writes names from the byte stream, starting where byte `inOffset` of the current stream lies.
// Each name keeps at most 39 characters and its terminator; the rest of a longer text is skipped
// up to its own terminator.
void AVSetByteArrayDataCustom(void* inRefcon, void* inValues, int inOffset, int32_t inCount) {
  const int32_t sel = selector_of(inRefcon);
  if (sel < SEL_RAFL0 || sel > SEL_TAFL1 || !inValues || inOffset < 0 || inCount <= 0) return;
  const int32_t wings = wings_held();
  // Find the element and character where the write starts.
  int e = 0, c = 0;
  for (int32_t pos = 0; e < wings;) {
    const int32_t len = name_len(afl_name(sel, e)) + 1;
    if (inOffset < pos + len) {
      c = inOffset - pos;
      break;
    }
    pos += len;
    ++e;
  }
  if (e >= wings) return;
  const auto* in = static_cast<const unsigned char*>(inValues);
  const int32_t n = std::min(inCount, kNamesCount);
  bool skipping = false;
  for (int32_t k = 0; k < n && e < wings; ++k) {
    const unsigned char b = in[k];
    char* name = afl_name(sel, e);
    if (!skipping) {
      if (c < kNameBytes - 1) {
        name[c++] = char(b);
      } else {
        name[kNameBytes - 1] = 0;  // the name is full: the rest of this text is skipped
        skipping = b != 0;
      }
    } else if (b == 0) {
      skipping = false;
    }
    if (b == 0 && !skipping) {
      name[std::min(c, kNameBytes - 1)] = 0;
      ++e;
      c = 0;
    }
  }
  // A name left open at the end of the caller's bytes keeps a terminator of its own.
  if (e < wings && c > 0) afl_name(sel, e)[std::min(c, kNameBytes - 1)] = 0;
}
