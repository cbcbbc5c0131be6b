// The serial port map's reader on a whole file. Every number names a device: one the file gave
// that is an absolute printable path under /dev/ without "..", or its default; and the map it
// gives writes and reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/program.h"
#include "io/serial_map.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ser_port_map_struct m = SER_port_map_from_text(text);
  if (m.refused.size() > SER_PORTS) std::abort();
  for (int i = 0; i < SER_PORTS; ++i) {
    const std::string& p = m.path[i];
    if (p.rfind("/dev/", 0) != 0 || p.size() > 255 || p.find("/../") != std::string::npos ||
        (p.size() >= 3 && p.compare(p.size() - 3, 3, "/..") == 0))
      std::abort();
    for (char c : p)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  }
  const ser_port_map_struct again = SER_port_map_from_text(SER_port_map_text(m));
  if (!again.refused.empty()) std::abort();
  for (int i = 0; i < SER_PORTS; ++i)
    if (again.path[i] != m.path[i]) std::abort();
  for (int n : {-1, 0, 8, 9}) (void)SER_port_path(m, n).size();
  return 0;
}
