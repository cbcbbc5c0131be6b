// Start-up on a real context: the driver probe and its log, the interface image and the palette
// taken from it, the start-up failures that end the program, and the simulator-only services.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "shell/service_hooks.h"
#include "shell/showinit.h"
#include "tests/support/call_record.h"
#include "shell/tman.h"
#include "tests/support/death_folder.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"
#include "tests/support/sound_recorder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A 512 x 512 (or other) RGBA image, opaque grey, with the swatch texels painted.
struct swatch_struct {
  int column, row;
  unsigned char r, g, b;
};

void write_interface(const std::string& bitmaps, int side, const std::vector<swatch_struct>& s) {
  std::vector<unsigned char> texels(static_cast<size_t>(side) * side * 4, 128);
  for (size_t i = 3; i < texels.size(); i += 4) texels[i] = 255;
  for (const auto& w : s) {
    unsigned char* t = &texels[(static_cast<size_t>(w.row) * side + w.column) * 4];
    t[0] = w.r;
    t[1] = w.g;
    t[2] = w.b;
  }
  ASSERT_EQ(PNGW_write_texels(bitmaps + "interface.png", side, side, 4, texels.data()), "");
}

void write_blank(const std::string& bitmaps) {
  std::vector<unsigned char> white(8 * 8 * 3, 255);
  ASSERT_EQ(PNGW_write_texels(bitmaps + "blank.png", 8, 8, 3, white.data()), "");
}

// An installation folder with only the bitmaps folder; start-up's paths point into it.
template <typename folder_class>
std::string bitmap_tree(const folder_class& tmp) {
  const std::string bitmaps = tmp / "Resources/bitmaps/";
  fs::create_directories(bitmaps);
  fs::create_directories(tmp / "Resources/Preferences");
  APP_set_paths(tmp.path());
  MACIBM_align_image_areas();
  return bitmaps;
}

// Death-test children print the alert's lines where the parent reads them, whatever display the
// shell has plugged in.
void print_alert(const alert_report_struct& r) {
  for (const std::string& line : r.lines) std::cerr << line << "\n";
}

// Start-up sets globals every other test of this program shares (the folder paths, the window
// record, the program identity, the interface textures and their paths, the run flags, the logs):
// each test here puts them back.
class globals_guard_class {
 public:
  globals_guard_class() : ogl_(g_OGL_inited) {}
  ~globals_guard_class() {
    g_OGL_inited = ogl_;
    if (xer.is_open()) xer.close();
    STANDIN_reset();
  }

 private:
  global_guard_class guard_;
  int ogl_;
};

class StartupGl : public ::testing::Test {
 protected:
  globals_guard_class guard_;
};

}  // namespace

TEST_F(StartupGl, ProbeIsLoggedInOrderWithTheWholeExtensionString) {
  temp_folder_class tmp;
  alert_recorder_class alerts;
  xer.open(tmp / "Error.out");
  MACIBM_probe_and_log_gl();
  xer.close();

  const std::vector<std::string> log = lines_of(TEST_read_file(tmp / "Error.out"));
  const char* labels[] = {"OpenGL Situation :", "OpenGL Vendor    :", "OpenGL Render    :",
                          "OpenGL Version   :", "OpenGL Extensions:", "found_opengl_12  :",
                          "found_opengl_13  :", "found_clamp_SGI  :", "found_clamp_ARB  :",
                          "found_comb_ARB   :", "found_mul_tex    :", "found_env_add    :",
                          "found_dis_fog    :", "found_vbo        :", "found_var        :",
                          "num_tex_units    :", "max_iso_filtering:", "max texture size :",
                          "found_pbuffer    :"};
  ASSERT_EQ(log.size(), std::size(labels));
  for (size_t i = 0; i < log.size(); ++i) {
    SCOPED_TRACE(labels[i]);
    EXPECT_EQ(log[i].compare(0, std::strlen(labels[i]), labels[i]), 0) << log[i];
  }
  EXPECT_EQ(log[0], "OpenGL Situation :");
  EXPECT_EQ(log[4], std::string("OpenGL Extensions:") +
                        reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
  EXPECT_EQ(log[5], "found_opengl_12  :1");
  EXPECT_EQ(log[6], "found_opengl_13  :1");
  // The driver offers 8 units; the drawing state and the bind cache use 6, and the log says what
  // was kept.
  EXPECT_EQ(log[15], "num_tex_units    :6");
  EXPECT_EQ(ren.num_tex_units, 6);
  EXPECT_EQ(log[18], "found_pbuffer    :0");
  // The software driver is not the one the warning names.
  EXPECT_TRUE(alerts.alerts().empty());
  GL_TEST_expect_no_error();
}

TEST_F(StartupGl, PaletteComesFromTheInterfaceSwatches) {
  temp_folder_class tmp;
  const std::string bitmaps = bitmap_tree(tmp);
  write_interface(bitmaps, 512,
                  {{319, 155, 10, 20, 30},    // 28
                   {319, 147, 200, 100, 50},  // 29
                   {319, 123, 100, 50, 250},  // 32
                   {319, 67, 255, 255, 255},  // 40
                   {395, 115, 1, 2, 3}});     // 41
  write_blank(bitmaps);
  MACIBM_load_interface();

  struct {
    int entry;
    float r, g, b;
  } const expected[] = {{28, 10, 20, 30},
                        {29, 200, 100, 50},
                        {32, 100, 50, 250},
                        {33, 150, 75, 150},  // the mean of 29 and 32
                        {40, 255, 255, 255},
                        {41, 1, 2, 3},
                        {30, 128, 128, 128}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.entry);
    EXPECT_NEAR(col_rgb[e.entry][0], e.r / 255.0f, 1e-6f);
    EXPECT_NEAR(col_rgb[e.entry][1], e.g / 255.0f, 1e-6f);
    EXPECT_NEAR(col_rgb[e.entry][2], e.b / 255.0f, 1e-6f);
  }
  EXPECT_EQ(tman.get_path(1843), "blank.png");
  GL_TEST_expect_no_error();
}

// Each program's window carries the program's name, as the window system reads it back, so two
// programs open at once can be told apart.
TEST_F(StartupGl, EachProgramsWindowIsTitledWithItsName) {
  struct {
    int program;
    const char* title;
  } const cases[] = {{PROG_AVIORNA, "Aviorna"},
                     {PROG_GEOWEAVE, "Geoweave"},
                     {PROG_HULLCRAFT, "Hullcraft"},
                     {PROG_METEODESK, "Meteodesk"},
                     {PROG_CAMBREL, "Cambrel"}};
  const int created = have_created_ibm_win;
  mnw.x_res_now = 640;
  mnw.y_res_now = 480;
  mnw.col_res_now = 32;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    app_program = c.program;
    ASSERT_EQ(MACIBM_getcontext(), 1) << PLAT_window_error_text();
    EXPECT_EQ(PLAT_window_title(), c.title);
    PLAT_window_destroy();
  }
  have_created_ibm_win = created;
  PLAT_window_set_title("Corvessa");
}

// Fatal start-up failures end the process; the death tests run in a fresh child each, which finds
// the folder its parent prepared.
class StartupGlDeathTest : public ::testing::Test {
 protected:
  globals_guard_class guard_;
  death_folder_class tmp;
};

TEST_F(StartupGlDeathTest, InterfaceImageMustBe512) {
  const std::string bitmaps = bitmap_tree(tmp);
  write_interface(bitmaps, 256, {});
  write_blank(bitmaps);
  EXPECT_DEATH((MACIBM_set_alert_display(print_alert), MACIBM_load_interface()), "interface image must be 512 x 512(.|\n)*256 x 256");
}

TEST_F(StartupGlDeathTest, MissingInterfaceFileNamesItsPath) {
  bitmap_tree(tmp);
  EXPECT_DEATH((MACIBM_set_alert_display(print_alert), MACIBM_check_interface_file()),
               "I cannot open the graphics interface file!(.|\n)*do not move the Aviorna "
               "application(.|\n)*Resources/bitmaps/interface.png");
}

TEST_F(StartupGlDeathTest, GraphicsFailureLeavesAHeaderOnlyResolutionFile) {
  bitmap_tree(tmp);
  const std::string res_file = tmp / "Resources/Preferences/Corvessa 8 Resolution.prf";
  if (death_folder_class::in_parent()) {
    TEST_write_file(res_file,
                    "I\n804 version\n  1280  1024    32     0     1     1    0.020000    0.020000");
  }
  auto fail = [] {
    MACIBM_set_alert_display(print_alert);
    xer.open(app_path + "Error.out");
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    PLAT_force_failure(PLAT_FAIL_CONTEXT);
    MACIBM_open_graphics();
  };
  EXPECT_DEATH(fail(), "I could not set up the graphics for Aviorna!");
  // The byte-order letter and the version -999, nothing else: no reader takes it.
  const std::string bytes = TEST_read_file(res_file);
  ASSERT_EQ(bytes.size(), 5u);
  EXPECT_EQ(bytes[0], 'i');
  std::int32_t version = 0;
  std::memcpy(&version, bytes.data() + 1, 4);
  EXPECT_EQ(version, -999);
  EXPECT_NE(TEST_read_file(tmp / "Error.out").find("I could not set up the graphics for Aviorna!"),
            std::string::npos);
}

// The services after the window: menus, start window, texts; then sound, speech, joysticks and
// plug-ins in the simulator alone. Runs on a generated tree with English already chosen.
class StartupServices : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_ = tmp_ / "Corvessa";
    if (death_folder_class::in_parent()) {
      // The services load no scenery.
      ASSERT_FALSE(TEST_copy_generated_tree(tree_, {TEST_SCENERY_FOLDER}).empty());
    }
    APP_set_paths(tree_ + "/");
    MACIBM_align_image_areas();
    xer.open(tree_ + "/Error.out");
    mnw.lang = 0;
    // The program's plug-in manager and joysticks, as recorders.
    saved_services_ = MACIBM_service_hooks();
    service_hooks_struct h = saved_services_;
    h.init_plugins = [](char* folder) { STANDIN_note("AVPInitializePlugins", {}, folder ? folder : ""); };
    h.joy_init = [] { STANDIN_note("JOY_init"); };
    MACIBM_set_service_hooks(h);
    STANDIN_reset();
    STANDIN_record(true);
  }
  void TearDown() override { MACIBM_set_service_hooks(saved_services_); }
  service_hooks_struct saved_services_;
  globals_guard_class guard_;
  death_folder_class tmp_;
  std::string tree_;
};

TEST_F(StartupServices, ProgramsStartTheirOwnServices) {
  struct {
    int program;
    bool sound;
  } const cases[] = {{PROG_AVIORNA, true}, {PROG_CAMBREL, false}, {PROG_METEODESK, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    app_program = c.program;
    mnw.lang = 0;
    STANDIN_record(true);
    mnw.has_QT_movie = -1;
    MACIBM_start_services();
    EXPECT_EQ(g_OGL_inited, 1);
    EXPECT_EQ(MACIBM_showinit_last(), "Starting application.");
    for (const char* service : {"SOUND_init", "SPEECH_init", "JOY_init", "AVPInitializePlugins"})
      EXPECT_EQ(STANDIN_calls_of(service).size(), c.sound ? 1u : 0u) << service;
    EXPECT_EQ(mnw.has_QT_movie, 1);  // the recorder started and found its encoder
    if (c.sound) {
      EXPECT_EQ(STANDIN_calls_of("AVPInitializePlugins")[0].text, app_path);
      EXPECT_EQ(mnw.sound_avail, 1);
      EXPECT_EQ(mnw.voice_avail, 0);
      EXPECT_EQ(mnw.vol_rat, 1.0f);
    }
    g_OGL_inited = 0;
  }
  GL_TEST_expect_no_error();
}

TEST_F(StartupServices, SoundFailureIsFatalInTheSimulatorOnly) {
  STANDIN_results().sound_init = 0;
  app_program = PROG_HULLCRAFT;
  MACIBM_start_services();
  EXPECT_EQ(MACIBM_showinit_last(), "Starting application.");
  g_OGL_inited = 0;
  app_program = PROG_AVIORNA;
  EXPECT_DEATH((MACIBM_set_alert_display(print_alert), MACIBM_start_services()),
               "Sound init failure!");
}
