// Language set-up: the text table of `stl` and the menus, read from the language's files.
#include "shell/lang_texts.h"

#include <cstdint>
#include <istream>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/stl_struct.h"
#include "platform/files.h"
#include "shell/lang_texts_internal.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

// Indexed by program_id.
static const char* const PROGRAM_FILES[] = {"Aviorna.txt", "Geoweave.txt", "Hullcraft.txt",
                                            "Meteodesk.txt", "Cambrel.txt"};
static const int PROGRAM_FILE_COUNT = sizeof(PROGRAM_FILES) / sizeof(PROGRAM_FILES[0]);

const char* LANG_folder(int lang) {
  // LANG_NONE (-1) or a stray 7 fails the range test and yields "english:".
  return LANG_FOLDERS[LANG_is_valid(lang) ? lang : LANG_ENGLISH];
}

const char* LANG_program_file(int program) {
  if (program < 0 || program >= PROGRAM_FILE_COUNT) program = PROG_AVIORNA;
  return PROGRAM_FILES[program];
}

// ---- the text file ------------------------------------------------------------------------------

// With no fault list the fault is the program's fatal alert; a checker collects it instead.
static void fault(std::vector<lang_fault_struct>* faults, const std::string& l1,
                  const std::string& l2, const std::string& l3, const std::string& l4, int line) {
  // A collected fault returns to the caller, which must then skip or stop by itself. The source
  // line number goes only to the alert.
  if (faults)
    faults->push_back(lang_fault_struct{1, {l1, l2, l3, l4}});
  else
    __MACIBM_alert(0, l1, l2, l3, l4, ALERT_FATAL, "lang_texts", line);
}

int MACIBM_read_text_file(const std::string& path, std::string* texts,
                          std::vector<lang_fault_struct>* faults) {
  // Emptied before the open, so a failed read leaves no text of the previous language behind.
  for (int n = 0; n < STL_TEXTS; n++) texts[n].clear();
  std::string os_path = path;
  set_dir_chars(&os_path);

  if (!inf_open(path, FTYPE_ANY, 1, faults ? 0 : 1)) {
    if (inf[inf_use].is_open()) inf[inf_use].close();
    // A checker learns which failure it was: a file that exists yet did not open was refused for
    // its header.
    if (faults && PLAT_file_exists(os_path))
      fault(faults, "Not a text file of version 1:", os_path, "", "", __LINE__);
    else
      fault(faults, "Could not open text file!", os_path, "", "", __LINE__);
    // With every text emptied, 0 is also the true lowest free number.
    return 0;
  }

  std::istream& in = inf[inf_use];
  for (;;) {
    std::int32_t n = 0;
    // The extraction skips blanks and line ends, so empty lines between entries do no harm.
    if (!(in >> n)) {
      // The list has no negative end, or an entry does not start with a number.
      fault(faults, "File-scanning error!", "", "file:", os_path, __LINE__);
      break;
    }
    if (n < 0) break;
    // Tested before n is used as an index. A checker then consumes the rest of the line; otherwise
    // the entry's words would be scanned as the next number and end the read.
    if (n >= STL_TEXTS) {
      fault(faults, "Too many text strings!", "", "", os_path, __LINE__);
      if (!faults) break;
      LANG_read_line(in);
      continue;
    }
    // A filled slot is the only mark that a number was seen. The first text stays, and the
    // repeated line is consumed unread.
    if (!texts[n].empty()) {
      fault(faults, "Trying to read a text string we already have!", texts[n], "", os_path,
            __LINE__);
      if (!faults) break;
      LANG_read_line(in);
      continue;
    }
    texts[n] = LANG_read_line(in);
  }
  // The whole file was read when it opened, so closing it cannot fail.
  inf[inf_use].close();

  // With 0, 1 and 3 filled this returns 2.
  for (int n = 0; n < STL_TEXTS; n++)
    if (texts[n].empty()) return n;
  return LANG_NO_FREE_TEXT;
}

// ---- set-up -------------------------------------------------------------------------------------

static lang_reset_hooks_struct g_reset_hooks;
static void (*g_korean_loader)(const std::string& path) = nullptr;

void MACIBM_set_lang_reset_hooks(const lang_reset_hooks_struct& hooks) { g_reset_hooks = hooks; }

void MACIBM_set_korean_glyph_loader(void (*loader)(const std::string& path)) {
  g_korean_loader = loader;
}

void MACIBM_load_korean_glyphs() {
  const std::string path = men_path + LANG_KOREAN_SHEET;
  if (g_korean_loader)
    g_korean_loader(path);
  else
    tman.load_texture(1, LOAD_TEXTURE, TEX_REF_TWO_BYTE_GLYPHS, FILTER_RGBA, path);
}

void MACIBM_setupforlang(int hard_reset) {
  // The stored language comes from a preferences file; one the tables lack reads as English.
  if (!LANG_is_valid(mnw.lang)) mnw.lang = LANG_ENGLISH;
  // Start-up passes 0, so none of the reload hooks run then.
  const bool switching = is_sim() && hard_reset == 1;

  if (switching) {
    // The name and path must be empty before the hook runs, so that slot 0 reloads as the default
    // aircraft and not the user's file.
    veh[0].name[0] = 0;
    veh[0].path[0] = 0;
    if (g_reset_hooks.reload_aircraft) g_reset_hooks.reload_aircraft();
  }
  if (mnw.lang == LANG_KOREAN) MACIBM_load_korean_glyphs();

  // One file name serves both the menus and the texts; only the root folder differs.
  const char* file = LANG_program_file(app_program);
  MACIBM_read_menus(file);

  const std::string path = txt_path + LANG_folder(mnw.lang) + file;
  // The null fault list makes any fault in the file a fatal alert.
  const int lowest_free = MACIBM_read_text_file(path, stl.text, nullptr);
  if (xer.is_open()) {
    std::string os_path = path;
    set_dir_chars(&os_path);
    xer << os_path << " lowest free text index=" << lowest_free << "\n\n";
    xer.flush();
  }

  // These come last, when the menus and stl.text already hold the new language.
  if (switching) {
    if (g_reset_hooks.reload_scenery) g_reset_hooks.reload_scenery();
    if (g_reset_hooks.restart_flight) g_reset_hooks.restart_flight();
  }
}
