// Minimal bodies of other subsystems' services that the shell calls, until their owners land.
// Each does the least its caller relies on and, while recording is on, notes the call. The
// plug-in hooks and the key-release switches are complete: they describe a run without a
// plug-in manager, which is the only kind there is.
#include "shell/standins.h"

#include <mutex>

#include "atc/data_output.h"
#include "core/skyc.h"
#include "core/soun.h"
#include "core/zoom.h"
#include "flightmodel/world/region_shift.h"
#include "io/devices.h"
#include "panel/avionics/fms.h"
#include "io/plugin_host.h"
#include "render/clou.h"
#include "render/cockpit_obj.h"
#include "render/plane_preview.h"
#include "render/puff.h"
#include "scenery/build/region_load.h"
#include "shell/menu_struct.h"
#include "sim/flight_start.h"

namespace {
// The region shift notes calls from a worker while the main thread notes its own.
std::mutex g_calls_mutex;
bool g_recording = false;
std::vector<standin_call_struct> g_calls;
standin_results_struct g_results;

void note(const char* name, std::vector<double> args = {}, std::string text = {}) {
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  if (g_recording) g_calls.push_back({name, std::move(args), std::move(text)});
}
}  // namespace

bool STANDIN_recording() {
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  return g_recording;
}

void STANDIN_record(bool on) {
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  g_recording = on;
  g_calls.clear();
}

std::vector<standin_call_struct> STANDIN_calls() {
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  return g_calls;
}

std::vector<standin_call_struct> STANDIN_calls_of(const std::string& name) {
  const std::lock_guard<std::mutex> lock(g_calls_mutex);
  std::vector<standin_call_struct> out;
  for (const auto& c : g_calls)
    if (c.name == name) out.push_back(c);
  return out;
}

void STANDIN_note(const std::string& name, std::vector<double> args, std::string text) {
  note(name.c_str(), std::move(args), std::move(text));
}

standin_results_struct& STANDIN_results() { return g_results; }

void STANDIN_reset() {
  g_results = standin_results_struct();
  STANDIN_record(false);
}

// ---- devices -----------------------------------------------------------------------------------

void JOY_init() { note("JOY_init"); }

void JOY_close() { note("JOY_close"); }

void JOY_get() { note("JOY_get"); }

void close_hardware_out() { note("close_hardware_out"); }

// ---- plug-in host without a manager ------------------------------------------------------------

int AVP_manager_loaded() { return 0; }

void AVPInitializePlugins(char* folder) { note("AVPInitializePlugins", {}, folder ? folder : ""); }

void AVPShutdownPlugins() { note("AVPShutdownPlugins"); }

int AVPKeyPressHook([[maybe_unused]] unsigned int message, [[maybe_unused]] unsigned long wparam,
                    [[maybe_unused]] long lparam) {
  return 1;
}

int AVPMouseClickHook([[maybe_unused]] int x, [[maybe_unused]] int y,
                      [[maybe_unused]] int is_down) {
  return 1;
}

int AVPHandleMenu([[maybe_unused]] int code) { return 1; }

int AVPMenuItemEnabled([[maybe_unused]] int menu, [[maybe_unused]] int item) { return 1; }

int AVPCheckMenu([[maybe_unused]] int menu, [[maybe_unused]] int item,
                 [[maybe_unused]] int* check_state) {
  return 1;
}

void AVPUpdatePlaneNameAndPath([[maybe_unused]] int inPlaneIndex,
                               [[maybe_unused]] char* outPlaneName,
                               [[maybe_unused]] char* outPlanePath) {}

int AVPEventHook(int inEventType, [[maybe_unused]] float inElapsedTime,
                 [[maybe_unused]] float inFuture0, [[maybe_unused]] long inFuture1,
                 [[maybe_unused]] long inFuture2) {
  note("AVPEventHook", {double(inEventType)});
  return 1;
}

int AVPGetNumberPlanesToHandle(int inNumPlanes, [[maybe_unused]] int inFuture) {
  note("AVPGetNumberPlanesToHandle", {double(inNumPlanes)});
  return inNumPlanes;
}

// ---- sound -------------------------------------------------------------------------------------

void soun_class::SOUND_maintain() { note("SOUND_maintain"); }

// ---- rendering ---------------------------------------------------------------------------------

void clou_class::cloud_update() { note("cloud_update"); }

int skyc_class::cockpit_lites_on() {
  note("cockpit_lites_on");
  return g_results.cockpit_lites_on;
}

void skyc_class::conditions_update() { note("conditions_update"); }

// Draws nothing; the aircraft editor's tests read the rectangle and the slot.
void plot_plane_2D(float x1, float y1, float x2, float y2, int p) {
  note("plot_plane_2D", {x1, y1, x2, y2, double(p)});
}

// The easing belongs to the camera code; the aircraft editor's zoom is read as requested.
void zoom_class::update_per_frame() {}

int plot_OBJ7_cock() {
  note("plot_OBJ7_cock");
  return g_results.plot_OBJ7_cock;
}

// No puff is drawn yet; the flight tests read which puffs the flight model made.
void puff_class::spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size,
                            int colour, float alpha) {
  note("spawn_puff", {x, y, z, vx, vy, vz, size, double(colour), alpha});
}

// ---- data output and radio calls ---------------------------------------------------------------

void set_dataoutput_params() { note("set_dataoutput_params"); }

void in_out_dat(int kind, int set, int row) {
  note("in_out_dat", {double(kind), double(set), double(row)});
}

void start_command_string(std::string* input, int us) {
  note("start_command_string", {double(us)});
  if (input) input->clear();
}

// ---- flights and regions ----------------------------------------------------------------

void init_flt_0(int type_start1, int type_start2) {
  note("init_flt_0", {double(type_start1), double(type_start2)});
}

void init_flt_p_other_ai(int p) { note("init_flt_p_other_ai", {double(p)}); }

void update_FMS(int plot) { note("update_FMS", {double(plot)}); }

// No tiles are loaded yet: the ground query falls back to the sea-level sphere everywhere.
void start_region() { note("start_region"); }

void IO_scene(int IO_type, int lat_file, int lat_os, int lon_file, int lon_os) {
  note("IO_scene", {double(IO_type), double(lat_file), double(lat_os), double(lon_file),
                    double(lon_os)});
}

void finish_region() { note("finish_region"); }

// No puff exists yet to move; the region shift's tests read the turn it was given.
void puff_class::shift_puffs(const float q_shift[4]) {
  note("shift_puffs", {q_shift[0], q_shift[1], q_shift[2], q_shift[3]});
}

// ---- the hook record's starting state ------------------------------------------------------------

service_hooks_struct STANDIN_service_hooks() {
  service_hooks_struct h;
  h.init_plugins = AVPInitializePlugins;
  h.shutdown_plugins = AVPShutdownPlugins;
  h.update_plane_name_and_path = AVPUpdatePlaneNameAndPath;
  h.event_hook = AVPEventHook;
  h.joy_init = JOY_init;
  h.joy_close = JOY_close;
  h.close_hardware_out = close_hardware_out;
  h.cockpit_object_drawn = plot_OBJ7_cock;
  h.spawn_puff = [](float x, float y, float z, float vx, float vy, float vz, float size,
                    int colour, float alpha) {
    puff.spawn_puff(x, y, z, vx, vy, vz, size, colour, alpha);
  };
  return h;
}
