// The registered hook records of the running program and the start-up line naming unbound entries.
#include "core/hook_table.h"

#include <utility>

namespace {
std::vector<hook_table_fn> g_tables;
}  // namespace

void HOOK_use_tables(std::vector<hook_table_fn> tables) { g_tables = std::move(tables); }

std::vector<std::string> HOOK_unbound() {
  std::vector<std::string> out;
  for (hook_table_fn table : g_tables)
    for (const hook_entry_struct& e : table())
      if (!e.bound) out.push_back(std::string(e.record) + "." + e.name);
  return out;
}

std::string HOOK_unbound_line() {
  if (g_tables.empty()) return {};
  std::string line = "Hook entries unbound:";
  const std::vector<std::string> unbound = HOOK_unbound();
  if (unbound.empty()) line += " none";
  for (const std::string& name : unbound) line += " " + name;
  return line;
}
