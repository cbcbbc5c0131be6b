// The legacy annunciators, small gauges, ECAM pages and engine, fuel and temperature gauges.
#include "panel/legacy/old_systems.h"

#include "shell/standins.h"

void OLD_update_but_knots_mach(int manual) {
  STANDIN_note("OLD_update_but_knots_mach", {double(manual)});
}

void OLD_update_annunciator(int en) {
  STANDIN_note("OLD_update_annunciator", {double(en)});
}

void OLD_update_cabin_press() {
  STANDIN_note("OLD_update_cabin_press");
}

void OLD_update_rocket(int manual, int slot, float period) {
  STANDIN_note("OLD_update_rocket", {double(manual), double(slot), double(period)});
}

void OLD_update_AOA() {
  STANDIN_note("OLD_update_AOA");
}

void OLD_update_ECAM_display() {
  STANDIN_note("OLD_update_ECAM_display");
}

void OLD_update_ECAM_mode() {
  STANDIN_note("OLD_update_ECAM_mode");
}

void OLD_update_mini_eng(int en) {
  STANDIN_note("OLD_update_mini_eng", {double(en)});
}

void OLD_update_fuel(int* en) {
  STANDIN_note("OLD_update_fuel", {double(*en)});
}

void OLD_update_thermo() {
  STANDIN_note("OLD_update_thermo");
}
