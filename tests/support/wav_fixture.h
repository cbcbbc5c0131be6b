// WAV files made in code for the tests of the reader, the sound engine and the generator.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/wav_read.h"

namespace wav_fixture {

inline std::string le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return s;
}
inline std::string le16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

// A chunk with its size and, after an odd body, the pad byte.
inline std::string chunk(const std::string& id, const std::string& body) {
  return id + le32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A format chunk of `size` bytes (16 for plain PCM); bytes past 16 are zeros.
inline std::string fmt(int channels = 1, uint32_t rate = 22050, int bits = 16, int tag = 1,
                       size_t size = 16) {
  std::string b = le16(uint16_t(tag)) + le16(uint16_t(channels)) + le32(rate) +
                  le32(rate * uint32_t(channels * bits / 8)) + le16(uint16_t(channels * bits / 8)) +
                  le16(uint16_t(bits));
  b.resize(size, '\0');
  return chunk("fmt ", b);
}

// The extensible format chunk (40 bytes): the plain fields, 22 more bytes, the valid bits, a
// channel mask and the subformat GUID, which begins with the subformat's tag (1 PCM, 3 float).
inline std::string extensible_fmt(int channels, int bits, uint16_t subformat = 1,
                                  uint32_t rate = 22050) {
  const std::string guid_rest("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  return chunk("fmt ", le16(0xFFFE) + le16(uint16_t(channels)) + le32(rate) +
                           le32(rate * uint32_t(channels * bits / 8)) +
                           le16(uint16_t(channels * bits / 8)) + le16(uint16_t(bits)) + le16(22) +
                           le16(uint16_t(bits)) + le32(channels == 2 ? 3 : 4) + le16(subformat) +
                           guid_rest);
}

inline std::string riff(const std::string& chunks) {
  const std::string body = "WAVE" + chunks;
  return "RIFF" + le32(uint32_t(body.size())) + body;
}

// `n` bytes of a ramp, as sample data.
inline std::string samples(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char(i * 7 + 1);
  return s;
}

// A complete file: `frames` frames of the layout at the rate.
inline std::string file(int channels, int bits, size_t frames, uint32_t rate = 22050) {
  return riff(fmt(channels, rate, bits) +
              chunk("data", samples(frames * size_t(channels) * size_t(bits / 8))));
}

// The reader's table: a file made in code for each way through it, with the step that refuses it
// or, for one that loads, its layout and data range. The reader's tests and the fuzz target's
// seeds share it.
struct reader_case_struct {
  const char* what;
  std::string bytes;
  int error;
  int channels = 0, bits = 0;
  size_t data_offset = 0, data_bytes = 0;
  bool cut = false;  // the data chunk claims more than the file holds
};

// Header bytes before the data of a plain file: RIFF, size, WAVE, fmt chunk (24), data id, size;
// and of one with the extensible format chunk (48).
constexpr size_t kPlainHead = 12 + 24 + 8;
constexpr size_t kExtensibleHead = 12 + 48 + 8;

inline std::vector<reader_case_struct> reader_cases() {
  const std::string list = chunk("LIST", "INFOdata is not here");
  const std::string plain = riff(fmt() + chunk("data", samples(64)));
  return {
      {"16-bit mono", file(1, 16, 32), WAV_OK, 1, 16, kPlainHead, 64},
      {"8-bit stereo", file(2, 8, 32), WAV_OK, 2, 8, kPlainHead, 64},
      {"LIST between fmt and data", riff(fmt() + list + chunk("data", samples(64))), WAV_OK, 1,
       16, kPlainHead + list.size(), 64},
      {"18-byte format chunk", riff(fmt(1, 22050, 16, 1, 18) + chunk("data", samples(64))),
       WAV_OK, 1, 16, kPlainHead + 2, 64},
      {"40-byte chunk with tag 1", riff(fmt(1, 22050, 16, 1, 40) + chunk("data", samples(64))),
       WAV_OK, 1, 16, kPlainHead + 24, 64},
      {"40-byte extensible chunk, no subformat",
       riff(fmt(1, 22050, 16, 0xFFFE, 40) + chunk("data", samples(64))), WAV_NOT_PCM},
      {"extensible PCM, 16-bit mono", riff(extensible_fmt(1, 16) + chunk("data", samples(64))),
       WAV_OK, 1, 16, kExtensibleHead, 64},
      {"extensible PCM, 16-bit stereo", riff(extensible_fmt(2, 16) + chunk("data", samples(64))),
       WAV_OK, 2, 16, kExtensibleHead, 64},
      {"extensible PCM, 8-bit mono, LIST after the format",
       riff(extensible_fmt(1, 8) + list + chunk("data", samples(63))), WAV_OK, 1, 8,
       kExtensibleHead + list.size(), 63},
      {"extensible float", riff(extensible_fmt(1, 16, 3) + chunk("data", samples(64))),
       WAV_NOT_PCM},
      {"18-byte extensible chunk", riff(fmt(1, 22050, 16, 0xFFFE, 18) + chunk("data", samples(64))),
       WAV_NOT_PCM},
      {"extensible cut inside the subformat", riff(extensible_fmt(1, 16)).substr(0, 12 + 8 + 30),
       WAV_FMT_SHORT},
      {"extensible PCM, 24 bits", riff(extensible_fmt(1, 24) + chunk("data", samples(24))),
       WAV_BAD_LAYOUT},
      {"extensible PCM, 44100 Hz",
       riff(extensible_fmt(1, 16, 1, 44100) + chunk("data", samples(64))), WAV_BAD_RATE},
      {"odd-sized chunk with its pad byte",
       riff(fmt() + chunk("junk", "abc") + chunk("data", samples(64))), WAV_OK, 1, 16,
       kPlainHead + 12, 64},
      {"3 bytes after the last whole 16-bit stereo frame",
       riff(fmt(2, 22050, 16) + chunk("data", samples(16 + 3))), WAV_OK, 2, 16, kPlainHead, 16},
      {"24 bits", riff(fmt(1, 22050, 24) + chunk("data", samples(24))), WAV_BAD_LAYOUT},
      {"3 channels", riff(fmt(3, 22050, 16) + chunk("data", samples(24))), WAV_BAD_LAYOUT},
      {"44100 Hz", file(1, 16, 32, 44100), WAV_BAD_RATE},
      {"no RIFF", plain.substr(4), WAV_NO_RIFF},
      {"no WAVE", "RIFF" + le32(4) + "WAFE" + fmt(), WAV_NO_WAVE},
      {"no fmt chunk", riff(chunk("data", samples(8))), WAV_NO_FMT},
      {"fmt after data", riff(chunk("data", samples(8)) + fmt()), WAV_NO_DATA},
      {"no data chunk", riff(fmt() + list), WAV_NO_DATA},
      {"data size 0", riff(fmt() + chunk("data", "")), WAV_DATA_EMPTY},
      {"less than one frame", riff(fmt(2, 22050, 16) + chunk("data", "abc")), WAV_DATA_EMPTY},
      // A recording cut short, or a streaming writer's unfilled size: the whole frames present.
      {"data size beyond the file", riff(fmt()) + "data" + le32(0xFFFFFFF0u) + samples(8), WAV_OK,
       1, 16, kPlainHead, 8, true},
      {"unfilled data size, 16-bit stereo and 3 bytes",
       riff(fmt(2, 22050, 16)) + "data" + le32(0xFFFFFFFFu) + samples(16 + 3), WAV_OK, 2, 16,
       kPlainHead, 16, true},
      {"cut one byte short", riff(fmt(1, 22050, 8)) + "data" + le32(10) + samples(9), WAV_OK, 1, 8,
       kPlainHead, 9, true},
      {"extensible PCM cut short", riff(extensible_fmt(2, 16)) + "data" + le32(1000) + samples(40),
       WAV_OK, 2, 16, kExtensibleHead, 40, true},
      {"cut short of one frame", riff(fmt(2, 22050, 16)) + "data" + le32(100) + samples(3),
       WAV_DATA_EMPTY},
      {"cut after the data size", riff(fmt()) + "data" + le32(64), WAV_DATA_EMPTY},
      {"cut inside the format size", plain.substr(0, 12 + 6), WAV_NO_FMT_SIZE},
      {"cut inside the format record", plain.substr(0, 12 + 8 + 10), WAV_FMT_SHORT},
      {"format chunk under 16 bytes", riff(fmt(1, 22050, 16, 1, 14) + chunk("data", samples(8))),
       WAV_FMT_SHORT},
      {"cut inside the data size", plain.substr(0, 12 + 24 + 6), WAV_NO_DATA_SIZE},
      {"cut inside the data id", plain.substr(0, 12 + 24 + 2), WAV_NO_DATA},
  };
}

}  // namespace wav_fixture
