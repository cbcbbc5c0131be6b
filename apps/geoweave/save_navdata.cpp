// Saving the planet's airport and navaid files: the two menu commands and the question asked
// before unsaved changes would be lost (quit, planet switch).
//
// A flag clears only when its file was written: the writers show the save alert themselves and
// leave the old file in place, and the changes stay marked as unsaved. A failed save in the
// question stops the command that asked, so the program keeps the changes.
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/nuke_alert.h"
#include "shell/standins.h"

namespace {

int write_airports() {
  const int ok = IO_apt(APT_IO_WRITE, "");
  stg.apt_dirty = ok ? 0 : 1;
  return ok;
}

int write_navaids() {
  const int ok = IO_nav(1);
  stg.nav_dirty = ok ? 0 : 1;
  return ok;
}

}  // namespace

int handle_save(int mode, int mod, int can_cancel) {
  STANDIN_note("handle_save", {double(mode), double(mod), double(can_cancel)});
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
