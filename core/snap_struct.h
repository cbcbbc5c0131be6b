// State snapshots of one aircraft and the replay ring that holds them.
//
// A snapshot is 260 bytes in memory, in situation and movie files and as the "SNAP" payload:
//
//   offset  size  field
//        0     8  lcl_tot_time[2]   float: local time of day, total simulated time
//        8    24  lat_lon_ele[3]    double: degrees, degrees, metres MSL
//       32    36  pln_vel_angs[9]   float: vx vy vz P Q R the psi phi
//       68    40  hi_defs[10]       float
//      108     8  radio_frqs[2]     int32: NAV * 1000 + ADF
//      116     4  int_sit           uint32 flag word, bits 30 and 31 always 0
//      120    16  boat_loc[4]       float: ship 0 x z, ship 1 x z
//      136   122  byt_dat[122]      quantised bytes; byt_dat[0] 0 marks an empty slot
//      258     2  padding, never read
//
// The doubles sit at offset 8 of a 260-byte record, so in an array every other record has them
// on a 4-byte boundary: the record is packed to 4. Never take a pointer or reference to one of
// its fields; copy fields by value and whole records with memcpy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

inline constexpr int SNAP_BYTES = 122;         // quantised byte area of a snapshot
inline constexpr int SNAP_RING_SLOTS = 6000;   // replay ring

#pragma pack(push, 4)

struct snap_struct {
  float lcl_tot_time[2];
  double lat_lon_ele[3];
  float pln_vel_angs[9];
  float hi_defs[10];
  std::int32_t radio_frqs[2];
  std::uint32_t int_sit;
  float boat_loc[4];
  std::uint8_t byt_dat[SNAP_BYTES];
};

#pragma pack(pop)

static_assert(sizeof(snap_struct) == 260);
static_assert(offsetof(snap_struct, lat_lon_ele) == 8);
static_assert(offsetof(snap_struct, pln_vel_angs) == 32);
static_assert(offsetof(snap_struct, hi_defs) == 68);
static_assert(offsetof(snap_struct, radio_frqs) == 108);
static_assert(offsetof(snap_struct, int_sit) == 116);
static_assert(offsetof(snap_struct, boat_loc) == 120);
static_assert(offsetof(snap_struct, byt_dat) == 136);
static_assert(std::is_trivially_copyable_v<snap_struct>);

// Entries of a flight-data-recorder file, in the order the file lists them.
struct warn_struct {
  float time;      // seconds into the recording at which the sound plays
  int warn_index;  // sound slot
};

struct text_struct {
  float time;            // seconds into the recording at which the text is spoken
  std::string text_str;
};

struct mark_struct {
  float time;            // seconds into the recording at which the marker stands
  std::string mark_str;
};

struct evnt_struct {
  float time1;  // start of the highlighted part of the flight path, seconds
  float time2;  // its end
};

// The replay ring and the recorder file's lists. One global instance, `pat`: its plain part is
// zero at load and never cleared as a whole; the four lists start empty. Main thread only: the
// world step records into the ring, the replay and the recorder window read and refill it, the
// flight-path drawing fills the work arrays.
struct path_struct {
  int got_file;             // a recorder file is loaded
  float start_time_of_day;  // time of day at the start of that file
  int cntr_record;          // slot of the newest snapshot, 0..SNAP_RING_SLOTS-1
  float lotime, hitime;     // earliest and latest total time among the valid slots
  snap_struct snap[SNAP_RING_SLOTS];
  float xyz[SNAP_RING_SLOTS][2][3];  // flight-path drawing work arrays
  float psi[SNAP_RING_SLOTS];
  float the[SNAP_RING_SLOTS];
  std::vector<warn_struct> warn;
  std::vector<text_struct> text;
  std::vector<mark_struct> mark;
  std::vector<evnt_struct> evnt;
};

// Defined with the other globals in core/hl_types.cpp.
extern snap_struct net_snap;
extern path_struct pat;
extern snap_struct snap;  // the user's live state, parked while a replay plays
