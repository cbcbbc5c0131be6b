// Program start-up and shut-down shared by the five programs. The window and OpenGL steps join
// these once the programs open a window; until then start-up ends after the preferences.
#include "shell/macibm_init.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>

#include "core/alert.h"
#include "core/app_paths.h"
#include "core/helpers.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "platform/files.h"
#include "platform/random.h"
#include "sim/ogl_color.h"

static void (*g_clear_stg)() = nullptr;

void MACIBM_set_settings_clear(void (*clear_stg)()) { g_clear_stg = clear_stg; }

static unsigned char* align16(unsigned char* p) {
  auto a = reinterpret_cast<std::uintptr_t>(p);
  return p + ((16 - (a & 15)) & 15);
}

void MACIBM_align_image_areas() {
  scratch_array = align16(scratch_array_storage);
  if (is_sim())
    for (int i = 0; i < COCKPIT_IMAGES; ++i) cockpit_array[i] = align16(cockpit_array_storage[i]);
}

template <typename T>
static void zero(T& record) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(static_cast<void*>(&record), 0, sizeof(T));
}

void MACIBM_clear_records() {
  zero(con);
  zero(mnw);
  zero(ren);
  zero(env);
  zero(atm);
  zero(nav);
  zero(msc);
  if (g_clear_stg) g_clear_stg();
  zero(net);
  if (is_sim()) {
    for (int p = 0; p < ACF_SLOTS; ++p) clear_acf(p);
    for (int p = 0; p < ACF_SLOTS; ++p) clear_flt(p);
  }
  zero(net_data);
  zero(net_papt);
  zero(net_vehN);
  zero(net_veh1);
  zero(net_vehA);
  zero(net_stat);
  zero(net_snap);
}

static void open_log(std::ofstream& log, const char* name) {
  log.open(PLAT_app_folder() + name, std::ios::out | std::ios::trunc);
  log << std::setiosflags(std::ios::fixed);
}

void MACIBM_open_logs() {
  open_log(xer, "Error.out");
  open_log(dat, "Data.out");
  if (is_sim()) open_log(cyc, "Aviorna.out");
  xer << MACIBM_BANNER << " compiled on " << __DATE__ << " " << __TIME__ << "\n";
  xer.flush();
  inf_use = 0;
}

void MACIBM_fill_random() {
  for (float& r : randrat) r = static_cast<float>(PLAT_rand()) * 0.9999f / 32767.0f;
  // Then the generator moves on by an amount that depends on how long start-up took; it is never
  // seeded, so the table above is the same in every run.
  float flt_seed = time_sec();
  while (flt_seed > 32000.0f) {
    flt_seed *= 0.5f;
    PLAT_rand();
  }
  int int_seed = static_cast<int>(flt_seed);
  for (int i = 0; i < int_seed % 100; ++i) PLAT_rand();
}

void MACIBM_find_paths() { APP_set_paths(PLAT_app_folder()); }

// Inverses are taken in extended precision and stored single, like every constant here.
static float inv(float v) { return static_cast<float>(1.0L / static_cast<long double>(v)); }

void MACIBM_set_constants() {
  ins_size = 1.0f;

  con.pi = 3.1415927f;
  con.pim2 = 6.2831855f;
  con.pid2 = 1.5707964f;
  con.R = 287.0f;
  con.c = 2.99792448e8f;
  con.g = 9.7982788f;
  con.lb_per_gallon_gas = 6.25f;
  con.lbstokgs = 0.4535925f;
  con.kgstolbs = inv(con.lbstokgs);
  con.fttomtrs = 0.3048f;
  con.mtrstoft = inv(con.fttomtrs);
  con.hptowatt = 745.7f;
  con.watttohp = inv(con.hptowatt);
  con.radtodeg = 180.0f / con.pi;
  con.degtorad = inv(con.radtodeg);
  con.ktstofps = 1.6878098f;
  con.fpstokts = inv(con.ktstofps);
  con.ktstomsc = con.ktstofps * con.fttomtrs;
  con.msctokts = inv(con.ktstomsc);
  con.rpmtorsc = con.degtorad * 6.0f;
  con.rsctorpm = inv(con.rpmtorsc);
  con.fpmtomsc = con.fttomtrs / 60.0f;
  con.msctofpm = inv(con.fpmtomsc);
  con.nmtomtrs = con.fttomtrs * 6076.1155f;
  con.mtrstonm = inv(con.nmtomtrs);
  con.sftosmtr = con.fttomtrs * con.fttomtrs;
  con.smtrtosf = inv(con.sftosmtr);
  con.lbstontn = con.lbstokgs * con.g;
  con.ntntolbs = inv(con.lbstontn);
  con.ftlbtonm = con.lbstontn * con.fttomtrs;
  con.nmtoftlb = inv(con.ftlbtonm);
  con.endtomed = con.g * con.lbstokgs /
                 (con.fttomtrs * con.fttomtrs * con.fttomtrs * con.fttomtrs);
  con.medtoend = inv(con.endtomed);
  con.enptomep = con.lbstontn / con.sftosmtr;
  con.meptoenp = inv(con.enptomep);
  con.enItomtI = con.sftosmtr * con.lbstokgs;
  con.mtltoenl = inv(con.enItomtI);
  con.nm_to_sm = 1.1507795f;
  con.sm_to_nm = inv(con.nm_to_sm);
  con.pasto_hg = 0.00029528743f;
  con.hg_topas = inv(con.pasto_hg);
  con.milto_hg = 0.029528745f;
  con.hg_tomil = inv(con.milto_hg);
  con.lbhtokgs = con.lbstokgs / 3600.0f;
  con.kgstolbh = inv(con.lbhtokgs);

  for (int i = 0; i <= 360; ++i) {
    lookup_sin[i] = std::sin(static_cast<float>(i) * con.degtorad);
    lookup_cos[i] = std::cos(static_cast<float>(i) * con.degtorad);
  }
  ren.current_alpha = 1.0f;
  OGL_set_fixed_colors();
  // Gamma 1.8 images shown at 2.2.
  for (int i = 0; i < 256; ++i)
    win_gamma[i] = static_cast<unsigned char>(
        static_cast<int>(255.0 * std::pow(i / 255.0, 0.8181818) + 0.5));
}

void MACIBM_read_resolution() {
  mnw.x_res_req = 1024;
  mnw.y_res_req = 768;
  mnw.col_res_req = 32;
  mnw.tex_res = 3;
  mnw.lang = -1;
  mnw.keylist_up = 1;
  mnw.prd_FM = 0.02f;
  mnw.prd_UI = 0.02f;
  handle_res_prefs(PREF_READ, res_path);
}

static void finishup_for_alert() { MACIBM_finishup(0); }

void MACIBM_init() {
  MACIBM_set_alert_shutdown(finishup_for_alert);
  MACIBM_align_image_areas();
  MACIBM_clear_records();
  MACIBM_open_logs();
  MACIBM_fill_random();
  MACIBM_find_paths();
  THREAD_Init();
  MACIBM_set_constants();
  MACIBM_read_resolution();
}

static void close_log(std::ofstream& log, const char* name) {
  if (!log.is_open()) return;
  log.close();
  // Nothing is left to report a failed close to but the error log itself, or stderr.
  if (log.fail() && &log != &xer && xer.is_open()) xer << "Could not close " << name << "\n";
}

void MACIBM_finishup(int is_normal_exit) {
  THREAD_Cleanup();
  if (is_normal_exit) handle_res_prefs(PREF_WRITE, res_path);
  close_log(cyc, "Aviorna.out");
  close_log(dat, "Data.out");
  close_log(xer, "Error.out");
}

int MACIBM_run(void (*clear_stg)()) {
  try {
    MACIBM_set_settings_clear(clear_stg);
    MACIBM_init();
    MACIBM_finishup(1);
  } catch (const XException& e) {
    e.ReportAndQuit();
  }
  return 0;
}
