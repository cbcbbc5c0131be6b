// The start-up defaults: chatter sounds, the key table and the default of every setting.
#include "sim/init_gen.h"

#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/keys_file.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/opensave.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "core/soun.h"
#include "core/sound_slots.h"
#include "core/util.h"
#include "scenery/formats/planet.h"
#include "shell/sound_entry.h"
#include "sim/stg_struct.h"

namespace {

// The 50 sound slots the flight model plays as background radio traffic.
constexpr int CHATTER_FIRST_SLOT = 71;
constexpr int CHATTER_LAST_SLOT = 120;

constexpr const char* DEFAULT_AIRPORT = "KSBD";
constexpr const char* DEFAULT_AIRCRAFT_FILE = "Trainer.acf";
// A custom-situation slot with no file chosen.
constexpr const char* NO_SITUATION = "not yet selected";
constexpr const char* DEFAULT_LOGBOOK = "Aviorna Pilot.txt";

// The listing kind of a sub-folder (g_file_type).
constexpr int LIST_FOLDER = 1;

void fatal(const std::string& l1, const std::string& l2, const std::string& l3,
           const std::string& l4, int line) {
  __MACIBM_alert(0, l1, l2, l3, l4, ALERT_FATAL, "init_gen", line);
}

}  // namespace

// ---- radio chatter ------------------------------------------------------------------------------

void INITGEN_chatter() {
  std::string folder = wav_path + SND_CHATTER_FOLDER;
  set_dir_chars(&folder);
  // The file browser's model lists platform paths; the browser finds the chatter folder here
  // until it next lists another.
  wrk_path = folder;
  const int n = opensave_getitems(FTYPE_WAV);
  if (n <= 0) {
    fatal("Could not find ATC chatter files!", "I am searching ", wrk_path, "", __LINE__);
    return;
  }

  // Picks that land on a sub-folder are drawn again; with no WAV file at all they could never
  // end, and a folder with many sub-folders must not stop the program by the luck of the draw.
  bool any_wav = false;
  for (int i = 0; i < n && !any_wav; i++) any_wav = g_file_type[i] != LIST_FOLDER;
  if (!any_wav) {
    fatal("Could not find WAV files for radio chatter in the following path:", wav_path,
          "Be sure there are WAV files here for ATC chatter!",
          "They can be called anything you like, and may be any number of them.", __LINE__);
    return;
  }

  for (int slot = CHATTER_FIRST_SLOT; slot <= CHATTER_LAST_SLOT; slot++) {
    for (;;) {
      const int i = int_rand(0, n - 1);  // no draw when the listing holds one entry
      if (g_file_type[i] == LIST_FOLDER) continue;
      SOUND_fill_buffer(slot, SND_CHATTER_FOLDER, g_file[i]);
      break;
    }
  }
}

// ---- keys file ----------------------------------------------------------------------------------

void INITGEN_keys() {
  const std::string path = key_path + KEYS_FILE_NAME;
  const keys_read_struct keys = KEYS_read_file(path);
  switch (keys.result) {
    case KEYS_OK:
      std::memcpy(mnw.key, keys.key, sizeof mnw.key);
      return;
    case KEYS_BAD_VERSION:
      // Opening it as a version-2 program file raises the program files' own wrong-version
      // alert, which names the file as every other reader's does.
      inf_open(path, FTYPE_ANY, KEYS_FILE_VERSION, 1);
      inf[inf_use].close();
      break;
    case KEYS_SHORT:
      fatal("File-scanning error!", "", "file:", path, __LINE__);
      break;
    default:
      break;
  }
  fatal("Cannot open the keys file!", path, "", "", __LINE__);
}

// ---- default and special-start aircraft ---------------------------------------------------------

void INITGEN_start_aircraft() {
  C_to_C(DEFAULT_AIRPORT, stg.def_apt_idst);
  C_to_C(ACF_DEFAULT_AIRCRAFT, stg.def_pln_path);
  C_to_C(DEFAULT_AIRCRAFT_FILE, stg.def_pln_file);
  C_to_C(stg.def_apt_idst, msc.apt_id_str, MSC_APT_ID_CHARS);
  C_plus_C(app_path.c_str(), stg.def_pln_path, veh[0].path);
  C_to_C(stg.def_pln_file, veh[0].name);

  // The first reading of each hardware throttle sets both ends of its range.
  for (int i = 0; i < MNW_PFC_THROTTLES; i++) {
    mnw.PFC_thro_min[i] = 9999.9f;
    mnw.PFC_thro_max[i] = -9999.9f;
  }

  const char* app = app_path.c_str();
  C_plus_C(app, ACF_ORBITER_AIRCRAFT, stg.acf_path_shuttle);
  C_plus_C(app, ACF_DEFAULT_AIRCRAFT, stg.acf_path_tow);
  C_plus_C(app, ACF_TANKER_AIRCRAFT, stg.acf_path_ref_airforce);
  C_plus_C(app, ACF_TANKER_AIRCRAFT, stg.acf_path_ref_navy);
  C_plus_C(app, ACF_CARRIER_AIRCRAFT, stg.acf_path_carry);
  C_to_C(NO_SITUATION, stg.cus_sit_1);
  C_to_C(NO_SITUATION, stg.cus_sit_2);
  C_to_C(NO_SITUATION, stg.cus_sit_3);

  stg.ref_v_ktas = 400.0f;
  stg.ref_alt_ft = 25000.0f;
  stg.ref_psi_true = 0.0f;
  stg.car_v_ktas = 500.0f;
  stg.car_alt_ft = 45000.0f;
  stg.car_psi_true = 0.0f;
  stg.for_v_rat = 1.0f;
  stg.for_alt_ft = 10000.0f;
  stg.for_psi_true = 0.0f;
}

// ---- world --------------------------------------------------------------------------------------

void INITGEN_wind_layers() {
  // Products and sums in double, each stored as a float.
  for (int k = 0; k < ATM_WIND_LAYERS; k++) {
    atm.set_wind_dir_mag[k] = static_cast<float>(30.0 + 30.0 * double(flt_rand(-1.0f, 1.0f)));
    atm.set_shear_dir[k] = static_cast<float>(10.0 + 10.0 * double(flt_rand(0.0f, 1.0f)));
    atm.set_wind_spd_kts[k] = static_cast<float>(10.0 * double(flt_rand(0.0f, 1.0f)));
    atm.set_shear_spd_kts[k] = static_cast<float>(5.0 * double(flt_rand(0.0f, 1.0f)));
    atm.set_turb_inc[k] = flt_rand(0.0f, 1.0f);
  }
}

void INITGEN_world() {
  set_planet_specs(0);

  atm.vis_rep = 10.0f * con.nmtomtrs;
  // The upper layer first; both start with no thickness.
  atm.cld_type[1] = 0;
  atm.cld_type[0] = 1;
  atm.tops_h_MSL[1] = 12000.0f * con.fttomtrs;
  atm.base_h_MSL[1] = 12000.0f * con.fttomtrs;
  atm.tops_h_MSL[0] = 8500.0f * con.fttomtrs;
  atm.base_h_MSL[0] = 8500.0f * con.fttomtrs;
  atm.set_wind_alt_mtrs[0] = 5000.0f * con.fttomtrs;
  atm.set_wind_alt_mtrs[1] = 7500.0f * con.fttomtrs;
  atm.set_wind_alt_mtrs[2] = 25000.0f * con.fttomtrs;
  INITGEN_wind_layers();

  // 08:00 local on 1 April; universal time eight hours on.
  mnw.locl_date_jan1 = 90;
  mnw.locl_time = 28800.0f;
  mnw.zulu_time = fltwrap(mnw.locl_time + 28800.0f, 0.0f, 86400.0f);

  // Axis 0 rolls, axis 1 pitches, axis 3 is a reversed throttle; the others keep their roles.
  mnw.joy_AXIS_use[0] = 2;
  mnw.joy_AXIS_use[1] = 1;
  mnw.joy_AXIS_use[3] = 4;
  mnw.joy_rev_axis[3] = 1;
  mnw.radio_chatter_on = 1;

  // Deep-water waves: speed 1.34 sqrt(length in ft) knots. The length takes the constant 15, so
  // another default ratio would leave length and speed as they are.
  atm.wave_height = 4.0f * con.fttomtrs;
  atm.wave_length_to_height = 15.0f;
  atm.wave_length = atm.wave_height * 15.0f;
  atm.wave_speed = std::sqrt(atm.wave_length * con.mtrstoft) * 1.34f * con.ktstomsc;
  atm.wave_dir = 0;

  atm.meteorite_code = 2;
  atm.rway_fric_code = 0;
  atm.therm_vvi_fpm = 500.0f;
  atm.therm_alt_ft = 10000.0f;
  atm.weather_seed = static_cast<char>(int_rand(0, 127));
  atm.plot_aurora = 1;
  atm.rwx_check_minutes = 30.0f;
  atm.rwx_max_vis_nm = 15.0f;
}

// ---- options, radios, brightness, logbook -------------------------------------------------------

void INITGEN_options() {
  stg.text_out = 1;
  stg.warn_bb = 1;
  stg.num_acf = 1;
  stg.LOD_bias_rat = 1.0f;
  stg.draw_reso_04 = 2;
  stg.draw_objs_06 = 1;
  stg.draw_vecs_03 = 1;
  stg.flat_airports = 1;
  stg.draw_planet = 1;
  stg.draw_boats = 1;
  stg.draw_misc = 1;
  stg.draw_fires = 1;
  stg.draw_gload = 1;
  stg.auto_coord_helos = 1;
  stg.cus_alt = 5000.0f * con.fttomtrs;
  stg.cus_v = 200.0f * con.ktstomsc;
  stg.cus_pwr = 0.65f;
  stg.start_running = 1;
  stg.reset_on_crash = 1;
  stg.warn_text = 1;
  stg.warn_frame = 1;
  stg.real_MTBF_hours = 1000.0f;
  ren.draw_shadows = 1;

  // NAV1, NAV2 and the DME receiver on 111.70, both ADFs on 210 kHz, both COMs on 121.00.
  nav.Nfreq[0] = 11170;
  nav.Nfreq[1] = 11170;
  nav.Nfreq[2] = 210;
  nav.Nfreq[3] = 210;
  nav.Nfreq[5] = 11170;
  nav.NfreqSTDBY[0] = 11170;
  nav.NfreqSTDBY[1] = 11170;
  nav.NfreqSTDBY[2] = 210;
  nav.NfreqSTDBY[3] = 210;
  nav.Cfreq[0] = 12100;
  nav.Cfreq[1] = 12100;
  nav.CfreqSTDBY[0] = 12100;
  nav.CfreqSTDBY[1] = 12100;
  nav.transponder = 1200;
  nav.marker_aud = 1;
  nav.audio_sel = 10;  // COM1, under which radio chatter is heard
  nav.gps_type = 1;
  nav.gps_use_index = 1600;
  nav.gps_apt_index = 1600;
  nav.gps_vor_index = 2100;
  nav.gps_ndb_index = 700;
  nav.gps_fix_index = 0;
  nav.baro_setting_HG[0] = 29.92f;
  nav.baro_setting_HG[1] = 29.92f;

  // Only the probe's address is set: net.auto_set_mp stays 0, so a default run probes nothing.
  for (int& d : net.mp_dig) d = 128;

  ren.apt_lite_rat = 1.0f;
  ren.hud_brt = 0.75f;
  ren.pan_brt = 0.75f;
  ren.ins_brt = 0.75f;

  C_to_C(DEFAULT_LOGBOOK, msc.log_pilot, MSC_LOG_PILOT_CHARS);
}

void init_gen() {
  INITGEN_chatter();
  INITGEN_keys();
  INITGEN_start_aircraft();
  INITGEN_world();
  INITGEN_options();
}
