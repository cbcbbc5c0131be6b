// Small numeric helpers every layer shares: limits, ranges, interpolation, wraps, rounding,
// number text and the random helpers over the project generator.
//
// All are pure functions of their arguments (the random helpers advance the one generator).
// Floats stay in single precision where the flight model and the instruments expect the exact
// single-precision results.
#pragma once
#include <cmath>
#include <string>

#include "core/con_struct.h"

// ---- limits and ranges ------------------------------------------------------------------------

// v limited to lo..hi; the lower bound is tested first, so with lo > hi every v >= lo gives hi.
inline int intlim(int v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
inline int intmax2(int a, int b) { return a > b ? a : b; }
// 1 when lo <= v <= hi.
inline int intrange(int v, int lo, int hi) { return lo <= v && v <= hi ? 1 : 0; }

inline float fltlim(float x, float lo, float hi) {
  if (x < lo) return lo;
  if (x > hi) return hi;
  return x;
}
inline float fltmax2(float a, float b) { return a > b ? a : b; }
inline float fltmin2(float a, float b) { return a < b ? a : b; }
inline float fltmax3(float a, float b, float c) { return fltmax2(fltmax2(a, b), c); }
// 1 when x1 <= x <= x2; a NaN value or bound gives 0, and so do reversed bounds.
inline int fltrange(float x, float x1, float x2) { return x >= x1 && x <= x2 ? 1 : 0; }

inline float sqr(float x) { return x * x; }
// Length of a plane vector and of a 3-vector.
inline float pythag(float p, float q) { return std::sqrt(p * p + q * q); }
inline float pythag(float a, float b, float c) { return std::sqrt(a * a + b * b + c * c); }

// The plane vector (x, z) turned by hdng degrees (con.degtorad must be set): its x and its z.
// The map and its symbols place world objects with these.
inline float rx3d(float x, float z, float hdng) {
  const float h = hdng * con.degtorad;
  return x * std::cos(h) - z * std::sin(h);
}
inline float rz3d(float x, float z, float hdng) {
  const float h = hdng * con.degtorad;
  return z * std::cos(h) + x * std::sin(h);
}

// ---- interpolation ----------------------------------------------------------------------------

// The line through (x1, y1) and (x2, y2) at x; the mean of y1 and y2 when x1 equals x2.
inline float extrap(float x1, float y1, float x2, float y2, float x) {
  if (x1 == x2) return (y1 + y2) * 0.5f;
  return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}
// As extrap, but held within the range of y1 and y2.
inline float interp(float x1, float y1, float x2, float y2, float x) {
  if (x1 == x2) return (y1 + y2) * 0.5f;
  const float y = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
  const float lo = y1 < y2 ? y1 : y2;
  const float hi = y1 < y2 ? y2 : y1;
  if (y < lo) return lo;
  if (y > hi) return hi;
  return y;
}

// ---- wraps ------------------------------------------------------------------------------------
// A value is brought into lo..hi by whole spans: the span is added while it is below lo, then
// subtracted while it is above hi, so both ends stay as they are (hi stays hi, lo stays lo).
// Values a few spans out give exactly the result of that repeated adding; values far out are
// reduced with a remainder first, so huge values end at once. A NaN or infinite value, a zero
// span and a reversed range return the value unchanged.

// The reduction of a value outside lo..hi, fltwrap's out-of-line part.
float fltwrap_outside(float v, float lo, float hi);
// Most values are already inside (needles, headings, angles each frame): they come back at once,
// without the call.
inline float fltwrap(float v, float lo, float hi) {
  return v >= lo && v <= hi ? v : fltwrap_outside(v, lo, hi);
}
double dobwrap(double in, double min, double max);
// Span max - min + 1 (a closed integer range).
int intwrap(int in, int min, int max);

// ---- rounding ---------------------------------------------------------------------------------

// Nearest integer, halves away from zero; the half is added in double precision, so
// 0.49999997 gives 0. Values beyond the int range saturate to it and NaN gives 0.
inline int intround(float in) {
  const double s = in < 0.0f ? static_cast<double>(in) - 0.5 : static_cast<double>(in) + 0.5;
  if (!(s == s)) return 0;
  if (s >= 2147483647.0) return 2147483647;
  if (s <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(s);
}

// ---- number text ------------------------------------------------------------------------------

// '0' + d for 0..9, '0' for any other value.
inline char int_to_chr(int d) { return d >= 0 && d <= 9 ? static_cast<char>('0' + d) : '0'; }

// num as decimal text: '-' when negative, else '+' when show_sign is set; then at least min_len
// digits (1..10), zeros in front. `str` must hold 12 bytes.
void int_to_str(int num, char* str, int min_len, int show_sign);
void int_to_str(int num, std::string* str, int min_len, int show_sign);

// 1 for '0'..'9'.
inline char chr_is_int(const char& input) { return input >= '0' && input <= '9' ? 1 : 0; }
// 1 for '+', -1 for '-', the digit's value for '0'..'9', else 0.
int chr_to_int(char c);
// True when every character is a digit, '+' or '-' (so also for the empty text).
bool str_is_int(const std::string& s);
// Sum of chr_to_int of each character times its power of ten (so "+500" is 1500 and "-500"
// is -500); -1 unless the text has 1 to 9 characters that pass str_is_int. A null text is -1.
int str_to_int(const std::string& s);
int str_to_int(const char* s);

// ---- random helpers (the project generator, 0..32767) -----------------------------------------

// lo + r (hi - lo + 1) / 32768 in integer arithmetic (64-bit, so wide ranges do not overflow);
// lo without a draw when hi equals lo.
int int_rand(int lo, int hi);
// lo + trunc((hi - lo + 1) x randrat[seed mod 10000]) in double: the same seed always gives the
// same value, and no draw is made. randrat must have been filled at start-up.
int int_seedrand(int lo, int hi, unsigned int seed);
// lo + r (hi - lo) / 32767, in single precision.
float flt_rand(float lo, float hi);
// lo + (hi - lo) randrat[seed mod 10000]: the same value for a seed in every call and run, so a
// light keeps its own brightness frame after frame. A negative seed takes the non-negative
// remainder.
float flt_seedrand(float lo, float hi, int seed);
