// The menu commands: the order of a command's effects and its plug-in event, the starts at local
// airports, navaids and random places with their checks, the network relay, windows, views and
// toggles, the last set of commands, the text and checklist display and quitting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/util.h"
#include "platform/random.h"
#include "sim/aviorna_app.h"
#include "sim/snapshot.h"
#include "sim/text_display.h"
#include "tests/sim/menu_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_capture.h"
#include "tests/support/view_probe.h"

namespace {

using flight_start_fixture::fsf_add_airport;
using menu_fixture::MenuTest;

// Two airports: "AAAA" with three runways and two start locations, "BBBB" with one runway and
// no start location. The region lists them as local airports 0 and 1.
void two_airports() {
  // The order of adding matters: AAAA becomes world airport 0 and BBBB world airport 1, and the
  // tests below write those numbers out as literals.
  const int a = fsf_add_airport("AAAA", 1, {{0, 0}, {500, 0}, {0, 500}}, {{100, 100}, {200, 200}});
  const int b = fsf_add_airport("BBBB", 1, {{-2000, 0}}, {});
  // With the two lists in opposite order, a command that used a local number as a world number
  // would pick the other airport and fail the cases.
  MenuTest::list_airports({b, a});  // local 0 is world 1, local 1 is world 0
}

// Every field not passed in stays zero, since the struct is value-initialised.
vec_nav_struct navaid(float lat, float lon, float ele) {
  vec_nav_struct n{};
  n.lat = lat;
  n.lon = lon;
  n.ele = ele;
  return n;
}

// A start code is its block's base plus 300 for each local airport plus a remainder. On a ramp the
// remainder is the start location; elsewhere it is twice the runway plus the end. So 96305 is
// 96000 + 300 + 5: local airport 1, which is world 0, then runway 2 and its other end.
TEST_F(MenuTest, LocalStartsDecodeBlockAirportAndRunway) {
  two_airports();
  struct {
    const char* name;
    int code;
    // The placement is the second argument expected at init_flt_0; 0 marks a start that must not
    // happen. That case expects the values set before the command, -5, -5 and 7, to survive.
    int apt_wrl, rwy_ram, backwards, placement;
  } cases[] = {
      // 300 (base + airport) + sub; local 1 is world 0 (three runways, two start locations).
      {"ramp, local 1, location 1", 6000 + 300 * 1 + 1, 0, 1, 7, 600},
      {"ramp, local 0 has none", 6000 + 0, -5, -5, 7, 0},
      {"runway, local 1, runway 2 other end", 96000 + 300 * 1 + 2 * 2 + 1, 0, 2, 1, 601},
      {"runway, local 0, runway 0", 96000 + 0, 1, 0, 0, 601},
      {"VFR, local 1, runway 1", 186000 + 300 + 2, 0, 1, 0, 602},
      {"IFR, local 1, runway 0 other end", 276000 + 300 + 1, 0, 0, 1, 603},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No airport or runway has the number -5, so a field still holding it was not written by the
    // command.
    msc.loc_apt_wrl = -5;
    msc.lcl_rwy_ram = -5;
    msc.backwards = 7;  // a ramp start keeps the direction of the start before
    STANDIN_record(true);
    APP_handlemenu(c.code);
    std::vector<std::string> want;
    if (c.placement) want.push_back("init_flt_0 608 " + std::to_string(c.placement));
    // The event is expected after the start, and also when the start is refused, as for the
    // airport with no start location.
    want.push_back("AVPEventHook 1");
    EXPECT_EQ(calls({"init_flt_0", "AVPEventHook"}), want);
    EXPECT_EQ(msc.loc_apt_wrl, c.apt_wrl);
    EXPECT_EQ(msc.lcl_rwy_ram, c.rwy_ram);
    EXPECT_EQ(msc.backwards, c.backwards);
  }
}

// Each code lies inside a known block but names something that does not exist. The fields a start
// would write are filled with odd values first, and the test then checks that they are all
// unchanged and that one log line gives the code and the reason.
TEST_F(MenuTest, BadStartCodesChangeNothingAndLogOneLine) {
  two_airports();
  struct {
    const char* name;
    int code;
    const char* log;
  } cases[] = {
      {"airport past the region's", 6000 + 300 * 2, "apt sel out of local range!"},
      {"last code of the IFR block", 365999, "apt sel out of local range!"},
      {"runway past the airport's", 96000 + 300 + 2 * 3, "lcl_rwy_ram out of range!"},
      {"start location past the airport's", 6000 + 300 + 2, "lcl_rwy_ram out of range!"},
      {"world index past the airports", 96000 + 300 * 1, "loc_apt_wrl out of range!"},
      {"VOR past the region's", 3600 + 299, "out of local range"},
      {"NDB with none loaded", 3900, "out of local range"},
      {"map past the last airport", 2100 + 2, "out of local range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is listed afresh for each case, because the stale-index case below overwrites one
    // of its entries.
    list_airports({1, 0});
    // Local airport 1 is then within the region's list but leads to world airport 2, while the
    // loaded airports are 0 and 1. This reaches the check on the world index rather than the one
    // on the local number.
    if (c.code == 96000 + 300 * 1) apt_lcl_to_wrl[1] = 2;  // only two airports in vec_apt
    msc.loc_apt_wrl = 11;
    msc.lcl_rwy_ram = 12;
    msc.backwards = 13;
    msc.plt_apt_wrl = 14;
    // The whole struct is kept and compared byte for byte, so a write to any of its start settings
    // is noticed, not just to those a test might think to name.
    const stg_struct stg_before = stg;
    mnw.top_win = 0;
    // Cleared for each case, so that the count of line ends below covers this command alone.
    harness_->clear_logs();
    STANDIN_record(true);
    APP_handlemenu(c.code);
    EXPECT_EQ(calls({"init_flt_0"}), std::vector<std::string>{});
    EXPECT_EQ(mnw.top_win, 0) << "a window opened";
    EXPECT_EQ(msc.loc_apt_wrl, 11);
    EXPECT_EQ(msc.lcl_rwy_ram, 12);
    EXPECT_EQ(msc.backwards, 13);
    EXPECT_EQ(msc.plt_apt_wrl, 14);
    EXPECT_EQ(std::memcmp(&stg_before, &stg, sizeof stg), 0);
    const std::string log = harness_->error_log();
    EXPECT_NE(log.find("Menu command " + std::to_string(c.code)), std::string::npos) << log;
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
    // One line end means one message: a refused code must not go on to fail a second check and log
    // again.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  }
}

TEST_F(MenuTest, CodesOutsideEveryFamilyOnlyReportTheEvent) {
  // The peers a start is relayed to are on: nothing reaches them.
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  for (int d : {9, 11, 13, 17}) wire.aim(d);
  // 5999 and 366000 sit directly on either side of the airport start blocks, which run from 6000
  // to 365999, so an off-by-one at either limit shows here.
  for (int code : {-1, 1, 4805 + 1000, 5999, 366000, 1542, 2400}) {
    SCOPED_TRACE(code);
    STANDIN_record(true);
    // No view command either.
    EXPECT_TRUE(VIEW_step_hands({}, [&] { APP_handlemenu(code); }));
    // The alert is in the filter as well, so an unknown code that put up a message would fail even
    // though it started nothing.
    EXPECT_EQ(calls({"init_flt_0", "AVPEventHook", "alert"}),
              (std::vector<std::string>{"AVPEventHook 1"}));
    EXPECT_TRUE(wire.take().empty());
  }
}

TEST_F(MenuTest, NavaidStartsOverTheRegionsNavaids) {
  vec_nav = {navaid(34.0f, -118.0f, 300.0f), navaid(34.5f, -117.5f, 12.0f),
             navaid(35.0f, -117.0f, 0.0f)};
  // The local tables lead to the loaded navaids out of order: VOR 0 and 1 to entries 2 and 0, NDB
  // 0 to entry 1. A local number used directly as an index would give the wrong position.
  vor_lcl_to_wrl[0] = 2;
  vor_lcl_to_wrl[1] = 0;
  // The limit is the last valid local number, not a count: 1 admits 3600 and 3601 and refuses
  // 3602. In the same way 0 below admits the single NDB at 3900.
  vor_lcl_max = 1;
  ndb_lcl_to_wrl[0] = 1;
  ndb_lcl_max = 0;
  struct {
    int code;
    int nav;  // -1: refused
  } cases[] = {{3600, 2}, {3601, 0}, {3602, -1}, {3900, 1}, {3901, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // All the custom start's settings get a value no case expects, so a refused code can be seen
    // to leave the latitude alone and an accepted one to have set every field.
    stg.cus_lat = stg.cus_lon = stg.cus_alt = stg.cus_psi = stg.cus_v = stg.cus_pwr = -7.0f;
    STANDIN_record(true);
    APP_handlemenu(c.code);
    if (c.nav < 0) {
      EXPECT_TRUE(STANDIN_calls_of("init_flt_0").empty());
      EXPECT_EQ(stg.cus_lat, -7.0f);
      continue;
    }
    const vec_nav_struct& n = vec_nav[static_cast<size_t>(c.nav)];
    // A navaid start fills in the custom start's settings and then runs the general start 1200, so
    // the position is checked in stg and not in the call's arguments.
    EXPECT_EQ(calls({"init_flt_0"}), std::vector<std::string>{"init_flt_0 1200 0"});
    EXPECT_EQ(stg.cus_lat, n.lat);
    EXPECT_EQ(stg.cus_lon, n.lon);
    // The start is 1000 above the navaid's own elevation, not above the sea: the first navaid, at
    // 300, gives 1300.
    EXPECT_EQ(stg.cus_alt, n.ele + 1000.0f);
    EXPECT_EQ(stg.cus_psi, 0.0f);
    EXPECT_FLOAT_EQ(stg.cus_v, 1.5f * veh[0].V_ref_ms);
    EXPECT_FLOAT_EQ(stg.cus_pwr, 0.65f);
  }
  // A stale table entry naming a navaid that is no longer loaded is refused too.
  vor_lcl_to_wrl[1] = 3;
  STANDIN_record(true);
  // Local number 1 is still within the VOR limit, so the refusal has to come from comparing entry
  // 3 with the three loaded navaids, 0 to 2.
  APP_handlemenu(3601);
  EXPECT_TRUE(STANDIN_calls_of("init_flt_0").empty());
}

// The four draws are used in the order latitude, longitude, altitude, heading, each scaled over 0
// to 32767. An extra draw or a changed order would shift every expected value. For the first Earth
// case they give latitude 33.501, longitude -117.373, altitude 2386.6 and heading 291.15.
TEST_F(MenuTest, RandomStartDrawsInsideTheRegion) {
  // The project generator from its first number: the first four draws of seed 1 are 41, 18467,
  // 6334 and 26500 (seed = seed * 214013 + 2531011, value = seed >> 16 & 0x7fff).
  const double draws[4] = {41, 18467, 6334, 26500};
  struct {
    const char* name;
    int planet;
    float sou, wes;
    // The region's size in degrees, which depends on the planet: 2 by 3 on Earth, 6 by 9 on Mars.
    int lat_span, lon_span;
  } cases[] = {{"Earth", 0, 33.0f, -119.0f, 2, 3}, {"Mars", 1, -8.0f, 133.0f, 6, 9},
               {"Earth across the date line", 0, 10.0f, 179.0f, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.planet = c.planet;
    env.lat_sou = c.sou;
    env.lon_wes = c.wes;
    // The generator is shared state, so each case restarts it to get the same four numbers.
    PLAT_rand_reset();
    STANDIN_record(true);
    APP_handlemenu(614);
    EXPECT_EQ(calls({"init_flt_0"}), std::vector<std::string>{"init_flt_0 1200 0"});
    // Half a degree is taken off at every edge, so an Earth region starting at 33 gives latitudes
    // from 33.5 to 34.5.
    const double lat_lo = c.sou + 0.5, lat_hi = c.sou + c.lat_span - 0.5;
    const double lon_lo = c.wes + 0.5, lon_hi = c.wes + c.lon_span - 0.5;
    double lon = lon_lo + draws[1] * (lon_hi - lon_lo) / 32767.0;
    // In the date line case the longitude comes to 179.5 + 1.127 = 180.627, which must be stored
    // as -179.373.
    if (lon > 180.0) lon -= 360.0;
    EXPECT_NEAR(stg.cus_lat, lat_lo + draws[0] * (lat_hi - lat_lo) / 32767.0, 1e-4);
    EXPECT_NEAR(stg.cus_lon, lon, 1e-4);
    EXPECT_NEAR(stg.cus_alt, 2000.0 + draws[2] * 2000.0 / 32767.0, 1e-3);
    EXPECT_NEAR(stg.cus_psi, draws[3] * 360.0 / 32767.0, 1e-4);
    EXPECT_FLOAT_EQ(stg.cus_v, 1.5f * veh[0].V_ref_ms);
    EXPECT_FLOAT_EQ(stg.cus_pwr, 0.65f);
  }
  // The extreme draws stay half a degree inside the region.
  env.planet = 0;
  env.lat_sou = 33.0f;
  env.lon_wes = -119.0f;
  // 0 and 32767 are the ends of the generator's range, so they must land exactly on the inset
  // edges: 33.5 and -118.5, then 34.5 and -116.5.
  for (int forced : {0, 32767}) {
    SCOPED_TRACE(forced);
    PLAT_rand_force(forced);
    APP_handlemenu(614);
    PLAT_rand_reset();
    EXPECT_NEAR(stg.cus_lat, forced ? 34.5f : 33.5f, 1e-4);
    EXPECT_NEAR(stg.cus_lon, forced ? -116.5f : -118.5f, 1e-4);
  }
}

TEST_F(MenuTest, RelayGoesToThePeersInOrderBeforeTheStart) {
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  // Slot 14 is aimed as well although no case expects anything there, so a relay that reached it
  // would add an entry to the sent list and fail.
  for (int d : {9, 11, 13, 17, 14}) wire.aim(d);
  struct {
    int code;
    bool relayed;
    // Relaying and starting are independent: 4805 is passed on without a start here, and 4206
    // starts here without being passed on.
    bool starts;
  } cases[] = {{4201, true, true}, {4805, true, false}, {4206, false, true},
               {4503, true, true}, {4809, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    STANDIN_record(true);
    APP_handlemenu(c.code);
    const std::string n = std::to_string(c.code);
    std::vector<std::string> want;
    if (c.starts) want.push_back("init_flt_0 " + n + " 0");
    want.push_back("AVPEventHook 1");
    EXPECT_EQ(calls({"init_flt_0", "AVPEventHook"}), want);
    std::vector<std::string> want_sent;
    if (c.relayed)
      for (int d : {17, 9, 11, 13}) want_sent.push_back("4 " + std::to_string(d) + " MENU");
    std::vector<std::string> sent;
    // Each message becomes its length, slot and label in the order captured, so the comparison
    // covers the order of the peers as well as the set of them.
    for (const udp_sent_struct& u : wire.take())
      sent.push_back(std::to_string(u.len) + " " + std::to_string(u.slot) + " " + u.label);
    EXPECT_EQ(sent, want_sent);
  }
}

TEST_F(MenuTest, WindowsOpenFromTheirCodes) {
  two_airports();
  struct {
    // A window of 0 marks a code in the midst of the window codes that must open nothing.
    int code, window;
  } cases[] = {{608, 2},   {900, 3},   {902, 4},   {903, 5},   {905, 6},   {906, 7},
               {908, 8},   {909, 9},   {911, 10},  {912, 11},  {913, 12},  {914, 13},
               {916, 14},  {917, 15},  {1200, 16}, {1201, 17}, {1202, 18}, {1204, 19},
               {1800, 20}, {1822, 21}, {1823, 22}, {2101, 23}, {901, 0},   {904, 0},
               {907, 0},   {910, 0},   {915, 0},   {1203, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Reset for every code, otherwise a code that opens nothing would appear to open the window of
    // the one before.
    mnw.top_win = 0;
    msc.plt_apt_wrl = -3;
    APP_handlemenu(c.code);
    EXPECT_EQ(mnw.top_win, c.window);
    // 2101 is the map of local airport 1, which is world airport 0 in this region. The other codes
    // must not touch the chosen airport.
    EXPECT_EQ(msc.plt_apt_wrl, c.code == 2101 ? 0 : -3);
  }
  mnw.top_win = 0;
}

TEST_F(MenuTest, ViewsZoomsAndToggles) {
  struct {
    const char* name;
    std::vector<int> codes;
    // An empty list is a check too: those codes must hand no command to the view.
    std::vector<view_command_struct> view;  // what the view commands were handed
  } cases[] = {
      {"a view", {1511}, {VIEW_view(1511)}},
      {"zoom and pan codes",
       {1502, 1503, 1527, 1528},
       {VIEW_zoom(32256), VIEW_zoom(32000), VIEW_zoom(31745), VIEW_zoom(31746)}},
      {"mouse look twice", {1530, 1530}, {VIEW_view(1500), VIEW_view(1500)}},
      {"toggles choose no view", {1531, 1532, 1533, 1534, 1536, 1538}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.top_win = 0;
    mnw.prd_FM = 0.05f;
    ren.view_type_act = 1519;  // the chase view, which every zoom and pan code moves
    EXPECT_TRUE(VIEW_step_hands(c.view, [&] {
      for (int code : c.codes) APP_handlemenu(code);
    }));
  }

  // The cases above have already toggled mouse look, so both flags are set here to a known start.
  // Joystick look begins on to show that turning on mouse look switches it off.
  ren.mouse_look = 0;
  ren.joy_look = 1;
  APP_handlemenu(1530);
  EXPECT_EQ(ren.mouse_look, 1);
  EXPECT_EQ(ren.joy_look, 0);
  EXPECT_EQ(ren.view_type_act, 1500);
  APP_handlemenu(1530);
  EXPECT_EQ(ren.mouse_look, 0);
  // Turning mouse look off again does not bring back an earlier view.
  EXPECT_EQ(ren.view_type_act, 1500);

  struct {
    int code;
    int* field;
  } toggles[] = {{1531, &ren.trans_panel},     {1532, &flt[0].smoking},
                 {1533, &ren.sunglasses_on},   {1534, &ren.night_vision_on},
                 {1807, &msc.show_hotspots},   {1815, &msc.ai_opens},
                 {1817, &msc.ai_views},        {1810, &stl.show_text_disp},
                 {1813, &stl.show_checklist}};
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.code);
    *t.field = 5;
    // Starting from 5 shows that any value but 0 counts as on: the first command gives 0 and the
    // second 1, where flipping the lowest bit would give 4 and then 5.
    APP_handlemenu(t.code);
    EXPECT_EQ(*t.field, 0);
    APP_handlemenu(t.code);
    EXPECT_EQ(*t.field, 1);
  }

  std::vector<int> seen;
  // The path setting has eight values, 0 to 7, so 6 steps to 7 and then wraps to 0. The level
  // below has three and wraps after 2.
  ren.show_path = 6;
  for (int i = 0; i < 3; i++) {
    APP_handlemenu(1536);
    seen.push_back(ren.show_path);
  }
  EXPECT_EQ(seen, (std::vector<int>{7, 0, 1}));
  seen.clear();
  scn.vis_math_level = 1;
  for (int i = 0; i < 3; i++) {
    APP_handlemenu(1802);
    seen.push_back(scn.vis_math_level);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
  // One step from -3 is -2, and a remainder by 8 in C++ leaves that negative, so the command needs
  // more than a plain remainder to pass.
  ren.show_path = -3;  // a value from outside still lands in range
  APP_handlemenu(1536);
  EXPECT_GE(ren.show_path, 0);
  EXPECT_LE(ren.show_path, 7);

  msc.ai_flys = 1;
  // Handing the flight back from the AI must set all five modes to 9, so each starts from a
  // different value.
  nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 2;
  APP_handlemenu(1816);
  EXPECT_EQ(msc.ai_flys, 0);
  for (int m : {nav.mode_thro, nav.mode_hdng, nav.mode_alt_, nav.mode_hnav, nav.mode_vnav})
    EXPECT_EQ(m, 9);
  // Turning the AI on is not symmetrical: it must leave the modes as they are.
  nav.mode_thro = 2;
  APP_handlemenu(1816);
  EXPECT_EQ(msc.ai_flys, 1);
  EXPECT_EQ(nav.mode_thro, 2);

  pat.cntr_record = 40;
  // A byte in a recorded slot is set so the test can tell that the record itself is wiped, not
  // merely its counter put back to 0.
  pat.snap[12].byt_dat[0] = 1;
  pat.mark.push_back(mark_struct{});
  APP_handlemenu(1538);
  EXPECT_EQ(pat.cntr_record, 0);
  EXPECT_EQ(pat.snap[12].byt_dat[0], 0);
  EXPECT_TRUE(pat.mark.empty());
}

// The first command keeps the live state in snap and enters replay mode 5; the second leaves the
// mode and puts that state back. The aircraft is moved in between, so the final position can only
// match if it was restored.
TEST_F(MenuTest, ReplayToggleParksAndRestoresTheLiveState) {
  harness_->place_on_ground(0.0, 0.0, 90.0f);
  const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
  const float psi0 = flt[0].psi;
  APP_handlemenu(1535);
  EXPECT_EQ(mnw.replay_mode, 5);
  EXPECT_EQ(snap.byt_dat[0], 1);
  // The replay moves the aircraft about.
  flt[0].dob_x += 400.0;
  flt[0].dob_z -= 250.0;
  flt[0].psi = 10.0f;
  APP_handlemenu(1535);
  EXPECT_EQ(mnw.replay_mode, 0);
  // The state need not come back exactly, but the margins are far below the displacement of 400,
  // 250 and about 80 degrees made above.
  EXPECT_NEAR(flt[0].dob_x, x0, 0.5);
  EXPECT_NEAR(flt[0].dob_z, z0, 0.5);
  EXPECT_NEAR(flt[0].psi, psi0, 2.0);
}

TEST_F(MenuTest, LastCommandsFollowThePluginEvent) {
  const std::string test_lines[2] = {
      "I will dump all the data for the next cycle of Aviorna to the file 'Aviorna.out'.|This "
      "will include all the angles of attack, forces, velocities, etc. for this instant in "
      "time.|Quit Aviorna and open the file Aviorna.out' with a word processor to read the "
      "resultant file.|Be sure to turn off text-wrapping in your word processor or allow very "
      "wide text area for the file to look right.",
      "The aircraft must now be in trimmed, level flight. It must be in trimmed, level, "
      "un-accelerated flight BEFORE you select this menu-option.|The controls should be "
      "centered, with the exception of any trim needed to hold level, un-accelerated flight. The "
      "autopilot MAY be on, since it will not have time to affect the test results.|I shall now "
      "instantly displace the nose exactly 1 degree, and look at the instantaneous acceleration "
      "back to trim of the craft, before the autopilot can respond.|By looking at that "
      "acceleration, I will know the stability derivative. I will output my findings to the end "
      "of the text file 'Aviorna.out' for you to see."};
  struct {
    int code;
    // Each row points at the flag its command sets. The two stability tests set 2, not 1, and
    // share one message.
    int* flag;
    int value;
    const std::string* lines;
  } cases[] = {{1803, &mnw.cyc_out, 1, &test_lines[0]},
               {1819, &msc.stab_ptch_test, 2, &test_lines[1]},
               {1820, &msc.stab_hdng_test, 2, &test_lines[1]}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    *c.flag = 0;
    STANDIN_record(true);
    APP_handlemenu(c.code);
    EXPECT_EQ(*c.flag, c.value);
    const std::vector<standin_call_struct> all = STANDIN_calls();
    // Names alone are collected, in the order of the calls, since the text of the alert is
    // compared separately below.
    std::vector<std::string> order;
    for (const standin_call_struct& k : all)
      if (k.name == "AVPEventHook" || k.name == "alert") order.push_back(k.name);
    EXPECT_EQ(order, (std::vector<std::string>{"AVPEventHook", "alert"}));
    const std::vector<standin_call_struct> alerts = STANDIN_calls_of("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, *c.lines);
    EXPECT_EQ(alerts[0].args[0], 2.0);
  }
}

TEST_F(MenuTest, QuitWritesTheLogbookAndEnds) {
  temp_folder_class tmp;
  // The logbook's folder is pointed at the temporary one before the command, because quitting
  // writes the file.
  log_path = tmp.path();
  std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "%s", "Menu Pilot.txt");
  // Cleared first, so that the 1 found afterwards comes from this command.
  g_done = 0;
  APP_handlemenu(308);
  EXPECT_EQ(g_done, 1);
  EXPECT_TRUE(std::filesystem::exists(tmp / "Menu Pilot.txt"));
}

// ---- text and checklist -------------------------------------------------------------------------

class TextDisplayTest : public MenuTest {
 protected:
  // Returns the path of the written file, so a test can create a file and hand it to a loader in
  // one expression.
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = tmp_ / name;
    TEST_write_file(path, bytes);
    return path;
  }
  // GoogleTest builds a new fixture object for each test, so tests do not see each other's files.
  temp_folder_class tmp_;
};

// Steps fill slots from 0 with blank lines dropped and leading spaces and tabs removed. The
// maximum is the slot after the last step, so three steps give 3, but it stops at 199. Once the
// 200 slots are full, each further line replaces the last one: of 250 lines, slot 199 holds step
// 250.
TEST_F(TextDisplayTest, ChecklistStepsFollowWithoutGaps) {
  std::string many;
  for (int i = 1; i <= 250; i++) many += "step " + std::to_string(i) + "\r\n";
  std::string exactly_200, exactly_201;
  for (int i = 1; i <= 201; i++) {
    if (i <= 200) exactly_200 += "s" + std::to_string(i) + "\n";
    exactly_201 += "s" + std::to_string(i) + "\n";
  }
  struct {
    const char* name;
    std::string bytes;
    // The closing empty string in the short lists checks that the slot after the last step is
    // blank.
    std::vector<std::string> first;  // slots 0.. in order
    int max;
    std::string slot_199;
  } cases[] = {
      {"blank lines between steps", "\n  Mixture rich\n\n\nFuel on\r\n\r\n\tBrakes set\n",
       {"Mixture rich", "Fuel on", "Brakes set", ""}, 3, ""},
      {"CR only", "one\rtwo\rthree", {"one", "two", "three", ""}, 3, ""},
      {"no line end at the end", "one\ntwo", {"one", "two", ""}, 2, ""},
      {"250 lines", many, {"step 1", "step 2"}, 199, "step 250"},
      {"exactly 200", exactly_200, {"s1"}, 199, "s200"},
      {"201", exactly_201, {"s1"}, 199, "s201"},
      {"empty", "", {""}, 0, ""},
      {"a NUL byte", std::string("ab\0cd\nef\n", 9), {"ab", "ef"}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one buffer, so steps of a longer list before must not remain in the slots
    // expected to be empty.
    text_display_clear();
    ASSERT_EQ(checklist_load(write("list.txt", c.bytes)), 1);
    for (size_t i = 0; i < c.first.size(); i++) EXPECT_EQ(stl.buff_checklist[i], c.first[i]) << i;
    EXPECT_EQ(msc.checklist_max, c.max);
    EXPECT_EQ(stl.buff_checklist[199], c.slot_199);
  }
  // A line longer than the scratch buffer keeps its start.
  text_display_clear();
  ASSERT_EQ(checklist_load(write("long.txt", std::string(600, 'x') + "\nnext\n")), 1);
  // Of the 600 characters 498 are kept. The rest of the line is dropped and does not become a step
  // of its own, so the next line still lands in slot 1.
  EXPECT_EQ(stl.buff_checklist[0], std::string(498, 'x'));
  EXPECT_EQ(stl.buff_checklist[1], "next");
}

TEST_F(TextDisplayTest, TextIsReadWholeWithOneLineEndPerPair) {
  text_display_clear();
  ASSERT_EQ(text_display_load(write("t.txt", "Line one\r\nLine two\rthree\n")), 1);
  // A CR and LF pair becomes a single LF, while a CR standing alone stays in the text, unlike in a
  // checklist, where it ends a step.
  EXPECT_EQ(stl.buff_text_disp, "Line one\nLine two\rthree\n");
}

TEST_F(TextDisplayTest, LoadingShowsItsKindAndPutsTheOtherAway) {
  // A checklist is marked as loaded and showing, so that loading a text has something to put away.
  stl.has_checklist = 1;
  stl.show_checklist = 1;
  text_display_clear();
  MENU_show_text_file(1809, write("empty.txt", ""));
  EXPECT_EQ(stl.buff_text_disp, "");
  // An empty file still counts as a loaded text and is shown.
  EXPECT_EQ(stl.has_text_disp, 1);
  EXPECT_EQ(stl.show_text_disp, 1);
  EXPECT_EQ(stl.has_checklist, 0);

  MENU_show_text_file(1812, write("c.txt", "a\nb\n"));
  EXPECT_EQ(stl.has_checklist, 1);
  EXPECT_EQ(stl.show_checklist, 1);
  EXPECT_EQ(stl.has_text_disp, 0);
  EXPECT_EQ(msc.checklist_max, 2);

  // The show commands only show or hide what is loaded.
  APP_handlemenu(1813);
  EXPECT_EQ(stl.show_checklist, 0);
  EXPECT_EQ(stl.has_checklist, 1);

  // A file that cannot be read alerts and leaves the flags as they were.
  for (int item : {1809, 1812}) {
    SCOPED_TRACE(item);
    STANDIN_record(true);
    MENU_show_text_file(item, tmp_ / "missing.txt");
    const std::vector<standin_call_struct> alerts = STANDIN_calls_of("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find(tmp_ / "missing.txt"), std::string::npos);
    EXPECT_EQ(alerts[0].args[0], 2.0);
    EXPECT_EQ(stl.has_checklist, 1);
    // Still 0 from the hide command above: a failed load must not bring the old checklist back
    // into view.
    EXPECT_EQ(stl.show_checklist, 0);
    EXPECT_EQ(stl.has_text_disp, 0);
  }
}

}  // namespace
