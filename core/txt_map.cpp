// Cursor scanners over mapped text: the data files are read in place, one field at a time.
//
// Needs nothing but the standard library, so the fuzz targets and the benchmark compile it alone.
// Every scanner stops at c_max and never reads there; the data carries no terminator.
#include <string>

#include "core/file_io.h"

namespace {

// Integers saturate here: a long run of digits must not overflow, and a field that fits is
// untouched by the limit.
constexpr long long kTxtMapIntLimit = 2147483647LL;
// Reals saturate far below the double's range, so the folding never becomes infinite; the result
// is then held to the float's range.
constexpr double kTxtMapFltLimit = 1e300;
constexpr double kTxtMapFloatMax = 3.4028234663852886e38;

inline bool txt_map_is_eol_byte(unsigned char c) { return c == 0 || c == '\n' || c == '\r'; }

// A number or a word ends at a blank, CR or LF; a NUL does not end it.
inline bool txt_map_ends_field(unsigned char c) { return c == ' ' || c == '\n' || c == '\r'; }

inline void txt_map_skip_spaces(const unsigned char* p, int* c, int max) {
  while (*c < max && p[*c] == ' ') ++*c;
}

}  // namespace

int TXT_MAP_eoln(const unsigned char* MAP_add, int c_use, int c_max) {
  if (c_use >= c_max) return 1;
  return txt_map_is_eol_byte(MAP_add[c_use]) ? 1 : 0;
}

void TXT_MAP_finish_line(const unsigned char* MAP_add, int* c_use, int c_max) {
  while (*c_use < c_max && txt_map_is_eol_byte(MAP_add[*c_use])) ++*c_use;
}

int TXT_MAP_continue(const unsigned char* MAP_add, int c_use, int c_max) {
  if (c_use < 0 || c_use >= c_max) return 0;
  if (c_max - c_use >= 3 && MAP_add[c_use] == '9' && MAP_add[c_use + 1] == '9' &&
      (MAP_add[c_use + 2] == '\r' || MAP_add[c_use + 2] == '\n'))
    return 0;
  return 1;
}

int TXT_MAP_str_match_space(const unsigned char* MAP_add, int* c_use, int c_max,
                            const char* input, int eol_ok) {
  if (*c_use >= c_max) return 0;
  txt_map_skip_spaces(MAP_add, c_use, c_max);
  const int start = *c_use;
  int c = start;
  for (const char* w = input; *w; ++w, ++c) {
    if (c >= c_max || MAP_add[c] != static_cast<unsigned char>(*w)) return 0;
  }
  // The end of the data ends the line too.
  const bool space_after = c < c_max && MAP_add[c] == ' ';
  const bool eol_after = c >= c_max || txt_map_is_eol_byte(MAP_add[c]);
  if (space_after || (eol_ok && eol_after)) {
    *c_use = c;
    return 1;
  }
  return 0;
}

int TXT_MAP_int_scan(const unsigned char* MAP_add, int* c_use, int c_max) {
  if (*c_use >= c_max) return 0;
  int c = *c_use;
  txt_map_skip_spaces(MAP_add, &c, c_max);
  int sign = 1;
  if (c < c_max && MAP_add[c] == '-') {
    sign = -1;
    ++c;
  }
  if (c < c_max && MAP_add[c] == '+') {
    sign = 1;
    ++c;
  }
  // Every byte folds in, digit or not: "5-" reads 47 by design of the format.
  long long value = 0;
  while (c < c_max && !txt_map_ends_field(MAP_add[c])) {
    value = value * 10 + (static_cast<int>(MAP_add[c]) - '0');
    if (value > kTxtMapIntLimit) value = kTxtMapIntLimit;
    if (value < -kTxtMapIntLimit) value = -kTxtMapIntLimit;
    ++c;
  }
  if (c < c_max) ++c;  // the delimiter goes with the field, even a line end
  *c_use = c;
  return static_cast<int>(sign * value);
}

float TXT_MAP_flt_scan(const unsigned char* MAP_add, int* c_use, int c_max) {
  if (*c_use >= c_max) return 0.0f;
  int c = *c_use;
  txt_map_skip_spaces(MAP_add, &c, c_max);
  bool negative = false, fraction = false;
  int decimals = 0;
  double value = 0.0;
  while (c < c_max && !txt_map_ends_field(MAP_add[c])) {
    const unsigned char b = MAP_add[c++];
    if (b == '-') {
      negative = true;
    } else if (b == '+') {
      negative = false;
    } else if (b == '.') {
      fraction = true;
    } else {
      value = value * 10.0 + (static_cast<int>(b) - '0');
      if (value > kTxtMapFltLimit) value = kTxtMapFltLimit;
      if (value < -kTxtMapFltLimit) value = -kTxtMapFltLimit;
      if (fraction) ++decimals;
    }
  }
  if (c < c_max) ++c;
  *c_use = c;
  // Powers of ten up to 10^10 are exact in single precision, so ordinary fields give the same
  // value however the power is formed; a huge count only drives the value to 0.
  double power = 1.0;
  const int power_steps = decimals < 330 ? decimals : 330;  // past 10^308 the power is infinite
  for (int i = 0; i < power_steps; ++i) power *= 10.0;
  double result = value / power;
  if (negative) result = -result;
  if (result > kTxtMapFloatMax) result = kTxtMapFloatMax;
  if (result < -kTxtMapFloatMax) result = -kTxtMapFloatMax;
  return static_cast<float>(result);
}

void TXT_MAP_str_scan_space(const unsigned char* MAP_add, int* c_use, int c_max,
                            std::string* input) {
  if (*c_use >= c_max) return;
  txt_map_skip_spaces(MAP_add, c_use, c_max);
  const int from = *c_use;
  while (*c_use < c_max && !txt_map_ends_field(MAP_add[*c_use])) ++*c_use;
  if (input)
    input->assign(reinterpret_cast<const char*>(MAP_add) + from,
                  static_cast<size_t>(*c_use - from));
}

void TXT_MAP_str_scan_eoln(const unsigned char* MAP_add, int* c_use, int c_max,
                           std::string* input) {
  if (*c_use >= c_max) return;
  txt_map_skip_spaces(MAP_add, c_use, c_max);
  const int from = *c_use;
  while (*c_use < c_max && !txt_map_is_eol_byte(MAP_add[*c_use])) ++*c_use;
  if (input)
    input->assign(reinterpret_cast<const char*>(MAP_add) + from,
                  static_cast<size_t>(*c_use - from));
  TXT_MAP_finish_line(MAP_add, c_use, c_max);
}
