// The panel fixture's art load: a slot's layers come from the generated tree through the
// aircraft loader's panel stage with the sizes the real images have, and no GL context.
#include <gtest/gtest.h>

#include <string>

#include "core/acf_struct.h"
#include "panel/art_contract.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/panel/panel_fixture.h"

namespace {

TEST(PanelFixture, LoadsTheSlotsLayersWithTheirImageSizes) {
  panelt_sizes_only_class sizes_only;
  global_guard_class guard;
  PANELT_aircraft({{0, 512, 200, 1.5f, 3}, {557, 100, 100}});
  EXPECT_EQ(veh[0].ins_type[0], 0);
  EXPECT_EQ(veh[0].ins_size[0], 1.5f);
  EXPECT_EQ(veh[0].ins_specs[0], 3);
  EXPECT_EQ(veh[0].ins_type[2], -1);
  PANELT_load_art(std::string(CORVESSA_TREE) + "/");
  // The tail-number plate's lettering is its layer 3: 424 x 12 in a 512 x 16 texture.
  const int ref = INS_layer_ref(3, 0);
  EXPECT_EQ(tman.tex_dx_vis(ref), 424.0f);
  EXPECT_EQ(tman.tex_dy_vis(ref), 12.0f);
  EXPECT_EQ(tman.tex_dx_tot(ref), 512.0f);
  EXPECT_EQ(tman.tex_dy_tot(ref), 16.0f);
  // Layers the rows do not list are not there.
  for (int L = 0; L < 3; ++L) EXPECT_EQ(tman.tex_dx_vis(INS_layer_ref(L, 0)), 0.0f) << L;
  EXPECT_EQ(tman.tex_dx_vis(INS_layer_ref(3, 1)), 0.0f);
}

TEST(PanelFixture, MouseFlags) {
  global_guard_class guard;
  PANELT_mouse(12.5f, 30, 1, 1, 0);
  EXPECT_EQ(mnw.mx, 12.5f);
  EXPECT_EQ(mnw.my, 30.0f);
  EXPECT_EQ(mnw.mouse_clicked, 1);
  EXPECT_EQ(mnw.now_dragging, 1);
  EXPECT_EQ(mnw.delay_dragging, 0);
}

}  // namespace
