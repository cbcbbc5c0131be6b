// The 2-D map: a top-down view of the loaded region and the ground point under the mouse.
#include "scenery/draw/map_2d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/atmosphere_struct.h"
#include "core/clou_field.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/map_icons.h"
#include "scenery/draw/terrain_draw.h"
#include "scenery/draw/terrain_hooks.h"
#include "scenery/draw/terrain_lod.h"
#include "scenery/formats/road_struct.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_layer.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/xcam.h"

std::vector<plot_2d_struct> plot_2d;

namespace {

constexpr int kAirwayColor = 64;
constexpr int kAirwayTextColor = 43;
constexpr int kRadarColor = 43;
constexpr int kOwnAircraftColor = 70;
constexpr int kOtherAircraftColor = 71;
constexpr int kStartColor = 1;
constexpr int kMarkedBoats = 4;  // carrier, frigate, oil rig, platform; the fifth slot is not
// The plug-in drawing phases before and after the airports, which the ground's drawing runs.
constexpr int kPhaseAirports = 4;
constexpr int kPhaseAfterAirports = 5;

// The size a region list may hold: its maximum is the last valid position.
int list_count(int lcl_max, int capacity) { return std::clamp(lcl_max + 1, 0, capacity); }

bool navaid_marked(int type) { return (type >= 2 && type <= 9) || type == 12; }

// Appends a mark; positions by latitude go through the region's local frame first.
struct mark_pusher_struct {
  map_project_fn project;
  void* ctx;
  std::vector<plot_2d_struct>* out;

  void xyz(float x, float y, float z, float psi, int type, int index, int color) const {
    plot_2d_struct m{};
    project(ctx, x, y, z, &m.x_pix, &m.y_pix);
    m.psi = psi;
    m.type = type;
    m.index = index;
    m.color = color;
    out->push_back(m);
  }
  void lle(double lat, double lon, double ele, float psi, int type, int index, int color) const {
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    xyz(float(x), float(y), float(z), psi, type, index, color);
  }
};

void push_airways(const mark_pusher_struct& push, const std::vector<vec_awy_struct>& list,
                  const int* lcl, int lcl_max, int capacity, int type, int color) {
  for (int l = 0; l < list_count(lcl_max, capacity); ++l) {
    const int i = lcl[l];
    if (i < 0 || i >= int(list.size())) continue;
    const vec_awy_struct& a = list[size_t(i)];
    push.lle(a.lat[0], a.lon[0], 0.0, 0.0f, type, i, color);
    push.lle(a.lat[1], a.lon[1], 0.0, 0.0f, type, i, color);
  }
}

// The map's projection: the camera's matrices and the viewport read once per frame.
struct map_projection_struct {
  float viewport[4];
};
void project_with_camera(void* ctx, float x, float y, float z, float* x_pix, float* y_pix) {
  const map_projection_struct* p = static_cast<const map_projection_struct*>(ctx);
  const double in[3] = {x, y, z};
  double out[2];
  xcam.mtr_to_pix_in(in, p->viewport, mnw.x_off, mnw.xy_scale, out);
  *x_pix = float(out[0]);
  *y_pix = float(out[1]);
}

void draw_road(void* ctx, const float rgb[3], const RoadChain_t& chain) {
  const float alpha = *static_cast<const float*>(ctx);
  OGL_setcolorRGBA(rgb[0], rgb[1], rgb[2], alpha, 1);
  glBegin(GL_LINE_STRIP);
  glVertex3fv(chain.start_node->location);
  for (size_t k = 0; k + 2 < chain.shape_points.size(); k += 3)
    glVertex3fv(&chain.shape_points[k]);
  glVertex3fv(chain.end_node->location);
  glEnd();
}

// A kept ground (the terrain in its chart style with the airports): it changes only when the
// view, the style or the loaded scenery does, while a frame draws over it the ships, aircraft,
// path, roads and marks, which move.
struct kept_ground_struct {
  ogl_layer_class layer;
  // Whether the kept ground was drawn with the airports (the plug-in phase before them allowed
  // it).
  int airports = 1;
};
// The 2-D map's ground, and the map window's 3-D view's.
kept_ground_struct g_ground;
kept_ground_struct g_ground_3d;
// Whether the 3-D view thins its distant terrain (off only to compare with the full terrain).
bool g_terrain_3d_lod = true;

void key_pointer(ogl_layer_class::key_type* k, const void* p) {
  k->push_back(double(reinterpret_cast<std::uintptr_t>(p)));
}

// Everything the ground's picture depends on besides the camera: the loaded tiles' layers, the
// airports of the region and what their drawing reads, and for the textured style the water frame
// and the night lights.
void scenery_key(ogl_layer_class::key_type* k, int tab) {
  const int planet = env.planet == 1 ? 1 : 0;
  k->push_back(planet);
  k->insert(k->end(), {env.lat_sou, env.lon_wes, env.reg_x1_mtr, env.reg_x2_mtr, env.reg_z1_mtr,
                       env.reg_z2_mtr});
  for (int lat = 0; lat < lat_secs[planet]; ++lat)
    for (int lon = 0; lon < lon_secs[planet]; ++lon) {
      const xdeg_struct& deg = xdeg[lon][lat];
      k->push_back(double(deg.tex_layers.size()));
      for (const xlay_struct& layer : deg.tex_layers) {
        key_pointer(k, &layer);
        k->push_back(layer.plane_tex_ref), k->push_back(layer.compo_tex_ref);
        k->push_back(layer.night_tex_ref), k->push_back(layer.plane_bor_ref);
        k->push_back(layer.before_airports), k->push_back(layer.has_night_lite);
        k->push_back(double(layer.scene_buckets.mTotal));
        k->push_back(double(layer.objct_buckets.mTotal));
      }
    }
  k->push_back(apt_lcl_max);
  for (int l = 0; l < std::clamp(apt_lcl_max + 1, 0, int(std::size(apt_lcl_to_wrl))); ++l)
    k->push_back(apt_lcl_to_wrl[l]);
  k->push_back(double(vec_apt.size()));
  key_pointer(k, vec_apt.data());
  k->push_back(msc.loc_apt_wrl);
  k->push_back(con.sl_T_cel < 0.0f && atm.rain_set > 0.0f ? 1 : 0);
  k->push_back(skyc.any_lites_on(0));
  k->push_back(ren.current_alpha);
  k->push_back(ren.night_vision_on);
  // The patches' and objects' detail by distance.
  k->push_back(*DRAW_settings().LOD_bias_rat);
  if (tab == 4) {
    k->push_back(water_tex_ref);
    k->push_back(skyc.lite_rat_on_priv);
  }
}

// The window rectangle of the scissor box, or false when no picture can be kept there.
bool kept_rect(int* x, int* y, int* w, int* h) {
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  *x = box[0], *y = box[1], *w = box[2], *h = box[3];
  return ogl_layer_class::available() && ogl_layer_class::clip_rect(x, y, w, h);
}

// Draws the ground into the depth-cleared rectangle (x, y, w, h), or puts the kept picture of it
// back, then what moves over it. `key` holds what the caller's view adds to the scenery's own
// key. The plug-in phases around the airports still run every frame; with a kept ground they
// draw over it.
void draw_kept_ground(kept_ground_struct& g, ogl_layer_class::key_type key, int tab, int x, int y,
                      int w, int h) {
  key.push_back(double(g.airports));
  const size_t airports_at = key.size() - 1;
  scenery_key(&key, tab);
  const terrain_hooks_struct& hooks = TERRAIN_hooks();
  if (g.layer.restore(key, x, y, w, h, ogl_layer_class::RESTORE_DEPTH_AND_REACHED)) {
    const int airports = hooks.drawing_hook(kPhaseAirports) ? 1 : 0;
    hooks.drawing_hook(kPhaseAfterAirports);
    // A plug-in that now hides the airports (or shows them again): drawn afresh next frame.
    if (airports != g.airports) g.airports = airports, g.layer.forget();
  } else {
    int airports = 1;
    TERRAIN_grid_ground(1, 0, &airports);
    if (airports != g.airports) {
      g.airports = airports;
      key[airports_at] = airports;
    }
    g.layer.keep(key, x, y, w, h, ogl_layer_class::RESTORE_DEPTH_AND_REACHED);
  }
  TERRAIN_grid_movers();
}

// The water frame of this moment, as the ground's drawing would take it, and the viewport that
// places the picture: how every kept ground's key begins.
ogl_layer_class::key_type ground_key_start() {
  TERRAIN_animate_water(mnw.real_time, mnw.prd_FM, atm.set_wind_spd_kts[0], atm.wave_height);
  ogl_layer_class::key_type key;
  GLint vp[4] = {};
  glGetIntegerv(GL_VIEWPORT, vp);
  for (GLint v : vp) key.push_back(v);
  return key;
}

// The 2-D map's ground under its camera.
void draw_ground(const map_camera_struct& cam, float near_clip, float far_clip, int tab,
                 int variant) {
  int x = 0, y = 0, w = 0, h = 0;
  if (!kept_rect(&x, &y, &w, &h)) {
    OGL_terrain_grid(1, 0);
    return;
  }
  ogl_layer_class::key_type key = ground_key_start();
  key.insert(key.end(), {cam.x, cam.y, cam.z, near_clip, far_clip, zoom.Pmap_zoom, double(tab),
                         double(variant)});
  draw_kept_ground(g_ground, std::move(key), tab, x, y, w, h);
}

// A light's state as the fixed pipeline reads it (its position as GL keeps it, in eye space). The
// terrain's state switches light 0 itself, so its values count even while it is off here.
void light_key(ogl_layer_class::key_type* k, GLenum light) {
  k->push_back(glIsEnabled(light) == GL_TRUE ? 1.0 : 0.0);
  for (GLenum what : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION}) {
    GLfloat v[4] = {};
    glGetLightfv(light, what, v);
    k->insert(k->end(), {v[0], v[1], v[2], v[3]});
  }
  for (GLenum what : {GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION}) {
    GLfloat v = 0.0f;
    glGetLightfv(light, what, &v);
    k->push_back(v);
  }
}

void set_final_angles(float psi, float the, float phi) {
  const float rad = float(M_PI / 180.0);
  ren.final_psi = psi, ren.sin_final_psi = std::sin(psi * rad), ren.cos_final_psi = std::cos(psi * rad);
  ren.final_the = the, ren.sin_final_the = std::sin(the * rad), ren.cos_final_the = std::cos(the * rad);
  ren.final_phi = phi, ren.sin_final_phi = std::sin(phi * rad), ren.cos_final_phi = std::cos(phi * rad);
}

}  // namespace

// ---- rules ---------------------------------------------------------------------------------------

bool MAP_navaids_shown(int tab, float zoom, int variant) {
  if (variant == MAP_VARIANT_EDITOR) return true;
  return tab == 0 || tab == 1 || (tab == 2 && zoom > 1.5f);
}

bool MAP_fixes_shown(int tab, float zoom, int variant) {
  return MAP_navaids_shown(tab, zoom, variant) && zoom > 5.0f;
}

int MAP_airway_type(int tab, float zoom, int variant) {
  if (!MAP_navaids_shown(tab, zoom, variant)) return 0;
  if (tab == 0) return MAP_MARK_LOW_AIRWAY;
  if (tab == 1) return MAP_MARK_HIGH_AIRWAY;
  return 0;
}

map_tab_colors_struct MAP_tab_colors(int tab) {
  switch (tab) {
    case 0:
    case 1: return {59, 64, 66};
    case 2: return {60, 64, 59};
    case 3: return {61, 61, 61};
    case 4: return {43, 43, 55};
    default: return {46, 46, 46};
  }
}

// ---- camera and mouse ----------------------------------------------------------------------------

map_camera_struct MAP_camera(const map_region_struct& reg, float dx_pix, float dy_pix,
                             float zoom, float osx, float osz) {
  const float dz = reg.z2 - reg.z1;
  const float region_aspect = (reg.x2 - reg.x1) / dz;
  const float window_aspect = dx_pix / dy_pix;
  // A region wider than the rectangle is fitted by its width instead of its height.
  const float r = region_aspect / window_aspect > 1.0f ? region_aspect / window_aspect : 1.0f;
  return {osx, 0.75f * (dz / zoom) * r / MAP_FOV_RAT, osz};
}

void MAP_clip_distances(float cam_y, float terrain_y, float* near_clip, float* far_clip) {
  const float h = cam_y - terrain_y;
  const float h2 = h * h;
  *far_clip = std::sqrt(3.0f * h2) + 1000.0f;
  *near_clip = *far_clip * 0.0001f;
}

float MAP_mouse_axis(float lo, float hi, float m, float p0, float p1) {
  if (p1 == p0) return 0.5f * (lo + hi);
  return lo + (hi - lo) * (m - p0) / (p1 - p0);
}

// ---- roads ---------------------------------------------------------------------------------------

float MAP_road_alpha(float zoom) {
  return std::clamp(0.1f + (zoom - 1.0f) * 0.0473684f, 0.1f, 1.0f);
}

void MAP_tile_roads(const RoadDef_t& def, const RoadData& data, map_road_fn draw, void* ctx) {
  for (const RoadChain_t& chain : data.final_chains[0][0]) {
    // A chain a damaged tile left unfilled has no junctions to start or end at.
    if (!chain.start_node || !chain.end_node) continue;
    const auto t = def.road_types.find(chain.type);
    if (t == def.road_types.end()) continue;
    draw(ctx, t->second.color, chain);
  }
}

// ---- the mark list -------------------------------------------------------------------------------

void MAP_build_marks(const map_marks_args_struct& a, map_project_fn project, void* ctx,
                     std::vector<plot_2d_struct>* out) {
  out->clear();
  const mark_pusher_struct push{project, ctx, out};
  const map_tab_colors_struct col = MAP_tab_colors(a.tab);
  const bool editor = a.variant == MAP_VARIANT_EDITOR;
  const bool navaids = MAP_navaids_shown(a.tab, a.zoom, a.variant);

  const clou_field_struct& cf = clou_field;
  push.xyz(cf.cld_buc00_origin_x, 0.0f, cf.cld_buc00_origin_z, 0.0f, MAP_MARK_CLOUD_CORNER, 0, 0);
  push.xyz(cf.cld_buc00_origin_x + cf.all_bucs_dx, 0.0f, cf.cld_buc00_origin_z - cf.all_bucs_dz,
           0.0f, MAP_MARK_CLOUD_CORNER, 0, 0);

  for (int l = 0; l < list_count(apt_lcl_max, int(std::size(apt_lcl_to_wrl))); ++l) {
    const int i = apt_lcl_to_wrl[l];
    if (i < 0 || i >= int(vec_apt.size())) continue;
    const vec_apt_struct& apt = vec_apt[size_t(i)];
    if (apt.rwy.empty()) continue;  // nowhere to put it
    push.lle(apt.rwy[0].lat, apt.rwy[0].lon, apt.ele, 0.0f, MAP_MARK_AIRPORT, i,
             apt.atc_twr ? col.tower_airport : col.airport);
    if (editor)
      for (const vec_sta_struct& s : apt.sta)
        push.lle(s.lat, s.lon, apt.ele, s.psi, MAP_MARK_START, 0, kStartColor);
  }

  const int airway = MAP_airway_type(a.tab, a.zoom, a.variant);
  if (airway == MAP_MARK_LOW_AIRWAY)
    push_airways(push, vec_loa, loa_lcl_to_wrl, loa_lcl_max, int(std::size(loa_lcl_to_wrl)),
                 airway, col.navaid);
  if (airway == MAP_MARK_HIGH_AIRWAY)
    push_airways(push, vec_hia, hia_lcl_to_wrl, hia_lcl_max, int(std::size(hia_lcl_to_wrl)),
                 airway, col.navaid);

  if (MAP_fixes_shown(a.tab, a.zoom, a.variant))
    for (int l = 0; l < list_count(fix_lcl_max, int(std::size(fix_lcl_to_wrl))); ++l) {
      const int i = fix_lcl_to_wrl[l];
      if (i < 0 || i >= int(vec_fix.size())) continue;
      push.lle(vec_fix[size_t(i)].lat, vec_fix[size_t(i)].lon, 0.0, 0.0f, MAP_MARK_FIX, i,
               col.navaid);
    }

  if (navaids)
    for (size_t i = 0; i < vec_nav.size(); ++i) {
      const vec_nav_struct& n = vec_nav[i];
      // Only the kinds with an icon: other codes in a navaid file would be read as airports,
      // fixes, aircraft or ships at a navaid's index.
      if (!n.in_reg || !navaid_marked(n.type)) continue;
      float psi = 0.0f;
      if (n.type == 5 || n.type == 7 || n.type == 8 || n.type == 9) psi = n.psi_true;
      if (n.type == MAP_MARK_VOR) psi = env.mag_var;
      push.lle(n.lat, n.lon, n.ele, psi, n.type, int(i), col.navaid);
    }

  if (editor) return;

  if (a.draw_boats)
    for (int k = 0; k < kMarkedBoats; ++k)
      push.xyz(env.boat_x[k], env.boat_y[k], env.boat_z[k], env.boat_psi[k],
               MAP_MARK_CARRIER + k, 0, 0);

  for (int p = 0; p < std::min(a.planes, ACF_SLOTS); ++p)
    push.xyz(float(flt[p].dob_x), float(flt[p].dob_y), float(flt[p].dob_z), flt[p].psi,
             MAP_MARK_AIRCRAFT, p, p == 0 ? kOwnAircraftColor : kOtherAircraftColor);
}

// ---- airway labels -------------------------------------------------------------------------------

map_airway_label_struct MAP_airway_label(const plot_2d_struct& a, const plot_2d_struct& b,
                                         int name_chars, float zoom) {
  map_airway_label_struct l{};
  l.x1 = std::trunc(a.x_pix), l.y1 = std::trunc(a.y_pix);
  l.x2 = std::trunc(b.x_pix), l.y2 = std::trunc(b.y_pix);
  l.mid_x = 0.5f * (l.x1 + l.x2);
  l.mid_y = 0.5f * (l.y1 + l.y2);
  const float dx = 3.0f * float(name_chars);  // half the label's width
  l.labelled = zoom > 2.0f;
  l.box_x = l.mid_x - dx - 1.0f;
  l.box_y = l.mid_y - 4.0f;
  l.box_dx = dx * 2.0f + 2.0f;
  l.box_dy = 9.0f;
  l.text_x = l.mid_x - dx;
  l.text_y = l.mid_y - 3.0f;
  return l;
}

// ---- drawing -------------------------------------------------------------------------------------

void push_plot_2d_xyz(float x, float y, float z, float psi, int type, int index, int color) {
  plot_2d_struct m{};
  double in[3] = {x, y, z}, out[2];
  xcam.mtr_to_pix(in, out);
  m.x_pix = float(out[0]);
  m.y_pix = float(out[1]);
  m.psi = psi;
  m.type = type;
  m.index = index;
  m.color = color;
  plot_2d.push_back(m);
}

void push_plot_2d_lle(double lat, double lon, double ele, float psi, int type, int index,
                      int color) {
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
  push_plot_2d_xyz(float(x), float(y), float(z), psi, type, index, color);
}

void MAP_forget_ground() {
  g_ground.layer.forget();
  g_ground_3d.layer.forget();
}

bool MAP_ground_kept() { return g_ground.layer.holds(); }

bool MAP_ground_3d_kept() { return g_ground_3d.layer.holds(); }

void MAP_terrain_3d() {
  // The terrain's detail follows the pixel's size where the view looks: the distance to the point
  // it turns about (the local origin, in eye space the model-view's translation) and the angle
  // of one pixel across the viewport's middle.
  GLdouble proj[16], mv[16];
  GLint vp[4] = {};
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetIntegerv(GL_VIEWPORT, vp);
  const double distance_m = std::sqrt(mv[12] * mv[12] + mv[13] * mv[13] + mv[14] * mv[14]);
  const float lattice =
      g_terrain_3d_lod ? MAP_terrain_3d_lattice_m(float(distance_m), float(proj[0]), vp[2]) : 0.0f;
  const float lattice_before = TERRAIN_set_lod_lattice(lattice);

  int x = 0, y = 0, w = 0, h = 0;
  // A cloud shadow or a landing-light spot that the world's frame left set reaches the airports'
  // drawing through a texture and planes the key does not hold: nothing is kept while either is.
  const bool world_projections = ren.shadow_final_tex != 0 || ren.plot_lan_litemap != 0;
  if (world_projections || !kept_rect(&x, &y, &w, &h)) {
    OGL_terrain_grid(1, 0);
    TERRAIN_set_lod_lattice(lattice_before);
    return;
  }
  ogl_layer_class::key_type key = ground_key_start();
  // GL's matrices place the picture; the camera's own choose the patches and their detail.
  key.insert(key.end(), proj, proj + 16);
  key.insert(key.end(), mv, mv + 16);
  key.push_back(lattice);
  key.insert(key.end(), xcam.mPerspective, xcam.mPerspective + 16);
  key.insert(key.end(), xcam.mModelView, xcam.mModelView + 16);
  GLfloat ambient[4] = {};
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  key.insert(key.end(), ambient, ambient + 4);
  light_key(&key, GL_LIGHT0);
  light_key(&key, GL_LIGHT1);
  const int tab = *DRAW_settings().mapW_tab;
  key.push_back(double(tab));
  // The object instances, which only the scenery's own textures show, choose their detail by
  // the distance from this point.
  if (tab == 4) key.insert(key.end(), {ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]});
  draw_kept_ground(g_ground_3d, std::move(key), tab, x, y, w, h);
  TERRAIN_set_lod_lattice(lattice_before);
}

float MAP_terrain_3d_lattice_m(float distance_m, float proj_xx, int viewport_w) {
  // A pixel of a viewport w wide spans 2 / (P[0] w) of the tangent at the view's middle.
  if (!(proj_xx > 0.0f) || viewport_w <= 0) return 0.0f;
  return TERRAIN_lod_lattice_m(distance_m, 2.0f / (proj_xx * float(viewport_w)));
}

bool MAP_set_terrain_3d_lod(bool on) {
  const bool before = g_terrain_3d_lod;
  g_terrain_3d_lod = on;
  return before;
}

void plot_2d_map(float* mx_mtr, float* mz_mtr) {
  const map_region_struct reg{env.reg_x1_mtr, env.reg_x2_mtr, env.reg_z1_mtr, env.reg_z2_mtr};
  *mx_mtr = 0.5f * (reg.x1 + reg.x2);
  *mz_mtr = 0.5f * (reg.z1 + reg.z2);
  plot_2d.clear();
  if (!(zoom.Pmap_dx_pix > 0.0f && zoom.Pmap_dy_pix > 0.0f)) return;

  const int variant = MAP_variant();
  const bool editor = variant == MAP_VARIANT_EDITOR;
  const int tab = *DRAW_settings().mapW_tab;
  const float map_zoom = zoom.Pmap_zoom;
  const terrain_hooks_struct& hooks = TERRAIN_hooks();

  ren.shadow_build_tex = 0;
  ren.shadow_final_tex = 0;
  ren.plot_lan_litemap = 0;
  ren.plot_sun_reflect = 0;
  ren.sha_or_lit_or_sun = 0;

  const map_camera_struct cam =
      MAP_camera(reg, zoom.Pmap_dx_pix, zoom.Pmap_dy_pix, map_zoom, zoom.Pmap_osx_mtr,
                 zoom.Pmap_osz_mtr);
  ren.view_xyz[0] = cam.x, ren.view_xyz[1] = cam.y, ren.view_xyz[2] = cam.z;
  set_final_angles(0.0f, -90.0f, 0.0f);
  float near_clip = 0, far_clip = 0;
  MAP_clip_distances(cam.y, return_terrain_y(cam.x, cam.z, 10), &near_clip, &far_clip);

  const float x1 = zoom.Pmap_x1_pix, y1 = zoom.Pmap_y1_pix;
  const float x2 = zoom.Pmap_x2_pix, y2 = zoom.Pmap_y2_pix;
  OGL_viewport(OGL_PASS_3D, -MAP_FOV_RAT, -MAP_FOV_RAT, MAP_FOV_RAT, MAP_FOV_RAT, x1, y1, x2, y2,
               near_clip, far_clip, 1.0f);
  xcam.Rotate(-90.0, -1.0, 0.0, 0.0);
  xcam.Translate(-cam.x, -cam.y, -cam.z);
  xcam.LoadModelView();

  map_projection_struct proj{};
  glGetFloatv(GL_VIEWPORT, proj.viewport);
  float p00[2], p10[2], p01[2];
  project_with_camera(&proj, reg.x1, 0.0f, reg.z1, &p00[0], &p00[1]);
  project_with_camera(&proj, reg.x2, 0.0f, reg.z1, &p10[0], &p10[1]);
  project_with_camera(&proj, reg.x1, 0.0f, reg.z2, &p01[0], &p01[1]);
  *mx_mtr = MAP_mouse_axis(reg.x1, reg.x2, mnw.mx, p00[0], p10[0]);
  *mz_mtr = MAP_mouse_axis(reg.z1, reg.z2, mnw.my, p00[1], p01[1]);

  OGL_scissors(x1, y1, x2 - x1, y2 - y1);

  const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const float sun[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, grey);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
  glLightfv(GL_LIGHT0, GL_POSITION, sun);

  OGL_setstate(1, 0, 2, 4, 8, 10);
  glClear(GL_DEPTH_BUFFER_BIT);
  draw_ground(cam, near_clip, far_clip, tab, variant);
  if (!editor) hooks.flight_path_3d();

  OGL_setstate(1, 0, 3, 5, 9, 11);
  if (tab >= 2 && tab <= 4) {
    float alpha = MAP_road_alpha(map_zoom);
    const int planet = env.planet == 1 ? 1 : 0;
    for (int lat = 0; lat < lat_secs[planet]; ++lat)
      for (int lon = 0; lon < lon_secs[planet]; ++lon)
        MAP_tile_roads(xdeg[lon][lat].road_def, xdeg[lon][lat].road_data, draw_road, &alpha);
  }

  map_marks_args_struct args;
  args.tab = tab;
  args.zoom = map_zoom;
  args.variant = variant;
  args.draw_boats = *DRAW_settings().draw_boats;
  args.planes = editor ? 0 : std::clamp(hooks.planes_to_handle(*DRAW_settings().num_acf), 1,
                                        ACF_SLOTS);
  MAP_build_marks(args, project_with_camera, &proj, &plot_2d);

  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);

  for (size_t e = 2; e < plot_2d.size(); ++e) {
    const plot_2d_struct& m = plot_2d[e];
    if (m.type == MAP_MARK_LOW_AIRWAY || m.type == MAP_MARK_HIGH_AIRWAY) {
      if (e + 1 >= plot_2d.size()) break;
      const std::vector<vec_awy_struct>& list = m.type == MAP_MARK_LOW_AIRWAY ? vec_loa : vec_hia;
      const std::string& name = list[size_t(m.index)].awy_name;
      const map_airway_label_struct l =
          MAP_airway_label(m, plot_2d[e + 1], int(name.size()), map_zoom);
      OGL_line(kAirwayColor, 0.2f, l.x1, l.y1, l.x2, l.y2);
      if (l.labelled) {
        OGL_fillrect(kAirwayColor, 0.3f, l.box_x, l.box_y, l.box_dx, l.box_dy);
        OGL_string(kAirwayTextColor, l.text_x, l.text_y, name, OGL_NO_WRAP, CHARSET_PROP);
      }
      ++e;
      continue;
    }
    plot_icon(m.x_pix, m.type, m.y_pix, m.index, m.psi, m.color);
  }

  if (tab == 3 && !editor)
    hooks.radar_plot(x1, y1, x2, y2, plot_2d[0].x_pix, plot_2d[0].y_pix, plot_2d[1].x_pix,
                     plot_2d[1].y_pix, kRadarColor, 0.5f, 0.0f);
  OGL_scissors_end();
}
