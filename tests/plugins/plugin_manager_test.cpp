// The plug-in manager (AVPI.so) with sample plug-ins, loaded by the host from an installation
// folder of the test's own: which plug-ins start, what they are told, and their stop at exit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "plugin_test_paths.h"
#include "platform/dynlib.h"
#include "core/flt_struct.h"
#include "plugins/datarefs.h"
#include "plugins/include/corvessa_plugin.h"
#include "plugins/plugin_host.h"
#include "shell/event_proc.h"
#include "shell/service_hooks.h"
#include "sim/app_update.h"
#include "sim/net_status.h"
#include "sim/stg_struct.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Moves one character past each hit before searching again, so overlapping matches count too: "aa"
// in "aaa" gives 2. The tests use it where a message must stand in the log exactly once, which a
// bare find cannot tell from twice.
int pm_count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A plug-in folder holding the real manager and the given modules under the given names.
std::string pm_plugin_tree(const temp_folder_class& tree,
                           std::initializer_list<std::pair<const char*, const char*>> modules) {
  // The path is joined with no separator, so it has to end in a slash already.
  const std::string plugins = tree.path() + "Resources/plugins/";
  fs::create_directories(plugins);
  fs::copy_file(TEST_AVPI_MODULE, plugins + "AVPI.so");
  // One module may be installed several times, but the target names in a list have to differ:
  // copy_file throws when the target exists.
  for (const auto& [module, as] : modules)
    fs::copy_file(std::string(TEST_MODULE_DIR) + module + ".so", plugins + as);
  return plugins;
}

TEST(PluginManager, StartsThePlugInsTellsThemEveryEventAndStopsThemInReverse) {
  global_guard_class guard;
  temp_folder_class tree;
  // Three copies of one sample under different file names run as three plug-ins with counts of
  // their own; "Loud.SO" also shows that the extension is matched whatever its case. The last
  // three modules are libraries to be refused, for three different reasons.
  const std::string plugins = pm_plugin_tree(tree, {{"events_plugin", "events_plugin.so"},
                                                    {"events_plugin", "events_twin.so"},
                                                    {"events_plugin", "Loud.SO"},
                                                    {"junk_plugin", "junk.so"},
                                                    {"declining_plugin", "declining.so"},
                                                    {"old_abi_plugin", "old_abi.so"}});
  // Three entries that are no plug-ins: a file with another extension, a file with the right
  // extension that the loader cannot open, and a folder named like a library. The first and last
  // are passed over without a word in the log, while broken.so gets a line.
  TEST_write_file(plugins + "README.txt", "not a library\n");
  TEST_write_file(plugins + "broken.so", "not a library either\n");
  fs::create_directories(plugins + "folder.so");
  PLAT_set_app_folder_override(tree.path());
  // The log moves into the test's folder before the manager starts, since the start and refusal
  // lines are checked below. It is closed first because opening a stream that is already open
  // fails.
  if (xer.is_open()) xer.close();
  xer.open(tree.path() + "Error.out", std::ios::out | std::ios::trunc);
  alert_recorder_class alerts;
  char folder[500] = {};
  // At most 499 characters are copied into the zero-filled buffer, so its last byte stays the
  // terminator, also after the memset below.
  std::strncpy(folder, tree.path().c_str(), sizeof(folder) - 1);

  AVPInitializePlugins(folder);
  // The folder lies in the shared buffer: the manager copied it at once.
  std::memset(folder, 'x', sizeof(folder) - 1);
  // These six events make up the numbers of the stop line checked at the end: three frames, one
  // aircraft event whose slot is 2, one flight start, and event 9, which the sample counts under
  // "other".
  for (int i = 0; i < 3; ++i) AVPEventHook(AVPI_EVENT_FRAME, 1.0f, 0, 0, 0);
  AVPEventHook(AVPI_EVENT_PLANE_LOADED, 1.0f, 0, 2, 0);
  AVPEventHook(AVPI_EVENT_FLIGHT_START, 1.0f, 0, 0, 0);
  AVPEventHook(9, 1.0f, 0, 0, 0);
  // The manager's other entries leave everything to the simulator.
  EXPECT_EQ(AVPDoDrawingHook(AVPI_DRAW_WORLD), 1);
  // No loaded plug-in claims a click, key or menu code here, so the answer is 1. An answer of 0
  // would tell the simulator that a plug-in had taken it.
  EXPECT_EQ(AVPMouseClickHook(10, 10, 1), 1);
  EXPECT_EQ(AVPKeyPressHook(AVPI_KEY_DOWN, 65, 1), 1);
  EXPECT_EQ(AVPHandleMenu(-1), 1);
  EXPECT_EQ(AVPGetNumberPlanesToHandle(6, 0), 6);
  // The stop lines are written during the shutdown, so it has to come before the log is flushed
  // and read.
  AVPShutdownPlugins();
  xer.flush();
  const std::string log = TEST_read_file(tree.path() + "Error.out");
  xer.close();
  PLAT_set_app_folder_override("");

  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_EQ(log.find("Expected DLL revision"), std::string::npos) << log;
  // Loaded in name order ("Loud.SO" sorts first), each start logged under its file's name.
  const std::string started = ": events sample started\n";
  // The log is written from start to end, so the offset of a line stands for its time and
  // comparing offsets checks the order of events.
  const size_t loud = log.find("Loud.SO" + started), first = log.find("events_plugin.so" + started),
               twin = log.find("events_twin.so" + started);
  // A missing line gives npos, the largest size_t, which would pass as "later" in the comparisons
  // below; hence the checks that stop the test first.
  ASSERT_NE(loud, std::string::npos) << log;
  ASSERT_NE(first, std::string::npos) << log;
  ASSERT_NE(twin, std::string::npos) << log;
  // Names compare by character code: 'L' (76) comes before 'e' (101), and "events_p" before
  // "events_t".
  EXPECT_LT(loud, first);
  EXPECT_LT(first, twin);
  // The others are refused, one line each, and loading goes on.
  EXPECT_EQ(pm_count_of(log, "junk.so unloaded: it has no cv_plugin_entry"), 1) << log;
  EXPECT_EQ(pm_count_of(log, "declining.so unloaded: its start declined"), 1) << log;
  EXPECT_EQ(pm_count_of(log, "old_abi.so unloaded: it was built for plug-in interface 2"), 1)
      << log;
  EXPECT_EQ(pm_count_of(log, "broken.so did not load"), 1) << log;
  // The interface number has to be judged before the module's own start runs, so a refusal after
  // the start would not do.
  EXPECT_EQ(log.find("the old plug-in must not start"), std::string::npos);
  EXPECT_EQ(log.find("README"), std::string::npos);
  EXPECT_EQ(log.find("folder.so"), std::string::npos);
  // Each stopped once, last started first, with every event counted.
  const std::string counts =
      ": events sample stopped: frame 3 command 0 crash 0 aircraft 1 (last slot 2) flight 1 "
      "region 0 count 0 other 1\n";
  const size_t stop_loud = log.find("Loud.SO" + counts),
               stop_first = log.find("events_plugin.so" + counts),
               stop_twin = log.find("events_twin.so" + counts);
  ASSERT_NE(stop_loud, std::string::npos) << log;
  ASSERT_NE(stop_first, std::string::npos) << log;
  ASSERT_NE(stop_twin, std::string::npos) << log;
  // The last start comes before the first stop, so all three were running together; the stops then
  // follow in the reverse of the name order.
  EXPECT_LT(twin, stop_twin);
  EXPECT_LT(stop_twin, stop_first);
  EXPECT_LT(stop_first, stop_loud);
  // The total rules out a second stop of a plug-in, which the searches above would not notice.
  EXPECT_EQ(pm_count_of(log, "events sample stopped"), 3);
}

// The manager's side of the datarefs, through the host a probe plug-in was given: every registered
// name finds its own handle with its type, an unknown name finds none, bad handles and a write to
// a read-only row are refused (the write once in the log) and change nothing.
std::vector<std::pair<std::string, int>>* g_pm_names;
// Has the signature that RegisterDataAccessors calls for a dataref and keeps just the name and
// type. The list is reached through g_pm_names, which must point to a vector before the
// registration runs; the name is copied into a string of the list's own.
int pm_note_name(char* name, int type, int, AVPIGetInt_fn, AVPISetInt_fn, AVPIGetFloat_fn,
                 AVPISetFloat_fn, AVPIGetDouble_fn, AVPISetDouble_fn, AVPIGetIntArray_fn,
                 AVPISetIntArray_fn, AVPIGetFloatArray_fn, AVPISetFloatArray_fn, AVPIGetBytes_fn,
                 AVPISetBytes_fn, void*, void*) {
  g_pm_names->push_back({name, type});
  return 1;
}

TEST(PluginManager, DatarefHandlesByNameAndRefusals) {
  global_guard_class guard;
  temp_folder_class tree;
  const std::string plugins = pm_plugin_tree(tree, {{"dref_probe_plugin", "dref_probe.so"}});
  PLAT_set_app_folder_override(tree.path());
  if (xer.is_open()) xer.close();
  xer.open(tree.path() + "Error.out", std::ios::out | std::ios::trunc);
  char folder[500] = {};
  std::strncpy(folder, tree.path().c_str(), sizeof(folder) - 1);
  AVPInitializePlugins(folder);
  // The same library again: the loader hands back the instance the manager started.
  void* probe = PLAT_load_library(plugins + "dref_probe.so");
  ASSERT_NE(probe, nullptr);
  using host_fn = const cv_host* (*)();
  // The probe gives out the host it received at its start, so this has to follow
  // AVPInitializePlugins.
  auto host_of = reinterpret_cast<host_fn>(PLAT_find_symbol(probe, "dref_probe_host"));
  ASSERT_NE(host_of, nullptr);
  const cv_host* host = host_of();
  ASSERT_NE(host, nullptr);

  std::vector<std::pair<std::string, int>> names;
  g_pm_names = &names;
  RegisterDataAccessors(pm_note_name);
  // Cleared at once, so that no pointer to this test's local vector outlives it.
  g_pm_names = nullptr;
  ASSERT_FALSE(names.empty());
  // A set drops repeats, so two names sharing a handle would leave it smaller than the list of
  // names.
  std::set<int32_t> handles;
  for (const auto& [name, type] : names) {
    const int32_t h = host->dref_find(name.c_str());
    // A handle of 0 means that the name was not found, so the type is asked for just when there is
    // a row to ask about.
    if (h == 0 || host->dref_types(h) != type) ADD_FAILURE() << name;
    handles.insert(h);
  }
  EXPECT_EQ(handles.size(), names.size());  // each name its own row
  EXPECT_EQ(host->dref_find("sim/no/such/dataref"), 0);
  EXPECT_EQ(host->dref_find(""), 0);

  const int32_t sound = host->dref_find("sim/operation/sound/has_sound");
  const int before = host->dref_get_int(sound);
  EXPECT_EQ(host->dref_writable(sound), 0);
  // Both values differ from the current one, so a write that slipped through would show in the
  // read below. Writing twice lets the end of the test check that the log names the refusal once.
  EXPECT_EQ(host->dref_set_int(sound, before + 1), 0);
  EXPECT_EQ(host->dref_set_int(sound, before + 2), 0);
  EXPECT_EQ(host->dref_get_int(sound), before);
  for (int32_t bad : {0, -1, 1000000}) {
    SCOPED_TRACE(bad);
    // Filled with 7 so that a read through a bad handle can be seen to leave the caller's memory
    // alone; the answer is a count of 0.
    int buffer[4] = {7, 7, 7, 7};
    EXPECT_EQ(host->dref_set_int(bad, 1), 0);
    EXPECT_EQ(host->dref_get_int(bad), 0);
    EXPECT_EQ(host->dref_get_ints(bad, buffer, 0, 4), 0);
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(host->dref_set_ints(bad, buffer, 0, 4), 0);
  }
  // The simulator's refusals reach the plug-in as the write's answer.
  const int32_t thro = host->dref_find("sim/flightmodel/engine/ENGN_thro");
  const int32_t lat = host->dref_find("sim/flightmodel/position/latitude");
  // Not-a-number is tried apart from 5 because it compares false with any bound, so a plain "too
  // large" test would let it pass.
  const float five = 5.0f, half = 0.5f, nan = std::numeric_limits<float>::quiet_NaN();
  const float twenty[20] = {};
  EXPECT_EQ(host->dref_set_floats(thro, &five, 0, 1), 0);
  EXPECT_EQ(host->dref_set_floats(thro, &nan, 0, 1), 0);
  // Twenty values from index 6 would fill elements 6 to 25, and the answer is 0.
  EXPECT_EQ(host->dref_set_floats(thro, twenty, 6, 20), 0);
  // The accepted 0.5 shows that the row can be written, so the refusals above are due to what was
  // asked and not to the row.
  EXPECT_EQ(host->dref_set_floats(thro, &half, 0, 1), 1);
  EXPECT_EQ(host->dref_set_double(lat, 1e30), 0);
  EXPECT_EQ(host->dref_set_float(lat, nan), 0);
  EXPECT_EQ(host->dref_set_double(lat, 34.5), 1);
  // The accepted write reaches the simulator's own variable; 34.5 has an exact binary form, so
  // plain equality holds.
  EXPECT_EQ(flt[0].dob_lat, 34.5);
  AVPShutdownPlugins();
  // The loader counts loads, so the test's own handle needs an unload of its own, made after the
  // manager has stopped the plug-in.
  PLAT_unload_library(probe);
  PLAT_set_app_folder_override("");
  xer.flush();
  const std::string log = TEST_read_file(tree.path() + "Error.out");
  xer.close();
  EXPECT_EQ(pm_count_of(log, "dataref sim/operation/sound/has_sound: dataref is read-only"), 1)
      << log;
}

// The trainer flown headless through the simulator's frame driver with the manager and the
// events sample loaded: one frame event per unpaused frame, one aircraft event for slot 0.
class PluginManagerFlight : public ::testing::Test {
 protected:
  // The harness comes first because the start lines of the plug-ins have to land in the log that
  // error_log() reads back. The service hooks are then read, changed in two members and set again,
  // which leaves the others as they were.
  void SetUp() override {
    harness_ = std::make_unique<flight_harness_class>(std::string(CORVESSA_TREE) + "/");
    pm_plugin_tree(tree_, {{"events_plugin", "events_plugin.so"},
                           {"datarefs_plugin", "datarefs_plugin.so"}});
    PLAT_set_app_folder_override(tree_.path());
    std::strncpy(folder_, tree_.path().c_str(), sizeof(folder_) - 1);
    AVPInitializePlugins(folder_);
    service_hooks_struct services = MACIBM_service_hooks();
    services.event_hook = AVPEventHook;
    services.update_plane_name_and_path = AVPUpdatePlaneNameAndPath;
    MACIBM_set_service_hooks(services);
    // With one aircraft and a blank network state, the expected aircraft event can concern slot 0
    // alone.
    stg.num_acf = 1;
    msc.ai_opens = 0;
    net = inet_struct{};
  }
  // The tests shut the plug-ins down themselves to read the stop lines, so this is then a second
  // call; it matters when a failed ASSERT ended the test early. The harness goes after the
  // plug-ins, and the saved globals are put back last.
  void TearDown() override {
    AVPShutdownPlugins();
    harness_.reset();
    PLAT_set_app_folder_override("");
    NETSTAT_reset();
    APP_reset_update_state();
    stg = saved_stg_;
    msc = saved_msc_;
    net = saved_net_;
  }

  global_guard_class guard_;
  // Initialised when the fixture is built, before SetUp runs, so these copies hold the values from
  // before the harness and the settings above.
  const stg_struct saved_stg_ = stg;
  const msc_struct saved_msc_ = msc;
  const inet_struct saved_net_ = net;
  temp_folder_class tree_;
  char folder_[500] = {};
  std::unique_ptr<flight_harness_class> harness_;
};

TEST_F(PluginManagerFlight, FrameAndAircraftEventsOfAFlight) {
  ASSERT_EQ(harness_->load(ACF_DEFAULT_AIRCRAFT), 1);
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = 55.0f;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;
  harness_->place_with_pilot_inputs(w);
  // Read back, changed in one member and set again, so the other hooks stay in place.
  fm_hooks_struct hooks = FM_hooks();
  hooks.plugin_event = AVPEventHook;
  FM_set_hooks(hooks);
  MACIBM_reset_frame_loop();
  const int flying = 40, paused = 15;
  // Passes 0 to 39 fly and 40 to 54 are paused. The clock moves 0.02 in all 55, so a frame event
  // sent while paused would raise the count above 40.
  for (int i = 0; i < flying + paused; ++i) {
    mnw.paused = i >= flying;
    MACIBM_periodic_flags();
    mnw.real_time += 0.02f;
    mnw.prd_FM = 0.02f;
    APP_simulate();
    mnw.first_miss_cycle = 0;
  }
  mnw.paused = 0;
  // The counts appear in the log when the sample stops, so the shutdown cannot be left to
  // TearDown.
  AVPShutdownPlugins();
  const std::string log = harness_->error_log();
  EXPECT_NE(log.find("events_plugin.so: events sample started"), std::string::npos) << log;
  // The text ends at the slot, leaving the later counts of the stop line open.
  EXPECT_NE(log.find("events_plugin.so: events sample stopped: frame 40 command 0 crash 0 "
                     "aircraft 1 (last slot 0)"),
            std::string::npos)
      << log;
  EXPECT_EQ(pm_count_of(log, "events sample stopped"), 1);
}

// The datarefs sample reads the airspeed and NAV 1 every frame through the manager and tunes
// COM 1's standby to NAV 1; its one write to the read-only "has sound" flag is refused.
TEST_F(PluginManagerFlight, DatarefSampleReadsAndWritesByName) {
  ASSERT_EQ(harness_->load(ACF_DEFAULT_AIRCRAFT), 1);
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = 55.0f;
  w.throttle = 1.0f;
  w.engines = flight_engine_start::running;
  harness_->place_with_pilot_inputs(w);
  fm_hooks_struct hooks = FM_hooks();
  hooks.plugin_event = AVPEventHook;
  FM_set_hooks(hooks);
  MACIBM_reset_frame_loop();
  // Set after the aircraft is loaded and placed, so that neither step can overwrite them. The two
  // values differ, so the standby can reach 11030 only by being tuned.
  nav.Nfreq[0] = 11030;
  nav.CfreqSTDBY[0] = 12150;
  const int sound_before = mnw.sound_avail;
  mnw.paused = 0;
  // Twenty-five passes, none paused, give the 25 frames and 25 readings of the stop line.
  for (int i = 0; i < 25; ++i) {
    MACIBM_periodic_flags();
    mnw.real_time += 0.02f;
    mnw.prd_FM = 0.02f;
    APP_simulate();
    mnw.first_miss_cycle = 0;
  }
  EXPECT_EQ(nav.CfreqSTDBY[0], 11030);
  EXPECT_EQ(mnw.sound_avail, sound_before);
  AVPShutdownPlugins();
  const std::string log = harness_->error_log();
  EXPECT_NE(log.find("datarefs sample started: found 4 unknown 0"), std::string::npos) << log;
  EXPECT_NE(log.find("datarefs sample stopped: frames 25 readings 25 nav1 11030 com1 standby "
                     "11030 has_sound write refused 1"),
            std::string::npos)
      << log;
  // One line for the whole flight, however many frames ran.
  EXPECT_EQ(pm_count_of(log, "dataref sim/operation/sound/has_sound: dataref is read-only"), 1)
      << log;
}

}  // namespace
