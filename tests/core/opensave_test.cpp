// The file browser's model: listing, classification, start folders, drop-down, recorder peek and
// the decision of a frame, on folder trees made by each test.
#include "core/opensave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/opensave_internal.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Keeps the browser's globals of one test to itself.
struct browser_scope {
  // The copies are taken when the scope object is built, so it has to be declared before a test
  // assigns any of these paths. The destructor then puts them back even when an ASSERT leaves the
  // test early.
  std::string saved_app = app_path, saved_wrk = wrk_path, saved_acf = acf_path,
              saved_bmp = bmp_path, saved_sit = sit_path;
  ~browser_scope() {
    sit_path = saved_sit;
    app_path = saved_app;
    wrk_path = saved_wrk;
    acf_path = saved_acf;
    bmp_path = saved_bmp;
    // Asking for the comment of an empty path replaces the remembered path and text. Without it, a
    // later test that highlights the same path could get this test's description instead of a
    // fresh read.
    opensave_fdr_comment("");
  }
};

void make_file(const std::string& path, const std::string& bytes = "x") {
  // Missing parent folders are created first, so a test can name a nested file such as
  // cockpit/-PANELS-/deep/Panel2.png in one call.
  fs::create_directories(fs::path(path).parent_path());
  TEST_write_file(path, bytes);
}

struct listed_struct {
  std::vector<std::string> names;
  std::vector<int> types;
};

// Lists wrk_path, which the caller sets beforehand, and copies the entries out of the global
// tables, because the next listing overwrites them. Only the first n slots are read.
listed_struct list(int file_type) {
  listed_struct l;
  const int n = opensave_getitems(file_type);
  for (int i = 0; i < n; ++i) {
    l.names.push_back(g_file[i]);
    l.types.push_back(g_file_type[i]);
  }
  return l;
}

using names = std::vector<std::string>;

}  // namespace

TEST(OpensaveListing, KeepsFoldersAndTheCodesFilesInByteOrder) {
  browser_scope scope;
  temp_folder_class tmp;
  for (const char* f : {"b.acf", "A.ACF", ".hidden", "notes.txt"}) make_file(tmp / f);
  fs::create_directory(tmp / "Sub");
  app_path = tmp.path();
  wrk_path = tmp.path();

  struct case_struct {
    int file_type;
    names want;
    std::vector<int> types;
  };
  // Folders pass every filter here with type 1, while the dot file is left out even under
  // FTYPE_ANY. Byte order puts 'A' (0x41) before 'S' (0x53) before 'b' (0x62), so folders are
  // mixed in with the files rather than grouped.
  const case_struct cases[] = {
      {FTYPE_ACF, {"A.ACF", "Sub", "b.acf"}, {2, 1, 2}},
      {FTYPE_ANY, {"A.ACF", "Sub", "b.acf", "notes.txt"}, {2, 1, 2, 10}},
      {FTYPE_TXT, {"Sub", "notes.txt"}, {1, 10}},
      {FTYPE_AFL, {"Sub"}, {1}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.file_type);
    const listed_struct l = list(c.file_type);
    EXPECT_EQ(l.names, c.want);
    EXPECT_EQ(l.types, c.types);
  }
  const int n = opensave_getitems(FTYPE_ACF);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(g_path[0], tmp / "A.ACF");
  // A folder's path ends in a slash, so it can be assigned to wrk_path as it is. g_path runs
  // parallel to g_file: slot 1 is Sub in both.
  EXPECT_EQ(g_path[1], tmp / "Sub/");
}

TEST(OpensaveListing, ExtensionsClassifyWhateverTheirCase) {
  struct case_struct {
    const char* name;
    int code;
  };
  // The whole extension has to match: "plane.acfx" gives 0 although it begins like .acf, and "afl"
  // gives 0 because it has no dot. A name that is nothing but an extension, ".acf", still gets its
  // code.
  const case_struct cases[] = {
      {"wing.afl", 3},  {"WING.AFL", 3}, {"gun.wpn", 4},   {"plane.acf", 2}, {"tree.obj", 5},
      {"x.sit", 8},     {"x.smo", 9},    {"log.txt", 10},  {"trip.fms", 11}, {"a.tra", 12},
      {"a.car", 13},    {"a.spa", 14},   {"a.reg", 15},    {"beep.wav", 16}, {"sky.png", 17},
      {"SKY.BMP", 17},  {"tile.env", 18}, {"trip.fdr", 7}, {"trip.Fdr", 7},  {"afl", 0},
      {".acf", 2},      {"plane.acfx", 0}, {"readme", 0},  {"x.jpg", 0},     {"", 0},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(opensave_ext_code(c.name), c.code);
  }
}

TEST(OpensaveListing, TakeitJudgesOneEntryOfTheTables) {
  browser_scope scope;
  struct case_struct {
    const char* name;
    int is_folder;
    int file_type;
    int taken;
    int type_after;
  };
  // An empty name is refused even under FTYPE_ANY, and so is a folder whose name starts with a
  // dot. A file of unknown type is different: "readme" is taken under FTYPE_ANY and keeps code 0.
  const case_struct cases[] = {
      {"Old.acf", 1, FTYPE_ACF, 1, 2},  // a folder named like a file is a file of that code
      {"Old.acf", 1, FTYPE_AFL, 0, 2},
      {"Sub", 1, FTYPE_AFL, 1, 1},
      {".git", 1, FTYPE_ANY, 0, 1},
      {"", 0, FTYPE_ANY, 0, 0},
      {"x.afl", 0, FTYPE_AFL, 1, 3},
      {"x.afl", 0, FTYPE_ANY, 1, 3},
      {"x.afl", 0, FTYPE_ACF, 0, 3},
      {"readme", 0, FTYPE_ANY, 1, 0},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    g_file[5] = c.name;
    // The type slot is both input and output: it goes in as 1 for a folder or 0 for a file, and
    // opensave_takeit replaces it with the type code. "x.afl" goes in with 0 and comes out with 3.
    g_file_type[5] = c.is_folder;
    EXPECT_EQ(opensave_takeit(5, c.file_type), c.taken);
    // The type is checked only for entries that are taken, so the value left in the slot of a
    // refused entry is not part of what this test fixes.
    if (c.taken) {
      EXPECT_EQ(g_file_type[5], c.type_after);
    }
  }
}

TEST(OpensaveListing, FolderNamedLikeAFileIsListedAsThatFile) {
  browser_scope scope;
  temp_folder_class tmp;
  fs::create_directory(tmp / "Old.acf");
  wrk_path = tmp.path();
  // This goes through a real directory on disk, so it also covers the step from the folder scan to
  // the type table: the entry must arrive as 2, not as the folder code 1.
  const listed_struct l = list(FTYPE_ACF);
  EXPECT_EQ(l.names, names{"Old.acf"});
  EXPECT_EQ(l.types, std::vector<int>{2});
}

TEST(OpensaveListing, InstrumentArtLeavesOutLayersAndPanelBackgrounds) {
  browser_scope scope;
  temp_folder_class tmp;
  app_path = tmp.path();
  // The colon form here and the slash form on the next line name the same folder. The listing has
  // to bring them together to tell where the panel folder lies.
  bmp_path = app_path + "Resources:bitmaps:";
  const std::string bmp = tmp / "Resources/bitmaps/";
  for (const char* f : {"gauge.png", "gauge-2.png", "GAUGE-3.PNG", "knob-1.bmp", "dial-4.Bmp",
                        "dial-5.png", "dial-12.png", "notes.txt", "plane.acf"})
    make_file(bmp + f);
  make_file(bmp + "cockpit/-PANELS-/Panel.png");
  make_file(bmp + "cockpit/-PANELS-/deep/Panel2.png");
  make_file(bmp + "cockpit/dial.png");

  wrk_path = bmp;
  // The names ending in -1 to -4 before the extension drop out in either letter case, while dial-5
  // stays. dial-12 stays too, because its last digit does not directly follow the hyphen. Byte
  // order puts it before dial-5, since '1' sorts before '5'.
  EXPECT_EQ(list(OPENSAVE_INSTRUMENT_ART).names,
            (names{"cockpit", "dial-12.png", "dial-5.png", "gauge.png"}));
  wrk_path = bmp + "cockpit/";
  // Seen from its parent, -PANELS- is still listed as a folder; its contents are left out only
  // once the working folder is inside it.
  EXPECT_EQ(list(OPENSAVE_INSTRUMENT_ART).names, (names{"-PANELS-", "dial.png"}));
  for (const char* inside : {"cockpit/-PANELS-/", "cockpit/-PANELS-/deep/"}) {
    SCOPED_TRACE(inside);
    wrk_path = bmp + inside;
    // The first of these folders also holds the sub-folder "deep", so a count of 0 means that
    // folders are left out here as well as images. The second shows that the rule reaches below
    // -PANELS- itself.
    EXPECT_EQ(opensave_getitems(OPENSAVE_INSTRUMENT_ART), 0);
    EXPECT_GT(opensave_getitems(FTYPE_IMG), 0) << "the images are there for other listings";
  }
}

TEST(OpensaveListing, UnreadableFolderListsNothingAndClearsTheLastListing) {
  browser_scope scope;
  temp_folder_class tmp;
  for (const char* f : {"a.txt", "b.txt", "c.txt"}) make_file(tmp / f);
  wrk_path = tmp.path();
  ASSERT_EQ(opensave_getitems(FTYPE_ANY), 3);
  wrk_path = tmp / "missing/";
  EXPECT_EQ(opensave_getitems(FTYPE_ANY), 0);
  // A count of 0 is not enough: the three slots filled by the earlier listing must be blank too,
  // so that code indexing the tables cannot pick up a name from the previous folder.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_file[i], "");
    EXPECT_EQ(g_path[i], "");
  }
  wrk_path = tmp / "a.txt/";  // a file, not a folder
  EXPECT_EQ(opensave_getitems(FTYPE_ANY), 0);
}

TEST(OpensaveListing, CapsAtTheFirstThousandNamesInByteOrder) {
  browser_scope scope;
  temp_folder_class tmp;
  for (int i = 0; i < 1005; ++i) {
    char name[16];
    // Zero padding makes byte order equal to number order; without it "f1000.txt" would sort
    // before "f2.txt" and the expected first and last names would be wrong.
    std::snprintf(name, sizeof name, "f%04d.txt", i);
    make_file(tmp / name, "");
  }
  wrk_path = tmp.path();
  ASSERT_EQ(opensave_getitems(FTYPE_ANY), FILE_LIST_MAX);
  EXPECT_EQ(g_file[0], "f0000.txt");
  // Names f1000 to f1004 are the ones dropped. A file system promises no order for its entries, so
  // the cap has to apply to the sorted names; cutting while reading could lose an early one.
  EXPECT_EQ(g_file[FILE_LIST_MAX - 1], "f0999.txt");
}

TEST(OpensaveListing, SortsBytesAboveAsciiAfterItAndFollowsFolderLinks) {
  browser_scope scope;
  temp_folder_class tmp;
  // The first byte, 0xC3, must compare as unsigned to land after 'z' (0x7A). Compared as a signed
  // char it would be negative and sort ahead of "Zulu.acf".
  make_file(tmp / "\xC3\xA9t\xC3\xA9.acf");  // UTF-8 "été.acf"
  make_file(tmp / "zulu.acf");
  make_file(tmp / "Zulu.acf");
  fs::create_directory(tmp / "real");
  fs::create_directory_symlink(tmp / "real", tmp / "link");
  wrk_path = tmp.path();
  const listed_struct l = list(FTYPE_ACF);
  EXPECT_EQ(l.names, (names{"Zulu.acf", "link", "real", "zulu.acf", "\xC3\xA9t\xC3\xA9.acf"}));
  EXPECT_EQ(l.types, (std::vector<int>{2, 1, 1, 2, 2}));
}

TEST(OpensaveListing, FollowsFilesAppearingAndVanishing) {
  browser_scope scope;
  temp_folder_class tmp;
  make_file(tmp / "a.sit");
  wrk_path = tmp.path();
  // Each call reads the folder again, so a file added or removed between two calls shows up in the
  // next listing even though wrk_path has not changed.
  EXPECT_EQ(list(FTYPE_SIT).names, names{"a.sit"});
  make_file(tmp / "b.sit");
  EXPECT_EQ(list(FTYPE_SIT).names, (names{"a.sit", "b.sit"}));
  fs::remove(tmp / "a.sit");
  EXPECT_EQ(list(FTYPE_SIT).names, names{"b.sit"});
}

TEST(OpensaveStart, FixedFoldersForSomeCodesTheWorkingFolderForOthers) {
  browser_scope scope;
  app_path = "/inst/";
  // Fixed folders are written with colons and come back with slashes, so "Aircraft:" becomes
  // "Aircraft/". The working folder must skip that conversion, or its level "x:y" would turn into
  // two levels.
  acf_path = app_path + "Aircraft:";
  sit_path = app_path + "Output:situations:";
  wrk_path = "/inst/Airfoils/x:y/";
  EXPECT_EQ(opensave_start_folder(FTYPE_ACF), "/inst/Aircraft/");
  EXPECT_EQ(opensave_start_folder(FTYPE_AFL), "/inst/Airfoils/x:y/")
      << "a folder reached by browsing is a real name and stays as it is";
  EXPECT_EQ(opensave_start_folder(FTYPE_ANY), wrk_path);
  EXPECT_EQ(opensave_start_folder(FTYPE_SIT), "/inst/Output/situations/");
}

TEST(OpensaveDropdown, ListsTheInstallationTheLevelsAndTheSubFolders) {
  browser_scope scope;
  temp_folder_class tmp;
  app_path = tmp.path();
  const std::string old = tmp / "My-Planes/Old/";
  fs::create_directories(old + "Sub-A");
  fs::create_directories(old + "a|b");
  make_file(old + "x.acf");
  wrk_path = old;
  const int n = opensave_getitems(FTYPE_ACF);
  ASSERT_EQ(n, 3);

  opensave_dropdown_struct d;
  opensave_dropdown(FTYPE_ACF, n, &d);
  // A hyphen separates the items in C_list, so hyphens inside names are shown as spaces, and '|'
  // is shown as '!'. The shown text therefore cannot be used as a path; pop_wrk_path holds the
  // real folder at the same index. The file x.acf counts towards n but gets no item.
  EXPECT_EQ(d.C_list, "Corvessa folder-My Planes-Old-Sub A-a!b");
  EXPECT_EQ(d.pop_wrk_path, (names{app_path, tmp / "My-Planes/", old, old + "Sub-A/",
                                   old + "a|b/"}));
  ASSERT_EQ(d.staircase.size(), 2u);
  EXPECT_EQ(d.staircase[0].name, "My Planes");
  // Each deeper level adds 10 to x and takes 10 from y: 30 and 405 for the first, 40 and 395 for
  // the second. The installation folder has an item in the list but no step here.
  EXPECT_EQ(d.staircase[0].x, 30.0f);
  EXPECT_EQ(d.staircase[0].y, 405.0f);
  EXPECT_EQ(d.staircase[1].name, "Old");
  EXPECT_EQ(d.staircase[1].x, 40.0f);
  EXPECT_EQ(d.staircase[1].y, 395.0f);
  // The items are the installation at 0, My-Planes at 1 and Old at 2. The result is 2 whatever
  // index is passed in, as the next call with 17 shows.
  EXPECT_EQ(opensave_dropdown_level(d, 0), 2) << "the item of the working folder is shown";
  EXPECT_EQ(opensave_dropdown_level(d, 17), 2);

  // The '|' folder is entered by its real name.
  wrk_path = d.pop_wrk_path[4];
  make_file(wrk_path + "in.acf");
  EXPECT_EQ(list(FTYPE_ACF).names, names{"in.acf"});

  // A recorder listing shows its description where the staircase stands.
  wrk_path = old;
  ASSERT_EQ(opensave_getitems(FTYPE_FDR), 2);
  opensave_dropdown(FTYPE_FDR, 2, &d);
  // Without the levels the list has three items, so the index 7 passed below is brought down to
  // the last one, 2.
  EXPECT_EQ(d.C_list, "Corvessa folder-Sub A-a!b");
  EXPECT_TRUE(d.staircase.empty());
  EXPECT_EQ(opensave_dropdown_level(d, 7), 2) << "no item is the working folder: kept in range";
}

TEST(OpensaveDropdown, FolderWithAColonIsOneLevelAndCanBeEntered) {
  browser_scope scope;
  temp_folder_class tmp;
  app_path = tmp.path();
  fs::create_directories(tmp / "x:y");
  make_file(tmp / "x:y/in.acf");
  wrk_path = app_path;
  ASSERT_EQ(opensave_getitems(FTYPE_ACF), 1);
  // Window 998 with a click on entry 0, the only one listed. The returned path goes straight into
  // wrk_path, so the colon in "x:y" has to survive both the decision and the listing after it.
  const opensave_step_struct step =
      opensave_decide(998, 1, 0, true, false, false, "", "");
  ASSERT_EQ(step.action, OPENSAVE_ENTER);
  wrk_path = step.path;
  EXPECT_EQ(list(FTYPE_ACF).names, names{"in.acf"});
  opensave_dropdown_struct d;
  opensave_dropdown(FTYPE_ACF, 1, &d);
  ASSERT_EQ(d.staircase.size(), 1u);
  EXPECT_EQ(d.staircase[0].name, "x:y");
}

TEST(OpensaveDropdown, StaysWithinTheListWidgetsLimits) {
  browser_scope scope;
  temp_folder_class tmp;
  app_path = tmp.path();
  wrk_path = app_path;
  // Each name repeats a different letter 99 times, which keeps the ten folders distinct; with its
  // separator each adds 100 characters to the list.
  for (int i = 0; i < 10; ++i) fs::create_directory(tmp / (std::string(99, 'a' + i)));
  const int n = opensave_getitems(FTYPE_ANY);
  ASSERT_EQ(n, 10);
  opensave_dropdown_struct d;
  opensave_dropdown(FTYPE_ANY, n, &d);
  // "Corvessa folder-" is 16 characters, each folder 100: four fit under 500, a fifth would not.
  EXPECT_EQ(d.pop_wrk_path.size(), 5u);
  EXPECT_LT(d.C_list.size(), 500u);

  // A working folder 400 levels deep: the items stop at 300, deeper levels left out.
  wrk_path = app_path;
  for (int i = 0; i < 400; ++i) wrk_path += "d/";
  // The "d" folders are not created on disk: the levels come from the text of wrk_path alone. With
  // a count of 0 no sub-folders are added, so the 300 items are the installation and 299 levels.
  opensave_dropdown(FTYPE_ANY, 0, &d);
  EXPECT_EQ(d.pop_wrk_path.size(), 300u);
  EXPECT_EQ(d.staircase.size(), 299u);
  EXPECT_EQ(d.pop_wrk_path.back(), app_path + [] {
    std::string s;
    for (int i = 0; i < 299; ++i) s += "d/";
    return s;
  }());
}

TEST(OpensaveFdrPeek, FindsTheDescriptionAndStopsQuietly) {
  browser_scope scope;
  temp_folder_class tmp;
  alert_recorder_class alerts;
  struct case_struct {
    const char* name;
    std::string bytes;
    std::string want;
  };
  // The first letter decides whether the file counts as a recording: 'I' and 'A' pass, and a file
  // holding just "I" yields an empty description rather than OPENSAVE_NOT_FDR. After the version
  // line, the text of the first COMM record is returned, without leading blanks and ending at a
  // comma, a line end or the end of the file.
  const case_struct cases[] = {
      {"description among records", "I\r\n1 version\r\nACFT,Aircraft/a.acf\r\nCOMM,Test flight\r\n"
                                    "DATA,1,2,3\r\n", "Test flight"},
      {"no final line end", "I\n1\nTAIL,N123\nCOMM,Test flight", "Test flight"},
      {"key in lower case, text to the comma", "A\n1\ncomm,  first part,second\n", "first part"},
      {"first description wins", "I\n1\nCOMM,one\nCOMM,two\n", "one"},
      {"version line with its word", "I\r\n1 version\r\nCOMM,after\r\n", "after"},
      {"blank lines before a key", "I\n1\n\n\n  COMM,spaced\n", "spaced"},
      {"no description", "I\n1\nDATA,1,2\nTAIL,N1", ""},
      {"ends inside a key", "I\n1\nCO", ""},
      {"letter only", "I", ""},
      {"wrong letter", "x\n1\nCOMM,Test flight\n", OPENSAVE_NOT_FDR},
      {"lower-case letter", "i\n1\nCOMM,Test flight\n", OPENSAVE_NOT_FDR},
      {"empty file", "", OPENSAVE_NOT_FDR},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    // One path serves all the cases, which works because opensave_fdr_peek reads the file on each
    // call, unlike opensave_fdr_comment, which remembers its last path.
    const std::string path = tmp / "peek.fdr";
    TEST_write_file(path, c.bytes);
    EXPECT_EQ(opensave_fdr_peek(path), c.want);
  }
  EXPECT_EQ(opensave_fdr_peek(tmp / "missing.fdr"), OPENSAVE_NOT_FDR);
  EXPECT_EQ(opensave_fdr_peek(tmp.path()), OPENSAVE_NOT_FDR);

  const std::string long_text(600, 'w');
  TEST_write_file(tmp / "long.fdr", "I\n1\nCOMM," + long_text + "\n");
  // 600 characters are cut to 498. The second write leaves out the line end, so the same cut must
  // hold when the file stops inside the text.
  EXPECT_EQ(opensave_fdr_peek(tmp / "long.fdr"), std::string(498, 'w'));
  TEST_write_file(tmp / "long.fdr", "I\n1\nCOMM," + long_text);
  EXPECT_EQ(opensave_fdr_peek(tmp / "long.fdr"), std::string(498, 'w'));
  // Missing files, folders and malformed contents are reported through the return value alone;
  // merely moving the highlight must not raise an alert.
  EXPECT_TRUE(alerts.alerts().empty());
}

TEST(OpensaveFdrPeek, PeeksOnlyWhenTheHighlightedPathChanges) {
  browser_scope scope;
  temp_folder_class tmp;
  TEST_write_file(tmp / "a.fdr", "I\n1\nCOMM,first\n");
  TEST_write_file(tmp / "b.fdr", "I\n1\nCOMM,other\n");
  EXPECT_EQ(opensave_fdr_comment(tmp / "a.fdr"), "first");
  TEST_write_file(tmp / "a.fdr", "I\n1\nCOMM,changed\n");
  // The file has new contents but the path is the same, so the remembered text comes back. Only
  // after other paths have been asked for does a.fdr get read again, at the end of this test.
  EXPECT_EQ(opensave_fdr_comment(tmp / "a.fdr"), "first");
  EXPECT_EQ(opensave_fdr_comment(tmp / "b.fdr"), "other");
  EXPECT_EQ(opensave_fdr_comment(""), "");
  EXPECT_EQ(opensave_fdr_comment(tmp / "a.fdr"), "changed");
}

TEST(OpensaveDecide, ClicksAndEnterInBothWindows) {
  browser_scope scope;
  temp_folder_class tmp;
  make_file(tmp / "a.sit");
  fs::create_directory(tmp / "Sub");
  wrk_path = tmp.path();
  const int n = opensave_getitems(FTYPE_SIT);  // Sub, a.sit
  ASSERT_EQ(n, 2);

  struct case_struct {
    const char* name;
    int win;
    int hil;
    bool click, enter, dropdown;
    const char* typed;
    int action;
    std::string file, path;
  };
  // In window 998 a click or Enter acts on the highlighted entry. In window 999 Enter uses the
  // typed name and ignores the highlight, so an empty name stays put even with Sub highlighted,
  // and a click only enters folders. Names with a slash, "." and ".." are refused, as they would
  // not name a file in the working folder. A drop-down choice beats a click and Enter in the same
  // frame.
  const case_struct cases[] = {
      {"open: click on a file", 998, 1, true, false, false, "", OPENSAVE_TAKE, "a.sit",
       tmp / "a.sit"},
      {"open: Enter on a file", 998, 1, false, true, false, "", OPENSAVE_TAKE, "a.sit",
       tmp / "a.sit"},
      {"open: Enter on a folder", 998, 0, false, true, false, "", OPENSAVE_ENTER, "",
       tmp / "Sub/"},
      {"open: no click, no Enter", 998, 1, false, false, false, "", OPENSAVE_STAY, "", ""},
      {"open: highlight past the end", 998, 2, true, true, false, "", OPENSAVE_STAY, "", ""},
      {"open: highlight below 0", 998, -1, true, false, false, "", OPENSAVE_STAY, "", ""},
      {"drop-down first", 998, 1, true, true, true, "", OPENSAVE_GO_DROPDOWN, "", "/up/"},
      {"save: Enter with a new name", 999, 1, false, true, false, "c.sit", OPENSAVE_TAKE,
       "c.sit", tmp / "c.sit"},
      {"save: Enter with an existing file's name", 999, 1, false, true, false, "a.sit",
       OPENSAVE_ASK_REPLACE, "a.sit", tmp / "a.sit"},
      {"save: Enter with an empty name", 999, 0, false, true, false, "", OPENSAVE_STAY, "", ""},
      {"save: Enter with .", 999, 0, false, true, false, ".", OPENSAVE_STAY, "", ""},
      {"save: Enter with ..", 999, 0, false, true, false, "..", OPENSAVE_STAY, "", ""},
      {"save: Enter with a slash", 999, 0, false, true, false, "Sub/x.sit", OPENSAVE_STAY, "",
       ""},
      {"save: click on a file", 999, 1, true, false, false, "b.sit", OPENSAVE_STAY, "", ""},
      {"save: click on a folder", 999, 0, true, false, false, "b.sit", OPENSAVE_ENTER, "",
       tmp / "Sub/"},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    const opensave_step_struct s =
        opensave_decide(c.win, n, c.hil, c.click, c.enter, c.dropdown, "/up/", c.typed);
    EXPECT_EQ(s.action, c.action);
    EXPECT_EQ(s.file, c.file);
    EXPECT_EQ(s.path, c.path);
  }
  wrk_path = tmp / "empty/";
  EXPECT_EQ(opensave_getitems(FTYPE_SIT), 0);
  // With nothing listed, highlight 0 is already past the end, so neither the click nor Enter may
  // read the tables.
  EXPECT_EQ(opensave_decide(998, 0, 0, true, true, false, "", "").action, OPENSAVE_STAY);
}

// A save asks before it writes over a file: the name as typed, the name in another letter case
// (the save replaces that entry), and an aircraft name that the save completes with ".acf".
TEST(OpensaveDecide, SavingOverAnExistingFileAsksFirst) {
  browser_scope scope;
  temp_folder_class tmp;
  make_file(tmp / "Trainer.acf");
  make_file(tmp / "notes.sit");
  fs::create_directory(tmp / "Sub.sit");
  wrk_path = tmp.path();
  struct case_struct {
    const char* typed;
    int file_type;
    int action;
    const char* replaces;
  };
  // "Trainer" becomes "Trainer.acf" only for FTYPE_ACF; as FTYPE_SIT it matches no file and is
  // taken at once. "TrainerLong.acf" shows that a shared beginning is not a match, and "Sub.sit"
  // that a folder of that name does not lead to the question.
  const case_struct cases[] = {
      {"Trainer.acf", FTYPE_ACF, OPENSAVE_ASK_REPLACE, "Trainer.acf"},
      {"trainer.ACF", FTYPE_ACF, OPENSAVE_ASK_REPLACE, "trainer.ACF"},
      {"Trainer", FTYPE_ACF, OPENSAVE_ASK_REPLACE, "Trainer.acf"},
      {"Trainer", FTYPE_SIT, OPENSAVE_TAKE, ""},
      {"TrainerLong.acf", FTYPE_ACF, OPENSAVE_TAKE, ""},
      {"notes.sit", FTYPE_SIT, OPENSAVE_ASK_REPLACE, "notes.sit"},
      {"Sub.sit", FTYPE_SIT, OPENSAVE_TAKE, ""},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.typed);
    const int n = opensave_getitems(c.file_type);
    const opensave_step_struct s =
        opensave_decide(999, n, 0, false, true, false, "", c.typed, c.file_type);
    EXPECT_EQ(s.action, c.action);
    EXPECT_EQ(s.file, c.typed);
    // File and path stay as typed even when the save will complete the name; only replaces carries
    // the completed form, so the question names the file that would be overwritten.
    EXPECT_EQ(s.path, tmp / c.typed);
    EXPECT_EQ(s.replaces, c.replaces);
  }
  EXPECT_EQ(opensave_replace_question("Trainer.acf"), "Replace Trainer.acf?");
}

TEST(OpensaveDecide, SaveNamesAreCutToThirtyWholeCharacters) {
  struct case_struct {
    std::string typed;
    std::string want;
  };
  // The limit is 30 bytes, but a character is never split. After 29 letters the two-byte é would
  // need bytes 30 and 31, so it is dropped whole and 29 remain; after 28 letters it ends exactly
  // at byte 30 and is kept.
  const case_struct cases[] = {
      {"short.sit", "short.sit"},
      {std::string(30, 'n'), std::string(30, 'n')},
      {std::string(45, 'n'), std::string(30, 'n')},
      {std::string(29, 'n') + "\xC3\xA9xyz", std::string(29, 'n')},
      {std::string(28, 'n') + "\xC3\xA9xyz", std::string(28, 'n') + "\xC3\xA9"},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(opensave_cut_name(c.typed), c.want);
  }
}
