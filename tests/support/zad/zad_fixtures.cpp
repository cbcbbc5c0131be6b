// The fixture tiles: valid tiles the decoder must read, and the malformed tiles of its table,
// each with the result it must give. The decoder's tests, the fuzz seed corpus and the corpus
// case all run these.
#include <cmath>
#include <functional>
#include <limits>

#include "tests/support/zad/zad_recorder.h"
#include "tools/zad/zad_writer.h"

namespace {

using zadr_tree = std::vector<zadw_atom_struct>;

// One object at pool 0 point 0: (-120, 36), rotation 32768 x 360 / 65535.
zad_tile_writer_class zadr_one_object_writer() {
  zad_tile_writer_class w;
  w.properties = {"a", "b"};
  w.objects = {"obj.obj"};
  // A plane decodes as raw / 65535 x scale + offset, so raw 0 gives -120, 0xFFFF gives 1 + 35 = 36
  // and 0x8000 gives about 180.003.
  w.AddPool(false, 1, 3, {0x0000, 0xFFFF, 0x8000}, ZADW_RAW, {{1.0f, -120.0f}, {1.0f, 35.0f}, {360.0f, 0.0f}});
  // The select has to precede the object: an object ahead of any pool select is refused with
  // zad_ErrPoolOutOfRange.
  w.cmds.PoolSelect(0);
  w.cmds.Definition8(0);
  w.cmds.Object(0);
  return w;
}

// A small tile with both pool widths: 16-bit pool 0 of 4 points x 3 planes, 32-bit pool 0 of
// 4 points x 4 planes (plane 3 the node id: 1, 0, 0, 2), and one name in every table.
zad_tile_writer_class zadr_geo_writer() {
  zad_tile_writer_class w;
  w.properties = {"name", "fixture"};
  w.terrain = {"t.ter"};
  w.objects = {"o.obj"};
  w.polygons = {"p.fac"};
  w.networks = {"n.net"};
  // Values run point by point: 0, 0, 0 is point 0 and 100, 200, 300 is point 1.
  w.AddPool(false, 4, 3, {0, 0, 0, 100, 200, 300, 65535, 65535, 65535, 7, 8, 9}, ZADW_SMALLEST,
            {{1.0f, -120.0f}, {1.0f, 35.0f}, {360.0f, 0.0f}});
  // The scaling pair {0, 0} leaves plane 3 as its raw values, so they come out as whole node ids.
  w.AddPool(true, 4, 4, {0, 0, 0, 1, 10, 10, 10, 0, 20, 20, 20, 0, 30, 30, 30, 2}, ZADW_SMALLEST,
            {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}});
  w.cmds.PoolSelect(0);
  return w;
}

// `f` appends to a command stream that already selects pool 0, so a case gives just the commands
// it is about and can use point indices 0 to 3.
std::string zadr_cmds_tile(const std::function<void(zad_command_writer_class&)>& f) {
  zad_tile_writer_class w = zadr_geo_writer();
  f(w.cmds);
  return w.Write();
}

// Edits the atom tree between building and serialising, for damage the writer's own fields do not
// express, such as a missing atom or a false length.
std::string zadr_tree_tile(const zad_tile_writer_class& w, const std::function<void(zadr_tree&)>& f) {
  zadr_tree t = w.Tree();
  f(t);
  return ZADW_Serialise(w.cookie, w.version, t, w.footer);
}

// Replaces the contents of the 16-bit pool atom but keeps its scaling for 3 planes. `object` adds
// a command that reads point 0, for pools whose trouble shows only when a command uses them.
std::string zadr_pool_tile(const std::string& pool_contents, bool object) {
  zad_tile_writer_class w = zadr_geo_writer();
  if (object) w.cmds.Object(0);
  return zadr_tree_tile(w, [&](zadr_tree& t) { ZADW_Find(t, "GEOD/POOL")->contents = pool_contents; });
}

// Taking ints lets a case write bytes above 0x7F without casts; a braced list of char would reject
// 0x82 as narrowing where char is signed.
std::string zadr_plane(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

}  // namespace

std::string ZADR_OneObjectTile() { return zadr_one_object_writer().Write(); }

std::vector<zadr_fixture_struct> ZADR_Fixtures() {
  std::vector<zadr_fixture_struct> f;
  auto add = [&](std::string name, std::string bytes, int expected, std::string message = "",
                 std::vector<int> passes = {}) {
    f.push_back({std::move(name), std::move(bytes), expected, std::move(message), std::move(passes)});
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();

  // ---- valid tiles ----
  add("minimal", zad_tile_writer_class().Write(), 0);
  add("one object", ZADR_OneObjectTile(), 0);
  for (uint32_t seed = 1; seed <= 4; ++seed)
    add("generated " + std::to_string(seed), ZADW_GenerateTile(seed, 1500 * seed), 0);
  {
    zad_tile_writer_class w = zadr_geo_writer();
    // The expected result is still 0: the decoder does not hold the 16 footer bytes against the
    // tile's contents.
    w.footer = std::string(16, '\xFF');
    add("any footer", w.Write(), 0);
  }

  // ---- malformed tiles ----
  const std::string one = ZADR_OneObjectTile();
  add("empty", "", zad_ErrNoAtoms, "not be atomic");
  // The 12 header bytes and the 16 footer bytes make 28, so 27 is one short of any tile. The next
  // case has exactly 28 and gets the same code with another message, because only the atoms are
  // missing.
  add("27 bytes", one.substr(0, 27), zad_ErrNoAtoms, "not be atomic");
  add("28 bytes", one.substr(0, 12) + std::string(16, '\0'), zad_ErrNoAtoms, "not to have any atoms");
  {
    std::string t = one;
    t[3] = 'X';
    add("cookie letter", t, zad_ErrBadCookie, "got: 'AVRXADSF'");
    // Overwrites the same byte as the case before, so the cookie again differs from the valid one
    // in one place. The message must show the control byte as an escape.
    t[3] = '\x01';
    add("cookie control byte", t, zad_ErrBadCookie, "got: 'AVR\\x01ADSF'");
  }
  // Version 1 is the accepted one; these are its two neighbours and a negative number.
  for (int v : {0, 2, -1}) {
    zad_tile_writer_class w = zadr_one_object_writer();
    w.version = v;
    add("version " + std::to_string(v), w.Write(), zad_ErrBadVersion);
  }
  const struct {
    const char* path;
    const char* message;
  } required[] = {
      {"HEAD", "metadata"},           {"DEFN", "definitions"},      {"GEOD", "geodata"},
      {"CMDS", "commands"},           {"HEAD/PROP", "properties"},  {"DEFN/TERT", "terrain types"},
      {"DEFN/OBJT", "object defs"},   {"DEFN/POLY", "polygon defs"}, {"DEFN/NETW", "networks"},
  };
  // Starts from a fresh writer each time, so exactly one atom is missing and the message must name
  // that one.
  for (const auto& r : required)
    add(std::string("without ") + r.path,
        zadr_tree_tile(zadr_one_object_writer(), [&](zadr_tree& t) { ZADW_Remove(t, r.path); }),
        zad_ErrMissingAtom, std::string("missing the ") + r.message + " atom.");
  // With two atoms missing, the message fixes the order of the checks: definitions are reported
  // before commands.
  add("without DEFN and CMDS", zadr_tree_tile(zadr_one_object_writer(), [](zadr_tree& t) {
        ZADW_Remove(t, "DEFN");
        ZADW_Remove(t, "CMDS");
      }),
      zad_ErrMissingAtom, "missing the definitions atom.");
  // An atom's length counts its own 8-byte header, so 0 and 7 are impossible and 0xFFFFFFFF runs
  // past the tile. A walk that trusted 0 would never move on. Placed first, the bad atom hides
  // HEAD behind it, hence the missing metadata.
  for (int64_t len : {int64_t(0), int64_t(7), int64_t(0xFFFFFFFF)}) {
    add("first atom of length " + std::to_string(len),
        zadr_tree_tile(zadr_one_object_writer(), [&](zadr_tree& t) {
          zadw_atom_struct a = ZADW_Leaf(0x4A554E4B, "junk");
          a.forged_length = len;
          t.insert(t.begin(), a);
        }),
        zad_ErrMissingAtom, "missing the metadata atom.");
  }
  {
    std::string t = one;
    // Four bytes are too few for an atom header, and the decoder must pass over them without an
    // error.
    t.insert(t.size() - 16, "\x01\x02\x03\x04", 4);
    add("stray bytes before the footer", t, 0);
  }
  add("PROP longer than HEAD", zadr_tree_tile(zadr_one_object_writer(), [](zadr_tree& t) {
        zadw_atom_struct* p = ZADW_Find(t, "HEAD/PROP");
        // The true length is the contents plus 8 header bytes; 9 makes the atom end one byte past
        // its parent, so it is not found.
        p->forged_length = static_cast<int64_t>(p->contents.size() + 9);
      }),
      zad_ErrMissingAtom, "missing the properties atom.");
  {
    zad_tile_writer_class w = zadr_one_object_writer();
    // Properties are name and value pairs, so a third string is left without a value.
    w.properties = {"a", "b", "c"};
    add("three properties", w.Write(), zad_ErrBadProperties, "The overhanging property is: c");
  }
  add("unterminated PROP", zadr_tree_tile(zadr_one_object_writer(), [](zadr_tree& t) {
        // The count 3 keeps the inner zero byte, which would otherwise end the string; the last
        // entry then lacks its own terminator.
        ZADW_Find(t, "HEAD/PROP")->contents = std::string("a\0b", 3);
      }),
      zad_ErrUnterminatedStringTable, "properties");
  add("unterminated TERT", zadr_tree_tile(zadr_one_object_writer(), [](zadr_tree& t) {
        ZADW_Find(t, "DEFN/TERT")->contents = std::string("x.ter\0y.ter", 11);
      }),
      zad_ErrUnterminatedStringTable, "terrain types");

  // Pools.
  add("pool of 4 content bytes", zadr_pool_tile(std::string("\x01\x00\x00\x00", 4), false),
      zad_ErrMisformattedPoolAtom);
  add("pool of array size -1", zadr_pool_tile(ZADW_TableContents(-1, 3, ""), false),
      zad_ErrMisformattedPoolAtom);
  add("pool of 0x7FFFFFFF x 255", zadr_pool_tile(ZADW_TableContents(0x7FFFFFFF, 255, std::string(1, '\0')), false),
      zad_ErrMisformattedPoolAtom);
  // 0x01000001 x 255 is 4278190335 values, more than a signed 32-bit integer holds, against 64
  // bytes of plane data. The size check has to survive that product.
  add("pool of 0x01000001 x 255",
      zadr_pool_tile(ZADW_TableContents(0x01000001, 255, std::string(64, '\x81')), false),
      zad_ErrMisformattedPoolAtom);
  add("pool of 0 planes, then an object", zadr_pool_tile(ZADW_TableContents(5, 0, ""), true),
      zad_ErrPoolOutOfRange);
  // After encoding byte 0 a raw 16-bit plane of 4 points needs 8 bytes; here there are 4.
  add("raw plane short", zadr_pool_tile(ZADW_TableContents(4, 3, zadr_plane({0, 1, 0, 2, 0})), false),
      zad_ErrMisformattedPoolAtom, "damaged");
  // Encoding 2 is run-length: 0x82 repeats the value 5 twice, then 0x03 promises three separate
  // values and only one follows.
  add("run-length records short",
      zadr_pool_tile(ZADW_TableContents(4, 3, zadr_plane({2, 0x82, 5, 0, 0x03, 1, 0})), false),
      zad_ErrMisformattedPoolAtom, "damaged");
  // Two raw planes, holding 1 and 2, are present and the third is absent. This is accepted, even
  // with an object reading the point.
  add("last plane missing",
      zadr_pool_tile(ZADW_TableContents(1, 3, zadr_plane({0, 1, 0, 0, 2, 0})), true), 0);
  // The low seven bits are the count, so 0x00 and, in the next case, 0x80 add no point to a plane
  // that needs 1000.
  add("run-length count 0x00",
      zadr_pool_tile(ZADW_TableContents(1000, 3, zadr_plane({2, 0x00, 1, 0})), false),
      zad_ErrMisformattedPoolAtom);
  add("run-length count 0x80",
      zadr_pool_tile(ZADW_TableContents(1000, 3, zadr_plane({2, 0x80, 1, 0})), false),
      zad_ErrMisformattedPoolAtom);
  // 0x85 asks for five copies in a plane of two points, three more than fit.
  add("run past its plane",
      zadr_pool_tile(ZADW_TableContents(2, 3, zadr_plane({2, 0x85, 0, 0, 0, 0, 0, 0, 0})), true), -1);
  for (int enc : {4, 0x7F, 0xFF})
    add("encoding byte " + std::to_string(enc),
        zadr_pool_tile(ZADW_TableContents(1, 3, zadr_plane({enc, 0, 1, 0, 0, 2, 0})), true), 0);

  // Scalings.
  add("SCAL of 12 bytes", zadr_tree_tile(zadr_geo_writer(), [](zadr_tree& t) {
        // Each plane has a scale and an offset, 8 bytes together, so 12 bytes hold one and a half
        // pairs.
        ZADW_Find(t, "GEOD/SCAL")->contents.resize(12);
      }),
      zad_ErrMisformattedScalingAtom, "16-bit scaling atom");
  add("SC32 of 4 bytes", zadr_tree_tile(zadr_geo_writer(), [](zadr_tree& t) {
        ZADW_Find(t, "GEOD/SC32")->contents.resize(4);
      }),
      zad_ErrMisformattedScalingAtom, "32-bit scaling atom");
  // Puts each bad value in the offset of plane 1 of the first pool, once per pool width; the
  // message must name the right width.
  for (float bad : {nan, inf}) {
    for (bool wide : {false, true}) {
      zad_tile_writer_class w = zadr_geo_writer();
      (wide ? w.scalings32 : w.scalings16)[0][1].second = bad;
      add(std::string(wide ? "SC32" : "SCAL") + " with " + (std::isnan(bad) ? "NaN" : "inf"),
          w.Write(), zad_ErrMisformattedScalingAtom, wide ? "32-bit" : "16-bit");
    }
  }
  {
    zad_tile_writer_class w = zadr_geo_writer();
    w.AddPool(false, 1, 3, {1, 2, 3}, ZADW_RAW, {});
    // AddPool also added a scaling entry, which is dropped here, leaving two 16-bit pools and one
    // scaling. Selecting pool 1 and placing an object then has to fail.
    w.scalings16.pop_back();
    w.cmds.PoolSelect(1);
    w.cmds.Object(0);
    add("pool without scaling", w.Write(), zad_ErrPoolOutOfRange);
  }
  {
    zad_tile_writer_class w = zadr_geo_writer();
    w.scalings16[0].pop_back();
    w.cmds.Object(0);
    add("scaling short of planes", w.Write(), zad_ErrPoolOutOfRange);
  }

  // Commands.
  add("command 0", zadr_cmds_tile([](auto& c) { c.Raw(zadr_plane({0})); }), zad_ErrBadCommand,
      "reserved command");
  for (int code : {19, 20, 21, 22, 35, 255}) {
    // The longest text, 0xFF, takes four characters and the terminator.
    char hex[8];
    std::snprintf(hex, sizeof(hex), "0x%02X", code);
    add("command " + std::to_string(code), zadr_cmds_tile([&](auto& c) { c.Raw(zadr_plane({code})); }),
        zad_ErrBadCommand, std::string("unknown command ") + hex);
  }
  add("cut operand", zadr_cmds_tile([](auto& c) { c.Raw(zadr_plane({7, 0})); }),
      zad_ErrMisformattedCommandAtom, "overran the command atom");
  add("cut polygon in a patch", zadr_cmds_tile([](auto& c) {
        c.Patch();
        // The polygon announces three indices but has one and a half, and the patch is still open
        // when the data runs out.
        c.Raw(zadr_plane({12, 0, 0, 3, 0, 0, 1}));
      }),
      zad_ErrMisformattedCommandAtom);
  // The length is little-endian, 0xFFFFFFFB, or -5 when signed. The code and its length take 5
  // bytes, so a skip of -5 would return to this same command for ever.
  add("comment of -5", zadr_cmds_tile([](auto& c) { c.Raw(zadr_plane({34, 0xFB, 0xFF, 0xFF, 0xFF})); }),
      zad_ErrMisformattedCommandAtom);
  add("comment of 2^31", zadr_cmds_tile([](auto& c) { c.Raw(zadr_plane({34, 0, 0, 0, 0x80})); }),
      zad_ErrMisformattedCommandAtom);
  add("comment then command", zadr_cmds_tile([](auto& c) {
        c.Comment8("abc");
        c.Object(1);
      }),
      0);
  add("pool select above both", zadr_cmds_tile([](auto& c) { c.PoolSelect(1); }),
      zad_ErrPoolOutOfRange, "Desired = 1.  Normal pools = 1.  32-bit pools = 1.");
  {
    zad_tile_writer_class w = zadr_geo_writer();
    // Index 1 now exists among the 32-bit pools only, while an object takes its point from the
    // 16-bit ones.
    w.AddPool(true, 1, 4, {}, ZADW_RAW, {{1, 0}, {1, 0}, {1, 0}, {1, 0}});
    w.cmds.PoolSelect(1);
    w.cmds.Object(0);
    add("32-bit-only pool, then an object", w.Write(), zad_ErrPoolOutOfRange);
  }
  const std::function<void(zad_command_writer_class&)> before_select[] = {
      [](auto& c) { c.Object(0); },
      [](auto& c) { c.Polygon(0, {0, 1, 2}); },
      [](auto& c) { c.Patch(); },
      [](auto& c) { c.Primitive(0, {0, 1, 2}); },
  };
  for (size_t i = 0; i < 4; ++i) {
    zad_tile_writer_class w = zadr_geo_writer();
    // Removes the pool select that the writer starts with; without this the cases would run with
    // pool 0 selected.
    w.cmds.bytes.clear();
    before_select[i](w.cmds);
    add("geometry before any pool select " + std::to_string(i), w.Write(), zad_ErrPoolOutOfRange);
  }
  add("object index past the points", zadr_cmds_tile([](auto& c) { c.Object(4); }),
      zad_ErrPoolOutOfRange, "Index = 4");
  {
    zad_tile_writer_class w = zadr_geo_writer();
    // An object needs longitude, latitude and rotation, so two planes are one too few.
    w.AddPool(false, 1, 2, {1, 2}, ZADW_RAW, {{1, 0}, {1, 0}});
    w.cmds.PoolSelect(1);
    w.cmds.Object(0);
    add("object on 2 planes", w.Write(), zad_ErrPoolOutOfRange);
  }
  add("chain index 0 before a junction offset", zadr_cmds_tile([](auto& c) { c.Chain({0, 1}); }),
      zad_ErrPoolOutOfRange);
  {
    zad_tile_writer_class w = zadr_geo_writer();
    // Three planes leave no plane 3, where a chain finds its node ids.
    w.pools32[0] = zadw_pool_struct{4, 3, std::vector<uint32_t>(12, 1), {}, ZADW_RAW};
    w.cmds.Chain32({0, 1});
    add("chain on 3 planes", w.Write(), zad_ErrPoolOutOfRange);
  }
  add("cross-pool vertex of pool = count",
      zadr_cmds_tile([](auto& c) { c.PrimitiveCrossPool(0, {{0, 0}, {1, 0}, {0, 1}}); }),
      zad_ErrPoolOutOfRange, "triange cross-pool.  Desired = 1.  Normal pools = 1.");
  // The pass list asks for networks alone, yet the bad pool index must still be refused in a
  // primitive that this pass does not deliver.
  add("cross-pool vertex of pool = count, networks only",
      zadr_cmds_tile([](auto& c) { c.PrimitiveCrossPool(2, {{1, 0}}); }), zad_ErrPoolOutOfRange,
      "triange fan cross-pool", {0x08, 0});
  {
    zad_tile_writer_class w = zadr_geo_writer();
    w.AddPool(false, 1, 2, {1, 2}, ZADW_RAW, {{1, 0}, {1, 0}});
    w.cmds.PrimitiveCrossPool(1, {{0, 0}, {1, 0}});
    add("cross-pool vertex with fewer planes", w.Write(), zad_ErrPoolOutOfRange);
  }
  add("patch with NaN distance", zadr_cmds_tile([&](auto& c) { c.PatchFlagsLOD(1, nan, 100.0f); }),
      zad_ErrBadCommand, "not numbers");
  // Infinity is a usable distance and is accepted; NaN, in the case before, is not.
  add("patch with infinite distance",
      zadr_cmds_tile([&](auto& c) { c.PatchFlagsLOD(1, 0.0f, inf); }), 0);
  {
    zad_tile_writer_class w = zadr_geo_writer();
    // Node planes decoding to -5 (raw 0), about -1.5 (raw 1) and 1.5e10 - 5 (raw 0xFFFFFFFF).
    w.scalings32[0][3] = {1.5e10f, -5.0f};
    // Index 3 x 4 + 3 = 15 is plane 3 of point 3. In C++ converting a negative or too large
    // floating value to an unsigned integer is undefined, so the decoder has to deal with such
    // node values before it converts them.
    w.pools32[0].values[3 * 4 + 3] = 0xFFFFFFFF;
    w.cmds.JunctionOffset(0);
    w.cmds.Chain({0, 1, 3});
    add("node planes out of range", w.Write(), 0);
  }
  {
    zad_tile_writer_class w;
    zadr_tree t = w.Tree();
    // Replaces the children of GEOD with atoms that are a bare 8-byte header each, 800000 bytes in
    // all.
    ZADW_Find(t, "GEOD")->children.assign(100000, ZADW_Leaf(kZADAtom_SCAL, ""));
    add("100000 empty SCAL atoms", ZADW_Serialise(w.cookie, 1, t, w.footer), 0);
  }
  return f;
}

// Each entry is one input the fuzzer found, with what it broke.
std::vector<std::string> ZADR_RegressionInputs() {
  return {
      // A pool of 0 points and 3 planes: a plane's place was formed from the empty buffer's null
      // pointer.
      std::string(
      "\x41\x56\x52\x4e\x41\x44\x53\x46\x01\x00\x00\x00\x44\x41\x45\x48\x1d\x00\x00\x00\x50\x4f\x52\x50"
      "\x15\x00\x00\x00\x6e\x4c\x41\x43\x53\x66\x69\x78\x74\x75\x72\x65\x00\x4e\x46\x45\x44\x40\x00\x00"
      "\x00\x54\x52\x45\x54\x0e\x00\x00\x00\x74\x2e\x74\x65\x72\x00\x54\x4a\x42\x4f\x0e\x00\x00\x00\x6f"
      "\x2e\x6f\x62\x6a\x00\x59\x4c\x4f\x50\x0e\x00\x00\x00\x70\x2e\x66\x61\x63\x00\x57\x54\x45\x4e\x0e"
      "\x00\x00\x00\x6e\x2e\x6e\x65\x74\x00\x44\x4f\x45\x47\xb6\x00\x00\x00\x4c\x4f\x4f\x50\x28\x00\x00"
      "\x00\x00\x00\x00\x00\x03\x00\x00\x00\x64\x00\xff\xff\x07\x00\x00\x00\x00\xc8\x00\xff\xff\x08\x00"
      "\x00\x00\x00\x2c\x01\xff\xff\x09\x00\x4c\x41\x43\x53\x20\x00\x00\x00\x00\x00\x80\x3f\x00\x00\xf0"
      "\xc2\x00\x00\x80\x3f\x00\x00\x0c\x42\x00\x00\xb4\x43\x00\x00\x00\x00\x32\x33\x4f\x50\x3e\x00\x00"
      "\x00\x04\x00\x00\x00\x04\x41\x56\x52\x4e\x41\x44\x53\x46\x00\x00\x00\x03\x01\x00\x00\x00\x00\x83"
      "\x0a\x00\x00\x00\x03\x01\x00\x00\x00\x00\x83\x0a\x00\x00\x00\x02\x01\x01\x00\x00\x00\x82\x00\x00"
      "\x00\x00\x01\x02\x00\x00\x00\x32\x33\x43\x53\x28\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00\x00"
      "\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x53"
      "\x44\x4d\x43\x11\x00\x00\x00\x01\x00\x00\x1e\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x59\x4c\x4f\x50\x00\x00\x00\x00\x00\x00\x00\x00",
          324),
  };
}
