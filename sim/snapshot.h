// Snapshots of one aircraft's state: what the replay ring, situation and movie files, the replay
// switch, the flight-data-recorder window and the "SNAP" datagrams read and write. Main thread.
//
// The record layout is drawn in core/snap_struct.h; the byte area and the flag word are drawn in
// snapshot.cpp, where they are written.
#pragma once

struct snap_struct;

inline constexpr int SNAP_ENGINES = 4;   // engines sampled (of the eight slots)
inline constexpr int SNAP_GEAR = 5;      // gear sampled (of the ten slots)
inline constexpr int SNAP_WEAPONS = 24;  // weapon slots put back on their racks by a recall
inline constexpr int SNAP_STEER_NONE = 128;  // byte 35 of an aircraft without a steering gear

// ---- the field lists ------------------------------------------------------------------------------
// Each field of the record is named once, below; snap_save, snap_decode and snap_recall are
// written from these lists, so a field cannot be saved and then dropped on the way back. An
// entry's expression names the aircraft's or cockpit's value as snapshot.cpp and the tests see
// it: `f` is flt[p], `em` the index of the instrument set in use (ins_emer01). Its gate says
// which recall writes it: ALL for every slot, USER for the user's aircraft (slot 0) only, NOT_IOS
// unless the instructor station is the network destination.

// Flag word: X(bit, view member, value, gate). Engines' flags follow their own loop (bits 13..20).
#define SNAP_FLAG_FIELDS(X)                                           \
  X(29, has_dme[0], nav.has_dme[0], USER)                             \
  X(28, has_dme[1], nav.has_dme[1], USER)                             \
  X(27, night_vision_on, ren.night_vision_on, USER)                   \
  X(26, onground_any, f.onground_any, ALL)                            \
  X(25, onground_all, f.onground_all, ALL)                            \
  X(24, smoking, f.smoking, ALL)                                      \
  X(23, is_dumping_water, f.is_dumping_water, ALL)                    \
  X(22, stall_warning, f.stall_warning, ALL)                          \
  X(21, gear_handle, f.gear_handle, ALL)                              \
  X(12, nav_lite, f.nav_lite, ALL)                                    \
  X(11, bea_lite, f.bea_lite, ALL)                                    \
  X(10, str_lite, f.str_lite, ALL)                                    \
  X(9, lan_lite, f.lan_lite, ALL)                                     \
  X(8, tax_lite, f.tax_lite, ALL)                                     \
  X(7, ovr_OM, nav.ovr_OM, USER)                                      \
  X(6, ovr_MM, nav.ovr_MM, USER)                                      \
  X(5, ovr_IM, nav.ovr_IM, USER)                                      \
  X(4, km_is_mach, nav.km_is_mach, USER)                              \
  X(3, loc_is_back, nav.loc_is_back, USER)                            \
  X(2, BB_pullup, stg.BB_pullup, USER)                                \
  X(1, ann_code[0], stg.ann_code[0], USER)                            \
  X(0, ann_code[1], stg.ann_code[1], USER)

// The ten floats hi_defs[k]: X(k, value, gate).
#define SNAP_HI_DEF_FIELDS(X)                                         \
  X(0, f.m_jettison, NOT_IOS)                                         \
  X(1, f.m_fixed, NOT_IOS)                                            \
  X(2, f.m_fuel[0], NOT_IOS)                                          \
  X(3, f.m_fuel[1], NOT_IOS)                                          \
  X(4, f.m_fuel[2], NOT_IOS)                                          \
  X(5, f.ind_v_kts[em], ALL)                                          \
  X(6, f.y_agl_mtr, ALL)                                              \
  X(7, nav.asi_hold_kts_mac, USER)                                    \
  X(8, nav.radalt_bug_ft, USER)                                       \
  X(9, nav.alt_hold_ft_dial, USER)

// Single bytes: X(byte, coding, full scale, view member, value, gate). Codings: U unsigned over
// 0..scale, S signed over -scale..scale, RAW the low 8 bits, A360 an angle over 0..360 blended
// the shorter way round, BARO inches of mercury signed over 29..31. The gear (13..22), rotor
// (23..26), steering (35), engine (60..119) and ship-heading (120..121) bytes follow their own
// loops in snapshot.cpp.
#define SNAP_BYTE_FIELDS(X)                                           \
  X(2, S, 1.0f, FC_ptch, f.FC_ptch, ALL)                              \
  X(3, S, 1.0f, FC_roll, f.FC_roll, ALL)                              \
  X(4, S, 1.0f, FC_hdng, f.FC_hdng, ALL)                              \
  X(5, U, 1.0f, handle_rat_req, f.handle_rat_req, ALL)                \
  X(6, U, 1.0f, handle_rat_act, f.handle_rat_act, ALL)                \
  X(7, U, 1.0f, fla1_rat, f.fla1_rat, ALL)                            \
  X(8, U, 1.0f, sbrk_rat, f.sbrk_rat, ALL)                            \
  X(9, U, 1.0f, vect_rat, f.vect_rat, ALL)                            \
  X(10, U, 1.0f, swdi_rat, f.swdi_rat, ALL)                           \
  X(11, S, 1.0f, elev_trim, f.elev_trim, ALL)                         \
  X(12, U, 1.0f, frame_ice, f.frame_ice, ALL)                         \
  X(27, U, 360.0f, ind_compass, f.ind_compass, ALL)                   \
  X(28, U, 2.0f, Mach, f.Mach, ALL)                                   \
  X(29, S, 5000.0f, ind_vvi_fpm, f.ind_vvi_fpm[em], ALL)              \
  X(30, S, 20.0f, alpha, f.alpha, ALL)                                \
  X(31, S, 10.0f, g_nrml, f.g_nrml, ALL)                              \
  X(32, S, 60.0f, ind_TR_roll_deg, f.ind_TR_roll_deg[em], ALL)        \
  X(33, S, 60.0f, ind_TR_hdng_deg, f.ind_TR_hdng_deg[em], ALL)        \
  X(34, S, 8.0f, ind_slip_deg, f.ind_slip_deg, ALL)                   \
  X(36, RAW, 0.0f, mode_fdir, nav.mode_fdir, USER)                    \
  X(37, S, 30.0f, fd_ptch, nav.fd_ptch, USER)                         \
  X(38, S, 30.0f, fd_roll, nav.fd_roll, USER)                         \
  X(39, RAW, 0.0f, mode_thro, nav.mode_thro, USER)                    \
  X(40, RAW, 0.0f, mode_hdng, nav.mode_hdng, USER)                    \
  X(41, RAW, 0.0f, mode_alt_, nav.mode_alt_, USER)                    \
  X(42, RAW, 0.0f, mode_hnav, nav.mode_hnav, USER)                    \
  X(43, RAW, 0.0f, mode_vnav, nav.mode_vnav, USER)                    \
  X(44, A360, 360.0f, OBS_mag[0], nav.OBS_mag[0][0], USER)            \
  X(45, A360, 360.0f, OBS_mag[1], nav.OBS_mag[1][0], USER)            \
  X(46, U, 100.0f, dme_dist_nm[0], nav.dme_dist_nm[0], USER)          \
  X(47, U, 100.0f, dme_dist_nm[1], nav.dme_dist_nm[1], USER)          \
  X(48, S, 2.5f, hdef_dots[0], nav.hdef_dots[0][0], USER)             \
  X(49, S, 2.5f, hdef_dots[1], nav.hdef_dots[1][0], USER)             \
  X(50, S, 2.5f, vdef_dots[0], nav.vdef_dots[0][0], USER)             \
  X(51, S, 2.5f, vdef_dots[1], nav.vdef_dots[1][0], USER)             \
  X(52, RAW, 0.0f, ntf[0], nav.ntf[0][0], USER)                       \
  X(53, RAW, 0.0f, ntf[1], nav.ntf[1][0], USER)                       \
  X(54, RAW, 0.0f, nav_type[0], nav.nav_type[0], USER)                \
  X(55, RAW, 0.0f, nav_type[1], nav.nav_type[1], USER)                \
  X(56, A360, 360.0f, hdg_hold_mag, nav.hdg_hold_mag[0], USER)        \
  X(57, S, 2500.0f, vvi_hold_fpm, nav.vvi_hold_fpm, USER)             \
  X(58, BARO, 1.0f, baro_setting_HG, nav.baro_setting_HG[0], USER)    \
  X(59, S, 100.0f, lcl_T_cel, con.lcl_T_cel, USER)

// The fourteen bytes of each engine i, in the order they follow from byte 60 + i, four bytes
// apart: X(index name, member of the engine and of the view). Full scales: snapshot.cpp.
#define SNAP_ENGINE_FIELDS(X)                                         \
  X(SNP_EB_THRO_REF, thro_ref)                                        \
  X(SNP_EB_PROP_RSC, prop_rsc)                                        \
  X(SNP_EB_MIXT, mixt)                                                \
  X(SNP_EB_N1, N1)                                                    \
  X(SNP_EB_N2, N2)                                                    \
  X(SNP_EB_MPR, MPR)                                                  \
  X(SNP_EB_EPR, EPR)                                                  \
  X(SNP_EB_TRQ, TRQ_nm)                                               \
  X(SNP_EB_FF, FF_kgs)                                                \
  X(SNP_EB_ITT, ITT)                                                  \
  X(SNP_EB_EGT, EGT)                                                  \
  X(SNP_EB_PITCH, pitch_deg_ref)                                      \
  X(SNP_EB_TACRAD, tacrad_PROP)                                       \
  X(SNP_EB_DVINC, DVinc)

// Fills every data field of *out from aircraft slot p (0..9) and the shared cockpit records; the
// two padding bytes are left as they are. A slot outside 0..9 marks the record empty instead.
void snap_save(snap_struct* out, int p);

// Puts the state at fraction part_2 between a and b (0 at a, 1 at b; not clamped, so 1.5
// extrapolates) back into the aircraft slot that a names. Does nothing unless both records are
// usable (snap_is_usable) and part_2 is finite.
void snap_recall(snap_struct a, snap_struct b, float part_2);

// A record from a file or a datagram may be applied: validity byte set, slot 0..9, every float
// and double finite, latitude -90..90, longitude -180..180, elevation within +-1e7 m. Every
// record snap_save writes for a slot in range passes.
bool snap_is_usable(const snap_struct& s);

// Byte `en` of both records decoded (b / 255, or 2 b / 255 - 1 when both_signs) and blended at
// rat2, before its scale is applied.
float reco_data(const snap_struct& a, const snap_struct& b, float rat2, int en, int both_signs);
// Byte `en` decoded as an angle 0..360 and blended the shorter way round; the result lies in
// 0..360, both ends kept.
float reco_data_360(const snap_struct& a, const snap_struct& b, float rat2, int en);

// The byte encodings, in single precision at every step, rounded halves away from zero and
// clamped to 0..255: v / scale over 0..1, or over -1..1 for the signed form. A scale that is not
// finite and above 0 gives 0, and so does a NaN value.
int snap_byte_unsigned(float v, float scale);
int snap_byte_signed(float v, float scale);

// Largest fuel flow of engine i of aircraft p (kg/s), which scales the fuel-flow byte: by the
// first kind that matches of rocket, jet (three times with an afterburner) and propeller, else
// 0.001.
float snap_max_fuel_flow(int p, int i);

// What a pair of records decodes to at a fraction, before anything is applied to the aircraft:
// the recall writes these values, and the recorder window shows rows through it.
struct snap_view_struct {
  int p;  // aircraft slot (the first record's)
  float locl_time, totl_time;
  double lat, lon, ele;
  double x, y, z;  // not filled by snap_decode: the recall works them out after any region move
  float vx, vy, vz, P, Q, R;
  float the, psi, phi;  // the shorter way round; psi 0..360, the and phi -180..180
  float hi_defs[10];    // masses, airspeed, height above ground, three autopilot targets
  int Nfreq[4];         // NAV 1, NAV 2, ADF 1, ADF 2
  float boat_x[2], boat_z[2], boat_psi[2];

  // Flag word, from the first record.
  int has_dme[2], night_vision_on;
  int onground_any, onground_all, smoking, is_dumping_water, stall_warning, gear_handle;
  int burning_fuel[SNAP_ENGINES], burner_on[SNAP_ENGINES];
  int nav_lite, bea_lite, str_lite, lan_lite, tax_lite;
  int ovr_OM, ovr_MM, ovr_IM, km_is_mach, loc_is_back, BB_pullup, ann_code[2];

  // Bytes 2 to 35.
  float FC_ptch, FC_roll, FC_hdng, handle_rat_req, handle_rat_act;
  float fla1_rat, sbrk_rat, vect_rat, swdi_rat, elev_trim, frame_ice;
  float dep_rat[SNAP_GEAR], tire_vrt_def_veh[SNAP_GEAR];
  float cyclic_elev_disc_tilt[2], cyclic_ailn_disc_tilt[2];
  float ind_compass, Mach, ind_vvi_fpm, alpha, g_nrml, ind_TR_roll_deg, ind_TR_hdng_deg;
  float ind_slip_deg, tire_steer;

  // Bytes 36 to 59: the user's cockpit.
  int mode_fdir, mode_thro, mode_hdng, mode_alt_, mode_hnav, mode_vnav, ntf[2], nav_type[2];
  float fd_ptch, fd_roll, OBS_mag[2], dme_dist_nm[2], hdef_dots[2], vdef_dots[2];
  float hdg_hold_mag, vvi_hold_fpm, baro_setting_HG, lcl_T_cel;

  // Bytes 60 to 119, engines 0 to 3.
  float thro_ref[SNAP_ENGINES], prop_rsc[SNAP_ENGINES], mixt[SNAP_ENGINES];
  float N1[SNAP_ENGINES], N2[SNAP_ENGINES], MPR[SNAP_ENGINES], EPR[SNAP_ENGINES];
  float TRQ_nm[SNAP_ENGINES], FF_kgs[SNAP_ENGINES], ITT[SNAP_ENGINES], EGT[SNAP_ENGINES];
  float pitch_deg_ref[SNAP_ENGINES], tacrad_PROP[SNAP_ENGINES], DVinc[SNAP_ENGINES];
  int fail[SNAP_ENGINES];  // failure items 0 to 3
};

// Decodes a pair of records at part_2 with the scales of the aircraft in a's slot. Changes no
// state; a and b should pass snap_is_usable.
void snap_decode(const snap_struct& a, const snap_struct& b, float part_2, snap_view_struct* v);
