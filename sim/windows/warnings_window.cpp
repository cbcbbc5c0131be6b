// Window 15: the start and warning options, a column of check boxes. The window only sets the
// switches; the flight start, the flight step and the overlay act on them.
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_widgets.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

namespace warnings_window {

constexpr int FILL_NONE = 19;

struct option_struct {
  int row;  // rows 3, 9 and 12 are left empty between the groups
  int* field;
  int text;
};

}  // namespace warnings_window

void manage_wrn() {
  using warnings_window::option_struct;
  const option_struct options[] = {
      {1, &stg.start_ramp, TXT_WRN_START_RAMP},
      {2, &stg.start_running, TXT_WRN_START_RUNNING},
      {4, &stg.warn_oV, TXT_WRN_OVER_VNE},
      {5, &stg.warn_oG, TXT_WRN_OVER_G},
      {6, &stg.warn_oVfe, TXT_WRN_OVER_VFE},
      {7, &stg.warn_oVle, TXT_WRN_OVER_VLE},
      {8, &stg.reset_on_crash, TXT_WRN_RESET_ON_CRASH},
      {10, &stg.warn_text, TXT_WRN_TEXT},
      {11, &stg.warn_frame, TXT_WRN_FRAME},
      {13, &mnw.track_net, TXT_WRN_TRACK_NET},
      {14, &mnw.track_cpu, TXT_WRN_TRACK_CPU},
  };
  BTN_fillwin(1, warnings_window::FILL_NONE);
  for (const option_struct& o : options)
    BTN_bool(26.0f, mnw.win_dy - 29.0f - 20.0f * o.row, *o.field, stl.text[o.text], 0);
}
