// Meteodesk, the flight-briefing tool: start-up, the screen, commands, aircraft and preferences.
#include "apps/meteodesk/meteodesk_app.h"

#include <cstring>

#include "aircraft/acf_checks.h"
#include "aircraft/files/acf_io.h"
#include "apps/meteodesk/briefing.h"
#include "apps/meteodesk/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/hook_table.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/prefs_io.h"
#include "core/scan.h"
#include "core/stl_struct.h"
#include "platform/files.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/alert_window.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/macibm_init.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/ui_texels.h"

namespace {

constexpr const char* MAIN_SOURCE = "MTD_MAIN";
constexpr const char* UNTITLED = "untitled.acf";
constexpr const char* REPORT_FILE = "metar.rwx";  // resolved case-blind: the download is "METAR.rwx"
constexpr int PARAGRAPH_COLOR = 40;

void clear_stg() {
  std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
  std::memset(static_cast<void*>(&mtd_entry), 0, sizeof(mtd_entry));
}

// Copies a text into a buffer of TEXT_MAX bytes, cut to fit and terminated.
void set_text(char* buffer, const char* text) {
  const size_t n = strnlen(text, TEXT_MAX - 1);
  std::memmove(buffer, text, n);
  buffer[n] = 0;
}

bool report_file_exists() {
  std::string path = app_path + REPORT_FILE;
  set_dir_chars(&path);
  plat_ifstream_class in;
  in.open(path, std::ios::in);
  const bool found = in.is_open();
  in.close();
  return found;
}

// One list of the two: the buffer goes in when this list owns it, and comes back out after the
// list had its frame (a click on a search field starts it empty, the identifier field cuts it).
void airport_list(int k, float x, float y, std::int32_t& sel, std::int32_t& hil, char* text) {
  mtd_entry_struct& t = mtd_entry;
  const int n = static_cast<int>(vec_apt.size());
  if (t.e == k) set_text(text, C_s_input);
  mnw.entry_field = t.entry_field[k];
  int ctr = sel, hl = hil;
  if (BTN_big_name_list(BTN_LIST_AIRPORTS, x, y, 0.0f, 0.0f, ctr, hl, 0, n - 1, text, nullptr))
    t.e = k;
  sel = ctr;
  hil = hl;
  t.entry_field[k] = mnw.entry_field;
  if (t.e == k) set_text(C_s_input, text);
}

}  // namespace

// ---- the screen ---------------------------------------------------------------------------------

void MTD_airport_lists() {
  mtd_entry_struct& t = mtd_entry;
  t.e = t.e == 1 ? 1 : 0;
  // The shell ends typing on a click elsewhere, an arrow or a tab: the owning list then loses the
  // keyboard too.
  if (mnw.entry_field < 0) t.entry_field[t.e] = -1;
  MTD_hold_selections();
  airport_list(0, 10.0f, 615.0f, stg.dep_sel, stg.dep_hil, t.dep_str_entry);
  airport_list(1, 350.0f, 615.0f, stg.arr_sel, stg.arr_hil, t.arr_str_entry);
  MTD_hold_selections();
  // Between frames the shell's field is the owner's, so typed keys reach the buffer.
  mnw.entry_field = t.entry_field[t.e];
}

void APP_update() {
  OGL_plot_background();
  BTN_fillwin(0, 19);
  MTD_airport_lists();
  if (BTN_select_file(700.0f, 700.0f, veh[0].name, veh[0].path, FTYPE_ACF, BTN_LIST_OPEN,
                      stl.text[MTD_TXT_AIRCRAFT]))
    prep_plane();
  BTN_flt(800.0f, 650.0f, stg.alt, 5, 0, 0, stl.text[MTD_TXT_ALTITUDE]);
  if (BTN_action(830.0f, 600.0f, 0, 1, stl.text[MTD_TXT_BRIEFING])) make_the_report();
  BTN_frame2(UI_PANEL_DARK, 10.0f, 370.0f, mnw.win_dx - 20.0f, 100.0f, "");
  BTN_frame2(UI_PANEL_DARK, 10.0f, 10.0f, mnw.win_dx - 20.0f, 350.0f, "");
  const mtd_briefing_struct& b = mtd_brief;
  const struct {
    const std::string* text;
    float y;
  } paragraphs[] = {{&b.req, 450.0f}, {&b.dep, 340.0f},  {&b.enr1, 280.0f},
                    {&b.enr2, 220.0f}, {&b.enr3, 160.0f}, {&b.arr, 100.0f}};
  for (const auto& p : paragraphs)
    OGL_string(PARAGRAPH_COLOR, 20.0f, p.y, *p.text, 800.0f, CHARSET_PROP);
}

// ---- commands -----------------------------------------------------------------------------------

void APP_handlekey([[maybe_unused]] int use_code, [[maybe_unused]] int int_key) {}

void APP_handlemenu(int item) {
  if (item == MENU_CMD_ABOUT) MACIBM_about();
  if (item == MTD_CMD_WRITE_BRIEFING) MTD_write_briefing_file();
  if (item == MTD_CMD_QUIT) g_done = 1;
}

// ---- aircraft and preferences -------------------------------------------------------------------

void prep_plane() {
  if (!IO_acf(0, 0, 0)) return;
  const int engn_type = veh[0].engn.empty() ? -1 : veh[0].engn[0].engn_type;
  stg.Vcruise = MTD_cruise_speed(veh[0].Vno_kts, engn_type);
}

int handle_prefs(int prf, int opr, std::string stl_path) {
  if (prf == 0) return handle_res_prefs(opr, stl_path);
  // The simulator's files are its own: this program reads them and never writes them.
  if (prf < 1 || prf > 3 || opr != PREF_READ) return 0;
  if (!inf_open(stl_path, FTYPE_PRF, PREFS_VERSION, 0)) return 0;
  prefs_main_blocks_1_to_5(prf == 1 ? 1 : 0, PREF_READ);
  const bool whole = !inf[inf_use].fail();
  inf[inf_use].close();
  veh[0].name[TEXT_MAX - 1] = 0;
  veh[0].path[TEXT_MAX - 1] = 0;
  return whole ? 1 : 0;
}

int meteodesk_version_check([[maybe_unused]] std::string* version_str_net) { return 0; }

// ---- the program --------------------------------------------------------------------------------

void MTD_start() {
  env.planet = 0;
  stg.alt = 5000.0f;
  stg.Vcruise = 250.0f;
  mnw.search_type = 1;
  mtd_entry.entry_field[0] = mtd_entry.entry_field[1] = -1;
  mtd_entry.e = 0;
  MTD_reset_briefing();
  set_text(veh[0].name, UNTITLED);
  IO_apt(APT_IO_READ, ear_path + "apt.dat");
  prep_plane();
  // The weather source is chosen once: reports when there are any, else the simulator's settings.
  if (report_file_exists()) return;
  if (handle_prefs(1, PREF_READ, gen_path)) return;
  __MACIBM_alert(0, "I could not find an Aviorna prefs file or a Metar.rwx weather file!",
                 "In other words, I have no weather to give you a briefing with!",
                 "Download the current weather-report file from the maker's web site into the "
                 "Corvessa folder, or at least run Aviorna once before asking for a briefing.",
                 "", ALERT_FATAL, MAIN_SOURCE, __LINE__);
}

program_hooks_struct METEODESK_program_hooks() {
  program_hooks_struct h;
  h.app_update = APP_update;
  h.app_handlekey = APP_handlekey;
  h.app_handlemenu = APP_handlemenu;
  h.app_start = MTD_start;
  h.handle_prefs = handle_prefs;
  h.version_check = meteodesk_version_check;
  h.quit_command = MENU_CMD_QUIT_METEODESK;
  return h;
}

void METEODESK_bind_hook_records() {
  // A tool binds only its program record: the services above the shell keep their stand-ins and
  // the flight model's hooks their defaults, which is what a tool without them does.
  // A one-window briefing tool with start-up steps of its own: no undo snapshots, the shell's
  // own window sizes.
  HOOK_use_tables({MACIBM_program_hook_entries},
                  MACIBM_tool_unused_entries({"program.save_undo", "program.restore_undo",
                                              "program.window_size", "program.switch_effects"}));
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
