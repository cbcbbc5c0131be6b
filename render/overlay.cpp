// The 2-D overlay: everything that lies flat on the screen in front of the world, once a frame.
//
// The frame runs in a fixed order (WORLD_scene_2d_overlay at the end of this file). Elements that
// cover the middle of the screen (replay bar, text display, checklist, option list, spoken text)
// raise `screen_filled`, and the ones after them stay away while it is up. The plug-in drawing
// phase 19 may take all user-interface elements away for a frame; the static and the tint still
// come, since they are what the pilot's eyes do, not a display.
//
// Index
//   draw items and the emitter
//   head-up display and aiming marks
//   replay bar
//   status lines
//   boxes: text display, checklist, option list, spoken text
//   night vision and the tint
//   the frame
#include "render/overlay.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/data_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "platform/random.h"
#include "render/camera.h"
#include "render/effects.h"
#include "render/overlay_internal.h"
#include "render/ren_stats.h"
#include "render/render_hooks.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/map_icons.h"
#include "shell/btn_values.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/sound_entry.h"
#include "shell/text_ids.h"

namespace {

// Plug-in drawing phases around the user-interface elements.
constexpr int kOvlPhaseBefore = 19;
// Called every frame whatever phase 19 answered, and its own answer is not used.
constexpr int kOvlPhaseAfter = 20;

constexpr int kOvlColText = 40;     // texts, frames and glyphs of the boxes and the replay bar
constexpr int kOvlColStatus = 69;   // the status lines
constexpr int kOvlColCross = 0;     // the aiming marks
constexpr int kOvlColSunglasses = 11;
constexpr int kOvlColStatic = 44;
constexpr int kOvlColFreeCamIcon = 50;
constexpr int kOvlFreeCamIconType = 24;
constexpr float kOvlBoxOpacity = 0.5f;

// Kept from frame to frame, because OVL_tint_step moves each level only part of the way to its
// target.
ovl_tint_levels_struct ovl_levels;
float ovl_check_y = -1.0f;  // the checklist box's y, fixed on its first drawing

ovl_item_struct line_item(int color, float alpha, float x1, float y1, float x2, float y2) {
  ovl_item_struct it;
  it.kind = OVL_LINE;
  it.color = color;
  it.alpha = alpha;
  it.x1 = x1;
  it.y1 = y1;
  it.x2 = x2;
  it.y2 = y2;
  return it;
}

// Here x2 and y2 of the item hold a width and a height, not the opposite corner as they do for a
// line or a grey box.
ovl_item_struct rect_item(int kind, int color, float alpha, float x, float y, float dx, float dy) {
  ovl_item_struct it = line_item(color, alpha, x, y, dx, dy);
  it.kind = kind;
  return it;
}

// Takes two opposite corners. The darkness ratio travels in alpha, and the colour 0 is a filler
// that draw_item does not pass on.
ovl_item_struct gray_item(float x1, float y1, float x2, float y2, float rat) {
  ovl_item_struct it = line_item(0, rat, x1, y1, x2, y2);
  it.kind = OVL_GRAYRECT;
  return it;
}

ovl_item_struct string_item(int color, float x, float y, const std::string& text, float wrap,
                            int charset) {
  ovl_item_struct it;
  it.kind = OVL_STRING;
  it.color = color;
  it.x1 = x;
  it.y1 = y;
  it.text = text;
  it.wrap = wrap;
  it.charset = charset;
  return it;
}

// Turns one item into its GL or text call. The fields change meaning with the kind, so whoever
// builds an item and the case here must agree; an unknown kind is dropped without a word.
void draw_item(const ovl_item_struct& it) {
  switch (it.kind) {
    case OVL_LINE: OGL_line(it.color, it.alpha, it.x1, it.y1, it.x2, it.y2); break;
    case OVL_FILLRECT: OGL_fillrect(it.color, it.alpha, it.x1, it.y1, it.x2, it.y2); break;
    case OVL_FRAMERECT: OGL_framerect(it.color, it.alpha, it.x1, it.y1, it.x2, it.y2); break;
    case OVL_GRAYRECT: OGL_grayrect(it.x1, it.y1, it.x2, it.y2, it.alpha); break;
    case OVL_STRING: OGL_string(it.color, it.x1, it.y1, it.text, it.wrap, it.charset); break;
    case OVL_NUMBER:
      OGL_number(it.color, it.x1, it.y1, it.value, it.dig, it.dec, it.charset);
      break;
    case OVL_GRAY_STRING: gray_string(it.color, it.x1, it.y1, it.text); break;
    // For an icon dig is the icon type and value the heading in degrees, slipped in between the
    // coordinates in the order plot_icon takes them.
    case OVL_ICON: plot_icon(it.x1, it.dig, it.y1, it.dec, it.value, it.color); break;
    // The entry field works on the global message buffer itself; the item brings only the position
    // and, in dig, the number of characters.
    case OVL_ENTRY: BTN_enterstring(it.x1, it.y1, net.str_mess_snd, it.dig, 1, ""); break;
    case OVL_STATIC:
      // Corners go lower left, upper left, upper right, lower right, each followed by its texture
      // pair, so s follows x and t follows y.
      OGL_2dquad(OVL_STATIC_TEX, it.color, it.alpha, it.x1, it.y1, it.s1, it.t1, it.x1, it.y2,
                 it.s1, it.t2, it.x2, it.y2, it.s2, it.t2, it.x2, it.y1, it.s2, it.t1, 1,
                 blend_on);
      break;
    case OVL_TINT:
      OGL_setstate(fog_off, 0, lit_off, blend_on, depth_test_off, depth_write_off);
      glColor4f(it.r, it.g, it.b, it.alpha);
      glBegin(GL_QUADS);
      glVertex2f(it.x1, it.y1);
      glVertex2f(it.x1, it.y2);
      glVertex2f(it.x2, it.y2);
      glVertex2f(it.x2, it.y1);
      glEnd();
      // Leave the neutral colour every state set-up ends with.
      OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
      break;
    default: break;
  }
}

// Puts a do-nothing function in each empty entry, so callers can call any step without testing it
// for null. The macro walks the same entry list that declares the table, so a new step is covered
// by itself.
overlay_steps_struct filled_steps(overlay_steps_struct s) {
#define OVL_FILL(ret, name, params) \
  if (!s.name) s.name = hook_nothing<decltype(s.name)>::call;
  OVL_STEP_ENTRIES(OVL_FILL)
#undef OVL_FILL
  return s;
}

overlay_steps_struct program_steps() {
  overlay_steps_struct s;
  s.emit = draw_item;
  return filled_steps(s);
}

// Items reach the screen through this table's emit, so replacing it lets a caller collect the
// items instead of drawing them.
overlay_steps_struct ovl_steps = program_steps();

}  // namespace

// ---- draw items and the emitter ----------------------------------------------------------------

void OVL_emit(const ovl_items& items) {
  // List order is drawing order: a later item covers an earlier one, which is why grey boxes are
  // pushed before their text.
  for (const ovl_item_struct& it : items) ovl_steps.emit(it);
}

const overlay_steps_struct& OVL_steps() { return ovl_steps; }
// An entry left empty becomes a do-nothing step, not the program's own. A table without emit
// therefore silences the overlay until OVL_reset_steps.
void OVL_set_steps(const overlay_steps_struct& steps) { ovl_steps = filled_steps(steps); }
void OVL_reset_steps() { ovl_steps = program_steps(); }

// ---- head-up display and aiming marks -------------------------------------------------------------

bool OVL_shows_bare_hud(int view) {
  return view == MENU_CMD_VIEW_FORWARD || view == MENU_CMD_VIEW_HUD;
}

// Two passes put the base instruments first whatever their slot, so the other head-up types are
// drawn over them. With the base type in slot 1 and others in slots 0 and 2, the result is 1, 0,
// 2.
std::vector<int> OVL_hud_slots(const int* ins_type, int slots) {
  std::vector<int> out;
  for (int n = 0; n < slots; ++n)
    if (ins_type[n] == OVL_HUD_BASE_TYPE) out.push_back(n);
  for (int n = 0; n < slots; ++n)
    if (ins_type[n] >= OVL_HUD_FIRST_TYPE && ins_type[n] <= OVL_HUD_LAST_TYPE) out.push_back(n);
  return out;
}

// The range test relies on the view commands from forward to right-45-up being numbered
// consecutively. In those views the centre follows the panel's head-up display and its scroll;
// elsewhere it is the middle of the logical screen.
void OVL_aim_centre(const ovl_aim_in_struct& in, float* cx, float* cy) {
  if (in.view >= MENU_CMD_VIEW_FORWARD && in.view <= MENU_CMD_VIEW_RIGHT_45_UP) {
    *cx = in.hud_ctr_x;
    *cy = in.hud_ctr_y - in.scroll_pix;
  } else {
    *cx = 0.5f * OVL_SCREEN_DX;
    *cy = 0.5f * in.y_top;
  }
}

void OVL_cross(ovl_items* items, float x, float y) {
  items->push_back(line_item(kOvlColCross, 0.5f, x, y - 5.0f, x, y + 5.0f));
  items->push_back(line_item(kOvlColCross, 0.5f, x - 5.0f, y, x + 5.0f, y));
}

// Free camera shows a cross and the aircraft icon and nothing else. Otherwise, outside replay,
// either the mouse flies and gets a framed square, or, with no other control source, a cross shows
// the yoke position.
ovl_items OVL_aim_marks(const ovl_aim_in_struct& in) {
  ovl_items items;
  float cx = 0, cy = 0;
  OVL_aim_centre(in, &cx, &cy);
  if (in.view == MENU_CMD_VIEW_FREE_CAMERA) {
    OVL_cross(&items, cx, cy);
    // The user's aircraft at the top centre of the logical screen, turned by the view heading.
    ovl_item_struct icon;
    icon.kind = OVL_ICON;
    icon.x1 = 0.5f * OVL_SCREEN_DX;
    icon.y1 = in.y_top - 20.0f;
    icon.dig = kOvlFreeCamIconType;
    icon.dec = 0;
    icon.value = in.final_psi;
    icon.color = kOvlColFreeCamIcon;
    items.push_back(icon);
    return items;
  }
  if (in.replay_mode == 0 && in.mouse_is_joy) {
    // The square spans 100 units each way from the centre, the same reach the yoke cross has at
    // full deflection of 1.
    items.push_back(
        rect_item(OVL_FRAMERECT, kOvlColCross, 0.5f, cx - 100.0f, cy - 100.0f, 200.0f, 200.0f));
    OVL_cross(&items, cx, cy);
  }
  if (!in.mouse_is_joy && !in.other_source && in.replay_mode == 0)
    OVL_cross(&items, cx + 100.0f * in.yk_roll, cy - 100.0f * in.yk_ptch);
  return items;
}

// ---- replay bar ------------------------------------------------------------------------------------

float OVL_replay_x(float t, float lo, float hi) {
  const float span = hi - lo;
  // An empty or non-finite recording span cannot be divided by, so the handle rests near the
  // middle of the track.
  if (!(span != 0.0f) || !std::isfinite(span)) return 511.5f;
  const float x = OVL_REPLAY_X0 + (t - lo) * OVL_REPLAY_DX / span;
  // Only a value that is not a number differs from itself; clamping would let it through to the
  // drawing.
  if (!(x == x)) return 511.5f;
  return std::clamp(x, OVL_REPLAY_X0, OVL_REPLAY_X0 + OVL_REPLAY_DX);
}

// The inverse of OVL_replay_x: a mouse position becomes a time, kept inside the recorded range.
float OVL_replay_drag_time(float mx, float lo, float hi) {
  const float t = lo + (mx - OVL_REPLAY_X0) * (hi - lo) / OVL_REPLAY_DX;
  // std::clamp requires its low bound not to exceed its high one, so the two ends are sorted in
  // case the range is reversed.
  return std::clamp(t, std::min(lo, hi), std::max(lo, hi));
}

float OVL_replay_button_x(int i) {
  static constexpr float xs[OVL_REPLAY_BUTTONS] = {512, 428, 448, 471, 489,
                                                   512, 535, 553, 576, 596};
  // An index outside the table gets a place far off the screen, where no click can match it.
  return i >= 0 && i < OVL_REPLAY_BUTTONS ? xs[i] : -9999.0f;
}

// Places the labels in the order given, comparing each with the one just before it. A label that
// would touch its predecessor goes one row of 12 lower, and one that clears it returns to the top
// row.
std::vector<ovl_mark_label_struct> OVL_mark_labels(const std::vector<float>& xs,
                                                   const std::vector<float>& widths,
                                                   float y_top) {
  std::vector<ovl_mark_label_struct> out;
  // These start far off to the left so that the first label cannot count as touching a
  // predecessor.
  float y1_prev = -9999, x1_prev = -9999, x2_prev = -9999;
  const size_t n = std::min(xs.size(), widths.size());
  for (size_t k = 0; k < n; ++k) {
    ovl_mark_label_struct l{};
    // Cut to whole units, so that frames, stems and text line up.
    l.xc = std::trunc(xs[k]);
    l.w = std::trunc(widths[k]);
    l.x1 = std::trunc(l.xc - l.w / 2);
    l.x2 = std::trunc(l.xc + l.w / 2);
    l.y1 = std::trunc(y_top - 78.0f);
    // Closer than 5 units sideways counts as touching. With y_top at 768 the top row is at 690, so
    // three labels in a chain of touches sit at 690, 678 and 666.
    if (l.x1 < x2_prev + 5.0f && l.x2 > x1_prev - 5.0f) l.y1 = y1_prev - 12.0f;
    l.y2 = l.y1 + 12.0f;
    // The box slides sideways whole and keeps its width, while xc stays put, so the stem still
    // marks the true time.
    if (l.x1 < OVL_LABEL_X_MIN) {
      const float shift = OVL_LABEL_X_MIN - l.x1;
      l.x1 += shift;
      l.x2 += shift;
    }
    if (l.x2 > OVL_LABEL_X_MAX) {
      const float shift = l.x2 - OVL_LABEL_X_MAX;
      l.x1 -= shift;
      l.x2 -= shift;
    }
    // The shifted position is remembered, so the next label is tested against where this one is
    // really drawn.
    y1_prev = l.y1;
    x1_prev = l.x1;
    x2_prev = l.x2;
    out.push_back(l);
  }
  return out;
}

namespace {

// A triangle of three lines, 10 high round yc, its base at xb and its point at xp.
void triangle(ovl_items* items, float alpha, float xb, float xp, float yc) {
  items->push_back(line_item(kOvlColText, alpha, xb, yc - 5, xb, yc + 5));
  items->push_back(line_item(kOvlColText, alpha, xb, yc + 5, xp, yc));
  items->push_back(line_item(kOvlColText, alpha, xp, yc, xb, yc - 5));
}

void bar(ovl_items* items, float alpha, float x, float yc) {
  items->push_back(rect_item(OVL_FRAMERECT, kOvlColText, alpha, x, yc - 5, 4, 10));
}

// The glyphs mirror round button 5, the two bars: 2, 3 and 4 point left because the tip lies left
// of the base, while 6, 7 and 8 point right. Buttons 1 and 9 are squares.
void button_glyph(ovl_items* items, int i, float alpha, float xb, float yc) {
  switch (i) {
    case 1:
    case 9: items->push_back(rect_item(OVL_FRAMERECT, kOvlColText, alpha, xb - 5, yc - 5, 10, 10)); break;
    case 2:
      triangle(items, alpha, xb, xb - 10, yc);
      triangle(items, alpha, xb + 10, xb, yc);
      break;
    case 3: triangle(items, alpha, xb + 5, xb - 5, yc); break;
    case 4:
      bar(items, alpha, xb - 5, yc);
      triangle(items, alpha, xb + 10, xb, yc);
      break;
    case 5:
      bar(items, alpha, xb - 5, yc);
      bar(items, alpha, xb + 1, yc);
      break;
    case 6:
      triangle(items, alpha, xb - 10, xb, yc);
      bar(items, alpha, xb + 1, yc);
      break;
    case 7: triangle(items, alpha, xb - 5, xb + 5, yc); break;
    case 8:
      triangle(items, alpha, xb - 10, xb, yc);
      triangle(items, alpha, xb, xb + 10, yc);
      break;
    default: break;  // button 0 shares button 5's place and draws nothing
  }
}

}  // namespace

// Builds the bar and works out what the mouse does to it, without touching the globals; the caller
// stores the returned time and mode. The clock and handle are drawn from the incoming time, so a
// drag shows on the next frame.
ovl_replay_out_struct OVL_replay_bar(const ovl_replay_in_struct& in) {
  ovl_replay_out_struct out;
  out.totl_time = in.totl_time;
  out.replay_mode = in.replay_mode;
  ovl_items& items = out.items;
  const float yt = in.y_top;

  // Splits the time into whole minutes and the remaining seconds: 125.5 gives 2 and 5.5.
  const float min = std::trunc(in.totl_time / 60.0f);
  const float sec = in.totl_time - 60.0f * min;
  items.push_back(gray_item(418, yt - 50, 606, yt - 25, kOvlBoxOpacity));
  items.push_back(gray_item(4, yt - 63, 1020, yt - 50, kOvlBoxOpacity));
  ovl_item_struct num;
  num.kind = OVL_NUMBER;
  num.color = kOvlColText;
  num.charset = CHARSET_MONO;
  num.x1 = 498;
  num.y1 = yt - 50;
  num.value = min;
  num.dig = 2;
  num.dec = 0;
  items.push_back(num);
  items.push_back(string_item(kOvlColText, 509, yt - 50, ":", OGL_NO_WRAP, CHARSET_MONO));
  num.x1 = 514;
  num.value = sec;
  num.dig = 4;
  num.dec = 2;
  items.push_back(num);

  items.push_back(rect_item(OVL_FRAMERECT, kOvlColText, 1, 8, yt - 58, 1008, 3));
  // The handle is 3 wide, so starting 1 to the left centres it on the time.
  items.push_back(rect_item(OVL_FRAMERECT, kOvlColText, 1,
                            OVL_replay_x(in.totl_time, in.lotime, in.hitime) - 1, yt - 62, 3, 11));

  // The drag zone reaches 9 below and 2 above the grey bar, so the mouse need not be exactly on
  // it.
  if (in.now_dragging && in.mx >= 0 && in.mx <= OVL_SCREEN_DX && in.my >= yt - 72 &&
      in.my <= yt - 48)
    out.totl_time = OVL_replay_drag_time(in.mx, in.lotime, in.hitime);

  if (in.marks) {
    std::vector<float> xs, ws;
    for (const mark_struct& m : *in.marks) {
      xs.push_back(OVL_replay_x(m.time, in.lotime, in.hitime));
      ws.push_back(str_dx(m.mark_str));
    }
    // One label comes back per mark in the same order, so the index k serves both lists in the
    // loop below.
    const std::vector<ovl_mark_label_struct> labels = OVL_mark_labels(xs, ws, yt);
    for (size_t k = 0; k < labels.size(); ++k) {
      const ovl_mark_label_struct& l = labels[k];
      items.push_back(line_item(kOvlColText, 1, l.xc, yt - 63, l.xc, yt - 50));
      items.push_back(gray_item(l.x1 - 2, l.y1, l.x2 + 2, l.y2 - 1, kOvlBoxOpacity));
      items.push_back(rect_item(OVL_FRAMERECT, kOvlColText, 1, l.x1 - 2, l.y1, l.w + 4, 11));
      items.push_back(string_item(kOvlColText, l.x1, l.y1 + 2, (*in.marks)[k].mark_str,
                                  OGL_NO_WRAP, CHARSET_PROP));
      // Tested after the bar, whose drag zone overlaps the top row of labels, so a label wins
      // there and gives its mark's exact time. Among overlapping labels the last one wins.
      if (in.now_dragging && in.mx >= l.x1 - 2 && in.mx <= l.x2 + 2 && in.my >= l.y1 &&
          in.my <= l.y2)
        out.totl_time = (*in.marks)[k].time;
    }
  }

  const float yb = yt - 35;
  // Hit squares reach 10 each way, so close neighbours overlap and the later index wins: a click
  // at 480 is 9 from both button 3 at 471 and button 4 at 489, and ends on 4.
  for (int i = 0; i < OVL_REPLAY_BUTTONS; ++i) {
    const float xb = OVL_replay_button_x(i);
    // Taken before the click test, so a newly clicked button is drawn at full strength only from
    // the next frame.
    const float alpha = out.replay_mode == i ? 1.0f : 0.5f;
    // Button 0 shares the place of button 5, which is looked at after it: a click there ends on 5.
    if (in.mouse_clicked && std::fabs(in.mx - xb) <= 10 && std::fabs(in.my - yb) <= 10)
      out.replay_mode = i;
    button_glyph(&items, i, alpha, xb, yb);
  }
  return out;
}

// ---- status lines ------------------------------------------------------------------------------

std::vector<ovl_status_line_struct> OVL_status_lines(const ovl_status_in_struct& in) {
  // Each message owns a fixed row, given as a distance below the top of the screen, so messages do
  // not jump when others come or go. The warnings sit on the right and obey warn_text; the second
  // table is centred and always considered.
  std::vector<ovl_status_line_struct> out;
  if (in.warn_text) {
    const struct {
      int on, text;
      float d;
    } warnings[] = {{in.track_net, TXT_OVL_NET_TRACK, 30}, {in.disk_out, TXT_OVL_DISK_OUT, 40},
                    {in.tir_blo, TXT_OVL_TYRE_BLOWN, 50},  {in.crb_ice, TXT_OVL_CARB_ICE, 60},
                    {in.over_g, TXT_OVL_OVER_G, 70},       {in.over_vne, TXT_OVL_OVER_VNE, 80},
                    {in.over_vfe, TXT_OVL_OVER_VFE, 90},   {in.over_vle, TXT_OVL_OVER_VLE, 100}};
    for (const auto& w : warnings)
      if (w.on) out.push_back({w.text, 898, w.d});
  }
  const struct {
    int on, text;
    float d;
  } always[] = {{in.cat_waiting, TXT_OVL_CAT_WAITING, 50}, {in.tow_waiting, TXT_OVL_TOW_WAITING, 60},
                {in.tow_inprog, TXT_OVL_TOW_INPROG, 70},   {in.win_waiting, TXT_OVL_WIN_WAITING, 80},
                {in.win_inprog, TXT_OVL_WIN_INPROG, 90},   {in.car_inprog, TXT_OVL_CAR_INPROG, 100},
                {in.paused, TXT_OVL_PAUSED, 110}};
  for (const auto& a : always)
    if (a.on) out.push_back({a.text, 512, a.d});
  return out;
}

// One iced engine is enough. The count is cut to the values actually held, so an aircraft naming
// more engines cannot cause a read past the array.
bool OVL_carb_ice(const float* engine_ice, int engines_held, int num_engines) {
  const int n = std::min(num_engines, engines_held);
  for (int i = 0; i < n; ++i)
    if (engine_ice[i] > 0.01f) return true;
  return false;
}

bool OVL_tyre_blown(const int* gear_type, int gears_held, const char* fail_stat, int fail_items) {
  // The failure index is checked against the table size before it is used to read the status, and
  // a gear of type 0 has no tyre to blow.
  for (int g = 0; g < std::min(gears_held, 10); ++g)
    if (gear_type[g] != 0 && FAIL_TIRE + g < fail_items && fail_stat[FAIL_TIRE + g] == FLT_FAILED)
      return true;
  return false;
}

// ---- boxes: text display, checklist, option list, spoken text ----------------------------------------

int OVL_checklist_line(int now, int max, int lines) {
  // A checklist or a saved situation may name lines past those held; never read past them.
  const int last = std::max(0, std::min(max, lines - 1));
  // With max 20 and 15 lines held the last usable line is 14; a negative position or an empty list
  // gives 0.
  return std::clamp(now, 0, last);
}

// Draws the current line with its two arrows and works out the step a click asks for. The text was
// chosen by the caller before the step, so the new line appears on the next frame.
ovl_checklist_out_struct OVL_checklist(const ovl_checklist_in_struct& in) {
  ovl_checklist_out_struct out;
  const float x = in.x, y = in.y, dx = in.dx, dy = in.dy;
  out.now = OVL_checklist_line(in.now, in.max, in.lines);
  out.items.push_back(gray_item(x, y, x + dx, y + dy + 4, kOvlBoxOpacity));
  out.items.push_back(string_item(kOvlColText, x + 9, y + dy - 9, "< >", dx - 20, CHARSET_MONO));
  out.items.push_back(string_item(kOvlColText, x + 10, y + dy - 25,
                                  in.line_text ? *in.line_text : std::string(), dx - 20,
                                  CHARSET_MONO));
  out.items.push_back(rect_item(OVL_FRAMERECT, kOvlColText, 1, x + 8, y + dy - 12, 9, 10));
  out.items.push_back(rect_item(OVL_FRAMERECT, kOvlColText, 1, x + 19, y + dy - 12, 9, 10));
  if (in.mouse_clicked && in.my >= y + dy - 12 && in.my <= y + dy - 2) {
    int step = 0;
    // The hit zones are one unit wider than the drawn arrow boxes and do not meet, so a click
    // cannot step both ways.
    if (in.mx >= x + 8 && in.mx <= x + 18) step = -1;
    if (in.mx >= x + 19 && in.mx <= x + 29) step = 1;
    if (step != 0) {
      out.now = OVL_checklist_line(out.now + step, in.max, in.lines);
      // Set even when the clamp keeps the line at an end of the list, so such a click still makes
      // the caller speak that line.
      out.stepped = true;
    }
  }
  return out;
}

// Everything is placed relative to y_off, so the box and its text move together.
ovl_items OVL_text_display(const std::string& text, float y_off) {
  return {gray_item(10, y_off + 430, 1014, y_off + 750, kOvlBoxOpacity),
          string_item(kOvlColText, 15, y_off + 735, text, 994, CHARSET_MONO)};
}

// The same rectangle as the grey box ovl_interface draws behind the option list; change both
// together or clicks will not match what is seen.
bool OVL_in_option_box(float mx, float my, float y_off) {
  return mx >= 2 && mx <= 1022 && my >= y_off + 444 && my <= y_off + 747;
}

ovl_items OVL_spoken_text(const std::string& text, float y_off) {
  return {gray_item(2, y_off + 660, 1022, y_off + 747, kOvlBoxOpacity),
          string_item(kOvlColText, 25, y_off + 725, text, 974, CHARSET_PROP)};
}

// ---- night vision and the tint -------------------------------------------------------------------

ovl_item_struct OVL_static_quad(float x1, float y1, float x2, float y2, const float r[4]) {
  // The four values in r are random numbers from 0 to 1: r[0] and r[2] shift the pattern, r[1] and
  // r[3] set its repeats. A value of 0.5 for r[1] gives three repeats across.
  ovl_item_struct it;
  it.kind = OVL_STATIC;
  it.color = kOvlColStatic;
  it.alpha = 0.1f;
  it.x1 = x1;
  it.y1 = y1;
  it.x2 = x2;
  it.y2 = y2;
  // The static repeats two to four times across the window, at a new offset every frame.
  it.s1 = r[0];
  it.s2 = it.s1 + 2 + 2 * r[1];
  it.t1 = r[2];
  it.t2 = it.t1 + 2 + 2 * r[3];
  return it;
}

// Moves the three levels toward the targets set by load and cabin altitude, once a frame. It is
// called before the colour is worked out, so the veil uses this frame's levels.
void OVL_tint_step(ovl_tint_levels_struct* lv, const ovl_tint_in_struct& in) {
  // A lag rate above 1 would overshoot the target (a frame period above a second, after a long
  // window pause or from the preferences); held to 0..1 every level stays between its old value
  // and its target.
  const float p = std::clamp(in.prd, 0.0f, 1.0f);
  const float g = in.g_nrml;
  // Red-out from -2.5 g, full at -3.5 g; black-out from 7 g, full at 10 g.
  const float red_target = std::clamp(-g - 2.5f, 0.0f, 1.0f);
  const float black_target = std::clamp((g - 7.0f) / 3.0f, 0.0f, 1.0f);
  // A simple lag. With a period of 0.05 and 8.5 g the black-out target is 0.5, and a level
  // starting at 0 goes to 0.025 and then 0.04875.
  lv->g_redout = red_target * p + (1 - p) * lv->g_redout;
  lv->g_blackout = black_target * p + (1 - p) * lv->g_blackout;
  // Without pressurisation controls the oxygen level is neither raised nor lowered here.
  if (in.is_press) {
    // Lack of oxygen from a cabin altitude of 12,500 ft, full at 15,000 ft, ten times slower.
    const float po = std::clamp(0.1f * in.prd, 0.0f, 1.0f);
    // The factor is 1 over 2500 ft, so a cabin at 13,750 ft has a target of 0.5.
    const float o2_target = std::clamp((in.cabin_alt_ft - 12500.0f) * 0.0004f, 0.0f, 1.0f);
    lv->o2_blackout = o2_target * po + (1 - po) * lv->o2_blackout;
  }
  // Comes last so that it overrides the steps above: all three levels drop to their defaults at
  // once, with no fading out.
  if (!in.draw_gload || in.first_cycle) *lv = ovl_tint_levels_struct();
}

// Merges the four causes into one veil: their sum, held to 1, is the opacity, and the share of
// each cause decides the hue.
ovl_tint_colour_struct OVL_tint_colour(const ovl_tint_levels_struct& lv, float sunglare,
                                       const float manual_rgb[3], float current_alpha,
                                       int night_vision) {
  ovl_tint_colour_struct c;
  const float tot =
      std::clamp(lv.g_redout + lv.g_blackout + lv.o2_blackout + sunglare, 0.0f, 1.0f);
  // Below one percent nothing is drawn. The test also keeps the divisions below away from zero,
  // and its negated form rejects a value that is not a number.
  if (!(tot > 0.01f)) return c;
  c.draw = true;
  // Red-out and glare colour the veil; black-out and oxygen only add opacity, so they darken.
  const float rr = lv.g_redout / tot, ss = sunglare / tot;
  // Red-out 0.3 with black-out 0.3 makes a total of 0.6 and a red share of 0.5, so the veil is
  // half-strength red at 0.6 opacity, before the lighting and current_alpha are applied.
  c.r = std::clamp(rr + ss, 0.0f, 1.0f) * manual_rgb[0];
  c.g = std::clamp(ss, 0.0f, 1.0f) * manual_rgb[1];
  c.b = std::clamp(ss, 0.0f, 1.0f) * manual_rgb[2];
  c.a = tot * current_alpha;
  if (night_vision) {
    // All the light goes into green, capped at 1. It must be summed before red and blue are
    // cleared on the next line.
    c.g = std::min(c.r + c.g + c.b, 1.0f);
    c.r = c.b = 0;
  }
  return c;
}

// ---- the frame ------------------------------------------------------------------------------------

const ovl_tint_levels_struct& OVL_tint_levels() { return ovl_levels; }
void OVL_set_tint_levels(const ovl_tint_levels_struct& levels) { ovl_levels = levels; }
float OVL_checklist_y() { return ovl_check_y; }

// Forgets the tint levels and the checklist's place, so the next checklist drawing fixes its y
// afresh.
void OVL_reset() {
  ovl_levels = ovl_tint_levels_struct();
  ovl_check_y = -1.0f;
}

namespace {

// Any one of these makes the network a control source, which hides the yoke cross in
// OVL_aim_marks.
int any_network_controls() {
  for (int i = 14; i <= 17; ++i)
    if (net.use_ip[i]) return 1;
  return net.getting_rawjoy || net.getting_astab || net.getting_flightcons;
}

// Steps 2 to 12: everything a plug-in's phase 19 may take away.
void ovl_interface(const draw_settings_struct& s, const render_hooks_struct& hooks) {
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];

  if (OVL_shows_bare_hud(ren.view_type_act)) {
    // Sets the lit-instrument colour to the head-up display's brightness, so it has to come before
    // the instruments are drawn.
    set_lit_ins(2);
    for (int n : OVL_hud_slots(v.ins_type, ACF_PANEL_INS)) hooks.hud_reg_plot(n);
    // Done after the instruments, so no window offset or instrument size left by them carries into
    // the rest of the overlay.
    mnw.win_x = 0;
    mnw.win_y = 0;
    ins_size = 1;
  }

  // Drawn after the head-up display and before the rest, so the glasses darken the former but not
  // the boxes and texts that follow.
  if (ren.sunglasses_on)
    OVL_emit({rect_item(OVL_FILLRECT, kOvlColSunglasses, 0.2f, -mnw.x_off, 0,
                        static_cast<float>(mnw.x_res_now), static_cast<float>(mnw.y_res_now))});

  // The window height in logical units: 1536 pixels at a scale of 2 give 768. Elements hung from
  // the top of the screen are placed from it.
  const float y_top = mnw.y_res_now / mnw.xy_scale;

  ovl_aim_in_struct aim;
  aim.view = ren.view_type_act;
  aim.hud_ctr_x = v.HUD_ctr_x;
  // Held to 0..8 so that an odd cockpit index cannot read outside the table of head-up centres.
  const int slot = std::clamp(return_cockpit_array(), 0, 8);
  aim.hud_ctr_y = v.HUD_ctr_y[slot];
  aim.scroll_pix = zoom.scroll_pix();
  aim.y_top = y_top;
  aim.replay_mode = mnw.replay_mode;
  aim.mouse_is_joy = mnw.mouse_is_joy;
  aim.other_source = mnw.has_joy || mnw.eq_pfc_yoke || any_network_controls();
  aim.yk_roll = mnw.YK_roll;
  aim.yk_ptch = mnw.YK_ptch;
  aim.final_psi = ren.final_psi;
  OVL_emit(OVL_aim_marks(aim));

  // Starts at 0 every frame. The order of the blocks below is therefore the priority: the first
  // box that wants the middle of the screen gets it.
  int screen_filled = 0;

  // The bar stays away while a movie is being made.
  if (mnw.replay_mode != 0 && mnw.movie_in_prog == 0) {
    screen_filled = 1;
    ovl_replay_in_struct r;
    r.totl_time = mnw.totl_time;
    r.lotime = pat.lotime;
    r.hitime = pat.hitime;
    r.marks = &pat.mark;
    r.replay_mode = mnw.replay_mode;
    r.now_dragging = mnw.now_dragging;
    r.mouse_clicked = mnw.mouse_clicked;
    r.mx = mnw.mx;
    r.my = mnw.my;
    r.y_top = y_top;
    const ovl_replay_out_struct out = OVL_replay_bar(r);
    OVL_emit(out.items);
    // Stored only after the items are emitted, so the rest of this frame already works with the
    // new time and mode.
    mnw.totl_time = out.totl_time;
    mnw.replay_mode = out.replay_mode;
  }

  if (!screen_filled) {
    ovl_status_in_struct st;
    st.warn_text = *s.warn_text;
    // The engine and gear scans serve warnings that OVL_status_lines ignores when warn_text is
    // off, so they are skipped then.
    if (st.warn_text) {
      float ice[FLT_ENGN_COUNT] = {};
      // Limited by both the local array and the engines actually held, so neither is overrun. The
      // gear copy below does the same.
      const int engines = std::min<int>(FLT_ENGN_COUNT, static_cast<int>(f.engn.size()));
      for (int i = 0; i < engines; ++i) ice[i] = f.engn[i].carb_ice;
      st.crb_ice = OVL_carb_ice(ice, engines, v.num_engines);
      int gear[10] = {};
      const int gears = std::min<int>(10, static_cast<int>(v.gear.size()));
      for (int g = 0; g < gears; ++g) gear[g] = v.gear[g].gear_type;
      st.tir_blo = OVL_tyre_blown(gear, gears, f.fail_stat, FLT_FAIL_ITEMS);
    }
    st.track_net = mnw.track_net;
    st.disk_out = mnw.disk_out;
    st.over_g = *s.over_g;
    st.over_vne = *s.over_vne;
    st.over_vfe = *s.over_vfe;
    st.over_vle = *s.over_vle;
    st.cat_waiting = *s.cat_waiting;
    st.tow_waiting = *s.tow_waiting;
    st.tow_inprog = *s.tow_inprog;
    st.win_waiting = *s.win_waiting;
    st.win_inprog = *s.win_inprog;
    st.car_inprog = *s.car_inprog;
    st.paused = mnw.paused;
    for (const ovl_status_line_struct& l : OVL_status_lines(st)) {
      ovl_item_struct it = string_item(kOvlColStatus, l.x, y_top - l.d, stl.text[l.text], 0, 0);
      // Built as a plain string and then switched to the grey-backed kind, for which draw_item
      // ignores the wrap and character set.
      it.kind = OVL_GRAY_STRING;
      OVL_emit({it});
    }
  }

  // The entry field neither looks at screen_filled nor raises it, so it can appear together with
  // any of the boxes.
  if (mnw.typing_message) {
    // The field keeps at most 149 characters and the terminator of the 150-byte buffer.
    ovl_item_struct it;
    it.kind = OVL_ENTRY;
    it.x1 = 62;
    it.y1 = y_top - 120;
    it.dig = NET_MESS_CHARS;
    OVL_emit({it});
  }

  if (!screen_filled && stl.has_text_disp && stl.show_text_disp) {
    screen_filled = 1;
    OVL_emit(OVL_text_display(stl.buff_text_disp, mnw.y_off));
  }

  if (!screen_filled && stl.has_checklist && stl.show_checklist) {
    screen_filled = 1;
    // y_off is read only while the stored place is negative, so later changes of y_off do not move
    // the box until OVL_reset.
    if (ovl_check_y < 0) ovl_check_y = mnw.y_off + 560;
    ovl_checklist_in_struct c;
    c.y = ovl_check_y;
    c.max = msc.checklist_max;
    c.lines = STL_CHECKLIST_LINES;
    // Clamped before the line's address is taken below; the stored position may lie outside the
    // list. OVL_checklist then starts from this value.
    c.now = OVL_checklist_line(msc.checklist_now, msc.checklist_max, STL_CHECKLIST_LINES);
    c.line_text = &stl.buff_checklist[c.now];
    c.mouse_clicked = mnw.mouse_clicked;
    c.mx = mnw.mx;
    c.my = mnw.my;
    const ovl_checklist_out_struct out = OVL_checklist(c);
    OVL_emit(out.items);
    // Writes back the clamped position even without a click, so a stored position outside the list
    // is corrected once the list is shown.
    msc.checklist_now = out.now;
    if (out.stepped) SPEECH_speakstring(stl.buff_checklist[out.now], 0);
  }

  if (!screen_filled) {
    // The click first: one that takes the list down leaves room for the spoken text.
    if (mnw.mouse_clicked && atc.menu_up && OVL_in_option_box(mnw.mx, mnw.my, mnw.y_off))
      hooks.atc_options(1);
    // menu_up is read again because the click just handled may have closed the list.
    if (atc.menu_up) {
      // The grey box goes out before the hook draws the options, so that they lie on top of it.
      OVL_emit({gray_item(2, mnw.y_off + 444, 1022, mnw.y_off + 747, kOvlBoxOpacity)});
      hooks.atc_options(0);
      screen_filled = 1;
    } else if (*s.text_out && stl.verbal_timeout > mnw.real_time) {
      screen_filled = 1;
      OVL_emit(OVL_spoken_text(stl.verbal_string, mnw.y_off));
    }
  }

  if (!atc.menu_up && !screen_filled) {
    int row = 0;
    // Only sets that exist take a screen row.
    for (int i = 0; i < DATA_SET_COUNT; ++i) {
      if (!mnw.Breal[i]) continue;
      hooks.data_output(7, i, row);
      hooks.data_output(6, i, row);
      ++row;
    }
    // One y is handed by address to all the part reports, so each can move it on for the next.
    float y = mnw.y_off + 735;
    for (int p = 0; p < MNW_PART_REPORTS; ++p)
      if (mnw.Psumm[p]) hooks.part_report(p, &y);
    if (*s.output_ren_specs) show_ren_stats();
  }
}

}  // namespace

// Draws from back to front: interface, night-vision static, then the tint. The tint levels advance
// every frame, even when the interface is taken away or no veil is visible.
void WORLD_scene_2d_overlay() {
  const draw_settings_struct& s = DRAW_settings();
  const render_hooks_struct& hooks = RENDER_hooks();

  if (hooks.drawing_hook(kOvlPhaseBefore) != 0) ovl_interface(s, hooks);
  hooks.drawing_hook(kOvlPhaseAfter);

  if (ren.night_vision_on) {
    float r[4];
    // Fresh numbers every frame make the static jump about instead of standing still like a
    // picture.
    for (float& x : r) x = static_cast<float>(PLAT_rand()) / 32767.0f;
    OVL_emit({OVL_static_quad(mnw.x1_pix, mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, r)});
  }

  ovl_tint_in_struct t;
  t.prd = mnw.prd_FM;
  t.g_nrml = flt[0].g_nrml;
  t.cabin_alt_ft = *s.cabin_alt_act_ft;
  t.is_press = veh[0].has_press_controls;
  t.draw_gload = *s.draw_gload;
  t.first_cycle = mnw.first_miss_cycle;
  OVL_tint_step(&ovl_levels, t);
  const float manual[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  // Glare is scaled before it is added, so a glare_rat of 1 on its own gives a total of 0.75 and
  // not a fully opaque screen.
  const ovl_tint_colour_struct c =
      OVL_tint_colour(ovl_levels, ren.glare_rat * 0.75f, manual, ren.current_alpha,
                      ren.night_vision_on);
  // The veil comes last and covers the whole window, so it also dims the static and any display
  // drawn before it.
  if (c.draw) {
    ovl_item_struct it;
    it.kind = OVL_TINT;
    it.x1 = mnw.x1_pix;
    it.y1 = mnw.y1_pix;
    it.x2 = mnw.x2_pix;
    it.y2 = mnw.y2_pix;
    it.r = c.r;
    it.g = c.g;
    it.b = c.b;
    it.alpha = c.a;
    OVL_emit({it});
  }
}
