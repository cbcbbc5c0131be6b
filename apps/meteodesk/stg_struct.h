// The briefing tool's settings record: the chosen airports, cruise altitude and speed.
//
// One global instance, `stg`, defined by this program alone: zero at load, given its defaults
// at start-up; main thread only.
#pragma once
#include <cstdint>
#include <type_traits>

struct stg_struct {
  std::int32_t dep_sel;  // departure airport, index in vec_apt
  std::int32_t dep_hil;  // highlighted line of the departure list
  std::int32_t arr_sel;  // destination airport, index in vec_apt
  std::int32_t arr_hil;  // highlighted line of the destination list
  float alt;             // cruise altitude, feet
  float Vcruise;         // cruise speed, knots
};

static_assert(std::is_trivially_copyable_v<stg_struct>);

extern stg_struct stg;
