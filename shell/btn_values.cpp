// Value fields, the pop-up list, the long name list, the file selector and the text field. The
// step and layout functions decide; the widgets apply their results and draw. See btn_values.h.
#include "shell/btn_values.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/alert.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/scan.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "shell/btn_values_internal.h"
#include "shell/btn_widgets.h"
#include "shell/dialog_opensave.h"
#include "shell/event_proc.h"
#include "shell/menus.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"


namespace {

// Fills each null entry with the shell's primitive rather than with whatever is bound at the
// moment. Every record stored in g_backend passes through here, so the draw_ helpers below call
// its pointers without a null test.
btn_values_backend_struct values_backend_filled(btn_values_backend_struct b) {
  if (!b.string) b.string = OGL_string;
  if (!b.number) b.number = OGL_number;
  if (!b.line) b.line = OGL_line;
  if (!b.fillrect) b.fillrect = OGL_fillrect;
  if (!b.framerect) b.framerect = OGL_framerect;
  if (!b.grayrect) b.grayrect = OGL_grayrect;
  return b;
}
// An empty record comes back fully filled, so drawing works before anyone calls
// BTN_set_values_backend.
btn_values_backend_struct g_backend = values_backend_filled({});

int real_browser(int open_save, int file_type, std::string* file, std::string* path) {
  return dialog_opensave(open_save, file_type, file, path);
}
btn_file_browser_fn g_browser = &real_browser;
// Whether the browser of the last folder-button click ended with a choice.
int g_last_choice = 0;

// How far the open pop-up list has been moved to fit the screen, and for which list: the caller's
// selection changes only when an item is chosen.
int g_popup_shift = 0;
// 0 stands for no list; BTN_textlist resets the shift when this differs from the code of the list
// that is open.
int g_popup_shift_code = 0;

// Empty text never reaches the backend, so a recorder bound by a test sees no call for it.
void draw_string(int color, float x, float y, const std::string& text, int charset) {
  if (text.empty()) return;
  g_backend.string(color, x, y, text, OGL_NO_WRAP, charset);
}
void draw_number(int color, float x, float y, float v, int dig, int dec, int charset) {
  g_backend.number(color, x, y, v, dig, dec, charset);
}
void draw_line(int color, float alpha, float x1, float y1, float x2, float y2) {
  g_backend.line(color, alpha, x1, y1, x2, y2);
}
void draw_fillrect(int color, float alpha, float x, float y, float dx, float dy) {
  g_backend.fillrect(color, alpha, x, y, dx, dy);
}
void draw_framerect(int color, float alpha, float x, float y, float dx, float dy) {
  g_backend.framerect(color, alpha, x, y, dx, dy);
}
void draw_grayrect(float x1, float y1, float x2, float y2, float rat) {
  g_backend.grayrect(x1, y1, x2, y2, rat);
}

// Draws an atlas rectangle centred on (xc, yc) at its own size; BTN_util_element is given half
// extents, hence the factors of 0.5.
void element(const ui_texel_rect_struct& r, float xc, float yc, int color) {
  BTN_util_element(xc, yc, UI_rect_sc(r), UI_rect_tc(r), 0.5f * UI_rect_width(r),
                   0.5f * UI_rect_height(r), color);
}

// Both ends count as inside, so two zones that share a border both react on it. A NaN coordinate
// is never inside.
bool inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

// A negative exponent takes the reciprocal of the positive power instead of dividing step by step:
// for -2 the loop builds 100 and returns 1 / 100.
double pow10i(int k) {
  double p = 1.0;
  for (int i = 0; i < (k < 0 ? -k : k); ++i) p *= 10.0;
  return k < 0 ? 1.0 / p : p;
}

// The whole part of a value, within the int range.
int trunc_to_int(double v) {
  // NaN is the one value unequal to itself. It and the two range ends are handled before the cast,
  // because converting a double that does not fit an int is undefined behaviour.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(std::trunc(v));
}

// The search fields of the long list belong to the simulator and the scenery editor.
bool list_has_search_fields(int win_type) {
  // Both tests must pass: the list type has to be navaids or airports, and the running program
  // must be neither of the two named below. Clicks (BTN_list_step) and drawing (BTN_big_name_list)
  // both ask here, so they agree on whether the fields exist.
  if (win_type != BTN_LIST_NAVAIDS && win_type != BTN_LIST_AIRPORTS) return false;
  return app_program != PROG_HULLCRAFT && app_program != PROG_CAMBREL;
}

// The world-view form of the text field exists only in the simulator.
bool world_view_field() { return is_sim() && mnw.top_win == 0; }

}  // namespace

// The record handed back is already filled, so passing it in again later restores exactly the
// earlier drawing.
btn_values_backend_struct BTN_set_values_backend(const btn_values_backend_struct& backend) {
  const btn_values_backend_struct old = g_backend;
  g_backend = values_backend_filled(backend);
  return old;
}

std::string BTN_lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) xchr_to_lower(&c);
  return out;
}

// ---- digit fields -------------------------------------------------------------------------------

double BTN_place_value(int dig, int dec, int i) { return pow10i(dig - 1 - dec - i); }

double BTN_flt_hi(int dig, int dec) { return (pow10i(dig) - 1.0) / pow10i(dec); }

// Works only on its arguments and returns the outcome; digit_field stores the value and the help
// text. The field takes 10 units per digit, so with x = 100 and dig = 3 it reacts from 100 to 130.
btn_digit_step_struct BTN_digit_step(const mnw_struct& m, float x, float y, double var, int dig,
                                     int dec, double lo, double hi) {
  btn_digit_step_struct r{var, 0, 0};
  if (m.menu_up == -1 && inside(m.mx, x, x + BTN_DIGIT_DX * dig) &&
      inside(m.my, y - 18.0f, y + 24.0f)) {
    // The help zone is the strip of the digits themselves, narrower than the click zone, which
    // also takes in the arrows above and below.
    if (inside(m.my, y - 2.0f, y + 8.0f)) r.show_help = 1;
    if (m.mouse_clicked) {
      const bool up = m.my >= y + 3.0f;
      for (int i = 0; i < dig; ++i)
        if (inside(m.mx, x + BTN_DIGIT_DX * i, x + BTN_DIGIT_DX * (i + 1))) {
          // With 3 digits, 1 of them decimal, the columns are worth 10, 1 and 0.1. A click 15
          // units right of x falls in column 1 and moves the value by 1; one exactly 10 right
          // touches columns 0 and 1 and moves it by 11.
          const double place = BTN_place_value(dig, dec, i);
          r.var += up ? place : -place;
        }
      // Set for a click anywhere in the zone, even when the limits below bring the value back to
      // what it was.
      r.changed = 1;
    }
  }
  // Runs in every frame, with or without a click, so a value that arrives out of range is
  // corrected while changed stays 0.
  if (r.var < lo) r.var = lo;
  if (r.var > hi) r.var = hi;
  return r;
}

// The arrow pairs are 10 apart, matching BTN_DIGIT_DX, and centred as a group on x_center +
// box_os. For digit_field, which passes x + 5 dig - 1 and an offset of 2, arrow i lands at x + 6 +
// 10 i, close to the middle of digit column i. With num_boxes 0 only the frame is drawn.
void BTN_util_draw_boxed_button(float x_center, float y_center, float dx_control, float box_os,
                                int num_boxes) {
  BTN_frame1(UI_BAR_VALUE, x_center, y_center, dx_control, 0);
  for (int i = 0; i < num_boxes; ++i) {
    const float xa = x_center + box_os + 5.0f + 10.0f * i - 5.0f * num_boxes;
    element(UI_VALUE_DEC, xa, y_center - 13.0f, 0);
    element(UI_VALUE_INC, xa, y_center + 15.0f, 0);
  }
}

namespace {

// The field of a number edited as a double: both the float and the int forms use it.
int digit_field(float x, float y, double& var, int dig, int dec, double lo, double hi,
                const std::string& label0) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  // The step comes before the drawing, so the number shown already includes this frame's click.
  const btn_digit_step_struct s = BTN_digit_step(mnw, x, y, var, dig, dec, lo, hi);
  if (s.show_help) stl.help_message = help;
  var = s.var;

  BTN_util_draw_boxed_button(x + 5.0f * dig - 1.0f, y + 3.0f, 10.0f * dig + 15.0f, 2.0f, dig);
  BTN_util_draw_label(x - 12.0f, y, 0, label1);
  BTN_util_draw_label(x + 10.0f * dig + 12.0f, y, 2, label2);
  draw_number(UI_COL_VALUE, x + 4.0f, y, static_cast<float>(var), dig, dec, CHARSET_MONO_WIDE);
  return s.changed;
}

}  // namespace

int BTN_flt_range(float x, float y, float& var, int dig, int dec, float lo, float hi,
                  const std::string& label0) {
  // The edit runs in double and is narrowed to float once, after the limits are applied.
  double v = var;
  const int result = digit_field(x, y, v, dig, dec, lo, hi, label0);
  var = static_cast<float>(v);
  return result;
}

int BTN_flt(float x, float y, float& var, int dig, int dec, int sign, const std::string& label0) {
  const double hi = BTN_flt_hi(dig, dec);
  // The sign has no column of its own: a signed field passes below zero by repeated subtraction,
  // down to the mirror image of its upper limit.
  const double lo = sign ? -hi : 0.0;
  double v = var;
  const int result = digit_field(x, y, v, dig, dec, lo, hi, label0);
  var = static_cast<float>(v);
  return result;
}

int BTN_int_range(float x, float y, int& var, int dig, float lo, float hi,
                  const std::string& label0) {
  // A double holds every int exactly. Only the copy handed to the drawing is narrowed to float, so
  // a large value such as 16777217 is not rounded merely by being displayed.
  double v = var;
  const int result = digit_field(x, y, v, dig, 0, lo, hi, label0);
  var = trunc_to_int(v);
  return result;
}

// Uses the same frame and caption positions as digit_field, so editable and read-only numbers line
// up. The mouse is not consulted and the help text goes unused.
void BTN_display_number(float x, float y, float var, int dig, int dec,
                        const std::string& label0) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  BTN_util_draw_boxed_button(x + 5.0f * dig - 1.0f, y + 3.0f, 10.0f * dig + 15.0f, 0.0f, 0);
  BTN_util_draw_label(x - 12.0f, y, 0, label1);
  BTN_util_draw_label(x + 10.0f * dig + 12.0f, y, 2, label2);
  draw_number(UI_COL_VALUE, x + 4.0f, y, var, dig, dec, CHARSET_MONO);
}

// ---- pop-up text list ---------------------------------------------------------------------------

std::vector<std::string> BTN_textlist_items(const std::string& stl_list,
                                            const std::string& label0) {
  // Starts with one item, so an empty string yields a single empty item and the result is never
  // empty; BTN_textlist and BTN_popup_layout index it on that basis. "Off-Low-High" gives three
  // items, and two dashes in a row give an empty one between them.
  std::vector<std::string> items(1);
  for (char c : stl_list) {
    if (c == '|') {
      __MACIBM_alert(0, "Found | char in text string!", stl_list, "", label0, ALERT_FATAL,
                     "btn_values", __LINE__);
      return items;
    }
    if (c != '-') {
      items.back() += c;
      continue;
    }
    // Tested before the new item is added, so 300 items pass and the dash that would start number
    // 301 raises the alert. If the alert returns, the caller gets the items split so far.
    if (static_cast<int>(items.size()) == BTN_TEXTLIST_MAX) {
      __MACIBM_alert(0, "BTN_text_list overflow!", stl_list, "", label0, ALERT_FATAL,
                     "btn_values", __LINE__);
      return items;
    }
    items.emplace_back();
  }
  return items;
}

// A list is identified by its position alone: at (200, 300) the code is 200 + 307200 = 307400. The
// position must therefore stay the same from the click that opens the list until its choice is
// collected, and two lists must not share one. The sum is done in double to keep the low digits of
// x.
int BTN_popup_code(float x, float y) {
  return static_cast<int>(std::trunc(static_cast<double>(x) + static_cast<double>(y) * 1024.0));
}

// Opens on a click, collects a choice, then reports whether the list is open, in that order. It
// never clears active_popup_code, so closing the list is not decided here. Only a copy of the
// shared state is changed; BTN_textlist writes it back.
btn_textlist_step_struct BTN_textlist_step(const mnw_struct& m, const btn_popup_state_struct& p,
                                           float x, float y, int sel, int max_index,
                                           int max_dx) {
  btn_textlist_step_struct r{};
  r.popup = p;
  // Limits a selection that is out of range for this item list, so the caller can index its items
  // with the result.
  r.sel = intlim(sel, 0, max_index);
  const int code = BTN_popup_code(x, y);
  // For a widest item of 60 this is 45, and the button reacts from x - 35 to x + 55, one unit
  // beyond the drawn frame on each side.
  const float half = 0.5f * max_dx + 15.0f;
  const bool on_button =
      inside(m.mx, x + 10.0f - half, x + 10.0f + half) && inside(m.my, y - 2.0f, y + 8.0f);
  if (m.mouse_clicked && code != r.popup.active_popup_code && on_button)
    r.popup.active_popup_code = code;
  // Clearing the code consumes the choice, so changed is reported in one frame only. The chosen
  // index is limited too, in case the item list is now shorter.
  if (r.popup.select_popup_code == code) {
    r.sel = intlim(r.popup.popup_menu_select, 0, max_index);
    r.popup.select_popup_code = 0;
    r.changed = 1;
  }
  r.is_open = r.popup.active_popup_code == code;
  r.show_help = !r.is_open && on_button;
  return r;
}

// Needs at least one item and sel within the list. Y grows upward, so item 0 is at the top. With
// five items, sel 1 and y 100, item 1 starts at 100, item 0 at 112 and item 4 at 64, and the box
// runs from 60 to 122.
int BTN_popup_layout(float x, float y, int sel, const std::vector<std::string>& items, int max_dx,
                     float screen_top, menu_struct& popup) {
  const int max_index = static_cast<int>(items.size()) - 1;
  popup.menu_prnt = -1;
  const int x1 = static_cast<int>(std::trunc(x - 0.5f * max_dx - 3.0f));
  const int y1 = static_cast<int>(std::trunc(y - (max_index - sel) * BTN_POPUP_ITEM_DY - 4.0f));
  popup.menux1 = static_cast<std::int16_t>(x1);
  popup.menux2 = static_cast<std::int16_t>(x1 + max_dx + 8);
  popup.menuy1 = static_cast<std::int16_t>(y1);
  popup.menuy2 = static_cast<std::int16_t>(y1 + max_index * 12 + 14);
  // Replaces all items with fresh ones, so nothing from the list shown before remains in the
  // shared menu entry.
  popup.item.assign(items.size(), item_struct{});
  for (int i = 0; i <= max_index; ++i) {
    item_struct& it = popup.item[i];
    it.item_name = items[i].substr(0, MENU_ITEM_MAX);
    it.item_code = BTN_POPUP_ITEM_CODE;
    it.is_korean = 0;
    it.itemx1 = popup.menux1;
    it.itemx2 = popup.menux2;
    const float yi = y - (i - sel) * BTN_POPUP_ITEM_DY;
    it.itemy1 = static_cast<std::int16_t>(std::trunc(yi));
    it.itemy2 = static_cast<std::int16_t>(std::trunc(yi + BTN_POPUP_ITEM_DY));
  }
  // A larger sel lifts the whole list by 12, a smaller one lowers it. With three items, y 10 and
  // sel 0, the last starts at -14, so 1 is returned; the next frame gives -2 and 2 is returned;
  // then it starts at 10 and the list rests. A list too tall for both ends gets +1 and -1 and
  // stays put. The result may leave the item range, so the caller limits it.
  int next = sel;
  if (popup.item[max_index].itemy1 < 0) ++next;
  if (popup.item[0].itemy2 > screen_top) --next;
  return next;
}

int BTN_textlist(float x, float y, int& sel, const std::string& stl_list,
                 const std::string& label0) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  const std::vector<std::string> items = BTN_textlist_items(stl_list, label0);
  const int max_index = static_cast<int>(items.size()) - 1;
  int max_dx = 0;
  // The width follows the widest item rather than the chosen one, so the button keeps its size
  // when the selection changes.
  for (const std::string& s : items) max_dx = std::max(max_dx, static_cast<int>(str_dx(s)));

  BTN_frame1(UI_BAR_POPUP, x + 10.0f, y + 5.0f, max_dx + 28.0f, UI_COL_WHITE);
  // The face with its shadow runs from x - max_dx / 2 - 6 to x + max_dx / 2 + 26: the captions
  // keep 3 units clear of it rather than touching its rim.
  BTN_util_draw_label(x - 0.5f * max_dx - 9.0f, y, 0, label1);
  BTN_util_draw_label(x + 0.5f * max_dx + 29.0f, y, 2, label2);

  // The shared pop-up globals go in as a copy and are written back below, which keeps the step
  // free of global state.
  const btn_textlist_step_struct s =
      BTN_textlist_step(mnw, {active_popup_code, select_popup_code, popup_menu_select}, x, y,
                        sel, max_index, max_dx);
  active_popup_code = s.popup.active_popup_code;
  select_popup_code = s.popup.select_popup_code;
  popup_menu_select = s.popup.popup_menu_select;
  sel = s.sel;
  if (s.show_help) stl.help_message = help;

  const int code = BTN_popup_code(x, y);
  if (s.is_open) {
    // Another list has opened since the shift was last used: it must start with its own selection
    // on the button, not with the previous list's offset.
    if (g_popup_shift_code != code) {
      g_popup_shift_code = code;
      g_popup_shift = 0;
    }
    if (static_cast<int>(menu.size()) > MENU_POPUP) {
      mnw.menu_up = MENU_POPUP;
      // The layout is given the shifted position while sel keeps the real choice, so moving the
      // list onto the screen never looks like a selection to the caller.
      const int shown = intlim(sel + g_popup_shift, 0, max_index);
      const int next = BTN_popup_layout(x, y, shown, items, max_dx,
                                        static_cast<float>(mnw.y_res_now), menu[MENU_POPUP]);
      // Stored relative to sel: with sel 2 and a returned 3 the shift becomes 1, and the next
      // frame lays the list out around item 3.
      g_popup_shift = next - sel;
    }
  } else {
    // Forgetting the code on closing makes the same list start unshifted when it is opened again.
    if (g_popup_shift_code == code) g_popup_shift_code = 0;
    const std::string& shown = items[sel];
    draw_string(UI_COL_MENU_TEXT, x - 0.5f * str_dx(shown), y, shown, CHARSET_PROP);
  }
  return s.changed;
}

// ---- long name list -----------------------------------------------------------------------------

btn_list_geom_struct BTN_list_geometry(float x, float y, float dx, float dy) {
  // A width or height of zero or less selects the io_ defaults. A given height is centred on y,
  // while the default one takes its bottom and top from separate offsets.
  btn_list_geom_struct g{};
  g.x = static_cast<float>(intround(x));
  g.y = static_cast<float>(intround(y));
  g.dx = dx <= 0.0f ? io_dx : dx;
  if (dy > 0.0f) {
    g.dy = dy;
    g.bottom = g.y - 0.5f * dy;
    g.top = g.y + 0.5f * dy;
  } else {
    g.dy = io_dy;
    g.bottom = g.y + io_y_bot;
    g.top = g.y + io_y_top;
  }
  // Rows are 10 high, so half the height holds dy / 20 of them, less one for a margin. A height of
  // 200 gives 9 rows each side, 19 in all, filling 190 of the 200.
  g.span = static_cast<int>(std::trunc(g.dy / 20.0f - 1.0f));
  return g;
}

// Rounding gives each row a band centred on its own height: 4 units above the middle is still the
// middle entry, 20 above is two entries earlier. The result can fall outside the list;
// BTN_big_name_list limits it at its end.
int BTN_list_row_index(int ctr_index, float y, float my) {
  return ctr_index - intround((my - y) / BTN_LIST_ROW_DY);
}

std::vector<btn_list_row_struct> BTN_list_rows(const btn_list_geom_struct& g, int ctr_index,
                                               int ind1, int ind2) {
  std::vector<btn_list_row_struct> rows;
  for (int i = -g.span; i <= g.span; ++i) {
    // Added in 64 bits, because ctr_index is not yet limited here and the sum could overflow an
    // int near its ends.
    const long long e = static_cast<long long>(ctr_index) + i;
    if (e < ind1 || e > ind2) continue;
    rows.push_back({static_cast<int>(e), g.y - BTN_LIST_ROW_DY * i});
  }
  return rows;
}

int BTN_file_icon_s(int file_code) {
  const int slot = UI_file_icon_slot(file_code);
  return slot < 0 ? -1 : UI_file_icon_rect(slot).s0;
}

// The zones match the two frames search_fields draws: 232 wide from x and 40 wide from x + 240,
// both centred on y - 128. The gap between them belongs to neither.
int BTN_search_field_hit(float x, float y, float mx, float my) {
  if (!inside(my, y - 138.0f, y - 118.0f)) return -1;
  if (inside(mx, x, x + 232.0f)) return 0;
  if (inside(mx, x + 240.0f, x + 280.0f)) return 1;
  return -1;
}

std::string BTN_id_field_text(const std::string& text) {
  std::string out = text.substr(0, 4);
  for (char& c : out) xchr_to_upper(&c);
  return out;
}

btn_list_step_struct BTN_list_step(const mnw_struct& m, const btn_list_geom_struct& g,
                                   int win_type, int ctr_index, int hil_index) {
  // Without a click the indices and the keyboard owner pass through unchanged, apart from the
  // highlight, which follows the mouse over the rows and keeps its last entry once the mouse
  // leaves.
  btn_list_step_struct r{ctr_index, hil_index, 0, m.entry_field, 0};
  if (inside(m.mx, g.x, g.x + g.dx) && inside(m.my, g.bottom, g.top)) {
    r.hil_index = BTN_list_row_index(r.ctr_index, g.y, m.my);
    if (m.mouse_clicked) {
      r.ctr_index = r.hil_index;
      r.clicked = 1;
    }
  }
  if (list_has_search_fields(win_type) && m.mouse_clicked) {
    const int field = BTN_search_field_hit(g.x, g.y, m.mx, m.my);
    if (field >= 0) {
      r.entry_field = field;
      r.clear_input = 1;
      r.clicked = 1;
    }
  }
  return r;
}

namespace {

// An index outside the source's range, or a missing fetchFunc, gives an empty name, which
// draw_string then skips. Types not listed fall through to the file table; BTN_big_name_list
// reports unknown types before asking for a name.
std::string list_name(int win_type, int e, std::string (*fetchFunc)(int)) {
  switch (win_type) {
    case BTN_LIST_FETCH:
      return fetchFunc ? fetchFunc(e) : std::string();
    case BTN_LIST_NAVAIDS:
      return e >= 0 && e < static_cast<int>(vec_nav.size()) ? vec_nav[e].nav_name : std::string();
    case BTN_LIST_AIRPORTS:
      return e >= 0 && e < static_cast<int>(vec_apt.size()) ? vec_apt[e].apt_name : std::string();
    default:
      return e >= 0 && e < FILE_LIST_MAX ? g_file[e] : std::string();
  }
}

std::string list_id(int win_type, int e) {
  const char* id = nullptr;
  if (win_type == BTN_LIST_NAVAIDS && e >= 0 && e < static_cast<int>(vec_nav.size()))
    id = vec_nav[e].nav_id;
  if (win_type == BTN_LIST_AIRPORTS && e >= 0 && e < static_cast<int>(vec_apt.size()))
    id = vec_apt[e].apt_id;
  // The length is capped at NAV_ID_CHARS, so an identifier that fills its array without a
  // terminating zero is still read within bounds.
  return id ? std::string(id, strnlen(id, NAV_ID_CHARS)) : std::string();
}

bool known_list_type(int win_type) {
  return win_type == BTN_LIST_FETCH || win_type == BTN_LIST_NAVAIDS ||
         win_type == BTN_LIST_AIRPORTS || win_type == BTN_LIST_FILES ||
         win_type == BTN_LIST_OPEN || win_type == BTN_LIST_SAVE;
}

bool is_file_list(int win_type) {
  return win_type == BTN_LIST_FILES || win_type == BTN_LIST_OPEN || win_type == BTN_LIST_SAVE;
}

// The typing part of the search fields: cut, jump, draw.
void search_fields(int win_type, const btn_list_geom_struct& g, int& ctr_index, int ind2,
                   char* str_input) {
  const float x = g.x, y = g.y;
  BTN_frame1(UI_BAR_VALUE, x + 116.0f, y - 128.0f, 232.0f, 0);
  BTN_frame1(UI_BAR_VALUE, x + 260.0f, y - 128.0f, 40.0f, 0);
  const int field = mnw.entry_field;
  // Both frames are drawn in any case, but text, caret and searching need one of the two fields to
  // own the keyboard. Otherwise the typing buffer holds some other field's text.
  if (field != 0 && field != 1) return;
  std::string text(str_input, strnlen(str_input, TEXT_MAX - 1));
  if (field == 1) {
    text = BTN_id_field_text(text);
    // The cut, upper-cased text goes back into the typing buffer, so surplus characters are
    // dropped for good instead of gathering behind the four shown.
    std::memcpy(str_input, text.c_str(), text.size() + 1);
  }
  // Searching only in a frame with a key press leaves the list free to be scrolled or clicked
  // between keystrokes; otherwise the typed text would pull it back every frame.
  if (mnw.key_hit) {
    if (field == 1) {
      get_index_from_id(text, mnw.search_type, &ctr_index, 0.0f, 0.0f);
    } else {
      // The search stops at the first name not below the text, so it lands sensibly only when the
      // names are in ascending order. The null fetchFunc is never used, since search fields exist
      // only for navaids and airports.
      ctr_index = BTN_name_search(text, ind2,
                                  [win_type](int e) { return list_name(win_type, e, nullptr); });
    }
  }
  const float tx = field == 0 ? x + 6.0f : x + 246.0f;
  draw_string(UI_COL_VALUE, tx, y - 132.0f, text, CHARSET_PROP);
  const float w = str_dx(text);
  draw_line(UI_COL_VALUE, mnw.pulse_alpha, tx + w, y - 126.0f, tx + w, y - 132.0f);
  MACIBM_keep_animating();  // the caret blinks
}

}  // namespace

int BTN_big_name_list(int win_type, float x, float y, float dx, float dy, int& ctr_index,
                      int& hil_index, int ind1, int ind2, char* str_input,
                      std::string (*fetchFunc)(int)) {
  const btn_list_geom_struct g = BTN_list_geometry(x, y, dx, dy);
  BTN_frame2(UI_PANEL_LIST, g.x, g.bottom, g.dx, g.dy, "");
  // An empty range leaves just the panel, with both indices, the keyboard owner and the typing
  // buffer untouched.
  if (ind2 < ind1) return 0;
  if (ind1 < ind2) {
    // The scroll bar's arrows stand past the ends of its range (the up arrow's top 19 above it,
    // the down arrow's foot 21 below) and its track is 20 wide: the range is set so that the
    // whole bar stands against the list's painted frame, exactly as high as the frame.
    const ui_panel_style_struct& frame = *UI_panel_style(UI_PANEL_LIST);
    const float frame_top = g.top + static_cast<float>(frame.shadow_dyt);
    const float frame_bottom = g.bottom - static_cast<float>(frame.shadow_dyb);
    const float frame_right = g.x + g.dx + static_cast<float>(frame.shadow_dx);
    BTN_vert_slider(frame_right + 10.0f, frame_bottom + 21.0f, frame_top - 19.0f, ind1, ind2,
                    ctr_index);
  }

  // Runs after the slider, so a click on a row is measured from the centre the slider has just
  // set.
  const btn_list_step_struct s = BTN_list_step(mnw, g, win_type, ctr_index, hil_index);
  ctr_index = s.ctr_index;
  hil_index = s.hil_index;
  mnw.entry_field = s.entry_field;
  // Must come before search_fields, which would otherwise take the previous field's text as the
  // start of the new one.
  if (s.clear_input && str_input) str_input[0] = 0;

  if (list_has_search_fields(win_type) && str_input)
    search_fields(win_type, g, ctr_index, ind2, str_input);

  // The centre may still lie outside ind1..ind2 here; BTN_list_rows leaves out the entries that do
  // not exist, so nothing invalid is drawn.
  for (const btn_list_row_struct& row : BTN_list_rows(g, ctr_index, ind1, ind2)) {
    if (!known_list_type(win_type)) {
      __MACIBM_alert(0, "Bad big_name_list type!", "", "", "", ALERT_FATAL, "btn_values",
                     __LINE__);
      continue;
    }
    const int e = row.entry;
    draw_string(UI_COL_VALUE, g.x + 20.0f, row.y - 3.0f, list_name(win_type, e, fetchFunc),
                CHARSET_PROP);
    if (win_type == BTN_LIST_NAVAIDS || win_type == BTN_LIST_AIRPORTS)
      draw_string(UI_COL_VALUE, g.x + 242.0f, row.y - 3.0f, list_id(win_type, e), CHARSET_PROP);
    if (is_file_list(win_type) && e >= 0 && e < FILE_LIST_MAX) {
      const int slot = UI_file_icon_slot(g_file_type[e]);
      if (slot >= 0) element(UI_file_icon_rect(slot), g.x + 10.0f, row.y, UI_COL_WHITE);
    }
    if (e == hil_index)
      draw_fillrect(11, 0.25f, g.x + 18.0f, row.y - 5.0f, g.dx - 22.0f, BTN_LIST_ROW_DY);
  }
  // Marks the middle row, where ctr_index stands. It is fixed to the panel while the names move
  // through it.
  draw_framerect(UI_COL_VALUE, 1.0f, g.x + 18.0f, g.y - 5.0f, g.dx - 22.0f, 11.0f);

  // Limited last, whatever moved the indices. With a range from 0 and the centre on 2, a click 50
  // units above the middle gives -3, which ends as 0, and the call still returns 1.
  ctr_index = intlim(ctr_index, ind1, ind2);
  hil_index = intlim(hil_index, ind1, ind2);
  return s.clicked;
}

// ---- file selector ------------------------------------------------------------------------------

int BTN_file_browser(int open_save, int file_type, std::string* file, std::string* path) {
  return g_browser(open_save, file_type, file, path);
}

btn_file_browser_fn BTN_set_file_browser(btn_file_browser_fn browser) {
  const btn_file_browser_fn old = g_browser;
  g_browser = browser;
  return old;
}

int BTN_select_file_hit(float x, float y, float mx, float my) {
  return inside(mx, x - 28.0f, x - 6.0f) && inside(my, y - 8.0f, y + 12.0f) ? 1 : 0;
}

// The name is drawn before the click is handled, so a newly chosen file appears on the next call.
// The result tells that the button was used, even if the browser was cancelled;
// BTN_select_file_chosen tells the two apart.
int BTN_select_file(float x, float y, std::string& stl_file, std::string& stl_path, int file_type,
                    int open_save, const std::string& label0) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  // The folder button reaches 30 left of x: the caption ends a step further, so the two never
  // touch.
  BTN_util_draw_label(x - 32.0f, y, 0, label1);
  element(UI_FOLDER_BUTTON, x - 17.0f, y + 3.0f, 0);
  BTN_frame1(UI_BAR_VALUE, x + 142.0f, y + 3.0f, 300.0f, 0);
  draw_string(UI_COL_VALUE, x, y, stl_file, CHARSET_PROP);
  BTN_util_draw_label(x + 300.0f, y, 1, label2);

  if (!BTN_select_file_hit(x, y, mnw.mx, mnw.my)) return 0;
  stl.help_message = help;
  if (!mnw.mouse_clicked) return 0;
  // The browser works directly on the caller's strings. With no browser bound the click counts as
  // one that ended without a choice.
  g_last_choice = g_browser ? (g_browser(open_save, file_type, &stl_file, &stl_path) ? 1 : 0) : 0;
  return 1;
}

// One flag serves all file selectors and changes only on a click, so it must be read right after a
// BTN_select_file that returned 1.
int BTN_select_file_chosen() { return g_last_choice; }

int BTN_select_file(float x, float y, char* c_file, char* c_path, int file_type, int open_save,
                    const std::string& label0) {
  // The work is done on copies, so the caller's buffers stay intact until both results are known
  // to fit. The cap on the length keeps an unterminated buffer from being read past its end.
  std::string file(c_file, strnlen(c_file, TEXT_MAX - 1));
  std::string path(c_path, strnlen(c_path, TEXT_MAX - 1));
  const int result = BTN_select_file(x, y, file, path, file_type, open_save, label0);
  // A choice the caller's buffers cannot hold is refused rather than cut or fatal.
  if (file.size() >= static_cast<size_t>(TEXT_MAX) ||
      path.size() >= static_cast<size_t>(TEXT_MAX)) {
    __MACIBM_alert(mnw.top_win, "This path is too long to use.", path, "", "", ALERT_WARN,
                   "btn_values", __LINE__);
    g_last_choice = 0;
    return 0;
  }
  // Reached only when both texts fit with their terminating zero, so file and path are replaced
  // together and never end up from different choices.
  C_to_C(file.c_str(), c_file);
  C_to_C(path.c_str(), c_path);
  return result;
}

// ---- one-line text field -----------------------------------------------------------------------

btn_entry_step_struct BTN_enterstring_step(const mnw_struct& m, float x, float y, int dim,
                                           int this_field) {
  btn_entry_step_struct r{m.entry_field, 0, 0, 0};
  // A click on the field that already has the keyboard is ignored: loading the buffer again would
  // serve no purpose while the user is typing in it.
  if (m.mouse_clicked && inside(m.mx, x, x + 6.0f * dim) && inside(m.my, y, y + 8.0f) &&
      m.entry_field != this_field) {
    r.entry_field = this_field;
    r.result = 1;
    r.load_buffer = 1;
    // Leaves before take_buffer can be set. In this frame the buffer still holds the previous
    // owner's text, and taking it would overwrite this field.
    return r;
  }
  const bool world = is_sim() && m.top_win == 0;
  r.take_buffer = world || m.entry_field == this_field;
  return r;
}

std::string BTN_entry_cut(const char* buffer, int dim) {
  // One byte is kept for the terminating zero: a field of 8 bytes keeps 7 characters, and one of 1
  // byte or less keeps none. The typing buffer's own size caps the length as well.
  const size_t keep = dim > 1 ? static_cast<size_t>(dim - 1) : 0;
  return std::string(buffer, strnlen(buffer, keep < TEXT_MAX - 1 ? keep : TEXT_MAX - 1));
}

int BTN_enterstring(float x, float y, std::string& input, int dim, int this_field,
                    const std::string& label0) {
  const bool world = world_view_field();
  int color = UI_COL_VALUE;
  if (!world) {
    BTN_frame1(UI_BAR_VALUE, x + 3.0f * dim - 2.0f, y + 3.0f, 6.0f * dim + 10.0f, 0);
    BTN_util_draw_label(x + 6.0f * dim + 6.0f, y, 2, label0);
  } else {
    draw_grayrect(x - 2.0f, y - 3.0f, x + 6.0f * dim + 2.0f, y + 8.0f, 0.5f);
    color = UI_COL_TEXT_DARK;
  }
  // Draws the text as it stood after the last call. The caret below is placed from that same text,
  // before the buffer is taken, so the two match within a frame.
  draw_string(color, x, y, input, CHARSET_MONO);

  const btn_entry_step_struct s = BTN_enterstring_step(mnw, x, y, dim, this_field);
  mnw.entry_field = s.entry_field;
  if (s.load_buffer) {
    // A text longer than the typing buffer is cut rather than fatal: it may come from a file.
    C_to_C(input.c_str(), C_s_input, TEXT_MAX);
    return 1;
  }
  if (!s.take_buffer) return 0;
  // The text is monospaced at 6 units per character, the same pitch the field's width uses, so
  // five characters put the caret 31 units right of x.
  const float w = 6.0f * static_cast<float>(input.size());
  draw_line(color, mnw.pulse_alpha, x + 1.0f + w, y + 6.0f, x + 1.0f + w, y - 1.0f);
  MACIBM_keep_animating();  // the caret blinks
  input = BTN_entry_cut(C_s_input, dim);
  // Shortens the typing buffer to what the field kept, so characters typed past the limit vanish
  // instead of waiting to be deleted one by one.
  C_s_input[input.size()] = 0;
  return 0;
}

int BTN_enterstring(float x, float y, char* chr_input, int dim, int this_field,
                    const std::string& label0) {
  // Reads at most dim bytes, so a buffer without a terminating zero is not overrun. With dim of
  // zero or less the buffer is neither read nor written.
  std::string input(chr_input, strnlen(chr_input, dim > 0 ? static_cast<size_t>(dim) : 0));
  const int result = BTN_enterstring(x, y, input, dim, this_field, label0);
  if (dim > 0) C_to_C(input.c_str(), chr_input, dim);
  return result;
}
