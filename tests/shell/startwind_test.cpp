// Window switching: where windows sit, what every switch resets, the shell's and the
// simulator's window tables, and what opening and leaving the simulator's windows does, with
// the other subsystems replaced by recorders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/net_records.h"
#include "core/program.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "shell/menus.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"

namespace {

// What the simulator's other subsystems were asked.
struct services_struct {
  // Menu items the code asked for, in order; nothing is carried out, so state that a real menu
  // handler would change stays as it was.
  std::vector<int> menus;
  int sound_stops = 0;
  int dataoutput = 0;
  std::vector<std::string> sent_labels;
  std::vector<int> sent_lengths, sent_dests;
  papt_struct sent_papt{};
  std::vector<std::pair<double, double>> shifts;
  std::vector<std::pair<int, int>> flight_starts;
  std::vector<std::string> spoken;
  int datW_tab = 0, start_ramp = 0, auto_coord_helos = 1;
};
// Global because the recorders below are free functions with no context argument. sim_hooks also
// hands out addresses of its members, so it is reset by assignment and stays in the same place.
services_struct g_svc;

void svc_menu(int item) { g_svc.menus.push_back(item); }
void svc_sound_stop() { ++g_svc.sound_stops; }
void svc_dataoutput() { ++g_svc.dataoutput; }
// The label, length and destination of each message are kept, but the contents only when the
// length is that of a papt_struct. The check keeps the copy within both the sender's data and
// sent_papt.
void svc_send(const char* label, const void* data, int len, int dest) {
  g_svc.sent_labels.emplace_back(label);
  g_svc.sent_lengths.push_back(len);
  g_svc.sent_dests.push_back(dest);
  if (len == static_cast<int>(sizeof(papt_struct))) std::memcpy(&g_svc.sent_papt, data, len);
}
void svc_shift(double lat, double lon) { g_svc.shifts.emplace_back(lat, lon); }
void svc_start(int a, int b) { g_svc.flight_starts.emplace_back(a, b); }
// Both openings end in a space because the message is appended straight after them. The expected
// sentences in the flight plan test begin with the first one.
void svc_opening(std::string* s, int us) { *s = us ? "Trainer one two x ray " : "traffic "; }
void svc_speak(const std::string& s, int can_write) {
  // Only speech passed with can_write equal to 1 is recorded, so a sentence spoken with another
  // value would be missing from the expected list.
  if (can_write == 1) g_svc.spoken.push_back(s);
}

// Mixes real and fake: MACIBM_sim_window_size and MACIBM_sim_switch_effects are the code under
// test, and the other functions only record. The last three hooks are pointers into g_svc, through
// which a test sets a value or sees it changed.
program_hooks_struct sim_hooks() {
  program_hooks_struct h;
  h.app_handlemenu = svc_menu;
  h.window_size = MACIBM_sim_window_size;
  h.switch_effects = MACIBM_sim_switch_effects;
  h.sound_stop = svc_sound_stop;
  h.set_dataoutput_params = svc_dataoutput;
  h.net_send = svc_send;
  h.check_for_shift = svc_shift;
  h.init_flt_0 = svc_start;
  h.start_command_string = svc_opening;
  h.speak = svc_speak;
  h.datW_tab = &g_svc.datW_tab;
  h.start_ramp = &g_svc.start_ramp;
  h.auto_coord_helos = &g_svc.auto_coord_helos;
  return h;
}

// Adds an airport with a single runway, whose coordinates are the position the tests later expect
// back. Indices follow the order of the calls, which matters where msc picks an airport by number.
void add_airport(const char* id, const char* name, float ele_m, float lat, float lon) {
  vec_apt_struct apt;
  // Copies at most the size of the field and no terminator, so an id that fills apt_id is not a C
  // string.
  std::memcpy(apt.apt_id, id, std::strlen(id) < sizeof(apt.apt_id) ? std::strlen(id) : sizeof(apt.apt_id));
  apt.apt_name = name;
  apt.ele = ele_m;
  vec_rwy_struct rwy{};
  rwy.lat = lat;
  rwy.lon = lon;
  apt.rwy.push_back(rwy);
  vec_apt.push_back(apt);
}

// Gives each test the same starting point in the globals that window switching reads and writes.
// MACIBM_startwind takes the window to open from its argument and the one being left from
// mnw.top_win, so a test first puts a window up with now_open and then makes the switch it wants
// to examine.
class StartwindTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { MACIBM_align_image_areas(); }

  void SetUp() override {
    app_program = PROG_AVIORNA;
    MACIBM_clear_records();
    MACIBM_set_constants();
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.xy_scale = 1.0f;
    // Each text names its own index, so a window title shows which entry was used. The name
    // "before" on the next line shows when a switch leaves the title alone.
    for (int t = 0; t < STL_TEXTS; ++t) stl.text[t] = "text " + std::to_string(t);
    stl.win_name = "before";
    MACIBM_clear_menus(1);
    vec_apt.clear();
    pat.got_file = 0;
    std::memset(&fpl, 0, sizeof(fpl));
    std::memset(&atc, 0, sizeof(atc));
    // Differs from the 5.0 that the map windows set, so a test can tell whether the zoom was
    // written.
    zoom.Pmap_zoom = 1.5f;
    zoom.Pmap_osx_mtr = zoom.Pmap_osz_mtr = 0.0f;
    // Cleared before the hooks go in, because the hooks point into it.
    g_svc = services_struct();
    MACIBM_set_frame_output(false);
    MACIBM_set_program_hooks(sim_hooks());
  }
  void TearDown() override {
    MACIBM_set_frame_output(true);
    // An alert window left open would swallow the alerts of every test that runs after.
    mnw.top_win = 0;
    // Empty hooks keep later tests from calling the recorders or reaching g_svc through the
    // pointers.
    MACIBM_set_program_hooks(program_hooks_struct());
    vec_apt.clear();
    app_program = PROG_AVIORNA;
  }

  // Puts window `id` up without its effects, as if it had been open for a while.
  void now_open(int id) {
    // Without hooks neither the simulator's size table nor its leaving and opening effects run;
    // only the shell's own part of the switch does. The simulator's hooks are then put back for
    // the switch under test.
    MACIBM_set_program_hooks(program_hooks_struct());
    MACIBM_startwind(id, "test");
    MACIBM_set_program_hooks(sim_hooks());
    // Only this counter is reset here. A test that loops over cases has to clear menus, spoken and
    // the other records itself.
    g_svc.sound_stops = 0;
  }
};

}  // namespace

// The offset is half the spare room, rounded: (1024 - 631) / 2 = 196.5 gives 197. A window larger
// than the screen would come out negative and is held at 0, as 1280 x 1024 shows.
TEST(WindowPlacement, WindowsAreCentredOnTheLogicalScreen) {
  struct place_case {
    float dx, dy;
    float x, y;
  };
  const place_case cases[] = {
      {631, 328, 197, 220},  // 196.5 rounds up
      {1024, 768, 0, 0},     {500, 300, 262, 234}, {400, 220, 312, 274},
      {341, 484, 342, 142},  {1280, 1024, 0, 0},   {1020, 750, 2, 9},
  };
  for (const place_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " x " << c.dy);
    // Neither -1 is a possible answer, so both outputs must be written even where the result is 0.
    float x = -1, y = -1;
    MACIBM_centre_window(c.dx, c.dy, &x, &y);
    EXPECT_FLOAT_EQ(x, c.x);
    EXPECT_FLOAT_EQ(y, c.y);
  }
}

TEST_F(StartwindTest, WindowsTakeTheirSizeTitleAndPlace) {
  struct win_case {
    int id;
    float dx, dy, x, y;
    const char* title;
  };
  const win_case cases[] = {
      {2, 631, 328, 197, 220, "text 351"},  {22, 500, 270, 262, 249, "text 16"},
      {21, 500, 425, 262, 172, "text 630"}, {18, 1024, 768, 0, 0, "text 364"},
      {991, 500, 300, 262, 234, "text 612"}, {996, 400, 220, 312, 274, "text 600"},
      {997, 300, 166, 362, 301, "text 601"}, {999, 341, 484, 342, 142, "text 601"},
      {0, 1024, 768, 0, 0, "text 601"},  // the main view keeps the last title
  };
  for (const win_case& c : cases) {
    SCOPED_TRACE(c.id);
    MACIBM_startwind(c.id, "test");
    EXPECT_EQ(mnw.top_win, c.id);
    EXPECT_FLOAT_EQ(mnw.win_dx, c.dx);
    EXPECT_FLOAT_EQ(mnw.win_dy, c.dy);
    EXPECT_FLOAT_EQ(mnw.win_x, c.x);
    EXPECT_FLOAT_EQ(mnw.win_y, c.y);
    EXPECT_EQ(stl.win_name, c.title);
    EXPECT_EQ(plot_init_lights, 1);
    // Cleared by hand so that the next switch has to raise it again.
    plot_init_lights = 0;
  }
  // A main view wider than the logical screen starts at its left edge.
  mnw.x_res_now = 1280;
  mnw.y_res_now = 1024;
  MACIBM_startwind(0, "test");
  // The main view takes its size from x_res_now and y_res_now, unlike the fixed sizes in the table
  // above.
  EXPECT_FLOAT_EQ(mnw.win_dx, 1280.0f);
  EXPECT_FLOAT_EQ(mnw.win_x, 0.0f);
  EXPECT_FLOAT_EQ(mnw.win_y, 0.0f);
}

TEST_F(StartwindTest, EverySwitchResetsTheWindowsInputState) {
  // Window 13 appears twice to cover a switch to the window that is already open, which has to
  // reset just as much.
  const int ids[] = {0, 2, 996, 13, 13};
  for (int id : ids) {
    SCOPED_TRACE(id);
    // The values set here all differ from the reset ones, so a field that is skipped shows up. For
    // the entry field, the menu and the popup corners, none is -1 and not 0, since 0 is a usable
    // index or coordinate.
    mnw.entry_field = 3;
    mnw.menu_up = 2;
    mnw.now_dragging = 1;
    mnw.mouse_clicked = 1;
    mnw.mouse_wheel = -4;
    mnw.mouse_is_joy = 1;
    menu[MENU_POPUP].menux1 = 10;
    menu[MENU_POPUP].menuy1 = 20;
    menu[MENU_POPUP].menux2 = 30;
    menu[MENU_POPUP].menuy2 = 40;
    MACIBM_startwind(id, "test");
    EXPECT_EQ(mnw.entry_field, -1);
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.now_dragging, 0);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_EQ(mnw.mouse_wheel, 0);
    EXPECT_EQ(mnw.mouse_is_joy, 0);
    EXPECT_EQ(menu[MENU_POPUP].menux1, -1);
    EXPECT_EQ(menu[MENU_POPUP].menuy1, -1);
    EXPECT_EQ(menu[MENU_POPUP].menux2, -1);
    EXPECT_EQ(menu[MENU_POPUP].menuy2, -1);
  }
}

TEST_F(StartwindTest, WindowsGetThePlainBackground) {
  col_rgb[28][0] = 0.5f;
  col_rgb[28][1] = 0.25f;
  col_rgb[28][2] = 1.0f;
  // Blanks just the first pixel, so that whatever is found there afterwards came from the switch.
  std::memset(scratch_array, 0, 4);
  MACIBM_startwind(5, "test");
  // Components are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and is stored as 127, and
  // 0.25 gives 63.75 and is stored as 63.
  EXPECT_EQ(scratch_array[0], 127);
  EXPECT_EQ(scratch_array[1], 63);
  EXPECT_EQ(scratch_array[2], 255);
  // The fourth byte of the last pixel of a 1024 x 1024 image, which shows that the fill reaches
  // the end and sets the alpha byte to full.
  EXPECT_EQ(scratch_array[4 * (1024 * 1024 - 1) + 3], 255);
  // The simulator's main view keeps its cockpit image in the work area.
  std::memset(scratch_array, 0, 4);
  MACIBM_startwind(0, "test");
  EXPECT_EQ(scratch_array[0], 0);
  // A tool's main view is a plain background too.
  app_program = PROG_GEOWEAVE;
  MACIBM_startwind(0, "test");
  EXPECT_EQ(scratch_array[0], 127);
}

// Hullcraft-style: a program that sizes windows of its own.
bool own_window(int id, float* dx, float* dy, std::string* title) {
  // Returning false before touching the outputs leaves the window to the shell's own table. That
  // is how 996 still gets its usual title with this hook installed.
  if (id != 600) return false;
  *dx = 700;
  *dy = 500;
  *title = "own window";
  return true;
}

TEST_F(StartwindTest, ToolsSizeOnlyTheShellsWindowsAndTheirOwn) {
  app_program = PROG_CAMBREL;
  program_hooks_struct h;
  h.sound_stop = svc_sound_stop;
  MACIBM_set_program_hooks(h);
  MACIBM_startwind(2, "test");
  // Without a window_size hook, an id the shell does not know gets the full logical screen and
  // keeps the old title. Window 991 is the shell's own and is sized for a tool too.
  EXPECT_FLOAT_EQ(mnw.win_dx, 1024.0f);
  EXPECT_FLOAT_EQ(mnw.win_dy, 768.0f);
  EXPECT_EQ(stl.win_name, "before");
  MACIBM_startwind(991, "test");
  EXPECT_FLOAT_EQ(mnw.win_dx, 500.0f);
  EXPECT_EQ(stl.win_name, "text 612");
  // The sound_stop hook is filled in but switch_effects is not, and windows 2 and 991 are both
  // above 0: without the effects nothing calls the stop.
  EXPECT_EQ(g_svc.sound_stops, 0);

  app_program = PROG_HULLCRAFT;
  h.window_size = own_window;
  MACIBM_set_program_hooks(h);
  MACIBM_startwind(600, "test");
  // (1024 - 700) / 2 = 162, and (768 - 500) / 2 = 134 on the next line: a program's own window is
  // centred by the same rule.
  EXPECT_FLOAT_EQ(mnw.win_x, 162.0f);
  EXPECT_FLOAT_EQ(mnw.win_y, 134.0f);
  EXPECT_EQ(stl.win_name, "own window");
  MACIBM_startwind(996, "test");
  EXPECT_EQ(stl.win_name, "text 600");
}

// ---- the simulator's effects --------------------------------------------------------------------

TEST_F(StartwindTest, AnAlertLeavesTheProgramsStateAlone) {
  // Leaving 3, 13, 14 or 24 for the main view has effects of its own, and opening 16 moves the
  // map. An alert on top of them counts as neither.
  const int under[] = {0, 3, 13, 14, 16, 24};
  for (int id : under) {
    SCOPED_TRACE(id);
    now_open(id);
    // Together with the axis role on the next line this arms the effects: a loaded path would
    // start the replay on leaving 13, and role 3 would switch off auto_coord_helos on leaving 14.
    pat.got_file = 1;
    mnw.joy_AXIS_use[0] = 3;
    zoom.Pmap_zoom = 1.5f;
    MACIBM_startwind(996, "from alert open");
    EXPECT_EQ(pat.got_file, 1);
    EXPECT_TRUE(g_svc.menus.empty());
    EXPECT_EQ(g_svc.dataoutput, 0);
    EXPECT_TRUE(g_svc.spoken.empty());
    EXPECT_EQ(g_svc.auto_coord_helos, 1);
    EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 1.5f);
    // Exactly 1 in each round because now_open sets the counter back to 0. The menu and speech
    // lists are not cleared, so an unwanted entry from any round stays visible.
    EXPECT_EQ(g_svc.sound_stops, 1);  // sounds stop for every window above 0
  }
}

TEST_F(StartwindTest, LeavingTheRecorderWithALoadedPathStartsTheReplay) {
  struct replay_case {
    const char* name;
    float start_time_of_day;
    double lon;
    int replay_mode;
    // Seconds after midnight, kept within one day: 3600 - 9 x 3600 = -28800 and 86400 more is
    // 57600, while 72000 + 8 x 3600 = 100800 and 86400 less is 14400.
    float zulu;
    std::vector<int> menus;
    // Stays 0 where menu item 1535 is requested, because svc_menu only notes the item. With a
    // replay already running no item is sent and the mode goes from 2 to 5.
    int replay_after;
  };
  const replay_case cases[] = {
      // -117.3 / 15 = -7.82, rounds to -8: zulu is 8 hours after local time.
      {"west, replay starts", 36000.0f, -117.3, 0, 64800.0f, {1535}, 0},
      // 135 / 15 = 9: 01:00 local is 16:00 the day before.
      {"east, wraps below zero", 3600.0f, 135.0, 0, 57600.0f, {1535}, 0},
      // -7.5 rounds away from zero to -8: 20:00 local is 04:00.
      {"wraps past midnight", 72000.0f, -112.5, 0, 0.0f + 14400.0f, {1535}, 0},
      {"replay already running", 36000.0f, 0.0, 2, 36000.0f, {}, 5},
  };
  for (const replay_case& c : cases) {
    SCOPED_TRACE(c.name);
    now_open(13);
    g_svc.menus.clear();
    pat.got_file = 1;
    pat.start_time_of_day = c.start_time_of_day;
    flt[0].dob_lon = c.lon;
    mnw.replay_mode = c.replay_mode;
    // A non-zero clock and a set pause flag, so that the 0 expected of both below must come from
    // the switch.
    mnw.totl_time = 500.0f;
    mnw.paused = 1;
    MACIBM_startwind(0, "MACIBM_handleclick, close the window");
    EXPECT_EQ(g_svc.menus, c.menus);
    EXPECT_FLOAT_EQ(mnw.totl_time, 0.0f);
    EXPECT_FLOAT_EQ(mnw.locl_time, c.start_time_of_day);
    EXPECT_FLOAT_EQ(mnw.zulu_time, c.zulu);
    EXPECT_EQ(mnw.replay_mode, c.replay_after);
    EXPECT_EQ(mnw.paused, 0);
  }
}

TEST_F(StartwindTest, ReopeningTheRecorderClearsItsPathWithoutLeavingIt) {
  now_open(13);
  pat.got_file = 1;
  mnw.totl_time = 500.0f;
  // Opening 13 from 13 is an opening and not a leaving: the path is dropped, but no replay starts
  // and the clock runs on.
  MACIBM_startwind(13, "from APP_handlemenu");
  EXPECT_EQ(pat.got_file, 0);
  EXPECT_TRUE(g_svc.menus.empty());
  EXPECT_FLOAT_EQ(mnw.totl_time, 500.0f);

  // Leaving without a loaded path changes nothing either.
  MACIBM_startwind(0, "test");
  EXPECT_TRUE(g_svc.menus.empty());
  EXPECT_FLOAT_EQ(mnw.totl_time, 500.0f);
}

TEST_F(StartwindTest, MapWindowsCentreOnTheAircraftOrTheAirport) {
  flt[0].dob_x = 1234.5;
  flt[0].dob_z = -678.0;
  for (int id : {16, 18}) {
    SCOPED_TRACE(id);
    // Put back in each round, or the 5.0 from the first window would hide a second one that sets
    // nothing.
    zoom.Pmap_zoom = 1.5f;
    MACIBM_startwind(id, "from APP_handlemenu");
    EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 5.0f);
    EXPECT_FLOAT_EQ(zoom.Pmap_osx_mtr, 1234.5f);
    EXPECT_FLOAT_EQ(zoom.Pmap_osz_mtr, -678.0f);
  }

  // The region around KSBD: centre 34 N, 117.5 W. The airport lies 0.1 degree north (11.13 km
  // on the sphere) and 0.3 degree east (0.3 x 111.32 km x cos 34.1 = 27.65 km) of it; the
  // parallel through it bends north of the centre's east line by R cos 34 (1 - cos 0.3) sin 34,
  // another 41 m.
  const con_struct saved_con = con;
  const env_struct saved_env = env;
  con.planet_rad = 6378145.0f;
  env.planet = 0;
  // The region's centre lies 1 degree north and 1.5 degrees east of this corner: 33 + 1 = 34 and
  // -119 + 1.5 = -117.5.
  env.lat_sou = 33.0f;
  env.lon_wes = -119.0f;
  add_airport("KSBD", "San Bernardino", 353.3f, 34.1f, -117.2f);
  msc.plt_apt_wrl = 0;
  MACIBM_startwind(23, "from APP_handlemenu");
  con = saved_con;
  env = saved_env;
  EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 5.0f);
  EXPECT_NEAR(zoom.Pmap_osx_mtr, 27650.0f, 20.0f);
  // North is negative z: 11.13 km plus the 41 m of bend is about 11171 m, within the 5 m allowed.
  EXPECT_NEAR(zoom.Pmap_osz_mtr, -11173.0f, 5.0f);
  // 353.3 m is 1159.1 ft.
  EXPECT_EQ(stl.win_name, "San Bernardino (KSBD) elev 1159 ft.");
  EXPECT_FLOAT_EQ(mnw.win_dx, 1024.0f);

  // An airport index outside the list names nothing and moves nothing.
  msc.plt_apt_wrl = 7;
  zoom.Pmap_osx_mtr = 1.0f;
  MACIBM_startwind(23, "from APP_handlemenu");
  EXPECT_EQ(stl.win_name, "");
  EXPECT_FLOAT_EQ(zoom.Pmap_osx_mtr, 1.0f);
}

// On leaving window 24 the arrival id is looked up in vec_apt. An unknown one is refused aloud, a
// known one is filed silently, and a known one on an active plan is announced as amended without
// onfile being set.
TEST_F(StartwindTest, LeavingTheFlightPlanFilesItOrRefuses) {
  add_airport("KSBD", "San Bernardino", 353.3f, 34.1f, -117.2f);
  struct plan_case {
    const char* name;
    const char* arr_id;
    int activated;
    std::vector<std::string> spoken;
    int onfile;
  };
  const plan_case cases[] = {
      {"unknown airport", "ZZZZ", 0,
       {"Trainer one two x ray I am unable to find an airport with that identifier. You will "
        "need to file to an airport that I have in my computer."},
       0},
      {"known airport, filed", "KSBD", 0, {}, 1},
      {"known airport, amended", "KSBD", 1,
       {"Trainer one two x ray flight plan amended as requested."}, 0},
  };
  for (const plan_case& c : cases) {
    SCOPED_TRACE(c.name);
    now_open(24);
    g_svc.spoken.clear();
    // The cleared record also supplies the terminator for the id, since strncpy below copies at
    // most one byte less than the field holds.
    std::memset(&fpl, 0, sizeof(fpl));
    std::strncpy(fpl.arr_id_str, c.arr_id, sizeof(fpl.arr_id_str) - 1);
    fpl.activated = c.activated;
    atc.vectors_in_progress = 1;
    MACIBM_startwind(0, "MACIBM_handleclick, close the window");
    EXPECT_EQ(g_svc.spoken, c.spoken);
    EXPECT_EQ(fpl.onfile, c.onfile);
    // Picks the two accepted plans, the silent one and the amended one, where handing in the plan
    // ends any vectors in progress.
    if (c.spoken.empty() || c.activated) {
      EXPECT_EQ(atc.vectors_in_progress, 0);
    }
  }
  // Reopening the plan window is not leaving it.
  now_open(24);
  g_svc.spoken.clear();
  // This id would be refused aloud if the switch counted as leaving, so the silence is what proves
  // the point.
  std::strcpy(fpl.arr_id_str, "ZZZZ");
  MACIBM_startwind(24, "test");
  EXPECT_TRUE(g_svc.spoken.empty());
}

TEST_F(StartwindTest, SelectingAnAirportStartsTheFlightThere) {
  add_airport("KLAX", "Los Angeles", 38.0f, 33.9f, -118.4f);
  add_airport("KSBD", "San Bernardino", 353.3f, 34.1f, -117.2f);
  // The second airport, so that code which ignored the index and took the first would fail on the
  // id and the position.
  msc.loc_apt_wrl = 1;
  struct start_case {
    const char* name;
    int net_map, start_ramp;
    std::size_t sends;
    // The second number passed to init_flt_0: 600 when start_ramp is set and 601 otherwise, always
    // after 608 as the first.
    int placement;
  };
  const start_case cases[] = {
      {"network map on", 1, 0, 1, 601},
      {"network map off", 0, 0, 0, 601},
      {"ramp start", 0, 1, 0, 600},
  };
  for (const start_case& c : cases) {
    SCOPED_TRACE(c.name);
    now_open(2);
    g_svc.sent_labels.clear();
    g_svc.flight_starts.clear();
    g_svc.shifts.clear();
    // Entry 17 decides whether the PAPT record is sent at all, and 17 is also the destination
    // expected of it.
    net.use_ip[17] = c.net_map;
    g_svc.start_ramp = c.start_ramp;
    // The caller's text is part of the condition: the flight starts for "select airport", while
    // the same window opened with "planet region" starts nothing.
    MACIBM_startwind(0, "select airport");
    ASSERT_EQ(g_svc.sent_labels.size(), c.sends);
    if (c.sends) {
      EXPECT_EQ(g_svc.sent_labels[0], "PAPT");
      EXPECT_EQ(g_svc.sent_lengths[0], 20);
      EXPECT_EQ(g_svc.sent_dests[0], 17);
      EXPECT_STREQ(g_svc.sent_papt.apt_ID, "KSBD");
      EXPECT_EQ(g_svc.sent_papt.type_start, 601);
      EXPECT_EQ(g_svc.sent_papt.lcl_rwy_ram, 0);
      EXPECT_EQ(g_svc.sent_papt.backwards, 0);
    }
    ASSERT_EQ(g_svc.shifts.size(), 1u);
    // Allows for rounding, since the runway's coordinates pass through float variables and arrive
    // as doubles.
    EXPECT_NEAR(g_svc.shifts[0].first, 34.1, 1e-5);
    EXPECT_NEAR(g_svc.shifts[0].second, -117.2, 1e-4);
    EXPECT_EQ(g_svc.flight_starts, (std::vector<std::pair<int, int>>{{608, c.placement}}));
  }
  // Any other caller starts nothing.
  g_svc.flight_starts.clear();
  MACIBM_startwind(0, "planet region");
  EXPECT_TRUE(g_svc.flight_starts.empty());
}

// The settings are applied when the window is left for another. Data output counts only from its
// first tab, and an axis with role 3 switches auto_coord_helos off on leaving the joystick window.
TEST_F(StartwindTest, LeavingTheDataAndJoystickWindowsAppliesTheirSettings) {
  struct leave_case {
    const char* name;
    int from, to, datW_tab, axis_role;
    int dataoutput, auto_coord;
  };
  const leave_case cases[] = {
      {"data output, first tab", 3, 0, 0, 0, 1, 1},
      {"data output, other tab", 3, 0, 2, 0, 0, 1},
      {"data output reopened", 3, 3, 0, 0, 0, 1},
      {"joystick with a collective", 14, 0, 0, 3, 0, 0},
      {"joystick without", 14, 0, 0, 2, 0, 1},
  };
  for (const leave_case& c : cases) {
    SCOPED_TRACE(c.name);
    now_open(c.from);
    g_svc.dataoutput = 0;
    g_svc.auto_coord_helos = 1;
    g_svc.datW_tab = c.datW_tab;
    // Uses axis 23, so a search of the axes that stopped early would miss the role.
    mnw.joy_AXIS_use[23] = c.axis_role;
    MACIBM_startwind(c.to, "test");
    EXPECT_EQ(g_svc.dataoutput, c.dataoutput);
    EXPECT_EQ(g_svc.auto_coord_helos, c.auto_coord);
  }
}

// The main view 0 and the id -1 both leave sounds running; the count moves only at window 7.
TEST_F(StartwindTest, SoundsStopOnlyForWindowsAboveTheMainView) {
  now_open(5);
  MACIBM_startwind(0, "test");
  EXPECT_EQ(g_svc.sound_stops, 0);
  MACIBM_startwind(-1, "initial init");
  EXPECT_EQ(g_svc.sound_stops, 0);
  MACIBM_startwind(7, "test");
  EXPECT_EQ(g_svc.sound_stops, 1);
}

// Reports that no event is waiting, so the event step in MACIBM_event_proc has no input to handle.
static bool no_events(plat_event_struct*) { return false; }

// After the language chooser has used up the first paint, the start screen gives way to the main
// view inside the frame loop: a tool's main view then shows the plain background, the simulator's
// keeps what it shows until its scene covers it.
TEST_F(StartwindTest, StartScreenGivesWayToTheMainViewBackground) {
  MACIBM_align_image_areas();
  MACIBM_set_event_source(no_events);
  for (int program : {PROG_CAMBREL, PROG_AVIORNA}) {
    SCOPED_TRACE(program);
    app_program = program;
    // Empty hooks for both programs, so the difference in the result comes from app_program alone.
    MACIBM_set_program_hooks(program_hooks_struct());
    // A recognisable value in the first pixel: still 7 afterwards means that the work area was not
    // filled.
    std::memset(scratch_array, 7, 4);
    // Window -1 is the start screen here, and a single MACIBM_event_proc call has to move on from
    // it to window 0.
    mnw.top_win = -1;
    MACIBM_event_proc();
    EXPECT_EQ(mnw.top_win, 0);
    // Worked out from the palette at run time, because start-up does not set entry 28 and the
    // background test above changes it. The cast cuts the fraction just as the fill does.
    const unsigned char border = static_cast<unsigned char>(col_rgb[28][0] * 255.0f);
    EXPECT_EQ(scratch_array[0], program == PROG_AVIORNA ? 7 : border);
  }
  // The event source is global, so no_events has to be taken out again before other tests run.
  MACIBM_set_event_source(nullptr);
}
