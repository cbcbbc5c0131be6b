// The legacy autopilot panel.
#include "panel/legacy/old_autopilot.h"

#include <algorithm>
#include <cmath>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_hooks.h"

namespace {

// Mode numbers; each equals the key command that toggles it.
constexpr int OA_ATR = 10, OA_HDG = 11, OA_WINGLEV = 12, OA_ASI = 13, OA_VVI = 14,
              OA_ALT = 15, OA_LCA = 16, OA_SYN = 17, OA_HN_ARMED = 18, OA_HN_CAPT = 19,
              OA_VN_ARMED = 20, OA_VN_CAPT = 21;
constexpr int OA_NO_COMMAND = -1;
constexpr int OA_KEY_USE = 2;
constexpr int OA_READOUT_COL = 43, OA_READOUT_FONT = 112;

// The engage buttons, three art styles per triple from `first`.
struct oa_button_struct {
  int first;
  int command;  // OA_NO_COMMAND: the back-course button writes its flag itself
};
constexpr oa_button_struct OA_BUTTONS[] = {
    {446, OA_ATR}, {449, OA_HDG},  {452, OA_HN_ARMED}, {455, OA_ALT}, {458, OA_VVI},
    {461, OA_VN_ARMED}, {464, OA_NO_COMMAND}, {467, OA_LCA}, {470, OA_SYN},
    {473, OA_WINGLEV},  {476, OA_ASI},
};

bool oa_hn_on() { return nav.mode_hnav == OA_HN_ARMED || nav.mode_hnav == OA_HN_CAPT; }
bool oa_vn_on() { return nav.mode_vnav == OA_VN_ARMED || nav.mode_vnav == OA_VN_CAPT; }

// Whether the mode a button or annunciator stands for is on; `command` as in the button table.
bool oa_mode_on(int command) {
  switch (command) {
    case OA_ATR: return nav.mode_thro == OA_ATR;
    case OA_HDG: case OA_WINGLEV: return nav.mode_hdng == command;
    case OA_ASI: case OA_VVI: case OA_ALT: case OA_LCA: case OA_SYN:
      return nav.mode_alt_ == command;
    case OA_HN_ARMED: return oa_hn_on();
    case OA_VN_ARMED: return oa_vn_on();
    default: return nav.loc_is_back != 0;
  }
}

void oa_engage_button(const oa_button_struct& b, bool is_test) {
  if (OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 0)) {
    if (b.command == OA_NO_COMMAND)
      nav.loc_is_back = nav.loc_is_back == 0 ? 1 : 0;
    else
      // Through the key table, so the button acts as the key the user bound to the command.
      PANEL_hooks().key_command(OA_KEY_USE, mnw.key[b.command]);
  }
  if (!(is_test || oa_mode_on(b.command))) return;
  OLD_plot_INS_handle(0.0f, 0.0f, 0);
  int light = 2;
  if (b.command == OA_HN_ARMED) light = nav.mode_hnav == OA_HN_ARMED ? 1 : 2;
  if (b.command == OA_VN_ARMED) light = nav.mode_vnav == OA_VN_ARMED ? 1 : 2;
  OLD_plot_INS_handle(0.0f, 0.0f, light);
}

int oa_annunciator_command(int type) {
  switch (type) {
    case 419: return OA_ATR;
    case 420: return OA_HDG;
    case 421: return OA_HN_ARMED;
    case 422: return OA_ALT;
    case 423: return OA_VVI;
    case 424: return OA_VN_ARMED;
    case 425: return OA_NO_COMMAND;
    case 426: return OA_LCA;
    case 427: return OA_SYN;
    case 428: return OA_ASI;
    default: return OA_WINGLEV;  // 429
  }
}

// The selection a knob of `kind` (0 speed, 1 heading, 2 altitude, 3 vertical speed) sets.
float* oa_value(int kind) {
  switch (kind) {
    case 0: return &nav.asi_hold_kts_mac;
    case 1: return &nav.hdg_hold_mag[ins_copi01 ? 1 : 0];
    case 2: return &nav.alt_hold_ft_dial;
    default: return &nav.vvi_hold_fpm;
  }
}

struct oa_knob_struct {
  float step, rate, lo, hi;
};

oa_knob_struct oa_knob_of(int kind) {
  switch (kind) {
    case 0: return nav.km_is_mach ? oa_knob_struct{0.01f, 0.05f, 0.0f, 9.99f}
                                  : oa_knob_struct{1.0f, 50.0f, 0.0f, 999.0f};
    case 1: return {1.0f, 30.0f, 0.0f, 360.0f};
    case 2: return {100.0f, 2000.0f, 0.0f, 99900.0f};
    default: return {100.0f, 1000.0f, -9999.0f, 9900.0f};
  }
}

// A selector knob centred at (cx, cy) with its box: the change, then the value's limits.
void oa_knob(int kind, float cx, float cy, float x1, float y1, float x2, float y2) {
  const oa_knob_struct k = oa_knob_of(kind);
  float change = 0.0f;
  if (OLD_in_ins_box(x1, y1, x2, y2)) {
    float inc = 0.0f;
    if (mnw.mouse_clicked) inc = k.step;
    if (mnw.delay_dragging) inc = k.rate * mnw.prd_FM;
    const int side = OLD_knob_side(cx, cy);
    if (side != 0) mnw.cursor_type = side > 0 ? CURSOR_KNOB_UP_SMALL : CURSOR_KNOB_DOWN_SMALL;
    change = static_cast<float>(side) * inc;
  }
  float* v = oa_value(kind);
  const float n = *v + change;
  if (kind == 1)
    *v = OLD_wrap_deg(n);
  else
    *v = std::isfinite(n) ? std::clamp(n, k.lo, k.hi) : k.lo;
}

// v rounded to a multiple of `grain`, halves away from zero; a value that is not a number is 0.
float oa_round(float v, float grain) {
  if (!std::isfinite(v)) return 0.0f;
  const float r = std::round(v / grain) * grain;
  return std::isfinite(r) ? r : v;
}

void oa_round_selections() {
  nav.asi_hold_kts_mac = oa_round(nav.asi_hold_kts_mac, nav.km_is_mach ? 0.01f : 1.0f);
  float& hdg = nav.hdg_hold_mag[ins_copi01 ? 1 : 0];
  hdg = oa_round(hdg, 1.0f);
  nav.alt_hold_ft_dial = oa_round(nav.alt_hold_ft_dial, 100.0f);
  nav.vvi_hold_fpm = oa_round(nav.vvi_hold_fpm, 100.0f);
}

void oa_readout(int kind) {
  const float v = *oa_value(kind);
  switch (kind) {
    case 0:
      if (nav.km_is_mach)
        OLD_OGL_number(OA_READOUT_COL, -10, -3, v, 3, 2, 0, OA_READOUT_FONT);
      else
        OLD_OGL_number(OA_READOUT_COL, -14, -3, v, 4, 0, 0, OA_READOUT_FONT);
      return;
    case 1: OLD_OGL_number(OA_READOUT_COL, -8, -3, v, 3, 0, 0, OA_READOUT_FONT); return;
    case 2: OLD_OGL_number(OA_READOUT_COL, -20, -3, v, 5, 0, 0, OA_READOUT_FONT); return;
    default: OLD_OGL_number(OA_READOUT_COL, -14, -3, v, 4, 0, 1, OA_READOUT_FONT); return;
  }
}

}  // namespace

void OLD_update_otto() {
  // Without power (which includes a failed slot) nothing lights, turns or rounds. The plain
  // knobs 430-433 and drums 434-437 have no power in the legacy table, so they never get here.
  if (!ins_esys) return;
  const int t = ins_type;
  const bool is_test = nav.auto_test_timeout > mnw.totl_time;
  if (t >= 446 && t <= 478) {
    oa_engage_button(OA_BUTTONS[(t - 446) / 3], is_test);
  } else if (t >= 419 && t <= 429) {
    if (oa_mode_on(oa_annunciator_command(t))) OLD_plot_INS_handle(0.0f, 0.0f, 1);
  } else if (t >= 438 && t <= 441) {
    oa_knob(t - 438, 26.0f, -2.0f, 16.0f, -12.0f, 36.0f, 8.0f);
  } else if (t >= 430 && t <= 433) {
    oa_knob(t - 430, -2.0f, -2.0f, -12.0f, -12.0f, 8.0f, 8.0f);
  }
  if (!mnw.now_dragging) oa_round_selections();
  if (t >= 438 && t <= 441) {
    oa_readout(t - 438);
  } else if (t >= 434 && t <= 437) {
    switch (t) {
      case 434:
        if (nav.km_is_mach)
          OLD_plot_solid_tape_group(-15, -4, nav.asi_hold_kts_mac * 100.0f, 3);
        else
          OLD_plot_solid_tape_group(-15, -4, nav.asi_hold_kts_mac, 4);
        break;
      case 435:
        OLD_plot_solid_tape_group(-12, -4, std::round(*oa_value(1)), 3);
        break;
      case 436: OLD_plot_solid_tape_group(-18, -4, nav.alt_hold_ft_dial, 5); break;
      default: OLD_plot_solid_tape_group(-13, -4, nav.vvi_hold_fpm, 4); break;
    }
  }
}
