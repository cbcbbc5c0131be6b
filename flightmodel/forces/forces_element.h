// The aerodynamics of one element of a lifting surface or blade of the user's aircraft (slot 0):
// section coefficients from the surface's four airfoil tables, corrected for Reynolds number,
// span position, compressibility, finite span, sideslip, ground effect, slats, controls, drag
// divergence and ice, or from a thin double-wedge section above Mach 1; the forces they give;
// and the increments the deflected controls and flaps add.
//
// en is the surface (0..7 propeller and rotor discs, 8..55 wings, tails, fins and pylons), el the
// element from the root (0..9), bld the blade (0..3; 0 on a wing). The caller sets the element's
// local speed, angle of attack and flow turn in flt[0].wing[en] first. Angles in degrees; lift
// across and drag along the reference flow in newtons, moment in newton-metres. Every table
// lookup writes the surface's `stalled`. Main thread.
#pragma once
#include "core/flt_struct.h"

// What the element force needs of surface en that stays the same for all its elements and
// blades through one stage of a pass: which of its four airfoil tables are one and the same
// (the names compared once rather than for every element), its effective aspect ratio in the
// present sideslip, the ice on it, the zero-lift angle of each airfoil table and the slats'
// factor (a division and a product an element would otherwise repeat for every lookup),
// the products of the surface's constants with the span loading of each blade, taken in the
// order the element's formulas multiply them so that every element gets the same numbers as
// from the formulas themselves, and whether the pass is being reported. A stage takes it
// before its element loop and must not change the surface's names, tables, shape factors,
// dihedral, span loading or ground-effect factors, the sideslip, the slat deployment or the
// ice inside that loop.
struct fe_surface_struct {
  int en = 0;
  bool tip0_is_root0 = false;   // Tafl0 names Rafl0's airfoil
  bool root1_is_root0 = false;  // Rafl1 names Rafl0's
  bool tip1_is_tip0 = false;    // Tafl1 names Tafl0's
  bool one_airfoil = false;     // all four name one airfoil
  float ar_eff = 0.0f;
  float ice = 0.0f;
  float al_zero[2][2] = {};  // deg, by [tip][Reynolds number] table
  float slat_fac = 1.0f;     // lift factor of the slatted elements
  float moment_shift = 0.0f;  // delta_fac x 0.25, the moment a unit of lift shifts
  // By blade: Q_centroid_loc x al_D_al0 (the lookup's angle reduction), cl_D_cl0 x
  // Q_centroid_loc and cm_D_cm0 x Q_centroid_loc (the finite-span scaling), and the induced
  // drag's denominator, 0 where the surface has no defined induced drag.
  float spread_fac[FLT_BLADES] = {};
  float cl_fac[FLT_BLADES] = {};
  float cm_fac[FLT_BLADES] = {};
  float induced_den[FLT_BLADES] = {};
  bool report = false;
};
fe_surface_struct FE_surface(int en);

// F_el_force for an element of the surface s describes.
float FE_element_force(const fe_surface_struct& s, float modcl, float modcd, float modcm,
                       float* lift, float* drag, float* momt, int el, int bld);

// One element's share of FE_element_forces: which element and blade and its control increments,
// which the caller fills, and what FE_element_force would give back for it. No field has a
// default: the loops keep arrays of these on the stack, and clearing them every pass cost more
// than filling the few fields they use.
struct fe_element_job_struct {
  int el, bld;
  float modcl, modcd, modcm;
  float lift, drag, momt;
  float cl;     // FE_element_force's return value
  int stalled;  // the surface's stall flag as this element's force leaves it
};
// FE_element_force for the n elements of jobs on the surface s, in turn, exactly as n calls
// would work them out. The element loops run it once for a surface's elements or a blade
// element's positions, which keeps the surface's values at hand across them.
void FE_element_forces(const fe_surface_struct& s, fe_element_job_struct* jobs, int n);

// Lift, drag and pitching moment of the element with the control increments modcl, modcd and
// modcm; returns the element's lift coefficient before its flow turn.
float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt,
                 int en, int el, int bld);
// Coefficients at and above Mach 1 from a double-wedge section of thickness ratio trat.
void Fco_supersonic(float trat, float Mach, float modcl, float modcd, float modcm, float* cl,
                    float* cd, float* cm, int en, int el, int bld);

// Adds what control kind con_type (CTRL_* of aircraft/geometry/geometry.h) deflected by def
// degrees adds on element el of surface en to the totals of angle of attack and of lift, drag and
// moment coefficient. label names the control and is not used; is_end marks controls at the
// surface's end (ailerons and the drag rudder), whose angle ratio counts twice.
void set_con_eff(int en, int el, int con_type, float def, float* al_inc_tot, float* cl_inc_tot,
                 float* cd_inc_tot, float* cm_inc_tot, const char* label, int is_end);
// Share 0..1 of a flap's full effect at def_deg degrees of deflection.
float flap_cl_rat(float def_deg);

// A force given along the flight path (drag A positive aft, side S, lift Nl; N), turned into
// aircraft axes with the aircraft's own angle of attack and sideslip and added with its moments
// at (x, y, z) (m, aircraft axes) into the aerodynamic sums of f.
void FE_add_path_force(flt_struct& f, float A, float S, float Nl, float x, float y, float z);
