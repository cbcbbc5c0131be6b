// WAV files made in code for the tests of the reader, the sound engine and the generator.
#pragma once
#include <cstdint>
#include <string>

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

}  // namespace wav_fixture
