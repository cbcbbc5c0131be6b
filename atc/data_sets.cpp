// The value positions of data sets 0..112, read at each call.
//
// Every position that reads an element of a vector (engines, surfaces, gear, weapons) or an array
// at an index the aircraft file or a received row chose (the steered gear, the DME receiver) looks
// the element up first: an element that is not there is an empty position, reported as absent.
#include "atc/data_sets.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "atc/data_router.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/net_records.h"
#include "core/ren_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind.h"
#include "scenery/draw/draw_settings.h"

namespace {

// Upper limit on the weapon slots that set 103 searches for the guided weapon.
inline constexpr int kWeaponSlots = 24;

// Gives a pointer to the live element, or null when k is negative or past the end, which the
// setters below turn into an empty position. The pointer holds only until the vector is resized,
// one reason why a description is built afresh for each call and not kept.
template <class T>
T* element(std::vector<T>& v, int k) {
  return k >= 0 && static_cast<size_t>(k) < v.size() ? &v[static_cast<size_t>(k)] : nullptr;
}

// Position setters; k is 0..7.
struct builder_struct {
  // Borrowed, not owned: the description being filled, which must outlive the builder.
  data_set_struct* d;
  // Binds a float variable. The router multiplies by factor on the way out and divides by it on
  // the way in, so factor leads from the stored unit to the shown one and must not be zero. A null
  // variable makes the position empty.
  void f(int k, float* var, float factor = 1.0f) {
    if (!var) return empty(k);
    d->pos[k] = {var, nullptr, factor};
  }
  // Binds an int variable. The router tells the two kinds apart by which pointer is set, so
  // exactly one of them may be non-null. DATA_IS_INT is only a marker here: int values are read
  // and stored without any scaling.
  void i(int k, int* var) {
    if (!var) return empty(k);
    d->pos[k] = {nullptr, var, DATA_IS_INT};
  }
  // Points at the shared empty_slot instead of null, so the router can read every position without
  // a check. It compares the address before storing, which keeps a received value out of the slot;
  // factor 1 lets -999 come out unchanged.
  void empty(int k) { d->pos[k] = {&empty_slot, nullptr, 1.0f}; }
  // A call-local value with its factor.
  void temp(int k, float value, float factor) {
    // The value is kept inside the description and the position points at it. A received value
    // therefore lands in this copy and is gone with it, never reaching the simulation. For the
    // same reason a filled data_set_struct must not be copied and used in place of the first: the
    // copy's positions would still point into the original's temp array.
    d->temp[k] = value;
    d->temp_factor[k] = factor;
    d->pos[k] = {&d->temp[k], nullptr, factor};
  }
};

// Radio arrays at a receiver index taken from the record: outside the arrays the position is empty.
bool radio_ok(int r) { return r >= 0 && r < NAV_RADIOS; }

}  // namespace

// Fills out with pointers to the live variables of set index, one per position, each with its unit
// factor. The same description serves both directions: the router reads through the pointers for
// output and writes through them when a received row is applied. A bad index or a null out returns
// false and leaves out untouched. The pointers reflect the vectors and selected receivers as they
// are at this moment, so the description should be used at once and then dropped.
bool DATA_describe(int index, data_set_struct* out) {
  if (index < 0 || index >= DATA_SET_COUNT || !out) return false;
  data_set_struct& d = *out;
  // Clears whatever an earlier use left behind. It has to come before the flag and positions are
  // set, since those may point into d itself.
  d = data_set_struct{};
  d.index = index;
  d.fixed = &DATA_SET_TABLE[index];
  // A set with no input flag of its own gets the description's temporary one, so the router can
  // raise *flag without asking whether the set has any.
  d.flag = d.fixed->flag ? &(net.*(d.fixed->flag)) : &d.temp_flag;
  builder_struct b{&d};
  // Each position starts empty, so the cases below name only what they fill and a gap reads as
  // absent. Set 0, for example, never binds position 2, which therefore reports -999.
  for (int k = 0; k < DATA_POSITIONS; ++k) b.empty(k);

  flt_struct& f = flt[0];
  veh_struct& v = veh[0];
  const fm_settings_struct& s = FM_settings();
  // Anything other than 1 selects reading 0, so the index stays 0 or 1 whatever ins_emer01 holds.
  const int e01 = ins_emer01 == 1 ? 1 : 0;  // which redundant instrument reading is shown

  // Sets 23..54 and 62, 70..75: engine k's field at position k.
  auto engines = [&](float flt_engn_struct::*field, float factor) {
    // Position k takes engine k. With two engines, positions 2 to 7 keep the empty binding made
    // above.
    for (int k = 0; k < DATA_POSITIONS; ++k)
      if (flt_engn_struct* e = element(f.engn, k)) b.f(k, &(e->*field), factor);
  };
  auto engine_ints = [&](int flt_engn_struct::*field) {
    for (int k = 0; k < DATA_POSITIONS; ++k)
      if (flt_engn_struct* e = element(f.engn, k)) b.i(k, &(e->*field));
  };
  // Position k takes surface first + k, so wings(16, 2, ...) shows surfaces 16 and 17 at positions
  // 0 and 1. Surfaces the vector does not hold leave their positions empty. count must not pass
  // DATA_POSITIONS, since this loop, unlike the one in setting_ints, does not check it.
  auto wings = [&](int first, int count, float flt_wing_struct::*field, float factor) {
    for (int k = 0; k < count; ++k)
      if (flt_wing_struct* w = element(f.wing, first + k)) b.f(k, &(w->*field), factor);
  };
  // For settings kept as plain arrays. The array may be longer than a row, so the loop ends at the
  // smaller of count and the eight positions.
  auto setting_ints = [&](int* arr, int count) {
    for (int k = 0; k < count && k < DATA_POSITIONS; ++k) b.i(k, &arr[k]);
  };

  // In each case the variable stays in the simulation's own unit and the factor leads to the unit
  // shown. Changing a factor also changes how received values are stored and what the limits in
  // DATA_RANGE_TABLE mean, because those are checked before the division.
  switch (index) {
    case 0:
      // The rate is written as 1 times the inverse of the period: a period of 0.02 s gives 50 per
      // second. It is call-local, so a received value changes nothing.
      b.temp(0, 1.0f, 1.0f / MNW_seen_period(mnw));
      b.f(1, &mnw.rt_rat_FM);
      b.i(3, &ren.num_rwy_finds);
      b.i(4, &ren.num_fas_finds);
      b.i(5, &ren.num_slo_finds);
      b.i(6, &ren.num_patches);
      b.i(7, &ren.num_objects);
      break;
    case 1:
      b.f(0, &mnw.totl_time);
      b.f(1, &mnw.timr_time);
      // Seconds shown as hours: 45000 s reads 12.5, and a received 12.5 is divided by 1/3600 and
      // stored as 45000 s again.
      b.f(2, &mnw.locl_time, 1.0f / 3600.0f);
      b.f(3, &mnw.zulu_time, 1.0f / 3600.0f);
      b.i(7, &mnw.paused);
      break;
    case 2: {
      const float kts_to_mph = con.msctokts * con.nm_to_sm;
      // One variable can stand at two positions in different units, as AV_msc does at 0 and 2.
      // When a received row carries both and both are accepted, the later position is the one that
      // remains, since the router applies them in order.
      b.f(0, &f.AV_msc, con.msctokts);
      b.f(1, &f.ind_v_kts[e01]);
      b.f(2, &f.AV_msc, kts_to_mph);
      b.f(3, &f.ind_v_kts[e01], con.nm_to_sm);
      b.f(4, &f.ind_vvi_fpm[e01]);
      b.f(6, &f.V_msc, con.msctokts);
      b.f(7, &f.V_msc, kts_to_mph);
      break;
    }
    case 3:
      b.f(0, &f.AV_msc, 1.0f / con.lcl_a);
      b.f(1, &f.g_nrml);
      // The factor -1 turns the sign for display; the division on input turns it back.
      b.f(2, &f.g_axil, -1.0f);
      b.f(3, &f.g_side);
      break;
    case 4:
      b.f(0, &con.sl_P_pas, con.pasto_hg);
      b.f(1, &con.sl_T_cel);
      // The wind values are bound as copies, so this set can show them but a received row cannot
      // alter them. Positions 0 and 1 are live variables and can be changed.
      b.temp(2, wind.final_spd_msc, con.msctokts);
      b.temp(3, wind.final_dir_true, 1.0f);
      break;
    case 5:
      b.f(0, &con.lcl_P_pas, con.pasto_hg);
      b.f(1, &con.lcl_T_cel);
      b.f(2, &con.lcl_T_cel_total);
      b.f(3, &con.lcl_g, con.mtrstoft);
      b.f(4, &con.lcl_sig);
      b.f(5, &f.Qstatic, con.meptoenp);
      b.f(6, &con.lcl_a, con.msctokts);
      b.f(7, &atm.level_rat_acf);
      break;
    case 6:
      b.f(0, &nav.baro_setting_HG[0]);
      if (flt_engn_struct* e = element(f.engn, 0)) b.f(1, &e->sigma);
      // The gyro arrays hold two pairs: e01 selects elements 0 and 2 or elements 1 and 3.
      b.f(3, &f.gyr_force[e01]);
      b.f(4, &f.gyr_force[e01 + 2]);
      b.f(6, &f.gyr_spin[e01]);
      b.f(7, &f.gyr_spin[e01 + 2]);
      break;
    case 7:
      b.f(0, &mnw.YK_ptch);
      b.f(1, &mnw.YK_roll);
      b.f(2, &mnw.YK_hdng);
      b.f(3, &f.swdi_rqst);
      b.f(4, &f.vect_rqst);
      break;
    case 8:
      b.f(0, &mnw.AS_ptch);
      b.f(1, &mnw.AS_roll);
      b.f(2, &mnw.AS_hdng);
      break;
    case 9:
      b.f(0, &f.FC_ptch);
      b.f(1, &f.FC_roll);
      b.f(2, &f.FC_hdng);
      // The steered gear comes from the aircraft file: outside the gear the position is absent.
      if (v.gear_steer_EN >= 0 && v.gear_steer_EN < ACF_GEAR)
        if (flt_gear_struct* g = element(f.gear, v.gear_steer_EN)) b.f(3, &g->tire_steer);
      break;
    case 10: {
      b.f(0, &f.swdi_rat);
      // Position 1 + k takes the sweep of surface parts[k], since position 0 already holds
      // swdi_rat. A surface missing from the vehicle leaves only its own position empty.
      const int parts[] = {8, 10, 12, 16};
      for (int k = 0; k < 4; ++k)
        if (veh_wing_struct* w = element(v.wing, parts[k])) b.f(1 + k, &w->sweepnow);
      b.f(5, &f.vect_rat);
      break;
    }
    case 11:
      b.f(0, &f.elev_trim);
      b.f(1, &f.ailn_trim);
      b.f(2, &f.rudd_trim);
      b.f(3, &f.rotr_trim);
      b.f(4, &f.handle_rat_req);
      b.f(5, &f.fla1_rat);
      b.f(6, &f.slat_rat);
      b.f(7, &f.sbrk_rqst);
      break;
    case 12:
      b.i(0, &f.gear_handle);
      // The settings record is const, but its members are pointers to the live values, so they are
      // passed without & and can still be written by a received row. A null pointer makes the
      // position absent.
      b.f(1, s.parkbrake);
      b.f(2, s.l_brake_add);
      b.f(3, s.r_brake_add);
      break;
    case 13:
      b.f(0, &f.M, con.nmtoftlb);
      b.f(1, &f.L, con.nmtoftlb);
      b.f(2, &f.N, con.nmtoftlb);
      break;
    case 14:
      b.f(0, &f.Qdot);
      b.f(1, &f.Pdot);
      b.f(2, &f.Rdot);
      break;
    case 15:
      b.f(0, &f.Q);
      b.f(1, &f.P);
      b.f(2, &f.R);
      break;
    case 16:
      // The router refuses received values for positions 0 to 3 as attitude, so these serve output
      // only. Positions 4 and 5 can be stored; position 5 is the same variable as position 1 of
      // set 102.
      b.f(0, &f.the);
      b.f(1, &f.phi);
      b.f(2, &f.psi);
      b.f(3, &f.psi_mag_act);
      b.f(4, &env.mag_var);
      b.f(5, &nav.hdg_hold_mag[0]);
      break;
    case 17:
      b.f(0, &f.alpha);
      b.f(1, &f.beta);
      b.f(2, &f.h_path);
      b.f(3, &f.v_path);
      b.f(7, &f.ind_slip_deg);
      break;
    case 18:
      // Bound for output: the router refuses every received value of this set, as position or as
      // region corner.
      b.f(0, &f.dat_lat);
      b.f(1, &f.dat_lon);
      b.f(2, &f.dat_ele, con.mtrstoft);
      b.f(3, &f.y_agl_mtr, con.mtrstoft);
      b.f(5, &f.ind_h_ft[e01]);
      b.f(6, &env.lat_sou);
      b.f(7, &env.lon_wes);
      break;
    case 19:
      b.f(0, &f.dat_x);
      b.f(1, &f.dat_y);
      b.f(2, &f.dat_z);
      // The distance since the last data set-up, which set_dataoutput_params puts back to zero,
      // shown in feet and in nautical miles.
      b.f(6, &mnw.dis_travelled, con.mtrstoft);
      b.f(7, &mnw.dis_travelled, con.mtrstonm);
      break;
    case 20:
    case 21:
    case 22:
      // Here a position stands for an aircraft slot and not for an engine or a part: position 0 is
      // the user's aircraft and position k is flt[k]. The three sets share the loop and differ
      // only in the field they bind.
      for (int k = 0; k < DATA_POSITIONS && k < ACF_SLOTS; ++k) {
        if (index == 20) b.f(k, &flt[k].dat_lat);
        if (index == 21) b.f(k, &flt[k].dat_lon);
        if (index == 22) b.f(k, &flt[k].dat_ele, con.mtrstoft);
      }
      break;
    case 23: engines(&flt_engn_struct::thro_ref, 1.0f); break;
    case 24: engine_ints(&flt_engn_struct::prop_mode); break;
    case 25: engines(&flt_engn_struct::prop_rsc, con.rsctorpm); break;
    case 26: engines(&flt_engn_struct::mixt, 1.0f); break;
    case 27: engines(&flt_engn_struct::heat, 1.0f); break;
    case 28: engine_ints(&flt_engn_struct::ignition); break;
    case 29: engines(&flt_engn_struct::cowl, 1.0f); break;
    case 30: engines(&flt_engn_struct::power, con.watttohp); break;
    case 31: engines(&flt_engn_struct::thrust, con.ntntolbs); break;
    case 32: engines(&flt_engn_struct::TRQ_nm, con.nmtoftlb); break;
    case 33: engines(&flt_engn_struct::tacrad_ENGN, con.rsctorpm); break;
    case 34: engines(&flt_engn_struct::tacrad_PROP, con.rsctorpm); break;
    case 35: engines(&flt_engn_struct::pitch_deg_ref, 1.0f); break;
    case 36: engines(&flt_engn_struct::DVinc, con.msctokts); break;
    case 37: engines(&flt_engn_struct::N1, 1.0f); break;
    case 38: engines(&flt_engn_struct::N2, 1.0f); break;
    case 39: engines(&flt_engn_struct::MPR, 1.0f); break;
    case 40: engines(&flt_engn_struct::EPR, 1.0f); break;
    case 41: engines(&flt_engn_struct::FF_kgs, con.kgstolbh); break;
    case 42: engines(&flt_engn_struct::ITT, 1.0f); break;
    case 43: engines(&flt_engn_struct::EGT, 1.0f); break;
    case 44: engines(&flt_engn_struct::CHT, 1.0f); break;
    case 45: engines(&flt_engn_struct::OILP, 1.0f); break;
    case 46: engines(&flt_engn_struct::OILT, 1.0f); break;
    case 47: engines(&flt_engn_struct::gen_amp, 1.0f); break;
    case 48: engines(&flt_engn_struct::bat_amp, 1.0f); break;
    case 49: engines(&flt_engn_struct::bat_volt, 1.0f); break;
    case 50: setting_ints(s.fuel_pump, FM_SET_ENGINES); break;
    case 51: setting_ints(s.generator, FM_SET_ENGINES); break;
    case 52: setting_ints(s.idle_speed, FM_SET_ENGINES); break;
    case 53: setting_ints(s.fadec_on, FM_SET_ENGINES); break;
    case 54:
      // The start times are floats, so setting_ints cannot bind them; the loop keeps the same
      // double limit.
      for (int k = 0; k < FM_SET_ENGINES && k < DATA_POSITIONS; ++k) b.f(k, &s.start_time[k]);
      break;
    case 55:
      b.f(0, &f.m_fixed, con.kgstolbs);
      b.f(1, &f.m_fuel_total, con.kgstolbs);
      // Tanks 0 to 2 go to positions 2 to 4, after the fixed mass and the fuel total.
      for (int k = 0; k < 3; ++k) b.f(2 + k, &f.m_fuel[k], con.kgstolbs);
      b.f(5, &f.m_jettison, con.kgstolbs);
      break;
    case 56:
      // Empty and maximum mass come from the vehicle, while total mass and the centre of gravity
      // come from the flight. Position 3 stays absent.
      b.f(0, &v.m_empty, con.kgstolbs);
      b.f(1, &f.m_total, con.kgstolbs);
      b.f(2, &v.m_max, con.kgstolbs);
      b.f(4, &f.cgz_ref_to_default, con.mtrstoft);
      break;
    case 57:
      b.f(0, &f.lift_path_axis, con.ntntolbs);
      b.f(1, &f.drag_path_axis, con.ntntolbs);
      b.f(2, &f.side_path_axis, con.ntntolbs);
      break;
    case 58:
      b.f(0, &f.fnrml_prop_acf, con.ntntolbs);
      b.f(1, &f.faxil_prop_acf, -con.ntntolbs);
      b.f(2, &f.fside_prop_acf, con.ntntolbs);
      break;
    case 59:
    case 60:
      // Both sets walk the first six gear legs, set 59 for the vertical force and set 60 for the
      // vertical deflection. Positions 6 and 7 are never bound.
      for (int k = 0; k < 6; ++k)
        if (flt_gear_struct* g = element(f.gear, k)) {
          if (index == 59) b.f(k, &g->tire_vrt_frc_veh, con.ntntolbs);
          else b.f(k, &g->tire_vrt_def_veh, con.mtrstoft);
        }
      break;
    case 61:
      b.f(0, &f.l_o_d);
      b.f(2, &f.cl_overall);
      b.f(3, &f.cd_overall);
      break;
    case 62: engines(&flt_engn_struct::prop_eff, 1.0f); break;
    case 63: wings(8, 8, &flt_wing_struct::ail1_def, 1.0f); break;
    case 64: wings(8, 8, &flt_wing_struct::ail2_def, 1.0f); break;
    case 65: wings(8, 8, &flt_wing_struct::spo1_def, 1.0f); break;
    case 66: wings(8, 8, &flt_wing_struct::spo2_def, 1.0f); break;
    case 67: wings(16, 2, &flt_wing_struct::elev_def, 1.0f); break;
    case 68:
      // Ordered by control and then by surface: the first rudder of surfaces 18 and 19, then the
      // second rudder of the same two. Each is looked up separately, so one missing surface
      // empties just its own two positions.
      if (flt_wing_struct* w = element(f.wing, 18)) b.f(0, &w->rud1_def);
      if (flt_wing_struct* w = element(f.wing, 19)) b.f(1, &w->rud1_def);
      if (flt_wing_struct* w = element(f.wing, 18)) b.f(2, &w->rud2_def);
      if (flt_wing_struct* w = element(f.wing, 19)) b.f(3, &w->rud2_def);
      break;
    case 69: wings(8, 8, &flt_wing_struct::yawb_def, 1.0f); break;
    case 70: engines(&flt_engn_struct::vert_disc_cyclic, 1.0f); break;
    case 71: engines(&flt_engn_struct::side_disc_cyclic, 1.0f); break;
    case 72: engines(&flt_engn_struct::cyclic_elev_disc_tilt, 1.0f); break;
    case 73: engines(&flt_engn_struct::cyclic_ailn_disc_tilt, 1.0f); break;
    case 74: engines(&flt_engn_struct::cyclic_elev_blad_alph, 1.0f); break;
    case 75: engines(&flt_engn_struct::cyclic_ailn_blad_alph, 1.0f); break;
    case 76: wings(8, 8, &flt_wing_struct::CL_grndeffect, 1.0f); break;
    case 77: wings(8, 8, &flt_wing_struct::CD_grndeffect, 1.0f); break;
    case 78: wings(16, 4, &flt_wing_struct::CL_grndeffect, 1.0f); break;
    case 79: wings(16, 4, &flt_wing_struct::CD_grndeffect, 1.0f); break;
    case 80: wings(0, 8, &flt_wing_struct::CL_grndeffect, 1.0f); break;
    case 81: wings(0, 8, &flt_wing_struct::CD_grndeffect, 1.0f); break;
    case 82: wings(8, 8, &flt_wing_struct::nrml_force_path, con.ntntolbs); break;
    case 83: wings(8, 8, &flt_wing_struct::axil_force_path, con.ntntolbs); break;
    case 84: wings(16, 4, &flt_wing_struct::nrml_force_path, con.ntntolbs); break;
    case 85: wings(16, 4, &flt_wing_struct::axil_force_path, con.ntntolbs); break;
    case 86:
      b.i(0, &nav.Cfreq[0]);
      b.i(1, &nav.CfreqSTDBY[0]);
      b.i(2, &nav.Cfreq[1]);
      b.i(3, &nav.CfreqSTDBY[1]);
      break;
    case 87:
      b.i(0, &nav.Nfreq[0]);
      b.i(1, &nav.NfreqSTDBY[0]);
      b.i(2, &nav.Nfreq[1]);
      b.i(3, &nav.NfreqSTDBY[1]);
      b.i(4, &nav.nav_type[0]);
      b.i(5, &nav.nav_type[1]);
      b.f(6, &nav.sel_crs_mag[0][0]);
      b.f(7, &nav.sel_crs_mag[1][0]);
      break;
    case 88:
      b.f(0, &nav.OBS_mag[0][0]);
      b.i(1, &nav.ntf[0][0]);
      b.f(2, &nav.OBS_mag[1][0]);
      b.i(3, &nav.ntf[1][0]);
      break;
    case 89:
      b.f(0, &nav.hdef_dots[0][0]);
      b.f(1, &nav.vdef_dots[0][0]);
      b.f(2, &nav.rel_crs[0]);
      b.f(3, &nav.dme_dist_nm[0]);
      b.f(4, &nav.hdef_dots[1][0]);
      b.f(5, &nav.vdef_dots[1][0]);
      b.f(6, &nav.rel_crs[1]);
      b.f(7, &nav.dme_dist_nm[1]);
      break;
    case 90:
      b.i(0, &nav.Nfreq[2]);
      b.f(1, &nav.OBS_mag[2][0]);
      b.f(2, &nav.rel_crs[2]);
      b.i(4, &nav.Nfreq[3]);
      b.f(5, &nav.OBS_mag[3][0]);
      b.f(6, &nav.rel_crs[3]);
      break;
    case 91: {
      b.i(0, &nav.DME_mode);
      // The receiver shown is read at the call; outside the receiver arrays these are absent.
      const int r = nav.DME_01;
      // The pointers for positions 1 to 4 are fixed to receiver r here. Position 5 below is DME_01
      // itself, so a received row that changes it still has its other values stored at the old
      // receiver; the new one shows from the next description on.
      if (radio_ok(r)) {
        b.f(1, &nav.dme_dist_nm[r]);
        b.f(2, &nav.dme_speed[r]);
        b.f(3, &nav.dme_time[r]);
        b.i(4, &nav.has_dme[r]);
      }
      b.i(5, &nav.DME_01);
      b.i(6, &nav.Nfreq[5]);
      b.i(7, &nav.has_dme[5]);
      break;
    }
    case 92:
      b.i(0, &nav.gps_type);
      b.i(1, &nav.gps_use_index);
      b.f(2, &nav.dme_dist_nm[4]);
      b.f(3, &nav.OBS_mag[4][0]);
      b.f(4, &nav.act_crs_mag[4]);
      b.f(5, &nav.hdef_dots[4][0]);
      b.i(6, &nav.ntf[4][0]);
      b.f(7, &nav.rel_crs[4]);
      break;
    case 93:
      b.i(0, s.tran_mode);
      b.i(1, &nav.transponder);
      b.i(2, s.tran_ID);
      b.f(3, s.tran_alpha);
      break;
    case 94:
      b.i(0, &nav.OM_lit);
      b.i(1, &nav.MM_lit);
      b.i(2, &nav.IM_lit);
      b.i(3, &nav.marker_audio_working);
      break;
    case 95:
      b.i(0, s.battery);
      b.i(1, s.avionics);
      b.i(2, &f.nav_lite);
      b.i(3, &f.bea_lite);
      b.i(4, &f.str_lite);
      b.i(5, &f.lan_lite);
      b.i(6, DRAW_settings().HUD_on);
      b.f(7, &ren.hud_brt);
      break;
    case 96:
      b.i(0, &s.ice_pitot_heat[0]);
      b.i(1, s.ice_all);
      b.i(2, s.auto_brake_lvl);
      b.i(3, &f.tax_lite);
      b.i(4, s.yaw_damper_on);
      b.i(5, s.art_stab_on);
      b.i(6, &nav.EFIS_1_sel[0]);
      b.i(7, &nav.EFIS_2_sel[0]);
      break;
    case 97:
      b.i(0, s.prop_sync_on);
      b.i(1, s.arrest_gear);
      b.i(2, &nav.mode_ecam);
      b.f(3, &nav.radalt_bug_ft);
      b.i(4, s.pre_rotating);
      b.i(5, s.pre_rotate_level);
      b.i(6, s.fuel_tank_sel);
      b.i(7, s.feather_mode);
      break;
    case 98:
      b.i(0, &nav.mode_fdir);
      b.f(1, &nav.fd_ptch);
      b.f(2, &nav.fd_roll);
      b.i(3, &nav.HSIsel[0]);
      b.i(4, &nav.RMIsel[0]);
      b.i(5, &nav.audio_sel);
      b.i(6, &nav.map_range_sel);
      break;
    case 99:
      // The fifteen annunciator codes span two sets: elements 0 to 6 here and 7 to 14 in set 100.
      // Position 7 is a timer, which is why this loop stops at seven.
      for (int k = 0; k < 7; ++k) b.i(k, &s.ann_code[k]);
      b.f(7, &f.prop_ospeed_test_timeout);
      break;
    case 100:
      for (int k = 0; k < 8; ++k) b.i(k, &s.ann_code[7 + k]);
      break;
    case 101:
      b.i(0, &nav.mode_thro);
      b.i(1, &nav.mode_hdng);
      b.i(2, &nav.mode_alt_);
      b.i(3, &nav.mode_hnav);
      b.i(4, &nav.mode_vnav);
      b.i(5, &nav.loc_is_back);
      break;
    case 102:
      b.f(0, &nav.asi_hold_kts_mac);
      b.f(1, &nav.hdg_hold_mag[0]);
      b.f(2, &nav.vvi_hold_fpm);
      b.f(3, &nav.alt_hold_ft_dial);
      b.f(4, &nav.alt_hold_ft_use);
      b.f(5, &nav.syn_hold_deg);
      break;
    case 103: {
      // The guided weapon: the last free-flying slot in action mode 1, else slot 0.
      int w = 0;
      // The search ends at the smaller of the weapon count and kWeaponSlots, so the index below
      // never passes the vector's end.
      const int slots = static_cast<int>(v.wpn.size()) < kWeaponSlots
                            ? static_cast<int>(v.wpn.size())
                            : kWeaponSlots;
      for (int i = 0; i < slots; ++i) {
        const wpn_struct& p = v.wpn[static_cast<size_t>(i)];
        // There is no break, so the highest matching slot wins: with slots 2 and 5 both guided, w
        // ends as 5.
        if (p.type != 0 && p.free_flyer != 0 && p.action_mode == 1) w = i;
      }
      // With no weapons at all, w is 0 and the lookup gives null, which leaves all eight positions
      // absent.
      if (wpn_struct* p = element(v.wpn, w)) {
        // The order of this list is the order of the positions; the labels, masks and ranges of
        // the set must follow it.
        const float vals[] = {p->del_psi, p->del_the, p->Rrad,  p->Qrad,
                              p->rudd_rat, p->elev_rat, p->V_msc, p->dist_targ};
        // Bound as copies, so a received row cannot steer the weapon.
        for (int k = 0; k < DATA_POSITIONS; ++k) b.temp(k, vals[k], 1.0f);
      }
      break;
    }
    case 104:
      b.f(0, s.cabin_alt_set_ft);
      b.f(1, s.cabin_vvi_set_fpm);
      b.f(2, s.cabin_alt_act_ft);
      b.f(3, s.cabin_vvi_act_fpm);
      b.f(4, s.press_test_timeout);
      b.i(5, s.bleed_air_mode);
      break;
    case 105:
      b.f(0, s.annunciator_test_timeout);
      b.i(1, s.master_accept__working);
      b.i(2, s.master_caution_working);
      b.i(3, &nav.gear_audio_working);
      b.i(4, &f.stall_warning);
      b.i(5, &f.lo_rotor_warning);
      break;
    case 106:
      // Host order in memory; the link turns a copy to wire order.
      for (int k = 0; k < 6; ++k) b.i(k, reinterpret_cast<int*>(&net_stat.fail_int_dat[k]));
      break;
    case 107:
      b.f(0, &f.pitot_ice[0]);
      b.f(1, &f.pitot_ice[1]);
      b.f(2, &f.aoa_ice);
      b.f(3, &f.prop_ice);
      b.f(4, &f.inlet_ice);
      b.f(5, &f.window_ice);
      b.f(6, &f.frame_ice);
      break;
    case 108:
      b.f(0, &v.Vso_kts);
      b.f(1, &v.Vs_kts);
      b.f(2, &v.Vfe_kts);
      b.f(3, &v.Vle_kts);
      b.f(4, &v.Vno_kts);
      b.f(5, &v.Vne_kts);
      b.f(6, &v.Mmo);
      break;
    case 109:
      b.i(0, &mnw.eq_ped_nobrk);
      b.i(1, &mnw.eq_ped_wibrk);
      b.i(2, &mnw.eq_pfc_yoke);
      b.i(3, &mnw.eq_pfc_pedals);
      b.i(4, &mnw.eq_pfc_throt);
      b.i(5, &mnw.eq_pfc_centercon);
      b.i(6, &mnw.eq_pfc_switches);
      b.i(7, &mnw.eq_pfc_brake_tog);
      break;
    case 110:
      for (int k = 0; k < 3; ++k) b.f(k, &ren.view_xyz[k]);
      b.f(3, &ren.final_the);
      b.f(4, &ren.final_psi);
      b.f(5, &ren.final_phi);
      break;
    case 111:
      for (int k = 0; k < 3; ++k) b.f(k, &env.terrain_ctr[k]);
      b.f(3, &env.terrain_nrm[0]);
      // The normal's component 2 follows component 0 here; component 1 is not part of the set.
      b.f(4, &env.terrain_nrm[2]);
      break;
    case 112:
      b.i(0, &nav.avi_lft_hil);
      b.i(1, &nav.avi_rgt_hil);
      b.i(2, &nav.avi_alt_hil);
      // The sources start at position 3, while positions 6 and 7 are bound afterwards.
      // NAV_AVI_SOURCES must therefore stay at three or less, or the later bindings would replace
      // the extra sources.
      for (int k = 0; k < NAV_AVI_SOURCES; ++k) b.i(3 + k, &nav.avi_src[k]);
      b.i(6, &nav.avi_hsi_mode);
      b.i(7, &nav.avi_map_range_sel);
      break;
    // A set that is in the table but has no case here still counts as described: the result is
    // true and all its positions are absent.
    default:
      break;
  }
  return true;
}

// Decides whether apply_received may store a value. It is given the value as received, before the
// division by the factor, so the limits are in the shown unit. Both ends belong to the range, and
// an index or position outside the table is refused before the table is read.
bool DATA_value_in_range(int index, int position, float value, bool is_int) {
  if (index < 0 || index >= DATA_SET_COUNT || position < 0 || position >= DATA_POSITIONS)
    return false;
  // NaN and the infinities are refused whatever the table says.
  if (!std::isfinite(value)) return false;
  const data_range_struct& r = DATA_RANGE_TABLE[index][position];
  // An int is judged by the whole number that would be stored. In a range of 0 to 1, 1.9 counts as
  // 1 and passes, and -0.5 counts as 0 and passes; a float position would refuse both.
  const float v = is_int ? std::trunc(value) : value;
  return v >= r.lo && v <= r.hi;
}
