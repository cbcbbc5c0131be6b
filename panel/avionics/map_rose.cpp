// What lies over and around the moving map: background and rose art, the course needle with its
// deviation bar and flags, the bearing needles, the heading-select, heading and track marks, the
// heading readout, and the supplementary unit's mode buttons and number readouts.
#include <cmath>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "panel/avionics/efis_map.h"
#include "panel/avionics/efis_map_draw.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/nav_source.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"

namespace {

constexpr int mr_SUPP_TYPE = 225;
constexpr float mr_NEEDLE_FRAMES = 36.0f;
// Deviation in dots becomes element units: 2 dots move the bar 28 units.
constexpr float mr_UNITS_PER_DOT = 14.0f;
constexpr int mr_GPS_RECEIVER = 4;
// Needle frames counted from the base.
enum { mr_F_COURSE = 0, mr_F_DEV_BAR, mr_F_COURSE2, mr_F_TO, mr_F_FROM, mr_F_BRG0, mr_F_HDG_SEL = 9, mr_F_HDG_SEL2,
       mr_F_HDG_MARK, mr_F_TRK_MARK };
// Heading-digit cells of the symbol sheet: one column per digit position, one cell per value.
constexpr float mr_HDG_DS = 0.0234375f, mr_HDG_DT = 0.01171875f;
constexpr float mr_HDG_S0 = 0.89453125f, mr_HDG_T0 = 0.44140625f;

int mr_side() { return ins_copi01 ? 1 : 0; }

// A needle whose angle is no finite number (a plug-in's course, a broken heading) is not drawn.
void mr_needle(int frame, float ang, float x = 0.0f, float y = 0.0f) {
  if (!std::isfinite(ang)) return;
  plot_ins_overlay(x, y, ang, frame, mr_NEEDLE_FRAMES, 1, 1, 2);
}

// Leaves a quad batch open on the slot's layer texture; the caller must emit whole quads and then
// call end().
void mr_begin_batch(int layer) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(layer, ins_index), 0, 0);
  gl.color_index(42, 1.0f);
  gl.begin(PANEL_GL_QUADS);
}

void mr_supp_readout(float x, float y, float v, int digits, int decimals) {
  int cells[8], rows[8], dash = 0;
  const int n = EFIS_supp_readout_cells(v, digits, decimals, cells, rows, &dash);
  // Leaving here, before the batch is opened, means no begin is left without its end.
  if (n == 0) return;
  const float k = ins_size;
  const float X = static_cast<float>(intround(mnw.win_x + x * k));
  const float Y = static_cast<float>(intround(mnw.win_y + y * k));
  const float a = tex_dx_vis[3] * inv_num_NUM * k;
  mr_begin_batch(3);
  // The dash sits one advance left of the anchor, so the digits keep their place when the sign
  // changes.
  if (dash) NUM_plot_dig_INLOOP(X - a, Y, static_cast<int>(NUM_dash), 0, 3, 3.0f);
  for (int c = 0; c < n; ++c)
    NUM_plot_dig_INLOOP(X + a * static_cast<float>(c), Y, cells[c], rows[c], 3, 3.0f);
  PANEL_gl().end();
}

void mr_course_needle(const efis_map_frame_struct& f, int base) {
  const int s = mr_side();
  const int h = NAV_hsi_receiver(s);
  // The needles turn by -c, which is course minus heading. Heading 90 and course 120 give c = -30,
  // so the course needle stands at 30, under the 120 mark of a rose turned by -90.
  const float c = f.psi_mag - nav.OBS_mag[h][s];
  const float d = nav.hdef_dots[h][s] * mr_UNITS_PER_DOT;
  mr_needle(base + mr_F_COURSE2, 90.0f - c);
  if (nav.ntf[h][s] == 1) mr_needle(base + mr_F_TO, -c);
  if (nav.ntf[h][s] == 2) mr_needle(base + mr_F_FROM, -c);
  mr_needle(base + mr_F_COURSE, -c);
  // The bar needs a received station, except for the GPS entry, which is shown whatever its
  // nav_type.
  if (h == mr_GPS_RECEIVER || nav.nav_type[h] != 0) {
    const float cr = c * con.degtorad;
    // The offset is at right angles to the course, so the bar slides sideways off the needle. With
    // c = -30 and one dot, d is 14 and the shift is about (12.1, -7). It is tested here because
    // mr_needle checks only the angle.
    const float bx = std::cos(cr) * d, by = std::sin(cr) * d;
    if (std::isfinite(bx) && std::isfinite(by)) mr_needle(base + mr_F_DEV_BAR, -c, bx, by);
  }
}

// A bearing needle shows the station relative to the aircraft's true heading in every mode.
void mr_bearing_needles(int base) {
  const int s = mr_side();
  const int sel[2] = {nav.EFIS_1_sel[s], nav.EFIS_2_sel[s]};
  for (int which = 0; which < 2; ++which) {
    const int r = NAV_pointer_receiver(sel[which], which);
    if (r < 0 || nav.nav_type[r] == 0) continue;
    // The arguments are east, then north; z grows southward, so the second difference is reversed.
    // A station 1000 m east and 1000 m north bears 45, and with a heading of 30 the needle stands
    // at 15.
    const float b = std::atan2(static_cast<float>(nav.X_nav[r] - flt[0].dob_x),
                               static_cast<float>(flt[0].dob_z - nav.Z_nav[r])) *
                        con.radtodeg -
                    flt[0].psi;
    // The receiver number picks the frame: 0..3 use offsets 5..8, directly below the
    // heading-select frame at 9.
    mr_needle(base + mr_F_BRG0 + r, b);
  }
}

}  // namespace

// Writes the cells from left to right and returns their number, with *dash set to 0 on the early
// return as well. A call with 3 digits and 1 decimal gives five cells: three whole places, the
// point and one decimal.
int EFIS_supp_readout_cells(float v, int digits, int decimals, int cells[8], int rows[8],
                            int* dash) {
  *dash = 0;
  const int places = digits + decimals;
  // Seven places and the point exactly fill the eight cells the callers provide.
  if (places <= 0 || places > 7 || !std::isfinite(v)) return 0;
  int d[8];
  *dash = NUM_digits(v, places, decimals, d);
  int n = 0;
  // d[] holds the lowest place first, so it is read backwards. The units place has index decimals,
  // which is why the point follows that cell.
  for (int p = places - 1; p >= 0; --p) {
    cells[n] = d[p];
    rows[n] = p;
    ++n;
    if (decimals > 0 && p == decimals) {
      cells[n] = static_cast<int>(NUM_period);
      rows[n] = 0;
      ++n;
    }
  }
  return n;
}

// On a heading that is not finite, d is left unset and the caller must not read it.
bool EFIS_heading_digits(float psi_mag, int d[3]) {
  if (!std::isfinite(psi_mag)) return false;
  // Limiting comes before the conversion because casting an out-of-range float to int is
  // undefined. The fraction is cut off, not rounded: 359.9 shows 359 and 7.6 shows 007. A negative
  // value shows its magnitude.
  const int i = static_cast<int>(fltlim(psi_mag, -999.0f, 999.0f));
  const int a = i < 0 ? -i : i;
  d[0] = (a / 100) % 10;
  d[1] = (a / 10) % 10;
  d[2] = a % 10;
  return true;
}

// Gives frames 0..3: the rose slot picks the pair, and track-up takes the even frame of it.
int EFIS_heading_box_frame(int slot_rose, int track_up) {
  return (slot_rose == 1 ? 2 : 0) + (track_up ? 0 : 1);
}

void EFIS_supp_buttons() {
  struct button_struct {
    int mode;
    float x1, y1, x2, y2, y;
  };
  // The last number is the art's centre height and must match the middle of the hit box: 17 and 31
  // give 24. Moving a button means changing both.
  constexpr button_struct kButtons[3] = {{7, 35, 17, 49, 31, 24},
                                         {8, 35, 0, 49, 14, 7},
                                         {9, 35, -17, 49, -3, -10}};
  for (const button_struct& b : kButtons) {
    if (in_ins_box(b.x1, b.y1, b.x2, b.y2)) {
      mnw.cursor_type = CURSOR_HAND;
      // The click is handled before the button is drawn, so the new mode lights up in the same
      // pass.
      if (mnw.mouse_clicked) nav.arg_mode = b.mode;
    }
    plot_ins_overlay(42.0f, b.y, 0.0f, nav.arg_mode == b.mode ? 1 : 0, 2.0f, 1, 0, 0);
  }
}

// Draws from back to front: background, rose, read-outs, then the needles on top. A negative slot
// number means that piece of art is not drawn.
void EFIS_map_overlays(int type, const efis_map_frame_struct& f) {
  // Divides the window edge f.sity2 back into element units; the fallback of 1 avoids a division
  // by zero.
  const float k = ins_size > 0.0f ? ins_size : 1.0f;
  if (type == mr_SUPP_TYPE) plot_ins_overlay(0.0f, f.sity2 / k - 5.0f, 0.0f, 0, 1.0f, 1, 0, 1);
  if (f.slot_back >= 0)
    plot_ins_overlay(0.0f, -f.y_rose_ctr, 0.0f, f.slot_back,
                     static_cast<float>(f.slot_back_DIM), 1, 0, 0);
  if (f.slot_rose >= 0 && std::isfinite(f.psi_mag))
    plot_ins_overlay(0.0f, 0.0f, -f.psi_mag, f.slot_rose, static_cast<float>(f.slot_rose_DIM),
                     1, 1, 1);
  if (type == mr_SUPP_TYPE) {
    const float y = f.sity2 / k - 4.0f;
    mr_supp_readout(-35.0f, y, nav.dme_dist_nm[mr_GPS_RECEIVER], 3, 1);
    mr_supp_readout(-6.0f, y, fltwrap(nav.act_crs_mag[mr_GPS_RECEIVER], 0.0f, 360.0f), 3, 0);
    mr_supp_readout(12.0f, y, flt[0].V_msc * con.msctokts, 3, 0);
  }
  const int base = EFIS_needle_base(f.slot_back);
  if (f.plot_CDI) mr_course_needle(f, base);
  if (f.plot_brg) mr_bearing_needles(base);
  // Both terms are magnetic, so they subtract directly. The marks below instead compare true
  // headings with the map's own heading.
  const float sel = nav.hdg_hold_mag[mr_side()] - f.psi_mag;
  mr_needle(base + mr_F_HDG_SEL, sel);
  mr_needle(base + mr_F_HDG_SEL2, sel);
  if (f.north_up || f.track_up) {
    mr_needle(base + mr_F_HDG_MARK, flt[0].psi - f.psi_map);
  } else {
    // Between 1 and 2 m/s the mark passes from the heading to the flight path, since the path
    // direction means little when the aircraft is almost still.
    const float trk = interp(1.0f, flt[0].psi, 2.0f, flt[0].h_path, flt[0].V_msc);
    mr_needle(base + mr_F_TRK_MARK, trk - f.psi_map);
  }
}

void EFIS_heading_readout(const efis_map_frame_struct& f) {
  plot_ins_overlay(0.0f, 0.0f, 0.0f, EFIS_heading_box_frame(f.slot_rose, f.track_up),
                   static_cast<float>(f.slot_trak_DIM), 1, 0, 3);
  int d[3];
  // The box has already been drawn at this point, so a broken heading leaves it empty.
  if (!EFIS_heading_digits(f.psi_mag, d)) return;
  const float k = ins_size;
  const float o = f.slot_back == 1 ? tex_dy_vis[0] / 2.0f + 4.0f : tex_dy_vis[3] / 2.0f;
  // Three digits, each 6 units wide, make 18, so starting 9 units left centres them on the slot.
  float X = static_cast<float>(intround(mnw.win_x - 9.0f * k));
  const float Y = static_cast<float>(intround(mnw.win_y + (o - 14.0f) * k));
  const panel_gl_struct& gl = PANEL_gl();
  mr_begin_batch(2);
  for (int p = 0; p < 3; ++p) {
    // The column depends on the digit's position and the row on its value: a 9 in the last
    // position starts at s 0.94140625, t 0.546875.
    const float s1 = mr_HDG_S0 + static_cast<float>(p) * mr_HDG_DS, s2 = s1 + mr_HDG_DS;
    const float t1 = mr_HDG_T0 + static_cast<float>(d[p]) * mr_HDG_DT, t2 = t1 + mr_HDG_DT;
    // The glyphs lie a quarter turn round in the sheet: s runs down the screen and t runs to the
    // right. The corner pairing turns them upright, so texture and vertex order must change
    // together.
    gl.tex_coord(s2, t1);
    gl.vertex(X, Y);
    gl.tex_coord(s1, t1);
    gl.vertex(X, Y + 12.0f * k);
    gl.tex_coord(s1, t2);
    gl.vertex(X + 6.0f * k, Y + 12.0f * k);
    gl.tex_coord(s2, t2);
    gl.vertex(X + 6.0f * k, Y);
    X += 6.0f * k;
  }
  gl.end();
}
