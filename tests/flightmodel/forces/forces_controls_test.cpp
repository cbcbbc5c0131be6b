// What deflected ailerons, spoilers, speed brakes, elevators, rudders and flaps add to an
// element of wing W.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/geometry/geometry.h"
#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "flightmodel/forces/forces_element.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

using aero_fixture::AeroTest;

constexpr int kFcWing = 9;

struct fc_incs_struct {
  float al = 0.0f, cl = 0.0f, cd = 0.0f, cm = 0.0f;
};

class ForcesControlsTest : public AeroTest {
 protected:
  void SetUp() override {
    start_wing_w();
    place_at_alpha(2.0f);
    veh[0].con_smooth = 2;
  }
  // Gives control `kind` the chord ratio r at the root and t at the tip over the whole span of
  // surface w.
  void set_crat(int kind, float r, float t, int w = kFcWing) {
    veh_struct& v = veh[0];
    veh_wing_struct& s = v.wing[w];
    float* ends[][4] = {{},
                        {&s.ail1_elR, &s.ail1_elT, &v.ail1_cratR, &v.ail1_cratT},
                        {&s.ail2_elR, &s.ail2_elT, &v.ail2_cratR, &v.ail2_cratT},
                        {&s.spo1_elR, &s.spo1_elT, &v.spo1_cratR, &v.spo1_cratT},
                        {&s.spo2_elR, &s.spo2_elT, &v.spo2_cratR, &v.spo2_cratT},
                        {&s.yawb_elR, &s.yawb_elT, &v.yawb_cratR, &v.yawb_cratT},
                        {&s.elev_elR, &s.elev_elT, &v.elev_cratR, &v.elev_cratT},
                        {&s.rud1_elR, &s.rud1_elT, &v.rud1_cratR, &v.rud1_cratT},
                        {&s.rud2_elR, &s.rud2_elT, &v.rud2_cratR, &v.rud2_cratT},
                        {&s.fla1_elR, &s.fla1_elT, &v.fla1_cratR, &v.fla1_cratT},
                        {&s.fla2_elR, &s.fla2_elT, &v.fla2_cratR, &v.fla2_cratT},
                        {},
                        {&s.sbrk_elR, &s.sbrk_elT, &v.sbrk_cratR, &v.sbrk_cratT}};
    *ends[kind][0] = 0.0f;
    *ends[kind][1] = static_cast<float>(s.els);
    *ends[kind][2] = r;
    *ends[kind][3] = t;
  }
  fc_incs_struct incs(int kind, float def, int el = 2, int w = kFcWing, int is_end = 0) {
    fc_incs_struct r;
    set_con_eff(w, el, kind, def, &r.al, &r.cl, &r.cd, &r.cm, "TEST", is_end);
    return r;
  }
  float lift_slope() const {
    const afl_struct& a = veh[0].afl[kFcWing];
    return 0.25f * (a.clM[0][0] + a.clM[0][1] + a.clM[1][0] + a.clM[1][1]) *
           veh[0].wing[kFcWing].al_D_al0;
  }
};

TEST_F(ForcesControlsTest, HingedSurfacesTakeLiftWithPositiveDeflection) {
  for (int kind : {CTRL_AIL1, CTRL_AIL2, CTRL_SPO1, CTRL_SPO2, CTRL_YAWB, CTRL_ELEV, CTRL_RUD1,
                   CTRL_RUD2, CTRL_FLA1, CTRL_FLA2, CTRL_SBRK}) {
    SCOPED_TRACE(kind);
    set_crat(kind, 0.2f, 0.2f);
    const fc_incs_struct zero = incs(kind, 0.0f);
    EXPECT_EQ(zero.al, 0.0f);
    EXPECT_EQ(zero.cl, 0.0f);
    EXPECT_EQ(zero.cd, 0.0f);
    EXPECT_EQ(zero.cm, 0.0f);
  }
  for (int kind : {CTRL_AIL1, CTRL_ELEV, CTRL_RUD1}) {
    SCOPED_TRACE(kind);
    const fc_incs_struct r = incs(kind, 10.0f);
    EXPECT_LT(r.al, 0.0f);
    EXPECT_LT(r.cl, 0.0f);
    EXPECT_GT(r.cm, 0.0f);
    EXPECT_NEAR(r.al, -10.0f * std::pow(0.2f, 0.9f), 1e-5f);
  }
  // A spoiler: the full drag of the open plate, half the angle and lift of an aileron, the
  // moment of the whole lift change.
  const fc_incs_struct ail = incs(CTRL_AIL1, 30.0f);
  const fc_incs_struct spo = incs(CTRL_SPO1, 30.0f);
  EXPECT_NEAR(spo.cd, 0.123f, 1e-6f);
  EXPECT_NEAR(spo.al, ail.al * 0.5f, 1e-6f);
  EXPECT_NEAR(spo.cl, ail.cl * 0.5f, 1e-6f);
  EXPECT_NEAR(spo.cm, ail.cm, 1e-6f);
  // Setting 3 of the control effectiveness moves the angle half as much again as setting 2.
  veh[0].con_smooth = 3;
  EXPECT_NEAR(incs(CTRL_AIL1, 30.0f).al, 1.5f * ail.al, 1e-5f);
  veh[0].con_smooth = 2;
  // A chord ratio extrapolated below zero past the tip still gives finite increments.
  set_crat(CTRL_AIL1, 0.3f, -0.2f);
  const fc_incs_struct neg = incs(CTRL_AIL1, 15.0f, 5);
  EXPECT_TRUE(std::isfinite(neg.al) && std::isfinite(neg.cl) && std::isfinite(neg.cm));
  EXPECT_GT(neg.al, 0.0f);
}

TEST_F(ForcesControlsTest, SpeedBrakesOnTheFinsOnlyAddDrag) {
  for (int w : {kFcWing, 18, 19}) {
    SCOPED_TRACE(w);
    veh[0].wing[w] = veh[0].wing[kFcWing];
    veh[0].afl[w] = veh[0].afl[kFcWing];
    set_crat(CTRL_SBRK, 0.2f, 0.2f, w);
    const fc_incs_struct r = incs(CTRL_SBRK, 30.0f, 2, w);
    if (w == kFcWing) {
      EXPECT_LT(r.cl, 0.0f);
      EXPECT_NEAR(r.cd, 0.123f, 1e-6f);
    } else {
      EXPECT_EQ(r.cl, 0.0f);
      EXPECT_EQ(r.al, 0.0f);
      EXPECT_NEAR(r.cd, 0.246f, 1e-6f);
    }
  }
}

TEST_F(ForcesControlsTest, FlapsScaleWithTheirSetAndFailSafely) {
  veh_struct& v = veh[0];
  set_crat(CTRL_FLA1, 0.25f, 0.25f);
  v.flap_detents = 3;
  const float dn[4] = {0.0f, 10.0f, 20.0f, 40.0f};
  for (int d = 0; d < 4; ++d) v.fla1_dn[d] = dn[d];
  v.fla1_cl = 0.8f, v.fla1_cd = 0.06f, v.fla1_cm = -0.12f;
  const float ratio = v.wing[kFcWing].al_D_al0;

  const fc_incs_struct full = incs(CTRL_FLA1, 40.0f);
  EXPECT_NEAR(full.al, 40.0f * 0.0625f, 1e-5f);
  EXPECT_NEAR(full.cl, 0.8f * ratio - full.al * lift_slope(), 1e-5f);
  EXPECT_NEAR(full.cd, 0.06f, 1e-6f);
  EXPECT_NEAR(full.cm, -0.12f * ratio, 1e-6f);

  // The shape of flap effect against deflection.
  const float shape[][2] = {{10, 0.35f}, {20, 0.7f}, {30, 0.74f}, {45, 0.8f}, {90, 1.0f}};
  for (const auto& s : shape) EXPECT_NEAR(flap_cl_rat(s[0]), s[1], 1e-6f) << s[0];

  // A flap set whose last detent does not deflect adds finite values.
  v.fla1_dn[3] = 0.0f;
  const fc_incs_struct none = incs(CTRL_FLA1, 10.0f);
  EXPECT_TRUE(std::isfinite(none.cl) && std::isfinite(none.cd) && std::isfinite(none.cm));
  v.fla1_dn[3] = 40.0f;

  // The left flap torn off: lift lost with the element's angle, drag of the section, on the
  // left wing only.
  flt[0].fail_stat[FAIL_FLAP_OFF_L] = FLT_FAILED;
  const float alpha = flt[0].wing[kFcWing].alpha_el[2][0];
  veh[0].wing[8] = veh[0].wing[kFcWing];
  veh[0].wing[8].is_left = 1;
  veh[0].afl[8] = veh[0].afl[kFcWing];
  flt[0].wing[8].alpha_el[2][0] = alpha;
  for (float def : {10.0f, 40.0f}) {
    const fc_incs_struct torn = incs(CTRL_FLA1, def, 2, 8);
    EXPECT_EQ(torn.al, 0.0f);
    EXPECT_NEAR(torn.cl, -alpha * 0.1f * 0.25f * 2.0f, 1e-6f);
    EXPECT_NEAR(torn.cd, veh[0].afl[8].t_rat[0], 1e-6f);
  }
  EXPECT_EQ(incs(CTRL_FLA1, 0.0f, 2, 8).cd, 0.0f);
  EXPECT_NEAR(incs(CTRL_FLA1, 40.0f).cd, 0.06f, 1e-6f);  // the right wing keeps its flap
}

}  // namespace
