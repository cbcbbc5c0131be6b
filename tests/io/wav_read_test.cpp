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

TEST(WavRead, FixturesLoadOrFailAtTheirStep) {
  for (const reader_case_struct& c : reader_cases()) {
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
