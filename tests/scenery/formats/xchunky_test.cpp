// The atom container, string tables, planar numeric tables and the packed-field cursor, on byte
// arrays made in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenery/formats/xchunky.h"
#include "tools/zad/zad_writer.h"

namespace {

// The span points into the string and copies nothing, so the string must outlive it. That is why
// the tests keep their bytes in named variables, even the empty one.
XSpan xct_span(const std::string& s) { return XSpan{s.data(), s.data() + s.size()}; }

// Taking ints lets a list hold values such as 0x83 or 0xFF, which a list of signed chars would
// refuse as narrowing. Zero bytes are kept, because each byte is appended by itself.
std::string xct_bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

// A planar table atom over the given plane bytes.
XAtomPlanerNumericTable xct_table(const std::string& atom) {
  XAtomPlanerNumericTable t;
  // Sets the span part of the table, which is all it needs to find its bytes. The returned table
  // still points into the caller's atom.
  static_cast<XSpan&>(t) = xct_span(atom);
  return t;
}

}  // namespace

TEST(XChunky, ContainerFindsAtomsByIdAndIndex) {
  // Two atoms share an ID with another between them, so index 1 of that ID is the third atom of
  // the buffer. The index counts from 0 among atoms of equal ID, not among all atoms.
  const std::string bytes = ZADW_Atom(0x41414141, "one") + ZADW_Atom(0x42424242, "") +
                            ZADW_Atom(0x41414141, "three");
  const XAtomContainer c(xct_span(bytes));
  XAtom a;
  ASSERT_TRUE(c.GetNthAtomOfID(0x41414141, 1, a));
  XSpan contents;
  a.GetContents(contents);
  EXPECT_EQ(std::string(contents.begin, contents.end), "three");
  EXPECT_FALSE(c.GetNthAtomOfID(0x41414141, 2, a));
  EXPECT_FALSE(c.GetNthAtomOfID(0x43434343, 0, a));
  // An atom without contents is still an atom: it is found, and its length without the header is
  // 0.
  ASSERT_TRUE(c.GetNthAtomOfID(0x42424242, 0, a));
  EXPECT_EQ(a.GetContentLength(), 0u);
  const std::string none;
  EXPECT_FALSE(XAtomContainer(xct_span(none)).GetFirst(a));
}

TEST(XChunky, WalkStopsAtAnAtomThatDoesNotFit) {
  const std::string good = ZADW_Atom(0x41414141, "x");
  // Builds a 10-byte atom, 8 of header and 2 of contents, then overwrites its length in bytes 4 to
  // 7, low byte first. The stored length counts the header too, so 10 is the true value.
  auto forged = [](uint32_t length) {
    std::string s = ZADW_Atom(0x42424242, "yy");
    s[4] = static_cast<char>(length & 0xFF);
    s[5] = static_cast<char>((length >> 8) & 0xFF);
    s[6] = static_cast<char>((length >> 16) & 0xFF);
    s[7] = static_cast<char>(length >> 24);
    return s;
  };
  // A length of 11 runs one byte past the buffer, and 7 is less than the header itself. The
  // largest 32-bit length must fail the check as well, not wrap round it.
  const struct {
    const char* name;
    std::string bytes;
    bool second_found;
  } cases[] = {
      {"exactly the bytes remaining", good + forged(10), true},
      {"one byte more", good + forged(11), false},
      {"length 7", good + forged(7), false},
      {"length 0xFFFFFFFF", good + forged(0xFFFFFFFF), false},
      {"4 bytes of header left", good + std::string("BBBB", 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const XAtomContainer con(xct_span(c.bytes));
    XAtom a;
    // The sound atom in front stays reachable in every case: a bad atom ends the walk but does not
    // make the whole container unusable.
    EXPECT_TRUE(con.GetNthAtomOfID(0x41414141, 0, a));
    EXPECT_EQ(con.GetNthAtomOfID(0x42424242, 0, a), c.second_found);
  }
}

TEST(XChunky, StringTables) {
  XAtomStringTable t;
  const std::string empty = ZADW_Atom(1, "");
  static_cast<XSpan&>(t) = xct_span(empty);
  EXPECT_EQ(t.GetFirstString(), nullptr);

  // The length 5 is given because the literal has zero bytes inside; without it the string would
  // stop after "ab".
  const std::string two = ZADW_Atom(1, std::string("ab\0c\0", 5));
  static_cast<XSpan&>(t) = xct_span(two);
  const char* s = t.GetFirstString();
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "ab");
  s = t.GetNextString(s);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "c");
  EXPECT_EQ(t.GetNextString(s), nullptr);
  EXPECT_TRUE(t.IsWellTerminated());

  // An unterminated tail is never handed out; the buffer ends exactly at the atom's end.
  const std::string tail = ZADW_Atom(1, std::string("ab\0cd", 5));
  // A std::string keeps a zero after its last character, and a reader that ran past the atom would
  // stop there unnoticed. The vector has no such byte behind it.
  std::vector<char> exact(tail.begin(), tail.end());
  static_cast<XSpan&>(t) = XSpan{exact.data(), exact.data() + exact.size()};
  s = t.GetFirstString();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(t.GetNextString(s), nullptr);
  EXPECT_FALSE(t.IsWellTerminated());
  const std::string only_tail = ZADW_Atom(1, "abc");
  static_cast<XSpan&>(t) = xct_span(only_tail);
  EXPECT_EQ(t.GetFirstString(), nullptr);
}

TEST(XChunky, PlaneEncodingsDecode) {
  // A record byte with the high bit set repeats one value, and one without it is followed by that
  // many values. 0x83 thus gives 5 three times, and 0x03 gives 1, 2, 3. Read as differences, the
  // same six values add up to 5, 10, 15, 16, 18, 21.
  const std::string plane = xct_bytes({0x83, 5, 0, 0x03, 1, 0, 2, 0, 3, 0});
  const struct {
    const char* name;
    std::string data;
    std::vector<uint16_t> expected;
  } cases[] = {
      {"run-length", xct_bytes({2}) + plane, {5, 5, 5, 1, 2, 3}},
      {"run-length differenced", xct_bytes({3}) + plane, {5, 10, 15, 16, 18, 21}},
      {"differenced wraps", xct_bytes({1, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       {65535, 1, 1, 1, 1, 1}},
      {"raw", xct_bytes({0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}), {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string atom = ZADW_Atom(1, ZADW_TableContents(6, 1, c.data));
    std::vector<uint16_t> out(6, 0xABCD);
    // Starts as true, so the check below proves that the decoder clears the flag itself. The
    // filler 0xABCD would likewise show up in any value left unwritten.
    bool broken = true;
    EXPECT_EQ(xct_table(atom).DecompressShort(1, 6, 1, out, &broken), 1);
    EXPECT_FALSE(broken);
    EXPECT_EQ(out, c.expected);
  }
  // 32-bit differences wrap too; one run of 127 from one stored value.
  const std::string wide = ZADW_Atom(1, ZADW_TableContents(2, 1, xct_bytes({1, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0})));
  std::vector<uint32_t> w(2);
  // 0xFFFFFFFF plus a difference of 2 passes the 32-bit limit and leaves 1.
  EXPECT_EQ(xct_table(wide).DecompressInt(1, 2, 1, w), 1);
  EXPECT_EQ(w, (std::vector<uint32_t>{0xFFFFFFFFu, 1}));
  // 0xFF is the repeat bit plus 127, the largest count seven bits can hold.
  const std::string run = ZADW_Atom(1, ZADW_TableContents(127, 1, xct_bytes({2, 0xFF, 9, 0})));
  std::vector<uint16_t> r(127);
  EXPECT_EQ(xct_table(run).DecompressShort(1, 127, 1, r), 1);
  EXPECT_EQ(r, std::vector<uint16_t>(127, 9));
}

TEST(XChunky, InterleavedAndPlaneAfterPlane) {
  const std::string atom = ZADW_Atom(
      1, ZADW_TableContents(3, 2, xct_bytes({0, 1, 0, 2, 0, 3, 0, 0, 4, 0, 5, 0, 6, 0})));
  std::vector<uint16_t> out(6);
  // The third argument picks the layout. With 1, the planes 1 2 3 and 4 5 6 are woven point by
  // point; with 0, they follow each other whole.
  EXPECT_EQ(xct_table(atom).DecompressShort(2, 3, 1, out), 2);
  EXPECT_EQ(out, (std::vector<uint16_t>{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(xct_table(atom).DecompressShort(2, 3, 0, out), 2);
  EXPECT_EQ(out, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
  // A buffer too small for the planes gets nothing.
  std::vector<uint16_t> small(5, 7);
  // Two planes of three values need six places and the buffer has five. The result is 0 planes,
  // and even the plane that would have fitted is not written.
  EXPECT_EQ(xct_table(atom).DecompressShort(2, 3, 1, small), 0);
  EXPECT_EQ(small, std::vector<uint16_t>(5, 7));
}

TEST(XChunky, ShortAndOddPlanes) {
  const struct {
    const char* name;
    std::string data;
    int planes;
    bool broken;
    // A 9 in the expected values marks a place the decoder did not touch. Data ending between
    // planes is no fault, but a cut or a zero count within a plane sets the flag and leaves that
    // plane out of the result. The cut plane's first value, 3, has been written all the same. An
    // encoding of 4 takes up its own byte alone, and its plane still counts.
    std::vector<uint16_t> expected;  // 3 planes x 2 values, interleaved, buffer starts at 9
  } cases[] = {
      {"ends after the second plane", xct_bytes({0, 1, 0, 2, 0, 0, 3, 0, 4, 0}), 2, false,
       {1, 3, 9, 2, 4, 9}},
      {"cut inside a plane", xct_bytes({0, 1, 0, 2, 0, 0, 3, 0}), 1, true, {1, 3, 9, 2, 9, 9}},
      {"count-0 record", xct_bytes({0, 1, 0, 2, 0, 2, 0x80, 3, 0}), 1, true, {1, 9, 9, 2, 9, 9}},
      {"encoding 4 skips its plane", xct_bytes({4, 0, 1, 0, 2, 0, 0, 3, 0, 4, 0}), 3, false,
       {9, 1, 3, 9, 2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string atom = ZADW_Atom(1, ZADW_TableContents(2, 3, c.data));
    std::vector<uint16_t> out(6, 9);
    bool broken = false;
    EXPECT_EQ(xct_table(atom).DecompressShort(3, 2, 1, out, &broken), c.planes);
    EXPECT_EQ(broken, c.broken);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(XChunky, PackedDataCursor) {
  // Seven bytes of contents: one, two and four bytes wide, low byte first. The three reads end
  // exactly at the end, which is done but not overrun.
  const std::string atom = ZADW_Atom(1, xct_bytes({1, 2, 0, 3, 0, 0, 0}));
  XAtomPackedData d;
  static_cast<XSpan&>(d) = xct_span(atom);
  d.Reset();
  EXPECT_EQ(d.ReadUInt8(), 1);
  EXPECT_EQ(d.ReadUInt16(), 2);
  EXPECT_EQ(d.ReadUInt32(), 3u);
  EXPECT_TRUE(d.Done());
  EXPECT_FALSE(d.Overrun());

  d.Reset();
  d.Advance(4);
  EXPECT_EQ(d.ReadUInt32(), 0u);  // 3 bytes left
  EXPECT_TRUE(d.Overrun());

  d.Reset();
  // A step this large would turn negative in a signed 32-bit number and could move the cursor
  // back. It must stop at the end instead, at position 15: the 8 header bytes count along with the
  // 7 of contents.
  d.Advance((uint64_t(1) << 31) + 5);
  EXPECT_TRUE(d.Overrun());
  EXPECT_TRUE(d.Done());
  EXPECT_EQ(d.position, atom.size());  // never moved back
}
