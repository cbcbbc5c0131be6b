// The folder tree of an installation, straight from the paths the programs derive at start-up;
// checked back through the same folder lookup the programs use.
#include <filesystem>

#include "core/app_paths.h"
#include "platform/files.h"
#include "tools/datagen/datagen.h"

std::string DATAGEN_make(const std::string& tree) {
  std::error_code ec;
  for (const std::string& folder : APP_install_folders()) {
    std::filesystem::create_directories(std::filesystem::path(tree) / folder, ec);
    if (ec) return "cannot create " + folder + ": " + ec.message();
  }
  return "";
}

std::vector<std::string> DATAGEN_verify(const std::string& tree) {
  std::vector<std::string> faults;
  for (const std::string& folder : APP_install_folders())
    if (!PLAT_folder_exists(tree + "/" + folder))
      faults.push_back("missing folder " + folder);
  return faults;
}
