// The legacy orbiter displays.
#include "panel/legacy/old_orbiter.h"

#include "shell/standins.h"

void OLD_update_orb_prim() {
  STANDIN_note("OLD_update_orb_prim");
}

void OLD_update_orb_horz() {
  STANDIN_note("OLD_update_orb_horz");
}

void OLD_update_orb_vert() {
  STANDIN_note("OLD_update_orb_vert");
}
