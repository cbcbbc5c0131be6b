// The whole load of the user's aircraft on a real GL context, on a copy of the generated tree:
// the default trainer, the fall-back to it, the build-up report, the class panel and the sound
// table.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include "aircraft/acf_checks.h"
#include "aircraft/acf_panel_images.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane.h"
#include "core/app_paths.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "shell/standins.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

const char* const kTrainer = "Aircraft:General Aviation:Trainer:Trainer.acf";

class LoadPlaneGl : public ::testing::Test {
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
    const fs::path trainer = fs::path(CORVESSA_TREE) / "Aircraft/General Aviation/Trainer";
    ASSERT_TRUE(fs::exists(trainer / "Trainer.acf"))
        << "the generated tree is missing: build the default_data target";
    fs::copy(CORVESSA_TREE, tmp.path(), fs::copy_options::recursive);
    APP_set_paths(tmp.path());
    ACF_install_hooks();
    LOAD_reset_settings();
    for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
    MACIBM_read_text_file(txt_path + "english:Aviorna.txt", stl.text, nullptr);
    cyc.close();
    cyc.clear();
    cyc.open(tmp / "Aviorna.out", std::ios::out | std::ios::trunc);
    cyc << std::setiosflags(std::ios::fixed);
    STANDIN_reset();
    STANDIN_record(true);
  }
  void TearDown() override {
    for (int ref = 0; ref < static_cast<int>(tman.ref_dat.size()); ++ref) tman.unload_texture(ref);
    cyc.close();
    STANDIN_reset();
    LOAD_reset_settings();
    GL_TEST_expect_no_error();
  }

  std::string report() {
    cyc.flush();
    return TEST_read_file(tmp / "Aviorna.out");
  }

  void request(const std::string& path) {
    std::memset(veh[0].path, 0, sizeof(veh[0].path));
    C_to_C(path.c_str(), veh[0].path, sizeof(veh[0].path));
  }

  temp_folder_class tmp;
  alert_recorder_class alerts;
};

bool all_finite(const float* f, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(f[i])) return false;
  return true;
}

TEST_F(LoadPlaneGl, DefaultTrainerLoadsWithReportPanelAndSounds) {
  request(app_path + kTrainer);
  ASSERT_EQ(load_plane(0, 0), 1);
  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_EQ(veh[0].is_ga, 1);

  const std::string out = report();
  std::istringstream lines(out);
  std::string rule, title, simulating;
  std::getline(lines, rule);
  std::getline(lines, title);
  std::getline(lines, simulating);
  EXPECT_EQ(rule, std::string(100, static_cast<char>(0xA5)));
  EXPECT_EQ(title, "Aviorna aircraft build-up report");
  EXPECT_EQ(simulating, "Simulating " + app_path + kTrainer);
  EXPECT_NE(out.find("(positive stable)"), std::string::npos);

  // The trainer brings no panel of its own: view 0 falls back to its class panel, which the
  // generator draws opaque below the glare shield and clear above it.
  EXPECT_EQ(ren.view_bmp_avail[0], 0);
  const unsigned char* panel = cockpit_array[0];
  EXPECT_EQ(panel[(10 * 1024 + 512) * 4 + 3], 255);
  EXPECT_EQ(panel[(1000 * 1024 + 512) * 4 + 3], 0);

  // The engine, its starter, its propeller and the 48 fixed sounds, after one stop.
  EXPECT_EQ(STANDIN_calls_of("SOUND_stop").size(), 1u);
  const auto fills = STANDIN_calls_of("SOUND_fill_buffer");
  EXPECT_EQ(fills.size(), 51u);
  bool engine = false;
  for (const auto& c : fills)
    if (c.text.find("ENGINE_RECIPROCATING.wav") != std::string::npos) engine = true;
  EXPECT_TRUE(engine);
  EXPECT_TRUE(all_finite(&veh[0].Jxx_unitmass, 1) && all_finite(&veh[0].average_MAC_acf, 1));
}

TEST_F(LoadPlaneGl, MissingAircraftFallsBackToTheTrainer) {
  request(app_path + "Aircraft:Nowhere:Nothing.acf");
  EXPECT_EQ(load_plane(0, 0), 0);
  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_EQ(std::string(veh[0].path), app_path + kTrainer);
  EXPECT_EQ(std::string(veh[0].name), "Trainer.acf");
  EXPECT_NE(report().find("Simulating " + app_path + kTrainer), std::string::npos);
}

TEST_F(LoadPlaneGl, UnknownInstrumentTypeIsAnEmptySlot) {
  // From a file the reader already empties such a slot; the panel stage guards on its own.
  request(app_path + kTrainer);
  ASSERT_EQ(IO_acf(0, 0, 0), 1);
  veh[0].ins_type[0] = 700;
  veh[0].ins_x[0] = 100, veh[0].ins_y[0] = 100;
  const std::string odd = app_path + "Aircraft:General Aviation:Trainer:Odd.acf";
  request(odd);
  C_to_C("Odd.acf", veh[0].name, sizeof(veh[0].name));
  ASSERT_EQ(IO_acf(1, 0, 1), 1);
  clear_acf(0);
  request(odd);
  ASSERT_EQ(load_plane(0, 0), 1);
  EXPECT_EQ(veh[0].ins_type[0], -1);

  veh[0].ins_type[0] = 700;
  veh[0].ins_y[0] = 100;
  ACF_panel_images();
  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_EQ(veh[0].ins_type[0], 700);
  EXPECT_FLOAT_EQ(veh[0].ins_y[0], 100.0f);
}

}  // namespace
