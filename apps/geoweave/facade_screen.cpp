// The facade editor's screen and keys. Until the facade editor is built they only note their
// calls, under their names.
#include "apps/geoweave/geoweave_local.h"
#include "shell/standins.h"

void handle_fac() { STANDIN_note("handle_fac"); }

void handle_fac_key(int use_code, int int_key) {
  STANDIN_note("handle_fac_key", {double(use_code), double(int_key)});
}
