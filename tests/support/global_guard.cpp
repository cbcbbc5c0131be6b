// The process state tests change, saved when a guard is made and put back when it goes.
#include "core/mnw_struct.h"
#include "tests/support/global_guard.h"

#include <string>

#include "core/alert.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "platform/random.h"

namespace {

// The list is a static inside the function because add_part runs from initialisers of header
// variables, possibly before this file's own statics would exist. It is built at the first call.
std::vector<global_guard_class::save_fn>& parts() {
  static std::vector<global_guard_class::save_fn> registered;
  return registered;
}

global_guard_class::restore_fn save_core() {
  std::vector<std::string> paths;
  for (const app_path_entry_struct& entry : APP_path_table()) paths.push_back(*entry.path);
  // The setter hands back the display it replaces, so setting nullptr reads the current one; the
  // next line must put it back.
  const alert_display_fn display = MACIBM_set_alert_display(nullptr);
  MACIBM_set_alert_display(display);
  return [paths, app = app_path, wrk = wrk_path, gen = gen_path, program = app_program,
          window = mnw, display] {
    size_t i = 0;
    for (const app_path_entry_struct& entry : APP_path_table()) *entry.path = paths[i++];
    app_path = app;
    wrk_path = wrk;
    gen_path = gen;
    app_program = program;
    mnw = window;
    MACIBM_set_alert_display(display);
  };
}

}  // namespace

bool global_guard_class::add_part(save_fn save) {
  parts().push_back(save);
  return true;
}

global_guard_class::global_guard_class() {
  restore_.push_back(save_core());
  for (save_fn save : parts()) restore_.push_back(save());
  PLAT_rand_reset();
}

global_guard_class::~global_guard_class() {
  // Runs the parts before the core, the reverse of saving, so a nested guard leaves what the outer
  // one saw.
  for (auto r = restore_.rbegin(); r != restore_.rend(); ++r) (*r)();
  PLAT_rand_reset();
}
