// The default new aircraft and the default body.
#include "aircraft/files/acf_defaults.h"

#include <cmath>
#include <cstring>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "core/util.h"
#include "core/wpn_struct.h"

namespace {

bool slot_ok(int p) { return p >= 0 && p < ACF_SLOTS; }

// 'N', three digits and two letters of the program's character code, then zero bytes.
void random_tailnum(char* tailnum, int size) {
  // Zeroing the whole field first leaves a terminator after the sixth character, so the field
  // needs at least seven bytes.
  std::memset(tailnum, 0, static_cast<size_t>(size));
  tailnum[0] = 'N';
  // Codes 1 to 10 give the digits and 11 to 36 the 26 letters.
  for (int k = 1; k <= 3; ++k) tailnum[k] = code_to_char(int_rand(1, 10));
  for (int k = 4; k <= 5; ++k) tailnum[k] = code_to_char(int_rand(11, 36));
}

// Sets the four outer corners of the point grid to a flat rectangle at z 0: the first index runs
// from x -1 to x 1, the second from y -1 to y 0. Grid point [3][0], for example, gets (1, -1, 0).
// Points between the corners are not touched and keep what the slot's clearing left.
void set_corners(veh_door_struct* d) {
  const float corners[4][3] = {{-1, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {1, -1, 0}};
  const int at[4][2] = {{0, 0}, {0, 3}, {3, 3}, {3, 0}};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 3; ++k) d->geo[at[c][0]][at[c][1]][k] = corners[c][k];
}

void set_foils(veh_wing_struct* w, const char* name) {
  C_to_C(name, w->Rafl0, sizeof(w->Rafl0));
  C_to_C(name, w->Rafl1, sizeof(w->Rafl1));
  C_to_C(name, w->Tafl0, sizeof(w->Tafl0));
  C_to_C(name, w->Tafl1, sizeof(w->Tafl1));
}

}  // namespace

void set_base_body(int en, veh_part_struct* part, int is_wpn, int p) {
  if (!part) return;
  part->cd = 0.075f;
  part->part_r = 2.0f;
  part->patt_rat = 1.0f;

  int s_dim = 0, r_dim = 0;
  // Tested first because `en` is then a weapon slot number, which would otherwise be taken for a
  // wing.
  if (is_wpn) {
    s_dim = 12, r_dim = 18;
  } else if (en >= 0 && en < ACF_WINGS) {
    // A bad slot or a short wing vector counts as no elements, which gives a body with no
    // stations. The clamp keeps a wild count from running past the grid: 10 elements give 20
    // stations.
    const int els = slot_ok(p) && en < static_cast<int>(veh[p].wing.size()) ? veh[p].wing[en].els : 0;
    s_dim = 2 * intlim(els, 0, ACF_WING_ELS), r_dim = 14;
  } else if (en == 56) {
    s_dim = 20, r_dim = 18;
  } else if (en >= 57 && en <= 84) {
    s_dim = 12, r_dim = 18;
  } else {
    s_dim = 8, r_dim = 10;
  }
  part->s_dim = s_dim;
  part->r_dim = r_dim;

  // With 18 points the divisor is 16: points 0 to 8 run from the top (x 0, y 2) down to the bottom
  // at half a turn, point 9 repeats the bottom, and point 17 comes back to the top. Grid points
  // past s_dim and r_dim are not written.
  const double two_pi = 2.0 * 3.14159265358979323846;
  for (int s = 0; s < s_dim; ++s)
    for (int r = 0; r < r_dim; ++r) {
      // The two middle points coincide, so the ring closes on itself.
      const double a = two_pi * (r < r_dim / 2 ? r : r - 1) / (r_dim - 2);
      part->geo_xyz[s][r][0] = static_cast<float>(part->part_r * std::sin(a));
      part->geo_xyz[s][r][1] = static_cast<float>(part->part_r * std::cos(a));
      part->geo_xyz[s][r][2] = static_cast<float>(s);
    }
}

void set_base_wepn(int en, int p) {
  if (!slot_ok(p) || en < 0 || en >= static_cast<int>(veh[p].wpn.size())) return;
  wpn_struct& w = veh[p].wpn[en];
  // This also wipes the body inside the record, so the airfoil names and the body must be filled
  // in afterwards.
  std::memset(&w, 0, sizeof(w));
  for (int f = 0; f < WPN_FINS; ++f) C_to_C(AFL_DEFAULT_TAIL, w.mis_afl[f], sizeof(w.mis_afl[f]));
  set_base_body(en, &w.part, 1, p);
}

void setup_base_acf_record(int p) {
  if (!slot_ok(p)) return;
  // Must come first: fields not assigned below keep the cleared state.
  clear_acf(p);
  veh_struct& v = veh[p];

  // Name and path are equal, so afl_aircraft_folder cuts the path down to an empty folder.
  C_to_C("Untitled.acf", v.name, sizeof(v.name));
  C_to_C("Untitled.acf", v.path, sizeof(v.path));
  random_tailnum(v.tailnum, sizeof(v.tailnum));
  // The same -1 that io_coc stores when no cockpit object is loaded.
  v.cockpit_M_out = -1;
  for (int k = 0; k < 3; ++k) {
    v.plot_OBJ7_cock[k] = 1;
    v.plot_outer_acf[k] = k == 0 ? 0 : 1;
  }

  v.max_ITT = 680, v.max_EGT = 1450, v.max_CHT = 500;
  v.max_OILP = 115, v.max_OILT = 245, v.max_FUELP = 30;
  v.snd_kias = 200, v.snd_rpm_prp = 2500, v.snd_rpm_eng = 2500, v.snd_N1 = 100;
  v.HUD_ctr_x = 512;
  for (float& y : v.HUD_ctr_y) y = 590;
  v.HUD_del_x = 240, v.HUD_del_y = 120;
  v.yawstring_x = 512, v.yawstring_y = 431;
  v.lan_lite_power = 1, v.lan_lite_width = 30, v.lan_lite_the_ref = -5;
  v.asi_is_kts = 1, v.stall_warn_aoa = 10;
  v.throt_max_FWD = 1, v.throt_max_REV = 1, v.throt_time_prop = 1, v.throt_time_jet = 1;
  v.fuel_intro_time_prop = 5, v.fuel_intro_time_jet = 10;
  v.inertia_rat_prop = 1, v.spool_time_jet = 1;
  v.max_mach_eff = 0.8f, v.rotor_mi_rat = 1, v.exhaust_rat = 1, v.jato_sfc = 5;
  v.MP_max = 29.92f;
  v.starter_rat = 1, v.battery_rat = 1, v.idle_rat[0] = 1, v.idle_rat[1] = 1;
  // The body loop at the end leaves part_eq alone, so this setting survives it.
  v.part[56].part_eq = 1;
  v.con_smooth = 1, v.flap_detents = 3, v.flap_deftime = 5, v.vect_rate = 15;
  v.min_trim_elev = 0.5f, v.max_trim_elev = 0.5f, v.elev_trim_speedrat = 1;
  v.min_trim_ailn = 0.25f, v.max_trim_ailn = 0.25f, v.ailn_trim_speedrat = 1;
  v.min_trim_rudd = 0.25f, v.max_trim_rudd = 0.25f, v.rudd_trim_speedrat = 1;
  v.ail1_vmax = 9999, v.ail2_vmax = 9999, v.spo1_vmax = 9999, v.spo2_vmax = 9999;
  v.roll_co = 0.025f, v.brake_co = 0.75f;
  for (int g = 0; g < 3; ++g) {
    v.gear[g].gear_type = 2;
    v.gear[g].cyc_time = 5;
  }
  for (int& t : v.ins_type) t = -1;
  for (int k = 0; k < ACF_CUS_GAUGES; ++k) {
    v.cus_rnd_lo_val[k] = 0, v.cus_rnd_hi_val[k] = 1;
    v.cus_rnd_lo_ang[k] = 0, v.cus_rnd_hi_ang[k] = 360;
  }

  // Wings 20 to 39 get no element count here and keep the cleared one, though they still receive
  // airfoils and a pivot.
  for (int w = 0; w < ACF_WINGS; ++w) {
    veh_wing_struct& wing = v.wing[w];
    if (w <= 7) wing.els = 10;
    if (w >= 8 && w <= 15) wing.els = 6;
    if (w >= 16 && w <= 19) wing.els = 4;
    if (w == 18 || w == 19) wing.dihed1 = 90;
    if (w >= 40) wing.els = 1, wing.dihed1 = 90;
    if (w <= 7)
      set_foils(&wing, AFL_DEFAULT_PROP);
    else if (w <= 15)
      set_foils(&wing, AFL_DEFAULT_WING);
    else
      set_foils(&wing, AFL_DEFAULT_TAIL);
    wing.chord_piv = 0.25f;
  }
  for (veh_engn_struct& e : v.engn) {
    e.prop_gear_rat = 1;
    e.num_blades = 2;
    e.des_kts_prp = 600;
  }
  v.gear_door_size = 2;
  for (veh_door_struct& d : v.door) set_corners(&d);
  for (veh_door_struct& d : v.sbrk) set_corners(&d);

  // Runs after the wing loop because wing bodies read `els` back from the slot: wing 0 gets 20
  // stations, wing 8 gets 12, wing 16 gets 8 and wing 40 gets 2.
  for (int en = 0; en < ACF_PARTS; ++en) set_base_body(en, &v.part[en], 0, p);
  for (int en = 0; en < ACF_WPNS; ++en) set_base_wepn(en, p);
}
