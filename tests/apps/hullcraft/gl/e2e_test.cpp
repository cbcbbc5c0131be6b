// Hullcraft from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_suite.h"

#include "apps/hullcraft/hullcraft_app.h"
#include "shell/menu_commands.h"

namespace {

// A tool never asks the version server.
const e2e::suite_row_struct kHullcraft = {
    {"Hullcraft", PROG_HULLCRAFT, MENU_CMD_QUIT_HULLCRAFT, "Corvessa 8 Hullcraft.prf", 2185,
     WinMain},
    nullptr, nullptr};

}  // namespace

INSTANTIATE_TEST_SUITE_P(, EndToEnd, ::testing::Values(kHullcraft));
