// Window 600 of Hullcraft: identification, limits, lights, the pilot's eye point and the view
// settings of the aircraft being edited (veh[0]). Edits go straight into the aircraft and are not
// kept for undo. Main thread only.
#pragma once

#include <vector>

struct veh_struct;

// One row of the limits column: the field, its digits and where it stands this frame.
struct viewpoint_limit_row_struct {
  float* var;
  int dig, dec, sign, text;
  float x, y;
};
// The shown limit fields of `v`, top to bottom: from y 590, 50 apart; hidden ones take no row.
std::vector<viewpoint_limit_row_struct> viewpoint_limit_rows(veh_struct& v);

void VIEWPOINT_update();
