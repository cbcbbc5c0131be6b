// The legacy heading and navigation indicators.
#include "panel/legacy/old_heading.h"

#include <cmath>

#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_levers.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"

namespace {

// Degrees per click and degrees per second of hold, used by the heading bug, course and drift
// knobs alike.
constexpr float HD_STEP = 1.0f, HD_RATE = 30.0f;
constexpr int HD_FAIL_DISPLAY = 14;

// A value that is not finite becomes 0. The knobs store their sums back into nav and flt, so
// without this a NaN would stay there for good.
float hd_fin(float v) { return std::isfinite(v) ? v : 0.0f; }
int hd_copi() { return ins_copi01 ? 1 : 0; }
int hd_emer() { return ins_emer01 ? 1 : 0; }

// Into 0..360 (360 itself kept) and into -180..180, by fmod so a huge value cannot stall.
float hd_wrap360(float v) {
  v = hd_fin(v);
  if (v >= 0.0f && v <= 360.0f) return v;
  float w = std::fmod(v, 360.0f);
  if (w < 0.0f) w += 360.0f;
  // A positive multiple of 360 gives 360, not 0, to match the 360 kept above: 720 gives 360, 725
  // gives 5 and -10 gives 350.
  if (w == 0.0f && v > 0.0f) w = 360.0f;
  return w;
}
float hd_wrap180(float v) {
  v = hd_fin(v);
  if (v >= -180.0f && v <= 180.0f) return v;
  // Shifting by 180 before the fmod and back after it puts the seam at the half turn: 190 becomes
  // 370, then 10, then -170.
  float w = std::fmod(v + 180.0f, 360.0f);
  if (w < 0.0f) w += 360.0f;
  return w - 180.0f;
}

// The change a legacy rotary knob at (cx, cy) with a box of +-10 makes this frame: the lower-left
// half lowers, the upper-right half raises, a click a step and a hold a rate per second; the
// diagonal itself does nothing.
float hd_knob(float cx, float cy) {
  if (!OLD_in_ins_box(cx - 10.0f, cy - 10.0f, cx + 10.0f, cy + 10.0f)) return 0.0f;
  // Guards the divisions below; written as a negation so that a NaN size is refused too.
  if (!(ins_size > 0.0f)) return 0.0f;
  // The mouse offset from the knob's centre, x plus y, in unscaled panel units: 3 right and 1 down
  // gives 2, so the knob raises.
  const float side = (mnw.mx - mnw.win_x) / ins_size - cx + (mnw.my - mnw.win_y) / ins_size - cy;
  if (side == 0.0f) return 0.0f;
  const float dir = side > 0.0f ? 1.0f : -1.0f;
  // Set before any press is tested, so hovering already shows which way the knob would turn.
  mnw.cursor_type = dir > 0.0f ? CURSOR_KNOB_UP_SMALL : CURSOR_KNOB_DOWN_SMALL;
  if (mnw.mouse_clicked) return dir * HD_STEP;
  // Scaled by the frame time, so the turn rate does not depend on the frame rate: a 0.02 s frame
  // moves 0.6 degrees.
  if (mnw.delay_dragging) return dir * HD_RATE * mnw.prd_FM;
  return 0.0f;
}

// One row serves the types lo..hi. The right-hand knob stands at (x, y) and the left-hand one is
// its mirror at (-x, y).
struct hd_knob_pos_struct {
  int lo, hi;
  float x, y;
};
constexpr hd_knob_pos_struct HD_KNOBS[] = {{554, 554, 55, -59}, {569, 569, 55, -59},
                                           {555, 555, 49, -56}, {556, 556, 48, -56},
                                           {557, 557, 55, -59}, {560, 560, 55, -59},
                                           {563, 563, 55, -59}, {558, 558, 55, -57},
                                           {561, 561, 55, -57}, {564, 564, 55, -57},
                                           {559, 559, 55, -72}, {562, 562, 55, -72},
                                           {565, 565, 55, -72}};

// The distance stands at -dx and the course at +dx, both shifted 8 left; charset is the font of
// both.
struct hd_readout_struct {
  int type, charset;
  float dx, dy;
};
constexpr hd_readout_struct HD_READOUTS[] = {{558, 113, 38, 60}, {561, 113, 38, 60},
                                             {564, 113, 38, 60}, {559, 114, 48, 67},
                                             {562, 114, 48, 67}, {565, 114, 48, 73}};

// The course, deviation, TO/FROM and glideslope overlay under heading psi_mag (defined below).
void hd_loc_gls(float psi_mag);

// The displayed bearing of each source slot (VOR 1, VOR 2, ADF 1, ADF 2, GPS), shared by every
// ADF and RMI, and the frame each last moved in.
constexpr int HD_SOURCES = 5;
float g_vis_def[HD_SOURCES] = {0, 0, 0, 0, 0};
float g_vis_stamp[HD_SOURCES] = {-1, -1, -1, -1, -1};
constexpr float HD_RMI_MAX_RATE = 45.0f;

// Moves slot k's needle toward the station at its gap per second, at most 45 deg/s, once a
// frame however many instruments show it; a VOR needle freezes off a VOR.
float hd_rmi_needle(int k) {
  if (k < 0 || k >= HD_SOURCES) return 0.0f;
  const bool vor = k == 0 || k == 1;
  // The VOR test comes first, so a frozen needle does not touch its frame stamp.
  if ((!vor || nav.nav_type[k] == 3) && PANEL_new_frame(&g_vis_stamp[k])) {
    // Wrapping the gap takes the short way round: from 350 to 10 is +20, not -340. A bearing that
    // is not finite gives a gap of 0 and leaves the needle where it is.
    float d = hd_wrap180(nav.rel_crs[k] - g_vis_def[k]);
    d = d < -HD_RMI_MAX_RATE ? -HD_RMI_MAX_RATE : d > HD_RMI_MAX_RATE ? HD_RMI_MAX_RATE : d;
    // The gap serves as the speed, so the needle slows as it closes in: in a 0.02 s frame a gap of
    // 100 moves 0.9 degrees and a gap of 10 moves 0.2.
    g_vis_def[k] = hd_wrap360(g_vis_def[k] + hd_fin(mnw.prd_FM) * d);
  }
  return g_vis_def[k];
}

}  // namespace

void OLD_update_heading_bug() {
  float& bug = nav.hdg_hold_mag[hd_copi()];
  bug = hd_wrap360(bug + hd_knob(0.0f, 0.0f));
}

// Picks heading source, receiver and card by type, then draws card, bug, index and readouts, takes
// the knobs, and lays the course overlay on top. Type 244 is a straight tape and leaves early,
// without knobs or overlay.
void OLD_update_DG_HSI() {
  const int t = ins_type;
  const bool mech = t >= 554 && t <= 565 && t != 566;
  const bool glass = !(mech || t == 569);
  const int vac_ele = t == 555 || t == 556 ? 0 : 1;
  // Receiver index for course and distance: 0 unless the type is tied to 1 or follows this side's
  // HSI source selector.
  int w = 0;
  if ((t >= 560 && t <= 562)) w = 1;
  if ((t >= 563 && t <= 568) || t == 244 || t == 245 || t == 246 || t == 227 ||
      (t >= 219 && t <= 224))
    w = NAV_hsi_receiver(hd_copi());
  const int card = t >= 219 && t <= 224 ? 4 : 2;
  // Four headings are kept: types 555 and 556 read 0 or 1, the others 2 or 3, the odd one when the
  // emergency flag is set.
  const float psi = hd_fin(flt[0].ind_psi_mag[2 * vac_ele + hd_emer()]);
  // Glass types go blank without avionics or with the display failed; the mechanical ones draw on.
  if (glass && (!ins_avio || flt[0].fail_stat[HD_FAIL_DISPLAY] == FLT_FAILED)) return;
  const int c = hd_copi();
  const float s = ins_size;
  if (t == 244) {
    OLD_plot_solid_tape(2, 0.0f, 0.0f, hd_wrap360(psi));
    // The tape runs 1.2 units a degree: a bug 20 degrees right of the heading stands at +24.
    // Beyond 49 units, about 41 degrees, the marker is dropped.
    const float xb = -1.2f * hd_wrap180(psi - nav.hdg_hold_mag[c]) * s;
    if (xb >= -49.0f * s && xb <= 49.0f * s) OLD_plot_INS_needle(xb, -10.0f, 0.0f, 22);
    const float xc = -1.2f * hd_wrap180(psi - nav.OBS_mag[w][c]) * s;
    if (xc >= -49.0f * s && xc <= 49.0f * s) OLD_plot_INS_needle(xc, -10.0f, 0.0f, 49);
    OLD_OGL_number(43, -9.0f, 15.0f, hd_wrap360(psi), 3, 0, 0, 110);
    return;
  }
  // Type 245 draws with its origin lowered by 30 and clipped. The origin is put back only at the
  // end, so a return added in between would leave it shifted.
  const float save_y = mnw.win_y;
  if (t == 245) {
    mnw.win_y -= 30.0f;
    PANEL_gl().scissors(-100.0f, 0.0f, 200.0f, 100.0f);
  }
  const float rad = OLD_plot_DG(psi, card, glass ? 1 : 0);
  if (s > 0.0f) {
    // The bug's angle clockwise from the top of the card, hence sine for x and cosine for y: 90
    // degrees right of the heading puts it at (r, 0).
    const float a = hd_fin(nav.hdg_hold_mag[c]) - psi;
    const float r = rad / s - 3.0f;
    const float ar = a * 0.017453292f;
    OLD_plot_INS_needle(r * std::sin(ar), r * std::cos(ar), a, glass ? 22 : 21);
    OLD_plot_INS_needle(0.0f, 1.02f * rad / s, 0.0f, glass ? 20 : 19);
  }
  if (t == 245 || t == 246)
    OLD_OGL_number(43, -8.0f * s, 60.0f * s, hd_wrap360(psi), 3, 0, 0, 110);
  for (const hd_readout_struct& r : HD_READOUTS) {
    if (r.type != t) continue;
    // Without DME the distance is left out, while the course is still shown.
    if (nav.has_dme[w]) {
      const float d = hd_fin(nav.dme_dist_nm[w]);
      OLD_OGL_number(43, (-r.dx - 8.0f) * s, r.dy * s, d < 0.0f ? 0.0f : d > 99.0f ? 99.0f : d, 3,
                     1, 0, r.charset);
    }
    OLD_OGL_number(43, (r.dx - 8.0f) * s, r.dy * s, hd_wrap360(nav.OBS_mag[w][c]), 3, 0, 0,
                   r.charset);
  }
  if (!glass) {
    for (const hd_knob_pos_struct& k : HD_KNOBS) {
      if (t < k.lo || t > k.hi) continue;
      if (vac_ele == 0) {
        // On types 555 and 556 the left knob trims the gyro drift instead of the course; the minus
        // sign makes its raising half lower the drift.
        float& drift = flt[0].dg_drift[hd_emer()];
        drift = hd_wrap360(drift - hd_knob(-k.x, k.y));
        if (t == 555) break;
      }
      float& bug = nav.hdg_hold_mag[c];
      bug = hd_wrap360(bug + hd_knob(k.x, k.y));
      // Stops here because the left knob has already acted on the drift; going on would turn the
      // course with the same press.
      if (t == 556) break;
      float& crs = nav.OBS_mag[w][c];
      crs = hd_wrap360(crs + hd_knob(-k.x, k.y));
      break;
    }
  }
  // Clipping ends before the overlay, whose scales for type 245 are drawn unclipped but still at
  // the lowered origin.
  if (t == 245) PANEL_gl().scissors_end();
  hd_loc_gls(psi);
  if (t == 245) mnw.win_y = save_y;
}

// Draws the course card, the TO/FROM and glideslope flags and the two deviation needles, then
// hands the course knob to the lever code.
void OLD_update_VOR_GS(int receiver) {
  const int w = receiver == 1 ? 1 : 0;
  const int c = hd_copi();
  const float s = ins_size;
  OLD_plot_DG(hd_wrap360(nav.OBS_mag[w][c]), 1, 0);
  const int ntf = nav.ntf[w][0];
  if (ntf == 2) OLD_plot_INS_handle(22 * s, -10 * s, 0);
  if (ntf == 1) OLD_plot_INS_handle(22 * s, 10 * s, 1);
  if (ntf == 0) OLD_plot_INS_handle(9 * s, 21 * s, w == 0 ? 2 : 3);
  if (!NAV_glideslope_received(w)) OLD_plot_INS_handle(-18 * s, 8 * s, 4);
  const float h = hd_fin(nav.hdef_dots[w][c]), v = hd_fin(nav.vdef_dots[w][c]);
  const int t = ins_type;
  if (t == 587 || t == 588) {
    // These two types swing their needles about a pivot, 18 degrees a dot; the others slide them
    // 10.2 units a dot. Two dots give an angle of 144 or an offset of 20.4.
    OLD_plot_INS_needle(0, 34, 180.0f - 18.0f * h, 48);
    OLD_plot_INS_needle(-34, 0, 90.0f + 18.0f * v, 48);
  } else {
    OLD_plot_INS_needle(10.2f * h, -34, 0, 48);
    OLD_plot_INS_needle(-34, -10.2f * v, 90, 48);
  }
  // The course knob: the lever issue's rotary routine turns it under its own knob type.
  if (t == 583 || t == 587) ins_type = 106;
  else if (t == 584 || t == 588) ins_type = 109;
  else return;
  // Has to stay the last step: type and origin are changed for the knob routine and not put back
  // here, so anything drawn afterwards would use the knob's.
  mnw.win_x -= 47.0f * s;
  mnw.win_y -= 55.0f * s;
  OLD_update_rhe();
}

void OLD_update_RMI_ADF() {
  const int t = ins_type;
  if (t < 593 || t > 613) return;
  const int c = hd_copi();
  // Slots for the one or two needles, -1 for none, numbered as in g_vis_def. Types 605 to 607 keep
  // both at -1 and show the card alone.
  int src[2] = {-1, -1};
  int card = 0;
  if (t == 593) src[0] = 2, card = 2;
  else if (t == 594) src[0] = 3, card = 3;
  else if (t == 595) src[0] = 2, src[1] = 3, card = 2;
  else if (t <= 598) src[0] = 2;
  else if (t <= 601) src[0] = 3;
  else if (t <= 604) src[0] = 2, src[1] = 3;
  else if (t <= 607) {
  } else if (t <= 610) {
    src[0] = NAV_rmi_receiver(nav.RMIsel[c]);
  } else {
    src[0] = nav.RMI_L_adf[c] == 1 ? 2 : 0;
    src[1] = nav.RMI_R_adf[c] == 1 ? 3 : 1;
  }
  // From type 596 up the card follows the heading while there is AC power; without it the stored
  // value stays, so the card freezes.
  if (t >= 596 && ins_ac) nav.CARD_mag[card][c] = flt[0].ind_psi_mag[2 + hd_emer()];
  OLD_plot_DG(hd_wrap360(nav.CARD_mag[card][c]), 1, 0);
  for (int k : src) {
    if (k < 0) continue;
    const bool second = k == 1 || k == 3;
    // Slots 1 and 3 get the second needle's art, except on types 608 to 610, whose single needle
    // keeps the first art whatever source is selected.
    OLD_plot_INS_needle(0.0f, 0.0f, hd_rmi_needle(k), second && !(t >= 608 && t <= 610) ? 17 : 16);
  }
  if (t < 611) return;
  const float s = ins_size;
  // The needles are already drawn, so a click moves them from the next frame, while the lamps and
  // distances below show the new choice at once.
  if (OLD_but_mouse_region(-69, -72, -41, -44, 0)) nav.RMI_L_adf[c] = nav.RMI_L_adf[c] == 1 ? 0 : 1;
  if (OLD_but_mouse_region(41, -72, 69, -44, 0)) nav.RMI_R_adf[c] = nav.RMI_R_adf[c] == 1 ? 0 : 1;
  static constexpr float lamp[3][4] = {{-41, -44, 42, -44}, {-48, -50, 54, -50}, {-54, -52, 58, -52}};
  // One row per type from 611, and two lamp images per type: 612 uses images 2 and 3.
  const float* l = lamp[t - 611];
  if (nav.RMI_L_adf[c] == 1) OLD_plot_INS_handle(l[0] * s, l[1] * s, 2 * (t - 611));
  if (nav.RMI_R_adf[c] == 1) OLD_plot_INS_handle(l[2] * s, l[3] * s, 2 * (t - 611) + 1);
  if (t != 613) return;
  const int slots[2] = {nav.RMI_L_adf[c] == 1 ? 2 : 0, nav.RMI_R_adf[c] == 1 ? 3 : 1};
  const float xs[2] = {-56.0f, 44.0f};
  for (int i = 0; i < 2; ++i) {
    const int k = slots[i];
    if (nav.has_dme[k]) {
      const float d = hd_fin(nav.dme_dist_nm[k]);
      OLD_OGL_number(43, xs[i] * s, 62 * s, d < 0.0f ? 0.0f : d > 99.0f ? 99.0f : d, 3, 1, 0, 114);
    } else {
      OLD_OGL_string(44, xs[i] * s, 62 * s, "---", 9999, 110);
    }
  }
}

namespace {

// The overlay itself; the HSIs draw it as part of their own call.
void hd_loc_gls(float psi_mag) {
  // Sets scale and receiver by type; a type not listed draws nothing. k is units per dot sideways,
  // and rad is the distance of the glideslope scales from the centre.
  const int t = ins_type;
  bool glass;
  int w;
  float k = 11.0f, rad = 60.0f;
  const int sel = NAV_hsi_receiver(hd_copi());
  if (t >= 557 && t <= 565) {
    glass = false;
    k = 8.0f;
    w = t <= 559 ? 0 : t <= 562 ? 1 : sel;
  } else if ((t >= 566 && t <= 568) || t == 245 || t == 246 || t == 227 || t == 230) {
    glass = true;
    w = sel;
  } else if (t >= 219 && t <= 224) {
    glass = true;
    w = sel;
    rad = 80.0f;
  } else if (t == 259 || t == 260) {
    glass = true;
    w = sel;
    rad = 0.0f;
  } else {
    return;
  }
  const int c = hd_copi();
  float hdef = hd_fin(nav.hdef_dots[w][c]) * k;
  float vdef = -hd_fin(nav.vdef_dots[w][c]) * 17.0f;
  if (glass && (flt[0].fail_stat[HD_FAIL_DISPLAY] == FLT_FAILED || !ins_avio)) return;
  // A mechanical unit without avionics centres its needles instead of hiding them.
  if (!glass && !ins_avio) hdef = vdef = 0.0f;
  if (t == 259 || t == 260) {
    // The element's scale art, and its pointer placed once by the needle's own scaling.
    OLD_plot_INS_handle(0.0f, 0.0f, 0);
    if (t == 259) OLD_plot_INS_needle(hdef, 0.0f, 0.0f, 50);
    else OLD_plot_INS_needle(0.0f, vdef, 0.0f, 26);
    return;
  }
  rad *= ins_size;
  if (glass) {
    // The scale art belongs to type 260, so the type is borrowed for two draws and must be
    // restored, as later drawing depends on it.
    const int saved = ins_type;
    ins_type = 260;
    OLD_plot_INS_handle(-rad, 0.0f, 0);
    OLD_plot_INS_handle(rad, 0.0f, 0);
    ins_type = saved;
    if (t == 245) return;
  }
  // Heading minus course, so the needles turn by its negative: heading 90 and course 120 give -30,
  // and the course needle points 30 right.
  const float ang = hd_wrap180(psi_mag - hd_fin(nav.OBS_mag[w][c]));
  const float ar = ang * 0.017453292f;
  const float cs = std::cos(ar), sn = std::sin(ar);
  OLD_plot_INS_needle(0.0f, 0.0f, -ang, glass ? 30 : 29);
  // The deviation bar is moved at right angles to the course needle, so it turns with the card; at
  // angle 0 the offset is (hdef, 0).
  OLD_plot_INS_needle(cs * hdef, sn * hdef, -ang, glass ? 32 : 31);
  const int ntf = nav.ntf[w][0];
  // The arrow sits 15 right of and 15 ahead along the course; for the value 2 it sits 15 behind
  // and is turned half round.
  if (ntf == 1) OLD_plot_INS_needle(15 * cs - 15 * sn, 15 * cs + 15 * sn, -ang, glass ? 24 : 23);
  if (ntf == 2)
    OLD_plot_INS_needle(15 * cs + 15 * sn, 15 * sn - 15 * cs, 180.0f - ang, glass ? 24 : 23);
  if (nav.nav_type[w] == 4 && ins_size > 0.0f) {
    // Back to unscaled units, since rad was multiplied by the size above.
    const float r = rad / ins_size;
    // With no TO/FROM indication, flags at both sides take the place of the glideslope pointers.
    if (ntf == 0) {
      OLD_plot_INS_needle(-r, 0.0f, 0.0f, glass ? 34 : 33);
      OLD_plot_INS_needle(r, 0.0f, 0.0f, glass ? 34 : 33);
    } else {
      OLD_plot_INS_needle(-r, vdef, 0.0f, glass ? 26 : 25);
      OLD_plot_INS_needle(r, vdef, 0.0f, glass ? 28 : 27);
    }
  }
}

}  // namespace

// For overlay types drawn on their own; OLD_update_DG_HSI already draws the overlay itself, so
// calling both for one slot would draw it twice.
void OLD_update_loc_gls(float psi_mag) {
  hd_loc_gls(psi_mag);
}
