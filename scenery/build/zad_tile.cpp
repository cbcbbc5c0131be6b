// The ZAD tile loader: finds and maps the tile, runs the decoder's passes through one load state
// and one callback table, reports a failed read, and assembles what the callbacks collected:
// terrain patches into the bucket trees, the road graph ordered, each placement's model chosen,
// roads, objects and navaid objects filed, facades and forests extruded into their layers.
// Each step of the assembly ends with a progress line, and the long ones are cut into steps of
// bounded work, so the progress screen never stands still for long while a tile loads.
#include "scenery/build/zad_tile.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/geo_convert.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_query.h"
#include "platform/memory.h"
#include "scenery/build/bucket_objects.h"
#include "scenery/build/extrude_patch.h"
#include "scenery/build/forest_extrude.h"
#include "scenery/build/patch_dl.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/formats/facade_build.h"
#include "scenery/formats/scenery_res.h"
#include "shell/showinit.h"
#include "shell/xdl.h"

namespace {

constexpr int kTreeLevels = 7;
constexpr int kZadTileTerrainSlot = 26;
constexpr int kZadTileGridCells = 64;
constexpr float kZadTileBoxMarginM = 100.0f;  // as the default tile pads its box

// Vertices extruded, and built into lists, between two progress lines: some 2,500 trees, which
// take a few milliseconds once the memory they go to has been used before, and up to some tens
// when it is fresh.
constexpr long kZadVerticesPerStep = 20000;

}  // namespace

void ZAD_ShowStep(const char* what) {
  char line[160];
  std::snprintf(line, sizeof line, "%s lat=%2.0f, lon=%3.0f.", what,
                static_cast<double>(g_lat_file), static_cast<double>(g_lon_file));
  MACIBM_showinit(line);
}

namespace {

// ExtrudeToPatch into the helper, counting the vertices it is handed.
struct counted_extrusion_struct {
  extrude_helper* helper = nullptr;
  long vertices = 0;
};

void ExtrudeCounted(int polyType, int count, const float* xyz, const float* sts, float near_lod,
                    float far_lod, void* inRef) {
  counted_extrusion_struct& c = *static_cast<counted_extrusion_struct*>(inRef);
  if (count > 0) c.vertices += count;
  ExtrudeToPatch(polyType, count, xyz, sts, near_lod, far_lod, c.helper);
}

// Hands the lists a layer's group holds to GL (or, without buffer objects, closes the group) and
// forgets the group; the lists keep it, and it goes with the last of them. A group without lists
// is freed.
void zad_finalize_layer_group(xlay_struct* layer) {
  if (!layer->dl_group) return;
  xdl_finalize_group(layer->dl_group, *SCN_settings().store_geo_in_VRAM);
  layer->dl_group = nullptr;
}

// Between two steps of a facade and forest layer's lists: the lists built so far go to GL in this
// step and the rest into a fresh group, so no single step hands over the whole layer.
void zad_next_list_step(xlay_struct* layer, void*) {
  if (layer->dl_group && layer->dl_group->ref_count > 0) {
    zad_finalize_layer_group(layer);
    layer->dl_group = xdl_allocate_group(0, 0);
  }
  ZAD_ShowStep("Will build more facade and forest lists");
}

// The tile's box when no terrain patch gave one: its corners and edge midpoints at elevation 0,
// padded, as the default tile takes it.
void box_from_latlon(int lat_file, int lon_file, double minxyz[3], double maxxyz[3]) {
  float x1 = 9.9e9f, x2 = -9.9e9f, z1 = 9.9e9f, z2 = -9.9e9f;
  for (int dlat = 0; dlat <= 1; ++dlat)
    for (double dlon : {0.0, 0.5, 1.0}) {
      double x, y, z;
      xdob_xyz_with_latlonel(&x, &y, &z, lat_file + dlat, lon_file + dlon, 0.0);
      x1 = std::min(x1, static_cast<float>(x)), x2 = std::max(x2, static_cast<float>(x));
      z1 = std::min(z1, static_cast<float>(z)), z2 = std::max(z2, static_cast<float>(z));
    }
  minxyz[0] = x1 - kZadTileBoxMarginM;
  minxyz[2] = z1 - kZadTileBoxMarginM;
  maxxyz[0] = x2 + kZadTileBoxMarginM;
  maxxyz[2] = z2 + kZadTileBoxMarginM;
}

// The facade and forest layers of one load with their extrusion helpers, in order of first use.
struct polygon_layers_struct {
  std::map<int, xlay_struct*> facade_layer_map;  // day texture to layer
  std::map<int, xlay_struct*> forest_layer_map;
  std::vector<std::pair<xlay_struct*, std::unique_ptr<extrude_helper>>> layer_helpers;

  extrude_helper* helper_of(xlay_struct* l) {
    for (auto& [layer, helper] : layer_helpers)
      if (layer == l) return helper.get();
    return nullptr;
  }
};

// Extrudes every recorded polygon into the patches of its layer's helper.
void extrude_polygons(ZAD_LoadState& ls, polygon_layers_struct& pl, const Point2& lo,
                      const Point2& hi) {
  xdeg_struct& d = *ls.degree;
  std::set<int> unplantable_logged;
  long vertices_at_line = 0;
  counted_extrusion_struct counted;
  for (ZAD_PolygonInfo& poly : ls.polygons) {
    if (counted.vertices - vertices_at_line >= kZadVerticesPerStep) {
      ZAD_ShowStep("Will extrude more facades and forests");
      vertices_at_line = counted.vertices;
    }
    const size_t k = static_cast<size_t>(poly.type);
    const std::vector<int>& texes = ls.facade_forest_tex_refs[k];
    if (texes.empty()) continue;
    const int v = int_rand(0, static_cast<int>(texes.size()) - 1);
    const int t = texes[static_cast<size_t>(v)];
    const int lit = ls.facade_forest_lit_refs[k][static_cast<size_t>(v)];
    const bool forest = ls.is_forest[k] != 0;
    if (forest ? static_cast<size_t>(v) >= ls.forest_defs[k].size()
               : static_cast<size_t>(v) >= ls.facade_defs[k].size())
      continue;
    const bool two_sided = forest || ls.facade_defs[k][static_cast<size_t>(v)].two_sided;

    std::map<int, xlay_struct*>& lmap = forest ? pl.forest_layer_map : pl.facade_layer_map;
    xlay_struct* layer = nullptr;
    auto found = lmap.find(t);
    if (found == lmap.end()) {
      int made_new = 0;
      layer = UTIL_find_build_layer(d, t, 0, lit, 0, 0, 0, SCN_res().has_alpha(t) ? 1 : 0,
                                    two_sided ? 1 : 0, 0, 0, 0, lit != 0 ? 1 : 0, 0, 0, &made_new);
      if (made_new) layer->dl_group = xdl_allocate_group(0, 0);
      if (layer->scene_buckets.GetLayerCount() == 0)
        layer->scene_buckets.Reset(kTreeLevels, lo, hi, 0);
      // A facade and a forest that meet in one layer share its helper: set up once, so the
      // patches either collected stay.
      if (!pl.helper_of(layer)) {
        auto helper = std::make_unique<extrude_helper>();
        SetupExtrusionHelper(kZadTileGridCells, kZadTileGridCells, static_cast<float>(lo.x),
                             static_cast<float>(lo.y), static_cast<float>(hi.x),
                             static_cast<float>(hi.y), *helper);
        pl.layer_helpers.emplace_back(layer, std::move(helper));
      }
      lmap[t] = layer;
    } else {
      layer = found->second;
      if (!forest && two_sided) layer->two_sided = 1;
    }
    counted.helper = pl.helper_of(layer);

    for (Polygon3& w : poly.windings)
      for (Point3& p : w) {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, p.x, p.y, 0.0);
        const float fx = static_cast<float>(x), fz = static_cast<float>(z);
        p = Point3(fx, return_terrain_y(fx, fz, kZadTileTerrainSlot), fz);
      }

    if (forest) {
      const forest_info_struct& f = ls.forest_defs[k][static_cast<size_t>(v)];
      std::string why;
      if (!forest_plantable(f, &why) && unplantable_logged.insert(poly.type).second)
        xer << "Forest definition " << poly.type << " of tile lat=" << g_lat_file
            << ", lon=" << g_lon_file << " plants nothing: " << why << ".\n";
      extrude_forest(f, poly.windings, ExtrudeCounted, &counted);
    } else {
      if (poly.windings.empty()) continue;
      const FacadeObj_t& fac = ls.facade_defs[k][static_cast<size_t>(v)];
      const int floors = FindFloorsForHeight(fac, static_cast<float>(poly.param));
      BuildFacadeObj(fac, poly.windings.front(), floors, Vector3(0.0, 1.0, 0.0), ExtrudeCounted,
                     &counted);
    }
  }
}

}  // namespace

ZADCallbacks_t ZAD_LoadCallbacks() {
  ZADCallbacks_t cbs;
  cbs.NextPass_f = ZAD_NextPass;
  cbs.AcceptTerrainDef_f = ZAD_AcceptTerrainDef;
  cbs.AcceptObjectDef_f = ZAD_AcceptObjectDef;
  cbs.AcceptPolygonDef_f = ZAD_AcceptPolygonDef;
  cbs.AcceptNetworkDef_f = ZAD_AcceptNetworkDef;
  cbs.AcceptProperty_f = ZAD_AcceptProperty;
  cbs.BeginPatch_f = ZAD_BeginPatch;
  cbs.BeginPrimitive_f = ZAD_BeginPrimitive;
  cbs.AddPatchVertex_f = ZAD_AddPatchVertex;
  cbs.EndPrimitive_f = ZAD_EndPrimitive;
  cbs.EndPatch_f = ZAD_EndPatch;
  cbs.AddObject_f = ZAD_AddObject;
  cbs.BeginSegment_f = ZAD_BeginSegment;
  cbs.AddSegmentShapePoint_f = ZAD_AddSegmentShapePoint;
  cbs.EndSegment_f = ZAD_EndSegment;
  cbs.BeginPolygon_f = ZAD_BeginPolygon;
  cbs.BeginPolygonWinding_f = ZAD_BeginPolygonWinding;
  cbs.AddPolygonPoint_f = ZAD_AddPolygonPoint;
  cbs.EndPolygonWinding_f = ZAD_EndPolygonWinding;
  cbs.EndPolygon_f = ZAD_EndPolygon;
  return cbs;
}

int read_ZAD_file(int lat_file, int lat_os, int lon_file, int lon_os,
                  const std::string& in_package) {
  g_lat_file = lat_file;
  g_lon_file = lon_file;
  g_lat_os = lat_os;
  g_lon_os = lon_os;
  if (lon_os < 0 || lon_os >= 12 || lat_os < 0 || lat_os >= 8) return 0;
  PLAT_keep_freed_memory();
  ZADCallbacks_t cbs = ZAD_LoadCallbacks();
  ZAD_LoadState ls;
  ls.degree = &xdeg[lon_os][lat_os];

  const char* folder = env.planet == 0 ? "Earth nav data:" : env.planet == 1 ? "Mars nav data:" : nullptr;
  if (!folder) return 0;
  std::string env_file;
  return_latlon_str_ENV(lat_file, lon_file, &env_file);
  std::string env_path = in_package + folder + env_file;
  set_dir_chars(&env_path);

  unsigned char* add = nullptr;
  XMappedFile map(env_path, &add);
  if (!add) return 0;

  ls.custom_package = in_package;
  int result = 0;
  try {
    result = ZADReadMem(reinterpret_cast<const char*>(map.begin()),
                        reinterpret_cast<const char*>(map.end()), &cbs, kLoadPasses, &ls);
  } catch (...) {
    // A fatal alert raised as an exception (a worker thread, the fuzz and test harnesses) leaves
    // no half-built tile behind.
    ZAD_DiscardPartialLoad(ls);
    throw;
  }
  if (result != 0) {
    if (ls.refused && result == zad_ErrUserCancel) {
      xer << "ZAD tile refused, file=" << env_path << ": " << ls.refuse_reason << "\n";
    } else {
      xer << "ZAD load failed, file=" << env_path << ", err=" << result << " ("
          << (result >= 0 && result < kZADErrorCount ? zadErrorMessages[result] : "unknown")
          << ").\n";
    }
    xer.flush();
    ZAD_DiscardPartialLoad(ls);
    return 0;
  }

  // File what the passes built: the trees span the patches' box (or, for a tile without
  // terrain, the box its corners give), each patch gets its sphere and keeps the list it was
  // written into, then goes into its layer's tree.
  ZAD_ShowStep("Will file terrain patches");
  xdeg_struct& d = *ls.degree;
  if (!(ls.minxyz[0] <= ls.maxxyz[0] && ls.minxyz[2] <= ls.maxxyz[2]))
    box_from_latlon(lat_file, lon_file, ls.minxyz, ls.maxxyz);
  const Point2 lo(ls.minxyz[0], ls.minxyz[2]), hi(ls.maxxyz[0], ls.maxxyz[2]);
  for (xlay_struct& l : d.tex_layers) l.scene_buckets.Reset(kTreeLevels, lo, hi, 0);
  d.ytest_buckets.Reset(kTreeLevels, lo, hi, 1);
  for (scene_ZAD_PatchInfo& info : ls.scene_patches) {
    UTIL_build_DL(info.layer, info.scene_patch);
    info.layer->scene_buckets.Insert(info.scene_patch);
  }
  ls.scene_patches.clear();
  for (ytest_ZAD_PatchInfo& info : ls.ytest_patches) d.ytest_buckets.Insert(info.ytest_patch);
  ls.ytest_patches.clear();

  d.road_data.ProcessChainsPreallocated();

  // Each placement's model: one of its definition's variants (no draw for a single one).
  for (io_objct_struct& o : ls.object_instances) {
    const std::vector<int>& v = ls.ZAD_to_SIM[static_cast<size_t>(o.M_ZAD)];
    o.M_ZAD = v.empty() ? -1 : v[static_cast<size_t>(int_rand(0, static_cast<int>(v.size()) - 1))];
  }

  bucket_roads_and_objects(d, lat_file, static_cast<float>(lo.x), static_cast<float>(hi.x),
                           lon_file, static_cast<float>(lo.y), static_cast<float>(hi.y),
                           ls.object_instances, ls.tex_refs, d.road_def, nullptr, &ls);

  polygon_layers_struct layers;
  if (!ls.polygons.empty()) ZAD_ShowStep("Will extrude facades and forests");
  extrude_polygons(ls, layers, lo, hi);
  for (auto& [layer, helper] : layers.layer_helpers) {
    ZAD_ShowStep("Will build facade and forest lists");
    BucketExtrusionInSteps(layer, *helper, kZadVerticesPerStep, zad_next_list_step, nullptr);
  }
  // Each layer's lists go to GL in a step of their own (finish_degree would hand them all over at
  // once); the tile's finish, its bounding spheres, is the last step.
  for (xlay_struct& l : d.tex_layers) {
    if (!l.dl_group) continue;
    if (l.dl_group->ref_count > 0) ZAD_ShowStep("Will store scenery lists");
    zad_finalize_layer_group(&l);
  }
  ZAD_ShowStep("Did read scenery file");
  return 1;
}
