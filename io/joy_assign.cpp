// The joystick window's first tab: a role, a reverse flag and a live reading for each raw-axis
// slot, and the function bound to each button slot.
#include <algorithm>
#include <string>

#include "core/alert.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "io/devices.h"
#include "io/joy_functions.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "shell/ui_texels.h"

namespace joy_assign {

constexpr float CLEARED_LO = 9.9e9f, CLEARED_HI = -9.9e9f;  // the next reading sets both
constexpr int ROLE_YAW = 3, ROLE_LEFT_TOE = 6, ROLE_RIGHT_TOE = 7;
constexpr int BAR_ASSIGNED = 44, BAR_FREE = 56;
constexpr int GRID_ROWS = 40;
constexpr int LIST_ROWS = 39;
// The function list leaves an empty row before each of these, so related functions group.
constexpr int GROUP_STARTS[] = {1, 11, 22, 24, 38, 62, 69, 81, 92, 97, 107, 113, 116, 123, 127};

int button_sel = 0;

void clear_calibration(int slot) {
  mnw.lo_raw_dat[slot] = CLEARED_LO;
  mnw.hi_raw_dat[slot] = CLEARED_HI;
}

void axis_rows() {
  if (BTN_action(188.0f, mnw.win_dy - 78.0f, 0, 1, stl.text[TXT_JOY_CALIBRATE])) {
    for (int i = 0; i < MNW_RAW_AXES; ++i) clear_calibration(i);
    __MACIBM_alert(mnw.top_win, stl.text[TXT_JOY_CAL_NOTE_1], stl.text[TXT_JOY_CAL_NOTE_2],
                   stl.text[TXT_JOY_CAL_NOTE_3], stl.text[TXT_JOY_CAL_NOTE_4], ALERT_WARN,
                   "joy_assign", __LINE__);
  }
  // The pedal flags are rebuilt from the roles on each call, so a role taken off its axis also
  // drops its flag.
  mnw.eq_ped_nobrk = 0;
  mnw.eq_ped_wibrk = 0;
  for (int i = 0; i < MNW_RAW_AXES; ++i) {
    const float y = mnw.win_dy - 110.0f - 28.0f * i;
    // A role change discards the range recorded for the slot, so the old role's limits do not
    // carry over to the new one.
    if (BTN_textlist(50.0f, y, mnw.joy_AXIS_use[i], stl.text[TXT_JOY_ROLES], ""))
      clear_calibration(i);
    BTN_bool(275.0f, y, mnw.joy_rev_axis[i], stl.text[TXT_JOY_REVERSE], 0);
    // A local copy, so nothing the slider does can alter `joy_raw_dat`.
    float reading = mnw.joy_raw_dat[i];
    BTN_horz_slider(110.0f, y, 156.0f, mnw.joy_AXIS_use[i] ? BAR_ASSIGNED : BAR_FREE,
                    mnw.lo_raw_dat[i], mnw.hi_raw_dat[i], reading, 0, stl.text[TXT_JOY_READING],
                    "");
    const int role = mnw.joy_AXIS_use[i];
    if (role == ROLE_YAW) mnw.eq_ped_nobrk = 1;
    if (role == ROLE_LEFT_TOE || role == ROLE_RIGHT_TOE) mnw.eq_ped_wibrk = 1;
  }
  // Toe brakes win: with one slot on role 3 and another on role 6, the loop sets both flags and
  // only `eq_ped_wibrk` stays 1.
  if (mnw.eq_ped_wibrk) mnw.eq_ped_nobrk = 0;
}

// A grid button: the small face (16 high, so the rows 17 apart stay apart), filled while it is
// the selected slot; a click on its face selects it.
bool grid_button(float x, float y, bool selected) {
  const std::string caption = "Joy";
  const float text_dx = str_dx(caption);
  const float width = text_dx + 12.0f;
  BTN_frame1(UI_BAR_SMALL, x, y, width, 0);
  if (selected) BTN_frame1(UI_BAR_SMALL_FILL, x, y, width, 0);
  BTN_util_draw_label(x - 0.5f * text_dx, y - 4.0f, 1, caption);
  // The face reaches 8 either side of y and the rows are 17 apart, which leaves a gap of 1, so one
  // click cannot select two rows.
  return mnw.mouse_clicked && mnw.menu_up == -1 && mnw.mx >= x - 0.5f * width &&
         mnw.mx <= x + 0.5f * width && mnw.my >= y - 8.0f && mnw.my <= y + 8.0f;
}

void button_grid() {
  // Only a slot that is down now and was up before counts, so holding a button does not undo a
  // later click. If several go down together, the highest index wins.
  for (int i = 0; i < MNW_BUTTONS; ++i)
    if (mnw.n_button_pressed[i] && !mnw.o_button_pressed[i]) button_sel = i;
  for (int i = 0; i < MNW_BUTTONS; ++i) {
    // Slots fill a column of 40 before starting the next: index 45 is column 1, row 5, so x is 390
    // and y is win_dy - 165.
    const float x = 350.0f + 40.0f * (i / GRID_ROWS);
    const float y = mnw.win_dy - 80.0f - 17.0f * (i % GRID_ROWS);
    if (grid_button(x, y, i == button_sel)) button_sel = i;
  }
}

void function_list() {
  // A reference into the binding table, so a change made through `bound` lands directly in the
  // selected slot.
  int& bound = mnw.joy_BUTN_use[std::clamp(button_sel, 0, MNW_BUTTONS - 1)];
  for (int n = 0; n < JOY_FUNCTIONS; ++n) {
    float x = 0.0f, y = 0.0f;
    JOY_function_place(n, mnw.win_dy, x, y);
    BTN_is_int(x, y, bound, n, stl.text[JOY_FUNCTION_TEXT + n]);
  }
}

}  // namespace joy_assign

void JOY_function_place(int function, float win_dy, float& x, float& y) {
  // Each group start at or before `function` pushes it down one row. Function 38 has five of them
  // (1, 11, 22, 24, 38), so p is 43: column 1, row 4, giving x 612 and y win_dy - 144.
  const int gaps = static_cast<int>(std::count_if(std::begin(joy_assign::GROUP_STARTS),
                                                  std::end(joy_assign::GROUP_STARTS),
                                                  [&](int g) { return g <= function; }));
  const int p = function + gaps;
  x = 462.0f + 150.0f * (p / joy_assign::LIST_ROWS);
  y = win_dy - 72.0f - 18.0f * (p % joy_assign::LIST_ROWS);
}

int JOY_button_sel() { return joy_assign::button_sel; }
void JOY_set_button_sel(int slot) { joy_assign::button_sel = std::clamp(slot, 0, MNW_BUTTONS - 1); }

void JOY_assign_axis() {
  // Skipping the axis rows also leaves the pedal flags as they were.
  if (!mnw.eq_pfc_yoke) joy_assign::axis_rows();
  // The grid runs before the list so that a slot picked in this call is the one whose binding the
  // list works on.
  joy_assign::button_grid();
  joy_assign::function_list();
}
