// The star field: the planet's star catalogue recorded into one display list per brightness
// band and drawn as points. One instance, the global star, main thread only.
#pragma once

const int STAR_BANDS = 6;

class star_class {
 public:
  void star_build();
  void star_plot(float brat_star, float view_sig_earth_rat);

  // Display-list names of the brightness bands, brightest first; 0 until the first build.
  int DL_stars[STAR_BANDS];
};

// Defined with the other globals in core/hl_types.cpp.
extern star_class star;
