// Contact springs and the resting attitude, on small records in file units.
#include "aircraft/acf_contact_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/records_reset.h"

namespace {

constexpr float kCrWeight = 2000.0f;  // lb

struct cr_gear_def {
  int type;
  float x, y, z, radius;
};

class ContactRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_acf(0);
    clear_flt(0);
  }
  void TearDown() override {
    clear_acf(0);
    clear_flt(0);
  }
  // An aircraft of kCrWeight lb with these gear (legs of no length) and its centre of gravity at
  // the origin.
  static veh_struct& make(std::initializer_list<cr_gear_def> gear) {
    veh_struct& v = veh[0];
    v.m_max = kCrWeight;
    v.gear_EQ = 1;
    int g = 0;
    for (const cr_gear_def& d : gear) {
      veh_gear_struct& gr = v.gear[g++];
      gr.gear_type = d.type;
      gr.gear_x = d.x, gr.gear_y = d.y, gr.gear_z = d.z;
      gr.tire_radius = d.radius;
    }
    return v;
  }
  static float gear_k() { return kCrWeight / ACF_static_deflection(kCrWeight) / 3.0f; }
};

TEST(ContactRuleDeflectionTest, StaticDeflectionByWeight) {
  EXPECT_FLOAT_EQ(ACF_static_deflection(1.0f), 0.1f);
  EXPECT_NEAR(ACF_static_deflection(50000.5f), 0.55f, 1e-5f);
  EXPECT_FLOAT_EQ(ACF_static_deflection(100000.0f), 1.0f);
  EXPECT_FLOAT_EQ(ACF_static_deflection(250000.0f), 1.0f);
  EXPECT_FLOAT_EQ(ACF_static_deflection(0.0f), 0.1f);
  EXPECT_FLOAT_EQ(ACF_static_deflection(NAN), 0.1f);
}

TEST_F(ContactRuleTest, SpringsByThePartEachGearPlays) {
  struct row {
    std::string what;
    std::function<veh_struct&()> build;
    float ratio[4];  // each gear's spring against m_max / statdef / 3
  };
  const row rows[] = {
      {"tricycle of equal tyres: no correction",
       [] { return std::ref(make({{2, 0, -3, -5, 1}, {2, -4, -3, 1, 1}, {2, 4, -3, 1, 1}})); },
       {1.0f, 1.0f, 1.0f, 0.0f}},
      {"bicycle with small outriggers: a quarter, by size; the aft centre wheel half",
       [] {
         return std::ref(make(
             {{2, 0, -3, -5, 1}, {2, 0, -3, 5, 1}, {2, -10, -3, 0, 0.5f}, {2, 10, -3, 0, 0.5f}}));
       },
       {1.0f, 0.5f, 0.125f, 0.125f}},
      {"a tail skid: half",
       [] { return std::ref(make({{2, -4, -3, -1, 1}, {2, 4, -3, -1, 1}, {1, 0, -1, 15, 0.2f}})); },
       {1.0f, 1.0f, 0.5f, 0.0f}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    clear_acf(0);
    veh_struct& v = r.build();
    ACF_contact_rest_step(0);
    for (int g = 0; g < 4; ++g) {
      SCOPED_TRACE(g);
      EXPECT_NEAR(v.gear[g].scon, r.ratio[g] * gear_k(), 1e-3f * gear_k());
      EXPECT_NEAR(v.gear[g].damp, 0.1f * v.gear[g].scon, 1e-3f * gear_k());
      if (v.gear[g].gear_type) { EXPECT_EQ(v.gear[g].dep_rat, 1.0f); }
    }
    for (int part : {0, 8, 56, 94}) {
      EXPECT_NEAR(v.part[part].scon, kCrWeight / ACF_static_deflection(kCrWeight) / 50.0f, 1e-2f);
      EXPECT_NEAR(v.part[part].damp, 0.1f * v.part[part].scon, 1e-3f);
    }
  }
}

TEST_F(ContactRuleTest, LegsAreSetExtended) {
  veh_struct& v = make({{2, 0, -3, -5, 1}});
  v.gear[0].latE = 5.0f, v.gear[0].lonE = -3.0f, v.gear[0].axiE = 12.0f;
  v.gear[0].latN = v.gear[0].lonN = v.gear[0].axiN = 40.0f;
  v.gear[0].dep_rat = 0.2f;
  ACF_contact_rest_step(0);
  EXPECT_EQ(v.gear[0].latN, 5.0f);
  EXPECT_EQ(v.gear[0].lonN, -3.0f);
  EXPECT_EQ(v.gear[0].axiN, 12.0f);
}

// Repeated, the step settles where the springs carry the weight with no pitching moment.
TEST_F(ContactRuleTest, RelaxesToWhereTheSpringsCarryTheWeight) {
  veh_struct& v = make({{2, 0, -3, -5, 0.5f}, {2, -4, -3, 1, 0.5f}, {2, 4, -3, 1, 0.5f}});
  for (int i = 0; i < 5000; ++i) ACF_contact_rest_step(0);
  float force = 0.0f;
  for (int g = 0; g < 3; ++g) force += v.gear[g].stat_def * v.gear[g].scon;
  EXPECT_NEAR(force, kCrWeight, 0.01f * kCrWeight);
  // Level gear heights: the nose wheel carries 1/6 of the weight at 5 ft ahead, the mains 5/6.
  EXPECT_NEAR(v.gear[0].stat_def * v.gear[0].scon, kCrWeight / 6.0f, 0.02f * kCrWeight);
  EXPECT_GT(v.h_eqlbm, 3.0f);
  EXPECT_LT(v.h_eqlbm, 3.5f);
  // The mains sink deeper than the nose wheel (1.25 against 0.5 static deflections): nose up.
  const float sd = ACF_static_deflection(kCrWeight);
  EXPECT_NEAR(v.the_eqlbm, std::atan(0.75f * sd / 6.0f) * 57.29578f, 0.1f);
}

TEST_F(ContactRuleTest, AttitudeCases) {
  // Four skids rest without deflection.
  {
    veh_struct& v = make({{1, -2, -3, -2, 0.1f}, {1, 2, -3, -2, 0.1f}, {1, -2, -3, 2, 0.1f},
                          {1, 2, -3, 2, 0.1f}});
    v.h_eqlbm = 2.0f;
    ACF_contact_rest_step(0);
    for (int g = 0; g < 4; ++g) { EXPECT_EQ(v.gear[g].stat_def, 0.0f) << g; }
  }
  // A tail-sitter rests on its tail at 90 degrees.
  {
    clear_acf(0);
    veh_struct& v = make({{2, -3, -1, 10, 0.5f}, {2, 3, -1, 10, 0.5f}, {2, 0, -20, 10.5f, 0.5f}});
    v.cgZ = 2.0f;
    ACF_contact_rest_step(0);
    EXPECT_EQ(v.the_eqlbm, 90.0f);
    EXPECT_FLOAT_EQ(v.h_eqlbm, 8.5f);
  }
  // Without gear: the height from the body grid at the current pitch.
  {
    clear_acf(0);
    veh_struct& v = veh[0];
    v.m_max = kCrWeight;
    v.gear_EQ = 0;
    v.cgY = 0.5f;
    veh_part_struct& body = v.part[56];
    body.part_eq = 1;
    body.part_y = -1.0f;
    body.geo_xyz[3][7][1] = -2.0f;  // the lowest point, 3 ft below the reference
    ACF_contact_rest_step(0);
    EXPECT_FLOAT_EQ(v.h_eqlbm, 3.0f + 0.5f);
  }
  // A height or pitch that is not a number or has run away is reset.
  for (const float bad : {NAN, 150.0f, -1e30f}) {
    SCOPED_TRACE(bad);
    clear_acf(0);
    veh_struct& v = make({{2, 0, -3, -5, 1}, {2, -4, -3, 1, 1}, {2, 4, -3, 1, 1}});
    v.h_eqlbm = bad;
    v.the_eqlbm = bad;
    ACF_contact_rest_step(0);
    EXPECT_TRUE(std::isfinite(v.h_eqlbm));
    EXPECT_LE(std::fabs(v.h_eqlbm), 0.05f);
    EXPECT_LE(std::fabs(v.the_eqlbm), 0.05f);
  }
}

// A record made in memory skips the reader's floor on tyre sizes: tyres of no size (or one that is
// not a number) keep the whole spring instead of a 0/0, and nothing the step stores is a NaN.
TEST_F(ContactRuleTest, TyresOfNoSizeKeepWholeSprings) {
  for (const float radius : {0.0f, NAN}) {
    SCOPED_TRACE(radius);
    clear_acf(0);
    veh_struct& v =
        make({{2, 0, -3, -5, radius}, {2, -4, -3, 1, radius}, {2, 4, -3, 1, radius}});
    for (int i = 0; i < 50; ++i) ACF_contact_rest_step(0);
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE(g);
      if (radius == 0.0f) { EXPECT_NEAR(v.gear[g].scon, gear_k(), 1e-3f * gear_k()); }
      EXPECT_TRUE(std::isfinite(v.gear[g].scon));
      EXPECT_TRUE(std::isfinite(v.gear[g].damp));
      EXPECT_TRUE(std::isfinite(v.gear[g].stat_def));
    }
    EXPECT_TRUE(std::isfinite(v.h_eqlbm));
    EXPECT_TRUE(std::isfinite(v.the_eqlbm));
  }
  // One tyre of no size beside real ones still carries nothing.
  clear_acf(0);
  veh_struct& v = make({{2, 0, -3, -5, 0}, {2, -4, -3, 1, 1}, {2, 4, -3, 1, 1}});
  ACF_contact_rest_step(0);
  EXPECT_EQ(v.gear[0].scon, 0.0f);
  EXPECT_NEAR(v.gear[1].scon, gear_k(), 1e-3f * gear_k());
}

}  // namespace
