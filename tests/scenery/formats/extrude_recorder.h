// A receiver for the scenery generators' emit interface that keeps a copy of every call, and
// helpers that turn the recorded primitives into triangles for coverage checks.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "scenery/formats/extrude_func.h"

struct extrude_call_struct {
  int code = -1;
  int count = 0;
  std::vector<float> xyz;  // count x 3
  std::vector<float> st;   // count x 2
  bool xyz_null = true;
  bool st_null = true;
  float near_lod = 0.0f;
  float far_lod = 0.0f;
  void* ref = nullptr;
};

// Pass Receive as the function and the recorder's address as the reference.
class extrude_recorder_class {
 public:
  std::vector<extrude_call_struct> calls;

  static void Receive(int code, int count, const float* xyz, const float* st, float near_lod,
                      float far_lod, void* ref) {
    auto* self = static_cast<extrude_recorder_class*>(ref);
    extrude_call_struct c;
    c.code = code;
    c.count = count;
    c.xyz_null = xyz == nullptr;
    c.st_null = st == nullptr;
    if (xyz != nullptr && count > 0) c.xyz.assign(xyz, xyz + 3 * count);
    if (st != nullptr && count > 0) c.st.assign(st, st + 2 * count);
    c.near_lod = near_lod;
    c.far_lod = far_lod;
    c.ref = ref;
    self->calls.push_back(std::move(c));
  }

  // The calls with vertices, markers left out.
  std::vector<extrude_call_struct> primitives() const {
    std::vector<extrude_call_struct> out;
    for (const auto& c : calls)
      if (c.code != kExtrudeBeginObj && c.code != kExtrudeEndObj) out.push_back(c);
    return out;
  }
  std::vector<int> codes() const {
    std::vector<int> out;
    for (const auto& c : calls) out.push_back(c.code);
    return out;
  }
};

// True when every recorded coordinate and texture coordinate is a finite number.
inline bool extrude_all_finite(const std::vector<extrude_call_struct>& calls) {
  for (const auto& c : calls) {
    for (float v : c.xyz)
      if (!std::isfinite(v)) return false;
    for (float v : c.st)
      if (!std::isfinite(v)) return false;
  }
  return true;
}

// One object placement handed to an object receiver (the road extrusion's ExtrudeObjFunc_t).
struct extrude_obj_call_struct {
  double x = 0, y = 0, z = 0;
  double heading = 0;  // degrees
  bool calc_y = false;
  int model = 0;
  void* ref = nullptr;
  void* ref2 = nullptr;
};

// Pass Receive as the object function and the recorder's address as the first reference; the
// second is recorded as given.
class extrude_obj_recorder_class {
 public:
  std::vector<extrude_obj_call_struct> calls;

  static void Receive(double x, double y, double z, double r, bool calc_y, int obj, void* ref,
                      void* ref2) {
    auto* self = static_cast<extrude_obj_recorder_class*>(ref);
    self->calls.push_back({x, y, z, r, calc_y, obj, ref, ref2});
  }
};

// Vertex index triples of one primitive, by how the primitive codes are drawn.
inline std::vector<std::array<int, 3>> extrude_triangles(int code, int count) {
  std::vector<std::array<int, 3>> tris;
  switch (code) {
    case kExtrudeTris:
      for (int i = 0; i + 2 < count; i += 3) tris.push_back({i, i + 1, i + 2});
      break;
    case kExtrudeTriStrip:
      for (int i = 0; i + 2 < count; ++i) tris.push_back({i, i + 1, i + 2});
      break;
    case kExtrudeTriFan:
      for (int i = 1; i + 1 < count; ++i) tris.push_back({0, i, i + 1});
      break;
    case kExtrudeQuads:
      for (int i = 0; i + 3 < count; i += 4) {
        tris.push_back({i, i + 1, i + 2});
        tris.push_back({i, i + 2, i + 3});
      }
      break;
    case kExtrudeQuadStrip:
      for (int i = 0; i + 3 < count; i += 2) {
        tris.push_back({i, i + 1, i + 3});
        tris.push_back({i, i + 3, i + 2});
      }
      break;
    default:
      break;
  }
  return tris;
}

// Sum of the unsigned areas of all recorded triangles, projected onto the x-z plane.
inline double extrude_area_xz(const std::vector<extrude_call_struct>& prims) {
  double area = 0.0;
  for (const auto& c : prims) {
    for (const auto& t : extrude_triangles(c.code, c.count)) {
      const float* a = &c.xyz[3 * t[0]];
      const float* b = &c.xyz[3 * t[1]];
      const float* d = &c.xyz[3 * t[2]];
      const double cross = (double(b[0]) - a[0]) * (double(d[2]) - a[2]) -
                           (double(b[2]) - a[2]) * (double(d[0]) - a[0]);
      area += std::fabs(cross) / 2.0;
    }
  }
  return area;
}
