// The panel editor's reset to a built-in layout (apps/hullcraft/default_layouts.h).
#pragma once

// Empties all 300 slots of veh[0] and writes the layout of its cockpit type into the first ones
// (size 1, flags 0), as one undo step. The selection keeps its slot numbers.
void set_default_instruments();
