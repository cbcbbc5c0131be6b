// The camera of a world pass and the view and zoom commands, driven on the global records with
// chosen frame periods; nothing draws.
#include "render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_inline.h"
#include "render/camera_internal.h"
#include "render/render_hooks.h"
#include "render/view_commands.h"
#include "scenery/draw/draw_settings.h"
#include "tests/support/call_record.h"

namespace {

// Radians per degree. It also goes into con.degtorad in defaults(), so the expected values here
// and the code under test convert angles with the same factor.
constexpr float kDeg = 3.14159265358979f / 180.0f;

// Every record the camera reads or writes, saved and put back around each case.
class Camera : public ::testing::Test {
 protected:
  // The records are copied before defaults() overwrites them, so that order must stay. A case that
  // changes a global outside this list has to put it back itself, as the elevation case does with
  // con.planet_rad.
  void SetUp() override {
    s_ren_ = ren, s_mnw_ = mnw, s_zoom_ = zoom, s_flt_ = flt[0], s_veh_ = veh[0], s_env_ = env;
    s_msc_ = msc, s_net_ = net, s_apt_ = vec_apt, s_prog_ = app_program;
    s_degtorad_ = con.degtorad;
    s_lites_ = skyc.cockpit_lites_on_priv;
    defaults();
  }
  // The forward view of an aircraft at (100, 500, -200) heading north, no airport, no carrier in
  // reach, no scenery (the ground answers 0), a 1024 x 768 screen, the camera memory fresh.
  static void defaults() {
    // The loops over rows call this again for a fresh start. It also resets the hooks and draw
    // settings, so whatever a row binds has to be bound after the call.
    con.degtorad = kDeg;
    app_program = PROG_AVIORNA;
    zoom = zoom_class();
    CAMERA_reset();
    RENDER_reset_hooks();
    DRAW_reset_settings();
    STANDIN_reset();
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.FOV = 60.0f;
    ren.off_lat_rat = ren.off_vrt_rat = ren.off_lat_deg = ren.off_vrt_deg = 0.0f;
    ren.off_phi_deg = ren.mouse_look_os_psi = ren.mouse_look_os_the = 0.0f;
    ren.elum_renders = 0;
    ren.elum_ref_psi = ren.elum_ref_the = ren.elum_ref_phi = 0.0f;
    for (int& a : ren.view_bmp_avail) a = 1;
    for (float& v : ren.view_xyz) v = 0.0f;
    // A pass of 0.05 s gives small easing steps. Cases that need a settled eye or round numbers
    // set their own period.
    mnw.prd_FM = 0.05f;
    mnw.prd_UI = 0.05f;
    mnw.miss_time = 10.0f;
    mnw.paused = 0;
    mnw.top_win = 0;
    mnw.map_is_3d = 0;
    mnw.xy_scale = 1.0f;
    mnw.x_res_now = 1024, mnw.y_res_now = 768;
    mnw.y1_pix = 0.0f, mnw.y2_pix = 768.0f;
    flt[0].dob_x = 100.0, flt[0].dob_y = 500.0, flt[0].dob_z = -200.0;
    flt[0].psi = flt[0].the = flt[0].phi = 0.0f;
    flt[0].h_path = flt[0].v_path = 0.0f;
    flt[0].V_msc = 0.0f;
    flt[0].vx = flt[0].vy = flt[0].vz = 0.0f;
    veh[0].pe_xyz[0] = veh[0].pe_xyz[1] = veh[0].pe_xyz[2] = 0.0f;
    veh[0].size_tot = 2.0f;
    veh[0].size_x = 4.0f;
    veh[0].cockpit_M_inn = veh[0].cockpit_M_out = -1;
    for (float& h : veh[0].HUD_ctr_y) h = 0.0f;
    // One slot more than the 24 the camera may track, so the weapon case can put a flying weapon
    // in slot 24 and see it ignored.
    veh[0].wpn.resize(25);
    for (wpn_struct& w : veh[0].wpn) w.type = w.free_flyer = w.action_mode = 0;
    // All four carriers are parked 9000 km out on each axis, which keeps them out of the tower
    // view until a case moves one in.
    for (int i = 0; i < 4; ++i) env.boat_x[i] = env.boat_y[i] = env.boat_z[i] = 9.0e6f;
    // A region of 50 km each way from the origin. The free camera case runs into its x edge at
    // 50000.
    env.reg_x1_mtr = env.reg_z1_mtr = -50000.0f;
    env.reg_x2_mtr = env.reg_z2_mtr = 50000.0f;
    msc.loc_apt_wrl = -1;
    vec_apt.clear();
    for (int& u : net.use_ip) u = 0;
    net.getting_camera = 0;
    skyc.cockpit_lites_on_priv = 0;
  }
  // The records go back first, then the camera memory, hooks and settings are cleared, so no eased
  // distance or bound function reaches the next case.
  void TearDown() override {
    ren = s_ren_, mnw = s_mnw_, zoom = s_zoom_, flt[0] = s_flt_, veh[0] = s_veh_, env = s_env_;
    msc = s_msc_, net = s_net_, vec_apt = s_apt_, app_program = s_prog_;
    con.degtorad = s_degtorad_;
    skyc.cockpit_lites_on_priv = s_lites_;
    CAMERA_reset();
    RENDER_reset_hooks();
    DRAW_reset_settings();
    STANDIN_reset();
  }
  // The settings take the address of the flag rather than its value, so the flag is static and
  // outlives the call. defaults() drops the binding, so call this after it.
  static void boats_drawn(int on) {
    static int value;
    value = on;
    draw_settings_struct s;
    s.draw_boats = &value;
    DRAW_bind_settings(s);
  }

  // These copies hold the records as they were before defaults(). The editor case also reads
  // s_mnw_ to show that a field defaults() leaves alone was not written.
  ren_struct s_ren_;
  int s_lites_ = 0;
  mnw_struct s_mnw_;
  zoom_class s_zoom_;
  flt_struct s_flt_;
  veh_struct s_veh_;
  env_struct s_env_;
  msc_struct s_msc_;
  inet_struct s_net_;
  std::vector<vec_apt_struct> s_apt_;
  int s_prog_ = 0;
  float s_degtorad_ = 0.0f;
};

// The forward and up vectors of a view turned by heading, pitch and roll.
void view_vectors(float the, float psi, float phi, float f[3], float u[3]) {
  const float sp = std::sin(psi * kDeg), cp = std::cos(psi * kDeg);
  const float st = std::sin(the * kDeg), ct = std::cos(the * kDeg);
  const float sf = std::sin(phi * kDeg), cf = std::cos(phi * kDeg);
  any_to_wrl(0, 0, -1, &f[0], &f[1], &f[2], sp, cp, st, ct, sf, cf);
  any_to_wrl(0, 1, 0, &u[0], &u[1], &u[2], sp, cp, st, ct, sf, cf);
}

TEST(CameraArithmetic, ChaseBlendFollowsNoseThenPath) {
  // Heading, path and speed go in. Up to 10 the nose counts alone, from 20 the path alone, and
  // between them the share grows linearly: nose 0, path 90 at 15 gives 45. Nose 350 and path 10 at
  // 15 must give 0, not the plain mean of 180.
  struct row { float h, p, speed, blend; };
  const row rows[] = {{0, 90, 5, 0},   {0, 90, 15, 45},       {0, 90, 25, 90},
                      {179, -179, 15, 0}, {0, 90, 10, 0},     {0, 90, 20, 90},
                      {350, 10, 15, 0}, {340, 10, 25, 10}};
  for (const row& r : rows) {
    EXPECT_NEAR(CAM_chase_blend(r.h, r.p, r.speed), r.blend, 1e-3f)
        << r.h << " " << r.p << " at " << r.speed;
  }
}

// Past the vertical the view reads with heading and roll half round, and the view it gives is
// the same one (checked on the turned vectors, so a mirrored roll would show).
TEST(CameraArithmetic, PitchPastVerticalTurnsHeadingAndRoll) {
  struct row { float the, psi, phi, the2, psi2, phi2; };
  // A pitch of 100 folds to 180 - 100 = 80 while heading and roll gain 180, so 30 and 10 become
  // 210 and 190. Whole turns come off first: 460 is 100, which folds to 80. A pitch of 45 stays,
  // and only heading 370 and roll -190 wrap, to 10 and 170.
  const row rows[] = {{100, 0, 0, 80, 180, 180},  {-100, 0, 0, -80, 180, 180},
                      {100, 30, 10, 80, 210, 190}, {45, 370, -190, 45, 10, 170},
                      {460, 0, 0, 80, 180, 180}};
  for (const row& r : rows) {
    float t = r.the, p = r.psi, f = r.phi;
    CAM_normalise_angles(&t, &p, &f);
    EXPECT_NEAR(t, r.the2, 1e-3f) << r.the;
    EXPECT_NEAR(p, r.psi2, 1e-3f) << r.the;
    // Roll is compared modulo 360, because 180 and -180 are the same attitude and either is a
    // right answer.
    EXPECT_NEAR(std::remainder(f - r.phi2, 360.0f), 0.0f, 1e-3f) << r.the;
    float f1[3], u1[3], f2[3], u2[3];
    view_vectors(r.the, r.psi, r.phi, f1, u1);
    view_vectors(t, p, f, f2, u2);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(f1[i], f2[i], 1e-4f) << r.the;
      EXPECT_NEAR(u1[i], u2[i], 1e-4f) << r.the;
    }
  }
  // Only the return matters here. Taking 360 off 1e30f leaves the float unchanged, so a loop that
  // subtracts turns until the angle is in range would hang.
  float t = NAN, p = INFINITY, f = 1e30f;
  CAM_normalise_angles(&t, &p, &f);  // ends
}

TEST(CameraArithmetic, ZoomEasesExponentiallyWithinItsRange) {
  // The step is 6 per second times the current zoom: 1 + 6 * 0.05 * 1 = 1.3.
  EXPECT_NEAR(CAM_ease_zoom(1.0f, 1000.0f, 0.05f), 1.3f, 1e-5f);
  float act = 1.0f;
  // Growth is capped at 30 percent a pass, so reaching 1000 from 1 takes at least 27 passes. The
  // 200 leave ample room, and the end value must then be the request itself rather than something
  // just short of it.
  for (int i = 0; i < 200; ++i) {
    const float next = CAM_ease_zoom(act, 1000.0f, 0.05f);
    EXPECT_LE(next - act, 6.0f * 0.05f * act * 1.0001f);
    act = next;
  }
  EXPECT_FLOAT_EQ(act, 1000.0f);
  // The eased zoom stays within 1 and 50000 whatever is requested: a request of 0.2 leaves it at
  // 1, and one of ten million leaves it at 50000.
  EXPECT_FLOAT_EQ(CAM_ease_zoom(1.0f, 0.2f, 0.05f), 1.0f);
  EXPECT_FLOAT_EQ(CAM_ease_zoom(50000.0f, 1.0e7f, 0.05f), 50000.0f);
  EXPECT_FLOAT_EQ(CAM_ease_zoom(2.0f, 1000.0f, 0.0f), 2.0f);  // paused
}

TEST(CameraArithmetic, IslandEyeOfALevelCarrierHeadingEast) {
  float e[3];
  // The eye sits 28 to the right, 35 up and 11 aft of the ship's origin. Heading east, right is
  // south (+z) and aft is west (-x), which gives 1000 - 11 and 2000 + 28. The second call, heading
  // north, shows the offset unturned.
  CAM_island_eye(1000, 0, 2000, 90, 0, 0, e);
  EXPECT_NEAR(e[0], 1000 - 11, 1e-3f);
  EXPECT_NEAR(e[1], 35, 1e-3f);
  EXPECT_NEAR(e[2], 2000 + 28, 1e-3f);
  CAM_island_eye(0, 0, 0, 0, 0, 0, e);
  EXPECT_NEAR(e[0], 28, 1e-3f);
  EXPECT_NEAR(e[2], 11, 1e-3f);
}

// The first chase starts at the target and moves out at 1/s towards the raised orbit distance;
// each pass eases once.
TEST_F(Camera, FirstChaseStartsAtTheTarget) {
  ren.view_type_act = 1519;
  veh[0].size_tot = 10.0f;
  mnw.prd_FM = 0.1f;
  zoom.Pcirc_psi_rad = zoom.Pcirc_the_rad = 0.0f;
  ZOOM_update_per_frame();
  // The first pass leaves the eye 0.4 out and raises the requested distance to 15 for this
  // aircraft size. The second closes a tenth of the gap, 1/s over 0.1 s: 0.4 + 14.6 * 0.1 = 1.86.
  EXPECT_NEAR(CAMERA_circle_dist(), 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(zoom.Pcirc_dist, 15.0f);
  ZOOM_update_per_frame();
  EXPECT_NEAR(CAMERA_circle_dist(), 0.4f + (15.0f - 0.4f) * 0.1f, 1e-4f);
  // Behind the aircraft heading north: south of it (z larger), level.
  EXPECT_NEAR(ren.view_xyz[0], 100.0f, 1e-3f);
  EXPECT_GT(ren.view_xyz[2], -200.0f);
  EXPECT_NEAR(ren.final_psi, 0.0f, 1e-2f);
}

TEST_F(Camera, ChaseSitsBehindNoseOrPath) {
  struct row { float speed, side_deg; };
  const row rows[] = {{5, 0}, {15, 45}, {25, 90}};
  for (const row& r : rows) {
    defaults();
    ren.view_type_act = 1519;
    zoom.Pcirc_psi_rad = zoom.Pcirc_the_rad = 0.0f;
    zoom.Pcirc_dist = 50.0f;
    // The nose stays at 0 while the path points east, so the side the eye settles on tells how
    // much each of them counts at this speed.
    flt[0].h_path = 90.0f;
    flt[0].V_msc = r.speed;
    mnw.prd_FM = 0.5f;
    // Thirty simulated seconds at an easing rate of 1/s. Half the gap goes in each 0.5 s pass, so
    // nothing measurable is left of the start at the target.
    for (int i = 0; i < 60; ++i) ZOOM_update_per_frame();
    // Offsets from the aircraft at x 100, z -200. For a blended heading of 90 the eye is to the
    // west, so dx is negative, dz is near 0 and atan2(-dx, dz) gives 90.
    const float dx = ren.view_xyz[0] - 100.0f, dz = ren.view_xyz[2] + 200.0f;
    // The eye lies opposite the blended heading; the view looks along it.
    EXPECT_NEAR(std::atan2(-dx, dz) / kDeg, r.side_deg, 0.5f) << r.speed;
    EXPECT_NEAR(ren.final_psi, r.side_deg, 0.5f) << r.speed;
  }
}

TEST_F(Camera, WeaponOrbitFollowsTheLastWeaponInFlight) {
  ren.view_type_act = 1540;
  // Puts a weapon in flight by setting type, free_flyer and action_mode, which defaults() clears
  // in each slot. The velocity points north so that the orbit has a direction to follow.
  auto fly = [](int i, float x) {
    wpn_struct& w = veh[0].wpn[i];
    w.type = 8, w.free_flyer = 1, w.action_mode = 1;
    w.x = x, w.y = 300.0f, w.z = 0.0f, w.vx = 0.0f, w.vy = 0.0f, w.vz = -100.0f;
  };
  ZOOM_update_per_frame();
  EXPECT_EQ(ren.wpn_to_track, -1);
  fly(3, 1000.0f);
  fly(7, 2000.0f);
  ZOOM_update_per_frame();
  EXPECT_EQ(ren.wpn_to_track, 7);
  // A weapon with a broken position is no target; the slot past the 24 never is.
  veh[0].wpn[7].x = NAN;
  fly(24, 3000.0f);
  ZOOM_update_per_frame();
  EXPECT_EQ(ren.wpn_to_track, 3);
  EXPECT_TRUE(std::isfinite(ren.view_xyz[0]) && std::isfinite(ren.final_psi));
  // Leaving the weapon view has to drop the tracked index, even though weapon 3 is still flying.
  ren.view_type_act = 1520;
  ZOOM_update_per_frame();
  EXPECT_EQ(ren.wpn_to_track, -1);
}

TEST_F(Camera, ProgramWindowKeepsTheEyeAboveGroundLookingAtTheAircraft) {
  mnw.top_win = 5;
  // The eye starts 30 below the ground and 1000 south of the aircraft. Only its height may change,
  // and with the aircraft 500 up the view has to look north and upwards.
  ren.view_xyz[0] = 100.0f, ren.view_xyz[1] = -30.0f, ren.view_xyz[2] = 800.0f;
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(ren.view_xyz[0], 100.0f);
  EXPECT_FLOAT_EQ(ren.view_xyz[2], 800.0f);
  EXPECT_NEAR(ren.view_xyz[1], 1.7f, 1e-4f);  // no scenery loaded: the ground is at 0
  EXPECT_NEAR(ren.final_psi, 0.0f, 1e-2f);    // north, towards the aircraft
  EXPECT_GT(ren.final_the, 0.0f);
}

// What the hook returns: 0 means it has filled in the camera, 1 means it declines and the built-in
// camera runs.
int g_hook_answer = 1;
// Declared ahead of its definition because plugin_hook calls it.
void plugin_camera(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zm);
int plugin_hook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zm) {
  if (g_hook_answer == 0) plugin_camera(x, y, z, the, psi, phi, zm);
  return g_hook_answer;
}
void plugin_camera(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zm) {
  *x = 11, *y = 22, *z = 33, *the = 5, *psi = 123, *phi = -7, *zm = 3;
}

TEST_F(Camera, PluginCameraSetsEyeAnglesAndZoom) {
  render_hooks_struct h;
  h.camera_hook = plugin_hook;
  RENDER_set_hooks(h);
  g_hook_answer = 0;
  // The look angles are still worked out while a plugin holds the camera: view 1506 looks 45 to
  // the right and the offset adds 4, hence a cockpit_psi of 49 beside a final_psi of 123.
  ren.off_lat_deg = 4.0f;
  ren.view_type_act = 1506;
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(ren.view_xyz[0], 11);
  EXPECT_FLOAT_EQ(ren.view_xyz[1], 22);
  EXPECT_FLOAT_EQ(ren.view_xyz[2], 33);
  EXPECT_FLOAT_EQ(ren.final_the, 5);
  EXPECT_FLOAT_EQ(ren.final_psi, 123);
  EXPECT_FLOAT_EQ(ren.final_phi, -7);
  // Both the requested and the actual zoom take the plugin's value, so the zoom jumps to 3 instead
  // of easing there.
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 3);
  EXPECT_FLOAT_EQ(zoom.Pact_zoom, 3);
  EXPECT_FLOAT_EQ(ren.cockpit_psi, 49.0f);
  // Answering 1 leaves the built-in camera: the pilot's eye at the aircraft.
  g_hook_answer = 1;
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(ren.view_xyz[0], 100);
  EXPECT_FLOAT_EQ(ren.view_xyz[2], -200);
  EXPECT_NEAR(ren.final_psi, 49.0f, 1e-3f);
}

// Claims the camera but gives a broken x and leaves the other outputs untouched.
int nan_hook(float* x, float*, float*, float*, float*, float*, float*) {
  *x = NAN;
  return 0;
}

TEST_F(Camera, NonFiniteEyeFromPluginOrNetworkKeepsThePreviousEye) {
  ren.view_xyz[0] = 5, ren.view_xyz[1] = 6, ren.view_xyz[2] = 7;
  render_hooks_struct h;
  h.camera_hook = nan_hook;
  RENDER_set_hooks(h);
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(ren.view_xyz[0], 5);
  RENDER_reset_hooks();
  // With getting_camera set, the eye already in view_xyz is taken as it stands. The pass at 40,
  // 41, 42 makes that the last good eye, and it is what an infinite height then falls back to.
  net.getting_camera = 1;
  ren.view_xyz[0] = 40, ren.view_xyz[1] = 41, ren.view_xyz[2] = 42;
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(ren.view_xyz[0], 40);
  EXPECT_FLOAT_EQ(ren.view_xyz[2], 42);
  ren.view_xyz[1] = INFINITY;
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(ren.view_xyz[1], 41);
}

// The hook lambda captures nothing, so the codes it receives are collected here. The case clears
// the list first because it outlives a single run.
std::vector<int> g_menus;
TEST_F(Camera, NetworkRolesForceTheirViews) {
  render_hooks_struct h;
  h.handle_menu = [](int code) { g_menus.push_back(code); };
  RENDER_set_hooks(h);
  g_menus.clear();
  net.use_ip[14] = 1;
  ZOOM_update_per_frame();
  // The hook only records the code, so the case makes the switch itself. With the view already at
  // 1525 the next pass must not ask again, which is why the list still holds one entry.
  ren.view_type_act = 1525;
  ZOOM_update_per_frame();
  EXPECT_EQ(g_menus, std::vector<int>{1525});
  net.use_ip[14] = 0, net.use_ip[15] = 1;
  ZOOM_update_per_frame();
  EXPECT_EQ(g_menus, (std::vector<int>{1525, 1500}));
  RENDER_reset_hooks();
  ZOOM_update_per_frame();  // unbound: nothing
}

// Builds an airport with just the parts asked for. twr is both the switch and the tower height;
// the others only switch their part on. Each part has its own position, so a test can tell which
// one the eye chose.
vec_apt_struct airport(float twr, float bcn, bool sta, bool rwy) {
  vec_apt_struct a;
  a.ele = 0.0f;
  if (twr) a.twr_lat = 34.1f, a.twr_lon = -117.2f, a.twr_hgt = twr;
  if (bcn) a.bcn_lat = 34.11f, a.bcn_lon = -117.21f;
  if (sta) a.sta.push_back({34.12f, -117.22f, 0.0f, "ramp"});
  if (rwy) {
    vec_rwy_struct r{};
    r.lat = 34.13f, r.lon = -117.23f, r.len = 1000.0f, r.psi_true = 60.0f;
    r.num_str[0] = '0', r.num_str[1] = '6';
    a.rwy.push_back(r);
  }
  return a;
}

TEST_F(Camera, TowerEyeAtTowerBeaconStartOrRunway) {
  struct row { vec_apt_struct apt; float lat, lon, hgt; };
  // Each row lacks the part the row before it used, which walks down the order of choice: tower at
  // its own height, beacon at 17.5, start at 1.8, runway at 1.8.
  const row rows[] = {{airport(30, 1, 1, 1), 34.1f, -117.2f, 30},
                      {airport(0, 1, 1, 1), 34.11f, -117.21f, 17.5f},
                      {airport(0, 0, 1, 1), 34.12f, -117.22f, 1.8f},
                      {airport(0, 0, 0, 1), 34.13f, -117.23f, 1.8f}};
  for (const row& r : rows) {
    defaults();
    // Bound after defaults(), which would otherwise reset it. With boats off, only the airport can
    // supply the eye.
    boats_drawn(0);
    vec_apt = {r.apt};
    msc.loc_apt_wrl = 0;
    ren.view_type_act = 1516;
    mnw.prd_FM = 1.0f;  // the eye reaches the point in one pass
    ZOOM_update_per_frame();
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, r.hgt);
    EXPECT_NEAR(ren.view_xyz[0], x, 0.5) << r.hgt;
    EXPECT_NEAR(ren.view_xyz[2], z, 0.5) << r.hgt;
    EXPECT_NEAR(ren.view_xyz[1], std::max(r.hgt, 1.7f), 1e-3) << r.hgt;
  }
  // With no airport, or one with nothing to stand on, the eye stays.
  for (int apt : {-1, 0, 5}) {
    defaults();
    boats_drawn(0);
    vec_apt = {airport(0, 0, 0, 0)};
    msc.loc_apt_wrl = apt;
    ren.view_type_act = 1516;
    ren.view_xyz[0] = 70, ren.view_xyz[1] = 90, ren.view_xyz[2] = 80;
    ZOOM_update_per_frame();
    EXPECT_FLOAT_EQ(ren.view_xyz[0], 70) << apt;
    EXPECT_FLOAT_EQ(ren.view_xyz[1], 90) << apt;
  }
}

TEST_F(Camera, TowerEyeOnTheNearerCarrierIsland) {
  boats_drawn(1);
  vec_apt = {airport(30, 0, 0, 0)};
  msc.loc_apt_wrl = 0;
  // Only this carrier is moved in, 200 east and 50 north of... the aircraft's z. The period is
  // still 0.05 s, so one pass landing exactly on the island shows that this eye is set directly
  // and not eased.
  env.boat_x[0] = 300, env.boat_y[0] = 0, env.boat_z[0] = -250;
  env.boat_psi[0] = 90, env.boat_the[0] = 0, env.boat_phi[0] = 0;
  ren.view_type_act = 1516;
  ZOOM_update_per_frame();
  EXPECT_NEAR(ren.view_xyz[0], 300 - 11, 1e-3f);
  EXPECT_NEAR(ren.view_xyz[1], 35, 1e-3f);
  EXPECT_NEAR(ren.view_xyz[2], -250 + 28, 1e-3f);
  // A rolling, pitching carrier keeps the island eye on the turned offset.
  env.boat_phi[0] = 5, env.boat_the[0] = -3;
  ZOOM_update_per_frame();
  float e[3];
  CAM_island_eye(300, 0, -250, 90, -3, 5, e);
  EXPECT_NEAR(ren.view_xyz[0], e[0], 1e-3f);
  EXPECT_NEAR(ren.view_xyz[1], e[1], 1e-3f);
}

TEST_F(Camera, FixedLooksAndLookDown) {
  struct row { int view; float psi, the; };
  // The look down of -10 adds to each look's own pitch: 1512 has 30 and gives 20, 1514 has -90 and
  // gives -100. The orbit views 1519 and 1520 ignore it and stay at 0.
  const row rows[] = {{1500, 0, -10},  {1505, -45, -10}, {1506, 45, -10}, {1507, -90, -10},
                      {1508, 90, -10}, {1509, -135, -10}, {1510, 135, -10}, {1511, 180, -10},
                      {1512, -45, 20}, {1513, 45, 20},    {1514, 0, -100},  {1515, 0, -10},
                      {1519, 0, 0},    {1520, 0, 0}};
  for (const row& r : rows) {
    defaults();
    ren.view_type_act = r.view;
    // Request and actual value are set alike, so the easing within the pass has nothing to move.
    zoom.Pact_lookdown = zoom.Preq_lookdown = -10.0f;
    ZOOM_update_per_frame();
    EXPECT_FLOAT_EQ(ren.cockpit_psi, r.psi) << r.view;
    EXPECT_FLOAT_EQ(ren.cockpit_the, r.the) << r.view;
  }
}

TEST_F(Camera, FrustumRatios) {
  ren.view_type_act = 1519;
  ZOOM_update_per_frame();
  // The half width is FOV / 90 = 60 / 90 = 0.6667.
  EXPECT_NEAR(mnw.x1_rat, -0.6667f, 1e-3f);
  EXPECT_NEAR(mnw.x2_rat, 0.6667f, 1e-3f);
  // Other views centre on the screen: the rectangle 0..768 around 384 gives ±FOV/90.
  EXPECT_NEAR(mnw.y1_rat, -0.6667f, 1e-3f);
  EXPECT_NEAR(mnw.y2_rat, 0.6667f, 1e-3f);
  // A panel view centres on the panel's HUD line as scrolled.
  ren.view_type_act = 1507;
  // View 1507 uses slot 6. Its HUD line at 500 less the scroll of 116 lands on 384, the middle of
  // the screen, so the expected ratio is again -0.6667. The scroll already equals its target and
  // therefore stays put during the pass.
  veh[0].HUD_ctr_y[6] = 500.0f;
  zoom.Pscroll_mode = 1;
  zoom.Pscroll_CTR[6] = 116.0f;
  zoom.Pscroll_pix = 116.0f;
  ZOOM_update_per_frame();
  EXPECT_NEAR(mnw.y1_rat, (0.0f - 384.0f) / 768.0f * 2.0f * 60.0f / 90.0f, 1e-4f);
  // Two dome renders shift both x ratios.
  ren.view_type_act = 1519;
  ren.elum_renders = 2;
  ZOOM_update_per_frame();
  // The shift is 256 / 1024 * 0.5 = 0.125, added to both sides, so the frustum moves sideways and
  // keeps its width.
  const float os = (1024.0f - 768.0f) / 1024.0f * 0.5f;
  EXPECT_NEAR(mnw.x1_rat, -0.6667f + os, 1e-3f);
  EXPECT_NEAR(mnw.x2_rat, 0.6667f + os, 1e-3f);
}

TEST_F(Camera, CockpitArrayOfEachView) {
  struct row { int view, lites, art8, slot; };
  // Looks to the same side share a slot, such as 1505 and 1512. Slot 8 replaces slot 0 only in the
  // forward view with the lights on and its art present; without that art the view falls back to
  // 0, and the other views ignore the lights.
  const row rows[] = {{1505, 0, 1, 7}, {1512, 0, 1, 7}, {1507, 0, 1, 6}, {1509, 0, 1, 5},
                      {1511, 0, 1, 4}, {1510, 0, 1, 3}, {1508, 0, 1, 2}, {1506, 0, 1, 1},
                      {1513, 0, 1, 1}, {1500, 0, 1, 0}, {1500, 1, 1, 8}, {1500, 1, 0, 0},
                      {1514, 1, 1, 0}, {1519, 1, 1, 0}, {1541, 1, 1, 0}, {1516, 0, 1, 0}};
  for (const row& r : rows) {
    ren.view_type_act = r.view;
    skyc.cockpit_lites_on_priv = r.lites;
    ren.view_bmp_avail[8] = r.art8;
    EXPECT_EQ(return_cockpit_array(), r.slot) << r.view << " " << r.lites;
  }
}

TEST_F(Camera, PanelScrollEasesToTheSlotTarget) {
  ren.view_type_act = 1500;
  skyc.cockpit_lites_on_priv = 1;
  zoom.Pscroll_mode = 2;
  // Lights on in the forward view select slot 8, and mode 2 takes its target from Pscroll_DN. At a
  // rate of 4/s over 0.1 s the scroll covers 40 of the 100.
  zoom.Pscroll_DN[8] = 100.0f;
  mnw.prd_FM = 0.1f;
  ZOOM_update_per_frame();
  EXPECT_NEAR(zoom.Pscroll_pix, 40.0f, 1e-4f);
  // The 3-D cockpit in a look with no art uses the forward slot.
  veh[0].cockpit_M_inn = 3;
  veh[0].plot_OBJ7_cock[1] = 1;
  mnw.xy_scale = 1.0f;
  ren.view_type_act = 1507;
  // With the art of slot 6 gone the look falls back to the forward slot, which is 8 and not 0
  // because the lights are still on.
  ren.view_bmp_avail[6] = 0;
  EXPECT_EQ(return_cockpit_array(), 8);
  // A scroll mode out of range has no target and does not ease.
  zoom.Pscroll_mode = 7;
  zoom.Pscroll_pix = 12.0f;
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(zoom.Pscroll_pix, 12.0f);
}

TEST_F(Camera, PausedFrameFreezesEveryEasing) {
  ren.view_type_act = 1519;
  mnw.prd_FM = 0.0f;
  // Each target is set away from its current value, so a step that ignored the zero period would
  // show.
  zoom.Preq_zoom = 5.0f;
  zoom.Preq_lookdown = -10.0f;
  zoom.Pscroll_mode = 1, zoom.Pscroll_CTR[0] = 50.0f;
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(zoom.Pact_zoom, 1.0f);
  EXPECT_FLOAT_EQ(zoom.Pscroll_pix, 0.0f);
  EXPECT_FLOAT_EQ(CAMERA_circle_dist(), 0.0f);
  // The orbit distance is still 0, so the eye sits on its target and has no direction to it. The
  // heading must come out as a number all the same.
  EXPECT_TRUE(std::isfinite(ren.final_psi));
}

TEST_F(Camera, EditorCameraDoesNothing) {
  app_program = PROG_HULLCRAFT;
  const ren_struct before = ren;
  zoom.Preq_zoom = 5.0f;
  ZOOM_update_per_frame();
  EXPECT_FLOAT_EQ(zoom.Pact_zoom, 1.0f);
  EXPECT_EQ(ren.view_xyz[0], before.view_xyz[0]);
  // defaults() does not write x1_rat, so the copy taken in SetUp is the value to compare with.
  EXPECT_EQ(mnw.x1_rat, s_mnw_.x1_rat);
}

TEST_F(Camera, ElevationsOverEmptyScenery) {
  // Earth's sphere, so that heights above it mean something.
  const float planet_rad_was = con.planet_rad;
  // The fixture saves only degtorad from con, so this case restores the radius itself at its end.
  con.planet_rad = 6378145.0f;
  ren.view_type_act = 1519;
  ZOOM_update_per_frame();
  double lat, lon, ele;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]);
  EXPECT_NEAR(ren.view_ele_msl, ele, 0.01);
  // No ground loaded: the query answers the sea-level sphere, and over the sea both agree.
  EXPECT_NEAR(ren.view_ele_agl, ren.view_ele_msl, 0.01);
  con.planet_rad = planet_rad_was;
}

}  // namespace

namespace {

using Commands = Camera;

// Commands is another name for the Camera fixture, so these cases get the same saved records and
// defaults under their own suite name.
TEST_F(Commands, LookDownStepsAndResets) {
  // Each poke looks 5 further down, and the one after -15 goes back to 0.
  for (float expect : {-5.0f, -10.0f, -15.0f, 0.0f}) {
    ZOOM_poke_view(1501);
    EXPECT_FLOAT_EQ(zoom.Preq_lookdown, expect);
  }
  ZOOM_poke_view(1501);
  zoom.Pact_lookdown = -3.0f;
  // Outside the cockpit the same command clears both the request and the eased value at once, and
  // does not change the view.
  ren.view_type_act = 1519;
  ZOOM_poke_view(1501);
  EXPECT_FLOAT_EQ(zoom.Preq_lookdown, 0.0f);
  EXPECT_FLOAT_EQ(zoom.Pact_lookdown, 0.0f);
  EXPECT_EQ(ren.view_type_act, 1519);
}

TEST_F(Commands, OnlyViewCodesSwitch) {
  // Codes around and between the view ranges. A zoom of 4 and mouse look on are what a switch
  // would reset, so finding them unchanged proves that none took place.
  for (int code : {1501, 1502, 1503, 1504, 1526, 1539}) {
    defaults();
    ren.view_type_act = 1500;
    zoom.Preq_zoom = zoom.Pact_zoom = 4.0f;
    zoom.Preq_lookdown = zoom.Pact_lookdown = -5.0f;
    ren.mouse_look = 1;
    ZOOM_poke_view(code);
    EXPECT_EQ(ren.view_type_act, 1500) << code;
    EXPECT_FLOAT_EQ(zoom.Pact_zoom, 4.0f) << code;
    EXPECT_EQ(ren.mouse_look, 1) << code;
  }
  ZOOM_poke_view(1541);
  EXPECT_EQ(ren.view_type_act, 1541);
  // Poking 1541 while it is the current view leaves it again for 1500.
  ZOOM_poke_view(1541);
  EXPECT_EQ(ren.view_type_act, 1500);
}

TEST_F(Commands, SwitchResetsZoomAndScrollOfTheViewLeft) {
  ren.view_type_act = 1508;
  // Slot 2 belongs to 1508, the view being left. The scroll must take its centre of 77 and not
  // that of slot 7, which 1505 uses.
  zoom.Pscroll_CTR[2] = 77.0f;
  zoom.Preq_zoom = zoom.Pact_zoom = 8.0f;
  zoom.Pscroll_mode = 0;
  ren.joy_look = ren.mouse_look = 1;
  ZOOM_poke_view(1505);
  EXPECT_EQ(ren.view_type_act, 1505);
  EXPECT_FLOAT_EQ(zoom.Pscroll_pix, 77.0f);
  EXPECT_EQ(zoom.Pscroll_mode, 1);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 1.0f);
  EXPECT_FLOAT_EQ(zoom.Pact_zoom, 1.0f);
  EXPECT_EQ(ren.joy_look + ren.mouse_look, 0);
  zoom.Pcirc_psi_rad = zoom.Pcirc_the_rad = 1.0f;
  ZOOM_poke_view(1519);
  EXPECT_EQ(zoom.Pcirc_psi_rad + zoom.Pcirc_the_rad, 0.0f);
}

TEST_F(Commands, RunwayViewSpotsTheNearestEndAvoidingTaxiways) {
  vec_apt_struct a = airport(0, 0, 0, 1);
  vec_rwy_struct taxi = a.rwy[0];
  // The taxiway is marked by an 'x' in its number and put first in the list, so picking the first
  // entry, or ignoring the mark, would give the wrong spot.
  taxi.num_str[0] = 'x';
  taxi.lat += 0.001f;
  a.rwy.insert(a.rwy.begin(), taxi);
  vec_apt = {a};
  msc.loc_apt_wrl = 0;
  double cx, cy, cz;
  xdob_xyz_with_latlonel(&cx, &cy, &cz, 34.13, -117.23, 0.0);
  // The aircraft far out along the heading 60 from the centre: the end ahead is nearer.
  flt[0].dob_x = cx + 5000 * std::sin(60 * kDeg);
  flt[0].dob_z = cz - 5000 * std::cos(60 * kDeg);
  ZOOM_poke_view(1517);
  EXPECT_EQ(ren.view_type_act, 1517);
  // Half of the 1000 length less 5 puts the spot 495 from the centre, just inside the runway end.
  // North is -z, hence the minus on the cosine.
  EXPECT_NEAR(zoom.Pspot_x, cx + 495 * std::sin(60 * kDeg), 0.05);
  EXPECT_NEAR(zoom.Pspot_z, cz - 495 * std::cos(60 * kDeg), 0.05);
  EXPECT_FLOAT_EQ(zoom.Pspot_y, 0.0f);
  // Only taxiways, or no airport: the spot keeps x and z and takes the ground's height.
  for (int apt : {0, -1, 3}) {
    vec_apt = {airport(0, 0, 0, 0)};
    vec_apt[0].rwy.push_back(taxi);
    msc.loc_apt_wrl = apt;
    zoom.Pspot_x = 12, zoom.Pspot_y = 99, zoom.Pspot_z = 34;
    ZOOM_poke_view(1517);
    EXPECT_FLOAT_EQ(zoom.Pspot_x, 12) << apt;
    EXPECT_FLOAT_EQ(zoom.Pspot_z, 34) << apt;
    EXPECT_FLOAT_EQ(zoom.Pspot_y, 0) << apt;
  }
}

TEST_F(Commands, SpotViewsAheadAndMoving) {
  struct row { float size_x, speed; };
  const row rows[] = {{4, 20}, {4, 400}};
  for (const row& r : rows) {
    veh[0].size_x = r.size_x;
    flt[0].V_msc = r.speed;
    flt[0].vx = 0, flt[0].vy = 0, flt[0].vz = -r.speed;
    // The offset grows with size or speed, whichever asks for more: 1.5 * 4 = 6 at speed 20, but
    // 0.05 * 400 = 20 at speed 400. The spot also leads the aircraft by four seconds of flight, so
    // the first row expects z = -200 - 80 + 6 = -274.
    const float d = std::max(1.5f * r.size_x, 0.05f * r.speed);
    ZOOM_poke_view(1521);
    EXPECT_FLOAT_EQ(zoom.Pspot_x, 100 + d);
    EXPECT_FLOAT_EQ(zoom.Pspot_y, 500 + d);
    EXPECT_FLOAT_EQ(zoom.Pspot_z, -200 - 4 * r.speed + d);
  }
  // The moving spot takes over the aircraft's velocity, so 10 over 0.1 s carries the eye 1 along
  // x. The paused flag has to stop it even though prd_FM is still 0.1.
  flt[0].vx = 10, flt[0].vy = 0, flt[0].vz = 0;
  ZOOM_poke_view(1522);
  const float x0 = ren.view_xyz[0];
  EXPECT_FLOAT_EQ(zoom.Pspot_vx, 10);
  mnw.prd_FM = 0.1f;
  ZOOM_update_per_frame();
  EXPECT_NEAR(ren.view_xyz[0], x0 + 1.0f, 1e-4f);
  mnw.paused = 1;
  ZOOM_update_per_frame();
  EXPECT_NEAR(ren.view_xyz[0], x0 + 1.0f, 1e-4f);
}

TEST_F(Commands, TwoDimensionalMapZoomAndPan) {
  mnw.top_win = 16;
  // The region is 2000 deep in z and 6000 wide in x. The pan of 100 is a tenth of the depth
  // divided by the zoom of 2; working from the width would give 300.
  env.reg_z1_mtr = -1000, env.reg_z2_mtr = 1000, env.reg_x1_mtr = -3000, env.reg_x2_mtr = 3000;
  zoom.Pmap_zoom = 2;
  ZOOM_poke_zoom(31745);
  EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 2.2f);
  ZOOM_poke_zoom(50004);  // the turbo zoom zooms like the plain one
  EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 2.42f);
  zoom.Pmap_zoom = 2;
  ZOOM_poke_zoom(31744);
  EXPECT_FLOAT_EQ(zoom.Pmap_osx_mtr, 100);
  ZOOM_poke_zoom(50000);
  EXPECT_FLOAT_EQ(zoom.Pmap_osz_mtr, -10);
  for (int i = 0; i < 100; ++i) ZOOM_poke_zoom(32000);
  EXPECT_FLOAT_EQ(zoom.Pmap_osz_mtr, 1000);
  // One step out would go below 1, so the zoom stops there and both offsets return to 0, since the
  // whole map is in view again.
  zoom.Pmap_zoom = 1.05f;
  ZOOM_poke_zoom(31746);
  EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 1);
  EXPECT_FLOAT_EQ(zoom.Pmap_osx_mtr + zoom.Pmap_osz_mtr, 0);
  zoom.Pmap_zoom = 49000;
  ZOOM_poke_zoom(31745);
  EXPECT_FLOAT_EQ(zoom.Pmap_zoom, 50000);
}

TEST_F(Commands, ThreeDimensionalMapAndWorldWindow) {
  mnw.top_win = 18;
  mnw.map_is_3d = 1;
  mnw.prd_UI = 0.1f;
  // A step of 0.1 would take the pitch below zero, so it stops at one degree. Stepping the other
  // way stops at 0.45 pi, which is 81 degrees.
  zoom.Pmap3_the_rad = 0.01f;
  ZOOM_poke_zoom(32000);
  EXPECT_FLOAT_EQ(zoom.Pmap3_the_rad, con.degtorad);
  for (int i = 0; i < 100; ++i) ZOOM_poke_zoom(50000);
  EXPECT_NEAR(zoom.Pmap3_the_rad, 0.45f * 3.14159265f, 1e-5f);
  // A turn of 0.1 past zero wraps by a full circle, so the heading stays positive.
  zoom.Pmap3_psi_rad = 0.05f;
  ZOOM_poke_zoom(31744);
  EXPECT_NEAR(zoom.Pmap3_psi_rad, 0.05f - 0.1f + 2 * 3.14159265f, 1e-5f);
  for (int i = 0; i < 100; ++i) ZOOM_poke_zoom(31745);
  EXPECT_FLOAT_EQ(zoom.Pmap3_zoom, 20);
  mnw.top_win = 17;  // the world window has no one-degree floor
  zoom.Pmap3_zoom = 1;
  zoom.Pmap3_the_rad = 0.0f;
  ZOOM_poke_zoom(32000);
  EXPECT_NEAR(zoom.Pmap3_the_rad, -0.1f, 1e-6f);
}

TEST_F(Commands, OrbitAndRegularViews) {
  ren.view_type_act = 1520;
  zoom.Pcirc_dist = 10;
  mnw.prd_FM = 0.1f;
  zoom.Pcirc_the_rad = 0;
  ZOOM_poke_zoom(32256);
  // The angle moves at 0.4 radians per second, 0.04 in this pass. Zooming in shortens the distance
  // at 4/s: 10 * (1 - 0.4) = 6.
  EXPECT_NEAR(zoom.Pcirc_the_rad, 0.04f, 1e-6f);
  ZOOM_poke_zoom(31745);
  EXPECT_NEAR(zoom.Pcirc_dist, 6.0f, 1e-5f);
  struct row { int view, code; float zoom; int mode; };
  // Zooming in multiplies the request by 1.5 and out by 0.75. Codes 32256 and 32000 select scroll
  // modes 0 and 2 in the panel views, while 1515 has no panel scroll and keeps mode 1.
  const row rows[] = {{1500, 31745, 1.5f, 1}, {1500, 50005, 0.75f, 1}, {1500, 32256, 1, 0},
                      {1507, 32000, 1, 2},    {1515, 32000, 1, 1},     {1500, 50000, 1, 1},
                      {1517, 31745, 1.5f, 1}, {1521, 31746, 0.75f, 1}};
  for (const row& r : rows) {
    ren.view_type_act = r.view;
    zoom.Preq_zoom = 1;
    zoom.Pscroll_mode = 1;
    ZOOM_poke_zoom(r.code);
    EXPECT_FLOAT_EQ(zoom.Preq_zoom, r.zoom) << r.view << " " << r.code;
    EXPECT_EQ(zoom.Pscroll_mode, r.mode) << r.view << " " << r.code;
  }
}

TEST_F(Commands, FreeCameraLettersAndClamps) {
  ren.view_type_act = 1541;
  // The sines and cosines of a level view to the north are set by hand because no camera pass runs
  // here. Forward is then -z and right is +x.
  ren.sin_final_psi = 0, ren.cos_final_psi = 1, ren.sin_final_the = 0, ren.cos_final_the = 1;
  ren.sin_final_phi = 0, ren.cos_final_phi = 1;
  struct row { int code; float dx, dy, dz; };
  // A small letter moves 100 and a capital 1000. Letters without a direction and the ordinary zoom
  // and pan codes must not move the viewer.
  const row rows[] = {{'w', 0, 0, -100}, {'W', 0, 0, -1000}, {'s', 0, 0, 100},
                      {'a', -100, 0, 0}, {'D', 1000, 0, 0},  {'r', 0, 100, 0},
                      {'f', 0, -100, 0}, {'q', 0, 0, 0},     {32000, 0, 0, 0},
                      {50002, 0, 0, 0},  {50003, 0, 0, 0},   {31745, 0, 0, 0}};
  for (const row& r : rows) {
    ren.viewer_x = 0, ren.viewer_y = 500, ren.viewer_z = 0;
    ZOOM_poke_zoom(r.code);
    EXPECT_NEAR(ren.viewer_x, r.dx, 1e-3f) << r.code;
    EXPECT_NEAR(ren.viewer_y, 500 + r.dy, 1e-3f) << r.code;
    EXPECT_NEAR(ren.viewer_z, r.dz, 1e-3f) << r.code;
  }
  // Both moves overshoot: 49900 + 1000 stops at the region edge of 50000, and 1000 down from 50
  // stops 1.75 above the ground at 0.
  ren.viewer_x = 49900, ren.viewer_y = 50, ren.viewer_z = 0;
  ZOOM_poke_zoom('D');
  EXPECT_FLOAT_EQ(ren.viewer_x, 50000);
  ZOOM_poke_zoom('F');
  EXPECT_FLOAT_EQ(ren.viewer_y, 1.75f);
}

TEST_F(Commands, EditorZoomScalesTheRequest) {
  app_program = PROG_HULLCRAFT;
  zoom.Preq_zoom = 1;
  ZOOM_poke_zoom(31745);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 1.5f);
  ZOOM_poke_zoom(50005);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 1.125f);
  zoom.Preq_zoom = 900;
  ZOOM_poke_zoom(50004);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 1000);
  zoom.Preq_zoom = 0.0011f;
  ZOOM_poke_zoom(31746);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 0.001f);
}

}  // namespace
