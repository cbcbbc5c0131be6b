// Memory files (archive entry, mapping, reading) and the line and token scanner, with files and
// zip archives made in code.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scenery/formats/mem_file.h"
#include "scenery/formats/mem_file_internal.h"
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

// Rewrites the recorded compressed and unpacked sizes of a one-entry archive's entry, in its local
// header and in the central directory, as a forger would.
void mft_patch_sizes(const std::string& path, uint32_t packed, uint32_t unpacked) {
  std::string zip = TEST_read_file(path);
  const auto put32 = [&zip](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>(v >> (8 * i));
  };
  const size_t local = zip.find("PK\x03\x04"), central = zip.find("PK\x01\x02");
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  put32(local + 18, packed);
  put32(local + 22, unpacked);
  put32(central + 20, packed);
  put32(central + 24, unpacked);
  TEST_write_file(path, zip);
}

// The recorded compressed size of a one-entry archive's entry.
uint32_t mft_packed_size(const std::string& path) {
  const std::string zip = TEST_read_file(path);
  const size_t central = zip.find("PK\x01\x02");
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(zip[central + 20 + i]);
  return v;
}

void mft_put(std::string* out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

// Raw deflate, as a zip entry holds it.
std::string mft_deflate(const std::string& data) {
  z_stream zs = {};
  EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
  std::string out(deflateBound(&zs, data.size()), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// How a one-entry zip64 archive is laid out. minizip's writer keeps 32-bit sizes in the central
// directory unless they overflow, so these are written byte by byte, as other tools write them:
// 0xFFFFFFFF in both headers' size fields with the real sizes in the zip64 extra field, and the
// zip64 end record with its locator before the end record.
struct mft_zip64_layout {
  bool deflate = false;
  bool offset_in_extra = false;  // the local header's offset also moved to the extra field
  bool streamed = false;         // sizes and checksum unknown up front: a data descriptor follows
  uint64_t claimed = 0;          // the recorded unpacked size; 0 records the true one
};

std::string mft_zip64(const std::string& data, const mft_zip64_layout& l) {
  const std::string name = "x.fac";
  const std::string packed = l.deflate ? mft_deflate(data) : data;
  const uint32_t crc = static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  const uint64_t unpacked = l.claimed ? l.claimed : data.size();
  const uint16_t method = l.deflate ? Z_DEFLATED : 0, flags = l.streamed ? 8 : 0;
  std::string z;
  mft_put(&z, 0x04034b50, 4);
  mft_put(&z, 45, 2);
  mft_put(&z, flags, 2);
  mft_put(&z, method, 2);
  mft_put(&z, 0, 2);     // time
  mft_put(&z, 0x21, 2);  // 1 January 1980
  mft_put(&z, l.streamed ? 0 : crc, 4);
  mft_put(&z, 0xFFFFFFFF, 4);
  mft_put(&z, 0xFFFFFFFF, 4);
  mft_put(&z, name.size(), 2);
  mft_put(&z, 20, 2);
  z += name;
  mft_put(&z, 0x0001, 2);
  mft_put(&z, 16, 2);
  mft_put(&z, l.streamed ? 0 : unpacked, 8);
  mft_put(&z, l.streamed ? 0 : packed.size(), 8);
  z += packed;
  if (l.streamed) {
    mft_put(&z, 0x08074b50, 4);
    mft_put(&z, crc, 4);
    mft_put(&z, packed.size(), 8);
    mft_put(&z, unpacked, 8);
  }
  const uint64_t central = z.size();
  mft_put(&z, 0x02014b50, 4);
  mft_put(&z, 45, 2);
  mft_put(&z, 45, 2);
  mft_put(&z, flags, 2);
  mft_put(&z, method, 2);
  mft_put(&z, 0, 2);
  mft_put(&z, 0x21, 2);
  mft_put(&z, crc, 4);
  mft_put(&z, 0xFFFFFFFF, 4);
  mft_put(&z, 0xFFFFFFFF, 4);
  mft_put(&z, name.size(), 2);
  mft_put(&z, l.offset_in_extra ? 28 : 20, 2);
  mft_put(&z, 0, 2);  // comment
  mft_put(&z, 0, 2);  // disk
  mft_put(&z, 0, 2);  // internal attributes
  mft_put(&z, 0, 4);  // external attributes
  mft_put(&z, l.offset_in_extra ? 0xFFFFFFFF : 0, 4);
  z += name;
  mft_put(&z, 0x0001, 2);
  mft_put(&z, l.offset_in_extra ? 24 : 16, 2);
  mft_put(&z, unpacked, 8);
  mft_put(&z, packed.size(), 8);
  if (l.offset_in_extra) mft_put(&z, 0, 8);
  const uint64_t central_size = z.size() - central;
  const uint64_t end64 = z.size();
  mft_put(&z, 0x06064b50, 4);
  mft_put(&z, 44, 8);
  mft_put(&z, 45, 2);
  mft_put(&z, 45, 2);
  mft_put(&z, 0, 4);
  mft_put(&z, 0, 4);
  mft_put(&z, 1, 8);
  mft_put(&z, 1, 8);
  mft_put(&z, central_size, 8);
  mft_put(&z, central, 8);
  mft_put(&z, 0x07064b50, 4);
  mft_put(&z, 0, 4);
  mft_put(&z, end64, 8);
  mft_put(&z, 1, 4);
  // The end record leaves every count and offset to the zip64 record.
  mft_put(&z, 0x06054b50, 4);
  mft_put(&z, 0, 4);
  mft_put(&z, 0xFFFF, 2);
  mft_put(&z, 0xFFFF, 2);
  mft_put(&z, 0xFFFFFFFF, 4);
  mft_put(&z, 0xFFFFFFFF, 4);
  mft_put(&z, 0, 2);
  return z;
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

// An entry's recorded size is a claim: what its compressed bytes can unpack to bounds the buffer
// (deflate at most 1032 bytes from one byte, a stored entry its own bytes, and the compressed
// bytes no more than the file holds), so a tiny archive cannot make the reader allocate a
// gigabyte. A claim past the bound is refused before anything is allocated; one within it
// allocates the claim and then fails when the data ends early.
TEST(MemFile, ArchiveClaimsAreBoundedByWhatTheArchiveHolds) {
  temp_folder_class dir;
  const std::string data(4000, 'z');
  mft_write_zip(dir / "probe.zip", {{"x", data}}, true);
  const uint32_t packed = mft_packed_size(dir / "probe.zip");
  ASSERT_GT(packed, 0u);
  ASSERT_LT(packed, 100u);  // 4000 equal bytes deflate to a few dozen
  const uintmax_t deflated_file = std::filesystem::file_size(dir / "probe.zip");
  struct claim_case {
    const char* name;
    bool deflate;
    uint32_t packed;    // recorded compressed size; 0 keeps the written one
    uint32_t unpacked;  // recorded size
    bool opens;
    size_t allocated;
  };
  const claim_case cases[] = {
      {"deflated, the true size", true, 0, 4000, true, 4000},
      {"deflated, claims 1 GiB - 1", true, 0, (1u << 30) - 1, false, 0},
      {"deflated, claims 1032 per byte", true, 0, packed * 1032, false, packed * 1032},
      {"deflated, claims one byte more", true, 0, packed * 1032 + 1, false, 0},
      // The compressed size is a claim too: the file's own size bounds it.
      {"deflated, compressed size past the file", true, 1u << 30, (1u << 30) - 1, false, 0},
      {"deflated, 1032 per byte of the file", true, 1u << 30,
       static_cast<uint32_t>(deflated_file * 1032 + 1), false, 0},
      {"stored, the true size", false, 0, 4000, true, 4000},
      {"stored, one byte more than it holds", false, 0, 4001, false, 0},
      {"stored, claims 1 GiB - 1", false, 0, (1u << 30) - 1, false, 0},
  };
  MemFile_TakeArchiveAllocation();
  for (const claim_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "claim.zip";
    mft_write_zip(path, {{"x", data}}, c.deflate);
    mft_patch_sizes(path, c.packed ? c.packed : mft_packed_size(path), c.unpacked);
    if (c.deflate) ASSERT_LT(std::filesystem::file_size(path), 200u);  // a tiny archive
    MFMemFile* f = MemFile_Open(path.c_str());
    EXPECT_EQ(f != nullptr, c.opens);
    EXPECT_EQ(MemFile_TakeArchiveAllocation(), c.allocated);
    if (f) EXPECT_EQ(mft_contents(f), data);
    MemFile_Close(f);
  }
}

// Archives as other tools write them: the zip64 form of a one-entry archive opens to its entry,
// and a file that begins as an archive but does not open as one (cut, or its zip64 end record
// broken) is refused rather than handed over as its raw bytes. Those are refused by the reading
// step too.
TEST(MemFile, Zip64EntriesOpenAndBrokenArchivesAreRefused) {
  temp_folder_class dir;
  const std::string text = "A\r\n800\r\nFACADE\r\n" + std::string(300, 'w') + "\r\n";
  const std::string stored = mft_zip64(text, {});
  std::string broken_end64 = stored;
  broken_end64[broken_end64.rfind("PK\x06\x06") + 3] = 'X';
  std::string broken_central = stored;
  broken_central[broken_central.find("PK\x01\x02") + 2] = 'X';
  mft_write_zip(dir / "plain.zip", {{"x.fac", text}}, true);
  const std::string plain = TEST_read_file(dir / "plain.zip");
  mft_write_zip(dir / "two.zip", {{"a", "1"}, {"b", "2"}}, true);
  const std::string two = TEST_read_file(dir / "two.zip");

  const struct {
    const char* name;
    std::string bytes;
    bool opens;
    std::string contents;  // the entry, or the file itself when mapped
  } cases[] = {
      {"zip64, stored", stored, true, text},
      {"zip64, deflated", mft_zip64(text, {.deflate = true}), true, text},
      {"zip64, offset in the extra field", mft_zip64(text, {.deflate = true, .offset_in_extra = true}),
       true, text},
      {"zip64, streamed with a data descriptor", mft_zip64(text, {.deflate = true, .streamed = true}),
       true, text},
      {"zip64 cut at the end", stored.substr(0, stored.size() - 30), false, ""},
      {"zip64 cut in the middle", stored.substr(0, stored.size() / 2), false, ""},
      {"zip64 end record broken", broken_end64, false, ""},
      {"central entry broken", broken_central, false, ""},
      {"cut at the end", plain.substr(0, plain.size() - 12), false, ""},
      {"cut after the local header", plain.substr(0, 40), false, ""},
      {"the signature alone", "PK\x03\x04", false, ""},
      {"two entries cut", two.substr(0, two.size() - 12), false, ""},
      // What stays: a whole archive of several entries is the file itself, and so is a file
      // that merely mentions the signature later on.
      {"two entries", two, true, two},
      {"signature after the start", "xPK\x03\x04", true, "xPK\x03\x04"},
      {"PK and other bytes", "PK\x05\x06 is not here", true, "PK\x05\x06 is not here"},
  };
  for (const bool map_fault : {false, true}) {
    const bool fault_was = MemFile_SetMapFault(map_fault);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (map_fault ? ", read" : ", mapped"));
      TEST_write_file(dir / "in.fac", c.bytes);
      MFMemFile* f = MemFile_Open((dir / "in.fac").c_str());
      EXPECT_EQ(f != nullptr, c.opens);
      if (f) {
        EXPECT_EQ(mft_contents(f), c.contents);
      }
      MemFile_Close(f);
    }
    MemFile_SetMapFault(fault_was);
  }
}

// A zip64 size is 64 bits wide: a claim of 4 GiB more than the data must not be read as the
// data's own size, and the limit and the bound on what the archive holds apply to the whole
// claim before anything is allocated.
TEST(MemFile, Zip64ClaimsAreBoundedBeforeAllocating) {
  temp_folder_class dir;
  const std::string data(4000, 'z');
  const uint64_t four_gib = uint64_t(1) << 32;
  const struct {
    const char* name;
    mft_zip64_layout layout;
    size_t limit;
    bool opens;
    size_t allocated;
  } cases[] = {
      {"the true size", {.deflate = true}, kMemFileArchiveLimit, true, 4000},
      {"4 GiB more than the data", {.claimed = four_gib + 4000}, kMemFileArchiveLimit, false, 0},
      {"4 GiB more, deflated", {.deflate = true, .claimed = four_gib + 4000}, kMemFileArchiveLimit,
       false, 0},
      {"1 GiB, one byte over the limit", {.claimed = kMemFileArchiveLimit + 1},
       kMemFileArchiveLimit, false, 0},
      // With no limit left, what the archive holds still bounds the claim.
      {"4 GiB more, no limit", {.claimed = four_gib + 4000}, SIZE_MAX, false, 0},
      {"4 GiB more, deflated, no limit", {.deflate = true, .claimed = four_gib + 4000}, SIZE_MAX,
       false, 0},
  };
  MemFile_TakeArchiveAllocation();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEST_write_file(dir / "claim.zip", mft_zip64(data, c.layout));
    const size_t was = MemFile_SetArchiveLimit(c.limit);
    MFMemFile* f = MemFile_Open((dir / "claim.zip").c_str());
    MemFile_SetArchiveLimit(was);
    EXPECT_EQ(f != nullptr, c.opens);
    EXPECT_EQ(MemFile_TakeArchiveAllocation(), c.allocated);
    if (f) {
      EXPECT_EQ(mft_contents(f), data);
    }
    MemFile_Close(f);
  }
}
