// The RMI and ADF indicators.
#include "panel/rmi_adf.h"

#include <cmath>

#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/knobs.h"
#include "panel/nav_source.h"
#include "panel/panel_pass.h"
#include "panel/rmi_adf_internal.h"

namespace {

constexpr int RA_NAV1 = 0, RA_NAV2 = 1, RA_ADF1 = 2, RA_ADF2 = 3, RA_GPS = 4, RA_NEEDLES = 5;
// Knob codes of the fixed cards of ADF1 and ADF2, and where the knob sits.
constexpr int RA_KNOB_CARD1 = 115, RA_KNOB_CARD2 = 118;
constexpr float RA_KNOB_X = -46, RA_KNOB_Y = -54;
// The selector buttons of the NAV/ADF RMIs: their boxes and where their pictures sit.
constexpr float RA_BUT_X1 = 41, RA_BUT_X2 = 69, RA_BUT_Y1 = -72, RA_BUT_Y2 = -44;
constexpr float RA_BUT_PIC_X = 55, RA_BUT_PIC_Y = -58;

// The shown bearings and the frame each last moved in: shared by every indicator, so two of them
// showing one receiver move its needle once a frame.
float ra_shown[RA_NEEDLES] = {};
float ra_stamp[RA_NEEDLES] = {-1, -1, -1, -1, -1};

// The selector buttons' rule: 1 shows the ADF, any other value the NAV receiver.
bool ra_adf(int v) { return v == 1; }

float ra_fin(float v) { return std::isfinite(v) ? v : 0.0f; }

// Which receivers a type shows: a set of flags indexed by receiver.
struct ra_needles {
  bool on[RA_NEEDLES] = {};
};

bool ra_known(int t) { return (t >= 593 && t <= 613) || (t >= 648 && t <= 650); }

ra_needles ra_needles_of(int t, int s) {
  ra_needles n;
  if (t == 593 || (t >= 596 && t <= 598)) n.on[RA_ADF1] = true;
  if (t == 594 || (t >= 599 && t <= 601)) n.on[RA_ADF2] = true;
  if (t == 595 || (t >= 602 && t <= 604)) n.on[RA_ADF1] = n.on[RA_ADF2] = true;
  if (t >= 605 && t <= 607) n.on[NAV_rmi_receiver(nav.RMIsel[s])] = true;
  if (t >= 608 && t <= 610) n.on[RA_NAV1] = n.on[RA_NAV2] = true;
  if (t >= 611 && t <= 613) {
    n.on[ra_adf(nav.RMI_L_adf[s]) ? RA_ADF1 : RA_NAV1] = true;
    n.on[ra_adf(nav.RMI_R_adf[s]) ? RA_ADF2 : RA_NAV2] = true;
  }
  if (t >= 648 && t <= 650) n.on[RA_ADF1] = n.on[RA_NAV2] = true;
  return n;
}

// A needle moves while its receiver is on, the slot has avionics power and, for a NAV receiver,
// the station is not a localizer (which gives no bearing).
bool ra_can_move(int r) {
  if (!nav.nav_power[r] || !ins_avio) return false;
  if (r == RA_NAV1 || r == RA_NAV2) return nav.nav_type[r] != 4 && nav.nav_type[r] != 5;
  return true;
}

void ra_button(float x1, float x2, int* setting) {
  if (but_mouse_region(x1, RA_BUT_Y1, x2, RA_BUT_Y2, 0)) *setting = ra_adf(*setting) ? 0 : 1;
}

}  // namespace

float RMI_needle_step(float shown, float rel, float prd) {
  if (!std::isfinite(shown) || !std::isfinite(rel) || !std::isfinite(prd)) return shown;
  float d = fltwrap(rel - shown, -180.0f, 180.0f);
  d = d > 45.0f ? 45.0f : d < -45.0f ? -45.0f : d;
  const float next = fltwrap(shown + 2.0f * prd * d, 0.0f, 360.0f);
  return std::isfinite(next) ? next : shown;
}

float RMI_shown_bearing(int r) { return r >= 0 && r < RA_NEEDLES ? ra_shown[r] : 0.0f; }

void RMI_reset_needles() {
  for (int r = 0; r < RA_NEEDLES; ++r) ra_shown[r] = 0.0f, ra_stamp[r] = -1.0f;
}

void update_RMI_ADF() {
  const int t = ins_type;
  if (!ra_known(t)) {
    PANEL_type_alert("Bad RMI/ADF type!", "p_standard_8");
    return;
  }
  const int s = ins_copi01 ? 1 : 0;
  const ra_needles n = ra_needles_of(t, s);
  float card;
  if (t >= 593 && t <= 595) {
    const int c = t == 594 ? RA_ADF2 : RA_ADF1;
    update_rhe(RA_KNOB_X, RA_KNOB_Y, t == 594 ? RA_KNOB_CARD2 : RA_KNOB_CARD1);
    card = nav.CARD_mag[c][s];
  } else {
    card = flt[0].ind_psi_mag[2 + (ins_emer01 ? 1 : 0)];
    nav.CARD_mag[0][s] = card;
  }
  plot_ins_overlay(0, 0, -ra_fin(card), 0, 1, 0, 1, 0);

  for (int r = 0; r < RA_NEEDLES; ++r) {
    if (!n.on[r] || !ra_can_move(r) || !PANEL_new_frame(&ra_stamp[r])) continue;
    ra_shown[r] = RMI_needle_step(ra_shown[r], nav.rel_crs[r], mnw.prd_FM);
  }
  // NAV1, ADF1, NAV2, ADF2, GPS: the first two and the GPS on needle frame 0, the others frame 1.
  static constexpr int order[RA_NEEDLES] = {RA_NAV1, RA_ADF1, RA_NAV2, RA_ADF2, RA_GPS};
  for (int r : order) {
    if (!n.on[r]) continue;
    const int frame = r == RA_NAV2 || r == RA_ADF2 ? 1 : 0;
    plot_ins_overlay(0, 0, ra_shown[r], frame, 2, 0, 1, 1);
  }
  plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 2);

  if (t >= 611 && t <= 613) {
    ra_button(-RA_BUT_X2, -RA_BUT_X1, &nav.RMI_L_adf[s]);
    ra_button(RA_BUT_X1, RA_BUT_X2, &nav.RMI_R_adf[s]);
    plot_ins_overlay(-RA_BUT_PIC_X, RA_BUT_PIC_Y, 0, ra_adf(nav.RMI_L_adf[s]) ? 1 : 0, 4, 0, 0, 3);
    plot_ins_overlay(RA_BUT_PIC_X, RA_BUT_PIC_Y, 0, ra_adf(nav.RMI_R_adf[s]) ? 3 : 2, 4, 0, 0, 3);
  }
}
