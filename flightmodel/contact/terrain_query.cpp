// The surface under a point: object tops, ship decks, runways, the terrain mesh, the sea-level
// sphere and the bumps of the user's wheels.
#include "flightmodel/contact/terrain_query.h"

#include <cmath>
#include <cstddef>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/patch_struct.h"
#include "core/region_test.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "flightmodel/contact/ship_consts.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/state/fm_settings.h"

namespace {

constexpr float TQY_REGION_MARGIN_M = 2500.0f;
constexpr int TQY_OWN_FIRST_CONTACT = 82;  // the user's tyres, then its other contact points
constexpr int TQY_OWN_LAST_CONTACT = 188;
constexpr int TQY_CARRIER = SHIP_CARRIER, TQY_FRIGATE = SHIP_FRIGATE;
constexpr int TQY_CELLS = MSC_BUCKET_CELLS;
constexpr float TQY_CELL_LAST = static_cast<float>(MSC_BUCKET_CELLS - 1);  // 999
constexpr float TQY_SLIVER_AREA_M2 = 1.0f;  // below this a triangle gives no trustworthy plane
constexpr unsigned char TQY_SKIPPED_SURFACE = 128;
constexpr float TQY_TRAP_MIN_SPEED_MPS = 10.0f;
constexpr float TQY_TRAP_ACCEL_MPS2 = 9.8f;
// The waves of water: frequencies in rad/m, amplitudes in m.
constexpr float TQY_WATER_F1 = 1.0f, TQY_WATER_F2 = 4.0f, TQY_WATER_AMP = 0.025f;

bool tqy_own_slot(int checker) {
  return checker == 0 || (checker >= TQY_OWN_FIRST_CONTACT && checker <= TQY_OWN_LAST_CONTACT);
}

void tqy_set3(float* v, float a, float b, float c) {
  v[0] = a;
  v[1] = b;
  v[2] = c;
}

// A square that keeps the sign.
float tqy_sq(float v) { return v * std::fabs(v); }

// Cell 0..999 of a coordinate in the airport box; the middle cell for a box of no width. NaN
// lands in cell 0.
int tqy_cell(float v, float lo, float hi) {
  if (lo == hi) return (TQY_CELLS - 1) / 2;
  const float f = (v - lo) * TQY_CELL_LAST / (hi - lo);
  return f > 0.0f ? static_cast<int>(f < TQY_CELL_LAST ? f : TQY_CELL_LAST) : 0;
}

float tqy_clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The strip stores each segment's unit normal; the query's planes take their x and z as the
// negated slopes, as the mesh's do. So the unit normal becomes slopes nx / ny and nz / ny, with y
// made up to unit length like the mesh's (negative where the slopes leave no room). A normal
// that does not point up, or is not a number, is a level segment.
void tqy_slope_normal(const float* unit, float* out) {
  const float ny = unit[1];
  if (!(ny > 0.0f) || !std::isfinite(ny) || !std::isfinite(unit[0]) || !std::isfinite(unit[2])) {
    tqy_set3(out, 0.0f, 1.0f, 0.0f);
    return;
  }
  const float sx = unit[0] / ny, sz = unit[2] / ny;
  const float q = 1.0f - sx * sx - sz * sz;
  if (!std::isfinite(q)) {
    tqy_set3(out, 0.0f, 1.0f, 0.0f);
    return;
  }
  tqy_set3(out, sx, q >= 0.0f ? std::sqrt(q) : -std::sqrt(-q), sz);
}

// The runway record and cross-sections a slot's cached segment names, or null when any of its
// four indices no longer fits the current vectors.
const vec_rwy_pol_struct* tqy_cached_segment(int checker, const vec_rwy_struct** rwy) {
  const int a = ren.apt_wrl[checker], r = ren.rwy_wrl[checker];
  const int g = ren.rwy_geo[checker], k = ren.rwy_pol[checker];
  if (a < 0 || static_cast<std::size_t>(a) >= vec_apt.size()) return nullptr;
  const auto& rwys = vec_apt[a].rwy;
  if (r < 0 || static_cast<std::size_t>(r) >= rwys.size()) return nullptr;
  if (g < 0 || static_cast<std::size_t>(g) >= vec_rwy_geo.size()) return nullptr;
  const auto& pol = vec_rwy_geo[g].vec_rwy_pol;
  if (k <= 0 || static_cast<std::size_t>(k) >= pol.size()) return nullptr;
  *rwy = &rwys[r];
  return &pol[k];
}

// The quad between cross-sections k - 1 and k, clockwise seen from above.
bool tqy_in_segment(const vec_rwy_pol_struct* pk, float x, float z) {
  const vec_rwy_pol_struct* pm = pk - 1;
  return inside_cw_reg(pk->xyz[0][0], pk->xyz[0][2], pk->xyz[1][0], pk->xyz[1][2], x, z) &&
         inside_cw_reg(pk->xyz[1][0], pk->xyz[1][2], pm->xyz[1][0], pm->xyz[1][2], x, z) &&
         inside_cw_reg(pm->xyz[1][0], pm->xyz[1][2], pm->xyz[0][0], pm->xyz[0][2], x, z) &&
         inside_cw_reg(pm->xyz[0][0], pm->xyz[0][2], pk->xyz[0][0], pk->xyz[0][2], x, z);
}

// Whether the local airport's runway grid has a runway in the cell of (x, z), working the cell
// out once from its corners.
bool tqy_cell_has_runway(float x, float z) {
  const float x1b = msc.loc_apt_min_x, x2b = msc.loc_apt_max_x;
  const float z1b = msc.loc_apt_min_z, z2b = msc.loc_apt_max_z;
  const int i = tqy_cell(x, x1b, x2b), j = tqy_cell(z, z1b, z2b);
  unsigned char& code = msc.bucket_code[i][j];
  if (code == 0) {
    const float cx1 = tqy_clampf(x1b + i * (x2b - x1b) / TQY_CELL_LAST, x1b, x2b);
    const float cx2 = tqy_clampf(x1b + (i + 1) * (x2b - x1b) / TQY_CELL_LAST, x1b, x2b);
    const float cz1 = tqy_clampf(z1b + j * (z2b - z1b) / TQY_CELL_LAST, z1b, z2b);
    const float cz2 = tqy_clampf(z1b + (j + 1) * (z2b - z1b) / TQY_CELL_LAST, z1b, z2b);
    int a, r, g, k;
    const bool any =
        find_rwy_pol(&a, &r, &g, &k, cx1, cz1) || find_rwy_pol(&a, &r, &g, &k, cx1, cz2) ||
        find_rwy_pol(&a, &r, &g, &k, cx2, cz1) || find_rwy_pol(&a, &r, &g, &k, cx2, cz2);
    code = any ? 2 : 1;
    ++ren.num_rwy_finds;
  }
  return code == 2;
}

// The runway surface under an own slot's point, written into env; false when there is none.
bool tqy_runway(float x, float z, int checker) {
  if (apt_lcl_max < 0) return false;
  if (!(msc.loc_apt_min_x <= x && x <= msc.loc_apt_max_x && msc.loc_apt_min_z <= z &&
        z <= msc.loc_apt_max_z))
    return false;
  if (!tqy_cell_has_runway(x, z)) return false;

  const vec_rwy_struct* rwy = nullptr;
  const vec_rwy_pol_struct* pk = tqy_cached_segment(checker, &rwy);
  if (!pk || !tqy_in_segment(pk, x, z)) {
    int a, r, g, k;
    if (!find_rwy_pol(&a, &r, &g, &k, x, z)) return false;
    ren.apt_wrl[checker] = a;
    ren.rwy_wrl[checker] = r;
    ren.rwy_geo[checker] = g;
    ren.rwy_pol[checker] = k;
    pk = tqy_cached_segment(checker, &rwy);
    if (!pk) return false;
  }
  const vec_rwy_pol_struct* pm = pk - 1;
  tqy_set3(env.terrain_ctr, pm->xyz[1][0], pm->xyz[1][1], pm->xyz[1][2]);
  tqy_slope_normal(pm->nrm, env.terrain_nrm);
  env.over_rwy_this = 1;
  env.roughness = rwy->roughness;
  env.surf_tex = rwy->surf_tex;

  // A wire across Mars runways catches a rolling aircraft once.
  const fm_settings_struct& s = FM_settings();
  const flt_struct& f = flt[0];
  if (env.planet == 1 && *s.arrest_gear && f.onground_any && *s.wired == 0 &&
      std::fabs(f.beta) < 90.0f && f.V_msc > TQY_TRAP_MIN_SPEED_MPS && rwy->num_str[0] != 'x') {
    *s.wired = 1;
    *s.trap_accel = TQY_TRAP_ACCEL_MPS2;
  }
  return true;
}

// A ship pose from a peer may hold anything; a deck that is not all numbers is no deck.
bool tqy_ship_finite(int h) {
  for (float v : {env.boat_x[h], env.boat_y[h], env.boat_z[h], env.boat_the[h], env.boat_psi[h],
                  env.boat_phi[h], env.boat_vthe[h], env.boat_vpsi[h], env.boat_vphi[h]})
    if (!std::isfinite(v)) return false;
  return true;
}

// The deck of ship h under (x, z): plane, normal and the deck's velocity there, rates included.
void tqy_deck(int h, float x, float z) {
  const float d = h == TQY_CARRIER ? SHIP_CARRIER_DECK_M : SHIP_FRIGATE_DECK_M;
  const float s = h == TQY_CARRIER ? SHIP_CARRIER_SPEED_MPS : SHIP_FRIGATE_SPEED_MPS;
  const float d2r = con.degtorad;
  const float the = env.boat_the[h] * d2r, psi = env.boat_psi[h] * d2r, phi = env.boat_phi[h] * d2r;
  const float sth = std::sin(the), cth = std::cos(the);
  const float sps = std::sin(psi), cps = std::cos(psi);
  const float sph = std::sin(phi), cph = std::cos(phi);
  tqy_set3(env.terrain_nrm, sph * cps - sth * sps, cph * cth, sph * sps + sth * cps);
  tqy_set3(env.terrain_ctr, d * env.terrain_nrm[0] + env.boat_x[h],
           d * env.terrain_nrm[1] + env.boat_y[h], d * env.terrain_nrm[2] + env.boat_z[h]);
  const float dx = x - env.terrain_ctr[0], dz = z - env.terrain_ctr[2];
  const float r = std::sqrt(dx * dx + dz * dz);
  const float a = std::atan2(dx, -dz);
  const float rel = a - psi;
  const float vthe = env.boat_vthe[h] * d2r, vpsi = env.boat_vpsi[h] * d2r;
  const float vphi = env.boat_vphi[h] * d2r;
  env.terrain_vel[0] = s * sps + r * std::cos(a) * vpsi + d * (vphi * cps - vthe * sps);
  env.terrain_vel[2] = -s * cps + r * std::sin(a) * vpsi + d * (vthe * cps + vphi * sps);
  env.terrain_vel[1] = r * std::cos(rel) * vthe - r * std::sin(rel) * vphi;
}

// The mesh under (x, z), or the sea-level sphere where no triangle is loaded. False for a sliver
// triangle, whose first vertex's height is then in *sliver_y and nothing was written.
bool tqy_mesh(float x, float z, int checker, float* sliver_y) {
  if (!find_terrain_poly(x, z, checker)) {
    tqy_set3(env.terrain_ctr, x, y_with_xhz(x, 0.0f, z), z);
    tqy_set3(env.terrain_nrm, 0.0f, 1.0f, 0.0f);
    return true;
  }
  const d3_struct& g0 = *ren.i_geo0[checker];
  const d3_struct& g1 = *ren.i_geo1[checker];
  const d3_struct& g2 = *ren.i_geo2[checker];
  const float dx1 = g1.xyz[0] - g0.xyz[0], dz1 = g1.xyz[2] - g0.xyz[2];
  const float dx2 = g2.xyz[0] - g0.xyz[0], dz2 = g2.xyz[2] - g0.xyz[2];
  const float dy1 = g1.xyz[1] - g0.xyz[1], dy2 = g2.xyz[1] - g0.xyz[1];
  const float a = dx2 * dz1 - dx1 * dz2;
  const float b = -a;
  if (!(std::fabs(a) >= TQY_SLIVER_AREA_M2)) {
    *sliver_y = g0.xyz[1];
    return false;
  }
  const float nx = -(dz1 * dy2 - dz2 * dy1) / a;
  const float nz = -(dx1 * dy2 - dx2 * dy1) / b;
  const float q = 1.0f - nx * nx - nz * nz;
  tqy_set3(env.terrain_ctr, g0.xyz[0], g0.xyz[1], g0.xyz[2]);
  tqy_set3(env.terrain_nrm, nx, q >= 0.0f ? std::sqrt(q) : -std::sqrt(-q), nz);
  return true;
}

// Wave height (m) of one two-wave surface code at (x, z); water has waves of its own.
float tqy_patch_waves(unsigned code, float x, float z) {
  float f1 = TQY_WATER_F1, f2 = TQY_WATER_F2, a1 = TQY_WATER_AMP, a2 = TQY_WATER_AMP;
  if (!decode_surface_wet(code)) {
    f1 = static_cast<float>((code >> 24) & 0xFFu);
    a1 = static_cast<float>((code >> 16) & 0xFFu) / 256.0f;
    f2 = static_cast<float>((code >> 8) & 0xFFu);
    a2 = static_cast<float>(code & 0xFFu) / 256.0f;
  }
  return a1 * std::cos(f1 * z) + a1 * std::sin(f1 * x) + a2 * std::sin(f2 * x) +
         a2 * std::cos(f2 * z);
}

// The bumps an own slot feels: the roughness field plus the surface's own pattern. A slot that
// never found a triangle, off runways, is over the sea-level sphere and gets the water waves.
float tqy_bump(float x, float z, int checker) {
  // Smooth ground (no roughness: the mesh, a paved strip) skips the six waves of the roughness
  // field: multiplied by zero they add nothing to the bump.
  float bump = 0.0f;
  if (env.roughness != 0.0f)
    bump = env.roughness * (0.025f * tqy_sq(std::cos(0.2f * z)) +
                            0.025f * tqy_sq(std::sin(0.2f * x)) + 0.01f * tqy_sq(std::sin(x)) +
                            0.01f * tqy_sq(std::cos(z)) + 0.005f * tqy_sq(std::sin(5.0f * x)) +
                            0.005f * tqy_sq(std::cos(5.0f * z)));
  switch (env.surf_tex) {
    case 0: {
      const ytest_patch_struct* patch = ren.i_patch[checker];
      bump += tqy_patch_waves(patch ? patch->patch_surface : 0xFFFFFFFFu, x, z);
      break;
    }
    case 's':
    case 'y':
      bump += 0.01f * (std::cos(z) + std::sin(x) + std::sin(4.0f * x) + std::cos(4.0f * z));
      break;
    case 't':
    case 'z':
      bump += 0.02f * (std::cos(2.0f * z) + std::sin(2.0f * x) + std::sin(4.0f * x) +
                       std::cos(4.0f * z));
      break;
    case 'u':
      bump += 0.02f * (std::cos(4.0f * z) + std::sin(4.0f * x));
      break;
    case 'v':
      bump += 0.005f * (std::cos(4.0f * z) + std::sin(4.0f * x));
      break;
    default:
      break;
  }
  return bump;
}

}  // namespace

int find_rwy_pol(int* apt_wrl, int* rwy_wrl, int* rwy_geo, int* rwy_pol, float x, float z) {
  const int a = msc.loc_apt_wrl;
  if (a < 0 || static_cast<std::size_t>(a) >= vec_apt.size()) return 0;
  const auto& rwys = vec_apt[a].rwy;
  for (std::size_t r = 0; r < rwys.size(); ++r) {
    const vec_rwy_struct& rwy = rwys[r];
    if (rwy.surf_tex == TQY_SKIPPED_SURFACE) continue;
    if (rwy.geo_ind < 0 || static_cast<std::size_t>(rwy.geo_ind) >= vec_rwy_geo.size()) continue;
    const auto& c = vec_rwy_geo[rwy.geo_ind].vec_rwy_pol;
    const std::size_t n = c.size();
    if (n < 2) continue;
    // The whole strip's outline first: last left, last right, first right, first left.
    const auto& cl = c[n - 1].xyz;
    const auto& c0 = c[0].xyz;
    if (!(inside_cw_reg(cl[0][0], cl[0][2], cl[1][0], cl[1][2], x, z) &&
          inside_cw_reg(cl[1][0], cl[1][2], c0[1][0], c0[1][2], x, z) &&
          inside_cw_reg(c0[1][0], c0[1][2], c0[0][0], c0[0][2], x, z) &&
          inside_cw_reg(c0[0][0], c0[0][2], cl[0][0], cl[0][2], x, z)))
      continue;
    for (std::size_t k = 1; k < n; ++k) {
      const auto& ck = c[k].xyz;
      if (inside_cw_reg(ck[0][0], ck[0][2], ck[1][0], ck[1][2], x, z)) {
        *apt_wrl = a;
        *rwy_wrl = static_cast<int>(r);
        *rwy_geo = rwy.geo_ind;
        *rwy_pol = static_cast<int>(k);
        return 1;
      }
    }
  }
  return 0;
}

float return_terrain_y(float x, float z, int checker) {
  if (!std::isfinite(x) || !std::isfinite(z)) return 0.0f;
  if (x < env.reg_x1_mtr + TQY_REGION_MARGIN_M || x > env.reg_x2_mtr - TQY_REGION_MARGIN_M ||
      z < env.reg_z1_mtr + TQY_REGION_MARGIN_M || z > env.reg_z2_mtr - TQY_REGION_MARGIN_M)
    return 0.0f;

  float bump = 0.0f;
  tqy_set3(env.terrain_vel, 0.0f, 0.0f, 0.0f);
  const bool own = tqy_own_slot(checker);
  const bool net_terrain = net.getting_terrain != 0;

  if (own && !net_terrain && env.over_obs_last) {
    tqy_set3(env.terrain_ctr, x, env.obj_y_top, z);
    tqy_set3(env.terrain_nrm, 0.0f, 1.0f, 0.0f);
  } else if (own && !net_terrain && (env.over_frig || env.over_carr) &&
             tqy_ship_finite(env.over_carr ? TQY_CARRIER : TQY_FRIGATE)) {
    tqy_deck(env.over_carr ? TQY_CARRIER : TQY_FRIGATE, x, z);
  } else if (!net_terrain || !own) {
    if (!(own && tqy_runway(x, z, checker))) {
      float sliver_y = 0.0f;
      if (!tqy_mesh(x, z, checker, &sliver_y)) return sliver_y;
    }
    if (own) bump = tqy_bump(x, z, checker);
  }

  if (checker == 0) tqy_set3(env.terrain_nrm_CG, env.terrain_nrm[0], env.terrain_nrm[1],
                             env.terrain_nrm[2]);
  const float y = env.terrain_ctr[1] - (x - env.terrain_ctr[0]) * env.terrain_nrm[0] -
                  (z - env.terrain_ctr[2]) * env.terrain_nrm[2] + bump;
  // A damaged tile's sliver of a triangle has no normal: its centre's height stands for it, so
  // no height that is not a number reaches what stands or rolls on the ground.
  if (std::isfinite(y)) return y;
  return std::isfinite(env.terrain_ctr[1]) ? env.terrain_ctr[1] : 0.0f;
}

void reset_surface_findings() {
  env.roughness = 0.0f;
  if (!net.getting_terrain) env.surf_tex = 0;
  env.over_carr = 0;
  env.over_frig = 0;
  env.over_obs_last = env.over_obs_this;
  env.over_rwy_last = env.over_rwy_this;
  env.over_obs_this = 0;
  env.over_rwy_this = 0;
}
