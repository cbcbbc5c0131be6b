// Stage 7 of the force pass of the user's aircraft: every engine's state, the forces of jets,
// rockets, propellers and rotors, manoeuvring rockets, JATO and puffers, and the balance between
// the generators and the batteries (FS_propulsion in flightmodel/forces/forces_stages.h runs them in
// order). Aircraft slot 0; main thread.
#pragma once

struct flt_struct;

// Shares the electrical load among the generators of num_engines engines and charges or drains
// each engine's battery over one period prd (s). gen[e] is engine e's generator output ratio
// (0..1), read for e below num_engines. With no engines the battery of entry 0 reads full.
void PROP_electrical_balance(flt_struct& f, int num_engines, const float* gen, float prd);

// Thrust of a plain rocket engine en (kind 6), into the force sums (the jets' thrust is
// do_a_jet's, flightmodel/propulsion/jet_rocket.h).
void PROP_rocket_force(int en);
// The manoeuvring rockets while their timeout runs.
void PROP_manoeuvring_rockets();
// The jet-assisted take-off bottles while they burn.
void PROP_jato();
// The reaction-control puffers' moments while they are switched on.
void PROP_puffers();
