// The folder tree of an installation: every folder of the paths the programs derive at start-up,
// and the menu and text folder of every language.
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/sound_slots.h"
#include "shell/lang_texts.h"
#include "tools/datagen/datagen.h"

namespace {

std::string folder_of(const std::string* global) {
  for (const app_path_entry_struct& e : APP_path_table())
    if (e.path == global) return e.literal;
  return "";
}

// ':' separators become '/', the trailing one dropped.
std::string platform_form(std::string literal) {
  if (!literal.empty() && literal.back() == ':') literal.pop_back();
  for (char& c : literal)
    if (c == ':') c = '/';
  return literal;
}

}  // namespace

std::vector<std::string> DATAGEN_folders() {
  std::vector<std::string> folders = APP_install_folders();
  for (const std::string* base : {&men_path, &txt_path})
    for (int lang = 0; lang < LANG_COUNT; ++lang)
      folders.push_back(platform_form(folder_of(base) + LANG_FOLDERS[lang]));
  // The default sounds' sub-folders and the radio chatter.
  for (const char* sub : {"engine:", "weather:", "contact:", "systems:", "alert:", SND_CHATTER_FOLDER})
    folders.push_back(platform_form(folder_of(&wav_path) + sub));
  return folders;
}
