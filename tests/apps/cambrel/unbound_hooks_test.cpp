// The tool's hook record after its binding: only the entries it does not have stay unbound, and
// the start-up log line names them.
#include <gtest/gtest.h>

#include "apps/cambrel/cambrel_app.h"
#include "tests/support/unbound_hooks.h"

namespace {

TEST(CambrelUnboundHooksTest, OnlyEntriesTheToolLacksStayUnbound) {
  UNBOUND_expect_exactly(CAMBREL_bind_hook_records, {
    // Runs its own start-up after MACIBM_init, keeps no undo snapshots and uses the shell's
    // own window sizes.
    "program.app_start", "program.save_undo", "program.restore_undo", "program.window_size",
    "program.switch_effects",
  }, true);
}

}  // namespace
