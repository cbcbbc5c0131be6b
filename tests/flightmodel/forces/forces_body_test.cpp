// Bodies, gear, speed brakes and the drag chute on the sailplane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_stages.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

using aero_fixture::AeroTest;

// Checks the forces from bodies, nacelles, landing gear, speed brakes and the chute against
// hand-worked figures. A case edits the aircraft in veh[0], sets the air velocity with flow(),
// runs FS_bodies or FS_gear_sbrk_chute_drag, then reads the force sums in flt[0]. Strut, tyre and
// door areas come from the stage's text report instead. The stages add to shared sums, so flow(),
// which zeroes them, has to run before a call whose force is checked.
constexpr int kFbBody = 56;

class ForcesBodyTest : public AeroTest {
 protected:
  void SetUp() override {
    start_sailplane();
    place_at_alpha(0.0f, 30.0f);
  }
  // The free stream along the aircraft's axis (or at `alpha` degrees), the aircraft's own flow
  // angles level, the accumulators cleared.
  static void flow(float speed, float alpha = 0.0f) {
    flt_struct& f = flt[0];
    const float a = alpha * con.degtorad;
    f.vx_air_on_acf = 0.0f;
    // Positive z is aft and positive y is up, so a positive alpha brings the air from ahead and
    // below. At 30 m/s and 5 degrees this gives vy = 2.6 and vz = 29.9.
    f.vy_air_on_acf = speed * std::sin(a);
    f.vz_air_on_acf = speed * std::cos(a);
    f.sin_alph = f.sin_beta = 0.0f;
    f.cos_alph = f.cos_beta = 1.0f;
    f.Prad = f.Qrad = f.Rrad = 0.0f;
    f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = f.L = f.M = f.N = 0.0f;
  }
  // The report of one stage with the cycle output on.
  std::string reported(void (*stage)()) {
    // Old text has to go first, because number_after() takes the first match of its label and
    // would read an earlier run.
    harness->clear_logs();
    mnw.cyc_out = 1;
    stage();
    mnw.cyc_out = 0;
    return harness->cycle_log();
  }
  static float number_after(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    // A missing label gives NAN, which fails any EXPECT_NEAR, so a reworded report cannot pass
    // unnoticed.
    return at == std::string::npos ? NAN : std::stof(text.substr(at + label.size()));
  }
};

TEST_F(ForcesBodyTest, SubsonicAlongTheAxisIsFrontalDragOnly) {
  const veh_part_struct& b = veh[0].part[kFbBody];
  flow(30.0f);
  FS_bodies();
  const float q = 0.5f * con.lcl_r_met * 900.0f;
  EXPECT_NEAR(flt[0].faxil_aero_acf, b.cd * b.area_frnt * q, 1e-3f);
  EXPECT_NEAR(flt[0].fnrml_aero_acf, 0.0f, 1e-4f);
  EXPECT_NEAR(flt[0].fside_aero_acf, 0.0f, 1e-4f);
}

TEST_F(ForcesBodyTest, PanelMethodFromTheSpeedOfSound) {
  const float a = con.lcl_a;
  // Just under the speed of sound the report has no panel lines; at exactly that speed it must
  // have them, so the switch includes Mach 1 itself.
  flow(a * 0.9999f, 2.0f);
  EXPECT_EQ(reported(FS_bodies).find("s= 0 r= 0"), std::string::npos);
  flow(a, 2.0f);
  EXPECT_NE(reported(FS_bodies).find("s= 0 r= 0"), std::string::npos);

  // Between Mach 1 and 1.5 the pressures are those of Mach 1.5.
  const auto drag_per_q = [&](float mach) {
    flow(a * mach, 2.0f);
    FS_bodies();
    // Dynamic pressure grows with Mach squared, so this division leaves a figure proportional to
    // the drag coefficient.
    return flt[0].faxil_aero_acf / (mach * mach);
  };
  EXPECT_NEAR(drag_per_q(1.2f), drag_per_q(1.5f), 1e-4f * drag_per_q(1.5f));
  EXPECT_LT(drag_per_q(2.0f), drag_per_q(1.5f));

  // A body whose panels all face aft meets the flow with none of them.
  veh_part_struct& b = veh[0].part[kFbBody];
  for (int s = 0; s < b.s_dim; ++s)
    for (int r = 0; r < b.r_dim; ++r) b.geo_xyz[s][r][2] = -b.geo_xyz[s][r][2];
  flow(a * 2.0f, 2.0f);
  FS_bodies();
  EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
  EXPECT_EQ(flt[0].fnrml_aero_acf, 0.0f);
}

TEST_F(ForcesBodyTest, NacellesOfJetsCarryNoDragAndPropellersWash) {
  veh_struct& v = veh[0];
  // The body is copied into the nacelle slot of engine 0 and the original switched off, so the
  // forces read below come from the nacelle alone.
  v.part[77] = v.part[kFbBody];
  v.part[kFbBody].part_eq = 0;
  v.num_engines = v.num_thrustpoints = 1;
  for (int type : {0, 4, 6}) {
    SCOPED_TRACE(type);
    v.engn[0].engn_type = type;
    flow(30.0f, 5.0f);
    FS_bodies();
    // Normal force must remain for all three engine types; types 4 and 6 lose just the axial part.
    EXPECT_NE(flt[0].fnrml_aero_acf, 0.0f);
    if (type == 0)
      EXPECT_GT(flt[0].faxil_aero_acf, 0.0f);
    else
      EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
  }

  // A plain thrust point 1 m wide washes the body behind it.
  v.part[77].part_eq = 0;
  v.part[kFbBody].part_eq = 1;
  // No engine but still one thrust point: the wash has to come from the thrust point itself.
  v.num_engines = 0;
  v.engn[0].prop_type = 0;
  v.wing[0].semilen_SEG = 1.0f;
  flt[0].engn[0].DVinc = 0.0f;
  flt[0].engn[0].side_disc_cyclic = flt[0].engn[0].vert_disc_cyclic = 0.0f;
  const veh_part_struct& b = v.part[kFbBody];
  flow(30.0f);
  FS_bodies();
  // Drag without added wash, the reference for the three positions below.
  const float plain = flt[0].faxil_aero_acf;
  flt[0].engn[0].DVinc = 10.0f;
  struct fb_wash_case_struct {
    const char* name;
    float dx, dz;
    bool washed;
  };
  // The nose points to negative z, so dz = -2 puts the thrust point 2 m ahead, with its wash
  // flowing back over the body.
  const fb_wash_case_struct cases[] = {{"ahead of the body", 0.0f, -2.0f, true},
                                       {"behind the body", 0.0f, 2.0f, false},
                                       {"beside it, beyond the radius", 1.5f, -2.0f, false}};
  for (const fb_wash_case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    v.part[0].part_x = b.aero_x_os + c.dx;
    v.part[0].part_y = b.aero_y_os;
    v.part[0].part_z = b.aero_z_os + c.dz;
    flow(30.0f);
    FS_bodies();
    // Wash of 10 m/s on a 30 m/s stream gives 40 m/s, and drag goes with speed squared: 1600 / 900
    // = 1.78 times the plain drag.
    if (c.washed)
      EXPECT_NEAR(flt[0].faxil_aero_acf / plain, (40.0f * 40.0f) / (30.0f * 30.0f), 1e-3f);
    else
      EXPECT_FLOAT_EQ(flt[0].faxil_aero_acf, plain);
  }
}

TEST_F(ForcesBodyTest, ReportOfABodyWithoutAreaStaysFinite) {
  veh_part_struct& b = veh[0].part[kFbBody];
  b.area_frnt = b.area_side = b.area_nrml = 0.0f;
  // With zero area and zero speed, a coefficient worked back from the force would be 0 / 0; the
  // report must print 0 instead.
  flow(0.0f);
  const std::string text = reported(FS_bodies);
  EXPECT_NE(text.find("(is CD of 0.000000 based on frontal area)"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
}

TEST_F(ForcesBodyTest, GearDragByKindDeploymentAndFairing) {
  veh_struct& v = veh[0];
  place_at_alpha(0.0f, 50.0f, 0.0);  // sea level, over the flat ground
  veh_gear_struct& g = v.gear[0];
  g.gear_type = 2;
  g.tire_radius = 0.3f;
  g.leg_len = 1.0f;
  g.dep_rat = 1.0f;
  v.gear_retract = 0;
  flow(50.0f);
  // flow() leaves Qstatic alone, so it is set by hand to match 50 m/s: 0.5 x 1.225 x 2500 = 1531
  // Pa.
  flt[0].Qstatic = 0.5f * 1.225f * 2500.0f;
  std::string text = reported(FS_gear_sbrk_chute_drag);
  const std::string strut = "drag of exposed STRUT\t\t\t\t\t\t\t\t\t  =";
  const std::string tires = "drag of exposed TIRES\t\t\t\t\t\t\t\t\t  =";
  const std::string doors = "DOORS area exposed (all gear doors, 0 for fixed-gear)\t  =";
  const std::string strut_area = "STRUT area exposed (including actuating struts if retract)=";
  const std::string tire_area = "TIRES area exposed (tire may be largely hidden by fairing)=";
  EXPECT_NEAR(number_after(text, strut), 11.47f, 0.02f);
  EXPECT_NEAR(number_after(text, tires), 48.19f, 0.1f);
  // The type 2 tyre area is the base that the factors and the fairing share are measured against.
  const float tire_s = number_after(text, tire_area);

  // Types 3 to 7 enlarge the tyres.
  const float factors[][2] = {{3, 2.0f}, {4, 1.2f}, {5, 2.4f}, {6, 2.8f}, {7, 4.0f}};
  for (const auto& k : factors) {
    g.gear_type = static_cast<int>(k[0]);
    // The force sums pile up over these calls because flow() is not repeated; that does no harm,
    // as just the area is read.
    text = reported(FS_gear_sbrk_chute_drag);
    EXPECT_NEAR(number_after(text, tire_area), tire_s * k[1], 1e-3f) << k[0];
  }
  g.gear_type = 2;
  // A fairing hides nine tenths of a fixed gear's tyres, none of a retractable one's.
  v.part[85].part_eq = 1;
  EXPECT_NEAR(number_after(reported(FS_gear_sbrk_chute_drag), tire_area), tire_s * 0.1f, 1e-3f);
  v.gear_retract = 1;
  text = reported(FS_gear_sbrk_chute_drag);
  EXPECT_NEAR(number_after(text, tire_area), tire_s, 1e-3f);
  // Doors: a quarter of the strut before the struts grow by half.
  EXPECT_NEAR(number_after(text, doors), 0.15f * 0.25f, 1e-3f);
  EXPECT_NEAR(number_after(text, strut_area), 0.15f * 1.5f, 1e-3f);
  // Barely out: nothing.
  g.dep_rat = 0.01f;
  // Clears the drag piled up by the calls above, so the exact zero below tests this one call.
  flow(50.0f);
  FS_gear_sbrk_chute_drag();
  EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
}

TEST_F(ForcesBodyTest, SpeedBrakesOpenTheirPlates) {
  veh_struct& v = veh[0];
  v.sbrk[0].type = 1;
  v.sbrk[0].area = 1.0f;
  struct sb_case_struct {
    float rat, ang, share;
  };
  // The share is the sine of the plate angle, held at zero or above: 30 degrees gives 0.5, while
  // 190 degrees would give -0.17 and counts as 0. With the ratio at 0 even a plate at 90 degrees
  // adds nothing.
  const sb_case_struct cases[] = {{1.0f, 90.0f, 1.0f}, {1.0f, 30.0f, 0.5f},
                                  {1.0f, 190.0f, 0.0f}, {0.0f, 90.0f, 0.0f}};
  for (const sb_case_struct& c : cases) {
    SCOPED_TRACE(c.ang + c.rat);
    flt[0].sbrk_rat = c.rat;
    v.sbrk[0].ang_now = c.ang;
    flow(30.0f);
    const std::string text = reported(FS_gear_sbrk_chute_drag);
    EXPECT_NEAR(flt[0].faxil_aero_acf, 900.0f * 1.23f * con.lcl_r_met * 0.5f * c.share, 0.01f);
    // The report line depends on the ratio alone, so it appears at 190 degrees too, where the drag
    // is zero.
    EXPECT_EQ(text.find("fuselage-mounted") != std::string::npos, c.rat > 0.0f);
  }
}

TEST_F(ForcesBodyTest, ChuteOpensInTwoSecondsAndHangsDownAtRest) {
  veh_struct& v = veh[0];
  const fm_settings_struct& s = FM_settings();
  v.chute_area = 10.0f;
  *s.chute_on = 1;
  *s.chute_deploy_rat = 0.0f;
  // A hundred passes of 0.02 s make up the two seconds of opening.
  mnw.prd_FM = 0.02f;
  float last = 0.0f;
  for (int i = 0; i < 100; ++i) {
    // Zeroing the sums on every pass makes each reading the drag of that pass, so the check for no
    // decrease compares the chute's growth and not a running total.
    flow(30.0f);
    FS_gear_sbrk_chute_drag();
    EXPECT_GE(flt[0].faxil_aero_acf, last);
    last = flt[0].faxil_aero_acf;
    // After 99 passes, or 1.98 s, the chute must still be short of fully open; the next pass
    // completes it.
    if (i == 98) {
      EXPECT_LT(*s.chute_deploy_rat, 0.999f);
    }
  }
  EXPECT_NEAR(*s.chute_deploy_rat, 1.0f, 1e-5f);
  // At rest the line sags towards straight down, slowly without any air to carry it.
  for (int i = 0; i < 6000; ++i) {
    flow(0.0f);
    FS_gear_sbrk_chute_drag();
  }
  EXPECT_NEAR(s.chute_vector_wrl[1], -1.0f, 0.01f);
  EXPECT_NEAR(s.chute_vector_wrl[2], 0.0f, 0.01f);
  *s.chute_on = 0;
  // A single pass with the chute switched off returns the ratio to 0, so the next opening starts
  // from closed.
  FS_gear_sbrk_chute_drag();
  EXPECT_EQ(*s.chute_deploy_rat, 0.0f);
}

}  // namespace
