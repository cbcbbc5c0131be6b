// What sim/window_table.h keeps for its own folder's code and tests: managers put in a window's
// place, so a test sees the driver call the manager of the open window; other folders include
// sim/window_table.h alone.
#pragma once
#include "sim/window_table.h"

// The manager of window id becomes `manager` (null: back to the table's row), until taken out.
void WINDOW_set_test_manager(int id, window_manager_fn manager);
// Takes out every manager put in this way.
void WINDOW_reset_test_managers();
