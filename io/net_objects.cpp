// Network-placed objects: the object table, the two handlers and the per-pass step.
//
// "OBJL" does not move an object itself once it is placed: it sets velocities and rates that
// cover the difference to the received state in one message interval plus half of it per
// second, and plot_objects carries the object along, once per frame. Only the first placement
// and a position more than 1000 m away put it exactly where the message says.
#include "io/net_objects.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "atc/data_sets.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "core/skyc.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/quat.h"
#include "io/net_local.h"
#include "io/network.h"
#include "render/puff.h"
#include "render/world_scene.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_read.h"

// Names, places, carries along and draws scenery objects controlled by messages. OBJN loads a
// model into a slot and OBJL turns a received position and attitude into velocities and rates, so
// the two may arrive in either order. The drawing step integrates those rates, with the quaternion
// as the master attitude and the Euler angles derived from it. All of them share this table, and
// each entry first runs the check for the socket's opening. Loader, drawer, terrain, smoke and
// lights are reached through one table of function pointers.
obj7_struct arr_obj7[NET_OBJ_MAX];

namespace {

// Two OBJL for one slot in the same frame have a time difference of 0; this floor keeps the
// division finite and caps the gain at 1 / 0.01 + 0.5 = 100.5 per second.
constexpr float kNobMinIntervalS = 0.01f;
constexpr float kNobDegToRad = 0.017453292519943295f;
constexpr float kNobSnapDistanceM = 1000.0f;
constexpr float kNobCloseRatePerS = 0.5f;  // share of the difference closed per second on top
constexpr double kNobLatMax = data_range::LAT.hi, kNobLonMax = data_range::LON.hi;
constexpr double kNobEleMinM = -1000.0, kNobEleMaxM = 10000000.0;
constexpr float kNobAngleMaxDeg = 720.0f;
constexpr int kNobTerrainChecker = 23;  // the objects' terrain-cache slot
constexpr int kNobSmokeColour = 17;     // rising smoke
constexpr float kNobSmokeAlpha = 1.0f;

// Fixes the argument to 0 so that the member call fits the plain function pointer in the calls
// table.
int nob_real_lites_on() { return skyc.any_lites_on(0); }

net_objects_calls_struct nob_real() {
  net_objects_calls_struct c;
  c.build_obs = build_obs;
  c.plot_obj = plot_obj;
  c.terrain_y = return_terrain_y;
  c.spawn_puff = PUFF_spawn_puff;
  c.lites_on = nob_real_lites_on;
  return c;
}
net_objects_calls_struct g_nob_calls = nob_real();

// The table is emptied when the socket first opens. Only messages write it, and none arrives
// before that opening, so the first entry after it empties the table before it reads.
int g_nob_seen_open = 0;
// Must run before an entry reads or writes a slot: a handler that stored first would lose its own
// entry to the clearing. The flag stays set, so closing and reopening the socket later keeps the
// objects.
void nob_open_check() {
  if (g_NET_inited && !g_nob_seen_open) {
    g_nob_seen_open = 1;
    NET_objects_clear();
  }
}

// The two object handlers get no datagram argument, so a minimal one is built with the label and
// sender that the limiter counts by. The label must have four characters: the copy takes five
// bytes, including the terminator.
void nob_refuse(const char* label, const char* reason) {
  net_rcv_struct r{};
  std::memcpy(r.label, label, 5);
  r.from_ip = NET_current_sender();
  NET_refuse(r, reason);
}

// Gives the shorter way round, so a heading going from 350 to 10 turns +20 degrees and not -340.
// After fmod the value lies within one turn, so a single correction is enough.
float nob_wrap180(float d) {
  d = std::fmod(d, 360.0f);
  if (d < -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// An object path a sender may name: relative to the installation folder, without "..", ending
// ".obj", printable.
bool nob_path_ok(const char* path) {
  const size_t n = std::strlen(path);
  // Refuses a bare ".obj" and also keeps n - 4 below from wrapping around.
  if (n <= 4) return false;
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(path[i]) < 0x20 || path[i] == 0x7f) return false;
  if (path[0] == '/' || path[0] == ':' || path[0] == '\\' || path[0] == '~') return false;
  // Any two consecutive dots are refused, even inside a file name such as "a..b.obj".
  if (std::strstr(path, "..")) return false;
  std::string tail(path + n - 4);
  // Lower-casing lets ".OBJ" pass. The unsigned cast is needed because tolower is undefined for
  // negative char values.
  for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == ".obj";
}

void nob_log_xyz(const obj7_struct& o) {
  char line[64];
  const float v[] = {o.x, o.y, o.z};
  const char* lab[] = {"  x=", "  y=", "  z="};
  for (int k = 0; k < 3; ++k) {
    std::snprintf(line, sizeof line, "\t%s%9.0f m\n", lab[k], v[k]);
    xer << line;
  }
}

}  // namespace

// Passing a default-constructed struct puts every real function back.
void NET_set_objects_calls(const net_objects_calls_struct& calls) {
  const net_objects_calls_struct real = nob_real();
  g_nob_calls.build_obs = calls.build_obs ? calls.build_obs : real.build_obs;
  g_nob_calls.plot_obj = calls.plot_obj ? calls.plot_obj : real.plot_obj;
  g_nob_calls.terrain_y = calls.terrain_y ? calls.terrain_y : real.terrain_y;
  g_nob_calls.spawn_puff = calls.spawn_puff ? calls.spawn_puff : real.spawn_puff;
  g_nob_calls.lites_on = calls.lites_on ? calls.lites_on : real.lites_on;
}

void NET_objects_clear() {
  for (obj7_struct& o : arr_obj7) o = obj7_struct{};
}

void handle_OBJN() {
  nob_open_check();
  const objN_struct n = net_objN;
  const int i = n.index;
  if (i < 0 || i >= NET_OBJ_MAX) {
    if (mnw.track_net)
      xer << "We made it to handle_OBJN but cant do anything since the index sent in is " << i
          << ", which is at or above the maximum of " << NET_OBJ_MAX << "!\n";
    nob_refuse("OBJN", "object slot outside 0..199");
    return;
  }
  // One byte longer than the field, so a path that fills it completely still gets its terminator.
  char path[NET_FILE_PATH_CHARS + 1];
  std::memcpy(path, n.path, NET_FILE_PATH_CHARS);
  path[NET_FILE_PATH_CHARS] = 0;
  if (!nob_path_ok(path)) {
    nob_refuse("OBJN",
               "the object path must lie inside the installation folder, relative, without "
               "\"..\", and end \".obj\"");
    return;
  }
  obj7_struct& o = arr_obj7[i];
  // Only the model changes here; position, motion and smoke of a slot already placed stay. A
  // refused message returns earlier and leaves the old model in use.
  o.M = g_nob_calls.build_obs(path, 1, 0);
  o.named = 1;
  if (mnw.track_net) {
    xer << "OK we will now read object #" << i << " with path " << path
        << " to Aviorna object index " << o.M << " (index -1 means object was NOT FOUND!)\n";
    if (o.M < 0)
      xer << "\tI COULD NOT FIND THAT OBJECT! SO I CAN NOT DRAW IT! REMEMBER TO ENTER THE OBJECT "
             "PATH RELATIVE TO THE CORVESSA FOLDER! THE OBJECT MUST BE INSIDE THE CORVESSA "
             "FOLDER!\n";
    xer.flush();
  }
}

void handle_OBJL() {
  nob_open_check();
  const objL_struct l = net_objL;
  const int i = l.index;
  if (i < 0 || i >= NET_OBJ_MAX) {
    if (mnw.track_net)
      xer << "We made it to handle_OBJL but cant do anything since the index sent in is " << i
          << ", which is at or above the maximum of " << NET_OBJ_MAX << "!\n";
    nob_refuse("OBJL", "object slot outside 0..199");
    return;
  }
  double lle[3];
  float ang[3];
  // Copying bytes works whatever alignment the record gives its arrays.
  std::memcpy(lle, reinterpret_cast<const char*>(&l) + offsetof(objL_struct, lat_lon_ele),
              sizeof(lle));
  std::memcpy(ang, reinterpret_cast<const char*>(&l) + offsetof(objL_struct, psi_the_phi),
              sizeof(ang));
  const float smoke = l.smoke_size;
  bool ok = std::isfinite(lle[0]) && std::isfinite(lle[1]) && std::isfinite(lle[2]) &&
            std::fabs(lle[0]) <= kNobLatMax && std::fabs(lle[1]) <= kNobLonMax && lle[2] >= kNobEleMinM &&
            lle[2] <= kNobEleMaxM && std::isfinite(smoke);
  // Two full turns either way are accepted: 720 passes, 721 does not. All checks finish before the
  // slot is touched, so a refused message changes nothing in it.
  for (float a : ang) ok = ok && std::isfinite(a) && std::fabs(a) <= kNobAngleMaxDeg;
  if (!ok) {
    nob_refuse("OBJL", "position, angle or smoke size is not a finite number on the globe");
    return;
  }

  obj7_struct& o = arr_obj7[i];
  // The roll is the one the object has now, not the one received, because the rates below start
  // from the present attitude.
  const float roll = o.phi * kNobDegToRad;
  const float s = std::sin(roll), c = std::cos(roll);
  const float dt = mnw.totl_time - o.last_rec_time;
  o.last_rec_time = mnw.totl_time;
  const float dtp = dt > kNobMinIntervalS ? dt : kNobMinIntervalS;  // also for a dt that is no number

  float X = 0.0f, Y = 0.0f, Z = 0.0f;
  {
    double x = 0.0, y = 0.0, z = 0.0;
    xdob_xyz_with_latlonel(&x, &y, &z, lle[0], lle[1], lle[2]);
    X = static_cast<float>(x);
    Y = static_cast<float>(y);
    Z = static_cast<float>(z);
  }
  // Differences are taken from where the object has been carried to, not from the last message, so
  // drift is corrected instead of adding up.
  const float dx = X - o.x, dy = Y - o.y, dz = Z - o.z;
  const float dpsi = nob_wrap180(ang[0] - o.psi);
  const float dthe = nob_wrap180(ang[1] - o.the);
  const float dphi = nob_wrap180(ang[2] - o.phi);

  // With messages 0.2 s apart k is 1 / 0.2 + 0.5 = 5.5, so a difference of 10 m gives 55 m/s.
  const float k = 1.0f / dtp + kNobCloseRatePerS;
  o.vx = dx * k;
  o.vy = dy * k;
  o.vz = dz * k;
  o.P = dphi * k;
  // Splits heading and pitch differences over the rolled axes. With no roll, Q takes the pitch and
  // R the heading; at 90 degrees of roll, Q takes the heading and R the negative pitch.
  o.Q = (s * dpsi + c * dthe) * k;
  o.R = (c * dpsi - s * dthe) * k;

  const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Written as a negated comparison so that a distance that is not a number also snaps. Exactly
  // 1000 m still glides.
  if (!o.inited || !(dist <= kNobSnapDistanceM)) {
    o.inited = 1;
    o.x = X;
    o.y = Y;
    o.z = Z;
    o.psi = ang[0];
    o.the = ang[1];
    o.phi = ang[2];
    // Discards the velocities computed above; otherwise the object would leave the place it was
    // just put, by the whole jump. It now rests until the next message.
    o.vx = o.vy = o.vz = 0.0f;
    o.P = o.Q = o.R = 0.0f;
    // The quaternion must match the angles just stored, since the next moving step rebuilds the
    // angles from it.
    init_quaternion(ang[0], ang[1], ang[2], o.q);
  }
  // Ground flag and smoke take effect at once, with or without a snap.
  o.on_ground = l.on_ground;
  o.smoke_size = smoke;

  // While gliding, the logged x, y and z are where the object is now, not the place the message
  // asked for.
  if (mnw.track_net) {
    xer << "OK we will now set the object location of object #" << i << "\n";
    char line[64];
    struct {
      const char* label;
      double v;
      int prec;
      const char* unit;
    } rows[] = {{"lat=", lle[0], 4, " deg"}, {"lon=", lle[1], 4, " deg"},
                {"ele=", lle[2], 4, " m"},   {"  x=", o.x, 0, " m"},
                {"  y=", o.y, 0, " m"},      {"  z=", o.z, 0, " m"},
                {" vx=", o.vx, 0, " m/s"},   {" vy=", o.vy, 0, " m/s"},
                {" vz=", o.vz, 0, " m/s"}};
    for (const auto& row : rows) {
      std::snprintf(line, sizeof line, "\t%s%9.*g%s\n", row.label, row.prec,
                    row.v, row.unit);
      xer << line;
    }
    xer.flush();
  }
}

void NET_plot_objects(bool advance) {
  nob_open_check();
  const bool move = advance && !mnw.paused;
  const float dt = mnw.prd_FM;
  // -1 means not asked yet: the lights are queried only when an object is really drawn.
  int lit = -1;
  for (int i = 0; i < NET_OBJ_MAX; ++i) {
    obj7_struct& o = arr_obj7[i];
    if (!o.inited && !o.named) continue;
    // A placed slot moves even without a usable model, so it is in the right place once an OBJN
    // names one.
    if (move && o.inited) {
      o.x += dt * o.vx;
      o.y += dt * o.vy;
      o.z += dt * o.vz;
      float dq[4];
      // The turn of this frame, with yaw, pitch and roll in the same order as psi, the and phi at
      // a snap.
      init_quaternion(o.R * dt, o.Q * dt, o.P * dt, dq);
      mul_quat(o.q, dq, o.q);
      quat_to_euler(o.q, &o.psi, &o.the, &o.phi);
    }
    if (!o.named || o.M < 0) continue;
    // Replaces the carried height in every pass, so the next OBJL measures its vertical difference
    // from the terrain.
    if (o.on_ground) o.y = g_nob_calls.terrain_y(o.x, o.z, kNobTerrainChecker);
    if (lit < 0) lit = g_nob_calls.lites_on();
    g_nob_calls.plot_obj(o.M, 0, o.x, o.y, o.z, o.psi, o.the, o.phi, lit, 1);
    // Smoke is left once per frame, paused or not: the puffs rise on their own.
    if (advance && o.smoke_size > 0.0f && mnw.puff10)
      g_nob_calls.spawn_puff(o.x, o.y, o.z, 0.0f, 0.0f, 0.0f, o.smoke_size, kNobSmokeColour,
                             kNobSmokeAlpha);
    if (mnw.track_net) {
      xer << "PLOT object #" << i << " which is Aviorna index " << o.M << " at location:\n";
      nob_log_xyz(o);
      xer.flush();
    }
  }
}

// Only pass 0 advances; otherwise an object would move several times in a frame that draws several
// passes.
void plot_objects() { NET_plot_objects(WORLD_pass_index() == 0); }
