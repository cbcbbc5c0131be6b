// The geometry build on a real GL context with the generated tree: the default trainer's paint,
// propeller disc, flames and ground shadow land in their slots.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "shell/standins.h"
#include "shell/stl_struct.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

const char* const kTrainer = ACF_DEFAULT_AIRCRAFT;

class GeometryGl : public ::testing::Test {
 protected:
  void SetUp() override {
    MACIBM_align_image_areas();
    MACIBM_clear_records();
    app_program = PROG_AVIORNA;
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.col_res_now = 32;
    mnw.tex_res = 5;
    mnw.xy_scale = 1.0f;
    MACIBM_probe_gl();
    MACIBM_gl_fixed_state();
    MACIBM_resolve_gl_procs();
    tman = tman_class();
    tex_hash.clear();
    CON_set_units(con);
    ASSERT_TRUE(fs::exists(fs::path(CORVESSA_TREE) / "Aircraft/General Aviation/Trainer/Trainer.acf"))
        << "the generated tree is missing: build the default_data target";
    fs::copy(CORVESSA_TREE, tmp.path(), fs::copy_options::recursive);
    APP_set_paths(tmp.path());
    ACF_install_hooks();
    LOAD_reset_settings();
    for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
    MACIBM_read_text_file(txt_path + "english:Aviorna.txt", stl.text, nullptr);
    STANDIN_reset();
  }
  void TearDown() override {
    for (int ref = 0; ref < static_cast<int>(tman.ref_dat.size()); ++ref) tman.unload_texture(ref);
    STANDIN_reset();
    LOAD_reset_settings();
    GL_TEST_expect_no_error();
  }
  temp_folder_class tmp;
  alert_recorder_class alerts;
};

TEST_F(GeometryGl, TrainerTexturesAndShadow) {
  for (int res : {5, 4}) {
    SCOPED_TRACE(res);
    mnw.tex_res = res;
    std::memset(veh[0].path, 0, sizeof(veh[0].path));
    C_to_C((app_path + kTrainer).c_str(), veh[0].path, sizeof(veh[0].path));
    ASSERT_EQ(load_plane(0, 0), 1);
    EXPECT_TRUE(alerts.alerts().empty());
    EXPECT_NE(tman.get_path(tex_p_en(0, 0, 0)).find("Trainer_paint.png"), std::string::npos);
    EXPECT_EQ(tman.get_path(GEO_REF_PROP), GEO_PROP_DISC_IMAGE);
    for (int k = 0; k < GEO_FLAMES; ++k) EXPECT_EQ(tman.get_path(GEO_REF_FLAME + k), GEO_FLAME_IMAGES[k]);
    const float side = res == 5 ? 512.0f : 256.0f;
    EXPECT_EQ(tman.tex_dx_tot(GEO_REF_SHADOW), side);
    EXPECT_EQ(tman.tex_dy_tot(GEO_REF_SHADOW), side);
    EXPECT_GT(veh[0].size_tot, 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

}  // namespace
