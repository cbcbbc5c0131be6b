// The rotor's cycle-report lines, against a text written out by hand, and a pass of the
// helicopter that gives the same results with the report on and off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/propulsion/rotor_disc.h"
#include "tests/flightmodel/rotor_fixture.h"

namespace {

using rotor_fixture::RotorTest;

std::string rot_rule() { return std::string(FM_REPORT_WIDTH, FM_RULE_BYTE) + "\n"; }

// The running propulsive totals as the force report writes them, the forces all 0.
std::string rot_forcerep(const std::string& from, const char* L, const char* M, const char* N) {
  const std::string title = "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM";
  std::string banner = std::string(3, FM_RULE_BYTE) + title;
  banner += std::string(FM_REPORT_WIDTH - banner.size(), FM_RULE_BYTE) + "\n";
  return rot_rule() + banner + rot_rule() + from + "\n" +
         "\tf_axil=      0.00 N, pos aft,    L=" + L + " N-m, pos right.\n" +
         "\tf_side=      0.00 N, pos right,  M=" + M + " N-m, pos up.\n" +
         "\tf_nrml=      0.00 N, pos up,     N=" + N + " N-m, pos right.\n" + rot_rule() + "\n";
}

TEST_F(RotorTest, HubMomentReportLines) {
  start_helicopter();
  place_still();
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  // Round numbers: 50 kg of blades, 400 kg m^2, 10 rad/s, the disc 35 degrees nose-up against
  // stops at 30, the aircraft not turning, a pass of no period.
  v.engn[0].prop_mass = 50.0f;
  v.engn[0].mi_prop_rpm = 400.0f;
  v.cyclic_def_elev = v.cyclic_def_ailn = 15.0f;
  v.flap_arm = 0.3f;
  flt_engn_struct& e = f.engn[0];
  e.tacrad_PROP = 10.0f;
  e.vert_disc_vector = 90.0f;
  e.Q_rotor_rad = e.R_rotor_rad = 0.0f;
  e.cyclic_elev_disc_tilt = 35.0f, e.cyclic_ailn_disc_tilt = 0.0f;
  f.Prad = f.Qrad = f.Rrad = 0.0f;
  f.L = f.M = f.N = 0.0f;
  f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
  rdc_hub_inputs_struct in;
  in.ax = 0, in.ay = 0, in.az = 1, in.vert_disc_deg = 0.0f, in.r_tip = 5.0f, in.dt = 0.0f;
  harness->clear_logs();
  mnw.cyc_out = 1;
  float M_hub = 1000.0f, N_hub = 0.0f;
  RDC_hub_moments(v, f, 0, RDC_flags(v, v.engn[0]), in, &M_hub, &N_hub);
  mnw.cyc_out = 0;
  // The tilt spring takes 50 x 5 x 0.01 x 35 = 87.5 from the hub moment, which then passes at
  // the stop; the disc is held at 30 degrees, where the blades' centrifugal force
  // 10^2 x 5 x 0.7071 x 50 acts through 0.7071 x 0.3 m at sin 30.
  const std::string expected =
      "M_PRP_on_HUB_prp_coord=    912.50\n"
      "N_PRP_on_HUB_prp_coord=      0.00\n" +
      rot_forcerep("After mast-bumping:", "      0.00", "    912.50", "      0.00") +
      "L_f_centrifugal=      0.00\n"
      "M_f_centrifugal=   1874.96\n"
      "N_f_centrifugal=      0.00\n" +
      rot_forcerep("After centrifugal force:", "      0.00", "   2787.46", "      0.00");
  EXPECT_EQ(harness->cycle_log(), expected);
  EXPECT_FLOAT_EQ(e.cyclic_elev_disc_tilt, 30.0f);
}

TEST_F(RotorTest, HelicopterPassIsTheSameWithTheReportOnAndOff) {
  start_helicopter();
  place_still();
  hold_discs();
  flt_struct& f = flt[0];
  f.engn[0].pitch_deg_ref = 10.0f;
  f.FC_ptch = 0.3f, f.FC_roll = -0.2f, f.FC_hdng = 0.1f;
  harness->run(10);
  const flt_struct start_state = f;
  const mnw_struct start_mnw = mnw;
  harness->frame(0.02f);
  const flt_struct quiet = f;
  f = start_state;
  mnw = start_mnw;
  mnw.cyc_out = 1;
  harness->clear_logs();
  harness->frame(0.02f);
  mnw.cyc_out = 0;
  const std::string log = harness->cycle_log();
  for (const char* line : {"M_PRP_on_HUB_prp_coord=", "After mast-bumping:", "L_f_centrifugal=",
                           "After centrifugal force:", "L_HUB_on_COG_acf_coord=",
                           "N_HUB_on_COG_acf_coord=", "After torque applications:"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  for (int t = 0; t < 2; ++t)
    EXPECT_EQ(std::memcmp(&quiet.engn[t], &f.engn[t], sizeof(flt_engn_struct)), 0) << t;
  const float a[] = {quiet.L, quiet.M, quiet.N, quiet.P, quiet.Q, quiet.R, quiet.the, quiet.phi};
  const float b[] = {f.L, f.M, f.N, f.P, f.Q, f.R, f.the, f.phi};
  for (size_t i = 0; i < sizeof(a) / sizeof(a[0]); ++i) EXPECT_EQ(a[i], b[i]) << i;
  EXPECT_EQ(quiet.dob_y, f.dob_y);
}

}  // namespace
