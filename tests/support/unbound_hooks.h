// The check every program's test makes of its hook records: after the program's own binding,
// the entries still unbound (core/hook_table.h) are exactly the ones its test lists, each with the
// reason or the issue that binds it. GoogleTest only; header only.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/hook_table.h"
#include "shell/program_hooks.h"

// Entries of the program record that only the simulator has: a tool has no plug-in manager, no
// network, sound, clouds or flights, so its record leaves them null.
inline const std::set<std::string>& UNBOUND_SIMULATOR_ONLY() {
  static const std::set<std::string> names = {
      "program.key_press_hook",    "program.mouse_click_hook", "program.handle_menu_hook",
      "program.menu_item_enabled", "program.check_menu",       "program.stop_fire",
      "program.stop_starter",      "program.net_listen",       "program.net_close",
      "program.sound_set",         "program.sound_stop",       "program.cloud_update",
      "program.set_dataoutput_params", "program.net_send",     "program.check_for_shift",
      "program.init_flt_0",        "program.start_command_string", "program.speak",
  };
  return names;
}

// Runs `bind` (the program's own binding, which registers its tables), then expects the unbound
// entries to be exactly `expected` plus, for a tool, UNBOUND_SIMULATOR_ONLY. Restores the
// program record and the registered tables.
inline void UNBOUND_expect_exactly(void (*bind)(), std::set<std::string> expected, bool is_tool) {
  const program_hooks_struct saved = MACIBM_program_hooks();
  bind();
  const std::vector<std::string> unbound = HOOK_unbound();
  const std::string line = HOOK_unbound_line();
  HOOK_use_tables({});
  MACIBM_set_program_hooks(saved);
  if (is_tool) expected.insert(UNBOUND_SIMULATOR_ONLY().begin(), UNBOUND_SIMULATOR_ONLY().end());
  std::set<std::string> seen;
  for (const std::string& name : unbound) {
    SCOPED_TRACE(name);
    seen.insert(name);
    EXPECT_TRUE(expected.count(name)) << "unbound, and not on the program's list";
    EXPECT_NE(line.find(" " + name), std::string::npos) << "missing from the log line";
  }
  for (const std::string& name : expected)
    EXPECT_TRUE(seen.count(name)) << name << " is bound now: take it off the list";
}
