// What a plug-in manager hands back through the hooks, from a stub manager loaded once: the
// aircraft count, the camera and the aircraft path buffer, and a line for the log. Whatever the
// bytes, the count lies in 0..max, a camera the simulator takes is finite (one it refuses leaves
// the values as they were), and the path comes back terminated and either as it was or an
// aircraft file below the installation's Aircraft folder.
//
// Input: byte 0 the count (signed), bytes 1-28 seven floats of a camera, byte 29 whether the
// camera is offered as taken, then up to 500 bytes written raw into the path buffer; the same
// tail, terminated, is the log line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "aircraft/load_plane.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "platform/dynlib.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "plugin_test_paths.h"
#include "plugins/callbacks.h"
#include "plugins/plugin_host.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/plugins/stubs/stub_control.h"

int app_program = PROG_AVIORNA;

namespace {

stub_control_struct* g_control = nullptr;

void start_once() {
  static bool started = false;
  if (started) return;
  started = true;
  namespace fs = std::filesystem;
  const std::string root = FUZZ_folder();
  fs::create_directories(root + "Resources/plugins");
  fs::copy_file(std::string(TEST_MODULE_DIR) + "stub_manager.so",
                root + "Resources/plugins/AVPI.so", fs::copy_options::overwrite_existing);
  PLAT_set_app_folder_override(root);
  app_path = root;
  static char folder[500];
  std::strncpy(folder, root.c_str(), sizeof(folder) - 1);
  mnw.top_win = 0;
  AVPInitializePlugins(folder);
  void* lib = PLAT_load_library(root + "Resources/plugins/AVPI.so");
  auto fn = reinterpret_cast<stub_control_fn>(PLAT_find_symbol(lib, "stub_control"));
  PLAT_unload_library(lib);
  if (!fn) std::abort();
  g_control = fn();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start_once();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_once();
  fuzz_alerts_class alerts(false);
  g_control->ncalls = 0;
  if (size < 30) return 0;

  g_control->planes_answer_set = 1;
  g_control->planes_answer = static_cast<int8_t>(data[0]);
  for (int max = 0; max <= 10; ++max) {
    const int n = AVPGetNumberPlanesToHandle(max, max & 1);
    if (n < 0 || n > max) std::abort();
  }

  float offered[7];
  std::memcpy(offered, data + 1, sizeof(offered));
  std::memcpy(g_control->camera, offered, sizeof(offered));
  g_control->camera_set = data[29] & 1;
  g_control->answer = 1;
  float cam[7] = {1, 2, 3, 4, 5, 6, 7};
  const int taken = AVPCameraHook(&cam[0], &cam[1], &cam[2], &cam[3], &cam[4], &cam[5], &cam[6]);
  for (int k = 0; k < 7; ++k) {
    if (taken == 0 && !std::isfinite(cam[k])) std::abort();
    if (taken != 0 && cam[k] != float(k + 1)) std::abort();
  }
  g_control->camera_set = 0;

  const size_t tail = std::min<size_t>(size - 30, AVPI_TEXT_BUFFER);
  std::memset(g_control->new_path, 0, sizeof(g_control->new_path));
  std::memcpy(g_control->new_path, data + 30, tail);
  g_control->new_path_set = 1;
  const std::string held = app_path + "Aircraft/General Aviation/Trainer/Trainer.acf";
  char name[AVPI_TEXT_BUFFER] = "Trainer.acf", path[AVPI_TEXT_BUFFER] = {};
  std::memcpy(path, held.c_str(), held.size() + 1);
  AVPUpdatePlaneNameAndPath(0, name, path);
  g_control->new_path_set = 0;
  if (path[AVPI_TEXT_BUFFER - 1] != 0 || name[AVPI_TEXT_BUFFER - 1] != 0) std::abort();
  if (held != path && !LOAD_net_path_ok(path)) std::abort();

  std::string line(reinterpret_cast<const char*>(data + 30), size - 30);
  AVP_log_line(line.c_str());
  return 0;
}
