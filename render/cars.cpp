// Road vehicles: their extruded bodies and the drawing of the frame's car list.
//
// A body is ten stations from front to rear, each with a lower and an upper point given as
// ratios of the half width, the height and the length. The stations, mirrored to the left, make
// a lower and an upper ring of twenty points; a side band joins the rings and a top strip joins
// the upper points across. The texture is one band of liveries per body in texture 310.
#include "render/cars.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/car_struct.h"
#include "core/hl_consts.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "scenery/draw/point_lights.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

// Shape tables, stations 0 (front) to 9 (rear). The car's heights are in fourteenths of its
// height (13.5 at the roof) and its stations in fiftieths of its length (50.4 at the rear).
const float car_y_units = 13.5f;
const float car_z_units = 50.4f;

struct car_shape_struct {
  car_dims_struct dims;
  float xrat_lo[CAR_STATIONS], yrat_lo[CAR_STATIONS], zrat_lo[CAR_STATIONS];
  float xrat_hi[CAR_STATIONS], yrat_hi[CAR_STATIONS], zrat_hi[CAR_STATIONS];
};

const car_shape_struct shape_car = {
    {4.56438f, 1.86944f, 1.21158f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
    {2.5f, 2, 0, 0, 1.6f, 1.6f, 0, 0, 2, 2.6f},
    {0, 6, 8, 11.5f, 13.1f, 37.4f, 39, 42.5f, 44.5f, 50.4f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
    {5.2f, 8.5f, 9, 11.6f, 13.5f, 13.3f, 11.7f, 9.8f, 9.7f, 9.6f},
    {0.9f, 8, 18.9f, 23.4f, 29.2f, 36, 42, 47, 48.6f, 50.1f},
};

const car_shape_struct shape_fire = {
    {11.0f, 2.4f, 2.5f},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0.2f, 0.2f, 0, 0, 0.2f, 0.2f, 0, 0, 0.2f, 0.2f},
    {0, 0.1f, 0.15f, 0.22f, 0.27f, 0.63f, 0.68f, 0.75f, 0.8f, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0.5f, 1, 1, 0.3f, 0.3f, 0.9f, 0.9f, 0.9f, 0.3f, 0.3f},
    {0, 0.05f, 0.31f, 0.31f, 0.35f, 0.35f, 0.8f, 0.9f, 0.9f, 1},
};

const car_shape_struct shape_tractor = {
    {5.0f, 2.4f, 2.5f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
    {0.2f, 0.2f, 0, 0, 0.2f, 0.2f, 0, 0, 0.2f, 0.2f},
    {0, 0.05f, 0.15f, 0.28f, 0.38f, 0.62f, 0.72f, 0.85f, 0.95f, 1},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
    {0.3f, 0.3f, 0.6f, 0.67f, 0.7f, 1, 1, 0.7f, 0.7f, 0.3f},
    {0, 0.03f, 0.04f, 0.2f, 0.45f, 0.55f, 0.8f, 0.85f, 0.95f, 1},
};

const car_shape_struct shape_boat = {
    {8.0f, 2.0f, 1.5f},
    {0, 0.4f, 0.7f, 0.9f, 1, 1, 1, 1, 0.9f, 0.8f},
    {0.5f, 0.25f, 0.1f, 0, 0, 0, 0, 0, 0, 0},
    {0, 0.15f, 0.3f, 0.45f, 0.55f, 0.6f, 0.75f, 0.76f, 0.95f, 1},
    {0, 0.4f, 0.7f, 0.9f, 1, 1, 1, 1, 0.9f, 0.8f},
    {0.5f, 0.6f, 0.65f, 0.65f, 1, 0.6f, 0.6f, 0.7f, 0.7f, 0},
    {0, 0.15f, 0.3f, 0.45f, 0.55f, 0.6f, 0.75f, 0.76f, 0.95f, 1},
};

const car_shape_struct& car_shape(int car_type) {
  switch (car_type) {
    case CAR_TYPE_FIRE: return shape_fire;
    case CAR_TYPE_TRACTOR: return shape_tractor;
    case CAR_TYPE_BOAT: return shape_boat;
    default: return shape_car;
  }
}

// Height of a livery band in the vehicle texture, and the rows of one band, out of 256.
const float band_rows = 34.0f;
const float band_last_row = 33.0f;
const float tex_rows = 256.0f;

// Light placement in the vehicle frame: across as a fraction of the width, height in metres.
const float light_x_rat = 0.35f;
const float light_y_m = 0.6f;
const float light_size = 1.0f;
const int light_kind = 26;

void fill_ring(const car_shape_struct& sh, const float* xrat, const float* yrat,
               const float* zrat, float ydiv, float zdiv, car_geo_struct& g,
               car_point_struct* ring) {
  const car_dims_struct& d = sh.dims;
  for (int i = 0; i < CAR_RING; ++i) {
    const bool right = i < CAR_STATIONS;
    const int st = right ? i : CAR_RING - 1 - i;
    car_point_struct& p = ring[i];
    p.xyz[0] = (right ? 0.5f : -0.5f) * d.width * xrat[st];
    p.xyz[1] = d.height * yrat[st] / ydiv;
    p.xyz[2] = d.length * (zrat[st] / zdiv - 0.5f);
    const float s_rat = d.length != 0.0f ? (p.xyz[2] + 0.5f * d.length) / d.length : 0.5f;
    const float t_rat = d.height != 0.0f ? p.xyz[1] / d.height : 0.5f;
    p.st[0] = g.s1 + (g.s2 - g.s1) * s_rat;
    p.st[1] = g.t1 + (g.t2 - g.t1) * t_rat;
  }
}

void set_normal(bool& has, float* n, float x, float y, float z) {
  has = true;
  n[0] = x;
  n[1] = y;
  n[2] = z;
}

}  // namespace

car_dims_struct CAR_dims(int car_type) { return car_shape(car_type).dims; }

bool CAR_geometry(int car_type, car_geo_struct& out) {
  if (car_type < 0 || car_type >= CAR_TYPES) return false;
  const car_shape_struct& sh = car_shape(car_type);
  const bool is_car = &sh == &shape_car;
  car_geo_struct g{};
  g.dims = sh.dims;
  if (car_type == CAR_TYPE_BOAT) {
    g.s1 = 0.0f, g.s2 = 1.0f, g.t1 = 0.0f, g.t2 = 1.0f;
  } else {
    // Types 4..7 repaint nothing: they reuse the bands of 0..3.
    const int band = car_type > 3 ? car_type - 4 : car_type;
    g.s1 = 0.0f, g.s2 = 1.0f;
    g.t1 = band_rows * static_cast<float>(band) / tex_rows;
    g.t2 = (band_rows * static_cast<float>(band) + band_last_row) / tex_rows;
  }
  const float ydiv = is_car ? car_y_units : 1.0f;
  const float zdiv = is_car ? car_z_units : 1.0f;
  fill_ring(sh, sh.xrat_lo, sh.yrat_lo, sh.zrat_lo, ydiv, zdiv, g, g.lo);
  fill_ring(sh, sh.xrat_hi, sh.yrat_hi, sh.zrat_hi, ydiv, zdiv, g, g.hi);

  for (int k = 0; k < CAR_RING; ++k) g.side_k[k] = k;
  g.side_k[CAR_RING] = 0;
  set_normal(g.side_has_normal[0], g.side_normal[0], 1, 0, 0);     // right side
  set_normal(g.side_has_normal[9], g.side_normal[9], 0, 0, 1);     // rear face
  set_normal(g.side_has_normal[10], g.side_normal[10], -1, 0, 0);  // left side
  set_normal(g.side_has_normal[18], g.side_normal[18], 0, 0, -1);  // front face
  set_normal(g.side_has_normal[CAR_RING], g.side_normal[CAR_RING], 1, 0, 0);

  for (int i = 0; i < CAR_STATIONS; ++i) {
    g.top_pair[i][0] = CAR_RING - 1 - i;
    g.top_pair[i][1] = i;
  }
  set_normal(g.top_has_normal[0], g.top_normal[0], 0, 1, 0);        // bonnet
  set_normal(g.top_has_normal[3], g.top_normal[3], 0, 0.7f, -0.7f);  // windscreen
  set_normal(g.top_has_normal[5], g.top_normal[5], 0, 1, 0);        // roof
  set_normal(g.top_has_normal[6], g.top_normal[6], 0, 0.7f, 0.7f);   // rear window
  set_normal(g.top_has_normal[8], g.top_normal[8], 0, 1, 0);        // boot
  out = g;
  return true;
}

void init_a_car_geo(int car_type) {
  car_geo_struct g;
  if (!CAR_geometry(car_type, g)) return;
  auto emit = [](const car_point_struct& p) {
    glTexCoord2f(p.st[0], p.st[1]);
    glVertex3fv(p.xyz);
  };
  glBegin(GL_QUAD_STRIP);
  for (int n = 0; n <= CAR_RING; ++n) {
    if (g.side_has_normal[n]) glNormal3fv(g.side_normal[n]);
    emit(g.hi[g.side_k[n]]);
    emit(g.lo[g.side_k[n]]);
  }
  glEnd();
  glBegin(GL_QUAD_STRIP);
  for (int n = 0; n < CAR_STATIONS; ++n) {
    if (g.top_has_normal[n]) glNormal3fv(g.top_normal[n]);
    emit(g.hi[g.top_pair[n][0]]);
    emit(g.hi[g.top_pair[n][1]]);
  }
  glEnd();
}

void car_reset() {
  ren.car_size = 0;
  scn.sqr_max_dis_moving = skyc.car_lites_on_priv ? sqr_max_dis_lite : CAR_DRAW_DIS_SQR;
  scn.sqr_max_dis_parked = CAR_DRAW_DIS_SQR;
}

bool CAR_body_drawn(const vec_any_car_struct& car) {
  return car.type >= 0 && car.type < CAR_TYPES && car.xyzpsidissqr[4] < CAR_DRAW_DIS_SQR;
}

int CAR_display_list(int car_type) {
  const int lists[CAR_TYPES] = {ren.DL_vett0, ren.DL_vett1, ren.DL_vett2, ren.DL_vett3,
                                ren.DL_vett4, ren.DL_vett5, ren.DL_vett6, ren.DL_vett7,
                                ren.DL_cop,   ren.DL_fire,  ren.DL_tractor, ren.DL_boat};
  return car_type >= 0 && car_type < CAR_TYPES ? lists[car_type] : 0;
}

void CAR_light_points(const vec_any_car_struct& car, float out[4][3]) {
  const car_dims_struct d = CAR_dims(car.type);
  const float hx = light_x_rat * d.width, hz = 0.5f * d.length;
  const float local[4][2] = {{hx, -hz}, {-hx, -hz}, {hx, hz}, {-hx, hz}};
  // The body turns by psi about the downward axis: local -z (the front) goes to the heading.
  const float psi_rad = car.xyzpsidissqr[3] * static_cast<float>(M_PI) / 180.0f;
  const float c = std::cos(psi_rad), s = std::sin(psi_rad);
  for (int k = 0; k < 4; ++k) {
    const float x = local[k][0], z = local[k][1];
    out[k][0] = car.xyzpsidissqr[0] + x * c - z * s;
    out[k][1] = car.xyzpsidissqr[1] + light_y_m;
    out[k][2] = car.xyzpsidissqr[2] + x * s + z * c;
  }
}

car_lights_seen_struct CAR_lights_seen(const vec_any_car_struct& car, const float view_xyz[3]) {
  const float psi_rad = car.xyzpsidissqr[3] * static_cast<float>(M_PI) / 180.0f;
  // Distance of the eye ahead of the vehicle's middle, along its heading.
  const float ahead = (view_xyz[0] - car.xyzpsidissqr[0]) * std::sin(psi_rad) -
                      (view_xyz[2] - car.xyzpsidissqr[2]) * std::cos(psi_rad);
  const float half_len = 0.5f * CAR_dims(car.type).length;
  return {ahead > half_len, ahead < -half_len};
}

void plot_cars() {
  OGL_setstate(fog_on, 1, lit_on, blend_none, depth_test_on, depth_write_on);
  tman.bind_ref(CAR_TEX_REF, 0, 0);
  const int count = std::min(ren.car_size, static_cast<int>(vec_any_car.size()));
  for (int i = 0; i < count; ++i) {
    const vec_any_car_struct& car = vec_any_car[i];
    if (!CAR_body_drawn(car)) continue;
    glPushMatrix();
    glTranslatef(car.xyzpsidissqr[0], car.xyzpsidissqr[1], car.xyzpsidissqr[2]);
    glRotatef(car.xyzpsidissqr[3], 0.0f, -1.0f, 0.0f);
    glCallList(static_cast<GLuint>(CAR_display_list(car.type)));
    glPopMatrix();
  }
  if (!skyc.car_lites_on_priv) return;

  // Lights are placed in world coordinates, so they need no matrix of their own: points may be
  // drawn inside one primitive, and sprites are referred to the world origin.
  util_point_lite_init(0);
  util_point_lite_setref(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < count; ++i) {
    const vec_any_car_struct& car = vec_any_car[i];
    if (!car.lites || car.type < 0 || car.type >= CAR_TYPES) continue;
    if (!(car.xyzpsidissqr[4] < scn.sqr_max_dis_moving)) continue;
    const car_lights_seen_struct seen = CAR_lights_seen(car, ren.view_xyz);
    if (!seen.front && !seen.rear) continue;
    float pts[4][3];
    CAR_light_points(car, pts);
    for (int k = 0; k < 4; ++k) {
      if (!(k < 2 ? seen.front : seen.rear)) continue;
      const float g = k < 2 ? 1.0f : 0.0f;
      util_point_lite_draw(pts[k], 1.0f, g, g, 1.0f, light_size, 0, 0, light_kind);
    }
  }
  util_point_lite_close();
}
