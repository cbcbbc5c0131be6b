// The setting windows' managers by window id.
#include "sim/window_table.h"

#include <map>

#include "shell/movie.h"
#include "sim/window_table_internal.h"
#include "sim/windows/manage_fdr.h"
#include "sim/windows/windows.h"

namespace {

struct window_row_struct {
  int id;
  window_manager_fn manager;
};

// One row per window whose manager exists; the others show the background only.
constexpr window_row_struct WINDOW_TABLE[] = {
    {6, manage_wgt},   // weight, balance, fuel and weapons
    {7, manage_rel},   // equipment failures
    {8, manage_acf},   // special-start aircraft
    {10, manage_snd},  // sound
    {11, manage_ren},  // rendering options
    {12, manage_mov},  // movie recording
    {13, manage_fdr},  // flight data recorder
    {14, manage_joy},  // joystick
    {15, manage_wrn},  // start and warning options
    {17, manage_wrl},  // world map
    {19, manage_log},  // logbook
    {20, manage_ins},  // instructions
    {22, manage_vew},  // view help
    {24, manage_pln},  // flight-plan filing
    {2, manage_apt},   // airport
    {4, manage_wxr},   // weather
    {5, manage_tim},   // date and time
    {9, manage_qfl},   // combined setup
    {21, manage_env},  // environment
    {3, manage_dat},   // data output and network
    {16, manage_map},  // map
    {18, manage_map},  // map with the instructor station
    {23, manage_map},  // map of one airport
};

std::map<int, window_manager_fn>& window_test_rows() {
  static std::map<int, window_manager_fn> rows;
  return rows;
}

}  // namespace

window_manager_fn WINDOW_manager(int top_win) {
  // Asked every frame: the tests' rows are looked at only while a test has installed one.
  const std::map<int, window_manager_fn>& test_rows = window_test_rows();
  if (!test_rows.empty()) {
    const auto installed = test_rows.find(top_win);
    if (installed != test_rows.end()) return installed->second;
  }
  for (const window_row_struct& row : WINDOW_TABLE)
    if (row.id == top_win) return row.manager;
  return nullptr;
}

void WINDOW_set_test_manager(int id, window_manager_fn manager) {
  if (manager)
    window_test_rows()[id] = manager;
  else
    window_test_rows().erase(id);
}

void WINDOW_reset_test_managers() { window_test_rows().clear(); }
