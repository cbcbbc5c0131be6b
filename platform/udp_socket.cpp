// UDP sockets over POSIX: the datagram socket, zero-wait receives and interface addresses.
#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Sends still to be failed on purpose. PLAT_udp_send takes one off for each send it fails this
// way, and at 0 sends go their normal way again.
int g_udp_sends_to_fail = 0;

// The address goes in unchanged because callers hold it in network order already, while the port
// is in host order and needs htons. Swapping either habit would send to the wrong place without an
// error.
sockaddr_in udp_make_addr(uint32_t ip_net, uint16_t port) {
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = ip_net;
  return addr;
}

bool udp_set_int_option(int sock, int name, int value) {
  return setsockopt(sock, SOL_SOCKET, name, &value, sizeof(value)) == 0;
}

}  // namespace

// ---- making a socket ---------------------------------------------------------------------------

int PLAT_udp_socket() {
  // SOCK_CLOEXEC keeps the handle from being inherited by a program this process starts with exec.
  int sock = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  return sock >= 0 ? sock : -1;
}

bool PLAT_udp_set_rcvbuf(int sock, int bytes) { return udp_set_int_option(sock, SO_RCVBUF, bytes); }

bool PLAT_udp_set_sndbuf(int sock, int bytes) { return udp_set_int_option(sock, SO_SNDBUF, bytes); }

bool PLAT_udp_get_buffers(int sock, int* rcv_bytes, int* snd_bytes) {
  int rcv = 0, snd = 0;
  socklen_t len = sizeof(rcv);
  if (getsockopt(sock, SOL_SOCKET, SO_RCVBUF, &rcv, &len) != 0) return false;
  // getsockopt writes the size it used back into len, so it is set again for the second query.
  len = sizeof(snd);
  if (getsockopt(sock, SOL_SOCKET, SO_SNDBUF, &snd, &len) != 0) return false;
  // Outputs are written only once both queries have succeeded, so a failure leaves them alone.
  // Either pointer may be null.
  if (rcv_bytes) *rcv_bytes = rcv;
  if (snd_bytes) *snd_bytes = snd;
  return true;
}

bool PLAT_udp_set_reuseaddr(int sock) { return udp_set_int_option(sock, SO_REUSEADDR, 1); }

bool PLAT_udp_bind(int sock, uint32_t ip_net, uint16_t port) {
  sockaddr_in addr = udp_make_addr(ip_net, port);
  return bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
}

bool PLAT_udp_bound_port(int sock, uint16_t* port) {
  sockaddr_in addr;
  socklen_t len = sizeof(addr);
  if (getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return false;
  if (addr.sin_family != AF_INET) return false;
  if (port) *port = ntohs(addr.sin_port);
  return true;
}

bool PLAT_udp_bound_address(int sock, uint32_t* ip_net) {
  sockaddr_in addr;
  socklen_t len = sizeof(addr);
  if (getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return false;
  if (addr.sin_family != AF_INET) return false;
  if (ip_net) *ip_net = addr.sin_addr.s_addr;
  return true;
}

bool PLAT_udp_set_nonblocking(int sock) {
  // F_SETFL replaces the status flags as a set, so the present ones are read first and kept.
  int flags = fcntl(sock, F_GETFL, 0);
  if (flags < 0) return false;
  return fcntl(sock, F_SETFL, flags | O_NONBLOCK) == 0;
}

void PLAT_udp_close(int sock) {
  if (sock >= 0) close(sock);
}

// ---- moving datagrams --------------------------------------------------------------------------

long PLAT_udp_send(int sock, const void* buf, size_t len, uint32_t ip_net, uint16_t port) {
  // The armed failure comes before the guard and the handle check, so even a send those would
  // refuse uses one up.
  if (g_udp_sends_to_fail > 0) {
    --g_udp_sends_to_fail;
    return -1;
  }
  if (!PLAT_udp_destination_allowed(ip_net, PLAT_udp_loopback_only())) return -1;
  if (sock < 0) return -1;
  sockaddr_in addr = udp_make_addr(ip_net, port);
  // MSG_DONTWAIT makes a full send buffer a failure instead of a wait, even on a socket left in
  // blocking mode.
  ssize_t n = sendto(sock, buf, len, MSG_NOSIGNAL | MSG_DONTWAIT,
                     reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  return n >= 0 ? static_cast<long>(n) : -1;
}

long PLAT_udp_recv(int sock, void* buf, size_t len, uint32_t* from_ip_net, int* result) {
  sockaddr_in from;
  std::memset(&from, 0, sizeof(from));
  socklen_t from_len = sizeof(from);
  ssize_t n = recvfrom(sock, buf, len, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &from_len);
  // A count of 0 is an empty datagram that did arrive, so it is a success.
  if (n >= 0) {
    if (from_ip_net) *from_ip_net = from.sin_family == AF_INET ? from.sin_addr.s_addr : 0;
    if (result) *result = PLAT_UDP_RECV_OK;
    return static_cast<long>(n);
  }
  const int err = errno;
  // An interrupted call counts as nothing waiting, so the caller can just try again later.
  const bool nothing = err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
  if (result) *result = nothing ? PLAT_UDP_RECV_WOULD_BLOCK : PLAT_UDP_RECV_FAILED;
  return -1;
}

int PLAT_udp_wait(int sock, int timeout_ms) {
  pollfd p{sock, POLLIN, 0};
  // poll takes a negative time-out as "wait for ever", so it is turned into 0, a mere look.
  int n = poll(&p, 1, timeout_ms < 0 ? 0 : timeout_ms);
  if (n < 0) return errno == EINTR ? 0 : -1;
  if (n == 0) return 0;
  // POLLNVAL means the handle is not open. Other events, a pending socket error included, count as
  // ready, and the next receive reports them.
  if (p.revents & POLLNVAL) return -1;
  return 1;
}

// ---- addresses ---------------------------------------------------------------------------------

uint32_t PLAT_udp_inet_addr(const char* text) {
  if (!text) return INADDR_NONE;
  return inet_addr(text);
}

std::string PLAT_udp_ntoa(uint32_t ip_net) {
  char text[INET_ADDRSTRLEN] = {};
  in_addr addr;
  addr.s_addr = ip_net;
  if (!inet_ntop(AF_INET, &addr, text, sizeof(text))) return "0.0.0.0";
  return text;
}

std::vector<uint32_t> PLAT_udp_local_addresses() {
  std::vector<uint32_t> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface can be listed without an address, so the pointer is checked before its family
    // is read.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    if (!(a->ifa_flags & IFF_UP)) continue;
    out.push_back(reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
  }
  freeifaddrs(list);
  return out;
}

bool PLAT_udp_is_loopback(uint32_t ip_net) { return (ntohl(ip_net) >> 24) == 127; }

bool PLAT_udp_destination_allowed(uint32_t ip_net, bool loopback_only) {
  return !loopback_only || PLAT_udp_is_loopback(ip_net);
}

bool PLAT_udp_loopback_only() {
  const char* value = std::getenv("CORVESSA_LOOPBACK_ONLY");
  return value && std::strcmp(value, "1") == 0;
}

bool PLAT_udp_parse_bind(const char* text, bool loopback_only, uint16_t default_port,
                         uint32_t* ip_net, uint16_t* port) {
  if (!text || !loopback_only || !ip_net || !port) return false;
  const std::string all = text;
  const size_t colon = all.find(':');
  // Without a colon the position is npos, and substr then takes the whole text as the host.
  const std::string host = all.substr(0, colon);
  uint16_t p = default_port;
  if (colon != std::string::npos) {
    const std::string digits = all.substr(colon + 1);
    // At most five digits keep v at 99999 or below, so it cannot overflow before the range check.
    if (digits.empty() || digits.size() > 5) return false;
    long v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 65535) return false;
    p = static_cast<uint16_t>(v);
  }
  in_addr a{};
  // inet_pton wants all four decimal numbers, so the short form "127.1", which PLAT_udp_inet_addr
  // takes, is refused here.
  if (host.empty() || inet_pton(AF_INET, host.c_str(), &a) != 1) return false;
  if (!PLAT_udp_is_loopback(a.s_addr)) return false;
  *ip_net = a.s_addr;
  *port = p;
  return true;
}

bool PLAT_udp_test_bind(uint16_t default_port, uint32_t* ip_net, uint16_t* port) {
  return PLAT_udp_parse_bind(std::getenv("CORVESSA_NET_BIND"), PLAT_udp_loopback_only(),
                             default_port, ip_net, port);
}

// The count replaces what was left of an earlier one, and a negative count disarms like 0.
void PLAT_udp_fail_next_sends(int count) { g_udp_sends_to_fail = count > 0 ? count : 0; }
