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
// have services to take those events with. Registered dataref rows are indexed by name and served
// to plug-ins through cv_host's dref_* calls, which check every handle and type.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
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
// Name -> index into g_rows; a repeated name keeps its first row.
std::unordered_map<std::string, int32_t> g_index;
// Refusals already logged, by handle and reason.
std::set<std::pair<int32_t, int>> g_refused;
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

// ---- datarefs for plug-ins
// ----------------------------------------------------------------

enum refusal { R_HANDLE, R_TYPE, R_READ_ONLY, R_NO_READ };
const char* const k_refusal[] = {"no such dataref handle", "type not held by the dataref",
                                 "dataref is read-only", "dataref cannot be read"};

void refuse(int32_t h, refusal why) {
  if (!g_refused.insert({h, int(why)}).second) return;
  const std::string name =
      h >= 1 && size_t(h) <= g_rows.size() ? g_rows[size_t(h) - 1].name : std::to_string(h);
  host_log(("dataref " + name + ": " + k_refusal[why] + ", refused").c_str());
}

const accessor_row_struct* row_of(int32_t h) {
  if (h < 1 || size_t(h) > g_rows.size()) {
    refuse(h, R_HANDLE);
    return nullptr;
  }
  return &g_rows[size_t(h) - 1];
}

int32_t dref_find(const char* name) {
  if (!name) return 0;
  auto it = g_index.find(std::string(name, strnlen(name, AVPI_TEXT_BUFFER - 1)));
  return it == g_index.end() ? 0 : it->second + 1;
}

int dref_types(int32_t h) {
  const accessor_row_struct* r = row_of(h);
  return r ? r->type : 0;
}

int dref_writable(int32_t h) {
  const accessor_row_struct* r = row_of(h);
  if (!r) return 0;
  return (r->set_int || r->set_float || r->set_double || r->set_ints || r->set_floats ||
          r->set_bytes)
             ? 1
             : 0;
}

// The row when it holds `type` and the accessor is there; refusals logged.
template <class F>
const accessor_row_struct* usable(int32_t h, int type, F accessor_row_struct::*fn, bool write) {
  const accessor_row_struct* r = row_of(h);
  if (!r) return nullptr;
  if (!(r->type & type)) {
    refuse(h, R_TYPE);
    return nullptr;
  }
  if (!(r->*fn)) {
    refuse(h, write ? R_READ_ONLY : R_NO_READ);
    return nullptr;
  }
  return r;
}

int dref_get_int(int32_t h) {
  auto* r = usable(h, AVPI_TYPE_INT, &accessor_row_struct::get_int, false);
  return r ? r->get_int(r->read_ref) : 0;
}
float dref_get_float(int32_t h) {
  auto* r = usable(h, AVPI_TYPE_FLOAT, &accessor_row_struct::get_float, false);
  return r ? r->get_float(r->read_ref) : 0.0f;
}
double dref_get_double(int32_t h) {
  auto* r = usable(h, AVPI_TYPE_DOUBLE, &accessor_row_struct::get_double, false);
  return r ? r->get_double(r->read_ref) : 0.0;
}
int dref_set_int(int32_t h, int value) {
  auto* r = usable(h, AVPI_TYPE_INT, &accessor_row_struct::set_int, true);
  if (!r) return 0;
  r->set_int(r->write_ref, value);
  return 1;
}
int dref_set_float(int32_t h, float value) {
  auto* r = usable(h, AVPI_TYPE_FLOAT, &accessor_row_struct::set_float, true);
  if (!r) return 0;
  r->set_float(r->write_ref, value);
  return 1;
}
int dref_set_double(int32_t h, double value) {
  auto* r = usable(h, AVPI_TYPE_DOUBLE, &accessor_row_struct::set_double, true);
  if (!r) return 0;
  r->set_double(r->write_ref, value);
  return 1;
}
int32_t dref_get_ints(int32_t h, int* out, int offset, int max) {
  auto* r = usable(h, AVPI_TYPE_INT_ARRAY, &accessor_row_struct::get_ints, false);
  return r ? r->get_ints(r->read_ref, out, offset, max) : 0;
}
int32_t dref_get_floats(int32_t h, float* out, int offset, int max) {
  auto* r = usable(h, AVPI_TYPE_FLOAT_ARRAY, &accessor_row_struct::get_floats, false);
  return r ? r->get_floats(r->read_ref, out, offset, max) : 0;
}
int32_t dref_get_bytes(int32_t h, void* out, int offset, int max) {
  auto* r = usable(h, AVPI_TYPE_BYTES, &accessor_row_struct::get_bytes, false);
  return r ? r->get_bytes(r->read_ref, out, offset, max) : 0;
}
int dref_set_ints(int32_t h, const int* in, int offset, int count) {
  auto* r = usable(h, AVPI_TYPE_INT_ARRAY, &accessor_row_struct::set_ints, true);
  if (!r) return 0;
  r->set_ints(r->write_ref, const_cast<int*>(in), offset, count);
  return 1;
}
int dref_set_floats(int32_t h, const float* in, int offset, int count) {
  auto* r = usable(h, AVPI_TYPE_FLOAT_ARRAY, &accessor_row_struct::set_floats, true);
  if (!r) return 0;
  r->set_floats(r->write_ref, const_cast<float*>(in), offset, count);
  return 1;
}
int dref_set_bytes(int32_t h, const void* in, int offset, int count) {
  auto* r = usable(h, AVPI_TYPE_BYTES, &accessor_row_struct::set_bytes, true);
  if (!r) return 0;
  r->set_bytes(r->write_ref, const_cast<void*>(in), offset, count);
  return 1;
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
  g_host.dref_find = dref_find;
  g_host.dref_types = dref_types;
  g_host.dref_writable = dref_writable;
  g_host.dref_get_int = dref_get_int;
  g_host.dref_get_float = dref_get_float;
  g_host.dref_get_double = dref_get_double;
  g_host.dref_set_int = dref_set_int;
  g_host.dref_set_float = dref_set_float;
  g_host.dref_set_double = dref_set_double;
  g_host.dref_get_ints = dref_get_ints;
  g_host.dref_get_floats = dref_get_floats;
  g_host.dref_get_bytes = dref_get_bytes;
  g_host.dref_set_ints = dref_set_ints;
  g_host.dref_set_floats = dref_set_floats;
  g_host.dref_set_bytes = dref_set_bytes;
  g_refused.clear();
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
  g_index.clear();
  g_refused.clear();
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
  std::string key(name, strnlen(name, AVPI_TEXT_BUFFER - 1));
  const auto [it, fresh] = g_index.try_emplace(key, int32_t(g_rows.size()));
  if (!fresh) {
    log_line("dataref " + key + " registered twice: the first row is kept");
    return 0;
  }
  g_rows.push_back({std::move(key), type, writable, get_int, set_int, get_float, set_float,
                    get_double, set_double, get_ints, set_ints, get_floats, set_floats, get_bytes,
                    set_bytes, read_ref, write_ref});
  return 1;
}

AVPI_EXPORT int AVPIUnregisterDataAccessor(void*) { return 0; }
