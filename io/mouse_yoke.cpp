// The mouse yoke and view look: with no other flight-control source, a click near the middle of
// the view hands pitch and roll to the mouse; the same step turns the free viewer with the mouse
// and eases the look offsets the camera adds towards the mouse look or joystick look targets.
//
// The view centre is the head-up display's centre in the cockpit views (of the panel image the
// view shows, less the panel's scroll) and the middle of the screen elsewhere, in logical units
// with y upward like mnw.mx and mnw.my. Nothing here draws; the yoke's marks belong to the 2-D
// overlay.
#include <cmath>

#include "core/acf_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "core/zoom.h"
#include "io/devices.h"
#include "render/camera.h"
#include "shell/menu_commands.h"

namespace {

constexpr float MY_SCREEN_MID_X = 512.0f, MY_SCREEN_MID_Y = 384.0f;
constexpr float MY_CLICK_REACH = 100.0f;  // logical pixels each way from the centre
constexpr float MY_YOKE_PER_PIXEL = 0.01f;
constexpr float MY_MOVE_PIXELS = 1.0f;  // a larger change of the centre height is a view move
// The network destinations of the master-machine roles, whose flight controls come from outside.
constexpr int MY_MASTER_DEST_FIRST = 14, MY_MASTER_DEST_LAST = 17;
constexpr int MY_COCKPIT_IMAGES = 9;

// The view centre's height in the previous frame; unset until the step first runs.
bool my_old_centre_set = false;
float my_old_centre_y = 0.0f;

void my_view_centre(float& x, float& y) {
  const int view = ren.view_type_act;
  if (view >= MENU_CMD_VIEW_FORWARD && view <= MENU_CMD_VIEW_LOOK_LAST) {
    const int image = intlim(return_cockpit_array(), 0, MY_COCKPIT_IMAGES - 1);
    x = veh[0].HUD_ctr_x;
    y = veh[0].HUD_ctr_y[image] - zoom.scroll_pix();
    return;
  }
  // Pixels to logical units as the shell converts the mouse; an unset scale counts as 1.
  const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
  x = MY_SCREEN_MID_X;
  y = static_cast<float>(mnw.y_res_now) * 0.5f / scale;
}

bool my_other_control_source() {
  if (mnw.has_joy || mnw.eq_pfc_yoke) return true;
  for (int d = MY_MASTER_DEST_FIRST; d <= MY_MASTER_DEST_LAST; ++d)
    if (net.use_ip[d]) return true;
  return net.getting_rawjoy || net.getting_astab || net.getting_flightcons;
}

bool my_view_allows_look() {
  // The outside views whose camera is placed for them show no look offsets.
  return !MENU_is_outside_view(ren.view_type_act) && ren.wpn_to_track < 0;
}

// A screen size of 0 (before the window exists) turns nothing rather than dividing by it.
float my_fraction(float pixels, int screen) {
  return screen > 0 ? pixels / static_cast<float>(screen) : 0.0f;
}

void my_free_view(float cx, float cy) {
  const float prd = mnw.prd_FM;
  const float dpsi =
      fltlim(my_fraction(mnw.mx - cx, mnw.x_res_now) * 180.0f * prd, -180.0f, 180.0f);
  const float dthe = fltlim(my_fraction(mnw.my - cy, mnw.y_res_now) * 180.0f * prd, -90.0f, 90.0f);
  float psi = std::fmod(ren.viewer_psi + dpsi, 360.0f);
  if (psi < 0.0f) psi += 360.0f;
  ren.viewer_psi = psi;
  ren.viewer_the = fltlim(ren.viewer_the + dthe, -90.0f, 90.0f);
}

// The look offsets ease towards their targets with k = 6 x prd_FM, not limited: a long frame
// overshoots, as the camera has always done.
void my_ease_look(float target_psi, float target_the) {
  const float k = 6.0f * mnw.prd_FM;
  ren.mouse_look_os_psi = target_psi * k + (1.0f - k) * ren.mouse_look_os_psi;
  ren.mouse_look_os_the = target_the * k + (1.0f - k) * ren.mouse_look_os_the;
}

}  // namespace

void JOY_mouse_yoke_and_look() {
  float cx, cy;
  my_view_centre(cx, cy);

  // The click is not consumed: the panel and the plug-ins still see it.
  const bool yoke_click = mnw.mouse_clicked && std::fabs(mnw.mx - cx) <= MY_CLICK_REACH &&
                          std::fabs(mnw.my - cy) <= MY_CLICK_REACH;
  if (my_other_control_source())
    mnw.mouse_is_joy = 0;
  else if (yoke_click)
    mnw.mouse_is_joy = mnw.mouse_is_joy ? 0 : 1;

  if (!my_old_centre_set) {
    my_old_centre_y = cy;
    my_old_centre_set = true;
  }
  if (std::fabs(cy - my_old_centre_y) > MY_MOVE_PIXELS) {
    ren.joy_look = 0;
    mnw.mouse_is_joy = 0;
  }
  my_old_centre_y = cy;

  // The yoke bypasses the null zone and the response curve: 100 pixels is full deflection.
  if (mnw.mouse_is_joy) {
    mnw.axis[2] = fltlim((mnw.mx - cx) * MY_YOKE_PER_PIXEL, -1.0f, 1.0f);
    mnw.axis[1] = fltlim(-((mnw.my - cy) * MY_YOKE_PER_PIXEL), -1.0f, 1.0f);
    mnw.assigned[1] = 1;
    mnw.assigned[2] = 1;
  }

  if (ren.view_type_act == MENU_CMD_VIEW_FREE_CAMERA) {
    my_free_view(cx, cy);
  } else if (ren.mouse_look && my_view_allows_look()) {
    my_ease_look(
        fltlim(my_fraction(mnw.mx - MY_SCREEN_MID_X, mnw.x_res_now) * 360.0f, -180.0f, 180.0f),
        fltlim(my_fraction(mnw.my - MY_SCREEN_MID_Y, mnw.y_res_now) * 360.0f, -90.0f, 90.0f));
  } else if (ren.joy_look && my_view_allows_look()) {
    my_ease_look(ren.joy_look_os_psi, ren.joy_look_os_the);
  } else {
    ren.joy_look_os_psi = 0.0f;
    ren.joy_look_os_the = 0.0f;
    ren.mouse_look_os_psi = 0.0f;
    ren.mouse_look_os_the = 0.0f;
  }
}

void JOY_reset_mouse_step() {
  my_old_centre_set = false;
  my_old_centre_y = 0.0f;
}
