// Remote commands and peer discovery: the messages with which another program drives the
// simulator (failures, situations, map placements, menu commands, keys, clicks, speech, quit),
// and PING / ECHO, with which copies of the simulator on one network find each other.
//
// Every command ends in an operation the simulator already has; the calls up into the simulator
// go through io/io_hooks.h. Fixed-position payloads must have exactly their size; text fields are
// read only inside the payload.
#include <cmath>
#include <cstring>
#include <string>

#include "atc/data_sets.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/soun.h"
#include "core/start_codes.h"
#include "core/util.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/net_local.h"
#include "io/network.h"
#include "shell/event_proc.h"
#include "shell/menu_commands.h"
#include "shell/sound_entry.h"
#include "shell/startwind.h"

namespace {

constexpr int kFailBytes = 4;
constexpr int kMousBytes = 8;
constexpr int kPmapBytes = 33;
constexpr int kAutoSlots = 9;        // ECHO peers go to destinations 0..8
constexpr int kPingSlot = 21;        // PING is answered from destination 21
constexpr int kAcfSlots = 10;
constexpr int kSitNameMax = 255;

// The payload as text: up to its first 0 byte, never past its end.
std::string payload_text(const net_rcv_struct& r) {
  const void* nul = std::memchr(r.payload, 0, static_cast<size_t>(r.len));
  const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - r.payload)
                       : static_cast<size_t>(r.len);
  return std::string(r.payload, n);
}

void set_slot_address(int slot, const char* text) {
  std::memset(net.their_ip_str[slot], 0, NET_IP_CHARS);
  for (int i = 0; i < NET_IP_CHARS - 1 && text[i]; ++i) net.their_ip_str[slot][i] = text[i];
  net.use_ip[slot] = 1;
  update_ip_with_str(slot);
}

// A situation file name a peer may name: a plain file name of the situations folder.
bool plain_sit_name(const std::string& name) {
  if (name.size() < 5 || name.size() > kSitNameMax) return false;
  if (name.compare(name.size() - 4, 4, ".sit") != 0) return false;
  if (name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// One PMAP field: the characters from `from` up to the end of the field or its first 0 byte.
std::string pmap_field(const char* text, int from, int to) {
  std::string out;
  for (int i = from; i < to && text[i]; ++i) out += text[i];
  return out;
}

// The altitude field may be written below sea level as '-' and digits; every other field reads
// through the number reader, which gives -1 for anything it does not take.
int pmap_altitude(const std::string& field) {
  if (field.size() >= 2 && field[0] == '-') {
    const std::string digits = field.substr(1);
    for (char c : digits)
      if (c < '0' || c > '9') return str_to_int(field);
    return -str_to_int(digits);
  }
  return str_to_int(field);
}

}  // namespace

// ---- peer discovery -----------------------------------------------------------------------------

void handle_PING(const net_rcv_struct& r) {
  if (!net.auto_set_mp) return;
  if (NET_is_our_address(r.from_ip)) return;
  set_slot_address(kPingSlot, r.from_text);
  NET_send("ECHO", nullptr, 0, kPingSlot);
}

void handle_ECHO(const net_rcv_struct& r) {
  if (!net.auto_set_mp) return;
  // Our own PING answered by ourselves: a copy is never its own peer.
  if (NET_is_our_address(r.from_ip)) return;
  for (int d = 0; d < kAutoSlots; ++d)
    if (net.use_ip[d] && std::strncmp(net.their_ip_str[d], r.from_text, NET_IP_CHARS) == 0) return;
  int slot = kAutoSlots - 1;
  for (int d = 0; d < kAutoSlots; ++d) {
    if (!net.use_ip[d]) {
      slot = d;
      break;
    }
  }
  set_slot_address(slot, r.from_text);
}

// ---- failures, keys and clicks ------------------------------------------------------------------

void handle_FAIL(const net_rcv_struct& r, bool fail) {
  if (r.len != kFailBytes) {
    NET_refuse(r, "the payload must be one 4-byte word");
    return;
  }
  // The item is the word's low-order byte, 0..255: always inside the failure table.
  const int item = NET_word(r, 0) & 0xff;
  flt[0].fail_stat[item] = fail ? FLT_FAILED : 0;
}

void handle_CHAR(const net_rcv_struct& r) {
  if (r.len != kFailBytes) {
    NET_refuse(r, "the payload must be one 4-byte word");
    return;
  }
  const int ch = NET_word(r, 0) & 0xff;
  IO_hooks().key_command(0, ch);
}

void handle_MOUS(const net_rcv_struct& r) {
  if (r.len != kMousBytes) {
    NET_refuse(r, "the payload must be two 4-character numbers");
    return;
  }
  mnw.mx = static_cast<float>(str_to_int(pmap_field(r.payload, 0, 4)));
  mnw.my = static_cast<float>(str_to_int(pmap_field(r.payload, 4, 8)));
  MACIBM_handleclick(0);
}

void handle_MENU(const net_rcv_struct& r) {
  IO_hooks().menu_command_net(str_to_int(payload_text(r)));
}

void handle_MESS(const net_rcv_struct& r) { SPEECH_speakstring(payload_text(r), 1); }

void handle_QUIT(const net_rcv_struct&) {
  for (int d = 0; d < NET_DEST_MAX; ++d)
    if (net.use_ip[d] && net.got_ip[d]) NET_send("QUIT", nullptr, 0, d);
  IO_hooks().menu_command_net(MENU_CMD_QUIT_AVIORNA);
}

// ---- situations and map placements --------------------------------------------------------------

void handle_LSIT(const net_rcv_struct& r) {
  const std::string name = payload_text(r);
  if (!plain_sit_name(name)) {
    NET_refuse(r, "not a plain situation file name ending \".sit\"");
    return;
  }
  const std::string path = sit_path + name;
  if (!IO_hooks().load_situation_net(path.c_str()))
    NET_refuse(r, "the situation could not be opened");
}

void handle_PMAP(const net_rcv_struct& r) {
  if (r.len != kPmapBytes) {
    NET_refuse(r, "the payload must be 33 characters");
    return;
  }
  const char* t = r.payload;
  const int lon_f = str_to_int(pmap_field(t, 0, 7));
  const int lat_f = str_to_int(pmap_field(t, 7, 14));
  const int psi_f = str_to_int(pmap_field(t, 14, 17));
  const int alt_f = pmap_altitude(pmap_field(t, 17, 23));
  const int v_f = str_to_int(pmap_field(t, 23, 28));
  const int pwr_f = str_to_int(pmap_field(t, 28, 31));
  const int slot = str_to_int(pmap_field(t, 31, 33));

  const double lon = lon_f / 10000.0 - 500.0;
  const double lat = lat_f / 10000.0 - 500.0;
  const char* fault = nullptr;
  if (slot < 0 || slot >= kAcfSlots) fault = "aircraft slot outside 0..9";
  else if (lat_f < 0 || lat < data_range::LAT.lo || lat > data_range::LAT.hi)
    fault = "latitude outside -90..90";
  else if (lon_f < 0 || lon < data_range::LON.lo || lon > data_range::LON.hi)
    fault = "longitude outside -180..180";
  else if (pwr_f < 0 || pwr_f > 100) fault = "power outside 0..1.00";
  else if (psi_f < 0) fault = "heading is not a number";
  else if (v_f < 0) fault = "speed is not a number";
  if (fault) {
    NET_refuse(r, fault);
    return;
  }

  const io_settings_struct& s = IO_settings();
  *s.cus_lon = static_cast<float>(lon);
  *s.cus_lat = static_cast<float>(lat);
  *s.cus_psi = static_cast<float>(psi_f);
  *s.cus_alt = static_cast<float>(alt_f);
  *s.cus_v = static_cast<float>(v_f);
  *s.cus_pwr = static_cast<float>(pwr_f) / 100.0f;

  if (slot == 0) {
    IO_hooks().flight_start(START_CUSTOM, 0);
    MACIBM_startwind(0, "from net str_map_placement");
    return;
  }
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, *s.cus_lat, *s.cus_lon, *s.cus_alt);
  IO_hooks().place_aircraft(slot, 0.0f, *s.cus_psi, 0.0f, static_cast<float>(x),
                            static_cast<float>(y), static_cast<float>(z), *s.cus_v, 0);
}
