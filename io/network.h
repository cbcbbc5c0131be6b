// The simulator's UDP link: one socket on port 49000, the 40 destination slots of `net`, sending
// one labelled datagram, and the receive ring the dispatcher empties once per frame.
//
// Everything runs on the main thread. The socket is opened by NET_re_init and closed by
// NET_close (at shut-down, or by NET_follow_settings once no destination or automatic
// multiplayer needs it); nothing opens it in a run whose destinations are all off.
// Arrival is polled: NET_listen (io/net_listen.h) calls NET_poll once per frame, and no window
// message announces
// datagrams.
//
// Port 49000 gives full control of the simulator to anyone who can reach it (the protocol has no
// field that could authenticate a sender); what this link guarantees is that no datagram makes
// it read or write outside its buffers, stall a frame, fill the disk or end the program.

#pragma once
#include <cstdint>
#include <string>

// Sends one datagram with the four-character label, the low byte of ip_index_to as index byte
// and data_len bytes of data_in to destination slot ip_index_to (0..39). The payload is converted
// to wire order in a copy: the caller's record stays in host order. A slot that is switched off
// or has no usable address and port sends nothing. A slot outside 0..39, a length below 0 or
// above 2794, a null payload with a length, or a send before the socket was ever opened is this
// program's own error and ends it with a fatal alert. A failed send is counted and traced only.
void NET_send(const char* label, const void* data_in, int data_len, int ip_index_to);

// Closes the socket if it was opened; the records cleared by the first opening stay as they are,
// and the next NET_re_init opens the socket again.
void NET_close();

// True while something needs the port: a destination slot switched on (peers, the instructor
// station, visuals, data consumers) or automatic multiplayer.
bool NET_needed();
// Opens the socket and refreshes the slots while the port is needed (NET_re_init); closes it,
// dropping what waits in the receive ring, once nothing needs it. The data-output window calls it
// every frame while it is open, so switching the last destination off closes the port.
void NET_follow_settings();
// True while the socket is open.
bool NET_is_open();

// Reads the waiting datagrams into the receive ring: at most one ring's worth per call, and
// never into a slot that is still full; the rest waits in the socket for the next frame.
void NET_poll();

// Clears the record labels' records on the first call; opens the socket whenever it is not open
// (fatal alerts for a local set-up that fails); then on every call refreshes the slots that are
// switched on.
void NET_re_init();

// Refreshes one slot whether or not it is switched on: parses its address and port texts into
// the link's table and sets got_ip; with no window open, rewrites a usable address text in its
// canonical form. A slot outside 0..39 does nothing.
void update_ip_with_str(int ip_index);

// The dotted text's address (network byte order) with the system's classic rules; all ones
// when it does not parse.
void ip_str_to_int(int* ip_int, const char* ip_str);
// The canonical dotted text of an address (network byte order).
void ip_int_to_str(int ip_int, char (&ip_str)[16]);

// When the received length equals the record's size, copies the payload into the record and
// returns 1; otherwise writes the refusal line, naming the current sender, to "Error.out" (at most
// one per label and sender and second of mnw.real_time) and returns 0, leaving the record as it was.
int util_load_struct(const std::string& label, int rcv_len, int size, void* dst, const void* src);

// True for an address (network byte order) this copy listens on or sends from: while the socket
// is bound to one address, that address alone; while it is bound to every interface, any of this
// machine's interfaces and any loopback address; before it is open, the interfaces. A datagram
// from such an address is our own, and such an address is never a peer.
bool NET_is_our_address(uint32_t ip_net);

// The sender (network byte order) of the datagram being dispatched, for the refusal lines of
// util_load_struct; the dispatcher sets it for each datagram and clears it (0) after.
void NET_set_current_sender(uint32_t ip_net);
uint32_t NET_current_sender();
