// Program start-up and shut-down shared by the five programs: from nothing to a full-screen
// window with an OpenGL context, probed driver, interface textures, menus and language texts;
// and back.
#include "shell/macibm_init.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <iomanip>
#include <iostream>

#include "core/alert.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/data_struct.h"
#include "core/file_io.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/hook_table.h"
#include "core/inet_struct.h"
#include "core/mem_map.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/net_records.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "core/tex_refs.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/movie.h"
#include "platform/quit_watch.h"
#include "platform/random.h"
#include "platform/sdl_app.h"
#include "shell/alert_window.h"
#include "shell/event_proc.h"
#include "shell/lang_texts.h"
#include "shell/menus.h"
#include "shell/movie.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_start.h"
#include "shell/program_hooks.h"
#include "shell/service_hooks.h"
#include "shell/showinit.h"
#include "shell/sound_entry.h"
#include "shell/startwind.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

static const char* const INIT_FILE = "macibm_init";

static void (*g_clear_stg)() = nullptr;

void MACIBM_set_settings_clear(void (*clear_stg)()) { g_clear_stg = clear_stg; }

static unsigned char* align16(unsigned char* p) {
  auto a = reinterpret_cast<std::uintptr_t>(p);
  return p + ((16 - (a & 15)) & 15);
}

void MACIBM_align_image_areas() {
  scratch_array = align16(scratch_array_storage);
  PLAT_prefer_large_pages(scratch_array_storage, sizeof scratch_array_storage);
  if (is_sim()) {
    for (int i = 0; i < COCKPIT_IMAGES; ++i) cockpit_array[i] = align16(cockpit_array_storage[i]);
    PLAT_prefer_large_pages(cockpit_array_storage, sizeof cockpit_array_storage);
  }
}

template <typename T>
static void zero(T& record) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(static_cast<void*>(&record), 0, sizeof(T));
}

static void clear_plain_records() {
  zero(con);
  zero(mnw);
  zero(ren);
  zero(env);
  zero(atm);
  zero(nav);
  zero(msc);
  if (g_clear_stg) g_clear_stg();
  zero(net);
  zero(net_data);
  zero(net_papt);
  zero(net_vehN);
  zero(net_veh1);
  zero(net_vehA);
  zero(net_stat);
  zero(net_snap);
}

// Every program with aircraft and flight records clears all ten slots; the scenery editor has
// neither.
static void clear_aircraft_slots() {
  if (app_program == PROG_GEOWEAVE) return;
  for (int p = 0; p < ACF_SLOTS; ++p) clear_acf(p);
  for (int p = 0; p < ACF_SLOTS; ++p) clear_flt(p);
}

void MACIBM_clear_records() {
  clear_plain_records();
  clear_aircraft_slots();
}

// The aircraft slots' element lists are some 36 MB that the first clear gives their first
// touch, a fifth of a second of page faults on a busy machine. Start-up has them cleared on a
// worker while it opens the logs and the window, which touch no slot, and waits for the worker
// before going on; a fatal alert in between waits for it too before the program ends.
static std::future<void> g_slot_clear;

static void wait_for_slot_clear() {
  if (g_slot_clear.valid()) g_slot_clear.get();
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

void MACIBM_set_constants() {
  ins_size = 1.0f;

  CON_set_units(con);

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
  set_resolution_defaults();
  mnw.tex_res = is_sim() ? 3 : 5;  // the tools load every texture at full size
  handle_res_prefs(PREF_READ, res_path);
}

// ---- window and context ------------------------------------------------------------------------

// The display mode the window takes full screen in, chosen by MACIBM_setres (1); -1 none.
static int g_fullscreen_mode = -1;
// 1 while the window is full screen in that mode.
static int g_in_fullscreen = 0;

int MACIBM_setres(int init_call) {
  if (!mnw.set_res_now) {
    if (init_call) {
      int w = 0, h = 0, bits = 0;
      mnw.col_res_now = PLAT_desktop_mode(&w, &h, &bits) ? bits : 32;
      xer << "User set res to " << mnw.col_res_now << "\n";
    }
    return 1;
  }
  if (!init_call) {
    if (g_in_fullscreen && PLAT_window_is_open()) PLAT_window_set_fullscreen(false);
    g_in_fullscreen = 0;
    return 1;
  }
  g_fullscreen_mode = -1;
  int w = 0, h = 0, bits = 0;
  if (PLAT_desktop_mode(&w, &h, &bits) && w == mnw.x_res_now && h == mnw.y_res_now &&
      bits == mnw.col_res_now)
    return 1;
  const int modes = PLAT_mode_count();
  for (int i = 0; i < modes; ++i) {
    if (!PLAT_mode_at(i, &w, &h, &bits)) continue;
    if (w != mnw.x_res_now || h != mnw.y_res_now || bits != mnw.col_res_now) continue;
    g_fullscreen_mode = i;
    // The mode changes as the window takes full screen; a window already open changes now.
    if (PLAT_window_is_open()) {
      if (!PLAT_window_set_fullscreen(true)) return 0;
      g_in_fullscreen = 1;
    }
    return 1;
  }
  return 1;
}

// The program's own name, as its executable and its language files give it. No language text holds
// it: the names are the same in every language.
static const char* program_name() {
  switch (app_program) {
    case PROG_GEOWEAVE: return "Geoweave";
    case PROG_HULLCRAFT: return "Hullcraft";
    case PROG_METEODESK: return "Meteodesk";
    case PROG_CAMBREL: return "Cambrel";
    default: return "Aviorna";
  }
}

int MACIBM_getcontext() {
  // Titled with the program's name, so two programs open side by side can be told apart in the
  // task bar.
  PLAT_window_set_title(program_name());
  if (!PLAT_window_create(mnw.x_res_now, mnw.y_res_now, g_fullscreen_mode, mnw.col_res_now))
    return 0;
  g_in_fullscreen = g_fullscreen_mode >= 0 ? 1 : 0;
  mnw.window = &mnw;  // opaque: only "a window exists" is ever asked of it
  have_created_ibm_win = 1;
  return 1;
}

void MACIBM_open_graphics() {
  MACIBM_map_screen(mnw.x_res_now, mnw.y_res_now);
  if (MACIBM_setres(1) && MACIBM_getcontext()) return;
  // A header of a version no reader accepts: the next start falls back to the defaults.
  if (ouf_open(res_path, FTYPE_PRF, -999)) ouf_close();
  xer << "Graphics start failed: " << PLAT_window_error_text() << "\n";
  __MACIBM_alert(0,
                 "I could not set up the graphics for Aviorna! I hope your monitor is at "
                 "1024x768 or higher! It must be!",
                 "You do not meet the system requirements or you do not have OpenGL drivers or "
                 "you entered a bad resolution in Aviorna!",
                 "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your "
                 "3-D accelerator card!",
                 "If you reset the resolution, you can try launching Aviorna again, since I am "
                 "resetting Aviorna to default resolution now.",
                 ALERT_FATAL, INIT_FILE, __LINE__);
}

// ---- interface file, probe and log -------------------------------------------------------------

static std::string platform_path(const std::string& path) {
  std::string p = path;
  set_dir_chars(&p);
  return p;
}

void MACIBM_check_interface_file() {
  const std::string path = platform_path(bmp_path + "interface.png");
  if (PLAT_file_exists(path)) return;
  __MACIBM_alert(0, "I cannot open the graphics interface file!",
                 "It seems that you have moved Aviorna out of the Corvessa folder!",
                 "NO! NO! Create a shortcut if you want, but do not move the Aviorna application "
                 "itself out of the Corvessa folder that it came in!",
                 path, ALERT_FATAL, INIT_FILE, __LINE__);
}

// The texture units the drawing state switches and the texture manager's bind cache holds.
static constexpr int MAX_TEX_UNITS_USED = 6;

void MACIBM_probe_and_log_gl() {
  MACIBM_probe_gl();
  // The driver strings go through the program's 500-character text fields; a longer one is the
  // fatal "String too long!" alert there. The extension string is kept whole.
  C_to_C(ogl_probe.vendor.c_str(), C_s);
  C_to_C(ogl_probe.renderer.c_str(), C_s);
  C_to_C(ogl_probe.version.c_str(), C_s);
  if (ogl_probe.num_tex_units > MAX_TEX_UNITS_USED) ogl_probe.num_tex_units = MAX_TEX_UNITS_USED;
  ren.num_tex_units = ogl_probe.num_tex_units;

  const ogl_probe_struct& p = ogl_probe;
  xer << "OpenGL Situation :\n";
  xer << "OpenGL Vendor    :" << p.vendor << "\n";
  xer << "OpenGL Render    :" << p.renderer << "\n";
  xer << "OpenGL Version   :" << p.version << "\n";
  xer << "OpenGL Extensions:" << p.extensions << "\n";
  xer << "found_opengl_12  :" << p.found_opengl_12 << "\n";
  xer << "found_opengl_13  :" << p.found_opengl_13 << "\n";
  xer << "found_clamp_SGI  :" << p.found_clamp_SGI << "\n";
  xer << "found_clamp_ARB  :" << p.found_clamp_ARB << "\n";
  xer << "found_comb_ARB   :" << p.found_comb_ARB << "\n";
  xer << "found_mul_tex    :" << p.found_mul_tex << "\n";
  xer << "found_env_add    :" << p.found_env_add << "\n";
  xer << "found_dis_fog    :" << p.found_dis_fog << "\n";
  xer << "found_vbo        :" << p.found_vbo << "\n";
  xer << "found_var        :" << p.found_var << "\n";
  xer << "num_tex_units    :" << ren.num_tex_units << "\n";
  xer << "max_iso_filtering:" << ren.max_iso << "\n";
  xer << "max texture size :" << p.max_tex_size << "\n";
  xer.flush();

  if (p.renderer == "GENERIC")
    __MACIBM_alert(0,
                   "I can not find a 3-D accelerator card that can handle OpenGL that has "
                   "correctly installed drivers.",
                   "I will still let you run the simulator, but the frame rate will NOT allow for "
                   "a good simulation.",
                   "Use the edition of the simulator made for software drawing, or get a 3-D "
                   "accelerator card with OpenGL drivers.",
                   "The Corvessa web site lists video cards known to work.", ALERT_WARN, INIT_FILE,
                   __LINE__);

  MACIBM_gl_fixed_state();
  MACIBM_resolve_gl_procs();
  xer << "found_pbuffer    :" << pbuffer_avail << "\n";
  xer.flush();
}

// ---- interface textures and palette ------------------------------------------------------------

static constexpr int INTERFACE_SIDE = 512;

void MACIBM_interface_palette() {
  struct {
    int entry, column, row;
  } const swatches[] = {{28, 319, 155}, {29, 319, 147}, {30, 319, 139}, {31, 319, 131},
                        {32, 319, 123}, {34, 319, 115}, {35, 319, 107}, {36, 319, 99},
                        {37, 319, 91},  {38, 319, 83},  {39, 319, 75},  {40, 319, 67},
                        {41, 395, 115}};
  for (const auto& s : swatches) {
    const unsigned char* texel = scratch_array + (s.row * INTERFACE_SIDE + s.column) * 4;
    OGL_assigncolor(s.entry, texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f);
  }
  OGL_assigncolor(33, (col_rgb[29][0] + col_rgb[32][0]) * 0.5f,
                  (col_rgb[29][1] + col_rgb[32][1]) * 0.5f,
                  (col_rgb[29][2] + col_rgb[32][2]) * 0.5f);
}

void MACIBM_load_interface() {
  tman.load_texture(1, LOAD_TEXTURE, TMAN_BLANK_REF, FILTER_RGB, "blank.png");
  tman.load_texture(1, LOAD_TEXTURE, UI_TEXTURE_REF, FILTER_RGBA, "interface.png");
  // Every widget takes its texels at fixed places of a 512 x 512 image, and the palette below
  // reads fixed rows of that width.
  const int dx = static_cast<int>(tman.tex_dx_vis(UI_TEXTURE_REF));
  const int dy = static_cast<int>(tman.tex_dy_vis(UI_TEXTURE_REF));
  if (dx != INTERFACE_SIDE || dy != INTERFACE_SIDE)
    __MACIBM_alert(0, "interface image must be 512 x 512",
                   platform_path(bmp_path + "interface.png"),
                   std::to_string(dx) + " x " + std::to_string(dy), "", ALERT_FATAL, INIT_FILE,
                   __LINE__);
  MACIBM_interface_palette();
}

// ---- the rest of start-up ----------------------------------------------------------------------

void MACIBM_start_services() {
  MACIBM_clear_menus(1);
  MACIBM_startwind(-1, "initial init");
  g_OGL_inited = 1;
  g_done = 0;

  if (!LANG_is_valid(mnw.lang)) {
    mnw.lang = 0;
    __MACIBM_alert(-1, "", "", "", "", ALERT_LANG, INIT_FILE, __LINE__);
  }
  MACIBM_setupforlang(0);
  MOV_init();

  if (is_sim()) {
    mnw.vol_rat = 1.0f;
    MACIBM_showinit("Will init sound.");
    mnw.sound_avail = mnw.sound_on = SOUND_init();
    MACIBM_showinit("Will init speech.");
    mnw.voice_avail = mnw.voice_on = SPEECH_init();
    MACIBM_showinit("Will init joy.");
    if (MACIBM_service_hooks().joy_init) MACIBM_service_hooks().joy_init();
    if (!mnw.sound_avail)
      __MACIBM_alert(0, "Sound init failure!", "I cannot init your computer's sound system.",
                     "This would indicate lack of a sound card or drivers for the sound card.",
                     "You need to fix this before flying Aviorna", ALERT_FATAL, INIT_FILE,
                     __LINE__);
  }

  OGL_setstate(1, 1, 3, 4, 9, 11);
  scratch_dx = 1024;
  scratch_dy = 1024;
  tman.load_texture(1, LOAD_TEXTURE, TEX_REF_PANEL_COPY, FILTER_RGBA,
                    "scratch_array-t_3D_cockpit_rgb");
  tman.load_texture(1, LOAD_TEXTURE, TEX_REF_COCKPIT_MASK, FILTER_ALPHA,
                    "scratch_array-t_3D_cockpit_a  ");

  MACIBM_showinit("Will init plugins.");
  if (is_sim()) {
    C_to_C(app_path.c_str(), C_s);
    if (MACIBM_service_hooks().init_plugins) MACIBM_service_hooks().init_plugins(C_s);
  }
  MACIBM_showinit("Starting application.");
}

static void finishup_for_alert() {
  // Rethrowing the worker's failure here would hide the alert that is ending the program.
  if (g_slot_clear.valid()) g_slot_clear.wait();
  MACIBM_finishup(0);
}

void MACIBM_init() {
  PLAT_catch_quit_signals();
  PLAT_set_display_lost(MACIBM_display_lost);
  // The media libraries load on a worker while the records are cleared and the window opens;
  // MOV_init waits for them.
  PLAT_movie_preload();
  MACIBM_install_alert_window();
  MACIBM_set_alert_shutdown(finishup_for_alert);
  MACIBM_align_image_areas();
  clear_plain_records();
  g_slot_clear = std::async(std::launch::async, clear_aircraft_slots);
  MACIBM_open_logs();
  MACIBM_fill_random();
  MACIBM_find_paths();
  THREAD_Init();
  MACIBM_set_constants();
  MACIBM_read_resolution();
  MACIBM_open_graphics();
  // The rest of the simulator's start-up writes well over a hundred megabytes of fresh arrays on
  // this thread (the scenery tiles', the world art's, the driver's for them): taken in large
  // pages at once, they cost a few hundred page faults instead of tens of thousands. After the
  // driver's own start, which keeps what it takes.
  if (is_sim()) PLAT_prefill_heap(std::size_t{128} << 20);
  wait_for_slot_clear();
  mnw.first_miss_cycle = 1;
  MACIBM_check_interface_file();
  MACIBM_probe_and_log_gl();
  MACIBM_load_interface();
  MACIBM_start_services();
  // The hook entries the program left to their do-nothing defaults, which would otherwise look
  // like idle features; after the graphics probe, which the log keeps right under the banner.
  const std::string unbound = HOOK_unbound_line();
  if (!unbound.empty()) {
    xer << unbound << "\n";
    xer.flush();
  }
}

// ---- shut-down ---------------------------------------------------------------------------------

// A failed close is reported where it can still be read: "Error.out" while it is open, else
// standard error. Never thrown: shut-down always runs to its end.
static void close_log(std::ofstream& log, const char* name) {
  if (!log.is_open()) return;
  log.close();
  if (!log.fail()) return;
  log.clear();
  if (&log != &xer && xer.is_open()) {
    xer << "Could not close " << name << "\n";
    xer.flush();
  } else {
    std::cerr << "Could not close " << name << std::endl;
  }
}

void MACIBM_display_lost() {
  if (xer.is_open()) {
    xer << "The display was lost: the window system closed its connection. Ending.\n";
    xer.flush();
  }
  std::cerr << "The display was lost: the window system closed its connection. Ending."
            << std::endl;
  if (const auto keep = MACIBM_program_hooks().keep_flight) keep();
  THREAD_Cleanup();
  close_log(cyc, "Aviorna.out");
  close_log(dat, "Data.out");
  close_log(xer, "Error.out");
}

// One step of the watchdog's save: off the main thread an alert arrives as an exception, which
// ends only that step; the steps after it still run.
static void quit_stalled_step(void (*step)()) {
  try {
    step();
  } catch (const XException& e) {
    if (xer.is_open()) xer << e.c1_ << "\n" << e.c2_ << "\n" << e.c3_ << "\n" << e.c4_ << "\n";
  } catch (...) {
    if (xer.is_open()) xer << "An unknown failure while saving at the quit.\n";
  }
}

static void quit_flush_logs() {
  // Flushed, not closed: the frame that holds the main thread may still write to them.
  for (std::ofstream* log : {&cyc, &dat, &xer})
    if (log->is_open()) log->flush();
}

void MACIBM_frames_begin() {
  PLAT_set_quit_keep(MACIBM_quit_stalled);
  PLAT_quit_watch_start();
}

void MACIBM_quit_stalled() {
  const char* const why =
      "A quit was asked for while a frame held the program: the flight, the preferences and the "
      "logs are saved, and the program ends without finishing the frame.";
  if (xer.is_open()) {
    xer << why << "\n";
    xer.flush();
  }
  std::cerr << why << std::endl;
  quit_stalled_step([] {
    if (const auto keep = MACIBM_program_hooks().keep_flight) keep();
  });
  // The preferences as a normal exit writes them.
  quit_stalled_step([] { handle_res_prefs(PREF_WRITE, res_path); });
  quit_stalled_step([] {
    const auto prefs = MACIBM_program_hooks().handle_prefs;
    if (app_program != PROG_METEODESK && prefs) prefs(1, PREF_WRITE, gen_path);
  });
  quit_flush_logs();
}

void MACIBM_finishup(int is_normal_exit) {
  // From here the shut-down is the program's own; a quit request's watchdog no longer ends it.
  PLAT_quit_begin_orderly();
  const program_hooks_struct& hooks = MACIBM_program_hooks();
  THREAD_Cleanup();
  MOV_close();
  if (is_normal_exit) {
    handle_res_prefs(PREF_WRITE, res_path);
    // The briefing tool reads the simulator's preferences but never writes them.
    if (app_program != PROG_METEODESK && hooks.handle_prefs) hooks.handle_prefs(1, PREF_WRITE, gen_path);
  }
  const service_hooks_struct& services = MACIBM_service_hooks();
  if (is_sim()) {
    if (services.shutdown_plugins) services.shutdown_plugins();
    if (services.close_hardware_out) services.close_hardware_out();
  }
  MACIBM_setres(0);
  if (is_sim()) {
    if (hooks.net_close) hooks.net_close();
    if (services.joy_close) services.joy_close();
    SOUND_close();
  }
  PLAT_window_destroy();
  // The program ends as its only thread: under a sanitizer the leak checker stops every thread at
  // exit, and one still running then (the voice library's, the rasteriser's) can crash it.
  PLAT_shutdown();
  have_created_ibm_win = 0;
  mnw.window = nullptr;
  close_log(cyc, "Aviorna.out");
  close_log(dat, "Data.out");
  close_log(xer, "Error.out");
}

int MACIBM_run_program() {
  try {
    MACIBM_init();
    if (const auto start = MACIBM_program_hooks().app_start) start();
    MACIBM_frames_begin();
    while (!g_done) MACIBM_event_proc();
    MACIBM_finishup(1);
  } catch (const XException& e) {
    e.ReportAndQuit();
  }
  return 0;
}
