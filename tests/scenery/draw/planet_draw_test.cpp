// The globe's decisions: when it is drawn and rebuilt, which patch files it asks for, what
// stands in for a missing one, and which of its tiles a camera can see.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "scenery/draw/planet_draw.h"
#include "shell/xcam.h"

namespace {

constexpr int kEarth = 0, kMars = 1;

TEST(PlanetDecide, HeightsChooseGlobeAndPatches) {
  struct row_struct {
    const char* name;
    int draw_planet, planet;
    float ele_m;
    int plot_lo, plot_hi;
  };
  // The globe shows from 150 km on Earth and 25 km on Mars, or from 15 km when planet drawing is
  // off; the patches from 15 km (whether they may show is the patch routine's own test below).
  const row_struct rows[] = {
      {"Earth low", 1, kEarth, 14999.0f, 0, 0},
      {"Earth 20 km: patches only", 1, kEarth, 20000.0f, 0, 1},
      {"Earth 200 km: both", 1, kEarth, 200000.0f, 1, 1},
      {"exactly at the patch height", 1, kEarth, 15000.0f, 0, 0},
      {"drawing off: globe from 15 km", 0, kEarth, 15001.0f, 1, 1},
      {"Mars 20 km", 1, kMars, 20000.0f, 0, 1},
      {"Mars 26 km", 1, kMars, 26000.0f, 1, 1},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    planet_check_struct check;
    // A first check rebuilds; the second, at the same place, only draws.
    PLANET_decide(&check, -118.0f, 34.0f, r.draw_planet, r.planet, r.ele_m);
    const planet_decision_struct d =
        PLANET_decide(&check, -118.0f, 34.0f, r.draw_planet, r.planet, r.ele_m);
    EXPECT_EQ(d.reset_geo, 0);
    EXPECT_EQ(d.reset_tex, 0);
    EXPECT_EQ(d.plot_lo_res, r.plot_lo);
    EXPECT_EQ(d.plot_hi_res, r.plot_hi);
    EXPECT_EQ(d.run_lo_res, r.plot_lo);
    EXPECT_EQ(d.run_hi_res, r.plot_hi);
  }
}

TEST(PlanetDecide, RebuildsWhenTheTileThePatchOrTheSettingChange) {
  planet_check_struct check;
  // The first view on the ground: both lists are due, compiled without being drawn.
  planet_decision_struct d = PLANET_decide(&check, -118.0f, 34.0f, 1, kEarth, 2.0f);
  EXPECT_EQ(d.reset_geo, 1);
  EXPECT_EQ(d.reset_tex, 1);
  EXPECT_EQ(d.run_lo_res, 1);
  EXPECT_EQ(d.run_hi_res, 1);
  EXPECT_EQ(d.plot_lo_res, 0);
  EXPECT_EQ(d.plot_hi_res, 0);

  struct step_struct {
    const char* name;
    float lon_wes, lat_sou;
    int draw_planet, planet;
    int reset_geo, reset_tex;
  };
  const step_struct steps[] = {
      {"same place", -118.0f, 34.0f, 1, kEarth, 0, 0},
      {"a degree east, same patch", -117.0f, 34.0f, 1, kEarth, 1, 0},
      {"a degree north, same patch", -117.0f, 35.0f, 1, kEarth, 1, 0},
      {"across 30 N", -117.0f, 29.0f, 1, kEarth, 1, 1},
      {"across 120 W", -121.0f, 29.0f, 1, kEarth, 1, 1},
      {"drawing off", -121.0f, 29.0f, 0, kEarth, 1, 1},
      {"to Mars", -121.0f, 29.0f, 0, kMars, 1, 1},
      {"stays", -121.0f, 29.0f, 0, kMars, 0, 0},
  };
  for (const step_struct& s : steps) {
    SCOPED_TRACE(s.name);
    d = PLANET_decide(&check, s.lon_wes, s.lat_sou, s.draw_planet, s.planet, 2.0f);
    EXPECT_EQ(d.reset_geo, s.reset_geo);
    EXPECT_EQ(d.reset_tex, s.reset_tex);
    // Low down nothing is drawn, but a due rebuild still runs.
    EXPECT_EQ(d.plot_lo_res + d.plot_hi_res, 0);
    EXPECT_EQ(d.run_lo_res, s.reset_geo);
  }
}

TEST(PlanetDecide, UnreadablePositionGivesNumbers) {
  planet_check_struct check;
  const planet_decision_struct d = PLANET_decide(&check, NAN, 1.0e30f, 1, kEarth, NAN);
  EXPECT_EQ(d.plot_lo_res + d.plot_hi_res, 0);
  EXPECT_GE(d.lon_REG_1, 0);
  EXPECT_GE(d.lat_REG_1, 0);
}

TEST(PlanetPatches, CornerIndicesAndNames) {
  // Corner 40 N, 80 W: longitude index 100, latitude index 130.
  planet_check_struct check;
  const planet_decision_struct d = PLANET_decide(&check, -79.5f, 40.2f, 1, kEarth, 0.0f);
  EXPECT_EQ(d.lon_REG_1, 100);
  EXPECT_EQ(d.lat_REG_1, 130);

  struct row_struct {
    int lon_REG_1, lat_REG_1, u, j;
    const char* name;
  };
  const row_struct rows[] = {
      {100, 130, 1, 1, "earth orbit textures:+40-080.png"},
      {100, 130, 0, 0, "earth orbit textures:+30-090.png"},
      {100, 130, 2, 2, "earth orbit textures:+50-070.png"},
      // Across the date line both ways.
      {0, 90, 0, 1, "earth orbit textures:+00+170.png"},
      {350, 90, 2, 1, "earth orbit textures:+00-180.png"},
      // The top row clamps to 80 N, so the patches end at the pole; the bottom row to 90 S.
      {180, 170, 1, 2, "earth orbit textures:+80+000.png"},
      {180, 0, 1, 0, "earth orbit textures:-90+000.png"},
      {180, 80, 1, 1, "earth orbit textures:-10+000.png"},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    int lon = -1, lat = -1;
    PLANET_patch_index(r.lon_REG_1, r.lat_REG_1, r.u, r.j, &lon, &lat);
    EXPECT_EQ(PLANET_patch_name(lon, lat), r.name);
  }
}

// A texture manager of a small folder: the files that exist, with the references given out.
struct fake_textures_struct {
  std::map<std::string, int> files;  // name -> reference
  std::vector<std::string> loads;
  std::vector<int> unloads;
};
fake_textures_struct* fake = nullptr;

int fake_load(int require_tex, int, int, int, const std::string& name) {
  EXPECT_EQ(require_tex, 0) << "a patch is not a required file";
  fake->loads.push_back(name);
  const auto it = fake->files.find(name);
  return it == fake->files.end() ? 0 : it->second;
}
void fake_unload(int ref) { fake->unloads.push_back(ref); }

TEST(PlanetPatches, MissingPatchesShowTheOceanAndOldOnesAreUnloaded) {
  fake_textures_struct textures;
  fake = &textures;
  constexpr int kOcean = 1900;
  textures.files["earth orbit textures:+40-080.png"] = 1901;
  textures.files["earth orbit textures:+30-090.png"] = 1902;
  int refs[PLANET_PATCHES][PLANET_PATCHES] = {};
  PLANET_load_patches(100, 130, kOcean, refs, {fake_load, fake_unload});
  EXPECT_EQ(textures.loads.size(), 9u);
  EXPECT_TRUE(textures.unloads.empty());
  EXPECT_EQ(refs[1][1], 1901);
  EXPECT_EQ(refs[0][0], 1902);
  int oceans = 0;
  for (auto& col : refs)
    for (int r : col) oceans += r == kOcean;
  EXPECT_EQ(oceans, 7);

  // The next corner: both real patches go, the ocean stays loaded.
  textures.loads.clear();
  PLANET_load_patches(110, 130, kOcean, refs, {fake_load, fake_unload});
  EXPECT_EQ(textures.loads.size(), 9u);
  EXPECT_EQ(textures.unloads, (std::vector<int>{1902, 1901}));
  EXPECT_EQ(refs[0][1], 1901);  // +40-080 is now the western column

  // At the pole two rows name one file and share its reference: it is unloaded once.
  textures.files["earth orbit textures:+80+000.png"] = 1903;
  PLANET_load_patches(180, 170, kOcean, refs, {fake_load, fake_unload});
  EXPECT_EQ(refs[1][1], 1903);
  EXPECT_EQ(refs[1][2], 1903);
  textures.unloads.clear();
  PLANET_load_patches(180, 90, kOcean, refs, {fake_load, fake_unload});
  EXPECT_EQ(textures.unloads, (std::vector<int>{1903}));
  fake = nullptr;
}

TEST(PlanetGeometry, NormalsPointAwayFromTheSurface) {
  // A flat patch in the local frame (x east, y up, z south): east and north neighbours give up.
  const float p[3] = {0, 0, 0}, east[3] = {10, 0, 0}, north[3] = {0, 0, -10};
  float n[3];
  PLANET_grid_normal(p, east, north, n);
  EXPECT_NEAR(n[0], 0.0f, 1e-6);
  EXPECT_NEAR(n[1], 1.0f, 1e-6);
  EXPECT_NEAR(n[2], 0.0f, 1e-6);
  // At a pole every east neighbour is the same point: straight up, not NaN.
  PLANET_grid_normal(p, p, north, n);
  EXPECT_EQ(n[1], 1.0f);
  const float far[3] = {1e30f, 0, 0}, nan3[3] = {NAN, 0, 0};
  PLANET_grid_normal(p, far, north, n);
  EXPECT_TRUE(std::isfinite(n[0]) && std::isfinite(n[1]) && std::isfinite(n[2]));
  PLANET_grid_normal(p, nan3, north, n);
  EXPECT_EQ(n[1], 1.0f);
}

// A planet of the Earth's size around (0, -R, 0), and a 5 x 5 degree tile of its sphere between
// `from` and `from` + 5 degrees from the point under the eye (the local origin), `towards`
// degrees round from the north (-z) through the east (+x).
constexpr double kTileTestRad = 6378145.0;

std::vector<std::array<float, 3>> test_tile_points(double from, double towards) {
  std::vector<std::array<float, 3>> pts;
  const double deg = 3.14159265358979 / 180.0;
  for (int a = 0; a <= 5; ++a)
    for (int b = 0; b <= 5; ++b) {
      const double th = (from + a) * deg, ph = (towards + b) * deg;
      pts.push_back({static_cast<float>(kTileTestRad * std::sin(th) * std::sin(ph)),
                     static_cast<float>(-kTileTestRad + kTileTestRad * std::cos(th)),
                     static_cast<float>(-kTileTestRad * std::sin(th) * std::cos(ph))});
    }
  return pts;
}

TEST(PlanetTiles, OnlyTilesAboveTheHorizonAndInTheViewAreSeen) {
  const double centre[3] = {0.0, -kTileTestRad, 0.0};
  struct row_struct {
    const char* name;
    double ele_m, down;  // the eye over the origin, pitched down from the north
    double from, towards;
    bool seen;
  };
  // From 200 km the horizon is 14.2 degrees round the planet; from 20 km 4.5.
  const row_struct rows[] = {
      {"200 km, the tile under the eye", 200000.0, 90.0, 0.0, 0.0, true},
      {"200 km looking down, a tile off the side of the view", 200000.0, 90.0, 8.0, 88.0, false},
      {"200 km, a tile across the horizon ahead", 200000.0, 12.0, 12.0, -2.0, true},
      {"200 km, the tile past it", 200000.0, 12.0, 20.0, -2.0, false},
      {"200 km, a tile far round the planet", 200000.0, 12.0, 60.0, -2.0, false},
      {"200 km, behind the eye", 200000.0, 12.0, 5.0, 178.0, false},
      {"20 km, beyond the scenery's culling distance", 20000.0, 5.0, 2.0, -2.0, true},
      {"20 km, past its horizon", 20000.0, 5.0, 8.0, -2.0, false},
      {"60,000 km, the far side of the disc", 6.0e7, 90.0, 70.0, 0.0, true},
      {"60,000 km, behind the planet", 6.0e7, 90.0, 100.0, 0.0, false},
      {"below the surface, no horizon", -100.0, 5.0, 2.0, -2.0, true},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    xcam_class cam;
    cam.SetupFrustum(-10.0, 10.0, -7.5, 7.5, 10.0, 1.0e9);  // 90 degrees across
    cam.SetFakeFarClippingPlane(40000.0);
    cam.Rotate(r.down, 1.0, 0.0, 0.0);
    cam.Translate(0.0, -r.ele_m, 0.0);
    const auto pts = test_tile_points(r.from, r.towards);
    const planet_tile_struct tile = PLANET_tile_bounds(
        reinterpret_cast<const float(*)[3]>(pts.data()), static_cast<int>(pts.size()), centre);
    EXPECT_EQ(PLANET_tile_seen(tile, PLANET_eye(&cam, centre, kTileTestRad)), r.seen);
  }
}

TEST(PlanetTiles, BoundsHoldEveryPointAndItsDirection) {
  const double centre[3] = {0.0, -kTileTestRad, 0.0};
  const auto pts = test_tile_points(30.0, 40.0);
  const planet_tile_struct t = PLANET_tile_bounds(
      reinterpret_cast<const float(*)[3]>(pts.data()), static_cast<int>(pts.size()), centre);
  const double deg = 3.14159265358979 / 180.0;
  for (const auto& p : pts) {
    double d2 = 0.0, dot = 0.0, len2 = 0.0;
    for (int k = 0; k < 3; ++k) {
      d2 += (p[k] - t.centre[k]) * (p[k] - t.centre[k]);
      dot += (p[k] - centre[k]) * t.dir[k];
      len2 += (p[k] - centre[k]) * (p[k] - centre[k]);
    }
    EXPECT_LE(std::sqrt(d2), t.radius);
    EXPECT_LE(std::acos(std::min(1.0, dot / std::sqrt(len2))), t.spread + 1e-9);
  }
  // A 5-degree tile: its points within some 4 degrees of its middle, its sphere under 600 km.
  EXPECT_LT(t.spread, 4.0 * deg);
  EXPECT_LT(t.radius, 600000.0);
  EXPECT_GT(t.radius, 200000.0);
}

// The largest step on the ground between neighbouring pixels of a 1024 x 768 view through a
// frustum of +-0.577 x +-0.433 at unit distance, from `ele_m` over the top of a sphere of
// kTileTestRad, pitched down by `down` degrees towards the north: every 8th pixel is cast against
// the sphere with its right and upper neighbours. Negative when a ray misses the planet.
double widest_pixel_step_m(double ele_m, double down) {
  const double a = down * 3.14159265358979 / 180.0;
  const double fwd[3] = {0.0, -std::sin(a), -std::cos(a)}, up[3] = {0.0, std::cos(a), -std::sin(a)};
  const double eye_y = kTileTestRad + ele_m;  // from the centre
  auto hit = [&](double px, double py, double p[3]) {
    const double x = (2.0 * px / 1024.0 - 1.0) * 0.577, y = (2.0 * py / 768.0 - 1.0) * 0.433;
    double d[3] = {x, fwd[1] + y * up[1], fwd[2] + y * up[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (double& c : d) c /= len;
    const double b = eye_y * d[1], disc = b * b - (eye_y * eye_y - kTileTestRad * kTileTestRad);
    if (disc < 0.0) return false;
    const double t = -b - std::sqrt(disc);
    p[0] = t * d[0], p[1] = eye_y + t * d[1], p[2] = t * d[2];
    return true;
  };
  double widest = 0.0;
  for (int py = 0; py <= 768; py += 8)
    for (int px = 0; px <= 1024; px += 8) {
      double p[3], q[3], r[3];
      if (!hit(px, py, p) || !hit(px + 1, py, q) || !hit(px, py + 1, r)) return -1.0;
      for (const double* n : {q, r})
        widest = std::max(widest, std::sqrt((n[0] - p[0]) * (n[0] - p[0]) +
                                            (n[1] - p[1]) * (n[1] - p[1]) +
                                            (n[2] - p[2]) * (n[2] - p[2])));
    }
  return widest;
}

TEST(PlanetTexels, MagnifiedOnlyWhereEveryPixelIsUnderHalfATexel) {
  const double centre[3] = {0.0, -kTileTestRad, 0.0};
  struct row_struct {
    const char* name;
    double ele_m, down, texel_m;
    bool magnified;
  };
  // By hand, 200 km straight down: the corner rays lie 35.81 degrees off the nadir and meet the
  // sphere 248.66 km away at 37.11 degrees incidence, 38.12 with the chords' lean (cosine
  // 0.7868); a pixel is 2 / (1.7331 x 1024) = 1.1276 mrad, so the worst pixel covers 356.4 m and
  // a texel needs 712.8 m. The true largest step there is some 230 m (at the nadir): the bound
  // keeps a margin of about 1.5. From 2,000 km the same corners need 9.77 km texels; from 200 km
  // pitched 45 degrees down the far corners lie 71.03 degrees off the nadir and need 8.09 km.
  const row_struct rows[] = {
      {"200 km down, a 256-texel patch at 40 N", 200000.0, 90.0, 3331.0, true},
      {"200 km down, just over the bound", 200000.0, 90.0, 725.0, true},
      {"200 km down, just under it", 200000.0, 90.0, 700.0, false},
      {"2,000 km down, the same patch", 2.0e6, 90.0, 3331.0, false},
      {"2,000 km down, 10 km texels", 2.0e6, 90.0, 10000.0, true},
      {"200 km, 10 degrees down: the rim in the view", 200000.0, 10.0, 1.0e9, false},
      {"200 km, 45 degrees down: far corners at 71 degrees", 200000.0, 45.0, 3331.0, false},
      {"200 km, 45 degrees down, 10 km texels", 200000.0, 45.0, 10000.0, true},
      {"under the surface", -100.0, 90.0, 1.0e9, false},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.name);
    xcam_class cam;
    cam.SetupFrustum(-5.77, 5.77, -4.33, 4.33, 10.0, 1.0e9);
    cam.Rotate(r.down, 1.0, 0.0, 0.0);
    cam.Translate(0.0, -r.ele_m, 0.0);
    const bool magnified =
        PLANET_texels_magnified(&cam, 1024, 768, centre, kTileTestRad, r.texel_m);
    EXPECT_EQ(magnified, r.magnified);
    // Whatever it answers, a yes must hold for the pixels cast one by one.
    if (magnified) {
      const double step = widest_pixel_step_m(r.ele_m, r.down);
      EXPECT_GT(step, 0.0);
      EXPECT_LE(step, 0.5 * r.texel_m);
    }
  }

  // No answer but no without a perspective view of a size.
  xcam_class cam;
  cam.SetupFrustum(-5.77, 5.77, -4.33, 4.33, 10.0, 1.0e9);
  cam.Rotate(90.0, 1.0, 0.0, 0.0);
  cam.Translate(0.0, -200000.0, 0.0);
  EXPECT_FALSE(PLANET_texels_magnified(&cam, 0, 768, centre, kTileTestRad, 1.0e9));
  EXPECT_FALSE(PLANET_texels_magnified(&cam, 1024, 768, centre, 0.0, 1.0e9));
  EXPECT_FALSE(PLANET_texels_magnified(&cam, 1024, 768, centre, kTileTestRad, 0.0));
  cam.SetupOrtho(-1.0e6, 1.0e6, -1.0e6, 1.0e6, -1.0e9, 1.0e9);
  EXPECT_FALSE(PLANET_texels_magnified(&cam, 1024, 768, centre, kTileTestRad, 1.0e9));
}

}  // namespace
