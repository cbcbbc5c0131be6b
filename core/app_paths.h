// The folder and file paths every program derives from its own location.
#pragma once
#include <string>
#include <vector>

struct app_path_entry_struct {
  std::string* path;    // the global it sets
  const char* literal;  // appended to app_path, with ':' separators
};

// Every derived path of the installation, in the order start-up sets them. `gen_path` depends on
// the program (Meteodesk reads the simulator's file), so it is given by `APP_gen_path_literal`.
const std::vector<app_path_entry_struct>& APP_path_table();
const char* APP_gen_path_literal(int program);

// `app_path` from the executable's full path: everything up to and including the last '/'.
// The colon and backslash are legal in folder names here, so they do not separate.
std::string APP_folder_of(const std::string& exe_path);

// Sets `app_path`, `wrk_path` and every derived path for the running program.
void APP_set_paths(const std::string& folder);

// The folders a complete installation holds, with '/' separators and no trailing separator,
// derived from the table above (the generator makes them, its verify pass checks them).
std::vector<std::string> APP_install_folders();
