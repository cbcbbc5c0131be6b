// Geoweave from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_suite.h"

#include "apps/geoweave/geoweave_app.h"
#include "shell/menu_commands.h"

namespace {

// Its own main preferences come with its program's work; until then only the resolution file.
// A tool never asks the version server.
const e2e::suite_row_struct kGeoweave = {
    {"Geoweave", PROG_GEOWEAVE, MENU_CMD_QUIT_GEOWEAVE, nullptr, 0, WinMain},
    nullptr, nullptr};

}  // namespace

INSTANTIATE_TEST_SUITE_P(, EndToEnd, ::testing::Values(kGeoweave));
