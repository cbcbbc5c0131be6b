// The simulator's hook records after its binding: every entry bound to its owner's service, but
// the few whose owners have not landed, which the start-up log line names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "atc/atc_hooks.h"
#include "core/hook_table.h"
#include "flightmodel/state/fm_hooks.h"
#include "io/io_hooks.h"
#include "panel/panel_hooks.h"
#include "plugins/plugin_hooks.h"
#include "render/render_hooks.h"
#include "scenery/draw/terrain_hooks.h"
#include "shell/program_hooks.h"
#include "shell/service_hooks.h"
#include "shell/service_hooks.h"
#include "sim/aviorna_app.h"
#include "sim/windows/window_drawing.h"

namespace {

// Entries the simulator leaves unbound, each with the issue that binds it. The list only
// shrinks: an entry that appears unbound and is not here is a binding someone forgot. Every
// issue that had entries here has bound them.
const std::set<std::string> UH_WAITING = {};

// Entries of the program record that only the editors have: the simulator runs its start-up
// itself (no start hook) and keeps no undo snapshots.
const std::set<std::string> UH_NOT_THE_SIMULATORS = {
    "program.app_start",
    "program.save_undo",
    "program.restore_undo",
};

// Back to what a test program starts with: every record unbound, the stand-ins installed.
void uh_unbind_all() {
  HOOK_use_tables({});
  MACIBM_set_program_hooks(program_hooks_struct());
  MACIBM_set_service_hooks(STANDIN_service_hooks());
  FM_set_hooks(fm_hooks_struct());
  RENDER_reset_hooks();
  TERRAIN_reset_hooks();
  IO_set_hooks(io_hooks_struct());
  PANEL_reset_hooks();
  ATC_set_hooks(atc_hooks_struct());
  AVP_set_plugin_hooks(plugin_hooks_struct());
  WINDOW_reset_drawing();
}

TEST(UnboundHooksTest, SimulatorLeavesOnlyTheWaitingEntriesUnbound) {
  const program_hooks_struct saved_program = MACIBM_program_hooks();
  AVIORNA_bind_hook_records();
  const std::vector<std::string> unbound = HOOK_unbound();
  const std::vector<std::string> unused = HOOK_unused();
  const std::vector<std::string> misdeclared = HOOK_unused_misdeclared();
  const std::string line = HOOK_unbound_line();
  uh_unbind_all();
  MACIBM_set_program_hooks(saved_program);

  std::set<std::string> seen;
  for (const std::string& name : unbound) {
    SCOPED_TRACE(name);
    seen.insert(name);
    EXPECT_TRUE(UH_WAITING.count(name)) << "unbound, and no issue on the list binds it";
    EXPECT_NE(line.find(" " + name), std::string::npos) << "missing from the log line";
  }
  // An entry on the list that is bound now belongs off the list.
  for (const std::string& name : UH_WAITING) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(seen.count(name)) << "bound now: take it off the waiting list";
  }
  // What the simulator has no use for is declared so, and a start-up never names it.
  EXPECT_EQ(std::set<std::string>(unused.begin(), unused.end()), UH_NOT_THE_SIMULATORS);
  EXPECT_TRUE(misdeclared.empty()) << misdeclared.front();
  for (const std::string& name : UH_NOT_THE_SIMULATORS)
    EXPECT_EQ(line.find(name), std::string::npos) << name;
  if (UH_WAITING.empty()) {
    EXPECT_EQ(line, "Hook entries unbound: none");
  }
  EXPECT_EQ(line.rfind("Hook entries unbound:", 0), 0u);
}

// Each record's table names every entry of the record once, in the record's order, and a
// record's bound entries are exactly the ones the program gave.
TEST(UnboundHooksTest, TablesNameEveryEntryOnce) {
  struct uh_case {
    const char* record;
    hook_table_fn table;
    int count;
  };
  const uh_case cases[] = {
      {"program", MACIBM_program_hook_entries, PROGRAM_HOOK_COUNT},
      {"service", MACIBM_service_hook_entries, SERVICE_HOOK_COUNT},
      {"fm", FM_hook_entries, FM_HOOK_COUNT},
      {"render", RENDER_hook_entries, RENDER_HOOK_COUNT},
      {"terrain", TERRAIN_hook_entries, TERRAIN_HOOK_COUNT},
      {"io", IO_hook_entries, IO_HOOK_COUNT},
      {"panel", PANEL_hook_entries, PANEL_HOOK_COUNT},
      {"plugin", AVP_plugin_hook_entries, PLUGIN_HOOK_COUNT},
      {"windows", WINDOW_drawing_entries, WINDOW_DRAWING_COUNT},
  };
  // Records of function pointers only (the program record also has four data members).
  static_assert(sizeof(fm_hooks_struct) == FM_HOOK_COUNT * sizeof(void (*)()));
  static_assert(sizeof(render_hooks_struct) == RENDER_HOOK_COUNT * sizeof(void (*)()));
  static_assert(sizeof(terrain_hooks_struct) == TERRAIN_HOOK_COUNT * sizeof(void (*)()));
  static_assert(sizeof(io_hooks_struct) == IO_HOOK_COUNT * sizeof(void (*)()));
  static_assert(sizeof(service_hooks_struct) == SERVICE_HOOK_COUNT * sizeof(void (*)()));
  static_assert(sizeof(panel_hooks_struct) == PANEL_HOOK_COUNT * sizeof(void (*)()));
  static_assert(sizeof(plugin_hooks_struct) == PLUGIN_HOOK_COUNT * sizeof(void (*)()));
  static_assert(sizeof(window_drawing_struct) == WINDOW_DRAWING_COUNT * sizeof(void (*)()));
  uh_unbind_all();
  const program_hooks_struct saved_program = MACIBM_program_hooks();
  MACIBM_set_program_hooks(program_hooks_struct());
  int total = 0;
  for (const uh_case& c : cases) {
    SCOPED_TRACE(c.record);
    const std::vector<hook_entry_struct> entries = c.table();
    EXPECT_EQ(static_cast<int>(entries.size()), c.count);
    std::set<std::string> names;
    for (const hook_entry_struct& e : entries) {
      EXPECT_STREQ(e.record, c.record);
      EXPECT_TRUE(names.insert(e.name).second) << e.name << " listed twice";
      EXPECT_FALSE(e.bound) << e.name << " bound in an empty record";
    }
    total += c.count;
  }
  // The six records with the dispatcher's four entries, the panel's twenty, the network
  // aircraft's three (traffic aircraft, its placing, snapshot recall), the program's
  // display-lost entry, the plug-in host's four (settings fields, setting windows' ranges, keys,
  // flight restart) and the windows' radar picture, less the flight model's two that became steps
  // of the frame list (the joystick read and the data rows).
  EXPECT_EQ(total, 85 + 20 + 3 + 1 + 4 + 1 - 2);

  // One bound entry shows as bound, its neighbours not; the unbound default still answers.
  fm_hooks_struct h;
  h.update_fms = [](int) {};
  FM_set_hooks(h);
  for (const hook_entry_struct& e : FM_hook_entries())
    EXPECT_EQ(e.bound, std::string(e.name) == "update_fms") << e.name;
  FM_hooks().LSO_respond();
  EXPECT_EQ(FM_hooks().planes_to_handle(3), 3);
  uh_unbind_all();
  MACIBM_set_program_hooks(saved_program);
}

// The plug-in host's services are one of the simulator's tables: an entry it leaves null is
// named at start, not silently skipped.
TEST(UnboundHooksTest, PluginRecordNamesItsUnboundEntries) {
  const plugin_hooks_struct saved = AVP_plugin_hooks();
  plugin_hooks_struct h;
  h.handlekey = [](int, int) {};
  AVP_set_plugin_hooks(h);
  HOOK_use_tables({AVP_plugin_hook_entries});
  EXPECT_EQ(HOOK_unbound_line(),
            "Hook entries unbound: plugin.stg_field plugin.setting_ranges plugin.init_flt_0");
  HOOK_use_tables({});
  AVP_set_plugin_hooks(saved);
}

TEST(UnboundHooksTest, LogLineWithoutTablesIsEmpty) {
  HOOK_use_tables({});
  EXPECT_EQ(HOOK_unbound_line(), "");
  // A program whose records are all bound says so.
  HOOK_use_tables({[] { return std::vector<hook_entry_struct>{{"x", "a", true}}; }});
  EXPECT_EQ(HOOK_unbound_line(), "Hook entries unbound: none");
  HOOK_use_tables({[] {
    return std::vector<hook_entry_struct>{{"x", "a", false}, {"x", "b", true}, {"y", "c", false}};
  }});
  EXPECT_EQ(HOOK_unbound_line(), "Hook entries unbound: x.a y.c");
  // Entries a program declares unused are no fault; one declared unused while bound, or naming
  // no entry, is a declaration that no longer holds.
  HOOK_use_tables({[] {
                    return std::vector<hook_entry_struct>{
                        {"x", "a", false}, {"x", "b", true}, {"y", "c", false}};
                  }},
                  {"x.a", "x.b", "z.q"});
  EXPECT_EQ(HOOK_unbound_line(), "Hook entries unbound: y.c");
  EXPECT_EQ(HOOK_unused_misdeclared(), (std::vector<std::string>{"x.b", "z.q"}));
  HOOK_use_tables({});
}

}  // namespace
