// The drive and disc tests' side of the flight harness: the generated trainer placed still or
// moving, its engine set by hand as the engine step would leave it, and the force sums cleared
// so that one call of the drive or the disc shows what it adds.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/aero_fixture.h"

namespace prop_fixture {

class PropTest : public aero_fixture::AeroTest {
 protected:
  // The trainer in the air at height y (m, sea level by default), flying north at speed (m/s),
  // level, engine stopped, clutch engaged, after the placing's frame of period 0.
  void start_trainer_at(float speed = 0.0f, double y = 0.0) {
    start_trainer();
    if (HasFatalFailure()) return;
    flight_place_struct w;
    w.y = y;
    w.vel[2] = -speed;
    w.gear_handle = 0;
    place(w);
    *FM_settings().clutch_trq_engag = 1;
    for (int e = 0; e < FLT_ENGN_COUNT; ++e) FM_settings().clutch_rat[e] = 1.0f;
    mnw.prd_FM = 0.02f;
  }

  // Engine and disc 0 turning together at rpm with the engine giving torque trq (N m).
  static void spin(float rpm, float trq) {
    flt_engn_struct& e = flt[0].engn[0];
    e.tacrad_ENGN = e.tacrad_PROP = rpm * con.rpmtorsc;
    e.TRQ_nm = trq;
  }

  static void clear_sums() {
    flt_struct& f = flt[0];
    f.L = f.M = f.N = 0.0f;
    f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
  }
};

// Every float the drive and disc 0 write is finite: the engine and disc speeds, power, thrust,
// torques, induced speeds, efficiency and swirl, the element flow and forces, and the sums.
inline void expect_drive_finite(const flt_struct& f) {
  const flt_engn_struct& e = f.engn[0];
  const float engine[] = {e.tacrad_ENGN, e.omegadot_ENGN, e.tacrad_PROP, e.omegadot_PROP,
                          e.power,       e.thrust,        e.drag_TRQ,    e.DVinc,
                          e.prop_eff,    e.side_wash,     e.cone_rad};
  for (size_t i = 0; i < sizeof(engine) / sizeof(engine[0]); ++i)
    EXPECT_TRUE(std::isfinite(engine[i])) << "engine field " << i;
  for (int el = 0; el < FLT_ELEMENTS; ++el) {
    EXPECT_TRUE(std::isfinite(e.RING_DVinc[el])) << "ring " << el;
    for (int b = 0; b < FLT_BLADES; ++b) {
      const flt_wing_struct& w = f.wing[0];
      EXPECT_TRUE(std::isfinite(w.v_el[el][b]) && std::isfinite(w.alpha_el[el][b]) &&
                  std::isfinite(w.del_dir[el][b]))
          << "element " << el << " position " << b;
      for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(w.force_XYZ[b][el][k]));
    }
  }
  const float sums[] = {f.L, f.M, f.N, f.faxil_prop_acf, f.fside_prop_acf, f.fnrml_prop_acf};
  for (size_t i = 0; i < sizeof(sums) / sizeof(sums[0]); ++i)
    EXPECT_TRUE(std::isfinite(sums[i])) << "sum " << i;
}

}  // namespace prop_fixture
