// Program start-up and shut-down shared by the five programs.
#pragma once

// Start-up: image work areas, record clears, logs and banner, random ratios, folder paths, the
// worker pool, constants and lookup tables, the resolution preferences. Any failure is fatal.
void MACIBM_init();

// Shut-down: stops the worker pool, on a normal exit (nonzero) writes the resolution
// preferences, then closes the logs. A failed close is logged, never thrown.
void MACIBM_finishup(int is_normal_exit);

// Each program's own settings record is cleared with the others at start-up; shared code cannot
// name it, so each program hands over its clear before calling MACIBM_init.
void MACIBM_set_settings_clear(void (*clear_stg)());

// The steps of start-up, in order, callable one by one (tests run the headless ones alone).
void MACIBM_align_image_areas();   // scratch_array and, in the simulator, cockpit_array
void MACIBM_clear_records();       // the records start-up zeroes; aircraft slots in the simulator
void MACIBM_open_logs();           // "Error.out", "Data.out", "Aviorna.out" and the banner
void MACIBM_fill_random();         // randrat, then the generator's disturbance
void MACIBM_find_paths();          // app_path and every derived path
void MACIBM_set_constants();       // ins_size, con, sine and cosine tables, current_alpha, gamma
void MACIBM_read_resolution();     // the resolution defaults, then the resolution preferences

// The version banner's first words; " compiled on " and the build's date and time follow.
inline constexpr const char* MACIBM_BANNER = "Corvessa Version 8.06";

// A program's whole run until the window steps exist: start-up, then a normal shut-down. An
// XException that escapes is reported and ends the program. Returns the exit code.
int MACIBM_run(void (*clear_stg)());
