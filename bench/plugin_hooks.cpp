// The plug-in hooks' cost in the frame: a hook without a manager (one pointer test), a frame's
// twenty drawing kinds with the manager and no plug-in, and an event's round trip from the hook
// through the manager to a plug-in and back. The manager and the sample plug-in are the build's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "platform/files.h"
#include "plugin_test_paths.h"
#include "plugins/plugin_host.h"

namespace {

namespace fs = std::filesystem;

// An installation folder holding the manager and the given plug-ins; removed when it goes.
class plugin_tree_class {
 public:
  explicit plugin_tree_class(bool with_sample) {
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

 private:
  fs::path root_;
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

}  // namespace
