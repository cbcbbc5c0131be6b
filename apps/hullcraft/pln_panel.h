// Window 602, the instrument-panel editor: the panel background and the 300 instrument slots of
// veh[0] where they stand, selection by click, Shift and marquee, drags with snap guides,
// duplicates, deletion, nudges, reordering, scroll and zoom, each edit one undo step; the
// floating palette (apps/hullcraft/panel_palette.h) is drawn on top of it.
//
// Coordinates: panel pixels (x right, y up; the panel is 1024 wide and as high as its background
// image) and screen pixels of the open window (origin lower left). A slot's stored y lies
// BIG_PANEL_CHANGE pixels below its panel y. Main thread only, inside the frame.
#pragma once
#include <set>

#include "core/acf_struct.h"

inline constexpr int HC_PANEL_WIDTH = 1024;
inline constexpr int HC_HUD_TYPE = 480;        // the HUD horizon, kept at the aircraft's HUD centre
inline constexpr int HC_SELECTED_TINT = 69;    // colour index of a selected instrument
inline constexpr float HC_ZOOM_MIN = 1.0f, HC_ZOOM_MAX = 8.0f;
inline constexpr const char* HC_TOO_MANY_1 =
    "You have too many instruments on this panel to create a new one.";
inline constexpr const char* HC_TOO_MANY_2 = "Delete an instrument before creating new ones.";

// ---- view and selection state (the whole run; not saved) --------------------------------------
extern float panel_scroll_zoom;                  // screen pixels per panel pixel, 1..8
extern float panel_scroll_dx, panel_scroll_dy;   // scroll, screen pixels
extern float screen_l, screen_b, screen_r, screen_t;  // the viewport, set every frame
extern std::set<int> glo_ins_sel;                // the selected slots
extern std::set<int> orig_sel;                   // the selection when the marquee began
extern int sel_osx[ACF_PANEL_INS], sel_osy[ACF_PANEL_INS];  // grab offsets, panel pixels
extern float sel_x, sel_y;                       // screen point where the drag began
extern float mar_x, mar_y;                       // the marquee's anchor
extern int mar_shift, sel_dragging, mar_dragging;

// ---- sizes --------------------------------------------------------------------------------------

// Where the editor takes its sizes from: the art size of an instrument type (by default its
// base art's size, the size the default art is drawn at) and the visible and total height of
// the panel background (by default texture 339).
struct hc_panel_sizes_struct {
  void (*art_size)(int type, float* w, float* h);
  void (*background_height)(float* visible, float* total);
};
// Replaces the sources (the caller keeps the record alive); null restores the real ones.
void HC_set_panel_sizes(const hc_panel_sizes_struct* sizes);
void HC_art_size(int type, float* w, float* h);

// Draws instrument type `type` as the simulator's panel shows it at rest (its base picture and
// its handler's art) into the rectangle with lower-left corner (x, y) and size (dx, dy).
void HC_plot_ins(int type, float x, float y, float dx, float dy);

// How much the background is taller than 768 pixels (0 for a lower one).
float BIG_PANEL_CHANGE();

// ---- conversions (exact inverses of each other) -----------------------------------------------
float PANEL_TO_SCREEN_X(float x);
float PANEL_TO_SCREEN_Y(float y);
float SCREEN_TO_PANEL_X(float x);
float SCREEN_TO_PANEL_Y(float y);

// The rectangle of slot `en` in screen pixels; 0 for an empty slot.
int calc_instrument_position(int en, int* x1, int* y1, int* x2, int* y2);

// Zoom by `factor` within in_min..in_max, keeping the panel point under the mouse in place, then
// keep the panel on the screen.
void do_panel_zoom(float in_min, float factor, float in_max, float mouse_x, float mouse_y);
// Pulls the panel's edges back to the viewport; the left and bottom edges win.
void do_panel_constrain();

// ---- slots ----------------------------------------------------------------------------------------
void nuke_ins(int en);                 // type -1, size 1, flags 0
int allocate_instrument(int type);     // the lowest empty slot, given `type`; -1 when none
int count_free_slots();

// ---- edits (each one undo step) -------------------------------------------------------------------
void nudge_insts(float dx, float dy);
// Exchanges the one selected slot with the slot `spaces_to_move` away, flags included.
void move_inst_order(int spaces_to_move);

// ---- modifiers, live --------------------------------------------------------------------------------
bool has_optionkey();
bool has_shiftkey();
bool has_capslock();

// ---- the frame and the keys -------------------------------------------------------------------------
void PANEL_update();
void PANEL_handlekey(int use_code, int int_key);

// Drops the view, the selection and any drag (a new run of the editor, and tests).
void PANEL_reset_state();
