// The synthetic-vision, camera and TV-guided weapon window.
#include "panel/avionics/synthetic_vision.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/util.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/synthetic_vision_internal.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "platform/random.h"
#include "shell/xcam.h"

namespace {

constexpr float kSvNmToM = 1852.0f;
// In metres, 7 x 1852 = 12964. It is the fixed visibility of type 227 and the upper limit for the
// cameras.
constexpr float kSvSyntheticVis = 7.0f * kSvNmToM;
// The least visibility a camera draws with: its far plane stays beyond its near plane (1 m).
constexpr float kSvMinVis = 100.0f;
constexpr int kSvWeaponSlots = 24;
constexpr int kSvTvMissile = 14, kSvTvBomb = 21;
// The box reaches 15 units either side of its centre, but full deflection comes at 9, so the outer
// 6 units hold the command at its limit.
constexpr float kSvSteerX = 0.0f, kSvSteerY = -62.0f, kSvSteerHalf = 15.0f, kSvSteerFull = 9.0f;
constexpr int kSvNoiseTex = 323;
constexpr int kSvWhite = 43, kSvGreen = 44;

// Written by sv_camera_picture on each drawn picture or by HITS_set_region, and read by
// HITS_in_region.
hits_region_struct sv_g_region{0.0f, 0.0f, 0.0f, 0.0f};

bool sv_is_tv_weapon(const wpn_struct& w) { return w.type == kSvTvMissile || w.type == kSvTvBomb; }

bool sv_finite3(float a, float b, float c) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// The sky backdrop: an octagonal tube around the level lateral axis, drawn over everything.
void sv_backdrop(const hits_light_struct& L, float bak1, float bak2) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 0, 3, 4, 8, 10);
  float c[3] = {L.sky[0], L.sky[1], L.sky[2]};
  if (ren.night_vision_on) {
    // Night vision folds the three channels into green alone, limited to 1 so that a bright sky
    // saturates.
    const float g = fltlim(c[0] + c[1] + c[2], 0.0f, 1.0f);
    c[0] = c[2] = 0.0f;
    c[1] = g;
  }
  gl.color_rgba(c[0], c[1], c[2], ren.current_alpha);
  // The tube ignores the depth already in the buffer; the test must go back to LEQUAL below, or
  // later drawing would not be hidden by nearer terrain.
  gl.depth_func(PANEL_GL_ALWAYS);
  const float b1 = bak1, b2 = bak2;
  // The pairs are (y, z). The strip runs from behind, underneath, up the front and back overhead;
  // the side behind the camera stays open. The middle point (0, -b1) lies on the level line
  // straight ahead.
  const float profile[9][2] = {{-b2, b1}, {-b1, b2}, {-b1, -b2}, {-b2, -b1}, {0.0f, -b1},
                               {b2, -b1}, {b1, -b2}, {b1, b2},   {b2, b1}};
  gl.begin(PANEL_GL_QUAD_STRIP);
  for (const auto& p : profile) {
    gl.vertex3(2.0f * b1, p[0], p[1]);
    gl.vertex3(-2.0f * b1, p[0], p[1]);
  }
  gl.end();
  gl.depth_func(PANEL_GL_LEQUAL);
}

// The second camera: the world from (ex, ey, ez) at heading, pitch and roll (degrees).
void sv_camera_picture(int type, const hits_layout_struct& lay, const hits_light_struct& L,
                       float vis, float psi, float the, float phi, float ex, float ey, float ez) {
  const panel_gl_struct& gl = PANEL_gl();
  const float s = ins_size;
  // The far plane at 2 vis has to hold the backdrop: its corners lie at most 1.5 vis x sqrt(1 +
  // 0.4^2), about 1.62 vis, from the lateral axis, so no pitch clips them.
  gl.viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x - lay.dx * s,
              mnw.win_y + (lay.yc - lay.dy) * s, mnw.win_x + lay.dx * s,
              mnw.win_y + (lay.yc + lay.dy) * s, 1.0f, 2.0f * vis, 1.0f);
  // The matrix is built in two stages. With only roll and pitch in it the backdrop is drawn, so
  // the sky tilts with the horizon but ignores heading and position; heading and the eye's
  // position are added afterwards for the terrain.
  xcam.Identity();
  xcam.Rotate(phi, 0.0, 0.0, 1.0);
  xcam.Rotate(the, -1.0, 0.0, 0.0);
  gl.load_modelview(xcam.mModelView);
  const float bak1 = 1.5f * vis;
  sv_backdrop(L, bak1, 0.4f * bak1);

  xcam.Rotate(psi, 0.0, 1.0, 0.0);
  // Must be set before terrain_grid, since the airport drawing tests against it. The half-size of
  // 1.1 vis reaches a little past the full fog; for type 227 that is about 14260 m.
  sv_g_region = HITS_region(psi, ren.view_xyz[0], ren.view_xyz[2], 1.1f * vis);
  xcam.Translate(-ex, -ey, -ez);
  gl.load_modelview(xcam.mModelView);

  // Limits the texture units to 0 or 1, a negative count giving 0.
  const int units = ren.num_tex_units < 1 ? (ren.num_tex_units < 0 ? 0 : ren.num_tex_units) : 1;
  gl.setstate(0, units, 2, 4, 8, 10);
  // Terrain fades into the sky colour from half the visibility and is fully fogged at vis, well
  // before the far plane, so its cut edge does not show.
  gl.fog(PANEL_GL_LINEAR, L.sky[0], L.sky[1], L.sky[2], 1.0f, 0.5f * vis, vis);
  // The light comes from above, fixed in the world: set while the whole camera is loaded.
  static const float kSinLat = std::sin(30.0f * 3.14159265f / 180.0f);
  static const float kCosLat = std::cos(30.0f * 3.14159265f / 180.0f);
  // Works out to about (0.433, 0.75, 0.5), a unit vector; the zero w makes it a directional light.
  const float dir[4] = {kSinLat * kCosLat, kCosLat * kCosLat, kSinLat, 0.0f};
  gl.light0(L.amb, L.dif, dir);
  gl.terrain_grid(0, type == 227 ? 1 : 0);
  gl.viewport(2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

// Video noise over the camera's picture: the static texture at a new scale and offset each frame.
void sv_noise(const hits_layout_struct& lay, int nitevis) {
  float u[4];
  for (float& v : u) v = static_cast<float>(PLAT_rand()) / 32767.0f;
  // The span is 1 plus a random part, so the texture covers the window at least once: u[1] = 0.5
  // repeats it 1.5 times across.
  const float S1 = u[0], S2 = u[0] + 1.0f + u[1], T1 = u[2], T2 = u[2] + 1.0f + u[3];
  const float s = ins_size;
  // Relative to the slot, unlike the viewport's corners, because quad2d adds the slot's origin
  // itself.
  const float x1 = -lay.dx * s, x2 = lay.dx * s;
  const float y1 = (lay.yc - lay.dy) * s, y2 = (lay.yc + lay.dy) * s;
  const int col = nitevis ? kSvGreen : kSvWhite;
  PANEL_gl().quad2d(kSvNoiseTex, col, 0.2f, x1, y1, S1, T1, x1, y2, S1, T2, x2, y2, S2, T2, x2, y1,
                    S2, T1, 1, 5);
}

}  // namespace

hits_layout_struct HITS_layout(int type) {
  if (type == 227) return {83.0f, 83.0f, 0.0f};
  return {74.0f, 64.0f, 7.0f};
}

int HITS_choose_weapon(const std::vector<wpn_struct>& wpn) {
  const int n = static_cast<int>(wpn.size()) < kSvWeaponSlots ? static_cast<int>(wpn.size())
                                                            : kSvWeaponSlots;
  int chosen = -1;
  // Later slots overwrite earlier ones, so the highest wins. A free flyer still in action mode 0
  // ranks with those on the rack.
  for (int k = 0; k < n; ++k)
    if (sv_is_tv_weapon(wpn[k]) && (!wpn[k].free_flyer || wpn[k].action_mode == 0)) chosen = k;
  // The second pass overrides the first: with slots 3 and 5 on the rack and slot 2 in flight, the
  // result is 2. Flyers in modes other than 0 and 1 match neither pass.
  for (int k = 0; k < n; ++k)
    if (sv_is_tv_weapon(wpn[k]) && wpn[k].free_flyer && wpn[k].action_mode == 1) chosen = k;
  return chosen;
}

bool HITS_steer(float rx, float ry, float* rudd_rat, float* elev_rat) {
  const float ex = rx - kSvSteerX, ey = ry - kSvSteerY;
  // Written as a negated "inside" test so that a NaN position also counts as outside. Inside,
  // (4.5, -66.5) gives rudder 0.5 and elevator 0.5, the vertical axis being reversed.
  if (!(std::fabs(ex) <= kSvSteerHalf && std::fabs(ey) <= kSvSteerHalf)) return false;
  *rudd_rat = fltlim(ex / kSvSteerFull, -1.0f, 1.0f);
  *elev_rat = -fltlim(ey / kSvSteerFull, -1.0f, 1.0f);
  return true;
}

float HITS_visibility(int type, float vis_sky) {
  if (type == 227) return kSvSyntheticVis;
  // NaN is caught before the limits and gets the shortest visibility. Otherwise 40 m becomes 100
  // and 30000 m becomes 12964.
  if (std::isnan(vis_sky)) return kSvMinVis;
  return fltlim(vis_sky, kSvMinVis, kSvSyntheticVis);
}

hits_light_struct HITS_light(int type, float ins_brt, float day_lite) {
  const bool camera = type == 228 || type == 229;
  const float brt = camera ? ins_brt * day_lite : ins_brt;
  hits_light_struct L{};
  L.sky[0] = 0.7f * brt;
  L.sky[1] = 0.8f * brt;
  L.sky[2] = 1.0f * brt;
  for (int k = 0; k < 3; ++k) L.amb[k] = L.dif[k] = brt;
  L.amb[3] = L.dif[3] = 1.0f;
  // Exactly 0.5 still counts as day.
  L.nitevis = camera && day_lite < 0.5f ? 1 : 0;
  if (L.nitevis) {
    L.sky[0] = L.sky[2] = L.amb[0] = L.amb[2] = L.dif[0] = L.dif[2] = 0.0f;
    // Uses ins_brt rather than brt, so the green picture is not dimmed by the low panel light that
    // switched it on.
    L.sky[1] = L.amb[1] = L.dif[1] = ins_brt;
  }
  return L;
}

int HITS_octant(float psi) {
  // Wrapped first, so -10 becomes 350 and falls in octant 8; a heading of exactly 45 is already
  // octant 2.
  const float p = fltwrap(psi, 0.0f, 360.0f);
  for (int k = 1; k < 8; ++k)
    if (p < 45.0f * static_cast<float>(k)) return k;
  return 8;
}

hits_region_struct HITS_region(float psi, float vx, float vz, float geo_dim) {
  const int o = HITS_octant(psi);
  hits_region_struct r;
  // One edge is pulled in to the eye for each pair of octants: facing east (2, 3) drops the west
  // half, west (6, 7) the east, south (4, 5) the north and north (8, 1) the south, z growing
  // southwards.
  r.lo_x = (o == 2 || o == 3) ? vx : vx - geo_dim;
  r.hi_x = (o == 6 || o == 7) ? vx : vx + geo_dim;
  r.lo_z = (o == 4 || o == 5) ? vz : vz - geo_dim;
  r.hi_z = (o == 8 || o == 1) ? vz : vz + geo_dim;
  return r;
}

hits_region_struct HITS_current_region() { return sv_g_region; }
void HITS_set_region(const hits_region_struct& r) { sv_g_region = r; }

int HITS_in_region(int apt_lcl) {
  // Each check here guards the next lookup, from local index to world airport to runway geometry;
  // apt_lcl_max itself is a valid index.
  if (apt_lcl < 0 || apt_lcl >= 300 || apt_lcl > apt_lcl_max) return 0;
  const int a = apt_lcl_to_wrl[apt_lcl];
  if (a < 0 || a >= static_cast<int>(vec_apt.size())) return 0;
  const vec_apt_struct& apt = vec_apt[a];
  if (apt.rwy.empty()) return 0;
  const vec_rwy_struct& rwy = apt.rwy[0];
  if (rwy.geo_ind < 0 || rwy.geo_ind >= static_cast<int>(vec_rwy_geo.size())) return 0;
  const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[rwy.geo_ind].vec_rwy_pol;
  if (pol.empty()) return 0;
  // Slightly over half the length, so a runway whose centre lies outside still counts when its end
  // reaches in: 3000 m gives a margin of 1650 m.
  const float m = 0.55f * rwy.len;
  // The runway's centre, taken midway between a corner of the first pavement polygon and one of
  // the last.
  const float x = 0.5f * (pol.front().xyz[0][0] + pol.back().xyz[1][0]);
  const float z = 0.5f * (pol.front().xyz[0][2] + pol.back().xyz[1][2]);
  const hits_region_struct& r = sv_g_region;
  return r.lo_x - m <= x && x <= r.hi_x + m && r.lo_z - m <= z && z <= r.hi_z + m ? 1 : 0;
}

void HITS_render() {
  if (!ins_avio) return;
  const int type = ins_type;
  const hits_layout_struct lay = HITS_layout(type);
  const float day_lite = (r_manual_lighting + g_manual_lighting + b_manual_lighting) * 0.33f;
  const bool is_camera = type == 228 || type == 229;

  int chosen = -1;
  if (type == 229) {
    // Returning here skips the overlay too, so the slot stays without its art.
    if (!*FM_settings().bom_armed) return;
    chosen = HITS_choose_weapon(veh[0].wpn);
    if (chosen < 0) return;
    if (mnw.now_dragging) {
      wpn_struct& w = veh[0].wpn[chosen];
      // The result is not needed: a drag outside the box leaves the weapon's last commands
      // standing.
      HITS_steer(mnw.mx - mnw.win_x, mnw.my - mnw.win_y, &w.rudd_rat, &w.elev_rat);
    }
  }

  const float vis = HITS_visibility(type, atm.vis_sky);
  const hits_light_struct L = HITS_light(type, ren.ins_brt, day_lite);
  // The aircraft's attitude and the current view's eye serve types 227 and 228; a chosen weapon
  // replaces both below.
  float psi = flt[0].psi, the = flt[0].the, phi = flt[0].phi;
  float ex = ren.view_xyz[0], ey = ren.view_xyz[1], ez = ren.view_xyz[2];
  if (chosen >= 0) {
    const wpn_struct& w = veh[0].wpn[chosen];
    psi = w.psi_wrl, the = w.the_wrl, phi = w.phi_wrl;
    ex = w.x, ey = w.y, ez = w.z;
  }
  // A broken pose would poison the camera's matrices: the window then shows its art only.
  const bool pose_ok = sv_finite3(psi, the, phi) && sv_finite3(ex, ey, ez) &&
                       std::isfinite(ren.view_xyz[0]) && std::isfinite(ren.view_xyz[2]) &&
                       sv_finite3(L.sky[0], L.sky[1], L.sky[2]);
  if (pose_ok) {
    sv_camera_picture(type, lay, L, vis, psi, the, phi, ex, ey, ez);
    if (is_camera) sv_noise(lay, L.nitevis);
  }
  // Drawn last so that the art lies over the picture and its noise, at the same height offset as
  // the window.
  plot_ins_overlay(0.0f, lay.yc, 0.0f, 0, 1, 0, 0, 0);
}
