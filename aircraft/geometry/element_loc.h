// Positions along a surface's elements, as the build-up, the mass and downwash passes and the
// aircraft's drawn geometry all need them. Reads `veh` and the current sweep and dihedral in
// `flt`. Main thread only.
#pragma once

// Coordinate xyz ('X', 'Y' or 'Z') of the point `el` element lengths from the root of surface
// en of aircraft p; `el` may be fractional (els is the tip). A wing (en 8..55) gives the point
// along its straight segment from its root, any other letter 0; a propeller blade (en 0..7)
// gives it relative to the hub along its per-element sweep ('Y' always 0, letters other than
// 'X' and 'Y' act as 'Z'). A slot or surface out of range gives 0.
float get_el_base_loc(int p, int en, float el, const char& xyz);
