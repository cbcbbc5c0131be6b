// Whether multiplayer peers are flying with us, from the destinations in use and the stamps of the
// aircraft slots they fly.
#include "io/net_peers.h"

#include <gtest/gtest.h>

#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "tests/support/global_guard.h"

namespace {

TEST(NetPeers, HeardWithinThirtySeconds) {
  global_guard_class guard;
  const inet_struct saved_net = net;
  float saved_stamp[ACF_SLOTS];
  for (int p = 0; p < ACF_SLOTS; ++p) saved_stamp[p] = flt[p].last_time_rcvd;
  struct {
    const char* name;
    int slot;        // destination in use and aircraft slot stamped
    float stamp, now;
    int want;
  } cases[] = {
      {"heard 29.9 s ago", 3, 100.0f, 129.9f, 1},
      {"heard 30 s ago", 3, 100.0f, 130.0f, 0},
      {"heard just now", 8, 50.0f, 50.0f, 1},
      {"never heard (the stamp of a slot without peer)", 3, -9999.0f, 10.0f, 0},
      // Destination 0 in use: the user's slot carries no stamp (a flight start leaves -9999).
      {"the user's slot never counts", 0, -9999.0f, 101.0f, 0},
      {"slot 9 is never examined", 9, 100.0f, 101.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    net = inet_struct{};
    for (int p = 0; p < ACF_SLOTS; ++p) flt[p].last_time_rcvd = -9999.0f;
    net.use_ip[c.slot] = 1;
    flt[c.slot].last_time_rcvd = c.stamp;
    mnw.real_time = c.now;
    EXPECT_EQ(has_multiplayer(), c.want);
    // The same peer with its destination switched off is no peer.
    net.use_ip[c.slot] = 0;
    EXPECT_EQ(has_multiplayer(), 0);
  }
  net = saved_net;
  for (int p = 0; p < ACF_SLOTS; ++p) flt[p].last_time_rcvd = saved_stamp[p];
}

}  // namespace
