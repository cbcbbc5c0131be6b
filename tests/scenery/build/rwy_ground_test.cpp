// Built strips under the ground query: the user's own slots roll on the strip's planes, which
// meet the terrain they were laid on, and the runway search finds every point in its segment.
// Also the generated default airport built as the simulator reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/con_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/msc_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/scenery/build/rwy_fixture.h"
#include "tools/datagen/datagen.h"

namespace {

using namespace rwy_fixture;

// Makes airport a the local airport the user's query walks, as the region finish leaves it.
void make_local(int a) {
  msc.loc_apt_wrl = a;
  float x1 = 1e30f, x2 = -1e30f, z1 = 1e30f, z2 = -1e30f;
  for (const vec_rwy_struct& r : vec_apt[a].rwy)
    for (const auto* sec : {&vec_rwy_geo[r.geo_ind].vec_rwy_pol.front(),
                            &vec_rwy_geo[r.geo_ind].vec_rwy_pol.back()})
      for (const auto& p : sec->xyz) {
        x1 = std::min(x1, p[0]), x2 = std::max(x2, p[0]);
        z1 = std::min(z1, p[2]), z2 = std::max(z2, p[2]);
      }
  msc.loc_apt_min_x = x1, msc.loc_apt_max_x = x2;
  msc.loc_apt_min_z = z1, msc.loc_apt_max_z = z2;
  std::memset(msc.bucket_code, 0, sizeof(msc.bucket_code));
  apt_lcl_max = 0;
}

// A runway laid on a plane rising 1 m in 10 northwards and 1 in 50 eastwards: each quad of the
// strip lies in the plane, so the user's query on it gives the plane's height, as the mesh does
// just off it. The strip's unit normals must become the plane's slopes for that: taken as
// slopes themselves, the far end of a 45 m segment would sit about 2 cm off.
TEST_F(RunwayBuildTest, BuiltStripCarriesThePlane) {
  const float sx = 0.02f, sz = -0.1f;
  terrain_tile_def t;
  t.cell_m = 250;
  t.height = TERRAIN_plane(200.0f, sx, sz);
  TERRAIN_build_tile(t);
  rwy_def d;
  d.len = 1000;
  d.blast = 100.01f;
  vec_apt.push_back(rwy_airport({d}, -500.0f));  // the airport lies below the land
  UTIL_build_runways(0);
  make_local(0);
  const auto& pol = vec_rwy_geo[0].vec_rwy_pol;
  ASSERT_GT(pol.size(), 20u);
  const auto plane = [&](float x, float z) { return 200.0f + sx * x + sz * z; };

  for (std::size_t k = 1; k < pol.size(); ++k) {
    const auto& a = pol[k - 1].xyz;
    const auto& b = pol[k].xyz;
    const float cx = (a[0][0] + a[1][0] + b[0][0] + b[1][0]) / 4;
    const float cz = (a[0][2] + a[1][2] + b[0][2] + b[1][2]) / 4;
    // Near each corner (a tenth of the way in from it) and the middle.
    std::vector<std::pair<float, float>> pts = {{cx, cz}};
    for (const auto* p : {a[0], a[1], b[0], b[1]})
      pts.push_back({p[0] + 0.1f * (cx - p[0]), p[2] + 0.1f * (cz - p[2])});
    for (const auto& [x, z] : pts) {
      SCOPED_TRACE(testing::Message() << "segment " << k << " at " << x << ", " << z);
      env.over_rwy_this = 0;
      EXPECT_NEAR(return_terrain_y(x, z, 0), plane(x, z), 1e-3);
      EXPECT_EQ(env.over_rwy_this, 1);
      int ap = -1, r = -1, g = -1, s = -1;
      ASSERT_EQ(find_rwy_pol(&ap, &r, &g, &s, x, z), 1);
      EXPECT_EQ(s, static_cast<int>(k));
    }
  }
  // Just off the strip's edge the mesh answers the same plane.
  for (float z : {-450.0f, 0.0f, 450.0f}) {
    env.over_rwy_this = 0;
    EXPECT_NEAR(return_terrain_y(23.0f, z, 0), plane(23.0f, z), 1e-3);
    EXPECT_EQ(env.over_rwy_this, 0);
  }
}

// ---- the generated default airport --------------------------------------------------------------

// What the runway build gives KSBD's generated records over flat ground. The default scenery's
// own records will change these figures: they are kept here, in one place.
struct ksbd_expect {
  std::size_t records = 8;           // the runway, "xA1", the parallel, three connectors, the ramp, "xA2"
  std::size_t runway_sections = 74;  // 10,000 ft by 150 ft: 67 segments, 4 short ones, 2 blast pads
  int runway_lights_code = 358358;
  int runway_markings = 3;
  int taxiway_lights_code = 161161;
  int units[4] = {77, 78, 79, 80};   // the PAPI of each end
  int approach_lights = 201;          // per end before any falls on the taxiway
  int bar_reds = 8;                   // the end bar's red lights that share code 51
};

TEST_F(RunwayBuildTest, GeneratedDefaultAirport) {
  const ksbd_expect want;
  const std::string bytes = DATAGEN_airport_file_bytes(0);
  std::unordered_map<long, long> hash;
  std::string text;
  const apt_read_fault_struct f =
      IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<long>(bytes.size()), APT_IO_READ, true, con.fttomtrs,
                        &vec_apt, &hash, &text);
  ASSERT_FALSE(f.failed);
  const auto it = hash.find(apt_id_key("KSBD"));
  ASSERT_NE(it, hash.end());
  const int k = static_cast<int>(it->second);
  ASSERT_EQ(vec_apt[k].rwy.size(), want.records);
  EXPECT_EQ(vec_apt[k].rwy[0].markings, want.runway_markings);
  EXPECT_EQ(vec_apt[k].rwy[0].i_code, want.runway_lights_code);
  for (std::size_t r = 1; r < vec_apt[k].rwy.size(); ++r) {
    EXPECT_EQ(vec_apt[k].rwy[r].i_code, want.taxiway_lights_code) << r;
    int gls[2], rl[2], app[2];
    code_to_lgts(gls, rl, app, vec_apt[k].rwy[r].i_code);
    // Both ends: no glide-slope indicator, taxiway edge lights, no approach lights.
    for (int e = 0; e < 2; ++e) {
      EXPECT_EQ(gls[e], 0) << r;
      EXPECT_EQ(rl[e], 5) << r;
      EXPECT_EQ(app[e], 0) << r;
    }
  }
  EXPECT_EQ(vec_apt[k].rwy[1].num_str[0], 'x');
  EXPECT_EQ(std::string(vec_apt[k].rwy[1].num_str, 3), "xA1");

  // The same runway alone gives the whole approach systems: the taxiways' outlines take the
  // rest away.
  vec_apt.push_back(vec_apt[k]);
  vec_apt.back().rwy.resize(1);
  UTIL_build_runways(static_cast<int>(vec_apt.size()) - 1);
  const std::vector<vec_apt_lit_struct> alone = vec_rwy_geo.back().vec_apt_lit;
  UTIL_build_runways(k);
  const vec_rwy_struct& rwy = vec_apt[k].rwy[0];
  const vec_rwy_struct& twy = vec_apt[k].rwy[1];
  const auto& strip = vec_rwy_geo[rwy.geo_ind].vec_rwy_pol;
  const auto& lit = vec_rwy_geo[rwy.geo_ind].vec_apt_lit;
  EXPECT_EQ(strip.size(), want.runway_sections);

  const auto& t = vec_rwy_geo[twy.geo_ind].vec_rwy_pol;
  const auto on_taxiway = [&](const vec_apt_lit_struct& x) {
    return inside_cw_reg_vecs(t.back().xyz[0], t.back().xyz[1], t.front().xyz[1],
                              t.front().xyz[0], x.xyz[0], x.xyz[2]) != 0;
  };
  for (int end = 0; end < 2; ++end) {
    SCOPED_TRACE(end);
    const int dir = 1000 * (end + 1);
    for (int u : want.units) EXPECT_EQ(rwy_count_code(lit, dir + u), 1) << u;
    const auto approach = [&](const std::vector<vec_apt_lit_struct>& l, bool skip_taxiway) {
      return rwy_count(l, [&](const vec_apt_lit_struct& x) {
               const int c = x.color - dir;
               return (c == 90 || c == 85 || c == 51) && !(skip_taxiway && on_taxiway(x));
             }) -
             want.bar_reds;
    };
    EXPECT_EQ(approach(alone, false), want.approach_lights);
    EXPECT_EQ(approach(lit, false), approach(alone, true));
  }
  const auto& tl = vec_rwy_geo[twy.geo_ind].vec_apt_lit;
  EXPECT_FALSE(tl.empty());
  EXPECT_EQ(rwy_count_code(tl, 64), static_cast<int>(tl.size()));
}

}  // namespace
