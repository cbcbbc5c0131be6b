// A landing across a region boundary over the generated default scenery: the trainer on a short
// final to runway 21 of Crossroads Field (L35), which lies just south of where the region round
// 34 N gives way to the one round 33 N. Each frame is the flight model's frame with the program's
// flight-model hooks, so the region shift happens in flight as it does in the simulator: its
// worker turns the aircraft into the new local frame, the new region's tiles and runways are read
// from the generated package, and the wheels then touch, roll and stop on the new region's runway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/hl_thread.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/world/region_shift.h"
#include "render/apt_local.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/tile_record.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/support/flight/flight_autopilot.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/flight_pilot.h"
#include "tests/support/flight/flight_trim.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/scenery_res_fake.h"

namespace {

constexpr float kPeriod = 0.02f;
constexpr double kD2r = 3.14159265358979323846 / 180.0;
// The region the flight begins in: its south-west corner. L35 (34.455 N) lies in its southern
// buffer, so flying south to it loads the region whose corner is 33 N.
constexpr float kNorthLat = 34.0f, kRegionLon = -119.0f;
constexpr float kSouthLat = 33.0f;
// The last of the user's contact-point slots, which see the runways as the wheels do; the trainer
// has far fewer points.
constexpr int kProbeSlot = 188;
// The pilot's axes: throttle and the two toe brakes.
constexpr int kAxisThrottle = 4, kAxisToeLeft = 6, kAxisToeRight = 7;

// The approach: a 3 degree path at 65 kt to a point 150 m past the threshold, begun 3.3 km out,
// 400 m before the boundary.
constexpr float kApproachKts = 65.0f;
constexpr float kPathDeg = 3.0f;
constexpr double kAimPastThreshold_m = 150.0;
constexpr double kStartOut_m = 3300.0;
constexpr float kFlareHeight_m = 6.0f;  // wheels above the ground where the flare begins
constexpr float kBrake = 0.25f;         // toe brakes once the nose wheel is down
constexpr int kMaxFrames = 6000;        // two minutes
constexpr int kStoppedFrames = 50;      // a second at rest ends the flight

// Records the region load, the flight and the scenery scan write, put back when the test ends
// (the tiles are emptied by the test's end).
struct rlf_records_struct {
  std::vector<vec_apt_struct> apts = vec_apt;
  std::unordered_map<long, long> hash = apt_hash;
  std::string copyright = copyright_apt;
  std::vector<vec_rwy_geo_struct> geo = vec_rwy_geo;
  std::vector<std::string> packages = scenery_packages;
  std::string cus = cus_path, def = def_path;
  std::vector<menu_struct> menus = menu;
  std::vector<int> old_texes = old_cus_texes;
  std::unique_ptr<msc_struct> m = std::make_unique<msc_struct>(msc);
  std::unique_ptr<stg_struct> s = std::make_unique<stg_struct>(stg);
  std::unique_ptr<nav_struct> n = std::make_unique<nav_struct>(nav);
  std::unique_ptr<ren_struct> r = std::make_unique<ren_struct>(ren);
  std::unique_ptr<env_struct> e = std::make_unique<env_struct>(env);
  std::unique_ptr<con_struct> c = std::make_unique<con_struct>(con);
  std::unique_ptr<scn_struct> sc = std::make_unique<scn_struct>(scn);
  std::unique_ptr<mnw_struct> w = std::make_unique<mnw_struct>(mnw);
  int lcl_apt[REN_LCL_APTS];
  int lcl_max = apt_lcl_max;
  fm_hooks_struct hooks = FM_hooks();

  rlf_records_struct() { std::memcpy(lcl_apt, apt_lcl_to_wrl, sizeof lcl_apt); }
  ~rlf_records_struct() {
    find_apt_lcl_reset();
    FM_set_hooks(hooks);
    cus_path = cus, def_path = def;
    ZAD_ScanSceneryFolder();
    vec_apt = apts, apt_hash = hash, copyright_apt = copyright;
    vec_rwy_geo = geo;
    scenery_packages = packages;
    menu = menus;
    old_cus_texes = old_texes;
    msc = *m, stg = *s, nav = *n, ren = *r, env = *e, con = *c, scn = *sc, mnw = *w;
    std::memcpy(apt_lcl_to_wrl, lcl_apt, sizeof lcl_apt);
    apt_lcl_max = lcl_max;
  }
};

// Where the flight goes, in the local frame in use: recomputed after the shift, since the frame
// turns under the runway.
struct rlf_runway_struct {
  vec_rwy_struct rwy;  // runway 03/21
  float ele = 0.0f;    // the airport's elevation, m
  double aim_x = 0.0, aim_z = 0.0;
  float psi = 0.0f;    // heading of runway 21 in the local frame, deg

  void place() {
    double cx, cy, cz;
    xdob_xyz_with_latlonel(&cx, &cy, &cz, rwy.lat, rwy.lon, ele);
    const float psi03 = rwy.psi_true + z_north_os(rwy.lat, rwy.lon);
    psi = psi03 + 180.0f;
    // From the centre towards the 21 threshold, then back onto the runway.
    const double out = rwy.len / 2.0 - kAimPastThreshold_m;
    aim_x = cx + out * std::sin(psi03 * kD2r);
    aim_z = cz - out * std::cos(psi03 * kD2r);
  }
  // Metres past the aim point along runway 21, and right of its centre line.
  double along(const flt_struct& f) const {
    return (f.dob_x - aim_x) * std::sin(psi * kD2r) - (f.dob_z - aim_z) * std::cos(psi * kD2r);
  }
  double across(const flt_struct& f) const {
    return (f.dob_x - aim_x) * std::cos(psi * kD2r) + (f.dob_z - aim_z) * std::sin(psi * kD2r);
  }
};

// The surface the ground query finds at (x, z), asked through a slot of its own and with the
// frame's findings put back, so the flight goes on as if nobody had asked.
struct rlf_surface_struct {
  int over_rwy = 0;
  int surf_tex = 0;
  float y = 0.0f;
};
rlf_surface_struct rlf_surface_at(double x, double z) {
  struct kept_struct {
    int over_rwy = env.over_rwy_this, surf_tex = env.surf_tex;
    float roughness = env.roughness;
    float ctr[3], nrm[3], vel[3];
  } kept;
  std::memcpy(kept.ctr, env.terrain_ctr, sizeof kept.ctr);
  std::memcpy(kept.nrm, env.terrain_nrm, sizeof kept.nrm);
  std::memcpy(kept.vel, env.terrain_vel, sizeof kept.vel);
  env.over_rwy_this = 0;
  env.surf_tex = 0;
  rlf_surface_struct s;
  s.y = return_terrain_y(static_cast<float>(x), static_cast<float>(z), kProbeSlot);
  s.over_rwy = env.over_rwy_this;
  s.surf_tex = env.surf_tex;
  env.over_rwy_this = kept.over_rwy;
  env.surf_tex = kept.surf_tex;
  env.roughness = kept.roughness;
  std::memcpy(env.terrain_ctr, kept.ctr, sizeof kept.ctr);
  std::memcpy(env.terrain_nrm, kept.nrm, sizeof kept.nrm);
  std::memcpy(env.terrain_vel, kept.vel, sizeof kept.vel);
  return s;
}

// Puffs at the wheels' contact points, on the ground (the engine's leave its exhaust, a metre
// up), counted while rlf_ground_puffs points somewhere.
int* rlf_ground_puffs = nullptr;
void rlf_note_puff(float x, float y, float z, float, float, float, float, int, float) {
  if (rlf_ground_puffs && y - rlf_surface_at(x, z).y < 0.5f) ++*rlf_ground_puffs;
}

// Every wheel turning at the ground speed: from here on a puff at a wheel is no tyre spinning up
// but dust or a skid.
bool rlf_wheels_rolling(const flt_struct& f, const veh_struct& v) {
  constexpr int kFirstWheelType = 2;  // below: no gear, or a skid
  for (size_t i = 0; i < v.gear.size() && i < f.gear.size(); ++i)
    if (v.gear[i].gear_type >= kFirstWheelType &&
        std::fabs(f.gear[i].tire_omega * v.gear[i].tire_radius - f.V_msc) > 1.0f)
      return false;
  return true;
}

// The aircraft's place about the planet's centre (m), whatever the local frame.
struct rlf_point_struct {
  double p[3];
};
rlf_point_struct rlf_planet_point(const flt_struct& f) {
  double lat, lon, ele;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, f.dob_x, f.dob_y, f.dob_z);
  const double r = con.planet_rad + ele;
  return {{r * std::cos(lat * kD2r) * std::cos(lon * kD2r),
           r * std::cos(lat * kD2r) * std::sin(lon * kD2r), r * std::sin(lat * kD2r)}};
}

class RegionLandingFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<flight_harness_class>(std::string(CORVESSA_TREE) + "/");
    ASSERT_EQ(harness_->load(ACF_DEFAULT_AIRCRAFT), 1);
    AVIORNA_bind_settings();
    stg = stg_struct{};
    stg.num_acf = 1;
    stg.flat_airports = 1;
    stg.draw_objs_06 = 1;
    // The worker pool, as the program runs it: the shift turns the aircraft on a worker while the
    // main thread empties the old region, and the region load waits for it to finish.
    THREAD_Init();
  }
  void TearDown() override {
    THREAD_Cleanup();
    rlf_ground_puffs = nullptr;
    harness_.reset();
    // The tiles go while the door that loaded their textures is still there.
    for (auto& column : xdeg)
      for (xdeg_struct& tile : column) clear_degree(tile);
    handle_airport(nullptr, APT_GRID_RELEASE);
    handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
  }

  global_guard_class guard_;
  rlf_records_struct records_;
  scenery_res_fake_class door_;  // textures and object models without a GL context
  std::unique_ptr<flight_harness_class> harness_;
};

TEST_F(RegionLandingFlight, ShortFinalAcrossTheBoundaryLandsOnTheNewRegionsRunway) {
  ASSERT_EQ(IO_apt(APT_IO_READ, std::string(CORVESSA_TREE) + "/Resources/Earth nav data/apt.dat"),
            1);
  int apt = -1;
  for (size_t a = 0; a < vec_apt.size(); ++a)
    if (std::strncmp(vec_apt[a].apt_id, "L35", 4) == 0) apt = static_cast<int>(a);
  ASSERT_GE(apt, 0);
  rlf_runway_struct runway;
  for (const vec_rwy_struct& r : vec_apt[static_cast<size_t>(apt)].rwy)
    if (std::strncmp(r.num_str, "03", 2) == 0) runway.rwy = r;
  ASSERT_GT(runway.rwy.len, 900.0f);
  runway.ele = vec_apt[static_cast<size_t>(apt)].ele;

  // The northern region, loaded as a jump would load it, with the program's hooks.
  ZAD_ScanSceneryFolder();
  AVIORNA_bind_fm_hooks();
  env.lat_sou = kNorthLat;
  env.lon_wes = kRegionLon;
  load_region(REGION_JUMP);
  runway.place();

  // The start: on the path 3.3 km out, 400 m north of the boundary.
  double start_x = runway.aim_x - kStartOut_m * std::sin(runway.psi * kD2r);
  double start_z = runway.aim_z + kStartOut_m * std::cos(runway.psi * kD2r);
  double start_lat, start_lon, start_ele;
  xdob_latlonel_with_xyz(&start_lat, &start_lon, &start_ele, start_x, 0.0, start_z);
  ASSERT_GT(start_lat - kNorthLat, lat_buff[0]) << "the start lies north of the boundary";
  const auto path_ele = [&](double out_m) {
    return runway.ele + std::tan(kPathDeg * kD2r) * std::max(out_m, 0.0);
  };
  flight_place_struct base;
  xdob_xyz_with_latlonel(&base.x, &base.y, &base.z, start_lat, start_lon, path_ele(kStartOut_m));

  // Trimmed level at the approach speed, then placed on the path with the nose lowered by its
  // angle and the power the trim found, the carburettor heat on as for any descent.
  const veh_struct& v = veh[0];
  for (int e = 0; e < v.num_engines && e < FLT_ENGN_COUNT; ++e) flt[0].engn[e].heat = 1.0f;
  const float tas = kApproachKts * con.ktstomsc;
  const flight_trim_struct trim =
      FLIGHT_trim_powered(*harness_, base, tas, flight_trim_power::level_at_airspeed);
  ASSERT_TRUE(trim.ok) << trim.message;
  flight_place_struct w = base;
  w.engines = flight_engine_start::running;
  w.throttle = trim.throttle;
  w.psi = runway.psi;
  w.the = trim.the - kPathDeg;
  w.vel[0] = tas * std::cos(kPathDeg * kD2r) * std::sin(runway.psi * kD2r);
  w.vel[1] = -tas * std::sin(kPathDeg * kD2r);
  w.vel[2] = -tas * std::cos(kPathDeg * kD2r) * std::cos(runway.psi * kD2r);
  harness_->place_with_pilot_inputs(w);
  flt[0].elev_trim = trim.FC_ptch - v.elev_tab;
  for (int e = 0; e < v.num_engines && e < FLT_ENGN_COUNT; ++e) {
    const float gear = static_cast<size_t>(e) < v.engn.size() && v.engn[e].prop_gear_rat > 0.0f
                           ? v.engn[e].prop_gear_rat
                           : 1.0f;
    flt[0].engn[e].tacrad_PROP = trim.rsc_prop;
    flt[0].engn[e].tacrad_ENGN = trim.rsc_prop * gear;
  }
  // The program's hooks again (the pilot-input placing bound the harness's recorders), with the
  // puffs counted instead of drawn; the harness's frame reads no joystick, the pilot's hands
  // stand in for one.
  AVIORNA_bind_fm_hooks();
  fm_hooks_struct hooks = FM_hooks();
  hooks.spawn_puff = rlf_note_puff;
  FM_set_hooks(hooks);
  int ground_puffs = 0;
  const float throttle_axis = trim.throttle / v.throt_max_FWD;
  FLIGHT_hands_off(throttle_axis);
  // Rudder pedals with toe brakes.
  mnw.eq_ped_wibrk = 1;
  mnw.assigned[kAxisToeLeft] = mnw.assigned[kAxisToeRight] = 1;
  // The nearest airport, found as a flight start finds it; the drawing pass keeps it so.
  find_apt_lcl(1);
  ASSERT_EQ(msc.loc_apt_wrl, apt);

  // The pilot: the elevator flies the path by its vertical speed, the throttle holds the speed;
  // over the runway the power comes off and the sink is checked; on the ground the yoke is let
  // go, the brakes go on once the nose wheel is down, and the pedals keep the centre line.
  flight_pilot_class pilot;
  pilot.hold_line(runway.aim_x, runway.aim_z, runway.psi);
  float vy_int = 0.0f, speed_int = 0.0f;
  bool touched = false;
  float placed_in = env.lat_sou;
  // After the shift the runway is found again in the new frame, a degree further north.
  const auto follow_frame = [&] {
    if (env.lat_sou == placed_in) return;
    placed_in = env.lat_sou;
    runway.place();
    pilot.hold_line(runway.aim_x, runway.aim_z, runway.psi);
  };
  const auto fly = [&](int, flt_struct& f) {
    touched = touched || f.onground_any;
    const float sink_on_path = tas * std::tan(kPathDeg * static_cast<float>(kD2r));
    float vy_cmd = 0.0f, throttle = 0.0f;
    if (!touched && f.y_agl_mtr > kFlareHeight_m) {
      const float above = static_cast<float>(f.dob_ele - path_ele(-runway.along(f)));
      vy_cmd = std::clamp(-sink_on_path - 0.2f * above, -4.0f, 1.0f);
      const float slow = kApproachKts - f.AV_sig_kts;
      speed_int = std::clamp(speed_int + slow * kPeriod, -50.0f, 50.0f);
      throttle = std::clamp(0.6f * throttle_axis + 0.05f * slow + 0.01f * speed_int, 0.0f, 1.0f);
    } else if (!touched) {
      vy_cmd = -0.4f - 0.1f * f.y_agl_mtr;
    }
    if (!touched) {
      const float err = vy_cmd - f.vy;
      vy_int = std::clamp(vy_int + err * kPeriod, -20.0f, 20.0f);
      pilot.hold_pitch(std::clamp(trim.the - kPathDeg + 2.0f * err + 0.5f * vy_int, -8.0f, 12.0f));
    }
    pilot.fly(f, kPeriod);
    mnw.YK_ptch = touched ? 0.0f : f.FC_ptch;
    mnw.YK_hdng = touched ? mnw.YK_roll : 0.0f;
    mnw.axis[kAxisThrottle] = throttle;
    mnw.axis[kAxisToeLeft] = mnw.axis[kAxisToeRight] = f.onground_all ? kBrake : 0.0f;
  };

  // What each frame shows.
  int shift_frame = -1, touch_frame = -1, stopped = 0, frame = 0;
  double shift_out_m = 0.0, worst_step_m = 0.0, shift_step_m = 0.0;
  double ground_ele = 0.0, shift_ground_step_m = 1e9, shift_tiles_step_m = 1e9;
  bool rolling = false;
  int worst_step_at = -1;
  rlf_point_struct last = rlf_planet_point(flt[0]);
  float highest_after_touch = 0.0f, lowest_wheels = 1e9f, touch_sink = 0.0f;
  int ground_frames = 0, off_runway_frames = 0, wrong_surface_frames = 0;
  const auto watch = [&](int i, const flt_struct& f) {
    frame = i;
    follow_frame();
    // Where the aircraft is on the planet moves by one frame's flight, shift or none.
    const rlf_point_struct now = rlf_planet_point(f);
    const double moved = std::hypot(std::hypot(now.p[0] - last.p[0], now.p[1] - last.p[1]),
                                    now.p[2] - last.p[2]);
    const double step = std::fabs(moved - static_cast<double>(f.V_msc) * kPeriod);
    last = now;
    // The ground under the aircraft as its step found it.
    double ground_lat, ground_lon, ground_ele_now;
    xdob_latlonel_with_xyz(&ground_lat, &ground_lon, &ground_ele_now, f.dob_x, f.terrain_y_cg,
                           f.dob_z);
    if (shift_frame < 0 && env.lat_sou == kSouthLat) {
      shift_frame = i;
      shift_out_m = -runway.along(f);
      shift_step_m = step;
      // Found before the shift, it was carried into the new frame; and the new region's tiles
      // give the same ground there.
      double new_ele;
      xdob_latlonel_with_xyz(&ground_lat, &ground_lon, &new_ele, f.dob_x,
                             rlf_surface_at(f.dob_x, f.dob_z).y, f.dob_z);
      shift_ground_step_m = std::fabs(ground_ele_now - ground_ele);
      shift_tiles_step_m = std::fabs(new_ele - ground_ele);
    } else if (step > worst_step_m) {
      worst_step_m = step;
      worst_step_at = i;
    }
    ground_ele = ground_ele_now;
    if (touch_frame < 0 && f.onground_any) {
      touch_frame = i;
      touch_sink = -f.vy;
    }
    if (touch_frame < 0) return;
    highest_after_touch = std::max(highest_after_touch, f.y_agl_mtr);
    lowest_wheels = std::min(lowest_wheels, f.y_agl_mtr);
    if (!f.onground_any) return;
    if (!rolling && rlf_wheels_rolling(f, v)) {
      rolling = true;
      rlf_ground_puffs = &ground_puffs;
    }
    ++ground_frames;
    if (!env.over_rwy_last) ++off_runway_frames;
    const rlf_surface_struct s = rlf_surface_at(f.dob_x, f.dob_z);
    if (!s.over_rwy || s.surf_tex != runway.rwy.surf_tex) ++wrong_surface_frames;
    stopped = f.V_msc < 0.05f ? stopped + 1 : 0;
  };
  for (int i = 0; i < kMaxFrames && stopped < kStoppedFrames; ++i)
    harness_->run(1, [&](int, flt_struct& f) { fly(i, f); }, kPeriod,
                  [&](int, const flt_struct& f) { watch(i, f); });

  // One shift, to the southern region, in the air on the short final.
  EXPECT_EQ(env.lat_sou, kSouthLat);
  EXPECT_EQ(env.lon_wes, kRegionLon);
  ASSERT_GE(shift_frame, 0) << "the region never shifted";
  EXPECT_LT(shift_frame, touch_frame);
  EXPECT_GT(shift_out_m, 2000.0);
  EXPECT_LT(shift_out_m, kStartOut_m);
  // The shift moved the frame, not the aircraft: in its frame the aircraft went on over the
  // planet by one frame's flight, as in every other frame.
  EXPECT_LT(shift_step_m, 0.01);
  EXPECT_LT(worst_step_m, 0.01) << "at frame " << worst_step_at;
  // And the ground under it stayed where it was, 300 m below the runway there: as the last step
  // found it, carried into the new frame, and as the new region's tiles hold it.
  EXPECT_LT(shift_ground_step_m, 1.0);
  EXPECT_LT(shift_tiles_step_m, 1.0);

  // Down on runway 21 past its threshold, gently, and no bounce.
  ASSERT_GE(touch_frame, 0) << "no touchdown";
  const flt_struct& f = flt[0];
  EXPECT_LT(touch_sink, 1.5f);
  EXPECT_LT(highest_after_touch, 0.3f) << "a bounce";
  EXPECT_GT(lowest_wheels, -0.2f) << "the wheels sank through the surface";

  // Every frame on the ground the wheels were on the runway's surface, its friction and no dust.
  EXPECT_GT(ground_frames, 500);
  EXPECT_EQ(off_runway_frames, 0);
  EXPECT_EQ(wrong_surface_frames, 0);
  EXPECT_TRUE(rolling) << "the tyres never spun up";
  EXPECT_EQ(ground_puffs, 0);

  // At rest on the runway, on its gear, at the airport's elevation.
  ASSERT_EQ(stopped, kStoppedFrames) << "still rolling at " << f.V_msc << " m/s after frame "
                                     << frame;
  const double along = runway.along(f);
  EXPECT_GT(along, -kAimPastThreshold_m) << "short of the threshold";
  EXPECT_LT(along, runway.rwy.len - kAimPastThreshold_m) << "off the far end";
  EXPECT_LT(std::fabs(runway.across(f)), runway.rwy.width / 2.0f);
  EXPECT_NEAR(f.y_agl_mtr, 0.0f, 0.05f);
  // The last frame's ground, the runway's.
  EXPECT_NEAR(ground_ele, runway.ele, 0.5);
  const rlf_surface_struct s = rlf_surface_at(f.dob_x, f.dob_z);
  EXPECT_EQ(s.over_rwy, 1);
  EXPECT_EQ(s.surf_tex, runway.rwy.surf_tex);
  EXPECT_NEAR(s.y, f.terrain_y_cg, 0.05f);
  for (const alert_report_struct& a : harness_->alerts()) ADD_FAILURE() << a.lines[0];
  const std::string log = harness_->error_log();
  EXPECT_EQ(log.find("refused"), std::string::npos) << log;
  EXPECT_EQ(log.find("Failed to find resource"), std::string::npos) << log;
}

}  // namespace
