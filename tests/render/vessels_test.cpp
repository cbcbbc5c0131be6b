// The vessels without GL: the point tables, the builders' primitives as recorded through the
// object GL record, the landing-aid ball, the vessel lights and the drawers' command sequences.
#include "render/vessels.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/region_test.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/util.h"
#include "core/zoom.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_color.h"
#include "tests/support/global_guard.h"
#include "tests/support/obj/obj_gl_recorder.h"

namespace vessels_test {

constexpr double kVesDeg = 3.14159265358979323846 / 180.0;

// The globals the vessels read, put back after each test; random ratios as the start-up makes
// them (any fixed table will do: the tests compare against the same table).
class Vessels : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::make_unique<saved_struct>();
    saved_->ren = ren;
    saved_->skyc = skyc;
    saved_->totl_time = mnw.totl_time;
    std::memcpy(saved_->randrat, randrat, sizeof randrat);
    std::memcpy(saved_->palette, col_rgb, sizeof col_rgb);
    saved_->lighting[0] = r_manual_lighting;
    saved_->lighting[1] = g_manual_lighting;
    saved_->lighting[2] = b_manual_lighting;
    for (int i = 0; i < 10000; ++i) randrat[i] = float((i * 7919) % 10000) / 10000.0f;
    OGL_set_fixed_colors();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.DL_carr = ren.DL_frig = ren.DL_opla = ren.DL_orig = 0;
    texlites_ = 0;
    view_.draw_texlites = &texlites_;
    DRAW_bind_settings(view_);
    VESSEL_fill_tables();
  }
  void TearDown() override {
    DRAW_reset_settings();
    ren = saved_->ren;
    skyc = saved_->skyc;
    mnw.totl_time = saved_->totl_time;
    std::memcpy(randrat, saved_->randrat, sizeof randrat);
    std::memcpy(col_rgb, saved_->palette, sizeof col_rgb);
    r_manual_lighting = saved_->lighting[0];
    g_manual_lighting = saved_->lighting[1];
    b_manual_lighting = saved_->lighting[2];
  }

  static void night(bool on) {
    skyc.runway_lites_on_priv = on ? 1 : 0;
    skyc.lite_rat_on_priv = on ? 1.0f : 0.0f;
  }

  global_guard_class guard_;
  int texlites_ = 0;
  draw_settings_struct view_{};

 private:
  struct saved_struct {
    ren_struct ren;
    skyc_class skyc;
    float totl_time;
    float randrat[10000];
    float palette[94][3];
    float lighting[3];
  };
  std::unique_ptr<saved_struct> saved_;
};

// ---- helpers over a recording ------------------------------------------------------------------

struct rec_vertex {
  float x, y, z;
  float s, t;    // the texture coordinate in force
  float n[3];    // the normal in force
  int tex_ref;   // the reference bound last
  int mode;      // the primitive being built
  float rgb[3];  // the colour in force
};

std::vector<rec_vertex> vertices_of(const obj_gl_recorder_class& rec) {
  std::vector<rec_vertex> out;
  rec_vertex cur{};
  cur.tex_ref = -1;
  for (const obj_gl_call_struct& c : rec.calls) {
    if (c.name == "tex_coord") cur.s = float(c.args[0]), cur.t = float(c.args[1]);
    if (c.name == "normal")
      for (int i = 0; i < 3; ++i) cur.n[i] = float(c.args[i]);
    if (c.name == "bind_ref") cur.tex_ref = int(c.args[0]);
    if (c.name == "setstate" && c.args[1] == 0.0) cur.tex_ref = 0;
    if (c.name == "begin") cur.mode = int(c.args[0]);
    if (c.name == "color")
      for (int i = 0; i < 3; ++i) cur.rgb[i] = float(c.args[i]);
    if (c.name == "vertex") {
      cur.x = float(c.args[0]), cur.y = float(c.args[1]), cur.z = float(c.args[2]);
      out.push_back(cur);
    }
  }
  return out;
}

std::vector<rec_vertex> with_texture(const std::vector<rec_vertex>& v, int ref) {
  std::vector<rec_vertex> out;
  std::copy_if(v.begin(), v.end(), std::back_inserter(out),
               [ref](const rec_vertex& r) { return r.tex_ref == ref; });
  return out;
}

// Whether (x, z) lies inside the clockwise polygon through the upper points of `pairs`.
template <int N>
bool inside_outline(const float (*table)[2][3], const int (&pairs)[N], float x, float z) {
  for (int i = 0; i < N; ++i) {
    const float* a = table[pairs[i]][1];
    const float* b = table[pairs[(i + 1) % N]][1];
    if (!inside_cw_reg(a[0], a[2], b[0], b[2], x, z)) return false;
  }
  return true;
}

// ---- the tables --------------------------------------------------------------------------------

TEST_F(Vessels, TablePointsAtTheirPlaces) {
  struct row {
    const char* what;
    const float* p;
    float x, y, z;
    float tol;
  };
  const float c1[3] = {crane1_tip_x, crane1_tip_y, crane1_tip_z};
  const float c2[3] = {crane2_tip_x, crane2_tip_y, crane2_tip_z};
  const float c3[3] = {crane3_tip_x, crane3_tip_y, crane3_tip_z};
  // Light 30 is the eleventh of the middle row: (1.25, 156.835) plus ten steps of one
  // twenty-first of the way to (-26.695, -58.5).
  const row rows[] = {
      {"crane 1 tip: 106 m at 40 degrees from (35, 117, 5)", c1, 116.20f, 185.14f, 5.0f, 0.01f},
      {"crane 2 tip: 106 m at 15 degrees from (35, 115, 35)", c2, 137.39f, 142.43f, 35.0f, 0.01f},
      {"crane 3 tip: 106 m at 45 degrees from (-35, 115, 0)", c3, -109.95f, 189.95f, 0.0f, 0.01f},
      {"landing aid centre", carr_lxyz[CARR_VASI_BALL], -35.0f, 23.0f, 76.0f, 1e-5f},
      {"landing aid, first datum light", carr_lxyz[63], -39.5f, 23.0f, 76.0f, 1e-5f},
      {"landing aid, last datum light", carr_lxyz[69], -30.5f, 23.0f, 76.0f, 1e-5f},
      {"navaid light 30", carr_lxyz[CARR_NAV_LIGHT], 1.25f - 10.0f * 27.945f / 21.0f, 21.0f,
       156.835f - 10.0f * 215.335f / 21.0f, 1e-3f},
      {"first row ends at the port sponson", carr_lxyz[19], -35.0f, 21.0f, -46.0f, 1e-3f},
      {"middle row ends", carr_lxyz[40], -25.36f, 21.0f, -48.25f, 0.01f},
      {"third row ends", carr_lxyz[62], -18.39f, 21.0f, -71.0f, 1e-3f},
      {"island level 2, first corner", carr_pxyz[32][0], 20.0f, 26.97f, 23.0f, 1e-4f},
      {"island level 3, third corner", carr_pxyz[38][0], 36.0f, 34.71f, -1.0f, 1e-4f},
      {"mast top", carr_pxyz[50][0], 28.4f, 51.0f, 10.6f, 1e-4f},
      {"carrier bow, deck", carr_pxyz[3][1], 0.0f, 10.0f, -145.0f, 0.0f},
      {"frigate stem, upper", frig_pxyz[6][1], 0.0f, 10.0f, -100.0f, 0.0f},
      {"frigate starboard quarter mirrors the port one", frig_pxyz[12][1], 12.0f, 6.0f, 84.0f, 0},
      {"frigate mast block top", frig_pxyz[29][1], -0.5f, 50.0f, -19.5f, 0.0f},
      {"platform derrick column top", opla_pxyz[13][1], -1.0f, 165.0f, -1.0f, 0.0f},
      {"rig helideck, bottom scaled by 0.95", orig_pxyz[20][0], -13.3f, 95.0f, 103.3f, 1e-4f},
      {"rig box 6 top scaled by 0.75", orig_pxyz[26][1], 38.75f, 120.0f, 31.25f, 1e-4f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(r.p[0], r.x, r.tol);
    EXPECT_NEAR(r.p[1], r.y, r.tol);
    EXPECT_NEAR(r.p[2], r.z, r.tol);
  }
}

TEST_F(Vessels, TablesFillWithoutGlAndTheSameEveryTime) {
  std::vector<float> first(&carr_pxyz[0][0][0], &carr_pxyz[0][0][0] + sizeof carr_pxyz / 4);
  std::vector<float> first_rig(&orig_pxyz[0][0][0], &orig_pxyz[0][0][0] + sizeof orig_pxyz / 4);
  std::memset(carr_pxyz, 0, sizeof carr_pxyz);
  std::memset(orig_pxyz, 0, sizeof orig_pxyz);
  crane1_tip_x = 0.0f;
  VESSEL_fill_tables();
  VESSEL_fill_tables();
  EXPECT_EQ(first, std::vector<float>(&carr_pxyz[0][0][0], &carr_pxyz[0][0][0] + sizeof carr_pxyz / 4));
  EXPECT_EQ(first_rig,
            std::vector<float>(&orig_pxyz[0][0][0], &orig_pxyz[0][0][0] + sizeof orig_pxyz / 4));
  EXPECT_NEAR(crane1_tip_x, 116.20f, 0.01f);
  // The crane tips come from the library sine, not the whole-degree tables: zeroed tables
  // change nothing.
  std::vector<float> saved_sin(lookup_sin, lookup_sin + 361);
  std::fill(lookup_sin, lookup_sin + 361, 0.0f);
  VESSEL_fill_tables();
  EXPECT_NEAR(crane2_tip_y, 142.43f, 0.01f);
  std::copy(saved_sin.begin(), saved_sin.end(), lookup_sin);
}

// Every deck outline runs clockwise seen from above, as the edge test needs: its own centre is
// inside and points just outside each side are not.
TEST_F(Vessels, DeckOutlinesAreClockwiseAtTheirHeights) {
  struct outline {
    const char* what;
    const float (*table)[2][3];
    std::vector<int> pairs;
    float y;
  };
  const outline outlines[] = {
      {"carrier main deck", carr_pxyz, {12, 13, 14, 15, 16, 17}, 21.0f},
      {"carrier port sponson", carr_pxyz, {18, 19, 20, 13}, 21.0f},
      {"carrier starboard sponson", carr_pxyz, {16, 22, 23, 21}, 21.0f},
      {"frigate helideck", frig_pxyz, {2, 3, 9, 10}, 7.0f},
      {"platform helideck", opla_pxyz, {0, 1, 2, 3}, 60.0f},
      {"rig helideck", orig_pxyz, {20, 21, 22, 23}, 97.0f},
  };
  for (const outline& o : outlines) {
    SCOPED_TRACE(o.what);
    const size_t n = o.pairs.size();
    float cx = 0.0f, cz = 0.0f;
    for (int p : o.pairs) {
      EXPECT_FLOAT_EQ(o.table[p][1][1], o.y);
      cx += o.table[p][1][0] / float(n);
      cz += o.table[p][1][2] / float(n);
    }
    auto inside = [&](float x, float z) {
      for (size_t i = 0; i < n; ++i) {
        const float* a = o.table[o.pairs[i]][1];
        const float* b = o.table[o.pairs[(i + 1) % n]][1];
        if (!inside_cw_reg(a[0], a[2], b[0], b[2], x, z)) return false;
      }
      return true;
    };
    EXPECT_TRUE(inside(cx, cz));
    for (size_t i = 0; i < n; ++i) {
      const float* a = o.table[o.pairs[i]][1];
      const float* b = o.table[o.pairs[(i + 1) % n]][1];
      // The middle of each side is inside (on the line); 1 m out from it is not.
      const float mx = 0.5f * (a[0] + b[0]), mz = 0.5f * (a[2] + b[2]);
      const float len = std::hypot(b[0] - a[0], b[2] - a[2]);
      // Outward for a clockwise outline (x east, z south): the side's direction turned left.
      const float ox = (b[2] - a[2]) / len, oz = -(b[0] - a[0]) / len;
      EXPECT_TRUE(inside(mx, mz)) << "side " << i;
      EXPECT_FALSE(inside(mx + ox, mz + oz)) << "side " << i;
    }
  }
  // The helidecks' sizes: the frigate's 30 m square from z 40 to 70, the platform's 24 m.
  EXPECT_FLOAT_EQ(frig_pxyz[9][1][0] - frig_pxyz[2][1][0], 30.0f);
  EXPECT_FLOAT_EQ(frig_pxyz[10][1][2] - frig_pxyz[9][1][2], 30.0f);
  EXPECT_FLOAT_EQ(frig_pxyz[3][1][2], 40.0f);
  EXPECT_FLOAT_EQ(opla_pxyz[2][1][0] - opla_pxyz[0][1][0], 24.0f);
  EXPECT_FLOAT_EQ(opla_pxyz[0][1][2] - opla_pxyz[1][1][2], 24.0f);
  // The port sponson reaches outside the main deck: (-30, 0) is on the carrier only through it.
  EXPECT_FALSE(inside_outline(carr_pxyz, CARR_MAIN_DECK, -30.0f, 0.0f));
  EXPECT_TRUE(inside_outline(carr_pxyz, CARR_PORT_SPONSON, -30.0f, 0.0f));
  EXPECT_TRUE(inside_outline(carr_pxyz, CARR_STBD_SPONSON, 30.0f, 50.0f));
  EXPECT_TRUE(inside_outline(frig_pxyz, FRIG_HELIDECK, 0.0f, 55.0f));
  EXPECT_TRUE(inside_outline(orig_pxyz, ORIG_HELIDECK, 0.0f, 90.0f));
}

// ---- the flat-texture quad ---------------------------------------------------------------------

TEST_F(Vessels, RangeQuadNormalAndFlatTexture) {
  struct row {
    const char* what;
    float p[4][3];
    float n[3];
  };
  const row rows[] = {
      {"three collinear corners", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}}, {0, 1, 0}},
      {"two equal corners", {{3, 1, 3}, {3, 1, 3}, {4, 1, 9}, {0, 0, 0}}, {0, 1, 0}},
      {"clockwise seen from above faces up",
       {{-1, 21, 1}, {-1, 21, -1}, {1, 21, -1}, {1, 21, 1}}, {0, 1, 0}},
      {"anticlockwise faces down", {{1, 21, 1}, {1, 21, -1}, {-1, 21, -1}, {-1, 21, 1}}, {0, -1, 0}},
      {"a port side faces port", {{0, 10, 5}, {0, 0, 5}, {0, 0, -5}, {0, 10, -5}}, {-1, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    obj_gl_recorder_class rec;
    OGL_3dquad_range(r.p[0], r.p[1], r.p[2], r.p[3], -35, 160, 71, -314, 0, 0, 1, 1);
    const auto normals = rec.of("normal");
    ASSERT_EQ(normals.size(), 1u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(normals[0].args[i], r.n[i], 1e-6);
    EXPECT_EQ(rec.count("vertex"), 4u);
  }
  // The deck's mapping: x -35 gives s 0 and 36 gives s 1; z 160 gives t 0 and -154 gives t 1,
  // whatever the height; a sub-range of the texture is honoured.
  obj_gl_recorder_class rec;
  const float a[3] = {-35, 21, 160}, b[3] = {36, 0, -154}, c[3] = {0.5f, 99, 3}, d[3] = {0, 0, 0};
  OGL_3dquad_range(a, b, c, d, -35, 160, 71, -314, 0, 0, 1, 1);
  OGL_3dquad_range(a, b, c, d, -35, 160, 71, -314, 0.5f, 0.25f, 1.0f, 0.75f);
  const auto st = rec.of("tex_coord");
  ASSERT_EQ(st.size(), 8u);
  const double expect[8][2] = {{0, 0},       {1, 1},     {0.5, 157.0 / 314}, {35.0 / 71, 160.0 / 314},
                               {0.5, 0.25},  {1, 0.75},  {0.75, 0.25 + 0.5 * 157.0 / 314},
                               {0.5 + 0.5 * 35.0 / 71, 0.25 + 0.5 * 160.0 / 314}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(st[i].args[0], expect[i][0], 1e-6) << i;
    EXPECT_NEAR(st[i].args[1], expect[i][1], 1e-6) << i;
  }
}

// ---- the builders ------------------------------------------------------------------------------

struct builder_row {
  const char* what;
  void (*build)();
  std::vector<int> binds;  // texture references in the order bound
};
const builder_row kVesselBuilders[] = {
    {"carrier", build_a_carr, {307, 308}},
    {"frigate", build_a_frig, {307, 119}},
    {"platform", build_a_opla, {119, 107, 307}},
    {"rig", build_a_orig, {307, 119}},
};

TEST_F(Vessels, BuildersEmitWellFormedRepeatablePrimitives) {
  for (const builder_row& b : kVesselBuilders) {
    SCOPED_TRACE(b.what);
    obj_gl_recorder_class rec;
    b.build();
    EXPECT_EQ(rec.faults(), "");
    std::vector<int> binds;
    for (const auto& c : rec.of("bind_ref")) binds.push_back(int(c.args[0]));
    EXPECT_EQ(binds, b.binds);
    for (const auto& c : rec.of("normal"))
      EXPECT_NEAR(std::sqrt(c.args[0] * c.args[0] + c.args[1] * c.args[1] + c.args[2] * c.args[2]),
                  1.0, 1e-5);
    // Textured surfaces first, lines last: the builder ends in the untextured state.
    const auto states = rec.of("setstate");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().args[1], 0.0);
    const std::vector<obj_gl_call_struct> first = rec.calls;
    rec.clear();
    b.build();
    ASSERT_EQ(rec.calls.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(rec.calls[i].name, first[i].name) << i;
      EXPECT_EQ(rec.calls[i].args, first[i].args) << i;
    }
  }
}

// Side faces point away from the centre line (the island's from its own axis), so lighting shades
// the hull from outside.
TEST_F(Vessels, ShipSurfacesFaceOutward) {
  for (const builder_row& b : {kVesselBuilders[0], kVesselBuilders[1]}) {
    SCOPED_TRACE(b.what);
    obj_gl_recorder_class rec;
    b.build();
    const auto v = vertices_of(rec);
    int sides = 0;
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
      if (v[i].mode != GL_QUADS) continue;
      const float cx = 0.25f * (v[i].x + v[i + 1].x + v[i + 2].x + v[i + 3].x);
      // The island stands off the centre line at x 28: its faces point away from its own axis.
      const bool island = b.build == build_a_carr && v[i].tex_ref == 307 && cx > 19.0f &&
                          std::min({v[i].y, v[i + 1].y, v[i + 2].y, v[i + 3].y}) >= 21.0f;
      const float axis = island ? 28.0f : 0.0f;
      if (std::fabs(v[i].n[0]) > 0.5f && std::fabs(cx - axis) > 0.1f) {
        ++sides;
        EXPECT_GT(v[i].n[0] * (cx - axis), 0.0f) << "quad at x " << cx << " y " << v[i].y;
      }
    }
    EXPECT_GT(sides, 6);
  }
}

// The four deck quads show one continuous picture laid flat over x -35..36 and z 160..-154: a
// corner shared by two quads has the same texture coordinate in both.
TEST_F(Vessels, CarrierDeckIsOnePicture) {
  obj_gl_recorder_class rec;
  build_a_carr();
  const auto deck = with_texture(vertices_of(rec), 308);
  ASSERT_EQ(deck.size(), 16u);
  for (const rec_vertex& v : deck) {
    SCOPED_TRACE("corner " + std::to_string(v.x) + ", " + std::to_string(v.z));
    EXPECT_FLOAT_EQ(v.y, 21.0f);
    EXPECT_NEAR(v.s, (v.x + 35.0f) / 71.0f, 1e-6);
    EXPECT_NEAR(v.t, (160.0f - v.z) / 314.0f, 1e-6);
    EXPECT_NEAR(v.n[1], 1.0f, 1e-6);
  }
  // (-19, -56) is a corner of the main deck, the bow quad and the port sponson.
  int shared = 0;
  for (const rec_vertex& v : deck)
    if (v.x == -19.0f && v.z == -56.0f) {
      ++shared;
      EXPECT_FLOAT_EQ(v.s, 16.0f / 71.0f);
    }
  EXPECT_EQ(shared, 3);
  const auto [lo_s, hi_s] = std::minmax_element(
      deck.begin(), deck.end(), [](const rec_vertex& a, const rec_vertex& b) { return a.s < b.s; });
  EXPECT_FLOAT_EQ(lo_s->s, 0.0f);
  EXPECT_FLOAT_EQ(hi_s->s, 1.0f);
}

TEST_F(Vessels, HelidecksCarryTheHelipadPicture) {
  struct row {
    const char* what;
    void (*build)();
    float x1, x2, z1, z2, y;
  };
  const row rows[] = {{"frigate", build_a_frig, -15, 15, 40, 70, 7},
                      {"platform", build_a_opla, -12, 12, 53, 77, 60},
                      {"rig", build_a_orig, -14, 14, 76, 104, 97}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    obj_gl_recorder_class rec;
    r.build();
    const auto pad = with_texture(vertices_of(rec), 119);
    ASSERT_EQ(pad.size(), 4u);
    std::vector<std::pair<float, float>> st;
    for (const rec_vertex& v : pad) {
      EXPECT_FLOAT_EQ(v.y, r.y);
      EXPECT_TRUE(v.x == r.x1 || v.x == r.x2) << v.x;
      EXPECT_TRUE(v.z == r.z1 || v.z == r.z2) << v.z;
      EXPECT_NEAR(v.n[1], 1.0f, 1e-6);
      st.emplace_back(v.s, v.t);
    }
    // The whole picture, once.
    std::sort(st.begin(), st.end());
    const std::vector<std::pair<float, float>> whole = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(st, whole);
  }
}

// The platform's legs: grey near the water, shading to pure red and white from bay 10 up, under
// the cockpit's manual lighting.
TEST_F(Vessels, PlatformLegStripes) {
  struct row {
    int bay;
    float r, g, b;
  };
  const row rows[] = {{0, 0.5f, 0.5f, 0.5f},  {1, 0.55f, 0.55f, 0.55f}, {4, 0.7f, 0.3f, 0.3f},
                      {9, 0.95f, 0.95f, 0.95f}, {10, 1, 0, 0},          {11, 1, 1, 1},
                      {20, 1, 0, 0}};
  r_manual_lighting = 0.5f;
  obj_gl_recorder_class rec;
  build_a_opla();
  // The first lattice strip is leg 1: one colour a bay, before the bay's ten vertices.
  std::vector<obj_gl_call_struct> colours;
  bool in_strip = false;
  for (const auto& c : rec.calls) {
    if (c.name == "begin") in_strip = c.args[0] == GL_LINE_STRIP;
    if (c.name == "end" && in_strip) break;
    if (in_strip && c.name == "color") colours.push_back(c);
  }
  ASSERT_EQ(colours.size(), 21u);
  for (const row& r : rows) {
    SCOPED_TRACE("bay " + std::to_string(r.bay));
    EXPECT_NEAR(colours[r.bay].args[0], 0.5 * r.r, 1e-6);
    EXPECT_NEAR(colours[r.bay].args[1], r.g, 1e-6);
    EXPECT_NEAR(colours[r.bay].args[2], r.b, 1e-6);
    EXPECT_EQ(colours[r.bay].args[3], 1.0);
  }
  // Under night vision a line is green of its brightness.
  ren.night_vision_on = 1;
  rec.clear();
  build_a_opla();
  for (const auto& c : rec.of("color")) {
    EXPECT_EQ(c.args[0], 0.0);
    EXPECT_EQ(c.args[2], 0.0);
    EXPECT_LE(c.args[1], 1.0);
  }
}

// The rig's lattices and hooks: the derrick stands 105 m above its foot, each crane boom ends at
// its tip, and the hook lines hang from the tips, not the bases.
TEST_F(Vessels, RigBoomsEndAtTheirTips) {
  obj_gl_recorder_class rec;
  build_a_orig();
  std::vector<std::vector<rec_vertex>> strips;
  std::vector<rec_vertex> lines;
  bool strip = false;
  rec_vertex cur{};
  for (const auto& c : rec.calls) {
    if (c.name == "begin") {
      strip = c.args[0] == GL_LINE_STRIP;
      if (strip) strips.emplace_back();
      cur.mode = int(c.args[0]);
    }
    if (c.name == "vertex") {
      cur.x = float(c.args[0]), cur.y = float(c.args[1]), cur.z = float(c.args[2]);
      if (strip) strips.back().push_back(cur);
      if (cur.mode == GL_LINES) lines.push_back(cur);
    }
  }
  // Five railings, then the derrick and three booms.
  ASSERT_EQ(strips.size(), 9u);
  // Each railing's posts lie on its box's outline and the walk closes on its start.
  const int railing_box[5] = {1, 20, 3, 13, 19};
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE("railing " + std::to_string(r + 1));
    const float* lo = orig_pxyz[4 * railing_box[r]][0];
    const float* hi = orig_pxyz[4 * railing_box[r] + 2][0];
    for (const rec_vertex& v : strips[r]) {
      const bool on_x = std::fabs(v.x - lo[0]) < 1e-3f || std::fabs(v.x - hi[0]) < 1e-3f;
      const bool on_z = std::fabs(v.z - lo[2]) < 1e-3f || std::fabs(v.z - hi[2]) < 1e-3f;
      EXPECT_TRUE(on_x || on_z) << v.x << ", " << v.z;
    }
    EXPECT_EQ(strips[r].size() % 8, 0u);
  }
  // The top ring of a lattice's last bay is the last three distinct vertices of the strip.
  auto top_centre = [](const std::vector<rec_vertex>& s) {
    const size_t n = s.size();
    return std::array<float, 3>{(s[n - 2].x + s[n - 3].x + s[n - 4].x) / 3.0f,
                                (s[n - 2].y + s[n - 3].y + s[n - 4].y) / 3.0f,
                                (s[n - 2].z + s[n - 3].z + s[n - 4].z) / 3.0f};
  };
  const auto derrick = top_centre(strips[5]);
  EXPECT_NEAR(derrick[1], 215.0f, 1e-3f);
  const float tips[3][3] = {{crane1_tip_x, crane1_tip_y, crane1_tip_z},
                            {crane2_tip_x, crane2_tip_y, crane2_tip_z},
                            {crane3_tip_x, crane3_tip_y, crane3_tip_z}};
  const float base_x[3] = {35, 35, -35};
  const float hook_len[3] = {100, 45, 105};
  ASSERT_EQ(lines.size(), 6u);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("crane " + std::to_string(n + 1));
    const auto end = top_centre(strips[6 + n]);
    // The boom's last ring centre is 105 m out; the tip 106 m: about a metre apart.
    EXPECT_NEAR(std::hypot(end[0] - tips[n][0], end[1] - tips[n][1]), 1.0f, 0.3f);
    EXPECT_NEAR(end[2], tips[n][2], 1e-3f);
    const rec_vertex& top = lines[2 * n];
    const rec_vertex& bottom = lines[2 * n + 1];
    const float outboard = std::fabs(top.x - base_x[n]);
    EXPECT_GT(outboard, 75.0f);
    EXPECT_LT(outboard, 103.0f);
    EXPECT_NEAR(top.y - bottom.y, hook_len[n], 1e-3f);
    EXPECT_NEAR(top.y, tips[n][1], 1e-3f);
  }
}

// ---- the landing aid ---------------------------------------------------------------------------

TEST_F(Vessels, LandingAidBallFollowsTheGlideAngle) {
  struct row {
    const char* what;
    float dx, dy, dz;
    float offset;
    bool red;
  };
  const auto at_angle = [](double deg, double dist) {
    return std::array<float, 2>{float(dist), float(dist * std::tan(deg * kVesDeg))};
  };
  const auto a4 = at_angle(4.0, 1500.0), a3 = at_angle(3.001, 800.0), a29 = at_angle(2.999, 800.0);
  const auto a5 = at_angle(5.0, 600.0), a65 = at_angle(6.5, 600.0), a15 = at_angle(1.5, 900.0);
  const row rows[] = {
      {"4 degrees: level with the datum", 0, a4[1], -a4[0], 0.0f, false},
      {"4 degrees from the side", a4[0], a4[1], 0, 0.0f, false},
      {"just above 3 degrees: still yellow", 0, a3[1], a3[0], -1.998f, false},
      {"just below 3 degrees: red", 0, a29[1], a29[0], -2.002f, true},
      {"5 degrees: 2 m high", 0, a5[1], a5[0], 2.0f, false},
      {"6.5 degrees: held 4 m high", 0, a65[1], a65[0], 4.0f, false},
      {"1.5 degrees: held 4 m low", 0, a15[1], a15[0], -4.0f, true},
      {"straight above: the upper clamp", 0, 300, 0, 4.0f, false},
      {"straight below: the lower clamp", 0, -5, 0, -4.0f, true},
      {"at the point itself: level, 4 degrees short", 0, 0, 0, -4.0f, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const float eye[3] = {r.dx, r.dy, r.dz};
    const vasi_ball_struct ball = VESSEL_vasi_ball(eye);
    EXPECT_NEAR(ball.offset_m, r.offset, 2e-4f);
    EXPECT_EQ(ball.red, r.red);
    EXPECT_TRUE(std::isfinite(ball.angle_deg));
  }
  const float nan_eye[3] = {NAN, 10.0f, 0.0f};
  EXPECT_TRUE(std::isfinite(VESSEL_vasi_ball(nan_eye).offset_m));
}

// ---- the lights --------------------------------------------------------------------------------

struct light_counts {
  int carr, frig, opla, orig;
};

TEST_F(Vessels, LightSetsByDayAndNight) {
  struct row {
    const char* what;
    int runway_lites, any_lit;
    light_counts n;
  };
  // Night: the carrier's 63 deck lights, its ball and six datum lights; the frigate's ring of 36
  // and four floods; the platform's ring of 18, four floods, three tower tops and the derrick top
  // of three each; the rig's ring of 18, the strings (2 x 4 x (10 + 10 + 5 + 5)), four
  // corners of 23 box tops and three crane tips.
  const row rows[] = {
      {"day", 0, 1, {7, 0, 0, 0}},
      {"night, lights switched off", 1, 0, {7, 0, 0, 0}},
      {"night", 1, 1, {70, 40, 34, 18 + 240 + 92 + 3}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    vessel_light_inputs_struct in{};
    in.runway_lites_on = r.runway_lites;
    in.any_lites_on = r.any_lit;
    in.eye_dxyz[0] = 1000.0f;
    std::vector<vessel_light_struct> out(VESSEL_MAX_LIGHTS);
    EXPECT_EQ(VESSEL_lights(VESSEL_CARR, in, out.data()), r.n.carr);
    EXPECT_EQ(VESSEL_lights(VESSEL_FRIG, in, out.data()), r.n.frig);
    EXPECT_EQ(VESSEL_lights(VESSEL_OPLA, in, out.data()), r.n.opla);
    EXPECT_EQ(VESSEL_lights(VESSEL_ORIG, in, out.data()), r.n.orig);
  }
}

TEST_F(Vessels, LightPlacesColoursAndKinds) {
  vessel_light_inputs_struct in{};
  in.runway_lites_on = in.any_lites_on = 1;
  const float a4 = float(1000.0 * std::tan(4.0 * kVesDeg));
  in.eye_dxyz[1] = a4;
  in.eye_dxyz[2] = 1000.0f;
  std::vector<vessel_light_struct> l(VESSEL_MAX_LIGHTS);

  ASSERT_EQ(VESSEL_lights(VESSEL_CARR, in, l.data()), 70);
  EXPECT_FLOAT_EQ(l[0].xyz[1], 22.0f);  // deck lights stand 1 m above the deck
  EXPECT_FLOAT_EQ(l[0].xyz[0], -10.5f);
  const vessel_light_struct& ball = l[63];
  EXPECT_NEAR(ball.xyz[1], 23.0f, 1e-3f);
  EXPECT_EQ(ball.size, 3.0f);
  EXPECT_EQ(ball.g, 1.0f);
  for (int i = 64; i < 70; ++i) {
    EXPECT_EQ(l[i].size, 2.0f);
    EXPECT_NEAR(l[i].xyz[1], ball.xyz[1], 1e-3f);  // level with the ball at 4 degrees
    EXPECT_EQ(l[i].g, 1.0f);
    EXPECT_EQ(l[i].r, 0.5f);
  }

  ASSERT_EQ(VESSEL_lights(VESSEL_FRIG, in, l.data()), 40);
  for (int i = 0; i < 40; ++i) {
    const float r = i < 36 ? 14.0f : 16.0f;
    EXPECT_NEAR(std::hypot(l[i].xyz[0], l[i].xyz[2] - 55.0f), r, 1e-4f) << i;
    EXPECT_EQ(l[i].kind, VESSEL_LIGHT_GLOW);
    EXPECT_EQ(l[i].size, i < 36 ? 1.0f : 2.0f);
    // Each light keeps its own brightness from its seed (its angle).
    EXPECT_FLOAT_EQ(l[i].alpha, flt_seedrand(0.35f, 1.0f, l[i].seed));
    EXPECT_GE(l[i].alpha, 0.35f);
    EXPECT_LE(l[i].alpha, 1.0f);
  }
  EXPECT_EQ(l[9].seed, 90);
  EXPECT_NEAR(l[9].xyz[0], 14.0f, 1e-5f);  // 90 degrees: to starboard

  ASSERT_EQ(VESSEL_lights(VESSEL_OPLA, in, l.data()), 34);
  EXPECT_NEAR(std::hypot(l[0].xyz[0], l[0].xyz[2] - 65.0f), 11.0f, 1e-4f);
  EXPECT_EQ(l[0].xyz[1], 61.0f);
  // The derrick top's three red lights close the set, half the tower tops' spread.
  EXPECT_EQ(l[31].xyz[1], 166.0f);
  EXPECT_FLOAT_EQ(l[31].xyz[2], 2.5f);
  EXPECT_EQ(l[33].g, 0.0f);
}

// Box tops of odd boxes pulse red each with its own phase; the crane tips blink together.
TEST_F(Vessels, RigObstructionLightsPulse) {
  vessel_light_inputs_struct in{};
  in.runway_lites_on = in.any_lites_on = 1;
  // At this time box 1's phase 4 (t + 2) is a quarter turn: fully bright.
  in.totl_time = float(3.14159265358979 / 8.0 - 2.0);
  std::vector<vessel_light_struct> l(VESSEL_MAX_LIGHTS);
  const int n = VESSEL_lights(VESSEL_ORIG, in, l.data());
  ASSERT_EQ(n, 353);
  const int first_box = 18 + 240;
  struct row {
    int box;
    float r, g, b;
  };
  const row rows[] = {
      {0, 1, 1, 0.5f},
      {1, 1.0f, 0, 0},
      {2, 1, 1, 0.5f},
      // 4 (t + 6) is the quarter turn plus 16 radians.
      {3, float(0.5 + 0.5 * std::cos(16.0)), 0, 0},
      {22, 1, 1, 0.5f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("box " + std::to_string(r.box));
    for (int c = 0; c < 4; ++c) {
      const vessel_light_struct& v = l[first_box + 4 * r.box + c];
      EXPECT_NEAR(v.r, r.r, 1e-3f);
      EXPECT_EQ(v.g, r.g);
      EXPECT_EQ(v.b, r.b);
      EXPECT_EQ(v.seed, r.box);
      EXPECT_FLOAT_EQ(v.xyz[1], orig_pxyz[4 * r.box][1][1]);
    }
  }
  // The crane tips, at the tips, red, dimmed by the pulse of phase 23.
  const float tip_pulse = float(0.5 + 0.5 * std::sin(4.0 * (in.totl_time + 23.0)));
  for (int k = 0; k < 3; ++k) {
    const vessel_light_struct& v = l[n - 3 + k];
    EXPECT_EQ(v.r, 1.0f);
    EXPECT_EQ(v.g, 0.0f);
    EXPECT_NEAR(v.alpha, flt_seedrand(0.35f, 1.0f, 0) * tip_pulse, 1e-4f);
  }
  EXPECT_FLOAT_EQ(l[n - 3].xyz[0], crane1_tip_x);
  EXPECT_FLOAT_EQ(l[n - 1].xyz[1], crane3_tip_y);
}

// The strings run 2 m outside their boxes; the fourth, stepping 5.6 m, runs on a 28 m square off
// the centre of box 17 (x -12 to 16, z 19 to 47).
TEST_F(Vessels, RigLightStringSquares) {
  vessel_light_inputs_struct in{};
  in.runway_lites_on = in.any_lites_on = 1;
  std::vector<vessel_light_struct> l(VESSEL_MAX_LIGHTS);
  VESSEL_lights(VESSEL_ORIG, in, l.data());
  struct row {
    int first, count;
    float x1, x2, z1, z2, y_hi, y_lo;
  };
  const row rows[] = {{18, 80, -72, 72, -72, 72, 83, 67},
                      {98, 80, -60, 60, -60, 60, 103, 97},
                      {178, 40, -52, -18, 18, 52, 128, 112},
                      {218, 40, -12, 16, 19, 47, 118, 113}};
  for (const row& r : rows) {
    SCOPED_TRACE("string from light " + std::to_string(r.first));
    float x_lo = 1e9f, x_hi = -1e9f, z_lo = 1e9f, z_hi = -1e9f;
    for (int i = r.first; i < r.first + r.count; ++i) {
      const vessel_light_struct& v = l[i];
      x_lo = std::min(x_lo, v.xyz[0]), x_hi = std::max(x_hi, v.xyz[0]);
      z_lo = std::min(z_lo, v.xyz[2]), z_hi = std::max(z_hi, v.xyz[2]);
      EXPECT_EQ(v.xyz[1], (i - r.first) % 2 == 0 ? r.y_hi : r.y_lo);
      EXPECT_EQ(v.seed, (i - r.first) / (r.count / 4));  // the side
    }
    EXPECT_NEAR(x_lo, r.x1, 1e-3f);
    EXPECT_NEAR(x_hi, r.x2, 1e-3f);
    EXPECT_NEAR(z_lo, r.z1, 1e-3f);
    EXPECT_NEAR(z_hi, r.z2, 1e-3f);
  }
}

// ---- the drawers' sequences --------------------------------------------------------------------

vessel_pose_struct pose_at(float x, float y, float z, float the, float psi, float phi) {
  vessel_pose_struct p;
  p.x = x, p.y = y, p.z = z, p.the = the, p.psi = psi, p.phi = phi;
  return p;
}

void draw_kind(int k, const vessel_pose_struct& pose, const float* eye) {
  if (k == VESSEL_CARR) draw_a_carr(pose, eye);
  if (k == VESSEL_FRIG) draw_a_frig(pose);
  if (k == VESSEL_OPLA) draw_a_opla(pose);
  if (k == VESSEL_ORIG) draw_a_orig(pose);
}

TEST_F(Vessels, DrawersPlaceTheListAndEndWithPointSizeOne) {
  struct row {
    const char* what;
    int k;
    int* list;
    bool turned;
  };
  ren.DL_carr = 11, ren.DL_frig = 12, ren.DL_opla = 13, ren.DL_orig = 14;
  const row rows[] = {{"carrier", VESSEL_CARR, &ren.DL_carr, true},
                      {"frigate", VESSEL_FRIG, &ren.DL_frig, true},
                      {"platform", VESSEL_OPLA, &ren.DL_opla, false},
                      {"rig", VESSEL_ORIG, &ren.DL_orig, false}};
  night(true);
  const float eye[3] = {0.0f, 50.0f, 700.0f};
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    obj_gl_recorder_class rec;
    draw_kind(r.k, pose_at(100, 2, -300, 1.5f, 30, -2), eye);
    EXPECT_EQ(rec.faults(), "");
    const auto lists = rec.of("call_list");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].args[0], double(*r.list));
    EXPECT_EQ(rec.count("bind_ref"), 0u);  // the list binds its own textures
    const auto moves = rec.of("translate");
    ASSERT_GE(moves.size(), 1u);
    EXPECT_EQ(moves[0].args, (std::vector<double>{100, 2, -300}));
    const auto turns = rec.of("rotate");
    if (r.turned) {
      ASSERT_EQ(turns.size(), 3u);
      EXPECT_EQ(turns[0].args, (std::vector<double>{-30, 0, 1, 0}));
      EXPECT_EQ(turns[1].args, (std::vector<double>{-1.5, -1, 0, 0}));
      EXPECT_EQ(turns[2].args, (std::vector<double>{2, 0, 0, 1}));
    } else {
      EXPECT_EQ(turns.size(), 0u);
    }
    // The list is followed by forgetting the texture bindings, then the lights.
    const std::string names = rec.names();
    EXPECT_LT(names.find("call_list"), names.find("reset_bind"));
    // Points: sizes of 1, 2 or 3 pixels, and 1 again at the end.
    const auto sizes = rec.of("point_size");
    ASSERT_FALSE(sizes.empty());
    for (const auto& s : sizes) EXPECT_TRUE(s.args[0] == 1 || s.args[0] == 2 || s.args[0] == 3);
    EXPECT_EQ(sizes.back().args[0], 1.0);
    EXPECT_EQ(rec.calls.back().name, "pop_matrix");
  }
}

TEST_F(Vessels, DrawersWithoutAListEmitTheBuilder) {
  night(false);
  for (const builder_row& b : kVesselBuilders) {
    SCOPED_TRACE(b.what);
    obj_gl_recorder_class built;
    b.build();
    const size_t quads = built.count("vertex");
    const int k = b.build == build_a_carr   ? VESSEL_CARR
                  : b.build == build_a_frig ? VESSEL_FRIG
                  : b.build == build_a_opla ? VESSEL_OPLA
                                            : VESSEL_ORIG;
    obj_gl_recorder_class rec;
    const float eye[3] = {0, 100, 1000};
    draw_kind(k, pose_at(0, 0, 0, 0, 0, 0), eye);
    EXPECT_EQ(rec.count("call_list"), 0u);
    // By day: the builder's vertices, and for the carrier the seven lights of its landing aid.
    EXPECT_EQ(rec.count("vertex"), quads + (k == VESSEL_CARR ? 7u : 0u));
    EXPECT_EQ(rec.faults(), "");
  }
}

TEST_F(Vessels, PosesThatAreNotFiniteDrawNothing) {
  ren.DL_carr = 3;
  const float eye[3] = {0, 100, 1000};
  float vessel_pose_struct::*const fields[6] = {
      &vessel_pose_struct::x,   &vessel_pose_struct::y,   &vessel_pose_struct::z,
      &vessel_pose_struct::the, &vessel_pose_struct::psi, &vessel_pose_struct::phi};
  for (int field = 0; field < 6; ++field) {
    SCOPED_TRACE("field " + std::to_string(field));
    vessel_pose_struct p = pose_at(10, 0, 10, 0, 90, 0);
    p.*fields[field] = field % 2 ? INFINITY : NAN;
    EXPECT_FALSE(VESSEL_pose_finite(p));
    obj_gl_recorder_class rec;
    draw_a_carr(p, eye);
    draw_a_frig(p);
    draw_a_opla(p);
    draw_a_orig(p);
    EXPECT_TRUE(rec.calls.empty()) << rec.names();
  }
  // A viewer offset that is not finite still draws a finite ball.
  obj_gl_recorder_class rec;
  const float bad_eye[3] = {NAN, NAN, 1.0f};
  draw_a_carr(pose_at(0, 0, 0, 0, 0, 0), bad_eye);
  EXPECT_EQ(rec.faults(), "");
}

// As sprites, a helideck's glow lights show their ground glow only within about 387 m.
TEST_F(Vessels, HelideckGlowOnlyNearTheViewer) {
  texlites_ = 1;
  night(true);
  ren.DL_frig = 5;
  struct row {
    float view_x;
    bool glow;
  };
  // The frigate's ring lies within 16 m of (0, 8, 55): a viewer 360 m to the side is within
  // reach of every light, 420 m of none.
  const row rows[] = {{360.0f, true}, {420.0f, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.view_x);
    ren.view_xyz[0] = r.view_x;
    ren.view_xyz[1] = 8.0f;
    ren.view_xyz[2] = 55.0f;
    obj_gl_recorder_class rec;
    draw_a_frig(pose_at(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(rec.faults(), "");
    size_t glows = 0;
    for (const auto& c : rec.of("disable")) glows += c.args[0] == GL_DEPTH_TEST;
    EXPECT_EQ(glows, r.glow ? 40u : 0u);
    EXPECT_EQ(rec.count("point_size"), 0u);
  }
}

}  // namespace vessels_test
