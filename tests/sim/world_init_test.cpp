// The world-rendering start-up without a GL context: the order of its steps in the simulator and
// the scenery editor, the start-up values, the simulator's main preferences read over them, and
// the range holds that keep a damaged preferences file from breaking the projection, the cloud
// build or the frame pacing.
#include "scenery/draw/world_init.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "shell/program_hooks.h"
#include "sim/prefs_sim.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

std::vector<int> wi_steps;
void wi_record(const world_init_row_struct& row) { wi_steps.push_back(row.step); }

int wi_prf = -1, wi_opr = -1;
std::string wi_path;
int wi_prefs_spy(int prf, int opr, std::string path) {
  wi_prf = prf;
  wi_opr = opr;
  wi_path = path;
  return 0;
}

// The records the start-up writes, saved and put back, with the log in a temporary folder.
class WorldInit : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ren_ = ren;
    saved_atm_ = atm;
    saved_net_ = net;
    saved_stl_ = stl;
    saved_gen_ = gen_path;
    if (xer.is_open()) xer.close();
    xer.open(tmp_ / "Error.out", std::ios::out | std::ios::trunc);
    gen_path = tmp_ / "Corvessa 8 Aviorna.prf";
    // The file stores the user's aircraft relative to the program folder; none here, so the
    // writer has nothing to refuse whatever an earlier test left.
    std::memcpy(saved_veh_name_, veh[0].name, sizeof saved_veh_name_);
    std::memcpy(saved_veh_path_, veh[0].path, sizeof saved_veh_path_);
    std::memset(veh[0].name, 0, sizeof veh[0].name);
    std::memset(veh[0].path, 0, sizeof veh[0].path);
    program_hooks_struct h;
    h.handle_prefs = handle_prefs;
    MACIBM_set_program_hooks(h);
  }
  void TearDown() override {
    world_init_step_seam = nullptr;
    xer.close();
    ren = saved_ren_;
    atm = saved_atm_;
    net = saved_net_;
    stl = saved_stl_;
    gen_path = saved_gen_;
    std::memcpy(veh[0].name, saved_veh_name_, sizeof saved_veh_name_);
    std::memcpy(veh[0].path, saved_veh_path_, sizeof saved_veh_path_);
  }
  std::vector<std::string> take_log_lines() {
    xer.flush();
    std::vector<std::string> lines;
    const std::string text = TEST_read_file(tmp_ / "Error.out");
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    xer.close();
    xer.open(tmp_ / "Error.out", std::ios::out | std::ios::trunc);
    return lines;
  }

  global_guard_class guard_;
  temp_folder_class tmp_;
  ren_struct saved_ren_;
  atm_struct saved_atm_;
  inet_struct saved_net_;
  stl_struct saved_stl_;
  std::string saved_gen_;
  char saved_veh_name_[sizeof veh[0].name];
  char saved_veh_path_[sizeof veh[0].path];
};

// Every field of the start-up table holding its start-up value.
void expect_defaults() {
  EXPECT_EQ(mnw.search_type, 1);
  EXPECT_FLOAT_EQ(mnw.prd_max, 0.08f);
  EXPECT_EQ(mnw.rt_rat_FM, 1.0f);
  EXPECT_EQ(mnw.rt_rat_UI, 1.0f);
  EXPECT_EQ(atm.vis_frmult, 1.0f);
  for (int a = 0; a < MNW_CURVE_AXES; ++a) {
    EXPECT_EQ(mnw.joy_null_rat[a], 0.0f) << a;
    EXPECT_EQ(mnw.joy_power_rat[a], 1.0f) << a;
  }
  for (int a = 0; a < MNW_RAW_AXES; ++a) {
    EXPECT_EQ(mnw.lo_raw_dat[a], 9.9e9f) << a;
    EXPECT_EQ(mnw.hi_raw_dat[a], -9.9e9f) << a;
  }
  EXPECT_EQ(mnw.movie_dx, 320);
  EXPECT_EQ(mnw.movie_dy, 240);
  EXPECT_EQ(mnw.movie_framerate, 20.0f);
  EXPECT_EQ(stl.movie_entered_name, "untitled");
  EXPECT_EQ(stl.movie_entered_path, "untitled");
  EXPECT_EQ(ren.FOV, 45.0f);
  EXPECT_EQ(ren.sel_cld_num_rat, 1.0f);
  EXPECT_EQ(ren.sel_cld_rad_rat, 1.0f);
  EXPECT_EQ(net.data_rate, 20.0f);
  for (int d = 0; d < NET_DEST_MAX; ++d) {
    // The loopback address: usable as it stands, where the old netmask text sent nowhere.
    EXPECT_STREQ(net.their_ip_str[d], "127.0.0.1") << d;
    EXPECT_STREQ(net.their_port_str[d], "49000") << d;
    EXPECT_EQ(net.con_time[d], -9999.0f) << d;
  }
}

// Puts values into every field of the table that no start-up value has.
void scramble_fields(float v) {
  mnw.search_type = 7;
  mnw.prd_max = 0.05f;
  mnw.rt_rat_FM = mnw.rt_rat_UI = atm.vis_frmult = v;
  for (int a = 0; a < MNW_CURVE_AXES; ++a) mnw.joy_null_rat[a] = mnw.joy_power_rat[a] = v + a;
  for (int a = 0; a < MNW_RAW_AXES; ++a) {
    mnw.lo_raw_dat[a] = -100.0f - a;
    mnw.hi_raw_dat[a] = 100.0f + a;
  }
  mnw.movie_dx = 640;
  mnw.movie_dy = 480;
  mnw.movie_framerate = 30.0f;
  stl.movie_entered_name = stl.movie_entered_path = "take";
  ren.FOV = 70.0f;
  ren.sel_cld_num_rat = 2.5f;
  ren.sel_cld_rad_rat = 0.5f;
  net.data_rate = 5.0f;
  for (int d = 0; d < NET_DEST_MAX; ++d) {
    std::snprintf(net.their_ip_str[d], NET_IP_CHARS, "10.0.0.%d", d);
    std::snprintf(net.their_port_str[d], NET_PORT_CHARS, "%d", 50000 + d);
    net.con_time[d] = 12.0f + d;
  }
}

TEST_F(WorldInit, StepsRunInOrderPerProgram) {
  world_init_step_seam = wi_record;
  const struct {
    int program;
    std::vector<int> steps;
  } cases[] = {
      {PROG_AVIORNA, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {PROG_GEOWEAVE, {1, 2, 3, 4, 6, 12, 13, 14}},
      {PROG_HULLCRAFT, {}},
      {PROG_METEODESK, {}},
      {PROG_CAMBREL, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    app_program = c.program;
    wi_steps.clear();
    init_world_rendering();
    EXPECT_EQ(wi_steps, c.steps);
  }
}

TEST_F(WorldInit, PreferencesStepReadsTheMainFileThroughTheProgramHook) {
  program_hooks_struct h;
  h.handle_prefs = wi_prefs_spy;
  MACIBM_set_program_hooks(h);
  WORLD_init_defaults();
  wi_prf = wi_opr = -1;
  WORLD_init_read_prefs();
  EXPECT_EQ(wi_prf, 1);
  EXPECT_EQ(wi_opr, PREF_READ);
  EXPECT_EQ(wi_path, gen_path);
  // A program that binds no reader keeps its values.
  MACIBM_set_program_hooks(program_hooks_struct{});
  WORLD_init_defaults();
  WORLD_init_read_prefs();
  expect_defaults();
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(WorldInit, WithoutAPreferencesFileEveryFieldHoldsItsStartUpValue) {
  scramble_fields(3.0f);
  WORLD_init_defaults();
  WORLD_init_read_prefs();
  expect_defaults();
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(WorldInit, APreferencesFileReplacesOnlyTheFieldsItHolds) {
  scramble_fields(3.0f);
  ASSERT_EQ(handle_prefs(1, PREF_WRITE, gen_path), 1);
  scramble_fields(4.0f);  // what the fields the file does not hold must lose
  WORLD_init_defaults();
  WORLD_init_read_prefs();
  // From the file.
  EXPECT_FLOAT_EQ(mnw.prd_max, 0.05f);
  for (int a = 0; a < MNW_CURVE_AXES; ++a) {
    EXPECT_EQ(mnw.joy_null_rat[a], 3.0f + a);
    EXPECT_EQ(mnw.joy_power_rat[a], 3.0f + a);
  }
  for (int a = 0; a < MNW_RAW_AXES; ++a) {
    EXPECT_EQ(mnw.lo_raw_dat[a], -100.0f - a);
    EXPECT_EQ(mnw.hi_raw_dat[a], 100.0f + a);
  }
  EXPECT_EQ(mnw.movie_dx, 640);
  EXPECT_EQ(mnw.movie_dy, 480);
  EXPECT_EQ(mnw.movie_framerate, 30.0f);
  EXPECT_EQ(ren.FOV, 70.0f);
  EXPECT_EQ(ren.sel_cld_num_rat, 2.5f);
  EXPECT_EQ(ren.sel_cld_rad_rat, 0.5f);
  EXPECT_EQ(net.data_rate, 5.0f);
  EXPECT_STREQ(net.their_ip_str[39], "10.0.0.39");
  EXPECT_STREQ(net.their_port_str[0], "50000");
  // Never in the file: the start-up values stand.
  EXPECT_EQ(mnw.search_type, 1);
  EXPECT_EQ(mnw.rt_rat_FM, 1.0f);
  EXPECT_EQ(mnw.rt_rat_UI, 1.0f);
  EXPECT_EQ(atm.vis_frmult, 1.0f);
  EXPECT_EQ(stl.movie_entered_name, "untitled");
  EXPECT_EQ(stl.movie_entered_path, "untitled");
  for (int d = 0; d < NET_DEST_MAX; ++d) EXPECT_EQ(net.con_time[d], -9999.0f) << d;
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(WorldInit, AFileOfAnotherVersionLeavesTheStartUpValuesSilently) {
  scramble_fields(3.0f);
  ASSERT_EQ(handle_prefs(1, PREF_WRITE, gen_path), 1);
  // The header is a letter and the version as four bytes, low byte first: 804 becomes 803.
  std::string bytes = TEST_read_file(gen_path);
  ASSERT_GT(bytes.size(), 5u);
  ASSERT_EQ(static_cast<unsigned char>(bytes[1]) | static_cast<unsigned char>(bytes[2]) << 8, 804);
  bytes[1] = static_cast<char>(803 & 0xff);
  TEST_write_file(gen_path, bytes);
  WORLD_init_defaults();
  WORLD_init_read_prefs();
  expect_defaults();
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(WorldInit, DamagedValuesAreHeldToTheSettingRangesWithOneLineEach) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    float fov, num_rat, rad_rat, prd_max;
    float want_fov, want_num, want_rad, want_prd;
    size_t lines;
  } cases[] = {
      {"all inside", 60.0f, 0.5f, 2.0f, 0.02f, 60.0f, 0.5f, 2.0f, 0.02f, 0},
      {"range edges", 15.0f, 0.01f, 9.99f, 1.0f / 12.5f, 15.0f, 0.01f, 9.99f, 1.0f / 12.5f, 0},
      {"below", 0.0f, 0.0f, -1.0f, 0.0f, 15.0f, 0.01f, 0.01f, 1.0f / 99.9f, 4},
      {"above", 170.0f, 1e6f, 1e6f, 5.0f, 160.0f, 9.99f, 9.99f, 1.0f / 12.5f, 4},
      {"field of view only", 180.0f, 1.0f, 1.0f, 0.05f, 160.0f, 1.0f, 1.0f, 0.05f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WORLD_init_defaults();
    ren.FOV = c.fov;
    ren.sel_cld_num_rat = c.num_rat;
    ren.sel_cld_rad_rat = c.rad_rat;
    mnw.prd_max = c.prd_max;
    ASSERT_EQ(handle_prefs(1, PREF_WRITE, gen_path), 1);
    const std::string written = TEST_read_file(gen_path);
    WORLD_init_defaults();
    WORLD_init_read_prefs();
    EXPECT_EQ(ren.FOV, c.want_fov);
    EXPECT_EQ(ren.sel_cld_num_rat, c.want_num);
    EXPECT_EQ(ren.sel_cld_rad_rat, c.want_rad);
    EXPECT_EQ(mnw.prd_max, c.want_prd);
    const std::vector<std::string> lines = take_log_lines();
    EXPECT_EQ(lines.size(), c.lines);
    for (const std::string& l : lines) EXPECT_NE(l.find("Preferences: "), std::string::npos) << l;
    // The held values live in memory only: the file keeps what it held.
    EXPECT_EQ(TEST_read_file(gen_path), written);
  }
  // Values that are no number at all (the file's reader keeps its own guard; these stand for
  // whatever reached the records) take their start-up values.
  std::filesystem::remove(gen_path);
  WORLD_init_defaults();
  ren.FOV = ren.sel_cld_num_rat = ren.sel_cld_rad_rat = mnw.prd_max = nan;
  WORLD_init_read_prefs();
  EXPECT_EQ(ren.FOV, 45.0f);
  EXPECT_EQ(ren.sel_cld_num_rat, 1.0f);
  EXPECT_EQ(ren.sel_cld_rad_rat, 1.0f);
  EXPECT_FLOAT_EQ(mnw.prd_max, 0.08f);
  EXPECT_EQ(take_log_lines().size(), 4u);
}

}  // namespace
