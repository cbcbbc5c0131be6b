// Floats on the water: the wave surface and one float point at a time, driven directly on the
// seaplane fixture's float grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/contact/floats.h"
#include "tests/support/call_record.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tests/support/flight/water_scene.h"

namespace {

using flight_fixture::FlightTest;

class FloatsTest : public FlightTest {
 protected:
  // The seaplane level and at rest at (0, 1, 0) over still water at height 0; the sample
  // point's grid is float 56's.
  void start_seaplane() {
    start_point_mass();
    WATER_FIX_add_floats();
    flight_place_struct w;
    w.y = 1.0;
    place(w);
    flt_struct& f = flt[0];
    f.dob_x = 0.0, f.dob_y = 1.0, f.dob_z = 0.0;
    f.vx = f.vy = f.vz = 0.0f;
    f.Prad = f.Qrad = f.Rrad = 0.0f;
    f.terrain_y_cg = 0.0f;
    clear_sums();
    atm.wave_height = 0.0f;
    mnw.puff10 = 0;
  }
  static void clear_sums() {
    flt_struct& f = flt[0];
    f.fside_gear_acf = f.fnrml_gear_acf = f.faxil_gear_acf = 0.0f;
    f.L = f.M = f.N = 0.0f;
  }
  static void set_waves(float height, float length, float speed, int dir) {
    atm.wave_height = height;
    atm.wave_length = length;
    atm.wave_speed = speed;
    atm.wave_dir = dir;
  }
};

TEST_F(FloatsTest, WaveSurfaceFollowsTheWeather) {
  start_seaplane();
  mnw.totl_time = 0.0f;
  struct wave_case {
    const char* name;
    float height, length;
    int dir;
    float x, z;
    float lift;  // m added to y
  };
  const float ft = 1.0f / con.mtrstoft;
  const std::vector<wave_case> cases = {
      {"under 0.1 ft the water is flat", 0.099f * ft, 50.0f, 0, 0.0f, 12.5f, 0.0f},
      {"crest of a standing wave", 1.0f, 50.0f, 0, 0.0f, 12.5f, 0.5f},
      {"trough of a standing wave", 1.0f, 50.0f, 0, 0.0f, 37.5f, -0.5f},
      {"from 270", 1.0f, 50.0f, 270, 12.5f, 0.0f, 0.5f},
      {"from 90", 1.0f, 50.0f, 90, 12.5f, 0.0f, -0.5f},
      {"-90 reads 270", 1.0f, 50.0f, -90, 12.5f, 0.0f, 0.5f},
      {"450 reads 90", 1.0f, 50.0f, 450, 12.5f, 0.0f, -0.5f},
      {"no length is no waves", 1.0f, 0.0f, 0, 0.0f, 12.5f, 0.0f},
      {"a negative length is no waves", 1.0f, -50.0f, 0, 0.0f, 12.5f, 0.0f},
      {"a length that is no number is no waves", 1.0f, NAN, 0, 0.0f, 12.5f, 0.0f},
      {"a height that is no number is no waves", NAN, 50.0f, 0, 0.0f, 12.5f, 0.0f},
  };
  for (const wave_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_waves(c.height, c.length, 0.0f, c.dir);
    EXPECT_NEAR(wave_h(c.x, 3.0f, c.z), 3.0f + c.lift, 1e-4f);
  }
  // Directions outside 0..359 read the table at their remainder.
  for (const int dir : {-1, 1000, -1000, 359}) {
    SCOPED_TRACE(dir);
    set_waves(1.0f, 50.0f, 0.0f, FLOAT_wave_index(dir));
    const float expected = wave_h(7.0f, 3.0f, 9.0f);
    set_waves(1.0f, 50.0f, 0.0f, dir);
    EXPECT_FLOAT_EQ(wave_h(7.0f, 3.0f, 9.0f), expected);
  }
  EXPECT_EQ(FLOAT_wave_index(-90), 270);
  EXPECT_EQ(FLOAT_wave_index(1000), 280);
  EXPECT_EQ(FLOAT_wave_index(-1), 359);
  EXPECT_EQ(FLOAT_wave_index(360), 0);
  // Exactly 0.1 ft counts as flat; a moving wave moves with the time.
  EXPECT_FALSE(FLOAT_waves_count({0.1f, 50.0f, 0.0f, 0, 0.0f}, 1.0f));
  EXPECT_TRUE(FLOAT_waves_count({0.11f, 50.0f, 0.0f, 0, 0.0f}, 1.0f));
  const float_waves_struct moving{1.0f, 50.0f, 5.0f, 0, 2.5f};  // 12.5 m along by now
  EXPECT_NEAR(FLOAT_wave_displacement(moving, 1.0f, 0.0f, 1.0f, 0.0f, 25.0f), 0.5f, 1e-4f);
}

TEST_F(FloatsTest, OneFloatPoint) {
  start_seaplane();
  const float rho = con.planet_rho_water;
  const float weight = flt[0].m_total * con.g;
  // Float 56's bottom lies at y = -1 m under the centre of gravity, so with the aircraft at
  // y = 1 it is exactly at the water; ring point 9 is on the flat bottom, station spacing 0.4 m,
  // point spacing 0.1 m.
  const float patch_area = 0.4f * 0.1f;
  struct point_case {
    const char* name;
    double dob_y;
    float vx, vy, vz;
    int in_water;
    float nrml;        // expected normal force (N), NAN when only its sign is checked
    int drag;          // 1 drag northwards, 0 no horizontal force, -1 not checked
  };
  const std::vector<point_case> cases = {
      {"above the water", 1.05, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0},
      {"at depth 0 at rest", 1.0, 0.0f, 0.0f, 0.0f, 1, 0.0f, 0},
      {"at depth 0 moving: drag, no buoyancy", 1.0, 0.0f, 0.0f, -5.0f, 1, 0.0f, 1},
      {"at rest 0.1 m deep: buoyancy only", 0.9, 0.0f, 0.0f, 0.0f, 1,
       0.1f * patch_area * rho * con.g, 0},
      {"sinking: damping adds to buoyancy", 0.9, 0.0f, -1.0f, 0.0f, 1,
       0.1f * patch_area * rho * con.g + patch_area * rho, -1},
      {"far under: limited to the weight", -5000.0, 0.0f, 0.0f, 0.0f, 1, weight, 0},
  };
  for (const point_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt_struct& f = flt[0];
    f.dob_y = c.dob_y;
    f.vx = c.vx, f.vy = c.vy, f.vz = c.vz;
    clear_sums();
    const veh_part_struct& p = veh[0].part[56];
    const float* a = p.geo_xyz[4][9];
    const float* b = p.geo_xyz[5][9];
    int stepped = 0;
    const int wet = handle_float_point(56, 4, 9, p.part_x + 0.5f * (a[0] + b[0]),
                                       p.part_y + 0.5f * (a[1] + b[1]),
                                       p.part_z + 0.5f * (a[2] + b[2]), &stepped);
    EXPECT_EQ(wet, c.in_water);
    EXPECT_EQ(stepped, 0);
    EXPECT_NEAR(f.fnrml_gear_acf, c.nrml, 1e-3f * std::max(1.0f, std::fabs(c.nrml)));
    if (c.drag == 1) {
      EXPECT_GT(f.faxil_gear_acf, 0.0f);  // against the motion, northwards
    } else if (c.drag == 0) {
      EXPECT_EQ(f.faxil_gear_acf, 0.0f);
      EXPECT_EQ(f.fside_gear_acf, 0.0f);
    }
  }
}

// Planing, the step, and each component's limit, on the arithmetic alone.
TEST_F(FloatsTest, PatchForces) {
  start_seaplane();
  float_point_in_struct in;
  in.depth = 0.05f;
  in.vz = -10.0f;
  in.rho_water = 1025.0f;
  in.g = 9.8f;
  in.weight = 1.0e6f;
  // A bottom rising aft with its area facing forward.
  in.patch = {-0.1f, 0.05f, 0.5f};
  const float_point_out_struct free_line = FLOAT_point_forces(in);
  in.stepped = 1;
  const float_point_out_struct behind_step = FLOAT_point_forces(in);
  EXPECT_NE(free_line.planing, 0.0f);
  EXPECT_EQ(behind_step.planing, 0.0f);
  EXPECT_FLOAT_EQ(behind_step.nrml, behind_step.buoyancy + behind_step.damping);
  // A bottom falling aft (the bow) planes upwards whether or not a step was found.
  in.patch = {0.1f, -0.05f, 0.5f};
  EXPECT_GT(FLOAT_point_forces(in).planing, 0.0f);
  in.stepped = 0;
  EXPECT_GT(FLOAT_point_forces(in).planing, 0.0f);
  // Sideways drift gives a side force against it; the limit holds every component.
  in.vx = 10.0f;
  in.vz = 0.0f;
  in.weight = 1.0f;
  const float_point_out_struct limited = FLOAT_point_forces(in);
  EXPECT_LE(std::fabs(limited.nrml), 1.0f);
  EXPECT_LE(std::fabs(limited.side_wrl), 1.0f);
  EXPECT_LE(std::fabs(limited.axil_wrl), 1.0f);
  EXPECT_LT(limited.side_wrl, 0.0f);  // moving east, pushed west
  // A patch that rises more than it runs is a step.
  EXPECT_EQ(FLOAT_is_step({0.1f, 0.5f, 0.01f}), 1);
  EXPECT_EQ(FLOAT_is_step({0.1f, 0.005f, 0.01f}), 0);
}

// A step on the first station of a line sets the flag for the rest of the line; points whose
// neighbours lie off the grid are never wet.
TEST_F(FloatsTest, StepFlagAndGridBounds) {
  start_seaplane();
  veh_part_struct& p = veh[0].part[56];
  p.geo_xyz[1][9][1] += 0.5f;  // a 0.5 m rise within 0.4 m of run
  flt[0].dob_y = 0.5;
  int stepped = 0;
  EXPECT_EQ(handle_float_point(56, 0, 9, p.part_x, p.part_y, p.part_z - 1.8f, &stepped), 1);
  EXPECT_EQ(stepped, 1);
  stepped = 0;
  for (const int r : {0, ACF_PART_POINTS - 1, -3, 40}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(handle_float_point(56, 0, r, p.part_x, p.part_y, p.part_z, &stepped), 0);
  }
  for (const int s : {-1, ACF_PART_STATIONS - 1}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(handle_float_point(56, s, 9, p.part_x, p.part_y, p.part_z, &stepped), 0);
  }
  EXPECT_EQ(handle_float_point(95, 0, 9, p.part_x, p.part_y, p.part_z, &stepped), 0);
  EXPECT_EQ(stepped, 0);
}

// Spray only on puff frames, above 1 m/s, in colour 22; a float at rest throws none.
TEST_F(FloatsTest, Spray) {
  start_seaplane();
  flt[0].dob_y = 0.9;
  veh[0].size_tot = 1.0f;  // small enough that one patch's spray shows
  struct spray_case {
    const char* name;
    int puff10;
    float speed;
    bool spray;
  };
  const std::vector<spray_case> cases = {
      {"puff frame, planing speed", 1, 8.0f, true},
      {"no puff frame", 0, 8.0f, false},
      {"puff frame, at rest", 1, 0.0f, false},
      {"puff frame, 0.9 m/s", 1, 0.9f, false},
  };
  for (const spray_case& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.puff10 = c.puff10;
    flt[0].vz = -c.speed;
    const fm_noting_hooks_scope_class noting;
    STANDIN_record(true);
    const veh_part_struct& p = veh[0].part[56];
    for (int i = 0; i < 60; ++i) {
      int stepped = 0;
      handle_float_point(56, 4, 9, p.part_x, p.part_y, p.part_z, &stepped);
    }
    const auto puffs = STANDIN_calls_of("spawn_puff");
    EXPECT_EQ(!puffs.empty(), c.spray);
    EXPECT_LT(puffs.size(), 40u);  // about one in five
    for (const auto& call : puffs) {
      ASSERT_EQ(call.args.size(), 9u);
      EXPECT_EQ(call.args[7], 22.0);
      EXPECT_EQ(call.args[8], 1.0);
      EXPECT_GT(call.args[6], 0.05 * veh[0].size_tot);
    }
  }
}

}  // namespace
