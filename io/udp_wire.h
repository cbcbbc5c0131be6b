// The wire side of the UDP link, standard library only: datagram framing sizes, the per-label
// byte-order table and its conversion, the receive ring, and the exact-length copy of a payload
// into its record.
//
// A datagram is
//
//   offset  size  contents
//        0     4  label, four characters, no terminator ("DATA")
//        4     1  index byte: the sender's destination slot it went out on
//        5     n  payload: a record of exactly its size, or a text
//
// at most 2799 bytes in all. Numbers in a payload travel most significant byte first. Per label
// one text range stays as it is and one double range is reversed in 8-byte units; every other
// 4-byte word is reversed. The records hold host order; rev_bytes turns one into the other and
// is its own inverse.
//
// Nothing here touches a socket, a log of the framework or an alert, so the fuzz target and the
// benchmark use this unit without the rest of the program.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

inline constexpr int UDP_RING_SLOTS = 100;      // receive and send slots
inline constexpr int UDP_SLOT_BYTES = 2800;     // a datagram of this size or more is refused
inline constexpr int UDP_HEADER_BYTES = 5;      // label and index byte
inline constexpr int UDP_MAX_PAYLOAD = UDP_SLOT_BYTES - 1 - UDP_HEADER_BYTES;  // 2794
inline constexpr int UDP_LABEL_CHARS = 4;

// ---- byte order --------------------------------------------------------------------------------

// A byte range of a payload; length 0 means none.
struct udp_range_struct {
  int offset;
  int length;
};

struct udp_label_ranges_struct {
  bool text_only;          // the whole payload is text: nothing is converted
  udp_range_struct text;   // left as it is
  udp_range_struct dbl;    // reversed in 8-byte units
};

// The ranges of a label (its first four characters); a label the table does not know has
// neither range, so its whole payload is 4-byte words.
udp_label_ranges_struct UDP_label_ranges(const char* label);

// Converts `length` payload bytes at `start` between host and wire order for the label. Only
// 4-byte words and 8-byte units that lie wholly inside the payload are touched, so a short
// payload from outside never has bytes past its end changed; a word that shares a byte with a
// text or double range is left alone even when the range reaches past the payload. A negative
// length or a null start does nothing.
void rev_bytes(void* start, long length, const char* label);

// ---- receive ring ------------------------------------------------------------------------------

// The receive slots. A slot is full while its first byte (the label's first) is not 0; the
// dispatcher empties it by writing 0 there. One global instance, `udp_ring`, zero at load, filled
// by the link's poll and emptied by the dispatcher, main thread only.
struct udp_ring_struct {
  char data_read[UDP_RING_SLOTS][UDP_SLOT_BYTES];
  int data_size[UDP_RING_SLOTS];  // byte count of the slot's datagram, -1 for a failed read
  int data_ip[UDP_RING_SLOTS];    // sender, IPv4 network byte order
  int buffer_filled;              // slot written last; the first datagram lands in slot 1
};

extern udp_ring_struct udp_ring;

// The slot the next datagram goes to.
int UDP_ring_next_slot(const udp_ring_struct& ring);

// Whether the next slot is empty. The ring never overwrites a datagram the dispatcher has not
// seen: while this is false, arrivals wait in the socket.
bool UDP_ring_has_room(const udp_ring_struct& ring);

// Stores one read into the next slot: `count` bytes from `bytes` and the sender, or a failed read
// with count -1. A read of UDP_SLOT_BYTES or more (cut, or exactly as large) and a failed read
// leave the slot empty; a read of 0 bytes copies nothing. False, with nothing changed, when the
// next slot is still full.
bool UDP_ring_store(udp_ring_struct& ring, const void* bytes, long count, uint32_t sender_ip_net);

// Number of full slots.
int UDP_ring_full_slots(const udp_ring_struct& ring);

// Empties every slot and starts the ring over.
void UDP_ring_clear(udp_ring_struct& ring);

// ---- refusal lines -----------------------------------------------------------------------------

// Everything the dispatcher refuses, whichever path refuses it, goes through one limiter: per
// label and sender at most one line per second of `now_sec` (the program's clock, passed in, so
// tests step it), each line naming the label, the sender and the reason, and ending with the
// count held back for that label and sender since its last line: "(N more refused)". A peer can
// send as fast as it likes; the log grows by at most one line per label and sender and second.
//
// The table is fixed (no allocation per datagram). When it is full, a pair whose second has run
// out takes the place of the oldest; while none has, the newcomers share one entry, so a flood
// from many forged senders still writes at most one more line per second.

// Writes `text` for the label (its first four bytes; unprintable ones show as '?') and the sender
// (IPv4, network byte order), or holds it back. True when a line was written.
bool UDP_refusal_line(std::ostream& log, const char* label, uint32_t sender_ip_net,
                      double now_sec, const std::string& text);

// The line for a refusal: "Refused LABEL from a.b.c.d: reason".
std::string UDP_refusal_text(const char* label, uint32_t sender_ip_net, const std::string& reason);

// Forgets every count (a new run of the link).
void UDP_refusal_reset();

// ---- exact-length copy -------------------------------------------------------------------------

// When rcv_len equals size, copies size bytes from src to dst and returns 1. Otherwise writes the
// refusal line for the label and sender through the limiter above and returns 0, leaving dst as it
// was.
int UDP_load_struct(const char* label, int rcv_len, int size, void* dst, const void* src,
                    std::ostream& log, double now_sec, uint32_t sender_ip_net);
