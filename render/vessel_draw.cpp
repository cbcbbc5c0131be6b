// Drawing the vessels: each one's display list (or its builder), its lights and the carrier's
// optical landing aid. The lights are a list made by a pure function, then drawn through the
// shared light routines.
#include "render/vessels.h"

#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/helpers.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/util.h"
#include "scenery/draw/obj_gl.h"
#include "scenery/draw/point_lights.h"
#include "shell/ogl_setstate.h"

namespace {

constexpr double VESSEL_DEG = 3.14159265358979323846 / 180.0;

// Brightness range of a light from its seed.
constexpr float LIGHT_ALPHA_LO = 0.35f, LIGHT_ALPHA_HI = 1.0f;

// The glide angle at which the ball is level with the datum lights, the metres it moves per
// degree away from it, and its travel each way.
constexpr float VASI_ON_DEG = 4.0f;
constexpr float VASI_M_PER_DEG = 2.0f;
constexpr float VASI_TRAVEL_M = 4.0f;
// Below this offset (the 3-degree line) the ball turns red.
constexpr float VASI_RED_BELOW_M = -2.0f;

struct light_sink {
  vessel_light_struct* out;
  int n = 0;
  void add(float x, float y, float z, float r, float g, float b, float alpha, float size,
           int seed, int kind) {
    if (n >= VESSEL_MAX_LIGHTS) return;
    vessel_light_struct& l = out[n++];
    l.xyz[0] = x, l.xyz[1] = y, l.xyz[2] = z;
    l.r = r, l.g = g, l.b = b;
    l.alpha = alpha;
    l.size = size;
    l.seed = seed;
    l.kind = kind;
  }
};

float seed_alpha(int seed) { return flt_seedrand(LIGHT_ALPHA_LO, LIGHT_ALPHA_HI, seed); }

// A helideck's ring of lights every step_deg degrees at radius r around (0, y, zc), and its four
// floods on the diagonals.
void helideck_ring(light_sink& s, float r, float y, float zc, int step_deg) {
  for (int a = 0; a < 360; a += step_deg) {
    const double rad = a * VESSEL_DEG;
    s.add(float(r * std::sin(rad)), y, float(zc + r * std::cos(rad)), 1.0f, 1.0f, 0.5f,
          seed_alpha(a), 1.0f, a, VESSEL_LIGHT_GLOW);
  }
}
void helideck_floods(light_sink& s, float r, float y, float zc) {
  for (int a = 45; a < 360; a += 90) {
    const double rad = a * VESSEL_DEG;
    s.add(float(r * std::sin(rad)), y, float(zc + r * std::cos(rad)), 1.0f, 1.0f, 1.0f,
          seed_alpha(a), 2.0f, a, VESSEL_LIGHT_GLOW);
  }
}

// Three lights on a triangle around (x, y, z), scaled by f: the lattice tops of the platform.
void triangle_lights(light_sink& s, float x, float y, float z, float f, float r, float g, float b,
                     int seed) {
  const float alpha = seed_alpha(seed);
  s.add(x, y, z + 5.0f * f, r, g, b, alpha, 1.0f, seed, VESSEL_LIGHT_PLAIN);
  s.add(x - 4.33f * f, y, z - 2.5f * f, r, g, b, alpha, 1.0f, seed, VESSEL_LIGHT_PLAIN);
  s.add(x + 4.33f * f, y, z - 2.5f * f, r, g, b, alpha, 1.0f, seed, VESSEL_LIGHT_PLAIN);
}

void carrier_lights(const vessel_light_inputs_struct& in, light_sink& s) {
  if (in.runway_lites_on && in.any_lites_on)
    for (int i = 0; i < CARR_DECK_LIGHTS; ++i)
      s.add(carr_lxyz[i][0], carr_lxyz[i][1] + 1.0f, carr_lxyz[i][2], 1.0f, 1.0f, 1.0f,
            seed_alpha(i), 1.0f, i, VESSEL_LIGHT_PLAIN);
  // The landing aid shows by day as well.
  const vasi_ball_struct ball = VESSEL_vasi_ball(in.eye_dxyz);
  const float* c = carr_lxyz[CARR_VASI_BALL];
  s.add(c[0], c[1] + ball.offset_m, c[2], 1.0f, ball.red ? 0.0f : 1.0f, 0.0f, seed_alpha(0),
        3.0f, 0, VESSEL_LIGHT_PLAIN);
  for (int i = CARR_VASI_FIRST; i <= CARR_VASI_LAST; ++i) {
    if (i == CARR_VASI_BALL) continue;
    s.add(carr_lxyz[i][0], carr_lxyz[i][1], carr_lxyz[i][2], 0.5f, 1.0f, 0.5f, seed_alpha(i),
          2.0f, i, VESSEL_LIGHT_PLAIN);
  }
}

void frigate_lights(light_sink& s) {
  helideck_ring(s, 14.0f, 8.0f, 55.0f, 10);
  helideck_floods(s, 16.0f, 8.0f, 55.0f);
}

void platform_lights(const vessel_light_inputs_struct& in, light_sink& s) {
  helideck_ring(s, 11.0f, 61.0f, 65.0f, 20);
  helideck_floods(s, 13.0f, 61.0f, 65.0f);
  const float tower_top[3][3] = {{0, 105, 40}, {-28, 105, -33}, {28, 105, -33}};
  for (int c = 0; c < 3; ++c)
    triangle_lights(s, tower_top[c][0], tower_top[c][1], tower_top[c][2], 1.0f, 1.0f, 1.0f, 1.0f,
                    c);
  triangle_lights(s, 0.0f, 166.0f, 0.0f, 0.5f, pulse(in.totl_time, 0.0f), 0.0f, 0.0f, 3);
}

// The rig's light strings: each walks around a box 2 m outside its first corner, four sides of
// `per_side` positions `step` apart, two lights (upper, lower) at every position.
struct rig_string {
  int box;
  int per_side;
  float step;
  float y_hi, y_lo;
};
constexpr rig_string RIG_STRINGS[4] = {
    {1, 10, 14.4f, 83, 67}, {3, 10, 12.0f, 103, 97}, {13, 5, 6.8f, 128, 112}, {17, 5, 5.6f, 118, 113}};

void rig_lights(const vessel_light_inputs_struct& in, light_sink& s) {
  helideck_ring(s, 12.0f, 98.0f, 90.0f, 20);
  // Side directions: -z, +x, +z, -x.
  constexpr float side_dx[4] = {0, 1, 0, -1}, side_dz[4] = {-1, 0, 1, 0};
  for (const rig_string& str : RIG_STRINGS) {
    // The box's first corner (upper point) is (x_c - hx, z_c + hz).
    float x = orig_pxyz[4 * str.box][1][0] - 2.0f;
    float z = orig_pxyz[4 * str.box][1][2] + 2.0f;
    for (int side = 0; side < 4; ++side) {
      const float alpha = seed_alpha(side);
      for (int i = 0; i < str.per_side; ++i) {
        s.add(x, str.y_hi, z, 1.0f, 1.0f, 1.0f, alpha, 1.0f, side, VESSEL_LIGHT_PLAIN);
        s.add(x, str.y_lo, z, 1.0f, 1.0f, 1.0f, alpha, 1.0f, side, VESSEL_LIGHT_PLAIN);
        x += side_dx[side] * str.step;
        z += side_dz[side] * str.step;
      }
    }
  }
  // Box tops: red obstruction lights pulsing with the box's own phase on odd boxes.
  for (int k = 0; k <= 22; ++k) {
    const bool odd = (k % 2) != 0;
    const float r = odd ? pulse(in.totl_time, 2.0f * float(k)) : 1.0f;
    const float g = odd ? 0.0f : 1.0f, b = odd ? 0.0f : 0.5f;
    for (int c = 0; c < 4; ++c) {
      const float* p = orig_pxyz[4 * k + c][1];
      s.add(p[0], p[1], p[2], r, g, b, seed_alpha(k), 1.0f, k, VESSEL_LIGHT_PLAIN);
    }
  }
  const float tip_alpha = seed_alpha(0) * pulse(in.totl_time, 23.0f);
  s.add(crane1_tip_x, crane1_tip_y, crane1_tip_z, 1, 0, 0, tip_alpha, 1.0f, 0, VESSEL_LIGHT_PLAIN);
  s.add(crane2_tip_x, crane2_tip_y, crane2_tip_z, 1, 0, 0, tip_alpha, 1.0f, 0, VESSEL_LIGHT_PLAIN);
  s.add(crane3_tip_x, crane3_tip_y, crane3_tip_z, 1, 0, 0, tip_alpha, 1.0f, 0, VESSEL_LIGHT_PLAIN);
}

bool finite3(const float* v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Moves the model matrix to the pose (turned for the ships), draws the list or the builder,
// then the lights, and restores the matrix.
void draw_vessel(int k, const vessel_pose_struct& pose, bool turned, int list, void (*builder)(),
                 const float* eye_dxyz) {
  if (!VESSEL_pose_finite(pose)) return;
  const obj_gl_struct& gl = OBJ_gl();
  gl.push_matrix();
  gl.translate(pose.x, pose.y, pose.z);
  if (turned) {
    gl.rotate(-pose.psi, 0.0f, 1.0f, 0.0f);
    gl.rotate(-pose.the, -1.0f, 0.0f, 0.0f);
    gl.rotate(-pose.phi, 0.0f, 0.0f, 1.0f);
  }
  gl.setstate(fog_on, 1, lit_on, blend_none, depth_test_on, depth_write_on);
  if (list != 0)
    gl.call_list(static_cast<unsigned>(list));
  else
    builder();
  // The list bound its textures behind the texture manager's back.
  gl.reset_bind();

  vessel_light_inputs_struct in{};
  in.runway_lites_on = skyc.runway_lites_on_priv;
  in.any_lites_on = skyc.any_lites_on(0);
  in.totl_time = mnw.totl_time;
  if (eye_dxyz)
    for (int i = 0; i < 3; ++i) in.eye_dxyz[i] = eye_dxyz[i];
  static vessel_light_struct lights[VESSEL_MAX_LIGHTS];
  const int n = VESSEL_lights(k, in, lights);
  if (n > 0) {
    util_point_lite_init(0);
    // The platform and the rig are not turned, so their sprites have nothing to undo.
    if (turned)
      util_point_lite_setref(pose.x, pose.y, pose.z, pose.the, pose.psi, pose.phi);
    else
      util_point_lite_setref(pose.x, pose.y, pose.z, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < n; ++i) {
      const vessel_light_struct& l = lights[i];
      util_point_lite_draw(l.xyz, l.r, l.g, l.b, l.alpha, l.size, 0, 0, l.kind);
    }
    util_point_lite_close();
  }
  gl.pop_matrix();
}

}  // namespace

vessel_pose_struct VESSEL_env_pose(int k) {
  vessel_pose_struct p{};
  if (k < 0 || k >= ENV_SHIPS) return p;
  p.x = env.boat_x[k], p.y = env.boat_y[k], p.z = env.boat_z[k];
  p.the = env.boat_the[k], p.psi = env.boat_psi[k], p.phi = env.boat_phi[k];
  return p;
}

bool VESSEL_pose_finite(const vessel_pose_struct& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
         std::isfinite(p.the) && std::isfinite(p.psi) && std::isfinite(p.phi);
}

vasi_ball_struct VESSEL_vasi_ball(const float eye_dxyz[3]) {
  vasi_ball_struct ball{};
  const double dx = eye_dxyz[0], dy = eye_dxyz[1], dz = eye_dxyz[2];
  // atan2 keeps the viewer straight above (or below) the reference point at +-90 degrees, and
  // the point itself at 0, where a plain quotient gives 0/0.
  double angle = std::atan2(dy, std::sqrt(dx * dx + dz * dz)) / VESSEL_DEG;
  // A viewer position that is not a number shows the ball low, never a NaN vertex.
  if (!std::isfinite(angle)) angle = -90.0;
  ball.angle_deg = float(angle);
  ball.offset_m = std::clamp(VASI_M_PER_DEG * (ball.angle_deg - VASI_ON_DEG), -VASI_TRAVEL_M,
                             VASI_TRAVEL_M);
  ball.red = ball.offset_m < VASI_RED_BELOW_M;
  return ball;
}

int VESSEL_lights(int k, const vessel_light_inputs_struct& in, vessel_light_struct* out) {
  light_sink s{out};
  if (k == VESSEL_CARR) {
    carrier_lights(in, s);
    return s.n;
  }
  // The other vessels' lights are all gated: at night, when the vessels' lights are switched on.
  if (!in.runway_lites_on || !in.any_lites_on) return 0;
  if (k == VESSEL_FRIG) frigate_lights(s);
  if (k == VESSEL_OPLA) platform_lights(in, s);
  if (k == VESSEL_ORIG) rig_lights(in, s);
  return s.n;
}

void draw_a_carr(const vessel_pose_struct& pose, const float eye_dxyz[3]) {
  // A viewer offset that is not finite leaves the ball low rather than spreading NaN.
  float eye[3] = {0.0f, -1.0f, 0.0f};
  if (eye_dxyz && finite3(eye_dxyz)) std::copy(eye_dxyz, eye_dxyz + 3, eye);
  draw_vessel(VESSEL_CARR, pose, true, ren.DL_carr, build_a_carr, eye);
}
void draw_a_frig(const vessel_pose_struct& pose) {
  draw_vessel(VESSEL_FRIG, pose, true, ren.DL_frig, build_a_frig, nullptr);
}
void draw_a_opla(const vessel_pose_struct& pose) {
  draw_vessel(VESSEL_OPLA, pose, false, ren.DL_opla, build_a_opla, nullptr);
}
void draw_a_orig(const vessel_pose_struct& pose) {
  draw_vessel(VESSEL_ORIG, pose, false, ren.DL_orig, build_a_orig, nullptr);
}
