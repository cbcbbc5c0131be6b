// The menu table: file reading, layout of titles, items and long lists, Korean captions, and the
// limits that cut or stop.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "shell/lang_texts.h"
#include "shell/menus.h"
#include "shell/ogl_text.h"
#include "tests/support/test_support.h"

namespace {

// A menu file: the header and the free line, then the blocks as given.
std::string menu_text(const std::string& blocks) { return "I\n1 version\nfree text\n" + blocks; }

// Fixture for the tests that work on the global menu table. SetUp puts the program, the language,
// the screen offset and the table into a known state before each test. TearDown restores only the
// language and the offset, so a test must not count on what an earlier one left in the table.
class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_program = PROG_AVIORNA;
    mnw.lang = LANG_ENGLISH;
    mnw.y_off = 0.0f;
    // Level 1 empties the whole table, so used_menus() starts from 0 in each test.
    MACIBM_clear_menus(1);
  }
  void TearDown() override {
    mnw.lang = LANG_ENGLISH;
    mnw.y_off = 0.0f;
  }

  // Writes the file into the test's folder and reads it as the program would.
  void read(const std::string& bytes, int lang = LANG_ENGLISH) {
    // Both helpers write the same file name, so each call replaces the file of the call before.
    TEST_write_file(tmp_ / "menu.txt", bytes);
    mnw.lang = lang;
    // With a null fault list the reader raises its faults as alerts, and a fatal one ends the
    // process. That is why the death tests go through read() and the fault table goes through
    // check().
    MACIBM_read_menu_file(tmp_ / "menu.txt", lang, nullptr);
  }
  // Reads the file with a list for the faults, so that even fatal ones come back to the test
  // instead of ending it. Unlike read(), it passes the language only as an argument and leaves
  // mnw.lang alone.
  std::vector<lang_fault_struct> check(const std::string& bytes, int lang = LANG_ENGLISH) {
    TEST_write_file(tmp_ / "menu.txt", bytes);
    std::vector<lang_fault_struct> faults;
    MACIBM_read_menu_file(tmp_ / "menu.txt", lang, &faults);
    return faults;
  }

  temp_folder_class tmp_;
};

// Counts the menus that have a title. A menu made with an empty title is not counted, even if it
// has a place in the bar.
int used_menus() {
  int n = 0;
  for (const menu_struct& m : menu) n += m.menu_name.empty() ? 0 : 1;
  return n;
}

struct rect_struct {
  int x1, y1, x2, y2;
};
// Copies the rectangle, so the result stays valid when later appends move or widen the items. The
// item must already exist, because the index is not checked here.
rect_struct item_rect(int m, int i) {
  const item_struct& it = menu[m].item[i];
  return {it.itemx1, it.itemy1, it.itemx2, it.itemy2};
}

}  // namespace

TEST_F(MenusTest, FileBlocksBecomeMenusInOrder) {
  // The first line of a block gives the parent code and the title, the lines after it give the
  // items, and an empty line ends the block. Code 0 puts the title in the bar, while any other
  // valid code names the item that opens the menu.
  read(menu_text(
      "0 File\n0 About\n0 -\n308 Quit\n\n"
      "0 Edit\n10 Cut\n11 Copy\n12 Recent\n\n"
      "302 Recent files\n900 one\n1500 Near airports [ctrl-n]\n\n"));
  EXPECT_EQ(used_menus(), 3);
  EXPECT_EQ(menu[0].menu_name, "File");
  // A parent of -1 marks a menu that sits in the bar and is not opened by an item.
  EXPECT_EQ(menu[0].menu_prnt, -1);
  // The fatal form of the check stops the test here, before the lines below index items that may
  // not exist.
  ASSERT_EQ(menu[0].item.size(), 3u);
  EXPECT_EQ(menu[0].item[0].item_name, "About");
  EXPECT_EQ(menu[0].item[0].item_code, 0);
  EXPECT_EQ(menu[0].item[1].item_name, "-");
  EXPECT_EQ(menu[0].item[2].item_code, 308);

  // Code 302 = menu 1, item 2: the submenu sits on the item that opens it.
  EXPECT_EQ(menu[2].menu_prnt, 1);
  // A parent code is the menu times 300 plus the item: 1 * 300 + 2 = 302, the "Recent" line of the
  // Edit menu.
  const rect_struct opener = item_rect(1, 2);
  EXPECT_EQ(menu[2].menux1, opener.x1);
  EXPECT_EQ(menu[2].menuy1, opener.y1);
  EXPECT_EQ(menu[2].menux2, opener.x2);
  EXPECT_EQ(menu[2].menuy2, opener.y2);
  // Its items pop up level with that item and beside it, as wide as their widest text.
  EXPECT_EQ(item_rect(2, 0).y1, opener.y1);
  EXPECT_EQ(item_rect(2, 0).y2, opener.y2);
  EXPECT_EQ(item_rect(2, 0).x1, opener.x2);
  EXPECT_EQ(item_rect(2, 1).x1, opener.x2);
  // The two texts differ in length, so equal right edges show that the wider one sets the width
  // for both.
  EXPECT_EQ(item_rect(2, 0).x2, item_rect(2, 1).x2);
  // The bracketed part stays in the text (the pull-down right-aligns it); the code goes through.
  EXPECT_EQ(menu[2].item[1].item_name, "Near airports [ctrl-n]");
  EXPECT_EQ(menu[2].item[1].item_code, 1500);
}

TEST_F(MenusTest, FileShapesThatEndOrBendTheBlocks) {
  // In the last case "0 File" stands on the free third line and is lost, so "0 About" becomes the
  // title of a menu with no items. In the first case an empty line stands where a block should
  // begin, which ends the reading before "0 File" is reached.
  struct {
    const char* name;
    std::string bytes;
    int menus;
    std::vector<std::string> first_items;
  } cases[] = {
      {"an empty fourth line ends the menus at once", menu_text("\n0 File\n0 About\n\n"), 0, {}},
      {"the end of the file ends the last block", menu_text("0 File\n0 About\n308 Quit"), 1,
       {"About", "Quit"}},
      {"lines ending in CR LF", "I\r\n1 version\r\nx\r\n0 File\r\n0 About\r\n308 Quit\r\n\r\n", 1,
       {"About", "Quit"}},
      {"leading blanks and tabs are dropped, blanks inside kept",
       menu_text(" \t0 File\n\t  0   Open  file\n\n"), 1, {"Open  file"}},
      {"a line of blanks is an empty line", menu_text("0 File\n0 About\n   \n0 Edit\n\n"), 2,
       {"About"}},
      {"a line with no blank is a code with no text", menu_text("0 File\n77\n\n"), 1, {""}},
      {"the third line is dropped whatever it holds", "I\n1 version\n0 File\n0 About\n\n", 1,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not once for each row. Without this the menus of the row
    // before would still be counted.
    MACIBM_clear_menus(1);
    read(c.bytes);
    EXPECT_EQ(used_menus(), c.menus);
    // With no menu read there is no item list to compare.
    if (c.menus == 0) continue;
    ASSERT_EQ(menu[0].item.size(), c.first_items.size());
    for (size_t i = 0; i < c.first_items.size(); i++)
      EXPECT_EQ(menu[0].item[i].item_name, c.first_items[i]);
  }
}

TEST_F(MenusTest, CodeTokens) {
  // A token is one optional sign and one to nine digits. Ten digits are refused even where the
  // number would fit an int, as 1234567890 does. A refused token gives -1, which is why a -1 in
  // this table can stand for "not a number".
  struct {
    const char* token;
    int value;
  } cases[] = {{"0", 0},          {"308", 308},        {"+5", 5},         {"-5", -5},
               {"-12", -12},      {"123456789", 123456789}, {"-123456789", -123456789},
               {"1234567890", -1}, {"", -1},           {"-", -1},         {"+-1", -1},
               {"12a", -1},       {"1-2", -1},         {"0x10", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(MENU_token_value(c.token), c.value);
  }
}

TEST_F(MenusTest, TitlesFillTheBarLeftToRight) {
  // 1280 x 1024 puts the logical screen 51.2 units up; the bar's rectangle is truncated.
  mnw.y_off = 51.2f;
  // Each title starts where the one made before it ended, so the order of these calls sets the
  // places. The bar lies from 750 to 768 without an offset; with 51.2 added that is 801.2 to
  // 819.2, cut to 801 and 819.
  MACIBM_create_menu(0, 0, "File");
  MACIBM_create_menu(1, 0, "Edit");
  MACIBM_create_menu(2, 0, "");
  EXPECT_EQ(menu[0].menux1, 10);
  EXPECT_EQ(menu[0].menux2, 10 + static_cast<int>(str_dx("File")) + 30);
  EXPECT_EQ(menu[1].menux1, menu[0].menux2);
  EXPECT_EQ(menu[2].menux1, menu[1].menux2);
  // An empty title still takes the 30 units of padding that a title gets on top of its text width.
  EXPECT_EQ(menu[2].menux2, menu[2].menux1 + 30);
  for (int m = 0; m < 3; m++) {
    SCOPED_TRACE(m);
    EXPECT_EQ(menu[m].menuy1, 801);
    EXPECT_EQ(menu[m].menuy2, 819);
  }
  // Making menu 0 again starts the bar over.
  MACIBM_create_menu(0, 0, "Again");
  EXPECT_EQ(menu[0].menux1, 10);
  MACIBM_create_menu(3, 0, "More");
  // Menu 3 follows the new menu 0 and not menu 2, so the place comes from the title made last and
  // not from the menu's index.
  EXPECT_EQ(menu[3].menux1, menu[0].menux2);

  // Titles keep at most 40 bytes.
  MACIBM_create_menu(4, 0, std::string(45, 'T'));
  EXPECT_EQ(menu[4].menu_name, std::string(40, 'T'));

  // A parent code that names no menu (an unreadable token gives -1) makes nothing and leaves the
  // bar as it was.
  for (int code : {-1, -301, MENU_COUNT * MENU_ITEMS_MAX}) {
    // The last code is the first one past the table: the highest menu that exists ends one code
    // below MENU_COUNT * MENU_ITEMS_MAX.
    SCOPED_TRACE(code);
    MACIBM_create_menu(5, code, "Lost");
    EXPECT_TRUE(menu[5].menu_name.empty());
  }
  MACIBM_create_menu(6, 0, "Next");
  // Menu 6 touches menu 4, which shows that the three refused calls did not move the bar's running
  // position.
  EXPECT_EQ(menu[6].menux1, menu[4].menux2);
}

TEST_F(MenusTest, TopMenusDropDownAsWideAsTheirLongestItem) {
  MACIBM_create_menu(0, 0, "File");
  // The items hang from the left edge of their title, so the expected rectangles are built from
  // it.
  const int x1 = menu[0].menux1;
  MACIBM_append_menu(0, 0, 1, "ab", 0);
  MACIBM_append_menu(0, 1, 2, "-", 0);
  MACIBM_append_menu(0, 2, 3, "=hidden", 0);
  MACIBM_append_menu(0, 3, 4, "a much longer item text", 0);
  MACIBM_append_menu(0, 4, 5, "x", 0);
  // The widest text comes fourth, yet the three items before it must have this width too: a later
  // append widens the items already placed. The 30 is the same padding as for titles.
  const int width = static_cast<int>(str_dx("a much longer item text")) + 30;
  // Heights 12, separator 2, no-height 0, each item just below the one before.
  const rect_struct want[] = {{x1, 738, x1 + width, 750},
                              {x1, 736, x1 + width, 738},
                              {x1, 736, x1 + width, 736},
                              {x1, 724, x1 + width, 736},
                              {x1, 712, x1 + width, 724}};
  // The first item hangs from 750, the bottom of the bar. Going down: 750 - 12 = 738, less 2 for
  // the separator is 736, less 0 for the "=" item is still 736, then 724 and 712.
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    const rect_struct r = item_rect(0, i);
    EXPECT_EQ(r.x1, want[i].x1);
    EXPECT_EQ(r.y1, want[i].y1);
    EXPECT_EQ(r.x2, want[i].x2);
    EXPECT_EQ(r.y2, want[i].y2);
  }
  // Menus 0 to 6 are never moved, however far down they reach.
  for (int i = 5; i < 70; i++) MACIBM_append_menu(0, i, i, "item", 0);
  // Item 3 ends at 724 and 66 more items of 12 follow it, so the last one ends at -68, below the
  // screen.
  EXPECT_EQ(item_rect(0, 69).y1, 724 - 12 * 66);
  EXPECT_EQ(item_rect(0, 0).y1, 738);
}

TEST_F(MenusTest, LongListsMakeColumnsAndStayOnTheScreen) {
  // Eight wide titles push menu 8's title past the right edge of the screen.
  for (int m = 0; m < 8; m++) MACIBM_create_menu(m, 0, std::string(40, 'W'));
  MACIBM_create_menu(8, 0, "Airports");
  // Makes sure the setup does what the test needs. If the title were still on the screen, the list
  // would not have to be moved left and the numbers below would prove nothing.
  ASSERT_GT(menu[8].menux1, 1024);
  // A column holds 60 items of 12 units, from 750 down to 30, so 130 items fill columns of 60, 60
  // and 10.
  for (int i = 0; i < 130; i++) MACIBM_append_menu(8, i, 2000 + i, "KSBD", 1);

  // Three columns 180 apart, the last one ending 5 units inside the screen: 1024 - 5 = 1019.
  struct {
    // The rows pick the first and last item of each column. The left edge is 1019 - 3 * 180 = 479,
    // and item 129 is the tenth in its column, so it ends at 750 - 10 * 12 = 630.
    int item, x1, x2, y1, y2;
  } want[] = {{0, 479, 659, 738, 750},   {59, 479, 659, 30, 42},  {60, 659, 839, 738, 750},
              {119, 659, 839, 30, 42},   {120, 839, 1019, 738, 750}, {129, 839, 1019, 630, 642}};
  for (const auto& w : want) {
    SCOPED_TRACE(w.item);
    const rect_struct r = item_rect(8, w.item);
    EXPECT_EQ(r.x1, w.x1);
    EXPECT_EQ(r.x2, w.x2);
    EXPECT_EQ(r.y1, w.y1);
    EXPECT_EQ(r.y2, w.y2);
  }
}

TEST_F(MenusTest, SubmenusBelowTheScreenMoveUp) {
  MACIBM_create_menu(0, 0, "File");
  for (int i = 0; i < 40; i++) MACIBM_append_menu(0, i, i, "item", 0);
  // Checks the place of the opener, 750 - 480 = 270, since the numbers below follow from it.
  ASSERT_EQ(item_rect(0, 39).y1, 750 - 40 * 12);
  // Submenu 7 opens on item 39 (y 270..282); 31 items would reach y = -90.
  MACIBM_create_menu(7, MENU_parent_code(0, 39), "Sub");
  for (int i = 0; i < 31; i++) MACIBM_append_menu(7, i, 100 + i, "sub item", 0);
  // Unmoved, the last item would end at 282 - 31 * 12 = -90. The whole list goes up by 95 so that
  // it ends 5 units above the bottom edge, which takes item 0 from 270 to 365.
  EXPECT_EQ(item_rect(7, 30).y1, 5);
  EXPECT_EQ(item_rect(7, 30).y2, 17);
  EXPECT_EQ(item_rect(7, 0).y1, 365);
  EXPECT_EQ(item_rect(7, 0).y2, 377);
  // The submenu's title keeps the opener's place; only the items moved.
  EXPECT_EQ(menu[7].menuy1, 270);
}

TEST_F(MenusTest, KoreanGlyphNumbersBecomeBytePairs) {
  // Glyph n becomes the bytes n / 127 + 1 and n % 127 + 1. For 128 that is 1 + 1 and 1 + 1, so 2
  // and 2; for 126 it is 1 and 127. The added 1 keeps a zero byte out of the text.
  struct {
    const char* numbers;
    std::vector<int> bytes;
  } cases[] = {
      {"1 128", {1, 2, 2, 2}},
      {"0", {1, 1}},
      {"126 127 254", {1, 127, 2, 1, 3, 1}},
      {"12345", {1, 124, 1, 46}},  // three digits make one number, the fourth starts the next
      {"  7a8  ", {1, 8, 1, 9}},   // other characters are skipped, so the conversion ends
      {"abc", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numbers);
    const std::string out = MENU_korean_bytes(c.numbers);
    // A wrong length stops the test here, so the loop below cannot read past the expected bytes.
    ASSERT_EQ(out.size(), c.bytes.size());
    for (size_t k = 0; k < out.size(); k++)
      EXPECT_EQ(static_cast<unsigned char>(out[k]), c.bytes[k]);
  }

  // The pairs name the same cells the two-byte charset draws.
  for (int n : {0, 1, 126, 127, 128, 254, 500, 999}) {
    SCOPED_TRACE(n);
    std::vector<int> cells;
    // The layout hands each glyph to the callback. The lambda captures nothing and reaches the
    // vector through the context pointer instead.
    OGL_layout_string(0.0f, 0.0f, MENU_korean_bytes(std::to_string(n)), OGL_NO_WRAP,
                      CHARSET_TWO_BYTE,
                      [](void* ctx, const OGL_glyph_struct& g) {
                        static_cast<std::vector<int>*>(ctx)->push_back(g.cell);
                      },
                      &cells);
    // A pair must come out as one glyph. Two cells would mean that the bytes had been read singly.
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], n);
  }
}

TEST_F(MenusTest, KoreanFileIsConvertedAndCutAtWholeGlyphs) {
  // Builds a run of three-digit glyph numbers with a blank after each, so every number turns into
  // exactly two bytes.
  auto glyphs = [](int count) {
    std::string s;
    for (int k = 0; k < count; k++) s += std::to_string(300 + k) + " ";
    return s;
  };
  read(menu_text("0 " + glyphs(21) + "\n1 " + glyphs(19) + "\n2 " + glyphs(20) +
                 "\n3 -\n4 =\n\n"),
       LANG_KOREAN);
  EXPECT_EQ(menu[0].menu_name.size(), 40u);                   // title of 42 bytes cut at 40
  EXPECT_EQ(menu[0].menux2 - menu[0].menux1, 20 * 16 + 30);  // 16 units per glyph
  ASSERT_EQ(menu[0].item.size(), 4u);
  EXPECT_EQ(menu[0].item[0].item_name, MENU_korean_bytes(glyphs(19)));  // 38 bytes kept whole
  // The limit for a Korean item is 38 and not the 39 of a Latin one, because 39 bytes would cut
  // the twentieth glyph in half.
  EXPECT_EQ(menu[0].item[1].item_name, MENU_korean_bytes(glyphs(19)));  // 40 cut to 38
  // The "-" and "=" marks hold no digits and would convert to nothing, so they must pass through
  // unconverted to keep their meaning.
  EXPECT_EQ(menu[0].item[2].item_name, "-");
  EXPECT_EQ(menu[0].item[3].item_name, "=");
  for (int i = 0; i < 4; i++) EXPECT_EQ(menu[0].item[i].is_korean, 1);
  EXPECT_EQ(item_rect(0, 0).y1, 750 - 14);
  EXPECT_EQ(item_rect(0, 1).y1, 750 - 28);
  // Korean text items are 14 high instead of 12, but the separator stays at 2: 28 + 2 = 30.
  EXPECT_EQ(item_rect(0, 2).y1, 750 - 30);
  // Korean items are as wide as their glyphs, not as their raw bytes in the Latin font.
  EXPECT_EQ(item_rect(0, 0).x2 - item_rect(0, 0).x1, 19 * 16 + 30);
}

TEST_F(MenusTest, LongItemTextsAreCutNotFatal) {
  alert_recorder_class alerts;
  const std::string long_text(45, 'N');
  struct {
    const char* name;
    // A proper name is not treated as Korean text even when the language is Korean, so it gets the
    // Latin limit of 39 bytes.
    int lang, is_name;
    size_t kept;
    int korean;
  } cases[] = {{"latin", LANG_ENGLISH, 0, 39, 0},
               {"korean", LANG_KOREAN, 0, 38, 1},
               {"a proper name in korean stays latin", LANG_KOREAN, 1, 39, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mnw.lang = c.lang;
    // Each row writes item 0 of menu 9 again, which replaces the item and does not add one; the
    // size of 1 at the end depends on this.
    MACIBM_append_menu(9, 0, 7, long_text, c.is_name);
    EXPECT_EQ(menu[9].item[0].item_name, long_text.substr(0, c.kept));
    EXPECT_EQ(menu[9].item[0].is_korean, c.korean);
  }
  // The cut is silent here. Only a reader that was given a fault list reports it, as a fault that
  // is not fatal.
  EXPECT_TRUE(alerts.alerts().empty());
  // Negative indexes are ignored.
  MACIBM_append_menu(-1, 0, 0, "x", 0);
  MACIBM_append_menu(9, -1, 0, "x", 0);
  MACIBM_create_menu(-1, 0, "x");
  EXPECT_EQ(menu[9].item.size(), 1u);
}

TEST_F(MenusTest, ALineOfSixHundredBytesKeeps499) {
  // The line is 600 bytes long. The first 498 are kept and the last kept place ends up with the
  // line's final byte, so the result ends in "c" and the "b" is lost.
  std::istringstream in(std::string(598, 'a') + "bc\nnext\n");
  const std::string line = LANG_read_line(in);
  EXPECT_EQ(line.size(), 499u);
  EXPECT_EQ(line.substr(0, 498), std::string(498, 'a'));
  EXPECT_EQ(line.back(), 'c');
  // The rest of the long line has been consumed, so the next read starts on a fresh line and not
  // in the middle of the old one.
  EXPECT_EQ(LANG_read_line(in), "next");

  read(menu_text("0 " + std::string(598, 't') + "\n0 " + std::string(598, 'i') + "\n\n"));
  EXPECT_EQ(menu[0].menu_name, std::string(40, 't'));
  EXPECT_EQ(menu[0].item[0].item_name, std::string(39, 'i'));
}

TEST_F(MenusTest, ClearLevels) {
  // Gives a menu a title and one item, so that a level that drops only the items can be told from
  // one that drops both.
  auto fill = [](int m) {
    MACIBM_create_menu(m, 0, "menu " + std::to_string(m));
    MACIBM_append_menu(m, 0, m, "item", 0);
  };
  // The indexes lie on both sides of the borders at 13/14, 19/20 and 1219/1220, where level 3
  // changes what it clears.
  for (int m : {0, 7, 13, 14, 19, 20, 1219, 1220, 1519}) fill(m);
  // Level 3 drops only the items of 7 and 13, drops 20 and 1219 completely, and leaves 0, 14, 19,
  // 1220 and 1519 as they were.
  MACIBM_clear_menus(3);
  struct {
    int m;
    bool named;
    size_t items;
  } after3[] = {{0, true, 1},   {7, true, 0},     {13, true, 0},    {14, true, 1},     {19, true, 1},
                {20, false, 0}, {1219, false, 0}, {1220, true, 1}, {1519, true, 1}};
  for (const auto& c : after3) {
    SCOPED_TRACE(c.m);
    EXPECT_EQ(!menu[c.m].menu_name.empty(), c.named);
    EXPECT_EQ(menu[c.m].item.size(), c.items);
  }
  // The levels run from narrow to wide on the same table, so each step has something left to
  // clear. Level 2 takes the low menus that level 3 kept, but not menu 1220.
  MACIBM_clear_menus(2);
  for (int m : {0, 7, 14, 19}) {
    SCOPED_TRACE(m);
    EXPECT_TRUE(menu[m].menu_name.empty());
    EXPECT_EQ(menu[m].menu_prnt, -1);
    EXPECT_EQ(menu[m].menux2, 0);
    EXPECT_TRUE(menu[m].item.empty());
  }
  EXPECT_EQ(menu[1220].menu_name, "menu 1220");
  MACIBM_clear_menus(1);
  // Clearing resets the entries and keeps the table's length, so menu indexes stay valid
  // afterwards.
  EXPECT_EQ(menu.size(), static_cast<size_t>(MENU_COUNT));
  EXPECT_EQ(used_menus(), 0);
}

TEST_F(MenusTest, CheckersHearEveryFaultOfAFile) {
  std::string many;
  // Indexes 0 to 299 are valid, so 301 items go over the limit by one and give exactly one fault.
  for (int i = 0; i < 301; i++) many += "1 item\n";
  struct {
    const char* name;
    std::string bytes;  // empty: no file
    // The number is the fault's fatal flag: 1 for a fault that would stop the program if no list
    // were given, 0 for a text that is merely cut.
    std::vector<std::pair<int, std::string>> faults;  // fatal, first line
    int menus;
  } cases[] = {
      {"a clean file", menu_text("0 File\n0 About\n\n"), {}, 1},
      {"no file", "", {{1, "Cannot open file!"}}, 0},
      {"wrong version", "I\n2 version\nx\n0 File\n\n", {{1, "Not a menu file of version 1:"}}, 0},
      {"an item of 45 bytes, then a block after it",
       menu_text("0 File\n0 " + std::string(45, 'x') + "\n\n0 Edit\n\n"),
       {{0, "Menu name too long in append_menu!"}},
       2},
      {"a title of 41 bytes", menu_text("0 " + std::string(41, 't') + "\n\n"),
       {{0, "Menu title cut to 40 bytes:"}}, 1},
      {"301 items, then a block after it", menu_text("0 File\n" + many + "\n0 Edit\n\n"),
       {{1, "Item index out of range in append_menu!"}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MACIBM_clear_menus(1);
    std::vector<lang_fault_struct> faults;
    if (c.bytes.empty()) {
      MACIBM_read_menu_file(tmp_ / "absent.txt", LANG_ENGLISH, &faults);
    } else {
      faults = check(c.bytes);
    }
    ASSERT_EQ(faults.size(), c.faults.size());
    for (size_t k = 0; k < faults.size(); k++) {
      EXPECT_EQ(faults[k].fatal, c.faults[k].first);
      EXPECT_EQ(faults[k].lines[0], c.faults[k].second);
      // The full text must name the file, since the first line alone does not say which file is at
      // fault.
      EXPECT_NE(LANG_fault_text(faults[k]).find(tmp_.path()), std::string::npos);
    }
    // After an item fault the reader goes on, so the block behind it still counts, even when the
    // fault is fatal. A missing file or a wrong version ends the reading with no menus.
    EXPECT_EQ(used_menus(), c.menus);
  }
}

// ---- fatal alerts ------------------------------------------------------------------------------

using MenusDeathTest = MenusTest;

TEST_F(MenusDeathTest, IndexesPastTheTableAreFatal) {
  // The threadsafe style starts the test program anew for each death check, so the child runs
  // SetUp again and does not inherit a forked copy of the threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The index equal to the count is the first one past the table. Negative indexes are ignored,
  // but these stop the program, and the message must carry the text of the call.
  EXPECT_DEATH(MACIBM_create_menu(MENU_COUNT, 0, "Title"),
               "Menu index out of range in create_menu!.*Title");
  EXPECT_DEATH(MACIBM_append_menu(MENU_COUNT, 0, 1, "Text", 0),
               "Menu index out of range in append_menu!.*Text");
  EXPECT_DEATH(MACIBM_append_menu(0, MENU_ITEMS_MAX, 1, "Text", 0),
               "Item index out of range in append_menu!.*Text");
}

TEST_F(MenusDeathTest, FileFaultsStopTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string many;
  // The items are numbered so that the message shows which one was refused: "item 300" is the
  // 301st.
  for (int i = 0; i < 301; i++) many += "1 item " + std::to_string(i) + "\n";
  EXPECT_DEATH(read(menu_text("0 File\n" + many + "\n")),
               "Item index out of range in append_menu!.*item 300");
  EXPECT_DEATH(MACIBM_read_menu_file(tmp_ / "absent.txt", LANG_ENGLISH, nullptr),
               "Cannot open file!.*absent.txt.*Trash this copy and re-install Aviorna.");
  EXPECT_DEATH(read("I\n7 version\nx\n0 File\n\n"), "wrong version");
}

TEST_F(MenusDeathTest, ReadMenusLooksInTheLanguageFolder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  men_path = tmp_.path() + "menus:";
  mnw.lang = LANG_GERMAN;
  // No such folder is made, so the failure message itself shows the path that was tried. The colon
  // of men_path has become a slash and the language has added its own folder.
  EXPECT_DEATH(MACIBM_read_menus("Aviorna.txt"), "Cannot open file!.*menus/german/Aviorna.txt");
}
