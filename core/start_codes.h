// The codes of a flight start, as init_flt_0 takes them (type_start1, type_start2): the kind of
// start and, for an airport start, the placement. The simulator starts flights
// (sim/flight_start.h); the shell, the flight model and the network ask for them through their hook
// records. Constants only.
#pragma once

inline constexpr int START_AT_AIRPORT = 608;  // the current airport, with a placement below
inline constexpr int START_RAMP = 600;        // at the selected ramp start location
inline constexpr int START_RUNWAY = 601;      // on the selected runway, 10 m inside its end
inline constexpr int START_VFR_FINAL = 602;   // on a 3 nm final to it
inline constexpr int START_IFR_FINAL = 603;   // on a 10 nm final to it
inline constexpr int START_CUSTOM = 1200;     // stg's custom position and speed
inline constexpr int START_CATAPULT = 4204;   // on the carrier's catapult
// A start code no start knows: the shared reset at the local origin. An airport start that has
// no airport, runway or start location to stand on becomes this.
inline constexpr int START_NO_PLACE = 0;
