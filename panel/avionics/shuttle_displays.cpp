// The orbiter's three glass displays: the primary flight tapes, the approach map that steers the
// heading round the alignment circle, and the entry pages that show how much energy is left.
//
// Positions are art pixels from the slot centre, times ins_size, as the text, digit and overlay
// routines take them; the filled boxes, outlines, lines and the circle go to the primitives in
// screen pixels from the slot origin (not scaled), as the displays were laid out.
#include "panel/avionics/shuttle_displays.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/art_contract.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"
#include "panel/panel_text.h"
#include "panel/tapes.h"

orb_horz_state_struct orb_horz;
orb_vert_state_struct orb_vert;

void ORB_reset_statics() {
  orb_horz = orb_horz_state_struct{};
  orb_vert = orb_vert_state_struct{};
}

namespace {

// Palette entries of the displays.
constexpr int kOrbColBox = 61;   // the tape boxes
constexpr int kOrbColLine = 62;  // outlines, circle, corridor, idle tabs
constexpr int kOrbColMark = 50;  // the nominal line, scales, the current tab
constexpr int kOrbColLit = 42;

// Text cells of the layer font: 53 a row.
float sd_text_cell() { return tex_dx_vis[3] / TXT_DIM; }

// A value limited to lo..hi; not a number counts as lo, so nothing is drawn at a NaN position.
float sd_lim(float v, float lo, float hi) { return std::isnan(v) ? lo : fltlim(v, lo, hi); }

void sd_text(float x, float y, const std::string& s) { TEXT_plot_string(x, y, s, 0.0f, 1.0f); }

int sd_side() { return intlim(ins_copi01, 0, NAV_SIDES - 1); }

// ---- type 230 -----------------------------------------------------------------------------------

struct sd_prim_box_struct {
  float off_x, off_y;  // box centre from the instrument centre, screen pixels
  const char* label;
  float label_x;
  const char* unit;
  float unit_x;
  float x_num;
  int dig;
  float sma_tic_mod;
  int big_tic_mod, num_mod;
  float pix_per_unit;
  int dir;
  int decimals;
  float readout_x;  // the readout's pen, from the box centre
};

// The readouts stand 9 pixels left of their box centres, except the angle of attack's and the
// airspeed's: their boxes are only 30 pixels apart, and the angle's four cells (a sign cell more
// when negative) from there end 2 pixels before the airspeed's digits, so the two numbers read
// as one ("8.0280"). The angle's readout stands a cell further left (its sign cell still inside
// the face) and the airspeed's 3 pixels further right, leaving a clear cell between them even
// when the airspeed carries its sign.
constexpr sd_prim_box_struct kOrbPrimBoxes[5] = {
    {-100, 70, "ALPH", -12, "deg", -9, 3, 2, 1, 5, 5, 5, 2, 1, -16},
    {-70, 70, "KIAS", -12, "kt", -6, -1, 3, 5, 10, 10, 2, 1, 0, -6},
    {70, 70, "VERT", -12, "ft-s", -12, -9, 5, 1, 10, 10, 5, 2, 0, -9},
    {100, 70, "ALT", -9, "k-ft", -12, -13, 6, 1, 2, 2, 10, 1, 0, -9},
    {-100, -70, "DEC", -9, "ftss", -12, -1, 3, 1, 5, 5, 5, 2, 1, -9},
};
constexpr float kOrbTapeTick = 8.0f, kOrbTapeHalf = 50.0f;
constexpr int kOrbPrimDigitRows = 4;
constexpr float kOrbLabelY = 60.0f, kOrbNumberY = 56.0f, kOrbUnitsY = -64.0f;

float sd_prim_value(int box) {
  const flt_struct& f = flt[0];
  const int e = intlim(ins_emer01, 0, 1);
  switch (box) {
    case 0:
      return f.alpha * fltlim(f.V_msc, 0.0f, 1.0f);  // no angle while standing still
    case 1:
      return f.ind_v_kts[e];
    case 2:
      return f.ind_vvi_fpm[e] / 60.0f;
    case 3:
      return f.ind_h_ft[e] * 0.001f;
    default:
      return -f.g_axil * con.g * con.mtrstoft;
  }
}

// Three places of v with k decimals from the 4-row digit font: hundreds in row 2, tens in row 1,
// units (and the point and tenths for k = 1) in row 0; higher digits are not shown.
void sd_prim_readout(float v, int k, float readout_x) {
  constexpr int kPlaces = 15;
  int d[kPlaces];
  const int neg = NUM_digits(v, kPlaces, k, d);
  const float x0 = static_cast<float>(intround(mnw.win_x + readout_x * ins_size));
  const float y0 = static_cast<float>(intround(mnw.win_y + kOrbNumberY * ins_size));
  const float w = tex_dx_vis[3] / NUM_DIM * ins_size;
  const float rows = static_cast<float>(kOrbPrimDigitRows);
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(3, ins_index), 0, 0);
  gl.color_index(kOrbColLit, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  auto cell = [&](float x, int c, int row) {
    if (c >= 0) NUM_plot_dig_INLOOP(x, y0, c, row, 3, rows);
  };
  if (neg) cell(x0 - w, static_cast<int>(NUM_dash), 0);
  cell(x0, d[2], 2);
  cell(x0 + w, d[1], 1);
  if (k == 1) {
    if (d[0] >= 0) cell(x0 + 2.0f * w, static_cast<int>(NUM_period), 0);
    cell(x0 + 3.0f * w, d[0], 0);
  } else {
    cell(x0 + 2.0f * w, d[0], 0);
  }
  gl.end();
}

// ---- type 231 -----------------------------------------------------------------------------------

constexpr float kOrbTitleX = -55.0f, kOrbTitleY = 140.0f;
constexpr float kOrbClipX0 = -115.0f, kOrbClipX1 = 115.0f, kOrbClipY0 = -130.0f,
                kOrbClipY1 = 150.0f;
constexpr float kOrbGLoadY = -133.0f;
// The load factor's label is seven cells long: from -30 its colon's cell would be the one the
// value starts in, and the value's first digit would cover the colon. The line is moved a cell
// left and the value a cell right, so a blank cell (the sign's, when negative) parts label and
// value and the line stays centred under the map.
constexpr float kOrbGLoadLabelX = -36.0f, kOrbGLoadValueX = 18.0f;

// The approach of this frame, or false when there is none to fly.
bool sd_horz_geometry(orb_dest_struct* dest, orb_approach_struct* a) {
  if (!ORB_destination(dest)) return false;
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, dest->lat, dest->lon, dest->ele_m);
  const float tx = static_cast<float>(x - flt[0].dob_x);
  const float tz = static_cast<float>(z - flt[0].dob_z);
  // A point that is not a runway is approached along the line from the aircraft.
  const float psi = dest->runway ? dest->psi_rwy_deg : std::atan2(tx, -tz) * con.radtodeg;
  *a = ORB_approach(tx, tz, psi, dest->runway ? dest->half_len_m : 0.0f);
  return std::isfinite(a->T.x) && std::isfinite(a->T.z);
}

void sd_horz_label(orb_pix_struct p, const char* marker, const std::string& name) {
  sd_text(p.x - 2.0f, p.y - 3.0f, marker);
  sd_text(p.x - 2.0f, p.y - 12.0f, name);
}

void sd_horz_draw(const orb_approach_struct& a) {
  const flt_struct& f = flt[0];
  const float sp = f.sin_psi, cp = f.cos_psi;
  const float scale = ORB_map_scale(a, sp, cp);
  auto at = [&](orb_vec_struct p) { return ORB_map_point(ORB_heading_up(p, sp, cp), scale); };
  const orb_pix_struct T = at(a.T), F = at(a.F), M = at(a.M), H1 = at(a.H1), H2 = at(a.H2);
  const orb_fixes_struct& fx = orb_horz.fixes;
  const panel_gl_struct& gl = PANEL_gl();
  const float s = ins_size;

  sd_text(kOrbTitleX, kOrbTitleY, "Horizontal Situation 1");
  gl.scissors(kOrbClipX0 * s, kOrbClipY0 * s, (kOrbClipX1 - kOrbClipX0) * s,
              (kOrbClipY1 - kOrbClipY0) * s);
  // A broken heading (not a number) leaves the map empty rather than sending NaN vertices.
  bool drawable = std::isfinite(scale);
  for (const orb_pix_struct& p : {T, F, M, H1, H2})
    drawable = drawable && std::isfinite(p.x) && std::isfinite(p.y);
  if (drawable) {
    gl.framecircle(kOrbColLine, M.x, M.y, a.R * scale);
    gl.line(kOrbColLine, 1.0f, F.x, F.y, T.x, T.y);
    sd_horz_label(H1, fx.hac1 ? "x" : "o", fx.hac1 ? " " : "1");
    sd_horz_label(H2, fx.hac2 ? "x" : "o", fx.hac2 ? " " : "2");
    sd_horz_label(F, fx.final_app ? "x" : "o", fx.final_app ? " " : "3");
    sd_text(T.x - 2.0f, T.y - 3.0f, "o");
    sd_text(T.x - 11.0f, T.y - 12.0f,
            std::string(nav.nav_id[4], strnlen(nav.nav_id[4], sizeof nav.nav_id[4])));
    for (const float* p : orb_horz.pred) {
      const orb_pix_struct q = at({p[0], p[1]});
      if (std::isfinite(q.x) && std::isfinite(q.y))
        plot_ins_overlay(q.x, q.y, 0.0f, 1, 2.0f, 1, 0, 0);
    }
  }
  plot_ins_overlay(0.0f, ORB_MAP_OWN_Y, 0.0f, 0, 2.0f, 1, 0, 0);
  gl.scissors_end();

  sd_text(kOrbGLoadLabelX, kOrbGLoadY, "G-Load:");
  const std::string g = ORB_tenths_text(f.g_nrml, 1);
  sd_text(kOrbGLoadValueX - (g[0] == '-' ? sd_text_cell() : 0.0f), kOrbGLoadY, g);
}

// ---- type 232 -----------------------------------------------------------------------------------

constexpr float kOrbBoxX0 = -67.0f, kOrbBoxX1 = 111.0f, kOrbBoxY0 = -98.0f, kOrbBoxY1 = 98.0f;
constexpr float kOrbCorridor = 20.0f;
constexpr float kOrbTrendLimit = 178.0f;
// Energy height of the orbiter: v^2 / 64.34 (ft/s, ft).
constexpr float kOrbOwnTwoG = 64.34f;

std::string sd_whole_text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::trunc(v)));
  return buf;
}

std::string sd_value_text(orb_quantity_enum q, int i) {
  switch (q) {
    case ORB_VELOCITY:
      return sd_whole_text(con.fpstokts * ORB_nomin_vel[i]) + "kt";
    case ORB_ENERGY:
      return sd_whole_text(ORB_nomin_enr(i) * 0.001f) + "kft";
    default:
      return sd_whole_text(ORB_nomin_alt[i]) + "ft";
  }
}

float sd_text_len(const std::string& s) { return static_cast<float>(s.size()); }

void sd_vert_frame(int page) {
  const panel_gl_struct& gl = PANEL_gl();
  sd_text(-90.0f, 140.0f, ORB_page_title(page));
  for (int i = 0; i < ORB_PAGES; ++i) {
    const float x = -100.0f + 30.0f * static_cast<float>(i);
    gl.fillrect(i == page ? kOrbColMark : kOrbColLine, 1.0f, x, -112.0f, 21.0f, 10.0f);
    sd_text(x + 4.0f, -113.0f, ORB_page_tab(i));
  }
  gl.framerect(kOrbColLine, 1.0f, kOrbBoxX0, kOrbBoxY0, kOrbBoxX1 - kOrbBoxX0,
               kOrbBoxY1 - kOrbBoxY0);
  sd_text(-64.0f, -3.0f, sd_whole_text(ORB_nomin_dis[page + 1]) + "nm");
  const std::string start = sd_whole_text(ORB_nomin_dis[page]) + "nm";
  sd_text(kOrbBoxX1 - 6.0f * sd_text_len(start), -3.0f, start);
  const orb_quantity_enum q = ORB_page_quantity(page);
  const std::string lo = sd_value_text(q, page + 1), hi = sd_value_text(q, page);
  sd_text(22.0f - 3.0f * sd_text_len(lo), -98.0f, lo);
  sd_text(22.0f - 3.0f * sd_text_len(hi), 87.0f, hi);
}

// The trail, the trend and the bank side: once per frame, however many displays draw.
void sd_vert_advance(int page, const orb_entry_plot_struct& p) {
  orb_vert_state_struct& v = orb_vert;
  if (page > 4) return;
  if (page != v.old_mode) {
    v.old_mode = page;
    v.last_time = -999.0f;
    for (int i = 0; i < orb_vert_state_struct::kTrail; ++i) {
      v.path_x[i] = p.x_o;
      v.path_y[i] = p.y_o;
    }
  }
  const float T = page <= 2 ? 30.0f : 15.0f;
  if (v.last_time + T < mnw.totl_time) {
    v.last_time = mnw.totl_time;
    v.path_x[v.orb_index] = p.x_o;
    v.path_y[v.orb_index] = p.y_o;
    v.orb_index = (v.orb_index + 1) % orb_vert_state_struct::kTrail;
  }
  const float dt = mnw.prd_FM;
  const float off = p.y_o - p.y_n;
  if (dt > 0.0f && std::isfinite(off)) {
    v.x_predictor =
        v.x_predictor * (1.0f - dt / 2.0f) + T * ((off - v.o_energy_offset) / dt) * dt / 2.0f;
    v.o_energy_offset = off;
  }
  v.roll_dir = ORB_roll_dir(v.roll_dir, nav.act_crs_mag[4]);
}

void sd_vert_guidance(const orb_entry_plot_struct& p) {
  const panel_gl_struct& gl = PANEL_gl();
  const flt_struct& f = flt[0];
  const float c = nav.act_crs_mag[4];
  const float bank = ORB_bank_deg(p.rho);
  gl.line(kOrbColMark, 1.0f, -60.0f, 80.0f, 20.0f, 80.0f);
  for (float x : {-62.0f, -22.0f, 18.0f}) sd_text(x, 72.0f, "|");
  sd_text(-48.0f, 65.0f, "delta roll");

  sd_text(-48.0f, 55.0f, "Q:");
  const std::string q = ORB_tenths_text(f.Qstatic * con.meptoenp, 4);
  sd_text(-36.0f - (q[0] == '-' ? sd_text_cell() : 0.0f), 55.0f, q);

  sd_text(-48.0f, 45.0f, "dest:");
  const float d = std::fabs(c - 90.0f);
  char deg[8] = "  ";
  if (std::isfinite(d))
    std::snprintf(deg, sizeof deg, "%02d", static_cast<int>(fltmin2(d, 90.0f)) % 100);
  sd_text(-18.0f, 45.0f, deg);
  sd_text(0.0f, 45.0f, std::fabs(c) <= 90.0f ? "left" : "right");

  const float delta = sd_lim((orb_vert.roll_dir == 2 ? bank : -bank) - f.phi, -60.0f, 60.0f);
  sd_text(delta * 40.0f / 60.0f - 20.0f - 3.0f, 80.0f, "v");
}

void sd_vert_alpha_decel() {
  const panel_gl_struct& gl = PANEL_gl();
  const flt_struct& f = flt[0];
  sd_text(-108.0f, 88.0f, "alp dec");
  gl.line(kOrbColMark, 1.0f, -92.0f, -95.0f, -92.0f, 80.0f);
  for (int i = 0; i <= 50; i += 5) {
    const std::string n = std::to_string(i);
    sd_text(-109.0f + (i < 10 ? 6.0f : 0.0f), 3.5f * static_cast<float>(i) - 101.0f, n + " - " + n);
  }
  auto y_of = [](float v) { return 3.5f * sd_lim(v, 0.0f, 50.0f) - 98.0f; };
  sd_text(-98.0f, y_of(ORB_alpha_desired(orb_vert.vel_fs)), ">");
  sd_text(-98.0f, y_of(f.alpha), ">");
  sd_text(-89.0f, y_of(ORB_decel_desired(orb_vert.vel_fs)), "<");
  sd_text(-89.0f, y_of(-f.g_axil * con.g * con.mtrstoft), "<");
}

void sd_vert_energy_scale(const orb_entry_plot_struct& p) {
  PANEL_gl().line(kOrbColMark, 1.0f, 80.0f, -90.0f, 80.0f, -10.0f);
  sd_text(81.0f, -16.0f, "-hi");
  sd_text(46.0f, -56.0f, "energy -nom");
  sd_text(81.0f, -96.0f, "-lo");
  const float o = ORB_energy_offset(orb_vert.enr_ft - p.q_n);
  sd_text(76.0f, o - 50.0f - 6.0f, ">");
}

}  // namespace

void update_orb_prim() {
  if (!ins_avio) return;
  const panel_gl_struct& gl = PANEL_gl();
  for (int b = 0; b < 5; ++b) {
    const sd_prim_box_struct& k = kOrbPrimBoxes[b];
    const float v = sd_prim_value(b);
    mnw.win_x += k.off_x;
    mnw.win_y += k.off_y;
    gl.fillrect(kOrbColBox, 1.0f, -12.0f, -kOrbTapeHalf, 24.0f, 2.0f * kOrbTapeHalf);
    plot_clear_tape(k.x_num, kOrbTapeTick, 0.0f, kOrbTapeHalf, v, k.dig, k.sma_tic_mod,
                    k.big_tic_mod, k.num_mod, k.pix_per_unit, k.dir, kOrbPrimDigitRows);
    sd_text(k.label_x, kOrbLabelY, k.label);
    sd_text(k.unit_x, kOrbUnitsY, k.unit);
    sd_prim_readout(v, k.decimals, k.readout_x);
    mnw.win_x -= k.off_x;
    mnw.win_y -= k.off_y;
  }
}

void update_orb_horz() {
  if (!ins_avio) return;
  orb_dest_struct dest;
  orb_approach_struct a;
  if (!sd_horz_geometry(&dest, &a)) return;
  const flt_struct& f = flt[0];
  if (PANEL_new_frame(&orb_horz.stamp)) {
    ORB_predict_step(orb_horz.pred, f.vx, f.vz, f.ax, f.az, mnw.prd_FM);
    if (mnw.first_miss_cycle) orb_horz.fixes = orb_fixes_struct{};
    ORB_pass_fixes(a, &orb_horz.fixes);
  }
  const float dis = ORB_dis_nm(a, orb_horz.fixes);
  const float course = ORB_course_mag(ORB_next_point(a, orb_horz.fixes), env.mag_var);
  // A broken flight state must not steer the autopilot.
  if (std::isfinite(dis)) orb_horz.dis_nm = dis;
  if (std::isfinite(course)) {
    nav.OBS_mag[4][sd_side()] = course;
    nav.hdg_hold_mag[sd_side()] = course;
  }
  sd_horz_draw(a);
}

void update_orb_vert() {
  if (!ins_avio) return;
  orb_dest_struct dest;
  if (!ORB_destination(&dest)) return;
  const flt_struct& f = flt[0];
  orb_vert_state_struct& v = orb_vert;
  v.alt_ft = static_cast<float>(f.dob_y - dest.ele_m) * con.mtrstoft;
  v.vel_fs = f.V_msc * con.mtrstoft;
  v.enr_ft = v.vel_fs * v.vel_fs / kOrbOwnTwoG + v.alt_ft;
  const int page = ORB_page(orb_horz.dis_nm);
  v.page = page;
  sd_vert_frame(page);

  const orb_entry_plot_struct p =
      ORB_entry_plot(page, orb_horz.dis_nm, v.vel_fs, v.alt_ft, v.enr_ft);
  const panel_gl_struct& gl = PANEL_gl();
  gl.line(kOrbColLine, 1.0f, p.x_lo - kOrbCorridor, p.y_lo, p.x_hi - kOrbCorridor, p.y_hi);
  gl.line(kOrbColMark, 1.0f, p.x_lo, p.y_lo, p.x_hi, p.y_hi);
  gl.line(kOrbColLine, 1.0f, p.x_lo + kOrbCorridor, p.y_lo, p.x_hi + kOrbCorridor, p.y_hi);

  if (PANEL_new_frame(&v.stamp)) sd_vert_advance(page, p);
  const bool entry = page <= 4;
  if (entry)
    for (int i = 0; i < orb_vert_state_struct::kTrail; ++i)
      plot_ins_overlay(sd_lim(v.path_x[i], kOrbBoxX0, kOrbBoxX1),
                       sd_lim(v.path_y[i], kOrbBoxY0, kOrbBoxY1), 0.0f, 2, 3.0f, 1, 0, 0);

  const bool inside =
      p.x_o >= kOrbBoxX0 && p.x_o <= kOrbBoxX1 && p.y_o >= kOrbBoxY0 && p.y_o <= kOrbBoxY1;
  const bool blink_on = std::fmod(std::trunc(2.0 * mnw.totl_time), 2.0) == 0.0;
  if (inside || blink_on)
    plot_ins_overlay(sd_lim(p.x_o, kOrbBoxX0, kOrbBoxX1), sd_lim(p.y_o, kOrbBoxY0, kOrbBoxY1),
                     std::isfinite(f.the) ? f.the : 0.0f, 0, 3.0f, 1, 1, 0);

  if (entry) {
    const float px = sd_lim(p.x_o - sd_lim(v.x_predictor, -kOrbTrendLimit, kOrbTrendLimit),
                            kOrbBoxX0, kOrbBoxX1);
    plot_ins_overlay(px, sd_lim(p.y_o, kOrbBoxY0, kOrbBoxY1), 0.0f, 1, 3.0f, 1, 0, 0);
    sd_vert_guidance(p);
    sd_vert_alpha_decel();
  } else {
    sd_vert_energy_scale(p);
  }
}
