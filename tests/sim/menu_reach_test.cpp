// Every command a program answers can be reached from its menus: the simulator's dispatcher is
// walked code by code, the tools' command lists entry by entry, against the menu files the
// generator wrote for every language. A code a menu does not carry stands in a table here with
// the reason a user reaches it some other way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "apps/cambrel/cambrel_ids.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/meteodesk/meteodesk_ids.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "shell/lang_texts.h"
#include "shell/menu_commands.h"
#include "shell/menus.h"
#include "sim/menu_commands.h"

namespace {

// The codes the menus of `program` in language `lang` let a user choose (separators and
// submenu parents excluded).
std::set<int> menu_codes(int program, int lang, std::vector<std::string>* faults) {
  std::string folder = LANG_folder(lang);
  folder.pop_back();  // the ':' separator
  const std::string path = std::string(CORVESSA_TREE) + "/Resources/menus/" + folder + "/" +
                           LANG_program_file(program);
  std::set<int> codes;
  if (!std::filesystem::is_regular_file(path)) {
    faults->push_back(path + " is missing");
    return codes;
  }
  std::vector<lang_fault_struct> read_faults;
  const int lang_was = mnw.lang;
  mnw.lang = lang;
  MACIBM_read_menu_file(path, lang, &read_faults);
  mnw.lang = lang_was;
  for (const lang_fault_struct& f : read_faults) faults->push_back(path + ": " + LANG_fault_text(f));
  for (const menu_struct& m : menu)
    for (const item_struct& it : m.item)
      if (!it.item_name.empty() && it.item_name[0] != '-' && it.item_name[0] != '=' &&
          it.item_code != MENU_CMD_SUBMENU_PARENT)
        codes.insert(it.item_code);
  return codes;
}

// The menus read here replace the program's table; whatever a later test finds there stays as
// it was.
class MenuReachTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = menu; }
  void TearDown() override { menu = saved_; }

 private:
  std::vector<menu_struct> saved_;
};

struct unlisted_struct {
  int first, last;
  const char* reason;
};

// The simulator's codes no menu file carries.
const unlisted_struct SIM_UNLISTED[] = {
    {MENU_CMD_START_RAMP_FIRST, MENU_CMD_START_IFR_LAST,
     "region menu: the scenery loader lists the region's airport starts"},
    {MENU_CMD_START_VOR_FIRST, MENU_CMD_START_NAVAID_LAST,
     "region menu: the scenery loader lists the region's VORs and NDBs"},
    {MENU_CMD_MAP_AIRPORT_FIRST, MENU_CMD_MAP_AIRPORT_FIRST + 299,
     "region menu: the scenery loader lists the region's airports on the map"},
    {MENU_CMD_SPECIAL_NONE, MENU_CMD_SPECIAL_NONE,
     "network-only: relayed to peers, starts nothing here"},
    {1504, 1504, "a slot of the view range that no view uses"},
    {1515, 1515, "a slot of the view range that no view uses"},
    {1518, 1518, "a slot of the view range that no view uses"},
    {1523, 1523, "a slot of the view range that no view uses"},
    {1526, 1526, "a slot of the view range that no view uses"},
    {1529, 1529, "a slot of the view range that no view uses"},
    {1537, 1537, "a slot of the view range that no view uses"},
    {1539, 1539, "a slot of the view range that no view uses"},
};

const unlisted_struct* sim_unlisted(int code) {
  for (const unlisted_struct& u : SIM_UNLISTED)
    if (code >= u.first && code <= u.last) return &u;
  return nullptr;
}

// Every code up to past the last airport start, and a few below zero.
constexpr int WALK_FIRST = -10;
constexpr int WALK_LAST = MENU_CMD_START_IFR_LAST + 1000;

TEST_F(MenuReachTest, EverySimulatorCommandHasAnItemInEveryLanguage) {
  std::vector<std::string> faults;
  std::vector<int> handled;
  for (int code = WALK_FIRST; code <= WALK_LAST; ++code)
    if (MENU_sim_family(code) != MENU_FAM_NONE) handled.push_back(code);
  // The walk sees the families it must: a command of each kind the menus offer.
  for (int code : {MENU_CMD_ABOUT, MENU_CMD_QUIT_AVIORNA, MENU_CMD_AIRPORTS,
                   MENU_CMD_START_CATAPULT, MENU_CMD_START_SHUTTLE_FINAL, MENU_CMD_VIEW_FORWARD,
                   MENU_CMD_WIN_PLANET, MENU_CMD_HEADING_TEST})
    EXPECT_TRUE(std::binary_search(handled.begin(), handled.end(), code)) << code;

  for (int lang = 0; lang < LANG_COUNT; ++lang) {
    SCOPED_TRACE(LANG_NAMES[lang]);
    const std::set<int> codes = menu_codes(PROG_AVIORNA, lang, &faults);
    for (int code : handled) {
      const unlisted_struct* u = sim_unlisted(code);
      const bool listed = codes.count(code) > 0;
      if (!u && !listed)
        faults.push_back(std::string(LANG_NAMES[lang]) + ": code " + std::to_string(code) +
                         " (family " + std::to_string(MENU_sim_family(code)) +
                         ") has no menu item");
      if (u && listed)
        faults.push_back(std::string(LANG_NAMES[lang]) + ": code " + std::to_string(code) +
                         " has an item but is listed as \"" + u->reason + "\"");
    }
    // No item leads to a code the dispatcher does nothing with.
    for (int code : codes)
      if (MENU_sim_family(code) == MENU_FAM_NONE)
        faults.push_back(std::string(LANG_NAMES[lang]) + ": an item carries code " +
                         std::to_string(code) + ", which the simulator ignores");
  }
  // The table names only codes the dispatcher answers.
  for (const unlisted_struct& u : SIM_UNLISTED)
    for (int code = u.first; code <= u.last; ++code)
      if (MENU_sim_family(code) == MENU_FAM_NONE)
        faults.push_back("listed code " + std::to_string(code) + " is not a command");

  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// The special starts sit together in the one submenu of the location menu, in every language.
TEST_F(MenuReachTest, SpecialStartsShareOneMenu) {
  for (int lang = 0; lang < LANG_COUNT; ++lang) {
    SCOPED_TRACE(LANG_NAMES[lang]);
    std::vector<std::string> faults;
    menu_codes(PROG_AVIORNA, lang, &faults);
    ASSERT_TRUE(faults.empty()) << faults.front();
    std::set<size_t> holders;
    for (size_t m = 0; m < menu.size(); ++m)
      for (const item_struct& it : menu[m].item)
        if (MENU_sim_family(it.item_code) == MENU_FAM_SPECIAL_START) holders.insert(m);
    ASSERT_EQ(holders.size(), 1u);
    const menu_struct& special = menu[*holders.begin()];
    EXPECT_EQ(special.menu_prnt, MENU_SIM_LOCATION_MENU);
    // A region load empties the items of the region menus only.
    EXPECT_GT(*holders.begin(), static_cast<size_t>(MENU_REGION_LAST));
  }
}

struct tool_case_struct {
  int program;
  std::vector<int> commands;
};

TEST_F(MenuReachTest, EveryToolCommandHasAnItemInEveryLanguage) {
  std::vector<int> hullcraft(std::begin(HC_COMMANDS), std::end(HC_COMMANDS));
  for (const hc_window_struct& w : HC_WINDOWS) hullcraft.push_back(w.id);
  const tool_case_struct cases[] = {
      {PROG_GEOWEAVE, {std::begin(GW_COMMANDS), std::end(GW_COMMANDS)}},
      {PROG_HULLCRAFT, hullcraft},
      {PROG_METEODESK, {std::begin(MTD_COMMANDS), std::end(MTD_COMMANDS)}},
      {PROG_CAMBREL, {std::begin(AFL_COMMANDS), std::end(AFL_COMMANDS)}},
  };
  for (const tool_case_struct& c : cases) {
    SCOPED_TRACE(LANG_program_file(c.program));
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
      SCOPED_TRACE(LANG_NAMES[lang]);
      std::vector<std::string> faults;
      const std::set<int> codes = menu_codes(c.program, lang, &faults);
      EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
      for (int code : c.commands) EXPECT_EQ(codes.count(code), 1u) << "command " << code;
    }
  }
}

}  // namespace
