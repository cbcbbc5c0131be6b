// The traffic benchmarks' pattern: the AI trainers of slots 1..count in the pattern of one
// 2,500 m runway at the region centre, five inbound to the start of the 6 nm final and the rest on
// the final, more than 500 m apart. One layout, so the benchmarks' figures compare.
#pragma once

#include <memory>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/flight_traffic.h"

// Makes the runway (kept in `airport`) and places the slots, which must be loaded.
inline void BENCH_place_pattern_traffic(int count, std::unique_ptr<flight_airport_class>& airport) {
  airport = std::make_unique<flight_airport_class>(std::vector<flight_runway_struct>{{}});
  double rx = 0.0, ry = 0.0, rz = 0.0;
  airport->runway_xyz(0, &rx, &ry, &rz);
  const double final_start = 6.0 * con.nmtomtrs + 0.45 * 2500.0;
  for (int p = 1; p <= count; ++p) {
    const bool inbound = p <= 5;
    flight_slot_place_struct w;
    w.x = rx + 50.0 * p;
    w.z = rz + (inbound ? final_start + 1000.0 * p : 2000.0 * (p - 5));
    w.y = inbound ? 400.0 : 0.052 * (w.z - rz);
    w.psi = 0.0f;
    w.V_msc = (inbound ? 1.5f : 1.0f) * veh[p].V_ref_ms;
    w.ai_app_mode = inbound ? 1 : 2;
    FLIGHT_place_slot(p, w);
  }
}
