// The panel's 3-D window: synthetic vision (type 227: terrain and runways at a fixed 7 nm and a
// fixed light), the camera (228: the whole world in the weather's visibility, dimmed with the
// panel light, green at night, with video noise) and the TV-guided weapon's seeker (229: the
// camera from the chosen missile or bomb, steered by dragging in a box on the instrument).
//
// The window draws the world a second time through the terrain drawing from its own camera; the
// airport drawing asks HITS_in_region which airports belong in the synthetic picture. The choices
// (weapon, steering, distances, light, region) are plain functions checked without drawing.
// Main thread, inside the panel pass.
#pragma once

#include <vector>

struct wpn_struct;

// Draws the current slot's window; nothing at all without power, and for 229 nothing with the
// bombs switch off or no TV-guided weapon to look through.
void HITS_render();
// 1 when local airport `apt_lcl`'s first runway lies in the last drawn synthetic region widened
// by 0.55 of that runway's length (edges included); 0 otherwise, and for an airport without a
// runway, a runway without pavement or an index outside the local list.
int HITS_in_region(int apt_lcl);

// The window of a type: half-width, half-height and the centre's height over the slot centre.
struct hits_layout_struct {
  float dx, dy, yc;
};
hits_layout_struct HITS_layout(int type);

// The TV-guided weapon to look through among the first 24 slots: a weapon in flight before one on
// the rack, the highest slot among equals; an ended flight never. -1 when there is none.
int HITS_choose_weapon(const std::vector<wpn_struct>& wpn);
// Steering from a drag at (rx, ry) from the slot centre (unscaled panel units): true and the
// commands when inside the 30 x 30 box around (0, -62); false and the commands untouched outside.
bool HITS_steer(float rx, float ry, float* rudd_rat, float* elev_rat);

// The visibility in metres: 7 nm for synthetic vision, else the weather's limited to 100 m..7 nm
// (a picture that fogs out rather than a camera whose far plane lies before its near plane).
float HITS_visibility(int type, float vis_sky);

// The light of the picture: sky colour, light 0's ambient and diffuse, and night vision.
struct hits_light_struct {
  float sky[3];
  float amb[4];
  float dif[4];
  int nitevis;
};
// `day_lite` is the mean panel light; `ins_brt` the instrument brightness.
hits_light_struct HITS_light(int type, float ins_brt, float day_lite);

// The heading's octant 1..8 (1 below 45 degrees, ..., 8 from 315).
int HITS_octant(float psi);
// The synthetic region around the eye (vx, vz): a square of half-size geo_dim less the half
// behind the view.
struct hits_region_struct {
  float lo_x, hi_x, lo_z, hi_z;
};
hits_region_struct HITS_region(float psi, float vx, float vz, float geo_dim);
// The region HITS_in_region tests against (the last drawn, or one set by a test).
hits_region_struct HITS_current_region();
