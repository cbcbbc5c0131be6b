// The UDP platform layer: the classic address forms, the loopback guard's decision, interface
// addresses, and datagrams between two loopback sockets, including the send-fault seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/udp_socket.h"
#include "tests/support/udp_peer.h"

namespace {

// Network byte order from four octets, written independently of the parser.
uint32_t ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  const uint8_t bytes[4] = {a, b, c, d};
  uint32_t ip;
  std::memcpy(&ip, bytes, sizeof(ip));
  return ip;
}

}  // namespace

TEST(UdpAddress, ClassicDottedForms) {
  struct address_case {
    const char* text;
    uint32_t expected;
  };
  const uint32_t none = 0xFFFFFFFFu;
  const address_case cases[] = {
      {"127.0.0.1", ipv4(127, 0, 0, 1)},
      {"192.168.001.002", ipv4(192, 168, 1, 2)},  // leading zeros: octal, 001 and 002 alike
      {"127.1", ipv4(127, 0, 0, 1)},              // the last number fills the remaining bytes
      {"10.0.0.7", ipv4(10, 0, 0, 7)},
      {"0x7f.0.0.2", ipv4(127, 0, 0, 2)},
      {"010.0.0.1", ipv4(8, 0, 0, 1)},
      {"2130706433", ipv4(127, 0, 0, 1)},
      {"255.255.255.255", none},
      {"abc", none},
      {"", none},
      {"1.2.3.4.5", none},
      {"256.0.0.1", none},
      {"08.0.0.1", none},  // 8 is no octal digit
  };
  for (const address_case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PLAT_udp_inet_addr(c.text), c.expected);
  }
  EXPECT_EQ(PLAT_udp_inet_addr(nullptr), none);
  EXPECT_EQ(PLAT_udp_ntoa(ipv4(192, 168, 1, 2)), "192.168.1.2");
  EXPECT_EQ(PLAT_udp_ntoa(ipv4(127, 0, 0, 1)), "127.0.0.1");
}

TEST(UdpAddress, LoopbackGuardDecision) {
  struct guard_case {
    uint32_t ip;
    bool allowed;
  };
  const guard_case cases[] = {
      {ipv4(127, 0, 0, 1), true},        {ipv4(127, 255, 255, 254), true},
      {ipv4(0, 0, 0, 0), false},         {ipv4(10, 0, 0, 7), false},
      {ipv4(128, 128, 128, 1), false},   {ipv4(192, 168, 1, 2), false},
      {ipv4(255, 255, 255, 255), false}, {ipv4(126, 255, 255, 255), false},
  };
  for (const guard_case& c : cases) {
    SCOPED_TRACE(PLAT_udp_ntoa(c.ip));
    EXPECT_EQ(PLAT_udp_destination_allowed(c.ip, true), c.allowed);
    EXPECT_TRUE(PLAT_udp_destination_allowed(c.ip, false));
  }
}

TEST(UdpAddress, LocalAddressesIncludeLoopback) {
  const std::vector<uint32_t> local = PLAT_udp_local_addresses();
  EXPECT_NE(std::find(local.begin(), local.end(), ipv4(127, 0, 0, 1)), local.end());
}

TEST(UdpSocket, DatagramsBetweenLoopbackPeers) {
  udp_peer_class a("127.0.0.1"), b("127.0.0.2");
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  EXPECT_NE(a.port(), 0);

  // Nothing waiting: the receive says so at once instead of failing.
  uint8_t buf[8];
  uint32_t from = 0;
  int result = -1;
  EXPECT_EQ(PLAT_udp_recv(b.socket(), buf, sizeof(buf), &from, &result), -1);
  EXPECT_EQ(result, PLAT_UDP_RECV_WOULD_BLOCK);

  const udp_bytes hello = {'H', 'E', 'L', 'L', 'O', 0, 1, 2, 3, 4, 5};
  ASSERT_EQ(PLAT_udp_send(a.socket(), hello.data(), hello.size(), b.ip(), b.port()),
            long(hello.size()));
  // A buffer shorter than the datagram gets its first bytes; the rest is gone.
  ASSERT_EQ(PLAT_udp_wait(b.socket(), 5000), 1);
  EXPECT_EQ(PLAT_udp_recv(b.socket(), buf, sizeof(buf), &from, &result), 8);
  EXPECT_EQ(result, PLAT_UDP_RECV_OK);
  EXPECT_EQ(from, a.ip());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 5), "HELLO");
  EXPECT_FALSE(b.has_waiting());

  // An empty datagram is a datagram of 0 bytes, not "nothing waiting".
  ASSERT_EQ(PLAT_udp_send(a.socket(), buf, 0, b.ip(), b.port()), 0);
  ASSERT_EQ(PLAT_udp_wait(b.socket(), 5000), 1);
  EXPECT_EQ(PLAT_udp_recv(b.socket(), buf, sizeof(buf), &from, &result), 0);
  EXPECT_EQ(result, PLAT_UDP_RECV_OK);
}

TEST(UdpSocket, SendFaultSeamFailsWithoutSending) {
  udp_peer_class a, b;
  ASSERT_TRUE(a.ok() && b.ok());
  const udp_bytes one = {1, 2, 3, 4};
  PLAT_udp_fail_next_sends(2);
  EXPECT_EQ(PLAT_udp_send(a.socket(), one.data(), one.size(), b.ip(), b.port()), -1);
  EXPECT_EQ(PLAT_udp_send(a.socket(), one.data(), one.size(), b.ip(), b.port()), -1);
  EXPECT_FALSE(b.has_waiting());
  EXPECT_EQ(PLAT_udp_send(a.socket(), one.data(), one.size(), b.ip(), b.port()), 4);
  EXPECT_TRUE(b.has_waiting());
  PLAT_udp_fail_next_sends(0);
}

TEST(UdpSocket, BuffersAndBoundPort) {
  const int sock = PLAT_udp_socket();
  ASSERT_GE(sock, 0);
  EXPECT_TRUE(PLAT_udp_set_rcvbuf(sock, 280000));
  EXPECT_TRUE(PLAT_udp_set_sndbuf(sock, 280000));
  EXPECT_TRUE(PLAT_udp_set_reuseaddr(sock));
  ASSERT_TRUE(PLAT_udp_bind(sock, ipv4(127, 0, 0, 1), 0));
  uint16_t port = 0;
  EXPECT_TRUE(PLAT_udp_bound_port(sock, &port));
  EXPECT_NE(port, 0);
  int rcv = 0, snd = 0;
  ASSERT_TRUE(PLAT_udp_get_buffers(sock, &rcv, &snd));
  EXPECT_GE(rcv, 280000);
  EXPECT_GE(snd, 280000);
  // A second socket cannot take the port while the first holds it without both reusing it.
  const int other = PLAT_udp_socket();
  EXPECT_FALSE(PLAT_udp_bind(other, ipv4(127, 0, 0, 1), port));
  PLAT_udp_close(other);
  PLAT_udp_close(sock);
}

TEST(UdpAddress, TestBindAddressIsHonouredOnlyOnLoopbackUnderTheGuard) {
  struct bind_case {
    const char* text;
    bool guard;
    bool taken;
    const char* ip;
    uint16_t port;
  };
  const bind_case cases[] = {
      {"127.0.0.2", true, true, "127.0.0.2", 49000},
      {"127.0.0.3:50123", true, true, "127.0.0.3", 50123},
      {"127.0.0.2", false, false, "", 0},  // the guard is off: a normal run binds as always
      {"10.0.0.2", true, false, "", 0},
      {"0.0.0.0", true, false, "", 0},
      {"127.0.0.2:", true, false, "", 0},
      {"127.0.0.2:0", true, false, "", 0},
      {"127.0.0.2:65536", true, false, "", 0},
      {"127.0.0.2:12a", true, false, "", 0},
      {"127.1", true, false, "", 0},
      {"", true, false, "", 0},
      {nullptr, true, false, "", 0},
  };
  for (const bind_case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(unset)");
    uint32_t ip = 7;
    uint16_t port = 7;
    EXPECT_EQ(PLAT_udp_parse_bind(c.text, c.guard, 49000, &ip, &port), c.taken);
    if (c.taken) {
      EXPECT_EQ(ip, PLAT_udp_inet_addr(c.ip));
      EXPECT_EQ(port, c.port);
    } else {
      EXPECT_EQ(ip, 7u);
      EXPECT_EQ(port, 7);
    }
  }
}
