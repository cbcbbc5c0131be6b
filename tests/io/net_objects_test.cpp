// Network-placed objects: naming and placing a slot, the motion between messages, drawing in
// every pass and moving once per frame, the ground, smoke and pause, and the refusals. The
// object loader, drawer, ground and puffs are recording fakes.
#include "io/net_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "io/net_listen.h"
#include "tests/io/net_fixture.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

constexpr double kNoLat = 34.1, kNoLon = -117.2, kNoEle = 400.0;
// The fake ground is flat at this height, so an exact comparison of y shows whether the ground was
// applied to an object.
constexpr float kNoGroundY = 123.0f;

// One recorded call of the drawer. The second argument and the two floats after the heading are
// dropped, as no test looks at them.
struct no_draw_struct {
  int M;
  float x, y, z, psi;
  int lit, DL_type;
};
std::vector<no_draw_struct> g_no_draws;
std::vector<std::string> g_no_loads;
int g_no_puffs = 0;
float g_no_puff_size = 0.0f;
int g_no_puff_colour = 0;

// Records the path before deciding, so a failed load counts as a call too and an empty list proves
// the loader was never reached. Index 0 is a real model here: code that took 0 for "none" would
// leave the lamp undrawn. Only -1 means not found.
int no_build_obs(const std::string& path, int, int) {
  g_no_loads.push_back(path);
  if (path == "Objects:lamp.obj") return 0;  // the first model the loader holds
  if (path == "Objects:mast.obj") return 3;
  return -1;
}
void no_plot_obj(int M, int, float x, float y, float z, float psi, float, float, int lit, int DL) {
  g_no_draws.push_back({M, x, y, z, psi, lit, DL});
}
float no_terrain_y(float, float, int) { return kNoGroundY; }
// Counts the calls and keeps the size and colour of the last one. SetUp clears only the count, so
// the other two mean something only once the count has risen.
void no_spawn_puff(float, float, float, float, float, float, float size, int colour, float) {
  ++g_no_puffs;
  g_no_puff_size = size;
  g_no_puff_colour = colour;
}
int no_lites_on() { return 1; }

// Plays one OBJN message: fills the global record as the receiver would and calls its handler. The
// record starts zeroed, so a shorter path ends in a zero byte, while one as long as the field
// fills it completely and has no terminator.
void no_name(int index, const std::string& path) {
  objN_struct n{};
  n.index = index;
  std::memcpy(n.path, path.data(), std::min(path.size(), sizeof(n.path)));
  net_objN = n;
  handle_OBJN();
}

// Plays one OBJL message through the global record and its handler; the defaults describe a level,
// airborne object without smoke.
void no_place(int index, double lat, double lon, double ele, float psi = 0.0f, float the = 0.0f,
              float phi = 0.0f, int on_ground = 0, float smoke = 0.0f) {
  objL_struct l{};
  l.index = index;
  const double lle[3] = {lat, lon, ele};
  const float a[3] = {psi, the, phi};
  // The wire layout puts the latitude at byte 4 and the longitude at byte 12, so the doubles are
  // not on 8-byte boundaries. Copying bytes to the field's offset avoids forming a pointer to a
  // misaligned double.
  std::memcpy(reinterpret_cast<char*>(&l) + offsetof(objL_struct, lat_lon_ele), lle, sizeof(lle));
  std::memcpy(reinterpret_cast<char*>(&l) + offsetof(objL_struct, psi_the_phi), a, sizeof(a));
  l.on_ground = on_ground;
  l.smoke_size = smoke;
  net_objL = l;
  handle_OBJL();
}

// Works out where a placement should land, narrowed to float so that tests can compare with the
// slot for exact equality.
void no_local(double lat, double lon, double ele, float* x, float* y, float* z) {
  double dx, dy, dz;
  xdob_xyz_with_latlonel(&dx, &dy, &dz, lat, lon, ele);
  *x = float(dx);
  *y = float(dy);
  *z = float(dz);
}

class NetObjectsTest : public net_region_test_class {
 protected:
  void SetUp() override {
    enter_region();
    // The tests advance this clock by hand between two messages; the difference is the time over
    // which a placement measures its speed.
    mnw.totl_time = 10.0f;
    mnw.real_time = 100.0f;
    // One frame carries an object this long: at 10 m/s it moves 1 m.
    mnw.prd_FM = 0.1f;
    mnw.paused = 0;
    mnw.puff10 = 0;
    mnw.track_net = 0;
    NET_objects_clear();
    NET_listen_reset();
    net_objects_calls_struct c;
    c.build_obs = no_build_obs;
    c.plot_obj = no_plot_obj;
    c.terrain_y = no_terrain_y;
    c.spawn_puff = no_spawn_puff;
    c.lites_on = no_lites_on;
    NET_set_objects_calls(c);
    g_no_draws.clear();
    g_no_loads.clear();
    g_no_puffs = 0;
    open_log();
  }
  void TearDown() override {
    // Puts default calls back, so the recording fakes do not stay installed after the test.
    NET_set_objects_calls(net_objects_calls_struct());
    NET_objects_clear();
    NET_listen_reset();
    leave_region();
    close_log();
  }
};

// Follows one slot through its first placement, a steering message, two messages in one instant
// and a jump. The test shifts x by hand between messages to create a known error, then checks the
// speed chosen to remove it.
TEST_F(NetObjectsTest, TheFirstPlacementIsExactAndTheNextOnesSteer) {
  no_name(0, "Objects:lamp.obj");
  EXPECT_EQ(arr_obj7[0].M, 0);
  no_place(0, kNoLat, kNoLon, kNoEle, 90.0f);
  float X, Y, Z;
  no_local(kNoLat, kNoLon, kNoEle, &X, &Y, &Z);
  // A reference, not a copy: every later check through it sees the slot as it is at that moment.
  const obj7_struct& o = arr_obj7[0];
  EXPECT_EQ(o.x, X);
  EXPECT_EQ(o.y, Y);
  EXPECT_EQ(o.z, Z);
  EXPECT_FLOAT_EQ(o.psi, 90.0f);
  for (float v : {o.vx, o.vy, o.vz, o.P, o.Q, o.R}) EXPECT_EQ(v, 0.0f);

  // The model the loader numbered 0 is drawn, lit as the sky says, as a display list.
  NET_plot_objects(true);
  ASSERT_EQ(g_no_draws.size(), 1u);
  EXPECT_EQ(g_no_draws[0].M, 0);
  EXPECT_EQ(g_no_draws[0].lit, 1);
  EXPECT_EQ(g_no_draws[0].DL_type, 1);

  // Half a second later the sender reports it 10 m east of where it now stands: 10/0.5 + 0.5 x 10.
  arr_obj7[0].x = X - 10.0f;
  arr_obj7[0].vx = 0.0f;
  mnw.totl_time += 0.5f;
  no_place(0, kNoLat, kNoLon, kNoEle, 90.0f);
  EXPECT_NEAR(o.vx, 25.0f, 1e-2);
  EXPECT_EQ(o.x, X - 10.0f) << "the message itself does not move it";
  NET_plot_objects(true);
  EXPECT_NEAR(o.x, X - 10.0f + 2.5f, 1e-2) << "one period of 0.1 s at 25 m/s";

  // Two messages in one instant measure over 0.01 s.
  arr_obj7[0].x = X - 10.0f;
  no_place(0, kNoLat, kNoLon, kNoEle, 90.0f);
  // The clock has not moved since the last message, so the result is 1000 + 5 = 1005 m/s. Dividing
  // by 0.01 s turns a position rounding of 1 mm into 0.1 m/s, hence the wide tolerance.
  EXPECT_NEAR(o.vx, 10.0f / 0.01f + 5.0f, 0.5);

  // More than 1000 m away: it is put there and stops.
  arr_obj7[0].x = X - 1000.5f;
  mnw.totl_time += 1.0f;
  no_place(0, kNoLat, kNoLon, kNoEle, 90.0f);
  EXPECT_EQ(o.x, X);
  EXPECT_EQ(o.vx, 0.0f);
}

// From 359 to 1 degree the plain difference is -358; taken the short way it is +2, and the sign
// and size of the rate show which was used.
TEST_F(NetObjectsTest, HeadingChangesTakeTheShortWayRound) {
  no_place(5, kNoLat, kNoLon, kNoEle, 359.0f);
  mnw.totl_time += 1.0f;
  no_place(5, kNoLat, kNoLon, kNoEle, 1.0f);
  // Level: yaw rate (1/1 s + 0.5) x 2 degrees.
  EXPECT_NEAR(arr_obj7[5].R, 3.0f, 1e-3);
  EXPECT_NEAR(arr_obj7[5].Q, 0.0f, 1e-3);
  // Carried along for one second in ten periods, it turns by 3 degrees.
  for (int k = 0; k < 10; ++k) NET_plot_objects(true);
  // 359 + 3 = 362, which is 2 degrees, one past the reported heading because of the extra 0.5 in
  // the rate. Adding 360 before the remainder accepts a heading whether or not it was wrapped.
  EXPECT_NEAR(std::fmod(arr_obj7[5].psi + 360.0f, 360.0f), 2.0f, 1e-2);
}

TEST_F(NetObjectsTest, ObjectsMoveOncePerFrameAndKeepToTheGroundWhateverTheirClimb) {
  no_name(1, "Objects:mast.obj");
  no_place(1, kNoLat, kNoLon, kNoEle, 0.0f, 0.0f, 0.0f, 1, 0.0f);
  arr_obj7[1].vx = 10.0f;
  // Would lift the object 5 m in one frame of 0.1 s; the on-ground flag must override it and leave
  // y at the terrain height.
  arr_obj7[1].vy = 50.0f;
  const float x0 = arr_obj7[1].x;
  NET_plot_objects(true);   // first pass of the frame
  NET_plot_objects(false);  // second pass: drawn again, not moved
  // 10 m/s for 0.1 s is 1 m. Moving in both passes would give 2 m.
  EXPECT_NEAR(arr_obj7[1].x, x0 + 1.0f, 1e-3);
  EXPECT_EQ(arr_obj7[1].y, kNoGroundY);
  ASSERT_EQ(g_no_draws.size(), 2u);
  EXPECT_EQ(g_no_draws[1].M, 3);
  EXPECT_EQ(g_no_draws[1].y, kNoGroundY);
}

TEST_F(NetObjectsTest, PausedObjectsAreDrawnAndSmokeButDoNotMove) {
  no_name(2, "Objects:lamp.obj");
  no_place(2, kNoLat, kNoLon, kNoEle, 0.0f, 0.0f, 0.0f, 0, 3.0f);
  arr_obj7[2].vx = 10.0f;
  const float x0 = arr_obj7[2].x;
  mnw.paused = 1;
  mnw.puff10 = 1;
  NET_plot_objects(true);
  // The later pass of the same frame draws again but must not add a second puff.
  NET_plot_objects(false);
  EXPECT_EQ(arr_obj7[2].x, x0);
  EXPECT_EQ(g_no_draws.size(), 2u);
  EXPECT_EQ(g_no_puffs, 1) << "one puff per frame on the ten-per-second pulse";
  EXPECT_EQ(g_no_puff_size, 3.0f);
  EXPECT_EQ(g_no_puff_colour, 17);
  // With the pulse off the object still has its smoke size, yet the count must stay where it was.
  mnw.puff10 = 0;
  NET_plot_objects(true);
  EXPECT_EQ(g_no_puffs, 1);
}

TEST_F(NetObjectsTest, UnnamedOrMissingObjectsMoveButAreNotDrawn) {
  // Placed before it is named: carried along, not drawn.
  no_place(3, kNoLat, kNoLon, kNoEle);
  arr_obj7[3].vx = 10.0f;
  const float x0 = arr_obj7[3].x;
  NET_plot_objects(true);
  EXPECT_TRUE(g_no_draws.empty());
  EXPECT_NEAR(arr_obj7[3].x, x0 + 1.0f, 1e-3);
  // Named later: position and motion stay.
  no_name(3, "Objects:lamp.obj");
  EXPECT_NEAR(arr_obj7[3].x, x0 + 1.0f, 1e-3);
  EXPECT_EQ(arr_obj7[3].vx, 10.0f);
  NET_plot_objects(true);
  EXPECT_EQ(g_no_draws.size(), 1u);
  // A file that is not found: -1, no longer drawn.
  mnw.track_net = 1;
  no_name(3, "Objects:none.obj");
  EXPECT_EQ(arr_obj7[3].M, -1);
  // Empties the list of the draw made while the lamp was loaded, so the check below sees only what
  // follows the failed load.
  g_no_draws.clear();
  NET_plot_objects(true);
  EXPECT_TRUE(g_no_draws.empty());
  EXPECT_NE(log_text().find("I COULD NOT FIND THAT OBJECT!"), std::string::npos);
}

// Sends bad slots, positions, angles, sizes and paths one at a time and expects the target slot to
// stay untouched. Slot 199 is the highest accepted and 200 the first refused.
TEST_F(NetObjectsTest, SlotsPathsAndNumbersFromOutsideAreChecked) {
  no_place(199, kNoLat, kNoLon, kNoEle);
  EXPECT_EQ(arr_obj7[199].inited, 1) << "the last slot is accepted";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each row spoils one value and keeps the rest valid, so a refusal can come only from that
  // value. INT_MIN has no positive counterpart, which defeats a check built on the absolute value;
  // the heading 1e30 is finite, so testing for infinity and NaN alone would let it through.
  struct {
    const char* name;
    int index;
    double lat, lon, ele;
    float psi, smoke;
  } bad[] = {
      {"slot 200", 200, kNoLat, kNoLon, kNoEle, 0, 0},
      {"slot -1", -1, kNoLat, kNoLon, kNoEle, 0, 0},
      {"slot INT_MIN", std::numeric_limits<int>::min(), kNoLat, kNoLon, kNoEle, 0, 0},
      {"latitude NaN", 7, nan, kNoLon, kNoEle, 0, 0},
      {"longitude 200", 7, kNoLat, 200.0, kNoEle, 0, 0},
      {"elevation infinite", 7, kNoLat, kNoLon, double(inf), 0, 0},
      {"heading 1e30", 7, kNoLat, kNoLon, kNoEle, 1e30f, 0},
      {"heading infinite", 7, kNoLat, kNoLon, kNoEle, -inf, 0},
      {"smoke infinite", 7, kNoLat, kNoLon, kNoEle, 0, inf},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    next_second();
    no_place(c.index, c.lat, c.lon, c.ele, c.psi, 0.0f, 0.0f, 0, c.smoke);
    EXPECT_EQ(arr_obj7[7].inited, 0);
  }
  // Climbing out with slashes or with colons, an absolute path, an empty first folder, another
  // file type, no text and a control character.
  for (const char* path : {"../Objects/lamp.obj", "Objects:..:..:x.obj", "/etc/lamp.obj",
                           ":lamp.obj", "Objects:lamp.txt", "", "Objects:\x01.obj"}) {
    SCOPED_TRACE(path);
    next_second();
    no_name(8, path);
    EXPECT_EQ(arr_obj7[8].named, 0);
  }
  no_name(200, "Objects:lamp.obj");
  no_name(-1, "Objects:lamp.obj");
  // Must stand before any good name is sent in this test, since a single accepted path would fill
  // the list.
  EXPECT_TRUE(g_no_loads.empty()) << "nothing refused reached the loader";
  // A path filling the whole field without a terminator is cut at the field's end.
  no_name(9, std::string(NET_FILE_PATH_CHARS, 'a'));
  EXPECT_EQ(arr_obj7[9].named, 0);
  EXPECT_NE(log_text().find("Refused OBJL"), std::string::npos);
  EXPECT_NE(log_text().find("Refused OBJN"), std::string::npos);
}

}  // namespace
