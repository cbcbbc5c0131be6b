// Dataref registration. The tables are not built yet: nothing is registered and the call is
// noted.
#include "plugins/datarefs.h"

#include "shell/standins.h"

void RegisterDataAccessors([[maybe_unused]] AVPIRegisterDataAccessor_fn register_accessor) {
  STANDIN_note("RegisterDataAccessors");
}
