// The cloud field without a window: when an update rebuilds, the density grid and its growth,
// where puffs are placed, what the world step's precipitation reads from a built grid, and the
// radar picture of the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "flightmodel/world/world_step.h"
#include "platform/random.h"
#include "render/clou.h"

namespace cloud_field_test {

// Stands in for a damaged setting in the tests below. NaN compares false with every number, so a
// plain range check lets it through, and it has to be handled as a case of its own.
constexpr float kFieldNaN = std::numeric_limits<float>::quiet_NaN();

// A heaped-cloud weather: a broken layer at 1000 m, some rain and storm, default settings.
clou_inputs_struct broken_weather() {
  // Starts from all zeroes, so a field not set here is zero. Each caller gets its own copy and
  // changes only what its test is about. Layer 0 with type 4 is the only cloud present, since type
  // 0 is a clear layer.
  clou_inputs_struct in{};
  in.cld_type[0] = 4;
  in.cld_type[1] = 0;
  in.base_h_MSL[0] = 1000.0f;
  in.base_h_MSL[1] = 5000.0f;
  in.rain_set = 0.5f;
  in.tstm_set = 0.2f;
  in.seed = 7;
  in.num_rat = 1.0f;
  in.rad_rat = 1.0f;
  for (int c = 0; c < 3; ++c) {
    in.cld_drk[c] = 0.3f;
    in.cld_lgt[c] = 0.8f;
  }
  in.shadow_alpha = 0.5f;
  in.shadow_build_tex = 343;
  return in;
}

// The field's extents as the set-up lays them out, origin at 0, 0, grid empty.
std::unique_ptr<clou_field_struct> make_field() {
  // make_unique value-initialises the struct, which is what leaves the grid empty. The grid is 256
  // by 64 by 256 floats, about 16 MB, so it belongs on the heap and not on the stack.
  auto f = std::make_unique<clou_field_struct>();
  f->cld_buc_dx = f->cld_buc_dz = 11575.0f;
  // Eight buckets of 11575 m make the 92600 m side. The three values have to agree, because the
  // placement test turns bucket offsets into field positions with the same 11575.
  f->all_bucs_dx = f->all_bucs_dz = 92600.0f;
  f->cld_buc_dh = f->all_bucs_dh = 12192.0f;
  // A parcel is 92600 / 256 = 361.7 m wide and 12192 / 64 = 190.5 m high.
  f->parcel_dx = f->parcel_dz = 92600.0f / 256.0f;
  f->parcel_dh = 12192.0f / 64.0f;
  f->cld_buc00_origin_x = f->cld_buc00_origin_z = 0.0f;
  return f;
}

// The random ratios filled as start-up fills them; put back afterwards.
class CloudField : public ::testing::Test {
 protected:
  // Resetting the generator before filling gives every test the same ratios, whatever ran before
  // it. A draw of 32767 becomes 0.9999, so up to that draw a ratio stays below one.
  void SetUp() override {
    std::memcpy(saved_randrat_, randrat, sizeof randrat);
    PLAT_rand_reset();
    for (float& r : randrat) r = static_cast<float>(PLAT_rand()) * 0.9999f / 32767.0f;
  }
  // The second reset drops the draws a test has used up, so that later tests do not depend on this
  // one having run.
  void TearDown() override {
    std::memcpy(randrat, saved_randrat_, sizeof randrat);
    PLAT_rand_reset();
  }

 private:
  float saved_randrat_[10000];
};

// ---- when to rebuild ----------------------------------------------------------------------

TEST(CloudDecision, FirstUpdateSetsUpAndBuildsOnceThenKeeps) {
  // CLOU_decide compares the inputs with what this memory holds and updates it in the same call.
  // The order of the calls is therefore part of the test: the first finds nothing remembered, the
  // second finds its own inputs.
  clou_memory_struct mem;
  const clou_inputs_struct in = broken_weather();
  const clou_decision_struct first = CLOU_decide(in, mem);
  EXPECT_TRUE(first.first);
  EXPECT_TRUE(first.new_geo);
  EXPECT_TRUE(first.reset_col_sha);
  EXPECT_EQ(first.has_3dc, 1);
  EXPECT_EQ(first.has_2dc, 0);

  const clou_decision_struct again = CLOU_decide(in, mem);
  EXPECT_FALSE(again.first);
  EXPECT_FALSE(again.new_geo);
  EXPECT_FALSE(again.new_col);
  EXPECT_FALSE(again.reset_col_sha);
  EXPECT_TRUE(again.reset_col_any);  // heaped clouds keep a colour stage running every render
}

// Each row changes one input after a baseline update. The pairs of rows bracket the limits: 100 m
// for a base, 0.1 for rain and storm, 0.001 for the two ratios. A base moved by exactly 100 m
// still keeps the puffs, so that comparison is strict. Seed and cloud type have no tolerance.
TEST(CloudDecision, SmallChangesKeepThePuffsLargerOnesRebuild) {
  struct row {
    const char* what;
    void (*change)(clou_inputs_struct&);
    bool rebuilds;
  };
  const row rows[] = {
      {"base +100", [](clou_inputs_struct& in) { in.base_h_MSL[0] += 100.0f; }, false},
      {"base +100.5", [](clou_inputs_struct& in) { in.base_h_MSL[0] += 100.5f; }, true},
      {"upper base -100.5", [](clou_inputs_struct& in) { in.base_h_MSL[1] -= 100.5f; }, true},
      {"rain +0.09", [](clou_inputs_struct& in) { in.rain_set += 0.09f; }, false},
      {"rain +0.11", [](clou_inputs_struct& in) { in.rain_set += 0.11f; }, true},
      {"storm -0.09", [](clou_inputs_struct& in) { in.tstm_set -= 0.09f; }, false},
      {"storm +0.11", [](clou_inputs_struct& in) { in.tstm_set += 0.11f; }, true},
      {"count ratio +0.0009", [](clou_inputs_struct& in) { in.num_rat += 0.0009f; }, false},
      {"count ratio +0.0011", [](clou_inputs_struct& in) { in.num_rat += 0.0011f; }, true},
      {"size ratio -0.0009", [](clou_inputs_struct& in) { in.rad_rat -= 0.0009f; }, false},
      {"size ratio -0.0011", [](clou_inputs_struct& in) { in.rad_rat -= 0.0011f; }, true},
      {"seed", [](clou_inputs_struct& in) { in.seed = 8; }, true},
      {"type", [](clou_inputs_struct& in) { in.cld_type[1] = 1; }, true},
      {"colour only", [](clou_inputs_struct& in) { in.cld_lgt[2] += 0.5f; }, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // Fresh memory for each row, so that one row's change does not become the baseline of the
    // next.
    clou_memory_struct mem;
    clou_inputs_struct in = broken_weather();
    // The result is dropped on purpose. This call only records the baseline; without it every row
    // would report new_geo as a first update.
    CLOU_decide(in, mem);
    r.change(in);
    EXPECT_EQ(CLOU_decide(in, mem).new_geo, r.rebuilds);
  }
}

TEST(CloudDecision, ColourWorkFollowsTheCloudsPresent) {
  struct row {
    int types[2];
    bool full_reset, any_colour;
  };
  // A colour component moved by 0.11.
  const row rows[] = {
      {{4, 0}, true, true},    // heaped clouds: the full reset (and the stage)
      {{0, 2}, true, false},   // a sheet: the full reset only
      {{0, 0}, false, false},  // no clouds: no colour work at all
  };
  for (const row& r : rows) {
    // Labels a failure with the two types as one number: 40 for {4, 0} and 2 for {0, 2}.
    SCOPED_TRACE(r.types[0] * 10 + r.types[1]);
    clou_memory_struct mem;
    clou_inputs_struct in = broken_weather();
    in.cld_type[0] = r.types[0];
    in.cld_type[1] = r.types[1];
    CLOU_decide(in, mem);
    // One component of one colour is enough to raise new_col, and it must leave the geometry
    // alone. The table shows that new_col alone starts no work: with no clouds both reset flags
    // stay false.
    in.cld_drk[1] += 0.11f;
    const clou_decision_struct d = CLOU_decide(in, mem);
    EXPECT_TRUE(d.new_col);
    EXPECT_FALSE(d.new_geo);
    EXPECT_EQ(d.reset_col_sha, r.full_reset);
    EXPECT_EQ(d.reset_col_any, r.any_colour);
  }
}

TEST(CloudDecision, ClearSkyStillRebuildsTheEmptyGridOnAGeometryChange) {
  clou_memory_struct mem;
  clou_inputs_struct in = broken_weather();
  // Layer 1 is already 0, so this leaves no cloud in either layer.
  in.cld_type[0] = 0;
  CLOU_decide(in, mem);
  in.seed = 99;
  const clou_decision_struct d = CLOU_decide(in, mem);
  EXPECT_TRUE(d.new_geo);
  EXPECT_FALSE(d.reset_col_sha);
  EXPECT_FALSE(d.reset_col_any);
  // A new shadow texture with no clouds asks for nothing either.
  in.shadow_build_tex = 297;
  EXPECT_FALSE(CLOU_decide(in, mem).reset_col_sha);
}

// Values from a damaged preferences or situation file must not rebuild every render nor ask for
// billions of puffs.
TEST(CloudDecision, OutlandishInputsAreHeldAndSettle) {
  struct row {
    float in, out;
  };
  // Finite ratios are held between 0.01 and 9.99, so zero and negatives end at 0.01. NaN and
  // infinity go to the neutral 1.0 instead, so an infinite ratio does not end up at the upper
  // limit.
  const row ratios[] = {{1e6f, 9.99f}, {-3.0f, 0.01f}, {0.0f, 0.01f}, {kFieldNaN, 1.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f}, {2.5f, 2.5f}};
  for (const row& r : ratios) EXPECT_EQ(CLOU_ratio(r.in), r.out) << r.in;

  clou_inputs_struct in = broken_weather();
  in.num_rat = 1e6f;
  in.rad_rat = kFieldNaN;
  in.base_h_MSL[0] = kFieldNaN;
  in.rain_set = kFieldNaN;
  in.tstm_set = std::numeric_limits<float>::infinity();
  // Base, rain and storm fall back to zero when they are not finite, unlike the ratios, which fall
  // back to one.
  const clou_inputs_struct clean = CLOU_inputs_clean(in);
  EXPECT_EQ(clean.num_rat, 9.99f);
  EXPECT_EQ(clean.rad_rat, 1.0f);
  EXPECT_EQ(clean.base_h_MSL[0], 0.0f);
  EXPECT_EQ(clean.rain_set, 0.0f);
  EXPECT_EQ(clean.tstm_set, 0.0f);

  clou_memory_struct mem;
  // The raw inputs go in here, not the cleaned copy. The second call can only settle if
  // CLOU_decide copes with the NaN itself, since a remembered NaN never equals a new one.
  EXPECT_TRUE(CLOU_decide(in, mem).new_geo);
  EXPECT_FALSE(CLOU_decide(in, mem).new_geo);
}

// ---- the grid -------------------------------------------------------------------------------

TEST_F(CloudField, SameInputsGiveTheSameGridAnotherSeedAnother) {
  // The random ratios stay as SetUp left them, so the seed is the only thing that differs between
  // the builds. The third build goes into a grid that already holds the second one.
  auto a = make_field(), b = make_field();
  clou_inputs_struct in = broken_weather();
  in.seed = 5;
  CLOU_build_grid(*a, in, 1000.0f);
  CLOU_build_grid(*b, in, 1000.0f);
  EXPECT_EQ(std::memcmp(a->parcel_rho, b->parcel_rho, sizeof a->parcel_rho), 0);
  in.seed = 6;
  CLOU_build_grid(*b, in, 1000.0f);
  EXPECT_NE(std::memcmp(a->parcel_rho, b->parcel_rho, sizeof a->parcel_rho), 0);
}

// The ramp is n / 25.6, a tenth of 256 cells, capped at one: cell 25 gives 0.9766 and cell 26 is
// already full. The far side counts down from 256, so cell 231 is 25 steps from the end. The two
// sides are not mirror images: cell 0 is exactly zero while cell 255 keeps about 0.039.
TEST(CloudGrid, EdgesFadeOverTheOuterTenth) {
  struct row {
    int n;
    float ramp;
  };
  const row rows[] = {{0, 0.0f},   {1, 0.0390625f}, {25, 0.9765625f}, {26, 1.0f},
                      {128, 1.0f}, {230, 1.0f},     {231, 25 * 0.039062493f},
                      {255, 0.039062493f}};
  for (const row& r : rows) EXPECT_EQ(CLOU_edge_ramp(r.n), r.ramp) << r.n;
}

// Each cell passes a share of its density to the one above, and that share depends on the density.
// For 0.8 it is 0.05 x 1.2666669 + 0.8 = 0.8633, giving 0.6907 above. For 0.1 it is 0.8, giving
// 0.08 and then 0.064.
TEST(CloudGrid, GrowthPassesDensityUpwards) {
  struct row {
    float seeded;
    float above1, above2;  // the two cells above it after growth
  };
  const row rows[] = {
      {1.0f, 0.99f, 0.99f * 0.99f},  // dense cells pass on 0.99 of themselves
      {0.8f, 0.8f * (0.05f * 1.2666669f + 0.8f), -1.0f},
      {0.1f, 0.08f, 0.064f},  // thin ones 0.8
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.seeded);
    auto f = make_field();
    // The indices are column, level, row, with the level in the middle. One seeded cell in an
    // empty grid means that anything found elsewhere came from growth.
    f->parcel_rho[10][5][20] = r.seeded;
    CLOU_grow(*f);
    EXPECT_EQ(f->parcel_rho[10][4][20], 0.0f);
    EXPECT_EQ(f->parcel_rho[10][5][20], r.seeded);
    EXPECT_NEAR(f->parcel_rho[10][6][20], r.above1, 1e-6f);
    // A negative above2 marks a row whose second cell is not checked.
    if (r.above2 >= 0.0f) {
      EXPECT_NEAR(f->parcel_rho[10][7][20], r.above2, 1e-6f);
    }
    // The roof is 58 levels above the seed. At 0.8 a level the thin row arrives with only about
    // 2.4e-7, hence a test for more than zero and not for a value.
    EXPECT_GT(f->parcel_rho[10][63][20], 0.0f);  // passed on to the roof
    EXPECT_EQ(f->parcel_rho[11][6][20], 0.0f);   // the neighbours keep their air
    EXPECT_EQ(f->parcel_rho[10][6][21], 0.0f);
  }
}

// Two layers with full rain and storm push the densities as high as these inputs can. The lowest
// and highest cell must be exactly 0 and 1, which shows both that nothing leaves the range and
// that full density is reached.
TEST_F(CloudField, EveryCellStaysWithinZeroAndOne) {
  auto f = make_field();
  clou_inputs_struct in = broken_weather();
  in.cld_type[0] = 5;
  in.cld_type[1] = 4;
  in.base_h_MSL[1] = 1200.0f;  // both layers on one level
  in.rain_set = in.tstm_set = 1.0f;
  CLOU_build_grid(*f, in, 1000.0f);
  // Both start at the opposite end of the range, so the cells themselves have to pull them to 0
  // and 1.
  float lo = 1.0f, hi = 0.0f;
  const float* cell = &f->parcel_rho[0][0][0];
  for (size_t n = 0; n < sizeof f->parcel_rho / sizeof(float); ++n) {
    lo = std::min(lo, cell[n]);
    hi = std::max(hi, cell[n]);
  }
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 1.0f);
  // Nothing below the seeded level: growth goes up only.
  const int jc = CLOU_level_above(1000.0f, 1000.0f, 12192.0f);
  EXPECT_EQ(jc, 10);
  for (int i = 0; i < 256; i += 17)
    for (int k = 0; k < 256; k += 13) EXPECT_EQ(f->parcel_rho[i][jc - 1][k], 0.0f);
}

// A base far below or above the grid is held to level 0 or 63. NaN, an infinite base and a grid of
// no height all give level 0, so infinity does not count as merely very high.
TEST(CloudGrid, LevelAboveTheBaseIsHeldToTheGrid) {
  struct row {
    float base, radius, dh;
    int level;
  };
  const row rows[] = {{1000, 1000, 12192, 10}, {-5000, 1000, 12192, 0},
                      {20000, 1000, 12192, 63}, {kFieldNaN, 1000, 12192, 0},
                      {1000, 1000, 0, 0},       {std::numeric_limits<float>::infinity(), 1000, 12192, 0}};
  for (const row& r : rows) EXPECT_EQ(CLOU_level_above(r.base, r.radius, r.dh), r.level) << r.base;
}

// One layer of type 5, in either place, sets the cut to 0.2 for the whole field. Any other pair
// here gives 0.08, even two clear layers.
TEST(CloudGrid, AnOvercastLayerRaisesTheCutForBoth) {
  struct row {
    int types[2];
    float cut;
  };
  const row rows[] = {{{3, 4}, 0.08f}, {{5, 0}, 0.2f}, {{3, 5}, 0.2f}, {{0, 0}, 0.08f}};
  for (const row& r : rows) EXPECT_EQ(CLOU_rho_cutoff(r.types), r.cut);
}

// ---- puff placement ---------------------------------------------------------------------

TEST_F(CloudField, PuffsLieInsideTheirBucketsWhereTheGridHoldsCloud) {
  auto f = make_field();
  CLOU_build_grid(*f, broken_weather(), 1000.0f);
  // The same buckets are used again for the clear sky at the end, which is how leftover puffs
  // would show.
  static puff_buck_struct buck[CLOU_BUCKETS][CLOU_BUCKETS];
  CLOU_place_puffs(*f, buck, 3000, 1000.0f, 0.08f);
  int total = 0;
  for (int bi = 0; bi < CLOU_BUCKETS; ++bi)
    for (int bj = 0; bj < CLOU_BUCKETS; ++bj) {
      const puff_buck_struct& b = buck[bi][bj];
      SCOPED_TRACE(bi * 10 + bj);
      // This has to hold before the loop below, which indexes the vectors up to puff_number.
      ASSERT_EQ(b.puff_number, static_cast<int>(b.puff.size()));
      EXPECT_LE(b.puff_number, 3000);
      total += b.puff_number;
      for (int n = 0; n < b.puff_number; ++n) {
        const puff_struct& p = b.puff[n];
        // Positions are relative to the bucket's own corner, with x running from 0 up and z from 0
        // down to -11575. The radius lies between half and one and a half times the 1000 m passed
        // in.
        ASSERT_GE(p.xyzr[0], 0.0f);
        ASSERT_LE(p.xyzr[0], 11575.0f);
        ASSERT_GE(p.xyzr[1], 0.0f);
        ASSERT_LE(p.xyzr[1], 12192.0f);
        ASSERT_GE(p.xyzr[2], -11575.0f);
        ASSERT_LE(p.xyzr[2], 0.0f);
        ASSERT_GE(p.xyzr[3], 500.0f);
        ASSERT_LE(p.xyzr[3], 1500.0f);
        // Its cell holds cloud.
        const int i = f->ret_parcel_i(p.xyzr[0] + bi * 11575.0f);
        const int j = f->ret_parcel_j(p.xyzr[1]);
        const int k = f->ret_parcel_k(p.xyzr[2] - bj * 11575.0f);
        ASSERT_GT(f->parcel_rho[i][j][k], 0.08f);
        // Both index lists start in storage order, 0, 1, 2 and so on. They must cover each puff
        // once, since later sorting reorders the lists and not the puffs.
        ASSERT_EQ(b.view_index[n], static_cast<unsigned long>(n));
        ASSERT_EQ(b.shad_index[n], static_cast<unsigned long>(n));
        EXPECT_EQ(p.rgba[3], 0.0f);  // colours wait for the colour pass
      }
    }
  EXPECT_GT(total, 0);
  // A rebuild with a clear sky empties every bucket.
  auto clear = make_field();
  CLOU_place_puffs(*clear, buck, 3000, 1000.0f, 0.08f);
  for (auto& row : buck)
    for (const puff_buck_struct& b : row) {
      EXPECT_EQ(b.puff_number, 0);
      EXPECT_TRUE(b.puff.empty());
      EXPECT_TRUE(b.view_index.empty());
    }
}

// The cut is strict: a cell must be denser than it to hold a puff. The grid is filled directly,
// without the edge fade, so every spot a puff could take has the same density and a bucket ends up
// with either none or the full 20.
TEST_F(CloudField, DensityExactlyAtTheCutHoldsNoPuff) {
  struct row {
    float density;
    bool puffs;
  };
  const row rows[] = {{0.08f, false}, {0.0801f, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.density);
    auto f = make_field();
    float* cell = &f->parcel_rho[0][0][0];
    for (size_t n = 0; n < sizeof f->parcel_rho / sizeof(float); ++n) cell[n] = r.density;
    static puff_buck_struct buck[CLOU_BUCKETS][CLOU_BUCKETS];
    CLOU_place_puffs(*f, buck, 20, 1000.0f, 0.08f);
    EXPECT_EQ(buck[3][4].puff_number, r.puffs ? 20 : 0);
  }
}

// ---- what the world step reads --------------------------------------------------------------

TEST_F(CloudField, PrecipitationRisesInsideARainyBrokenLayerOnly) {
  // The precipitation step works on these globals, and the fixture only looks after the random
  // ratios, so the test saves and restores them itself.
  const atm_struct saved_atm = atm;
  const flt_struct saved_flt = flt[0];
  const con_struct saved_con = con;
  const float saved_period = mnw.prd_FM;
  mnw.prd_FM = 0.05f;

  auto f = make_field();
  clou_inputs_struct in = broken_weather();
  in.rain_set = 1.0f;
  CLOU_build_grid(*f, in, 1000.0f);
  // The densest column at the seeded level, and a column at the field's edge, which is clear.
  const int jc = CLOU_level_above(1000.0f, 1000.0f, 12192.0f);
  // The search covers cells 30 to 225, inside the range of 26 to 230 where the edge ramp is one,
  // so the fade does not thin the column it finds.
  int best_i = 128, best_k = 128;
  for (int i = 30; i < 226; ++i)
    for (int k = 30; k < 226; ++k)
      if (f->parcel_rho[i][jc][k] > f->parcel_rho[best_i][jc][best_k]) {
        best_i = i;
        best_k = k;
      }
  // Without real cloud at the chosen column the rain row would prove nothing, so the test stops
  // here.
  ASSERT_GT(f->parcel_rho[best_i][jc][best_k], 0.5f);

  struct row {
    const char* where;
    int i, k;
    bool rain;
  };
  const row rows[] = {{"in the cloud", best_i, best_k, true}, {"clear air", 0, 0, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.where);
    atm.rain_set = 1.0f;
    // Cleared for each row. Otherwise the rain built up in the cloud would still be there when the
    // clear column is checked.
    atm.level_rat_acf = atm.rain_rat_acf = atm.snow_rat_acf = atm.hail_rat_acf = 0.0f;
    con.lcl_T_cel = 15.0f;
    // The middle of the cell, at the layer's base.
    flt[0].dob_x = (r.i + 0.5) / 255.0 * 92600.0;
    // Cells are looked up with 255 to the field's side, not 256, and half a cell is added to land
    // in the middle. Cell 128 gives 128.5 / 255 x 92600 = 46663 m. Rows count towards negative z,
    // hence the sign.
    flt[0].dob_z = -(r.k + 0.5) / 255.0 * 92600.0;
    flt[0].dob_ele = 1000.0;
    // Confirms that the position maps back to the intended cell, so a failure below is about
    // precipitation and not about the lookup.
    ASSERT_EQ(f->ret_parcel_i(static_cast<float>(flt[0].dob_x)), r.i);
    ASSERT_EQ(f->ret_parcel_k(static_cast<float>(flt[0].dob_z)), r.k);
    // The step is repeated because the ratio is built up over time: 50 steps with a period of 0.05
    // add up to 2.5.
    for (int n = 0; n < 50; ++n) WORLD_precipitation(*f, 15.0f);
    if (r.rain)
      EXPECT_GT(atm.rain_rat_acf, 0.0f);
    else
      EXPECT_EQ(atm.rain_rat_acf, 0.0f);
  }
  atm = saved_atm;
  flt[0] = saved_flt;
  con = saved_con;
  mnw.prd_FM = saved_period;
}

// Drift moves the field's origin only; far from it every position still lands on a cell.
TEST(CloudGrid, AnyPositionMapsOntoACell) {
  auto f = make_field();
  f->cld_buc00_origin_x = 3.5e6f;
  f->cld_buc00_origin_z = -2.75e6f;
  // 3e38 is close to the largest float and far beyond any int, so the position has to be brought
  // into range before it becomes an index.
  for (float x : {-1e7f, -92600.0f, 0.0f, 1.0f, 46300.0f, 1e7f, 3e38f})
    for (float z : {-1e7f, 0.0f, 92600.0f, 1e7f}) {
      const int i = f->ret_parcel_i(x), k = f->ret_parcel_k(z);
      ASSERT_GE(i, 0);
      ASSERT_LT(i, 256);
      ASSERT_GE(k, 0);
      ASSERT_LT(k, 256);
    }
  // Moving the origin by a cell's width moves the cell of a fixed point by one.
  auto g = make_field();
  // 46300 m is half the field, 127.5 cells, so i0 is 127. Moving the origin by 92600 / 255 = 363.1
  // m makes that 126.5 and the cell 126. Starting from mid-cell keeps rounding from tipping the
  // result.
  const int i0 = g->ret_parcel_i(46300.0f);
  g->cld_buc00_origin_x = 92600.0f / 255.0f;
  EXPECT_EQ(g->ret_parcel_i(46300.0f), i0 - 1);
}

// ---- the radar picture ----------------------------------------------------------------------

TEST(CloudRadar, LevelsAndColoursByDensity) {
  struct row {
    float rho;
    int level;
  };
  const row rows[] = {{0.0f, 0}, {0.39f, 0}, {0.41f, 1}, {0.56f, 2},
                      {0.71f, 3}, {0.86f, 4}, {1.0f, 4}, {-1.0f, 0}};
  for (const row& r : rows) EXPECT_EQ(CLOU_radar_level(r.rho), r.level) << r.rho;

  auto f = make_field();
  const int j = 12;
  // Puts densities 0.39 to 1.0 into columns 0 to 5 of row 0. The offset of one skips the table's
  // first entry, so column n must show the level of rows[n + 1].
  for (int n = 0; n < 6; ++n) f->parcel_rho[n][j][0] = rows[n + 1].rho;
  f->parcel_rho[3][j][7] = 0.9f;  // column 3, row 7 only
  f->parcel_rho[3][j + 1][9] = 0.9f;  // another level: not in this picture
  // Filled with 77 so that a pixel the function fails to write stands out, even where the right
  // answer is zero.
  std::vector<unsigned char> img(256 * 256 * 4, 77);
  CLOU_radar_image(*f, j, img.data());
  // Level 0 is fully transparent and every other level fully opaque. The last two are the same red
  // because 0.86 and 1.0 are both level 4.
  const unsigned char want[6][4] = {{0, 0, 0, 0},     {0, 229, 0, 255},   {0, 127, 0, 255},
                                    {255, 255, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
  for (int n = 0; n < 6; ++n)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(img[n * 4 + c], want[n][c]) << n << "," << c;
  // The image is stored row by row with the field's k as the row and i as the column. Row 7,
  // column 3 starts at byte (7 x 256 + 3) x 4 = 7180. The checks below include the swapped pair
  // (3, 7), which must stay clear.
  auto px = [&](int row, int col) { return &img[(row * 256 + col) * 4]; };
  EXPECT_EQ(px(7, 3)[0], 255);
  EXPECT_EQ(px(7, 3)[3], 255);
  EXPECT_EQ(px(3, 7)[3], 0);
  EXPECT_EQ(px(9, 3)[3], 0);

  // An empty grid is clear all over.
  auto empty = make_field();
  // Draws over the previous picture, so every coloured pixel has to be cleared and not just
  // skipped.
  CLOU_radar_image(*empty, j, img.data());
  // Steps through the alpha bytes only, the fourth of each pixel.
  for (size_t n = 3; n < img.size(); n += 4) ASSERT_EQ(img[n], 0) << n;
}

}  // namespace
