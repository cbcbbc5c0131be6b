// The tables of the hook records: every record of function pointers that a lower folder declares
// for the program above it to bind (flightmodel/state/fm_hooks.h, render/render_hooks.h,
// scenery/draw/terrain_hooks.h, io/io_hooks.h, shell/service_hooks.h, shell/program_hooks.h)
// lists its entries once, in an X-macro next to the record, and answers a table of them by name
// with whether the program bound each. An entry left unbound keeps a do-nothing default, which
// looks like an idle feature; so each program writes, at start-up, one log line naming the
// entries still unbound (HOOK_unbound_line, written by MACIBM_init), and a test per program
// compares that list with the few entries it knows to be waiting for their owners. An entry a
// program has no use for (the editors' undo in the simulator, the simulator's network in a tool)
// is declared so when the program registers its tables: it is no fault, and the line leaves it out.
// Main thread: programs register their tables once, before MACIBM_init.
#pragma once
#include <string>
#include <type_traits>
#include <vector>

// One entry of a hook record: its record's short name, its own name, and whether the program
// gave it a body (false: the do-nothing default answers).
struct hook_entry_struct {
  const char* record;
  const char* name;
  bool bound;
};

using hook_table_fn = std::vector<hook_entry_struct> (*)();

// The do-nothing default of a hook of type F: ignores its arguments and answers a zeroed value.
// Entries whose callers need another answer (1 for "no plug-in manager", the count asked) name
// their own default in the record's file.
template <class F>
struct hook_nothing;
template <class R, class... A>
struct hook_nothing<R (*)(A...)> {
  static R call(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

// Member declaration and name-list helpers for the records' X-macros: each list names an entry as
// X(return type, name, (parameters)).
#define HOOK_MEMBER(ret, name, params) ret(*name) params = nullptr;
#define HOOK_COUNT_ONE(ret, name, params) +1

// The program's hook records, in the order its log line and its test read them, and the entries
// ("record.name") the program does not use (replaces any earlier set; an empty set writes no
// line).
void HOOK_use_tables(std::vector<hook_table_fn> tables, std::vector<std::string> unused = {});
// "record.name" of every unbound entry of the registered records that the program uses, in table
// order.
std::vector<std::string> HOOK_unbound();
// The entries declared unused, as registered.
const std::vector<std::string>& HOOK_unused();
// Declared unused, yet bound, or naming no entry of the registered records: a declaration that
// no longer holds.
std::vector<std::string> HOOK_unused_misdeclared();
// The start-up log line: "Hook entries unbound: a b c" or "Hook entries unbound: none"; empty
// when no program registered its records.
std::string HOOK_unbound_line();
