// The simulator's frame list: the order in which one frame's steps take effect, and the serial
// output's independence from the joysticks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/world/fm_frame.h"
#include "io/devices.h"
#include "io/serial_ports.h"
#include "platform/clock.h"
#include "platform/joystick.h"
#include "platform/plat_test_seams.h"
#include "platform/serial.h"
#include "sim/app_update.h"
#include "sim/frame_list.h"
#include "sim/stg_struct.h"
#include "sim/window_table_internal.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

// ---- the order of a frame's effects ----------------------------------------------------------

std::vector<std::string> fl_log;
void fl_note(const std::string& s) { fl_log.push_back(s); }

// Every row of the list, wrapped: the wrapper notes the row's name and runs what the row ran.
// Function pointers carry no state, so each row gets its own instance.
constexpr int FL_MAX_ROWS = 32;
const char* fl_names[FL_MAX_ROWS];
void (*fl_runs[FL_MAX_ROWS])();

template <int I>
void fl_wrapped() {
  fl_note(fl_names[I]);
  fl_runs[I]();
}

template <int... I>
void fl_wrap_all(std::integer_sequence<int, I...>) {
  const std::vector<frame_step_struct>& rows = FRAME_steps();
  ASSERT_LE(rows.size(), size_t(FL_MAX_ROWS));
  void (*wrappers[])() = {fl_wrapped<I>...};
  for (size_t i = 0; i < rows.size(); ++i) {
    fl_names[i] = rows[i].name;
    fl_runs[i] = FRAME_replace_step(rows[i].name, wrappers[i]);
  }
}

// The frame's rows run for real except what needs a socket, a window or an aircraft: the network
// in and the world's picture only noted, the flight model's aircraft and in-flight steps noted
// through its step table, the window's background and manager noted.
class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_stg_ = stg;
    saved_msc_ = msc;
    saved_net_ = net;
    fl_log.clear();
    FRAME_replace_step("network in", [] {});
    FRAME_replace_step("world", [] {});
    FRAME_replace_step("overlay", [] {});
    fl_wrap_all(std::make_integer_sequence<int, FL_MAX_ROWS>());
    fm_frame_steps_struct fm;
    fm.world_in_flight = [] { fl_note("in flight"); };
    fm.plane = [](int p) { fl_note("aircraft " + std::to_string(p)); };
    fm.region_check = [](double, double) { fl_note("region check"); };
    fm.clear_surface_findings = [] { fl_note("findings cleared"); };
    FM_set_frame_steps(fm);
    app_update_steps_struct app;
    app.plot_background = [] { fl_note("background"); };
    app.update_with_net = [](int p) { fl_note("network aircraft " + std::to_string(p)); };
    APP_set_update_steps(app);
    WINDOW_set_test_manager(6, [] { fl_note("manager"); });
    PLAT_joy_set_source(no_devices_);
    msc.ai_opens = 0;
    stg.num_acf = 1;
    *FM_settings().num_acf = 1;
    net = inet_struct{};
    mnw.puff01 = mnw.puff02 = mnw.puff05 = mnw.puff1 = mnw.puff2 = mnw.puff5 = mnw.puff10 =
        mnw.puff20 = mnw.puff40 = 0;
    mnw.prd_FM = 0.02f;
    mnw.sound_on = 0;
    // No button held or let go, no hardware output configured: the joystick and serial rows run
    // and change nothing.
    for (int b = 0; b < MNW_BUTTONS; ++b) mnw.n_button_pressed[b] = mnw.o_button_pressed[b] = 0;
    mnw.has_joy = mnw.eq_pfc_yoke = 0;
    mnw.eq_NMEA = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = 0;
    mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 0;
    saved_update_type_ = flt[0].update_type;
    flt[0].update_type = 0;
  }
  void TearDown() override {
    FRAME_restore_steps();
    FM_set_frame_steps(fm_frame_steps_struct());
    APP_reset_update_steps();
    WINDOW_reset_test_managers();
    PLAT_joy_set_source(nullptr);
    FM_reset_settings();
    stg = saved_stg_;
    msc = saved_msc_;
    net = saved_net_;
    flt[0].update_type = saved_update_type_;
  }

  global_guard_class guard_;
  plat_joy_table_device no_devices_[PLAT_JOY_DEVICES];
  int saved_update_type_ = 0;
  stg_struct saved_stg_;
  msc_struct saved_msc_;
  inet_struct saved_net_;
};

// The order below is the one the frame had when its steps lived in the shell's loop, the driver,
// the flight model's world step and its step in flight: the input's network receipt; the
// restart, failures, broadcast and traffic; the world step (clock, sound, joystick read with the
// hardware output after the mouse yoke and before the buttons, weather, replay, data rows); the
// plug-in event heading the world in flight; the aircraft, the region check and the findings;
// the ships; the picture.
TEST_F(FrameOrderTest, OneFramesStepsTakeEffectInTheFramesOrder) {
  const std::string upkeep =
      "network in, restart, failures, network status, traffic, world clock, sound, joystick, "
      "serial and hardware output, joystick buttons, weather, replay, data output";
  const struct {
    const char* name;
    int top_win, paused, replay_mode;
    std::string after_upkeep;
  } cases[] = {
      {"flying", 0, 0, 0,
       "plug-in event, flight model, in flight, aircraft 0, region check, findings cleared, "
       "ships, world, overlay"},
      {"paused", 0, 1, 0, "flight model, region check, findings cleared, ships, world, overlay"},
      {"a window open", 6, 0, 0,
       "flight model, region check, findings cleared, ships, window, background, manager"},
      {"paused behind a window", 6, 1, 0,
       "flight model, region check, findings cleared, ships, window, background, manager"},
      {"replay", 0, 0, 1,
       "flight model, aircraft 0, region check, findings cleared, ships, world, overlay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.top_win = c.top_win;
    mnw.paused = c.paused;
    mnw.replay_mode = c.replay_mode;
    fl_log.clear();
    FRAME_run(frame_phase::input);
    APP_update();
    std::string got;
    for (const std::string& s : fl_log) got += (got.empty() ? "" : ", ") + s;
    EXPECT_EQ(got, upkeep + ", " + c.after_upkeep);
  }
  mnw.top_win = mnw.paused = mnw.replay_mode = 0;
}

// The renderer's panel hook runs the list's panel row, once per asking pass.
TEST_F(FrameOrderTest, ThePanelRowRunsWhenAPassAsks) {
  fl_log.clear();
  FRAME_run(frame_phase::pass);
  FRAME_run(frame_phase::pass);
  EXPECT_EQ(fl_log, (std::vector<std::string>{"panel", "panel"}));
}

TEST(FrameListTest, EveryRowHasOneNameAndAReplacementPutsBack) {
  const std::vector<frame_step_struct> rows = FRAME_steps();
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j)
      EXPECT_STRNE(rows[i].name, rows[j].name);
  EXPECT_EQ(FRAME_replace_step("no such step", [] {}), nullptr);
  void (*sound)() = FRAME_replace_step("sound", [] {});
  ASSERT_NE(sound, nullptr);
  FRAME_restore_steps();
  for (const frame_step_struct& s : FRAME_steps())
    if (std::strcmp(s.name, "sound") == 0) EXPECT_EQ(s.run, sound);
}

// ---- the moving map with a joystick that does not answer --------------------------------------

plat_calendar_struct fl_calendar(bool) {
  plat_calendar_struct c;
  c.year = 2007, c.month = 3, c.day = 5;
  return c;
}

// The frame's simulation with only the joystick and serial rows running; NMEA goes to a
// pseudo-terminal the map file names, read back at its master.
class JoystickFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_net_ = net;
    app_path = folder_.path();
    xer.open(app_path + "Error.out");
    PLAT_set_calendar(fl_calendar);
    SER_reset_for_tests();
    for (const frame_step_struct& s : FRAME_steps())
      if (std::strcmp(s.name, "joystick") != 0 && std::strcmp(s.name, "joystick buttons") != 0 &&
          std::strcmp(s.name, "serial and hardware output") != 0)
        FRAME_replace_step(s.name, [] {});
    clear_flt(0);
    flt[0].dob_lat = -5.5, flt[0].dob_lon = 8.25, flt[0].dob_ele = 1234.5;
    mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = 0;
    mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 0;
    net.ser_com_PFC = 0;
    mnw.eq_NMEA = 1;
    net.ser_com_NMEA = 0;
    mnw.top_win = 0;
    mnw.has_joy = 1;
    mnw.first_miss_cycle = 0;
    for (int b = 0; b < MNW_BUTTONS; ++b) mnw.joy_BUTN_use[b] = 0;
    std::string slave;
    ASSERT_TRUE(PLAT_serial_test_pty(&master_, &slave));
    std::filesystem::create_directories(app_path + "Resources/Preferences");
    TEST_write_file(app_path + "Resources/Preferences/Corvessa 8 Serial Ports.txt", slave + "\r\n");
    dev_[0].present = true;
    dev_[0].has[0] = true;
    dev_[0].read_fails = true;
    PLAT_joy_set_source(dev_);
  }
  void TearDown() override {
    PLAT_joy_set_source(nullptr);
    close_hardware_out();
    SER_reset_for_tests();
    if (master_ >= 0) PLAT_serial_close(master_);
    PLAT_set_calendar(nullptr);
    FRAME_restore_steps();
    xer.close();
    clear_flt(0);
    net = saved_net_;
  }
  // Everything the master has received so far.
  std::string drain() {
    std::string got;
    char buf[512];
    for (long n; (n = PLAT_serial_read(master_, buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
    return got;
  }

  global_guard_class guard_;
  temp_folder_class folder_;
  inet_struct saved_net_;
  plat_joy_table_device dev_[PLAT_JOY_DEVICES];
  int master_ = -1;
};

TEST_F(JoystickFaultTest, AFailedJoystickReadLeavesTheMovingMapItsSentences) {
  // The port opens on a one-second tick; sentences go out twice a second.
  const int pulses[][2] = {{1, 1}, {0, 1}, {0, 0}, {0, 1}};
  for (const auto& p : pulses) {
    mnw.puff1 = p[0], mnw.puff2 = p[1];
    mnw.n_button_pressed[0] = 0;
    dev_[0].state.axis[0] = 77;
    dev_[0].state.button[0] = 1;
    APP_simulate();
    EXPECT_EQ(mnw.joy_raw_dat[0], 0.0f) << "the read failed: nothing of the device was taken";
  }
  const std::string got = drain();
  EXPECT_EQ(got.rfind("$GPRMC,", 0), 0u) << got;
  EXPECT_NE(got.find("$GPGGA,"), std::string::npos) << got;
}

}  // namespace
