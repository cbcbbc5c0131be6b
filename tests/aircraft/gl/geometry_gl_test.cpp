// The geometry build on a real GL context with the generated tree: the default trainer's paint,
// propeller disc, flames and ground shadow land in their slots.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "aircraft/acf_checks.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/geometry/geo_names.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/load_plane.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "core/stl_struct.h"
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "tests/aircraft/gl/load_gl_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"

namespace {


using GeometryGl = whole_load_gl_class;

TEST_F(GeometryGl, TrainerTexturesAndShadow) {
  // The same aircraft is loaded twice in one context, so the second pass also checks that a reload
  // replaces the shadow with one of the new size.
  for (int res : {5, 4}) {
    SCOPED_TRACE(res);
    mnw.tex_res = res;
    // Clears the whole buffer so that nothing from the previous pass remains behind the copied
    // path.
    std::memset(veh[0].path, 0, sizeof(veh[0].path));
    C_to_C((app_path + ACF_DEFAULT_AIRCRAFT).c_str(), veh[0].path, sizeof(veh[0].path));
    ASSERT_EQ(load_plane(0, 0), 1);
    EXPECT_TRUE(alerts.alerts().empty());
    // Only the ending is checked, since the paint is found under the aircraft's own folder; the
    // stock images below must match their names exactly.
    EXPECT_NE(tman.get_path(tex_p_en(0, 0, 0)).find("Trainer_paint.png"), std::string::npos);
    EXPECT_EQ(tman.get_path(GEO_REF_PROP), GEO_PROP_DISC_IMAGE);
    for (int k = 0; k < GEO_FLAMES; ++k) EXPECT_EQ(tman.get_path(GEO_REF_FLAME + k), GEO_FLAME_IMAGES[k]);
    // One step down in tex_res halves the shadow's side: 512 at 5, 256 at 4.
    const float side = res == 5 ? 512.0f : 256.0f;
    EXPECT_EQ(tman.tex_dx_tot(GEO_REF_SHADOW), side);
    EXPECT_EQ(tman.tex_dy_tot(GEO_REF_SHADOW), side);
    EXPECT_GT(veh[0].size_tot, 1.0f);
    // GL keeps an error flag until it is read, so this one call at the end catches an error raised
    // anywhere in the load.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

}  // namespace
