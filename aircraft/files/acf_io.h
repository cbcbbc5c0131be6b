// Aircraft and weapon files: reading and writing one slot, and what each program does after a read.
//
// An aircraft file is the 5-byte program-file header ("i" or "a", version 8000), the aircraft
// image and the seven sub-record arrays in file order (engines, wings, parts, gear, attachments,
// doors, speed brakes): 1,409,905 bytes. A weapon file is the header (version 800) and one weapon
// record: 13,065 bytes. Both come from outside: a read either takes a whole file or changes
// nothing it should not, every count and index is held to its array, and no NaN survives.
//
// Post-read steps. Each program has a policy (set from app_program unless a test or a tool sets
// one): the simulator repairs zero divisors, loads the cockpit objects (io_coc) and derives the
// settings (ACF_autoset); the aircraft editor rebuilds its base panel after every read, also a
// failed one, then loads cockpit objects and derives settings; the briefing tool and the tools
// run none of these. Every program checks the aircraft (ACF_check) after a successful read and a
// successful write. The steps other capabilities own are plugged in as hooks; a missing hook is
// an empty step. Main thread only.
#pragma once
#include <iosfwd>
#include <string>

struct wpn_struct;

// ---- aircraft file -----------------------------------------------------------------------------

// IO_type 0 reads slot p from the file its `path` names; 1 writes slot p to it (always "i",
// through a safe save); any other type, or a slot outside 0..ACF_SLOTS-1, returns 0 and touches
// nothing. 1 on success. The caller's `name` and `path` survive a read, successful or not; a
// failed read leaves the slot cleared. is_batch goes to ACF_check.
int IO_acf(int IO_type, int p, int is_batch);

// What the last aircraft read of IO_acf found: why it failed (the file could not be opened, its
// contents are not a whole aircraft file, or it is a version no reader takes), and on success the
// values the reading step had to repair, which a file as written never needs.
enum acf_read_fault_enum {
  ACF_READ_OK = 0,
  ACF_READ_UNREADABLE,     // missing, or cannot be opened
  ACF_READ_DAMAGED,        // no aircraft header, cut short, or longer than the format
  ACF_READ_OTHER_VERSION,  // an aircraft header of a version that no reader takes
};
struct acf_read_report_struct {
  int fault = ACF_READ_OK;
  std::string repaired;  // "field, field(count)" of the reading step; empty when none
  long extra_bytes = 0;  // bytes past the end of a current-version file (read and ignored)
};
const acf_read_report_struct& ACF_last_read_report();

// Loads slot p's 3-D cockpit objects: "<path without the program folder and extension>" plus
// "_cockpit.obj" for both views, else "_cockpit_inn.obj" and "_cockpit_out.obj"; -1 where there
// is none. A path outside the program folder has no cockpit objects.
void io_coc(int p);

// ---- weapon file -------------------------------------------------------------------------------

// Reads (IO_type 0) or writes (1) weapon slot en (0..ACF_WPNS-1; 24 is the editor's design slot)
// of aircraft p, moving bytes only: the record stays in file units. With use_path 0 the path is
// found from `file` by get_wpn_path first; otherwise *path is used as given. 1 when the weapon
// was read or saved. A failed read sets `type` 0 and leaves every other field alone. Every call
// with a valid slot ends with action_mode 0 and free_flyer 0 for kinds 1-4, else 1; other
// IO_type values run only that step and return 0.
int IO_wpn(int IO_type, int p, int en, const std::string& file, std::string* path, int use_path);

// The simulator's weapon load: IO_wpn read, then on success convert_weapon with the report
// going to the cycle log `cyc`. Result that of IO_wpn.
int load_weapon(int p, int en, const std::string& file, std::string* path, int use_path);

// Converts weapon slot en of aircraft p from file units to metric, relative to its centre of
// gravity, computes its areas and inertia from its body (except kind 3), and for aircraft slot 0
// writes the weapon report naming `file` to `report` (null: no report).
void convert_weapon(int p, int en, const std::string& file, std::ostream* report);

// Sets *out_path to aircraft p's own "Weapons" folder plus `name` when a weapon file of version 1
// or 800 opens there, else to the default weapons folder plus `name`. Returns 1, or 0 with
// *out_path empty when `name` is refused (absolute, "..", not ending in ".wpn", empty).
int get_wpn_path(int p, const std::string& name, std::string* out_path);

// ---- post-read policy --------------------------------------------------------------------------

struct acf_post_read_policy_struct {
  int sim_repairs;      // zero divisors get their repair defaults after a successful read
  int cockpit_objects;  // io_coc after a successful read
  int autoset;          // ACF_autoset after a successful read
  int base_panel;       // set_base_panel after every read, successful or not
};

// The policy each program runs at start; PROG_ values as in core/program.h.
acf_post_read_policy_struct ACF_policy_of_program(int program);
// Fixes the policy until ACF_reset_post_read_policy, which returns to that of app_program.
void ACF_set_post_read_policy(const acf_post_read_policy_struct& policy);
void ACF_reset_post_read_policy();
acf_post_read_policy_struct ACF_post_read_policy();

// Steps other capabilities plug in. Each setter returns the previous hook; null restores the
// default, which is an empty step (build_obs: -1, nothing loaded; old readers: 0, not read).
using acf_step_fn = void (*)(int p);
using acf_check_fn = void (*)(int p, int is_batch);
using obj_loader_fn = int (*)(const std::string& path, int is_acf_obj, int is_wpn_obj);
using old_acf_reader_fn = int (*)(const std::string& path, int p);
using old_wpn_reader_fn = int (*)(const std::string& path, int p, int en);
// Integrates weapon slot's body about (x, y, z): frontal, side and top areas (m2), aerodynamic
// centroid (m), total wetted area and the three unit-mass moments summed over the surface.
using body_measure_fn = void (*)(int p, int slot, int is_wpn, float x, float y, float z,
                                 float* s_frn, float* s_sid, float* s_top, float* x_aero,
                                 float* y_aero, float* z_aero, float* swet_tot,
                                 float* Jxx_unitmass, float* Jyy_unitmass, float* Jzz_unitmass);

acf_step_fn ACF_set_autoset_hook(acf_step_fn ACF_autoset);
acf_check_fn ACF_set_check_hook(acf_check_fn ACF_check);
acf_step_fn ACF_set_base_panel_hook(acf_step_fn set_base_panel);
obj_loader_fn ACF_set_build_obs_hook(obj_loader_fn build_obs);
old_acf_reader_fn ACF_set_old_acf_reader(old_acf_reader_fn reader);
old_wpn_reader_fn ACF_set_old_wpn_reader(old_wpn_reader_fn reader);
body_measure_fn ACF_set_body_measure_hook(body_measure_fn get_MI_S_body);

// Where the sanitiser's log lines go; null (the default) is the error log "Error.out".
std::ostream* ACF_set_log(std::ostream* log);
