// The weather broadcast, against texts written out by hand, and the generated KSBD's runway in
// use read through the simulator's navigation readers.
#include "atc/atis.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

#include "atc/atc_phrases.h"
#include "core/app_paths.h"
#include "core/metar.h"
#include "platform/random.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/atc/atc_dialogue_fixture.h"
#include "tests/support/test_support.h"

namespace {

// Fixture for the broadcast tests. SetUp leaves one airport, index 0, with the single runway 09L,
// plus a dewpoint of 5 and a fixed time; a test then changes the global weather, airport or clock
// records and compares the words that get_ATIS speaks.
class atis_test : public atc_dialogue_fixture {
 protected:
  void SetUp() override {
    atc_dialogue_fixture::SetUp();
    add_airport("Alpha Field", 0, 0, {{"09L", 90, 2000}});
    atm.dewp_sea_C = 5.0f;
    // 14:20 zulu, 51600 seconds into the day. The minutes are deliberately not zero: the expected
    // text says 14 hundred, so the hour is cut, not rounded.
    mnw.zulu_time = 14 * 3600 + 20 * 60;
  }
  // Clears the spoken list first, so that last_spoken cannot return the text of an earlier call
  // when get_ATIS says nothing.
  static std::string broadcast(int apt = 0) {
    clear_spoken();
    get_ATIS(apt);
    return last_spoken();
  }
};

TEST_F(atis_test, ClearSkyBroadcastInFull) {
  PLAT_rand_force(0);  // letter code 11: A
  EXPECT_EQ(broadcast(),
            "Alpha Field information alpha. 14 hundred zooloo weather. Sky clear visibility 10. "
            "Temperature 15 dewpoint 5. Wind calm, altimeter 2992. Arriving and departing runway "
            "0 9 left. Advise on initial contact you have alpha.");
  PLAT_rand_force(32767);  // Z
  // rfind with start position 0 can match only at the very beginning, so this checks the opening
  // words and leaves the rest of the text open.
  EXPECT_EQ(broadcast().rfind("Alpha Field information zooloo. ", 0), 0u);
}

TEST_F(atis_test, CloudBasesRoundByHeightAboveTheField) {
  vec_apt[0].ele = 300.0f;  // the bases are measured from the field, and 300 m cools it 2 degrees
  // The rows pin the rounding steps: below 1000 ft the nearest 50 (960 gives 950, 980 gives 1000),
  // above it the nearest 100 (1030 gives 1000, 3333 gives 3300), and from 10000 the nearest 500
  // (10240 gives 10000, 10260 gives 10500). Type 0 means no layer and is skipped.
  struct row {
    int type0;
    double base0_ft;
    int type1;
    double base1_ft;
    const char* said;
  } rows[] = {
      {1, 960, 0, 0, "Sky conditions 950 scattered visibility"},
      {2, 980, 0, 0, "Sky conditions 1000 scattered visibility"},
      {3, 1030, 0, 0, "Sky conditions 1000 scattered visibility"},
      {4, 10240, 5, 10260, "Sky conditions 10000 broken 10500 overcast visibility"},
      {0, 0, 5, 3333, "Sky conditions 3300 overcast visibility"},
      {7, 500, 0, 0, "Sky conditions 500visibility"},  // a type with no word
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.said);
    atm.cld_type[0] = r.type0;
    atm.cld_type[1] = r.type1;
    // The records hold metres above sea level, so the field's 300 m is added to the height in
    // feet: 960 ft becomes 300 + 292.6 = 592.6 m.
    atm.base_h_MSL[0] = static_cast<float>(300.0 + r.base0_ft * 0.3048);
    atm.base_h_MSL[1] = static_cast<float>(300.0 + r.base1_ft * 0.3048);
    EXPECT_NE(broadcast().find(r.said), std::string::npos) << last_spoken();
  }
  // At the standard 6.5 degrees per 1000 m, 300 m takes 1.95 off the 15 at sea level, which is
  // said as 13. The dewpoint is still said as 5.
  EXPECT_NE(last_spoken().find("Temperature 13 dewpoint 5."), std::string::npos);
}

TEST_F(atis_test, VisibilityTimeWindAndPressure) {
  // Values are metres, seconds, degrees and knots. 1500 m is 4921 ft and is said as a visual range
  // of 4900, while 1700 m is 0.92 nm and is said as 1. 86340 s is 23:59, still hour 23. The gust
  // is an addition to the wind: 15 and 10 give gust 25.
  struct row {
    const char* name;
    float vis_m, zulu, wind_dir, wind_kts, gust;
    int metric;
    const char* said;
  } rows[] = {
      {"runway visual range", 1500, 0, 0, 0, 0, 0, "R V R 4900. "},
      {"just over 0.9 nm", 1700, 0, 0, 0, 0, 0, "visibility 1. "},
      {"midnight", 18520, 0, 0, 0, 0, 0, ". 0 hundred zooloo"},
      {"one minute to midnight", 18520, 86340, 0, 0, 0, 0, ". 23 hundred zooloo"},
      {"gusts", 18520, 0, 240, 15, 10, 0, "Wind shear alert. Wind 2 4 0 at 15 gust 25, altimeter"},
      {"metric", 18520, 0, 0, 0, 0, 1, "Wind calm, area QNH 1013. "},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Six fields are written from the row every time, so a gust or the metric setting of one row
    // cannot leak into the next.
    atm.vis_rep = r.vis_m;
    mnw.zulu_time = r.zulu;
    atm.set_wind_dir_mag[0] = r.wind_dir;
    atm.set_wind_spd_kts[0] = r.wind_kts;
    atm.set_shear_spd_kts[0] = r.gust;
    atm.set_shear_dir[0] = 90.0f;  // never said in a broadcast
    con.metric_press = r.metric;
    EXPECT_NE(broadcast().find(r.said), std::string::npos) << last_spoken();
  }
}

TEST_F(atis_test, WithoutRunwaysTheRunwaySentenceIsLeftOut) {
  // The second airport, index 1, has a name but no runway, so there is nothing to name as the
  // runway in use.
  vec_apt_struct bare;
  bare.apt_name = "Bare Field";
  vec_apt.push_back(bare);
  PLAT_rand_force(0);
  const std::string said = broadcast(1);
  EXPECT_EQ(said.find("Arriving"), std::string::npos) << said;
  const std::string tail = "altimeter 2992. Advise on initial contact you have alpha.";
  // Compares the end of the text, which shows that the advice follows the altimeter directly, with
  // no gap or leftover word from the missing sentence.
  EXPECT_EQ(said.substr(said.size() - tail.size()), tail);
  // An index outside the list: nothing said, nothing raised.
  for (int apt : {-1, 2, 1 << 30}) {
    clear_spoken();
    get_ATIS(apt);
    EXPECT_TRUE(spoken().empty());
  }
}

// With real weather the report nearest the field decides: precipitation is rain above 0 degrees
// at the field and snow at 0 and below.
TEST_F(atis_test, PrecipitationFromTheWeatherReport) {
  temp_folder_class dir;
  // The identifier map is global and is replaced below, so a copy is kept and put back at the end
  // of the test.
  const std::unordered_map<long, long> saved_ids = apt_hash;
  // The identifier is four characters copied without a terminator, so it must be read with its
  // length.
  std::memcpy(vec_apt[0].apt_id, "ABCD", 4);
  apt_hash.clear();
  // Ties the station name in the report to airport 0; the key has to come from apt_id_key to match
  // the lookup.
  apt_hash[apt_id_key("ABCD")] = 0;
  APP_set_paths(dir.path());
  atm.use_rwx = 1;
  // In a report, 01/M02 is temperature 1 and dewpoint minus 2. The first two rows straddle the
  // limit between snow and rain: 0 degrees and 1 degree.
  struct row {
    const char* report;
    const char* said;
  } rows[] = {
      {"ABCD 161200Z 00000KT 10SM -SN OVC010 00/M02 A2992", ", snow. Temperature 0 dewpoint -2. "},
      {"ABCD 161200Z 00000KT 10SM -RA OVC010 01/M02 A2992", ", rain. Temperature 1 dewpoint -2. "},
      // 10 statute miles are 8.7 nautical miles.
      {"ABCD 161200Z 00000KT 10SM OVC010 01/M02 A2992", "visibility 9. Temperature 1 dewpoint -2. "},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.report);
    // The file is replaced for each row, so each broadcast has to take its weather from the report
    // just written.
    TEST_write_file(dir / "METAR.rwx", std::string(r.report) + "\n");
    EXPECT_NE(broadcast().find(r.said), std::string::npos) << last_spoken();
  }
  apt_hash = saved_ids;
}

#ifdef CORVESSA_TREE
// Returns the whole file as bytes. A file that cannot be opened gives an empty string, which the
// test's ASSERT_FALSE checks catch.
std::string atis_read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// At the generated KSBD the ISBD localizer lies within 5 nm of the runway's first end, so its
// course 060 picks runway 06 whatever the wind; without it a wind from 240 picks 24.
TEST_F(atis_test, GeneratedKsbdUsesItsLocalizer) {
  const std::string folder = std::string(CORVESSA_TREE) + "/Resources/Earth nav data/";
  const std::string apt_bytes = atis_read(folder + "apt.dat");
  const std::string nav_bytes = atis_read(folder + "nav.dat");
  ASSERT_FALSE(apt_bytes.empty());
  ASSERT_FALSE(nav_bytes.empty());
  std::unordered_map<long, long> apt_ids;
  std::unordered_multimap<long, long> nav_ids;
  std::string text;
  // Drops the fixture's Alpha Field, so that the list holds just what is read from the file.
  vec_apt.clear();
  const apt_read_fault_struct f = IO_apt_read_bytes(
      reinterpret_cast<const unsigned char*>(apt_bytes.data()), static_cast<long>(apt_bytes.size()),
      APT_IO_READ, true, con.fttomtrs, &vec_apt, &apt_ids, &text);
  ASSERT_FALSE(f.header || f.failed);
  ASSERT_EQ(IO_nav_read_bytes(reinterpret_cast<const unsigned char*>(nav_bytes.data()),
                              static_cast<long>(nav_bytes.size()), true, 0, con.fttomtrs, &vec_nav,
                              &nav_ids, &text),
            1);
  // Stays -1 when no identifier matches, which stops the test before the value is used as an
  // index.
  int ksbd = -1;
  for (size_t i = 0; i < vec_apt.size(); i++)
    if (std::string(vec_apt[i].apt_id, 4) == "KSBD") ksbd = static_cast<int>(i);
  ASSERT_GE(ksbd, 0);

  // 240 is the telling wind: it blows straight along runway 24, yet 06 must still be chosen. 150
  // and 330 are square across the runway.
  for (float wind_dir : {0.0f, 60.0f, 150.0f, 240.0f, 330.0f}) {
    SCOPED_TRACE(wind_dir);
    atm.set_wind_dir_mag[0] = wind_dir;
    atm.set_wind_spd_kts[0] = 15.0f;
    std::string s;
    app_current_rway_string(&s, ksbd, 0);
    EXPECT_EQ(s, "runway 0 6");
  }
  // Retyping the entries of types 4 and 5 takes the localizer out of the choice without changing
  // the length or order of the list.
  for (vec_nav_struct& n : vec_nav)
    if (n.type == 4 || n.type == 5) n.type = 3;
  // The 15 knots set in the loop still apply, so only the localizer differs from the loop's pass
  // with wind from 240.
  atm.set_wind_dir_mag[0] = 240.0f;
  std::string s;
  app_current_rway_string(&s, ksbd, 0);
  EXPECT_EQ(s, "runway 2 4");
}
#endif

}  // namespace
