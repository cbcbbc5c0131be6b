// Language set-up: which files are read for which language and program, the text file's entries
// and faults, the log line, and what a language switch in the simulator reloads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/stl_struct.h"
#include "shell/lang_texts.h"
#include "shell/lang_texts_internal.h"
#include "shell/menus.h"
#include "shell/text_ids.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

// The entries start on the third line, after the "I" and version lines. The closing -1 is left to
// the caller, so a test can leave it out on purpose.
std::string text_file(const std::string& entries) { return "I\n1 version\n" + entries; }
std::string menu_file(const std::string& blocks) { return "I\n1 version\nfree\n" + blocks; }

// The folder name on disk: the table's literal without its separator.
std::string disk_folder(int lang) {
  // Table entries end in a colon, so "korean:" becomes "korean". Taking the name from the table
  // keeps the folders on disk in step with the spelling the loader uses, "portugese" included. An
  // empty entry would make pop_back undefined.
  std::string f = LANG_FOLDERS[lang];
  f.pop_back();
  return f;
}

// Each test gets a new fixture and so its own folder tree and log. The program, language, hooks
// and glyph loader are process-wide, which is why TearDown puts them back by hand.
class LangTextsTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    app_program = PROG_AVIORNA;
    app_path = tmp_.path();
    // The loader's paths use colons while the helpers below write with slashes; both must name the
    // same folders under tmp_.
    men_path = app_path + "Resources:menus:";
    txt_path = app_path + "Resources:text:";
    // Every language folder exists from the start, so a test that lacks a file fails on the file
    // itself and not on its folder.
    for (int lang = 0; lang < LANG_COUNT; lang++) {
      std::filesystem::create_directories(tmp_ / ("Resources/menus/" + disk_folder(lang)));
      std::filesystem::create_directories(tmp_ / ("Resources/text/" + disk_folder(lang)));
    }
    xer.open(tmp_ / "Error.out");
    MACIBM_clear_menus(1);
  }
  void TearDown() override {
    // Closed here because tmp_ is destroyed only after TearDown, and the log lies inside it.
    xer.close();
    mnw.lang = LANG_ENGLISH;
    app_program = PROG_AVIORNA;
    MACIBM_set_lang_reset_hooks({});
    MACIBM_set_korean_glyph_loader(nullptr);
  }

  std::string menu_path(int lang, const std::string& file) {
    return tmp_ / ("Resources/menus/" + disk_folder(lang) + "/" + file);
  }
  std::string text_path(int lang, const std::string& file) {
    return tmp_ / ("Resources/text/" + disk_folder(lang) + "/" + file);
  }
  // Writes the menu and text file as a pair, since MACIBM_setupforlang stops the program when
  // either one cannot be opened.
  void put(int lang, const std::string& file, const std::string& blocks,
           const std::string& entries) {
    TEST_write_file(menu_path(lang, file), menu_file(blocks));
    TEST_write_file(text_path(lang, file), text_file(entries));
  }
  // The flush has to come first, or lines still in the stream's buffer would be absent from the
  // file read back. The log is opened once per test, so it holds the output of earlier loop passes
  // too.
  std::string log() { return xer.flush(), TEST_read_file(tmp_ / "Error.out"); }

  temp_folder_class tmp_;
};

}  // namespace

TEST_F(LangTextsTest, FolderTableAndFileNames) {
  EXPECT_STREQ(LANG_folder(LANG_KOREAN), "korean:");
  EXPECT_STREQ(LANG_folder(LANG_PORTUGUESE), "portugese:");
  // Values on both sides of the table fall back to English rather than index outside it.
  for (int bad : {-1, 7, 9, 1000}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LANG_is_valid(bad));
    EXPECT_STREQ(LANG_folder(bad), "english:");
  }
  EXPECT_STREQ(LANG_program_file(PROG_AVIORNA), "Aviorna.txt");
  EXPECT_STREQ(LANG_program_file(PROG_METEODESK), "Meteodesk.txt");
  EXPECT_STREQ(LANG_program_file(99), "Aviorna.txt");
}

TEST_F(LangTextsTest, EachProgramReadsItsOwnFilesOfTheChosenLanguage) {
  struct {
    int program;
    const char* file;
  } cases[] = {{PROG_AVIORNA, "Aviorna.txt"},
               {PROG_GEOWEAVE, "Geoweave.txt"},
               {PROG_HULLCRAFT, "Hullcraft.txt"},
               {PROG_METEODESK, "Meteodesk.txt"},
               {PROG_CAMBREL, "Cambrel.txt"}};
  // All programs' files are written in both languages before anything is loaded. A wrong choice
  // would therefore find a readable file and show up as the wrong text, because the French strings
  // carry their file name.
  for (const auto& c : cases) {
    put(LANG_ENGLISH, c.file, "0 File\n0 About\n\n", "600 Alert\n-1\n");
    put(LANG_FRENCH, c.file, std::string("0 Fichier ") + c.file + "\n0 A propos\n\n",
        std::string("600 Alerte ") + c.file + "\n0 zero\n1 un\n-1\n");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    app_program = c.program;
    mnw.lang = LANG_FRENCH;
    // The French file has no entry for this text, so it must come back empty: loading a language
    // wipes the old table instead of laying new entries over it.
    stl.text[TXT_ABOUT_TITLE] = "left from before";
    MACIBM_setupforlang(0);
    EXPECT_EQ(menu[0].menu_name, std::string("Fichier ") + c.file);
    EXPECT_EQ(menu[0].item[0].item_name, "A propos");
    EXPECT_EQ(stl.text[TXT_ALERT_TITLE], std::string("Alerte ") + c.file);
    EXPECT_EQ(stl.text[TXT_ABOUT_TITLE], "");
    // The entries are 600, 0 and 1, so the lowest unused number is 2; the gap below 600 counts,
    // not the highest number plus one.
    EXPECT_NE(log().find(text_path(LANG_FRENCH, c.file) + " lowest free text index=2\n\n"),
              std::string::npos);
  }
}

TEST_F(LangTextsTest, TextEntries) {
  // 600 characters go in and 499 come out. A plain cut would end in 'L', but the last character
  // kept must be the 'b' that ends the line.
  const std::string long_text = std::string(598, 'L') + "ab";
  // The entries mix blank lines, leading spaces, a tab after the number, a CR LF ending and
  // numbers out of order, none of which may leak into the texts. The line after -1 must not be
  // read.
  TEST_write_file(tmp_ / "t.txt",
                  text_file("\n612   About this program, with commas, kept\n\n"
                            "   385\tLoading\r\n"
                            "16 x\n"
                            "1399 last\n"
                            "602 " + long_text + "\n"
                            "-1\n"
                            "999 after the end\n"));
  // Filled beforehand so that the empty results for 999 and 0 prove the reader cleared them.
  std::vector<std::string> texts(STL_TEXTS, "stale");
  // The 0 is the lowest free number, not a success code: no entry here uses number 0.
  EXPECT_EQ(MACIBM_read_text_file(tmp_ / "t.txt", texts.data(), nullptr), 0);
  EXPECT_EQ(texts[TXT_ABOUT_TITLE], "About this program, with commas, kept");
  EXPECT_EQ(texts[TXT_PROGRESS_HEADLINE], "Loading");
  EXPECT_EQ(texts[TXT_WIN_VIEW_HELP], "x");
  EXPECT_EQ(texts[1399], "last");
  ASSERT_EQ(texts[TXT_ALERT_BUTTON].size(), 499u);
  EXPECT_EQ(texts[TXT_ALERT_BUTTON].back(), 'b');
  EXPECT_EQ(texts[999], "");
  EXPECT_EQ(texts[0], "");
}

TEST_F(LangTextsTest, LowestFreeNumber) {
  // Builds entries for an unbroken run, both ends included, and closes the list with -1.
  auto fill = [](int from, int to) {
    std::string s;
    for (int n = from; n <= to; n++) s += std::to_string(n) + " t\n";
    return s + "-1\n";
  };
  struct {
    const char* name;
    std::string entries;
    int lowest;
  } cases[] = {{"empty list", "-1\n", 0},
               {"0 to 9", fill(0, 9), 10},
               {"1 to 5", fill(1, 5), 0},
               {"every number", fill(0, STL_TEXTS - 1), LANG_NO_FREE_TEXT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEST_write_file(tmp_ / "t.txt", text_file(c.entries));
    std::vector<std::string> texts(STL_TEXTS);
    EXPECT_EQ(MACIBM_read_text_file(tmp_ / "t.txt", texts.data(), nullptr), c.lowest);
  }
  // Start-up logs it.
  put(LANG_ENGLISH, "Aviorna.txt", "0 File\n\n", fill(0, STL_TEXTS - 1));
  // The full table has no free number, and the log then shows 9999 in its place.
  mnw.lang = LANG_ENGLISH;
  MACIBM_setupforlang(0);
  EXPECT_NE(log().find(" lowest free text index=9999\n\n"), std::string::npos);
}

TEST_F(LangTextsTest, CheckersHearEveryFaultOfATextFile) {
  struct {
    const char* name;
    std::string bytes;  // empty: no file
    // Four lines per fault, in the order the reader meets them; "@" stands for the path of the
    // file. The case with two faults shows that reading goes on after the first, and that a
    // repeated number reports the text already stored, "Alert", not the newcomer "Again".
    std::vector<std::vector<std::string>> faults;
  } cases[] = {
      {"clean", text_file("600 Alert\n-1\n"), {}},
      {"no negative end", text_file("600 Alert\n601 Files\n"),
       {{"File-scanning error!", "", "file:", "@"}}},
      {"a word where a number belongs", text_file("600 Alert\nabc def\n-1\n"),
       {{"File-scanning error!", "", "file:", "@"}}},
      {"the same number twice, and a number past the table",
       text_file("600 Alert\n1400 too far\n600 Again\n601 Files\n-1\n"),
       {{"Too many text strings!", "", "", "@"},
        {"Trying to read a text string we already have!", "Alert", "", "@"}}},
      {"no file", "", {{"Could not open text file!", "@", "", ""}}},
      {"wrong version", "I\n2 version\n600 Alert\n-1\n", {{"Not a text file of version 1:", "@", "", ""}}},
  };
  const std::string path = tmp_ / "t.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the previous case's file, without which the "no file" case would read old bytes.
    std::filesystem::remove(path);
    if (!c.bytes.empty()) TEST_write_file(path, c.bytes);
    std::vector<std::string> texts(STL_TEXTS);
    std::vector<lang_fault_struct> faults;
    MACIBM_read_text_file(path, texts.data(), &faults);
    // Must be an ASSERT, since the loop below indexes the expected list by the reported faults.
    ASSERT_EQ(faults.size(), c.faults.size());
    for (size_t k = 0; k < faults.size(); k++) {
      EXPECT_EQ(faults[k].fatal, 1);
      for (int l = 0; l < 4; l++)
        EXPECT_EQ(faults[k].lines[l], c.faults[k][l] == std::string("@") ? path : c.faults[k][l]);
    }
  }
}

TEST_F(LangTextsTest, LanguageOutsideTheTableReadsEnglish) {
  put(LANG_ENGLISH, "Aviorna.txt", "0 File\n\n", "600 Alert\n-1\n");
  for (int bad : {-1, 7, 9}) {
    SCOPED_TRACE(bad);
    // Set again on each pass because MACIBM_setupforlang writes the corrected language back into
    // mnw.lang.
    mnw.lang = bad;
    stl.text[TXT_ALERT_TITLE].clear();
    MACIBM_setupforlang(0);
    EXPECT_EQ(mnw.lang, LANG_ENGLISH);
    EXPECT_EQ(stl.text[TXT_ALERT_TITLE], "Alert");
  }
}

// Record of hook and loader calls, at file level so that lambdas can use it without capturing. It
// outlives each test, so users clear it first.
std::vector<std::string> g_calls;

TEST_F(LangTextsTest, KoreanLoadsTheGlyphSheetAndConvertsTheMenus) {
  put(LANG_KOREAN, "Aviorna.txt", "0 1 128\n0 300 301\n\n", "600 Alert\n-1\n");
  g_calls.clear();
  MACIBM_set_korean_glyph_loader([](const std::string& path) { g_calls.push_back(path); });
  mnw.lang = LANG_KOREAN;
  MACIBM_setupforlang(0);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0], men_path + "korean:menu_text.png");
  // Two numbers become four bytes: 1 gives 01 02 and 128 gives 02 02.
  EXPECT_EQ(menu[0].menu_name, std::string("\x01\x02\x02\x02", 4));
  EXPECT_EQ(menu[0].item[0].is_korean, 1);
  EXPECT_EQ(menu[0].item[0].item_name, MENU_korean_bytes("300 301"));

  // Other languages never touch the sheet.
  g_calls.clear();
  put(LANG_SPANISH, "Aviorna.txt", "0 Archivo\n\n", "600 Alerta\n-1\n");
  mnw.lang = LANG_SPANISH;
  MACIBM_setupforlang(0);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(LangTextsTest, OnlyTheSimulatorsLanguageSwitchReloadsTheFlight) {
  lang_reset_hooks_struct hooks;
  // The hook notes the state at the moment it runs. The expected string shows that the aircraft's
  // name and path are already blank while the old texts are still loaded; the scenery hook then
  // sees the new ones.
  hooks.reload_aircraft = [] {
    g_calls.push_back(std::string("aircraft name=") + veh[0].name + " path=" + veh[0].path +
                      " text=" + stl.text[TXT_ALERT_TITLE]);
  };
  hooks.reload_scenery = [] { g_calls.push_back("scenery text=" + stl.text[TXT_ALERT_TITLE]); };
  hooks.restart_flight = [] { g_calls.push_back("flight"); };
  MACIBM_set_lang_reset_hooks(hooks);
  for (const char* f : {"Aviorna.txt", "Hullcraft.txt"})
    put(LANG_GERMAN, f, "0 Datei\n\n", "600 Warnung\n-1\n");

  // The hooks run only when both conditions hold, the simulator and a hard reset; the other two
  // cases drop one condition each. The texts are reloaded in all three.
  struct {
    const char* name;
    int program, hard_reset;
    std::vector<std::string> calls;
  } cases[] = {
      {"simulator switching languages", PROG_AVIORNA, 1,
       {"aircraft name= path= text=old", "scenery text=Warnung", "flight"}},
      {"simulator starting up", PROG_AVIORNA, 0, {}},
      {"a tool", PROG_HULLCRAFT, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    app_program = c.program;
    mnw.lang = LANG_GERMAN;
    stl.text[TXT_ALERT_TITLE] = "old";
    std::snprintf(veh[0].name, sizeof(veh[0].name), "%s", "Mine.acf");
    std::snprintf(veh[0].path, sizeof(veh[0].path), "%s", "Aircraft:Mine:Mine.acf");
    MACIBM_setupforlang(c.hard_reset);
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(stl.text[TXT_ALERT_TITLE], "Warnung");
  }
}

// ---- fatal alerts ------------------------------------------------------------------------------

using LangTextsDeathTest = LangTextsTest;

TEST_F(LangTextsDeathTest, FaultsOfTheLanguageFilesStopTheProgram) {
  // In this style the child process runs the test again from its start, so the set-up and the file
  // writes ahead of each EXPECT_DEATH happen there as well.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct {
    const char* name;
    const char* entries;  // null: no text file
    const char* message;
  } cases[] = {
      {"no negative end", "600 Alert\n", "File-scanning error!"},
      {"a number twice", "600 Alert\n600 Again\n-1\n",
       "Trying to read a text string we already have!.*Alert"},
      {"number 1400", "1400 too far\n-1\n", "Too many text strings!.*french/Aviorna.txt"},
      {"no text file", nullptr, "Could not open text file!.*text/french/Aviorna.txt"},
  };
  mnw.lang = LANG_FRENCH;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's text file so that the null case has none. The menu file stays
    // valid, which leaves the text file as the only cause of the stop.
    std::filesystem::remove(text_path(LANG_FRENCH, "Aviorna.txt"));
    TEST_write_file(menu_path(LANG_FRENCH, "Aviorna.txt"), menu_file("0 Fichier\n\n"));
    if (c.entries) TEST_write_file(text_path(LANG_FRENCH, "Aviorna.txt"), text_file(c.entries));
    EXPECT_DEATH(MACIBM_setupforlang(0), c.message);
  }
  // The last case left no text file, so both are now missing. The message expected is the menu's,
  // which means the menu file is met first.
  std::filesystem::remove(menu_path(LANG_FRENCH, "Aviorna.txt"));
  EXPECT_DEATH(MACIBM_setupforlang(0), "Cannot open file!.*menus/french/Aviorna.txt");
}
