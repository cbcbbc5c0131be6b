// Program start-up and shut-down shared by the five programs.
#pragma once

// Start-up: image work areas, record clears, logs and banner, random ratios, folder paths, the
// worker pool, constants and lookup tables, the resolution preferences; then the display mode,
// the window and its OpenGL context, the driver probe and its log, the interface textures and
// palette, the menus, the start window, the language (asking on a first start), texts and
// menus, and (simulator) sound, speech, joysticks and the plug-in manager. Any failure is fatal.
// The program registers its hooks (shell/program_hooks.h) and settings clear first.
void MACIBM_init();

// Shut-down: stops the worker pool and the movie recorder; on a normal exit (nonzero) writes the
// resolution preferences, then the program's main preferences through its handle_prefs hook
// (Meteodesk writes only the resolution file); (simulator) shuts the plug-in manager and the
// hardware outputs; leaves a full-screen mode; (simulator) closes network, joysticks and sound;
// closes the window and the logs. A failed close is logged, never thrown.
void MACIBM_finishup(int is_normal_exit);

// The window system went away under the running program (platform/sdl_app.h ends the process
// afterwards, with PLAT_EXIT_DISPLAY_LOST): logs why, lets the program keep its flight (the
// keep_flight hook: the simulator writes its logbook), joins the worker pool and closes the
// logs. Nothing here touches the display, sound or plug-ins. Registered by MACIBM_init.
void MACIBM_display_lost();

// The quit watchdog's keep step (platform/quit_watch.h), run on the watchdog's thread when a quit
// request found a frame holding the main thread: logs why, lets the program keep its flight (the
// keep_flight hook), writes the preferences as a normal exit does and flushes the logs. Nothing
// here touches the display, sound or plug-ins, nor closes what the main thread may still use.
// Registered by MACIBM_frames_begin.
void MACIBM_quit_stalled();

// Start-up is over and the frames begin: arms the quit watchdog, which from here saves through
// MACIBM_quit_stalled. A quit request during start-up waits for the first frame, as before: what
// a quit saves is not all loaded until then.
void MACIBM_frames_begin();

// With init_call nonzero applies the requested mode of mnw: with set_res_now 0 the desktop mode
// stays and col_res_now becomes its depth (32 when it cannot be read); otherwise the first
// display mode matching x_res_now x y_res_now x col_res_now is chosen for the window to take
// full screen (none matching, or the desktop already in it: no change). With init_call 0 leaves
// full screen, which restores the desktop mode. Returns 0 only when a mode change was refused.
int MACIBM_setres(int init_call);

// Creates the program window (borderless at (0, 0), x_res_now x y_res_now, full screen in the
// mode MACIBM_setres chose) with its OpenGL context current. 1 on success, 0 on any failure.
int MACIBM_getcontext();

// Each program's own settings record is cleared with the others at start-up; shared code cannot
// name it, so each program hands over its clear before calling MACIBM_init.
void MACIBM_set_settings_clear(void (*clear_stg)());

// The steps of start-up, in order, callable one by one (tests run them alone).
void MACIBM_align_image_areas();   // scratch_array and, in the simulator, cockpit_array
void MACIBM_clear_records();       // the records start-up zeroes; aircraft and flight slots too
void MACIBM_open_logs();           // "Error.out", "Data.out", "Aviorna.out" and the banner
void MACIBM_fill_random();         // randrat, then the generator's disturbance
void MACIBM_find_paths();          // app_path and every derived path
void MACIBM_set_constants();       // ins_size, con, sine and cosine tables, current_alpha, gamma
void MACIBM_read_resolution();     // the resolution defaults, then the resolution preferences
void MACIBM_open_graphics();       // map the screen, mode, window and context (fatal on failure)
void MACIBM_check_interface_file();  // "interface.png" must be there (fatal)
void MACIBM_probe_and_log_gl();    // probe, its log, the software-renderer warning, fixed state,
                                   // entry points and "found_pbuffer"
void MACIBM_load_interface();      // blank and interface textures (512 x 512, fatal otherwise)
                                   // and the palette entries taken from the interface image
void MACIBM_interface_palette();   // entries 28..41 from the interface image in scratch_array
void MACIBM_start_services();      // from the menus and start window to "Starting application."

// The version banner's first words; " compiled on " and the build's date and time follow.
inline constexpr const char* MACIBM_BANNER = "Corvessa Version 8.06";

// A program's run inside the handler every WinMain has: start-up, frames until g_done, a normal
// shut-down. An XException that escapes is reported and ends the program. Returns the exit code.
int MACIBM_run_program();
