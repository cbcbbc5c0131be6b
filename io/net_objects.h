// Network-placed objects: up to 200 scenery objects that another program names ("OBJN": the
// object file of a slot) and places ("OBJL": position, attitude, ground flag, smoke). Between
// messages each slot is carried along with velocities and rates derived from the last two, so a
// sender that updates a few times per second still gives smooth motion; plot_objects advances
// them once per frame and draws them in every world pass.
//
// The table arr_obj7 is zero at program start and cleared once more when the socket first opens
// (by the first of these entries that runs after the opening); only the handlers and
// plot_objects write it. Main thread.
#pragma once
#include <string>

inline constexpr int NET_OBJ_MAX = 200;  // object slots

// One object slot. Position in the local frame (m), angles in degrees, rates in degrees per
// second, velocities in m/s.
struct obj7_struct {
  int inited;           // placed by a first "OBJL"
  int named;            // an "OBJN" named its file; drawn while named and M is 0 or more
  int M;                // the object loader's model index; -1 when the named file was not found
  float last_rec_time;  // mnw.totl_time at the last "OBJL"
  float vx, vy, vz;
  float x, y, z;
  float P, Q, R;        // roll, pitch, yaw rates
  float psi, the, phi;
  float q[4];           // attitude, scalar first
  int on_ground;        // kept on the terrain
  float smoke_size;     // puff size, m; 0 or less: none
};
extern obj7_struct arr_obj7[NET_OBJ_MAX];

// The handlers: net_objN and net_objL (core/net_records.h) as the dispatcher filled them, host
// order. A slot outside 0..199, a path outside the installation folder (absolute, with "..", or
// not ending ".obj"), or a position or angle that is no finite number on the globe is refused
// with one line in "Error.out".
void handle_OBJN();
void handle_OBJL();

// The terrain pass's entry: advances the objects in the first world pass of a frame and draws
// them in every pass.
void plot_objects();
// The same with the choice made by the caller: advance (once per frame, not while paused), then
// keep on the ground, draw, and leave smoke on the ten-per-second pulse.
void NET_plot_objects(bool advance);

// Empties every slot. Tests only (the entries above empty it after the socket's first opening).
void NET_objects_clear();

// What the objects ask of the world, replaceable by tests: the object loader, the object drawer,
// the ground height, the puff spawn and whether lights are on. A null entry uses the real one.
struct net_objects_calls_struct {
  int (*build_obs)(const std::string& path, int unused, int force_load) = nullptr;
  void (*plot_obj)(int M, int L, float x, float y, float z, float psi, float the, float phi,
                   int lit, int DL_type) = nullptr;
  float (*terrain_y)(float x, float z, int checker) = nullptr;
  void (*spawn_puff)(float x, float y, float z, float vx, float vy, float vz, float size,
                     int colour, float alpha) = nullptr;
  int (*lites_on)() = nullptr;
};
void NET_set_objects_calls(const net_objects_calls_struct& calls);
