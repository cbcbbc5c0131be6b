// The simulator from start to exit under the virtual display, driven by scripted input.
#include "tests/sim/gl/e2e_suite.h"

#include <cstring>
#include <sstream>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/msc_struct.h"
#include "core/scan.h"
#include "aircraft/load_plane.h"
#include "sim/stg_struct.h"
#include "io/version_check.h"
#include "shell/dialog_opensave.h"
#include "shell/menu_commands.h"
#include "sim/app_update.h"
#include "sim/aviorna_app.h"
#include "tests/support/logbook_file.h"
#include "tests/support/loopback_server.h"
#include "core/alert.h"
#include "core/helpers.h"
#include "shell/startwind.h"
#include "sim/windows/fdr_apply.h"
#include "core/snap_struct.h"
#include "core/prefs_io.h"
#include "shell/text_ids.h"
#include "shell/ui_texels.h"
#include "shell/btn_values.h"
#include "platform/joystick.h"
#include "io/devices.h"
#include "core/ren_struct.h"
#include "render/camera.h"
#include "sim/prefs_sim.h"
#include "core/con_struct.h"
#include "core/nav_data_struct.h"
#include "core/zoom.h"
#include "sim/windows/windows.h"
#include "core/atmosphere_struct.h"
#include "shell/btn_values.h"
#include "platform/sdl_app.h"

namespace {

// The version check asks a loopback port nothing listens on: refused at once, no name lookup.
void refused_version_server() { version_check_set_server("127.0.0.1", 1); }

// A loopback server with the newest version, answering as the frames go by.
void serving_version_server() {
  static loopback_server_class server(true, loopback_http_response(200, "I\n1 version\n8.10"));
  version_check_set_server("127.0.0.1", server.port());
  e2e::state().each_frame = [] { server.pump(); };
}

bool version_check_settled() { return !version_check_pending(); }

const e2e::suite_row_struct kAviorna = {
    {"Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 11498, WinMain},
    refused_version_server, version_check_settled};

}  // namespace

INSTANTIATE_TEST_SUITE_P(, EndToEnd, ::testing::Values(kAviorna));

// The simulator's own runs, beside the ones every program gets.

TEST_P(EndToEnd, StartAfterGraphicsFailureAsksForTheLanguageAgain) {
  e2e::start_after_graphics_failure(program(), tree_);
}

TEST_P(EndToEnd, AboutBoxShowsTheVersionTheServerAnswers) {
  e2e::about_box_version_sentence(program(), tree_, serving_version_server, version_check_settled,
                                  std::string(ABOUT_VERSION_FOUND) + "8.10.");
}

namespace {

// The main view as the simulator draws it: the world passes and, in the cockpit view, the
// background image over them. The screenshot must be what a fresh drawing of the main view gives
// over a magenta screen (drawn at the start of a later frame, which then draws over it as every
// frame does): a pixel the frame leaves alone would stay magenta, and a pixel of an earlier frame
// left on the screenshot differs from it. Compares every pixel of the frame.
constexpr int kMainViewStrayPixels = 8;
// The fresh drawing comes a frame later, and the parked aircraft's engine shakes the seated eye a
// little from frame to frame: the runway seen from the cockpit is sampled a fraction of a pixel
// apart, a few levels at most. What a window or menu leaves behind differs by far more.
constexpr int kMainViewLevels = 4;

void expect_main_view(const std::string& what, const e2e::shot_struct& shot) {
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  APP_picture();
  glFinish();
  std::vector<unsigned char> fresh(static_cast<size_t>(shot.dx) * shot.dy * 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, shot.dx, shot.dy, GL_RGBA, GL_UNSIGNED_BYTE, fresh.data());
  int wrong = 0, x0 = shot.dx, y0 = shot.dy, x1 = -1, y1 = -1, worst = 0;
  std::string first;
  for (int y = 0; y < shot.dy; ++y)
    for (int x = 0; x < shot.dx; ++x) {
      const unsigned char* f = &fresh[(static_cast<size_t>(y) * shot.dx + x) * 4];
      const auto p = shot.rgb(x, y);
      const bool magenta = f[0] == 255 && f[1] == 0 && f[2] == 255;
      if (!magenta && std::abs(p[0] - f[0]) <= kMainViewLevels &&
          std::abs(p[1] - f[1]) <= kMainViewLevels && std::abs(p[2] - f[2]) <= kMainViewLevels)
        continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      if (!magenta)
        worst = std::max({worst, std::abs(p[0] - f[0]), std::abs(p[1] - f[1]), std::abs(p[2] - f[2])});
      if (wrong++ == 0)
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                std::to_string(p[0]) + "/" + std::to_string(p[1]) + "/" + std::to_string(p[2]) +
                " instead of " + std::to_string(f[0]) + "/" + std::to_string(f[1]) + "/" +
                std::to_string(f[2]);
    }
  // A closed window or menu leaves hundreds of pixels behind; a handful may differ between two
  // renders of one frame (a road car or a lamp moving by a pixel's fraction).
  e2e::check(wrong <= kMainViewStrayPixels,
             what + ": " + std::to_string(wrong) + " pixels are not the main view;" + first +
                 "; within (" + std::to_string(x0) + ", " + std::to_string(y0) + ")-(" +
                 std::to_string(x1) + ", " + std::to_string(y1) + "), off by up to " +
                 std::to_string(worst));
}

// The ground of the first view is lit and textured. The trainer starts on the runway on a
// morning in the forward view: the horizon lies about a quarter down from the top and the panel
// covers the lowest fifth, so the band from 30 % to 62 % of the height (from the bottom), without
// the outer sixteenths of the width, is runway and grass seen from the cockpit. A texture that
// darkens the ground wholesale (an unpainted shadow or light map multiplied in) leaves it black
// or one flat colour.
constexpr int kGroundMeanFloor = 40;  // of 255; the sunlit runway is about 110
constexpr int kGroundSpreadMin = 5;   // brightness levels between the block's darkest and brightest

void expect_ground_shows(const std::string& what, const e2e::shot_struct& shot) {
  long sum = 0, n = 0;
  int lo = 255, hi = 0;
  for (int y = shot.dy * 30 / 100; y < shot.dy * 62 / 100; y += 2)
    for (int x = shot.dx / 16; x < shot.dx * 15 / 16; x += 2) {
      const auto p = shot.rgb(x, y);
      const int grey = (p[0] + p[1] + p[2]) / 3;
      sum += grey, ++n;
      lo = std::min(lo, grey), hi = std::max(hi, grey);
    }
  const long mean = n > 0 ? sum / n : 0;
  e2e::check(mean >= kGroundMeanFloor,
             what + ": the ground below the horizon is dark, mean brightness " +
                 std::to_string(mean));
  e2e::check(hi - lo >= kGroundSpreadMin,
             what + ": the ground below the horizon is one colour (brightness " +
                 std::to_string(lo) + " to " + std::to_string(hi) + ")");
}

// Pixels of a box (screen coordinates) that differ from the main view: what a window or menu
// drew over it.
int pixels_over_main_view(const e2e::shot_struct& shot, const e2e::shot_struct& main_view,
                          float x1, float y1, float x2, float y2) {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(y1)); y < std::min(shot.dy, static_cast<int>(y2)); ++y)
    for (int x = std::max(0, static_cast<int>(x1)); x < std::min(shot.dx, static_cast<int>(x2)); ++x) {
      const auto p = shot.rgb(x, y), q = main_view.rgb(x, y);
      if (std::abs(p[0] - q[0]) > 2 || std::abs(p[1] - q[1]) > 2 || std::abs(p[2] - q[2]) > 2) ++n;
    }
  return n;
}

bool main_view_open() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

}  // namespace

// Every frame of the main view covers the one before, so the start-up progress, a closed menu
// and a closed about box leave nothing behind.
TEST_P(EndToEnd, TheMainViewCoversWhatClosedWindowsAndMenusDrew) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    refused_version_server();
    static e2e::shot_struct first_view;
    // The aurora moves by random kicks from frame to frame, so it is switched off: what is
    // compared here is what windows and menus leave behind, not the sky's animation.
    e2e::add("the main view after start-up", main_view_open, [] {
      atm.plot_aurora = 0;
      e2e::move_to(512.0f, 300.0f);
    });
    e2e::add_shot("the first frames of the main view",
                  [] { return main_view_open() && !MACIBM_frame_overlay().bar; },
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    expect_main_view("after start-up", shot);
                    expect_ground_shows("after start-up", shot);
                    first_view = shot;
                  });
    e2e::add("the mouse at the top", main_view_open, [] { e2e::move_to(512.0f, 760.0f); });
    e2e::add("the bar to open menu 0", [] { return MACIBM_frame_overlay().bar; },
             [] { e2e::click_title(0); });
    e2e::add_shot("the open menu", [] { return mnw.menu_up == 0; },
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    const pulldown_view_struct& v = MACIBM_frame_overlay().pull;
                    const float area = (v.x2 - v.x1) * (v.y2 - v.y1);
                    e2e::check(area > 0.0f &&
                                   pixels_over_main_view(shot, first_view, v.x1, v.y1, v.x2,
                                                         v.y2) > area / 2,
                               "the open menu is not drawn over the main view");
                  });
    e2e::add("the menu to close", [] { return mnw.menu_up == 0; },
             [] { e2e::click_title(0); });
    e2e::add("the menu closed", [] { return mnw.menu_up == -1; },
             [] { e2e::move_to(512.0f, 300.0f); });
    e2e::add_shot("after the menu", [] { return main_view_open() && !MACIBM_frame_overlay().bar; },
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    expect_main_view("after the menu closed", shot);
                  });
    e2e::add("the mouse at the top again", main_view_open, [] { e2e::move_to(512.0f, 760.0f); });
    e2e::choose_from_menu_0(MENU_CMD_ABOUT, "About");
    e2e::add("the about box opens", [] { return mnw.top_win == 991; },
             [] { e2e::click_at(10.0f, mnw.win_dy - 10.0f); });
    e2e::add("the about box closed", main_view_open, [] { e2e::move_to(512.0f, 300.0f); });
    e2e::add_shot("after the about box",
                  [] { return main_view_open() && !MACIBM_frame_overlay().bar; },
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    expect_main_view("after the about box closed", shot);
                  });
    e2e::add("done", main_view_open, [] { PLAT_push_quit(); });
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

namespace {

// Clicks the listed entry `name` of the open browser: the list is centred on its middle entry,
// one entry per 10 units at x 100.
void click_listed(const std::string& name) {
  int count = 0, k = -1;
  for (; count < FILE_LIST_MAX && !g_file[count].empty(); ++count)
    if (g_file[count] == name) k = count;
  e2e::check(k >= 0, "the browser does not list " + name);
  e2e::click_at(100.0f, 180.0f + static_cast<float>(count / 2 - k) * 10.0f);
}

void tap(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}

double g_saved_x = 0.0, g_saved_z = 0.0;

}  // namespace

// A situation saved through the real browser puts the aircraft back when it is opened again, and
// Quit writes the logbook and the preferences.
TEST_P(EndToEnd, SituationSavedAndOpenedFromTheFileMenu) {
  const std::string logbooks = tree_ + "/Output/logbooks";
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::remove(main_prefs_path(tree_, program()));
    for (const auto& entry : std::filesystem::directory_iterator(logbooks))
      std::filesystem::remove(entry.path());
  }
  auto child = [&] {
    refused_version_server();
    e2e::state().frame_limit = 400;
    // The start-up sequence does not load the user's aircraft yet: the default aircraft is
    // loaded here as it will, and put at a place of the loaded region.
    e2e::add("the main view before the aircraft",
             [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }, [] {
               C_plus_C(app_path.c_str(), stg.def_pln_path, veh[0].path);
               e2e::check(load_plane(0, 0) == 1, "the default aircraft did not load");
               flt_struct& f = flt[0];
               f.dob_x = 120.0;
               f.dob_y = 600.0;
               f.dob_z = -240.0;
               xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y,
                                      f.dob_z);
             });
    e2e::reach_menu_bar(PROG_AVIORNA);
    e2e::choose_from_menu_0(MENU_CMD_SAVE_SITUATION, "Save Situation");
    e2e::add("the save browser", [] {
      return mnw.top_win == OPENSAVE_WIN_SAVE && have_done_first_update;
    }, [] {
      g_saved_x = flt[0].dob_x;
      g_saved_z = flt[0].dob_z;
      for (int i = 0; i < 20; ++i) tap(PLAT_KEY_BACKSPACE);
      for (char c : std::string("flight.sit")) tap(c);
      e2e::press_return();
    });
    e2e::add("saved", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }, [] {
      e2e::check(std::filesystem::exists(e2e::state().tree + "/Output/situations/flight.sit"),
                 "no situation written");
      // The aircraft moves away.
      flt[0].dob_x += 700.0;
      flt[0].dob_z -= 400.0;
      e2e::move_to(512.0f, 760.0f);
    });
    e2e::choose_from_menu_0(MENU_CMD_OPEN_SITUATION, "Open Situation");
    e2e::add("the open browser", [] {
      return mnw.top_win == OPENSAVE_WIN_OPEN && have_done_first_update;
    }, [] { click_listed("flight.sit"); });
    e2e::add("opened", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }, [] {
      const bool back =
          std::abs(flt[0].dob_x - g_saved_x) < 1.0 && std::abs(flt[0].dob_z - g_saved_z) < 1.0;
      e2e::check(back, "the aircraft is not back: x " + std::to_string(flt[0].dob_x) + " for " +
                           std::to_string(g_saved_x));
      e2e::check(std::string(veh[0].path) ==
                     app_path + "Aircraft:General Aviation:Trainer:Trainer.acf",
                 std::string("aircraft ") + veh[0].path);
      e2e::move_to(512.0f, 760.0f);
    });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::exists(main_prefs_path(tree_, program())));
  int logbook_files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(logbooks)) {
    (void)entry;
    ++logbook_files;
  }
  EXPECT_EQ(logbook_files, 1);
}

namespace {

bool e2e_finite_flight() {
  const flt_struct& f = flt[0];
  const double values[] = {f.dob_x, f.dob_y, f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele,
                           f.psi, f.the, f.phi, f.y_agl_mtr, f.ind_v_kts[0], f.m_total,
                           f.cgz_ref_to_default};
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

// The simulator flies from its start: the trainer on runway 06 at KSBD, on the ground, with the
// clocks running; a setting window holds the simulation clock and the time of day;
// Quit ends the program normally, with no alert and no socket opened.
TEST_P(EndToEnd, TheTrainerStandsOnTheRunwayAndTheWorldRuns) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    refused_version_server();
    static int start_frame = 0;
    static float start_totl = 0.0f, held_totl = 0.0f, held_locl = 0.0f;
    e2e::state().each_frame = [] {
      if (mnw.top_win == ALERT_WINDOW) e2e::problem("an alert was shown");
    };
    e2e::add("the main view after start-up",
             [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
             [] {
               start_frame = e2e::state().frame;
               start_totl = mnw.totl_time;
               e2e::move_to(512.0f, 300.0f);
             });
    e2e::add("200 frames of flight", [] { return e2e::state().frame >= start_frame + 200; }, [] {
      e2e::check(std::string(veh[0].name) == "Trainer.acf",
                 std::string("the aircraft is ") + veh[0].name);
      e2e::check(std::string(msc.apt_id_str, 4) == "KSBD",
                 "the airport is " + std::string(msc.apt_id_str, 4));
      std::string end1, end2;
      get_rway_strings(msc.loc_apt_wrl, msc.lcl_rwy_ram, &end1, &end2);
      std::erase(end1, ' ');
      std::erase(end2, ' ');
      e2e::check((msc.backwards ? end2 : end1) == "06",
                 "the runway is " + end1 + "/" + end2 + (msc.backwards ? " backwards" : ""));
      e2e::check(flt[0].onground_any != 0 && flt[0].y_agl_mtr < 1.0f,
                 "the trainer is not on the ground: " + std::to_string(flt[0].y_agl_mtr) + " m");
      e2e::check(mnw.totl_time > start_totl + 3.0f,
                 "the simulation clock stood: " + std::to_string(mnw.totl_time));
      e2e::check(e2e_finite_flight(), "the flight holds a value that is not finite");
      MACIBM_startwind(6, "test");
      held_totl = mnw.totl_time;
      held_locl = mnw.locl_time;
    });
    e2e::add("50 frames of the weight window",
             [] { return e2e::state().frame >= start_frame + 250; }, [] {
               e2e::check(mnw.top_win == 6, "the weight window closed");
               e2e::check(mnw.totl_time == held_totl, "the simulation clock ran behind a window");
               // The simulated time of day belongs to the world in flight: it stands too.
               e2e::check(mnw.locl_time == held_locl, "the time of day ran behind a window");
               MACIBM_startwind(0, "test");
             });
    e2e::reach_menu_bar(PROG_AVIORNA);
    e2e::add("nothing opened the socket", [] { return true; },
             [] { e2e::check(g_NET_inited == 0, "the socket was opened"); });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

namespace {

// Opens the menu holding `code` from its title and chooses that item.
void choose_item(int code, const std::string& what) {
  static int menu_of = -1;
  e2e::add("menu bar shown before choosing " + what, [] { return MACIBM_frame_overlay().bar; },
           [code, what] {
             menu_of = -1;
             for (int m = 0; m < static_cast<int>(menu.size()) && menu_of < 0; ++m)
               if (e2e::item_with_code(m, code) >= 0) menu_of = m;
             e2e::check(menu_of >= 0, "no menu has the item " + what);
             if (menu_of >= 0) e2e::click_title(menu_of);
           });
  e2e::add("the menu open for " + what, [] { return menu_of >= 0 && mnw.menu_up == menu_of; },
           [code] { e2e::click_item(menu_of, e2e::item_with_code(menu_of, code)); });
}

double g_parked_x = 0.0, g_parked_z = 0.0;
float g_button_y = 0.0f;
int g_closed_frame = 0;
double g_start_lon = 0.0;

}  // namespace

// Settings -> Flight Recorder, the sample file chosen in the real browser (its preview shows the
// sample's comment), the window closed: the recorded flight replays from the file's time of day,
// and drawing the table never moved the aircraft.
TEST_P(EndToEnd, TheSampleRecorderFileReplaysAfterTheWindowCloses) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    refused_version_server();
    e2e::state().frame_limit = 1200;
    e2e::reach_menu_bar(PROG_AVIORNA);
    choose_item(MENU_CMD_WIN_FLIGHT_RECORDER, "Flight Recorder");
    e2e::add("the recorder window", [] { return mnw.top_win == 13 && have_done_first_update; },
             [] {
               g_parked_x = flt[0].dob_x;
               g_parked_z = flt[0].dob_z;
               g_button_y = -1.0f;
               for (const e2e::drawn_string_struct& s : e2e::state().last_pass)
                 if (s.text.rfind("Once you have clicked below", 0) == 0) g_button_y = s.y - 20.0f;
               e2e::check(g_button_y > 0.0f, "the help text was not drawn");
               e2e::click_at(120.0f - 17.0f, g_button_y + 2.0f);
             });
    e2e::add("the open browser in the program's folder",
             [] { return mnw.top_win == OPENSAVE_WIN_OPEN && have_done_first_update; },
             [] { click_listed("Instructions"); });
    e2e::add("the instructions folder listed", [] {
      for (int k = 0; k < FILE_LIST_MAX && !g_file[k].empty(); ++k)
        if (g_file[k] == "Sample Flight.fdr") return true;
      return false;
    }, [] { click_listed("Sample Flight.fdr"); });
    e2e::add("the file read, back in the recorder window",
             [] { return mnw.top_win == 13 && pat.got_file == 1 && have_done_first_update; }, [] {
               e2e::check(e2e::state().texts_shown.count(
                              "A trainer's take-off from runway 06 at San Bernardino International "
                              "and its climb at 700 ft/min") == 1,
                          "the browser did not preview the sample's comment");
               e2e::check(fdr.f_max == 119, "rows recorded: " + std::to_string(fdr.f_max + 1));
               e2e::check(fdr.tail_num == "N172CV", "tail number " + fdr.tail_num);
               e2e::check(flt[0].dob_x == g_parked_x && flt[0].dob_z == g_parked_z,
                          "drawing the table moved the aircraft");
               MACIBM_startwind(0, "test");
               g_closed_frame = e2e::state().frame;
             });
    e2e::add("the replay at its start", [] { return e2e::state().frame > g_closed_frame + 10; },
             [] {
               e2e::check(mnw.top_win == 0, "window " + std::to_string(mnw.top_win) + " is open");
               e2e::check(mnw.replay_mode != 0, "no replay");
               // The replay starts at the file's time of day, 09:30:00, where its first row is.
               e2e::check(mnw.locl_time >= 34200.0f && mnw.locl_time < 34200.0f + 2.0f,
                          "the time of day is " + std::to_string(mnw.locl_time));
               e2e::check(std::abs(flt[0].dob_lat - 34.0916) < 0.001 &&
                              std::abs(flt[0].dob_lon + 117.2504) < 0.001,
                          "the aircraft is not at the recording's start: " +
                              std::to_string(flt[0].dob_lat) + " " + std::to_string(flt[0].dob_lon));
               g_start_lon = flt[0].dob_lon;
               mnw.replay_mode = 7;  // the replay's play button
               g_closed_frame = e2e::state().frame;
             });
    e2e::add("the recorded take-off plays", [] { return e2e::state().frame > g_closed_frame + 500; },
             [] {
               // 10 s of the recording: the take-off roll, north-east along runway 06.
               e2e::check(mnw.totl_time > 8.0f,
                          "the replay clock is " + std::to_string(mnw.totl_time) +
                              " in replay mode " + std::to_string(mnw.replay_mode));
               e2e::check(flt[0].dob_lon > g_start_lon + 0.0003,
                          "the aircraft did not follow the recording: longitude " +
                              std::to_string(flt[0].dob_lon));
               e2e::move_to(512.0f, 760.0f);
             });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

namespace {

// A setting window of the Settings menu: its menu code, window, title and one caption it shows.
struct setting_window_struct {
  int code;
  const char* what;
  int window;
  int title;
  int caption;
};
constexpr setting_window_struct kSettingWindows[] = {
    {MENU_CMD_WIN_WEIGHT_FUEL, "Weight and Fuel", 6, TXT_WIN_WEIGHT_FUEL, TXT_WGT_PAYLOAD},
    {MENU_CMD_WIN_FAILURES, "Failures", 7, TXT_WIN_FAILURES, TXT_REL_CLEAR},
    {MENU_CMD_WIN_SPECIAL_ACF, "Special Starts", 8, TXT_WIN_SPECIAL_ACF, TXT_ACF_REF_SPEED},
    {MENU_CMD_WIN_WARNINGS, "Warnings", 15, TXT_WIN_WARNINGS, TXT_WRN_START_RAMP},
};

// The caption as the widgets draw it: without its '|' and a leading '-'.
std::string drawn_caption(const std::string& text) {
  std::string s = text.substr(text.find('|') == std::string::npos ? 0 : text.find('|') + 1);
  if (!s.empty() && s[0] == '-') s.erase(0, 1);
  return s;
}

}  // namespace

// The aircraft-state windows open from the Settings menu and show their title and captions on
// their panels; the start option switched in its window is in the preferences after Quit.
TEST_P(EndToEnd, AircraftStateWindowsOpenFromTheSettingsMenu) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::remove(main_prefs_path(tree_, program()));
  }
  auto child = [&] {
    refused_version_server();
    e2e::state().frame_limit = 1500;
    e2e::reach_menu_bar(PROG_AVIORNA);
    for (const setting_window_struct& w : kSettingWindows) {
      choose_item(w.code, w.what);
      e2e::add_shot(
          w.what, [id = w.window] { return mnw.top_win == id && have_done_first_update; },
          [w](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>& strings) {
            auto shown = [&](const std::string& text) {
              for (const e2e::drawn_string_struct& d : strings)
                if (d.text == text) return true;
              return false;
            };
            e2e::check(shown(stl.text[w.title]), std::string(w.what) + ": no title");
            e2e::check(shown(drawn_caption(stl.text[w.caption])),
                       std::string(w.what) + ": no caption \"" + stl.text[w.caption] + "\"");
            e2e::check(e2e::shot_shows_colour(shot, mnw.win_x, mnw.win_y, mnw.win_x + mnw.win_dx,
                                              mnw.win_y + mnw.win_dy, UI_COL_LABEL),
                       std::string(w.what) + ": no label colour on the panel");
            if (w.window == 15) {
              e2e::check(stg.start_ramp == 0, "start on the ramp was already on");
              e2e::click_at(26.0f, mnw.win_dy - 29.0f - 20.0f + 4.0f);
            } else {
              MACIBM_startwind(0, "test");
              e2e::move_to(512.0f, 760.0f);  // the menu bar shows with the mouse at the top
            }
          });
    }
    e2e::add("start on the ramp switched on", [] { return stg.start_ramp == 1; },
             [] {
               MACIBM_startwind(0, "test");
               e2e::move_to(512.0f, 760.0f);
             });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const stg_struct saved = stg;
  stg.start_ramp = 0;
  EXPECT_EQ(handle_prefs(PRF_MAIN, PREF_READ, main_prefs_path(tree_, program())), 1);
  EXPECT_EQ(stg.start_ramp, 1);
  stg = saved;
}

// A controller attached before the start: its axis moves the assignment tab's reading of slot 0;
// its second axis, given the pitch role from the role list, moves the stick on the response tab;
// scenery detail set high in the rendering window; both in the preferences after Quit.
TEST_P(EndToEnd, AControllerAssignedInTheJoystickWindowAndDetailSetHigh) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::remove(main_prefs_path(tree_, program()));
  }
  static int stick = -1;
  auto child = [&] {
    refused_version_server();
    stick = PLAT_joy_attach_virtual(3, 0, 4);
    e2e::check(stick >= 0, "no virtual controller");
    e2e::state().frame_limit = 1500;
    e2e::reach_menu_bar(PROG_AVIORNA);
    choose_item(MENU_CMD_WIN_JOYSTICK, "Joystick");
    e2e::add("the joystick window on its assignment tab",
             [] { return mnw.top_win == 14 && have_done_first_update; },
             [] {
               e2e::click_at(62.0f, mnw.win_dy - 38.0f);  // tab 0
               PLAT_joy_virtual_axis(stick, 0, 32767);
             });
    e2e::add("slot 0 reads the axis at its end", [] { return mnw.joy_raw_dat[0] == 100.0f; },
             [] { PLAT_joy_virtual_axis(stick, 0, -32768); });
    e2e::add("and at its other end", [] { return mnw.joy_raw_dat[0] == -100.0f; },
             [] {
               // The pitch role picked from slot 1's role list, as the pop-up menu hands it over.
               select_popup_code = BTN_popup_code(50.0f, mnw.win_dy - 110.0f - 28.0f);
               popup_menu_select = 1;
             });
    e2e::add("slot 1 flies pitch", [] { return mnw.joy_AXIS_use[1] == 1; },
             [] { PLAT_joy_virtual_axis(stick, 1, 32767); });
    e2e::add("slot 1 read at one end", [] { return mnw.joy_raw_dat[1] == 100.0f; },
             [] { PLAT_joy_virtual_axis(stick, 1, -32768); });
    e2e::add("slot 1 read at the other", [] { return mnw.joy_raw_dat[1] == -100.0f; },
             [] {
               e2e::click_at(62.0f + 88.0f, mnw.win_dy - 38.0f);  // tab 1
               PLAT_joy_virtual_axis(stick, 1, 32767);
             });
    e2e::add("the stick box follows on the response tab",
             [] {
               return stg.joyW_tab == 1 && std::fabs(mnw.axis[1]) > 0.99f &&
                      mnw.joy_null_rat[0] > 0.19f;
             },
             [] {
               MACIBM_startwind(0, "test");
               e2e::move_to(512.0f, 760.0f);
             });
    choose_item(MENU_CMD_WIN_RENDERING, "Rendering Options");
    e2e::add("the rendering window", [] { return mnw.top_win == 11 && have_done_first_update; },
             [] {
               select_popup_code = BTN_popup_code(120.0f, 560.0f);  // scenery detail
               popup_menu_select = 3;                               // "high"
             });
    e2e::add("detail high", [] { return stg.draw_reso_04 == 3; },
             [] {
               MACIBM_startwind(0, "test");
               e2e::move_to(512.0f, 760.0f);
             });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const stg_struct saved_stg = stg;
  const int saved_role = mnw.joy_AXIS_use[1];
  mnw.joy_AXIS_use[1] = 0;
  stg.draw_reso_04 = 0;
  EXPECT_EQ(handle_prefs(PRF_MAIN, PREF_READ, main_prefs_path(tree_, program())), 1);
  EXPECT_EQ(mnw.joy_AXIS_use[1], 1);
  EXPECT_EQ(stg.draw_reso_04, 3);
  stg = saved_stg;
  mnw.joy_AXIS_use[1] = saved_role;
}

namespace {

int g_ksbd = -1;
int g_back_frame = 0;
atm_struct g_atm_before;

int airport_index(const char* id) {
  for (size_t k = 0; k < vec_apt.size(); ++k)
    if (std::strncmp(vec_apt[k].apt_id, id, 4) == 0 && !vec_apt[k].rwy.empty())
      return static_cast<int>(k);
  return -1;
}

float wrap180(float a) { return std::remainder(a, 360.0f); }

// The globe has stopped turning towards the map's heading and tilt.
bool globe_settled() {
  return std::fabs(wrap180(con.radtodeg * zoom.Pmap3_psi_rad - wrl_view.lon_angle)) < 0.001f &&
         std::fabs(con.radtodeg * zoom.Pmap3_the_rad - wrl_view.lat_angle) < 0.001f;
}

// A screenshot of window `id` showing its panel art and, among the frame's strings, its title
// and `caption`; then `after` acts in the window.
void shot_of_window(int id, const char* what, int title, int caption, std::function<void()> after) {
  e2e::add_shot(
      what, [id] { return mnw.top_win == id && have_done_first_update; },
      [=](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>& strings) {
        auto shown = [&](const std::string& text) {
          for (const e2e::drawn_string_struct& d : strings)
            if (d.text == text) return true;
          return false;
        };
        e2e::check(shown(stl.text[title]), std::string(what) + ": no title");
        e2e::check(shown(drawn_caption(stl.text[caption])),
                   std::string(what) + ": no caption \"" + stl.text[caption] + "\"");
        e2e::check(e2e::shot_shows_colour(shot, mnw.win_x, mnw.win_y, mnw.win_x + mnw.win_dx,
                                          mnw.win_y + mnw.win_dy, UI_COL_LABEL),
                   std::string(what) + ": no label colour on the panel");
        after();
      });
}

void back_to_the_view() {
  MACIBM_startwind(0, "test");
  e2e::move_to(512.0f, 760.0f);  // the menu bar shows with the mouse at the top
}

void type_key(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}

}  // namespace

// Tools -> World Map, a click on KSBD's place worked out from the globe's turn: the flight starts
// again there (the aircraft lifted 500 m just before the click is back on the runway); then the
// logbook shows the current flight's row.
TEST_P(EndToEnd, WorldMapClickStartsAtTheAirportAndTheLogbookShowsTheFlight) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    refused_version_server();
    e2e::state().frame_limit = 1500;
    e2e::reach_menu_bar(PROG_AVIORNA);
    choose_item(MENU_CMD_WIN_WORLD_MAP, "World Map");
    e2e::add("the world map turned to its heading and tilt",
             [] { return mnw.top_win == 17 && have_done_first_update && globe_settled(); }, [] {
               g_ksbd = airport_index("KSBD");
               e2e::check(g_ksbd >= 0, "no KSBD in the airport list");
               if (g_ksbd < 0) return;
               const vec_rwy_struct& r = vec_apt[g_ksbd].rwy[0];
               // The pick's linear map, turned round: the offsets from the view centre.
               const float xo = wrap180(r.lon + wrl_view.lon_angle + 90.0f);
               const float yo = r.lat - wrl_view.lat_angle;
               e2e::check(std::fabs(xo) < 90.0f && std::fabs(yo) < 90.0f,
                          "KSBD is not on the visible globe");
               const float x2 = mnw.win_dx - 10.0f, y2 = mnw.win_dy - 30.0f;
               int px = 0, py = 0;
               e2e::to_pixel(10.0f + (xo + 90.0f) * (x2 - 10.0f) / 180.0f,
                             10.0f + (yo + 90.0f) * (y2 - 10.0f) / 180.0f, &px, &py);
               // Other airports lie a pixel's pick away: of the pixels round the place, the one
               // whose pick is nearest to KSBD, the pointer as the shell makes it from the pixel.
               const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
               float best = 1e9f, mx = 0.0f, my = 0.0f;
               for (int dy = -3; dy <= 3; ++dy)
                 for (int dx = -3; dx <= 3; ++dx) {
                   const float x = static_cast<float>(px + dx) / scale - mnw.win_x - mnw.x_off;
                   const float y = (static_cast<float>(mnw.y_res_now) -
                                    static_cast<float>(py + dy)) / scale - mnw.win_y;
                   const wrl_pick_struct p =
                       WRL_pick(x, y, x2, y2, wrl_view.lon_angle, wrl_view.lat_angle);
                   const wrl_nearest_struct n = WRL_nearest_airport(vec_apt, p.lat_sel, p.lon_sel);
                   if (n.index == g_ksbd && n.dist < best) best = n.dist, mx = x, my = y;
                 }
               e2e::check(best < 1.0f, "no pixel picks KSBD");
               flt[0].dob_y += 500.0;
               e2e::click_at(mx, my);
             });
    e2e::add("the map closed", [] { return mnw.top_win == 0; }, [] {
      g_back_frame = e2e::state().frame;
      e2e::check(msc.loc_apt_wrl == g_ksbd,
                 "the local airport is " + std::to_string(msc.loc_apt_wrl) + ", KSBD is " +
                     std::to_string(g_ksbd));
      e2e::check(std::string(msc.apt_id_str, 4) == "KSBD",
                 "the airport is " + std::string(msc.apt_id_str, 4));
      e2e::move_to(512.0f, 300.0f);
    });
    e2e::add("25 frames of flight after the start",
             [] { return e2e::state().frame >= g_back_frame + 25; }, [] {
               e2e::check(flt[0].onground_any != 0 && flt[0].y_agl_mtr < 1.0f,
                          "the trainer is not on the ground: " +
                              std::to_string(flt[0].y_agl_mtr) + " m");
               e2e::check(e2e_finite_flight(), "the flight holds a value that is not finite");
               e2e::move_to(512.0f, 760.0f);
             });
    choose_item(MENU_CMD_WIN_LOGBOOK, "Logbook");
    e2e::add("the logbook", [] { return mnw.top_win == 19 && have_done_first_update; }, [] {
      const int e = msc.log_index;
      e2e::check(e >= 0, "the logbook has no entry");
      if (e < 0) return;
      // The current flight is the last entry; with fewer than 52 entries its row is drawn.
      const std::string tail(msc.log_tail[e], strnlen(msc.log_tail[e], sizeof msc.log_tail[e]));
      const std::string depa(msc.log_depa[e], strnlen(msc.log_depa[e], sizeof msc.log_depa[e]));
      const float row_y = mnw.win_y + 540.0f - 10.0f * static_cast<float>(e - log_center_index);
      bool tail_seen = false, depa_seen = false;
      for (const e2e::drawn_string_struct& d : e2e::state().last_pass) {
        if (std::fabs(d.y - row_y) > 0.5f) continue;
        tail_seen |= d.text == tail && std::fabs(d.x - (mnw.win_x + 105.0f)) < 0.5f;
        depa_seen |= d.text == depa && std::fabs(d.x - (mnw.win_x + 358.0f)) < 0.5f;
      }
      e2e::check(tail_seen && depa_seen, "the current flight's row is not shown");
      MACIBM_startwind(0, "test");
      e2e::move_to(512.0f, 760.0f);
    });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// Three runs of a few seconds each in one installation, each its own process, each ended with
// File > Quit: every start reads the pilot's logbook and adds its flight after the ones read, so
// the file keeps all three, in order, from KSBD with the trainer's tail number.
TEST_P(EndToEnd, EveryRunAddsItsFlightToTheLogbook) {
  const std::string logbook = tree_ + "/" + TEST_PILOT_LOGBOOK;
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(tree_ + "/Output/logbooks", ec))
      std::filesystem::remove(entry.path());
  }
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    auto child = [&] {
      refused_version_server();
      e2e::reach_menu_bar(PROG_AVIORNA);
      e2e::add("the flight's entry after those of the runs before", [] { return true; }, [run] {
        e2e::check(msc.log_index == run, "the current entry is " + std::to_string(msc.log_index));
        const int e = msc.log_index;
        if (e < 0 || e >= MSC_LOG_ENTRIES) return;
        e2e::check(std::strncmp(msc.log_tail[e], veh[0].tailnum, sizeof msc.log_tail[e] - 1) == 0,
                   std::string("the entry's tail number is ") + msc.log_tail[e]);
      });
      e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
      e2e::run_child(program(), tree_);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    if (!death_folder_class::in_parent()) continue;
    TEST_expect_trainer_flights_from_ksbd(logbook, static_cast<size_t>(run + 1));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Settings -> Weather makes a random weather; Date and Time takes the time slider to noon; the
// combined setup window shows its panels; the airport window takes "ksbd" typed into its
// identifier field and starts the flight on KSBD's runway.
TEST_P(EndToEnd, WeatherTimeAndAirportWindowsSetTheWorldAndStartAtKsbd) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    refused_version_server();
    e2e::state().frame_limit = 2000;
    e2e::reach_menu_bar(PROG_AVIORNA);

    choose_item(MENU_CMD_WIN_WEATHER, "Weather");
    shot_of_window(4, "the weather window", TXT_WIN_WEATHER, TXT_WXR_RADAR, [] {
      g_atm_before = atm;
      e2e::click_at(mnw.win_dx / 2.0f, 28.0f);
    });
    e2e::add("the random weather closed the window", [] { return mnw.top_win == 0; }, [] {
      const bool changed = atm.vis_rep != g_atm_before.vis_rep ||
                           atm.base_h_MSL[0] != g_atm_before.base_h_MSL[0] ||
                           atm.rain_set != g_atm_before.rain_set;
      e2e::check(changed, "the random weather changed nothing");
      e2e::move_to(512.0f, 760.0f);
    });

    choose_item(MENU_CMD_WIN_DATE_TIME, "Date and Time");
    e2e::add("the date and time window", [] { return mnw.top_win == 5 && have_done_first_update; },
             [] {
               mnw.use_sys_time = 0;
               e2e::move_to(100.0f, 200.0f);
               PLAT_push_button(0, true);
             });
    e2e::add("the time slider grabbed", [] { return mnw.now_dragging != 0; },
             [] { e2e::move_to(286.0f, 200.0f); });  // the middle of the 0..86400 scale
    e2e::add("the time slider at noon", [] { return std::fabs(mnw.mx - 286.0f) < 1.0f; },
             [] { PLAT_push_button(0, false); });
    e2e::add("the time slider let go", [] { return mnw.now_dragging == 0; }, [] {
      e2e::check(std::fabs(mnw.locl_time - 43200.0f) < 200.0f,
                 "the time of day is " + std::to_string(mnw.locl_time));
      back_to_the_view();
    });

    choose_item(MENU_CMD_WIN_QUICK_FLIGHT, "Quick Flight Setup");
    shot_of_window(9, "the combined setup window", TXT_WIN_QUICK_FLIGHT, TXT_APT_SELECT,
                   back_to_the_view);

    choose_item(MENU_CMD_AIRPORTS, "Airports");
    e2e::add("the airport window", [] { return mnw.top_win == 2 && have_done_first_update; },
             [] {
               g_ksbd = airport_index("KSBD");
               e2e::check(g_ksbd >= 0, "no KSBD in the airport list");
               // The list starts on another airport, so the typing has to move it.
               msc.loc_apt_wrl = airport_index("CV01");
               e2e::check(msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl != g_ksbd, "no CV01 to start from");
               // The identifier field searches the kind mnw.search_type names; the preferences
               // reading is what leaves it at airports (1), and it does not set it yet, so the
               // script sets it as that reading would.
               mnw.search_type = 1;
               const btn_list_geom_struct g = BTN_list_geometry(20.0f, 180.0f, 0.0f, 0.0f);
               e2e::click_at(g.x + 260.0f, g.y - 128.0f);
             });
    e2e::add("the identifier field has the keyboard", [] { return mnw.entry_field == 1; }, [] {
      for (int key : {'k', 's', 'b', 'd'}) type_key(key);
    });
    e2e::add("KSBD chosen in the list", [] { return g_ksbd >= 0 && msc.loc_apt_wrl == g_ksbd; },
             [] {
               flt[0].dob_y += 500.0;  // only a new start puts it back on a runway
               e2e::click_at(247.0f, 28.0f);
             });
    e2e::add("the airport window closed", [] { return mnw.top_win == 0; }, [] {
      g_back_frame = e2e::state().frame;
      e2e::move_to(512.0f, 300.0f);
    });
    e2e::add("25 frames of the new flight", [] { return e2e::state().frame >= g_back_frame + 25; },
             [] {
               e2e::check(std::string(msc.apt_id_str, 4) == "KSBD",
                          "the airport is " + std::string(msc.apt_id_str, 4));
               const vec_rwy_struct& r = vec_apt[g_ksbd].rwy[0];
               const double d = std::hypot(flt[0].dob_lat - r.lat, flt[0].dob_lon - r.lon);
               e2e::check(d < 0.04, "the aircraft is " + std::to_string(d) +
                                        " degrees from KSBD's first runway");
               e2e::check(std::fabs(flt[0].y_agl_mtr) < 1.0f,
                          "the trainer is not on the runway: " +
                              std::to_string(flt[0].y_agl_mtr) + " m above it");
               e2e::check(e2e_finite_flight(), "the flight holds a value that is not finite");
               e2e::move_to(512.0f, 760.0f);
             });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// Without a joystick moved, a click at the view's centre takes the mouse yoke and the pointer
// pitches the trainer; the controller's roll axis then takes over for good; in the joystick
// window its button 1 is bound to the left glance, which it then selects while held.
TEST_P(EndToEnd, TheMouseYokeFliesUntilTheControllerMovesAndItsButtonGlances) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::remove(main_prefs_path(tree_, program()));
  }
  static int stick = -1;
  static float cx = 0.0f, cy = 0.0f;
  auto child = [&] {
    refused_version_server();
    stick = PLAT_joy_attach_virtual(3, 0, 4);
    e2e::check(stick >= 0, "no virtual controller");
    e2e::state().frame_limit = 3000;
    e2e::add("the forward view after start-up",
             [] {
               return mnw.top_win == 0 && have_done_first_update && MACIBM_frame_overlay().drawn &&
                      ren.view_type_act == 1500;
             },
             [] {
               cx = veh[0].HUD_ctr_x;
               cy = veh[0].HUD_ctr_y[return_cockpit_array()] - zoom.scroll_pix();
               e2e::check(cx > 0.0f && cx < 1024.0f && cy > 0.0f && cy < 768.0f,
                          "the yoke's centre lies outside the window: " + std::to_string(cx) +
                              ", " + std::to_string(cy));
               e2e::check(mnw.mouse_is_joy == 0, "the yoke was on before the click");
               e2e::click_at(cx, cy);
             });
    e2e::add("the yoke is taken", [] { return mnw.mouse_is_joy == 1; },
             [] { e2e::move_to(cx, cy - 50.0f); });
    e2e::add("the pointer below the centre pulls",
             [] { return std::fabs(mnw.YK_ptch - 0.5f) < 1e-3f && flt[0].FC_ptch > 0.0f; },
             [] { PLAT_joy_virtual_axis(stick, 0, 32767); });
    e2e::add("the roll axis has moved", [] { return mnw.joy_raw_dat[0] == 100.0f; },
             [] { PLAT_joy_virtual_axis(stick, 0, -32768); });
    e2e::add("the stick rolls left and the yoke is off",
             [] { return mnw.YK_roll < -0.9f && mnw.mouse_is_joy == 0 && mnw.has_joy == 1; },
             [] { PLAT_joy_virtual_axis(stick, 0, 32767); });
    e2e::add("and right", [] { return mnw.YK_roll > 0.9f; },
             [] { e2e::move_to(512.0f, 760.0f); });
    choose_item(MENU_CMD_WIN_JOYSTICK, "Joystick");
    e2e::add("the joystick window", [] { return mnw.top_win == 14 && have_done_first_update; },
             [] { e2e::click_at(62.0f, mnw.win_dy - 38.0f); });  // tab 0
    e2e::add("its assignment tab", [] { return stg.joyW_tab == 0; },
             [] { PLAT_joy_virtual_button(stick, 1, true); });
    e2e::add("button 1 selects its slot", [] { return JOY_button_sel() == 1; },
             [] {
               PLAT_joy_virtual_button(stick, 1, false);
               float x = 0.0f, y = 0.0f;
               JOY_function_place(40, mnw.win_dy, x, y);
               e2e::click_at(x, y + 2.0f);
             });
    e2e::add("the left glance bound to it, nothing issued in the window",
             [] { return mnw.joy_BUTN_use[1] == 40; },
             [] {
               e2e::check(ren.view_type_act == 1500, "a button acted inside the window");
               back_to_the_view();
             });
    e2e::add("back in the view", [] { return mnw.top_win == 0; },
             [] { PLAT_joy_virtual_button(stick, 1, true); });
    e2e::add("held, the glance", [] { return ren.view_type_act == 1507; },
             [] { PLAT_joy_virtual_button(stick, 1, false); });
    e2e::add("released, forward again", [] { return ren.view_type_act == 1500; },
             [] { e2e::move_to(512.0f, 760.0f); });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(program(), tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
