// Datagram byte order, the receive ring and the exact-length record copy.
#include "io/udp_wire.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// Refusal lines written per label. A peer picks the labels, but only the dispatcher's known
// labels reach the copy, so a small table holds them; should it fill, the last entry is shared.
struct udp_refusal_struct {
  char label[UDP_LABEL_CHARS];
  bool used;
  bool wrote;        // a line has been written for this label
  double last_sec;   // when
  long suppressed;   // refusals since then without a line
};

constexpr int kUdpRefusalLabels = 32;
udp_refusal_struct g_udp_refusals[kUdpRefusalLabels];

udp_refusal_struct& udp_refusal_of(const char label[UDP_LABEL_CHARS]) {
  for (udp_refusal_struct& r : g_udp_refusals) {
    if (r.used && std::memcmp(r.label, label, UDP_LABEL_CHARS) == 0) return r;
    if (!r.used) {
      r = udp_refusal_struct{};
      std::memcpy(r.label, label, UDP_LABEL_CHARS);
      r.used = true;
      return r;
    }
  }
  return g_udp_refusals[kUdpRefusalLabels - 1];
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

// ---- exact-length copy -------------------------------------------------------------------------

int UDP_load_struct(const char* label, int rcv_len, int size, void* dst, const void* src,
                    std::ostream& log, double now_sec) {
  if (rcv_len == size && size >= 0) {
    if (size == 0) return 1;
    if (dst && src) {
      std::memcpy(dst, src, static_cast<size_t>(size));
      return 1;
    }
  }
  char key[UDP_LABEL_CHARS];
  udp_label_copy(label, key);
  udp_refusal_struct& r = udp_refusal_of(key);
  // A clock that went backwards (a new run) opens the next second at once.
  if (r.wrote && now_sec >= r.last_sec && now_sec - r.last_sec < 1.0) {
    ++r.suppressed;
    return 0;
  }
  size_t name_len = 0;
  while (name_len < UDP_LABEL_CHARS && key[name_len]) ++name_len;
  const std::string name(key, name_len);
  log << "I could not apply the " << name << " message! I recieved " << rcv_len
      << " bytes is the length I received after the packaging." << " bytes but needed " << size
      << " bytes is the size of the structure that I have to fill." << " bytes!\n";
  if (r.suppressed > 0) log << "(" << r.suppressed << " more refused)\n";
  log.flush();
  r.wrote = true;
  r.last_sec = now_sec;
  r.suppressed = 0;
  return 0;
}

void UDP_load_struct_reset() {
  for (udp_refusal_struct& r : g_udp_refusals) r = udp_refusal_struct{};
}
