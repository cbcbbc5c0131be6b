// The folder tree of an installation, straight from the paths the programs derive at start-up.
#include <filesystem>

#include "core/app_paths.h"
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
    if (!std::filesystem::is_directory(std::filesystem::path(tree) / folder))
      faults.push_back("missing folder " + folder);
  return faults;
}
