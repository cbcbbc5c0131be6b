// Hot spots of the panel: boxes, regions and knobs of the current instrument.
#include "panel/hot_spots.h"

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"

namespace {

// Hot-spot outlines: palette entry and alpha.
constexpr int HS_OUTLINE_COL = 52;
constexpr float HS_OUTLINE_ALPHA = 0.5f;
// Knobs up to this half size show the small arrows.
constexpr float HS_SMALL_KNOB = 10.0f;
// The lever and flap-handle types, which show the grip.
constexpr int HS_GRIP_FIRST = 133, HS_GRIP_LAST = 151;

// The test every hot spot shares; outlines the box when hot spots are shown.
bool hs_test(float x1, float y1, float x2, float y2) {
  if (is_3dc) return false;
  if (msc.show_hotspots)
    PANEL_gl().framerect(HS_OUTLINE_COL, HS_OUTLINE_ALPHA, x1 * ins_size, y1 * ins_size,
                         (x2 - x1) * ins_size, (y2 - y1) * ins_size);
  if (mnw.menu_up != -1) return false;
  const float rx = mnw.mx - mnw.win_x;
  const float ry = mnw.my - mnw.win_y;
  return x1 * ins_size <= rx && rx <= x2 * ins_size && y1 * ins_size <= ry && ry <= y2 * ins_size;
}

}  // namespace

int in_ins_box(float x1, float y1, float x2, float y2) { return hs_test(x1, y1, x2, y2) ? 1 : 0; }

int but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag) {
  if (!hs_test(x1, y1, x2, y2)) return 0;
  mnw.cursor_type =
      ins_type >= HS_GRIP_FIRST && ins_type <= HS_GRIP_LAST ? CURSOR_GRIP : CURSOR_HAND;
  if (constant_drag == 0) return mnw.mouse_clicked ? 1 : 0;
  if (constant_drag == 1) return mnw.now_dragging ? 1 : 0;
  return 0;
}

float but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going) {
  if (!hs_test(x - s, y - s, x + s, y + s)) return 0.0f;
  float step = 0.0f;
  if (mnw.mouse_clicked) step = rate1;
  if (mnw.delay_dragging && keep_going == 1) step = rate2 * mnw.prd_FM;
  const float dx = mnw.mx - (x * ins_size + mnw.win_x);
  const float dy = mnw.my - (y * ins_size + mnw.win_y);
  const bool small = s <= HS_SMALL_KNOB;
  switch (but_typ) {
    case 0:
      if (dx + dy < 0.0f) {
        mnw.cursor_type = small ? CURSOR_KNOB_DOWN_SMALL : CURSOR_KNOB_DOWN_LARGE;
        return -step;
      }
      if (dx + dy > 0.0f) {
        mnw.cursor_type = small ? CURSOR_KNOB_UP_SMALL : CURSOR_KNOB_UP_LARGE;
        return step;
      }
      return 0.0f;
    case 1:
      if (dy < 0.0f) {
        mnw.cursor_type = CURSOR_KNOB_LOWER;
        return -step;
      }
      if (dy > 0.0f) {
        mnw.cursor_type = CURSOR_KNOB_UPPER;
        return step;
      }
      return 0.0f;
    case 2:
      if (dx < 0.0f) {
        mnw.cursor_type = CURSOR_KNOB_LEFT;
        return -step;
      }
      if (dx > 0.0f) {
        mnw.cursor_type = CURSOR_KNOB_RIGHT;
        return step;
      }
      return 0.0f;
    default:
      return 0.0f;
  }
}
