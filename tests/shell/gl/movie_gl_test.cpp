// Screen movies end to end: a program draws a known picture, the frame loop records it with a
// scripted clock, and the movie file is read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/stl_struct.h"
#include "platform/clock.h"
#include "platform/gl_window.h"
#include "platform/movie.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/btn_values.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "shell/menus.h"
#include "shell/movie.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_start.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

struct rgb_type {
  int r, g, b;
};
// The channels are either 40 or 230, so two different colours here differ by 190 in at least one
// channel. That is far more than the tolerance of 24 in expect_rgb, so a wrong area of the picture
// cannot pass for the right one.
constexpr rgb_type kTop{230, 40, 40};
constexpr rgb_type kBottom{40, 40, 230};
constexpr rgb_type kMarker{40, 230, 40};
constexpr rgb_type kOutside{230, 230, 40};

// Seconds, as the platform clock reports them once movie_fake_clock is installed. Time stands
// still between frames: open_window sets it to 10 and frame() adds to it.
double g_movie_now = 0.0;
double movie_fake_clock() { return g_movie_now; }
void no_wait(double) {}

// The corners run clockwise in draw_picture's y-up projection. The winding matters when face
// culling is on, since a quad wound the other way could be dropped.
void fill(float x1, float y1, float x2, float y2, rgb_type c) {
  glColor3ub(static_cast<GLubyte>(c.r), static_cast<GLubyte>(c.g), static_cast<GLubyte>(c.b));
  glBegin(GL_QUADS);
  glVertex2f(x1, y1);
  glVertex2f(x1, y2);
  glVertex2f(x2, y2);
  glVertex2f(x2, y1);
  glEnd();
}

// The program's frame, in window pixels: the part of the window that can be captured (its
// lower-left 1024 x 1024 pixels at most) shows the top colour over the bottom colour with a
// marker square near its top-left corner; the rest of the window another colour.
void draw_picture() {
  // One unit is one window pixel here, unlike the shell's logical coordinates. In a 1280 x 1024
  // window w and h are both 1024, so the colours meet at y 512, the marker spans x 51.2 to 204.8,
  // and columns from 1024 on keep the outside colour.
  const int W = mnw.x_res_now, H = mnw.y_res_now;
  const float w = static_cast<float>(std::min(W, 1024)), h = static_cast<float>(std::min(H, 1024));
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
  glViewport(0, 0, W, H);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, W, 0.0, H, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(kOutside.r / 255.0f, kOutside.g / 255.0f, kOutside.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  fill(0, h / 2, w, h, kTop);
  fill(0, 0, w, h / 2, kBottom);
  fill(w * 0.05f, h * 0.8f, w * 0.2f, h * 0.95f, kMarker);
}

// u and v are fractions from the top-left of the decoded frame and must stay below 1, or the index
// leaves the row or the buffer. For 320 x 240, 0.12 and 0.12 give x 38, y 28 and byte (28 * 320 +
// 38) * 3 = 26994. The tolerance leaves room for scaling and lossy JPEG. The size assertion leaves
// only this helper, before the buffer is indexed.
void expect_rgb(const plat_movie_probe_struct& p, float u, float v, rgb_type want,
                const char* what) {
  const int x = static_cast<int>(u * p.width), y = static_cast<int>(v * p.height);
  ASSERT_EQ(p.rgb.size(), static_cast<size_t>(p.width) * p.height * 3);
  const unsigned char* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
  EXPECT_NEAR(px[0], want.r, 24) << what << " at " << x << ", " << y;
  EXPECT_NEAR(px[1], want.g, 24) << what << " at " << x << ", " << y;
  EXPECT_NEAR(px[2], want.b, 24) << what << " at " << x << ", " << y;
}

// Upright and whole: the marker top-left, both colours in their halves, nothing from outside.
void expect_picture(const plat_movie_probe_struct& p) {
  // The picture was drawn with y upwards but is sampled with y downwards: the marker's 0.8 to 0.95
  // of the height becomes 0.05 to 0.2 here, so 0.12 falls inside it. The points close to the
  // corners would show the outside colour if the capture took in too much.
  expect_rgb(p, 0.12f, 0.12f, kMarker, "marker");
  expect_rgb(p, 0.88f, 0.12f, kTop, "top right");
  expect_rgb(p, 0.5f, 0.3f, kTop, "top half");
  expect_rgb(p, 0.02f, 0.02f, kTop, "top-left corner");
  expect_rgb(p, 0.5f, 0.7f, kBottom, "bottom half");
  expect_rgb(p, 0.97f, 0.97f, kBottom, "bottom-right corner");
  expect_rgb(p, 0.12f, 0.88f, kBottom, "bottom left");
}

// The size is tested first because the reference table may be shorter than the capture slot. The
// tests use this to see that a recording takes its capture texture and gives it up when it stops
// or fails.
bool capture_loaded() {
  return static_cast<int>(tman.ref_dat.size()) > MOV_CAPTURE_REF &&
         tman.ref_dat[MOV_CAPTURE_REF].tex_vram != 0;
}

// Grows with each string drawn while the observer is installed, so it has to be cleared before the
// drawing whose strings are to be checked.
std::vector<std::string> g_strings;
void observe_string(int, float, float, const std::string& text, int) { g_strings.push_back(text); }

bool g_browser_cancels = false;

// Stands in for the file browser. On a cancel it returns 0 and leaves both outputs untouched, so
// whatever the caller then holds is its own doing.
int fake_browser(int open_save, int file_type, std::string* file, std::string* path) {
  EXPECT_EQ(open_save, 999);
  EXPECT_EQ(file_type, 0);
  if (g_browser_cancels) return 0;
  *file = "chosen";
  *path = "/elsewhere/chosen";
  return 1;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // Directory iteration has no defined order; sorting lets the result be compared with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets a zeroed shell, a fake clock, draw_picture as the program's update hook and a
// temporary folder for the movies. The base class set-up is not called; open_window does the work,
// so that a test can also call it again for another window size.
class MovieGlTest : public gl_shell_test_class {
 protected:
  void SetUp() override { open_window(1024, 768); }
  void TearDown() override {
    // The simulated full disk is lifted before MOV_close, which may still have a recording to
    // finish if a test stopped early. The window goes back to 1024 x 768 last, for the tests that
    // follow.
    PLAT_movie_set_disk_full(false);
    MOV_close();
    MOV_init();
    MOV_set_start_wait(nullptr);
    PLAT_set_clock(nullptr);
    PLAT_events_reset();
    MACIBM_set_program_hooks(program_hooks_struct());
    GL_TEST_expect_no_error();
    resize(1024, 768);
  }

  // A window of another size comes with a new context: the textures the manager holds are given
  // up first, so that nothing later takes them for still loaded.
  static void resize(int w, int h) {
    int now_w = 0, now_h = 0;
    PLAT_gl_size(&now_w, &now_h);
    if (now_w == w && now_h == h) return;
    for (int ref = 0; ref < static_cast<int>(tman.ref_dat.size()); ++ref)
      if (tman.ref_dat[ref].tex_vram != 0) tman.unload_texture(ref);
    GL_TEST_resize(w, h);
    tman.reset_bind();
  }

  void open_window(int w, int h) {
    resize(w, h);
    // This must come before the shell is started, which fills the structure again. It also zeroes
    // the take counter and the movie settings, so a caller that reopens the window mid-test has to
    // set its own values afterwards.
    std::memset(static_cast<void*>(&mnw), 0, sizeof(mnw));
    GL_TEST_start_shell(w, h);
    OGL_set_fixed_colors();
    MACIBM_clear_menus(1);
    g_movie_now = 10.0;
    PLAT_set_clock(movie_fake_clock);
    PLAT_events_reset();
    MACIBM_set_event_source(nullptr);
    MACIBM_set_frame_output(true);
    MACIBM_reset_frame_loop();
    program_hooks_struct hooks;
    hooks.app_update = draw_picture;
    MACIBM_set_program_hooks(hooks);
    MACIBM_startwind(0, "test");

    app_path = tmp_.path();
    stl.movie_entered_path = "untitled";
    mnw.movie_dx = 320;
    mnw.movie_dy = 240;
    mnw.movie_framerate = 20.0f;
    MOV_set_start_wait(no_wait);
    MOV_init();
    ASSERT_EQ(mnw.has_QT_movie, 1);

    // One frame is run after the expose event so that the start-up redraw is over before a test
    // begins recording.
    PLAT_push_expose();
    frame(0.02);
  }

  // The clock moves first, so the pass of the event loop that follows sees dt seconds gone by and
  // draws and perhaps records one frame.
  void frame(double dt) {
    g_movie_now += dt;
    MACIBM_event_proc();
  }

  temp_folder_class tmp_;
};

}  // namespace

TEST_F(MovieGlTest, RecordsTheWholeCapturedPictureWithTheFrameDurations) {
  struct window_case {
    int win_w, win_h;
    int movie_w, movie_h;
  };
  const window_case cases[] = {
      {1024, 768, 320, 240},
      {1024, 768, 400, 300},
      {2048, 1536, 320, 240},  // two window pixels per logical unit
      {1366, 768, 320, 240},   // margins left and right of the logical screen
      {1280, 1024, 320, 240},  // only the lower-left 1024 x 1024 pixels are captured
  };
  // Frames 0.06 s apart are added at 36 units; of two 0.03 s apart only the second, which is
  // 0.06 s after the last added one; a stall of a second lasts 60.
  const double steps[] = {0.06, 0.06, 0.06, 0.06, 0.06, 0.03, 0.03, 1.0, 0.06, 0.06};
  // At 600 units a second, 0.06 s is 36 units. At 20 frames a second a frame is due after 0.05 s,
  // so the first 0.03 s step is too early and ten steps give nine durations. The stall would be
  // 600 units at full length but is expected as 60, a tenth of a second.
  const std::vector<int> durations = {36, 36, 36, 36, 36, 36, 60, 36, 36};
  int take = 0;
  for (const window_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.win_w) + " x " + std::to_string(c.win_h) + ", movie " +
                 std::to_string(c.movie_w) + " x " + std::to_string(c.movie_h));
    if (c.win_w != mnw.x_res_now || c.win_h != mnw.y_res_now) open_window(c.win_w, c.win_h);
    mnw.movie_dx = c.movie_w;
    mnw.movie_dy = c.movie_h;
    // open_window zeroes the counter while the folder keeps the earlier movies. Carrying the
    // number over gives each case its own file name and makes the file count below equal the take
    // number.
    mnw.movie_take = take;

    MOV_toggle();
    ASSERT_EQ(mnw.movie_in_prog, 1);
    EXPECT_TRUE(capture_loaded());
    frame(steps[0]);
    // A second toggle within the first second changes nothing.
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 1);
    EXPECT_TRUE(capture_loaded());
    // Step 0 was used before the early toggle. The steps add up to 1.48 s, past the first second
    // in which a toggle is ignored, so the next toggle does stop the recording.
    for (size_t k = 1; k < std::size(steps); ++k) frame(steps[k]);
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 0);
    EXPECT_FALSE(capture_loaded());
    take = mnw.movie_take;

    const std::string name = "untitled take-" + std::to_string(take) + ".mov";
    EXPECT_EQ(stl.movie_actual_path, tmp_ / name);
    EXPECT_EQ(names_in(tmp_.path()).size(), static_cast<size_t>(take)) << "a temporary file left";
    plat_movie_probe_struct p;
    const plat_movie_status_struct s = PLAT_movie_probe(tmp_ / name, 0, &p);
    ASSERT_TRUE(s.ok()) << s.message;
    EXPECT_EQ(p.tracks, 1);
    EXPECT_EQ(p.sample_desc, "jpeg");
    EXPECT_EQ(p.width, c.movie_w);
    EXPECT_EQ(p.height, c.movie_h);
    EXPECT_EQ(p.time_scale, 600);
    EXPECT_EQ(p.durations, durations);
    expect_picture(p);
    GL_TEST_expect_no_error();
  }
}

TEST_F(MovieGlTest, ShutDownFinishesTheRecordingIntoAPlayableFile) {
  MOV_toggle();
  // Only 0.18 s are recorded, too little for a toggle to stop it, so the file can only have been
  // finished by MOV_close.
  for (int k = 0; k < 3; ++k) frame(0.06);
  MOV_close();
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_EQ(names_in(tmp_.path()), std::vector<std::string>{"untitled take-1.mov"});
  plat_movie_probe_struct p;
  ASSERT_TRUE(PLAT_movie_probe(tmp_ / "untitled take-1.mov", 2, &p).ok());
  EXPECT_EQ(p.durations, (std::vector<int>{36, 36, 36}));
  expect_picture(p);
}

TEST_F(MovieGlTest, AFailedStartIsAnAlertAndTheNextToggleRecordsOnceTheFolderExists) {
  alert_recorder_class alerts;
  stl.movie_entered_path = tmp_ / "movies/clip";
  MOV_toggle();
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
  EXPECT_EQ(alerts.alerts()[0].lines[0], "Could not create the movie file.");
  EXPECT_EQ(alerts.alerts()[0].lines[1], tmp_ / "movies/clip take-1.mov");
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_FALSE(capture_loaded());
  frame(0.06);  // the program goes on

  // The failed start has already used take 1, which is why the movie recorded now is take 2.
  fs::create_directory(tmp_ / "movies");
  MOV_toggle();
  EXPECT_EQ(mnw.movie_in_prog, 1);
  EXPECT_TRUE(capture_loaded());
  // Twenty frames make 1.2 s, enough for the next toggle to be obeyed.
  for (int k = 0; k < 20; ++k) frame(0.06);
  MOV_toggle();
  EXPECT_EQ(mnw.movie_in_prog, 0);
  EXPECT_EQ(names_in(tmp_ / "movies"), std::vector<std::string>{"clip take-2.mov"});
  EXPECT_EQ(alerts.alerts().size(), 1u);
}

TEST_F(MovieGlTest, AWriteFailureWhileRecordingIsAnAlertThatStopsTheRecording) {
  struct fail_case {
    bool while_adding;  // else when finishing
    const char* stage;
  };
  const fail_case cases[] = {
      {true, "Could not add a frame to the movie."},
      {false, "Could not finish the movie file."},
  };
  for (const fail_case& c : cases) {
    SCOPED_TRACE(c.stage);
    alert_recorder_class alerts;
    MOV_toggle();
    ASSERT_EQ(mnw.movie_in_prog, 1);
    const std::string path = stl.movie_actual_path;
    frame(0.06);
    if (c.while_adding) {
      PLAT_movie_set_disk_full(true);
      frame(0.06);
    } else {
      // The recording must be over a second old for the toggle to finish it. The disk fills up
      // only after this frame, so the failure comes from finishing and not from adding.
      frame(1.0);
      PLAT_movie_set_disk_full(true);
      MOV_toggle();
    }
    PLAT_movie_set_disk_full(false);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    const alert_report_struct& a = alerts.alerts()[0];
    EXPECT_EQ(a.type, ALERT_WARN);
    EXPECT_EQ(a.lines[0], c.stage);
    EXPECT_EQ(a.lines[1], path);
    // A prefix test: the fourth line has to open with a bracket and a minus sign, that is, with a
    // negative error code.
    EXPECT_EQ(a.lines[3].rfind("(-", 0), 0u) << a.lines[3];
    EXPECT_EQ(mnw.movie_in_prog, 0);
    EXPECT_EQ(MOV_has_movie(), 0);
    EXPECT_FALSE(capture_loaded());
    EXPECT_TRUE(names_in(tmp_.path()).empty()) << "a file left behind";
    frame(0.06);  // the program goes on

    // The next toggle records again.
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 1);
    frame(1.1);
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 0);
    EXPECT_EQ(alerts.alerts().size(), 1u);
    ASSERT_EQ(names_in(tmp_.path()).size(), 1u);
    // The folder must be empty again, because the next case checks that its own failure leaves no
    // file behind.
    fs::remove(tmp_ / names_in(tmp_.path())[0]);
  }
}

TEST_F(MovieGlTest, SettingsWindowKeepsItsRangesAndExplainsAMissingEncoder) {
  // Each text gets a string of its own, so the strings seen by the observer tell which texts were
  // drawn.
  for (int n : TXT_SIM_MOVIE_IDS) stl.text[n] = "text " + std::to_string(n);
  OGL_set_string_observer(observe_string);
  const btn_file_browser_fn old_browser = BTN_set_file_browser(fake_browser);
  OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  mnw.menu_up = -1;
  mnw.mouse_clicked = 0;
  mnw.mx = mnw.my = 0.0f;

  struct range_case {
    float framerate;
    int dx, dy;
    float want_framerate;
    int want_dx, want_dy;
  };
  // The limits are 10 to 99 frames a second and 160 to 1024 pixels a side. The first two cases go
  // beyond them in both directions, such as 159 raised to 160 and 1025 cut to 1024; the third must
  // pass unchanged.
  const range_case ranges[] = {
      {5.0f, 2000, 100, 10.0f, 1024, 160},
      {120.0f, 159, 1025, 99.0f, 160, 1024},
      {30.0f, 640, 480, 30.0f, 640, 480},
  };
  for (const range_case& c : ranges) {
    SCOPED_TRACE(c.framerate);
    mnw.movie_framerate = c.framerate;
    mnw.movie_dx = c.dx;
    mnw.movie_dy = c.dy;
    manage_mov();
    EXPECT_EQ(mnw.movie_framerate, c.want_framerate);
    EXPECT_EQ(mnw.movie_dx, c.want_dx);
    EXPECT_EQ(mnw.movie_dy, c.want_dy);
  }

  struct notes_case {
    bool absent;
    std::vector<int> shown, hidden;
  };
  // Text 723 belongs to a present encoder and 724 to 726 to a missing one; 727 to 731 appear
  // either way.
  const notes_case notes[] = {
      {false, {723, 727, 728, 729, 730, 731}, {724, 725, 726}},
      {true, {724, 725, 726, 727, 728, 729, 730, 731}, {723}},
  };
  for (const notes_case& c : notes) {
    SCOPED_TRACE(c.absent);
    PLAT_movie_set_encoder_absent(c.absent);
    MOV_init();
    EXPECT_EQ(mnw.has_QT_movie, c.absent ? 0 : 1);
    g_strings.clear();
    manage_mov();
    auto shown = [](int n) {
      return std::find(g_strings.begin(), g_strings.end(), stl.text[n]) != g_strings.end();
    };
    for (int n : c.shown) EXPECT_TRUE(shown(n)) << n;
    for (int n : c.hidden) EXPECT_FALSE(shown(n)) << n;
    // Without an encoder the toggle does nothing.
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, c.absent ? 0 : 1);
    // No frame runs here to move the time on, so it is pushed past the first second by hand;
    // otherwise the second toggle would be ignored.
    mnw.real_time += 2.0f;
    if (mnw.movie_in_prog) MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 0);
  }
  // TearDown does not undo this setting, so it is restored here, followed by MOV_init to take note
  // of the encoder again.
  PLAT_movie_set_encoder_absent(false);
  MOV_init();

  // A cancelled browser keeps the file and the take count; a file chosen in the selector is
  // taken as the browser gave it, and takes count from 1 again.
  struct choice_case {
    bool cancels;
    const char* name;
    const char* path;
    int take;
  };
  // A cancel keeps take 7; a choice sets the counter to 0, so the next recording is take 1.
  const choice_case choices[] = {
      {true, "untitled", "", 7},
      {false, "chosen", "/elsewhere/chosen", 0},
  };
  for (const choice_case& c : choices) {
    SCOPED_TRACE(c.cancels);
    stl.movie_entered_name = "untitled";
    stl.movie_entered_path = "";
    g_browser_cancels = c.cancels;
    mnw.movie_take = 7;
    // Set to a folder that neither outcome may leave in place: the working path must be the
    // program's own folder after a cancel as well as after a choice.
    wrk_path = "/somewhere/else/";
    // The click lands on the file selector. It is set up anew for each case, so both start from
    // the same pointer and button state.
    mnw.mx = 18.0f;
    mnw.my = 324.0f;
    mnw.mouse_clicked = 1;
    manage_mov();
    EXPECT_EQ(stl.movie_entered_name, c.name);
    EXPECT_EQ(stl.movie_entered_path, c.path);
    EXPECT_EQ(mnw.movie_take, c.take);
    EXPECT_EQ(wrk_path, app_path);
  }
  g_browser_cancels = false;

  OGL_set_string_observer(nullptr);
  BTN_set_file_browser(old_browser);
}
