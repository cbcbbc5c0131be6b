// A small installation for loader tests: the folders, one symmetric airfoil, and the fixture
// aircraft (a single-engine high-wing with a tail and a nacelle) made in code in file units and
// written through the aircraft writer.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/acf_checks.h"
#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "tests/support/flight/acf_fixture.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/test_support.h"

namespace loader_fixture {

using acf_fixture::foils;
using acf_fixture::kFoil;
using acf_fixture::set_text;
using acf_fixture::surface;
using acf_fixture::symmetric_foil;

// The fixture aircraft in slot p, file units.
inline void fill_fixture(int p) {
  clear_acf(p);
  veh_struct& v = veh[p];
  set_text(v.tailnum, sizeof(v.tailnum), "FIX01");
  v.cgY = 0, v.cgZ = 10;
  v.m_empty = 1500, v.m_max = 2300, v.m_fuel_tot = 300;
  v.num_tanks = 2, v.tank_rat[0] = 0.5f, v.tank_rat[1] = 0.5f;
  v.Vso_kts = 45, v.Vne_kts = 160;
  v.throt_max_FWD = 1;
  v.num_engines = 1, v.num_thrustpoints = 1;
  v.power_max = 160, v.MP_max = 29.92f;
  v.RSC_idlespeed_ENGN = 700, v.RSC_redline_ENGN = 2700;
  v.RSC_mingreen_ENGN = 2100, v.RSC_maxgreen_ENGN = 2700;
  v.rotor_mi_rat = 1;
  veh_engn_struct& e = v.engn[0];
  e.engn_type = 0, e.prop_type = 0, e.num_blades = 2, e.prop_gear_rat = 1;
  e.min_pitch = e.max_pitch = 20;
  v.part[0].part_x = 0, v.part[0].part_y = 0, v.part[0].part_z = 4;
  v.wing[0].Croot = 0.5f, v.wing[0].Ctip = 0.3f, v.wing[0].semilen_SEG = 3, v.wing[0].els = 3;
  foils(v.wing[0]);
  surface(v, 9, 0, 0, 10.5f, 5, 5, 15, 5, 2);
  surface(v, 17, 0, 1, 25, 3, 3, 6, 3, -2);
  v.part[8].part_eq = v.part[16].part_eq = 1;  // the left halves come from the right
  veh_part_struct& nac = v.part[77];
  nac.part_eq = 1, nac.s_dim = 2, nac.r_dim = 8;
  const float half[4][2] = {{0, 1}, {1, 1}, {1, -1}, {0, -1}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 4; ++j) {
      nac.geo_xyz[i][j][0] = half[j][0];
      nac.geo_xyz[i][j][1] = half[j][1];
      nac.geo_xyz[i][j][2] = i * 4.0f;
    }
  v.gear[0].gear_type = 2, v.gear[0].tire_radius = 0.5f, v.gear[0].tire_swidth = 0.5f;
  v.gear[0].steers = 1;
}

// Every float field (by the file's field tables) of slot p's records, and the flight state the
// loader writes.
inline bool all_finite(int p, std::string* where) {
  *where = FLD_first_non_finite(p);
  if (!where->empty()) return false;
  const flt_struct& f = flt[p];
  for (float m : {f.m_fuel[0], f.m_fuel[1], f.m_fuel[2], f.m_fixed, f.m_jettison})
    if (!std::isfinite(m)) {
      *where = "flt masses";
      return false;
    }
  for (const auto& w : f.wing)
    for (float s : {w.sin_act_dihed, w.cos_act_dihed, w.sin_act_sweep, w.cos_act_sweep})
      if (!std::isfinite(s)) {
        *where = "flt wing";
        return false;
      }
  return true;
}

// An installation in a temporary folder, run as the simulator, with the real aircraft checks
// plugged in; the globals it changes (paths, program, the readers' hooks) come back.
class tree_class {
 public:
  global_guard_class guard;
  temp_folder_class tmp;

  tree_class() {
    app_program = PROG_AVIORNA;
    CON_set_units(con);
    APP_set_paths(tmp.path());
    ACF_install_hooks();
    LOAD_reset_settings();
    // Start-up gives every slot its flight state.
    for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
    EXPECT_TRUE(acf_fixture::make_installation("Aircraft/Fixture"));
  }
  ~tree_class() { LOAD_reset_settings(); }

  std::string acf(const std::string& rel) const { return app_path + rel; }

  // Writes slot `work`'s record to rel (':' separators, under the installation).
  void write(int work, const std::string& rel) {
    ASSERT_TRUE(acf_fixture::write_record(work, acf(rel)));
  }

  // Asks for rel in slot p.
  void request(int p, const std::string& full_path) {
    set_text(veh[p].path, sizeof(veh[p].path), full_path);
  }
};

}  // namespace loader_fixture
