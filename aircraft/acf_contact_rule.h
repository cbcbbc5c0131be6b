// The contact springs of an aircraft and the attitude it rests at on its gear, derived from its
// weight, gear and bodies. The aircraft editor relaxes the resting attitude a little on every
// frame; the default-data generator repeats the same step until it settles.
//
// Works on veh[p] in file units (pounds, feet, degrees), before the loader converts them. Main
// thread.
#pragma once

// The static deflection (ft) of the gear at full weight `m_max` (lb): 0.1 at 1 lb rising
// linearly to 1.0 at 100,000 lb and above.
float ACF_static_deflection(float m_max);

// One step on veh[p] after ACF_autoset: with gear, every part and gear spring and damper from the
// weight, the gear legs extended, the tail-sitter test, the gear stiffness corrections and one
// relaxation step of h_eqlbm and the_eqlbm (each moves at most 0.05 ft and 0.05 degree; a value
// that runs away or is not a number is reset to 0); without gear, the resting height from the
// body grids. A slot outside the aircraft slots is left alone.
void ACF_contact_rest_step(int p);
