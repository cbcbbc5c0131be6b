// Payload records of the labelled UDP datagrams: status, aircraft names and positions, placed
// objects, settings, airport starts and sounds. Each is copied whole into or out of a datagram,
// so every byte offset below is part of the wire format.
//
// Byte order: the records hold host order in memory; the sender converts a record to wire order
// in place just before it sends, the receiver converts back right after the copy. Text fields
// and the filler behind them travel as bytes, doubles as 8-byte units, everything else as
// 4-byte words.
//
// Doubles get no 8-byte alignment on the wire, so the records that hold them are packed to 4.
// Never take a pointer or reference to a field of a packed record: read and write fields by
// value, and copy whole records with memcpy.
//
// The globals of these types (net_stat, net_vehN, net_veh1, net_vehA, net_objN, net_objL,
// net_papt, net_gset, net_iset, net_soun) are zero at load; the network start-up clears the
// received-message records once more; main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/inet_struct.h"

inline constexpr int NET_ACF_MAX = 10;           // aircraft entries of a VEHA message
inline constexpr int NET_STAT_BYTES = 30;        // scaled status bytes of a STAT message
inline constexpr int NET_FAIL_WORDS = 19;        // 608 failure bits, 588 of them used
inline constexpr int NET_VEHN_PATH_CHARS = 150;  // aircraft path of a VEHN message
inline constexpr int NET_FILE_PATH_CHARS = 500;  // object and sound paths
inline constexpr int NET_APT_ID_CHARS = 5;       // airport identifier + NUL

// "STAT": status, weather and failure state of the sending simulator. Bytes 0..31 travel as
// bytes (30 status bytes and 2 spare), every word from 32 on is a 4-byte value.
struct stat_struct {
  unsigned char stat_byt_dat[NET_STAT_BYTES];
  std::int32_t fail_int_dat[NET_FAIL_WORDS];  // bit i mod 32 of word i / 32: item i failed
  float tops_h_MSL[2];                        // cloud tops of the two layers, m MSL
  float base_h_MSL[2];                        // cloud bases, m MSL
  float wind_h_MSL[3];                        // wind layer heights, m MSL
  float m_payloads[5];                        // fuel 0..2 (-999.9: leave alone), fixed, jettison
  float cld_buc00_origin_x;
  float cld_buc00_origin_z;
};

// "VEHN": the aircraft file flown in a slot, relative to the installation folder.
struct vehN_struct {
  std::int32_t p;
  char path[NET_VEHN_PATH_CHARS];
};

// "PAPT": start the user's flight at an airport.
struct papt_struct {
  char apt_ID[NET_APT_ID_CHARS];
  std::int32_t type_start;   // 600 start location, 601 runway, 602/603 final approach
  std::int32_t lcl_rwy_ram;  // runway, or start location when type_start is 600
  std::int32_t backwards;
};

// "GSET": set one display or rendering setting by number.
struct gset_struct {
  std::int32_t index;
  float change_it_to;
};

// "ISET": set one destination slot.
struct iset_struct {
  std::int32_t index;  // destination slot; only 0..NET_DEST_MAX-1 may be applied
  char their_ip_str[NET_IP_CHARS];
  char their_port_str[NET_PORT_CHARS];
  std::int32_t use_ip;
};

// "SOUN": play a sound file given relative to the installation folder.
struct soun_struct {
  char path[NET_FILE_PATH_CHARS];
};

// "OBJN": name the object file of an object slot.
struct objN_struct {
  std::int32_t index;  // object slot 0..199
  char path[NET_FILE_PATH_CHARS];
};

#pragma pack(push, 4)

// "VEH1": position and attitude of one aircraft.
struct veh1_struct {
  std::int32_t p;            // receiving machine's slot, 0 the user's aircraft
  double lat_lon_ele[3];     // degrees north, degrees east, metres MSL
  float psi_the_phi[3];      // heading, pitch, roll, degrees
  float gear_flap_vect[3];   // gear, flap and thrust-vector ratios
};

// "VEHA": every aircraft and the camera at once. The camera doubles lie outside the range the
// wire conversion swaps as doubles: each travels as two words, low-order half first.
struct vehA_struct {
  std::int32_t num_p;
  double lat_lon_ele[NET_ACF_MAX][3];
  float psi_the_phi[NET_ACF_MAX][3];
  float gear_flap_vect[NET_ACF_MAX][3];
  double lat_view;
  double lon_view;
  double ele_view;
  float psi_view;
  float the_view;
  float phi_view;
};

// "OBJL": place and steer an object slot.
struct objL_struct {
  std::int32_t index;       // object slot 0..199
  double lat_lon_ele[3];    // degrees, degrees, metres MSL
  float psi_the_phi[3];     // degrees
  std::int32_t on_ground;   // non-zero: keep it on the ground
  float smoke_size;         // 0 or less: no smoke
};

#pragma pack(pop)

static_assert(sizeof(stat_struct) == 164);
static_assert(offsetof(stat_struct, fail_int_dat) == 32);
static_assert(offsetof(stat_struct, tops_h_MSL) == 108);
static_assert(offsetof(stat_struct, m_payloads) == 136);
static_assert(offsetof(stat_struct, cld_buc00_origin_z) == 160);

static_assert(sizeof(vehN_struct) == 156);
static_assert(offsetof(vehN_struct, path) == 4);

static_assert(sizeof(papt_struct) == 20);
static_assert(offsetof(papt_struct, type_start) == 8);
static_assert(offsetof(papt_struct, backwards) == 16);

static_assert(sizeof(gset_struct) == 8);

static_assert(sizeof(iset_struct) == 32);
static_assert(offsetof(iset_struct, their_ip_str) == 4);
static_assert(offsetof(iset_struct, their_port_str) == 20);
static_assert(offsetof(iset_struct, use_ip) == 28);

static_assert(sizeof(soun_struct) == 500);

static_assert(sizeof(objN_struct) == 504);
static_assert(offsetof(objN_struct, path) == 4);

static_assert(sizeof(veh1_struct) == 52);
static_assert(offsetof(veh1_struct, lat_lon_ele) == 4);
static_assert(offsetof(veh1_struct, psi_the_phi) == 28);
static_assert(offsetof(veh1_struct, gear_flap_vect) == 40);

static_assert(sizeof(vehA_struct) == 520);
static_assert(offsetof(vehA_struct, lat_lon_ele) == 4);
static_assert(offsetof(vehA_struct, psi_the_phi) == 244);
static_assert(offsetof(vehA_struct, gear_flap_vect) == 364);
static_assert(offsetof(vehA_struct, lat_view) == 484);
static_assert(offsetof(vehA_struct, lon_view) == 492);
static_assert(offsetof(vehA_struct, ele_view) == 500);
static_assert(offsetof(vehA_struct, psi_view) == 508);
static_assert(offsetof(vehA_struct, phi_view) == 516);

static_assert(sizeof(objL_struct) == 48);
static_assert(offsetof(objL_struct, lat_lon_ele) == 4);
static_assert(offsetof(objL_struct, psi_the_phi) == 28);
static_assert(offsetof(objL_struct, on_ground) == 40);
static_assert(offsetof(objL_struct, smoke_size) == 44);

static_assert(std::is_trivially_copyable_v<stat_struct>);
static_assert(std::is_trivially_copyable_v<vehN_struct>);
static_assert(std::is_trivially_copyable_v<papt_struct>);
static_assert(std::is_trivially_copyable_v<gset_struct>);
static_assert(std::is_trivially_copyable_v<iset_struct>);
static_assert(std::is_trivially_copyable_v<soun_struct>);
static_assert(std::is_trivially_copyable_v<objN_struct>);
static_assert(std::is_trivially_copyable_v<veh1_struct>);
static_assert(std::is_trivially_copyable_v<vehA_struct>);
static_assert(std::is_trivially_copyable_v<objL_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern papt_struct net_papt;
extern vehN_struct net_vehN;
extern veh1_struct net_veh1;
extern vehA_struct net_vehA;
extern stat_struct net_stat;
extern objN_struct net_objN;
extern objL_struct net_objL;
extern gset_struct net_gset;
extern iset_struct net_iset;
extern soun_struct net_soun;
