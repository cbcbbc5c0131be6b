// Drawing the cloud field: the walk over the buckets around the viewer, back to front, the thin
// layers' sheets following the planet's curve and the heaped layers' puffs faded with distance
// and lit by a near lightning strike. The walk and the geometry are plain functions that hand
// their output to an emitter, so they can be checked without a window; the program's emitter
// (render/cloud_draw.cpp) sends it to GL. Main thread only.
#pragma once

#include "core/clou_field.h"

// Buckets a walk may reach on either side of the viewer's own bucket: more than any visibility
// the weather allows (Mars's 185.2 km is 17 buckets), few enough that a damaged visibility
// cannot make a frame walk millions of buckets.
const int CLOU_WALK_LIMIT = 40;

// The view's octant from its heading in degrees: 1 for 0..45 (north, a little east), up to 8.
int CLOU_view_octant(float psi_deg);
// The nearest integer, halves away from zero, held to +-2^30 (a non-finite value gives 0).
int CLOU_nearest(double v);
// Puff bucket (0..7) of a walk index, any sign: (i + 8000) mod 8.
int CLOU_bucket_of(int i);

// One ordered walk over the buckets: the outer loop from outer_first towards outer_last, the
// inner one likewise, both ends included, in steps of +-1. outer_is_j says the outer loop runs
// along j (north-south); i runs east along x, j north along -z.
struct clou_walk_struct {
  bool valid;  // false: nothing to walk (a non-finite viewer or field origin)
  bool outer_is_j;
  int outer_first, outer_last, inner_first, inner_last;
};
// The walk that covers `vis` metres around the viewer at (view_x, view_z) except backwards along
// the dominant axis of the heading psi_deg, far buckets first. A non-finite visibility counts
// as 0; each range stays within CLOU_WALK_LIMIT buckets of the viewer's own.
clou_walk_struct CLOU_bucket_walk(double view_x, double view_z, double vis, double origin_x,
                                  double origin_z, double buc_dx, double buc_dz, float psi_deg);

// The four corners of a unit billboard facing a camera of pitch the_deg and heading psi_deg.
void CLOU_billboard(float the_deg, float psi_deg, float out[4][3]);
// The layer (0 or 1) whose middle height is nearer the viewer's; ties go to layer 1.
int CLOU_near_layer(const float base[2], const float tops[2], float view_ele);
// The sheet a layer shows: its texture (296 cirrus, 297 stratus, 298 overcast) and height, or 0
// for none. An overcast layer shows its sheet, at its tops, only while the viewer is above them.
int CLOU_sheet(int type, float base, float tops, float view_ele, float* height);
// The colour of a puff lit by a strike: its rgb raised by up to the strike's brightness when the
// strike is in progress and nearer than lit_sqr (squared, horizontal), its own alpha.
void CLOU_strike_colour(const float rgba[4], bool in_prog, float sqr_dis, float lit_sqr,
                        float brightness, float out[4]);

// What the drawing sends out, in bucket-relative metres after bucket_begin.
class clou_emit_class {
 public:
  virtual ~clou_emit_class() = default;
  // Starts a bucket drawn at (x, y, z) of the local frame; ends it.
  virtual void bucket_begin(float x, float y, float z) = 0;
  virtual void bucket_end() = 0;
  // A sheet quad with texture `tex`: corners with texture (0,0), (0,1), (1,1), (1,0).
  virtual void sheet(int tex, const float xyz[4][3], const float rgba[4][4]) = 0;
  // The puffs of a bucket: begun, one quad each, ended.
  virtual void puffs_begin() = 0;
  virtual void puff(const float xyz[4][3], const float rgba[4]) = 0;
  virtual void puffs_end() = 0;
};

// Everything a draw reads besides the field and its buckets.
struct clou_draw_in_struct {
  int cld_type[2];
  float base_h_MSL[2], tops_h_MSL[2];
  float vis_sky;
  float view_xyz[3];
  float view_ele_msl;
  float final_psi, final_the;
  float current_alpha;
  float sheet_rgb[3];       // the sheets' colour (the manual lighting, or its night-vision green)
  bool strike_in_prog;
  float strike_brightness;  // the strike's flicker, 0..1
  float strike_x, strike_z; // the bolt's first joint
};

// Local height of sea level (or of elevation `ele`) under the local point (x, z): the point
// taken to latitude and longitude and back at that elevation.
float CLOU_local_height(double x, double z, double ele);

// One draw of the field: three passes over the walk (the distant layer's sheet, the near
// layer's, then the puffs), counting every bucket of every pass in both counters (which it
// resets), writing each drawn puff's alpha and view distance, and sorting each bucket's draw
// order after its puffs.
void CLOU_draw_field(const clou_draw_in_struct& in, const clou_field_struct& f,
                     puff_buck_struct (&buck)[CLOU_BUCKETS][CLOU_BUCKETS], clou_emit_class& out,
                     int* num_buckets, int* num_buckets_vis);
