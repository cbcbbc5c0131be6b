// Masses and inertias of a loaded aircraft, and the loads it starts a flight with.
//
// Engines are point masses at their thrust points; the rest of the empty mass (the shell) is
// spread over the wetted area of the flying surfaces (weighted by one half) and of the bodies.
// The results are stored per unit mass so that the flight model can scale them with the current
// mass. Works on a converted slot after the finite-wing build-up.
#pragma once
#include <iosfwd>

// Mass and hub inertia of the propeller of thrust point en, from its blade record and airfoils;
// with `report`, its lines.
void ACF_prop_mass(int p, int en, std::ostream* report);

// Engine masses and rotating inertias, the bodies' areas and centroids, and the aircraft's
// Jxx/Jyy/Jzz_unitmass (from the file's radii of gyration when the designer gave them).
// Without any wetted area the shell adds no inertia; without an empty mass the unit-mass
// inertias are 0.
void ACF_engine_shell_masses(int p, std::ostream* report);

// The initial loads of flt[p]: fuel per tank, jettisonable and fixed load (after the weapons are
// read); for slot 0 also a random airframe time.
void ACF_initial_loads(int p);
