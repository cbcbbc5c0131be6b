// The airfoil window (900): the root and tip airfoils of every propeller, wing and pylon, and the
// variable sweep, dihedral and incidence switches of the wings.
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/airfoils/airfoils.h"
#include "aircraft/geometry/presence.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/mnw_struct.h"
#include "core/win_ids.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"

namespace {

// The folder the airfoil choosers share, like the one path buffer of the file dialog.
std::string g_afw_path;

// Tags of a row's switches: which variable value a switch turned on shows.
enum { WIN_AFW_TAG_SWEEP = 10, WIN_AFW_TAG_DIHED = 11, WIN_AFW_TAG_INC = 12 };

std::string win_afw_name(const char* field) {
  return std::string(field, strnlen(field, sizeof(veh_wing_struct::Rafl0)));
}

int win_afw_title(int tab, int b) {
  if (tab == 0) return 740;
  if (tab == 1) return 438 + b;
  if (tab <= 5) return 742;
  return tab == 6 ? 457 : 460;
}

// One airfoil chooser: 1 when it was used (also when the dialog ended without a choice).
int win_afw_chooser(float x, float y, char* field, int text) {
  std::string chosen = win_afw_name(field);
  if (!BTN_select_file(x, y, chosen, g_afw_path, FTYPE_AFL, OPENSAVE_WIN_OPEN, HC_text(text)))
    return 0;
  if (BTN_select_file_chosen()) airfoils_take_name(field, chosen);
  return 1;
}

}  // namespace

int airfoils_rows(int tab) {
  if (tab == 0 || tab == 6 || tab == 7) return 8;
  if (tab == 1) return 7;
  return tab >= 2 && tab <= 5 ? 5 : 0;
}

int airfoils_part(int tab, int b) {
  if (b < 0 || b >= airfoils_rows(tab)) return -1;
  static const int kMain[7] = {9, 11, 13, 15, 17, 18, 19};
  if (tab == 0) return b;
  if (tab == 1) return kMain[b];
  if (tab <= 5) return 20 + 5 * (tab - 2) + b;
  return (tab == 6 ? 40 : 48) + b;
}

int& HC_airfoil_dis() {
  static int dis = 0;
  return dis;
}

int airfoils_take_name(char* field, const std::string& chosen) {
  const size_t room = sizeof(veh_wing_struct::Rafl0);
  if (chosen.size() >= room) {
    __MACIBM_alert(mnw.top_win, "This airfoil name is too long:", chosen,
                   "Names must be shorter than 40 characters.", "The part keeps its airfoil.",
                   ALERT_WARN, "window_airfoils", __LINE__);
    return 0;
  }
  std::memset(field, 0, room);
  std::memcpy(field, chosen.data(), chosen.size());
  return 1;
}

int airfoils_reload(int en, int RT) {
  if (en < 0 || en >= ACF_WINGS || static_cast<size_t>(en) >= veh[0].afl.size()) return 0;
  const veh_wing_struct& w = veh[0].wing[static_cast<size_t>(en)];
  // A file that cannot be used (missing, no airfoil, corrupt or with negative drag) leaves the
  // part with the airfoil it had; the loader has told the user why.
  const afl_struct kept = veh[0].afl[static_cast<size_t>(en)];
  const int ok = load_foil_for_part(win_afw_name(RT == 0 ? w.Rafl0 : w.Tafl0), 0, en, RT, 0);
  if (!ok) veh[0].afl[static_cast<size_t>(en)] = kept;
  return ok;
}

std::vector<hc_field_struct> airfoils_row_fields(veh_struct& v, int tab, int b) {
  std::vector<hc_field_struct> f;
  const int en = airfoils_part(tab, b);
  if (en < 0 || tab == 0 || !has_this_wing(0, en)) return f;
  veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  const float y = (mnw.win_dy - 116.0f) - 75.0f * static_cast<float>(b);
  hc_field_struct s = HC_box("varsweep", &w.varsweep, 835, y + 34, HC_text(212));
  s.tag = WIN_AFW_TAG_SWEEP;
  hc_field_struct d = HC_box("vardihed", &w.vardihed, 835, y + 16, HC_text(213));
  d.tag = WIN_AFW_TAG_DIHED;
  hc_field_struct i = HC_box("varinc", &w.varinc, 835, y - 2, HC_text(583));
  i.tag = WIN_AFW_TAG_INC;
  f = {s, d, i};
  const int dis = HC_airfoil_dis();
  hc_field_struct s2 = HC_range("sweep2", &w.sweep2, 920, y + 16, 3, 1, -90, 90, HC_text(214));
  s2.shown = dis == 0 && w.varsweep;
  hc_field_struct d2 = HC_range("dihed2", &w.dihed2, 920, y + 16, 4, 1, -180, 180, HC_text(215));
  d2.shown = dis == 1 && w.vardihed;
  hc_field_struct i2 = HC_range("inc2", &w.inc2, 920, y + 16, 3, 1, -90, 90, HC_text(582));
  i2.shown = dis == 2 && w.varinc;
  f.push_back(s2);
  f.push_back(d2);
  f.push_back(i2);
  return f;
}

void AIRFOILS_update(float tab_dy) {
  veh_struct& v = veh[0];
  const int tab = stg.foilW_tab;
  for (int b = 0; b < airfoils_rows(tab); ++b) {
    const int en = airfoils_part(tab, b);
    const float y = (mnw.win_dy - 116.0f) - 75.0f * static_cast<float>(b);
    float x2 = 0.0f, y2 = 0.0f;
    // 70 high rather than 66, the root column at 76 rather than 66 and the tip column at 430
    // rather than 405: the row's title then clears the upper file field, the root captions stay
    // in the panel and the tip captions clear the root fields.
    BTN_subwin(tab_dy, 13, -1, y - 12, -1, 70, HC_text(win_afw_title(tab, b)), x2, y2);
    if (!has_this_wing(0, en)) continue;
    veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
    int root = win_afw_chooser(76, y + 25, w.Rafl0, 397);
    root |= win_afw_chooser(76, y, w.Rafl1, 398);
    if (root) airfoils_reload(en, 0);
    int tip = win_afw_chooser(430, y + 25, w.Tafl0, 399);
    tip |= win_afw_chooser(430, y, w.Tafl1, 433);
    if (tip) airfoils_reload(en, 1);
    std::vector<hc_field_struct> f = airfoils_row_fields(v, tab, b);
    for (size_t k = 0; k < f.size(); ++k) {
      if (!HC_draw_field(f[k]) || f[k].kind != HCF_BOX || !*f[k].i) continue;
      HC_airfoil_dis() = f[k].tag - WIN_AFW_TAG_SWEEP;
      f = airfoils_row_fields(v, tab, b);
    }
  }
}
