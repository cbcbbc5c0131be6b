// Scenery made in code for the ground-height query.
#include "tests/support/flight/terrain_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/patch_struct.h"
#include "core/rwy_geo_struct.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/formats/planet.h"

namespace {

// Fills the process's global records with ground, runways and ships, so height queries have
// something to find. A height function is sampled at cell corners into triangles, which are
// grouped into patches and filed in a tile's index. Runways become strips of cross-sections, tied
// to their airport record by geo_ind. The region bounds are worked out from con.planet_rad, so the
// planet has to be set before them.
constexpr double TSC_REF_RAD_M = 6378145.0;  // the radius the region size is given for
// Widens the index's box on each side, so patches on the tile's edge lie well inside it:
// -5000..5000 becomes -5100..5100.
constexpr float TSC_TILE_PAD_M = 100.0f;
constexpr int TSC_LEVELS = 7;
constexpr float TSC_CARRIER_MPS = 15.0f, TSC_FRIGATE_MPS = 10.0f;

d3_struct tsc_vertex(const terrain_height_fn& h, float x, float z) {
  d3_struct v;
  v.xyz[0] = x;
  v.xyz[1] = h(x, z);
  v.xyz[2] = z;
  return v;
}

}  // namespace

terrain_height_fn TERRAIN_plane(float y0, float sx, float sz) {
  // Captures by value, so the returned function stays valid after this call ends.
  return [=](float x, float z) { return y0 + sx * x + sz * z; };
}

terrain_height_fn TERRAIN_hill(float y0, float cx, float cz, float height, float radius) {
  return [=](float x, float z) {
    const float d = std::hypot(x - cx, z - cz) / radius;
    // Half a cosine wave: the full height at d = 0, half of it at d = 0.5 and nothing at d = 1, so
    // the hill meets the flat ground without a step.
    return d < 1.0f ? y0 + height * 0.5f * (1.0f + std::cos(d * 3.14159265f)) : y0;
  };
}

void TERRAIN_set_region_bounds() {
  const int p = env.planet == 1 ? 1 : 0;
  const double k = con.planet_rad / TSC_REF_RAD_M;
  const double south = env.lat_sou, north = env.lat_sou + lat_secs[p];
  // Takes the edge nearer the equator, where the region is wider: between -34 and -33 degrees that
  // is the north one, -33.
  const double edge = std::fabs(south) < std::fabs(north) ? south : north;
  // Degrees times 60 give nautical miles, k scales them to this planet's radius, and the cosine
  // shortens the east-west distance with latitude.
  const double x2 = lon_secs_os[p] * 60.0 * k * con.nmtomtrs * std::cos(edge * M_PI / 180.0);
  const double z2 = lat_secs_os[p] * 60.0 * k * con.nmtomtrs;
  env.reg_x2_mtr = static_cast<float>(x2);
  env.reg_x1_mtr = -env.reg_x2_mtr;
  env.reg_z2_mtr = static_cast<float>(z2);
  env.reg_z1_mtr = -env.reg_z2_mtr;
}

void TERRAIN_set_region(int planet, float lat_sou, float lon_wes) {
  // Must come before the bounds, which read the radius it sets.
  set_planet_specs(planet);
  env.planet = planet;
  env.lat_sou = lat_sou;
  env.lon_wes = lon_wes;
  TERRAIN_set_region_bounds();
}

int TERRAIN_build_tile(const terrain_tile_def& s) {
  auto& index = xdeg[s.lon][s.lat].ytest_buckets;
  // As clearing a tile does: no slot may keep pointing at the patches destroyed here.
  index.RemoveAllAndDestroy();
  clear_terrain_cache();
  index.Reset(TSC_LEVELS, Point2(s.x1 - TSC_TILE_PAD_M, s.z1 - TSC_TILE_PAD_M),
              Point2(s.x2 + TSC_TILE_PAD_M, s.z2 + TSC_TILE_PAD_M), 1);
  // Rounds instead of truncating, as a quotient just under a whole number would lose a row of
  // cells. The default tile gives 10000 / 500 = 20.
  const int nx = static_cast<int>(std::lround((s.x2 - s.x1) / s.cell_m));
  const int nz = static_cast<int>(std::lround((s.z2 - s.z1) / s.cell_m));
  // At least one cell, since a step of 0 would keep the patch loops from ever advancing.
  const int per = std::max(1, s.cells_per_patch);
  int patches = 0;
  for (int pz = 0; pz < nz; pz += per)
    for (int px = 0; px < nx; px += per) {
      // The index takes over the patch: RemoveAllAndDestroy frees it when the tile is rebuilt or
      // the scene cleared.
      auto* patch = new ytest_patch_struct();
      patch->patch_surface = s.surface;
      patch->ytest_pol.resize(1);
      auto& geo = patch->ytest_pol[0].geo;
      // Starts inside out, so the first vertex sets both ends of the box.
      float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
      // The last patch in a row or column is cut at the tile's edge: 10 cells at 4 per patch make
      // patches of 4, 4 and 2.
      for (int cz = pz; cz < std::min(nz, pz + per); ++cz)
        for (int cx = px; cx < std::min(nx, px + per); ++cx) {
          const float xw = s.x1 + cx * s.cell_m, xe = xw + s.cell_m;
          const float zn = s.z1 + cz * s.cell_m, zs = zn + s.cell_m;
          // North up, x east, z south: NW, NE, SE then NW, SE, SW run clockwise from above.
          const d3_struct nw = tsc_vertex(s.height, xw, zn), ne = tsc_vertex(s.height, xe, zn);
          const d3_struct se = tsc_vertex(s.height, xe, zs), sw = tsc_vertex(s.height, xw, zs);
          // Corners are repeated, not shared: six vertices a cell, so a full default patch of 16
          // cells holds 96.
          for (const d3_struct& v : {nw, ne, se, nw, se, sw}) {
            geo.push_back(v);
            for (int a = 0; a < 3; ++a) {
              lo[a] = std::min(lo[a], v.xyz[a]);
              hi[a] = std::max(hi[a], v.xyz[a]);
            }
          }
        }
      // The box has to be complete before Insert, which is handed nothing but the patch.
      patch->min_x = lo[0], patch->min_y = lo[1], patch->min_z = lo[2];
      patch->max_x = hi[0], patch->max_y = hi[1], patch->max_z = hi[2];
      index.Insert(patch);
      ++patches;
    }
  return patches;
}

// Airports, runway strips, ship poses and the over flags are left as they are.
void TERRAIN_clear_scene() {
  for (auto& column : xdeg)
    for (auto& tile : column) tile.ytest_buckets.RemoveAllAndDestroy();
  clear_terrain_cache();
}

int TERRAIN_built_sections(float len, float width) {
  // Written as negated comparisons so that NaN also ends here, with the least strip: 3 segments, 4
  // sections.
  if (!(width > 0.0f) || !(len > 0.0f)) return 4;
  // 1020 by 40 gives 25.5, so 26 segments and 27 sections; 100 by 40 gives 2.5, so 3 and 4. The
  // clamp comes before the cast to keep the value within int.
  const double n = std::floor(static_cast<double>(len) / width + 0.5);
  return static_cast<int>(std::clamp(n, 3.0, 100000.0)) + 1;
}

int TERRAIN_add_airport(const std::vector<terrain_runway_def>& runways) {
  vec_apt_struct apt;
  std::memcpy(apt.apt_id, "TEST", 4);
  float bx1 = 1e30f, bx2 = -1e30f, bz1 = 1e30f, bz2 = -1e30f;
  for (const terrain_runway_def& r : runways) {
    vec_rwy_struct rec{};
    // The strip is appended further down, so the size now is the index it will get.
    rec.geo_ind = static_cast<int32_t>(vec_rwy_geo.size());
    rec.roughness = r.roughness;
    rec.surf_tex = r.surf_tex;
    rec.width = r.width;
    std::memcpy(rec.num_str, r.num.data(), std::min(r.num.size(), sizeof(rec.num_str)));
    const float dx = r.x1 - r.x0, dz = r.z1 - r.z0;
    const float len = std::hypot(dx, dz);
    rec.len = len;
    apt.rwy.push_back(rec);

    // Left and right as seen from end 0 looking towards end 1 (x east, z south).
    const float ux = len > 0 ? dx / len : 0.0f, uz = len > 0 ? dz / len : -1.0f;
    // A quarter turn to the left: heading north, u = (0, -1) gives l = (-1, 0), which is west. A
    // runway of no length counts as heading north.
    const float lx = uz, lz = -ux;
    const float half = r.width * 0.5f;
    // Scales the normal to unit length: a slope of 0.75 gives 0.8, so the vertical part is 0.8 and
    // the horizontal part 0.6.
    const float inv = 1.0f / std::sqrt(1.0f + r.slope * r.slope);
    vec_rwy_geo.emplace_back();
    auto& strip = vec_rwy_geo.back().vec_rwy_pol;
    for (int k = 0; k < r.sections; ++k) {
      // Spreads the sections evenly with both ends included: 2000 m in 5 sections puts them at 0,
      // 500, 1000, 1500 and 2000. A single section stays at end 0.
      const float t = r.sections > 1 ? len * k / (r.sections - 1) : 0.0f;
      const float cx = r.x0 + ux * t, cz = r.z0 + uz * t, y = r.y0 + r.slope * t;
      vec_rwy_pol_struct sec{};
      sec.tex = static_cast<uint16_t>(k);
      sec.xyz[0][0] = cx + lx * half, sec.xyz[0][1] = y, sec.xyz[0][2] = cz + lz * half;
      sec.xyz[1][0] = cx - lx * half, sec.xyz[1][1] = y, sec.xyz[1][2] = cz - lz * half;
      sec.nrm[0] = -r.slope * ux * inv, sec.nrm[1] = inv, sec.nrm[2] = -r.slope * uz * inv;
      strip.push_back(sec);
    }
    // The strip is straight, so its end sections bound it. An empty strip has no front or back to
    // read.
    if (!strip.empty())
      for (const auto* sec : {&strip.front(), &strip.back()})
        for (const auto& p : sec->xyz) {
          bx1 = std::min(bx1, p[0]), bx2 = std::max(bx2, p[0]);
          bz1 = std::min(bz1, p[2]), bz2 = std::max(bz2, p[2]);
        }
  }
  vec_apt.push_back(std::move(apt));
  const int index = static_cast<int>(vec_apt.size()) - 1;
  msc.loc_apt_wrl = index;
  // With no runways the box stays inside out and contains no point.
  msc.loc_apt_min_x = bx1, msc.loc_apt_max_x = bx2;
  msc.loc_apt_min_z = bz1, msc.loc_apt_max_z = bz2;
  std::memset(msc.bucket_code, 0, sizeof(msc.bucket_code));
  apt_lcl_max = 0;
  apt_lcl_to_wrl[0] = index;  // the region's one local airport
  return index;
}

void TERRAIN_set_ship(int h, float x, float y, float z, float psi, float the, float phi,
                      float vthe, float vpsi, float vphi) {
  // h indexes the arrays unchecked; 0 is the carrier and 1 the frigate, as in TERRAIN_move_ships.
  env.boat_x[h] = x, env.boat_y[h] = y, env.boat_z[h] = z;
  env.boat_psi[h] = psi, env.boat_the[h] = the, env.boat_phi[h] = phi;
  env.boat_vthe[h] = vthe, env.boat_vpsi[h] = vpsi, env.boat_vphi[h] = vphi;
}

void TERRAIN_move_ships(float dt) {
  const float speeds[2] = {TSC_CARRIER_MPS, TSC_FRIGATE_MPS};
  for (int h = 0; h < 2; ++h) {
    // Heading 0 is north, towards falling z: in 0.1 s the carrier's z drops by 1.5 m. Only x and z
    // move; the angles are not advanced by their rates.
    const float psi = env.boat_psi[h] * con.degtorad;
    env.boat_x[h] += speeds[h] * std::sin(psi) * dt;
    env.boat_z[h] -= speeds[h] * std::cos(psi) * dt;
  }
}

void TERRAIN_set_over(int carr, int frig, int obs_last, float obj_y_top) {
  env.over_carr = carr;
  env.over_frig = frig;
  env.over_obs_last = obs_last;
  env.obj_y_top = obj_y_top;
}
