// The UDP link: socket set-up and closing, the destination table, sending one datagram and
// reading arrivals into the receive ring.
#include "io/udp_link.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "core/util.h"
#include "io/network.h"
#include "io/network_internal.h"
#include "platform/udp_socket.h"

int my_socket = -1;
uint32_t their_address[NET_DEST_MAX];
uint16_t their_port[NET_DEST_MAX];
char data_send[UDP_RING_SLOTS][UDP_SLOT_BYTES];
int buff_sent = 0;

namespace {

constexpr uint32_t kNetAddressNone = 0xFFFFFFFFu;
constexpr int kNetPortDigitsMax = NET_PORT_CHARS - 1;

// Where the next opening binds; a port below 0 means the simulator's own port.
uint32_t g_net_bind_ip = 0;
int g_net_bind_port = -1;

// The port text last reported as unusable, per slot, so a bad text is logged once, not on every
// refresh of every frame.
bool g_net_port_reported[NET_DEST_MAX];
char g_net_port_reported_text[NET_DEST_MAX][NET_PORT_CHARS];

// This machine's interface addresses, read at the opening.
std::vector<uint32_t> g_net_local_addresses;
// The address the socket was bound to (network byte order); 0 while not open or bound to every
// interface.
uint32_t g_net_bound_ip = 0;

// The sender of the datagram the dispatcher is handling, for the refusal lines.
uint32_t g_net_current_sender = 0;

// One datagram as the socket hands it over, before it goes to its slot.
char g_net_rcv_buf[UDP_SLOT_BYTES];

void net_fatal(const char* text, const std::string& second_line, int line) {
  __MACIBM_alert(0, text, second_line, "", "", ALERT_FATAL, "HL_NET", line);
}

// A label's four characters as text, for alerts and logs: a shorter label ends at its NUL.
std::string net_label_text(const char* label) {
  std::string out;
  for (int i = 0; label && i < UDP_LABEL_CHARS && label[i]; ++i) out += label[i];
  return out;
}

// A fixed text field copied with a terminator whatever it held.
template <size_t N>
void net_bounded_copy(char (&out)[N], const char* in) {
  std::memset(out, 0, N);
  for (size_t i = 0; i + 1 < N && in[i]; ++i) out[i] = in[i];
}

// A port counts only as 1 to 5 decimal digits with a value 1..65535; 0 otherwise. Signs, which
// the number reader would take, never make a port.
uint16_t net_port_of(const char* text) {
  int len = 0;
  while (len <= kNetPortDigitsMax && text[len]) {
    if (text[len] < '0' || text[len] > '9') return 0;
    ++len;
  }
  if (len < 1 || len > kNetPortDigitsMax) return 0;
  const int value = str_to_int(std::string(text, static_cast<size_t>(len)));
  return value >= 1 && value <= 65535 ? static_cast<uint16_t>(value) : 0;
}

void net_report_port(int slot, const char* text) {
  if (g_net_port_reported[slot] && std::strcmp(g_net_port_reported_text[slot], text) == 0) return;
  g_net_port_reported[slot] = true;
  net_bounded_copy(g_net_port_reported_text[slot], text);
  std::string shown;
  for (const char* c = text; *c; ++c) shown += (*c >= 0x20 && *c < 0x7f) ? *c : '?';
  xer << "slot " << slot << ": port text '" << shown << "' is not a port\n";
  xer.flush();
}

void net_refresh_slot(int slot) {
  char ip_text[NET_IP_CHARS];
  char port_text[NET_PORT_CHARS];
  net_bounded_copy(ip_text, net.their_ip_str[slot]);
  net_bounded_copy(port_text, net.their_port_str[slot]);

  const uint32_t address = PLAT_udp_inet_addr(ip_text);
  their_address[slot] = address;
  const bool address_ok = address != kNetAddressNone && ip_text[0] != 0;

  their_port[slot] = net_port_of(port_text);
  if (their_port[slot] == 0)
    net_report_port(slot, port_text);
  else
    g_net_port_reported[slot] = false;

  net.got_ip[slot] = address_ok && their_port[slot] != 0 ? 1 : 0;
  // While a window is open the user may be typing the text; it is left as typed.
  if (mnw.top_win == 0 && address_ok) {
    const std::string canonical = PLAT_udp_ntoa(address);
    char out[NET_IP_CHARS];
    net_bounded_copy(out, canonical.c_str());
    std::memcpy(net.their_ip_str[slot], out, NET_IP_CHARS);
  }
}

// This machine's address for peers: the first interface that is up and not loopback. A host
// with none (or a name that resolves to a loopback address) must not make the simulator take
// itself for a peer, and is no reason to stop.
uint32_t net_pick_our_address(const std::vector<uint32_t>& local) {
  for (uint32_t ip : local)
    if (!PLAT_udp_is_loopback(ip)) return ip;
  const uint32_t loopback = PLAT_udp_inet_addr("127.0.0.1");
  xer << "No network interface besides loopback is up: our address is 127.0.0.1\n";
  xer.flush();
  return loopback;
}

enum { NET_READ_NOTHING = 0, NET_READ_TOOK_SLOT };

int net_read_one() {
  if (my_socket < 0 || !UDP_ring_has_room(udp_ring)) return NET_READ_NOTHING;
  uint32_t from = 0;
  int result = PLAT_UDP_RECV_FAILED;
  const long n = PLAT_udp_recv(my_socket, g_net_rcv_buf, sizeof(g_net_rcv_buf), &from, &result);
  if (n < 0 && result == PLAT_UDP_RECV_WOULD_BLOCK) return NET_READ_NOTHING;
  UDP_ring_store(udp_ring, g_net_rcv_buf, n < 0 ? -1 : n, n < 0 ? 0 : from);
  return NET_READ_TOOK_SLOT;
}

}  // namespace

// ---- opening and closing -----------------------------------------------------------------------

void NET_re_init() {
  if (!g_NET_inited) {
    g_NET_inited = 1;
    std::memset(&net_gset, 0, sizeof(net_gset));
    std::memset(&net_iset, 0, sizeof(net_iset));
    std::memset(&net_objN, 0, sizeof(net_objN));
    std::memset(&net_objL, 0, sizeof(net_objL));
  }
  // Closed because nothing needed it, the socket opens again as at first.
  if (my_socket < 0) {
    // Under the loopback guard nothing from outside the machine may reach the simulator either:
    // without a test address of its own it listens on 127.0.0.1 alone.
    uint32_t bind_ip = g_net_bind_ip;
    if (bind_ip == 0 && PLAT_udp_loopback_only()) bind_ip = PLAT_udp_inet_addr("127.0.0.1");

    g_net_local_addresses = PLAT_udp_local_addresses();
    // A copy bound to one address is reached at that address, and its datagrams come from it.
    const uint32_t ours = bind_ip != 0 ? bind_ip : net_pick_our_address(g_net_local_addresses);
    std::memcpy(&net.our_ip_int, &ours, sizeof(ours));

    const int port = g_net_bind_port >= 0 ? g_net_bind_port : str_to_int("49000");
    const int sock = PLAT_udp_socket();
    if (sock < 0) net_fatal("Can not create socket!\t\t  ", "", __LINE__);
    if (!PLAT_udp_set_rcvbuf(sock, NET_SOCKET_BUFFER_BYTES))
      net_fatal("Cannot set socket buffer size!", "", __LINE__);
    if (!PLAT_udp_set_sndbuf(sock, NET_SOCKET_BUFFER_BYTES))
      net_fatal("Cannot set socket buffer size!", "", __LINE__);
    if (!PLAT_udp_set_reuseaddr(sock))
      net_fatal("Cannot set the socket to reuse its address!", "", __LINE__);
    if (!PLAT_udp_bind(sock, bind_ip, static_cast<uint16_t>(port)))
      net_fatal("Could not bind socket to port!", "", __LINE__);
    g_net_bound_ip = bind_ip;
    if (!PLAT_udp_set_nonblocking(sock)) net_fatal("Could not install notifier!\t", "", __LINE__);
    my_socket = sock;
  }
  for (int slot = 0; slot < NET_DEST_MAX; ++slot)
    if (net.use_ip[slot]) net_refresh_slot(slot);
}

void NET_close() {
  if (my_socket >= 0) PLAT_udp_close(my_socket);
  my_socket = -1;
}

bool NET_needed() {
  if (net.auto_set_mp) return true;
  for (int slot = 0; slot < NET_DEST_MAX; ++slot)
    if (net.use_ip[slot]) return true;
  return false;
}

void NET_follow_settings() {
  if (NET_needed()) {
    NET_re_init();
    return;
  }
  if (my_socket < 0) return;
  // Whatever still waits was sent to a port that is closing; it is dropped with it.
  NET_close();
  UDP_ring_clear(udp_ring);
}

bool NET_is_open() { return my_socket >= 0; }

// ---- destinations ------------------------------------------------------------------------------

void update_ip_with_str(int ip_index) {
  if (ip_index < 0 || ip_index >= NET_DEST_MAX) return;
  net_refresh_slot(ip_index);
}

void ip_str_to_int(int* ip_int, const char* ip_str) {
  if (!ip_int) return;
  const uint32_t address = PLAT_udp_inet_addr(ip_str);
  std::memcpy(ip_int, &address, sizeof(address));
}

void ip_int_to_str(int ip_int, char (&ip_str)[16]) {
  uint32_t address = 0;
  std::memcpy(&address, &ip_int, sizeof(address));
  net_bounded_copy(ip_str, PLAT_udp_ntoa(address).c_str());
}

bool NET_is_our_address(uint32_t ip_net) {
  // Bound to one address, the copy listens and sends there alone: another program on another
  // address of this machine (an instructor station, a second copy) is not this copy.
  if (my_socket >= 0 && g_net_bound_ip != 0) return ip_net == g_net_bound_ip;
  // Bound to every interface, the socket also takes what is sent to any loopback address, and
  // what it sends there itself comes back from one.
  if (my_socket >= 0 && PLAT_udp_is_loopback(ip_net)) return true;
  if (g_net_local_addresses.empty()) g_net_local_addresses = PLAT_udp_local_addresses();
  for (uint32_t ip : g_net_local_addresses)
    if (ip == ip_net) return true;
  return false;
}

// ---- sending -----------------------------------------------------------------------------------

void NET_send(const char* label, const void* data_in, int data_len, int ip_index_to) {
  if (ip_index_to < 0 || ip_index_to >= NET_DEST_MAX) {
    net_fatal("Trying to send on too high an IP index!", "", __LINE__);
    return;
  }
  const bool payload_fits = data_len >= 0 && data_len + UDP_HEADER_BYTES < UDP_SLOT_BYTES &&
                            (data_len == 0 || data_in);
  if (!net.use_ip[ip_index_to] || !net.got_ip[ip_index_to]) return;
  const std::string label_text = net_label_text(label);
  if (!payload_fits) {
    net_fatal("Trying to send too LARGE a buffer!", label_text, __LINE__);
    return;
  }
  if (!g_NET_inited) {
    net_fatal("Trying to send when not yet initedd!", label_text, __LINE__);
    return;
  }

  buff_sent = (buff_sent + 1) % UDP_RING_SLOTS;
  char* out = data_send[buff_sent];
  std::memset(out, 0, UDP_LABEL_CHARS);
  std::memcpy(out, label_text.data(), label_text.size());
  out[UDP_LABEL_CHARS] = static_cast<char>(ip_index_to & 0xff);
  if (data_len > 0) std::memcpy(out + UDP_HEADER_BYTES, data_in, static_cast<size_t>(data_len));
  rev_bytes(out + UDP_HEADER_BYTES, data_len, out);

  const int total = data_len + UDP_HEADER_BYTES;
  mnw.bps_snd += total;
  const long sent = PLAT_udp_send(my_socket, out, static_cast<size_t>(total),
                                  their_address[ip_index_to], their_port[ip_index_to]);
  const int failed = sent == total ? 0 : 1;

  if (mnw.track_net) {
    char ip_text[NET_IP_CHARS];
    net_bounded_copy(ip_text, net.their_ip_str[ip_index_to]);
    xer << "SEND: time=" << mnw.real_time << ", label=" << label_text << " to IP " << ip_text
        << ". The length is " << total << " and net.use_ip=" << net.use_ip[ip_index_to]
        << ", net.got_ip=" << net.got_ip[ip_index_to] << ". send failed=" << failed
        << " (0=not failed, 1=failed).\n\n";
    xer.flush();
  }
}

// ---- receiving ---------------------------------------------------------------------------------

void net_interrupt(long what) {
  if (what != 1) return;
  net_read_one();
}

void NET_poll() {
  for (int i = 0; i < UDP_RING_SLOTS; ++i)
    if (net_read_one() == NET_READ_NOTHING) return;
}

int util_load_struct(const std::string& label, int rcv_len, int size, void* dst, const void* src) {
  return UDP_load_struct(label.c_str(), rcv_len, size, dst, src, xer, mnw.real_time,
                         g_net_current_sender);
}

void NET_set_current_sender(uint32_t ip_net) { g_net_current_sender = ip_net; }

uint32_t NET_current_sender() { return g_net_current_sender; }

// ---- seams for tests ---------------------------------------------------------------------------

void NET_set_bind_address(uint32_t ip_net, uint16_t port) {
  g_net_bind_ip = ip_net;
  g_net_bind_port = port;
}

uint32_t NET_bound_address() {
  uint32_t ip = 0;
  if (my_socket < 0 || !PLAT_udp_bound_address(my_socket, &ip)) return 0;
  return ip;
}

uint16_t NET_bound_port() {
  uint16_t port = 0;
  if (my_socket < 0 || !PLAT_udp_bound_port(my_socket, &port)) return 0;
  return port;
}

void NET_reset_link() {
  NET_close();
  g_NET_inited = 0;
  g_net_bind_ip = 0;
  g_net_bind_port = -1;
  UDP_ring_clear(udp_ring);
  std::memset(data_send, 0, sizeof(data_send));
  buff_sent = 0;
  std::memset(their_address, 0, sizeof(their_address));
  std::memset(their_port, 0, sizeof(their_port));
  std::memset(g_net_port_reported, 0, sizeof(g_net_port_reported));
  g_net_local_addresses.clear();
  g_net_bound_ip = 0;
  g_net_current_sender = 0;
  UDP_refusal_reset();
  PLAT_udp_fail_next_sends(0);
}
