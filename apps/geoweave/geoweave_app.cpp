// Geoweave, the scenery editor: its entry, callbacks and what it hands the shared shell.
#include "apps/geoweave/geoweave_app.h"

#include <cstring>

#include "core/hook_table.h"
#include "apps/geoweave/stg_struct.h"
#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/prefs_io.h"
#include "aircraft/files/acf_io.h"
#include "scenery/draw/map_icons.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/world_init.h"
#include "scenery/formats/scenery_res.h"
#include "scenery/formats/planet.h"
#include "shell/alert_window.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "shell/ogl_draw.h"
#include "shell/program_hooks.h"

void APP_update() { OGL_plot_background(); }

void APP_handlekey([[maybe_unused]] int use_code, [[maybe_unused]] int int_key) {}

void APP_handlemenu(int item) {
  if (item == MENU_CMD_ABOUT) MACIBM_about();
  if (item == MENU_CMD_QUIT_GEOWEAVE) g_done = 1;
}

int handle_prefs(int prf, int opr, std::string stl_path) {
  if (prf == 0) return handle_res_prefs(opr, stl_path);
  return 0;
}

int geoweave_version_check([[maybe_unused]] std::string* version_str_net) { return 0; }

static void clear_stg() { std::memset(static_cast<void*>(&stg), 0, sizeof(stg)); }

// The editor's own start-up after the shell's: its preferences (the planet and tile it was left
// on), the world art, then the constants of that planet.
void GEOWEAVE_start() {
  handle_prefs(1, PREF_READ, gen_path);
  MAP_set_variant(MAP_VARIANT_EDITOR);
  init_world_rendering();
  set_planet_specs(env.planet);
}

program_hooks_struct GEOWEAVE_program_hooks() {
  program_hooks_struct h;
  h.app_update = APP_update;
  h.app_handlekey = APP_handlekey;
  h.app_handlemenu = APP_handlemenu;
  h.app_start = GEOWEAVE_start;
  h.handle_prefs = handle_prefs;
  h.version_check = geoweave_version_check;
  // Quit is the command that will guard unsaved work, so a close request goes through it.
  h.close_command = MENU_CMD_QUIT_GEOWEAVE;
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
  HOOK_use_tables({MACIBM_program_hook_entries});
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
