// Meteodesk, the flight-briefing tool: the program's entry, its start-up, the three callbacks the
// shell calls, the aircraft and the preferences.
//
// One screen: a departure and a destination list over the airport data sharing one typed search
// text, an aircraft file button, a cruise-altitude field, a Briefing button and the six paragraphs
// of the last briefing (briefing.h). The weather comes from the report file "METAR.rwx" in the
// program folder, or, when there is none, from the simulator's preferences, read once at start-up
// and never written. The program stores nothing of its own between runs. Main thread only.
#pragma once
#include <string>

#include "apps/meteodesk/meteodesk_ids.h"

struct program_hooks_struct;

// The program: start-up, frames until g_done, shut-down. Returns 0 at once when a previous
// instance is given; otherwise the exit code (0).
int WinMain(void* instance, void* prev_instance, char* cmd_line, int show_mode);

// The program's own start-up after the shell's: defaults, the airport data, the aircraft, and the
// weather source. Neither a report file nor readable simulator preferences is the fatal alert.
void MTD_start();

// One frame of the screen.
void APP_update();
// The program takes no keys.
void APP_handlekey(int use_code, int int_key);
// About (0), the briefing file (300) and Quit (302); any other code does nothing.
void APP_handlemenu(int item);

// Reads the aircraft file veh[0].path into slot 0 and sets the cruise speed from it; an unreadable
// file leaves the cruise speed as it was.
void prep_plane();

// prf 0: the shared resolution file (read and written). prf 1..3: the simulator's preferences,
// situation or movie file, read only: its fields up to the planet constants go into this
// program's records. A missing file, one of another version and one cut short before the last of
// those fields count as unreadable: 0. Writing any but prf 0 writes nothing and returns 0.
int handle_prefs(int prf, int opr, std::string stl_path);

// The about box's version line: this program never asks the network; always 0.
int meteodesk_version_check(std::string* version_str_net);

// The record WinMain registers with the shell.
program_hooks_struct METEODESK_program_hooks();
// Everything the program binds before MACIBM_init: its record, its hook tables, the aircraft
// loader's hooks and the settings clear.
void METEODESK_bind_all();
// Its hook record, registered for the start-up line of unbound entries (core/hook_table.h).
void METEODESK_bind_hook_records();

// The screen's airport lists, one frame: the departure list at (10, 615), the destination list at
// (350, 615), with the shared typing buffer handed to the list that last reported a click.
void MTD_airport_lists();
