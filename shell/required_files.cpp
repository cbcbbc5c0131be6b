// The files each program needs at start-up, from the same path table and language table the
// programs open them with.
#include "shell/required_files.h"

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "shell/lang_texts.h"

// The literal a folder global is built from, so the list follows the path table.
static std::string folder_literal(const std::string* global) {
  for (const app_path_entry_struct& e : APP_path_table())
    if (e.path == global) return e.literal;
  return "";
}

std::vector<required_file_struct> MACIBM_required_files(int program) {
  const std::string bitmaps = folder_literal(&bmp_path);
  const std::string menus = folder_literal(&men_path);
  const std::string texts = folder_literal(&txt_path);
  const std::string name = LANG_program_file(program);

  std::vector<required_file_struct> files = {
      {bitmaps + REQ_INTERFACE_IMAGE, "interface image"},
      {bitmaps + REQ_BLANK_IMAGE, "blank texture"},
      {bitmaps + REQ_INTRO_IMAGE, "intro image"},
  };
  for (int lang = 0; lang < LANG_COUNT; ++lang) {
    files.push_back({menus + LANG_FOLDERS[lang] + name, "menu file"});
    files.push_back({texts + LANG_FOLDERS[lang] + name, "text file"});
  }
  files.push_back({menus + LANG_KOREAN_SHEET, "Korean glyph sheet"});
  return files;
}
