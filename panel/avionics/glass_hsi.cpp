// The glass HSI forms and the airspeed trend arrow.
#include "panel/avionics/glass_hsi.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "panel/avionics/glass_hsi_internal.h"
#include "panel/ins_draw.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"
#include "panel/panel_text.h"
#include "panel/tapes.h"

namespace {

constexpr int GPS_RECEIVER = 4;
// The heading tape strip spans this many degrees across its visible width.
constexpr float TAPE_SPAN_DEG = 430.0f;
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
// Trend: art pixels per kt/s, the longest bar, the shortest bar drawn (screen pixels).
constexpr float TREND_PIX_PER_KTS = 5.0f;
constexpr float TREND_MAX_PIX = 60.0f;
constexpr float TREND_MIN_DRAWN = 5.0f;

// One filter serves all trend arrows; update_glass_ASI_trend steps it behind a frame gate, so
// several slots in one frame do not smooth it twice.
ghsi_trend_struct g_trend;
float g_trend_stamp = -1.0f;

// A type outside the table or a broken entry counts as 0, so an offset vanishes instead of
// spoiling the drawing.
float custom(const float* table) {
  const float v = ins_type >= 0 && ins_type < INS_CUS_TYPES ? table[ins_type] : 0.0f;
  return std::isfinite(v) ? v : 0.0f;
}

// Layer 1 frame f of n, lit, turned by ang about its centre at (x, y) when finite.
void turned_frame(float x, float y, float ang, int f, float n, int layer = 1) {
  if (std::isfinite(x) && std::isfinite(y) && std::isfinite(ang))
    plot_ins_overlay(x, y, ang, f, n, 1, 1, layer);
}

void tape_form(float H, float b, float c, float o) {
  plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 2);
  if (std::isfinite(H)) plot_solid_tape_horz(0, 0, H, -1, -1, 1);
  const float p = tex_dx_vis[0] / TAPE_SPAN_DEG;
  const float h = tex_dx_vis[2] / 2.0f;
  const float marks[3] = {c, b, o};
  for (int f = 0; f < 3; ++f) {
    // The angles arrive as plain differences: heading 10 and bug 350 give 340, which becomes -20
    // and lands left of centre. A NaN fails both comparisons below and draws nothing.
    const float x = p * GHSI_short_angle(marks[f]);
    if (x >= -h && x <= h) plot_ins_overlay(x, 0, 0, f, 3, 1, 0, 1);
  }
}

void rose_form(float H, float b, float c, float o, int r, int i, int s) {
  const panel_gl_struct& gl = PANEL_gl();
  const bool half = ins_type == 245 || ins_type == 483;
  const float d = nav.hdef_dots[i][s] * custom(cus_dat_7);
  const float c2 = custom(cus_dat_2);
  if (half) {
    const float W = tex_dx_vis[2] * ins_size, Hh = tex_dy_vis[2] * ins_size;
    // The clip box is set before the window origin moves, so it stays on the slot while the rose
    // centre shifts. Layer 2 is then plotted at -c2 to cancel the vertical shift.
    gl.scissors(-W / 2.0f, -Hh / 2.0f, W, Hh);
    mnw.win_x += custom(cus_dat_1) * ins_size;
    mnw.win_y += c2 * ins_size;
    plot_ins_overlay(0, -c2, 0, 0, 1, 1, 0, 2);
  }
  turned_frame(0, 0, -H, 0, 1, 0);
  // The bar moves at right angles to the course: with d = 10, o = 0 gives (10, 0) and o = 90 gives
  // (0, -10).
  const float dx = d * std::cos(-o * DEG_TO_RAD), dy = d * std::sin(-o * DEG_TO_RAD);
  const int ntf = nav.ntf[i][s];
  turned_frame(0, 0, o + 90.0f, 2, 9);
  if (ntf == 1) turned_frame(0, 0, o, 3, 9);
  if (ntf == 2) turned_frame(0, 0, o, 4, 9);
  turned_frame(0, 0, c, 7, 9);
  turned_frame(0, 0, b, 8, 9);
  const bool gps = i == GPS_RECEIVER;
  turned_frame(0, 0, o, gps ? 5 : 0, 9);
  if (gps || nav.nav_type[r] != 0) turned_frame(dx, dy, o, gps ? 6 : 1, 9);
  if (half)
    gl.scissors_end();
  else
    plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 2);
  NUM_plot_readout(-1.5f * tex_dx_vis[3] * inv_num_NUM, tex_dy_vis[2] / 2.0f - c2 + 3.0f, H, 3, 0,
                   3, 0);
}

}  // namespace

float GHSI_track(float heading, float ground_track, float speed_msc) {
  // Heading 90 and track 100 give 95 at 0.5 m/s; at 20 m/s the raw 290 is limited to 100.
  const float x = heading + speed_msc * (ground_track - heading);
  const float lo = std::fmin(heading, ground_track), hi = std::fmax(heading, ground_track);
  return fltlim(x, lo, hi);
}

float GHSI_short_angle(float deg) {
  if (!std::isfinite(deg)) return deg;
  // The remainder lies within one turn of zero, so a single correction is enough: 350 becomes -10,
  // and exactly 180 or -180 stays.
  float a = std::fmod(deg, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

float GHSI_trend_step(ghsi_trend_struct* f, float v, float t, float prd_fm, float speed_msc) {
  // With the clock standing still the previous rate is kept, which avoids dividing by almost zero.
  if (std::fabs(t - f->t_o) > 0.001f) f->del = (v - f->v_o) / (t - f->t_o);
  f->v_o = v;
  f->t_o = t;
  // The weight of the new rate follows the period: 0.02 s gives k = 0.04, so 4% new and 96% old.
  // Below 1 m/s, q fades the new rate out.
  const float k = 2.0f * prd_fm;
  const float q = std::isfinite(speed_msc) ? fltlim(speed_msc, 0.0f, 1.0f) : 0.0f;
  const float next = f->del * q * k + (1.0f - k) * f->accel;
  // A broken airspeed or clock would otherwise poison the shared filter for the rest of the run.
  if (std::isfinite(next)) {
    f->accel = next;
  } else {
    // accel keeps its last finite value. The stored rate is cleared because a step without clock
    // movement would use it again.
    f->del = 0.0f;
    if (!std::isfinite(f->v_o)) f->v_o = 0.0f;
    if (!std::isfinite(f->t_o)) f->t_o = 0.0f;
  }
  return f->accel;
}

float GHSI_trend_length(float accel) {
  return fltlim(TREND_PIX_PER_KTS * accel, -TREND_MAX_PIX, TREND_MAX_PIX);
}

void GHSI_reset_trend() {
  g_trend = ghsi_trend_struct{};
  g_trend_stamp = -1.0f;
}

void update_glass_HSI() {
  const int s = ins_copi01 ? 1 : 0;
  const int i = NAV_hsi_receiver(s);
  // The receiver whose station decides the deviation bar: NAV1 or NAV2 (the GPS always shows).
  const int r = i == GPS_RECEIVER ? 0 : i;
  const float H = flt[0].ind_psi_mag[(ins_emer01 ? 1 : 0) + 2];
  const float T = flt[0].h_path + env.mag_var;
  const float X = GHSI_track(H, T, flt[0].V_msc);
  // These differences are left unwrapped: a rotation does not care, and tape_form shortens them
  // itself.
  const float b = nav.hdg_hold_mag[s] - H;
  const float c = X - H;
  const float o = nav.OBS_mag[i][s] - H;
  if (ins_type == 244 || ins_type == 484)
    tape_form(H, b, c, o);
  else
    rose_form(H, b, c, o, r, i, s);
}

void update_glass_ASI_trend() {
  if (PANEL_new_frame(&g_trend_stamp))
    GHSI_trend_step(&g_trend, flt[0].ind_v_kts[ins_emer01 ? 1 : 0], mnw.totl_time, mnw.prd_FM,
                    flt[0].V_msc);
  const float a = GHSI_trend_length(g_trend.accel);
  const float L = a * ins_size;
  // Written as a negated test so that a NaN length also returns here.
  if (!(std::fabs(L) > TREND_MIN_DRAWN)) return;
  plot_ins_overlay(0, 0, 0, 0, 4, 1, 0, 0);
  plot_ins_overlay(0, a, 0, L < 0.0f ? 2 : 3, 4, 1, 0, 0);
  const float w = tex_dx_vis[0] * ins_size / 8.0f;
  const float span = tex_dx_tot[0] > 0.0f ? tex_dx_vis[0] / tex_dx_tot[0] : 0.0f;
  // s1 to s2 is the second quarter of the four-frame strip. Only a thin slice around its middle
  // row is stretched to the bar's length.
  const float s1 = 0.25f * span, s2 = 0.5f * span;
  const panel_gl_struct& gl = PANEL_gl();
  // A negative L reverses the quad's winding, so culling would drop one of the two directions.
  gl.disable(PANEL_GL_CULL_FACE);
  gl.quad2d(INS_layer_ref(0, ins_index), 42, 1.0f, -w, 0.0f, s1, 0.49f, -w, L, s1, 0.51f, w, L, s2,
            0.51f, w, 0.0f, s2, 0.49f, 1, 5);
  gl.enable(PANEL_GL_CULL_FACE);
}
