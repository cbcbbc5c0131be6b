// The vectoring and rotor window (902) and the special controls and equipment window (903):
// panels of plain fields on veh[0], drawn from one table per window.
#include <string>
#include <vector>

#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/labels.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "shell/btn_widgets.h"

namespace {

// Shared by the two disc tilt fields. It begins with the brace that parts a label from its help,
// so it can be appended to any label that has no help yet.
const char* const SPC_DISC_HELP =
    " { NO AIRCRAFT IS EVER KNOWN TO HAVE SUCESSFULLY USED THIS TECHNIQUE BEFORE! THE FORCES "
    "REQUIRED ARE HUGE, AND THERE IS NO COMPENSATION FOR THE ADVANCING BLADE CREATING TOO MUCH "
    "LIFT! THIS IS HERE FOR EDUCATIONAL PURPOSES ONLY, AND IS NOT RECOMENDED FOR DESIGN!";

// One panel frame: title is a number for HC_text, x and y are the lower left corner, and dx and dy
// the size. SPECIAL_update hands them to BTN_subwin unchanged.
struct spc_panel_struct {
  int title;
  float x, y, dx, dy;
};

// Panel frames in drawing order; the last of each window reaches the right edge or the top.
const spc_panel_struct SPC_PANELS_902[] = {{453, 10, 10, 420, 100},  {452, 10, 120, 420, 190},
                                           {451, 10, 320, 420, 190}, {450, 10, 520, 994, 202},
                                           {456, 440, 10, 564, 150}, {455, 440, 170, 564, 340}};
// Panels keep a gap of 10: the first is 470 wide from x = 10 and ends at 480, and its neighbour
// starts at 490. The fields have positions of their own in spc_fields_903, so moving a panel here
// does not move what stands in it.
const spc_panel_struct SPC_PANELS_903[] = {{448, 10, 10, 470, 160},   {447, 10, 180, 470, 190},
                                           {449, 490, 10, 285, 360},  {614, 785, 10, 229, 360},
                                           {445, 10, 380, 300, 356},  {446, 320, 380, 455, 356},
                                           {301, 785, 380, 229, 140}, {649, 785, 530, 229, 206}};

// Builds the table for the vectoring and rotor window. Positions are in window coordinates, not
// relative to a panel: vect_EQ at (30, 665) falls in the panel that starts at (10, 520) and is 994
// by 202. Each entry points at a member of v, so v must outlive the list.
std::vector<hc_field_struct> spc_fields_902(veh_struct& v) {
  std::vector<hc_field_struct> f = {
      HC_box("vect_EQ", &v.vect_EQ, 30, 665, HC_text(248)),
      HC_box("auto_rpm_with_tvec", &v.auto_rpm_with_tvec, 30, 615, HC_text(265)),
      HC_box("hide_prop_at_90_vect", &v.hide_prop_at_90_vect, 30, 565, HC_text(342)),
      HC_num("vect_min_nace", &v.vect_min_nace, 650, 665, 3, 1, 1,
             "vector minimum and maximum angles that the nacelle (vector arm) tilts"),
      HC_num("vect_max_nace", &v.vect_max_nace, 700, 665, 4, 1, 1, "|(deg)"),
      HC_num("vect_min_disc", &v.vect_min_disc, 650, 615, 3, 1, 1,
             "vector minimum and maximum angles that the thrust vector itself tilts"),
      HC_num("vect_max_disc", &v.vect_max_disc, 700, 615, 4, 1, 1, "|(deg)"),
      HC_num("vectarmZ", &v.vectarmZ, 650, 565, 3, 1, 1, HC_text(249)),
      HC_num("vectarmY", &v.vectarmY, 700, 565, 3, 1, 1, HC_text(341)),
      HC_num("vect_rate", &v.vect_rate, 860, 665, 2, 0, 0, HC_text(508)),
      HC_num("cyclic_def_elev", &v.cyclic_def_elev, 180, 465, 3, 1, 0, HC_text(250)),
      HC_num("cyclic_def_ailn", &v.cyclic_def_ailn, 230, 465, 3, 1, 0, HC_text(251)),
      HC_num("disc_tilt_elev", &v.disc_tilt_elev, 180, 415, 3, 1, 0,
             std::string("PITCH then ROLL disc tilt WITHOUT cyclic input") + SPC_DISC_HELP),
      HC_num("disc_tilt_ailn", &v.disc_tilt_ailn, 230, 415, 3, 1, 0,
             std::string("|(deg, manually applied to the rotate the disc)") + SPC_DISC_HELP),
      HC_num("flap_arm", &v.flap_arm, 100, 365, 3, 1, 0, HC_text(252)),
      HC_num("delta3", &v.delta3, 270, 365, 3, 1, 0, HC_text(253)),
      HC_num("puff_LMN[1]", &v.puff_LMN[1], 100, 265, 8, 0, 0, HC_text(254)),
      HC_num("puff_LMN[0]", &v.puff_LMN[0], 100, 215, 8, 0, 0, HC_text(255)),
      HC_num("puff_LMN[2]", &v.puff_LMN[2], 100, 165, 8, 0, 0, HC_text(256)),
      HC_num("puff_xyz[2]", &v.puff_xyz[2], 320, 265, 6, 0, 0, HC_text(257)),
      HC_num("puff_xyz[0]", &v.puff_xyz[0], 320, 215, 6, 0, 0, HC_text(258)),
      HC_num("puff_xyz[1]", &v.puff_xyz[1], 320, 165, 6, 0, 0, HC_text(259)),
      HC_num("stab_delinc_to_Vne", &v.stab_delinc_to_Vne, 230, 65, 3, 1, 1, HC_text(260)),
      HC_num("tail_with_coll", &v.tail_with_coll, 630, 465, 3, 1, 0, HC_text(261)),
      HC_num("diff_coll_with_roll", &v.diff_coll_with_roll, 630, 415, 3, 1, 0, HC_text(262)),
      HC_num("diff_coll_with_hdng", &v.diff_coll_with_hdng, 630, 365, 3, 1, 0, HC_text(263)),
      HC_num("diff_coll_with_ptch", &v.diff_coll_with_ptch, 630, 315, 3, 1, 0, HC_text(330)),
      HC_num("diff_cycl_with_hdng_lon", &v.diff_cycl_with_hdng_lon, 630, 265, 3, 1, 0,
             HC_text(264)),
      HC_num("diff_cycl_with_hdng_lat", &v.diff_cycl_with_hdng_lat, 630, 215, 3, 1, 0,
             HC_text(331)),
      HC_num("rotor_trim_max_fwd", &v.rotor_trim_max_fwd, 630, 115, 3, 1, 1, HC_text(266)),
      HC_num("rotor_trim_max_aft", &v.rotor_trim_max_aft, 630, 65, 3, 1, 1, HC_text(267)),
  };
  // The tags are set by comparing addresses and not by place in the list, so fields can be added
  // or moved above without upsetting them.
  for (hc_field_struct& x : f) {
    // Both fields of a pair get the same tag, so that a change to either one clears the other
    // pair. The tag must not be zero, because SPECIAL_update takes zero to mean that nothing has
    // to follow.
    if (x.f == &v.cyclic_def_elev || x.f == &v.cyclic_def_ailn) x.tag = HC_SPC_TAG_CYCLIC;
    if (x.f == &v.disc_tilt_elev || x.f == &v.disc_tilt_ailn) x.tag = HC_SPC_TAG_DISC;
  }
  return f;
}

// Builds the table for the special controls and equipment window. It sets no tags, so its fields
// are edited independently and special_exclusive is not called on their account.
std::vector<hc_field_struct> spc_fields_903(veh_struct& v) {
  // The four vmax fields have limits of 1 to 9999, unlike the plain numbers around them, so zero
  // is outside what they accept. The three pairs of phase boxes share texts 332 and 318, so
  // rewording either text changes all three axes.
  return {
      HC_num("mass_shift", &v.mass_shift, 905, 665, 6, 1, 1, HC_text(436)),
      HC_num("mass_shift_dx", &v.mass_shift_dx, 915, 615, 5, 2, 1, HC_text(437)),
      HC_num("mass_shift_dz", &v.mass_shift_dz, 915, 565, 5, 2, 1, HC_text(454)),
      HC_num("wing_tilt_roll", &v.wing_tilt_roll, 915, 465, 5, 2, 1, HC_text(499)),
      HC_num("wing_tilt_ptch", &v.wing_tilt_ptch, 915, 415, 5, 2, 1, HC_text(522)),
      HC_num("jato_Z", &v.jato_Z, 135, 665, 4, 1, 1, xyz_name(HC_text(216), 'z')),
      HC_num("jato_Y", &v.jato_Y, 135, 615, 4, 1, 1, xyz_name(HC_text(217), 'y')),
      HC_num("jato_theta", &v.jato_theta, 135, 565, 3, 0, 0, HC_text(218)),
      HC_num("jato_thrust", &v.jato_thrust, 135, 515, 7, 0, 0, HC_text(219)),
      HC_num("jato_dur", &v.jato_dur, 135, 465, 3, 0, 0, HC_text(220)),
      HC_num("jato_sfc", &v.jato_sfc, 135, 415, 4, 2, 0, HC_text(221)),
      HC_num("stab_roll", &v.stab_roll, 460, 665, 3, 1, 1, HC_text(222)),
      HC_num("rudd_with_ailn_rat", &v.rudd_with_ailn_rat, 680, 665, 3, 2, 1, HC_text(464)),
      HC_num("stab_hdng", &v.stab_hdng, 460, 615, 3, 1, 1, HC_text(223)),
      HC_num("elev_with_flap_rat", &v.elev_with_flap_rat, 680, 615, 3, 2, 1, HC_text(228)),
      HC_num("ail1_pitch", &v.ail1_pitch, 460, 565, 3, 1, 1, HC_text(224)),
      HC_range("ail1_vmax", &v.ail1_vmax, 670, 565, 4, 0, 1, 9999, HC_text(393)),
      HC_num("ail2_pitch", &v.ail2_pitch, 460, 515, 3, 1, 1, HC_text(226)),
      HC_range("ail2_vmax", &v.ail2_vmax, 670, 515, 4, 0, 1, 9999, HC_text(229)),
      HC_num("ail1_flaps", &v.ail1_flaps, 460, 465, 3, 1, 1, HC_text(225)),
      HC_range("spo1_vmax", &v.spo1_vmax, 670, 465, 4, 0, 1, 9999, HC_text(371)),
      HC_num("ail2_flaps", &v.ail2_flaps, 460, 415, 3, 1, 1, HC_text(227)),
      HC_range("spo2_vmax", &v.spo2_vmax, 670, 415, 4, 0, 1, 9999, HC_text(648)),
      HC_num("tvec_ptch", &v.tvec_ptch, 590, 315, 3, 1, 0, HC_text(230)),
      HC_num("tvec_roll", &v.tvec_roll, 590, 265, 3, 1, 0, HC_text(231)),
      HC_num("tvec_hdng", &v.tvec_hdng, 590, 215, 3, 1, 0, HC_text(232)),
      HC_num("diff_thro_ptch", &v.diff_thro_ptch, 590, 165, 3, 2, 0, HC_text(366)),
      HC_num("diff_thro_roll", &v.diff_thro_roll, 590, 115, 3, 2, 0, HC_text(367)),
      HC_num("diff_thro_hdng", &v.diff_thro_hdng, 590, 65, 3, 2, 0, HC_text(233)),
      HC_box("phase_ptch_tvect_in_at_00", &v.phase_ptch_tvect_in_at_00, 670, 325, HC_text(332)),
      HC_box("phase_ptch_tvect_in_at_90", &v.phase_ptch_tvect_in_at_90, 670, 305, HC_text(318)),
      HC_box("phase_roll_tvect_in_at_00", &v.phase_roll_tvect_in_at_00, 670, 275, HC_text(332)),
      HC_box("phase_roll_tvect_in_at_90", &v.phase_roll_tvect_in_at_90, 670, 255, HC_text(318)),
      HC_box("phase_hdng_tvect_in_at_00", &v.phase_hdng_tvect_in_at_00, 670, 225, HC_text(332)),
      HC_box("phase_hdng_tvect_in_at_90", &v.phase_hdng_tvect_in_at_90, 670, 205, HC_text(318)),
      HC_num("flap1_ptch", &v.flap1_ptch, 880, 315, 3, 1, 1, HC_text(435)),
      HC_num("flap2_ptch", &v.flap2_ptch, 880, 265, 3, 1, 1, HC_text(501)),
      HC_num("flap1_roll", &v.flap1_roll, 880, 165, 3, 1, 1, HC_text(434)),
      HC_num("flap2_roll", &v.flap2_roll, 880, 115, 3, 1, 1, HC_text(502)),
      HC_box("flap1_ptch_above_50", &v.flap1_ptch_above_50, 960, 315, HC_text(505)),
      HC_box("flap2_ptch_above_50", &v.flap2_ptch_above_50, 960, 265, HC_text(505)),
      HC_box("flap1_roll_above_50", &v.flap1_roll_above_50, 960, 165, HC_text(505)),
      HC_box("flap2_roll_above_50", &v.flap2_roll_above_50, 960, 115, HC_text(505)),
      HC_box("sbrk_on_td_EQ", &v.sbrk_on_td_EQ, 30, 330, HC_text(234)),
      HC_box("fbrk_on_td_EQ", &v.fbrk_on_td_EQ, 30, 300, HC_text(235)),
      HC_box("revt_on_td_EQ", &v.revt_on_td_EQ, 30, 270, HC_text(326)),
      HC_box("slat_with_stall_EQ", &v.slat_with_stall_EQ, 30, 240, HC_text(237)),
      HC_box("flap_with_stall_EQ", &v.flap_with_stall_EQ, 30, 210, HC_text(506)),
      HC_box("sweep_with_flaps_EQ", &v.sweep_with_flaps_EQ, 200, 330, HC_text(236)),
      HC_box("sweep_with_vect_EQ", &v.sweep_with_vect_EQ, 200, 300, "|auto wing-sweep with vector"),
      HC_box("flaps_with_gear_EQ", &v.flaps_with_gear_EQ, 200, 270, HC_text(325)),
      HC_box("flaps_with_vec_EQ", &v.flaps_with_vec_EQ, 200, 240, HC_text(329)),
      HC_box("auto_trim_EQ", &v.auto_trim_EQ, 370, 330, HC_text(319)),
      HC_box("anti_ice_EQ", &v.anti_ice_EQ, 370, 300, HC_text(238)),
      HC_box("arresting_EQ", &v.arresting_EQ, 370, 270, HC_text(239)),
      HC_box("warn_gear_EQ", &v.warn_gear_EQ, 370, 240, HC_text(241)),
      HC_box("warn_lorot_EQ", &v.warn_lorot_EQ, 370, 210, HC_text(295)),
      HC_num("chute_Z", &v.chute_Z, 130, 115, 4, 1, 1, xyz_name(HC_text(243), 'z')),
      HC_num("chute_Y", &v.chute_Y, 190, 115, 4, 1, 1, xyz_name(HC_text(245), 'y')),
      HC_num("chute_area", &v.chute_area, 350, 115, 5, 0, 0, HC_text(247)),
  };
}

}  // namespace

// Chooses the table by window number. Any other window gets an empty list, so a caller can loop
// over the result without a test of its own.
std::vector<hc_field_struct> special_fields(veh_struct& v, int window) {
  if (window == HC_WIN_VECTORING) return spc_fields_902(v);
  if (window == HC_WIN_SPECIAL) return spc_fields_903(v);
  return {};
}

// Keeps cyclic deflection and manual disc tilt from being used together: an edit to one pair
// zeroes both values of the other. With cyclic at 10 and 8, entering a disc tilt of 2 leaves both
// cyclic values at 0. The new value is not looked at, and any other tag changes nothing. Values
// that arrive with both pairs set stay so until one of the four is edited.
void special_exclusive(veh_struct& v, int tag) {
  if (tag == HC_SPC_TAG_CYCLIC) v.disc_tilt_elev = v.disc_tilt_ailn = 0.0f;
  // The cyclic fields come before the disc fields in the table, so in this direction they are
  // already drawn when they are cleared and show their zeros in the next frame.
  if (tag == HC_SPC_TAG_DISC) v.cyclic_def_elev = v.cyclic_def_ailn = 0.0f;
}

// Draws whichever of the two windows is on top, with panels first and fields second. It takes no
// tab and keeps no state of its own; all edits go straight to veh[0].
void SPECIAL_update() {
  const int window = mnw.top_win;
  // This test has to come first, because the choices below treat any window that is not the
  // vectoring one as the special one.
  if (window != HC_WIN_VECTORING && window != HC_WIN_SPECIAL) return;
  const spc_panel_struct* p = window == HC_WIN_VECTORING ? SPC_PANELS_902 : SPC_PANELS_903;
  // The pointer above no longer knows its array's length, so the count is taken from the array
  // itself under the same condition. The tables differ in length, six panels against eight, and a
  // mismatch would read past the shorter one.
  const size_t n =
      window == HC_WIN_VECTORING ? std::size(SPC_PANELS_902) : std::size(SPC_PANELS_903);
  // All frames are drawn before any field, so that no panel covers a field drawn earlier.
  for (size_t k = 0; k < n; ++k) {
    float x2 = 0.0f, y2 = 0.0f;
    // The edges handed back in x2 and y2 are not used, since the table already gives each panel
    // its full place and size.
    BTN_subwin(0, 13, p[k].x, p[k].y, p[k].dx, p[k].dy, HC_text(p[k].title), x2, y2);
  }
  veh_struct& v = veh[0];
  // Built once per frame. A reset changes the values behind the pointers and no field is hidden on
  // account of another, so the list need not be rebuilt after an edit.
  const std::vector<hc_field_struct> f = special_fields(v, window);
  // The reset follows the changed field at once, so the fields drawn after it show it.
  for (const hc_field_struct& x : f)
    if (HC_draw_field(x) && x.tag) special_exclusive(v, x.tag);
}
