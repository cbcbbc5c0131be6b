// Multiplayer peers, seen through the stamps the network handlers leave in the flight records.
#include "io/net_peers.h"

#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"

namespace {
// Destinations 0..8 are the multiplayer peers; each flies the aircraft slot of its own index.
constexpr int NETP_PEER_SLOTS = 9;
}  // namespace

int has_multiplayer() {
  for (int d = 0; d < NETP_PEER_SLOTS; ++d) {
    if (!net.use_ip[d]) continue;
    const float stamp = flt[d].last_time_rcvd;
    if (stamp > 0.0f && mnw.real_time - stamp < NET_PEER_TIMEOUT_S) return 1;
  }
  return 0;
}
