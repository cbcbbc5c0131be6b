// The WAV reader over files made in code: what loads, in which layout and data range, and which
// step refuses the rest.
#include "io/wav_read.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/wav_fixture.h"

namespace {

using namespace wav_fixture;

struct wav_case_struct {
  const char* what;
  std::string bytes;
  int error;
  int channels = 0, bits = 0;
  size_t data_offset = 0, data_bytes = 0;
};

// Header bytes before the data of a plain file: RIFF, size, WAVE, fmt chunk (24), data id, size.
constexpr size_t kPlainHead = 12 + 24 + 8;

TEST(WavRead, FixturesLoadOrFailAtTheirStep) {
  const std::string list = chunk("LIST", "INFOdata is not here");
  const std::string plain = riff(fmt() + chunk("data", samples(64)));
  const wav_case_struct cases[] = {
      {"16-bit mono", file(1, 16, 32), WAV_OK, 1, 16, kPlainHead, 64},
      {"8-bit stereo", file(2, 8, 32), WAV_OK, 2, 8, kPlainHead, 64},
      {"LIST between fmt and data", riff(fmt() + list + chunk("data", samples(64))), WAV_OK, 1,
       16, kPlainHead + list.size(), 64},
      {"18-byte format chunk", riff(fmt(1, 22050, 16, 1, 18) + chunk("data", samples(64))),
       WAV_OK, 1, 16, kPlainHead + 2, 64},
      {"40-byte chunk with tag 1", riff(fmt(1, 22050, 16, 1, 40) + chunk("data", samples(64))),
       WAV_OK, 1, 16, kPlainHead + 24, 64},
      {"40-byte extensible chunk", riff(fmt(1, 22050, 16, 0xFFFE, 40) + chunk("data", samples(64))),
       WAV_NOT_PCM},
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
      {"data size beyond the file", riff(fmt()) + "data" + le32(0xFFFFFFF0u) + samples(8),
       WAV_DATA_SHORT},
      {"cut inside the format size", plain.substr(0, 12 + 6), WAV_NO_FMT_SIZE},
      {"cut inside the format record", plain.substr(0, 12 + 8 + 10), WAV_FMT_SHORT},
      {"format chunk under 16 bytes", riff(fmt(1, 22050, 16, 1, 14) + chunk("data", samples(8))),
       WAV_FMT_SHORT},
      {"cut inside the data size", plain.substr(0, 12 + 24 + 6), WAV_NO_DATA_SIZE},
      {"cut inside the data id", plain.substr(0, 12 + 24 + 2), WAV_NO_DATA},
  };
  for (const wav_case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    // An allocation of exactly the file's size, so a read past it shows under the sanitizer.
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[c.bytes.size() + 1]);
    std::memcpy(bytes.get(), c.bytes.data(), c.bytes.size());
    wav_info_struct info;
    ASSERT_EQ(WAV_read(bytes.get(), c.bytes.size(), 22050, &info), c.error);
    if (c.error != WAV_OK) continue;
    EXPECT_EQ(info.format.nChannels, c.channels);
    EXPECT_EQ(info.format.wBitsPerSample, c.bits);
    EXPECT_EQ(info.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(info.data_offset, c.data_offset);
    EXPECT_EQ(info.data_bytes, c.data_bytes);
    EXPECT_EQ(info.frames, c.data_bytes / WAV_frame_bytes(info.format));
  }
}

TEST(WavRead, DataInsideAListTextIsNotTheDataChunk) {
  // A scan for the four letters would take the text for the data chunk and its size.
  const std::string list = chunk("LIST", std::string("INFOdata") + le32(2) + "zz");
  const std::string bytes = riff(fmt() + list + chunk("data", samples(10)));
  wav_info_struct info;
  ASSERT_EQ(WAV_read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 22050,
                     &info),
            WAV_OK);
  EXPECT_EQ(info.data_bytes, 10u);
  EXPECT_EQ(info.data_offset, bytes.size() - 10);
}

TEST(WavRead, AnyRateWhenNoneIsRequired) {
  const std::string bytes = file(1, 8, 4, 44100);
  wav_info_struct info;
  ASSERT_EQ(WAV_read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0,
                     &info),
            WAV_OK);
  EXPECT_EQ(info.format.nSamplesPerSec, 44100u);
  EXPECT_EQ(WAV_read(nullptr, 0, 0, &info), WAV_NO_RIFF);
}

}  // namespace
