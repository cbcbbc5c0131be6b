// A store released from level flight at 1,000 m and 100 m/s falls to the ground and detonates:
// each frame runs the weapons stage in both force passes and then the released-weapon step with
// the whole frame's period, as the half steps do, with the trigger pressed once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/files/acf_io.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "tests/flightmodel/weapons_fire_fixture.h"
#include "tools/datagen/datagen.h"

namespace {

constexpr float kWlDropPeriod = weapons_fire_fixture::kPeriod;
constexpr float kWlDropHeight = weapons_fire_fixture::kHeight;
constexpr float kWlDropSpeed = weapons_fire_fixture::kSpeed;

class WeaponsDropTest : public weapons_fire_fixture::WeaponsTest {
 protected:
  // One frame of the simulator's weapons order.
  static void flown_frame() {
    mnw.totl_time += kWlDropPeriod;
    mnw.prd_FM = kWlDropPeriod * 0.5f;
    force_weapons();
    force_weapons();
    mnw.prd_FM = kWlDropPeriod;
    integ_weapons(0);
  }

  struct drop_struct {
    float release_time = -1.0f, release_z = 0.0f;
    int frames = 0;
    bool finite = true;
    float max_vx = 0.0f;    // largest sideways speed seen, m/s
    float max_dvz = 0.0f;   // largest change of the northward speed, m/s
    float max_ay_err = 0.0f;  // largest departure of a frame's vertical acceleration from -g
  };

  // Presses the trigger once with the bomb switch on and flies until slot en detonates or
  // 20 s pass. The store hangs on the reference point, level with the aircraft.
  static drop_struct drop(int en) {
    *settings().bom_armed = 1;
    *settings().fire_mode = 0;
    drop_struct d;
    flown_frame();  // placed on its attachment
    const wpn_struct& w = veh[0].wpn[static_cast<size_t>(en)];
    start_fire();
    flown_frame();
    stop_fire();
    EXPECT_EQ(w.action_mode, 1);
    d.release_time = mnw.totl_time;
    d.release_z = static_cast<float>(flt[0].dob_z);
    float vy_was = w.vy;
    const float vz0 = w.vz;
    while (w.action_mode == 1 && d.frames < 1000) {
      flown_frame();
      ++d.frames;
      for (float v : {w.x, w.y, w.z, w.vx, w.vy, w.vz, w.psi_wrl, w.the_wrl, w.phi_wrl})
        d.finite = d.finite && std::isfinite(v);
      d.max_vx = std::max(d.max_vx, std::fabs(w.vx));
      d.max_dvz = std::max(d.max_dvz, std::fabs(w.vz - vz0));
      if (w.action_mode == 1)
        d.max_ay_err = std::max(d.max_ay_err, std::fabs((w.vy - vy_was) / kWlDropPeriod + con.g));
      vy_was = w.vy;
    }
    return d;
  }
};

TEST_F(WeaponsDropTest, AStoreWithoutAreaFallsUnderGravityAndDetonatesOnTheGround) {
  wpn_struct& w = hang(3, 14, 0.0f, 0.0f, 0.0f);  // no area, fins, chute or inertia
  const drop_struct d = drop(3);
  ASSERT_EQ(w.action_mode, 2);
  EXPECT_TRUE(d.finite);
  EXPECT_LT(d.max_ay_err, 1e-3f);
  EXPECT_LT(d.max_vx, 1e-4f);
  EXPECT_LT(d.max_dvz, 1e-4f);
  // sqrt(2 h / g) = 14.287 s to fall 1,000 m; 100 m/s for that long is 1,428.7 m.
  const float fall_s = std::sqrt(2.0f * kWlDropHeight / con.g);
  EXPECT_NEAR(fall_s, 14.29f, 0.005f);
  EXPECT_NEAR(w.impact_time - d.release_time, fall_s, kWlDropPeriod + 0.005f);
  EXPECT_NEAR(d.release_z - w.z, kWlDropSpeed * fall_s, 2.0f);
  EXPECT_NEAR(w.x, static_cast<float>(flt[0].dob_x), 1e-3f);
  // Put on the ground: the sea-level sphere, 0.16 m below the frame's plane this far out.
  EXPECT_FLOAT_EQ(w.y, return_terrain_y(w.x, w.z, 40 + 3));
  EXPECT_NEAR(w.y, 0.0f, 0.2f);
  EXPECT_FLOAT_EQ(w.impact_time, mnw.totl_time);

  // Detonated, it stays where it struck.
  const float z = w.z, t = w.impact_time;
  for (int i = 0; i < 5; ++i) flown_frame();
  EXPECT_EQ(w.action_mode, 2);
  EXPECT_FLOAT_EQ(w.z, z);
  EXPECT_FLOAT_EQ(w.impact_time, t);
}

TEST_F(WeaponsDropTest, ThePracticeBombFallsShortOfTheDragFreeRange) {
  const datagen_file_struct* file = DATAGEN_find_file("Weapons:Practice Bomb.wpn");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(DATAGEN_make_weapon(tmp.path(), *file), "");
  hang(2, 14, 0.0f, 0.0f, 0.0f);
  std::strcpy(veh[0].watt[2].watt_name, "Practice Bomb.wpn");
  std::string path;
  ASSERT_EQ(load_weapon(0, 2, "Practice Bomb.wpn", &path, 0), 1);
  const wpn_struct& w = veh[0].wpn[2];
  ASSERT_GT(w.s_frn, 0.0f);

  const drop_struct d = drop(2);
  ASSERT_EQ(w.action_mode, 2);
  EXPECT_TRUE(d.finite);
  const float free_range = kWlDropSpeed * std::sqrt(2.0f * kWlDropHeight / con.g);
  const float range = d.release_z - w.z;
  EXPECT_GT(range, 0.9f * free_range);
  EXPECT_LT(range, free_range);
  // Its fins keep it flying straight: no sideways drift to speak of.
  EXPECT_LT(std::fabs(w.x - static_cast<float>(flt[0].dob_x)), 0.01f * range);
  EXPECT_FLOAT_EQ(w.y, return_terrain_y(w.x, w.z, 40 + 2));
}

}  // namespace
