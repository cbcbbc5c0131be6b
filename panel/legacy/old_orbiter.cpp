// The legacy orbiter displays.
#include "panel/legacy/old_orbiter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/avionics/shuttle_guidance.h"
#include "panel/legacy/old_attitude.h"
#include "panel/legacy/old_heading.h"
#include "panel/legacy/old_loop.h"
#include "panel/legacy/old_orbiter_internal.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"

float OLD_dis_nm = 0.0f;

namespace {

// ---- primary display ----------------------------------------------------------------------------

// The two rows (attitude indicator with four tapes above, HSI with the deceleration tape below)
// and, relative to a tape's centre, the heights of its label, readout and unit text. Offsets are
// panel pixels at every slot size: the instruments and glyphs size themselves.
constexpr float OB_TOP_ROW_Y = 70.0f, OB_BOT_ROW_Y = -75.0f;
constexpr float OB_TAPE_LABEL_Y = 70.0f, OB_TAPE_NUMBER_Y = 56.0f, OB_TAPE_UNITS_Y = -65.0f;
constexpr int OB_WHITE = 43, OB_TAPE_BG = 61, OB_DEC_BG = 49, OB_DEC_INK = 66, OB_POINTER = 65;
constexpr int OB_FONT = 110;
constexpr float OB_NO_WRAP = 9999.0f;
// A readout never needs more than this; beyond it (and for a non-finite value) the cells would
// only show the scientific form or nothing.
constexpr float OB_SHOWN_LIMIT = 1e6f;

struct ob_tape_struct {
  const char* label;
  const char* units;
  float x, y;              // centre from the slot
  int ink, bg;
  float step;
  int modnum;
  float pix_per_unit;
  int dir;
  float label_x, label_y, units_x, units_y, number_x, number_y;
  int dec;
};
constexpr ob_tape_struct OB_TAPES[] = {
    {"ALPH", "deg", -100, OB_TOP_ROW_Y, OB_WHITE, OB_TAPE_BG, 1.0f, 5, 10.0f, 2, -12,
     OB_TAPE_LABEL_Y, -9, OB_TAPE_UNITS_Y, -9, OB_TAPE_NUMBER_Y, 1},
    {"KIAS", "kt", -70, OB_TOP_ROW_Y, OB_WHITE, OB_TAPE_BG, 5.0f, 10, 2.0f, 1, -12, OB_TAPE_LABEL_Y,
     -6, OB_TAPE_UNITS_Y, -9, OB_TAPE_NUMBER_Y, 0},
    {"VERT", "ft/s", 70, OB_TOP_ROW_Y, OB_WHITE, OB_TAPE_BG, 1.0f, 5, 10.0f, 2, -12,
     OB_TAPE_LABEL_Y, -12, OB_TAPE_UNITS_Y, -6, OB_TAPE_NUMBER_Y, 0},
    {"ALT", "ft", 100, OB_TOP_ROW_Y, OB_WHITE, OB_TAPE_BG, 1.0f, 5, 10.0f, 1, -9, OB_TAPE_LABEL_Y,
     -6, OB_TAPE_UNITS_Y, -12, OB_TAPE_NUMBER_Y, 0},
    {"DEC", "f/s", -100, OB_BOT_ROW_Y, OB_DEC_INK, OB_DEC_BG, 0.5f, 1, 20.0f, 2, 14, 6, 14, -12,
     14, -3, 1},
};
constexpr int OB_ALPH = 0, OB_KIAS = 1, OB_VERT = 2, OB_ALT = 3, OB_DEC = 4;

float ob_fin(float v) { return std::isfinite(v) ? v : 0.0f; }
float ob_shown(float v) { return fltlim(ob_fin(v), -OB_SHOWN_LIMIT, OB_SHOWN_LIMIT); }

}  // namespace

void OLD_update_orb_prim() {
  const flt_struct& f = flt[0];
  const int e = ins_emer01 ? 1 : 0;
  const float x0 = mnw.win_x, y0 = mnw.win_y;
  // The attitude indicator and HSI draw their glass forms for this type, centred on the origin.
  mnw.win_y = y0 + OB_TOP_ROW_Y;
  OLD_update_arthoriz();
  mnw.win_x = x0;
  mnw.win_y = y0 + OB_BOT_ROW_Y;
  OLD_update_DG_HSI();
  mnw.win_x = x0;
  mnw.win_y = y0;

  // The angle of attack fades in over the first metre per second, so it reads 0 at rest.
  float value[5];
  value[OB_ALPH] = ob_shown(f.alpha * fltlim(ob_fin(f.V_msc), 0.0f, 1.0f));
  value[OB_KIAS] = ob_shown(f.ind_v_kts[e]);
  value[OB_VERT] = ob_shown(f.ind_vvi_fpm[e] / 60.0f);
  value[OB_ALT] = ob_shown(f.ind_h_ft[e] * 0.001f);
  value[OB_DEC] = ob_shown(-f.g_axil * con.g * con.mtrstoft);
  const panel_gl_struct& gl = PANEL_gl();
  for (int k = 0; k < 5; ++k) {
    const ob_tape_struct& t = OB_TAPES[k];
    mnw.win_x = x0 + t.x;
    mnw.win_y = y0 + t.y;
    gl.fillrect(t.bg, 1.0f, -12.0f, -50.0f, 24.0f, 100.0f);
    OLD_plot_clear_tape(t.ink, OB_POINTER, -11.0f, 10.0f, 0.0f, 50.0f, -999.0f, value[k], t.step,
                        t.modnum, t.pix_per_unit, t.dir, 0, OB_FONT);
    OLD_OGL_string(OB_WHITE, t.label_x, t.label_y, t.label, OB_NO_WRAP, OB_FONT);
    if (k == OB_ALT) OLD_OGL_string(OB_WHITE, 6.0f, OB_TAPE_NUMBER_Y, "k", OB_NO_WRAP, OB_FONT);
    OLD_OGL_string(OB_WHITE, t.units_x, t.units_y, t.units, OB_NO_WRAP, OB_FONT);
    OLD_OGL_number(OB_WHITE, t.number_x, t.number_y, value[k], 3, t.dec, 1, OB_FONT);
  }
  mnw.win_x = x0;
  mnw.win_y = y0;
  OLD_OGL_number(OB_WHITE, -82.0f, -20.0f, ob_shown(f.Mach), 4, 2, 0, OB_FONT);
  OLD_OGL_string(OB_WHITE, -82.0f, -29.0f, "MACH", OB_NO_WRAP, OB_FONT);
}

namespace {

// ---- horizontal situation -----------------------------------------------------------------------

// The map: the aircraft 100 pixels below the centre, 110 to either side and 200 ahead, clipped to
// the square of 115 about the centre.
constexpr float OH_OWN_Y = -100.0f, OH_HALF_X = 110.0f, OH_AHEAD = 200.0f, OH_CLIP = 115.0f;
constexpr int OH_TITLE_COL = 50, OH_MAP_COL = 62, OH_GLOAD_COL = 44;
constexpr int OH_PREDICTION_NEEDLE = 40, OH_ORBITER_NEEDLE = 42;
constexpr int OH_DEST_RECEIVER = 4;
constexpr float OH_FAR = 1e6f;

// Shared by every 231 slot: the smoothed 20, 40 and 60 s displacements, the passed fixes and the
// frame they last moved in.
float g_oh_pred[3][2] = {};
orb_fixes_struct g_oh_fixes;
float g_oh_stamp = -1.0f;

// The approach of this frame relative to the aircraft, or false when there is nothing to fly to.
// A destination that is not a runway is approached along the line from the aircraft.
bool oh_geometry(orb_approach_struct* a) {
  orb_dest_struct dest;
  if (!ORB_destination(&dest)) return false;
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, dest.lat, dest.lon, dest.ele_m);
  const float tx = static_cast<float>(x - flt[0].dob_x);
  const float tz = static_cast<float>(z - flt[0].dob_z);
  const float psi = dest.runway ? dest.psi_rwy_deg : std::atan2(tx, -tz) * con.radtodeg;
  *a = ORB_approach(tx, tz, psi, dest.runway ? dest.half_len_m : 0.0f);
  return std::isfinite(a->T.x) && std::isfinite(a->T.z);
}

// A waypoint's marker ("x" passed, "o" ahead) and its number (a blank once passed).
void oh_marker(orb_pix_struct p, bool passed, const char* number) {
  OLD_OGL_string(OH_MAP_COL, p.x - 2.0f, p.y - 3.0f, passed ? "x" : "o", OB_NO_WRAP, OB_FONT);
  OLD_OGL_string(OH_MAP_COL, p.x - 2.0f, p.y - 12.0f, passed ? " " : number, OB_NO_WRAP, OB_FONT);
}

}  // namespace

void OLD_update_orb_horz() {
  OLD_OGL_string(OH_TITLE_COL, -64.0f, 130.0f, "Horizontal Situation 1", OB_NO_WRAP, OB_FONT);
  orb_approach_struct a;
  if (!oh_geometry(&a)) return;
  const flt_struct& f = flt[0];
  if (PANEL_new_frame(&g_oh_stamp)) {
    // A broken flight state leaves the predictions where they were rather than poisoning them.
    float pred[3][2];
    for (int k = 0; k < 3; ++k) pred[k][0] = g_oh_pred[k][0], pred[k][1] = g_oh_pred[k][1];
    ORB_predict_step(pred, f.vx, f.vz, f.ax, f.az, mnw.prd_FM);
    bool finite = true;
    for (const auto& p : pred) finite = finite && std::isfinite(p[0]) && std::isfinite(p[1]);
    if (finite)
      for (int k = 0; k < 3; ++k) g_oh_pred[k][0] = pred[k][0], g_oh_pred[k][1] = pred[k][1];
    // A flight start forgets the last flight's fixes before this frame's tests.
    if (mnw.first_miss_cycle) g_oh_fixes = orb_fixes_struct{};
    ORB_pass_fixes(a, &g_oh_fixes);
  }
  const float dis = ORB_dis_nm(a, g_oh_fixes);
  if (std::isfinite(dis)) OLD_dis_nm = dis;
  // The autopilot's heading hold reads 0..360.
  const float course = ORB_course_mag(ORB_next_point(a, g_oh_fixes), env.mag_var);
  if (std::isfinite(course)) {
    float c = std::fmod(course, 360.0f);
    if (c < 0.0f) c += 360.0f;
    // A hair west of north would round up to 360 itself.
    if (c >= 360.0f) c = 0.0f;
    nav.hdg_hold_mag[ins_copi01 ? 1 : 0] = c;
  }

  // A broken heading draws north up; a point that cannot be placed lands far off the map.
  const bool heading_ok = std::isfinite(f.sin_psi) && std::isfinite(f.cos_psi);
  const float sp = heading_ok ? f.sin_psi : 0.0f, cp = heading_ok ? f.cos_psi : 1.0f;
  const float scale = ORB_map_scale(a, sp, cp, OH_HALF_X, OH_AHEAD);
  auto at = [&](orb_vec_struct p) {
    orb_pix_struct q = ORB_map_point(ORB_heading_up(p, sp, cp), scale, OH_OWN_Y);
    q.x = std::isfinite(q.x) ? fltlim(q.x, -OH_FAR, OH_FAR) : OH_FAR;
    q.y = std::isfinite(q.y) ? fltlim(q.y, -OH_FAR, OH_FAR) : OH_FAR;
    return q;
  };
  const orb_pix_struct T = at(a.T), F = at(a.F), M = at(a.M), H1 = at(a.H1), H2 = at(a.H2);
  const panel_gl_struct& gl = PANEL_gl();
  gl.scissors(-OH_CLIP, -OH_CLIP, 2.0f * OH_CLIP, 2.0f * OH_CLIP);
  gl.framecircle(OH_MAP_COL, M.x, M.y, ob_fin(a.R * scale));
  gl.line(OH_MAP_COL, 1.0f, F.x, F.y, T.x, T.y);
  oh_marker(H1, g_oh_fixes.hac1, "1");
  oh_marker(H2, g_oh_fixes.hac2, "2");
  oh_marker(F, g_oh_fixes.final_app, "3");
  OLD_OGL_string(OH_MAP_COL, T.x - 2.0f, T.y - 3.0f, "o", OB_NO_WRAP, OB_FONT);
  const std::string id(nav.nav_id[OH_DEST_RECEIVER],
                       strnlen(nav.nav_id[OH_DEST_RECEIVER], sizeof nav.nav_id[OH_DEST_RECEIVER]));
  OLD_OGL_string(OH_MAP_COL, T.x - 11.0f, T.y - 12.0f, id.c_str(), OB_NO_WRAP, OB_FONT);
  // The needle symbols are placed by the slot's size as well (the lines are not).
  for (const auto& p : g_oh_pred) {
    const orb_pix_struct q = at({p[0], p[1]});
    OLD_plot_INS_needle(q.x, q.y, 0.0f, OH_PREDICTION_NEEDLE);
  }
  OLD_plot_INS_needle(0.0f, OH_OWN_Y, 0.0f, OH_ORBITER_NEEDLE);
  OLD_OGL_string(OH_GLOAD_COL, -66.0f, -103.0f, "G-Load:", OB_NO_WRAP, OB_FONT);
  OLD_OGL_number(OH_GLOAD_COL, -24.0f, -103.0f, ob_shown(f.g_nrml), 2, 1, 1, OB_FONT);
  gl.scissors_end();
}

int OLD_EFIS_mode = 0;

namespace {

// ---- entry and vertical situation ---------------------------------------------------------------

constexpr int OV_TITLE_COL = 50, OV_LIT_TEXT = 44, OV_BOX_DARK = 67, OV_FRAME_COL = 62;
// Energy height of the orbiter: v^2 over twice the standard gravity in ft/s^2.
constexpr double OV_TWO_G_FT = 64.34;
// The plot frame and the distance band's centre (the band runs -47 .. 91).
constexpr float OV_FRAME_X = -67.0f, OV_FRAME_Y = -98.0f, OV_FRAME_W = 178.0f, OV_FRAME_H = 196.0f;
constexpr float OV_BAND_MID = 22.0f, OV_CELL = 6.0f;

float g_ov_alt_ft = 0.0f, g_ov_vel_fs = 0.0f, g_ov_enr_ft = 0.0f;

// The plot: the frame's edges, the trail and predictor symbols and the orbiter's.
constexpr float OV_X_MIN = -67.0f, OV_X_MAX = 111.0f, OV_Y_MIN = -98.0f, OV_Y_MAX = 98.0f;
constexpr float OV_GUIDE = 20.0f, OV_LEAD_MAX = 178.0f;
constexpr int OV_TRAIL_NEEDLE = 41, OV_ORBITER_NEEDLE = 43, OV_NOMINAL_COL = 50;
constexpr int OV_TRAIL = 6;
// The trail's state and the predictor's, shared by every 232 slot and stepped once a frame: the
// samples, the slot the next overwrites, the time of the last, the page they belong to, the lead
// and the deviation it last saw.
struct ov_plot_state_struct {
  float path_x[OV_TRAIL] = {}, path_y[OV_TRAIL] = {};
  int index = 0;
  float last_time = 0.0f;
  int old_mode = 999;
  float x_predictor = 0.0f;
  float o_energy_offset = 0.0f;
  float stamp = -1.0f;
};
ov_plot_state_struct g_ov;

// The nominal profile's band of the page, the trail and the predictor. Returns the plot for the
// readouts.
orb_entry_plot_struct ov_plot(int m, bool step) {
  const panel_gl_struct& gl = PANEL_gl();
  const orb_entry_plot_struct p =
      ORB_entry_plot(m, OLD_dis_nm, g_ov_vel_fs, g_ov_alt_ft, g_ov_enr_ft, false);
  gl.line(OV_FRAME_COL, 1.0f, p.x_lo - OV_GUIDE, p.y_lo, p.x_hi - OV_GUIDE, p.y_hi);
  gl.line(OV_NOMINAL_COL, 1.0f, p.x_lo, p.y_lo, p.x_hi, p.y_hi);
  gl.line(OV_FRAME_COL, 1.0f, p.x_lo + OV_GUIDE, p.y_lo, p.x_hi + OV_GUIDE, p.y_hi);
  // A place that is not a number (a distance past the last page's end) sits on the left edge.
  auto px = [](float x) { return std::isfinite(x) ? fltlim(x, OV_X_MIN, OV_X_MAX) : OV_X_MIN; };
  auto py = [](float y) { return std::isfinite(y) ? fltlim(y, OV_Y_MIN, OV_Y_MAX) : OV_Y_MIN; };
  const bool trail = ORB_page_quantity(m) != ORB_ALTITUDE;
  const float interval = ORB_page_quantity(m) == ORB_VELOCITY ? 30.0f : 15.0f;
  const float now = mnw.totl_time;
  if (trail && step) {
    if (g_ov.old_mode != m) {
      g_ov.old_mode = m;
      g_ov.last_time = -999.0f;
      for (int c = 0; c < OV_TRAIL; ++c) g_ov.path_x[c] = p.x_o, g_ov.path_y[c] = p.y_o;
    }
    if (g_ov.last_time + interval < now) {
      g_ov.last_time = now;
      g_ov.path_x[g_ov.index] = p.x_o;
      g_ov.path_y[g_ov.index] = p.y_o;
      g_ov.index = (g_ov.index + 1) % OV_TRAIL;
    }
  }
  if (trail)
    for (int c = 0; c < OV_TRAIL; ++c)
      OLD_plot_INS_needle(px(g_ov.path_x[c]), py(g_ov.path_y[c]), 0.0f, OV_TRAIL_NEEDLE);
  // Outside the frame the orbiter blinks, shown in the even half seconds.
  const bool inside = p.x_o >= OV_X_MIN && p.x_o <= OV_X_MAX && p.y_o >= OV_Y_MIN && p.y_o <= OV_Y_MAX;
  const double half_secs = std::isfinite(now) ? std::trunc(static_cast<double>(now) * 2.0) : 0.0;
  if (inside || std::fmod(half_secs, 2.0) == 0.0)
    OLD_plot_INS_needle(px(p.x_o), py(p.y_o), ob_fin(flt[0].the), OV_ORBITER_NEEDLE);
  if (!trail) return p;
  if (step) {
    // The lead follows the deviation's rate over the interval with a 2 s lag. A value that is not
    // a number (no place on the page, no frame period) leaves the lead and the last deviation.
    const float dev = p.y_o - p.y_n;
    const float prd = mnw.prd_FM;
    const float h = 0.5f * prd;
    const float lead = h * (dev - g_ov.o_energy_offset) / prd * interval + (1.0f - h) * g_ov.x_predictor;
    if (std::isfinite(lead) && prd > 0.0f) g_ov.x_predictor = fltlim(lead, -OV_LEAD_MAX, OV_LEAD_MAX);
    if (std::isfinite(dev)) g_ov.o_energy_offset = dev;
  }
  OLD_plot_INS_needle(px(p.x_o - g_ov.x_predictor), py(p.y_o), 0.0f, OV_TRAIL_NEEDLE);
  return p;
}

// The bank side the roll guidance commands (0 left, 2 right), shared and stepped once a frame.
int g_ov_roll_dir = 0;
constexpr int OV_RIGHT = 2;
constexpr int OV_COMMAND_COL = 47;
constexpr int OV_CROSS_RANGE_RECEIVER = 4;

void ov_text(int col, float x, float y, const char* text) {
  OLD_OGL_string(col, x, y, text, OB_NO_WRAP, OB_FONT);
}

// The column's place of a value 0..50 (degrees of attack or ft/s/s of deceleration), its glyphs
// 3 units lower.
float ov_column_y(float v) {
  return 3.5f * (std::isfinite(v) ? fltlim(v, 0.0f, 50.0f) : 0.0f) - 95.0f - 3.0f;
}

// The roll guidance, dynamic pressure, cross-range and the attack and deceleration column on the
// entry pages; the energy error on the altitude pages.
void ov_readouts(int m, const orb_entry_plot_struct& p, bool step) {
  const panel_gl_struct& gl = PANEL_gl();
  const flt_struct& f = flt[0];
  if (ORB_page_quantity(m) == ORB_ALTITUDE) {
    gl.line(OV_NOMINAL_COL, 1.0f, 80.0f, -90.0f, 80.0f, -10.0f);
    ov_text(OV_NOMINAL_COL, 80.0f, -13.0f, "-hi");
    ov_text(OV_NOMINAL_COL, 38.0f, -53.0f, "energy -nom");
    ov_text(OV_NOMINAL_COL, 80.0f, -93.0f, "-lo");
    // No nominal energy here (past the last page's end): the pointer rests on nominal.
    ov_text(OV_LIT_TEXT, 74.0f, ORB_energy_offset(g_ov_enr_ft - p.q_n) - 53.0f, ">");
    return;
  }
  const float b = nav.act_crs_mag[OV_CROSS_RANGE_RECEIVER];
  if (step && std::isfinite(b)) g_ov_roll_dir = ORB_roll_dir(g_ov_roll_dir, b);
  const float bank = ORB_bank_deg(p.rho);
  const float desired = g_ov_roll_dir == OV_RIGHT ? bank : -bank;
  const float e = fltlim(ob_fin(desired - f.phi), -60.0f, 60.0f);
  gl.line(OV_NOMINAL_COL, 1.0f, -60.0f, 80.0f, 20.0f, 80.0f);
  for (float x : {-62.0f, -22.0f, 18.0f}) ov_text(OV_NOMINAL_COL, x, 73.0f, "|");
  ov_text(OV_NOMINAL_COL, -48.0f, 65.0f, "delta roll");
  ov_text(OV_NOMINAL_COL, -48.0f, 55.0f, "Q:");
  OLD_OGL_number(OV_LIT_TEXT, -36.0f, 55.0f, ob_shown(f.Qstatic * con.meptoenp), 5, 1, 1, OB_FONT);
  ov_text(OV_NOMINAL_COL, -48.0f, 45.0f, "dest:");
  const float off = std::isfinite(b) ? fltlim(std::fabs(b - 90.0f), 0.0f, 90.0f) : 0.0f;
  OLD_OGL_number(OV_LIT_TEXT, -18.0f, 45.0f, off, 2, 0, 1, OB_FONT);
  ov_text(OV_NOMINAL_COL, 0.0f, 45.0f, std::fabs(b) > 90.0f ? "right" : "left");
  ov_text(OV_COMMAND_COL, e * 40.0f / 60.0f - 23.0f, 82.0f, "v");

  ov_text(OV_NOMINAL_COL, -112.0f, 87.0f, "alp dec");
  gl.line(OV_NOMINAL_COL, 1.0f, -92.0f, -95.0f, -92.0f, 80.0f);
  for (int k = 0; k <= 10; ++k) {
    const int v = 5 * k;
    const std::string label = std::to_string(v) + " - " + std::to_string(v);
    ov_text(OV_NOMINAL_COL, v < 10 ? -106.0f : -112.0f, 3.5f * static_cast<float>(v) - 98.0f,
            label.c_str());
  }
  const float decel = -f.g_axil * con.g * con.mtrstoft;
  ov_text(OV_COMMAND_COL, -99.0f, ov_column_y(ORB_alpha_desired(g_ov_vel_fs)), ">");
  ov_text(OV_LIT_TEXT, -99.0f, ov_column_y(f.alpha), ">");
  ov_text(OV_COMMAND_COL, -89.0f, ov_column_y(ORB_decel_desired(g_ov_vel_fs)), "<");
  ov_text(OV_LIT_TEXT, -89.0f, ov_column_y(decel), "<");
}

// The page titles as the legacy display lays them out: the energy pages two cells in, the
// altitude pages one (a tab is one blank cell of the legacy font).
std::string ov_title(int page) {
  std::string t = ORB_page_title(page);
  const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  if (page >= 3 && page <= 4) return "  " + t + "\t";
  if (page >= 5) return "\t" + t + "\t ";
  return t;
}

// A scale label: the value truncated toward zero, then its unit with no space.
std::string ov_label(float v, const char* unit) {
  const double t = std::isfinite(v) ? std::trunc(std::clamp(static_cast<double>(v), -1e9, 1e9)) : 0.0;
  return std::to_string(static_cast<long long>(t)) + unit;
}

}  // namespace

float OLD_TAEM_disX(float dis) { return ORB_page_x(OLD_EFIS_mode, dis); }

void OLD_update_orb_vert() {
  // The height reference is the destination's own elevation; nothing to fly to draws nothing.
  orb_dest_struct dest;
  if (!ORB_destination(&dest)) return;
  const flt_struct& f = flt[0];
  const double vel = static_cast<double>(f.V_msc) * con.mtrstoft;
  const float alt = static_cast<float>((f.dob_y - static_cast<double>(dest.ele_m)) * con.mtrstoft);
  const float enr = static_cast<float>(vel * vel / OV_TWO_G_FT + alt);
  g_ov_alt_ft = std::isfinite(alt) ? alt : 0.0f;
  g_ov_vel_fs = std::isfinite(vel) ? static_cast<float>(vel) : 0.0f;
  g_ov_enr_ft = std::isfinite(enr) ? enr : 0.0f;
  const int m = ORB_page(OLD_dis_nm);
  OLD_EFIS_mode = m;

  const panel_gl_struct& gl = PANEL_gl();
  OLD_OGL_string(OV_TITLE_COL, -110.0f, 130.0f, ov_title(m).c_str(), OB_NO_WRAP, OB_FONT);
  for (int k = 0; k < ORB_PAGES; ++k) {
    const bool lit = k == m;
    const float x = static_cast<float>(30 * k);
    gl.fillrect(lit ? OV_TITLE_COL : OV_BOX_DARK, 1.0f, -100.0f + x, -112.0f, 21.0f, 9.0f);
    OLD_OGL_string(lit ? OV_LIT_TEXT : OV_TITLE_COL, -98.0f + x, -111.0f, ORB_page_tab(k),
                   OB_NO_WRAP, OB_FONT);
  }
  gl.framerect(OV_FRAME_COL, 1.0f, OV_FRAME_X, OV_FRAME_Y, OV_FRAME_W, OV_FRAME_H);

  // The page's distance band and the ends of its vertical quantity.
  const std::string dislo = ov_label(OLD_nomin_dis[m + 1], "nm");
  const std::string dishi = ov_label(OLD_nomin_dis[m], "nm");
  std::string enrlo, enrhi;
  switch (ORB_page_quantity(m)) {
    case ORB_VELOCITY:
      enrlo = ov_label(con.fpstokts * OLD_nomin_vel[m + 1], "kt");
      enrhi = ov_label(con.fpstokts * OLD_nomin_vel[m], "kt");
      break;
    case ORB_ENERGY:
      enrlo = ov_label(0.001f * OLD_nomin_enr[m + 1], "kft");
      enrhi = ov_label(0.001f * OLD_nomin_enr[m], "kft");
      break;
    default:
      enrlo = ov_label(OLD_nomin_alt[m + 1], "ft");
      enrhi = ov_label(OLD_nomin_alt[m], "ft");
      break;
  }
  auto len = [](const std::string& s) { return static_cast<float>(s.size()); };
  OLD_OGL_string(OV_FRAME_COL, -65.0f, -3.0f, dislo.c_str(), OB_NO_WRAP, OB_FONT);
  OLD_OGL_string(OV_FRAME_COL, OV_FRAME_X + OV_FRAME_W - OV_CELL * len(dishi), -3.0f,
                 dishi.c_str(), OB_NO_WRAP, OB_FONT);
  OLD_OGL_string(OV_FRAME_COL, OV_BAND_MID - 0.5f * OV_CELL * len(enrlo), -95.0f, enrlo.c_str(),
                 OB_NO_WRAP, OB_FONT);
  OLD_OGL_string(OV_FRAME_COL, OV_BAND_MID - 0.5f * OV_CELL * len(enrhi), 89.0f, enrhi.c_str(),
                 OB_NO_WRAP, OB_FONT);
  const bool step = PANEL_new_frame(&g_ov.stamp);
  const orb_entry_plot_struct p = ov_plot(m, step);
  ov_readouts(m, p, step);
}
