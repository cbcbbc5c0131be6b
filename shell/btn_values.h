// Widgets that edit values: digit-by-digit number fields, a read-only number, the pop-up text
// list, the long scrolling name list of the file browser and the airport and navaid windows,
// the file selector and the one-line text field.
//
// They follow the widgets of shell/btn_widgets.h: one call per frame from the open window's
// manager, window coordinates in logical units with y up, this frame's input from mnw, result 1
// in the frame of a change. What each widget decides (which digit a click hits, clamping, how a
// list string splits, where the open pop-up stands, which row the mouse is on, who has the
// keyboard) lives in the BTN_*_step and layout functions below, which take the frame's input
// and return the new values; the widgets apply them and draw. Tests call those directly.
//
// Keyboard entry: mnw.entry_field holds the id of the field that has the keyboard (-1 none) and
// C_s_input the text being typed; the frame loop appends and deletes characters and ends typing.
// Pop-up lists: active_popup_code is the open list, select_popup_code the list whose item was
// just chosen from menu 1519 and popup_menu_select that item.
//
// Main thread only; drawing needs the GL context unless a test binds the widgets' drawing
// records (BTN_set_backend, BTN_set_values_backend) elsewhere.
#pragma once
#include <string>
#include <vector>

struct mnw_struct;
struct menu_struct;

// ---- digit fields -------------------------------------------------------------------------------

// How many units one digit column of a number field takes.
inline constexpr float BTN_DIGIT_DX = 10.0f;

// The place value of digit i (0 the leftmost) of a field of `dig` digits, `dec` after the point.
double BTN_place_value(int dig, int dec, int i);

// The largest value `dig` digits with `dec` decimals show (99.9 for 3 and 1); dig 1..10.
double BTN_flt_hi(int dig, int dec);

// What one frame of a number field decided.
struct btn_digit_step_struct {
  double var;      // the new value, always within lo..hi
  int changed;     // a digit was clicked
  int show_help;   // the mouse is on the field's help zone
};

// One frame of a number field at (x, y): a click above y + 3 on digit column i adds its place
// value, below subtracts it (on a border both columns act); nothing reacts while a pull-down menu
// is open or outside x .. x + 10 dig, y - 18 .. y + 24. The value is then brought within lo..hi.
btn_digit_step_struct BTN_digit_step(const mnw_struct& m, float x, float y, double var, int dig,
                                     int dec, double lo, double hi);

// A value field's frame with `num_boxes` pairs of digit arrows, the first box_os past the start.
void BTN_util_draw_boxed_button(float x_center, float y_center, float dx_control, float box_os,
                                int num_boxes);

// A field of `dig` digits (at most 10), `dec` after the point, kept within lo..hi in every frame.
int BTN_flt_range(float x, float y, float& var, int dig, int dec, float lo, float hi,
                  const std::string& label0);

// As BTN_flt_range over everything the digits can show; negative values too when sign != 0.
int BTN_flt(float x, float y, float& var, int dig, int dec, int sign, const std::string& label0);

// An int edited with no decimals; the result is truncated toward zero. Values beyond a float's
// exact range survive being drawn.
int BTN_int_range(float x, float y, int& var, int dig, float lo, float hi,
                  const std::string& label0);

// The same field read-only, without arrows.
void BTN_display_number(float x, float y, float var, int dig, int dec, const std::string& label0);

// ---- pop-up text list ---------------------------------------------------------------------------

inline constexpr int BTN_TEXTLIST_MAX = 300;  // items of one list
inline constexpr float BTN_POPUP_ITEM_DY = 12.0f;

// The items of a list string: each '-' starts the next item. A '|' ("Found | char in text
// string!") or more than 300 items ("BTN_text_list overflow!") are fatal alerts.
std::vector<std::string> BTN_textlist_items(const std::string& stl_list,
                                            const std::string& label0);

// The list's code: trunc(x + y * 1024).
int BTN_popup_code(float x, float y);

// The pop-up state the lists share.
struct btn_popup_state_struct {
  int active_popup_code;
  int select_popup_code;
  int popup_menu_select;
};

// What one frame of a pop-up list decided.
struct btn_textlist_step_struct {
  int sel;                // the selection, within 0..max_index
  int changed;            // a choice from the menu was taken
  int is_open;            // the list is the open one: lay it out as menu 1519
  int show_help;          // closed, with the mouse on the button
  btn_popup_state_struct popup;  // the shared state after this frame
};

// One frame of the list at (x, y) of items 0..max_index whose widest is max_dx.
btn_textlist_step_struct BTN_textlist_step(const mnw_struct& m, const btn_popup_state_struct& p,
                                           float x, float y, int sel, int max_index, int max_dx);

// Lays the open list out into `popup` (the menu 1519 entry): the chosen item on the button, the
// others 12 apart above and below it, items cut to the menu's item length. Returns the selection
// for the next frame: moved by one item when the list runs below 0 or above screen_top.
int BTN_popup_layout(float x, float y, int sel, const std::vector<std::string>& items, int max_dx,
                     float screen_top, menu_struct& popup);

// The command code pop-up items carry: no plug-in claims it.
inline constexpr int BTN_POPUP_ITEM_CODE = -1;

// A button showing item `sel` of stl_list that opens the whole list; 1 in the frame a choice is
// taken.
int BTN_textlist(float x, float y, int& sel, const std::string& stl_list, const std::string& label0);

// ---- long name list -----------------------------------------------------------------------------

// The list types: names from fetchFunc, navaids, airports, and the browser's listings.
inline constexpr int BTN_LIST_FETCH = 992;
inline constexpr int BTN_LIST_NAVAIDS = 993;
inline constexpr int BTN_LIST_AIRPORTS = 994;
inline constexpr int BTN_LIST_FILES = 995;
inline constexpr int BTN_LIST_OPEN = 998;
inline constexpr int BTN_LIST_SAVE = 999;

inline constexpr float BTN_LIST_ROW_DY = 10.0f;

// Where a list stands: x, y to whole units, the default width and height applied.
struct btn_list_geom_struct {
  float x, y, dx, dy;
  float bottom, top;
  int span;  // rows drawn each side of the middle one
};
btn_list_geom_struct BTN_list_geometry(float x, float y, float dx, float dy);

// The entry the mouse row shows: ctr_index - (my - y) / 10 to the nearest integer.
int BTN_list_row_index(int ctr_index, float y, float my);

// One drawn row: the entry and the row's height.
struct btn_list_row_struct {
  int entry;
  float y;
};
// Rows from the top down, only entries within ind1..ind2.
std::vector<btn_list_row_struct> BTN_list_rows(const btn_list_geom_struct& g, int ctr_index,
                                               int ind1, int ind2);

// Which search field a click hits for navaid and airport lists: 0 names, 1 identifiers, -1 none.
int BTN_search_field_hit(float x, float y, float mx, float my);

// The identifier field's text: cut to 4 characters and upper-cased.
std::string BTN_id_field_text(const std::string& text);

// The first index from 0 up to ind2 whose name, lower-cased, is not below the lower-cased text;
// ind2 when none is.
template <class F>
int BTN_name_search(const std::string& text, int ind2, F&& name_of);

// What one frame of a long list decided.
struct btn_list_step_struct {
  int ctr_index, hil_index;
  int clicked;        // an entry (or a search field) was clicked
  int entry_field;    // who has the keyboard after this frame
  int clear_input;    // a search field was just clicked: start from an empty buffer
};
// Mouse over the rows moves the highlight, a click there centres the clicked entry; for navaid
// and airport lists a click on a search field gives it the keyboard. Indices are not yet limited.
btn_list_step_struct BTN_list_step(const mnw_struct& m, const btn_list_geom_struct& g,
                                   int win_type, int ctr_index, int hil_index);

// The list itself; str_input is the typing buffer of the search fields (C_s_input).
int BTN_big_name_list(int win_type, float x, float y, float dx, float dy, int& ctr_index,
                      int& hil_index, int ind1, int ind2, char* str_input,
                      std::string (*fetchFunc)(int));

// ---- file selector ------------------------------------------------------------------------------

// Where the folder button reacts: 1 with the mouse inside x - 28 .. x - 6, y - 8 .. y + 12.
int BTN_select_file_hit(float x, float y, float mx, float my);

// A field showing stl_file with a folder button that opens the browser; 1 when it was used.
int BTN_select_file(float x, float y, std::string& stl_file, std::string& stl_path, int file_type,
                    int open_save, const std::string& label0);

// The same for 500-byte C buffers. A choice that does not fit them is refused with an alert
// ("This path is too long to use."): the result is then 0 and both buffers stay as they were.
int BTN_select_file(float x, float y, char* c_file, char* c_path, int file_type, int open_save,
                    const std::string& label0);

// After a 1 from BTN_select_file: 1 when its browser ended with a file chosen (and, for the C
// buffers, taken), 0 when it was cancelled or refused.
int BTN_select_file_chosen();

// Runs the file browser (the real one unless a test plugged in its own) for a window's own button.
int BTN_file_browser(int open_save, int file_type, std::string* file, std::string* path);

// The browser the file selector and BTN_file_browser open: the shell's own (dialog_opensave) in
// every program; a test plugs in one that answers at once. Returns the one it replaces.
using btn_file_browser_fn = int (*)(int open_save, int file_type, std::string* file,
                                    std::string* path);
btn_file_browser_fn BTN_set_file_browser(btn_file_browser_fn browser);

// ---- one-line text field -----------------------------------------------------------------------

// What one frame of a text field decided.
struct btn_entry_step_struct {
  int entry_field;   // who has the keyboard after this frame
  int result;        // the field took the keyboard
  int load_buffer;   // copy the field's text into the typing buffer
  int take_buffer;   // the field copies the buffer into its text (and draws the caret)
};

// One frame of a field of `dim` bytes at (x, y) with the id this_field. In the simulator's world
// view (top_win 0) the field takes the buffer whoever has the keyboard.
btn_entry_step_struct BTN_enterstring_step(const mnw_struct& m, float x, float y, int dim,
                                           int this_field);

// The buffer cut to what a field of `dim` bytes keeps (dim - 1 characters).
std::string BTN_entry_cut(const char* buffer, int dim);

int BTN_enterstring(float x, float y, std::string& input, int dim, int this_field,
                    const std::string& label0);
// chr_input is a buffer of dim bytes.
int BTN_enterstring(float x, float y, char* chr_input, int dim, int this_field,
                    const std::string& label0);

// ---- the widgets' drawing ----------------------------------------------------------------------

// The widgets' drawing record: what the value widgets draw through besides the quads of
// BTN_set_backend (shell/btn_widgets.h). It starts bound to the shell's primitives (OGL_string,
// OGL_number, OGL_line, OGL_fillrect, OGL_framerect, OGL_grayrect) and no program rebinds it; a
// test binds recorders, or drawing that does nothing, and puts back the record it was answered.
struct btn_values_backend_struct {
  void (*string)(int color, float x, float y, const std::string& input, float dx, int charset);
  void (*number)(int color, float x, float y, float input, int dig, int dec, int charset);
  void (*line)(int color, float alpha, float x1, float y1, float x2, float y2);
  void (*fillrect)(int color, float alpha, float x, float y, float dx, float dy);
  void (*framerect)(int color, float alpha, float x, float y, float dx, float dy);
  void (*grayrect)(float x1, float y1, float x2, float y2, float rat);
};
// Replaces the whole record (copied; a null entry keeps the shell's primitive) and answers the
// one it replaces.
btn_values_backend_struct BTN_set_values_backend(const btn_values_backend_struct& backend);

// ---- template definitions ------------------------------------------------------------------------

std::string BTN_lower(const std::string& text);

template <class F>
int BTN_name_search(const std::string& text, int ind2, F&& name_of) {
  const std::string want = BTN_lower(text);
  for (int i = 0; i < ind2; ++i)
    if (BTN_lower(name_of(i)).compare(want.c_str()) >= 0) return i;
  return ind2;
}
