// What the datagram dispatcher's files share: the received datagram as the handlers see it, the
// refusal log and the handlers of each label family. Only io/net_*.cpp include this.
//
// A handler runs on the main thread inside NET_listen, after the payload was taken out of its
// ring slot, converted to host order and terminated with a 0 byte. Everything a handler reads
// comes from outside: it checks lengths before it reads, indices before it stores, never raises
// an alert, and refuses with NET_refuse.
#pragma once
#include <cstdint>
#include <string>

// One datagram being dispatched.
struct net_rcv_struct {
  char label[5];        // the four label characters, terminated
  int index_byte;       // 0..255: the sender's destination slot it went out on
  uint32_t from_ip;     // sender, network byte order
  char from_text[16];   // sender as dotted text
  char* payload;        // host order, followed by a 0 byte
  int len;              // payload bytes
};

// One line to "Error.out", "Refused LABEL from SENDER: reason", whatever the trace switch says;
// through the link's one limiter (io/udp_wire.h): at most one line per label and sender and
// second of mnw.real_time, each line ending with how many were held back since the last.
void NET_refuse(const net_rcv_struct& r, const char* reason);
// A line of its own words about the message, through the same limiter.
void NET_note(const net_rcv_struct& r, const std::string& line);

// The payload's 4-byte word at byte `offset` (host order after the conversion); the caller has
// checked the length.
int32_t NET_word(const net_rcv_struct& r, int offset);

// ---- commands and peer discovery (io/net_commands.cpp) ------------------------------------------
void handle_PING(const net_rcv_struct& r);
void handle_ECHO(const net_rcv_struct& r);
void handle_FAIL(const net_rcv_struct& r, bool fail);
void handle_LSIT(const net_rcv_struct& r);
void handle_PMAP(const net_rcv_struct& r);
void handle_MENU(const net_rcv_struct& r);
void handle_CHAR(const net_rcv_struct& r);
void handle_MOUS(const net_rcv_struct& r);
void handle_MESS(const net_rcv_struct& r);
void handle_QUIT(const net_rcv_struct& r);

// ---- settings, airport start and sounds (io/net_settings.cpp) -----------------------------------
// Each reads its global record (net_gset, net_papt, net_soun), filled after the exact-length check.
void handle_GSET(const net_rcv_struct& r);
void handle_PAPT(const net_rcv_struct& r);
void handle_SOUN(const net_rcv_struct& r);

// ---- status (io/net_status_in.cpp) -------------------------------------------------------------
void handle_STAT(const net_rcv_struct& r);
