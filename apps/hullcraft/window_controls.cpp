// The controls window (616): control surfaces, trim, flaps and slats, blown flaps and, on its
// second tab, the four speed brakes.
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/geometry/presence.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/labels.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"

namespace {

// Which type the description box tells about: 0 a flap type (flap_disp), 1 a slat type.
int g_con_type_disp = 0;
// The last flap type picked in either flap list. CONTROLS_update adds it to 150 to find the
// description, so type 3 shows text 153.
int g_con_flap_disp = 0;
int g_con_slat_disp = 0;

const char* const WIN_CON_ROLL = "roll input to engage|(ratio)";

// One control-surface row: both chord ratios and its deflections.
void win_con_row(std::vector<hc_field_struct>& f, float y, const char* name, float* r, float* t,
                 int ratio_text, int tip_text, float* first, float* second, int label,
                 float* roll) {
  f.push_back(HC_range(name, r, 110, y, 3, 2, 0.0f, 0.5f, HC_text(ratio_text)));
  f.push_back(HC_range(name, t, 160, y, 3, 2, 0.0f, 0.5f, label_part(HC_text(tip_text), 0, 0)));
  // A null second means the surface has a single deflection. With two, the first box takes part 0
  // of the caption and the second is given the whole of it.
  if (second) {
    f.push_back(HC_num(name, first, 230, y, 3, 1, 0, label_part(HC_text(label), 0, 0)));
    f.push_back(HC_num(name, second, 280, y, 3, 1, 0, HC_text(label)));
  } else {
    f.push_back(HC_num(name, first, 230, y, 3, 1, 0, HC_text(label)));
  }
  if (roll) f.push_back(HC_num(name, roll, 400, y, 3, 2, 0, WIN_CON_ROLL));
}

}  // namespace

// Looks up the three factors for flap types 0 to 5. On false the outputs are left untouched, so a
// caller must test the result before using them.
bool controls_flap_factors(int t, float* cl, float* cd, float* cm) {
  static const float kFactors[6][3] = {{0.83f, 0.14f, -0.25f}, {1.23f, 0.08f, -0.38f},
                                       {1.45f, 0.06f, -0.42f}, {1.60f, 0.10f, -0.46f},
                                       {1.90f, 0.14f, -0.50f}, {1.00f, 0.14f, -0.29f}};
  if (t < 0 || t > 5) return false;
  *cl = kFactors[t][0];
  *cd = kFactors[t][1];
  *cm = kFactors[t][2];
  return true;
}

// Sets one flap's cl, cd and cm from its type and mean chord ratio; a which of 1 means flap 1, and
// other values mean flap 2. It overwrites whatever stood in those boxes, so CONTROLS_update calls
// it only after a type or chord edit.
void controls_flap_increments(veh_struct& v, int which) {
  const bool one = which == 1;
  float cl = 0.0f, cd = 0.0f, cm = 0.0f;
  // A type outside the table leaves the flap's present coefficients as they are.
  if (!controls_flap_factors(one ? v.fla1_type : v.fla2_type, &cl, &cd, &cm)) return;
  const float crat = ((one ? v.fla1_cratR : v.fla2_cratR) + (one ? v.fla1_cratT : v.fla2_cratT)) *
                     0.5f;
  // The scale runs from 0 at no chord to 1 at a mean ratio of 0.35. Root 0.20 and tip 0.15 average
  // 0.175, which gives 0.5, so type 1 gets a cl of 0.5 * 1.23 = 0.615.
  const float erat = interp(0.0f, 0.0f, 0.35f, 1.0f, crat);
  (one ? v.fla1_cl : v.fla2_cl) = erat * cl;
  (one ? v.fla1_cd : v.fla2_cd) = erat * cd;
  (one ? v.fla1_cm : v.fla2_cm) = erat * cm;
}

// Writes the increment that goes with a newly picked type. Types other than 0 and 1 keep the old
// number, and because this runs on a pick alone, a value typed afterwards stands.
void controls_slat_picked(veh_struct& v) {
  if (v.slat_type == 0) v.slat_inc = 6.0f;
  if (v.slat_type == 1) v.slat_inc = 8.0f;
}

// Takes the added speed, in knots, as the square root of thrust over 1.225 times an area, where
// the area is 0.05 of the blown span squared. The result is 0 when there is no blown span or no
// thrust.
float controls_blown_speed(const veh_struct& v) {
  double span_m = 0.0;
  for (int en = 8; en <= 39; ++en) {
    if (!has_this_wing(0, en)) continue;
    const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
    // The element count divides the segment length below, so a wing without elements has to be
    // skipped here.
    if (w.els <= 0) continue;
    // Caps the index so the per-element flags are read within their arrays; the share of length
    // below still divides by w.els.
    const int els = w.els < ACF_WING_ELS ? w.els : ACF_WING_ELS;
    for (int el = 0; el < els; ++el) {
      // Flap elements count in all cases, while ailerons, elevators and rudders count only with
      // blow_all_controls set. An element carrying several surfaces is still added once.
      const bool flapped = w.fla1[el] || w.fla2[el] ||
                           (v.blow_all_controls && (w.ail1[el] || w.ail2[el] || w.elev[el] ||
                                                    w.rud1[el] || w.rud2[el]));
      // Each element is an equal share of the segment. A 20 ft segment of 10 elements with 4
      // flapped adds 8 ft, or about 2.44 m.
      if (flapped) span_m += static_cast<double>(w.semilen_SEG) / w.els * con.fttomtrs;
    }
  }
  const double area = 0.05 * span_m * span_m;
  const double thrust = static_cast<double>(v.thrust_max) * con.lbstontn * v.num_engines *
                        v.blown_flap_throt_red;
  // Written as negated comparisons so that a NaN is turned away along with zero and negative
  // values, before the division and the square root.
  if (!(area > 0.0) || !(thrust > 0.0)) return 0.0f;
  // With 10 m of blown span the area is 5, and 61250 N of thrust gives sqrt(61250 / 6.125) = 100
  // m/s, about 194 knots.
  const double kts = std::sqrt(thrust / (1.225 * area)) * con.msctokts;
  // The upper bound keeps the value within what a float can hold before the cast.
  return std::isfinite(kts) && kts < 1e30 ? static_cast<float>(kts) : 0.0f;
}

// Keeps zero between the two angles: the retracted one at or below it, the extended one at or
// above it. A retracted angle of 5 becomes 0, and one of -5 stays.
void controls_hold_brake(veh_door_struct& b) {
  if (b.ret_ang > 0.0f) b.ret_ang = 0.0f;
  if (b.ext_ang < 0.0f) b.ext_ang = 0.0f;
}

// Builds the main tab's fields afresh for each draw. They hold pointers into v, so v must outlive
// the list, and an edit lands straight in the aircraft. The tags tell CONTROLS_update which edits
// need follow-up work.
std::vector<hc_field_struct> controls_fields(veh_struct& v) {
  std::vector<hc_field_struct> f;
  win_con_row(f, 665, "ail1", &v.ail1_cratR, &v.ail1_cratT, 126, 126, &v.ail1_up, &v.ail1_dn,
              137, nullptr);
  win_con_row(f, 615, "ail2", &v.ail2_cratR, &v.ail2_cratT, 127, 127, &v.ail2_up, &v.ail2_dn,
              138, nullptr);
  win_con_row(f, 565, "elev", &v.elev_cratR, &v.elev_cratT, 128, 128, &v.elev_up, &v.elev_dn,
              139, nullptr);
  win_con_row(f, 515, "rud1", &v.rud1_cratR, &v.rud1_cratT, 129, 129, &v.rud1_lr, nullptr, 133,
              nullptr);
  win_con_row(f, 465, "rud2", &v.rud2_cratR, &v.rud2_cratT, 650, 650, &v.rud2_lr, nullptr, 651,
              nullptr);
  win_con_row(f, 415, "spo1", &v.spo1_cratR, &v.spo1_cratT, 130, 130, &v.spo1_up, nullptr, 134,
              &v.roll_to_eng_spo1);
  win_con_row(f, 365, "spo2", &v.spo2_cratR, &v.spo2_cratT, 401, 130, &v.spo2_up, nullptr, 419,
              &v.roll_to_eng_spo2);
  win_con_row(f, 315, "yawb", &v.yawb_cratR, &v.yawb_cratT, 131, 131, &v.yawb_ud, nullptr, 135,
              nullptr);
  win_con_row(f, 265, "sbrk", &v.sbrk_cratR, &v.sbrk_cratT, 132, 132, &v.sbrk_up, nullptr, 136,
              nullptr);
  const std::vector<hc_field_struct> trim = {
      HC_range("hstb_trim_up", &v.hstb_trim_up, 110, 215, 3, 1, 0, 90, HC_text(140)),
      HC_range("hstb_trim_dn", &v.hstb_trim_dn, 160, 215, 3, 1, 0, 90, HC_text(141)),
      HC_range("min_trim_elev", &v.min_trim_elev, 110, 165, 3, 2, 0.01f, 1,
               "elevator trim up then down"),
      HC_range("max_trim_elev", &v.max_trim_elev, 160, 165, 3, 2, 0.01f, 1,
               "|(ratio to full deflection of the elevator)"),
      HC_range("min_trim_ailn", &v.min_trim_ailn, 110, 115, 3, 2, 0.01f, 1,
               "aileron trim left then right"),
      HC_range("max_trim_ailn", &v.max_trim_ailn, 160, 115, 3, 2, 0.01f, 1,
               "|(ratio to full deflection of the ailerons)"),
      HC_range("min_trim_rudd", &v.min_trim_rudd, 110, 65, 3, 2, 0.01f, 1,
               "rudder trim left then right"),
      HC_range("max_trim_rudd", &v.max_trim_rudd, 160, 65, 3, 2, 0.01f, 1,
               "|(ratio to full deflection of the rudder)"),
      HC_range("takeoff_trim", &v.takeoff_trim, 410, 215, 3, 2, -1, 1,
               "takeoff trim { This is the fraction of the total trim travel available that the "
               "trim will go to when the 'takeoff trim' joystick button is hit, if you have a "
               "joystick button assigned to set to takeoff trim."),
      HC_range("elev_trim_speedrat", &v.elev_trim_speedrat, 410, 165, 3, 2, 0.01f, 9.99f,
               "trim speed ratio"),
      HC_range("ailn_trim_speedrat", &v.ailn_trim_speedrat, 410, 115, 3, 2, 0.01f, 9.99f,
               "trim speed ratio"),
      HC_range("rudd_trim_speedrat", &v.rudd_trim_speedrat, 410, 65, 3, 2, 0.01f, 9.99f,
               "trim speed ratio"),
      HC_num("elev_tab", &v.elev_tab, 460, 165, 3, 2, 1,
             "|trim tab adjust { 0 is centered, -1.0 is for full down elevator, +1.0 is for full "
             "up elvator."),
      HC_num("ailn_tab", &v.ailn_tab, 460, 115, 3, 2, 1,
             "|trim tab adjust { 0 is centered, -1.0 is for full left aileron, +1.0 is for right "
             "up aileron."),
      HC_num("rudd_tab", &v.rudd_tab, 460, 65, 3, 2, 1,
             "|trim tab adjust { 0 is centered, -1.0 is for full left rudder, +1.0 is for right "
             "up rudder."),
  };
  f.insert(f.end(), trim.begin(), trim.end());

  // The three lists are built as locals first because their tags must be set before they are
  // copied into the vector.
  hc_field_struct slat = HC_list("slat_type", &v.slat_type, 675, 665, HC_text(303), HC_text(304));
  slat.tag = HC_CON_TAG_SLAT;
  hc_field_struct fl1 = HC_list("fla1_type", &v.fla1_type, 675, 615, HC_text(145), HC_text(149));
  fl1.tag = HC_CON_TAG_FLAP1;
  hc_field_struct fl2 = HC_list("fla2_type", &v.fla2_type, 675, 565, HC_text(145), HC_text(587));
  fl2.tag = HC_CON_TAG_FLAP2;
  std::vector<hc_field_struct> flaps = {
      slat,
      fl1,
      fl2,
      HC_num("slat_inc", &v.slat_inc, 880, 665, 2, 0, 0, HC_text(164)),
      HC_range("fla1_cratR", &v.fla1_cratR, 820, 615, 3, 2, 0, 0.5f, HC_text(156)),
      HC_range("fla2_cratR", &v.fla2_cratR, 820, 565, 3, 2, 0, 0.5f, HC_text(156)),
      HC_range("fla1_cratT", &v.fla1_cratT, 940, 615, 3, 2, 0, 0.5f, HC_text(536)),
      HC_range("fla2_cratT", &v.fla2_cratT, 940, 565, 3, 2, 0, 0.5f, HC_text(536)),
      HC_num("fla1_cl", &v.fla1_cl, 690, 515, 4, 3, 0, HC_text(157)),
      HC_num("fla2_cl", &v.fla2_cl, 690, 465, 4, 3, 0, HC_text(157)),
      HC_num("fla1_cd", &v.fla1_cd, 810, 515, 4, 3, 0, HC_text(158)),
      HC_num("fla2_cd", &v.fla2_cd, 810, 465, 4, 3, 0, HC_text(158)),
      HC_num("fla1_cm", &v.fla1_cm, 930, 515, 4, 3, 1, HC_text(159)),
      HC_num("fla2_cm", &v.fla2_cm, 930, 465, 4, 3, 1, HC_text(159)),
      HC_whole("flap_detents", &v.flap_detents, 645, 415, 1, 0, 9, HC_text(165)),
      HC_range("flap_deftime", &v.flap_deftime, 625, 365, 3, 1, 0.1f, 99.9f, HC_text(160)),
  };
  // Chord ratios share the tag of their flap's type list, so editing either recomputes the
  // coefficients. The cl, cd and cm boxes stay untagged, so typing there triggers no recompute.
  for (hc_field_struct& x : flaps) {
    if (x.f == &v.fla1_cratR || x.f == &v.fla1_cratT) x.tag = HC_CON_TAG_FLAP1;
    if (x.f == &v.fla2_cratR || x.f == &v.fla2_cratT) x.tag = HC_CON_TAG_FLAP2;
  }
  f.insert(f.end(), flaps.begin(), flaps.end());

  // Held to 0 through 9 because the count indexes the detent arrays. The loop includes both ends,
  // so 3 detents draw four columns, 0 to 3.
  const int detents = v.flap_detents < 0 ? 0 : v.flap_detents > 9 ? 9 : v.flap_detents;
  for (int c = 0; c <= detents; ++c) {
    const float x = 615.0f + 38.0f * static_cast<float>(c);
    hc_field_struct s = HC_range("slat_dn", &v.slat_dn[c], x, 315, 2, 1, 0, 1,
                                 HC_text(c == 0 ? 308 : 307));
    hc_field_struct a = HC_range("fla1_dn", &v.fla1_dn[c], x, 265, 2, 0, -30, 90,
                                 HC_text(c == 0 ? 422 : 537));
    hc_field_struct b = HC_range("fla2_dn", &v.fla2_dn[c], x, 215, 2, 0, -30, 90,
                                 HC_text(c == 0 ? 523 : 537));
    // Each detent stays at or above the one before, as that one stands when this is drawn.
    if (c > 0) {
      s.lo_from = &v.slat_dn[c - 1];
      a.lo_from = &v.fla1_dn[c - 1];
      b.lo_from = &v.fla2_dn[c - 1];
    }
    f.push_back(s);
    f.push_back(a);
    f.push_back(b);
  }

  const std::vector<hc_field_struct> blown = {
      HC_box("blow_all_controls", &v.blow_all_controls, 895, 115, HC_text(328)),
      HC_num("blown_flap_min_engag", &v.blown_flap_min_engag, 680, 115, 3, 2, 0, HC_text(161)),
      HC_range("blown_flap_throt_red", &v.blown_flap_throt_red, 680, 65, 3, 2, 0, 1, HC_text(162)),
      HC_num("blown_flap_add_speed", &v.blown_flap_add_speed, 880, 65, 3, 0, 0, HC_text(163)),
      HC_list("con_smooth", &v.con_smooth, 290, 20, HC_text(144), HC_text(148)),
  };
  f.insert(f.end(), blown.begin(), blown.end());
  return f;
}

// Draws the tab chosen by contW_tab. On the main tab, edits are noted while the fields are drawn
// and their consequences are applied after the loop.
void CONTROLS_update(float tab_dy) {
  veh_struct& v = veh[0];
  if (stg.contW_tab == 1) {
    OGL_string(37, 200, mnw.win_dy - 40,
               "NOTE: MAX SPEED-BRAKE SIZE IS SAME AS MAX GEAR-DOOR SIZE... increase this size in "
               "the GEAR section as needed.",
               9999, 100);
    for (int d = 0; d < ACF_SBRKS; ++d) {
      veh_door_struct& b = v.sbrk[static_cast<size_t>(d)];
      const int src = edit_door(d, b);
      // A result that is a valid brake index copies that whole brake over this one; other results
      // leave it alone.
      if (src >= 0 && src < ACF_SBRKS) b = v.sbrk[static_cast<size_t>(src)];
      // Comes after the copy so that copied angles are held to the same signs as edited ones.
      controls_hold_brake(b);
    }
    return;
  }
  // These calls depend on their order: the first fills wx1, the left edge of the other two, and
  // the second fills y2, where the third begins.
  float wx1 = 0.0f, wy1 = 0.0f, x2 = 0.0f, y2 = 0.0f, y3 = 0.0f;
  BTN_subwin(tab_dy, 13, -1, -1, 540, -1, HC_text(418), wx1, wy1);
  BTN_subwin(tab_dy, 13, wx1, -1, -1, 155, HC_text(421), x2, y2);
  BTN_subwin(tab_dy, 13, wx1, y2, -1, -1, HC_text(420), x2, y3);

  // Worked out before the fields are drawn so that its box shows the present figure; the next draw
  // replaces whatever the box holds.
  v.blown_flap_add_speed = controls_blown_speed(v);
  bool slat_picked = false, flap1 = false, flap2 = false;
  for (const hc_field_struct& f : controls_fields(v)) {
    if (!HC_draw_field(f)) continue;
    if (f.tag == HC_CON_TAG_SLAT) {
      slat_picked = true;
      g_con_type_disp = 1;
      g_con_slat_disp = v.slat_type;
    }
    if (f.tag == HC_CON_TAG_FLAP1) flap1 = true;
    if (f.tag == HC_CON_TAG_FLAP2) flap2 = true;
    // Only a pick from a flap list changes the description. A chord field has the same tag but no
    // list value to read through f.i, hence the test on kind.
    if (f.kind == HCF_LIST && (f.tag == HC_CON_TAG_FLAP1 || f.tag == HC_CON_TAG_FLAP2)) {
      g_con_type_disp = 0;
      g_con_flap_disp = *f.i;
    }
  }
  BTN_frame2(15, 710, 350, 260, 90, "");
  int text = -1;
  // The range tests keep the text number within 150 to 155 for flaps and 305 to 306 for slats;
  // otherwise text stays -1 and the frame is left empty.
  if (g_con_type_disp == 0 && g_con_flap_disp >= 0 && g_con_flap_disp <= 5)
    text = 150 + g_con_flap_disp;
  if (g_con_type_disp == 1 && g_con_slat_disp >= 0 && g_con_slat_disp <= 1)
    text = 305 + g_con_slat_disp;
  if (text >= 0) OGL_string(40, 720, 420, HC_text(text), 240, 100);
  if (slat_picked) controls_slat_picked(v);
  if (flap1) controls_flap_increments(v, 1);
  if (flap2) controls_flap_increments(v, 2);
}
