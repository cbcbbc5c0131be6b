// The simulator's Settings menu and its data file.
#include "tests/acceptance/support/sim_settings.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

// The menu bar shows while the pointer is at the top of the screen; Settings is its third title.
constexpr int kSetSettingsX = 156, kSetMenuBarY = 759;
// The top 16 rows of the screen, as y counts upwards; the bar appearing is seen as a change here.
constexpr acc_box_struct kSetMenuBar = {0, 752, kAccScreenDx, kAccScreenDy};
constexpr acc_box_struct kSetSettingsMenu = {100, 560, 260, 750};

constexpr int kSetWarningsY = 622, kSetDataOutputY = 634;
constexpr acc_box_struct kSetWarnings = {330, 330, 700, 600};
constexpr acc_box_struct kSetDataGrid = {20, 230, 130, 640};

// A box of 17 x 15 pixels centred on the point, its upper limits exclusive: (350, 364) gives {342,
// 357, 359, 372}.
acc_box_struct set_tick_box(const acc_point_struct& p) {
  return {p.x - 8, p.y - 7, p.x + 9, p.y + 8};
}

// Both sides of a name comparison pass through here, so padding does not matter: "__a_b" and "ab_"
// both become "ab".
std::string set_bare(const std::string& name) {
  std::string s = name;
  s.erase(std::remove(s.begin(), s.end(), '_'), s.end());
  return s;
}

// Blank fields are dropped, not kept as empty strings: "1.5 |  | 2 | " gives "1.5" and "2". A row
// with a blank value thus comes out short and fails the count in ACC_read_data.
std::vector<std::string> set_fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '|');) {
    const size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
    if (a != std::string::npos) out.push_back(f.substr(a, b - a + 1));
  }
  return out;
}

}  // namespace

bool ACC_act_and_see(acc_run_struct& run, int x, int y, bool click, const acc_box_struct& answer,
                     const std::string& what, double same_below) {
  // Grabbed before the mouse acts, or a quick answer would already be in the reference and never
  // be seen as a change.
  const acc_image_struct before = run.screen.grab();
  if (click)
    run.screen.click(x, y);
  else
    run.screen.move(x, y);
  return run.wait_until(what, [&](const acc_image_struct& s) {
    return ACC_same_share(s, before, answer, 12) < same_below;
  });
}

bool ACC_settings_item(acc_run_struct& run, int item_y, const acc_box_struct& window,
                       const std::string& what) {
  // Each step needs the one before it, and && stops at the first that is not seen. The bar is
  // brought up by moving the pointer only.
  return ACC_act_and_see(run, 512, kSetMenuBarY, false, kSetMenuBar, "the menu bar for " + what) &&
         ACC_act_and_see(run, kSetSettingsX, kSetMenuBarY, true, kSetSettingsMenu,
                         "the Settings menu for " + what) &&
         ACC_act_and_see(run, kSetSettingsX + 22, item_y, true, window, what);
}

bool ACC_frame_rate_warning_off(acc_run_struct& run) {
  return ACC_settings_item(run, kSetWarningsY, kSetWarnings, "the warnings window") &&
         ACC_act_and_see(run, 350, 364, true, {342, 357, 359, 372},
                         "the low frame rate's box cleared", kAccTickSame) &&
         ACC_act_and_see(run, 340, 600, true, kSetWarnings, "the warnings window closed");
}

// Each tick is watched in its own small box, since it would be too small a share of the whole
// window to notice.
bool ACC_tick_for_file(acc_run_struct& run, const std::vector<acc_point_struct>& boxes) {
  if (!ACC_settings_item(run, kSetDataOutputY, kSetDataGrid, "the data window")) return false;
  for (const acc_point_struct& p : boxes)
    if (!ACC_act_and_see(run, p.x, p.y, true, set_tick_box(p), "a set ticked for the file",
                         kAccTickSame))
      return false;
  return ACC_act_and_see(run, 15, 754, true, kSetDataGrid, "the data window closed");
}

int acc_data_struct::column(const std::string& name) const {
  const std::string want = set_bare(name);
  // The first matching column wins, and -1 means there is none, so check before using it as an
  // index.
  for (size_t k = 0; k < names.size(); ++k)
    if (set_bare(names[k]) == want) return static_cast<int>(k);
  return -1;
}

acc_data_struct ACC_read_data(const std::string& text) {
  acc_data_struct d;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(" | ") == std::string::npos) continue;
    const std::vector<std::string> f = set_fields(line);
    if (line.find(',') != std::string::npos) {
      d.names = f;
      // A line with a comma is taken as a heading and starts afresh, so only the rows after the
      // last heading are returned.
      d.rows.clear();
      continue;
    }
    // A line cut short by a write still under way is not a row yet.
    if (d.names.empty() || f.size() != d.names.size() || line.back() != ' ') continue;
    // With two names, "1.0 | 2.5 | " gives the row {1.0, 2.5}. The cut line "1.0 | 2." also has
    // two fields, but it does not end in a space and was skipped above.
    std::vector<double> row;
    for (const std::string& v : f) row.push_back(std::strtod(v.c_str(), nullptr));
    d.rows.push_back(row);
  }
  return d;
}
