// The serial port map: the default device of each port number, written through the map's own
// text writer and checked through its reader.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "io/serial_map.h"
#include "tools/datagen/datagen.h"

// Names the port map's file, writes it and reads it back; writing and verifying both start from
// SER_default_port_map(), so a changed default fails the check until the file is made again.
std::string DATAGEN_serial_map_path() { return SER_PORT_MAP_FILE; }

std::string DATAGEN_make_serial_map(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string bytes = SER_port_map_text(SER_default_port_map());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing before the test makes a failed flush count as a failed write.
  out.close();
  return out ? "" : "cannot write";
}

void DATAGEN_verify_serial_map(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults) {
  std::ifstream in(DATAGEN_tree_path(tree, file.path), std::ios::binary);
  if (!in) {
    faults->push_back(file.path + ": cannot be read");
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ser_port_map_struct read = SER_port_map_from_text(text);
  const ser_port_map_struct want = SER_default_port_map();
  // Only the first refused entry is named, however many there are.
  if (!read.refused.empty()) faults->push_back(file.path + ": refused " + read.refused.front());
  for (int i = 0; i < SER_PORTS; ++i)
    if (read.path[i] != want.path[i])
      faults->push_back(file.path + ": port " + std::to_string(i) + " reads " + read.path[i] +
                        ", not " + want.path[i]);
  // Equal ports do not prove that the file is the writer's own output, so the text is compared in
  // full as well.
  if (text != SER_port_map_text(want)) faults->push_back(file.path + ": not the default map's text");
}
