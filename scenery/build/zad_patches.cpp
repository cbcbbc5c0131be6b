// The ZAD load's terrain patch callbacks: pass 0 counts every patch's vertices and triangles per
// patch and per shared layer; pass 1 writes each patch whose terrain kept a layer straight into
// its draw list, in the local frame, flattened at airports and stitched to the western and
// southern neighbours, and copies a physical patch's triangles into a height-test patch.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/program.h"
#include "core/util.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "shell/xdl.h"

int g_lat_file = 0, g_lon_file = 0, g_lat_os = 0, g_lon_os = 0;

namespace {

float region_airport(d3_struct* geo) { return handle_airport(geo, 1); }

const zad_region_services_struct kRegionServices = {region_airport, handle_edge};
zad_region_services_struct g_services = kRegionServices;

// What pass 1 still may write into the open patch's list: the counts pass 0 made for it.
int64_t g_verts_left = 0, g_tris_left = 0;
bool g_patch_open = false;  // a patch began and has not ended (both passes)

constexpr int kEdgeEast = 1, kEdgeNorth = 2, kEdgeWest = 3, kEdgeSouth = 4;

int gl_code(int zad_type, int previous) {
  switch (zad_type) {
    case 0: return 4;  // triangles
    case 1: return 5;  // strip
    case 2: return 6;  // fan
    default: return previous;
  }
}

// Triangles a primitive of n vertices makes; too short a strip or fan makes none.
int64_t tris_of(int code, int64_t n) {
  if (code == 4) return n / 3;
  if (code == 5 || code == 6) return n > 2 ? n - 2 : 0;
  return 0;
}

// The low 8 bits of v truncated; values no 64-bit integer holds give 0.
unsigned char level_byte(double v) {
  if (!(std::fabs(v) < 9.0e18)) return 0;
  return static_cast<unsigned char>(static_cast<uint64_t>(static_cast<int64_t>(v)) & 0xFFu);
}

// The blend level of a pool without one: a byte from the shared random table, seeded by the
// vertex position alone so the same point gets the same level in every patch and every load.
unsigned char seeded_level(const double* c) {
  const double p = std::fabs(c[0] * c[1] * c[2]);
  const unsigned int seed = (std::isfinite(p) && p < 4294967296.0) ? static_cast<unsigned int>(p) : 0u;
  return static_cast<unsigned char>(int_seedrand(0, 255, seed));
}

float narrow_min(double a, double b) {
  return std::min(static_cast<float>(a), static_cast<float>(b));
}
float narrow_max(double a, double b) {
  return std::max(static_cast<float>(a), static_cast<float>(b));
}

bool flattening_on(const ZAD_LoadState& ls) {
  if (!ls.do_flatten) return false;
  // The scenery editor has no such setting and always flattens.
  return !is_sim() || *SCN_settings().flat_airports != 0;
}

}  // namespace

void ZAD_set_region_services(const zad_region_services_struct* services) {
  g_services = services ? *services : kRegionServices;
}

float ZAD_airport_elevation(d3_struct* geo) { return g_services.airport_elevation(geo); }

void ZAD_BeginPatch(unsigned int inTerrainType, double inNearLOD, double inFarLOD,
                    unsigned char inFlags, float* st_proj, float* st_mask, int inCoordDepth,
                    void* inRef) {
  (void)st_proj;
  (void)st_mask;
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass > 1) return;
  const size_t num_terrains = ls.layer_sizes_i.size() / 2;
  if (inTerrainType >= num_terrains) {
    ZAD_Refuse(ls, "a patch names terrain " + std::to_string(inTerrainType) + " of " +
                       std::to_string(num_terrains));
    return;
  }
  if (inCoordDepth < 3) {
    ZAD_Refuse(ls, "a patch's pool has " + std::to_string(inCoordDepth) +
                       " coordinates per vertex, fewer than a position");
    return;
  }
  const int overlay = (inFlags & 2) ? 1 : 0;
  g_patch_open = true;

  if (ls.pass == 0) {
    ls.cur_patch_terrain_type = static_cast<int>(inTerrainType);
    ls.cur_patch_layer_num = static_cast<int>(inTerrainType) * 2 + overlay;
    ls.patch_sizes_i.push_back(0);
    ls.patch_sizes_g.push_back(0);
    return;
  }

  ls.scene_cur_patch = nullptr;
  ls.ytest_cur_patch = nullptr;
  // The terrain is most of a tile's load: a progress line between patches every so many vertices.
  if (ls.step_vertices >= kZADTerrainVerticesPerStep) {
    ZAD_StoreTerrainLists(ls);
    ZAD_ShowStep("Will build more terrain patches");
    ls.step_vertices = 0;
  }
  if (ls.patch_ctr >= static_cast<int>(ls.patch_sizes_g.size()) ||
      inTerrainType >= ls.terrain_to_layer.size()) {
    ZAD_Refuse(ls, "pass 1 delivers more patches than pass 0 counted");
    return;
  }
  xlay_struct* layer =
      overlay ? ls.terrain_to_border[inTerrainType] : ls.terrain_to_layer[inTerrainType];
  ls.cur_patch_layer = layer;
  const size_t ctr = static_cast<size_t>(ls.patch_ctr);
  if (!layer) {
    ls.patch_ctr += 1;
    return;
  }
  ls.cur_patch_st_depth = inCoordDepth;
  ls.cur_patch_terrain_type = static_cast<int>(inTerrainType);

  scene_patch_struct* patch = new scene_patch_struct();
  patch->temp = new scene_patch_struct_temp();
  auto lod_sqr = [](double d) {
    if (d == -1.0) return -1.0f;
    const float f = static_cast<float>(d);
    return f * f;
  };
  patch->dis_near_sqr = lod_sqr(inNearLOD);
  patch->dis_far_sqr = lod_sqr(inFarLOD);
  scene_patch_struct_temp& t = *patch->temp;
  t.min_x = t.min_y = t.min_z = 9.9e9f;
  t.max_x = t.max_y = t.max_z = -9.9e9f;

  const bool nprj = !layer->project_texes, bord = layer->has_border_mask != 0,
             lite = layer->has_night_lite != 0, comp = layer->composite_texes != 0;
  unsigned char map1 = 0, map2 = 0;
  if (nprj && bord) {
    map1 = lite ? (comp ? 11 : 5) : (comp ? 3 : 1);
    map2 = comp ? 4 : 2;
  } else if (nprj) {
    map1 = lite ? (comp ? 5 : 3) : (comp ? 3 : 1);
  } else if (bord) {
    map1 = comp ? 4 : 2;
  }
  g_verts_left = ls.patch_sizes_g[ctr];
  g_tris_left = ls.patch_sizes_i[ctr];
  ls.step_vertices += g_verts_left;
  const auto left = ls.terrain_left.find(layer);
  if (left != ls.terrain_left.end()) {
    left->second.first -= g_verts_left;
    left->second.second -= g_tris_left;
  }
  t.pre_dl = xdl_allocate(layer->dl_group, static_cast<int>(g_verts_left),
                          static_cast<int>(g_tris_left), 0, 0, 1, comp, nprj || bord,
                          nprj && bord, map1, map2);
  ls.scene_patches.push_back({patch, layer});
  ls.scene_cur_patch = patch;

  if (inFlags & 1) {
    ytest_patch_struct* y = new ytest_patch_struct();
    y->patch_surface = layer->layer_surface;
    y->ytest_pol.emplace_back();
    y->ytest_pol.back().geo.reserve(static_cast<size_t>(3 * g_tris_left));
    ls.ytest_patches.push_back({y});
    ls.ytest_cur_patch = y;
  }
  ls.patch_ctr += 1;
}

void ZAD_BeginPrimitive(int inType, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass > 1) return;
  ls.cur_pol_type = gl_code(inType, ls.cur_pol_type);
  ls.prim_vert_count = 0;
  if (ls.pass == 1 && ls.scene_cur_patch) {
    ls.cur_geo.clear();
    ls.cur_nrm.clear();
    ls.cur_st1.clear();
    ls.cur_st2.clear();
    ls.cur_lev.clear();
  }
}

void ZAD_AddPatchVertex(double* inCoordinates, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass > 1) return;
  if (ls.pass == 0) {
    if (!g_patch_open) return;
    ls.prim_vert_count += 1;
    if (++ls.counted_vertices > ZAD_VertexLimit())
      ZAD_Refuse(ls, "the terrain patches count more than " + std::to_string(ZAD_VertexLimit()) +
                         " vertices");
    return;
  }
  if (!ls.scene_cur_patch) return;
  const double* c = inCoordinates;
  const int depth = ls.cur_patch_st_depth;
  for (int i = 0; i < std::min(depth, 10); ++i)
    if (!std::isfinite(c[i])) {
      ZAD_Refuse(ls, "a patch vertex has a coordinate that is not a number");
      return;
    }

  d3_struct geo, nrm;
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, c[1], c[0], c[2]);
  geo.xyz[0] = static_cast<float>(x);
  geo.xyz[1] = static_cast<float>(y);
  geo.xyz[2] = static_cast<float>(z);
  if (depth >= 5) {
    const float nx = static_cast<float>(c[3]), nz = static_cast<float>(c[4]);
    // Normals from a file may be longer than one: the radicand stops at 0.
    nrm.xyz[0] = nx;
    nrm.xyz[1] = std::sqrt(std::max(0.0f, 1.0f - nx * nx - nz * nz));
    nrm.xyz[2] = nz;
  } else {
    nrm = d3_struct{{0.0f, 1.0f, 0.0f}};
  }

  if (depth >= 7) ls.cur_st1.push_back(d2_struct{{static_cast<float>(c[5]), static_cast<float>(c[6])}});
  if (depth >= 9) ls.cur_st2.push_back(d2_struct{{static_cast<float>(c[7]), static_cast<float>(c[8])}});
  if (ls.cur_patch_layer->composite_texes && depth >= 5) {
    switch (depth) {
      case 5: case 7: case 9: ls.cur_lev.push_back(seeded_level(c)); break;
      case 6: ls.cur_lev.push_back(level_byte(c[5] * 255.0)); break;
      case 8: ls.cur_lev.push_back(level_byte(c[7] * 255.0)); break;
      default: ls.cur_lev.push_back(level_byte(c[9] * 255.0)); break;
    }
  }

  const int planet = env.planet == 1 ? 1 : 0;
  const double lon = c[0], lat = c[1];
  if (g_lon_os < lon_secs[planet] - 1 && lon == g_lon_file + 1)
    g_services.edge(g_lon_os, g_lat_os, &geo, &nrm, kEdgeEast);
  if (g_lat_os < lat_secs[planet] - 1 && lat == g_lat_file + 1)
    g_services.edge(g_lon_os, g_lat_os, &geo, &nrm, kEdgeNorth);
  if (g_lon_os > 0 && lon == g_lon_file)
    g_services.edge(g_lon_os, g_lat_os, &geo, &nrm, kEdgeWest);
  if (g_lat_os > 0 && lat == g_lat_file)
    g_services.edge(g_lon_os, g_lat_os, &geo, &nrm, kEdgeSouth);

  ls.cur_geo.push_back(geo);
  ls.cur_nrm.push_back(nrm);
  scene_patch_struct_temp& t = *ls.scene_cur_patch->temp;
  t.min_x = std::min(t.min_x, geo.xyz[0]);
  t.min_y = std::min(t.min_y, geo.xyz[1]);
  t.min_z = std::min(t.min_z, geo.xyz[2]);
  t.max_x = std::max(t.max_x, geo.xyz[0]);
  t.max_y = std::max(t.max_y, geo.xyz[1]);
  t.max_z = std::max(t.max_z, geo.xyz[2]);
}

void ZAD_EndPrimitive(void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass > 1) return;
  if (ls.pass == 0) {
    if (!g_patch_open || ls.patch_sizes_i.empty()) return;
    const int64_t tris = tris_of(ls.cur_pol_type, ls.prim_vert_count);
    const size_t k = static_cast<size_t>(ls.cur_patch_layer_num);
    ls.layer_sizes_i[k] += tris;
    ls.patch_sizes_i.back() += tris;
    ls.layer_sizes_g[k] += ls.prim_vert_count;
    ls.patch_sizes_g.back() += ls.prim_vert_count;
    return;
  }
  if (!ls.scene_cur_patch) return;
  const size_t n = ls.cur_geo.size();
  const int64_t tris = tris_of(ls.cur_pol_type, static_cast<int64_t>(n));
  if (static_cast<int64_t>(n) > g_verts_left || tris > g_tris_left) {
    ZAD_Refuse(ls, "pass 1 delivers more of a patch than pass 0 counted");
    return;
  }
  g_verts_left -= static_cast<int64_t>(n);
  g_tris_left -= tris;
  if (n == 0) return;

  std::vector<d3_struct>& geo = ls.cur_geo;
  std::vector<d3_struct>& nrm = ls.cur_nrm;
  if (flattening_on(ls)) {
    for (size_t i = 0; i < n; ++i) {
      const float e = g_services.airport_elevation(&geo[i]);
      if (e > 0.0f) {
        geo[i].xyz[1] = y_with_xhz(geo[i].xyz[0], e, geo[i].xyz[2]);
        nrm[i] = d3_struct{{0.0f, 1.0f, 0.0f}};
      }
    }
  }

  // The list's layout comes from the layer; a pool that lacks a part the layout has gets zeros
  // there rather than leaving the list to read past the arrays.
  const xlay_struct& l = *ls.cur_patch_layer;
  const bool has_tex0 = !l.project_texes || l.has_border_mask;
  const bool has_tex1 = !l.project_texes && l.has_border_mask;
  const bool has_lev = l.composite_texes != 0;
  if (has_tex0 && ls.cur_st1.size() < n) ls.cur_st1.resize(n, d2_struct{{0.0f, 0.0f}});
  if (has_tex1 && ls.cur_st2.size() < n) ls.cur_st2.resize(n, d2_struct{{0.0f, 0.0f}});
  if (has_lev && ls.cur_lev.size() < n) ls.cur_lev.resize(n, 0);
  xdl_add_command(ls.scene_cur_patch->temp->pre_dl, ls.cur_pol_type, static_cast<int>(n),
                  geo.data(), nrm.data(), has_lev ? ls.cur_lev.data() : nullptr,
                  has_tex0 ? ls.cur_st1.data() : nullptr, has_tex1 ? ls.cur_st2.data() : nullptr);

  if (ls.ytest_cur_patch) {
    std::vector<d3_struct>& out = ls.ytest_cur_patch->ytest_pol.back().geo;
    switch (ls.cur_pol_type) {
      case 4:
        out.insert(out.end(), geo.begin(), geo.begin() + static_cast<long>(n));
        break;
      case 5:
        for (size_t i = 2; i < n; ++i) {
          out.push_back(geo[i - 2]);
          if (i % 2) {
            out.push_back(geo[i]);
            out.push_back(geo[i - 1]);
          } else {
            out.push_back(geo[i - 1]);
            out.push_back(geo[i]);
          }
        }
        break;
      case 6:
        for (size_t i = 2; i < n; ++i) {
          out.push_back(geo[0]);
          out.push_back(geo[i - 1]);
          out.push_back(geo[i]);
        }
        break;
      default: break;
    }
  }
}

void ZAD_EndPatch(void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  g_patch_open = false;
  if (ls.refused || ls.pass != 1 || !ls.scene_cur_patch) return;
  scene_patch_struct_temp& t = *ls.scene_cur_patch->temp;
  if (g_verts_left != 0 || g_tris_left != 0) {
    ZAD_Refuse(ls, "pass 1 delivers less of a patch than pass 0 counted");
    return;
  }
  xdl_finish(t.pre_dl);
  if (ls.ytest_cur_patch) {
    ytest_patch_struct& y = *ls.ytest_cur_patch;
    y.min_x = t.min_x;
    y.min_y = t.min_y;
    y.min_z = t.min_z;
    y.max_x = t.max_x;
    y.max_y = t.max_y;
    y.max_z = t.max_z;
  }
  const float mins[3] = {t.min_x, t.min_y, t.min_z}, maxs[3] = {t.max_x, t.max_y, t.max_z};
  for (int a = 0; a < 3; ++a) {
    ls.minxyz[a] = narrow_min(ls.minxyz[a], static_cast<double>(mins[a]) - 100.0);
    ls.maxxyz[a] = narrow_max(ls.maxxyz[a], static_cast<double>(maxs[a]) + 100.0);
  }
  ls.scene_cur_patch = nullptr;
  ls.ytest_cur_patch = nullptr;
}

void ZAD_DiscardPartialLoad(ZAD_LoadState& ls) {
  xdeg_struct& d = *ls.degree;
  // Hold every group while the patches' lists go, so none is freed behind its layer's back.
  for (xlay_struct& l : d.tex_layers)
    if (l.dl_group) l.dl_group->ref_count += 1;
  for (scene_ZAD_PatchInfo& info : ls.scene_patches) {
    scene_patch_struct* p = info.scene_patch;
    if (p->built) {
      if (p->patch_DL) xdl_destroy(p->patch_DL);
    } else if (p->temp) {
      if (p->temp->pre_dl) xdl_destroy(p->temp->pre_dl);
      delete p->temp;
    }
    delete p;
  }
  for (ytest_ZAD_PatchInfo& info : ls.ytest_patches) delete info.ytest_patch;
  ls.scene_patches.clear();
  ls.ytest_patches.clear();
  ls.scene_cur_patch = nullptr;
  ls.ytest_cur_patch = nullptr;
  for (xlay_struct& l : d.tex_layers)
    if (l.dl_group) {
      xdl_destroy_group(l.dl_group);
      l.dl_group = nullptr;
    }
  clear_degree(d);
  g_patch_open = false;
}
