// The hot-air balloon's geometry as its display list gets it: the envelope's bands from the
// whole-degree tables, where face culling goes off, the basket and the burner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/hl_types.h"
#include "shell/macibm_init.h"
#include "sim/vehicle_lists.h"
#include "tests/support/global_guard.h"

namespace {

constexpr float kTol = 0.001f;

// Each test gets a fresh geometry in g_, built in SetUp. The tests read it directly or look up a
// ring by its profile angle through band_ending_at.
class BalloonTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  balloon_geometry_struct g_;
  void SetUp() override {
    MACIBM_set_constants();  // the sine and cosine tables
    // The bands are computed from the tables, so this has to come after they are filled.
    g_ = BALLOON_geometry();
  }
  // The ring whose profile angle is `the` (ring 2 of the band ending there).
  const balloon_band_struct& band_ending_at(int the) const {
    // Profile angles fall from band to band, so at most one band ends at a given angle; -90, for
    // example, finds the band that starts at -80.
    const auto it = std::find_if(g_.bands.begin(), g_.bands.end(),
                                 [the](const balloon_band_struct& b) { return b.the2 == the; });
    // An ASSERT cannot be used in a function that returns a value. A miss is recorded here and the
    // first band stands in for it, since dereferencing end() would be undefined.
    EXPECT_NE(it, g_.bands.end()) << the;
    return it == g_.bands.end() ? g_.bands.front() : *it;
  }
};

TEST_F(BalloonTest, EnvelopeBandsFromTheCrownToTheNeck) {
  // Twelve bands of 10 degrees reach -120 and eleven of 1 degree reach -131. The test stops here
  // on another count, because bands are indexed below.
  ASSERT_EQ(g_.bands.size(), 23u);
  for (size_t b = 0; b < g_.bands.size(); ++b) {
    SCOPED_TRACE(b);
    const balloon_band_struct& band = g_.bands[b];
    // Two rings of 19 vertices: azimuths 0 to 360 in steps of 20, with both ends included.
    EXPECT_EQ(band.vertices.size(), 38u);
    EXPECT_EQ(band.the1 - band.the2, b < 12 ? 10 : 1);
    if (b > 0) {  // each band starts where the one before ended
      EXPECT_EQ(band.the1, g_.bands[b - 1].the2);
      // Exact equality is meant: neighbouring bands share a ring, and the smallest difference
      // would open a crack between them.
      EXPECT_EQ(band.r1, g_.bands[b - 1].r2);
      EXPECT_EQ(band.y1, g_.bands[b - 1].y2);
    }
  }
  const balloon_band_struct& first = g_.bands.front();
  EXPECT_EQ(first.r1, 0.0f);
  EXPECT_EQ(first.y1, 6.5f);
  EXPECT_NEAR(first.r2, 3.373f, kTol);
  EXPECT_NEAR(first.y2, 6.205f, kTol);

  struct ring_row { int the; float r, y; };
  // The widest ring, the ring where the steps change from 10 degrees to 1, and the last ring.
  const ring_row rings[] = {{-90, 8.724f, -0.172f}, {-120, 7.857f, -3.410f}, {-131, 0.746f, -13.565f}};
  for (const ring_row& r : rings) {
    SCOPED_TRACE(r.the);
    EXPECT_NEAR(band_ending_at(r.the).r2, r.r, kTol);
    EXPECT_NEAR(band_ending_at(r.the).y2, r.y, kTol);
  }
  // The ring at -130 lies just above the limit, so one more band follows it.
  EXPECT_NEAR(band_ending_at(-130).y2, -12.69998f, kTol);
  // The ring is only 0.00002 above the limit, far less than kTol, so the check before this one
  // cannot tell which side it is on.
  EXPECT_GT(band_ending_at(-130).y2, -12.7f);
  EXPECT_EQ(g_.bands.back().the2, -131);
  // -90 is the widest ring.
  for (const balloon_band_struct& b : g_.bands) EXPECT_LE(b.r2, band_ending_at(-90).r2);
}

TEST_F(BalloonTest, EnvelopeVerticesTextureAndNormals) {
  for (const balloon_band_struct& band : g_.bands) {
    SCOPED_TRACE(band.the1);
    for (int k = 0; k < 19; ++k) {
      const int a = 20 * k;
      // Rings alternate within a band: even indices lie on ring 1, odd ones on ring 2, and a pair
      // shares its azimuth.
      const balloon_vertex_struct& v1 = band.vertices[size_t(2 * k)];
      const balloon_vertex_struct& v2 = band.vertices[size_t(2 * k + 1)];
      // The texture runs backwards round the envelope: s is 1 at azimuth 0, 0.5 at 180 and 0 at
      // 360.
      EXPECT_FLOAT_EQ(v1.s, 1.0f - static_cast<float>(a) / 360.0f);
      EXPECT_EQ(v1.s, v2.s);
      EXPECT_EQ(v1.y, band.y1);  // ring 1 first
      EXPECT_EQ(v2.y, band.y2);
      EXPECT_NEAR(std::hypot(v1.x, v1.z), band.r1, 1e-4f);
      EXPECT_NEAR(std::hypot(v2.x, v2.z), band.r2, 1e-4f);
      EXPECT_NEAR(v1.nx * v1.nx + v1.ny * v1.ny + v1.nz * v1.nz, 1.0f, 1e-4f);
    }
    // The seam is repeated: the last pair lies on the first.
    EXPECT_NEAR(band.vertices[36].x, band.vertices[0].x, 1e-5f);
    EXPECT_NEAR(band.vertices[36].z, band.vertices[0].z, 1e-5f);
    // Vertex 0 has s = 1 at the same place. The two ends of the texture meet there, so the seam
    // needs vertices of its own.
    EXPECT_EQ(band.vertices[36].s, 0.0f);
  }
  // Azimuth 0 lies on -z, 90 on +x; the crown's normal points up.
  const balloon_band_struct& widest = band_ending_at(-90);
  // Index 1 is the ring 2 vertex at azimuth 0, and ring 2 of this band is the one at -90.
  EXPECT_NEAR(widest.vertices[1].z, -widest.r2, 1e-4f);
  EXPECT_NEAR(widest.vertices[1].x, 0.0f, 1e-4f);
  const balloon_vertex_struct& crown = g_.bands.front().vertices[0];
  EXPECT_EQ(crown.ny, 1.0f);
  EXPECT_EQ(crown.t, 1.0f);
  // At -90 the normal points straight out.
  EXPECT_NEAR(widest.vertices[1].ny, 0.0f, 1e-4f);
  EXPECT_NEAR(widest.vertices[1].nz, -1.0f, 1e-4f);

  struct t_row { float y, t; };
  // Between y = -12.7 and 6.5, a span of 19.2, t rises linearly from 0.08 to 1, and it is held at
  // those ends outside. Halfway up, at -3.1, it is 0.08 + 0.46 = 0.54.
  const t_row ts[] = {{6.5f, 1.0f}, {7.0f, 1.0f}, {-12.7f, 0.08f}, {-13.565f, 0.08f},
                      {-3.1f, 0.08f + 9.6f * 0.92f / 19.2f}};
  for (const t_row& r : ts) EXPECT_NEAR(BALLOON_ring_t(r.y), r.t, 1e-5f) << r.y;
  EXPECT_NEAR(g_.bands.back().vertices[1].t, 0.08f, 1e-6f);
  EXPECT_GE(band_ending_at(-130).vertices[1].t, 0.08f);
}

TEST_F(BalloonTest, CullingGoesOffAtTheNeck) {
  // Bands 0 to 11 are the 10-degree ones, so index 12 is the first 1-degree band, the one that
  // starts at -120.
  EXPECT_EQ(g_.first_unculled_band, 12);
  EXPECT_EQ(g_.bands[12].the1, -120);
}

TEST_F(BalloonTest, BasketAndBurner) {
  struct corner_row { float x, z, nx, nz, s; };
  // The fifth entry repeats the first position to close the basket, but with another normal. Each
  // normal from the second entry on belongs to the side between the previous corner and this one:
  // entry 2 ends the side at x = 0.75, which faces +x.
  const corner_row corners[5] = {{-0.75f, -0.75f, 0, -1, 0.1f},
                                 {0.75f, -0.75f, 0, -1, 1.0f},
                                 {0.75f, 0.75f, 1, 0, 0.1f},
                                 {-0.75f, 0.75f, 0, 1, 1.0f},
                                 {-0.75f, -0.75f, -1, 0, 0.1f}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const corner_row& c = corners[i];
    const balloon_vertex_struct& top = g_.basket_sides[size_t(2 * i)];
    const balloon_vertex_struct& bottom = g_.basket_sides[size_t(2 * i + 1)];
    for (const balloon_vertex_struct* v : {&top, &bottom}) {
      EXPECT_EQ(v->x, c.x);
      EXPECT_EQ(v->z, c.z);
      EXPECT_EQ(v->nx, c.nx);
      EXPECT_EQ(v->ny, 0.0f);
      EXPECT_EQ(v->nz, c.nz);
      EXPECT_EQ(v->s, c.s);
    }
    EXPECT_FLOAT_EQ(top.y, -15.8f);
    EXPECT_EQ(top.t, 0.07f);
    EXPECT_FLOAT_EQ(bottom.y, -17.0f);
    EXPECT_EQ(bottom.t, 0.0f);
  }
  // The columns are x, z and s.
  const float floor_rows[4][3] = {{-0.75f, 0.75f, 0.1f}, {0.75f, 0.75f, 1.0f},
                                  {0.75f, -0.75f, 1.0f}, {-0.75f, -0.75f, 0.1f}};
  for (int i = 0; i < 4; ++i) {
    const balloon_vertex_struct& v = g_.basket_floor[size_t(i)];
    EXPECT_EQ(v.x, floor_rows[i][0]) << i;
    EXPECT_EQ(v.z, floor_rows[i][1]) << i;
    EXPECT_EQ(v.s, floor_rows[i][2]) << i;
    EXPECT_FLOAT_EQ(v.y, -17.0f);
    EXPECT_EQ(v.t, 0.0f);
    EXPECT_EQ(v.ny, -1.0f);
  }
  const balloon_burner_struct& b = g_.burner;
  EXPECT_EQ(b.x, 0.0f);
  EXPECT_EQ(b.z, 0.0f);
  EXPECT_NEAR(b.y, -14.45f, 1e-5f);
  // dy is the burner's height, so y + dy is its top: -14.45 + 0.5 = -13.95.
  EXPECT_NEAR(b.y + b.dy, -13.95f, 1e-5f);
  EXPECT_EQ(b.dx, 0.4f);
  EXPECT_EQ(b.dz, 0.4f);
  EXPECT_EQ(b.s1, 0.0f);
  EXPECT_EQ(b.s2, 0.07f);
  EXPECT_EQ(b.t1, 0.0f);
  EXPECT_EQ(b.t2, 0.07f);
  EXPECT_EQ(b.the, 0.0f);
}

}  // namespace
