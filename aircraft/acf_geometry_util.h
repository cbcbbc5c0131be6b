// Geometry services of an aircraft record: body measurement, centre-of-gravity referencing,
// default paint-texture places, door grids and the copying of one surface onto another.
//
// All arithmetic is single precision. They read and write `veh` only (get_MI_S_body also
// reports to the cycle log `cyc` and reads the part names of `stl`). Main thread only.
#pragma once

struct veh_door_struct;

// Measures body en of aircraft p (is_wpn 0: part en, 56..94; is_wpn 1: the body of weapon slot
// en) about its reference point (x, y, z) in the frame the results are wanted in:
//   *s_frn  raised to the largest cross-section when that is larger;
//   *s_sid, *s_top  added to (side and top projected areas);
//   *x_aero, *y_aero, *z_aero  overwritten with the centroid of the wetted area (x_aero = x: the
//          body is symmetric; a body with no wetted area has its centroid at the reference point);
//   *swet_tot and the three unit-mass moments  added to (area-weighted squared distances).
// Only half the outline (points 0 .. r_dim/2 - 1 of each station) is read; the other half is its
// mirror image. A grid larger than the record is taken at the record's size. For the user's
// aircraft (p 0, is_wpn 0) the figures go to `cyc`, and a body with no frontal area is the fatal
// alert naming it. A slot or body outside its range changes nothing.
void get_MI_S_body(int p, int en, int is_wpn, float x, float y, float z, float* s_frn,
                   float* s_sid, float* s_top, float* x_aero, float* y_aero, float* z_aero,
                   float* swet_tot, float* Jxx_unitmass, float* Jyy_unitmass,
                   float* Jzz_unitmass);

// A design location in feet to metres from aircraft p's centre of gravity, reading cgY and cgZ
// at the call: x scaled only (the centre of gravity lies on the plane of symmetry), y and z less
// cgY and cgZ, then scaled. Converting cgY or cgZ itself zeroes it, so the centre of gravity is
// converted last.
void cg_ref_xyz(int p, float* xyz);
void cg_ref_x(float* x);
void cg_ref_y(int p, float* y);
void cg_ref_z(int p, float* z);

// Gives every part, door, speed brake, weapon body (attachments 0..23) and wheel of aircraft p its
// default rectangle in the paint textures. is_old 1 uses the layout of older aircraft files.
void set_base_st(int p, int is_old);

// Builds door's 4 x 4 grid from its corners (xyz1 at [0][0], xyz2 at [0][3], xyz3 at [3][3],
// xyz4 at [3][0], spaced in thirds) and sets its `area` to the grid's projection onto the x-y
// plane. The normals are left as they are.
void set_door_geo(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                  veh_door_struct& door);

// Copies the airfoil names, position and paint place, planform, element incidences and control
// flags, and thickness ratios of surface e1 onto surface e2 (0..55) of aircraft p; opp_side
// nonzero negates the lateral position (dihedral, sweep and incidence are copied as they are).
// Everything else of e2 stays. Surfaces outside 0..55 change nothing.
void copy_foil(int p, int e1, int e2, int opp_side);
