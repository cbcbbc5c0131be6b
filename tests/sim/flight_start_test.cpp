// The flight start's placements and its reset, one start at a time on airports made in code.
#include "sim/flight_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "atc/data_router.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/helpers.h"
#include "core/mnw_struct.h"
#include "core/snap_struct.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/scn_struct.h"
#include "render/apt_local.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/moving_parts.h"
#include "tests/sim/flight_start_fixture.h"

namespace {

using flight_start_fixture::FlightStartTest;
using flight_start_fixture::fsf_add_airport;
using flight_start_fixture::fsf_runway_centre;

constexpr double kFsPi = 3.14159265358979323846;
// Headings are kept in degrees, while std::sin and std::cos take radians.
constexpr double kFsD2r = kFsPi / 180.0;

// How far the aircraft stands back from (cx, cz) against heading psi, and to its side.
void fs_t_offset(double cx, double cz, float psi, double* back, double* side) {
  // Offsets from the reference point in the local frame, where x grows to the east and z to the
  // south, so north is -z.
  const double dx = flt[0].dob_x - cx, dz = flt[0].dob_z - cz;
  // The heading's unit vector is (s, -c) and the one to its right is (c, s); the two results are
  // dot products with these. With psi = 90 and the aircraft 1490 m west of the point, dx = -1490,
  // s = 1 and c = 0, so back is 1490 and side is dz.
  const double s = std::sin(psi * kFsD2r), c = std::cos(psi * kFsD2r);
  *back = -(dx * s - dz * c);
  *side = dx * c + dz * s;
}

// Probes the terrain at the aircraft's own x and z and subtracts that from its height, so the
// result follows whichever tile lies under it. On a resting aircraft it equals
// MP_ground_start_height, not 0, because dob_y is not the wheels' height.
float fs_t_height_above_ground() {
  return static_cast<float>(flt[0].dob_y) -
         return_terrain_y(static_cast<float>(flt[0].dob_x), static_cast<float>(flt[0].dob_z), 0);
}

// Airport 0: two runways and three start locations; airport 1 a heliport; airport 2 one runway
// and no start rows.
void fs_t_airports() {
  // The two runways differ in length and heading and the three start locations in heading, so a
  // check can tell from position and psi which row a start used. The second runway, 1000 m on 270,
  // serves the backwards case.
  fsf_add_airport("TST1", 1, {{500.0, -300.0, 60.0f, 3000.0f}, {-1000.0, 1000.0, 270.0f, 1000.0f}},
                  {{100.0, 100.0, 10.0f}, {200.0, 200.0, 20.0f}, {300.0, 300.0, 123.0f}});
  // The pad is a runway row only 20 m long, and the airport has no start locations, so a ramp
  // index here has nothing to clamp to.
  fsf_add_airport("TSH1", 17, {{-2000.0, -2000.0, 0.0f, 20.0f}}, {});
  // Its missing start rows drive the ramp fallback case; as the last airport it is also where too
  // large an airport index ends up.
  fsf_add_airport("TST2", 1, {{2000.0, 2000.0, 90.0f, 1500.0f}}, {});
}

// The choice of airport and row has to be in msc before init_flt_0 runs, since the start reads it
// from there. With t1 = 608, t2 is the placement: 600 ramp, 601 runway, 603 final. The custom
// start is t1 = 1200 with t2 unused at 0. The start may write clamped indices back into msc.
void fs_t_start(int apt, int idx, int t1, int t2) {
  msc.loc_apt_wrl = apt;
  msc.lcl_rwy_ram = idx;
  init_flt_0(t1, t2);
}

// Runs a table of starts through one loop: common state is restored, the case's setup alters it,
// fs_t_start flies the start and the case's check reads the shared records. Cases share one loaded
// aircraft, so whatever a setup changes must be restored at the top of the loop.
TEST_F(FlightStartTest, AirportAndCustomPlacements) {
  fs_t_airports();
  // Taken once, before any case changes the aircraft, and used both as the expected height on the
  // ground and as the offset the final approach is measured from.
  const float rest = MP_ground_start_height(0);
  // Shared by the ground cases: at resting height to within 1 cm, no speed, and the parking brake
  // set.
  const auto on_ground_at_rest = [rest] {
    EXPECT_NEAR(fs_t_height_above_ground(), rest, 0.01f);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 0.0f);
    EXPECT_FLOAT_EQ(stg.parkbrake, 1.0f);
  };
  // Half a metre is allowed because the airports hold their positions as float latitude and
  // longitude, so a local point does not come back exactly after the conversion there and back.
  const auto near_point = [](double x, double z) {
    EXPECT_NEAR(flt[0].dob_x, x, 0.5);
    EXPECT_NEAR(flt[0].dob_z, z, 0.5);
  };
  // Turns a true heading into one of the local grid by adding the north offset at the runway's own
  // position. The heading is a parameter rather than read from the row, so the backwards case can
  // ask for the opposite direction.
  const auto grid_psi = [](int apt, int rwy, float psi_true) {
    const vec_rwy_struct& r = vec_apt[static_cast<size_t>(apt)].rwy[static_cast<size_t>(rwy)];
    return psi_true + z_north_os(r.lat, r.lon);
  };
  // One case sets the engine count to 0; the loop needs the loaded value to undo that.
  const int engines_loaded = veh[0].num_engines;
  // An empty setup means the case needs nothing beyond the common state; the loop tests for it
  // before calling, as calling an empty std::function throws.
  struct fs_t_case {
    const char* name;
    std::function<void()> setup;
    int apt, idx, t1, t2;
    std::function<void()> check;
  };
  const fs_t_case cases[] = {
      {"ramp index past the last start location", {}, 0, 7, 608, 600,
       [&] {
         // Index 7 is past the three start locations and clamps to the last, index 2, at (300,
         // 300) with heading 123.
         near_point(300.0, 300.0);
         EXPECT_FLOAT_EQ(flt[0].psi, 123.0f);  // as stored: no grid correction
         on_ground_at_rest();
       }},
      {"negative ramp index", {}, 0, -3, 608, 600,
       [&] {
         // A negative index clamps to row 0, the location at (100, 100) with heading 10.
         near_point(100.0, 100.0);
         EXPECT_FLOAT_EQ(flt[0].psi, 10.0f);
         on_ground_at_rest();
       }},
      {"take-off on a 3000 m runway, engines off", [] { veh[0].gear_retract = 1; }, 0, 0, 608,
       601,
       [&] {
         double cx, cy, cz, back, side;
         fsf_runway_centre(0, 0, 0.0, &cx, &cy, &cz);
         // Unlike a ramp heading, a runway's is stored true and must be corrected to the grid
         // before it becomes the aircraft's psi.
         EXPECT_NEAR(flt[0].psi, grid_psi(0, 0, 60.0f), 1e-4);
         fs_t_offset(cx, cz, flt[0].psi, &back, &side);
         // The start stands 10 m inside the runway's end: (3000 - 20) / 2 = 1490 m back from the
         // centre.
         EXPECT_NEAR(back, 1490.0, 0.5);
         EXPECT_NEAR(side, 0.0, 0.5);
         on_ground_at_rest();
         // The setup made the gear retractable, so the handle position counts: down on the ground
         // here, up on the final below.
         EXPECT_EQ(flt[0].gear_handle, 1);
         EXPECT_EQ(flt[0].engn[0].burning_fuel, 0);
         EXPECT_FLOAT_EQ(flt[0].engn[0].N1, 0.0f);
       }},
      {"take-off with the engines running", [] { stg.start_running = 1; }, 0, 0, 608, 601,
       [&] {
         on_ground_at_rest();
         EXPECT_EQ(flt[0].engn[0].burning_fuel, 1);
         // N1 follows 50 + 50 * throttle for a running engine, which is 50 at a closed throttle.
         EXPECT_FLOAT_EQ(flt[0].engn[0].N1, 50.0f);  // throttle closed while standing
       }},
      {"backwards on a runway heading 270", [] { msc.backwards = 1; }, 0, 1, 608, 601,
       [&] {
         double cx, cy, cz, back, side;
         fsf_runway_centre(0, 1, 0.0, &cx, &cy, &cz);
         // Runway 1 heads 270, so used backwards it is flown on 90, before the grid correction.
         EXPECT_NEAR(flt[0].psi, grid_psi(0, 1, 90.0f), 1e-4);
         fs_t_offset(cx, cz, flt[0].psi, &back, &side);
         // Half of 1000 - 20 m, measured against the reversed heading.
         EXPECT_NEAR(back, 490.0, 0.5);
         // The offset above would also fit if the aircraft's heading and end were both wrong; this
         // pins the end in absolute terms. The 10 m of slack allows for the grid correction
         // turning the runway slightly.
         EXPECT_LT(flt[0].dob_x, cx - 480.0);  // the western end, facing east
         on_ground_at_rest();
       }},
      {"10 nm final", [] { veh[0].gear_retract = 1; }, 0, 0, 608, 603,
       [&] {
         double cx, cy, cz, back, side;
         // The centre is taken at the resting height rather than at 0, because the glide path is
         // measured from where the aircraft would stand on the runway.
         fsf_runway_centre(0, 0, rest, &cx, &cy, &cz);
         fs_t_offset(cx, cz, flt[0].psi, &back, &side);
         // Ten nautical miles beyond the take-off point, not beyond the centre: 1490 + 18520 =
         // 20010 m.
         EXPECT_NEAR(back, 1490.0 + 10.0 * 1852.0, 1.0);
         EXPECT_NEAR(side, 0.0, 0.5);
         // A 3 degree path over 18520 m gives about 969 m of height. The distance is the slant
         // length, hence the sine and not the tangent.
         EXPECT_NEAR(flt[0].dob_y - cy, 10.0 * 1852.0 * std::sin(3.0 * kFsD2r), 0.05);
         // Set to 0.5; the moving parts then put the handle into the trainer's next detent.
         EXPECT_GE(flt[0].handle_rat_req, 0.5f);
         EXPECT_LT(flt[0].handle_rat_req, 0.75f);
         EXPECT_EQ(flt[0].engn[0].burning_fuel, 1);
         EXPECT_EQ(flt[0].gear_handle, 0);
         EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.75f);
         EXPECT_FLOAT_EQ(stg.parkbrake, 0.0f);
         EXPECT_NEAR(flt[0].V_msc, veh[0].V_ref_ms, 0.02f * veh[0].V_ref_ms);
       }},
      {"10 nm final without engines", [] { veh[0].num_engines = 0; }, 0, 0, 608, 603,
       [&] {
         double cx, cy, cz;
         fsf_runway_centre(0, 0, rest, &cx, &cy, &cz);
         // With no engine to hold it up the aircraft gets a 6 degree path, about 1936 m over the
         // same 18520 m.
         EXPECT_NEAR(flt[0].dob_y - cy, 10.0 * 1852.0 * std::sin(6.0 * kFsD2r), 0.05);
       }},
      {"heliport pad", {}, 1, 0, 608, 601,
       [&] {
         double cx, cy, cz;
         fsf_runway_centre(1, 0, 0.0, &cx, &cy, &cz);
         // A 20 m pad leaves no setback, in line with (20 - 20) / 2 = 0, so the helicopter pad
         // start is at the centre itself.
         near_point(cx, cz);
         on_ground_at_rest();
       }},
      {"custom start standing with power set",
       [] {
         // The point goes through latitude and longitude because the custom start's fields are
         // geographic, while the check is in local metres.
         float lat, lon;
         flight_start_fixture::fsf_lat_lon(1000.0, 1000.0, &lat, &lon);
         stg.cus_lat = lat, stg.cus_lon = lon, stg.cus_alt = 800.0f;
         stg.cus_psi = 45.0f, stg.cus_v = 0.0f, stg.cus_pwr = 0.3f;
       },
       0, 0, 1200, 0,
       [&] {
         near_point(1000.0, 1000.0);
         // The land lies near sea level, so a height kept at 800 m shows that a custom start
         // without speed is not pulled down to the ground.
         EXPECT_NEAR(flt[0].dob_ele, 800.0, 0.5);
         EXPECT_FLOAT_EQ(flt[0].psi, 45.0f);
         EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.3f);
         // The power setting reaches the second engine too, and the throttle in use as well as the
         // reference one.
         EXPECT_FLOAT_EQ(flt[0].engn[1].thro_use, 0.3f);
       }},
      {"a code no start knows", [] { flt[0].fail_stat[100] = 6; }, 0, 0, 4805, 0,
       [&] {
         // An unknown code falls back to the local origin, not to the position of 4321 and -4321
         // the loop planted.
         near_point(0.0, 0.0);
         EXPECT_NEAR(fs_t_height_above_ground(), rest, 0.01f);
         EXPECT_FLOAT_EQ(flt[0].psi, 0.0f);
         // The setup planted a failure: the reset runs even when no placement matches.
         EXPECT_EQ(flt[0].fail_stat[100], 0);
         EXPECT_FLOAT_EQ(stg.parkbrake, 1.0f);  // dry and low: on the ground
       }},
      {"ramp start at an airport without start locations", {}, 2, 0, 608, 600,
       [&] {
         // Airport 2 exists but has no start rows, so the start takes the local origin and reports
         // why in the log.
         near_point(0.0, 0.0);
         EXPECT_NEAR(fs_t_height_above_ground(), rest, 0.01f);
         // The loop clears the log before each start, so a match can come only from this case.
         EXPECT_NE(harness_->error_log().find("airport index 2 has no ramp start location"),
                   std::string::npos)
             << harness_->error_log();
       }},
      {"empty airport list", [] { vec_apt.clear(); }, 0, 0, 608, 601,
       [&] {
         near_point(0.0, 0.0);
         EXPECT_NEAR(fs_t_height_above_ground(), rest, 0.01f);
         EXPECT_NE(harness_->error_log().find("has no airport"), std::string::npos)
             << harness_->error_log();
       }},
  };
  // The last case empties the list, so the loop works from a copy and each case gets all three
  // airports.
  const std::vector<vec_apt_struct> airports = vec_apt;
  for (const fs_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    vec_apt = airports;
    msc.backwards = 0;
    stg.start_running = 0;
    veh[0].gear_retract = 0;
    veh[0].num_engines = engines_loaded;
    // Last flight's leftovers that the start must not keep.
    flt[0].dob_x = 4321.0, flt[0].dob_y = 999.0, flt[0].dob_z = -4321.0;
    // A speed the standing starts have to bring to 0.
    flt[0].V_msc = 77.0f;
    harness_->clear_logs();
    // Setup comes after the common values are restored; run earlier, its changes would be
    // overwritten.
    if (c.setup) c.setup();
    fs_t_start(c.apt, c.idx, c.t1, c.t2);
    c.check();
  }
  veh[0].num_engines = engines_loaded;
  veh[0].gear_retract = 0;
}

// The map's custom start takes the altitude field as it stands, above sea level, not above the
// ground; with the field at 0 over ground 600 m high the start's ground contact then stands the
// aircraft on that ground rather than inside it.
TEST_F(FlightStartTest, CustomStartAtSeaLevelOverHighGroundStandsOnIt) {
  // Covers the same square as the fixture's flat tile, 600 m higher. The check of ground_under
  // confirms that the probe finds this one.
  terrain_tile_def high;
  high.x1 = high.z1 = -8000.0f;
  high.x2 = high.z2 = 8000.0f;
  high.height = TERRAIN_plane(600.0f, 0.0f, 0.0f);
  TERRAIN_build_tile(high);
  float lat = 0.0f, lon = 0.0f;
  flight_start_fixture::fsf_lat_lon(1000.0, -2000.0, &lat, &lon);
  // An altitude of 0 here puts the requested point 600 m below the ground, which is what the
  // ground contact has to correct.
  stg.cus_lat = lat, stg.cus_lon = lon, stg.cus_alt = 0.0f;
  stg.cus_psi = 270.0f, stg.cus_v = 60.0f, stg.cus_pwr = 0.8f;
  // The airport list is empty in this test; a custom start takes its place from the cus_ fields,
  // so the two zero indices select nothing.
  fs_t_start(0, 0, 1200, 0);
  EXPECT_NEAR(flt[0].dob_x, 1000.0, 0.5);
  EXPECT_NEAR(flt[0].dob_z, -2000.0, 0.5);
  EXPECT_NEAR(ground_under(), 600.0f, 1.0f);
  // The tight tolerance applies to height over the ground actually probed; the ground itself is
  // only held to 1 m of 600.
  EXPECT_NEAR(fs_t_height_above_ground(), MP_ground_start_height(0), 0.01f);
  EXPECT_FLOAT_EQ(flt[0].psi, 270.0f);
  // Being lifted onto the ground does not cost the aircraft its requested speed.
  EXPECT_FLOAT_EQ(flt[0].V_msc, 60.0f);
}

// Calls START_clamp_indices directly, without starting a flight. The placement decides which list
// bounds the row: 600 uses the start locations and 601 the runways.
TEST_F(FlightStartTest, IndicesAreClampedIntoTheAirportsLists) {
  fs_t_airports();
  struct {
    // Index 7 at airport 0 becomes 2 on the ramp, with three locations, but 1 on a runway, with
    // two. Airport -5 becomes 0 and 99 becomes 2, whose single runway then turns row 5 into 0. The
    // heliport has no start locations, so its row is -1, meaning none.
    int apt, idx, placement, want_apt, want_idx;
  } cases[] = {{0, 7, 600, 0, 2}, {0, -3, 600, 0, 0}, {0, 7, 601, 0, 1},
               {-5, 1, 601, 0, 1}, {99, 5, 601, 2, 0}, {1, 3, 600, 1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.apt) + " " + std::to_string(c.idx));
    msc.loc_apt_wrl = c.apt;
    msc.lcl_rwy_ram = c.idx;
    START_clamp_indices(c.placement);
    EXPECT_EQ(msc.loc_apt_wrl, c.want_apt);
    EXPECT_EQ(msc.lcl_rwy_ram, c.want_idx);
  }
  vec_apt.clear();
  msc.loc_apt_wrl = 3;
  START_clamp_indices(601);
  // With no airports at all the airport index is -1 too, so a caller must test it before indexing
  // vec_apt.
  EXPECT_EQ(msc.loc_apt_wrl, -1);
}

// The start's full airport search runs while the aircraft's latitude and longitude still hold
// where the last flight ended: the chosen airport stays the local one and keeps its runway.
TEST_F(FlightStartTest, AirportSearchKeepsTheChosenAirportAndRunway) {
  fs_t_airports();
  // apt_lcl_max is the last valid index, not a count: 1 below means two local airports. The old
  // values are kept to be put back at the end.
  const int saved_lcl_max = apt_lcl_max;
  const int saved_lcl0 = apt_lcl_to_wrl[0], saved_lcl1 = apt_lcl_to_wrl[1];
  // The local table maps to indices in vec_apt. It holds the two airports the cases move between
  // and leaves out the heliport.
  apt_lcl_to_wrl[0] = 0;
  apt_lcl_to_wrl[1] = 2;
  apt_lcl_max = 1;
  struct {
    const char* name;
    int apt, rwy, t2;     // the chosen airport, runway and placement
    int last_apt;         // the airport the last flight ended at
  } cases[] = {
      {"runway 1 of TST1 after a flight that ended at TST2", 0, 1, 601, 2},
      {"TST2 after a flight that ended at TST1", 2, 0, 601, 0},
      {"the ramp of TST1 after a flight that ended at TST2", 0, 1, 600, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    find_apt_lcl_reset();
    // The last flight's position is that of the other airport's first runway, so a search by
    // nearness to the old latitude and longitude would pick the wrong airport.
    const vec_rwy_struct& last = vec_apt[static_cast<size_t>(c.last_apt)].rwy[0];
    flt[0].dob_lat = last.lat;
    flt[0].dob_lon = last.lon;
    fs_t_start(c.apt, c.rwy, 608, c.t2);
    EXPECT_EQ(msc.loc_apt_wrl, c.apt);
    // The row must survive as well: TST1 is asked for row 1, so a start that reset the choice to
    // row 0 would fail here.
    EXPECT_EQ(msc.lcl_rwy_ram, c.rwy);
  }
  find_apt_lcl_reset();
  apt_lcl_to_wrl[0] = saved_lcl0;
  apt_lcl_to_wrl[1] = saved_lcl1;
  apt_lcl_max = saved_lcl_max;
}

// The start keeps the airport it chose, and its runways are under the wheels from the first
// frame: whatever runway box the program held before the region loaded (none, at its first
// start), each wheel's probe on the chosen airport's runway finds the runway and its surface,
// and a probe beside it finds open ground.
TEST_F(FlightStartTest, TheChosenAirportsRunwayIsUnderTheWheels) {
  terrain_tile_def land;
  land.z1 = -15000.0f;
  TERRAIN_build_tile(land);
  terrain_runway_def rwy;  // 2,000 m by 40 m along z through the origin, paved
  // The returned index is into vec_apt and is what msc.loc_apt_wrl must hold for the start to find
  // this airport.
  const int apt = TERRAIN_add_airport({rwy});
  constexpr int kTyreProbe = 82;  // the first tyre's terrain-cache slot
  struct {
    const char* name;
    // One value for all four sides makes a box with no extent, so neither case holds a box that
    // covers the runway beforehand.
    float box;  // the runway box held before the start, all four sides
  } cases[] = {{"no box yet", 0.0f}, {"a box far from the runway", 9000.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    msc.loc_apt_wrl = apt;
    msc.loc_apt_min_x = msc.loc_apt_max_x = msc.loc_apt_min_z = msc.loc_apt_max_z = c.box;
    // The aircraft is on the centre line, 500 m from the middle of a runway that reaches 1000 m
    // each way.
    flt[0].dob_x = 0.0;
    flt[0].dob_z = 500.0;
    flight_start_struct s;
    // The contact step is called on its own, so the box it meets is exactly the one planted above
    // and no earlier step of a full start can have changed it.
    START_ground_contact(s);
    EXPECT_EQ(msc.loc_apt_wrl, apt);
    // The probe reports through these shared fields, so they are cleared before each call;
    // otherwise a result left from the previous probe could pass.
    env.over_rwy_this = 0;
    env.surf_tex = 0;
    // One metre off the centre line, well inside the 20 m half width.
    return_terrain_y(1.0f, 480.0f, kTyreProbe);
    EXPECT_EQ(env.over_rwy_this, 1);
    EXPECT_EQ(env.surf_tex, rwy.surf_tex);
    env.over_rwy_this = 0;
    env.surf_tex = 0;
    // At x = 100 m the probe is 80 m outside the runway's edge, though at the same distance along
    // it.
    return_terrain_y(100.0f, 480.0f, kTyreProbe);
    EXPECT_EQ(env.over_rwy_this, 0);
    EXPECT_EQ(env.surf_tex, 0);
  }
}

// The switches, engines and systems of a fresh flight, on the ground cold and in the air.
TEST_F(FlightStartTest, ResetTablesFollowTheEngines) {
  fs_t_airports();
  veh_struct& v = veh[0];
  // These flags say the aircraft has the switch. With the switch fitted a cold start leaves it
  // off; without it the system counts as on, as the second start checks.
  v.battery_EQ = v.avionics_EQ = v.generator_EQ = v.inverter_EQ = 1;
  v.has_APU = 1;
  v.has_full_bleed_air = 1;
  v.gear_retract = 1;
  // The gear angles are given distinct extended and retracted values, so latN and lonN show which
  // end the reset chose: 5 and 1 when down, 85 and 2 when up.
  v.gear[0].latE = 5.0f, v.gear[0].latR = 85.0f;
  v.gear[0].lonE = 1.0f, v.gear[0].lonR = 2.0f;
  stg.start_running = 0;
  // A warm oil temperature is planted so that the 0 expected below proves the reset wrote it.
  flt[0].engn[0].OILT = 50.0f;
  fs_t_start(0, 0, 608, 601);
  // A reference into the live record, not a copy: it shows the new values after any later start.
  const flt_engn_struct& en = flt[0].engn[0];
  EXPECT_EQ(stg.battery, 0);
  EXPECT_EQ(stg.avionics, 0);
  EXPECT_EQ(stg.generator[0], 0);
  EXPECT_EQ(stg.inverter[1], 0);
  EXPECT_FLOAT_EQ(en.N1, 0.0f);
  EXPECT_FLOAT_EQ(en.N2, 0.0f);
  EXPECT_FLOAT_EQ(en.tacrad_ENGN, 0.0f);
  EXPECT_FLOAT_EQ(en.tacrad_PROP, 0.0f);
  EXPECT_FLOAT_EQ(en.OILT, 0.0f);
  EXPECT_FLOAT_EQ(en.CHT, 0.0f);
  EXPECT_FLOAT_EQ(v.gear[0].dep_rat, 1.0f);
  EXPECT_FLOAT_EQ(v.gear[0].latN, 5.0f);
  EXPECT_FLOAT_EQ(v.gear[0].lonN, 1.0f);

  // The same aircraft without those switches has them on.
  v.battery_EQ = v.avionics_EQ = v.generator_EQ = v.inverter_EQ = 0;
  fs_t_start(0, 0, 608, 601);
  EXPECT_EQ(stg.battery, 1);
  EXPECT_EQ(stg.avionics, 1);
  EXPECT_EQ(stg.generator[3], 1);
  EXPECT_EQ(stg.inverter[0], 1);
  // Electrical systems being on by default does not start the engines; that still depends on
  // start_running, which is 0.
  EXPECT_EQ(flt[0].engn[0].burning_fuel, 0);

  // In the air the engines run: N1 from the throttle, the speeds between idle and red line.
  fs_t_start(0, 0, 608, 603);
  // Gives 87.5 for the 0.75 throttle of the final approach.
  EXPECT_FLOAT_EQ(flt[0].engn[0].N1, 50.0f + 50.0f * 0.75f);
  // Ordering the two speeds keeps the range valid whichever of them the aircraft file makes
  // larger.
  const float lo = std::min(v.RSC_idlespeed_ENGN, v.RSC_redline_ENGN);
  const float hi = std::max(v.RSC_idlespeed_ENGN, v.RSC_redline_ENGN);
  EXPECT_GE(flt[0].engn[0].tacrad_ENGN, lo);
  EXPECT_LE(flt[0].engn[0].tacrad_ENGN, hi);
  EXPECT_GT(flt[0].engn[0].tacrad_ENGN, lo);  // a throttle of 0.75 is above idle
  // An engine running in the air begins with its oil at half the maximum temperature rather than
  // cold.
  EXPECT_FLOAT_EQ(flt[0].engn[0].OILT, 0.5f * v.max_OILT);
  EXPECT_FLOAT_EQ(v.gear[0].dep_rat, 0.0f);
  EXPECT_FLOAT_EQ(v.gear[0].latN, 85.0f);
  EXPECT_FLOAT_EQ(v.gear[0].lonN, 2.0f);
  v.gear_retract = 0;
}

// Checks the cases where a propeller disc's speed does not simply follow its engine. They all use
// the final approach, where the engines run, so a disc speed of 0 can come only from the override
// and not from a stopped engine.
TEST_F(FlightStartTest, RunningOverridesOfTheDiscSpeeds) {
  fs_t_airports();
  veh_struct& v = veh[0];
  const veh_struct saved_engines = v;
  struct fs_t_case {
    const char* name;
    std::function<void()> setup;
    int engine;
    // Evaluated after the start, because the linked case depends on values of v. A negative result
    // is no speed but a mark that the disc need only be turning.
    std::function<float()> want;
  };
  const fs_t_case cases[] = {
      {"linked propellers",
       [&v] {
         // Linked discs take their speed from the first one through the gear ratios: 2 / 4 makes
         // engine 1's disc turn at half the propeller red line.
         v.linked_prop_EQ = 1;
         v.engn[0].prop_gear_rat = 2.0f;
         v.engn[1].prop_gear_rat = 4.0f;
       },
       1, [&v] { return v.RSC_redline_PROP * 0.5f; }},
      {"pre-rotated rotor", [&v] { v.has_pre_rotate = 1, v.engn[0].prop_type = 3; }, 0,
       [] { return 0.0f; }},
      {"pre-rotation, other disc kind", [&v] { v.has_pre_rotate = 1, v.engn[0].prop_type = 0; },
       0, [] { return -1.0f; }},
      {"prop type 6", [&v] { v.engn[2].prop_type = 6; }, 2, [] { return 0.0f; }},
  };
  for (const fs_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case field by field, touching just what the setups change, so that each
    // override is seen alone.
    v.linked_prop_EQ = saved_engines.linked_prop_EQ;
    v.has_pre_rotate = saved_engines.has_pre_rotate;
    for (size_t e = 0; e < v.engn.size(); ++e) v.engn[e] = saved_engines.engn[e];
    c.setup();
    fs_t_start(0, 0, 608, 603);
    const float want = c.want();
    if (want >= 0.0f)
      EXPECT_FLOAT_EQ(flt[0].engn[c.engine].tacrad_PROP, want);
    else
      EXPECT_GT(flt[0].engn[c.engine].tacrad_PROP, 0.0f);
  }
  v.linked_prop_EQ = saved_engines.linked_prop_EQ;
  v.has_pre_rotate = saved_engines.has_pre_rotate;
  for (size_t e = 0; e < v.engn.size(); ++e) v.engn[e] = saved_engines.engn[e];
}

// Settings, APU and radios on the ground (cold) and in the air, one row per field.
TEST_F(FlightStartTest, SettingsAndRadiosOfGroundAndAirStarts) {
  fs_t_airports();
  veh[0].has_APU = 1;
  veh[0].has_full_bleed_air = 1;
  mnw.eq_pfc_switches = 0;
  // The getters read the live records, so the same row serves both starts.
  struct {
    const char* name;
    std::function<float()> get;
    float ground, air;
  } rows[] = {
      {"parkbrake", [] { return stg.parkbrake; }, 1.0f, 0.0f},
      {"tran_mode", [] { return float(stg.tran_mode); }, 0.0f, 3.0f},
      {"yaw_damper_on", [] { return float(stg.yaw_damper_on); }, 0.0f, 1.0f},
      {"HUD_on", [] { return float(stg.HUD_on); }, 0.0f, 1.0f},
      {"fuel_tank_sel", [] { return float(stg.fuel_tank_sel); }, 4.0f, 4.0f},
      {"cabin_vvi_set_fpm", [] { return stg.cabin_vvi_set_fpm; }, 500.0f, 500.0f},
      {"cabin_alt_set_ft", [] { return stg.cabin_alt_set_ft; }, 2000.0f, 2000.0f},
      {"cabin_alt_act_ft", [] { return stg.cabin_alt_act_ft; }, 0.0f, 2000.0f},
      {"auto_brake_lvl", [] { return float(stg.auto_brake_lvl); }, 1.0f, 1.0f},
      {"gun_armed", [] { return float(stg.gun_armed); }, 0.0f, 0.0f},
      {"APU_switch", [] { return float(stg.APU_switch); }, 0.0f, 1.0f},
      {"APU_running", [] { return float(stg.APU_running); }, 0.0f, 1.0f},
      {"bleed_air_mode", [] { return float(stg.bleed_air_mode); }, 0.0f, 2.0f},
      {"mode_fdir", [] { return float(nav.mode_fdir); }, 2.0f, 2.0f},
      {"mode_alt_", [] { return float(nav.mode_alt_); }, 9.0f, 9.0f},
      {"DME_mode", [] { return float(nav.DME_mode); }, 2.0f, 2.0f},
      {"hdg_roll_mode", [] { return float(nav.hdg_roll_mode); }, 6.0f, 6.0f},
      {"arg_mode", [] { return float(nav.arg_mode); }, 8.0f, 8.0f},
      {"audio_sel", [] { return float(nav.audio_sel); }, 10.0f, 10.0f},
      {"auto_test_timeout", [] { return nav.auto_test_timeout; }, -999.0f, -999.0f},
      {"nav_power ADF 1", [] { return float(nav.nav_power[2]); }, 2.0f, 2.0f},
      {"com_power GPS", [] { return float(nav.com_power[4]); }, 1.0f, 1.0f},
      {"RMI_L_adf", [] { return float(nav.RMI_L_adf[1]); }, 1.0f, 1.0f},
      {"gyro spin", [] { return flt[0].gyr_spin[2]; }, 0.0f, 1.0f},
      {"hydraulics", [] { return flt[0].hyd_quan[1]; }, 0.85f, 0.85f},
      {"sling length", [] { return flt[0].jett_len; }, 40.0f * 0.3048f, 40.0f * 0.3048f},
  };
  // Wrong values are planted for two rows so that their expected results must have been written by
  // the start.
  nav.nav_power[2] = 7;
  stg.gun_armed = 1;
  fs_t_start(0, 0, 608, 601);
  // The ground values are copied out now because the second start overwrites the records they come
  // from; the air values are read live in the loop.
  std::vector<float> ground;
  for (const auto& r : rows) ground.push_back(r.get());
  fs_t_start(0, 0, 608, 603);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    // On the ground at sea level the cabin is at the aircraft's few feet of height.
    const float tol = std::string(rows[i].name) == "cabin_alt_act_ft" ? 10.0f : 1e-4f;
    EXPECT_NEAR(ground[i], rows[i].ground, tol);
    EXPECT_NEAR(rows[i].get(), rows[i].air, 1e-4f);
  }
  // Without an APU or full bleed air the systems they stand for count as there.
  veh[0].has_APU = 0;
  veh[0].has_full_bleed_air = 0;
  fs_t_start(0, 0, 608, 601);
  EXPECT_EQ(stg.APU_running, 1);
  EXPECT_EQ(stg.APU_switch, 1);
  // Mode 5 is used only when there is no full bleed air system; with one, the same ground start
  // gave 0.
  EXPECT_EQ(stg.bleed_air_mode, 5);
}

// Fills the records with leftovers of an old flight, makes one start, then checks what is cleared,
// what is deliberately still there and which plug-in events are sent. Each planted value differs
// from the expected one, except where the check is that the value survives.
TEST_F(FlightStartTest, RestOfTheResetAndWhatItAnnounces) {
  fs_t_airports();
  std::memset(flt[0].fail_stat, 6, sizeof flt[0].fail_stat);
  std::snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "KLAX");
  // The blank and the extension tell two uses of the name apart: the call sign stops at the blank,
  // while the log entry loses just the extension.
  std::snprintf(veh[0].name, sizeof veh[0].name, "Trainer 2.acf");
  flt[0].pitot_ice[1] = flt[0].frame_ice = 0.5f;
  mnw.YK_roll = 0.4f;
  mnw.miss_time = 300.0f;
  mnw.dis_travelled = 1234.0f;
  grf_time_start = -1.0f;
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    nav.fms_type[e] = 2;
    // A different index per entry, so the later check can show that each keeps its own while type,
    // name and latitude are cleared.
    nav.fms_index[e] = 40 + e;
    std::snprintf(nav.fms_idstr[e], sizeof nav.fms_idstr[e], "FIX%d", e);
    nav.fms_lat[e] = 33.0f;
  }
  pat.got_file = 1;
  pat.cntr_record = 77;
  pat.hitime = 50.0f;
  // An element far into the snapshots, so clearing only the first part of the array would be
  // noticed.
  pat.snap[5999].byt_dat[0] = 1;
  pat.psi[3] = 12.0f;
  pat.warn.push_back({1.0f, 2});
  pat.mark.push_back({1.0f, "m"});
  // The highest index plus one gives the count, capped at the size of the visibility array so the
  // loop cannot write past it.
  const int local_airports = std::min(apt_lcl_max + 1, SCN_LCL_APTS);
  // With no local airports the visibility loops would pass without checking anything.
  ASSERT_GT(local_airports, 0);
  for (int i = 0; i < local_airports; ++i) scn.apt_is_vis[i] = 7;  // no mark a search writes
  // Recording begins after the preparation, so the calls examined below are those of the start.
  STANDIN_record(true);
  fs_t_start(0, 0, 608, 601);

  for (int i = 0; i < FLT_FAIL_ITEMS; ++i) ASSERT_EQ(flt[0].fail_stat[i], 0) << i;
  EXPECT_STREQ(fpl.dep_id_str, "KMMM");
  EXPECT_STREQ(fpl.arr_id_str, "KMMM");
  EXPECT_EQ(fpl.ifr, 1);
  EXPECT_EQ(fpl.mr, 1);
  EXPECT_STREQ(atc.callsign_for_us, "Trainer");
  EXPECT_FLOAT_EQ(mnw.YK_roll, 0.0f);
  EXPECT_FLOAT_EQ(mnw.miss_time, 0.0f);
  EXPECT_EQ(mnw.first_miss_cycle, 1);
  EXPECT_EQ(flt[0].update_type, 0);
  EXPECT_FLOAT_EQ(flt[0].last_time_rcvd, -9999.0f);
  EXPECT_FLOAT_EQ(flt[0].pitot_ice[1], 0.0f);
  EXPECT_FLOAT_EQ(flt[0].frame_ice, 0.0f);
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    ASSERT_EQ(nav.fms_type[e], 0) << e;
    ASSERT_EQ(nav.fms_idstr[e][0], 0) << e;
    // The index is the one field of an entry checked here that the reset leaves alone.
    ASSERT_EQ(nav.fms_index[e], 40 + e) << e;
    ASSERT_FLOAT_EQ(nav.fms_lat[e], 0.0f) << e;
  }
  // The recording's counters, snapshots and lists are cleared, but got_file and the psi track
  // planted above are kept.
  EXPECT_EQ(pat.got_file, 1);
  EXPECT_EQ(pat.cntr_record, 0);
  EXPECT_FLOAT_EQ(pat.hitime, 0.0f);
  EXPECT_EQ(pat.snap[5999].byt_dat[0], 0);
  EXPECT_FLOAT_EQ(pat.psi[3], 12.0f);
  EXPECT_TRUE(pat.warn.empty());
  EXPECT_TRUE(pat.mark.empty());
  EXPECT_STREQ(msc.log_acft[msc.log_index], "Trainer 2");
  // The view is moved to the aircraft's new place instead of staying where the old flight was
  // watched.
  EXPECT_FLOAT_EQ(ren.view_xyz[0], static_cast<float>(flt[0].dob_x));
  EXPECT_FLOAT_EQ(ren.view_xyz[1], static_cast<float>(flt[0].dob_y));

  // The start ends with the data output (the distance flown starts again from zero and the graph
  // clock from now), the view command (a whole menu command, with its own plug-in event 1) and
  // the start's plug-in event 4, in that order.
  EXPECT_EQ(mnw.dis_travelled, 0.0f);
  EXPECT_EQ(grf_time_start, mnw.totl_time);
  const std::vector<standin_call_struct> calls = STANDIN_calls();
  // Keeps just the plug-in events, each with its first argument, so other recorded calls in
  // between do not disturb the comparison of their order.
  std::vector<std::string> tail;
  for (const standin_call_struct& c : calls)
    if (c.name == "AVPEventHook")
      tail.push_back(c.name + " " + (c.args.empty() ? "" : std::to_string(int(c.args[0]))));
  EXPECT_EQ(tail, (std::vector<std::string>{"AVPEventHook 1", "AVPEventHook 4"}));
  EXPECT_EQ(ren.view_type_act, 1500);
  ASSERT_FALSE(calls.empty());
  // The start's own event must be last, so that plug-ins hear of the flight once everything else
  // is done.
  EXPECT_EQ(calls.back().name, "AVPEventHook");
  // The local airports were searched: every one's visibility mark is written again.
  for (int i = 0; i < local_airports; ++i) EXPECT_LE(scn.apt_is_vis[i], 1) << i;

  // A model under 100 lb is watched from the runway.
  const float m_max = veh[0].m_max;
  // 90 lb in kilograms, about 40.8, which is below the limit of 100 lb or 45.4 kg.
  veh[0].m_max = 90.0f * 0.45359237f;
  // Recording is started again so that the count below covers this second start alone.
  STANDIN_record(true);
  fs_t_start(0, 0, 608, 601);
  EXPECT_EQ(ren.view_type_act, 1517);
  EXPECT_EQ(STANDIN_calls_of("AVPEventHook").size(), 2u);  // the view command's, the start's
  veh[0].m_max = m_max;
}

// The extension is dropped when it is exactly .acf in either case, so Jet.acfx stays whole, and
// the name ends at its first blank. A name that is only an extension, or empty, gives an empty
// call sign.
TEST(FlightStartPieces, CallSignFromTheFileName) {
  struct {
    const char* file;
    const char* want;
  } cases[] = {{"Trainer 2.acf", "Trainer"}, {"MyPlane.ACF", "MyPlane"}, {"Glider", "Glider"},
               {"abc", "abc"},           {".acf", ""},              {"Jet.acfx", "Jet.acfx"},
               {"Big Jet", "Big"},       {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    char out[500];
    // Filling the buffer with a letter makes a missing terminator show up as trailing characters
    // in the comparison.
    std::memset(out, 'z', sizeof out);
    START_call_sign(c.file, out, sizeof out);
    EXPECT_STREQ(out, c.want);
  }
  // Four bytes hold three characters and the terminator, so a long name is cut rather than written
  // past the end.
  char small[4];
  START_call_sign("Longname.acf", small, sizeof small);
  EXPECT_STREQ(small, "Lon");
}

// Local time is zulu time plus one hour for each 15 degrees of longitude, rounded to whole hours
// and wrapped into a day of 86400 s. For -122.4 degrees that is -8.16, so -8 h: 7200 - 28800 =
// -21600, plus 86400 gives 64800.
TEST(FlightStartPieces, LocalTimeByLongitude) {
  struct {
    float zulu;
    double lon;
    float want;
  } cases[] = {{7200.0f, -122.4, 64800.0f},  // 7200 - 8 h, wrapped
               {0.0f, 7.5, 3600.0f},          // half an hour rounds away from zero
               {0.0f, -7.5, 82800.0f},
               {82800.0f, 30.0, 3600.0f},     // past midnight
               {43200.0f, 0.0, 43200.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lon);
    EXPECT_FLOAT_EQ(START_local_time(c.zulu, c.lon), c.want);
  }
}

// Gravity and sea-level density of made-up planets whose answers are known by hand.
TEST(FlightStartPieces, ApproachSpeedOnOtherPlanets) {
  // These tests have no fixture to restore the constants, so the whole record is copied here and
  // put back at the end.
  const con_struct saved = con;
  // With mu = g * rad * rad the surface gravity mu / rad^2 comes out as g, which makes the first
  // planet the reference with a factor of 1.
  const float g = 9.8f, rho = 1.225f, rad = 6.0e6f;
  struct {
    const char* name;
    // The factor wanted is the square root of the gravity ratio over the density ratio: a quarter
    // of the gravity gives 0.5, a ninth of the air gives 3, and a quarter of both cancels to 1. A
    // ratio that cannot be used counts as 1 by itself, so no air with a quarter of the gravity
    // still gives 0.5.
    float mu, rad, g, rho, want;
  } cases[] = {
      {"Earth-like", g * rad * rad, rad, g, rho, 1.0f},
      {"a quarter of the gravity", g * rad * rad / 4.0f, rad, g, rho, 0.5f},
      {"a quarter of the gravity and of the air", g * rad * rad / 4.0f, rad, g, rho / 4.0f, 1.0f},
      {"a ninth of the air", g * rad * rad, rad, g, rho / 9.0f, 3.0f},
      {"no radius", g * rad * rad, 0.0f, g, rho, 1.0f},
      {"negative gravity constant", -g * rad * rad, rad, g, rho, 1.0f},
      {"no air", g * rad * rad, rad, g, 0.0f, 1.0f},
      {"no air and a quarter of the gravity", g * rad * rad / 4.0f, rad, g, 0.0f, 0.5f},
      {"not a number", std::nanf(""), rad, g, rho, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    con.planet_mu = c.mu;
    con.planet_rad = c.rad;
    // con.g stays at the reference value in every case; the planet's own gravity varies through
    // planet_mu and planet_rad.
    con.g = c.g;
    con.sl_r_met = c.rho;
    const float v = START_approach_speed(60.0f);
    ASSERT_TRUE(std::isfinite(v));
    // The tolerance is a thousandth of the 60 passed in, that is 0.06, for float rounding in mu,
    // which is around 3.5e14.
    EXPECT_NEAR(v, 60.0f * c.want, 1e-3f * 60.0f);
  }
  con = saved;
}

}  // namespace
