// Roads, road objects, navaid objects and placed objects into the tile's render layers.
#include "scenery/build/bucket_objects.h"

#include <cmath>

#include <cstdio>
#include <string>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/extrude_patch.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/tile_record.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/road_extrude.h"
#include "scenery/formats/scenery_res.h"
#include "shell/showinit.h"
#include "shell/xdl.h"

namespace {

constexpr int kBucketTreeLevels = 7;
constexpr int kBucketTerrainSlot = 26;
constexpr int kBucketGridCells = 64;
// Placements filed between two progress lines: some tens of milliseconds of terrain searches.
constexpr size_t kBucketObjectsPerStep = 1000;

void bucket_show_progress(const char* what, int lat_file, int lon_file) {
  char line[160];
  std::snprintf(line, sizeof line, "%s lat=%2.0f, lon=%3.0f.", what, static_cast<double>(lat_file),
                static_cast<double>(lon_file));
  MACIBM_showinit(line);
}

bool bucket_model_loaded(int m) { return m >= 0 && m < static_cast<int>(vec_mod.size()); }

// The navaid object of a navaid of `type` at index n, with whether it takes the navaid's heading;
// null for a type that has none.
const char* bucket_navaid_object(int type, size_t n, bool* heading) {
  *heading = false;
  switch (type) {
    case 2: {
      static const char* const kNdb[3] = {"lib/airport/NAVAIDS/NDB_1.obj",
                                          "lib/airport/NAVAIDS/NDB_2.obj",
                                          "lib/airport/NAVAIDS/NDB_3.obj"};
      return kNdb[n % 3];
    }
    case 3: return "lib/airport/NAVAIDS/VOR.obj";
    case 4:
    case 5: *heading = true; return "lib/airport/NAVAIDS/ILS.obj";
    case 6: return "lib/airport/NAVAIDS/glideslope.obj";
    case 7: return "lib/airport/NAVAIDS/Marker1.obj";
    case 8:
    case 9: return "lib/airport/NAVAIDS/Marker2.obj";
    case 12: return "lib/airport/NAVAIDS/Marker1.obj";
    default: return nullptr;
  }
}

void bucket_ensure_group(xlay_struct* l, int made_new) {
  if (made_new && !l->dl_group) l->dl_group = xdl_allocate_group(0, 0);
}

}  // namespace

int bucket_skipped_nav_records() { return (is_sim() && env.planet == 0) ? NAV_SHIP_RECORDS : 0; }

void ReceiveObjFunc(double x, double y, double z, double r, bool calc_y, int obj, void* inRef,
                    void* inRef2) {
  auto& list = *static_cast<std::vector<io_objct_struct>*>(inRef);
  auto& texes = *static_cast<std::map<int, int>*>(inRef2);
  io_objct_struct o;
  o.M_ZAD = obj;
  o.xyz[0] = static_cast<float>(x);
  o.xyz[1] = static_cast<float>(y);
  o.xyz[2] = static_cast<float>(z);
  o.psi = static_cast<float>(r);
  o.calc_y = calc_y ? 1 : 0;
  list.push_back(o);
  // A model that did not load has no textures; its placement is skipped when filed.
  if (bucket_model_loaded(obj)) {
    const vec_mod_struct& m = vec_mod[static_cast<size_t>(obj)];
    texes[m.tex_ref_1] = m.tex_ref_2;
  }
}

void bucket_roads_and_objects(xdeg_struct& degree, int lat_file, float min_x, float max_x,
                              int lon_file, float min_z, float max_z,
                              std::vector<io_objct_struct>& object_instances,
                              std::map<int, int>& tex_refs, RoadDef_t& inDef, void (*callback)(),
                              void* ref) {
  (void)callback;
  (void)ref;
  const Point2 lo(min_x, min_z), hi(max_x, max_z);
  bucket_show_progress("Will bucket roads and objects", lat_file, lon_file);

  bucket_show_progress("Will bucket vectors", lat_file, lon_file);
  if (!inDef.texes.empty()) {
    std::vector<xlay_struct*> local_layers;
    for (size_t i = 0; i < inDef.texes.size(); ++i) {
      const int day = static_cast<int>(inDef.texes[i]);
      const int night = i < inDef.texes_lit.size() ? static_cast<int>(inDef.texes_lit[i]) : 0;
      const int offset = i < inDef.offsets.size() ? static_cast<int>(inDef.offsets[i]) : 0;
      int made_new = 0;
      xlay_struct* l = UTIL_find_build_layer(
          degree, day, 0, night, 0, 1, 0, SCN_res().has_alpha(day) ? 1 : 0, 1, offset,
          inDef.texes[i] == kRoadWireTexRef ? 1 : 0, 0, night != 0 ? 1 : 0, 0, 0, &made_new);
      bucket_ensure_group(l, made_new);
      if (l->scene_buckets.GetLayerCount() == 0) l->scene_buckets.Reset(kBucketTreeLevels, lo, hi, 0);
      local_layers.push_back(l);
    }
    // One helper for every texture and tile: each setup empties its cells in place, where a
    // helper a texture would allocate and zero a table of 4,096 cells for each (most of them
    // empty). Main thread only; a setup also destroys what a load stopped by an alert left held.
    static extrude_helper helper;
    for (size_t i = 0; i < inDef.texes.size(); ++i) {
      // One step per road texture.
      if (i > 0) bucket_show_progress("Will bucket more vectors", lat_file, lon_file);
      SetupExtrusionHelper(kBucketGridCells, kBucketGridCells, min_x, min_z, max_x, max_z, helper);
      degree.road_data.ExtrudeArea(static_cast<int>(i), inDef, 0, 0, ExtrudeToPatch,
                                   ReceiveObjFunc, &helper, &object_instances, &tex_refs);
      BucketExtrusion(local_layers[i], helper);
    }
  }

  bucket_show_progress("Will build NAVAIDs file", lat_file, lon_file);
  for (size_t n = static_cast<size_t>(bucket_skipped_nav_records()); n < vec_nav.size(); ++n) {
    const vec_nav_struct& nav = vec_nav[n];
    if (!(lat_file < nav.lat && nav.lat < lat_file + 1 && lon_file < nav.lon &&
          nav.lon < lon_file + 1))
      continue;
    bool takes_heading = false;
    const char* path = bucket_navaid_object(nav.type, n, &takes_heading);
    if (!path) continue;  // a type that has no object
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, nav.lat, nav.lon, nav.ele);
    const int m = SCN_res().build_obs_lib(path);
    if (!bucket_model_loaded(m)) {
      __MACIBM_alert(0, "Unable to load object", "", "", path, ALERT_FATAL, __FILE__, __LINE__);
      continue;
    }
    const vec_mod_struct& mod = vec_mod[static_cast<size_t>(m)];
    tex_refs[mod.tex_ref_1] = mod.tex_ref_2;
    io_objct_struct o;
    o.M_ZAD = m;
    o.xyz[0] = static_cast<float>(x);
    o.xyz[1] = 0.0f;
    o.xyz[2] = static_cast<float>(z);
    o.psi = takes_heading ? nav.psi_true : 0.0f;
    o.calc_y = 1;
    object_instances.push_back(o);
  }

  bucket_show_progress("Will find tex layers file", lat_file, lon_file);
  std::map<int, xlay_struct*> tex_to_layer;
  for (const auto& [day, night] : tex_refs) {
    const bool alpha = SCN_res().has_alpha(day) || (night != 0 && SCN_res().has_alpha(night));
    int made_new = 0;
    xlay_struct* l = UTIL_find_build_layer(degree, day, 0, night, 0, 0, 0, alpha ? 1 : 0, 0, 0, 0,
                                           0, night != 0 ? 1 : 0, 0, 0, &made_new);
    bucket_ensure_group(l, made_new);
    if (l->objct_buckets.GetLayerCount() == 0) l->objct_buckets.Reset(kBucketTreeLevels, lo, hi, 0);
    tex_to_layer[day] = l;
  }

  bucket_show_progress("Will bucket objects file", lat_file, lon_file);
  size_t filed_in_step = 0;
  for (const io_objct_struct& o : object_instances) {
    // Each placement costs a terrain search: a progress line every so many.
    if (filed_in_step == kBucketObjectsPerStep) {
      bucket_show_progress("Will bucket more objects file", lat_file, lon_file);
      filed_in_step = 0;
    }
    ++filed_in_step;
    if (!bucket_model_loaded(o.M_ZAD)) continue;
    auto it = tex_to_layer.find(vec_mod[static_cast<size_t>(o.M_ZAD)].tex_ref_1);
    if (it == tex_to_layer.end()) continue;  // a caller that registered no texture for it
    const float y = o.calc_y ? return_terrain_y(o.xyz[0], o.xyz[2], kBucketTerrainSlot) : o.xyz[1];
    // A placement off every number line (a damaged tile's far coordinate, or ground that has no
    // height there) would spread through culling and drawing: it is left out.
    if (!std::isfinite(o.xyz[0]) || !std::isfinite(y) || !std::isfinite(o.xyz[2]) ||
        !std::isfinite(o.psi))
      continue;
    scene_objct_struct* s = new scene_objct_struct();
    s->M_SIM = o.M_ZAD;
    s->xyz[0] = o.xyz[0];
    s->xyz[2] = o.xyz[2];
    s->xyz[1] = y;
    s->psi = o.psi;
    s->the = 0.0f;
    s->phi = 0.0f;
    it->second->objct_buckets.Insert(s);
  }
  bucket_show_progress("Did bucket roads and objects file", lat_file, lon_file);
}
