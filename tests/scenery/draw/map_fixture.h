// A small region for the map's tests: two airports and one without runways, navaids of every
// kind the map knows and some it does not, fixes and airways, made in code around 34 N 118 W.
// The records the map reads are saved when the fixture is made and put back when it goes.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/clou_field.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/map_icons.h"
#include "scenery/draw/terrain_hooks.h"
#include "scenery/formats/planet.h"
#include "tests/support/global_guard.h"

// Saves the global map records and later puts them back, and fills those same records with a small
// region built in code. A map_records_scope_class object copies vectors, index arrays and single
// fields when it is constructed and writes them back in its destructor. build_region overwrites
// the globals directly and saves nothing itself, so a scope object has to be alive before it is
// called. The helpers runway and navaid shape single entries, and build_region stores them in the
// global vectors.
class map_records_scope_class {
 public:
  map_records_scope_class()
      : apt_(vec_apt), nav_(vec_nav), fix_(vec_fix), loa_(vec_loa), hia_(vec_hia), env_(env),
        zoom_(zoom), ren_(ren) {
    // C arrays cannot be copied in the initializer list, so they follow here. The copy length
    // comes from the global array, so each member array must be at least as long as its global; if
    // a global grows, its member has to grow with it.
    std::copy(std::begin(apt_lcl_to_wrl), std::end(apt_lcl_to_wrl), apt_lcl_);
    std::copy(std::begin(fix_lcl_to_wrl), std::end(fix_lcl_to_wrl), fix_lcl_);
    std::copy(std::begin(loa_lcl_to_wrl), std::end(loa_lcl_to_wrl), loa_lcl_);
    std::copy(std::begin(hia_lcl_to_wrl), std::end(hia_lcl_to_wrl), hia_lcl_);
    maxima_[0] = apt_lcl_max, maxima_[1] = fix_lcl_max, maxima_[2] = loa_lcl_max;
    maxima_[3] = hia_lcl_max;
    // Four numbers of flt and two of veh are kept per slot, not the whole records. A test that
    // starts changing another field needs it added here and in the destructor, unless guard_
    // covers it.
    for (int p = 0; p < ACF_SLOTS; ++p) {
      flt_[p][0] = flt[p].dob_x, flt_[p][1] = flt[p].dob_y, flt_[p][2] = flt[p].dob_z;
      flt_[p][3] = flt[p].psi;
      veh_[p][0] = veh[p].size_x, veh_[p][1] = veh[p].size_z;
    }
    cloud_[0] = clou_field.cld_buc00_origin_x, cloud_[1] = clou_field.cld_buc00_origin_z;
    cloud_[2] = clou_field.all_bucs_dx, cloud_[3] = clou_field.all_bucs_dz;
  }
  ~map_records_scope_class() {
    vec_apt = apt_, vec_nav = nav_, vec_fix = fix_, vec_loa = loa_, vec_hia = hia_;
    env = env_;
    zoom = zoom_;
    ren = ren_;
    std::copy(std::begin(apt_lcl_), std::end(apt_lcl_), apt_lcl_to_wrl);
    std::copy(std::begin(fix_lcl_), std::end(fix_lcl_), fix_lcl_to_wrl);
    std::copy(std::begin(loa_lcl_), std::end(loa_lcl_), loa_lcl_to_wrl);
    std::copy(std::begin(hia_lcl_), std::end(hia_lcl_), hia_lcl_to_wrl);
    apt_lcl_max = maxima_[0], fix_lcl_max = maxima_[1], loa_lcl_max = maxima_[2];
    hia_lcl_max = maxima_[3];
    for (int p = 0; p < ACF_SLOTS; ++p) {
      flt[p].dob_x = flt_[p][0], flt[p].dob_y = flt_[p][1], flt[p].dob_z = flt_[p][2];
      // The heading shared a double array with the position; a float widened to double and
      // narrowed again comes back unchanged.
      flt[p].psi = float(flt_[p][3]);
      veh[p].size_x = veh_[p][0], veh[p].size_z = veh_[p][1];
    }
    clou_field.cld_buc00_origin_x = cloud_[0], clou_field.cld_buc00_origin_z = cloud_[1];
    clou_field.all_bucs_dx = cloud_[2], clou_field.all_bucs_dz = cloud_[3];
    // These three are reset rather than restored from a copy: the variant ends as MAP_VARIANT_SIM
    // whatever it was when the scope was made.
    DRAW_reset_settings();
    TERRAIN_reset_hooks();
    MAP_set_variant(MAP_VARIANT_SIM);
  }

 private:
  // Declared first, so it is constructed before any copy is taken and destroyed last, after the
  // destructor's body has written the records back.
  global_guard_class guard_;
  std::vector<vec_apt_struct> apt_;
  std::vector<vec_nav_struct> nav_;
  std::vector<vec_fix_struct> fix_;
  std::vector<vec_awy_struct> loa_, hia_;
  env_struct env_;
  zoom_class zoom_;
  ren_struct ren_;
  int apt_lcl_[300], fix_lcl_[1200], loa_lcl_[400], hia_lcl_[200];
  int maxima_[4];
  double flt_[ACF_SLOTS][4];
  float veh_[ACF_SLOTS][2];
  float cloud_[4];
};

// The fixture region: the Earth region whose south-west corner is 34 N 119 W.
namespace map_fixture {

inline constexpr float kLatSou = 34.0f, kLonWes = -119.0f;

inline vec_rwy_struct runway(float lat, float lon, float psi_true, float len, float width) {
  // Value-initialised, so fields not set here stay at zero or their defaults. Each runway gets the
  // same number 06, whatever its heading.
  vec_rwy_struct r{};
  r.lat = lat, r.lon = lon, r.psi_true = psi_true, r.len = len, r.width = width;
  r.num_str[0] = '0', r.num_str[1] = '6';
  return r;
}

inline vec_nav_struct navaid(int type, float lat, float lon, float psi, int frq, const char* id,
                             const std::string& name, bool in_reg = true) {
  vec_nav_struct n;
  n.type = type, n.lat = lat, n.lon = lon, n.ele = 100.0f, n.psi_true = psi, n.frq = frq;
  // Copies at most NAV_ID_CHARS - 1 characters and fills up a shorter id with zeros; the array's
  // last element is not written here.
  std::strncpy(n.nav_id, id, NAV_ID_CHARS - 1);
  n.nav_name = name;
  n.in_reg = in_reg ? 1 : 0;
  return n;
}

// Airports: 0 with a tower and two start locations, 1 without runways, 2 without a tower; every
// navaid code 1..13 and 24 in the region and a VOR outside it; three fixes; two low and one high
// airway. The local lists name them all, airport 1 included.
inline void build_region() {
  set_planet_specs(0);
  env.planet = 0;
  env.lat_sou = kLatSou, env.lon_wes = kLonWes;
  // The region measures 280 by 222 km, which near 34 N is about 3 degrees of longitude by 2 of
  // latitude.
  env.reg_x1_mtr = -140000.0f, env.reg_x2_mtr = 140000.0f;
  env.reg_z1_mtr = -111000.0f, env.reg_z2_mtr = 111000.0f;
  env.mag_var = -12.0f;

  vec_apt.assign(3, vec_apt_struct());
  vec_apt[0].apt_name = "Tower Field";
  vec_apt[0].atc_twr = 1;
  vec_apt[0].ele = 300.0f;
  vec_apt[0].rwy.push_back(runway(35.1f, -117.6f, 60.0f, 2000.0f, 45.0f));
  vec_apt[0].rwy.push_back(runway(35.11f, -117.59f, 150.0f, 1500.0f, 30.0f));
  vec_apt[0].sta.push_back({35.1f, -117.61f, 60.0f, "ramp 1"});
  vec_apt[0].sta.push_back({35.1f, -117.62f, 240.0f, "ramp 2"});
  vec_apt[1].apt_name = "No Runways";
  vec_apt[1].ele = 10.0f;
  vec_apt[2].apt_name = "Quiet Strip";
  vec_apt[2].ele = 50.0f;
  vec_apt[2].rwy.push_back(runway(34.7f, -118.2f, 90.0f, 800.0f, 20.0f));
  apt_lcl_to_wrl[0] = 0, apt_lcl_to_wrl[1] = 1, apt_lcl_to_wrl[2] = 2;
  // The maximum is the last valid index, not a count: three airports give 2, and the single high
  // airway below gives 0.
  apt_lcl_max = 2;

  vec_nav.clear();
  const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 24};
  // Each code gets its own place: k = 0 lies at 34.5 N 118.5 W and k = 13 at 35.15 N 117.2 W, all
  // inside the region.
  for (int k = 0; k < int(std::size(codes)); ++k)
    vec_nav.push_back(navaid(codes[k], 34.5f + 0.05f * float(k), -118.5f + 0.1f * float(k),
                             100.0f + float(k), 11030, "ID", "navaid"));
  vec_nav.push_back(navaid(3, 20.0f, -100.0f, 0.0f, 11500, "OUT", "outside", false));

  vec_fix.assign(3, vec_fix_struct{});
  const char* names[] = {"ALPHA", "BRAVO", "CHRLY"};
  for (int k = 0; k < 3; ++k) {
    vec_fix[size_t(k)].lat = 34.2f + 0.1f * float(k);
    vec_fix[size_t(k)].lon = -118.8f + 0.2f * float(k);
    std::strncpy(vec_fix[size_t(k)].fix_name, names[k], FIX_NAME_CHARS - 1);
    fix_lcl_to_wrl[k] = k;
  }
  fix_lcl_max = 2;

  vec_loa.assign(2, vec_awy_struct());
  // Latitudes of both ends come first, then both longitudes, then the name. V12 ends at 34.6 N
  // 118.2 W, where V186 begins.
  vec_loa[0] = {{34.2f, 34.6f}, {-118.8f, -118.2f}, "V12"};
  vec_loa[1] = {{34.6f, 35.0f}, {-118.2f, -117.8f}, "V186"};
  loa_lcl_to_wrl[0] = 0, loa_lcl_to_wrl[1] = 1;
  loa_lcl_max = 1;
  vec_hia.assign(1, vec_awy_struct());
  vec_hia[0] = {{34.1f, 35.5f}, {-118.9f, -116.5f}, "J5"};
  hia_lcl_to_wrl[0] = 0;
  hia_lcl_max = 0;

  clou_field.cld_buc00_origin_x = -46300.0f, clou_field.cld_buc00_origin_z = 46300.0f;
  clou_field.all_bucs_dx = 92600.0f, clou_field.all_bucs_dz = 92600.0f;
  for (int k = 0; k < ENV_SHIPS; ++k)
    env.boat_x[k] = 1000.0f * float(k), env.boat_y[k] = 0.0f,
    env.boat_z[k] = 500.0f * float(k), env.boat_psi[k] = 10.0f * float(k);
  for (int p = 0; p < ACF_SLOTS; ++p)
    flt[p].dob_x = 100.0 * p, flt[p].dob_y = 50.0, flt[p].dob_z = -100.0 * p,
    flt[p].psi = 5.0f * float(p);
}

}  // namespace map_fixture
