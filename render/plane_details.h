// The aircraft's small parts drawn in the 3-D pass: here, the weapons hung on its attachment
// points. Main thread, GL context current.
#pragma once

// Draws weapon `en` (0..24) of aircraft p at the pose held in that weapon's record (x, y, z and
// the three world angles), in the current view.
void plot_weapon(int p, int en);
