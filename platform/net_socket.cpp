// TCP sockets over POSIX: non-blocking stream sockets, zero-wait polls and threaded lookups.
#include "platform/net_socket.h"
#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <system_error>
#include <thread>

// Wraps POSIX IPv4 stream sockets in calls that report bools, counts or small result codes, so
// callers need not read errno themselves. A client connection is made non-blocking, started,
// polled until it is up or failed, and then used for sends and receives whose errno goes through
// one shared classifier. Host names take a separate path: dotted text is parsed on the spot, an
// installed hook answers next, and the system resolver comes last. The object form of the lookup
// runs that last step on a detached thread, which shares a small atomic record with the polling
// side.
bool PLAT_net_startup() { return true; }

// ---- making a socket ---------------------------------------------------------------------------

int PLAT_tcp_socket() {
  int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  return sock >= 0 ? sock : -1;
}

bool PLAT_tcp_set_nodelay(int sock) {
  int one = 1;
  return setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one)) == 0;
}

// Takes the address already in network order but the port in host order, and swaps the port alone:
// port 80 is stored as the bytes 0x00 0x50. Converting the address again at a call site would
// reverse it on a little-endian machine.
static sockaddr_in make_addr(uint32_t ip_net, uint16_t port) {
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = ip_net;
  return addr;
}

bool PLAT_tcp_bind_any(int sock, uint16_t port) {
  sockaddr_in addr = make_addr(htonl(INADDR_ANY), port);
  return bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
}

bool PLAT_tcp_set_nonblocking(int sock) {
  // The present flags are read first because F_SETFL replaces the whole set; writing O_NONBLOCK
  // alone would drop the others.
  int flags = fcntl(sock, F_GETFL, 0);
  if (flags < 0) return false;
  return fcntl(sock, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool PLAT_tcp_listen(int sock) { return listen(sock, SOMAXCONN) == 0; }

void PLAT_tcp_close(int sock) {
  // A negative handle is ignored, so the -1 of a failed creation can be passed here.
  if (sock >= 0) close(sock);
}

int PLAT_tcp_loopback(bool do_listen, uint16_t* port) {
  int sock = PLAT_tcp_socket();
  if (sock < 0) return -1;
  sockaddr_in addr = make_addr(htonl(INADDR_LOOPBACK), 0);
  socklen_t len = sizeof(addr);
  // The chain stops at the first step that fails. Binding to port 0 makes the system choose a
  // port, so getsockname must come after bind; it overwrites addr with the address really in use,
  // from which the port is returned.
  bool ok = bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            PLAT_tcp_set_nonblocking(sock) && (!do_listen || PLAT_tcp_listen(sock)) &&
            getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
  if (!ok) {
    close(sock);
    return -1;
  }
  if (port) *port = ntohs(addr.sin_port);
  return sock;
}

int PLAT_tcp_accept(int listen_sock) {
  // On Linux an accepted socket does not inherit O_NONBLOCK from its listener, so it is asked for
  // here. Setting close-on-exec in the same call leaves no gap in which another thread's fork and
  // exec could inherit the handle.
  int sock = accept4(listen_sock, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  return sock >= 0 ? sock : -1;
}

// ---- connecting and polling --------------------------------------------------------------------

// The class of a failed call, from errno.
static int classify(int err) {
  switch (err) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Compiled in where the two values differ; where they are equal, a second case label with the
    // same value would not compile.
    case EWOULDBLOCK:
#endif
    // A non-blocking connect under way and a call cut short by a signal both count as would-block:
    // the caller comes back later instead of dropping the connection.
    case EINPROGRESS:
    case EALREADY:
    case EINTR:
      return PLAT_NET_WOULD_BLOCK;
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case ENOTCONN:
    case ETIMEDOUT:
      return PLAT_NET_GONE;
    case EPIPE:
    case ESHUTDOWN:
      return PLAT_NET_SHUTDOWN;
    default:
      return PLAT_NET_FAILED;
  }
}

int PLAT_tcp_connect(int sock, uint32_t ip_net, uint16_t port) {
  // The tests' loopback guard (platform/udp_socket.h) holds for connections too.
  if (!PLAT_udp_destination_allowed(ip_net, PLAT_udp_loopback_only())) return PLAT_NET_FAILED;
  sockaddr_in addr = make_addr(ip_net, port);
  if (connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) return PLAT_NET_OK;
  // errno is read straight after the failed call, before anything else can change it.
  int cls = classify(errno);
  // Connecting has no shutdown answer in its contract, so that class is folded into the general
  // failure.
  return cls == PLAT_NET_SHUTDOWN ? PLAT_NET_FAILED : cls;
}

int PLAT_tcp_connect_poll(int sock) {
  pollfd p{sock, POLLOUT, 0};
  int n = poll(&p, 1, 0);
  // An interrupted poll says nothing about the connection, so it stays pending and the caller asks
  // again.
  if (n < 0) return errno == EINTR ? PLAT_CONNECT_PENDING : PLAT_CONNECT_POLL_ERROR;
  if (n == 0 || p.revents == 0) return PLAT_CONNECT_PENDING;
  if (p.revents & POLLNVAL) return PLAT_CONNECT_POLL_ERROR;
  // A refused connection shows as writable too; the pending error tells the two apart.
  int err = 0;
  socklen_t len = sizeof(err);
  // Reading SO_ERROR also clears it, so the pending error is handed out once; take the first
  // answer other than pending as final.
  if (getsockopt(sock, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return PLAT_CONNECT_POLL_ERROR;
  if (err == 0 && (p.revents & POLLOUT) && !(p.revents & POLLERR)) return PLAT_CONNECT_UP;
  return PLAT_CONNECT_FAILED;
}

int PLAT_tcp_accept_poll(int sock) {
  pollfd p{sock, POLLIN, 0};
  int n = poll(&p, 1, 0);
  if (n < 0) return errno == EINTR ? 0 : -1;
  if (p.revents & POLLNVAL) return -1;
  return (p.revents & POLLIN) ? 1 : 0;
}

int PLAT_tcp_wait(int sock, bool for_write, int timeout_ms) {
  pollfd p{sock, static_cast<short>(for_write ? POLLOUT : POLLIN), 0};
  // poll() takes a negative timeout as waiting without end, so it is cut to 0 here: -5 becomes an
  // immediate check. A signal ends the wait early with 0, which can come before the time is up.
  int n = poll(&p, 1, timeout_ms < 0 ? 0 : timeout_ms);
  if (n < 0) return errno == EINTR ? 0 : -1;
  if (n == 0) return 0;
  if (p.revents & POLLNVAL) return -1;
  // Hang-up and error count as ready: the next receive or send reports what happened.
  return 1;
}

// ---- moving bytes ------------------------------------------------------------------------------

long PLAT_tcp_recv(int sock, void* buf, size_t len, int* result) {
  ssize_t n = recv(sock, buf, len, 0);
  if (n >= 0) {
    if (result) *result = PLAT_NET_OK;
    return static_cast<long>(n);
  }
  if (result) *result = classify(errno);
  return -1;
}

long PLAT_tcp_send(int sock, const void* buf, size_t len, int* result) {
  // MSG_NOSIGNAL turns what would be a SIGPIPE into an EPIPE error, which classify reports as
  // PLAT_NET_SHUTDOWN. The count may be less than len, and the caller must send the rest itself.
  ssize_t n = send(sock, buf, len, MSG_NOSIGNAL);
  if (n >= 0) {
    if (result) *result = PLAT_NET_OK;
    return static_cast<long>(n);
  }
  if (result) *result = classify(errno);
  return -1;
}

bool PLAT_tcp_shutdown_send(int sock) { return shutdown(sock, SHUT_WR) == 0; }

// ---- addresses ---------------------------------------------------------------------------------

static std::atomic<plat_lookup_hook_fn> g_lookup_hook{nullptr};

void PLAT_net_set_lookup_hook(plat_lookup_hook_fn hook) { g_lookup_hook.store(hook); }

bool PLAT_ipv4_parse(const std::string& text, uint32_t* ip_net) {
  in_addr addr;
  if (text.empty() || inet_pton(AF_INET, text.c_str(), &addr) != 1) return false;
  *ip_net = addr.s_addr;
  return true;
}

static bool system_lookup(const std::string& host, uint32_t* ip_net) {
  if (host.empty()) return false;
  // Under the tests' loopback guard no name goes to the resolver, which may ask a server
  // elsewhere: "localhost" is 127.0.0.1 and every other name is not found.
  if (PLAT_udp_loopback_only()) {
    std::string lower = host;
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be. "LocalHost" thus matches as well.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != "localhost") return false;
    *ip_net = htonl(INADDR_LOOPBACK);
    return true;
  }
  addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  // Naming one socket type keeps the resolver from listing the same address again for other types.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  bool ok = false;
  // The first IPv4 entry wins. Its address is copied out before the list is freed.
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
      *ip_net = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
      ok = true;
      break;
    }
  }
  freeaddrinfo(found);
  return ok;
}

bool PLAT_net_lookup_blocking(const std::string& host, uint32_t* ip_net) {
  if (PLAT_ipv4_parse(host, ip_net)) return true;
  // Loaded once into a local, so the null test and the call see the same hook even if another
  // thread changes it in between.
  plat_lookup_hook_fn hook = g_lookup_hook.load();
  if (hook) return hook(host, ip_net);
  return system_lookup(host, ip_net);
}

struct plat_lookup_shared_struct {
  std::atomic<int> state{PLAT_LOOKUP_PENDING};
  std::atomic<uint32_t> ip_net{0};
};

plat_net_lookup_class::plat_net_lookup_class() = default;
plat_net_lookup_class::~plat_net_lookup_class() = default;

bool plat_net_lookup_class::start(const std::string& host) {
  // A fresh record per start means that a thread left from an earlier lookup writes to its own old
  // record and cannot disturb the new answer.
  auto shared = std::make_shared<plat_lookup_shared_struct>();
  shared_ = shared;
  uint32_t ip = 0;
  plat_lookup_hook_fn hook = g_lookup_hook.load();
  if (PLAT_ipv4_parse(host, &ip) || hook) {
    // For dotted text the parse succeeds and the hook is not called. Otherwise the hook runs here
    // on the caller's thread, so the answer is in before start returns; a failed lookup still
    // returns true and shows up in poll.
    bool ok = PLAT_ipv4_parse(host, &ip) || hook(host, &ip);
    shared->ip_net.store(ip);
    shared->state.store(ok ? PLAT_LOOKUP_DONE : PLAT_LOOKUP_FAILED);
    return true;
  }
  try {
    // The thread holds its own reference, so the answer has somewhere to go after this object
    // is gone.
    std::thread([shared, host]() {
      uint32_t found = 0;
      bool ok = system_lookup(host, &found);
      // The address is stored before the state, so a poll that sees PLAT_LOOKUP_DONE also reads
      // the finished address. Swapping the two stores could hand out the initial 0.
      shared->ip_net.store(found);
      shared->state.store(ok ? PLAT_LOOKUP_DONE : PLAT_LOOKUP_FAILED);
    }).detach();
  } catch (const std::system_error&) {
    shared->state.store(PLAT_LOOKUP_FAILED);
    return false;
  }
  return true;
}

int plat_net_lookup_class::poll(uint32_t* ip_net) {
  // Before any start there is no record, and this answers failed rather than pending, so a caller
  // looping on pending does not wait forever. *ip_net is written on success alone.
  if (!shared_) return PLAT_LOOKUP_FAILED;
  int state = shared_->state.load();
  if (state == PLAT_LOOKUP_DONE && ip_net) *ip_net = shared_->ip_net.load();
  return state;
}
