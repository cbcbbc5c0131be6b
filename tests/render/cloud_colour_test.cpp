// The puffs' colour stages without a window: how the work is sliced over a cycle, the colour a
// light-map cell gives, the darkening behind each puff, the light and draw orders, and the side
// of the shadow canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "render/cloud_colour.h"

namespace cloud_colour_test {

constexpr float kColNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kColBuc = 11575.0f;

using buckets_t = puff_buck_struct[CLOU_BUCKETS][CLOU_BUCKETS];

// A light map and an empty set of buckets of their own, on the heap.
struct colour_world_struct {
  float map[CLOU_LIGHT_MAP][CLOU_LIGHT_MAP];
  buckets_t buck;
};

void add_puff(puff_buck_struct& b, float x, float y, float z, float r) {
  puff_struct p{};
  p.xyzr[0] = x;
  p.xyzr[1] = y;
  p.xyzr[2] = z;
  p.xyzr[3] = r;
  b.puff.push_back(p);
  b.puff_number = static_cast<int>(b.puff.size());
  b.view_index.push_back(b.puff.size() - 1);
  b.shad_index.push_back(b.puff.size() - 1);
}

// The sun straight overhead; lit clouds white, shadowed ones dark grey.
clou_colour_in_struct noon_in(int side = 512) {
  clou_colour_in_struct in{};
  in.sin_azi = 0.0f;
  in.cos_azi = 1.0f;
  in.sin_dec = 0.0f;
  in.cos_dec = 1.0f;
  for (int c = 0; c < 3; ++c) {
    in.cld_lgt[c] = 1.0f;
    in.cld_drk[c] = 0.2f;
  }
  in.buc_dx = in.buc_dz = kColBuc;
  in.side = side;
  return in;
}

TEST(CloudColourStages, SlicesSplitEachBucketOverTheCycle) {
  struct {
    int stage;
    bool full;
    int p1, p2;
  } const cases[] = {
      {0, false, 0, 1}, {1, false, 1, 3}, {50, false, 75, 76}, {99, false, 148, 150},
      {-1, true, 0, 150}, {37, true, 0, 150},
  };
  for (const auto& c : cases) {
    int p1 = -1, p2 = -1;
    CLOU_slice(150, c.stage, c.full, &p1, &p2);
    EXPECT_EQ(p1, c.p1) << "stage " << c.stage;
    EXPECT_EQ(p2, c.p2) << "stage " << c.stage;
  }
  // The slices of one cycle tile the bucket without gap or overlap, whatever its size.
  for (int n : {0, 1, 7, 99, 100, 101, 150, 12345}) {
    int next = 0;
    for (int s = 0; s < CLOU_STAGES; ++s) {
      int p1 = 0, p2 = 0;
      CLOU_slice(n, s, false, &p1, &p2);
      EXPECT_EQ(p1, next) << n << " puffs, stage " << s;
      next = p2;
    }
    EXPECT_EQ(next, n);
  }
}

TEST(CloudColourStages, CounterWrapsAndFullResetStartsOver) {
  struct {
    int before;
    bool full;
    int after;
    bool first, last;
  } const cases[] = {
      {-1, false, 0, true, false}, {0, false, 1, false, false}, {98, false, 99, false, true},
      {99, false, 0, true, false}, {42, true, -1, true, true},  {-1, true, -1, true, true},
  };
  for (const auto& c : cases) {
    const clou_stage_struct s = CLOU_next_stage(c.before, c.full);
    EXPECT_EQ(s.stage, c.after) << c.before << (c.full ? " full" : "");
    EXPECT_EQ(s.first, c.first) << c.before;
    EXPECT_EQ(s.last, c.last) << c.before;
  }
}

// 150 puffs along x in one bucket: a full reset paints them all and leaves the counter at -1;
// the next hundred staged calls then paint every one exactly once, one slice a stage.
TEST(CloudColourStages, ACycleWorksOnEveryPuffOnce) {
  auto w = std::make_unique<colour_world_struct>();
  puff_buck_struct& b = w->buck[2][3];
  for (int n = 0; n < 150; ++n) add_puff(b, 50.0f + 70.0f * n, 1000.0f, -500.0f, 100.0f);
  const clou_colour_in_struct in = noon_in();
  const clou_light_struct l = CLOU_light(0, 1, 0, 1, kColBuc, kColBuc, 512);

  int stage = 57;
  std::vector<clou_splat_struct> splats;
  const clou_stage_struct full = CLOU_colour_stage(stage, w->map, w->buck, in, true, true, &splats);
  EXPECT_TRUE(full.first && full.last);
  EXPECT_EQ(stage, -1);
  EXPECT_EQ(splats.size(), 150u);
  for (const puff_struct& p : b.puff) EXPECT_GT(p.rgba[0], 0.0f) << "every puff coloured";

  // Which puff a splat belongs to, by its centre.
  auto puff_of = [&](const clou_splat_struct& s) {
    const float cx = (s.x1 + s.x2) * 0.5f / l.ppm_x - 2 * kColBuc;
    return static_cast<int>(std::lround((cx - 50.0f) / 70.0f));
  };
  std::map<int, int> times;
  for (int s = 0; s < CLOU_STAGES; ++s) {
    splats.clear();
    const clou_stage_struct st = CLOU_colour_stage(stage, w->map, w->buck, in, true, false, &splats);
    EXPECT_EQ(st.stage, s);
    EXPECT_EQ(st.first, s == 0);
    EXPECT_EQ(st.last, s == 99);
    EXPECT_EQ(static_cast<int>(splats.size()), b.p2 - b.p1);
    for (const clou_splat_struct& sp : splats) ++times[puff_of(sp)];
  }
  ASSERT_EQ(times.size(), 150u);
  for (const auto& t : times) {
    EXPECT_GE(t.first, 0);
    EXPECT_LT(t.first, 150);
    EXPECT_EQ(t.second, 1) << "puff " << t.first;
  }
}

TEST(CloudColourStages, SplatsLandWhereTheFieldMapsOntoTheCanvas) {
  auto w = std::make_unique<colour_world_struct>();
  // One puff in bucket (1, 2): 1000 m into it along x, 3000 m north of its south edge.
  add_puff(w->buck[1][2], 1000.0f, 2000.0f, -3000.0f, 500.0f);
  int stage = -1;
  std::vector<clou_splat_struct> splats;
  CLOU_colour_stage(stage, w->map, w->buck, noon_in(256), true, true, &splats);
  ASSERT_EQ(splats.size(), 1u);
  const float ppm = 256.0f / (8 * kColBuc);
  const float half = 500.0f * 256.0f / (8 * std::sqrt(2.0f) * kColBuc);
  const float cx = (1000.0f + kColBuc) * ppm, cy = (3000.0f + 2 * kColBuc) * ppm;
  EXPECT_NEAR(splats[0].x1, cx - half, 1e-3f);
  EXPECT_NEAR(splats[0].x2, cx + half, 1e-3f);
  EXPECT_NEAR(splats[0].y1, cy - half, 1e-3f);
  EXPECT_NEAR(splats[0].y2, cy + half, 1e-3f);

  // No splats asked for (shadows off): the puff is coloured all the same.
  w->buck[1][2].puff[0].rgba[0] = 0.0f;
  CLOU_colour_stage(stage, w->map, w->buck, noon_in(256), true, true, nullptr);
  EXPECT_FLOAT_EQ(w->buck[1][2].puff[0].rgba[0], 1.0f);
  // Without heaped clouds a stage only advances the counter.
  splats.clear();
  w->buck[1][2].puff[0].rgba[0] = 0.0f;
  const clou_stage_struct s = CLOU_colour_stage(stage, w->map, w->buck, noon_in(256), false,
                                                false, &splats);
  EXPECT_EQ(s.stage, 0);
  EXPECT_TRUE(splats.empty());
  EXPECT_EQ(w->buck[1][2].puff[0].rgba[0], 0.0f);
}

TEST(CloudColourLight, CellValueBlendsBetweenTheSkysCloudColours) {
  const float lgt[3] = {0.9f, 0.8f, 0.7f}, drk[3] = {0.1f, 0.3f, 0.9f};
  struct {
    float s;
    float want[3];
  } const cases[] = {
      {255.0f, {0.9f, 0.8f, 0.7f}},
      {0.0f, {0.1f, 0.3f, 0.9f}},
      {127.5f, {0.5f, 0.55f, 0.8f}},
      {255.0f * 0.65f, {0.1f + 0.8f * 0.65f, 0.3f + 0.5f * 0.65f, 0.9f - 0.2f * 0.65f}},
      {400.0f, {0.9f, 0.8f, 0.7f}},   // brighter than lit stays lit
      {-50.0f, {0.1f, 0.3f, 0.9f}},   // darker than dark stays dark
  };
  for (const auto& c : cases) {
    float out[3];
    CLOU_puff_colour(c.s, lgt, drk, out);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], c.want[k], 1e-5f) << "s " << c.s << " c " << k;
  }
}

TEST(CloudColourLight, DarkeningCoversTheWindowBehindAPuffOnly) {
  auto w = std::make_unique<colour_world_struct>();
  const int side = 64;
  for (int i = 0; i < side; ++i) std::fill(w->map[i], w->map[i] + side, 255.0f);
  w->map[side][0] = 7.0f;  // just outside the used side
  CLOU_darken(w->map, side, 20, 30, 3);
  CLOU_darken(w->map, side, 1, 62, 5);  // reaches over two edges: held to the map
  for (int i = 0; i <= side; ++i)
    for (int j = 0; j < side; ++j) {
      const bool first = i >= 17 && i < 23 && j >= 27 && j < 33;
      const bool second = i < 6 && j >= 57;
      const float want = i == side ? (j == 0 ? 7.0f : 0.0f) : first || second ? 255.0f * 0.65f : 255.0f;
      if (i == side && j != 0) continue;
      ASSERT_FLOAT_EQ(w->map[i][j], want) << i << "," << j;
    }
}

TEST(CloudColourLight, MapCellsAreTruncatedAndHeldToTheMap) {
  struct {
    float v;
    int want;
  } const cases[] = {{0.0f, 0},  {12.99f, 12}, {-0.5f, 0},     {-400.0f, 0},
                     {63.0f, 63}, {64.0f, 63},  {1e30f, 63},    {kColNaN, 0},
                     {std::numeric_limits<float>::infinity(), 63}};
  for (const auto& c : cases) EXPECT_EQ(CLOU_map_cell(c.v, 64), c.want) << c.v;
}

// Two puffs on one vertical ray under a noon sun: the lower one lies in the upper one's shadow.
// A third beside them, out of that shadow, stays lit.
TEST(CloudColourLight, APuffBehindAnotherAsTheLightSeesItIsDarker) {
  auto w = std::make_unique<colour_world_struct>();
  puff_buck_struct& b = w->buck[0][0];
  add_puff(b, 5000.0f, 1500.0f, -5000.0f, 800.0f);  // lower
  add_puff(b, 5000.0f, 3000.0f, -5000.0f, 800.0f);  // upper, nearer the sun
  add_puff(b, 9000.0f, 1500.0f, -9000.0f, 100.0f);  // away from both
  int stage = -1;
  CLOU_colour_stage(stage, w->map, w->buck, noon_in(), true, true, nullptr);
  EXPECT_FLOAT_EQ(b.puff[1].rgba[0], 1.0f);
  EXPECT_LT(b.puff[0].rgba[0], b.puff[1].rgba[0]);
  EXPECT_GE(b.puff[0].rgba[0], 0.2f);
  EXPECT_FLOAT_EQ(b.puff[2].rgba[0], 1.0f);
  // Light order: the upper puff first.
  EXPECT_EQ(b.shad_index[0], 1u);
}

// The light below the horizon, or not known at all: the light stays finite and every colour is
// still a blend of the two cloud colours.
TEST(CloudColourLight, NightAndUnknownLightStayFinite) {
  struct {
    float sin_azi, cos_azi, sin_dec, cos_dec;
  } const lights[] = {
      {0.3f, -0.95f, 0.0f, 1.0f},
      {0.0f, -1.0f, -1.0f, 0.0f},
      {kColNaN, kColNaN, std::numeric_limits<float>::infinity(), kColNaN},
  };
  for (const auto& l : lights) {
    auto w = std::make_unique<colour_world_struct>();
    for (int n = 0; n < 20; ++n) add_puff(w->buck[n % 8][n / 8], 500.0f * n, 200.0f * n, -300.0f * n, 700.0f);
    clou_colour_in_struct in = noon_in();
    in.sin_azi = l.sin_azi;
    in.cos_azi = l.cos_azi;
    in.sin_dec = l.sin_dec;
    in.cos_dec = l.cos_dec;
    const clou_light_struct lt = CLOU_light(l.sin_azi, l.cos_azi, l.sin_dec, l.cos_dec, kColBuc, kColBuc, 512);
    for (float v : {lt.sun[0], lt.sun[1], lt.sun[2], lt.ppm_x, lt.ppm_z, lt.ppm_r})
      EXPECT_TRUE(std::isfinite(v));
    int stage = -1;
    CLOU_colour_stage(stage, w->map, w->buck, in, true, true, nullptr);
    for (auto& row : w->buck)
      for (const puff_buck_struct& b : row)
        for (const puff_struct& p : b.puff)
          for (int c = 0; c < 3; ++c) {
            EXPECT_GE(p.rgba[c], 0.2f);
            EXPECT_LE(p.rgba[c], 1.0f);
          }
  }
}

TEST(CloudColourOrder, SortsByLightAndByViewWithNonFiniteKeysFarthest) {
  std::vector<puff_struct> puffs(5);
  const float shad[5] = {30.0f, kColNaN, 10.0f, 20.0f, std::numeric_limits<float>::infinity()};
  const float view[5] = {5.0f, 50.0f, kColNaN, 500.0f, 0.5f};
  for (int n = 0; n < 5; ++n) {
    puffs[n].dis_sqr_shad = shad[n];
    puffs[n].dis_sqr_view = view[n];
  }
  struct {
    int stage;
    std::vector<unsigned long> want;
  } const cases[] = {
      {0, {2, 3, 0, 1, 4}},  // nearest to the light first; the unknown and infinite last
      {1, {2, 3, 1, 0, 4}},  // farthest from the viewer first; the unknown is the farthest
      {2, {0, 1, 2, 3, 4}},  // other stages leave the order
      {-1, {0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned long> index = {0, 1, 2, 3, 4};
    CLOU_sort_index(index, puffs, c.stage);
    EXPECT_EQ(index, c.want) << "stage " << c.stage;
  }
  // A large bucket full of unknown keys still sorts into a permutation of itself.
  std::vector<puff_struct> many(2000);
  std::vector<unsigned long> index(many.size());
  for (size_t n = 0; n < many.size(); ++n) {
    many[n].dis_sqr_view = n % 3 == 0 ? kColNaN : static_cast<float>((n * 7919) % 1000);
    index[n] = n;
  }
  CLOU_sort_index(index, many, 1);
  std::vector<unsigned long> sorted = index;
  std::sort(sorted.begin(), sorted.end());
  for (size_t n = 0; n < sorted.size(); ++n) ASSERT_EQ(sorted[n], n);
  for (size_t n = 1; n < index.size(); ++n) {
    const float a = many[index[n - 1]].dis_sqr_view, b = many[index[n]].dis_sqr_view;
    if (std::isfinite(a) && std::isfinite(b)) {
      ASSERT_GE(a, b);
    }
    if (!std::isfinite(b)) {
      ASSERT_FALSE(std::isfinite(a)) << "unknowns come first";
    }
  }
}

TEST(CloudColourCanvas, SideFitsTheWindowOnlyWithoutFramebuffers) {
  struct {
    int want, fbo, w, h, side;
  } const cases[] = {
      {512, 1, 256, 192, 512}, {512, 0, 256, 192, 128}, {512, 0, 1024, 768, 512},
      {256, 0, 300, 300, 256}, {512, 0, 0, 0, 1},       {128, 0, 100, 4000, 64},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CLOU_canvas_side(c.want, c.fbo, c.w, c.h), c.side)
        << c.want << " " << c.fbo << " " << c.w << "x" << c.h;
}

}  // namespace cloud_colour_test
