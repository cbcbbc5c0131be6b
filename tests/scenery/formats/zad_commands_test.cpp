// The command stream: objects, chains, patches and primitives, polygons, comments and errors,
// each through a small tile from the writer. Planes are mostly scaled by 0, so a coordinate is
// its raw value and the expected lines can be read off the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenery/formats/zad_lib.h"
#include "tests/support/zad/zad_recorder.h"
#include "tools/zad/zad_writer.h"

namespace {

using zct_lines = std::vector<std::string>;

// One decode as the tests see it: the return code, the callbacks as text lines, and what was
// printed. The code starts at -1, so a run that was not filled in cannot pass for success, which
// is 0.
struct zct_run {
  int result = -1;
  zct_lines lines;
  std::string out;
};

// Writes the tile, decodes it with a recorder and gathers the outcome. The pass list is taken by
// value because it needs a closing 0 that callers leave out. An empty list is not closed but
// handed on as a null pointer, which decodes all kinds of command in one pass.
zct_run zct_decode(const zad_tile_writer_class& w, std::vector<int> passes = {}) {
  zad_recorder_class r;
  if (!passes.empty()) passes.push_back(0);
  // Capture must start before the decode and be ended after it, as Google Test allows one capture
  // of stdout at a time. A return between the two calls would break the next run.
  testing::internal::CaptureStdout();
  zct_run run;
  run.result = r.Decode(w.Write(), passes.empty() ? nullptr : passes.data());
  run.out = testing::internal::GetCapturedStdout();
  run.lines = r.lines;
  return run;
}

// Each pair is a scale and an offset. One pair is needed for every plane of the pool.
std::vector<std::pair<float, float>> zct_raw_scaling(int planes) {
  return std::vector<std::pair<float, float>>(static_cast<size_t>(planes), {0.0f, 0.0f});
}

// 16-bit pool 0: point i has planes (10 i, 10 i + 1, 10 i + 2), six points.
// 32-bit pool 0 of `planes32` planes: point i has (i, 100 + i, 200 + i, node[i], ...).
zad_tile_writer_class zct_tile(const std::vector<uint32_t>& nodes = {0, 0, 0, 0, 0, 0},
                               int planes32 = 4) {
  zad_tile_writer_class w;
  std::vector<uint32_t> v16;
  for (uint32_t i = 0; i < 6; ++i) v16.insert(v16.end(), {10 * i, 10 * i + 1, 10 * i + 2});
  w.AddPool(false, 6, 3, v16, ZADW_SMALLEST, zct_raw_scaling(3));
  std::vector<uint32_t> v32;
  // The number of node IDs sets the number of points. Each point gets four values and then any
  // further planes, so planes32 must be at least 4. With seven planes and node 9, point 1 becomes
  // 1, 101, 201, 9, 4001, 5001, 6001.
  for (uint32_t i = 0; i < nodes.size(); ++i) {
    v32.insert(v32.end(), {i, 100 + i, 200 + i, nodes[i]});
    for (int p = 4; p < planes32; ++p) v32.push_back(1000 * static_cast<uint32_t>(p) + i);
  }
  w.AddPool(true, static_cast<uint32_t>(nodes.size()), planes32, v32, ZADW_SMALLEST,
            zct_raw_scaling(planes32));
  // Selects the first pool of both widths, so a test can name points straight away. Commands added
  // by the test follow this one in the stream.
  w.cmds.PoolSelect(0);
  return w;
}

}  // namespace

TEST(ZadCommands, ObjectsAndSkippedKinds) {
  zad_tile_writer_class w = zct_tile();
  w.cmds.Definition8(3);
  // A range leaves out its end: 2 to 2 yields nothing, and 4 to 6 below yields points 4 and 5.
  w.cmds.ObjectRange(2, 2);  // empty
  // This pass does not ask for polygons, yet the decoder must step over exactly this command's
  // bytes, or the object after it would be misread.
  w.cmds.Polygon(9, {0, 1, 2});
  w.cmds.Object(1);
  w.cmds.ObjectRange(4, 6);
  zct_run run = zct_decode(w, {kZADPass_Objects});
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.lines, (zct_lines{"AddObject 3 10 11 12", "AddObject 3 40 41 42", "AddObject 3 50 51 52",
                                  "NextPass 0"}));
}

TEST(ZadCommands, PoolSelectCountsBothLists) {
  zad_tile_writer_class w = zct_tile();
  // Together with the pools of zct_tile this makes two 16-bit and three 32-bit pools. Index 2 then
  // exists in the 32-bit list alone and is accepted, while 3 lies past both and is refused.
  w.AddPool(false, 1, 3, {}, ZADW_RAW, zct_raw_scaling(3));
  w.AddPool(true, 1, 4, {}, ZADW_RAW, zct_raw_scaling(4));
  w.AddPool(true, 1, 4, {}, ZADW_RAW, zct_raw_scaling(4));
  w.cmds.PoolSelect(2);
  EXPECT_EQ(zct_decode(w).result, 0);
  // The writer goes on appending, so the second stream holds the accepted selection first and
  // fails at this one.
  w.cmds.PoolSelect(3);
  const zct_run run = zct_decode(w);
  EXPECT_EQ(run.result, zad_ErrPoolOutOfRange);
  EXPECT_EQ(run.out,
            "ZAD ERROR: Pool out of range at pool select.  Desired = 3.  Normal pools = 2.  "
            "32-bit pools = 3.\n");
}

TEST(ZadCommands, ChainsDeliverSegmentsByNodeId) {
  // A node ID of 0 makes a shape point and any other a junction. A junction after the first point
  // ends a segment, and it begins a new one if more points follow. So the middle junction 8
  // appears twice, while a lone junction gives nothing. The lines read: type, subtype and node for
  // a beginning, node for an end, then the position, three further coordinates and the curve flag.
  struct {
    const char* name;
    std::vector<uint32_t> nodes;
    std::vector<uint32_t> chain;
    zct_lines expected;
  } cases[] = {
      {"J1 S J2", {7, 0, 9}, {0, 1, 2},
       {"BeginSegment 5 2 7 0 100 200 0 0 0 0", "AddSegmentShapePoint 1 101 201 0 0 0 0",
        "EndSegment 9 2 102 202 0 0 0 0"}},
      {"J1 J2 J3", {7, 8, 9}, {0, 1, 2},
       {"BeginSegment 5 2 7 0 100 200 0 0 0 0", "EndSegment 8 1 101 201 0 0 0 0",
        "BeginSegment 5 2 8 1 101 201 0 0 0 0", "EndSegment 9 2 102 202 0 0 0 0"}},
      {"one junction", {7}, {0}, {}},
      // Shape points come as they are; the first junction still ends a segment after them.
      {"shape points first", {0, 0, 7, 9}, {0, 1, 2, 3},
       {"AddSegmentShapePoint 0 100 200 0 0 0 0", "AddSegmentShapePoint 1 101 201 0 0 0 0",
        "EndSegment 7 2 102 202 0 0 0 0", "BeginSegment 5 2 7 2 102 202 0 0 0 0",
        "EndSegment 9 3 103 203 0 0 0 0"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    zad_tile_writer_class w = zct_tile(c.nodes);
    w.cmds.Definition8(5);
    w.cmds.RoadSubtype(2);
    w.cmds.Chain32(c.chain);  // 32-bit indices take no junction offset
    zct_run run = zct_decode(w, {kZADPass_Networks});
    EXPECT_EQ(run.result, 0) << run.out;
    // Added here to keep the table to the chain's own lines, which is also why the loop variable
    // is not const.
    c.expected.push_back("NextPass 0");
    EXPECT_EQ(run.lines, c.expected);
  }
}

TEST(ZadCommands, ChainFormsCurvesAndNodeIds) {
  // Seven planes make a curved chain: planes 4 to 6 become coordinates 3 to 5.
  zad_tile_writer_class w = zct_tile({7, 9}, 7);
  // Makes 16-bit indices count from point 0, so the range 0 to 2 covers both points of this tile.
  w.cmds.JunctionOffset(0);
  w.cmds.ChainRange(0, 2);
  zct_run run = zct_decode(w, {kZADPass_Networks});
  // No definition or subtype was set, and both arrive as 4294967295, all 32 bits set. The last 1
  // marks a curved point, against 0 with four planes.
  EXPECT_EQ(run.lines, (zct_lines{"BeginSegment 4294967295 4294967295 7 0 100 200 4000 5000 6000 1",
                                  "EndSegment 9 1 101 201 4001 5001 6001 1", "NextPass 0"}));

  // Before any junction offset a 16-bit index names the point one below.
  w = zct_tile({0, 0, 0, 0, 7, 9});
  // Indices 5 and 6 reach points 4 and 5, the two junctions. Taken literally, 6 would lie past the
  // six points of the pool.
  w.cmds.Chain({5, 6});
  run = zct_decode(w, {kZADPass_Networks});
  EXPECT_EQ(run.lines, (zct_lines{"BeginSegment 4294967295 4294967295 7 4 104 204 0 0 0 0",
                                  "EndSegment 9 5 105 205 0 0 0 0", "NextPass 0"}));

  // Node planes of 4.9 and 0.7 (scale 1, offsets 4 and 0): node 4 and a shape point; -5 and
  // 5e9 saturate to a shape point and 4294967295.
  const struct {
    float offset;
    float scale;
    uint32_t raw;
    const char* line;
  } nodes[] = {
      {4.0f, 1.0f, 3865470566u, "EndSegment 4"},
      {0.0f, 1.0f, 3006477107u, "AddSegmentShapePoint"},
      {-5.0f, 0.0f, 0u, "AddSegmentShapePoint"},
      {5.0e9f, 1.0f, 0u, "EndSegment 4294967295"},
  };
  // The raw value is a fraction of the full 32-bit range. 3865470566 is 0.9 of it, and with offset
  // 4 gives 4.9, which is cut to node 4. 3006477107 is 0.7 of it and is cut to 0, a shape point.
  // Rounding would give 5 and 1 instead.
  for (const auto& n : nodes) {
    SCOPED_TRACE(n.line);
    w = zct_tile({7, 0});
    // Values lie point after point with four planes each, so this is plane 3, the node ID, of
    // point 1.
    w.pools32[0].values[1 * 4 + 3] = n.raw;
    w.scalings32[0][3] = {n.scale, n.offset};
    // A scale of 0 would mean the raw value as it stands. The row needs its offset of -5 applied,
    // so its scale becomes 1; the raw value of 0 keeps the result at -5.
    if (n.scale == 0.0f) w.scalings32[0][3] = {1.0f, n.offset};
    w.cmds.Chain32({0, 1});
    run = zct_decode(w, {kZADPass_Networks});
    EXPECT_EQ(run.result, 0);
    // Guards the subtraction below, which is unsigned and would wrap on a shorter list.
    ASSERT_GE(run.lines.size(), 2u);
    // The last line is NextPass, so the one before it is what the second point of the chain
    // produced. The check after it compares just the beginning of that line.
    const std::string& second = run.lines[run.lines.size() - 2];
    EXPECT_EQ(second.rfind(n.line, 0), 0u) << second;
  }
}

TEST(ZadCommands, PatchesAndPrimitives) {
  zad_tile_writer_class w = zct_tile();
  // Pool 1 has four planes while the selected pool 0 has three. The patch announces 3 coordinates,
  // and a vertex borrowed from pool 1 must be cut to that number.
  w.AddPool(false, 2, 4, {1, 2, 3, 4, 5, 6, 7, 8}, ZADW_RAW, zct_raw_scaling(4));
  w.cmds.Definition8(1);
  w.cmds.Patch();  // before any flags: 0xFF and -1, -1
  w.cmds.Primitive(0, {0, 1});
  w.cmds.Object(2);  // an object between primitives leaves the patch open
  w.cmds.PrimitiveRange(1, 3, 5);
  // A new patch command closes the open patch before it begins its own. The last patch is closed
  // by the end of the stream.
  w.cmds.PatchFlagsLOD(3, 0.1f, 2500.0f);
  // Each pair is a pool and a point in it, so one primitive can mix pools without a new selection.
  w.cmds.PrimitiveCrossPool(2, {{1, 1}, {0, 5}});
  // Two kinds joined in one pass arrive interleaved in stream order, which is how the object lands
  // between two primitives.
  const zct_run run = zct_decode(w, {kZADPass_Patches | kZADPass_Objects});
  EXPECT_EQ(run.result, 0) << run.out;
  EXPECT_EQ(run.lines, (zct_lines{
                           "BeginPatch 1 -1 -1 255 3",
                           "BeginPrimitive 0",
                           "AddPatchVertex 0 1 2",
                           "AddPatchVertex 10 11 12",
                           "EndPrimitive",
                           "AddObject 1 20 21 22",
                           "BeginPrimitive 1",
                           "AddPatchVertex 30 31 32",
                           "AddPatchVertex 40 41 42",
                           "EndPrimitive",
                           "EndPatch",
                           "BeginPatch 1 0.10000000149011612 2500 3 3",
                           "BeginPrimitive 2",
                           "AddPatchVertex 5 6 7",  // pool 1's point 1, three planes of pool 0
                           "AddPatchVertex 50 51 52",
                           "EndPrimitive",
                           "EndPatch",
                           "NextPass 0",
                       }));
  // Without the Patches bit nothing of a patch arrives, not even its end.
  const zct_run other = zct_decode(w, {kZADPass_Objects});
  EXPECT_EQ(other.lines, (zct_lines{"AddObject 1 20 21 22", "NextPass 0"}));
}

TEST(ZadCommands, PatchFlagsCarryToLaterPatchesAndStartAfreshEachPass) {
  zad_tile_writer_class w = zct_tile();
  w.cmds.Patch();
  w.cmds.PatchFlags(9);
  w.cmds.Patch();
  // The first pass asks for objects and gets nothing but its NextPass line. The patches then run
  // twice: flags go 255, 9, 9, and the second run must begin at 255 again and not at the 9 left by
  // the first.
  const zct_run run = zct_decode(w, {kZADPass_Objects, kZADPass_Patches, kZADPass_Patches});
  const zct_lines pass = {"BeginPatch 4294967295 -1 -1 255 3", "EndPatch",
                          "BeginPatch 4294967295 -1 -1 9 3", "EndPatch",
                          "BeginPatch 4294967295 -1 -1 9 3", "EndPatch"};
  zct_lines expected = {"NextPass 0"};
  expected.insert(expected.end(), pass.begin(), pass.end());
  expected.push_back("NextPass 1");
  expected.insert(expected.end(), pass.begin(), pass.end());
  expected.push_back("NextPass 2");
  EXPECT_EQ(run.lines, expected);
}

TEST(ZadCommands, Polygons) {
  zad_tile_writer_class w = zct_tile();
  // 300 does not fit in eight bits, so the wider definition command has to be read in full.
  w.cmds.Definition16(300);
  w.cmds.Polygon(7, {2, 0});
  w.cmds.PolygonRange(8, 4, 6);
  // An empty ring still gets its begin and end lines, whereas the polygon without rings further
  // down has just its own pair.
  w.cmds.NestedPolygon(9, {{1}, {}});
  // The start is 0 and the list holds the end of each ring, where the next ring begins: 0 to 2
  // gives points 0 and 1, and 2 to 3 gives point 2.
  w.cmds.NestedPolygonRange(10, 0, {2, 3});
  w.cmds.NestedPolygon(11, {});
  const zct_run run = zct_decode(w, {kZADPass_Polygons});
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.lines, (zct_lines{
                           "BeginPolygon 300 7", "BeginPolygonWinding", "AddPolygonPoint 20 21",
                           "AddPolygonPoint 0 1", "EndPolygonWinding", "EndPolygon",
                           "BeginPolygon 300 8", "BeginPolygonWinding", "AddPolygonPoint 40 41",
                           "AddPolygonPoint 50 51", "EndPolygonWinding", "EndPolygon",
                           "BeginPolygon 300 9", "BeginPolygonWinding", "AddPolygonPoint 10 11",
                           "EndPolygonWinding", "BeginPolygonWinding", "EndPolygonWinding",
                           "EndPolygon",
                           "BeginPolygon 300 10", "BeginPolygonWinding", "AddPolygonPoint 0 1",
                           "AddPolygonPoint 10 11", "EndPolygonWinding", "BeginPolygonWinding",
                           "AddPolygonPoint 20 21", "EndPolygonWinding", "EndPolygon",
                           "BeginPolygon 300 11", "EndPolygon",
                           "NextPass 0",
                       }));
}

TEST(ZadCommands, ErrorsStopThePass) {
  // Each build is a plain function pointer, so its lambda can capture nothing and gets the writer
  // as its argument. Rows with an empty pass list decode all kinds at once.
  struct {
    const char* name;
    void (*build)(zad_command_writer_class&);
    std::vector<int> passes;
    int code;
    zct_lines lines;  // before NextPass, which never comes on a failure
    std::string out;
  } cases[] = {
      {"cross-pool pool 1 of 1",
       [](auto& c) { c.PrimitiveCrossPool(0, {{0, 0}, {1, 0}}); },
       {kZADPass_Networks}, zad_ErrPoolOutOfRange, {},
       "ZAD ERROR: Pool out of range at triange cross-pool.  Desired = 1.  Normal pools = 1.\n"},
      {"code 20", [](auto& c) { c.Raw(std::string(1, '\x14')); }, {}, zad_ErrBadCommand, {},
       "ZAD ERROR: We have an unknown command 0x14\n"},
      {"code 0", [](auto& c) { c.Raw(std::string(1, '\0')); }, {}, zad_ErrBadCommand, {},
       "ZAD ERROR: We hit the reserved command.\n"},
      {"comment past the atom, patch open",
       [](auto& c) {
         c.Patch();
         // The comment claims five bytes and two follow. The literal is split because "a" and "b"
         // are hex digits and would otherwise be drawn into the escape before them. The patch
         // opened earlier must still be closed on this failure.
         c.Raw(std::string("\x20\x05" "ab", 4));
       },
       {}, zad_ErrMisformattedCommandAtom, {"BeginPatch 4294967295 -1 -1 255 3", "EndPatch"},
       "ZAD ERROR: We overran the command atom.\n"},
      {"cut polygon list, patch open",
       [](auto& c) {
         c.Patch();
         // Announces three indices but holds one and a half. Point 1 is delivered before the data
         // runs out, so a receiver must expect a polygon and a ring that are begun and not ended.
         // The patch alone gets its end line. The length 7 is given because of the zero bytes in
         // the literal.
         c.Raw(std::string("\x0C\x00\x00\x03\x01\x00\x02", 7));
       },
       {}, zad_ErrMisformattedCommandAtom,
       {"BeginPatch 4294967295 -1 -1 255 3", "BeginPolygon 4294967295 0", "BeginPolygonWinding",
        "AddPolygonPoint 10 11", "EndPatch"},
       "ZAD ERROR: We overran the command atom.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zad_tile_writer_class w = zct_tile();
    c.build(w.cmds);
    const zct_run run = zct_decode(w, c.passes);
    EXPECT_EQ(run.result, c.code);
    EXPECT_EQ(run.lines, c.lines);
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(ZadCommands, CommentSkipsExactlyItsLength) {
  zad_tile_writer_class w = zct_tile();
  // Were these bytes taken as a command, an extra object line would appear. The object after them
  // also shows that decoding resumes at the right byte.
  w.cmds.Comment8(std::string("\x07\x00\x00", 3));  // an object command if it were read
  w.cmds.Object(3);
  const zct_run run = zct_decode(w, {kZADPass_Objects});
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.lines, (zct_lines{"AddObject 4294967295 30 31 32", "NextPass 0"}));
}

// Writer round trips: every encoding, both widths, every command and definition width.
TEST(ZadCommands, WriterRoundTrips) {
  // The expected lines are the same for each encoding, because the choice changes the stored bytes
  // and not the values.
  const int encodings[] = {ZADW_RAW, ZADW_DIFFERENCED, ZADW_RLE, ZADW_RLE_DIFFERENCED, ZADW_SMALLEST};
  for (int enc : encodings) {
    SCOPED_TRACE(enc);
    zad_tile_writer_class w;
    // Runs, wraps and literals in every plane.
    w.AddPool(false, 5, 3, {5, 65535, 0, 5, 1, 7, 5, 2, 7, 9, 65534, 7, 9, 3, 0}, enc,
              zct_raw_scaling(3));
    // The nodes are 9, 0 and 8: two junctions with a shape point between them, which the three
    // chain commands below combine in different ways.
    w.AddPool(true, 3, 4,
              {4000000000u, 1, 2, 9, 4000000000u, 1, 3, 0, 5, 0xFFFFFFFF, 4, 8}, enc,
              zct_raw_scaling(4));
    zad_command_writer_class& c = w.cmds;
    c.PoolSelect(0);
    // 200, 60000 and 4000000000 each have the top bit of their width set, so a reader that took
    // them as signed would report a wrong definition.
    c.Definition8(200);
    c.Object(4);
    c.Definition16(60000);
    c.ObjectRange(0, 1);
    c.Definition32(4000000000u);
    c.RoadSubtype(6);
    // Moves the 16-bit chains on by one point, but not the 32-bit chain after them, which starts
    // at point 0.
    c.JunctionOffset(1);
    c.Chain({0, 1});   // points 1, 2
    c.ChainRange(0, 1);  // point 1
    c.Chain32({0, 2});
    c.Polygon(1, {3});
    c.PolygonRange(2, 3, 4);
    c.NestedPolygon(3, {{0}});
    c.NestedPolygonRange(4, 1, {2});
    // All three patch commands appear in a row, and each opens a patch and closes the one before.
    // The primitives that follow belong to the third.
    c.Patch();
    c.PatchFlags(2);
    c.PatchFlagsLOD(4, 1.5f, 3.0f);
    // For each type the three forms name points 2, 1 and 0, so every vertex line can be traced to
    // the command that made it.
    for (int type = 0; type < 3; ++type) {
      c.Primitive(type, {2});
      c.PrimitiveCrossPool(type, {{0, 1}});
      c.PrimitiveRange(type, 0, 1);
    }
    // The three comment forms differ in the width of their length field. None leaves a line, and a
    // wrong width would throw off the commands after it.
    c.Comment8("x");
    c.Comment16("yy");
    c.Comment32("zzz");
    const zct_run run = zct_decode(w);
    EXPECT_EQ(run.result, 0) << run.out;
    EXPECT_EQ(run.lines, (zct_lines{
                             "AddObject 200 9 3 0",  // point 4
                             "AddObject 60000 5 65535 0",
                             // junction offset 1: points 1 and 2, then point 1 alone
                             "AddSegmentShapePoint 4e+09 1 3 0 0 0 0",
                             "EndSegment 8 5 4294967295 4 0 0 0 0",
                             "AddSegmentShapePoint 4e+09 1 3 0 0 0 0",
                             "BeginSegment 4000000000 6 9 4e+09 1 2 0 0 0 0",
                             "EndSegment 8 5 4294967295 4 0 0 0 0",
                             "BeginPolygon 4000000000 1", "BeginPolygonWinding",
                             "AddPolygonPoint 9 65534", "EndPolygonWinding", "EndPolygon",
                             "BeginPolygon 4000000000 2", "BeginPolygonWinding",
                             "AddPolygonPoint 9 65534", "EndPolygonWinding", "EndPolygon",
                             "BeginPolygon 4000000000 3", "BeginPolygonWinding",
                             "AddPolygonPoint 5 65535", "EndPolygonWinding", "EndPolygon",
                             "BeginPolygon 4000000000 4", "BeginPolygonWinding",
                             "AddPolygonPoint 5 1", "EndPolygonWinding", "EndPolygon",
                             "BeginPatch 4000000000 -1 -1 255 3", "EndPatch",
                             "BeginPatch 4000000000 -1 -1 2 3", "EndPatch",
                             "BeginPatch 4000000000 1.5 3 4 3",
                             "BeginPrimitive 0", "AddPatchVertex 5 2 7", "EndPrimitive",
                             "BeginPrimitive 0", "AddPatchVertex 5 1 7", "EndPrimitive",
                             "BeginPrimitive 0", "AddPatchVertex 5 65535 0", "EndPrimitive",
                             "BeginPrimitive 1", "AddPatchVertex 5 2 7", "EndPrimitive",
                             "BeginPrimitive 1", "AddPatchVertex 5 1 7", "EndPrimitive",
                             "BeginPrimitive 1", "AddPatchVertex 5 65535 0", "EndPrimitive",
                             "BeginPrimitive 2", "AddPatchVertex 5 2 7", "EndPrimitive",
                             "BeginPrimitive 2", "AddPatchVertex 5 1 7", "EndPrimitive",
                             "BeginPrimitive 2", "AddPatchVertex 5 65535 0", "EndPrimitive",
                             "EndPatch",
                             "NextPass 0",
                         }));
  }
}

TEST(ZadCommands, SeededTilesAreStableAndDecode) {
  // The same seed and size must give the same bytes, so a tile can be made again from two numbers.
  // Another seed has to change them.
  const std::string a = ZADW_GenerateTile(7, 20000);
  EXPECT_EQ(a, ZADW_GenerateTile(7, 20000));
  EXPECT_NE(a, ZADW_GenerateTile(8, 20000));
  // The requested 20000 is a target, not an exact size; the result may lie anywhere between 15000
  // and 30000.
  EXPECT_GT(a.size(), 15000u);
  EXPECT_LT(a.size(), 30000u);
  // This recorder is asked for counts instead of text, which suits a tile whose content is not
  // written out in the test.
  zad_recorder_class r(ZADR_COUNT);
  EXPECT_EQ(r.Decode(a, kZADR_LoaderPasses), 0);
  // A tile lacking one of these kinds would still decode with result 0. Asking for at least one of
  // each keeps the generated data useful as a test of the loader's passes.
  for (int slot : {ZADR_AddPatchVertex, ZADR_AddObject, ZADR_BeginSegment, ZADR_AddPolygonPoint})
    EXPECT_GT(r.counts[slot], 0u) << slot;
}
