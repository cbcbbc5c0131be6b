// The registered hook records of the running program and the start-up line naming unbound entries.
#include "core/hook_table.h"

#include <algorithm>
#include <utility>

namespace {
std::vector<hook_table_fn> g_tables;
std::vector<std::string> g_unused;

bool declared_unused(const std::string& name) {
  return std::find(g_unused.begin(), g_unused.end(), name) != g_unused.end();
}
}  // namespace

void HOOK_use_tables(std::vector<hook_table_fn> tables, std::vector<std::string> unused) {
  g_tables = std::move(tables);
  g_unused = std::move(unused);
}

std::vector<std::string> HOOK_unbound() {
  std::vector<std::string> out;
  for (hook_table_fn table : g_tables)
    for (const hook_entry_struct& e : table()) {
      // Built in the same "record.name" spelling as the unused list, since the two are compared as
      // whole, case-sensitive strings.
      std::string name = std::string(e.record) + "." + e.name;
      if (!e.bound && !declared_unused(name)) out.push_back(std::move(name));
    }
  return out;
}

// The reference is to the live list, so a later HOOK_use_tables changes what a holder of it sees.
const std::vector<std::string>& HOOK_unused() { return g_unused; }

std::vector<std::string> HOOK_unused_misdeclared() {
  std::vector<std::string> out;
  for (const std::string& name : g_unused) {
    // Stays false both when no entry has this name and when the matching entry is bound, so one
    // flag reports either kind of stale declaration.
    bool found_unbound = false;
    for (hook_table_fn table : g_tables)
      for (const hook_entry_struct& e : table())
        if (!e.bound && name == std::string(e.record) + "." + e.name) found_unbound = true;
    if (!found_unbound) out.push_back(name);
  }
  return out;
}

std::string HOOK_unbound_line() {
  // Tests the registered tables rather than the unbound list: an empty list with tables present
  // must still give "none".
  if (g_tables.empty()) return {};
  std::string line = "Hook entries unbound:";
  const std::vector<std::string> unbound = HOOK_unbound();
  if (unbound.empty()) line += " none";
  for (const std::string& name : unbound) line += " " + name;
  return line;
}
