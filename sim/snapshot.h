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
