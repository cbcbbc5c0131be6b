// The height and surface of the ground under a point of the local frame (x east, y up, z south,
// metres).
//
// return_terrain_y answers every caller with the terrain mesh (or, where no triangle is loaded,
// the sea-level sphere). The user's own aircraft's slots (checker 0 and 82..188) also see the
// surfaces that are not terrain: an object top, the carrier's or the frigate's deck, the runways
// of the local airport, terrain received over the network, and small bumps that roll the ground
// under the wheels. The description of the surface is left in env for the caller to read at once:
// terrain_ctr (a point of the plane), terrain_nrm (its normal, x and z the negated slopes),
// terrain_vel (the surface's velocity, m/s), terrain_nrm_CG (copy for checker 0), and on a runway
// over_rwy_this, roughness and surf_tex. The next query overwrites them.
//
// Within 2,500 m of the region's bounds, and for a non-finite point, the answer is 0 and nothing
// is written. Runway records, strips and ship poses are checked before use: a bad index is no
// runway, a ship pose that is not all numbers is no deck. Main thread only.
#pragma once

// Surface height (m) under (x, z); checker is the caller's terrain-cache slot.
float return_terrain_y(float x, float z, int checker);

// 1 when (x, z) lies on a runway of the local airport (msc.loc_apt_wrl), with the airport, the
// runway record, its geometry and the cross-section that closes the segment under the point;
// 0 else, the outputs untouched.
int find_rwy_pol(int* apt_wrl, int* rwy_wrl, int* rwy_geo, int* rwy_pol, float x, float z);

// The frame's reset of what the drawing pass finds under the user's aircraft: roughness, the
// surface code (kept while terrain comes over the network), the deck flags, and the object and
// runway flags, whose "this frame" values become "last frame".
void reset_surface_findings();
