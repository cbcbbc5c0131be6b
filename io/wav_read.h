// The reader of WAV sound files: a pure function over the file's bytes.
//
// The file must be a RIFF WAVE file whose chunks follow each other by their stated sizes (an odd
// size is followed by one pad byte). The first "fmt " chunk gives the format, the first "data"
// chunk after it the samples. Only PCM of one or two channels of 8 or 16 bits loads: the plain
// form, or the extensible form whose subformat is PCM. A trailing part of a frame is dropped,
// since the device takes whole frames; so is what a data chunk claims beyond the file's end (a
// recording cut short, or a streaming writer that never filled in the size), which the result
// reports for the caller to log.
#pragma once
#include <cstddef>
#include <cstdint>

// What a read found wrong, in the order the steps test it.
enum wav_error_enum {
  WAV_OK = 0,
  WAV_NO_RIFF,       // "RIFF" not found
  WAV_NO_WAVE,       // "WAVE" not found after it
  WAV_NO_FMT,        // no "fmt " chunk
  WAV_NO_FMT_SIZE,   // the file ends inside the format chunk's size
  WAV_FMT_SHORT,     // a format chunk under 16 bytes, or cut short
  WAV_NOT_PCM,       // neither format tag 1 nor the extensible tag with the PCM subformat
  WAV_BAD_RATE,      // not the rate the caller requires
  WAV_NO_DATA,       // no "data" chunk after the format
  WAV_NO_DATA_SIZE,  // the file ends inside the data chunk's size
  WAV_DATA_EMPTY,    // data size 0, or less than one frame
  WAV_BAD_LAYOUT,    // not 1 or 2 channels of 8 or 16 bits
};

// The format tags read as PCM.
constexpr uint16_t kWavFormatPcm = 1;
constexpr uint16_t kWavFormatExtensible = 0xFFFE;

// The format chunk as stored (little-endian); the first 20 bytes of a longer chunk. An extensible
// chunk keeps its tag; its samples are laid out as the plain form's.
struct wav_format_struct {
  uint16_t wFormatTag = 0;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  uint16_t cbSize = 0;
};

struct wav_info_struct {
  wav_format_struct format;
  size_t data_offset = 0;  // first sample byte in the input
  size_t data_bytes = 0;   // whole frames only
  size_t frames = 0;
  uint32_t data_claimed = 0;  // the data chunk's stated size
  bool data_cut = false;      // it stated more than the file holds; the frames present are taken
};

// Reads the file's header. `required_rate` 0 accepts any rate. Returns WAV_OK with *info filled,
// or the first error; *info is then unspecified. Never reads outside [data, data + size).
int WAV_read(const unsigned char* data, size_t size, uint32_t required_rate,
             wav_info_struct* info);

// Bytes of one frame of a format that read: channels times bytes per sample.
inline size_t WAV_frame_bytes(const wav_format_struct& f) {
  return size_t(f.nChannels) * (f.wBitsPerSample / 8);
}
