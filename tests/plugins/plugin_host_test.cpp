// The plug-in host against stub managers built from the interface header: loading, the revision
// check, the table handed over, the hooks' forwarding and fallbacks, and the checks on what a
// manager hands back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "platform/dynlib.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "plugin_test_paths.h"
#include "core/plug_struct.h"
#include "plugins/plugin_host.h"
#include "platform/sdl_app.h"
#include "plugins/plugin_host_internal.h"
#include "shell/event_proc.h"
#include "core/menu_struct.h"
#include "tests/plugins/stubs/stub_control.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

std::vector<std::string> g_stub_life;

extern "C" __attribute__((visibility("default"))) void TEST_stub_life_note(const char* what) {
  g_stub_life.push_back(what);
}

namespace {

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// An installation folder of its own with "Resources/plugins/", the host pointed at it, a log of
// its own and the alerts recorded; the manager shut down and everything put back at the end.
class PluginHost : public ::testing::Test {
 protected:
  void SetUp() override {
    g_stub_life.clear();
    saved_ren_the_ = ren.cockpit_the;
    saved_ren_psi_ = ren.cockpit_psi;
    saved_menu_ = menu;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.y_off = 0.0f;
    plugins_ = tree_.path() + "Resources/plugins/";
    fs::create_directories(plugins_);
    PLAT_set_app_folder_override(tree_.path());
    if (xer.is_open()) xer.close();
    xer.open(tree_.path() + "Error.out", std::ios::out | std::ios::trunc);
  }
  void TearDown() override {
    AVPShutdownPlugins();
    xer.close();
    PLAT_set_app_folder_override("");
    ren.cockpit_the = saved_ren_the_;
    ren.cockpit_psi = saved_ren_psi_;
    menu = saved_menu_;
  }

  // Puts a built module in the plug-in folder under `as`.
  void install(const std::string& module, const std::string& as) {
    fs::copy_file(std::string(TEST_MODULE_DIR) + module + ".so", plugins_ + as,
                  fs::copy_options::overwrite_existing);
    fs::permissions(plugins_ + as, fs::perms::owner_all, fs::perm_options::replace);
  }

  // Starts the host as the shell does, with the folder in a 500-character buffer, and finds the
  // stub's control record when a stub manager loaded.
  void start() {
    std::memset(folder_, 0, sizeof(folder_));
    std::strncpy(folder_, tree_.path().c_str(), sizeof(folder_) - 1);
    AVPInitializePlugins(folder_);
    control_ = nullptr;
    if (!AVP_manager_loaded()) return;
    void* again = PLAT_load_library(plugins_ + "AVPI.so");
    auto fn = reinterpret_cast<stub_control_fn>(PLAT_find_symbol(again, "stub_control"));
    if (fn) control_ = fn();
    PLAT_unload_library(again);
  }

  std::string log() {
    xer.flush();
    return TEST_read_file(tree_.path() + "Error.out");
  }

  // The calls of one kind the stub recorded, as (a, b, c).
  std::vector<std::vector<int>> calls(int what) const {
    std::vector<std::vector<int>> out;
    if (!control_) return out;
    for (int k = 0; k < control_->ncalls; ++k)
      if (control_->calls[k].what == what)
        out.push_back({control_->calls[k].a, control_->calls[k].b, control_->calls[k].c});
    return out;
  }

  global_guard_class guard_;
  temp_folder_class tree_;
  alert_recorder_class alerts_;
  std::string plugins_;
  char folder_[500];
  stub_control_struct* control_ = nullptr;
  float saved_ren_the_ = 0, saved_ren_psi_ = 0;
  std::vector<menu_struct> saved_menu_;
};

// Every hook's answer when nothing forwards, checked against the values given.
void expect_fallbacks(const char* why) {
  SCOPED_TRACE(why);
  for (int kind = 1; kind <= 20; ++kind) EXPECT_EQ(AVPDoDrawingHook(kind), 1);
  EXPECT_EQ(AVPMouseClickHook(100, 100, 1), 1);
  EXPECT_EQ(AVPMouseClickHook(100, 100, 0), 1);
  EXPECT_EQ(AVPKeyPressHook(AVPI_KEY_DOWN, 65, 1), 1);
  EXPECT_EQ(AVPEventHook(0, 1.0f, 0, 0, 0), 1);
  float cam[7] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(AVPCameraHook(&cam[0], &cam[1], &cam[2], &cam[3], &cam[4], &cam[5], &cam[6]), 1);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(cam[k], float(k + 1));
  EXPECT_EQ(AVPHandleMenu(-3), 1);
  int checked = -1;
  EXPECT_EQ(AVPCheckMenu(2, 4, &checked), 1);
  EXPECT_EQ(checked, -1);
  EXPECT_EQ(AVPMenuItemEnabled(2, 4), 1);
  EXPECT_EQ(AVPGetNumberPlanesToHandle(7, 0), 7);
  char name[500] = "Trainer.acf", path[500] = "/x/Aircraft/Trainer.acf";
  AVPUpdatePlaneNameAndPath(0, name, path);
  EXPECT_STREQ(name, "Trainer.acf");
  EXPECT_STREQ(path, "/x/Aircraft/Trainer.acf");
}

TEST_F(PluginHost, WithoutTheLibraryNothingIsLoadedAndEveryHookFallsBack) {
  // A widget library alone is never tried.
  install("stub_widgets", "AVWidgets.so");
  plg.disable_draw_cockpit_object = 7;
  plg.disable_twosided_fuselage = 9;
  std::memset(gBuildInfoStringSim, 0, sizeof(gBuildInfoStringSim));
  start();
  EXPECT_FALSE(AVP_manager_loaded());
  EXPECT_EQ(log(), "");
  EXPECT_TRUE(alerts_.alerts().empty());
  EXPECT_EQ(plg.disable_draw_cockpit_object, 0);
  EXPECT_EQ(plg.disable_twosided_fuselage, 0);
  // The compiler's "Mmm dd yyyy" and "hh:mm:ss", joined by one blank.
  EXPECT_TRUE(
      std::regex_match(gBuildInfoStringSim,
                       std::regex("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}")))
      << gBuildInfoStringSim;
  EXPECT_STREQ(gBuildInfoStringAVPI, "");
  // No library came into memory, so no manager could be handed a dataref.
  EXPECT_TRUE(g_stub_life.empty());
  expect_fallbacks("no library");
  AVPShutdownPlugins();
  EXPECT_TRUE(g_stub_life.empty());
  EXPECT_EQ(log(), "");
  EXPECT_EQ(AVFindSymbol(nullptr, "AVPIInitializePlugins"), nullptr);
  AVUnloadDLL(nullptr);
}

TEST_F(PluginHost, RevisionCheck) {
  struct row {
    int revision;
    const char* alert;  // first line, or null for none
  } rows[] = {
      {2, nullptr},
      {1, "Warning: the installed plugin DLLs are too old for this version of Aviorna."},
      {0, "Warning: the installed plugin DLLs are too old for this version of Aviorna."},
      {-5, "Warning: the installed plugin DLLs are too old for this version of Aviorna."},
      {3, "Warning: the installed plugin DLLs are too new for this version of Aviorna."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.revision);
    // A folder of its own per row: the loader knows a library by its path.
    temp_folder_class tree;
    fs::create_directories(tree.path() + "Resources/plugins");
    fs::copy_file(std::string(TEST_MODULE_DIR) + "stub_manager.so",
                  tree.path() + "Resources/plugins/AVPI.so");
    PLAT_set_app_folder_override(tree.path());
    plugins_ = tree.path() + "Resources/plugins/";
    alerts_.clear();
    xer.close();
    xer.open(tree_.path() + "Error.out", std::ios::out | std::ios::trunc);
    // The revision is set once the stub is in memory and before it is initialised: the stub
    // takes it from its environment-free control record, so it is loaded first by hand.
    void* pre = PLAT_load_library(plugins_ + "AVPI.so");
    ASSERT_NE(pre, nullptr) << PLAT_library_error();
    auto fn = reinterpret_cast<stub_control_fn>(PLAT_find_symbol(pre, "stub_control"));
    ASSERT_NE(fn, nullptr);
    fn()->revision = r.revision;
    start();
    PLAT_unload_library(pre);
    ASSERT_NE(control_, nullptr);
    EXPECT_EQ(control_->init_seen_version, 2);
    EXPECT_EQ(control_->init_seen_size, int(sizeof(AVPIHooks)));
    EXPECT_EQ(control_->init_nonnull_slots, 51);
    EXPECT_STREQ(control_->init_folder, tree_.path().c_str());
    EXPECT_GT(control_->init_registers_before, 1000);
    const std::string text = log();
    const std::string line = "Expected DLL revision 2 but got " + std::to_string(r.revision);
    if (r.alert) {
      EXPECT_EQ(count_of(text, line + "\n"), 1) << text;
      ASSERT_EQ(alerts_.alerts().size(), 1u);
      EXPECT_EQ(alerts_.alerts()[0].lines[0], r.alert);
      EXPECT_EQ(alerts_.alerts()[0].lines[3],
                "Make sure you use the AVPI.so and AVWidgets.so files that shipped with Aviorna.");
      EXPECT_EQ(alerts_.alerts()[0].type, ALERT_WARN);
    } else {
      EXPECT_EQ(text.find("Expected DLL revision"), std::string::npos) << text;
      EXPECT_TRUE(alerts_.alerts().empty());
    }
    // Whatever the revision, the hooks forward.
    control_->draw_answer[1] = 0;
    EXPECT_EQ(AVPDoDrawingHook(1), 0);
    EXPECT_EQ(calls(STUB_DRAW), (std::vector<std::vector<int>>{{1, 0, 0}}));
    AVPShutdownPlugins();
    control_ = nullptr;
  }
}

TEST_F(PluginHost, WithoutInitialiseTheHooksForwardAndShutdownStillRuns) {
  install("stub_manager_without_init", "AVPI.so");
  install("stub_widgets", "AVWidgets.so");
  start();
  ASSERT_TRUE(AVP_manager_loaded());
  ASSERT_NE(control_, nullptr);
  EXPECT_TRUE(calls(STUB_INIT).empty());
  // A manager that is never started is handed no dataref, though it has the register entry.
  EXPECT_TRUE(calls(STUB_REGISTER).empty());
  EXPECT_EQ(avpiHooks.version, 0);
  EXPECT_EQ(avpiHooks.AVPIDebugString_f, nullptr);
  EXPECT_TRUE(alerts_.alerts().empty());
  EXPECT_EQ(log().find("Expected"), std::string::npos);
  control_->answer = 0;
  EXPECT_EQ(AVPHandleMenu(-7), 0);
  EXPECT_EQ(calls(STUB_MENU), (std::vector<std::vector<int>>{{-7, 0, 0}}));
  AVPShutdownPlugins();
  control_ = nullptr;
  // The shutdown entry ran (before the unload), the widget library came after the manager and
  // goes after it.
  EXPECT_EQ(g_stub_life,
            (std::vector<std::string>{"manager loaded", "widgets loaded", "manager shutdown",
                                      "manager unloaded", "widgets unloaded"}));
  // A second shutdown, as after a fatal alert's, calls nothing more.
  AVPShutdownPlugins();
  EXPECT_EQ(g_stub_life.size(), 5u);
  expect_fallbacks("after shutdown");
}

TEST_F(PluginHost, WithoutTheRegisterEntryNothingIsRegisteredAndTheManagerStarts) {
  install("stub_manager_without_register", "AVPI.so");
  start();
  ASSERT_NE(control_, nullptr);
  EXPECT_EQ(calls(STUB_INIT).size(), 1u);
  EXPECT_EQ(control_->init_nonnull_slots, 51);
  EXPECT_EQ(count_of(log(), "no dataref is registered"), 1);
}

// Each hook, called once with the stub answering 0 where it can: {entry left out, the hook}.
struct hook_case_struct {
  const char* module;
  int what;
};

int call_hook(int what) {
  float cam[7] = {1, 2, 3, 4, 5, 6, 7};
  int checked = -1;
  char name[500] = "n", path[500] = "p";
  switch (what) {
    case STUB_DRAW:
      return AVPDoDrawingHook(2);
    case STUB_MOUSE:
      return AVPMouseClickHook(10, 10, 0);
    case STUB_KEY:
      return AVPKeyPressHook(AVPI_KEY_UP, 65, 0);
    case STUB_EVENT:
      return AVPEventHook(4, 0, 0, 0, 0) == 1 ? 1 : 0;
    case STUB_CAMERA:
      return AVPCameraHook(&cam[0], &cam[1], &cam[2], &cam[3], &cam[4], &cam[5], &cam[6]);
    case STUB_MENU:
      return AVPHandleMenu(5);
    case STUB_CHECK:
      return AVPCheckMenu(1, 2, &checked);
    case STUB_ENABLED:
      return AVPMenuItemEnabled(1, 2);
    case STUB_PLANES:
      return AVPGetNumberPlanesToHandle(4, 1);
    case STUB_NAME_PATH:
      AVPUpdatePlaneNameAndPath(0, name, path);
      return 1;
  }
  return -1;
}

TEST_F(PluginHost, WithoutOneHookEntryOnlyThatHookFallsBack) {
  const hook_case_struct rows[] = {
      {"stub_manager_without_drawing", STUB_DRAW},
      {"stub_manager_without_mouse", STUB_MOUSE},
      {"stub_manager_without_key", STUB_KEY},
      {"stub_manager_without_event", STUB_EVENT},
      {"stub_manager_without_camera", STUB_CAMERA},
      {"stub_manager_without_menu", STUB_MENU},
      {"stub_manager_without_check", STUB_CHECK},
      {"stub_manager_without_enabled", STUB_ENABLED},
      {"stub_manager_without_planes", STUB_PLANES},
      {"stub_manager_without_name_path", STUB_NAME_PATH},
  };
  for (const hook_case_struct& r : rows) {
    SCOPED_TRACE(r.module);
    temp_folder_class tree;
    fs::create_directories(tree.path() + "Resources/plugins");
    fs::copy_file(std::string(TEST_MODULE_DIR) + r.module + ".so",
                  tree.path() + "Resources/plugins/AVPI.so");
    PLAT_set_app_folder_override(tree.path());
    plugins_ = tree.path() + "Resources/plugins/";
    start();
    ASSERT_NE(control_, nullptr);
    control_->planes_answer_set = 1;
    control_->planes_answer = 2;
    for (int what = STUB_DRAW; what <= STUB_NAME_PATH; ++what) {
      SCOPED_TRACE(what);
      const size_t before = calls(what).size();
      call_hook(what);
      EXPECT_EQ(calls(what).size(), before + (what == r.what ? 0 : 1));
    }
    EXPECT_EQ(AVPGetNumberPlanesToHandle(4, 0), r.what == STUB_PLANES ? 4 : 2);
    AVPShutdownPlugins();
    control_ = nullptr;
  }
}

TEST_F(PluginHost, AProgramWindowKeepsDrawingMouseAndKeysButNotTheRest) {
  install("stub_manager", "AVPI.so");
  start();
  ASSERT_NE(control_, nullptr);
  control_->answer = 0;
  for (int k = 0; k < 32; ++k) control_->draw_answer[k] = 0;
  mnw.top_win = 6;
  for (int what = STUB_DRAW; what <= STUB_NAME_PATH; ++what) {
    SCOPED_TRACE(what);
    const bool kept = what == STUB_DRAW || what == STUB_MOUSE || what == STUB_KEY;
    const int result = call_hook(what);
    EXPECT_EQ(calls(what).size(), kept ? 0u : 1u);
    if (kept) {
      EXPECT_EQ(result, 1);
    }
  }
}

TEST_F(PluginHost, TheMouseHeldByAPlugInAndTheMenusTheShellKeeps) {
  install("stub_manager", "AVPI.so");
  start();
  ASSERT_NE(control_, nullptr);
  mnw.y_off = 20.0f;  // menu bar from 770 to 788
  control_->answer = 0;
  // A press the plug-in takes, then a release over the menu bar: forwarded at the bar's lower
  // edge, and the hold ends.
  EXPECT_EQ(AVPMouseClickHook(300, 400, 1), 0);
  EXPECT_EQ(AVP_has_mouse(), 1);
  EXPECT_EQ(AVPMouseClickHook(310, 780, 0), 0);
  EXPECT_EQ(AVP_has_mouse(), 0);
  EXPECT_EQ(calls(STUB_MOUSE), (std::vector<std::vector<int>>{{300, 400, 1}, {310, 770, 0}}));
  // A press over the menu bar with no hold: the shell's, without a call.
  EXPECT_EQ(AVPMouseClickHook(310, 771, 1), 1);
  EXPECT_EQ(calls(STUB_MOUSE).size(), 2u);
  // The bar's lower edge itself is not in the bar.
  EXPECT_EQ(AVPMouseClickHook(310, 770, 1), 0);
  EXPECT_EQ(AVPMouseClickHook(310, 770, 0), 0);
  // A press the plug-in leaves: no hold.
  control_->answer = 1;
  EXPECT_EQ(AVPMouseClickHook(300, 400, 1), 1);
  EXPECT_EQ(AVP_has_mouse(), 0);
  control_->answer = 0;

  // An open pull-down: its items' bounding box (a separator and a gap included) is the shell's.
  menu.assign(20, menu_struct{});
  auto item = [](const char* name, int x1, int y1, int x2, int y2) {
    item_struct it{};
    it.item_name = name;
    it.itemx1 = std::int16_t(x1);
    it.itemy1 = std::int16_t(y1);
    it.itemx2 = std::int16_t(x2);
    it.itemy2 = std::int16_t(y2);
    return it;
  };
  menu[5].item = {item("Open", 100, 700, 200, 718), item("-", 100, 690, 200, 699),
                  item("", 0, 0, 900, 900), item("Save", 110, 650, 220, 668)};
  mnw.menu_up = 5;
  const size_t before = calls(STUB_MOUSE).size();
  struct click {
    int x, y;
    bool kept;
  } clicks[] = {
      {100, 650, true},   // corner of the box: bounds included
      {220, 718, true},   // the other corner
      {150, 695, true},   // on the separator
      {215, 710, true},   // beside "Open", inside the box
      {99, 700, false},   // left of it
      {150, 719, false},  // above it
      {500, 500, false},  // where only the empty item lies
  };
  size_t forwarded = 0;
  for (const click& c : clicks) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(AVPMouseClickHook(c.x, c.y, 0), c.kept ? 1 : 0);
    forwarded += c.kept ? 0 : 1;
    EXPECT_EQ(calls(STUB_MOUSE).size(), before + forwarded);
  }
  // A pull-down whose items are all empty has no box.
  menu[6].item = {item("", 0, 0, 1000, 1000), item("", 10, 10, 20, 20)};
  mnw.menu_up = 6;
  EXPECT_EQ(AVPMouseClickHook(15, 15, 0), 0);
}

TEST_F(PluginHost, WhatAManagerHandsBackIsChecked) {
  install("stub_manager", "AVPI.so");
  start();
  ASSERT_NE(control_, nullptr);

  // Aircraft counts outside 0..max are held to it, with one log line.
  control_->planes_answer_set = 1;
  struct count_row {
    int max, answer, expected;
  } counts[] = {{10, 12, 10}, {10, -1, 0}, {10, 10, 10}, {10, 0, 0}, {3, 2, 2}, {1, 99, 1}};
  for (const count_row& r : counts) {
    SCOPED_TRACE(r.answer);
    control_->planes_answer = r.answer;
    EXPECT_EQ(AVPGetNumberPlanesToHandle(r.max, 0), r.expected);
  }
  EXPECT_EQ(count_of(log(), "aircraft count"), 1);

  // A camera: taken values land and clear the cockpit offsets; a non-finite one is ignored.
  ren.cockpit_the = 12.0f;
  ren.cockpit_psi = -30.0f;
  float cam[7] = {1, 2, 3, 4, 5, 6, 7};
  control_->camera_set = 1;
  const float placed[7] = {100, 200, 300, 10, 90, -5, 1.5f};
  std::memcpy(control_->camera, placed, sizeof(placed));
  EXPECT_EQ(AVPCameraHook(&cam[0], &cam[1], &cam[2], &cam[3], &cam[4], &cam[5], &cam[6]), 0);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(cam[k], placed[k]);
  EXPECT_EQ(ren.cockpit_the, 0.0f);
  EXPECT_EQ(ren.cockpit_psi, 0.0f);
  control_->camera_set = 0;
  control_->nan_camera = 1;
  ren.cockpit_the = 12.0f;
  EXPECT_EQ(AVPCameraHook(&cam[0], &cam[1], &cam[2], &cam[3], &cam[4], &cam[5], &cam[6]), 1);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(cam[k], placed[k]);
  EXPECT_EQ(ren.cockpit_the, 12.0f);
  // A camera left to the simulator keeps the cockpit offsets.
  control_->nan_camera = 0;
  control_->answer = 1;
  EXPECT_EQ(AVPCameraHook(&cam[0], &cam[1], &cam[2], &cam[3], &cam[4], &cam[5], &cam[6]), 1);
  EXPECT_EQ(ren.cockpit_the, 12.0f);

  // Event type 3 carries the slot.
  AVPEventHook(3, 2.5f, 0, 4, 0);
  AVPEventHook(0, 2.5f, 0, 0, 0);
  EXPECT_EQ(calls(STUB_EVENT), (std::vector<std::vector<int>>{{3, 4, 0}, {0, 0, 0}}));

  // An aircraft path: an unterminated buffer is terminated, and a path outside the aircraft
  // folder refused for the one held before.
  app_path = tree_.path();
  const std::string held = app_path + "Aircraft/General Aviation/Trainer/Trainer.acf";
  struct path_row {
    const char* name;
    int long_path;
    std::string written;  // empty: not written
    bool accepted;
  } paths[] = {
      {"unterminated", 1, "", false},
      {"another aircraft", 0, app_path + "Aircraft/Heavy Metal/Tanker/Tanker.acf", true},
      {"outside the aircraft folder", 0, app_path + "Resources/plugins/AVPI.acf", false},
      {"leaving the folder", 0, app_path + "Aircraft/../../etc/passwd.acf", false},
      {"not an aircraft file", 0, app_path + "Aircraft/General Aviation/Trainer/Trainer.so", false},
      {"elsewhere", 0, "/tmp/Aircraft/Trainer.acf", false},
  };
  for (const path_row& r : paths) {
    SCOPED_TRACE(r.name);
    char name[500] = {}, path[500] = {};
    std::strcpy(name, "Trainer.acf");
    std::strcpy(path, held.c_str());
    control_->long_path = r.long_path;
    control_->new_path_set = !r.written.empty();
    std::memset(control_->new_path, 0, sizeof(control_->new_path));
    std::strncpy(control_->new_path, r.written.c_str(), sizeof(control_->new_path) - 1);
    AVPUpdatePlaneNameAndPath(1, name, path);
    EXPECT_EQ(path[499], 0);
    EXPECT_STREQ(path, r.accepted ? r.written.c_str() : held.c_str());
  }
  EXPECT_EQ(count_of(log(), "is refused"), 5);
}

TEST_F(PluginHost, AWritableLibraryIsLoadedWithAWarning) {
  install("stub_manager", "AVPI.so");
  fs::permissions(plugins_ + "AVPI.so", fs::perms::all, fs::perm_options::replace);
  start();
  EXPECT_TRUE(AVP_manager_loaded());
  EXPECT_EQ(count_of(log(), "may be written by other users"), 1);
}

TEST_F(PluginHost, ALibraryInTheWorkingDirectoryIsNeverLoaded) {
  // The working directory holds a manager; the installation folder none.
  temp_folder_class cwd;
  fs::create_directories(cwd.path() + "Resources/plugins");
  fs::copy_file(std::string(TEST_MODULE_DIR) + "stub_manager.so",
                cwd.path() + "Resources/plugins/AVPI.so");
  fs::copy_file(std::string(TEST_MODULE_DIR) + "stub_manager.so", cwd.path() + "AVPI.so");
  const fs::path before = fs::current_path();
  fs::current_path(cwd.path());
  std::strcpy(folder_, "");
  AVPInitializePlugins(folder_);
  fs::current_path(before);
  EXPECT_FALSE(AVP_manager_loaded());
  EXPECT_TRUE(g_stub_life.empty());
  // And the platform's loader takes absolute paths only.
  EXPECT_EQ(PLAT_load_library("Resources/plugins/AVPI.so"), nullptr);
  EXPECT_EQ(PLAT_load_library("AVPI.so"), nullptr);
}

TEST(PluginInterface, TheKeyDataOfAKeyEvent) {
  // Bits as a manager reads them: repeat count 1 in bits 0-15, the scan code in 16-23, the key
  // already down in bit 30, a release in bit 31.
  struct row {
    const char* name;
    int scan, repeat;
    bool down;
    unsigned long expected;
  } rows[] = {
      {"first press of scan code 30", 30, 0, true, 0x001E0001ul},
      {"auto-repeat", 30, 1, true, 0x401E0001ul},
      {"release", 30, 0, false, 0xC01E0001ul},
      {"scan code 0", 0, 0, true, 0x00000001ul},
      {"scan code 255 released", 255, 0, false, 0xC0FF0001ul},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    plat_event_struct ev;
    ev.kind = r.down ? PLAT_EV_KEY_DOWN : PLAT_EV_KEY_UP;
    ev.vk = 65;
    ev.scan = r.scan;
    ev.repeat = r.repeat;
    EXPECT_EQ(static_cast<unsigned long>(MACIBM_key_data(ev, r.down)), r.expected);
    // As the host hands it on: the same 32 bits.
    EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(MACIBM_key_data(ev, r.down))),
              uint32_t(r.expected));
  }
}

TEST(PluginInterface, TheTableLayout) {
  // Two 32-bit fields, then 51 pointers of 8 bytes: the offsets a manager built elsewhere uses.
  EXPECT_EQ(sizeof(AVPIHooks), 424u);
  EXPECT_EQ(offsetof(AVPIHooks, AVPIGetScreenSize_f), 8u);
  EXPECT_EQ(offsetof(AVPIHooks, AVPIDebugString_f), 8u + 8u * 27u);
  EXPECT_EQ(offsetof(AVPIHooks, AVPIGetGPSDestination_f), 408u);
  EXPECT_EQ(sizeof(AVPIPlaneDrawState_t), 44u);
  EXPECT_EQ(offsetof(AVPIPlaneDrawState_t, yolkRoll), 40u);
}

}  // namespace
