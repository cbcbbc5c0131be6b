// The tool's hook record after its binding: only the entries it does not have stay unbound, and
// the start-up log line names them.
#include <gtest/gtest.h>

#include "apps/hullcraft/hullcraft_app.h"
#include "tests/support/unbound_hooks.h"

namespace {

TEST(HullcraftUnboundHooksTest, OnlyEntriesTheToolLacksStayUnbound) {
  UNBOUND_expect_exactly(HULLCRAFT_bind_hook_records, {}, true);
}

}  // namespace
