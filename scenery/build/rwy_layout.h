// The four ground corners of one runway, taxiway or helipad record, blast pads included, in the
// region's local frame (metres; x east, y up, z south). The runway build lays its strips between
// them, the airport grid takes the airport's area from them, and the map, the airport window and
// the airport drawing call the same function from above. Main thread only: it reads the region
// held in env and con.
#pragma once

struct vec_apt_struct;
struct vec_rwy_struct;

// Corner indices: end 0 is the end the record's number names; left and right are seen from end 0
// looking towards end 1.
enum : int { RWY_END0_LEFT = 0, RWY_END0_RIGHT = 1, RWY_END1_LEFT = 2, RWY_END1_RIGHT = 3 };

// Blast-pad or displaced-threshold lengths of both ends, packed into one float in feet: the whole
// part (towards zero) is end 0's, the fraction x 10000 end 1's. A value that is not a number or
// infinite packs nothing, and one beyond a billion feet either way is held there first, so the
// positions made from it stay within single precision. frac_ft keeps the fraction's own digits
// (150.03 gives 299.99 ft).
void RWY_unpack_ft(float packed, double* whole_ft, double* frac_ft);

// Corners of runway `rwy` of airport `apt`: centred on its lat, lon at the airport's elevation,
// turned by its true heading plus the grid turn there, half its width to each side, and half its
// length plus each end's blast pad (in whole feet) along it; every corner at the centre's y.
void RWY_layout_corners(const vec_apt_struct& apt, const vec_rwy_struct& rwy,
                        float corner_xyz[4][3]);

// The same for runway rwy_wrl of airport apt_wrl of vec_apt; an index outside the lists gives
// four corners at the origin.
void build_rwy_layout(int apt_wrl, int rwy_wrl, float corner_xyz[4][3]);
