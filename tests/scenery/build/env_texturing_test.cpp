// Texturing of legacy tiles read whole through the spine with the fake door: the layers of
// mixed cells and their border masks, water, custom textures, colour coordinates and the order
// of the render layers. The generated land-use table ranks water lowest, then 0, 2..13 ("grass"
// up to 7, "farmland" from 8), 16..23 "meadow", 24..31 "scrub".
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/hl_types.h"
#include "core/tex_refs.h"
#include "scenery/build/env_texturing.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/region_load.h"
#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

constexpr int kA = 10, kB = 16, kC = 24;  // farmland < meadow < scrub

class EnvTexturingTest : public EnvTest {
 protected:
  int tex_of(const char* name) const {
    auto it = door->refs.find(std::string("terrain:") + name + "0_000.png");
    return it == door->refs.end() ? -1 : it->second;
  }
  int bor_of(const char* name) const {
    auto it = door->refs.find(std::string("terrain:") + name + "0_000_C.png");
    return it == door->refs.end() ? -1 : it->second;
  }
  // A tile of land use `base` with the vertex land uses and body ids given at chosen vertices.
  struct mark_struct {
    int i, j, lu, body;
  };
  static envw_tile_struct tile_with(int base, const std::vector<mark_struct>& marks) {
    envw_tile_struct t = flat_tile();
    for (int i = 0; i <= 150; ++i)
      for (int j = 0; j <= 200; ++j) ENVW_vertex(t, i, j).terrain = ENVW_terrain_code(base);
    for (const mark_struct& m : marks)
      ENVW_vertex(t, m.i, m.j).terrain = ENVW_terrain_code(m.lu, 0, m.body);
    return t;
  }
  // The border index layer k of cell (i, j) shows, found back from its atlas coordinates.
  static int index_of(int i, int j, int k) {
    for (int idx = 1; idx <= 14; ++idx) {
      bool same = true;
      for (int c = 0; c < 4; ++c)
        same = same && alpha_st7[i][j][k][c][0] == st_of_border_texes[idx - 1][c][0] &&
               alpha_st7[i][j][k][c][1] == st_of_border_texes[idx - 1][c][1];
      if (same) return idx;
    }
    return 0;
  }
  // The terrain layers: those in front of the road and object layers the hand-off adds, whose
  // textures are water, the land-use images and the package's custom textures.
  std::vector<std::pair<int, int>> layers() const {
    std::set<int> terrain = {WTEX_REF_SEA};
    for (const auto& r : door->refs)
      if (r.first.rfind("terrain:", 0) == 0 || r.first.rfind(pkg, 0) == 0) terrain.insert(r.second);
    std::vector<std::pair<int, int>> out;
    for (const xlay_struct& l : xdeg[0][0].tex_layers) {
      if (!terrain.count(l.plane_tex_ref)) break;
      out.push_back({l.plane_tex_ref, l.plane_bor_ref});
    }
    return out;
  }
};

TEST(EnvBorderIndex, EveryCornerSetHasItsAtlasTile) {
  // Corners carrying t (c0..c3) and the index they give; tile (column, row) from the table.
  struct row {
    int c[4];
    int index;
    int column, row_;
  };
  const row rows[] = {
      {{1, 0, 0, 1}, 1, 3, 0},  {{1, 1, 0, 0}, 2, 6, 1},  {{0, 1, 1, 0}, 3, 3, 1},
      {{0, 0, 1, 1}, 4, 5, 1},  {{0, 0, 1, 0}, 5, 7, 0},  {{0, 0, 0, 1}, 6, 7, 1},
      {{1, 0, 0, 0}, 7, 4, 0},  {{0, 1, 0, 0}, 8, 4, 1},  {{1, 1, 0, 1}, 9, 2, 0},
      {{1, 1, 1, 0}, 10, 2, 1}, {{0, 1, 1, 1}, 11, 1, 1}, {{1, 0, 1, 1}, 12, 1, 0},
      {{0, 1, 0, 1}, 13, 0, 0}, {{1, 0, 1, 0}, 14, 0, 1}, {{0, 0, 0, 0}, 0, 0, 0},
      {{1, 1, 1, 1}, 0, 0, 0},
  };
  for (const row& r : rows) {
    const int t = 7;
    auto at = [&](int c) { return r.c[c] ? t : 3; };
    const int idx = border_which_index(at(0), at(1), at(2), at(3), t);
    EXPECT_EQ(idx, r.index);
    if (idx == 0) continue;
    // c0 = (column/8, row/2) ... c2 = ((column+1)/8, (row+1)/2).
    const float(*st)[2] = st_of_border_texes[idx - 1];
    EXPECT_FLOAT_EQ(st[0][0], r.column / 8.0f) << idx;
    EXPECT_FLOAT_EQ(st[0][1], r.row_ / 2.0f) << idx;
    EXPECT_FLOAT_EQ(st[1][1], (r.row_ + 1) / 2.0f) << idx;
    EXPECT_FLOAT_EQ(st[2][0], (r.column + 1) / 8.0f) << idx;
    EXPECT_FLOAT_EQ(st[3][0], (r.column + 1) / 8.0f) << idx;
    EXPECT_FLOAT_EQ(st[3][1], r.row_ / 2.0f) << idx;
  }
}

TEST_F(EnvTexturingTest, OneLandUseGivesWaterFirstThenItsWholeCellLayer) {
  ASSERT_EQ(read(tile_with(kA, {})), 1);
  const int a = tex_of("farmland");
  ASSERT_GT(a, 0);
  EXPECT_GT(bor_of("farmland"), 0);
  EXPECT_EQ(layers(), (std::vector<std::pair<int, int>>{{WTEX_REF_SEA, 0}, {a, 0}}));
  EXPECT_EQ(xdeg[0][0].tex_layers.front().project_texes, 1);
  EXPECT_TRUE(xdeg[0][0].tex_layers.front().scene_buckets.Empty());
  for (int k = 1; k < 4; ++k) EXPECT_EQ(plane_tex_ref7[40][50][k], 0);
  EXPECT_EQ(plane_tex_ref7[40][50][0], a);
  // The images were asked for once with their filters.
  int colour = 0, border = 0;
  for (const auto& c : door->calls_of("load_texture")) {
    if (c.path.rfind("terrain:", 0) != 0) continue;  // the road network's own textures
    EXPECT_EQ(c.args[0], 0);
    EXPECT_EQ(c.args[1], -100);
    EXPECT_EQ(c.args[2], 1844);
    if (c.path == "terrain:farmland0_000.png") {
      ++colour;
      EXPECT_EQ(c.args[3], -108);
    }
    if (c.path == "terrain:farmland0_000_C.png") {
      ++border;
      EXPECT_EQ(c.args[3], -112);
    }
  }
  EXPECT_EQ(colour, 1);
  EXPECT_EQ(border, 1);
  EXPECT_TRUE(texref_rank.empty());
}

TEST_F(EnvTexturingTest, CellHalfCoveredGetsTheUpperLandUseMaskedOverTheLower) {
  // Cell (20, 20): c0, c1 A; c2, c3 B.
  ASSERT_EQ(read(tile_with(kA, {{21, 21, kB, 0}, {21, 20, kB, 0}})), 1);
  const int a = tex_of("farmland"), b = tex_of("meadow");
  EXPECT_EQ(plane_tex_ref7[20][20][0], a);
  EXPECT_EQ(plane_bor_ref7[20][20][0], 0);
  EXPECT_EQ(plane_tex_ref7[20][20][1], b);
  EXPECT_EQ(plane_bor_ref7[20][20][1], bor_of("meadow"));
  EXPECT_EQ(index_of(20, 20, 1), 4);
  EXPECT_EQ(plane_tex_ref7[20][20][2], 0);
  // Whole-cell terrains by rank, then the bordered one; B lies at the bottom of no cell, so it
  // has no whole-cell layer.
  EXPECT_EQ(layers(),
            (std::vector<std::pair<int, int>>{{WTEX_REF_SEA, 0}, {a, 0}, {b, bor_of("meadow")}}));
}

TEST_F(EnvTexturingTest, DiagonalPairsSplitOrJoinByBodyIdAndWater) {
  struct row {
    int body;
    int water_around;  // water vertices placed around c0 besides the cell
    int i1, i2, i3;    // expected indices of layers 1..3 (0: empty)
  };
  const row rows[] = {
      {0, 0, 8, 6, 0},   {2, 0, 13, 0, 0}, {1, 0, 8, 6, 0},
      {3, 0, 13, 6, 0},  {0, 5, 13, 0, 0}, {4, 5, 13, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "body " << r.body << " water " << r.water_around);
    // Cell (20, 20): c0 A, c1 B, c2 A, c3 B; water fills vertices around c0 away from the cell.
    std::vector<mark_struct> marks = {{20, 20, kA, r.body}, {20, 21, kB, 0}, {21, 20, kB, 0}};
    const int around[][2] = {{19, 19}, {19, 20}, {19, 21}, {20, 19}, {21, 19}};
    for (int w = 0; w < r.water_around; ++w) marks.push_back({around[w][0], around[w][1], 15, 0});
    ENV_reset_state();
    clear_degree(xdeg[0][0]);
    ASSERT_EQ(read(tile_with(kA, marks)), 1);
    const int b = tex_of("meadow");
    EXPECT_EQ(index_of(20, 20, 1), r.i1);
    EXPECT_EQ(plane_tex_ref7[20][20][1], b);
    if (r.i2) {
      EXPECT_EQ(plane_tex_ref7[20][20][2], b);
      EXPECT_EQ(index_of(20, 20, 2), r.i2);
    } else {
      EXPECT_EQ(plane_tex_ref7[20][20][2], 0);
    }
    EXPECT_EQ(plane_tex_ref7[20][20][3], 0);
  }
}

TEST_F(EnvTexturingTest, ThreeLandUsesStackByRankWithTheBottomDiagonalKept) {
  // Cell (20, 20): c0 A, c1 B, c2 A, c3 C, body id 3.
  ASSERT_EQ(read(tile_with(kA, {{20, 20, kA, 3}, {20, 21, kB, 0}, {21, 20, kC, 0}})), 1);
  EXPECT_EQ(plane_tex_ref7[20][20][0], tex_of("farmland"));
  EXPECT_EQ(plane_tex_ref7[20][20][1], tex_of("meadow"));
  EXPECT_EQ(index_of(20, 20, 1), 13);
  EXPECT_EQ(plane_tex_ref7[20][20][2], tex_of("scrub"));
  EXPECT_EQ(index_of(20, 20, 2), 6);
}

TEST_F(EnvTexturingTest, SharedImagesMakeOneLayerAndUnlistedLandUsesBecomeWater) {
  // 2 and 3 share the "grass" image: the cell is simple. The table lists 0..75 and 80..83, so 76
  // is unlisted.
  ASSERT_EQ(read(tile_with(2, {{21, 21, 3, 0}, {50, 50, 76, 0}})), 1);
  EXPECT_EQ(plane_tex_ref7[20][20][0], tex_of("grass"));
  EXPECT_EQ(plane_tex_ref7[20][20][1], 0);
  EXPECT_EQ(land_use7[50][50], 15);
  EXPECT_EQ(plane_tex_ref7[50][50][0], WTEX_REF_SEA);
}

TEST_F(EnvTexturingTest, ColourCoordinatesFollowTheImageShapeAndTheRowOffset) {
  door->image_size["terrain:farmland0_000.png"] = {1024.0f, 256.0f};
  ASSERT_EQ(read(tile_with(kA, {})), 1);
  for (int j : {0, 7, 199}) {
    const float offset = static_cast<float>(static_cast<int>(11.0f * randrat[j]));
    for (int i : {0, 3, 149}) {
      EXPECT_FLOAT_EQ(color_st7[i][j][0][0][0], (i + offset) * 0.25f);
      EXPECT_FLOAT_EQ(color_st7[i][j][0][2][0], (i + offset + 1) * 0.25f);
      EXPECT_FLOAT_EQ(color_st7[i][j][0][0][1], 0.0f);
      EXPECT_FLOAT_EQ(color_st7[i][j][0][1][1], 1.0f);
    }
  }
}

TEST_F(EnvTexturingTest, AnImageWithoutWidthIsTakenAsSquare) {
  door->image_size["terrain:farmland0_000.png"] = {0.0f, 256.0f};
  ASSERT_EQ(read(tile_with(kA, {})), 1);
  const float offset = static_cast<float>(static_cast<int>(11.0f * randrat[5]));
  EXPECT_FLOAT_EQ(color_st7[4][5][0][2][0], 4 + offset + 1);
}

TEST_F(EnvTexturingTest, CustomTexturesCoverTheirCellsOverWater) {
  // Custom number 1001 over cells (30..31, 40..41); slot 0 "untitled", slot 1 "field", slot 2
  // an escaping name, slot 3 missing.
  std::vector<mark_struct> marks;
  for (int i = 30; i <= 32; ++i)
    for (int j = 40; j <= 42; ++j) marks.push_back({i, j, 1001, 0});
  marks.push_back({60, 60, 1002, 0});
  marks.push_back({70, 70, 1003, 0});
  envw_tile_struct t = tile_with(kA, marks);
  t.textures = {"UnTiTlEd", "field", "../../secret", "gone"};
  door->unloadable.insert(pkg + "custom terrain textures:gone.png");
  old_cus_texes.clear();
  ASSERT_EQ(read(t), 1);
  const auto set_state = door->calls_of("set_state");
  ASSERT_EQ(set_state.size(), 1u);
  EXPECT_EQ(set_state[0].args, (std::vector<int>{1, 1, 3, 4, 9, 11}));
  const int field = door->refs.at(pkg + "custom terrain textures:field.png");
  EXPECT_EQ(old_cus_texes, std::vector<int>{field});
  for (const auto& c : door->calls_of("load_texture")) {
    EXPECT_EQ(c.path.find("secret"), std::string::npos);
    EXPECT_EQ(c.path.find("ntitled"), std::string::npos);
  }
  EXPECT_NE(log().find("custom texture name"), std::string::npos);
  EXPECT_EQ(plane_tex_ref7[30][40][0], WTEX_REF_SEA);
  EXPECT_EQ(plane_tex_ref7[30][40][1], field);
  EXPECT_EQ(plane_tex_ref7[70][70][1], 0);  // its image is missing: water only
  // The custom terrain is the last layer.
  ASSERT_FALSE(layers().empty());
  EXPECT_EQ(layers().back().first, field);
  old_cus_texes.clear();
}

TEST_F(EnvTexturingTest, AMissingLandUseImageIsFatal) {
  door->unloadable.insert("terrain:meadow0_000_C.png");
  EXPECT_EQ(fatal_of([&] { read(tile_with(kA, {{21, 21, kB, 0}})); }),
            "Could not load the terrain tex!");
}

}  // namespace
