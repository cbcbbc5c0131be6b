// The navigation-data kit alone: both planets' airport, navaid, fix and airway files made into a
// small tree, checked, and damaged one way at a time. The whole tree's checks live in datagen_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/nav_data_struct.h"
#include "flightmodel/pilot/mag_var.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"

namespace {

// Gathers pointers to the table's entries for the navigation data, in table order. A file belongs
// if it carries at least one of the four check bits. nav_t_earth relies on that order, and making,
// verifying and damaging a tree go through this same list, so they cover the same files.
std::vector<const datagen_file_struct*> nav_t_files() {
  std::vector<const datagen_file_struct*> files;
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if (f.checks & (DG_CHECK_AIRPORTS | DG_CHECK_NAVAIDS | DG_CHECK_FIXES | DG_CHECK_AIRWAYS))
      files.push_back(&f);
  return files;
}

// Makes the files under the given tree and stops at the first one that reports a problem,
// returning that text. An empty string means success, so callers compare the result with "".
std::string nav_t_make(const std::string& tree) {
  for (const datagen_file_struct* f : nav_t_files()) {
    // The folder is created first, so the file's own make step finds a place to write even in an
    // empty tree.
    std::filesystem::create_directories(
        std::filesystem::path(DATAGEN_tree_path(tree, f->path)).parent_path());
    const std::string fault = f->make(tree, *f);
    if (!fault.empty()) return fault;
  }
  return "";
}

// Runs the checks whose bits a file carries and appends what they find to one list. A damaged file
// does not end the pass, so the callers also see whether damage to one file raises faults against
// another.
std::vector<std::string> nav_t_verify(const std::string& tree) {
  std::vector<std::string> faults;
  for (const datagen_file_struct* f : nav_t_files()) {
    if (f->checks & DG_CHECK_AIRPORTS) DATAGEN_verify_airports(tree, *f, &faults);
    if (f->checks & DG_CHECK_NAVAIDS) DATAGEN_verify_navaids(tree, *f, &faults);
    if (f->checks & DG_CHECK_FIXES) DATAGEN_verify_fixes(tree, *f, &faults);
    if (f->checks & DG_CHECK_AIRWAYS) DATAGEN_verify_airways(tree, *f, &faults);
  }
  return faults;
}

// The Earth file of a check.
const datagen_file_struct* nav_t_earth(unsigned check) {
  // The first file in table order with the check is taken, so the Earth's file must come before
  // the other planet's. Null comes back when no file carries the check; nav_t_edit dereferences
  // the result without testing it.
  for (const datagen_file_struct* f : nav_t_files())
    if (f->checks & check) return f;
  return nullptr;
}

// Replaces every `from` in the Earth file of the check (the first only when `all` is not set).
void nav_t_edit(const std::string& tree, unsigned check, const std::string& from,
                const std::string& to, bool all = false) {
  const std::string path = DATAGEN_tree_path(tree, nav_t_earth(check)->path);
  std::string text = TEST_read_file(path);
  size_t at = text.find(from);
  // A text that is no longer in the generated file fails here, so a damage cannot quietly become a
  // no-op. The assertion returns from this helper only; the calling test runs on.
  ASSERT_NE(at, std::string::npos) << from;
  do {
    text.replace(at, from.size(), to);
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop for ever.
    at = text.find(from, at + to.size());
  } while (all && at != std::string::npos);
  TEST_write_file(path, text);
}

TEST(NavdataKit, AirportFilesVerifyAndNameEachDamage) {
  global_guard_class guard;
  temp_folder_class tmp;
  // Two planets with four kinds of file each give the eight.
  ASSERT_EQ(nav_t_files().size(), 8u);
  const std::string a = tmp / "a", b = tmp / "b";
  ASSERT_EQ(nav_t_make(a), "");
  ASSERT_EQ(nav_t_make(b), "");
  EXPECT_TRUE(nav_t_verify(a).empty()) << nav_t_verify(a)[0];
  // Two separately made trees must agree byte for byte, so the generator's output may not depend
  // on the folder or on the run.
  for (const datagen_file_struct* f : nav_t_files())
    EXPECT_TRUE(TEST_read_file(DATAGEN_tree_path(a, f->path)) ==
                TEST_read_file(DATAGEN_tree_path(b, f->path)))
        << f->path;

  // Each replacement is as long as the text it replaces, so columns and the rest of the row stay
  // put and only the named value changes. For example " xA1 " becomes " 06  ", five characters
  // both times. The name also serves as the folder of the damaged tree.
  struct {
    const char* name;
    unsigned check;
    std::string from, to;
    bool all;
  } damages[] = {
      {"KSBD removed", DG_CHECK_AIRPORTS, " KSBD ", " KSBX ", false},
      {"shuttle airport removed", DG_CHECK_AIRPORTS, " KEDW ", " KEDX ", false},
      {"shuttle runway shortened", DG_CHECK_AIRPORTS, "04R  52.000 15000", "04R  52.000 12000",
       false},
      {"gravel strip paved", DG_CHECK_AIRPORTS, " 2400    0.0000    0.0000   60        0  5 ",
       " 2400    0.0000    0.0000   60        0  1 ", false},
      {"runway number duplicated", DG_CHECK_AIRPORTS, " xA1 ", " 06  ", false},
      {"beacon moved", DG_CHECK_AIRPORTS, "18   34.101242  -117.240501",
       "18   35.101242  -116.240501", false},
      {"runway named off its magnetic heading", DG_CHECK_AIRPORTS, "-117.598740 12 133.681",
       "-117.598740 13 133.681", false},
      {"marker renamed", DG_CHECK_NAVAIDS, "KSBD 06 MM", "KSBX 06 MM", false},
      {"glide slope off frequency", DG_CHECK_NAVAIDS, "10950    10 300073.50",
       "10960    10 300073.50", false},
      {"fix version 601", DG_CHECK_FIXES, "\n600 ", "\n601 ", false},
      {"no airway low or high", DG_CHECK_AIRWAYS, " 1 40 180 ", " 3 40 180 ", true},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    const std::string tree = tmp / d.name;
    ASSERT_EQ(nav_t_make(tree), "");
    nav_t_edit(tree, d.check, d.from, d.to, d.all);
    // The case flagged for replacing every occurrence needs both airway classes gone: the edit
    // above turned the rows of class 1 into class 3, and this one does the same for class 2.
    if (d.all) nav_t_edit(tree, d.check, " 2 180 450 ", " 3 180 450 ", true);
    const std::vector<std::string> faults = nav_t_verify(tree);
    ASSERT_GE(faults.size(), 1u);
    // Every fault must start with the damaged file's path. A damaged airport file, say, may not
    // raise a fault against the navaid file.
    for (const std::string& f : faults)
      EXPECT_EQ(f.rfind(nav_t_earth(d.check)->path + ": ", 0), 0u) << f;
  }
}

// The controller's facilities, read back from a copy of the generated tree's navigation data and
// aircraft: all present, then a damage at a time names what went.
TEST(NavdataKit, ControllerFacilitiesAreReadBackThroughTheReaders) {
  global_guard_class guard;
  temp_folder_class tmp;
  const datagen_file_struct* nav = nullptr;
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if (f.checks & DG_CHECK_ATC_FACILITIES) nav = &f;
  ASSERT_NE(nav, nullptr);
  // The table is built after the search because the localizer case captures the pointer by value;
  // built earlier, it would hold null.
  struct {
    const char* name;
    std::function<void(const std::string&)> damage;
    const char* fault;  // a part of the one fault expected; null: none
  } cases[] = {
      {"as generated", [](const std::string&) {}, nullptr},
      {"stand-alone localizer gone",
       [nav](const std::string& tree) {
         const std::string path = DATAGEN_tree_path(tree, nav->path);
         std::string text = TEST_read_file(path);
         // The leading line break ties the match to a row's start, so a 5 inside a row is not
         // touched. Only the first such row changes its type from 5 to 3.
         const size_t at = text.find("\n5   ");
         ASSERT_NE(at, std::string::npos);
         text.replace(at, 5, "\n3   ");
         TEST_write_file(path, text);
       },
       "no navaid of type 5 in KSBD's region"},
      {"tanker gone",
       [](const std::string& tree) {
         std::filesystem::remove_all(tree + "/Aircraft/Heavy Metal/Tanker");
       },
       "Tanker.acf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tree = tmp / c.name;
    // Each case works on its own copy, so its damage reaches neither the generated tree nor the
    // next case.
    ASSERT_FALSE(
        TEST_copy_generated_folders(tree, {"Resources/Earth nav data", "Aircraft", "Airfoils",
                                           "Resources/sounds", "Weapons"})
            .empty());
    c.damage(tree);
    std::vector<std::string> faults;
    DATAGEN_verify_atc_facilities(tree, *nav, &faults);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << faults[0];
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << faults[0];
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
}

}  // namespace

TEST(NavdataKit, RunwaysKeepTheirProtectedAreasClear) {
  // KSBD's runway 06/24: 10000 ft (3048 m) at 060 magnetic from its midpoint. Points in the
  // runway's own frame, metres along (towards 24's end) and across (to the south-east).
  constexpr double kPi = 3.14159265358979323846;
  // Turns runway metres into latitude and longitude. Along points to (cos h, sin h) in north and
  // east, across to (-sin h, cos h), 90 degrees clockwise. A degree of latitude is taken as 111120
  // m, and a degree of longitude shrinks with the cosine of the latitude.
  auto at = [&](double along, double across) {
    const double h = DATAGEN_ksbd_runway_true_deg() * kPi / 180.0;
    const double north = along * std::cos(h) - across * std::sin(h);
    const double east = along * std::sin(h) + across * std::cos(h);
    return std::make_pair(
        DATAGEN_KSBD_LAT + north / 111120.0,
        DATAGEN_KSBD_LON + east / (111120.0 * std::cos(DATAGEN_KSBD_LAT * kPi / 180.0)));
  };
  struct case_struct {
    const char* name;
    double along, across;
    bool inside;
  };
  // The runway's ends lie 1524 m either side of the midpoint, half of 3048. The second and third
  // cases bracket the area's outer end between 2.9 and 3.1 km past the runway; the last stands 324
  // m inside 06's threshold.
  const case_struct cases[] = {
      {"the midpoint", 0.0, 0.0, true},
      {"on the climb-out, 2.9 km past 24's end", 1524.0 + 2900.0, 0.0, true},
      {"3.1 km past 24's end", 1524.0 + 3100.0, 0.0, false},
      {"short of 06's threshold, 140 m aside", -1524.0 - 1000.0, 140.0, true},
      {"beside the touchdown zone, 160 m aside", -1200.0, -160.0, false},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = at(c.along, c.across);
    const std::string in = DATAGEN_protected_areas_at(0, p.first, p.second);
    // Looks for the runway's name within the text, so another area reported at the same point does
    // not upset the result.
    EXPECT_EQ(in.find("KSBD 06") != std::string::npos, c.inside) << in;
  }

  // What the generator stands near its runways keeps out: windsocks and beacons, and the
  // navaids with a mast or a hut (the localizers' antenna rows and the marker beacons belong on
  // the extended centre line).
  for (int planet : {0, 1}) {
    SCOPED_TRACE(planet);
    for (const vec_apt_struct& a : DATAGEN_airports(planet)) {
      for (const vec_soc_struct& w : a.soc)
        EXPECT_EQ(DATAGEN_protected_areas_at(planet, w.lat, w.lon), "") << a.apt_id << " windsock";
      if (a.has_bcn)
        EXPECT_EQ(DATAGEN_protected_areas_at(planet, a.bcn_lat, a.bcn_lon), "")
            << a.apt_id << " beacon";
    }
    // Types 4, 7, 8 and 9 must stay out of this condition: the next test wants KSBD's on the
    // centre line, inside the area.
    for (const vec_nav_struct& n : DATAGEN_navaids(planet))
      if (n.type == 2 || n.type == 3 || n.type == 6 || n.type == 12)
        EXPECT_EQ(DATAGEN_protected_areas_at(planet, n.lat, n.lon), "") << n.nav_name;
  }
}

TEST(NavdataKit, RunwayNumbersNameTheirMagneticHeadings) {
  struct {
    const char* number;
    double mag;
    bool fits;
  } rules[] = {
      {"06", 60.0, true},  {"06", 55.0, true},   {"06", 64.9, true},   {"06", 65.6, false},
      {"06", 46.5, false}, {"36", 357.0, true},  {"36", 3.0, true},    {"01", 6.0, true},
      {"01", 354.0, false}, {"18", -180.0, true}, {"24", 600.0, true},  {"07W", 70.0, true},
      {"00", 0.0, false},  {"37", 10.0, false},  {"H1", 10.0, false},  {"xA", 10.0, false},
  };
  for (const auto& r : rules)
    EXPECT_EQ(DATAGEN_runway_number_fits(r.number, r.mag), r.fits) << r.number << " at " << r.mag;

  // Every generated runway end, against the simulator's own variation (Mars has none).
  for (int planet : {0, 1})
    for (const vec_apt_struct& a : DATAGEN_airports(planet))
      for (const vec_rwy_struct& r : a.rwy) {
        // Names that do not begin with a digit, such as xA, state no heading and are skipped.
        if (r.num_str[0] < '0' || r.num_str[0] > '9') continue;
        const double mag = r.psi_true + (planet == 0 ? mag_var_at(r.lat, r.lon) : 0.0);
        const int n = (r.num_str[0] - '0') * 10 + (r.num_str[1] - '0');
        // Gives the opposite end's number within 1 to 36: 6 becomes 23 + 1 = 24, 24 becomes 5 + 1
        // = 6, and 18 becomes 35 + 1 = 36, not 0.
        const int far = (n + 17) % 36 + 1;
        const char far_name[3] = {static_cast<char>('0' + far / 10), static_cast<char>('0' + far % 10), 0};
        EXPECT_TRUE(DATAGEN_runway_number_fits(r.num_str, mag))
            << a.apt_id << " " << std::string(r.num_str, 2) << " at " << mag << " magnetic";
        EXPECT_TRUE(DATAGEN_runway_number_fits(far_name, mag + 180.0)) << a.apt_id << " " << far_name;
      }
  // Variation is added to true to get magnetic, so the runway's true heading must be 60 minus the
  // variation at KSBD.
  EXPECT_NEAR(DATAGEN_ksbd_runway_true_deg() + mag_var_at(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON), 60.0, 1e-4);

  // What the navaid file lays along KSBD's runway turns with it: the localizer's course is the
  // runway's, and it and the markers stand on the extended centre line.
  constexpr double kPi = 3.14159265358979323846;
  // Takes the first runway of Earth's first airport, so KSBD and its 06/24 must keep that place in
  // the generator's list.
  const vec_rwy_struct rwy = DATAGEN_airports(0)[0].rwy[0];
  const double h = rwy.psi_true * kPi / 180.0;
  int along_runway = 0;
  for (const vec_nav_struct& n : DATAGEN_navaids(0)) {
    if (n.nav_name.rfind("KSBD 06 ", 0) != 0) continue;
    const double north = (n.lat - rwy.lat) * 111120.0;
    const double east = (n.lon - rwy.lon) * 111120.0 * std::cos(rwy.lat * kPi / 180.0);
    // The reverse of the conversion in the test above, keeping only the sideways part: zero on the
    // extended centre line, positive to the right of the runway's heading.
    const double across = -north * std::sin(h) + east * std::cos(h);
    if (n.type == 4 || n.type == 7 || n.type == 8 || n.type == 9) {
      SCOPED_TRACE(n.nav_name);
      EXPECT_LT(std::fabs(across), 5.0);
      if (n.type == 4) {
        EXPECT_NEAR(n.psi_true, rwy.psi_true, 0.01);
      }
      ++along_runway;
    }
  }
  // The count guards against an empty pass: if the navaids were renamed, the loop would skip them
  // and check nothing.
  EXPECT_EQ(along_runway, 4);
}
