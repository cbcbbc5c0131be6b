// UDP over the system's sockets: one IPv4 datagram socket, zero-wait receives, the dotted-text
// address forms and the machine's own interface addresses.
//
// Addresses are IPv4 in network byte order, ports in host byte order, as in the TCP layer
// (platform/net_socket.h). A socket is a plain int handle, -1 for none. Every call returns at
// once except PLAT_udp_wait, which waits at most the time it is given.
//
// Loopback guard: while the environment variable CORVESSA_LOOPBACK_ONLY is "1" (every test case
// runs with it), PLAT_udp_send refuses any destination outside 127.0.0.0/8 without asking the
// system, so no test can reach another machine whatever its destination table says. The TCP
// layer (platform/net_socket.h) keeps the same guard for connections and name lookups.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- making a socket ---------------------------------------------------------------------------

// An IPv4 datagram socket, or -1.
int PLAT_udp_socket();
// Receive and send buffer sizes asked of the system; false when it refused.
bool PLAT_udp_set_rcvbuf(int sock, int bytes);
bool PLAT_udp_set_sndbuf(int sock, int bytes);
// The sizes the system reports (Linux reports twice what was asked, for its own bookkeeping).
bool PLAT_udp_get_buffers(int sock, int* rcv_bytes, int* snd_bytes);
bool PLAT_udp_set_reuseaddr(int sock);
// Binds to the address and port (port 0: the system picks).
bool PLAT_udp_bind(int sock, uint32_t ip_net, uint16_t port);
// The port the socket is bound to; false when it is not bound or the system refused.
bool PLAT_udp_bound_port(int sock, uint16_t* port);
// The address a bound socket listens on, network byte order (0 for every interface).
bool PLAT_udp_bound_address(int sock, uint32_t* ip_net);
bool PLAT_udp_set_nonblocking(int sock);
void PLAT_udp_close(int sock);

// ---- moving datagrams --------------------------------------------------------------------------

// Sends one datagram. Returns the count the system took, or -1 when it failed, when the guard
// above refused the destination, or when the send-fault seam is armed.
long PLAT_udp_send(int sock, const void* buf, size_t len, uint32_t ip_net, uint16_t port);

enum plat_udp_recv_enum { PLAT_UDP_RECV_OK = 0, PLAT_UDP_RECV_WOULD_BLOCK, PLAT_UDP_RECV_FAILED };

// Receives one waiting datagram into at most `len` bytes, without waiting. A longer datagram is
// cut to `len` (its rest is lost). Returns the count with *result PLAT_UDP_RECV_OK and the
// sender in *from_ip_net, or -1 with *result telling a socket with nothing waiting from a
// failure.
long PLAT_udp_recv(int sock, void* buf, size_t len, uint32_t* from_ip_net, int* result);

// Waits up to timeout_ms for the socket to become readable: 1 ready, 0 not within the time, -1
// error. For tests' own peers, which must stop by themselves.
int PLAT_udp_wait(int sock, int timeout_ms);

// ---- addresses ---------------------------------------------------------------------------------

// The dotted text with the system's classic rules: one to four numbers, each decimal, octal
// (leading 0) or hexadecimal (0x), the last filling the remaining bytes ("127.1" is 127.0.0.1).
// All ones (255.255.255.255) when the text does not parse, which that address also gives.
uint32_t PLAT_udp_inet_addr(const char* text);

// The canonical dotted text of an address: four decimal numbers.
std::string PLAT_udp_ntoa(uint32_t ip_net);

// The IPv4 addresses of this machine's interfaces that are up, loopback included, in the
// system's order.
std::vector<uint32_t> PLAT_udp_local_addresses();

// True when the address lies in 127.0.0.0/8.
bool PLAT_udp_is_loopback(uint32_t ip_net);

// The guard's decision: may a datagram go to this address? Everything may unless loopback_only
// is set; then only 127.0.0.0/8.
bool PLAT_udp_destination_allowed(uint32_t ip_net, bool loopback_only);

// Whether the guard is on in this process (CORVESSA_LOOPBACK_ONLY is "1").
bool PLAT_udp_loopback_only();

// The test bind address: CORVESSA_NET_BIND as "127.0.0.N" (the simulator's own port) or
// "127.0.0.N:port", so two copies can run on one machine in tests. Honoured only for an address
// in 127.0.0.0/8 and only while the loopback guard is on; anything else (unset, another address,
// a bad port, the guard off) gives false and leaves the outputs alone.
bool PLAT_udp_parse_bind(const char* text, bool loopback_only, uint16_t default_port,
                         uint32_t* ip_net, uint16_t* port);
bool PLAT_udp_test_bind(uint16_t default_port, uint32_t* ip_net, uint16_t* port);

// Send-fault seam: the next `count` sends fail (return -1) without reaching the system, so the
// failure paths can be taken on loopback. 0 disarms it.
void PLAT_udp_fail_next_sends(int count);
