// Datagrams: a frame's worth through the receive ring in memory (store, conversion, exact-length
// copy), a full ring read from a loopback peer by the per-frame poll, and sending one snapshot.
// A 50 Hz frame should spend only a few per cent of its 20 ms on the network.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "core/data_struct.h"
#include "core/inet_struct.h"
#include "core/net_records.h"
#include "core/snap_struct.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "tests/support/udp_peer.h"

namespace {

// Builds the four label characters, a zero byte, then the payload as 32-bit words that count up
// from the bit pattern of 1.0f in steps of 4. The loop writes whole words, so a payload that is
// not a multiple of 4 overshoots and the final resize cuts it back: 260 gives 65 words and 265
// bytes in all.
udp_bytes bench_datagram(const char* label, size_t payload) {
  udp_bytes d(label, label + 4);
  d.push_back(0);
  for (size_t i = 0; i < payload; i += 4) be32(d, 0x3F800000u + uint32_t(i));
  d.resize(5 + payload);
  return d;
}

// Compares four bytes only, so it works on a slot's raw bytes as well as on a literal. Any label
// other than the three named gets the size of ten data_struct records, which here serves DATA.
int bench_record_size(const char* label) {
  if (std::memcmp(label, "SNAP", 4) == 0) return int(sizeof(snap_struct));
  if (std::memcmp(label, "STAT", 4) == 0) return int(sizeof(stat_struct));
  if (std::memcmp(label, "VEHA", 4) == 0) return int(sizeof(vehA_struct));
  return int(10 * sizeof(data_struct));
}

void BM_RingFrameInMemory(benchmark::State& state) {
  const udp_bytes kinds[4] = {bench_datagram("SNAP", 260), bench_datagram("STAT", 164),
                              bench_datagram("VEHA", 520), bench_datagram("DATA", 360)};
  auto ring = std::make_unique<udp_ring_struct>();
  UDP_ring_clear(*ring);
  std::vector<unsigned char> record(sizeof(vehA_struct));
  std::vector<unsigned char> payload(UDP_SLOT_BYTES);
  // A stream without a buffer discards whatever is written to it, so no log output enters the
  // timing.
  std::ostream no_log(nullptr);
  for (auto _ : state) {
    for (int i = 0; i < UDP_RING_SLOTS; ++i) {
      const udp_bytes& d = kinds[i % 4];
      UDP_ring_store(*ring, d.data(), long(d.size()), 0x0200007Fu);
    }
    for (int slot = 0; slot < UDP_RING_SLOTS; ++slot) {
      char* bytes = ring->data_read[slot];
      if (bytes[0] == 0) continue;
      // The stored size includes the header; taking it off leaves the payload length that the
      // copy, the byte reversal and the load all use.
      const int len = ring->data_size[slot] - UDP_HEADER_BYTES;
      std::memcpy(payload.data(), bytes + UDP_HEADER_BYTES, size_t(len));
      rev_bytes(payload.data(), len, bytes);
      UDP_load_struct(bytes, len, bench_record_size(bytes), record.data(), payload.data(), no_log,
                      0.0, 0x0100007fu);
      // A zero first byte is the empty mark tested above; it frees the slot for the next
      // iteration's store.
      bytes[0] = 0;
    }
    benchmark::DoNotOptimize(record.data());
  }
  state.SetItemsProcessed(state.iterations() * UDP_RING_SLOTS);
}
BENCHMARK(BM_RingFrameInMemory)->Unit(benchmark::kMicrosecond);

// The link opened on 127.0.0.1 at a port the system picks, closed again afterwards.
struct bench_link_struct {
  bench_link_struct() {
    std::memset(&net, 0, sizeof(net));
    NET_reset_link();
    // The address and port must be set before NET_re_init opens the link with them.
    NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
    NET_re_init();
  }
  ~bench_link_struct() { NET_reset_link(); }
};

void BM_PollFullRingFromLoopback(benchmark::State& state) {
  bench_link_struct link;
  udp_peer_class sender("127.0.0.2");
  if (!sender.ok() || my_socket < 0) {
    state.SkipWithError("no loopback socket");
    return;
  }
  const udp_bytes snap = bench_datagram("SNAP", 260);
  const uint32_t to = PLAT_udp_inet_addr("127.0.0.1");
  const uint16_t port = NET_bound_port();
  int read = 0;
  for (auto _ : state) {
    // Sending is left out of the time; the poll and the scan that empties the slots are both in
    // it.
    state.PauseTiming();
    for (int i = 0; i < UDP_RING_SLOTS; ++i) sender.send(snap, to, port);
    state.ResumeTiming();
    NET_poll();
    for (auto& slot : udp_ring.data_read)
      if (slot[0]) {
        slot[0] = 0;
        ++read;
      }
  }
  // One lost datagram leaves the count short, and the run is reported as an error instead of a
  // flattering time.
  if (read != state.iterations() * UDP_RING_SLOTS) state.SkipWithError("datagrams went missing");
  state.SetItemsProcessed(state.iterations() * UDP_RING_SLOTS);
}
BENCHMARK(BM_PollFullRingFromLoopback)->Unit(benchmark::kMicrosecond);

void BM_SendSnapToLoopback(benchmark::State& state) {
  udp_peer_class peer("127.0.0.1");
  bench_link_struct link;
  // Row 11 is filled in after the link is constructed, because that constructor zeroes net.
  net.use_ip[11] = 1;
  std::snprintf(net.their_ip_str[11], NET_IP_CHARS, "%s", "127.0.0.1");
  std::snprintf(net.their_port_str[11], NET_PORT_CHARS, "%s", peer.port_text().c_str());
  update_ip_with_str(11);
  if (!peer.ok() || net.got_ip[11] != 1) {
    state.SkipWithError("no loopback peer");
    return;
  }
  snap_struct s;
  std::memset(&s, 0, sizeof(s));
  int sent = 0;
  for (auto _ : state) {
    NET_send("SNAP", &s, sizeof(s), 11);
    // Every 500th send the peer's queue is emptied off the clock, so unread datagrams do not pile
    // up in its socket.
    if (++sent % 500 == 0) {
      state.PauseTiming();
      peer.drain();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendSnapToLoopback)->Unit(benchmark::kMicrosecond);

}  // namespace
