// Loading an aircraft into a slot other than the user's: the fixture aircraft's derived values
// worked out by hand, the guards against divisors and counts from the file, the network rule and
// the default-aircraft fall-back, and the small functions of the build-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/acf_buildup.h"
#include "aircraft/acf_convert.h"
#include "aircraft/acf_downwash.h"
#include "aircraft/acf_masses.h"
#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/load_plane.h"
#include "aircraft/load_plane_internal.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/wind.h"
#include "platform/files.h"
#include "tests/aircraft/loader_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/test_support.h"

using loader_fixture::all_finite;
using loader_fixture::tree_class;

namespace {

// Loads go to this slot rather than slot 0, so the steps kept for the user's own aircraft do not
// run by themselves. A test that needs one of them calls its stage directly.
constexpr int kLoaderSlot = 1;
// The record is built here and reaches the loader slot through a written file. Keeping the two
// slots apart means that a value found after the load has passed through the writer, the reader
// and the conversion.
constexpr int kWork = 5;
const char* const kRel = "Aircraft/Fixture/Fixture.acf";

// The tolerance is one part in ten thousand of the expected value plus a floor of 1e-6. An
// expected 1.524 therefore allows about 0.00015 either way, while an expected 0 still allows 1e-6
// instead of demanding an exact match. The trace names the quantity, since the failure line itself
// is the same for every caller.
void expect_rel(float actual, float expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-4f + 1e-6f);
}

// One complete load in an installation of its own. The tree is declared first, so paths, units and
// hooks are in place before the record is made, and it is destroyed last, after the alert
// recorder. The loaded records stay in the global slots for as long as the object lives, so a test
// reads them while it is in scope.
struct loaded_fixture {
  tree_class tree;
  alert_recorder_class alerts;
  int result = 0;

  // Builds the fixture in the work slot, lets `tweak` change it, writes it and loads it.
  template <class F>
  explicit loaded_fixture(F tweak) {
    // The order matters. Filling clears the work slot, so the tweak must follow it, and the tweak
    // must come before the write to reach the file. Tweaks therefore speak in file units such as
    // feet, pounds and knots. A tweak may also touch the loader slot's flight state, because the
    // tree has already cleared it by this point.
    loader_fixture::fill_fixture(kWork);
    tweak(veh[kWork]);
    tree.write(kWork, kRel);
    tree.request(kLoaderSlot, tree.acf(kRel));
    // 1 means that the requested aircraft itself was loaded, and 0 that the default took its
    // place. Tests assert 1 first, since the later checks would otherwise describe another
    // aircraft.
    result = load_plane(kLoaderSlot, 0);
  }
  loaded_fixture() : loaded_fixture([](veh_struct&) {}) {}
};

}  // namespace

TEST(LoaderStages, FixtureAircraftGivesTheHandWorkedValues) {
  loaded_fixture f;
  ASSERT_EQ(f.result, 1);
  EXPECT_TRUE(f.alerts.alerts().empty());
  const veh_struct& v = veh[kLoaderSlot];

  // The fixture describes just the right half, 9. Half 8 has to receive the same numbers through
  // the mirroring of the left halves, so a fault there shows up in this loop too.
  for (int w : {8, 9}) {
    SCOPED_TRACE(w);
    const veh_wing_struct& s = v.wing[w];
    for (int k = 0; k < 5; ++k) {
      // Each of the 5 elements is 15 / 5 = 3 ft long on a 5 ft chord, which makes 15 square feet
      // or 1.39355 square metres.
      expect_rel(s.el_s[k], 1.39355f, "el_s");
      expect_rel(s.mac[k], 1.524f, "mac");
    }
    expect_rel(s.semilen_JND, 4.572f, "semilen_JND");
    // The aspect ratio counts both halves: 2 x 15 ft of span over a 5 ft chord gives 6.
    expect_rel(s.AR, 6.0f, "AR");
    expect_rel(s.TR, 1.0f, "TR");
    expect_rel(s.e, 0.9816f, "e");
    // This and the next value multiply to 0.76355, the finite wing's share of the section's lift
    // slope: 1 / (1 + 5.7296 / (pi x 0.9816 x 6)), with 0.1 per degree written as 5.7296 per
    // radian.
    expect_rel(s.cl_D_cl0, 0.91654f, "cl_D_cl0");
    expect_rel(s.al_D_al0, 0.83308f, "al_D_al0");
    // The value agrees with AR / (AR + 2): 6 / 8 here, and 4 / 6 for the tail below.
    expect_rel(s.cm_D_cm0, 0.75f, "cm_D_cm0");
    EXPECT_EQ(s.delta_fac, 0.0f);
  }
  // Strengths are the user's aircraft's alone; the stage run here gives them for this slot.
  ACF_downwash_strength(kLoaderSlot, nullptr);
  for (int w : {8, 9}) {
    SCOPED_TRACE(w);
    // The strength is a sum of four terms. With the tail 14.5 ft behind on a 15 ft half span, the
    // separation is 0.96667 and its term 5.1 - (0.96667 - 0.6) = 4.73333. Then -1.1 + 2 - 0.35556
    // + 4.73333 = 5.27778.
    expect_rel(v.wing[w].spec_wash, 5.2778f, "spec_wash");
  }
  for (int w : {16, 17}) {
    SCOPED_TRACE(w);
    const veh_wing_struct& s = v.wing[w];
    // Twice the 6 ft half span over the 3 ft chord gives 4.
    expect_rel(s.AR, 4.0f, "AR");
    expect_rel(s.e, 0.98525f, "e");
    expect_rel(s.al_D_al0 * s.cl_D_cl0, 0.68363f, "lift slope");
    expect_rel(s.cm_D_cm0, 0.66667f, "cm_D_cm0");
  }

  // Downwash: only the stabiliser's elements behind the wing on the same side.
  for (int ee = 0; ee < ACF_WINGS; ++ee)
    for (int er = 0; er < ACF_WINGS; ++er)
      for (int k = 0; k < ACF_WING_ELS; ++k) {
        // The stabiliser has 3 elements, so flags past index 2 must stay clear, as must the pairs
        // that cross from one side to the other.
        const bool want = k < 3 && ((ee == 16 && er == 8) || (ee == 17 && er == 9));
        ASSERT_EQ(v.in_downwash[ee][er][k] != 0, want) << ee << " " << er << " " << k;
      }

  const acf_centroid_struct c = ACF_centroids(kLoaderSlot, nullptr);
  // Lengths run from the centre of gravity at 10 ft, which puts the wing at 0.5 ft and the tail at
  // 15 ft. Weighted by their half areas of 75 and 18 square feet, this is (37.5 + 270) / 93 =
  // 3.3065 ft, or 1.00781 m.
  expect_rel(c.centroid_025, 1.00781f, "centroid_025");
  expect_rel(c.centroid_delta, 1.00781f, "centroid_delta");
  // 4.25 ft, which is the wing's 5 ft chord and the tail's 3 ft chord weighted 5 to 3.
  expect_rel(v.average_MAC_acf, 1.2954f, "average_MAC_acf");

  const veh_engn_struct& e = v.engn[0];
  // The 3 ft blade has 3 elements of 1 ft, so the rings lie between radii 0, 1, 2 and 3 ft. Their
  // areas stand as 1 to 3 to 5, and together they make the disc of 9 pi square feet.
  expect_rel(e.ringarea[0], 0.29186f, "ring 0");
  expect_rel(e.ringarea[1], 0.87559f, "ring 1");
  expect_rel(e.ringarea[2], 1.45932f, "ring 2");
  expect_rel(e.discarea, 2.62677f, "disc");
  expect_rel(e.prop_mass, 5.2846f, "prop_mass");
  expect_rel(e.mi_prop_rpm, 1.8669f, "mi_prop_rpm");
  // 160 hp at 1.75 lb per hp is 280 lb.
  expect_rel(e.engn_mass, 127.006f, "engn_mass");
  // Power over red-line speed: 160 hp is about 119,312 W, and divided by 282.743 rad/s this gives
  // 421.98 Nm.
  expect_rel(v.trq_max_eng, 421.98f, "trq_max_eng");
  expect_rel(e.mi_engn_rpm, 0.59698f, "mi_engn_rpm");

  const veh_part_struct& nac = v.part[77];
  // The nacelle's half outline is 1 ft wide and 2 ft high, and the body is 4 ft long. The mirrored
  // whole is 2 x 2 = 4 square feet from the front and 2 x 4 = 8 from the side and from above.
  expect_rel(nac.area_frnt, 0.37161f, "frontal");
  expect_rel(nac.area_side, 0.74322f, "side");
  expect_rel(nac.area_nrml, 0.74322f, "top");
  // The outline is the same above and below its axis and is mirrored across it, so the sideways
  // and vertical offsets cancel. The check is absolute because a relative one has no meaning
  // around zero.
  EXPECT_NEAR(nac.aero_x_os, 0.0f, 1e-6f);
  EXPECT_NEAR(nac.aero_y_os, 0.0f, 1e-6f);
  expect_rel(nac.aero_z_os, -1.2192f, "centroid z");

  expect_rel(v.Jxx_unitmass, 3.4235f, "Jxx");
  expect_rel(v.Jyy_unitmass, 7.4784f, "Jyy");
  expect_rel(v.Jzz_unitmass, 4.0981f, "Jzz");

  // Tanks start half full: 300 lb x 0.5 for the tank's share x 0.5 is 75 lb, or 34.0194 kg. The
  // third tank does not exist and must hold exactly nothing.
  expect_rel(flt[kLoaderSlot].m_fuel[0], 34.0194f, "fuel 0");
  expect_rel(flt[kLoaderSlot].m_fuel[1], 34.0194f, "fuel 1");
  EXPECT_EQ(flt[kLoaderSlot].m_fuel[2], 0.0f);
  // Half of what the maximum mass leaves after the empty mass and full tanks: (2300 - 1500 - 300)
  // / 2 = 250 lb.
  expect_rel(flt[kLoaderSlot].m_fixed, 113.398f, "m_fixed");
  // 1.3 times the 45 knot stall speed is 58.5 knots, or 30.095 m/s.
  expect_rel(v.V_ref_ms, 30.095f, "V_ref_ms");
  expect_rel(v.gear[0].tire_mi, 0.41105f, "tire_mi");
  expect_rel(v.tire_s_contact, 0.0016202f, "tire_s_contact");
  std::string where;
  EXPECT_TRUE(all_finite(kLoaderSlot, &where)) << where;
}

TEST(LoaderStages, OtherSlotsLeaveTheUserSideAlone) {
  // Recording has to be on before the load, because the checks below ask which sound calls the
  // load made. The hour meter gets a value that a reset would visibly change.
  STANDIN_record(true);
  const float hobs = mnw.hobs_time = 123.0f;
  loaded_fixture f;
  ASSERT_EQ(f.result, 1);
  EXPECT_EQ(mnw.hobs_time, hobs);
  // The count of aircraft in use must reach past the loaded slot: slot 1 needs at least 2.
  EXPECT_GE(*LOAD_settings().num_acf, 2);
  // Filling the sound buffers belongs to the user's aircraft, so a load into another slot makes no
  // such call.
  EXPECT_TRUE(STANDIN_calls_of("SOUND_fill_buffer").empty());
  // Sounds stop at every load, whatever the slot.
  EXPECT_EQ(STANDIN_calls_of("SOUND_stop").size(), 1u);
  // The build-up report file is written for the user's aircraft alone, so it must not appear in
  // the temporary installation.
  EXPECT_FALSE(PLAT_file_exists(f.tree.tmp / "Aviorna.out"));
  STANDIN_reset();
}

TEST(LoaderStages, ConversionCases) {
  struct case_struct {
    const char* what;
    // Plain function pointers suffice, since the lambdas in the table capture nothing. The tweak
    // acts on the record in file units and the check on the loaded record after its conversion.
    void (*tweak)(veh_struct&);
    bool (*check)(const veh_struct&);
  };
  const case_struct cases[] = {
      {"equal Reynolds pairs spread to the table's ends",
       [](veh_struct&) {},
       [](const veh_struct& v) {
         const afl_struct& a = v.afl[9];
         // Two equal numbers leave no interval between them. The conversion moves them to 0 and
         // 99.9, and it must do so for both pairs of the airfoil.
         return a.re_num[0][0] == 0.0f && a.re_num[0][1] == 99.9f && a.re_num[1][0] == 0.0f &&
                a.re_num[1][1] == 99.9f;
       }},
      {"centre-of-gravity limits at least 0.01 m from it",
       [](veh_struct& v) { v.cgZ_fwd = 10.0f, v.cgZ_aft = 10.0f; },
       [](const veh_struct& v) {
         // Conversion makes the centre of gravity the origin, so its own coordinate becomes 0 and
         // its limits become offsets. Both limits were given as 10 ft, the centre itself, and are
         // pushed out to -0.01 and +0.01 m.
         return v.cgZ == 0.0f && std::fabs(v.cgZ_fwd + 0.01f) < 1e-6f &&
                std::fabs(v.cgZ_aft - 0.01f) < 1e-6f;
       }},
      {"Vso 0 gives 50 knots",
       [](veh_struct& v) { v.Vso_kts = 0; },
       [](const veh_struct& v) { return std::fabs(v.V_ref_ms - 25.722f) < 1e-3f; }},
      {"Vso 300 gives 250 knots",
       [](veh_struct& v) { v.Vso_kts = 300; },
       [](const veh_struct& v) { return std::fabs(v.V_ref_ms - 128.611f) < 1e-3f; }},
      {"engine type outside 0..8 keeps its consumption apart from the hours",
       [](veh_struct& v) { v.engn[1].engn_type = 9, v.engn[1].SFC_idle = 36, v.SFC_max[1] = 72; },
       [](const veh_struct& v) {
         // Consumption per hour becomes consumption per second: 36 / 3600 = 0.01 and 72 / 3600 =
         // 0.02. Engine 1 lies beyond the fixture's single engine, so the conversion must cover
         // unused engine entries as well.
         return std::fabs(v.engn[1].SFC_idle - 0.01f) < 1e-7f &&
                std::fabs(v.SFC_max[1] - 0.02f) < 1e-7f;
       }},
      {"not in the general-aviation folder",
       [](veh_struct&) {},
       [](const veh_struct& v) { return v.is_ga == 0 && v.is_hm == 0; }},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new installation and a new load, so no tweak carries over to the next. The
    // trace names the case, because the assertions are shared.
    loaded_fixture f(c.tweak);
    ASSERT_EQ(f.result, 1);
    EXPECT_TRUE(c.check(veh[kLoaderSlot]));
  }
}

// Surfaces exist by their span, so a wingless craft is one whose wing and tail have none.
void wingless(veh_struct& v) {
  // The propeller blade keeps a span, now 15 ft, so the craft has a rotor but no wing or tail for
  // the averages to divide by.
  v.wing[9].semilen_SEG = 0, v.wing[17].semilen_SEG = 0, v.wing[0].semilen_SEG = 15;
}
void jet_without_red_line(veh_struct& v) {
  // Shaft torque is power over red-line speed, so a red line of 0 would make it a division by
  // zero.
  v.engn[0].engn_type = 4, v.thrust_max = 2000, v.face_jet = 2, v.RSC_redline_ENGN = 0;
}
void climbing_weapon_name(veh_struct& v) {
  // The name tries to leave the weapon folder through "..", with ':' as the separator.
  loader_fixture::set_text(v.watt[0].watt_name, 40, "..:x.wpn");
}
// A wing without elements has no joined span, yet the file may still mark the tail as in its
// wash.
void washer_without_joined_span(veh_struct& v) {
  v.wing[9].els = 0;
  // The first index is the surface being washed and the second the one washing it, so this says
  // that tail half 17 sits in the wash of wing 9. The strength stage thus meets a washer whose
  // joined span is 0.
  v.in_downwash[17][9][0] = 1;
}

// Bad counts and divisors in a file must not make the load fail: each case still returns 1, raises
// no alert and leaves finite numbers. The named cases after the loop then check the exact
// fall-back value, which a finiteness check alone would not notice.
TEST(LoaderStages, MalformedAircraftLoadWithoutOverrunOrNaN) {
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
  };
  const case_struct cases[] = {
      {"11 elements", [](veh_struct& v) { v.wing[9].els = 11; }},
      {"no elements on the tail", [](veh_struct& v) { v.wing[17].els = 0; }},
      // Every propeller disc is a surface that needs its airfoils; the blades past the first
      // keep the cleared record's zero span.
      {"9 engines and thrust points, 4 tanks",
       [](veh_struct& v) {
         v.num_engines = 9, v.num_thrustpoints = 9, v.num_tanks = 4;
         for (int b = 1; b < 8; ++b) loader_fixture::foils(v.wing[b]);
       }},
      {"25 stations, 19 points",
       [](veh_struct& v) { v.part[77].s_dim = 25, v.part[77].r_dim = 19; }},
      {"no vectoring range",
       [](veh_struct& v) { v.vect_rate = 3, v.vect_min_disc = v.vect_max_disc = 0; }},
      {"jet without a red line", jet_without_red_line},
      {"gear ratio 0", [](veh_struct& v) { v.engn[0].prop_gear_rat = 0; }},
      {"zero-chord surface", [](veh_struct& v) { v.wing[17].Croot = 0, v.wing[17].Ctip = 0; }},
      {"washer without span", [](veh_struct& v) { v.wing[9].semilen_SEG = 0.06f; }},
      {"one-station body", [](veh_struct& v) { v.part[77].s_dim = 1; }},
      {"wingless rotorcraft", wingless},
      {"weapon name that climbs out", climbing_weapon_name},
      {"washer without joined span", washer_without_joined_span},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    EXPECT_EQ(f.result, 1);
    // The user's aircraft also gets the strengths and the reports.
    std::ostringstream report;
    // Passing a stream makes the stages run their report code as well, whose divisions a null
    // stream would leave untested.
    ACF_downwash_strength(kLoaderSlot, &report);
    ACF_centroids(kLoaderSlot, &report);
    EXPECT_TRUE(f.alerts.alerts().empty());
    std::string where;
    EXPECT_TRUE(all_finite(kLoaderSlot, &where)) << where;
  }
  {
    loaded_fixture rotor(wingless);
    // With no wing or tail there is no chord to average. The mean must be 0 and not the result of
    // 0 / 0, and the static margin, which is relative to that chord, must also be reported as 0.
    EXPECT_EQ(veh[kLoaderSlot].average_MAC_acf, 0.0f);
    std::ostringstream report;
    EXPECT_EQ(ACF_centroids(kLoaderSlot, &report).centroid_025, 0.0f);
    EXPECT_NE(report.str().find("So you could say the static margin is    0.00 (positive stable)"),
              std::string::npos);
  }
  {
    loaded_fixture washer(washer_without_joined_span);
    ACF_downwash_strength(kLoaderSlot, nullptr);
    EXPECT_EQ(veh[kLoaderSlot].wing[9].semilen_JND, 0.0f);
    // The flag from the file names this wing as a washer, but with no joined span to measure
    // distances by, its strength has to come out as 0.
    EXPECT_EQ(veh[kLoaderSlot].wing[9].spec_wash, 0.0f);
  }
  {
    loaded_fixture jet(jet_without_red_line);
    EXPECT_EQ(veh[kLoaderSlot].trq_max_eng, 0.0f);
  }
  {
    loaded_fixture weapon(climbing_weapon_name);
    // The refused name leaves the weapon slot empty, while the aircraft around it still loads.
    EXPECT_EQ(veh[kLoaderSlot].wpn[0].type, 0);
  }
}

// A path from a peer passes when it lies under the installation's aircraft folder and ends in
// ".acf". Either separator and either letter case will do. Steps upward, doubled separators, a
// folder whose name merely begins like the right one and the empty path are refused. The rule
// judges the text alone, so the accepted paths need no file behind them here.
TEST(LoaderStages, NetworkPathRule) {
  tree_class tree;
  struct case_struct {
    std::string path;
    bool ok;
  };
  const case_struct cases[] = {
      {app_path + "Aircraft/Fixture/Fixture.acf", true},
      {app_path + "aircraft:Fixture:FIXTURE.ACF", true},
      {app_path + "Aircraft/../Weapons/x.acf", false},
      {app_path + "Aircraft//etc/x.acf", false},
      {app_path + "Weapons/x.acf", false},
      {app_path + "Aircraft/Fixture/Fixture.wpn", false},
      {app_path + "AircraftX/a.acf", false},
      {"/etc/passwd.acf", false},
      {"", false},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LOAD_net_path_ok(c.path.c_str()), c.ok);
  }
}

// A request falls back to the default aircraft when its path is empty, when the file is missing
// or, for a peer, when the path rule refuses it. Both aircraft files hold the same record, so the
// name, the path and the folder flag are what show which one was loaded.
TEST(LoaderStages, RefusedOrMissingRequestsLoadTheDefaultWithoutAlert) {
  tree_class tree;
  alert_recorder_class alerts;
  // The fixture stands in as the default aircraft of this installation.
  loader_fixture::fill_fixture(kWork);
  // The work slot is filled again after this write, so the second file starts from a fresh record
  // whatever writing may do to the first.
  tree.write(kWork, "Aircraft/General Aviation/Trainer/Trainer.acf");
  loader_fixture::fill_fixture(kWork);
  tree.write(kWork, kRel);
  struct case_struct {
    std::string path;
    int is_net;
  };
  const case_struct cases[] = {
      {"", 0},
      {app_path + "Aircraft/Fixture/Missing.acf", 0},
      {app_path + "Aircraft/Fixture/Missing.acf", 1},
      {app_path + "Aircraft/../" + kRel, 1},
      {"/tmp/Fixture.acf", 1},
      {app_path + "Weapons/Fixture.acf", 1},
      {app_path + "Aircraft/Fixture/Fixture", 1},
  };
  // A peer's refused request is written to the error log ("Error.out"), nothing more.
  std::ostringstream log;
  // The reference to the base class is needed because a file stream's own rdbuf() takes no
  // argument and hides the one that sets a buffer.
  std::ios& error_out = xer;
  // The log stream's buffer lives on this function's stack, so the original must be put back
  // before the function ends. The loop uses EXPECT and not ASSERT for that reason: an early return
  // would leave the global stream writing to a destroyed buffer.
  std::streambuf* const error_file = error_out.rdbuf(log.rdbuf());
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.path + " net " + std::to_string(c.is_net));
    tree.request(kLoaderSlot, c.path);
    // Emptied for each case, so that a path logged by an earlier request cannot satisfy the search
    // below.
    log.str("");
    EXPECT_EQ(load_plane(kLoaderSlot, c.is_net), 0);
    if (c.is_net) {
      EXPECT_NE(log.str().find(c.path), std::string::npos) << log.str();
    }
    EXPECT_STREQ(veh[kLoaderSlot].name, "Trainer.acf");
    // The slot's path is rewritten to the default's, with ':' between the folders, so the refused
    // request does not stay in the record.
    EXPECT_EQ(std::string(veh[kLoaderSlot].path), app_path + "Aircraft:General Aviation:Trainer:Trainer.acf");
    EXPECT_EQ(veh[kLoaderSlot].is_ga, 1);
    EXPECT_NEAR(veh[kLoaderSlot].m_empty, 1500 * 0.4535925f, 0.01f);
  }
  error_out.rdbuf(error_file);
  EXPECT_TRUE(alerts.alerts().empty());
  // A peer's request inside the aircraft folder is loaded.
  tree.request(kLoaderSlot, tree.acf(kRel));
  // The positive counterpart: the same slot and the same network flag, now with an allowed path,
  // give 1 and the requested aircraft instead of the default.
  EXPECT_EQ(load_plane(kLoaderSlot, 1), 1);
  EXPECT_STREQ(veh[kLoaderSlot].name, "Fixture.acf");
}

namespace {

// A death's message holding every one of some texts, taken as they are (no pattern).
class holds_texts_matcher : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit holds_texts_matcher(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  bool MatchAndExplain(const std::string& s,
                       ::testing::MatchResultListener* listener) const override {
    // Stops at the first text that is absent and names it, which makes a failure readable when the
    // message itself is long.
    for (const std::string& t : texts_)
      if (s.find(t) == std::string::npos) {
        *listener << "lacks \"" << t << "\"";
        return false;
      }
    return true;
  }
  void DescribeTo(std::ostream* os) const override {
    *os << "holds";
    for (const std::string& t : texts_) *os << " \"" << t << "\"";
  }

 private:
  std::vector<std::string> texts_;
};

::testing::Matcher<const std::string&> holds_texts(std::vector<std::string> texts) {
  // MakeMatcher takes ownership of the pointer, so nothing here deletes it.
  return ::testing::MakeMatcher(new holds_texts_matcher(std::move(texts)));
}

}  // namespace

// The default aircraft cannot be read either: the program ends, and the alert names the file as
// the user finds it (the platform's separators) and tells a missing file from a damaged one.
TEST(LoaderStagesDeathTest, UnreadableDefaultIsFatalAndSaysWhy) {
  // In this style the child process starts the test program anew and runs this test from its
  // beginning up to the death in question. The setup before each EXPECT_DEATH therefore runs again
  // in the child, with a temporary folder of its own, and must be repeatable.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string shown = "/Aircraft/General Aviation/Trainer/Trainer.acf";
  {
    SCOPED_TRACE("missing");
    tree_class tree;
    tree.request(kLoaderSlot, app_path + "Aircraft/Nothing.acf");
    // Neither the requested file nor the default exists in this installation, so the fall-back has
    // nothing left to load. The matcher reads what the dying process wrote to its error output.
    EXPECT_DEATH(load_plane(kLoaderSlot, 0),
                 holds_texts({"could also not find", shown, "Re-Install"}));
  }
  {
    SCOPED_TRACE("damaged, the user's own aircraft being the default");
    tree_class tree;
    std::filesystem::create_directories(app_path + "Aircraft/General Aviation/Trainer");
    // The text is no aircraft record, so the file is found but cannot be read. The request names
    // this same file, so falling back to the default leads to the same failure.
    TEST_write_file(app_path + "Aircraft/General Aviation/Trainer/Trainer.acf", "damaged\n");
    tree.request(kLoaderSlot, app_path + "Aircraft:General Aviation:Trainer:Trainer.acf");
    EXPECT_DEATH(load_plane(kLoaderSlot, 0),
                 holds_texts({"is there but could not be read", shown, "Aviorna ends now",
                              "Replace that file with a good copy"}));
  }
}

TEST(LoaderStages, LiftSlopeSplit) {
  // No tree is made in this test, so the unit constants have to be set here before the stage uses
  // them.
  CON_set_units(con);
  // The product is the finite wing's share of the section's lift slope, 1 / (1 + a0 / (pi e AR))
  // with a0 = 0.1 per degree, worked by hand.
  struct case_struct {
    float AR, e, slope;
  };
  // For the first case, pi x 0.8875 x 7.5 = 20.911 and 5.7296 / 20.911 = 0.274, so the product
  // must be 1 / 1.274 = 0.78493.
  for (const case_struct& c : {case_struct{7.5f, 0.8875f, 0.78493f}, case_struct{20, 0.9f, 0.90800f},
                               case_struct{4, 1.0f, 0.68684f}}) {
    SCOPED_TRACE(c.AR);
    float al = 0, cl = 0;
    ACF_lift_slope_split(c.AR, c.e, &al, &cl);
    EXPECT_NEAR(al * cl, c.slope, 1e-4f);
    // Both shares reduce, and the angle stretch is the smaller one.
    EXPECT_LT(al, cl);
    EXPECT_LT(cl, 1.0f);
    EXPECT_GT(al, 0.0f);
  }
  // A longer wing loses less of either share, and an endless one keeps the section's slope.
  float last_al = 0, last_cl = 0;
  // Each aspect ratio doubles the one before at the same efficiency. Starting the last values at 0
  // makes the first round check that both shares are positive.
  for (float AR : {0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f}) {
    SCOPED_TRACE(AR);
    float al = 0, cl = 0;
    ACF_lift_slope_split(AR, 0.9f, &al, &cl);
    EXPECT_GT(al, last_al);
    EXPECT_GT(cl, last_cl);
    last_al = al, last_cl = cl;
  }
  float al = 0, cl = 0;
  ACF_lift_slope_split(1e7f, 1.0f, &al, &cl);
  EXPECT_NEAR(al, 1.0f, 1e-4f);
  EXPECT_NEAR(cl, 1.0f, 1e-4f);
}

// A wing runs straight along its swept axis, while a blade adds up its elements one by one, each
// with its own sweep. Surface 10 takes the first way and surface 2 the second.
TEST(LoaderStages, ElementBaseLocation) {
  CON_set_units(con);
  clear_acf(kWork);
  clear_flt(kWork);
  veh_struct& v = veh[kWork];
  // A wing: 4 elements of 1 m, swept 30 degrees, no dihedral, left side, root at (1, 2, 3).
  veh_wing_struct& w = v.wing[10];
  w.els = 4, w.element_len = 1.0f, w.lat_sign = -1;
  v.part[10].part_x = 1, v.part[10].part_y = 2, v.part[10].part_z = 3;
  // The wing's angles are read as sines and cosines from the flight state, not from the vehicle
  // record, so both records of the slot must be prepared.
  flt[kWork].wing[10].sin_act_sweep = 0.5f;
  flt[kWork].wing[10].cos_act_sweep = std::sqrt(0.75f);
  flt[kWork].wing[10].cos_act_dihed = 1.0f;
  // A blade: 2 elements of 0.5 m, the outer swept 90 degrees.
  veh_wing_struct& b = v.wing[2];
  b.els = 2, b.element_len = 0.5f;
  // Blade sweep belongs to the engine with the same index as the blade's surface and is given in
  // degrees for each element.
  v.engn[2].bladesweep[1] = 90.0f;
  struct case_struct {
    int en;
    float el;
    char xyz;
    float want;
  };
  const float c30 = std::sqrt(0.75f);
  // On the wing, 2 elements out is x = 1 - 2 x 0.866 and z = 3 + 2 x 0.5 = 4; element 6 of 4
  // simply runs on to z = 6. The blade stops at its tip, so element 5 gives the same as 2. An
  // unknown letter gives 0 for the wing but the lengthwise value for the blade: half of the outer
  // 0.5 m element, turned 90 degrees, is 0.25.
  const case_struct cases[] = {
      {10, 0, 'X', 1},          {10, 2, 'X', 1 - 2 * c30}, {10, 2, 'Z', 4},
      {10, 6, 'Z', 6},          {10, 2, 'Y', 2},           {10, 2, 'Q', 0},
      {2, 1, 'X', 0.5f},        {2, 2, 'X', 0.5f},         {2, 2, 'Z', 0.5f},
      {2, 5, 'Z', 0.5f},        {2, 1.5f, 'Q', 0.25f},     {2, 2, 'Y', 0},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(std::to_string(c.en) + " " + std::to_string(c.el) + " " + c.xyz);
    EXPECT_NEAR(get_el_base_loc(kWork, c.en, c.el, c.xyz), c.want, 1e-5f);
  }
  // There is no guard object in this test to bring the record back, so the slot is cleared by hand
  // for the tests that follow.
  clear_acf(kWork);
}

namespace {

// One expected value of a surface's build-up.
struct wing_value_struct {
  int wing;
  // A pointer to a member lets one table check a different field of the surface in each entry.
  float veh_wing_struct::*field;
  float want;
};

void expect_wings(const std::vector<wing_value_struct>& values) {
  for (const wing_value_struct& w : values) {
    SCOPED_TRACE("wing " + std::to_string(w.wing));
    expect_rel(veh[kLoaderSlot].wing[w.wing].*w.field, w.want, "value");
  }
}

}  // namespace

// Expected values: spans and chords in feet x 0.3048; efficiencies from the given rows of the
// efficiency table (interpolated by hand where between rows); the biplane factor from its
// polynomial at a gap of a sixth of the summed spans.
TEST(LoaderStages, FiniteWingCases) {
  using W = veh_wing_struct;
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
    std::vector<wing_value_struct> want;
  };
  const case_struct cases[] = {
      {"two touching segments join both ways: one wing of 25 ft",
       [](veh_struct& v) { loader_fixture::surface(v, 11, 15, 0, 10.5f, 5, 5, 10, 4, 2); },
       {{9, &W::semilen_JND, 7.62f}, {11, &W::semilen_JND, 7.62f}, {8, &W::semilen_JND, 7.62f},
        {10, &W::semilen_JND, 7.62f}, {9, &W::AR, 10}, {11, &W::AR, 10},
        {9, &W::e, 0.964f}, {11, &W::e, 0.964f}}},
      // Chords 6, 4 and 2 ft: the joined wing runs from a 6 ft root to a 2 ft tip, which only a
      // complete chain (the outer segment needs two passes to reach the root) gives.
      {"a chain of three segments joins fully",
       [](veh_struct& v) {
         loader_fixture::surface(v, 9, 0, 0, 10.5f, 6, 6, 15, 5, 2);
         loader_fixture::surface(v, 11, 15, 0, 10.5f, 4, 4, 10, 4, 2);
         loader_fixture::surface(v, 13, 25, 0, 10.5f, 2, 2, 5, 2, 2);
       },
       {{9, &W::semilen_JND, 9.144f}, {11, &W::semilen_JND, 9.144f},
        {13, &W::semilen_JND, 9.144f}, {9, &W::TR, 1 / 3.0f}, {11, &W::TR, 1 / 3.0f},
        {13, &W::TR, 1 / 3.0f}, {13, &W::AR, 15}, {9, &W::e, 0.988222f},
        {13, &W::e, 0.988222f}}},
      {"a vertical surface is measured from its own root",
       [](veh_struct& v) {
         loader_fixture::surface(v, 18, 2, 0, 25, 3, 3, 5, 2, 0);
         v.wing[18].dihed1 = 90;
       },
       {{18, &W::semilen_JND, 1.524f}, {18, &W::AR, 3.333333f}}},
      {"stacked wings of equal span: 1 / (1 + sigma)",
       [](veh_struct& v) { loader_fixture::surface(v, 11, 0, 5, 10.5f, 5, 5, 15, 5, 2); },
       {{9, &W::e, 0.654209f}, {11, &W::e, 0.654209f}, {8, &W::e, 0.654209f}}},
      {"stacked wings of half the span, close together: never below 0.5",
       [](veh_struct& v) { loader_fixture::surface(v, 11, 0, 0.6f, 10.5f, 5, 5, 7.5f, 3, 2); },
       {{9, &W::e, 0.5f}, {11, &W::e, 0.5f}}},
      {"an open propeller blade: AR from its own chords, no washout",
       [](veh_struct&) {},
       {{0, &W::semilen_JND, 0.9144f}, {0, &W::AR, 15}, {0, &W::TR, 0.6f},
        {0, &W::e, 0.980667f}}},
      {"a ducted propeller: e 1 and ten times the aspect ratio",
       [](veh_struct& v) { v.engn[0].is_ducted = 1; },
       {{0, &W::e, 1}, {0, &W::AR, 150}}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    ASSERT_EQ(f.result, 1);
    EXPECT_TRUE(f.alerts.alerts().empty());
    expect_wings(c.want);
  }
}

// Counts the lines of the build-up report, which shows how often a join or a pairing took place;
// the numbers of the wings alone cannot. Two segments a side give 9 to 11, 11 to 9 and the same
// for 8 and 10, so 4 lines. Four stacked halves, each paired with the 2 at the other height, give
// 8.
TEST(LoaderStages, JoinsAndStackingAreReported) {
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
    const char* line;
    int count;
  };
  const case_struct cases[] = {
      {"two segments, each joined to the other and its mirror to its own",
       [](veh_struct& v) { loader_fixture::surface(v, 11, 15, 0, 10.5f, 5, 5, 10, 4, 2); },
       "\tNOTE! I AM JOINING ", 4},
      {"plain fixture", [](veh_struct&) {}, "\tNOTE! I AM JOINING ", 0},
      // Both left and right halves sit on the centre line, so each stacks with both others.
      {"stacked wings",
       [](veh_struct& v) { loader_fixture::surface(v, 11, 0, 5, 10.5f, 5, 5, 15, 5, 2); },
       "\tApplying biplane interference factor to Oswalds Efficiency! between ", 8},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    ASSERT_EQ(f.result, 1);
    // The build-up only reads the converted record and its own stall angles, so a second run
    // gives the report of the first.
    std::ostringstream out;
    ACF_build_wings(kLoaderSlot, &out);
    const std::string text = out.str();
    int found = 0;
    // Searching on from the position after each hit counts repeated lines, and the loop ends when
    // nothing more is found.
    for (size_t at = text.find(c.line); at != std::string::npos; at = text.find(c.line, at + 1))
      ++found;
    EXPECT_EQ(found, c.count);
  }
}

// Masses by hand: 1000 hp at 1.75 lb/hp is 1750 lb = 793.787 kg, more than half the 680.389 kg
// empty mass; its thrust point lies 6 ft = 1.8288 m ahead of the centre of gravity.
TEST(LoaderStages, MassAndLoadCases) {
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
    // Takes no argument because the results lie in more than one place: the vehicle record, the
    // flight state and the text of a report.
    void (*check)();
  };
  const case_struct cases[] = {
      {"engines heavier than half the empty mass",
       [](veh_struct& v) { v.power_max = 1000; },
       [] {
         std::ostringstream out;
         // The engines' mass is held to half of the empty mass, 340.19 kg, which leaves as much
         // for the rest of the craft.
         ACF_engine_shell_masses(kLoaderSlot, &out);
         const std::string text = out.str();
         EXPECT_NE(text.find("Engines have mass 340.19 kg"), std::string::npos) << text;
         EXPECT_NE(text.find("Remainder of the craft has mass 340.19 ("), std::string::npos);
         // sqrt(793.787 x 1.8288^2 / 340.194): the inertia keeps the full engine mass.
         EXPECT_NE(text.find("The radius of gyration of the engines in pitch is    2.79 m"),
                   std::string::npos);
       }},
      {"radii of gyration given by hand",
       [](veh_struct& v) {
         v.manual_rad_gyr = 1, v.Jxx_unitmass = 10, v.Jyy_unitmass = 10, v.Jzz_unitmass = 10;
       },
       [] {
         // The file gives radii in feet and the loaded field holds their square in square metres:
         // 10 ft squared is 100 square feet, or 9.290304.
         expect_rel(veh[kLoaderSlot].Jxx_unitmass, 9.290304f, "Jxx");
         expect_rel(veh[kLoaderSlot].Jyy_unitmass, 9.290304f, "Jyy");
         expect_rel(veh[kLoaderSlot].Jzz_unitmass, 9.290304f, "Jzz");
       }},
      {"displaced mass above half the maximum sets the fixed load in full",
       [](veh_struct& v) { v.m_displaced = 2000; },
       [] { expect_rel(flt[kLoaderSlot].m_fixed, 90.7185f, "m_fixed"); }},
      {"a jettison load starts half full; its capacity counts against the fixed load",
       [](veh_struct& v) { v.m_jettison = 100; },
       [] {
         expect_rel(flt[kLoaderSlot].m_jettison, 22.67963f, "m_jettison");
         // (2300 - 1500 - 300 - 100) / 2 = 200 lb: the full 100 lb of jettison capacity is taken
         // off, although only 50 lb of it is on board.
         expect_rel(flt[kLoaderSlot].m_fixed, 90.7185f, "m_fixed");
       }},
      {"a slung jettison load starts empty",
       [](veh_struct& v) { v.m_jettison = 100, v.jett_is_slung = 1; },
       [] { EXPECT_EQ(flt[kLoaderSlot].m_jettison, 0.0f); }},
      {"one tank holding everything starts half full",
       [](veh_struct& v) { v.num_tanks = 1, v.tank_rat[0] = 1, v.tank_rat[1] = 0; },
       [] {
         // 300 lb x 1 x 0.5 = 150 lb, all of it in the first tank.
         expect_rel(flt[kLoaderSlot].m_fuel[0], 68.03888f, "tank 0");
         EXPECT_EQ(flt[kLoaderSlot].m_fuel[1], 0.0f);
       }},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    ASSERT_EQ(f.result, 1);
    EXPECT_TRUE(f.alerts.alerts().empty());
    c.check();
  }
}

// Rings on the blade's swept radius: elements of 1 ft, the outer two swept 30 degrees.
TEST(LoaderStages, PropellerDiscCases) {
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
    int en;
    float rings[3];
    float disc;
  };
  const case_struct cases[] = {
      {"swept blades give less than pi r^2",
       [](veh_struct& v) { v.engn[0].bladesweep[1] = v.engn[0].bladesweep[2] = 30; },
       0, {0.291864f, 0.724420f, 1.162215f}, 2.178499f},
      // With the disc hidden, nothing of the propeller is built: the file's values stay.
      {"a disc tilted to 90 degrees on an aircraft that hides it",
       [](veh_struct& v) {
         v.hide_prop_at_90_vect = 1;
         v.engn[0].ringarea[0] = 7, v.engn[0].ringarea[1] = 8, v.engn[0].ringarea[2] = 9;
         v.engn[0].discarea = 10;
         // The tilt is flight state and not part of the file, so it is set in the loader slot
         // itself. The load has to leave it alone for this case to work.
         flt[kLoaderSlot].engn[0].vert_disc_vector = 90;
       },
       0, {7, 8, 9}, 10},
      {"a thrust point beyond the engines still carries a disc",
       [](veh_struct& v) {
         v.num_thrustpoints = 2;
         v.engn[1].num_blades = 2;
         v.wing[1] = v.wing[0];
       },
       1, {0.291864f, 0.875591f, 1.459318f}, 2.626772f},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    ASSERT_EQ(f.result, 1);
    EXPECT_TRUE(f.alerts.alerts().empty());
    const veh_engn_struct& e = veh[kLoaderSlot].engn[c.en];
    for (int k = 0; k < 3; ++k) expect_rel(e.ringarea[k], c.rings[k], "ring");
    expect_rel(e.discarea, c.disc, "disc");
  }
  // The stage on its own: a failed thrust point keeps what it had.
  loaded_fixture f;
  // The 7 is a marker that no calculation for this blade would give. The failure flag is set after
  // the load, so the first run has filled the ring and the second must skip it.
  veh[kLoaderSlot].engn[0].ringarea[0] = 7;
  flt[kLoaderSlot].fail_stat[FAIL_ENGINE_SEPARATED] = FLT_FAILED;
  ACF_prop_rings(kLoaderSlot, nullptr);
  EXPECT_EQ(veh[kLoaderSlot].engn[0].ringarea[0], 7.0f);
}

// Strength by hand for the wing (AR 6, TR 1) 1 ft below the tail: f_TR -1.1, f_AR 2,
// f_y -5.3333 / 15, f_z 5.1 - (z_sep - 0.6) held to 4.1..5.1.
TEST(LoaderStages, DownwashCases) {
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
    std::vector<int> flags;  // the flags set, each packed by flag(washee, washer, element)
    float spec_wash_9;       // < 0: not washing anything
    bool halved;
  };
  // Packs three indices into one number that can be compared, as in 17, 9, 2 to 170902. This stays
  // unique while the last two are below 100.
  auto flag = [](int ee, int er, int k) { return (ee * 100 + er) * 100 + k; };
  const case_struct cases[] = {
      {"the fixture: each tail half in its wing's wash", [](veh_struct&) {},
       {flag(16, 8, 0), flag(16, 8, 1), flag(16, 8, 2), flag(17, 9, 0), flag(17, 9, 1),
        flag(17, 9, 2)},
       5.277781f, false},
      {"a wing behind the tail washes nothing; the tail washes its inner elements",
       [](veh_struct& v) { v.part[9].part_z = 40; },
       {flag(8, 16, 0), flag(8, 16, 1), flag(9, 17, 0), flag(9, 17, 1)}, -1, false},
      {"wing and tail tilted 60 degrees against each other",
       [](veh_struct& v) { v.wing[9].dihed1 = 30, v.wing[17].dihed1 = -30; }, {}, -1, false},
      {"root chords overlapping along the length halve the strength",
       [](veh_struct& v) { v.part[17].part_z = 12; },
       {flag(16, 8, 0), flag(16, 8, 1), flag(16, 8, 2), flag(17, 9, 0), flag(17, 9, 1),
        flag(17, 9, 2)},
       2.822223f, true},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    ASSERT_EQ(f.result, 1);
    const veh_struct& v = veh[kLoaderSlot];
    for (int ee = 0; ee < ACF_WINGS; ++ee)
      for (int er = 0; er < ACF_WINGS; ++er)
        for (int k = 0; k < ACF_WING_ELS; ++k) {
          // Comparing the whole table against the list also catches flags set for a pair that the
          // case does not name.
          const bool want =
              std::find(c.flags.begin(), c.flags.end(), flag(ee, er, k)) != c.flags.end();
          ASSERT_EQ(v.in_downwash[ee][er][k] != 0, want) << ee << " " << er << " " << k;
        }
    // A negative marker that the strength stage overwrites for a wing that washes something. Where
    // wing 9 washes nothing, the marker must still be there afterwards.
    veh[kLoaderSlot].wing[9].spec_wash = -1;
    std::ostringstream out;
    ACF_downwash_strength(kLoaderSlot, &out);
    expect_rel(v.wing[9].spec_wash, c.spec_wash_9, "spec_wash");
    // The overlap line must appear in exactly the case whose strength is halved. There the tail is
    // 1.5 ft behind, the distance term is held at 5.1, and (-1.1 + 2 - 0.35556 + 5.1) / 2 =
    // 2.82222.
    EXPECT_EQ(out.str().find(" overlap,\n") != std::string::npos, c.halved);
  }
}

// Divisors the file gives, valid and not: 2700 rpm is 282.743 rad/s; 10 kt at a 0.5 ft tyre is
// 5.14444 / 0.1524 rad/s.
TEST(LoaderStages, DivisorCases) {
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
    float veh_struct::*field;
    float want;
  };
  const case_struct cases[] = {
      {"vectoring rate over its range",
       [](veh_struct& v) { v.vect_rate = 3, v.vect_min_disc = 0, v.vect_max_disc = 90; },
       &veh_struct::vect_rate, 3 / 90.0f},
      {"no vectoring range: rate as given",
       [](veh_struct& v) { v.vect_rate = 3, v.vect_min_disc = v.vect_max_disc = 45; },
       &veh_struct::vect_rate, 3},
      {"gear ratio 2 halves the propeller's speeds",
       [](veh_struct& v) { v.engn[0].prop_gear_rat = 2; }, &veh_struct::RSC_redline_PROP,
       141.37167f},
      {"gear ratio 0 counts as 1", [](veh_struct& v) { v.engn[0].prop_gear_rat = 0; },
       &veh_struct::RSC_redline_PROP, 282.74334f},
      {"nose-wheel cut-off over the steering tyre's radius",
       [](veh_struct& v) { v.nw_cutoff_omega = 10; }, &veh_struct::nw_cutoff_omega,
       33.756197f},
      {"jet without a red line has no shaft torque", jet_without_red_line,
       &veh_struct::trq_max_eng, 0},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    ASSERT_EQ(f.result, 1);
    expect_rel(veh[kLoaderSlot].*c.field, c.want, "value");
  }
}

// Values the reader's sanitiser never lets through from a file, given to the stages directly.
TEST(LoaderStages, StagesGuardTheirOwnDivisors) {
  loaded_fixture f;
  veh_struct& v = veh[kLoaderSlot];
  // A surface without chords: taper 1, aspect ratio at its floor.
  v.wing[17].Croot = v.wing[17].Ctip = 0;
  ACF_build_wings(kLoaderSlot, nullptr);
  EXPECT_EQ(v.wing[17].TR, 1.0f);
  EXPECT_EQ(v.wing[17].AR, 0.5f);
  EXPECT_TRUE(std::isfinite(v.wing[17].e) && std::isfinite(v.wing[17].al_D_al0));
  // A steering gear without a tyre: no cut-off speed.
  clear_acf(kWork);
  // The cleared record leaves the tyre radius at 0, and the cut-off speed would be divided by it.
  veh[kWork].gear[0].gear_type = 1;
  veh[kWork].nw_cutoff_omega = 10;
  ACF_convert_record(kWork);
  EXPECT_EQ(veh[kWork].nw_cutoff_omega, 0.0f);
  clear_acf(kWork);
}

// The flags come from the folder names in the path and not from anything in the record: the same
// fixture is written to four places. "General" alone must not count as "General Aviation", and a
// path shorter than the folder it is compared with must simply give 0 for both.
TEST(LoaderStages, FolderFlagsFromThePath) {
  tree_class tree;
  struct case_struct {
    const char* rel;
    int is_ga, is_hm;
  };
  const case_struct cases[] = {
      {"Aircraft/General Aviation/Fix/Fix.acf", 1, 0},
      {"Aircraft/Heavy Metal/Fix/Fix.acf", 0, 1},
      {"Aircraft/General/Fix.acf", 0, 0},
      {"F.acf", 0, 0},  // shorter than the aircraft folder's path
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.rel);
    loader_fixture::fill_fixture(kWork);
    tree.write(kWork, c.rel);
    tree.request(kLoaderSlot, tree.acf(c.rel));
    ASSERT_EQ(load_plane(kLoaderSlot, 0), 1);
    EXPECT_EQ(veh[kLoaderSlot].is_ga, c.is_ga);
    EXPECT_EQ(veh[kLoaderSlot].is_hm, c.is_hm);
  }
}

// The sound table by engine and propeller kind, then the fixed sounds, as the stand-in saw them.
TEST(LoaderStages, SoundTable) {
  STANDIN_record(true);
  // Runs the sound stage on a bare one-engine record and returns its calls below slot 24 as "slot
  // file" texts. Those slots depend on the aircraft: the engine shows at 0, the propeller at 8 and
  // the starter at 16.
  auto fills = [](int engn_type, int prop_type) {
    clear_acf(kWork);
    clear_flt(kWork);
    veh[kWork].num_engines = veh[kWork].num_thrustpoints = 1;
    veh[kWork].engn[0].engn_type = engn_type;
    veh[kWork].engn[0].prop_type = prop_type;
    // Switching the recording off and on has to start an empty record, or the calls of earlier
    // cases would be counted again.
    STANDIN_record(false);
    STANDIN_record(true);
    LOAD_fill_sounds(kWork);
    std::vector<std::string> got;
    for (const standin_call_struct& c : STANDIN_calls_of("SOUND_fill_buffer"))
      if (c.args[0] < 24) got.push_back(std::to_string(int(c.args[0])) + " " + c.text);
    return got;
  };
  using list = std::vector<std::string>;
  const std::string prop_plane = "8 engine:PROPELLER_OF_AIRPLANE.wav";
  struct case_struct {
    int engn_type, prop_type;
    list want;
  };
  // The propeller's sound depends on the engine kind as well: propeller type 0 is heard with
  // engine 0 but not with 4, 5, 6 or 9. Engine types 3, 6 and 7 have no starter sound, and
  // propeller type 8 has no sound of its own.
  const case_struct cases[] = {
      {0, 0, {"0 engine:ENGINE_RECIPROCATING.wav", "16 engine:STARTER_RECIP.WAV", prop_plane}},
      {1, 1, {"0 engine:ENGINE_RECIPROCATING.wav", "16 engine:STARTER_RECIP.WAV", prop_plane}},
      {2, 2, {"0 engine:ENGINE_TURBOPROP.wav", "16 engine:STARTER_TURBOPROP.WAV", prop_plane}},
      {8, 4, {"0 engine:ENGINE_TURBOPROP.wav", "16 engine:STARTER_TURBOPROP.WAV", prop_plane}},
      {3, 5, {"0 engine:ENGINE_ELECTRIC.wav", prop_plane}},
      {4, 0, {"0 engine:ENGINE_LO_BYPASS_JET.wav", "16 engine:STARTER_JET.WAV"}},
      {5, 0, {"0 engine:ENGINE_HI_BYPASS_JET.wav", "16 engine:STARTER_JET.WAV"}},
      {6, 0, {"0 engine:ENGINE_ROCKET.wav"}},
      {7, 7, {"0 engine:ENGINE_ROCKET.wav", "8 engine:PROPELLER_OF_HELO.wav"}},
      {0, 3, {"0 engine:ENGINE_RECIPROCATING.wav", "16 engine:STARTER_RECIP.WAV",
              "8 engine:PROPELLER_OF_GYRO.wav"}},
      {0, 6, {"0 engine:ENGINE_RECIPROCATING.wav", "16 engine:STARTER_RECIP.WAV",
              "8 engine:PROPELLER_OF_LIFTFAN.wav"}},
      {0, 8, {"0 engine:ENGINE_RECIPROCATING.wav", "16 engine:STARTER_RECIP.WAV"}},
      {9, 0, {}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE("engine " + std::to_string(c.engn_type) + " prop " +
                 std::to_string(c.prop_type));
    list got = fills(c.engn_type, c.prop_type);
    list want = c.want;
    // Both lists are sorted, so the test fixes which sounds are filled and not in what order.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
  // No engine at all: only the 48 fixed sounds, each slot once.
  clear_acf(kWork);
  STANDIN_record(false);
  STANDIN_record(true);
  LOAD_fill_sounds(kWork);
  const auto calls = STANDIN_calls_of("SOUND_fill_buffer");
  // An exact count, asserted because the checks below describe this set: a sound added to the
  // fixed ones or taken away must be changed here too.
  ASSERT_EQ(calls.size(), 48u);
  std::vector<int> slots;
  for (const auto& c : calls) slots.push_back(int(c.args[0]));
  std::sort(slots.begin(), slots.end());
  // In a sorted list equal slots stand side by side, so finding no equal neighbours means that no
  // buffer was filled twice.
  EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end());
  // A sample across the folders and slot ranges, including the two ends of what this test names,
  // 24 and 222. Each must be present with both its slot and its file.
  const list samples = {"24 engine:AFTERBURNER.WAV", "25 engine:REVERSE_THRUST.WAV",
                        "63 alert:10ft.wav",         "70 alert:tcas.wav",
                        "40 contact:LAND_WATER.WAV", "222 systems:click.wav",
                        "26 weather:wind.wav"};
  for (const std::string& s : samples) {
    bool seen = false;
    for (const auto& c : calls)
      if (std::to_string(int(c.args[0])) + " " + c.text == s) seen = true;
    EXPECT_TRUE(seen) << s;
  }
  clear_acf(kWork);
  // Ends the recording and drops what it holds, so that later tests in the same process start
  // without these calls.
  STANDIN_reset();
}
