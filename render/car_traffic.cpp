// Road traffic: fixed vehicles per drivable chain, placed by the simulated time each frame.
#include "render/car_traffic.h"

#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/car_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "scenery/build/xdeg_struct.h"

namespace {

// Chances of the special vehicles, per vehicle.
const float chance_police = 1.0f / 50.0f;
const float chance_fire = 1.0f / 100.0f;
const float chance_tractor = 1.0f / 20.0f;  // on rural roads only
// Types 0 to 7 are the ordinary liveries; 8, 9 and 10 are the special vehicles.
const int car_liveries = 8;

// Draws of one vehicle from the fixed ratios; a seed's draws are consecutive entries.
const int draws_per_vehicle = 5;
const int ratio_count = 10000;

// The same seed and draw give the same ratio, which is what keeps traffic repeatable. The index
// wraps round the table: seed 9999 with draw 3 reads entry 2, and a negative sum is lifted back
// into range.
float seeded_ratio(long long seed, int draw) {
  const long long k = (seed + draw) % ratio_count;
  return randrat[k < 0 ? k + ratio_count : k];
}

// The loaded region the paths were made for: its corner, and per tile the chain list's address
// and length. A reload that changes any of them makes the paths again.
struct region_key_struct {
  // current_key yields only 0 or 1, so a default key never matches a loaded region.
  int planet = -1;
  float lat_sou = 0.0f, lon_wes = 0.0f;
  std::vector<const void*> lists;
  std::vector<size_t> sizes;
  bool operator==(const region_key_struct& o) const {
    return planet == o.planet && lat_sou == o.lat_sou && lon_wes == o.lon_wes &&
           lists == o.lists && sizes == o.sizes;
  }
};

region_key_struct traffic_key;
std::vector<car_path_struct> traffic_paths;
bool traffic_made = false;

// Collects addresses and lengths, not contents: a chain list edited in place without changing
// either keeps its old paths until CAR_traffic_forget is called.
region_key_struct current_key() {
  region_key_struct k;
  k.planet = env.planet == 1 ? 1 : 0;
  k.lat_sou = env.lat_sou;
  k.lon_wes = env.lon_wes;
  for (int ilat = 0; ilat < lat_secs[k.planet]; ++ilat) {
    for (int ilon = 0; ilon < lon_secs[k.planet]; ++ilon) {
      const auto& chains = xdeg[ilon][ilat].road_data.final_chains[0][0];
      k.lists.push_back(chains.data());
      k.sizes.push_back(chains.size());
    }
  }
  return k;
}

}  // namespace

// The result points into def.road_types, so it must not outlive that entry.
const RoadType* CAR_drivable_type(const RoadChain_t& chain, const RoadDef_t& def) {
  const auto it = def.road_types.find(chain.type);
  if (it == def.road_types.end()) return nullptr;
  const RoadType& t = it->second;
  if (t.has_wires || !t.wires.empty() || t.segments.empty()) return nullptr;
  // Written as a negated comparison so that a NaN width is refused too.
  if (!(t.width >= CAR_ROAD_MIN_WIDTH)) return nullptr;
  return &t;
}

void CAR_chain_vehicles(int seed, float length_m, float width_m,
                        std::vector<car_vehicle_struct>& out) {
  out.clear();
  if (!(length_m >= CAR_CHAIN_MIN)) return;
  const int count = std::max(1, static_cast<int>(length_m / CAR_SPACING));
  for (int n = 0; n < count; ++n) {
    // Each vehicle starts five entries after the one before, so neighbours share no draws. The
    // pattern repeats after 2000 vehicles, when the 10000 ratios are used up.
    const long long base = static_cast<long long>(seed) + static_cast<long long>(n) * draws_per_vehicle;
    car_vehicle_struct v;
    v.phase_m = seeded_ratio(base, 0) * length_m;
    v.speed_mps = CAR_SPEED_MIN + (CAR_SPEED_MAX - CAR_SPEED_MIN) * seeded_ratio(base, 1);
    v.dir = seeded_ratio(base, 2) < 0.5f ? 1 : -1;
    const float kind = seeded_ratio(base, 3);
    // One draw decides among stacked ranges: below 0.02 is type 8, up to 0.03 type 9, and up to
    // 0.08 type 10 on a narrow road. On a wide road 0.05 gets an ordinary livery.
    if (kind < chance_police) {
      v.type = 8;
    } else if (kind < chance_police + chance_fire) {
      v.type = 9;
    } else if (width_m < CAR_ROAD_RURAL_WIDTH && kind < chance_police + chance_fire + chance_tractor) {
      v.type = 10;
    } else {
      // The min covers a ratio of exactly 1, which would otherwise give 8, the first special type.
      v.type = std::min(car_liveries - 1, static_cast<int>(seeded_ratio(base, 4) * car_liveries));
    }
    out.push_back(v);
  }
}

// Appends to out without clearing it, so the caller can gather all tiles in one list. Chains that
// lack an end node, are not drivable or get no vehicles add nothing.
void CAR_tile_paths(const RoadData& roads, const RoadDef_t& def, int tile_index,
                    std::vector<car_path_struct>& out) {
  const std::vector<RoadChain_t>& chains = roads.final_chains[0][0];
  for (size_t c = 0; c < chains.size(); ++c) {
    const RoadChain_t& chain = chains[c];
    if (!chain.start_node || !chain.end_node) continue;
    const RoadType* type = CAR_drivable_type(chain, def);
    if (!type) continue;
    car_path_struct p;
    // The shape points plus the chain's two ends.
    const int n = chain.shape_count() + 2;
    p.pts.reserve(3 * n);
    p.cum.reserve(n);
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    double total = 0.0;
    bool finite = true;
    for (int i = 0; i < n; ++i) {
      const float* q = chain.get_nth_pt(i);
      for (int a = 0; a < 3; ++a) {
        finite = finite && std::isfinite(q[a]);
        p.pts.push_back(q[a]);
        lo[a] = i == 0 ? q[a] : std::min(lo[a], q[a]);
        hi[a] = i == 0 ? q[a] : std::max(hi[a], q[a]);
      }
      if (i > 0) {
        const float* r = &p.pts[3 * (i - 1)];
        total += std::sqrt(double(q[0] - r[0]) * (q[0] - r[0]) + double(q[1] - r[1]) * (q[1] - r[1]) +
                           double(q[2] - r[2]) * (q[2] - r[2]));
      }
      p.cum.push_back(static_cast<float>(total));
    }
    // CAR_position takes a remainder by the length and needs a segment with a direction, so chains
    // with no length or with broken points are left out here.
    if (!finite || !(total > 0.0)) continue;
    // A sphere round the points' box, for the quick rejection in CAR_list: a box of 30 by 0 by 40
    // gives a radius of 25.
    for (int a = 0; a < 3; ++a) p.centre[a] = 0.5f * (lo[a] + hi[a]);
    p.radius = 0.5f * std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                (hi[2] - lo[2]) * (hi[2] - lo[2]));
    // A quarter of the width is the middle of one half of the road: 2 m from the centre line on an
    // 8 m road.
    p.lane_m = 0.25f * type->width;
    // Tile 3, chain 10 gives 23757 + 370 = 24127. The remainder keeps the chain's part small
    // enough for an int.
    const int seed = tile_index * 7919 + static_cast<int>(c % 100000) * 37;
    CAR_chain_vehicles(seed, static_cast<float>(total), type->width, p.vehicles);
    if (p.vehicles.empty()) continue;
    out.push_back(std::move(p));
  }
}

// The place follows from the time alone; nothing is carried between frames, so frame rate does not
// affect it. A vehicle that runs off one end of the chain reappears at the other.
void CAR_position(const car_path_struct& path, const car_vehicle_struct& v, double time_s,
                  float out[4]) {
  const double length = path.cum.back();
  // On a 100 m chain, phase 10 at 20 m/s backwards for 2 s gives -30, which the step below lifts
  // to 70.
  double s = std::fmod(double(v.phase_m) + v.dir * double(v.speed_mps) * time_s, length);
  if (!std::isfinite(s)) s = 0.0;
  if (s < 0.0) s += length;
  // The segment holding s: the last point whose distance is at most s.
  const int last_seg = static_cast<int>(path.cum.size()) - 2;
  // For distances 0, 50, 120 and s = 50 this gives segment 1. At s = 120 it would give 2, past the
  // last segment, and the clamp brings it back to 1.
  int i = static_cast<int>(std::upper_bound(path.cum.begin(), path.cum.end(), float(s)) -
                           path.cum.begin()) - 1;
  i = std::clamp(i, 0, last_seg);
  // Repeated points make segments of no length: step to the next one that has a direction.
  while (i < last_seg && path.cum[i + 1] <= path.cum[i]) ++i;
  const float* a = &path.pts[3 * i];
  const float* b = &path.pts[3 * (i + 1)];
  const double seg = double(path.cum[i + 1]) - path.cum[i];
  const double f = seg > 0.0 ? std::clamp((s - path.cum[i]) / seg, 0.0, 1.0) : 0.0;
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  // Heading from north, which is -z; a vehicle going backwards along the chain faces the other
  // way, which also puts it in the opposite lane.
  double hdg = std::atan2(double(dx), double(-dz)) * 180.0 / M_PI;
  if (v.dir < 0) hdg += 180.0;
  hdg = std::fmod(hdg + 360.0, 360.0);
  const double h = hdg * M_PI / 180.0;
  // The lane lies to the right of the direction of travel: heading + 90.
  const double rx = std::cos(h) * path.lane_m, rz = std::sin(h) * path.lane_m;
  out[0] = static_cast<float>(a[0] + f * (b[0] - a[0]) + rx);
  out[1] = static_cast<float>(a[1] + f * (b[1] - a[1]));
  out[2] = static_cast<float>(a[2] + f * (b[2] - a[2]) + rz);
  out[3] = static_cast<float>(hdg);
}

// Writes at most room entries to out and returns how many. A chain's sphere is tested first, so
// vehicles on distant chains are never placed.
int CAR_list(const std::vector<car_path_struct>& paths, double time_s, const float view_xyz[3],
             float max_dis_sqr, char lites, vec_any_car_struct* out, int room) {
  int n = 0;
  const float reach = std::sqrt(std::max(0.0f, max_dis_sqr));
  for (const car_path_struct& p : paths) {
    if (n >= room) break;
    const float cx = p.centre[0] - view_xyz[0], cy = p.centre[1] - view_xyz[1],
                cz = p.centre[2] - view_xyz[2];
    const float far = reach + p.radius;
    if (cx * cx + cy * cy + cz * cz > far * far) continue;
    for (const car_vehicle_struct& v : p.vehicles) {
      float at[4];
      CAR_position(p, v, time_s, at);
      const float dx = at[0] - view_xyz[0], dy = at[1] - view_xyz[1], dz = at[2] - view_xyz[2];
      const float d2 = dx * dx + dy * dy + dz * dz;
      // Negated so that a NaN distance is dropped as well.
      if (!(d2 < max_dis_sqr)) continue;
      vec_any_car_struct& c = out[n];
      c.type = v.type;
      c.xyzpsidissqr[0] = at[0];
      c.xyzpsidissqr[1] = at[1];
      c.xyzpsidissqr[2] = at[2];
      c.xyzpsidissqr[3] = at[3];
      c.xyzpsidissqr[4] = d2;
      c.lites = lites;
      c.brakes = 0;
      c.blinker = 0;
      if (++n >= room) break;
    }
  }
  return n;
}

// Rebuilds the paths only when the region key changes, then adds this frame's vehicles behind the
// ren.car_size entries already in the list.
void car_traffic_fill() {
  region_key_struct key = current_key();
  if (!traffic_made || !(key == traffic_key)) {
    traffic_paths.clear();
    int tile = 0;
    const int planet = key.planet;
    for (int ilat = 0; ilat < lat_secs[planet]; ++ilat) {
      for (int ilon = 0; ilon < lon_secs[planet]; ++ilon, ++tile) {
        // The tile number counts along ilon first and feeds the seeds, so changing the loop order
        // would reshuffle the traffic.
        const xdeg_struct& deg = xdeg[ilon][ilat];
        CAR_tile_paths(deg.road_data, deg.road_def, tile, traffic_paths);
      }
    }
    traffic_key = std::move(key);
    traffic_made = true;
  }
  if (vec_any_car.size() < static_cast<size_t>(CAR_TRAFFIC_MAX)) {
    vec_any_car.resize(CAR_TRAFFIC_MAX);
  }
  // Keeps the write position inside the list. The resize has to come first, because it may move
  // the storage that data() points to.
  const int start = std::clamp(ren.car_size, 0, CAR_TRAFFIC_MAX);
  const int n = CAR_list(traffic_paths, mnw.totl_time, ren.view_xyz, scn.sqr_max_dis_moving,
                         skyc.car_lites_on_priv ? 1 : 0, vec_any_car.data() + start,
                         CAR_TRAFFIC_MAX - start);
  ren.car_size = start + n;
}

// Forces a rebuild on the next fill, even if a new region's lists happen to land at the same
// addresses with the same lengths.
void CAR_traffic_forget() {
  traffic_paths.clear();
  traffic_key = region_key_struct();
  traffic_made = false;
}
