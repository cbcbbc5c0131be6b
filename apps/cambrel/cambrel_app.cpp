// Cambrel, the airfoil editor: start-up, the document and its commands, the preferences.
#include "apps/cambrel/cambrel_app.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "core/hook_table.h"
#include "aircraft/airfoils/airfoils.h"
#include "apps/cambrel/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/opensave.h"
#include "core/prefs_io.h"
#include "core/records_reset.h"
#include "platform/files.h"
#include "shell/alert_window.h"
#include "shell/dialog_opensave.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "shell/nuke_alert.h"
#include "shell/program_hooks.h"

namespace {

constexpr const char* UNTITLED = "Untitled.afl";
constexpr const char* SOURCE = "cambrel_app";
constexpr int PRF_VERSION = 800;

// Commands that run frames of their own (the prompt, a browser, the about box) are not entered
// again from those frames: a nested New or Open would replace the document under the first.
int g_command_depth = 0;

struct command_scope_class {
  command_scope_class() { ++g_command_depth; }
  ~command_scope_class() { --g_command_depth; }
  command_scope_class(const command_scope_class&) = delete;
  command_scope_class& operator=(const command_scope_class&) = delete;
};

void clear_stg() { std::memset(static_cast<void*>(&stg), 0, sizeof(stg)); }

bool tables_hold_bad_values() {
  return (afl_table_state(AFL_doc(), 0, 0) & AFL_TABLE_CORRUPT) != 0;
}

void refuse_bad_tables() {
  __MACIBM_alert(0, "I cannot save this airfoil:", stg.C_file,
                 "Its lift, drag or moment tables hold invalid values.",
                 "Change the parameter that caused them, then save again.", ALERT_WARN, SOURCE,
                 __LINE__);
  stg.airfoil_mod = 1;
}

// A browser's choice into the names; false (with an alert) when the path does not fit.
bool take_names(const std::string& file, const std::string& path) {
  if (path.size() >= STG_AFL_PATH_CHARS || file.size() >= STG_AFL_PATH_CHARS) {
    __MACIBM_alert(0, "This path is too long for me to keep:", path, "", "", ALERT_WARN, SOURCE,
                   __LINE__);
    return false;
  }
  AFL_set_name(stg.C_file, file);
  AFL_set_name(stg.C_path, path);
  return true;
}

// Why the airfoil at `path` did not open, as the alert's lines 2 to 4 (the path is line 2).
struct open_fault_struct {
  std::string line3, line4;
};

open_fault_struct open_fault(const std::string& path, const std::string& reason) {
  if (reason != AFL_REASON_NOT_OPENED) return {"The file is damaged: " + reason + ".", ""};
  std::string file = path;
  if (file.size() < static_cast<size_t>(TEXT_MAX)) set_dir_chars(&file);
  plat_ifstream_class in(file, std::ios::binary);
  if (!in.is_open()) return {"I cannot read this file.", ""};
  // An airfoil file's first line is its letter; without it the file is no airfoil at all.
  char head[2] = {};
  in.read(head, 2);
  const bool letter = in.gcount() == 2 && (head[0] == 'I' || head[0] == 'A') &&
                      (head[1] == '\n' || head[1] == '\r');
  if (!letter) return {"The file is damaged: it is not an airfoil file.", ""};
  return {"It may be an older version than is supported!",
          "Try opening and re-saving this foil with Cambrel version 7.30 to get it up to the new "
          "format. Version 7.40 and later have dropped support for very old foils!"};
}

void open_document() {
  std::string file = stg.C_file, path = stg.C_path;
  if (!dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_AFL, &file, &path)) return;
  // The airfoil that is open stays, names and changes included, until the chosen one is in.
  auto read = std::make_unique<afl_struct>(*AFL_doc());
  std::string reason;
  int version = IO_afl_read_quiet(read.get(), 0, 0, path, &reason);
  if (version && (afl_table_state(read.get(), 0, 0) & AFL_TABLE_CORRUPT)) {
    version = 0;
    reason = "it holds values that are not numbers or out of range";
  }
  if (!version) {
    const open_fault_struct fault = open_fault(path, reason);
    opensave_report_file_fault("I could not open this airfoil!", path, fault.line3, fault.line4);
    return;
  }
  if (!take_names(file, path)) return;
  *AFL_doc() = *read;
  stg.airfoil_mod = 0;
}

void save_document_as() {
  if (tables_hold_bad_values()) return refuse_bad_tables();
  std::string file = stg.C_file, path = stg.C_path;
  if (!dialog_opensave(OPENSAVE_WIN_SAVE, FTYPE_AFL, &file, &path)) return;
  if (!take_names(file, path)) return;
  AFL_save_document();
}

}  // namespace

// ---- the document -------------------------------------------------------------------------------

afl_struct* AFL_doc() { return &veh[0].afl[0]; }

std::string AFL_document_file(const std::string& c_path) {
  if (c_path.find_first_of("/:\\") == std::string::npos) return app_path + c_path;
  return c_path;
}

void AFL_set_name(char* buffer, const std::string& text) {
  std::memset(buffer, 0, STG_AFL_PATH_CHARS);
  std::memcpy(buffer, text.data(), std::min<size_t>(text.size(), STG_AFL_PATH_CHARS - 1));
}

void reset_to_default() {
  afl_struct& a = *AFL_doc();
  a.re_num[0][0] = 4.5f;
  a.t_rat[0] = 0.1f;
  a.mach_div[0] = 0.75f;
  a.clM[0][0] = 0.102f;
  a.clB[0][0] = 0.25f;
  a.almin[0][0] = -15.0f;
  a.almax[0][0] = 15.0f;
  a.Lpow = 1.4f;
  a.Lstall = 1.6f;
  a.Ldrop1 = 0.1f;
  a.Lpowstl = 1.4f;
  a.Ldrop2 = 0.8f;
  a.Dmin = 0.0065f;
  a.DminCL = 0.2f;
  a.Dal10 = 0.0114f;
  a.Dpow = 2.3f;
  a.Bloc = 0.0f;
  a.Bwidth = 0.0f;
  a.Bdepth = 0.0f;
  a.Bpower = 2.0f;
  a.cmal2 = -10.0f;
  a.cmal3 = 16.0f;
  a.cm1 = 0.05f;
  a.cm2 = -0.05f;
  a.cm3 = -0.025f;
  a.cm4 = -0.075f;
  stg.airfoil_mod = 0;
  AFL_set_name(stg.C_file, UNTITLED);
  AFL_set_name(stg.C_path, UNTITLED);
  gen_cl_cd_cm(&a, 0, 0);
}

int AFL_save_document() {
  if (tables_hold_bad_values()) {
    refuse_bad_tables();
    return 0;
  }
  const int written = IO_afl(AFL_IO_WRITE, AFL_doc(), 0, 0, AFL_document_file(stg.C_path));
  stg.airfoil_mod = written ? 0 : 1;
  return written ? 1 : 0;
}

void dothing(int item) {
  if (item == AFL_CMD_NEW) reset_to_default();
  if (item == AFL_CMD_OPEN) open_document();
  if (item == AFL_CMD_QUIT) g_done = 1;
}

void AFL_guarded_command(int item) {
  if (!stg.airfoil_mod) return dothing(item);
  const int answer = MACIBM_nuke_alert(stg.C_file, 1);
  if (answer == NUKE_SAVE) {
    if (AFL_save_document()) dothing(item);
  } else if (answer == NUKE_DONT_SAVE) {
    dothing(item);
  }
}

void AFL_read_remembered_document() {
  const std::string path = AFL_document_file(stg.C_path);
  std::string reason;
  if (IO_afl_read_quiet(AFL_doc(), 0, 0, path, &reason)) return;
  // The new document stays, under its own name, so a later Save cannot write over the file.
  xer << "Cambrel: the remembered airfoil was not read (" << reason << "): " << path << "\n";
  xer.flush();
  stg.airfoil_mod = 0;
  AFL_set_name(stg.C_file, UNTITLED);
  AFL_set_name(stg.C_path, UNTITLED);
}

// ---- commands -----------------------------------------------------------------------------------

void APP_handlekey([[maybe_unused]] int use_code, [[maybe_unused]] int int_key) {}

void APP_handlemenu(int item) {
  if (g_command_depth > 0 || AFL_batch_running()) return;
  command_scope_class scope;
  switch (item) {
    case MENU_CMD_ABOUT: MACIBM_about(); break;
    case AFL_CMD_NEW:
    case AFL_CMD_OPEN:
    case AFL_CMD_QUIT: AFL_guarded_command(item); break;
    case AFL_CMD_SAVE: AFL_save_document(); break;
    case AFL_CMD_SAVE_AS: save_document_as(); break;
    case AFL_CMD_BATCH: batch_update(); break;
    case AFL_CMD_RANGE: stg.full_range = stg.full_range ? 0 : 1; break;
    default: break;
  }
}

int version_check([[maybe_unused]] std::string* version_str_net) { return 0; }

// ---- preferences --------------------------------------------------------------------------------

int handle_prefs(int prf, int opr, std::string stl_path) {
  if (prf == 0) return handle_res_prefs(opr, stl_path);
  if (prf < 1 || prf > 3) return 0;
  const int version = prf == 1 ? PRF_VERSION : PREFS_VERSION;
  if (opr == PREF_READ) {
    if (!inf_open(stl_path, FTYPE_PRF, version, 0)) return 0;
    stg_struct read_in;
    std::memset(static_cast<void*>(&read_in), 0, sizeof(read_in));
    inf[inf_use].read(reinterpret_cast<char*>(&read_in), sizeof(read_in));
    const bool whole = inf[inf_use].gcount() == static_cast<std::streamsize>(sizeof(read_in));
    inf[inf_use].close();
    if (!whole) {
      xer << "Cambrel: the preferences were cut short and are not used: " << stl_path << "\n";
      xer.flush();
      return 0;
    }
    if (rev_inf_bin) {
      read_in.full_range = static_cast<std::int32_t>(__builtin_bswap32(
          static_cast<std::uint32_t>(read_in.full_range)));
      read_in.airfoil_mod = static_cast<std::int32_t>(__builtin_bswap32(
          static_cast<std::uint32_t>(read_in.airfoil_mod)));
    }
    read_in.C_file[STG_AFL_PATH_CHARS - 1] = 0;
    read_in.C_path[STG_AFL_PATH_CHARS - 1] = 0;
    stg.full_range = read_in.full_range;
    stg.airfoil_mod = read_in.airfoil_mod;
    AFL_set_name(stg.C_file, read_in.C_file);
    AFL_set_name(stg.C_path, held_path(read_in.C_path));
    return 1;
  }
  if (opr == PREF_WRITE) {
    // The file keeps the document's path relative to the installation folder.
    std::string kept_path;
    if (!stored_path(stg.C_path, &kept_path)) {
      OUF_save_alert(stg.C_path);
      return 0;
    }
    stg_struct kept = stg;
    std::memset(kept.C_path, 0, sizeof(kept.C_path));
    AFL_set_name(kept.C_path, kept_path);
    if (!ouf_open(stl_path, FTYPE_PRF, version)) return 0;
    ouf.write(reinterpret_cast<const char*>(&kept), sizeof(kept));
    return ouf_close();
  }
  return 0;
}

// ---- the program --------------------------------------------------------------------------------

program_hooks_struct CAMBREL_program_hooks() {
  program_hooks_struct h;
  h.app_update = APP_update;
  h.app_handlekey = APP_handlekey;
  h.app_handlemenu = APP_handlemenu;
  h.handle_prefs = handle_prefs;
  h.version_check = version_check;
  // A close request of the window is Quit, so unsaved work gets its prompt.
  h.close_command = AFL_CMD_QUIT;
  h.quit_command = AFL_CMD_QUIT;
  return h;
}

void CAMBREL_bind_hook_records() {
  // A tool binds only its program record: the services above the shell keep their stand-ins and
  // the flight model's hooks their defaults, which is what a tool without them does.
  // Runs its own start-up after MACIBM_init, keeps no undo snapshots and uses the shell's own
  // window sizes.
  HOOK_use_tables({MACIBM_program_hook_entries},
                  MACIBM_tool_unused_entries({"program.app_start", "program.save_undo",
                                              "program.restore_undo", "program.window_size",
                                              "program.switch_effects"}));
  MACIBM_set_program_hooks(CAMBREL_program_hooks());
}

void CAMBREL_bind_all() {
  CAMBREL_bind_hook_records();
  MACIBM_set_settings_clear(clear_stg);
}

int WinMain(void* instance, void* prev_instance, [[maybe_unused]] char* cmd_line,
            int show_mode) {
  active_inst = instance;
  active_windstyle = show_mode;
  if (prev_instance) return 0;
  CAMBREL_bind_all();
  MACIBM_init();
  clear_acf(0);
  AFL_reset_screen_state();
  reset_to_default();
  handle_prefs(1, PREF_READ, gen_path);
  AFL_read_remembered_document();
  while (!g_done) MACIBM_event_proc();
  MACIBM_finishup(1);
  return 0;
}
