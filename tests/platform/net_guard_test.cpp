// The tests' loopback guard on the TCP side: a connection outside 127.0.0.0/8 and a name lookup
// through the system resolver are refused without touching the network, while loopback still
// connects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net_socket.h"
#include "platform/udp_socket.h"

namespace {

uint32_t ngt_ip(const char* text) {
  uint32_t ip = 0;
  EXPECT_TRUE(PLAT_ipv4_parse(text, &ip)) << text;
  return ip;
}

TEST(NetGuardTest, ConnectionsOutsideLoopbackAreRefused) {
  ASSERT_TRUE(PLAT_udp_loopback_only()) << "the test runner sets CORVESSA_LOOPBACK_ONLY=1";
  PLAT_net_startup();
  // Documentation and private addresses: a connection would hang or leave the machine.
  for (const char* text : {"192.0.2.1", "10.1.2.3", "8.8.8.8", "128.0.0.1"}) {
    SCOPED_TRACE(text);
    const int sock = PLAT_tcp_socket();
    ASSERT_GE(sock, 0);
    ASSERT_TRUE(PLAT_tcp_set_nonblocking(sock));
    EXPECT_EQ(PLAT_tcp_connect(sock, ngt_ip(text), 80), PLAT_NET_FAILED);
    PLAT_tcp_close(sock);
  }
  // A loopback listener still takes a connection.
  uint16_t port = 0;
  const int listener = PLAT_tcp_loopback(true, &port);
  ASSERT_GE(listener, 0);
  const int sock = PLAT_tcp_socket();
  ASSERT_GE(sock, 0);
  ASSERT_TRUE(PLAT_tcp_set_nonblocking(sock));
  const int started = PLAT_tcp_connect(sock, ngt_ip("127.0.0.1"), port);
  EXPECT_TRUE(started == PLAT_NET_OK || started == PLAT_NET_WOULD_BLOCK) << started;
  PLAT_tcp_close(sock);
  PLAT_tcp_close(listener);
}

TEST(NetGuardTest, NameLookupsStayOffTheResolver) {
  ASSERT_TRUE(PLAT_udp_loopback_only());
  PLAT_net_set_lookup_hook(nullptr);
  struct ngt_case {
    const char* host;
    bool found;
  };
  const ngt_case cases[] = {
      {"localhost", true}, {"LocalHost", true}, {"example.com", false}, {"versions.test", false},
  };
  for (const ngt_case& c : cases) {
    SCOPED_TRACE(c.host);
    uint32_t ip = 0;
    EXPECT_EQ(PLAT_net_lookup_blocking(c.host, &ip), c.found);
    if (c.found) EXPECT_EQ(ip, ngt_ip("127.0.0.1"));
    // The threaded lookup takes the same road.
    plat_net_lookup_class lookup;
    ASSERT_TRUE(lookup.start(c.host));
    int state = PLAT_LOOKUP_PENDING;
    uint32_t got = 0;
    while ((state = lookup.poll(&got)) == PLAT_LOOKUP_PENDING) {
    }
    EXPECT_EQ(state, c.found ? PLAT_LOOKUP_DONE : PLAT_LOOKUP_FAILED);
    if (c.found) EXPECT_EQ(got, ngt_ip("127.0.0.1"));
  }
  // Dotted addresses never needed the resolver and still parse.
  uint32_t ip = 0;
  EXPECT_TRUE(PLAT_net_lookup_blocking("10.0.0.7", &ip));
}

}  // namespace
