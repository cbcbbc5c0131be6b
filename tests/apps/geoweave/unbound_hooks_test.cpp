// The tool's hook record after its binding: only the entries it does not have stay unbound, and
// the start-up log line names them.
#include <gtest/gtest.h>

#include "apps/geoweave/geoweave_app.h"
#include "tests/support/unbound_hooks.h"

namespace {

TEST(GeoweaveUnboundHooksTest, OnlyEntriesTheToolLacksStayUnbound) {
  UNBOUND_expect_exactly(GEOWEAVE_bind_hook_records, {
    // A scene editor without undo snapshots, and with the shell's own window sizes.
    "program.save_undo", "program.restore_undo", "program.window_size", "program.switch_effects",
  }, true);
}

}  // namespace
