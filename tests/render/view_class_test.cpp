// The view predicates: the view class, the cockpit object of the view, looking exactly ahead,
// the screen scale of the 3-D read, and whether the 3-D cockpit object or the 3-D panel shows.
#include "render/view_class.h"

#include <gtest/gtest.h>

#include <string>

#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"

namespace {

// Drives the argument-free view predicates by writing their inputs into the shared globals ren,
// mnw, zoom and veh[0], then compares the integer results with tables of cases. The fixture saves
// those globals, puts a neutral forward view in place before a test body runs, and restores them
// afterwards. Each table loop either writes every input its rows vary or calls defaults() again,
// so no row inherits the change of the row before it.
constexpr int kInside = 11, kOutside = 22;  // cockpit object indices of the test aircraft

class ViewClass : public ::testing::Test {
 protected:
  void SetUp() override {
    // ren and veh[0] are saved whole, but mnw and zoom only by the fields these tests write. A
    // test that changes another field of those two must save and restore it too.
    saved_ren_ = ren;
    saved_top_ = mnw.top_win;
    saved_scale_ = mnw.xy_scale;
    saved_lookdown_ = zoom.Pact_lookdown;
    saved_veh_ = veh[0];
    defaults();
  }
  // The forward view looking exactly ahead, on a 1:1 screen, an aircraft with both cockpit
  // objects drawn in every view class.
  static void defaults() {
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.off_lat_deg = ren.off_vrt_deg = ren.off_lat_rat = ren.off_vrt_rat = 0.0f;
    ren.cockpit_psi = ren.cockpit_the = 0.0f;
    mnw.top_win = 0;
    mnw.xy_scale = 1.0f;
    zoom.Pact_lookdown = 0.0f;
    // The two indices differ so that the result of cockpit_M() shows which object was picked; -1
    // stands for no object.
    veh[0].cockpit_M_inn = kInside;
    veh[0].cockpit_M_out = kOutside;
    for (int c = 0; c < 3; ++c) veh[0].plot_OBJ7_cock[c] = 1;
    veh[0].plot_OBJ7_cock_exact_fwd = 0;
  }
  void TearDown() override {
    ren = saved_ren_;
    mnw.top_win = saved_top_;
    mnw.xy_scale = saved_scale_;
    zoom.Pact_lookdown = saved_lookdown_;
    veh[0] = saved_veh_;
  }

  ren_struct saved_ren_;
  int saved_top_ = 0;
  float saved_scale_ = 1.0f;
  float saved_lookdown_ = 0.0f;
  veh_struct saved_veh_;
};

TEST_F(ViewClass, ClassAndCockpitObjectOfEachView) {
  struct row_struct {
    int view;
    int wpn, top_win;
    int type, outside, object;
  };
  // A tracked weapon or a program window leaves view 1500 in class 0 and only switches it to the
  // outside object, but moves view 1506 into class 2. Weapon 0 already counts as tracked.
  const row_struct rows[] = {
      {1500, -1, 0, 0, 0, kInside},
      {1500, -1, 17, 0, 1, kOutside},  // a program window: forward, yet the outside object
      {1500, 3, 0, 0, 1, kOutside},    // a tracked weapon
      {1505, -1, 0, 1, 0, kInside},    {1515, -1, 0, 1, 0, kInside},
      {1518, -1, 0, 1, 0, kInside},    {1523, -1, 0, 1, 0, kInside},
      {1541, -1, 0, 1, 0, kInside},    {1516, -1, 0, 2, 1, kOutside},
      {1517, -1, 0, 2, 1, kOutside},   {1519, -1, 0, 2, 1, kOutside},
      {1520, -1, 0, 2, 1, kOutside},   {1521, -1, 0, 2, 1, kOutside},
      {1522, -1, 0, 2, 1, kOutside},   {1540, -1, 0, 2, 1, kOutside},
      {1506, 0, 0, 2, 1, kOutside},    {1506, -1, 4, 2, 1, kOutside},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE("view " + std::to_string(row.view) + " weapon " + std::to_string(row.wpn) +
                 " window " + std::to_string(row.top_win));
    ren.view_type_act = row.view;
    ren.wpn_to_track = row.wpn;
    mnw.top_win = row.top_win;
    EXPECT_EQ(view_type(), row.type);
    EXPECT_EQ(view_counts_as_outside(), row.outside);
    EXPECT_EQ(cockpit_M(), row.object);
  }
}

TEST_F(ViewClass, LookingExactlyAhead) {
  struct row_struct {
    const char* what;
    int view;
    float lookdown;
    // Points into the global ren, so defaults() clears the value but the row keeps its target;
    // null means nothing is offset.
    float* offset;
    float amount;
    int ahead;
  };
  // The tolerance of 0.01 is inclusive: a turn of -0.01 is still ahead, while 0.011 is not.
  // Look-down excuses a turned head only beyond that limit, so -5 gives 1 and -0.01 gives 0.
  const row_struct rows[] = {
      {"straight ahead", 1500, 0.0f, nullptr, 0.0f, 1},
      {"another view", 1506, 0.0f, nullptr, 0.0f, 0},
      {"head turned", 1500, 0.0f, &ren.cockpit_psi, 10.0f, 0},
      {"look-down with the head turned", 1500, -5.0f, &ren.cockpit_psi, 10.0f, 1},
      {"head raised", 1500, 0.0f, &ren.cockpit_the, -0.02f, 0},
      {"lateral offset", 1500, 0.0f, &ren.off_lat_deg, 0.5f, 0},
      {"vertical offset", 1500, 0.0f, &ren.off_vrt_deg, -3.0f, 0},
      {"lateral frustum shift", 1500, 0.0f, &ren.off_lat_rat, 0.2f, 0},
      {"vertical frustum shift", 1500, 0.0f, &ren.off_vrt_rat, 0.011f, 0},
      {"offset of exactly 0.01", 1500, 0.0f, &ren.off_lat_deg, 0.01f, 1},
      {"turn of exactly -0.01", 1500, 0.0f, &ren.cockpit_psi, -0.01f, 1},
      {"look-down of exactly 0.01", 1500, -0.01f, &ren.cockpit_psi, 10.0f, 0},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    defaults();
    ren.view_type_act = row.view;
    zoom.Pact_lookdown = row.lookdown;
    // Must follow defaults(), which would zero the offset again.
    if (row.offset) *row.offset = row.amount;
    EXPECT_EQ(view_is_perfectly_forward_cockpit(), row.ahead);
  }
}

TEST_F(ViewClass, CockpitObjectAndThreeDPanel) {
  struct row_struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing and reach only
    // globals.
    void (*change)();
    int object, panel_3d;
  };
  // Object and panel never show together. With the head turned in the forward view, the panel
  // steps in when the object is missing, but a scale of 1.01 hides both.
  const row_struct rows[] = {
      {"forward, exactly ahead", [] {}, 0, 0},
      {"forward, head turned", [] { ren.cockpit_psi = 10.0f; }, 1, 0},
      {"forward, exactly ahead, drawn ahead too", [] { veh[0].plot_OBJ7_cock_exact_fwd = 1; }, 1,
       0},
      {"drawn ahead too, but not in the forward class",
       [] {
         veh[0].plot_OBJ7_cock_exact_fwd = 1;
         veh[0].plot_OBJ7_cock[0] = 0;
       },
       0, 0},
      {"forward, head turned, no forward object",
       [] {
         ren.cockpit_psi = 10.0f;
         veh[0].plot_OBJ7_cock[0] = 0;
       },
       0, 1},
      {"forward, head turned, no inside object",
       [] {
         // The class flag stays 1 here, so the missing index alone suppresses the object.
         ren.cockpit_psi = 10.0f;
         veh[0].cockpit_M_inn = -1;
       },
       0, 1},
      {"forward, head turned, scale 1.01",
       [] {
         ren.cockpit_psi = 10.0f;
         mnw.xy_scale = 1.01f;
       },
       0, 0},
      {"forward, head turned, scale 0.8",
       [] {
         ren.cockpit_psi = 10.0f;
         mnw.xy_scale = 0.8f;
       },
       1, 0},
      {"side view", [] { ren.view_type_act = 1506; }, 1, 0},
      {"side view, no inside-class object",
       [] {
         ren.view_type_act = 1506;
         veh[0].plot_OBJ7_cock[1] = 0;
       },
       0, 0},
      {"chase view", [] { ren.view_type_act = 1519; }, 1, 0},
      {"chase view, no outside object",
       [] {
         ren.view_type_act = 1519;
         veh[0].cockpit_M_out = -1;
       },
       0, 0},
      {"view 1514", [] { ren.view_type_act = 1514; }, 0, 0},
      {"view 1524", [] { ren.view_type_act = 1524; }, 0, 0},
      {"view 1525", [] { ren.view_type_act = 1525; }, 0, 0},
      {"free camera 1541",
       [] {
         // View 1541 has class 1 and the inside object, yet draws neither object nor panel.
         ren.view_type_act = 1541;
         veh[0].plot_OBJ7_cock_exact_fwd = 1;
       },
       0, 0},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    defaults();
    row.change();
    EXPECT_EQ(plot_OBJ7_cock(), row.object);
    EXPECT_EQ(plot_AV3D_cock(), row.panel_3d);
  }
  // The 3-D read needs no magnification.
  mnw.xy_scale = 1.0f;
  EXPECT_EQ(can_do_3d_read(), 1);
  mnw.xy_scale = 1.01f;
  EXPECT_EQ(can_do_3d_read(), 0);
}

// The 3-D panel belongs to the forward view alone, whatever the head does elsewhere.
TEST_F(ViewClass, ThreeDPanelOnlyInTheForwardView) {
  // With no object to take its place and the head turned, only the view number can still hide the
  // panel.
  veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
  ren.cockpit_psi = 10.0f;
  for (int view = 1500; view <= 1541; ++view) {
    ren.view_type_act = view;
    EXPECT_EQ(plot_AV3D_cock(), view == 1500 ? 1 : 0) << view;
  }
}

}  // namespace
