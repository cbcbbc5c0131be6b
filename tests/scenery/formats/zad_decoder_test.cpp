// The tile decoder: the writer's exact bytes, validation and its messages, scaling, passes, and
// the malformed-tile table, all through the recording callback table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scenery/formats/zad_lib.h"
#include "scenery/formats/zad_lib_internal.h"
#include "tests/support/zad/zad_recorder.h"
#include "tools/zad/zad_writer.h"

namespace {

// Strips blanks before pairing the digits, so adjacent literals join correctly even where one ends
// in "00" and the next starts with "44" without a space. "41 56" becomes the two characters A and
// V. An odd digit left at the end is dropped, and a pair that starts with a non-hex character
// makes std::stoi throw.
std::string zdt_hex(const std::string& spaced) {
  std::string digits;
  for (char c : spaced)
    if (c != ' ') digits += c;
  std::string out;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

struct zdt_run {
  // Holds -1 until Decode has returned; the malformed-tile test rejects negative results, so an
  // unset value cannot pass there.
  int result = -1;
  std::vector<std::string> lines;
  std::string out;  // what the decoder printed
};

// Uses a fresh recorder for each decode, so the lines of two runs never mix. A null pass list
// leaves the choice of passes to the recorder's default; a given list must end in 0. The default
// cancel_at of -1 matches no pass number.
zdt_run zdt_decode(const std::string& tile, const int* passes = nullptr, int cancel_at = -1) {
  zad_recorder_class r;
  r.cancel_at_pass = cancel_at;
  testing::internal::CaptureStdout();
  zdt_run run;
  run.result = r.Decode(tile, passes);
  // Ends the capture begun above. Googletest allows one stdout capture at a time, so this must run
  // before the next decode starts another.
  run.out = testing::internal::GetCapturedStdout();
  run.lines = r.lines;
  return run;
}

using zdt_lines = std::vector<std::string>;

}  // namespace

TEST(ZadWriter, WritesTheMinimalTileByteForByte) {
  const std::string expected = zdt_hex(
      "41 56 52 4e 41 44 53 46 01 00 00 00"
      "44 41 45 48 10 00 00 00 50 4f 52 50 08 00 00 00"
      "4e 46 45 44 28 00 00 00"
      "54 52 45 54 08 00 00 00 54 4a 42 4f 08 00 00 00"
      "59 4c 4f 50 08 00 00 00 57 54 45 4e 08 00 00 00"
      "44 4f 45 47 08 00 00 00"
      "53 44 4d 43 08 00 00 00") + std::string(16, '\0');
  // Checks the table itself before the writer: 84 bytes of hex and the 16 zero bytes of the
  // footer. A digit lost while editing the table is then reported as a size error instead of a
  // confusing mismatch.
  ASSERT_EQ(expected.size(), 100u);
  EXPECT_EQ(zad_tile_writer_class().Write(), expected);
}

TEST(ZadWriter, WritesTheOneObjectTileByteForByte) {
  const std::string expected = zdt_hex(
      "41 56 52 4e 41 44 53 46 01 00 00 00"
      "44 41 45 48 14 00 00 00 50 4f 52 50 0c 00 00 00 61 00 62 00"
      "4e 46 45 44 30 00 00 00 54 52 45 54 08 00 00 00 54 4a 42 4f 10 00 00 00 6f 62 6a 2e 6f 62 6a 00"
      "59 4c 4f 50 08 00 00 00 57 54 45 4e 08 00 00 00"
      "44 4f 45 47 3e 00 00 00 4c 4f 4f 50 16 00 00 00 01 00 00 00 03 00 00 00 00 ff ff 00 00 80"
      "4c 41 43 53 20 00 00 00 00 00 80 3f 00 00 f0 c2 00 00 80 3f 00 00 0c 42 00 00 b4 43 00 00 00 00"
      "53 44 4d 43 10 00 00 00 01 00 00 03 00 07 00 00") + std::string(16, '\0');
  // Here the hex makes 158 bytes, and the 16-byte footer brings it to 174.
  ASSERT_EQ(expected.size(), 174u);
  EXPECT_EQ(ZADR_OneObjectTile(), expected);
}

TEST(ZadDecoder, MinimalTileCallsOnlyNextPass) {
  const std::string tile = zad_tile_writer_class().Write();
  zdt_run run = zdt_decode(tile);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.lines, zdt_lines{"NextPass 0"});
  // A list holding just its terminator asks for no passes. The decode still succeeds, but not even
  // NextPass is reported, unlike the null list above, which runs one pass.
  const int none[] = {0};
  run = zdt_decode(tile, none);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.lines.empty());
}

TEST(ZadDecoder, OneObjectTileInOneDefaultPassAndInTheLoadersPasses) {
  const std::string tile = ZADR_OneObjectTile();
  zdt_run run = zdt_decode(tile);
  EXPECT_EQ(run.result, 0);
  // 32768 x 360 / 65535 + 0, multiplied first.
  EXPECT_EQ(run.lines, (zdt_lines{"AcceptProperty a b", "AcceptObjectDef obj.obj",
                                  "AddObject 0 -120 36 180.00274662394142", "NextPass 0"}));
  // Definitions and the property pair come in pass 0 alone, while the object is delivered in both
  // of the first two passes. The last two passes find nothing to deliver and still report their
  // NextPass.
  run = zdt_decode(tile, kZADR_LoaderPasses);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.lines, (zdt_lines{"AcceptProperty a b", "AcceptObjectDef obj.obj",
                                  "AddObject 0 -120 36 180.00274662394142", "NextPass 0",
                                  "AddObject 0 -120 36 180.00274662394142", "NextPass 1",
                                  "NextPass 2", "NextPass 3"}));
}

TEST(ZadDecoder, OneObjectTileAtAnOddAddressGivesTheSameLines) {
  const std::string tile = ZADR_OneObjectTile();
  // One spare byte in front puts the tile at an odd address, because the vector's own storage
  // starts on an aligned one. Reads of 16-bit and 32-bit fields that relied on alignment would
  // show up here as a difference or a crash.
  std::vector<char> buf(tile.size() + 1);
  std::memcpy(buf.data() + 1, tile.data(), tile.size());
  zad_recorder_class aligned, odd;
  testing::internal::CaptureStdout();
  EXPECT_EQ(aligned.Decode(tile), 0);
  EXPECT_EQ(odd.Decode(buf.data() + 1, buf.data() + buf.size()), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(odd.lines, aligned.lines);
}

TEST(ZadDecoder, ValidationMessagesAreExact) {
  const std::string one = ZADR_OneObjectTile();
  // Cut to 40 bytes as well as spoiled in its eighth byte, the tile has broken atoms too. Getting
  // code 5 shows that the cookie is judged before the atoms are.
  std::string cookie40 = one.substr(0, 40);
  cookie40[7] = 'G';
  zad_tile_writer_class v2;
  v2.version = 2;
  const struct {
    const char* name;
    std::string tile;
    // Written as plain numbers and not as enumerators, so renumbering the error codes fails this
    // test.
    int code;
    const char* line;
  } cases[] = {
      {"27 bytes", one.substr(0, 27), 4, "ZAD ERROR: this file appears to not be atomic.\n"},
      {"28 bytes", one.substr(0, 12) + std::string(16, '\0'), 4,
       "ZAD ERROR: this file appears to not to have any atoms.\n"},
      {"cookie", cookie40, 5,
       "ZAD ERROR: We hit a bad cookie.  Expected: 'AVRNADSF', got: 'AVRNADSG'\n"},
      {"version", v2.Write(), 6, "ZAD ERROR: We hit a bad version.  Expected: 1, got: 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const zdt_run run = zdt_decode(c.tile);
    EXPECT_EQ(run.result, c.code);
    // Compares the whole output, so a second message after the first would fail too.
    EXPECT_EQ(run.out, c.line);
    EXPECT_TRUE(run.lines.empty());
  }
  // An end before the start is no tile either.
  zad_recorder_class r;
  testing::internal::CaptureStdout();
  // The length here is -10. Taken as an unsigned number it would look enormous and pass a
  // minimum-size check, so the decoder has to notice the order of the two pointers.
  EXPECT_EQ(r.Decode(one.data() + 10, one.data()), zad_ErrNoAtoms);
  testing::internal::GetCapturedStdout();
}

TEST(ZadDecoder, ScalingEdgesDecodeAsStated) {
  zad_tile_writer_class w;
  // Plane 0: scale 0 keeps the raw value (7, not 12); planes 1 and 2 span -180 .. -179.
  w.AddPool(false, 2, 3, {7, 0, 65535, 7, 65535, 0}, ZADW_RAW,
            {{0.0f, 5.0f}, {1.0f, -180.0f}, {1.0f, -180.0f}});
  // 32-bit plane 0 with (2, 0): the largest raw value decodes to 2.
  w.AddPool(true, 2, 4, {0xFFFFFFFF, 0, 0, 1, 0, 0, 0, 2}, ZADW_RAW,
            {{2.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}});
  // No definition is selected, so the recorder prints the type as 4294967295, the 32-bit form of
  // -1. The range's end is exclusive: 0 to 2 yields points 0 and 1. In the 32-bit pool the fourth
  // plane has scale 0, so its raw 1 and 2 come out unchanged in the segment lines.
  w.cmds.PoolSelect(0);
  w.cmds.ObjectRange(0, 2);
  w.cmds.Chain32({0, 1});
  const zdt_run run = zdt_decode(w.Write());
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.lines, (zdt_lines{"AddObject 4294967295 7 -180 -179", "AddObject 4294967295 7 -179 -180",
                                  "BeginSegment 4294967295 4294967295 1 2 0 0 0 0 0 0",
                                  "EndSegment 2 0 0 0 0 0 0 0", "NextPass 0"}));
}

TEST(ZadDecoder, PropertiesDefinitionsAndPasses) {
  zad_tile_writer_class w;
  w.properties = {"p", "q"};
  w.terrain = {"t1", "t2"};
  w.objects = {"o1"};
  w.polygons = {"p1"};
  w.networks = {"n1"};
  const std::string tile = w.Write();
  // Bit 0x01 asks for properties and 0x02 for definitions. The third pass, 0x40, delivers nothing
  // but is still counted and reported as NextPass 2.
  const int defs_twice[] = {0x03, 0x02, 0x40, 0};  // a bit above the six kinds is ignored
  zdt_run run = zdt_decode(tile, defs_twice);
  EXPECT_EQ(run.result, 0);
  const zdt_lines defs = {"AcceptTerrainDef t1", "AcceptTerrainDef t2", "AcceptObjectDef o1",
                          "AcceptPolygonDef p1", "AcceptNetworkDef n1"};
  zdt_lines expected = {"AcceptProperty p q"};
  expected.insert(expected.end(), defs.begin(), defs.end());
  expected.push_back("NextPass 0");
  expected.insert(expected.end(), defs.begin(), defs.end());
  expected.push_back("NextPass 1");
  expected.push_back("NextPass 2");
  EXPECT_EQ(run.lines, expected);

  // Cancelling after the last pass, or after the first of two.
  const int two[] = {0x01, 0x01, 0};
  // Cancelling in the last pass still returns the cancel code although no work remains, and the
  // NextPass call that cancelled is itself recorded.
  run = zdt_decode(tile, two, 1);
  EXPECT_EQ(run.result, zad_ErrUserCancel);
  EXPECT_EQ(run.lines, (zdt_lines{"AcceptProperty p q", "NextPass 0", "AcceptProperty p q", "NextPass 1"}));
  run = zdt_decode(tile, two, 0);
  EXPECT_EQ(run.result, zad_ErrUserCancel);
  EXPECT_EQ(run.lines, (zdt_lines{"AcceptProperty p q", "NextPass 0"}));

  // Three property strings: the first pair, then code 8 naming the third.
  w.properties = {"a", "b", "c"};
  // The error ends the decode inside the pass, so no NextPass follows the one complete pair.
  run = zdt_decode(w.Write());
  EXPECT_EQ(run.result, zad_ErrBadProperties);
  EXPECT_EQ(run.lines, zdt_lines{"AcceptProperty a b"});
  EXPECT_EQ(run.out,
            "ZAD ERROR: We have an odd number of property strings.  The overhanging property is: c\n");
}

TEST(ZadDecoder, FooterNeverMattersAndDecodingRepeats) {
  zad_tile_writer_class w;
  w.properties = {"k", "v"};
  w.AddPool(false, 1, 3, {1, 2, 3}, ZADW_RAW, {{0, 0}, {0, 0}, {0, 0}});
  w.cmds.PoolSelect(0);
  w.cmds.Object(0);
  const zdt_run first = zdt_decode(w.Write());
  // Both replacements are exactly 16 bytes, the length of the default footer, so the atoms before
  // them stay where they were.
  for (const std::string& footer : {std::string(16, '\xFF'), std::string("signature-bytes!")}) {
    w.footer = footer;
    const zdt_run again = zdt_decode(w.Write());
    EXPECT_EQ(again.result, first.result);
    EXPECT_EQ(again.lines, first.lines);
  }
  EXPECT_EQ(first.lines, (zdt_lines{"AcceptProperty k v", "AddObject 4294967295 1 2 3", "NextPass 0"}));
}

TEST(ZadDecoder, PoolValueLimitAppliesBeforeAllocating) {
  zad_tile_writer_class w;
  w.AddPool(false, 4, 3, std::vector<uint32_t>(12, 1), ZADW_RAW, {});
  w.AddPool(true, 1, 3, std::vector<uint32_t>(3, 1), ZADW_RAW, {});
  const std::string tile = w.Write();
  // The limit covers both pool widths together. With 14, the 16-bit pool's 12 values still fit and
  // the 3 of the 32-bit pool break the limit, which is why the message must name 32-bit pool 0.
  // The setter returns the previous limit, and it is put back right after the second decode
  // because later tests share it.
  const size_t was = ZAD_SetPoolValueLimit(15);
  EXPECT_EQ(zdt_decode(tile).result, 0);  // 12 + 3 values: exactly the limit
  ZAD_SetPoolValueLimit(14);
  const zdt_run run = zdt_decode(tile);
  ZAD_SetPoolValueLimit(was);
  EXPECT_EQ(run.result, zad_ErrMisformattedPoolAtom);
  EXPECT_NE(run.out.find("32-bit pool 0"), std::string::npos) << run.out;
}

TEST(ZadDecoder, MalformedTilesGiveTheirCodes) {
  for (const zadr_fixture_struct& f : ZADR_Fixtures()) {
    SCOPED_TRACE(f.name);
    std::vector<int> passes = f.passes;
    // Fixtures may leave out the terminator, which the decoder needs to find the end of the list.
    // An empty list becomes a null pointer and so the default pass.
    if (!passes.empty() && passes.back() != 0) passes.push_back(0);
    const zdt_run run = zdt_decode(f.bytes, passes.empty() ? nullptr : passes.data());
    // A negative expected code means that the fixture does not fix the result; it must still be a
    // known code.
    if (f.expected >= 0) {
      EXPECT_EQ(run.result, f.expected) << run.out;
    }
    EXPECT_GE(run.result, 0);
    EXPECT_LT(run.result, kZADErrorCount);
    if (!f.message.empty()) {
      EXPECT_NE(run.out.find(f.message), std::string::npos) << run.out;
    }
    if (run.result != 0) {
      // With a start position of 0, rfind can match at the very beginning or not at all, so this
      // tests for a prefix.
      EXPECT_EQ(run.out.rfind("ZAD ERROR: ", 0), 0u) << run.out;
      EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    }
    testing::internal::CaptureStdout();
    // Runs the same bytes through the fuzz entry point. Nothing is compared; the call just has to
    // return.
    ZADR_FuzzEntry(reinterpret_cast<const uint8_t*>(f.bytes.data()), f.bytes.size());
    testing::internal::GetCapturedStdout();
  }
}

TEST(ZadDecoder, ErrorNamesKeepTheirNumbers) {
  // The table is indexed by error code, so a name inserted in the middle would shift these
  // entries.
  EXPECT_STREQ(zadErrorMessages[0], "zad_ErrOK");
  EXPECT_STREQ(zadErrorMessages[13], "zad_ErrPoolOutOfRange");
  EXPECT_STREQ(zadErrorMessages[14], "zad_ErrMisformattedPoolAtom");
  EXPECT_STREQ(zadErrorMessages[15], "zad_ErrUnterminatedStringTable");
}
