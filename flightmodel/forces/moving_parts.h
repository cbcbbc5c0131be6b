// The moving-parts step of an aircraft slot and what its stages share.
//
// update_def_angles (forces_stages.h) runs its stages in one fixed order; the gear, door,
// speed-brake, vectoring, throttle and collective stages are in moving_parts.cpp, the wing
// geometry, incidence, actuator and control-surface stages in moving_surfaces.cpp. Angles in
// degrees, commands -1..1, mnw.prd_FM the period of the frame. Main thread.
#pragma once

#include "core/acf_parts_struct.h"

// The surfaces 8..55 of a slot that are there, in ascending order. The step finds them once:
// none of its stages fails a panel or tears one off, and asking every slot in each of the four
// surface stages cost more than the stages' work on the few surfaces an aircraft has.
struct ms_surfaces_struct {
  int count = 0;
  int index[ACF_WINGS];
};
// Fills `out` with the surfaces of slot p that has_this_wing finds there.
void MS_present_surfaces(int p, ms_surfaces_struct& out);

// A command with a dead band round the centre: within +-0.5 it is 0, beyond it runs linearly out
// to +-1 at +-1.
void breakout(float* val);

// Sweep, dihedral and incidence of slot p's surfaces s, with the wing tilt for roll.
void MS_surface_geometry(int p, const ms_surfaces_struct& s);
// The stabiliser incidence the speed adds, degrees.
float MS_speed_incidence(int p);
// Element incidence increments of the surfaces of s up to 39; vert_nace_add is the vectoring
// stage's nacelle angle, speed_inc the speed stage's increment.
void MS_element_incidence(int p, const ms_surfaces_struct& s, float vert_nace_add,
                          float speed_inc);
// Actuators that need electrical power, then the flap and slat requests.
void MS_actuators(int p);
// Control-surface and flap deflections of the surfaces of s up to 39.
void MS_control_deflections(int p, const ms_surfaces_struct& s);
// Sines and cosines of the dihedral and sweep of the surfaces of s.
void MS_surface_trig(int p, const ms_surfaces_struct& s);

// The height of slot p's origin above level ground at which it rests on its extended gear in
// this program (m). The aircraft's h_eqlbm is settled with the editors' wheel, which already
// stands compressed by its static deflection; the simulator's wheel hangs lower by that
// deflection again (stat_def cos the_eqlbm, the gear geometry's term), so the aircraft rests
// higher by the stiffness-weighted mean of those drops over the gear that carry the weight.
// Aircraft without weight-carrying gear (skids, floats, none) rest at h_eqlbm.
float MP_ground_start_height(int p);
