// The folder and file paths every program derives from its own location.
#include "core/app_paths.h"

#include "core/hl_types.h"
#include "core/program.h"

// Builds the program's file and folder paths by appending fixed literals to one base folder. A
// single table pairs each global string with its literal, and both the path setter and the
// install-folder list walk it, so a new entry reaches both. The preferences path that varies by
// program is kept apart and handled by each of them separately.
const std::vector<app_path_entry_struct>& APP_path_table() {
  static const std::vector<app_path_entry_struct> table = {
      {&res_path, "Resources:Preferences:Corvessa 8 Resolution.prf"},
      {&afl_path, "Airfoils:"},
      {&wpn_path, "Weapons:"},
      {&acf_path, "Aircraft:"},
      {&sit_path, "Output:situations:"},
      {&mov_path, "Output:movies:"},
      {&log_path, "Output:logbooks:"},
      {&fms_path, "Output:FMS plans:"},
      {&gam_path, "Selvane Resources:saved games:"},
      {&tra_path, "Tarmaq Output:tracks:"},
      {&car_path, "Tarmaq Output:cars:"},
      {&spa_path, "Starfray Resources:spaceships:"},
      {&reg_path, "Starfray Resources:regions:"},
      {&wav_path, "Resources:sounds:"},
      {&bmp_path, "Resources:bitmaps:"},
      {&pla_path, "Selvane Resources:planets:"},
      {&cus_path, "Custom Scenery:"},
      {&def_path, "Resources:default scenery:"},
      {&scn_path, "Resources:"},
      {&ear_path, "Resources:Earth nav data:"},
      {&mar_path, "Resources:Mars nav data:"},
      {&men_path, "Resources:menus:"},
      {&txt_path, "Resources:text:"},
      {&key_path, "Instructions:keys:"},
      {&obj_path, "Resources:objects:"},
  };
  return table;
}

const char* APP_gen_path_literal(int program) {
  switch (program) {
    case PROG_GEOWEAVE: return "Resources:Preferences:Corvessa 8 Geoweave.prf";
    case PROG_HULLCRAFT: return "Resources:Preferences:Corvessa 8 Hullcraft.prf";
    case PROG_CAMBREL: return "Resources:Preferences:Corvessa 8 Cambrel.prf";
    default: return "Resources:Preferences:Corvessa 8 Aviorna.prf";
  }
}

// For "/a/b" the loop tests index 3, then finds the slash at 2 and returns "/a/"; an empty string
// skips the loop and comes back empty.
std::string APP_folder_of(const std::string& exe_path) {
  // The scan stops at index 1, as it always has: a lone leading separator is not a folder.
  for (size_t i = exe_path.size(); i-- > 1;)
    if (exe_path[i] == '/') return exe_path.substr(0, i + 1);
  return exe_path;
}

// Plain concatenation: folder must already end in its separator, and app_program must be set
// before the call because it selects gen_path. The literals keep their ':' separators here.
void APP_set_paths(const std::string& folder) {
  app_path = folder;
  wrk_path = app_path;
  gen_path = app_path + APP_gen_path_literal(app_program);
  for (const app_path_entry_struct& e : APP_path_table()) *e.path = app_path + e.literal;
}

std::vector<std::string> APP_install_folders() {
  std::vector<std::string> folders;
  auto add = [&](std::string literal) {
    // Only the folder part: a file entry ends at its last ':'.
    size_t cut = literal.rfind(':');
    // A literal without ':' names no folder and adds nothing.
    if (cut == std::string::npos) return;
    literal.resize(cut);
    for (char& c : literal)
      if (c == ':') c = '/';
    // Several literals share a folder, so repeats are dropped and first-seen order is kept;
    // "Resources" therefore comes after "Resources/sounds".
    for (const std::string& f : folders)
      if (f == literal) return;
    folders.push_back(literal);
  };
  // One program is enough, since all the preference literals lie in "Resources/Preferences".
  add(APP_gen_path_literal(PROG_AVIORNA));
  for (const app_path_entry_struct& e : APP_path_table()) add(e.literal);
  return folders;
}
