// The serial port map: which device each stored port number (0 to 8) names. One line per number
// in the file; a missing file or line gives "/dev/ttyS0" to "/dev/ttyS8", and a line that is not
// an absolute path under "/dev/" (printable, no "..") is refused and the number keeps its default.
// The text comes from outside; nothing in it is trusted. Plain standard library, so the data
// generator and the fuzz target take it alone.
#pragma once
#include <string>
#include <vector>

inline constexpr int SER_PORTS = 9;  // port numbers the settings keep
// Below the installation folder.
inline constexpr const char* SER_PORT_MAP_FILE = "Resources:Preferences:Corvessa 8 Serial Ports.txt";

// Device paths by port number.
struct ser_port_map_struct {
  std::string path[SER_PORTS];
  std::vector<std::string> refused;  // lines ignored, as "line N: text"
};

// The map when there is no file: "/dev/ttyS0" to "/dev/ttyS8".
ser_port_map_struct SER_default_port_map();
// The map from the file's text (lines end in LF or CR LF); lines past the ninth are ignored.
ser_port_map_struct SER_port_map_from_text(const std::string& text);
// The file's text for a map: one path a line, CR LF.
std::string SER_port_map_text(const ser_port_map_struct& map);
// The device of a stored port number: 0..8 its line, anything else the first.
const std::string& SER_port_path(const ser_port_map_struct& map, int port_number);
