// The legacy tile file: the coded fields, the header, the sections after the grid and where the
// cursor stops, read through the bytes form of the spine from tiles the writer makes.
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

// Checks how a legacy tile is decoded and how damaged ones are turned down. The first tests call
// the field decoders and the cursor directly with worked numbers. The others describe a tile in a
// struct, have the writer turn it into bytes, sometimes patch or cut these, and pass them to the
// fixture's read. Results are then taken from shared state: the vertex, normal and land-use grids,
// ENV_last_read, the log and the recorded alerts. A file that is no tile or ends too early answers
// 0, while a position out of range raises a fatal alert.
TEST(EnvCodes, LatLonCodesCountStepsFromTheCorner) {
  struct row {
    const char* name;
    int code;
    // A code is the latitude step times 10000 plus the longitude step, with 9999 steps to a
    // degree, and a negative code first has 10000 added. So -1 becomes 9999, which is steps 0 and
    // 9999, while -10025 becomes -25, which is steps 0 and -25.
    int lat_step, lon_step;
  } rows[] = {
      {"south-west", 0, 0, 0},
      {"north-east", 99999999, 9999, 9999},
      {"north-west", 99990000, 9999, 0},
      {"south-east from -1", -1, 0, 9999},
      {"interior", 12345678, 1234, 5678},
      // Below -10000 the steps truncate toward zero: -25 + 10000 ... stays negative.
      {"far negative", -10025, 0, -25},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    float lat = 0, lon = 0;
    code_to_lat_lon(r.code, &lat, &lon, 34, -118);
    // Each fraction rounded to float before the corner is added.
    EXPECT_EQ(lat, 34.0f + static_cast<float>(r.lat_step / 9999.0));
    EXPECT_EQ(lon, -118.0f + static_cast<float>(r.lon_step / 9999.0));
  }
}

TEST(EnvCodes, TerrainCodesGiveLandUseBodyAndPiece) {
  // A custom piece: hundred-millions 1, ten-millions 0, millions 1, R = 401003.
  {
    uint16_t lu = 0;
    float st[4][2] = {};
    int polys = -1, ii = -1, jj = -1, rot = -1;
    // Starts at something other than the expected 0, so the decoder has to write it.
    char body = 7;
    // 101401003 splits into I = 1, J = 0, N = 1 and R = 401003, and R is rotation 4 times 100000
    // plus land use 1003. N = 1 means two by two pieces, so a side is 1 / (N + 1) = 0.5 and this
    // piece starts at (0.5, 0).
    code_to_state(&lu, st, &polys, &ii, &jj, &body, &rot, 101401003);
    EXPECT_EQ(ii, 1);
    EXPECT_EQ(jj, 0);
    EXPECT_EQ(polys, 1);
    EXPECT_EQ(rot, 4);
    EXPECT_EQ(lu, 1003);
    EXPECT_EQ(body, 0);
    const float want[4][2] = {{0.5f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.0f}};
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(st[c][0], want[c][0]) << "corner " << c;
      EXPECT_EQ(st[c][1], want[c][1]) << "corner " << c;
    }
  }
  // 0, 1, 2 and remainder 5: land use 5, body id 12, layer 0 untouched.
  {
    uint16_t lu = 0;
    float st[4][2];
    // -3 lies outside the 0 to 1 range of the pieces, so a corner that was written after all would
    // show.
    for (auto& c : st) c[0] = c[1] = -3.0f;
    int polys, ii, jj, rot;
    char body = 0;
    // Here the digits 1 and 2 do not describe a piece but are read together as the body id 12, and
    // the remainder 5 is the land use.
    code_to_state(&lu, st, &polys, &ii, &jj, &body, &rot, 12000005);
    EXPECT_EQ(lu, 5);
    EXPECT_EQ(body, 12);
    EXPECT_EQ(rot, 0);
    for (auto& c : st) EXPECT_EQ(c[0], -3.0f);
  }
  // A land use past 16 bits is kept modulo 65536.
  {
    uint16_t lu = 0;
    float st[4][2] = {};
    int polys, ii, jj, rot;
    char body;
    code_to_state(&lu, st, &polys, &ii, &jj, &body, &rot, 70000);
    // 4464 is what remains in the 16-bit field.
    EXPECT_EQ(lu, 70000 - 65536);
  }
}

TEST(EnvCodes, EachRotationTurnsThePieceAsTheTableGives) {
  // N = 2 (three by three pieces), piece I = 1, J = 0; d = 1/3. The corners c0..c3 of each
  // rotation, in units of d, written out from the file format's table.
  struct row {
    int rotation;
    // Rotation 4 leaves the piece unturned, from (I, J) to (I + 1, J + 1). In units of d, a corner
    // (s, t) goes to (3 - t, s) for rotation 3, (3 - s, 3 - t) for 2 and (t, 3 - s) for 1. The
    // first corner (1, 0) thus lands on (3, 1), (2, 3) and (0, 2).
    int want[4][2];
  } rows[] = {
      {4, {{1, 0}, {1, 1}, {2, 1}, {2, 0}}},
      {3, {{3, 1}, {2, 1}, {2, 2}, {3, 2}}},
      {2, {{2, 3}, {2, 2}, {1, 2}, {1, 3}}},
      {1, {{0, 2}, {1, 2}, {1, 1}, {0, 1}}},
  };
  const float d = 1.0f / 3.0f;
  for (const row& r : rows) {
    SCOPED_TRACE(r.rotation);
    uint16_t lu;
    float st[4][2] = {};
    int polys, ii, jj, rot;
    char body;
    code_to_state(&lu, st, &polys, &ii, &jj, &body, &rot,
                  ENVW_terrain_code(1000, r.rotation, 2, 1, 0));
    EXPECT_EQ(rot, r.rotation);
    for (int c = 0; c < 4; ++c) {
      EXPECT_FLOAT_EQ(st[c][0], static_cast<float>(r.want[c][0]) * d) << "corner " << c;
      EXPECT_FLOAT_EQ(st[c][1], static_cast<float>(r.want[c][1]) * d) << "corner " << c;
    }
  }
}

TEST(EnvCursor, ReadersStopAtTheEndAndMarkACutValue) {
  // Seven bytes hold one whole int and three bytes over, so the second int read must come up
  // short.
  const unsigned char bytes[] = {1, 0, 0, 0, 2, 0, 0};
  env_cursor_struct cur;
  cur.MAP_add = bytes;
  cur.c_max = 7;
  const int saved = rev_inf_bin;
  rev_inf_bin = 0;
  EXPECT_EQ(BIN_MAP_int_scan(cur), 1);
  EXPECT_FALSE(cur.cut);
  EXPECT_EQ(BIN_MAP_int_scan(cur), 0);  // three bytes left: not read
  EXPECT_TRUE(cur.cut);
  // The failed read uses up the rest, taking c_use from 4 to 7. Later readers then find nothing:
  // the string reader leaves its buffer as it was and the character reader answers 0.
  EXPECT_EQ(cur.c_use, 7);
  char buf[4] = {'k', 'e', 'e', 'p'};
  BIN_MAP_str_scan_DIM(cur, buf, 4);
  EXPECT_EQ(std::string(buf, 4), "keep");
  EXPECT_EQ(BIN_MAP_chr_scan(cur), 0);
  // With the flag set the four bytes are reversed, so 1, 0, 0, 0 gives 0x01000000. The flag is
  // global, hence the saved value put back at the end.
  rev_inf_bin = 1;
  cur = env_cursor_struct();
  cur.MAP_add = bytes;
  cur.c_max = 7;
  EXPECT_EQ(BIN_MAP_int_scan(cur), 0x01000000);
  rev_inf_bin = saved;
}

// ---- header ------------------------------------------------------------------------------------

TEST_F(EnvTest, BothByteOrdersOfEachVersionDecodeAlike) {
  for (int version : {650, 631, 61}) {
    SCOPED_TRACE(version);
    // Height and land use change with both indices, so a value taken from the wrong place or in
    // the wrong byte order differs from its neighbours.
    envw_tile_struct t = ENVW_tile(0, 33, -119, [](int i, int j) { return 100 + i * 3 + j; },
                                   [](int i, int j) { return (i + j) % 10; });
    t.version = version;
    t.lists.assign(size_t(ENVW_list_count(version)), {});
    t.objects.push_back({8, 33.5f, -118.5f, 45.0f, "tower"});
    // List 0 takes packed step codes, negated at the end of a chain. List 4 takes plain latitudes
    // and longitudes with a letter, and gets no point in version 61.
    t.lists[0].points = {{ENVW_steps_code(10, 20)}, {-ENVW_steps_code(30, 40)}};
    if (version != 61) t.lists[4].points = {{0, 33.25f, -118.75f, 'e'}};
    t.textures = {"rocks", "untitled"};
    std::vector<float> first;
    env_last_read_struct first_read;
    for (unsigned char order : {'i', 'a'}) {
      SCOPED_TRACE(order);
      t.order = order;
      ASSERT_EQ(read(t), 1);
      EXPECT_EQ(ENV_last_read().version, version);
      // The 151 by 201 vertices give 91053 floats; the normals add as many and the land uses one
      // per vertex, so a single comparison covers the whole grid.
      std::vector<float> now(&plane_xyz7[0][0][0], &plane_xyz7[0][0][0] + 151 * 201 * 3);
      now.insert(now.end(), &plane_nrm7[0][0][0], &plane_nrm7[0][0][0] + 151 * 201 * 3);
      for (int i = 0; i <= 150; ++i)
        for (int j = 0; j <= 200; ++j) now.push_back(land_use7[i][j]);
      const env_sections_struct& s = ENV_last_read().sections;
      ASSERT_EQ(s.objects.size(), 1u);
      EXPECT_STREQ(s.objects[0].name, "tower");
      EXPECT_EQ(s.objects[0].hdg, 45.0f);
      ASSERT_EQ(s.lists.size(), size_t(ENVW_list_count(version)));
      EXPECT_EQ(s.textures[0], "rocks");
      EXPECT_EQ(s.textures[1], "");
      // The first byte order becomes the reference for the second. It has to be a copy, since the
      // next read replaces what ENV_last_read returns.
      if (first.empty()) {
        first = now;
        first_read = ENV_last_read();
      } else {
        EXPECT_EQ(now, first);
        for (size_t k = 0; k < s.lists.size(); ++k) {
          ASSERT_EQ(s.lists[k].size(), first_read.sections.lists[k].size());
          for (size_t p = 0; p < s.lists[k].size(); ++p) {
            EXPECT_EQ(s.lists[k][p].lat, first_read.sections.lists[k][p].lat);
            EXPECT_EQ(s.lists[k][p].lon, first_read.sections.lists[k][p].lon);
          }
        }
      }
    }
  }
  // The message is evaluated only when the check fails, so front is not called on an empty list.
  EXPECT_TRUE(alerts_->alerts.empty()) << alerts_->alerts.front().lines[0];
}

TEST_F(EnvTest, NoTileAnswersZeroWithoutATrace) {
  // Byte 0 is the order letter and the version int starts at byte 1; the first two rows each patch
  // one of them in an otherwise good file.
  const std::string good = ENVW_write(flat_tile());
  struct row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"other letter", ENVW_patch(good, 0, "x")},
      {"version 62", ENVW_patch(good, 1, ENVW_int_bytes(62, 'i'))},
      {"empty", ""},
      {"letter only", "i"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(read(r.bytes), 0);
    EXPECT_EQ(land_use_inited, 0);
  }
  // A file cut inside its grid or sections leaves a line in the log, but these count as no tile at
  // all and leave none.
  EXPECT_EQ(log(), "");
  EXPECT_TRUE(alerts_->alerts.empty());
  // A package folder without the tile.
  EXPECT_EQ(ENV_read_tile(33, 0, -119, 0, pkg), 0);
  EXPECT_EQ(land_use_inited, 0);
}

TEST_F(EnvTest, AGridCutShortIsRefusedBeforeTheLandUseTable) {
  // One missing byte is enough for a refusal, as the last vertex can then not be read whole.
  const std::string bytes = ENVW_cut(ENVW_write(flat_tile()), size_t(ENVW_grid_end(0) - 1));
  EXPECT_EQ(read(bytes), 0);
  EXPECT_EQ(log(), std::string("Legacy tile refused, file=") + kPath +
                       ": the file ends inside its vertex grid\n");
  EXPECT_EQ(land_use_inited, 0);
  EXPECT_TRUE(alerts_->alerts.empty());
  // The same bytes are more than a Mars grid.
  env.planet = 1;
  EXPECT_EQ(read(bytes), 1);
  EXPECT_EQ(ENV_last_read().c_use, ENVW_grid_end(1));
}

TEST_F(EnvTest, AMarsTileReadsItsGridAndNothingMore) {
  env.planet = 1;
  envw_tile_struct t = flat_tile(33, -119, 50, 1);
  // The 400 extra bytes give the reader something to take for objects and lists if it went on past
  // the grid.
  const std::string bytes = ENVW_write(t) + std::string(400, '\x07');
  ASSERT_EQ(read(bytes), 1);
  EXPECT_EQ(ENV_last_read().c_use, ENVW_grid_end(1));
  EXPECT_TRUE(ENV_last_read().sections.objects.empty());
  EXPECT_TRUE(ENV_last_read().sections.lists.empty());
}

// ---- range checks ------------------------------------------------------------------------------

TEST_F(EnvTest, AVertexWithinTheSlackIsSnappedOntoTheEdge) {
  envw_tile_struct t = flat_tile();
  ASSERT_EQ(read(t), 1);
  // The first read supplies the reference positions. Index i runs along the longitude from 0 to
  // 150 and j along the latitude from 0 to 200, so (40, 200) is on the north edge.
  const auto corner = xyz(0, 0);
  const auto north = xyz(40, 200);
  // 9/9999 degree (0.0009) west of the corner, and 10008/9999 (0.0009 beyond) north.
  ENVW_vertex(t, 0, 0).code = -10009;
  // Column 40 is at 40/150 of 9999 steps, which is 2666 in whole steps. Only the latitude is
  // therefore moved, and snapping must bring back exactly the old position.
  ENVW_vertex(t, 40, 200).code = ENVW_steps_code(10008, 2666);
  ASSERT_EQ(read(t), 1);
  EXPECT_EQ(xyz(0, 0), corner);
  EXPECT_EQ(xyz(40, 200), north);
  EXPECT_EQ(corner, local(33.0, -119.0, 100.0));
}

TEST_F(EnvTest, AVertexBeyondTheSlackEndsTheProgram) {
  struct row {
    const char* name;
    // Adding 10000 to -10011 leaves -11, and 11/9999 is 0.0011 degree west; 10010/9999 is as far
    // past the north edge. The slack thus ends between 0.0009, which is snapped, and 0.0011. The
    // last code gives latitude step -1999, a fifth of a degree south.
    int i, j, code;
  } rows[] = {
      {"0.0011 west", 0, 0, -10011},
      {"0.0011 north", 5, 200, ENVW_steps_code(10010, 33)},
      {"far south", 3, 3, -20000000},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    envw_tile_struct t = flat_tile();
    ENVW_vertex(t, r.i, r.j).code = r.code;
    // Alerts pile up over the rows, so they are cleared for the count of one below to hold.
    alerts_->alerts.clear();
    EXPECT_EQ(fatal_of([&] { read(t); }), "Terrain lat/lon out of range!");
    ASSERT_EQ(alerts_->alerts.size(), 1u);
    EXPECT_EQ(alerts_->alerts[0].lines[1], kPath);
    EXPECT_EQ(alerts_->alerts[0].file, "io_env");
  }
}

TEST_F(EnvTest, ObjectsAndSegmentPointsMustLieInTheTile) {
  const float north = 34.0f, east = -118.0f;
  // Comparisons with NaN are false, so a check that asks whether the point is outside would let it
  // through; the refusal needs one that asks whether it is inside.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct row {
    const char* name;
    float lat, lon;
    const char* alert;
  } rows[] = {
      {"north-east corner", north, east, ""},
      {"south-west corner", 33.0f, -119.0f, ""},
      {"a hair north", std::nextafter(north, 99.0f), -118.5f,
       "Found an object outside of the ENV file!"},
      {"a hair east", 33.5f, std::nextafter(east, 0.0f), "Found an object outside of the ENV file!"},
      {"NaN latitude", nan, -118.5f, "Found an object outside of the ENV file!"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    envw_tile_struct t = flat_tile();
    t.objects.push_back({2, r.lat, r.lon, 0.0f, ""});
    // An empty text stands for a read that raised no alert. The inner EXPECT is reached only then,
    // so rows with an alert do not check the return value.
    EXPECT_EQ(fatal_of([&] { EXPECT_EQ(read(t), 1); }), r.alert);
  }
  ASSERT_FALSE(alerts_->alerts.empty());
  EXPECT_EQ(alerts_->alerts.back().lines[3], kPath);

  envw_tile_struct t = flat_tile();
  // Segment points get no slack: a single step over the edge is fatal here, while a grid vertex
  // nine steps out is snapped.
  t.lists[2].points = {{ENVW_steps_code(10000, 5)}};  // 1.0001 degree north
  EXPECT_EQ(fatal_of([&] { read(t); }), "Lat lon out of range for linear segment!");
  // Starts from a fresh tile, as the bad point in list 2 would raise the very same alert and hide
  // whether list 4 is checked.
  t = flat_tile();
  t.lists[4].points = {{0, 33.5f, -119.5f, 'c'}};
  EXPECT_EQ(fatal_of([&] { read(t); }), "Lat lon out of range for linear segment!");
}

// ---- lists, names and the cursor ---------------------------------------------------------------

TEST_F(EnvTest, ListsEndAtTheirEndRecordsAndChainsAtNegativeCodes) {
  envw_tile_struct t = flat_tile();
  t.lists[1].points = {{0}, {-99}, {ENVW_steps_code(50, 60)}, {-ENVW_steps_code(70, 80)}};
  // These points have no code to negate, so the letter decides: 'e' ends the chain, 'c' continues
  // it, and the junction id stays 0.
  t.lists[4].points = {{0, 33.5f, -118.5f, 'c'}, {0, 33.25f, -118.25f, 'e'}};
  // A list may end while its chain is still open; the point is kept all the same.
  t.lists[5].points = {{ENVW_steps_code(1, 2)}};
  ASSERT_EQ(read(t), 1);
  const auto& lists = ENV_last_read().sections.lists;
  ASSERT_EQ(lists.size(), 6u);
  ASSERT_EQ(lists[1].size(), 4u);
  EXPECT_EQ(lists[1][0].chain_end, 0);  // code 0 never ends a chain
  EXPECT_EQ(lists[1][0].junc_id, 0);
  EXPECT_EQ(lists[1][1].chain_end, 1);  // -99: the point with code 99, ending its chain
  EXPECT_EQ(lists[1][1].junc_id, 99);
  EXPECT_EQ(lists[1][1].lon, -119.0f + static_cast<float>(99 / 9999.0));
  EXPECT_EQ(lists[1][3].chain_end, 1);
  // The junction id is the code without its sign, so a point has the same id whether or not it
  // ends a chain.
  EXPECT_EQ(lists[1][3].junc_id, ENVW_steps_code(70, 80));
  ASSERT_EQ(lists[4].size(), 2u);
  EXPECT_EQ(lists[4][0].chain_end, 0);
  EXPECT_EQ(lists[4][1].chain_end, 1);
  EXPECT_EQ(lists[4][1].lat, 33.25f);
  EXPECT_EQ(lists[4][1].junc_id, 0);
  EXPECT_EQ(lists[5].size(), 1u);
  for (int k : {0, 2, 3}) EXPECT_TRUE(lists[size_t(k)].empty());
}

TEST_F(EnvTest, ADamagedSectionRefusesTheTile) {
  const auto objects_tile = [] {
    envw_tile_struct t = flat_tile();
    t.objects = {{2, 33.5f, -118.5f, 0.0f, ""}, {8, 33.6f, -118.6f, 0.0f, "obj"}};
    return t;
  };
  const std::string whole = ENVW_write(objects_tile());
  // The cuts count on from here: 16 bytes for the first object, 16 plus a 150-byte name for the
  // second, together 166, and 4 for the end record. The cut inside the name leaves 40 of its 150
  // bytes.
  const size_t grid_end = size_t(ENVW_grid_end(0));
  struct row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"no object end", [&] {
         envw_tile_struct t = objects_tile();
         t.objects_end = false;
         t.lists.clear();
         return ENVW_write(t);
       }()},
      {"list 3 without its end", [&] {
         envw_tile_struct t = objects_tile();
         t.lists.resize(4);
         t.lists[3].points = {{5}};
         t.lists[3].has_end = false;
         return ENVW_write(t);
       }()},
      {"cut inside the first object", ENVW_cut(whole, grid_end + 6)},
      {"cut inside a custom name", ENVW_cut(whole, grid_end + 16 + 16 + 40)},
      {"cut inside list 4's point", ENVW_cut(whole, grid_end + 16 + 166 + 4 + 4 * 4 + 5)},
      {"cut after the objects", ENVW_cut(whole, grid_end + 16 + 166 + 4)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Drops what an earlier read left behind, so the check for empty objects below speaks of this
    // row alone.
    ENV_forget_last_read();
    EXPECT_EQ(read(r.bytes), 0);
    // Each row expects exactly one line, which works because log hands over only what was written
    // since it was last called.
    EXPECT_EQ(log(), std::string("Legacy tile refused, file=") + kPath +
                         ": the file ends inside its objects or segment lists\n");
    EXPECT_TRUE(ENV_last_read().sections.objects.empty());  // nothing handed on
  }
  EXPECT_TRUE(alerts_->alerts.empty());
}

TEST_F(EnvTest, ACutListIsRefusedEvenWhereZerosWouldLieInTheTile) {
  // A value that cannot be read comes back as 0, and latitude 0, longitude 0 is this tile's own
  // corner. The range check cannot notice such points, so the refusal has to come from the
  // cursor's cut mark.
  envw_tile_struct t = flat_tile(0, 0);
  t.lists[4].points = {{0, 0.5f, 0.5f, 'c'}};
  t.lists[4].has_end = false;
  t.lists.resize(5);
  env.lat_sou = 0.0f, env.lon_wes = 0.0f;
  EXPECT_EQ(read(t), 0);
  EXPECT_NE(log(), "");
  EXPECT_TRUE(alerts_->alerts.empty());
}

TEST_F(EnvTest, TextureSlotsTakeWholeFieldsAndShortTailsStayEmpty) {
  envw_tile_struct t = flat_tile();
  // Fills the 150-byte field to its last byte, leaving no room for a terminator in the file.
  const std::string full(150, 'n');
  t.textures = {"grass", "UNTITLED", "", full, "UnTitled", "last"};
  std::string bytes = ENVW_write(t);
  // The 21 characters and the padding make 149 bytes, one short of a field, so they stay unread
  // and the cursor stops 149 bytes before the end.
  bytes += "only 149 bytes follow" + std::string(149 - 21, 'x');
  ASSERT_EQ(read(bytes), 1);
  const auto& names = ENV_last_read().sections.textures;
  ASSERT_EQ(names.size(), 500u);
  EXPECT_EQ(names[0], "grass");
  // The placeholder name counts as no texture in either spelling used here, just like an empty
  // field, yet each still takes up its slot.
  EXPECT_EQ(names[1], "");
  EXPECT_EQ(names[2], "");
  EXPECT_EQ(names[3], full);
  EXPECT_EQ(names[4], "");
  EXPECT_EQ(names[5], "last");
  for (size_t k = 6; k < names.size(); ++k) ASSERT_EQ(names[k], "") << k;
  EXPECT_EQ(ENV_last_read().c_use, static_cast<int>(bytes.size()) - 149);
}

TEST_F(EnvTest, TheCursorStopsAtTheEndOfTheTextureSlots) {
  for (int version : {650, 631, 61}) {
    SCOPED_TRACE(version);
    envw_tile_struct t = flat_tile();
    t.version = version;
    t.lists.assign(size_t(ENVW_list_count(version)), {});
    t.objects = {{3, 33.1f, -118.9f, 10.0f, ""}, {8, 33.2f, -118.8f, 20.0f, std::string(150, 'o')},
                 {5, 33.3f, -118.7f, 30.0f, ""}};
    // Every list gets one chain of three points. At p = 2 the code is at least 20000, so negating
    // it marks the end, which would not work with the code 0 of the first point in list 0.
    for (size_t k = 0; k < t.lists.size(); ++k)
      for (int p = 0; p < 3; ++p)
        t.lists[k].points.push_back(k == 4 ? envw_point_struct{0, 33.5f, -118.5f, p == 2 ? 'e' : 'c'}
                                           : envw_point_struct{ENVW_steps_code(p, int(k)) * (p == 2 ? -1 : 1)});
    // With all 500 slots filled, it is the slot count and not the end of the file that stops the
    // reader.
    for (int k = 0; k < 500; ++k) t.textures.push_back("tex" + std::to_string(k));
    const std::string bytes = ENVW_write(t);
    // The 1000 bytes added would make six more whole names, so reading even one slot too many
    // would move c_use past the written size.
    ASSERT_EQ(read(bytes + std::string(1000, '\x63')), 1);
    EXPECT_EQ(ENV_last_read().c_use, static_cast<int>(bytes.size()));
    EXPECT_EQ(ENV_last_read().sections.objects.size(), 3u);
    EXPECT_EQ(std::string(ENV_last_read().sections.objects[1].name), std::string(150, 'o'));
    EXPECT_EQ(ENV_last_read().sections.textures[499], "tex499");
  }
}

}  // namespace
