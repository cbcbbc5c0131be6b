// Mapped files and the error exception.
#include "core/mem_map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/alert.h"
#include "tests/support/test_support.h"

// Checks that a file mapping exposes exactly the bytes on disk, or null pointers and size 0 when
// there is nothing to map. The constructor and retry share that contract, and the constructor also
// reports the start address through an optional out pointer. The exception tests follow the four
// text lines, source name and line number through copying, throwing and the final alert that ends
// the process.
TEST(XMappedFile, NullOrEmptyNameMapsNothing) {
  const char* names[] = {nullptr, ""};
  for (const char* name : names) {
    SCOPED_TRACE(name ? "empty" : "null");
    // Starting add at a real address proves that the constructor itself stored the null.
    unsigned char marker = 0;
    unsigned char* add = &marker;
    XMappedFile file(name, &add);
    EXPECT_EQ(add, nullptr);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(file.begin(), nullptr);
    EXPECT_EQ(file.end(), nullptr);
  }
}

TEST(XMappedFile, MapsExactlyTheFileBytes) {
  temp_folder_class tmp;
  // The explicit length keeps the embedded NUL and what follows: 2 + 12 + 1 + 4 = 19 bytes.
  const std::string bytes("I\n800 version\n\0tail", 19);
  TEST_write_file(tmp / "data.txt", bytes);
  TEST_write_file(tmp / "empty.txt", "");

  struct {
    const char* name;
    // DATA.TXT must find data.txt whatever the case, and an empty file looks the same as a missing
    // one.
    long size;
  } cases[] = {{"data.txt", 19}, {"DATA.TXT", 19}, {"empty.txt", 0}, {"missing.txt", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned char* add = nullptr;
    XMappedFile file(tmp / c.name, &add);
    EXPECT_EQ(file.size(), c.size);
    EXPECT_EQ(file.ok(), c.size > 0);
    EXPECT_EQ(add, file.begin());
    EXPECT_EQ(file.end() - file.begin(), c.size);
    if (c.size > 0) {
      EXPECT_EQ(0, std::memcmp(add, bytes.data(), bytes.size()));
    }
  }
}

TEST(XMappedFile, RetryReleasesTheOldMapFirst) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "one.dat", "first");
  TEST_write_file(tmp / "two.dat", "second!");
  // Built empty, then pointed at a file: how readers that compose their path use it.
  XMappedFile file("", nullptr);
  ASSERT_NE(file.retry(tmp / "one.dat"), nullptr);
  // The length is passed because the mapped bytes carry no promised terminator.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.begin()), file.size()), "first");
  ASSERT_NE(file.retry(tmp / "two.dat"), nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.begin()), file.size()), "second!");
  // A failed retry must not leave the previous map visible, so every accessor goes back to its
  // empty state.
  EXPECT_EQ(file.retry(tmp / "missing.dat"), nullptr);
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.size(), 0);
  EXPECT_EQ(file.end(), nullptr);
}

TEST(XException, DefaultCopyAndAssignment) {
  XException none;
  EXPECT_EQ(none.c1_ + none.c2_ + none.c3_ + none.c4_, "");
  EXPECT_STREQ(none.file_, "no exception");
  EXPECT_EQ(none.line_, 0);

  static const char kFile[] = "scenery_tile";
  XException src("one", "two", "three", "four", kFile, 77);
  XException copy(src);
  XException assigned;
  assigned = src;
  for (const XException* e : {&copy, &assigned}) {
    EXPECT_EQ(e->c1_, "one");
    EXPECT_EQ(e->c2_, "two");
    EXPECT_EQ(e->c3_, "three");
    EXPECT_EQ(e->c4_, "four");
    EXPECT_EQ(e->file_, kFile);  // the pointer is kept, not the text copied
    EXPECT_EQ(e->line_, 77);
  }

  // Thrown by value and caught as itself.
  try {
    throw src;
  } catch (const XException& e) {
    EXPECT_EQ(e.c3_, "three");
  }
}

// Writes to stderr because that is the stream a death test matches its pattern against.
static void print_alert_with_source(const alert_report_struct& r) {
  std::fprintf(stderr, "type %d: %s|%s|%s|%s from %s\n", r.type, r.lines[0].c_str(),
               r.lines[1].c_str(), r.lines[2].c_str(), r.lines[3].c_str(), r.file.c_str());
}

TEST(XExceptionDeathTest, ReportAndQuitNamesThisModule) {
  // The threadsafe style runs the test binary again for the child, so the statement does not
  // depend on a forked copy of a threaded process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  XException e("Region load failed", "tile +40-080", "", "last line", "scenery_tile", 912);
  // The display is set inside the statement, so only the child process is changed. The expected
  // source is mem_map, not the scenery_tile held by the exception.
  EXPECT_DEATH(
      {
        MACIBM_set_alert_display(print_alert_with_source);
        e.ReportAndQuit();
      },
      "type 3: Region load failed\\|tile \\+40-080\\|\\|last line from mem_map");
}
