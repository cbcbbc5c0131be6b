// Where the interface art lies in the interface image "interface.png", and what each region is.
//
// One table for both sides: the widgets and the menus cut their quads from these rectangles, and
// the default-data generator paints its art into the same rectangles, so the picture and the code
// that cuts it cannot drift apart.
//
// Texel coordinates of the 512 x 512 image: s counts columns from the left, t rows from the
// bottom row (the PNG's last row). A rectangle {s0, t0, s1, t1} covers columns s0 .. s1 - 1 and
// rows t0 .. t1 - 1, which is exactly what the texture coordinates s0/512 .. s1/512 sample with
// nearest filtering. The texture repeats: a row at or past 512 is row (t mod 512), so the top
// row of the bars at t 487..513 is row 0.
//
// Regions overlap only where one texel serves two uses (UI_SHARED_TEXELS); every other region
// stands alone. Palette swatches are single opaque texels the start-up reads the interface
// colours from.
#pragma once
#include "core/tex_refs.h"

inline constexpr int UI_IMAGE_SIDE = 512;  // the interface image is exactly this square

struct ui_texel_rect_struct {
  int s0, t0, s1, t1;
};

constexpr int UI_rect_width(const ui_texel_rect_struct& r) { return r.s1 - r.s0; }
constexpr int UI_rect_height(const ui_texel_rect_struct& r) { return r.t1 - r.t0; }
// Centre of a rectangle: the sc, tc a texture element is cut around.
constexpr float UI_rect_sc(const ui_texel_rect_struct& r) { return 0.5f * (r.s0 + r.s1); }
constexpr float UI_rect_tc(const ui_texel_rect_struct& r) { return 0.5f * (r.t0 + r.t1); }

// ---- glyph sheets ------------------------------------------------------------------------------
// Cells of 8 x 11 texels, 21 per row, cell c at column c mod 21 and row c div 21; cells 0..90.
// The proportional set (charset 100) on the left, the mono-spaced set (101, 102) beside it, whose
// glyphs stay at most 5 texels wide for the 6-unit pitch. Row 0 is also the top row of the bars
// of styles 0 and 1: the glyphs of the first cell row keep it transparent (no descenders).
inline constexpr int UI_GLYPH_DX = 8;
inline constexpr int UI_GLYPH_DY = 11;
inline constexpr int UI_GLYPHS_PER_ROW = 21;
inline constexpr int UI_GLYPH_CELLS = 91;
inline constexpr int UI_MONO_GLYPH_MAX_DX = 5;
inline constexpr ui_texel_rect_struct UI_GLYPHS_PROP{0, 0, 168, 55};
inline constexpr ui_texel_rect_struct UI_GLYPHS_MONO{168, 0, 336, 55};

// ---- bars tiled along x (BTN_frame1) -----------------------------------------------------------
// A bar cell is dx_tex long and dy_tex high from its lower-left texel (s_base, t_base); its caps
// are dx_border long at both ends and the middle between them is repeated. shadow_dx is the
// margin the painted bar runs past the requested length at each end.
struct ui_bar_style_struct {
  int type;
  int s_base, t_base;
  int dx_border;
  int dx_tex, dy_tex;
  int shadow_dx;
};

enum {
  UI_BAR_MENU = 0,         // the menu bar
  UI_BAR_WINDOW = 1,       // bar across a window
  UI_BAR_BUTTON = 2,       // push button face
  UI_BAR_BUTTON_DOWN = 3,  // pushed (or latched) button face
  UI_BAR_SMALL = 4,        // small bar: progress track
  UI_BAR_SMALL_FILL = 5,   // small bar: progress fill
  UI_BAR_SLIDER = 7,       // horizontal slider track
  UI_BAR_SLIDER_FILL = 8,  // slider fill, tinted by the caller: painted light
  UI_BAR_VALUE = 9,        // value field
  UI_BAR_POPUP = 10,       // pop-up list button
  UI_BAR_TALL = 11         // tall bar
};

inline constexpr ui_bar_style_struct UI_BAR_STYLES[] = {
    {UI_BAR_MENU, 1, 487, 10, 100, 26, 0},
    {UI_BAR_WINDOW, 102, 487, 20, 100, 26, 0},
    {UI_BAR_BUTTON, 304, 486, 10, 52, 26, 0},
    {UI_BAR_BUTTON_DOWN, 304, 459, 10, 52, 26, 0},
    {UI_BAR_SMALL, 112, 161, 10, 28, 16, 0},
    {UI_BAR_SMALL_FILL, 83, 161, 10, 28, 16, 0},
    {UI_BAR_SLIDER, 240, 242, 10, 65, 24, 0},
    {UI_BAR_SLIDER_FILL, 289, 219, 7, 16, 16, 0},
    {UI_BAR_VALUE, 262, 133, 10, 51, 26, 2},
    {UI_BAR_POPUP, 357, 487, 26, 68, 26, 2},
    {UI_BAR_TALL, 339, 0, 25, 100, 56, 0},
};
inline constexpr int UI_BAR_STYLE_COUNT = sizeof(UI_BAR_STYLES) / sizeof(UI_BAR_STYLES[0]);

// The style of that type, or null for a type without a cell.
constexpr const ui_bar_style_struct* UI_bar_style(int type) {
  for (const ui_bar_style_struct& b : UI_BAR_STYLES)
    if (b.type == type) return &b;
  return nullptr;
}
constexpr ui_texel_rect_struct UI_bar_rect(const ui_bar_style_struct& b) {
  return {b.s_base, b.t_base, b.s_base + b.dx_tex, b.t_base + b.dy_tex};
}

// ---- the vertical track (BTN_frame0 type 6), tiled along y -------------------------------------
inline constexpr int UI_TRACK_TYPE = 6;
inline constexpr ui_texel_rect_struct UI_VERT_TRACK{102, 248, 122, 288};
inline constexpr int UI_VERT_TRACK_BORDER = 10;  // caps at the bottom and the top
inline constexpr int UI_VERT_TRACK_SHADOW = 4;   // painted past each end of the requested length

// ---- panels tiled in both directions (BTN_frame2) ----------------------------------------------
// A square cell of side total_dxy from (s_base, t_base), caps of 0.4 x total_dxy on all four
// sides. The painted panel runs past its face by shadow_dx left and right, shadow_dyb below and
// shadow_dyt above. title_color is the palette entry of the title drawn on it.
struct ui_panel_style_struct {
  int type;
  int s_base, t_base;
  int total_dxy;
  int shadow_dx, shadow_dyb, shadow_dyt;
  int title_color;
};

enum {
  UI_PANEL_TITLED = 11,    // main window frame with its title bar
  UI_PANEL_PLAIN = 12,     // main window frame without title bar
  UI_PANEL_SUB = 13,       // sub-panel
  UI_PANEL_TOOLTIP = 14,   // tooltip box
  UI_PANEL_DARK = 15,      // dark sub-panel (the progress screen writes white and grey on it)
  UI_PANEL_LIST = 16,      // background of the long name list
  UI_PANEL_PULLDOWN = 17,  // pull-down menu box
  UI_PANEL_SMALL = 18      // small panel
};

inline constexpr ui_panel_style_struct UI_PANEL_STYLES[] = {
    {UI_PANEL_TITLED, 1, 358, 100, 9, 14, 4, 34},
    {UI_PANEL_PLAIN, 102, 358, 100, 9, 14, 4, 37},
    {UI_PANEL_SUB, 203, 358, 100, 9, 14, 4, 37},
    {UI_PANEL_TOOLTIP, 304, 358, 100, 9, 14, 4, 37},
    {UI_PANEL_DARK, 405, 358, 100, 9, 14, 4, 40},
    {UI_PANEL_LIST, 1, 289, 68, 2, 2, 2, 37},
    {UI_PANEL_PULLDOWN, 70, 315, 42, 8, 13, 2, 37},
    {UI_PANEL_SMALL, 440, 12, 44, 6, 9, 4, 37},
};
inline constexpr int UI_PANEL_STYLE_COUNT = sizeof(UI_PANEL_STYLES) / sizeof(UI_PANEL_STYLES[0]);

constexpr const ui_panel_style_struct* UI_panel_style(int type) {
  for (const ui_panel_style_struct& p : UI_PANEL_STYLES)
    if (p.type == type) return &p;
  return nullptr;
}
constexpr ui_texel_rect_struct UI_panel_rect(const ui_panel_style_struct& p) {
  return {p.s_base, p.t_base, p.s_base + p.total_dxy, p.t_base + p.total_dxy};
}
// Caps are 0.4 of the cell on every side (40 of 100, 27.2 of 68 ...).
inline constexpr float UI_PANEL_BORDER_RATIO = 0.4f;

// ---- single elements ---------------------------------------------------------------------------
// Close boxes of a titled window, released and pressed.
inline constexpr ui_texel_rect_struct UI_CLOSE_BOX{120, 178, 138, 196};
inline constexpr ui_texel_rect_struct UI_CLOSE_BOX_DOWN{120, 197, 138, 215};
// Check box, empty and its "on" mark (drawn over the empty box, tinted white).
inline constexpr ui_texel_rect_struct UI_CHECK_BOX{139, 178, 157, 196};
inline constexpr ui_texel_rect_struct UI_CHECK_BOX_ON{139, 197, 157, 215};
// Menu check mark, off and on; their centres are (109, 187) and (109, 206).
inline constexpr ui_texel_rect_struct UI_MENU_CHECK_OFF{100, 178, 118, 196};
inline constexpr ui_texel_rect_struct UI_MENU_CHECK_ON{100, 197, 118, 215};
// Arrow at the right end of a menu item that opens a submenu; centre (167, 187).
inline constexpr ui_texel_rect_struct UI_SUBMENU_ARROW{158, 178, 176, 196};
// Radio button, empty and its "on" mark.
inline constexpr ui_texel_rect_struct UI_RADIO{83, 123, 101, 141};
inline constexpr ui_texel_rect_struct UI_RADIO_ON{83, 142, 101, 160};
// Scroll bar (BTN_vert_slider): up arrow, thumb, down arrow. The thumb is tinted 40 while it is
// dragged: painted light.
inline constexpr ui_texel_rect_struct UI_SCROLL_UP{83, 266, 101, 288};
inline constexpr ui_texel_rect_struct UI_SCROLL_THUMB{83, 239, 101, 265};
inline constexpr ui_texel_rect_struct UI_SCROLL_DOWN{83, 216, 101, 238};
// Thumb of the horizontal slider.
inline constexpr ui_texel_rect_struct UI_SLIDER_THUMB{262, 267, 282, 289};
// Tabs, selected and unselected.
inline constexpr ui_texel_rect_struct UI_TAB_SEL{204, 486, 302, 512};
inline constexpr ui_texel_rect_struct UI_TAB_UNSEL{204, 459, 302, 485};
// The map's pan disc and its zoom buttons.
inline constexpr ui_texel_rect_struct UI_PAN_DISC{178, 161, 234, 217};
inline constexpr ui_texel_rect_struct UI_ZOOM_OUT{210, 106, 240, 124};
inline constexpr ui_texel_rect_struct UI_ZOOM_IN{241, 106, 271, 124};
// Value-field arrows, decrement and increment; the decrement arrow shares s 83..90 x t 169..177
// with the small bar of style 5.
inline constexpr ui_texel_rect_struct UI_VALUE_DEC{76, 169, 90, 187};
inline constexpr ui_texel_rect_struct UI_VALUE_INC{76, 188, 90, 206};
// Folder button of the file selector.
inline constexpr ui_texel_rect_struct UI_FOLDER_BUTTON{208, 133, 234, 159};

// ---- the panel editor palette's icons ---------------------------------------------------------
// Cells of 18 x 20 texels cut around their centre (the palette names the centre and half-size
// 9 x 10). Each toggle shows its "off" cell while its setting is 0 and its "on" cell while it is
// set: the fold icon (palette folded, open), the panel-background icon (hidden, shown); the
// up-folder icon has a ready and a pressed cell and a greyed one for the root folder.
inline constexpr int UI_PALETTE_ICON_HALF_DX = 9;
inline constexpr int UI_PALETTE_ICON_HALF_DY = 10;
constexpr ui_texel_rect_struct UI_palette_icon_rect(int sc, int tc) {
  return {sc - UI_PALETTE_ICON_HALF_DX, tc - UI_PALETTE_ICON_HALF_DY, sc + UI_PALETTE_ICON_HALF_DX,
          tc + UI_PALETTE_ICON_HALF_DY};
}
inline constexpr ui_texel_rect_struct UI_PALETTE_FOLD_OFF = UI_palette_icon_rect(166, 143);
inline constexpr ui_texel_rect_struct UI_PALETTE_FOLD_ON = UI_palette_icon_rect(166, 166);
inline constexpr ui_texel_rect_struct UI_PALETTE_PANEL_OFF = UI_palette_icon_rect(477, 138);
inline constexpr ui_texel_rect_struct UI_PALETTE_PANEL_ON = UI_palette_icon_rect(477, 161);
inline constexpr ui_texel_rect_struct UI_PALETTE_UP = UI_palette_icon_rect(477, 92);
inline constexpr ui_texel_rect_struct UI_PALETTE_UP_DOWN = UI_palette_icon_rect(477, 115);
inline constexpr ui_texel_rect_struct UI_PALETTE_UP_INERT = UI_palette_icon_rect(477, 69);

// ---- file-list icons ---------------------------------------------------------------------------
// Icon k (0..8) is 12 x 12 texels at s 34 + 14k, t 57; it stands for the file code below.
inline constexpr int UI_FILE_ICONS = 9;
inline constexpr int UI_FILE_ICON_CODES[UI_FILE_ICONS] = {1, 2, 3, 18, 4, 8, 9, 11, 5};
constexpr ui_texel_rect_struct UI_file_icon_rect(int k) {
  return {34 + 14 * k, 57, 46 + 14 * k, 69};
}
// The icon slot of a file code, -1 for a code without an icon.
constexpr int UI_file_icon_slot(int file_code) {
  for (int k = 0; k < UI_FILE_ICONS; ++k)
    if (UI_FILE_ICON_CODES[k] == file_code) return k;
  return -1;
}

// ---- cursors -----------------------------------------------------------------------------------
// Cell (i, j), i 0..5, j 0..1, is 30 x 30 texels at s 200 + 32i, t 293 + 32j, with transparent
// alpha around the shape. Cursor kinds 2..11: 2/4 small/large decrease and 3/5 small/large
// increase of a diagonal knob, 6/7 down/up, 8/9 left/right, 10 a hand, 11 a grip; the hand and
// the grip have a second cell shown while a button is held.
inline constexpr int UI_CURSOR_CELLS_S = 6;
inline constexpr int UI_CURSOR_CELLS_T = 2;
inline constexpr int UI_CURSOR_SIDE = 30;
inline constexpr int UI_CURSOR_FIRST = 2;
inline constexpr int UI_CURSOR_LAST = 11;
constexpr ui_texel_rect_struct UI_cursor_rect(int i, int j) {
  return {200 + 32 * i, 293 + 32 * j, 230 + 32 * i, 323 + 32 * j};
}
struct ui_cursor_cell_struct {
  int cursor_type;
  int i, j;          // cell shown normally
  int drag_i, drag_j;  // cell shown while a button is held
};
inline constexpr ui_cursor_cell_struct UI_CURSOR_CELLS[] = {
    {2, 0, 1, 0, 1},  {3, 1, 1, 1, 1}, {4, 0, 0, 0, 0}, {5, 1, 0, 1, 0}, {6, 2, 1, 2, 1},
    {7, 3, 1, 3, 1},  {8, 2, 0, 2, 0}, {9, 3, 0, 3, 0}, {10, 4, 1, 5, 1}, {11, 4, 0, 5, 0},
};

// ---- map icons ---------------------------------------------------------------------------------
// Cell (i, j) of the map's icon grid is 14 x 16 texels at s 378 + 18i, t 220 + 18j. The pictures
// are white on transparent texels, so the icon colour tints them.
constexpr ui_texel_rect_struct UI_map_cell(int i, int j) {
  return {378 + 18 * i, 220 + 18 * j, 392 + 18 * i, 236 + 18 * j};
}
inline constexpr ui_texel_rect_struct UI_MAP_FIX = UI_map_cell(0, 0);
inline constexpr ui_texel_rect_struct UI_MAP_AIRPORT = UI_map_cell(0, 1);
inline constexpr ui_texel_rect_struct UI_MAP_NDB = UI_map_cell(0, 2);
inline constexpr ui_texel_rect_struct UI_MAP_VOR_SMALL = UI_map_cell(0, 3);
inline constexpr ui_texel_rect_struct UI_MAP_GLIDE_SLOPE = UI_map_cell(1, 1);
inline constexpr ui_texel_rect_struct UI_MAP_MARKER = UI_map_cell(1, 2);
inline constexpr ui_texel_rect_struct UI_MAP_EDITOR_AIRCRAFT = UI_map_cell(2, 2);
inline constexpr ui_texel_rect_struct UI_MAP_PLATFORM = UI_map_cell(4, 1);
inline constexpr ui_texel_rect_struct UI_MAP_OIL_RIG = UI_map_cell(4, 2);
inline constexpr ui_texel_rect_struct UI_MAP_DME = UI_map_cell(4, 3);
// The big VOR rose (71 x 71), the editor's start location, the carrier and the frigate seen
// from above.
inline constexpr ui_texel_rect_struct UI_MAP_VOR_ROSE{306, 219, 377, 290};
inline constexpr ui_texel_rect_struct UI_MAP_START{414, 255, 430, 272};
inline constexpr ui_texel_rect_struct UI_MAP_CARRIER{467, 238, 482, 289};
inline constexpr ui_texel_rect_struct UI_MAP_FRIGATE{485, 238, 500, 289};
// A 123 x 123 picture the map's type 14 cuts; nothing paints it (it lies over the cursors and
// panels), so it stays out of the region table.
inline constexpr ui_texel_rect_struct UI_MAP_UPRIGHT{282, 290, 405, 413};

// ---- palette swatches --------------------------------------------------------------------------
// Interface colours read from single texels at start-up. They must be opaque: the texture
// manager's clean-edge pass rewrites transparent texels before the palette is read.
struct ui_swatch_struct {
  int color;  // palette entry
  int s, t;
};
inline constexpr ui_swatch_struct UI_SWATCHES[] = {
    {28, 319, 155}, {29, 319, 147}, {30, 319, 139}, {31, 319, 131}, {32, 319, 123},
    {34, 319, 115}, {35, 319, 107}, {36, 319, 99},  {37, 319, 91},  {38, 319, 83},
    {39, 319, 75},  {40, 319, 67},  {41, 395, 115},
};
inline constexpr int UI_SWATCH_COUNT = sizeof(UI_SWATCHES) / sizeof(UI_SWATCHES[0]);

// What each interface colour is for.
enum {
  UI_COL_BORDER = 28,       // border fill and window background
  UI_COL_RULE_DARK = 29,    // menu rule lines, dark side
  UI_COL_HILITE = 30,       // menu highlight, drawn at 25 % over items
  UI_COL_RULE_LIGHT = 31,   // menu rule lines, light side
  UI_COL_MENU_TEXT = 32,    // menu titles and items
  UI_COL_MENU_GREY = 33,    // disabled menu items: the mean of 29 and 32, not a swatch
  UI_COL_TITLE = 34,        // title of a main window frame
  UI_COL_TAB_SEL = 35,      // label of the selected tab
  UI_COL_TAB_UNSEL = 36,    // label of an unselected tab
  UI_COL_LABEL = 37,        // labels, button labels, alert text
  UI_COL_VALUE = 38,        // values and file names
  UI_COL_TEXT_OTHER = 39,   // other interface text
  UI_COL_TEXT_DARK = 40,    // style-15 titles, tooltips, about-box text; dragged scroll thumb
  UI_COL_TEXT_OTHER2 = 41,  // other interface text
  UI_COL_WHITE = 43,        // fixed white: "on" marks, the cursor quad
  UI_COL_GREY = 49,         // fixed light grey written on the dark panel
  UI_COL_FILL = 44,         // the normal slider fill
  UI_COL_NO_FILL = 11       // a slider with this colour draws no fill
};

// ---- where text sits on art --------------------------------------------------------------------
// Each interface text colour against the face it is drawn on, sampled in the middle of the area
// the text covers; the generator's check wants a contrast ratio of at least 4.5 : 1 for each.
// (The window title's glyphs span 15 to 4 units below the top of the face, which lies 4 texels
// under the top edge of the style-11 cell: rows 439..450.)
struct ui_contrast_pair_struct {
  int text_color;
  int s, t;  // the face texel under the text
  const char* where;
};
inline constexpr ui_contrast_pair_struct UI_CONTRAST_PAIRS[] = {
    {UI_COL_MENU_TEXT, 51, 500, "menu bar (bar style 0)"},
    {UI_COL_MENU_TEXT, 91, 336, "pull-down box (panel 17)"},
    {UI_COL_TITLE, 51, 444, "title bar of panel 11"},
    {UI_COL_LABEL, 51, 408, "panel 11"},
    {UI_COL_LABEL, 152, 408, "panel 12"},
    {UI_COL_LABEL, 253, 408, "panel 13"},
    {UI_COL_LABEL, 330, 499, "push button (bar style 2)"},
    {UI_COL_VALUE, 287, 146, "value field (bar style 9)"},
    {UI_COL_TAB_SEL, 253, 499, "selected tab"},
    {UI_COL_TAB_UNSEL, 253, 472, "unselected tab"},
    {UI_COL_TEXT_DARK, 354, 408, "tooltip (panel 14)"},
    {UI_COL_TEXT_DARK, 455, 408, "panel 15"},
    {UI_COL_WHITE, 455, 408, "panel 15"},
    {UI_COL_GREY, 455, 408, "panel 15"},
};

// ---- the whole table ---------------------------------------------------------------------------
// Every region by name, for painting and for the overlap check.
struct ui_region_struct {
  const char* name;
  ui_texel_rect_struct rect;
};
inline constexpr ui_region_struct UI_REGIONS[] = {
    {"glyphs proportional", UI_GLYPHS_PROP},
    {"glyphs mono", UI_GLYPHS_MONO},
    {"bar 0", UI_bar_rect(UI_BAR_STYLES[0])},
    {"bar 1", UI_bar_rect(UI_BAR_STYLES[1])},
    {"bar 2", UI_bar_rect(UI_BAR_STYLES[2])},
    {"bar 3", UI_bar_rect(UI_BAR_STYLES[3])},
    {"bar 4", UI_bar_rect(UI_BAR_STYLES[4])},
    {"bar 5", UI_bar_rect(UI_BAR_STYLES[5])},
    {"bar 7", UI_bar_rect(UI_BAR_STYLES[6])},
    {"bar 8", UI_bar_rect(UI_BAR_STYLES[7])},
    {"bar 9", UI_bar_rect(UI_BAR_STYLES[8])},
    {"bar 10", UI_bar_rect(UI_BAR_STYLES[9])},
    {"bar 11", UI_bar_rect(UI_BAR_STYLES[10])},
    {"vertical track", UI_VERT_TRACK},
    {"panel 11", UI_panel_rect(UI_PANEL_STYLES[0])},
    {"panel 12", UI_panel_rect(UI_PANEL_STYLES[1])},
    {"panel 13", UI_panel_rect(UI_PANEL_STYLES[2])},
    {"panel 14", UI_panel_rect(UI_PANEL_STYLES[3])},
    {"panel 15", UI_panel_rect(UI_PANEL_STYLES[4])},
    {"panel 16", UI_panel_rect(UI_PANEL_STYLES[5])},
    {"panel 17", UI_panel_rect(UI_PANEL_STYLES[6])},
    {"panel 18", UI_panel_rect(UI_PANEL_STYLES[7])},
    {"close box", UI_CLOSE_BOX},
    {"close box pressed", UI_CLOSE_BOX_DOWN},
    {"check box", UI_CHECK_BOX},
    {"check box on", UI_CHECK_BOX_ON},
    {"menu check off", UI_MENU_CHECK_OFF},
    {"menu check on", UI_MENU_CHECK_ON},
    {"submenu arrow", UI_SUBMENU_ARROW},
    {"radio", UI_RADIO},
    {"radio on", UI_RADIO_ON},
    {"scroll up", UI_SCROLL_UP},
    {"scroll thumb", UI_SCROLL_THUMB},
    {"scroll down", UI_SCROLL_DOWN},
    {"slider thumb", UI_SLIDER_THUMB},
    {"tab selected", UI_TAB_SEL},
    {"tab unselected", UI_TAB_UNSEL},
    {"pan disc", UI_PAN_DISC},
    {"zoom out", UI_ZOOM_OUT},
    {"zoom in", UI_ZOOM_IN},
    {"value decrement", UI_VALUE_DEC},
    {"value increment", UI_VALUE_INC},
    {"folder button", UI_FOLDER_BUTTON},
    {"palette folded", UI_PALETTE_FOLD_OFF},
    {"palette open", UI_PALETTE_FOLD_ON},
    {"palette panel hidden", UI_PALETTE_PANEL_OFF},
    {"palette panel shown", UI_PALETTE_PANEL_ON},
    {"palette up folder", UI_PALETTE_UP},
    {"palette up folder pressed", UI_PALETTE_UP_DOWN},
    {"palette up folder inert", UI_PALETTE_UP_INERT},
    {"file icon 0", UI_file_icon_rect(0)},
    {"file icon 1", UI_file_icon_rect(1)},
    {"file icon 2", UI_file_icon_rect(2)},
    {"file icon 3", UI_file_icon_rect(3)},
    {"file icon 4", UI_file_icon_rect(4)},
    {"file icon 5", UI_file_icon_rect(5)},
    {"file icon 6", UI_file_icon_rect(6)},
    {"file icon 7", UI_file_icon_rect(7)},
    {"file icon 8", UI_file_icon_rect(8)},
    {"cursor 0 0", UI_cursor_rect(0, 0)},
    {"cursor 1 0", UI_cursor_rect(1, 0)},
    {"cursor 2 0", UI_cursor_rect(2, 0)},
    {"cursor 3 0", UI_cursor_rect(3, 0)},
    {"cursor 4 0", UI_cursor_rect(4, 0)},
    {"cursor 5 0", UI_cursor_rect(5, 0)},
    {"cursor 0 1", UI_cursor_rect(0, 1)},
    {"cursor 1 1", UI_cursor_rect(1, 1)},
    {"cursor 2 1", UI_cursor_rect(2, 1)},
    {"cursor 3 1", UI_cursor_rect(3, 1)},
    {"cursor 4 1", UI_cursor_rect(4, 1)},
    {"cursor 5 1", UI_cursor_rect(5, 1)},
    {"map fix", UI_MAP_FIX},
    {"map airport", UI_MAP_AIRPORT},
    {"map NDB", UI_MAP_NDB},
    {"map small VOR", UI_MAP_VOR_SMALL},
    {"map glide slope", UI_MAP_GLIDE_SLOPE},
    {"map marker", UI_MAP_MARKER},
    {"map editor aircraft", UI_MAP_EDITOR_AIRCRAFT},
    {"map oil platform", UI_MAP_PLATFORM},
    {"map oil rig", UI_MAP_OIL_RIG},
    {"map DME", UI_MAP_DME},
    {"map VOR rose", UI_MAP_VOR_ROSE},
    {"map start location", UI_MAP_START},
    {"map carrier", UI_MAP_CARRIER},
    {"map frigate", UI_MAP_FRIGATE},
};
inline constexpr int UI_REGION_COUNT = sizeof(UI_REGIONS) / sizeof(UI_REGIONS[0]);

// The only places where two regions may share texels (rows taken mod 512), painted once so that
// both uses look right.
struct ui_shared_texels_struct {
  const char* first;
  const char* second;
  ui_texel_rect_struct rect;  // the shared texels
};
inline constexpr ui_shared_texels_struct UI_SHARED_TEXELS[] = {
    // Top row of the bars wraps to row 0, the bottom row of the first glyph row: transparent.
    {"bar 0", "glyphs proportional", {1, 0, 101, 1}},
    {"bar 1", "glyphs proportional", {102, 0, 168, 1}},
    {"bar 1", "glyphs mono", {168, 0, 202, 1}},
    // Top row of the pop-up button wraps to the bottom row of the tall bar.
    {"bar 10", "bar 11", {357, 0, 425, 1}},
    {"value decrement", "bar 5", {83, 169, 90, 177}},
    // The editor's aircraft cell lies inside the start location's picture: both are the
    // editor's, and the flag reads as either.
    {"map editor aircraft", "map start location", {414, 256, 428, 272}},
};
