// The tool's hook record after its binding: only the entries it does not have stay unbound, and
// the start-up log line names them.
#include <gtest/gtest.h>

#include "apps/meteodesk/meteodesk_app.h"
#include "tests/support/unbound_hooks.h"

namespace {

TEST(MeteodeskUnboundHooksTest, OnlyEntriesTheToolLacksStayUnbound) {
  UNBOUND_expect_exactly(METEODESK_bind_hook_records, {
    // A one-window briefing tool with start-up steps of its own (airports, aircraft, the
    // weather source): no undo snapshots, the shell's own window sizes.
    "program.save_undo", "program.restore_undo", "program.window_size",
    "program.switch_effects",
  }, true);
}

}  // namespace
