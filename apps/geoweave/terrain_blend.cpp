// The terrain-texture blend preview's screen and keys. Until the preview is built they only note
// their calls, under their names.
#include "apps/geoweave/geoweave_local.h"
#include "shell/standins.h"

void handle_ter() { STANDIN_note("handle_ter"); }

void handle_ter_key(int use_code, int int_key) {
  STANDIN_note("handle_ter_key", {double(use_code), double(int_key)});
}
