// Meteodesk, the flight-briefing tool: its entry, callbacks and what it hands the shared shell.
#include "apps/meteodesk/meteodesk_app.h"

#include <cstring>

#include "core/hook_table.h"
#include "aircraft/acf_checks.h"
#include "apps/meteodesk/stg_struct.h"
#include "core/hl_types.h"
#include "core/prefs_io.h"
#include "shell/alert_window.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "shell/ogl_draw.h"
#include "shell/program_hooks.h"

void APP_update() { OGL_plot_background(); }

void APP_handlekey([[maybe_unused]] int use_code, [[maybe_unused]] int int_key) {}

void APP_handlemenu(int item) {
  if (item == MENU_CMD_ABOUT) MACIBM_about();
  if (item == MENU_CMD_QUIT_METEODESK) g_done = 1;
}

int handle_prefs(int prf, int opr, std::string stl_path) {
  if (prf == 0) return handle_res_prefs(opr, stl_path);
  return 0;
}

int meteodesk_version_check([[maybe_unused]] std::string* version_str_net) { return 0; }

static void clear_stg() { std::memset(static_cast<void*>(&stg), 0, sizeof(stg)); }

program_hooks_struct METEODESK_program_hooks() {
  program_hooks_struct h;
  h.app_update = APP_update;
  h.app_handlekey = APP_handlekey;
  h.app_handlemenu = APP_handlemenu;
  h.handle_prefs = handle_prefs;
  h.version_check = meteodesk_version_check;
  return h;
}

void METEODESK_bind_hook_records() {
  // A tool binds only its program record: the services above the shell keep their stand-ins and
  // the flight model's hooks their defaults, which is what a tool without them does.
  HOOK_use_tables({MACIBM_program_hook_entries});
  MACIBM_set_program_hooks(METEODESK_program_hooks());
}

void METEODESK_bind_all() {
  METEODESK_bind_hook_records();
  ACF_install_hooks();
  MACIBM_set_settings_clear(clear_stg);
}

int WinMain(void* instance, void* prev_instance, [[maybe_unused]] char* cmd_line,
            int show_mode) {
  active_inst = instance;
  active_windstyle = show_mode;
  if (prev_instance) return 0;
  METEODESK_bind_all();
  return MACIBM_run_program();
}
