// The stability window (905): the artificial stability system with its summary in words (tab 0)
// and the custom autopilot constants (tab 1), fields of veh[0] drawn from tables.
#include <cmath>
#include <string>
#include <vector>

#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"

namespace {

// A whole number, fraction dropped; held to what a line can sensibly show.
std::string stb_whole(float v) {
  // Infinity and not-a-number have no whole value, and converting them to an integer is undefined,
  // so they must be caught before the cast below.
  if (!std::isfinite(v)) return "0";
  // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
  const double t = std::trunc(static_cast<double>(v));
  // A float can be far larger than a long long can hold. The limit of 1e15 is well inside that
  // range, so the cast is defined for whatever value gets this far.
  const double held = t > 1e15 ? 1e15 : t < -1e15 ? -1e15 : t;
  return std::to_string(static_cast<long long>(held));
}

}  // namespace

// Builds the three sentences shown under the fields: one from the low-speed values, one from the
// high-speed alpha values and one from the high-speed G values. STABILITY_update reads indexes 0
// to 2, so the count must not shrink.
std::vector<std::string> stability_summary(const veh_struct& v) {
  // The gains are multiplied by 100 before the fraction is dropped, or most small gains would read
  // as 0. A gain of 0.035 shows as 3, and one of 0.004 still shows as 0.
  const std::string a = stb_whole(v.ASlo_the_V), b = stb_whole(v.ASlo_max_thedot),
                    c = stb_whole(v.ASlo_thedot_k * 100.0f), d = stb_whole(v.AShi_the_V),
                    e = stb_whole(v.AShi_max_alpha), f = stb_whole(v.AShi_alpha_k * 100.0f),
                    g = stb_whole(v.AShi_alphadot_k * 100.0f), h = stb_whole(v.AShi_max_G),
                    i = stb_whole(v.AShi_G_k * 100.0f), j = stb_whole(v.AShi_Gdot_k * 100.0f);
  // The texts are fragments that run on around the numbers, so their order and the numbers between
  // them must change together. The speed d appears in both high-speed sentences because they share
  // one threshold.
  return {HC_text(531) + a + " " + HC_text(559) + b + " " + HC_text(560) + c + " " + HC_text(561),
          HC_text(562) + d + " " + HC_text(563) + e + " " + HC_text(564) + f + " " + HC_text(565) +
              g + " " + HC_text(566),
          HC_text(567) + d + " " + HC_text(568) + h + " " + HC_text(569) + i + " " + HC_text(570) +
              j + " " + HC_text(571)};
}

// Keeps the high-speed threshold at least 1 above the low-speed one on all three axes. The low
// value wins and is left alone: with low 60 and high 40, high becomes 61, while a high of 61 or
// more stays as it is.
void stability_order_thresholds(veh_struct& v) {
  // The pairs hold pointers so that the loop can write back into v.
  const std::pair<float*, float*> axes[3] = {{&v.ASlo_the_V, &v.AShi_the_V},
                                             {&v.ASlo_psi_V, &v.AShi_psi_V},
                                             {&v.ASlo_phi_V, &v.AShi_phi_V}};
  for (const auto& [lo, hi] : axes)
    if (*hi < *lo + 1.0f) *hi = *lo + 1.0f;
}

// Builds the table for the autopilot constants (tab 1) or, for any other tab, the stability
// system. In both, entry 0 is the switch that decides what the rest looks like, and
// STABILITY_update depends on finding it there.
std::vector<hc_field_struct> stability_fields(veh_struct& v, int tab) {
  if (tab == 1) {
    std::vector<hc_field_struct> f = {HC_box("custom_autopilot", &v.custom_autopilot, 40, 665,
                                             "|use custom autopilot constants")};
    // The prediction times may be 0, while the tune times and the errors for full deflection have
    // a lower limit of 1, and the degrees per knot one of 0.01.
    std::vector<hc_field_struct> k = {
        HC_num("ott_asi_ratio", &v.ott_asi_ratio, 150, 615, 3, 2, 0,
               "throttle control to apply per second|(ratio, where 1.0 applies full authority "
               "per second... smaller numbers apply throttle slower)"),
        HC_num("ott_asi_sec_into_future", &v.ott_asi_sec_into_future, 550, 615, 3, 0, 0,
               "speed prediction|(how far in advance to predict the speed to start adjusting "
               "the throttle, seconds)"),
        HC_range("ott_asi_kts_off_for_full_def", &v.ott_asi_kts_off_for_full_def, 550, 565, 3, 0, 1,
                 999,
                 "speed error for full throttle|(how many knots off speed you have to be to "
                 "apply full throttle difference, knots)"),
        HC_num("ott_phi_ratio", &v.ott_phi_ratio, 150, 465, 3, 2, 0,
               "roll authority to Aviorna default|(ratio)"),
        HC_num("ott_phi_sec_into_future", &v.ott_phi_sec_into_future, 450, 465, 3, 0, 0,
               "roll prediction|(how far into the future to look to anticipate reaction, "
               "seconds)"),
        HC_range("ott_phi_sec_to_tune", &v.ott_phi_sec_to_tune, 450, 415, 3, 0, 1, 999,
                 "roll tune-time|(how long to take to apply fine-tuning, seconds)"),
        HC_range("ott_phi_deg_off_for_full_def", &v.ott_phi_deg_off_for_full_def, 800, 465, 3, 0, 1,
                 999,
                 "roll error for full aileron|(how much error will result in full deflection, "
                 "degrees)"),
        HC_num("ott_def_sec_into_future", &v.ott_def_sec_into_future, 450, 365, 3, 0, 0,
               "localizer CDI deflection prediction|(seconds)"),
        HC_range("ott_def_sec_to_tune", &v.ott_def_sec_to_tune, 450, 315, 3, 0, 1, 999,
                 "localizer CDI deflection tune-time|(how long to take to apply fine-tuning, "
                 "seconds)"),
        HC_range("ott_def_dot_off_for_full_def", &v.ott_def_dot_off_for_full_def, 800, 365, 3, 0, 1,
                 999,
                 "localizer CDI deflection for full aileron|(how much error will result in full "
                 "deflection, degrees)"),
        HC_num("ott_the_ratio", &v.ott_the_ratio, 150, 215, 3, 2, 0,
               "pitch authority to Aviorna default|(ratio)"),
        HC_num("ott_the_sec_into_future", &v.ott_the_sec_into_future, 450, 215, 3, 0, 0,
               "pitch prediction|(how far into the future to look to anticipate reaction, "
               "seconds)"),
        HC_range("ott_the_sec_to_tune", &v.ott_the_sec_to_tune, 450, 165, 3, 0, 1, 999,
                 "pitch tune-time|(how long to take to apply fine-tuning, seconds)"),
        HC_range("ott_the_deg_off_for_full_def", &v.ott_the_deg_off_for_full_def, 800, 215, 3, 0, 1,
                 999,
                 "pitch error for full elevator|(how much error will result in full deflection, "
                 "degrees)"),
        HC_range("ott_the_deg_per_kt", &v.ott_the_deg_per_kt, 450, 115, 3, 2, 0.01f, 9.99f,
                 "pitch degrees per knot|(how many degress to change pitch per knot offset for "
                 "speed-hold-with-pitch operations)"),
    };
    // The constants are hidden, not removed or reset, so their values come back when the box is
    // set again.
    for (hc_field_struct& x : k) x.shown = v.custom_autopilot != 0;
    f.insert(f.end(), k.begin(), k.end());
    return f;
  }
  std::vector<hc_field_struct> f = {HC_box(
      "lo_speed_is_position", &v.lo_speed_is_position, 80, 615,
      "|low-speed artificial stability tracks pitch and roll, not pitch and roll rates { With "
      "this box set, the low-speed system commands a pitch and roll from the stick rather than a "
      "pitch and roll rate, so centring the stick levels the craft. This is easier to fly.")};
  // Unlike the autopilot box, this switch changes which fields are in the list and so its length:
  // 26 entries when set, 24 when clear. An index into a list built before a change does not fit
  // the new one.
  const bool pos = v.lo_speed_is_position != 0;
  std::vector<hc_field_struct> lo;
  if (pos) {
    // Position mode adds a gain at x = 230, the column where the high-speed rows have theirs. In
    // rate mode that place stays empty.
    lo = {HC_num("ASlo_max_the", &v.ASlo_max_the, 80, 565, 3, 0, 0, HC_text(387)),
          HC_num("ASlo_the_k", &v.ASlo_the_k, 230, 565, 5, 4, 0, HC_text(389))};
  } else {
    lo = {HC_num("ASlo_max_thedot", &v.ASlo_max_thedot, 80, 565, 3, 0, 0, HC_text(270))};
  }
  // These are the same in both modes. The psidot row has no position form, so it is a plain rate
  // row even when the box is set.
  std::vector<hc_field_struct> rest = {
      HC_num("ASlo_thedot_k", &v.ASlo_thedot_k, 440, 565, 5, 4, 0, HC_text(276)),
      HC_num("ASlo_the_V", &v.ASlo_the_V, 800, 565, 4, 0, 0, HC_text(268)),
      HC_num("ASlo_max_psidot", &v.ASlo_max_psidot, 80, 515, 3, 0, 0, HC_text(271)),
      HC_num("ASlo_psidot_k", &v.ASlo_psidot_k, 440, 515, 5, 4, 0, HC_text(277)),
      HC_num("ASlo_psi_V", &v.ASlo_psi_V, 800, 515, 4, 0, 0, HC_text(268))};
  lo.insert(lo.end(), rest.begin(), rest.end());
  // The phi row follows the same choice as the first row. It is added after the shared fields so
  // that the list runs down the window row by row: 565, 515, 465.
  if (pos) {
    lo.push_back(HC_num("ASlo_max_phi", &v.ASlo_max_phi, 80, 465, 3, 0, 0, HC_text(388)));
    lo.push_back(HC_num("ASlo_phi_k", &v.ASlo_phi_k, 230, 465, 5, 4, 0, HC_text(390)));
  } else {
    lo.push_back(HC_num("ASlo_max_phidot", &v.ASlo_max_phidot, 80, 465, 3, 0, 0, HC_text(272)));
  }
  lo.push_back(HC_num("ASlo_phidot_k", &v.ASlo_phidot_k, 440, 465, 5, 4, 0, HC_text(278)));
  lo.push_back(HC_num("ASlo_phi_V", &v.ASlo_phi_V, 800, 465, 4, 0, 0, HC_text(268)));
  f.insert(f.end(), lo.begin(), lo.end());
  // The high-speed fields do not depend on the switch. The G row has no threshold field of its
  // own; AShi_the_V, one row below, is the speed the summary quotes for both G and alpha.
  const std::vector<hc_field_struct> hi = {
      HC_num("AShi_max_G", &v.AShi_max_G, 80, 385, 3, 1, 0, HC_text(524)),
      HC_num("AShi_G_k", &v.AShi_G_k, 230, 385, 5, 4, 0, HC_text(525)),
      HC_num("AShi_Gdot_k", &v.AShi_Gdot_k, 440, 385, 5, 4, 0, HC_text(354)),
      HC_num("AShi_max_alpha", &v.AShi_max_alpha, 80, 335, 3, 0, 0, HC_text(273)),
      HC_num("AShi_alpha_k", &v.AShi_alpha_k, 230, 335, 5, 4, 0, HC_text(279)),
      HC_num("AShi_alphadot_k", &v.AShi_alphadot_k, 440, 335, 5, 4, 0, HC_text(281)),
      HC_num("AShi_the_V", &v.AShi_the_V, 800, 335, 4, 0, 0, HC_text(269)),
      HC_num("AShi_max_beta", &v.AShi_max_beta, 80, 285, 3, 0, 0, HC_text(274)),
      HC_num("AShi_beta_k", &v.AShi_beta_k, 230, 285, 5, 4, 0, HC_text(280)),
      HC_num("AShi_betadot_k", &v.AShi_betadot_k, 440, 285, 5, 4, 0, HC_text(282)),
      HC_num("AShi_psi_V", &v.AShi_psi_V, 800, 285, 4, 0, 0, HC_text(269)),
      HC_num("AShi_max_phidot", &v.AShi_max_phidot, 80, 235, 3, 0, 0, HC_text(275)),
      HC_num("AShi_phidot_k", &v.AShi_phidot_k, 440, 235, 5, 4, 0, HC_text(283)),
      HC_num("AShi_phi_V", &v.AShi_phi_V, 800, 235, 4, 0, 0, HC_text(269))};
  f.insert(f.end(), hi.begin(), hi.end());
  return f;
}

// Draws the tab chosen in stg.astbW_tab and edits veh[0] in place. Both tabs go the same way:
// panels, then the switch, then a rebuilt list if the switch changed, then the remaining fields.
void STABILITY_update(float tab_dy) {
  veh_struct& v = veh[0];
  float x2 = 0.0f, y2 = 0.0f;
  if (stg.astbW_tab == 1) {
    // These panels have fixed places with a gap of 10: the first runs from 10 to 248 and the next
    // starts at 258. The edges handed back are not used.
    BTN_subwin(tab_dy, 13, 10, 10, 1000, 238, "", x2, y2);
    BTN_subwin(tab_dy, 13, 10, 258, 1000, 240, "", x2, y2);
    BTN_subwin(tab_dy, 13, 10, 508, 1000, 140, "", x2, y2);
    std::vector<hc_field_struct> f = stability_fields(v, 1);
    // Turning the box on shows the constants in the same frame.
    if (HC_draw_field(f[0])) f = stability_fields(v, 1);
    // Starts at 1 because the box has been drawn already; drawing it again would handle its input
    // twice.
    for (size_t k = 1; k < f.size(); ++k) HC_draw_field(f[k]);
    return;
  }
  BTN_subwin(tab_dy, 13, 10, 10, 1000, 190, "", x2, y2);
  BTN_frame2(15, 20, 20, mnw.win_dx - 40, 170, "");
  BTN_subwin(tab_dy, 13, 10, 210, 1000, 220, HC_text(459), x2, y2);
  BTN_subwin(tab_dy, 13, 10, 440, 1000, 240, HC_text(458), x2, y2);
  // The summary shows the values the frame began with.
  const std::vector<std::string> lines = stability_summary(v);
  // One height per summary line, all inside the frame that runs from 20 to 190.
  const float ys[3] = {170, 130, 80};
  for (int k = 0; k < 3; ++k) OGL_string(40, 30, ys[k], lines[static_cast<size_t>(k)], 652, 100);
  std::vector<hc_field_struct> f = stability_fields(v, 0);
  // The rebuild must come before the loop below, because the switch adds or removes fields; the
  // loop then takes its length from the new list.
  if (HC_draw_field(f[0])) f = stability_fields(v, 0);
  for (size_t k = 1; k < f.size(); ++k) HC_draw_field(f[k]);
  // Comes after all the fields, so a threshold entered in this frame is put in order before the
  // frame ends, and the raised value shows in the next one. It runs whether or not anything was
  // edited, so values that arrive out of order are changed just by showing this tab.
  stability_order_thresholds(v);
}
