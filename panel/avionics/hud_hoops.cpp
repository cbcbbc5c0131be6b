// The approach hoops: runway outlines of the local airports and, for each runway end within 12 nm
// of the camera, fifteen open-topped gates along the extended centreline on a 5 % glide path, all
// green lines in world coordinates over the terrain (no depth test), like conformal HUD symbols.
// In the forward panel view they are clipped to the HUD glass.
#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/zoom.h"
#include "panel/avionics/hud.h"
#include "panel/panel_gl.h"
#include "render/camera.h"
#include "shell/menu_commands.h"

namespace {

constexpr float HOOP_BOX_NM = 24.0f;       // half-size of the runway selection box
constexpr float HOOP_APPROACH_NM = 12.0f;  // an end nearer than this gets hoops
constexpr float HOOP_FIRST_NM = 0.1f, HOOP_STEP_NM = 0.2f, HOOP_LAST_NM = 3.0f;
constexpr float HOOP_GRADIENT = 0.05f;     // metres of height a metre of distance
constexpr float HOOP_MIN_HALF_M = 10.0f;   // the half-height up to 1000 m out
constexpr float HOOP_HALF_PER_M = 0.01f;   // then 1 % of the distance
constexpr float HOOP_GREEN = 0.75f;        // hoops a little dimmer than the outlines
constexpr int HOOP_APT_TYPE = 1;           // land airports only

float hoop_nm() { return con.nmtomtrs > 0.0f ? con.nmtomtrs : 1852.0f; }

// Colours are given directly; night vision keeps only a green of the three channels' sum.
void hoop_hoop_color(float r, float g, float b, float a) {
  if (ren.night_vision_on) {
    g = r + g + b;
    g = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
    r = b = 0.0f;
  }
  PANEL_gl().color_rgba(r, g, b, a);
}

void hoop_segment(const float a[3], const float b[3]) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.vertex3(a[0], a[1], a[2]);
  gl.vertex3(b[0], b[1], b[2]);
}

bool hoop_in_box(const float p[3], const float box[4]) {
  return p[0] >= box[0] && p[0] <= box[1] && p[2] >= box[2] && p[2] <= box[3];
}

// The hoops of one runway end: threshold centre T, approach heading h_deg.
void hoop_plot_end(const float T[3], float h_deg, const hud_hoop_struct* hoops, int count,
                   float g1) {
  const float sh = std::sin(h_deg * con.degtorad), ch = std::cos(h_deg * con.degtorad);
  for (int i = 0; i < count; ++i) {
    const hud_hoop_struct& H = hoops[i];
    const float e = H.e;
    const float wx = 2.0f * e * ch, wz = 2.0f * e * sh;
    const float C[3] = {T[0] - H.d * sh, T[1] + HOOP_GRADIENT * H.d, T[2] + H.d * ch};
    hoop_hoop_color(0.0f, g1, 0.0f, H.alpha * ren.current_alpha);
    const float lt[3] = {C[0] - wx, C[1] + e, C[2] - wz};
    const float lb[3] = {C[0] - wx, C[1] - e, C[2] - wz};
    const float rt[3] = {C[0] + wx, C[1] + e, C[2] + wz};
    const float rb[3] = {C[0] + wx, C[1] - e, C[2] + wz};
    hoop_segment(lt, lb);
    hoop_segment(rt, rb);
    hoop_segment(lb, rb);
  }
}

}  // namespace

int HUD_hoops_octant(float psi) {
  if (psi < 45.0f) return 1;
  if (psi < 90.0f) return 2;
  if (psi < 135.0f) return 3;
  if (psi < 180.0f) return 4;
  if (psi < 225.0f) return 5;
  if (psi < 270.0f) return 6;
  if (psi < 315.0f) return 7;
  return 8;
}

void HUD_hoops_box(float psi, float vx, float vz, float box[4]) {
  const float r = HOOP_BOX_NM * hoop_nm();
  box[0] = vx - r;
  box[1] = vx + r;
  box[2] = vz - r;
  box[3] = vz + r;
  switch (HUD_hoops_octant(psi)) {
    case 2: case 3: box[0] = vx; break;
    case 6: case 7: box[1] = vx; break;
    case 4: case 5: box[2] = vz; break;
    default: box[3] = vz; break;  // octants 8 and 1
  }
}

int HUD_hoops_of_end(hud_hoop_struct out[HUD_HOOPS_PER_END + 1]) {
  const float mile = hoop_nm();
  int n = 0;
  // Accumulated in single precision, as the gates have always been spaced.
  for (float d = HOOP_FIRST_NM * mile; d <= HOOP_LAST_NM * mile && n <= HUD_HOOPS_PER_END;
       d += HOOP_STEP_NM * mile) {
    const float e = HOOP_HALF_PER_M * d > HOOP_MIN_HALF_M ? HOOP_HALF_PER_M * d : HOOP_MIN_HALF_M;
    float a = 1.0f - d / mile / HOOP_LAST_NM;
    a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    out[n++] = {d, e, a};
  }
  return n;
}

void HUD_HOOPS_plot() {
  const float mile = hoop_nm();
  const float app_vis = HOOP_APPROACH_NM * mile;
  const float g0 = ren.hud_brt, g1 = HOOP_GREEN * ren.hud_brt;
  const float vx = ren.view_xyz[0], vz = ren.view_xyz[2];
  float box[4];
  HUD_hoops_box(ren.final_psi, vx, vz, box);
  hud_hoop_struct hoops[HUD_HOOPS_PER_END + 1];
  const int per_end = HUD_hoops_of_end(hoops);

  const panel_gl_struct& gl = PANEL_gl();
  const bool clip = ren.view_type_act == MENU_CMD_VIEW_FORWARD;
  if (clip) {
    const veh_struct& v = veh[0];
    const float s = ins_size;
    int k = return_cockpit_array();
    if (k < 0 || k > 8) k = 0;
    const float p = zoom.scroll_pix();
    gl.scissors((v.HUD_ctr_x - v.HUD_del_x) * s, (v.HUD_ctr_y[k] - p - v.HUD_del_y) * s,
                2.0f * v.HUD_del_x * s, 2.0f * v.HUD_del_y * s);
  }
  gl.setstate(1, 0, 3, 5, 9, 11);
  gl.begin(PANEL_GL_LINES);
  int last = apt_lcl_max;
  if (last > 299) last = 299;
  for (int l = 0; l <= last; ++l) {
    const int w = apt_lcl_to_wrl[l];
    // A stale region list must not read past the airports.
    if (w < 0 || static_cast<size_t>(w) >= vec_apt.size()) continue;
    const vec_apt_struct& apt = vec_apt[w];
    if (apt.apt_type != HOOP_APT_TYPE) continue;
    for (const vec_rwy_struct& rwy : apt.rwy) {
      if (rwy.num_str[0] == 'x') continue;
      if (rwy.geo_ind < 0 || static_cast<size_t>(rwy.geo_ind) >= vec_rwy_geo.size()) continue;
      const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[rwy.geo_ind].vec_rwy_pol;
      if (pol.empty()) continue;
      const vec_rwy_pol_struct& p0 = pol.front();
      const vec_rwy_pol_struct& pn = pol.back();
      if (!hoop_in_box(p0.xyz[0], box) && !hoop_in_box(pn.xyz[1], box)) continue;
      hoop_hoop_color(0.0f, g0, 0.0f, ren.current_alpha);
      hoop_segment(pn.xyz[0], pn.xyz[1]);
      hoop_segment(pn.xyz[1], p0.xyz[1]);
      hoop_segment(p0.xyz[1], p0.xyz[0]);
      hoop_segment(p0.xyz[0], pn.xyz[0]);
      for (int end = 0; end < 2; ++end) {
        const vec_rwy_pol_struct& piece = end == 0 ? p0 : pn;
        const float h = end == 0 ? rwy.psi_true : rwy.psi_true + 180.0f;
        float T[3];
        for (int c = 0; c < 3; ++c) T[c] = 0.5f * (piece.xyz[0][c] + piece.xyz[1][c]);
        const float dx = T[0] - vx, dz = T[2] - vz;
        if (!(std::sqrt(dx * dx + dz * dz) < app_vis)) continue;
        hoop_plot_end(T, h, hoops, per_end, g1);
      }
    }
  }
  gl.end();
  if (clip) gl.scissors_end();
}
