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

// Runs `bind` (the program's own binding, which registers its tables), then expects no entry the
// program uses to be unbound (its start-up line says "none"), and the entries it declares unused
// to be exactly `expected` plus, for a tool, the simulator's own entries, each of them really
// unbound. Restores the program record and the registered tables.
inline void UNBOUND_expect_exactly(void (*bind)(), std::set<std::string> expected, bool is_tool) {
  const program_hooks_struct saved = MACIBM_program_hooks();
  bind();
  const std::vector<std::string> unbound = HOOK_unbound();
  const std::vector<std::string> misdeclared = HOOK_unused_misdeclared();
  const std::vector<std::string> unused = HOOK_unused();
  const std::string line = HOOK_unbound_line();
  HOOK_use_tables({});
  MACIBM_set_program_hooks(saved);
  if (is_tool)
    for (const std::string& name : MACIBM_simulator_only_entries()) expected.insert(name);
  for (const std::string& name : unbound)
    ADD_FAILURE() << name << " is unbound and the program does not declare it unused";
  EXPECT_EQ(line, "Hook entries unbound: none");
  for (const std::string& name : misdeclared)
    ADD_FAILURE() << name << " is declared unused but is bound, or names no entry";
  EXPECT_EQ(std::set<std::string>(unused.begin(), unused.end()), expected);
}
