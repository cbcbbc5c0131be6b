// The glass primary flight display and the multi-function display's frame.
#include "panel/avionics/glass_pfd.h"

#include <cmath>
#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "core/wind.h"
#include "panel/avionics/efis_elements.h"
#include "panel/avionics/glass_hsi.h"
#include "panel/avionics/glass_pfd_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_hooks.h"
#include "panel/panel_text.h"
#include "render/effects.h"

namespace {

constexpr float kPfdDesignWidth = 314.0f;
constexpr float kPfdDegToRad = 3.14159265358979f / 180.0f;
constexpr int kPfdSymbolFrames = 32;
constexpr float kPfdFontRows = 6.0f;
constexpr int kPfdRangeNm[7] = {2, 5, 10, 20, 50, 100, 200};
constexpr const char* kPfdSourceNames[5] = {"", "GPS-1", "NAV-1", "GPS-2", "NAV-2"};
// Indexed by the same selection as the names above: both GPS selections read receiver 4, NAV-1
// reads 0 and NAV-2 reads 1.
constexpr int kPfdSourceReceiver[5] = {0, 4, 0, 4, 1};
constexpr int kPfdGpsReceiver = 4;
// Autopilot modes that light the engaged forms of the bugs.
constexpr int kPfdVviHoldMode = 14;
constexpr int kPfdHeadingHoldMode = 11;
// Palette entry of the turn-rate arc.
constexpr int kPfdTurnArcColor = 53;

float pfd_g_brt = 0.0f;
// Without this flag each call would take the instrument brightness again and undo what the knob
// has set.
bool pfd_g_brt_taken = false;

bool pfd_finite2(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// Frame f of the symbol strip, lit, turned by ang; a broken position or angle draws nothing.
void pfd_symbol(float x, float y, float ang, int f) {
  if (pfd_finite2(x, y) && std::isfinite(ang))
    plot_ins_overlay(x, y, ang, f, kPfdSymbolFrames, 1, 1, 1);
}
// The same unturned, on whole pixels.
void pfd_symbol_fixed(float x, float y, int f) {
  if (pfd_finite2(x, y)) plot_ins_overlay(x, y, 0.0f, f, kPfdSymbolFrames, 1, 0, 1);
}

// One text cell's width in art pixels.
float pfd_cell_width() { return tex_dx_vis[3] * inv_num_TEXT; }

// A fixed-digit readout whose sign takes the cell before the digits.
void pfd_readout(float x, float y, float v, int D, int d, float row) {
  const std::string t = PFD_digits(v, D, d);
  // The minus hangs out to the left so that the digits keep their columns when the value changes
  // sign.
  if (!t.empty() && t[0] == '-') x -= pfd_cell_width();
  TEXT_plot_string(x, y, t, row, kPfdFontRows);
}

// The clip box of the panel pass, in units of the slot (x1..x2, y1..y2).
void pfd_clip(float x1, float y1, float x2, float y2) {
  // The corner pair becomes a corner plus a size, both scaled to the screen by ins_size.
  PANEL_gl().scissors(x1 * ins_size, y1 * ins_size, (x2 - x1) * ins_size, (y2 - y1) * ins_size);
}

// Readings of the gyro the slot is wired to (element 2, or 3 on the emergency bus).
struct pfd_attitude_struct {
  float psi, the, phi;
};

pfd_attitude_struct pfd_attitude_in() {
  const int g = 2 + (ins_emer01 ? 1 : 0);
  return {flt[0].ind_psi_mag[g], flt[0].ind_the_deg[g], flt[0].ind_phi_deg[g]};
}

void pfd_brightness_knob() {
  // The box reaches 20 units each way from the knob centre (180, 112). Unlike the layout of the
  // drawn elements, it does not follow the scale s.
  if (!in_ins_box(160.0f, 92.0f, 200.0f, 132.0f)) return;
  const float dx = mnw.mx - (mnw.win_x + 180.0f * ins_size);
  const float dy = mnw.my - (mnw.win_y + 112.0f * ins_size);
  // A click changes the brightness by 0.1 and holding by 0.3 per second, so the full range takes a
  // little over three seconds.
  const float step = PFD_knob_step(dx, dy, mnw.mouse_clicked, mnw.delay_dragging, 0.1f, 0.3f,
                                   mnw.prd_FM, &mnw.cursor_type);
  const float b = pfd_g_brt + step;
  // A step that gives a broken sum leaves the previous brightness in place.
  pfd_g_brt = std::isfinite(b) ? fltlim(b, 0.0f, 1.0f) : pfd_g_brt;
}

void pfd_attitude(const pfd_attitude_struct& a, float s) {
  // One degree of pitch is two design units; the slip symbol below uses the same factor.
  const float ppd = 2.0f * s;
  const float clip_dx = 157.0f * s, clip_dy = 60.0f * s, yc = 56.0f * s;
  pfd_clip(-clip_dx, yc - clip_dy, clip_dx, yc + clip_dy);
  // The card slides along the aircraft's own vertical. At scale 1, pitch 10 with no bank moves it
  // 20 units down; at 90 degrees of bank the same 20 units go sideways.
  const float x = a.the * std::sin(a.phi * kPfdDegToRad) * ppd;
  const float y = yc - a.the * std::cos(a.phi * kPfdDegToRad) * ppd;
  if (pfd_finite2(x, y) && std::isfinite(a.phi)) plot_ins_overlay(x, y, -a.phi, 0, 1, 1, 1, 0);
  // The clip ends before the bank marks and fixed symbols are drawn, so it cuts only the attitude
  // card.
  PANEL_gl().scissors_end();
  // The marks turn against the bank: at phi = 30 the +30 mark stands at angle 0. Frames 2, 1 and 0
  // serve the three groups of marks.
  for (int m : {-45, 0, 45}) pfd_symbol(0.0f, yc, m - a.phi, 2);
  for (int m : {-60, -30, 30, 60}) pfd_symbol(0.0f, yc, m - a.phi, 1);
  for (int m : {-20, -10, 10, 20}) pfd_symbol(0.0f, yc, m - a.phi, 0);
  pfd_symbol_fixed(0.0f, yc, 3);
  pfd_symbol_fixed(flt[0].ind_slip_deg * ppd, yc, 4);
}

void pfd_deviation_scales(const pfd_source_struct& s0, float s, int side) {
  // Only the two NAV selections get scales; a GPS source or none leaves this part of the display
  // empty.
  const bool want_ils = s0.sel == 2 || s0.sel == 4;
  if (!want_ils) return;
  // Type 4 gives both lateral and vertical guidance, type 5 the lateral one alone.
  const bool have_loc = s0.type == 4 || s0.type == 5, have_ils = s0.type == 4;
  const float yc = 56.0f * s, loc_y = yc - 48.0f * s, gs_x = 54.0f * s;
  // One dot is 11.5 design units, so two dots move the marker 23. The vertical factor is negative:
  // a positive deflection moves its marker down.
  const float loc_def = nav.hdef_dots[s0.r][side] * 11.5f * s;
  const float gls_def = nav.vdef_dots[s0.r][side] * -11.5f * s;
  // Scales are drawn before their markers so that the markers lie on top. The same frames serve
  // both axes, turned 90 degrees for the lateral one, and frame 7 takes the place of a scale whose
  // signal is absent.
  if (have_loc) pfd_symbol(0.0f, loc_y, 90.0f, 5);
  if (have_ils) pfd_symbol_fixed(gs_x, yc, 5);
  if (have_loc) pfd_symbol(loc_def, loc_y, 90.0f, 6);
  if (have_ils) pfd_symbol_fixed(gs_x, yc + gls_def, 6);
  if (!have_loc) pfd_symbol(0.0f, loc_y, 90.0f, 7);
  if (!have_ils) pfd_symbol_fixed(gs_x, yc, 7);
  if (have_loc && !have_ils) TEXT_plot_string(30.0f * s, 3.0f * s, "loc", 2, kPfdFontRows);
  if (have_ils) {
    TEXT_plot_string(30.0f * s, 3.0f * s, "ils", 2, kPfdFontRows);
    TEXT_plot_string(47.0f * s, 18.0f * s, "ils", 2, kPfdFontRows);
  }
}

void pfd_vertical_speed(float s) {
  const float yc = 56.0f * s, vvi_x = 190.0f * s;
  const float v = flt[0].ind_vvi_fpm[ins_emer01 ? 1 : 0];
  const std::string n = PFD_vvi_number(v);
  // The number carries no sign; its place tells the direction, above the centre for a climb and
  // below it for a descent.
  if (!n.empty()) TEXT_plot_string(110.0f * s, v > 0.0f ? yc + 50.0f * s : yc - 60.0f * s, n, 0,
                                   kPfdFontRows);
  pfd_symbol(vvi_x, yc, 270.0f + PFD_vvi_deflection(v), 8);
  // The selected vertical speed goes through the same deflection curve as the needle, so the two
  // line up when the selection is met. Its frame changes while the hold mode is engaged.
  pfd_symbol(vvi_x, yc, 270.0f + PFD_vvi_deflection(nav.vvi_hold_fpm),
         nav.mode_alt_ == kPfdVviHoldMode ? 10 : 9);
}

void pfd_hsi(const pfd_attitude_struct& a, const pfd_source_struct src[3], float s, int side) {
  const int mode = nav.avi_hsi_mode;
  // Modes 1 and 3 use the large arc, other modes the small full circle.
  const bool big = mode == 1 || mode == 3;
  const float yc = (big ? -90.0f : -68.0f) * s, rad = (big ? 50.0f : 30.0f) * s;
  const panel_gl_struct& gl = PANEL_gl();
  // With its centre at -90 and the clip's lower edge at -60, only the upper part of the large card
  // shows.
  if (big) pfd_clip(-157.0f * s, -60.0f * s, 157.0f * s, 60.0f * s);
  // Ten-degree ticks and the five-degree ticks between them come from separate frames, each turned
  // by its value less the heading.
  for (int t = 0; t <= 350; t += 10) pfd_symbol(0.0f, yc, t - a.psi, big ? 15 : 13);
  for (int t = 5; t <= 355; t += 10) pfd_symbol(0.0f, yc, t - a.psi, big ? 14 : 12);
  static const char* const kCard[12] = {"N",  "3",  "6", "E",  "12", "15",
                                        "S",  "21", "24", "W", "30", "33"};
  for (int k = 0; k < 12; ++k) {
    // Angles run clockwise from the top: at heading 90, label 3 ("E") gets angle 0 and stands
    // straight up.
    const float ang = (30.0f * k - a.psi) * kPfdDegToRad;
    const float px = rad * std::sin(ang), py = yc + rad * std::cos(ang);
    if (!pfd_finite2(px, py)) continue;
    // Text starts at its left edge, so the label is moved back by about half its width, 3 units
    // for one character and 6 for two.
    const float back = (std::strlen(kCard[k]) == 1 ? 3.0f : 6.0f) * s;
    TEXT_plot_string(px - back, py - 6.0f * s, kCard[k], 3, kPfdFontRows);
  }
  if (big) {
    gl.scissors_end();
    // The pointers need a taller window than the card, down to -110 and up to 10, so the clip is
    // replaced rather than kept.
    pfd_clip(-157.0f * s, -110.0f * s, 157.0f * s, 10.0f * s);
  }
  const float track = PFD_track_angle(a.psi, flt[0].h_path, env.mag_var, flt[0].V_msc);
  const float obs_ang = src[0].course - a.psi;
  const float hdg_ang = PFD_heading_bug_angle(nav.hdg_hold_mag[side], a.psi, big ? 1 : 0);
  // This angle is used as it stands, without subtracting the heading as is done for the course.
  const float brg_ang = nav.rel_crs[src[1].r];
  const float loc_def = nav.hdef_dots[src[0].r][side] * 11.5f * s;
  // The bar is offset at right angles to the course: an offset of 23 goes fully to the right at
  // course angle 0 and fully down at 90.
  const float bar_dx = loc_def * std::cos(obs_ang * kPfdDegToRad);
  const float bar_dy = -loc_def * std::sin(obs_ang * kPfdDegToRad);
  pfd_symbol(0.0f, yc, track, 21);
  const bool held = nav.mode_hdng == kPfdHeadingHoldMode;
  pfd_symbol(0.0f, yc, hdg_ang, big ? (held ? 28 : 27) : (held ? 23 : 22));
  if (src[0].type != 0) {
    pfd_symbol(0.0f, yc, obs_ang + 90.0f, 16);
    // To and from share one frame, turned half round for from.
    if (src[0].ntf == 1) pfd_symbol(0.0f, yc, obs_ang, 17);
    if (src[0].ntf == 2) pfd_symbol(0.0f, yc, obs_ang + 180.0f, 17);
    pfd_symbol(0.0f, yc, obs_ang, 18);
    pfd_symbol(bar_dx, yc + bar_dy, obs_ang, 19);
  }
  if (src[1].type != 0) pfd_symbol(0.0f, yc, brg_ang, 20);
  pfd_symbol_fixed(0.0f, yc, 24);
  if (big) gl.scissors_end();
}

void pfd_turn_arc(float s) {
  const int t = PFD_turn_angle(flt[0].ind_TR_roll_deg[ins_emer01 ? 1 : 0]);
  if (t == 0) return;
  // One end is always 0, so the loop runs upwards for both directions: t = -30 walks -30 to -1, t
  // = 30 walks 0 to 29.
  const int a1 = t < 0 ? t : 0, a2 = t > 0 ? t : 0;
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 0, 3, 4, 9, 11);
  gl.color_index(kPfdTurnArcColor, pfd_g_brt);
  gl.disable(PANEL_GL_CULL_FACE);
  gl.begin(PANEL_GL_QUAD_STRIP);
  // Raw vertices need screen positions, so the window origin and ins_size are applied by hand
  // here, unlike in the overlay calls.
  const float k = ins_size;
  for (int a = a1; a < a2; ++a) {
    const float r = static_cast<float>(a) * kPfdDegToRad;
    gl.vertex(mnw.win_x + 55.0f * s * std::sin(r) * k,
              mnw.win_y + (-67.0f * s + 55.0f * s * std::cos(r)) * k);
    gl.vertex(mnw.win_x + 50.0f * s * std::sin(r) * k,
              mnw.win_y + (-67.0f * s + 50.0f * s * std::cos(r)) * k);
  }
  gl.end();
  gl.enable(PANEL_GL_CULL_FACE);
}

void pfd_readouts(const pfd_attitude_struct& a, float s, int side) {
  TEXT_plot_string(-145.0f * s, 5.0f * s, "TAS", 2, kPfdFontRows);
  TEXT_plot_string(-145.0f * s, -3.0f * s, " GS", 2, kPfdFontRows);
  pfd_readout(-125.0f * s, 5.0f * s, flt[0].AV_msc * con.msctokts, 3, 0, 0);
  // Ground speed comes from the two horizontal components alone, so climbing or descending does
  // not add to it.
  pfd_readout(-125.0f * s, -3.0f * s,
          std::sqrt(flt[0].vx * flt[0].vx + flt[0].vz * flt[0].vz) * con.msctokts, 3, 0, 0);
  TEXT_plot_string(-105.0f * s, 5.0f * s, "KTS", 0, kPfdFontRows);
  TEXT_plot_string(-105.0f * s, -3.0f * s, "KTS", 0, kPfdFontRows);
  // The selected right key picks the readout to mark: key 1 the altitude, key 3 the altimeter
  // setting. The marked one gets a symbol and font row 4.
  const int rk = nav.avi_rgt_hil;
  if (rk == 1) pfd_symbol(74.0f * s, 109.0f * s, 90.0f, 25);
  pfd_readout(62.0f * s, 103.0f * s, nav.alt_hold_ft_dial, 5, 0, rk == 1 ? 4 : 5);
  if (rk == 3) pfd_symbol(74.0f * s, 4.0f * s, 90.0f, 26);
  pfd_readout(62.0f * s, -2.0f * s, nav.baro_setting_HG[side], 4, 2, rk == 3 ? 4 : 0);
  pfd_readout(-6.0f * s, -18.0f * s, a.psi, 3, 0, 3);
  const bool big = nav.avi_hsi_mode == 1 || nav.avi_hsi_mode == 3;
  // The large arc takes more width, so the range text moves 15 units to the right to clear it.
  const float o = big ? 15.0f * s : 0.0f;
  const float range_nm = static_cast<float>(PFD_map_range_nm(nav.avi_map_range_sel));
  pfd_readout(o + 46.0f * s, -50.0f * s, range_nm, 3, 0, 3);
  TEXT_plot_string(o + 64.0f * s, -50.0f * s, "nm", 3, kPfdFontRows);
  // The wind is stored as a true direction and shown as magnetic: 355 with a variation of 10 reads
  // 5. The arrow below compares true with true and needs no variation.
  const float wind_dir = fltwrap(wind.final_dir_true + env.mag_var, 0.0f, 360.0f);
  pfd_readout(35.0f * s, -20.0f * s, wind_dir, 3, 0, 0);
  TEXT_plot_string(50.0f * s, -20.0f * s, "|  `", 0, kPfdFontRows);
  pfd_readout(55.0f * s, -20.0f * s, wind.final_spd_msc * con.msctokts, 2, 0, 0);
  const float arrow = PFD_wind_arrow_angle(wind.final_dir_true, flt[0].psi, flt[0].AV_msc);
  pfd_symbol(51.0f * s, -25.0f * s, arrow, 11);
}

}  // namespace

// ---- plain functions ----------------------------------------------------------------------------

pfd_source_struct PFD_source(int sel, int side) {
  pfd_source_struct s;
  s.sel = sel;
  // No selection returns the defaults, whose type 0 makes the drawing code and the text block skip
  // the source.
  if (sel == 0) return s;
  // A selection outside 0..4 falls back to receiver 0 for its values but gets no name.
  const bool known = sel >= 1 && sel <= 4;
  s.r = known ? kPfdSourceReceiver[sel] : 0;
  const int c = side ? 1 : 0;
  if (known) {
    s.name = kPfdSourceNames[sel];
    const char* id = nav.nav_id[s.r];
    // The length is bounded by the array, so an identifier that fills it without a terminator is
    // not read past its end.
    s.id.assign(id, strnlen(id, sizeof nav.nav_id[s.r]));
  }
  s.type = nav.nav_type[s.r];
  // For these types the kind of station replaces the identifier copied above.
  if (s.type == 3) s.id = "VOR";
  if (s.type == 4) s.id = "ILS";
  if (s.type == 5) s.id = "LOC";
  s.freq = nav.Nfreq[s.r];
  s.ntf = nav.ntf[s.r][c];
  s.course = nav.OBS_mag[s.r][c];
  s.bearing = nav.act_crs_mag[s.r];
  s.dist_nm = nav.dme_dist_nm[s.r];
  s.time_min = nav.dme_time[s.r];
  return s;
}

float PFD_scale(float screen_art_width) {
  return std::isfinite(screen_art_width) && screen_art_width > 0.0f
             ? screen_art_width / kPfdDesignWidth
             : 1.0f;
}

int PFD_map_range_nm(int sel) { return sel >= 0 && sel <= 6 ? kPfdRangeNm[sel] : 1; }

float PFD_vvi_deflection(float v) {
  // The scale has two slopes: 1500 fpm gives 25.2 + 5.04 = 30.24 degrees. Both parts are limited,
  // so anything beyond 2000 stays at 35.28.
  float f = 0.0252f * fltlim(v, -1000.0f, 1000.0f);
  if (v > 1000.0f) f += 0.01008f * fltlim(v - 1000.0f, -1000.0f, 1000.0f);
  if (v < -1000.0f) f += 0.01008f * fltlim(v + 1000.0f, -1000.0f, 1000.0f);
  return f;
}

std::string PFD_vvi_number(float fpm) {
  if (!std::isfinite(fpm) || (fpm <= 2000.0f && fpm >= -2000.0f)) return {};
  // -2346 fpm becomes 234.6 tens, rounds to 235 and is written as 2350.
  const double tens = std::round(std::fabs(static_cast<double>(fpm)) / 10.0) * 10.0;
  return PFD_digits(static_cast<float>(tens), 4);
}

float PFD_track_angle(float psi, float h_path, float mag_var, float v_msc) {
  return GHSI_track(psi, h_path + mag_var, v_msc) - psi;
}

float PFD_heading_bug_angle(float bug, float psi, int big) {
  // Brought the short way round first, so a bug just left of the nose stops at the left end of
  // the arc rather than the right.
  const float a = GHSI_short_angle(bug - psi);
  // The small circle shows the whole compass, so only the large arc limits the bug.
  return big ? fltlim(a, -60.0f, 60.0f) : a;
}

int PFD_turn_angle(float tr_roll_deg) {
  // Each unit of input is 1.8 degrees of arc: 20 gives 36, while 0.5 gives 0.9, which truncates to
  // 0 and draws no arc.
  const float t = tr_roll_deg * 1.8f;
  if (!std::isfinite(t)) return 0;
  // More than a half turn each way is no rate of turn; it would only make the strip endless.
  return static_cast<int>(fltlim(t, -180.0f, 180.0f));
}

float PFD_wind_arrow_angle(float wind_dir_true, float psi_true, float airspeed_msc) {
  return EFIS_wind_arrow_angle(wind_dir_true, psi_true, airspeed_msc);
}

std::string PFD_digits(float v, int D, int d) { return EFIS_text_number(v, D, d); }

float PFD_brightness() { return pfd_g_brt; }

void PFD_reset_statics() {
  pfd_g_brt = 0.0f;
  pfd_g_brt_taken = false;
  PFD_reset_select_times();
}

// ---- the displays -------------------------------------------------------------------------------

void update_glass_PFD() {
  // Leaving here without power also means that the brightness is not taken and no click is
  // handled.
  if (!ins_avio) return;
  const float s = PFD_scale(tex_dx_vis[2]);
  const int side = ins_copi01 ? 1 : 0;
  // The gyro is read once, so the horizon, compass card and heading readout agree within a frame.
  const pfd_attitude_struct a = pfd_attitude_in();
  // The sources are resolved before PFD_controls handles the keys, so a newly chosen source
  // appears on the next call.
  pfd_source_struct src[3];
  for (int k = 0; k < 3; ++k) src[k] = PFD_source(nav.avi_src[k], side);

  // ren.ins_brt is only borrowed: it must be put back before returning, or instruments drawn later
  // would take on the PFD's brightness.
  const float kept_brt = ren.ins_brt;
  if (!pfd_g_brt_taken) {
    pfd_g_brt = std::isfinite(kept_brt) ? fltlim(kept_brt, 0.0f, 1.0f) : 1.0f;
    pfd_g_brt_taken = true;
  }
  // The knob runs after the first take-over and before the value is applied, so a turn shows in
  // the same frame.
  pfd_brightness_knob();
  ren.ins_brt = pfd_g_brt;
  set_lit_ins(1);

  pfd_attitude(a, s);
  pfd_deviation_scales(src[0], s, side);
  pfd_vertical_speed(s);
  pfd_hsi(a, src, s, side);
  pfd_turn_arc(s);
  // The frame art goes over the attitude and HSI drawing; the readouts and key texts follow so
  // that it does not cover them.
  plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1, 1, 0, 2);
  pfd_readouts(a, s, side);
  PFD_controls(src, s);

  ren.ins_brt = kept_brt;
  set_lit_ins(0);
}

void update_glass_MFD() {
  if (!ins_avio) return;
  PANEL_hooks().efis_map();
}
