// The radio and navigation record: tuned and standby frequencies, what each receiver picks up,
// the course and deviation values the instruments show, markers, the GPS target and the
// 100-entry flight plan of the flight-management unit, the autopilot modes and targets, the
// transponder, and the selections of the HSI, RMI, EFIS and primary flight displays.
//
// One global instance, `nav` (defined with the other globals). Zero at load; start-up clears it
// with memset, the general initialisation sets the default frequencies, the preferences and
// situations restore the saved part, and every flight start resets the modes. The radio stage
// of the world step writes the reception fields each frame; the panels and key commands write
// the selections. Main thread only.
//
// Receiver index r of every per-receiver array: 0 NAV1, 1 NAV2, 2 ADF1, 3 ADF2, 4 the GPS,
// 5 the separate DME (COM1 and COM2 use 0 and 1). Per-side arrays [r][k]: k 0 pilot, 1 co-pilot.
// NAV, DME and COM frequencies are whole 10 kHz (11170 is 111.70 MHz), ADF frequencies kHz.
// Courses are degrees, positions local metres.
#pragma once
#include <type_traits>

inline constexpr int NAV_RADIOS = 6;
inline constexpr int NAV_SIDES = 2;
inline constexpr int NAV_RCV_ID_TEXT = 500;     // station identifier text per receiver
inline constexpr int NAV_AVI_SOURCES = 3;    // source selectors of the primary flight display
inline constexpr int NAV_FMS_ENTRIES = 100;
inline constexpr int NAV_FMS_ID_CHARS = 150;
inline constexpr int NAV_FMS_ALT_CHARS = 6;

struct nav_struct {
  // Frequencies and power.
  int Nfreq[NAV_RADIOS], NfreqSTDBY[NAV_RADIOS];
  int Cfreq[NAV_RADIOS], CfreqSTDBY[NAV_RADIOS];
  int nav_power[NAV_RADIOS], com_power[NAV_RADIOS];
  int audio_sel;                   // 10 and 11 the COM radios, else a receiver index
  int marker_aud;

  // What each receiver picks up, written by the radio stage.
  int nav_type[NAV_RADIOS];        // type of the received station, 21 the GPS, 0 none
  char nav_id[NAV_RADIOS][NAV_RCV_ID_TEXT];
  int has_dme[NAV_RADIOS];
  float X_nav[NAV_RADIOS], Y_nav[NAV_RADIOS], Z_nav[NAV_RADIOS];  // station position
  float X_gls[NAV_RADIOS], Y_gls[NAV_RADIOS], Z_gls[NAV_RADIOS];  // glideslope antenna
  float h_gls[NAV_RADIOS];         // its elevation
  float X_dme[NAV_RADIOS], Y_dme[NAV_RADIOS], Z_dme[NAV_RADIOS];
  float slope[NAV_RADIOS];         // glideslope angle, degrees
  float dme_offset[NAV_RADIOS];    // distance bias of the DME, nautical miles
  float sel_crs_true[NAV_RADIOS][NAV_SIDES];
  float sel_crs_mag[NAV_RADIOS][NAV_SIDES];   // course the deviation is measured against
  float OBS_mag[NAV_RADIOS][NAV_SIDES];       // selected course
  float CARD_mag[NAV_RADIOS][NAV_SIDES];      // ADF and RMI card setting
  float act_crs_mag[NAV_RADIOS];   // magnetic bearing to the station
  float rel_crs[NAV_RADIOS];       // bearing relative to the nose
  int ntf[NAV_RADIOS][NAV_SIDES];  // 1 to, 2 from, 0 none
  float hdef_dots[NAV_RADIOS][NAV_SIDES], vdef_dots[NAV_RADIOS][NAV_SIDES];  // +-2.5 dots
  float dme_dist_nm[NAV_RADIOS];   // 0..999
  float dme_speed[NAV_RADIOS];     // knots
  float dme_time[NAV_RADIOS];      // minutes
  int DME_mode;                    // 0..2
  int DME_01;                      // the DME receiver shown, 0 or 1

  // Marker beacons.
  int ovr_OM, ovr_MM, ovr_IM;      // over the marker this frame
  int OM_lit, MM_lit, IM_lit;
  int marker_audio_working, gear_audio_working;

  // GPS target.
  int gps_type;                    // 1 airport, 2 NDB, 3 VOR, 11 fix, 13 flight plan
  int gps_use_index;
  int gps_apt_index, gps_vor_index, gps_ndb_index, gps_fix_index;  // last browsed per list

  // Flight plan of the flight-management unit.
  int fms_type[NAV_FMS_ENTRIES];
  char fms_idstr[NAV_FMS_ENTRIES][NAV_FMS_ID_CHARS];
  int fms_index[NAV_FMS_ENTRIES];
  char fms_altstr[NAV_FMS_ENTRIES][NAV_FMS_ALT_CHARS];  // altitude text, feet
  float fms_lat[NAV_FMS_ENTRIES], fms_lon[NAV_FMS_ENTRIES];
  int fms_next_index, fms_disp_index;

  // Autopilot and flight director.
  int mode_thro, mode_hdng, mode_alt_, mode_hnav, mode_vnav, mode_fdir;
  int loc_is_back;                 // flying the back course
  int km_is_mach;                  // the speed target is a Mach number
  int hdg_roll_mode;               // bank-limit selector
  int vvi_alt_is_alt;
  int arg_mode;
  float asi_hold_kts_mac;
  float hdg_hold_mag[NAV_SIDES];   // heading bug
  float vvi_hold_fpm;
  float alt_hold_ft_dial, alt_hold_ft_use;
  float syn_hold_deg;              // pitch attitude held
  float fd_ptch, fd_roll;          // flight-director bars, degrees
  int ap_src;                      // side whose instruments feed the autopilot
  int otto_dg_is_elec, otto_ah_is_elec;
  float auto_disc_timeout, auto_test_timeout;

  // Transponder.
  int transponder;                 // four octal digits

  // Instruments and displays.
  float baro_setting_HG[NAV_SIDES];  // inches of mercury
  float radalt_bug_ft;
  float ah_adjust[NAV_SIDES];      // miniature-airplane offset, art pixels, -5..5
  int HSIsel[NAV_SIDES];           // 0 NAV1, 1 NAV2, 2 GPS
  int RMIsel[NAV_SIDES];
  int RMI_L_adf[NAV_SIDES], RMI_R_adf[NAV_SIDES];
  int EFIS_1_sel[NAV_SIDES], EFIS_2_sel[NAV_SIDES];
  int EFIS_wxr, EFIS_tcas, EFIS_apt, EFIS_fix, EFIS_vor, EFIS_ndb;
  int map_mode;                    // 0, 1, 2, 4
  int map_mode_is_HSI;
  int map_range_sel;
  int mode_ecam;                   // ECAM page 0..4
  int avi_src[NAV_AVI_SOURCES];
  int avi_lft_hil, avi_rgt_hil, avi_alt_hil;
  int avi_hsi_mode, avi_map_range_sel;
};

static_assert(std::is_trivially_copyable_v<nav_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern nav_struct nav;
