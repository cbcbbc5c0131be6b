// Window 2: the airport for the next flight, with its runway preview.
#include "shell/btn_widgets.h"
#include "sim/windows/util_atm_apt_tim.h"
#include "sim/windows/windows.h"

void manage_apt() {
  BTN_fillwin(1, 19);
  util_atm_apt_tim(2);
}
