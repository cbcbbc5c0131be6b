// The joysticks: device and object order into mnw's raw-axis and button slots, calibration,
// roles, the response curve, and the frame's hand-over to the mouse yoke and the button commands.
#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/win_ids.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/state/fm_settings.h"
#include "io/devices.h"
#include "io/io_settings.h"
#include "platform/joystick.h"

namespace {

// joy_inited only guards JOY_close. joy_read_ok carries the read's outcome from JOY_read to
// JOY_buttons, so the two must run in that order within a frame.
bool joy_inited = false;
bool joy_read_ok = false;  // this frame's read: every device answered

constexpr int JOY_BUTTON_DOWN = 128;
constexpr int JOY_HAT_SLOTS = 8;  // one per 45-degree direction, north first
constexpr int JOY_RESPONSE_TAB = 1;
// The collective lever's buttons: throttle up, throttle down, and the modifier that with one of
// them sets the throttle to idle or full.
constexpr int JOY_COLL_UP = 29, JOY_COLL_DOWN = 30, JOY_COLL_MOD = 31;
constexpr float JOY_COLL_STEP = 0.1f;

// Raw slot i's calibrated value 0..1; 0.5 while the calibration has no range.
float joy_calibrated(int i) {
  // Maps the raw value linearly over the range seen so far: with lo 200, hi 1000 and raw 400 the
  // result is 0.25, or 0.75 when the axis is reversed. Equal limits would divide by zero, hence
  // the early return.
  const float lo = mnw.lo_raw_dat[i], hi = mnw.hi_raw_dat[i];
  if (lo == hi) return 0.5f;
  float s = (mnw.joy_raw_dat[i] - lo) / (hi - lo);
  if (mnw.joy_rev_axis[i]) s = 1.0f - s;
  return std::clamp(s, 0.0f, 1.0f);
}

constexpr int JOY_ROLE_LOOK_PSI = 30, JOY_ROLE_LOOK_THE = 31;

void joy_store_role(int role, float s) {
  if (role >= 1 && role <= 3) {
    // Roles 1 to 3 are centred, so 0..1 becomes -1..1 before the curve: 0.75 goes in as 0.5. The
    // curve tables count from 0, hence role - 1. Roles 4 to 29 keep the plain 0..1 value.
    mnw.axis[role] = JOY_curve(2.0f * s - 1.0f, role - 1);
  } else if (role >= 4 && role <= 29) {
    mnw.axis[role] = s;
  } else if (role == JOY_ROLE_LOOK_PSI) {
    // The look axes aim the view at once, uncurved: heading -180..180, pitch -90..90.
    ren.joy_look = 1;
    // A calibrated 0.75 gives a heading of 90 degrees here and a pitch of 45 in the branch below;
    // 0.5 looks straight ahead in both.
    ren.joy_look_os_psi = 360.0f * s - 180.0f;
  } else if (role == JOY_ROLE_LOOK_THE) {
    ren.joy_look = 1;
    ren.joy_look_os_the = 180.0f * s - 90.0f;
  }
}

// Replaces each null entry with the built-in function, so the code that calls through joy_dispatch
// needs no null checks.
joy_dispatch_struct joy_filled(const joy_dispatch_struct& d) {
  joy_dispatch_struct r;
  r.press_one = d.press_one ? d.press_one : JOY_press_one;
  r.release_one = d.release_one ? d.release_one : JOY_release_one;
  r.press_always = d.press_always ? d.press_always : JOY_press_always;
  r.release_always = d.release_always ? d.release_always : JOY_release_always;
  r.mouse_step = d.mouse_step ? d.mouse_step : JOY_mouse_yoke_and_look;
  return r;
}

joy_dispatch_struct joy_dispatch = joy_filled(joy_dispatch_struct());

void joy_collective_buttons() {
  if (!veh[0].collective_EQ || !mnw.eq_FLcollec) return;
  const int* n = mnw.n_button_pressed;
  const int* o = mnw.o_button_pressed;
  if (flt[0].engn.empty()) return;
  // Read once before any change, so both steps below start from the same throttle value.
  const float thro = flt[0].engn[0].thro_ref;
  if (n[JOY_COLL_DOWN] && !o[JOY_COLL_DOWN]) set_thro(0, thro - JOY_COLL_STEP);
  if (n[JOY_COLL_UP] && !o[JOY_COLL_UP]) set_thro(0, thro + JOY_COLL_STEP);
  // The modifier is tested after the steps, so idle or full replaces a step made just above. With
  // both directions held, full wins because it is set last.
  if (n[JOY_COLL_MOD] && n[JOY_COLL_DOWN]) set_thro(0, 0.0f);
  if (n[JOY_COLL_MOD] && n[JOY_COLL_UP]) set_thro(0, veh[0].throt_max_FWD);
  mnw.n_button_pressed[JOY_COLL_UP] = 0;
  mnw.n_button_pressed[JOY_COLL_DOWN] = 0;
  mnw.n_button_pressed[JOY_COLL_MOD] = 0;
}

// Reads every device into the raw-axis and button slots; false when one does not answer, which
// ends the frame's step (the next frame tries again).
bool joy_read_devices() {
  int axis_slot = 0, button_slot = 0;
  // Hands out button slots in order and stops advancing at the last one, so surplus buttons share
  // that slot instead of running past the array.
  auto next_button = [&] {
    const int s = button_slot;
    button_slot = std::min(button_slot + 1, MNW_BUTTONS - 1);
    return s;
  };
  for (int d = 0; d < PLAT_JOY_DEVICES; ++d) {
    // An absent device takes no slots, so the devices after it move down. Roles are bound to slot
    // numbers, which means that unplugging one device can change what another one's controls do.
    if (!PLAT_joy_present(d)) continue;
    plat_joy_state st;
    if (!PLAT_joy_read(d, st)) return false;
    for (int k = 0; k < PLAT_JOY_AXES; ++k) {
      // Missing axes and hats are skipped without using a slot, whereas the button loop below
      // takes PLAT_JOY_BUTTONS slots for every device present.
      if (!PLAT_joy_has(d, k)) continue;
      mnw.joy_raw_dat[axis_slot] = st.axis[k];
      axis_slot = std::min(axis_slot + 1, MNW_RAW_AXES - 1);
    }
    for (int h = 0; h < PLAT_JOY_HATS; ++h) {
      if (!PLAT_joy_has(d, PLAT_JOY_AXES + h)) continue;
      for (int dir = 0; dir < JOY_HAT_SLOTS; ++dir) {
        const int slot = next_button();
        // Hat angles are in hundredths of a degree, so east, 9000, matches dir 2. Other slots are
        // left untouched and rely on JOY_read having zeroed them beforehand.
        if (st.hat[h] == dir * 4500) mnw.n_button_pressed[slot] = JOY_BUTTON_DOWN;
      }
    }
    for (int b = 0; b < PLAT_JOY_BUTTONS; ++b) {
      const int slot = next_button();
      mnw.n_button_pressed[slot] = st.button[b] ? JOY_BUTTON_DOWN : 0;
    }
  }
  return true;
}

void joy_axes(const float* previous) {
  for (int i = 0; i < MNW_RAW_AXES; ++i) {
    const float r = mnw.joy_raw_dat[i];
    // The calibration limits widen on each pass, even for slots without a role, and before
    // joy_calibrated uses them below.
    mnw.lo_raw_dat[i] = std::min(mnw.lo_raw_dat[i], r);
    mnw.hi_raw_dat[i] = std::max(mnw.hi_raw_dat[i], r);
    const int role = mnw.joy_AXIS_use[i];
    if (role <= 0 || role >= MNW_AXIS_ROLES) continue;
    // An axis counts as assigned only in a frame where its raw value changed. One at rest leaves
    // mnw.axis as it was, so a value set by other means is not overwritten.
    mnw.assigned[role] = r != previous[i] ? 1 : 0;
    if (!mnw.assigned[role]) continue;
    mnw.has_joy = 1;
    joy_store_role(role, joy_calibrated(i));
  }
}

// The one-time passes compare this frame with the last, then the repeating passes go by the
// current state alone. A fresh press therefore gets press_one and later press_always in the same
// frame, while an idle button gets release_always every frame.
void joy_button_passes() {
  const int* n = mnw.n_button_pressed;
  const int* o = mnw.o_button_pressed;
  const int* f = mnw.joy_BUTN_use;
  for (int i = 0; i < MNW_BUTTONS; ++i)
    if (n[i] && !o[i]) joy_dispatch.press_one(f[i]);
  for (int i = 0; i < MNW_BUTTONS; ++i)
    if (!n[i] && o[i]) joy_dispatch.release_one(f[i]);
  for (int i = 0; i < MNW_BUTTONS; ++i)
    if (n[i]) joy_dispatch.press_always(f[i]);
  for (int i = 0; i < MNW_BUTTONS; ++i)
    if (!n[i]) joy_dispatch.release_always(f[i]);
}

}  // namespace

void JOY_set_dispatch(const joy_dispatch_struct& dispatch) { joy_dispatch = joy_filled(dispatch); }

void JOY_init() {
  joy_inited = true;
  // Clearing both frames keeps an earlier button state from showing up as a press or release after
  // a restart.
  std::fill(std::begin(mnw.n_button_pressed), std::end(mnw.n_button_pressed), 0);
  std::fill(std::begin(mnw.o_button_pressed), std::end(mnw.o_button_pressed), 0);
  PLAT_joy_open();
}

void JOY_close() {
  if (!joy_inited) return;
  PLAT_joy_close();
  joy_inited = false;
}

bool JOY_read() {
  // Last frame's buttons must be saved before the devices are read, since the press and release
  // passes compare the two arrays.
  for (int i = 0; i < MNW_BUTTONS; ++i) {
    mnw.o_button_pressed[i] = mnw.n_button_pressed[i];
    mnw.n_button_pressed[i] = 0;
  }
  float previous[MNW_RAW_AXES];
  // Saved before the raw slots are cleared below, because joy_axes detects movement by comparing
  // against these values.
  std::copy(std::begin(mnw.joy_raw_dat), std::end(mnw.joy_raw_dat), previous);
  std::fill(std::begin(mnw.assigned), std::end(mnw.assigned), 0);
  *FM_settings().l_brake_joy = 0;
  *FM_settings().r_brake_joy = 0;
  std::fill(std::begin(mnw.joy_raw_dat), std::end(mnw.joy_raw_dat), 0.0f);

  joy_read_ok = joy_read_devices();
  if (!joy_read_ok) return false;
  if (!mnw.first_miss_cycle) joy_axes(previous);
  // Runs after joy_axes so that the default step sees a has_joy set this frame and gives up the
  // mouse yoke, and so that its own axis values are the last written.
  if (mnw.top_win == 0) joy_dispatch.mouse_step();
  return true;
}

void JOY_buttons() {
  // A device that did not answer leaves its buttons half read: no command from them this frame.
  if (!joy_read_ok) return;
  // In this file has_joy is set only when an axis with a role moves, so without eq_pfc_yoke
  // buttons stay without effect until then. The collective step follows because it zeroes its
  // three buttons, which the passes must still see.
  if (mnw.top_win == 0 && (mnw.has_joy || mnw.eq_pfc_yoke)) joy_button_passes();
  joy_collective_buttons();
}

void JOY_get() {
  JOY_read();
  JOY_buttons();
}

float JOY_curve(float input, int axis) {
  if (axis < 0 || axis >= MNW_CURVE_AXES) return input;
  const bool watching_response =
      mnw.top_win == WIN_JOYSTICK && *IO_settings().joyW_tab == JOY_RESPONSE_TAB;
  if (!watching_response && (mnw.has_joy || mnw.eq_pfc_yoke)) {
    // The null zone is subtracted, not just cut out: with 0.1, an input of 0.05 gives 0 and 0.3
    // gives 0.2. Clamping at 0 keeps small inputs from changing sign.
    const float n = mnw.joy_null_rat[axis];
    if (input < 0.0f) input = std::min(input + n, 0.0f);
    if (input > 0.0f) input = std::max(input - n, 0.0f);
  }
  // A ratio of 1 gives exponent 1.5, 0.5 gives 3 and 0 gives 4.5. With exponent 3, half deflection
  // comes out as 0.125, so higher exponents soften the centre.
  const double p = std::clamp((mnw.joy_power_rat[axis] - 1.0) * -3.0 + 1.5, 1.5, 4.5);
  // Raising a negative number to a fractional power gives NaN, so the magnitude is curved alone
  // and the sign put back afterwards.
  const float mag = static_cast<float>(std::pow(std::fabs(double(input)), p));
  if (input > 0.0f) return mag;
  if (input < 0.0f) return -mag;
  return 0.0f;
}
