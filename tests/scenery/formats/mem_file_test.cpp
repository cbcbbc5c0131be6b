// Memory files (archive entry, mapping, reading) and the line and token scanner, with files and
// zip archives made in code.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <string>
#include <vector>

#include "scenery/formats/mem_file.h"
#include "tests/support/test_support.h"

namespace {

std::string mft_contents(const MFMemFile* f) { return std::string(f->mBegin, f->mEnd); }

std::vector<std::string> mft_lines(const std::string& path) {
  std::vector<std::string> lines;
  MFMemFile* f = MemFile_Open(path.c_str());
  if (!f) return {"<null>"};
  MFTextScanner* s = TextScanner_Open(f);
  while (!TextScanner_IsDone(s)) {
    lines.emplace_back(s->mRunBegin, s->mRunEnd);
    TextScanner_Next(s);
  }
  TextScanner_Close(s);
  MemFile_Close(f);
  return lines;
}

bool mft_collect(const char* b, const char* e, void* ref) {
  static_cast<std::vector<std::string>*>(ref)->emplace_back(b, e);
  return true;
}

bool mft_stop_at_once(const char* b, const char* e, void* ref) {
  static_cast<std::vector<std::string>*>(ref)->emplace_back(b, e);
  return false;
}

// The tokens of the first line of a file holding `line`.
std::vector<std::string> mft_tokens(const temp_folder_class& dir, const std::string& line,
                                    const char* delim, const char* term,
                                    MFTokenizeFunc fn = mft_collect) {
  TEST_write_file(dir / "tokens.txt", line);
  std::vector<std::string> tokens;
  MFMemFile* f = MemFile_Open((dir / "tokens.txt").c_str());
  EXPECT_NE(f, nullptr);
  if (!f) return tokens;
  MFTextScanner* s = TextScanner_Open(f);
  TextScanner_TokenizeLine(s, delim, term, fn, &tokens);
  TextScanner_Close(s);
  MemFile_Close(f);
  return tokens;
}

struct mft_entry {
  std::string name;
  std::string data;
};

// A zip archive of the given entries, deflated or stored.
void mft_write_zip(const std::string& path, const std::vector<mft_entry>& entries, bool deflate) {
  zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(z, nullptr);
  for (const mft_entry& e : entries) {
    zip_fileinfo zi = {};
    ASSERT_EQ(zipOpenNewFileInZip64(z, e.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                    deflate ? Z_DEFLATED : 0, deflate ? Z_DEFAULT_COMPRESSION : 0, 0),
              ZIP_OK);
    if (!e.data.empty()) {
      ASSERT_EQ(zipWriteInFileInZip(z, e.data.data(), static_cast<unsigned>(e.data.size())), ZIP_OK);
    }
    ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
  }
  ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

// A stored entry written raw, with a recorded size and checksum of our choosing.
void mft_write_forged_zip(const std::string& path, const std::string& data, uint64_t recorded,
                          uint32_t crc) {
  zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(z, nullptr);
  zip_fileinfo zi = {};
  ASSERT_EQ(zipOpenNewFileInZip2_64(z, "big.bin", &zi, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1, 0),
            ZIP_OK);
  ASSERT_EQ(zipWriteInFileInZip(z, data.data(), static_cast<unsigned>(data.size())), ZIP_OK);
  ASSERT_EQ(zipCloseFileInZipRaw64(z, recorded, crc), ZIP_OK);
  ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

}  // namespace

TEST(MemFile, LinesEndAtCrLfOrCrLf) {
  temp_folder_class dir;
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"mixed ends", "a\r\nb\rc\n\nd", {"a", "b", "c", "", "d"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"one LF", "\n", {""}},
      {"final CR LF adds nothing", "a\r\n", {"a"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"empty file", "", {"<null>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEST_write_file(dir / "lines.txt", c.bytes);
    EXPECT_EQ(mft_lines(dir / "lines.txt"), c.lines);
  }
}

TEST(MemFile, TokensFollowDelimitersAndTerminators) {
  temp_folder_class dir;
  const std::string long_delim(300, ',');
  const struct {
    const char* name;
    std::string line;
    const char* delim;
    const char* term;
    std::vector<std::string> tokens;
  } cases[] = {
      {"blanks, tab and a comment", "  x y\t z #word", " \t", "\r\n#", {"x", "y", "z"}},
      {"blanks only", "     ", " \t", "\r\n#", {}},
      {"comment line", "# a b", " \t", "\r\n#", {}},
      {"terminator after a token", "ab#cd", " \t", "\r\n#", {"ab"}},
      {"NUL ends the line", std::string("a b\0c d", 7), " \t", "\r\n#", {"a", "b"}},
      {"space only: tab is a token byte", "a\tb c", " ", "\r\n#", {"a\tb", "c"}},
      {"no delimiters", "a b\tc#d", "", "\r\n#", {"a b\tc"}},
      {"a long delimiter string", "a,b", long_delim.c_str(), "\r\n#", {"a", "b"}},
      {"high bytes are token bytes", "\xC3\xA9 x", " \t", "\r\n#", {"\xC3\xA9", "x"}},
  };
  // The space-and-tab case runs first, so the space-only case shows nothing stays behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mft_tokens(dir, c.line, c.delim, c.term), c.tokens);
  }
  EXPECT_EQ(mft_tokens(dir, "a b c", " ", "#", mft_stop_at_once), std::vector<std::string>{"a"});
}

TEST(MemFile, OpensEveryWay) {
  temp_folder_class dir;
  const std::string text = "A\r\n800\r\nFACADE\r\n";
  TEST_write_file(dir / "plain.fac", text);
  mft_write_zip(dir / "deflated.zip", {{"x.fac", text}}, true);
  mft_write_zip(dir / "stored.bin", {{"x.fac", text}}, false);
  mft_write_zip(dir / "two.zip", {{"a", "1"}, {"b", "2"}}, true);
  mft_write_zip(dir / "empty_entry.zip", {{"a", ""}}, false);
  // A stored entry whose data changed after writing.
  mft_write_zip(dir / "damaged.zip", {{"x.fac", text}}, false);
  std::string damaged = TEST_read_file(dir / "damaged.zip");
  damaged[damaged.find("800")] = '9';
  TEST_write_file(dir / "damaged.zip", damaged);
  // A recorded size below the data's: the checksum of what is read does not match.
  mft_write_forged_zip(dir / "short_size.zip", "hello world", 5, 0x0D4A1185);
  // A few bytes that claim 3 GiB.
  mft_write_forged_zip(dir / "huge.zip", "tiny", uint64_t(3) << 30, 0);
  TEST_write_file(dir / "MixedCase.TXT", "case");

  const struct {
    const char* name;
    std::string path;
    bool opens;
    std::string contents;
    bool mapped;
  } cases[] = {
      {"plain file, mapped", dir / "plain.fac", true, text, true},
      {"one deflated entry", dir / "deflated.zip", true, text, false},
      {"one stored entry, any extension", dir / "stored.bin", true, text, false},
      {"two entries: the archive itself", dir / "two.zip", true, TEST_read_file(dir / "two.zip"), true},
      {"empty entry", dir / "empty_entry.zip", false, "", false},
      {"damaged entry", dir / "damaged.zip", false, "", false},
      {"recorded size too small", dir / "short_size.zip", false, "", false},
      {"3 GiB claimed", dir / "huge.zip", false, "", false},
      {"missing", dir / "missing.fac", false, "", false},
      {"folder", dir.path(), false, "", false},
      {"other letter case", dir / "mixedcase.txt", true, "case", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MFMemFile* f = MemFile_Open(c.path.c_str());
    EXPECT_EQ(f != nullptr, c.opens);
    if (!f) continue;
    EXPECT_EQ(mft_contents(f), c.contents);
    EXPECT_EQ(f->mUnmap, c.mapped);
    EXPECT_EQ(f->mFree, !c.mapped);
    EXPECT_FALSE(f->mClose);
    EXPECT_EQ(f->mFile, 0);
    MemFile_Close(f);
  }
}

TEST(MemFile, ArchiveLimitAndReadingStep) {
  temp_folder_class dir;
  mft_write_zip(dir / "twenty.zip", {{"x", std::string(20, 'z')}}, true);
  const size_t was = MemFile_SetArchiveLimit(19);
  EXPECT_EQ(MemFile_Open((dir / "twenty.zip").c_str()), nullptr);
  MemFile_SetArchiveLimit(20);
  MFMemFile* f = MemFile_Open((dir / "twenty.zip").c_str());
  MemFile_SetArchiveLimit(was);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(mft_contents(f), std::string(20, 'z'));
  MemFile_Close(f);

  // With mapping switched off the same bytes come from the reading step; a missing file stays
  // missing.
  TEST_write_file(dir / "plain.txt", "read me\n");
  const bool fault_was = MemFile_SetMapFault(true);
  f = MemFile_Open((dir / "PLAIN.txt").c_str());
  MFMemFile* missing = MemFile_Open((dir / "none.txt").c_str());
  MemFile_SetMapFault(fault_was);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(mft_contents(f), "read me\n");
  EXPECT_TRUE(f->mFree);
  EXPECT_FALSE(f->mUnmap);
  MemFile_Close(f);
  EXPECT_EQ(missing, nullptr);
}
