// The cached search for the terrain triangle under a point.
#include "flightmodel/contact/terrain_lookup.h"

#include <cmath>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/patch_struct.h"
#include "core/region_test.h"
#include "core/ren_struct.h"
#include "core/xbuckets.h"
#include "core/ytest_grid.h"

namespace {

// Finds the ground triangle under a point by starting from the slot's last hit and widening step
// by step. find_terrain_poly tries the cached triangle, then its polygon, patch and tile, and last
// the tiles of the whole region. A hit at any level ends in tlk_record, which overwrites the slot
// in ren, so the next search by the same checker starts there. The wetness tests sit on top and
// read the result back from the slot.
constexpr int TLK_TILE_COLS = YTEST_GRID_COLS;  // ytest_grid[lon][lat]
constexpr int TLK_TILE_ROWS = YTEST_GRID_ROWS;
constexpr float TLK_REGION_MARGIN_M = 2500.0f;  // no ground is trusted this close to the edge

bool tlk_slot_ok(int checker) { return checker >= 0 && checker < REN_PROBE_SLOTS; }

bool tlk_tile_ok(int lat, int lon) {
  return lat >= 0 && lat < TLK_TILE_ROWS && lon >= 0 && lon < TLK_TILE_COLS;
}

// Callers check the slot and the pointers first. The pointers are borrowed from the tile, while
// wetness is decoded here and stored, so later readers need not follow them.
void tlk_record(int lat, int lon, ytest_patch_struct* patch, ytest_pol_struct* pol, d3_struct* g0,
                d3_struct* g1, d3_struct* g2, int checker) {
  ren.is_set[checker] = 1;
  ren.is_wet[checker] = static_cast<unsigned char>(decode_surface_wet(patch->patch_surface));
  ren.i_lat[checker] = lat;
  ren.i_lon[checker] = lon;
  ren.i_patch[checker] = patch;
  ren.i_pol[checker] = pol;
  ren.i_geo0[checker] = g0;
  ren.i_geo1[checker] = g1;
  ren.i_geo2[checker] = g2;
}

// The edge test inline: a point lies in the triangle when it lies inside A->B, B->C and C->A
// (clockwise seen from above); a point on an edge counts, a null edge contains nothing.
bool tlk_in_tri(const d3_struct& a, const d3_struct& b, const d3_struct& c, float x, float z) {
  return inside_cw_reg(a.xyz[0], a.xyz[2], b.xyz[0], b.xyz[2], x, z) &&
         inside_cw_reg(b.xyz[0], b.xyz[2], c.xyz[0], c.xyz[2], x, z) &&
         inside_cw_reg(c.xyz[0], c.xyz[2], a.xyz[0], a.xyz[2], x, z);
}

// The candidate patches of a bucket search; kept between calls so a lookup allocates nothing
// once warm.
std::vector<ytest_patch_struct*> tlk_candidates;

}  // namespace

int decode_surface_wet(unsigned surface) { return surface == 0xFFFFFFFFu ? 1 : 0; }

int find_in_tri(int lat, int lon, ytest_patch_struct* patch, ytest_pol_struct* pol,
                d3_struct* geo0, d3_struct* geo1, d3_struct* geo2, float x, float z,
                int checker) {
  if (!tlk_slot_ok(checker) || !patch || !pol || !geo0 || !geo1 || !geo2) return 0;
  if (!tlk_in_tri(*geo0, *geo1, *geo2, x, z)) return 0;
  tlk_record(lat, lon, patch, pol, geo0, geo1, geo2, checker);
  return 1;
}

int find_in_pol(int lat, int lon, ytest_patch_struct* patch, ytest_pol_struct* pol, float x,
                float z, int checker) {
  if (!tlk_slot_ok(checker) || !patch || !pol) return 0;
  // Whole triangles only: a list from outside may end in one or two stray vertices.
  const std::size_t tris = pol->geo.size() / 3;
  d3_struct* g = pol->geo.data();
  for (std::size_t t = 0; t < tris; ++t, g += 3)
    if (tlk_in_tri(g[0], g[1], g[2], x, z)) {
      tlk_record(lat, lon, patch, pol, g, g + 1, g + 2, checker);
      return 1;
    }
  return 0;
}

int find_in_pat(int lat, int lon, ytest_patch_struct* patch, float x, float z, int checker) {
  if (!patch) return 0;
  for (ytest_pol_struct& pol : patch->ytest_pol)
    if (find_in_pol(lat, lon, patch, &pol, x, z, checker)) return 1;
  return 0;
}

int find_in_deg(int lat, int lon, float x, float z, int checker) {
  if (!tlk_slot_ok(checker) || !tlk_tile_ok(lat, lon)) return 0;
  if (!ytest_grid[lon][lat]) return 0;  // no scene assembly in this program: no terrain
  const ytest_index_struct& index = *ytest_grid[lon][lat];
  if (index.GetLayerCount() == 0 || index.Empty()) return 0;
  Point2 lo, hi;
  index.GetBucketDimensions(0, lo, hi);
  // Point2 has no z, so its y holds the z coordinate. The negated test also turns away NaN, which
  // this function does not check for elsewhere.
  if (!(x >= lo.x && x <= hi.x && z >= lo.y && z <= hi.y)) return 0;
  Point2 p;
  ytest_patch_bucket_traits::MakePoint(x, z, p);
  tlk_candidates.clear();
  index.FindTouchesPt(p, tlk_candidates);
  // The buckets merely narrow the choice; the triangle test decides, and the first patch that
  // contains the point wins.
  for (ytest_patch_struct* patch : tlk_candidates)
    if (find_in_pat(lat, lon, patch, x, z, checker)) return 1;
  return 0;
}

int find_terrain_poly(float x, float z, int checker) {
  if (!tlk_slot_ok(checker) || !std::isfinite(x) || !std::isfinite(z)) return 0;
  // Read once for the whole search. This is sound because a step that misses writes nothing to the
  // slot, so the values still match it.
  const int lat = ren.i_lat[checker], lon = ren.i_lon[checker];
  ytest_patch_struct* patch = ren.i_patch[checker];
  ytest_pol_struct* pol = ren.i_pol[checker];

  // After clear_terrain_cache the pointers are null, so this step and the polygon and patch steps
  // miss at once and the search begins at tile 0, 0.
  if (find_in_tri(lat, lon, patch, pol, ren.i_geo0[checker], ren.i_geo1[checker],
                  ren.i_geo2[checker], x, z, checker)) {
    ++ren.num_ins_finds;
    return 1;
  }
  if (find_in_pol(lat, lon, patch, pol, x, z, checker) ||
      find_in_pat(lat, lon, patch, x, z, checker)) {
    ++ren.num_fas_finds;
    return 1;
  }
  if (find_in_deg(lat, lon, x, z, checker)) {
    ++ren.num_slo_finds;
    return 1;
  }
  const int planet = env.planet == 1 ? 1 : 0;
  // The costly last resort: a point over no terrain visits all these tiles, though an unloaded one
  // returns at its null check. The slot's own tile is tried a second time here.
  for (int la = 0; la < lat_secs[planet]; ++la)
    for (int lo = 0; lo < lon_secs[planet]; ++lo)
      if (find_in_deg(la, lo, x, z, checker)) {
        ++ren.num_slo_finds;
        return 1;
      }
  return 0;
}

int terrain_is_wet(float x, float z, int checker) {
  // With a region from 0 to 100,000 m, just 2,500 to 97,500 is searched. A NaN coordinate fails
  // the comparisons and so counts as water, as does a point outside, without touching the slot.
  const bool inside = env.reg_x1_mtr + TLK_REGION_MARGIN_M <= x &&
                      x <= env.reg_x2_mtr - TLK_REGION_MARGIN_M &&
                      env.reg_z1_mtr + TLK_REGION_MARGIN_M <= z &&
                      z <= env.reg_z2_mtr - TLK_REGION_MARGIN_M;
  if (inside && find_terrain_poly(x, z, checker)) return ren.is_wet[checker];
  return 1;
}

int wheels_are_wet() {
  // Any of these flags answers before the terrain is asked, so slot 0 is then not refreshed by
  // this call.
  if (env.over_carr || env.over_frig || env.over_obs_last || env.over_rwy_last) return 0;
  return terrain_is_wet(static_cast<float>(flt[0].dob_x), static_cast<float>(flt[0].dob_z), 0);
}

void clear_terrain_cache() {
  // The null pointers are what protects later searches: they keep the narrow steps from following
  // addresses into a cleared tile.
  for (int s = 0; s < REN_PROBE_SLOTS; ++s) {
    ren.is_set[s] = 0;
    ren.is_wet[s] = 0;
    ren.i_lat[s] = 0;
    ren.i_lon[s] = 0;
    ren.i_patch[s] = nullptr;
    ren.i_pol[s] = nullptr;
    ren.i_geo0[s] = nullptr;
    ren.i_geo1[s] = nullptr;
    ren.i_geo2[s] = nullptr;
    ren.apt_wrl[s] = 0;
    ren.rwy_wrl[s] = 0;
    ren.rwy_geo[s] = 0;
    ren.rwy_pol[s] = 0;
  }
}
