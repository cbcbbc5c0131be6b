// Loading an aircraft into its slot: the file read with its fall-back to the default aircraft,
// the conversion to SI units about the centre of gravity, the build-up of elements, rings,
// masses and downwash, the weapons and loads, the geometry, and for the user's aircraft (slot 0)
// the panel images, the sounds and the build-up report in "Aviorna.out".
//
// The stages live in acf_convert.h, acf_buildup.h, acf_masses.h, acf_downwash.h and
// acf_panel_images.h; load_plane runs them in order. Main thread only.
#pragma once

// Loads the aircraft named by veh[p]'s path into slot p. is_net is 1 when a network peer asked
// for it: then only a path inside the installation's aircraft folder ending ".acf" is opened,
// and a refused or unreadable request loads the default aircraft into the slot without an alert.
// Returns the result of the first read: nonzero when the requested file was read, 0 when the
// default aircraft replaced it. When the user's aircraft (slot 0, not from the network) is there
// but cannot be read, a warning names its path and says the default flies instead; a request for
// a file that is not there, or for no file, is replaced without a word. A default aircraft that
// cannot be read either is fatal, the alert telling a missing file from a damaged one.
int load_plane(int p, int is_net);

// 1 for '/', ':' and '\'.
int is_a_dir_char(const char& c);

inline float flt_abs(float v) { return v < 0.0f ? -v : v; }

// What the loader reads and writes of the simulator's settings record. Each program has its own
// settings record, so the simulator binds its fields at start; until then (and in tests) the
// loader uses a record of its own holding the project's default aircraft.
struct load_plane_settings_struct {
  int* num_acf;         // raised to at least p + 1
  int* over_g;          // the four limit warnings, cleared at every load
  int* over_vne;
  int* over_vfe;
  int* over_vle;
  const char* def_pln_path;  // default aircraft, relative to app_path, ':' separators
  const char* def_pln_file;  // its file name
};

// Binds the settings the loader uses; a null field falls back to the loader's own record.
void LOAD_bind_settings(const load_plane_settings_struct& settings);
// The settings in use (the loader's own record until bound).
const load_plane_settings_struct& LOAD_settings();
// Back to the loader's own record, with the default aircraft and num_acf 1.
void LOAD_reset_settings();

// True when a network peer's request for `path` may be opened: `path` starts with app_path and
// the rest is relative, begins with the aircraft folder (letter case ignored), has no ".."
// component and ends ".acf" (letter case ignored).
bool LOAD_net_path_ok(const char* path);
