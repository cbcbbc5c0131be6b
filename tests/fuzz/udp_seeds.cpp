// Writes the seed inputs of the datagram fuzz target into a folder: one datagram of each label
// in wire form, the empty ones, and malformed ones (too short, at and past the slot size, record
// labels cut inside their doubles, a DATA that is no whole row, a first byte 0, a failed read, a
// flood larger than the ring). Each input is the target's list form: a 2-byte little-endian
// count before each datagram. The bytes are made here with a writer of its own.
//
// Usage: udp_seeds FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using seed_bytes = std::vector<uint8_t>;

void seed_be32(seed_bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A datagram: label, index byte, then `words` big-endian words counting up, then `text`.
seed_bytes seed_datagram(const std::string& label, int index, int words, const std::string& text = "",
                         int pad_to = -1) {
  seed_bytes d(label.begin(), label.end());
  d.resize(4, 0);
  d.push_back(uint8_t(index));
  for (int i = 0; i < words; ++i) seed_be32(d, 0x3F800000u + uint32_t(i));
  d.insert(d.end(), text.begin(), text.end());
  if (pad_to >= 0) d.resize(size_t(pad_to) + 5, 0);
  return d;
}

void seed_add(seed_bytes& input, const seed_bytes& datagram) {
  input.push_back(uint8_t(datagram.size() & 0xff));
  input.push_back(uint8_t(datagram.size() >> 8));
  input.insert(input.end(), datagram.begin(), datagram.end());
}

bool seed_write(const std::filesystem::path& folder, const std::string& name, const seed_bytes& d) {
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<std::pair<std::string, seed_bytes>> seeds;
  auto one = [&](const std::string& name, const seed_bytes& datagram) {
    seed_bytes input;
    seed_add(input, datagram);
    seeds.push_back({name, input});
  };

  // Record labels at their record sizes; the text parts are plain characters.
  one("stat", seed_datagram("STAT", 3, 0, std::string(32, 's'), 164));
  one("vehn", seed_datagram("VEHN", 2, 1, "Aircraft:General Aviation:Trainer:Trainer.acf", 156));
  one("papt", seed_datagram("PAPT", 17, 0, "KSBD", 20));
  one("gset", seed_datagram("GSET", 0, 2));
  one("iset", seed_datagram("ISET", 0, 1, "127.0.0.5", 32));
  one("soun", seed_datagram("SOUN", 0, 0, "Resources:sounds:alert:stall.wav", 500));
  one("objn", seed_datagram("OBJN", 0, 1, "Custom Scenery:tower.obj", 504));
  one("veh1", seed_datagram("VEH1", 0, 13));
  one("veha", seed_datagram("VEHA", 0, 130));
  one("objl", seed_datagram("OBJL", 0, 12));
  one("snap", seed_datagram("SNAP", 9, 34, std::string(124, 'b')));
  one("data", seed_datagram("DATA", 19, 18));
  for (const char* label : {"DSEL", "USEL", "DCOC", "UCOC", "FAIL", "RECO"})
    one(label, seed_datagram(label, 0, 4));
  one("char", seed_datagram("CHAR", 0, 0, "a"));
  one("mous", seed_datagram("MOUS", 0, 3));
  one("menu", seed_datagram("MENU", 17, 0, "308"));
  one("pmap", seed_datagram("PMAP", 17, 0, "Situations:abc.sit"));
  one("mess", seed_datagram("MESS", 0, 0, std::string("hello") + '\0'));
  one("lsit", seed_datagram("LSIT", 17, 0, "abc.sit"));
  for (const char* label : {"PING", "ECHO", "TEST", "QUIT"}) one(label, seed_datagram(label, 21, 0));

  // Malformed.
  one("len1", seed_bytes{'D'});
  one("len4", seed_bytes{'D', 'A', 'T', 'A'});
  one("len5", seed_datagram("DATA", 0, 0));
  one("len2799", seed_datagram("MESS", 0, 0, std::string(2794, 'm')));
  one("len2800", seed_datagram("MESS", 0, 0, std::string(2795, 'm')));
  one("snap20", seed_datagram("SNAP", 0, 5));
  one("veha257", seed_datagram("VEHA", 0, 64, "x"));
  one("data_odd", seed_datagram("DATA", 19, 9, "xy"));
  one("first0", seed_datagram(std::string("\0ATA", 4), 0, 9));
  {
    seed_bytes failed = {0xFF, 0xFF};
    seed_add(failed, seed_datagram("DATA", 0, 9));
    seeds.push_back({"failed_read", failed});
  }
  {
    seed_bytes flood;
    for (int i = 0; i < 101; ++i) seed_add(flood, seed_datagram("DATA", i & 0xff, 1));
    seeds.push_back({"flood101", flood});
  }
  seeds.push_back({"short_raw", seed_bytes{'S', 'N'}});

  for (const auto& [name, bytes] : seeds)
    if (!seed_write(folder, name, bytes)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], name.c_str());
      return 1;
    }
  return 0;
}
