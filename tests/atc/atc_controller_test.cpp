// The controller's replies, its approach vectoring and the background traffic, with the aircraft
// and the facilities placed in the local frame so distances and bearings are known by hand.
#include "atc/atc_controller.h"

#include <cmath>
#include <functional>
#include <limits>

#include "aircraft/files/acf_defaults.h"
#include "atc/atc_hooks.h"
#include "platform/random.h"
#include "tests/atc/atc_dialogue_fixture.h"
#include "tests/support/call_record.h"

namespace {

// Metres in a nautical mile. Positions in the local frame are metres, so 10 * kNm is 18520 m,
// which the controller speaks as 10 miles.
constexpr double kNm = 1852.0;
constexpr double kPi = 3.14159265358979323846;
// Kept to full double precision because the glide path test searches for the neighbouring double
// at which an angle crosses its limit.
constexpr double kDegPerRad = 57.295779513082320876798154814105;

class atc_controller_test : public atc_dialogue_fixture {
 protected:
  void SetUp() override {
    atc_dialogue_fixture::SetUp();
    // The simulator's loading and placing, as the dialogue calls them through its hook record.
    atc_hooks_struct h;
    // Notes the slot number and reads no file, so a test can count the loads.
    h.load_aircraft = [](int p) {
      STANDIN_note("load_plane", {double(p)});
      return 0;
    };
    // Notes its eight arguments in the order of the signature and moves nothing. The flt entry
    // keeps the position the test gave it, and the spoken distance stays predictable.
    h.place_aircraft = [](int p, float the, float psi, float phi, float x, float y, float z,
                          float v) { STANDIN_note("init_flt_p", {double(p), the, psi, phi, x, y, z, v}); };
    ATC_set_hooks(h);
    // The aircraft's latitude and longitude must agree with its local position, or bearings to
    // airports, which are stored by latitude and longitude, would not match the distances the
    // tests lay out.
    lat_lon_at(0, 0, &lat0_, &lon0_);
    flt[0].dob_lat = lat0_;
    flt[0].dob_lon = lon0_;
  }
  void TearDown() override {
    ATC_set_hooks(atc_hooks_struct());
    atc_dialogue_fixture::TearDown();
  }
  float lat0_ = 0, lon0_ = 0;
};

std::string opening() { return ATC_TEST_OPENING; }

// A request for a facility is the word "request", a three-letter code and the facility's name with
// no blank between them, as in "request VECAlpha Field". Requests about no facility, such as
// "WIN", are the bare word. Matching is by case: "win" gets the same answer as an unknown code.
TEST_F(atc_controller_test, RepliesToTheRequests) {
  struct row {
    const char* name;
    std::function<void()> setup;
    std::string request;
    std::string reply;
  } rows[] = {
      {"vectors", [] {}, "request VECAlpha Field",
       opening() + "turn left heading 3 6 0 vectors Alpha Field.. They are about 10 miles from "
                   "your current position."},
      {"vectors behind", [] { flt[0].psi_mag_act = 90.0f; }, "request VECAlpha Field",
       opening() + "turn left heading 3 6 0 vectors Alpha Field.. They are about 10 miles from "
                   "your current position."},
      {"vectors to the right", [] { flt[0].psi_mag_act = 270.0f; }, "request VECAlpha Field",
       opening() + "turn right heading 3 6 0 vectors Alpha Field.. They are about 10 miles from "
                   "your current position."},
      {"landing in calm wind", [] {}, "request LANAlpha Field",
       opening() + "Wind calm, cleared to land runway 0 9 left Alpha Field."},
      {"taxi", [] {}, "request TAXAlpha Field", opening() + "taxi runway 0 9 left."},
      {"take-off", [] {}, "request TAKAlpha Field",
       opening() + "fly runway heading cleared for take off runway 0 9 left."},
      {"wind check",
       [] {
         // The wind of 12.9 knots is said as 12, cut off and not rounded. The shear direction of
         // 20 degrees spreads 270 into 250 to 290, and the shear speed of 8 knots lifts the gust
         // to 20.
         atm.set_wind_dir_mag[0] = 270.0f, atm.set_wind_spd_kts[0] = 12.9f;
         atm.set_shear_dir[0] = 20.0f, atm.set_shear_spd_kts[0] = 8.0f;
       },
       "WIN", opening() + "Wind shear alert. Wind 2 7 0 at 12 variable 2 5 0 to 2 9 0 gust 20."},
      {"altimeter", [] {}, "ALTIMETER", opening() + "altimeter 2992."},
      {"missed approach", [] { fpl.onfile = fpl.activated = 1; }, "MIS",
       opening() + "understand missed approach. Hold as published. Say intentions when able."},
      {"unknown", [] {}, "request ILX", opening() + "say again please"},
      {"empty", [] {}, "", opening() + "say again please"},
      {"lower case", [] {}, "win", opening() + "say again please"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // World, weather and plan are rebuilt before the row's own setup runs, so that setup has the
    // last word and the wind of one row cannot reach the next.
    vec_apt.clear();
    add_airport("Alpha Field", 0, -10 * kNm, {{"09L", 90, 2000}});
    atm = atm_struct{};
    // At heading 0 the field is straight ahead and the reply still names a side, left. The rows
    // that start from 90 and 270 override this to show the shorter turn: left from 90, right from
    // 270.
    flt[0].psi_mag_act = 0.0f;
    fpl = fpl_struct{};
    r.setup();
    clear_spoken();
    controller_respond(r.request);
    EXPECT_EQ(last_spoken(), r.reply);
    // The text check sees just the last message; the count shows that nothing else was said before
    // it.
    EXPECT_EQ(spoken().size(), 1u);
  }
  EXPECT_EQ(fpl.onfile, 0);
  EXPECT_EQ(fpl.activated, 0);
}

// A ship is offered only while it lies inside a region somewhat smaller than the local one, with
// the edge itself counted as outside. The rows go past the limit on x in both directions and sit
// exactly on it in z.
TEST_F(atc_controller_test, ShipsInsideTheShrunkRegionOnly) {
  struct row {
    const char* request;
    // Index into the boat arrays: 0 answers the carrier request, 1 the frigate request.
    int ship;
    float x, z;
    std::string reply;
    // Value of the draw_boats setting after the reply: a ship that was found switches boat drawing
    // on, a failed search leaves it off.
    int drawn;
  } rows[] = {
      // 15 m/s is 29.16 knots, 10 m/s 19.44.
      {"CAR", 0, 0, -5 * kNm,
       opening() + "turn left heading 3 6 0 vectors for the nearest carrier, he is 5 miles from "
                   "your current position, heading 0 9 0 degrees at 29 knots.",
       1},
      {"FRI", 1, 0, -5 * kNm,
       opening() + "turn left heading 3 6 0 vectors for the nearest frigate, he is 5 miles from "
                   "your current position, heading 0 9 0 degrees at 19 knots.",
       1},
      {"CAR", 0, 98000, 0,
       opening() + " I could not find any carriers in the area! You might head over to the "
                   "ocean for this...",
       0},
      {"CAR", 0, 0, -97500,  // on the shrunk edge: outside
       opening() + " I could not find any carriers in the area! You might head over to the "
                   "ocean for this...",
       0},
      {"FRI", 1, -99000, 0,
       opening() + " I could not find any frigates in the area! You might head over to the "
                   "ocean for this...",
       0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.reply);
    // Both ships are first parked 200 km away, so the ship a row does not mention, or one left by
    // the previous row, cannot be the one found.
    env.boat_x[0] = env.boat_x[1] = 200000.0f;
    env.boat_z[0] = env.boat_z[1] = 0.0f;
    env.boat_x[r.ship] = r.x;
    env.boat_z[r.ship] = r.z;
    // East, spoken digit by digit as "0 9 0".
    env.boat_psi[r.ship] = 90.0f;
    *DRAW_settings().draw_boats = 0;
    atc.vectors_in_progress = 1;
    clear_spoken();
    controller_respond(r.request);
    EXPECT_EQ(last_spoken(), r.reply);
    EXPECT_EQ(*DRAW_settings().draw_boats, r.drawn);
  }
}

// Three requests in a row share slot 1. The second leaves the tanker's path there, which is why
// the third does not need to set it again.
TEST_F(atc_controller_test, TankerIsPlacedOnlyWhenSlotOneHoldsAnotherAircraft) {
  const std::string at_20_nm =
      opening() + "turn left heading 3 6 0 vectors for the nearest tanker, he is 20 miles from "
                  "your current position, heading 1 8 0 degrees at 400 knots true at flight "
                  "level 250.";
  // 20 nm due north of the user and flying south, which gives the "20 miles" and "heading 1 8 0"
  // of the expected reply.
  flt[1].dob_x = 0, flt[1].dob_z = -20 * kNm, flt[1].psi = 180.0f;

  // Already there: not moved.
  std::strcpy(veh[1].path, ACF_TANKER_AIRCRAFT);
  atc.vectors_in_progress = 1;
  controller_respond("TAN");
  EXPECT_EQ(last_spoken(), at_20_nm);
  EXPECT_TRUE(STANDIN_calls_of("load_plane").empty());
  EXPECT_TRUE(STANDIN_calls_of("init_flt_p").empty());
  // A tanker request ends any vectoring that was under way.
  EXPECT_EQ(atc.vectors_in_progress, 0);

  // Another aircraft in slot 1: the tanker is loaded and placed. The last draw of the generator
  // puts it 10 nm east and 10 nm south, heading 360, at 25000 ft and 400 knots.
  clear_spoken();
  std::strcpy(veh[1].path, "Aircraft:General Aviation:Trainer:Trainer.acf");
  // Fixes the random placement at one end of its range, so the arguments below can be written as
  // exact numbers.
  PLAT_rand_force(32767);
  controller_respond("TAN");
  EXPECT_STREQ(veh[1].path, ACF_TANKER_AIRCRAFT);
  const auto loads = STANDIN_calls_of("load_plane");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].args, std::vector<double>{1.0});
  const auto places = STANDIN_calls_of("init_flt_p");
  ASSERT_EQ(places.size(), 1u);
  // In the order of place_aircraft: slot, pitch, heading, roll, x, y, z, speed. The height is
  // 25000 ft * 0.3048 = 7620 m and the speed 400 knots * 0.514444 = 205.8 m/s.
  const std::vector<double> expect = {1, 0, 360, 0, 10 * kNm, 7620, 10 * kNm, 400 * 0.514444};
  // Must stop the test on a mismatch, since the loop indexes both lists by the expected size.
  ASSERT_EQ(places[0].args.size(), expect.size());
  for (size_t i = 0; i < expect.size(); i++)
    EXPECT_NEAR(places[0].args[i], expect[i], 0.05) << "argument " << i;
  EXPECT_EQ(last_spoken(), at_20_nm);  // the stand-in placed nothing: the tanker stayed put

  // Under half a mile: the call opening alone.
  clear_spoken();
  // 900 m is 0.49 nm, just under the half mile of 926 m.
  flt[1].dob_z = -900.0;
  controller_respond("TAN");
  EXPECT_EQ(last_spoken(), opening());
}

// Brightness moves in steps of 0.25 between 0.5 and 1.0. A request at the limit is refused in
// words and leaves the ratio alone, and so does any request in the rows with the lights switched
// off.
TEST_F(atc_controller_test, RunwayLights) {
  struct row {
    int lights_on;
    float ratio;
    const char* request;
    const char* reply;
    float ratio_after;
  } rows[] = {
      {1, 1.0f, "BRI", "the lights are already on at max!", 1.0f},
      {1, 0.75f, "BRI", "OK how does this look?", 1.0f},
      {1, 0.5f, "BRI", "OK how does this look?", 0.75f},
      {1, 0.5f, "DIM", "they are as dim as they will go!", 0.5f},
      {1, 0.75f, "DIM", "OK how does this look?", 0.5f},
      {1, 1.0f, "DIM", "OK how does this look?", 0.75f},
      {0, 0.75f, "BRI", "we are not running the lights right now.", 0.75f},
      {0, 0.75f, "DIM", "we are not running the lights right now.", 0.75f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.request << " from " << r.ratio);
    skyc.runway_lites_on_priv = r.lights_on;
    ren.apt_lite_rat = r.ratio;
    controller_respond(r.request);
    EXPECT_EQ(last_spoken(), opening() + r.reply);
    // Exact comparison is sound here because 0.5, 0.75 and 1.0 have exact float values.
    EXPECT_EQ(ren.apt_lite_rat, r.ratio_after);
  }
}

// An emergency call picks the nearest usable airport from the region's list and drops whatever
// plan or vectoring was active.
TEST_F(atc_controller_test, EmergencyVectorsToTheNearestAirport) {
  struct row {
    const char* name;
    std::function<void()> setup;
    std::string reply;
  } rows[] = {
      {"region",
       [] {
         // The order of adding matters: make_local takes indices into vec_apt, so Far is 0, Lake 1
         // and Near 2. Lake is closest at 1 nm but is passed over for its type, which leaves Near
         // at 5 nm ahead of Far at 20.
         add_airport("Far", 0, -20 * kNm, {{"09", 90, 1000}});
         add_airport("Lake", 0, -1 * kNm, {{"09", 90, 1000}});
         vec_apt.back().apt_type = 16;  // seaplane bases are no place to land
         add_airport("Near", 0, -5 * kNm, {{"09", 90, 1000}});
         make_local({0, 1, 2});
       },
       opening() + "squawk 7 7 0 0 turn left heading 3 6 0 vectors Near, they are about 5 miles "
                   "from your current position."},
      {"no airport in the region",
       [] {
         // The airport exists in the world but not in the region's list. The reply then carries
         // its direction and distance with no name.
         add_airport("First", 0, -10 * kNm, {{"09", 90, 1000}});
         make_local({});
       },
       opening() + "squawk 7 7 0 0 turn left heading 3 6 0 vectors , they are about 10 miles "
                   "from your current position."},
      {"stale region list", [] { make_local({5, -3}); }, opening() + "squawk 7 7 0 0 "},
      {"no airport at all", [] { make_local({}); }, opening() + "squawk 7 7 0 0 "},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Emptying the list makes the indices in the setups count from 0 again. It also leaves the 5
    // and -3 of the stale row pointing at no airport, and that reply must stop after the squawk
    // code.
    vec_apt.clear();
    r.setup();
    // Plan, phase and vectoring all start as non-zero, so the zero total at the end of the row
    // proves that the call cleared them.
    fpl.onfile = fpl.activated = 1;
    atc.plan_phase = 5;
    atc.vectors_in_progress = 1;
    clear_spoken();
    controller_respond("DEC");
    EXPECT_EQ(last_spoken(), r.reply);
    EXPECT_EQ(fpl.onfile + fpl.activated + atc.plan_phase + atc.vectors_in_progress, 0);
  }
}

// One approach followed in time: first vector, silence, traffic call, altitude reminder, hand-off.
// Each step relies on the state left by the one before, so the steps cannot be reordered, and the
// clock must move forward between them.
TEST_F(atc_controller_test, IlsVectoringFromFirstCallToHandOff) {
  add_navaid(4, "ILS 09", 0, 0, 90);
  add_airport("Far Field", 0, -50 * kNm, {{"09", 90, 1000}});
  add_airport("Near Field", 2000, 0, {{"09", 90, 1000}});
  make_local({0, 1});
  double nx = 0, nz = 0;
  // The navaid is stored by latitude and longitude, so its local position is read back and the
  // aircraft is placed relative to that, not to the 0, 0 passed in.
  local_of(vec_nav[0].lat, vec_nav[0].lon, &nx, &nz);
  // 16 nm west on the centreline, heading south, at 5000 ft over sea-level ground, 100 knots.
  flt[0].dob_x = nx - 16 * kNm, flt[0].dob_z = nz;
  flt[0].psi = flt[0].psi_mag_act = 180.0f;
  // Height above sea level and local height are the same number, 1524 m, which puts the ground at
  // sea level. It is 1000 ft under the altitude to be assigned, hence "climb".
  flt[0].dob_ele = flt[0].dob_y = 5000 * 0.3048;

  // The final approach point lies 9 nm west of the localizer, the intercept point 1.1 x 1.5 nm
  // south of it: bearing atan2(7 nm, -1.65 nm) = 103.3 degrees, 7.19 nm away; the lead
  // asin(1.5 / 7.19) = 12 degrees brings the heading to 91, said 0 9 0. Within 30 nm of the
  // localizer the altitude is 6000 ft.
  controller_respond("request ILSILS 09");
  EXPECT_EQ(last_spoken(), opening() +
                               "turn left heading 0 9 0 climb and maintain 6000 feet vectors ILS "
                               "09, if you would like another approach instead just tell me.");
  EXPECT_EQ(atc.vectors_in_progress, 1);
  // The request is kept word for word. Passing command_string back in, as the test does from here
  // on, counts as a repeat of the running approach and not as a new one.
  EXPECT_STREQ(atc.command_string, "request ILSILS 09");

  // The aircraft step's repeats within the pace interval say nothing.
  clear_spoken();
  mnw.totl_time = 1005.0f;
  controller_respond(atc.command_string);
  EXPECT_TRUE(spoken().empty());

  // Holding the assigned heading and altitude: no new vector, a traffic call instead, and none
  // while the last message still shows.
  flt[0].dob_ele = flt[0].dob_y = 6000 * 0.3048;
  mnw.totl_time = 1100.0f;
  // A timeout later than real_time means a message is still on show, so even with the pace
  // interval over nothing may be said.
  stl.verbal_timeout = mnw.real_time + 5.0f;
  controller_respond(atc.command_string);
  EXPECT_TRUE(spoken().empty());
  mnw.totl_time = 1200.0f;
  stl.verbal_timeout = 0.0f;
  controller_respond(atc.command_string);
  ASSERT_EQ(spoken().size(), 1u);
  // rfind with position 0 looks at the start of the text only: a traffic call must not open with
  // the user's own call name.
  EXPECT_NE(last_spoken().rfind("Trainer", 0), 0u) << last_spoken();
  EXPECT_EQ(atc.vectors_in_progress, 1);

  // Descending below the altitude given: said again.
  clear_spoken();
  // 500 ft under the assigned 6000 and sinking at 500 ft a minute. The reminder repeats the
  // altitude alone, with no turn.
  flt[0].dob_ele = flt[0].dob_y = 5500 * 0.3048;
  flt[0].Vh_fpm = -500.0f;
  mnw.totl_time = 1300.0f;
  controller_respond(atc.command_string);
  EXPECT_EQ(last_spoken(), opening() + "climb and maintain 6000 feet.");

  // Turned onto the course within 8 degrees of it and 20 nm: handed to the tower.
  clear_spoken();
  flt[0].psi = flt[0].psi_mag_act = 90.0f;
  mnw.totl_time = 1400.0f;
  controller_respond(atc.command_string);
  EXPECT_EQ(last_spoken(),
            opening() + "intercept localizer altimeter 2992 cleared ILS 09 contact tower.");
  // The hand-off ends the vectoring, moves the plan to phase 7 and waits for the pilot to change
  // frequency. It also files and activates a plan to airport 1, Near Field, which stands 2 km from
  // the localizer while Far Field is 50 nm away.
  EXPECT_EQ(atc.vectors_in_progress, 0);
  EXPECT_EQ(atc.plan_phase, 7);
  EXPECT_EQ(atc.waiting_new_frq, 1);
  EXPECT_EQ(fpl.onfile, 1);
  EXPECT_EQ(fpl.activated, 1);
  EXPECT_EQ(atc.plan_apt_wrl, 1);
}

TEST_F(atc_controller_test, VectorAltitudeFollowsDistanceAndTerrain) {
  // 25 nm out the altitude is the localizer's elevation + 6000 ft, raised to 1500 ft over the
  // terrain and then rounded to 500 ft: terrain at 9000 ft gives 10500, at 4480 ft 5980 stays
  // 6000, at 4760 ft 6260 becomes 6500.
  add_navaid(5, "LOC 09", 0, 0, 90);
  double nx = 0, nz = 0;
  local_of(vec_nav[0].lat, vec_nav[0].lon, &nx, &nz);
  flt[0].dob_x = nx - 25 * kNm, flt[0].dob_z = nz;
  flt[0].psi = flt[0].psi_mag_act = 180.0f;
  fpl.cruise_alt = 20000;
  struct row {
    double terrain_ft;
    const char* altitude;
  } rows[] = {{0, "6000"}, {9000, "10500"}, {4480, "6000"}, {4760, "6500"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.terrain_ft);
    // Makes each row a first request; with vectoring still on it would be taken as a repeat and
    // held to the pace interval.
    atc.vectors_in_progress = 0;
    // Above the highest altitude in the table, 10500 ft, so every row is told to descend.
    flt[0].dob_ele = 12000 * 0.3048;
    // The terrain's elevation is the difference of the two heights: for the 9000 ft row the
    // aircraft is at 12000 ft and 3000 ft above the ground.
    flt[0].dob_y = (12000 - r.terrain_ft) * 0.3048;  // height above the local terrain origin
    flt[0].terrain_y_cg = 0.0f;
    clear_spoken();
    controller_respond("request LOCLOC 09");
    EXPECT_NE(last_spoken().find(std::string("descend and maintain ") + r.altitude + " feet"),
              std::string::npos)
        << last_spoken();
  }
}

// Each row makes a first request, which gives vectors, then repeats it once the pace interval is
// over to hear the talk-down. The rows find the edges of the phrases: a heading 5 degrees off
// still passes and 6 does not.
TEST_F(atc_controller_test, PrecisionApproachTalkDown) {
  // The glide slope's heading field carries its angle in the thousands: 3090 is course 090.
  add_navaid(6, "GS 09 PAR APPROACH", 0, 0, 3090);
  double nx = 0, nz = 0;
  local_of(vec_nav[0].lat, vec_nav[0].lon, &nx, &nz);
  struct row {
    const char* name;
    // z_off is metres south of the centreline and gs_deg the elevation angle seen from the navaid.
    // Below 2.0 degrees is "well below", 2.0 and 2.05 are "slightly below", 3.0 is on the path,
    // 3.5 "slightly above" and 4.5 "well above".
    double z_off, gs_deg;
    float psi_mag;
    // Wheel contact: any is set as soon as one wheel touches, all when every wheel is down.
    int any, all;
    const char* talk;  // after the remark, if any
    bool remark;
  } rows[] = {
      {"on course", 0, 3.0, 90, 0, 0, "heading is OK, on glide path.", false},
      {"five off", 0, 3.0, 95, 0, 0, "heading is OK, on glide path.", false},
      {"six off", 0, 3.0, 96, 0, 0, "turn left heading 0 9 0, on glide path.", false},
      // 300 m south: 4.6 degrees left of the course, twice that back: 080.
      {"left of course", 300, 3.0, 90, 0, 0, "turn left heading 0 8 0, on glide path.", false},
      {"well below", 0, 1.9, 90, 0, 0, "heading is OK, well below glide path.", false},
      {"exactly two degrees", 0, 2.0, 90, 0, 0, "heading is OK, slightly below glide path.", false},
      {"slightly below", 0, 2.05, 90, 0, 0, "heading is OK, slightly below glide path.", false},
      {"slightly above", 0, 3.5, 90, 0, 0, "heading is OK, slightly above glide path.", false},
      {"well above", 0, 4.5, 90, 0, 0, "heading is OK, well above glide path.", false},
      {"some wheels down", 0, 3.0, 90, 1, 0, "heading is OK, on glide path.", true},
      {"all wheels down", 0, 3.0, 90, 1, 1, "", true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The first request gives vectors and names the approach by the navaid's first 8 letters.
    atc.vectors_in_progress = 0;
    atc.plan_phase = 0;
    mnw.totl_time = 1000.0f;
    flt[0].dob_x = nx - 2 * kNm, flt[0].dob_z = nz + r.z_off;
    flt[0].psi = 90.0f;
    flt[0].psi_mag_act = r.psi_mag;
    // The first request is made airborne. The row's wheel contact is applied later, before the
    // repeat, so that the touchdown is met by the talk-down.
    flt[0].onground_any = flt[0].onground_all = 0;
    // The elevation angle is atan2(height, distance); the height is the least one whose angle
    // is not below the row's, so 2.0 lies exactly on the boundary.
    const double d = std::hypot(nx - flt[0].dob_x, nz - flt[0].dob_z);
    // The tangent gives a first guess, about 194 m for 3 degrees at 2 nm, but rounding may land it
    // on either side of the limit. The loops below step up until the angle is reached, then down
    // as long as the next lower height still reaches it.
    double h = d * std::tan(r.gs_deg * kPi / 180.0);
    const auto angle = [d](double height) { return std::atan2(height, d) * kDegPerRad; };
    while (angle(h) < r.gs_deg) h = std::nextafter(h, 1e9);
    while (angle(std::nextafter(h, -1e9)) >= r.gs_deg) h = std::nextafter(h, -1e9);
    flt[0].dob_ele = h;
    clear_spoken();
    controller_respond("request PARGS 09 PAR APPROACH");
    EXPECT_NE(last_spoken().find(" vectors GS 09 PA, if you would like"), std::string::npos)
        << last_spoken();
    // Without vectoring under way, the repeat below would test a first request again and not the
    // talk-down.
    ASSERT_EQ(atc.vectors_in_progress, 1);
    // Within the pace interval of 15..20 s nothing; after it the talk-down.
    clear_spoken();
    flt[0].onground_any = r.any;
    flt[0].onground_all = r.all;
    // 14.9 s is shorter than the shortest interval and 20 s reaches the longest, so both checks
    // hold wherever in 15..20 s the interval falls.
    mnw.totl_time = 1014.9f;
    controller_respond(atc.command_string);
    EXPECT_TRUE(spoken().empty());
    mnw.totl_time = 1020.0f;
    controller_respond(atc.command_string);
    const std::string said = last_spoken();
    // substr throws when its start lies beyond the end. The min turns a reply shorter than the
    // opening into an empty rest, so the test reports a mismatch and goes on.
    std::string rest = said.substr(std::min(said.size(), opening().size()));
    EXPECT_EQ(said.substr(0, opening().size()), opening());
    if (r.remark) {
      // Touchdown earns one of two remarks and either is accepted. Their lengths, 9 and 32
      // characters, are cut off so that what remains is the guidance: still given with some wheels
      // down, empty with all of them down.
      const bool good = rest.rfind("good job.", 0) == 0;
      const bool rare = rest.rfind("I have not done that in a while!", 0) == 0;
      EXPECT_TRUE(good || rare) << said;
      rest = rest.substr(good ? 9 : rare ? 32 : 0);
      // The first wheel on the ground is enough to end the vectoring and move the plan to phase 8.
      EXPECT_EQ(atc.vectors_in_progress, 0);
      EXPECT_EQ(atc.plan_phase, 8);
    }
    EXPECT_EQ(rest, r.talk) << said;
  }
}

// make_random_call returns 1 when it gave the user a vector and raises waiting_new_frq when it
// told the user to change frequency. Its two arguments permit these; with both 0 it may speak to
// other aircraft only.
TEST_F(atc_controller_test, RandomTrafficNeverAddressesTheUserUnlessAllowed) {
  flt[0].psi_mag_act = 123.0f;
  mnw.real_time = 1000.0f;
  int to_user = 0;
  for (int i = 0; i < 1000; i++) {
    stl.verbal_timeout = 0.0f;
    clear_spoken();
    to_user += make_random_call(0, 0);
    // These are asserts so that a broken rule stops at the first bad call and does not print up to
    // a thousand failures.
    ASSERT_EQ(spoken().size(), 1u);
    ASSERT_NE(last_spoken().rfind("Trainer", 0), 0u) << last_spoken();
    ASSERT_EQ(atc.waiting_new_frq, 0);
  }
  EXPECT_EQ(to_user, 0);

  // While a message shows: silent.
  clear_spoken();
  stl.verbal_timeout = mnw.real_time + 1.0f;
  EXPECT_EQ(make_random_call(1, 1), 0);
  EXPECT_TRUE(spoken().empty());

  // Allowed, about one call in forty is a vector or a frequency change for the user.
  int vectors = 0, changes = 0;
  for (int i = 0; i < 1000; i++) {
    stl.verbal_timeout = 0.0f;
    // A frequency change leaves this set, and without the reset a single change would be counted
    // again in each later round.
    atc.waiting_new_frq = 0;
    clear_spoken();
    const int r = make_random_call(1, 1);
    vectors += r;
    changes += atc.waiting_new_frq;
    if (r) {
      EXPECT_NE(last_spoken().find(" vectors around a "), std::string::npos);
    }
    if (atc.waiting_new_frq) {
      EXPECT_NE(last_spoken().find("contact center on 1 "), std::string::npos);
    }
  }
  // At about one call in forty, a thousand calls give some 25 for the user. The test asks only
  // that both kinds occur, since the exact split depends on the generator.
  EXPECT_GT(vectors, 0);
  EXPECT_GT(changes, 0);
}

// Unknown names, names too long to keep, airports with data missing and NaN values must each end
// in a spoken reply, with the vectoring flag in a known state.
TEST_F(atc_controller_test, OutsideNamesAndValuesAreAnsweredNotAlerted) {
  const std::string long_name(600, 'N');
  // 11 characters of "request ILS", 1 blank and 487 letters make the 499.
  const std::string fitting(487, 'F');  // with "request ILS" and a blank: 499 characters
  add_navaid(4, long_name, 0, -3 * kNm, 90);
  // The blank belongs to the navaid's name, because the name starts directly after the
  // three-letter code in a request.
  add_navaid(4, " " + fitting, 0, -3 * kNm, 90);
  add_airport("Alpha Field", 0, -10 * kNm, {{"09L", 90, 2000}});
  vec_apt_struct bare;
  bare.apt_name = "Bare Field";
  vec_sta_struct sta;
  lat_lon_at(0, -10 * kNm, &sta.lat, &sta.lon);
  // A station position is all this airport has. Vectors to it still work, while landing and taxi
  // replies leave the place of the runway name empty.
  bare.sta.push_back(sta);
  vec_apt.push_back(bare);
  // Neither runway nor station, so there is no position to steer to and the request is turned
  // down.
  vec_apt_struct nowhere;
  nowhere.apt_name = "Nowhere Field";
  vec_apt.push_back(nowhere);

  struct row {
    const char* name;
    std::string request;
    std::function<void()> setup;
    std::string reply;
    int vectoring_after;
  } rows[] = {
      {"unknown facility", "request VECMissing Field", [] {}, opening() + "say again please", 0},
      {"stale repeat", "request ILSGone 09", [] {}, opening() + "say again please", 0},
      {"600-character name", "request ILS" + long_name, [] {}, opening() + "say again please", 0},
      {"airport without runways", "request LANBare Field", [] {},
       opening() + "Wind calm, cleared to land  Bare Field.", 1},
      {"taxi without runways", "request TAXBare Field", [] {}, opening() + "taxi .", 1},
      {"vectors without runways", "request VECBare Field", [] {},
       opening() + "turn left heading 3 6 0 vectors Bare Field.. They are about 10 miles from "
                   "your current position.",
       1},
      {"airport without any position", "request VECNowhere Field", [] {},
       opening() + "say again please", 0},
      {"NaN magnetic variation", "request VECAlpha Field",
       [] { env.mag_var = std::numeric_limits<float>::quiet_NaN(); },
       opening() + "turn left heading 3 6 0 vectors Alpha Field.. They are about 10 miles from "
                   "your current position.",
       1},
      {"NaN ship heading", "CAR",
       [] {
         env.boat_x[0] = 0, env.boat_z[0] = -5 * kNm;
         // An undefined heading is spoken as 3 6 0, and the rest of the reply stays as for a
         // normal ship.
         env.boat_psi[0] = std::numeric_limits<float>::quiet_NaN();
       },
       opening() + "turn left heading 3 6 0 vectors for the nearest carrier, he is 5 miles from "
                   "your current position, heading 3 6 0 degrees at 29 knots.",
       0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Undoes the NaN that one row puts here, before the next row's setup runs.
    env.mag_var = 0.0f;
    // Starts as on, so a 0 afterwards shows that the request ended the vectoring: refused requests
    // do, and so does the ship request. The answered facility requests leave it on.
    atc.vectors_in_progress = 1;
    r.setup();
    clear_spoken();
    controller_respond(r.request);
    EXPECT_EQ(last_spoken(), r.reply);
    EXPECT_EQ(atc.vectors_in_progress, r.vectoring_after);
  }

  // The longest request that fits is kept whole, with its terminator.
  atc.vectors_in_progress = 0;
  env.mag_var = std::numeric_limits<float>::quiet_NaN();
  clear_spoken();
  const std::string request = "request ILS " + fitting;
  // Guards the arithmetic above: if the prefix or the name changed length, the two checks below
  // would no longer sit on either side of the limit.
  ASSERT_EQ(request.size(), 499u);
  controller_respond(request);
  EXPECT_EQ(atc.vectors_in_progress, 1);
  // 499 characters and the terminator take 500 bytes, and a shortened copy would no longer match
  // the navaid's name when the request is repeated.
  EXPECT_EQ(std::string(atc.command_string), request);
  // Two blanks in the expected text: one from the sentence, one that starts the navaid's name.
  EXPECT_NE(last_spoken().find("vectors  " + fitting), std::string::npos);
  // One more character does not fit.
  atc.vectors_in_progress = 1;
  clear_spoken();
  controller_respond(request + "F");
  EXPECT_EQ(last_spoken(), opening() + "say again please");
  EXPECT_EQ(atc.vectors_in_progress, 0);
}

}  // namespace
