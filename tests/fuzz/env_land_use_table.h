// A land-use table for the legacy tile fuzz targets and their seeds: the letter and version
// lines, five free lines and 80 records, as the generated one is laid out.
#pragma once
#include <string>

inline std::string ENV_FUZZ_land_use_table() {
  std::string s = "I\n3 version\none\ntwo\nthree\nfour\nfive\n";
  for (int k = 0; k < 80; ++k)
    s += "use" + std::to_string(k) + " " + std::to_string(k < 2 ? 14 + k : k + 1) + " tex" +
         std::to_string(k % 12) + "\n";
  return s;
}
