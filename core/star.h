// The star field's display lists: the planet's star catalogue as one display list of points per
// brightness band. One instance, the global star, main thread only; the star field builds and
// draws it (render/star.h).
#pragma once

const int STAR_BANDS = 6;

class star_class {
 public:
  // Display-list names of the brightness bands, brightest first; 0 while none is recorded.
  int DL_stars[STAR_BANDS];
};

// Defined with the other globals in core/hl_types.cpp.
extern star_class star;
