// What flightmodel/forces/forces_element.h keeps for its own folder's code and tests (resets, state
// peeks, inner steps); other folders include flightmodel/forces/forces_element.h alone.
#pragma once
#include "flightmodel/forces/forces_element.h"

// Coefficients below Mach 1 (trat is carried and unused).
void Fco_subsonic(float trat, float drag_div, float Mach, float modcl, float modcd, float modcm,
                  float* cl, float* cd, float* cm, int en, int el, int bld);

// One lookup in table [RT][Re] of surface en at angle of attack alpha.
void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int en, int RT, int Re,
                        int el, int bld);
