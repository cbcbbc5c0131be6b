// The briefing tool without a window: the cruise speed from aircraft files, the request, the
// weather sentences from report files, points without a report, the random wording, the airport
// guards, the briefing file and the simulator's preferences.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "apps/meteodesk/briefing.h"
#include "apps/meteodesk/meteodesk_app.h"
#include "apps/meteodesk/stg_struct.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/nav_data_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "platform/random.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Three airports in code: two with a runway 0.5 degree apart in longitude, one without.
vec_apt_struct airport(const char* id, const char* name, float ele_ft, float lat, float lon,
                       bool runway = true) {
  // The caller's id must fit in apt_id. memcpy copies no terminator, so the zero fill supplies it
  // and also gives apt_id_key the same padding for equal ids.
  vec_apt_struct a;
  std::memset(a.apt_id, 0, sizeof a.apt_id);
  std::memcpy(a.apt_id, id, std::strlen(id));
  a.apt_name = name;
  a.ele = ele_ft;
  // With runway false, lat and lon are dropped, which leaves the airport with no position at all.
  if (runway) {
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = lon;
    a.rwy.push_back(r);
  }
  return a;
}

// Fixture that runs the tool's code on global state. SetUp saves the globals, points the program
// at a temporary folder and installs a known airport list; TearDown puts the saved values back.
// Tests can therefore change atm, con, stg and veh freely and in any order.
class MeteodeskBriefing : public ::testing::Test {
 protected:
  void SetUp() override {
    // These copies come first, because the lines below already overwrite what TearDown has to
    // restore.
    saved_atm_ = atm;
    saved_con_ = con;
    saved_apt_ = vec_apt;
    saved_hash_ = apt_hash;
    saved_stg_ = stg;
    app_program = PROG_METEODESK;
    // File names are appended straight to app_path, so the slash is needed. With it, reports,
    // aircraft, briefing and preferences all land in the temporary folder.
    app_path = tmp_.path() + "/";
    CON_set_units(con);
    // The cast to void* keeps compilers from warning about a raw memset on a class type. Zero
    // means no cloud layers and, in stg, the first airport selected at both ends.
    std::memset(static_cast<void*>(&atm), 0, sizeof atm);
    std::memset(static_cast<void*>(&stg), 0, sizeof stg);
    clear_acf(0);
    MTD_reset_briefing();
    set_airports({airport("AAAA", "Alpha Field", 1000.0f, 10.0f, 20.0f),
                  airport("BBBB", "Bravo Field", 0.0f, 10.0f, 20.5f),
                  airport("CCCC", "Charlie Heliport", 0.0f, 0.0f, 0.0f, false)});
    // Must follow the memset of stg. A cruise speed of 0 or 1 kt would leave the enroute time out
    // of the request.
    stg.alt = 5000.0f;
    stg.Vcruise = 250.0f;
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so a save fault left on by a test that stopped
    // early does not reach the next one.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    clear_acf(0);
    MTD_reset_briefing();
    atm = saved_atm_;
    con = saved_con_;
    vec_apt = saved_apt_;
    apt_hash = saved_hash_;
    stg = saved_stg_;
  }
  // Swaps the airport list and rebuilds the id lookup with it. The two must change together: an
  // index left from a longer list would point past the end of vec_apt. If an id occurs twice, the
  // later entry wins.
  static void set_airports(std::vector<vec_apt_struct> list) {
    vec_apt = std::move(list);
    apt_hash.clear();
    for (size_t i = 0; i < vec_apt.size(); ++i) apt_hash[apt_id_key(vec_apt[i].apt_id)] = long(i);
  }
  // Writes the report file that spit_a_field looks up. Tests call it again to replace the reports,
  // and a test that never calls it runs with no report file.
  void write_reports(const std::string& text) { TEST_write_file(app_path + "METAR.rwx", text); }

  // Members are destroyed in reverse order, after TearDown, so the guard declared first outlives
  // the temporary folder and the alert recorder.
  global_guard_class guard_;
  temp_folder_class tmp_;
  alert_recorder_class alerts_;
  atm_struct saved_atm_;
  con_struct saved_con_;
  std::vector<vec_apt_struct> saved_apt_;
  std::unordered_map<long, long> saved_hash_;
  stg_struct saved_stg_;
};

// ---- the aircraft ----------------------------------------------------------------------------------

TEST_F(MeteodeskBriefing, CruiseSpeedComesFromTheAircraftFile) {
  // 0.75 Vno times the engine's factor, worked by hand.
  const struct {
    // The factors behind the rows are 2.0 for types 4 and 5, 1.1 for 0 and 1, 1.5 for 2 and 8, and
    // 1.0 for 3, 6 and 7. For example, 0.75 x 150 x 1.1 = 123.75.
    int engn_type;
    float Vno_kts, cruise_kts;
  } rows[] = {{4, 300.0f, 450.0f},    {5, 300.0f, 450.0f},   {0, 150.0f, 123.75f},
              {1, 150.0f, 123.75f},   {2, 200.0f, 225.0f},   {8, 200.0f, 225.0f},
              {3, 100.0f, 75.0f},     {6, 100.0f, 75.0f},    {7, 100.0f, 75.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE("engine type " + std::to_string(row.engn_type));
    clear_acf(0);
    veh[0].Vno_kts = row.Vno_kts;
    veh[0].engn[0].engn_type = row.engn_type;
    const std::string path = app_path + "Type" + std::to_string(row.engn_type) + ".acf";
    std::strcpy(veh[0].path, path.c_str());
    ASSERT_EQ(IO_acf(1, 0, 1), 1);
    // Clearing after the save means the speed can only come from the file. The path is copied in
    // again because prep_plane needs it to find that file.
    clear_acf(0);
    std::strcpy(veh[0].path, path.c_str());
    // Neighbouring rows expect the same speed, so without this reset a load that did nothing would
    // pass on the previous row's result.
    stg.Vcruise = 1.0f;
    prep_plane();
    EXPECT_FLOAT_EQ(stg.Vcruise, row.cruise_kts);
  }

  // A file that is no aircraft keeps the previous speed, and the request still names it.
  TEST_write_file(app_path + "Broken.acf", "not an aircraft");
  std::strcpy(veh[0].name, "Broken.acf");
  std::strcpy(veh[0].path, (app_path + "Broken.acf").c_str());
  // 123 matches no row above, so finding it unchanged shows that the failed load left the speed
  // alone.
  stg.Vcruise = 123.0f;
  prep_plane();
  EXPECT_FLOAT_EQ(stg.Vcruise, 123.0f);
  // Both selections are still 0, so this briefing runs from Alpha to Alpha; only the aircraft name
  // in the request matters here.
  ASSERT_TRUE(make_the_report());
  EXPECT_NE(mtd_brief.req.find(", a Broken, planning"), std::string::npos) << mtd_brief.req;
}

// ---- the request -------------------------------------------------------------------------------------

TEST_F(MeteodeskBriefing, RequestTextCases) {
  mtd_request_in_struct base;
  base.tailnum = "N172CV";
  base.acf_file = "Trainer.acf";
  base.dep_name = "Alpha";
  base.arr_name = "Bravo";
  base.dep_lat = 30.0f;
  base.dep_lon = -100.0f;
  base.Vcruise_kts = 100.0f;
  base.alt_ft = 5000.0f;
  const std::string head =
      "Hello, this is N172CV, a Trainer, planning a flight from Alpha to Bravo. Estimated time of "
      "departure will be ";
  struct row_struct {
    const char* name;
    float dlat, dlon, Vcruise, alt;
    // file holds the whole expected sentence. tail only picks the aircraft file: "ab" replaces
    // Trainer.acf, to show that a name too short to carry an extension is used whole.
    std::string depart, file, tail;
  };
  // Times by hand: 137 nm at 100 kt is 1.37 h + 0.6 = 1.97 h; 144 nm gives 2.04 h; 2 degrees of
  // longitude are 90 nm, at 90 kt 1.0 h + 0.6.
  const row_struct rows[] = {
      {"same airport", 0.0f, 0.0f, 100.0f, 5000.0f, "",
       head + " zulu, estimating 0.6 hours enroute at 5000 feet, and requesting a standard.",
       "Trainer"},
      {"1.97 hours", 137.0f / 60.0f, 0.0f, 100.0f, 5000.0f, "1820",
       head + "1820 zulu, estimating 2.0 hours enroute at 5000 feet, and requesting a standard.",
       "Trainer"},
      {"2.04 hours", 144.0f / 60.0f, 0.0f, 100.0f, 5000.0f, "",
       head + " zulu, estimating 2.0 hours enroute at 5000 feet, and requesting a standard.",
       "Trainer"},
      {"longitude", 0.0f, -2.0f, 90.0f, 5000.0f, "",
       head + " zulu, estimating 1.6 hours enroute at 5000 feet, and requesting a standard.",
       "Trainer"},
      {"no cruise speed", 3.0f, 3.0f, 1.0f, 5000.9f, "",
       head + " zulu, at 5000 feet, and requesting a standard.", "Trainer"},
      {"short file name", 0.0f, 0.0f, 0.0f, 12500.0f, "",
       "Hello, this is N172CV, a ab, planning a flight from Alpha to Bravo. Estimated time of "
       "departure will be  zulu, at 12500 feet, and requesting a standard.",
       "ab"},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row starts from a fresh copy of base, so nothing carries over. The offsets are in
    // degrees, and 137/60 of a degree of latitude is 137 nm. An empty departure time leaves two
    // spaces before "zulu", and an altitude of 5000.9 is cut to 5000, not rounded.
    mtd_request_in_struct in = base;
    in.arr_lat = base.dep_lat + r.dlat;
    in.arr_lon = base.dep_lon + r.dlon;
    in.Vcruise_kts = r.Vcruise;
    in.alt_ft = r.alt;
    in.depart_time = r.depart;
    if (r.tail == "ab") in.acf_file = "ab";
    EXPECT_EQ(MTD_request_text(in), r.file);
  }
  int hrs = -1, min = -1;
  // 85800 s + 1800 s = 87600 s, which is 24 h 20 min: hours run past 24 and do not wrap at
  // midnight. The -1 start values would expose an output that was never set.
  sec_to_hrs_min(23 * 3600 + 50 * 60 + 1800.0f, &hrs, &min);
  EXPECT_EQ(hrs, 24);
  EXPECT_EQ(min, 20);
  // Seconds are dropped, not rounded, and the hour gets no leading zero.
  EXPECT_EQ(MTD_time_text(9 * 3600 + 45 * 60 + 59.9f), "945");
}

// ---- the sentences ----------------------------------------------------------------------------------

TEST_F(MeteodeskBriefing, SentenceCases) {
  // Types 3, 4 and 5 read as scattered, broken and overcast. Bases are in metres and come out in
  // feet to the nearest hundred: 1000 m is 3281 ft, so 3300, and 2500 m is 8202 ft, so 8200.
  const int overcast_pair[2] = {4, 5};
  const float bases[2] = {1000.0f, 2500.0f};
  EXPECT_EQ(MTD_cloud_text(overcast_pair, bases, con.mtrstoft),
            " is reporting skies 3300 broken, 8200 overcast, ");
  const int none[2] = {0, 0};
  EXPECT_EQ(MTD_cloud_text(none, bases, con.mtrstoft), " is reporting clear skies, ");
  // Only the first layer, below the station: never below 0.
  const int low[2] = {3, 0};
  // The second base, 900 m, is not printed because its type is 0: the type decides whether a layer
  // exists, not the height.
  const float under[2] = {-40.0f, 900.0f};
  EXPECT_EQ(MTD_cloud_text(low, under, con.mtrstoft), " is reporting skies 0 scattered, ");
  const int odd[2] = {1, 2};
  const float round_up[2] = {45.72f, 60.96f};  // 150 ft and 200 ft
  EXPECT_EQ(MTD_cloud_text(odd, round_up, con.mtrstoft), " is reporting skies 200 scattered, 200 , ");
  // One base that is not a number replaces the whole layer list with "not reported".
  const float nan_base[2] = {NAN, 0.0f};
  EXPECT_EQ(MTD_cloud_text(low, nan_base, con.mtrstoft), " is reporting skies not reported, ");

  const struct {
    // Visibility is in nautical miles. Below one mile the text goes in steps, with 0.29 still a
    // quarter and 0.3 already a half; above that it is a rounded whole number. 10000 m is 5.4 nm,
    // hence "5 miles".
    float vis_nm;
    // obsvis 1 is rain or snow, split by temperature (5 C gives rain, 0 C snow), and 2 is a
    // thunderstorm. obsden 1 to 3 sets the strength. With neither, low visibility is put down to
    // haze: 5.4 nm gets it, 7 does not.
    int obsvis, obsden;
    float temp;
    const char* text;
  } vis_rows[] = {
      {10000.0f * con.mtrstonm, -99, 0, 15.0f, "visibility 5 miles in haze. "},
      {7.0f, 0, 0, 15.0f, "visibility 7 miles. "},
      {0.0f, 0, 0, 15.0f, "visibility not reported. "},
      {NAN, 0, 0, 15.0f, "visibility not reported. "},
      {0.29f, 0, 0, 15.0f, "visibility only one-quarter mile in haze. "},
      {0.3f, 0, 0, 15.0f, "visibility about a half-mile in haze. "},
      {0.6f, 0, 0, 15.0f, "visibility three-quarters in haze. "},
      {0.8f, 0, 0, 15.0f, "visibility one mile in haze. "},
      {1.1f, 0, 0, 15.0f, "visibility 1 miles in haze. "},
      {3.0f, 1, 2, 5.0f, "visibility 3 miles in moderate  rain. "},
      {3.0f, 1, 3, 0.0f, "visibility 3 miles in heavy  snow. "},
      {3.0f, 2, 1, 20.0f, "visibility 3 miles in light thunderstorms. "},
      {3.0f, 2, 3, 20.0f, "visibility 3 miles in severe thunderstorms. "},
  };
  for (const auto& r : vis_rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(MTD_visibility_text(r.vis_nm, r.obsvis, r.obsden, r.temp), r.text);
  }

  const struct {
    // Direction goes to the nearest ten, so 274 gives 270 and 275 gives 280, while speed is cut,
    // so 12.9 gives 12. gust is the excess over the wind: 12 + 6 = 18. A negative or NaN direction
    // or speed gives no sentence at all.
    float dir, spd, gust;
    const char* text;
  } wind_rows[] = {
      {274.0f, 12.0f, 6.0f, "Wind 270 at 12 gust 18, "}, {275.0f, 12.9f, 0.0f, "Wind 280 at 12, "},
      {90.0f, 5.0f, 0.0f, "Wind 90 at 5, "},              {200.0f, 3.0f, 0.0f, "Wind light and variable, "},
      {200.0f, 1.0f, 0.0f, "Wind calm, "},                {-1.0f, 10.0f, 0.0f, ""},
      {200.0f, -1.0f, 0.0f, ""},                          {NAN, 10.0f, 0.0f, ""},
  };
  for (const auto& r : wind_rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(MTD_wind_text(r.dir, r.spd, r.gust), r.text);
  }

  // The input is in pascals and the text is inches of mercury times 100 without a decimal point.
  // Zero and infinity both count as no reading.
  EXPECT_EQ(MTD_pressure_text(29.92f * con.hg_topas, con.pasto_hg), "barometric pressure 2992. ");
  EXPECT_EQ(MTD_pressure_text(0.0f, con.pasto_hg), "barometric pressure not reported.");
  EXPECT_EQ(MTD_pressure_text(INFINITY, con.pasto_hg), "barometric pressure not reported.");
  // Temperatures are cut toward zero: -3.7 becomes -3, where rounding would give -4.
  EXPECT_EQ(MTD_temperature_text(-3.7f, -9.2f), "Temperature -3 C, dewpoint -9 C. ");
  EXPECT_EQ(MTD_temperature_text(NAN, 1.0f), "");
  EXPECT_EQ(MTD_hours_text(1.97f), "2.0");
  EXPECT_EQ(MTD_hours_text(2.04f), "2.0");
}

// Paragraphs from report files: what spit_a_field appends for one report, and what the report
// state keeps afterwards.
TEST_F(MeteodeskBriefing, WeatherParagraphsFromReports) {
  const struct {
    const char* name;
    const char* report;
    std::string paragraph;
  } rows[] = {
      // Layers as reported above the station, the temperature as reported, the gust added.
      {"two layers in haze", "AAAA 152350Z 27412G18KT 4SM HZ BKN033 OVC082 24/08 A2992\n",
       "at 2350 zulu, Alpha Field is reporting skies 3300 broken, 8200 overcast, visibility 3 "
       "miles in haze. Ah, Temperature 24 C, dewpoint 8 C. Now for the winds... Wind 270 at 12 "
       "gust 18, barometric pressure 2992. "},
      // A thunderstorm is briefed as heavy rain.
      {"storm", "AAAA 151200Z 18006KT 3SM +TSRA SCT030 20/18 A2980\n",
       "at 1200 zulu, Alpha Field is reporting skies 3000 scattered, visibility 3 miles in "
       "heavy  rain. Ah, Temperature 20 C, dewpoint 18 C. Now for the winds... Wind 180 at 6, "
       "barometric pressure 2980. "},
      // Drizzle is too light to name; in the cold the storm is snow.
      {"drizzle", "AAAA 151200Z 00000KT 10SM -DZ 10/09 A3001\n",
       "at 1200 zulu, Alpha Field is reporting clear skies, visibility 9 miles. Ah, Temperature "
       "10 C, dewpoint 9 C. Now for the winds... Wind calm, barometric pressure 3001. "},
      {"snow", "AAAA 151200Z 36010KT 1SM TSSN OVC005 M02/M04\n",
       "at 1200 zulu, Alpha Field is reporting skies 500 overcast, visibility one mile in heavy  "
       "snow. Ah, Temperature -2 C, dewpoint -4 C. Now for the winds... Wind 360 at 10, "
       "barometric pressure not reported."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The filler phrases are drawn at random. Restarting the sequence for each row is what lets
    // all rows expect the same "Ah, " and "Now for the winds... ".
    PLAT_rand_reset();
    MTD_reset_briefing();
    std::memset(static_cast<void*>(&atm), 0, sizeof atm);
    // The snow report carries no pressure group. With 0 here it must read "not reported"; a value
    // left from the row before would be briefed instead.
    con.sl_P_pas = 0.0f;
    write_reports(std::string("2008/06/15 23:50\n") + r.report);
    std::string p;
    // The point lies 0.1 degree off Alpha in both directions, so the report is found by nearness,
    // not by an exact match. The return value is the index in vec_apt of the airport described.
    EXPECT_EQ(spit_a_field(10.1f, 20.1f, &p, 0), 0);
    EXPECT_EQ(p, r.paragraph);
  }
}

TEST_F(MeteodeskBriefing, DepartureTimeNeverMovesBackwards) {
  // The departure time is the report time plus 30 minutes: 2350 gives 2420. Bravo's 1200 would
  // give 1230, which is earlier, so the 2420 already held must stay while the report time still
  // follows the new report.
  write_reports("AAAA 152350Z 27010KT 10SM 20/10 A2992\nBBBB 151200Z 27010KT 10SM 20/10 A2992\n");
  std::string p;
  ASSERT_EQ(spit_a_field(10.0f, 20.0f, &p, 0), 0);
  EXPECT_EQ(mtd_brief.z_time_str_report, "2350");
  EXPECT_EQ(mtd_brief.z_time_str_depart, "2420");
  ASSERT_EQ(spit_a_field(10.0f, 20.5f, &p, 2), 1);
  EXPECT_EQ(mtd_brief.z_time_str_report, "1200");
  EXPECT_EQ(mtd_brief.z_time_str_depart, "2420");
  EXPECT_FLOAT_EQ(mtd_brief.z_time_sec_depart, 24 * 3600.0f + 20 * 60.0f);
}

// ---- points without a report ---------------------------------------------------------------------

TEST_F(MeteodeskBriefing, PointsWithoutAReportUseTheValuesInMemory) {
  // Without a report the selections decide which airport is described: a last argument of 0 takes
  // the departure, 1 the arrival.
  stg.dep_sel = 0;  // Alpha, 1000 ft
  stg.arr_sel = 1;
  // The simulator's settings: a broken layer 1500 m above sea level, 5 nm, 20 C.
  atm.cld_type[0] = 4;
  atm.base_h_MSL[0] = 1500.0f;
  // vis_rep is in metres, so 5.2 nm is converted back. The dew point is then 20 - 10.4 = 9.6, cut
  // to 9.
  atm.vis_rep = 5.2f / con.mtrstonm;
  con.sl_T_cel = 20.0f;
  // A negative direction means no wind is known, so the expected text goes from "winds... "
  // straight to the pressure.
  atm.set_wind_dir_mag[0] = -1.0f;
  con.sl_P_pas = 29.92f * con.hg_topas;
  std::string p;
  // No report file at all: the departure airport is described.
  EXPECT_EQ(spit_a_field(50.0f, 50.0f, &p, 0), 0);
  // 1500 m - 304.8 m = 1195.2 m = 3921 ft; dew point 20 - 2 x 5.2.
  EXPECT_EQ(p, "Alpha Field is reporting skies 3900 broken, visibility 5 miles in haze. Ah, "
               "Temperature 20 C, dewpoint 9 C. Now for the winds... barometric pressure 2992. ");
  // The station height is taken off a copy. If the stored base were lowered, each further call
  // would subtract it again.
  EXPECT_FLOAT_EQ(atm.base_h_MSL[0], 1500.0f);
  // spit_a_field appends to the string, so it is emptied before each paragraph that is checked
  // alone.
  p.clear();
  EXPECT_EQ(spit_a_field(50.0f, 50.0f, &p, 1), 1);
  // Bravo's layer also reads 3900, because Alpha's 1000 ft is what gets subtracted; Bravo's own 0
  // ft would give 4900. rfind with position 0 tests only the start of the string.
  EXPECT_EQ(p.rfind("Bravo Field is reporting skies 3900 broken, ", 0), 0u) << p;

  // After a report, a point of its own without one takes that report's values.
  write_reports("AAAA 151200Z 09020KT 2SM BKN010 15/12 A2950\n");
  p.clear();
  ASSERT_EQ(spit_a_field(10.0f, 20.0f, &p, 0), 0);
  p.clear();
  // The time 1200 comes from Alpha's report as well. The fillers differ from the first paragraph
  // because every call above has drawn some, so adding or removing a call changes the expected
  // words.
  EXPECT_EQ(spit_a_field(50.0f, 50.0f, &p, 2), 1);
  // 1000 ft reported above the station, less Alpha's 1000 ft: 0. Dew point 15 - 2 x 1.74 nm.
  EXPECT_EQ(p, "at 1200 zulu, Bravo Field is reporting skies 0 broken, visibility 2 miles in haze. "
               "Lemme see here... Temperature 15 C, dewpoint 11 C. Let's see what the wind is doing... "
               "Wind 90 at 20, barometric "
               "pressure 2950. ");
}

// ---- the wording draws --------------------------------------------------------------------------

TEST_F(MeteodeskBriefing, OneBriefingDrawsItsWordingInOrder) {
  // Needed before make_the_report: the table is one fixed run of draws, in the order dep, enr1,
  // enr2, enr3, arr. One more or one fewer draw anywhere shifts all the phrases after it.
  PLAT_rand_reset();
  stg.dep_sel = 0;
  stg.arr_sel = 1;
  ASSERT_TRUE(make_the_report());
  const struct {
    const std::string* paragraph;
    const char* opening;
    const char* filler;
    const char* wind;
  } rows[] = {
      {&mtd_brief.dep, "OK then, for your departure, ", "Let's see here, ", "OK, "},
      {&mtd_brief.enr1, "On the way there we have, ", "Let's see, ", "Let's check the winds... "},
      {&mtd_brief.enr2, "On the way, ", "Lemme see here... ", "Let's see what the wind is doing... "},
      {&mtd_brief.enr3, "Enroute let's look at this one... ", "Lemme see here... ",
       "Let's see what the wind is doing... "},
      {&mtd_brief.arr, "For your destination, let's see what we've got here, ", "OK... ",
       "For the winds... "},
  };
  // The opening must start the paragraph, the filler must stand right before "Temperature ", and
  // the wind phrase must follow the dew point. The last search starts at the filler's position, so
  // that position is asserted first.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.opening);
    EXPECT_EQ(r.paragraph->rfind(r.opening, 0), 0u) << *r.paragraph;
    const size_t filler = r.paragraph->find(std::string(r.filler) + "Temperature ");
    ASSERT_NE(filler, std::string::npos) << *r.paragraph;
    EXPECT_NE(r.paragraph->find(std::string(" C. ") + r.wind, filler), std::string::npos)
        << *r.paragraph;
  }
}

// ---- airports without a place --------------------------------------------------------------------

TEST_F(MeteodeskBriefing, AirportGuards) {
  // Selections left from a longer list are held within it.
  stg.dep_sel = 99;
  stg.arr_sel = -4;
  MTD_hold_selections();
  EXPECT_EQ(stg.dep_sel, 2);
  EXPECT_EQ(stg.arr_sel, 0);

  // CCCC has no runway: a warning names it and the paragraphs stay.
  const std::string before = MTD_briefing_text();
  alerts_.clear();
  stg.dep_sel = 0;
  stg.arr_sel = 2;
  EXPECT_FALSE(make_the_report());
  ASSERT_EQ(alerts_.alerts().size(), 1u);
  EXPECT_EQ(alerts_.alerts()[0].type, 2);
  EXPECT_NE(alerts_.alerts()[0].lines[1].find("Charlie Heliport (CCCC)"), std::string::npos);
  EXPECT_EQ(MTD_briefing_text(), before);
  // Writing the file makes a new briefing first, so the same guard stops it before anything is
  // created.
  EXPECT_EQ(MTD_write_briefing_file(), 0);
  EXPECT_FALSE(fs::exists(app_path + "Meteodesk.txt"));

  // No airports at all: nothing happens, not even the notice.
  set_airports({});
  alerts_.clear();
  EXPECT_FALSE(make_the_report());
  EXPECT_EQ(MTD_write_briefing_file(), 0);
  EXPECT_TRUE(alerts_.alerts().empty());
  EXPECT_FALSE(fs::exists(app_path + "Meteodesk.txt"));
  // With an empty list the last index would be -1; both selections must end at 0 instead.
  MTD_hold_selections();
  EXPECT_EQ(stg.dep_sel, 0);
  EXPECT_EQ(stg.arr_sel, 0);
}

// ---- the briefing file ---------------------------------------------------------------------------

TEST_F(MeteodeskBriefing, BriefingFileIsSavedSafelyInTheProgramFolder) {
  stg.dep_sel = 0;
  stg.arr_sel = 1;
  ASSERT_TRUE(make_the_report());
  const std::string shown_before = MTD_briefing_text();
  alerts_.clear();
  // This call makes its own briefing before saving, which is why mtd_brief is compared with the
  // file only afterwards, and why shown_before must be taken earlier.
  ASSERT_EQ(MTD_write_briefing_file(), 1);
  ASSERT_FALSE(alerts_.alerts().empty());
  EXPECT_EQ(alerts_.alerts()[0].lines[0],
            "I will now create a file called 'Meteodesk.txt' with this briefing in it.");
  const std::string file = TEST_read_file(app_path + "Meteodesk.txt");
  const mtd_briefing_struct& b = mtd_brief;
  EXPECT_EQ(file, b.req + "\n\n" + b.dep + "\n\n" + b.enr1 + "\n\n" + b.enr2 + "\n\n" + b.enr3 +
                      "\n\n" + b.arr + "\n\n");
  // A new briefing with new draws.
  EXPECT_NE(file, shown_before);

  // A save that fails: the save alert, the old file intact, the new briefing on the screen.
  PLAT_set_save_fault(PLAT_FAULT_RENAME);
  alerts_.clear();
  EXPECT_EQ(MTD_write_briefing_file(), 0);
  PLAT_set_save_fault(PLAT_FAULT_NONE);
  // The first alert is the usual notice that a file will be created; the second, of type 2,
  // reports the failed save.
  ASSERT_EQ(alerts_.alerts().size(), 2u);
  EXPECT_EQ(alerts_.alerts()[1].type, 2);
  EXPECT_EQ(TEST_read_file(app_path + "Meteodesk.txt"), file);
  EXPECT_NE(MTD_briefing_text(), file);
  // Any other name in the folder would be a temporary file left behind by the failed save.
  for (const auto& entry : fs::directory_iterator(tmp_.path()))
    EXPECT_TRUE(entry.path().filename() == "Meteodesk.txt") << entry.path();
}

// ---- the simulator's preferences ------------------------------------------------------------------

TEST_F(MeteodeskBriefing, SimulatorPreferencesAreReadNeverWritten) {
  const std::string prefs = app_path + "Sim.prf";
  // Written by the simulator's own list of the blocks this program reads (6613 bytes), then the
  // rest of the file's 11498 (zeros will do: they are not read).
  std::strcpy(veh[0].name, "Tanker.acf");
  std::strcpy(veh[0].path, (app_path + "Aircraft:Tanker.acf").c_str());
  atm.cld_type[0] = 5;
  atm.base_h_MSL[0] = 700.0f;
  atm.vis_rep = 8000.0f;
  atm.set_wind_dir_mag[0] = 120.0f;
  con.sl_T_cel = 7.5f;
  ASSERT_EQ(ouf_open(prefs, FTYPE_PRF, PREFS_VERSION), 1);
  prefs_main_blocks_1_to_5(1, PREF_WRITE);
  // The 5 bytes are the header written by ouf_open. The filler length is a constant, so if a block
  // ever changes size, the total check below fails.
  ouf << std::string(11498 - 5 - 6613, '\0');
  ASSERT_EQ(ouf_close(), 1);
  const std::string whole = TEST_read_file(prefs);
  ASSERT_EQ(whole.size(), 11498u);

  // Everything written above is wiped, so the values checked next can only come from the file.
  clear_acf(0);
  std::memset(static_cast<void*>(&atm), 0, sizeof atm);
  con.sl_T_cel = 0.0f;
  ASSERT_EQ(handle_prefs(1, PREF_READ, prefs), 1);
  EXPECT_STREQ(veh[0].name, "Tanker.acf");
  EXPECT_EQ(std::string(veh[0].path), app_path + "Aircraft:Tanker.acf");
  EXPECT_EQ(atm.cld_type[0], 5);
  EXPECT_FLOAT_EQ(atm.base_h_MSL[0], 700.0f);
  EXPECT_FLOAT_EQ(atm.vis_rep, 8000.0f);
  EXPECT_FLOAT_EQ(atm.set_wind_dir_mag[0], 120.0f);
  EXPECT_FLOAT_EQ(con.sl_T_cel, 7.5f);

  // Unterminated names are cut within their fields.
  std::string damaged = whole;
  // The names begin right after the 5-byte header, and 1000 bytes of 'x' overwrite their
  // terminators. strnlen stops at TEXT_MAX, so a missing terminator shows up as a wrong length and
  // not as a read past the field.
  std::memset(&damaged[5], 'x', 1000);
  TEST_write_file(prefs, damaged);
  ASSERT_EQ(handle_prefs(1, PREF_READ, prefs), 1);
  EXPECT_EQ(strnlen(veh[0].name, TEXT_MAX), 499u);
  EXPECT_LT(strnlen(veh[0].path, TEXT_MAX), static_cast<size_t>(TEXT_MAX));

  // Unreadable: another version, cut short before the planet constants, missing.
  std::string other = whole;
  // The version number starts at byte 1 with its low byte first: 803 is 3 x 256 + 35, so the two
  // bytes become 35 and 3.
  other[1] = static_cast<char>(803 & 0xff);
  other[2] = static_cast<char>(803 >> 8);
  const struct {
    const char* name;
    std::string bytes;
  } bad[] = {{"version 803", other}, {"cut short", whole.substr(0, 3000)}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    TEST_write_file(prefs, b.bytes);
    EXPECT_EQ(handle_prefs(1, PREF_READ, prefs), 0);
  }
  EXPECT_EQ(handle_prefs(1, PREF_READ, app_path + "none.prf"), 0);

  // This program writes none of the simulator's files.
  TEST_write_file(prefs, whole);
  // All three preference selectors must refuse to write, even though a valid file exists at the
  // path. The byte comparison afterwards also catches a write that returned 0 but still touched
  // the file.
  for (int prf : {1, 2, 3}) EXPECT_EQ(handle_prefs(prf, PREF_WRITE, prefs), 0);
  EXPECT_EQ(TEST_read_file(prefs), whole);
}

}  // namespace
