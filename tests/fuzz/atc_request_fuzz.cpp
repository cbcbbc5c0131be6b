// Fuzz target of the controller's requests: facility names come from navigation files, so the
// airport and navaid lists are built from the input (names of any length and bytes) and request
// texts of every kind, and the input's own lines, go through controller_respond and get_ATIS.
//
// Input: lines split at '\n'. A line "a<b><name>" adds an airport named <name> with (b % 4)
// runways and a tower when b is odd; "n<b><name>" a navaid of type 4, 5, 6 or 3 by b % 4, whose
// heading field is b x 1000 + 60; any other line is a request as it stands, answered and then
// followed by the broadcast of the airport its length selects. After the lines every facility is
// requested by name with every facility kind. Aborts when an alert was raised or the kept
// request lost its terminator.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "atc/atc_controller.h"
#include "atc/atis.h"
#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/stl_struct.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr size_t kMaxFacilities = 24;  // per list: keeps every input fast

void atc_fuzz_check(bool ok) {
  if (!ok) std::abort();
}

void atc_fuzz_airport(unsigned char b, const std::string& name) {
  vec_apt_struct a;
  a.apt_name = name;
  a.atc_twr = b & 1;
  a.apt_type = (b & 8) ? 16 : 1;
  for (int r = 0; r < b % 4; r++) {
    vec_rwy_struct w{};
    w.lat = 34.1f + 0.01f * r;
    w.lon = -117.2f - 0.003f * float(b);
    w.psi_true = float(b) * 7.0f;
    w.len = 500.0f * float(r + 1);
    w.num_str[0] = name.size() > 0 ? name[0] : '0';
    w.num_str[1] = name.size() > 1 ? name[1] : '9';
    w.num_str[2] = name.size() > 2 ? name[2] : 'L';
    a.rwy.push_back(w);
  }
  vec_apt.push_back(a);
  if (apt_lcl_max < 299) apt_lcl_to_wrl[++apt_lcl_max] = static_cast<int>(vec_apt.size()) - 1;
}

void atc_fuzz_navaid(unsigned char b, const std::string& name) {
  static const int types[4] = {4, 5, 6, 3};
  vec_nav_struct n;
  n.type = types[b % 4];
  n.nav_name = name;
  n.lat = 34.09f + 0.002f * float(b % 16);
  n.lon = -117.24f;
  n.psi_true = float(b) * 1000.0f + 60.0f;
  n.ele = float(b) * 10.0f;
  vec_nav.push_back(n);
}

void atc_fuzz_respond(const std::string& request) {
  controller_respond(request);
  atc_fuzz_check(std::memchr(atc.command_string, 0, sizeof atc.command_string) != nullptr);
  // The aircraft step repeats a vectoring once a second.
  if (atc.vectors_in_progress) {
    mnw.totl_time += 60.0f;
    controller_respond(std::string(atc.command_string));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CON_set_units(con);
  con.planet_rad = 6378145.0f;
  con.sl_P_pas = 101325.0f;
  env.lat_sou = 34.0f, env.lon_wes = -118.0f;
  env.reg_x1_mtr = env.reg_z1_mtr = -100000.0f;
  env.reg_x2_mtr = env.reg_z2_mtr = 100000.0f;
  std::strcpy(atc.callsign_for_us, "Trainer");
  std::strcpy(veh[0].tailnum, "N1234X");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_alerts_class alerts(false);
  vec_apt.clear();
  vec_nav.clear();
  apt_lcl_max = -1;
  atc.vectors_in_progress = 0;
  fpl.cruise_alt = 10000;
  mnw.totl_time = 1000.0f;
  mnw.real_time = 1000.0f;
  flt[0].dob_x = flt[0].dob_z = 0.0;
  flt[0].dob_lat = 34.5, flt[0].dob_lon = -117.5;
  flt[0].dob_ele = flt[0].dob_y = 1500.0;
  flt[0].psi = flt[0].psi_mag_act = float(size % 360);
  flt[0].ind_v_kts[0] = float(size % 300);
  atm.set_wind_spd_kts[0] = float(size % 40);
  atm.set_wind_dir_mag[0] = float(size % 360);

  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.size() >= 2 && line[0] == 'a' && vec_apt.size() < kMaxFacilities) {
      atc_fuzz_airport(static_cast<unsigned char>(line[1]), line.substr(2));
    } else if (line.size() >= 2 && line[0] == 'n' && vec_nav.size() < kMaxFacilities) {
      atc_fuzz_navaid(static_cast<unsigned char>(line[1]), line.substr(2));
    } else {
      stl.verbal_timeout = 0.0f;
      atc_fuzz_respond(line);
      get_ATIS(static_cast<int>(line.size() % (vec_apt.size() + 2)) - 1);
    }
  }

  static const char* const airport_kinds[] = {"request VEC", "request LAN", "request TAX",
                                              "request TAK"};
  static const char* const navaid_kinds[] = {"request ILS", "request LOC", "request PAR"};
  for (size_t i = 0; i < vec_apt.size(); i++) {
    for (const char* k : airport_kinds) atc_fuzz_respond(k + vec_apt[i].apt_name);
    get_ATIS(static_cast<int>(i));
  }
  for (size_t i = 0; i < vec_nav.size(); i++)
    for (const char* k : navaid_kinds) {
      atc.vectors_in_progress = 0;
      atc_fuzz_respond(k + vec_nav[i].nav_name);
    }
  for (const char* k : {"WIN", "ALT", "MIS", "DEC", "CAR", "FRI", "TAN", "BRI", "DIM"})
    atc_fuzz_respond(k);
  stl.verbal_timeout = 0.0f;
  make_random_call(1, 1);
  atc_fuzz_check(alerts.count() == 0);
  return 0;
}
