// Lightning strikes out of thunderstorm clouds around the viewer: the decision, the bolt, the
// thunder, the flicker the sky and the clouds are lit by, and the bolt's drawing.
#include "render/ligt.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "flightmodel/contact/terrain_query.h"
#include "platform/random.h"
#include "render/clou.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/sound_entry.h"
#include "shell/xcam.h"

// Turns a thunderstorm setting into single strikes. LIGT_build picks a random point round the
// viewer, keeps it only where the cloud parcels are dense enough, then builds the bolt, sets its
// stop time and may start the thunder. The global ligt carries that state on: each build also
// refreshes strike_alpha, which LIGT_plot and LIGT_brt_rat_view read, so those two show the flash
// as of the last build. Random draws are taken in a fixed order, so a scripted source gives a
// repeatable strike.
const ligt_pass_struct LIGT_passes[4] = {{0.05f, 12.0f}, {0.15f, 6.0f}, {0.3f, 3.0f}, {0.6f, 1.0f}};

namespace {

const float kLgtReach = 49999.99f;   // farthest strike, metres (single precision, as drawn)
const float kLgtNearest = 0.01f;
const float kLgtAboveBase = 200.0f;  // where the bolt starts above the cloud base
const int kLgtFork = 133;            // the joint a branch forks from
const float kLgtFade = 0.2f;         // seconds the flash fades over at its end
const float kLgtHeard = 0.3f;        // thunder below this ratio is not heard
const int kLgtThunder = 29;          // the thunder sound
const int kLgtTerrainSlot = 26;      // terrain-probe slot of the strike point
const int kLgtBoltColour = 91;
const float kLgtViewSphere = 1000.0f;
const float kLgtStormSum = 18.0f;
const float kLgtStormCut = 0.5f;
const float kLgtNm = 5.0f;

float lgt_r(ligt_rand_fn rnd) { return static_cast<float>(rnd()) / 32767.0f; }

float lgt_field_rho(int i, int j, int k) { return clou.parcel_rho_ijk(i, j, k); }

}  // namespace

bool LIGT_may_strike(int pulse, float tstm_set, float sl_T_cel, float totl_time,
                     float stop_time) {
  return pulse && tstm_set > 0.0f && sl_T_cel > 0.0f && totl_time > stop_time;
}

// The added 0.01 keeps the distance above zero for the division in LIGT_thunder. Bearing 0 points
// to negative z: at distance 1000 it gives view_z - 1000, and a quarter turn gives view_x + 1000.
void LIGT_candidate(ligt_rand_fn rnd, float view_x, float view_z, float* distance, float* x,
                    float* z) {
  *distance = lgt_r(rnd) * kLgtReach + kLgtNearest;
  const float a = lgt_r(rnd) * static_cast<float>(M_PI) * 2.0f;
  *x = view_x + *distance * std::sin(a);
  *z = view_z - *distance * std::cos(a);
}

bool LIGT_storm(float (*rho)(int i, int j, int k), int i, int j, int k) {
  float sum = 0.0f;
  // Indices are held to the grid, so at an edge the border cell is counted several times and the
  // sum still has 180 terms.
  for (int a = i - 1; a <= i + 1; ++a)
    for (int b = j; b <= j + 19; ++b)
      for (int c = k - 1; c <= k + 1; ++c)
        sum += rho(clou_field_struct::CLOU_intlim(a, 0, CLOU_PARCELS_XZ - 1),
                   clou_field_struct::CLOU_intlim(b, 0, CLOU_PARCELS_H - 1),
                   clou_field_struct::CLOU_intlim(c, 0, CLOU_PARCELS_XZ - 1));
  // With 180 cells over 18, the cut of 0.5 means a sum above 9, an average density above 0.05.
  return sum / kLgtStormSum > kLgtStormCut;
}

void LIGT_bolt(ligt_rand_fn rnd, float x, float y0, float z, float y_bot,
               float out[LIGT_BRANCHES][LIGT_JOINTS][3]) {
  out[0][0][0] = x;
  out[0][0][1] = y0;
  out[0][0][2] = z;
  for (int br = 0; br < LIGT_BRANCHES; ++br) {
    // The previous branch must already be complete, since its joint 133 is the start of this one.
    if (br > 0)
      for (int c = 0; c < 3; ++c) out[br][0][c] = out[br - 1][kLgtFork][c];
    // The step is taken from the branch's own start, so a branch forking low has shorter steps and
    // still ends near the ground.
    const float y_step = (out[br][0][1] - y_bot) / 200.0f;
    for (int n = 1; n < LIGT_JOINTS; ++n) {
      // Three separate declarations fix the draw order x, y, z; calls inside one expression could
      // run in any order.
      const float rx = lgt_r(rnd), ry = lgt_r(rnd), rz = lgt_r(rnd);
      out[br][n][0] = out[br][n - 1][0] + y_step * (rx - 0.5f);
      // A drop is 0.5 to 1.5 steps, one on average. From 2000 m to ground at 0 the step is 10 m:
      // drops of 5 to 15 m and up to 5 m sideways.
      out[br][n][1] = out[br][n - 1][1] - y_step * (ry + 0.5f);
      out[br][n][2] = out[br][n - 1][2] + y_step * (rz - 0.5f);
    }
  }
}

float LIGT_stop_time(ligt_rand_fn rnd, float totl_time) {
  return totl_time + 0.4f + lgt_r(rnd) * 0.4f;
}

bool LIGT_thunder(float distance, float* frq, float* vol) {
  const float v = 3.0f / distance;
  if (!(v > kLgtHeard)) return false;
  *frq = std::min(std::max(v, kLgtHeard), 1.0f);
  *vol = std::min(std::max(v, 0.0f), 1.0f);
  return true;
}

float LIGT_flicker(ligt_rand_fn rnd, float totl_time, float stop_time) {
  if (!(totl_time < stop_time)) return 0.0f;
  const float fade = std::min(std::max((stop_time - totl_time) / kLgtFade, 0.0f), 1.0f);
  // With 0.1 s left the fade is 0.5, so the flicker lies between 0 and 0.5.
  return fade * lgt_r(rnd);
}

float LIGT_brt_view(float strike_alpha, float distance, float vis_sky, float nmtomtrs,
                    int planet) {
  const int p = planet == 1 ? 1 : 0;
  float d = vis_sky + kLgtNm * nmtomtrs;
  d = std::isfinite(d) ? std::min(std::max(d, 0.0f), max_vis_ter_mtrs[p]) : 0.0f;
  // A zero or non-finite range would break the division below, so half the strike's brightness
  // stands in.
  if (d == 0.0f) return strike_alpha * 0.5f;
  // For a strike_alpha of 0.8, a range of 20000 and a distance of 5000 this gives 0.6.
  const float v = strike_alpha * (1.0f - distance / d);
  return std::isfinite(v) ? std::min(std::max(v, 0.0f), std::max(strike_alpha, 0.0f)) : 0.0f;
}

void LIGT_build() {
  if (LIGT_may_strike(mnw.puff05, atm.tstm_set, con.sl_T_cel, mnw.totl_time,
                      ligt.strike_stop_time)) {
    float distance = 0.0f, x = 0.0f, z = 0.0f;
    LIGT_candidate(PLAT_rand, ren.view_xyz[0], ren.view_xyz[2], &distance, &x, &z);
    const int layer = atm.prim_layer == 1 ? 1 : 0;
    const float base = atm.base_h_MSL[layer];
    if (LIGT_storm(lgt_field_rho, clou.ret_parcel_i(x), clou.ret_parcel_j(base),
                   clou.ret_parcel_k(z))) {
      ligt.strike_distance_mtr = distance;
      const float y_bot = return_terrain_y(x, z, kLgtTerrainSlot);
      double lat = 0.0, lon = 0.0, ele = 0.0;
      xdob_latlonel_with_xyz(&lat, &lon, &ele, x, base + kLgtAboveBase, z);
      float sx = 0.0f, y0 = 0.0f, sz = 0.0f;
      // Only the height is taken from this round trip; the bolt keeps the drawn x and z.
      xyz_with_latlonel(&sx, &y0, &sz, lat, lon, base + kLgtAboveBase);
      LIGT_bolt(PLAT_rand, x, y0, z, y_bot, ligt.strike_xyz);
      ligt.strike_stop_time = LIGT_stop_time(PLAT_rand, mnw.totl_time);
      float frq = 0.0f, vol = 0.0f;
      if (LIGT_thunder(ligt.strike_distance_mtr, &frq, &vol)) SOUND_set(kLgtThunder, frq, vol);
    }
  }
  // Runs after the stop time is set, so a new strike can flash in the same build.
  ligt.strike_alpha = LIGT_flicker(PLAT_rand, mnw.totl_time, ligt.strike_stop_time);
}

int LIGT_in_prog() { return mnw.totl_time < ligt.strike_stop_time ? 1 : 0; }

float LIGT_brt_rat_view() {
  return LIGT_brt_view(ligt.strike_alpha, ligt.strike_distance_mtr, atm.vis_sky, con.nmtomtrs, env.planet);
}

void LIGT_plot() {
  if (!(ligt.strike_alpha > 0.0f)) return;
  if (!xcam.SphereInView(ligt.strike_xyz[0][0][0], ligt.strike_xyz[0][0][1], ligt.strike_xyz[0][0][2],
                         kLgtViewSphere))
    return;
  OGL_setstate(fog_off, 0, lit_off, blend_on, depth_test_off, depth_write_off);
  for (const ligt_pass_struct& pass : LIGT_passes) {
    OGL_setcolorINDEX(kLgtBoltColour, ligt.strike_alpha * pass.alpha);
    glLineWidth(pass.width);
    glBegin(GL_LINES);
    for (int br = 0; br < LIGT_BRANCHES; ++br)
      for (int n = 0; n + 1 < LIGT_JOINTS; ++n) {
        glVertex3fv(ligt.strike_xyz[br][n]);
        glVertex3fv(ligt.strike_xyz[br][n + 1]);
      }
    glEnd();
  }
  // Line width is GL state that outlasts this call, so it goes back to 1 for later drawing.
  glLineWidth(1.0f);
}
