// The plug-in hooks' cost in the frame: a hook without a manager (one pointer test), a frame's
// twenty drawing kinds with the manager and no plug-in, and an event's round trip from the hook
// through the manager to a plug-in and back. The manager and the sample plug-in are the build's.
// And a plug-in's dataref calls through the manager's host: `dref_find` of every registered name
// in a shuffled order (at most 1 µs each), and a scalar write and read of NAV 1's frequency by
// handle (at most 1 µs the round trip).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "platform/dynlib.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "plugin_test_paths.h"
#include "plugins/datarefs.h"
#include "plugins/include/corvessa_plugin.h"
#include "plugins/plugin_host.h"

namespace {

namespace fs = std::filesystem;

// An installation folder holding the manager and the given plug-ins; removed when it goes.
class plugin_tree_class {
 public:
  explicit plugin_tree_class(bool with_sample, const char* probe = nullptr) {
    std::random_device rd;
    std::string name = "corvessa_bench_plugins_";
    name += std::to_string(rd());
    root_ = fs::temp_directory_path();
    root_ /= name;
    const std::string root = root_.string() + "/";
    fs::create_directories(root + "Resources/plugins");
    fs::copy_file(TEST_AVPI_MODULE, root + "Resources/plugins/AVPI.so");
    if (with_sample)
      fs::copy_file(std::string(TEST_MODULE_DIR) + "events_plugin.so",
                    root + "Resources/plugins/events.so");
    if (probe) {
      probe_path_ = root + "Resources/plugins/" + probe + ".so";
      fs::copy_file(std::string(TEST_MODULE_DIR) + probe + ".so", probe_path_);
    }
    PLAT_set_app_folder_override(root);
    if (!xer.is_open()) xer.open(root + "Error.out");
    std::strncpy(folder_, root.c_str(), sizeof(folder_) - 1);
    mnw.top_win = 0;
    AVPInitializePlugins(folder_);
  }
  ~plugin_tree_class() {
    AVPShutdownPlugins();
    xer.close();
    PLAT_set_app_folder_override("");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  bool loaded() const { return AVP_manager_loaded() != 0; }
  // The host the manager handed the dataref probe plug-in (the loader gives back the instance
  // the manager started).
  const cv_host* probe_host() const {
    void* lib = PLAT_load_library(probe_path_);
    using host_fn = const cv_host* (*)();
    auto fn = lib ? reinterpret_cast<host_fn>(PLAT_find_symbol(lib, "dref_probe_host")) : nullptr;
    return fn ? fn() : nullptr;
  }

 private:
  fs::path root_;
  std::string probe_path_;
  char folder_[500] = {};
};

constexpr int kFrameKinds[20] = {14, 15, 16, 17, 1,  2,  4,  5,  10, 11,
                                 3,  8,  9,  12, 13, 18, 19, 20, 14, 15};

void BM_drawing_hook_without_manager(benchmark::State& state) {
  mnw.top_win = 0;
  for (auto _ : state) benchmark::DoNotOptimize(AVPDoDrawingHook(1));
}
BENCHMARK(BM_drawing_hook_without_manager);

void BM_frame_drawing_hooks_manager_no_plugins(benchmark::State& state) {
  plugin_tree_class tree(false);
  if (!tree.loaded()) {
    state.SkipWithError("the plug-in manager did not load");
    return;
  }
  for (auto _ : state) {
    int sum = 0;
    for (int kind : kFrameKinds) sum += AVPDoDrawingHook(kind);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_frame_drawing_hooks_manager_no_plugins);

void BM_event_round_trip_to_a_plugin(benchmark::State& state) {
  plugin_tree_class tree(true);
  if (!tree.loaded()) {
    state.SkipWithError("the plug-in manager did not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(AVPEventHook(0, 1.0f, 0.0f, 0, 0));
}
BENCHMARK(BM_event_round_trip_to_a_plugin);

std::vector<std::string>* g_dref_names = nullptr;
int note_dref_name(char* name, int, int, AVPIGetInt_fn, AVPISetInt_fn, AVPIGetFloat_fn,
                   AVPISetFloat_fn, AVPIGetDouble_fn, AVPISetDouble_fn, AVPIGetIntArray_fn,
                   AVPISetIntArray_fn, AVPIGetFloatArray_fn, AVPISetFloatArray_fn,
                   AVPIGetBytes_fn, AVPISetBytes_fn, void*, void*) {
  g_dref_names->push_back(name);
  return 1;
}

void BM_dref_find_every_name(benchmark::State& state) {
  plugin_tree_class tree(false, "dref_probe_plugin");
  const cv_host* host = tree.loaded() ? tree.probe_host() : nullptr;
  if (!host) {
    state.SkipWithError("the manager or the probe plug-in did not load");
    return;
  }
  std::vector<std::string> names;
  g_dref_names = &names;
  RegisterDataAccessors(note_dref_name);
  g_dref_names = nullptr;
  std::shuffle(names.begin(), names.end(), std::mt19937(7));
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(host->dref_find(names[k].c_str()));
    if (++k == names.size()) k = 0;
  }
  state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_dref_find_every_name);

void BM_dref_scalar_round_trip(benchmark::State& state) {
  plugin_tree_class tree(false, "dref_probe_plugin");
  const cv_host* host = tree.loaded() ? tree.probe_host() : nullptr;
  const int32_t h = host ? host->dref_find("sim/cockpit/radios/nav1_freq_hz") : 0;
  if (h == 0) {
    state.SkipWithError("the manager, the probe plug-in or the name is missing");
    return;
  }
  int v = 11030;
  for (auto _ : state) {
    host->dref_set_int(h, v);
    v = host->dref_get_int(h) == 11030 ? 11050 : 11030;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_dref_scalar_round_trip);

}  // namespace
