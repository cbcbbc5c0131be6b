// Fuzz target of the datagram receive side: the ring store, then for every filled slot what the
// receiver does with it (label, index byte, payload moved down and terminated, byte-order
// conversion, exact-length copy into a record of every size there is).
//
// Input: shorter than 3 bytes, one datagram. Otherwise a list of datagrams, each a 2-byte
// little-endian count and that many bytes (cut at the input's end); a count of 2800 or more
// stands for a read that filled the slot (nothing is copied) and 0xFFFF for a failed read. When
// the ring is full the slots are processed and emptied, and the store is tried again.
//
// Aborts when the conversion applied twice does not give the payload back, when a byte around
// the payload changed, when a slot holds a datagram of 2800 bytes or more, a failed read or more
// than the ring's slots, or when the copy went ahead with unequal lengths or changed its record
// on a refusal.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "io/udp_wire.h"

namespace {

constexpr size_t kUdpFuzzGuard = 8;
constexpr unsigned char kUdpFuzzGuardByte = 0xA5;
// Every record size a label is copied into: status, aircraft name, airport start, setting,
// destination, sound, object name, one aircraft, all aircraft, object place, snapshot, data row.
constexpr int kUdpFuzzRecordSizes[] = {164, 156, 20, 8, 32, 500, 504, 52, 520, 48, 260, 36};

double g_udp_fuzz_clock = 0.0;

// The exact-size copies live in two fixed buffers whose bytes past the copy's end are poisoned, so
// the sanitizer reports a write beyond a copy as it would for a heap block of that size, without a
// fresh allocation (and fresh pages, while freed blocks wait in quarantine) for every copy.
struct udp_fuzz_exact_struct {
  alignas(16) unsigned char bytes[UDP_SLOT_BYTES + 64];
  unsigned char* take(size_t n) {
    ASAN_UNPOISON_MEMORY_REGION(bytes, sizeof bytes);
    ASAN_POISON_MEMORY_REGION(bytes + n, sizeof bytes - n);
    return bytes;
  }
};
udp_fuzz_exact_struct g_udp_fuzz_exact;
udp_fuzz_exact_struct g_udp_fuzz_record;

void udp_fuzz_check(bool ok) {
  if (!ok) std::abort();
}

void udp_fuzz_process_slot(udp_ring_struct& ring, int slot, std::ostream& log) {
  const int size = ring.data_size[slot];
  udp_fuzz_check(size > 0 && size < UDP_SLOT_BYTES);
  char label[UDP_LABEL_CHARS + 1] = {};
  std::memcpy(label, ring.data_read[slot], UDP_LABEL_CHARS);
  const int index_byte = size > UDP_LABEL_CHARS ? static_cast<unsigned char>(ring.data_read[slot][4]) : 0;
  (void)index_byte;
  const int payload_len = size > UDP_HEADER_BYTES ? size - UDP_HEADER_BYTES : 0;

  // The payload moved down and terminated, as the receiver hands it on, with guard bytes around.
  static std::vector<unsigned char> area, before;
  area.assign(payload_len + 1 + 2 * kUdpFuzzGuard, kUdpFuzzGuardByte);
  unsigned char* payload = area.data() + kUdpFuzzGuard;
  std::memcpy(payload, ring.data_read[slot] + UDP_HEADER_BYTES, size_t(payload_len));
  payload[payload_len] = 0;
  before = area;

  rev_bytes(payload, payload_len, label);
  for (size_t i = 0; i < kUdpFuzzGuard; ++i) udp_fuzz_check(area[i] == kUdpFuzzGuardByte);
  for (size_t i = kUdpFuzzGuard + payload_len; i < area.size(); ++i)
    udp_fuzz_check(area[i] == before[i]);
  // A copy of exactly the payload's size, so the sanitizer sees a write past its end.
  unsigned char* exact = g_udp_fuzz_exact.take(size_t(payload_len));
  if (payload_len > 0) std::memcpy(exact, payload, size_t(payload_len));
  rev_bytes(exact, payload_len, label);
  rev_bytes(payload, payload_len, label);
  udp_fuzz_check(area == before);

  for (int record_size : kUdpFuzzRecordSizes) {
    unsigned char* record = g_udp_fuzz_record.take(size_t(record_size));
    std::memset(record, 0x5A, size_t(record_size));
    const int copied = UDP_load_struct(label, payload_len, record_size, record, payload, log,
                                       g_udp_fuzz_clock, uint32_t(ring.data_ip[slot]));
    if (copied) {
      udp_fuzz_check(payload_len == record_size);
      udp_fuzz_check(std::memcmp(record, payload, size_t(record_size)) == 0);
    } else {
      udp_fuzz_check(payload_len != record_size);
      for (int i = 0; i < record_size; ++i) udp_fuzz_check(record[i] == 0x5A);
    }
  }
  ring.data_read[slot][0] = 0;
}

void udp_fuzz_drain(udp_ring_struct& ring, std::ostream& log) {
  for (int slot = 0; slot < UDP_RING_SLOTS; ++slot)
    if (ring.data_read[slot][0] != 0) udp_fuzz_process_slot(ring, slot, log);
}

void udp_fuzz_store(udp_ring_struct& ring, const uint8_t* bytes, long count, std::ostream& log) {
  int full_before = UDP_ring_full_slots(ring);
  udp_fuzz_check(full_before <= UDP_RING_SLOTS);
  const int last_before = ring.buffer_filled;
  if (!UDP_ring_store(ring, bytes, count, 0x0100007Fu)) {
    // Refused only while the next slot is full, and then nothing moved.
    udp_fuzz_check(!UDP_ring_has_room(ring) && ring.buffer_filled == last_before);
    udp_fuzz_drain(ring, log);
    full_before = 0;
    udp_fuzz_check(UDP_ring_store(ring, bytes, count, 0x0100007Fu));
  }
  const int slot = ring.buffer_filled;
  const bool full = ring.data_read[slot][0] != 0;
  if (count < 0 || count >= UDP_SLOT_BYTES) udp_fuzz_check(!full);
  if (full) udp_fuzz_check(ring.data_size[slot] == count);
  udp_fuzz_check(UDP_ring_full_slots(ring) == full_before + (full ? 1 : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static udp_ring_struct* ring = new udp_ring_struct();
  UDP_ring_clear(*ring);
  static std::ostream log(nullptr);  // refusal lines go nowhere
  g_udp_fuzz_clock += 0.25;

  if (size < 3) {
    udp_fuzz_store(*ring, data, long(size), log);
  } else {
    size_t at = 0;
    while (at + 2 <= size) {
      const unsigned wanted = unsigned(data[at]) | (unsigned(data[at + 1]) << 8);
      at += 2;
      const size_t left = size - at;
      long count;
      if (wanted == 0xFFFF)
        count = -1;
      else if (wanted >= unsigned(UDP_SLOT_BYTES))
        count = long(wanted);
      else
        count = long(wanted < left ? wanted : left);
      udp_fuzz_store(*ring, data + at, count, log);
      if (count > 0 && count < UDP_SLOT_BYTES) at += size_t(count);
    }
  }
  udp_fuzz_drain(*ring, log);
  udp_fuzz_check(UDP_ring_full_slots(*ring) == 0);
  return 0;
}
