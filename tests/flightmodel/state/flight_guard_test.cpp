// The non-finite state guard, and the generated trainer in the harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_fields.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "flightmodel/state/fm_guard.h"
#include "shell/tman.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

using flight_fixture::FlightTest;
using FlightGuardTest = FlightTest;

// The fields the pass and the half steps write, all finite.
void fg_expect_written_finite(const flt_struct& f) {
  const float written[] = {
      f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.Prad, f.Qrad, f.Rrad, f.phi, f.the, f.psi,
      f.q[0], f.q[1], f.q[2], f.q[3], f.faxil_aero_acf, f.fnrml_aero_acf, f.fside_aero_acf,
      f.faxil_prop_acf, f.faxil_gear_acf, f.L, f.M, f.N, f.g_nrml, f.g_axil, f.g_side,
      f.g_total, f.ax, f.ay, f.az, f.Pdot, f.Qdot, f.Rdot, f.m_total, f.Jxx_total, f.Jyy_total,
      f.Jzz_total, f.V_msc, f.AV_msc, f.Qstatic, f.Mach, f.AV_sig_kts, f.Vh_fpm, f.alpha,
      f.beta, f.v_path, f.h_path, f.y_agl_mtr, f.C_m, f.C_n, f.cl_overall, f.cd_overall,
      f.l_o_d, f.sin_the, f.cos_the, f.sin_alph, f.vz_acf_axis, f.vz_air_on_acf};
  for (size_t i = 0; i < sizeof(written) / sizeof(written[0]); ++i)
    EXPECT_TRUE(std::isfinite(written[i])) << "field " << i;
  EXPECT_TRUE(std::isfinite(f.dob_x) && std::isfinite(f.dob_y) && std::isfinite(f.dob_z));
}

TEST_F(FlightGuardTest, NonFiniteIceKeepsTheLastFiniteStateAndLogsOnce) {
  start_point_mass();
  flight_place_struct w;
  w.y = 3000.0;
  w.airspeed = 60.0f;
  w.R = 2.0f;
  place(w);
  harness->run(5);
  EXPECT_EQ(fm_guard.fault, 0);
  const flt_struct before = flt[0];
  harness->clear_logs();
  flt[0].frame_ice = std::numeric_limits<float>::quiet_NaN();
  harness->run(3);
  const flt_struct& f = flt[0];
  EXPECT_EQ(f.dob_x, before.dob_x);
  EXPECT_EQ(f.dob_y, before.dob_y);
  EXPECT_EQ(f.dob_z, before.dob_z);
  EXPECT_EQ(f.vy, before.vy);
  EXPECT_EQ(f.R, before.R);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.q[i], before.q[i]);
  EXPECT_EQ(f.psi, before.psi);
  EXPECT_EQ(fm_guard.fault, 1);
  const std::string log = harness->error_log();
  EXPECT_NE(log.find("non-finite dob_x"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  fg_expect_written_finite(f);

  // Placing a flight clears the fault; a finite flight then moves again.
  flt[0].frame_ice = 0.0f;
  place(w);
  EXPECT_EQ(fm_guard.fault, 0);
  harness->run(2);
  EXPECT_NE(flt[0].dob_z, before.dob_z);
  EXPECT_EQ(fm_guard.fault, 0);
}

TEST_F(FlightGuardTest, TrainerLoadsWithoutAlertAndFliesFinitely) {
  const std::string tree = CORVESSA_TREE;
  ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft")) << "build the default_data target";
  harness = std::make_unique<flight_harness_class>(tree + "/");
  // Without a GL context the loads go to the recorder only: the texture manager's table must
  // not gain or change a single slot, not even a failed attempt's path.
  const int vram_before = tman.tot_vram();
  std::vector<std::string> tman_paths_before;
  for (const ref_dat_struct& r : tman.ref_dat) tman_paths_before.push_back(r.hard_path);
  ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);
  std::vector<std::string> tman_paths_after;
  for (const ref_dat_struct& r : tman.ref_dat) tman_paths_after.push_back(r.hard_path);
  EXPECT_EQ(tman_paths_after, tman_paths_before);
  EXPECT_TRUE(harness->alerts().empty());
  EXPECT_EQ(FLD_first_non_finite(0), "");
  EXPECT_FALSE(harness->texture_loads().empty());
  EXPECT_EQ(tman.tot_vram(), vram_before);
  bool panel = false;
  for (const std::string& load : harness->texture_loads())
    panel = panel || load.find("anel") != std::string::npos;
  EXPECT_TRUE(panel);

  flight_place_struct w;
  w.y = 1000.0;
  w.airspeed = 100.0f * 0.514444f;
  w.throttle = 0.75f;
  place(w);
  bool finite = true;
  harness->run(500, {}, 0.02f, [&](int, const flt_struct& f) {
    finite = finite && std::isfinite(f.dob_y) && std::isfinite(f.vy) && std::isfinite(f.q[0]);
  });
  EXPECT_TRUE(finite);
  fg_expect_written_finite(flt[0]);
  EXPECT_EQ(fm_guard.fault, 0);
}

TEST_F(FlightGuardTest, SameScriptGivesBitIdenticalFlights) {
  const std::string tree = CORVESSA_TREE;
  ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft")) << "build the default_data target";
  flt_plain_struct after[2];
  for (int run = 0; run < 2; ++run) {
    harness = std::make_unique<flight_harness_class>(tree + "/");
    ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);
    flight_place_struct w;
    w.y = 1500.0;
    w.airspeed = 50.0f;
    place(w);
    harness->run(3000, [](int frame, flt_struct& f) {
      f.FC_ptch = 0.2f * std::sin(frame * 0.01f);
      f.FC_roll = 0.1f;
      f.elev_trim = 0.05f;
    });
    after[run] = flt[0];
    harness.reset();
  }
  EXPECT_EQ(std::memcmp(&after[0], &after[1], sizeof(flt_plain_struct)), 0);
}

}  // namespace

// `harness = std::make_unique<...>()` builds the new harness while the old one lives. The new one
// must own the logs and the alert display from then on, and the process's own streams must be
// back when it goes, not the freed buffers of the first.
TEST_F(FlightGuardTest, AHarnessBuiltOverALiveOneOwnsTheRecordsAndPutsThemBack) {
  harness.reset();
  std::streambuf* const cyc_before = cyc.std::ios::rdbuf();
  std::streambuf* const xer_before = xer.std::ios::rdbuf();
  const std::string tree = std::string(CORVESSA_TREE) + "/";
  harness = std::make_unique<flight_harness_class>(tree);
  harness = std::make_unique<flight_harness_class>(tree);
  xer << "second harness\n";
  cyc << "second cycle\n";
  EXPECT_EQ(harness->error_log(), "second harness\n");
  EXPECT_EQ(harness->cycle_log(), "second cycle\n");
  ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);
  EXPECT_TRUE(harness->alerts().empty());
  harness.reset();
  EXPECT_EQ(cyc.std::ios::rdbuf(), cyc_before);
  EXPECT_EQ(xer.std::ios::rdbuf(), xer_before);
}
