// Geoweave, the scenery editor: the program's entry and the three callbacks the shell calls.
#pragma once
#include <string>

struct program_hooks_struct;

// The program: start-up, frames until g_done, shut-down. Returns 0 at once when a previous
// instance is given; otherwise the exit code (0).
int WinMain(void* instance, void* prev_instance, char* cmd_line, int show_mode);

// One frame of the program's own drawing: the background.
void APP_update();
// Keys are not used yet.
void APP_handlekey(int use_code, int int_key);
// About (0) and Quit (306).
void APP_handlemenu(int item);

// Reads (opr 6) or writes (opr 7) a preferences file: prf 0 the shared resolution file. The
// program's own file (prf 1) is not written yet: 0, nothing touched.
int handle_prefs(int prf, int opr, std::string stl_path);

// The about box's version line: this program never asks the network; always 0.
int geoweave_version_check(std::string* version_str_net);

// The editor's start-up after the shell's, the record's app_start: loads the constants of
// env.planet.
void GEOWEAVE_start();

// The record WinMain registers with the shell.
program_hooks_struct GEOWEAVE_program_hooks();

// Binds the object loaders: the scenery resource door's two object hooks to build_obs and
// build_obs_lib, and the aircraft loader's cockpit objects to build_obs (cached).
void GEOWEAVE_bind_object_loaders();
// Everything the program binds before MACIBM_init: its record, its hook tables, the object
// loaders and the settings clear.
void GEOWEAVE_bind_all();
// Its hook record, registered for the start-up line of unbound entries (core/hook_table.h).
void GEOWEAVE_bind_hook_records();
