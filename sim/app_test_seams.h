// Seams for the tests only: no program calls these. A test swaps in recorders or fixed results
// through them and puts the defaults back when it ends; the program always runs the defaults.
#pragma once

#include "sim/window_table.h"

// ---- the per-frame driver (sim/app_update.h) ----------------------------------------------------
// What the driver calls, so a test can record the order of calls. A null entry is the real
// function.
struct app_update_seams_struct {
  void (*fm_frame)(float period) = nullptr;          // FM_frame
  void (*ships_frame)() = nullptr;                   // ships_per_frame
  void (*fail_timers)() = nullptr;                   // FAIL_timers
  void (*fail_check)() = nullptr;                    // FAIL_pulse_check (it reads mnw.puff1)
  void (*broadcast)() = nullptr;                     // NETSTAT_step
  void (*update_with_net)(int p) = nullptr;
  void (*world_scene)() = nullptr;                   // WORLD_scene_all_cases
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
