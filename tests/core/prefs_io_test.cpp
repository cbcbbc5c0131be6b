// The field serializer in both forms, and the resolution file every program reads at start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "tests/support/test_support.h"

namespace {

const std::string kTextHeader = "I\n804 version\n";

std::string prefs_le32(uint32_t v) {
  return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                     char(v >> 24 & 0xff)};
}
std::string prefs_be32(uint32_t v) {
  return std::string{char(v >> 24 & 0xff), char(v >> 16 & 0xff), char(v >> 8 & 0xff),
                     char(v & 0xff)};
}
uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
uint64_t bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  return u;
}
std::string le64(uint64_t v) { return prefs_le32(uint32_t(v)) + prefs_le32(uint32_t(v >> 32)); }
std::string be64(uint64_t v) { return prefs_be32(uint32_t(v >> 32)) + prefs_be32(uint32_t(v)); }

// Start-up's defaults, with the current mode cleared so a read visibly sets it.
void start_from_defaults() {
  set_resolution_defaults();
  mnw.x_res_now = mnw.y_res_now = mnw.col_res_now = mnw.set_res_now = 0;
}

// ---- text form --------------------------------------------------------------------------------

// Every kind of value, including the ones that fill their width and texts that begin with digits,
// comes back as it was written: nothing merges with its neighbour.
TEST(field_serializer, text_values_round_trip) {
  temp_folder_class tmp;
  const std::string path = tmp / "values.txt";

  struct values_struct {
    int i[6];
    unsigned int u[2];
    float f[5];
    double d[3];
    unsigned char b[3];
    char s1[16], s2[16], s3[6];
  };
  values_struct out = {{7, 123456, -12345, 2147483647, -2147483647 - 1, 0},
                       {4294967295u, 999999u},
                       {0.02f, 12345.678f, -1234.5f, 1.0e9f, -0.25f},
                       {123456.125, -98765.4375, 0.5},
                       {'x', '7', '-'},
                       "KSBD",
                       "27R",
                       "12000"};
  ASSERT_EQ(ouf_open(path, FTYPE_ANY, 1), 1);
  io_text_separated();
  // Texts and bytes between numbers, so every kind of neighbour is met.
  for (int k = 0; k < 6; k++) int_io(1, &out.i[k], PREF_WRITE);
  str_io(1, out.s3, PREF_WRITE, 6);
  for (int k = 0; k < 2; k++) uin_io(1, &out.u[k], PREF_WRITE);
  byt_io(1, &out.b[0], PREF_WRITE);
  byt_io(1, &out.b[1], PREF_WRITE);
  for (int k = 0; k < 5; k++) flt_io(1, &out.f[k], PREF_WRITE);
  str_io(1, out.s1, PREF_WRITE, 16);
  str_io(1, out.s2, PREF_WRITE, 16);
  for (int k = 0; k < 3; k++) dob_io(1, &out.d[k], PREF_WRITE);
  byt_io(1, &out.b[2], PREF_WRITE);
  ASSERT_EQ(ouf_close(), 1);

  values_struct in{};
  ASSERT_EQ(inf_open(path, FTYPE_ANY, 1, 0), 1);
  for (int k = 0; k < 6; k++) int_io(1, &in.i[k], PREF_READ);
  str_io(1, in.s3, PREF_READ, 6);
  for (int k = 0; k < 2; k++) uin_io(1, &in.u[k], PREF_READ);
  byt_io(1, &in.b[0], PREF_READ);
  byt_io(1, &in.b[1], PREF_READ);
  for (int k = 0; k < 5; k++) flt_io(1, &in.f[k], PREF_READ);
  str_io(1, in.s1, PREF_READ, 16);
  str_io(1, in.s2, PREF_READ, 16);
  for (int k = 0; k < 3; k++) dob_io(1, &in.d[k], PREF_READ);
  byt_io(1, &in.b[2], PREF_READ);
  inf[inf_use].close();

  for (int k = 0; k < 6; k++) EXPECT_EQ(in.i[k], out.i[k]) << "int " << k;
  for (int k = 0; k < 2; k++) EXPECT_EQ(in.u[k], out.u[k]) << "unsigned " << k;
  for (int k = 0; k < 5; k++) EXPECT_EQ(in.f[k], out.f[k]) << "float " << k;
  for (int k = 0; k < 3; k++) EXPECT_EQ(in.d[k], out.d[k]) << "double " << k;
  for (int k = 0; k < 3; k++) EXPECT_EQ(in.b[k], out.b[k]) << "byte " << k;
  EXPECT_STREQ(in.s1, "KSBD");
  EXPECT_STREQ(in.s2, "27R");
  EXPECT_STREQ(in.s3, "12000");
}

// The layout of normal values stays the fixed-width one; a blank appears only where a value
// would have touched the one before it.
TEST(field_serializer, text_layout_adds_a_blank_only_where_values_touch) {
  temp_folder_class tmp;
  const std::string path = tmp / "layout.txt";
  int a = 42, b = 123456, c = -7;
  float f = 3.5f, g = -12345.5f;
  char s[8] = "AB";
  unsigned char y = 'q';
  ASSERT_EQ(ouf_open(path, FTYPE_ANY, 1), 1);
  io_text_separated();
  int_io(1, &a, PREF_WRITE);
  int_io(1, &b, PREF_WRITE);
  flt_io(1, &f, PREF_WRITE);
  flt_io(1, &g, PREF_WRITE);
  str_io(1, s, PREF_WRITE, 8);
  int_io(1, &c, PREF_WRITE);
  byt_io(1, &y, PREF_WRITE);
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_EQ(TEST_read_file(path),
            "I\n1 version\n"
            "    42 123456    3.500000 -12345.500000 AB    -7 q");
}

// A word longer than the field keeps dim - 1 characters and the rest of it is skipped, so the
// next field reads the next word; a missing word reads as an empty text.
TEST(field_serializer, text_word_longer_than_field_is_cut_and_skipped) {
  temp_folder_class tmp;
  const std::string path = tmp / "words.txt";
  TEST_write_file(path, kTextHeader + "ABCDEFGHIJ, next\r\n   42\n");
  char first[5] = "zzzz", second[8] = "zzzzzzz", missing[8] = "stay";
  char skipped[8] = "keep";
  int n = 0;
  ASSERT_EQ(inf_open(path, FTYPE_ANY, 804, 0), 1);
  str_io(1, first, PREF_READ, 5);
  str_io(0, skipped, PREF_READ, 8);
  int_io(1, &n, PREF_READ);
  str_io(1, missing, PREF_READ, 8);
  inf[inf_use].close();
  EXPECT_STREQ(first, "ABCD");
  EXPECT_STREQ(skipped, "keep") << "apply 0 reads past the word";
  EXPECT_EQ(n, 42);
  EXPECT_STREQ(missing, "");

  ASSERT_EQ(inf_open(path, FTYPE_ANY, 804, 0), 1);
  str_io(1, first, PREF_READ, 5);
  str_io(1, second, PREF_READ, 8);
  inf[inf_use].close();
  EXPECT_STREQ(second, "next");
}

// ---- binary form ------------------------------------------------------------------------------

// After a long text and then a short one in the same variable, the file holds the short text
// and zeros: nothing of the older text reaches the file.
TEST(field_serializer, binary_text_field_is_zero_after_its_terminator) {
  temp_folder_class tmp;
  const std::string path = tmp / "paths.prf";
  char field[500];
  std::memset(field, 'Q', sizeof field);
  std::strcpy(field, "Aircraft:Heavy Metal:Carrier Plane:Carrier Plane.acf");
  std::strcpy(field, "Aircraft:Trainer.acf");
  char full[4];
  std::memcpy(full, "WXYZ", 4);  // no terminator anywhere in the variable
  ASSERT_EQ(ouf_open(path, FTYPE_PRF, 804), 1);
  str_io(1, field, PREF_WRITE, 500);
  str_io(1, full, PREF_WRITE, 4);
  ASSERT_EQ(ouf_close(), 1);

  const std::string bytes = TEST_read_file(path);
  ASSERT_EQ(bytes.size(), 5u + 500u + 4u);
  const std::string text = "Aircraft:Trainer.acf";
  EXPECT_EQ(bytes.substr(5, text.size()), text);
  EXPECT_EQ(bytes.substr(5 + text.size(), 500 - text.size()),
            std::string(500 - text.size(), '\0'));
  EXPECT_EQ(bytes.substr(505, 4), std::string("WXY\0", 4))
      << "a field is always terminated within its width";
}

// Values read from a binary file: what a damaged or hostile file can hold must never reach the
// variables (NaN, infinity, an unterminated text, a value cut off by the end of the file).
TEST(field_serializer, binary_read_keeps_the_variable_on_bad_values) {
  temp_folder_class tmp;
  const std::string path = tmp / "bad.prf";
  const float nan_f = std::numeric_limits<float>::quiet_NaN();
  const float inf_f = std::numeric_limits<float>::infinity();
  const double nan_d = std::numeric_limits<double>::quiet_NaN();
  std::string body = prefs_le32(bits(nan_f)) + prefs_le32(bits(-inf_f)) + prefs_le32(bits(2.5f)) +
                     le64(bits(nan_d)) + le64(bits(std::numeric_limits<double>::infinity())) +
                     le64(bits(7.25)) + std::string(8, 'x') + prefs_le32(77) + std::string(2, '\1');
  TEST_write_file(path, "i" + prefs_le32(804) + body);

  float f1 = 1.0f, f2 = 1.0f, f3 = 1.0f;
  double d1 = 2.0, d2 = 2.0, d3 = 2.0;
  struct {
    char text[8];
    char guard[8];
  } s;
  std::memcpy(s.guard, "guard", 6);
  int kept = -3, past_end = -4;
  ASSERT_EQ(inf_open(path, FTYPE_PRF, 804, 0), 1);
  flt_io(1, &f1, PREF_READ);
  flt_io(1, &f2, PREF_READ);
  flt_io(1, &f3, PREF_READ);
  dob_io(1, &d1, PREF_READ);
  dob_io(1, &d2, PREF_READ);
  dob_io(1, &d3, PREF_READ);
  str_io(1, s.text, PREF_READ, 8);
  int_io(0, &kept, PREF_READ);
  int_io(1, &past_end, PREF_READ);  // only two bytes left
  inf[inf_use].close();

  EXPECT_EQ(f1, 1.0f);
  EXPECT_EQ(f2, 1.0f);
  EXPECT_EQ(f3, 2.5f) << "the values after a bad one still line up";
  EXPECT_EQ(d1, 2.0);
  EXPECT_EQ(d2, 2.0);
  EXPECT_EQ(d3, 7.25);
  EXPECT_STREQ(s.text, "xxxxxxx");
  EXPECT_STREQ(s.guard, "guard");
  EXPECT_EQ(kept, -3);
  EXPECT_EQ(past_end, -4);
}

// A file whose header letter is 'a' holds its numbers in the other byte order: each 4- and
// 8-byte value is reversed, bytes and texts are read as stored.
TEST(field_serializer, other_byte_order_file_is_read_value_by_value) {
  temp_folder_class tmp;
  const std::string path = tmp / "mac.prf";
  std::string body = prefs_be32(0x01020304) + prefs_be32(bits(-1.5f)) + be64(bits(1234.0625)) +
                     prefs_be32(0xfffffffeu) + "Z" + std::string("EGLL\0", 5);
  TEST_write_file(path, "a" + prefs_be32(804) + body);

  int i = 0;
  float f = 0;
  double d = 0;
  unsigned int u = 0;
  unsigned char b = 0;
  char s[5] = "";
  ASSERT_EQ(inf_open(path, FTYPE_PRF, 804, 0), 1);
  EXPECT_EQ(rev_inf_bin, 1);
  int_io(1, &i, PREF_READ);
  flt_io(1, &f, PREF_READ);
  dob_io(1, &d, PREF_READ);
  uin_io(1, &u, PREF_READ);
  byt_io(1, &b, PREF_READ);
  str_io(1, s, PREF_READ, 5);
  inf[inf_use].close();
  rev_inf_bin = 0;

  EXPECT_EQ(i, 0x01020304);
  EXPECT_EQ(f, -1.5f);
  EXPECT_EQ(d, 1234.0625);
  EXPECT_EQ(u, 0xfffffffeu);
  EXPECT_EQ(b, 'Z');
  EXPECT_STREQ(s, "EGLL");
}

// ---- the resolution file ----------------------------------------------------------------------

TEST(resolution_prefs, defaults_write_the_sixty_character_line) {
  temp_folder_class tmp;
  const std::string path = tmp / "Corvessa 8 Resolution.prf";
  start_from_defaults();
  EXPECT_EQ(handle_res_prefs(PREF_WRITE, path), 1);
  const std::string line = "  1024   768    32     0    -1     1    0.020000    0.020000";
  ASSERT_EQ(line.size(), 60u);
  EXPECT_EQ(TEST_read_file(path), kTextHeader + line);
}

// Files as the user may have them: the requested mode is checked, the language must name one of
// the seven language folders, and the requested mode becomes the current one.
TEST(resolution_prefs, reading_checks_the_requested_mode_and_language) {
  struct case_struct {
    const char* name;
    std::string line;
    int x, y, lang;
  } cases[] = {
      {"800 x 600 is below the minimum", "   800   600    32     0     2     1    0.020000    0.020000",
       1024, 768, 2},
      {"1280 x 1024 is kept", "  1280  1024    16     1     6     0    0.010000    0.030000", 1280,
       1024, 6},
      {"too wide and a language past the folders",
       " 12000  9999    32     0     9     1    0.020000    0.020000", 1024, 9999, -1},
      {"negative language", "  1600  1200    32     0    -5     1    0.020000    0.020000", 1600,
       1200, -1},
      {"CR LF line end and extra blanks are read too",
       "1920 1080 24 1 0 1 0.05 0.04\r\n", 1920, 1080, 0},
  };
  temp_folder_class tmp;
  const std::string path = tmp / "res.prf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_from_defaults();
    TEST_write_file(path, kTextHeader + c.line);
    EXPECT_EQ(handle_res_prefs(PREF_READ, path), 1);
    EXPECT_EQ(mnw.x_res_req, c.x);
    EXPECT_EQ(mnw.y_res_req, c.y);
    EXPECT_EQ(mnw.lang, c.lang);
    EXPECT_EQ(mnw.x_res_now, c.x);
    EXPECT_EQ(mnw.y_res_now, c.y);
    EXPECT_EQ(mnw.col_res_now, mnw.col_res_req);
    EXPECT_EQ(mnw.set_res_now, mnw.set_res_req);
  }
}

// Files that must not be used: the start-up values stay and the current mode still takes them.
// A cut-short file is logged; a file of another version or form is refused without a word.
TEST(resolution_prefs, unusable_files_leave_the_start_up_values) {
  struct case_struct {
    const char* name;
    std::string bytes;
    bool logged;
  } cases[] = {
      {"cut short in the middle of the line", kTextHeader + "  1280  1024    16     1     3", true},
      {"cut short after the header", kTextHeader, true},
      {"a word where a number belongs",
       kTextHeader + "  1280  1024    16     1     3     1    0.020000    fast", true},
      {"binary header of version -999", "i" + prefs_le32(uint32_t(-999)), false},
      {"version 803", "I\n803 version\n  1280  1024    32     0     1     1    0.020000    0.020000",
       false},
      {"empty file", "", false},
  };
  temp_folder_class tmp;
  const std::string path = tmp / "res.prf";
  alert_recorder_class alerts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (xer.is_open()) xer.close();
    xer.clear();
    xer.open(tmp / "Error.out");
    start_from_defaults();
    TEST_write_file(path, c.bytes);
    EXPECT_EQ(handle_res_prefs(PREF_READ, path), 0);
    xer.close();
    EXPECT_EQ(mnw.x_res_req, 1024);
    EXPECT_EQ(mnw.y_res_req, 768);
    EXPECT_EQ(mnw.col_res_req, 32);
    EXPECT_EQ(mnw.set_res_req, 0);
    EXPECT_EQ(mnw.lang, -1);
    EXPECT_EQ(mnw.keylist_up, 1);
    EXPECT_EQ(mnw.prd_FM, 0.02f);
    EXPECT_EQ(mnw.prd_UI, 0.02f);
    EXPECT_EQ(mnw.x_res_now, 1024);
    EXPECT_EQ(mnw.y_res_now, 768);
    EXPECT_EQ(mnw.col_res_now, 32);
    const std::string log = TEST_read_file(tmp / "Error.out");
    if (c.logged)
      EXPECT_NE(log.find(path), std::string::npos) << log;
    else
      EXPECT_EQ(log, "");
  }
  EXPECT_TRUE(alerts.alerts().empty());
}

TEST(resolution_prefs, missing_file_still_sets_the_current_mode) {
  temp_folder_class tmp;
  start_from_defaults();
  mnw.x_res_req = 1280;
  mnw.set_res_req = 1;
  EXPECT_EQ(handle_res_prefs(PREF_READ, tmp / "none.prf"), 0);
  EXPECT_EQ(mnw.x_res_now, 1280);
  EXPECT_EQ(mnw.y_res_now, 768);
  EXPECT_EQ(mnw.col_res_now, 32);
  EXPECT_EQ(mnw.set_res_now, 1);
}

// A written file reads back field for field, including periods that need all six decimals.
TEST(resolution_prefs, write_then_read_round_trips) {
  temp_folder_class tmp;
  const std::string path = tmp / "res.prf";
  start_from_defaults();
  mnw.x_res_req = 2560;
  mnw.y_res_req = 1440;
  mnw.col_res_req = 24;
  mnw.set_res_req = 1;
  mnw.lang = 4;
  mnw.keylist_up = 0;
  mnw.prd_FM = 0.016667f;
  mnw.prd_UI = 0.05f;
  ASSERT_EQ(handle_res_prefs(PREF_WRITE, path), 1);
  start_from_defaults();
  ASSERT_EQ(handle_res_prefs(PREF_READ, path), 1);
  EXPECT_EQ(mnw.x_res_req, 2560);
  EXPECT_EQ(mnw.y_res_req, 1440);
  EXPECT_EQ(mnw.col_res_req, 24);
  EXPECT_EQ(mnw.set_res_req, 1);
  EXPECT_EQ(mnw.lang, 4);
  EXPECT_EQ(mnw.keylist_up, 0);
  EXPECT_EQ(mnw.prd_FM, 0.016667f);
  EXPECT_EQ(mnw.prd_UI, 0.05f);
}

}  // namespace

// A path field is kept relative to the installation folder in the file and comes back whole; a
// path outside the folder refuses the whole save, and the file already there stays.
TEST(field_serializer, paths_are_kept_relative_and_outside_ones_refuse_the_save) {
  temp_folder_class tmp;
  const std::string saved_app_path = app_path;
  app_path = tmp.path();
  const std::string path = tmp / "paths.prf";
  char field[500] = {};
  std::strcpy(field, (app_path + "Aircraft:Heavy Metal:Tanker:Tanker.acf").c_str());
  ASSERT_EQ(ouf_open(path, FTYPE_PRF, 804), 1);
  path_io(1, field, PREF_WRITE, 500);
  ASSERT_EQ(PREF_finish_write(), 1);
  const std::string bytes = TEST_read_file(path);
  ASSERT_EQ(bytes.size(), 505u);
  EXPECT_EQ(std::string(bytes.c_str() + 5), "Aircraft:Heavy Metal:Tanker:Tanker.acf");

  std::memset(field, 0, sizeof field);
  ASSERT_EQ(inf_open(path, FTYPE_PRF, 804, 0), 1);
  path_io(1, field, PREF_READ, 500);
  inf[inf_use].close();
  EXPECT_EQ(std::string(field), app_path + "Aircraft:Heavy Metal:Tanker:Tanker.acf");

  {
    alert_recorder_class alerts;
    char outside[500] = "/somewhere/else/Tanker.acf";
    char inside[500] = {};
    std::strcpy(inside, (app_path + "Aircraft:Trainer.acf").c_str());
    ASSERT_EQ(ouf_open(path, FTYPE_PRF, 804), 1);
    path_io(1, inside, PREF_WRITE, 500);
    path_io(1, outside, PREF_WRITE, 500);
    EXPECT_EQ(PREF_finish_write(), 0);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].lines[1], "/somewhere/else/Tanker.acf");
  }
  EXPECT_EQ(TEST_read_file(path), bytes);
  // The refusal is not carried into the next save.
  ASSERT_EQ(ouf_open(path, FTYPE_PRF, 804), 1);
  path_io(1, field, PREF_WRITE, 500);
  EXPECT_EQ(PREF_finish_write(), 1);
  app_path = saved_app_path;
}
