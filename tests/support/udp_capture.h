// What a sender put on the wire, read where a peer would read it: the UDP link opened on
// 127.0.0.1 at a port the system picks, the destination slots a test names pointed at one
// loopback peer, and each datagram that reached the peer read back as its label, payload length
// and slot (the header's index byte). A slot the test does not aim stays as the test left it, so
// a send to a slot that is off is seen as what it is: nothing on the wire.
//
// Construct it before the test fills the link's received records (the first opening clears
// them); the link is closed and forgotten again when it goes. Free of GoogleTest.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "platform/udp_socket.h"
#include "tests/support/udp_peer.h"

struct udp_sent_struct {
  std::string label;
  int len = 0;   // payload bytes, the header's five left out
  int slot = 0;  // the destination slot the sender named
  udp_bytes payload;
};

class udp_capture_class {
 public:
  udp_capture_class() {
    NET_reset_link();
    NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
    NET_re_init();
  }
  ~udp_capture_class() { NET_reset_link(); }
  udp_capture_class(const udp_capture_class&) = delete;
  udp_capture_class& operator=(const udp_capture_class&) = delete;

  bool ok() const { return peer_.ok() && my_socket >= 0; }
  const udp_peer_class& peer() const { return peer_; }

  // Points the slot at the peer and switches it on, as the data window would.
  void aim(int slot) const {
    net.use_ip[slot] = 1;
    std::snprintf(net.their_ip_str[slot], NET_IP_CHARS, "%s", "127.0.0.1");
    std::snprintf(net.their_port_str[slot], NET_PORT_CHARS, "%s", peer_.port_text().c_str());
    update_ip_with_str(slot);
  }
  // Points the slot at the peer without switching it on: a sender that turns it on itself
  // reaches the peer.
  void address(int slot) const {
    const int was = net.use_ip[slot];
    aim(slot);
    net.use_ip[slot] = was;
  }

  // Everything that reached the peer since the last call, in order of arrival (loopback keeps
  // the sender's order).
  std::vector<udp_sent_struct> take() const {
    std::vector<udp_sent_struct> out;
    udp_bytes got;
    while (peer_.receive_one(&got, 0)) {
      if (got.size() < size_t(UDP_HEADER_BYTES)) continue;
      udp_sent_struct s;
      s.label.assign(reinterpret_cast<const char*>(got.data()), UDP_LABEL_CHARS);
      s.label.resize(s.label.find('\0') == std::string::npos ? s.label.size() : s.label.find('\0'));
      s.slot = got[UDP_LABEL_CHARS];
      s.len = static_cast<int>(got.size()) - UDP_HEADER_BYTES;
      s.payload.assign(got.begin() + UDP_HEADER_BYTES, got.end());
      out.push_back(std::move(s));
    }
    return out;
  }
  // Only those of one label.
  std::vector<udp_sent_struct> take(const std::string& label) const {
    std::vector<udp_sent_struct> out;
    for (udp_sent_struct& s : take())
      if (s.label == label) out.push_back(std::move(s));
    return out;
  }

 private:
  udp_peer_class peer_;
};
