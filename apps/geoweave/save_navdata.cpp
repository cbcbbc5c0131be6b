// Saving the planet's airport and navaid files: the two menu commands and the question asked
// before unsaved changes would be lost (quit, planet switch).
//
// A flag clears only when its file was written: the writers show the save alert themselves and
// leave the old file in place, and the changes stay marked as unsaved. A failed save in the
// question stops the command that asked, so the program keeps the changes.
//
// Before the airports are written they go through the simulator's own checks; an airport the
// simulator would refuse at start-up is named in a warning, and the file is written all the
// same, so the user's work is never held back.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "apps/geoweave/apt_nav_edit.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/nuke_alert.h"

namespace {

void warn_about_airports() {
  const gw_apt_check_struct c = GW_check_airports(vec_apt);
  if (!c.failed) return;
  __MACIBM_alert(0, c.lines[0], c.lines[1], c.lines[2],
                 c.lines[3].empty() ? "The simulator will refuse this airport file." : c.lines[3],
                 ALERT_WARN, "save_navdata", __LINE__);
}

int write_airports() {
  warn_about_airports();
  const int ok = IO_apt(APT_IO_WRITE, "");
  stg.apt_dirty = ok ? 0 : 1;
  return ok;
}

bool same_navaid(const vec_nav_struct& a, const vec_nav_struct& b) {
  return a.type == b.type && a.frq == b.frq && a.lat == b.lat && a.lon == b.lon &&
         a.psi_true == b.psi_true && a.nav_name == b.nav_name &&
         std::memcmp(a.nav_id, b.nav_id, NAV_ID_CHARS) == 0;
}

// The writer sorts the list stably by sort_nav_aids; the same sort of the positions tells where
// the selected navaid goes, so the screen stays on it.
int write_navaids() {
  const int n = static_cast<int>(vec_nav.size());
  const int sel = stg.nav_index;
  int moved_to = sel;
  vec_nav_struct selected;
  if (sel >= 0 && sel < n) {
    selected = vec_nav[size_t(sel)];
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
      return sort_nav_aids()(vec_nav[size_t(a)], vec_nav[size_t(b)]);
    });
    moved_to = static_cast<int>(std::find(order.begin(), order.end(), sel) - order.begin());
  }
  const int ok = IO_nav(1);
  stg.nav_dirty = ok ? 0 : 1;
  // A save that failed before sorting leaves the list as it was.
  if (sel >= 0 && sel < n && moved_to < static_cast<int>(vec_nav.size()) &&
      same_navaid(vec_nav[size_t(moved_to)], selected))
    stg.nav_index = moved_to;
  return ok;
}

}  // namespace

gw_apt_check_struct GW_check_airports(const std::vector<vec_apt_struct>& apts) {
  gw_apt_check_struct c;
  // The records keep the file's feet; the simulator checks metres.
  const float to_mtrs = con.fttomtrs > 0.0f ? con.fttomtrs : 0.3048f;
  for (const vec_apt_struct& a : apts) {
    const apt_read_fault_struct f = apt_check_airport(a, to_mtrs);
    if (!f.failed) continue;
    c.failed = 1;
    for (int i = 0; i < 4; ++i) c.lines[i] = f.lines[i];
    // Every alert names the airport somewhere; its identifier makes it easy to find.
    c.lines[0] = std::string(a.apt_id, strnlen(a.apt_id, APT_ID_CHARS)) + ": " + c.lines[0];
    return c;
  }
  return c;
}

int handle_save(int mode, int mod, int can_cancel) {
  if (!mod) return 1;
  const char* name =
      mode == GW_SAVE_AIRPORTS ? "Airport file" : (mode == GW_SAVE_NAVAIDS ? "Navaid file" : "");
  const int answer = MACIBM_nuke_alert(name, can_cancel);
  if (answer == NUKE_SAVE) {
    if (mode == GW_SAVE_AIRPORTS) return write_airports();
    if (mode == GW_SAVE_NAVAIDS) return write_navaids();
    return 1;
  }
  return answer == NUKE_DONT_SAVE ? 1 : 0;
}

void GW_save_airports() { write_airports(); }

void GW_save_navaids() { write_navaids(); }
