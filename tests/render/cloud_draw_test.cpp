// Drawing the cloud field without a window: the walk over the buckets, back to front and limited,
// the billboards, the sheets following the planet's curve, the puffs' fade, strike lighting and
// draw order, all through a recording emitter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "render/cloud_draw.h"
#include "render/cloud_draw_internal.h"
#include "tests/support/global_guard.h"

namespace cloud_draw_test {

constexpr float kDrawNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kDrawBuc = 11575.0f;

using buckets_t = puff_buck_struct[CLOU_BUCKETS][CLOU_BUCKETS];

// What the drawing sent out.
class record_emit_class : public clou_emit_class {
 public:
  struct sheet_struct {
    int tex;
    float origin[3];
    float xyz[4][3];
    float rgba[4][4];
  };
  struct puff_struct_rec {
    float xyz[4][3];
    float rgba[4];
  };
  void bucket_begin(float x, float y, float z) override {
    EXPECT_FALSE(open_) << "buckets do not nest";
    open_ = true;
    origin_[0] = x;
    origin_[1] = y;
    origin_[2] = z;
  }
  void bucket_end() override {
    EXPECT_TRUE(open_);
    open_ = false;
  }
  void sheet(int tex, const float xyz[4][3], const float rgba[4][4]) override {
    EXPECT_TRUE(open_);
    sheet_struct s{};
    s.tex = tex;
    for (int c = 0; c < 3; ++c) s.origin[c] = origin_[c];
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 4; ++c) {
        if (c < 3) s.xyz[k][c] = xyz[k][c];
        s.rgba[k][c] = rgba[k][c];
      }
    sheets.push_back(s);
  }
  void puffs_begin() override { ++puff_batches; }
  void puff(const float xyz[4][3], const float rgba[4]) override {
    puff_struct_rec p{};
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 3; ++c) p.xyz[k][c] = xyz[k][c] + origin_[c];
    for (int c = 0; c < 4; ++c) p.rgba[c] = rgba[c];
    puffs.push_back(p);
  }
  void puffs_end() override {}

  std::vector<sheet_struct> sheets;
  std::vector<puff_struct_rec> puffs;
  int puff_batches = 0;

 private:
  bool open_ = false;
  float origin_[3] = {};
};

struct draw_world_struct {
  clou_field_struct field;
  buckets_t buck;
};

class CloudDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_con_ = con;
    saved_env_ = env;
    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    env.planet = 0;
    env.lat_sou = 40.0f;
    env.lon_wes = -120.0f;
    w_ = std::make_unique<draw_world_struct>();
    clou_field_struct& f = w_->field;
    f.cld_buc_dx = f.cld_buc_dz = kDrawBuc;
    f.all_bucs_dx = f.all_bucs_dz = 8 * kDrawBuc;
    f.cld_buc_dh = f.all_bucs_dh = 12192.0f;
    f.cld_buc00_origin_x = f.cld_buc00_origin_z = 0.0f;
  }

  void TearDown() override {
    con = saved_con_;
    env = saved_env_;
  }

  // A clear sky seen from (x, y, z) at 1000 m, heading north, visibility 20 km.
  static clou_draw_in_struct view_from(float x, float y, float z) {
    clou_draw_in_struct in{};
    in.base_h_MSL[0] = 1000.0f;
    in.tops_h_MSL[0] = 2000.0f;
    in.base_h_MSL[1] = 6000.0f;
    in.tops_h_MSL[1] = 7000.0f;
    in.vis_sky = 20000.0f;
    in.view_xyz[0] = x;
    in.view_xyz[1] = y;
    in.view_xyz[2] = z;
    in.view_ele_msl = y;
    in.current_alpha = 1.0f;
    for (float& c : in.sheet_rgb) c = 1.0f;
    return in;
  }

  void draw(const clou_draw_in_struct& in) {
    rec_ = record_emit_class();
    CLOU_draw_field(in, w_->field, w_->buck, rec_, &buckets_, &buckets_vis_);
  }

  void add_puff(int bi, int bj, float x, float y, float z, float r, float grey) {
    puff_buck_struct& b = w_->buck[bi][bj];
    puff_struct p{};
    p.xyzr[0] = x;
    p.xyzr[1] = y;
    p.xyzr[2] = z;
    p.xyzr[3] = r;
    p.rgba[0] = p.rgba[1] = p.rgba[2] = grey;
    b.puff.push_back(p);
    b.puff_number = static_cast<int>(b.puff.size());
    b.view_index.push_back(b.puff.size() - 1);
    b.shad_index.push_back(b.puff.size() - 1);
  }

  global_guard_class guard_;
  con_struct saved_con_;
  env_struct saved_env_;
  std::unique_ptr<draw_world_struct> w_;
  record_emit_class rec_;
  int buckets_ = -1, buckets_vis_ = -1;
};

TEST(CloudDrawWalk, OctantsRoundingAndBucketsOfAnyIndex) {
  struct {
    float psi;
    int oct;
  } const octants[] = {{0.0f, 1},    {44.9f, 1},  {45.0f, 2},  {135.0f, 4},
                       {225.0f, 6},  {315.0f, 8}, {359.9f, 8}, {-10.0f, 1}};
  for (const auto& c : octants) EXPECT_EQ(CLOU_view_octant(c.psi), c.oct) << c.psi;

  struct {
    double v;
    int n;
  } const nearest[] = {{0.5, 1}, {-0.5, -1}, {1.5, 2}, {-2.5, -3}, {0.49, 0}, {-0.49, 0},
                       {1e300, 1073741824}, {kDrawNaN, 0}};
  for (const auto& c : nearest) EXPECT_EQ(CLOU_nearest(c.v), c.n) << c.v;

  struct {
    int i, b;
  } const buckets[] = {{-1, 7}, {-9, 7}, {8, 0}, {15, 7}, {0, 0}, {-8000, 0}, {-123457, 7}};
  for (const auto& c : buckets) EXPECT_EQ(CLOU_bucket_of(c.i), c.b) << c.i;
}

// The viewer at the middle of bucket (0, 0) of 1 km buckets, 2 km visibility: each octant cuts
// the range behind it and starts both loops at the far end.
TEST(CloudDrawWalk, EachOctantCutsBehindAndStartsFar) {
  struct {
    float psi;
    bool outer_j;
    int o1, o2, i1, i2;
  } const cases[] = {
      {10.0f, true, 4, -1, 4, -3},    // north: j from the north down to just behind
      {60.0f, false, 4, -1, 4, -3},   // east: i from the east
      {100.0f, false, 4, -1, -3, 4},
      {150.0f, true, -3, 2, 4, -3},   // south: j from the south
      {200.0f, true, -3, 2, -3, 4},
      {250.0f, false, -3, 2, -3, 4},  // west: i from the west
      {300.0f, false, -3, 2, 4, -3},
      {340.0f, true, 4, -1, -3, 4},
  };
  for (const auto& c : cases) {
    const clou_walk_struct w = CLOU_bucket_walk(500, -500, 2000, 0, 0, 1000, 1000, c.psi);
    ASSERT_TRUE(w.valid);
    EXPECT_EQ(w.outer_is_j, c.outer_j) << c.psi;
    EXPECT_EQ(w.outer_first, c.o1) << c.psi;
    EXPECT_EQ(w.outer_last, c.o2) << c.psi;
    EXPECT_EQ(w.inner_first, c.i1) << c.psi;
    EXPECT_EQ(w.inner_last, c.i2) << c.psi;
  }
}

TEST(CloudDrawWalk, DamagedInputsStayWithinTheLimit) {
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double vx, vz, vis, ox;
    bool valid;
    long most;
  } const cases[] = {
      {5e5, -3e5, 1e12, 0, true, 81L * 81L},  // a huge visibility
      {5e5, -3e5, inf, 0, true, 4L * 4L},     // counts as no visibility
      {5e5, -3e5, kDrawNaN, 0, true, 4L * 4L},
      {kDrawNaN, 0, 20000, 0, false, 0},      // nowhere to draw from
      {0, inf, 20000, 0, false, 0},
      {0, 0, 20000, kDrawNaN, false, 0},
      {1e30, -1e30, 20000, 0, true, 81L * 81L},  // far off, yet bounded
  };
  for (const auto& c : cases) {
    const clou_walk_struct w = CLOU_bucket_walk(c.vx, c.vz, c.vis, c.ox, 0, kDrawBuc, kDrawBuc, 30);
    EXPECT_EQ(w.valid, c.valid) << c.vx << " " << c.vis;
    EXPECT_LE(CLOU_walk_count(w), c.most) << c.vx << " " << c.vis;
    if (w.valid) {
      EXPECT_GE(CLOU_walk_count(w), 1);
    }
  }
}

// A billboard faces the camera: its corners lie across the view direction, at distance sqrt(2).
TEST(CloudDrawWalk, BillboardsFaceTheCamera) {
  const float deg = 3.14159265f / 180.0f;
  for (float the : {0.0f, 30.0f, -60.0f, 90.0f})
    for (float psi : {0.0f, 45.0f, 90.0f, 200.0f, 359.0f}) {
      float bb[4][3];
      CLOU_billboard(the, psi, bb);
      const float view[3] = {std::sin(psi * deg) * std::cos(the * deg), std::sin(the * deg),
                             -std::cos(psi * deg) * std::cos(the * deg)};
      for (int k = 0; k < 4; ++k) {
        const float dot = bb[k][0] * view[0] + bb[k][1] * view[1] + bb[k][2] * view[2];
        EXPECT_NEAR(dot, 0.0f, 1e-5f) << the << " " << psi << " corner " << k;
        EXPECT_NEAR(bb[k][0] * bb[k][0] + bb[k][1] * bb[k][1] + bb[k][2] * bb[k][2], 2.0f, 1e-5f);
      }
      // Corner 1 is the upper left as the camera sees it, corner 3 the lower right.
      EXPECT_GT(bb[1][1], bb[0][1] - 1e-6f);
    }
  float level[4][3];
  CLOU_billboard(0, 0, level);
  const float want[4][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(level[k][c], want[k][c], 1e-6f);
}

TEST(CloudDrawWalk, LayersSheetsAndStrikeLight) {
  struct {
    float b0, t0, b1, t1, ele;
    int near;
  } const layers[] = {{1000, 2000, 6000, 7000, 0, 0},
                      {1000, 2000, 6000, 7000, 5000, 1},
                      {6000, 7000, 1000, 2000, 5000, 0},
                      {1000, 2000, 1000, 2000, 1500, 1}};
  for (const auto& c : layers) {
    const float base[2] = {c.b0, c.b1}, tops[2] = {c.t0, c.t1};
    EXPECT_EQ(CLOU_near_layer(base, tops, c.ele), c.near) << c.ele;
  }

  struct {
    int type;
    float ele;
    int tex;
    float height;
  } const sheets[] = {{1, 0, 296, 1500}, {2, 9000, 297, 1500}, {5, 2001, 298, 2000},
                      {5, 2000, 0, 0},   {5, 100, 0, 0},       {3, 9000, 0, 0},
                      {4, 9000, 0, 0},   {0, 9000, 0, 0}};
  for (const auto& c : sheets) {
    float h = 0.0f;
    EXPECT_EQ(CLOU_sheet(c.type, 1000, 2000, c.ele, &h), c.tex) << c.type << " " << c.ele;
    if (c.tex) {
      EXPECT_FLOAT_EQ(h, c.height);
    }
  }

  const float grey[4] = {0.5f, 0.6f, 0.95f, 0.7f};
  struct {
    bool in_prog;
    float sqr, lit_sqr, brt;
    float want[4];
  } const strikes[] = {
      {false, 0, 100, 0.8f, {0.5f, 0.6f, 0.95f, 0.7f}},
      {true, 100, 100, 0.8f, {0.5f, 0.6f, 0.95f, 0.7f}},  // at the reach: unlit
      {true, 0, 100, 0.3f, {0.8f, 0.9f, 1.0f, 0.7f}},     // at the strike: full brightness
      {true, 50, 100, 0.4f, {0.7f, 0.8f, 1.0f, 0.7f}},    // half way: half
      {true, 0, 0, 0.0f, {0.5f, 0.6f, 0.95f, 0.7f}},      // no brightness, no reach
  };
  for (const auto& c : strikes) {
    float out[4];
    CLOU_strike_colour(grey, c.in_prog, c.sqr, c.lit_sqr, c.brt, out);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(out[k], c.want[k], 1e-6f) << c.sqr << " " << k;
  }
}

TEST_F(CloudDraw, ClearSkyEmitsNothingButCountsEveryBucketThrice) {
  add_puff(3, 3, 100, 1500, -100, 300, 1.0f);  // a stray puff: no heaped layer, not drawn
  clou_draw_in_struct in = view_from(40000, 1000, -40000);
  draw(in);
  const clou_walk_struct w = CLOU_bucket_walk(40000, -40000, 20000, 0, 0, kDrawBuc, kDrawBuc, 0);
  EXPECT_EQ(buckets_, 3 * CLOU_walk_count(w));
  EXPECT_EQ(buckets_vis_, buckets_);
  EXPECT_TRUE(rec_.sheets.empty());
  EXPECT_TRUE(rec_.puffs.empty());
  EXPECT_EQ(rec_.puff_batches, 0);

  // Nowhere to draw from: nothing drawn, nothing counted.
  in.view_xyz[0] = kDrawNaN;
  draw(in);
  EXPECT_EQ(buckets_, 0);
  EXPECT_TRUE(rec_.sheets.empty());
}

TEST_F(CloudDraw, OvercastSheetShowsOnlyFromAboveItsTops) {
  clou_draw_in_struct in = view_from(40000, 2001, -40000);
  in.cld_type[0] = 5;
  draw(in);
  ASSERT_FALSE(rec_.sheets.empty());
  for (const auto& s : rec_.sheets) EXPECT_EQ(s.tex, 298);
  EXPECT_EQ(static_cast<int>(rec_.sheets.size()) * 3, buckets_);

  in.view_xyz[1] = in.view_ele_msl = 2000.0f;
  draw(in);
  EXPECT_TRUE(rec_.sheets.empty());
}

// A stratus sheet centred on the field's origin: it lies at mid-height, bends down with the
// planet towards its corners, and fades to nothing at the visibility.
TEST_F(CloudDraw, SheetsFollowThePlanetAndFadeWithDistance) {
  w_->field.cld_buc00_origin_x = -kDrawBuc * 0.5f;
  w_->field.cld_buc00_origin_z = kDrawBuc * 0.5f;
  clou_draw_in_struct in = view_from(0, 1500, 0);
  in.cld_type[1] = 2;
  in.vis_sky = 8000.0f;  // a corner is 8185 m away
  draw(in);
  const record_emit_class::sheet_struct* centre = nullptr;
  for (const auto& s : rec_.sheets)
    if (std::fabs(s.origin[0] + kDrawBuc * 0.5f) < 1 && std::fabs(s.origin[2] - kDrawBuc * 0.5f) < 1)
      centre = &s;
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->tex, 297);
  // Sea level under the bucket's centre is the frame's own.
  EXPECT_NEAR(centre->origin[1], 0.0f, 0.01f);
  const float drop = kDrawBuc * kDrawBuc * 0.5f / (2.0f * con.planet_rad);  // at half a diagonal
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(centre->xyz[k][1], 6500.0f - drop, 0.3f) << "corner " << k;
    EXPECT_LT(centre->xyz[k][1], 6500.0f - 4.0f);
    EXPECT_FLOAT_EQ(centre->rgba[k][3], 0.0f) << "beyond the visibility";
  }
  // With more visibility the corners show, partly faded.
  in.vis_sky = 16370.0f;
  draw(in);
  for (const auto& s : rec_.sheets)
    if (std::fabs(s.origin[0] + kDrawBuc * 0.5f) < 1 && std::fabs(s.origin[2] - kDrawBuc * 0.5f) < 1)
      for (int k = 0; k < 4; ++k) {
        // Each corner is half a bucket away along x and z from the viewer, and above it.
        const float dy = s.xyz[k][1] - 1500.0f;
        const float d2 = 2.0f * (kDrawBuc * 0.5f) * (kDrawBuc * 0.5f) + dy * dy;
        EXPECT_NEAR(s.rgba[k][3], 1.0f - d2 / (16370.0f * 16370.0f), 1e-3f);
        EXPECT_GT(s.rgba[k][3], 0.0f);
      }
}

TEST_F(CloudDraw, PuffsFadeAreSkippedBeyondVisibilityAndSortFarthestFirst) {
  // Bucket (0, 0) holds the viewer at its middle; three puffs north of it at 1, 3 and 30 km.
  const float mid = kDrawBuc * 0.5f;
  add_puff(0, 0, mid, 1000, -mid - 1000, 200, 0.8f);
  add_puff(0, 0, mid, 1000, -mid - 3000, 200, 0.8f);
  add_puff(0, 0, mid, 1000, -mid - 30000, 200, 0.8f);  // outside the bucket: still its puff
  clou_draw_in_struct in = view_from(mid, 1000, -mid);
  in.cld_type[0] = 3;
  in.vis_sky = 5000.0f;
  draw(in);
  puff_buck_struct& b = w_->buck[0][0];
  EXPECT_NEAR(b.puff[0].rgba[3], 1.0f - 1e6f / 25e6f, 1e-5f);
  EXPECT_NEAR(b.puff[1].rgba[3], 1.0f - 9e6f / 25e6f, 1e-5f);
  EXPECT_FLOAT_EQ(b.puff[2].dis_sqr_view, 9e8f);
  // Only the two puffs within the visibility are drawn (a 5 km walk meets bucket (0, 0) once).
  ASSERT_EQ(rec_.puffs.size(), 2u);
  for (const auto& p : rec_.puffs) EXPECT_GT(p.rgba[3], 0.0f);
  // The draw order is sorted after the bucket: farthest first.
  ASSERT_EQ(b.view_index.size(), 3u);
  EXPECT_EQ(b.view_index[0], 2u);
  EXPECT_EQ(b.view_index[2], 0u);

  // No visibility: every puff skipped.
  in.vis_sky = 0.0f;
  draw(in);
  EXPECT_TRUE(rec_.puffs.empty());
  EXPECT_GT(buckets_, 0);
  in.vis_sky = kDrawNaN;
  draw(in);
  EXPECT_TRUE(rec_.puffs.empty());
}

TEST_F(CloudDraw, AStrikeNearAPuffBrightensIt) {
  const float mid = kDrawBuc * 0.5f;
  add_puff(0, 0, mid, 1000, -mid - 1000, 200, 0.5f);
  clou_draw_in_struct in = view_from(mid, 1000, -mid);
  in.cld_type[0] = 4;
  in.vis_sky = 3000.0f;
  in.strike_in_prog = true;
  in.strike_brightness = 0.4f;
  in.strike_x = mid + 0.7f;  // truncated to the metre
  in.strike_z = -mid - 1000.0f;
  draw(in);
  ASSERT_FALSE(rec_.puffs.empty());
  for (const auto& p : rec_.puffs) EXPECT_NEAR(p.rgba[0], 0.9f, 1e-3f);
  EXPECT_FLOAT_EQ(w_->buck[0][0].puff[0].rgba[0], 0.5f) << "the puff keeps its own colour";

  in.strike_in_prog = false;
  draw(in);
  for (const auto& p : rec_.puffs) EXPECT_FLOAT_EQ(p.rgba[0], 0.5f);
}

}  // namespace cloud_draw_test
