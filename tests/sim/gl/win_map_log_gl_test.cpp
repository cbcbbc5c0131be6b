// The world map, logbook, flight-plan and help windows drawn at 1024 x 768 with the generated
// English texts: every text stays in its window and off other texts and controls, the
// instructions' tabs switch in the frame of the click, and the logbook's buttons keep the
// logbook in memory and on disk consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atc_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "flightmodel/world/logbook.h"
#include "platform/files.h"
#include "shell/btn_values.h"
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/sim/gl/win_gl_support.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"

namespace win_map_log_gl_test {

using legibility_probe::describe;
using legibility_probe::probe_class;
using legibility_probe::report_struct;

struct seen_string {
  float x, y;
  std::string text;
};
std::vector<seen_string>& strings() {
  static std::vector<seen_string> s;
  return s;
}
void record_string(int, float x, float y, const std::string& text, int) {
  strings().push_back({x, y, text});
}

struct browser_answer {
  int result = 0;
  std::string file, path;
  int calls = 0;
};
browser_answer& browser() {
  static browser_answer b;
  return b;
}
int test_browser(int, int, std::string* file, std::string* path) {
  ++browser().calls;
  if (!browser().result) return 0;
  *file = browser().file;
  *path = browser().path;
  return 1;
}
std::vector<alert_report_struct>& alerts() {
  static std::vector<alert_report_struct> a;
  return a;
}
void record_alert(const alert_report_struct& r) { alerts().push_back(r); }

// The box a wrapped text takes on the screen (x, y with the 2-D origin added).
legibility_probe::box_struct wrapped_box(float x, float y, const std::string& text, float dx) {
  struct ctx_struct {
    bool any = false;
    legibility_probe::box_struct b{};
  } ctx;
  OGL_layout_string(
      x, y, text, dx, CHARSET_PROP,
      [](void* c, const OGL_glyph_struct& g) {
        auto* k = static_cast<ctx_struct*>(c);
        const float w = chr_dx(static_cast<char>(g.cell)), h = 11.0f;
        if (!k->any) k->b = {g.x, g.y, g.x + w, g.y + h}, k->any = true;
        k->b.x1 = std::min(k->b.x1, g.x), k->b.y1 = std::min(k->b.y1, g.y);
        k->b.x2 = std::max(k->b.x2, g.x + w), k->b.y2 = std::max(k->b.y2, g.y + h);
      },
      &ctx);
  return ctx.b;
}

// The probe lays every text out on one line; texts the window wraps are taken out of its
// reports and checked here against the box they must stay in, wrapped as drawn.
std::vector<report_struct> unwrapped_reports(const std::vector<report_struct>& reports,
                                             const std::string& wrapped) {
  std::vector<report_struct> out;
  for (const report_struct& r : reports)
    if (r.text != wrapped) out.push_back(r);
  return out;
}
void expect_wrapped_inside(float x, float y, const std::string& text, float dx,
                           const legibility_probe::box_struct& room) {
  const legibility_probe::box_struct b = wrapped_box(x, y, text, dx);
  EXPECT_TRUE(legibility_probe::inside(b, room))
      << "\"" << text << "\" wrapped at " << legibility_probe::box_text(b) << " leaves "
      << legibility_probe::box_text(room);
}

class WinMapLogGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>();
    saved_->veh = veh[0], saved_->flt = flt[0], saved_->stg = stg, saved_->stl = stl;
    saved_->con = con, saved_->msc = msc, saved_->fpl = fpl, saved_->atc = atc;
    saved_->log_path = log_path;
    saved_apts_.swap(vec_apt);
    ASSERT_TRUE(WINGL_read_english_texts()) << "the generated English texts read cleanly";
    clear_acf(0);
    clear_flt(0);
    MACIBM_set_constants();  // units, the whole-degree tables and the palette, as at start-up
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    release();
    active_popup_code = select_popup_code = popup_menu_select = 0;
    old_browser_ = BTN_set_file_browser(&test_browser);
    old_alert_ = MACIBM_set_alert_display(&record_alert);
    browser() = browser_answer{};
    alerts().clear();
    strings().clear();
  }
  void TearDown() override {
    OGL_set_string_observer(nullptr);
    BTN_set_file_browser(old_browser_);
    MACIBM_set_alert_display(old_alert_);
    veh[0] = saved_->veh, flt[0] = saved_->flt, stg = saved_->stg, stl = saved_->stl;
    con = saved_->con, msc = saved_->msc, fpl = saved_->fpl, atc = saved_->atc;
    log_path = saved_->log_path;
    saved_apts_.swap(vec_apt);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    gl_shell_test_class::TearDown();
  }

  static void release() {
    mnw.mx = mnw.my = -1000.0f;
    mnw.mouse_clicked = mnw.now_dragging = 0;
  }
  static void open(int id, int title, float dx, float dy) { WINGL_open(id, title, dx, dy); }
  // One frame of the manager under the probe; every problem it finds.
  static std::vector<report_struct> probed(void (*manager)()) {
    probe_class probe;
    manager();
    EXPECT_FALSE(probe.texts().empty());
    return probe.check(probe_class::window_box());
  }
  // One frame with the mouse at (x, y), recording the strings drawn.
  static void frame(void (*manager)(), float x = -1000.0f, float y = -1000.0f, bool click = false,
                    bool drag = false) {
    strings().clear();
    OGL_set_string_observer(&record_string);
    mnw.mx = x, mnw.my = y;
    mnw.mouse_clicked = click;
    mnw.now_dragging = click || drag;
    manager();
    release();
    OGL_set_string_observer(nullptr);
  }
  static bool shown(const std::string& text) {
    for (const seen_string& s : strings())
      if (s.text == text) return true;
    return false;
  }
  static const seen_string* find(const std::string& text) {
    for (const seen_string& s : strings())
      if (s.text == text) return &s;
    return nullptr;
  }

  // A logbook of `entries` entries with the widest content the fields hold.
  static void wide_logbook(int entries) {
    msc.log_index = entries - 1;
    for (int e = 0; e < entries; ++e) {
      msc.log_date[e] = 261231;
      std::strcpy(msc.log_tail[e], "N172SP");
      std::strcpy(msc.log_acft[e], "Long Range Amphibious Transport Mk 2.ac");
      std::strcpy(msc.log_depa[e], "KSBD");
      std::strcpy(msc.log_dest[e], "KLAX");
      msc.log_numb_land[e] = 99;
      msc.log_flit_time[e] = msc.log_nigt_time[e] = 999.9f;
      msc.log_inst_time[e] = msc.log_xcnt_time[e] = 999.9f;
    }
  }

  // An airport KLAX with `runways` runways at (34, -118).
  static void arrival_airport(int runways) {
    vec_apt_struct a;
    std::strcpy(a.apt_id, "KLAX");
    const char* numbers[] = {"06L", "06R", "07L", "07R", "09", "18", "04", "22"};
    for (int r = 0; r < runways; ++r) {
      vec_rwy_struct w{};
      w.lat = 34.0f, w.lon = -118.0f;
      std::strncpy(w.num_str, numbers[r % 8], sizeof w.num_str);
      a.rwy.push_back(w);
    }
    vec_apt.push_back(a);
    flt[0].dob_lat = 34.0, flt[0].dob_lon = -118.0;
  }

 private:
  struct saved_struct {
    veh_struct veh;
    flt_struct flt;
    stg_struct stg;
    stl_struct stl;
    con_struct con;
    msc_struct msc;
    fpl_struct fpl;
    atc_struct atc;
    std::string log_path;
  };
  std::unique_ptr<saved_struct> saved_;
  std::vector<vec_apt_struct> saved_apts_;
  btn_file_browser_fn old_browser_ = nullptr;
  alert_display_fn old_alert_ = nullptr;
};

TEST_F(WinMapLogGl, LogbookIsLegibleWithFullRows) {
  open(19, TXT_WIN_LOGBOOK, 831.0f, 636.0f);
  wide_logbook(60);
  std::strcpy(msc.log_pilot, "Pilot With The Longest Name Of All 39ch");
  log_center_index = 0;
  const std::vector<report_struct> r = probed(manage_log);
  EXPECT_TRUE(r.empty()) << describe(r);
}

TEST_F(WinMapLogGl, FlightPlanIsLegibleWithTheLongestRequest) {
  open(24, TXT_WIN_FLIGHT_PLAN, 590.0f, 356.0f);
  arrival_airport(4);
  std::strcpy(veh[0].tailnum, "N172SP");
  std::strcpy(veh[0].name, "Long Range Amphibious Transport.acf");
  veh[0].Vne_kts = 999.0f;
  fpl.ifr = 1, fpl.mr = 1;
  std::strcpy(fpl.dep_id_str, "KSBD");
  std::strcpy(fpl.arr_id_str, "KLAX");
  fpl.cruise_alt = 99999;
  mnw.zulu_time = 23 * 3600 + 59 * 60;
  mnw.locl_time = 15 * 3600;
  std::vector<report_struct> r = probed(manage_pln);
  // The request is wrapped into the message panel along the window's foot.
  pln_request_struct q;
  q.locl_time = mnw.locl_time, q.zulu_time = mnw.zulu_time, q.ifr = 1, q.vfr = 0;
  q.tailnum = veh[0].tailnum, q.acf_name = veh[0].name, q.vne_kts = veh[0].Vne_kts;
  q.engn_type = veh[0].engn.empty() ? -1 : veh[0].engn[0].engn_type;
  q.dep_id = "KSBD", q.arr_id = "KLAX", q.cruise_ft = 99999.0f, q.fuel_hours = util_hours_fuel();
  const std::string request = PLN_request_text(q);
  r = unwrapped_reports(r, request);
  EXPECT_TRUE(r.empty()) << describe(r);
  expect_wrapped_inside(mnw.win_x + 20.0f, mnw.win_y + 80.0f, request, mnw.win_dx - 96.0f,
                        {mnw.win_x + 10.0f, mnw.win_y + 10.0f, mnw.win_x + mnw.win_dx - 10.0f,
                         mnw.win_y + 100.0f});
}

TEST_F(WinMapLogGl, InstructionsAndViewHelpAreLegible) {
  open(20, TXT_WIN_INSTRUCTIONS, 835.0f, 674.0f);
  for (int tab = 0; tab < 5; ++tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    stg.insW_tab = tab;
    const std::vector<report_struct> r = probed(manage_ins);
    EXPECT_TRUE(r.empty()) << describe(r);
  }
  open(22, TXT_WIN_VIEW_HELP, 500.0f, 270.0f);
  const std::string last =
      "If you want more control over your motion than just keyboard, see the file 'UDP "
      "Reference.html' in the 'Instructions' folder to see how to control Aviorna by UDP "
      "messages.";
  const std::vector<report_struct> r = unwrapped_reports(probed(manage_vew), last);
  EXPECT_TRUE(r.empty()) << describe(r);
  expect_wrapped_inside(mnw.win_x + 20.0f, mnw.win_y + 130.0f, last, mnw.win_dx - 40.0f,
                        legibility_probe::probe_class::window_box());
}

TEST_F(WinMapLogGl, WorldMapTextsAreLegible) {
  open(17, TXT_WIN_WORLD_MAP, 1020.0f, 750.0f);
  const std::vector<report_struct> r = probed(manage_wrl);
  EXPECT_TRUE(r.empty()) << describe(r);
}

TEST_F(WinMapLogGl, InstructionsTabClickShowsItsLinesAtOnce) {
  open(20, TXT_WIN_INSTRUCTIONS, 835.0f, 674.0f);
  stg.insW_tab = 0;
  frame(manage_ins);
  for (int i = 901; i <= 904; ++i) EXPECT_TRUE(shown(stl.text[i])) << i;
  const seen_string* first = find(stl.text[901]);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->y - mnw.win_y, 674.0f - 92.0f);

  // Find tab 4 by clicking along the tab row until it is chosen.
  bool chosen = false;
  for (float x = 0; x < 835.0f && !chosen; x += 20.0f)
    for (float y = 674.0f - 60.0f; y < 674.0f && !chosen; y += 10.0f) {
      stg.insW_tab = 0;
      frame(manage_ins, x, y, true);
      chosen = stg.insW_tab == 4;
    }
  ASSERT_TRUE(chosen);
  for (int i = 917; i <= 920; ++i) EXPECT_TRUE(shown(stl.text[i])) << i;
  EXPECT_FALSE(shown(stl.text[901]));

  stg.insW_tab = 9;  // no such tab: texts 0 to 3
  frame(manage_ins);
  EXPECT_FALSE(shown(stl.text[917]));
}

TEST_F(WinMapLogGl, ViewHelpShowsItsSixLines) {
  open(22, TXT_WIN_VIEW_HELP, 500.0f, 270.0f);
  frame(manage_vew);
  const float ys[] = {200, 180, 170, 160, 150, 130};
  const char* starts[] = {"Hit 'control-;'", "   Use a/s/d/w", "   Use r/f", "   Use the mouse",
                          "   Hold the SHIFT", "If you want more control"};
  for (int i = 0; i < 6; ++i) {
    bool found = false;
    for (const seen_string& s : strings())
      found |= s.text.rfind(starts[i], 0) == 0 && s.y - mnw.win_y == ys[i];
    EXPECT_TRUE(found) << starts[i];
  }
}

TEST_F(WinMapLogGl, FlightPlanFieldsTakeEffectInTheirFrameAndLeavingFilesThePlan) {
  open(24, TXT_WIN_FLIGHT_PLAN, 590.0f, 356.0f);
  arrival_airport(4);
  program_hooks_struct h = MACIBM_program_hooks();
  h.window_size = MACIBM_sim_window_size;
  h.switch_effects = MACIBM_sim_switch_effects;
  MACIBM_set_program_hooks(h);
  fpl = fpl_struct{};
  fpl.ifr = 1;
  fpl.cruise_alt = 5000;
  auto request_has = [](const std::string& part) {
    for (const seen_string& s : strings())
      if (s.text.find("Proposed departure time") != std::string::npos)
        return s.text.find(part) != std::string::npos;
    return false;
  };

  // Rules: turning VFR on turns IFR off; turning it off again leaves both off.
  frame(manage_pln, 100.0f, 299.0f, true);
  EXPECT_EQ(fpl.vfr, 1);
  EXPECT_EQ(fpl.ifr, 0);
  frame(manage_pln, 100.0f, 299.0f, true);
  EXPECT_EQ(fpl.vfr, 0);
  EXPECT_EQ(fpl.ifr, 0);

  // The altitude's top digit clicked up: the request of that frame already says so, and the
  // plan holds it after the frame.
  frame(manage_pln, 265.0f, 265.0f, true);
  EXPECT_TRUE(request_has("cruising at 15000 feet"));
  EXPECT_EQ(fpl.cruise_alt, 15000);

  // Typing into the arrival field: the plan holds the identifier upper-cased, and the window
  // is left right after that frame: the plan is filed to that airport.
  ASSERT_EQ(fpl.onfile, 0);
  mnw.entry_field = 1;
  std::strcpy(C_s_input, "klax");
  frame(manage_pln);
  mnw.entry_field = -1;
  EXPECT_STREQ(fpl.arr_id_str, "KLAX");
  EXPECT_TRUE(request_has("direct to KLAX"));
  MACIBM_startwind(0, "");
  EXPECT_EQ(fpl.onfile, 1);
  EXPECT_EQ(atc.plan_apt_wrl, static_cast<int>(vec_apt.size()) - 1);
}

class WinLogbookButtons : public WinMapLogGl {
 protected:
  void SetUp() override {
    WinMapLogGl::SetUp();
    // A folder of this test's own: shards of other processes run the same seed at the same time.
    dir_ = std::filesystem::path(folder_.path());
    log_path = folder_.path();
    LOGBOOK_reset_state();
    open(19, TXT_WIN_LOGBOOK, 831.0f, 636.0f);
    std::memset(msc.log_pilot, 0, sizeof msc.log_pilot);
    std::strcpy(msc.log_pilot, "Current.txt");
    wide_logbook(3);
    log_center_index = 0;
  }
  std::string in_folder(const std::string& name) const { return (dir_ / name).string(); }
  // Clicks a button of the top row at x.
  static void press(float x) { frame(manage_log, x, 600.0f, true); }
  // A logbook file of `entries` entries under `name`, written through the logbook itself.
  void write_other(const std::string& name, int entries) {
    char pilot[MSC_LOG_PILOT_CHARS];
    std::memcpy(pilot, msc.log_pilot, sizeof pilot);
    const int index = msc.log_index;
    std::memset(msc.log_pilot, 0, sizeof msc.log_pilot);
    std::strcpy(msc.log_pilot, name.c_str());
    msc.log_index = entries - 1;
    logbook_write();
    std::memcpy(msc.log_pilot, pilot, sizeof pilot);
    msc.log_index = index;
  }

  temp_folder_class folder_;
  std::filesystem::path dir_;
};

TEST_F(WinLogbookButtons, OpenWritesTheCurrentThenReadsTheChosen) {
  write_other("Other.txt", 1);
  browser() = {1, "Other.txt", in_folder("Other.txt")};
  press(80.0f);
  EXPECT_EQ(browser().calls, 1);
  EXPECT_TRUE(PLAT_file_exists(in_folder("Current.txt")));
  EXPECT_STREQ(msc.log_pilot, "Other.txt");
  EXPECT_EQ(msc.log_index, 0);
  frame(manage_log);
  EXPECT_TRUE(shown("Other.txt"));
  EXPECT_TRUE(alerts().empty());
}

TEST_F(WinLogbookButtons, CancelledOrRefusedChoicesChangeNothing) {
  struct refusal {
    const char* what;
    float button;
    browser_answer answer;
    size_t alerts;
  };
  const std::string long_name(45, 'a');
  const refusal cases[] = {
      {"open cancelled", 80.0f, {0, "", "", 0}, 0},
      {"new cancelled", 202.0f, {0, "", "", 0}, 0},
      {"name too long", 80.0f, {1, long_name, in_folder(long_name), 0}, 1},
      {"new, name too long", 202.0f, {1, long_name, in_folder(long_name), 0}, 1},
      {"outside the folder", 80.0f, {1, "Other.txt", "/tmp/elsewhere/Other.txt", 0}, 1},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    alerts().clear();
    browser() = c.answer;
    press(c.button);
    EXPECT_EQ(browser().calls, 1);
    EXPECT_STREQ(msc.log_pilot, "Current.txt");
    EXPECT_EQ(msc.log_index, 2);
    EXPECT_EQ(alerts().size(), c.alerts);
    EXPECT_FALSE(PLAT_file_exists(in_folder("Current.txt")));
  }
}

TEST_F(WinLogbookButtons, NewWritesTheCurrentAndStartsEmpty) {
  browser() = {1, "Fresh.txt", in_folder("Fresh.txt")};
  press(202.0f);
  EXPECT_TRUE(PLAT_file_exists(in_folder("Current.txt")));
  EXPECT_STREQ(msc.log_pilot, "Fresh.txt");
  EXPECT_EQ(msc.log_index, 0);
  EXPECT_TRUE(alerts().empty());

  // A new logbook onto an existing one is refused.
  write_other("Taken.txt", 2);
  browser() = {1, "Taken.txt", in_folder("Taken.txt")};
  press(202.0f);
  EXPECT_EQ(alerts().size(), 1u);
  EXPECT_STREQ(msc.log_pilot, "Fresh.txt");
  EXPECT_EQ(msc.log_index, 0);
}

TEST_F(WinLogbookButtons, TopRowIsHeldWithinAShorterLogbook) {
  wide_logbook(100);
  log_center_index = 30;
  msc.log_index = 0;  // a logbook of one entry loaded after a long one
  frame(manage_log);
  EXPECT_EQ(log_center_index, 0);
  // The row of the one entry shows at the top.
  bool tail = false;
  for (const seen_string& s : strings()) tail |= s.text == "N172SP" && s.y - mnw.win_y == 540.0f;
  EXPECT_TRUE(tail);
}

TEST_F(WinLogbookButtons, DraggingTheBarMovesTheFirstRow) {
  wide_logbook(101);
  for (int e = 0; e <= 100; ++e) std::snprintf(msc.log_tail[e], 7, "T%05d", e);
  log_center_index = 0;
  // Half-way down the bar: the top row goes half-way through the entries.
  frame(manage_log, 816.0f, 301.0f, false, true);
  EXPECT_EQ(log_center_index, 50);
  frame(manage_log);
  const seen_string* top = find("T00050");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->y - mnw.win_y, 540.0f);
  EXPECT_EQ(find("T00049"), nullptr);
}

}  // namespace win_map_log_gl_test
