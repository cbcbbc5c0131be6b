// The UDP link's own state and its seams for tests. The functions callers use are declared in
// io/network.h; the receive ring is in io/udp_wire.h.
//
// State, main thread only: zero or "none" at load; g_NET_inited (core/hl_types.h) goes to 1 at
// the first opening and stays 1 (NET_close does not clear it); their_address and their_port are
// derived again by every slot refresh.
#pragma once
#include <cstdint>

#include "core/inet_struct.h"
#include "io/udp_wire.h"

extern int my_socket;  // -1 while not open
// Per destination slot: the parsed address (network byte order, all ones when the text does not
// parse) and port (0 when the text is not a port).
extern uint32_t their_address[NET_DEST_MAX];
extern uint16_t their_port[NET_DEST_MAX];
// Send slots: each datagram is assembled and converted in the next one, cyclically.
extern char data_send[UDP_RING_SLOTS][UDP_SLOT_BYTES];
extern int buff_sent;

inline constexpr int NET_UDP_PORT = 49000;
inline constexpr int NET_SOCKET_BUFFER_BYTES = UDP_RING_SLOTS * UDP_SLOT_BYTES;  // 280000

// ---- seams for tests ---------------------------------------------------------------------------

// Where the next opening binds: by default every interface (0) and port 49000 (under the loopback
// guard, CORVESSA_LOOPBACK_ONLY=1, every interface becomes 127.0.0.1); tests bind 127.0.0.1 and
// port 0 so the system picks a free port.
void NET_set_bind_address(uint32_t ip_net, uint16_t port);
// The port the open socket is bound to; 0 while not open.
uint16_t NET_bound_port();
// The address the open socket is bound to, network byte order, as the system reports it (0 for
// every interface, and while not open).
uint32_t NET_bound_address();
// Closes the socket, forgets the opening, empties the ring, the send slots and the refusal counts,
// and restores the default bind address: the link as a new process has it.
void NET_reset_link();
