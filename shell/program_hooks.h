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

struct xundo_t;

// Message numbers the plug-in key hook is given, so a plug-in manager sees the values it knows.
inline constexpr int MACIBM_MSG_KEYDOWN = 0x0100;
inline constexpr int MACIBM_MSG_KEYUP = 0x0101;

// No menu command guards the program's close request (see program_hooks_struct::close_command).
inline constexpr int MACIBM_NO_COMMAND = -1;

struct program_hooks_struct {
  // ---- the program's callbacks --------------------------------------------------------------
  void (*app_update)() = nullptr;                             // once per frame
  void (*app_handlekey)(int use_code, int int_key) = nullptr;  // one key
  void (*app_handlemenu)(int item) = nullptr;                 // one menu command
  // Once, after MACIBM_init and before the first frame, inside the run's exception handler: the
  // program's own start-up steps.
  void (*app_start)() = nullptr;
  // The editors' undo snapshots (shell/undo.h): fill a record with the editable state now, and
  // put the state back from one. Null: snapshots stay empty and restoring does nothing.
  void (*save_undo)(xundo_t* rec) = nullptr;
  void (*restore_undo)(const xundo_t* rec) = nullptr;

  // ---- windows ------------------------------------------------------------------------------
  // Size and title of one of the program's own windows (the shell sizes 991 and 996..999
  // itself). Returns false for an id the program does not know: the window then takes the
  // screen's pixel size and keeps the title it had. The title is the final text, not a number.
  bool (*window_size)(int id, float* win_dx, float* win_dy, std::string* title) = nullptr;

  // What opening `new_win` in place of `old_win` means to the program, run before the new
  // window's geometry is set. Runs on every switch, also when the id stays the same; the
  // callee tells leaving from reopening by comparing the ids.
  void (*switch_effects)(int old_win, int new_win, const std::string& from_str) = nullptr;

  // The menu command a close request in the main view goes through, for programs whose Quit
  // asks to save unsaved work; MACIBM_NO_COMMAND ends the program at once.
  int close_command = MACIBM_NO_COMMAND;

  // ---- preferences and version --------------------------------------------------------------
  // The program's main-preferences serializer (prf selects the file, opr 6 reads, 7 writes).
  int (*handle_prefs)(int prf, int opr, std::string stl_path) = nullptr;
  // One step of the version download; 1 once the newest version is known (text stored then).
  int (*version_check)(std::string* version_str_net) = nullptr;

  // ---- plug-in manager (simulator); nonzero: the shell handles the event itself --------------
  int (*key_press_hook)(int message, int wparam, long lparam) = nullptr;
  int (*mouse_click_hook)(int x, int y, int is_down) = nullptr;
  int (*handle_menu_hook)(int code) = nullptr;                  // nonzero: not a plug-in's item
  int (*menu_item_enabled)(int menu, int item) = nullptr;       // nonzero: enabled
  int (*check_menu)(int menu, int item, int* checked) = nullptr;  // nonzero: test own states

  // ---- other subsystems the frame loop calls (simulator) -------------------------------------
  void (*stop_fire)() = nullptr;     // on every key release
  void (*stop_starter)() = nullptr;  // on every key release
  void (*net_listen)() = nullptr;    // once per frame, before anything is drawn
  void (*net_close)() = nullptr;     // at shut-down, so the tools never touch a socket
  void (*sound_set)(int snd_en, float frq_rat, float vol_rat) = nullptr;  // the click sound
  void (*sound_stop)() = nullptr;    // when a window above 0 opens
  void (*cloud_update)() = nullptr;  // while the weather window is open and no button is held

  // ---- other subsystems the simulator's window switch calls ----------------------------------
  void (*set_dataoutput_params)() = nullptr;
  void (*net_send)(const char* label, const void* data, int data_len, int ip_index_to) = nullptr;
  void (*check_for_shift)(double lat, double lon) = nullptr;
  void (*init_flt_0)(int type_start1, int type_start2) = nullptr;
  void (*start_command_string)(std::string* input, int us) = nullptr;
  void (*speak)(const std::string& text, int can_write) = nullptr;
  // Fields of the simulator's own settings record the switch reads or writes (null: 0).
  const int* datW_tab = nullptr;       // tab shown in the data-output window
  const int* start_ramp = nullptr;     // flights start on the ramp
  int* auto_coord_helos = nullptr;     // automatic helicopter coordination
};

// Registers the program's record (copied). Until then every hook is absent.
void MACIBM_set_program_hooks(const program_hooks_struct& hooks);
const program_hooks_struct& MACIBM_program_hooks();

// The simulator's window table and switch effects, ready for its record: window_size sizes and
// titles windows 2 to 24, switch_effects carries out what opening and leaving them means.
bool MACIBM_sim_window_size(int id, float* win_dx, float* win_dy, std::string* title);
void MACIBM_sim_switch_effects(int old_win, int new_win, const std::string& from_str);
