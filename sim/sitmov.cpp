// Situations and movies: the save, the load and the choice of the snapshot a load starts from.
#include "sim/sitmov.h"

#include <cstring>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/load_plane.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/prefs_io.h"
#include "core/scan.h"
#include "core/snap_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/world/region_shift.h"
#include "io/network.h"
#include "platform/files.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/prefs_sim.h"
#include "sim/snapshot.h"

namespace {

constexpr int PATH_CHARS = 500;         // veh[0].name and veh[0].path, as the file stores them
constexpr int NET_DEST_SITUATION = 17;  // the destination that opens our situations too
constexpr float NO_TIME_YET = 9.9e9f;   // later than any recording time

// The aircraft path a situation or movie file stores, read from its head without applying
// anything: the header, the aircraft's name, then its path. False when the file cannot be opened,
// is of another version, or ends before the path.
bool peek_stored_path(const std::string& path, char* stored) {
  if (!inf_open(path, FTYPE_PRF, PREFS_VERSION, 0)) {
    inf[inf_use].close();
    return false;
  }
  char name[PATH_CHARS] = {};
  stored[0] = 0;
  str_io(1, name, PREF_READ, PATH_CHARS);
  str_io(1, stored, PREF_READ, PATH_CHARS);
  const bool ok = !inf[inf_use].fail();
  inf[inf_use].close();
  return ok;
}

// The last component of a name or path, whichever separator it uses: a peer joins it to its own
// situations folder.
std::string last_component(const std::string& name) {
  const size_t cut = name.find_last_of(":/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

bool SITMOV_stored_path_ok(const char* stored) {
  if (!stored || !stored[0] || stored[0] == '/' || stored[0] == '\\' || stored[0] == ':')
    return false;
  const size_t n = strnlen(stored, PATH_CHARS);
  if (n >= PATH_CHARS || app_path.size() >= PATH_CHARS) return false;
  if (app_path.size() + n >= PATH_CHARS) return false;
  const std::string held = app_path + std::string(stored, n);
  return LOAD_net_path_ok(held.c_str());
}

int sitmov_save(int prf_type, const std::string& path) {
  // The file names the aircraft inside the program folder, where every reader looks for it; a
  // path that does not begin with that folder cannot be written so.
  const std::string held(veh[0].path, strnlen(veh[0].path, PATH_CHARS));
  std::string stored;
  if (!stored_path(held, &stored) || held.compare(0, app_path.size(), app_path) != 0 ||
      !SITMOV_stored_path_ok(stored.c_str())) {
    __MACIBM_alert(0, "I cannot save this situation or movie!",
                   "The aircraft you fly must lie in the \"Aircraft\" folder of this program, so "
                   "that the file can name it for anyone who opens it.",
                   "Open an aircraft from that folder, then save again.", "", ALERT_WARN,
                   "sitmov", __LINE__);
    return 0;
  }
  if (path.size() >= PATH_CHARS) {
    OUF_save_alert(path);
    return 0;
  }
  return handle_prefs(prf_type, PREF_WRITE, path);
}

int SITMOV_start_slot(int item) {
  if (item != SITMOV_MOVIE) return snap_is_usable(pat.snap[0]) ? 0 : -1;
  float lo_time = NO_TIME_YET;
  int lo_n = -1;
  for (int i = 0; i < SNAP_RING_SLOTS; i++) {
    const snap_struct& s = pat.snap[i];
    if (!snap_is_usable(s)) continue;
    const float t = s.lcl_tot_time[1];
    if (lo_n < 0 || t < lo_time) {
      lo_time = t;
      lo_n = i;
    }
  }
  return lo_n;
}

namespace {

bool aircraft_file_exists(const char* held) {
  std::string path = held;
  set_dir_chars(&path);
  return PLAT_file_exists(path);
}

// from_net: a peer asked for it; it is not sent on, and the aircraft is loaded as a network
// aircraft (the default trainer when the named file is missing).
int load_sitmov_as(int item, int prf_type, const std::string& this_sitmov_file,
                   const std::string& this_sitmov_path, bool from_net) {
  // Everything the file says is checked before any of it is applied: its version, and that the
  // aircraft it names lies inside the aircraft folder.
  // The file opener treats a path of 500 characters or more as fatal; a file picked by the user
  // or named in the settings must not end the program.
  if (this_sitmov_path.size() >= PATH_CHARS) return 0;
  char stored[PATH_CHARS];
  if (!peek_stored_path(this_sitmov_path, stored)) return 0;
  if (!SITMOV_stored_path_ok(stored)) return 0;
  if (!handle_prefs(prf_type, PREF_READ, this_sitmov_path)) return 0;

  // Peers open the same situation before anything moves here.
  if (!from_net && net.use_ip[NET_DEST_SITUATION]) {
    const std::string name = last_component(this_sitmov_file);
    NET_send("LSIT", name.data(), static_cast<int>(name.size()), NET_DEST_SITUATION);
  }

  C_plus_C(app_path.c_str(), stored, veh[0].path);
  if (from_net && !aircraft_file_exists(veh[0].path)) {
    xer << "LSIT: the situation's aircraft " << stored << " is missing; flying the trainer\n";
    xer.flush();
    C_plus_C(app_path.c_str(), ACF_DEFAULT_AIRCRAFT, veh[0].path);
  }
  load_plane(0, from_net ? 1 : 0);

  const int lo_n = SITMOV_start_slot(item);
  if (lo_n >= 0) {
    snap_recall(pat.snap[lo_n], pat.snap[lo_n], 0.5f);
  } else if (item == SITMOV_MOVIE) {
    __MACIBM_alert(0, "This movie holds no recorded flight.", "", "", "", ALERT_WARN, "sitmov",
                   __LINE__);
  }
  check_for_shift(flt[0].dob_lat, flt[0].dob_lon);

  // Out of the ground: the ground under the aircraft plus its resting height on the gear, all in
  // single precision.
  flt_struct& f = flt[0];
  const float gnd_y =
      return_terrain_y(static_cast<float>(f.dob_x), static_cast<float>(f.dob_z), 0) +
      veh[0].h_eqlbm;
  const float y = static_cast<float>(f.dob_y);
  f.dob_y = static_cast<double>(y > gnd_y ? y : gnd_y);

  APP_handlemenu(MENU_CMD_VIEW_FORWARD);
  if (item == SITMOV_MOVIE && lo_n >= 0) APP_handlemenu(MENU_CMD_REPLAY);
  return 1;
}

}  // namespace

int load_sitmov(int item, int prf_type, const std::string& this_sitmov_file,
                const std::string& this_sitmov_path) {
  return load_sitmov_as(item, prf_type, this_sitmov_file, this_sitmov_path, false);
}

int load_sitmov_net(const std::string& path) {
  return load_sitmov_as(SITMOV_SITUATION, PRF_SITUATION, path, path, true);
}
