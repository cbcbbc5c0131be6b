// The radio altimeters.
#include "panel/radalt.h"

#include <cmath>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"
#include "panel/panel_text.h"
#include "panel/radalt_internal.h"
#include "panel/tapes.h"
#include "shell/sound_entry.h"

namespace {

// Turns the aircraft's height above ground and the decision-height bug into needles, a tape or
// digits. A call of update_radalt limits the height, steps the shared state through RADALT_logic,
// turns the blink phase, works out the lamp, then draws and polls the mouse. In that order the
// lamp reacts in the frame of a crossing, while a click or knob turn shows from the next call.
radalt_state_struct ra_state;
// The frame whose blink phase has been turned.
float ra_tog_stamp = -1.0f;

// The minimums callout.
constexpr int ra_kMinimumsSound = 50;
constexpr float ra_kDhMax = 2500.0f;

// The lamp: a click in its box stops the blinking; hovering shows the hand.
void ra_lamp_box(float x1, float y1, float x2, float y2) {
  if (!in_ins_box(x1, y1, x2, y2)) return;
  mnw.cursor_type = CURSOR_HAND;
  // Ends the 2,500 ft blink alone; a lamp lit by below_dh stays on.
  if (mnw.mouse_clicked) ra_state.flash_2500 = 0;
}

// The decision-height knob: 10 ft a click; held, 100 ft a second below 500 ft and 500 from there.
void ra_knob(float x, float y) {
  float& dh = nav.radalt_bug_ft;
  const float rate = std::isfinite(dh) && dh >= 500.0f ? 500.0f : 100.0f;
  const float step = but_scroll(0, x, y, 10.0f, 10.0f, rate, 1);
  if (step == 0.0f) return;
  // Reset before the step is added, because NaN plus a step is still NaN.
  if (!std::isfinite(dh)) dh = 0.0f;
  dh = fltlim(dh + step, 0.0f, ra_kDhMax);
}

float ra_finite_or_0(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

radalt_state_struct& RADALT_state() { return ra_state; }

float RADALT_scale(float v) {
  // Both branches meet at 165, so the needle does not jump at 500 ft: 250 ft gives 82.5, 2,000 ft
  // gives 239.
  if (v < 500.0f) return 165.0f * v / 500.0f;
  return 165.0f + 74.0f * (v - 500.0f) / 1500.0f;
}

int RADALT_logic(radalt_state_struct* s, float h, float dh, int avio) {
  if (!std::isfinite(h)) return 0;
  int callout = 0;
  if (avio) {
    // Compares with the flags of the previous call, so it must run before they are rewritten
    // below. With dh 200, heights of 210, 195 and 190 return 0, 1 and 0.
    if (h < dh && !s->below_dh) callout = 1;
    if (h < 2500.0f && !s->below_2500) s->flash_2500 = 1;
  }
  s->below_dh = h < dh ? 1 : 0;
  s->below_2500 = h < 2500.0f ? 1 : 0;
  return callout;
}

int RADALT_lamp(const radalt_state_struct& s, int avio) {
  if (!avio) return 0;
  return (s.flash_2500 && s.tog) || s.below_dh ? 1 : 0;
}

void update_radalt() {
  const int type = ins_type;
  if (type < 543 || type > 545) {
    PANEL_type_alert("Bad radio altimeter type!", "p_standard_8", __LINE__);
    return;
  }
  const float top = type == 544 ? 2600.0f : 2500.0f;
  float h = 0.0f;
  if (ins_avio) {
    h = flt[0].y_agl_mtr * con.mtrstoft;
    // The 2,500 ft limit still counts as above, since the logic tests with a strict less-than. A
    // height that is not finite passes through for RADALT_logic to ignore.
    h = std::isfinite(h) ? fltlim(h, 0.0f, top) : h;
  }
  const float dh = nav.radalt_bug_ft;
  if (RADALT_logic(&ra_state, h, dh, ins_avio)) SOUND_set(ra_kMinimumsSound, 1.0f, 1.0f);
  if (ins_avio && mnw.puff2 && PANEL_new_frame(&ra_tog_stamp)) ra_state.tog = ra_state.tog ? 0 : 1;
  const int lamp = RADALT_lamp(ra_state, ins_avio);
  const float h_shown = ra_finite_or_0(h);

  switch (type) {
    case 543:
      plot_ins_overlay(0.0f, 0.0f, RADALT_scale(h_shown), 0, 2, 0, 1, 1);
      plot_ins_overlay(0.0f, 0.0f, ra_finite_or_0(RADALT_scale(dh)), 1, 2, 0, 1, 1);
      if (lamp) plot_ins_overlay(-41.0f, 42.0f, 0.0f, 0, 1, 1, 0, 0);
      ra_lamp_box(-51.0f, 32.0f, -31.0f, 52.0f);
      ra_knob(43.0f, -47.0f);
      break;
    case 544: {
      plot_solid_tape_vert(-2.0f, 6.0f, h_shown, 0, 2);
      const panel_gl_struct& gl = PANEL_gl();
      const float s = ins_size;
      gl.scissors(-19.0f * s, -49.0f * s, 20.0f * s, 13.0f * s);
      plot_solid_0_10_vert(-8.0f, -42.0f, dh, 3, 1, 2, 0);
      gl.scissors_end();
      if (lamp) plot_ins_overlay(-2.0f, 51.0f, 0.0f, 0, 2, 1, 0, 1);
      ra_lamp_box(-12.0f, 41.0f, 8.0f, 61.0f);
      ra_knob(12.0f, -46.0f);
      break;
    }
    default:  // 545: digits only, with avionics power
      if (!ins_avio) break;
      // False at the 2,500 ft limit and for NaN, which blanks the height but not the bug.
      if (h < 2500.0f) NUM_plot_readout(-26.0f, 0.0f, h, 4, 0, 4.0f);
      NUM_plot_readout(24.0f, 0.0f, dh, 4, 0, 4.0f);
      break;
  }
}
