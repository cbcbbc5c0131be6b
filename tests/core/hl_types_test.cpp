// The instrument tables.
#include <gtest/gtest.h>

#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/menu_struct.h"
#include "core/snap_struct.h"
#include "core/zoom.h"

// Pins entries of the tables indexed by instrument type, ins_path and ins_powr, so an inserted,
// dropped or reordered row shows up as a mismatch at a known index.
TEST(InstrumentTables, PathsFollowTypeOrder) {
  struct {
    int type;
    const char* path;
  } cases[] = {
      {0, "cockpit:supplement:tailnum.png"},
      {1, "cockpit:buttons:lights:but_nav_light.png"},
      {97, "cockpit:rheostats:rhe_HUD_brt_GA.png"},
      {273, "cockpit:EFIS:EFIS elements engine:dig_RPM_PROP.png"},
      {653, "cockpit:autopilot:console_filled_GA.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ins_path[c.type], c.path);
  }
  for (const std::string& p : ins_path) {
    EXPECT_EQ(p.rfind("cockpit:", 0), 0u) << p;
    // A path shorter than four characters would wrap the unsigned subtraction, and substr would
    // throw.
    EXPECT_EQ(p.substr(p.size() - 4), ".png") << p;
  }
}

// Types on both sides of a change are paired: 81 is 0 and 82 is 1, then 86 is 1 and 87 is 0.
TEST(InstrumentTables, PowerFlagsAtRangeEdges) {
  struct {
    int type;
    int powered;
  } cases[] = {{0, 0},   {81, 0},  {82, 1},  {86, 1},  {87, 0},  {613, 1}, {614, 0},
               {623, 1}, {624, 0}, {636, 1}, {651, 1}, {652, 0}, {653, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ins_powr[c.type], c.powered);
  }
}
