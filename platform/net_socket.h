// TCP over the system's sockets: non-blocking stream sockets, zero-wait polls, IPv4 addresses
// and a host-name lookup that runs beside the caller instead of stalling it.
//
// Addresses are IPv4 in network byte order (as stored in a socket address), ports in host byte
// order. A socket is a plain int handle, -1 for none. Every call returns at once except
// PLAT_tcp_wait, which waits at most the time it is given, and PLAT_net_lookup_blocking.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What a send, receive or connect came to. The error classes are the ones a caller tells apart:
// the connection is over (peer gone, reset, refused, never connected), the sending side was shut
// down, or something else failed.
enum plat_net_result_enum {
  PLAT_NET_OK = 0,
  PLAT_NET_WOULD_BLOCK,
  PLAT_NET_GONE,
  PLAT_NET_SHUTDOWN,
  PLAT_NET_FAILED
};

// Sockets need no start-up on this system; kept so callers have one place that starts them.
bool PLAT_net_startup();

// ---- making a socket ---------------------------------------------------------------------------

// A TCP stream socket, or -1.
int PLAT_tcp_socket();
// Nagle's algorithm off, so small writes leave at once.
bool PLAT_tcp_set_nodelay(int sock);
// Binds to every local address at `port` (0: the system picks).
bool PLAT_tcp_bind_any(int sock, uint16_t port);
bool PLAT_tcp_set_nonblocking(int sock);
// Listens with the system's largest backlog.
bool PLAT_tcp_listen(int sock);
void PLAT_tcp_close(int sock);

// A non-blocking socket bound to 127.0.0.1 at a port the system picks, written to *port;
// listening when `listen` is set. A bound socket that does not listen refuses every connection
// while it lives, which gives tests a loopback port that is sure to refuse. -1 on failure.
int PLAT_tcp_loopback(bool listen, uint16_t* port);

// A waiting connection of a listening socket, made non-blocking; -1 when none is waiting.
int PLAT_tcp_accept(int listen_sock);

// ---- connecting and polling --------------------------------------------------------------------

// Starts a connection. PLAT_NET_OK: connected at once; PLAT_NET_WOULD_BLOCK: under way;
// PLAT_NET_GONE: refused at once; PLAT_NET_FAILED: any other error, and any address outside
// 127.0.0.0/8 while the loopback guard is on (platform/udp_socket.h).
int PLAT_tcp_connect(int sock, uint32_t ip_net, uint16_t port);

enum plat_connect_poll_enum {
  PLAT_CONNECT_PENDING = 0,
  PLAT_CONNECT_UP,
  PLAT_CONNECT_FAILED,  // refused, unreachable, or otherwise not made
  PLAT_CONNECT_POLL_ERROR
};
// Where a started connection stands, without waiting.
int PLAT_tcp_connect_poll(int sock);

// Whether a listening socket has a connection waiting, without waiting: 1 yes, 0 no, -1 error.
int PLAT_tcp_accept_poll(int sock);

// Waits up to timeout_ms for the socket to become readable (or writable): 1 ready, 0 not within
// the time, -1 error. For tests' own servers, which must stop by themselves.
int PLAT_tcp_wait(int sock, bool for_write, int timeout_ms);

// ---- moving bytes ------------------------------------------------------------------------------

// Receives at most `len` bytes. Returns the count (0 when the peer has shut down its sending
// side) with *result PLAT_NET_OK, or -1 with *result the class of the failure (would-block
// included).
long PLAT_tcp_recv(int sock, void* buf, size_t len, int* result);

// Sends up to `len` bytes; a vanished peer never raises a signal. Returns the count taken, or
// -1 with *result the class of the failure.
long PLAT_tcp_send(int sock, const void* buf, size_t len, int* result);

// Shuts down the sending side; false when the system refused.
bool PLAT_tcp_shutdown_send(int sock);

// ---- addresses ---------------------------------------------------------------------------------

// A dotted IPv4 address ("127.0.0.1") in network byte order; false for anything else.
bool PLAT_ipv4_parse(const std::string& text, uint32_t* ip_net);

// The address for a dotted address or a host name, through the system resolver; may wait as
// long as the resolver does. False when nothing resolves. While the loopback guard is on
// (platform/udp_socket.h) the resolver is never asked: "localhost" gives 127.0.0.1, any other
// name fails. The lookup hook, when set, answers before the guard.
bool PLAT_net_lookup_blocking(const std::string& host, uint32_t* ip_net);

enum plat_lookup_state_enum { PLAT_LOOKUP_PENDING = 0, PLAT_LOOKUP_DONE, PLAT_LOOKUP_FAILED };

struct plat_lookup_shared_struct;

// One host-name lookup that runs on a thread of its own. A dotted address is answered at once.
// Dropping the object while the lookup runs leaves the thread to finish alone; its answer is
// then thrown away.
class plat_net_lookup_class {
 public:
  plat_net_lookup_class();
  ~plat_net_lookup_class();
  plat_net_lookup_class(const plat_net_lookup_class&) = delete;
  plat_net_lookup_class& operator=(const plat_net_lookup_class&) = delete;

  // Starts a lookup of `host`; false when no thread could be had (the lookup then failed).
  bool start(const std::string& host);
  // PLAT_LOOKUP_PENDING until the answer is in; then the address goes to *ip_net.
  int poll(uint32_t* ip_net);

 private:
  std::shared_ptr<plat_lookup_shared_struct> shared_;
};

// Replaces the system resolver for every lookup (blocking or not) while set, so tests never
// resolve names: the hook answers at once, true with the address or false for no such host.
// Dotted addresses never reach it. Null restores the system resolver.
using plat_lookup_hook_fn = bool (*)(const std::string& host, uint32_t* ip_net);
void PLAT_net_set_lookup_hook(plat_lookup_hook_fn hook);
