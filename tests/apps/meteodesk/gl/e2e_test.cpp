// Meteodesk from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_suite.h"

#include "apps/meteodesk/meteodesk_app.h"
#include "shell/menu_commands.h"

namespace {

// It writes only the resolution file: the main preferences it reads are the simulator's. A tool
// never asks the version server.
const e2e::suite_row_struct kMeteodesk = {
    {"Meteodesk", PROG_METEODESK, MENU_CMD_QUIT_METEODESK, nullptr, 0, WinMain},
    nullptr, nullptr};

}  // namespace

INSTANTIATE_TEST_SUITE_P(, EndToEnd, ::testing::Values(kMeteodesk));
