// Standard-atmosphere air density of the two planets the simulator flies on.
//
// Inline because the aircraft build-up after loading needs it as much as the flight model does.
// Earth's table is kept in feet and slug per cubic foot and converted with the unit factors of
// `con` on every call (start-up sets them); Mars's is metric. Main thread, or any thread while
// nothing changes `con`.
#pragma once

#include "core/con_struct.h"

// Standard density (kg/m3) at height h (metres above sea level) on `planet`: 1 Mars, any other
// value Earth. Linear between the table rows; below the first row its density, above the last
// row (and for a NaN height) 0.
inline float find_standard_rho(int planet, float h) {
  struct row_struct {
    float h, rho;
  };
  // Row 0 at sea level up to 395,000 ft, where the air is taken to end.
  static constexpr row_struct earth_ft_slug[31] = {
      {0.0f, 0.0023769f},     {10000.0f, 0.001756f},  {20000.0f, 0.001267f},
      {30000.0f, 0.0008907f}, {40000.0f, 0.0005873f}, {50000.0f, 0.0003639f},
      {60000.0f, 0.0002256f}, {70000.0f, 0.0001399f}, {80000.0f, 8.594e-05f},
      {90000.0f, 5.253e-05f}, {100000.0f, 3.211e-05f}, {110000.0f, 2.001e-05f},
      {120000.0f, 1.27e-05f}, {130000.0f, 8.19e-06f}, {140000.0f, 5.364e-06f},
      {150000.0f, 3.564e-06f}, {160000.0f, 2.433e-06f}, {170000.0f, 1.693e-06f},
      {180000.0f, 1.2e-06f},  {190000.0f, 8.589e-07f}, {200000.0f, 6.061e-07f},
      {206000.0f, 5e-07f},    {212000.0f, 4e-07f},    {221000.0f, 3e-07f},
      {232500.0f, 2e-07f},    {253000.0f, 1e-07f},    {259000.0f, 8e-08f},
      {268000.0f, 6e-08f},    {280000.0f, 4e-08f},    {300000.0f, 2e-08f},
      {395000.0f, 0.0f}};
  static constexpr row_struct mars_m_kg[13] = {
      {-25000.0f, 0.074f},    {0.0f, 0.01505f},        {5000.0f, 0.009861f},
      {10000.0f, 0.006319f},  {15000.0f, 0.004034f},   {20000.0f, 0.002588f},
      {25000.0f, 0.001603f},  {30000.0f, 0.0009217f},  {35000.0f, 0.0005215f},
      {40000.0f, 0.0002699f}, {45000.0f, 0.0001001f},  {50000.0f, 0.0000402f},
      {55000.0f, 0.0f}};

  row_struct table[31];
  int rows = 0;
  if (planet == 1) {
    for (const row_struct& r : mars_m_kg) table[rows++] = r;
  } else {
    for (const row_struct& r : earth_ft_slug)
      table[rows++] = {r.h * con.fttomtrs, r.rho * con.endtomed};
  }

  for (int i = 0; i + 1 < rows; ++i) {
    const row_struct& lo = table[i];
    const row_struct& hi = table[i + 1];
    if (lo.h <= h && h <= hi.h) {
      if (lo.h == hi.h) return (lo.rho + hi.rho) * 0.5f;
      return lo.rho + (hi.rho - lo.rho) * (h - lo.h) / (hi.h - lo.h);
    }
  }
  return h < table[0].h ? table[0].rho : table[rows - 1].rho;
}
