// The other aircraft: choosing one from the aircraft folders, a fresh AI flight, and traffic placed
// around the user.
#include "sim/other_aircraft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/std_atmosphere.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "flightmodel/contact/terrain_query.h"
#include "platform/random.h"
#include "sim/flight_start.h"
#include "tests/support/death_folder.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/flight_traffic.h"
#include "tests/support/flight/terrain_scene.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// An installation at `root` whose folders other than "Aircraft" are the generated tree's, and
// whose aircraft are copies of the generated trainer at the given paths under "Aircraft".
void oa_t_tree(const std::string& root, const std::vector<std::string>& aircraft) {
  const fs::path tree = CORVESSA_TREE;
  for (const fs::directory_entry& e : fs::directory_iterator(tree)) {
    const std::string name = e.path().filename().string();
    if (name == "Aircraft" || !e.is_directory()) continue;
    fs::create_directory_symlink(e.path(), fs::path(root) / name);
  }
  fs::create_directories(fs::path(root) / "Aircraft");
  const fs::path trainer = tree / "Aircraft/General Aviation/Trainer/Trainer.acf";
  for (const std::string& rel : aircraft) {
    const fs::path to = fs::path(root) / "Aircraft" / rel;
    fs::create_directories(to.parent_path());
    fs::copy_file(trainer, to);
  }
}

std::string oa_t_path(int p) { return std::string(veh[p].path); }
bool oa_t_has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

class OtherAircraftTest : public ::testing::Test {
 protected:
  void start(const std::string& installation) {
    harness_ = std::make_unique<flight_harness_class>(installation);
  }
  void TearDown() override { harness_.reset(); }

  global_guard_class guard_;
  std::unique_ptr<flight_harness_class> harness_;
};

TEST_F(OtherAircraftTest, AnAircraftFileInTheFolderWinsForEverySlot) {
  temp_folder_class tmp;
  oa_t_tree(tmp.path(), {"Direct.acf", "General Aviation/Trainer/Trainer.acf",
                         "Heavy Metal/Big/Big.acf"});
  start(tmp.path());
  for (int p = 1; p < ACF_SLOTS; ++p) {
    SCOPED_TRACE(p);
    get_random_plane(p);
    EXPECT_STREQ(veh[p].name, "Direct.acf");
    EXPECT_TRUE(oa_t_has(oa_t_path(p), "Aircraft/Direct.acf")) << oa_t_path(p);
    EXPECT_EQ(flt[p].dob_x, 9.9e9);
    EXPECT_EQ(flt[p].dob_z, 9.9e9);
  }
}

TEST_F(OtherAircraftTest, SubFoldersAreDrawnWithPreferencesBySlot) {
  temp_folder_class tmp;
  oa_t_tree(tmp.path(), {"Aerobatic/Acro/Acro.acf", "General Aviation/Trainer/Trainer.acf",
                         "Heavy Metal/Big/Big.acf", "Zeppelins/Zep/Zep.acf"});
  fs::create_directories(fs::path(tmp.path()) / "Aircraft/Empty/Nothing");
  // A link back up: followed, it would lead round for ever.
  fs::create_directory_symlink(fs::path(tmp.path()) / "Aircraft",
                               fs::path(tmp.path()) / "Aircraft/Loop");
  start(tmp.path());

  // The generator's first number is 41 (seed 1 x 214013 + 2531011 = 2745024; bits 16..30), which
  // picks the first of the four folders that hold aircraft: Aerobatic.
  PLAT_rand_reset();
  get_random_plane(1);
  EXPECT_STREQ(veh[1].name, "Acro.acf");
  PLAT_rand_reset();
  get_random_plane(1);
  EXPECT_STREQ(veh[1].name, "Acro.acf");

  std::set<std::string> slot1;
  for (int i = 0; i < 30; ++i) {
    get_random_plane(3);
    EXPECT_TRUE(oa_t_has(oa_t_path(3), "General Aviation")) << oa_t_path(3);
    get_random_plane(6);
    EXPECT_TRUE(oa_t_has(oa_t_path(6), "Heavy Metal")) << oa_t_path(6);
    get_random_plane(1);
    EXPECT_FALSE(oa_t_has(oa_t_path(1), "Empty")) << oa_t_path(1);
    EXPECT_FALSE(oa_t_has(oa_t_path(1), "Loop")) << oa_t_path(1);
    slot1.insert(veh[1].name);
  }
  EXPECT_EQ(slot1.size(), 4u);  // slot 1 descends at random into every folder with aircraft
  EXPECT_TRUE(harness_->alerts().empty());
}

TEST_F(OtherAircraftTest, TreeWithoutAircraftEndsWithTheAlert) {
  death_folder_class folder;
  if (death_folder_class::in_parent()) {
    fs::create_directories(fs::path(folder.path()) / "Aircraft/Empty/Deeper");
    fs::create_directories(fs::path(folder.path()) / "Aircraft/Also empty");
  }
  start(folder.path());
  EXPECT_EXIT(
      {
        MACIBM_set_alert_display(nullptr);
        get_random_plane(2);
      },
      ::testing::ExitedWithCode(1), "I Could not find planes to put in the sky with you!");
}

// An aircraft whose full path is `length` characters: two long folders and a file name making up
// the rest under <root>Aircraft/.
std::string oa_t_long_path(const std::string& root, size_t length) {
  const std::string prefix = root + "Aircraft/";
  const std::string dirs = std::string(150, 'd') + "/" + std::string(150, 'e') + "/";
  const size_t name = length - prefix.size() - dirs.size();
  return prefix + dirs + std::string(name - 4, 'n') + ".acf";
}

void oa_t_put_trainer(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  fs::copy_file(fs::path(CORVESSA_TREE) / "Aircraft/General Aviation/Trainer/Trainer.acf", path);
}

// A long path loads; one of 500 characters ends the program with the bounded copy's alert. (The
// loader itself names the paint images beside the file, up to ten characters longer, so the longest
// path that loads is shorter than the copy's limit of 499.)
TEST_F(OtherAircraftTest, LongPathsUpToTheBoundedCopysLimit) {
  temp_folder_class tmp;
  oa_t_tree(tmp.path(), {});
  const std::string fits = oa_t_long_path(tmp.path(), 480);
  oa_t_put_trainer(fits);
  start(tmp.path());
  get_random_plane(1);
  EXPECT_EQ(std::string(veh[1].path), fits);
  harness_.reset();

  death_folder_class folder;
  const std::string too_long = oa_t_long_path(folder.path(), 500);
  if (death_folder_class::in_parent()) oa_t_put_trainer(too_long);
  start(folder.path());
  EXPECT_EXIT(
      {
        MACIBM_set_alert_display(nullptr);
        get_random_plane(1);
      },
      ::testing::ExitedWithCode(1), "String too long!");
}

TEST_F(OtherAircraftTest, FreshAiFlight) {
  start(std::string(CORVESSA_TREE) + "/");
  ASSERT_EQ(FLIGHT_load_slot(4, ACF_DEFAULT_AIRCRAFT), 1);
  veh_struct& v = veh[4];
  for (const float y : {5.0f, 5000.0f}) {
    SCOPED_TRACE(y);
    v.gear_retract = 1;
    for (veh_gear_struct& g : v.gear) g.dep_rat = 1.0f;
    flt[4].V_msc = 3.0f;
    init_flt_p(4, 2.0f, 90.0f, 0.0f, 100.0f, y, -200.0f, 50.0f, 1);
    const flt_struct& f = flt[4];
    for (int g = 0; g < 6; ++g) EXPECT_FLOAT_EQ(v.gear[g].dep_rat, 0.0f) << g;
    for (int g = 6; g < 10; ++g) EXPECT_FLOAT_EQ(v.gear[g].dep_rat, 1.0f) << g;
    EXPECT_EQ(f.update_type, 1);
    EXPECT_FLOAT_EQ(f.last_time_rcvd, -9999.0f);
    EXPECT_EQ(f.ai_app_mode, 1);
    EXPECT_DOUBLE_EQ(f.dob_y, y);
    EXPECT_NEAR(f.vx, 50.0f, 1e-3f);  // east
    EXPECT_NEAR(f.vz, 0.0f, 1e-3f);
    for (const flt_engn_struct& en : f.engn) {
      EXPECT_EQ(en.burning_fuel, 1);
      EXPECT_FLOAT_EQ(en.thro_ref, 1.0f);
    }
    const float q_len = f.q[0] * f.q[0] + f.q[1] * f.q[1] + f.q[2] * f.q[2] + f.q[3] * f.q[3];
    EXPECT_NEAR(q_len, 1.0f, 1e-5f);
  }
  v.gear_retract = 0;
  init_flt_p(4, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, 0.0f, 50.0f, 0);
  for (int g = 0; g < 6; ++g) EXPECT_FLOAT_EQ(v.gear[g].dep_rat, 1.0f) << g;
}

TEST_F(OtherAircraftTest, TrafficAroundTheUser) {
  start(std::string(CORVESSA_TREE) + "/");
  for (int p = 1; p <= 2; ++p) ASSERT_EQ(FLIGHT_load_slot(p, ACF_DEFAULT_AIRCRAFT), 1);
  const float v_ref = veh[2].V_ref_ms;
  ASSERT_GT(v_ref, 0.0f);
  veh[1].V_ref_ms = v_ref;
  const float x_lo = 0.9f * env.reg_x1_mtr, x_hi = 0.9f * env.reg_x2_mtr;
  const float z_lo = 0.9f * env.reg_z1_mtr, z_hi = 0.9f * env.reg_z2_mtr;
  const float top_speed = 1.5f * std::sqrt(10.0f) * v_ref;

  struct {
    const char* name;
    int slot, engine;
    float ground;
    double user_y;
    float lo, hi;          // heights the traffic may get, m
    float far_lo, far_hi;  // and those it keeps when they are far from the user's
  } cases[] = {
      {"jet traffic high above a user on the ground", 2, 4, 0.0f, 0.0, 9000.0f, 12000.0f, 0, 0},
      // Drawn 3000..6000 m: what lies within 2000 m of the user moves to within 500 m of them.
      {"turboprop traffic near the user's height", 2, 2, 0.0f, 3000.0, 2500.0f, 3500.0f,
       5000.0f, 6000.0f},
      {"a user on the ground sets the band", 1, 0, 0.0f, 0.0, -500.0f, 500.0f, 0, 0},
      {"great height caps the speed", 1, 0, 19000.0f, 20000.0, 19500.0f, 20500.0f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    terrain_tile_def land;
    land.x1 = land.z1 = -120000.0f;
    land.x2 = land.z2 = 120000.0f;
    land.cell_m = 4000.0f;
    land.height = TERRAIN_plane(c.ground, 0.0f, 0.0f);
    TERRAIN_build_tile(land);
    veh[c.slot].engn[0].engn_type = c.engine;
    flt[0].dob_x = 0.0, flt[0].dob_z = 0.0, flt[0].dob_y = c.user_y;
    flt[0].sin_psi = 0.0f, flt[0].cos_psi = 1.0f;  // the user heads north
    for (int i = 0; i < 40; ++i) {
      init_flt_p_other_ai(c.slot);
      const flt_struct& f = flt[c.slot];
      const bool near = f.dob_y >= c.lo - 0.01f && f.dob_y <= c.hi + 0.01f;
      const bool far = f.dob_y >= c.far_lo - 0.01f && f.dob_y <= c.far_hi + 0.01f;
      ASSERT_TRUE(near || (c.far_hi > 0.0f && far)) << i << ": " << f.dob_y;
      ASSERT_LE(f.V_msc, top_speed * 1.0001f) << i;
      ASSERT_GE(f.dob_x, x_lo);
      ASSERT_LE(f.dob_x, x_hi);
      ASSERT_GE(f.dob_z, z_lo);
      ASSERT_LE(f.dob_z, z_hi);
      EXPECT_EQ(f.update_type, 1);
    }
  }
  // Some 19.5 km up the density ratio is below 0.1 and held there: the speed is its ceiling.
  EXPECT_NEAR(flt[1].V_msc, top_speed, 1e-3f * top_speed);
}

// The heading points back past the point ahead of the user: within a + 170 .. a + 190, a the
// bearing at which the traffic was put from that point.
TEST_F(OtherAircraftTest, TrafficHeadsBackTowardTheUser) {
  start(std::string(CORVESSA_TREE) + "/");
  terrain_tile_def land;
  land.x1 = land.z1 = -120000.0f;
  land.x2 = land.z2 = 120000.0f;
  land.cell_m = 4000.0f;
  TERRAIN_build_tile(land);
  ASSERT_EQ(FLIGHT_load_slot(1, ACF_DEFAULT_AIRCRAFT), 1);
  ASSERT_LT(0.9f * env.reg_x1_mtr, -70000.0f);  // no traffic is held at the region's edge
  ASSERT_GT(0.9f * env.reg_z2_mtr, 70000.0f);
  flt[0].dob_x = flt[0].dob_z = flt[0].dob_y = 0.0;
  flt[0].sin_psi = 1.0f, flt[0].cos_psi = 0.0f;  // the user heads east
  for (int i = 0; i < 60; ++i) {
    init_flt_p_other_ai(1);
    const flt_struct& f = flt[1];
    // The point lies dist from (0.5 dist, 0): solve |p - (d/2, 0)| = d for d, then the bearing.
    const double x = f.dob_x, z = f.dob_z;
    // d^2 = (x - d/2)^2 + z^2  ->  0.75 d^2 + x d - (x^2 + z^2) = 0
    const double d = (-x + std::sqrt(x * x + 3.0 * (x * x + z * z))) / 1.5;
    ASSERT_GE(d, 0.5 * 46300.0 - 1.0);
    ASSERT_LE(d, 46300.0 + 1.0);
    const double a = std::atan2(x - 0.5 * d, -z) * 180.0 / 3.14159265358979323846;
    double turn = std::fmod(f.psi - a + 720.0, 360.0);
    ASSERT_GE(turn, 170.0 - 0.5) << i;
    ASSERT_LE(turn, 190.0 + 0.5) << i;
  }
}

}  // namespace
