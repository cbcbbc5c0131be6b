// The cursor scanners over mapped text. Each input lies in a buffer of exactly its size, so an
// address-sanitizer build catches any read at the end of the data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_io.h"

namespace {

// The bytes of one case, alone in their own allocation.
struct txt_map_bytes {
  explicit txt_map_bytes(const std::string& s) : data(s.begin(), s.end()) {}
  const unsigned char* p() const { return data.empty() ? nullptr : data.data(); }
  int size() const { return static_cast<int>(data.size()); }
  std::vector<unsigned char> data;
};

TEST(TxtMapScan, Integers) {
  struct {
    std::string text;
    int value;
    int cursor;
  } cases[] = {
      {"-+5", 5, 3},
      {"5-", 47, 2},  // every byte folds in: 5 * 10 + ('-' - '0')
      {"-12 x", -12, 4},
      {"+7\n", 7, 3},
      {"70000\r\n", 70000, 6},  // the CR goes with the field, the LF stays
      {"   42 ", 42, 6},
      {"\n5", 0, 1},  // a line end ends an empty field and is passed
      {std::string(30, '9'), 2147483647, 30},
      {"-" + std::string(30, '9'), -2147483647, 31},
      {"2147483647", 2147483647, 10},
      {"-2147483647", -2147483647, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    txt_map_bytes b(c.text);
    int cur = 0;
    EXPECT_EQ(TXT_MAP_int_scan(b.p(), &cur, b.size()), c.value);
    EXPECT_EQ(cur, c.cursor);
  }
  // At the end of the data: 0 and the cursor stays.
  txt_map_bytes b("12");
  int cur = 2;
  EXPECT_EQ(TXT_MAP_int_scan(b.p(), &cur, b.size()), 0);
  EXPECT_EQ(cur, 2);
}

TEST(TxtMapScan, Reals) {
  struct {
    std::string text;
    float value;
    int cursor;
  } cases[] = {
      {"1.5e3", 2.033f, 5},  // 'e' is a digit worth 53: 2033 with three decimals
      {"-0.5", -0.5f, 4},
      {"0.-5", -0.5f, 4},
      {"+5", 5.0f, 2},
      {"12.-5 ", -12.5f, 6},
      {"1.2.3", 1.23f, 5},
      {"35.250000\r\n", 35.25f, 10},
      {"-106.500000", -106.5f, 11},
      {"  433 1", 433.0f, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    txt_map_bytes b(c.text);
    int cur = 0;
    EXPECT_FLOAT_EQ(TXT_MAP_flt_scan(b.p(), &cur, b.size()), c.value);
    EXPECT_EQ(cur, c.cursor);
  }
  // Long fields stay finite: 60 digits saturate, 60 decimals drive the value to 0.
  std::vector<std::string> long_fields(5);
  long_fields[0].assign(60, '9');
  long_fields[1].assign("-").append(60, '9');
  long_fields[2].assign("0.").append(60, '0');
  long_fields[3].assign("1.").append(400, '7');
  long_fields[4].assign(400, '~').append(".").append(400, '~');
  for (const std::string& text : long_fields) {
    SCOPED_TRACE(text.substr(0, 20));
    txt_map_bytes b(text);
    int cur = 0;
    EXPECT_TRUE(std::isfinite(TXT_MAP_flt_scan(b.p(), &cur, b.size())));
    EXPECT_EQ(cur, b.size());
  }
  txt_map_bytes b("1.5");
  int cur = 3;
  EXPECT_EQ(TXT_MAP_flt_scan(b.p(), &cur, b.size()), 0.0f);
  EXPECT_EQ(cur, 3);
}

TEST(TxtMapScan, EndRow) {
  struct {
    std::string text;
    int at;
    int more;
  } cases[] = {
      {"99\r", 0, 0}, {"99\n", 0, 0}, {"99", 0, 1},  {" 99\r\n", 0, 1},
      {"990\r\n", 0, 1}, {"x\n99\n", 2, 0}, {"ab", 2, 0}, {"ab", 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    txt_map_bytes b(c.text);
    EXPECT_EQ(TXT_MAP_continue(b.p(), c.at, b.size()), c.more);
  }
}

TEST(TxtMapScan, MatchWord) {
  struct {
    std::string text;
    int eol_ok;
    int match;
    int cursor;
  } cases[] = {
      {"EXPORT a", 0, 1, 6},
      {"  EXPORT a", 0, 1, 8},
      {"EXPORT\ta", 0, 0, 0},
      {"EXPORT_RATIO 2", 0, 0, 0},
      {"  EXPORT\r\n", 0, 0, 2},  // a miss leaves the cursor after the skipped blanks
      {"  EXPORT\r\n", 1, 1, 8},
      {"EXPORT", 1, 1, 6},  // the end of the data ends the line
      {"EXPORT", 0, 0, 0},
      {"EXP", 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    txt_map_bytes b(c.text);
    int cur = 0;
    EXPECT_EQ(TXT_MAP_str_match_space(b.p(), &cur, b.size(), "EXPORT", c.eol_ok), c.match);
    EXPECT_EQ(cur, c.cursor);
  }
  txt_map_bytes b("EXPORT a");
  int cur = b.size();
  EXPECT_EQ(TXT_MAP_str_match_space(b.p(), &cur, b.size(), "EXPORT", 1), 0);
  EXPECT_EQ(cur, b.size());
}

TEST(TxtMapScan, WordsAndRestsOfLines) {
  {
    // A NUL does not end a word; the blank that does stays.
    txt_map_bytes b(std::string("AB\0CD EF", 8));
    int cur = 0;
    std::string word = "old";
    TXT_MAP_str_scan_space(b.p(), &cur, b.size(), &word);
    EXPECT_EQ(word, std::string("AB\0CD", 5));
    EXPECT_EQ(cur, 5);
    TXT_MAP_str_scan_space(b.p(), &cur, b.size(), nullptr);
    EXPECT_EQ(cur, 8);
    word = "kept";
    TXT_MAP_str_scan_space(b.p(), &cur, b.size(), &word);  // at the end: nothing
    EXPECT_EQ(word, "kept");
  }
  {
    // The rest of the line keeps inner and trailing blanks, then every line end is passed.
    txt_map_bytes b("  a  b  \r\n\r\n\nX");
    int cur = 0;
    std::string rest;
    TXT_MAP_str_scan_eoln(b.p(), &cur, b.size(), &rest);
    EXPECT_EQ(rest, "a  b  ");
    EXPECT_EQ(cur, b.size() - 1);
    TXT_MAP_str_scan_eoln(b.p(), &cur, b.size(), &rest);
    EXPECT_EQ(rest, "X");
    EXPECT_EQ(cur, b.size());
  }
  {
    // A NUL ends the rest of a line.
    txt_map_bytes b(std::string("ab\0cd", 5));
    int cur = 0;
    std::string rest;
    TXT_MAP_str_scan_eoln(b.p(), &cur, b.size(), &rest);
    EXPECT_EQ(rest, "ab");
    EXPECT_EQ(cur, 3);
  }
}

}  // namespace
