// The geographic position of an aircraft slot, from its place in the local frame.
#pragma once

// dob_lat, dob_lon and dob_ele of flt[p] from dob_x, dob_y, dob_z, then the six float copies
// dat_x .. dat_ele. A slot outside 0..ACF_SLOTS-1 is left alone. Main thread.
void update_geo_position(int p);
