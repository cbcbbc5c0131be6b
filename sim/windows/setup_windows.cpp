// Window 5, the date and time, and window 9, the combined setup of weather, time, airport and
// aircraft: frames around the shared panels.
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_widgets.h"
#include "shell/text_ids.h"
#include "sim/windows/util_atm_apt_tim.h"
#include "sim/windows/windows.h"

namespace setup_windows {

constexpr int FILL_NONE = 19;
constexpr int SUB_STYLE = 13;

void time_window() {
  BTN_fillwin(1, FILL_NONE);
  float x2 = 0, y2 = 0;
  BTN_subwin(0.0f, SUB_STYLE, -1.0f, -1.0f, -1.0f, 110.0f, stl.text[TXT_TIM_DATE], x2, y2);
  BTN_subwin(0.0f, SUB_STYLE, -1.0f, y2, -1.0f, -1.0f, stl.text[TXT_TIM_TIME], x2, y2);
  util_atm_apt_tim(5);
}

}  // namespace setup_windows

void manage_tim() { setup_windows::time_window(); }

void manage_qfl() {
  BTN_fillwin(1, setup_windows::FILL_NONE);
  util_atm_apt_tim(9);
}
