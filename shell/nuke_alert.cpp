// The save-changes prompt.
#include "shell/nuke_alert.h"

#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_widgets.h"
#include "shell/event_proc.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/startwind.h"

namespace {

constexpr int QUESTION_COLOR = 37;
constexpr const char* FROM = "from MACIBM_nuke_alert";

// Button answers leave through here, so window 0 is started before the caller acts on the result.
int answer(int a) {
  MACIBM_startwind(0, FROM);
  return a;
}

}  // namespace

std::string MACIBM_nuke_question(const std::string& name) {
  return stl.text[TXT_NUKE_QUESTION] + name + " " + stl.text[TXT_NUKE_QUESTION_END];
}

int MACIBM_nuke_alert(const std::string& name, int allow_cancel) {
  MACIBM_startwind(NUKE_ALERT_WINDOW, FROM);
  while (mnw.top_win == NUKE_ALERT_WINDOW) {
    const std::string question = MACIBM_nuke_question(name);
    OGL_plot_background();
    BTN_fillwin(1, 19);
    // The text starts 20 in and wraps at the width less 40, leaving 20 on both sides: a 400-wide
    // window wraps at 360.
    OGL_string(QUESTION_COLOR, 20.0f, 125.0f, question, mnw.win_dx - 40.0f, CHARSET_PROP);
    if (BTN_action(80.0f, 60.0f, 0, 1, stl.text[TXT_NUKE_SAVE])) return answer(NUKE_SAVE);
    if (BTN_action(80.0f, 25.0f, 0, 1, stl.text[TXT_NUKE_DONT_SAVE]))
      return answer(NUKE_DONT_SAVE);
    // With allow_cancel zero the short circuit skips the call, so this button is never run.
    if (allow_cancel && BTN_action(mnw.win_dx - 80.0f, 25.0f, 0, 1, stl.text[TXT_NUKE_CANCEL]))
      return answer(NUKE_CANCEL);
    MACIBM_event_proc();
  }
  // Reached when another window has become the top one, which is left in place; callers passing
  // allow_cancel 0 must handle this answer too.
  return NUKE_CANCEL;
}
