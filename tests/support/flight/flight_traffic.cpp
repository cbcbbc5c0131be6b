// Other aircraft slots and an airport for the AI traffic.
#include "tests/support/flight/flight_traffic.h"

#include <cmath>

#include "aircraft/load_plane.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/geo_position.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/contact/terrain_query.h"
#include "tests/support/flight/acf_fixture.h"

// Fills aircraft slots and adds a test airport by writing the global records directly. Loading
// turns '/' into ':' in the path and raises the aircraft count whatever the loader returns, but
// does not lower it; placing then writes the slot's motion state and modes. The airport object
// copies the whole airport list and the three AI assignments when built and puts them back when
// destroyed, so airports added by others in between are dropped and nested objects must end in
// reverse order.
int FLIGHT_load_slot(int p, const std::string& rel) {
  if (p < 1 || p >= ACF_SLOTS) return 0;
  std::string path = rel;
  for (char& c : path)
    if (c == '/') c = ':';
  acf_fixture::set_text(veh[p].path, sizeof(veh[p].path), app_path + path);
  const int read = load_plane(p, 0);
  int* num_acf = FM_settings().num_acf;
  if (*num_acf < p + 1) *num_acf = p + 1;
  return read;
}

void FLIGHT_place_slot(int p, const flight_slot_place_struct& w) {
  if (p < 0 || p >= ACF_SLOTS) return;
  flt_struct& f = flt[p];
  f.dob_x = w.x;
  f.dob_z = w.z;
  // The ground height under (x, z) is added to y, so 2 m above terrain at 150 m gives 152.
  f.dob_y = w.y_above_ground
                ? w.y + return_terrain_y(static_cast<float>(w.x), static_cast<float>(w.z), p)
                : w.y;
  f.psi = w.psi;
  f.the = w.the;
  f.phi = w.phi;
  init_quaternion(w.psi, w.the, w.phi, f.q);
  // Refreshes sin_psi and cos_psi, which the velocity below reads; set earlier, the velocity would
  // follow the old heading.
  set_attitude_trig(f, con.degtorad);
  f.V_msc = w.V_msc;
  f.vx = w.V_msc * f.sin_psi;
  f.vy = 0.0f;
  f.vz = -w.V_msc * f.cos_psi;
  f.P = f.Q = f.R = 0.0f;
  f.Prad = f.Qrad = f.Rrad = 0.0f;
  f.update_type = w.update_type;
  f.ai_app_mode = w.ai_app_mode;
  // Comes last because it works from the local position written above.
  update_geo_position(p);
}

flight_airport_class::flight_airport_class(const std::vector<flight_runway_struct>& runways,
                                           float ele)
    : saved_apt_(vec_apt),
      saved_use_{msc.ai_apt_wrl_use, msc.ai_rwy_wrl_use, msc.ai_directn_use} {
  // A planet value other than 1 selects entry 0 of the offsets.
  const int planet = env.planet == 1 ? 1 : 0;
  const double lat_c = env.lat_sou + lat_secs_os[planet];
  const double lon_c = env.lon_wes + lon_secs_os[planet];
  vec_apt_struct apt;
  apt.in_reg = 1;
  apt.apt_type = 1;
  acf_fixture::set_text(apt.apt_id, sizeof(apt.apt_id), "TAPT");
  apt.apt_name = "Traffic test field";
  apt.ele = ele;
  for (const flight_runway_struct& r : runways) {
    vec_rwy_struct rwy{};
    // Both must be exactly 0 to mean the centre; latitude 0 with longitude 10 is used as given.
    const bool centre = r.lat == 0.0 && r.lon == 0.0;
    rwy.lat = static_cast<float>(centre ? lat_c : r.lat);
    rwy.lon = static_cast<float>(centre ? lon_c : r.lon);
    rwy.psi_true = r.psi_true;
    rwy.len = r.len;
    rwy.width = r.width;
    rwy.geo_ind = -1;
    rwy.surf_tex = 'q';
    rwy.num_str[0] = '3';
    rwy.num_str[1] = '6';
    apt.rwy.push_back(rwy);
  }
  vec_apt.push_back(apt);
  // The new airport is last in the list: after 12 others its index is 12.
  index_ = static_cast<int>(vec_apt.size()) - 1;
  msc.ai_apt_wrl_use = index_;
  msc.ai_rwy_wrl_use = 0;
  msc.ai_directn_use = 1;
}

flight_airport_class::~flight_airport_class() {
  vec_apt = saved_apt_;
  msc.ai_apt_wrl_use = saved_use_[0];
  msc.ai_rwy_wrl_use = saved_use_[1];
  msc.ai_directn_use = saved_use_[2];
}

void flight_airport_class::runway_xyz(int r, double* x, double* y, double* z) const {
  // r counts from 0 in the order the runways were passed to the constructor and must name one of
  // them.
  const vec_apt_struct& apt = vec_apt[static_cast<size_t>(index_)];
  const vec_rwy_struct& rwy = apt.rwy[static_cast<size_t>(r)];
  xdob_xyz_with_latlonel(x, y, z, rwy.lat, rwy.lon, apt.ele);
}
