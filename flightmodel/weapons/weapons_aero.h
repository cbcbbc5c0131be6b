// The two halves of the weapons stage of the force pass share these: the air data and forces of
// one weapon slot of the user's aircraft (weapons_aero.cpp), and the part of the region where
// weapons and rounds may fly, which both the released weapons and the rounds are retired by.
// Main thread.
#pragma once

// Rounds and released weapons are retired this far (m) inside the loaded region's bounds, where
// the terrain is no longer kept.
inline constexpr float WPN_REGION_MARGIN = 2500.0f;

// 1 when (x, z) lies in the loaded region shrunk by WPN_REGION_MARGIN on every side, bounds
// included; a point that is not a number never does.
int WPN_in_usable_region(float x, float z);

// For weapon slot en of the user's aircraft that flies free and is carried or released: the
// target prediction, the detonation at the region edge or on the ground, the air data, the body,
// chute and fin forces and moments, and then either the store's forces on the aircraft (carried)
// or the stored forces and rocket motor of the weapon (released). A slot that does not fly free,
// is not there or has detonated is left alone.
void WPN_slot_aero(int en);
