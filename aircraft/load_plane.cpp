// Loading an aircraft into its slot: the order of the stages, the file and its fall-back, the
// folder flags, the report's frame and the sound table.
#include "aircraft/load_plane.h"

#include <cstring>
#include <ostream>
#include <string>

#include "aircraft/acf_buildup.h"
#include "aircraft/acf_checks.h"
#include "aircraft/acf_convert.h"
#include "aircraft/acf_downwash.h"
#include "aircraft/acf_masses.h"
#include "aircraft/acf_panel_images.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/ins_specs.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/name_rule.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/load_plane_geo.h"
#include "aircraft/load_plane_internal.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/scan.h"
#include "core/scn_struct.h"
#include "core/soun.h"
#include "core/sound_slots.h"
#include "platform/files.h"
#include "shell/about_text.h"
#include "shell/service_hooks.h"
#include "shell/sound_entry.h"

namespace {

// Loads an aircraft into a slot of `veh` and prepares it for flight, drawing and sound. load_plane
// drives the work: it takes the path already stored in the slot, lets a service hook see it, reads
// the file through read_requested or falls back to the default aircraft, then runs conversion,
// build-up, weapons, loads and geometry in a fixed order. Slot 0 also gets the report, the panel
// images and the sounds. Settings are reached through the pointers in `bound`, which aim at `own`
// until LOAD_bind_settings redirects them, so binding belongs before the first load.
constexpr int TEXT_FIELD = 500;
constexpr int EVENT_PLANE_LOADED = 3;

// The loader's own settings, used until the simulator binds its settings record.
struct own_settings_struct {
  int num_acf = 1;
  int over_g = 0, over_vne = 0, over_vfe = 0, over_vle = 0;
};
// Must stay a static object that is not const: `bound` keeps the addresses of its members and
// load_plane writes through them.
own_settings_struct own;
const char* const OWN_DEF_PLN_PATH = ACF_DEFAULT_AIRCRAFT;
const char* const OWN_DEF_PLN_FILE = "Trainer.acf";

load_plane_settings_struct own_binding() {
  return {&own.num_acf, &own.over_g, &own.over_vne, &own.over_vfe, &own.over_vle,
          OWN_DEF_PLN_PATH, OWN_DEF_PLN_FILE};
}
load_plane_settings_struct bound = own_binding();

// Stops at 499 even when no terminator is found, so an unterminated 500-character field is never
// read past its end.
size_t field_len(const char* field) {
  size_t n = 0;
  while (n < TEXT_FIELD - 1 && field[n] != 0) ++n;
  return n;
}

// Copies `text` into a 500-character field after checklen: an over-long internal text is fatal.
void put_field(const std::string& text, char* field) {
  checklen(text.c_str());
  C_to_C(text.c_str(), field, TEXT_FIELD);
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Engine en uses three buffers: en for the engine, en + 8 for the propeller and en + 16 for the
// starter, so engine 2 fills 2, 10 and 18. The blocks stay apart only while ACF_ENGINES is at most
// 8. A kind for which the lookup gives null leaves its buffer as it was.
void fill_sounds(int p) {
  const veh_struct& v = veh[p];
  for (int en = 0; en < ACF_ENGINES; ++en) {
    if (has_this_engn(p, en)) {
      const int type = v.engn[en].engn_type;
      if (const char* f = SND_engine_file(type)) SOUND_fill_buffer(en, SND_ENGINE_FOLDER, f);
      if (const char* f = SND_starter_file(type))
        SOUND_fill_buffer(en + 16, SND_ENGINE_FOLDER, f);
    }
    // Tested apart from has_this_engn, because the propeller sound depends on the thrust point
    // having a disc and not on an engine being present.
    if (en < intlim(v.num_thrustpoints, 0, ACF_ENGINES) && has_this_thru(p, en, THRU_DISC))
      if (const char* f = SND_prop_file(v.engn[en].prop_type))
        SOUND_fill_buffer(en + 8, SND_ENGINE_FOLDER, f);
  }
  for (const snd_slot_file_struct& s : SND_FIXED_SOUNDS)
    SOUND_fill_buffer(s.slot, s.folder, s.file);
}

// Goes out before the build-up stages, so that their lines follow the sign conventions explained
// here. The path printed is the one in the slot after any fall-back.
void report_header(std::ostream& out, const char* path) {
  const std::string rule(100, static_cast<char>(0xA5));
  out << rule << "\n"
      << "Aviorna aircraft build-up report\n"
      << "Simulating " << path << "\n"
      << rule << "\n"
      << "\n"
      << "x location positive aft   x force positive right\t pitch/alpha pos nose up\n"
      << "y location positive right y force positive up\t\t roll pos right\n"
      << "z location positive up    z force positive aft\tyaw/beta pos nose right\n"
      << "\n"
      << "elevator, aileron, spoiler\tpositive control surface up\n"
      << "rudder\t\t\t\t\t\tpositive control surface right\n"
      << "drag-yaw\t\t\t\t\t\tpositive control surface deployed\n"
      << "pitch cyclic prop pitch\t\tpositive request nose up\n"
      << "roll  cyclic prop pitch\t\tpositive request nose right\n\n";
}

bool starts_with(const std::string& s, size_t at, const char* prefix) {
  const size_t n = std::strlen(prefix);
  // The length test must come first: std::string::compare throws when `at` lies beyond the end of
  // the string.
  return s.size() >= at + n && s.compare(at, n, prefix) == 0;
}

// The requested file, or 0 when it cannot be (or for a peer, may not be) read. A peer's aircraft
// that fails the checks is refused like a path: input from the network never ends the program.
int read_requested(int p, int is_net) {
  veh_struct& v = veh[p];
  if (!is_net) return IO_acf(0, p, 0);
  if (!LOAD_net_path_ok(v.path)) return 0;
  // The hook is taken out for this one read and put back straight after it, so local loads and the
  // default aircraft's read still run with it. The failure it would have handled is asked for
  // below instead.
  const acf_check_fn check = ACF_set_check_hook(nullptr);
  int result = IO_acf(0, p, 0);
  ACF_set_check_hook(check);
  // The slot already holds the peer's record here; returning 0 makes load_plane read the default
  // aircraft over it.
  if (result && ACF_check_first_failure(p).check != 0) result = 0;
  return result;
}

// A path as the user finds it on this machine: the separators of the platform, not the suite's.
std::string platform_path(const std::string& path) {
  std::string shown = path;
  set_dir_chars(&shown);
  return shown;
}

// The default aircraft could not be read either: the program cannot go on. A missing file keeps
// the installer's advice; a file that is there but cannot be read needs replacing, which
// installing the folder again would not tell the user.
void default_unreadable(const std::string& def_path) {
  const std::string shown = platform_path(def_path);
  if (!PLAT_file_exists(shown))
    __MACIBM_alert(0,
                   "I could not find the plane requested, and I could also not find the "
                   "following:",
                   shown,
                   "Be sure that default plane is in the 'General Aviation' folder in the "
                   "'Aircraft' folder.",
                   std::string("That (default) airplane is required to start up. Re-Install the "
                               "'Planes' folder from the CD or ") +
                       ABOUT_WEB_ADDRESS + " if needed.",
                   ALERT_FATAL, "load_plane", __LINE__);
  else
    __MACIBM_alert(0,
                   "I could not load the plane requested, and the default plane below is there "
                   "but could not be read (damaged, of another version or not readable):",
                   shown, "That (default) airplane is required to start up, so Aviorna ends now.",
                   "Replace that file with a good copy (install Corvessa again), then start "
                   "Aviorna again.",
                   ALERT_FATAL, "load_plane", __LINE__);
}

// The user's own aircraft is there but could not be read, and the default flies in its place:
// without a word the user would take the default for the aircraft chosen.
void user_aircraft_replaced(const std::string& asked, const load_plane_settings_struct& s) {
  __MACIBM_alert(0, "The aircraft below could not be read: the file is damaged, of another version "
                    "or not readable.",
                 platform_path(asked),
                 std::string("The default aircraft (") + s.def_pln_file + ") is loaded instead.",
                 "Open another aircraft from the File menu, or replace this file with a good copy.",
                 ALERT_WARN, "load_plane", __LINE__);
}

}  // namespace

void LOAD_fill_sounds(int p) {
  if (p >= 0 && p < ACF_SLOTS) fill_sounds(p);
}

int is_a_dir_char(const char& c) { return (c == '/' || c == ':' || c == '\\') ? 1 : 0; }

// Keeps the pointers and not the values, so the caller's integers and strings must outlive the
// binding. Each field is decided by itself: a null one goes to the loader's own record, even if an
// earlier call had bound it elsewhere.
void LOAD_bind_settings(const load_plane_settings_struct& s) {
  const load_plane_settings_struct o = own_binding();
  bound.num_acf = s.num_acf ? s.num_acf : o.num_acf;
  bound.over_g = s.over_g ? s.over_g : o.over_g;
  bound.over_vne = s.over_vne ? s.over_vne : o.over_vne;
  bound.over_vfe = s.over_vfe ? s.over_vfe : o.over_vfe;
  bound.over_vle = s.over_vle ? s.over_vle : o.over_vle;
  bound.def_pln_path = s.def_pln_path ? s.def_pln_path : o.def_pln_path;
  bound.def_pln_file = s.def_pln_file ? s.def_pln_file : o.def_pln_file;
}

const load_plane_settings_struct& LOAD_settings() { return bound; }

void LOAD_reset_settings() {
  // Assigning in place keeps the address of `own`, so the binding rebuilt next points at the fresh
  // values; a record bound before is no longer written.
  own = own_settings_struct();
  bound = own_binding();
}

bool LOAD_net_path_ok(const char* path) {
  if (!path || app_path.empty()) return false;
  const std::string full(path, field_len(path));
  // Compared with letter case. A path shorter than app_path fails here too, which keeps the substr
  // below within range.
  if (full.compare(0, app_path.size(), app_path) != 0) return false;
  const std::string rest = full.substr(app_path.size());
  static const char folder[] = "aircraft";
  const size_t n = sizeof(folder) - 1;
  // The folder name must follow app_path directly, so app_path has to end in a separator. With
  // app_path "X:Sim:" and path "X:Sim:Aircraft:a.acf" the rest is "Aircraft:a.acf", n is 8 and
  // rest[8] is ':'. A folder such as "Aircraft2" stops here because its character 8 is '2'.
  if (rest.size() <= n || !is_a_dir_char(rest[n])) return false;
  for (size_t i = 0; i < n; ++i)
    if (lower(rest[i]) != folder[i]) return false;
  return name_is_safe(rest, ".acf") != 0;
}

int load_plane(int p, int is_net) {
  // A slot out of range returns 0 before anything is touched, sounds and settings included.
  if (p < 0 || p >= ACF_SLOTS) return 0;
  veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const load_plane_settings_struct& s = LOAD_settings();

  SOUND_stop();
  // Only ever raised: loading slot 3 makes a count of 1 into 4, and reloading slot 0 afterwards
  // leaves it at 4.
  if (*s.num_acf < p + 1) *s.num_acf = p + 1;
  std::memset(f.fail_stat, 0, sizeof(f.fail_stat));

  v.path[TEXT_FIELD - 1] = 0;
  const std::string path(v.path, field_len(v.path));
  // Ends one past the last separator: for "Aircraft:Heavy Metal/b.acf" that is 21, giving "b.acf".
  // Without a separator it stays 0 and the whole path is the name.
  size_t name_at = 0;
  for (size_t i = 0; i < path.size(); ++i)
    if (is_a_dir_char(path[i])) name_at = i + 1;
  put_field(path.substr(name_at), v.name);

  const service_hooks_struct& services = MACIBM_service_hooks();
  if (services.update_plane_name_and_path)
    services.update_plane_name_and_path(p, v.name, v.path);
  // A plug-in may leave either buffer unterminated.
  v.name[TEXT_FIELD - 1] = 0;
  v.path[TEXT_FIELD - 1] = 0;

  // Reads the path from the slot, so whatever the hook left there is what gets opened.
  const int retval = read_requested(p, is_net);
  if (!retval) {
    // Taken from the slot and not from `path`, since the hook may have changed it, and before
    // put_field below overwrites it with the default's path.
    const std::string asked(v.path, field_len(v.path));
    if (is_net)
      xer << "Aircraft asked for by the network not loaded, default aircraft in slot " << p
          << " instead: " << asked << "\n";
    const std::string def_path = app_path + s.def_pln_path;
    put_field(s.def_pln_file, v.name);
    put_field(def_path, v.path);
    if (!IO_acf(0, p, 0)) default_unreadable(def_path);
    // Asked only after the default has been read, because the warning says that it is loaded.
    if (p == 0 && !is_net && !asked.empty() && PLAT_file_exists(platform_path(asked)))
      user_aircraft_replaced(asked, s);
  }

  // Taken afresh, so after a fall-back the folder flags follow the default aircraft's path. They
  // are only set here, not cleared: without a match the record's value stands.
  const std::string loaded(v.path, field_len(v.path));
  if (starts_with(loaded, acf_path.size(), "General Aviation")) v.is_ga = 1;
  if (starts_with(loaded, acf_path.size(), "Heavy Metal")) v.is_hm = 1;

  std::ostream* report = p == 0 ? &cyc : nullptr;
  if (report) report_header(*report, v.path);
  *s.over_g = *s.over_vne = *s.over_vfe = *s.over_vle = 0;

  // The conversions come first, since the build-up stages below work on the record in SI units
  // about the centre of gravity.
  ACF_convert_engines(p);
  ACF_convert_record(p);
  ACF_convert_wings(p);
  ACF_convert_parts(p);
  ACF_derive_singles(p);
  ACF_prepare_elements(p);
  ACF_build_wings(p, report);
  ACF_boost_limits(p);
  ACF_prop_rings(p, report);
  ACF_engine_shell_masses(p, report);
  ACF_slats(p, report);
  ACF_downwash_map(p);
  // The map above is built for each slot; the table and strength stages run only when there is a
  // report to write to.
  if (report) {
    ACF_downwash_table(p, *report);
    ACF_downwash_strength(p, report);
  }
  ACF_centroids(p, report);

  for (int w = 0; w < ACF_WATTS; ++w) {
    const char* field = v.watt[w].watt_name;
    // The name may fill its field without a terminator, so the count is bounded by the field's
    // size.
    size_t n = 0;
    while (n < sizeof(v.watt[w].watt_name) && field[n]) ++n;
    if (n) {
      std::string wpn_file;
      load_weapon(p, w, std::string(field, n), &wpn_file, 0);
    } else {
      // Clears what an earlier aircraft in this slot may have left at the station.
      v.wpn[w].type = 0;
    }
  }
  ACF_initial_loads(p);
  // Needs the weapons loaded above, because the geometry build also makes their normals. The
  // arguments ask for textures but no paint template.
  load_plane_geo(1, 0, 0, p);

  if (p == 0) {
    ACF_panel_images();
    init_tapes_specs();
    const float weight = con.g * v.m_max;
    // A zero or NaN weight gives 0 instead of a division. With size_tot 10, m_max 1000 and g 9.81
    // the scale is 20 / 9810, about 0.002.
    scn.vis_scale = weight > 0.0f ? 2.0f * v.size_tot / weight : 0.0f;
    fill_sounds(p);
  }
  // Comes last so that the hook finds the slot complete; it is called for any slot and also after
  // a fall-back.
  if (services.event_hook) services.event_hook(EVENT_PLANE_LOADED, mnw.real_time, 0.0f, p, 0);
  return retval;
}
