// The plug-in manager: finds the plug-ins in the installation's "Resources/plugins/" folder,
// starts them, passes them the simulator's events and stops them at exit.
//
// The simulator loads this module and calls its 14 exports; the manager calls the simulator back
// only through the table it receives at initialisation, from inside those calls. A plug-in is a
// shared library exporting cv_plugin_entry (corvessa_plugin.h). Plug-ins are loaded in name order
// by absolute path; one without the entry, with another interface, a record too short for this
// header or a start that declines is unloaded with a log line, and loading goes on.
//
// Plug-ins take drawing kinds, menu items and keys through cv_host's draw_callback, menu_item and
// hot_key; the drawing, menu and key entries answer 0 for what a plug-in took. Every registration
// names the plug-in that made it: one whose start declines is unloaded with its registrations.
// The mouse and camera entries let the simulator go on (1). Registered dataref rows are indexed
// by name and served to plug-ins through cv_host's dref_* calls, which check every handle and
// type.
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <cstddef>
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
  int id;  // load order
};

// What a plug-in registered, with the plug-in that did (its load order and file name).
struct draw_reg_struct {
  int owner;
  std::string file;
  int (*fn)(int kind, void* self);
  void* self;
};
struct menu_reg_struct {
  int owner;
  std::string file;
  void (*fn)(int32_t code, void* self);
  void* self;
  int check;  // -1 none, 0 empty, 1 ticked
};
struct key_reg_struct {
  int owner;
  std::string file;
  void (*fn)(int virtual_key, void* self);
  void* self;
};

constexpr int k_draw_kinds = 21;      // kinds 1..20
constexpr int k_draw_per_kind = 256;  // registrations per kind
constexpr int k_menu_first = 1220;    // the simulator's plug-in menus
constexpr int k_menu_last = 1519;
constexpr int k_menu_items = 300;
constexpr int32_t k_msg_keydown = 0x0100;
constexpr int32_t k_msg_keyup = 0x0101;
constexpr int32_t k_key_was_down = 1 << 30;  // key data: an auto-repeat of a held key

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
// The plug-in whose callback runs, for the log's prefix and its registrations; empty and -1
// outside them.
std::string g_current;
int g_current_id = -1;
int g_next_id = 0;
cv_host g_host{};
std::vector<draw_reg_struct> g_draw[k_draw_kinds];
std::map<int32_t, menu_reg_struct> g_menu_items;
std::map<int, int> g_menu_next_item;  // plug-in menu -> the next item index menu_item takes
std::map<int, key_reg_struct> g_keys;

// Runs a plug-in's callback with the log prefix and registrations naming it.
template <class F>
auto as_plugin(int id, const std::string& file, F&& call) {
  const std::string saved = g_current;
  const int saved_id = g_current_id;
  g_current = file;
  g_current_id = id;
  struct restore_struct {
    const std::string& s;
    int i;
    ~restore_struct() {
      g_current = s;
      g_current_id = i;
    }
  } restore{saved, saved_id};
  return call();
}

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

void forget_registrations(int owner) {
  for (auto& kind : g_draw)
    kind.erase(std::remove_if(kind.begin(), kind.end(),
                              [owner](const draw_reg_struct& r) { return r.owner == owner; }),
               kind.end());
  for (auto it = g_menu_items.begin(); it != g_menu_items.end();)
    it = it->second.owner == owner ? g_menu_items.erase(it) : std::next(it);
  for (auto it = g_keys.begin(); it != g_keys.end();)
    it = it->second.owner == owner ? g_keys.erase(it) : std::next(it);
}

// ---- drawing, menus and keys for plug-ins ------------------------------------------------------

int draw_callback(int kind, int (*fn)(int, void*), void* self) {
  if (!fn || kind < 1 || kind >= k_draw_kinds || kind == 6 || kind == 7) {
    host_log(("drawing kind " + std::to_string(kind) + " or its function refused").c_str());
    return 0;
  }
  std::vector<draw_reg_struct>& regs = g_draw[kind];
  if (int(regs.size()) >= k_draw_per_kind) {
    host_log(("too many drawing callbacks for kind " + std::to_string(kind) + ": refused").c_str());
    return 0;
  }
  // In load order, whenever each plug-in registers.
  const auto at = std::upper_bound(regs.begin(), regs.end(), g_current_id,
                                   [](int id, const draw_reg_struct& r) { return id < r.owner; });
  regs.insert(at, {g_current_id, g_current, fn, self});
  return 1;
}

int32_t menu_item(int menu_index, const char* title, void (*fn)(int32_t, void*), void* self) {
  if (!fn || !title || menu_index < k_menu_first || menu_index > k_menu_last || !g_sim ||
      !g_sim->AVPIAppendMenu_f) {
    host_log(("menu item for menu " + std::to_string(menu_index) + " refused").c_str());
    return 0;
  }
  const int item = g_menu_next_item[menu_index];
  if (item >= k_menu_items) {
    host_log(("menu " + std::to_string(menu_index) + " is full: item refused").c_str());
    return 0;
  }
  const int32_t code = -(menu_index * 100 + item + 2);
  // Item 100 of one menu has the code of item 0 of the next: one owner per code.
  if (g_menu_items.count(code)) {
    host_log(("menu item code " + std::to_string(code) + " already has an owner: refused").c_str());
    return 0;
  }
  std::string text(title, strnlen(title, AVPI_TEXT_BUFFER - 1));
  const int answer = g_sim->AVPIAppendMenu_f(menu_index, item, text.data(), 0);
  if (answer != code) {
    host_log(("menu " + std::to_string(menu_index) + " took no item: refused").c_str());
    return 0;
  }
  g_menu_next_item[menu_index] = item + 1;
  g_menu_items[code] = {g_current_id, g_current, fn, self, -1};
  return code;
}

int menu_check(int32_t code, int state) {
  auto it = g_menu_items.find(code);
  if (it == g_menu_items.end() || it->second.owner != g_current_id) return 0;
  it->second.check = state < 0 ? -1 : state == 0 ? 0 : 1;
  return 1;
}

int hot_key(int virtual_key, void (*fn)(int, void*), void* self) {
  if (!fn || virtual_key < 1 || virtual_key > 255) {
    host_log(("hot key " + std::to_string(virtual_key) + " refused").c_str());
    return 0;
  }
  if (g_keys.count(virtual_key)) {
    host_log(("hot key " + std::to_string(virtual_key) + " already taken: refused").c_str());
    return 0;
  }
  g_keys[virtual_key] = {g_current_id, g_current, fn, self};
  return 1;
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
  const int id = g_next_id++;
  if (fault.empty()) {
    const int keep = as_plugin(id, file, [&] { return info->start(&g_host, info->self); });
    if (!keep) fault = "its start declined";
  }
  if (!fault.empty()) {
    // Its code is about to go: nothing may call into it any more.
    forget_registrations(id);
    log_line(file + " unloaded: " + fault);
    dlclose(lib);
    return;
  }
  const char* name = info->name ? info->name : "";
  log_line(file + " started (" + std::string(name, strnlen(name, 100)) + ")");
  g_plugins.push_back({file, lib, info, id});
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
// Whether the simulator refused the writes since it was last asked: a simulator whose table
// predates the question refuses nothing the manager can see.
bool sim_refused_writes() {
  if (!g_sim || g_sim->structSize < int32_t(offsetof(AVPIHooks, AVPIDataWritesRefused_f) +
                                             sizeof(g_sim->AVPIDataWritesRefused_f)))
    return false;
  return g_sim->AVPIDataWritesRefused_f && g_sim->AVPIDataWritesRefused_f() > 0;
}

// Runs one write through a row's setter and answers as the plug-in's write does: 1 when it was
// taken, 0 when the simulator refused it.
template <class F>
int answered_write(F&& write) {
  sim_refused_writes();  // anything counted before this write is not this write's
  write();
  return sim_refused_writes() ? 0 : 1;
}

int dref_set_int(int32_t h, int value) {
  auto* r = usable(h, AVPI_TYPE_INT, &accessor_row_struct::set_int, true);
  if (!r) return 0;
  return answered_write([&] { r->set_int(r->write_ref, value); });
}
int dref_set_float(int32_t h, float value) {
  auto* r = usable(h, AVPI_TYPE_FLOAT, &accessor_row_struct::set_float, true);
  if (!r) return 0;
  return answered_write([&] { r->set_float(r->write_ref, value); });
}
int dref_set_double(int32_t h, double value) {
  auto* r = usable(h, AVPI_TYPE_DOUBLE, &accessor_row_struct::set_double, true);
  if (!r) return 0;
  return answered_write([&] { r->set_double(r->write_ref, value); });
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
  return answered_write([&] { r->set_ints(r->write_ref, const_cast<int*>(in), offset, count); });
}
int dref_set_floats(int32_t h, const float* in, int offset, int count) {
  auto* r = usable(h, AVPI_TYPE_FLOAT_ARRAY, &accessor_row_struct::set_floats, true);
  if (!r) return 0;
  return answered_write([&] { r->set_floats(r->write_ref, const_cast<float*>(in), offset, count); });
}
int dref_set_bytes(int32_t h, const void* in, int offset, int count) {
  auto* r = usable(h, AVPI_TYPE_BYTES, &accessor_row_struct::set_bytes, true);
  if (!r) return 0;
  return answered_write([&] { r->set_bytes(r->write_ref, const_cast<void*>(in), offset, count); });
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
  g_host.draw_callback = draw_callback;
  g_host.menu_item = menu_item;
  g_host.menu_check = menu_check;
  g_host.hot_key = hot_key;
  g_refused.clear();
  if (!g_folder.empty())
    for (const auto& path : plugin_files(std::filesystem::path(g_folder) / "Resources" / "plugins"))
      load_one(path);
  return AVPI_REVISION;
}

AVPI_EXPORT void AVPIShutdownPlugins(void) {
  for (auto it = g_plugins.rbegin(); it != g_plugins.rend(); ++it)
    as_plugin(it->id, it->file, [&] { it->info->stop(it->info->self); });
  for (auto& kind : g_draw) kind.clear();
  g_menu_items.clear();
  g_menu_next_item.clear();
  g_keys.clear();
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
    as_plugin(p.id, p.file, [&] { p.info->event(type, elapsed_s, future1, p.info->self); });
  }
  return 1;
}

AVPI_EXPORT int AVPIDoDrawingHook(int kind) {
  if (kind < 1 || kind >= k_draw_kinds) return 1;
  int res = 1;
  // A callback may register more: walk a copy.
  const std::vector<draw_reg_struct> regs = g_draw[kind];
  for (const draw_reg_struct& r : regs)
    if (as_plugin(r.owner, r.file, [&] { return r.fn(kind, r.self); }) == 0) res = 0;
  return res;
}

AVPI_EXPORT int AVPIMouseClickHook(int, int, int) { return 1; }

AVPI_EXPORT int AVPIKeyPressHook(int32_t message, int32_t virtual_key, int32_t key_data) {
  if (message != k_msg_keydown && message != k_msg_keyup) return 1;
  auto it = g_keys.find(virtual_key);
  if (it == g_keys.end()) return 1;
  // The key-up of a taken key is taken too; a held key's repeats do not call again.
  if (message == k_msg_keydown && !(key_data & k_key_was_down)) {
    const key_reg_struct r = it->second;
    as_plugin(r.owner, r.file, [&] { r.fn(virtual_key, r.self); });
  }
  return 0;
}

AVPI_EXPORT int AVPICameraHook(float*, float*, float*, float*, float*, float*, float*) { return 1; }

AVPI_EXPORT int AVPIMenuHook(int code) {
  auto it = g_menu_items.find(code);
  if (it == g_menu_items.end()) return 1;
  const menu_reg_struct r = it->second;
  as_plugin(r.owner, r.file, [&] { r.fn(code, r.self); });
  return 0;
}

namespace {
// The code of item `item` of menu `m`, or 0 outside the menu table.
int32_t code_of(int m, int item) {
  if (m < 0 || m > k_menu_last || item < 0 || item >= k_menu_items) return 0;
  return -(m * 100 + item + 2);
}
}  // namespace

AVPI_EXPORT int AVPICheckMenuHook(int m, int item, int* checked) {
  auto it = g_menu_items.find(code_of(m, item));
  if (it == g_menu_items.end() || !checked) return 1;
  *checked = it->second.check;
  return 0;
}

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
