// The aircraft reader's part of a test guard (tests/support/global_guard.h): the steps and checks
// plugged into the readers (ACF_install_hooks and the tests' own) and the sanitiser's log. Included
// by tests of programs that link the aircraft library; it brings the shell's part along.
#pragma once
#include "aircraft/files/acf_io.h"
#include "aircraft/files/old_io.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"

namespace global_guard_aircraft {

// Reads a hook through its setter, which hands back the one it replaces.
template <typename fn_type>
fn_type current(fn_type (*set)(fn_type)) {
  const fn_type hook = set(nullptr);
  set(hook);
  return hook;
}

inline global_guard_class::restore_fn save() {
  return [autoset = current(ACF_set_autoset_hook), check = current(ACF_set_check_hook),
          base_panel = current(ACF_set_base_panel_hook),
          build_obs = current(ACF_set_build_obs_hook),
          old_acf = current(ACF_set_old_acf_reader), old_wpn = current(ACF_set_old_wpn_reader),
          body = current(ACF_set_body_measure_hook), door = current(OLD_set_door_geo_hook),
          base_st = current(OLD_set_base_st_hook), log = current(ACF_set_log)] {
    ACF_set_autoset_hook(autoset);
    ACF_set_check_hook(check);
    ACF_set_base_panel_hook(base_panel);
    ACF_set_build_obs_hook(build_obs);
    ACF_set_old_acf_reader(old_acf);
    ACF_set_old_wpn_reader(old_wpn);
    ACF_set_body_measure_hook(body);
    OLD_set_door_geo_hook(door);
    OLD_set_base_st_hook(base_st);
    ACF_set_log(log);
  };
}

inline const bool registered = global_guard_class::add_part(save);

}  // namespace global_guard_aircraft
