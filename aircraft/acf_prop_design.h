// The twist and sweep of an aircraft's propeller blades, derived from its design point: the
// aircraft editor recomputes them every frame, the default-data generator once per aircraft.
//
// Works on veh[p] in file units (feet, knots, rpm, degrees), after ACF_autoset. Main thread.
#pragma once

// For every thrust point of aircraft p that carries a propeller disc: a fixed-pitch propeller or
// lift fan (prop_type 0 or 6) loses its pitch range; the blade gets 10 elements; each element's
// sweep moves 5 degrees per second of period_s toward the sweep at which its speed through the
// air equals des_kts_prp (kept within 0..90 degrees); its twist is the angle of the helix it
// follows at des_rpm_prp and des_kts_acf, absolute for fixed-pitch propellers and lift fans,
// relative to the tip for the others. A slot outside the aircraft slots is left alone.
void ACF_prop_design(int p, float period_s);
