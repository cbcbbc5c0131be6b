// The moving objects' display lists.
#include "sim/vehicle_lists.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "render/cars.h"
#include "render/vessels.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

// Builds a display list for each moving object and stores its name in `ren`, so that drawing one
// later is a single list call. The balloon is the only model computed here: a profile walked from
// the crown down to the neck gives rings, the rings give quad strips, and an emitter sends them to
// GL with the basket and burner. The vessels and road vehicles come from builders elsewhere, which
// run while a list is being recorded. The sine and cosine tables must be filled before the balloon
// is built.
constexpr float kCrownY = 6.5f;
constexpr float kBasketTopRef = -15.7f;          // the basket's reference height
constexpr float kNeckLimitY = kBasketTopRef + 3.0f;  // -12.7: the envelope ends below this

// A whole-degree angle brought into the tables' range.
int table_degree(int a) {
  while (a < 0) a += 360;
  while (a >= 360) a -= 360;
  return a;
}
// The balloon's profile angles run negative, so they are wrapped first: -5 reads entry 355.
float tsin(int a) { return lookup_sin[table_degree(a)]; }
float tcos(int a) { return lookup_cos[table_degree(a)]; }

// The normal follows the profile angle: straight up at 0, horizontal and outward at -90, and
// tilting downward beyond that.
balloon_vertex_struct ring_vertex(int a, int the, float r, float y) {
  balloon_vertex_struct v;
  // Azimuths 0 and 360 share a position but need s = 1 and s = 0, which is why the seam is
  // repeated.
  v.s = 1.0f - static_cast<float>(a) / 360.0f;
  v.t = BALLOON_ring_t(y);
  v.nx = -tsin(a) * tsin(the);
  v.ny = tcos(the);
  v.nz = tcos(a) * tsin(the);
  v.x = tsin(a) * r;
  v.y = y;
  v.z = -tcos(a) * r;
  return v;
}

balloon_vertex_struct basket_vertex(float x, float y, float z, float s, float t, float nx,
                                    float ny, float nz) {
  return {s, t, nx, ny, nz, x, y, z};
}

// glVertex3f must come last, because it takes the texture coordinate and normal current at that
// moment.
void emit(const balloon_vertex_struct& v) {
  glTexCoord2f(v.s, v.t);
  glNormal3f(v.nx, v.ny, v.nz);
  glVertex3f(v.x, v.y, v.z);
}

template <class C>
void emit_all(GLenum mode, const C& vertices) {
  glBegin(mode);
  for (const balloon_vertex_struct& v : vertices) emit(v);
  glEnd();
}

int compile_list(void (*emit_geometry)()) {
  const int name = static_cast<int>(glGenLists(1));
  glNewList(static_cast<GLuint>(name), GL_COMPILE);
  emit_geometry();
  glEndList();
  return name;
}

void emit_balloon() {
  const balloon_geometry_struct g = BALLOON_geometry();
  for (int b = 0; b < static_cast<int>(g.bands.size()); ++b) {
    // The switch is recorded in the list, so it takes effect at each drawing and covers the
    // remaining bands and the basket.
    if (b == g.first_unculled_band) glDisable(GL_CULL_FACE);
    emit_all(GL_QUAD_STRIP, g.bands[size_t(b)].vertices);
  }
  emit_all(GL_QUAD_STRIP, g.basket_sides);
  emit_all(GL_QUADS, g.basket_floor);
  glEnable(GL_CULL_FACE);
  const balloon_burner_struct& c = g.burner;
  OGL_cube(c.x, c.y, c.z, c.dx, c.dy, c.dz, c.s1, c.s2, c.t1, c.t2, c.the);
}

// The vessels' lists record their switches and binds relative to this state, which the drawing
// sets again before calling them; it runs now, outside the list.
int compile_vessel(void (*builder)()) {
  OGL_setstate(fog_on, 1, lit_on, blend_none, depth_test_on, depth_write_on);
  tman.bind_ref(TEX_REF_LIGHTS, 0, 0);
  const int name = static_cast<int>(glGenLists(1));
  glNewList(static_cast<GLuint>(name), GL_COMPILE);
  builder();
  glEndList();
  // Compiling ran none of the list's switches and binds, yet the state cache and the texture
  // manager noted them: tell both again what GL really holds.
  tman.reset_bind();
  OGL_setstate(fog_on, 1, lit_on, blend_none, depth_test_on, depth_write_on);
  tman.bind_ref(TEX_REF_LIGHTS, 0, 0);
  return name;
}

// Unlike the vessels, the vehicles get no drawing state set around their compilation.
int compile_car(int car_type) {
  const int name = static_cast<int>(glGenLists(1));
  glNewList(static_cast<GLuint>(name), GL_COMPILE);
  init_a_car_geo(car_type);
  glEndList();
  return name;
}

}  // namespace

float BALLOON_ring_t(float y) {
  // Maps -12.7..6.5 m onto 0.08..1.0, so y = -3.1 gives 0.54. The clamp catches the last ring,
  // which may end below the limit; the basket and burner use t up to 0.07.
  const float t = 0.08f + (y - kNeckLimitY) * 0.92f / (kCrownY - kNeckLimitY);
  return std::clamp(t, 0.08f, 1.0f);
}

balloon_geometry_struct BALLOON_geometry() {
  balloon_geometry_struct g;
  const float d_len = std::sin(10.0f * std::numbers::pi_v<float> / 180.0f) * kCrownY;
  int the1 = 0;
  float y1 = kCrownY, xz1 = 0.0f, y2 = kCrownY;
  bool necked = false;
  while (y2 > kNeckLimitY) {
    // Steps of 10 degrees bring the1 to -120 after twelve bands, so the neck starts at band 12 and
    // then turns 1 degree per band.
    if (the1 < -115 && !necked) {
      necked = true;
      g.first_unculled_band = static_cast<int>(g.bands.size());
    }
    const int d_the = necked ? 1 : 10;
    // The crown's band is three times as long, about 3.39 m against 1.13 m.
    const float len = the1 == 0 ? 3.0f * d_len : d_len;
    const int the2 = the1 - d_the;
    // The band slopes at its middle angle: 0 and -10 give -5, while -120 and -121 give -120.
    const int psi = (the1 + the2) / 2;  // integer division truncates toward zero
    y2 = y1 + len * tsin(psi);
    // Past -90 degrees the cosine is negative, so the radius shrinks again towards the neck.
    const float xz2 = xz1 + len * tcos(psi);

    balloon_band_struct band{the1, the2, xz1, y1, xz2, y2, {}};
    band.vertices.reserve(38);
    for (int a = 0; a <= 360; a += 20) {
      // Each ring uses its own angle for the normal, not psi, so neighbouring bands agree where
      // they meet.
      band.vertices.push_back(ring_vertex(a, the1, xz1, y1));
      band.vertices.push_back(ring_vertex(a, the2, xz2, y2));
    }
    g.bands.push_back(std::move(band));
    the1 = the2;
    y1 = y2;
    xz1 = xz2;
  }

  const float dx = 1.5f * 0.5f, dz = 1.5f * 0.5f;
  const float top = -15.8f, floor_y = -17.0f;
  struct corner_row { float x, z, nx, nz, s; };
  // The first corner is repeated to close the strip, and each later row carries the normal of the
  // side that ends at it.
  const corner_row corners[5] = {{-dx, -dz, 0, -1, 0.1f},
                                 {dx, -dz, 0, -1, 1.0f},
                                 {dx, dz, 1, 0, 0.1f},
                                 {-dx, dz, 0, 1, 1.0f},
                                 {-dx, -dz, -1, 0, 0.1f}};
  for (int i = 0; i < 5; ++i) {
    const corner_row& c = corners[i];
    g.basket_sides[size_t(2 * i)] = basket_vertex(c.x, top, c.z, c.s, 0.07f, c.nx, 0, c.nz);
    g.basket_sides[size_t(2 * i + 1)] = basket_vertex(c.x, floor_y, c.z, c.s, 0.0f, c.nx, 0, c.nz);
  }
  g.basket_floor = {basket_vertex(-dx, floor_y, dz, 0.1f, 0.0f, 0, -1, 0),
                    basket_vertex(dx, floor_y, dz, 1.0f, 0.0f, 0, -1, 0),
                    basket_vertex(dx, floor_y, -dz, 1.0f, 0.0f, 0, -1, 0),
                    basket_vertex(-dx, floor_y, -dz, 0.1f, 0.0f, 0, -1, 0)};
  g.burner = {0.0f, kBasketTopRef + 1.25f, 0.0f, 0.4f, 0.5f, 0.4f, 0.0f, 0.07f, 0.0f, 0.07f, 0.0f};
  return g;
}

void build_DLs() {
  ren.DL_balloon = compile_list(emit_balloon);

  ren.DL_carr = compile_vessel(build_a_carr);
  ren.DL_frig = compile_vessel(build_a_frig);
  ren.DL_opla = compile_vessel(build_a_opla);
  ren.DL_orig = compile_vessel(build_a_orig);

  // Filled by the airport drawing the first time it draws each airport.
  for (int d = 0; d < REN_LCL_APTS; ++d) {
    // These names are only reserved, and calling one before it is filled draws nothing.
    ren.DL_apt_shoulder[d] = static_cast<int>(glGenLists(1));
    ren.DL_apt_taxiways[d] = static_cast<int>(glGenLists(1));
    ren.DL_apt_runways[d] = static_cast<int>(glGenLists(1));
    ren.DL_apt_snow[d] = static_cast<int>(glGenLists(1));
    ren.DL_apt_signs[d] = static_cast<int>(glGenLists(1));
  }

  // The position in this table is the type number passed to init_a_car_geo, so reordering it would
  // store vehicles under the wrong names; DL_cop, for example, is type 8.
  int* const cars[12] = {&ren.DL_vett0, &ren.DL_vett1, &ren.DL_vett2,   &ren.DL_vett3,
                         &ren.DL_vett4, &ren.DL_vett5, &ren.DL_vett6,   &ren.DL_vett7,
                         &ren.DL_cop,   &ren.DL_fire,  &ren.DL_tractor, &ren.DL_boat};
  for (int type = 0; type < 12; ++type) *cars[type] = compile_car(type);
}
