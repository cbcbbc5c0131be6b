// Network aircraft: the slot a sender's aircraft flies in, the position messages steering a slot
// towards the received state, the aircraft file a peer names, and the snapshot message. The
// handlers are called on records filled here (host order); the wire form of the camera goes
// through the dispatcher from a loopback sender.
#include "io/net_aircraft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/load_plane.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/geo_convert.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/net_listen.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "platform/udp_socket.h"
#include "shell/service_hooks.h"
#include "tests/support/call_record.h"
#include "tests/io/net_fixture.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_peer.h"

namespace {

constexpr double kNaPi = 3.14159265358979323846;
constexpr float kNaNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kNaInf = std::numeric_limits<float>::infinity();

// Near KSBD, where the region below is centred.
constexpr double kNaLat = 34.1, kNaLon = -117.2, kNaEle = 500.0;

struct na_call_struct {
  std::string name;
  std::vector<double> args;
};
std::vector<na_call_struct> g_na_calls;
snap_struct g_na_snap;

io_hooks_struct na_hooks() {
  io_hooks_struct h;
  h.get_random_plane = [](int p) { g_na_calls.push_back({"random", {double(p)}}); };
  // The traffic initialisation clears the slot's flight state, its claim included.
  h.init_flt_p_other_ai = [](int p) {
    g_na_calls.push_back({"traffic", {double(p)}});
    flt[p].ip_from_int = 0;
    flt[p].last_time_rcvd = -9999.0f;
    flt[p].update_type = 1;
  };
  h.flight_start = [](int a, int b) { g_na_calls.push_back({"flight_start", {double(a), double(b)}}); };
  h.snap_recall = [](snap_struct a, snap_struct b, float ratio) {
    g_na_snap = a;
    g_na_calls.push_back({"snap_recall", {ratio, double(std::memcmp(&a, &b, sizeof(a)) == 0)}});
  };
  return h;
}

int na_count(const char* name) {
  int n = 0;
  for (const na_call_struct& c : g_na_calls) n += c.name == name;
  return n;
}

// The attitude quaternion of heading, pitch and roll in degrees, worked in double precision
// from the three turns composed by hand: q = q_heading(z-down axis) * q_pitch * q_roll, in the
// north-east-down frame, scalar first.
void na_euler_quat(double psi, double the, double phi, double q[4]) {
  const double h = psi * kNaPi / 360.0, t = the * kNaPi / 360.0, r = phi * kNaPi / 360.0;
  const double qh[4] = {std::cos(h), 0, 0, std::sin(h)};
  const double qt[4] = {std::cos(t), 0, std::sin(t), 0};
  const double qr[4] = {std::cos(r), std::sin(r), 0, 0};
  auto mul = [](const double a[4], const double b[4], double o[4]) {
    o[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    o[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    o[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    o[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
  };
  double ht[4];
  mul(qh, qt, ht);
  mul(ht, qr, q);
}

veh1_struct na_veh1(int p, double lat, double lon, double ele, float psi, float the, float phi,
                    float gear = 1.0f, float flap = 0.5f, float vect = 0.0f) {
  veh1_struct v{};
  v.p = p;
  const double lle[3] = {lat, lon, ele};
  const float a[3] = {psi, the, phi}, g[3] = {gear, flap, vect};
  std::memcpy(reinterpret_cast<char*>(&v) + offsetof(veh1_struct, lat_lon_ele), lle, sizeof(lle));
  std::memcpy(reinterpret_cast<char*>(&v) + offsetof(veh1_struct, psi_the_phi), a, sizeof(a));
  std::memcpy(reinterpret_cast<char*>(&v) + offsetof(veh1_struct, gear_flap_vect), g, sizeof(g));
  return v;
}

void na_send_veh1(const veh1_struct& v) {
  net_veh1 = v;
  handle_VEH1();
}

void na_local(double lat, double lon, double ele, double* x, double* y, double* z) {
  xdob_xyz_with_latlonel(x, y, z, lat, lon, ele);
}

uint32_t na_ip(const char* dotted) { return PLAT_udp_inet_addr(dotted); }

class NetAircraftTest : public net_region_test_class {
 protected:
  void SetUp() override {
    STANDIN_reset();
    for (int p = 0; p < ACF_SLOTS; ++p) saved_flt_[p] = flt[p];
    saved_veh_.assign(veh, veh + ACF_SLOTS);
    saved_net_ = net;
    saved_ren_ = ren;
    enter_region();
    net = inet_struct{};
    NET_aircraft_reset();
    NET_listen_reset();
    NET_reset_link();
    num_acf_ = 1;
    io_settings_struct s{};
    s.num_acf = &num_acf_;
    IO_bind_settings(s);
    load_plane_settings_struct ls{};
    ls.num_acf = &num_acf_;
    LOAD_bind_settings(ls);
    for (int p = 0; p < ACF_SLOTS; ++p) {
      clear_acf(p);
      clear_flt(p);
      flt[p].ip_from_int = 0;
      flt[p].last_time_rcvd = -9999.0f;
      flt[p].update_type = p == 0 ? 0 : 1;
      flt[p].dob_x = flt[p].dob_y = flt[p].dob_z = 9.9e9;  // parked out of sight
      flt[p].psi = flt[p].the = flt[p].phi = 0.0f;
      flt[p].sin_phi = 0.0f;
      flt[p].cos_phi = 1.0f;
    }
    mnw.real_time = 100.0f;
    mnw.totl_time = 0.0f;
    mnw.top_win = 0;
    g_na_calls.clear();
    IO_set_hooks(na_hooks());
    open_log();
  }
  void TearDown() override {
    IO_set_hooks(io_hooks_struct());
    IO_reset_settings();
    LOAD_reset_settings();
    for (int p = 0; p < ACF_SLOTS; ++p) flt[p] = saved_flt_[p];
    for (int p = 0; p < ACF_SLOTS; ++p) veh[p] = saved_veh_[size_t(p)];
    net = saved_net_;
    ren = saved_ren_;
    leave_region();
    NET_aircraft_reset();
    NET_listen_reset();
    NET_reset_link();
    STANDIN_reset();
    close_log();
  }

  flt_struct saved_flt_[ACF_SLOTS];
  std::vector<veh_struct> saved_veh_;
  inet_struct saved_net_;
  ren_struct saved_ren_;
  int num_acf_ = 1;
};

// ---- VEH1 ---------------------------------------------------------------------------------------

TEST_F(NetAircraftTest, AFarMessageJumpsAndANearOneOnlySteers) {
  num_acf_ = 2;
  // The first message finds the slot parked far away: it jumps, still, with the received
  // attitude.
  na_send_veh1(na_veh1(1, kNaLat, kNaLon, kNaEle, 30.0f, 10.0f, -20.0f, 1.0f, 0.25f, 0.5f));
  double X, Y, Z;
  na_local(kNaLat, kNaLon, kNaEle, &X, &Y, &Z);
  const flt_struct& f = flt[1];
  EXPECT_EQ(f.dob_x, X);
  EXPECT_EQ(f.dob_y, Y);
  EXPECT_EQ(f.dob_z, Z);
  EXPECT_FLOAT_EQ(f.psi, 30.0f);
  EXPECT_FLOAT_EQ(f.the, 10.0f);
  EXPECT_FLOAT_EQ(f.phi, -20.0f);
  for (float v : {f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.Prad, f.Qrad, f.Rrad}) EXPECT_EQ(v, 0.0f);
  double q[4];
  na_euler_quat(30.0, 10.0, -20.0, q);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(f.q[k], q[k], 1e-6) << k;
  EXPECT_EQ(f.update_type, 2);
  EXPECT_FLOAT_EQ(f.fla1_rat, 0.25f);
  EXPECT_FLOAT_EQ(f.fla2_rat, 0.25f);
  EXPECT_FLOAT_EQ(f.vect_rat, 0.5f);

  // Half a second later, the same place with the heading 2 degrees on, while the slot stands
  // 20 m west and 5 m low of it: position and angles stay, velocities and rates steer.
  flt[1].dob_x = X - 20.0;
  flt[1].dob_y = Y - 5.0;
  flt[1].psi = 30.0f;
  flt[1].the = 10.0f;
  flt[1].phi = 0.0f;  // level, as sin_phi 0 and cos_phi 1 say
  mnw.totl_time = 0.5f;
  na_send_veh1(na_veh1(1, kNaLat, kNaLon, kNaEle, 32.0f, 10.0f, 0.0f));
  EXPECT_EQ(flt[1].dob_x, X - 20.0);
  EXPECT_FLOAT_EQ(flt[1].psi, 30.0f);
  // vx = 0.1 x 20 m + 0.99 x 0 m/s; vy = 0.1 x 5.
  EXPECT_NEAR(flt[1].vx, 2.0f, 2e-2);  // the last position is kept in floats
  EXPECT_NEAR(flt[1].vy, 0.5f, 2e-2);
  EXPECT_NEAR(flt[1].vz, 0.0f, 2e-2);
  // Heading: 2 degrees in 0.5 s = 4 deg/s measured, error 2: R = 0.2 + 3.96. The roll went from
  // -20 to 0 in 0.5 s (40 deg/s) with no error left: P = 0.99 x 40.
  EXPECT_NEAR(flt[1].R, 4.16f, 1e-4);
  EXPECT_NEAR(flt[1].Q, 0.0f, 1e-4);
  EXPECT_NEAR(flt[1].P, 39.6f, 1e-3);
  EXPECT_NEAR(flt[1].Rrad, 4.16 * kNaPi / 180.0, 1e-5);

  // A second message in the same instant measures over 0.01 s: one more degree is 100 deg/s.
  na_send_veh1(na_veh1(1, kNaLat, kNaLon, kNaEle, 33.0f, 10.0f, 0.0f));
  EXPECT_NEAR(flt[1].R, 0.1f * 3.0f + 0.99f * 100.0f, 1e-3);

  // 1000.5 m from where the slot stands: it jumps.
  flt[1].dob_x = X - 1000.5;
  flt[1].dob_y = Y;
  flt[1].dob_z = Z;
  mnw.totl_time = 1.0f;
  na_send_veh1(na_veh1(1, kNaLat, kNaLon, kNaEle, 40.0f, 0.0f, 0.0f));
  EXPECT_EQ(flt[1].dob_x, X);
  EXPECT_FLOAT_EQ(flt[1].psi, 40.0f);
  EXPECT_EQ(flt[1].vx, 0.0f);
  EXPECT_EQ(flt[1].R, 0.0f);
  // 999 m: it steers.
  flt[1].dob_x = X - 999.0;
  mnw.totl_time = 2.0f;
  na_send_veh1(na_veh1(1, kNaLat, kNaLon, kNaEle, 40.0f, 0.0f, 0.0f));
  EXPECT_EQ(flt[1].dob_x, X - 999.0);
  EXPECT_NEAR(flt[1].vx, 99.9f, 1e-2);
}

TEST_F(NetAircraftTest, AngleDifferencesTakeTheShortWayRound) {
  num_acf_ = 2;
  struct {
    const char* name;
    float from[3], to[3];  // heading, pitch, roll
    float P, Q, R;         // expected over 1 s, level (sin_phi 0, cos_phi 1)
  } cases[] = {
      // +2 deg/s measured, error +2 against the jumped heading 359: 0.2 + 1.98.
      {"heading 359 then 1", {359, 0, 0}, {1, 0, 0}, 0, 0, 2.18f},
      {"heading 1 then 359", {1, 0, 0}, {359, 0, 0}, 0, 0, -2.18f},
      // Measured pitch +2 (wrapped by half turns); the error -178 is only limited to -90:
      // Q = 0.1 x -90 + 0.99 x 2.
      {"pitch 89 then -89", {0, 89, 0}, {0, -89, 0}, 0, -7.02f, 0},
      // Roll 179 to -179: +2, the error wrapped to +2 as well.
      {"roll 179 then -179", {0, 0, 179}, {0, 0, -179}, 2.18f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NET_aircraft_reset();
    flt[1].dob_x = 9.9e9;
    mnw.totl_time = 10.0f;
    na_send_veh1(na_veh1(1, kNaLat, kNaLon, kNaEle, c.from[0], c.from[1], c.from[2]));
    flt[1].sin_phi = 0.0f;
    flt[1].cos_phi = 1.0f;
    mnw.totl_time = 11.0f;
    na_send_veh1(na_veh1(1, kNaLat, kNaLon, kNaEle, c.to[0], c.to[1], c.to[2]));
    EXPECT_NEAR(flt[1].P, c.P, 1e-3);
    EXPECT_NEAR(flt[1].Q, c.Q, 1e-3);
    EXPECT_NEAR(flt[1].R, c.R, 1e-3);
  }
}

TEST_F(NetAircraftTest, TheFirstMessageOfASlotMeasuresAgainstTheOriginAndZeroAngles) {
  num_acf_ = 2;
  // The slot stands exactly where the message says, so only the measured rates remain.
  double X, Y, Z;
  na_local(kNaLat, kNaLon, kNaEle, &X, &Y, &Z);
  flt[1].dob_x = X;
  flt[1].dob_y = Y;
  flt[1].dob_z = Z;
  flt[1].psi = 10.0f;
  mnw.totl_time = 2.0f;
  na_send_veh1(na_veh1(1, kNaLat, kNaLon, kNaEle, 10.0f, 0.0f, 0.0f));
  EXPECT_NEAR(flt[1].vx, 0.99 * X / 2.0, 1e-2);
  EXPECT_NEAR(flt[1].vz, 0.99 * Z / 2.0, 1e-2);
  EXPECT_NEAR(flt[1].R, 0.99f * 5.0f, 1e-4);  // 10 degrees from 0 in 2 s
}

TEST_F(NetAircraftTest, PositionMessagesOutsideTheTablesOrTheGlobeAreRefusedWhole) {
  num_acf_ = 2;
  struct {
    const char* name;
    veh1_struct v;
  } cases[] = {
      {"slot -1", na_veh1(-1, kNaLat, kNaLon, kNaEle, 0, 0, 0)},
      {"slot at the aircraft count", na_veh1(2, kNaLat, kNaLon, kNaEle, 0, 0, 0)},
      {"slot 2^31-1", na_veh1(2147483647, kNaLat, kNaLon, kNaEle, 0, 0, 0)},
      {"heading 1e30", na_veh1(1, kNaLat, kNaLon, kNaEle, 1e30f, 0, 0)},
      {"heading NaN", na_veh1(1, kNaLat, kNaLon, kNaEle, kNaNan, 0, 0)},
      {"roll infinite", na_veh1(1, kNaLat, kNaLon, kNaEle, 0, 0, kNaInf)},
      {"latitude 91", na_veh1(1, 91.0, kNaLon, kNaEle, 0, 0, 0)},
      {"longitude -180.5", na_veh1(1, kNaLat, -180.5, kNaEle, 0, 0, 0)},
      {"elevation -501 m", na_veh1(1, kNaLat, kNaLon, -501.0, 0, 0, 0)},
      {"elevation 100,001 m", na_veh1(1, kNaLat, kNaLon, 100001.0, 0, 0, 0)},
      {"elevation 1e7 m", na_veh1(1, kNaLat, kNaLon, 1e7, 0, 0, 0)},
      {"elevation NaN", na_veh1(1, kNaLat, kNaLon, double(kNaNan), 0, 0, 0)},
      {"flap ratio NaN", na_veh1(1, kNaLat, kNaLon, kNaEle, 0, 0, 0, 1.0f, kNaNan)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    next_second();
    const flt_struct before = flt[1];
    na_send_veh1(c.v);
    EXPECT_EQ(flt[1].dob_x, before.dob_x);
    EXPECT_EQ(flt[1].vx, before.vx);
    EXPECT_EQ(flt[1].update_type, before.update_type);
    EXPECT_EQ(flt[1].psi, before.psi);
  }
  const std::string log = log_text();
  size_t lines = 0;
  for (size_t at = log.find("Refused VEH1"); at != std::string::npos; at = log.find("Refused VEH1", at + 1))
    ++lines;
  EXPECT_EQ(lines, sizeof(cases) / sizeof(cases[0])) << log;
}

// ---- VEHA ---------------------------------------------------------------------------------------

vehA_struct na_veha(int num_p) {
  vehA_struct a{};
  a.num_p = num_p;
  for (int p = 0; p < NET_ACF_MAX; ++p) {
    const double lle[3] = {kNaLat + 0.01 * p, kNaLon, kNaEle};
    const float ang[3] = {float(10 * p), 0, 0}, g[3] = {1, 0, 0};
    std::memcpy(reinterpret_cast<char*>(&a) + offsetof(vehA_struct, lat_lon_ele) + 24 * p, lle, 24);
    std::memcpy(reinterpret_cast<char*>(&a) + offsetof(vehA_struct, psi_the_phi) + 12 * p, ang, 12);
    std::memcpy(reinterpret_cast<char*>(&a) + offsetof(vehA_struct, gear_flap_vect) + 12 * p, g, 12);
  }
  return a;
}

TEST_F(NetAircraftTest, AllAircraftMoveOnlyTheSlotsFlownAndTheCameraNeedsAPosition) {
  for (int num_p : {10, 2147483647}) {
    SCOPED_TRACE(num_p);
    num_acf_ = 3;
    for (int p = 0; p < ACF_SLOTS; ++p) {
      flt[p].update_type = 1;
      flt[p].dob_x = 9.9e9;
    }
    net_vehA = na_veha(num_p);
    handle_VEHA();
    for (int p = 0; p < ACF_SLOTS; ++p) {
      EXPECT_EQ(flt[p].update_type, p < 3 ? 2 : 1) << p;
      EXPECT_EQ(flt[p].dob_x == 9.9e9, p >= 3) << p;
    }
    EXPECT_FLOAT_EQ(flt[2].psi, 20.0f);
    EXPECT_EQ(net.getting_camera, 0) << "latitude 0: the camera is left alone";
  }
  // A negative count moves nothing.
  flt[0].update_type = 0;
  net_vehA = na_veha(-5);
  handle_VEHA();
  EXPECT_EQ(flt[0].update_type, 0);

  // A camera with a longitude of exactly 0 is not applied either; a full one is.
  vehA_struct a = na_veha(0);
  a.lat_view = 34.2;
  a.lon_view = 0.0;
  a.ele_view = 800.0;
  net_vehA = a;
  handle_VEHA();
  EXPECT_EQ(net.getting_camera, 0);
  a.lon_view = -117.3;
  a.psi_view = 45.0f;
  a.the_view = -5.0f;
  a.phi_view = 3.0f;
  net_vehA = a;
  handle_VEHA();
  EXPECT_EQ(net.getting_camera, 1);
  double x, y, z;
  na_local(34.2, -117.3, 800.0, &x, &y, &z);
  EXPECT_FLOAT_EQ(ren.view_xyz[0], float(x));
  EXPECT_FLOAT_EQ(ren.view_xyz[1], float(y));
  EXPECT_FLOAT_EQ(ren.view_xyz[2], float(z));
  EXPECT_FLOAT_EQ(ren.final_psi, 45.0f);
  EXPECT_FLOAT_EQ(ren.final_the, -5.0f);
  EXPECT_FLOAT_EQ(ren.final_phi, 3.0f);
  // A camera angle that is no number leaves the camera where it is.
  a.psi_view = kNaNan;
  a.ele_view = 900.0;
  net_vehA = a;
  handle_VEHA();
  EXPECT_FLOAT_EQ(ren.view_xyz[1], float(y));
  // Neither a camera nor an aircraft is put where no flight reaches.
  a.psi_view = 45.0f;
  a.ele_view = 1e7;
  net_vehA = a;
  handle_VEHA();
  EXPECT_FLOAT_EQ(ren.view_xyz[1], float(y));
  vehA_struct high = na_veha(1);
  const double lle[3] = {kNaLat, kNaLon, 100001.0};
  std::memcpy(reinterpret_cast<char*>(&high) + offsetof(vehA_struct, lat_lon_ele), lle, 24);
  flt[0].update_type = 0;
  net_vehA = high;
  handle_VEHA();
  EXPECT_EQ(flt[0].update_type, 0);
}

// The peer's own writer of the camera doubles: two big-endian words, the low-order half first.
void na_camera_double(udp_bytes& out, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  be32(out, static_cast<uint32_t>(bits & 0xffffffffu));
  be32(out, static_cast<uint32_t>(bits >> 32));
}

TEST_F(NetAircraftTest, TheCameraArrivesInItsWordSwappedWireForm) {
  udp_bytes twelve;
  na_camera_double(twelve, 12.5);
  EXPECT_EQ(twelve, (udp_bytes{0, 0, 0, 0, 0x40, 0x29, 0, 0}));

  num_acf_ = 1;
  udp_bytes d = {'V', 'E', 'H', 'A', 11};
  be32(d, 1);
  for (int p = 0; p < NET_ACF_MAX; ++p) {
    be_double(d, kNaLat);
    be_double(d, kNaLon);
    be_double(d, kNaEle);
  }
  for (int p = 0; p < NET_ACF_MAX; ++p)
    for (float v : {90.0f, 0.0f, 0.0f}) be_float(d, v);
  for (int p = 0; p < NET_ACF_MAX; ++p)
    for (float v : {1.0f, 0.0f, 0.0f}) be_float(d, v);
  na_camera_double(d, 34.25);
  na_camera_double(d, -117.25);
  na_camera_double(d, 12.5);
  for (float v : {270.0f, 1.5f, -2.0f}) be_float(d, v);
  ASSERT_EQ(d.size(), 5u + 520u);
  ASSERT_TRUE(UDP_ring_store(udp_ring, d.data(), static_cast<long>(d.size()), na_ip("127.0.0.9")));
  NET_listen();

  double x, y, z;
  na_local(34.25, -117.25, 12.5, &x, &y, &z);
  EXPECT_EQ(net.getting_camera, 1);
  EXPECT_FLOAT_EQ(ren.view_xyz[0], float(x));
  EXPECT_FLOAT_EQ(ren.view_xyz[1], float(y));
  EXPECT_FLOAT_EQ(ren.view_xyz[2], float(z));
  EXPECT_FLOAT_EQ(ren.final_psi, 270.0f);
  EXPECT_FLOAT_EQ(ren.final_phi, -2.0f);
  EXPECT_FLOAT_EQ(flt[0].psi, 90.0f) << "aircraft 0 jumped to its entry";
  EXPECT_EQ(flt[0].update_type, 2);
}

// ---- slot mapping and VEHN ----------------------------------------------------------------------

vehN_struct na_vehn(int p, const std::string& path) {
  vehN_struct n{};
  n.p = p;
  std::memcpy(n.path, path.data(), std::min(path.size(), sizeof(n.path)));
  return n;
}

const char* const kNaTrainer = "Aircraft:General Aviation:Trainer:Trainer.acf";

TEST_F(NetAircraftTest, PeersClaimTheFirstFreeSlotByAddressAndATenthIsRefused) {
  num_acf_ = ACF_SLOTS;  // no traffic to make
  for (int k = 1; k <= 9; ++k) {
    const std::string ip = "127.0.1." + std::to_string(k);
    EXPECT_EQ(p_them_to_p_us(k % 9, int(na_ip(ip.c_str())), 0), k);
    EXPECT_EQ(flt[k].update_type, 2);
    EXPECT_EQ(flt[k].last_time_rcvd, 100.0f);
  }
  // The third peer again, later: the same slot, its stamp refreshed.
  mnw.real_time = 150.0f;
  EXPECT_EQ(p_them_to_p_us(4, int(na_ip("127.0.1.3")), 7), 3);
  EXPECT_EQ(flt[3].last_time_rcvd, 150.0f);
  // A tenth peer gets no slot; a VEHN from it is refused and logged, nothing ends.
  EXPECT_EQ(p_them_to_p_us(0, int(na_ip("127.0.1.10")), 0), -1);
  net_vehN = na_vehn(0, kNaTrainer);
  handle_VEHN(0, int(na_ip("127.0.1.10")));
  EXPECT_NE(log_text().find("Refused VEHN from 127.0.1.10: every aircraft slot"), std::string::npos);

  // Index bytes outside the peers keep the sender's index and set the update type.
  struct {
    int sel, p_them, want_type;
  } kinds[] = {{17, 0, 0}, {17, 4, 1}, {9, 5, 2}, {13, 6, 2}, {18, 7, 2}, {20, 8, -1}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.sel);
    flt[k.p_them].update_type = 3;
    EXPECT_EQ(p_them_to_p_us(k.sel, 0, k.p_them), k.p_them);
    EXPECT_EQ(flt[k.p_them].update_type, k.want_type < 0 ? 3 : k.want_type);
  }
  EXPECT_EQ(p_them_to_p_us(20, 0, 10), -1);
  EXPECT_EQ(p_them_to_p_us(20, 0, -1), -1);
  EXPECT_EQ(num_acf_, ACF_SLOTS);
}

TEST_F(NetAircraftTest, ASlotBeyondTheAircraftFlownGetsTrafficFirst) {
  num_acf_ = 2;
  EXPECT_EQ(p_them_to_p_us(20, 0, 5), 5);
  EXPECT_EQ(num_acf_, 6);
  std::vector<std::string> order;
  for (const na_call_struct& c : g_na_calls) order.push_back(c.name + std::to_string(int(c.args[0])));
  EXPECT_EQ(order, (std::vector<std::string>{"random2", "traffic2", "random3", "traffic3", "random4",
                                             "traffic4", "random5", "traffic5"}));
  // A peer whose slot had to be made loses its claim through the traffic start and claims again.
  num_acf_ = 1;
  const int ip = int(na_ip("127.0.2.1"));
  EXPECT_EQ(p_them_to_p_us(3, ip, 0), 1);
  EXPECT_EQ(flt[1].ip_from_int, 0) << "cleared by the traffic initialisation";
  EXPECT_EQ(p_them_to_p_us(3, ip, 0), 1);
  EXPECT_EQ(flt[1].ip_from_int, ip);
}

// The multiplayer tab shows destination row d beside aircraft d + 1: a peer that claims an
// aircraft slot has its address moved to that slot's row, whatever row the search put it in.
TEST_F(NetAircraftTest, APeersAddressMovesToTheRowOfTheAircraftItFlies) {
  num_acf_ = 10;
  for (int p = 1; p < 10; ++p) flt[p].ip_from_int = 0;
  const char* const found[] = {"127.0.0.21", "127.0.0.22", "127.0.0.23"};
  for (int d = 0; d < 3; ++d) {
    std::snprintf(net.their_ip_str[d], NET_IP_CHARS, "%s", found[d]);
    std::snprintf(net.their_port_str[d], NET_PORT_CHARS, "%s", "49000");
    net.use_ip[d] = 1;
  }
  EXPECT_EQ(p_them_to_p_us(4, int(na_ip("127.0.0.23")), 0), 1);
  EXPECT_EQ(p_them_to_p_us(4, int(na_ip("127.0.0.21")), 0), 2);
  EXPECT_EQ(p_them_to_p_us(4, int(na_ip("127.0.0.22")), 0), 3);
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    int row_ip = 0;
    ip_str_to_int(&row_ip, net.their_ip_str[p - 1]);
    EXPECT_EQ(row_ip, flt[p].ip_from_int) << net.their_ip_str[p - 1];
    EXPECT_EQ(net.use_ip[p - 1], 1);
    EXPECT_STREQ(net.their_port_str[p - 1], "49000");
  }
  // A peer the search did not list keeps the rows as they are.
  EXPECT_EQ(p_them_to_p_us(4, int(na_ip("127.0.0.40")), 0), 4);
  EXPECT_STREQ(net.their_ip_str[3], "");
}

TEST_F(NetAircraftTest, APeerNamesItsAircraftInsideTheAircraftFolderOnly) {
  APP_set_paths(std::string(CORVESSA_TREE) + "/");
  num_acf_ = 1;
  const int ip = int(na_ip("127.0.0.5"));
  std::memset(veh[1].name, 0, sizeof(veh[1].name));
  net_vehN = na_vehn(0, kNaTrainer);
  handle_VEHN(0, ip);
  EXPECT_STREQ(veh[1].name, "Trainer.acf");
  EXPECT_EQ(std::string(veh[1].path), app_path + kNaTrainer);
  EXPECT_EQ(num_acf_, 2);
  EXPECT_EQ(flt[1].ip_from_int, 0) << "the slot had to be made: its claim went with the traffic start";
  // The same name from another folder loads nothing, while the mapping still applies.
  flt[1].update_type = 1;
  std::strcpy(veh[1].path, "marker");
  net_vehN = na_vehn(0, "Aircraft:Other:Trainer.acf");
  handle_VEHN(0, ip);
  EXPECT_STREQ(veh[1].path, "marker");
  EXPECT_EQ(flt[1].update_type, 2);
  EXPECT_EQ(flt[1].ip_from_int, ip);

  // Paths outside the aircraft folder are refused before any slot is given.
  std::string bad_long(150, 'a');
  const char* const refused[] = {"Aircraft:..:..:x.acf", "../x.acf", "/etc/passwd.acf",
                                 ":Aircraft:x.acf", "Aircraft:General Aviation:x.txt",
                                 "Sounds:x.acf", "", bad_long.c_str()};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    next_second();
    std::strcpy(veh[2].path, "marker");
    net_vehN = na_vehn(0, path);
    handle_VEHN(0, int(na_ip("127.0.0.6")));
    EXPECT_EQ(num_acf_, 2);
    EXPECT_EQ(flt[2].ip_from_int, 0);
    EXPECT_STREQ(veh[2].path, "marker");
  }
  // An index outside the table is refused before any mapping.
  for (int p : {-1, 10, 1 << 30}) {
    next_second();
    net_vehN = na_vehn(p, kNaTrainer);
    handle_VEHN(20, 0);
    EXPECT_EQ(num_acf_, 2);
  }
  EXPECT_NE(log_text().find("Refused VEHN"), std::string::npos);

  // An aircraft this installation lacks: the default trainer flies in the slot, logged.
  next_second();
  std::memset(veh[2].name, 0, sizeof(veh[2].name));
  net_vehN = na_vehn(0, "Aircraft:Nowhere:Missing.acf");
  handle_VEHN(0, int(na_ip("127.0.0.6")));
  EXPECT_STREQ(veh[2].name, "Trainer.acf");
  EXPECT_NE(log_text().find("Missing.acf"), std::string::npos);
  EXPECT_EQ(na_count("flight_start"), 0);
}

int na_fake_load(int p, int) {
  g_na_calls.push_back({"load", {double(p)}});
  std::strcpy(veh[p].name, "Trainer.acf");
  return 1;
}

// The slots below the named one get traffic; the named slot gets only the named aircraft, so the
// plug-ins hear of one load for it, not of a traffic aircraft replaced within the same message.
TEST_F(NetAircraftTest, ASlotNamedBeyondTheAircraftFlownGetsTrafficThenTheNamedAircraft) {
  APP_set_paths(std::string(CORVESSA_TREE) + "/");
  num_acf_ = 2;
  std::memset(veh[5].name, 0, sizeof(veh[5].name));
  net_vehN = na_vehn(5, kNaTrainer);
  handle_VEHN(20, 0);
  EXPECT_EQ(num_acf_, 6);
  std::vector<std::string> random;
  for (const na_call_struct& c : g_na_calls)
    if (c.name == "random") random.push_back(std::to_string(int(c.args[0])));
  EXPECT_EQ(random, (std::vector<std::string>{"2", "3", "4"}));
  EXPECT_STREQ(veh[5].name, "Trainer.acf");
}

// The plug-ins hear of a peer's aircraft once, whichever of its messages arrives first: a SNAP
// that has to make the peer's slot fills it with an unannounced stand-in; the peer's VEHN then
// loads its aircraft (announced by the load) or, when the stand-in is that aircraft already,
// announces it. Loads here announce themselves through the service hook as the loader does.
std::vector<int> g_na_loaded_events;
std::string g_na_stand_in;
TEST_F(NetAircraftTest, APeersAircraftIsAnnouncedOnceWhicheverMessageComesFirst) {
  APP_set_paths(std::string(CORVESSA_TREE) + "/");
  const service_hooks_struct saved_services = MACIBM_service_hooks();
  service_hooks_struct services = saved_services;
  services.event_hook = [](int type, float, float, long slot, long) {
    if (type == 3) g_na_loaded_events.push_back(int(slot));
    return 1;
  };
  MACIBM_set_service_hooks(services);
  io_hooks_struct hooks = na_hooks();
  hooks.get_random_plane = [](int p) {
    std::snprintf(veh[p].name, sizeof(veh[p].name), "%s", g_na_stand_in.c_str());
    if (MACIBM_service_hooks().event_hook) MACIBM_service_hooks().event_hook(3, 0.0f, 0.0f, p, 0);
  };
  IO_set_hooks(hooks);
  NET_set_aircraft_loader([](int p, int) {
    std::snprintf(veh[p].name, sizeof(veh[p].name), "%s", "Trainer.acf");
    MACIBM_service_hooks().event_hook(3, 0.0f, 0.0f, p, 0);
    return 1;
  });
  for (const char* stand_in : {"Tanker.acf", "Trainer.acf"}) {
    SCOPED_TRACE(stand_in);
    g_na_stand_in = stand_in;
    g_na_loaded_events.clear();
    NET_aircraft_reset();
    num_acf_ = 1;
    for (int p = 1; p < ACF_SLOTS; ++p) {
      flt[p].ip_from_int = 0;
      std::memset(veh[p].name, 0, sizeof(veh[p].name));
    }
    const int ip = int(na_ip("127.0.0.5"));
    ASSERT_EQ(p_them_to_p_us(0, ip, 0), 1);  // the SNAP's mapping
    EXPECT_TRUE(g_na_loaded_events.empty()) << "the stand-in is not announced";
    net_vehN = na_vehn(0, kNaTrainer);
    handle_VEHN(0, ip);
    handle_VEHN(0, ip);  // the peer repeats it
    EXPECT_EQ(g_na_loaded_events, std::vector<int>{1});
    EXPECT_STREQ(veh[1].name, "Trainer.acf");
  }
  NET_set_aircraft_loader(nullptr);
  MACIBM_set_service_hooks(saved_services);
}

// A peer's first VEHN makes its slot and loads its aircraft there: one load for one aircraft.
TEST_F(NetAircraftTest, APeersNewSlotIsLoadedOnce) {
  APP_set_paths(std::string(CORVESSA_TREE) + "/");
  NET_set_aircraft_loader(na_fake_load);
  num_acf_ = 1;
  std::memset(veh[1].name, 0, sizeof(veh[1].name));
  net_vehN = na_vehn(0, kNaTrainer);
  handle_VEHN(0, int(na_ip("127.0.0.5")));
  // The same message again (a peer repeats its VEHN) loads nothing more.
  handle_VEHN(0, int(na_ip("127.0.0.5")));
  NET_set_aircraft_loader(nullptr);
  EXPECT_EQ(na_count("load"), 1);
  EXPECT_EQ(na_count("random"), 0);
  EXPECT_EQ(na_count("traffic"), 1);
  EXPECT_STREQ(veh[1].name, "Trainer.acf");
}

TEST_F(NetAircraftTest, ANewAircraftForTheUsersSlotRestartsTheFlightInTheWorldWindow) {
  APP_set_paths(std::string(CORVESSA_TREE) + "/");
  NET_set_aircraft_loader(na_fake_load);
  num_acf_ = 1;
  std::strcpy(veh[0].name, "Other.acf");
  flt[0].update_type = 2;
  mnw.top_win = 3;
  net_vehN = na_vehn(0, kNaTrainer);
  handle_VEHN(17, 0);
  NET_set_aircraft_loader(nullptr);
  EXPECT_EQ(flt[0].update_type, 0) << "the instructor station gives it back to full simulation";
  ASSERT_EQ(na_count("load"), 1);
  EXPECT_EQ(std::string(veh[0].path), app_path + kNaTrainer);
  ASSERT_EQ(na_count("flight_start"), 1);
  EXPECT_EQ(g_na_calls.back().args, (std::vector<double>{608, 601}));
  EXPECT_EQ(mnw.top_win, 0);
  EXPECT_EQ(na_count("random"), 0) << "slot 0 is always flown";
}

// ---- SNAP ---------------------------------------------------------------------------------------

snap_struct na_snap(int p, double lat, double lon, double ele) {
  snap_struct s{};
  const double lle[3] = {lat, lon, ele};
  std::memcpy(reinterpret_cast<char*>(&s) + offsetof(snap_struct, lat_lon_ele), lle, sizeof(lle));
  uint8_t b[2] = {1, static_cast<uint8_t>(p)};
  std::memcpy(reinterpret_cast<char*>(&s) + offsetof(snap_struct, byt_dat), b, 2);
  return s;
}

TEST_F(NetAircraftTest, SnapshotsNameTheLocalSlotAndBadOnesAreRefused) {
  num_acf_ = ACF_SLOTS;
  net_snap = na_snap(0, kNaLat, kNaLon, kNaEle);
  handle_SNAP(2, int(na_ip("127.0.0.7")));
  ASSERT_EQ(na_count("snap_recall"), 1);
  EXPECT_EQ(g_na_calls.back().args, (std::vector<double>{0.5, 1.0}));
  uint8_t b[2];
  std::memcpy(b, reinterpret_cast<const char*>(&g_na_snap) + offsetof(snap_struct, byt_dat), 2);
  EXPECT_EQ(b[1], 1) << "the peer's aircraft 0 flies in local slot 1";

  struct {
    const char* name;
    snap_struct s;
    int sel;
  } bad[] = {
      {"aircraft index 200 with index byte 20", na_snap(200, kNaLat, kNaLon, kNaEle), 20},
      {"aircraft index 10 with index byte 20", na_snap(10, kNaLat, kNaLon, kNaEle), 20},
      {"latitude 91", na_snap(0, 91.0, kNaLon, kNaEle), 2},
      {"elevation below sea level", na_snap(0, kNaLat, kNaLon, -1.0), 2},
      {"elevation 100,001 m", na_snap(0, kNaLat, kNaLon, 100001.0), 2},
      {"elevation 1e7 m", na_snap(0, kNaLat, kNaLon, 1e7), 2},
      {"longitude NaN", na_snap(0, kNaLat, double(kNaNan), kNaEle), 2},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    next_second();
    snap_struct s = c.s;
    float v[9] = {};
    std::memcpy(reinterpret_cast<char*>(&s) + offsetof(snap_struct, pln_vel_angs), v, sizeof(v));
    net_snap = s;
    handle_SNAP(c.sel, int(na_ip("127.0.0.8")));
    EXPECT_EQ(na_count("snap_recall"), 1);
    EXPECT_EQ(flt[2].ip_from_int, 0) << "no slot claimed";
  }
  // A velocity that is no number.
  next_second();
  snap_struct s = na_snap(0, kNaLat, kNaLon, kNaEle);
  const float inf = kNaInf;
  std::memcpy(reinterpret_cast<char*>(&s) + offsetof(snap_struct, pln_vel_angs) + 8, &inf, 4);
  net_snap = s;
  handle_SNAP(2, int(na_ip("127.0.0.7")));
  EXPECT_EQ(na_count("snap_recall"), 1);
  EXPECT_NE(log_text().find("Refused SNAP"), std::string::npos);
}

}  // namespace
