// Text scanners on in-memory streams and on the global input stream; guarded string copies.
#include "core/scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "core/hl_types.h"
#include "core/scan_internal.h"
#include "tests/support/test_support.h"

namespace {

// What is left in the stream after a read.
std::string rest_of(std::istringstream& in) {
  // A read that hit the end leaves the stream failed, and getline would then extract nothing. The
  // NUL delimiter lets line ends through, so the inputs given to this helper must not hold a NUL.
  // The call also uses up the stream, so it comes last in a case.
  in.clear();
  std::string rest;
  std::getline(in, rest, '\0');
  return rest;
}

TEST(ScanStr, TextLinesAndCommas) {
  // The result is 1 when a comma ended the text. With dim 5 the input "abcdefg\rX" stores "abc",
  // which is 5 - 2 characters, and the surplus "defg" is consumed along with the CR, so the next
  // read starts at "X".
  struct {
    const char* name;
    std::string input;
    int dim, stop_for_comma;
    const char* want;
    int want_result;
    const char* want_rest;
    bool want_failed;
  } cases[] = {
      {"comma ends the text, blanks before it dropped", "  path,more text\r\n", 500, 1, "path", 1,
       "more text\r\n", false},
      {"without comma stop: up to the CR, its LF stays", "  path,more text\r\n", 500, 0,
       "path,more text", 0, "\n", false},
      {"a line starting with CR is empty", "\rabc", 500, 0, "", 0, "abc", false},
      {"a lone LF left by CR LF is an empty line", "\nnext", 500, 0, "", 0, "next", false},
      {"blanks inside stay", " \t a b\tc\n", 500, 0, "a b\tc", 0, "", false},
      {"longer than the buffer keeps dim - 2", "abcdefg\rX", 5, 0, "abc", 0, "X", false},
      {"last line without line end keeps everything", "tail", 500, 0, "tail", 0, "", true},
      {"last line ending in a comma", "tail,", 500, 0, "tail,", 1, "", true},
      {"no data", "", 500, 1, "", 0, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    char buf[500];
    // The filler makes a missing terminator visible, and in the no-data case it shows that the
    // buffer was really set to an empty text.
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(str_scan(in, 0, buf, c.dim, c.stop_for_comma), c.want_result);
    EXPECT_STREQ(buf, c.want);
    // The failure flag has to be looked at before rest_of, which clears it.
    EXPECT_EQ(in.fail(), c.want_failed);
    EXPECT_EQ(rest_of(in), c.want_rest);
  }
}

TEST(ScanStr, BinaryReadsExactlyDimBytesWithoutTerminator) {
  std::istringstream in(std::string("ab\r\ncd", 6));
  char buf[8];
  std::memset(buf, 'Z', sizeof buf);
  // The four bytes taken are a, b, CR and LF, so line ends are plain data here. The fifth byte
  // stays 'Z' because no terminator is written, and the caller must know the length.
  EXPECT_EQ(str_scan(in, 1, buf, 4, 1), 0);
  EXPECT_EQ(std::string(buf, 5), "ab\r\nZ");
  EXPECT_EQ(rest_of(in), "cd");
}

TEST(ScanWrd, WordsAndFixedLengthKeys) {
  // The result is 0 when the data ran out and 1 when something else ended the word. With forcelen
  // 0, dim counts the terminator, so dim 4 keeps three letters. With forcelen 1, dim is the number
  // of key letters: "DATA" with dim 4 puts its terminator in a fifth byte, so the buffer needs dim
  // + 1 bytes.
  struct {
    const char* name;
    std::string input;
    int dim, forcelen;
    const char* want;
    int want_result;
    const char* want_rest;
  } cases[] = {
      {"empty fields between commas are skipped", ", ,  12.5,7", 500, 0, "12.5", 1, "7"},
      {"a long word keeps dim - 1 and is consumed", "abcdef next", 4, 0, "abc", 1, "next"},
      {"word at the end of the data", "  word", 500, 0, "word", 0, ""},
      {"nothing left", " \r\n", 500, 0, "", 0, ""},
      {"key after a line end; the comma stays", "\nDATA,5", 4, 1, "DATA", 1, ",5"},
      {"blank inside the key is dropped; comma ends it", "ab c,d", 4, 1, "abc", 1, "d"},
      {"three letters and CR LF leave the LF", "abc\r\nx", 4, 1, "abc", 1, "\nx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    char buf[501];
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(wrd_scan(in, buf, c.dim, c.forcelen), c.want_result);
    EXPECT_STREQ(buf, c.want);
    EXPECT_EQ(rest_of(in), c.want_rest);
  }
}

TEST(ScanWrd, WordModeNeverWritesPastTheBuffer) {
  std::istringstream in("abcdefghij");
  char buf[6] = {'Z', 'Z', 'Z', 'Z', 'Z', 'Z'};
  // A dim of 5 leaves room for four letters and the terminator at index 4. The byte at index 5
  // lies inside the array but past dim, so it serves as the guard.
  wrd_scan(in, buf, 5, 0);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(buf[5], 'Z');
}

TEST(ScanLin, SkipsOneLine) {
  // A CR ends the line and its LF stays behind, and the third row shows that a lone LF counts as a
  // whole line. A CR LF file therefore takes two calls to get past one line.
  struct {
    const char* input;
    const char* want_rest;
  } cases[] = {
      {"skip me\r\nnext", "\nnext"},
      {"skip me\nnext", "next"},
      {"\nnext", "next"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    lin_scan(in, "some.txt");
    EXPECT_EQ(rest_of(in), c.want_rest);
  }
}

TEST(ScanLinDeathTest, LastLineWithoutLineEndIsFatalExceptForTwoNames) {
  // The threadsafe style starts the test program anew for the child process, which runs this test
  // from its beginning up to the death statement. The code before such a statement must therefore
  // be repeatable.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* quiet : {"prefs", "checklist"}) {
    SCOPED_TRACE(quiet);
    std::istringstream in("last");
    // For the two quiet names the call returns and the caller learns of the problem from the
    // failed stream.
    lin_scan(in, quiet);
    EXPECT_TRUE(in.fail());
  }
  EXPECT_DEATH(
      {
        std::istringstream in("last");
        lin_scan(in, "Aircraft/a.txt");
      },
      "File-scanning error!");
  // Only the exact names are quiet: a folder named "prefs" must not hide a scanning error.
  EXPECT_DEATH(
      {
        std::istringstream in("last");
        lin_scan(in, "Resources/prefs/x.txt");
      },
      "File-scanning error!");
}

TEST(ScanValues, TextNumbersAndCharacters) {
  // One stream serves the whole test, so each read starts where the one before it stopped and must
  // skip the blanks, tabs and line ends in between. The value 4000000000 is above the signed limit
  // of 2147483647, so it shows that uin_scan covers the full unsigned range.
  std::istringstream in("  -42\t17\r\n3.25 1e3 4000000000 \r\n x 2.5");
  EXPECT_EQ(int_scan(in, 0, 0, "t"), -42);
  EXPECT_EQ(int_scan(in, 0, 0, "t"), 17);
  EXPECT_FLOAT_EQ(flt_scan(in, 0, 0, "t"), 3.25f);
  EXPECT_FLOAT_EQ(flt_scan(in, 0, 0, "t"), 1000.0f);
  EXPECT_EQ(uin_scan(in, 0, 0, "t"), 4000000000u);
  EXPECT_EQ(chr_scan(in, 0, "t"), 'x');
  // The last number ends the data; reaching the end is not a failure.
  EXPECT_DOUBLE_EQ(dob_scan(in, 0, 0, "t"), 2.5);
  // Reading "2.5" sets the end-of-file flag but not the failure flag, and check_scan must look at
  // the latter.
  EXPECT_EQ(check_scan(in, "t"), 1);
}

TEST(ScanValues, BinaryValuesHonourTheByteOrder) {
  // The lengths are spelled out because several of these strings contain zero bytes, where a plain
  // literal would be cut short. The bytes 04 03 02 01 read low byte first give 0x01020304, and
  // with the reverse flag set they give 0x04030201.
  const std::string le_int("\x04\x03\x02\x01", 4);
  const std::string one_le("\x00\x00\x80\x3f", 4);  // 1.0f stored low byte first
  const std::string one_be("\x3f\x80\x00\x00", 4);
  const std::string two_dob_be("\x40\x00\x00\x00\x00\x00\x00\x00", 8);  // 2.0 high byte first
  std::istringstream in(le_int + le_int + one_le + one_be + two_dob_be + le_int + "\r");
  EXPECT_EQ(int_scan(in, 1, 0, "t"), 0x01020304);
  EXPECT_EQ(int_scan(in, 1, 1, "t"), 0x04030201);
  EXPECT_EQ(flt_scan(in, 1, 0, "t"), 1.0f);
  EXPECT_EQ(flt_scan(in, 1, 1, "t"), 1.0f);
  EXPECT_EQ(dob_scan(in, 1, 1, "t"), 2.0);
  EXPECT_EQ(uin_scan(in, 1, 1, "t"), 0x04030201u);
  EXPECT_EQ(chr_scan(in, 1, "t"), '\r');  // binary: no white space is skipped
}

TEST(ScanValuesDeathTest, UnreadableValues) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct {
    const char* name;
    std::string input;
    int is_bin;
  } cases[] = {
      {"word where a number belongs", "abc", 0},
      {"negative unsigned", "-1", 0},
      {"binary value cut short", std::string("\x01\x02", 2), 1},
      {"no data", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    // A quiet name turns the failure into a 0 that looks like a real value, so a caller has to
    // check the stream to tell them apart.
    EXPECT_EQ(uin_scan(in, c.is_bin, 0, "prefs"), 0u);
    EXPECT_TRUE(in.fail());
    EXPECT_DEATH(
        {
          std::istringstream again(c.input);
          uin_scan(again, c.is_bin, 0, "Output/logbooks/Pilot");
        },
        "File-scanning error!");
  }
  std::istringstream in("xyz");
  EXPECT_EQ(int_scan(in, 0, 0, "checklist"), 0);
  // The failure left by int_scan persists in the stream, and check_scan reports it without ending
  // the program because the name is quiet.
  EXPECT_EQ(check_scan(in, "checklist"), 0);
}

TEST(ScanEol, LineAndWordEnds) {
  std::istringstream good("x");
  for (char c : {'\r', '\n'}) {
    EXPECT_EQ(eoln(good, c), 1);
    EXPECT_EQ(eowd(good, c), 1);
  }
  // Blanks, tabs and commas end a word but not a line.
  for (char c : {' ', '\t', ','}) {
    EXPECT_EQ(eoln(good, c), 0);
    EXPECT_EQ(eowd(good, c), 1);
  }
  EXPECT_EQ(eoln(good, 'a'), 0);
  EXPECT_EQ(eowd(good, 'a'), 0);
  std::istringstream ended("");
  // An empty stream does not know that it is at its end until a read is tried. After this one,
  // even the letter 'a' counts as the end of a line and of a word.
  ended.get();
  EXPECT_EQ(eoln(ended, 'a'), 1);
  EXPECT_EQ(eowd(ended, 'a'), 1);
}

TEST(ScanGlobal, NamedFormsReadTheInputFileAndCloseItQuietlyForPrefs) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "t.txt", "  first part, second\r\nKEY1 word rest\r\n12 oops");
  // The named forms take no stream: they read inf[inf_use], and inf_is_bin chooses text or binary,
  // so both are set before the file is opened.
  inf_use = 0;
  inf_is_bin[0] = 0;
  inf[0].open(tmp / "t.txt");
  ASSERT_TRUE(inf[0].is_open());
  std::string s;
  EXPECT_EQ(str_scan_to_COM(&s), 1);
  EXPECT_EQ(s, "first part");
  // This stops at the CR. The LF left over is skipped by the key read that follows.
  str_scan_to_EOL(&s);
  EXPECT_EQ(s, "second");
  EXPECT_EQ(wrd_scan(&s, 4, 1), 1);
  EXPECT_EQ(s, "KEY1");
  EXPECT_EQ(wrd_scan(&s, 500, 0), 1);
  EXPECT_EQ(s, "word");
  // This drops "rest" and its CR, and the number read next skips the remaining LF to reach 12.
  lin_scan("t.txt");
  EXPECT_EQ(int_scan("t.txt"), 12);
  // The word "oops" is no number, so the read fails. Under a quiet name that gives 0 and closes
  // the input file.
  EXPECT_EQ(int_scan("prefs"), 0);
  EXPECT_FALSE(inf[0].is_open());
}

TEST(ScanStrings, GuardedCopies) {
  // 499 characters and a terminator exactly fill a 500-byte buffer, the longest text these copies
  // accept.
  const std::string s499(499, 'a');
  char buf[500];
  C_to_C(s499.c_str(), buf);
  EXPECT_EQ(std::string(buf), s499);
  C_to_C("", buf);
  EXPECT_STREQ(buf, "");
  std::strcpy(buf, "keep");
  // The two forms treat a null source differently: this one leaves the target as it was, while the
  // form with a size, further down, makes it empty.
  C_to_C(nullptr, buf);
  EXPECT_STREQ(buf, "keep");

  char small[4] = {'Z', 'Z', 'Z', 'Z'};
  // Unlike the form without a size, this one cuts a long text to size - 1 characters.
  C_to_C("abcdef", small, 4);
  EXPECT_STREQ(small, "abc");
  C_to_C(nullptr, small, 4);
  EXPECT_STREQ(small, "");

  // 250 + 249 = 499, the longest joined text that still leaves room for the terminator.
  const std::string a250(250, 'a'), b249(249, 'b');
  C_plus_C(a250.c_str(), b249.c_str(), buf);
  EXPECT_EQ(std::string(buf), a250 + b249);
  std::strcpy(buf, "12");
  app_C(buf, " kts");
  EXPECT_STREQ(buf, "12 kts");
  std::strcpy(buf, a250.c_str());
  app_C(buf, b249.c_str());
  EXPECT_EQ(std::string(buf).size(), 499u);

  EXPECT_EQ(lo_case_strcmp("DATA", "data"), 0);
  EXPECT_LT(lo_case_strcmp("Abc", "abd"), 0);
  EXPECT_GT(lo_case_strcmp("b", "A"), 0);
  EXPECT_EQ(chr_is_int('0'), 1);
  EXPECT_EQ(chr_is_int('9'), 1);
  // In ASCII '/' comes just before '0' and ':' just after '9', so a range check that is off by one
  // fails here.
  for (char c : {'+', '-', '.', ' ', 'a', 'Z', '/', ':'}) EXPECT_EQ(chr_is_int(c), 0) << c;
}

// Fixed fields: the copy fills the whole field (no byte of an older text stays), keeps no
// terminator when the text fills it, and stops at the text's first NUL; reading back stops at a NUL
// or at the field's end, never past it.
TEST(ScanStrings, FixedFields) {
  struct {
    std::string text;
    std::string bytes;  // the five bytes of the field
    std::string back;
  } cases[] = {
      {"KXYZ", std::string("KXYZ\0", 5), "KXYZ"},
      {"L20", std::string("L20\0\0", 5), "L20"},
      {"ABCDE", "ABCDE", "ABCDE"},
      {"ABCDEFG", "ABCDE", "ABCDE"},
      {"", std::string(5, '\0'), ""},
      {std::string("AB\0CD", 5), std::string("AB\0\0\0", 5), "AB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char field[6];
    std::memset(field, 'Z', sizeof field);  // the sixth byte must stay untouched
    field_copy(c.text, field, 5);
    EXPECT_EQ(std::string(field, 5), c.bytes);
    EXPECT_EQ(field[5], 'Z');
    // For "ABCDE" the field holds no NUL and a 'Z' follows it, so reading one byte too far would
    // give "ABCDEZ".
    EXPECT_EQ(field_text(field, 5), c.back);
  }
}

TEST(ScanStringsDeathTest, FiveHundredCharactersAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // One character more than the longest accepted text: 500 characters leave no room for the
  // terminator, and 250 + 250 reaches the same length by joining.
  const std::string s500(500, 'a');
  const std::string a250(250, 'a');
  char buf[500];
  EXPECT_DEATH(C_to_C(s500.c_str(), buf), "String too long!");
  EXPECT_DEATH(checklen(s500.c_str()), "String too long!");
  EXPECT_DEATH(C_plus_C(a250.c_str(), a250.c_str(), buf), "String too long!");
  EXPECT_DEATH(lo_case_strcmp(s500, "x"), "String too long!");
  // The joined length is checked before the append, so a full buffer is never overrun.
  EXPECT_DEATH(
      {
        std::strcpy(buf, a250.c_str());
        app_C(buf, a250.c_str());
      },
      "String too long!");
}

}  // namespace
