// The setting windows driven without a program: the widgets draw into recorders, the mouse is set
// per frame as the frame loop sets it, the user's aircraft is cleared and the records the windows
// write are put back when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ui_texels.h"
#include "sim/stg_struct.h"
#include "tests/support/global_guard.h"

namespace win_fixture {

struct quad_seen {
  int col;
  float x0, y0, x1, y1;
  float s0, t0, s1, t1;  // texels
};
struct text_seen {
  int color;
  float x, y;
  std::string text;
};
struct number_seen {
  float x, y, value;
  int dig, dec;
};

inline std::vector<quad_seen>& quads() {
  static std::vector<quad_seen> q;
  return q;
}
inline std::vector<text_seen>& texts() {
  static std::vector<text_seen> t;
  return t;
}
inline std::vector<number_seen>& numbers() {
  static std::vector<number_seen> n;
  return n;
}
inline std::vector<alert_report_struct>& alerts() {
  static std::vector<alert_report_struct> a;
  return a;
}

inline void wf_quad(int, int col, float, float x1, float y1, float s1, float t1, float, float,
                    float, float, float x3, float y3, float s3, float t3, float, float, float,
                    float, int, int) {
  quads().push_back({col, x1, y1, x3, y3, s1 * 512, t1 * 512, s3 * 512, t3 * 512});
}
inline void wf_string(int color, float x, float y, const std::string& s, float, int) {
  texts().push_back({color, x, y, s});
}
inline void wf_number(int, float x, float y, float v, int dig, int dec, int) {
  numbers().push_back({x, y, v, dig, dec});
}
inline void wf_line(int, float, float, float, float, float) {}
inline void wf_rect(int, float, float, float, float, float) {}
inline void wf_gray(float, float, float, float, float) {}
inline void wf_swap() {}
inline void wf_zoom(int) {}
inline void wf_alert(const alert_report_struct& r) { alerts().push_back(r); }

// The file browser the choosers open: answers with `file` and `path`, or cancels.
struct browser_answer_struct {
  bool choose = false;
  std::string file, path;
  int calls = 0;
};
inline browser_answer_struct& browser() {
  static browser_answer_struct b;
  return b;
}
inline int wf_browser(int, int, std::string* file, std::string* path) {
  ++browser().calls;
  if (!browser().choose) return 0;
  *file = browser().file;
  *path = browser().path;
  return 1;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::make_unique<saved_struct>(saved_struct{veh[0], flt[0], stg, stl, con});
    app_program = PROG_AVIORNA;
    old_widgets_ = BTN_set_backend({&wf_quad, &wf_string, &wf_swap, &wf_zoom});
    old_values_ = BTN_set_values_backend(
        {&wf_string, &wf_number, &wf_line, &wf_rect, &wf_rect, &wf_gray});
    old_browser_ = BTN_set_file_browser(&wf_browser);
    old_alert_ = MACIBM_set_alert_display(&wf_alert);
    browser() = browser_answer_struct{};
    alerts().clear();
    clear_acf(0);
    clear_flt(0);
    CON_set_units(con);
    active_popup_code = select_popup_code = popup_menu_select = 0;
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    mnw.y_res_now = 768;
    release();
  }
  void TearDown() override {
    BTN_set_backend(old_widgets_);
    BTN_set_values_backend(old_values_);
    BTN_set_file_browser(old_browser_);
    MACIBM_set_alert_display(old_alert_);
    veh[0] = saved_->veh;
    flt[0] = saved_->flt;
    stg = saved_->stg;
    stl = saved_->stl;
    con = saved_->con;
  }

  // Opens window `id` of the given size at (x, y).
  static void open_window(int id, float x, float y, float dx, float dy) {
    mnw.top_win = id;
    mnw.win_x = x, mnw.win_y = y;
    mnw.win_dx = dx, mnw.win_dy = dy;
  }
  // The mouse away from everything, no button.
  static void release() {
    mnw.mx = mnw.my = -1000.0f;
    mnw.mouse_clicked = mnw.now_dragging = 0;
  }
  // One frame of `manager` with the mouse at (x, y): `click` presses this frame, `drag` holds.
  static void frame(void (*manager)(), float x = -1000.0f, float y = -1000.0f, bool click = false,
                    bool drag = false) {
    quads().clear();
    texts().clear();
    numbers().clear();
    mnw.mx = x, mnw.my = y;
    mnw.mouse_clicked = click;
    mnw.now_dragging = click || drag;
    manager();
    release();
  }

  static const text_seen* text(const std::string& s) {
    for (const text_seen& t : texts())
      if (t.text == s) return &t;
    return nullptr;
  }
  static bool from_cell(const quad_seen& q, const ui_texel_rect_struct& r) {
    return q.s0 >= r.s0 - 1e-3f && q.s1 <= r.s1 + 1e-3f && q.t0 >= r.t0 - 1e-3f &&
           q.t1 <= r.t1 + 1e-3f;
  }
  // The quads cut from a cell whose screen box crosses the height y.
  static std::vector<quad_seen> quads_at(const ui_texel_rect_struct& r, float y) {
    std::vector<quad_seen> out;
    for (const quad_seen& q : quads())
      if (from_cell(q, r) && std::min(q.y0, q.y1) <= y && std::max(q.y0, q.y1) >= y)
        out.push_back(q);
    return out;
  }

 private:
  struct saved_struct {
    veh_struct veh;
    flt_struct flt;
    stg_struct stg;
    stl_struct stl;
    con_struct con;
  };
  std::unique_ptr<saved_struct> saved_;
  global_guard_class guard_;
  btn_backend_struct old_widgets_{};
  btn_values_backend_struct old_values_{};
  btn_file_browser_fn old_browser_ = nullptr;
  alert_display_fn old_alert_ = nullptr;
};

}  // namespace win_fixture
