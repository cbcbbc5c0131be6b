// WAV header reading: find the RIFF and WAVE marks, then walk the chunks by their sizes.
#include "io/wav_read.h"

#include <cstring>

namespace {

uint32_t wav_le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t wav_le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// The position just after the first occurrence of the four bytes at or after `from`, or 0 when
// there is none (a found mark always ends past 0).
size_t wav_find4(const unsigned char* data, size_t size, size_t from, const char* mark) {
  for (size_t i = from; i + 4 <= size; ++i)
    if (std::memcmp(data + i, mark, 4) == 0) return i + 4;
  return 0;
}

// Steps to the chunk named `id` from `pos`, passing other chunks by their sizes. Returns the
// position of its 4-byte size, or 0 when the chunks end first.
size_t wav_walk_to(const unsigned char* data, size_t size, size_t pos, const char* id) {
  while (pos + 4 <= size) {
    if (std::memcmp(data + pos, id, 4) == 0) return pos + 4;
    if (pos + 8 > size) return 0;
    const uint64_t len = wav_le32(data + pos + 4);
    const uint64_t next = uint64_t(pos) + 8 + len + (len & 1);
    if (next > size) return 0;
    pos = size_t(next);
  }
  return 0;
}

// The PCM subformat of an extensible format chunk: the PCM tag in the GUID every subformat tag
// shares, as stored.
constexpr unsigned char kWavPcmSubformat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// The extensible chunk's 40 bytes end with the subformat.
constexpr size_t kWavSubformatAt = 24;
constexpr size_t kWavExtensibleBytes = kWavSubformatAt + sizeof kWavPcmSubformat;

}  // namespace

int WAV_read(const unsigned char* data, size_t size, uint32_t required_rate,
             wav_info_struct* info) {
  *info = wav_info_struct();
  if (!data) size = 0;
  const size_t riff = wav_find4(data, size, 0, "RIFF");
  if (!riff) return WAV_NO_RIFF;
  const size_t wave = wav_find4(data, size, riff, "WAVE");
  if (!wave) return WAV_NO_WAVE;

  const size_t fmt_size_at = wav_walk_to(data, size, wave, "fmt ");
  if (!fmt_size_at) return WAV_NO_FMT;
  if (fmt_size_at + 4 > size) return WAV_NO_FMT_SIZE;
  const uint64_t fmt_len = wav_le32(data + fmt_size_at);
  const size_t body = fmt_size_at + 4;
  // The record keeps at most 20 bytes; what a longer chunk holds beyond them is passed over.
  const size_t keep = fmt_len < 20 ? size_t(fmt_len) : 20;
  if (fmt_len < 16 || body + keep > size) return WAV_FMT_SHORT;
  unsigned char rec[20] = {};
  std::memcpy(rec, data + body, keep);
  wav_format_struct& f = info->format;
  f.wFormatTag = wav_le16(rec);
  f.nChannels = wav_le16(rec + 2);
  f.nSamplesPerSec = wav_le32(rec + 4);
  f.nAvgBytesPerSec = wav_le32(rec + 8);
  f.nBlockAlign = wav_le16(rec + 12);
  f.wBitsPerSample = wav_le16(rec + 14);
  f.cbSize = wav_le16(rec + 16);
  if (f.wFormatTag == kWavFormatExtensible) {
    if (fmt_len < kWavExtensibleBytes) return WAV_NOT_PCM;
    if (body + kWavExtensibleBytes > size) return WAV_FMT_SHORT;
    if (std::memcmp(data + body + kWavSubformatAt, kWavPcmSubformat, sizeof kWavPcmSubformat) != 0)
      return WAV_NOT_PCM;
  } else if (f.wFormatTag != kWavFormatPcm) {
    return WAV_NOT_PCM;
  }
  if (required_rate && f.nSamplesPerSec != required_rate) return WAV_BAD_RATE;

  const uint64_t after_fmt = uint64_t(body) + fmt_len + (fmt_len & 1);
  if (after_fmt > size) return WAV_NO_DATA;
  const size_t data_size_at = wav_walk_to(data, size, size_t(after_fmt), "data");
  if (!data_size_at) return WAV_NO_DATA;
  if (data_size_at + 4 > size) return WAV_NO_DATA_SIZE;
  const uint32_t claimed = wav_le32(data + data_size_at);
  if (claimed == 0) return WAV_DATA_EMPTY;
  const size_t first = data_size_at + 4;
  const bool cut = claimed > size - first;
  const size_t data_len = cut ? size - first : size_t(claimed);
  if ((f.nChannels != 1 && f.nChannels != 2) || (f.wBitsPerSample != 8 && f.wBitsPerSample != 16))
    return WAV_BAD_LAYOUT;
  const size_t frame = WAV_frame_bytes(f);
  info->frames = data_len / frame;
  if (info->frames == 0) return WAV_DATA_EMPTY;
  info->data_offset = first;
  info->data_bytes = info->frames * frame;
  info->data_claimed = claimed;
  info->data_cut = cut;
  return WAV_OK;
}
