// The electronic flight-display elements.
#include "panel/avionics/efis_elements.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "core/wind.h"
#include "panel/attitude.h"
#include "panel/avionics/glass_hsi.h"
#include "panel/engine_dials.h"
#include "panel/ins_draw.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"
#include "panel/tapes.h"
#include "panel/vsi.h"
#include "render/effects.h"

namespace {

// Draws one electronic flight-display element in the current slot, chosen by ins_type.
// update_EFIS_element checks power and failure, switches the instrument lighting on around the
// drawing, and draw_element sends the type to a picture function or to a background plus numbers.
// Those numbers come from EFIS_readouts, which only computes values and positions; draw_readouts
// plots them. The gear and flap pictures also depend on two deadlines kept between frames and
// measured on the mnw.totl_time clock.
constexpr int EFIS_FAILURE_ITEM = 14;
// The tape-specification scroll rows of the two tapes.
constexpr int EL_ALT_SCROLL = 10, EL_ASI_SCROLL = 11;
// Art pixels per dot of the deviation pointers.
constexpr float EL_PIX_PER_DOT = 15.0f;
// Seconds the gear and flap pictures stay after they come to rest.
constexpr float EL_SHOW_AFTER_S = 10.0f;
constexpr float EL_SECONDS_PER_DAY = 86400.0f;
constexpr float EL_MAX_HOURS_TO_GO = 999.0f;

// Deadline on the mnw.totl_time clock, not a remaining duration; the picture shows while it lies
// ahead. There is one per picture kind, shared by all slots.
float gear_timeout = 0.0f;
float flap_timeout = 0.0f;

// Index into the per-side arrays of nav, such as the deviations and the baro setting.
int side() { return ins_copi01 ? 1 : 0; }
// Index into the indicated speed, altitude and climb values, so an element marked ins_emer01 reads
// the second entry.
int emer() { return ins_emer01 ? 1 : 0; }

// Layer L, frame f of n, lit, upright, on whole pixels.
void layer_frame(int L, int f, float n, float x = 0.0f, float y = 0.0f) {
  plot_ins_overlay(x, y, 0.0f, f, n, 1, 0, L);
}

// Halves go away from zero: with a step of 100, 150 becomes 200 and -150 becomes -200.
float rounded_to(float v, float step) { return step * std::round(v / step); }

// Uses the two horizontal velocity components only, so a climb adds nothing.
float ground_speed_kts() {
  return std::sqrt(flt[0].vx * flt[0].vx + flt[0].vz * flt[0].vz) * con.msctokts;
}

// A course brought into 0..360, 360 itself kept.
float into_0_360(float a) {
  // A value that is not finite passes through for the digit code to deal with. fmod keeps the sign
  // of its input, so -370 first becomes -10 and then 350.
  if (!std::isfinite(a)) return a;
  if (a < 0.0f || a > 360.0f) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
  }
  return a;
}

void draw_readouts(int type) {
  efis_readout_struct r[EFIS_MAX_READOUTS];
  const int n = EFIS_readouts(type, r);
  for (int k = 0; k < n; ++k)
    NUM_plot_readout(r[k].X, r[k].Y, r[k].v, r[k].D, r[k].d, static_cast<float>(r[k].R), r[k].b);
}

void airspeed_tape() {
  float s = flt[0].ind_v_kts[emer()];
  // The whole tape, drums included, then works in statute miles per hour.
  if (veh[0].asi_is_kts == 0) s *= con.nm_to_sm;
  const float c = tex_dx_vis[3] * inv_num_NUM;
  layer_frame(2, 0, 1);
  plot_clear_tape(1.0f - 3.0f * c, 1.0f + c, 0.0f, tex_dy_tot[2] / 2.0f, s, 4,
                  sma_tic_scroll[EL_ASI_SCROLL], big_tic_scroll[EL_ASI_SCROLL],
                  num_mod_scroll[EL_ASI_SCROLL], scale_scroll[EL_ASI_SCROLL], 1, 4);
  // Frame 0 lies beneath the rolling digits and frame 1 on top of them, so these three calls must
  // keep their order.
  layer_frame(1, 0, 5);
  plot_solid_0_10_vert(-9.0f, 0.0f, s, 3, -1, -1, 1);
  layer_frame(1, 1, 5);
}

void altitude_tape() {
  const float a = flt[0].ind_h_ft[emer()];
  const float c = tex_dx_vis[3] * inv_num_NUM;
  layer_frame(2, 0, 1);
  plot_clear_tape(1.0f - 3.0f * c, 1.0f - 5.0f * c, 0.0f, tex_dy_tot[2] / 2.0f, a, 6,
                  sma_tic_scroll[EL_ALT_SCROLL], big_tic_scroll[EL_ALT_SCROLL],
                  num_mod_scroll[EL_ALT_SCROLL], scale_scroll[EL_ALT_SCROLL], 2, 6);
  layer_frame(1, 0, 6);
  // Four drums count tens of feet: 12,340 ft is passed as 1234.
  plot_solid_0_10_vert(6.0f, 0.0f, a * 0.1f, 4, -1, -1, 1);
  layer_frame(1, 1, 6);
}

void wind_arrow() {
  plot_ins_overlay(-14.0f, -10.0f,
                   EFIS_wind_arrow_angle(wind.final_dir_true, flt[0].psi, flt[0].AV_msc), 0, 1,
                   1, 1, 1);
}

void localizer() {
  const int s = side();
  const int i = NAV_hsi_receiver(s);
  // Receiver 4 is accepted without looking at nav_type; the others need a station type other than
  // 0.
  if (!(i == 4 || nav.nav_type[i] != 0)) return;
  const float half = tex_dx_vis[0] / 2.0f;
  // Two dots move the needle 30 art pixels, but never past the edge of the picture. If the
  // deviation is not finite, the scale appears without a needle.
  const float x = fltlim(EL_PIX_PER_DOT * nav.hdef_dots[i][s], -half, half);
  layer_frame(0, 0, 1);
  if (std::isfinite(x)) plot_ins_overlay(x, 0.0f, 0.0f, 0, 1, 1, 1, 1);
}

void glideslope() {
  const int s = side();
  const int i = NAV_hsi_receiver(s);
  // Needs a receiver other than 4 whose station type is 4; otherwise even the scale stays hidden.
  if (i == 4 || nav.nav_type[i] != 4) return;
  const float half = tex_dy_vis[0] / 2.0f;
  // The sign is reversed, so a positive deviation of one dot puts the needle 15 art pixels below
  // the centre.
  const float y = fltlim(-EL_PIX_PER_DOT * nav.vdef_dots[i][s], -half, half);
  layer_frame(0, 0, 1);
  if (std::isfinite(y)) plot_ins_overlay(0.0f, y, 0.0f, 0, 1, 1, 1, 1);
}

// Text moved one text cell left when it starts with the minus sign, so its digits stay put.
void text_number_at(float x, float y, float v, int D, int d, float row) {
  const std::string t = EFIS_text_number(v, D, d);
  if (!t.empty() && t[0] == '-') x -= inv_num_TEXT * tex_dx_vis[3];
  TEXT_plot_string(x, y, t, row, 3);
}

void station_dme(int which) {
  const int s = side();
  const int p = which == 0 ? nav.EFIS_1_sel[s] : nav.EFIS_2_sel[s];
  const int r = NAV_pointer_receiver(p, which);
  if (r < 0) return;
  // One number picks both the background frame and the font row, so the picture and its text
  // change together.
  const int f = r >= 2 ? 1 : (nav.nav_type[r] == 3 ? 0 : 2);
  const float row = static_cast<float>(f);
  layer_frame(0, f, 3);
  TEXT_plot_string(0.0f, -7.0f, nav.nav_id[r], row, 3);
  if (nav.has_dme[r])
    text_number_at(0.0f, -15.0f, nav.dme_dist_nm[r], 4, 1, row);
  else
    TEXT_plot_string(0.0f, -15.0f, "---", row, 3);
}

void waypoint() {
  // Font row of the waypoint name, chosen from the map mode and the GPS destination type; any
  // pairing not tested below keeps row 2.
  int q = 2;
  if (nav.map_mode == 1 && nav.gps_type == 3) q = 1;
  else if (nav.map_mode == 0 && (nav.gps_type == 4 || nav.gps_type == 5)) q = 0;
  int h = 0, m = 0;
  // Entry 4 of the distances and names is the waypoint's. The result is a time of day, not a time
  // to go.
  EFIS_arrival(nav.dme_dist_nm[4], flt[0].V_msc * con.msctokts, mnw.zulu_time, &h, &m);
  layer_frame(0, 0, 2);
  TEXT_plot_string(-4.0f, 2.0f, nav.nav_id[4], static_cast<float>(q), 3);
  text_number_at(-4.0f, -6.0f, static_cast<float>(h), 2, 0, 0);
  text_number_at(6.0f, -6.0f, static_cast<float>(m), 2, 0, 0);
  text_number_at(-10.0f, -14.0f, nav.dme_dist_nm[4], 4, 1, 0);
}

// A leg missing from the gear list reads 0, the same as a retracted one.
float gear_dep(size_t n) { return n < veh[0].gear.size() ? veh[0].gear[n].dep_rat : 0.0f; }

void gear_picture() {
  const int f = EFIS_gear_frame(gear_dep(0), gear_dep(1), gear_dep(2), mnw.totl_time, &gear_timeout);
  if (f >= 0) layer_frame(0, f, 3);
}

void flap_picture() {
  const float a = flt[0].handle_rat_act;
  // Renewed on every frame with the flaps out, so the picture stays for the whole extension and
  // for ten seconds after they are in.
  if (a > 0.01f) flap_timeout = mnw.totl_time + EL_SHOW_AFTER_S;
  if (!(flap_timeout > mnw.totl_time)) return;
  layer_frame(0, 0, 1);
  const float s = ins_size;
  const float W = tex_dx_vis[1], H = tex_dy_vis[0];
  // The bar grows down from the top edge: with a height of 60 and flaps at 0.5 it runs from 30 to
  // 0.
  const float y_top = H / 2.0f, y_end = H / 2.0f - H * a;
  // The bar is a third of the picture wide; dividing by the texture's full width takes the same
  // share of the art, so it is not stretched sideways. An unloaded texture of zero width gives 0
  // instead of a division by zero.
  const float s2 = tex_dx_tot[1] != 0.0f ? (W / 3.0f) / tex_dx_tot[1] : 0.0f;
  const float hw = W / 6.0f * s;
  // Corners from the slot origin, as the 2-D quad takes them.
  const float cx = 0.0f, y1 = y_end * s, y2 = y_top * s;
  if (std::isfinite(y1) && std::isfinite(y2) && std::isfinite(hw) && std::isfinite(s2))
    PANEL_gl().quad2d(INS_layer_ref(1, ins_index), 42, 1.0f, cx - hw, y1, 0.0f, 0.49f, cx - hw, y2,
                      0.0f, 0.51f, cx + hw, y2, s2, 0.51f, cx + hw, y1, s2, 0.49f, 1, 5);
  const bool moving = std::fabs(flt[0].handle_rat_req - a) > 0.001f;
  if (std::isfinite(y_end)) plot_ins_overlay(0.0f, y_end, 0.0f, moving ? 1 : 2, 3, 1, 0, 1);
  // Kept inside fla1_dn, since the aircraft's detent count is used as an index below.
  int det = veh[0].flap_detents;
  if (det < 0) det = 0;
  if (det >= ACF_FLAP_DETENTS) det = ACF_FLAP_DETENTS - 1;
  // The ratio scales the angle of the last detent: 0.5 of 40 degrees reads 20.
  const float deg = flt[0].fla1_rat * veh[0].fla1_dn[det];
  NUM_plot_readout(7.0f, std::isfinite(y_end) ? y_end : 0.0f, deg, 2, 0, 4, moving ? 2 : 0);
}

void draw_element(int type) {
  switch (type) {
    case 235: airspeed_tape(); return;
    case 236:
    case 237: update_art_horiz(); return;
    case 238: update_eng_asi(0, 0); return;
    case 239:
      layer_frame(0, 0, 1);
      update_VVI();
      return;
    case 243: altitude_tape(); return;
    case 244:
    case 245:
    case 246: update_glass_HSI(); return;
    case 247: update_glass_ASI_trend(); return;
    case 240:
    case 241:
    case 242:
    case 249:
    case 251:
    case 252:
    case 253:
    case 262:
    case 634:
      layer_frame(0, 0, 1);
      draw_readouts(type);
      return;
    case 248:
    case 250:
      layer_frame(0, 0, 1);
      draw_readouts(type);
      wind_arrow();
      return;
    case 254:
    case 255:
      // With no station the element vanishes completely, background included.
      if (nav.nav_type[type - 254] == 0) return;
      layer_frame(0, 1, 2);
      draw_readouts(type);
      return;
    case 261:
      layer_frame(0, con.metric_press ? 1 : 0, 2);
      draw_readouts(type);
      return;
    case 256:
    case 257: station_dme(type - 256); return;
    case 258: waypoint(); return;
    case 259: localizer(); return;
    case 260: glideslope(); return;
    case 263: flap_picture(); return;
    case 264: gear_picture(); return;
    default: PANEL_type_alert("Bad efis type!", "p_EFIS", __LINE__); return;
  }
}

}  // namespace

// Fills `out` from the front and returns the count, 0 for a type without numbers. The largest
// case, 250, writes four entries and nothing checks the bound, so EFIS_MAX_READOUTS must cover the
// largest case.
int EFIS_readouts(int type, efis_readout_struct out[EFIS_MAX_READOUTS]) {
  const int s = side();
  const float vvi = flt[0].ind_vvi_fpm[emer()];
  const float tas = flt[0].AV_msc * con.msctokts;
  const float gs = ground_speed_kts();
  const float wdir = EFIS_wind_mag(wind.final_dir_true, env.mag_var);
  const float wspd = wind.final_spd_msc * con.msctokts;
  int n = 0;
  auto add = [&](float v, int D, int d, float X, float Y, int b, int R) {
    out[n++] = {v, D, d, X, Y, b, R};
  };
  switch (type) {
    case 240: add(rounded_to(vvi, 10.0f), 5, 0, -10, 0, 0, 5); break;
    case 241:
      // Between the limits cus_rnd_lo_val[2] and cus_rnd_hi_val[2], types 241 and 242 show only
      // their background.
      if (vvi < veh[0].cus_rnd_lo_val[2]) add(rounded_to(vvi, 100.0f), 5, 0, -10, 0, 0, 5);
      break;
    case 242:
      if (vvi > veh[0].cus_rnd_hi_val[2]) add(rounded_to(vvi, 100.0f), 5, 0, -10, 0, 0, 5);
      break;
    case 248:
      add(wdir, 3, 0, -24, 6, 2, 9);
      add(wspd, 2, 0, 0, 6, 0, 9);
      break;
    case 249:
      add(tas, 4, 0, 0, 4, 5, 9);
      add(gs, 4, 0, 0, -4, 5, 9);
      break;
    case 250:
      add(gs, 4, 0, -16, 15, 5, 9);
      add(tas, 4, 0, 13, 15, 5, 9);
      add(wdir, 3, 0, -25, 6, 2, 9);
      add(wspd, 2, 0, 1, 6, 0, 9);
      break;
    case 251: add(gs, 3, 0, -1, 0, 0, 3); break;
    case 252: add(flt[0].Mach, 5, 3, -17, 1, 0, 5); break;
    // Entries 2 and 3 of the indicated headings are used here, not 0 and 1 as for speed and
    // altitude.
    case 253: add(flt[0].ind_psi_mag[emer() + 2], 3, 0, -5, 0, 0, 3); break;
    case 254:
    case 255:
      if (nav.nav_type[type - 254] != 0)
        add(into_0_360(nav.OBS_mag[type - 254][s]), 3, 0, -6, -3, 0, 3);
      break;
    case 261:
      // Four digits without a point in either unit: 29.92 inches shows 2992, or 1013 in metric.
      add(nav.baro_setting_HG[s] * (con.metric_press ? con.hg_tomil : 100.0f), 4, 0, -16, 0, 0, 4);
      break;
    case 262:
      if (nav.radalt_bug_ft > 0.0f) add(nav.radalt_bug_ft, 4, 0, -4, 0, 0, 4);
      break;
    case 634: {
      // Speed of a circular orbit at the present height, the square root of mu over the distance
      // from the planet's centre. Around Earth at 400 km that is about 7670 m/s, or 14,900 kt. A
      // radius of zero or less gives NaN rather than a bad root.
      const double r = static_cast<double>(con.planet_rad) + flt[0].dob_ele;
      const double v = r > 0.0 ? std::sqrt(static_cast<double>(con.planet_mu) / r) : NAN;
      add(static_cast<float>(v) * con.msctokts, 5, 0, -10, -4, 0, 5);
      break;
    }
    default: break;
  }
  return n;
}

// True 350 with a variation of 15 makes 365, which is brought back to 5.
float EFIS_wind_mag(float dir_true, float mag_var) { return into_0_360(dir_true + mag_var); }

float EFIS_wind_arrow_angle(float wind_dir_true, float psi_true, float airspeed_msc) {
  // The wind angle fades in over the first metre per second of airspeed, so the arrow rests at 180
  // when parked. Wind from 270 on heading 180 gives 225 at 0.5 m/s and 270 from 1 m/s up.
  const float k = std::isfinite(airspeed_msc) ? fltlim(airspeed_msc, 0.0f, 1.0f) : 0.0f;
  if (k == 0.0f) return 180.0f;
  const float a = (wind_dir_true - psi_true) * k + 180.0f;
  // A broken wind or heading leaves the arrow pointing down rather than off the screen.
  return std::isfinite(a) ? a : 180.0f;
}

// Gives D digits, d of them decimals, padded with zeros and cut rather than rounded: 12.34 with D
// 4 and d 1 becomes 012.3. The limit of 15 digits keeps the powers of ten exact in a double and
// within a long long.
std::string EFIS_text_number(float v, int D, int d) {
  if (D < 1) return {};
  if (D > 15) D = 15;
  if (d < 0) d = 0;
  if (d > D) d = D;
  std::string digits;
  // Blanks take the place of the digits and the point stays, so the text keeps its width.
  if (!std::isfinite(v)) {
    for (int p = D - 1; p >= 0; --p) {
      digits += ' ';
      if (d > 0 && p == d) digits += '.';
    }
    return digits;
  }
  double top = 1.0;  // 10^D
  for (int p = 0; p < D; ++p) top *= 10.0;
  double scaled = std::fabs(static_cast<double>(v));
  for (int p = 0; p < d; ++p) scaled *= 10.0;
  // A number too long for the field shows its last digits, as a counter does; one beyond exact
  // integers (a broken value) shows the largest number the field holds instead.
  constexpr double kExact = 1e15;
  // Tested before the cast, because converting a double too large for a long long is undefined; -1
  // marks that case.
  const long long n = scaled < kExact ? static_cast<long long>(scaled) : -1;
  // With six digits, 1234567 shows as 234567.
  long long shown = n < 0 ? static_cast<long long>(top) - 1 : n % static_cast<long long>(top);
  long long place = static_cast<long long>(top) / 10;
  for (int p = D - 1; p >= 0; --p) {
    digits += static_cast<char>('0' + (shown / place) % 10);
    if (d > 0 && p == d) digits += '.';
    place /= 10;
  }
  // The sign follows the digits actually shown, so -0.4 without decimals gives plain zeros and no
  // minus.
  return (v < 0.0f && n != 0 ? "-" : "") + digits;
}

void EFIS_arrival(float dist_nm, float speed_kts, float zulu_s, int* hours, int* minutes) {
  float t;
  // Handled apart because zero distance at zero speed would divide to NaN, which below means the
  // longest time instead of arrival now.
  if (dist_nm == 0.0f) {
    t = 0.0f;
  } else {
    t = dist_nm / speed_kts;
    // Standing still makes the quotient infinite, which is limited to 999 hours; a negative speed
    // gives 0.
    t = std::isnan(t) ? EL_MAX_HOURS_TO_GO : fltlim(t, 0.0f, EL_MAX_HOURS_TO_GO);
  }
  double e = static_cast<double>(t) * 3600.0 + (std::isfinite(zulu_s) ? zulu_s : 0.0f);
  // Wraps past midnight: 120 NM at 240 kt is half an hour, and from 23:30 the sum of 86400 seconds
  // becomes 0:00.
  e = std::fmod(e, static_cast<double>(EL_SECONDS_PER_DAY));
  if (e < 0.0) e += EL_SECONDS_PER_DAY;
  const int h = static_cast<int>(e / 3600.0);
  *hours = h;
  *minutes = static_cast<int>((e - 3600.0 * h) / 60.0);
}

// Returns frame 0 for all legs down, 1 for anything between, 2 for all up, and -1 to draw nothing.
// The caller keeps `timeout` between frames; it is pushed ahead while the legs are in transit, so
// legs that settle at 100 s stay on show until 110 s.
int EFIS_gear_frame(float g0, float g1, float g2, float now, float* timeout) {
  const bool down = g0 > 0.99f && g1 > 0.99f && g2 > 0.99f;
  const bool up = g0 < 0.01f && g1 < 0.01f && g2 < 0.01f;
  if (!down && !up) *timeout = now + EL_SHOW_AFTER_S;
  if (!(*timeout > now)) return -1;
  return down ? 0 : (up ? 2 : 1);
}

// Zero is never ahead of the clock, so both pictures stay hidden until the gear or flaps set a new
// deadline.
void EFIS_reset_timeouts() {
  gear_timeout = 0.0f;
  flap_timeout = 0.0f;
}

void update_EFIS_element() {
  if (ins_avio == 0) return;
  if (flt[0].fail_stat[EFIS_FAILURE_ITEM] == FLT_FAILED) return;
  // Both early exits come before this call, and draw_element's own returns lead back here, so the
  // lighting is switched off again on every path.
  set_lit_ins(1);
  draw_element(ins_type);
  set_lit_ins(0);
}
