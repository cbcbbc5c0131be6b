// Hullcraft, the aircraft editor: one aircraft (`veh[0]`) and the weapon under design (its weapon
// slot 24), the frame every data window is drawn in, the main screen, keys, menu commands and
// the program's own preferences ("Corvessa 8 Hullcraft.prf": the binary header, the 1,144-byte
// `stg`, the aircraft's name and path and the view: 2,185 bytes). Main thread only.
#pragma once
#include <string>

#include "apps/hullcraft/hullcraft_ids.h"

struct program_hooks_struct;

// ---- the program ----------------------------------------------------------------------------

// Start-up, frames until g_done, shut-down; 0 at once when a previous instance is given.
int WinMain(void* instance, void* prev_instance, char* cmd_line, int show_mode);
// The start-up steps after the shell's own (WinMain runs them through the app_start hook).
void HC_start();

// One frame: the window frame and the open window, or the main screen (hullcraft_windows.cpp).
void APP_update();
// One key from the shell: its command, undo or redo (see HC_key_command).
void APP_handlekey(int use_code, int int_key);
// One command; every command ends with the derived values and the geometry rebuilt, except a
// Quit that ends the program. Nothing runs while another command runs frames of its own (a
// prompt, a browser, the batch walk, the about box).
void APP_handlemenu(int item);

// prf 0: the shared resolution file; 1..3: this program's file (opr 6 read, 7 write). Nonzero
// when the file was opened and, for this program's file, read or written whole.
int handle_prefs(int prf, int opr, std::string stl_path);

// A body-section view is open (windows 611..614, 908); the texture view is open (910).
int is_sec();
int is_tex();

// The about box's version line: this program never asks the network; always 0.
int version_check(std::string* version_str_net);

// The record WinMain registers with the shell.
program_hooks_struct HULLCRAFT_program_hooks();

// ---- keys and commands as pure decisions ------------------------------------------------------

// What a key means: a menu command (>= 0), or one of these.
enum { HC_KEY_NOTHING = -1, HC_KEY_UNDO = -2, HC_KEY_REDO = -3, HC_KEY_TO_PANEL = -4 };
// use_code 0 typed character, 1 navigation key, 3 control character, 4 function key ('2'..';' are
// F1..F10); top_win the open window (602: every key goes to the panel editor).
int HC_key_command(int use_code, int int_key, int top_win);

// The effect of a view, pan, zoom, spin or switch command on stg, flt[0] and the zoom; false for
// any other item (nothing changed).
bool HC_view_command(int item);

// The window table's row of `id`, or null.
const hc_window_struct* HC_window(int id);
// The tab global of window `id` (null for a window without tabs).
int* HC_tab_global(int id);

// One frame of the main screen's spin, `prd` seconds long: 60 degrees per second until
// stg.rotate reaches stg.rotate_max, turning flt[0]'s heading and roll.
void HC_spin_step(float prd);

// The main screen's line: the format (or the fallback when not usable) with the two values.
std::string HC_main_line(const std::string& format, float the_eqlbm, float h_eqlbm);

// ---- the frame (hullcraft_windows.cpp) -------------------------------------------------------

// The window table through the shell's window_size hook; false for ids not in it.
bool HC_window_size(int id, float* win_dx, float* win_dy, std::string* title);
// What leaving one window for another means: the weapon re-read on leaving 908.
void HC_switch_effects(int old_win, int new_win, const std::string& from_str);
// Forgets which parts' airfoils were loaded (and the path they were loaded for).
void HC_reset_frame_state();
// The frame's airfoil step: loads the root and tip airfoils of each present part not yet loaded
// for the aircraft's current path.
void HC_load_part_airfoils();

// Binds the aircraft loader's cockpit objects to build_obs with the load forced: every aircraft
// the editor opens reads its cockpit objects afresh.
void HULLCRAFT_bind_object_loader();
// Everything the program binds before MACIBM_init: its record, its hook tables, the aircraft
// loader's hooks, the object loader and the settings clear.
void HULLCRAFT_bind_all();
// Its hook record, registered for the start-up line of unbound entries (core/hook_table.h).
void HULLCRAFT_bind_hook_records();
