// Opening an aircraft as a person does after the first start: the forward view waited for, then
// File > Open Aircraft and the file browser's entries; and a panel slot's box on the screen.
#pragma once
#include <vector>

#include "tests/acceptance/support/screen_checks.h"
#include "tools/datagen/panel_layouts.h"

// Waits for the forward view (sky over the panel), opens File > Open Aircraft and clicks the
// browser's entries, each in rows below the chosen one (ACC_browse). False (the test failed) when
// any step is not seen.
bool ACC_open_aircraft(acc_run_struct& run, const std::vector<int>& rows_from_chosen);

// A slot's screen box, shrunk to the whole pixels inside it.
acc_box_struct ACC_slot_box(const datagen_panel_slot_struct& slot);
