// The aircraft preview: an aircraft with its weapons drawn as a lit 3-D picture inside a
// rectangle of the logical screen, seen from the view state of its flight record.
#pragma once

// Draws aircraft p inside (x1, y1)-(x2, y2), clipped to it. Main thread, GL context current.
void plot_plane_2D(float x1, float y1, float x2, float y2, int p);
