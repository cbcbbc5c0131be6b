// The field serializer, the resolution file and the shared blocks of the main preferences list.
#include "core/prefs_io.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "core/util.h"

static_assert(std::endian::native == std::endian::little,
              "binary program files are written in the order their 'i' letter names");

// The name a failed text number is reported under. Normally "io", which makes the failure the
// fatal scanning alert; a reader that handles a short file itself switches to "prefs", the name
// that fails quietly.
static const std::string scan_name_fatal = "io";
static const std::string scan_name_quiet = "prefs";
static const std::string* scan_name = &scan_name_fatal;

// 1 when the last value the text writer put out ended in a character that the next value would
// touch.
static int text_touch = 0;

static std::istream& in_stream() { return inf[inf_use]; }
static int in_bin() { return inf_is_bin[inf_use]; }

void io_text_separated() { text_touch = 0; }

PREF_quiet_scan_class::PREF_quiet_scan_class() : was_(scan_name) { scan_name = &scan_name_quiet; }
PREF_quiet_scan_class::~PREF_quiet_scan_class() {
  scan_name = static_cast<const std::string*>(was_);
}

// One text value of n characters; a blank first when it would touch the previous one.
static void text_put(const char* s, int n) {
  if (n <= 0) return;
  if (text_touch && s[0] != ' ') ouf.put(' ');
  ouf.write(s, n);
  text_touch = 1;
}

static void bin_put(const void* p, int n) { ouf.write(static_cast<const char*>(p), n); }

// ---- the serializer ----------------------------------------------------------------------------

void int_io(int apply, int* io, int opr) {
  if (opr == PREF_READ) {
    std::istream& in = in_stream();
    const int bin = in_bin();
    const int v = int_scan(in, bin, rev_inf_bin, bin ? scan_name_quiet : *scan_name);
    if (apply && !in.fail()) *io = v;
  } else if (opr == PREF_WRITE) {
    if (ouf_is_bin) {
      bin_put(io, 4);
    } else {
      char s[16];
      text_put(s, std::snprintf(s, sizeof s, "%6d", *io));
    }
  }
}

void uin_io(int apply, unsigned int* io, int opr) {
  if (opr == PREF_READ) {
    std::istream& in = in_stream();
    const int bin = in_bin();
    const unsigned int v = uin_scan(in, bin, rev_inf_bin, bin ? scan_name_quiet : *scan_name);
    if (apply && !in.fail()) *io = v;
  } else if (opr == PREF_WRITE) {
    if (ouf_is_bin) {
      bin_put(io, 4);
    } else {
      char s[16];
      text_put(s, std::snprintf(s, sizeof s, "%6u", *io));
    }
  }
}

void flt_io(int apply, float* io, int opr) {
  if (opr == PREF_READ) {
    std::istream& in = in_stream();
    const int bin = in_bin();
    const float v = flt_scan(in, bin, rev_inf_bin, bin ? scan_name_quiet : *scan_name);
    if (apply && !in.fail() && std::isfinite(v)) *io = v;
  } else if (opr == PREF_WRITE) {
    if (ouf_is_bin) {
      bin_put(io, 4);
    } else {
      char s[64];
      text_put(s, std::snprintf(s, sizeof s, "%12.6f", static_cast<double>(*io)));
    }
  }
}

void dob_io(int apply, double* io, int opr) {
  if (opr == PREF_READ) {
    std::istream& in = in_stream();
    const int bin = in_bin();
    const double v = dob_scan(in, bin, rev_inf_bin, bin ? scan_name_quiet : *scan_name);
    if (apply && !in.fail() && std::isfinite(v)) *io = v;
  } else if (opr == PREF_WRITE) {
    if (ouf_is_bin) {
      bin_put(io, 8);
    } else {
      // The widest double in fixed notation has 309 digits before the point.
      char s[400];
      const int n = std::snprintf(s, sizeof s, "%12.6f", *io);
      text_put(s, n < static_cast<int>(sizeof s) ? n : static_cast<int>(sizeof s) - 1);
    }
  }
}

void byt_io(int apply, unsigned char* io, int opr) {
  if (opr == PREF_READ) {
    std::istream& in = in_stream();
    const int bin = in_bin();
    const char c = chr_scan(in, bin, bin ? scan_name_quiet : *scan_name);
    if (apply && !in.fail()) *io = static_cast<unsigned char>(c);
  } else if (opr == PREF_WRITE) {
    const char c = static_cast<char>(*io);
    if (ouf_is_bin)
      bin_put(&c, 1);
    else
      text_put(&c, 1);
  }
}

// Texts wider than the fixed fields any format uses are still read in full; the buffer for them
// is made on demand.
static constexpr int STR_IO_LOCAL = 512;

void str_io(int apply, char* io, int opr, int dim) {
  if (dim < 1) return;
  if (opr == PREF_READ) {
    char local[STR_IO_LOCAL];
    std::string wide;
    char* buf = local;
    if (dim > STR_IO_LOCAL) {
      wide.assign(static_cast<size_t>(dim), '\0');
      buf = wide.data();
    }
    std::istream& in = in_stream();
    if (in_bin()) {
      // A field cut off by the end of the file is not used at all.
      if (!in.read(buf, dim)) return;
    } else {
      wrd_scan(in, buf, dim, 0);
    }
    // An unterminated field in a damaged file must not run into whatever follows it.
    buf[dim - 1] = 0;
    if (apply) C_to_C(buf, io, dim);
  } else if (opr == PREF_WRITE) {
    const int n = static_cast<int>(strnlen(io, static_cast<size_t>(dim - 1)));
    if (ouf_is_bin) {
      // The bytes after the text are zeros, never what the variable held before: files are
      // shared, and older paths, names and addresses must not travel with them.
      bin_put(io, n);
      static const char zeros[STR_IO_LOCAL] = {};
      for (int left = dim - n; left > 0; left -= STR_IO_LOCAL)
        bin_put(zeros, left < STR_IO_LOCAL ? left : STR_IO_LOCAL);
    } else {
      text_put(io, n);
    }
  }
}

namespace {
// The first path of the current write that lay outside the installation folder.
std::string g_refused_path;
bool g_path_refused = false;
}  // namespace

void path_io(int apply, char* io, int opr, int dim) {
  if (dim < 1) return;
  if (opr == PREF_READ) {
    std::string local(static_cast<size_t>(dim), '\0');
    str_io(1, local.data(), opr, dim);
    // A field the file does not hold (cut short) leaves the variable as it was.
    if (!apply || in_stream().fail()) return;
    C_to_C(held_path(local.c_str()).c_str(), io, dim);
  } else if (opr == PREF_WRITE) {
    const std::string held(io, strnlen(io, static_cast<size_t>(dim - 1)));
    std::string stored;
    if (!stored_path(held, &stored)) {
      if (!g_path_refused) g_refused_path = held;
      g_path_refused = true;
      stored.clear();
    }
    std::string local(static_cast<size_t>(dim), '\0');
    C_to_C(stored.c_str(), local.data(), dim);
    str_io(apply, local.data(), opr, dim);
  }
}

int PREF_finish_write() {
  if (!g_path_refused) return ouf_close();
  g_path_refused = false;
  ouf.discard();
  OUF_save_alert(g_refused_path);
  return 0;
}

// ---- the resolution file -----------------------------------------------------------------------

namespace {
// The eight resolution fields, moved as one group so that a short file changes none of them.
struct res_fields_struct {
  int x_res_req, y_res_req, col_res_req, set_res_req, lang, keylist_up;
  float prd_FM, prd_UI;
};

res_fields_struct res_from_mnw() {
  return {mnw.x_res_req, mnw.y_res_req, mnw.col_res_req, mnw.set_res_req,
          mnw.lang,      mnw.keylist_up, mnw.prd_FM,     mnw.prd_UI};
}

void res_to_mnw(const res_fields_struct& r) {
  mnw.x_res_req = r.x_res_req;
  mnw.y_res_req = r.y_res_req;
  mnw.col_res_req = r.col_res_req;
  mnw.set_res_req = r.set_res_req;
  mnw.lang = r.lang;
  mnw.keylist_up = r.keylist_up;
  mnw.prd_FM = r.prd_FM;
  mnw.prd_UI = r.prd_UI;
}

void res_fields_io(res_fields_struct* r, int opr) {
  int_io(1, &r->x_res_req, opr);
  int_io(1, &r->y_res_req, opr);
  int_io(1, &r->col_res_req, opr);
  int_io(1, &r->set_res_req, opr);
  int_io(1, &r->lang, opr);
  int_io(1, &r->keylist_up, opr);
  flt_io(1, &r->prd_FM, opr);
  flt_io(1, &r->prd_UI, opr);
}

constexpr int LANG_COUNT = 7;  // language folders 0..6
}  // namespace

void set_resolution_defaults() {
  mnw.x_res_req = 1024;
  mnw.y_res_req = 768;
  mnw.col_res_req = 32;
  mnw.set_res_req = 0;
  mnw.lang = -1;
  mnw.keylist_up = 1;
  mnw.prd_FM = 0.02f;
  mnw.prd_UI = 0.02f;
}

int handle_res_prefs(int opr, std::string stl_path) {
  int open_ok = 0;
  if (opr == PREF_READ) {
    open_ok = inf_open(stl_path, FTYPE_ANY, PREFS_VERSION, 0);
    if (open_ok) {
      res_fields_struct r = res_from_mnw();
      // An interrupted save leaves a short file; it must not stop every program from starting,
      // so it counts as no file at all.
      scan_name = &scan_name_quiet;
      res_fields_io(&r, PREF_READ);
      scan_name = &scan_name_fatal;
      if (in_stream().fail()) {
        open_ok = 0;
        if (xer.is_open())
          xer << "The resolution preferences could not be read in full; start-up values kept: "
              << stl_path << "\n";
      } else {
        if (r.lang < 0 || r.lang >= LANG_COUNT) r.lang = -1;
        res_to_mnw(r);
      }
      inf[inf_use].close();
    }
  } else if (opr == PREF_WRITE) {
    open_ok = ouf_open(stl_path, FTYPE_ANY, PREFS_VERSION);
    if (open_ok) {
      io_text_separated();
      res_fields_struct r = res_from_mnw();
      res_fields_io(&r, PREF_WRITE);
      open_ok = ouf_close();
    }
  } else {
    return 0;
  }

  if (mnw.x_res_req < 1024 || mnw.x_res_req > 9999) mnw.x_res_req = 1024;
  if (mnw.y_res_req < 768 || mnw.y_res_req > 9999) mnw.y_res_req = 768;
  if (opr == PREF_READ) {
    mnw.x_res_now = mnw.x_res_req;
    mnw.y_res_now = mnw.y_res_req;
    mnw.col_res_now = mnw.col_res_req;
    mnw.set_res_now = mnw.set_res_req;
  }
  return open_ok;
}

// ---- blocks 1 to 5 of the main list ------------------------------------------------------------

static constexpr int CLD_TYPE_MAX = 5;

void prefs_main_blocks_1_to_5(int isprf, int opr) {
  int reserved = 0;

  // 1. Always: the user's aircraft, airport and time of day.
  str_io(1, veh[0].name, opr, sizeof veh[0].name);
  path_io(1, veh[0].path, opr, sizeof veh[0].path);
  str_io(1, msc.apt_id_str, opr, MSC_APT_ID_CHARS);
  str_io(1, msc.log_pilot, opr, MSC_LOG_PILOT_CHARS);
  int_io(1, &msc.lcl_rwy_ram, opr);
  int_io(1, &msc.backwards, opr);
  int_io(1, &msc.show_hotspots, opr);
  flt_io(1, &mnw.zulu_time, opr);
  int_io(1, &mnw.locl_date_jan1, opr);

  // 2. Preferences only: sound, movies, view, data output, joysticks, network.
  int_io(isprf, &mnw.use_sys_time, opr);
  int_io(0, &reserved, opr);
  int_io(isprf, &mnw.sound_on, opr);
  int_io(isprf, &mnw.voice_on, opr);
  int_io(isprf, &mnw.headset_on, opr);
  int_io(isprf, &mnw.radio_chatter_on, opr);
  flt_io(isprf, &mnw.vol_rat, opr);
  int_io(isprf, &mnw.movie_dx, opr);
  int_io(isprf, &mnw.movie_dy, opr);
  flt_io(isprf, &mnw.movie_framerate, opr);
  flt_io(isprf, &ren.FOV, opr);
  flt_io(isprf, &ren.off_lat_rat, opr);
  flt_io(isprf, &ren.off_vrt_rat, opr);
  flt_io(isprf, &ren.off_lat_deg, opr);
  flt_io(isprf, &ren.off_vrt_deg, opr);
  flt_io(isprf, &ren.sel_cld_num_rat, opr);
  flt_io(isprf, &ren.sel_cld_rad_rat, opr);
  int_io(isprf, &ren.draw_shadows, opr);
  int_io(isprf, &ren.elum_renders, opr);
  int_io(isprf, &ren.elum_dx, opr);
  int_io(isprf, &ren.elum_dy, opr);
  flt_io(isprf, &ren.elum_ref_psi, opr);
  flt_io(isprf, &ren.elum_ref_the, opr);
  flt_io(isprf, &ren.elum_ref_phi, opr);
  flt_io(isprf, &ren.off_phi_deg, opr);
  for (int i = 0; i < MNW_DATA_SETS; i++) int_io(isprf, &mnw.Binet[i], opr);
  for (int i = 0; i < MNW_DATA_SETS; i++) int_io(isprf, &mnw.Bdisk[i], opr);
  for (int i = 0; i < MNW_DATA_SETS; i++) int_io(isprf, &mnw.Bgraf[i], opr);
  for (int i = 0; i < MNW_DATA_SETS; i++) int_io(isprf, &mnw.Breal[i], opr);
  for (int i = 0; i < MNW_PART_REPORTS; i++) int_io(isprf, &mnw.Psumm[i], opr);
  for (int i = 0; i < MNW_PFC_THROTTLES; i++) flt_io(isprf, &mnw.PFC_thro_min[i], opr);
  for (int i = 0; i < MNW_PFC_THROTTLES; i++) flt_io(isprf, &mnw.PFC_thro_max[i], opr);
  for (int i = 0; i < MNW_RAW_AXES; i++) int_io(isprf, &mnw.joy_AXIS_use[i], opr);
  for (int i = 0; i < MNW_BUTTONS; i++) int_io(isprf, &mnw.joy_BUTN_use[i], opr);
  for (int i = 0; i < MNW_RAW_AXES; i++) int_io(isprf, &mnw.joy_rev_axis[i], opr);
  for (int i = 0; i < MNW_RAW_AXES; i++) flt_io(isprf, &mnw.lo_raw_dat[i], opr);
  for (int i = 0; i < MNW_RAW_AXES; i++) flt_io(isprf, &mnw.hi_raw_dat[i], opr);
  for (int i = 0; i < MNW_CURVE_AXES; i++) flt_io(isprf, &mnw.joy_null_rat[i], opr);
  for (int i = 0; i < MNW_CURVE_AXES; i++) flt_io(isprf, &mnw.joy_power_rat[i], opr);
  for (int i = 0; i < MNW_CURVE_AXES; i++) flt_io(isprf, &mnw.damp_rat[i], opr);
  int_io(isprf, &net.ser_com_PFC, opr);
  int_io(isprf, &net.ser_com_NMEA, opr);
  flt_io(isprf, &net.data_rate, opr);
  for (int i = 0; i < NET_DEST_MAX; i++) int_io(isprf, &net.use_ip[i], opr);
  for (int i = 0; i < NET_DEST_MAX; i++) str_io(isprf, net.their_ip_str[i], opr, NET_IP_CHARS);
  for (int i = 0; i < NET_DEST_MAX; i++)
    str_io(isprf, net.their_port_str[i], opr, NET_PORT_CHARS);

  // 3. Always: clouds and wind layers.
  for (int i = 0; i < ATM_CLOUD_LAYERS; i++) int_io(1, &atm.cld_type[i], opr);
  for (int i = 0; i < ATM_CLOUD_LAYERS; i++) flt_io(1, &atm.tops_h_MSL[i], opr);
  for (int i = 0; i < ATM_CLOUD_LAYERS; i++) flt_io(1, &atm.base_h_MSL[i], opr);
  for (int i = 0; i < ATM_WIND_LAYERS; i++) flt_io(1, &atm.set_wind_alt_mtrs[i], opr);
  for (int i = 0; i < ATM_WIND_LAYERS; i++) flt_io(1, &atm.set_wind_dir_mag[i], opr);
  for (int i = 0; i < ATM_WIND_LAYERS; i++) flt_io(1, &atm.set_wind_spd_kts[i], opr);
  for (int i = 0; i < ATM_WIND_LAYERS; i++) flt_io(1, &atm.set_shear_dir[i], opr);
  for (int i = 0; i < ATM_WIND_LAYERS; i++) flt_io(1, &atm.set_shear_spd_kts[i], opr);
  for (int i = 0; i < ATM_WIND_LAYERS; i++) flt_io(1, &atm.set_turb_inc[i], opr);

  // 4. Preferences only: the weather-report download.
  int_io(isprf, &atm.download_rwx, opr);
  int_io(isprf, &atm.use_rwx, opr);
  flt_io(isprf, &atm.rwx_check_minutes, opr);
  flt_io(isprf, &atm.rwx_max_vis_nm, opr);

  // 5. Always: weather, sea, runway and the planet.
  flt_io(1, &atm.rain_set, opr);
  flt_io(1, &atm.tstm_set, opr);
  flt_io(1, &atm.wind_tbl, opr);
  flt_io(1, &atm.burst_prob, opr);
  flt_io(1, &atm.vis_rep, opr);
  flt_io(1, &atm.wave_height, opr);
  flt_io(1, &atm.wave_length, opr);
  flt_io(1, &atm.wave_speed, opr);
  int_io(1, &atm.wave_dir, opr);
  flt_io(1, &atm.wave_length_to_height, opr);
  int_io(1, &atm.meteorite_code, opr);
  int_io(1, &atm.rway_fric_code, opr);
  int_io(1, &atm.rway_patchy, opr);
  flt_io(1, &atm.therm_prt, opr);
  flt_io(1, &atm.therm_vvi_fpm, opr);
  int_io(1, &atm.plot_aurora, opr);
  flt_io(1, &con.sl_P_pas, opr);
  flt_io(1, &con.sl_T_cel, opr);
  flt_io(1, &con.sl_r_met, opr);
  flt_io(1, &con.planet_rad, opr);
  flt_io(1, &con.planet_mu_air, opr);
  flt_io(1, &con.planet_rho_water, opr);
  flt_io(1, &con.planet_mu, opr);
  int_io(1, &con.metric_temp, opr);
  int_io(1, &con.metric_press, opr);

  // The cloud type indexes the sky's tables: a damaged or shared file must not reach past them.
  if (opr == PREF_READ)
    for (int i = 0; i < ATM_CLOUD_LAYERS; i++)
      atm.cld_type[i] = intlim(atm.cld_type[i], 0, CLD_TYPE_MAX);
}
