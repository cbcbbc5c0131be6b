// The 2-D overlay of a simulator frame, drawn once after the world passes: messages, data
// output, reports and the head-up elements over the view. Main thread, GL context current.
#pragma once

// Draws the overlay over the finished world passes.
void WORLD_scene_2d_overlay();
