// The wing element stage on wing W: lift slope, induced drag, ground effect, sweep, propeller
// wash, blown flaps, downwash and span loading.
#include <gtest/gtest.h>

#include "aircraft/geometry/presence.h"

#include <cmath>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

using aero_fixture::AeroTest;
using AeroWingTest = AeroTest;

constexpr int kAwWing = 9;

// The element stage alone, on accumulators cleared first.
void aw_element_stage() {
  flt_struct& f = flt[0];
  f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = f.L = f.M = f.N = 0.0f;
  FS_wing_elements();
}

TEST_F(AeroWingTest, LiftSlopeAndInducedDragOfTheFiniteWing) {
  start_wing_w();
  const veh_wing_struct& w = veh[0].wing[kAwWing];
  std::vector<float> a, cl, cd;
  for (float alpha = -4.0f; alpha <= 6.0f; alpha += 2.0f) {
    place_at_alpha(alpha);
    a.push_back(alpha);
    cl.push_back(flt[0].cl_overall);
    cd.push_back(flt[0].cd_overall);
  }
  double sa = 0, sc = 0, saa = 0, sac = 0;
  const double n = static_cast<double>(a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    sa += a[i], sc += cl[i], saa += a[i] * a[i], sac += a[i] * cl[i];
  }
  const double slope = (n * sac - sa * sc) / (n * saa - sa * sa);
  const double ls = 1.0 / ((18.0 / M_PI) / (M_PI * w.e * w.AR) + 1.0);
  EXPECT_NEAR(slope, 0.1 * ls, 0.02 * 0.1 * ls);
  EXPECT_NEAR(cl[2], 0.0f, 0.001f);  // alpha 0

  const double cd0 = cd[2];
  for (size_t i = 0; i < a.size(); ++i) {
    if (cl[i] < 0.2f || cl[i] > 0.6f) continue;
    SCOPED_TRACE(a[i]);
    const double induced = cl[i] * cl[i] / (M_PI * w.e * w.AR * w.cl_D_cl0 * w.cl_D_cl0);
    EXPECT_NEAR(cd[i] - cd0, induced, 0.03 * induced);
  }
}

TEST_F(AeroWingTest, GroundEffectByHeightOfTheWing) {
  start_wing_w();
  place_at_alpha(4.0f);
  const float mac = veh[0].wing[kAwWing].average_MAC;
  const float span = 2.0f * veh[0].wing[kAwWing].semilen_JND;
  // The surface's ground-effect height for a given placing height.
  const float offset = ret_ge_hgt_mtrs(kAwWing) - static_cast<float>(flt[0].dob_y -
                                                                      flt[0].terrain_y_cg);
  struct aw_ge_case_struct {
    float h, cl_factor, cd_factor;
  };
  const aw_ge_case_struct cases[] = {{mac, 1.0f, std::pow(mac / span, 0.25f)},
                                     {2.0f * span, 1.0f, 1.0f},
                                     {span, 1.0f, 1.0f},
                                     {mac / 16.0f, 1.5f, std::pow(mac / 16.0f / span, 0.25f)},
                                     {span / 16.0f, 2.0f - std::pow(span / 16.0f / mac, 0.25f),
                                      0.5f}};
  // Free air near the ground (the speed of sound, and so the compressibility, depends on height).
  float free_cl = 0.0f;
  for (const aw_ge_case_struct& c : cases) {
    SCOPED_TRACE(c.h);
    place_at_alpha(4.0f, 30.0f, flt[0].terrain_y_cg + c.h - offset);
    ASSERT_NEAR(ret_ge_hgt_mtrs(kAwWing), c.h, 1e-3f);
    EXPECT_NEAR(flt[0].wing[kAwWing].CL_grndeffect, c.cl_factor, 1e-4f);
    EXPECT_NEAR(flt[0].wing[kAwWing].CD_grndeffect, c.cd_factor, 1e-4f);
    if (c.h == mac) free_cl = flt[0].cl_overall;
    if (c.cl_factor == 1.5f) {
      EXPECT_NEAR(flt[0].cl_overall / free_cl, 1.5f, 1e-4f);
    }
  }
  // Negative lift is not raised by the ground.
  place_at_alpha(-4.0f, 30.0f, flt[0].terrain_y_cg + mac - offset);
  const float free_neg = flt[0].cl_overall;
  place_at_alpha(-4.0f, 30.0f, flt[0].terrain_y_cg + mac / 16.0f - offset);
  EXPECT_NEAR(flt[0].cl_overall, free_neg, 1e-4f * std::fabs(free_neg));
}

TEST_F(AeroWingTest, ElementsAndSweep) {
  start_wing_w();
  place_at_alpha(0.0f);
  flt_wing_struct& fw = flt[0].wing[kAwWing];
  const float speed = fw.v_el[0][0];
  ASSERT_NEAR(speed, 30.0f, 1e-3f);
  // Swept 30 degrees: the cosine law without the delta factor, none with it.
  for (int w : {8, 9}) veh[0].wing[w].sweep1 = 30.0f;
  for (float delta : {0.0f, 1.0f}) {
    SCOPED_TRACE(delta);
    for (int w : {8, 9}) veh[0].wing[w].delta_fac = delta;
    harness->frame(0.0f);
    const float expect = delta == 0.0f ? 30.0f * std::cos(30.0f * con.degtorad) : 30.0f;
    EXPECT_NEAR(fw.v_el[0][0], expect, 0.01f);
  }
  // A surface without elements adds nothing and feeds no downwash.
  for (int w : {8, 9}) veh[0].wing[w].els = 0;
  veh[0].wing[kAwWing].spec_wash = 2.0f;
  harness->frame(0.0f);
  EXPECT_EQ(flt[0].fnrml_aero_acf, 0.0f);
  EXPECT_EQ(fm_pass.downwash_from[kAwWing], 0.0f);
  EXPECT_EQ(fw.Q_centroid_loc[0], 1.0f);
}

class PropWashTest : public AeroTest {
 protected:
  void SetUp() override {
    start_wing_w();
    place_at_alpha(0.0f);
    veh_struct& v = veh[0];
    v.num_engines = 0;
    v.num_thrustpoints = 1;
    v.wing[0].semilen_SEG = kRadius;
    el_x = v.part[kAwWing].part_x + 2.5f * v.wing[kAwWing].element_len;
    el_z = v.part[kAwWing].part_z;
    flt_engn_struct& e = flt[0].engn[0];
    e.DVinc = 10.0f;
    e.side_wash = 2.0f;
    e.side_disc_cyclic = e.vert_disc_cyclic = 0.0f;
    base_axil = wash(-1.0f, 0.0f).first;  // well out of the disc
  }
  // Axial speed and normal flow of element 2 with the thrust point `dx` metres to its left (in
  // units of the radius) and 3 m ahead.
  std::pair<float, float> wash(float dx, float dz = -3.0f) {
    flt_engn_struct& e = flt[0].engn[0];
    e.XYZ[0] = el_x - dx * kRadius;
    e.XYZ[1] = 0.0f;
    e.XYZ[2] = el_z + dz;
    fp_stage();
    const flt_wing_struct& fw = flt[0].wing[kAwWing];
    const float a = fw.alpha_el[2][0] * con.degtorad;
    return {fw.v_el[2][0] * std::cos(a), fw.v_el[2][0] * std::sin(a)};
  }
  static void fp_stage() { aw_element_stage(); }
  static constexpr float kRadius = 1.0f;
  float el_x = 0.0f, el_z = 0.0f, base_axil = 0.0f;
};

TEST_F(PropWashTest, AxialWashByDistanceFromTheAxis) {
  struct pw_case_struct {
    const char* name;
    float dx, share;
  };
  const pw_case_struct cases[] = {{"at the disc edge", 1.0f, 0.0f},
                                  {"three quarters out", 0.75f, 1.0f},
                                  {"on the axis", 0.0f, 1.0f},
                                  {"just inside the edge", 0.99999f, 0.5f}};
  for (const pw_case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(wash(c.dx).first - base_axil, c.share * 10.0f, 2e-3f);
  }
  // Weak discs and lift fans and ducted fans wash nothing.
  flt[0].engn[0].DVinc = 0.01f;
  EXPECT_NEAR(wash(0.5f).first, base_axil, 1e-4f);
  flt[0].engn[0].DVinc = 10.0f;
  for (int type : {5, 6}) {
    veh[0].engn[0].prop_type = type;
    EXPECT_NEAR(wash(0.5f).first, base_axil, 1e-4f) << type;
  }
  veh[0].engn[0].prop_type = 0;
  // An element centre on the thrust point stays finite.
  const auto on = wash(0.0f, 0.0f);
  EXPECT_TRUE(std::isfinite(on.first) && std::isfinite(on.second));
  EXPECT_TRUE(std::isfinite(flt[0].fnrml_aero_acf));
}

TEST_F(PropWashTest, SwirlTurnsWithTheRotationAndTheSide) {
  const float base = wash(-1.0f).second;
  const float left = wash(0.5f).second - base;
  const float right = wash(-0.5f).second - base;
  EXPECT_NE(left, 0.0f);
  EXPECT_NEAR(right, -left, 1e-3f);
  veh[0].engn[0].prop_dir = -1.0f;
  EXPECT_NEAR(wash(0.5f).second - base, -left, 1e-3f);
}

TEST_F(PropWashTest, BlownFlapsNeedSpeedEngagementAndNoReverse) {
  veh_struct& v = veh[0];
  for (int w : {8, 9}) v.wing[w].fla1[2] = 1;
  flt[0].engn[0].thro_use = 1.0f;
  struct bf_case_struct {
    float add, engage;
    int mode;
    float expect;
  };
  const bf_case_struct cases[] = {{5.0f, 1.0f, 0, 5.0f}, {0.0f, 1.0f, 0, 0.0f},
                                  {5.0f, 0.0f, 0, 0.0f}, {5.0f, 1.0f, 3, 0.0f},
                                  {5.0f, 0.5f, 0, 2.5f}};
  for (const bf_case_struct& c : cases) {
    SCOPED_TRACE(c.add + c.engage + c.mode);
    v.blown_flap_add_speed = c.add;
    flt[0].blown_flap_engage_rat = c.engage;
    flt[0].engn[0].prop_mode = c.mode;
    EXPECT_NEAR(wash(-1.0f).first - base_axil, c.expect, 1e-3f);
  }
}

TEST_F(AeroWingTest, DownwashFromStalledAndUnstalledSources) {
  start_wing_w();
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  for (int w : {8, 9}) v.wing[w].spec_wash = 2.0f;
  for (float alpha : {4.0f, 25.0f}) {
    SCOPED_TRACE(alpha);
    place_at_alpha(alpha);
    const bool stalled = f.wing[kAwWing].stalled != 0;
    EXPECT_EQ(stalled, alpha > 20.0f);
    mnw.totl_time = static_cast<float>(M_PI / 20.0);  // |sin(10 t)| = 1
    aw_element_stage();
    const float full = fm_pass.downwash_from[kAwWing];
    mnw.totl_time = static_cast<float>(M_PI / 60.0);  // |sin(10 t)| = 0.5
    aw_element_stage();
    EXPECT_NEAR(fm_pass.downwash_from[kAwWing] / full, stalled ? 0.5f : 1.0f, 1e-4f);
  }

  // Spreading: the full source on the same dihedral, none at 90 degrees, none at Mach 1.
  for (int i = 0; i < 10; ++i) v.in_downwash[kAwWing][8][i] = 0;
  v.in_downwash[kAwWing][8][0] = 1;
  fm_pass.downwash_from[8] = 3.0f;
  struct dw_case_struct {
    float dihed, mach, expect;
  };
  const dw_case_struct cases[] = {{0.0f, 0.5f, -3.0f}, {90.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}};
  for (const dw_case_struct& c : cases) {
    SCOPED_TRACE(c.dihed + c.mach);
    v.wing[8].dihednow = c.dihed;
    f.Mach = c.mach;
    for (int j = 9; j < 40; ++j) fm_pass.downwash_from[j] = 0.0f;
    FS_downwash_span_loading();
    EXPECT_NEAR(f.wing[kAwWing].downwash_deg[0], c.expect, 1e-5f);
  }
}

TEST_F(AeroWingTest, DynamicPressureCentroidOfTheSpanLoading) {
  start_wing_w();
  place_at_alpha(0.0f);
  veh_wing_struct& w = veh[0].wing[kAwWing];
  flt_wing_struct& fw = flt[0].wing[kAwWing];
  w.els = 10;
  for (int i = 0; i < 10; ++i) w.el_s[i] = 1.0f;
  for (int i = 0; i < 10; ++i) fw.v_el[i][0] = 30.0f;
  FS_downwash_span_loading();
  EXPECT_NEAR(fw.Q_centroid_loc[0], 1.0f, 1e-6f);
  for (int i = 0; i < 9; ++i) fw.v_el[i][0] = 0.0f;
  FS_downwash_span_loading();
  EXPECT_NEAR(fw.Q_centroid_loc[0], std::sqrt(0.1f), 1e-4f);
}

// The element stores a pass leaves: this pass's forces on a panel that is there, zeros on one
// that is not, however the store was left before (a panel torn off in flight with the forces of
// its last pass, leftovers of an earlier flight in a slot the aircraft does not use), and forces
// again once a panel is back.
bool aw_store_is_zero(int wi) {
  const flt_wing_struct& fw = flt[0].wing[static_cast<size_t>(wi)];
  for (const auto& blade : fw.force_XYZ)
    for (const auto& el : blade)
      for (float x : el)
        if (x != 0.0f) return false;
  return true;
}

void aw_fill_store(int wi, float value) {
  for (auto& blade : flt[0].wing[static_cast<size_t>(wi)].force_XYZ)
    for (auto& el : blade)
      for (float& x : el) x = value;
}

TEST_F(AeroWingTest, ElementStoresHoldThePassOfThePanelsThatAreThere) {
  start_trainer();
  place_at_alpha(2.0f, 50.0f);
  int panel = -1, empty = -1;
  for (int wi = 8; wi < ACF_WINGS; ++wi) {
    const bool there = has_this_wing(0, wi) != 0;
    if (there && panel < 0 && veh[0].wing[static_cast<size_t>(wi)].els > 0) panel = wi;
    if (!there && empty < 0) empty = wi;
  }
  ASSERT_GE(panel, 0) << "the trainer has a wing panel with elements";
  ASSERT_GE(empty, 0) << "the trainer leaves a panel slot empty";
  char& torn = flt[0].fail_stat[FAIL_surface_item(panel)];

  struct case_struct {
    const char* name;
    bool new_flight;   // the pass state starts again, as a new flight's does
    char panel_state;  // the panel's failure state for the pass
    float leftover;    // written into the panel's store before the pass (0: nothing written)
    bool panel_loaded;  // expected: the panel's store holds forces
  };
  const case_struct cases[] = {
      {"leftovers of another flight", true, 0, 7.0f, true},
      {"panel torn off", false, FLT_FAILED, 0.0f, false},
      {"still torn off", false, FLT_FAILED, 0.0f, false},
      {"panel back", false, 0, 0.0f, true},
      {"torn off with forces from the last pass", false, FLT_FAILED, -3.0f, false},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    torn = c.panel_state;
    if (c.leftover != 0.0f) aw_fill_store(panel, c.leftover);
    // Only the element stage writes a panel's store, so an empty slot holds leftovers only from
    // before the pass state started.
    if (c.new_flight) {
      FM_clear_pass_state();
      aw_fill_store(empty, c.leftover);
    }
    set_vel_flight(0);
    EXPECT_TRUE(aw_store_is_zero(empty));
    EXPECT_EQ(!aw_store_is_zero(panel), c.panel_loaded);
    if (c.panel_loaded)
      EXPECT_NE(flt[0].wing[static_cast<size_t>(panel)].force_XYZ[0][0][1], c.leftover);
  }
  torn = 0;
}

}  // namespace

