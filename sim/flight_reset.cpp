// The reset every flight start shares (init_flt_0's steps 21 and 22, sim/flight_start.h): the
// cockpit of a fresh flight on the ground with the engines stopped, or with them running on the
// ground or in the air.
//
// Switches the aircraft lacks count as on, so that an aircraft without a battery switch still
// has power; the ones it has follow the engines. A value that names another field of the reset
// uses that field's new value, which fixes the order of the tables below.
#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <string>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "core/util.h"
#include "shell/menu_commands.h"
#include "atc/data_output.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/world/logbook.h"
#include "plugins/plugin_host.h"
#include "panel/avionics/fms.h"
#include "panel/panel_pass.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/stg_struct.h"

namespace {

// Only starts that are not custom use this; a custom start brings its own power setting.
constexpr float FR_RUNNING_THROTTLE = 0.75f;   // a moving start's throttle
constexpr float FR_MOVING_MPS = 1.0f;          // above this a start counts as moving
constexpr float FR_SLING_FT = 40.0f;
constexpr float FR_HYDRAULICS = 0.85f;
constexpr float FR_CABIN_ALT_MAX_FT = 2000.0f;
constexpr int FR_TRANSPONDER_ALT = 3;
constexpr int FR_BLEED_BOTH = 2;
constexpr int FR_BLEED_EITHER = 5;
constexpr float FR_FLAPS_APPROACH = 0.5f;
// Both ends belong to the range: 4800 and 4803 count as ship approaches, 4804 does not.
constexpr int FR_SHIP_FIRST = 4800, FR_SHIP_LAST = 4803;
constexpr float FR_MODEL_LB = 100.0f;          // models lighter than this are watched
constexpr int FR_EVENT_FLIGHT_START = 4;
constexpr const char* FR_NO_AIRPORT = "KMMM";  // the flight plan's empty airports

int fr_on(bool b) { return b ? 1 : 0; }

// One running speed of a start: from idle towards the red line with the throttle, within both.
float fr_start_speed(int sr, float thro, float idle, float redline) {
  if (!sr) return 0.0f;
  const float rsc = idle + (redline - idle) * std::sqrt(std::max(thro, 0.0f));
  return fltlim(rsc, std::min(idle, redline), std::max(idle, redline));
}

// Runs before fr_engines, which reads the clutch switch set here. Each switch is 1 when the
// engines run or the item is not fitted: a fitted battery on a stopped start gives 0, a missing
// one gives 1.
void fr_switches(int sr) {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const auto follows = [sr](int fitted) { return fr_on(sr || !fitted); };
  stg.battery = follows(v.battery_EQ);
  stg.avionics = follows(v.avionics_EQ);
  for (int& inv : stg.inverter) inv = follows(v.inverter_EQ);
  for (int e = 0; e < STG_ENGINES; ++e) {
    stg.igniter[e] = follows(v.has_igniter);
    stg.generator[e] = follows(v.generator_EQ);
    stg.fuel_pump[e] = follows(v.fuelpump_EQ);
  }
  for (flt_engn_struct& en : f.engn) {
    // The flight record's own controls obey the same rule, so an aircraft without a mixture lever
    // has full mixture even with the engines stopped.
    en.mixt = follows(v.has_mixture) ? 1.0f : 0.0f;
    en.ignition = follows(v.has_ignition) ? 3 : 0;
  }
  // Before the engines: their clutch ratio follows it.
  const int clutchless = v.engn.empty() || !v.engn[0].prop_clutch_EQ;
  // Engine 0 alone decides whether the aircraft has a clutch. An empty engine list counts as
  // having none, and testing for it first keeps engine 0 from being read when it does not exist.
  stg.clutch_trq_engag = fr_on(sr || clutchless || !v.has_clutch_switch);
}

// Three sizes meet here: the flight record's engines, the STG_ENGINES slots of the settings and
// the engines of the aircraft record. The loop follows the first and tests an index against the
// other two before using it there.
void fr_engines(const flight_start_struct& s) {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const int sr = s.start_running;
  // The speed must already be that of the new flight. Apart from custom starts, 60 m/s gives 0.75
  // throttle, and exactly 1 m/s or less gives 0.
  const float thro = s.type_start1 == START_CUSTOM        ? stg.cus_pwr
                     : f.V_msc > FR_MOVING_MPS ? FR_RUNNING_THROTTLE
                                                : 0.0f;
  for (size_t e = 0; e < f.engn.size(); ++e) {
    flt_engn_struct& en = f.engn[e];
    if (e < static_cast<size_t>(STG_ENGINES)) {
      stg.idle_speed[e] = 1;
      stg.fadec_on[e] = 1;
      // Depends on the switch fr_switches has just set; in the opposite order the ratio would come
      // from the previous flight.
      stg.clutch_rat[e] = stg.clutch_trq_engag ? 1.0f : 0.0f;
    }
    en.thro_ref = en.thro_use = thro;
    en.prop_rsc = v.RSC_redline_PROP;
    en.prop_mode = 1;
    en.cowl = en.alta = 0.0f;
    en.burning_fuel = sr;
    en.burning_rat = sr ? 1.0f : 0.0f;
    en.OILQ = en.bat_volt = en.sigma = en.oil_lube_rat = 1.0f;
    en.OILT = sr ? 0.5f * v.max_OILT : 0.0f;
    en.OILP = sr ? 0.5f * v.max_OILP : 0.0f;
    en.CHT = sr ? 0.5f * v.max_CHT : 0.0f;
    // On a running start both values go from 50 at zero throttle to 100 at full; the moving
    // start's 0.75 gives 87.5.
    en.N1 = en.N2 = sr ? 50.0f + 50.0f * en.thro_ref : 0.0f;
    // The throttle was stored a few lines up because both speeds are derived from it. A stopped
    // start gets 0 for each.
    en.tacrad_ENGN = fr_start_speed(sr, en.thro_ref, v.RSC_idlespeed_ENGN, v.RSC_redline_ENGN);
    en.tacrad_PROP = fr_start_speed(sr, en.thro_ref, v.RSC_idlespeed_PROP, v.RSC_redline_PROP);
    // An engine absent from the aircraft record keeps the general values above and skips what
    // needs its own data.
    if (e >= v.engn.size()) continue;
    const veh_engn_struct& ve = v.engn[e];
    // On the ground the blades sit at minimum pitch, in the air midway: limits of 10 and 30
    // degrees give 20.
    en.pitch_deg_ref = s.on_ground ? ve.min_pitch : 0.5f * (ve.min_pitch + ve.max_pitch);
    // Without this, the linked case below would put a stopped engine at its red line.
    if (!sr) continue;
    // Linked propellers ignore the throttle curve and start at the red line, each scaled by engine
    // 0's gearing over its own.
    if (v.linked_prop_EQ) {
      en.tacrad_ENGN = v.RSC_redline_ENGN;
      // A disc whose gearing is not given turns at the propeller red line.
      const float ratio = ve.prop_gear_rat != 0.0f ? v.engn[0].prop_gear_rat / ve.prop_gear_rat
                                                   : 1.0f;
      // With gearing 2 on engine 0 and 4 here, the disc turns at half the propeller red line. A
      // ratio that is infinite or NaN falls back to the full red line.
      en.tacrad_PROP = std::isfinite(ratio) ? v.RSC_redline_PROP * ratio : v.RSC_redline_PROP;
    }
    // These two tests come after the linked case so that their zero wins: such a disc starts at
    // rest although its engine is running.
    if (v.has_pre_rotate && (ve.prop_type == 3 || ve.prop_type == 7)) en.tacrad_PROP = 0.0f;
    if (ve.prop_type == 6) en.tacrad_PROP = 0.0f;
  }
}

void fr_flight_fields(const flight_start_struct& s) {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const int sr = s.start_running;
  // Fixed gear is always down; retractable gear is down on the ground and up in the air.
  // fr_gear_geometry reads this handle later.
  f.gear_handle = v.gear_retract ? s.on_ground : 1;
  const bool ship_approach = s.type_start1 >= FR_SHIP_FIRST && s.type_start1 <= FR_SHIP_LAST;
  const bool final_approach =
      s.type_start1 == START_AT_AIRPORT &&
      (s.type_start2 == START_VFR_FINAL || s.type_start2 == START_IFR_FINAL);
  // Request and actual position are set together, so the flaps are already at half when the flight
  // begins. Other starts leave both values as they were.
  if (ship_approach || final_approach) f.handle_rat_req = f.handle_rat_act = FR_FLAPS_APPROACH;
  f.jett_len = FR_SLING_FT * con.fttomtrs;
  f.jato_left = v.jato_dur;
  f.disp_rat = 0.5f;
  // Lights do not follow the switch rule above: a light the aircraft lacks stays off, and a fitted
  // one is on only with the engines running.
  f.nav_lite = f.str_lite = fr_on(sr && v.has_navlites);
  f.bea_lite = fr_on(sr && (v.has_fuserb1 || v.has_fuserb2));
  f.tax_lite = fr_on(sr && v.has_taxilite);
  f.lan_lite = fr_on(sr && (v.has_lanlite1 || v.has_lanlite2));
  f.hyd_quan[0] = f.hyd_quan[1] = f.xmsn_press = FR_HYDRAULICS;
  f.xmsn_temp = 0.0f;
  for (float& spin : f.gyr_spin) spin = sr ? 1.0f : 0.0f;
  if (v.vect_EQ) {
    // Vectored down on the ground; a disc of no travel counts as fully down.
    const float down = v.vect_max_disc > 0.0f ? 90.0f / v.vect_max_disc : 1.0f;
    // A disc with 120 degrees of travel needs 90 / 120 = 0.75 to point down; one with 60 would
    // need 1.5 and is held at 1. In the air the thrust starts unvectored at 0.
    f.vect_rqst = f.vect_rat = fltlim(s.on_ground ? down : 0.0f, 0.0f, 1.0f);
  }
}

// Most of these values are the same for every start; the ones that vary depend on the engines, on
// being on the ground, on the elevation or on the equipment fitted.
void fr_settings(const flight_start_struct& s) {
  const int sr = s.start_running;
  for (int* zero : {&stg.ecam_warning, &stg.jato_on, &stg.arrest_gear, &stg.chute_on,
                    &stg.prop_sync_on, &stg.pre_rotating, &stg.pre_rotate_level, &stg.ice_all,
                    &stg.ice_inlet_heat, &stg.ice_prop_heat, &stg.ice_window_heat,
                    &stg.ice_pitot_heat[0], &stg.ice_pitot_heat[1], &stg.ice_AOA_heat,
                    &stg.ice_surf_heat, &stg.ice_surf_boot, &stg.ice_inert_sep,
                    &stg.ice_auto_ignite, &stg.fuel_tank_xfr, &stg.dumping_fuel, &stg.ah_bar,
                    &stg.gun_armed, &stg.roc_armed, &stg.mis_armed, &stg.bom_armed,
                    &stg.dump_all, &stg.dump_to_alt})
    *zero = 0;
  stg.cabin_vvi_act_fpm = 0.0f;
  for (int* one : {&stg.auto_brake_lvl, &stg.feather_mode, &stg.art_stab_on, &stg.jet_sync_mode,
                   &stg.puffers_on, &stg.HSI_is_arc, &stg.master_warning_working,
                   &stg.master_caution_working, &stg.master_accept__working,
                   &stg.burner_enabled, &stg.nw_steering})
    *one = 1;
  stg.fuel_tank_sel = 4;
  stg.cabin_vvi_set_fpm = 500.0f;
  stg.cabin_alt_set_ft = 2000.0f;
  stg.yaw_damper_on = sr;
  stg.HUD_on = sr;
  stg.tran_mode = sr ? FR_TRANSPONDER_ALT : 0;
  // Set for any ground start, even with the engines running, and released in the air.
  stg.parkbrake = s.on_ground ? 1.0f : 0.0f;
  // The cabin starts at the aircraft's own altitude up to a ceiling of 2000 ft: 300 m gives about
  // 984 ft, 1500 m gives 2000. The flight must therefore be placed before this runs.
  stg.cabin_alt_act_ft =
      std::min(static_cast<float>(flt[0].dob_ele) * con.mtrstoft, FR_CABIN_ALT_MAX_FT);

  stg.APU_switch = stg.APU_running = sr;
  stg.bleed_air_mode = sr ? FR_BLEED_BOTH : 0;
  // Has to follow the general assignment, which would otherwise switch a missing APU off on a
  // stopped start. The bleed-air line below overrides its general value in the same way.
  if (!veh[0].has_APU) stg.APU_running = stg.APU_switch = 1;
  if (!veh[0].has_full_bleed_air) stg.bleed_air_mode = FR_BLEED_EITHER;
}

void fr_radios() {
  // The starting flight-director mode depends on the equipment setting: 0 with those switches in
  // use, 2 without.
  nav.mode_fdir = mnw.eq_pfc_switches ? 0 : 2;
  nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
  nav.loc_is_back = 0;
  nav.asi_hold_kts_mac = 0.0f;
  nav.vvi_hold_fpm = 0.0f;
  nav.alt_hold_ft_dial = 0.0f;
  nav.alt_hold_ft_use = 0.0f;
  nav.DME_01 = 0;
  nav.RMI_R_adf[0] = nav.RMI_R_adf[1] = 0;
  nav.avi_lft_hil = nav.avi_rgt_hil = 0;
  nav.avi_src[1] = nav.avi_src[2] = 0;
  nav.avi_hsi_mode = 0;
  nav.map_mode_is_HSI = 0;
  nav.RMI_L_adf[0] = nav.RMI_L_adf[1] = 1;
  nav.avi_src[0] = 1;
  nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
  nav.marker_audio_working = nav.gear_audio_working = 1;
  nav.DME_mode = 2;
  nav.EFIS_1_sel[0] = nav.EFIS_1_sel[1] = 2;
  nav.EFIS_2_sel[0] = nav.EFIS_2_sel[1] = 2;
  nav.avi_map_range_sel = nav.map_mode = nav.map_range_sel = 2;
  nav.hdg_roll_mode = 6;
  nav.arg_mode = 8;
  nav.audio_sel = 10;
  nav.auto_test_timeout = nav.auto_disc_timeout = -999.0f;
  // The ADFs (2 and 3) start in their second mode, the others simply on.
  for (int r = 0; r < NAV_RADIOS; ++r) nav.nav_power[r] = nav.com_power[r] = r == 2 || r == 3 ? 2 : 1;
  ren.joy_look = 0;
  ren.mouse_look = 0;
}

// Puts every leg straight at the end of its travel, so no gear motion is left over at the start.
// It writes to the aircraft record, not the flight record, and needs the handle from
// fr_flight_fields.
void fr_gear_geometry() {
  const int down = flt[0].gear_handle;
  for (veh_gear_struct& g : veh[0].gear) {
    g.dep_rat = down ? 1.0f : 0.0f;
    g.latN = down ? g.latE : g.latR;
    g.lonN = down ? g.lonE : g.lonR;
    g.axiN = down ? g.axiE : g.axiR;
  }
}

// The size must be at least 1, since 0 would turn into a huge count. strncpy leaves no terminator
// when the text fills the buffer, hence the explicit zero in the last byte.
void fr_copy_text(const char* text, char* out, int size) {
  std::strncpy(out, text, static_cast<size_t>(size) - 1);
  out[size - 1] = 0;
}

}  // namespace

// The order matters: switches before engines for the clutch, and flight fields before gear
// geometry for the handle. Speed and elevation of the user's aircraft must already be those of the
// new flight.
void START_reset_tables(const flight_start_struct& s) {
  fr_switches(s.start_running);
  fr_engines(s);
  fr_flight_fields(s);
  fr_settings(s);
  fr_radios();
  fr_gear_geometry();
}

// Drops an .acf ending in any letter case, then cuts at the first space: "Trainer 2.acf" becomes
// "Trainer". A null name gives an empty call sign, as does one that starts with a space, and a
// size of 0 or less leaves the output untouched.
void START_call_sign(const char* file_name, char* out, int size) {
  if (size <= 0) return;
  std::string name(file_name ? file_name : "");
  if (name.size() >= 4) {
    std::string ext = name.substr(name.size() - 4);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold for accented letters.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".acf") name.resize(name.size() - 4);
  }
  const size_t space = name.find(' ');
  if (space != std::string::npos) name.resize(space);
  fr_copy_text(name.c_str(), out, size);
}

// Zones are whole hours taken from longitude alone, 15 degrees each. At -122.4 degrees the offset
// is -8 hours, so 3600 s zulu becomes -25200 and wraps to 61200, 17:00 the day before.
float START_local_time(float zulu_s, double lon_deg) {
  const double t = zulu_s + 3600.0 * intround(static_cast<float>(lon_deg / 15.0));
  return static_cast<float>(dobwrap(t, 0.0, 86400.0));
}

// Position and attitude must be final before this runs, because local time, quaternion and view
// are all derived from them.
void START_reset_rest() {
  flt_struct& f = flt[0];
  // Zero is the state of random failure at the program-wide rate, so this repairs failed items and
  // also disarms those set to a timer, speed or altitude. Their old values in fail_tm_v remain,
  // but state 0 does not read them.
  std::memset(f.fail_stat, 0, sizeof(f.fail_stat));
  // Clearing the whole record also wipes the call sign, so this must come before START_call_sign
  // fills it in again.
  atc = atc_struct{};
  fpl = fpl_struct{};
  fpl.ifr = fpl.mr = 1;
  fr_copy_text(FR_NO_AIRPORT, fpl.dep_id_str, sizeof(fpl.dep_id_str));
  fr_copy_text(FR_NO_AIRPORT, fpl.arr_id_str, sizeof(fpl.arr_id_str));
  // The bounded copy keeps the shared alert for a name too long for any text field.
  char name[sizeof(veh[0].name)];
  C_to_C(veh[0].name, name);
  START_call_sign(name, atc.callsign_for_us, sizeof(atc.callsign_for_us));
  mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
  mnw.miss_time = 0.0f;
  mnw.locl_time = START_local_time(mnw.zulu_time, f.dob_lon);
  mnw.first_miss_cycle = 1;
  con.lcl_sig = 1.0f;
  f.update_type = 0;
  f.last_time_rcvd = -9999.0f;
  f.pitot_ice[0] = f.pitot_ice[1] = 0.0f;
  f.aoa_ice = f.prop_ice = f.inlet_ice = f.window_ice = f.frame_ice = 0.0f;
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) clear_an_entry(e);
  zero_path();
  logbook_entry();
  set_dataoutput_params();
  // The quaternion and the stored trigonometry are rebuilt from the same angles, so that all forms
  // of the attitude agree from the first frame.
  init_quaternion(f.psi, f.the, f.phi, f.q);
  set_attitude_trig(f, con.degtorad);
  update_def_angles(0);
  set_cur_ins(-1);  // the panel's instrument context as its loop leaves it between instruments
  ren.view_xyz[0] = static_cast<float>(f.dob_x);
  ren.view_xyz[1] = static_cast<float>(f.dob_y);
  ren.view_xyz[2] = static_cast<float>(f.dob_z);
  // The limit is converted to kilograms, about 45.4: a 40 kg model is watched from the runway,
  // while a 50 kg aircraft starts in the forward view.
  APP_handlemenu(veh[0].m_max < con.lbstokgs * FR_MODEL_LB ? MENU_CMD_VIEW_RUNWAY
                                                           : MENU_CMD_VIEW_FORWARD);
  // Sent last, so plug-ins told of the new flight find the fields above already reset.
  AVPEventHook(FR_EVENT_FLIGHT_START, mnw.real_time, 0.0f, 0, 0);
}
