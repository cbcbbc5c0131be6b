// Objects of a legacy tile: each record's model picked by its type (and a building's by its
// corrected heading), loaded once through the scenery resource door, placed in the local frame;
// at the end of the read the placements and the road network are handed to the bucketing.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "scenery/build/bucket_objects.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_texturing.h"
#include "scenery/build/env_tile.h"
#include "scenery/build/env_tile_internal.h"
#include "scenery/build/tile_record.h"
#include "scenery/formats/scenery_res.h"

namespace {

constexpr double kObjectBoundsMarginM = 100.0;

// What one tile read collects for the hand-off.
std::vector<int> g_ZAD_to_SIM;  // model index per accepted record
std::map<int, int> g_tex_refs;  // day texture to lit texture
std::vector<io_objct_struct> g_object_instances;

// The library model of a type code (a building by its corrected heading's band); "" for none.
const char* env_object_model(int type, float psi_dy) {
  switch (type) {
    case 2:
      if (psi_dy < 150.0f) return "lib/legacy/small_building.obj";
      if (psi_dy < 200.0f) return "lib/legacy/big_building1.obj";
      if (psi_dy < 250.0f) return "lib/legacy/big_building2.obj";
      if (psi_dy < 300.0f) return "lib/legacy/big_building3.obj";
      return "lib/legacy/big_building4.obj";
    case 3:
      return "lib/legacy/radio_tower.obj";
    case 5:
    case 6:
      return "lib/legacy/smoke_stack.obj";
    default:
      return "";
  }
}

void env_log_once(bool* logged, const std::string& env_path, const char* what) {
  if (*logged) return;
  *logged = true;
  xer << "Legacy tile " << env_path << ": " << what << "\n";
  xer.flush();
}

// The package's custom object `name` relative to the program folder, or "" when the name could
// leave the package's object folder or the package lies outside the program folder.
std::string env_custom_object_path(const std::string& name, const std::string& in_package) {
  if (!scenery_path_is_safe(name) || name.find_first_of(":/\\") != std::string::npos) return "";
  const std::string full = in_package + "custom objects:" + name + ".obj";
  std::string conv_full = full, conv_app = app_path;
  set_dir_chars(&conv_full);
  set_dir_chars(&conv_app);
  if (conv_app.empty() || conv_full.compare(0, conv_app.size(), conv_app) != 0) return "";
  return full.substr(app_path.size());
}

}  // namespace

void ENV_begin_objects() {
  g_ZAD_to_SIM.clear();
  g_tex_refs.clear();
  g_object_instances.clear();
}

const std::vector<io_objct_struct>& ENV_object_instances() { return g_object_instances; }
const std::vector<int>& ENV_ZAD_to_SIM() { return g_ZAD_to_SIM; }
const std::map<int, int>& ENV_tex_refs() { return g_tex_refs; }

void ENV_build_objects(const env_sections_struct& sections, const env_tile_ctx_struct& ctx) {
  bool logged_heading = false, logged_name = false;
  for (const env_object_struct& o : sections.objects) {
    float hdg = o.hdg;
    if (!std::isfinite(hdg)) {
      env_log_once(&logged_heading, ctx.env_path, "an object heading is not a number, taken as 0");
      hdg = 0.0f;
    }
    const float psi_dy = z_north_os(o.lat, o.lon) + hdg;
    int M = -1;
    if (o.type == ENV_OBJECT_CUSTOM) {
      const std::string rel = env_custom_object_path(o.name, ctx.in_package);
      if (rel.empty())
        env_log_once(&logged_name, ctx.env_path, "a custom object lies outside its package folder");
      else
        M = SCN_res().build_obs(rel, 1, 0);
    } else {
      const std::string lib = env_object_model(o.type, psi_dy);
      if (!lib.empty()) M = SCN_res().build_obs_lib(lib);
    }
    if (M < 0 || M >= static_cast<int>(vec_mod.size())) continue;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, o.lat, o.lon, 0.0);
    g_ZAD_to_SIM.push_back(M);
    g_tex_refs[vec_mod[M].tex_ref_1] = vec_mod[M].tex_ref_2;
    io_objct_struct inst;
    inst.M_ZAD = static_cast<int32_t>(g_ZAD_to_SIM.size()) - 1;
    inst.xyz[0] = static_cast<float>(x);
    inst.xyz[1] = 0.0f;
    inst.xyz[2] = static_cast<float>(z);
    inst.psi = psi_dy;
    inst.calc_y = 1;
    g_object_instances.push_back(inst);
  }
}

void ENV_hand_off_objects(int lat_file, int lon_file, int lon_os, int lat_os) {
  for (io_objct_struct& inst : g_object_instances) inst.M_ZAD = g_ZAD_to_SIM[inst.M_ZAD];
  xdeg_struct& deg = xdeg[lon_os][lat_os];
  const env_bounds_struct& b = ENV_file_bounds();
  bucket_roads_and_objects(deg, lat_file, static_cast<float>(b.x1 - kObjectBoundsMarginM),
                           static_cast<float>(b.x2 + kObjectBoundsMarginM), lon_file,
                           static_cast<float>(b.z1 - kObjectBoundsMarginM),
                           static_cast<float>(b.z2 + kObjectBoundsMarginM), g_object_instances,
                           g_tex_refs, deg.road_def, nullptr, nullptr);
}
