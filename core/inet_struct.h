// The network and serial settings record: UDP destinations, the last-heard table, the chat text,
// the cockpit-hardware exchange fields and the flags that hand a quantity over to outside input.
//
// One global instance, `net`. Start-up clears it whole with memset before the preferences are
// read; the preferences then restore the destination texts and switches, the ports and the data
// rate. Main thread only: the socket code, the data and network window, the serial exchange and
// the plug-in datarefs all run there.
#pragma once
#include <type_traits>

inline constexpr int NET_DEST_MAX = 40;     // destination slots 0..39
inline constexpr int NET_MAP_DEST = 17;     // the destination slot that follows the map
inline constexpr int NET_IP_CHARS = 16;     // dotted address text, at most 15 characters + NUL
inline constexpr int NET_PORT_CHARS = 6;    // port text, at most 5 digits + NUL
inline constexpr int NET_MESS_CHARS = 150;  // chat text being typed

struct inet_struct {
  // Serial ports: 0..8 select COM1..COM9.
  int ser_com_PFC;
  int ser_com_NMEA;

  float data_rate;  // DATA datagrams per second to slot 19
  int auto_set_mp;  // automatic multiplayer set-up
  int mp_dig[4];    // octets of the next probe address, each 0..255
  int our_ip_int;   // this machine's IPv4 address, network byte order

  char their_ip_str[NET_DEST_MAX][NET_IP_CHARS];
  char their_port_str[NET_DEST_MAX][NET_PORT_CHARS];
  int con_ip_int[NET_DEST_MAX];  // last sender heard per connector, network byte order
  float con_time[NET_DEST_MAX];  // real time it was heard, seconds
  int use_ip[NET_DEST_MAX];      // slot switched on
  int got_ip[NET_DEST_MAX];      // slot text parses to a usable address
  char str_mess_snd[NET_MESS_CHARS];

  // Cockpit hardware: the autopilot-button counter and the panel lights plug-ins may drive.
  int last_PFC_auto_button_input;
  int extern_PFC_auto_mode_display;
  int PFC_auto_mode_display;

  // Once set by outside input (a data row, a message, a plug-in) the simulator stops computing
  // that quantity itself; nothing clears them during a run.
  int getting_auto_mode;
  int getting_hdng;
  int getting_ptch;
  int getting_roll;
  int getting_thro;
  int getting_prop;
  int getting_rawjoy;
  int getting_astab;
  int getting_flightcons;
  int getting_indcons;
  int getting_gearbrake;
  int getting_nav_NC;
  int getting_nav_ADF;
  int getting_nav_DME;
  int getting_nav_GPS;
  int getting_FD;
  int getting_camera;
  int getting_annuns;
  int getting_FF;
  int getting_terrain;
  int getting_avidyne;
};

static_assert(std::is_trivially_copyable_v<inet_struct>);
static_assert(sizeof(int) == 4 && sizeof(float) == 4);

// Defined with the other globals in core/hl_types.cpp.
extern inet_struct net;
