// Geoweave from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_suite.h"

#include "apps/geoweave/geoweave_app.h"
#include "shell/menu_commands.h"

namespace {

// Its own preferences: the binary header, the 716-byte settings record, the planet and the
// tile's corner; a tool never asks the version server.
const e2e::suite_row_struct kGeoweave = {
    {"Geoweave", PROG_GEOWEAVE, MENU_CMD_QUIT_GEOWEAVE, "Corvessa 8 Geoweave.prf", 733, WinMain},
    nullptr, nullptr};

}  // namespace

INSTANTIATE_TEST_SUITE_P(, EndToEnd, ::testing::Values(kGeoweave));
