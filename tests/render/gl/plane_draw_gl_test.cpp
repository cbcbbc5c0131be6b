// The generated trainer drawn on a real GL context from known orthographic eyes: its picture
// matches the extents of its meshes, its paint shows, the ailerons move only their own pixels,
// the propeller is a disc when it turns fast and blades when slow, the lights show at the wing
// tips only with power, a parachute shows its canopy, and every render type leaves the matrix,
// winding, polygon mode and culling as it found them.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/presence.h"
#include "aircraft/load_plane.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "core/skyc.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "render/plane_calc.h"
#include "render/plane_details.h"
#include "render/plane_draw.h"
#include "render/plane_parts.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/aircraft/gl/load_gl_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr float kScale = 70.0f;  // pixels per metre
unsigned char kBg[3] = {255, 0, 255};  // the cleared background of the next picture

enum view_enum { FROM_BEHIND, FROM_ABOVE, FROM_AHEAD, FROM_LEFT };

// Screen position of an aircraft-frame point (the aircraft at the origin, level, heading 0).
std::array<float, 2> project(view_enum v, const float* p) {
  float x = 0, y = 0;
  switch (v) {
    case FROM_BEHIND: x = p[0], y = p[1]; break;
    case FROM_ABOVE: x = p[0], y = -p[2]; break;
    case FROM_AHEAD: x = -p[0], y = p[1]; break;
    case FROM_LEFT: x = p[2], y = p[1]; break;
  }
  return {kW / 2.0f + kScale * x, kH / 2.0f + kScale * y};
}

using picture = std::vector<unsigned char>;  // RGB rows from the bottom

// What the drawing tests change beyond the records the load fixture restores: the rendering
// record, the sky's switches, the lighting levels and what the shell's constants step sets.
struct draw_state_struct {
  ren_struct ren_saved = ren;
  skyc_class skyc_saved = skyc;
  con_struct con_saved = con;
  float manual[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  float palette[94][3];
  float sines[361], cosines[361];
  draw_state_struct() {
    std::memcpy(palette, col_rgb, sizeof palette);
    std::memcpy(sines, lookup_sin, sizeof sines);
    std::memcpy(cosines, lookup_cos, sizeof cosines);
  }
  ~draw_state_struct() {
    ren = ren_saved;
    skyc = skyc_saved;
    con = con_saved;
    r_manual_lighting = manual[0], g_manual_lighting = manual[1], b_manual_lighting = manual[2];
    std::memcpy(col_rgb, palette, sizeof palette);
    std::memcpy(lookup_sin, sines, sizeof sines);
    std::memcpy(lookup_cos, cosines, sizeof cosines);
  }
};

class PlaneDrawGl : public whole_load_gl_class {
 protected:
  void SetUp() override {
    state_ = std::make_unique<draw_state_struct>();
    whole_load_gl_class::SetUp();
    std::memset(veh[0].path, 0, sizeof(veh[0].path));
    C_to_C((app_path + ACF_DEFAULT_AIRCRAFT).c_str(), veh[0].path, sizeof(veh[0].path));
    ASSERT_EQ(load_plane(0, 0), 1);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 318, FILTER_RGBA, "world:lites:lights.png"), 318);
    ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, 312, FILTER_RGBA, "world:chute.png"), 312);
    // The palette, the whole-degree tables and the global opacity of the shell's start.
    MACIBM_set_constants();
    flt_struct& f = flt[0];
    // What the flight model's first step gives: the thrust points at their propellers, the gear
    // down with its wheel centres, the surfaces' current sweep and dihedral.
    for (int e = 0; e < veh[0].num_engines; ++e) {
      const veh_part_struct& m = veh[0].part[static_cast<size_t>(e)];
      flt_engn_struct& fe = f.engn[static_cast<size_t>(e)];
      fe.XYZ[0] = m.part_x, fe.XYZ[1] = m.part_y, fe.XYZ[2] = m.part_z;
    }
    f.gear_handle = 1;
    for (veh_gear_struct& g : veh[0].gear) g.dep_rat = 1.0f;
    update_def_angles(0);
    f.dob_x = f.dob_y = f.dob_z = 0.0;
    f.psi = f.the = f.phi = 0.0f;
    set_attitude_trig(f, con.degtorad);
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.view_type_act = 1519;
    ren.wpn_to_track = -1;
    skyc.plane_lites_on_priv = 0;
    fm_settings_struct s;
    s.battery = &battery_;
    FM_bind_settings(s);
    for (int e = 0; e < FLT_ENGN_COUNT; ++e) {
      f.engn[static_cast<size_t>(e)].tacrad_PROP = 200.0f;
      f.engn[static_cast<size_t>(e)].bat_volt = 0.0f;
    }
  }
  void TearDown() override {
    kBg[0] = 255, kBg[1] = 0, kBg[2] = 255;
    FM_reset_settings();
    DRAW_reset_settings();
    whole_load_gl_class::TearDown();
    state_.reset();
  }

  // The camera of a view: orthographic, kScale pixels a metre, no fog, light that shows the
  // paint's own colours.
  static void camera(view_enum v) {
    glViewport(0, 0, kW, kH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kW / 2.0 / kScale, kW / 2.0 / kScale, -kH / 2.0 / kScale, kH / 2.0 / kScale, -100,
            100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ren.final_the = 0.0f;
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    switch (v) {
      case FROM_BEHIND:
        ren.final_psi = 0.0f, ren.view_xyz[2] = 40.0f;
        break;
      case FROM_ABOVE:
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        ren.final_psi = 0.0f, ren.final_the = -90.0f, ren.view_xyz[1] = 40.0f;
        break;
      case FROM_AHEAD:
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        ren.final_psi = 180.0f, ren.view_xyz[2] = -40.0f;
        break;
      case FROM_LEFT:
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
        ren.final_psi = 270.0f, ren.view_xyz[0] = -40.0f;
        break;
    }
    glFogf(GL_FOG_START, 1e5f);
    glFogf(GL_FOG_END, 2e5f);
    const GLfloat white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1}, up[4] = {0, 1, 0, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightfv(GL_LIGHT0, GL_POSITION, up);
    glClearColor(kBg[0] / 255.0f, kBg[1] / 255.0f, kBg[2] / 255.0f, 1.0f);
    // The drawing leaves depth writes as its last step set them; the clear needs them on.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  static picture draw(view_enum v, int ren_type = PLANE_REN_FULL) {
    camera(v);
    plot_plane_3D(0, ren_type);
    return read();
  }
  static picture read() {
    picture px(static_cast<size_t>(kW) * kH * 3);
    glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  static const unsigned char* at(const picture& p, int x, int y) {
    x = std::clamp(x, 0, kW - 1), y = std::clamp(y, 0, kH - 1);
    return &p[(static_cast<size_t>(y) * kW + x) * 3];
  }
  static bool is_bg(const unsigned char* c) {
    return std::abs(c[0] - kBg[0]) < 8 && std::abs(c[1] - kBg[1]) < 8 &&
           std::abs(c[2] - kBg[2]) < 8;
  }
  struct box_struct {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1, count = 0;
  };
  static box_struct drawn_box(const picture& p) {
    box_struct b;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (!is_bg(at(p, x, y))) {
          b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
          b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
          ++b.count;
        }
    return b;
  }
  // The projected extents of the airframe's meshes: every present wing as stored, every present
  // body at its reference point (the trainer's bodies are not turned).
  static std::array<float, 4> mesh_box(view_enum v) {
    std::array<float, 4> b = {1e9f, 1e9f, -1e9f, -1e9f};
    for (int part = 8; part < 85; ++part) {
      if (!has_this_part(0, part)) continue;
      const veh_part_struct& m = veh[0].part[static_cast<size_t>(part)];
      const float base[3] = {part < 56 ? 0.0f : m.part_x, part < 56 ? 0.0f : m.part_y,
                             part < 56 ? 0.0f : m.part_z};
      for (int s = 0; s < m.s_dim; ++s)
        for (int r = 0; r < m.r_dim; ++r) {
          const float q[3] = {base[0] + m.geo_xyz[s][r][0], base[1] + m.geo_xyz[s][r][1],
                              base[2] + m.geo_xyz[s][r][2]};
          const auto sp = project(v, q);
          b[0] = std::min(b[0], sp[0]), b[1] = std::min(b[1], sp[1]);
          b[2] = std::max(b[2], sp[0]), b[3] = std::max(b[3], sp[1]);
        }
    }
    return b;
  }
  // Wing entries with ailerons.
  static std::vector<int> aileron_wings() {
    std::vector<int> out;
    for (int w = 8; w < 40; ++w) {
      if (!has_this_wing(0, w)) continue;
      const veh_wing_struct& wg = veh[0].wing[static_cast<size_t>(w)];
      for (int e = 0; e < wg.els; ++e)
        if (wg.ail1[e]) {
          out.push_back(w);
          break;
        }
    }
    return out;
  }
  // A sprite's colour on black, dimmed by the lights' brightness factor and its soft edge.
  static bool reddish(const unsigned char* c) { return c[0] > 40 && 3 * c[1] < c[0] && 3 * c[2] < c[0]; }
  static bool greenish(const unsigned char* c) { return c[1] > 40 && 3 * c[0] < c[1] && 3 * c[2] < c[1]; }
  static int count_near(const picture& p, std::array<float, 2> c, int radius,
                        bool (*test)(const unsigned char*)) {
    int n = 0;
    for (int y = static_cast<int>(c[1]) - radius; y <= static_cast<int>(c[1]) + radius; ++y)
      for (int x = static_cast<int>(c[0]) - radius; x <= static_cast<int>(c[0]) + radius; ++x)
        n += test(at(p, x, y)) ? 1 : 0;
    return n;
  }
  static int count_all(const picture& p, bool (*test)(const unsigned char*)) {
    int n = 0;
    for (size_t i = 0; i < p.size(); i += 3) n += test(&p[i]) ? 1 : 0;
    return n;
  }

  int battery_ = 1;
  std::unique_ptr<draw_state_struct> state_;
};

TEST_F(PlaneDrawGl, PictureSpansTheMeshesFromEachSide) {
  for (view_enum v : {FROM_ABOVE, FROM_LEFT, FROM_AHEAD}) {
    SCOPED_TRACE(v);
    const picture p = draw(v);
    const box_struct b = drawn_box(p);
    ASSERT_GT(b.count, 1000);
    const auto m = mesh_box(v);
    // Span and length from above, length and height from the side, span and height from ahead;
    // the propeller disc faces the eye from ahead and may reach below the nose.
    EXPECT_NEAR(b.x0, m[0], 3.0f);
    EXPECT_NEAR(b.x1, m[2], 3.0f);
    if (v == FROM_ABOVE) {
      EXPECT_NEAR(b.y0, m[1], 3.0f);
      EXPECT_NEAR(b.y1, m[3], 3.0f);
    } else {
      // The gear hangs below the airframe's meshes.
      EXPECT_LT(b.y0, m[1]);
      EXPECT_NEAR(b.y1, m[3], 3.0f);
    }
  }
}

TEST_F(PlaneDrawGl, PaintShowsWhiteTheBlueStripeAndTheHubs) {
  const picture side = draw(FROM_LEFT);
  auto blue = [](const unsigned char* c) { return c[2] > c[0] + 60 && c[2] > c[1] + 30; };
  auto white = [](const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
  EXPECT_GT(count_all(side, blue), 200);
  // Each wheel's hub in the paint's hub grey at its centre, seen from the side.
  int wheels = 0;
  for (const veh_gear_struct& g : veh[0].gear) {
    if (g.gear_type == 0) continue;
    ++wheels;
    const float centre[3] = {g.x_nodef, g.y_nodef, g.z_nodef};
    const auto sp = project(FROM_LEFT, centre);
    const unsigned char* c = at(side, static_cast<int>(sp[0]), static_cast<int>(sp[1]));
    EXPECT_NEAR(c[0], 172, 24) << g.gear_z;
    EXPECT_NEAR(c[2], 178, 24) << g.gear_z;
  }
  EXPECT_EQ(wheels, 3);
  const picture top = draw(FROM_ABOVE);
  EXPECT_GT(count_all(top, white), 5000);
  // The same picture without its paint (the texture unit off) shows none of the stripe.
  camera(FROM_LEFT);
  tman.unload_texture(357);
  plot_plane_3D(0, PLANE_REN_FULL);
  EXPECT_EQ(count_all(read(), blue), 0);
}

TEST_F(PlaneDrawGl, AileronMovesOnlyItsOwnPixels) {
  const std::vector<int> wings = aileron_wings();
  ASSERT_FALSE(wings.empty());
  const picture neutral = draw(FROM_BEHIND);
  // The x range of the aileron elements of the first such wing.
  const int w = wings[0];
  const veh_wing_struct& wg = veh[0].wing[static_cast<size_t>(w)];
  const veh_part_struct& m = veh[0].part[static_cast<size_t>(w)];
  float lo = 1e9f, hi = -1e9f;
  for (int e = 0; e < wg.els; ++e) {
    if (!wg.ail1[e]) continue;
    for (int s : {2 * e, 2 * e + 1})
      for (int r = 0; r < m.r_dim; ++r) {
        const float sx = project(FROM_BEHIND, m.geo_xyz[s][r])[0];
        lo = std::min(lo, sx), hi = std::max(hi, sx);
      }
  }
  flt[0].wing[static_cast<size_t>(w)].ail1_def = 20.0f;
  const picture moved = draw(FROM_BEHIND);
  int changed = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const unsigned char *a = at(neutral, x, y), *b = at(moved, x, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
      ++changed;
      if (x < lo - 2 || x > hi + 2) ++outside;
    }
  EXPECT_GT(changed, 20);
  EXPECT_EQ(outside, 0);
}

TEST_F(PlaneDrawGl, PropellerIsADiscWhenFastAndBladesWhenSlow) {
  const int en = 0;
  ASSERT_TRUE(has_this_thru(0, en, THRU_DISC));
  const flt_engn_struct& fe = flt[0].engn[en];
  const veh_wing_struct& bw = veh[0].wing[en];
  const float R = PC_blade_radius(bw.els, bw.element_len, veh[0].engn[en].bladesweep);
  const float r = PC_disc(R, fe.cone_rad).r;
  ASSERT_GT(r, 0.3f);
  const auto hub = project(FROM_AHEAD, fe.XYZ);
  // The ring at 0.8 r, sampled every 10 degrees, against the aircraft without its propeller.
  const int engines = veh[0].num_engines, points = veh[0].num_thrustpoints;
  veh[0].num_engines = veh[0].num_thrustpoints = 0;
  const picture bare = draw(FROM_AHEAD);
  veh[0].num_engines = engines, veh[0].num_thrustpoints = points;
  auto ring_changed = [&](const picture& p) {
    int n = 0;
    for (int a = 0; a < 360; a += 10) {
      const int x = static_cast<int>(hub[0] + 0.8f * r * kScale * std::cos(a * 0.0174533f));
      const int y = static_cast<int>(hub[1] + 0.8f * r * kScale * std::sin(a * 0.0174533f));
      const unsigned char *c = at(p, x, y), *b = at(bare, x, y);
      n += std::abs(c[0] - b[0]) + std::abs(c[1] - b[1]) + std::abs(c[2] - b[2]) > 12 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GE(ring_changed(draw(FROM_AHEAD)), 34);  // the whole disc at full opacity outside
  flt[0].engn[en].tacrad_PROP = 10.0f;
  const int blades = ring_changed(draw(FROM_AHEAD));
  EXPECT_GT(blades, 0);
  EXPECT_LE(blades, 12);  // two narrow blades, not the disc
  flt[0].engn[en].tacrad_PROP = 15.01f;
  EXPECT_GE(ring_changed(draw(FROM_AHEAD)), 34);
}

TEST_F(PlaneDrawGl, LightsAtTheWingTipsOnlyWithPower) {
  veh[0].has_navlites = 1;
  flt[0].nav_lite = 1;
  pc_tip_struct tips[ACF_WINGS];
  for (int w = 8; w <= 19; ++w) {
    tips[w] = PC_wing_tip(0, w, static_cast<float>(veh[0].wing[static_cast<size_t>(w)].els));
    tips[w].present = has_this_wing(0, w) != 0;
  }
  const pc_light_use_struct use = PC_light_use(tips);
  auto tip = [](int w) {
    const float at = veh[0].wing[static_cast<size_t>(w)].els * 1.01f;
    const float p[3] = {get_el_base_loc(0, w, at, 'X'), get_el_base_loc(0, w, at, 'Y'),
                        get_el_base_loc(0, w, at, 'Z')};
    return project(FROM_BEHIND, p);
  };
  const auto red_at = tip(use.rednav), green_at = tip(use.grnnav);
  // On black, so the sprites' soft edges keep their own colour.
  kBg[0] = kBg[1] = kBg[2] = 0;
  ASSERT_LT(red_at[0], green_at[0]) << "red on the left, seen from behind";

  struct row_struct {
    float volts;
    int ren_type;
    bool lit;
  };
  const row_struct rows[] = {{1.0f, PLANE_REN_FULL, true}, {0.11f, PLANE_REN_LIGHTS, true},
                             {0.1f, PLANE_REN_FULL, false}, {0.0f, PLANE_REN_LIGHTS, false}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(testing::Message() << r.volts << " " << r.ren_type);
    flt[0].engn[0].bat_volt = r.volts;
    const picture p = draw(FROM_BEHIND, r.ren_type);
    EXPECT_EQ(count_near(p, red_at, 16, reddish) > 10, r.lit);
    EXPECT_EQ(count_near(p, green_at, 16, greenish) > 10, r.lit);
    // Nothing green on the red side.
    EXPECT_EQ(count_near(p, red_at, 16, greenish), 0);
    if (r.ren_type == PLANE_REN_LIGHTS) {
      // Lights only: away from the sprites the picture is empty.
      const box_struct b = drawn_box(p);
      EXPECT_TRUE(b.count == 0 || (b.x0 >= red_at[0] - 40 && b.x1 <= green_at[0] + 40));
      EXPECT_LT(b.count, 20000);
    }
  }
}

TEST_F(PlaneDrawGl, ParachuteShowsItsCanopyAndLines) {
  camera(FROM_LEFT);
  glEnable(GL_CULL_FACE);
  const float hook[3] = {0.0f, 0.0f, 0.0f}, aft[3] = {0.0f, 0.0f, 1.0f};
  plot_chute(hook, aft, 2.0f, 1.0f);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  const picture p = read();
  const pc_chute_struct c = PC_chute(hook, aft, 2.0f, 1.0f);
  // The canopy's rim ring lies half a line length beyond the centre; the dome rises past it.
  const float rim[3] = {0.0f, 0.0f, c.c[2] + c.len / 2.0f};
  const auto s = project(FROM_LEFT, rim);
  int canopy = 0;
  for (int dy = -static_cast<int>(0.7f * c.R * kScale); dy <= 0.7f * c.R * kScale; dy += 4)
    canopy += is_bg(at(p, static_cast<int>(s[0] + 0.3f * c.R * kScale), static_cast<int>(s[1]) + dy)) ? 0 : 1;
  EXPECT_GT(canopy, 10);
  // The line from the attachment point to the centre.
  const auto mid = project(FROM_LEFT, std::array<float, 3>{0, 0, c.c[2] / 2}.data());
  int line = 0;
  for (int dy = -2; dy <= 2; ++dy) line += is_bg(at(p, static_cast<int>(mid[0]), static_cast<int>(mid[1]) + dy)) ? 0 : 1;
  EXPECT_GT(line, 0);
  // Nothing beyond the canopy.
  const float beyond[3] = {0.0f, 0.0f, c.c[2] + c.len / 2.0f + 2.0f * c.R};
  const auto b = project(FROM_LEFT, beyond);
  EXPECT_TRUE(is_bg(at(p, static_cast<int>(b[0]), static_cast<int>(b[1]))));
}

TEST_F(PlaneDrawGl, EveryRenderTypeLeavesMatrixWindingAndModesAsFound) {
  veh[0].has_navlites = 1;
  flt[0].nav_lite = 1;
  flt[0].engn[0].bat_volt = 1.0f;
  for (int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(type);
    camera(FROM_ABOVE);
    glTranslatef(0.5f, 0.25f, -1.0f);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    plot_plane_3D(0, type);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(after[k], before[k]) << k;
    GLint face = 0, modes[2] = {0, 0};
    glGetIntegerv(GL_FRONT_FACE, &face);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(face, GL_CW);
    EXPECT_EQ(modes[0], GL_FILL);
    EXPECT_EQ(modes[1], GL_FILL);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GL_TEST_expect_no_error();
  }
  // A view in which nothing at all is drawn.
  ren.view_type_act = 1541;
  const picture p = draw(FROM_ABOVE);
  EXPECT_EQ(drawn_box(p).count, 0);
}

TEST_F(PlaneDrawGl, TextureSetOutsideTheTwoDrawsTheFirstPaint) {
  const picture first = draw(FROM_LEFT);
  // Slot 1's paint is another aircraft's: a set of 2 would bind it.
  for (veh_part_struct& m : veh[0].part) m.part_tex = 2;
  EXPECT_TRUE(draw(FROM_LEFT) == first);
  for (veh_part_struct& m : veh[0].part) m.part_tex = -1;
  EXPECT_TRUE(draw(FROM_LEFT) == first);
}

TEST_F(PlaneDrawGl, NonFiniteValuesFromTheFileDrawNoNaN) {
  // A broken nozzle area, blade count and shadow size: the picture is drawn, with no GL error.
  veh[0].face_jet = veh[0].face_rocket = std::nanf("");
  veh[0].engn[0].num_blades = std::nanf("");
  veh[0].size_x = INFINITY;
  flt[0].engn[0].tacrad_PROP = 10.0f;
  const picture p = draw(FROM_ABOVE);
  EXPECT_GT(drawn_box(p).count, 1000);
  GL_TEST_expect_no_error();
}

TEST_F(PlaneDrawGl, EditorDrawsLightsWithoutPowerAndItsMarkersWhileWireIsOn) {
  veh[0].has_navlites = 1;
  flt[0].nav_lite = 1;
  flt[0].engn[0].bat_volt = 0.0f;  // no supply at all
  app_program = PROG_HULLCRAFT;
  int wire = 0;
  draw_settings_struct d;
  d.draw_wire = &wire;
  DRAW_bind_settings(d);
  kBg[0] = kBg[1] = kBg[2] = 0;
  const picture plain = draw(FROM_BEHIND);
  EXPECT_GT(count_all(plain, reddish), 10);
  EXPECT_GT(count_all(plain, greenish), 10);
  // The markers: the centre of gravity lies inside the fuselage, the tow hook's at the tail.
  veh[0].tow_hook_Y = 3.0f;  // well above the fin, seen from behind
  veh[0].tow_hook_Z = 4.0f;
  const float hook[3] = {0.0f, 3.0f, 4.0f};
  const auto at_hook = project(FROM_BEHIND, hook);
  EXPECT_TRUE(is_bg(at(plain, static_cast<int>(at_hook[0]), static_cast<int>(at_hook[1]))));
  wire = 1;
  const picture wired = draw(FROM_BEHIND);
  EXPECT_FALSE(is_bg(at(wired, static_cast<int>(at_hook[0]), static_cast<int>(at_hook[1]))));
}


// ---- the outside view from a chase camera ---------------------------------------------------

// A camera behind and above the aircraft, looking forward and down at it as the chase view does:
// the eye `kChaseEye`, pitched down by kChasePitch degrees, a frustum of half-tangents kChaseTx
// across and kChaseTy up.
constexpr float kChaseEye[3] = {0.0f, 14.0f, 22.0f};
constexpr float kChasePitch = 28.6f;
constexpr float kChaseTx = 0.6f, kChaseTy = 0.45f;
constexpr float kChaseNear = 0.5f;
constexpr float kChaseDeg = 0.017453292519943295f;

// The aircraft hovering a few metres above flat ground at the origin, level, heading north.
constexpr float kHoverY = 4.0f;

// The chase camera at `eye`, turned to heading `yaw` (degrees right of north) and pitched down
// by `pitch` degrees.
void chase_camera(const float* eye = kChaseEye, float yaw = 0.0f, float pitch = kChasePitch) {
  glViewport(0, 0, kW, kH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-kChaseTx * kChaseNear, kChaseTx * kChaseNear, -kChaseTy * kChaseNear,
            kChaseTy * kChaseNear, kChaseNear, 1000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(pitch, 1.0f, 0.0f, 0.0f);
  glRotatef(yaw, 0.0f, 1.0f, 0.0f);
  glTranslatef(-eye[0], -eye[1], -eye[2]);
  ren.view_xyz[0] = eye[0], ren.view_xyz[1] = eye[1], ren.view_xyz[2] = eye[2];
  ren.final_psi = yaw;
  ren.final_the = -pitch;
}

// Where the ray through the centre of pixel (px, py) of the default chase camera meets the level ground at height `ground`:
// the eye's ray turned back from camera into world axes (the inverse of the pitch about x).
bool chase_ground_point(int px, int py, float ground, float* x, float* z) {
  const float dx = (px + 0.5f - kW / 2.0f) / (kW / 2.0f) * kChaseTx;
  const float dy = (py + 0.5f - kH / 2.0f) / (kH / 2.0f) * kChaseTy;
  const float dz = -1.0f;
  const float a = kChasePitch * kChaseDeg;
  const float wy = dy * std::cos(a) + dz * std::sin(a);
  const float wz = -dy * std::sin(a) + dz * std::cos(a);
  if (!(wy < -1e-4f)) return false;
  const float t = (ground - kChaseEye[1]) / wy;
  *x = kChaseEye[0] + t * dx;
  *z = kChaseEye[2] + t * wz;
  return true;
}

// Screen position and window depth of a world point under the current GL matrices.
bool gl_project(const float* w, float* sx, float* sy, float* depth) {
  double mv[16], pr[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  double e[4], c[4];
  for (int i = 0; i < 4; ++i)
    e[i] = mv[i] * w[0] + mv[4 + i] * w[1] + mv[8 + i] * w[2] + mv[12 + i];
  for (int i = 0; i < 4; ++i) c[i] = pr[i] * e[0] + pr[4 + i] * e[1] + pr[8 + i] * e[2] + pr[12 + i] * e[3];
  if (!(c[3] > 0.0)) return false;
  *sx = static_cast<float>((c[0] / c[3] * 0.5 + 0.5) * kW);
  *sy = static_cast<float>((c[1] / c[3] * 0.5 + 0.5) * kH);
  *depth = static_cast<float>(c[2] / c[3] * 0.5 + 0.5);
  return true;
}

// The shadow darkens the magenta background: red and blue alike and dimmed, no green.
bool shadowed_bg(const unsigned char* c) {
  return c[1] < 40 && c[0] > c[1] + 15 && c[0] >= 20 && c[0] <= 215 && c[2] >= 20 && c[2] <= 215 &&
         std::abs(c[0] - c[2]) < 25;
}

// The plan-view extents of the airframe's meshes (wings as stored, bodies at their reference
// points) in aircraft axes, x across and z aft; the main wing is the widest surface, and the
// tailplane's half span is the widest surface behind the main wing's trailing edge.
struct plan_struct {
  float x_half = 0.0f, z_min = 1e9f, z_max = -1e9f;
  float wing_te = -1e9f, tail_half = 0.0f;
};
plan_struct airframe_plan() {
  plan_struct pl;
  int main_wing = -1;
  float widest = 0.0f;
  for (int part = 8; part < 85; ++part) {
    if (!has_this_part(0, part)) continue;
    const veh_part_struct& m = veh[0].part[static_cast<size_t>(part)];
    const float bx = part < 56 ? 0.0f : m.part_x, bz = part < 56 ? 0.0f : m.part_z;
    for (int s = 0; s < m.s_dim; ++s)
      for (int r = 0; r < m.r_dim; ++r) {
        const float x = std::fabs(bx + m.geo_xyz[s][r][0]), z = bz + m.geo_xyz[s][r][2];
        pl.x_half = std::max(pl.x_half, x);
        pl.z_min = std::min(pl.z_min, z), pl.z_max = std::max(pl.z_max, z);
        if (part < 56 && x > widest) widest = x, main_wing = part;
      }
  }
  if (main_wing < 0) return pl;
  const veh_part_struct& w = veh[0].part[static_cast<size_t>(main_wing)];
  for (int s = 0; s < w.s_dim; ++s)
    for (int r = 0; r < w.r_dim; ++r) pl.wing_te = std::max(pl.wing_te, w.geo_xyz[s][r][2]);
  for (int part = 8; part < 56; ++part) {
    if (!has_this_part(0, part)) continue;
    const veh_part_struct& m = veh[0].part[static_cast<size_t>(part)];
    for (int s = 0; s < m.s_dim; ++s)
      for (int r = 0; r < m.r_dim; ++r)
        if (m.geo_xyz[s][r][2] > pl.wing_te + 0.3f && m.geo_xyz[s][r][1] < 2.0f)
          pl.tail_half = std::max(pl.tail_half, std::fabs(m.geo_xyz[s][r][0]));
  }
  return pl;
}

TEST_F(PlaneDrawGl, ChaseViewShadowFollowsTheOutline) {
  flt_struct& f = flt[0];
  f.dob_y = kHoverY;
  const float ground = return_terrain_y(0.0f, 0.0f, 0);
  ASSERT_TRUE(std::isfinite(ground));
  ASSERT_LT(ground, kHoverY - 2.0f);
  chase_camera();
  glFogf(GL_FOG_START, 1e5f);
  glFogf(GL_FOG_END, 2e5f);
  glClearColor(kBg[0] / 255.0f, kBg[1] / 255.0f, kBg[2] / 255.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  plot_plane_3D(0, PLANE_REN_FULL);
  const picture p = read();
  GL_TEST_expect_no_error();

  const plan_struct pl = airframe_plan();
  ASSERT_GT(pl.x_half, 3.0f);
  ASSERT_GT(pl.tail_half, 0.5f);
  ASSERT_LT(pl.tail_half, 0.6f * pl.x_half);
  // The silhouette's box widened by a tenth of its size on every side.
  const float mx = 0.1f * 2.0f * pl.x_half, mz = 0.1f * (pl.z_max - pl.z_min);
  int shadow = 0, outside = 0, in_corner_seen = 0, in_corner_dark = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float gx = 0.0f, gz = 0.0f;
      if (!chase_ground_point(x, y, ground, &gx, &gz)) continue;
      const unsigned char* c = at(p, x, y);
      // Behind the main wing and beyond the tailplane's tips: inside the box but off the
      // outline, ground a filled square would darken.
      const bool corner = gz > pl.wing_te + 0.3f && gz < pl.z_max &&
                          std::fabs(gx) > pl.tail_half + 0.3f && std::fabs(gx) < pl.x_half;
      if (corner && (is_bg(c) || shadowed_bg(c))) ++in_corner_seen;
      if (!shadowed_bg(c)) continue;
      ++shadow;
      if (corner) ++in_corner_dark;
      if (std::fabs(gx) > pl.x_half + mx || gz < pl.z_min - mz || gz > pl.z_max + mz) ++outside;
    }
  EXPECT_GT(shadow, 3000);
  EXPECT_EQ(outside, 0);
  ASSERT_GT(in_corner_seen, 500);
  EXPECT_LT(in_corner_dark, in_corner_seen / 20);
}


// The paint's cheat line: a band of the fuselage's rectangles, a tenth of their height wide
// around their middle, in the stripe's blue. From the chase camera each point of the fuselage
// whose texture coordinates fall in the middle of that band, facing the eye and not hidden, shows
// the stripe's colour.
TEST_F(PlaneDrawGl, ChaseViewShowsTheCheatLineOnTheFuselage) {
  const unsigned char kStripe[3] = {30, 70, 170};
  flt_struct& f = flt[0];
  f.dob_y = kHoverY;
  // Behind and to the left, as the chase view shows the aircraft turning: the eye 12 m left,
  // 14 m behind and 3 m above the aircraft, looking at it.
  const float eye[3] = {-12.0f, kHoverY + 3.0f, 14.0f};
  chase_camera(eye, std::atan2(12.0f, 14.0f) / kChaseDeg,
               std::atan2(3.0f, std::hypot(12.0f, 14.0f)) / kChaseDeg);
  glFogf(GL_FOG_START, 1e5f);
  glFogf(GL_FOG_END, 2e5f);
  const GLfloat white[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1}, up[4] = {0, 1, 0, 0};
  glLightfv(GL_LIGHT0, GL_AMBIENT, white);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightfv(GL_LIGHT0, GL_POSITION, up);
  glClearColor(kBg[0] / 255.0f, kBg[1] / 255.0f, kBg[2] / 255.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  plot_plane_3D(0, PLANE_REN_FULL);
  const picture p = read();
  std::vector<float> depth(static_cast<size_t>(kW) * kH);
  glReadPixels(0, 0, kW, kH, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());

  const veh_part_struct& body = veh[0].part[56];
  ASSERT_TRUE(has_this_part(0, 56));
  ASSERT_EQ(body.part_tex, 0);
  int checked = 0, striped = 0;
  for (int side = 0; side < 2; ++side) {
    const float s1 = side ? body.bot_s1 : body.top_s1, s2 = side ? body.bot_s2 : body.top_s2;
    const float t1 = side ? body.bot_t1 : body.top_t1, t2 = side ? body.bot_t2 : body.top_t2;
    if (!(s2 > s1) || !(t2 > t1)) continue;
    const float mid = 0.5f * (t1 + t2);
    // Along each ring edge of each station, the point where t crosses the band's middle: the
    // ring edges are edges of the drawn triangles, so position and texture coordinates there
    // are exact linear blends.
    for (int st = 0; st < body.s_dim; ++st)
      for (int r = 0; r < body.r_dim; ++r) {
        const int r1 = (r + 1) % body.r_dim;
        const float* a = body.st[st][r];
        const float* b = body.st[st][r1];
        // Both ends in this side's rectangle: the edges across the seams between the two
        // sides blend two rectangles.
        const auto in_rect = [&](const float* q) {
          return q[0] >= s1 && q[0] <= s2 && q[1] >= t1 && q[1] <= t2;
        };
        if (!in_rect(a) || !in_rect(b)) continue;
        if ((a[1] - mid) * (b[1] - mid) > 0.0f || a[1] == b[1]) continue;
        const float k = (mid - a[1]) / (b[1] - a[1]);
        const float sc = a[0] + k * (b[0] - a[0]);
        // Well inside the band's length.
        if (sc < s1 + 0.1f * (s2 - s1) || sc > s2 - 0.1f * (s2 - s1)) continue;
        float w[3], n[3];
        for (int i = 0; i < 3; ++i) {
          w[i] = body.geo_xyz[st][r][i] + k * (body.geo_xyz[st][r1][i] - body.geo_xyz[st][r][i]);
          n[i] = body.nrm_xyz[st][r][i] + k * (body.nrm_xyz[st][r1][i] - body.nrm_xyz[st][r][i]);
        }
        w[0] += body.part_x, w[1] += body.part_y + kHoverY, w[2] += body.part_z;
        // Facing the eye squarely enough that the band is several pixels wide.
        float to_eye[3] = {eye[0] - w[0], eye[1] - w[1], eye[2] - w[2]};
        const float le = std::sqrt(to_eye[0] * to_eye[0] + to_eye[1] * to_eye[1] + to_eye[2] * to_eye[2]);
        const float ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!(ln > 0.0f) || (n[0] * to_eye[0] + n[1] * to_eye[1] + n[2] * to_eye[2]) / (le * ln) < 0.4f)
          continue;
        float sx = 0, sy = 0, dz = 0;
        if (!gl_project(w, &sx, &sy, &dz)) continue;
        const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
        if (ix < 1 || iy < 1 || ix >= kW - 1 || iy >= kH - 1) continue;
        // Not hidden behind a wing or the canopy.
        if (depth[static_cast<size_t>(iy) * kW + ix] < dz - 1e-4f) continue;
        ++checked;
        const unsigned char* c = at(p, ix, iy);
        const bool near = std::abs(c[0] - kStripe[0]) < 30 && std::abs(c[1] - kStripe[1]) < 30 &&
                          std::abs(c[2] - kStripe[2]) < 30;
        if (near) ++striped;
      }
  }
  ASSERT_GE(checked, 4);
  EXPECT_EQ(striped, checked);
}

}  // namespace
