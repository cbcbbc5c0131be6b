// The weather-report reader on a downloaded report file: every station of the table lies within
// reach of the position asked, so a report of any of them is read whole. The file comes from the
// network, so no input may alert, and every output it writes must be finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/con_units.h"
#include "core/metar.h"
#include "core/program.h"
#include "core/con_struct.h"
#include "core/nav_data_struct.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

struct station_struct {
  const char* id;
  float lat, lon, ele_m;
};
constexpr station_struct STATIONS[] = {
    {"ABCD", 40.0f, -75.0f, 4.0f}, {"KSBD", 40.3f, -74.8f, 350.0f}, {"EFGH", 39.8f, -75.4f, -20.0f}};

struct world_struct {
  con_struct con{};
  std::vector<vec_apt_struct> apts;
  metar_sources_struct src;
  world_struct() {
    CON_set_units(con);
    for (const station_struct& s : STATIONS) {
      vec_apt_struct a;
      for (int i = 0; i < 4; ++i) a.apt_id[i] = s.id[i];
      a.ele = s.ele_m;
      vec_rwy_struct r{};
      r.lat = s.lat;
      r.lon = s.lon;
      a.rwy.push_back(r);
      apts.push_back(a);
    }
    src.folder = FUZZ_folder();
    src.con = &con;
    src.apt = &apts;
    src.find_apt = [](int32_t key) -> long {
      for (size_t i = 0; i < std::size(STATIONS); ++i)
        if (apt_id_key(STATIONS[i].id) == key) return static_cast<long>(i);
      return -1;
    };
  }
};

void require_finite(float v) {
  if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static world_struct world;
  FUZZ_write("METAR.rwx", std::string(reinterpret_cast<const char*>(data), size));
  fuzz_alerts_class alerts(false);
  // The simulator and the weather editor read the layers and the temperature differently.
  for (int prog : {PROG_AVIORNA, PROG_METEODESK}) {
    app_program = prog;
    float z_time = 0, cld_base[2] = {}, cld_tops[2] = {}, vis = 0, temp = 0, dewp = 0, dir = 0,
          spd = 0, gust = 0, baro = 0;
    int cld_type[2] = {}, obs_vis = 0, obs_den = 0;
    const int apt = get_METAR_from(world.src, 40.05f, -75.05f, &z_time, cld_type, cld_base,
                                   cld_tops, &vis, &obs_vis, &obs_den, &temp, &dewp, &dir, &spd,
                                   &gust, &baro);
    if (apt < -1 || apt >= static_cast<int>(std::size(STATIONS))) std::abort();
    for (float v : {z_time, cld_base[0], cld_base[1], cld_tops[0], cld_tops[1], vis, temp, dewp,
                    dir, spd, gust, baro})
      require_finite(v);
    for (int t : cld_type)
      if (t < 0 || t > 5) std::abort();
    if (obs_vis < 0 || obs_vis > 2 || obs_den < 0 || obs_den > 3) std::abort();
  }
  app_program = PROG_AVIORNA;
  if (alerts.count() != 0) std::abort();
  return 0;
}
