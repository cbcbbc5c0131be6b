// Immediate-mode widgets: labels, texture elements, the three frame painters, window frames,
// tabs, push buttons, check and radio buttons, the two sliders and the map's pan-and-zoom disc.
//
// A widget is one call made by the manager of the open window every frame. It draws itself from
// cells of the interface image (shell/ui_texels.h) and from text, reads this frame's mouse from
// mnw (mx, my, mouse_clicked, now_dragging, menu_up, win_dx, win_dy, top_win), edits the
// variable the caller bound to it and returns 1 in the frame it was clicked or changed. Nothing
// lives between frames but the horizontal sliders' grab flag.
//
// Coordinates are window coordinates in logical units, x right, y up; a mouse test "inside" a
// rectangle includes its edges. Labels read "left|right{ help"; the help text goes to
// stl.help_message while the mouse is over a check box, radio button or horizontal slider.
//
// Main thread only; drawing needs the GL context unless a test back end is plugged in.
#pragma once
#include <string>
#include <vector>

// ---- labels -------------------------------------------------------------------------------------

// Splits "left|right{ help": label1 is the text before the last '|' that precedes the last '{',
// label2 the text between that '|' and the '{', help the text from two characters after the '{'
// (the '{' and the blank after it are dropped; empty when fewer than two characters follow).
// Without '|' all of it before the '{' is label1; without '{' the help is empty.
void label0to12h(const std::string& label0, std::string& label1, std::string& label2,
                 std::string& help);

// Where a label beside a control breaks into two lines: the ' ', '-' or '/' nearest the middle
// (length / 2, the earlier of two equally near), or -1 to keep one line. Labels of 12 characters
// or fewer, and those that (before their leading '-' was dropped) began with '-', stay on one
// line unless longer than 9999; a break at the first or the last index keeps one line too.
int BTN_label_break(const std::string& text, bool began_with_dash);

// Draws a label in colour 37: side 0 right-aligned ending at x, side 2 starting at x, both split
// in two lines when long (the first at y + 5, the second 10 below); side 1 one line from x. A
// leading '-' is not drawn and keeps the label on one line.
void BTN_util_draw_label(float x, float y, int side, const std::string& label);

// One texture element: the screen rectangle xc +- sdx, yc +- sdy from the interface-image texels
// sc +- sdx, tc +- sdy (one texel per unit), tinted with palette entry `color` (0 untinted).
void BTN_util_element(float xc, float yc, float sc, float tc, float sdx, float sdy, int color);

// ---- tiling -------------------------------------------------------------------------------------

// One piece of a tiled strip: screen span from the strip's start and texel span from the cell's
// start, along the tiled axis.
struct btn_tile_piece_struct {
  float x0, x1;
  float s0, s1;
};

// How the last middle piece, cut short at the end cap, takes its texels.
enum {
  BTN_CUT_STRETCH = 0,  // bars: texel end b + p (w - 2b) / (w - b), kept within b .. w - b
  BTN_CUT_ONE_TO_ONE = 1  // panels: one texel per unit, texel end b + p, at most w - b
};

// Cuts a strip of `length` units into the start cap (b units, texels 0..b), repeated middles
// (texels b..w - b) and the end cap (texels w - b..w), for a cell of w texels with caps of b.
// Pieces come out from the start; pieces of no length are left out, and a length that is not a
// finite number gives none.
std::vector<btn_tile_piece_struct> BTN_tile(float length, float w, float b, int cut_rule);

// A requested bar length taken to the nearest even number (halves away from zero).
float BTN_even_length(float length);

// ---- frame painters -----------------------------------------------------------------------------

// The vertical track (type 6 only) of a scroll bar: 20 wide, the requested length to the nearest
// even number plus 8, tiled along y from the bottom. A type other than 6 or a centre that is not
// a whole number is a fatal alert.
void BTN_frame0(int type, float x_center, float y_center, float dy_control);

// A horizontal bar of style 0..5 or 7..11 (UI_BAR_STYLES), centred on (x_center, y_center)
// (styles 0 and 1 sit 3 lower), the requested length to the nearest even number plus the style's
// shadow at both ends, tinted with `color`. Any other type is a fatal alert.
void BTN_frame1(int type, float x_center, float y_center, float dx_control, int color);

// A panel of style 11..18 (UI_PANEL_STYLES) whose face is x, y, dx, dy, painted past the face
// by the style's shadows, with the title label0 centred near its top; style 11 also draws the
// released close boxes unless no window or a modal shell window (996..999) is open. Any other
// type is a fatal alert naming the title.
void BTN_frame2(int type, float x, float y, float dx, float dy, const std::string& label0);

// ---- window frames ------------------------------------------------------------------------------

// The whole open window: a titled (bar nonzero, style 11) or plain (12) panel of win_dx by win_dy
// with win_name as title; then fill_type 1 a bar across the window 50 below its top, 19 nothing,
// any other an inner panel of that style at (10, 10) sized win_dx - 20 by win_dy - 40.
void BTN_fillwin(int bar, int fill_type);
// BTN_fillwin everywhere but the framebuffer pixels x..x+w-1, y..y+h-1, which the caller covers
// opaque itself (a kept picture put back, a view's opaque fill): every other pixel as the whole
// fill gives it, drawn through scissor strips round the hole. The scissor test and box are left
// as they were. An empty or negative hole draws the whole window.
void BTN_fillwin_around(int bar, int fill_type, int x, int y, int w, int h);

// A titled sub-panel of style win_type. Negative values take defaults: x and y 10, dx the rest of
// the window's width less 10, dy the rest of its height less 28 and a row of tabs tab_dy high.
// x2, y2 receive where the next panel goes: 10 past the right and the top edge.
void BTN_subwin(float tab_dy, int win_type, float x, float y, float dx, float dy,
                const std::string& str, float& x2, float& y2);

// The two close boxes of a titled window, released or pressed.
void BTN_zap_boxes(int pressed);

// ---- controls -----------------------------------------------------------------------------------

// A tab in column col, row row of the tab rows at the window's top. A click in x - 50 .. x + 40,
// y - 13 .. y + 13 of its centre sets tab_variable to tab_sel and returns 1.
int BTN_tab(int col, int row, int& tab_variable, int tab_sel, const std::string& label);

// A push button as wide as its label plus 21; `pressed` shows it latched. A click within
// +-width/2, +-10 of its centre while no menu is open returns 1; with show_press (and not
// latched) the pushed face is shown at once, buffers swapped, before the caller acts.
int BTN_action(float x_center, float y_center, int pressed, int show_press,
               const std::string& label0);

// A check box (is_radio 0) or radio button at (x, y): a click in x +- 8, y - 4 .. y + 12 while
// no menu is open turns var 0 into 1 and anything else into 0, and returns 1.
int BTN_bool(float x, float y, int& var, const std::string& label0, int is_radio);

// A radio button for var == target: a click sets var to target and returns 1; clicking the one
// already chosen leaves var as it is and still returns 1.
int BTN_is_int(float x, float y, int& var, int target, const std::string& label0);

// A scroll bar from lo_y to hi_y over the indices lo_ind (top) .. hi_ind (bottom). Clicks on the
// arrows step center_index by one; dragging on the track sets it from the mouse and returns 1.
// An empty range (lo_ind >= hi_ind) draws only the track and leaves the index alone.
int BTN_vert_slider(float x_center, float lo_y, float hi_y, int lo_ind, int hi_ind,
                    int& center_index);

// A slider over data1 .. data2 from x to x + dx_max, filled in colour col (11: no fill) up to
// `data`; overwrite is shown above it. With allow_change, dragging sets data from the mouse and
// returns 1 (see the frame table in btn_widgets.cpp).
int BTN_horz_slider(float x, float y, float dx_max, int col, float data1, float data2,
                    float& data, int allow_change, const std::string& label0,
                    const std::string& overwrite);

// The map's pan disc with its zoom buttons below, centred at (x, y). A click on a zoom button
// sends the zoom-out (31746) or zoom-in (31745) command to the map zoom; a click on the disc
// moves the map once towards the click.
void BTN_pan_zoom(float x, float y);

// ---- back end -----------------------------------------------------------------------------------

// What the widgets draw and command through. A null member uses the real one: OGL_2dquad,
// OGL_string and OGL_sbuf; a null zoom does nothing. Each program that shows a map control
// installs its map command entry here at start. Tests plug in recorders.
struct btn_backend_struct {
  void (*quad)(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2,
               float y2, float s2, float t2, float x3, float y3, float s3, float t3, float x4,
               float y4, float s4, float t4, int num_tex, int alB);
  void (*string)(int color, float x, float y, const std::string& input, float dx, int charset);
  void (*swap)();
  void (*zoom)(int command);
};

// Installs a back end and returns the one it replaces.
btn_backend_struct BTN_set_backend(const btn_backend_struct& backend);

// Map zoom commands.
inline constexpr int BTN_ZOOM_IN = 31745;
inline constexpr int BTN_ZOOM_OUT = 31746;
