// The planet kit: the star catalogues as the star reader sees them, the half-globes' join, and
// the kit's check naming each damage of a small tree it made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "render/star.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/png/png_writer.h"

namespace {

namespace fs = std::filesystem;

// Stars per band and the order of their brightness numbers, read line by line.
struct catalogue_shape_struct {
  int stars = 0;
  int per_band[STAR_BANDS] = {};
  bool sorted = true;
  double first_mag = 0, last_mag = 0;
};

// Skips the two header lines, then reads one record per line until the bare "99" that ends the
// list. Only the first three numbers of a record matter here; the name after them is left unread.
// A star goes into the last band whose floor it reaches: 4.7 passes 1.5, 3.0 and 4.5 but not 6.0,
// so it lands in band 3, and a star of exactly 3.0 belongs to band 2.
catalogue_shape_struct shape_of(const std::string& text) {
  static const double floors[STAR_BANDS] = {-1e30, 1.5, 3.0, 4.5, 6.0, 7.5};
  catalogue_shape_struct s;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  double prev = -1e30;
  while (std::getline(in, line) && line != "99") {
    double ra = 0, dec = 0, mag = 0;
    std::istringstream f(line);
    f >> ra >> dec >> mag;
    // The closing record carries a right ascension of 25, beyond the 24 hours of the sky. It is
    // passed over before anything is counted, so it adds no star and cannot become the last
    // magnitude.
    if (ra > 24.0) continue;
    if (s.stars == 0) s.first_mag = mag;
    s.last_mag = mag;
    ++s.stars;
    // Equal neighbours still count as sorted; only a brighter star after a fainter one breaks the
    // order.
    if (mag < prev) s.sorted = false;
    prev = mag;
    int b = 0;
    while (b + 1 < STAR_BANDS && mag >= floors[b + 1]) ++b;
    ++s.per_band[b];
  }
  return s;
}

TEST(PlanetKit, CataloguesAreBrightestFirstWithFaintStarsMostNumerous) {
  for (bool mars : {false, true}) {
    SCOPED_TRACE(mars ? "Mars" : "Earth");
    const catalogue_shape_struct s = shape_of(DATAGEN_star_catalogue(mars));
    EXPECT_EQ(s.stars, 2000);
    EXPECT_TRUE(s.sorted);
    EXPECT_GE(s.first_mag, -1.0);
    EXPECT_LE(s.last_mag, 8.0);
    for (int b = 0; b < STAR_BANDS; ++b) EXPECT_GT(s.per_band[b], 0) << b;
    // Bands 1 to 4 span 1.5 magnitudes each, band 5 the last half: each holds more stars per
    // magnitude than the one before.
    for (int b = 2; b < STAR_BANDS - 1; ++b) EXPECT_GT(s.per_band[b], s.per_band[b - 1]) << b;
    // Band 5 is narrower than band 4, so raw counts would mislead: 300 stars over half a magnitude
    // are 600 per magnitude, more than 800 stars over 1.5, which are about 533.
    EXPECT_GT(s.per_band[5] / 0.5, s.per_band[4] / 1.5);
  }
  EXPECT_NE(DATAGEN_star_catalogue(false), DATAGEN_star_catalogue(true));
}

// A path without a table row gives an empty fault list, which would read as a pass, so the lookup
// itself is also an expectation.
std::vector<std::string> verify_one(const std::string& tree, const std::string& path) {
  const datagen_file_struct* f = DATAGEN_find_file(path);
  EXPECT_NE(f, nullptr) << path;
  std::vector<std::string> faults;
  if (f) DATAGEN_verify_planet_file(tree, *f, &faults);
  return faults;
}

TEST(PlanetKit, CheckNamesEachDamage) {
  temp_folder_class tmp;
  const std::string tree = tmp / "planet";
  const std::vector<std::string> files = DATAGEN_planet_files();
  // Fatal on a mismatch, because the steps below pick files by their place in this list, up to
  // index 5.
  ASSERT_EQ(files.size(), 6u);
  for (const std::string& path : files) {
    const datagen_file_struct* f = DATAGEN_find_file(path);
    ASSERT_NE(f, nullptr) << path;
    EXPECT_EQ(f->checks & datagen_checks_t(DG_CHECK_PLANET), datagen_checks_t(DG_CHECK_PLANET));
    ASSERT_EQ(DATAGEN_make_planet_file(tree, *f), "") << path;
  }
  // A second loop, run once all the files exist: the check of a west half also reads its east
  // half, so checking during the making would meet absent partners.
  for (const std::string& path : files) EXPECT_EQ(TOOLS_joined(verify_one(tree, path)), "") << path;

  const std::string astro = files[0];
  const std::string astro_file = DATAGEN_tree_path(tree, astro);
  const std::string good = TEST_read_file(astro_file);
  const size_t closing = good.find("25.00000");
  ASSERT_NE(closing, std::string::npos);
  const std::string stars_only = good.substr(0, closing);
  struct row_struct {
    const char* name;
    std::string text;
    const char* fault;
  };
  // Each row is a complete file text built from the good one or written out whole, so damages
  // never add up. The search for the version line's end starts at index 2, just past "I" and its
  // line feed.
  const row_struct rows[] = {
      {"wrong version", "I\n700\n" + good.substr(good.find('\n', 2) + 1), "refuses its header"},
      {"no closing record", stars_only + "99\n", "not the closing record"},
      {"a star after the closing record",
       good.substr(0, good.rfind("99\n")) + "1.0 1.0 7.9 LATE\n99\n", "not the closing record"},
      {"only bright stars", "I\n740\n1 1 1.0 A\n25 0 1.0 END\n99\n", "band 5 is empty"},
      {"no end line", stars_only + "25 0 8 END\n", "no end line"},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    TEST_write_file(astro_file, r.text);
    // Looks for the expected words anywhere in the joined faults, since one damage may cause
    // several.
    EXPECT_NE(TOOLS_joined(verify_one(tree, astro)).find(r.fault), std::string::npos)
        << TOOLS_joined(verify_one(tree, astro));
  }

  // The west half of Earth repainted one shade off along its east column.
  const std::string west = files[2];
  // Pins the order of the list: the block below takes index 2 as Earth's west half and index 3 as
  // its east half.
  ASSERT_NE(west.find("earth1.png"), std::string::npos);
  {
    std::vector<unsigned char> px(512 * 512 * 3, 128);
    ASSERT_EQ(PNGW_write_texels(DATAGEN_tree_path(tree, west), 512, 512, 3, px.data()), "");
    // Both halves are flat grey, so the columns that meet differ by 3 in each channel (128 against
    // 131), more than the join allows.
    std::vector<unsigned char> east(512 * 512 * 3, 131);
    ASSERT_EQ(PNGW_write_texels(DATAGEN_tree_path(tree, files[3]), 512, 512, 3, east.data()), "");
    EXPECT_NE(TOOLS_joined(verify_one(tree, west)).find("do not join"), std::string::npos);
    std::fill(east.begin(), east.end(), 129);  // within one per channel
    ASSERT_EQ(PNGW_write_texels(DATAGEN_tree_path(tree, files[3]), 512, 512, 3, east.data()), "");
    EXPECT_EQ(TOOLS_joined(verify_one(tree, west)), "");
  }
  // Mars's east half at half size.
  {
    std::vector<unsigned char> px(256 * 256 * 3, 100);
    ASSERT_EQ(PNGW_write_texels(DATAGEN_tree_path(tree, files[5]), 256, 256, 3, px.data()), "");
    EXPECT_NE(TOOLS_joined(verify_one(tree, files[5])).find("512 x 512"), std::string::npos);
    // The west half is untouched, yet its own check must complain, because it cannot be joined to
    // an east half of another size.
    EXPECT_NE(TOOLS_joined(verify_one(tree, files[4])).find("east half"), std::string::npos);
  }
}

}  // namespace
