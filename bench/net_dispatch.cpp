// The datagram dispatcher: a full ring of mixed arrivals (DATA of three rows, STAT from a peer,
// DSEL, TEST, a VEH1 steering aircraft 1 and an OBJL steering object 0) dispatched through NET_listen with its handlers in place. One copy of the
// simulator on a busy network sees a few hundred datagrams a second; the dispatcher should take
// at least 100,000 a second on one core, so a full ring costs under a millisecond of a frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "io/io_settings.h"
#include "io/net_listen.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "tests/support/udp_peer.h"

namespace {

udp_bytes bench_header(const char* label, int index_byte) {
  udp_bytes d(label, label + 4);
  d.push_back(static_cast<uint8_t>(index_byte));
  return d;
}

std::vector<udp_bytes> bench_kinds() {
  udp_bytes data = bench_header("DATA", 19);
  for (int set : {3, 17, 86}) {
    be32(data, static_cast<uint32_t>(set));
    be_float(data, set == 86 ? 11800.0f : -999.0f);
    for (int k = 1; k < 8; ++k) be_float(data, -999.0f);
  }
  udp_bytes stat = bench_header("STAT", 3);  // a multiplayer peer: weather and time
  for (int i = 0; i < 30; ++i) stat.push_back(static_cast<uint8_t>(i < 5 ? 1 : 100));
  stat.push_back(0);
  stat.push_back(0);
  for (int i = 0; i < 19; ++i) be32(stat, 0);
  for (float f : {3000.0f, 6000.0f, 1000.0f, 4000.0f, 500.0f, 2000.0f, 8000.0f, -999.9f,
                  -999.9f, -999.9f, 80.0f, 0.0f, 100.0f, -200.0f})
    be_float(stat, f);
  udp_bytes dsel = bench_header("DSEL", 0);
  for (uint32_t set : {3u, 17u, 20u}) be32(dsel, set);
  udp_bytes veh1 = bench_header("VEH1", 11);
  be32(veh1, 1);
  for (double v : {34.1, -117.2, 1000.0}) be_double(veh1, v);
  for (float v : {90.0f, 2.0f, 0.0f, 1.0f, 0.0f, 0.0f}) be_float(veh1, v);
  udp_bytes objl = bench_header("OBJL", 0);
  be32(objl, 0);
  for (double v : {34.1, -117.2, 400.0}) be_double(objl, v);
  for (float v : {90.0f, 0.0f, 0.0f}) be_float(objl, v);
  be32(objl, 0);
  be_float(objl, 0.0f);
  return {data, stat, dsel, bench_header("TEST", 1), veh1, objl};
}

void BM_DispatchMixedRing(benchmark::State& state) {
  const std::vector<udp_bytes> kinds = bench_kinds();
  NET_reset_link();
  NET_listen_reset();
  mnw.top_win = 0;
  mnw.track_net = 0;
  mnw.puff1 = 0;
  *IO_settings().num_acf = 2;  // aircraft 1 is flown
  const uint32_t from = 0x0900007Fu;  // 127.0.0.9
  for (auto _ : state) {
    for (int i = 0; i < UDP_RING_SLOTS; ++i) {
      const udp_bytes& d = kinds[size_t(i) % kinds.size()];
      UDP_ring_store(udp_ring, d.data(), long(d.size()), from);
    }
    NET_listen();
    benchmark::DoNotOptimize(mnw.Binet[17]);
  }
  state.SetItemsProcessed(state.iterations() * UDP_RING_SLOTS);
}
BENCHMARK(BM_DispatchMixedRing)->Unit(benchmark::kMicrosecond);

}  // namespace
