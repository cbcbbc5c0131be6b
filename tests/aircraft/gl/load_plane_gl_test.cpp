// The whole load of the user's aircraft on a real GL context, on a copy of the generated tree:
// the default trainer, the fall-back to it, the build-up report, the panel pictures with their
// scroll limits, backgrounds, overlay, mask and layers, and the sound table.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/acf_checks.h"
#include "aircraft/acf_panel_images.h"
#include "aircraft/acf_report.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "core/zoom.h"
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "tests/support/call_record.h"
#include "shell/tman.h"
#include "tests/aircraft/gl/load_gl_fixture.h"
#include "tests/aircraft/loader_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"
#include "tests/support/sound_recorder.h"

namespace {

namespace fs = std::filesystem;


class LoadPlaneGl : public whole_load_gl_class {
 protected:
  void SetUp() override {
    whole_load_gl_class::SetUp();
    cyc.close();
    cyc.clear();
    cyc.open(tmp / "Aviorna.out", std::ios::out | std::ios::trunc);
    cyc << std::setiosflags(std::ios::fixed);
    STANDIN_record(true);
  }
  void TearDown() override {
    cyc.close();
    whole_load_gl_class::TearDown();
  }

  std::string report() {
    cyc.flush();
    return TEST_read_file(tmp / "Aviorna.out");
  }

  void request(const std::string& path) {
    std::memset(veh[0].path, 0, sizeof(veh[0].path));
    C_to_C(path.c_str(), veh[0].path, sizeof(veh[0].path));
  }
};

bool all_finite(const float* f, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(f[i])) return false;
  return true;
}

// ---- helpers for fixture aircraft and pictures made in code -----------------------------------

constexpr int kWork = 5;
constexpr int kInsType = 1;    // a button with a base picture
constexpr int kOtherType = 2;  // another one

struct rgba {
  unsigned char r, g, b, a;
};

// A file path below the installation from a ':' separated name.
std::string file_of(const std::string& colons) {
  std::string path = colons;
  for (size_t i = app_path.size(); i < path.size(); ++i)
    if (path[i] == ':') path[i] = '/';
  return path;
}

void solid_png(const std::string& colons, int w, int h, rgba c) {
  const std::string path = file_of(colons);
  fs::create_directories(fs::path(path).parent_path());
  std::vector<unsigned char> texels(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    texels[i] = c.r, texels[i + 1] = c.g, texels[i + 2] = c.b, texels[i + 3] = c.a;
  }
  ASSERT_EQ(PNGW_write_texels(path, w, h, 4, texels.data()), "");
}

// The fixture aircraft with an empty panel, written to rel (':' separators) below the tree.
void write_fixture(const std::string& rel, void (*tweak)(veh_struct&)) {
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, loader_fixture::symmetric_foil().get(), 0, 0,
                   afl_path + loader_fixture::kFoil),
            700);
  loader_fixture::fill_fixture(kWork);
  veh_struct& v = veh[kWork];
  for (int& t : v.ins_type) t = -1;
  tweak(v);
  const std::string path = app_path + rel;
  fs::create_directories(fs::path(file_of(path)).parent_path());
  loader_fixture::set_text(v.path, sizeof(v.path), path);
  ASSERT_EQ(IO_acf(1, kWork, 1), 1);
  clear_acf(kWork);
}

rgba texel(const unsigned char* image, int x, int y) {
  const unsigned char* t = image + (static_cast<size_t>(y) * 1024 + x) * 4;
  return {t[0], t[1], t[2], t[3]};
}

// Colours within a step or two: pictures go through the reader's gamma and the blend.
void expect_texel(const unsigned char* image, int x, int y, rgba want) {
  const rgba got = texel(image, x, y);
  auto near = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
  EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) &&
              near(got.a, want.a))
      << "at " << x << "," << y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b)
      << " " << int(got.a);
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The number written after `lead` on its first line in the report.
float number_after(const std::string& text, const std::string& lead) {
  const size_t at = text.find(lead);
  if (at == std::string::npos) return NAN;
  return std::stof(text.substr(at + lead.size()));
}

const char* const kFixture = "Aircraft:Fixture:Fixture.acf";
const rgba kOwn{10, 20, 30, 255};
const rgba kRed{200, 0, 0, 255};
const rgba kBlue{0, 0, 200, 255};
const rgba kClear{0, 0, 0, 0};

std::string instrument_in(const std::string& folder, int type, const std::string& suffix) {
  const std::string name = ins_path[type];
  return folder + name.substr(0, name.size() - 4) + suffix;
}

void one_button(veh_struct& v) {
  v.ins_type[0] = kInsType, v.ins_x[0] = 100, v.ins_y[0] = 100, v.ins_size[0] = 1;
  v.HUD_ctr_y[0] = 50, v.HUD_ctr_y[2] = 50, v.yawstring_y = 10;
  v.big_panel_pix_default = 100;
}

TEST_F(LoadPlaneGl, DefaultTrainerLoadsWithReportPanelAndSounds) {
  request(app_path + ACF_DEFAULT_AIRCRAFT);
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
  EXPECT_EQ(simulating, "Simulating " + app_path + ACF_DEFAULT_AIRCRAFT);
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

// What any sound aircraft gives, checked on the generator's trainer after a whole load.
TEST_F(LoadPlaneGl, DefaultTrainerBuildsUpSoundly) {
  request(app_path + ACF_DEFAULT_AIRCRAFT);
  ASSERT_EQ(IO_acf(0, 0, 0), 1);
  const float empty_lb = veh[0].m_empty, max_lb = veh[0].m_max;
  request(app_path + ACF_DEFAULT_AIRCRAFT);
  ASSERT_EQ(load_plane(0, 0), 1);
  EXPECT_TRUE(alerts.alerts().empty());
  const veh_struct& v = veh[0];
  const std::string out = report();
  EXPECT_NEAR(v.m_empty, empty_lb * 0.4535925f, 1e-3f);
  EXPECT_NEAR(v.m_max, max_lb * 0.4535925f, 1e-3f);

  const float engines = number_after(out, "Engines have mass ");
  const float shell = number_after(out, "Remainder of the craft has mass ");
  EXPECT_NEAR(engines + shell, v.m_empty, 0.02f);

  const veh_wing_struct& wing = v.wing[9];
  float area = 0;
  for (int k = 0; k < wing.els; ++k) area += wing.el_s[k];
  const float planform =
      wing.semilen_SEG * 0.5f * (wing.Croot + wing.Ctip) * std::cos(wing.sweep1 * 0.017453293f);
  EXPECT_NEAR(area, planform, planform * 0.005f);
  EXPECT_GE(wing.AR, 5.0f);
  EXPECT_LE(wing.AR, 12.0f);
  EXPECT_GE(wing.e, 0.85f);
  EXPECT_LE(wing.e, 1.0f);
  EXPECT_GT(wing.spec_wash, 0.0f);

  const float pitch = std::sqrt(v.Jxx_unitmass), yaw = std::sqrt(v.Jyy_unitmass),
              roll = std::sqrt(v.Jzz_unitmass);
  for (float r : {pitch, yaw, roll}) {
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_GE(r, 0.5f);
    EXPECT_LE(r, 4.0f);
  }
  EXPECT_GT(yaw, pitch);
  EXPECT_GT(yaw, roll);

  const std::string margin = "So you could say the static margin is ";
  const size_t first = out.find(margin);
  ASSERT_NE(first, std::string::npos);
  for (float m : {number_after(out, margin), number_after(out.substr(first + 1), margin)}) {
    EXPECT_GT(m, 0.0f);
    EXPECT_LT(m, 2.0f);
  }

  // The tail's row of the downwash table shows the wing's wash.
  const std::string row = ACF_part_name(16) + ": ";
  const size_t at = out.find(row);
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(out.substr(at, out.find('\n', at) - at).find("W1"), std::string::npos);

  for (int t = 0; t < v.num_tanks; ++t)
    EXPECT_NEAR(flt[0].m_fuel[t], v.m_fuel_tot * std::min(0.5f / v.num_tanks, v.tank_rat[t]),
                1e-3f);
  std::string where;
  EXPECT_TRUE(loader_fixture::all_finite(0, &where)) << where;
}

TEST_F(LoadPlaneGl, MissingAircraftFallsBackToTheTrainer) {
  request(app_path + "Aircraft:Nowhere:Nothing.acf");
  EXPECT_EQ(load_plane(0, 0), 0);
  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_EQ(std::string(veh[0].path), app_path + ACF_DEFAULT_AIRCRAFT);
  EXPECT_EQ(std::string(veh[0].name), "Trainer.acf");
  EXPECT_NE(report().find("Simulating " + app_path + ACF_DEFAULT_AIRCRAFT), std::string::npos);
}

// The user's own aircraft is there but cannot be read: the warning names the file where the user
// finds it (the platform's separators) and says the default flies instead, and it does.
TEST_F(LoadPlaneGl, DamagedUserAircraftIsNamedAndTheTrainerFlies) {
  const std::string colons = app_path + "Aircraft:Broken:Broken.acf";
  const std::string slashes = file_of(colons);
  struct case_struct {
    const char* what;
    std::string bytes;
  };
  const case_struct cases[] = {
      {"not an aircraft file", "this is no aircraft\n"},
      {"cut short after its header", std::string("i\n8000", 6)},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(fs::path(slashes).parent_path());
    TEST_write_file(slashes, c.bytes);
    alerts.clear();
    request(colons);
    EXPECT_EQ(load_plane(0, 0), 0);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    const alert_report_struct& a = alerts.alerts()[0];
    EXPECT_EQ(a.type, ALERT_WARN);
    EXPECT_NE(a.lines[0].find("could not be read"), std::string::npos) << a.lines[0];
    EXPECT_EQ(a.lines[1], slashes);
    EXPECT_NE(a.lines[2].find("Trainer.acf) is loaded instead"), std::string::npos) << a.lines[2];
    EXPECT_EQ(std::string(veh[0].path), app_path + ACF_DEFAULT_AIRCRAFT);
    EXPECT_EQ(std::string(veh[0].name), "Trainer.acf");
  }
}

TEST_F(LoadPlaneGl, UnknownInstrumentTypeIsAnEmptySlot) {
  // From a file the reader already empties such a slot; the panel stage guards on its own.
  request(app_path + ACF_DEFAULT_AIRCRAFT);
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
  veh[0].ins_type[1] = -2;
  std::ostringstream log;
  std::ios& error_out = xer;
  std::streambuf* const error_file = error_out.rdbuf(log.rdbuf());
  ACF_panel_images();
  error_out.rdbuf(error_file);
  EXPECT_TRUE(alerts.alerts().empty());
  // Said once for the whole panel.
  EXPECT_EQ(count_of(log.str(), "\n"), 1u) << log.str();
  EXPECT_NE(log.str().find("700"), std::string::npos);
  EXPECT_EQ(veh[0].ins_type[0], 700);
  EXPECT_FLOAT_EQ(veh[0].ins_y[0], 100.0f);
}


TEST_F(LoadPlaneGl, FixtureReportInTheUsersSlot) {
  write_fixture(kFixture, [](veh_struct&) {});
  request(app_path + kFixture);
  ASSERT_EQ(load_plane(0, 0), 1);
  EXPECT_TRUE(alerts.alerts().empty());
  const std::string out = report();
  const std::string rule(100, static_cast<char>(0xA5));
  EXPECT_EQ(out.rfind(rule + "\nAviorna aircraft build-up report\nSimulating " + app_path +
                          kFixture + "\n" + rule + "\n",
                      0),
            0u);
  EXPECT_EQ(count_of(out, "\tOswalds efficiency is therefore  0.9816, for lift-slope reduction "
                          "to 76.36% of the 2-D value.\n"),
            2u);
  EXPECT_NE(out.find("So you could say the static margin is    0.78 (positive stable) when the "
                     "25% chord is assumed to be the element location.\n"),
            std::string::npos);
  EXPECT_NE(out.find("The frontal          area of the " + ACF_part_name(77) +
                     " is    0.372 square meters.\n"),
            std::string::npos);
  // One block per existing surface, in index order: the blade, the wings, the tail.
  const std::string head = "Finite-Wing & Element Build-Up for ";
  EXPECT_EQ(count_of(out, head), 5u);
  size_t last = 0;
  for (int w : {0, 8, 9, 16, 17}) {
    const size_t at = out.find(head + ACF_part_name(w) + ":\n", last);
    ASSERT_NE(at, std::string::npos) << w;
    last = at + 1;
  }
  std::string where;
  EXPECT_TRUE(loader_fixture::all_finite(0, &where)) << where;
}

TEST_F(LoadPlaneGl, OwnPanelPictureTallerThanTheScreen) {
  const std::string folder = app_path + "Aircraft:Fixture:";
  write_fixture(kFixture, one_button);
  solid_png(folder + "Fixture_panel.png", 1024, 1024, kOwn);
  solid_png(folder + "Fixture_panel-1.png", 16, 16, kRed);
  solid_png(folder + "Fixture_panel_R.png", 512, 512, kBlue);
  // A background of its own that must not be drawn over the aircraft's own picture.
  solid_png(instrument_in(folder, kInsType, ".png"), 32, 32, kBlue);
  request(app_path + kFixture);
  ASSERT_EQ(load_plane(0, 0), 1);
  EXPECT_TRUE(alerts.alerts().empty());

  const veh_struct& v = veh[0];
  EXPECT_EQ(ren.view_bmp_avail[0], 1);
  EXPECT_EQ(ren.view_bmp_avail[1], 0);
  EXPECT_EQ(ren.view_bmp_avail[2], 1);
  // 1024 rows on a 768-row screen: 256 rows to scroll, all instruments moved up by them.
  EXPECT_FLOAT_EQ(zoom.Pscroll_UP[0], 256.0f);
  EXPECT_FLOAT_EQ(zoom.Pscroll_CTR[0], 156.0f);
  EXPECT_FLOAT_EQ(zoom.Pscroll_DN[0], 0.0f);
  EXPECT_FLOAT_EQ(v.ins_y[0], 356.0f);
  EXPECT_FLOAT_EQ(v.HUD_ctr_y[0], 306.0f);
  EXPECT_FLOAT_EQ(v.yawstring_y, 266.0f);
  EXPECT_FLOAT_EQ(v.HUD_ctr_y[2], 50.0f);  // a 512-row picture is not taller than the screen
  EXPECT_FLOAT_EQ(zoom.Pscroll_UP[2], 0.0f);

  expect_texel(cockpit_array[0], 100, 356, kOwn);
  expect_texel(cockpit_array[0], 5, 5, kRed);  // the overlay at the origin
  expect_texel(cockpit_array[0], 20, 20, kOwn);
  expect_texel(cockpit_array[2], 100, 100, kBlue);

  // The mask shows the panel only between the bottom of the centre view and the top of the
  // screen above it: rows 156 .. 1024 - (256 - 156) - 1.
  ASSERT_GT(tman.ref_dat.size(), 342u);
  const int ogl = tman.ref_dat[342].ogl_num;
  ASSERT_NE(ogl, 0);
  std::vector<unsigned char> mask(1024 * 1024);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ogl));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, mask.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  tman.reset_bind();
  for (int row : {0, 155, 156, 500, 923, 924, 1023}) {
    SCOPED_TRACE(row);
    const bool shown = row >= 156 && row < 924;
    EXPECT_EQ(mask[static_cast<size_t>(row) * 1024 + 512], shown ? 255 : 0);
  }
}

TEST_F(LoadPlaneGl, ClassPanelGetsEveryBackground) {
  const std::string folder = app_path + "Aircraft:Fixture:";
  write_fixture(kFixture, [](veh_struct& v) {
    v.ins_type[0] = kInsType, v.ins_x[0] = 300, v.ins_y[0] = 200, v.ins_size[0] = 0.5f;
    v.ins_type[1] = kOtherType, v.ins_x[1] = 600, v.ins_y[1] = 100, v.ins_size[1] = 1;
  });
  // The first from the aircraft's folder, the second from the program's own pictures.
  solid_png(instrument_in(folder, kInsType, ".png"), 64, 64, kRed);
  solid_png(instrument_in(bmp_path, kOtherType, ".png"), 32, 32, kBlue);
  request(app_path + kFixture);
  ASSERT_EQ(load_plane(0, 0), 1);
  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_EQ(ren.view_bmp_avail[0], 0);
  // The class panel is 1024 rows high: slots move up 256 rows before their backgrounds go on.
  const unsigned char* panel = cockpit_array[0];
  expect_texel(panel, 300, 456, kRed);
  expect_texel(panel, 310, 466, kRed);  // half of 64 texels each way from the centre
  expect_texel(panel, 600, 356, kBlue);
  // Above the glare shield the class panel is clear: the windscreen.
  expect_texel(panel, 512, 900, kClear);
  // Beside the slots the class panel's own face, which reaches up to the shield on the screen
  // (the picture's top 768 rows) so the slots sit on it: opaque grey.
  for (const rgba face : {texel(panel, 320, 456), texel(panel, 620, 356), texel(panel, 900, 50)}) {
    EXPECT_EQ(face.a, 255);
    EXPECT_LT(std::abs(face.r - face.b), 40);
  }
  // Views other than the forward one never fall back to a default picture.
  for (int view = 1; view < 9; ++view) {
    SCOPED_TRACE(view);
    EXPECT_EQ(ren.view_bmp_avail[view], 0);
    expect_texel(cockpit_array[view], 512, 100, kClear);
  }
}

TEST_F(LoadPlaneGl, LayersComeFromTheAircraftFolderFirstAndFollowTheAircraft) {
  const std::string first = app_path + "Aircraft:Fixture:";
  const std::string second = app_path + "Aircraft:Other:";
  const char* const kOther = "Aircraft:Other:Other.acf";
  write_fixture(kFixture, one_button);
  write_fixture(kOther, one_button);
  solid_png(first + "Fixture_panel.png", 1024, 768, kOwn);
  solid_png(second + "Other_panel.png", 1024, 768, kOwn);
  solid_png(instrument_in(first, kInsType, "-1.png"), 8, 8, kRed);
  solid_png(instrument_in(first, kInsType, "-3.png"), 4, 4, kRed);
  solid_png(instrument_in(bmp_path, kInsType, "-1.png"), 64, 64, kBlue);
  solid_png(instrument_in(bmp_path, kInsType, "-2.png"), 16, 16, kBlue);
  solid_png(instrument_in(second, kInsType, "-1.png"), 32, 32, kRed);
  fs::remove(file_of(instrument_in(bmp_path, kInsType, "-3.png")));
  fs::remove(file_of(instrument_in(bmp_path, kInsType, "-4.png")));

  request(app_path + kFixture);
  ASSERT_EQ(load_plane(0, 0), 1);
  EXPECT_FLOAT_EQ(tman.tex_dx_vis(642), 8.0f);   // the aircraft's own layer 1
  EXPECT_FLOAT_EQ(tman.tex_dx_vis(942), 16.0f);  // layer 2 only in the default folder
  EXPECT_FLOAT_EQ(tman.tex_dx_vis(1242), 4.0f);
  EXPECT_EQ(tman.tex_dx_vis(1542), 0.0f);

  request(app_path + kOther);
  ASSERT_EQ(load_plane(0, 0), 1);
  EXPECT_FLOAT_EQ(tman.tex_dx_vis(642), 32.0f);
  EXPECT_FLOAT_EQ(tman.tex_dx_vis(942), 16.0f);
  EXPECT_EQ(tman.tex_dx_vis(1242), 0.0f);  // the first aircraft's third layer is gone
  EXPECT_TRUE(alerts.alerts().empty());
}

}  // namespace
