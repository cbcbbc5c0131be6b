// Geoweave, the scenery editor: its start-up, its frame with the mode tabs and the map area, the
// menu commands and keys, and the program's own preferences.
//
// The editor holds one one-degree tile of the current planet at a time. Six modes share the
// window; the first three (location, airports, navaids) show the tile's map to the right of
// their own fields, with a second row of tabs for the map's style and two buttons for a picture
// laid under the map at half opacity. Pan and zoom of the map come from the map menu and the
// arrow and zoom keys, which hand their codes to the map view (ZOOM_poke_zoom). Everything the
// user edits lives in memory until a save command or a question at quit or planet switch.
#include "apps/geoweave/geoweave_app.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "aircraft/files/acf_io.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/hook_table.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/prefs_io.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "render/view_commands.h"
#include "scenery/build/scn_settings.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/map_2d.h"
#include "scenery/draw/map_icons.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/world_init.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "scenery/formats/scenery_res.h"
#include "shell/alert_window.h"
#include "shell/btn_widgets.h"
#include "core/opensave.h"
#include "shell/dialog_opensave.h"
#include "shell/macibm_init.h"
#include "shell/ogl_draw.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/tman.h"

namespace {

constexpr int kPrefsVersion = 800;
constexpr float kDefaultLat = 33.0f, kDefaultLon = -119.0f;

// The lower-left corners of the map rectangle of modes 0..2.
constexpr float kMapCorner[3][2] = {{120.0f, 25.0f}, {336.0f, 231.0f}, {336.0f, 25.0f}};

void clear_stg() { std::memset(static_cast<void*>(&stg), 0, sizeof(stg)); }

bool has_map(int mode) { return mode >= GW_MODE_LOCATION && mode <= GW_MODE_NAVAIDS; }

const std::string& text(int n) { return stl.text[n]; }

// The airports of the planet's own file only: a package's file adds nothing. The planet's file
// goes to the reader the start-up would have used.
int (*g_planet_apt_reader)(int, std::string) = nullptr;

int own_airports_only(int IO_type, std::string custom_path) {
  if (IO_type == APT_IO_ADD || !g_planet_apt_reader) return 0;
  return g_planet_apt_reader(IO_type, custom_path);
}

void choose_background() {
  std::string file, path;
  if (dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_IMG, &file, &path)) GW_load_background(path);
}

void draw_map_area() {
  BTN_frame1(1, mnw.win_dx * 0.5f, mnw.win_dy - 82.0f, mnw.win_dx, 0);
  for (int i = 0; i < GW_MAP_STYLES; ++i)
    BTN_tab(i, 1, stg.mapW_tab, i, text(GW_TXT_STYLE_FIRST + i));
  const float x1 = zoom.map_x1_pix(), y1 = zoom.map_y1_pix();
  const float dx = zoom.map_dx_pix(), dy = zoom.map_dy_pix();
  BTN_frame2(15, x1 - 5.0f, y1 - 5.0f, dx + 10.0f, dy + 10.0f, "");
  float mx_mtr = 0.0f, mz_mtr = 0.0f;
  plot_2d_map(&mx_mtr, &mz_mtr);
  if (BTN_action(868, 10, 0, 1, text(GW_TXT_CLEAR_PICTURE))) stg.has_overlay = 0;
  if (BTN_action(953, 10, 0, 1, text(GW_TXT_LOAD_PICTURE))) choose_background();
  if (stg.has_overlay) GW_draw_background();
}

void apply_prefs(stg_struct* read_in, std::int32_t planet, float lat, float lon) {
  read_in->facade_file_name[STG_FACADE_NAME_CHARS - 1] = 0;
  read_in->mainW_tab = std::clamp<std::int32_t>(read_in->mainW_tab, 0, GW_MODES - 1);
  read_in->mapW_tab = std::clamp<std::int32_t>(read_in->mapW_tab, 0, GW_MAP_STYLES - 1);
  // The picture itself is not kept between runs.
  read_in->has_overlay = 0;
  read_in->apt_dirty = read_in->apt_dirty ? 1 : 0;
  read_in->nav_dirty = read_in->nav_dirty ? 1 : 0;
  for (auto& p : read_in->points)
    for (float& v : p)
      if (!std::isfinite(v)) v = 0.0f;
  stg = *read_in;
  const std::string name = held_path(stg.facade_file_name);
  std::memset(stg.facade_file_name, 0, sizeof(stg.facade_file_name));
  std::memcpy(stg.facade_file_name, name.data(),
              std::min<size_t>(name.size(), STG_FACADE_NAME_CHARS - 1));
  env.planet = planet == 1 ? 1 : 0;
  const bool corner_ok = std::isfinite(lat) && std::isfinite(lon) && lat >= -90.0f &&
                         lat <= 89.0f && lon >= -180.0f && lon <= 179.0f;
  env.lat_sou = corner_ok ? lat : kDefaultLat;
  env.lon_wes = corner_ok ? lon : kDefaultLon;
  GW_hold_corner(&env.lat_sou, &env.lon_wes);
}

std::uint32_t swapped(std::uint32_t v) { return __builtin_bswap32(v); }

template <typename T>
void swap_field(T* v) {
  static_assert(sizeof(T) == 4);
  std::uint32_t u;
  std::memcpy(&u, v, 4);
  u = swapped(u);
  std::memcpy(v, &u, 4);
}

// A file of the other byte order: every 4-byte field reversed, the name as stored.
void swap_stg(stg_struct* s) {
  swap_field(&s->draw_objects);
  swap_field(&s->mainW_tab);
  swap_field(&s->mapW_tab);
  swap_field(&s->has_overlay);
  swap_field(&s->nav_dirty);
  swap_field(&s->nav_index);
  swap_field(&s->apt_dirty);
  swap_field(&s->apt_index);
  swap_field(&s->rwy_index);
  swap_field(&s->sta_index);
  swap_field(&s->fac_dirty);
  swap_field(&s->num_facade_points);
  for (auto& p : s->points)
    for (float& v : p) swap_field(&v);
  swap_field(&s->floors);
  swap_field(&s->store_geo_in_VRAM);
}

int read_own_prefs(int version, const std::string& path) {
  if (!inf_open(path, FTYPE_PRF, version, 0)) return 0;
  unsigned char bytes[GW_PREFS_BODY];
  inf[inf_use].read(reinterpret_cast<char*>(bytes), sizeof(bytes));
  const bool whole = inf[inf_use].gcount() == static_cast<std::streamsize>(sizeof(bytes));
  inf[inf_use].close();
  if (!whole) {
    xer << "Geoweave: the preferences were cut short and are not used: " << path << "\n";
    xer.flush();
    return 0;
  }
  stg_struct read_in;
  std::memcpy(&read_in, bytes, sizeof(read_in));
  std::int32_t planet;
  float lat, lon;
  std::memcpy(&planet, bytes + sizeof(stg_struct), 4);
  std::memcpy(&lat, bytes + sizeof(stg_struct) + 4, 4);
  std::memcpy(&lon, bytes + sizeof(stg_struct) + 8, 4);
  if (rev_inf_bin) {
    swap_stg(&read_in);
    swap_field(&planet);
    swap_field(&lat);
    swap_field(&lon);
  }
  apply_prefs(&read_in, planet, lat, lon);
  return 1;
}

int write_own_prefs(int version, const std::string& path) {
  // The facade's file is kept relative to the installation folder; one outside it is not kept.
  stg_struct kept = stg;
  std::string name;
  if (!stored_path(stg.facade_file_name, &name)) name.clear();
  std::memset(kept.facade_file_name, 0, sizeof(kept.facade_file_name));
  std::memcpy(kept.facade_file_name, name.data(),
              std::min<size_t>(name.size(), STG_FACADE_NAME_CHARS - 1));
  if (!ouf_open(path, FTYPE_PRF, version)) return 0;
  const std::int32_t planet = env.planet;
  ouf.write(reinterpret_cast<const char*>(&kept), sizeof(kept));
  ouf.write(reinterpret_cast<const char*>(&planet), 4);
  ouf.write(reinterpret_cast<const char*>(&env.lat_sou), 4);
  ouf.write(reinterpret_cast<const char*>(&env.lon_wes), 4);
  return ouf_close();
}

}  // namespace

// ---- modes and the map area ---------------------------------------------------------------------

bool GW_map_corner(int mode, float* x1, float* y1) {
  if (!has_map(mode)) return false;
  *x1 = kMapCorner[mode][0];
  *y1 = kMapCorner[mode][1];
  return true;
}

void setup_for_mode(int mode) {
  stg.mainW_tab = std::clamp(mode, 0, GW_MODES - 1);
  // The main window first, so the map takes its size even when another window was open: the
  // logical size, which is the pixel size at 1024 x 768 and stays right on larger displays.
  MACIBM_startwind(0, "APP_handlemenu");
  float x1 = 0.0f, y1 = 0.0f;
  if (GW_map_corner(stg.mainW_tab, &x1, &y1))
    ZOOM_poke_map_bounds(x1, y1, mnw.win_dx - 15.0f, mnw.win_dy - 99.0f);
}

gw_background_quad_struct GW_background_quad(float x1, float y1, float y2, float vx, float vy,
                                              float tx, float ty) {
  gw_background_quad_struct q{};
  const float dy = y2 - y1;
  const bool sized = vx > 0.0f && vy > 0.0f && tx > 0.0f && ty > 0.0f;
  const float w = sized ? dy * vx / vy : 0.0f;
  const float s = sized ? vx / tx : 0.0f, t = sized ? vy / ty : 0.0f;
  const float corners[4][4] = {
      {x1, y1, 0.0f, 0.0f}, {x1, y2, 0.0f, t}, {x1 + w, y2, s, t}, {x1 + w, y1, s, 0.0f}};
  std::memcpy(q.corner, corners, sizeof(corners));
  return q;
}

namespace {

// The picture readers stop the program on a file they cannot read, as they do for the program's
// own art; a picture the user chose is only refused.
struct picture_refused_struct {};
void refuse_picture(const alert_report_struct&) { throw picture_refused_struct{}; }

}  // namespace

int GW_load_background(const std::string& path) {
  // The picture shown now stays when the chosen one cannot be read.
  const std::string shown_before = stg.has_overlay ? tman.get_path(GW_OVERLAY_TEX) : std::string();
  const alert_display_fn shown = MACIBM_set_alert_display(refuse_picture);
  int ref = 0;
  bool refused = false;
  try {
    ref = tman.load_texture(0, -100, GW_OVERLAY_TEX, -109, path);
  } catch (const picture_refused_struct&) {
    in_alert = 0;  // the alert never returned, so it could not clear its own mark
    refused = true;
  }
  MACIBM_set_alert_display(shown);
  if (ref) {
    stg.has_overlay = 1;
    return 1;
  }
  opensave_report_file_fault("I cannot read this picture:", path,
                             refused ? "It is not a PNG or BMP image I know."
                                     : "The file is missing or cannot be read.",
                             "");
  stg.has_overlay =
      !shown_before.empty() && tman.load_texture(0, -100, GW_OVERLAY_TEX, -109, shown_before) ? 1
                                                                                            : 0;
  return 0;
}

void GW_draw_background() {
  const float x1 = zoom.map_x1_pix(), y1 = zoom.map_y1_pix();
  const float dx = zoom.map_dx_pix(), dy = zoom.map_dy_pix();
  const gw_background_quad_struct q = GW_background_quad(
      x1, y1, y1 + dy, tman.tex_dx_vis(GW_OVERLAY_TEX), tman.tex_dy_vis(GW_OVERLAY_TEX),
      tman.tex_dx_tot(GW_OVERLAY_TEX), tman.tex_dy_tot(GW_OVERLAY_TEX));
  OGL_scissors(x1, y1, dx, dy);
  const auto& c = q.corner;
  OGL_2dquad(GW_OVERLAY_TEX, 43, 0.5f, c[0][0], c[0][1], c[0][2], c[0][3], c[1][0], c[1][1],
             c[1][2], c[1][3], c[2][0], c[2][1], c[2][2], c[2][3], c[3][0], c[3][1], c[3][2],
             c[3][3], 1, 5);
  OGL_scissors_end();
}

// ---- the frame, menus and keys ------------------------------------------------------------------

void APP_update() {
  OGL_plot_background();
  if (mnw.top_win != 0) return;
  BTN_fillwin(1, 1);
  for (int i = 0; i < GW_MODES; ++i)
    if (BTN_tab(i, 0, stg.mainW_tab, i, text(GW_TXT_MODE_FIRST + i))) setup_for_mode(i);
  switch (stg.mainW_tab) {
    case GW_MODE_LOCATION: handle_deg(); break;
    case GW_MODE_AIRPORTS: handle_apt(); break;
    case GW_MODE_NAVAIDS: handle_nav(); break;
    case GW_MODE_FACADE: handle_fac(); break;
    case GW_MODE_ROADS: handle_roa(); break;
    case GW_MODE_TERRAIN: handle_ter(); break;
    default: break;
  }
  if (has_map(stg.mainW_tab)) draw_map_area();
}

void APP_handlemenu(int item) {
  for (const gw_map_command_struct& m : GW_MAP_COMMANDS)
    if (m.item == item) return ZOOM_poke_zoom(m.poke);
  switch (item) {
    case MENU_CMD_ABOUT: MACIBM_about(); break;
    case GW_CMD_EARTH: GW_switch_planet(0); break;
    case GW_CMD_MARS: GW_switch_planet(1); break;
    case GW_CMD_SAVE_AIRPORTS: GW_save_airports(); break;
    case GW_CMD_SAVE_NAVAIDS: GW_save_navaids(); break;
    case GW_CMD_QUIT:
      if (handle_save(GW_SAVE_AIRPORTS, stg.apt_dirty, 1) &&
          handle_save(GW_SAVE_NAVAIDS, stg.nav_dirty, 1) && check_save_fac())
        g_done = 1;
      break;
    case GW_CMD_NEW_FACADE: handle_new_facade(); break;
    case GW_CMD_OPEN_FACADE: handle_open_facade(); break;
    case GW_CMD_SAVE_FACADE: handle_save_facade(); break;
    default: break;
  }
}

void APP_handlekey(int use_code, int int_key) {
  switch (stg.mainW_tab) {
    case GW_MODE_FACADE: return handle_fac_key(use_code, int_key);
    case GW_MODE_ROADS: return handle_roa_key(use_code, int_key);
    case GW_MODE_TERRAIN: return handle_ter_key(use_code, int_key);
    default: break;
  }
  if (use_code == 1) {
    static constexpr int kArrows[] = {GW_POKE_UP,        GW_POKE_FINE_UP,   GW_POKE_DOWN,
                                      GW_POKE_FINE_DOWN, GW_POKE_LEFT,      GW_POKE_FINE_LEFT,
                                      GW_POKE_RIGHT,     GW_POKE_FINE_RIGHT};
    if (std::find(std::begin(kArrows), std::end(kArrows), int_key) != std::end(kArrows))
      ZOOM_poke_zoom(int_key);
    return;
  }
  if (use_code != 0) return;
  const char c = static_cast<char>(int_key & 0xff);
  if (c == '=') ZOOM_poke_zoom(GW_POKE_ZOOM_IN);
  if (c == '+') ZOOM_poke_zoom(GW_POKE_FINE_ZOOM_IN);
  if (c == '-') ZOOM_poke_zoom(GW_POKE_ZOOM_OUT);
  if (c == '_') ZOOM_poke_zoom(GW_POKE_FINE_ZOOM_OUT);
}

// ---- the planet and its data --------------------------------------------------------------------

void GW_read_planet_nav() {
  const nav_startup_seams_struct saved = NAV_startup_seams();
  nav_startup_seams_struct seams = saved;
  g_planet_apt_reader = saved.apt_reader;
  seams.apt_reader = own_airports_only;
  NAV_set_startup_seams(seams);
  try {
    read_planet_nav();
  } catch (...) {
    NAV_set_startup_seams(saved);
    throw;
  }
  NAV_set_startup_seams(saved);
}

void GW_hold_selections() {
  auto hold = [](std::int32_t* v, size_t n) {
    *v = n == 0 ? 0 : std::clamp<std::int32_t>(*v, 0, static_cast<std::int32_t>(n - 1));
  };
  hold(&stg.apt_index, vec_apt.size());
  const bool apt = stg.apt_index < static_cast<std::int32_t>(vec_apt.size());
  hold(&stg.rwy_index, apt ? vec_apt[size_t(stg.apt_index)].rwy.size() : 0);
  hold(&stg.sta_index, apt ? vec_apt[size_t(stg.apt_index)].sta.size() : 0);
  hold(&stg.nav_index, vec_nav.size());
}

void GW_switch_planet(int planet) {
  if (!handle_save(GW_SAVE_AIRPORTS, stg.apt_dirty, 1)) return;
  if (!handle_save(GW_SAVE_NAVAIDS, stg.nav_dirty, 1)) return;
  stg.apt_dirty = 0;
  stg.nav_dirty = 0;
  set_planet_specs(planet);
  GW_read_planet_nav();
  GW_hold_selections();
}

// ---- preferences --------------------------------------------------------------------------------

int handle_prefs(int prf, int opr, std::string stl_path) {
  if (prf == 0) return handle_res_prefs(opr, stl_path);
  if (prf < 1 || prf > 3) return 0;
  const int version = prf == 1 ? kPrefsVersion : PREFS_VERSION;
  if (opr == PREF_READ) return read_own_prefs(version, stl_path);
  if (opr == PREF_WRITE) return write_own_prefs(version, stl_path);
  return 0;
}

int geoweave_version_check([[maybe_unused]] std::string* version_str_net) { return 0; }

// ---- start-up -----------------------------------------------------------------------------------

void GW_bind_settings() {
  draw_settings_struct draw;
  draw.mapW_tab = &stg.mapW_tab;
  draw.rwy_index = &stg.rwy_index;
  DRAW_bind_settings(draw);
  scn_settings_struct scn;
  scn.store_geo_in_VRAM = &stg.store_geo_in_VRAM;
  SCN_bind_settings(scn);
}

void GW_start_defaults() {
  ren.view_xyz[0] = 0.0f;
  ren.view_xyz[1] = 20.0f;
  ren.view_xyz[2] = 0.0f;
  env.planet = 0;
  env.lat_sou = kDefaultLat;
  env.lon_wes = kDefaultLon;
  atm.wave_height = 999.0f;
  atm.wave_speed = 5.0f;
  atm.wave_dir = 45;
  GW_reset_location();
}

// The editor's own start-up after the shell's: defaults, its preferences (the mode, style,
// selections, planet and tile it was left on), the world art, that planet's constants and
// navigation data, then the mode's screen.
void GEOWEAVE_start() {
  GW_bind_settings();
  GW_start_defaults();
  handle_prefs(1, PREF_READ, gen_path);
  MAP_set_variant(MAP_VARIANT_EDITOR);
  init_world_rendering();
  set_planet_specs(env.planet);
  GW_read_planet_nav();
  GW_hold_selections();
  setup_for_mode(stg.mainW_tab);
}

program_hooks_struct GEOWEAVE_program_hooks() {
  program_hooks_struct h;
  h.app_update = APP_update;
  h.app_handlekey = APP_handlekey;
  h.app_handlemenu = APP_handlemenu;
  h.app_start = GEOWEAVE_start;
  h.handle_prefs = handle_prefs;
  h.version_check = geoweave_version_check;
  // Quit asks about unsaved work, so a close request goes through it.
  h.close_command = GW_CMD_QUIT;
  h.quit_command = GW_CMD_QUIT;
  return h;
}

static int cockpit_object(const std::string& path, int, int) { return build_obs(path, 1, 0); }

void GEOWEAVE_bind_object_loaders() {
  scn_obj_hooks_struct h;
  h.build_obs = build_obs;
  h.build_obs_lib = build_obs_lib;
  SCN_set_obj_hooks(h);
  ACF_set_build_obs_hook(cockpit_object);
}

void GEOWEAVE_bind_hook_records() {
  // A tool binds only its program record: the services above the shell keep their stand-ins and
  // the flight model's hooks their defaults, which is what a tool without them does.
  // A scene editor without undo snapshots, and with the shell's own window sizes.
  HOOK_use_tables({MACIBM_program_hook_entries},
                  MACIBM_tool_unused_entries({"program.save_undo", "program.restore_undo",
                                              "program.window_size", "program.switch_effects"}));
  MACIBM_set_program_hooks(GEOWEAVE_program_hooks());
}

void GEOWEAVE_bind_all() {
  GEOWEAVE_bind_hook_records();
  GEOWEAVE_bind_object_loaders();
  MACIBM_set_settings_clear(clear_stg);
}

int WinMain(void* instance, void* prev_instance, [[maybe_unused]] char* cmd_line,
            int show_mode) {
  active_inst = instance;
  active_windstyle = show_mode;
  if (prev_instance) return 0;
  GEOWEAVE_bind_all();
  return MACIBM_run_program();
}
