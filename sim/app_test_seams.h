// Seams for the tests only: no program calls these. A test swaps in recorders or fixed results
// through them and puts the defaults back when it ends; the program always runs the defaults.
#pragma once

#include "sim/window_table.h"

// ---- the per-frame driver (sim/app_update.h) ----------------------------------------------------
// What the driver's own steps call inside them, so a test can record the calls; the frame's
// steps themselves are replaced through the frame list (sim/frame_list.h). A null entry is the
// real function.
struct app_update_seams_struct {
  void (*update_with_net)(int p) = nullptr;
  void (*plot_background)() = nullptr;               // OGL_plot_background
  void (*get_random_plane)(int p) = nullptr;
  void (*init_flt_0)(int type_start1, int type_start2) = nullptr;
  void (*init_flt_p_other_ai)(int p) = nullptr;
  int (*planes_to_handle)(int num_planes, int future) = nullptr;  // AVPGetNumberPlanesToHandle
};
void APP_set_update_seams(const app_update_seams_struct& seams);
void APP_reset_update_seams();

// ---- the setting windows' managers (sim/window_table.h) -----------------------------------------
// For tests: the manager of window id becomes `manager` (null: back to the table's row).
void WINDOW_set_test_manager(int id, window_manager_fn manager);
// Forgets every manager a test installed.
void WINDOW_reset_test_managers();
