// The keys file: the simulator's default key map written as the file the start-up reads, and its
// check through the start-up's own reader.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/hl_types.h"
#include "core/keys_file.h"
#include "sim/key_commands.h"
#include "tools/datagen/datagen.h"

namespace {

constexpr const char* KEYS_NOTICE =
    "version. One line per keyboard command: its first character is the key that issues it "
    "(case counts), the rest of the line says what it does. Change the first character to "
    "reassign a key; keep every line.";

// The commands that have no effect: their bytes need not differ from the others'.
bool has_effect(int cmd) { return cmd != KEY_CMD_NONE_19 && cmd != KEY_CMD_NONE_21; }

}  // namespace

std::string DATAGEN_keys_file_path() {
  return DATAGEN_folder_literal(&key_path) + KEYS_FILE_NAME;
}

std::string DATAGEN_keys_file_bytes() {
  char keys[KEY_COMMANDS];
  const char* texts[KEY_COMMANDS];
  for (int i = 0; i < KEY_COMMANDS; i++) {
    keys[i] = KEY_DEFAULT_MAP[i].key;
    texts[i] = KEY_DEFAULT_MAP[i].text;
  }
  return KEYS_file_bytes(keys, texts, KEYS_NOTICE);
}

std::string DATAGEN_make_keys_file(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string bytes = DATAGEN_keys_file_bytes();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  return out ? "" : "cannot write";
}

void DATAGEN_verify_keys_file(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  const keys_read_struct read = KEYS_read_file(path);
  if (read.result != KEYS_OK) {
    faults->push_back(file.path + ": the start-up's reader refuses it (result " +
                      std::to_string(read.result) + ", version " +
                      std::to_string(read.version) + ")");
    return;
  }
  for (int i = 0; i < KEY_COMMANDS; i++)
    if (read.key[i] != KEY_DEFAULT_MAP[i].key)
      faults->push_back(file.path + ": command " + std::to_string(i) + " reads key " +
                        std::to_string(int(static_cast<unsigned char>(read.key[i]))) +
                        ", the default map gives " +
                        std::to_string(int(static_cast<unsigned char>(KEY_DEFAULT_MAP[i].key))));

  // Every line ends with CR LF, as the programs' text files do.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t at = 0; at < bytes.size(); at++) {
    const bool lone_cr = bytes[at] == '\r' && (at + 1 >= bytes.size() || bytes[at + 1] != '\n');
    const bool lone_lf = bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r');
    if (lone_cr || lone_lf) {
      faults->push_back(file.path + ": a line end other than CR LF at byte " + std::to_string(at));
      break;
    }
  }
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
    faults->push_back(file.path + ": the last line has no line end");

  // A device or plug-in issuing one command must never run another as well, and the space and
  // Enter keep their fixed actions.
  std::set<char> seen;
  for (int i = 0; i < KEY_COMMANDS; i++) {
    const char k = read.key[i];
    if (k == ' ' || k == '\r' || k == '\n')
      faults->push_back(file.path + ": command " + std::to_string(i) +
                        " has the space or a line end as its key");
    if (has_effect(i) && !seen.insert(k).second)
      faults->push_back(file.path + ": command " + std::to_string(i) +
                        " shares its key with an earlier command");
  }
}
