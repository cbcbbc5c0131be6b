// Lightning strikes. Until storms strike, no strike happens: build changes nothing and the flash
// is dark; both calls are noted while stand-in recording is on.
#include "render/ligt.h"

#include "shell/standins.h"

void ligt_class::build() { STANDIN_note("ligt_build"); }

float ligt_class::brt_rat_view() {
  STANDIN_note("ligt_brt_rat_view");
  return 0.0f;
}
