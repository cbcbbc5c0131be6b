// The simulator's ordered start-up: the records it clears, the shell's start-up, then each step
// after its progress line, from the start-up defaults to the first flight.
//
// The steps are one table that init_sim walks, so the order and the lines live in one place and
// a test or a benchmark can watch (or replace) each step. The services a step calls go through
// one record whose defaults are the real services; tests put recorders there.
#pragma once
#include <vector>

// The services the start-up calls, in the order it calls them. The defaults are the real ones.
struct sim_start_calls_struct {
  void (*macibm_init)();
  void (*init_gen)();
  void (*init_world_rendering)();
  void (*build_DLs)();
  void (*logbook_read)();
  int (*load_plane)(int p, int is_net);
  void (*read_planet_nav)();
  int (*planes_to_handle)(int max_planes, int loading);  // the plug-in manager's aircraft count
  void (*get_random_plane)(int p);
  void (*init_flt_p_other_ai)(int p);
  void (*net_re_init)();
  void (*init_flt_0)(int type_start1, int type_start2);
  void (*cloud_update)();
};

// The real services.
sim_start_calls_struct SIM_default_start_calls();

// What the start-up calls now; tests replace it and put SIM_default_start_calls() back.
extern sim_start_calls_struct sim_start_calls;

// One step: its name (the benchmark's counter), the progress line shown before it (null: none)
// and what it does.
struct sim_start_step_struct {
  const char* name;
  const char* line;
  void (*run)();
};

// The whole start-up in order: clear scn, atc and fpl; the shell's start-up; "Will init gen."
// through "Will read nav data."; the other aircraft, slot by slot while the slot is below the
// plug-in manager's count (asked before every slot, held to 1..10, so never past slot 9); the
// socket when any destination is in use (no line); "Will init flight vars." with the first
// flight (start 608, placement 600 on the ramp when stg.start_ramp is set, else 601 on the
// runway); one cloud update when destination 17 is in use (no line).
const std::vector<sim_start_step_struct>& SIM_start_table();

// When set, every step goes through it (after its line was shown) instead of the row's
// function, which the seam may still call. Null in the program.
extern void (*sim_start_step_seam)(const sim_start_step_struct& row);

// The aircraft count of the plug-in manager as the start-up uses it: asked with the settings'
// count as the most possible and the loading flag set, held to 1..10.
int SIM_planes_to_load();

// Runs the table once. Called by WinMain only; main thread.
void init_sim();
