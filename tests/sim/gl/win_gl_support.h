// What the simulator's window tests under GL share: the generated English texts, a pointer and
// menu state that touches nothing, and a window opened centred as the window switch opens it.
#pragma once
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/lang_texts.h"
#include "shell/ogl_draw.h"
#include "shell/startwind.h"

// Reads the generated English texts of the simulator into stl; false when any line is faulty.
inline bool WINGL_read_english_texts() {
  std::vector<lang_fault_struct> faults;
  MACIBM_read_text_file(std::string(CORVESSA_TREE) + "/Resources/text/english/Aviorna.txt",
                        stl.text, &faults);
  return faults.empty();
}

// No menu, no entry field, no pop-up, the mouse far away and up.
inline void WINGL_reset_pointer() {
  mnw.menu_up = -1;
  mnw.entry_field = -1;
  mnw.mx = mnw.my = -1000.0f;
  mnw.mouse_clicked = mnw.now_dragging = 0;
  active_popup_code = select_popup_code = popup_menu_select = 0;
}

// Window `id` of dx x dy, centred, titled with text `title`, drawn in window coordinates.
inline void WINGL_open(int id, int title, float dx, float dy) {
  mnw.top_win = id;
  mnw.win_dx = dx, mnw.win_dy = dy;
  MACIBM_centre_window(dx, dy, &mnw.win_x, &mnw.win_y);
  stl.win_name = stl.text[title];
  OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
}
