// The render layers and patches of a legacy tile: fixed blocks of cells per terrain, each a scene
// patch in the layer's buckets and, for whole-cell terrains, a height-test patch in the tile's.
#include "core/tex_refs.h"
#include "scenery/build/env_texturing.h"

#include <algorithm>

#include "scenery/build/env_grids.h"
#include "scenery/build/patch_dl.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/formats/scenery_res.h"
#include "shell/xdl.h"

namespace {

// Turns the filled grids into drawable layers and height-test patches. For each terrain in the
// given order a layer is appended to the region slot, and the tile is cut into blocks of cells;
// each block gathers the cells whose layer slots hold that terrain. Vertices, normals, texture
// references and coordinates must be final before this runs. It also leaves the tile's ground
// bounds in g_bounds, which the object hand-off reads later, so patches come first.
constexpr unsigned kBucketLevels = 7;
constexpr double kBoundsMarginM = 100.0;
constexpr float kFarBound = 9900000256.0f;
// Wave frequencies and amplitudes of dry legacy ground.
constexpr float kFreq1 = 1.0f, kAmp1 = 0.025f, kFreq2 = 4.0f, kAmp2 = 0.025f;

env_bounds_struct g_bounds;

// The two triangles of a cell as (di, dj, corner), south-west to north-east diagonal, clockwise
// seen from above.
constexpr int kTri[2][3][3] = {{{0, 0, 0}, {0, 1, 1}, {1, 1, 2}}, {{0, 0, 0}, {1, 1, 2}, {1, 0, 3}}};

// Grows the patch's box to hold one vertex. The box starts inverted, with minimums at +kFarBound
// and maximums at -kFarBound, so the first vertex sets both ends.
void env_fold(scene_patch_struct_temp& b, const d3_struct& g) {
  b.min_x = std::min(b.min_x, g.xyz[0]), b.max_x = std::max(b.max_x, g.xyz[0]);
  b.min_y = std::min(b.min_y, g.xyz[1]), b.max_y = std::max(b.max_y, g.xyz[1]);
  b.min_z = std::min(b.min_z, g.xyz[2]), b.max_z = std::max(b.max_z, g.xyz[2]);
}

// Builds one block's scene patch and height-test patch side by side from the same triangles. Both
// are allocated up front, and each is then either handed to its buckets or deleted, so a block
// without this terrain leaves nothing behind.
void env_patch_pair(xdeg_struct& deg, xlay_struct& layer, const terrain_type& T, int pi, int pj,
                    int patch_di, int patch_dj, int lon_os, int lat_os, int imax, int jmax) {
  const unsigned dry = encode_surface(0, kFreq1, kAmp1, kFreq2, kAmp2);
  auto* S = new scene_patch_struct{};
  S->temp = new scene_patch_struct_temp{{},       kFarBound,  kFarBound,  kFarBound,
                                        -kFarBound, -kFarBound, -kFarBound, nullptr};
  S->dis_near_sqr = S->dis_far_sqr = -1.0f;
  auto* Y = new ytest_patch_struct{};
  Y->patch_surface = dry;
  scene_patch_struct_temp& b = *S->temp;
  // The patch's triangles as one run: the list draws them alike, and a tile files hundreds of
  // thousands of them.
  scene_pol_struct pol;
  pol.pol_type = 4;

  for (int di = 0; di < patch_di; ++di)
    for (int dj = 0; dj < patch_dj; ++dj) {
      const int i = pi + di, j = pj + dj;
      for (int slot = 0; slot < ENV_LAYERS; ++slot) {
        // Both references must match, because one texture can appear without a border in one layer
        // and with a border in another.
        if (plane_tex_ref7[i][j][slot] != T.plane_tex_ref7 ||
            plane_bor_ref7[i][j][slot] != T.plane_bor_ref7)
          continue;
        for (const auto& tri : kTri) {
          ytest_pol_struct ypol;
          ypol.geo.reserve(3);
          for (const auto& v : tri) {
            const int is = i + v[0], js = j + v[1], corner = v[2];
            d3_struct geo{{plane_xyz7[is][js][0], plane_xyz7[is][js][1], plane_xyz7[is][js][2]}};
            d3_struct nrm{{plane_nrm7[is][js][0], plane_nrm7[is][js][1], plane_nrm7[is][js][2]}};
            pol.geo.push_back(geo);
            pol.nrm.push_back(nrm);
            // Position and normal come from the shared vertex, but s, t come from the cell: corner
            // 2 of cell [3][5] stands at vertex [4][6] and reads color_st7[3][5][slot][2].
            // Neighbouring cells can therefore map the same vertex differently.
            pol.color.push_back(
                {{color_st7[i][j][slot][corner][0], color_st7[i][j][slot][corner][1]}});
            pol.alpha.push_back(
                {{alpha_st7[i][j][slot][corner][0], alpha_st7[i][j][slot][corner][1]}});
            ypol.geo.push_back(geo);
            env_fold(b, geo);
            // Recording keeps the vertex as it is; copies shield it all the same.
            if (is == imax) {
              d3_struct g = geo, n = nrm;
              // A tile loaded later to the east snaps its west edge to these records, which closes
              // the seam.
              handle_edge(lon_os, lat_os, &g, &n, EDGE_RECORD_EAST);
            }
            if (js == jmax) {
              d3_struct g = geo, n = nrm;
              handle_edge(lon_os, lat_os, &g, &n, EDGE_RECORD_NORTH);
            }
          }
          // One matching cell with a lake or sea south-west vertex is enough to replace the dry
          // surface for the whole height-test patch.
          if (land_use7[i][j] == ENV_LU_LAKE || land_use7[i][j] == ENV_LU_SEA)
            Y->patch_surface = 0xFFFFFFFFu;
          Y->ytest_pol.push_back(std::move(ypol));
        }
      }
    }

  if (!pol.geo.empty()) b.scene_pol.push_back(std::move(pol));
  Y->min_x = b.min_x, Y->min_y = b.min_y, Y->min_z = b.min_z;
  Y->max_x = b.max_x, Y->max_y = b.max_y, Y->max_z = b.max_z;
  // A bordered layer reuses the vertices of its cell's other layers, so only unbordered terrains
  // enter the height test.
  if (!Y->ytest_pol.empty() && T.plane_bor_ref7 == 0)
    deg.ytest_buckets.Insert(Y);
  else
    delete Y;
  if (!b.scene_pol.empty()) {
    UTIL_build_DL(&layer, S);
    layer.scene_buckets.Insert(S);
  } else {
    delete S->temp;
    S->temp = nullptr;
    delete S;
  }
}

}  // namespace

const env_bounds_struct& ENV_file_bounds() { return g_bounds; }

void ENV_build_patches(int lon_os, int lat_os, int planet,
                       const std::vector<terrain_type>& ordered) {
  ENV_build_patches_within(lon_os, lat_os, planet, file_imax[planet], file_jmax[planet], ordered);
}

void ENV_build_patches_within(int lon_os, int lat_os, int planet, int imax, int jmax,
                              const std::vector<terrain_type>& ordered) {
  xdeg_struct& deg = xdeg[lon_os][lat_os];
  // The lower limit keeps at least one cell; the upper one keeps the i + 1 and j + 1 corner reads
  // inside the planet's grid.
  imax = std::clamp(imax, 1, file_imax[planet]);
  jmax = std::clamp(jmax, 1, file_jmax[planet]);
  // A whole Earth tile gives 10 x 10 blocks (150 / 15, 200 / 20), a Mars tile 4 x 4. A part 40
  // cells wide on Earth gives widths 15, 15 and 10.
  const int patch_di = planet == 0 ? 15 : 16;
  const int patch_dj = planet == 0 ? 20 : 16;

  g_bounds = env_bounds_struct{kFarBound, -kFarBound, kFarBound, -kFarBound};
  for (int i = 0; i <= imax; ++i)
    for (int j = 0; j <= jmax; ++j) {
      // Samples only the four corner areas: on a whole Earth tile i is 0..9 or 141..150 and j is
      // 0..9 or 191..200, 400 vertices in all. The margin added below allows for edges that bulge
      // past them.
      if (!((i < 10 || i > imax - 10) && (j < 10 || j > jmax - 10))) continue;
      g_bounds.x1 = std::min(g_bounds.x1, plane_xyz7[i][j][0]);
      g_bounds.x2 = std::max(g_bounds.x2, plane_xyz7[i][j][0]);
      g_bounds.z1 = std::min(g_bounds.z1, plane_xyz7[i][j][2]);
      g_bounds.z2 = std::max(g_bounds.z2, plane_xyz7[i][j][2]);
    }
  const Point2 lo(double(g_bounds.x1) - kBoundsMarginM, double(g_bounds.z1) - kBoundsMarginM);
  const Point2 hi(double(g_bounds.x2) + kBoundsMarginM, double(g_bounds.z2) + kBoundsMarginM);
  // Set up once, outside the loop, since the patches of every terrain share these buckets, whereas
  // scene buckets belong to one layer.
  deg.ytest_buckets.Reset(kBucketLevels, lo, hi, 1);

  for (const terrain_type& T : ordered) {
    // Reference 0 marks an empty slot, so such a terrain would match unused slots.
    if (T.plane_tex_ref7 == 0) continue;
    xlay_struct& L = deg.tex_layers.emplace_back();
    L.dl_group = xdl_allocate_group(0, 0);
    L.plane_tex_ref = T.plane_tex_ref7;
    L.compo_tex_ref = L.night_tex_ref = 0;
    L.plane_bor_ref = T.plane_bor_ref7;
    L.on_sectional = L.before_airports = 1;
    L.use_night_lite = L.two_sided = L.composite_texes = L.has_night_lite = L.zap_base_alpha = 0;
    const bool bordered = T.plane_bor_ref7 != 0;
    L.alpha_blnd = bordered || SCN_res().has_alpha(T.plane_tex_ref7) ? 1 : 0;
    // Bordered triangles are coplanar with the cell's other layers and would fight them in the
    // depth test without an offset.
    L.poly_offset = bordered ? 1 : 0;
    L.has_border_mask = bordered ? 1 : 0;
    L.project_texes = T.plane_tex_ref7 == WTEX_REF_SEA ? 1 : 0;
    L.scene_buckets.Reset(kBucketLevels, lo, hi, 0);
    // A whole tile's edges are multiples of the block; part of one ends in a narrower block.
    for (int pi = 0; pi < imax; pi += patch_di)
      for (int pj = 0; pj < jmax; pj += patch_dj)
        env_patch_pair(deg, L, T, pi, pj, std::min(patch_di, imax - pi),
                       std::min(patch_dj, jmax - pj), lon_os, lat_os, imax, jmax);
  }
}
