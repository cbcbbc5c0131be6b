// The whole load of an aircraft on a real GL context: a copy of the generated tree as the
// installation, run as the simulator with the real aircraft checks and the English texts; the
// globals and the textures come back at the end.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "aircraft/acf_checks.h"
#include "aircraft/load_plane.h"
#include "core/app_paths.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "shell/tman.h"
#include "tests/support/call_record.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/test_support.h"

class whole_load_gl_class : public gl_shell_test_class {
 protected:
  void SetUp() override {
    MACIBM_clear_records();
    gl_shell_test_class::SetUp();
    CON_set_units(con);
    ASSERT_FALSE(TEST_copy_generated_tree(tmp.path(), {TEST_SCENERY_FOLDER}).empty());
    APP_set_paths(tmp.path());
    ACF_install_hooks();
    LOAD_reset_settings();
    // Start-up gives every slot its flight state.
    for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
    MACIBM_read_text_file(txt_path + "english:Aviorna.txt", stl.text, nullptr);
    STANDIN_reset();
  }
  void TearDown() override {
    for (int ref = 0; ref < static_cast<int>(tman.ref_dat.size()); ++ref) tman.unload_texture(ref);
    STANDIN_reset();
    LOAD_reset_settings();
    gl_shell_test_class::TearDown();
  }

  temp_folder_class tmp;
  alert_recorder_class alerts;
};
