// The engine windows: 604 (limits and figures, thrust points, gauges and exhaust) and 605
// (starter, battery, hydraulics and pressurization).
#include <algorithm>
#include <string>
#include <vector>

#include "aircraft/geometry/engine_kinds.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/labels.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "shell/btn_widgets.h"

namespace {

// Shared by the propeller and jet fuel introduction fields of tab 0, so that both carry the same
// caption and help.
const char* const WIN_ENG_FUEL_INTRO =
    "fuel intro time|(sec) { How long the fuel introduction takes to ramp from none to idle "
    "while the engine starts.";

// The four label flags of tab 1: a row's name shows over the first column that shows it.
enum { WIN_ENG_REG = 0, WIN_ENG_FUE = 1, WIN_ENG_PRP = 2, WIN_ENG_PRP_FULL = 3 };

// Which groups of fields one thrust point has. engines_column uses it to show or hide fields, and
// ENGINES_update uses it to decide which row names have been placed.
struct win_eng_column_kinds {
  bool prp, eng, fue, fan;
};

// Reads the kinds from the aircraft's present state, so a result goes stale once a type is edited
// and has to be fetched again. The index en must be a valid engine slot.
win_eng_column_kinds win_eng_kinds(const veh_struct& v, int en) {
  win_eng_column_kinds k{};
  k.prp = has_this_thru(0, en, THRU_DISC) != 0;
  k.eng = has_this_engn(0, en, ENGN_ANY) != 0;
  // Type 3 is treated as having no consumption to edit, in line with its 0 entry in
  // engines_type_consumption.
  k.fue = k.eng && v.engn[static_cast<size_t>(en)].engn_type != 3;
  // A prop_type of 6 hides the clutch and gear ratio, even where a disc is present.
  k.fan = v.engn[static_cast<size_t>(en)].prop_type == 6;
  return k;
}

}  // namespace

// Gives the starting consumption for engine types 0 to 8, used for both the idle and the full
// figure when a type is picked. Type 4 gives 0.85, and a type outside the table gives 0 instead of
// reading past it.
float engines_type_consumption(int engn_type) {
  static const float kConsumption[9] = {0.44f, 0.4f, 0.7f, 0.0f, 0.85f, 0.55f, 9.97f, 13.5f, 0.6f};
  return engn_type >= 0 && engn_type < 9 ? kConsumption[engn_type] : 0.0f;
}

// Keeps the three automatic speeds at least 1 RPM apart, in the order idle, open, fire. It only
// raises values, with idle as the fixed base: idle 2000, open 1500 and fire 1800 become 2000, 2001
// and 2002. With the automatic mode off nothing is touched.
void engines_auto_rpm_order(veh_struct& v) {
  if (!v.auto_rpm_EQ) return;
  // Has to come before the next step, which measures fire against the open speed as raised here.
  v.auto_omega_open = std::max(v.auto_omega_open, v.auto_omega_idle + 1.0f);
  v.auto_omega_fire = std::max(v.auto_omega_fire, v.auto_omega_open + 1.0f);
}

// Raises the top of the green arc and the redline until they fit the lower speeds; the bottom of
// the green and the idle speed are never changed. With green from 600 to 500, redline 550 and idle
// 700, the top becomes 601 and the redline first 601, then 701.
void engines_speed_order(veh_struct& v) {
  if (v.RSC_maxgreen_ENGN < v.RSC_mingreen_ENGN + 1.0f)
    v.RSC_maxgreen_ENGN = v.RSC_mingreen_ENGN + 1.0f;
  // Uses the green top as already corrected above. The redline may equal it, but the next test
  // also keeps the redline at least 1 RPM over idle.
  if (v.RSC_redline_ENGN < v.RSC_maxgreen_ENGN) v.RSC_redline_ENGN = v.RSC_maxgreen_ENGN;
  if (v.RSC_redline_ENGN < v.RSC_idlespeed_ENGN + 1.0f)
    v.RSC_redline_ENGN = v.RSC_idlespeed_ENGN + 1.0f;
}

// The lowest design propeller speed the column accepts: a tenth above the aircraft's design speed,
// but not under 400. A design speed of 300 gives 330 and so 400, while 500 gives 550.
float engines_prop_speed_floor(const veh_struct& v, int en) {
  return std::max(400.0f, 1.1f * v.engn[static_cast<size_t>(en)].des_kts_acf);
}

// Lists the fields of one tab, with pointers into v, so v must outlive the list. Tab 1 gets just
// the two counts, since its columns come from engines_column, and a tab outside 0 to 2 gives an
// empty list.
std::vector<hc_field_struct> engines_fields(veh_struct& v, int tab) {
  std::vector<hc_field_struct> f;
  if (tab == 0) {
    // Order matters for the automatic speeds: auto_omega_fire must stay behind idle and open,
    // because ENGINES_update puts the three in order right after drawing it.
    f = {
        HC_num("throt_max_FWD", &v.throt_max_FWD, 130, 665, 3, 2, 0, HC_text(42)),
        HC_num("throt_max_REV", &v.throt_max_REV, 260, 665, 3, 2, 0, HC_text(43)),
        HC_num("idle_rat[0]", &v.idle_rat[0], 130, 615, 3, 2, 0, HC_text(345)),
        HC_num("idle_rat[1]", &v.idle_rat[1], 260, 615, 3, 2, 0, HC_text(346)),
        HC_box("linked_prop_EQ", &v.linked_prop_EQ, 145, 540, HC_text(90)),
        HC_box("drive_by_wire_EQ", &v.drive_by_wire_EQ, 145, 510, HC_text(45)),
        HC_box("beta_prop_EQ", &v.beta_prop_EQ, 145, 480, HC_text(146)),
        HC_box("rev_thrust_EQ", &v.rev_thrust_EQ, 145, 450, HC_text(88)),
        HC_box("auto_feather_EQ", &v.auto_feather_EQ, 145, 420, HC_text(44)),
        HC_box("feather_with_prop_EQ", &v.feather_with_prop_EQ, 145, 390,
               "all engines|feather when prop control at minimum { The propeller goes to its "
               "feathered pitch when the prop control is pulled to minimum."),
        HC_box("auto_rpm_EQ", &v.auto_rpm_EQ, 145, 360,
               "all engines|auto-set RPM based on throttle position { Some aircraft set the "
               "propeller speed from the throttle position automatically."),
        HC_num("feathered_pitch", &v.feathered_pitch, 150, 315, 3, 1, 1, HC_text(322)),
        HC_num("reversed_pitch", &v.reversed_pitch, 150, 265, 3, 1, 1, HC_text(46)),
        HC_range("rotor_mi_rat", &v.rotor_mi_rat, 150, 215, 3, 2, 0.01f, 9.99f, HC_text(47)),
        HC_num("tip_weight", &v.tip_weight, 150, 165, 3, 0, 0, HC_text(48)),
        HC_num("tip_mach_des_100", &v.tip_mach_des_100, 150, 115, 3, 2, 0, HC_text(49)),
        HC_num("tip_mach_des_50", &v.tip_mach_des_50, 150, 65, 3, 2, 0, HC_text(50)),
        HC_num("power_max", &v.power_max, 400, 665, 7, 2, 0, HC_text(53)),
        HC_num("crit_alt_prop", &v.crit_alt_prop, 620, 665, 5, 0, 0, HC_text(55)),
        HC_range("trans_loss", &v.trans_loss, 440, 615, 3, 2, 0.0f, 0.99f, HC_text(576)),
        HC_num("MP_max", &v.MP_max, 620, 615, 5, 2, 0, HC_text(56)),
        HC_num("RSC_redline_ENGN", &v.RSC_redline_ENGN, 420, 565, 5, 0, 0, HC_text(57)),
        HC_num("RSC_maxgreen_ENGN", &v.RSC_maxgreen_ENGN, 620, 565, 5, 0, 0, HC_text(59)),
        HC_num("RSC_idlespeed_ENGN", &v.RSC_idlespeed_ENGN, 420, 515, 5, 0, 0, HC_text(58)),
        HC_num("RSC_mingreen_ENGN", &v.RSC_mingreen_ENGN, 620, 515, 5, 0, 0, HC_text(60)),
        HC_num("thrust_max", &v.thrust_max, 410, 315, 6, 0, 0, HC_text(62)),
        HC_num("burner_inc", &v.burner_inc, 410, 265, 6, 0, 0, HC_text(63)),
        HC_num("max_mach_eff", &v.max_mach_eff, 430, 215, 4, 2, 0, HC_text(66)),
        HC_num("crit_alt_jet", &v.crit_alt_jet, 620, 315, 5, 0, 0, HC_text(55)),
        HC_num("face_jet", &v.face_jet, 620, 265, 5, 2, 0, HC_text(64)),
        HC_num("lift_fan_rat", &v.lift_fan_rat, 640, 215, 3, 2, 0, HC_text(95)),
        HC_num("rock_max_sl", &v.rock_max_sl, 400, 115, 8, 1, 0, HC_text(67)),
        HC_num("rock_max_opt", &v.rock_max_opt, 510, 115, 8, 1, 0, HC_text(54)),
        HC_num("rock_max_vac", &v.rock_max_vac, 620, 115, 8, 1, 0, HC_text(68)),
        HC_num("rock_h_opt", &v.rock_h_opt, 400, 65, 6, 0, 0, HC_text(69)),
        HC_num("face_rocket", &v.face_rocket, 620, 65, 4, 1, 0, HC_text(70)),
        HC_range("throt_time_prop", &v.throt_time_prop, 920, 615, 3, 1, 0.1f, 99.9f, HC_text(61)),
        HC_range("inertia_rat_prop", &v.inertia_rat_prop, 920, 565, 3, 1, 0.1f, 99.9f,
                 HC_text(65)),
        HC_range("throt_time_jet", &v.throt_time_jet, 920, 265, 3, 1, 0.1f, 99.9f, HC_text(61)),
        HC_range("spool_time_jet", &v.spool_time_jet, 920, 215, 3, 1, 0.1f, 99.9f, HC_text(348)),
        HC_num("auto_omega_idle", &v.auto_omega_idle, 880, 515, 5, 0, 0,
               "rpm auto-select with throttle at idle|(prop RPM)"),
        HC_num("auto_omega_open", &v.auto_omega_open, 880, 465, 5, 0, 0,
               "rpm auto-select with throttle open|(prop RPM)"),
        HC_num("auto_omega_fire", &v.auto_omega_fire, 880, 415, 5, 0, 0,
               "rpm auto-select with throttle handle at max|(prop RPM)"),
        HC_range("fuel_intro_time_prop", &v.fuel_intro_time_prop, 920, 665, 3, 1, 0.1f, 99.9f,
                 WIN_ENG_FUEL_INTRO),
        HC_range("fuel_intro_time_jet", &v.fuel_intro_time_jet, 920, 315, 3, 1, 0.1f, 99.9f,
                 WIN_ENG_FUEL_INTRO),
    };
    // The three automatic speeds stay in the list and are merely hidden when the mode is off, so
    // the loop in ENGINES_update still meets auto_omega_fire. They are found by the address they
    // edit.
    for (hc_field_struct& x : f)
      if (x.f == &v.auto_omega_idle || x.f == &v.auto_omega_open || x.f == &v.auto_omega_fire)
        x.shown = v.auto_rpm_EQ != 0;
  } else if (tab == 1) {
    // At 66 rather than 50, so that the counts' captions stay inside the window.
    f = {HC_whole("num_engines", &v.num_engines, 66, 675, 1, 0, 8, HC_text(39)),
         HC_whole("num_thrustpoints", &v.num_thrustpoints, 66, 625, 1, 0, 8, HC_text(52))};
  } else if (tab == 2) {
    const char* const exhaust_help =
        " { This is where the exhaust leaves the engine, relative to the engine location.";
    const char* const units_help = "(psi by default, but you may enter values here in any units "
                                   "you like)";
    // The captions with shared help begin as a std::string because two character pointers cannot
    // be joined with a plus.
    f = {
        HC_num("max_ITT", &v.max_ITT, 200, 615, 4, 0, 0, "redline ITT|(degrees C)"),
        HC_num("max_EGT", &v.max_EGT, 200, 565, 4, 0, 0, "redline EGT|(degrees F)"),
        HC_num("max_CHT", &v.max_CHT, 200, 515, 4, 0, 0, "redline CHT|(degrees F)"),
        HC_num("max_OILP", &v.max_OILP, 600, 615, 3, 0, 0,
               std::string("redline oil pressure|") + units_help),
        HC_num("max_OILT", &v.max_OILT, 600, 565, 3, 0, 0, "redline oil temp|(degrees F)"),
        HC_num("max_FUELP", &v.max_FUELP, 600, 515, 3, 0, 0,
               std::string("redline fuel pressure|") + units_help),
        HC_num("snd_kias", &v.snd_kias, 500, 415, 3, 0, 0, HC_text(578)),
        HC_num("snd_rpm_prp", &v.snd_rpm_prp, 480, 365, 5, 0, 0, HC_text(579)),
        HC_num("snd_rpm_eng", &v.snd_rpm_eng, 480, 315, 5, 0, 0, HC_text(580)),
        HC_num("snd_N1", &v.snd_N1, 480, 265, 5, 2, 0, HC_text(581)),
        HC_num("exhaust_os_xyz[2]", &v.exhaust_os_xyz[2], 200, 165, 5, 2, 1,
               std::string("non-jet exhaust location long arm|(ft, relative to the engine "
                           "location, not for jets)") + exhaust_help),
        HC_num("exhaust_os_xyz[0]", &v.exhaust_os_xyz[0], 200, 115, 5, 2, 1,
               std::string("non-jet exhaust location lat arm|(ft, relative to the engine "
                           "location, not for jets)") + exhaust_help),
        HC_num("exhaust_os_xyz[1]", &v.exhaust_os_xyz[1], 200, 65, 5, 2, 1,
               std::string("non-jet exhaust location vert arm|(ft, relative to the engine "
                           "location, not for jets)") + exhaust_help),
        HC_range("exhaust_rat", &v.exhaust_rat, 500, 115, 3, 2, 0.01f, 9.99f,
                 "exhaust dirtiness|(ratio to default)"),
    };
  }
  return f;
}

// Builds the fields of thrust point en. dir_choice belongs to the caller and must live as long as
// the list, since the direction field edits it instead of the stored sign. A nonzero entry in
// flags means that group's row names have not yet been shown by an earlier column.
std::vector<hc_field_struct> engines_column(veh_struct& v, int en, int* dir_choice,
                                            const int flags[4], bool last) {
  // One index ties the engine, its blade shape and its position together, so en must be valid in
  // all three arrays. controls_blown_speed begins at wing 8, past the slots 0 to 7 that eight
  // thrust points take.
  veh_engn_struct& e = v.engn[static_cast<size_t>(en)];
  veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  veh_part_struct& p = v.part[static_cast<size_t>(en)];
  // Fetched here and not passed in, so that rebuilding the column after a type pick sees the new
  // type.
  const win_eng_column_kinds k = win_eng_kinds(v, en);
  // Point 0 is centred on 126 and point 7 on 910; the boxes below are placed as offsets from this.
  const float x = 126.0f + 112.0f * static_cast<float>(en);
  auto lab = [&](int text, int flag) { return label_part(HC_text(text), flags[flag], last); };
  // The same as lab, but for names that xyz_name has already put together and so have no text
  // number of their own.
  auto lab_s = [&](const std::string& l, int flag) { return label_part(l, flags[flag], last); };
  // A column is 112 wide. The pairs of a row (idle and full consumption, the two cants, the
  // chords, the pitches, the design speeds) stand side by side with their faces clear of each
  // other and of the next column, so the first field of a pair carries the row's name and the
  // second its unit; the blade row keeps its boxes right of the turning list, their captions
  // right of the last column.
  std::vector<hc_field_struct> f = {
      HC_list("prop_type", &e.prop_type, x + 6, 625, HC_text(294), HC_text(526)),
      HC_list("engn_type", &e.engn_type, x + 6, 675, HC_text(86), HC_text(527)),
      HC_range("num_blades", &e.num_blades, x - 60, 575, 1, 0, 2, 9, lab(71, WIN_ENG_PRP)),
      HC_list("prop_dir", dir_choice, x - 17, 575, HC_text(87), lab(40, WIN_ENG_PRP)),
      HC_box("prop_clutch_EQ", &e.prop_clutch_EQ, x + 34, 585, lab(89, WIN_ENG_PRP_FULL)),
      HC_box("is_ducted", &e.is_ducted, x + 34, 565, lab(92, WIN_ENG_PRP)),
      HC_num("SFC_idle", &e.SFC_idle, x - 62, 525, 4, 2, 0, lab(72, WIN_ENG_FUE)),
      HC_num("SFC_max", &v.SFC_max[en], x, 525, 4, 2, 0, lab(432, WIN_ENG_FUE)),
      HC_num("part_z", &p.part_z, x - 10, 475, 5, 2, 1,
             lab_s(xyz_name(HC_text(73), 'z'), WIN_ENG_REG)),
      HC_num("part_x", &p.part_x, x - 10, 425, 5, 2, 1,
             lab_s(xyz_name(HC_text(74), 'x'), WIN_ENG_REG)),
      HC_num("part_y", &p.part_y, x - 10, 375, 5, 2, 1,
             lab_s(xyz_name(HC_text(75), 'y'), WIN_ENG_REG)),
      HC_num("vert_init", &e.vert_init, x - 50, 325, 4, 1, 1, lab(76, WIN_ENG_REG)),
      HC_num("side_init", &e.side_init, x + 12, 325, 3, 1, 1, lab(77, WIN_ENG_REG)),
      HC_range("semilen_SEG", &w.semilen_SEG, x - 25, 275, 4, 1, 0.1f, 999.9f,
               lab(78, WIN_ENG_PRP)),
      HC_box("inc_vect[0]", &w.inc_vect[0], x + 35, 275, lab(647, WIN_ENG_REG)),
      HC_range("Croot", &w.Croot, x - 45, 225, 3, 1, 0.1f, 99.9f, lab(79, WIN_ENG_PRP)),
      HC_range("Ctip", &w.Ctip, x + 10, 225, 3, 1, 0.1f, 99.9f, lab(80, WIN_ENG_PRP)),
      HC_range("min_pitch", &e.min_pitch, x - 45, 175, 3, 1, -90, 90, lab(81, WIN_ENG_PRP)),
      HC_range("max_pitch", &e.max_pitch, x + 10, 175, 3, 1, 0, 90, lab(82, WIN_ENG_PRP)),
      HC_range("des_rpm_prp", &e.des_rpm_prp, x - 10, 125, 5, 0, 100, 99999, lab(83, WIN_ENG_PRP)),
      HC_num("des_kts_acf", &e.des_kts_acf, x - 56, 75, 3, 0, 1, lab(84, WIN_ENG_PRP)),
      HC_range("des_kts_prp", &e.des_kts_prp, x - 4, 75, 4, 0, engines_prop_speed_floor(v, en),
               9999, lab(85, WIN_ENG_PRP)),
      HC_range("prop_gear_rat", &e.prop_gear_rat, x + 10, 25, 3, 2, 0.01f, 9.99f,
               lab(91, WIN_ENG_PRP_FULL)),
  };

  // Visibility is settled by field name after the list is built, which keeps the list the same
  // length and order for all kinds of engine. ENGINES_update relies on that when it swaps the list
  // in the middle of drawing.
  for (hc_field_struct& a : f) {
    const std::string n = a.name;
    if (n == "engn_type") {
      a.shown = k.eng;
      // Marks the list whose pick resets the consumption figures in ENGINES_update.
      a.tag = HC_ENG_TAG_TYPE;
    } else if (n == "prop_dir") {
      a.shown = k.prp;
      a.tag = HC_ENG_TAG_DIR;
    } else if (n == "prop_clutch_EQ" || n == "prop_gear_rat") {
      // The clutch and the gear ratio need a disc and a prop_type other than 6, the same condition
      // that clears the WIN_ENG_PRP_FULL flag.
      a.shown = k.prp && !k.fan;
    } else if (n == "SFC_idle" || n == "SFC_max") {
      a.shown = k.fue;
    } else if (n == "part_z" || n == "part_x" || n == "part_y" || n == "vert_init" ||
               n == "side_init" || n == "inc_vect[0]") {
      // Position, cants and the inc_vect box apply to a thrust point whether or not it has a disc
      // or an engine.
      a.shown = true;
    } else {
      // Names not matched above count as propeller fields, so a field added to the list without
      // its own branch appears only where there is a disc.
      a.shown = k.prp;
    }
    // The chords are kept in feet and edited in inches.
    if (n == "Croot" || n == "Ctip") a.scale = 12.0f;
  }
  return f;
}

// Holds pointers into v, which must outlive the list. No field is tagged, as ENGINE_SPECS_update
// has no follow-up work to do after an edit.
std::vector<hc_field_struct> engine_specs_fields(veh_struct& v) {
  return {
      HC_num("starter_rat", &v.starter_rat, 150, 345, 3, 2, 0, HC_text(529)),
      HC_num("battery_rat", &v.battery_rat, 400, 345, 3, 2, 0, HC_text(530)),
      HC_box("hydraulic_sys", &v.hydraulic_sys, 200, 255, HC_text(37)),
      HC_box("hydraulic_eng", &v.hydraulic_eng, 200, 225, HC_text(463)),
      HC_box("stickshaker", &v.stickshaker, 200, 195, HC_text(38)),
      HC_num("manual_reversion_rat", &v.manual_reversion_rat, 260, 155, 3, 2, 0, HC_text(100)),
      HC_num("max_press_diff", &v.max_press_diff, 150, 65, 4, 2, 0, HC_text(324)),
      HC_num("dump_altitude", &v.dump_altitude, 400, 65, 5, 0, 0,
             "emergency pressurization altitude|(ft, cabin) { A button of the simulator's "
             "pressurization controls dumps pressure or pressurizes the aircraft to this cabin "
             "altitude."),
  };
}

// Draws the tab chosen by engnW_tab, with values other than 0 and 1 falling to the gauges and
// exhaust tab. The ordering rules on tab 0 run on each draw and not just after an edit, so they
// also correct values that were already out of order.
void ENGINES_update(float tab_dy) {
  veh_struct& v = veh[0];
  float x2 = 0.0f, y2 = 0.0f;
  if (stg.engnW_tab == 0) {
    BTN_subwin(tab_dy, 13, 10, 10, 300, 573, HC_text(405), x2, y2);
    BTN_subwin(tab_dy, 13, 10, 593, 300, -1, HC_text(404), x2, y2);
    BTN_subwin(tab_dy, 13, 320, 10, -1, 156, HC_text(408), x2, y2);
    BTN_subwin(tab_dy, 13, 320, 176, -1, 190, HC_text(407), x2, y2);
    BTN_subwin(tab_dy, 13, 320, 376, -1, -1, HC_text(406), x2, y2);
    for (const hc_field_struct& f : engines_fields(v, 0)) {
      HC_draw_field(f);
      // By now idle and open have been drawn and perhaps edited, so all three speeds are settled
      // together. Doing it earlier would compare against figures that could still change in this
      // pass.
      if (f.f == &v.auto_omega_fire) engines_auto_rpm_order(v);
    }
    // Waits until the whole list is drawn, because the four speeds it compares are separate fields
    // that may each be edited along the way.
    engines_speed_order(v);
  } else if (stg.engnW_tab == 1) {
    BTN_subwin(tab_dy, 13, -1, -1, -1, -1, HC_text(409), x2, y2);
    for (const hc_field_struct& f : engines_fields(v, 1)) HC_draw_field(f);
    // All groups start with their names still to be placed; the columns below clear the flags as
    // they go.
    int flags[4] = {1, 1, 1, 1};
    // Read after the counts are drawn, so a new count takes effect at once. The clamp keeps the
    // loop inside the engine arrays even if the stored number is out of range.
    const int points = std::clamp(v.num_thrustpoints, 0, ACF_ENGINES);
    for (int en = 0; en < points; ++en) {
      veh_engn_struct& e = v.engn[static_cast<size_t>(en)];
      const win_eng_column_kinds k = win_eng_kinds(v, en);
      // A point without a disc is stored as 8, and one with a disc is held to 0 through 7. A point
      // that gains a disc therefore goes from 8 to 7 until another type is picked.
      e.prop_type = k.prp ? std::clamp(e.prop_type, 0, 7) : 8;
      // The stored direction is a signed number while the list needs an index, so negative becomes
      // 1 and the rest, zero included, becomes 0.
      int dir_choice = e.prop_dir < 0.0f ? 1 : 0;
      const bool last = en == points - 1;
      std::vector<hc_field_struct> col = engines_column(v, en, &dir_choice, flags, last);
      // Goes by index because col may be replaced inside the loop, which would break iterators.
      // The new list has the same length and order, so i still points to the field just drawn.
      for (size_t i = 0; i < col.size(); ++i) {
        if (HC_draw_field(col[i]) && col[i].tag == HC_ENG_TAG_TYPE) {
          // A pick writes the type's consumption before the consumption fields are drawn, and
          // the column shows what the new type has.
          const float sfc = engines_type_consumption(e.engn_type);
          // Both figures start equal: picking type 2 sets full and idle consumption to 0.7, and
          // they can then be edited apart.
          v.SFC_max[en] = sfc;
          e.SFC_idle = sfc;
          // The flags have not changed since the column began, so the rebuilt fields keep the same
          // row names, and dir_choice is still the same variable.
          col = engines_column(v, en, &dir_choice, flags, last);
        }
      }
      // Flags are cleared after the column is drawn, so the names stay with the first column that
      // has the group. If point 0 has no disc and point 1 does, the propeller names appear with
      // point 1.
      flags[WIN_ENG_REG] = 0;
      if (k.fue) flags[WIN_ENG_FUE] = 0;
      if (k.prp) flags[WIN_ENG_PRP] = 0;
      if (k.prp && !k.fan) flags[WIN_ENG_PRP_FULL] = 0;
      // Turns the choice back into a sign after the column is drawn. The stored value becomes
      // exactly -1 or 1, so a zero turns into 1.
      e.prop_dir = dir_choice == 1 ? -1.0f : 1.0f;
    }
  } else {
    // The frames are stacked in sequence: the first call fills y2, where the second begins, and
    // the second fills y3, where the third begins.
    float y3 = 0.0f, y4 = 0.0f;
    BTN_subwin(tab_dy, 13, 10, 10, -1, 206, "EXHAUST LOCATION (RELATIVE TO ENGINE) AND SMOKINESS",
               x2, y2);
    BTN_subwin(tab_dy, 13, 10, y2, -1, 248, "RECORDING SPEEDS", x2, y3);
    BTN_subwin(tab_dy, 13, 10, y3, -1, -1, "ENGINE PRESSURES AND TEMPERATURES", x2, y4);
    for (const hc_field_struct& f : engines_fields(v, 2)) HC_draw_field(f);
  }
}

// Draws the single page of starter, battery, hydraulic and pressurization fields. It has no tabs,
// so 0 is passed where ENGINES_update passes tab_dy, and each frame starts at the edge filled in
// by the call before it.
void ENGINE_SPECS_update() {
  veh_struct& v = veh[0];
  float x2 = 0.0f, y2 = 0.0f, y3 = 0.0f, y4 = 0.0f;
  BTN_subwin(0, 13, 10, 10, -1, 105, HC_text(461), x2, y2);
  BTN_subwin(0, 13, 10, y2, -1, 175, HC_text(403), x2, y3);
  BTN_subwin(0, 13, 10, y3, -1, -1, HC_text(373), x2, y4);
  for (const hc_field_struct& f : engine_specs_fields(v)) HC_draw_field(f);
}
