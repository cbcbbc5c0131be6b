// One propeller, rotor, lift fan or tail rotor of the user's aircraft, blade element by blade
// element, for one pass of the force build-up. Aircraft slot 0; main thread.
#pragma once

// The forces and moments of disc en, added into flt[0]'s sums.
void do_a_prop(int en);
// One momentum-theory relaxation step of the induced speed dv_total_now (m/s) for thrust t (N)
// through area s (m^2) with geometric inflow vgeo (m/s).
float get_dv_total(float dv_total_now, float t, float s, float vgeo);
