// Surface weather reports: finds the report of the station nearest a position in the downloaded
// report file "METAR.rwx" and turns it into the values the weather model uses.
//
// The file comes from outside (a download), so nothing in it raises an alert: unreadable or
// unexpected text is skipped or leaves an output as it was. The file is read anew on every call
// and nothing is kept between calls. Main thread only (the variable-wind direction draws from the
// project generator).
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

struct vec_apt_struct;
struct con_struct;

// Everything the parser reads besides the report file. The named entry point fills it from the
// globals; tests pass their own tables.
struct metar_sources_struct {
  std::string folder;                                // where "METAR.rwx" lies, with its separator
  const std::vector<vec_apt_struct>* apt = nullptr;  // the airports, each with a runway
  // The airport index stored for an identifier key (see apt_id_key), or -1 when no airport has
  // the identifier. Must not add keys: the airport map is the airport reader's alone.
  std::function<long(int32_t key)> find_apt;
  const con_struct* con = nullptr;  // unit factors: fttomtrs, mtrstoft, sm_to_nm, nmtomtrs, milto_hg
};

// The four identifier characters read as one 32-bit integer in the host's byte order: the key of
// the airport map.
inline int32_t apt_id_key(const char* id4) {
  int32_t key;
  std::memcpy(&key, id4, sizeof key);
  return key;
}

// Weather at (lat_des, lon_des) in degrees from the report of the nearest station less than one
// degree away in both latitude and longitude. Returns the airport's index, or -1 (nothing
// written) when the file is missing or holds no such report.
//
// On success cld_type, cld_base and cld_tops (two layers each) and obs_vis, obs_den are always
// written; every other output only when the report carries the group that gives it.
//   z_time       report time, seconds after midnight UTC (the day is ignored)
//   cld_type     0 none, 3 few or scattered, 4 broken, 5 overcast
//   cld_base/tops metres above sea level (Meteodesk: above the station)
//   vis          metres
//   obs_vis      0 none, 1 precipitation, 2 storm;  obs_den 0..3
//   temp_SL      deg C reduced to sea level (Meteodesk: as reported);  dewp_SL deg C
//   wnd_dir_mag  degrees;  wnd_spd_kts knots;  wnd_gus gust minus wind speed, knots
//   baro_inhg    altimeter setting, inches of mercury
int get_METAR_from(const metar_sources_struct& src, float lat_des, float lon_des, float* z_time,
                   int* cld_type, float* cld_base, float* cld_tops, float* vis, int* obs_vis,
                   int* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir_mag,
                   float* wnd_spd_kts, float* wnd_gus, float* baro_inhg);

// The same over the globals: the report file in `app_path`, the airports of `vec_apt` found
// through `apt_hash` (which it never changes), the unit factors of `con`.
int get_METAR(float lat_des, float lon_des, float* z_time, int* cld_type, float* cld_base,
              float* cld_tops, float* vis, int* obs_vis, int* obs_den, float* temp_SL,
              float* dewp_SL, float* wnd_dir_mag, float* wnd_spd_kts, float* wnd_gus,
              float* baro_inhg);
