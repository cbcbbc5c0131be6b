// Seams for the tests only: no program calls these. A test swaps in recorders or fixed results
// through them and puts the defaults back when it ends; the program always runs the defaults.
#pragma once

// The steps FM_frame runs, so a test can see which run and in what order.
struct fm_frame_steps_struct {
  void (*world_all_cases)() = nullptr;
  void (*world_in_flight)() = nullptr;
  void (*plane)(int p) = nullptr;
  void (*region_check)(double lat, double lon) = nullptr;
  void (*clear_surface_findings)() = nullptr;
};
// Replaces the steps (tests); a null entry is the real step.
void FM_set_frame_steps(const fm_frame_steps_struct& steps);
