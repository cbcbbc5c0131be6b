// The legacy air-data instruments: airspeed, altimeters, vertical speed, radio altimeters, variometers, stormscope and planet.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. The radio altimeters keep one call-out memory, the variometers one stored energy and
// the stormscope the last 30 strikes, each shared by every instrument of its kind. Main thread,
// inside the panel pass.
#pragma once

// Airspeed and Mach indicators 499-516.
void OLD_update_airspeed();
// Altimeters 533-542.
void OLD_update_altitude();
// The needle deflection of a round vertical-speed dial (571-579, 400, 239) at `fpm`, degrees
// clockwise from level flight, held within the dial's full scale; 0 for other types.
float OLD_vvi_deflection(int type, float fpm);
// Vertical-speed indicators 570-580.
void OLD_update_VVI();
// Radio altimeters 543-545.
void OLD_update_radalt();
// Total-energy variometers 616-617.
void OLD_update_totenergy();
// The stormscope (620).
void OLD_update_stormscope();
// The planet view (532).
void OLD_update_planet();
