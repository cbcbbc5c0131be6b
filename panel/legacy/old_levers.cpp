// The legacy levers, rheostats, flaps and trims.
#include "panel/legacy/old_levers.h"

#include "shell/standins.h"

void OLD_update_rhe() {
  STANDIN_note("OLD_update_rhe");
}

void OLD_update_econs(int en, float travel) {
  STANDIN_note("OLD_update_econs", {double(en), double(travel)});
}

void OLD_update_flaps() {
  STANDIN_note("OLD_update_flaps");
}

void OLD_update_trims(int manual, int delayed) {
  STANDIN_note("OLD_update_trims", {double(manual), double(delayed)});
}
