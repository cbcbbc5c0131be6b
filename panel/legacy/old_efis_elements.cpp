// The legacy glass display elements.
#include "panel/legacy/old_efis_elements.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "core/wind.h"
#include "panel/legacy/old_air_data.h"
#include "panel/legacy/old_attitude.h"
#include "panel/legacy/old_heading.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"

namespace {

constexpr int EE_FONT = 110;
constexpr float EE_NO_WRAP = 9999.0f;
constexpr int EE_FAIL_EFIS1 = 14, EE_FAIL_EFIS2 = 15;
constexpr int EE_GPS = 4;
constexpr float EE_MAX_HOURS = 999.0f;
constexpr float EE_DAY_S = 86400.0f;
// Far beyond any reading, short of where a number's digits stop being exact.
constexpr float EE_BIG = 1.0e9f;

// Every shown value is held finite and bounded before it reaches the number routine's integer
// conversion.
float ee_show(float v, float lo, float hi) { return std::isfinite(v) ? fltlim(v, lo, hi) : 0.0f; }

bool ee_efis2_failed() { return flt[0].fail_stat[EE_FAIL_EFIS2] == FLT_FAILED; }

void ee_number(float v, int dig, int dec, float x, float y, int col = 43) {
  OLD_OGL_number(col, x, y, v, dig, dec, 0, EE_FONT);
}

// Speeds and wind (250): the wind's direction fades in from calm over its first 0.01 m/s.
void ee_speeds_wind() {
  const float spd = ee_show(wind.final_spd_msc, -EE_BIG, EE_BIG);
  const float r = fltlim(spd * 100.0f, 0.0f, 1.0f);
  const float dir_true = ee_show(wind.final_dir_true, -3600.0f, 3600.0f) * r;
  ee_number(ee_show(flt[0].V_msc * con.msctokts, -EE_BIG, EE_BIG), 3, 0, -19, 9);
  ee_number(ee_show(flt[0].AV_msc * con.msctokts, -EE_BIG, EE_BIG), 3, 0, 13, 9);
  ee_number(fltwrap(dir_true + ee_show(env.mag_var, -360.0f, 360.0f), 0.0f, 360.0f), 3, 0, -28, 0);
  ee_number(spd * con.msctokts, 2, 0, 0, 0);
  const float psi = ee_show(flt[0].psi, -3600.0f, 3600.0f);
  OLD_plot_INS_needle(-19, -12, fltwrap(dir_true - psi + 180.0f, 0.0f, 360.0f), 46);
}

// DME block of EFIS side 1 (256) or 2 (257).
void ee_dme(int type) {
  const int side = ins_copi01 ? 1 : 0;
  const int sel = type == 256 ? nav.EFIS_1_sel[side] : nav.EFIS_2_sel[side];
  int rcv, col;
  if (sel == 2) {
    rcv = type == 256 ? 0 : 1;
    col = 44;
    OLD_plot_INS_handle(0, 6, 1);
  } else if (sel == 0) {
    rcv = type == 256 ? 2 : 3;
    col = 53;
    OLD_plot_INS_handle(0, 6, 0);
  } else {
    return;
  }
  if (!nav.has_dme[rcv]) {
    OLD_OGL_string(col, -12, -5, "---", EE_NO_WRAP, EE_FONT);
    return;
  }
  const std::string id(nav.nav_id[rcv], strnlen(nav.nav_id[rcv], sizeof nav.nav_id[rcv]));
  OLD_OGL_string(col, -12, -5, id.c_str(), EE_NO_WRAP, EE_FONT);
  ee_number(ee_show(nav.dme_dist_nm[rcv], -EE_BIG, EE_BIG), 4, 1, -12, -15, col);
}

// GPS waypoint block (258): identifier, arrival time of day and distance.
void ee_waypoint() {
  const float dist = ee_show(nav.dme_dist_nm[EE_GPS], 0.0f, 99999.0f);
  const float gs = ee_show(flt[0].V_msc * con.msctokts, 0.0f, 1.0e6f);
  // No distance to go is no time to go, whatever the speed; no speed with a distance is the
  // longest time the clock shows.
  float t = 0.0f;
  if (dist > 0.0f) t = gs > 0.0f ? dist / gs : EE_MAX_HOURS;
  t = ee_show(t, 0.0f, EE_MAX_HOURS);
  const float zulu = ee_show(mnw.zulu_time, 0.0f, EE_DAY_S);
  float e = fltwrap(zulu + 3600.0f * t, 0.0f, EE_DAY_S);
  if (e >= EE_DAY_S) e -= EE_DAY_S;
  const float hours = std::floor(fltlim(e / 3600.0f, 0.0f, 23.0f));
  const float minutes = std::floor(fltlim((e - 3600.0f * hours) / 60.0f, 0.0f, 59.0f));
  const std::string id(nav.nav_id[EE_GPS], strnlen(nav.nav_id[EE_GPS], sizeof nav.nav_id[EE_GPS]));
  OLD_OGL_string(43, 0, 6, id.c_str(), EE_NO_WRAP, EE_FONT);
  OLD_OGL_string(43, 0, -3, "  :  z", EE_NO_WRAP, EE_FONT);
  OLD_OGL_string(43, 0, -12, "\t  nm", EE_NO_WRAP, EE_FONT);
  ee_number(hours, 2, 0, 0, -3);
  ee_number(minutes, 2, 0, 18, -3);
  ee_number(dist, 5, 1, 0, -12);
}

// Flap bar (263): grows down from y 14 to 35 pixels at full flaps.
void ee_flap_bar() {
  if (ee_efis2_failed()) return;
  const float h = 35.0f * ee_show(flt[0].fla1_rat, 0.0f, 1.0f);
  PANEL_gl().fillrect(49, 1.0f, -5, 14 - h, 9, h);
}

// Gear art (264): up or down when the first three legs agree, blank in transit.
void ee_gear() {
  const auto& gear = veh[0].gear;
  if (gear.size() < 3) return;
  bool up = true, down = true;
  for (int i = 0; i < 3; ++i) {
    const float d = gear[static_cast<size_t>(i)].dep_rat;
    up = up && d < 0.01f;
    down = down && d > 0.99f;
  }
  if (up)
    OLD_plot_INS_handle(0, 0, 0);
  else if (down)
    OLD_plot_INS_handle(0, 0, 1);
}

void ee_course(int rcv) {
  const float obs = ee_show(nav.OBS_mag[rcv][ins_copi01 ? 1 : 0], -3600.0f, 3600.0f);
  ee_number(fltwrap(obs, 0.0f, 360.0f), 4, 0, 4, -4);
}

}  // namespace

void OLD_update_EFIS_element() {
  if (!ins_avio) return;
  if (flt[0].fail_stat[EE_FAIL_EFIS1] == FLT_FAILED) return;
  const int t = ins_type;
  switch (t) {
    case 235: OLD_update_airspeed(); break;
    case 236:
    case 237: OLD_update_arthoriz(); break;
    case 239:
    case 240: OLD_update_VVI(); break;
    case 243: OLD_update_altitude(); break;
    case 244:
    case 245:
    case 246: OLD_update_DG_HSI(); break;
    case 250: ee_speeds_wind(); break;
    case 251: {
      if (ee_efis2_failed()) break;
      const float gs = std::sqrt(flt[0].vx * flt[0].vx + flt[0].vz * flt[0].vz) * con.msctokts;
      ee_number(ee_show(gs, -EE_BIG, EE_BIG), 3, 0, -9, -4);
      break;
    }
    case 252: ee_number(ee_show(flt[0].Mach, -EE_BIG, EE_BIG), 5, 3, -6, -4); break;
    case 254: ee_course(0); break;
    case 255: ee_course(1); break;
    case 256:
    case 257: ee_dme(t); break;
    case 258: ee_waypoint(); break;
    case 259:
    case 260: OLD_update_loc_gls(flt[0].ind_psi_mag[2 + (ins_emer01 ? 1 : 0)]); break;
    case 262: ee_number(ee_show(nav.radalt_bug_ft, -EE_BIG, EE_BIG), 4, 0, -4, -4); break;
    case 263: ee_flap_bar(); break;
    case 264: ee_gear(); break;
    // 238, 241, 242, 247, 248, 249, 253 and 261 show nothing.
    default: break;
  }
}
