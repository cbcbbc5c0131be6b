// The default sounds: the kit makes every file of the slot tables and the chatter, identically on
// every run, and the verify pass names a file of the wrong rate, a loop that clicks at its join
// and anything in the chatter folder that is not a sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/sound_slots.h"
#include "tests/support/test_support.h"
#include "tests/support/wav_fixture.h"
#include "tools/datagen/datagen.h"

namespace {

const datagen_file_struct* sounds_kit_entry(const std::string& path) {
  return DATAGEN_find_file(path);
}

// Writes every sound of the table below `tree`.
void sounds_kit_make(const std::string& tree) {
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    if (f.checks & DG_CHECK_SOUND) {
      ASSERT_EQ(f.make(tree, f), "") << f.path;
    }
  }
}

TEST(SoundsKit, EveryDefaultFileOfTheSlotTablesIsListed) {
  std::set<std::string> listed;
  int chatter = 0;
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    if (!(f.checks & DG_CHECK_SOUND)) continue;
    if (f.path.find(SND_CHATTER_FOLDER) != std::string::npos) ++chatter;
    else listed.insert(f.path);
  }
  EXPECT_EQ(listed.size(), 61u);
  EXPECT_GE(chatter, 1);
  for (const snd_slot_file_struct& s : SND_FIXED_SOUNDS) {
    const datagen_file_struct* f =
        sounds_kit_entry(std::string("Resources:sounds:") + s.folder + s.file);
    ASSERT_NE(f, nullptr) << s.file;
    EXPECT_EQ((f->checks & DG_CHECK_SOUND_LOOP) != 0, SND_slot_loops(s.slot)) << s.file;
  }
  for (int type = 0; type <= 8; ++type) {
    for (const char* file : {SND_engine_file(type), SND_starter_file(type), SND_prop_file(type)})
      if (file) {
        EXPECT_NE(sounds_kit_entry(std::string("Resources:sounds:engine:") + file), nullptr);
      }
  }
}

TEST(SoundsKit, SoundsVerifyAndRepeatByteForByte) {
  temp_folder_class a, b;
  sounds_kit_make(a.path() + "Corvessa");
  sounds_kit_make(b.path() + "Corvessa");
  std::vector<std::string> faults;
  uintmax_t total = 0;
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    if (!(f.checks & DG_CHECK_SOUND)) continue;
    SCOPED_TRACE(f.path);
    DATAGEN_verify_sound(a.path() + "Corvessa", f, &faults);
    const std::string pa = DATAGEN_tree_path(a.path() + "Corvessa", f.path);
    EXPECT_EQ(TEST_read_file(pa), TEST_read_file(DATAGEN_tree_path(b.path() + "Corvessa", f.path)));
    const uintmax_t size = std::filesystem::file_size(pa);
    total += size;
    // 44 header bytes, then 2 bytes a frame: loops up to 2 s, one-shots up to 3 s.
    EXPECT_LE(size, 44u + 2u * 22050u * ((f.checks & DG_CHECK_SOUND_LOOP) ? 2u : 3u));
  }
  DATAGEN_verify_chatter_folder(a.path() + "Corvessa", &faults);
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_LT(total, 8u * 1024u * 1024u);
}

TEST(SoundsKit, VerifyNamesBadSounds) {
  temp_folder_class tmp;
  const std::string tree = tmp.path() + "Corvessa";
  sounds_kit_make(tree);
  const datagen_file_struct* wind = sounds_kit_entry("Resources:sounds:weather:wind.wav");
  const datagen_file_struct* gear = sounds_kit_entry("Resources:sounds:systems:gear.wav");
  ASSERT_NE(wind, nullptr);
  ASSERT_NE(gear, nullptr);

  // A loop whose last sample is a quarter of full scale away from its first.
  std::string jump = wav_fixture::riff(
      wav_fixture::fmt() +
      wav_fixture::chunk("data", wav_fixture::le16(0) + std::string(98, '\0') +
                                     wav_fixture::le16(8192)));
  TEST_write_file(DATAGEN_tree_path(tree, wind->path), jump);
  TEST_write_file(DATAGEN_tree_path(tree, gear->path), wav_fixture::file(1, 16, 100, 44100));
  TEST_write_file(DATAGEN_tree_path(tree, "Resources:sounds:radio chatter:notes.txt"), "hello");

  // A generated sound cut short: the simulator would play what is left, but the tree is wrong.
  const datagen_file_struct* rain = sounds_kit_entry("Resources:sounds:weather:rain.wav");
  ASSERT_NE(rain, nullptr);
  const std::string rain_path = DATAGEN_tree_path(tree, rain->path);
  const std::string whole_rain = TEST_read_file(rain_path);
  TEST_write_file(rain_path, whole_rain.substr(0, whole_rain.size() - 100));

  std::vector<std::string> faults;
  DATAGEN_verify_sound(tree, *wind, &faults);
  DATAGEN_verify_sound(tree, *gear, &faults);
  DATAGEN_verify_sound(tree, *rain, &faults);
  DATAGEN_verify_chatter_folder(tree, &faults);
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[0].find("weather:wind.wav"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("systems:gear.wav"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("weather:rain.wav: the data chunk claims more"), std::string::npos)
      << faults[2];
  EXPECT_NE(faults[3].find("notes.txt"), std::string::npos) << faults[3];
}

}  // namespace
