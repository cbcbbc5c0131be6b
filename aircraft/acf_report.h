// Number and name formatting shared by the build-up stages' report in "Aviorna.out".
#pragma once
#include <iomanip>
#include <ostream>
#include <string>

#include "core/stl_struct.h"

// A number written in fixed notation, `width` characters wide with `decimals` decimals.
struct acf_num {
  float value;
  int width;
  int decimals;
};

inline std::ostream& operator<<(std::ostream& out, const acf_num& n) {
  const std::ios_base::fmtflags flags = out.flags();
  const std::streamsize precision = out.precision();
  out << std::fixed << std::setw(n.width) << std::setprecision(n.decimals) << n.value;
  out.flags(flags);
  out.precision(precision);
  return out;
}

// The language text that names surface or body `part` (texts 1200 onwards).
inline const std::string& ACF_part_name(int part) {
  static const std::string none;
  const int id = 1200 + part;
  return (part >= 0 && id < STL_TEXTS) ? stl.text[id] : none;
}
