// Program-file headers, the input and output streams, mapped header checks and path conversion.
#include "core/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io_internal.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "core/scan.h"
#include "platform/plat_test_seams.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Lowest byte first: 8000 is 0x1f40 and gives 40 1f 00 00. The shift binds tighter than the mask,
// so each term shifts first and then keeps one byte.
std::string le32(uint32_t v) {
  return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                     char(v >> 24 & 0xff)};
}
// Highest byte first: 8000 gives 00 00 1f 40.
std::string be32(uint32_t v) {
  return std::string{char(v >> 24 & 0xff), char(v >> 16 & 0xff), char(v >> 8 & 0xff),
                     char(v & 0xff)};
}

// Sorted because the directory iterator promises no order. Callers compare the whole list, so a
// temporary file left by a save, or a second spelling of a name, makes them fail.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Keeps the installation prefix and the program identity of one test to itself.
struct globals_scope {
  // The initialisers save the globals at construction, so a test declares the scope before it
  // changes them. The destructor also runs when an ASSERT leaves the test early, which keeps an
  // armed save fault out of the next test.
  std::string saved_app_path = app_path;
  int saved_program = app_program;
  ~globals_scope() {
    app_path = saved_app_path;
    app_program = saved_program;
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    ouf.discard();
    ouf.clear();
  }
};

}  // namespace

// The letter picks the byte order, 'i' giving 0 and 'a' giving 1, before the version is judged: a
// file refused for its version or its length has still set rev_inf_bin. An unknown letter leaves
// the flag alone.
TEST(InfOpen, BinaryHeaderInEitherByteOrder) {
  temp_folder_class tmp;
  struct {
    const char* name;
    std::string bytes;
    int version;
    int opens;
    int rev;
  } cases[] = {
      {"little-endian", "i" + le32(8000) + le32(1234), 8000, 1, 0},
      {"big-endian", "a" + be32(8000) + be32(1234), 8000, 1, 1},
      {"any version", "a" + be32(8000) + be32(1234), 0, 1, 1},
      {"wrong version", "i" + le32(740) + le32(1234), 8000, 0, 0},
      {"bad letter", "x" + le32(8000) + le32(1234), 8000, 0, -1},
      // A cut-short file refuses the header instead of ending the program.
      {"three bytes", "i\x40\x1f", 8000, 0, 0},
      {"letter only", "a", 8000, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEST_write_file(tmp / "plane.acf", c.bytes);
    // -1 is neither byte order, so the check below can tell a flag left alone from one set to 0.
    rev_inf_bin = -1;
    EXPECT_EQ(inf_open(tmp / "plane.acf", FTYPE_ACF, c.version, 0), c.opens);
    EXPECT_EQ(rev_inf_bin, c.rev);
    EXPECT_EQ(inf_is_bin[0], 1);
    // 1234 is 0x4d2, stored as d2 04 00 00 or as 00 00 04 d2. int_scan is handed the flag that
    // inf_open has just set, so the two must agree on its meaning.
    if (c.opens && c.version > 0) {
      // The values after the header come out the same whichever order the file was written in.
      EXPECT_EQ(int_scan(inf[0], inf_is_bin[0], rev_inf_bin, "plane.acf"), 1234);
    }
  }
  // A missing file gives 0 even with the last argument at 1, while a wrong version with that
  // argument ends the program.
  EXPECT_EQ(inf_open(tmp / "missing.acf", FTYPE_ACF, 8000, 1), 0);
}

TEST(InfOpen, TextHeader) {
  temp_folder_class tmp;
  struct {
    const char* name;
    const char* text;
    int version;
    int opens;
    const char* rest;
  } cases[] = {
      {"I", "I\n800 version\nbody\n", 800, 1, "version"},
      {"A", "A\n800 version\nbody\n", 800, 1, "version"},
      {"CR LF", "I\r\n800 version\r\nbody\r\n", 800, 1, "version"},
      {"lower-case letter", "i\n800 version\nbody\n", 800, 0, nullptr},
      {"word after the letter", "I am\n800 version\nbody\n", 800, 0, nullptr},
      {"no line end after the version line", "I\n800 version", 800, 0, nullptr},
      {"version line ends the file", "I\n800 version\n", 800, 1, "version"},
      {"wrong version", "I\n700 version\n", 800, 0, nullptr},
      {"no number", "I\nversion 800\n", 800, 0, nullptr},
      {"empty", "", 800, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEST_write_file(tmp / "file.txt", c.text);
    // The start values expose unwanted or missing writes: rev_inf_bin has to keep its 1, while
    // extra_char_eoln has to drop to 0 even when the file is refused.
    rev_inf_bin = 1;
    extra_char_eoln = 1;
    stl_s = "untouched";
    EXPECT_EQ(inf_open(tmp / "file.txt", FTYPE_ANY, c.version, 0), c.opens);
    EXPECT_EQ(rev_inf_bin, 1);  // a text letter has no byte-order meaning
    EXPECT_EQ(extra_char_eoln, 0);
    EXPECT_EQ(inf_is_bin[0], 0);
    if (c.rest) {
      EXPECT_EQ(stl_s, c.rest);
    }
  }

  // Version 0 accepts any version and leaves the version line to the caller.
  TEST_write_file(tmp / "file.txt", "I\n123 anything\n");
  // The first word still in the stream is the version number itself, so a caller passing 0 has to
  // read it before the body.
  ASSERT_EQ(inf_open(tmp / "file.txt", FTYPE_ANY, 0, 0), 1);
  std::string word;
  inf[0] >> word;
  EXPECT_EQ(word, "123");
}

TEST(InfOpenDeathTest, WrongVersionWithTheAlertIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  temp_folder_class tmp;
  TEST_write_file(tmp / "old.afl", "I\n650 version\n");
  EXPECT_DEATH(inf_open(tmp / "old.afl", FTYPE_AFL, 700, 1),
               "The following file is the wrong version");
}

// Only the extension is put in lower case; the name before it keeps its capitals. In "dir.X:name"
// the dot belongs to the folder, so nothing is lowered and the colon becomes a slash. A binary
// header is five bytes, the letter and the version, and a text header is two lines.
TEST(OufOpen, HeadersAndNames) {
  globals_scope scope;
  temp_folder_class tmp;
  struct {
    const char* ask;
    int ftype;
    int version;
    const char* file;
    std::string bytes;
  } cases[] = {
      {"Flight.SIT", FTYPE_PRF, 804, "Flight.sit", "i" + le32(804)},
      {"Plane.ACF", FTYPE_ACF, 8000, "Plane.acf", "i" + le32(8000)},
      {"LOGBOOK", FTYPE_ANY, 1, "LOGBOOK", "I\n1 version\n"},
      {"Route.Fms", FTYPE_FMS, 3, "Route.fms", "I\n3 version\n"},
      {"dir.X:name", FTYPE_ANY, 2, "dir.X/name", "I\n2 version\n"},
  };
  // The folder has to be there before the save, because a save into a missing folder is refused.
  fs::create_directories(tmp / "dir.X");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ask);
    ASSERT_EQ(ouf_open(tmp / c.ask, c.ftype, c.version), 1);
    EXPECT_EQ(ouf_is_bin, ftype_is_bin(c.ftype));
    ASSERT_EQ(ouf_close(), 1);
    EXPECT_EQ(TEST_read_file(tmp / c.file), c.bytes);
  }
  // The sort goes by byte value, so capitals come before small letters and "dir.X" is last. The
  // exact list also shows that closing leaves no extra file behind.
  EXPECT_EQ(names_in(tmp.path()),
            (std::vector<std::string>{"Flight.sit", "LOGBOOK", "Plane.acf", "Route.fms", "dir.X"}));

  // Text output is fixed-point, as the field writers expect.
  ASSERT_EQ(ouf_open(tmp / "num.txt", FTYPE_ANY, 1), 1);
  ouf << 0.02f;
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_EQ(TEST_read_file(tmp / "num.txt"), "I\n1 version\n0.020000");
}

// With names that differ in case alone, the save goes into the entry already on disk and keeps its
// spelling. Otherwise a case-sensitive file system would end up with both x.Acf and X.ACF.
TEST(OufOpen, SaveReplacesTheEntryThatDiffersInCase) {
  globals_scope scope;
  temp_folder_class tmp;
  TEST_write_file(tmp / "x.Acf", "old");
  ASSERT_EQ(ouf_open(tmp / "X.ACF", FTYPE_ACF, 8000), 1);
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"x.Acf"});
  EXPECT_EQ(TEST_read_file(tmp / "x.Acf"), "i" + le32(8000));
}

// Whichever step fails, the old file must survive byte for byte and no partial file may stay in
// the folder. The user gets one warning, with the path on its second line.
TEST(OufClose, FailedSaveAlertsAndKeepsTheOldFile) {
  globals_scope scope;
  struct {
    const char* name;
    plat_save_fault_enum fault;
  } cases[] = {{"write", PLAT_FAULT_WRITE},
               {"flush", PLAT_FAULT_FLUSH},
               {"rename", PLAT_FAULT_RENAME}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    const std::string old_bytes = "I\n804 version\nold settings\n";
    TEST_write_file(tmp / "prefs.prf", old_bytes);
    alert_recorder_class alerts;
    ASSERT_EQ(ouf_open(tmp / "prefs.prf", FTYPE_ANY, 804), 1);
    // Armed after ouf_open has succeeded, so the failure belongs to the writing and closing of the
    // file and is reported by the result of ouf_close.
    PLAT_set_save_fault(c.fault);
    ouf << "new settings\n";
    EXPECT_EQ(ouf_close(), 0);
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    EXPECT_EQ(TEST_read_file(tmp / "prefs.prf"), old_bytes);
    EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"prefs.prf"});
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
    EXPECT_EQ(alerts.alerts()[0].lines[1], tmp / "prefs.prf");
  }
  // Nothing open: nothing to report.
  alert_recorder_class alerts;
  // A result of 0 therefore does not by itself mean that an alert was shown.
  EXPECT_EQ(ouf_close(), 0);
  EXPECT_TRUE(alerts.alerts().empty());
}

// Two causes of refusal, a folder that does not exist and a file without write permission, each
// run under a different program. The third line of the alert is the text that depends on
// app_program.
TEST(OufOpen, RefusedSaveShowsTheProgramsAlert) {
  globals_scope scope;
  temp_folder_class tmp;
  TEST_write_file(tmp / "locked.env", "locked");
  fs::permissions(tmp / "locked.env", fs::perms::owner_read | fs::perms::group_read);
  struct {
    int program;
    const char* path;
    const char* line3;
  } cases[] = {
      {PROG_AVIORNA, "missing folder/file.sit",
       "Could the file be flagged as read-only? This happens in Windows if you copy it from a CD!"},
      {PROG_GEOWEAVE, "locked.env",
       "It is recommended that you only use Geoweave to modify existing .env files, not create "
       "new ones."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    app_program = c.program;
    alert_recorder_class alerts;
    EXPECT_EQ(ouf_open(tmp / c.path, FTYPE_ANY, 1), 0);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    const alert_report_struct& a = alerts.alerts()[0];
    EXPECT_EQ(a.type, ALERT_WARN);
    // The 25 characters compared are exactly the length of this phrase; whatever follows it on the
    // line is left open.
    EXPECT_EQ(a.lines[0].substr(0, 25), "I could not save the file");
    EXPECT_EQ(a.lines[1], tmp / c.path);
    EXPECT_EQ(a.lines[2], c.line3);
    // After a refused open there is nothing to close, so this returns 0 and adds no second alert
    // for the same failure.
    EXPECT_EQ(ouf_close(), 0);
    EXPECT_EQ(alerts.alerts().size(), 1u);
  }
  EXPECT_EQ(TEST_read_file(tmp / "locked.env"), "locked");
}

// Colons and backslashes become slashes, but only after the part that matches app_path. The prefix
// here holds both characters as real parts of folder names, and converting them would point to
// another folder.
TEST(SetDirChars, KeepsTheInstallationPrefix) {
  globals_scope scope;
  app_path = "/opt/odd:name\\here/";
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/opt/odd:name\\here/Aircraft:General Aviation:Trainer.acf",
       "/opt/odd:name\\here/Aircraft/General Aviation/Trainer.acf"},
      {"/opt/odd:name\\here/Resources\\Earth nav data\\+40-080\\+42-072.zad",
       "/opt/odd:name\\here/Resources/Earth nav data/+40-080/+42-072.zad"},
      // Outside the installation folder the whole path is converted; there are no drives.
      {"C:Output:situations:", "C/Output/situations/"},
      {"/tmp/a:b", "/tmp/a/b"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string path = c.in;
    set_dir_chars(&path);
    EXPECT_EQ(path, c.out);
  }
  // 499 characters is the longest path accepted; one more is fatal, as the death test further down
  // shows.
  std::string longest(499, 'a');
  set_dir_chars(&longest);
  EXPECT_EQ(longest.size(), 499u);
}

// Paths kept in files name their place inside the installation folder, whatever the browser or
// the start-up gave; the reverse puts the installation folder back in front.
TEST(StoredPath, RelativeToTheInstallationFolderOrRefused) {
  // The stored form uses colons throughout, whichever separators came in. A path is refused if it
  // is absolute and outside app_path, or if it climbs with "..". The slash that ends app_path is
  // what keeps the sibling "Corvessa 8 old" from matching.
  globals_scope scope;
  app_path = "/opt/Corvessa 8/";
  struct {
    const char* held;
    bool ok;
    const char* stored;
  } cases[] = {
      {"/opt/Corvessa 8/Aircraft:General Aviation:Trainer:Trainer.acf", true,
       "Aircraft:General Aviation:Trainer:Trainer.acf"},
      // The browser appends '\' after each folder it enters; the system's own form has '/'.
      {"/opt/Corvessa 8/Aircraft:General Aviation\\Copy.acf", true,
       "Aircraft:General Aviation:Copy.acf"},
      {"/opt/Corvessa 8/Output/situations/A.sit", true, "Output:situations:A.sit"},
      {"Aircraft:Heavy Metal:Tanker:Tanker.acf", true, "Aircraft:Heavy Metal:Tanker:Tanker.acf"},
      {"Untitled.acf", true, "Untitled.acf"},
      {"", true, ""},
      {"/home/pilot/Trainer.acf", false, ""},
      {"/opt/Corvessa 8 old/Aircraft:Trainer.acf", false, ""},  // a sibling, not inside
      {"/opt/Corvessa 8/Aircraft:..:..:etc:passwd", false, ""},
      {"/opt/Corvessa 8/../Trainer.acf", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    // A refused path must leave the output as it was, so a caller has to look at the result before
    // using the string.
    std::string stored = "unchanged";
    EXPECT_EQ(stored_path(c.held, &stored), c.ok);
    EXPECT_EQ(stored, c.ok ? std::string(c.stored) : std::string("unchanged"));
  }

  // held_path puts app_path in front and leaves the colons in place, so the result still needs
  // set_dir_chars before the system can open it. A bare name, an empty path and a path that starts
  // with a slash come back unchanged.
  struct {
    const char* stored;
    std::string held;
  } back[] = {
      {"Aircraft:General Aviation:Trainer:Trainer.acf",
       "/opt/Corvessa 8/Aircraft:General Aviation:Trainer:Trainer.acf"},
      {"Untitled.acf", "Untitled.acf"},  // a new document has no folder yet
      {"", ""},
      // Written before paths were kept relative: used as it stands.
      {"/home/pilot/Aircraft:Trainer.acf", "/home/pilot/Aircraft:Trainer.acf"},
  };
  for (const auto& b : back) {
    SCOPED_TRACE(b.stored);
    EXPECT_EQ(held_path(b.stored), b.held);
  }
}

// The limit counts the whole string: 499 characters pass and 500 end the program.
TEST(SetDirCharsDeathTest, PathOf500CharactersIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string path(500, 'a');
  EXPECT_DEATH(set_dir_chars(&path), "String too long!");
}

// Only '/' counts as a separator, and a path without one comes back whole, not empty. A path with
// colons or backslashes has to go through set_dir_chars first, or nothing is cut.
TEST(StripToPath, CutsAfterTheLastSlash) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {{"/a/b/c.acf", "/a/b/"}, {"/a/b/", "/a/b/"}, {"name.acf", "name.acf"},
               {"/x", "/"}, {"a:b\\c", "a:b\\c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string path = c.in;
    strip_to_path(&path);
    EXPECT_EQ(path, c.out);
  }
}

// The checks below read through a heap copy of the mapped bytes of exactly the file's size, so
// that AddressSanitizer catches any read past the end (a real mapping is padded to a page).
namespace {
// file owns the mapping and bytes owns the copy; add points into bytes, so it is valid as long as
// this struct lives. Moving the struct keeps add good, because the heap block stays where it is.
struct mapped_copy {
  std::unique_ptr<XMappedFile> file;
  std::unique_ptr<unsigned char[]> bytes;
  unsigned char* add = nullptr;
};

mapped_copy map_bytes(const temp_folder_class& tmp, const std::string& bytes) {
  // Each call gets a new file name, because a test may hold several mappings at once and rewriting
  // a mapped file could change the bytes under an earlier one.
  static int counter = 0;
  std::string path = tmp / ("map" + std::to_string(counter++) + ".dat");
  TEST_write_file(path, bytes);
  mapped_copy m;
  unsigned char* start = nullptr;
  m.file = std::make_unique<XMappedFile>(path, &start);
  // start stays null when nothing was mapped; the copy is then skipped and add stays null too.
  if (start) {
    m.bytes = std::make_unique<unsigned char[]>(bytes.size());
    std::memcpy(m.bytes.get(), start, bytes.size());
    m.add = m.bytes.get();
  }
  return m;
}
}  // namespace

// The required version comes as text, even for binary files. A binary header moves the cursor to
// 5, one letter and four version bytes; with "0" it stops at 1, so the version is left to the
// caller. In text the cursor lands after the version line: "I\n" is 2 and "740 version\n" is 12,
// which gives 14.
TEST(MapCheckFile, BinaryAndTextHeaders) {
  temp_folder_class tmp;
  struct {
    const char* name;
    int ftype;
    std::string bytes;
    const char* req;
    int ok;
    int cursor;
    int rev;
  } cases[] = {
      {"binary i", FTYPE_ENV, "i" + le32(650) + "data", "650", 1, 5, 0},
      {"binary a", FTYPE_ENV, "a" + be32(631) + "data", "631", 1, 5, 1},
      {"binary wrong version", FTYPE_ENV, "i" + le32(61) + "data", "650", 0, 5, 0},
      {"binary bad letter", FTYPE_ENV, "b" + le32(650), "650", 0, 1, -1},
      {"binary 3 bytes", FTYPE_ENV, "i\x8a\x02", "650", 0, 1, 0},
      {"binary 3 bytes, version 0", FTYPE_ENV, "i\x8a\x02", "0", 1, 1, 0},
      {"binary empty requirement", FTYPE_ENV, "i" + le32(0xffffffffu), "", 1, 5, 0},
      {"text", FTYPE_ANY, "I\n740 version\nline 3\n", "740", 1, 14, -1},
      {"text CR LF, A", FTYPE_ANY, "A\r\n640 version\r\nline 3", "640", 1, 16, -1},
      {"text only the first three compared", FTYPE_ANY, "I\n7401 version\nx", "740", 1, 15, -1},
      {"text wrong version", FTYPE_ANY, "I\n600 version\nx", "740", 0, 0, -1},
      {"text bad letter", FTYPE_ANY, "X\n740 version\nx", "740", 0, 0, -1},
      {"text ends in the version", FTYPE_ANY, "I\n740", "740", 1, 5, -1},
      {"text ends in line 1", FTYPE_ANY, "I", "740", 0, 0, -1},
      {"text version cut short", FTYPE_ANY, "I\n74", "740", 0, 0, -1},
      // Images carry no header: the marker accepts them with the cursor at the start.
      {"NOT CORVESSA", FTYPE_IMG, "\x89PNG\r\n", "NOT CORVESSA", 1, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mapped_copy m = map_bytes(tmp, c.bytes);
    int c_use = -1, c_max = -1;
    rev_inf_bin = -1;
    EXPECT_EQ(MAP_check_file(c.ftype, m.file.get(), m.add, &c_use, &c_max, c.req), c.ok);
    // The size is filled in for refused files as well. The cursor is compared only after a match,
    // so the cursor values in the refused rows are not checked.
    EXPECT_EQ(c_max, static_cast<int>(c.bytes.size()));
    if (c.ok) {
      EXPECT_EQ(c_use, c.cursor);
    }
    // A binary letter sets the order even when the version is then refused; text headers, images
    // and unknown letters leave the -1.
    EXPECT_EQ(rev_inf_bin, c.rev);
  }

  // Nothing mapped: refused with cursor and size at 0.
  XMappedFile none("", nullptr);
  // Starting at -1 shows that both outputs are written on this path. The marker that accepts a
  // file without a header does not make up for a null address.
  int c_use = -1, c_max = -1;
  EXPECT_EQ(MAP_check_file(FTYPE_ANY, &none, nullptr, &c_use, &c_max, "NOT CORVESSA"), 0);
  EXPECT_EQ(c_use, 0);
  EXPECT_EQ(c_max, 0);
}

// The text after the version number is kept in a global by MAP_check_file and written back by
// ouf_open, so reading a file and saving it again preserves its version line.
TEST(MapCheckFile, AirportVersionTextRoundTrips) {
  globals_scope scope;
  temp_folder_class tmp;
  const std::string head = "I\n715 Version 7.15, data cycle 2004.12, build 20041201\n";
  mapped_copy m = map_bytes(tmp, head + "1 5 0 0 KSBD San Bernardino\n");
  // globals_scope does not cover these two strings, so the test empties them itself instead of
  // relying on what an earlier test left.
  copyright_apt.clear();
  copyright_nav.clear();
  int c_use = 0, c_max = 0;
  ASSERT_EQ(MAP_check_file(FTYPE_APT, m.file.get(), m.add, &c_use, &c_max, "715"), 1);
  EXPECT_EQ(copyright_apt, "Version 7.15, data cycle 2004.12, build 20041201");
  // The cursor stands on the first data row, just past the line end of the version line.
  EXPECT_EQ(c_use, static_cast<int>(head.size()));
  EXPECT_EQ(copyright_nav, "");

  // The airport and navaid files end their header lines in CR LF, as all their lines.
  ASSERT_EQ(ouf_open(tmp / "apt.dat", FTYPE_APT, 715), 1);
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_EQ(TEST_read_file(tmp / "apt.dat"),
            "I\r\n715 Version 7.15, data cycle 2004.12, build 20041201\r\n");

  // The navaid file keeps its own text, and a header that ends the data keeps the last one.
  mapped_copy nav = map_bytes(tmp, "I\n740 Navaid data\r\n");
  ASSERT_EQ(MAP_check_file(FTYPE_NAV, nav.file.get(), nav.add, &c_use, &c_max, "740"), 1);
  EXPECT_EQ(copyright_nav, "Navaid data");
  EXPECT_EQ(c_use, c_max);
  mapped_copy bare = map_bytes(tmp, "I\n715");
  ASSERT_EQ(MAP_check_file(FTYPE_APT, bare.file.get(), bare.add, &c_use, &c_max, "715"), 1);
  EXPECT_EQ(copyright_apt, "Version 7.15, data cycle 2004.12, build 20041201");
  ASSERT_EQ(ouf_open(tmp / "nav.dat", FTYPE_NAV, 740), 1);
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_EQ(TEST_read_file(tmp / "nav.dat"), "I\r\n740 Navaid data\r\n");
}

TEST(MapCheckFileTextTyped, VersionListAndTypeWord) {
  temp_folder_class tmp;
  // The 0 ends the list and is not an accepted version, so a file that says version 0 is refused.
  const int versions[] = {800, 0};
  struct {
    const char* name;
    const char* text;
    const char* word;
    int result;
    int cursor;
    const char* copyright;
  } cases[] = {
      {"terrain", "A\n800 built by hand\nTERRAIN\n\nLOAD_CENTER", "TERRAIN", 800, 29,
       "built by hand"},
      {"word and more text", "I\r\n800\r\nFOREST  trees 3\r\nx", "FOREST", 800, 25, ""},
      {"word at the end of the data", "I\n800\nROADS", "ROADS", 800, 11, ""},
      {"version 810", "I\n810\nTERRAIN\n", "TERRAIN", 0, 0, nullptr},
      {"longer word", "I\n800\nTERRAINX\n", "TERRAIN", 0, 0, nullptr},
      {"other word", "I\n800\nLIBRARY\n", "TERRAIN", 0, 0, nullptr},
      {"no line 3", "I\n800", "TERRAIN", 0, 0, nullptr},
      {"version 0", "I\n0\nTERRAIN\n", "TERRAIN", 0, 0, nullptr},
      {"bad letter", "B\n800\nTERRAIN\n", "TERRAIN", 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mapped_copy m = map_bytes(tmp, c.text);
    int c_use = -1, c_max = -1;
    std::string copyright = "untouched";
    EXPECT_EQ(MAP_check_file_text_typed(m.file.get(), m.add, &c_use, &c_max, versions, c.word,
                                        &copyright),
              c.result);
    if (c.result) {
      EXPECT_EQ(c_use, c.cursor);
      EXPECT_EQ(copyright, c.copyright);
    }
    // Without a place for the text the check works the same.
    EXPECT_EQ(MAP_check_file_text_typed(m.file.get(), m.add, &c_use, &c_max, versions, c.word,
                                        nullptr),
              c.result);
  }
}

// CR, LF and a zero byte all count as line ends, and so does any position at or past max.
TEST(TxtMap, LineEndsAndTheEndOfTheData) {
  const unsigned char text[] = {'a', '\r', '\n', 0, 'b', '\n'};
  const int max = sizeof(text);
  struct {
    int at;
    int eoln;
    int finish;
  } cases[] = {{0, 0, 0}, {1, 1, 4}, {3, 1, 4}, {4, 0, 4}, {5, 1, 6}, {6, 1, 6}, {9, 1, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(TXT_MAP_eoln(text, c.at, max), c.eoln);
    int cursor = c.at;
    // The whole run of line-end bytes is skipped at once: from 0 the cursor passes 'a', CR, LF and
    // the zero byte and stops at 4. A cursor already past the end, such as 9, stays where it is.
    TXT_MAP_finish_line(text, &cursor, max);
    EXPECT_EQ(cursor, c.finish);
  }
}
