// The weapons room: stores attached and dropped, guns and rockets fired, and the rounds and
// marks they leave.
//
// One gun bullet or rocket in free flight, in the global list `vec_bro` shared by all aircraft.
// An element whose `type` is 0 is free and is reused before the list grows; the list never
// shrinks. Main thread only.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

inline constexpr int BRO_BURN_PHASES = 3;  // motor phases of a rocket
// Rounds in flight at most: rates and round counts come from weapon files, and rockets fly until
// the region edge, so ten aircraft firing could otherwise grow the list without bound.
inline constexpr int BRO_MAX_ROUNDS = 10000;

struct vec_bro_struct {
  int32_t type;  // 0 free, 3 gun bullet, 4 rocket
  float S;       // frontal area, m^2
  float mass;    // kg
  float burn_duration[BRO_BURN_PHASES];  // remaining burn time of each phase, s
  float burn_thrust[BRO_BURN_PHASES];    // thrust of each phase, N
  float ratx, raty, ratz;  // unit direction of fire, world axes
  float vx, vy, vz;        // velocity, m/s, world axes
  float x, y, z;           // position, local m
};

static_assert(std::is_trivial_v<vec_bro_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern std::vector<vec_bro_struct> vec_bro;
