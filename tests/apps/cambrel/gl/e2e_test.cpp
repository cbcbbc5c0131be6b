// Cambrel from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_suite.h"

#include "apps/cambrel/cambrel_app.h"
#include "shell/menu_commands.h"

namespace {

// Its own preferences: the binary header and the 1008-byte settings record; a tool never asks
// the version server.
const e2e::suite_row_struct kCambrel = {
    {"Cambrel", PROG_CAMBREL, MENU_CMD_QUIT_CAMBREL, "Corvessa 8 Cambrel.prf", 1013, WinMain},
    nullptr, nullptr};

}  // namespace

INSTANTIATE_TEST_SUITE_P(, EndToEnd, ::testing::Values(kCambrel));
