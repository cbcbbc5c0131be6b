// The start airport lookup of a planet load.
#include "sim/start_airport.h"

#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/scan.h"
#include "core/util.h"
#include "flightmodel/world/region_shift.h"
#include "scenery/formats/io_apt_nav.h"

namespace {

// Half the region's size in degrees, Earth and Mars: the corner that centres it on the runway.
constexpr float kStartLatHalfDeg[2] = {1.0f, 3.0f};
constexpr float kStartLonHalfDeg[2] = {1.5f, 4.5f};

}  // namespace

void get_basic_specs_with_apt_ID() {
  int found = -1;
  for (size_t i = 0; i < vec_apt.size(); ++i)
    if (std::memcmp(vec_apt[i].apt_id, msc.apt_id_str, 4) == 0) found = static_cast<int>(i);
  if (found < 0 || vec_apt[static_cast<size_t>(found)].rwy.empty()) {
    // Nothing to stand on: the aircraft and the region stay where they were.
    xer << "Start airport " << field_text(msc.apt_id_str, 4)
        << (found < 0 ? " is not in the airport list" : " has no runway")
        << "; the aircraft keeps its position.\n";
    return;
  }
  msc.loc_apt_wrl = found;
  const vec_rwy_struct& r = vec_apt[static_cast<size_t>(found)].rwy[0];
  flt[0].dob_lat = r.lat;
  flt[0].dob_lon = r.lon;
  const int p = env.planet == 1 ? 1 : 0;
  env.lat_sou = static_cast<float>(intround(static_cast<float>(flt[0].dob_lat) - kStartLatHalfDeg[p]));
  env.lon_wes = static_cast<float>(intround(static_cast<float>(flt[0].dob_lon) - kStartLonHalfDeg[p]));
}

void START_install_airport_seam() {
  nav_startup_seams_struct s = NAV_startup_seams();
  s.start_airport = get_basic_specs_with_apt_ID;
  // The region loader, unless one is bound already (a test's recorder, say).
  if (!s.first_region) s.first_region = load_region;
  NAV_set_startup_seams(s);
}
