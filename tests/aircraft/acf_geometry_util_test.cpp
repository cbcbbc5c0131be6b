// Body measurement, centre-of-gravity referencing, paint places, door grids and surface copies.
#include "aircraft/acf_geometry_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "tests/support/test_support.h"

namespace {

class AcfGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CON_set_units(con);
    for (int p : {0, 1}) {
      clear_acf(p);
      clear_flt(p);
    }
  }
};

// A box body: two stations `len` apart, half outline (0, h), (w, h), (w, -h), (0, -h).
void box_body(veh_part_struct& b, float w, float h, float len) {
  const float outline[4][2] = {{0, h}, {w, h}, {w, -h}, {0, -h}};
  b.s_dim = 2;
  b.r_dim = 8;
  for (int s = 0; s < 2; ++s)
    for (int r = 0; r < 4; ++r) {
      b.geo_xyz[s][r][0] = outline[r][0];
      b.geo_xyz[s][r][1] = outline[r][1];
      b.geo_xyz[s][r][2] = s * len;
    }
}

struct body_sums_struct {
  float frn = 0, sid = 0, top = 0, x = 0, y = 0, z = 0, wet = 0, jxx = 0, jyy = 0, jzz = 0;
};

body_sums_struct measure(int p, int en, int is_wpn, float x, float y, float z,
                         body_sums_struct s = {}) {
  get_MI_S_body(p, en, is_wpn, x, y, z, &s.frn, &s.sid, &s.top, &s.x, &s.y, &s.z, &s.wet, &s.jxx,
                &s.jyy, &s.jzz);
  return s;
}

TEST_F(AcfGeometryTest, BoxBodyAreasCentroidAndMoments) {
  // A 2 x 2 box 4 long, in feet: cross-section 4, side 8, top 8, wetted 4 x (1 + 2 + 1) x 2.
  // Its 12 triangles have centroids at z 4/3 and 8/3 and y +-1 (top and bottom, area 4 each)
  // or +-1/3 (sides, area 8 each); x 1/3, 2/3 or 1. Summed by hand: Jxx 160, Jyy 1464/9,
  // Jzz 344/9 about the reference point.
  box_body(veh[1].part[60], 1.0f, 1.0f, 4.0f);
  const body_sums_struct s = measure(1, 60, 0, 0.0f, 0.0f, 0.0f);
  EXPECT_NEAR(s.frn, 4.0f, 1e-5f);
  EXPECT_NEAR(s.sid, 8.0f, 1e-5f);
  EXPECT_NEAR(s.top, 8.0f, 1e-5f);
  EXPECT_NEAR(s.wet, 32.0f, 1e-4f);
  EXPECT_EQ(s.x, 0.0f);
  EXPECT_NEAR(s.y, 0.0f, 1e-6f);
  EXPECT_NEAR(s.z, 2.0f, 1e-5f);
  EXPECT_NEAR(s.jxx, 160.0f, 1e-3f);
  EXPECT_NEAR(s.jyy, 1464.0f / 9.0f, 1e-3f);
  EXPECT_NEAR(s.jzz, 344.0f / 9.0f, 1e-3f);

  // About another reference point the centroid moves with it; the areas add to what the caller
  // passed and the frontal area only rises.
  body_sums_struct start;
  start.frn = 10.0f;
  start.sid = 1.0f;
  start.wet = 2.0f;
  const body_sums_struct t = measure(1, 60, 0, 3.0f, 0.5f, -3.0f, start);
  EXPECT_EQ(t.frn, 10.0f);
  EXPECT_NEAR(t.sid, 9.0f, 1e-5f);
  EXPECT_NEAR(t.wet, 34.0f, 1e-4f);
  EXPECT_EQ(t.x, 3.0f);
  EXPECT_NEAR(t.y, 0.5f, 1e-5f);
  EXPECT_NEAR(t.z, -1.0f, 1e-5f);
}

TEST_F(AcfGeometryTest, WeaponBodyAndDegenerateBodies) {
  box_body(veh[1].wpn[3].part, 1.0f, 1.0f, 4.0f);
  EXPECT_NEAR(measure(1, 3, 1, 0, 0, 0).wet, 32.0f, 1e-4f);

  // Stations at one z: the cross-section is measured, side and top are not.
  veh_part_struct& flat = veh[1].part[61];
  box_body(flat, 1.0f, 1.0f, 0.0f);
  body_sums_struct s = measure(1, 61, 0, 0, 0, 0);
  EXPECT_NEAR(s.frn, 4.0f, 1e-5f);
  EXPECT_EQ(s.sid, 0.0f);
  EXPECT_EQ(s.top, 0.0f);

  // One station: nothing to measure, and a centroid at the reference point rather than NaN.
  veh_part_struct& single = veh[1].part[62];
  box_body(single, 1.0f, 1.0f, 4.0f);
  single.s_dim = 1;
  s = measure(1, 62, 0, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(s.frn, 0.0f);
  EXPECT_EQ(s.wet, 0.0f);
  EXPECT_EQ(s.y, 2.0f);
  EXPECT_EQ(s.z, 3.0f);

  // A grid larger than the record is taken at the record's size.
  single.s_dim = 1000;
  single.r_dim = 1000;
  s = measure(1, 62, 0, 0, 0, 0);
  EXPECT_TRUE(std::isfinite(s.wet) && std::isfinite(s.jxx) && std::isfinite(s.z));
}

TEST_F(AcfGeometryTest, UsersAircraftBodyIsReported) {
  temp_folder_class dir;
  const std::string log = dir / "Aviorna.out";
  cyc.open(log);
  const std::string name_was = stl.text[1277];
  stl.text[1277] = "Engine Nacelle 1";
  // The nacelle of a 2 x 2 ft box 4 ft long, in metres.
  box_body(veh[0].part[77], 0.3048f, 0.3048f, 1.2192f);
  measure(0, 77, 0, 0.0f, 0.0f, -1.8288f);
  cyc.close();
  stl.text[1277] = name_was;
  const std::string text = TEST_read_file(log);
  EXPECT_NE(text.find("The frontal          area of the Engine Nacelle 1 is    0.372 square "
                      "meters.\n"),
            std::string::npos);
  EXPECT_NE(text.find("The total wetted     area of the Engine Nacelle 1 is    2.973 square "
                      "meters.\n"),
            std::string::npos);
  EXPECT_NE(text.find("The longitudinal centroid of the Engine Nacelle 1 is at   -1.22 meters "
                      "from the CG, which is    0.61 meters from the reference point of this "
                      "part.\n\n"),
            std::string::npos);

  // Other aircraft write nothing.
  cyc.open(log);
  measure(1, 77, 0, 0.0f, 0.0f, 0.0f);
  cyc.close();
  EXPECT_EQ(TEST_read_file(log), "");
}

TEST_F(AcfGeometryTest, UsersBodyWithoutFrontalAreaIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::snprintf(veh[0].name, sizeof(veh[0].name), "Flat.acf");
  veh[0].part[70].s_dim = 1;
  EXPECT_DEATH(measure(0, 70, 0, 0, 0, 0),
               "I have found a part with no frontal area!.*Flat\\.acf");
  // A weapon of the user's aircraft and bodies of other aircraft are not tested.
  measure(0, 3, 1, 0, 0, 0);
  veh[1].part[70].s_dim = 1;
  measure(1, 70, 0, 0, 0, 0);
}

TEST_F(AcfGeometryTest, CentreOfGravityReference) {
  veh[1].cgY = 2.0f;
  veh[1].cgZ = 10.0f;
  float xyz[3] = {1.0f, 2.0f, 20.0f};
  cg_ref_xyz(1, xyz);
  EXPECT_FLOAT_EQ(xyz[0], 0.3048f);
  EXPECT_FLOAT_EQ(xyz[1], 0.0f);
  EXPECT_FLOAT_EQ(xyz[2], 3.048f);
  float x = 10.0f, y = 5.0f, z = 4.0f;
  cg_ref_x(&x);
  cg_ref_y(1, &y);
  cg_ref_z(1, &z);
  EXPECT_FLOAT_EQ(x, 3.048f);
  EXPECT_FLOAT_EQ(y, 0.9144f);
  EXPECT_FLOAT_EQ(z, -1.8288f);
  // Converting the centre of gravity itself zeroes it.
  cg_ref_z(1, &veh[1].cgZ);
  EXPECT_EQ(veh[1].cgZ, 0.0f);
}

TEST_F(AcfGeometryTest, DefaultPaintPlaces) {
  veh_struct& v = veh[1];
  set_base_st(1, 0);
  EXPECT_EQ(v.part[20].part_tex, 1);
  EXPECT_FLOAT_EQ(v.part[20].top_t1, 129.0f / 256.0f);
  EXPECT_FLOAT_EQ(v.part[20].top_t2, 1.0f);
  EXPECT_FLOAT_EQ(v.part[21].top_s1, 127.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.part[39].top_s1, 895.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.part[57].top_t2, 127.0f / 256.0f);
  EXPECT_FLOAT_EQ(v.part[18].bot_s1, (18.0f + 252.0f) / 1024.0f);
  EXPECT_FLOAT_EQ(v.part[18].top_s1, 18.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.part[56].bot_t1, (774.0f - 252.0f) / 1024.0f);
  EXPECT_FLOAT_EQ(v.part[80].bot_t2, (1024.0f - 126.0f) / 1024.0f);
  EXPECT_FLOAT_EQ(v.part[90].top_s2, 771.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.door[19].out_t1, 393.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.sbrk[0].inn_t2, 129.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.wpn[23].part.top_t1, 0.5f);
  EXPECT_FLOAT_EQ(v.wpn[23].part.top_s2, 520.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.wheel_tire_s1[1], 566.0f / 1024.0f);
  EXPECT_EQ(v.wpn[24].part.top_s2, 0.0f);  // the design slot has no attachment

  set_base_st(1, 1);
  EXPECT_EQ(v.part[57].part_tex, 0);
  EXPECT_FLOAT_EQ(v.part[57].top_t1, 395.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.part[0].top_s1, 16.0f / 1024.0f);
  EXPECT_EQ(v.part[0].top_s2, 0.0f);
  EXPECT_FLOAT_EQ(v.part[0].top_t2, 389.0f / 1024.0f);
  EXPECT_FLOAT_EQ(v.part[13].top_t1, 262.0f / 1024.0f);
  EXPECT_EQ(v.part[59].part_tex, 1);
  EXPECT_FLOAT_EQ(v.wheel_tire_t2[1], 80.0f / 1024.0f);

  // The older layout holds for its own call only: two old aircraft in a row map alike, and a
  // current one afterwards gets the current layout.
  set_base_st(0, 1);
  EXPECT_EQ(std::memcmp(&veh[0].part[0].top_s1, &v.part[0].top_s1, 8 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(&veh[0].part[57], &v.part[57], offsetof(veh_part_struct, part_r)), 0);
  set_base_st(1, 0);
  EXPECT_EQ(v.part[0].top_s1, 0.0f);
  EXPECT_EQ(v.part[57].part_tex, 1);
}

TEST_F(AcfGeometryTest, DoorGridAndArea) {
  veh_door_struct door{};
  door.nrm[1][2][0] = 0.25f;
  // A 3 x 2 rectangle in a plane of constant z.
  const float c1[3] = {0, 0, 5}, c2[3] = {0, 2, 5}, c3[3] = {3, 2, 5}, c4[3] = {3, 0, 5};
  set_door_geo(c1, c2, c3, c4, door);
  EXPECT_NEAR(door.area, 6.0f, 1e-5f);
  EXPECT_EQ(door.geo[0][0][0], 0.0f);
  EXPECT_EQ(door.geo[0][3][1], 2.0f);
  EXPECT_EQ(door.geo[3][3][0], 3.0f);
  EXPECT_EQ(door.geo[3][0][0], 3.0f);
  EXPECT_NEAR(door.geo[1][2][0], 1.0f, 1e-6f);  // spaced in thirds
  EXPECT_NEAR(door.geo[1][2][1], 4.0f / 3.0f, 1e-6f);
  EXPECT_EQ(door.geo[2][1][2], 5.0f);
  EXPECT_EQ(door.nrm[1][2][0], 0.25f);

  // Seen edge-on from the front, a door in a plane of constant x has no area.
  const float d1[3] = {1, 0, 0}, d2[3] = {1, 2, 0}, d3[3] = {1, 2, 3}, d4[3] = {1, 0, 3};
  set_door_geo(d1, d2, d3, d4, door);
  EXPECT_NEAR(door.area, 0.0f, 1e-5f);
}

TEST_F(AcfGeometryTest, CopyFoilMirrorsOnlyTheLateralPosition) {
  veh_struct& v = veh[1];
  veh_wing_struct& src = v.wing[41];
  std::memset(src.Rafl0, 'R', sizeof(src.Rafl0));  // a full field with no terminator
  std::strcpy(src.Tafl1, "Tip.afl");
  src.els = 2;
  src.Croot = 3.0f;
  src.Ctip = 1.5f;
  src.dihed1 = 4.0f;
  src.sweep1 = 12.0f;
  src.semilen_SEG = 6.0f;
  src.incidence[0] = 2.0f;
  src.incidence[1] = 1.0f;
  src.incidence[2] = 9.0f;  // beyond els: not copied
  src.elev[1] = 1;
  src.inc_trim[0] = 1;
  v.part[41].part_x = 2.5f;
  v.part[41].part_y = -1.0f;
  v.part[41].part_tex = 1;
  v.part[41].top_t2 = 0.75f;
  v.part[41].cd = 0.4f;  // not a copied field
  v.part[44].cd = 0.7f;
  v.afl[41].t_rat[0] = 0.12f;
  v.afl[41].t_rat[1] = 0.09f;
  v.wing[44].lat_sign = -1.0f;
  v.wing[44].Rafl1[0] = 'x';

  copy_foil(1, 41, 44, 1);
  const veh_wing_struct& dst = v.wing[44];
  EXPECT_EQ(std::string(dst.Rafl0), std::string(39, 'R'));
  EXPECT_STREQ(dst.Tafl1, "Tip.afl");
  EXPECT_EQ(dst.Rafl1[0], 0);  // an empty name copies as empty
  EXPECT_EQ(dst.els, 2);
  EXPECT_EQ(dst.Croot, 3.0f);
  EXPECT_EQ(dst.dihed1, 4.0f);
  EXPECT_EQ(dst.sweep1, 12.0f);
  EXPECT_EQ(dst.incidence[1], 1.0f);
  EXPECT_EQ(dst.incidence[2], 0.0f);
  EXPECT_EQ(dst.elev[1], 1);
  EXPECT_EQ(dst.inc_trim[0], 1);
  EXPECT_EQ(dst.lat_sign, -1.0f);
  EXPECT_EQ(v.part[44].part_x, -2.5f);
  EXPECT_EQ(v.part[44].part_y, -1.0f);
  EXPECT_EQ(v.part[44].part_tex, 1);
  EXPECT_EQ(v.part[44].top_t2, 0.75f);
  EXPECT_EQ(v.part[44].cd, 0.7f);
  EXPECT_EQ(v.afl[44].t_rat[1], 0.09f);

  copy_foil(1, 41, 45, 0);
  EXPECT_EQ(v.part[45].part_x, 2.5f);
  // A surface onto itself changes nothing but the mirrored position.
  copy_foil(1, 41, 41, 0);
  EXPECT_EQ(v.part[41].part_x, 2.5f);
  EXPECT_STREQ(v.wing[41].Tafl1, "Tip.afl");
}

}  // namespace
