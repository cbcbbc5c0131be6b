// The installed services of the subsystems above the shell.
#include "shell/service_hooks.h"

#include "shell/standins.h"

namespace {
// Built on first use, so a call during another unit's static start-up finds the stand-ins.
service_hooks_struct& installed() {
  static service_hooks_struct hooks = STANDIN_service_hooks();
  return hooks;
}
}  // namespace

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
