// The plug-in manager: finds the plug-ins in the installation's "Resources/plugins/" folder,
// starts them, passes them the simulator's events and stops them at exit.
//
// The simulator loads this module and calls its 14 exports; the manager calls the simulator back
// only through the table it receives at initialisation, from inside those calls. A plug-in is a
// shared library exporting cv_plugin_entry (corvessa_plugin.h). Plug-ins are loaded in name order
// by absolute path; one without the entry, with another interface, a record too short for this
// header or a start that declines is unloaded with a log line, and loading goes on.
//
// The drawing, mouse, key, camera and menu entries let the simulator go on (1) until plug-ins
// have services to take those events with. Registered dataref rows are kept for the dataref
// services to come.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "avpi_abi.h"
#include "corvessa_plugin.h"

#define AVPI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct loaded_plugin_struct {
  std::string file;  // the library's file name, for the log
  void* library;
  const cv_plugin_info* info;
};

struct accessor_row_struct {
  std::string name;
  int type;
  int writable;
  AVPIGetInt_fn get_int;
  AVPISetInt_fn set_int;
  AVPIGetFloat_fn get_float;
  AVPISetFloat_fn set_float;
  AVPIGetDouble_fn get_double;
  AVPISetDouble_fn set_double;
  AVPIGetIntArray_fn get_ints;
  AVPISetIntArray_fn set_ints;
  AVPIGetFloatArray_fn get_floats;
  AVPISetFloatArray_fn set_floats;
  AVPIGetBytes_fn get_bytes;
  AVPISetBytes_fn set_bytes;
  void* read_ref;
  void* write_ref;
};

const AVPIHooks* g_sim = nullptr;
std::string g_folder;
std::vector<loaded_plugin_struct> g_plugins;
std::vector<accessor_row_struct> g_rows;
// The plug-in whose callback runs, for the log's prefix; empty outside them.
std::string g_current;
cv_host g_host{};

void log_line(const std::string& text) {
  if (!g_sim || !g_sim->AVPIDebugString_f) return;
  std::string line = "Plug-in manager: " + text;
  line.resize(std::min<size_t>(line.size(), AVPI_TEXT_BUFFER - 1));
  g_sim->AVPIDebugString_f(line.data());
}

void host_log(const char* text) {
  if (!text) return;
  log_line((g_current.empty() ? std::string("?") : g_current) + ": " +
           std::string(text, strnlen(text, AVPI_TEXT_BUFFER - 1)));
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Regular files ending ".so" (any case) other than the manager and its widget library.
std::vector<std::filesystem::path> plugin_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code kind_ec;
    if (!it->is_regular_file(kind_ec)) continue;
    const std::string name = lower(it->path().filename().string());
    if (name.size() <= 3 || name.compare(name.size() - 3, 3, ".so") != 0) continue;
    if (name == "avpi.so" || name == "avwidgets.so") continue;
    files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

void load_one(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  if (g_plugins.size() >= CV_PLUGIN_MAX) {
    log_line(file + " not loaded: already " + std::to_string(CV_PLUGIN_MAX) + " plug-ins");
    return;
  }
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    log_line(file + " did not load: " + (why ? why : "unknown reason"));
    return;
  }
  auto entry = reinterpret_cast<cv_plugin_entry_fn>(dlsym(lib, "cv_plugin_entry"));
  const cv_plugin_info* info = entry ? entry() : nullptr;
  std::string fault;
  if (!entry)
    fault = "it has no cv_plugin_entry";
  else if (!info)
    fault = "its cv_plugin_entry gave no description";
  else if (info->abi != CV_PLUGIN_ABI)
    fault = "it was built for plug-in interface " + std::to_string(info->abi) + ", not " +
            std::to_string(CV_PLUGIN_ABI);
  else if (info->struct_size < int32_t(sizeof(cv_plugin_info)))
    fault = "its description is too short for this simulator";
  else if (!info->start || !info->stop)
    fault = "it has no start or stop";
  if (fault.empty()) {
    g_current = file;
    const int keep = info->start(&g_host, info->self);
    g_current.clear();
    if (!keep) fault = "its start declined";
  }
  if (!fault.empty()) {
    log_line(file + " unloaded: " + fault);
    dlclose(lib);
    return;
  }
  const char* name = info->name ? info->name : "";
  log_line(file + " started (" + std::string(name, strnlen(name, 100)) + ")");
  g_plugins.push_back({file, lib, info});
}

}  // namespace

AVPI_EXPORT int AVPIInitializePlugins(char* folder, AVPIHooks* table) {
  // The folder lies in the simulator's shared text buffer: copied before anything else runs.
  g_folder = folder ? std::string(folder, strnlen(folder, AVPI_TEXT_BUFFER - 1)) : std::string();
  g_sim = table;
  g_host = cv_host{};
  g_host.struct_size = int32_t(sizeof(cv_host));
  g_host.sim = table;
  g_host.log = host_log;
  if (!g_folder.empty())
    for (const auto& path : plugin_files(std::filesystem::path(g_folder) / "Resources" / "plugins"))
      load_one(path);
  return AVPI_REVISION;
}

AVPI_EXPORT void AVPIShutdownPlugins(void) {
  for (auto it = g_plugins.rbegin(); it != g_plugins.rend(); ++it) {
    g_current = it->file;
    it->info->stop(it->info->self);
    g_current.clear();
  }
  for (auto it = g_plugins.rbegin(); it != g_plugins.rend(); ++it) dlclose(it->library);
  g_plugins.clear();
  g_rows.clear();
  g_sim = nullptr;
}

AVPI_EXPORT int AVPIEventHook(int type, float elapsed_s, float, int32_t future1, int32_t) {
  for (const loaded_plugin_struct& p : g_plugins) {
    if (!p.info->event) continue;
    g_current = p.file;
    p.info->event(type, elapsed_s, future1, p.info->self);
  }
  g_current.clear();
  return 1;
}

AVPI_EXPORT int AVPIDoDrawingHook(int) { return 1; }
AVPI_EXPORT int AVPIMouseClickHook(int, int, int) { return 1; }
AVPI_EXPORT int AVPIKeyPressHook(int32_t, int32_t, int32_t) { return 1; }
AVPI_EXPORT int AVPICameraHook(float*, float*, float*, float*, float*, float*, float*) { return 1; }
AVPI_EXPORT int AVPIMenuHook(int) { return 1; }
AVPI_EXPORT int AVPICheckMenuHook(int, int, int*) { return 1; }
AVPI_EXPORT int AVPIMenuItemEnabled(int, int) { return 1; }
AVPI_EXPORT int AVPIGetNumberPlanesToHandle(int max, int) { return max; }
AVPI_EXPORT void AVPIUpdatePlaneNameAndPath(int, char*, char*) {}

AVPI_EXPORT int AVPIRegisterDataAccessor(
    char* name, int type, int writable, AVPIGetInt_fn get_int, AVPISetInt_fn set_int,
    AVPIGetFloat_fn get_float, AVPISetFloat_fn set_float, AVPIGetDouble_fn get_double,
    AVPISetDouble_fn set_double, AVPIGetIntArray_fn get_ints, AVPISetIntArray_fn set_ints,
    AVPIGetFloatArray_fn get_floats, AVPISetFloatArray_fn set_floats, AVPIGetBytes_fn get_bytes,
    AVPISetBytes_fn set_bytes, void* read_ref, void* write_ref) {
  if (!name) return 0;
  g_rows.push_back({std::string(name, strnlen(name, AVPI_TEXT_BUFFER - 1)), type, writable, get_int,
                    set_int, get_float, set_float, get_double, set_double, get_ints, set_ints,
                    get_floats, set_floats, get_bytes, set_bytes, read_ref, write_ref});
  return 1;
}

AVPI_EXPORT int AVPIUnregisterDataAccessor(void*) { return 0; }
