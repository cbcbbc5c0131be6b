// The star field: the planet's star catalogue as one display list of points per brightness band.
// One instance, the global star, main thread only.
#pragma once

const int STAR_BANDS = 6;

class star_class {
 public:
  // Draws the stars under the caller's sky matrix at brightness `brat` (0..1), `sig` the share
  // of the sky the atmosphere leaves visible (0..1).
  void star_plot(float brat, float sig);

  // Display-list names of the brightness bands, brightest first; 0 while none is recorded.
  int DL_stars[STAR_BANDS];
};

// Defined with the other globals in core/hl_types.cpp.
extern star_class star;
