// The legacy air-data instruments: airspeed, altimeters, vertical speed, radio altimeters, variometers, stormscope and planet.
#include "panel/legacy/old_air_data.h"

#include "shell/standins.h"

void OLD_update_airspeed() {
  STANDIN_note("OLD_update_airspeed");
}

void OLD_update_altitude() {
  STANDIN_note("OLD_update_altitude");
}

void OLD_update_VVI() {
  STANDIN_note("OLD_update_VVI");
}

void OLD_update_radalt() {
  STANDIN_note("OLD_update_radalt");
}

void OLD_update_totenergy() {
  STANDIN_note("OLD_update_totenergy");
}

void OLD_update_stormscope() {
  STANDIN_note("OLD_update_stormscope");
}

void OLD_update_planet() {
  STANDIN_note("OLD_update_planet");
}
