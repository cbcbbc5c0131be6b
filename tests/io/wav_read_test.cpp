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

// A copy in an allocation of exactly the file's size: a std::string keeps a terminating zero and
// often spare capacity past its size, so a read one byte past the file would pass unseen there,
// while past this allocation the sanitizer reports it.
std::unique_ptr<unsigned char[]> wav_exact_copy(const std::string& file_bytes) {
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[file_bytes.size()]);
  std::memcpy(bytes.get(), file_bytes.data(), file_bytes.size());
  return bytes;
}

TEST(WavRead, FixturesLoadOrFailAtTheirStep) {
  for (const reader_case_struct& c : reader_cases()) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<unsigned char[]> bytes = wav_exact_copy(c.bytes);
    wav_info_struct info;
    ASSERT_EQ(WAV_read(bytes.get(), c.bytes.size(), 22050, &info), c.error);
    if (c.error != WAV_OK) continue;
    EXPECT_EQ(info.format.nChannels, c.channels);
    EXPECT_EQ(info.format.wBitsPerSample, c.bits);
    EXPECT_EQ(info.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(info.data_offset, c.data_offset);
    EXPECT_EQ(info.data_bytes, c.data_bytes);
    EXPECT_EQ(info.frames, c.data_bytes / WAV_frame_bytes(info.format));
    EXPECT_EQ(info.data_cut, c.cut);
    const uint32_t stated = uint32_t(c.bytes[c.data_offset - 4] & 0xFF) |
                            uint32_t(c.bytes[c.data_offset - 3] & 0xFF) << 8 |
                            uint32_t(c.bytes[c.data_offset - 2] & 0xFF) << 16 |
                            uint32_t(c.bytes[c.data_offset - 1] & 0xFF) << 24;
    EXPECT_EQ(info.data_claimed, stated);
  }
}

TEST(WavRead, DataInsideAListTextIsNotTheDataChunk) {
  // A scan for the four letters would take the text for the data chunk and its size.
  const std::string list = chunk("LIST", std::string("INFOdata") + le32(2) + "zz");
  const std::string bytes = riff(fmt() + list + chunk("data", samples(10)));
  wav_info_struct info;
  ASSERT_EQ(WAV_read(wav_exact_copy(bytes).get(), bytes.size(), 22050, &info), WAV_OK);
  EXPECT_EQ(info.data_bytes, 10u);
  EXPECT_EQ(info.data_offset, bytes.size() - 10);
}

TEST(WavRead, AnyRateWhenNoneIsRequired) {
  const std::string bytes = file(1, 8, 4, 44100);
  wav_info_struct info;
  ASSERT_EQ(WAV_read(wav_exact_copy(bytes).get(), bytes.size(), 0, &info), WAV_OK);
  EXPECT_EQ(info.format.nSamplesPerSec, 44100u);
  EXPECT_EQ(WAV_read(nullptr, 0, 0, &info), WAV_NO_RIFF);
}

}  // namespace
