// The geometry build's meshes, normals and texture coordinates on aircraft made in code.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/geometry/geometry.h"
#include "aircraft/load_plane_geo.h"
#include "tests/aircraft/geometry_fixture.h"

namespace {

using namespace geometry_fixture;
// The tests fill this slot by hand, call load_plane_geo on it and read the results back from the
// same record. The fixture clears the slots after each test, but a test that builds several
// aircraft must start each one anew with make_W, make_WB or clear_slot.
constexpr int kMeshSlot = 3;
constexpr float kTol = 1e-5f;

// The three readers take part, station and point. They return pointers into the live record, so a
// pointer kept across another load_plane_geo shows the new values.
const float* pt(int w, int s, int r) { return veh[kMeshSlot].part[w].geo_xyz[s][r]; }
const float* nrm(int w, int s, int r) { return veh[kMeshSlot].part[w].nrm_xyz[s][r]; }
const float* st(int w, int s, int r) { return veh[kMeshSlot].part[w].st[s][r]; }

class GeometryMesh : public geometry_test_class {};

TEST_F(GeometryMesh, RightPanelSectionAndHinge) {
  make_W(kMeshSlot);
  veh[kMeshSlot].part[kRight].r_dim = 18;  // room for the repeated closing points
  load_plane_geo(0, 0, 0, kMeshSlot);
  // Offsets from the quarter chord of a section with chord 1.5 and thickness ratio 0.12: the
  // leading edge is at -0.25 * 1.5 = -0.375, the trailing edge at 0.75 * 1.5 = 1.125, the greatest
  // half thickness 0.06 * 1.5 = 0.09. Behind point 4 the height falls in a straight line, so at
  // 0.75 it is 0.09 * 0.375 / 0.825 = 0.040909.
  struct { int r; float y, z; } want[] = {
      {0, 0, -0.375f},  {1, 0.036f, -0.33f},      {2, 0.072f, -0.225f},  {3, 0.09f, 0},
      {4, 0.09f, 0.3f}, {5, 0.040909f, 0.75f},    {6, 0, 1.125f},        {7, 0, 1.125f},
      {8, -0.040909f, 0.75f}, {9, -0.09f, 0.3f},  {10, -0.09f, 0},       {11, -0.072f, -0.225f},
      {12, -0.036f, -0.33f},  {13, 0, -0.375f},   {14, 0, -0.375f},      {17, 0, -0.375f}};
  for (const auto& w : want)
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE("station " + std::to_string(s) + " point " + std::to_string(w.r));
      const float* q = pt(kRight, s, w.r);
      // Subtracting 0.5 here and 0.2 below removes the part's own position. Station 1 lies one
      // element length, 1.25, further out.
      EXPECT_NEAR(q[0] - 0.5f, s == 0 ? 0.0f : 1.25f, kTol);
      EXPECT_NEAR(q[1], w.y, kTol);
      EXPECT_NEAR(q[2] - 0.2f, w.z, kTol);
    }
  const veh_wing_struct& wing = veh[kMeshSlot].wing[kRight];
  // The hinge line runs through the middle of points 5 and 8: y is 0 and z is 0.2 + 0.75 = 0.95.
  // Without sweep or dihedral its direction, ca_xyz, points straight along x.
  EXPECT_NEAR(wing.co_xyz[0][0], 0.5f, kTol);
  EXPECT_NEAR(wing.co_xyz[0][1], 0.0f, kTol);
  EXPECT_NEAR(wing.co_xyz[0][2], 0.95f, kTol);
  EXPECT_NEAR(wing.co_xyz[1][0], 1.75f, kTol);
  EXPECT_NEAR(wing.co_xyz[1][2], 0.95f, kTol);
  EXPECT_NEAR(wing.ca_xyz[0][0], 1.0f, kTol);
  EXPECT_NEAR(wing.ca_xyz[0][1], 0.0f, kTol);
  EXPECT_NEAR(wing.ca_xyz[0][2], 0.0f, kTol);
}

TEST_F(GeometryMesh, ControlSurfacesMoveTheHinge) {
  make_W(kMeshSlot);
  aileron(kMeshSlot, kRight, 2, 3, 0.3f);
  veh_wing_struct& wing = veh[kMeshSlot].wing[kRight];
  wing.fla1[0] = wing.fla1[1] = 1;
  // The end value is one past the last element: 0 and 2 cover elements 0 and 1.
  wing.fla1_elR = 0, wing.fla1_elT = 2;
  veh[kMeshSlot].fla1_cratR = veh[kMeshSlot].fla1_cratT = 0.3f;
  veh[kMeshSlot].fla1_type = 1;
  load_plane_geo(0, 0, 0, kMeshSlot);
  // Each element has two stations, 2e and 2e + 1, so the aileron on elements 2 and 3 owns stations
  // 4 to 7. A ratio of 0.3 puts the hinge at (0.75 - 0.3) * 1.5 = 0.675 behind the quarter chord.
  for (int s = 4; s <= 7; ++s) {
    SCOPED_TRACE(s);
    EXPECT_NEAR(pt(kRight, s, 5)[2] - 0.2f, 0.675f, kTol);
    EXPECT_NEAR(pt(kRight, s, 8)[2] - 0.2f, 0.675f, kTol);
    EXPECT_NEAR(pt(kRight, s, 5)[1], 0.049091f, kTol);
    EXPECT_NEAR(pt(kRight, s, 8)[1], -0.049091f, kTol);
    EXPECT_NEAR(wing.co_xyz[s][2] - 0.2f, 0.675f, kTol);
  }
  // The slotted flap hangs its hinge 1.5 section thicknesses below the lower surface.
  for (int s = 0; s <= 3; ++s) {
    SCOPED_TRACE(s);
    // At the hinge the half thickness is 0.049091 and the full one 0.098182, so the hinge sits at
    // -(0.049091 + 1.5 * 0.098182) = -0.196364.
    EXPECT_NEAR(wing.co_xyz[s][1], -0.196364f, kTol);
  }
}

TEST_F(GeometryMesh, LaterControlKindSetsTheHinge) {
  make_W(kMeshSlot);
  // The aileron and the elevator both claim element 1. The aileron alone would put the hinge at
  // 0.675; the expected 0.375 shows that the elevator's ratio replaced it.
  aileron(kMeshSlot, kRight, 1, 1, 0.3f);
  veh_wing_struct& wing = veh[kMeshSlot].wing[kRight];
  wing.elev[1] = 1;
  wing.elev_elR = 1, wing.elev_elT = 2;
  veh[kMeshSlot].elev_cratR = veh[kMeshSlot].elev_cratT = 0.5f;
  load_plane_geo(0, 0, 0, kMeshSlot);
  // The elevator comes after the aileron: its hinge at 0.75 - 0.5 of the chord.
  EXPECT_NEAR(pt(kRight, 2, 5)[2] - 0.2f, 0.25f * 1.5f, kTol);
}

TEST_F(GeometryMesh, PointedTipWithAileronStaysFinite) {
  make_W(kMeshSlot);
  veh[kMeshSlot].wing[kRight].Ctip = 0.0f;
  aileron(kMeshSlot, kRight, 2, 3, 0.3f);
  veh[kMeshSlot].part[kFuselage].part_eq = 0;
  // Element 4.0 is the tip of this four-element wing, where the chord is 0. The ratio there must
  // be exactly 0, not the result of dividing by that chord.
  EXPECT_EQ(control_crat(kMeshSlot, kRight, 4.0f, 1), 0.0f);
  load_plane_geo(0, 0, 0, kMeshSlot);
  const veh_part_struct& part = veh[kMeshSlot].part[kRight];
  for (int s = 0; s < 8; ++s)
    for (int r = 0; r < 14; ++r)
      for (int c = 0; c < 3; ++c) {
        ASSERT_TRUE(std::isfinite(part.geo_xyz[s][r][c])) << s << " " << r;
        ASSERT_TRUE(std::isfinite(part.nrm_xyz[s][r][c])) << s << " " << r;
      }
  for (int s = 0; s < 8; ++s)
    for (int c = 0; c < 3; ++c) ASSERT_TRUE(std::isfinite(veh[kMeshSlot].wing[kRight].co_xyz[s][c]));
  EXPECT_TRUE(std::isfinite(veh[kMeshSlot].size_tot));
}

TEST_F(GeometryMesh, LeftPanelMirrorsTheRight) {
  // Without dihedral the sections lie level, so only the 5 degree pass shows that both tips rise
  // together while x alone changes sign.
  for (float dihed : {0.0f, 5.0f}) {
    SCOPED_TRACE(dihed);
    make_W(kMeshSlot);
    set_attitude(kMeshSlot, kRight, dihed);
    set_attitude(kMeshSlot, kLeft, dihed);
    load_plane_geo(0, 0, 0, kMeshSlot);
    for (int s = 0; s < 8; ++s)
      for (int r = 0; r < 14; ++r) {
        EXPECT_NEAR(pt(kLeft, s, r)[0], -pt(kRight, s, r)[0], kTol);
        EXPECT_NEAR(pt(kLeft, s, r)[1], pt(kRight, s, r)[1], kTol);
        EXPECT_NEAR(pt(kLeft, s, r)[2], pt(kRight, s, r)[2], kTol);
      }
  }
}

TEST_F(GeometryMesh, OneElementWingAndEqualControlEnds) {
  make_W(kMeshSlot);
  veh_wing_struct& wing = veh[kMeshSlot].wing[kRight];
  wing.els = 1, wing.element_len = 5.0f;
  // One element means two stations, so s_dim has to drop together with els.
  veh[kMeshSlot].part[kRight].s_dim = 2;
  wing.incidence[0] = 10.0f;
  load_plane_geo(0, 0, 0, kMeshSlot);
  // Both edges take the element's own incidence: the leading edge rises by 0.375 sin 10 deg.
  const float lift = 0.375f * std::sin(10.0f * con.degtorad);
  EXPECT_NEAR(pt(kRight, 0, 0)[1], lift, kTol);
  EXPECT_NEAR(pt(kRight, 1, 0)[1], lift, kTol);

  // A surface whose two ends sit at one element has the mean chord everywhere.
  wing.els = 4;
  veh[kMeshSlot].ail1_cratR = 0.2f, veh[kMeshSlot].ail1_cratT = 0.4f;
  // Equal ends leave no length to interpolate over. The result must be the mean, (0.2 + 0.4) / 2 =
  // 0.3, before, at and beyond that element.
  wing.ail1_elR = wing.ail1_elT = 2.0f;
  for (float el : {0.0f, 2.0f, 3.5f}) EXPECT_NEAR(control_crat(kMeshSlot, kRight, el, 1), 0.3f, kTol);
  // Kind 1 uses the ail1 ratios set above; kind 11 yields exactly 0.
  EXPECT_EQ(control_crat(kMeshSlot, kRight, 1.0f, 11), 0.0f);
}

TEST_F(GeometryMesh, NormalsAreUnitAndFaceOutward) {
  make_WB(kMeshSlot);
  set_attitude(kMeshSlot, kRight, 5.0f);
  set_attitude(kMeshSlot, kLeft, 5.0f);
  load_plane_geo(0, 0, 0, kMeshSlot);
  for (int w : {kRight, kLeft, kFuselage}) {
    const veh_part_struct& part = veh[kMeshSlot].part[w];
    for (int s = 0; s < part.s_dim; ++s)
      for (int r = 0; r < part.r_dim; ++r) {
        const float* n = nrm(w, s, r);
        ASSERT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f, kTol)
            << w << " " << s << " " << r;
      }
  }
  for (int w : {kRight, kLeft})
    for (int s = 0; s < 8; ++s) {
      SCOPED_TRACE("wing " + std::to_string(w) + " station " + std::to_string(s));
      // Points 1 to 4 lie on the upper surface and 9 to 12 on the lower. The points at the leading
      // edge, the hinge and the trailing edge are left out of this test of direction.
      for (int r = 1; r <= 4; ++r) EXPECT_GT(nrm(w, s, r)[1], 0.5f) << r;
      for (int r = 9; r <= 12; ++r) EXPECT_LT(nrm(w, s, r)[1], -0.5f) << r;
      // The sign factor follows the side: with dihedral both upper surfaces lean inboard.
      EXPECT_LT(nrm(w, s, 2)[0] * veh[kMeshSlot].wing[w].lat_sign, -0.05f);
    }
  for (int s = 0; s < 9; ++s)
    for (int r = 0; r < 18; ++r) {
      const float* q = pt(kFuselage, s, r);
      const float* n = nrm(kFuselage, s, r);
      const float rad = std::sqrt(q[0] * q[0] + q[1] * q[1]);
      // This is the cosine between the normal and the outward radius, so the normal has to stay
      // within 60 degrees of straight out.
      EXPECT_GT((n[0] * q[0] + n[1] * q[1]) / rad, 0.5f) << s << " " << r;
    }
}

TEST_F(GeometryMesh, BodyEndsAndCollapsedRing) {
  make_WB(kMeshSlot);
  veh_part_struct& body = veh[kMeshSlot].part[kFuselage];
  // The radius grows from 0.3 to 0.6 over the first foot. That slope would tip the normals of ring
  // 0 along z if the end ring followed the surface.
  ring(body, 0, 0.3f, 0.0f);  // a tapered nose
  load_plane_geo(0, 0, 0, kMeshSlot);
  for (int r = 0; r < 18; ++r) {
    // At both ends the along-length vector is the body axis: the normal lies in the ring's plane.
    EXPECT_NEAR(nrm(kFuselage, 0, r)[2], 0.0f, kTol) << r;
    EXPECT_NEAR(nrm(kFuselage, 8, r)[2], 0.0f, kTol) << r;
  }
  // Every ring collapsed to one point: no direction anywhere.
  for (int s = 0; s < 9; ++s) ring(body, s, 0.0f, 1.0f);
  load_plane_geo(0, 0, 0, kMeshSlot);
  for (int s = 0; s < 9; ++s)
    for (int r = 0; r < 18; ++r) {
      // The comparison is exact because the result is a fixed upward vector and not a computed
      // one.
      EXPECT_EQ(nrm(kFuselage, s, r)[0], 0.0f);
      EXPECT_EQ(nrm(kFuselage, s, r)[1], 1.0f);
      EXPECT_EQ(nrm(kFuselage, s, r)[2], 0.0f);
    }
}

TEST_F(GeometryMesh, DegenerateMeshesGetNeutralValues) {
  struct case_struct {
    const char* name;
    int s_dim, r_dim;
  } cases[] = {{"two stations", 2, 18}, {"three points", 9, 3}, {"one station", 1, 18}};
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    make_WB(kMeshSlot);
    veh_part_struct& body = veh[kMeshSlot].part[kFuselage];
    body.s_dim = c.s_dim, body.r_dim = c.r_dim;
    // The rectangle starts at 0.2, so the zeros expected below cannot come from mapping into it.
    body.top_s1 = body.top_t1 = 0.2f, body.top_s2 = body.top_t2 = 0.8f;
    load_plane_geo(0, 0, 0, kMeshSlot);
    for (int s = 0; s < c.s_dim; ++s)
      for (int r = 0; r < c.r_dim; ++r) {
        EXPECT_EQ(nrm(kFuselage, s, r)[1], 1.0f);
        EXPECT_EQ(st(kFuselage, s, r)[0], 0.0f);
        EXPECT_EQ(st(kFuselage, s, r)[1], 0.0f);
      }
  }
  // Counts past their maxima are read within range.
  make_WB(kMeshSlot);
  // No values are checked for these counts: the test is that the build comes back without reading
  // or writing out of range.
  veh[kMeshSlot].part[kFuselage].s_dim = 400, veh[kMeshSlot].part[kFuselage].r_dim = -3;
  veh[kMeshSlot].wing[kRight].els = 99;
  veh[kMeshSlot].part[kRight].s_dim = 999;
  load_plane_geo(0, 0, 0, kMeshSlot);
  // A wing without elements builds no mesh.
  make_W(kMeshSlot);
  // 42 is a marker that no build of this wing would produce, so finding it afterwards proves that
  // the mesh was not touched.
  veh[kMeshSlot].part[kRight].geo_xyz[0][0][0] = 42.0f;
  veh[kMeshSlot].wing[kRight].els = 0;
  load_plane_geo(0, 0, 0, kMeshSlot);
  EXPECT_EQ(pt(kRight, 0, 0)[0], 42.0f);
}

TEST_F(GeometryMesh, WingTextureCoordinates) {
  make_W(kMeshSlot);
  aileron(kMeshSlot, kRight, 2, 3, 0.3f);
  veh_part_struct& part = veh[kMeshSlot].part[kRight];
  part.top_s1 = 0, part.top_s2 = 0.5f, part.top_t1 = 0, part.top_t2 = 0.5f;
  load_plane_geo(0, 0, 0, kMeshSlot);
  for (int s = 0; s < 8; ++s) {
    // Stations 2 and 3 of an element pair up with their neighbours at the shared boundaries:
    // stations 0 to 7 give 0, 1, 1, 2, 2, 3, 3, 4. Each boundary adds 0.5 / 4 = 0.125 to t.
    const int k = (s + 1) / 2;  // element boundary of the station
    SCOPED_TRACE(s);
    EXPECT_NEAR(st(kRight, s, 0)[0], 0.0f, kTol);
    EXPECT_NEAR(st(kRight, s, 6)[0], 0.5f, kTol);
    // Point 5 is the hinge. With the aileron it lies at 0.7 of the chord, elsewhere at 0.75, and
    // the rectangle's width of 0.5 halves both.
    EXPECT_NEAR(st(kRight, s, 5)[0], s >= 4 ? 0.35f : 0.375f, kTol);
    EXPECT_NEAR(st(kRight, s, 0)[1], 0.125f * static_cast<float>(k), kTol);
  }
  // No span and no chord: the middle of the rectangle.
  make_W(kMeshSlot);
  // With no span and no chord there is nothing to divide by, so the expected values are the means
  // of the limits: (0.2 + 0.4) / 2 = 0.3 and (0.1 + 0.3) / 2 = 0.2.
  veh[kMeshSlot].wing[kRight].semilen_SEG = 0.0f;
  veh[kMeshSlot].wing[kRight].Croot = veh[kMeshSlot].wing[kRight].Ctip = 0.0f;
  veh_part_struct& flat = veh[kMeshSlot].part[kRight];
  flat.top_s1 = 0.2f, flat.top_s2 = 0.4f, flat.top_t1 = 0.1f, flat.top_t2 = 0.3f;
  load_plane_geo(0, 0, 0, kMeshSlot);
  for (int s = 0; s < 8; ++s)
    for (int r = 0; r < 7; ++r) {
      EXPECT_NEAR(st(kRight, s, r)[0], 0.3f, kTol);
      EXPECT_NEAR(st(kRight, s, r)[1], 0.2f, kTol);
    }
}

TEST_F(GeometryMesh, FuselageTextureCoordinates) {
  make_WB(kMeshSlot);
  veh_part_struct& body = veh[kMeshSlot].part[kFuselage];
  body.top_s1 = 0, body.top_s2 = 1, body.top_t1 = 0, body.top_t2 = 1;
  body.bot_s1 = 0, body.bot_s2 = 1, body.bot_t1 = 0, body.bot_t2 = 1;
  load_plane_geo(0, 0, 0, kMeshSlot);
  for (int s = 0; s < 9; ++s) {
    for (int r = 0; r <= 8; ++r) {
      // t runs from 1 at the top point to 0 at the bottom point in eight equal steps, following
      // the arc rather than the height.
      EXPECT_NEAR(st(kFuselage, s, r)[1], 1.0f - r / 8.0f, 1e-4f) << s << " " << r;
      EXPECT_NEAR(st(kFuselage, s, r)[0], s / 8.0f, kTol);
    }
    // The second half of the ring mirrors the first, so point 9 takes the value of point 8 and
    // point 17 that of point 0.
    for (int r = 9; r < 18; ++r) EXPECT_EQ(st(kFuselage, s, r)[1], st(kFuselage, s, 17 - r)[1]);
  }
  // Mapped into the rectangles.
  body.top_s1 = 0.5f, body.top_s2 = 0.75f, body.top_t1 = 0.25f, body.top_t2 = 0.5f;
  body.bot_s1 = 0.0f, body.bot_s2 = 0.5f, body.bot_t1 = 0.5f, body.bot_t2 = 1.0f;
  load_plane_geo(0, 0, 0, kMeshSlot);
  // Point 0 belongs to the top rectangle, and at the last station it reaches that rectangle's
  // upper limits. Point 17 is at the same place on the ring but uses the bottom rectangle: halfway
  // along, s is 0.25, and t is the upper limit 1.
  EXPECT_NEAR(st(kFuselage, 8, 0)[0], 0.75f, kTol);
  EXPECT_NEAR(st(kFuselage, 8, 0)[1], 0.5f, kTol);
  EXPECT_NEAR(st(kFuselage, 4, 17)[0], 0.25f, kTol);
  EXPECT_NEAR(st(kFuselage, 4, 17)[1], 1.0f, kTol);
}

TEST_F(GeometryMesh, NacelleAndWeaponLengthMapping) {
  auto nacelle = [](veh_part_struct& part) {
    part.part_eq = 1;
    part.s_dim = 4, part.r_dim = 18;
    part.top_s1 = part.bot_s1 = 0, part.top_s2 = part.bot_s2 = 1;
    part.top_t1 = part.bot_t1 = 0, part.top_t2 = part.bot_t2 = 1;
    // Heights of the ring tops. The last ring is raised by 1, so the final step is 1.41421 long on
    // the surface but still 1 along z.
    const float top[4] = {0.5f, 0.5f, 0.5f, 1.5f};
    for (int s = 0; s < 4; ++s) ring(part, s, 0.5f, static_cast<float>(s), top[s] - 0.5f);
  };
  // Shares of the surface length, 1 + 1 + 1.41421 = 3.41421 in all: 1 / 3.41421 = 0.29289 and 2 /
  // 3.41421 = 0.58579. The prop values are shares of the length along z, hence thirds.
  const float jet[4] = {0.0f, 0.29289f, 0.58579f, 1.0f};
  const float prop[4] = {0.0f, 1 / 3.0f, 2 / 3.0f, 1.0f};
  for (int engn_type : {0, 4, 5}) {
    SCOPED_TRACE(engn_type);
    clear_slot(kMeshSlot);
    veh[kMeshSlot].engn[0].engn_type = engn_type;
    veh[kMeshSlot].num_engines = 1;
    nacelle(veh[kMeshSlot].part[77]);
    load_plane_geo(0, 0, 0, kMeshSlot);
    const float* want = engn_type == 0 ? prop : jet;
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(st(77, s, 3)[0], want[s], kTol) << s;
  }
  clear_slot(kMeshSlot);
  veh[kMeshSlot].wpn[2].type = 19;
  nacelle(veh[kMeshSlot].wpn[2].part);
  // Set up just like weapon 2, so that only the index can explain why it is skipped. The 7s
  // written below are markers that must survive the build.
  veh[kMeshSlot].wpn[24].type = 19;
  nacelle(veh[kMeshSlot].wpn[24].part);
  veh[kMeshSlot].wpn[24].part.nrm_xyz[1][1][0] = 7.0f;
  veh[kMeshSlot].wpn[24].part.st[1][1][0] = 7.0f;
  load_plane_geo(0, 0, 0, kMeshSlot);
  for (int s = 0; s < 4; ++s) EXPECT_NEAR(veh[kMeshSlot].wpn[2].part.st[s][3][0], jet[s], kTol);
  // The editor's import slot never takes part.
  EXPECT_EQ(veh[kMeshSlot].wpn[24].part.nrm_xyz[1][1][0], 7.0f);
  EXPECT_EQ(veh[kMeshSlot].wpn[24].part.st[1][1][0], 7.0f);
}

TEST_F(GeometryMesh, BodyAboveCentreAndLongBody) {
  // A tail boom wholly above the centre line of a long body: t stays ordered and finite.
  clear_slot(kMeshSlot);
  veh_part_struct& body = veh[kMeshSlot].part[60];
  body.part_eq = 1;
  body.s_dim = 16, body.r_dim = 18;
  body.top_s1 = 0, body.top_s2 = 1, body.top_t1 = 0, body.top_t2 = 1;
  body.bot_s1 = 0, body.bot_s2 = 1, body.bot_t1 = 0, body.bot_t2 = 1;
  // The last four rings are raised by 3, so their lowest points are at 2.7, above the 0.3 that the
  // tops of the other rings reach.
  for (int s = 0; s < 16; ++s) ring(body, s, 0.3f, static_cast<float>(s), s < 12 ? 0.0f : 3.0f);
  load_plane_geo(0, 0, 0, kMeshSlot);
  for (int s = 0; s < 16; ++s)
    for (int r = 0; r < 18; ++r) {
      ASSERT_TRUE(std::isfinite(st(60, s, r)[1]));
      ASSERT_GE(st(60, s, r)[1], 0.0f);
      ASSERT_LE(st(60, s, r)[1], 1.0f);
    }
  // Stations above the level rank above those that straddle it.
  EXPECT_GT(st(60, 13, 8)[1], st(60, 3, 0)[1]);
}

TEST_F(GeometryMesh, FailedWingIsSkipped) {
  make_W(kMeshSlot);
  load_plane_geo(0, 0, 0, kMeshSlot);
  veh_part_struct& part = veh[kMeshSlot].part[kRight];
  const float old_x = part.geo_xyz[0][0][0];
  // The first build has filled the record; the markers then show whether the second build writes
  // geometry, normals or texture coordinates.
  part.geo_xyz[0][0][0] = 42.0f, part.nrm_xyz[0][0][0] = 42.0f, part.st[0][0][0] = 42.0f;
  // Moving the part would also show in the size: this panel would reach 2 + 5 = 7, whereas the
  // left one reaches 0.5 + 5 = 5.5.
  veh[kMeshSlot].part[kRight].part_x = 2.0f;
  // This status entry is what makes the build pass over the wing, although its part_eq is still 1.
  flt[kMeshSlot].fail_stat[542 + kRight] = 6;
  load_plane_geo(0, 0, 0, kMeshSlot);
  EXPECT_EQ(part.geo_xyz[0][0][0], 42.0f);
  EXPECT_EQ(part.nrm_xyz[0][0][0], 42.0f);
  EXPECT_EQ(part.st[0][0][0], 42.0f);
  EXPECT_NE(old_x, 42.0f);
  // The size comes from the left panel alone.
  EXPECT_NEAR(veh[kMeshSlot].size_x, 5.5f, kTol);
}

}  // namespace
