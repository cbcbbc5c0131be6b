// The region driver's tests: the ground query's Earth region (33 N, 119 W, no tiles) plus the
// world lists, local lists, menus, packages, program identity and stand-in record the driver
// reads and writes, saved and put back; every tile emptied and the airport grid and edge records
// released at both ends; a fake resource door records texture unloads.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/program.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/tile_record.h"
#include "shell/menus.h"
#include "tests/flightmodel/terrain_fixture.h"
#include "tests/scenery/build/rwy_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/scenery_res_fake.h"

namespace region_fixture {

// Walks the whole xdeg array, not only the tiles of the current region, so a load with more tiles
// leaves nothing behind for one with fewer. Tests that load several regions also call it between
// loads.
inline void clear_all_tiles() {
  for (auto& column : xdeg)
    for (xdeg_struct& tile : column) clear_degree(tile);
}

// Afterwards a grid query answers -1 and an edge snap changes nothing until a test builds or
// records again.
inline void release_region_services() {
  handle_airport(nullptr, APT_GRID_RELEASE);
  handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
}

class RegionTest : public terrain_fixture::TerrainTest {
 protected:
  void SetUp() override {
    // The base class goes first here and last in TearDown, so the values saved below are the ones
    // it left and are back in place before it cleans up.
    TerrainTest::SetUp();
    saved_nav_ = vec_nav, saved_fix_ = vec_fix, saved_loa_ = vec_loa, saved_hia_ = vec_hia;
    saved_lists_ = std::make_unique<lists_struct>(lists_struct::save());
    saved_packages_ = scenery_packages, saved_scn_path_ = scn_path;
    saved_menu_ = menu;
    // Only this field of slot 0 is kept; a test that changes more of flt has to save it itself.
    saved_agl_ = flt[0].y_agl_mtr;
    saved_old_ = old_cus_texes;

    app_program = PROG_AVIORNA;
    vec_nav.clear(), vec_fix.clear(), vec_loa.clear(), vec_hia.clear();
    scenery_packages.clear();
    scn_path = "Resources:";
    MACIBM_clear_menus(1);
    flt[0].y_agl_mtr = 100.0f;
    old_cus_texes.clear();
    // The readers are not saved: both ends install an empty set, so a test that sets its own need
    // not undo it.
    REGION_set_readers({});
    clear_all_tiles();
    release_region_services();
    STANDIN_record(true);
  }

  void TearDown() override {
    STANDIN_reset();
    // Clearing and releasing come before the assignments below, so whatever they change in the
    // saved globals is overwritten.
    clear_all_tiles();
    release_region_services();
    REGION_set_readers({});
    vec_nav = saved_nav_, vec_fix = saved_fix_, vec_loa = saved_loa_, vec_hia = saved_hia_;
    saved_lists_->restore();
    scenery_packages = saved_packages_, scn_path = saved_scn_path_;
    menu = saved_menu_;
    flt[0].y_agl_mtr = saved_agl_;
    old_cus_texes = saved_old_;
    TerrainTest::TearDown();
  }

  // An airport of one runway centred at local (x, z), its name and elevation.
  static vec_apt_struct airport_at(float x, float z, const char* name = "Test Field",
                                   float ele = 0.0f, float len = 1000.0f) {
    rwy_fixture::rwy_def d;
    // Heading and width keep the rwy_def defaults. With the default length at z = 0 the runway
    // ends lie at -500 and 500, and the grid's 1 km margin makes the box -1500 to 1500.
    d.x = x, d.z = z, d.len = len;
    vec_apt_struct a = rwy_fixture::rwy_airport({d}, ele);
    a.apt_name = name;
    a.apt_type = 1;
    return a;
  }

  scenery_res_fake_class res_;

 private:
  // The local lists, which are plain arrays.
  struct lists_struct {
    // Each size must match its global array, because the copies both ways take their byte count
    // from these members.
    int apt[300], vor[300], ndb[300], fix[1200], loa[400], hia[200];
    // Holds each list's last used index, -1 when empty, in the order apt, vor, ndb, fix, loa, hia;
    // save and restore must agree on it.
    int maxes[6];
    static lists_struct save() {
      lists_struct l;
      std::memcpy(l.apt, apt_lcl_to_wrl, sizeof l.apt);
      std::memcpy(l.vor, vor_lcl_to_wrl, sizeof l.vor);
      std::memcpy(l.ndb, ndb_lcl_to_wrl, sizeof l.ndb);
      std::memcpy(l.fix, fix_lcl_to_wrl, sizeof l.fix);
      std::memcpy(l.loa, loa_lcl_to_wrl, sizeof l.loa);
      std::memcpy(l.hia, hia_lcl_to_wrl, sizeof l.hia);
      const int m[6] = {apt_lcl_max, vor_lcl_max, ndb_lcl_max,
                        fix_lcl_max, loa_lcl_max, hia_lcl_max};
      std::memcpy(l.maxes, m, sizeof m);
      return l;
    }
    void restore() const {
      std::memcpy(apt_lcl_to_wrl, apt, sizeof apt);
      std::memcpy(vor_lcl_to_wrl, vor, sizeof vor);
      std::memcpy(ndb_lcl_to_wrl, ndb, sizeof ndb);
      std::memcpy(fix_lcl_to_wrl, fix, sizeof fix);
      std::memcpy(loa_lcl_to_wrl, loa, sizeof loa);
      std::memcpy(hia_lcl_to_wrl, hia, sizeof hia);
      apt_lcl_max = maxes[0], vor_lcl_max = maxes[1], ndb_lcl_max = maxes[2];
      fix_lcl_max = maxes[3], loa_lcl_max = maxes[4], hia_lcl_max = maxes[5];
    }
  };

  global_guard_class guard_;
  std::vector<vec_nav_struct> saved_nav_;
  std::vector<vec_fix_struct> saved_fix_;
  std::vector<vec_awy_struct> saved_loa_, saved_hia_;
  std::unique_ptr<lists_struct> saved_lists_;
  std::vector<std::string> saved_packages_;
  std::string saved_scn_path_;
  std::vector<menu_struct> saved_menu_;
  float saved_agl_ = 0.0f;
  std::vector<int> saved_old_;
};

}  // namespace region_fixture
