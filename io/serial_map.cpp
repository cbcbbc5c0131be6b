// The serial port map's text.
#include "io/serial_map.h"

namespace {

// A device path the map may hold: absolute under /dev/, no parent steps, printable.
bool ser_path_ok(const std::string& p) {
  if (p.rfind("/dev/", 0) != 0 || p.size() > 255) return false;
  // The cast lets bytes from 0x80 up pass, such as UTF-8 letters; where char is signed they would
  // otherwise compare below 0x20 and be refused.
  for (char c : p)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  size_t at = 0;
  while (at <= p.size()) {
    const size_t end = p.find('/', at);
    // Compared part by part, so "/dev/../x" fails while "/dev/a..b" passes.
    const std::string part = p.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (part == "..") return false;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  // The bare prefix "/dev/" is five characters and names no device.
  return p.size() > 5;
}

}  // namespace

ser_port_map_struct SER_default_port_map() {
  ser_port_map_struct m;
  for (int i = 0; i < SER_PORTS; ++i) m.path[i] = "/dev/ttyS" + std::to_string(i);
  return m;
}

ser_port_map_struct SER_port_map_from_text(const std::string& text) {
  ser_port_map_struct m = SER_default_port_map();
  size_t at = 0;
  // A blank line still uses up its number: "\n/dev/ttyUSB0" leaves number 0 at its default and
  // sets number 1.
  for (int line = 0; line < SER_PORTS && at < text.size(); ++line) {
    size_t end = text.find('\n', at);
    // With no final newline, at becomes size + 1 below, which ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    at = end + 1;
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.pop_back();
    size_t lead = 0;
    while (lead < l.size() && (l[lead] == ' ' || l[lead] == '\t')) ++lead;
    l.erase(0, lead);
    if (l.empty()) continue;
    if (ser_path_ok(l)) m.path[line] = l;
    else m.refused.push_back("line " + std::to_string(line + 1) + ": " + l.substr(0, 80));
  }
  return m;
}

std::string SER_port_map_text(const ser_port_map_struct& map) {
  std::string t;
  for (const std::string& p : map.path) t += p + "\r\n";
  return t;
}

const std::string& SER_port_path(const ser_port_map_struct& map, int port_number) {
  // The reference points into map, so the map must outlive its use.
  return map.path[port_number >= 0 && port_number < SER_PORTS ? port_number : 0];
}

