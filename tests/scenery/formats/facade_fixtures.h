// Facade records made in code, and a capture of the error log, for the facade tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/hl_types.h"
#include "scenery/formats/facade_obj.h"
#include "tests/support/test_support.h"

// The error log goes to a file of its own while this lives.
class fac_log_class {
 public:
  fac_log_class() { xer.open(tmp_ / "Error.out"); }
  ~fac_log_class() { xer.close(); }
  fac_log_class(const fac_log_class&) = delete;
  fac_log_class& operator=(const fac_log_class&) = delete;
  std::string text() {
    xer.flush();
    return TEST_read_file(tmp_ / "Error.out");
  }
  int lines() {
    const std::string t = text();
    int n = 0;
    for (char c : t) n += c == '\n';
    return n;
  }

 private:
  temp_folder_class tmp_;
};

typedef std::vector<std::pair<float, float>> fac_pairs;

// A wall type serving min_w <= length < max_w, its counts taken from the lists.
inline FacadeWall_t fac_wall(double min_w, double max_w, double x_scale, double y_scale,
                             const fac_pairs& left, const fac_pairs& center, const fac_pairs& right,
                             const fac_pairs& bottom, const fac_pairs& middle, const fac_pairs& top,
                             double roof_slope = 0.0) {
  FacadeWall_t w;
  w.min_width = min_w;
  w.max_width = max_w;
  w.x_scale = x_scale;
  w.y_scale = y_scale;
  w.roof_slope = roof_slope;
  for (const fac_pairs* run : {&left, &center, &right}) w.s_panels.insert(w.s_panels.end(), run->begin(), run->end());
  w.left = static_cast<int>(left.size());
  w.center = static_cast<int>(center.size());
  w.right = static_cast<int>(right.size());
  for (const fac_pairs* run : {&bottom, &middle, &top}) w.t_floors.insert(w.t_floors.end(), run->begin(), run->end());
  w.bottom = static_cast<int>(bottom.size());
  w.middle = static_cast<int>(middle.size());
  w.top = static_cast<int>(top.size());
  return w;
}

// A ring facade of one level with the given wall types and roof pairs.
inline FacadeObj_t fac_obj(const std::vector<FacadeWall_t>& walls, const std::vector<double>& roof_s = {},
                           const std::vector<double>& roof_t = {}, float lod_near = 0.0f,
                           float lod_far = 10000.0f) {
  FacadeObj_t obj;
  obj.is_ring = true;
  FacadeLOD_t lod;
  lod.lod_near = lod_near;
  lod.lod_far = lod_far;
  lod.walls = walls;
  lod.roof_s = roof_s;
  lod.roof_t = roof_t;
  obj.lods.push_back(lod);
  return obj;
}
