// The airport objects of the world-rendering start-up.
#include "scenery/draw/world_objects.h"

#include "core/alert.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "scenery/formats/scenery_res.h"

namespace {

// A runway number brought into 1 to 36, in at least two digits.
std::string runway_text(int n) {
  std::string out;
  int_to_str(intwrap(n, 1, 36), &out, 2, 0);
  return out;
}

std::vector<world_object_path_struct> build_paths() {
  const std::string landscape = "lib/airport/landscape/";
  std::vector<world_object_path_struct> t = {
      {landscape + "beacon1.obj", &ren.M_beacon1},
      {landscape + "beacon2.obj", &ren.M_beacon2},
      {landscape + "beacon3.obj", &ren.M_beacon3},
      {landscape + "buoy.obj", &ren.M_bouy},
      {landscape + "windsock_pole.obj", &ren.M_windsock_pole},
      {landscape + "windsock_sock.obj", &ren.M_windsock_sock},
  };
  for (int d = 0; d < 3; ++d)
    t.push_back({std::string(TAXI_SIGN_FOLDER) + "dis_remain_" + std::to_string(d + 1) + ".obj",
                 &ren.M_dis_remaining[d]});
  for (int s = 0; s < TAXI_SIGN_ROWS; ++s)
    for (int k = 0; k < TAXI_SIGN_KINDS; ++k)
      t.push_back({std::string(TAXI_SIGN_FOLDER) + TAXI_sign_name(s, k) + ".obj",
                   &ren.M_taxi_sign[s][k]});
  return t;
}

}  // namespace

static_assert(sizeof(ren.M_taxi_sign) / sizeof(ren.M_taxi_sign[0]) == TAXI_SIGN_ROWS);
static_assert(sizeof(ren.M_taxi_sign[0]) / sizeof(int) == TAXI_SIGN_KINDS);

std::string TAXI_sign_name(int s, int k) {
  if (s < 0 || s >= TAXI_SIGN_ROWS || k < 0 || k >= TAXI_SIGN_KINDS) return "";
  const std::string f = runway_text(s), r = runway_text(s + 18);
  // The hold-short signs pair the row's side with the reciprocal end's: L with R, C with C.
  static const char* const kSide[4] = {"", "L", "C", "R"};
  static const char* const kOpposite[4] = {"", "R", "C", "L"};
  if (k < 4) return f + kSide[k];
  return f + kSide[k - 4] + "_" + r + kOpposite[k - 4] + "_hold";
}

const std::vector<world_object_path_struct>& WORLD_airport_object_paths() {
  static const std::vector<world_object_path_struct> paths = build_paths();
  return paths;
}

// The landscape objects and distance-remaining signs come first in the table.
static constexpr size_t kLandscapeObjects = 9;

static void load_objects(size_t first, size_t end) {
  const std::vector<world_object_path_struct>& paths = WORLD_airport_object_paths();
  for (size_t i = first; i < end && i < paths.size(); ++i) {
    const world_object_path_struct& o = paths[i];
    const std::string hard_path = o.path;
    *o.field = SCN_res().build_obs_lib(hard_path);
    // The alert names the library path as built, never the file the library resolved it to:
    // that is the name a scenery author exports.
    if (*o.field == -1)
      __MACIBM_alert(0, "Could not open object!", "", "", hard_path, ALERT_FATAL, "world_objects",
                     __LINE__);
  }
}

void WORLD_load_airport_objects() { load_objects(0, WORLD_airport_object_paths().size()); }
void WORLD_load_landscape_objects() { load_objects(0, kLandscapeObjects); }
void WORLD_load_taxi_sign_objects() {
  load_objects(kLandscapeObjects, WORLD_airport_object_paths().size());
}
