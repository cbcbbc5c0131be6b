// The phrase builders and the active-runway choice, against texts written out by hand.
#include "atc/atc_phrases.h"

#include <cmath>
#include <limits>

#include "core/util.h"
#include "platform/random.h"
#include "tests/atc/atc_dialogue_fixture.h"

namespace {

class atc_phrases_test : public atc_dialogue_fixture {};

TEST_F(atc_phrases_test, HeadingsAreThreeDigitsAndNorthIsThreeSixty) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct row {
    double h;
    int hownear;
    const char* said;
  } rows[] = {
      {2, 5, "3 6 0"},    {357, 10, "3 6 0"},  {-90, 10, "2 7 0"},  {85, 5, "0 8 5"},
      {0, 1, "3 6 0"},    {360, 1, "3 6 0"},   {725, 1, "0 0 5"},   {-725, 5, "3 5 5"},
      {nan, 5, "3 6 0"},  {inf, 5, "3 6 0"},   {-inf, 1, "3 6 0"},
      {93, 0, "0 9 3"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.h << " to " << r.hownear);
    std::string s = "x ";
    app_heading_string(&s, r.h, r.hownear);
    EXPECT_EQ(s, std::string("x ") + r.said);
  }
}

TEST_F(atc_phrases_test, WindReports) {
  struct row {
    int dir, spd, var, gust;
    const char* said;
  } rows[] = {
      {270, 3, 0, 0, "Wind light and variable"},
      {270, 0, 0, 0, "Wind calm"},
      {90, -4, 0, 0, "Wind calm"},
      {270, 12, 20, 8,
       "Wind shear alert. Wind 2 7 0 at 12 variable 2 5 0 to 2 9 0 gust 20"},
      {45, 5, 10, 5, "Wind 0 5 0 at 5"},  // variation and gust at their limits are not said
      {10, 7, 30, 0, "Wind 0 1 0 at 7 variable 3 4 0 to 0 4 0"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.said);
    std::string s;
    app_wind_string(&s, r.dir, r.spd, r.var, r.gust);
    EXPECT_EQ(s, r.said);
  }
}

TEST_F(atc_phrases_test, AltimeterAndFrequency) {
  std::string s;
  app_altimeter_string(&s, 29.92f);
  EXPECT_EQ(s, "altimeter 2992");
  con.metric_press = 1;
  s.clear();
  app_altimeter_string(&s, 29.92f);  // 29.92 x 33.8639 = 1013.2 hPa
  EXPECT_EQ(s, "area QNH 1013");

  struct row {
    int f1, f2;
    const char* said;
  } rows[] = {{124, 35, "1 2 4 point 3 5"}, {121, 5, "1 2 1 point 0 5"}, {118, 0, "1 1 8 point 0 0"}};
  for (const row& r : rows) {
    s.clear();
    app_freq(&s, r.f1, r.f2);
    EXPECT_EQ(s, r.said);
  }
}

TEST_F(atc_phrases_test, RandomDrawsStayInTheirRanges) {
  // The last draw of the generator gives the range's top, never one past it.
  PLAT_rand_force(32767);
  EXPECT_EQ(int_rand(0, 7), 7);
  EXPECT_EQ(int_rand(11, 25), 25);
  std::string s;
  app_squawk(&s);
  EXPECT_EQ(s, "7 7 7 7");
  s.clear();
  app_rand_plane(&s, 5000.0f);
  EXPECT_EQ(s, "pusher turboprop");  // entry 17, the top of the low range
  s.clear();
  app_rand_plane(&s, 10000.0f);
  EXPECT_EQ(s, "wide body airliner");  // entry 25
  PLAT_rand_force(0);
  s.clear();
  app_squawk(&s);
  EXPECT_EQ(s, "0 0 0 0");
  s.clear();
  app_rand_plane(&s, 10000.0f);
  EXPECT_EQ(s, "training twin");  // entry 11, the bottom of the high range
  PLAT_rand_force(16384);  // half way: 16384 x 8 / 32768 = 4
  s.clear();
  app_squawk(&s);
  EXPECT_EQ(s, "4 4 4 4");
  PLAT_rand_reset();

  for (int i = 0; i < 10000; i++) {
    s.clear();
    app_squawk(&s);
    ASSERT_EQ(s.size(), 7u) << s;
    ASSERT_EQ(s.find_first_of("89"), std::string::npos) << s;
  }
}

TEST_F(atc_phrases_test, CallOpenings) {
  struct row {
    const char* tail;
    const char* said;
  } rows[] = {
      {"N1234X", "Trainer one two three four x ray "},
      {"N", "Trainer "},
      {"nabc", "Trainer    "},  // lower case: one blank per character after the first
      {"N9O 0", "Trainer niner  zero "},  // O has no word; a blank is not said
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.tail);
    std::strcpy(veh[0].tailnum, r.tail);
    std::string s = "left over";
    start_command_string(&s, 1);
    EXPECT_EQ(s, r.said);
  }
  // Other traffic keeps the caller's text and says a drawn tail: three digits, a digit or
  // letter, a letter. Draw 0 gives codes 1, 1, 1, 1 and 11: "0000A".
  PLAT_rand_force(0);
  std::string s = "Hello ";
  start_command_string(&s, 0);
  EXPECT_EQ(s, "Hello zero zero zero alpha ");
  PLAT_rand_force(32767);  // codes 10, 10, 10, 36, 36: "999ZZ"
  s.clear();
  start_command_string(&s, 0);
  EXPECT_EQ(s, "niner niner zooloo zooloo ");
}

TEST_F(atc_phrases_test, ActiveRunwayFromTheWind) {
  struct row {
    const char* name;
    float wind_dir, wind_kts;
    std::vector<rwy_def> runways;
    int rwy, dir;
    const char* phrase;
  } rows[] = {
      // 5 knots is not above 5: the first runway in its first direction, whatever it faces.
      {"five knots", 90, 5, {{"36", 0, 1000}, {"09", 90, 3000}}, 0, 1, "runway 3 6"},
      {"six knots", 90, 6, {{"36", 0, 1000}, {"09", 90, 3000}}, 1, 1, "runway 0 9"},
      // Runways 1 and 2 score alike (0 - 20): the earlier one.
      {"tie", 90, 10, {{"36", 0, 2000}, {"09", 90, 2000}, {"09", 90, 2000}}, 1, 1, "runway 0 9"},
      // Straight across: both ends score 90 - 10; the first end. The taxiway entry is skipped.
      {"crosswind", 90, 10, {{"xxx", 90, 5000}, {"36", 0, 1000}}, 1, 1, "runway 3 6"},
      {"left", 90, 10, {{"09L", 90, 2000}}, 0, 1, "runway 0 9 left"},
      {"reciprocal of left", 270, 10, {{"09L", 90, 2000}}, 0, -1, "runway 2 7 right"},
      {"reciprocal of right", 270, 10, {{"09R", 90, 2000}}, 0, -1, "runway 2 7 left"},
      {"center", 270, 10, {{"09C", 90, 2000}}, 0, -1, "runway 2 7 center"},
      // 30 degrees off on a 4000 m runway (30 - 40) beats 10 degrees off on 1000 m (10 - 10).
      {"long runway", 100, 10, {{"10", 110, 1000}, {"07", 70, 4000}}, 1, 1, "runway 0 7"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    vec_apt.clear();
    const int apt = add_airport("Field", 0, 0, {});
    for (const rwy_def& d : r.runways) {
      const int one = add_airport("tmp", 0, 0, {d});
      vec_apt[static_cast<size_t>(apt)].rwy.push_back(vec_apt[static_cast<size_t>(one)].rwy[0]);
      vec_apt.pop_back();
    }
    atm.set_wind_dir_mag[0] = r.wind_dir;
    atm.set_wind_spd_kts[0] = r.wind_kts;
    int rwy = -1, dir = 0, ils = -1, ils_index = -1;
    get_active_rway(apt, &rwy, &dir, &ils, &ils_index, 0);
    EXPECT_EQ(rwy, r.rwy);
    EXPECT_EQ(dir, r.dir);
    EXPECT_EQ(ils, 0);
    std::string s;
    app_current_rway_string(&s, apt, 0);
    EXPECT_EQ(s, r.phrase);
  }
}

TEST_F(atc_phrases_test, MagneticVariationTurnsTheWindToTrue) {
  // Wind 100 magnetic with 10 east variation is 90 true: runway 09 over 13.
  const int apt = add_airport("Field", 0, 0, {{"13", 130, 2000}, {"09", 90, 2000}});
  env.mag_var = 10.0f;
  atm.set_wind_dir_mag[0] = 100.0f;
  atm.set_wind_spd_kts[0] = 10.0f;
  std::string s;
  app_current_rway_string(&s, apt, 0);
  EXPECT_EQ(s, "runway 0 9");
}

TEST_F(atc_phrases_test, ALocalizerNearTheFieldSetsTheCourse) {
  const int apt = add_airport("Field", 0, 0, {{"09", 90, 2000}, {"36", 0, 2000}});
  atm.set_wind_dir_mag[0] = 0.0f;
  atm.set_wind_spd_kts[0] = 20.0f;  // the wind alone would pick 36
  // A localizer 4.5 nm north on course 90, and one 5.5 nm north on course 0 (too far).
  add_navaid(3, "VOR", 0, 0, 0);
  const int near = add_navaid(4, "LOC 09", 0, -8334, 90);
  add_navaid(5, "LOC 36", 0, -10186, 0);
  int rwy = -1, dir = 0, ils = 0, ils_index = -1;
  get_active_rway(apt, &rwy, &dir, &ils, &ils_index, 0);
  EXPECT_EQ(ils, 1);
  EXPECT_EQ(ils_index, near);
  EXPECT_EQ(rwy, 0);
  EXPECT_EQ(dir, 1);
  // With calm wind the localizer still decides.
  atm.set_wind_spd_kts[0] = 0.0f;
  std::string s;
  app_current_rway_string(&s, apt, 0);
  EXPECT_EQ(s, "runway 0 9");
}

TEST_F(atc_phrases_test, AnAirportWithoutRunwaysAndIndicesOutsideTheList) {
  vec_apt_struct bare;
  bare.apt_name = "Bare";
  vec_apt.push_back(bare);
  add_navaid(4, "LOC", 0, 0, 90);
  atm.set_wind_spd_kts[0] = 20.0f;
  for (int apt : {0, -1, 1, 1 << 30}) {
    SCOPED_TRACE(apt);
    int rwy = 7, dir = 7, ils = 7, ils_index = 7;
    get_active_rway(apt, &rwy, &dir, &ils, &ils_index, 1);
    EXPECT_EQ(rwy, 0);
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(ils, 0);
    std::string s = "taxi ";
    app_current_rway_string(&s, apt, 1);
    EXPECT_EQ(s, "taxi ");
  }
}

TEST_F(atc_phrases_test, NonFiniteWindAndHeadingsPickTheFirstRunway) {
  const int apt = add_airport("Field", 0, 0, {{"09", 90, 2000}, {"36", std::nanf(""), 2000}});
  env.mag_var = std::nanf("");
  atm.set_wind_dir_mag[0] = 0.0f;
  atm.set_wind_spd_kts[0] = 20.0f;
  int rwy = -1, dir = 0, ils = 0, ils_index = 0;
  get_active_rway(apt, &rwy, &dir, &ils, &ils_index, 0);
  EXPECT_EQ(rwy, 0);
  EXPECT_EQ(dir, 1);
}

}  // namespace
