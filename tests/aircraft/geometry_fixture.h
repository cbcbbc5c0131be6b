// Aircraft made in code for the geometry build's tests: W, two straight wing panels, and WB, W
// with a round fuselage; a recording texture door; and a guard that puts the records back.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "aircraft/geometry/geo_tex_iface.h"
#include "aircraft/geometry/geometry.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "shell/macibm_init.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"

namespace geometry_fixture {

inline constexpr int kRight = 8;
inline constexpr int kLeft = 9;
inline constexpr int kFuselage = 56;

// Current sweep and dihedral of a surface, as the build-up leaves them in the flight record.
inline void set_attitude(int p, int w, float dihed_deg, float sweep_deg = 0.0f) {
  const float d = dihed_deg * con.degtorad, s = sweep_deg * con.degtorad;
  veh[p].wing[w].dihed1 = dihed_deg;
  flt[p].wing[w].sin_act_dihed = std::sin(d);
  flt[p].wing[w].cos_act_dihed = std::cos(d);
  flt[p].wing[w].sin_act_sweep = std::sin(s);
  flt[p].wing[w].cos_act_sweep = std::cos(s);
}

inline void wing_panel(int p, int w, float lat_sign, float x) {
  veh_struct& v = veh[p];
  veh_part_struct& part = v.part[w];
  veh_wing_struct& wing = v.wing[w];
  part.part_eq = 1;
  part.part_x = x, part.part_y = 0.0f, part.part_z = 0.2f;
  part.s_dim = 8, part.r_dim = 14;
  wing.lat_sign = lat_sign;
  wing.is_left = lat_sign < 0 ? 1 : 0;
  wing.els = 4;
  wing.Croot = wing.Ctip = 1.5f;
  wing.semilen_SEG = 5.0f;
  wing.element_len = 1.25f;
  v.afl[w].t_rat[0] = v.afl[w].t_rat[1] = 0.12f;
  set_attitude(p, w, 0.0f);
}

// A ring of 18 points of radius `rad` as the editor lays it: point 0 on top, point 8 at the
// bottom on the side of positive x, the second half mirrored.
inline void ring(veh_part_struct& part, int s, float rad, float z, float y_off = 0.0f) {
  const int r_dim = 18;
  for (int r = 0; r < r_dim; ++r) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(r < r_dim / 2 ? r : r - 1) /
                    static_cast<float>(r_dim - 2);
    part.geo_xyz[s][r][0] = rad * std::sin(a);
    part.geo_xyz[s][r][1] = rad * std::cos(a) + y_off;
    part.geo_xyz[s][r][2] = z;
  }
}

inline void fuselage(int p, int b = kFuselage) {
  veh_part_struct& part = veh[p].part[b];
  part.part_eq = 1;
  part.part_x = 0.0f, part.part_y = 0.0f, part.part_z = -2.0f;
  part.s_dim = 9, part.r_dim = 18;
  for (int s = 0; s < 9; ++s) ring(part, s, 0.6f, static_cast<float>(s));
}

// Slot p cleared through the real initialisers.
inline void clear_slot(int p) {
  clear_acf(p);
  clear_flt(p);
}

inline void make_W(int p) {
  clear_slot(p);
  wing_panel(p, kRight, 1.0f, 0.5f);
  wing_panel(p, kLeft, -1.0f, -0.5f);
}

inline void make_WB(int p) {
  make_W(p);
  fuselage(p);
}

// An aileron on elements first..last with chord ratio `rat` at both ends.
inline void aileron(int p, int w, int first, int last, float rat) {
  veh_wing_struct& wing = veh[p].wing[w];
  for (int e = first; e <= last; ++e) wing.ail1[e] = 1;
  wing.ail1_elR = static_cast<float>(first);
  wing.ail1_elT = static_cast<float>(last + 1);
  veh[p].ail1_cratR = veh[p].ail1_cratT = rat;
}

inline void set_path(int p, const std::string& path) {
  std::memset(veh[p].path, 0, sizeof veh[p].path);
  std::memcpy(veh[p].path, path.data(), std::min(path.size(), sizeof veh[p].path - 1));
}

// Records every call; `present` names the images that load.
class tex_recorder_class : public geo_tex_iface_class {
 public:
  std::vector<std::string> calls;
  std::set<std::string> present;
  float scale = 1.0f;
  bool can_load() override { return true; }
  void setstate(int a, int b, int c, int d, int e, int f) override {
    calls.push_back("state " + std::to_string(a) + " " + std::to_string(b) + " " +
                    std::to_string(c) + " " + std::to_string(d) + " " + std::to_string(e) + " " +
                    std::to_string(f));
  }
  void setcolor(int index, float a) override {
    calls.push_back("color " + std::to_string(index) + " " + std::to_string(a));
  }
  int load(int require, int type, int ref, int filter, const std::string& path) override {
    const int ok = present.count(path) ? 1 : 0;
    calls.push_back("load " + std::to_string(require) + " " + std::to_string(type) + " " +
                    std::to_string(ref) + " " + std::to_string(filter) + " " + path +
                    (ok ? " ok" : " no"));
    return ok;
  }
  void unload(int ref) override { calls.push_back("unload " + std::to_string(ref)); }
  float tex_dx_vis(int) override { return 0.0f; }
  float tex_dy_vis(int) override { return 0.0f; }
  float scale_rat() override { return scale; }
  int read_paint(const std::string& path, int*, int*) override {
    calls.push_back("read " + path);
    return 0;
  }
  int write_bmp(const std::string& path, int dx, int dy) override {
    calls.push_back("write " + path + " " + std::to_string(dx) + " " + std::to_string(dy));
    return 1;
  }
};

// Sets the interface for one test and restores the real one.
struct tex_guard_class {
  explicit tex_guard_class(geo_tex_iface_class* t) { GEO_set_tex_iface(t); }
  ~tex_guard_class() { GEO_set_tex_iface(nullptr); }
};

class geometry_test_class : public ::testing::Test {
 protected:
  void SetUp() override {
    app_program = PROG_AVIORNA;
    CON_set_units(con);
    MACIBM_align_image_areas();
  }
  void TearDown() override {
    for (int p = 0; p < ACF_SLOTS; ++p) clear_slot(p);
  }

  global_guard_class guard_;
};

}  // namespace geometry_fixture
