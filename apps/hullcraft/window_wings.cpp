// The wing windows: 607 main wings and tails, 608 further wings, 609 engine pylons.
#include <algorithm>
#include <string>
#include <vector>

#include "aircraft/geometry/presence.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/labels.h"
#include "apps/hullcraft/pln_body.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "render/plane_preview.h"
#include "shell/btn_widgets.h"

namespace {

// The element switches of the grid, top to bottom from y 390, 20 apart.
int* win_wng_switch_array(veh_wing_struct& w, int row) {
  // Returns the switch's array over the wing's elements, and the caller adds the element index.
  // The row order must match the name and text tables below. Row 18 is served by the default, as
  // would be any number outside 0 to 17.
  switch (row) {
    case 0: return w.ail1;
    case 1: return w.ail2;
    case 2: return w.spo1;
    case 3: return w.spo2;
    case 4: return w.yawb;
    case 5: return w.elev;
    case 6: return w.rud1;
    case 7: return w.rud2;
    case 8: return w.fla1;
    case 9: return w.fla2;
    case 10: return w.slat;
    case 11: return w.sbrk;
    case 12: return w.inc_ail1;
    case 13: return w.inc_ail2;
    case 14: return w.inc_elev;
    case 15: return w.inc_rud1;
    case 16: return w.inc_rud2;
    case 17: return w.inc_vect;
    default: return w.inc_trim;
  }
}

// Sizes both tables and bounds the row loop in wings_grid, so a new switch needs a case above, a
// name, a text and a higher count together.
constexpr int WIN_WNG_SWITCHES = 19;
const char* const WIN_WNG_SWITCH_NAMES[WIN_WNG_SWITCHES] = {
    "ail1",     "ail2",     "spo1",     "spo2",     "yawb",     "elev",     "rud1",
    "rud2",     "fla1",     "fla2",     "slat",     "sbrk",     "inc_ail1", "inc_ail2",
    "inc_elev", "inc_rud1", "inc_rud2", "inc_vect", "inc_trim"};
const int WIN_WNG_SWITCH_TEXTS[WIN_WNG_SWITCHES] = {113, 114, 115, 392, 119, 117, 118,
                                                    32,  111, 302, 112, 116, 335, 147,
                                                    142, 143, 33,  336, 296};

// These are the two values wings_part gives for the pylon tabs, 40 + 8 * 0 and 40 + 8 * 1.
bool win_wng_is_pylon(int en) { return en == 40 || en == 48; }

}  // namespace

// Turns a window and tab into the index used for both v.wing and v.part. Tabs out of range are
// held to the nearest valid one, and a window that is none of the three gives -1, which callers
// must test before indexing.
int wings_part(int window, int tab) {
  if (window == HC_WIN_WINGS) {
    tab = std::clamp(tab, 0, 6);
    // Tabs 0 to 3 step by two, giving 9, 11, 13 and 15; tabs 4 to 6 follow singly as 17, 18 and
    // 19. The further wings then continue from 20.
    return tab <= 3 ? 9 + 2 * tab : 13 + tab;
  }
  if (window == HC_WIN_MORE_WINGS) return 20 + std::clamp(tab, 0, 19);
  if (window == HC_WIN_PYLONS) return 40 + 8 * std::clamp(tab, 0, 1);
  return -1;
}

// Used both as the lower bound of the els field and for the clamp in wings_grid, so the entry
// limit and the drawn columns agree.
int wings_min_els(int window) { return window == HC_WIN_PYLONS ? 0 : 2; }

// The fields point straight into the wing and part records, so v must outlive the list. The index
// en is not checked here and has to come from a successful wings_part.
std::vector<hc_field_struct> wings_fields(veh_struct& v, int window, int en) {
  veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  veh_part_struct& p = v.part[static_cast<size_t>(en)];
  std::vector<hc_field_struct> f = {
      HC_num("semilen_SEG", &w.semilen_SEG, 100, 615, 5, 2, 0, HC_text(101)),
      HC_num("Croot", &w.Croot, 100, 565, 5, 2, 0, HC_text(102)),
      HC_num("Ctip", &w.Ctip, 100, 515, 5, 2, 0, HC_text(103)),
      HC_range("sweep1", &w.sweep1, 280, 565, 5, 2, -90, 90, HC_text(104)),
      HC_range("dihed1", &w.dihed1, 280, 515, 5, 2, -180, 180, HC_text(105)),
      HC_num("part_z", &p.part_z, 470, 615, 5, 2, 1, xyz_name(HC_text(106), 'z')),
      HC_num("part_x", &p.part_x, 470, 565, 5, 2, 1, xyz_name(HC_text(107), 'x')),
      HC_num("part_y", &p.part_y, 470, 515, 5, 2, 1, xyz_name(HC_text(108), 'y')),
      HC_box("part_tex", &p.part_tex, 790, 650, "use second aircraft texture|for this part"),
      HC_range("top_t2", &p.top_t2, 650, 615, 4, 3, 0, 1, "texture top|(ratio, top of wing)"),
      HC_range("top_s1", &p.top_s1, 620, 565, 4, 3, 0, 1, "left"),
      HC_range("top_s2", &p.top_s2, 680, 565, 4, 3, 0, 1, "|right (ratio)"),
      HC_range("top_t1", &p.top_t1, 650, 515, 4, 3, 0, 1, "texture bot|(ratio, top of wing)"),
      HC_range("bot_t2", &p.bot_t2, 880, 615, 4, 3, 0, 1, "texture top|(ratio, bottom of wing)"),
      HC_range("bot_s1", &p.bot_s1, 850, 565, 4, 3, 0, 1, "left"),
      HC_range("bot_s2", &p.bot_s2, 910, 565, 4, 3, 0, 1, "|right (ratio)"),
      HC_range("bot_t1", &p.bot_t1, 880, 515, 4, 3, 0, 1, "texture bot|(ratio, bottom of wing)"),
  };
  if (window == HC_WIN_PYLONS) {
    // Pylons are placed relative to the first propeller; the stored location stays absolute.
    const veh_part_struct& p0 = v.part[0];
    // Indices 5, 6 and 7 are part_z, part_x and part_y in the list above. Adding or moving a field
    // ahead of them means changing these numbers too.
    f[5].base = p0.part_z;
    f[6].base = p0.part_x;
    f[7].base = p0.part_y;
  }
  if (window == HC_WIN_MORE_WINGS)
    f.push_back(HC_box("is_left", &w.is_left, 25, 465, HC_text(358)));
  return f;
}

std::vector<hc_field_struct> wings_grid(veh_struct& v, int window, int en) {
  std::vector<hc_field_struct> f;
  // A pylon has no element grid. It gets one box per thrust point, each writing part_eq of its own
  // part, from en upward; the first box alone carries the label. The clamp bounds the row at
  // ACF_ENGINES whatever num_thrustpoints holds.
  if (win_wng_is_pylon(en)) {
    const int points = std::clamp(v.num_thrustpoints, 0, ACF_ENGINES);
    for (int k = 0; k < points; ++k)
      f.push_back(HC_box("part_eq", &v.part[static_cast<size_t>(en + k)].part_eq,
                         170.0f + 20.0f * static_cast<float>(k), 50,
                         k == 0 ? HC_text(385) : std::string()));
    return f;
  }
  if (!has_this_wing(0, en)) return f;
  veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  f.push_back(HC_whole("els", &w.els, 40, 415, 2, static_cast<float>(wings_min_els(window)), 10,
                       HC_text(109)));
  // The stored count may lie outside the range, so the loop uses a clamped copy that keeps the
  // element arrays within bounds and leaves w.els unchanged.
  const int els = std::clamp(w.els, wings_min_els(window), ACF_WING_ELS);
  for (int el = 0; el < els; ++el) {
    // Each element is a column 46 wide: element 0 starts at 135 and element 3 at 273. The switches
    // sit 16 further right, with row 0 at y 390 and row 18 at y 30.
    const float x = 135.0f + 46.0f * static_cast<float>(el);
    f.push_back(HC_num("incidence", &w.incidence[el], x, 425, 3, 1, 1,
                       label_part(HC_text(110), el == 0, 0)));
    for (int row = 0; row < WIN_WNG_SWITCHES; ++row) {
      hc_field_struct b = HC_box(WIN_WNG_SWITCH_NAMES[row], &win_wng_switch_array(w, row)[el],
                                 x + 16, 390.0f - 20.0f * static_cast<float>(row),
                                 label_part(HC_text(WIN_WNG_SWITCH_TEXTS[row]), el == 0, 0));
      // Rows 0, 1, 8 and 9 are ail1, ail2, fla1 and fla2, the four that wings_exclusive handles.
      // Reordering the rows means changing these numbers.
      if (row == 0 || row == 1 || row == 8 || row == 9) b.tag = HC_WING_TAG_EXCLUSIVE;
      f.push_back(b);
    }
  }
  return f;
}

// Clears the other three of the four switches on this one element, telling them apart by address.
// The clicked one keeps its value, so all four may be off; a pointer to something else would clear
// all four.
void wings_exclusive(veh_struct& v, int en, int el, const int* clicked) {
  veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  int* four[4] = {&w.ail1[el], &w.ail2[el], &w.fla1[el], &w.fla2[el]};
  for (int* s : four)
    if (s != clicked) *s = 0;
}

void WINGS_update(float tab_dy) {
  veh_struct& v = veh[0];
  const int window = mnw.top_win;
  // Each window keeps its own tab. Any other window also lands on pylnW_tab here, but wings_part
  // then returns -1 and nothing is drawn.
  int* tab = window == HC_WIN_WINGS        ? &stg.wingW_tab
             : window == HC_WIN_MORE_WINGS ? &stg.addiW_tab
                                           : &stg.pylnW_tab;
  const int en = wings_part(window, *tab);
  if (en < 0) return;
  float wx = 0.0f, wy1 = 0.0f, x2 = 0.0f, y2 = 0.0f, wx2 = 0.0f, wx3 = 0.0f;
  BTN_subwin(tab_dy, 13, -1, -1, 580, 470, HC_text(411), wx, wy1);
  BTN_subwin(tab_dy, 15, wx, -1, -1, 470, "", x2, y2);
  BTN_subwin(tab_dy, 13, -1, wy1, 550, -1, HC_text(410), wx2, y2);
  BTN_subwin(tab_dy, 13, wx2, wy1, -1, -1, "", wx3, y2);
  // Handled before the lists are built, so the fields and the grid reflect whatever the import
  // changed in this same call.
  if (BTN_action(975, mnw.win_dy - 32, 0, 1, "Import wing")) import_part(en);
  for (const hc_field_struct& f : wings_fields(v, window, en)) HC_draw_field(f);
  // The boxes read their values through pointers, so switches cleared during the loop need no
  // rebuilt list. A changed element count alters the number of columns on the next call.
  for (const hc_field_struct& f : wings_grid(v, window, en)) {
    if (!HC_draw_field(f) || f.tag != HC_WING_TAG_EXCLUSIVE) continue;
    const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
    // The field carries no element number, so it is found by comparing its pointer with the four
    // arrays; one element at most can match.
    for (int el = 0; el < ACF_WING_ELS; ++el)
      if (f.i == &w.ail1[el] || f.i == &w.ail2[el] || f.i == &w.fla1[el] || f.i == &w.fla2[el])
        wings_exclusive(v, en, el, f.i);
  }
  // Drawn last, so the preview comes after this call's edits. It fills the pane right of wx and
  // below wy1, with a margin of 10.
  plot_plane_2D(wx, 10, wx3 - 10, wy1 - 10, 0);
}
