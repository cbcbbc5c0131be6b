// The stages of the force and moment pass of the user's aircraft, which the pass
// (forces_pass.cpp) calls in their order, and the steps of the frame around the half steps that
// belong to them. One header for all, so the pass and the half steps read as their order of
// calls; each body lives with its capability, in the file named beside it.
//
// All act on slot 0 (veh[0], flt[0]) and add into the force sums and moments of flt[0]; p is the
// aircraft slot where a step takes one. Main thread.
#pragma once

// Ground-effect factors of the lifting surfaces (forces_wing.cpp).
void FS_ground_effect_factors();
// Engines, propellers and rotors, rockets, JATO, puffers and the electrical balance; engines burn
// fuel only when burn_fuel is set (forces_propulsion.cpp).
void FS_propulsion(int burn_fuel);
// Tow, winch and slung-load lines (forces_lines.cpp).
void FS_lines();
// Element forces of the wings, tails, fins and pylons (forces_wing.cpp).
void FS_wing_elements();
// Downwash distribution and span loading (forces_wing.cpp).
void FS_downwash_span_loading();
// Forces of the bodies (forces_body.cpp).
void FS_bodies();
// Drag of the landing gear, the fuselage speed brakes and the drag chute (forces_body.cpp).
void FS_gear_sbrk_chute_drag();
// Nose-wheel steering, contact flags and the contact forces on land or water
// (ground_contact.cpp).
void FS_contact();
// The contact stage over water: floats and hulls, the water rudder, the anchor and the splash
// (water_contact.cpp); called by FS_contact in place of the land contact.
void FS_water_branch();
// Water scoop and dump, arrestor wire and catapult (water_contact.cpp).
void FS_scoop_wire_catapult();
// Forces of the carried weapons, firing and release (weapons_fire.cpp).
void force_weapons();

// Flight instruments and gyros of one half step (instruments.cpp).
void update_flight_instruments(int p);
// The readings blocked ports keep and the vacuum gyros' tumble errors back to a flight's start.
void INSTRUMENTS_reset_state();
// Spin, power and indication of gyro 0..3 (0 and 1 vacuum, 2 and 3 electric); the last part of
// the instrument update.
void manage_gyro(int gyro_ind);
// Released weapons in flight, after both half steps (weapons_flight.cpp).
void integ_weapons(int p);
// Moving parts and control-surface deflections, before the half steps (moving_parts.cpp).
void update_def_angles(int p);
