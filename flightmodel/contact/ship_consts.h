// The two sailing ships as the deck contact and the vessels' own code both see them: how high
// each deck lies above the ship's reference point on the water, and how fast each ship sails.
// One set of numbers, so the deck the aircraft stands on is the deck that is drawn and tested.
#pragma once

inline constexpr int SHIP_CARRIER = 0;  // env.boat_* entry of the aircraft carrier
inline constexpr int SHIP_FRIGATE = 1;  // env.boat_* entry of the frigate

inline constexpr float SHIP_CARRIER_DECK_M = 21.0f;  // flight deck above the reference point
inline constexpr float SHIP_FRIGATE_DECK_M = 7.0f;   // helideck above the reference point
inline constexpr float SHIP_CARRIER_SPEED_MPS = 15.0f;
inline constexpr float SHIP_FRIGATE_SPEED_MPS = 10.0f;
