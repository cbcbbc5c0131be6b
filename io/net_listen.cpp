// The datagram dispatcher: empties the receive ring once per frame and acts on each datagram by
// its label.
//
// A slot holds one datagram as it arrived: four label characters, the index byte, the payload.
// The payload is moved down over the header inside its slot, terminated, and converted there; the
// record labels are then copied once into their global records (util_load_struct, exact length
// only) and handed to their handlers. The label table keeps the order in which the labels are
// tested; a label outside it refreshes the last-heard entry and the trace and is refused with a
// line.
//
// Selections and destination settings are applied here; the other families live in
// net_commands.cpp, net_settings.cpp, net_status_in.cpp, net_aircraft.cpp and net_objects.cpp.
#include "io/net_listen.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "atc/data_router.h"
#include "core/alert.h"
#include "core/data_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "core/snap_struct.h"
#include "io/net_aircraft.h"
#include "io/net_local.h"
#include "io/net_objects.h"
#include "io/network.h"
#include "io/udp_wire.h"

namespace {

constexpr int kDataRowBytes = static_cast<int>(sizeof(data_struct));
constexpr int kSelectionWordBytes = 4;
constexpr int kSelectionMax = MNW_DATA_SETS;  // entries per selection message, and set numbers
constexpr int kPeerIndexLast = 8;             // index bytes 0..8: the sender's multiplayer peers

// ---- the slot's datagram ------------------------------------------------------------------------

void dotted_text(uint32_t ip_net, char (&out)[16]) {
  unsigned char b[4];
  std::memcpy(b, &ip_net, 4);
  std::snprintf(out, sizeof out, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}

// Label characters as log text: anything unprintable shows as '?'.
void printable_label(const char* in, char (&out)[5]) {
  for (int i = 0; i < 4; ++i) out[i] = (in[i] >= 0x20 && in[i] < 0x7f) ? in[i] : '?';
  out[4] = 0;
}

// A datagram too short to hold its label and index byte. The label is what the bytes hold of it.
void bad_data_warning(const char* slot_bytes, int size, uint32_t from_ip) {
  char label[5] = {0, 0, 0, 0, 0};
  for (int i = 0; i < 4 && i < size; ++i) label[i] = slot_bytes[i];
  const int index_byte = size > 4 ? static_cast<unsigned char>(slot_bytes[4]) : 0;
  char shown[5];
  printable_label(label, shown);
  std::ostringstream reason;
  reason << "Warning! Bad UDP data! Remember, the length must be the size of your data structure "
            "or message, plus 5 for packaging. "
         << "This length is " << size - UDP_HEADER_BYTES
         << " (in bytes, NOT including the 4-byte label and 1-byte index. "
         << "label [0->3]=" << shown
         << " (4-digit label to be used by Aviorna) "
         << "index [4]=" << index_byte
         << " (may be a 1-byte value 0 to 255, indicating the type of net connector that sent the "
            "data)";
  UDP_refusal_line(xer, label, from_ip, mnw.real_time,
                   UDP_refusal_text(label, from_ip, reason.str()));
}

// ---- the families applied here ------------------------------------------------------------------

void handle_DATA(const net_rcv_struct& r) {
  // A datagram holds at most 77 rows. A length that is no whole number of rows is a sender that
  // packs its rows differently from us: its whole rows are still applied, and it is told.
  const int rows = r.len / kDataRowBytes;
  if (rows == 0) {
    NET_refuse(r, ("DATA of " + std::to_string(r.len) + " bytes holds no whole " +
                   std::to_string(kDataRowBytes) + "-byte row")
                      .c_str());
    return;
  }
  if (r.len % kDataRowBytes != 0)
    NET_refuse(r, ("DATA of " + std::to_string(r.len) + " bytes is no whole number of " +
                   std::to_string(kDataRowBytes) + "-byte rows; the bytes past the last whole "
                   "row were ignored")
                      .c_str());
  for (int k = 0; k < rows; ++k) {
    data_struct row;
    std::memcpy(&row, r.payload + k * kDataRowBytes, sizeof(row));
    // A row written least significant byte first reads here as a huge or negative set number.
    if (row.index < 0 || row.index >= DATA_SET_COUNT) {
      NET_refuse(r, ("no data set has the number " + std::to_string(row.index) +
                     " (sets are 0.." + std::to_string(DATA_SET_COUNT - 1) +
                     ", written most significant byte first); row not applied")
                        .c_str());
      continue;
    }
    if (mnw.track_net) {
      xer << "We have received net UDP input, and will apply the data to index #" << row.index
          << ".\n"
          << "The data is (looked at as floats): ";
      for (int v = 0; v < DATA_ROW_VALUES; ++v) xer << row.data[v] << (v + 1 < DATA_ROW_VALUES ? " " : "\n");
      xer.flush();
    }
    const data_apply_result_struct done = DATA_apply_row(row);
    // One line per refused value at most; the limiter counts the others as held back.
    for (int n = 0; n < done.refused; ++n) NET_refuse(r, done.reason.c_str());
  }
}

void handle_selection(const net_rcv_struct& r, int* table, int value) {
  const int count = r.len / kSelectionWordBytes;
  if (count >= kSelectionMax) {
    NET_refuse(r, "too many selections (200 or more)");
    return;
  }
  if (mnw.track_net) {
    xer << "\tOK we will now handle the DSEL message. len=" << r.len
        << ", and sizeof(xint)=" << kSelectionWordBytes << ", so we have " << count
        << " selections in this message.\n";
    xer.flush();
  }
  int skipped = -1;
  for (int k = 0; k < count; ++k) {
    const int set = NET_word(r, k * kSelectionWordBytes) & 0xff;
    if (mnw.track_net) {
      xer << "\t\tDSEL #" << k << "=" << set << "\n";
      xer.flush();
    }
    // Selecting a set that does not exist would be taken and then send nothing.
    if (set >= DATA_SET_COUNT || set >= kSelectionMax) {
      if (skipped < 0) skipped = set;
      continue;
    }
    table[set] = value;
  }
  if (count == 0) NET_refuse(r, "the message names no data set");
  if (skipped >= 0)
    NET_refuse(r, ("no data set has the number " + std::to_string(skipped) + " (sets are 0.." +
                   std::to_string(DATA_SET_COUNT - 1) + "); that selection was skipped")
                      .c_str());
}

void handle_ISET(const net_rcv_struct& r) {
  const iset_struct s = net_iset;
  if (s.index < 0 || s.index >= NET_DEST_MAX) {
    NET_refuse(r, "destination slot outside 0..39");
    return;
  }
  const int k = s.index;
  std::memset(net.their_ip_str[k], 0, NET_IP_CHARS);
  for (int i = 0; i < NET_IP_CHARS - 1 && s.their_ip_str[i]; ++i)
    net.their_ip_str[k][i] = s.their_ip_str[i];
  std::memset(net.their_port_str[k], 0, NET_PORT_CHARS);
  for (int i = 0; i < NET_PORT_CHARS - 1 && s.their_port_str[i]; ++i)
    net.their_port_str[k][i] = s.their_port_str[i];
  net.use_ip[k] = s.use_ip != 0 ? 1 : 0;
  update_ip_with_str(k);
  // Who redirected which destination is worth a line: the slot may now carry our data to
  // somebody else.
  char ip[NET_IP_CHARS], port[NET_PORT_CHARS];
  std::memcpy(ip, net.their_ip_str[k], NET_IP_CHARS);
  ip[NET_IP_CHARS - 1] = 0;
  std::memcpy(port, net.their_port_str[k], NET_PORT_CHARS);
  port[NET_PORT_CHARS - 1] = 0;
  for (char* c = ip; *c; ++c)
    if (*c < 0x20 || *c >= 0x7f) *c = '?';
  for (char* c = port; *c; ++c)
    if (*c < 0x20 || *c >= 0x7f) *c = '?';
  // Through the limiter as well: a flood of redirections grows the log by a line a second.
  NET_note(r, std::string("ISET from ") + r.from_text + ": destination " + std::to_string(k) +
                  " is now " + ip + " port " + port + ", use " + std::to_string(net.use_ip[k]));
}

// ---- the record labels --------------------------------------------------------------------------

// Copies the payload into the record when its length is the record's size; otherwise the refusal
// line of the link, and false.
bool load_record(const net_rcv_struct& r, void* dst, int size) {
  return util_load_struct(r.label, r.len, size, dst, r.payload) == 1;
}

// ---- the label table, in the order the labels are tested ---------------------------------------

using net_handler_fn = void (*)(const net_rcv_struct&);

void on_DSEL(const net_rcv_struct& r) { handle_selection(r, mnw.Binet, 1); }
void on_USEL(const net_rcv_struct& r) { handle_selection(r, mnw.Binet, 0); }
void on_DCOC(const net_rcv_struct& r) { handle_selection(r, mnw.Breal, 1); }
void on_UCOC(const net_rcv_struct& r) { handle_selection(r, mnw.Breal, 0); }
void on_FAIL(const net_rcv_struct& r) { handle_FAIL(r, true); }
void on_RECO(const net_rcv_struct& r) { handle_FAIL(r, false); }
void on_GSET(const net_rcv_struct& r) {
  if (load_record(r, &net_gset, sizeof(net_gset))) handle_GSET(r);
}
void on_ISET(const net_rcv_struct& r) {
  if (load_record(r, &net_iset, sizeof(net_iset))) handle_ISET(r);
}
void on_PAPT(const net_rcv_struct& r) {
  if (load_record(r, &net_papt, sizeof(net_papt))) handle_PAPT(r);
}
void on_SOUN(const net_rcv_struct& r) {
  if (load_record(r, &net_soun, sizeof(net_soun))) handle_SOUN(r);
}
// What a multiplayer peer sends (index byte 0..8) coming from an address of this copy's own is
// this copy talking to itself through a destination that points back at it: never a peer.
bool from_ourselves_as_peer(const net_rcv_struct& r) {
  if (r.index_byte > kPeerIndexLast || !NET_is_our_address(r.from_ip)) return false;
  NET_refuse(r, "a peer's message from this copy's own address");
  return true;
}

void on_VEHN(const net_rcv_struct& r) {
  if (from_ourselves_as_peer(r)) return;
  if (load_record(r, &net_vehN, sizeof(net_vehN)))
    handle_VEHN(r.index_byte, static_cast<int>(r.from_ip));
}
void on_VEH1(const net_rcv_struct& r) {
  if (load_record(r, &net_veh1, sizeof(net_veh1))) handle_VEH1();
}
void on_VEHA(const net_rcv_struct& r) {
  if (load_record(r, &net_vehA, sizeof(net_vehA))) handle_VEHA();
}
void on_OBJN(const net_rcv_struct& r) {
  if (load_record(r, &net_objN, sizeof(net_objN))) handle_OBJN();
}
void on_OBJL(const net_rcv_struct& r) {
  if (load_record(r, &net_objL, sizeof(net_objL))) handle_OBJL();
}
void on_STAT(const net_rcv_struct& r) {
  if (from_ourselves_as_peer(r)) return;
  if (load_record(r, &net_stat, sizeof(net_stat))) handle_STAT(r);
}
void on_SNAP(const net_rcv_struct& r) {
  if (from_ourselves_as_peer(r)) return;
  if (load_record(r, &net_snap, sizeof(net_snap)))
    handle_SNAP(r.index_byte, static_cast<int>(r.from_ip));
}

// A copy sends "TEST" to its peers in turn; arriving, it only refreshes the last-heard entry.
void on_TEST(const net_rcv_struct&) {}

struct net_label_struct {
  char label[5];
  net_handler_fn fn;
};

const net_label_struct kLabels[] = {
    {"PING", handle_PING}, {"ECHO", handle_ECHO}, {"DATA", handle_DATA}, {"DSEL", on_DSEL},
    {"USEL", on_USEL},     {"DCOC", on_DCOC},     {"UCOC", on_UCOC},     {"FAIL", on_FAIL},
    {"RECO", on_RECO},     {"GSET", on_GSET},     {"ISET", on_ISET},     {"PAPT", on_PAPT},
    {"SOUN", on_SOUN},     {"VEHN", on_VEHN},     {"VEH1", on_VEH1},     {"VEHA", on_VEHA},
    {"OBJN", on_OBJN},     {"OBJL", on_OBJL},     {"STAT", on_STAT},     {"SNAP", on_SNAP},
    {"LSIT", handle_LSIT}, {"PMAP", handle_PMAP}, {"MENU", handle_MENU}, {"CHAR", handle_CHAR},
    {"MOUS", handle_MOUS}, {"MESS", handle_MESS}, {"QUIT", handle_QUIT}, {"TEST", on_TEST},
};

void dispatch_slot(int slot) {
  char* bytes = udp_ring.data_read[slot];
  const int size = udp_ring.data_size[slot];
  mnw.bps_rcv += size > 0 ? size : 0;
  // The link never leaves such a slot full; a slot that says otherwise is emptied unread.
  if (size >= UDP_SLOT_BYTES || size < 1) {
    bytes[0] = 0;
    return;
  }
  if (size < UDP_HEADER_BYTES) {
    uint32_t from = 0;
    std::memcpy(&from, &udp_ring.data_ip[slot], sizeof(from));
    bad_data_warning(bytes, size, from);
    bytes[0] = 0;
    return;
  }

  net_rcv_struct r;
  std::memcpy(r.label, bytes, 4);
  r.label[4] = 0;
  r.index_byte = static_cast<unsigned char>(bytes[4]);
  r.len = size - UDP_HEADER_BYTES;
  std::memmove(bytes, bytes + UDP_HEADER_BYTES, static_cast<size_t>(r.len));
  bytes[r.len] = 0;
  r.payload = bytes;
  rev_bytes(r.payload, r.len, r.label);
  uint32_t from = 0;
  std::memcpy(&from, &udp_ring.data_ip[slot], sizeof(from));
  r.from_ip = from;
  dotted_text(from, r.from_text);

  // The last-heard tables have one entry per destination slot; a higher connector number is
  // not recorded.
  if (r.index_byte < NET_DEST_MAX) {
    net.con_ip_int[r.index_byte] = udp_ring.data_ip[slot];
    net.con_time[r.index_byte] = mnw.real_time;
  }
  if (mnw.track_net) {
    char label[5];
    printable_label(r.label, label);
    xer << "\nRECEIVE: time=" << mnw.real_time << ". Recieving label " << label
        << ". The length is " << size << ", and char-4 is " << r.index_byte
        << ", ip_from_str=" << r.from_text << ", going into buffer=" << slot
        << ". (ip int=" << udp_ring.data_ip[slot] << ", our ip int=" << net.our_ip_int << ")\n";
    xer.flush();
  }

  NET_set_current_sender(r.from_ip);
  bool known = false;
  for (const net_label_struct& l : kLabels) {
    if (std::memcmp(l.label, r.label, 4) != 0) continue;
    l.fn(r);
    known = true;
    break;
  }
  if (!known) NET_refuse(r, "no message has this label; only its sender was noted");
  NET_set_current_sender(0);
  // Arrivals are read only by the poll at the start of NET_listen, so a long operation inside a
  // handler (an aircraft load, a flight start) cannot refill this slot meanwhile.
  bytes[0] = 0;
}

void throughput_report() {
  if (!mnw.puff1) return;
  if (mnw.track_net) {
    char line[96];
    std::snprintf(line, sizeof line, "WE ARE SENDING   %6.2g kilo-bytes per second\n",
                  mnw.bps_snd / 1000.0);
    xer << line;
    std::snprintf(line, sizeof line, "WE ARE RECEIVING %6.2g kilo-bytes per second\n",
                  mnw.bps_rcv / 1000.0);
    xer << line;
    xer.flush();
  }
  mnw.bps_snd = 0;
  mnw.bps_rcv = 0;
}

}  // namespace

void NET_refuse(const net_rcv_struct& r, const char* reason) {
  UDP_refusal_line(xer, r.label, r.from_ip, mnw.real_time,
                   UDP_refusal_text(r.label, r.from_ip, reason));
}

void NET_note(const net_rcv_struct& r, const std::string& line) {
  UDP_refusal_line(xer, r.label, r.from_ip, mnw.real_time, line);
}

int32_t NET_word(const net_rcv_struct& r, int offset) {
  int32_t w = 0;
  if (offset >= 0 && offset + 4 <= r.len) std::memcpy(&w, r.payload + offset, sizeof(w));
  return w;
}

void NET_listen() {
  // The alert window pumps frames of its own; arrivals wait in the ring and the socket.
  if (mnw.top_win == ALERT_WINDOW) return;
  NET_poll();
  for (int slot = 0; slot < UDP_RING_SLOTS; ++slot)
    if (udp_ring.data_read[slot][0] != 0) dispatch_slot(slot);
  throughput_report();
}

void NET_listen_reset() { UDP_refusal_reset(); }
