// A UDP peer for tests and benchmarks: a socket bound to a loopback address (127.0.0.1 or
// 127.0.0.N) at a port the system picks, and a big-endian writer and reader of its own, so the
// wire bytes a test expects are never made with the code under test.
//
// Loopback delivery on Linux is done by the time the sender's call returns, so "nothing arrived"
// is a zero wait; receive_one waits through the platform's bounded wait, never a sleep. Free of
// GoogleTest.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/udp_socket.h"

using udp_bytes = std::vector<uint8_t>;

// ---- big-endian writer and reader --------------------------------------------------------------

inline void be32(udp_bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
inline void be64(udp_bytes& out, uint64_t v) {
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
inline void be_float(udp_bytes& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof(bits));
  be32(out, bits);
}
inline void be_double(udp_bytes& out, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof(bits));
  be64(out, bits);
}
inline void put_bytes(udp_bytes& out, const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}
inline void put_text(udp_bytes& out, const std::string& s) { put_bytes(out, s.data(), s.size()); }
inline uint32_t read_be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline uint64_t read_be64(const uint8_t* p) {
  return (uint64_t(read_be32(p)) << 32) | read_be32(p + 4);
}
inline float read_be_float(const uint8_t* p) {
  const uint32_t bits = read_be32(p);
  float f;
  std::memcpy(&f, &bits, sizeof(f));
  return f;
}
inline double read_be_double(const uint8_t* p) {
  const uint64_t bits = read_be64(p);
  double d;
  std::memcpy(&d, &bits, sizeof(d));
  return d;
}

// ---- the peer ----------------------------------------------------------------------------------

class udp_peer_class {
 public:
  explicit udp_peer_class(const char* loopback_ip = "127.0.0.1") {
    ip_ = PLAT_udp_inet_addr(loopback_ip);
    if (!PLAT_udp_is_loopback(ip_)) return;
    sock_ = PLAT_udp_socket();
    if (sock_ < 0) return;
    if (!PLAT_udp_set_rcvbuf(sock_, 1 << 20) || !PLAT_udp_bind(sock_, ip_, 0) ||
        !PLAT_udp_set_nonblocking(sock_) || !PLAT_udp_bound_port(sock_, &port_)) {
      PLAT_udp_close(sock_);
      sock_ = -1;
    }
  }
  ~udp_peer_class() { PLAT_udp_close(sock_); }
  udp_peer_class(const udp_peer_class&) = delete;
  udp_peer_class& operator=(const udp_peer_class&) = delete;

  bool ok() const { return sock_ >= 0; }
  uint32_t ip() const { return ip_; }
  uint16_t port() const { return port_; }
  std::string port_text() const { return std::to_string(port_); }
  int socket() const { return sock_; }

  // Raw bytes to a loopback address and port; false for any other address or a failed send.
  bool send(const udp_bytes& bytes, uint32_t to_ip, uint16_t to_port) const {
    if (!PLAT_udp_is_loopback(to_ip)) return false;
    return PLAT_udp_send(sock_, bytes.data(), bytes.size(), to_ip, to_port) ==
           static_cast<long>(bytes.size());
  }
  bool send(const udp_bytes& bytes, uint16_t to_port) const {
    return send(bytes, PLAT_udp_inet_addr("127.0.0.1"), to_port);
  }

  // One datagram, waiting at most wait_ms for it; false when none came.
  bool receive_one(udp_bytes* out, int wait_ms = 5000, uint32_t* from = nullptr) const {
    if (PLAT_udp_wait(sock_, wait_ms) != 1) return false;
    out->assign(65536, 0);
    int result = 0;
    const long n = PLAT_udp_recv(sock_, out->data(), out->size(), from, &result);
    if (n < 0) {
      out->clear();
      return false;
    }
    out->resize(static_cast<size_t>(n));
    return true;
  }

  // True when a datagram is waiting now.
  bool has_waiting() const { return PLAT_udp_wait(sock_, 0) == 1; }

  // Reads and drops everything waiting; the number dropped.
  int drain() const {
    int n = 0;
    udp_bytes scratch;
    while (receive_one(&scratch, 0)) ++n;
    return n;
  }

 private:
  int sock_ = -1;
  uint32_t ip_ = 0;
  uint16_t port_ = 0;
};
