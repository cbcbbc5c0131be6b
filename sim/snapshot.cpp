// Snapshots of one aircraft: saving its state into a 260-byte record, and putting a state blended
// between two records back into the aircraft.
//
// The record (core/snap_struct.h) holds the position, velocities and angles as floats, ten floats
// of masses and targets, two radio pairs, one word of flags and 122 bytes. It is packed to 4, so
// its doubles may sit off their natural boundary: fields are copied by value, never reached
// through a pointer or reference.
//
// Flag word `int_sit`, one bit per flag (0 or 1); bits 30 and 31 are always 0:
//
//   29 nav.has_dme[0]        12 nav_lite
//   28 nav.has_dme[1]        11 bea_lite
//   27 ren.night_vision_on   10 str_lite
//   26 onground_any           9 lan_lite
//   25 onground_all           8 tax_lite
//   24 smoking                7 nav.ovr_OM
//   23 is_dumping_water       6 nav.ovr_MM
//   22 stall_warning          5 nav.ovr_IM
//   21 gear_handle            4 nav.km_is_mach
//   20..17 engn[0..3].burning_fuel   3 nav.loc_is_back
//   16..13 engn[0..3].burner_on      2 stg.BB_pullup
//                                    1 stg.ann_code[0]
//                                    0 stg.ann_code[1]
//
// Byte area `byt_dat` (u: unsigned over 0..scale, s: signed over -scale..scale, raw: low 8 bits):
//
//     0  validity, 1 in every saved record     raw
//     1  aircraft slot                          raw
//   2-4  FC_ptch FC_roll FC_hdng                s 1
//   5-6  handle_rat_req handle_rat_act          u 1
//  7-10  fla1_rat sbrk_rat vect_rat swdi_rat    u 1
//    11  elev_trim                              s 1
//    12  frame_ice                              u 1
// 13-17  veh gear[0..4].dep_rat                 u 1
// 18-22  gear[0..4].tire_vrt_def_veh            u 1
// 23-26  engn[0], engn[1] cyclic elev, ailn     s 30
//    27  ind_compass                            u 360 (blended linearly)
//    28  Mach                                   u 2
//    29  ind_vvi_fpm[ins_emer01]                s 5000
//    30  alpha                                  s 20
//    31  g_nrml                                 s 10
// 32-33  ind_TR_roll_deg, ind_TR_hdng_deg       s 60
//    34  ind_slip_deg                           s 8
//    35  tire_steer of gear veh.gear_steer_EN   s 90 (128 when there is no such gear)
//    36  nav.mode_fdir                          raw
// 37-38  nav.fd_ptch fd_roll                    s 30
// 39-43  nav.mode_thro _hdng _alt_ _hnav _vnav  raw
// 44-45  nav.OBS_mag[0..1][0]                   u 360 (the shorter way round)
// 46-47  nav.dme_dist_nm[0..1]                  u 100
// 48-51  nav.hdef_dots, vdef_dots [0..1][0]     s 2.5
// 52-55  nav.ntf[0..1][0], nav_type[0..1]       raw
//    56  nav.hdg_hold_mag[0]                    u 360 (the shorter way round)
//    57  nav.vvi_hold_fpm                       s 2500
//    58  nav.baro_setting_HG[0] - 30            s 1
//    59  con.lcl_T_cel                          s 100
// 60+i.. engines i = 0..3, four bytes apart: thro_ref, prop_rsc, mixt, N1, N2, MPR, EPR, TRQ_nm,
//        FF_kgs, ITT, EGT, pitch_deg_ref, tacrad_PROP, DVinc (u, scales in ENGINE_BYTES), then
//   116+i failure item i (u 127)
// 120-121 env.boat_psi[0..1]                    u 360 (blended linearly)
#include "sim/snapshot.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/geometry.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/util.h"
#include "core/wpn_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/weapons/weapons_attach.h"
#include "flightmodel/world/region_shift.h"
#include "sim/stg_struct.h"

namespace {

constexpr int SNAP_IOS_DEST = 17;      // the instructor station's network destination
constexpr int SNAP_FAIL_SCALE = 127;   // failure codes 0..127 come back unchanged
constexpr float SNAP_BARO_MID = 30.0f; // the barometer byte covers 29 to 31 inHg
constexpr double SNAP_ELE_MAX = 1e7;   // metres either side of sea level a record may hold
constexpr float SNAP_STEER_SCALE = 90.0f;
constexpr int SNAP_STEER_BYTE = 35;
constexpr int SNAP_ENGINE_BYTES_FIRST = 60;
constexpr int SNAP_FAIL_BYTE_FIRST = 116;
constexpr int SNAP_BOAT_PSI_BYTE = 120;

// ---- flag word ----------------------------------------------------------------------------------

// The engines' flags; every other bit is an entry of SNAP_FLAG_FIELDS (sim/snapshot.h).
enum {
  SNP_BIT_BURNER_ON_3 = 13,  // engine i in bit 16 - i
  SNP_BIT_BURNING_FUEL_3 = 17,  // engine i in bit 20 - i
};

std::uint32_t snap_flag(int flag, int bit) { return (flag != 0 ? 1u : 0u) << bit; }
int snap_bit(std::uint32_t word, int bit) { return static_cast<int>((word >> bit) & 1u); }

// ---- the aircraft's lists, which an aircraft not loaded has shorter or empty --------------------

flt_engn_struct* snp_flt_engine(int p, int i) {
  std::vector<flt_engn_struct>& e = flt[p].engn;
  return i >= 0 && static_cast<size_t>(i) < e.size() ? &e[static_cast<size_t>(i)] : nullptr;
}
flt_gear_struct* snp_flt_gear(int p, int g) {
  std::vector<flt_gear_struct>& e = flt[p].gear;
  return g >= 0 && g < ACF_GEAR && static_cast<size_t>(g) < e.size() ? &e[static_cast<size_t>(g)]
                                                                       : nullptr;
}
veh_gear_struct* snp_veh_gear(int p, int g) {
  std::vector<veh_gear_struct>& e = veh[p].gear;
  return g >= 0 && static_cast<size_t>(g) < e.size() ? &e[static_cast<size_t>(g)] : nullptr;
}
float snp_veh_max_pitch(int p, int i) {
  const std::vector<veh_engn_struct>& e = veh[p].engn;
  return i >= 0 && static_cast<size_t>(i) < e.size() ? e[static_cast<size_t>(i)].max_pitch : 0.0f;
}

// ---- engine bytes ---------------------------------------------------------------------------------

// The fourteen engine bytes in the order they follow from byte 60, each four bytes apart.
enum {
#define SNP_EB_ENUM(index, member) index,
  SNAP_ENGINE_FIELDS(SNP_EB_ENUM)
#undef SNP_EB_ENUM
  SNP_EB_COUNT
};

// Full scale of each engine byte of engine i of aircraft p.
void snap_engine_scales(int p, int i, float s[SNP_EB_COUNT]) {
  const veh_struct& v = veh[p];
  s[SNP_EB_THRO_REF] = v.throt_max_FWD + 1.0f;
  s[SNP_EB_PROP_RSC] = v.RSC_redline_PROP + 1.0f;
  s[SNP_EB_MIXT] = 1.0f;
  s[SNP_EB_N1] = 110.0f;
  s[SNP_EB_N2] = 110.0f;
  s[SNP_EB_MPR] = v.MP_max + 1.0f;
  s[SNP_EB_EPR] = v.EPR_max + 1.0f;
  s[SNP_EB_TRQ] = v.trq_max_eng + 1.0f;
  s[SNP_EB_FF] = snap_max_fuel_flow(p, i) + 1.0f;
  s[SNP_EB_ITT] = v.max_ITT + 1.0f;
  s[SNP_EB_EGT] = v.max_EGT + 1.0f;
  s[SNP_EB_PITCH] = snp_veh_max_pitch(p, i) + 1.0f;
  s[SNP_EB_TACRAD] = v.RSC_redline_PROP + 1.0f;
  s[SNP_EB_DVINC] = 350.0f;
}

int snp_engine_byte(int eb, int i) { return SNAP_ENGINE_BYTES_FIRST + 4 * eb + i; }

bool snp_scale_usable(float s) { return std::isfinite(s) && s > 0.0f; }

// a + (b - a) t, worked in double so finite records never overflow to infinity, and kept within
// the float range for the same reason (an extrapolating fraction may carry it past).
float snap_lerp(float a, float b, float t) {
  const double r = a + (static_cast<double>(b) - a) * t;
  if (r > FLT_MAX) return FLT_MAX;
  if (r < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(r);
}

float snap_clamp_float(double v) {
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

// Angle a1 toward a2 the shorter way round, not yet wrapped.
float snap_blend_angle(float a1, float a2, float t) {
  const float d = static_cast<float>(dobwrap(static_cast<double>(a2) - a1, -180.0, 180.0));
  return snap_clamp_float(a1 + static_cast<double>(d) * t);
}

int snap_lerp_int(std::int32_t a, std::int32_t b, float t) {
  const double r = std::trunc(snap_lerp(static_cast<float>(a), static_cast<float>(b), t));
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

int snp_emer_index() { return ins_emer01 == 1 ? 1 : 0; }

std::uint8_t snp_u8(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

// The gates of the field lists (sim/snapshot.h), inside snap_recall.
#define SNP_GATE_ALL true
#define SNP_GATE_USER (p == 0)
#define SNP_GATE_NOT_IOS (!is_ios)

// The byte codings of SNAP_BYTE_FIELDS: saving value x at full scale s, and decoding byte n of
// the pair (a, b) at fraction t (the locals of snap_decode).
#define SNP_SAVE_U(x, s) us(x, s)
#define SNP_SAVE_S(x, s) sg(x, s)
#define SNP_SAVE_RAW(x, s) snp_u8(x)
#define SNP_SAVE_A360(x, s) us(x, s)
#define SNP_SAVE_BARO(x, s) sg((x) - SNAP_BARO_MID, s)
#define SNP_DECODE_U(n, s) us(n, s)
#define SNP_DECODE_S(n, s) sg(n, s)
#define SNP_DECODE_RAW(n, s) a.byt_dat[n]
#define SNP_DECODE_A360(n, s) reco_data_360(a, b, t, n)
#define SNP_DECODE_BARO(n, s) (sg(n, s) + SNAP_BARO_MID)

}  // namespace

// ---- encodings ------------------------------------------------------------------------------------

int snap_byte_unsigned(float v, float scale) {
  if (!snp_scale_usable(scale)) return 0;
  float r = v / scale;
  r = r * 255.0f;
  if (!(r > 0.0f)) return 0;  // also NaN
  if (r > 255.0f) r = 255.0f;
  return intround(r);
}

int snap_byte_signed(float v, float scale) {
  if (!snp_scale_usable(scale)) return 0;
  float r = v / scale;
  r = r + 1.0f;
  r = r * 0.5f;
  r = r * 255.0f;
  if (!(r > 0.0f)) return 0;
  if (r > 255.0f) r = 255.0f;
  return intround(r);
}

float snap_max_fuel_flow(int p, int i) {
  if (p < 0 || p >= ACF_SLOTS || i < 0 || i >= ACF_ENGINES) return 0.001f;
  const veh_struct& v = veh[p];
  if (en_is_roc(p, i)) return v.SFC_max[i] * v.rock_max_opt;
  if (en_is_jet(p, i)) return v.SFC_max[i] * v.thrust_max * (v.burner_inc > 1.0f ? 3.0f : 1.0f);
  if (en_is_prop(p, i)) return v.SFC_max[i] * v.power_max;
  return 0.001f;
}

float reco_data(const snap_struct& a, const snap_struct& b, float rat2, int en, int both_signs) {
  if (en < 0 || en >= SNAP_BYTES) return 0.0f;
  float r1 = a.byt_dat[en] / 255.0f;
  float r2 = b.byt_dat[en] / 255.0f;
  if (both_signs) {
    r1 = 2.0f * r1 - 1.0f;
    r2 = 2.0f * r2 - 1.0f;
  }
  return r1 + (r2 - r1) * rat2;
}

float reco_data_360(const snap_struct& a, const snap_struct& b, float rat2, int en) {
  if (en < 0 || en >= SNAP_BYTES) return 0.0f;
  const float a1 = fltwrap(a.byt_dat[en] / 255.0f * 360.0f, -180.0f, 180.0f);
  const float a2 = fltwrap(b.byt_dat[en] / 255.0f * 360.0f, -180.0f, 180.0f);
  const float d = fltwrap(a2 - a1, -180.0f, 180.0f);
  return fltwrap(a1 + d * rat2, 0.0f, 360.0f);
}

// ---- saving ---------------------------------------------------------------------------------------

void snap_save(snap_struct* out, int p) {
  if (out == nullptr) return;
  if (p < 0 || p >= ACF_SLOTS) {
    out->byt_dat[0] = 0;
    return;
  }
  const flt_struct& f = flt[p];
  const veh_struct& v = veh[p];
  const int em = snp_emer_index();

  out->lcl_tot_time[0] = mnw.locl_time;
  out->lcl_tot_time[1] = mnw.totl_time;
  out->lat_lon_ele[0] = f.dob_lat;
  out->lat_lon_ele[1] = f.dob_lon;
  out->lat_lon_ele[2] = f.dob_ele;
  const float vel_angs[9] = {f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.the, f.psi, f.phi};
  for (int k = 0; k < 9; ++k) out->pln_vel_angs[k] = vel_angs[k];
#define SNP_SAVE_HI_DEF(k, value, gate) out->hi_defs[k] = value;
  SNAP_HI_DEF_FIELDS(SNP_SAVE_HI_DEF)
#undef SNP_SAVE_HI_DEF

  // As the receiver splits them. Tuned frequencies are far below the 32-bit range; a wild value
  // from a file or a datagram is packed in 64 bits and wraps to 32 instead of overflowing.
  const auto pack = [](int nav_frq, int adf_frq) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(nav_frq) * 1000 + adf_frq);
  };
  out->radio_frqs[0] = pack(nav.Nfreq[0], nav.Nfreq[2]);
  out->radio_frqs[1] = pack(nav.Nfreq[1], nav.Nfreq[3]);

  std::uint32_t w = 0;
#define SNP_SAVE_FLAG(bit, member, value, gate) w |= snap_flag(value, bit);
  SNAP_FLAG_FIELDS(SNP_SAVE_FLAG)
#undef SNP_SAVE_FLAG
  for (int i = 0; i < SNAP_ENGINES; ++i) {
    const flt_engn_struct* e = snp_flt_engine(p, i);
    if (e == nullptr) continue;
    w |= snap_flag(e->burning_fuel, SNP_BIT_BURNING_FUEL_3 + 3 - i);
    w |= snap_flag(e->burner_on, SNP_BIT_BURNER_ON_3 + 3 - i);
  }
  out->int_sit = w;

  std::uint8_t* b = out->byt_dat;
  auto us = [](float x, float s) { return static_cast<std::uint8_t>(snap_byte_unsigned(x, s)); };
  auto sg = [](float x, float s) { return static_cast<std::uint8_t>(snap_byte_signed(x, s)); };
  b[0] = 1;
  b[1] = static_cast<std::uint8_t>(p);
#define SNP_SAVE_BYTE(n, coding, scale, member, value, gate) b[n] = SNP_SAVE_##coding(value, scale);
  SNAP_BYTE_FIELDS(SNP_SAVE_BYTE)
#undef SNP_SAVE_BYTE
  for (int g = 0; g < SNAP_GEAR; ++g) {
    const veh_gear_struct* vg = snp_veh_gear(p, g);
    const flt_gear_struct* fg = snp_flt_gear(p, g);
    b[13 + g] = us(vg != nullptr ? vg->dep_rat : 0.0f, 1.0f);
    b[18 + g] = us(fg != nullptr ? fg->tire_vrt_def_veh : 0.0f, 1.0f);
  }
  for (int i = 0; i < 2; ++i) {
    const flt_engn_struct* e = snp_flt_engine(p, i);
    b[23 + 2 * i] = sg(e != nullptr ? e->cyclic_elev_disc_tilt : 0.0f, 30.0f);
    b[24 + 2 * i] = sg(e != nullptr ? e->cyclic_ailn_disc_tilt : 0.0f, 30.0f);
  }
  // A steering index outside the gear list (a slot not loaded, a value a plug-in wrote) reads
  // nothing: the byte says "no steering gear".
  const flt_gear_struct* steer = snp_flt_gear(p, v.gear_steer_EN);
  b[SNAP_STEER_BYTE] =
      steer != nullptr ? sg(steer->tire_steer, SNAP_STEER_SCALE) : snp_u8(SNAP_STEER_NONE);

  for (int i = 0; i < SNAP_ENGINES; ++i) {
    float s[SNP_EB_COUNT];
    snap_engine_scales(p, i, s);
    const flt_engn_struct* e = snp_flt_engine(p, i);
    float val[SNP_EB_COUNT] = {};
    if (e != nullptr) {
#define SNP_SAVE_ENGINE(index, member) val[index] = e->member;
      SNAP_ENGINE_FIELDS(SNP_SAVE_ENGINE)
#undef SNP_SAVE_ENGINE
    }
    for (int k = 0; k < SNP_EB_COUNT; ++k) b[snp_engine_byte(k, i)] = us(val[k], s[k]);
    const float code = static_cast<unsigned char>(f.fail_stat[i]);
    b[SNAP_FAIL_BYTE_FIRST + i] = us(code, static_cast<float>(SNAP_FAIL_SCALE));
  }

  b[SNAP_BOAT_PSI_BYTE] = us(env.boat_psi[0], 360.0f);
  b[SNAP_BOAT_PSI_BYTE + 1] = us(env.boat_psi[1], 360.0f);
  const float boats[4] = {env.boat_x[0], env.boat_z[0], env.boat_x[1], env.boat_z[1]};
  for (int k = 0; k < 4; ++k) out->boat_loc[k] = boats[k];
}

// ---- checking and decoding --------------------------------------------------------------------------

bool snap_is_usable(const snap_struct& s) {
  if (s.byt_dat[0] == 0 || s.byt_dat[1] >= ACF_SLOTS) return false;
  const float times[2] = {s.lcl_tot_time[0], s.lcl_tot_time[1]};
  for (float x : times)
    if (!std::isfinite(x)) return false;
  for (int k = 0; k < 9; ++k)
    if (!std::isfinite(s.pln_vel_angs[k])) return false;
  for (int k = 0; k < 10; ++k)
    if (!std::isfinite(s.hi_defs[k])) return false;
  for (int k = 0; k < 4; ++k)
    if (!std::isfinite(s.boat_loc[k])) return false;
  const double lat = s.lat_lon_ele[0], lon = s.lat_lon_ele[1], ele = s.lat_lon_ele[2];
  // The comparisons are false for NaN, so a NaN fails them.
  if (!(lat >= -90.0 && lat <= 90.0)) return false;
  if (!(lon >= -180.0 && lon <= 180.0)) return false;
  if (!(ele >= -SNAP_ELE_MAX && ele <= SNAP_ELE_MAX)) return false;
  return true;
}

void snap_decode(const snap_struct& a, const snap_struct& b, float t, snap_view_struct* v) {
  *v = snap_view_struct{};
  const int p = a.byt_dat[1] < ACF_SLOTS ? a.byt_dat[1] : 0;
  v->p = p;
  v->locl_time = snap_lerp(a.lcl_tot_time[0], b.lcl_tot_time[0], t);
  v->totl_time = snap_lerp(a.lcl_tot_time[1], b.lcl_tot_time[1], t);
  const double lat_a = a.lat_lon_ele[0], lat_b = b.lat_lon_ele[0];
  const double lon_a = a.lat_lon_ele[1], lon_b = b.lat_lon_ele[1];
  const double ele_a = a.lat_lon_ele[2], ele_b = b.lat_lon_ele[2];
  v->lat = lat_a + (lat_b - lat_a) * t;
  v->lon = lon_a + (lon_b - lon_a) * t;
  v->ele = ele_a + (ele_b - ele_a) * t;
  float* rates[6] = {&v->vx, &v->vy, &v->vz, &v->P, &v->Q, &v->R};
  for (int k = 0; k < 6; ++k) *rates[k] = snap_lerp(a.pln_vel_angs[k], b.pln_vel_angs[k], t);
  v->the = fltwrap(snap_blend_angle(a.pln_vel_angs[6], b.pln_vel_angs[6], t), -180.0f, 180.0f);
  v->psi = fltwrap(snap_blend_angle(a.pln_vel_angs[7], b.pln_vel_angs[7], t), 0.0f, 360.0f);
  v->phi = fltwrap(snap_blend_angle(a.pln_vel_angs[8], b.pln_vel_angs[8], t), -180.0f, 180.0f);
  for (int k = 0; k < 10; ++k) v->hi_defs[k] = snap_lerp(a.hi_defs[k], b.hi_defs[k], t);
  for (int r = 0; r < 2; ++r) {
    const int pair = snap_lerp_int(a.radio_frqs[r], b.radio_frqs[r], t);
    v->Nfreq[r] = pair / 1000;  // toward zero, as the pair was packed
    v->Nfreq[r + 2] = pair - 1000 * v->Nfreq[r];
  }
  for (int s = 0; s < 2; ++s) {
    v->boat_x[s] = snap_lerp(a.boat_loc[2 * s], b.boat_loc[2 * s], t);
    v->boat_z[s] = snap_lerp(a.boat_loc[2 * s + 1], b.boat_loc[2 * s + 1], t);
    v->boat_psi[s] = reco_data(a, b, t, SNAP_BOAT_PSI_BYTE + s, 0) * 360.0f;
  }

  const std::uint32_t w = a.int_sit;
#define SNP_DECODE_FLAG(bit, member, value, gate) v->member = snap_bit(w, bit);
  SNAP_FLAG_FIELDS(SNP_DECODE_FLAG)
#undef SNP_DECODE_FLAG
  for (int i = 0; i < SNAP_ENGINES; ++i) {
    v->burning_fuel[i] = snap_bit(w, SNP_BIT_BURNING_FUEL_3 + 3 - i);
    v->burner_on[i] = snap_bit(w, SNP_BIT_BURNER_ON_3 + 3 - i);
  }

  auto us = [&](int en, float s) { return reco_data(a, b, t, en, 0) * s; };
  auto sg = [&](int en, float s) { return reco_data(a, b, t, en, 1) * s; };
#define SNP_DECODE_BYTE(n, coding, scale, member, value, gate) \
  v->member = SNP_DECODE_##coding(n, scale);
  SNAP_BYTE_FIELDS(SNP_DECODE_BYTE)
#undef SNP_DECODE_BYTE
  for (int g = 0; g < SNAP_GEAR; ++g) {
    v->dep_rat[g] = us(13 + g, 1.0f);
    v->tire_vrt_def_veh[g] = us(18 + g, 1.0f);
  }
  for (int i = 0; i < 2; ++i) {
    v->cyclic_elev_disc_tilt[i] = sg(23 + 2 * i, 30.0f);
    v->cyclic_ailn_disc_tilt[i] = sg(24 + 2 * i, 30.0f);
  }
  v->tire_steer = sg(SNAP_STEER_BYTE, SNAP_STEER_SCALE);


  for (int i = 0; i < SNAP_ENGINES; ++i) {
    float s[SNP_EB_COUNT];
    snap_engine_scales(p, i, s);
    float val[SNP_EB_COUNT];
    // A scale the saver could not use saved 0, and decodes to 0 too.
    for (int k = 0; k < SNP_EB_COUNT; ++k)
      val[k] = snp_scale_usable(s[k]) ? us(snp_engine_byte(k, i), s[k]) : 0.0f;
#define SNP_DECODE_ENGINE(index, member) v->member[i] = val[index];
    SNAP_ENGINE_FIELDS(SNP_DECODE_ENGINE)
#undef SNP_DECODE_ENGINE
    v->fail[i] = intround(reco_data(a, b, t, SNAP_FAIL_BYTE_FIRST + i, 0) *
                          static_cast<float>(SNAP_FAIL_SCALE));
  }
}

// ---- recall ---------------------------------------------------------------------------------------

void snap_recall(snap_struct a, snap_struct b, float part_2) {
  // Records from files and datagrams are checked here, so a bad one changes nothing at all.
  if (!snap_is_usable(a) || !snap_is_usable(b) || !std::isfinite(part_2)) return;
  snap_view_struct v;
  snap_decode(a, b, part_2, &v);
  const int p = v.p;
  const bool is_ios = net.use_ip[SNAP_IOS_DEST] != 0;
  flt_struct& f = flt[p];

  // The user's aircraft moves the scenery region first, so the local position below is worked
  // out against the origin the region then has.
  if (p == 0) check_for_shift(v.lat, v.lon);
  xdob_xyz_with_latlonel(&v.x, &v.y, &v.z, v.lat, v.lon, v.ele);

  if (f.update_type == 0) {
    mnw.locl_time = v.locl_time;
    mnw.totl_time = v.totl_time;
    f.dob_lat = v.lat;
    f.dob_lon = v.lon;
    f.dob_ele = v.ele;
    f.dob_x = v.x;
    f.dob_y = v.y;
    f.dob_z = v.z;
    f.P = v.P;
    f.Q = v.Q;
    f.R = v.R;
    f.vx = v.vx;
    f.vy = v.vy;
    f.vz = v.vz;
    f.psi = v.psi;
    f.the = v.the;
    f.phi = v.phi;
    init_quaternion(f.psi, f.the, f.phi, f.q);
    set_attitude_trig(f, con.degtorad);
  } else if (f.update_type == 2) {
    // A network aircraft is steered toward the received state: half the position error each
    // second on top of the received velocity, half the attitude error on top of the rates. A
    // state more than a kilometre off is taken at once.
    const float e_time = v.locl_time - mnw.locl_time;
    const float ex = static_cast<float>(v.x) - static_cast<float>(f.dob_x);
    const float ey = static_cast<float>(v.y) - static_cast<float>(f.dob_y);
    const float ez = static_cast<float>(v.z) - static_cast<float>(f.dob_z);
    const float e_psi = fltwrap(v.psi - f.psi, -180.0f, 180.0f);
    const float e_the = fltwrap(v.the - f.the, -180.0f, 180.0f);
    const float e_phi = fltwrap(v.phi - f.phi, -180.0f, 180.0f);
    if (!is_ios) mnw.locl_time = snap_clamp_float(mnw.locl_time + 0.01 * e_time);
    f.vx = snap_clamp_float(v.vx + 0.5 * ex);
    f.vy = snap_clamp_float(v.vy + 0.5 * ey);
    f.vz = snap_clamp_float(v.vz + 0.5 * ez);
    f.P = snap_clamp_float(v.P + 0.5 * e_phi);
    f.Q = snap_clamp_float(v.Q + 0.5 * (e_psi * f.sin_phi + e_the * f.cos_phi));
    f.R = snap_clamp_float(v.R + 0.5 * (e_psi * f.cos_phi - e_the * f.sin_phi));
    f.Prad = con.degtorad * f.P;
    f.Qrad = con.degtorad * f.Q;
    f.Rrad = con.degtorad * f.R;
    const double dist = std::sqrt(static_cast<double>(ex) * ex + static_cast<double>(ey) * ey +
                                  static_cast<double>(ez) * ez);
    if (dist > 1000.0) {
      f.dob_x = v.x;
      f.dob_y = v.y;
      f.dob_z = v.z;
      f.vx = v.vx;
      f.vy = v.vy;
      f.vz = v.vz;
    }
  }

  f.V_msc = snap_clamp_float(std::sqrt(static_cast<double>(f.vx) * f.vx +
                                       static_cast<double>(f.vy) * f.vy +
                                       static_cast<double>(f.vz) * f.vz));
  xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
  f.dob_lon = dobwrap(f.dob_lon, -180.0, 180.0);
  f.terrain_y_cg =
      return_terrain_y(static_cast<float>(f.dob_x), static_cast<float>(f.dob_z), p);

  const int em = snp_emer_index();
#define SNP_RECALL_HI_DEF(k, value, gate) \
  if (SNP_GATE_##gate) value = v.hi_defs[k];
  SNAP_HI_DEF_FIELDS(SNP_RECALL_HI_DEF)
#undef SNP_RECALL_HI_DEF

  if (p == 0) {
    for (int k = 0; k < 4; ++k) nav.Nfreq[k] = v.Nfreq[k];
  }

  // Flags: the aircraft's own for every slot, the cockpit's for the user's only.
#define SNP_RECALL_FLAG(bit, member, value, gate) \
  if (SNP_GATE_##gate) value = v.member;
  SNAP_FLAG_FIELDS(SNP_RECALL_FLAG)
#undef SNP_RECALL_FLAG
  for (int i = 0; i < SNAP_ENGINES; ++i) {
    flt_engn_struct* e = snp_flt_engine(p, i);
    if (e == nullptr) continue;
    e->burning_fuel = v.burning_fuel[i];
    e->burner_on = v.burner_on[i];
  }

#define SNP_RECALL_BYTE(n, coding, scale, member, value, gate) \
  if (SNP_GATE_##gate) value = v.member;
  SNAP_BYTE_FIELDS(SNP_RECALL_BYTE)
#undef SNP_RECALL_BYTE
  f.window_ice = f.inlet_ice = f.prop_ice = f.aoa_ice = v.frame_ice;
  f.pitot_ice[1] = f.pitot_ice[0] = v.frame_ice;
  for (int g = 0; g < SNAP_GEAR; ++g) {
    if (veh_gear_struct* vg = snp_veh_gear(p, g)) vg->dep_rat = v.dep_rat[g];
    if (flt_gear_struct* fg = snp_flt_gear(p, g)) fg->tire_vrt_def_veh = v.tire_vrt_def_veh[g];
  }
  for (int i = 0; i < 2; ++i) {
    if (flt_engn_struct* e = snp_flt_engine(p, i)) {
      e->cyclic_elev_disc_tilt = v.cyclic_elev_disc_tilt[i];
      e->cyclic_ailn_disc_tilt = v.cyclic_ailn_disc_tilt[i];
    }
  }
  // Only a steering index inside the gear list is written (see the saving side).
  if (flt_gear_struct* steer = snp_flt_gear(p, veh[p].gear_steer_EN)) steer->tire_steer = v.tire_steer;

  for (int i = 0; i < SNAP_ENGINES; ++i) {
    if (flt_engn_struct* e = snp_flt_engine(p, i)) {
#define SNP_RECALL_ENGINE(index, member) e->member = v.member[i];
      SNAP_ENGINE_FIELDS(SNP_RECALL_ENGINE)
#undef SNP_RECALL_ENGINE
    }
    if (!is_ios) f.fail_stat[i] = static_cast<char>(v.fail[i]);
  }

  for (int s = 0; s < 2; ++s) {
    env.boat_psi[s] = v.boat_psi[s];
    env.boat_x[s] = v.boat_x[s];
    env.boat_z[s] = v.boat_z[s];
  }

  // Stores still on their racks follow the aircraft to where it now is; a released one flies on.
  for (int w = 0; w < SNAP_WEAPONS; ++w) {
    if (!wpn_can_exist(p, w)) continue;
    const wpn_struct& wp = veh[p].wpn[static_cast<size_t>(w)];
    if (wp.free_flyer && wp.action_mode) continue;
    attach_weapon(p, w);
  }

  f.dob_ele = v.ele;
  for (int k = 0; k < 2; ++k) {
    f.ind_h_ft[k] = (nav.baro_setting_HG[k] - con.sl_P_pas * con.pasto_hg) * 1000.0f +
                    con.mtrstoft * static_cast<float>(f.dob_ele);
    f.ind_the_deg[k] = f.the;
    f.ind_phi_deg[k] = f.phi;
    f.ind_psi_mag[k] = f.psi + env.mag_var;
  }
  f.sbrk_rqst = f.sbrk_rat;
  f.h_path = f.psi;
}
