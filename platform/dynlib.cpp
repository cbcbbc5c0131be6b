// Shared libraries through the dynamic loader.
#include "platform/dynlib.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace {
// dlerror() reports once and then forgets; the last text is kept for PLAT_library_error.
thread_local std::string g_last_error;

// Stores the pending loader text, or the fallback when the loader gives none, so a failed call
// leaves a readable reason.
void keep_error(const char* fallback) {
  const char* e = dlerror();
  g_last_error = e ? e : fallback;
}
}  // namespace

void* PLAT_load_library(const std::string& path) {
  if (path.empty() || path[0] != '/') {
    g_last_error = "not an absolute path: " + path;
    return nullptr;
  }
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) keep_error("cannot load library");
  return lib;
}

void* PLAT_find_symbol(void* library, const char* name) {
  if (!library || !name) return nullptr;
  // Drops any text pending from an earlier loader call, so that what keep_error stores below
  // belongs to this lookup.
  dlerror();
  void* sym = dlsym(library, name);
  if (!sym) keep_error("no such symbol");
  return sym;
}

void PLAT_unload_library(void* library) {
  if (library) dlclose(library);
}

std::string PLAT_library_error() { return g_last_error; }

bool PLAT_writable_by_others(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH))) return true;
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return false;
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  // A sticky folder is not reported, because there a user may replace only entries they own: mode
  // 0777 gives true, mode 1777 gives false.
  return stat(folder.c_str(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) &&
         !(st.st_mode & S_ISVTX);
}
