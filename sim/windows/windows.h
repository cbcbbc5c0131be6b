// The simulator's setting windows: one manager per window, called once a frame by the driver's
// window table while its window is open. Each draws the whole window with the shell's
// immediate-mode widgets and writes the user's edit into the global records in the same frame;
// there is no apply or cancel step. Main thread.
#pragma once
#include <string>
#include <vector>

// ---- weight, balance, fuel and weapons (window 6) -------------------------------------------

void manage_wgt();

// Hours the fuel on board lasts the user's aircraft at its assumed burn; 999.9 when nothing
// burns fuel.
float util_hours_fuel();

// The weapons tab's turning preview: which attachment point it shows and how the model turns.
// Kept for the whole run, never saved.
struct wgt_preview_struct {
  int en_disp = 0;
  float psi = 90.0f, targ_psi = 90.0f;  // heading, degrees 0..360
  float phi = 0.0f, targ_phi = 0.0f;    // roll, degrees -180..180
  float next_time = 0.0f;               // real time after which a settled model turns again
};
extern wgt_preview_struct wgt_preview;

// One frame of the preview's turning at `real_time` with the interface frame period `prd_ui`.
void WGT_turn_preview(wgt_preview_struct& p, float real_time, float prd_ui);

// ---- equipment failures (window 7) ------------------------------------------------------------

void manage_rel();

// One failure item c (0..587) at (x, y): the state list and, for states 1 to 4, the trigger
// value field beside it.
void util_set_fail_sit(int c, float x, float y, const std::string& label);

// One item the failures window shows in a tab: its slot, where its list stands (window
// coordinates) and its caption.
struct rel_item_struct {
  int slot;
  float x, y;
  std::string label;
};
// The items of tab 0..8 for an aircraft of `num_engines` engines in a window `win_dy` high; the
// instrument tab takes the open set (`insWtab`) and the panel of the user's aircraft. A tab
// outside 0..8 has none.
std::vector<rel_item_struct> REL_tab_items(int tab, int num_engines, float win_dy);

// ---- start and warning options (window 15) ----------------------------------------------------

void manage_wrn();

// ---- special-start aircraft (window 8) ---------------------------------------------------------

void manage_acf();

// ---- shared -----------------------------------------------------------------------------------

// The name a window shows for a stored path: the text after the last ':', '/' or '\' found at a
// position of 1 or more; the whole text when there is none.
std::string WIN_display_name(const std::string& path);

// ---- weather (4), date and time (5), combined setup (9), airport (2), environment (21) -------
// The shared panels and their rules: sim/windows/util_atm_apt_tim.h.

void manage_wxr();
void manage_tim();
void manage_qfl();
void manage_apt();
void manage_env();
