// Datagram byte order, the receive ring and the exact-length record copy.
#include "io/udp_wire.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "io/udp_wire_internal.h"

udp_ring_struct udp_ring;

namespace {

struct udp_label_row_struct {
  char label[UDP_LABEL_CHARS];
  udp_label_ranges_struct ranges;
};

// The labels whose payload is not all 4-byte words. The offsets are those of the records in
// core/net_records.h and core/snap_struct.h; the link's tests hold them against offsetof.
constexpr udp_label_row_struct kUdpLabelRows[] = {
    {{'P', 'M', 'A', 'P'}, {true, {0, 0}, {0, 0}}},
    {{'M', 'E', 'S', 'S'}, {true, {0, 0}, {0, 0}}},
    {{'L', 'S', 'I', 'T'}, {true, {0, 0}, {0, 0}}},
    {{'M', 'E', 'N', 'U'}, {true, {0, 0}, {0, 0}}},
    {{'I', 'S', 'E', 'T'}, {false, {4, 22}, {0, 0}}},     // their_ip_str, their_port_str
    {{'O', 'B', 'J', 'N'}, {false, {4, 500}, {0, 0}}},    // path
    {{'V', 'E', 'H', 'N'}, {false, {4, 150}, {0, 0}}},    // path
    {{'S', 'O', 'U', 'N'}, {false, {0, 500}, {0, 0}}},    // path
    {{'P', 'A', 'P', 'T'}, {false, {0, 5}, {0, 0}}},      // apt_ID
    {{'S', 'T', 'A', 'T'}, {false, {0, 30}, {0, 0}}},     // stat_byt_dat
    {{'S', 'N', 'A', 'P'}, {false, {136, 122}, {8, 24}}}, // byt_dat; lat_lon_ele
    {{'O', 'B', 'J', 'L'}, {false, {0, 0}, {4, 24}}},     // lat_lon_ele
    {{'V', 'E', 'H', '1'}, {false, {0, 0}, {4, 24}}},     // lat_lon_ele
    {{'V', 'E', 'H', 'A'}, {false, {0, 0}, {4, 240}}},    // lat_lon_ele of ten aircraft
};

// The label's four characters, a short label padded with NULs.
void udp_label_copy(const char* label, char out[UDP_LABEL_CHARS]) {
  std::memset(out, 0, UDP_LABEL_CHARS);
  if (!label) return;
  for (int i = 0; i < UDP_LABEL_CHARS && label[i]; ++i) out[i] = label[i];
}

bool udp_overlaps(long at, long len, const udp_range_struct& r) {
  return r.length > 0 && at < long(r.offset) + r.length && long(r.offset) < at + len;
}

void udp_reverse(unsigned char* p, int n) { std::reverse(p, p + n); }

// One limiter entry: a label and a sender, when its last line was written and how many refusals
// were held back since.
struct udp_refusal_struct {
  char label[UDP_LABEL_CHARS];
  uint32_t sender;
  bool used;
  double last_sec;   // when the last line was written
  long held_back;    // refusals since then without a line
};

// Enough for every label from a few dozen senders at once.
constexpr int kUdpRefusalEntries = 256;
udp_refusal_struct g_udp_refusals[kUdpRefusalEntries];
// Shared by the newcomers while the table is full and every pair in it is within its second.
udp_refusal_struct g_udp_refusal_overflow;

// A clock that went backwards (a new run) opens the next second at once.
bool udp_within_second(const udp_refusal_struct& r, double now_sec) {
  return now_sec >= r.last_sec && now_sec - r.last_sec < 1.0;
}

udp_refusal_struct& udp_refusal_of(const char label[UDP_LABEL_CHARS], uint32_t sender,
                                   double now_sec) {
  udp_refusal_struct* free_entry = nullptr;
  udp_refusal_struct* stale = nullptr;
  for (udp_refusal_struct& r : g_udp_refusals) {
    if (!r.used) {
      if (!free_entry) free_entry = &r;
      continue;
    }
    if (r.sender == sender && std::memcmp(r.label, label, UDP_LABEL_CHARS) == 0) return r;
    // A pair whose second is over and that held nothing back has nothing left to report.
    if (!udp_within_second(r, now_sec) && r.held_back == 0 && (!stale || r.last_sec < stale->last_sec))
      stale = &r;
  }
  udp_refusal_struct* r = free_entry ? free_entry : stale;
  if (!r) return g_udp_refusal_overflow;
  *r = udp_refusal_struct{};
  std::memcpy(r->label, label, UDP_LABEL_CHARS);
  r->sender = sender;
  r->used = true;
  r->last_sec = -1.0e300;
  return *r;
}

std::string udp_dotted(uint32_t ip_net) {
  unsigned char b[4];
  std::memcpy(b, &ip_net, 4);
  char out[16];
  std::snprintf(out, sizeof out, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
  return out;
}

std::string udp_printable_label(const char* label) {
  char key[UDP_LABEL_CHARS];
  udp_label_copy(label, key);
  std::string out;
  for (char c : key) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return out;
}

}  // namespace

// ---- byte order --------------------------------------------------------------------------------

udp_label_ranges_struct UDP_label_ranges(const char* label) {
  char key[UDP_LABEL_CHARS];
  udp_label_copy(label, key);
  for (const udp_label_row_struct& row : kUdpLabelRows)
    if (std::memcmp(row.label, key, UDP_LABEL_CHARS) == 0) return row.ranges;
  return udp_label_ranges_struct{false, {0, 0}, {0, 0}};
}

void rev_bytes(void* start, long length, const char* label) {
  if (!start || length <= 0) return;
  const udp_label_ranges_struct r = UDP_label_ranges(label);
  if (r.text_only) return;
  unsigned char* p = static_cast<unsigned char*>(start);
  for (long at = 0; at + 4 <= length; at += 4) {
    if (udp_overlaps(at, 4, r.text) || udp_overlaps(at, 4, r.dbl)) continue;
    udp_reverse(p + at, 4);
  }
  if (r.dbl.length > 0) {
    const long end = std::min<long>(long(r.dbl.offset) + r.dbl.length, length);
    for (long at = r.dbl.offset; at + 8 <= end; at += 8) udp_reverse(p + at, 8);
  }
}

// ---- receive ring ------------------------------------------------------------------------------

int UDP_ring_next_slot(const udp_ring_struct& ring) {
  // A ring restored from anywhere still starts from a slot inside it.
  const int last = ring.buffer_filled >= 0 && ring.buffer_filled < UDP_RING_SLOTS
                       ? ring.buffer_filled
                       : UDP_RING_SLOTS - 1;
  return (last + 1) % UDP_RING_SLOTS;
}

bool UDP_ring_has_room(const udp_ring_struct& ring) {
  return ring.data_read[UDP_ring_next_slot(ring)][0] == 0;
}

bool UDP_ring_store(udp_ring_struct& ring, const void* bytes, long count, uint32_t sender_ip_net) {
  if (!UDP_ring_has_room(ring)) return false;
  const int slot = UDP_ring_next_slot(ring);
  ring.buffer_filled = slot;
  char* dst = ring.data_read[slot];
  if (count < 0 || (count > 0 && !bytes)) {
    ring.data_size[slot] = -1;
    dst[0] = 0;
  } else if (count >= UDP_SLOT_BYTES) {
    // What a read with a slot-sized buffer reports for a datagram it may have cut.
    ring.data_size[slot] = UDP_SLOT_BYTES;
    dst[0] = 0;
  } else {
    ring.data_size[slot] = static_cast<int>(count);
    if (count > 0) std::memcpy(dst, bytes, static_cast<size_t>(count));
  }
  std::memcpy(&ring.data_ip[slot], &sender_ip_net, sizeof(sender_ip_net));
  return true;
}

int UDP_ring_full_slots(const udp_ring_struct& ring) {
  int n = 0;
  for (int slot = 0; slot < UDP_RING_SLOTS; ++slot)
    if (ring.data_read[slot][0] != 0) ++n;
  return n;
}

void UDP_ring_clear(udp_ring_struct& ring) {
  for (int slot = 0; slot < UDP_RING_SLOTS; ++slot) {
    ring.data_read[slot][0] = 0;
    ring.data_size[slot] = 0;
    ring.data_ip[slot] = 0;
  }
  ring.buffer_filled = 0;
}

// ---- refusal lines -----------------------------------------------------------------------------

namespace {

// The pair's entry, or null when its line is held back this second (and then counted).
udp_refusal_struct* udp_refusal_due(const char* label, uint32_t sender_ip_net, double now_sec) {
  char key[UDP_LABEL_CHARS];
  udp_label_copy(label, key);
  udp_refusal_struct& r = udp_refusal_of(key, sender_ip_net, now_sec);
  if (r.used && udp_within_second(r, now_sec)) {
    ++r.held_back;
    return nullptr;
  }
  return &r;
}

}  // namespace

bool UDP_refusal_line(std::ostream& log, const char* label, uint32_t sender_ip_net,
                      double now_sec, const std::string& text) {
  udp_refusal_struct* due = udp_refusal_due(label, sender_ip_net, now_sec);
  if (!due) return false;
  udp_refusal_struct& r = *due;
  log << text;
  if (r.held_back > 0) log << " (" << r.held_back << " more refused)";
  log << "\n";
  log.flush();
  r.used = true;
  r.last_sec = now_sec;
  r.held_back = 0;
  return true;
}

std::string UDP_refusal_text(const char* label, uint32_t sender_ip_net, const std::string& reason) {
  return "Refused " + udp_printable_label(label) + " from " + udp_dotted(sender_ip_net) + ": " +
         reason;
}

void UDP_refusal_reset() {
  for (udp_refusal_struct& r : g_udp_refusals) r = udp_refusal_struct{};
  g_udp_refusal_overflow = udp_refusal_struct{};
}

// ---- exact-length copy -------------------------------------------------------------------------

int UDP_load_struct(const char* label, int rcv_len, int size, void* dst, const void* src,
                    std::ostream& log, double now_sec, uint32_t sender_ip_net) {
  if (rcv_len == size && size >= 0) {
    if (size == 0) return 1;
    if (dst && src) {
      std::memcpy(dst, src, static_cast<size_t>(size));
      return 1;
    }
  }
  // A flood of wrong-sized datagrams is held back to a line a second; its text is not even made.
  udp_refusal_struct* due = udp_refusal_due(label, sender_ip_net, now_sec);
  if (!due) return 0;
  const std::string reason = "I could not apply the " + udp_printable_label(label) +
                             " message! I recieved " + std::to_string(rcv_len) +
                             " bytes is the length I received after the packaging. bytes but "
                             "needed " +
                             std::to_string(size) +
                             " bytes is the size of the structure that I have to fill. bytes!";
  UDP_refusal_line(log, label, sender_ip_net, now_sec,
                   UDP_refusal_text(label, sender_ip_net, reason));
  return 0;
}

void UDP_load_struct_reset() { UDP_refusal_reset(); }
