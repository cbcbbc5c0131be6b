// Runway codes and names, tile names, identifier lookup, wind layers, profile marks, character
// codes and the aircraft path check.
#include "core/helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/helpers_internal.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// Each end takes three digits of the code, the first end the upper three. 221241 splits into 221
// and 241; their tens digits 2 and 4 give runway lights 1 and 3, as the second table below has
// them, while both units digits 1 give approach lights 0.
TEST(HelpersRunway, LightCodesSplitPerEnd) {
  int gls[2], rwy[2], app[2];
  code_to_lgts(gls, rwy, app, 221241);
  EXPECT_EQ(gls[0], 1);
  EXPECT_EQ(rwy[0], 1);
  EXPECT_EQ(app[0], 0);
  EXPECT_EQ(gls[1], 1);
  EXPECT_EQ(rwy[1], 3);
  EXPECT_EQ(app[1], 0);

  // Per digit: hundreds give the glide-slope indicator, tens the runway lights, units the
  // approach lights.
  const int gls_of[10] = {1, 0, 1, 2, 3, 0, 1, 2, 0, 1};
  // A digit is not its own light number: in these tables 0 gives 1, the same as digit 2, and 1
  // gives 0.
  const int rwy_of[10] = {1, 0, 1, 2, 3, 4, 5, 0, 1, 2};
  const int app_of[10] = {1, 0, 1, 2, 3, 4, 5, 6, 7, 0};
  for (int d = 0; d <= 9; d++) {
    SCOPED_TRACE(d);
    // Multiplying by 111 repeats the digit in all three places, so d = 4 gives 444 and the full
    // code 444444. Both ends then expect the same row of the tables.
    const int end = d * 111;
    code_to_lgts(gls, rwy, app, end * 1000 + end);
    for (int e = 0; e < 2; e++) {
      EXPECT_EQ(gls[e], gls_of[d]);
      EXPECT_EQ(rwy[e], rwy_of[d]);
      EXPECT_EQ(app[e], app_of[d]);
    }
  }
}

// The other end is 18 away on a scale that runs from 1 to 36, so 09 gives 27, 36 gives 18, and 18
// gives 36 rather than 0. L and R change places, while C and x stay. Spaced names put a blank
// between the characters, and that blank remains at the end of "0 9 " when the letter is dropped.
TEST(HelpersRunway, EndNames) {
  struct {
    const char* num;
    int spaced;
    const char* want1;
    const char* want2;
  } cases[] = {
      {"09L", 1, "0 9 L", "2 7 R"}, {"01x", 1, "0 1 x", "1 9 x"}, {"18C", 1, "1 8 C", "3 6 C"},
      {"36R", 1, "3 6 R", "1 8 L"}, {"36x", 1, "3 6 x", "1 8 x"}, {"09L", 0, "09L", "27R"},
      {"18R", 0, "18R", "36L"},
      // Both ends named alike for an 'x' first character; a helipad drops its last character.
      {"xAB", 1, "x A B", "x A B"}, {"H1x", 1, "H 1 to North", "H 1 to South"},
      {"H1x", 0, "H1to North", "H1to South"},
      // An unknown designator is left out of the other end's name.
      {"27W", 1, "2 7 W", "0 9 "}, {"27W", 0, "27W", "09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.num << (c.spaced ? " spaced" : " unspaced"));
    std::string s1, s2;
    rway_names_from_num(c.num, c.spaced, &s1, &s2);
    EXPECT_EQ(s1, c.want1);
    EXPECT_EQ(s2, c.want2);
  }
}

// Builds an airport with a single runway. The position is stored on the runway, so that is where
// the lookup tests place their airports. num must provide RWY_NUM_CHARS readable characters,
// because memcpy copies that many without looking for an end.
vec_apt_struct airport(const char* id, float lat, float lon, const char* num = "09L") {
  vec_apt_struct a;
  std::memcpy(a.apt_id, id, std::strlen(id));  // identifiers of up to 4 characters, NUL after
  vec_rwy_struct r{};
  r.lat = lat;
  r.lon = lon;
  std::memcpy(r.num_str, num, RWY_NUM_CHARS);
  a.rwy.push_back(r);
  return a;
}

// Puts the global lists and the program identity back after a test that fills them.
class HelpersGlobals : public testing::Test {
 protected:
  // TearDown also runs after a failed assertion. Without it, entries left in the lists would shift
  // the indices that later tests expect, and a changed program would alter name spacing and fix
  // lookup for them.
  void TearDown() override {
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    app_program = PROG_AVIORNA;
  }
};

// The same runway is spaced under one program and unspaced under the other, so the caller does not
// choose the form.
TEST_F(HelpersGlobals, RunwayNamesFollowTheProgram) {
  vec_apt.push_back(airport("KAAA", 10, 10, "09L"));
  std::string s1, s2;
  get_rway_strings(0, 0, &s1, &s2);
  EXPECT_EQ(s1, "0 9 L");
  EXPECT_EQ(s2, "2 7 R");
  app_program = PROG_GEOWEAVE;
  get_rway_strings(0, 0, &s1, &s2);
  EXPECT_EQ(s1, "09L");
  EXPECT_EQ(s2, "27R");
  // With one airport and one runway, -1 and 1 are the indices just outside the list on either
  // side. s1 still holds "09L" before the first bad call, so an empty result shows that the string
  // is cleared and not merely left alone.
  for (int bad : {-1, 1}) {
    get_rway_strings(bad, 0, &s1, &s2);
    EXPECT_EQ(s1, "");
    get_rway_strings(0, bad, &s1, &s2);
    EXPECT_EQ(s2, "");
  }
}

// The folder is the south-west corner of the ten-degree square, rounded down and not toward zero:
// -33 goes to -40 and -1 to -10. Signs are always written and the digits padded, so each name has
// 7 + 1 + 7 + 4 = 19 characters.
TEST(HelpersTiles, TileNames) {
  struct {
    int lat, lon;
    const char* want;
  } cases[] = {
      {42, -72, "+40-080\\+42-072.zad"}, {-33, 151, "-40+150\\-33+151.zad"},
      {0, 0, "+00+000\\+00+000.zad"},    {-90, -180, "-90-180\\-90-180.zad"},
      {89, 179, "+80+170\\+89+179.zad"}, {-1, -1, "-10-010\\-01-001.zad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    std::string name;
    return_latlon_str_ENV(c.lat, c.lon, &name);
    EXPECT_EQ(name, c.want);
    EXPECT_EQ(name.size(), 19u);
  }
}

TEST(HelpersLookup, NearestEntryByIdentifier) {
  std::vector<vec_apt_struct> apts;
  apts.push_back(airport("ABCD", 40, -70));
  apts.push_back(airport("ABCD", 10, 10));
  apts.push_back(airport("AB", 0, 0));
  apts.push_back(airport("Q", 0, 0));
  apts.push_back(airport("Q ", 5, 5));
  // This airport has no runway and hence no position to measure from, so even an exact identifier
  // must not find it.
  vec_apt_struct no_runway;
  std::strcpy(no_runway.apt_id, "ZZZZ");
  apts.push_back(no_runway);

  // Both navaids share one identifier and differ in type, so only the type argument can tell them
  // apart.
  std::vector<vec_nav_struct> navs(2);
  navs[0].type = 3;
  std::strcpy(navs[0].nav_id, "ABC");
  navs[0].lat = 20;
  navs[1].type = 2;
  std::strcpy(navs[1].nav_id, "ABC");
  navs[1].lat = 21;
  std::vector<vec_fix_struct> fixes(1);
  fixes[0] = {30, 30, "FIXXY"};

  // The "Q" row separates matching from distance: index 3, named "Q", lies exactly at the asked
  // position, yet index 4, named "Q" and a blank, must win because one blank of the padding is
  // kept.
  struct {
    const char* name;
    const char* id;
    int type;
    float lat, lon;
    int want_found, want_index;
  } cases[] = {
      {"nearer of two airports", "ABCD", 1, 11, 11, 1, 1},
      {"the other one when nearer to it", "ABCD", 1, 39, -69, 1, 0},
      {"padding to four is dropped", "AB  ", 1, 0, 0, 1, 2},
      {"one character keeps one blank", "Q   ", 1, 0, 0, 1, 4},
      {"case counts", "abcd", 1, 0, 0, 0, -7},
      {"airport without runways is skipped", "ZZZZ", 1, 0, 0, 0, -7},
      {"navaid by kind", "ABC", 2, 0, 0, 1, 1},
      {"navaid of another kind", "ABC", 3, 0, 0, 1, 0},
      {"no navaid of that kind", "ABC", 4, 0, 0, 0, -7},
      {"fix", "FIXXY", 11, 0, 0, 1, 0},
      {"type 13 needs no search", "none", 13, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No search can yield -7, so finding it afterwards shows that a failed lookup leaves the
    // caller's index untouched.
    int index = -7;
    EXPECT_EQ(get_index_from_id(c.id, c.type, &index, c.lat, c.lon, apts, navs, fixes),
              c.want_found);
    EXPECT_EQ(index, c.want_index);
  }
}

// The short form of the lookup searches the global lists. The fix is found first, so the later
// refusal can only come from the change of program.
TEST_F(HelpersGlobals, MeteodeskHasNoFixes) {
  vec_fix.push_back({30, 30, "FIXXY"});
  int index = -7;
  EXPECT_EQ(get_index_from_id("FIXXY", 11, &index, 0, 0), 1);
  EXPECT_EQ(index, 0);
  app_program = PROG_METEODESK;
  index = -7;
  EXPECT_EQ(get_index_from_id("FIXXY", 11, &index, 0, 0), 0);
  EXPECT_EQ(index, -7);
}

// Decimals shrink as the number grows, from 4 at 9.9 to none at 10000, and a large negative value
// gets none either. 99.95 already has the 2 decimals of 100, so that step comes before the power
// of ten.
TEST(HelpersDisplay, DecimalsAndPulse) {
  struct {
    float v;
    int want;
  } cases[] = {
      {-12.5f, 3}, {9.9f, 4}, {100.0f, 2}, {0.0f, 4},    {99.95f, 2},
      {1000.0f, 1}, {9999.9f, 1}, {10000.0f, 0}, {-20000.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(dec_needed(c.v), c.want);
  }
  // The expected values fit 0.5 + 0.5 sin(4 (a + b)) for the two arguments: pi/8 in the first
  // gives sin(pi/2), hence 1, and 3 pi/8 in the second gives sin(3 pi/2), hence 0. The zero needs
  // an absolute tolerance, as rounding leaves a tiny remainder there.
  const float quarter_pi = 0.78539816f;
  EXPECT_FLOAT_EQ(pulse(0.0f, 0.0f), 0.5f);
  EXPECT_FLOAT_EQ(pulse(quarter_pi / 2, 0.0f), 1.0f);    // sin(pi/2)
  EXPECT_NEAR(pulse(0.0f, 3 * quarter_pi / 2), 0.0f, 1e-6f);  // sin(3 pi/2)
  EXPECT_NEAR(pulse(1.3f, 0.0f), pulse(1.3f + 2 * quarter_pi, 0.0f), 1e-5f);  // period pi/2
}

TEST(HelpersDisplay, GridNorthOffset) {
  const float degtorad = 0.017453292f;
  EXPECT_FLOAT_EQ(z_north_os(0.0f, -70.0f, -72.0f, 0, degtorad), 0.0f);
  // At the pole the offset is the longitude difference from the region's centre line.
  EXPECT_FLOAT_EQ(z_north_os(90.0f, -71.0f, -72.0f, 0, degtorad), 0.5f);
  EXPECT_FLOAT_EQ(z_north_os(90.0f, -71.0f, -72.0f, 1, degtorad), 3.5f);
  EXPECT_NEAR(z_north_os(30.0f, -72.0f, -72.0f, 0, degtorad), 0.75f, 1e-6f);
}

TEST(HelpersChars, KnobCodeAndCaseChanges) {
  // The index in this string is the code: blank is 0, the digits are 1 to 10, A to Z are 11 to 36
  // and the dash is 37.
  const char all[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
  for (int code = 0; code <= 37; code++) {
    SCOPED_TRACE(code);
    EXPECT_EQ(code_to_char(code), all[code]);
    if (code != 1) {
      EXPECT_EQ(char_to_code(all[code]), code);
    }
  }
  EXPECT_EQ(char_to_code('0'), 1);
  // Characters outside the table share code 1 with '0', so that code cannot be turned back with
  // certainty. Lower-case letters are among them: callers must change case first.
  for (char c : {'a', 'z', '@', '_', '\0'}) EXPECT_EQ(char_to_code(c), 1) << c;
  EXPECT_EQ(code_to_char(38), '0');
  EXPECT_EQ(code_to_char(-1), '0');

  // '@', '[' and '`' sit directly beside the letter ranges and catch a bound that is off by one.
  // '\xC4' is negative where char is signed and must pass through unchanged.
  struct {
    char in, lower, upper;
  } cases[] = {{'A', 'a', 'A'}, {'z', 'z', 'Z'}, {'5', '5', '5'}, {'@', '@', '@'},
               {'[', '[', '['}, {'`', '`', '`'}, {'\xC4', '\xC4', '\xC4'}};
  for (const auto& c : cases) {
    char l = c.in, u = c.in;
    xchr_to_lower(&l);
    xchr_to_upper(&u);
    EXPECT_EQ(l, c.lower) << c.in;
    EXPECT_EQ(u, c.upper) << c.in;
  }
}

// Direction and speed differ from layer to layer, so a result copied from the wrong layer shows
// up; shear and turbulence are equal in all layers.
void set_layers(atm_struct& a, float dir, float spd, float shear_dir, float shear_spd, float turb) {
  for (int i = 0; i < ATM_WIND_LAYERS; i++) {
    a.set_wind_dir_mag[i] = dir + 10 * i;
    a.set_wind_spd_kts[i] = spd + i;
    a.set_shear_dir[i] = shear_dir;
    a.set_shear_spd_kts[i] = shear_spd;
    a.set_turb_inc[i] = turb;
  }
}

// With newpart 0 nothing of the new draw enters the layers, but the limits still apply: speed 250
// becomes 200, and direction -10 is held at 0 instead of wrapping to 350.
TEST(HelpersWind, NewpartZeroKeepsTheLayersApartFromClamping) {
  atm_struct a{};
  a.wind_tbl = 0.7f;
  set_layers(a, 100, 20, 40, 5, 3);
  a.set_wind_spd_kts[2] = 250;  // out of range: held at the limit
  a.set_wind_dir_mag[1] = -10;
  assign_wind_tbl(a, 0.0f);
  EXPECT_EQ(a.set_wind_dir_mag[0], 100);
  EXPECT_EQ(a.set_wind_dir_mag[1], 0);
  EXPECT_EQ(a.set_wind_dir_mag[2], 120);
  EXPECT_EQ(a.set_wind_spd_kts[0], 20);
  EXPECT_EQ(a.set_wind_spd_kts[2], 200);
  EXPECT_EQ(a.set_shear_dir[1], 40);
  EXPECT_EQ(a.set_shear_spd_kts[1], 5);
  EXPECT_EQ(a.set_turb_inc[2], 3);
}

TEST(HelpersWind, NoSpreadCalmsEveryLayerToLayerZerosDirection) {
  // A spread that is not a positive number (from a damaged preferences or situation file) is
  // treated as none, so no layer becomes NaN.
  for (float tbl : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(), INFINITY}) {
    SCOPED_TRACE(tbl);
    atm_struct a{};
    a.wind_tbl = tbl;
    set_layers(a, 100, 20, 40, 5, 3);
    assign_wind_tbl(a, 1.0f);
    // The layers start at 100, 110 and so on. With newpart 1 and no spread they all take layer
    // zero's 100, and nothing remains of their old speed, shear or turbulence.
    for (int i = 0; i < ATM_WIND_LAYERS; i++) {
      EXPECT_EQ(a.set_wind_dir_mag[i], 100);
      EXPECT_EQ(a.set_wind_spd_kts[i], 0);
      EXPECT_EQ(a.set_shear_dir[i], 0);
      EXPECT_EQ(a.set_shear_spd_kts[i], 0);
      EXPECT_EQ(a.set_turb_inc[i], 0);
    }
  }
  atm_struct a{};
  a.wind_tbl = 0.5f;
  // NaN + 10 * i is still NaN, so every layer starts with an unusable direction, this time with a
  // valid spread and a partial newpart.
  set_layers(a, std::numeric_limits<float>::quiet_NaN(), 20, 40, 5, 3);
  assign_wind_tbl(a, 0.5f);
  for (int i = 0; i < ATM_WIND_LAYERS; i++) EXPECT_FALSE(std::isnan(a.set_wind_dir_mag[i]));
}

TEST(HelpersWind, FullSpreadDrawsFiveValuesPerLayer) {
  // The generator's first draws are 41, 18467, 6334, 26500, 19169; with wind_tbl 1 and newpart 1
  // layer 0 takes them as direction, shear direction, speed, shear speed and turbulence.
  PLAT_rand_reset();
  atm_struct a{};
  a.wind_tbl = 1.0f;
  assign_wind_tbl(a, 1.0f);
  EXPECT_EQ(a.set_wind_dir_mag[0], 0.0f);  // 0 + (2 * 41 / 32767 - 1) * 90, held at 0
  EXPECT_NEAR(a.set_shear_dir[0], 18467.0 / 32767 * 150, 1e-3);
  EXPECT_NEAR(a.set_wind_spd_kts[0], 6334.0 / 32767 * 90, 1e-3);
  EXPECT_NEAR(a.set_shear_spd_kts[0], 26500.0 / 32767 * 30, 1e-3);
  EXPECT_NEAR(a.set_turb_inc[0], 19169.0 / 32767 * 15, 1e-3);
  // The limits matter here: a turbulence draw can reach 15, well above the 9 allowed.
  for (int i = 0; i < ATM_WIND_LAYERS; i++) {
    EXPECT_GE(a.set_wind_dir_mag[i], 0.0f);
    EXPECT_LE(a.set_wind_dir_mag[i], 360.0f);
    EXPECT_LE(a.set_shear_dir[i], 180.0f);
    EXPECT_LE(a.set_wind_spd_kts[i], 200.0f);
    EXPECT_LE(a.set_shear_spd_kts[i], 50.0f);
    EXPECT_LE(a.set_turb_inc[i], 9.0f);
  }
  // Three layers of five draws use up 15 numbers, so the next draw after assign_wind_tbl must be
  // the sixteenth of the sequence. Running it with newpart 0.5 shows that a partial update draws
  // just as many.
  PLAT_rand_reset();
  for (int i = 0; i < 15; i++) PLAT_rand();
  const int sixteenth = PLAT_rand();
  PLAT_rand_reset();
  assign_wind_tbl(a, 0.5f);
  EXPECT_EQ(PLAT_rand(), sixteenth);
  // Leaves the generator at its start, so later tests do not depend on the draws made here.
  PLAT_rand_reset();
}

// Times are passed in as microseconds, so no clock is involved. Each mark prints the first letter
// of its label and the rounded milliseconds since ms1, then moves ms1 to the call. The closing
// mark adds the seconds since tot_duration, 2.0 - 0.5 = 1.50, and stores the new total.
TEST(HelpersProfile, MarksInMilliseconds) {
  std::ostringstream out;
  ms1 = 1000;
  tot_duration = 0.5f;
  profile_chart(out, "menu", 0, 1000 + 12345, 2.0f);  // 12.345 ms
  EXPECT_EQ(out.str(), "m  12\t");
  EXPECT_EQ(ms1, 1000 + 12345);
  profile_chart(out, "end", 1, 1000 + 12345 + 1234567, 2.0f);  // 1234.567 ms
  EXPECT_EQ(out.str(), "m  12\te 1235\tTOT: 1.50 sec\n");
  EXPECT_EQ(tot_duration, 2.0f);
}

TEST(HelpersProfile, NothingWhileAWindowIsOpen) {
  const int saved = mnw.top_win;
  mnw.top_win = 5;
  ms1 = 77;
  profile_chart("math", 1);
  // An unmoved mark shows that the call returned before reading the clock.
  EXPECT_EQ(ms1, 77);
  mnw.top_win = saved;
}

// One second is 1000000 microseconds, or 100000 units of ten. Only lower bounds are checked,
// because time goes on between the lines.
TEST(HelpersClock, DelTimeCountsTenMicrosecondUnitsAndRestarts) {
  const int64_t before = PLAT_ticks_us();
  ms1 = before - 1000000;  // a mark one second ago
  EXPECT_GE(del_time(), 100000);
  EXPECT_GE(ms1, before);  // the mark moved to the call
  const float t0 = time_sec();
  EXPECT_GE(t0, 0.0f);
  EXPECT_GE(time_sec(), t0);
}

// The folder name and the extension match in either case, and ':', '/' and '\' all separate parts.
// A part that is exactly ".." is refused wherever it stands, even at the end.
TEST(HelpersPaths, AircraftPathFromOutside) {
  struct {
    const char* path;
    bool want;
  } cases[] = {
      {"Aircraft:General Aviation:Trainer:Trainer.acf", true},
      {"aircraft/Heavy Metal/Tanker/Tanker.ACF", true},
      {"AIRCRAFT\\x\\y.Acf", true},
      {"Aircraft:a.acf", true},
      {"/Aircraft/a.acf", false},                 // absolute
      {"Aircraft", false},
      {"Aircraft.acf", false},                    // no separator after the folder
      {"Aircraftx:a.acf", false},
      {"Airfoils:a.acf", false},                  // another folder
      {"Aircraft:..:..:etc:a.acf", false},        // climbs out
      {"Aircraft/x/../../a.acf", false},
      {"Aircraft\\..\\a.acf", false},
      {"Aircraft:a.acf:..", false},
      {"Aircraft:a.txt", false},
      {"Aircraft:a.acf.txt", false},
      {"Aircraft:..a.acf", true},                 // a name that begins with dots is no climb
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(acf_path_is_safe(c.path), c.want);
  }
  // The explicit length of 16 keeps the NUL inside the string; a plain literal would end at it.
  // Start and extension are both right, so only the NUL can cause the refusal.
  EXPECT_FALSE(acf_path_is_safe(std::string("Aircraft:a\0b.acf", 16)));
  // 9 + 487 + 4 makes 500 characters, the shortest refused length tested; one fewer, 499, still
  // passes.
  EXPECT_FALSE(acf_path_is_safe("Aircraft:" + std::string(487, 'a') + ".acf"));  // 500 chars
  EXPECT_TRUE(acf_path_is_safe("Aircraft:" + std::string(486, 'a') + ".acf"));
}

// Partial paths from scenery files: joined to a package or program folder, they must stay in it.
TEST(ScenerySafePath, RefusesWhatLeavesItsFolder) {
  struct {
    // A std::string and not a char pointer, so that the row with an embedded NUL keeps all three
    // of its characters.
    std::string path;
    bool want;
  } cases[] = {
      {"lib/x.obj", true},   {"a:b:c.png", true},     {"a/./b", true},
      {"..x", true},         {"x..", true},           {"../x", false},
      {"a/../x", false},     {"a\\..\\x", false},     {"a:..:x", false},
      {"a/..", false},       {"..", false},           {"/x", false},
      {":x", false},         {"\\x", false},          {"", false},
      {std::string("a\0b", 3), false},               {"a\tb", false},
      {"a\x7f", false},      {"a\nb", false},
  };
  // Unlike the aircraft check, this one asks for no folder name or extension. A "." part is
  // allowed, while a leading separator, a ".." part, an empty path and control characters, 0x7f
  // included, are refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(scenery_path_is_safe(c.path), c.want);
  }
}

}  // namespace
