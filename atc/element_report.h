// The element report over the flight view: for each present propeller (section 0, parts 0..7)
// or wing part (section 1, parts 8..15; section 2, parts 16..19) of the user's aircraft, element
// by element: speed, angle of attack, flow direction, downwash or propwash and tip Mach numbers,
// and the span position of the load centre. Main thread, inside the 2-D overlay.
#pragma once

// Draws section `index` (0..2) from *y down and leaves *y below its last part (unchanged when the
// section has no present part). The background box reaches down to the last line drawn by the
// previous call, so the first section of a frame shades the report as tall as it was last frame.
// Another index draws nothing.
void part_rep(int index, float* y);

// Forgets the last line drawn (as at program start): the next call starts the box at its own y.
void part_rep_reset();
