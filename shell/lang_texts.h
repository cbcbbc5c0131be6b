// Language texts: the folder of each interface language, the per-program language files, and
// the set-up that fills the text table of `stl` and the menus from them.
//
// Every program has one menu file and one text file of the same name in each language folder:
// `men_path` + folder + name for the menus, `txt_path` + folder + name for the texts. The Korean
// folder also holds the glyph sheet of the two-byte character set. Texts are looked up by number
// (shell/text_ids.h names the shell's own numbers); a number the file lacks is an empty label.
//
// Text file layout (text header of version 1):
//   I
//   1 version
//   385 Loading the world.        <- number, blanks, text to the line end (at most 499 bytes)
//   600 Alert                        numbers in any order, each once, below STL_TEXTS
//   -1                            <- a negative number ends the list
#pragma once
#include <string>
#include <vector>

#include "core/tex_refs.h"
#include "shell/menus.h"

// ---- languages -------------------------------------------------------------------------------

enum lang_enum {
  LANG_NONE = -1,  // no language chosen yet: start-up asks
  LANG_ENGLISH = 0,
  LANG_FRENCH = 1,
  LANG_GERMAN = 2,
  LANG_ITALIAN = 3,
  LANG_SPANISH = 4,
  LANG_KOREAN = 5,
  LANG_PORTUGUESE = 6
};
inline constexpr int LANG_COUNT = 7;

// The folder of each language, appended to `men_path` and `txt_path` (':' separators). The
// Portuguese spelling is the one installed trees have always used.
inline constexpr const char* LANG_FOLDERS[LANG_COUNT] = {
    "english:", "french:", "german:", "italian:", "spanish:", "korean:", "portugese:"};

// What the language chooser calls each language.
inline constexpr const char* LANG_NAMES[LANG_COUNT] = {
    "English", "French", "German", "Italian", "Spanish", "Korean", "Portuguese"};

// The two-byte glyph sheet, below `men_path`; it is loaded into TEX_REF_TWO_BYTE_GLYPHS.
inline constexpr const char* LANG_KOREAN_SHEET = "korean:menu_text.png";

// 1 for a language the tables have (0..6). Anything else counts as not chosen.
inline bool LANG_is_valid(int lang) { return lang >= 0 && lang < LANG_COUNT; }

// The folder literal of `lang`; English's for a value outside 0..6, so no caller indexes past
// the table.
const char* LANG_folder(int lang);

// The name of program `program`'s menu and text files ("Aviorna.txt", "Geoweave.txt", ...);
// the simulator's for an unknown program.
const char* LANG_program_file(int program);

// ---- reading -----------------------------------------------------------------------------------

// Reads the text file at `path` (':' separators, converted when opened) into texts[0] ..
// texts[STL_TEXTS - 1], which are emptied first. With `faults` null every fault is the fatal
// alert the program stops with; otherwise each fault is appended there (all fatal ones), the
// read going on past an entry it could not take and stopping where the file cannot be scanned
// further. Returns the lowest text number left empty, 9999 when all are filled.
int MACIBM_read_text_file(const std::string& path, std::string* texts,
                          std::vector<lang_fault_struct>* faults);

// The number the log reports when every text is filled.
inline constexpr int LANG_NO_FREE_TEXT = 9999;

// ---- set-up ------------------------------------------------------------------------------------

// Loads the menus and texts of `mnw.lang` for the running program, in this order: (simulator,
// hard_reset 1) forget the user's aircraft file and reload slot 0; (Korean) load the glyph
// sheet; read the menu file; read the text file into `stl.text`; log the path followed by
// " lowest free text index=" and that number to "Error.out"; (simulator, hard_reset 1) reload
// the scenery and restart the flight. hard_reset is 0 at start-up and 1 when the simulator's
// user switches languages. A `lang` outside 0..6 is taken as English (and stored so), never as
// an index past the folder table. Every failure is a fatal alert.
void MACIBM_setupforlang(int hard_reset);

// What a language switch in the simulator reloads. The aircraft, scenery and flight live in
// folders above the shell, so the simulator registers them at start-up; a null member is skipped.
struct lang_reset_hooks_struct {
  void (*reload_aircraft)() = nullptr;  // load_plane (0, 0): slot 0, the default when no path
  void (*reload_scenery)() = nullptr;   // load_region (1)
  void (*restart_flight)() = nullptr;   // init_flt_0 (608, 601)
};
void MACIBM_set_lang_reset_hooks(const lang_reset_hooks_struct& hooks);

// Loads the Korean glyph sheet as texture reference 326 (required: a missing sheet is fatal in
// the texture manager). Needs the GL context; tests without one replace the loader
// (shell/lang_texts_internal.h).
void MACIBM_load_korean_glyphs();
