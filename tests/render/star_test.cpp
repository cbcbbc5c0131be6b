// The star catalogue reader into a recording sink, and the band levels; no GL.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/planet_seams.h"
#include "render/star.h"
#include "scenery/formats/io_apt_nav.h"

namespace {

// Records what the parser emits, as text: "B<band>", "V", "E".
class star_recorder_class : public star_sink_class {
 public:
  // Counting lists as they open lets max_open show a second band begun before the first was ended,
  // which the text log alone wouldn't flag.
  void begin_band(int band) override {
    log.push_back("B" + std::to_string(band));
    ++open;
    max_open = std::max(max_open, open);
  }
  // A vertex is legal only while exactly one list is open. Breaches set sticky flags, so a later
  // good vertex can't hide an earlier bad one; last keeps only the newest position.
  void vertex(float x, float y, float z) override {
    log.push_back("V");
    last[0] = x, last[1] = y, last[2] = z;
    if (open != 1) vertex_outside = true;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) non_finite = true;
  }
  // The count drops below zero when a list is ended that was never begun, and that is latched
  // because a later begin_band would bring the count back up.
  void end_list() override {
    log.push_back("E");
    --open;
    if (open < 0) end_without_list = true;
  }
  std::vector<std::string> log;
  int open = 0, max_open = 0;
  bool vertex_outside = false, end_without_list = false, non_finite = false;
  float last[3] = {};
};

// The default head passes the header check, so band cases need to supply only star lines; a case
// about line ends gives its own head.
std::string catalogue(const std::string& stars, const std::string& head = "I\n740 test\n") {
  return head + stars;
}

// Runs one text through a fresh recorder and checks the list rules for every caller, whatever log
// that caller expects. EXPECT is used because the fatal ASSERT forms need a void function. A null
// accepted means the caller doesn't want the verdict.
std::vector<std::string> parse(const std::string& text, bool* accepted = nullptr) {
  star_recorder_class rec;
  const bool ok = STAR_parse(reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<long>(text.size()), rec);
  if (accepted) *accepted = ok;
  EXPECT_EQ(rec.open, 0) << text;  // no list is left open
  EXPECT_LE(rec.max_open, 1) << text;
  EXPECT_FALSE(rec.vertex_outside) << text;
  EXPECT_FALSE(rec.end_without_list) << text;
  EXPECT_FALSE(rec.non_finite) << text;
  return rec.log;
}

using Log = std::vector<std::string>;

TEST(StarCatalogue, BandsOpenAndCloseAsTheBrightnessCrossesTheirBounds) {
  struct row {
    const char* name;
    std::string text;
    Log want;
  };
  // Fields are right ascension in hours, declination, brightness and a name; an hour of 25 marks
  // the closing record. Brightness 2.0 belongs to band 1, so band 0 is still begun and ended
  // empty: B0, E, B1, V, E. The NUL row passes length 10 because a plain literal would stop at the
  // NUL. 400 nines exceed a double's range, while 307 nines still fit and fail only once
  // converted.
  const row rows[] = {
      {"first star 2.0 opens bands 0 and 1", catalogue("1.0 10.0 2.0 S0001\n25 0 2.0 S9999\n99\n"),
       {"B0", "E", "B1", "V", "E"}},
      {"1.0 then 8.0 closes 0 to 4 and opens 5",
       catalogue("1.0 10.0 1.0 A\n2.0 10.0 8.0 B\n25 0 9 Z\n99\n"),
       {"B0", "V", "E", "B1", "E", "B2", "E", "B3", "E", "B4", "E", "B5", "V", "E"}},
      {"closing record draws nothing", catalogue("1.0 10.0 0.5 A\n25.0 0.0 0.5 Z\n99\r\n"),
       {"B0", "V", "E"}},
      {"99 then CR ends", catalogue("1 1 0.5 A\n99\r1 1 0.6 B\n"), {"B0", "V", "E"}},
      {"99 then LF ends", catalogue("1 1 0.5 A\n99\n1 1 0.6 B\n"), {"B0", "V", "E"}},
      {"no closing record: the last list ends at the end", catalogue("1 1 0.5 A\n2 2 0.7 B\n"),
       {"B0", "V", "V", "E"}},
      {"no closing record before the end line", catalogue("1 1 0.5 A\n99\n"), {"B0", "V", "E"}},
      {"stars after a closing record are dropped",
       catalogue("1 1 0.5 A\n25 0 0.5 Z\n2 2 0.6 B\n3 3 0.7 C\n99\n"), {"B0", "V", "E"}},
      {"a later band after a closing record records again",
       catalogue("1 1 0.5 A\n25 0 0.5 Z\n2 2 2.0 B\n99\n"), {"B0", "V", "E", "B1", "V", "E"}},
      {"NUL ends a line", catalogue(std::string("1 1 0.5 A\0", 10) + "2 2 0.6 B\n99\n"),
       {"B0", "V", "V", "E"}},
      {"CR LF line ends", catalogue("1 1 0.5 A\r\n2 2 0.6 B\r\n25 0 1 Z\r\n99\r\n", "I\r\n740\r\n"),
       {"B0", "V", "V", "E"}},
      {"a non-finite field skips the star",
       catalogue("1 1 0.5 A\n" + std::string(400, '9') + " 1 0.6 B\n2 2 0.6 C\n99\n"),
       {"B0", "V", "V", "E"}},
      {"a finite right ascension that overflows in radians skips the star",
       catalogue("1 1 0.5 A\n-" + std::string(307, '9') + " 1 0.6 B\n2 2 0.6 D\n99\n"),
       {"B0", "V", "V", "E"}},
      {"a truncated line reads its missing fields as 0", catalogue("1 1 0.5 A\n3"),
       {"B0", "V", "V", "E"}},
      {"out of order: a band never opens twice",
       catalogue("1 1 2.0 A\n2 2 1.0 B\n3 3 2.0 C\n25 0 2.0 Z\n99\n"),
       {"B0", "E", "B1", "V", "V", "V", "E"}},
      {"a faint closing record opens the bands it crosses, then ends the last",
       catalogue("1 1 0.5 A\n25 0 4.6 Z\n99\n"), {"B0", "V", "E", "B1", "E", "B2", "E", "B3", "E"}},
      {"empty body", catalogue(""), {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starts false, so only a verdict written by parse can satisfy the check below.
    bool accepted = false;
    EXPECT_EQ(parse(r.text, &accepted), r.want);
    EXPECT_TRUE(accepted);
  }
}

TEST(StarCatalogue, HeaderDecidesWhetherAnythingIsBuilt) {
  // Holds one drawable star, so an accepted header must leave a non-empty log and a refused one an
  // empty log.
  const std::string body = "1 1 0.5 A\n25 0 1 Z\n99\n";
  struct row {
    const char* head;
    bool accepted;
  };
  // The empty head makes the star line itself stand where the header should be, and it must be
  // refused.
  const row rows[] = {{"I\n740\n", true},   {"A\n740 x\n", true}, {"B\n740\n", false},
                      {"I\n700\n", false},  {"I\n74\n", false},   {"", false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.head);
    // Begins as the opposite of the expected verdict, so a value left unwritten fails the row.
    bool accepted = !r.accepted;
    const Log log = parse(std::string(r.head) + body, &accepted);
    EXPECT_EQ(accepted, r.accepted);
    EXPECT_EQ(log.empty(), !r.accepted);
    // STAR_header_ok gets the same bytes on its own and must agree with the verdict of STAR_parse.
    const std::string text = std::string(r.head) + body;
    EXPECT_EQ(STAR_header_ok(reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<long>(text.size())),
              r.accepted);
  }
}

TEST(StarCatalogue, StarsSitOnTheSkySphere) {
  star_recorder_class rec;
  // Right ascension 6 h (90 degrees), declination 30: x = -R cos 30, y = 0, z = -R sin 30.
  const std::string text = catalogue("6.0 30.0 0.5 A\n99\n");
  // Fatal on refusal, since last would then hold no star position to compare.
  ASSERT_TRUE(STAR_parse(reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<long>(text.size()), rec));
  const float R = 1759.4f;
  // With R = 1759.4 this is about -1523.7, and z below is -879.7.
  EXPECT_NEAR(rec.last[0], -R * std::cos(30.0f * 3.14159265f / 180.0f), 0.01f);
  EXPECT_NEAR(rec.last[1], 0.0f, 0.01f);
  EXPECT_NEAR(rec.last[2], -R * 0.5f, 0.01f);
  // Negative declination and a leading plus sign.
  const std::string south = catalogue("+0.0 -90 0.5 A\n99\n");
  ASSERT_TRUE(STAR_parse(reinterpret_cast<const unsigned char*>(south.data()),
                         static_cast<long>(south.size()), rec));
  // At declination -90 the sine is -1, so z = -R * -1 = +R. The recorder is reused, which works
  // because last is overwritten by the newer star.
  EXPECT_NEAR(rec.last[2], R, 0.01f);
}

TEST(StarCatalogue, BandLevelsFollowTheAir) {
  struct row {
    float sig;
    float levels[STAR_BANDS];
  };
  const float b = 0.4f;  // the boost in vacuum
  const float thick = -0.4f * std::sqrt(0.44f);
  // At 1.44 the offset is -0.4 * sqrt(0.44), about -0.265, so the first four levels are near
  // 0.735, 0.735, 0.435 and 0.135, and 0.1 - 0.265 would be negative, hence 0. In vacuum 0.7 + 0.4
  // = 1.1, which the comparison below caps at 1.
  const row rows[] = {
      {1.0f, {1.0f, 1.0f, 0.7f, 0.4f, 0.1f, 0.0f}},
      {0.0f, {1.0f, 1.0f, 0.7f + b, 0.4f + b, 0.1f + b, 0.2f}},
      {1.44f, {1.0f + thick, 1.0f + thick, 0.7f + thick, 0.4f + thick, 0.0f, 0.0f}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.sig);
    float levels[STAR_BANDS];
    STAR_band_levels(r.sig, levels);
    for (int k = 0; k < STAR_BANDS; ++k) EXPECT_NEAR(levels[k], std::fmin(r.levels[k], 1.0f), 1e-5f) << k;
  }
  float levels[STAR_BANDS];
  // A NaN density fails every ordered comparison, so it could slip through a clamp; each band must
  // still come out as a number.
  STAR_band_levels(NAN, levels);
  for (float l : levels) EXPECT_FALSE(std::isnan(l));
}

}  // namespace

namespace {

// Serves only as a recognisable address: the test compares the pointer and doesn't call it itself.
int seam_test_load(int, int, int, int, const std::string&) { return 7; }

// The planet set-up gets the star and sky loaders and keeps what else was installed.
TEST(PlanetSeams, InstallTheStarAndSkyLoaders) {
  NAV_reset_startup_seams();
  nav_startup_seams_struct before = NAV_startup_seams();
  before.load_texture = seam_test_load;
  // The marker loader has to be in place before the planet set-up runs, otherwise the test
  // couldn't tell whether an earlier entry survives.
  NAV_set_startup_seams(before);
  RENDER_install_planet_seams();
  const nav_startup_seams_struct after = NAV_startup_seams();
  // The seams are global, so they're reset for later tests; after is a copy taken beforehand and
  // keeps what was installed.
  NAV_reset_startup_seams();
  EXPECT_NE(after.stars, nullptr);
  EXPECT_NE(after.sky, nullptr);
  EXPECT_EQ(after.load_texture, &seam_test_load);
}

}  // namespace
