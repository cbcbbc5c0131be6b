// The engine levers: throttles, propeller, mixture, carburettor heat, cowl flaps, alternate air and
// the single handles (speed brakes, collective, thrust vector, sweep, incidence, displacement).
// Main thread, inside the panel pass.
#pragma once

// Draws and works the lever instrument of the current slot (types 133-148, 635) for engine `en`
// (the slot family's wrap counter; 0 for the single handles 142-148). The travel runs from the
// type's custom value 1 (ratio 0, bottom) to custom value 2 (ratio 1), art pixels from the slot
// centre; values 3 and 4 are the ends of the position scale of 145-147. Settings go into flt[0].
// A click in a throttle's beta or reverse range idles a forward-running engine; only a drag held
// past the drag delay carries the lever in. A grab-all box per quadrant row (the aircraft's
// *_x_ctr, screen x; 0 or less none) moves every engine's lever. An instance outside the engines
// (0..7) is taken as engine 0.
void update_econs(int en);
