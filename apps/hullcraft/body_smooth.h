// Smoothing of a body part: a little toward a straight line between neighbouring stations, toward
// an ellipse in each cross-section and toward a flat station plane, leaving locked nodes alone.
// One menu command runs it once; repeating the command moves the points further. Main thread only.
#pragma once

struct veh_part_struct;

// The mean height of the points of station s.
float smoothit_ret_y_center(const veh_part_struct& part, int s);
// The mean distance of the interior stations' points from their station's centre height on the
// centre line, held within 0.01..9.9e9.
float smoothit_ret_ave_rad(const veh_part_struct& part);
// x pushed out of the band lo..hi: to lo below the middle, to hi from the middle up.
float fallout(float x, float lo, float hi);

// Smooths `part` once as the undoable command "Smooth part."; `full` also relaxes the stations
// along the body and restores the average radius measured before. A body with fewer than 3
// stations or 4 points, or with counts beyond the node arrays, is left as it is (the command is
// still recorded); no step stores a value that is not finite.
void smoothit_main(veh_part_struct* part, int full);

// Menu commands 1500..1504 (basic) and 1506..1510 (full) on the bodies the open window allows.
// Returns false for any other command.
bool HC_smooth_command(int item);
