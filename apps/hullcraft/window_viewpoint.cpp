// The viewpoint window (600).
#include "apps/hullcraft/window_viewpoint.h"

#include <string>

#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/labels.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_editor.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"

namespace {

// A text number outside the table gives an empty caption instead of an out-of-bounds read.
std::string wvp_text(int n) { return n >= 0 && n < STL_TEXTS ? stl.text[n] : std::string(); }

const char* const WVP_COCKPIT_HELP =
    " { This places a custom 3-D cockpit object only (see the sample aircraft with a custom "
    "cockpit object); it has no effect on the flight model.}";
const char* const WVP_HELP_A =
    " { A custom 3-D cockpit serves well for looking around with the mouse. Leave this off to see "
    "the 2-D panel in the forward view while you are not looking around.}";
const char* const WVP_HELP_B =
    " { The panel views are the forward view, obtained with the 'w' key, even while you look "
    "around with the mouse.}";

// The rows run z, x, y from top to bottom, while the array is stored x, y, z; hence the indices 2,
// 0, 1. The three text numbers follow the row order, not the array order.
void wvp_location_column(float x, float* xyz, int tz, int tx, int ty) {
  BTN_flt(x, 545, xyz[2], 4, 1, 1, xyz_name(wvp_text(tz), 'z'));
  BTN_flt(x, 495, xyz[0], 4, 1, 1, xyz_name(wvp_text(tx), 'x'));
  BTN_flt(x, 445, xyz[1], 4, 1, 1, xyz_name(wvp_text(ty), 'y'));
}

}  // namespace

// The rows point into v, so they are good only while v exists. With one thrust point and fixed
// gear, Vmca, Vyse and Vle drop out: nine rows remain, from Vso at y 590 down to the stall warning
// angle at 190. With all twelve shown the last stands at 40.
std::vector<viewpoint_limit_row_struct> viewpoint_limit_rows(veh_struct& v) {
  const bool twin = v.num_thrustpoints > 1;
  const struct {
    float* var;
    int dig, dec, sign, text;
    bool shown;
    float x;
  } all[] = {
      {&v.Vmca_kts, 3, 0, 0, 0, twin, 75},   {&v.Vso_kts, 3, 0, 0, 1, true, 75},
      {&v.Vs_kts, 3, 0, 0, 2, true, 75},     {&v.Vyse_kts, 3, 0, 0, 3, twin, 75},
      {&v.Vfe_kts, 3, 0, 0, 4, true, 75},    {&v.Vle_kts, 3, 0, 0, 5, v.gear_retract != 0, 75},
      {&v.Vno_kts, 3, 0, 0, 6, true, 75},    {&v.Vne_kts, 3, 0, 0, 7, true, 75},
      {&v.Mmo, 4, 2, 0, 8, true, 65},        {&v.Gpos, 3, 1, 0, 9, true, 75},
      {&v.Gneg, 3, 1, 0, 10, true, 75},      {&v.stall_warn_aoa, 3, 1, 1, 321, true, 75},
  };
  std::vector<viewpoint_limit_row_struct> rows;
  float y = 590.0f;
  for (const auto& f : all) {
    if (!f.shown) continue;
    rows.push_back({f.var, f.dig, f.dec, f.sign, f.text, f.x, y});
    // Reached only for shown fields, which is what closes the gap that a hidden one would leave.
    y -= 50.0f;
  }
  return rows;
}

void VIEWPOINT_update() {
  veh_struct& v = veh[0];
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0, 13, 10, 10, 150, 630, wvp_text(400), x2, y2);
  BTN_subwin(0, 13, 10, 650, 1004, 90, "", x2, y2);
  BTN_subwin(0, 13, 170, 10, 844, 256, wvp_text(402), x2, y2);
  BTN_subwin(0, 13, 170, 276, 844, 364, "", x2, y2);

  // Beside the ICAO type rather than at (35, 685), where its caption ran off the window's left.
  BTN_chars(500, 660, v.tailnum, 6, wvp_text(511));
  BTN_enterstring(120, 710, v.author, 113, 0, wvp_text(287));
  BTN_enterstring(120, 685, v.descrip, 113, 1, wvp_text(288));
  BTN_enterstring(120, 660, v.ICAO, 40, 2, wvp_text(372));
  // Two above where it once stood, clear of the arrows of the location row below it.
  OGL_string(37, 255, 574, wvp_text(286), 9999, 100);

  // The rows are built anew on each call, so a change in the number of thrust points or in gear
  // retraction shows up here without any refresh step.
  for (const viewpoint_limit_row_struct& r : viewpoint_limit_rows(v))
    BTN_flt(r.x, r.y, *r.var, r.dig, r.dec, r.sign, wvp_text(r.text));

  // Each switch from 340 to 700 stands 20 to the right of its location column below, for example
  // 340 over the column at 320. The navigation lights have no column, so moving a light means
  // changing both places.
  const struct {
    int* var;
    float x;
    int text;
  } lights[] = {{&v.has_lanlite1, 340, 512}, {&v.has_lanlite2, 400, 513},
                {&v.has_taxilite, 460, 514}, {&v.has_fuserb1, 520, 515},
                {&v.has_fuserb2, 580, 516},  {&v.has_taillite, 640, 517},
                {&v.has_refuel, 700, 518},   {&v.has_navlites, 760, 31}};
  for (const auto& l : lights) BTN_bool(l.x, 590, *l.var, wvp_text(l.text), 0);

  // Where one text number is passed three times, the axis letter that the helper gives xyz_name is
  // all that tells the rows apart.
  wvp_location_column(260, v.pe_xyz, 11, 12, 13);
  wvp_location_column(320, v.lanlite1_xyz, 519, 519, 519);
  wvp_location_column(380, v.lanlite2_xyz, 519, 519, 519);
  wvp_location_column(440, v.taxilite_xyz, 519, 519, 519);
  wvp_location_column(500, v.fuserb1_xyz, 520, 520, 520);
  wvp_location_column(560, v.fuserb2_xyz, 520, 520, 520);
  wvp_location_column(620, v.taillite_xyz, 521, 521, 521);
  wvp_location_column(680, v.refuel_xyz, 14, 15, 16);

  // Same z, x, y order as wvp_location_column, but written out because these fields use 5 digits
  // and 2 decimals and carry their own captions.
  BTN_flt(880, 545, v.cockpit_xyz[2], 5, 2, 1,
          std::string("cockpit object|feet, positive aft") + WVP_COCKPIT_HELP);
  BTN_flt(880, 495, v.cockpit_xyz[0], 5, 2, 1,
          std::string("cockpit object|feet, positive right") + WVP_COCKPIT_HELP);
  BTN_flt(880, 445, v.cockpit_xyz[1], 5, 2, 1,
          std::string("cockpit object|feet, positive up") + WVP_COCKPIT_HELP);

  BTN_flt(900, 345, v.big_panel_pix_default, 3, 0, 1, wvp_text(391));
  BTN_flt(320, 395, v.yawstring_x, 3, 0, 0, wvp_text(17));
  BTN_flt(320, 345, v.yawstring_y, 3, 0, 0, wvp_text(18));
  BTN_flt(500, 395, v.HUD_ctr_x, 3, 0, 0, wvp_text(19));
  BTN_flt(500, 345, v.HUD_ctr_y[0], 3, 0, 0, wvp_text(20));
  // Entry 8 has no field of its own and follows entry 0 on each call. The copy stands after the
  // field for entry 0 so that an edit reaches both in the same frame.
  v.HUD_ctr_y[8] = v.HUD_ctr_y[0];
  BTN_flt_range(680, 395, v.HUD_del_x, 3, 0, 10, 1024, wvp_text(21));
  BTN_flt_range(680, 345, v.HUD_del_y, 3, 0, 10, 1024, wvp_text(22));
  // Screen order differs from array order: entries 7, 6, 5 are the left side views, 4 the aft
  // view, and 1, 2, 3 the right side views. The empty captions belong to the group labelled at its
  // outer end.
  BTN_flt(300, 295, v.HUD_ctr_y[7], 3, 0, 0, "view center Y of left side views, pixels");
  BTN_flt(350, 295, v.HUD_ctr_y[6], 3, 0, 0, "");
  BTN_flt(400, 295, v.HUD_ctr_y[5], 3, 0, 0, "");
  BTN_flt(500, 295, v.HUD_ctr_y[4], 3, 0, 0, "view center Y|aft view, pixels");
  BTN_flt(600, 295, v.HUD_ctr_y[1], 3, 0, 0, "");
  BTN_flt(650, 295, v.HUD_ctr_y[2], 3, 0, 0, "");
  BTN_flt(700, 295, v.HUD_ctr_y[3], 3, 0, 0, "|view center Y of right side views, pixels");

  BTN_flt(260, 215, v.lan_lite_power, 3, 2, 0, wvp_text(96));
  BTN_flt(260, 165, v.lan_lite_width, 3, 1, 1, wvp_text(97));
  BTN_flt(420, 215, v.lan_lite_psi_ref, 3, 1, 1, wvp_text(377));
  BTN_flt(420, 165, v.lan_lite_the_ref, 3, 1, 1, wvp_text(23));

  BTN_flt(350, 115, v.tow_hook_Z, 4, 1, 1, xyz_name(wvp_text(337), 'z'));
  BTN_flt(350, 65, v.tow_hook_Y, 4, 1, 1, xyz_name(wvp_text(338), 'y'));
  BTN_flt(410, 115, v.win_hook_Z, 4, 1, 1, xyz_name(wvp_text(339), 'z'));
  BTN_flt(410, 65, v.win_hook_Y, 4, 1, 1, xyz_name(wvp_text(340), 'y'));

  BTN_textlist(590, 215, v.lan_lite_steers, wvp_text(99), wvp_text(98));
  BTN_textlist(590, 165, v.has_HOOPS_HUD, wvp_text(25), wvp_text(28));
  // The call is tied to the list's return value, so set_base_panel does not run on frames where
  // the list reports nothing.
  if (BTN_textlist(590, 115, v.cockpit_type, wvp_text(26), wvp_text(29))) set_base_panel(0);
  BTN_textlist(590, 65, v.asi_is_kts, wvp_text(24), wvp_text(27));

  // The two warning switches exclude each other: when one reports a click the other is cleared.
  // Both may be off, but after a click they are not both on.
  if (BTN_bool(700, 230, v.warn1_EQ, wvp_text(240), 0)) v.warn2_EQ = 0;
  if (BTN_bool(700, 200, v.warn2_EQ, wvp_text(327), 0)) v.warn1_EQ = 0;
  BTN_bool(850, 230, v.is_glossy, wvp_text(30), 0);
  BTN_bool(850, 200, v.beacon_EQ, wvp_text(384), 0);

  BTN_bool(810, 140, v.plot_OBJ7_cock_exact_fwd,
           std::string("show cockpit object in FORWARD view|") + WVP_HELP_A, 0);
  BTN_bool(810, 110, v.plot_OBJ7_cock[0],
           std::string("show cockpit object in PANEL views:|") + WVP_HELP_B, 0);
  BTN_bool(810, 80, v.plot_outer_acf[0],
           std::string("show outside of aircraft structure in PANEL views:|") + WVP_HELP_B, 0);
  BTN_bool(810, 50, v.plot_inner_acf[0],
           std::string("show inside of aircraft structure in PANEL views:|") + WVP_HELP_B, 0);
  const float col_x[2] = {900, 990};
  const std::string col_label[2] = {std::string("INTERNAL views:|") + WVP_HELP_B,
                                   std::string("EXTERNAL views:|") + WVP_HELP_B};
  // Entry 0 of the three arrays is the panel view, drawn above with its longer captions, so the
  // loop starts at 1 for internal and ends at 2 for external views, with col_x and col_label one
  // behind.
  for (int k = 1; k <= 2; ++k) {
    BTN_bool(col_x[k - 1], 110, v.plot_OBJ7_cock[k], col_label[k - 1], 0);
    // For k = 2 a click does not last, because the end of this function sets that entry back to 1.
    BTN_bool(col_x[k - 1], 80, v.plot_outer_acf[k], col_label[k - 1], 0);
    BTN_bool(col_x[k - 1], 50, v.plot_inner_acf[k], col_label[k - 1], 0);
  }
  // The outside of the aircraft is always drawn in the external views.
  v.plot_outer_acf[2] = 1;
}
