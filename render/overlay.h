// The 2-D overlay of a simulator frame, drawn once after the world passes: the bare head-up
// display, the sunglasses, the aiming marks, the replay bar, the status lines, the message field,
// the text, checklist and option boxes, the data rows and reports, the render statistics, the
// night-vision static and the one full-window tint. Main thread, GL context current.
//
// Each element's decisions are pure functions of plain inputs that return what to draw as a list
// of draw items (and, for the clickable ones, the value the click writes); the overlay reads the
// global records, hands the items to its emit step and writes the results back. A test binds a
// recorder as that step and sees every item of a frame without a GL context.
#pragma once
#include <string>
#include <vector>

#include "core/hook_table.h"
#include "shell/menu_commands.h"

struct mark_struct;

// The overlay works in the window shell's logical screen: 1024 units wide, y upward.
inline constexpr float OVL_SCREEN_DX = 1024.0f;

// ---- draw items ----------------------------------------------------------------------------

enum ovl_kind_enum {
  OVL_LINE,        // OGL_line(color, alpha, x1, y1, x2, y2)
  OVL_FILLRECT,    // OGL_fillrect(color, alpha, x1, y1, x2 = dx, y2 = dy)
  OVL_FRAMERECT,   // OGL_framerect(color, alpha, x1, y1, x2 = dx, y2 = dy)
  OVL_GRAYRECT,    // OGL_grayrect(x1, y1, x2, y2, alpha)
  OVL_STRING,      // OGL_string(color, x1, y1, text, wrap, charset)
  OVL_NUMBER,      // OGL_number(color, x1, y1, value, dig, dec, charset)
  OVL_GRAY_STRING, // gray_string(color, x1, y1, text)
  OVL_ICON,        // plot_icon(x1, dig = type, y1, dec = index, value = heading, color)
  OVL_ENTRY,       // the message field: BTN_enterstring(x1, y1, the network message, dig, 1, "")
  OVL_STATIC,      // the night-vision static: texture 323 over the window x1, y1 .. x2, y2
                   // with s from s1 to s2 and t from t1 to t2, colour 44, opacity alpha
  OVL_TINT         // one quad over the window x1, y1 .. x2, y2 in (r, g, b, alpha)
};

struct ovl_item_struct {
  int kind = OVL_LINE;
  int color = 0;
  float alpha = 1.0f;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  float wrap = 0;  // OVL_STRING's wrap width
  int charset = 0;
  float value = 0;  // OVL_NUMBER's number, OVL_ICON's heading
  int dig = 0, dec = 0;
  float s1 = 0, t1 = 0, s2 = 0, t2 = 0;  // OVL_STATIC
  float r = 0, g = 0, b = 0;             // OVL_TINT
};
using ovl_items = std::vector<ovl_item_struct>;

// Hands the items in order to the emit step.
void OVL_emit(const ovl_items& items);

// The way the overlay's own items reach the screen. The record starts bound to the drawing with
// the shell's primitives and no program rebinds it; a test binds a recorder (or nothing, to leave
// the overlay's items out of a picture) and puts the drawing back when it ends.
#define OVL_STEP_ENTRIES(X)                                                                        \
  /* Draws one item with the shell's primitive its kind names. */                                  \
  X(void, emit, (const ovl_item_struct& item))

struct overlay_steps_struct {
  OVL_STEP_ENTRIES(HOOK_MEMBER)
};

// The record in use; every entry is non-null.
const overlay_steps_struct& OVL_steps();
// Replaces the whole record (copied); a null entry does nothing.
void OVL_set_steps(const overlay_steps_struct& steps);
// Back to the drawing.
void OVL_reset_steps();

// ---- the bare head-up display ------------------------------------------------------------------

inline constexpr int OVL_HUD_BASE_TYPE = 479;   // drawn first: the display's frame and glass
inline constexpr int OVL_HUD_FIRST_TYPE = 480;  // then its elements, types 480..498
inline constexpr int OVL_HUD_LAST_TYPE = 498;

// Views that show the head-up display bare, without a panel.
bool OVL_shows_bare_hud(int view);
// The instrument slots to draw, in drawing order: every slot of the base type, then every slot
// of the element types. `slots` types of ins_type are read.
std::vector<int> OVL_hud_slots(const int* ins_type, int slots);

// ---- aiming marks -----------------------------------------------------------------------------

struct ovl_aim_in_struct {
  int view = MENU_CMD_VIEW_FORWARD;
  float hud_ctr_x = 0, hud_ctr_y = 0;  // the aircraft's head-up display centre for this view
  float scroll_pix = 0;                // the panel's scroll
  float y_top = 768;                   // top of the logical screen
  int replay_mode = 0;
  int mouse_is_joy = 0;
  int other_source = 0;  // a joystick, a hardware yoke or the network flies the aircraft
  float yk_roll = 0, yk_ptch = 0;
  float final_psi = 0;  // the view heading, for the free camera's aircraft
};
// The centre the marks are drawn round: the head-up display's (less the panel scroll) in the
// cockpit views 1500..1513, the middle of the screen elsewhere.
void OVL_aim_centre(const ovl_aim_in_struct& in, float* cx, float* cy);
// A small cross at (x, y), two lines in colour 0 at half opacity.
void OVL_cross(ovl_items* items, float x, float y);
// The marks of the frame: the free camera's cross and aircraft; the mouse yoke's box and cross;
// the keyboard yoke's cross when nothing else flies the aircraft.
ovl_items OVL_aim_marks(const ovl_aim_in_struct& in);

// ---- replay bar -------------------------------------------------------------------------------

inline constexpr int OVL_REPLAY_BUTTONS = 10;
inline constexpr float OVL_REPLAY_X0 = 10.0f;    // slider position of the recording's start
inline constexpr float OVL_REPLAY_DX = 1003.0f;  // and its span to the end
inline constexpr float OVL_LABEL_X_MIN = 8.0f;   // mark labels stay inside 8..1016
inline constexpr float OVL_LABEL_X_MAX = 1016.0f;

// The slider's x of time t for a recording from lo to hi (held to 10..1013); 511.5 when the
// span is empty or not a number.
float OVL_replay_x(float t, float lo, float hi);
// The time a drag at x asks for, held to the span; lo for an empty span.
float OVL_replay_drag_time(float mx, float lo, float hi);
// The centre x of transport button i (0..9); button 0 shares button 5's place.
float OVL_replay_button_x(int i);

// One mark's label as placed: its tick at xc, its box x1..x2 (text width w), rows y1..y2.
struct ovl_mark_label_struct {
  float xc, x1, x2, y1, y2, w;
};
// The labels of marks whose slider x and text widths are given, in list order: an overlapping
// label stacks 12 above the one before it (and only that one is compared), then each is kept
// inside 8..1016.
std::vector<ovl_mark_label_struct> OVL_mark_labels(const std::vector<float>& xs,
                                                   const std::vector<float>& widths, float y_top);

struct ovl_replay_in_struct {
  float totl_time = 0, lotime = 0, hitime = 0;
  const std::vector<mark_struct>* marks = nullptr;
  int replay_mode = 0;
  int now_dragging = 0, mouse_clicked = 0;
  float mx = 0, my = 0;
  float y_top = 768;
};
struct ovl_replay_out_struct {
  ovl_items items;
  float totl_time = 0;  // the replay position after this frame's drag
  int replay_mode = 0;  // the transport state after this frame's click
};
ovl_replay_out_struct OVL_replay_bar(const ovl_replay_in_struct& in);

// ---- status lines -------------------------------------------------------------------------------

struct ovl_status_in_struct {
  int warn_text = 0;
  int track_net = 0, disk_out = 0, tir_blo = 0, crb_ice = 0;
  int over_g = 0, over_vne = 0, over_vfe = 0, over_vle = 0;
  int cat_waiting = 0, tow_waiting = 0, tow_inprog = 0, win_waiting = 0, win_inprog = 0;
  int car_inprog = 0, paused = 0;
};
struct ovl_status_line_struct {
  int text;   // language text number
  float x;    // centre of the line
  float d;    // below the top of the screen
};
// The lines to show: the warnings (only with warn_text) at the right, the launch and pause
// states always, in the middle.
std::vector<ovl_status_line_struct> OVL_status_lines(const ovl_status_in_struct& in);
// Carburettor ice above 0.01 on one of the `num_engines` first engines of `engine_ice`.
bool OVL_carb_ice(const float* engine_ice, int engines_held, int num_engines);
// A failed tyre on some gear that exists: gear_type[g] not 0 and failure item 344 + g failed.
bool OVL_tyre_blown(const int* gear_type, int gears_held, const char* fail_stat, int fail_items);

// ---- text display, checklist, option list, spoken text ----------------------------------------

inline constexpr float OVL_CHECK_X = 200.0f;
inline constexpr float OVL_CHECK_DY = 60.0f;
inline constexpr float OVL_CHECK_DX = OVL_SCREEN_DX - 2.0f * OVL_CHECK_X;

// The checklist line in use: now held to 0 .. min(max, last line held).
int OVL_checklist_line(int now, int max, int lines);

struct ovl_checklist_in_struct {
  float x = OVL_CHECK_X, y = 0, dx = OVL_CHECK_DX, dy = OVL_CHECK_DY;
  int now = 0, max = 0, lines = 0;
  const std::string* line_text = nullptr;  // the current line
  int mouse_clicked = 0;
  float mx = 0, my = 0;
};
struct ovl_checklist_out_struct {
  ovl_items items;
  int now = 0;       // the line after this frame's click
  bool stepped = 0;  // a click stepped: the new line is spoken
};
ovl_checklist_out_struct OVL_checklist(const ovl_checklist_in_struct& in);

// The text display's box and text, from the window's vertical offset.
ovl_items OVL_text_display(const std::string& text, float y_off);
// The option list's box takes the click at (mx, my).
bool OVL_in_option_box(float mx, float my, float y_off);
// The spoken text's box and line.
ovl_items OVL_spoken_text(const std::string& text, float y_off);

// ---- night vision and the tint ------------------------------------------------------------------

inline constexpr int OVL_STATIC_TEX = 323;

// The static over the window x1..x2, y1..y2 with four draws r1..r4 of 0..1.
ovl_item_struct OVL_static_quad(float x1, float y1, float x2, float y2, const float r[4]);

// The lagged levels of the tint, each 0..1.
struct ovl_tint_levels_struct {
  float g_redout = 0, g_blackout = 0, o2_blackout = 0;
};
struct ovl_tint_in_struct {
  float prd = 0;         // frame period, s
  float g_nrml = 1;      // normal load factor, g
  float cabin_alt_ft = 0;
  int is_press = 0;      // the aircraft has pressurisation controls
  int draw_gload = 1;    // the setting that shows g-load and oxygen effects
  int first_cycle = 0;   // the first cycle of a flight
};
// One frame of the lags.
void OVL_tint_step(ovl_tint_levels_struct* levels, const ovl_tint_in_struct& in);

struct ovl_tint_colour_struct {
  bool draw = false;
  float r = 0, g = 0, b = 0, a = 0;
};
// The veil of the levels and the glare (sunglare = glare_rat x 0.75), scaled by the manual
// lighting, its opacity by the global opacity; green under night vision.
ovl_tint_colour_struct OVL_tint_colour(const ovl_tint_levels_struct& levels, float sunglare,
                                       const float manual_rgb[3], float current_alpha,
                                       int night_vision);

// ---- the frame ----------------------------------------------------------------------------------

// Draws the overlay over the finished world passes (the 2-D projection in force).
void WORLD_scene_2d_overlay();

// Forgets the tint levels and the checklist box position.
void OVL_reset();
