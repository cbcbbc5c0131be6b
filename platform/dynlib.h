// Shared libraries loaded at run time: the plug-in manager and the plug-ins it loads.
//
// Only absolute paths are loaded, so neither the working directory nor the loader's search path
// can put another library in the place of the one named. Symbols are bound at load (a library
// with a missing dependency fails to load instead of failing at its first call) and stay local to
// the library, so two plug-ins may export the same names.
#pragma once
#include <string>

// The library at the absolute path `path`, or null: a relative path, a missing or unreadable
// file, or one the loader refuses. PLAT_library_error says why.
void* PLAT_load_library(const std::string& path);

// The address of the export `name` of `library`, or null (also for a null library).
void* PLAT_find_symbol(void* library, const char* name);

// Unloads the library; a null handle does nothing.
void PLAT_unload_library(void* library);

// The loader's text for the last failure of this thread, "" when there was none.
std::string PLAT_library_error();

// Whether the file or the folder that holds it may be written by users other than its owner
// (group or others): another account could then replace code this program runs.
bool PLAT_writable_by_others(const std::string& path);
