// The simulator's preferences, situation and movie files: the simulator's own blocks of the main
// field list and the snapshot records.
#include "sim/prefs_sim.h"

#include <cstddef>
#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/prefs_io.h"
#include "core/snap_struct.h"
#include "core/util.h"
#include "sim/snapshot.h"
#include "sim/stg_struct.h"

namespace {

constexpr int ACF_COUNT_MAX = 10;     // aircraft slots
constexpr int PLANET_MAX = 1;         // 0 Earth, 1 Mars
constexpr int FUEL_TANK_SEL_MAX = 4;  // 0 none, 1..3 a tank, 4 the fullest
constexpr int RESERVED_TAIL = 95;     // reserved ints that end the list

// Blocks 6 to 10: the simulator's settings, switches, autopilot and radios, equipment.
void prefs_main_blocks_6_to_10(int isprf, int opr) {
  int reserved = 0;

  // 6. Preferences only: options, rendering, special starts.
  int_io(isprf, &stg.text_out, opr);
  int_io(isprf, &stg.warn_frame, opr);
  int_io(isprf, &stg.warn_oV, opr);
  int_io(isprf, &stg.warn_oG, opr);
  int_io(isprf, &stg.warn_oVfe, opr);
  int_io(isprf, &stg.warn_oVle, opr);
  int_io(isprf, &stg.warn_bb, opr);
  int_io(isprf, &stg.num_acf, opr);
  flt_io(isprf, &stg.LOD_bias_rat, opr);
  int_io(isprf, &stg.flat_airports, opr);
  int_io(isprf, &stg.draw_reso_04, opr);
  int_io(isprf, &stg.draw_objs_06, opr);
  int_io(isprf, &stg.draw_vecs_03, opr);
  int_io(isprf, &stg.draw_planet, opr);
  int_io(isprf, &stg.draw_boats, opr);
  int_io(isprf, &stg.draw_misc, opr);
  int_io(isprf, &stg.draw_fires, opr);
  int_io(isprf, &stg.draw_texlites, opr);
  int_io(isprf, &stg.draw_gload, opr);
  int_io(isprf, &stg.start_running, opr);
  int_io(isprf, &stg.auto_coord_helos, opr);
  int_io(isprf, &stg.reset_on_crash, opr);
  int_io(isprf, &stg.start_ramp, opr);
  int_io(isprf, &stg.warn_text, opr);
  path_io(isprf, stg.acf_path_shuttle, opr, STG_PATH_CHARS);
  path_io(isprf, stg.acf_path_tow, opr, STG_PATH_CHARS);
  path_io(isprf, stg.acf_path_ref_airforce, opr, STG_PATH_CHARS);
  path_io(isprf, stg.acf_path_ref_navy, opr, STG_PATH_CHARS);
  path_io(isprf, stg.acf_path_carry, opr, STG_PATH_CHARS);
  path_io(isprf, stg.cus_sit_1, opr, STG_PATH_CHARS);
  path_io(isprf, stg.cus_sit_2, opr, STG_PATH_CHARS);
  path_io(isprf, stg.cus_sit_3, opr, STG_PATH_CHARS);
  flt_io(isprf, &stg.ref_v_ktas, opr);
  flt_io(isprf, &stg.ref_alt_ft, opr);
  flt_io(isprf, &stg.ref_psi_true, opr);
  flt_io(isprf, &stg.car_v_ktas, opr);
  flt_io(isprf, &stg.car_alt_ft, opr);
  flt_io(isprf, &stg.car_psi_true, opr);
  int_io(isprf, &stg.mapW_tab, opr);

  // 7. Always: electrical switches and the fuel selector.
  int_io(1, &stg.battery, opr);
  int_io(1, &stg.avionics, opr);
  int_io(1, &stg.fuel_tank_sel, opr);

  // 8. Preferences only.
  flt_io(isprf, &stg.real_MTBF_hours, opr);

  // 9. Always: autopilot, radios, GPS target, altimeters.
  int_io(1, &nav.mode_thro, opr);
  int_io(1, &nav.mode_hdng, opr);
  int_io(1, &nav.mode_alt_, opr);
  int_io(1, &nav.mode_hnav, opr);
  int_io(1, &nav.mode_vnav, opr);
  int_io(1, &nav.loc_is_back, opr);
  flt_io(1, &nav.asi_hold_kts_mac, opr);
  flt_io(1, &nav.hdg_hold_mag[0], opr);
  flt_io(1, &nav.hdg_hold_mag[1], opr);
  flt_io(1, &nav.vvi_hold_fpm, opr);
  flt_io(1, &nav.alt_hold_ft_dial, opr);
  flt_io(1, &nav.alt_hold_ft_use, opr);
  flt_io(1, &nav.syn_hold_deg, opr);
  for (int i = 0; i < NAV_RADIOS; i++) int_io(1, &nav.Nfreq[i], opr);
  for (int i = 0; i < NAV_RADIOS; i++) int_io(1, &nav.NfreqSTDBY[i], opr);
  for (int i = 0; i < NAV_RADIOS; i++) int_io(1, &nav.Cfreq[i], opr);
  for (int i = 0; i < NAV_RADIOS; i++) int_io(1, &nav.CfreqSTDBY[i], opr);
  for (int i = 0; i < NAV_RADIOS; i++) flt_io(1, &nav.OBS_mag[i][0], opr);
  for (int i = 0; i < NAV_RADIOS; i++) flt_io(1, &nav.OBS_mag[i][1], opr);
  int_io(1, &nav.transponder, opr);
  int_io(1, &nav.gps_type, opr);
  int_io(1, &nav.gps_use_index, opr);
  int_io(1, &nav.gps_apt_index, opr);
  int_io(1, &nav.gps_vor_index, opr);
  int_io(1, &nav.gps_ndb_index, opr);
  int_io(1, &nav.gps_fix_index, opr);
  flt_io(1, &nav.baro_setting_HG[0], opr);
  flt_io(1, &nav.baro_setting_HG[1], opr);
  int_io(1, &nav.km_is_mach, opr);

  // 10. Preferences only: frame limit, equipment, tracing, planet, multiplayer, formation.
  flt_io(isprf, &mnw.prd_max, opr);
  int_io(isprf, &mnw.eq_ped_nobrk, opr);
  int_io(isprf, &mnw.eq_ped_wibrk, opr);
  int_io(isprf, &mnw.eq_FLcollec, opr);
  int_io(isprf, &mnw.eq_FLradios, opr);
  int_io(isprf, &mnw.eq_FLthroquad, opr);
  int_io(isprf, &mnw.eq_VRFseat, opr);
  int_io(isprf, &mnw.eq_rcjoy, opr);
  int_io(isprf, &mnw.eq_eDimensional, opr);
  int_io(isprf, &mnw.eq_pfc_yoke, opr);
  int_io(isprf, &mnw.eq_pfc_pedals, opr);
  int_io(isprf, &mnw.eq_pfc_throt, opr);
  int_io(isprf, &mnw.eq_pfc_centercon, opr);
  int_io(isprf, &mnw.eq_pfc_switches, opr);
  int_io(isprf, &mnw.eq_pfc_brake_tog, opr);
  int_io(isprf, &mnw.eq_NMEA, opr);
  int_io(0, &reserved, opr);
  int_io(isprf, &mnw.track_net, opr);
  int_io(isprf, &mnw.track_cpu, opr);
  int_io(isprf, &mnw.tex_res, opr);
  int_io(isprf, &env.planet, opr);
  int_io(isprf, &net.auto_set_mp, opr);
  for (int i = 0; i < 4; i++) int_io(isprf, &net.mp_dig[i], opr);
  int_io(isprf, &stg.store_geo_in_VRAM, opr);
  int_io(isprf, &stg.output_ren_specs, opr);
  flt_io(isprf, &stg.for_v_rat, opr);
  flt_io(isprf, &stg.for_alt_ft, opr);
  flt_io(isprf, &stg.for_psi_true, opr);
  for (int i = 0; i < RESERVED_TAIL; i++) {
    reserved = 0;
    int_io(0, &reserved, opr);
  }

  // These index fixed tables later (aircraft slots, planets, fuel tanks); a shared situation or
  // a damaged file must not reach past them. Only fields that this read stored are touched.
  if (opr == PREF_READ) {
    stg.fuel_tank_sel = intlim(stg.fuel_tank_sel, 0, FUEL_TANK_SEL_MAX);
    if (isprf) {
      stg.num_acf = intlim(stg.num_acf, 1, ACF_COUNT_MAX);
      env.planet = intlim(env.planet, 0, PLANET_MAX);
    }
  }
}

// The fields of a snapshot with their natural alignment. The ring's records are packed (their
// doubles may sit on 4-byte boundaries), so fields are copied by offset, never reached through
// a pointer into the record.
struct snap_fields_struct {
  float lcl_tot_time[2];
  double lat_lon_ele[3];
  float pln_vel_angs[9];
  float hi_defs[10];
  int radio_frqs[2];
  unsigned int int_sit;
  float boat_loc[4];
  unsigned char byt_dat[SNAP_BYTES];
};

#define SNAP_COPY_FIELDS(X)                                                               \
  X(lcl_tot_time) X(lat_lon_ele) X(pln_vel_angs) X(hi_defs) X(radio_frqs) X(int_sit) \
      X(boat_loc) X(byt_dat)

void snap_unpack(const snap_struct& rec, snap_fields_struct* f) {
  const unsigned char* base = reinterpret_cast<const unsigned char*>(&rec);
#define X(field)                                                          \
  static_assert(sizeof(f->field) == sizeof(snap_struct::field));          \
  std::memcpy(&f->field, base + offsetof(snap_struct, field), sizeof(f->field));
  SNAP_COPY_FIELDS(X)
#undef X
}

void snap_pack(const snap_fields_struct& f, snap_struct* rec) {
  unsigned char* base = reinterpret_cast<unsigned char*>(rec);
#define X(field) std::memcpy(base + offsetof(snap_struct, field), &f.field, sizeof(f.field));
  SNAP_COPY_FIELDS(X)
#undef X
}

void snap_fields_io(int apply, snap_fields_struct* f, int opr) {
  for (int i = 0; i < 2; i++) flt_io(apply, &f->lcl_tot_time[i], opr);
  for (int i = 0; i < 3; i++) dob_io(apply, &f->lat_lon_ele[i], opr);
  for (int i = 0; i < 9; i++) flt_io(apply, &f->pln_vel_angs[i], opr);
  for (int i = 0; i < 10; i++) flt_io(apply, &f->hi_defs[i], opr);
  for (int i = 0; i < 2; i++) int_io(apply, &f->radio_frqs[i], opr);
  uin_io(apply, &f->int_sit, opr);
  for (int i = 0; i < 4; i++) flt_io(apply, &f->boat_loc[i], opr);
  for (int i = 0; i < SNAP_BYTES; i++) byt_io(apply, &f->byt_dat[i], opr);
}

}  // namespace

void prefs_main_list(int isprf, int opr) {
  prefs_main_blocks_1_to_5(isprf, opr);
  prefs_main_blocks_6_to_10(isprf, opr);
}

void prefs_snap_record_io(int apply, snap_struct* rec, int opr) {
  snap_fields_struct f;
  snap_unpack(*rec, &f);
  snap_fields_io(apply, &f, opr);
  if (opr == PREF_READ && apply) snap_pack(f, rec);
}

void prefs_snap_io(int apply, int slot, int opr) {
  if (slot < 0 || slot >= SNAP_RING_SLOTS) return;
  prefs_snap_record_io(apply, &pat.snap[slot], opr);
}

int handle_prefs(int prf, int opr, std::string stl_path) {
  if (prf == PRF_RESOLUTION) return handle_res_prefs(opr, stl_path);
  if (prf < PRF_MAIN || prf > PRF_MOVIE) return 0;

  const int isprf = prf == PRF_MAIN ? 1 : 0;
  int open_ok = 0;
  if (opr == PREF_READ)
    open_ok = inf_open(stl_path, FTYPE_PRF, PREFS_VERSION, 0);
  else if (opr == PREF_WRITE)
    open_ok = ouf_open(stl_path, FTYPE_PRF, PREFS_VERSION);
  if (!open_ok) return 0;

  prefs_main_list(isprf, opr);

  if (prf == PRF_SITUATION) {
    // The ring index is the recorder's own, but a bad one must not write outside the ring.
    const int current = intlim(pat.cntr_record, 0, SNAP_RING_SLOTS - 1);
    if (opr == PREF_WRITE && pat.snap[current].byt_dat[0] == 0) {
      // Right after a flight start the ring is empty, and a situation holding an empty record
      // would load as nothing at all: the aircraft as it stands now is written instead, and the
      // ring stays as it is.
      snap_struct now = pat.snap[current];
      snap_save(&now, 0);
      prefs_snap_record_io(1, &now, opr);
    } else {
      prefs_snap_io(1, opr == PREF_WRITE ? current : 0, opr);
    }
  } else if (prf == PRF_MOVIE) {
    for (int r = 0; r < SNAP_RING_SLOTS; r++) {
      // Once a short file has run out every further field read leaves its variable alone (the
      // binary reads fail quietly), so the rest of the ring is not read value by value.
      if (opr != PREF_READ || !inf[inf_use].fail()) prefs_snap_io(1, r, opr);
      if (opr == PREF_READ && pat.snap[r].byt_dat[0] != 0)
        mnw.totl_time = fltmin2(mnw.totl_time, pat.snap[r].lcl_tot_time[1]);
    }
  }

  if (opr == PREF_WRITE) return PREF_finish_write();
  inf[inf_use].close();
  return open_ok;
}
