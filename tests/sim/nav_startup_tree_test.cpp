// The navigation start-up on the generated tree, as the simulator runs it: the real start airport
// lookup, recording seams for what draws.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "core/program.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "sim/start_airport.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/test_support.h"

namespace {

// Reads the navigation data of the generated tree for Earth and then Mars, and checks the start
// airport, the aircraft's position, the region corner and the navaid list. Paths, seams, planet
// and airport id must be in place before read_planet_nav, which works from these globals. This
// counter records how often the load asks for its first region.
int g_navtree_regions = 0;
void navtree_region(int) { ++g_navtree_regions; }
// Hands the reference back unchanged, so no image is loaded.
int navtree_texture(int, int, int ref, int, const std::string&) { return ref; }

TEST(NavStartupOnTheTree, FindsTheStartAirportOnBothPlanets) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  const msc_struct saved_msc = msc;
  const flt_struct saved_flt = flt[0];
  app_program = PROG_AVIORNA;
  // The generated tree's data, read in place; the error log stays in the test's folder.
  const std::string tree = std::string(CORVESSA_TREE) + "/";
  ASSERT_TRUE(std::filesystem::exists(tree + "Resources/Earth nav data/nav.dat"));
  ear_path = tree + "Resources:Earth nav data:";
  mar_path = tree + "Resources:Mars nav data:";
  scenery_packages.clear();
  nav_startup_seams_struct s = NAV_startup_seams();
  s.progress = nullptr;
  s.first_region = navtree_region;
  s.load_texture = navtree_texture;
  NAV_set_startup_seams(s);
  START_install_airport_seam();

  struct {
    int planet;
    const char* id;
    float sou, wes;
    // Ship navaids expected ahead of the file's own rows.
    size_t ships;
  } cases[] = {{0, "KSBD", 33, -119, 6}, {1, "MAR1", -8, 133, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    set_planet_specs(c.planet);
    // Cleared first, since the copy below fills only four characters and an older, longer id would
    // leave its tail.
    std::memset(msc.apt_id_str, 0, sizeof msc.apt_id_str);
    std::memcpy(msc.apt_id_str, c.id, 4);
    // Forgets the index found for the previous planet, so only a fresh lookup can pass.
    msc.loc_apt_wrl = -1;
    g_navtree_regions = 0;
    read_planet_nav();
    ASSERT_GE(msc.loc_apt_wrl, 0);
    const vec_apt_struct& a = vec_apt[static_cast<size_t>(msc.loc_apt_wrl)];
    EXPECT_EQ(std::string(a.apt_id, 4), c.id);
    // The runway position is a float; widening it to double is exact, so plain equality holds.
    EXPECT_EQ(flt[0].dob_lat, static_cast<double>(a.rwy[0].lat));
    EXPECT_EQ(flt[0].dob_lon, static_cast<double>(a.rwy[0].lon));
    EXPECT_EQ(env.lat_sou, c.sou);
    EXPECT_EQ(env.lon_wes, c.wes);
    EXPECT_EQ(g_navtree_regions, 1);
    // The generated navaids, as the file lists them, behind the ship navaids on Earth.
    const std::string bytes = TEST_read_file(
        tree + (c.planet ? "Resources/Mars nav data/nav.dat" : "Resources/Earth nav data/nav.dat"));
    std::vector<vec_nav_struct> rows;
    std::unordered_multimap<long, long> rows_hash;
    std::string notice;
    // The expected list comes from parsing the same file directly, without the start-up code.
    ASSERT_EQ(IO_nav_read_bytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<long>(bytes.size()), false, c.planet, 1.0f, &rows,
                                &rows_hash, &notice),
              1);
    // Keeps a nearly empty file from making the comparison below pass with little to compare.
    ASSERT_GE(rows.size(), 10u);
    std::vector<vec_nav_struct> want = nav_ship_records();
    // Keeps six ship records on Earth and none on Mars.
    want.resize(c.ships);
    want.insert(want.end(), rows.begin(), rows.end());
    // Must be fatal, because the loop indexes both lists by the same position.
    ASSERT_EQ(vec_nav.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(vec_nav[i].nav_name, want[i].nav_name);
      EXPECT_STREQ(vec_nav[i].nav_id, want[i].nav_id);
    }
    EXPECT_FALSE(vec_fix.empty());
    EXPECT_FALSE(vec_loa.empty());
    EXPECT_FALSE(vec_hia.empty());
  }
  NAV_reset_startup_seams();
  msc = saved_msc;
  flt[0] = saved_flt;
}

}  // namespace
