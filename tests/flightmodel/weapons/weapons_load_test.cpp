// The generator's default weapons hung on an aircraft through the simulator's weapon load: what
// they weigh on the aircraft, and that the practice bomb comes out as a body that can fly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/records_reset.h"
#include "core/wpn_struct.h"
#include "flightmodel/forces/forces_pass.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tools/datagen/datagen.h"

namespace {

using flight_fixture::FlightTest;

class WeaponsLoadTest : public FlightTest {
 protected:
  void SetUp() override {
    start();
    for (const std::string& name : DATAGEN_weapon_names()) {
      const datagen_file_struct* file = DATAGEN_find_file("Weapons:" + name);
      ASSERT_NE(file, nullptr) << name;
      ASSERT_EQ(DATAGEN_make_weapon(tmp.path(), *file), "") << name;
    }
    clear_acf(0);
    clear_flt(0);
    clear_flt(1);
    veh[0].m_empty = 400.0f;
    veh[0].Jxx_unitmass = veh[0].Jyy_unitmass = veh[0].Jzz_unitmass = 4.0f;
    flt[0].dob_y = 1000.0;
    flt[0].cos_the = flt[0].cos_psi = flt[0].cos_phi = 1.0f;
    mnw.prd_FM = 0.01f;
    msc.crash_damp_timeout = 0.0f;
  }

  // Hangs the default weapon `name` on attachment en, as an aircraft's load does.
  void hang(int en, const char* name) {
    std::strcpy(veh[0].watt[static_cast<size_t>(en)].watt_name, name);
    std::string path;
    ASSERT_EQ(load_weapon(0, en, name, &path, 0), 1) << name;
  }

  float mass() {
    FM_mass_and_integrate(flt[0], veh[0], flt[1]);
    return flt[0].m_total;
  }
};

TEST_F(WeaponsLoadTest, TheGunPodWeighsItsPodAndOneRound) {
  const float bare_kg = mass();
  hang(5, "Gun Pod.wpn");
  const wpn_struct& w = veh[0].wpn[5];
  EXPECT_EQ(w.type, 3);
  EXPECT_EQ(w.free_flyer, 0);
  // 150 lb of pod and one round of 0.25 lb: 150.25 lb.
  EXPECT_NEAR(mass() - bare_kg, 150.25f * 0.45359237f, 0.01f);
  EXPECT_NEAR(w.bul_muzzle_speed, 2800.0f * 0.3048f, 0.01f);
  EXPECT_NEAR(w.bul_area, 0.2f * 0.0254f * 0.0254f, 1e-7f);
  EXPECT_FLOAT_EQ(w.bul_rounds, 200.0f);
}

TEST_F(WeaponsLoadTest, ThePracticeBombIsAFlyingBody) {
  hang(2, "Practice Bomb.wpn");
  const wpn_struct& w = veh[0].wpn[2];
  EXPECT_EQ(w.type, 14);
  EXPECT_EQ(w.free_flyer, 1);
  EXPECT_NEAR(w.total_weapon_mass_now, 100.0f * 0.45359237f, 1e-3f);
  EXPECT_NEAR(w.fuel_warhead_mass_max, 50.0f * 0.45359237f, 1e-3f);
  // A body of 0.4 ft radius seen from ahead: a little under pi r^2 for its 16-sided ring.
  const float r_m = 0.4f * 0.3048f;
  EXPECT_GT(w.s_frn, 0.9f * 3.14159f * r_m * r_m);
  EXPECT_LT(w.s_frn, 3.14159f * r_m * r_m);
  // 5 ft long: its side is larger than its front, and the same as its top.
  EXPECT_GT(w.s_sid, 5.0f * w.s_frn);
  EXPECT_NEAR(w.s_sid, w.s_top, 0.02f * w.s_sid);
  EXPECT_GT(w.Jzz_unitmass, 0.0f);
  EXPECT_GT(w.Jxx_unitmass, w.Jzz_unitmass);  // long and slim: pitch inertia above roll
  EXPECT_NEAR(w.mis_fin_z[0], 2.2f * 0.3048f, 1e-4f);
  EXPECT_NEAR(w.mis_fin_semilen[1], 0.5f * 0.3048f, 1e-4f);
  EXPECT_FLOAT_EQ(w.mis_fin_semilen[2], 0.0f);
  EXPECT_FLOAT_EQ(w.mis_fin_dihed[1][1], 270.0f);
  for (float t : w.mis_thrust) EXPECT_FLOAT_EQ(t, 0.0f);
  EXPECT_FLOAT_EQ(w.mis_drag_chute_S, 0.0f);
}

}  // namespace
