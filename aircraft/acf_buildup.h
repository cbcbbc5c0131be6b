// The finite-wing build-up: each surface's elements prepared, touching segments joined into one
// wing, and the joined wing's span, chords, sweeps, aspect and taper ratio, Oswald efficiency
// (with the biplane correction) and the lift-slope factors the flight model applies to the 2-D
// airfoil data. Runs on a converted slot (metres about the centre of gravity) with its airfoils.
#pragma once
#include <iosfwd>

// Every existing surface: element length, stall angle from its airfoils, current sweep and
// dihedral with their sines and cosines in the flight record. A surface without elements gets
// element length 0.
void ACF_prepare_elements(int p);

// The per-surface build-up; with `report` each surface's block goes there.
void ACF_build_wings(int p, std::ostream* report);

// The two lift-slope factors of a finite wing of aspect ratio AR and efficiency e: the angle
// stretch al_D_al0 and the lift reduction cl_D_cl0, whose product is the 3-D over 2-D slope.
void ACF_lift_slope_split(float AR, float e, float* al_D_al0, float* cl_D_cl0);
