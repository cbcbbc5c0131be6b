// The joystick window drawn at 1024 x 768 with the generated English texts: every tab legible,
// and scripted frames of its three tabs (null zones, damping, the lever reset, the hardware
// copies, the equipment rules, the assignment tab's roles, slots and function list).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "io/devices.h"
#include "io/joy_functions.h"
#include "io/serial_ports.h"
#include "platform/serial.h"
#include "shell/btn_values.h"
#include "shell/lang_texts.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "tests/support/call_record.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/sim/gl/win_gl_support.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"

namespace win_joystick_gl_test {

using legibility_probe::describe;
using legibility_probe::probe_class;
using legibility_probe::report_struct;

// The click positions below are worked out from this height, so kDy - 78 is y = 690; a change of
// size moves them all.
constexpr float kDx = 1024.0f, kDy = 768.0f;
// Compared whole with the drawn text, so it must match the window's wording to the letter and be
// drawn as one string.
constexpr const char* kRecalibrate =
    "RE-CALIBRATE ALL PFC AXIS. MOVE ALL AXIS THROUGH FULL RANGE OF MOTION AFTER HITTING THIS "
    "BUTTON.";

// Each test runs manage_joy() on real global state. SetUp copies the structs it will disturb, then
// puts the window in a known idle state; the tests set fields, run single frames through frame()
// and read back the globals or the texts a probe caught; TearDown puts the copies back.
class WinJoystickGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    // Copied before the texts are read and the aircraft cleared, so TearDown restores the state
    // from before both. It also has to precede the ASSERT: gtest runs TearDown even after a fatal
    // failure here, and that reads saved_.
    saved_ = std::make_unique<saved_struct>(saved_struct{stg, stl, ren, net, veh[0], flt[0]});
    ASSERT_TRUE(WINGL_read_english_texts()) << "the generated English texts read cleanly";
    clear_acf(0);
    clear_flt(0);
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    release();
    active_popup_code = select_popup_code = popup_menu_select = 0;
    mnw.puff1 = 0;
    // Fifty frames of 0.02 s make one second; the fading of the null zones is worked out from this
    // step.
    mnw.prd_UI = 0.02f;
    mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = 0;
    std::fill(std::begin(mnw.axis), std::end(mnw.axis), 0.0f);
    std::fill(std::begin(mnw.joy_null_rat), std::end(mnw.joy_null_rat), 0.0f);
    // New and old button states are both cleared, so no button looks as if it had just gone down
    // in the first frame.
    std::fill(std::begin(mnw.n_button_pressed), std::end(mnw.n_button_pressed), 0);
    std::fill(std::begin(mnw.o_button_pressed), std::end(mnw.o_button_pressed), 0);
    JOY_set_button_sel(0);
    STANDIN_reset();
    STANDIN_record(true);
    mnw.top_win = 14;
    mnw.win_dx = kDx, mnw.win_dy = kDy;
    MACIBM_centre_window(kDx, kDy, &mnw.win_x, &mnw.win_y);
    stl.win_name = stl.text[TXT_WIN_JOYSTICK];
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
  }
  void TearDown() override {
    STANDIN_reset();
    JOY_set_button_sel(0);
    stg = saved_->stg;
    stl = saved_->stl;
    ren = saved_->ren;
    net = saved_->net;
    veh[0] = saved_->veh;
    flt[0] = saved_->flt;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    gl_shell_test_class::TearDown();
  }

  // Puts the mouse well outside the window with no button down, so nothing is hovered or dragged.
  static void release() {
    mnw.mx = mnw.my = -1000.0f;
    mnw.mouse_clicked = mnw.now_dragging = 0;
  }
  // One frame of the window on `tab` with the mouse at (x, y), pressed when `press`.
  static void frame(int tab, float x = -1000.0f, float y = -1000.0f, bool press = false) {
    stg.joyW_tab = tab;
    mnw.mx = x, mnw.my = y;
    // Click and drag are raised together, as in the first frame of a press; release() below drops
    // both, so a press lasts exactly one frame and the next call starts clean.
    mnw.mouse_clicked = mnw.now_dragging = press;
    manage_joy();
    release();
  }
  // True only when a whole drawn string equals `text`; a part of a longer string does not count.
  static bool shows(const probe_class& p, const std::string& text) {
    const auto& t = p.texts();
    return std::any_of(t.begin(), t.end(), [&](const auto& s) { return s.text == text; });
  }
  // Returns the first match or nullptr. The pointer leads into the probe's own list, so use it
  // before a further frame or clear() changes that list.
  static const legibility_probe::text_struct* find(const probe_class& p, const std::string& text) {
    for (const auto& s : p.texts())
      if (s.text == text) return &s;
    return nullptr;
  }
  static void expect_legible(const probe_class& p) {
    // A probe that caught nothing would have no faults to report, so an empty window must fail
    // here first.
    EXPECT_FALSE(p.texts().empty());
    const std::vector<report_struct> r = p.check(probe_class::window_box());
    EXPECT_TRUE(r.empty()) << describe(r);
  }

 private:
  // SetUp fills this by position, so the order of the fields must stay that of its initializer
  // list.
  struct saved_struct {
    stg_struct stg;
    stl_struct stl;
    ren_struct ren;
    inet_struct net;
    veh_struct veh;
    flt_struct flt;
  };
  std::unique_ptr<saved_struct> saved_;
};

// ---- legibility ---------------------------------------------------------------------------------

TEST_F(WinJoystickGl, AssignmentTabLegibleWithEveryRowAssigned) {
  for (int i = 0; i < MNW_RAW_AXES; ++i) {
    // Uses run from 1, since 0 stands for an unassigned slot; i + 1 leaves no row empty. The raw
    // value 30 in a range of -100 to 100 lies 65% of the way along.
    mnw.joy_AXIS_use[i] = i + 1;
    mnw.lo_raw_dat[i] = -100.0f, mnw.hi_raw_dat[i] = 100.0f;
    mnw.joy_raw_dat[i] = 30.0f;
  }
  // The probe must exist before the frame is drawn, as it gathers the texts while they are drawn.
  probe_class probe;
  frame(0);
  expect_legible(probe);
  // The list is drawn without the first two characters of each stored text, hence substr(2).
  for (int n : {0, 57, 106, 107, 129})
    EXPECT_TRUE(shows(probe, stl.text[JOY_FUNCTION_TEXT + n].substr(2))) << "function " << n;
}

TEST_F(WinJoystickGl, ResponseTabLegibleWithEveryHardwareFlag) {
  mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = 1;
  mnw.eq_pfc_throt = 1;
  probe_class probe;
  frame(1);
  expect_legible(probe);
  EXPECT_TRUE(shows(probe, kRecalibrate));
  EXPECT_TRUE(shows(probe, " ailn-elev-rudd"));
}

TEST_F(WinJoystickGl, EquipmentTabLegible) {
  probe_class probe;
  frame(2);
  expect_legible(probe);
}

// ---- the response tab ---------------------------------------------------------------------------

TEST_F(WinJoystickGl, NullZoneCapturesFadesAndFreezesOffItsTab) {
  // Zone i belongs to axis i + 1, so pitch on axis 1 fills zone 0 and yaw on axis 3 fills zone 2.
  // The size of the deflection counts, not its sign: -0.05 gives 0.05, while 1.0 is cut to 0.2.
  probe_class probe;
  mnw.axis[1] = 1.0f;    // pitch fully deflected
  mnw.axis[3] = -0.05f;  // yaw a little
  frame(1);
  EXPECT_FLOAT_EQ(mnw.joy_null_rat[0], 0.2f) << "capped at once";
  EXPECT_FLOAT_EQ(mnw.joy_null_rat[1], 0.0f);
  EXPECT_FLOAT_EQ(mnw.joy_null_rat[2], 0.05f);
  mnw.axis[1] = 0.0f;
  mnw.axis[3] = 0.0f;
  for (int f = 0; f < 50; ++f) frame(1);  // one second at 50 frames per second
  // With the axis centred each frame keeps 1 - 0.02 = 0.98 of the zone: 0.2 * 0.98^50 is about
  // 0.0728.
  EXPECT_NEAR(mnw.joy_null_rat[0], 0.2 * std::pow(0.98, 50), 1e-4);
  EXPECT_NEAR(mnw.joy_null_rat[0], 0.073, 5e-4);
  const float held[3] = {mnw.joy_null_rat[0], mnw.joy_null_rat[1], mnw.joy_null_rat[2]};
  // Full deflection would lift all three zones to 0.2 on tab 1; on the other two tabs they must
  // neither grow nor fade.
  mnw.axis[1] = mnw.axis[2] = mnw.axis[3] = 1.0f;
  for (int tab : {0, 2})
    for (int f = 0; f < 5; ++f) frame(tab);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(mnw.joy_null_rat[i], held[i]) << "zone " << i;
}

// The damping sliders run backwards: the right end stores 0 and the left end 1. The last frame has
// no press, to show that drawing alone does not turn the stored value round.
TEST_F(WinJoystickGl, DampingSlidersShowTheMotionLeft) {
  probe_class probe;
  struct row {
    float y;
    int i;
  };
  for (const row& r : {row{620.0f, 0}, row{580.0f, 1}, row{540.0f, 2}}) {
    SCOPED_TRACE(r.i);
    // Starting from the middle makes both ends a real change.
    mnw.damp_rat[r.i] = 0.5f;
    frame(1, 330.0f + 160.0f, r.y, true);  // right end
    EXPECT_NEAR(mnw.damp_rat[r.i], 0.0f, 1e-6);
    frame(1, 330.0f, r.y, true);  // left end
    EXPECT_NEAR(mnw.damp_rat[r.i], 1.0f, 1e-6);
    frame(1);
    EXPECT_NEAR(mnw.damp_rat[r.i], 1.0f, 1e-6) << "an untouched frame keeps it";
  }
  // The slider on the left of the same row is not mirrored: its right end stores 1.
  frame(1, 30.0f + 160.0f, 580.0f, true);
  EXPECT_NEAR(mnw.joy_power_rat[1], 1.0f, 1e-6);
}

TEST_F(WinJoystickGl, LeverResetOnlyWithHardware) {
  // Plain 1 and 2 differ from the reset values, so an unwanted reset would show. SetUp has left
  // all three hardware flags at 0 for this first frame.
  std::fill(std::begin(mnw.PFC_thro_min), std::end(mnw.PFC_thro_min), 1.0f);
  std::fill(std::begin(mnw.PFC_thro_max), std::end(mnw.PFC_thro_max), 2.0f);
  {
    probe_class probe;
    frame(1, 0.5f * kDx, 421.0f, true);
    EXPECT_FALSE(shows(probe, kRecalibrate));
    EXPECT_FLOAT_EQ(mnw.PFC_thro_min[0], 1.0f);
  }
  // One flag at a time, to show that each alone brings the button. The throttle flag is given 2,
  // so values other than 1 must count as well.
  for (int flag = 0; flag < 3; ++flag) {
    SCOPED_TRACE(flag);
    mnw.eq_pfc_yoke = flag == 0;
    mnw.eq_pfc_pedals = flag == 1;
    mnw.eq_pfc_throt = flag == 2 ? 2 : 0;
    std::fill(std::begin(mnw.PFC_thro_min), std::end(mnw.PFC_thro_min), 1.0f);
    std::fill(std::begin(mnw.PFC_thro_max), std::end(mnw.PFC_thro_max), 2.0f);
    probe_class probe;
    frame(1, 0.5f * kDx, 421.0f, true);
    EXPECT_TRUE(shows(probe, kRecalibrate));
    for (int k = 0; k < 9; ++k) {
      // The range is left inside out, minimum above maximum, so an ordinary lever reading lies
      // below the one and above the other and can replace both.
      EXPECT_FLOAT_EQ(mnw.PFC_thro_min[k], 9999.9f);
      EXPECT_FLOAT_EQ(mnw.PFC_thro_max[k], -9999.9f);
    }
  }
}

TEST_F(WinJoystickGl, HardwareCopiesIntoTheRoles) {
  veh[0].num_engines = 2;
  // The first frame uses ranges of zero width, where a plain division would have a divisor of 0;
  // fixed bar values are expected instead.
  veh[0].throt_max_FWD = 0.0f;
  veh[0].RSC_mingreen_PROP = veh[0].RSC_redline_PROP = 200.0f;
  flt[0].engn[0].thro_ref = 0.7f;
  flt[0].engn[0].prop_rsc = 150.0f;
  flt[0].engn[0].mixt = 0.3f;
  flt[0].engn[0].heat = 0.6f;
  mnw.eq_pfc_throt = 1;
  mnw.eq_pfc_yoke = 1;
  mnw.YK_ptch = 0.25f, mnw.YK_roll = -0.5f, mnw.YK_hdng = 0.75f;
  mnw.eq_pfc_pedals = 1;
  stg.l_brake_add = 0.1f, stg.r_brake_add = 0.9f;
  net.getting_gearbrake = 1;  // the brakes come over the network: not copied
  // A value that differs from both brake inputs, so a copy would be noticed.
  mnw.axis[6] = mnw.axis[7] = 0.4f;
  probe_class probe;
  frame(1);
  EXPECT_FLOAT_EQ(mnw.axis[18], 0.0f) << "no forward throttle range: a zero bar";
  EXPECT_FLOAT_EQ(mnw.axis[22], 0.5f) << "equal propeller limits: a half bar";
  EXPECT_FLOAT_EQ(mnw.axis[26], 0.3f);
  EXPECT_FLOAT_EQ(mnw.axis[10], 0.6f);
  EXPECT_FLOAT_EQ(mnw.axis[1], 0.25f);
  EXPECT_FLOAT_EQ(mnw.axis[2], -0.5f);
  EXPECT_FLOAT_EQ(mnw.axis[3], 0.75f);
  EXPECT_FLOAT_EQ(mnw.axis[6], 0.4f);
  // With the network flag down the brakes are copied, and with real ranges the bars are ratios:
  // 0.7 / 1.4 = 0.5 for the throttle and 50 / 150, about 0.333, for the propeller.
  net.getting_gearbrake = 0;
  veh[0].throt_max_FWD = 1.4f;
  veh[0].RSC_redline_PROP = 250.0f;
  veh[0].RSC_mingreen_PROP = 100.0f;
  frame(1);
  EXPECT_FLOAT_EQ(mnw.axis[6], 0.1f);
  EXPECT_FLOAT_EQ(mnw.axis[7], 0.9f);
  EXPECT_FLOAT_EQ(mnw.axis[18], 0.5f);
  EXPECT_FLOAT_EQ(mnw.axis[22], (150.0f - 100.0f) / 150.0f);
}

// The displays: frame and fill rectangles of the three kinds, and the label centred by the
// characters' widths.
TEST_F(WinJoystickGl, CalibrationDisplays) {
  // Rectangles are x, y, dx, dy. Kind 0 grows both ways from the centre, kind 1 only sideways,
  // kind 2 upwards from its base. At ratio 0.5 kind 0 is 50 wide from 300 - 25 = 275. Ratios above
  // 1 are not cut: 1.2 gives 120, past the 101 of the frame.
  struct row {
    int type;
    float rat;
    joyw_rect_struct frame, fill;
    float label_y;
  };
  const float x = 300.0f, y = 200.0f;
  const row rows[] = {
      {0, 0.0f, {249, 149, 101, 101}, {300, 200, 0, 0}, 190},
      {0, 0.5f, {249, 149, 101, 101}, {275, 175, 50, 50}, 190},
      {0, 1.2f, {249, 149, 101, 101}, {240, 140, 120, 120}, 190},
      {1, 0.0f, {249, 189, 101, 21}, {300, 190, 0, 20}, 180},
      {1, 0.5f, {249, 189, 101, 21}, {275, 190, 50, 20}, 180},
      {1, 1.2f, {249, 189, 101, 21}, {240, 190, 120, 20}, 180},
      {2, 0.0f, {289, 199, 21, 101}, {290, 200, 20, 0}, 190},
      {2, 0.5f, {289, 199, 21, 101}, {290, 200, 20, 50}, 190},
      {2, 1.2f, {289, 199, 21, 101}, {290, 200, 20, 120}, 190},
  };
  auto same = [](const joyw_rect_struct& a, const joyw_rect_struct& b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.dx - b.dx) < 1e-4f && std::fabs(a.dy - b.dy) < 1e-4f;
  };
  for (const row& r : rows) {
    SCOPED_TRACE("type " + std::to_string(r.type) + " ratio " + std::to_string(r.rat));
    const joyw_cal_rects_struct c = JOYW_cal_scale_rects(r.type, x, y, r.rat, r.rat);
    EXPECT_TRUE(same(c.frame, r.frame));
    EXPECT_TRUE(same(c.fill, r.fill));
    EXPECT_FLOAT_EQ(c.label_y, r.label_y);
    probe_class probe;
    util_cal_scale(r.type, x, y, r.rat, r.rat, "thro");
    const auto* t = find(probe, "thro");
    ASSERT_NE(t, nullptr);
    const float w = chr_dx('t') + chr_dx('h') + chr_dx('r') + chr_dx('o');
    // The probe's boxes include the window's place on the screen, so win_x comes off before
    // comparing with the window coordinate x.
    EXPECT_NEAR(t->box.x1 - mnw.win_x, x - 0.5f * w, 1.0f);
  }
  probe_class probe;
  util_cal_scale(0, x, y, 0.5f, 0.5f, "");
  EXPECT_TRUE(probe.texts().empty()) << "no label, no text";
  // GL keeps an error until it is asked for, so this one query also covers the drawing in the loop
  // above.
  EXPECT_EQ(glGetError(), static_cast<unsigned>(GL_NO_ERROR));
}

// ---- the equipment tab --------------------------------------------------------------------------

TEST_F(WinJoystickGl, EquipmentTabRules) {
  probe_class probe;
  // One value below and one above the permitted 1 to 1024, so both ends of the limit are tried.
  ren.elum_dx = 0;
  ren.elum_dy = 5000;
  mnw.eq_pfc_pedals = 1;
  mnw.eq_ped_nobrk = 1, mnw.eq_ped_wibrk = 0;
  frame(0);
  EXPECT_EQ(ren.elum_dx, 0) << "only tab 2 limits its fields";
  frame(2);
  EXPECT_EQ(ren.elum_dx, 1);
  EXPECT_EQ(ren.elum_dy, 1024);
  EXPECT_EQ(mnw.eq_ped_wibrk, 1);
  EXPECT_EQ(mnw.eq_ped_nobrk, 0);
  // The wrong pair is set again, to show that the rule is applied on each frame of the tab and not
  // just on entering it.
  mnw.eq_ped_nobrk = 1, mnw.eq_ped_wibrk = 0;
  frame(2);
  EXPECT_EQ(mnw.eq_ped_wibrk, 1) << "again every frame";
  EXPECT_EQ(mnw.eq_ped_nobrk, 0);
}

// The cockpit hardware's port, on a pseudo-terminal, is open before each frame.
TEST_F(WinJoystickGl, PortsCloseOnTheSecondPulseOfTheEquipmentTab) {
  // Every row opens the port afresh, then draws one frame. Only tab 2 with the pulse up may close
  // it; the closing row comes again at the end, after rows that left the port open.
  probe_class probe;
  const temp_folder_class ports;
  int master = -1;
  std::string slave;
  ASSERT_TRUE(PLAT_serial_test_pty(&master, &slave));
  std::filesystem::create_directories(ports.path() + "Resources/Preferences");
  TEST_write_file(ports.path() + "Resources/Preferences/Corvessa 8 Serial Ports.txt", slave + "\n");
  const std::string saved_path = app_path;
  // Kept by hand, because the fixture's copies do not include mnw.
  const int saved_switches = mnw.eq_pfc_switches;
  struct row {
    int tab, puff, closes;
  };
  for (const row& r : {row{2, 0, 0}, row{2, 1, 1}, row{1, 1, 0}, row{0, 1, 0}, row{2, 1, 1}}) {
    SCOPED_TRACE("tab " + std::to_string(r.tab) + " pulse " + std::to_string(r.puff));
    // The temporary folder is the program's path only while the port is opened, so that the
    // preferences file naming the pseudo-terminal is read; the frame itself runs with the usual
    // path.
    app_path = ports.path();
    net.ser_com_PFC = 0;
    mnw.eq_pfc_switches = 1;
    mnw.puff1 = 1;
    SER_reset_for_tests();
    update_hardware_out();
    // Without this check a port that never opened would be counted below as closed by the frame.
    ASSERT_TRUE(SER_slot_open(0));
    app_path = saved_path;
    mnw.puff1 = r.puff;
    frame(r.tab);
    EXPECT_EQ(SER_slot_open(0) ? 0 : 1, r.closes);
  }
  close_hardware_out();
  PLAT_serial_close(master);
  app_path = saved_path;
  mnw.eq_pfc_switches = saved_switches;
}

// ---- the assignment tab ---------------------------------------------------------------------------

TEST_F(WinJoystickGl, PedalFlagsFollowTheRoles) {
  probe_class probe;
  std::fill(std::begin(mnw.joy_AXIS_use), std::end(mnw.joy_AXIS_use), 0);
  // Role 3 is yaw: pedals without brakes. Adding role 6, a brake, in another slot then turns the
  // flags over.
  mnw.joy_AXIS_use[2] = 3;
  frame(0);
  EXPECT_EQ(mnw.eq_ped_nobrk, 1);
  EXPECT_EQ(mnw.eq_ped_wibrk, 0);
  mnw.joy_AXIS_use[5] = 6;
  frame(0);
  EXPECT_EQ(mnw.eq_ped_wibrk, 1);
  EXPECT_EQ(mnw.eq_ped_nobrk, 0);
  // A hardware yoke leaves the axis part out, and the flags as they are.
  mnw.eq_pfc_yoke = 1;
  // Both flags are now 1, a pair the role rule would not leave standing; nobrk staying 1 shows
  // that the rule was skipped.
  mnw.eq_ped_nobrk = 1;
  // The earlier frames drew the calibration button and the role list, so their texts must go
  // before looking for absence.
  probe.clear();
  frame(0);
  EXPECT_EQ(mnw.eq_ped_nobrk, 1);
  EXPECT_FALSE(shows(probe, stl.text[TXT_JOY_CALIBRATE]));
  EXPECT_FALSE(shows(probe, "yaw")) << "no role list";
  EXPECT_TRUE(shows(probe, "Joy"));
  EXPECT_TRUE(shows(probe, "nothing"));
}

TEST_F(WinJoystickGl, PickingARoleClearsThatSlotsCalibrationOnly) {
  probe_class probe;
  for (int i = 0; i < MNW_RAW_AXES; ++i) mnw.lo_raw_dat[i] = -50.0f, mnw.hi_raw_dat[i] = 60.0f;
  // Rows are 28 apart: 768 - 110 - 112 = 546 is the row of slot 4.
  const float y = kDy - 110.0f - 28.0f * 4;
  // Stands in for a finished pop-up choice: the code names the button by its place and the
  // selection is entry 1. If the place did not match the row exactly, no slot would take the
  // choice.
  select_popup_code = BTN_popup_code(50.0f, y);
  popup_menu_select = 1;
  frame(0);
  EXPECT_EQ(mnw.joy_AXIS_use[4], 1);
  for (int i = 0; i < MNW_RAW_AXES; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(mnw.lo_raw_dat[i], i == 4 ? 9.9e9f : -50.0f);
    EXPECT_FLOAT_EQ(mnw.hi_raw_dat[i], i == 4 ? -9.9e9f : 60.0f);
  }
}

TEST_F(WinJoystickGl, CalibrationButtonClearsEverySlot) {
  for (int i = 0; i < MNW_RAW_AXES; ++i) mnw.lo_raw_dat[i] = -50.0f, mnw.hi_raw_dat[i] = 60.0f;
  std::vector<alert_report_struct> seen;
  // Static, so the lambda below can reach it without a capture; a lambda with captures does not
  // convert to a plain function pointer.
  static std::vector<alert_report_struct>* sink = nullptr;
  sink = &seen;
  const alert_display_fn old =
      MACIBM_set_alert_display([](const alert_report_struct& r) { sink->push_back(r); });
  probe_class probe;
  frame(0, 188.0f, kDy - 78.0f, true);
  // Put back before the checks, since a failed ASSERT leaves the test at once and sink points to a
  // local vector.
  MACIBM_set_alert_display(old);
  for (int i = 0; i < MNW_RAW_AXES; ++i) {
    EXPECT_FLOAT_EQ(mnw.lo_raw_dat[i], 9.9e9f);
    EXPECT_FLOAT_EQ(mnw.hi_raw_dat[i], -9.9e9f);
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].lines[0], stl.text[TXT_JOY_CAL_NOTE_1]);
  EXPECT_EQ(seen[0].lines[3], stl.text[TXT_JOY_CAL_NOTE_4]);
}

TEST_F(WinJoystickGl, FunctionListPlacesAndBinds) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Rows count the blank ones: function 0 stands at y = 768 - 72 = 696 and function 1, two rows
  // down, at 660. Function 34 is in row 38, so four blanks precede it in its column.
  JOY_function_place(0, kDy, x0, y0);
  JOY_function_place(1, kDy, x1, y1);
  EXPECT_FLOAT_EQ(x0, 462.0f);
  EXPECT_FLOAT_EQ(y0, kDy - 72.0f);
  EXPECT_FLOAT_EQ(x1, 462.0f);
  EXPECT_FLOAT_EQ(y1, y0 - 2 * 18.0f) << "one empty row between";
  struct place {
    int n, column, row;
  };
  // The last of each column and the first of the next.
  for (const place& p : {place{34, 0, 38}, place{35, 1, 0}, place{129, 3, 27}, place{107, 3, 1}}) {
    float x = 0, y = 0;
    JOY_function_place(p.n, kDy, x, y);
    EXPECT_FLOAT_EQ(x, 462.0f + 150.0f * p.column) << p.n;
    EXPECT_FLOAT_EQ(y, kDy - 72.0f - 18.0f * p.row) << p.n;
  }

  probe_class probe;
  frame(0);
  const auto* t0 = find(probe, stl.text[JOY_FUNCTION_TEXT].substr(2));
  const auto* t1 = find(probe, stl.text[JOY_FUNCTION_TEXT + 1].substr(2));
  ASSERT_TRUE(t0 && t1);
  EXPECT_NEAR(t0->box.y1 - t1->box.y1, 36.0f, 0.5f) << "drawn where placed";

  // A device button going down selects its slot; a click on function 107 then binds it.
  mnw.n_button_pressed[3] = 128;
  frame(0);
  EXPECT_EQ(JOY_button_sel(), 3);
  mnw.o_button_pressed[3] = 128;  // held: still the same slot after a click elsewhere
  float x = 0, y = 0;
  JOY_function_place(107, kDy, x, y);
  // Two pixels above the placed y, to land on the text's line and not on its edge.
  frame(0, x, y + 2.0f, true);
  EXPECT_EQ(mnw.joy_BUTN_use[3], 107);
  // A click on the grid selects that slot.
  frame(0, 350.0f + 40.0f, kDy - 80.0f - 17.0f * 2, true);
  // The point (390, 654) lies in the cell of slot 42. Button 3 is still held, and must not pull
  // the selection back.
  EXPECT_EQ(JOY_button_sel(), 42);
}

}  // namespace win_joystick_gl_test
