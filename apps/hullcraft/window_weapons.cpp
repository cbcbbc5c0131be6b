// The weapon windows: attachment points (907) and the weapon under design (908, tabs 0-2; tab 3
// is the body editor on the weapon's body). Fields of veh[0] drawn from tables.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane_geo.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/labels.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/opensave.h"
#include "core/win_ids.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"

namespace {

// The order of entries matters, because the field stores a number and not the name; inserting a
// name in the middle would shift the meaning of values already stored. The same holds for the list
// below.
const char* const WPN_PART_LIST =
    "wing1L-wing1R-wing2L-wing2R-wing3L-wing3R-wing4L-wing4R-hstbL-hstbR-vstb1-vstb2";
const char* const WPN_CON_LIST =
    "none-ail1-ail2-spo1-spo2-yawb-elev-rud1-rud2-flap1-flap2-slat-sbrk-stab-gear1-gear2-gear3-"
    "gear4-gear5-gear6-gear7-gear8-gear9-gear10";

// The folder the weapon and fin airfoil choosers share, like the file dialog's one path buffer.
std::string g_wpw_path;

// Name fields are fixed arrays that may be filled to the last byte, so the length is bounded by
// the array size instead of relying on a terminating zero.
std::string wpw_text(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

// The kinds of weapon offered, with their labels and rows.
struct wpw_kind_struct {
  int type, text;
  float y;
};
// The type values have gaps and the rows are spaced by hand, so both are listed. A new type must
// also fall into the right range in weapons_design_fields, which decides the fields that are shown
// for it.
const wpw_kind_struct WPW_KINDS[] = {{1, 542, 505},  {2, 543, 485},  {3, 589, 445},  {4, 590, 405},
                                     {8, 591, 365},  {9, 592, 345},  {10, 593, 325}, {14, 594, 285},
                                     {15, 595, 265}, {19, 596, 225}, {20, 597, 205}, {21, 598, 185},
                                     {22, 619, 165}, {23, 368, 125}};

// Both ends count as inside.
bool wpw_kind(int type, int lo, int hi) { return type >= lo && type <= hi; }

// A weapon chooser of window 907: 1 when its dialog ran.
int wpw_attach_chooser(float y, veh_watt_struct& a) {
  // Works on a copy, so the attachment's own name changes only through weapons_take_name. The
  // result is 1 even if nothing was chosen or the name was refused; the caller then reads the
  // weapon again under the name the field holds.
  std::string chosen = wpw_text(a.watt_name, sizeof(a.watt_name));
  if (!BTN_select_file(275, y, chosen, g_wpw_path, FTYPE_WPN, OPENSAVE_WIN_OPEN, HC_text(645)))
    return 0;
  if (BTN_select_file_chosen()) weapons_take_name(a.watt_name, sizeof(a.watt_name), chosen);
  // The folder is not kept: the weapon is read by name from the weapons folder.
  std::memset(C_s, 0, sizeof(C_s));
  // Copies at most one byte less than the buffer holds; together with the clearing above this
  // leaves a terminating zero even when a long folder is cut short.
  std::strncpy(C_s, g_wpw_path.c_str(), sizeof(C_s) - 1);
  return 1;
}

}  // namespace

// The room includes the terminating zero, so a field of 40 bytes takes names of up to 39
// characters. A longer name raises an alert, returns 0 and leaves the field untouched, so that no
// shortened name can point to another file.
int weapons_take_name(char* field, size_t room, const std::string& chosen) {
  if (chosen.size() >= room) {
    __MACIBM_alert(mnw.top_win, "This file name is too long:", chosen,
                   "Names must be shorter than " + std::to_string(room) + " characters.",
                   "The field keeps its name.", ALERT_WARN, "window_weapons", __LINE__);
    return 0;
  }
  // Clearing the whole field first supplies the terminator and leaves no tail of a longer old name
  // behind.
  std::memset(field, 0, room);
  std::memcpy(field, chosen.data(), chosen.size());
  return 1;
}

// ---- 907 attachments --------------------------------------------------------------------------

float weapons_attach_row_y(int en, int tab) {
  // Each tab holds twelve attachments, 45 apart. On tab 1, number 12 stands at 550 and number 23
  // at 550 - 45 * 11 = 55.
  return 550.0f - 45.0f * static_cast<float>(en - 12 * tab);
}

// The fields point into v.watt[en], so drawing them edits the aircraft directly.
// WEAPON_ATTACH_update picks them by position: 0 to 5 are the numbers, 6 the part list and 7 the
// attach list. A field inserted in between would break that.
std::vector<hc_field_struct> weapons_attach_fields(veh_struct& v, int en, int tab) {
  veh_watt_struct& a = v.watt[en];
  const float y = weapons_attach_row_y(en, tab);
  std::vector<hc_field_struct> f = {
      HC_num("watt_z", &a.watt_z, 40, y, 5, 2, 1, ""),
      HC_num("watt_x", &a.watt_x, 110, y, 5, 2, 1, ""),
      HC_num("watt_y", &a.watt_y, 180, y, 5, 2, 1, ""),
      HC_num("watt_psi", &a.watt_psi, 680, y, 4, 1, 1, ""),
      HC_num("watt_the", &a.watt_the, 740, y, 4, 1, 1, ""),
      HC_num("watt_phi", &a.watt_phi, 800, y, 4, 1, 1, ""),
      HC_list("watt_prt", &a.watt_prt, 870, y, WPN_PART_LIST, ""),
      HC_list("watt_con", &a.watt_con, 935, y, WPN_CON_LIST, "|attach"),
  };
  // The part list matters only for some attach values. Counting WPN_CON_LIST from none as 0, 9 to
  // 13 are flap1, flap2, slat, sbrk and stab.
  f[6].shown = a.watt_con >= 9 && a.watt_con <= 13;
  return f;
}

// Empties the name, the position and the weapon's type, but keeps the offset angles and both list
// choices. One zero byte is enough for the name because wpw_text stops at it.
void weapons_attach_clear(veh_struct& v, int en) {
  veh_watt_struct& a = v.watt[en];
  a.watt_name[0] = 0;
  a.watt_z = a.watt_x = a.watt_y = 0.0f;
  v.wpn[en].type = 0;
}

// Reads the weapon named in attachment en into the weapon slot of the same number. The geometry is
// loaded again afterwards whether or not the read worked; the result tells only about the read.
int weapons_attach_read(int en) {
  std::string path;
  const int ok = IO_wpn(
      0, 0, en, wpw_text(veh[0].watt[en].watt_name, sizeof(veh[0].watt[en].watt_name)), &path, 0);
  load_plane_geo(1, 0, 0, 0);
  return ok;
}

void WEAPON_ATTACH_update(float tab_dy) {
  veh_struct& v = veh[0];
  const int tab = stg.wdefW_tab == 1 ? 1 : 0;
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(tab_dy, 13, 10, 10, 1000, 604, "", x2, y2);
  OGL_string(37, 40, 585, HC_text(541), 9999, 100);
  OGL_string(37, 715, 585, "heading, pitch, and roll offsets (deg)", 9999, 100);
  for (int en = 12 * tab; en < 12 * tab + 12; ++en) {
    const float y = weapons_attach_row_y(en, tab);
    // Built before the chooser and the buttons run. The values stay current because the fields are
    // pointers, but whether the part list is shown was settled here, so a new attach choice takes
    // effect on the next frame.
    std::vector<hc_field_struct> f = weapons_attach_fields(v, en, tab);
    for (size_t k = 0; k < 6; ++k) HC_draw_field(f[k]);
    if (wpw_attach_chooser(y, v.watt[en])) weapons_attach_read(en);
    if (BTN_action(620, y + 4, 0, 1, HC_text(423))) weapons_attach_clear(v, en);
    HC_draw_field(f[6]);
    HC_draw_field(f[7]);
  }
}

// ---- 908 weapon design ------------------------------------------------------------------------

int weapons_fin_mirror(wpn_struct& w, int fin) {
  // A fin number out of range changes nothing and returns 0.
  if (fin < 0 || fin >= WPN_FINS) return 0;
  // The mirror normally takes the same angle, so 45 gives 45 and 45. The exception below covers
  // angles within half a degree of 90: 89.7 gives -89.7, while 89 still gives 89.
  w.mis_fin_dihed[fin][1] = w.mis_fin_dihed[fin][0];
  // A fin standing straight up gets a mirror pointing straight down.
  if (std::fabs(w.mis_fin_dihed[fin][0] - 90.0f) < 0.5f)
    w.mis_fin_dihed[fin][1] = -w.mis_fin_dihed[fin][0];
  return 1;
}

void weapons_airfoil_place(int fin, float* x, float* y) {
  *x = 413.0f + 25.0f * static_cast<float>(fin);
  *y = 110.0f - 25.0f * static_cast<float>(fin);
}

// Tabs 1 and 2 return short fixed lists, and any other value gets the list for tab 0. That list
// always holds the same fields in the same order; the type only sets which of them are shown. All
// fields point into w, which must outlive them.
std::vector<hc_field_struct> weapons_design_fields(wpn_struct& w, int tab) {
  std::vector<hc_field_struct> f;
  if (tab == 1) {
    for (int s = 0; s < WPN_BURNS; ++s) {
      const float fs = static_cast<float>(s);
      // Burns stand side by side, 80 apart. The two flags mark the first and last column for
      // label_part, since one caption serves the whole row.
      f.push_back(HC_num("mis_thrust", &w.mis_thrust[s], 140 + 80 * fs, 115, 6, 0, 0,
                         label_part(HC_text(557), s == 0, s == WPN_BURNS - 1)));
      f.push_back(HC_num("mis_duration", &w.mis_duration[s], 150 + 80 * fs, 65, 5, 1, 0,
                         label_part(HC_text(558), s == 0, s == WPN_BURNS - 1)));
    }
    return f;
  }
  if (tab == 2) {
    return {
        HC_range("mis_cone_width", &w.mis_cone_width, 320, 215, 3, 0, 0, 180, HC_text(572)),
        HC_num("mis_crat_per_deg_bore", &w.mis_crat_per_deg_bore, 260, 165, 5, 4, 0, HC_text(573)),
        HC_num("mis_crat_per_degpersec_bore", &w.mis_crat_per_degpersec_bore, 260, 115, 5, 4, 0,
               HC_text(574)),
        HC_num("mis_crat_per_degpersec", &w.mis_crat_per_degpersec, 260, 65, 5, 4, 0,
               HC_text(575))};
  }
  const int t = w.type;
  auto add = [&f](hc_field_struct x, bool shown) {
    x.shown = shown;
    f.push_back(x);
  };
  add(HC_num("added_mass", &w.added_mass, 190, 45, 5, 1, 0, HC_text(620)), true);
  add(HC_num("part_z", &w.part.part_z, 400, 645, 5, 2, 1, xyz_name(HC_text(544), 'z')), true);
  add(HC_num("part_x", &w.part.part_x, 400, 595, 5, 2, 1, xyz_name(HC_text(545), 'x')), true);
  add(HC_num("part_y", &w.part.part_y, 400, 545, 5, 2, 1, xyz_name(HC_text(546), 'y')), true);
  // Types 8 to 22 have both body and fin fields. Type 23 is left out here and gets its own two
  // mass fields, yet joins the fin range further down.
  const bool finned = wpw_kind(t, 8, 22);
  add(HC_num("cgZ", &w.cgZ, 610, 645, 5, 2, 1, xyz_name(HC_text(547), 'z')), finned);
  add(HC_num("cgY", &w.cgY, 610, 595, 5, 2, 1, xyz_name(HC_text(548), 'y')), finned);
  const bool laser = wpw_kind(t, 1, 2);
  add(HC_num("las_range", &w.las_range, 400, 495, 5, 0, 1, HC_text(621)), laser);
  add(HC_num("conv_range", &w.conv_range, 410, 445, 4, 0, 1, HC_text(622)), laser);
  // Several variables appear in more than one block with a different place, caption or precision:
  // total_weapon_mass_max has three decimals for type 3, two for type 4 and none for 8 to 22. The
  // type ranges of those blocks do not overlap, so one variable is not shown twice.
  const bool gun = t == 3;
  add(HC_range("bul_rounds_per_sec", &w.bul_rounds_per_sec, 420, 495, 3, 0, 1, 999, HC_text(623)),
      gun);
  add(HC_num("bul_rounds", &w.bul_rounds, 400, 445, 5, 0, 1, HC_text(624)), gun);
  add(HC_num("bul_muzzle_speed", &w.bul_muzzle_speed, 410, 395, 4, 0, 1, HC_text(625)), gun);
  add(HC_num("total_weapon_mass_max", &w.total_weapon_mass_max, 410, 345, 4, 3, 1, HC_text(626)),
      gun);
  add(HC_num("bul_area", &w.bul_area, 400, 295, 5, 3, 1, HC_text(627)), gun);
  add(HC_num("conv_range", &w.conv_range, 410, 245, 4, 0, 1, HC_text(628)), gun);
  add(HC_num("gun_del_psi_deg_max", &w.gun_del_psi_deg_max, 420, 195, 3, 0, 1, HC_text(629)), gun);
  add(HC_num("gun_del_the_deg_max", &w.gun_del_the_deg_max, 420, 145, 3, 0, 1, HC_text(630)), gun);
  const bool rockets = t == 4;
  add(HC_range("bul_rounds_per_sec", &w.bul_rounds_per_sec, 420, 495, 3, 0, 1, 999, HC_text(631)),
      rockets);
  add(HC_num("bul_rounds", &w.bul_rounds, 400, 445, 5, 0, 1, HC_text(632)), rockets);
  add(HC_num("total_weapon_mass_max", &w.total_weapon_mass_max, 400, 395, 5, 2, 1, HC_text(633)),
      rockets);
  add(HC_num("bul_area", &w.bul_area, 410, 345, 5, 1, 1, HC_text(634)), rockets);
  add(HC_num("conv_range", &w.conv_range, 410, 295, 4, 0, 1, HC_text(635)), rockets);
  add(HC_num("total_weapon_mass_max", &w.total_weapon_mass_max, 390, 495, 6, 0, 0, HC_text(636)),
      finned);
  add(HC_num("fuel_warhead_mass_max", &w.fuel_warhead_mass_max, 600, 495, 6, 0, 0, HC_text(637)),
      finned);
  add(HC_list("warhead_type", &w.warhead_type, 860, 495, HC_text(638), HC_text(639)), finned);
  add(HC_num("part_cd", &w.part.cd, 410, 445, 4, 3, 0, HC_text(640)), finned);
  add(HC_num("mis_drag_chute_S", &w.mis_drag_chute_S, 600, 445, 6, 0, 0, HC_text(641)), finned);
  const bool bodyless = t == 23;
  add(HC_num("total_weapon_mass_max", &w.total_weapon_mass_max, 650, 645, 6, 0, 0, HC_text(369)),
      bodyless);
  add(HC_num("fuel_warhead_mass_max", &w.fuel_warhead_mass_max, 650, 615, 6, 0, 0, HC_text(370)),
      bodyless);
  const bool fins = wpw_kind(t, 8, 23);
  for (int k = 0; k < WPN_FINS; ++k) {
    // Each fin is a column 145 to the right of the one before, so the z field of fin 1 stands at
    // 535.
    const float c = 145.0f * static_cast<float>(k);
    const int l1 = k == 0, l2 = k == WPN_FINS - 1;
    add(HC_num("mis_fin_z", &w.mis_fin_z[k], 390 + c, 395, 4, 1, 1,
               label_part(HC_text(549), l1, l2)),
        fins);
    add(HC_num("mis_fin_cr", &w.mis_fin_cr[k], 390 + c, 345, 4, 1, 0,
               label_part(HC_text(550), l1, l2)),
        fins);
    add(HC_num("mis_fin_ct", &w.mis_fin_ct[k], 450 + c, 345, 4, 1, 0,
               label_part(HC_text(551), l1, l2)),
        fins);
    add(HC_num("mis_fin_semilen", &w.mis_fin_semilen[k], 390 + c, 295, 4, 1, 0,
               label_part(HC_text(552), l1, l2)),
        fins);
    add(HC_num("mis_fin_sweep", &w.mis_fin_sweep[k], 400 + c, 245, 3, 1, 1,
               label_part(HC_text(553), l1, l2)),
        fins);
    add(HC_num("mis_fin_conrat", &w.mis_fin_conrat[k], 400 + c, 195, 3, 2, 0,
               label_part(HC_text(554), l1, l2)),
        fins);
    add(HC_num("mis_fin_steer", &w.mis_fin_steer[k], 450 + c, 195, 3, 1, 0,
               label_part(HC_text(555), l1, l2)),
        fins);
    hc_field_struct d = HC_num("mis_fin_dihed", &w.mis_fin_dihed[k][0], 400 + c, 145, 3, 1, 1,
                               label_part(HC_text(556), l1, l2));
    // Only the first of a fin's two angles has a field. The tag carries the fin number to
    // WEAPON_DESIGN_update, which then sets the second through weapons_fin_mirror.
    d.tag = HC_WPN_TAG_DIHED0 + k;
    add(d, fins);
  }
  return f;
}

// Must match the range used for the fin fields in weapons_design_fields, or airfoil choosers and
// fin fields would appear without each other.
bool weapons_design_has_fins(const wpn_struct& w) { return wpw_kind(w.type, 8, 23); }

// Besides resetting the weapon it forgets the file name, which hides the plain save button until
// the weapon is saved under a name or one is opened.
void weapons_design_new() {
  set_base_wepn(HC_WEAPON_SLOT, 0);
  std::memset(stg.weapn_name, 0, sizeof(stg.weapn_name));
  std::memset(stg.weapn_path, 0, sizeof(stg.weapn_path));
}

namespace {

// Strictly smaller, so that both arrays keep room for a terminating zero.
bool wpw_fits(const std::string& file, const std::string& path) {
  return file.size() < sizeof(stg.weapn_name) && path.size() < sizeof(stg.weapn_path);
}

// Copies without checking lengths, so wpw_fits must have accepted both strings first. The old
// names passed back after a failed save fit because they came from these same arrays.
void wpw_set_names(const std::string& file, const std::string& path) {
  std::memset(stg.weapn_name, 0, sizeof(stg.weapn_name));
  std::memset(stg.weapn_path, 0, sizeof(stg.weapn_path));
  std::memcpy(stg.weapn_name, file.data(), file.size());
  std::memcpy(stg.weapn_path, path.data(), path.size());
}

void wpw_too_long(const std::string& path) {
  __MACIBM_alert(mnw.top_win, "This path is too long to use.", path, "", "", ALERT_WARN,
                 "window_weapons", __LINE__);
}

}  // namespace

// Returns 1 only after a successful write. Cancelling, a path that is too long and a failed write
// all return 0 with the earlier names in place.
int weapons_design_save_as() {
  std::string file = wpw_text(stg.weapn_name, sizeof(stg.weapn_name));
  std::string path = wpw_text(stg.weapn_path, sizeof(stg.weapn_path));
  if (!BTN_file_browser(OPENSAVE_WIN_SAVE, FTYPE_WPN, &file, &path)) return 0;
  if (!wpw_fits(file, path)) {
    wpw_too_long(path);
    return 0;
  }
  const std::string old_file = wpw_text(stg.weapn_name, sizeof(stg.weapn_name));
  const std::string old_path = wpw_text(stg.weapn_path, sizeof(stg.weapn_path));
  // The names are stored before the write because HC_write_weapon is given none; the old ones are
  // copied out first for the way back.
  wpw_set_names(file, path);
  if (HC_write_weapon()) return 1;
  // A failed save keeps the name the weapon had.
  wpw_set_names(old_file, old_path);
  return 0;
}

int weapons_design_open() {
  std::string file = wpw_text(stg.weapn_name, sizeof(stg.weapn_name));
  std::string path = wpw_text(stg.weapn_path, sizeof(stg.weapn_path));
  if (!BTN_file_browser(OPENSAVE_WIN_OPEN, FTYPE_WPN, &file, &path)) return 0;
  if (!wpw_fits(file, path)) {
    wpw_too_long(path);
    return 0;
  }
  // The weapon under design stays when the chosen file cannot be read.
  const auto kept = std::make_unique<wpn_struct>(veh[0].wpn[HC_WEAPON_SLOT]);
  // Reads straight into the design slot, so a failure halfway could leave a mixture of two
  // weapons. Copying the saved weapon back undoes that before the fault is reported.
  if (!IO_wpn(0, 0, HC_WEAPON_SLOT, file, &path, 1)) {
    veh[0].wpn[HC_WEAPON_SLOT] = *kept;
    opensave_report_file_fault("This weapon file could not be read:", path,
                               HC_weapon_fault_text(path), "", mnw.top_win);
    return 0;
  }
  // Reached only after a good read, so the names in stg and the weapon in the slot change
  // together.
  wpw_set_names(file, path);
  stg.wpn_mod = 0;
  return 1;
}

// Tabs 1 and 2 just draw their fields and tabs other than 0 draw nothing. On tab 0 the buttons and
// the kind list come before the fields are built, so a new, opened or retyped weapon shows the
// right fields in the same frame.
void WEAPON_DESIGN_update(float tab_dy) {
  wpn_struct& w = veh[0].wpn[HC_WEAPON_SLOT];
  const int tab = stg.wbldW_tab;
  float x2 = 0.0f, y2 = 0.0f;
  if (tab == 1 || tab == 2) {
    BTN_subwin(tab_dy, 13, 10, 10, 1004, 666, HC_text(tab == 1 ? 643 : 644), x2, y2);
    for (const hc_field_struct& x : weapons_design_fields(w, tab)) HC_draw_field(x);
    return;
  }
  if (tab != 0) return;
  BTN_subwin(tab_dy, 13, 10, 10, 270, 666, HC_text(613), x2, y2);
  BTN_subwin(tab_dy, 13, 290, 10, 724, 666, "", x2, y2);
  BTN_frame1(9, 150, 640, 220, 0);
  OGL_string(38, 50, 637, wpw_text(stg.weapn_name, sizeof(stg.weapn_name)), 9999, 100);
  if (BTN_action(100, 615, 0, 1, HC_text(615))) weapons_design_new();
  if (BTN_action(100, 590, 0, 1, HC_text(616))) weapons_design_save_as();
  // Offered only when a name is known; the name is tested first, so without one the button is not
  // even drawn.
  if (stg.weapn_name[0] && BTN_action(100, 565, 0, 1, HC_text(617))) HC_write_weapon();
  if (BTN_action(100, 540, 0, 1, HC_text(618))) weapons_design_open();
  for (const wpw_kind_struct& k : WPW_KINDS) BTN_is_int(45, k.y, w.type, k.type, HC_text(k.text));
  std::vector<hc_field_struct> f = weapons_design_fields(w, 0);
  // The draw call stands first in the condition so that each field is drawn, tagged or not. The
  // mirror angle is renewed only when a dihedral field reports a change, which leaves a loaded
  // pair of angles alone until then.
  for (const hc_field_struct& x : f)
    if (HC_draw_field(x) && x.tag >= HC_WPN_TAG_DIHED0 && x.tag < HC_WPN_TAG_DIHED0 + WPN_FINS)
      weapons_fin_mirror(w, x.tag - HC_WPN_TAG_DIHED0);
  if (!weapons_design_has_fins(w)) return;
  for (int k = 0; k < WPN_FINS; ++k) {
    float x = 0.0f, y = 0.0f;
    weapons_airfoil_place(k, &x, &y);
    // The chooser edits a copy, and a chosen name that is too long leaves the fin's airfoil as it
    // was. The folder is shared with the choosers of the attachment window through g_wpw_path.
    std::string chosen = wpw_text(w.mis_afl[k], sizeof(w.mis_afl[k]));
    if (BTN_select_file(x, y, chosen, g_wpw_path, FTYPE_AFL, OPENSAVE_WIN_OPEN, HC_text(642)) &&
        BTN_select_file_chosen())
      weapons_take_name(w.mis_afl[k], sizeof(w.mis_afl[k]), chosen);
  }
}
