// The synthetic-vision, camera and TV-guided weapon window without GL: the weapon it looks
// through and its steering, the distances and light of the picture, the airport region and its
// test, and the order of the camera's drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/synthetic_vision.h"
#include "panel/avionics/synthetic_vision_internal.h"
#include "platform/random.h"
#include "shell/xcam.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

// The slot number use() gives to ins_index and ins_type, and the one under which frames_of() finds
// the art.
constexpr int kSvSlot = 9;
// Window centre on the screen. Mouse positions and the expected viewport rectangle are offsets
// from it.
constexpr float kSvWinX = 500.0f, kSvWinY = 300.0f;

// Builds a weapon whose other fields are zero, so its pose is at the origin and both steering
// ratios start at 0. In the cases below, a free flyer in mode 0 is on the rack, in mode 1 in
// flight, and in modes 2 and 3 finished.
wpn_struct sv_weapon(int type, int free_flyer, int action_mode) {
  wpn_struct w{};
  w.type = type;
  w.free_flyer = free_flyer;
  w.action_mode = action_mode;
  return w;
}

// Sets the globals that HITS_render() reads to a known daylight scene and puts them back
// afterwards. A test calls use() to select the instrument, changes what it needs, then calls
// frame() and examines the recorded calls and primitives.
class SyntheticVisionTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    saved_xcam_ = xcam;
    saved_brt_ = ren.ins_brt;
    saved_tex_units_ = ren.num_tex_units;
    for (int k = 0; k < 3; ++k) saved_view_[k] = ren.view_xyz[k];
    saved_vis_ = atm.vis_sky;
    saved_armed_ = *FM_settings().bom_armed;
    // Rendering stores a new region in global state, so it is saved here like the other globals.
    saved_region_ = HITS_current_region();
    ren.ins_brt = 1.0f;
    ren.num_tex_units = 4;
    // The eye position. The camera matrix and region checks below repeat these numbers.
    ren.view_xyz[0] = 1000.0f;
    ren.view_xyz[1] = 500.0f;
    ren.view_xyz[2] = -2000.0f;
    // Lies between the limits of 100 and 12964 m, so the camera types use it unchanged.
    atm.vis_sky = 5000.0f;
    *FM_settings().bom_armed = 1;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    // Parks the pointer far from the window so that no test steers a weapon by accident.
    PANELT_mouse(-5000.0f, -5000.0f, 0, 0, 0);
    // Starts the noise from the same random draws in every test.
    PLAT_rand_reset();
    saved_menu_ = mnw.menu_up;
    mnw.menu_up = -1;
  }
  void TearDown() override {
    xcam = saved_xcam_;
    ren.ins_brt = saved_brt_;
    ren.num_tex_units = saved_tex_units_;
    for (int k = 0; k < 3; ++k) ren.view_xyz[k] = saved_view_[k];
    atm.vis_sky = saved_vis_;
    *FM_settings().bom_armed = saved_armed_;
    HITS_set_region(saved_region_);
    veh[0].wpn.clear();
    ins_avio = 0;
    PANELT_mouse(0, 0, 0, 0, 0);
    PLAT_rand_reset();
    mnw.menu_up = saved_menu_;
    panel_draw_test::TearDown();
  }
  // Also switches the power on, so a test of the unpowered window must clear ins_avio after this
  // call, not before.
  void use(int type, float size = 1.0f) {
    ins_index = kSvSlot;
    ins_type = type;
    ins_size = size;
    ins_avio = 1;
    mnw.win_x = kSvWinX;
    mnw.win_y = kSvWinY;
    veh[0].ins_type[kSvSlot] = type;
    layer(0, type == 227 ? 200.0f : 180.0f, type == 227 ? 200.0f : 176.0f, 256, 256);
  }
  // Clears the recorder first, so queries see one frame only. Anything to be compared across
  // frames must be copied before the next call.
  void frame() {
    rec_.clear();
    HITS_render();
  }
  // The terrain call stands for the whole outside picture; art alone does not count.
  bool drew_world() const { return !rec_.calls_named("terrain_grid").empty(); }

  xcam_class saved_xcam_;
  float saved_brt_ = 0.0f;
  int saved_tex_units_ = 0;
  float saved_view_[3] = {};
  float saved_vis_ = 0.0f;
  int saved_armed_ = 0;
  hits_region_struct saved_region_{};
  int saved_menu_ = -1;
};

TEST_F(SyntheticVisionTest, UnpoweredOrWithoutAWeaponDrawsNothing) {
  for (int type : {227, 228, 229}) {
    SCOPED_TRACE(type);
    use(type);
    // A usable weapon is loaded, so for type 229 too the missing power is the only reason to draw
    // nothing.
    veh[0].wpn = {sv_weapon(14, 1, 0)};
    ins_avio = 0;
    frame();
    EXPECT_TRUE(rec_.calls().empty());
    EXPECT_TRUE(rec_.prims().empty());
  }
  // Restores the power. The weapon from the last loop pass is still loaded, which leaves the
  // arming switch as the only thing that blocks the picture.
  use(229);
  *FM_settings().bom_armed = 0;
  frame();
  EXPECT_TRUE(rec_.calls().empty());
  *FM_settings().bom_armed = 1;
  veh[0].wpn = {sv_weapon(14, 1, 2), sv_weapon(8, 1, 0)};  // an ended flight and a plain missile
  frame();
  EXPECT_TRUE(rec_.calls().empty());
  // Adding one accepted weapon brings the picture back, which shows that the two before it were
  // what kept the window empty.
  veh[0].wpn.push_back(sv_weapon(21, 1, 0));
  frame();
  EXPECT_TRUE(drew_world());
}

// The chooser returns an index, or -1 for none. A weapon in flight wins over any on the rack, even
// from a lower slot; within either group the higher index wins. In the rack row slot 2 is highest,
// but its type 4 is not accepted, so slot 1 is chosen.
TEST_F(SyntheticVisionTest, WeaponInFlightBeatsOneOnTheRackAndTheHighestSlotWins) {
  struct row_struct {
    const char* what;
    std::vector<wpn_struct> wpn;
    int chosen;
  } const rows[] = {
      {"none", {}, -1},
      {"rack only", {sv_weapon(14, 1, 0), sv_weapon(21, 1, 0), sv_weapon(4, 0, 0)}, 1},
      {"in flight first", {sv_weapon(14, 1, 1), sv_weapon(21, 1, 0)}, 0},
      {"two in flight", {sv_weapon(14, 1, 1), sv_weapon(21, 1, 1), sv_weapon(14, 1, 0)}, 1},
      {"ended flights", {sv_weapon(14, 1, 2), sv_weapon(21, 1, 3)}, -1},
      {"fixed mount counts as rack", {sv_weapon(21, 0, 2)}, 0},
      {"beyond slot 24", std::vector<wpn_struct>(30, sv_weapon(0, 0, 0)), -1},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(HITS_choose_weapon(r.wpn), r.chosen);
  }
  // Type 14 in flight would win in a low slot. In slot 27 it is ignored, so the slot limit decides
  // here and not the type.
  std::vector<wpn_struct> far(30, sv_weapon(0, 0, 0));
  far[27] = sv_weapon(14, 1, 1);
  EXPECT_EQ(HITS_choose_weapon(far), -1);
}

// The box is centred at (0, -62) from the window centre and reaches 15 to each side, edge
// included. The offset is divided by 9 and held to -1..1, with the sign turned for the elevator:
// 4.5 above -62 in y gives -0.5.
TEST_F(SyntheticVisionTest, SteeringBoxAroundItsCentre) {
  struct row_struct {
    float rx, ry;
    bool steers;
    float rudd, elev;
  } const rows[] = {
      {15.0f, -62.0f - 15.0f, true, 1.0f, 1.0f}, {9.0f, -62.0f, true, 1.0f, 0.0f},
      {-4.5f, -62.0f + 4.5f, true, -0.5f, -0.5f}, {0.0f, -62.0f, true, 0.0f, 0.0f},
      {15.01f, -62.0f, false, 0.3f, 0.3f},       {0.0f, -46.9f, false, 0.3f, 0.3f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.rx);
    SCOPED_TRACE(r.ry);
    // No row inside the box expects 0.3, so finding it afterwards proves that a miss leaves both
    // ratios untouched.
    float rudd = 0.3f, elev = 0.3f;
    EXPECT_EQ(HITS_steer(r.rx, r.ry, &rudd, &elev), r.steers);
    EXPECT_FLOAT_EQ(rudd, r.rudd);
    EXPECT_FLOAT_EQ(elev, r.elev);
  }
  // In the window: the box keeps its size at slot scale 2; no drag, no steering.
  use(229, 2.0f);
  veh[0].wpn = {sv_weapon(14, 1, 0)};
  // Offsets are not divided by the slot scale. Halved, this point would be (7.5, -31), outside the
  // box, and the rudder would stay at 0.
  PANELT_mouse(kSvWinX + 15.0f, kSvWinY - 62.0f, 0, 1, 1);
  frame();
  EXPECT_FLOAT_EQ(veh[0].wpn[0].rudd_rat, 1.0f);
  // This is 62 from the box centre in y, so it misses and the ratios of the previous frame must
  // hold.
  PANELT_mouse(kSvWinX + 20.0f, kSvWinY - 124.0f, 0, 1, 1);
  frame();
  EXPECT_FLOAT_EQ(veh[0].wpn[0].rudd_rat, 1.0f);
  EXPECT_FLOAT_EQ(veh[0].wpn[0].elev_rat, 0.0f);
  // Inside the box, where a drag would set the rudder to -1. Without the button it stays at 1.
  PANELT_mouse(kSvWinX - 9.0f, kSvWinY - 62.0f, 0, 0, 0);
  frame();
  EXPECT_FLOAT_EQ(veh[0].wpn[0].rudd_rat, 1.0f);
}

// Cameras change to a green picture in low daylight: 0.49 does it, 0.6 does not. Otherwise the sky
// is (0.7, 0.8, 1.0) times brightness and daylight, so 1.0 and 0.6 give (0.42, 0.48, 0.6). Type
// 227 leaves the daylight out.
TEST_F(SyntheticVisionTest, LightAndNightVision) {
  struct row_struct {
    int type;
    float brt, day;
    int nitevis;
    float sky[3];
  } const rows[] = {
      {228, 0.9f, 0.4f, 1, {0.0f, 0.9f, 0.0f}},
      {229, 0.5f, 0.49f, 1, {0.0f, 0.5f, 0.0f}},
      {228, 1.0f, 0.6f, 0, {0.42f, 0.48f, 0.6f}},
      {227, 0.9f, 0.1f, 0, {0.63f, 0.72f, 0.9f}},  // synthetic vision ignores the panel light
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.type);
    SCOPED_TRACE(r.day);
    const hits_light_struct L = HITS_light(r.type, r.brt, r.day);
    EXPECT_EQ(L.nitevis, r.nitevis);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(L.sky[k], r.sky[k], 1e-5f);
      EXPECT_NEAR(L.amb[k], L.dif[k], 1e-6f);
    }
    // The light itself is not tinted by the sky colour. Night vision and type 227 take the full
    // brightness; a camera by day takes brightness times daylight.
    EXPECT_NEAR(L.amb[1], r.nitevis ? r.brt : (r.type == 227 ? r.brt : r.brt * r.day), 1e-5f);
  }
  // At dusk the camera's noise turns green too.
  use(228);
  r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.3f;
  frame();
  const auto quads = rec_.calls_named("quad2d");
  ASSERT_EQ(quads.size(), 1u);
  // The daylight noise uses colour 43, as CameraNoiseMovesEveryFrame checks.
  EXPECT_EQ(quads[0].args[1], 44.0f);
}

// The camera types hold the sky's visibility to 100..12964 m (7 nm), and NaN falls to the lower
// limit. Type 227 uses the upper limit whatever the weather.
TEST_F(SyntheticVisionTest, VisibilityAndTheCameraPlanes) {
  struct row_struct {
    int type;
    float vis_sky, vis;
  } const rows[] = {
      {227, 500.0f, 12964.0f}, {228, 0.0f, 100.0f},      {229, 5000.0f, 5000.0f},
      {228, 1e9f, 12964.0f},   {228, -5.0f, 100.0f},
      {228, std::numeric_limits<float>::quiet_NaN(), 100.0f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.vis_sky);
    EXPECT_FLOAT_EQ(HITS_visibility(r.type, r.vis_sky), r.vis);
  }
  // Fog: visibility 0 still gives a far plane beyond the near one, fogged out at 100 m.
  use(228);
  atm.vis_sky = 0.0f;
  frame();
  const auto vp = rec_.calls_named("viewport");
  ASSERT_EQ(vp.size(), 2u);
  EXPECT_EQ(vp[0].args[0], 3.0f);
  EXPECT_GT(vp[0].args[10], vp[0].args[9]);
  // The far plane is twice the visibility, 2 x 100 m.
  EXPECT_FLOAT_EQ(vp[0].args[10], 200.0f);
  const auto fog = rec_.calls_named("fog");
  ASSERT_EQ(fog.size(), 1u);
  // Fog begins at half the visibility and is complete at the visibility itself, well before the
  // far plane cuts the terrain off.
  EXPECT_FLOAT_EQ(fog[0].args[5], 50.0f);
  EXPECT_FLOAT_EQ(fog[0].args[6], 100.0f);
  EXPECT_EQ(vp[1].args[0], 2.0f);
}

// The backdrop is drawn with a depth test that passes everything, so the normal test must return
// before the terrain. The camera matrix must be loaded before the light, because GL transforms a
// light by the modelview in force when it is set.
TEST_F(SyntheticVisionTest, SyntheticPictureDrawsInOrder) {
  use(227);
  flt[0].psi = 90.0f;
  frame();
  EXPECT_TRUE(rec_.faults().empty());
  std::vector<std::string> order;
  // Only these calls are compared, so other calls may come between them without failing the test.
  for (const panel_call_struct& c : rec_.calls())
    if (c.name == "viewport" || c.name == "depth_func" || c.name == "fog" || c.name == "light0" ||
        c.name == "terrain_grid" || c.name == "load_modelview")
      order.push_back(c.name);
  EXPECT_EQ(order, (std::vector<std::string>{"viewport", "load_modelview", "depth_func",
                                             "depth_func", "load_modelview", "fog", "light0",
                                             "terrain_grid", "viewport"}));
  const auto vp = rec_.calls_named("viewport");
  // The window's rectangle, 90 degrees across, 2 x 7 nm deep.
  const std::vector<float> rect = {kSvWinX - 83, kSvWinY - 83, kSvWinX + 83, kSvWinY + 83};
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(vp[0].args[5 + k], rect[k]);
  EXPECT_FLOAT_EQ(vp[0].args[1], -1.0f);
  EXPECT_FLOAT_EQ(vp[0].args[3], 1.0f);
  // 25928 m: the 5000 m set in SetUp() has no effect on this type.
  EXPECT_FLOAT_EQ(vp[0].args[10], 2.0f * 12964.0f);
  const auto depth = rec_.calls_named("depth_func");
  EXPECT_EQ(depth[0].args[0], float(PANEL_GL_ALWAYS));
  EXPECT_EQ(depth[1].args[0], float(PANEL_GL_LEQUAL));
  EXPECT_EQ(rec_.calls_named("terrain_grid")[0].args, (std::vector<float>{0.0f, 1.0f}));
  const auto light = rec_.calls_named("light0")[0].args;
  // The three components form a unit vector (0.1875 + 0.5625 + 0.25 = 1). The fourth is 0, which
  // GL takes as a direction, not a position.
  EXPECT_NEAR(light[8], 0.4330f, 1e-4f);
  EXPECT_NEAR(light[9], 0.75f, 1e-4f);
  EXPECT_NEAR(light[10], 0.5f, 1e-4f);
  EXPECT_EQ(light[11], 0.0f);
  // The whole camera: the heading turns east to straight ahead and the eye to the origin.
  const auto mv = rec_.calls_named("load_modelview")[1].args;
  const float east[3] = {1.0f, 0.0f, 0.0f};
  // GL matrices are stored by column, so entries 2, 6 and 10 give the eye-space z of a direction.
  // GL looks along -z, hence -1 for straight ahead.
  const float ahead_z = mv[2] * east[0] + mv[6] * east[1] + mv[10] * east[2];
  EXPECT_NEAR(ahead_z, -1.0f, 1e-5f);
  // A point also needs the translation in entries 12 to 14. The numbers are the eye position from
  // SetUp().
  const float eye_x = mv[0] * 1000.0f + mv[4] * 500.0f + mv[8] * -2000.0f + mv[12];
  const float eye_z = mv[2] * 1000.0f + mv[6] * 500.0f + mv[10] * -2000.0f + mv[14];
  EXPECT_NEAR(eye_x, 0.0f, 0.05f);
  EXPECT_NEAR(eye_z, 0.0f, 0.05f);
  // The backdrop: one strip of nine pairs in the sky colour, then the art over the window.
  const panel_prim_struct* strip = nullptr;
  // The pointer refers to recorded data, so it must be used before another frame() clears it.
  for (const panel_prim_struct& p : rec_.prims())
    if (p.mode == PANEL_GL_QUAD_STRIP) strip = &p;
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->v.size(), 18u);
  EXPECT_NEAR(strip->rgba[0], 0.7f, 1e-5f);
  EXPECT_NEAR(strip->rgba[2], 1.0f, 1e-5f);
  const auto art = rec_.frames_of(kSvSlot, 0);
  ASSERT_EQ(art.size(), 1u);
  EXPECT_NEAR(art[0].x, kSvWinX, 0.5f);
  EXPECT_NEAR(art[0].y, kSvWinY, 0.5f);
  EXPECT_TRUE(rec_.calls_named("quad2d").empty());  // no noise on the synthetic picture
  // Heading 90: the region's low-x side at the eye.
  EXPECT_FLOAT_EQ(HITS_current_region().lo_x, 1000.0f);
  // The region reaches 1.1 times the visibility from the eye: 1000 + 14260.4 = 15260.4.
  EXPECT_FLOAT_EQ(HITS_current_region().hi_x, 1000.0f + 1.1f * 12964.0f);
}

TEST_F(SyntheticVisionTest, CameraNoiseMovesEveryFrame) {
  use(228);
  frame();
  EXPECT_EQ(rec_.calls_named("terrain_grid")[0].args, (std::vector<float>{0.0f, 0.0f}));
  // Returns a copy that outlives the next frame(). When no noise was drawn it returns an empty
  // primitive, which the size checks catch before any vertex is read.
  auto noise = [&] {
    for (const panel_prim_struct& p : rec_.prims())
      if (p.from_quad2d && p.ref == 323) return p;
    return panel_prim_struct{};
  };
  const panel_prim_struct a = noise();
  ASSERT_EQ(a.v.size(), 4u);
  EXPECT_FLOAT_EQ(a.alpha, 0.2f);
  EXPECT_EQ(a.color_index, 43);
  // One to two repeats across and up, from an offset in 0..1.
  const float ds = a.v[2].s - a.v[0].s, dt = a.v[1].t - a.v[0].t;
  EXPECT_TRUE(ds >= 1.0f && ds <= 2.0f) << ds;
  EXPECT_TRUE(dt >= 1.0f && dt <= 2.0f) << dt;
  frame();
  const panel_prim_struct b = noise();
  ASSERT_EQ(b.v.size(), 4u);
  // Each frame draws fresh random numbers, so the offset moves on.
  EXPECT_NE(a.v[0].s, b.v[0].s);
  // The same draws from the reset generator give the same pattern.
  PLAT_rand_reset();
  // The first frame followed the reset in SetUp(), so resetting again must repeat its offset
  // exactly.
  frame();
  EXPECT_EQ(noise().v[0].s, a.v[0].s);
}

// Octants are 45 degrees wide, numbered from 1, and include their lower edge: 135 / 45 + 1 = 4. A
// heading of -10 counts as 350, while 360 stays in octant 8 and does not return to 1. The region
// then drops the half of the square behind the viewer.
TEST_F(SyntheticVisionTest, RegionByHeadingOctant) {
  struct row_struct {
    float psi;
    int octant;
  } const octants[] = {{0, 1},   {44.99f, 1}, {45, 2},  {90, 3},  {135, 4}, {180, 5},
                       {225, 6}, {270, 7},    {315, 8}, {359.9f, 8}, {-10, 8}, {360, 8}};
  for (const row_struct& r : octants) EXPECT_EQ(HITS_octant(r.psi), r.octant) << r.psi;
  struct region_row {
    float psi;
    hits_region_struct r;
  } const regions[] = {
      {0, {-500, 500, -500, 0}},  // looking north (-z): the south half goes
      {90, {0, 500, -500, 500}},  // east: the west half goes
      {180, {-500, 500, 0, 500}},
      {270, {-500, 0, -500, 500}},
      {45, {0, 500, -500, 500}},
  };
  for (const region_row& g : regions) {
    SCOPED_TRACE(g.psi);
    const hits_region_struct r = HITS_region(g.psi, 0.0f, 0.0f, 500.0f);
    EXPECT_EQ(r.lo_x, g.r.lo_x);
    EXPECT_EQ(r.hi_x, g.r.hi_x);
    EXPECT_EQ(r.lo_z, g.r.lo_z);
    EXPECT_EQ(r.hi_z, g.r.hi_z);
  }
}

// Builds the smallest data that HITS_in_region() can follow: local index 0 to airport 0, its one
// runway, that runway's geometry, and two pavement pieces. Nothing is drawn, so the panel fixture
// is not needed.
class SyntheticRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_apt_ = vec_apt;
    // The swap saves the geometry and leaves the global list empty in one step; TearDown() swaps
    // it back.
    saved_geo_.swap(vec_rwy_geo);
    saved_max_ = apt_lcl_max;
    saved_lcl_ = apt_lcl_to_wrl[0];
    saved_region_ = HITS_current_region();
    vec_apt.assign(1, vec_apt_struct{});
    vec_rwy_struct rwy{};
    // The margin is 0.55 of this length, 550 m.
    rwy.len = 1000.0f;
    rwy.geo_ind = 0;
    vec_apt[0].rwy.push_back(rwy);
    vec_rwy_geo.resize(1);
    // Two pavement pieces: the runway's centre is (2000, -3000).
    vec_rwy_pol_struct a{}, b{};
    // Only corner 0 of the first piece and corner 1 of the second are set. Their midpoint in x is
    // (1500 + 2500) / 2 = 2000; the corners left at zero must not enter into it.
    a.xyz[0][0] = 1500.0f;
    a.xyz[0][2] = -3000.0f;
    b.xyz[1][0] = 2500.0f;
    b.xyz[1][2] = -3000.0f;
    vec_rwy_geo[0].vec_rwy_pol = {a, b};
    apt_lcl_to_wrl[0] = 0;
    // The highest valid local index, not a count: 0 is accepted and 1 is refused.
    apt_lcl_max = 0;
  }
  void TearDown() override {
    vec_apt = saved_apt_;
    vec_rwy_geo.swap(saved_geo_);
    apt_lcl_max = saved_max_;
    apt_lcl_to_wrl[0] = saved_lcl_;
    HITS_set_region(saved_region_);
  }
  std::vector<vec_apt_struct> saved_apt_;
  std::vector<vec_rwy_geo_struct> saved_geo_;
  int saved_max_ = -1, saved_lcl_ = 0;
  hits_region_struct saved_region_{};
};

TEST_F(SyntheticRegionTest, MarginIsInclusiveAndMissingDataAnswersNo) {
  // The centre lies 550 m (0.55 x 1000) beyond the region's high x: still in.
  HITS_set_region({0.0f, 1450.0f, -5000.0f, 0.0f});
  // 1450 + 550 = 2000 meets the centre exactly; at 1449 the reach is 1999 and the answer becomes
  // no.
  EXPECT_EQ(HITS_in_region(0), 1);
  HITS_set_region({0.0f, 1449.0f, -5000.0f, 0.0f});
  EXPECT_EQ(HITS_in_region(0), 0);
  HITS_set_region({0.0f, 5000.0f, -2450.0f, 0.0f});  // 550 m north of the low z
  EXPECT_EQ(HITS_in_region(0), 1);
  HITS_set_region({std::numeric_limits<float>::quiet_NaN(), 5000.0f, -5000.0f, 0.0f});
  EXPECT_EQ(HITS_in_region(0), 0);
  // Returns to a region that contains the runway, so each later no comes from the index or the
  // missing data.
  HITS_set_region({0.0f, 5000.0f, -5000.0f, 0.0f});
  EXPECT_EQ(HITS_in_region(0), 1);
  for (int lcl : {300, 1, -1}) EXPECT_EQ(HITS_in_region(lcl), 0) << lcl;
  // From here the chain is broken from the inside outwards and stays broken. Each new break is met
  // earlier in the lookup, so every link's own check is exercised.
  vec_rwy_geo[0].vec_rwy_pol.clear();
  EXPECT_EQ(HITS_in_region(0), 0);
  vec_apt[0].rwy[0].geo_ind = 5;
  EXPECT_EQ(HITS_in_region(0), 0);
  vec_apt[0].rwy.clear();
  EXPECT_EQ(HITS_in_region(0), 0);
  apt_lcl_to_wrl[0] = 7;
  EXPECT_EQ(HITS_in_region(0), 0);
}

// Broken poses and hostile values: art only, and nothing drawn that is not finite.
TEST_F(SyntheticVisionTest, BrokenPoseDrawsTheArtOnly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int type : {227, 228, 229}) {
    for (float bad : {nan, std::numeric_limits<float>::infinity()}) {
      SCOPED_TRACE(type);
      use(type);
      // Clears the bad pitch left by the previous pass, so that only one value is broken at a
      // time.
      flt[0].psi = flt[0].the = flt[0].phi = 0.0f;
      veh[0].wpn = {sv_weapon(14, 1, 1)};
      // Type 229 looks from the weapon and the other two from the aircraft, so the bad value goes
      // where that type reads its pose.
      if (type == 229) veh[0].wpn[0].x = bad;
      else flt[0].the = bad;
      frame();
      EXPECT_FALSE(drew_world());
      EXPECT_TRUE(rec_.calls_named("viewport").empty());
      EXPECT_EQ(rec_.frames_of(kSvSlot, 0).size(), 1u);
      EXPECT_TRUE(rec_.faults().empty());
    }
  }
  // 2147483648 is 2^31, one more than a 32-bit int can hold, so converting it without a limit
  // would be undefined.
  const float vals[] = {nan, 1e30f, -1e30f, -1.0f, 99.0f, 2147483648.0f};
  for (int type : {227, 228, 229})
    for (float v : vals) {
      SCOPED_TRACE(type);
      SCOPED_TRACE(v);
      use(type);
      atm.vis_sky = v;
      flt[0].psi = v;
      ren.ins_brt = v;
      veh[0].wpn = {sv_weapon(14, 1, 1)};
      wpn_struct& w = veh[0].wpn[0];
      w.psi_wrl = w.the_wrl = w.phi_wrl = v;
      w.x = w.y = w.z = v;
      // With the button held, the bad offset reaches the steering code as well as the drawing.
      PANELT_mouse(kSvWinX + v, kSvWinY + v, 1, 1, 1);
      frame();
      EXPECT_TRUE(rec_.faults().empty()) << (rec_.faults().empty() ? "" : rec_.faults()[0]);
      for (const panel_prim_struct& p : rec_.prims())
        for (const panel_vertex_struct& x : p.v) ASSERT_TRUE(std::isfinite(x.x) && std::isfinite(x.y));
      // A bad pointer position must not get into the ratios, since they stay with the weapon after
      // the frame.
      EXPECT_TRUE(std::isfinite(w.rudd_rat) && std::isfinite(w.elev_rat));
    }
}

}  // namespace
