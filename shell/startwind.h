// Window switching: the shell shows exactly one window at a time, its id in mnw.top_win.
#pragma once
#include <string>

// Makes new_top_win the open window: the program's switch effects, its title and size centred
// on the logical screen, the per-window input state reset, its background texture. from_str
// names the caller; "select airport" also starts the simulator's flight at the chosen airport.
void MACIBM_startwind(int new_top_win, const std::string& from_str);

// Size and title of the shell's own windows (991 the about box, 996 the alert, 997 the
// confirmation, 998 and 999 the file browser); false for any other id.
bool MACIBM_shell_window_size(int id, float* win_dx, float* win_dy, std::string* title);

// Where a window of the given size sits: centred on the 1024 x 768 logical screen, halves
// rounded away from zero, never at a negative coordinate.
void MACIBM_centre_window(float win_dx, float win_dy, float* win_x, float* win_y);

// The tools' main view has no cockpit image: it gets a window's plain background. The frame loop
// calls this when the start screen gives way to the main view without a window switch (after the
// language chooser used up the first paint); the simulator keeps what it shows.
void MACIBM_main_view_background();
