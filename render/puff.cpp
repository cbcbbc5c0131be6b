// Smoke puffs: starting, shifting with the local frame, and the age-move-draw loop.
#include "render/puff.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/state/wind.h"
#include "platform/random.h"
#include "render/world_scene.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "shell/xcam.h"

namespace {

constexpr float kPfDeg = 0.017453292519943295f;
constexpr float kPfDeathAlpha = 0.004f;
constexpr float kPfFireReach = 100.0f;  // a drop puts out fires this close, m
constexpr float kPfCalmWind = 2.0f;     // the drift of smoke in a calm, m/s

// Gives 0 to 1, both ends included, from a generator that returns 0..32767.
float pf_r() { return PLAT_rand() / 32767.0f; }

bool pf_strong_drag(int code) { return code >= PUFF_STRONG_DRAG_LO && code <= PUFF_STRONG_DRAG_HI; }
bool pf_no_bounce(int code) {
  return code == PUFF_DROP || code == PUFF_RISE_A || code == PUFF_RISE_B;
}

bool pf_reported_full = false;

}  // namespace

void PUFF_wind(float wx, float wy, float wz, float wind_dir_mag0, float mag_var, float out[3]) {
  out[0] = wx;
  out[1] = wy;
  out[2] = wz;
  // Only the horizontal part decides, and out[1] keeps the wind's vertical part either way. A
  // direction of 270 with no variation gives x = +2 and z = 0: a calm "from 270" drifts smoke
  // towards +x.
  if (std::sqrt(wx * wx + wz * wz) < kPfCalmWind) {
    const float d = (wind_dir_mag0 - mag_var) * kPfDeg;
    out[0] = -kPfCalmWind * std::sin(d);
    out[2] = kPfCalmWind * std::cos(d);
  }
}

int PUFF_step(vec_puf_struct& p, const puff_step_ctx_struct& c, float* v_frame) {
  const float dt = c.dt;
  *v_frame = 0.0f;
  // Small puffs fade faster: size 1 loses 0.1 of opacity per second, size 4 only 0.05. A size of 0
  // makes the loss infinite, so such a puff ends here and the division by s_size further down
  // never sees it.
  p.s_alpha -= dt * 0.1f / std::sqrt(p.s_size);
  // The negated test also ends a puff whose opacity has become NaN.
  if (!(p.s_alpha >= kPfDeathAlpha)) {
    p.in_play = 0;
    return PUFF_DEAD;
  }

  const float speed = std::sqrt(p.s_vx * p.s_vx + p.s_vy * p.s_vy + p.s_vz * p.s_vz);
  *v_frame = speed * dt;

  // The wind moves the puff without entering its velocity, so drag, growth and spin follow only
  // the puff's own speed.
  p.s_x += (c.wind[0] + p.s_vx) * dt;
  p.s_y += (c.wind[1] + p.s_vy) * dt;
  p.s_z += (c.wind[2] + p.s_vz) * dt;
  // At dt = 0.02 the velocity keeps 0.96 of itself per step, or 0.92 for the strong-drag codes.
  const float drag = pf_strong_drag(p.s_color) ? 1.0f - 4.0f * dt : 1.0f - 2.0f * dt;
  p.s_vx *= drag;
  p.s_vy *= drag;
  p.s_vz *= drag;

  // Growing keeps the total opacity: a larger puff is thinner.
  const float total = p.s_alpha * p.s_size;
  // Growth goes by metres moved, not by time. With s_dsize 0.05, a puff of size 1 and opacity 0.5
  // that moves 2 m becomes 1.1 and about 0.45.
  p.s_size += *v_frame * p.s_dsize;
  p.s_alpha = total / p.s_size;

  // s_size serves as the radius, so the puff's lower edge meets the ground, not its centre.
  if (!pf_no_bounce(p.s_color) && p.s_y < p.s_miny + p.s_size) {
    p.s_y = p.s_miny + p.s_size;
    // Dividing by 32768, not 32767, keeps the index within 0..359 for the lookup tables.
    const int a = static_cast<int>(c.rand() * 360 / 32768);
    // The vertical speed is turned into horizontal speed in a random direction. This has to come
    // before s_vy is overwritten with the small rebound.
    p.s_vx += lookup_sin[a] * p.s_vy;
    p.s_vz += lookup_cos[a] * p.s_vy;
    p.s_vy = dt * p.s_dsize * 2.0f;
    // The code changes before the unseen test below, so a hidden puff shows in the same step in
    // which it lands.
    if (p.s_color == PUFF_HIDDEN_A) p.s_color = PUFF_FADE_A;
    if (p.s_color == PUFF_HIDDEN_B) p.s_color = PUFF_FADE_B;
  }

  if (p.s_color == PUFF_HIDDEN_A || p.s_color == PUFF_HIDDEN_B) return PUFF_UNSEEN;

  if (p.s_color == PUFF_DROP) {
    p.s_y -= 5.0f * dt;
    // A null array ends the loop at once. When called from PUFF_plot_puffs, the flags cleared here
    // are those of scn itself.
    for (int f = 0; f < c.fires && c.fire_on && c.firexyz; ++f) {
      const float dx = c.firexyz[f][0] - p.s_x;
      const float dy = c.firexyz[f][1] - p.s_y;
      const float dz = c.firexyz[f][2] - p.s_z;
      if (dx * dx + dy * dy + dz * dz < kPfFireReach * kPfFireReach) c.fire_on[f] = 0;
    }
  }
  // This comes after the death test, so s_alpha may drop below 0. The drawing clamps it for this
  // frame and the next step ends the puff.
  if (p.s_color == PUFF_FADE_A || p.s_color == PUFF_FADE_B) p.s_alpha -= dt * 0.5f;
  if (p.s_color == PUFF_RISE_A || p.s_color == PUFF_RISE_B) p.s_y += dt;
  return PUFF_SHOWN;
}

void PUFF_spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size,
                            int colour, float alpha) {
  // Tested before the clamps, because std::max would let a NaN size or alpha through.
  for (float v : {x, y, z, vx, vy, vz, size, alpha})
    if (!std::isfinite(v)) return;
  size = std::max(size, 0.0f);
  alpha = std::max(alpha, 0.0f);

  // Takes the first dead slot, so the list grows only while all its slots are in play.
  size_t slot = 0;
  while (slot < puff.vec_puf.size() && puff.vec_puf[slot].in_play) ++slot;
  if (slot == puff.vec_puf.size()) {
    if (puff.vec_puf.size() >= static_cast<size_t>(PUFF_MAX_LIVE)) {
      if (!pf_reported_full) {
        pf_reported_full = true;
        std::cerr << "Corvessa: " << PUFF_MAX_LIVE
                  << " smoke puffs are alive; further puffs are dropped until some fade."
                  << std::endl;
      }
      return;
    }
    puff.vec_puf.push_back(vec_puf_struct{});
  }

  const float delv = colour == PUFF_DROP ? 0.01f : 0.1f;
  const float dvlo = 1.0f - delv, dvhi = 1.0f + delv;
  // f scales the three velocity parts alike, and each part then gets a factor of its own. Together
  // they give 0.81 to 1.21 of the speed asked for, or about 0.98 to 1.02 for a drop.
  const float f = dvlo + pf_r() * (dvhi - dvlo);
  vec_puf_struct& p = puff.vec_puf[slot];
  // Clears what an earlier puff left in a reused slot.
  p = vec_puf_struct{};
  p.in_play = 1;
  p.s_x = x;
  p.s_y = y;
  p.s_z = z;
  p.s_vx = (dvlo + pf_r() * (dvhi - dvlo)) * (vx * f);
  p.s_vy = (dvlo + pf_r() * (dvhi - dvlo)) * (vy * f);
  p.s_vz = (dvlo + pf_r() * (dvhi - dvlo)) * (vz * f);
  // The ground height is read once, from aircraft 0, and serves the bounce for the puff's whole
  // life.
  p.s_miny = flt[0].terrain_y_cg;
  p.s_size = (0.5f + pf_r()) * size;
  p.s_dsize = (0.04f + 0.04f * pf_r()) * size;
  p.s_color = colour;
  // This may exceed 1, which keeps the puff opaque for longer; the drawing clamps it.
  p.s_alpha = (0.5f + 1.5f * pf_r()) * alpha;
  p.s_rot = 360.0f * pf_r();
}

void PUFF_shift_puffs(const float q_shift[4]) {
  for (vec_puf_struct& p : puff.vec_puf) {
    if (!p.in_play) continue;
    double x = p.s_x, y = p.s_y, z = p.s_z;
    const float old_y = p.s_y;
    rot_quat_position(q_shift, &x, &y, &z);
    p.s_x = static_cast<float>(x);
    p.s_y = static_cast<float>(y);
    p.s_z = static_cast<float>(z);
    // A puff lifted from 100 to 103 takes its ground from 20 to 23, so its clearance stays the
    // same.
    p.s_miny += p.s_y - old_y;
  }
}

void PUFF_plot_puffs() {
  const float dt = mnw.prd_FM;
  // Only the first world pass of a frame moves the puffs; a frame period of 0 moves nothing.
  const bool age = WORLD_pass_index() == 0 && dt > 0.0f && std::isfinite(dt);

  puff_step_ctx_struct ctx;
  ctx.dt = dt;
  PUFF_wind(wind.final_X_msc, wind.final_Y_msc, wind.final_Z_msc, atm.set_wind_dir_mag[0],
            env.mag_var, ctx.wind);
  ctx.rand = PLAT_rand;
  ctx.fire_on = scn.fire_on;
  ctx.firexyz = scn.firexyz;
  ctx.fires = SCN_FIRES;

  // Puffs are tested against the depth buffer but do not write it, so overlapping transparent
  // quads do not cut holes in each other.
  OGL_setstate(fog_on, 1, lit_off, blend_on, depth_test_on, depth_write_off);
  OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
  tman.bind_ref(PUFF_TEX, 0, 0);

  const float spsi = ren.sin_final_psi, cpsi = ren.cos_final_psi;
  const float sthe = ren.sin_final_the, cthe = ren.cos_final_the;
  const float right[3] = {cpsi, 0.0f, spsi};
  const float up[3] = {-sthe * spsi, cthe, sthe * cpsi};

  glBegin(GL_QUADS);
  // The test runs before the decrement, so the unsigned index stops at 0 and an empty list draws
  // nothing.
  for (size_t n = puff.vec_puf.size(); n-- > 0;) {
    vec_puf_struct& p = puff.vec_puf[n];
    if (!p.in_play) continue;
    float v_frame = 0.0f;
    // The step comes before the view test, so puffs out of view age and move too.
    if (age) {
      if (PUFF_step(p, ctx, &v_frame) != PUFF_SHOWN) continue;
    } else if (p.s_color == PUFF_HIDDEN_A || p.s_color == PUFF_HIDDEN_B) {
      continue;
    }
    if (!xcam.SphereInView(p.s_x, p.s_y, p.s_z, 0.0)) continue;

    // A quarter of a degree per metre moved. v_frame is 0 when the pass does not age the puffs, so
    // the spin rests too.
    p.s_rot += v_frame * 0.25f;
    const float view_phi = (ren.final_phi + p.s_rot) * kPfDeg;
    // The corners are a square of half-width s_size turned by view_phi; at 0 they are simply plus
    // or minus s_size along the camera's right and up axes.
    const float c = p.s_size * std::cos(view_phi), s = p.s_size * std::sin(view_phi);
    const float corner[4][2] = {{-c - s, -c + s}, {-c + s, c + s}, {c + s, c - s}, {c - s, -c - s}};
    const float tex[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    OGL_setcolorINDEX(p.s_color, std::min(std::max(p.s_alpha, 0.0f), 1.0f));
    for (int q = 0; q < 4; ++q) {
      const float r = corner[q][0], u = corner[q][1];
      glTexCoord2f(tex[q][0], tex[q][1]);
      glVertex3f(p.s_x + r * right[0] + u * up[0], p.s_y + r * right[1] + u * up[1],
                 p.s_z + r * right[2] + u * up[2]);
    }
  }
  glEnd();
}
