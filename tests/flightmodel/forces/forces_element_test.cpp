// Element coefficients from the airfoil tables and the supersonic section, on wing W.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/forces/forces_element.h"
#include "flightmodel/forces/forces_element_internal.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

using aero_fixture::AeroTest;

constexpr int kFeWing = 9;

class ForcesElementTest : public AeroTest {
 protected:
  void SetUp() override {
    start_wing_w();
    place_at_alpha(2.0f);
  }
  veh_wing_struct& wing() { return veh[0].wing[kFeWing]; }
  afl_struct& foil() { return veh[0].afl[kFeWing]; }
  flt_wing_struct& state() { return flt[0].wing[kFeWing]; }

  // Every row of table [rt][re] holds cl; cd and cm 0.
  void fill_table(int rt, int re, float cl) {
    for (int i = 0; i < AFL_ROWS; ++i) {
      foil().cl[rt][re][i] = cl;
      foil().cd[rt][re][i] = 0.0f;
      foil().cm[rt][re][i] = 0.0f;
    }
  }
  void names(const char* r0, const char* r1, const char* t0, const char* t1) {
    for (auto [field, text] : {std::pair{wing().Rafl0, r0}, std::pair{wing().Rafl1, r1},
                               std::pair{wing().Tafl0, t0}, std::pair{wing().Tafl1, t1}}) {
      std::memset(field, 0, 40);
      std::strncpy(field, text, 39);
    }
  }
  float subsonic_cl(float mach = 0.1f, int el = 0) {
    float cl, cd, cm;
    Fco_subsonic(0.12f, 0.8f, mach, 0.0f, 0.0f, 0.0f, &cl, &cd, &cm, kFeWing, el, 0);
    return cl;
  }
};

TEST_F(ForcesElementTest, TablesArePickedByNameReynoldsNumberAndSpan) {
  // The table-independent factor of the element's lift.
  names("A", "B", "C", "D");
  for (int rt = 0; rt < 2; ++rt)
    for (int re = 0; re < 2; ++re) fill_table(rt, re, 0.5f);
  const float k = subsonic_cl() / 0.5f;
  ASSERT_GT(k, 0.5f);

  struct fe_table_case_struct {
    const char* name;
    const char* afl[4];  // root and tip names at the lower and upper Reynolds numbers
    float re_lo, re_hi;  // millions; the element's is about 2.8
    int els;
    float expect;  // section cl
  };
  // Element 0 of 6 lies a twelfth of the way from root to tip.
  const float twelfth = 1.0f / 12.0f;
  const fe_table_case_struct cases[] = {
      {"four equal names read the first table only", {"A", "A", "A", "A"}, 1.0f, 9.0f, 6, 0.5f},
      {"equal Reynolds numbers take the mean", {"A", "B", "C", "D"}, 3.0f, 3.0f, 6, 0.6f},
      {"below the pair the lower table alone", {"A", "B", "C", "D"}, 5.0f, 6.0f, 6, 0.5f},
      {"above the pair the upper table alone", {"A", "B", "C", "D"}, 1.0f, 2.0f, 6, 0.7f},
      {"no elements take the mean of root and tip", {"A", "B", "C", "D"}, 1.0f, 2.0f, 0, 0.8f},
      // Root and tip each of one airfoil: the upper tables are never read.
      {"one airfoil at the root, one at the tip", {"A", "A", "C", "C"}, 1.0f, 2.0f, 6, 0.5f},
      // Three names alike and the fourth not: the tip's upper table still counts.
      {"only the tip's upper name differs", {"A", "A", "A", "D"}, 1.0f, 2.0f, 6,
       0.5f + 0.2f * twelfth},
  };
  for (const fe_table_case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    names(c.afl[0], c.afl[1], c.afl[2], c.afl[3]);
    fill_table(0, 0, 0.5f);
    fill_table(0, 1, 0.7f);
    fill_table(1, 0, 0.5f);
    fill_table(1, 1, 0.7f);
    if (c.els == 0) {  // the upper tables: 0.7 at the root, 0.9 at the tip
      fill_table(0, 0, 0.7f);
      fill_table(1, 0, 0.5f);
      fill_table(1, 1, 0.9f);
    }
    foil().re_num[0][0] = foil().re_num[1][0] = c.re_lo;
    foil().re_num[0][1] = foil().re_num[1][1] = c.re_hi;
    const int els = wing().els;
    wing().els = c.els;
    EXPECT_NEAR(subsonic_cl(), c.expect * k, 1e-5f);
    wing().els = els;
  }
}

TEST_F(ForcesElementTest, RowsAreAddressedDirectlyFromTheReducedAngle) {
  for (int i = 0; i < AFL_ROWS; ++i) foil().cl[0][0][i] = static_cast<float>(i);
  wing().al_D_al0 = 1.0f;
  state().Q_centroid_loc[0] = 1.0f;
  struct fe_row_case_struct {
    float alpha, row;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const fe_row_case_struct cases[] = {{-20.0f, 160.0f}, {20.0f, 560.0f}, {-180.0f, 0.0f},
                                      {180.0f, 719.0f}, {0.0f, 360.0f},  {2.05f, 380.5f},
                                      {nan, 360.0f},    {1e30f, 719.0f}};
  for (const fe_row_case_struct& c : cases) {
    SCOPED_TRACE(c.alpha);
    float cl, cd, cm;
    subsonic_co_lookup(c.alpha, &cl, &cd, &cm, kFeWing, 0, 0, 0, 0);
    EXPECT_NEAR(cl, c.row, 1e-3f);
  }
  // A zero lift slope takes the zero-lift angle as 0.
  foil().clM[0][0] = 0.0f;
  foil().clB[0][0] = 0.3f;
  float cl, cd, cm;
  subsonic_co_lookup(0.0f, &cl, &cd, &cm, kFeWing, 0, 0, 0, 0);
  EXPECT_NEAR(cl, 360.0f, 1e-3f);
}

TEST_F(ForcesElementTest, FiniteSpanReductionFadesOutByNinetyDegrees) {
  for (int i = 0; i < AFL_ROWS; ++i) foil().cl[0][0][i] = static_cast<float>(i);
  foil().clB[0][0] = 0.0f;
  wing().al_D_al0 = 0.5f;
  state().Q_centroid_loc[0] = 1.0f;
  float cl, cd, cm;
  subsonic_co_lookup(10.0f, &cl, &cd, &cm, kFeWing, 0, 0, 0, 0);
  EXPECT_NEAR(cl, 360.0f + 50.0f, 1e-3f);  // 5 degrees
  for (float alpha : {90.0f, 120.0f, -150.0f}) {
    subsonic_co_lookup(alpha, &cl, &cd, &cm, kFeWing, 0, 0, 0, 0);
    EXPECT_NEAR(cl, alpha > 0.0f ? alpha + 540.0f : alpha + 180.0f, 1e-3f) << alpha;
  }
}

TEST_F(ForcesElementTest, StallFlagFollowsTheReducedAngleAndTheSlats) {
  const float limit = wing().alpha_max;
  const float ratio = wing().al_D_al0;  // the reduced angle is alpha times this below 20 deg
  state().Q_centroid_loc[0] = 1.0f;
  float cl, cd, cm;
  subsonic_co_lookup((limit - 0.01f) / ratio, &cl, &cd, &cm, kFeWing, 0, 0, 0, 0);
  EXPECT_EQ(state().stalled, 0);
  subsonic_co_lookup((limit + 0.01f) / ratio, &cl, &cd, &cm, kFeWing, 0, 0, 0, 0);
  EXPECT_EQ(state().stalled, 1);
  // Slats out raise the limit by their factor (and lower the reduced angle by it).
  wing().slat[0] = 1;
  wing().slat_effect = 1.2f;
  flt[0].slat_rat = 1.0f;
  subsonic_co_lookup((limit + 0.01f) / ratio, &cl, &cd, &cm, kFeWing, 0, 0, 0, 0);
  EXPECT_EQ(state().stalled, 0);
}

TEST_F(ForcesElementTest, MachIceAndNonFiniteInputs) {
  // Above 0.85 the subsonic branch behaves as at 0.85.
  EXPECT_EQ(subsonic_cl(0.9f), subsonic_cl(0.85f));

  // Ice of 0.5 takes a fifth of the lift and triples the drag.
  float cl0, cd0, cm0, cl1, cd1, cm1;
  Fco_subsonic(0.12f, 0.8f, 0.1f, 0.0f, 0.0f, 0.0f, &cl0, &cd0, &cm0, kFeWing, 0, 0);
  flt[0].frame_ice = 0.5f;
  Fco_subsonic(0.12f, 0.8f, 0.1f, 0.0f, 0.0f, 0.0f, &cl1, &cd1, &cm1, kFeWing, 0, 0);
  EXPECT_NEAR(cl1, cl0 / 1.25f, 1e-6f);
  EXPECT_NEAR(cd1, cd0 * 3.0f, 1e-6f);
  flt[0].frame_ice = 0.0f;

  // An element at exactly the speed of sound takes the supersonic section at Mach 1.1.
  state().v_el[0][0] = con.lcl_a;
  state().del_dir[0][0] = 0.0f;
  float lift, drag, momt, scl, scd, scm;
  const float cl = F_el_force(0.0f, 0.0f, 0.0f, &lift, &drag, &momt, kFeWing, 0, 0);
  Fco_supersonic(0.12f, 1.1f, 0.0f, 0.0f, 0.0f, &scl, &scd, &scm, kFeWing, 0, 0);
  EXPECT_EQ(cl, scl);

  // No viscosity, a zero slope and a non-finite angle still give finite coefficients.
  state().v_el[0][0] = 0.0f;
  con.planet_mu_air = 0.0f;
  foil().clM[0][0] = 0.0f;
  state().alpha_el[0][0] = std::numeric_limits<float>::quiet_NaN();
  float c[3];
  Fco_subsonic(0.12f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f, &c[0], &c[1], &c[2], kFeWing, 0, 0);
  for (float x : c) EXPECT_TRUE(std::isfinite(x));
  // A wing without span efficiency has no induced drag rather than an infinite one.
  state().alpha_el[0][0] = 5.0f;
  wing().e = 0.0f;
  Fco_subsonic(0.12f, 0.8f, 0.1f, 0.0f, 0.0f, 0.0f, &c[0], &c[1], &c[2], kFeWing, 0, 0);
  for (float x : c) EXPECT_TRUE(std::isfinite(x));
}

TEST_F(ForcesElementTest, SupersonicDoubleWedgeMatchesThePanelSum) {
  state().alpha_el[0][0] = 2.0f;
  float cl, cd, cm;
  Fco_supersonic(0.05f, 2.0f, 0.0f, 0.0f, 0.0f, &cl, &cd, &cm, kFeWing, 0, 0);
  EXPECT_NEAR(cl, 0.08026f, 5e-5f);
  EXPECT_NEAR(cd, 0.01317f, 5e-5f);
  EXPECT_NEAR(cm, -0.01926f, 5e-5f);
  EXPECT_NEAR(cl, 4.0f * 2.0f * con.degtorad / std::sqrt(3.0f), 0.005f * 0.0806f);
  // Wings take the control increments, blades do not.
  float bcl, bcd, bcm;
  Fco_supersonic(0.05f, 2.0f, 0.1f, 0.01f, 0.02f, &cl, &cd, &cm, kFeWing, 0, 0);
  flt[0].wing[0].alpha_el[0][0] = 2.0f;
  Fco_supersonic(0.05f, 2.0f, 0.1f, 0.01f, 0.02f, &bcl, &bcd, &bcm, 0, 0, 0);
  EXPECT_NEAR(cl - bcl, 0.1f, 1e-6f);
  EXPECT_NEAR(cd - bcd, 0.01f, 1e-6f);
  EXPECT_NEAR(cm - bcm, 0.02f, 1e-6f);
}

}  // namespace
