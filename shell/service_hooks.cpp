// The installed services of the subsystems above the shell.
#include "shell/service_hooks.h"

namespace {
// Built on first use, so a call during another unit's static start-up finds the stand-ins.
service_hooks_struct& installed() {
  static service_hooks_struct hooks = STANDIN_service_hooks();
  return hooks;
}
}  // namespace

service_hooks_struct STANDIN_service_hooks() {
  service_hooks_struct h;
  h.init_plugins = [](char*) {};
  h.shutdown_plugins = [] {};
  h.update_plane_name_and_path = [](int, char*, char*) {};
  h.event_hook = [](int, float, float, long, long) { return 1; };
  h.joy_init = [] {};
  h.joy_close = [] {};
  h.close_hardware_out = [] {};
  // No 3-D cockpit object until a program installs the view rule (null answers 0).
  h.cockpit_object_drawn = nullptr;
  return h;
}

void MACIBM_set_service_hooks(const service_hooks_struct& hooks) { installed() = hooks; }

std::vector<hook_entry_struct> MACIBM_service_hook_entries() {
  // An entry still holding its stand-in (or null) is unbound, however it got there.
  const service_hooks_struct standins = STANDIN_service_hooks();
  std::vector<hook_entry_struct> out;
#define SH_ENTRY(ret, name, params) \
  out.push_back({"service", #name, installed().name && installed().name != standins.name});
  SERVICE_HOOK_ENTRIES(SH_ENTRY)
#undef SH_ENTRY
  return out;
}

const service_hooks_struct& MACIBM_service_hooks() { return installed(); }
