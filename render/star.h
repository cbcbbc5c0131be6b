// The star field: the planet's star catalogue as one display list of points per brightness band.
// One instance, the global star, main thread only.
//
// The catalogue "astro.dat" is text with the common two-line header ("I" or "A", then version
// "740"), then one star a line: right ascension in hours, declination in degrees, brightness
// number (visual magnitude, brightest first), label. A record past 24 hours closes the band being
// recorded; a line "99" ends the catalogue.
#pragma once

#include "core/star.h"

// Reads the planet's catalogue into the band lists, deleting the lists of an earlier build.
// A missing file or a wrong header changes nothing. GL context current.
void STAR_build();
// Draws the stars under the caller's sky matrix at brightness `brat` (0..1) with
// `view_sig_earth_rat` the square root of the air density at the eye relative to Earth's sea
// level (thin air shows fainter stars).
void STAR_plot(float brat, float view_sig_earth_rat);

// Where the catalogue parser puts what it reads: a band's list begins, a star's position on the
// sky sphere, the list being recorded ends.
class star_sink_class {
 public:
  virtual ~star_sink_class() = default;
  virtual void begin_band(int band) = 0;
  virtual void vertex(float x, float y, float z) = 0;
  virtual void end_list() = 0;
};

// Whether the bytes carry the catalogue's header (letter line, version "740").
bool STAR_header_ok(const unsigned char* data, long size);
// Parses a whole catalogue (header included) into the sink; false, emitting nothing, when the
// header is refused. A list is only ended while one records, stars arriving while none records
// are dropped, and a list still open at the end line or the end of the data is ended. Stars
// with a non-finite field are skipped.
bool STAR_parse(const unsigned char* data, long size, star_sink_class& sink);

// Opacity level (0..1) of each band for the air at the eye.
void STAR_band_levels(float view_sig_earth_rat, float levels[STAR_BANDS]);

