// The aircraft editor's data windows on the 1024 x 768 test window, as the editor's GL tests draw
// them: the shell started as the editor, full opacity, the generated tree's paths and units, an
// empty aircraft and flight, no tab chosen, no menu, field or list open, the door editor and the
// airfoil window's shown value at their start, and the editor's own English texts read (its lists
// take their items from them). end() puts back what start() changed outside those records.
// hc_quiet_widgets_class: the widgets drawing into nothing, for tests that check the fields a
// window's clicks change rather than its pixels (hundreds of frames stay quick on the software
// rasteriser).
// Header-only; main thread, GL context current.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/lang_texts.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "tests/support/gl/shell_gl_fixture.h"

class hc_windows_gl_class {
 public:
  void start() {
    GL_TEST_start_shell(1024, 768);
    OGL_set_fixed_colors();
    saved_alpha_ = ren.current_alpha;
    ren.current_alpha = 1.0f;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    app_program = PROG_HULLCRAFT;
    APP_set_paths(std::string(CORVESSA_TREE) + "/");
    CON_set_units(con);
    clear_acf(0);
    clear_flt(0);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    mnw.mouse_clicked = mnw.now_dragging = mnw.mouse_lifted = 0;
    active_popup_code = select_popup_code = popup_menu_select = 0;
    HC_door_state() = hc_door_state_struct{};
    HC_airfoil_dis() = 0;
    saved_texts_.assign(stl.text, stl.text + STL_TEXTS);
    MACIBM_read_text_file(std::string(CORVESSA_TREE) + "/Resources/text/english/Hullcraft.txt",
                          stl.text, nullptr);
  }
  void end() {
    active_popup_code = select_popup_code = popup_menu_select = 0;
    HC_door_state() = hc_door_state_struct{};
    HC_airfoil_dis() = 0;
    ren.current_alpha = saved_alpha_;
    clear_acf(0);
    std::copy(saved_texts_.begin(), saved_texts_.end(), stl.text);
  }

 private:
  float saved_alpha_ = 1.0f;
  std::vector<std::string> saved_texts_;
};

class hc_quiet_widgets_class {
 public:
  void start() {
    btn_backend_struct quiet{};
    quiet.quad = [](int, int, float, float, float, float, float, float, float, float, float, float,
                    float, float, float, float, float, float, float, int, int) {};
    quiet.string = [](int, float, float, const std::string&, float, int) {};
    quiet.swap = [] {};
    saved_backend_ = BTN_set_backend(quiet);
    btn_values_backend_struct quiet_values{};
    quiet_values.string = quiet.string;
    quiet_values.number = [](int, float, float, float, int, int, int) {};
    quiet_values.line = [](int, float, float, float, float, float) {};
    quiet_values.fillrect = [](int, float, float, float, float, float) {};
    quiet_values.framerect = [](int, float, float, float, float, float) {};
    quiet_values.grayrect = [](float, float, float, float, float) {};
    saved_values_backend_ = BTN_set_values_backend(quiet_values);
  }
  void end() {
    BTN_set_backend(saved_backend_);
    BTN_set_values_backend(saved_values_backend_);
  }

 private:
  btn_backend_struct saved_backend_{};
  btn_values_backend_struct saved_values_backend_{};
};
