// Stand-in for the datagram dispatcher: polls the socket and empties the receive ring, so that
// arrivals neither pile up in the socket nor keep the ring full, until the dispatcher replaces
// this body. While the shell's stand-in recording is on each datagram it drops is noted as
// "NET_receive" with its index byte and length and its label as text.
#include "io/net_listen.h"

#include <string>

#include "core/alert.h"
#include "core/mnw_struct.h"
#include "io/network.h"
#include "io/udp_wire.h"
#include "shell/standins.h"

void NET_listen() {
  // The alert window pumps frames of its own; arrivals wait in the ring and the socket.
  if (mnw.top_win == ALERT_WINDOW) return;
  NET_poll();
  for (int slot = 0; slot < UDP_RING_SLOTS; ++slot) {
    char* bytes = udp_ring.data_read[slot];
    if (bytes[0] == 0) continue;
    if (STANDIN_recording()) {
      const int size = udp_ring.data_size[slot];
      std::string label;
      for (int i = 0; i < UDP_LABEL_CHARS && i < size && bytes[i]; ++i) label += bytes[i];
      const int index_byte = size > UDP_LABEL_CHARS ? static_cast<unsigned char>(bytes[4]) : 0;
      STANDIN_note("NET_receive", {double(index_byte), double(size)}, label);
    }
    bytes[0] = 0;
  }
}
