// Radio reception of the user's aircraft: markers, the two NAV receivers, the two ADFs, the
// stand-alone DME and the GPS, with deviations, flags, DME readings and the glide-slope warning.
// Main thread.
#pragma once

// Tunes NAV1 (0), NAV2 (1) or the stand-alone DME (5).
void handle_nav(int receiver);
// Tunes ADF1 (2) or ADF2 (3).
void handle_adf(int receiver);
// The reception stage of the in-flight step, after icing.
void RADIO_reception();

// The receivers' module state (best distances, DME memories, the GPS leg, the glide-slope
// capture) back to its start; at each flight start.
void RADIO_reset_state();
