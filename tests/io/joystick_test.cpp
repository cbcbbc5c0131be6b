// The frame's joystick step over a table of devices, and the response curve.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "io/devices.h"
#include "io/io_settings.h"
#include "io/serial_ports.h"
#include "platform/joystick.h"
#include "platform/serial.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// The passes and the mouse step, noted under their names with the slot's function.
void note_press_one(int f) { STANDIN_note("JOY_press_one", {double(f)}); }
// The noted names are compared as text in the tests and must match them exactly. The function
// number is kept as the first argument.
void note_release_one(int f) { STANDIN_note("JOY_release_one", {double(f)}); }
void note_press_always(int f) { STANDIN_note("JOY_press_always", {double(f)}); }
void note_release_always(int f) { STANDIN_note("JOY_release_always", {double(f)}); }
// Has no argument, so the order test prints it as -1.
void note_mouse_step() { STANDIN_note("JOY_mouse_yoke_and_look"); }

// Whether `step` runs the serial and hardware output: with the cockpit hardware's port on a
// pseudo-terminal and the second's pulse on, that output opens the port.
bool jt_opens_hardware_port(void (*step)()) {
  const temp_folder_class folder;
  const std::string saved_path = app_path;
  const int saved_pfc = net.ser_com_PFC;
  const int saved_flags[2] = {mnw.eq_pfc_switches, mnw.puff1};
  int master = -1;
  std::string slave;
  // Tried before any global is changed, so the early return has nothing to restore. The recorded
  // failure fails the test whatever the caller expects.
  if (!PLAT_serial_test_pty(&master, &slave)) {
    ADD_FAILURE() << "no pseudo-terminal";
    return true;
  }
  app_path = folder.path();
  // The path is joined without a separator, so app_path has to end in one.
  std::filesystem::create_directories(app_path + "Resources/Preferences");
  // The preferences file names the terminal's slave side as the first port, which is the slot
  // queried after the step.
  TEST_write_file(app_path + "Resources/Preferences/Corvessa 8 Serial Ports.txt", slave + "\n");
  net.ser_com_PFC = 0;
  mnw.eq_pfc_switches = 1;
  mnw.puff1 = 1;
  // Forgets ports left from an earlier call; otherwise an open slot might not come from this step.
  SER_reset_for_tests();
  step();
  // Read before the output is closed, since closing would hide the answer.
  const bool opened = SER_slot_open(0);
  close_hardware_out();
  PLAT_serial_close(master);
  app_path = saved_path;
  net.ser_com_PFC = saved_pfc;
  mnw.eq_pfc_switches = saved_flags[0];
  mnw.puff1 = saved_flags[1];
  return opened;
}

class joy_get_test : public ::testing::Test {
 protected:
  // Together with saved_ren_ this brings back the globals the tests change. The device table is a
  // member because the platform layer is given a pointer to it.
  global_guard_class guard_;
  ren_struct saved_ren_ = ren;
  plat_joy_table_device dev_[PLAT_JOY_DEVICES];
  int joy_tab_ = 0;

  void SetUp() override {
    mnw = mnw_struct();
    for (int i = 0; i < MNW_RAW_AXES; ++i) {
      // Reversed limits mark an axis that has not been calibrated: any reading is below the low
      // one and above the high one, so the first sets both.
      mnw.lo_raw_dat[i] = 9.9e9f;
      mnw.hi_raw_dat[i] = -9.9e9f;
    }
    for (int g = 0; g < MNW_CURVE_AXES; ++g) mnw.joy_power_rat[g] = 1.0f;
    mnw.top_win = 1;  // a window open: no mouse step, no button commands unless a test wants them
    PLAT_joy_set_source(dev_);
    io_settings_struct io;
    io.joyW_tab = &joy_tab_;
    IO_bind_settings(io);
    FM_reset_settings();
    // With the passes replaced by notes, the tests can see which pass ran for which slot, and in
    // what order, without any effect on the aircraft.
    joy_dispatch_struct d;
    d.press_one = note_press_one;
    d.release_one = note_release_one;
    d.press_always = note_press_always;
    d.release_always = note_release_always;
    d.mouse_step = note_mouse_step;
    JOY_set_dispatch(d);
    STANDIN_reset();
    STANDIN_record(true);
  }
  void TearDown() override {
    JOY_set_dispatch(joy_dispatch_struct());
    ren = saved_ren_;
    // The table goes away with the fixture, so the platform layer must let go of it here.
    PLAT_joy_set_source(nullptr);
    IO_reset_settings();
    FM_reset_settings();
    STANDIN_reset();
  }
  // Device d with the listed objects.
  void device(int d, std::vector<int> objects) {
    // Starts from a new device, so state from an earlier setup is dropped. Objects not listed are
    // absent, and their readings are ignored.
    dev_[d] = plat_joy_table_device();
    dev_[d].present = true;
    for (int o : objects) dev_[d].has[o] = true;
  }
  static std::vector<std::string> names() {
    std::vector<std::string> n;
    for (const auto& c : STANDIN_calls()) n.push_back(c.name);
    return n;
  }
};

TEST_F(joy_get_test, DevicesFillAxisAndButtonSlotsInOrder) {
  device(0, {0, 1, 6});     // X, Y, first slider
  device(1, {0, 1, 5, 8});  // X, Y, Z rotation, hat 0
  dev_[0].state.axis[0] = 11, dev_[0].state.axis[1] = 12, dev_[0].state.axis[6] = 16;
  dev_[0].state.axis[2] = 99;  // an object the device lacks is not taken
  dev_[1].state.axis[0] = 21, dev_[1].state.axis[1] = 22, dev_[1].state.axis[5] = 25;
  dev_[0].state.button[3] = 1;
  dev_[0].state.button[21] = 1;
  dev_[1].state.hat[0] = 4500;
  dev_[1].state.button[0] = 1;
  JOY_get();
  // Slots are packed in device order: device 0 fills three, so device 1 starts at slot 3.
  const float want_raw[] = {11, 12, 16, 21, 22, 25, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(mnw.joy_raw_dat[i], want_raw[i]) << "slot " << i;
  for (int s = 0; s < MNW_BUTTONS; ++s) {
    // Device 0 has no hat and takes slots 0 to 21. Device 1's hat begins at 22, so 45 degrees is
    // slot 23, and its button 0 comes after the eight hat slots, at 30.
    const bool down = s == 3 || s == 21 || s == 23 || s == 30;
    EXPECT_EQ(mnw.n_button_pressed[s], down ? 128 : 0) << "button slot " << s;
  }
  // The next frame keeps them as the previous frame's.
  dev_[0].state.button[3] = 0;
  JOY_get();
  EXPECT_EQ(mnw.o_button_pressed[3], 128);
  EXPECT_EQ(mnw.n_button_pressed[3], 0);
}

TEST_F(joy_get_test, HatDirectionsAndOtherAngles) {
  device(0, {8});
  // Angles are in hundredths of a degree and a slot is 45 degrees wide: 31500 / 4500 is slot 7. An
  // angle that is not an exact multiple, such as 4000, presses nothing.
  struct hat_case {
    int angle, slot;  // slot -1: none
  };
  for (const hat_case c : {hat_case{0, 0}, {4500, 1}, {9000, 2}, {31500, 7},
                           {PLAT_JOY_HAT_CENTRED, -1}, {PLAT_JOY_HAT_OTHER, -1}, {4000, -1}}) {
    dev_[0].state.hat[0] = c.angle;
    JOY_get();
    for (int s = 0; s < 8; ++s)
      EXPECT_EQ(mnw.n_button_pressed[s], s == c.slot ? 128 : 0) << c.angle << " slot " << s;
  }
}

TEST_F(joy_get_test, TwentyFifthAxisOverwritesTheLastSlot) {
  // Four devices with eight axes give 32 readings, numbered 0 to 31, for 24 slots.
  for (int d = 0; d < 4; ++d) {
    device(d, {0, 1, 2, 3, 4, 5, 6, 7});
    for (int k = 0; k < 8; ++k) dev_[d].state.axis[k] = float(d * 8 + k);
  }
  JOY_get();
  for (int i = 0; i < 23; ++i) EXPECT_EQ(mnw.joy_raw_dat[i], float(i));
  // Every reading from the 24th on lands in the last slot, so the final one, 31, is what remains.
  EXPECT_EQ(mnw.joy_raw_dat[23], 31.0f);
}

TEST_F(joy_get_test, CalibrationGrowsAndScalesTheRole) {
  device(0, {0});
  mnw.joy_AXIS_use[0] = 4;  // throttle: stored as s
  struct step {
    float reading;
    int reversed;
    float want;
  };
  // A cleared calibration: the first reading sets both limits (s 0.5) until the axis has been
  // to both sides.
  const step steps[] = {{10, 0, 0.5f}, {50, 0, 1.0f}, {30, 0, 0.5f}, {-50, 0, 0.0f},
                        {25, 0, 0.75f}, {0, 1, 0.5f}, {25, 1, 0.25f}};
  for (const step& s : steps) {
    dev_[0].state.axis[0] = s.reading;
    mnw.joy_rev_axis[0] = s.reversed;
    JOY_get();
    EXPECT_EQ(mnw.assigned[4], 1) << s.reading;
    EXPECT_FLOAT_EQ(mnw.axis[4], s.want) << s.reading;
  }
  EXPECT_EQ(mnw.lo_raw_dat[0], -50.0f);
  EXPECT_EQ(mnw.hi_raw_dat[0], 50.0f);
  EXPECT_EQ(mnw.has_joy, 1);
}

TEST_F(joy_get_test, AxisHeldStillLeavesTheRoleAlone) {
  device(0, {0, 1});
  mnw.joy_AXIS_use[1] = 9;
  dev_[0].state.axis[1] = 40;
  JOY_get();
  EXPECT_EQ(mnw.assigned[9], 1);
  // A value that no reading would produce, so an overwrite by the unmoved axis would be seen.
  mnw.axis[9] = 0.123f;  // another source moves the control
  JOY_get();
  EXPECT_EQ(mnw.assigned[9], 0);
  EXPECT_EQ(mnw.axis[9], 0.123f);
}

TEST_F(joy_get_test, NoAxisMovedNothingAssignedWithoutDevices) {
  // Roles are bound although no device is present, so all their slots read zero and none of them
  // moves.
  mnw.joy_AXIS_use[0] = 2, mnw.joy_AXIS_use[1] = 1, mnw.joy_AXIS_use[3] = 4;
  JOY_get();
  for (int r = 0; r < MNW_AXIS_ROLES; ++r) EXPECT_EQ(mnw.assigned[r], 0);
  EXPECT_EQ(mnw.has_joy, 0);
  EXPECT_EQ(mnw.lo_raw_dat[0], 0.0f);  // the calibration still runs over the zero readings
  // The hardware output is a step of its own in the frame, not the joystick's.
  EXPECT_TRUE(jt_opens_hardware_port(update_hardware_out));
  // The check just above shows that the helper does notice the output, which gives this negative
  // result its meaning.
  EXPECT_FALSE(jt_opens_hardware_port(JOY_get));
}

TEST_F(joy_get_test, LastSlotOfARoleDecidesAssigned) {
  device(0, {0, 1});
  // Both slots feed role 5. The moved slot 0 marks it as assigned, and slot 1, which has not
  // moved, clears it again.
  mnw.joy_AXIS_use[0] = 5, mnw.joy_AXIS_use[1] = 5;
  dev_[0].state.axis[0] = 30;  // slot 0 moves, slot 1 stays at 0
  JOY_get();
  EXPECT_EQ(mnw.assigned[5], 0);
}

TEST_F(joy_get_test, CurveRolesGoThroughTheCurve) {
  device(0, {0, 1, 2});
  mnw.joy_AXIS_use[0] = 1, mnw.joy_AXIS_use[1] = 2, mnw.joy_AXIS_use[2] = 3;
  // Limits set in advance put 50 at half deflection on a scale from -1 to 1; the curve then gives
  // 0.5 to the power 1.5, about 0.354.
  for (int i = 0; i < 3; ++i) mnw.lo_raw_dat[i] = -100, mnw.hi_raw_dat[i] = 100;
  dev_[0].state.axis[0] = 100, dev_[0].state.axis[1] = -100, dev_[0].state.axis[2] = 50;
  JOY_get();
  EXPECT_FLOAT_EQ(mnw.axis[1], 1.0f);
  EXPECT_FLOAT_EQ(mnw.axis[2], -1.0f);
  EXPECT_NEAR(mnw.axis[3], std::pow(0.5, 1.5), 1e-6);
}

// The look roles aim the view (centred while the calibration has no range) and store no role
// value.
TEST_F(joy_get_test, ViewLookRolesAimTheViewAndStoreNoRole) {
  device(0, {0, 1});
  mnw.joy_AXIS_use[0] = 30, mnw.joy_AXIS_use[1] = 31;
  dev_[0].state.axis[0] = 60, dev_[0].state.axis[1] = -60;
  ren.joy_look = 0;
  // Targets away from zero, so that the centring is visible as a write.
  ren.joy_look_os_psi = ren.joy_look_os_the = 33.0f;
  // A full copy taken before the step, to show that neither the roles nor the yoke values change.
  const mnw_struct before = mnw;
  JOY_get();
  for (int r = 0; r < MNW_AXIS_ROLES; ++r) EXPECT_EQ(mnw.axis[r], before.axis[r]) << r;
  EXPECT_EQ(mnw.YK_ptch, before.YK_ptch);
  EXPECT_EQ(mnw.YK_roll, before.YK_roll);
  EXPECT_EQ(mnw.YK_hdng, before.YK_hdng);
  EXPECT_EQ(ren.joy_look, 1);
  EXPECT_EQ(ren.joy_look_os_psi, 0.0f);
  EXPECT_EQ(ren.joy_look_os_the, 0.0f);
  // Held still, they leave the targets alone.
  ren.joy_look_os_psi = 12.0f;
  JOY_get();
  EXPECT_EQ(ren.joy_look_os_psi, 12.0f);
}

TEST_F(joy_get_test, FirstMissCycleSkipsAxesButRunsButtonPassesInOrder) {
  device(0, {0});
  mnw.joy_AXIS_use[0] = 4;
  dev_[0].state.axis[0] = 70;
  mnw.first_miss_cycle = 1;
  mnw.top_win = 0;
  mnw.has_joy = 1;
  // Each slot gets its own function number, 1000 plus the slot, so a noted argument tells which
  // slot it came from.
  for (int s = 0; s < MNW_BUTTONS; ++s) mnw.joy_BUTN_use[s] = 1000 + s;
  mnw.n_button_pressed[5] = 128;  // becomes last frame's: slot 5 goes up
  dev_[0].state.button[2] = 1;    // slot 2 goes down
  JOY_get();
  EXPECT_EQ(mnw.assigned[4], 0);
  // The limit is still at its starting value, so the calibration was skipped along with the roles.
  EXPECT_EQ(mnw.lo_raw_dat[0], 9.9e9f);
  const auto calls = STANDIN_calls();
  std::vector<std::string> seq;
  for (const auto& c : calls)
    if (c.name != "JOY_release_always") seq.push_back(c.name + " " + std::to_string(int(c.args.empty() ? -1 : c.args[0])));
  // The order is fixed: mouse step, presses, releases, held, then up. Slot 2 appears both as
  // pressed and as held in the same frame.
  const std::vector<std::string> want = {"JOY_mouse_yoke_and_look -1", "JOY_press_one 1002", "JOY_release_one 1005",
                                         "JOY_press_always 1002"};
  EXPECT_EQ(seq, want);
  const auto up = STANDIN_calls_of("JOY_release_always");
  // Every slot but slot 2 is up, including slot 5, which was released in this frame. The list
  // therefore goes from 1001 to 1003.
  ASSERT_EQ(up.size(), size_t(MNW_BUTTONS - 1));
  EXPECT_EQ(up.front().args[0], 1000);
  EXPECT_EQ(up[1].args[0], 1001);
  EXPECT_EQ(up[2].args[0], 1003);
  EXPECT_EQ(calls.back().name, "JOY_release_always");
}

TEST_F(joy_get_test, FlightViewDecidesMouseStepAndButtonPasses) {
  device(0, {0});
  // The mouse step needs only that no window is open. The button passes also need a joystick in
  // use or the hardware yoke.
  struct view_case {
    int top_win, has_joy, pfc_yoke;
    size_t mouse, presses;
  };
  const view_case cases[] = {{1, 1, 0, 0, 0}, {14, 1, 1, 0, 0}, {0, 0, 0, 1, 0},
                             {0, 1, 0, 1, 1}, {0, 0, 1, 1, 1}};
  for (const view_case& c : cases) {
    mnw.top_win = c.top_win, mnw.has_joy = c.has_joy, mnw.eq_pfc_yoke = c.pfc_yoke;
    // The button must count as up in the previous frame, or it would be held and no press would be
    // noted.
    mnw.n_button_pressed[0] = 0;
    dev_[0].state.button[0] = 1;
    // The expected counts are for one case alone, so the record has to start afresh each time.
    STANDIN_record(true);
    JOY_get();
    EXPECT_EQ(STANDIN_calls_of("JOY_mouse_yoke_and_look").size(), c.mouse) << c.top_win;
    EXPECT_EQ(STANDIN_calls_of("JOY_press_one").size(), c.presses) << c.top_win;
  }
}

TEST_F(joy_get_test, FailedReadEndsTheFrame) {
  device(0, {0});
  mnw.joy_AXIS_use[0] = 4;
  mnw.top_win = 0;
  dev_[0].read_fails = true;
  dev_[0].state.axis[0] = 50;
  JOY_get();
  // The limits are unchanged and no pass was noted, not even the mouse step, so a failed read
  // stops the frame before both.
  EXPECT_EQ(mnw.hi_raw_dat[0], -9.9e9f);
  EXPECT_TRUE(names().empty());
  dev_[0].read_fails = false;
  JOY_get();
  EXPECT_EQ(mnw.hi_raw_dat[0], 50.0f);
  // Neither a good read nor a failed one runs the hardware output.
  EXPECT_FALSE(jt_opens_hardware_port(JOY_get));
  dev_[0].read_fails = true;
  EXPECT_FALSE(jt_opens_hardware_port(JOY_get));
}

TEST_F(joy_get_test, ToeBrakeFlagsClearedThroughTheSettingsView) {
  // Start at 1, so the test sees the step itself clear them through the bound pointers.
  int l = 1, r = 1;
  fm_settings_struct fm;
  fm.l_brake_joy = &l;
  fm.r_brake_joy = &r;
  FM_bind_settings(fm);
  JOY_get();
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 0);
}

class joy_curve_test : public joy_get_test {};

TEST_F(joy_curve_test, NullZoneAndResponse) {
  struct curve_case {
    const char* what;
    int has_joy, pfc_yoke, top_win, tab;
    float null_zone, power, input, want;
  };
  // The zone is subtracted and the rest is not stretched back to full scale: 1 - 0.1 = 0.9, and
  // 0.9 to the power 1.5 is about 0.854.
  const float root = static_cast<float>(std::pow(0.9, 1.5));
  // The power fits 4.5 - 3 x setting, held between 1.5 and 4.5: 0.5 gives 3, and 2 is held at 1.5.
  // The null zone applies once a joystick or the hardware yoke is in use, except on tab 1 of
  // window 14. The sign of the input is kept.
  const curve_case cases[] = {
      {"inside the null zone", 1, 0, 0, 0, 0.1f, 1.0f, 0.05f, 0.0f},
      {"inside the null zone, below", 1, 0, 0, 0, 0.1f, 1.0f, -0.05f, 0.0f},
      {"full deflection less the zone", 1, 0, 0, 0, 0.1f, 1.0f, 1.0f, root},
      {"full deflection below", 1, 0, 0, 0, 0.1f, 1.0f, -1.0f, -root},
      {"hardware yoke applies the zone", 0, 1, 0, 0, 0.1f, 1.0f, 0.05f, 0.0f},
      {"response tab shows the raw curve", 1, 0, 14, 1, 0.1f, 1.0f, 1.0f, 1.0f},
      {"other tab of the window", 1, 0, 14, 2, 0.1f, 1.0f, 1.0f, root},
      {"no axis moved yet", 0, 0, 0, 0, 0.1f, 1.0f, 0.05f, float(std::pow(0.05, 1.5))},
      {"setting 0.5: power 3", 0, 0, 0, 0, 0.0f, 0.5f, 0.5f, 0.125f},
      {"setting 2: power held at 1.5", 0, 0, 0, 0, 0.0f, 2.0f, 0.25f, 0.125f},
      {"setting -1: power held at 4.5", 0, 0, 0, 0, 0.0f, -1.0f, 0.5f, float(std::pow(0.5, 4.5))},
      {"setting 0: power 4.5", 0, 0, 0, 0, 0.0f, 0.0f, -0.5f, -float(std::pow(0.5, 4.5))},
      {"zero", 1, 0, 0, 0, 0.0f, 1.0f, 0.0f, 0.0f},
  };
  for (const curve_case& c : cases) {
    mnw.has_joy = c.has_joy, mnw.eq_pfc_yoke = c.pfc_yoke, mnw.top_win = c.top_win;
    joy_tab_ = c.tab;
    // All groups get the same settings here, so each must give the same answer; the next test
    // tells them apart.
    for (int g = 0; g < MNW_CURVE_AXES; ++g) {
      mnw.joy_null_rat[g] = c.null_zone;
      mnw.joy_power_rat[g] = c.power;
      EXPECT_NEAR(JOY_curve(c.input, g), c.want, 1e-6) << c.what << ", group " << g;
    }
  }
}

TEST_F(joy_curve_test, EachGroupUsesItsOwnSettings) {
  mnw.has_joy = 1;
  // Group 0 has a zone as wide as the input, so nothing is left. Group 1 has power 3 and no zone,
  // giving 0.125, and group 2 keeps the setting of 1 from SetUp.
  mnw.joy_null_rat[0] = 0.5f;
  mnw.joy_power_rat[1] = 0.5f;
  EXPECT_NEAR(JOY_curve(0.5f, 0), 0.0f, 1e-7);
  EXPECT_NEAR(JOY_curve(0.5f, 1), 0.125f, 1e-6);
  EXPECT_NEAR(JOY_curve(0.5f, 2), std::pow(0.5, 1.5), 1e-6);
}

}  // namespace
