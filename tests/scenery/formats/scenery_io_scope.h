// A scenery test's own installation: a temporary folder as the program folder, unit factors set,
// the error log in that folder, and the package list, library, navigation lists, header texts and
// GPS selections put back when the scope ends (the library is emptied by a scan of no folders).
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "scenery/formats/io_locate.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

class scenery_io_scope_class {
 public:
  explicit scenery_io_scope_class(const std::string& root)
      : root_(root),
        packages_(scenery_packages),
        apts_(vec_apt),
        hash_(apt_hash),
        copyright_(copyright_apt),
        navs_(vec_nav),
        nav_hash_(nav_hash),
        fixes_(vec_fix),
        low_(vec_loa),
        high_(vec_hia),
        copyright_nav_(copyright_nav),
        nav_(nav),
        env_(env),
        con_(con) {
    APP_set_paths(root_);
    CON_set_units(con);
    env.planet = 0;
    if (xer.is_open()) xer.close();
    xer.open(root_ + "Error.out", std::ios::out | std::ios::trunc);
  }
  ~scenery_io_scope_class() {
    cus_path = def_path = root_ + "no scenery here:";
    ZAD_ScanSceneryFolder();
    xer.close();
    scenery_packages = packages_;
    vec_apt = apts_;
    apt_hash = hash_;
    copyright_apt = copyright_;
    vec_nav = navs_;
    nav_hash = nav_hash_;
    vec_fix = fixes_;
    vec_loa = low_;
    vec_hia = high_;
    copyright_nav = copyright_nav_;
    nav = nav_;
    env = env_;
    con = con_;
  }
  scenery_io_scope_class(const scenery_io_scope_class&) = delete;
  scenery_io_scope_class& operator=(const scenery_io_scope_class&) = delete;

  // What the error log received since the last call.
  std::string take_log() {
    xer.flush();
    std::string text = TEST_read_file(root_ + "Error.out");
    xer.close();
    xer.open(root_ + "Error.out", std::ios::out | std::ios::trunc);
    return text;
  }

  // The log split into its lines.
  std::vector<std::string> take_log_lines() {
    std::vector<std::string> lines;
    std::istringstream in(take_log());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  global_guard_class guard_;
  std::string root_;
  std::vector<std::string> packages_;
  std::vector<vec_apt_struct> apts_;
  std::unordered_map<long, long> hash_;
  std::string copyright_;
  std::vector<vec_nav_struct> navs_;
  std::unordered_multimap<long, long> nav_hash_;
  std::vector<vec_fix_struct> fixes_;
  std::vector<vec_awy_struct> low_, high_;
  std::string copyright_nav_;
  nav_struct nav_;
  env_struct env_;
  con_struct con_;
};
