// What differs between the five programs, handed to the shared shell as one record of function
// pointers: each program's callbacks, its window table beyond the shell's own windows, what
// switching windows means to it, its preferences and version check, and (simulator only) the
// services of its other subsystems that the frame loop and the window switch call.
//
// Every program registers its record once, before MACIBM_init. A null pointer means the program
// has no such thing: the shell then does what a program without it does (the tools have no
// plug-in hooks, so every key and click is the shell's; they have no sounds, no network, no
// program windows of their own). Tests register records that record what the shell asked.
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include "core/hook_table.h"

struct xundo_t;

// Message numbers the plug-in key hook is given, so a plug-in manager sees the values it knows.
inline constexpr int MACIBM_MSG_KEYDOWN = 0x0100;
inline constexpr int MACIBM_MSG_KEYUP = 0x0101;

// No menu command guards the program's close request (see program_hooks_struct::close_command).
inline constexpr int MACIBM_NO_COMMAND = -1;

// The program's callbacks and services, X(return type, name, (parameters)); a null entry is one
// the program does not have.
#define PROGRAM_HOOK_ENTRIES(X)                                                                    \
  /* ---- the program's callbacks --------------------------------------------------------------- \
     Once per frame; one key; one menu command. */                                                 \
  X(void, app_update, ())                                                                          \
  X(void, app_handlekey, (int use_code, int int_key))                                              \
  X(void, app_handlemenu, (int item))                                                              \
  /* Once, after MACIBM_init and before the first frame, inside the run's exception handler: the   \
     program's own start-up steps. */                                                              \
  X(void, app_start, ())                                                                           \
  /* The editors' undo snapshots (shell/undo.h): fill a record with the editable state now, and    \
     put the state back from one. Null: snapshots stay empty and restoring does nothing. */        \
  X(void, save_undo, (xundo_t* rec))                                                               \
  X(void, restore_undo, (const xundo_t* rec))                                                      \
                                                                                                   \
  /* ---- windows ------------------------------------------------------------------------------- \
     Size and title of one of the program's own windows (the shell sizes 991 and 996..999          \
     itself). Returns false for an id the program does not know: the window then takes the        \
     screen's pixel size and keeps the title it had. The title is the final text, not a number. */ \
  X(bool, window_size, (int id, float* win_dx, float* win_dy, std::string* title))                 \
  /* What opening `new_win` in place of `old_win` means to the program, run before the new         \
     window's geometry is set. Runs on every switch, also when the id stays the same; the          \
     callee tells leaving from reopening by comparing the ids. */                                  \
  X(void, switch_effects, (int old_win, int new_win, const std::string& from_str))                 \
                                                                                                   \
  /* ---- preferences and version --------------------------------------------------------------- \
     The program's main-preferences serializer (prf selects the file, opr 6 reads, 7 writes). */   \
  X(int, handle_prefs, (int prf, int opr, std::string stl_path))                                   \
  /* One step of the version download; 1 once the newest version is known (text stored then). */  \
  X(int, version_check, (std::string* version_str_net))                                            \
                                                                                                   \
  /* ---- plug-in manager (simulator); nonzero: the shell handles the event itself -------------- \
     handle_menu_hook: nonzero, not a plug-in's item; menu_item_enabled: nonzero, enabled;         \
     check_menu: nonzero, test own states. */                                                      \
  X(int, key_press_hook, (int message, int wparam, long lparam))                                   \
  X(int, mouse_click_hook, (int x, int y, int is_down))                                            \
  X(int, handle_menu_hook, (int code))                                                             \
  X(int, menu_item_enabled, (int menu, int item))                                                  \
  X(int, check_menu, (int menu, int item, int* checked))                                           \
                                                                                                   \
  /* ---- other subsystems the frame loop calls (simulator) ------------------------------------- \
     stop_fire and stop_starter on every key release; net_listen once per frame, before anything   \
     is drawn; net_close at shut-down, so the tools never touch a socket; sound_set the click      \
     sound; sound_stop when a window above 0 opens; cloud_update while the weather window is open  \
     and no button is held. */                                                                     \
  X(void, stop_fire, ())                                                                           \
  X(void, stop_starter, ())                                                                        \
  X(void, net_listen, ())                                                                          \
  X(void, net_close, ())                                                                           \
  X(void, sound_set, (int snd_en, float frq_rat, float vol_rat))                                   \
  X(void, sound_stop, ())                                                                          \
  X(void, cloud_update, ())                                                                        \
                                                                                                   \
  /* ---- other subsystems the simulator's window switch calls ------------------------------ */ \
  X(void, set_dataoutput_params, ())                                                               \
  X(void, net_send, (const char* label, const void* data, int data_len, int ip_index_to))          \
  X(void, check_for_shift, (double lat, double lon))                                               \
  X(void, init_flt_0, (int type_start1, int type_start2))                                          \
  X(void, start_command_string, (std::string* input, int us))                                      \
  X(void, speak, (const std::string& text, int can_write))                                         \
  /* The run ends outside its orderly shut-down (the display went away, MACIBM_display_lost; a     \
     quit request found a frame holding the main thread, MACIBM_quit_stalled, on the watchdog's    \
     thread): what it writes so that nothing of the flight is lost, without touching the window,  \
     sound or plug-ins. */                                                                         \
  X(void, keep_flight, ())

struct program_hooks_struct {
  PROGRAM_HOOK_ENTRIES(HOOK_MEMBER)

  // The menu command a close request in the main view goes through, for programs whose Quit
  // asks to save unsaved work; MACIBM_NO_COMMAND ends the program at once.
  int close_command = MACIBM_NO_COMMAND;
  // The menu command a quit signal (Ctrl+C in the terminal, SIGTERM) goes through: the program's
  // File > Quit, so the run ends as that item ends it. MACIBM_NO_COMMAND: as a close request.
  int quit_command = MACIBM_NO_COMMAND;

  // Fields of the simulator's own settings record the window switch reads or writes (null: 0).
  const int* datW_tab = nullptr;       // tab shown in the data-output window
  const int* start_ramp = nullptr;     // flights start on the ramp
  int* auto_coord_helos = nullptr;     // automatic helicopter coordination
};
inline constexpr int PROGRAM_HOOK_COUNT = 0 PROGRAM_HOOK_ENTRIES(HOOK_COUNT_ONE);

// Registers the program's record (copied). Until then every hook is absent.
void MACIBM_set_program_hooks(const program_hooks_struct& hooks);
const program_hooks_struct& MACIBM_program_hooks();
// The entries by name (record "program"): a null entry counts as unbound.
std::vector<hook_entry_struct> MACIBM_program_hook_entries();

// Entries of the program record only the simulator uses: a tool has no plug-in manager, no
// network, sound, clouds or flights, so it declares them unused (HOOK_use_tables).
inline std::vector<std::string> MACIBM_simulator_only_entries() {
  return {"program.key_press_hook",    "program.mouse_click_hook", "program.handle_menu_hook",
          "program.menu_item_enabled", "program.check_menu",       "program.stop_fire",
          "program.stop_starter",      "program.net_listen",       "program.net_close",
          "program.sound_set",         "program.sound_stop",       "program.cloud_update",
          "program.set_dataoutput_params", "program.net_send",     "program.check_for_shift",
          "program.init_flt_0",        "program.start_command_string", "program.speak",
          "program.keep_flight"};
}
// A tool's unused entries: the simulator's own and the tool's `own`.
inline std::vector<std::string> MACIBM_tool_unused_entries(std::vector<std::string> own) {
  std::vector<std::string> all = MACIBM_simulator_only_entries();
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// The simulator's window table and switch effects, ready for its record: window_size sizes and
// titles windows 2 to 24, switch_effects carries out what opening and leaving them means.
bool MACIBM_sim_window_size(int id, float* win_dx, float* win_dy, std::string* title);
void MACIBM_sim_switch_effects(int old_win, int new_win, const std::string& from_str);
