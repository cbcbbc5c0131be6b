// The round engine dials and the airspeed, Mach and adaptive vertical-speed dials: one dial engine
// that builds each scale from numbers (panel/eng_scale.h) and draws arcs, ticks, numbers, the
// needle, pie, bar or drums. Keeps no state between calls. Main thread, inside the panel pass.
#pragma once

// Draws the current slot's dial for engine `en` (0..7); `side` 1 is the second needle of the
// two-needle dials 364 and 365.
void update_eng_asi(int en, int side);

// The angle in degrees (0..360) of speed v, in dial units, on the current type's fixed-art
// airspeed face (types 505-511). Any other type raises "Bad asi_to_ang ins_type!".
float asi_to_ang(float v);

// The same for a given type, for the art generator that prints the faces; -1 for a type that has
// no fixed-art face.
float asi_to_ang_of(int type, float v);
