// The WAV reader on a whole sound file. It never raises an alert itself; a read that succeeds
// must describe something the device can take, lying inside the input.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "core/program.h"
#include "io/wav_read.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (uint32_t rate : {0u, 22050u}) {
    wav_info_struct info;
    if (WAV_read(data, size, rate, &info) != WAV_OK) continue;
    const wav_format_struct& f = info.format;
    if (f.wFormatTag != kWavFormatPcm && f.wFormatTag != kWavFormatExtensible) std::abort();
    if (f.nChannels != 1 && f.nChannels != 2) std::abort();
    if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) std::abort();
    if (rate && f.nSamplesPerSec != rate) std::abort();
    const size_t frame = WAV_frame_bytes(f);
    if (info.frames == 0 || info.data_bytes != info.frames * frame) std::abort();
    if (info.data_offset > size || info.data_bytes > size - info.data_offset) std::abort();
    // What is taken is what the chunk claims, or, when the file ends first, what it holds.
    const size_t held = size - info.data_offset;
    if (info.data_cut != (info.data_claimed > held)) std::abort();
    const size_t taken = info.data_cut ? held : info.data_claimed;
    if (info.data_bytes > taken || taken - info.data_bytes >= frame) std::abort();
    // Touch the first and last sample byte, so a range outside the input shows.
    volatile unsigned char edge = data[info.data_offset] ^ data[info.data_offset + info.data_bytes - 1];
    (void)edge;
  }
  return 0;
}
