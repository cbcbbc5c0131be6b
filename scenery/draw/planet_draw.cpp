// The planet seen from orbit: the decisions, the patch textures and the two globe lists.
//
// The globe is drawn after the sky and before the terrain, lit and fogged like the scene but
// without depth test or depth writes, so whatever the terrain draws covers it. Its points are the
// planet's sphere at every whole degree in the local frame of the loaded region, so both lists
// are rebuilt when the region's whole-degree tile changes.
#include "scenery/draw/planet_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/xcam.h"

namespace {

constexpr int kLonPoints = 361;  // longitude + 180, both ends at the date line
constexpr int kLatPoints = 181;  // latitude + 90, both poles
constexpr int kPatchDeg = 10;
constexpr int kPatchTopLat = 170;  // the top patch row's south edge: it ends at the pole
constexpr float kPatchHeight = 15000.0f;  // m: patches above this, and the globe when asked to
constexpr float kGlobeHeightEarth = 150000.0f;
constexpr float kGlobeHeightMars = 25000.0f;
constexpr int kColWhite = 43;
constexpr int kMars = 1;
const char* const kOceanPath = "earth orbit textures:ocean.png";

// The globe's points at elevation 0, longitude index then latitude index.
float planet_xyz[kLonPoints][kLatPoints][3];

// The globe's tiles: kTileDeg degrees a side, west half first, each half by latitude row then
// longitude; their lists are consecutive names from DL_lo_res.
constexpr int kTileDeg = 5;
constexpr int kTilesLon = 360 / kTileDeg, kTilesLat = 180 / kTileDeg;
constexpr int kGlobeTiles = kTilesLon * kTilesLat;
constexpr int kPatchCount = PLANET_PATCHES * PLANET_PATCHES;
// Angle (radians) past a tile's points that its faces may still face the eye from: a face is a
// chord whose circle reaches at most half a grid diagonal beyond its corners.
constexpr double kFaceReach = 0.0175;
constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

int DL_lo_res = 0;  // first of kGlobeTiles lists
int DL_hi_res = 0;  // first of kPatchCount lists, patch (u, j) at u * 3 + j
planet_tile_struct globe_tile[kGlobeTiles];
planet_tile_struct patch_tile[kPatchCount];
int patch_corner[kPatchCount][2] = {};  // longitude and latitude index of each listed patch
int inited = 0;
int ocean_ref = 0;
int tex_ref[PLANET_PATCHES][PLANET_PATCHES] = {};
planet_check_struct check;

int trunc_or_0(float v) { return std::isfinite(v) && std::fabs(v) < 1.0e6f ? static_cast<int>(v) : 0; }

void fill_point(int lon_idx, int lat_idx) {
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, lat_idx - 90.0, lon_idx - 180.0, 0.0);
  float* p = planet_xyz[lon_idx][lat_idx];
  p[0] = static_cast<float>(x);
  p[1] = static_cast<float>(y);
  p[2] = static_cast<float>(z);
}

// The planet's centre in the local frame: the point at depth planet_rad under any place.
void planet_centre(double c[3]) {
  xdob_xyz_with_latlonel(&c[0], &c[1], &c[2], 0.0, 0.0, -static_cast<double>(con.planet_rad));
}

// The longitude index east of `ilon`: index 360 is the date line again, so past it comes 1.
int east_of(int ilon) { return ilon + 1 > 360 ? ilon - 359 : ilon + 1; }

// One strip between latitude rows ilat and ilat + 1: each point's normal is taken at the
// lower row, as both vertices of a column share it.
void grid_column(int ilon, int ilat, float s, float t0, float t1) {
  float n[3];
  PLANET_grid_normal(planet_xyz[ilon][ilat], planet_xyz[east_of(ilon)][ilat],
                     planet_xyz[ilon][ilat + 1], n);
  glNormal3fv(n);
  glTexCoord2f(s, t0);
  glVertex3fv(planet_xyz[ilon][ilat]);
  glTexCoord2f(s, t1);
  glVertex3fv(planet_xyz[ilon][ilat + 1]);
}

// The bounds of the grid points of longitude indices lon0..lon0 + dlon and latitude indices
// lat0..lat0 + dlat.
planet_tile_struct grid_bounds(int lon0, int dlon, int lat0, int dlat, const double centre[3]) {
  float pts[(kPatchDeg + 1) * (kPatchDeg + 1)][3];
  int n = 0;
  for (int a = 0; a <= dlat; ++a)
    for (int b = 0; b <= dlon; ++b, ++n)
      for (int k = 0; k < 3; ++k) pts[n][k] = planet_xyz[lon0 + b][lat0 + a][k];
  return PLANET_tile_bounds(pts, n, centre);
}

void delete_lists(int* first, int count) {
  if (*first > 0) glDeleteLists(static_cast<GLuint>(*first), count);
  *first = 0;
}

int new_lists(int* first, int count) {
  delete_lists(first, count);
  *first = static_cast<int>(glGenLists(count));
  return *first > 0;
}

// The camera GL draws with and the eye against the planet, for the tile tests of one view.
struct planet_view_struct {
  xcam_class cam = xcam;
  planet_eye_struct eye;
  planet_view_struct() {
    double centre[3];
    planet_centre(centre);
    eye = PLANET_eye(&cam, centre, con.planet_rad);
  }
  planet_view_struct(const planet_view_struct&) = delete;
  planet_view_struct& operator=(const planet_view_struct&) = delete;
};

bool seen(const planet_view_struct& v, const planet_tile_struct& t) {
  return PLANET_tile_seen(t, v.eye);
}

// Whether globe tile `tile` lies under one of the patches replayed this view (`patch_shown`, or
// none when null): the patch, drawn after it over the very same faces, hides all of its pixels.
bool under_shown_patch(int tile, const bool* patch_shown) {
  if (!patch_shown) return false;
  const int half = tile / (kGlobeTiles / 2), in_half = tile % (kGlobeTiles / 2);
  const int ilat0 = in_half / (kTilesLon / 2) * kTileDeg;
  const int ilon0 = half * 180 + in_half % (kTilesLon / 2) * kTileDeg;
  for (int k = 0; k < kPatchCount; ++k)
    if (patch_shown[k] && patch_corner[k][0] <= ilon0 &&
        ilon0 + kTileDeg <= patch_corner[k][0] + kPatchDeg && patch_corner[k][1] <= ilat0 &&
        ilat0 + kTileDeg <= patch_corner[k][1] + kPatchDeg)
      return true;
  return false;
}

void lo_res_planet(int reset_geo, int plot_geo, const bool* patch_shown) {
  if (reset_geo && new_lists(&DL_lo_res, kGlobeTiles)) {
    for (int ilon = 0; ilon < kLonPoints; ++ilon)
      for (int ilat = 0; ilat < kLatPoints; ++ilat) fill_point(ilon, ilat);
    double centre[3];
    planet_centre(centre);
    for (int tile = 0; tile < kGlobeTiles; ++tile) {
      const int half = tile / (kGlobeTiles / 2), in_half = tile % (kGlobeTiles / 2);
      const int ilat0 = in_half / (kTilesLon / 2) * kTileDeg;
      const int ilon0 = half * 180 + in_half % (kTilesLon / 2) * kTileDeg;
      globe_tile[tile] = grid_bounds(ilon0, kTileDeg, ilat0, kTileDeg, centre);
      glNewList(static_cast<GLuint>(DL_lo_res + tile), GL_COMPILE);
      for (int ilat = ilat0; ilat < ilat0 + kTileDeg; ++ilat) {
        glBegin(GL_QUAD_STRIP);
        for (int ilon = ilon0; ilon <= ilon0 + kTileDeg; ++ilon)
          grid_column(ilon, ilat, ilon / 180.0f - static_cast<float>(half), ilat / 180.0f,
                      (ilat + 1) / 180.0f);
        glEnd();
      }
      glEndList();
    }
  }
  if (!plot_geo || DL_lo_res <= 0) return;
  const planet_view_struct v;
  for (int half = 0; half < 2; ++half) {
    bool bound = false;
    for (int tile = half * kGlobeTiles / 2; tile < (half + 1) * kGlobeTiles / 2; ++tile) {
      if (under_shown_patch(tile, patch_shown) || !seen(v, globe_tile[tile])) continue;
      if (!bound) tman.bind_ref(half == 0 ? PLANET_TEX_WEST : PLANET_TEX_EAST, 0, 0);
      bound = true;
      glCallList(static_cast<GLuint>(DL_lo_res + tile));
    }
  }
}

int tman_load(int require_tex, int load_type, int manual_ref, int filter_type,
              const std::string& hard_path) {
  return tman.load_texture(require_tex, load_type, manual_ref, filter_type, hard_path);
}
void tman_unload(int ref) { tman.unload_texture(ref); }

// Whether the patches are drawn at all: the ocean texture was found, the setting asks for them
// and the planet is the Earth.
bool patches_active() {
  return inited && ocean_ref != 0 && *DRAW_settings().draw_planet != 0 && env.planet == 0;
}

// Whether every pixel of the shown patches is magnified (PLANET_texels_magnified) for the
// finest texel among them: a patch's texture spans its 10 degrees, the texel along a parallel
// shrinking with the cosine of the patch's latitude nearest the pole.
bool patches_magnified(const bool* patch_shown) {
  double texel_m = 0.0;
  bool any = false;
  const double deg_m = static_cast<double>(con.planet_rad) * kRadPerDeg;
  for (int u = 0; u < PLANET_PATCHES; ++u)
    for (int j = 0; j < PLANET_PATCHES; ++j) {
      const int k = u * PLANET_PATCHES + j;
      if (!patch_shown[k]) continue;
      const double dx = tman.tex_dx_tot(tex_ref[u][j]), dy = tman.tex_dy_tot(tex_ref[u][j]);
      if (!(dx > 0.0 && dy > 0.0)) return false;
      const int lat_idx = patch_corner[k][1];
      const double pole_lat = std::max(std::abs(lat_idx - 90), std::abs(lat_idx + kPatchDeg - 90));
      const double along_lat = deg_m * kPatchDeg / dy;
      const double along_lon = deg_m * kPatchDeg * std::cos(pole_lat * kRadPerDeg) / dx;
      const double finest = std::min(along_lat, along_lon);
      texel_m = any ? std::min(texel_m, finest) : finest;
      any = true;
    }
  if (!any) return false;
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  planet_view_struct v;
  double centre[3];
  planet_centre(centre);
  return PLANET_texels_magnified(&v.cam, vp[2], vp[3], centre, con.planet_rad, texel_m);
}

void hi_res_planet(int lon_REG_1, int lat_REG_1, int reset_tex, int reset_geo, int plot_geo,
                   const bool* patch_shown) {
  if (!inited) {
    inited = 1;
    ocean_ref = tman.load_texture(0, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB_MIP, kOceanPath);
  }
  if (!patches_active()) return;
  if (reset_tex)
    PLANET_load_patches(lon_REG_1, lat_REG_1, ocean_ref, tex_ref, {tman_load, tman_unload});
  if (reset_geo && new_lists(&DL_hi_res, kPatchCount)) {
    double centre[3];
    planet_centre(centre);
    for (int u = 0; u < PLANET_PATCHES; ++u)
      for (int j = 0; j < PLANET_PATCHES; ++j) {
        int lon_idx = 0, lat_idx = 0;
        PLANET_patch_index(lon_REG_1, lat_REG_1, u, j, &lon_idx, &lat_idx);
        // The patch's 11 x 11 points and the column east of it, which the last normals use.
        for (int a = 0; a <= kPatchDeg; ++a) {
          for (int b = 0; b <= kPatchDeg; ++b) fill_point(lon_idx + b, lat_idx + a);
          fill_point(east_of(lon_idx + kPatchDeg), lat_idx + a);
        }
        patch_tile[u * PLANET_PATCHES + j] =
            grid_bounds(lon_idx, kPatchDeg, lat_idx, kPatchDeg, centre);
        patch_corner[u * PLANET_PATCHES + j][0] = lon_idx;
        patch_corner[u * PLANET_PATCHES + j][1] = lat_idx;
        glNewList(static_cast<GLuint>(DL_hi_res + u * PLANET_PATCHES + j), GL_COMPILE);
        for (int a = 0; a < kPatchDeg; ++a) {
          glBegin(GL_QUAD_STRIP);
          for (int b = 0; b <= kPatchDeg; ++b)
            grid_column(lon_idx + b, lat_idx + a, 0.1f * b, 0.1f * a, 0.1f * (a + 1));
          glEnd();
        }
        glEndList();
      }
  }
  if (!plot_geo || DL_hi_res <= 0) return;
  bool shown[kPatchCount];
  if (!patch_shown) {
    const planet_view_struct v;
    for (int k = 0; k < kPatchCount; ++k) shown[k] = seen(v, patch_tile[k]);
    patch_shown = shown;
  }
  const bool first_level = patches_magnified(patch_shown);
  for (int u = 0; u < PLANET_PATCHES; ++u)
    for (int j = 0; j < PLANET_PATCHES; ++j) {
      if (!patch_shown[u * PLANET_PATCHES + j]) continue;
      tman.bind_ref(tex_ref[u][j], 0, 0);
      // The texture's own filter comes back after the patch: other views may minify it.
      GLint min_filter = GL_LINEAR_MIPMAP_LINEAR;
      if (first_level) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      }
      glCallList(static_cast<GLuint>(DL_hi_res + u * PLANET_PATCHES + j));
      if (first_level) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    }
}

void planet_state() {
  OGL_setstate(fog_on, 1, lit_on, blend_none, depth_test_off, depth_write_off);
  OGL_setcolorINDEX(kColWhite, 1.0f);
}

}  // namespace

planet_decision_struct PLANET_decide(planet_check_struct* c, float lon_wes, float lat_sou,
                                     int draw_planet, int planet, float view_ele_msl) {
  planet_decision_struct d{};
  const int lon_deg_1 = trunc_or_0(lon_wes), lat_deg_1 = trunc_or_0(lat_sou);
  d.lon_REG_1 = trunc_or_0(lon_wes + 180.0f) / kPatchDeg * kPatchDeg;
  d.lat_REG_1 = trunc_or_0(lat_sou + 90.0f) / kPatchDeg * kPatchDeg;
  const bool same_setting = draw_planet == c->o_draw_planet && planet == c->o_planet;
  d.reset_tex =
      same_setting && d.lon_REG_1 == c->o_lon_REG_1 && d.lat_REG_1 == c->o_lat_REG_1 ? 0 : 1;
  d.reset_geo = same_setting && lon_deg_1 == c->o_lon_deg_1 && lat_deg_1 == c->o_lat_deg_1 ? 0 : 1;
  c->o_lon_REG_1 = d.lon_REG_1;
  c->o_lat_REG_1 = d.lat_REG_1;
  c->o_lon_deg_1 = lon_deg_1;
  c->o_lat_deg_1 = lat_deg_1;
  c->o_draw_planet = draw_planet;
  c->o_planet = planet;

  const float h_lo_res =
      draw_planet == 0 ? kPatchHeight : planet == kMars ? kGlobeHeightMars : kGlobeHeightEarth;
  d.plot_lo_res = view_ele_msl > h_lo_res ? 1 : 0;
  d.plot_hi_res = view_ele_msl > kPatchHeight ? 1 : 0;
  d.run_lo_res = d.reset_geo || d.plot_lo_res ? 1 : 0;
  d.run_hi_res = d.reset_geo || d.reset_tex || d.plot_hi_res ? 1 : 0;
  return d;
}

void PLANET_patch_index(int lon_REG_1, int lat_REG_1, int u, int j, int* lon_idx, int* lat_idx) {
  int lon = (lon_REG_1 + (u - 1) * kPatchDeg) % 360;
  if (lon < 0) lon += 360;
  int lat = lat_REG_1 + (j - 1) * kPatchDeg;
  lat = lat < 0 ? 0 : lat > kPatchTopLat ? kPatchTopLat : lat;
  *lon_idx = lon;
  *lat_idx = lat;
}

std::string PLANET_patch_name(int lon_idx, int lat_idx) {
  const int lat = lat_idx - 90, lon = lon_idx - 180;
  char name[64];
  std::snprintf(name, sizeof name, "earth orbit textures:%c%02d%c%03d.png", lat < 0 ? '-' : '+',
                lat < 0 ? -lat : lat, lon < 0 ? '-' : '+', lon < 0 ? -lon : lon);
  return name;
}

void PLANET_load_patches(int lon_REG_1, int lat_REG_1, int ocean, int refs[PLANET_PATCHES][PLANET_PATCHES],
                         const planet_textures_struct& tex) {
  for (int u = 0; u < PLANET_PATCHES; ++u)
    for (int j = 0; j < PLANET_PATCHES; ++j) {
      // Patches at the pole share a file, and so a reference: each is unloaded once.
      const int ref = refs[u][j];
      if (ref != 0 && ref != ocean) {
        tex.unload(ref);
        for (int uu = 0; uu < PLANET_PATCHES; ++uu)
          for (int jj = 0; jj < PLANET_PATCHES; ++jj)
            if (refs[uu][jj] == ref) refs[uu][jj] = 0;
      }
    }
  for (int u = 0; u < PLANET_PATCHES; ++u)
    for (int j = 0; j < PLANET_PATCHES; ++j) {
      int lon_idx = 0, lat_idx = 0;
      PLANET_patch_index(lon_REG_1, lat_REG_1, u, j, &lon_idx, &lat_idx);
      const int ref = tex.load(0, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGB_MIP,
                               PLANET_patch_name(lon_idx, lat_idx));
      refs[u][j] = ref != 0 ? ref : ocean;
    }
}

void PLANET_grid_normal(const float p[3], const float east[3], const float north[3], float n[3]) {
  const float a[3] = {east[0] - p[0], east[1] - p[1], east[2] - p[2]};
  const float b[3] = {north[0] - p[0], north[1] - p[1], north[2] - p[2]};
  const float c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                      a[0] * b[1] - a[1] * b[0]};
  const float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  if (!(len > 0.0f) || !std::isfinite(len)) {
    n[0] = 0.0f;
    n[1] = 1.0f;
    n[2] = 0.0f;
    return;
  }
  n[0] = c[0] / len;
  n[1] = c[1] / len;
  n[2] = c[2] / len;
}

void OGL_manage_planet() {
  const int draw_planet = *DRAW_settings().draw_planet;
  const planet_decision_struct d =
      PLANET_decide(&check, env.lon_wes, env.lat_sou, draw_planet, env.planet, ren.view_ele_msl);
  // The patches this view replays, chosen before the globe is drawn so that the globe leaves out
  // what they cover; while the patch list is rebuilt in this view the globe is drawn whole.
  bool shown[kPatchCount];
  const bool* patch_shown = nullptr;
  if (d.plot_hi_res && !d.reset_geo && DL_hi_res > 0 && patches_active()) {
    const planet_view_struct v;
    for (int k = 0; k < kPatchCount; ++k) shown[k] = seen(v, patch_tile[k]);
    patch_shown = shown;
  }
  if (d.run_lo_res) {
    planet_state();
    lo_res_planet(d.reset_geo, d.plot_lo_res, patch_shown);
  }
  if (d.run_hi_res) {
    planet_state();
    hi_res_planet(d.lon_REG_1, d.lat_REG_1, d.reset_tex, d.reset_geo, d.plot_hi_res, patch_shown);
  }
}

bool PLANET_shown_from(float view_ele_msl) {
  // The globe's heights are never below the patches'; a non-finite height counts as shown.
  return !(view_ele_msl <= kPatchHeight);
}

void PLANET_reset() {
  delete_lists(&DL_lo_res, kGlobeTiles);
  delete_lists(&DL_hi_res, kPatchCount);
  for (auto& col : tex_ref)
    for (int& r : col) r = 0;
  inited = 0;
  ocean_ref = 0;
  check = planet_check_struct{};
}

planet_tile_struct PLANET_tile_bounds(const float (*points)[3], int count,
                                      const double planet_centre[3]) {
  planet_tile_struct t;
  if (count <= 0) return t;
  double lo[3], hi[3];
  for (int k = 0; k < 3; ++k) lo[k] = hi[k] = points[0][k];
  for (int i = 1; i < count; ++i)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], static_cast<double>(points[i][k]));
      hi[k] = std::max(hi[k], static_cast<double>(points[i][k]));
    }
  for (int k = 0; k < 3; ++k) t.centre[k] = 0.5 * (lo[k] + hi[k]);
  double len = 0.0;
  for (int k = 0; k < 3; ++k) {
    t.dir[k] = t.centre[k] - planet_centre[k];
    len += t.dir[k] * t.dir[k];
  }
  len = std::sqrt(len);
  if (len > 0.0)
    for (double& d : t.dir) d /= len;
  double min_cos = 1.0;
  for (int i = 0; i < count; ++i) {
    double r2 = 0.0, dot = 0.0, plen2 = 0.0;
    for (int k = 0; k < 3; ++k) {
      const double d = points[i][k] - t.centre[k];
      const double p = points[i][k] - planet_centre[k];
      r2 += d * d;
      dot += p * t.dir[k];
      plen2 += p * p;
    }
    t.radius = std::max(t.radius, std::sqrt(r2));
    if (plen2 > 0.0) min_cos = std::min(min_cos, dot / std::sqrt(plen2));
  }
  // A float's rounding at the planet's size is under a metre: a metre more keeps the sphere
  // around every vertex GL gets.
  t.radius += 1.0;
  t.spread = std::acos(std::clamp(min_cos, -1.0, 1.0));
  return t;
}

planet_eye_struct PLANET_eye(xcam_class* cam, const double planet_centre[3], double planet_rad) {
  planet_eye_struct e;
  e.cam = cam;
  // GL clips at the true far plane; the culling's shorter one is for the scenery.
  cam->mFakeFar = cam->mFar;
  double eye[3], dist = 0.0;
  cam->CalcLocation(eye);
  for (int k = 0; k < 3; ++k) {
    e.dir[k] = eye[k] - planet_centre[k];
    dist += e.dir[k] * e.dir[k];
  }
  dist = std::sqrt(dist);
  // At or under the surface, or with no sound numbers, every tile counts as above the horizon.
  if (!(std::isfinite(dist) && dist > planet_rad && planet_rad > 0.0)) return e;
  for (double& d : e.dir) d /= dist;
  e.horizon = std::acos(planet_rad / dist);
  return e;
}

bool PLANET_tile_seen(const planet_tile_struct& tile, const planet_eye_struct& eye) {
  // Above the planet the faces facing the eye lie in the cap inside the horizon: within the
  // horizon's angle of the point under the eye, widened by the tile's own spread.
  if (eye.horizon >= 0.0) {
    const double reach = eye.horizon + tile.spread + kFaceReach;
    if (reach < 3.14159) {
      double dot = 0.0;
      for (int k = 0; k < 3; ++k) dot += tile.dir[k] * eye.dir[k];
      if (std::acos(std::clamp(dot, -1.0, 1.0)) > reach) return false;
    }
  }
  return !eye.cam || eye.cam->SphereInView(tile.centre[0], tile.centre[1], tile.centre[2],
                                           tile.radius);
}

bool PLANET_texels_magnified(xcam_class* cam, int view_w_px, int view_h_px,
                             const double planet_centre[3], double planet_rad, double texel_m) {
  if (!cam || cam->mIsOrtho || view_w_px <= 0 || view_h_px <= 0 || !(texel_m > 0.0) ||
      !(planet_rad > 0.0))
    return false;
  const double* P = cam->mPerspective;
  const double* M = cam->mModelView;
  if (!(P[0] > 0.0 && P[5] > 0.0)) return false;
  double eye[3], nadir[3], dist = 0.0;
  cam->CalcLocation(eye);
  for (int k = 0; k < 3; ++k) {
    nadir[k] = planet_centre[k] - eye[k];
    dist += nadir[k] * nadir[k];
  }
  dist = std::sqrt(dist);
  if (!(std::isfinite(dist) && dist > planet_rad)) return false;
  for (double& n : nadir) n /= dist;

  // The widest angle from the nadir over the view: the rays of the screen's rectangle fill a
  // convex cone, and while its corners lie within 90 degrees of the nadir so does all of it,
  // farthest at a corner. Eye-space rays at z = -1 turn to the world through the transpose of
  // the model-view's rotation (column-major: element (r, c) at c * 4 + r).
  double cos_widest = 1.0;
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2) {
      const double e[3] = {(sx + P[8]) / P[0], (sy + P[9]) / P[5], -1.0};
      double r[3], len = 0.0;
      for (int k = 0; k < 3; ++k) {
        r[k] = M[k * 4 + 0] * e[0] + M[k * 4 + 1] * e[1] + M[k * 4 + 2] * e[2];
        len += r[k] * r[k];
      }
      len = std::sqrt(len);
      if (!(len > 0.0)) return false;
      double c = 0.0;
      for (int k = 0; k < 3; ++k) c += r[k] / len * nadir[k];
      cos_widest = std::min(cos_widest, c);
    }
  // A ray at angle a from the nadir meets the sphere at distance d, at incidence i from the
  // surface's normal (sine rule in the triangle eye, centre, point: sin i = dist sin a / rad);
  // both grow with a, and a corner ray that misses means the rim is in view.
  if (!(cos_widest > 0.0)) return false;
  const double sin_widest = std::sqrt(std::max(0.0, 1.0 - cos_widest * cos_widest));
  const double off = dist * sin_widest;
  if (off >= planet_rad) return false;
  const double d = dist * cos_widest - std::sqrt(planet_rad * planet_rad - off * off);
  // The faces are chords whose normals lean from the sphere's by up to kFaceReach.
  const double incidence = std::asin(off / planet_rad) + kFaceReach;
  if (incidence >= 1.5707963) return false;
  // A pixel step subtends at most 2 / (P[0] w) radians across and 2 / (P[5] h) up (the most at
  // the view's axis); on a surface at incidence i it covers up to d / cos i times that.
  const double pixel_rad = std::max(2.0 / (P[0] * view_w_px), 2.0 / (P[5] * view_h_px));
  const double pixel_m = d * pixel_rad / std::cos(incidence);
  // Half a texel a pixel, one level below where the minification filter would take over, keeps
  // the choice clear of how a rasteriser estimates the level (per pixel or per 2 x 2 block).
  return pixel_m <= 0.5 * texel_m;
}
