// The settings fields behind the plug-in host's settings datarefs
// (plugins/plugin_hooks.h), by row id, and the ranges the setting windows keep:
// the settings record and the windows live here, above the host.
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "plugins/plugin_hooks.h"
#include "shell/btn_values.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/stg_struct.h"
#include "sim/windows/setting_ranges.h"
#include "sim/windows/windows.h"

namespace {
// Turns a row id into the settings field behind it. The ids form three runs, each counted from its
// own base: INT_STG_BASE + 0 to 79, FLOAT_STG_BASE + 0 to 12 and ARRAY_STG_BASE + 0 to 6. The
// offset decides which field a row reaches, not the position of the case, so cases may be moved
// about, but renumbering one points its row at another field. Two cases of equal value do not
// compile, so bases set so close together that the runs overlap are caught at build time.
AVP_field_struct stg_field(int id) {
  switch (id) {
    case INT_STG_BASE + 0: return AVP_field_of(&stg.battery);
    case INT_STG_BASE + 1: return AVP_field_of(&stg.avionics);
    case INT_STG_BASE + 2: return AVP_field_of(&stg.HUD_on);
    case INT_STG_BASE + 3: return AVP_field_of(&stg.fuel_tank_sel);
    case INT_STG_BASE + 4: return AVP_field_of(&stg.fuel_tank_xfr);
    case INT_STG_BASE + 5: return AVP_field_of(&stg.clutch_trq_engag);
    case INT_STG_BASE + 6: return AVP_field_of(&stg.APU_switch);
    case INT_STG_BASE + 7: return AVP_field_of(&stg.APU_running);
    case INT_STG_BASE + 8: return AVP_field_of(&stg.bleed_air_mode);
    case INT_STG_BASE + 9: return AVP_field_of(&stg.cabin_alt_set_ft);
    case INT_STG_BASE + 10: return AVP_field_of(&stg.cabin_vvi_set_fpm);
    case INT_STG_BASE + 11: return AVP_field_of(&stg.cabin_alt_act_ft);
    case INT_STG_BASE + 12: return AVP_field_of(&stg.cabin_vvi_act_fpm);
    case INT_STG_BASE + 13: return AVP_field_of(&stg.tran_ID);
    case INT_STG_BASE + 14: return AVP_field_of(&stg.tran_mode);
    // One int row, one element: only the first entry of ice_pitot_heat is handed out by this
    // switch.
    case INT_STG_BASE + 15: return AVP_field_of(&stg.ice_pitot_heat[0]);
    case INT_STG_BASE + 16: return AVP_field_of(&stg.ice_all);
    case INT_STG_BASE + 17: return AVP_field_of(&stg.ice_auto_ignite);
    case INT_STG_BASE + 18: return AVP_field_of(&stg.ice_inert_sep);
    case INT_STG_BASE + 19: return AVP_field_of(&stg.ice_inlet_heat);
    case INT_STG_BASE + 20: return AVP_field_of(&stg.ice_prop_heat);
    case INT_STG_BASE + 21: return AVP_field_of(&stg.ice_surf_heat);
    case INT_STG_BASE + 22: return AVP_field_of(&stg.ice_surf_boot);
    case INT_STG_BASE + 23: return AVP_field_of(&stg.ice_window_heat);
    case INT_STG_BASE + 24: return AVP_field_of(&stg.auto_brake_lvl);
    case INT_STG_BASE + 25: return AVP_field_of(&stg.feather_mode);
    case INT_STG_BASE + 26: return AVP_field_of(&stg.yaw_damper_on);
    case INT_STG_BASE + 27: return AVP_field_of(&stg.art_stab_on);
    case INT_STG_BASE + 28: return AVP_field_of(&stg.pre_rotating);
    case INT_STG_BASE + 29: return AVP_field_of(&stg.pre_rotate_level);
    case INT_STG_BASE + 30: return AVP_field_of(&stg.chute_on);
    case INT_STG_BASE + 31: return AVP_field_of(&stg.jato_on);
    case INT_STG_BASE + 32: return AVP_field_of(&stg.prop_sync_on);
    case INT_STG_BASE + 33: return AVP_field_of(&stg.arrest_gear);
    case INT_STG_BASE + 34: return AVP_field_of(&stg.dumping_fuel);
    case INT_STG_BASE + 35: return AVP_field_of(&stg.ecam_warning);
    // For offsets 36 to 43 the ann_code index is the offset less 36, so offset 40 gives
    // ann_code[4].
    case INT_STG_BASE + 36: return AVP_field_of(&stg.ann_code[0]);
    case INT_STG_BASE + 37: return AVP_field_of(&stg.ann_code[1]);
    case INT_STG_BASE + 38: return AVP_field_of(&stg.ann_code[2]);
    case INT_STG_BASE + 39: return AVP_field_of(&stg.ann_code[3]);
    case INT_STG_BASE + 40: return AVP_field_of(&stg.ann_code[4]);
    case INT_STG_BASE + 41: return AVP_field_of(&stg.ann_code[5]);
    case INT_STG_BASE + 42: return AVP_field_of(&stg.ann_code[6]);
    case INT_STG_BASE + 43: return AVP_field_of(&stg.ann_code[7]);
    // The index jumps here: ann_code[8] and ann_code[9] have no row, so from this case on the
    // index is the offset less 34. Offset 44 gives ann_code[10] and offset 51 gives ann_code[17].
    // Folding both runs into one formula would shift one of them by two entries.
    case INT_STG_BASE + 44: return AVP_field_of(&stg.ann_code[10]);
    case INT_STG_BASE + 45: return AVP_field_of(&stg.ann_code[11]);
    case INT_STG_BASE + 46: return AVP_field_of(&stg.ann_code[12]);
    case INT_STG_BASE + 47: return AVP_field_of(&stg.ann_code[13]);
    case INT_STG_BASE + 48: return AVP_field_of(&stg.ann_code[14]);
    case INT_STG_BASE + 49: return AVP_field_of(&stg.ann_code[15]);
    case INT_STG_BASE + 50: return AVP_field_of(&stg.ann_code[16]);
    case INT_STG_BASE + 51: return AVP_field_of(&stg.ann_code[17]);
    case INT_STG_BASE + 52: return AVP_field_of(&stg.gun_armed);
    case INT_STG_BASE + 53: return AVP_field_of(&stg.roc_armed);
    case INT_STG_BASE + 54: return AVP_field_of(&stg.mis_armed);
    case INT_STG_BASE + 55: return AVP_field_of(&stg.bom_armed);
    case INT_STG_BASE + 56: return AVP_field_of(&stg.fire_mode);
    case INT_STG_BASE + 57: return AVP_field_of(&stg.fire_rate);
    case INT_STG_BASE + 58: return AVP_field_of(&stg.p_targ);
    case INT_STG_BASE + 59: return AVP_field_of(&stg.over_g);
    case INT_STG_BASE + 60: return AVP_field_of(&stg.over_vne);
    case INT_STG_BASE + 61: return AVP_field_of(&stg.over_vfe);
    case INT_STG_BASE + 62: return AVP_field_of(&stg.over_vle);
    case INT_STG_BASE + 63: return AVP_field_of(&stg.draw_texlites);
    case INT_STG_BASE + 64: return AVP_field_of(&stg.draw_gload);
    case INT_STG_BASE + 65: return AVP_field_of(&stg.draw_fires);
    case INT_STG_BASE + 66: return AVP_field_of(&stg.draw_boats);
    case INT_STG_BASE + 67: return AVP_field_of(&stg.RAT_on);
    case INT_STG_BASE + 68: return AVP_field_of(&stg.start_ramp);
    case INT_STG_BASE + 69: return AVP_field_of(&stg.start_running);
    // The warn_ run does not follow the order of the over_ run at offsets 59 to 62: that one
    // starts with over_g and over_vne, this one with warn_oV and warn_oG. Adding 11 to an over_
    // offset therefore finds its partner for vfe and vle but not for the first two.
    case INT_STG_BASE + 70: return AVP_field_of(&stg.warn_oV);
    case INT_STG_BASE + 71: return AVP_field_of(&stg.warn_oG);
    case INT_STG_BASE + 72: return AVP_field_of(&stg.warn_oVfe);
    case INT_STG_BASE + 73: return AVP_field_of(&stg.warn_oVle);
    case INT_STG_BASE + 74: return AVP_field_of(&stg.reset_on_crash);
    case INT_STG_BASE + 75: return AVP_field_of(&stg.warn_text);
    case INT_STG_BASE + 76: return AVP_field_of(&stg.warn_frame);
    case INT_STG_BASE + 77: return AVP_field_of(&stg.text_out);
    case INT_STG_BASE + 78: return AVP_field_of(&stg.warn_bb);
    case INT_STG_BASE + 79: return AVP_field_of(&stg.auto_coord_helos);
    // Offsets start again from 0 on the float base, so an offset means nothing without its base: 3
    // is tran_alpha here and fuel_tank_sel in the int run.
    case FLOAT_STG_BASE + 0: return AVP_field_of(&stg.ah_bar);
    case FLOAT_STG_BASE + 1: return AVP_field_of(&stg.press_test_timeout);
    case FLOAT_STG_BASE + 2: return AVP_field_of(&stg.max_allowable_alt_ft);
    case FLOAT_STG_BASE + 3: return AVP_field_of(&stg.tran_alpha);
    case FLOAT_STG_BASE + 4: return AVP_field_of(&stg.warning_suppress_timeout);
    case FLOAT_STG_BASE + 5: return AVP_field_of(&stg.master_caution_timeout);
    case FLOAT_STG_BASE + 6: return AVP_field_of(&stg.master_caution_working);
    case FLOAT_STG_BASE + 7: return AVP_field_of(&stg.master_accept__working);
    case FLOAT_STG_BASE + 8: return AVP_field_of(&stg.annunciator_test_timeout);
    case FLOAT_STG_BASE + 9: return AVP_field_of(&stg.l_brake_add);
    case FLOAT_STG_BASE + 10: return AVP_field_of(&stg.r_brake_add);
    case FLOAT_STG_BASE + 11: return AVP_field_of(&stg.parkbrake);
    // The one field of this switch that also has a row in setting_ranges, so its limits are found
    // there.
    case FLOAT_STG_BASE + 12: return AVP_field_of(&stg.real_MTBF_hours);
    // The array rows pass the array by name, without the address operator and without an index,
    // because the row stands for the array and not for one element as the ann_code rows do.
    case ARRAY_STG_BASE + 0: return AVP_field_of(stg.start_time);
    case ARRAY_STG_BASE + 1: return AVP_field_of(stg.generator);
    case ARRAY_STG_BASE + 2: return AVP_field_of(stg.inverter);
    case ARRAY_STG_BASE + 3: return AVP_field_of(stg.fuel_pump);
    case ARRAY_STG_BASE + 4: return AVP_field_of(stg.fadec_on);
    case ARRAY_STG_BASE + 5: return AVP_field_of(stg.idle_speed);
    case ARRAY_STG_BASE + 6: return AVP_field_of(stg.igniter);
    // An id outside the three runs yields an empty field description instead of some neighbouring
    // field.
    default: return {};
  }
}

// Builds the list afresh on each call and returns it by value. The rows hold addresses of fields
// in the global settings records, not copies of their values, so they still point at the live
// settings after the call returns.
std::vector<AVP_setting_range_struct> setting_ranges() {
  namespace r = setting_range;
  // Pairs a field's address with its limits. The pointer is untyped and const, so a row identifies
  // the field but neither tells its type nor allows a write through it.
  auto row = [](const void* data, setting_range_struct range) {
    return AVP_setting_range_struct{data, range.lo, range.hi};
  };
  // Fields that share a limit name the same constant: rain_set, tstm_set, wind_tbl and burst_prob
  // all take WEATHER_RATIO, so a change to that constant moves all four. A range meant for one of
  // them alone needs a constant of its own.
  return {
      row(&ren.FOV, r::FOV_DEG),
      row(&ren.off_lat_deg, r::VIEW_OFF_DEG),
      row(&ren.off_vrt_deg, r::VIEW_OFF_DEG),
      row(&ren.off_phi_deg, r::VIEW_OFF_DEG),
      row(&ren.off_lat_rat, r::VIEW_OFF_RAT),
      row(&ren.off_vrt_rat, r::VIEW_OFF_RAT),
      row(&ren.elum_renders, r::ELUM_RENDERS),
      row(&ren.elum_dx, r::ELUM_SIDE),
      row(&ren.elum_dy, r::ELUM_SIDE),
      row(&ren.elum_ref_psi, r::ELUM_REF_DEG),
      row(&ren.elum_ref_the, r::ELUM_REF_DEG),
      row(&ren.elum_ref_phi, r::ELUM_REF_DEG),
      row(&atm.rwx_check_minutes, r::RWX_CHECK_MINUTES),
      row(&atm.rwx_max_vis_nm, r::RWX_MAX_VIS_NM),
      row(&atm.therm_alt_ft, r::THERM_ALT_FT),
      row(&atm.therm_prt, r::THERM_PRT),
      row(&atm.therm_vvi_fpm, r::THERM_VVI_FPM),
      row(&atm.rain_set, r::WEATHER_RATIO),
      row(&atm.tstm_set, r::WEATHER_RATIO),
      row(&atm.wind_tbl, r::WEATHER_RATIO),
      row(&atm.burst_prob, r::WEATHER_RATIO),
      row(&atm.rate_change, r::RATE_CHANGE),
      row(&net.data_rate, r::DATA_RATE),
      row(&mnw.vol_rat, {SND_VOLUME_MIN, SND_VOLUME_MAX}),
      // The failures window's field: five whole digits, no sign.
      AVP_setting_range_struct{&stg.real_MTBF_hours, 0.0, BTN_flt_hi(5, 0)},
  };
}
}  // namespace

// Hands the host its four ways up into the simulator. stg_field and setting_ranges are local to
// this file, so the pointers stored here are how code elsewhere reaches them.
void AVIORNA_bind_plugin_hooks() {
  // A hook added to this struct needs its own assignment below, since nothing else in this
  // function fills it.
  plugin_hooks_struct h;
  h.stg_field = stg_field;
  h.setting_ranges = setting_ranges;
  h.handlekey = APP_handlekey;
  h.init_flt_0 = init_flt_0;
  // Handed over last, once the four pointers are set, so the host is not given a half-filled set.
  AVP_set_plugin_hooks(h);
}
