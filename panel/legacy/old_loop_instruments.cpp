// The small instruments the legacy loop draws itself besides the tail number.
#include "panel/legacy/old_loop_instruments.h"

#include "shell/standins.h"

void OLD_update_mute_button() {
  STANDIN_note("OLD_update_mute_button");
}

void OLD_update_asi_trend() {
  STANDIN_note("OLD_update_asi_trend");
}

void OLD_update_clock() {
  STANDIN_note("OLD_update_clock");
}

void OLD_update_markers() {
  STANDIN_note("OLD_update_markers");
}

void OLD_update_turn() {
  STANDIN_note("OLD_update_turn");
}

void OLD_update_slip() {
  STANDIN_note("OLD_update_slip");
}

void OLD_update_compass() {
  STANDIN_note("OLD_update_compass");
}

void OLD_update_gmeter() {
  STANDIN_note("OLD_update_gmeter");
}

void OLD_update_stall_light() {
  STANDIN_note("OLD_update_stall_light");
}

void OLD_update_hobbs() {
  STANDIN_note("OLD_update_hobbs");
}

void OLD_update_water() {
  STANDIN_note("OLD_update_water");
}

void OLD_update_suction() {
  STANDIN_note("OLD_update_suction");
}
