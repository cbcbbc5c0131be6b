/*
 * Puts a parsed recorder file into the running simulator and reads column values back for display.
 * The function fdr_ref ties a column number to a field of the live state and its unit factors, and
 * both storing and reading back go through it. FDR_apply sets the header conditions first, then
 * the timed lists, then writes each row into the live state and saves a snapshot of it, and loads
 * the aircraft only after the last row. The work is done on shared globals such as flt, veh, nav,
 * con, pat and fdr, so the order of these steps matters.
 */
#include "sim/windows/fdr_apply.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "aircraft/load_plane.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/scan.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "io/sound_paths.h"
#include "platform/files.h"
#include "sim/flight_start.h"
#include "sim/snapshot.h"
#include "sim/stg_struct.h"

fdr_state_struct fdr;

namespace {

// Where a column lives in the live state, and the factors between the file's unit and the
// field's.
struct fdr_ref_struct {
  // At most one of the three pointers is set, and it tells the field's type. All three null means
  // the column has no place in the live state: a store then does nothing and a read gives 0.
  float* f = nullptr;
  int* i = nullptr;
  double* d = nullptr;
  // The two factors must be inverses of each other, or a value stored and read back would come out
  // changed.
  float to_state = 1.0f;
  float to_file = 1.0f;
};

fdr_ref_struct ref_f(float* p, float to_state = 1.0f, float to_file = 1.0f) {
  fdr_ref_struct r;
  r.f = p;
  r.to_state = to_state;
  r.to_file = to_file;
  return r;
}
// Takes no factors: integer columns are codes, flags and frequencies, stored without unit
// conversion.
fdr_ref_struct ref_i(int* p) {
  fdr_ref_struct r;
  r.i = p;
  return r;
}
fdr_ref_struct ref_d(double* p, float to_state = 1.0f, float to_file = 1.0f) {
  fdr_ref_struct r;
  r.d = p;
  r.to_state = to_state;
  r.to_file = to_file;
  return r;
}

// An engine the aircraft does not have gives an empty reference, so the file's four columns per
// quantity can be stored whatever the engine count. The returned pointer goes into the engine list
// and holds only while that list keeps its size.
fdr_ref_struct fdr_engine_ref(int quantity, int e) {
  if (e >= int(flt[0].engn.size())) return {};
  flt_engn_struct& en = flt[0].engn[size_t(e)];
  switch (quantity) {
    case 0: return ref_f(&en.thro_ref);
    case 1: return ref_f(&en.N1);
    case 2: return ref_f(&en.N2);
    case 3: return ref_f(&en.EPR);
    case 4: return ref_f(&en.EGT);
    case 5: return ref_f(&en.FF_kgs, con.lbhtokgs, con.kgstolbh);
    case 6: return ref_f(&en.TRQ_nm, con.ftlbtonm, con.nmtoftlb);
    case 7: return ref_f(&en.prop_rsc, con.rpmtorsc, con.rsctorpm);
    default: return ref_f(&en.pitch_deg_ref);
  }
}

fdr_ref_struct fdr_gear_ref(int g) {
  if (g >= int(veh[0].gear.size())) return {};
  return ref_f(&veh[0].gear[size_t(g)].dep_rat);
}

fdr_ref_struct fdr_ref(int col) {
  if (col >= FDR_SINGLE && col < FDR_COLUMNS)
    return fdr_engine_ref((col - FDR_SINGLE) / FDR_ENGINES, (col - FDR_SINGLE) % FDR_ENGINES);
  flt_struct& f = flt[0];
  switch (col) {
    // Used only for reading back: fdr_store_at handles column 0 before it looks at the reference.
    case 0: return ref_f(&mnw.totl_time);
    case 1: return ref_f(&con.lcl_T_cel);
    case 2: return ref_d(&f.dob_lon);
    case 3: return ref_d(&f.dob_lat);
    case 4: return ref_d(&f.dob_ele, con.fttomtrs, con.mtrstoft);
    case 5: return ref_f(&f.y_agl_mtr, con.fttomtrs, con.mtrstoft);
    case 6: return ref_f(&f.FC_roll);
    case 7: return ref_f(&f.FC_ptch);
    case 8: return ref_f(&f.FC_hdng);
    case 9: return ref_f(&f.the);
    case 10: return ref_f(&f.phi);
    case 11: return ref_f(&f.psi);
    case 12: return ref_f(&f.ind_v_kts[0]);
    case 13: return ref_f(&f.ind_vvi_fpm[0]);
    case 14: return ref_f(&f.Mach);
    case 15: return ref_f(&f.alpha);
    case 16: return ref_i(&f.stall_warning);
    case 17: return ref_f(&f.handle_rat_req);
    case 18: return ref_f(&f.fla1_rat);
    case 19: return ref_f(&f.slat_rat);
    case 20: return ref_f(&f.sbrk_rat);
    case 21: return ref_i(&f.gear_handle);
    case 22:
    case 23:
    case 24: return fdr_gear_ref(col - 22);
    case 25: return ref_i(&nav.Nfreq[0]);
    case 26: return ref_i(&nav.Nfreq[1]);
    case 27: return ref_f(&nav.OBS_mag[0][0]);
    case 28: return ref_f(&nav.OBS_mag[1][0]);
    case 29: return ref_f(&nav.dme_dist_nm[0]);
    case 30: return ref_f(&nav.dme_dist_nm[1]);
    case 31: return ref_f(&nav.hdef_dots[0][0]);
    case 32: return ref_f(&nav.hdef_dots[1][0]);
    case 33: return ref_i(&nav.ntf[0][0]);
    case 34: return ref_i(&nav.ntf[1][0]);
    case 35: return ref_f(&nav.vdef_dots[0][0]);
    case 36: return ref_f(&nav.vdef_dots[1][0]);
    case 37: return ref_i(&nav.ovr_OM);
    case 38: return ref_i(&nav.ovr_MM);
    case 39: return ref_i(&nav.ovr_IM);
    case 40: return ref_i(&nav.mode_fdir);
    case 41: return ref_f(&nav.fd_ptch);
    case 42: return ref_f(&nav.fd_roll);
    case 43: return ref_i(&nav.km_is_mach);
    case 44: return ref_i(&nav.mode_thro);
    case 45: return ref_i(&nav.mode_hdng);
    case 46: return ref_i(&nav.mode_alt_);
    case 47: return ref_i(&nav.mode_hnav);
    case 48: return ref_i(&nav.mode_vnav);
    case 49: return ref_i(&nav.loc_is_back);
    case 50: return ref_f(&nav.asi_hold_kts_mac);
    case 51: return ref_f(&nav.hdg_hold_mag[0]);
    case 52: return ref_f(&nav.vvi_hold_fpm);
    case 53: return ref_f(&nav.alt_hold_ft_dial);
    case 54: return ref_f(&nav.baro_setting_HG[0]);
    case 55: return ref_f(&nav.radalt_bug_ft);
    case 56: return ref_i(&stg.ann_code[0]);
    case 57: return ref_i(&stg.ann_code[1]);
    case 58: return ref_i(&stg.BB_pullup);
    default: return {};
  }
}

constexpr int FDR_FREQ_MAX = 99999;  // hundredths of a megahertz

// Truncated toward zero like a C conversion, but a value beyond the int range stops at its end
// instead of being undefined.
int fdr_trunc(float v) {
  // Written as a negated comparison so that a NaN lands here too and becomes 0. The two limits are
  // the largest float magnitudes below 2^31, so whatever passes both tests fits an int.
  if (!(v > -2147483520.0f)) return v != v ? 0 : -2147483647 - 1;
  if (!(v < 2147483520.0f)) return 2147483647;
  return int(v);
}

// A huge value in the file's unit can overflow in the program's: it is then no number, which
// the file's numbers give as 0.
float fdr_convert(float value, float factor) {
  const float v = value * factor;
  return std::isfinite(v) ? v : 0.0f;
}

// The format may use one or both numbers, since printf ignores surplus arguments. Two floats of 39
// digits with their signs still fit the buffer along with the wind caption's words.
std::string fdr_format(const char* format, float a, float b = 0.0f) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, double(a), double(b));
  return buf;
}

// Joins what the parser refused or repaired into one text, parted by "; ", so the user dismisses a
// single alert instead of one per entry. With nothing to report, no alert is shown.
void fdr_refusal_alert(const fdr_file_struct& f, const std::string& path) {
  std::string what;
  const auto add = [&what](const std::string& s) { what += (what.empty() ? "" : "; ") + s; };
  if (!f.acft_refused.empty()) add("the aircraft \"" + f.acft_refused + "\" (kept the current one)");
  if (!f.tail_refused.empty()) add("a tail number longer than 39 characters");
  if (f.warn_refused > 0) add(std::to_string(f.warn_refused) + " warning sound path(s)");
  if (f.warn_dropped > 0)
    add(std::to_string(f.warn_dropped) + " warning(s) past the 101st, which have no sound slot");
  if (f.short_rows > 0)
    add(std::to_string(f.short_rows) + " DATA row(s) with fewer than 95 numbers, filled with 0");
  if (what.empty()) return;
  __MACIBM_alert(0, "Some entries of this flight data recorder file could not be used:", path,
                 what, "The rest of the file was read.", ALERT_WARN, "fdr_apply", __LINE__);
}

}  // namespace

namespace {

// Takes the reference ready made so that a caller with many rows can look it up once. The
// reference must be the one fdr_ref gives for the same col, because the special cases below go by
// the column number.
void fdr_store_at(const fdr_ref_struct& r, int col, float value, float start_time_of_day) {
  if (col == 0) {
    mnw.totl_time = value;
    mnw.locl_time = start_time_of_day + value;  // both finite and far below the float range
    return;
  }
  if (r.f != nullptr) *r.f = fdr_convert(value, r.to_state);
  if (r.i != nullptr) *r.i = fdr_trunc(value);
  if (r.d != nullptr) *r.d = double(fdr_convert(value, r.to_state));
  // A snapshot packs a NAV frequency with an ADF one as NAV * 1000 + ADF: a frequency no radio
  // tunes is held to five digits, so the packing cannot overflow.
  if (col == 25 || col == 26) *r.i = std::clamp(*r.i, 0, FDR_FREQ_MAX);
  // The file has no column for DME reception, so it is derived from the distance: 12.5 nm sets the
  // flag, 0 or a negative distance clears it.
  if (col == 29 || col == 30) nav.has_dme[col - 29] = value > 0.0f ? 1 : 0;
  // Set to 4 whatever the deflection is, a centred needle with 0 included.
  if (col == 31 || col == 32) nav.nav_type[col - 31] = 4;
}

}  // namespace

// Looks the column up on each call, which suits single values; FDR_apply uses its own table of
// references instead.
void FDR_store(int col, float value, float start_time_of_day) {
  fdr_store_at(fdr_ref(col), col, value, start_time_of_day);
}

// The reverse of FDR_store: the field times to_file, so an elevation kept in metres comes back in
// feet. Integer fields are only widened to float, and an absent engine or gear leg reads 0.
float FDR_live_value(int col) {
  const fdr_ref_struct r = fdr_ref(col);
  if (r.f != nullptr) return *r.f * r.to_file;
  if (r.i != nullptr) return float(*r.i);
  if (r.d != nullptr) return float(*r.d * r.to_file);
  return 0.0f;
}

void FDR_row_values(const snap_view_struct& v, float out[FDR_COLUMNS]) {
  // Every column gets its live value first and the snapshot's values then go over it. What is not
  // overwritten below, column 19, keeps the live value; without this pass it would be left
  // uninitialised.
  for (int col = 0; col < FDR_COLUMNS; ++col) out[col] = FDR_live_value(col);
  out[0] = v.totl_time;
  out[1] = v.lcl_T_cel;
  out[2] = float(v.lon);
  out[3] = float(v.lat);
  out[4] = float(v.ele * con.mtrstoft);
  // Five columns come out of hi_defs by index, and not in column order: columns 5, 12, 50, 53 and
  // 55 take entries 6, 5, 7, 9 and 8. A change to that array's layout has to be followed here.
  out[5] = v.hi_defs[6] * con.mtrstoft;
  out[6] = v.FC_roll;
  out[7] = v.FC_ptch;
  out[8] = v.FC_hdng;
  out[9] = v.the;
  out[10] = v.phi;
  out[11] = v.psi;
  out[12] = v.hi_defs[5];
  out[13] = v.ind_vvi_fpm;
  out[14] = v.Mach;
  out[15] = v.alpha;
  out[16] = float(v.stall_warning);
  out[17] = v.handle_rat_req;
  out[18] = v.fla1_rat;
  // 19, the slats: not in a snapshot.
  out[20] = v.sbrk_rat;
  out[21] = float(v.gear_handle);
  for (int g = 0; g < 3; ++g) out[22 + g] = v.dep_rat[g];
  for (int k = 0; k < 2; ++k) {
    out[25 + k] = float(v.Nfreq[k]);
    out[27 + k] = v.OBS_mag[k];
    out[29 + k] = v.dme_dist_nm[k];
    out[31 + k] = v.hdef_dots[k];
    out[33 + k] = float(v.ntf[k]);
    out[35 + k] = v.vdef_dots[k];
  }
  out[37] = float(v.ovr_OM);
  out[38] = float(v.ovr_MM);
  out[39] = float(v.ovr_IM);
  out[40] = float(v.mode_fdir);
  out[41] = v.fd_ptch;
  out[42] = v.fd_roll;
  out[43] = float(v.km_is_mach);
  out[44] = float(v.mode_thro);
  out[45] = float(v.mode_hdng);
  out[46] = float(v.mode_alt_);
  out[47] = float(v.mode_hnav);
  out[48] = float(v.mode_vnav);
  out[49] = float(v.loc_is_back);
  out[50] = v.hi_defs[7];
  out[51] = v.hdg_hold_mag;
  out[52] = v.vvi_hold_fpm;
  out[53] = v.hi_defs[9];
  out[54] = v.baro_setting_HG;
  out[55] = v.hi_defs[8];
  out[56] = float(v.ann_code[0]);
  out[57] = float(v.ann_code[1]);
  out[58] = float(v.BB_pullup);
  for (int e = 0; e < FDR_ENGINES; ++e) {
    // The inverse of the split in fdr_ref: quantity 5 of engine 1 is 59 + 4 * 5 + 1 = column 80.
    const auto at = [e](int quantity) { return FDR_SINGLE + FDR_ENGINES * quantity + e; };
    out[at(0)] = v.thro_ref[e];
    out[at(1)] = v.N1[e];
    out[at(2)] = v.N2[e];
    out[at(3)] = v.EPR[e];
    out[at(4)] = v.EGT[e];
    out[at(5)] = v.FF_kgs[e] * con.kgstolbh;
    out[at(6)] = v.TRQ_nm[e] * con.nmtoftlb;
    out[at(7)] = v.prop_rsc[e] * con.rsctorpm;
    out[at(8)] = v.pitch_deg_ref[e];
  }
}

void FDR_apply(const fdr_file_struct& f, const std::string& path, int load_files) {
  if (!f.readable) return;
  if (f.version != FDR_VERSION) {
    // A file the user picked in a browser must not end the simulator: say so and read nothing.
    __MACIBM_alert(0, "The following file is the wrong version for this version of Aviorna:",
                   path, "Throw that file away.", "", ALERT_WARN, "fdr_apply", __LINE__);
    return;
  }
  zero_path();
  pat.start_time_of_day = FDR_NOON;
  pat.got_file = 1;
  // Back to "no rows", so the first row saved below gets index 0.
  fdr.f_max = -1;

  // Only the path is set here, the program's folder in front of the file's relative one. The
  // aircraft itself is loaded after the rows. A header entry the file lacks leaves its condition
  // and caption as they were.
  if (f.has_acft) {
    fdr.acf_name = f.acft;
    std::string acf = app_path + f.acft;
    set_dir_chars(&acf);
    C_to_C(acf.c_str(), veh[0].path, int(sizeof veh[0].path));
  }
  if (f.has_tail) fdr.tail_num = f.tail;
  if (f.has_time) fdr.time_str = f.time_str;
  if (f.has_date) {
    fdr.date_str = f.date_str;
    mnw.locl_date_jan1 = f.date_jan1;
  }
  if (f.has_pres) {
    con.sl_P_pas = fdr_convert(f.pres_inhg, con.hg_topas);
    // The caption is made from the stored pressure, not the file's text, so it shows what is in
    // force: an entry whose conversion overflowed reads 0.00.
    fdr.pres_str = fdr_format("%3.2f", con.sl_P_pas * con.pasto_hg);
  }
  if (f.has_temp) {
    // For example 59 F gives (59 - 32) / 1.8 = 15 C, and the caption turns it back into 59.
    con.sl_T_cel = (f.temp_f - 32.0f) / 1.8f;
    fdr.temp_str = fdr_format("%1.0f", con.sl_T_cel * 1.8f + 32.0f);
  }
  if (f.has_wind) {
    // The file gives one wind only, so all layers get it and the caption can read it from layer 0.
    for (int k = 0; k < ATM_WIND_LAYERS; ++k) {
      atm.set_wind_dir_mag[k] = f.wind_dir;
      atm.set_wind_spd_kts[k] = f.wind_kts;
    }
    fdr.wind_str = fdr_format("%1.0f deg @ %1.0f kt", atm.set_wind_dir_mag[0],
                              atm.set_wind_spd_kts[0]);
  }

  for (size_t k = 0; k < f.warn.size(); ++k) {
    // The warning sounds share the outside-sound slots with the network's: a path loaded before
    // keeps its slot, and a path refused or past the last slot plays nothing.
    const int slot = load_files ? SOUND_path_slot(f.warn[k].text) : FDR_WARN_SLOT + int(k);
    if (slot < 0) continue;
    pat.warn.push_back({f.warn[k].time, slot});
  }
  for (const fdr_timed_text_struct& t : f.text) pat.text.push_back({t.time, t.text});
  for (const fdr_timed_text_struct& m : f.mark) pat.mark.push_back({m.time, m.text});
  // Entries are start and end pairs; the k + 1 test keeps an odd last number from being read as
  // half a pair.
  for (size_t k = 0; k + 1 < f.evnt.size(); k += 2) pat.evnt.push_back({f.evnt[k], f.evnt[k + 1]});

  // Where each column goes is the same for every row (the aircraft and its engines and gear stay
  // as they are while the file is put in), so it is looked up once for the thousands of rows.
  fdr_ref_struct refs[FDR_COLUMNS];
  for (int col = 0; col < FDR_COLUMNS; ++col) refs[col] = fdr_ref(col);
  for (const fdr_row_struct& row : f.rows) {
    for (int col = 0; col < FDR_COLUMNS; ++col)
      fdr_store_at(refs[col], col, row.v[col], row.start_time_of_day);
    // Snapshots stop at index 5999. When the file has more rows, the parser passes its last one as
    // a 6001st: it is stored above, so the live state ends there, but it gets no snapshot.
    if (fdr.f_max < FDR_ROWS_MAX - 1) {
      ++fdr.f_max;
      snap_save(&pat.snap[fdr.f_max], 0);
    }
  }
  // Replaces the noon set at the start with the file's last TIME. The rows did not need it, since
  // each carries the start time that was in force when it was read.
  pat.start_time_of_day = f.start_time_of_day;

  // Has to stay behind the row loop, which relies on the aircraft not changing under its
  // references.
  if (load_files) load_plane(0, 0);
  // A tail number too long for the record leaves the aircraft its own.
  if (f.tail_refused.empty())
    C_to_C(fdr.tail_num.c_str(), veh[0].tailnum, int(sizeof veh[0].tailnum));
  fdr_refusal_alert(f, path);
}

int FDR_read_file(const std::string& path) {
  // Binary mode hands over the line ends as they are in the file; the parser handles CR, LF and CR
  // LF itself.
  plat_ifstream_class file(path, std::ios::in | std::ios::binary);
  if (!file.is_open()) return 0;
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  fdr_file_struct parsed;
  FDR_parse(bytes, &parsed);
  // A file that opens but does not start with an "I" or "A" line also returns 0. One with the
  // wrong version returns 1, because FDR_apply has told the user by then.
  if (!parsed.readable) return 0;
  FDR_apply(parsed, path);
  return 1;
}
