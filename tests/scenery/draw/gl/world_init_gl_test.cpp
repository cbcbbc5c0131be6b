// The world-rendering start-up on a real GL context: the plain state its fourth step leaves, and
// the whole start of the simulator and of the scenery editor over a copy of the generated art and
// default package.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/world_init.h"
#include "scenery/draw/world_objects.h"
#include "scenery/draw/world_tex_table.h"
#include "scenery/formats/scenery_res.h"
#include "shell/macibm_init.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#define GL_ACTIVE_TEXTURE_ARB 0x84E0
#endif

namespace {

using active_texture_fn = void (*)(GLenum);

void wi_select(int unit) {
  reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GL_TEXTURE0_ARB + unit);
}
int wi_active_unit() {
  GLint u = -1;
  glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &u);
  return u - static_cast<GLint>(GL_TEXTURE0_ARB);
}
bool wi_on(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }
bool wi_unit_on(int unit) {
  const int was = wi_active_unit();
  wi_select(unit);
  const bool on = wi_on(GL_TEXTURE_2D);
  wi_select(was);
  return on;
}

class WorldInitState : public gl_shell_test_class {
 protected:
  void TearDown() override {
    ren.num_tex_units = 8;
    wi_select(0);
    OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_on);
    gl_shell_test_class::TearDown();
  }
};

TEST_F(WorldInitState, PlainStateFromEveryStart) {
  const struct {
    const char* name;
    int driver_units;  // ren.num_tex_units
    int units_before;  // texture units switched on before, as the cache counts them
    int active_before;
    int want_units;
    int want_active;
    std::vector<int> want_on;  // units with 2-D texturing on afterwards
  } cases[] = {
      // No multitexture and texturing off: texturing on for the active unit, no unit selected.
      // The cache counts that one unit (a context always has unit 0), so texturing can be
      // switched off again.
      {"no multitexture", 0, 0, 2, 1, 2, {2}},
      // One unit on already: nothing to change, the selection stays.
      {"one unit on", 8, 1, 3, 1, 3, {3}},
      // Three on: the second and third go off and the first is selected again.
      {"three units on", 8, 3, 2, 1, 0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ren.num_tex_units = 8;
    OGL_setstate(fog_on, c.units_before, lit_on, blend_alpha_test, depth_test_on, depth_write_on);
    if (c.units_before == 1) {
      // The cache's one unit is whatever unit is active: leave another one active.
      wi_select(c.active_before);
      glEnable(GL_TEXTURE_2D);
    } else {
      wi_select(c.active_before);
    }
    ren.num_tex_units = c.driver_units;
    WORLD_init_gl_state();
    EXPECT_EQ(num_units, c.want_units);
    EXPECT_EQ(wi_active_unit(), c.want_active);
    for (int u : c.want_on) EXPECT_TRUE(wi_unit_on(u)) << u;
    if (c.units_before == 3) {
      EXPECT_FALSE(wi_unit_on(1));
      EXPECT_FALSE(wi_unit_on(2));
    }
    EXPECT_FALSE(wi_on(GL_FOG));
    EXPECT_FALSE(wi_on(GL_LIGHTING));
    EXPECT_FALSE(wi_on(GL_LIGHT0));
    EXPECT_FALSE(wi_on(GL_BLEND));
    EXPECT_FALSE(wi_on(GL_ALPHA_TEST));
    EXPECT_FALSE(wi_on(GL_DEPTH_TEST));
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
    // Put every unit off again for the next case.
    ren.num_tex_units = 8;
    for (int u = 7; u >= 0; --u) {
      wi_select(u);
      glDisable(GL_TEXTURE_2D);
    }
    OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_on);
  }
}

// One copy of the art and the default package for the suite.
class WorldInitStart : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    root_ = new temp_folder_class();
    TEST_copy_generated_folders(root_->path(),
                                {"Resources/bitmaps/runways", "Resources/bitmaps/world",
                                 "Resources/bitmaps/terrain/water", "Resources/default scenery"},
                                {TEST_EARTH_TILES, TEST_MARS_TILES});
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ren_ = ren;
    saved_hooks_ = SCN_obj_hooks();
    vec_mod.clear();
    vec_mod_index.clear();
    OBJ_reset_build_memory();
    DRAW_reset_settings();
    scope_ = new scenery_io_scope_class(root_->path());
    SCN_set_res(nullptr);
    scn_obj_hooks_struct h;
    h.build_obs = build_obs;
    h.build_obs_lib = build_obs_lib;
    SCN_set_obj_hooks(h);
    mnw.tex_res = 3;
  }
  void TearDown() override {
    SCN_set_obj_hooks(saved_hooks_);
    delete scope_;
    std::set<int> refs;
    for (const vec_mod_struct& m : vec_mod)
      for (int ref : {m.tex_ref_1, m.tex_ref_2})
        if (ref > 0 && ref != TMAN_BLANK_REF) refs.insert(ref);
    for (int ref : refs) tman.unload_texture(ref);
    for (const world_tex_row_struct& row : WORLD_tex_table())
      if (tman.ref_dat[row.ref].tex_vram > 0) tman.unload_texture(row.ref);
    vec_mod.clear();
    vec_mod_index.clear();
    DRAW_reset_settings();
    ren = saved_ren_;
    gl_shell_test_class::TearDown();
  }

  // The world references that hold a texture after the start.
  static std::set<int> loaded_refs() {
    std::set<int> refs;
    for (const world_tex_row_struct& row : WORLD_tex_table())
      if (tman.ref_dat[row.ref].tex_vram > 0) refs.insert(row.ref);
    return refs;
  }

  static temp_folder_class* root_;
  scenery_io_scope_class* scope_ = nullptr;
  ren_struct saved_ren_;
  scn_obj_hooks_struct saved_hooks_;
};
temp_folder_class* WorldInitStart::root_ = nullptr;

TEST_F(WorldInitStart, SimulatorAndEditorLoadTheirArtAndEveryAirportObject) {
  const struct {
    int program;
    size_t refs;
    bool runways;  // runway, cloud, moon and overlay references loaded
  } cases[] = {{PROG_GEOWEAVE, 120, false}, {PROG_AVIORNA, WTEX_REFS, true}};
  // The editor first: the simulator's start then loads over what the editor's left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    app_program = c.program;
    alert_recorder_class alerts;
    init_world_rendering();
    EXPECT_TRUE(alerts.alerts().empty());
    EXPECT_FALSE(scenery_packages.empty());
    const std::set<int> refs = loaded_refs();
    EXPECT_EQ(refs.size(), c.refs);
    for (int ref : {1, 296, 255, 288}) EXPECT_EQ(refs.count(ref) == 1, c.runways) << ref;
    EXPECT_EQ(refs.count(128), 1u);  // the sea
    for (const world_object_path_struct& o : WORLD_airport_object_paths())
      EXPECT_GE(*o.field, 0) << o.path;
    EXPECT_EQ(WORLD_airport_object_paths().size(), 297u);
    const std::string log = scope_->take_log();
    EXPECT_EQ(log.find("Failed to find resource"), std::string::npos);
  }
}

}  // namespace
