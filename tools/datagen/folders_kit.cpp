// The folder tree of an installation: every folder of the paths the programs derive at start-up,
// and the menu and text folder of every language.
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/sound_slots.h"
#include "platform/files.h"
#include "plugins/plugin_host.h"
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

// The folder of the plug-in manager, in the platform's form.
std::string plugin_folder() {
  const std::string manager(AVP_MANAGER_FILE);
  return platform_form(manager.substr(0, manager.rfind(':') + 1));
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
  // The plug-in folder, empty: the build adds the manager, the user the plug-ins.
  folders.push_back(plugin_folder());
  return folders;
}

void DATAGEN_verify_plugin_folder(const std::string& tree, std::vector<std::string>* faults) {
  const std::string folder = plugin_folder();
  std::vector<plat_dir_entry_struct> entries;
  if (!PLAT_list_folder(tree + "/" + folder, &entries)) {
    faults->push_back(folder + ": missing folder");
    return;
  }
  const std::string manager(AVP_MANAGER_FILE);
  const std::string manager_name = manager.substr(manager.rfind(':') + 1);
  // The plug-in kit (headers and the dataref list) sits in a folder of its own, which the
  // manager never loads from.
  const std::string kit = DATAGEN_dataref_list_path().substr(manager.rfind(':') + 1);
  const std::string kit_folder = kit.substr(0, kit.find(':'));
  for (const plat_dir_entry_struct& e : entries)
    if (e.name != manager_name && !(e.name == kit_folder && e.is_folder))
      faults->push_back(folder + "/" + e.name + ": the tree ships no plug-in");
}
