// Windows 20 and 22: the instructions in five tabs of four lines, and the help for moving the
// free camera about the region.
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

namespace help_windows {

constexpr int FILL_TAB_BAR = 1, FILL_NONE = 19;
constexpr int PANEL_STYLE = 15;
constexpr int COL_TEXT = 40;

struct fixed_line_struct {
  float y;
  const char* text;
};
// The heights are fixed and do not follow the window's height. Lines of one block stand 10 apart
// and blocks 20 apart, so a line added inside a block means moving the entries below it.
constexpr fixed_line_struct VIEW_HELP[] = {
    {200.0f, "Hit 'control-;' if you simply want to move about the region with the mouse and "
             "keyboard."},
    {180.0f, "   Use a/s/d/w to move left, right,forwards, and aft."},
    {170.0f, "   Use r/f to move up and down."},
    {160.0f, "   Use the mouse to look in any direction."},
    {150.0f, "   Hold the SHIFT key to go faster."},
    {130.0f, "If you want more control over your motion than just keyboard, see the file 'UDP "
             "Reference.html' in the 'Instructions' folder to see how to control Aviorna by UDP "
             "messages."},
};

}  // namespace help_windows

// Turns a tab into the index of its first line in stl.text: with four lines per tab, tab 2 starts
// at TXT_INS_LINE_FIRST + 8. A tab outside the range gives 0, so the caller still reads from the
// front of the table and not past the instruction lines.
int INS_first_line(int tab) {
  if (tab < 0 || tab >= TXT_INS_TABS) return 0;
  return TXT_INS_LINE_FIRST + TXT_INS_LINES_PER_TAB * tab;
}

void manage_ins() {
  namespace hw = help_windows;
  BTN_fillwin(1, hw::FILL_TAB_BAR);
  BTN_frame2(hw::PANEL_STYLE, 20.0f, 20.0f, mnw.win_dx - 40.0f, mnw.win_dy - 82.0f, "");
  // The tabs come before the lines, so a tab chosen in this pass already decides which lines are
  // drawn below.
  for (int k = 0; k < TXT_INS_TABS; ++k)
    BTN_tab(k, 0, stg.insW_tab, k, stl.text[TXT_INS_TAB_FIRST + k]);
  const int first = INS_first_line(stg.insW_tab);
  for (int i = 0; i < TXT_INS_LINES_PER_TAB; ++i)
    OGL_string(hw::COL_TEXT, 30.0f, mnw.win_dy - 92.0f - 30.0f * i, stl.text[first + i],
               mnw.win_dx - 70.0f, CHARSET_PROP);
}

void manage_vew() {
  namespace hw = help_windows;
  BTN_fillwin(1, hw::FILL_NONE);
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0.0f, hw::PANEL_STYLE, -1.0f, -1.0f, -1.0f, -1.0f, "", x2, y2);
  for (const hw::fixed_line_struct& l : hw::VIEW_HELP)
    OGL_string(hw::COL_TEXT, 20.0f, l.y, l.text, mnw.win_dx - 40.0f, CHARSET_PROP);
}
