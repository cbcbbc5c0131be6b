// The ZAD tile loader: finds and maps the tile, runs the decoder's passes through one load state
// and one callback table, reports a failed read, and files the terrain patches the callbacks
// built into the tile's bucket trees.
#include "scenery/build/zad_tile.h"

#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "scenery/build/patch_dl.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/zad_load_state.h"

namespace {

// The object, polygon and road segment slots until the tile assembly takes them over: objects and
// polygons are neither counted nor stored, and the road data stays preallocated empty.
void zad_skip_object(unsigned, double*, double, void*) {}
void zad_skip_begin_segment(unsigned, unsigned, unsigned, double*, bool, void*) {}
void zad_skip_shape_point(double*, bool, void*) {}
void zad_skip_end_segment(unsigned, double*, bool, void*) {}
void zad_skip_begin_polygon(unsigned, uint16_t, void*) {}
void zad_skip(void*) {}
void zad_skip_point(double*, void*) {}

constexpr int kTreeLevels = 7;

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
  cbs.AddObject_f = zad_skip_object;
  cbs.BeginSegment_f = zad_skip_begin_segment;
  cbs.AddSegmentShapePoint_f = zad_skip_shape_point;
  cbs.EndSegment_f = zad_skip_end_segment;
  cbs.BeginPolygon_f = zad_skip_begin_polygon;
  cbs.BeginPolygonWinding_f = zad_skip;
  cbs.AddPolygonPoint_f = zad_skip_point;
  cbs.EndPolygonWinding_f = zad_skip;
  cbs.EndPolygon_f = zad_skip;
  return cbs;
}

int read_ZAD_file(int lat_file, int lat_os, int lon_file, int lon_os,
                  const std::string& in_package) {
  g_lat_file = lat_file;
  g_lon_file = lon_file;
  g_lat_os = lat_os;
  g_lon_os = lon_os;
  if (lon_os < 0 || lon_os >= 12 || lat_os < 0 || lat_os >= 8) return 0;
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

  // File what the passes built: the trees span the patches' box, each patch gets its sphere and
  // keeps the list it was written into, then goes into its layer's tree.
  xdeg_struct& d = *ls.degree;
  const Point2 lo(ls.minxyz[0], ls.minxyz[2]), hi(ls.maxxyz[0], ls.maxxyz[2]);
  for (xlay_struct& l : d.tex_layers) l.scene_buckets.Reset(kTreeLevels, lo, hi, 0);
  d.ytest_buckets.Reset(kTreeLevels, lo, hi, 1);
  for (scene_ZAD_PatchInfo& info : ls.scene_patches) {
    UTIL_build_DL(info.layer, info.scene_patch);
    info.layer->scene_buckets.Insert(info.scene_patch);
  }
  for (ytest_ZAD_PatchInfo& info : ls.ytest_patches) d.ytest_buckets.Insert(info.ytest_patch);
  return 1;
}
