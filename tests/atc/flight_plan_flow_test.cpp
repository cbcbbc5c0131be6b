// The flight-plan sequence step by step: which message and which phase for which state, with
// every random draw forced to the bottom of its range (frequency 118.00, squawk 0000, the
// shortest waits) unless a row says otherwise.
#include "atc/flight_plan_flow.h"

#include <cmath>
#include <functional>

#include "atc/flight_plan_flow_internal.h"
#include "core/msc_struct.h"
#include "platform/random.h"
#include "tests/atc/atc_dialogue_fixture.h"

namespace {

// Drives handle_plan through phase 0 and phases 3 to 9 of a flight plan and checks what is spoken,
// the phase it leaves behind and whether it now waits for a check-in on a new frequency. The
// fixture places the aircraft over a departure airport with a destination to the north, and the
// tests mostly write atc.plan_phase directly instead of flying through the earlier phases.
// handle_plan(0) is a plain tick and handle_plan(1) the user's check-in. Time is mnw.totl_time,
// set by hand, so a wait can be probed just before and just after its end. handle_plan keeps state
// between calls, which is why the fixture resets it around each test.
constexpr double kFpfNm = 1852.0;
constexpr double kFpfFt = 0.3048;
const char* const kFpfDest = "San Bernardino International";

class flight_plan_flow_test : public atc_dialogue_fixture {
 protected:
  msc_struct saved_msc_ = msc;

  void SetUp() override {
    atc_dialogue_fixture::SetUp();
    // Copied after the base SetUp because make_airports overwrites msc.loc_apt_wrl; TearDown puts
    // the whole record back before the base class cleans up.
    saved_msc_ = msc;
    handle_plan_reset();
    PLAT_rand_force(0);
    lat_lon_at(0, 0, &lat0_, &lon0_);
    flt[0].dob_lat = lat0_;
    flt[0].dob_lon = lon0_;
    fpl.onfile = fpl.activated = 1;
    fpl.ifr = 1;
  }
  void TearDown() override {
    // Ends the forced draws, which would otherwise carry over into whatever test runs next.
    PLAT_rand_reset();
    handle_plan_reset();
    msc = saved_msc_;
    atc_dialogue_fixture::TearDown();
  }
  // The destination (towered unless told) dz_nm north of the aircraft with runway 09L, and the
  // departure airport under the aircraft; the plan goes to the destination.
  void make_airports(double dz_nm, int dest_towered = 1, int dep_towered = 1, double dep_ele_ft = 0) {
    vec_apt.clear();
    // North is negative z, hence the minus sign. As the list was just emptied, the destination
    // gets index 0 and the departure airport index 1; the tests on stale indices and on a
    // destination without runways count on that.
    const int dest = add_airport(kFpfDest, 0, -dz_nm * kFpfNm, {{"09L", 90, 2000}}, dest_towered);
    const int dep = add_airport("Departure Field", 0, 0, {{"27", 270, 1500}}, dep_towered);
    vec_apt[static_cast<size_t>(dep)].ele = static_cast<float>(dep_ele_ft * kFpfFt);
    atc.plan_apt_wrl = dest;
    msc.loc_apt_wrl = dep;
  }
  float lat0_ = 0, lon0_ = 0;
};

std::string fpf_opening() { return ATC_TEST_OPENING; }

// The ground flag is decisive first, then the departure tower, then IFR or VFR. With a tower the
// user stays on the frequency until take-off, so the phase becomes 3 and nothing is awaited. In
// the air or without a tower he is sent straight to center: phase 5, with waiting_new_frq set
// until he checks in.
TEST_F(flight_plan_flow_test, ClearanceDependsOnWhereThePlanIsPickedUp) {
  struct row {
    const char* name;
    int onground, towered, ifr;
    float zulu;
    std::string said;
    int phase, waiting;
  } rows[] = {
      {"in the air", 0, 1, 1, 0,
       "cleared as filed squawk 0 0 0 0, contact center 1 1 8 point 0 0.", 5, 1},
      {"towered, IFR", 1, 1, 1, 0,
       "cleared as filed maintain at or below 2000 expect 10000 10 minutes after departure. "
       "Departure will be on 1 1 8 point 0 0 squawk 0 0 0 0, advise when ready to taxi.",
       3, 0},
      {"towered, VFR", 1, 1, 0, 0,
       "you are cleared as filed maintain at or below 2000 initially, expect higher after that. "
       "Departure will be on 1 1 8 point 0 0 squawk 0 0 0 0, advise when ready to taxi.",
       3, 0},
      // 14:05:30 is 50730 s; the void time is 600 s later.
      {"untowered, IFR, afternoon", 1, 0, 1, 50730.0f,
       "cleared as filed maintain at or below 2000 expect 10000 10 minutes after that. Contact "
       "center on 1 1 8 point 0 0 when airborne, squawk 0 0 0 0, time now 14 5 Z, clearance "
       "void if not off by 14 15 Z.",
       5, 1},
      // 23:55:00 is 86100 s; 86700 s is said as hour 24, minute 5.
      {"untowered, IFR, before midnight", 1, 0, 1, 86100.0f,
       "cleared as filed maintain at or below 2000 expect 10000 10 minutes after that. Contact "
       "center on 1 1 8 point 0 0 when airborne, squawk 0 0 0 0, time now 23 55 Z, clearance "
       "void if not off by 24 5 Z.",
       5, 1},
      {"untowered, VFR", 1, 0, 0, 0,
       "cleared as filed. Contact center on 1 1 8 point 0 0 when airborne. Squawk 0 0 0 0.", 5, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    make_airports(50, 1, r.towered);
    fpl.onfile = fpl.activated = 1;
    fpl.ifr = r.ifr;
    fpl.cruise_alt = 10000;
    atc.plan_phase = 0;
    atc.waiting_new_frq = 0;
    flt[0].onground_all = r.onground;
    mnw.zulu_time = r.zulu;
    clear_spoken();
    handle_plan(0);
    EXPECT_EQ(last_spoken(), fpf_opening() + r.said);
    EXPECT_EQ(spoken().size(), 1u);
    EXPECT_EQ(atc.plan_phase, r.phase);
    EXPECT_EQ(atc.waiting_new_frq, r.waiting);
    // Both flags still being 1 means that the clearance left the plan open; a sum of 0 in later
    // tests means it was closed.
    EXPECT_EQ(fpl.onfile + fpl.activated, 2);
  }
}

// The initial altitude expected is the field elevation plus 2000 ft, to the nearest 500, unless
// the cruise altitude less 500 is lower; that lower value is then kept between 1000 and 10000. For
// a field at 2000 ft and a cruise of 3000, 4000 stands against 2500, so 2500 is given. The upper
// limit does not touch the first value, as the 11500 of the fifth row shows.
TEST_F(flight_plan_flow_test, ClearanceAltitudes) {
  struct row {
    double field_ft;
    int cruise, init_out, cruise_out;
  } rows[] = {
      {0, 10000, 2000, 10000},
      {2000, 3000, 2500, 3000},   // cruise minus 500 is below 4000
      {2000, 800, 1000, 1000},    // 800 rounds to 1000; 500 is raised to 1000
      {0, 1240, 1000, 1000},      // 1240 rounds to 1000
      {9600, 20000, 11500, 20000},  // 11600 rounds to 11500, kept as it is below the cruise
      {9600, 9000, 8500, 9000},
      {20000, 15000, 10000, 15000},  // 14500 is below 22000 and held to 10000
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.field_ft << " ft, cruise " << r.cruise);
    make_airports(50, 1, 1, r.field_ft);
    // Written anew for each row because handle_plan stores the rounded cruise altitude back into
    // this field.
    fpl.cruise_alt = r.cruise;
    atc.plan_phase = 0;
    flt[0].onground_all = 1;
    handle_plan(0);
    EXPECT_EQ(fpl.init_alt, r.init_out);
    EXPECT_EQ(fpl.cruise_alt, r.cruise_out);
  }
}

TEST_F(flight_plan_flow_test, DepartureAndHandOffToCenter) {
  make_airports(50);
  atc.plan_phase = 3;
  // 199 and 201 m above the ground lie on either side of the height at which the tower hands over
  // to departure.
  flt[0].y_agl_mtr = 199.0f;
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);
  EXPECT_EQ(atc.plan_phase, 3);
  flt[0].y_agl_mtr = 201.0f;
  handle_plan(0);
  EXPECT_EQ(last_spoken(), fpf_opening() + "contact departure.");
  EXPECT_EQ(atc.plan_phase, 4);
  EXPECT_EQ(atc.waiting_new_frq, 1);

  // Without the check-in departure never hands over.
  clear_spoken();
  // A million seconds outlasts any hand-off wait, so the silence can only come from the missing
  // check-in.
  mnw.totl_time = 1.0e6f;
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);
  EXPECT_EQ(atc.plan_phase, 4);

  atc.waiting_new_frq = 0;
  mnw.totl_time = 1000.0f;
  // The check-in is answered at once and also starts the hand-off wait, here from 1000 s.
  handle_plan(1);
  EXPECT_EQ(last_spoken(), fpf_opening() + "radar contact. Climb to 10000 approved, proceed on course "
                                       "to San Bernardino International.");
  // The shortest wait is 15 s.
  clear_spoken();
  mnw.totl_time = 1014.9f;
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);
  mnw.totl_time = 1015.1f;
  handle_plan(0);
  EXPECT_EQ(last_spoken(), fpf_opening() + "contact center 1 1 8 point 0 0.");
  EXPECT_EQ(atc.plan_phase, 5);
  EXPECT_EQ(atc.waiting_new_frq, 1);
}

TEST_F(flight_plan_flow_test, LongestHandOffWaitAndItsResetOutsideDeparture) {
  make_airports(50);
  // The top of the draw's range gives the longest wait, 45 s, so the hand-off falls between 1044.9
  // and 1045.1 s. The same forced draw picks the frequency 134.95.
  PLAT_rand_force(32767);
  atc.plan_phase = 4;
  mnw.totl_time = 1000.0f;
  handle_plan(1);
  clear_spoken();
  mnw.totl_time = 1044.9f;
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);
  mnw.totl_time = 1045.1f;
  handle_plan(0);
  EXPECT_EQ(last_spoken(), fpf_opening() + "contact center 1 3 4 point 9 5.");

  // A call in another phase forgets the hand-off time.
  atc.plan_phase = 4;
  mnw.totl_time = 1000.0f;
  handle_plan(1);
  atc.plan_phase = 7;
  // This tick says nothing, but it drops the time set by the check-in at 1000 s. Had that time
  // survived, the call at a million seconds back in phase 4 would hand over at once.
  handle_plan(0);
  atc.plan_phase = 4;
  clear_spoken();
  mnw.totl_time = 1.0e6f;
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);
  EXPECT_EQ(atc.plan_phase, 4);
}

TEST_F(flight_plan_flow_test, CenterCheckInAndWaiting) {
  make_airports(200);
  atc.plan_phase = 5;
  atc.waiting_new_frq = 1;
  mnw.totl_time = 1.0e6f;
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);

  // Draw 0 is below 0.3: a new code.
  atc.waiting_new_frq = 0;
  mnw.totl_time = 1000.0f;
  handle_plan(1);
  EXPECT_EQ(last_spoken(), fpf_opening() + "roger proceed on course to San Bernardino International "
                                       "altimeter 2992.  Reset transponder squawk 0 0 0 0.");
  // The top draw is not below 0.3, so the transponder sentence is left out; the expected text
  // still ends in the space that would precede it. The same draw makes the wait for the next call
  // its longest.
  PLAT_rand_force(32767);
  clear_spoken();
  handle_plan(1);
  EXPECT_EQ(last_spoken(),
            fpf_opening() + "roger proceed on course to San Bernardino International altimeter 2992. ");
  // The next call comes 45 s after this check-in.
  clear_spoken();
  mnw.totl_time = 1044.9f;
  flt[0].dob_ele = 0;  // far below the plan: would be reminded
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);
}

TEST_F(flight_plan_flow_test, CenterEnRouteCalls) {
  // Each row is one tick after a check-in with center. Being 300 ft off the cruise altitude is
  // enough for a reminder, in either direction, but a climb of 500 ft a minute towards it prevents
  // one. At 260 knots the speed call comes at 8000 ft and not at 12000. Destinations 200 nm away
  // keep the approach hand-off out of the first six rows.
  struct row {
    const char* name;
    double dest_nm;
    int cruise;
    double alt_ft, height_ft;
    float vh_fpm, kts;
    int mr, mrs;
    std::string said;  // empty: no approach hand-off and no reminder
    int phase;
  } rows[] = {
      {"low, neither Sir nor Madam", 200, 10000, 5000, 5000, 0, 100, 0, 0,
       "your flight plan calls for 10000climb and maintain that altitude. You may amend your plan "
       "if you want a different altitude.", 5},
      {"low, Sir", 200, 10000, 9700, 9700, 0, 100, 1, 0,
       "your flight plan calls for 10000 feet while enroute, Sir. I will need you to climb and "
       "maintain that altitude. You may amend your plan if you want a different altitude.", 5},
      {"high, Madam", 200, 10000, 10300, 10300, 0, 100, 0, 1,
       "your flight plan calls for 10000 feet while enroute, Madam. I will need you to descend "
       "and maintain that altitude. You may amend your plan if you want a different altitude.", 5},
      {"low but climbing", 200, 20000, 9000, 9000, 500, 100, 1, 0, "", 5},
      {"fast below ten thousand", 200, 8000, 8000, 8000, 0, 260, 0, 0,
       "I will need you to stay below 2 5 0 knots while below ten thousand feet.", 5},
      {"fast above ten thousand", 200, 12000, 12000, 12000, 0, 260, 0, 0, "", 5},
      // 20 + 80 x 9448.8 / 9144 = 102.66 nm at 31000 ft.
      {"approach hand-off at 31000 ft", 102.3, 31000, 31000, 31000, 0, 250, 0, 0,
       "contact San Bernardino International approach on 1 1 8 point 0 0", 6},
      {"beyond the hand-off at 31000 ft", 103.0, 31000, 31000, 31000, 0, 250, 0, 0, "", 5},
      {"hand-off near the ground", 19.8, 2000, 2000, 0, 0, 100, 0, 0,
       "contact San Bernardino International approach on 1 1 8 point 0 0", 6},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Clears the call time and any other state kept from the previous row, so that each row starts
    // like a fresh flight.
    handle_plan_reset();
    make_airports(r.dest_nm);
    fpl.onfile = fpl.activated = 1;
    fpl.cruise_alt = r.cruise;
    fpl.mr = r.mr, fpl.mrs = r.mrs;
    flt[0].dob_ele = r.alt_ft * kFpfFt;
    // Altitude and height are the same in every row but the last. There the height of 0 brings the
    // hand-off distance, 20 nm plus 80 nm for each 9144 m, down to its 20 nm base, and 19.8 nm
    // lies just inside it.
    flt[0].dob_y = r.height_ft * kFpfFt;
    flt[0].Vh_fpm = r.vh_fpm;
    flt[0].ind_v_kts[0] = r.kts;
    atc.plan_phase = 5;
    atc.waiting_new_frq = 0;
    mnw.totl_time = 1000.0f;
    handle_plan(1);
    // Just past the shortest wait of 15 s after the check-in, so center may speak again on this
    // tick.
    mnw.totl_time = 1015.1f;
    clear_spoken();
    // Silence the background traffic the last case may ask for.
    stl.verbal_timeout = 1.0e9f;
    mnw.real_time = 0.0f;
    handle_plan(0);
    if (r.said.empty()) {
      // Silence is not demanded here: other talk from center may pass, and a fragment of each of
      // the three calls in the table is searched for instead.
      for (const std::string& s : spoken()) {
        EXPECT_EQ(s.find("your flight plan"), std::string::npos) << s;
        EXPECT_EQ(s.find("approach on"), std::string::npos) << s;
        EXPECT_EQ(s.find("knots"), std::string::npos) << s;
      }
    } else {
      EXPECT_EQ(last_spoken(), fpf_opening() + r.said);
    }
    EXPECT_EQ(atc.plan_phase, r.phase);
    EXPECT_EQ(atc.waiting_new_frq, r.phase == 6 ? 1 : 0);
  }
}

// En route with nothing to correct, the center's background calls go on; once it has vectored
// the user around traffic, its next call sends him back on course, and only then.
TEST_F(flight_plan_flow_test, AfterATrafficVectorCenterSendsTheUserBackOnCourse) {
  PLAT_rand_reset();  // the program's own sequence: the calls vary as in flight
  make_airports(200);
  fpl.cruise_alt = 8000;
  flt[0].dob_ele = flt[0].dob_y = 8000 * kFpfFt;
  flt[0].Vh_fpm = 0;
  flt[0].ind_v_kts[0] = 120;
  atc.plan_phase = 5;
  atc.waiting_new_frq = 0;
  mnw.totl_time = 1000.0f;
  handle_plan(1);
  stl.verbal_timeout = 0.0f;
  const std::string back = fpf_opening() + "proceed back on course to " + kFpfDest;
  int vectors = 0, backs = 0;
  std::string before;
  for (int call = 0; call < 300 && backs < 3; ++call) {
    SCOPED_TRACE(call);
    // One step outlasts the shortest wait of 15 s, and three steps, 45.3 s, the longest of 45 s.
    // Some steps are therefore silent, and 300 of them leave ample room for three returns to
    // course.
    mnw.totl_time += 15.1f;
    mnw.real_time = mnw.totl_time;
    clear_spoken();
    // A pending frequency change would keep center silent, so it is cleared before each tick.
    atc.waiting_new_frq = 0;
    handle_plan(0);
    const std::string said = spoken().empty() ? std::string() : spoken().back();
    if (said == back) {
      // A match at position 0 means that the previous message began with the user's own opening,
      // so it was addressed to him and not to other traffic.
      ++backs;
      // Only a vector of the user's own comes before it, and never two in a row.
      EXPECT_EQ(before.rfind(fpf_opening(), 0), 0u) << before;
      EXPECT_NE(before.find("vectors around"), std::string::npos) << before;
    } else if (said.find("vectors around") != std::string::npos) {
      ++vectors;
    }
    EXPECT_EQ(atc.plan_phase, 5);
    if (!said.empty()) before = said;  // the center is silent between its calls
  }
  EXPECT_GE(backs, 1);
  EXPECT_GE(vectors, backs);  // vectors for other aircraft send nobody back
}

TEST_F(flight_plan_flow_test, ApproachCheckIn) {
  // The destination lies 0.1 nm north (inside 0.2 degrees) or 30 nm north (about 0.5 degrees).
  struct row {
    const char* name;
    double dest_nm;
    int towered, ifr, with_loc;
    std::vector<std::string> said;
    // plan_open is the value expected in both fpl.onfile and fpl.activated afterwards. The
    // approach clearance closes the plan, even in the row where the sequence still goes on to the
    // tower in phase 7.
    int plan_open, phase;
  } rows[] = {
      {"IFR without localizer", 30, 1, 1, 0, {"cleared full approach of your choice."}, 0, 6},
      {"VFR far out", 30, 1, 0, 0, {"cleared visual approach of your choice."}, 0, 6},
      {"VFR close in, towered", 0.1, 1, 0, 0,
       {"cleared visual approach of your choice.",
        "contact San Bernardino International tower on 1 1 8 point 0 0"},
       0, 7},
      {"VFR close in, untowered", 0.1, 0, 0, 0, {"cleared visual approach of your choice."}, 0, 6},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    make_airports(r.dest_nm, r.towered);
    fpl.onfile = fpl.activated = 1;
    fpl.ifr = r.ifr;
    atc.plan_phase = 6;
    atc.waiting_new_frq = 0;
    atc.vectors_in_progress = 0;
    clear_spoken();
    handle_plan(1);
    std::vector<std::string> want;
    for (const std::string& s : r.said) want.push_back(fpf_opening() + s);
    // The whole list is compared, so a message too many or in the wrong order fails as well. Only
    // the close VFR arrival at a towered field gets the clearance and the tower's frequency from a
    // single call.
    EXPECT_EQ(spoken(), want);
    EXPECT_EQ(fpl.onfile, r.plan_open);
    EXPECT_EQ(fpl.activated, r.plan_open);
    EXPECT_EQ(atc.plan_phase, r.phase);
  }
}

TEST_F(flight_plan_flow_test, ApproachCheckInAsksForTheLocalizer) {
  for (int type : {4, 5}) {
    SCOPED_TRACE(type);
    make_airports(30);
    vec_nav.clear();
    add_navaid(type, "ISBD", 0, -30 * kFpfNm, 90);
    fpl.onfile = fpl.activated = 1;
    atc.plan_phase = 6;
    atc.waiting_new_frq = 0;
    // The previous pass leaves this at 1, so it must be cleared for the second navaid type to show
    // that it starts vectors itself.
    atc.vectors_in_progress = 0;
    clear_spoken();
    // The plan is IFR from SetUp. With a localizer at the destination the check-in writes a
    // request into atc.command_string: type 4 is asked for as ILS and type 5 as LOC, with the
    // identifier ISBD directly behind. The plan stays open meanwhile.
    handle_plan(1);
    EXPECT_EQ(atc.vectors_in_progress, 1);
    EXPECT_STREQ(atc.command_string, type == 4 ? "request ILSISBD" : "request LOCISBD");
    EXPECT_EQ(fpl.onfile + fpl.activated, 2);
    // The vectors go on; no tower call while they run.
    for (const std::string& s : spoken()) EXPECT_EQ(s.find("tower"), std::string::npos) << s;
  }
}

TEST_F(flight_plan_flow_test, TowerLandingRollAndGround) {
  make_airports(0.1);
  atc.plan_phase = 7;
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);
  handle_plan(1);
  EXPECT_EQ(last_spoken(),
            fpf_opening() + "Wind calm, cleared to land runway 0 9 left San Bernardino International.");
  EXPECT_EQ(atc.plan_phase, 8);

  // The turn-off call needs both the ground and a speed under 10: 5.0 in the air is not enough,
  // and 10.1 and 9.9 on the ground lie either side of the limit. The row that turns off must stay
  // last, since the ground check-in after the loop continues from the phase 9 it leaves.
  struct roll {
    int onground;
    float v;
    bool turns_off;
  } rolls[] = {{0, 5.0f, false}, {1, 10.1f, false}, {1, 9.9f, true}};
  for (const roll& r : rolls) {
    SCOPED_TRACE(::testing::Message() << r.onground << " " << r.v);
    clear_spoken();
    atc.plan_phase = 8;
    atc.waiting_new_frq = 0;
    flt[0].onground_all = r.onground;
    flt[0].V_msc = r.v;
    handle_plan(0);
    if (r.turns_off) {
      EXPECT_EQ(last_spoken(), fpf_opening() + "make next turn-off contact ground 1 2 1 point 0 0 when clear.");
      EXPECT_EQ(atc.plan_phase, 9);
      EXPECT_EQ(atc.waiting_new_frq, 1);
    } else {
      EXPECT_EQ(spoken().size(), 0u);
      EXPECT_EQ(atc.plan_phase, 8);
    }
  }

  clear_spoken();
  handle_plan(0);
  EXPECT_EQ(spoken().size(), 0u);
  // Still open after landing; it is the check-in with ground that closes the plan.
  EXPECT_EQ(fpl.onfile, 1);
  handle_plan(1);
  EXPECT_EQ(last_spoken(), fpf_opening() + "taxi to the ramp.");
  EXPECT_EQ(fpl.onfile + fpl.activated, 0);
}

TEST_F(flight_plan_flow_test, StaleAirportIndexClosesThePlanSilently) {
  struct row {
    const char* name;
    int phase, dest, dep;
  } rows[] = {
      {"destination past the list, clearance", 0, 7, 1},
      {"destination negative, center", 5, -1, 1},
      {"destination past the list, tower", 7, 2, 1},
      {"departure past the list", 0, 0, 9},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    make_airports(50);
    fpl.onfile = fpl.activated = 1;
    atc.plan_phase = r.phase;
    // make_airports has just stored valid indices, so these come after it. The list holds entries
    // 0 and 1, which makes 2 the first index past its end.
    atc.plan_apt_wrl = r.dest;
    msc.loc_apt_wrl = r.dep;
    clear_spoken();
    // Called as a check-in, so that the silence is due to the bad index and not to a center or
    // tower still waiting to be called.
    handle_plan(1);
    EXPECT_EQ(spoken().size(), 0u);
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
  }
}

TEST_F(flight_plan_flow_test, DestinationWithoutRunways) {
  vec_apt.clear();
  const int dest = add_airport(kFpfDest, 0, -1 * kFpfNm, {}, 1);
  const int dep = add_airport("Departure Field", 0, 0, {{"27", 270, 1500}});
  atc.plan_apt_wrl = dest;
  msc.loc_apt_wrl = dep;
  // Tower but no runway: measured to the tower, no tower contact in phase 6.
  lat_lon_at(0, -1 * kFpfNm, &vec_apt[0].twr_lat, &vec_apt[0].twr_lon);
  // The tower stands where the airport does, 1 nm from the aircraft and well within the 20 nm base
  // of the hand-off distance, so approach is offered although there is no runway to measure to.
  vec_apt[0].has_twr = 1;
  atc.plan_phase = 5;
  mnw.totl_time = 1000.0f;
  handle_plan(1);
  mnw.totl_time = 1015.1f;
  clear_spoken();
  handle_plan(0);
  EXPECT_EQ(last_spoken(), fpf_opening() + "contact San Bernardino International approach on 1 1 8 point 0 0");
  fpl.ifr = 0;
  // The hand-off just checked left phase 6 with a check-in awaited; the flag is cleared and the
  // test goes on from there.
  atc.waiting_new_frq = 0;
  clear_spoken();
  handle_plan(1);
  EXPECT_EQ(spoken(), std::vector<std::string>{fpf_opening() + "cleared visual approach of your choice."});
  // At 1 nm, about 0.017 degrees, a towered field with a runway would already bring the tower call
  // and phase 7; without a runway the phase stays at 6.
  EXPECT_EQ(atc.plan_phase, 6);
}

}  // namespace
