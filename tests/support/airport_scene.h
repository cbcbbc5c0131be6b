// Airports made in code for the airport drawing and the local airport search: runway records with
// strips of evenly spaced cross-sections laid straight into vec_rwy_geo, without the runway build,
// so each test says exactly which textures, corners and lights a strip has.
//
// Header-only, free of GoogleTest. The guard keeps the lists and records these scenes change.
#pragma once
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"

// One runway or taxiway record from end 0 at (x0, z0) to end 1 at (x1, z1), local metres.
struct apt_test_rwy_struct {
  std::string num = "06";  // 'x' first: a taxiway
  float x0 = 0, z0 = 500, x1 = 0, z1 = -500;
  float width = 40;
  // Texture of each cross-section's segment, end 0 first; the count is the strip's length.
  std::vector<int> tex = {107, 107, 107};
  unsigned char surf_tex = 'r';
  unsigned char shoulder = 0, dis_signs = 0;
  float blast = 0;  // packed feet: end 0 whole, end 1 fraction x 10000
  float lat = 0, lon = 0;
  std::vector<vec_apt_lit_struct> lights;
};

// Lays the strip and lights in vec_rwy_geo and returns the record pointing at them. Left (edge 0)
// is as seen from end 0 towards end 1; every normal points up.
inline vec_rwy_struct APT_TEST_runway(const apt_test_rwy_struct& d) {
  const float dx = d.x1 - d.x0, dz = d.z1 - d.z0;
  const float len = std::sqrt(dx * dx + dz * dz);
  const float ux = len > 0 ? dx / len : 0, uz = len > 0 ? dz / len : -1;
  const float lx = uz, lz = -ux;  // to the left of the direction of travel
  vec_rwy_geo_struct g;
  const size_t n = d.tex.size();
  for (size_t i = 0; i < n; ++i) {
    const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const float cx = d.x0 + dx * f, cz = d.z0 + dz * f;
    vec_rwy_pol_struct p{};
    p.tex = static_cast<uint16_t>(d.tex[i]);
    p.xyz[0][0] = cx + lx * d.width * 0.5f;
    p.xyz[0][2] = cz + lz * d.width * 0.5f;
    p.xyz[1][0] = cx - lx * d.width * 0.5f;
    p.xyz[1][2] = cz - lz * d.width * 0.5f;
    p.nrm[1] = 1;
    g.vec_rwy_pol.push_back(p);
  }
  g.vec_apt_lit = d.lights;
  vec_rwy_geo.push_back(g);
  vec_rwy_struct r{};
  r.geo_ind = static_cast<int32_t>(vec_rwy_geo.size() - 1);
  r.lat = d.lat;
  r.lon = d.lon;
  r.psi_true = static_cast<float>(std::atan2(dx, -dz) * 180.0 / 3.14159265358979323846);
  if (r.psi_true < 0) r.psi_true += 360.0f;
  r.len = len;
  r.width = d.width;
  r.blast = d.blast;
  std::memcpy(r.num_str, d.num.data(), std::min<size_t>(d.num.size(), RWY_NUM_CHARS));
  r.surf_tex = d.surf_tex;
  r.shoulder = d.shoulder;
  r.dis_signs = d.dis_signs;
  return r;
}

// Appends an airport of these records to vec_apt and makes it local airport `lcl` of the region
// (apt_lcl_max at least lcl). Returns its world index.
inline int APT_TEST_airport(const std::vector<apt_test_rwy_struct>& rwys, int lcl = 0,
                            int type = 1, const char* id = "TEST") {
  vec_apt_struct a;
  a.apt_type = static_cast<unsigned char>(type);
  std::strncpy(a.apt_id, id, APT_ID_CHARS - 1);
  for (const apt_test_rwy_struct& d : rwys) a.rwy.push_back(APT_TEST_runway(d));
  vec_apt.push_back(a);
  const int w = static_cast<int>(vec_apt.size() - 1);
  if (lcl >= 0 && lcl < 300) {
    apt_lcl_to_wrl[lcl] = w;
    if (apt_lcl_max < lcl) apt_lcl_max = lcl;
  }
  return w;
}

// Keeps the airport lists, the region's local airports, the local airport record and the
// visibility marks, and starts with all of them empty.
class apt_test_scene_guard_class {
 public:
  apt_test_scene_guard_class()
      : apt_(vec_apt), geo_(vec_rwy_geo), msc_(std::make_unique<msc_struct>(msc)),
        lcl_max_(apt_lcl_max) {
    std::memcpy(lcl_, apt_lcl_to_wrl, sizeof lcl_);
    std::memcpy(vis_, scn.apt_is_vis, sizeof vis_);
    vec_apt.clear();
    vec_rwy_geo.clear();
    apt_lcl_max = -1;
    for (int& w : apt_lcl_to_wrl) w = -1;
    std::memset(scn.apt_is_vis, 0, sizeof scn.apt_is_vis);
    msc.loc_apt_wrl = -1;
  }
  ~apt_test_scene_guard_class() {
    vec_apt = apt_;
    vec_rwy_geo = geo_;
    msc = *msc_;
    apt_lcl_max = lcl_max_;
    std::memcpy(apt_lcl_to_wrl, lcl_, sizeof lcl_);
    std::memcpy(scn.apt_is_vis, vis_, sizeof vis_);
  }
  apt_test_scene_guard_class(const apt_test_scene_guard_class&) = delete;
  apt_test_scene_guard_class& operator=(const apt_test_scene_guard_class&) = delete;

 private:
  std::vector<vec_apt_struct> apt_;
  std::vector<vec_rwy_geo_struct> geo_;
  std::unique_ptr<msc_struct> msc_;
  int lcl_max_;
  int lcl_[300];
  char vis_[sizeof scn.apt_is_vis];
};
