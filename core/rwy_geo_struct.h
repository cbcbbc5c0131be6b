// Built geometry of one runway record: its pavement strip and its lights, in the region's local
// frame (metres; x east, y up, z south).
//
// The global list `vec_rwy_geo` gets one element per runway record built since the region
// started; the runway record's `geo_ind` is the element's index. Main thread only.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

// One cross-section of the strip. The quad from this cross-section to the next shows `tex`; left
// and right are as seen from end 0 looking towards end 1.
struct vec_rwy_pol_struct {
  uint16_t tex;      // texture number of the quad that starts here
  float xyz[2][3];   // left edge point (0) and right edge point (1)
  float nrm[3];      // unit surface normal
};

// One light.
struct vec_apt_lit_struct {
  // Direction digit x 1000 plus a colour code: digit 0 is seen from every direction, 1 only
  // within 90 degrees of the runway's heading, 2 only from the other side.
  uint16_t color;
  float xyz[3];  // local position
};

// Owns both lists; destruction frees the lights, then the strip.
struct vec_rwy_geo_struct {
  std::vector<vec_rwy_pol_struct> vec_rwy_pol;  // the pavement strip, end 0 first
  std::vector<vec_apt_lit_struct> vec_apt_lit;  // the lights
};

static_assert(std::is_trivial_v<vec_rwy_pol_struct>);
static_assert(std::is_trivial_v<vec_apt_lit_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern std::vector<vec_rwy_geo_struct> vec_rwy_geo;
