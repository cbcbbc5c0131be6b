// The manager's services to plug-ins: drawing callbacks, menu items and hot keys, through the
// real manager with the command sample and a probe plug-in whose host the test borrows.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/hl_types.h"
#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "platform/dynlib.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "plugin_test_paths.h"
#include "plugins/callbacks.h"
#include "plugins/include/corvessa_plugin.h"
#include "plugins/plugin_hooks.h"
#include "plugins/plugin_host.h"
#include "shell/menus.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tests/support/sound_recorder.h"

namespace fs = std::filesystem;

namespace {

// The callbacks below append here as they run, so one comparison checks which ran, with what
// argument and in what order. SetUp empties it for each test.
std::vector<std::string> g_calls;
std::vector<std::pair<int, int>> g_keys_run;

// The pointer given at registration is a text label, put before the kind: label "a" called for
// kind 1 records "a1". The answer 1 lets the simulator go on with its own drawing.
int draw_yes(int kind, void* self) {
  g_calls.push_back(std::string(static_cast<const char*>(self)) + std::to_string(kind));
  return 1;
}
// Records like draw_yes, but its 0 makes the drawing hook answer 0.
int draw_no(int kind, void* self) {
  g_calls.push_back(std::string(static_cast<const char*>(self)) + std::to_string(kind));
  return 0;
}
void picked(int32_t code, void*) { g_calls.push_back("pick " + std::to_string(code)); }
void key_run(int vk, void*) { g_calls.push_back("key " + std::to_string(vk)); }

class PluginServices : public ::testing::Test {
 protected:
  // Menus, hooks and keys are set up before AVPInitializePlugins because the command sample adds
  // its menu and claims its key while it starts. Recording of calls is also on by then.
  void SetUp() override {
    saved_menu_ = menu;
    saved_hooks_ = AVP_plugin_hooks();
    MACIBM_clear_menus(1);
    plugin_hooks_struct h = saved_hooks_;
    // The key a plug-in's command runs is noted here in place of being carried out.
    h.handlekey = [](int use, int key) { g_keys_run.push_back({use, key}); };
    AVP_set_plugin_hooks(h);
    // The table is filled with the letters a to z over and over, then command 0 gets 'p', so the
    // pause test can expect exactly the pair {0, 'p'}.
    for (int k = 0; k < MNW_KEY_COMMANDS; ++k) mnw.key[k] = char('a' + k % 26);
    mnw.key[0] = 'p';
    mnw.top_win = 0;
    g_calls.clear();
    g_keys_run.clear();

    const std::string plugins = tree_.path() + "Resources/plugins/";
    fs::create_directories(plugins);
    fs::copy_file(TEST_AVPI_MODULE, plugins + "AVPI.so");
    fs::copy_file(std::string(TEST_MODULE_DIR) + "command_plugin.so", plugins + "command.so");
    fs::copy_file(std::string(TEST_MODULE_DIR) + "dref_probe_plugin.so", plugins + "probe.so");
    PLAT_set_app_folder_override(tree_.path());
    if (xer.is_open()) xer.close();
    xer.open(tree_.path() + "Error.out", std::ios::out | std::ios::trunc);
    std::strncpy(folder_, tree_.path().c_str(), sizeof(folder_) - 1);
    STANDIN_reset();
    STANDIN_record(true);
    AVPInitializePlugins(folder_);
    // This second load gives the running instance and adds to the loader's count, so TearDown has
    // to unload it once as well.
    probe_ = PLAT_load_library(plugins + "probe.so");
    ASSERT_NE(probe_, nullptr);
    using host_fn = const cv_host* (*)();
    auto host_of = reinterpret_cast<host_fn>(PLAT_find_symbol(probe_, "dref_probe_host"));
    ASSERT_NE(host_of, nullptr);
    host_ = host_of();
    ASSERT_NE(host_, nullptr);
  }
  // Runs even when an ASSERT in SetUp failed, hence the test of probe_. The plug-ins stop while
  // the log and the replaced hooks are still there, and the menus are put back after that.
  void TearDown() override {
    AVPShutdownPlugins();
    if (probe_) PLAT_unload_library(probe_);
    STANDIN_record(false);
    PLAT_set_app_folder_override("");
    xer.close();
    menu = saved_menu_;
    AVP_set_plugin_hooks(saved_hooks_);
  }
  // Flushes first, since lines still in the stream's buffer would be missing from the file.
  std::string log() {
    xer.flush();
    return TEST_read_file(tree_.path() + "Error.out");
  }

  global_guard_class guard_;
  temp_folder_class tree_;
  char folder_[500] = {};
  void* probe_ = nullptr;
  const cv_host* host_ = nullptr;
  std::vector<menu_struct> saved_menu_;
  plugin_hooks_struct saved_hooks_;
};

TEST_F(PluginServices, CommandSampleMenuSpeaksAndItsKeyPauses) {
  ASSERT_EQ(menu[1220].menu_name, "Sample") << log();
  ASSERT_EQ(menu[1220].item.size(), 1u);
  EXPECT_EQ(menu[1220].item[0].item_name, "Say hello");
  const int code = menu[1220].item[0].item_code;
  // The code is -(menu * 100 + item + 2): menu 1220 and item 0 give -122002.
  EXPECT_EQ(code, -122002);
  // The pick is the plug-in's: the simulator is told to do nothing with it.
  EXPECT_EQ(AVPHandleMenu(code), 0);
  const auto spoken = STANDIN_calls_of("SPEECH_speakstring");
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_EQ(spoken[0].text, "hello from a plug-in");
  // This would be item 1 of the same menu, which nobody has added, so the pick is left to the
  // simulator, as is the ordinary code 17.
  EXPECT_EQ(AVPHandleMenu(-122003), 1);
  EXPECT_EQ(AVPHandleMenu(17), 1);
  // F8 down runs the pause command's key, once for a held key; its key-up is taken too.
  EXPECT_EQ(AVPKeyPressHook(AVPI_KEY_DOWN, 119, 1), 0);
  // Bit 30 marks the repeat of a key that is held down.
  EXPECT_EQ(AVPKeyPressHook(AVPI_KEY_DOWN, 119, 1 | (1 << 30)), 0);
  EXPECT_EQ(AVPKeyPressHook(AVPI_KEY_UP, 119, 1), 0);
  // One entry after a press, a repeat and a release: the latter two are taken without running the
  // command again.
  EXPECT_EQ(g_keys_run, (std::vector<std::pair<int, int>>{{0, 'p'}}));
  EXPECT_EQ(AVPKeyPressHook(AVPI_KEY_DOWN, 118, 1), 1);
  EXPECT_EQ(AVPKeyPressHook(0x0102, 119, 1), 1);
  // While a program window is open no key reaches the plug-ins.
  mnw.top_win = 5;
  EXPECT_EQ(AVPKeyPressHook(AVPI_KEY_DOWN, 119, 1), 1);
  mnw.top_win = 0;
}

TEST_F(PluginServices, DrawingCallbacksRunInOrderAndAnyZeroSkips) {
  // Static because the manager holds the pointers until TearDown, after this function has
  // returned.
  static char a[] = "a", b[] = "b";
  EXPECT_EQ(host_->draw_callback(AVPI_DRAW_WORLD, draw_yes, a), 1);
  EXPECT_EQ(host_->draw_callback(AVPI_DRAW_WORLD, draw_no, b), 1);
  EXPECT_EQ(host_->draw_callback(AVPI_DRAW_AFTER_WORLD, draw_yes, a), 1);
  // Kinds 1 and 12 are accepted here while 6 and 7 between them are refused, so a check of the
  // range alone would not be enough.
  for (int bad : {0, 6, 7, 21, -1, 1 << 30}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(host_->draw_callback(bad, draw_yes, a), 0);
  }
  EXPECT_EQ(host_->draw_callback(AVPI_DRAW_WORLD, nullptr, a), 0);
  // One 0 among the answers of "a" and "b" makes the whole answer 0. A kind whose callbacks agree,
  // or that has none, gives 1.
  EXPECT_EQ(AVPDoDrawingHook(AVPI_DRAW_WORLD), 0);
  EXPECT_EQ(AVPDoDrawingHook(AVPI_DRAW_AFTER_WORLD), 1);
  EXPECT_EQ(AVPDoDrawingHook(AVPI_DRAW_OVERLAY), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1", "a12"}));
}

TEST_F(PluginServices, MenuCodesHaveOneOwner) {
  char title[] = "Probe";
  ASSERT_EQ(host_->sim->AVPICreateMenu_f(0, 0, title), 1221);
  // Item 0 of 1221 has the code item 100 of 1220 would have.
  EXPECT_EQ(host_->menu_item(1221, "first", picked, nullptr), -122102);
  // Item 0 is the sample's, so this adds items 1 to 99, the last with code -122101. The next would
  // be -(122000 + 100 + 2) = -122102, which menu 1221 already owns, and it is refused.
  for (int item = 1; item < 100; ++item)
    ASSERT_EQ(host_->menu_item(1220, "more", picked, nullptr), -(122000 + item + 2)) << item;
  EXPECT_EQ(host_->menu_item(1220, "clash", picked, nullptr), 0);
  EXPECT_NE(log().find("already has an owner"), std::string::npos);
  // Refused: no function, no title, not a plug-in menu, a free plug-in slot.
  EXPECT_EQ(host_->menu_item(1221, "x", nullptr, nullptr), 0);
  EXPECT_EQ(host_->menu_item(1221, nullptr, picked, nullptr), 0);
  EXPECT_EQ(host_->menu_item(5, "x", picked, nullptr), 0);
  EXPECT_EQ(host_->menu_item(1300, "x", picked, nullptr), 0);
  EXPECT_EQ(AVPHandleMenu(-122102), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"pick -122102"}));
  // Check boxes of owned items are the plug-in's; another's code is not.
  int checked = 7;
  EXPECT_EQ(AVPCheckMenu(1221, 0, &checked), 0);
  // An owned item whose check was never set reports -1.
  EXPECT_EQ(checked, -1);
  // The 5 is stored as plain "checked" and reads back as 1.
  EXPECT_EQ(host_->menu_check(-122102, 5), 1);
  EXPECT_EQ(AVPCheckMenu(1221, 0, &checked), 0);
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(host_->menu_check(-122002, 1), 0);  // the command sample's item
  EXPECT_EQ(AVPCheckMenu(4, 0, &checked), 1);
  EXPECT_EQ(AVPCheckMenu(1221, 0, nullptr), 1);
  // Multiplied by 100, 1 << 30 does not fit in 32 bits; numbers this large must not wrap round to
  // a code that has an owner.
  EXPECT_EQ(AVPCheckMenu(1 << 30, 1 << 30, &checked), 1);
  EXPECT_EQ(AVPMenuItemEnabled(1221, 0), 1);
}

TEST_F(PluginServices, HotKeysHaveOneOwner) {
  EXPECT_EQ(host_->hot_key(119, key_run, nullptr), 0);  // the command sample's F8
  // 0 and 256 lie just outside the range 1 to 255.
  for (int bad : {0, 256, -1}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(host_->hot_key(bad, key_run, nullptr), 0);
  }
  // The refusal leaves the key free, so the next call can claim it.
  EXPECT_EQ(host_->hot_key(65, nullptr, nullptr), 0);
  EXPECT_EQ(host_->hot_key(65, key_run, nullptr), 1);
  EXPECT_EQ(AVPKeyPressHook(AVPI_KEY_DOWN, 65, 1), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"key 65"}));
}

}  // namespace
