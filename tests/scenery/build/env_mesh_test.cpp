// The legacy tile's mesh: vertex positions and airport flattening, the west and south seams, the
// de-folding, the city patterns and the normals, on tiles the writer makes, read as tiles of the
// region driver's region with its own airport grid and edge records.
#include <cmath>

#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

// The latitude and longitude vertex [i][j] of an Earth tile at (lat, lon) decodes to, its edges
// snapped.
void grid_lat_lon(int i, int j, int lat, int lon, double* la, double* lo) {
  float flat = 0, flon = 0;
  code_to_lat_lon(ENVW_grid_code(i, j, 150, 200), &flat, &flon, lat, lon);
  if (i == 0) flon = float(lon);
  if (i == 150) flon = float(lon + 1);
  if (j == 0) flat = float(lat);
  if (j == 200) flat = float(lat + 1);
  *la = flat, *lo = flon;
}

class EnvMeshTest : public EnvTest {
 protected:
  // Lists the world's airports as the local ones and builds the airport grid.
  static void build_airports() {
    apt_lcl_max = -1;
    for (size_t j = 0; j < vec_apt.size(); ++j) apt_lcl_to_wrl[++apt_lcl_max] = int(j);
    handle_airport(nullptr, APT_GRID_BUILD);
  }
  static std::array<float, 3> nrm(int i, int j) {
    return {plane_nrm7[i][j][0], plane_nrm7[i][j][1], plane_nrm7[i][j][2]};
  }
  static std::array<float, 3> at(int i, int j, int lat = 33, int lon = -119, double ele = 100.0) {
    double la, lo;
    grid_lat_lon(i, j, lat, lon, &la, &lo);
    return local(la, lo, ele);
  }
};

TEST_F(EnvMeshTest, VerticesLieAtTheirPositionsAndAirportsFlattenThem) {
  const envw_tile_struct t =
      ENVW_tile(0, 33, -119, [](int i, int j) { return 100 + i + 2 * j; }, nullptr);
  const auto vertex = [&](int i, int j) { return at(i, j, 33, -119, 100 + i + 2 * j); };
  const auto pos = vertex(75, 100);
  vec_apt.push_back(airport_at(pos[0], pos[2], "High", 250.0f));
  vec_apt.push_back(airport_at(vertex(20, 30)[0], vertex(20, 30)[2], "Below", -5.0f));
  vec_apt.push_back(airport_at(vertex(120, 170)[0], vertex(120, 170)[2], "Sea", 0.0f));
  build_airports();

  for (int flat : {0, 1}) {
    SCOPED_TRACE(flat);
    flat_airports = flat;
    ASSERT_EQ(read(t), 1);
    for (auto [i, j] : {std::pair{0, 0}, {150, 200}, {37, 141}, {20, 30}, {120, 170}})
      EXPECT_EQ(xyz(i, j), vertex(i, j)) << i << "," << j;
    const auto got = xyz(75, 100);
    EXPECT_EQ(got[0], pos[0]);
    EXPECT_EQ(got[2], pos[2]);
    double la, lo;
    grid_lat_lon(75, 100, 33, -119, &la, &lo);
    // Flattened: within the round trip through the local frame of the file height 375 m.
    EXPECT_NEAR(got[1], flat ? local(la, lo, 250.0)[1] : pos[1], 0.5);
  }
  // The scenery editor shows the file's heights whatever the setting.
  app_program = PROG_GEOWEAVE;
  ASSERT_EQ(read(t), 1);
  EXPECT_EQ(xyz(75, 100), pos);
}

TEST_F(EnvMeshTest, AnAirportOnASeamFlattensBothSidesAlike) {
  // An airport at 300 m on the meridian between tiles [0][0] and [1][0]; neither tile records
  // its edges here, so the east tile's west edge stays as decoded and must meet the west tile's
  // east edge by itself.
  const auto seam = at(150, 100);
  vec_apt.push_back(airport_at(seam[0], seam[2], "Seam", 300.0f));
  build_airports();
  flat_airports = 1;
  ASSERT_EQ(read(flat_tile(33, -119)), 1);
  std::vector<std::array<float, 3>> east;
  for (int j = 90; j <= 110; ++j) east.push_back(xyz(150, j));
  ASSERT_EQ(read(flat_tile(33, -118), 0, 1), 1);
  for (int j = 90; j <= 110; ++j) EXPECT_EQ(xyz(0, j), east[size_t(j - 90)]) << j;
  EXPECT_GT(xyz(0, 100)[1], at(0, 100, 33, -118)[1] + 150.0f);
}

TEST_F(EnvMeshTest, WestAndSouthEdgesTakeTheNeighboursRecordedVertices) {
  // Tile [1][1] (34 N, 118 W): its west neighbour [0][1] and south neighbour [1][0] record a
  // point a few metres from the vertices (0, 50) and (60, 0), and both near the corner (0, 0).
  const auto rec = [](int lon_os, int lat_os, std::array<float, 3> p, float dx, float ny, int op) {
    d3_struct g{{p[0] + dx, p[1] + 7.0f, p[2] - dx}};
    d3_struct n{{0.6f, ny, 0.0f}};
    handle_edge(lon_os, lat_os, &g, &n, op);
    return std::array<float, 3>{g.xyz[0], g.xyz[1], g.xyz[2]};
  };
  const auto west50 = rec(0, 1, at(0, 50, 34, -118), 3.0f, 0.8f, EDGE_RECORD_EAST);
  const auto south60 = rec(1, 0, at(60, 0, 34, -118), 2.0f, 0.8f, EDGE_RECORD_NORTH);
  rec(0, 1, at(0, 0, 34, -118), 1.0f, 0.8f, EDGE_RECORD_EAST);
  const auto south_corner = rec(1, 0, at(0, 0, 34, -118), 4.0f, 0.8f, EDGE_RECORD_NORTH);

  const envw_tile_struct t = flat_tile(34, -118);
  ASSERT_EQ(read(t, 1, 1), 1);
  EXPECT_EQ(xyz(0, 50), west50);
  EXPECT_EQ(nrm(0, 50), (std::array<float, 3>{0.6f, 0.8f, 0.0f}));
  EXPECT_EQ(xyz(60, 0), south60);
  EXPECT_EQ(xyz(0, 0), south_corner);  // west first, then south: the south result wins
  EXPECT_EQ(xyz(1, 50), at(1, 50, 34, -118));
  EXPECT_EQ(xyz(0, 120), west50) << "the nearest recorded point, however far";

  // In the westmost column and southmost row nothing is matched; a neighbour that recorded
  // nothing leaves the edge as decoded.
  ASSERT_EQ(read(flat_tile(33, -119), 0, 0), 1);
  EXPECT_EQ(xyz(0, 50), at(0, 50));
  ASSERT_EQ(read(flat_tile(33, -117), 0, 2), 1);
  EXPECT_EQ(xyz(0, 50), at(0, 50, 33, -117));
}

TEST_F(EnvMeshTest, FoldsInTheInteriorAreOpenedAndTheRimNeverMoves) {
  // A vertex placed onto its south-west diagonal neighbour lies beyond the line from its west
  // to its south neighbour: the de-folding moves it north-east in 10 m steps. The same fold on
  // the last column and row inside the rim, and on the rim, stays.
  envw_tile_struct t = flat_tile();
  const std::pair<int, int> folds[] = {{40, 60}, {149, 80}, {70, 199}, {0, 90}, {100, 0}};
  for (auto [i, j] : folds)
    ENVW_vertex(t, i, j).code =
        ENVW_grid_code(i > 0 ? i - 1 : i, j > 0 ? j - 1 : j, 150, 200);
  ASSERT_EQ(read(t), 1);
  const auto decoded = at(39, 59);
  const auto moved = xyz(40, 60);
  const float steps = std::round((moved[0] - decoded[0]) / 10.0f);
  EXPECT_GE(steps, 1.0f);
  EXPECT_NEAR(moved[0], decoded[0] + 10.0f * steps, 0.5f);
  EXPECT_NEAR(moved[2], decoded[2] - 10.0f * steps, 0.5f);
  EXPECT_EQ(moved[1], decoded[1]);
  EXPECT_EQ(xyz(149, 80), at(148, 79));
  EXPECT_EQ(xyz(70, 199), at(69, 198));
  EXPECT_EQ(xyz(0, 90)[2], at(0, 89)[2]);
  EXPECT_EQ(xyz(100, 0)[0], at(99, 0)[0]);
}

TEST_F(EnvMeshTest, TownsBecomeCityPatternsOnEarthOnly) {
  // Land use 1 everywhere but a hole two steps west of (15, 15), and row 199 of land use 5
  // under a north row of 7.
  const auto use = [](int i, int j) {
    if (j == 200) return 7;
    if (j == 199) return 5;
    if (i == 13 && j == 15) return 10;
    return i >= 100 ? 80 : 1;
  };
  ASSERT_EQ(read(ENVW_tile(0, 33, -119, nullptr, use)), 1);
  struct row {
    int i, j, want;
  } rows[] = {{0, 0, 83}, {12, 2, 82}, {16, 9, 83}, {15, 15, 80}, {15, 25, 81},
              {105, 15, 81}, {122, 122, 82}, {13, 15, 10}, {40, 200, 5}, {40, 199, 5}};
  for (const row& r : rows) EXPECT_EQ(land_use7[r.i][r.j], r.want) << r.i << "," << r.j;

  env.planet = 1;
  ASSERT_EQ(read(ENVW_tile(1, 33, -119, nullptr, [](int, int) { return 1; })), 1);
  EXPECT_EQ(land_use7[0][0], 1);
  EXPECT_EQ(land_use7[15][15], 1);
}

TEST_F(EnvMeshTest, NormalsAreUnitAndCountHeightsDouble) {
  // A slope rising 8 m per column eastward: the normal leans west by twice the slope.
  envw_tile_struct t = ENVW_tile(0, 33, -119, [](int i, int) { return 100 + 8 * i; }, nullptr);
  // The neighbours of (0, 50) moved onto it: no east-west or south-north difference there.
  const int32_t c = ENVW_vertex(t, 0, 50).code;
  for (auto [i, j] : {std::pair{1, 50}, {0, 49}, {0, 51}}) {
    ENVW_vertex(t, i, j).code = c;
    ENVW_vertex(t, i, j).ele_m = 100;
  }
  ASSERT_EQ(read(t), 1);
  for (int i = 0; i <= 150; ++i)
    for (int j = 0; j <= 200; ++j) {
      const auto n = nrm(i, j);
      ASSERT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-6) << i << "," << j;
    }
  EXPECT_EQ(nrm(0, 50), (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
  // Interior: the slope dy/dx over two columns, doubled.
  const auto w = xyz(74, 100), e = xyz(76, 100);
  const double slope = (e[1] - w[1]) / double(e[0] - w[0]);
  const auto n = nrm(75, 100);
  EXPECT_NEAR(-n[0] / n[1], 2.0 * slope, 0.02 * std::fabs(slope));
  // The corner takes one-sided differences: its normal is that of the corner's own cell edges.
  const auto p00 = xyz(0, 0), p10 = xyz(1, 0), p01 = xyz(0, 1);
  const double E[3] = {p10[0] - p00[0], 2.0 * (p10[1] - p00[1]), p10[2] - p00[2]};
  const double N[3] = {p01[0] - p00[0], 2.0 * (p01[1] - p00[1]), p01[2] - p00[2]};
  double want[3] = {E[1] * N[2] - E[2] * N[1], E[2] * N[0] - E[0] * N[2], E[0] * N[1] - E[1] * N[0]};
  const double L = std::sqrt(want[0] * want[0] + want[1] * want[1] + want[2] * want[2]);
  const auto n00 = nrm(0, 0);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(n00[k], want[k] / L, 1e-5) << k;
}

}  // namespace
