// The other aircraft at start and whenever traffic is placed anew.
//
// Traffic is drawn around a point half a traffic distance ahead of the user, inside nine tenths
// of the loaded region, at a height band by slot and engine kind, and heads back roughly toward
// that point at one and a half times its reference speed as true airspeed. Every random number
// is the project's generator, so a run gives the same traffic each time.
#include "sim/other_aircraft.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "aircraft/load_plane.h"
#include "aircraft/std_atmosphere.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/opensave.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/quat.h"
#include "platform/random.h"
#include "shell/showinit.h"
#include "sim/flight_start.h"

namespace {

constexpr int OA_AIRCRAFT_FILES = 2;   // the file browser's code of aircraft files
constexpr int OA_MAX_RESTARTS = 10;
constexpr double OA_PARKED = 9.9e9;    // m: out of sight until placed
constexpr int OA_RETRACTING_GEAR = 6;  // gear an AI start tucks away
constexpr float OA_FULL_SPIN = 99.9f;  // rad/s: engine and disc speed of a running AI engine
constexpr float OA_REGION_SHARE = 0.9f;
constexpr float OA_NEAR_USER_M = 2000.0f;  // closer than this in height: near the user's level
constexpr float OA_SEA_LEVEL_RHO = 1.225f;
constexpr float OA_MIN_SIGMA = 0.1f;

// A random ratio 0..1 from the project's generator.
float oa_ratio() { return static_cast<float>(PLAT_rand()) / 32767.0f; }

bool oa_is_aircraft_file(const std::string& name) {
  return !name.empty() && name[0] != '.' && opensave_ext_code(name) == OA_AIRCRAFT_FILES;
}

// Every folder under root (platform path ending in '/') that holds an aircraft file somewhere
// below, each as root-based path ending in '/', as the file browser lists sub-folders. Linked
// folders are not followed, so a link back up cannot make the walk go round.
std::set<std::string> oa_folders_with_aircraft(const std::string& root) {
  namespace fs = std::filesystem;
  std::set<std::string> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  const fs::recursive_directory_iterator end;
  const fs::path top = fs::path(root).parent_path();
  for (; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code type_ec;
    if (entry.is_directory(type_ec) || !oa_is_aircraft_file(entry.path().filename().string()))
      continue;
    for (fs::path dir = entry.path().parent_path(); dir != top && dir.has_relative_path();
         dir = dir.parent_path()) {
      if (!found.insert(dir.string() + "/").second) break;
    }
  }
  return found;
}

std::string oa_aircraft_root() {
  std::string root = acf_path;
  set_dir_chars(&root);
  if (root.empty() || root.back() != '/') root += '/';
  return root;
}

bool oa_starts_with(const std::string& s, const char* prefix) {
  return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

void oa_no_aircraft_alert() {
  __MACIBM_alert(0, "I Could not find planes to put in the sky with you!",
                 "I suspect that maybe you have moved Aviorna out of the 'Corvessa' folder?",
                 "Or maybe you have moved the 'Aircraft' folder out of the 'Corvessa' folder?",
                 "You may need to delete your copy of Aviorna and re-install since I cannot seem "
                 "to find the planes in their correct places.",
                 3, __FILE__, __LINE__);
}

}  // namespace

void get_random_plane(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  const std::string root = oa_aircraft_root();
  const std::set<std::string> holding = oa_folders_with_aircraft(root);
  wrk_path = root;
  int restarts = 0;
  for (;;) {
    const int n = opensave_getitems(OA_AIRCRAFT_FILES);
    for (int i = 0; i < n; ++i) {
      if (g_file_type[i] == OPENSAVE_FOLDER) continue;
      C_to_C(g_path[i].c_str(), veh[p].path);
      C_to_C(g_file[i].c_str(), veh[p].name);
      MACIBM_showinit("Loading " + g_file[i] + " as other air traffic.");
      load_plane(p, 0);
      flt[p].dob_x = OA_PARKED;
      flt[p].dob_z = OA_PARKED;
      return;
    }
    std::vector<int> folders;
    for (int i = 0; i < n; ++i)
      if (g_file_type[i] == OPENSAVE_FOLDER && holding.count(g_path[i])) folders.push_back(i);
    const int count = static_cast<int>(folders.size());
    if (count == 0) {
      // Nothing here to load or descend into: start again at the top.
      wrk_path = root;
      if (++restarts > OA_MAX_RESTARTS) {
        oa_no_aircraft_alert();
        return;
      }
      continue;
    }
    int pick = count <= 1 ? 0 : static_cast<int>(static_cast<long long>(PLAT_rand()) * count / 32768);
    for (int k = 0; k < count; ++k) {
      const std::string& name = g_file[folders[static_cast<size_t>(k)]];
      if (p >= 2 && p <= 4 && oa_starts_with(name, "General Aviation")) pick = k;
      if (p >= 5 && p <= 7 && oa_starts_with(name, "Heavy Metal")) pick = k;
    }
    const std::string next = g_path[folders[static_cast<size_t>(pick)]];
    char checked[sizeof(veh[0].path)];
    C_to_C(next.c_str(), checked);  // the bounded copy's alert for a path grown too long
    wrk_path = next;
  }
}

void init_flt_p(int p, float the, float psi, float phi, float x, float y, float z, float v_msc,
                int mode) {
  if (p < 0 || p >= ACF_SLOTS) return;
  clear_flt(p);
  flt_struct& f = flt[p];
  veh_struct& v = veh[p];
  const float d2r = con.degtorad;
  f.update_type = 1;
  f.last_time_rcvd = -9999.0f;
  f.the = the;
  f.psi = psi;
  f.phi = phi;
  f.dob_x = x;
  f.dob_y = y;
  f.dob_z = z;
  f.V_msc = v_msc;
  f.vx = v_msc * std::sin(psi * d2r);
  f.vy = 0.0f;
  f.vz = -v_msc * std::cos(psi * d2r);
  f.ai_app_mode = mode;
  for (size_t g = 0; g < OA_RETRACTING_GEAR && g < v.gear.size() && g < f.gear.size(); ++g) {
    v.gear[g].dep_rat = v.gear_retract ? 0.0f : 1.0f;
    f.gear[g].tire_vrt_def_veh = 0.0f;
  }
  for (size_t e = 0; e < f.engn.size(); ++e) {
    flt_engn_struct& en = f.engn[e];
    en.burning_fuel = 1;
    en.thro_ref = en.thro_use = 1.0f;
    en.tacrad_ENGN = en.tacrad_PROP = OA_FULL_SPIN;
    const int kind = e < v.engn.size() ? v.engn[e].engn_type : 0;
    const bool prop_kind = (kind >= 0 && kind <= 3) || kind == 8;
    en.DVinc = con.lcl_a * (prop_kind ? 0.1f : 0.75f);
  }
  init_quaternion(psi, the, phi, f.q);
  set_attitude_trig(f, d2r);
  update_def_angles(p);
}

void init_flt_p_other_ai(int p) {
  if (p < 1 || p >= ACF_SLOTS) return;
  const flt_struct& u = flt[0];
  const float d2r = con.degtorad;
  const int a = static_cast<int>(static_cast<long long>(PLAT_rand()) * 360 / 32768);
  const float dist = max_dis_traff * (0.5f + 0.5f * oa_ratio());
  const float x = fltlim(static_cast<float>(u.dob_x) + 0.5f * dist * u.sin_psi +
                             dist * std::sin(static_cast<float>(a) * d2r),
                         OA_REGION_SHARE * env.reg_x1_mtr, OA_REGION_SHARE * env.reg_x2_mtr);
  const float z = fltlim(static_cast<float>(u.dob_z) - 0.5f * dist * u.cos_psi -
                             dist * std::cos(static_cast<float>(a) * d2r),
                         OA_REGION_SHARE * env.reg_z1_mtr, OA_REGION_SHARE * env.reg_z2_mtr);
  float y = return_terrain_y(x, z, p);
  int mode = 0;
  if (p % 3 != 2) {
    mode = 1;
    y += 400.0f + 800.0f * oa_ratio();
  } else {
    const int kind = veh[p].engn.empty() ? 0 : veh[p].engn[0].engn_type;
    switch (kind) {
      case 2: case 8: y += 3000.0f + 3000.0f * oa_ratio(); break;
      case 3: case 4: case 5: case 6: y += 9000.0f + 3000.0f * oa_ratio(); break;
      default: y += 1000.0f + 2000.0f * oa_ratio(); break;  // 0, 1, 7 and unknown kinds
    }
  }
  const float user_y = static_cast<float>(u.dob_y);
  if (std::fabs(y - user_y) < OA_NEAR_USER_M) y = user_y - 500.0f + 1000.0f * oa_ratio();
  float sigma = find_standard_rho(0, y) / OA_SEA_LEVEL_RHO;
  if (!(sigma >= OA_MIN_SIGMA)) sigma = OA_MIN_SIGMA;  // thin air (or none) caps the speed
  const float psi = fltwrap(static_cast<float>(a) + 170.0f + 20.0f * oa_ratio(), 0.0f, 360.0f);
  init_flt_p(p, 0.0f, psi, 0.0f, x, y, z, 1.5f * veh[p].V_ref_ms / std::sqrt(sigma), mode);
}
