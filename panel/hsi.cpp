// The horizontal situation indicators, mechanical and glass.
#include "panel/hsi.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/tex_refs.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "core/wind.h"
#include "panel/ins_draw.h"
#include "panel/knobs.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_settings.h"
#include "panel/panel_text.h"

namespace {

// Draws one horizontal situation indicator per call and, on the mechanical types, works its two
// knobs. update_HSI picks the receiver, turns every angle into one relative to the gyro heading,
// and draws the card first so that the rest lands on top. Glass types then go through
// hs_glass_draw, the cover and the glideslope scales; mechanical types draw needles, flags and
// glideslope, and hs_mechanical_tail adds cover, digits and knobs. Draw order is therefore
// stacking order. Nothing is kept between calls: all input comes from the flight, navigation and
// slot globals.
constexpr int HS_FIRST = 557, HS_LAST = 569, HS_FIRST_GLASS = 566;
// Also an index: the nav arrays are read at slot 4 when the GPS is the source.
constexpr int HS_GPS = 4;
// Knob codes: the course of NAV1 and NAV2, the heading bug.
constexpr int HS_KNOB_OBS1 = 106, HS_KNOB_OBS2 = 109, HS_KNOB_BUG = 129;
// Layer-1 frames of the mechanical strip of 12; the course arrow is one sixth of the strip.
constexpr int HS_MECH_FRAMES = 12, HS_ARROW_FRAMES = 6;
// Frame 1 has no name because the arrow, cut as one sixth of the strip, covers twelfths 0 and 1.
constexpr int HS_ARROW = 0, HS_BAR = 2, HS_TO = 3, HS_FROM = 4, HS_BUG = 5, HS_ANN_NAV1 = 6,
              HS_ANN_NAV2 = 7, HS_GS_POINTER = 8, HS_GS_FLAG = 9, HS_NAV_FLAG = 10,
              HS_HDG_FLAG = 11;
// The mechanical digit strip: six rows from row 0.
constexpr float HS_MECH_DIGIT_ROWS = 6;

enum hs_style { HS_GA, HS_BC, HS_HM, HS_SANDEL };

bool hs_glass(int t) { return t >= HS_FIRST_GLASS; }
bool hs_two_mode(int t) { return t == 567 || t == 568; }
// The two-mode types hold two sets of 12 frames, the arc set from 0 and the other from 12, so
// their strips are about twice as long. A wrong count shifts every frame, since the frame width is
// the image width divided by it.
int hs_frames(int t) { return t == 567 ? 26 : t == 568 ? 27 : hs_glass(t) ? 13 : HS_MECH_FRAMES; }
// The mechanical types repeat in threes from 557: 564 gives 7 % 3 = 1, the HS_BC style. Type 569
// is taken out first because the remainder would make it HS_GA.
hs_style hs_style_of(int t) {
  if (t == 569) return HS_SANDEL;
  return static_cast<hs_style>((t - HS_FIRST) % 3);
}

// Values from the flight model, plug-ins and the network may be anything; a non-finite one
// draws its element unturned at its place.
float hs_fin(float v) { return std::isfinite(v) ? v : 0.0f; }

// The index is not checked here; update_HSI has already limited the type to 557-569.
float hs_custom(const float* table, int type) { return hs_fin(table[type]); }

// The glideslope scales of a type: which sides it has, and the flag's distance from the centre
// relative to the pointer's.
struct hs_scale {
  bool left, right;
  // Added to the pointer's distance before mirroring, so a positive value moves the flag outwards
  // on either side. With a table value of 70.6, type 566 puts the pointer at 70 and the flag at
  // 78.
  float flag_dx;
};
hs_scale hs_scale_of(int t) {
  switch (t) {
    case 557: case 560: case 563: return {true, true, -2};
    case 558: case 561: case 564: return {true, false, 0};
    case 559: case 562: case 565: return {true, true, 0};
    case 566: case 569: return {false, true, 8};
    case 567: return {false, true, -4};
    default: return {false, true, 0};
  }
}

// The glideslope flag and pointers of every type, after the needles.
void hs_glideslope(int t, int w, int s, int k) {
  const bool ils = NAV_is_ils_frequency(nav.Nfreq[w]) != 0;
  // A failed glideslope receiver counts as no reception, so it hides the pointers even while
  // nav_type still says 4.
  const bool received = nav.nav_type[w] == 4 && flt[0].fail_stat[24] != FLT_FAILED;
  bool flag = ils && !received;
  if (hs_two_mode(t)) flag = !flag;
  const bool pointers = ils && received;
  const hs_scale sc = hs_scale_of(t);
  const int lit = hs_glass(t) ? 1 : 0;
  const int n = hs_frames(t);
  const float c5 = hs_custom(cus_dat_5, t);
  // The scale's distance is whole pixels; a huge value stays a huge (finite) distance.
  const float p = std::fabs(c5) < 1e9f ? std::trunc(c5) : c5;
  const float fx = p + sc.flag_dx;
  const float c6 = hs_custom(cus_dat_6, t);
  const int pointer_frame = hs_glass(t) ? k + 9 : HS_GS_POINTER;
  const int flag_frame = hs_glass(t) ? k + 10 : HS_GS_FLAG;
  if (flag && sc.left) plot_ins_overlay(-fx, c6, 0, flag_frame, n, lit, 1, 1);
  if (flag && sc.right) plot_ins_overlay(fx, c6, 0, flag_frame, n, lit, 1, 1);
  if (!pointers) return;
  // The pointers follow the raw deviation, power or not.
  float py = c6 - hs_fin(nav.vdef_dots[w][s]) * hs_custom(cus_dat_8, t);
  // Two finite factors can still overflow when multiplied; the pointer then rests at the scale's
  // centre.
  if (!std::isfinite(py)) py = c6;
  if (sc.left) plot_ins_overlay(-p, py, 0, pointer_frame, n, lit, 1, 1);
  // The right-hand pointer is the left one's picture turned half round.
  if (sc.right) plot_ins_overlay(p, py, 180, pointer_frame, n, lit, 1, 1);
}

// The course readout's value: into 0..360 by whole turns, 360 staying 360.
float hs_course_readout(float v) { return std::isfinite(v) ? fltwrap(v, 0.0f, 360.0f) : v; }

// Call this after the needles, flags and glideslope: it starts with the cover (layer 2), which
// must lie over them, and puts the annunciator and digits on top of the cover.
void hs_mechanical_tail(int t, int w, int s) {
  plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 2);
  // The source annunciator: the NAV1/NAV2 types' art decides what their frame shows.
  if (w != HS_GPS) {
    // Types 557-562 keep the zero offset. Only 565 has separate places for its NAV1 and NAV2
    // annunciators.
    float x1 = 0, x2 = 0, y = 0;
    if (t == 563) x1 = x2 = -54, y = 54;
    if (t == 564) x1 = x2 = -57, y = 42;
    if (t == 565) x1 = 60, x2 = -60, y = 53;
    if (w == 0) plot_ins_overlay(x1, y, 0, HS_ANN_NAV1, HS_MECH_FRAMES, 0, 0, 1);
    else plot_ins_overlay(x2, y, 0, HS_ANN_NAV2, HS_MECH_FRAMES, 0, 0, 1);
  }
  const hs_style style = hs_style_of(t);
  if (style != HS_GA && ins_avio) {
    const float X = style == HS_BC ? 39 : 49, Y = style == HS_BC ? 65 : 77;
    if (nav.has_dme[w] != 0) {
      // Finite distances are held to 0..99, so 120 reads 99; a non-finite one goes to the readout
      // as it is.
      float d = nav.dme_dist_nm[w];
      if (std::isfinite(d)) d = d < 0 ? 0 : d > 99 ? 99 : d;
      NUM_plot_readout(-X - 8, Y, d, 3, 1, HS_MECH_DIGIT_ROWS, 0);
    }
    NUM_plot_readout(X - 8, Y, hs_course_readout(nav.OBS_mag[w][s]), 3, 0, HS_MECH_DIGIT_ROWS, 0);
  }
  // The HS_BC style has its knobs the other way round: the course knob is on the right and the
  // heading bug's on the left.
  const float m = style == HS_BC ? -1 : 1;
  const float ky = style == HS_GA ? -59 : style == HS_BC ? -57 : -67;
  // Each source other than NAV1, the GPS included, works the NAV2 course knob.
  update_rhe(-55 * m, ky, w == 0 ? HS_KNOB_OBS1 : HS_KNOB_OBS2);
  update_rhe(55 * m, ky, HS_KNOB_BUG);
}


// ---- the glass family ----------------------------------------------------------------------------

// A label picture: a fixed rectangle of layer 1's image (image pixels from its lower left) shown
// when the label number is `num`, centred at (px, py).
struct hs_label {
  // Numbers 0-5 are 3 x receiver + kind for the source, 6 is the GPS source, 7-9 the kind of the
  // first pointer and 10-12 that of the second. The kinds come from hs_kind.
  int num;
  float x1, x2, y1, y2, px, py;
};

// Type 566's rectangles; type 569 shows the same pictures at its own places.
constexpr hs_label HS_LABELS_566[] = {
    {0, 176, 184, 96, 128, -65, 0},   {3, 184, 192, 96, 128, -65, 0},
    {2, 192, 200, 96, 128, -65, 0},   {5, 200, 208, 96, 128, -65, 0},
    {1, 176, 184, 64, 96, -65, 0},    {4, 184, 192, 64, 96, -65, 0},
    {6, 192, 200, 64, 96, -65, 0},    {11, 176, 208, 3, 13, 35, -60},
    {12, 176, 208, 13, 23, 35, -60},  {10, 176, 208, 23, 33, 35, -60},
    {8, 176, 208, 33, 43, -35, -60},  {9, 176, 208, 43, 53, -35, -60},
    {7, 176, 208, 53, 63, -35, -60},
};
// There is no entry 6, so a GPS source shows no source label on this type.
constexpr hs_label HS_LABELS_567[] = {
    {4, 288, 312, 0, 12, -55, -55},    {1, 288, 312, 12, 24, -55, -55},
    {5, 288, 312, 24, 36, -55, -55},   {2, 288, 312, 36, 48, -55, -55},
    {3, 288, 312, 48, 60, -55, -55},   {0, 288, 312, 60, 72, -55, -55},
    {8, 288, 300, 134, 162, -60, 20},  {9, 288, 300, 162, 188, -60, 20},
    {7, 288, 300, 188, 216, -60, 20},  {11, 300, 312, 134, 162, -60, -20},
    {12, 300, 312, 162, 188, -60, -20}, {10, 300, 312, 188, 216, -60, -20},
};
// Entries 2, 5 and 6 are absent: an NDB or GPS source has no label here.
constexpr hs_label HS_LABELS_568[] = {
    {4, 288, 324, 36, 54, 60, -58},   {1, 288, 324, 54, 72, 60, -58},
    {3, 288, 324, 72, 90, 60, -58},   {0, 288, 324, 90, 108, 60, -58},
    {12, 288, 324, 0, 18, -52, -58},  {9, 288, 324, 18, 36, -52, -48},
    {11, 288, 324, 36, 54, 56, 44},   {8, 288, 324, 54, 72, -56, 44},
    {10, 288, 324, 72, 90, 56, 44},   {7, 288, 324, 90, 108, -56, 44},
};

void hs_label_draw(float x1, float x2, float y1, float y2, float px, float py) {
  const float tx = tex_dx_tot[1], ty = tex_dy_tot[1];
  // A layer without an image has size 0, which would divide by zero below; the negated test also
  // stops a NaN.
  if (!(tx > 0.0f) || !(ty > 0.0f)) return;
  const int w = intround((x2 - x1) * ins_size), h = intround((y2 - y1) * ins_size);
  const int hw = intround(w / 2.0f), hh = intround(h / 2.0f);
  // Rounding happens on the screen position, after the slot's origin is added. At ins_size 1 with
  // win_x 200.4, an 8-pixel label at px -65 gets X = 135 and l = 131 - 200.4 = -69.4, so its left
  // edge lands on screen pixel 131.
  const int X = intround(px * ins_size + mnw.win_x), Y = intround(py * ins_size + mnw.win_y);
  // The quad's corners are given from the slot's origin; they land on whole screen pixels.
  const float l = static_cast<float>(X - hw) - mnw.win_x, b = static_cast<float>(Y - hh) - mnw.win_y;
  const float r = l + static_cast<float>(w), t = b + static_cast<float>(h);
  PANEL_gl().setstate(1, 1, 3, 5, 9, 11);
  PANEL_gl().quad2d(INS_layer_ref(1, ins_index), 42, 1.0f, l, b, x1 / tx, y1 / ty, l, t, x1 / tx,
                    y2 / ty, r, t, x2 / tx, y2 / ty, r, b, x2 / tx, y1 / ty, 1, 5);
}

template <size_t N>
void hs_labels(const hs_label (&table)[N], int p, int q1, int q2, bool moved569) {
  for (const hs_label& l : table) {
    // An argument of -1 means no label, and a table entry with a negative number is never drawn.
    if (l.num < 0 || (l.num != p && l.num != q1 && l.num != q2)) continue;
    float px = l.px, py = l.py;
    // Type 569 ignores the table's positions and places each group as a whole: source, first
    // pointer, second pointer.
    if (moved569) {
      if (l.num <= 6) px = -65, py = 30;
      else if (l.num <= 9) px = -55, py = -46;
      else px = 55, py = -46;
    }
    hs_label_draw(l.x1, l.x2, l.y1, l.y2, px, py);
  }
}

// What a receiver receives, as a label column: 0 VOR, 1 localizer, 2 NDB, -1 none of these.
int hs_kind(int r) {
  const int k = nav.nav_type[r];
  return k == 3 ? 0 : (k == 4 || k == 5) ? 1 : k == 2 ? 2 : -1;
}

// Everything a glass HSI draws over its card, before the clip ends.
struct hs_glass_input {
  // t is the type, w the receiver, s the side and k the first frame of the mode's set. The angles
  // o, b and c are course, bug and track relative to the heading, and A is the wind arrow's;
  // update_HSI has made these finite. H and T are the raw heading and track and may not be.
  int t, w, s, k;
  float cx, cy, o, b, c, A, H, T;
  hsi_bars_struct bars;
};

void hs_glass_draw(const hs_glass_input& g) {
  const int t = g.t, w = g.w, s = g.s, k = g.k, n = hs_frames(t);
  // The number of rows in the type's digit strip. Each readout below names its own starting row,
  // which must stay under this count.
  const float R = t == 566 ? 15 : t == 567 ? 9 : t == 568 ? 6 : 18;
  // The GPS always counts as a live source; a receiver picking up nothing loses its deviation bar
  // and TO/FROM marks, while the course arrow stays.
  const bool source_on = w == HS_GPS || nav.nav_type[w] != 0;
  auto frame = [&](float x, float y, float a, int f) { plot_ins_overlay(x, y, a, f, n, 1, 1, 1); };
  frame(g.cx, g.cy, g.o, k);
  if (source_on) frame(g.bars.hx, g.bars.hy, g.o, k + 1);
  frame(g.cx, g.cy, g.o + 90, k + 2);
  if (t == 569) {
    // The glideslope bar reuses the deviation bar's picture, turned a quarter, and needs a full
    // ILS signal (nav_type 4).
    if (w != HS_GPS && nav.nav_type[w] == 4) frame(g.bars.vx, g.bars.vy, g.o + 90, k + 1);
    frame(g.cx, g.cy, g.o, k + 2);
  }
  if (source_on && nav.ntf[w][s] == 1) frame(g.cx, g.cy, g.o, k + 3);
  if (source_on && nav.ntf[w][s] == 2) frame(g.cx, g.cy, g.o, k + 4);
  frame(g.cx, g.cy, g.b, k + 8);
  if (hs_two_mode(t)) frame(g.cx, g.cy, g.c, k + 11);

  int ptr[2];
  for (int i = 0; i < 2; ++i) {
    ptr[i] = NAV_pointer_receiver(i == 0 ? nav.EFIS_1_sel[s] : nav.EFIS_2_sel[s], i);
    // Dropping a silent receiver here removes its needle, label and readouts together, because
    // everything below tests only ptr[i] >= 0.
    if (ptr[i] >= 0 && nav.nav_type[ptr[i]] == 0) ptr[i] = -1;
    if (ptr[i] >= 0) frame(g.cx, g.cy, hs_fin(nav.rel_crs[ptr[i]]), k + 5 + i);
  }

  int p = -1;
  // A localizer on NAV2 gives 3 x 1 + 1 = 4. The GPS needs its own branch, as 3 x 4 + kind would
  // run into the pointers' numbers.
  if (w == HS_GPS) p = 6;
  else if (hs_kind(w) >= 0) p = 3 * w + hs_kind(w);
  const int q1 = ptr[0] >= 0 && hs_kind(ptr[0]) >= 0 ? 7 + hs_kind(ptr[0]) : -1;
  const int q2 = ptr[1] >= 0 && hs_kind(ptr[1]) >= 0 ? 10 + hs_kind(ptr[1]) : -1;

  const float wind_kts = wind.final_spd_msc * con.msctokts;
  // Frame 7 is used without adding k, so both modes share one wind arrow.
  auto wind_arrow = [&](float x, float y) { plot_ins_overlay(x, y, g.A, 7, n, 0, 1, 1); };
  auto readout = [&](float x, float y, float v, int digits, int decimals, int r0) {
    NUM_plot_readout(x, y, v, digits, decimals, R, r0);
  };
  // Relative bearing plus heading gives the bearing to show: 200 + 250 = 450 reads 90.
  auto bearing = [&](int r) { return hs_course_readout(nav.rel_crs[r] + g.H); };
  if (t == 566) {
    wind_arrow(-60, 50);
    readout(-48, 59, hs_course_readout(nav.OBS_mag[w][s]), 3, 0, 12);
    readout(-54, 51, wind_kts, 2, 0, 6);
    readout(28, 59, nav.dme_dist_nm[w], 4, 1, 8);
    readout(38, 51, nav.dme_speed[w], 3, 0, 3);
    readout(47, -45, nav.hdg_hold_mag[s], 3, 0, 0);
    hs_labels(HS_LABELS_566, p, q1, q2, false);
  } else if (t == 567) {
    wind_arrow(60, 44);
    readout(54, 56, wind_kts, 2, 0, 3);
    readout(-65, 50, nav.dme_dist_nm[w], 3, 1, 5);
    readout(48, -54, hs_course_readout(g.T), 3, 0, 0);
    hs_labels(HS_LABELS_567, p, q1, q2, false);
  } else if (t == 568) {
    wind_arrow(-60, -20);
    readout(-65, -30, wind_kts, 2, 0, 0);
    readout(-7, 58, g.H, 3, 0, 2);
    if (ptr[0] >= 0) readout(-65, 60, nav.dme_dist_nm[ptr[0]], 3, 1, 5);
    if (ptr[1] >= 0) readout(46, 60, nav.dme_dist_nm[ptr[1]], 3, 1, 5);
    // For this type k is 0 only in the arc mode, so these extra TO/FROM pictures appear only there
    // and only for a VOR.
    if (k == 0 && w != HS_GPS && nav.nav_type[w] == 3) {
      if (nav.ntf[w][s] == 1) hs_label_draw(288, 324, 198, 216, -30, 30);
      if (nav.ntf[w][s] == 2) hs_label_draw(288, 324, 180, 198, -30, 30);
    }
    hs_labels(HS_LABELS_568, p, q1, q2, false);
  } else {
    const bool dme = nav.has_dme[w] != 0;
    // With the GPS as source the speed is the aircraft's own, converted to knots, instead of a DME
    // reading.
    const float speed = w == HS_GPS ? flt[0].V_msc * con.msctokts : nav.dme_speed[w];
    readout(-7, 66, g.H, 3, 0, 15);
    if (dme) readout(-60, 60, nav.dme_dist_nm[w], 3, 1, 3);
    readout(-50, 50, hs_course_readout(nav.OBS_mag[w][s]), 3, 0, 6);
    if (dme) readout(35, 60, speed, 3, 0, 9);
    readout(45, 50, nav.hdg_hold_mag[s], 3, 0, 12);
    if (ptr[0] >= 0) {
      readout(-65, -54, nav.dme_dist_nm[ptr[0]], 3, 1, 0);
      readout(-59, -62, bearing(ptr[0]), 3, 0, 0);
    }
    if (ptr[1] >= 0) {
      readout(46, -54, nav.dme_dist_nm[ptr[1]], 3, 1, 0);
      readout(46, -62, bearing(ptr[1]), 3, 0, 0);
    }
    hs_labels(HS_LABELS_566, p, q1, q2, true);
  }
}

}  // namespace

int HSI_source(int type, int side) {
  if (type >= 557 && type <= 559) return 0;
  if (type >= 560 && type <= 562) return 1;
  return NAV_hsi_receiver(side);
}

float HSI_track(float H, float G, float v) {
  // The order of the tests sends a NaN speed to 0, which leaves the gyro heading. With H 90, G 100
  // and v 0.5 the result is 95.
  const float a = v > 1.0f ? 1.0f : v > 0.0f ? v : 0.0f;
  return H + (G - H) * a;
}

float HSI_wind_angle(float wind_from_true, float psi_true, float airspeed) {
  // Limits the airspeed like HSI_track, NaN becoming 0. At speed, wind from 90 with the nose at 0
  // gives 270: the arrow points left, downwind.
  const float a = airspeed > 1.0f ? 1.0f : airspeed > 0.0f ? airspeed : 0.0f;
  return 180.0f + a * (wind_from_true - psi_true);
}

// With o = 0 the bars sit at (cx + dh, cy) and (cx, cy - dv), so a positive dv moves back against
// the arrow. With o = 90 the arrow points right and a positive dh moves the bar down, still to the
// arrow's right.
hsi_bars_struct HSI_bars(float cx, float cy, float dh, float dv, float o) {
  const float r = hs_fin(o) * con.degtorad;
  return {cx + dh * std::cos(r), cy - dh * std::sin(r), cx - dv * std::sin(r),
          cy - dv * std::cos(r)};
}

int HSI_heading_flag(float H, float actual) {
  const float d = H - actual;
  if (!std::isfinite(d)) return 1;
  // Wrapping matters around north: 359.5 against 0.2 differs by 359.3, which wraps to -0.7 and
  // raises no flag. Exactly one degree raises none either.
  return std::fabs(fltwrap(d, -180.0f, 180.0f)) > 1.0f ? 1 : 0;
}

void update_HSI() {
  const int t = ins_type;
  if (t < HS_FIRST || t > HS_LAST) {
    PANEL_type_alert("Bad HSI type!", "p_standard_8");
    return;
  }
  // A glass display without avionics power draws nothing at all; a mechanical one goes on with its
  // bars centred and its digits off.
  if (hs_glass(t) && !ins_avio) return;
  const int s = ins_copi01 ? 1 : 0;
  const int w = HSI_source(t, s);
  // The arc setting moves the card centre of every type, but changes the frames only on the
  // two-mode ones.
  const bool arc = PANEL_settings().HSI_is_arc[0] != 0;
  const float cx = hs_custom(arc ? cus_dat_3 : cus_dat_1, t);
  const float cy = hs_custom(arc ? cus_dat_4 : cus_dat_2, t);
  const int lit = hs_glass(t) ? 1 : 0;
  const float H = flt[0].ind_psi_mag[2 + (ins_emer01 ? 1 : 0)];
  // The card needs a finite angle, while the raw H is kept so that HSI_heading_flag can still see
  // a broken heading.
  const float Hd = hs_fin(H);

  const int m = hs_two_mode(t) && !arc ? 1 : 0, M = hs_two_mode(t) ? 2 : 1;
  // The two-mode types show one of the two frames of their cover's image.
  if (hs_two_mode(t)) {
    // The cover image holds two frames side by side, so one is W / 2 wide and starts W / 4 left of
    // the centre: a 400-pixel image clips from -100 over 200 pixels.
    const float W = tex_dx_vis[2] * ins_size, V = tex_dy_vis[2] * ins_size;
    PANEL_gl().scissors(-W / 4, -V / 2, W / 2, V);
  }
  // Turned by minus the heading, so that the current heading comes to the top of the card.
  plot_ins_overlay(cx, cy, -Hd, m, M, lit, 1, 0);

  const float b = hs_fin(nav.hdg_hold_mag[s] - H);
  const float o = hs_fin(nav.OBS_mag[w][s] - H);
  // Dots times the type's pixels per dot. The product may overflow, which is why both offsets pass
  // through hs_fin again on their way to HSI_bars.
  const float dh = ins_avio ? hs_fin(nav.hdef_dots[w][s]) * hs_custom(cus_dat_7, t) : 0.0f;
  const float dv = ins_avio ? hs_fin(nav.vdef_dots[w][s]) * hs_custom(cus_dat_8, t) : 0.0f;
  const hsi_bars_struct bars = HSI_bars(cx, cy, hs_fin(dh), hs_fin(dv), o);
  const int k = hs_two_mode(t) && !arc ? 12 : 0;

  if (hs_glass(t)) {
    // The flight path is a true direction; adding the variation makes it magnetic like H, as
    // HSI_track needs.
    const float T = HSI_track(H, flt[0].h_path + env.mag_var, flt[0].V_msc);
    const float A = hs_fin(HSI_wind_angle(wind.final_dir_true, flt[0].psi, flt[0].AV_msc));
    // The braces fill hs_glass_input by position, so this list must follow the order of its
    // fields.
    hs_glass_draw({t, w, s, k, cx, cy, o, b, hs_fin(T - H), A, H, T, bars});
    // The clip must end before the cover is drawn, and it was opened only for the two-mode types.
    if (hs_two_mode(t)) PANEL_gl().scissors_end();
    plot_ins_overlay(0, 0, 0, m, M, 1, 0, 2);
    hs_glideslope(t, w, s, k);
    return;
  }
  plot_ins_overlay(cx, cy, o, HS_ARROW, HS_ARROW_FRAMES, 0, 1, 1);
  plot_ins_overlay(bars.hx, bars.hy, o, HS_BAR, HS_MECH_FRAMES, 0, 1, 1);
  if (nav.ntf[w][s] == 1) plot_ins_overlay(cx, cy, o, HS_TO, HS_MECH_FRAMES, 0, 1, 1);
  if (nav.ntf[w][s] == 2) plot_ins_overlay(cx, cy, o, HS_FROM, HS_MECH_FRAMES, 0, 1, 1);
  plot_ins_overlay(cx, cy, b, HS_BUG, HS_MECH_FRAMES, 0, 1, 1);
  if (nav.nav_type[w] == 0) plot_ins_overlay(-30, 40, 0, HS_NAV_FLAG, HS_MECH_FRAMES, 0, 0, 1);
  if (HSI_heading_flag(H, flt[0].psi_mag_act))
    plot_ins_overlay(30, 40, 0, HS_HDG_FLAG, HS_MECH_FRAMES, 0, 0, 1);
  // Drawn before the tail, so the mechanical cover lies over the pointers; on glass the scales
  // come after the cover.
  hs_glideslope(t, w, s, k);
  hs_mechanical_tail(t, w, s);
}
