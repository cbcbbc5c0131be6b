// Dataref registration: every row of the simulator's dataref tables handed to the plug-in
// manager, with its accessors, before the manager is initialised.
#pragma once
#include "plugins/include/avpi_abi.h"

// Registers every dataref row through the manager's register entry (never null here).
void RegisterDataAccessors(AVPIRegisterDataAccessor_fn register_accessor);
