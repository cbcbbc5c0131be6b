// Wraps, number text and the random helpers.
#include "core/util.h"

#include <cstdint>

#include "core/hl_types.h"
#include "platform/random.h"

// Farther out than this many spans, the value is first reduced with a remainder; nearer in, the
// span is added or subtracted one at a time, which is what every caller's result is built on.
static constexpr int WRAP_STEP_SPANS = 8;

// W is a wider type for the reduction, so that v - hi cannot overflow.
template <typename T, typename W>
static T wrap_by_span(T v, T lo, T hi) {
  // Most values are already inside; they come back unchanged by every path below.
  if (v >= lo && v <= hi) return v;
  const T del = hi - lo;
  if (!(del > 0) || !std::isfinite(v) || !std::isfinite(del)) return v;
  // Keep the side the value comes from: from above, an exact multiple of the span lands on hi;
  // from below, on lo.
  const W wdel = static_cast<W>(hi) - static_cast<W>(lo);
  if (static_cast<W>(v) > static_cast<W>(hi) + WRAP_STEP_SPANS * wdel) {
    v = static_cast<T>(static_cast<W>(hi) + std::fmod(static_cast<W>(v) - static_cast<W>(hi), wdel));
  } else if (static_cast<W>(v) < static_cast<W>(lo) - WRAP_STEP_SPANS * wdel) {
    v = static_cast<T>(static_cast<W>(lo) - std::fmod(static_cast<W>(lo) - static_cast<W>(v), wdel));
  }
  // A span below the value's resolution could never move it; the bound ends the loops then.
  for (int n = 0; v < lo && n <= 2 * WRAP_STEP_SPANS + 2; n++) v += del;
  for (int n = 0; v > hi && n <= 2 * WRAP_STEP_SPANS + 2; n++) v -= del;
  return v;
}

float fltwrap_outside(float v, float lo, float hi) {
  return wrap_by_span<float, double>(v, lo, hi);
}

double dobwrap(double in, double min, double max) { return wrap_by_span<double, long double>(in, min, max); }

int intwrap(int in, int min, int max) {
  const int64_t del = static_cast<int64_t>(max) - min + 1;
  if (del <= 0) return in;
  int64_t v = in;
  if (v < min) v += (min - v + del - 1) / del * del;
  if (v > max) v -= (v - max + del - 1) / del * del;
  return static_cast<int>(v);
}

void int_to_str(int num, char* str, int min_len, int show_sign) {
  // Magnitude in 64 bits, so the most negative int keeps all its digits.
  int64_t mag = num;
  const bool neg = mag < 0;
  if (neg) mag = -mag;
  int pos = 0;
  if (neg) {
    str[pos++] = '-';
  } else if (show_sign) {
    str[pos++] = '+';
  }
  int64_t pow10 = 1000000000;
  for (int k = 9; k >= 1; k--) {
    if (mag > pow10 - 1 || min_len > k) str[pos++] = int_to_chr(static_cast<int>(mag / pow10 % 10));
    pow10 /= 10;
  }
  str[pos++] = int_to_chr(static_cast<int>(mag % 10));
  str[pos] = 0;
}

void int_to_str(int num, std::string* str, int min_len, int show_sign) {
  char text[12];
  int_to_str(num, text, min_len, show_sign);
  *str = text;
}

int chr_to_int(char c) {
  if (c == '+') return 1;
  if (c == '-') return -1;
  if (c >= '0' && c <= '9') return c - '0';
  return 0;
}

bool str_is_int(const std::string& s) {
  for (char c : s) {
    if (!(c == '+' || c == '-' || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

int str_to_int(const std::string& s) {
  if (s.empty() || s.size() > 9 || !str_is_int(s)) return -1;
  int sum = 0;
  int pow10 = 1;
  for (size_t i = s.size(); i-- > 0;) {
    sum += chr_to_int(s[i]) * pow10;
    pow10 *= 10;
  }
  return sum;
}

int str_to_int(const char* s) { return s ? str_to_int(std::string(s)) : -1; }

int int_rand(int lo, int hi) {
  if (hi == lo) return lo;
  const int64_t r = PLAT_rand();
  return static_cast<int>(lo + r * (static_cast<int64_t>(hi) - lo + 1) / 32768);
}

int int_seedrand(int lo, int hi, unsigned int seed) {
  const double span = static_cast<double>(hi) - lo + 1.0;
  return static_cast<int>(lo + static_cast<int64_t>(span * randrat[seed % 10000u]));
}

float flt_seedrand(float lo, float hi, int seed) {
  const int i = ((seed % 10000) + 10000) % 10000;
  return lo + (hi - lo) * randrat[i];
}

float flt_rand(float lo, float hi) {
  const float r = static_cast<float>(PLAT_rand());
  return lo + r * (hi - lo) / 32767.0f;
}
