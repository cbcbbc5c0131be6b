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

const service_hooks_struct& MACIBM_service_hooks() { return installed(); }
