// The runway build of an airport file: every airport the simulator's read of the file keeps is
// given its runway strips and lights over flat ground. An invariant broken aborts. The reader's
// own checks are the `apt` target's: a strip runs to 20,001 cross-sections whatever the size of
// the line that asks for it, so the two stages run apart and the reader's inputs stay fast.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/rwy_geo_struct.h"
#include "scenery/build/rwy_build.h"
#include "scenery/build/rwy_layout.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "shell/macibm_init.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

[[noreturn]] void apt_build_broken(const char* what) {
  std::fprintf(stderr, "runway build: %s\n", what);
  std::abort();
}

// Cross-sections an input may have built per byte of it: a strip held to the most (20,001) comes
// with inputs of 3,334 bytes and more, within the 4 KB the fuzzer makes from these seeds.
constexpr std::size_t kSectionsPerByte = 6;

// Lights a record can have: 404 outline lights; per end 202 edge, 99 centreline, 34 bar and
// strobe, 156 touchdown-zone lights, 201 approach lights and 6 slope-indicator units.
constexpr std::size_t kMostLights = 404 + 2 * (202 + 99 + 34 + 156 + 201 + 6);

void apt_build_runways(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    MACIBM_set_constants();
    set_planet_specs(0);
    env.planet = 0;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    return true;
  }();
  (void)ready;
  std::vector<vec_apt_struct> apts;
  std::unordered_map<long, long> hash;
  std::string text;
  IO_apt_read_bytes(data, static_cast<long>(size), APT_IO_READ, true, con.fttomtrs, &apts, &hash,
                    &text);
  rwy_ground_struct flat;
  flat.terrain_y = [](float, float) { return 0.0f; };
  flat.level_y = [](float, float, float ele) { return std::isfinite(ele) ? ele : 0.0f; };
  // A strip costs its cross-sections whatever asked for them, and a line of a few dozen bytes may
  // ask for the most a strip has (20,001): an input's airports are built while the cross-sections
  // they plan stay within a number per byte of the input, so that its work keeps in proportion to
  // its size. The longest strips come with inputs of a few kilobytes; a replay builds everything.
  std::size_t budget = g_fuzz_replay ? SIZE_MAX : kSectionsPerByte * size;
  for (vec_apt_struct& a : apts) {
    std::size_t planned = 0;
    for (const vec_rwy_struct& r : a.rwy)
      planned += static_cast<std::size_t>(RWY_plan_strip(r).smax) + 1;
    if (planned > budget) continue;
    budget -= planned;
    std::vector<vec_rwy_geo_struct> geo;
    RWY_build_airport(a, geo, flat);
    if (geo.size() != a.rwy.size()) apt_build_broken("one element per record");
    for (std::size_t r = 0; r < a.rwy.size(); ++r) {
      const vec_rwy_struct& rec = a.rwy[r];
      const vec_rwy_geo_struct& g = geo[r];
      if (rec.geo_ind != static_cast<int>(r)) apt_build_broken("geometry index");
      // A record whose corners are not all finite is left without a strip, and so without lights.
      float corner[4][3];
      RWY_layout_corners(a, rec, corner);
      bool nowhere = false;
      for (const auto& c : corner)
        for (float v : c) nowhere = nowhere || !std::isfinite(v);
      if (nowhere) {
        if (!g.vec_rwy_pol.empty() || !g.vec_apt_lit.empty())
          apt_build_broken("strip placed nowhere");
        continue;
      }
      if (g.vec_rwy_pol.size() < 2 ||
          g.vec_rwy_pol.size() > static_cast<std::size_t>(RWY_STRIP_SEGMENTS_MAX) + 1)
        apt_build_broken("cross-section count");
      if (g.vec_apt_lit.size() > kMostLights) apt_build_broken("light count");
      // Positions follow from the record's own position; only packed lengths are unbounded.
      const bool placed = std::isfinite(rec.lat) && std::isfinite(rec.lon) &&
                          std::isfinite(rec.psi_true) && std::isfinite(a.ele) &&
                          std::isfinite(rec.len) && std::isfinite(rec.width) &&
                          std::fabs(rec.len) < 1e30f && std::fabs(rec.width) < 1e30f &&
                          std::fabs(a.ele) < 1e30f;
      if (!placed) continue;
      for (const vec_rwy_pol_struct& p : g.vec_rwy_pol) {
        for (const auto& e : p.xyz)
          for (float v : e)
            if (!std::isfinite(v)) apt_build_broken("cross-section not finite");
        for (float v : p.nrm)
          if (!std::isfinite(v)) apt_build_broken("normal not finite");
      }
      for (const vec_apt_lit_struct& l : g.vec_apt_lit)
        for (float v : l.xyz)
          if (!std::isfinite(v)) apt_build_broken("light not finite");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  apt_build_runways(data, size);
  return 0;
}
