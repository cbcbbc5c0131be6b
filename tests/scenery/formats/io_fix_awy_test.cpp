// The fix and airway data files: headers, end rows, the airway lists by `lohi`, numbers, fix
// names, and the entry points on the planet's files and on the worker pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/hl_thread.h"
#include "core/mem_map.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/test_support.h"

namespace {

// The byte count goes to the reader with the pointer, so the data ends where the string ends and a
// text cut in mid-row can be tested as it stands.
fix_read_struct fixawy_t_fixes(const std::string& text, std::vector<vec_fix_struct>* fixes) {
  return IO_fix_read_bytes(reinterpret_cast<const unsigned char*>(text.data()),
                           static_cast<long>(text.size()), fixes);
}

int fixawy_t_airways(const std::string& text, std::vector<vec_awy_struct>* low,
                     std::vector<vec_awy_struct>* high) {
  return IO_awy_read_bytes(reinterpret_cast<const unsigned char*>(text.data()),
                           static_cast<long>(text.size()), low, high);
}

TEST(FixAwyRead, Headers) {
  struct {
    const char* name;
    std::string head;
    int fix_result, awy_result;
  } cases[] = {
      {"both versions", "I\n600\n", 1, 0},
      {"airway version with text", "I\n640 other text\n", 0, 1},
      {"CR LF and A", "A\r\n640\r\n", 0, 1},
      {"blank first line", "\nI\n640\n", 0, 0},
      {"leading space", " I\n640\n", 0, 0},
      {"byte-order mark", "\xEF\xBB\xBFI\n640\n", 0, 0},
      {"version after a space", "I\n 640\n", 0, 0},
      {"fix version in an airway file", "I\n600\n", 1, 0},
      {"empty", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists start with placeholder records, so finding them empty afterwards proves that a
    // refused header clears them too.
    std::vector<vec_fix_struct> fixes(3);
    std::vector<vec_awy_struct> low(2), high(2);
    // The added end row makes an accepted header a complete file without rows. With the empty
    // head, the end row itself stands as the first line and is refused.
    EXPECT_EQ(fixawy_t_fixes(c.head + "99\n", &fixes).result, c.fix_result);
    EXPECT_EQ(fixawy_t_airways(c.head + "99\n", &low, &high), c.awy_result);
    EXPECT_TRUE(fixes.empty());
    EXPECT_TRUE(low.empty());
    EXPECT_TRUE(high.empty());
  }
}

TEST(FixAwyRead, AirwayRowsAndNumbers) {
  std::vector<vec_awy_struct> low, high;
  // A row holds a name and position for each end, then `lohi`, two altitudes and the airway's
  // name. A minus sign inside a number counts for the whole of it, so 12.-5 reads as -12.5. A
  // `lohi` of 1 goes to the low list, 2 or +2 to the high one, and 0, 3 and -1 to neither.
  const std::string text =
      "I\n640\n"
      "AAA 12.-5 -.5 BBB 1 2 1 10 20 V1\n"
      "AAA 1 2 BBB 3 4 2 10 20 J2 high\n"
      "AAA 1 2 BBB 3 4 +2 10 20 J3\n"
      "AAA 1 2 BBB 3 4 0 10 20 no\n"
      "AAA 1 2 BBB 3 4 3 10 20 no\n"
      "AAA 1 2 BBB 3 4 -1 10 20 no\n"
      " 99 1 2 BBB 3 4 1 10 20 V9\n"  // not an end row: a row of its own
      "99\r\n"
      "AAA 1 2 BBB 3 4 1 10 20 after the end\n";
  ASSERT_EQ(fixawy_t_airways(text, &low, &high), 1);
  // V1 and V9 only: the row behind the end row would have been a third.
  ASSERT_EQ(low.size(), 2u);
  EXPECT_EQ(low[1].awy_name, "V9");
  EXPECT_FLOAT_EQ(low[0].lat[0], -12.5f);
  EXPECT_FLOAT_EQ(low[0].lon[0], -0.5f);
  EXPECT_FLOAT_EQ(low[0].lat[1], 1);
  EXPECT_FLOAT_EQ(low[0].lon[1], 2);
  EXPECT_EQ(low[0].awy_name, "V1");
  ASSERT_EQ(high.size(), 2u);
  // The name is the rest of the line, blanks included.
  EXPECT_EQ(high[0].awy_name, "J2 high");
  EXPECT_EQ(high[1].awy_name, "J3");

  // A row cut before its lohi adds nothing; a second read replaces the lists.
  ASSERT_EQ(fixawy_t_airways("I\n640\nAAA 1 2 BBB 3 4 2 1 1 J\nAAA 1 2 BBB", &low, &high), 1);
  EXPECT_TRUE(low.empty());
  EXPECT_EQ(high.size(), 1u);
}

TEST(FixAwyRead, FixRowsAndNames) {
  // The name is what follows the longitude on the line, held to five characters: ABCDEFGH becomes
  // ABCDE, while the blank in AB CD and the tab after XY are kept.
  std::vector<vec_fix_struct> fixes;
  const std::string text = "I\n600\n"
                           "12.-5 -.5 AB CD\n"
                           "1 2 ABCDE   \n"
                           "3 4 ABCDEFGH\n"
                           "5 6 XY\t\n"
                           "99\n"
                           "7 8 LATE\n";
  fix_read_struct r = fixawy_t_fixes(text, &fixes);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.too_long, 0);
  ASSERT_EQ(fixes.size(), 4u);
  EXPECT_FLOAT_EQ(fixes[0].lat, -12.5f);
  EXPECT_FLOAT_EQ(fixes[0].lon, -0.5f);
  const char* names[] = {"AB CD", "ABCDE", "ABCDE", "XY\t"};
  for (size_t i = 0; i < 4; ++i) EXPECT_STREQ(fixes[i].fix_name, names[i]);

  // A row cut by the end of the data still adds a fix, zero and unnamed.
  r = fixawy_t_fixes("I\n600\n1 2 A\n", &fixes);
  // The line end after the last row does not start another, empty fix.
  ASSERT_EQ(fixes.size(), 1u);
  r = fixawy_t_fixes("I\n600\n1 2 A\n5", &fixes);
  ASSERT_EQ(fixes.size(), 2u);
  EXPECT_FLOAT_EQ(fixes[1].lat, 5);
  EXPECT_FLOAT_EQ(fixes[1].lon, 0);
  EXPECT_STREQ(fixes[1].fix_name, "");

  // A name of 500 characters or more stops the read and is reported.
  r = fixawy_t_fixes("I\n600\n1 2 " + std::string(500, 'N') + "\n3 4 B\n", &fixes);
  // The limit is tested from both sides: 500 characters set `too_long` and come back whole in
  // `name`, while 499 pass and are cut to five like any other name.
  EXPECT_EQ(r.too_long, 1);
  EXPECT_EQ(r.name.size(), 500u);
  r = fixawy_t_fixes("I\n600\n1 2 " + std::string(499, 'N') + "\n", &fixes);
  EXPECT_EQ(r.too_long, 0);
  EXPECT_STREQ(fixes[0].fix_name, "NNNNN");
}

TEST(FixAwyRead, EntryPointsOnThePlanetFiles) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  const std::string earth = tmp / "Resources/Earth nav data/";
  std::filesystem::create_directories(earth);

  // Stale records go into the shared lists first, so the checks below show that a read without a
  // file returns 0 and also empties them.
  vec_fix.assign(2, vec_fix_struct{});
  vec_loa.assign(2, vec_awy_struct{});
  vec_hia.assign(2, vec_awy_struct{});
  EXPECT_EQ(IO_fix(0), 0);
  EXPECT_EQ(IO_awy(0), 0);
  EXPECT_TRUE(vec_fix.empty());
  EXPECT_TRUE(vec_loa.empty() && vec_hia.empty());

  TEST_write_file(earth + "fix.dat", "I\r\n600\r\n1 2 ONE\r\n3 4 TWO\r\n99\r\n");
  // This file has no end row; the end of the data closes the list just as well.
  TEST_write_file(earth + "awy.dat", "I\r\n640\r\nA 1 2 B 3 4 1 1 1 V\r\nA 1 2 B 3 4 2 1 1 J\r\n");
  EXPECT_EQ(IO_fix(0), 1);
  EXPECT_EQ(IO_awy(0), 1);
  EXPECT_EQ(vec_fix.size(), 2u);
  EXPECT_EQ(vec_loa.size(), 1u);
  EXPECT_EQ(vec_hia.size(), 1u);
  // IO_type 1 leaves the lists.
  std::filesystem::remove(earth + "fix.dat");
  // With fix.dat gone, a read would fail and empty the list, so a result of 1 with both fixes
  // still there shows that the file was not opened.
  EXPECT_EQ(IO_fix(1), 1);
  EXPECT_EQ(IO_awy(1), 1);
  EXPECT_EQ(vec_fix.size(), 2u);
  EXPECT_EQ(vec_loa.size(), 1u);

  // An over-long name read through the pool comes back to this thread; the list stays empty.
  TEST_write_file(earth + "fix.dat", "I\n600\n1 2 A\n1 2 " + std::string(600, 'N') + "\n");
  THREAD_Init();
  const int call = THREAD_RunAsync(IO_fix, 0, 1);
  XException caught;
  bool thrown = false;
  // The worker's exception is rethrown here, in the thread that asks whether the call is done. It
  // is copied out, so the checks can wait until the pool is shut down.
  try {
    THREAD_IsDone(call, 60.0f);
  } catch (const XException& e) {
    thrown = true;
    caught = e;
  }
  // Cleanup comes before the first ASSERT, because a failed ASSERT leaves the test at once and
  // would leave the pool running.
  THREAD_Cleanup(call);
  THREAD_Cleanup();
  ASSERT_TRUE(thrown);
  EXPECT_EQ(caught.c1_, "String too long!");
  EXPECT_EQ(caught.c2_,
            "I can not repeat this entire string or I will overflow the alert procedure!");
  EXPECT_EQ(caught.c3_, "Here is the first part of the string, though:");
  // Only the start is compared, since the message carries just the first part of the 600
  // characters.
  EXPECT_EQ(caught.c4_.rfind("NNNN", 0), 0u);
  // The good row A stood before the over-long one, and even that is not kept.
  EXPECT_TRUE(vec_fix.empty());
}

}  // namespace
