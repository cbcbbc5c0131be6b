// Meteodesk from start to exit under the virtual display, driven by scripted input: the shared
// runs every program gets, then the briefing as a user asks for it (typing into the airport
// lists, choosing the trainer in the open dialog, the altitude field, the Briefing button, the
// briefing file from the menu) and the start-up's choice of weather source.
#include "platform/plat_test_seams.h"
#include "tests/sim/gl/e2e_suite.h"

#include <cmath>
#include <cstring>

#include "apps/meteodesk/briefing.h"
#include "apps/meteodesk/meteodesk_app.h"
#include "apps/meteodesk/stg_struct.h"
#include "core/acf_struct.h"
#include "core/file_io.h"
#include "core/nav_data_struct.h"
#include "core/prefs_io.h"
#include "core/records_reset.h"
#include "shell/menu_commands.h"
#include "tests/support/global_guard.h"

namespace {

// It writes only the resolution file: the main preferences it reads are the simulator's. A tool
// never asks the version server.
const e2e::suite_row_struct kMeteodesk = {
    {"Meteodesk", PROG_METEODESK, MENU_CMD_QUIT_METEODESK, nullptr, 0, WinMain},
    nullptr, nullptr};

}  // namespace

INSTANTIATE_TEST_SUITE_P(, EndToEnd, ::testing::Values(kMeteodesk));

namespace {

using namespace e2e;

class MeteodeskRun : public EndToEndTest {};

constexpr int kParagraphColor = 40;
const std::string kBriefingFile = "Meteodesk.txt";
const std::string kSimPrefs = "Resources/Preferences/Corvessa 8 Aviorna.prf";

bool main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

std::string id_of(int i) {
  if (i < 0 || i >= static_cast<int>(vec_apt.size())) return "";
  return std::string(vec_apt[i].apt_id, strnlen(vec_apt[i].apt_id, sizeof vec_apt[i].apt_id));
}

void type_text(const std::string& text) {
  for (char c : text) {
    PLAT_push_us_key(c, PLAT_MOD_NONE, true);
    PLAT_push_us_key(c, PLAT_MOD_NONE, false);
  }
}

// The browser's row showing `name` in the frame just drawn (the list's names stand 40 right of the
// window's edge), or null.
const drawn_string_struct* listed(const std::string& name) {
  for (const drawn_string_struct& d : state().last_pass)
    if (d.text == name && std::fabs(d.x - (mnw.win_x + 40.0f)) < 1.0f) return &d;
  return nullptr;
}

void click_listed(const std::string& name) {
  const drawn_string_struct* d = listed(name);
  if (!d) return problem("the browser does not show " + name);
  click_at(d->x - mnw.win_x + 5.0f, d->y - mnw.win_y + 3.0f);
}

// The identifier search field of the list at x (both lists stand at y 615).
void click_id_field(float list_x) { click_at(list_x + 260.0f, 615.0f - 128.0f); }

std::string briefing_as_filed() {
  const mtd_briefing_struct& b = mtd_brief;
  return b.req + "\n\n" + b.dep + "\n\n" + b.enr1 + "\n\n" + b.enr2 + "\n\n" + b.enr3 + "\n\n" +
         b.arr + "\n\n";
}

// Every paragraph of the briefing in memory was drawn in the last frame, in the paragraph colour.
bool paragraphs_drawn() {
  const mtd_briefing_struct& b = mtd_brief;
  for (const std::string* p : {&b.req, &b.dep, &b.enr1, &b.enr2, &b.enr3, &b.arr})
    if (p->empty() || !last_frame_showed(*p, kParagraphColor)) return false;
  return true;
}

// Menu 300 and Return on its notice.
void file_the_briefing() {
  choose_from_menu_0(MTD_CMD_WRITE_BRIEFING, "the briefing file");
  add("the notice", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; }, [] {
    bool shown = false;
    for (const drawn_string_struct& d : state().last_pass)
      shown = shown || d.text.find("'Meteodesk.txt'") != std::string::npos;
    check(shown, "the notice does not name the file");
    press_return();
  });
}

std::string g_filed;  // the briefing file as the first run left it

// The flight time the request should give: the briefer's flat distance (60 nm a degree of
// latitude, 45 of longitude) at the cruise speed, plus 0.6 h, to the nearest tenth.
std::string expected_hours(double dlat, double dlon, double cruise_kts) {
  const double h = std::sqrt(dlat * 60.0 * dlat * 60.0 + dlon * 45.0 * dlon * 45.0) / cruise_kts + 0.6;
  const long tenths = std::lround(h * 10.0);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

TEST_F(MeteodeskRun, BriefingFromKsbdToCv01IsShownAndFiled) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_METEODESK);
    add("the screen", main_view, [] {
      check(stg.Vcruise == 250.0f && stg.alt == 5000.0f, "start values");
      check(std::string(veh[0].name) == "untitled.acf", std::string("aircraft ") + veh[0].name);
      click_at(830.0f, 600.0f);
    });
    // Without an aircraft chosen: untitled at 250 kt, from the first airport to itself.
    add("a briefing before anything is chosen", paragraphs_drawn, [] {
      const std::string& req = mtd_brief.req;
      check(req.find(", a untitled, planning a flight from ") != std::string::npos, req);
      check(req.find("estimating 0.6 hours enroute at 5000 feet") != std::string::npos, req);
      click_id_field(10.0f);
    });
    add("the departure list takes the keyboard", [] { return mtd_entry.entry_field[0] == 1; },
        [] { type_text("ksbd"); });
    add("KSBD is the departure", [] { return id_of(stg.dep_sel) == "KSBD"; }, [] {
      check(std::string(mtd_entry.dep_str_entry) == "KSBD",
            std::string("departure text ") + mtd_entry.dep_str_entry);
      click_id_field(350.0f);
    });
    add("the destination list takes the keyboard",
        [] { return mtd_entry.e == 1 && mtd_entry.entry_field[1] == 1 && main_view(); }, [] {
          check(mtd_entry.arr_str_entry[0] == 0, "the destination starts with an empty text");
          type_text("cv01");
        });
    add("CV01 is the destination", [] { return id_of(stg.arr_sel) == "CV01"; }, [] {
      check(std::string(mtd_entry.dep_str_entry) == "KSBD" &&
                std::string(mtd_entry.arr_str_entry) == "CV01",
            std::string("texts ") + mtd_entry.dep_str_entry + " / " + mtd_entry.arr_str_entry);
      check(id_of(stg.dep_sel) == "KSBD", "the departure moved to " + id_of(stg.dep_sel));
      // The aircraft button: the folder icon left of the file name at (700, 700).
      click_at(683.0f, 702.0f);
    });
    add("the open dialog in the aircraft folder",
        [] { return mnw.top_win == 998 && listed("General Aviation"); },
        [] { click_listed("General Aviation"); });
    add("General Aviation", [] { return mnw.top_win == 998 && listed("Trainer"); },
        [] { click_listed("Trainer"); });
    add("Trainer", [] { return mnw.top_win == 998 && listed("Trainer.acf"); },
        [] { click_listed("Trainer.acf"); });
    add("the trainer is chosen", [] { return main_view() && stg.Vcruise != 250.0f; }, [] {
      check(std::string(veh[0].name) == "Trainer.acf", std::string("aircraft ") + veh[0].name);
      check(veh[0].engn[0].engn_type == 0 || veh[0].engn[0].engn_type == 1,
            "the trainer is not a piston aircraft");
      check(std::fabs(stg.Vcruise - veh[0].Vno_kts * 0.75f * 1.1f) < 0.01f,
            "cruise " + std::to_string(stg.Vcruise));
      // The thousands digit of the altitude field at (800, 650): its upper half adds.
      click_at(815.0f, 660.0f);
    });
    add("6000 feet", [] { return stg.alt == 6000.0f; }, [] { click_at(815.0f, 645.0f); });
    add("5000 feet", [] { return stg.alt == 5000.0f; }, [] { click_at(830.0f, 600.0f); });
    add("the briefing is drawn", paragraphs_drawn, [] {
      const mtd_briefing_struct& b = mtd_brief;
      const vec_apt_struct& ksbd = vec_apt[stg.dep_sel];
      const vec_apt_struct& cv01 = vec_apt[stg.arr_sel];
      const std::string tail(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum));
      check(!tail.empty(), "the trainer has no tail number");
      const std::string req =
          "Hello, this is " + tail +
          ", a Trainer, planning a flight from San Bernardino International to Valley Regional. "
          "Estimated time of departure will be 1820 zulu, estimating " +
          expected_hours(cv01.rwy[0].lat - ksbd.rwy[0].lat, cv01.rwy[0].lon - ksbd.rwy[0].lon,
                         veh[0].Vno_kts * 0.75 * 1.1) +
          " hours enroute at 5000 feet, and requesting a standard.";
      check(b.req == req, "request: " + b.req);
      // KSBD's report: two layers, haze under seven miles, a gusting wind.
      for (const char* part :
           {"at 1750 zulu, San Bernardino International is reporting skies 2500 scattered, 8000 "
            "broken, visibility 3 miles in haze. ",
            "Temperature 24 C, dewpoint 8 C. ", "Wind 270 at 12 gust 18, barometric pressure 2992. "})
        check(b.dep.find(part) != std::string::npos, "departure: " + b.dep);
      check(b.arr.find("Valley Regional is reporting skies 1200 broken, 3000 overcast, visibility "
                       "2 miles in heavy  rain. ") != std::string::npos,
            "destination: " + b.arr);
      g_filed = briefing_as_filed();
    });
    file_the_briefing();
    add("the file is written and the new briefing shown",
        [] {
          return main_view() && fs::exists(state().tree + "/" + kBriefingFile) &&
                 paragraphs_drawn();
        },
        [] {
          const std::string file = TEST_read_file(state().tree + "/" + kBriefingFile);
          check(file == briefing_as_filed(), "the file differs from the screen");
          check(file != g_filed, "the file holds the briefing made before the command");
        });
    choose_from_menu_0(MTD_CMD_QUIT, "Quit");
    run_child(kMeteodesk.program, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string first = TEST_read_file(tree_ + "/" + kBriefingFile);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.rfind("Hello, this is ", 0), 0u);
  size_t breaks = 0;
  for (size_t at = first.find("\n\n"); at != std::string::npos; at = first.find("\n\n", at + 2))
    ++breaks;
  EXPECT_EQ(breaks, 6u);
  EXPECT_EQ(first.substr(first.size() - 2), "\n\n");
  // Nothing else of the program's is left beside the programs: no temporary file, no preferences
  // of its own.
  EXPECT_FALSE(fs::exists(tree_ + "/" + kSimPrefs));

  // Started again, the same command replaces the file whole (a longer file before it included).
  if (death_folder_class::in_parent())
    TEST_write_file(tree_ + "/" + kBriefingFile, first + std::string(5000, 'x'));
  auto again = [&] {
    reach_menu_bar(PROG_METEODESK);
    file_the_briefing();
    add("filed again", [] { return main_view() && paragraphs_drawn(); }, [] {
      check(TEST_read_file(state().tree + "/" + kBriefingFile) == briefing_as_filed(),
            "the file differs from the screen");
    });
    choose_from_menu_0(MTD_CMD_QUIT, "Quit");
    run_child(kMeteodesk.program, tree_);
  };
  EXPECT_EXIT(again(), ::testing::ExitedWithCode(0), "");
  const std::string second = TEST_read_file(tree_ + "/" + kBriefingFile);
  EXPECT_EQ(second.find('x' + std::string(4, 'x')), std::string::npos);
  EXPECT_EQ(second.rfind("Hello, this is ", 0), 0u);
  EXPECT_EQ(second.substr(second.size() - 2), "\n\n");
}

// The top folder refuses the file (as root no permission does, so the save seam fails it): the
// save alert, and the program goes on.
TEST_F(MeteodeskRun, FailedBriefingFileIsAnAlertAndTheProgramGoesOn) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_METEODESK);
    add("saves fail from now", main_view, [] { PLAT_set_save_fault(PLAT_FAULT_RENAME); });
    file_the_briefing();
    add("the save alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] {
          bool named = false;
          for (const drawn_string_struct& d : state().last_pass)
            named = named || d.text.find(kBriefingFile) != std::string::npos;
          check(named, "the save alert does not name the file");
          press_return();
        });
    add("the screen again with the new briefing", [] { return main_view() && paragraphs_drawn(); },
        [] {
          PLAT_set_save_fault(PLAT_FAULT_NONE);
          check(!fs::exists(state().tree + "/" + kBriefingFile), "a file was written");
        });
    choose_from_menu_0(MTD_CMD_QUIT, "Quit");
    run_child(kMeteodesk.program, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(tree_ + "/" + kBriefingFile));
  for (const auto& entry : fs::directory_iterator(tree_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Without reports and without the simulator's preferences there is no weather to brief with.
TEST_F(MeteodeskRun, NoWeatherSourceIsFatal) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    ASSERT_TRUE(fs::remove(tree_ + "/METAR.rwx"));
    ASSERT_FALSE(fs::exists(tree_ + "/" + kSimPrefs));
  }
  auto child = [&] {
    add("the fatal alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { click_at(mnw.win_dx / 2, 18.0f); });
    run_child(kMeteodesk.program, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(1), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  const size_t report = error_out.find("file: ");
  ASSERT_NE(report, std::string::npos) << error_out.substr(0, 300);
  const std::vector<std::string> lines = lines_of(error_out.substr(report));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_NE(lines[0].find("MTD_MAIN"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "I could not find an Aviorna prefs file or a Metar.rwx weather file!");
  EXPECT_EQ(lines[2], "In other words, I have no weather to give you a briefing with!");
  EXPECT_FALSE(lines[3].empty());
  for (const char* address : {"http", "www", "://", ".com", ".org", ".net", "@"})
    EXPECT_EQ(lines[3].find(address), std::string::npos) << lines[3];
  EXPECT_TRUE(lines[4].empty()) << lines[4];
}

// Without reports the simulator's preferences give the weather and name the aircraft, which is
// not read until the user chooses one.
TEST_F(MeteodeskRun, SimulatorPreferencesStandInForReports) {
  static std::string prefs_bytes;
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    ASSERT_TRUE(fs::remove(tree_ + "/METAR.rwx"));
    // The simulator's blocks through its own field list, then the rest of its 11498 bytes.
    global_guard_class guard;
    app_path = tree_ + "/";
    clear_acf(0);
    std::strcpy(veh[0].name, "Tanker.acf");
    std::strcpy(veh[0].path, (app_path + "Aircraft:Heavy Metal:Tanker:Tanker.acf").c_str());
    ASSERT_EQ(ouf_open(tree_ + "/" + kSimPrefs, FTYPE_PRF, PREFS_VERSION), 1);
    prefs_main_blocks_1_to_5(1, PREF_WRITE);
    ouf << std::string(11498 - 5 - 6613, '\0');
    ASSERT_EQ(ouf_close(), 1);
    clear_acf(0);
    prefs_bytes = TEST_read_file(tree_ + "/" + kSimPrefs);
    ASSERT_EQ(prefs_bytes.size(), 11498u);
  }
  auto child = [&] {
    reach_menu_bar(PROG_METEODESK);
    add("the screen", main_view, [] {
      check(std::string(veh[0].name) == "Tanker.acf", std::string("aircraft ") + veh[0].name);
      check(std::string(veh[0].path) == app_path + "Aircraft:Heavy Metal:Tanker:Tanker.acf",
            std::string("path ") + veh[0].path);
      check(stg.Vcruise == 250.0f, "cruise " + std::to_string(stg.Vcruise));
      click_at(830.0f, 600.0f);
    });
    add("a briefing from the settings", paragraphs_drawn, [] {
      check(mtd_brief.req.find(", a Tanker, ") != std::string::npos, mtd_brief.req);
      check(mtd_brief.z_time_str_depart.empty(), "a departure time without a report");
      PLAT_push_quit();
    });
    run_child(kMeteodesk.program, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(TEST_read_file(tree_ + "/" + kSimPrefs), prefs_bytes);
}
