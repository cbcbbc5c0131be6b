// Window 14: the joystick's assignment tab, the response and null-zone tab with its live
// displays, and the outside-equipment tab with the multi-render output.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "io/devices.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/setting_ranges.h"
#include "sim/windows/windows.h"

namespace joystick_window {

constexpr int FILL_TAB_BAR = 1;
constexpr int PANEL_PLAIN = 15;
constexpr int PANEL_TITLED = 13;
constexpr float TAB_DY = 34.0f;
constexpr int SLIDER_FILL = 44;
constexpr int CAL_COLOR = 40;
constexpr int CAL_CHARSET = 100;
constexpr float CAL_WRAP = 9999.0f;
constexpr float NULL_MAX = 0.2f;
constexpr float LEVER_LO = 9999.9f, LEVER_HI = -9999.9f;  // the first reading replaces both

enum { TAB_ASSIGN = 0, TAB_RESPONSE = 1, TAB_EQUIPMENT = 2 };
// Indices into mnw.axis. Pitch, roll and yaw must stay 1, 2 and 3, because JOYW_null_step reaches
// them as i + 1. The throttle, prop and mixture values are each the first of four consecutive
// roles, one per engine.
enum {
  ROLE_PITCH = 1, ROLE_ROLL = 2, ROLE_YAW = 3, ROLE_LEFT_TOE = 6, ROLE_RIGHT_TOE = 7,
  ROLE_HEAT = 10, ROLE_THRO_1 = 18, ROLE_PROP_1 = 22, ROLE_MIXT_1 = 26
};
// Bound to the spacing of the roles above: a fifth engine's throttle would land on 18 + 4 = 22,
// the first prop axis.
constexpr int COPIED_ENGINES = 4;

constexpr const char* RECALIBRATE =
    "RE-CALIBRATE ALL PFC AXIS. MOVE ALL AXIS THROUGH FULL RANGE OF MOTION AFTER HITTING THIS "
    "BUTTON.";

// The vertical bars of the middle panel, left to right: role and caption. The two toe brakes
// stand apart, beside the stick box.
struct bar_struct {
  float x;
  // Index into mnw.axis; the value found there sets the height of the bar's fill.
  int role;
  const char* caption;
};
// The toe brakes at 56 and 196 flank the stick box, whose frame runs from 75 to 176 around its
// centre at 126. The other bars stand 30 apart with frames 21 wide, which leaves 9 between
// neighbours.
constexpr bar_struct BARS[] = {
    {56, 6, "l-brk"},  {196, 7, "r-brk"}, {226, 4, "thro"},  {256, 18, "thro"}, {286, 19, "thro"},
    {316, 20, "thro"}, {346, 21, "thro"}, {376, 8, "prop"},  {406, 22, "prop"}, {436, 23, "prop"},
    {466, 24, "prop"}, {496, 25, "prop"}, {526, 5, "coll"},  {556, 9, "mixt"},  {586, 26, "mixt"},
    {616, 27, "mixt"}, {646, 28, "mixt"}, {676, 29, "mixt"}, {706, 10, "heat"}, {736, 11, "vect"},
    {766, 12, "swee"}, {796, 13, "sbrk"}, {826, 14, "disp"}, {856, 15, "trim"}, {886, 16, "trim"},
    {916, 17, "trim"}};

// A ratio the engine copy divides out: the quotient, or `none` when it has no value.
float quotient(float num, float den, float none) {
  const float q = num / den;
  // Testing the quotient as well as the divisor also catches an overflow and a numerator that is
  // no number, so neither reaches an axis.
  return den != 0.0f && std::isfinite(q) ? q : none;
}

// Flips the stored damping for display, lets the slider edit it in place and flips it back: a
// stored 0.3 shows as 0.7, and dragging that to 0.6 stores 0.4. The two flips must stay paired, or
// the stored value would swap sides on every draw.
void damping_slider(float x, float y, int i, int label) {
  float& d = mnw.damp_rat[i];
  d = 1.0f - d;  // the slider shows how much of the motion is left
  BTN_horz_slider(x, y, 160.0f, SLIDER_FILL, 0.0f, 1.0f, d, 1, stl.text[label], "");
  d = 1.0f - d;
}

void response_tab() {
  namespace w = joystick_window;
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(w::TAB_DY, w::PANEL_PLAIN, 10.0f, 10.0f, 1004.0f, 216.0f, "", x2, y2);
  BTN_subwin(w::TAB_DY, w::PANEL_PLAIN, 10.0f, 236.0f, 1004.0f, 170.0f,
             stl.text[TXT_JOY_PANEL_RESPONSE], x2, y2);
  BTN_subwin(w::TAB_DY, w::PANEL_TITLED, 10.0f, 436.0f, -1.0f, -1.0f,
             stl.text[TXT_JOY_PANEL_RESPONSE], x2, y2);

  BTN_horz_slider(30.0f, 620.0f, 160.0f, w::SLIDER_FILL, 0.0f, 1.0f, mnw.joy_power_rat[0], 1,
                  stl.text[TXT_JOY_RESP_PITCH], "");
  BTN_horz_slider(30.0f, 580.0f, 160.0f, w::SLIDER_FILL, 0.0f, 1.0f, mnw.joy_power_rat[1], 1,
                  stl.text[TXT_JOY_RESP_ROLL], "");
  BTN_horz_slider(30.0f, 540.0f, 160.0f, w::SLIDER_FILL, 0.0f, 1.0f, mnw.joy_power_rat[2], 1,
                  stl.text[TXT_JOY_RESP_YAW], "");
  damping_slider(330.0f, 620.0f, 0, TXT_JOY_DAMP_PITCH);
  damping_slider(330.0f, 580.0f, 1, TXT_JOY_DAMP_ROLL);
  damping_slider(330.0f, 540.0f, 2, TXT_JOY_DAMP_YAW);
  BTN_bool(800.0f, 660.0f, stg.auto_coord_helos, stl.text[TXT_JOY_AUTO_COORD], 0);

  // The null zones are measured before the hardware copies, so they use the axis values as they
  // stood on entry. The displays below come after both steps and show their results.
  JOYW_null_step(mnw.prd_UI);

  // The button is the last operand, so it is neither drawn nor tested unless one of the three
  // devices is selected.
  if ((mnw.eq_pfc_yoke || mnw.eq_pfc_pedals || mnw.eq_pfc_throt) &&
      BTN_action(0.5f * mnw.win_dx, 421.0f, 0, 1, w::RECALIBRATE))
    JOYW_recalibrate_levers();

  JOYW_hardware_copies();

  // Roll runs across and pitch runs up, hence index 1 before index 0. Null zones of 0.2 fill a
  // square of 20 by 20 in the middle of the box.
  util_cal_scale(0, 126.0f, 334.0f, mnw.joy_null_rat[1], mnw.joy_null_rat[0], "");
  // The marker is 3 by 3, and the -1 centres it on the stick's position. Pitch is subtracted, so a
  // positive value moves it down: roll 0.5 and pitch 0.5 put it at 151, 309.
  OGL_framerect(w::CAL_COLOR, 1.0f, 126.0f + 50.0f * mnw.axis[ROLE_ROLL] - 1.0f,
                334.0f - 50.0f * mnw.axis[ROLE_PITCH] - 1.0f, 3.0f, 3.0f);
  // A type 1 scale uses only the horizontal ratio, so the 0 for the vertical one has no effect.
  util_cal_scale(1, 126.0f, 264.0f, mnw.joy_null_rat[2], 0.0f, " ailn-elev-rudd");
  OGL_framerect(w::CAL_COLOR, 1.0f, 126.0f + 50.0f * mnw.axis[ROLE_YAW] - 1.0f, 263.0f, 3.0f,
                3.0f);
  for (const bar_struct& b : w::BARS) util_cal_scale(2, b.x, 284.0f, 0.0f, mnw.axis[b.role], b.caption);
}

void equipment_tab() {
  namespace w = joystick_window;
  if (mnw.puff1) close_hardware_out();  // the outputs reopen on the ports chosen now
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(w::TAB_DY, w::PANEL_TITLED, 10.0f, 10.0f, 480.0f, -1.0f, "", x2, y2);
  BTN_subwin(w::TAB_DY, w::PANEL_TITLED, 500.0f, 10.0f, -1.0f, -1.0f, "", x2, y2);

  BTN_bool(160.0f, 660.0f, mnw.eq_FLcollec, stl.text[TXT_JOY_EQ_COLLECTIVE], 0);
  BTN_bool(160.0f, 630.0f, mnw.eq_FLradios, stl.text[TXT_JOY_EQ_RADIOS], 0);
  BTN_bool(160.0f, 600.0f, mnw.eq_FLthroquad, stl.text[TXT_JOY_EQ_THROTTLES], 0);
  BTN_bool(160.0f, 570.0f, mnw.eq_VRFseat, stl.text[TXT_JOY_EQ_SEAT], 0);
  BTN_bool(160.0f, 540.0f, mnw.eq_rcjoy, stl.text[TXT_JOY_EQ_RC], 0);
  BTN_bool(160.0f, 510.0f, mnw.eq_eDimensional, stl.text[TXT_JOY_EQ_MOTION], 0);
  BTN_bool(160.0f, 472.0f, mnw.eq_pfc_yoke, stl.text[TXT_JOY_HW_YOKE], 0);
  BTN_bool(160.0f, 434.0f, mnw.eq_pfc_pedals, stl.text[TXT_JOY_HW_PEDALS], 0);
  BTN_bool(160.0f, 396.0f, mnw.eq_pfc_centercon, stl.text[TXT_JOY_HW_CONSOLE], 0);
  BTN_textlist(250.0f, 396.0f, net.ser_com_PFC, stl.text[TXT_JOY_PORTS], stl.text[TXT_JOY_HW_PORT]);
  BTN_bool(160.0f, 358.0f, mnw.eq_pfc_switches, stl.text[TXT_JOY_HW_SWITCHES], 0);
  BTN_bool(160.0f, 320.0f, mnw.eq_pfc_brake_tog, stl.text[TXT_JOY_HW_BRAKE_TOGGLE], 0);
  // This is a choice from a list, not a tick; the rest of this window asks only whether it is
  // non-zero.
  BTN_textlist(160.0f, 282.0f, mnw.eq_pfc_throt, stl.text[TXT_JOY_HW_QUADRANTS],
               stl.text[TXT_JOY_HW_QUADRANT]);
  BTN_bool(160.0f, 206.0f, mnw.eq_NMEA, stl.text[TXT_JOY_NMEA], 0);
  BTN_textlist(250.0f, 206.0f, net.ser_com_NMEA, stl.text[TXT_JOY_PORTS], stl.text[TXT_JOY_NMEA_PORT]);

  // Hardware pedals carry toe brakes, whatever the assignment tab made of the axis roles.
  if (mnw.eq_pfc_pedals) {
    // Set on every draw of this tab, after the pedals' box, so ticking it counts at once. Clearing
    // the box leaves both flags as they were last set.
    mnw.eq_ped_nobrk = 0;
    mnw.eq_ped_wibrk = 1;
  }

  BTN_int_range(180.0f, 85.0f, ren.elum_renders, 1, setting_range::ELUM_RENDERS.lo, setting_range::ELUM_RENDERS.hi, stl.text[TXT_JOY_RENDERS]);
  BTN_int_range(300.0f, 85.0f, ren.elum_dx, 4, setting_range::ELUM_SIDE.lo, setting_range::ELUM_SIDE.hi, stl.text[TXT_JOY_RENDER_DX]);
  BTN_int_range(355.0f, 85.0f, ren.elum_dy, 4, setting_range::ELUM_SIDE.lo, setting_range::ELUM_SIDE.hi, stl.text[TXT_JOY_RENDER_DY]);
  BTN_flt_range(150.0f, 35.0f, ren.elum_ref_psi, 3, 0, setting_range::ELUM_REF_DEG.lo, setting_range::ELUM_REF_DEG.hi, stl.text[TXT_JOY_RENDER_PSI]);
  BTN_flt_range(200.0f, 35.0f, ren.elum_ref_the, 3, 0, setting_range::ELUM_REF_DEG.lo, setting_range::ELUM_REF_DEG.hi, "");
  BTN_flt_range(250.0f, 35.0f, ren.elum_ref_phi, 3, 0, setting_range::ELUM_REF_DEG.lo, setting_range::ELUM_REF_DEG.hi, stl.text[TXT_JOY_RENDER_PHI]);
}

}  // namespace joystick_window

// Works out the rectangles without drawing: type 0 is a box and type 1 a flat bar, both filled
// outwards from their centre, and any other type is an upright bar filled from its foot. The frame
// starts one pixel outside the full fill. An upright bar at x 226, y 284 with raty 0.25 has its
// frame from 215, 283 and a fill 20 wide and 25 high. Ratios are not clamped, so one above 1 runs
// past the frame.
joyw_cal_rects_struct JOYW_cal_scale_rects(int cal_type, float x, float y, float ratx, float raty) {
  joyw_cal_rects_struct r;
  switch (cal_type) {
    case 0:
      r.frame = {x - 51.0f, y - 51.0f, 101.0f, 101.0f};
      r.fill = {x - 50.0f * ratx, y - 50.0f * raty, 100.0f * ratx, 100.0f * raty};
      break;
    case 1:
      r.frame = {x - 51.0f, y - 11.0f, 101.0f, 21.0f};
      r.fill = {x - 50.0f * ratx, y - 10.0f, 100.0f * ratx, 20.0f};
      break;
    default:
      r.frame = {x - 11.0f, y - 1.0f, 21.0f, 101.0f};
      r.fill = {x - 10.0f, y, 20.0f, 100.0f * raty};
      break;
  }
  // The flat bar's frame reaches down to y - 11, so its caption needs the lower place to clear it.
  r.label_y = cal_type == 1 ? y - 20.0f : y - 10.0f;
  return r;
}

void util_cal_scale(int cal_type, float x, float y, float ratx, float raty,
                    const std::string& label) {
  namespace w = joystick_window;
  const joyw_cal_rects_struct r = JOYW_cal_scale_rects(cal_type, x, y, ratx, raty);
  OGL_framerect(w::CAL_COLOR, 1.0f, r.frame.x, r.frame.y, r.frame.dx, r.frame.dy);
  OGL_fillrect(w::CAL_COLOR, 0.4f, r.fill.x, r.fill.y, r.fill.dx, r.fill.dy);
  if (label.empty()) return;
  float width = 0.0f;
  // The text is drawn from its left end, so the character widths are summed to centre it on x.
  for (const char& c : label) width += chr_dx(c);
  OGL_string(w::CAL_COLOR, x - 0.5f * width, r.label_y, label, w::CAL_WRAP, w::CAL_CHARSET);
}

// Each null zone shrinks by the fraction prd_ui and is then raised to the axis's present
// deflection, at most NULL_MAX. With prd_ui 0.02 a zone of 0.10 fades to 0.098; a deflection of
// 0.15 lifts it to 0.15, and one of 0.5 only to 0.2. A jittering axis thus holds its zone open
// while a quiet one closes slowly.
void JOYW_null_step(float prd_ui) {
  for (int i = 0; i < 3; ++i) {
    float& n = mnw.joy_null_rat[i];
    n *= 1.0f - prd_ui;
    const float a = std::fabs(mnw.axis[i + 1]);
    // This also mends a period above 1, which makes n negative: the magnitude is then the larger
    // and replaces it.
    if (a > n) n = std::min(a, joystick_window::NULL_MAX);
  }
}

// Leaves each minimum above its maximum until a reading arrives; a first reading of 0.4 then
// becomes both, and further movement widens the range.
void JOYW_recalibrate_levers() {
  std::fill(std::begin(mnw.PFC_thro_min), std::end(mnw.PFC_thro_min), joystick_window::LEVER_LO);
  std::fill(std::begin(mnw.PFC_thro_max), std::end(mnw.PFC_thro_max), joystick_window::LEVER_HI);
}

// Overwrites the axis roles with what the selected hardware or the first aircraft's engines
// report, so the displays show those values in place of the earlier ones. Roles of devices not
// selected keep their values.
void JOYW_hardware_copies() {
  using namespace joystick_window;
  if (mnw.eq_pfc_yoke) {
    mnw.axis[ROLE_PITCH] = mnw.YK_ptch;
    mnw.axis[ROLE_ROLL] = mnw.YK_roll;
    mnw.axis[ROLE_YAW] = mnw.YK_hdng;
  }
  if (mnw.eq_pfc_pedals && net.getting_gearbrake == 0) {
    mnw.axis[ROLE_LEFT_TOE] = stg.l_brake_add;
    mnw.axis[ROLE_RIGHT_TOE] = stg.r_brake_add;
  }
  // Everything below belongs to the throttle quadrant; a copy for another device has to go above
  // this return.
  if (!mnw.eq_pfc_throt) return;
  const veh_struct& v = veh[0];
  const std::vector<flt_engn_struct>& e = flt[0].engn;
  // With no engines n is 0, which skips the loop and also guards e[0] after it.
  const int n = std::min<int>(COPIED_ENGINES, static_cast<int>(e.size()));
  for (int k = 0; k < n; ++k) {
    mnw.axis[ROLE_THRO_1 + k] = quotient(e[k].thro_ref, v.throt_max_FWD, 0.0f);
    const float range = v.RSC_redline_PROP - v.RSC_mingreen_PROP;
    // Places the prop setting between the low end of the green range and the redline: with 180 and
    // 280, a setting of 230 gives 0.5. Settings outside that range give values below 0 or above 1.
    // Without a range the bar rests at the middle.
    mnw.axis[ROLE_PROP_1 + k] = range == 0.0f
                                    ? 0.5f
                                    : quotient(e[k].prop_rsc - v.RSC_mingreen_PROP, range, 0.5f);
    mnw.axis[ROLE_MIXT_1 + k] = e[k].mixt;
  }
  // There is a single heat axis, so the first engine stands for all.
  if (n > 0) mnw.axis[ROLE_HEAT] = e[0].heat;
}

// The tabs are handled first, so the panel drawn below matches a choice made in the same pass. The
// response tab's null zones and hardware copies run from here only while that tab is showing.
void manage_joy() {
  namespace w = joystick_window;
  BTN_fillwin(1, w::FILL_TAB_BAR);
  BTN_tab(0, 0, stg.joyW_tab, w::TAB_ASSIGN, stl.text[TXT_JOY_TAB_ASSIGN]);
  BTN_tab(1, 0, stg.joyW_tab, w::TAB_RESPONSE, stl.text[TXT_JOY_TAB_RESPONSE]);
  BTN_tab(2, 0, stg.joyW_tab, w::TAB_EQUIPMENT, stl.text[TXT_JOY_TAB_EQUIPMENT]);
  if (stg.joyW_tab == w::TAB_ASSIGN) JOY_assign_axis();
  if (stg.joyW_tab == w::TAB_RESPONSE) w::response_tab();
  if (stg.joyW_tab == w::TAB_EQUIPMENT) w::equipment_tab();
}
