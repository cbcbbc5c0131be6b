// The platform file layer: case resolution, safe saves, listings, mappings, text input, random.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/plat_test_seams.h"
#include "platform/random.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> sorted_names(const std::string& folder) {
  std::vector<plat_dir_entry_struct> entries;
  EXPECT_TRUE(PLAT_list_folder(folder, &entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

// Every save test puts the seam back, also when an expectation fails.
struct save_fault_scope {
  explicit save_fault_scope(plat_save_fault_enum f) { PLAT_set_save_fault(f); }
  ~save_fault_scope() { PLAT_set_save_fault(PLAT_FAULT_NONE); }
};

bool save_file(const std::string& path, const std::string& bytes) {
  plat_ofstream_class out;
  out.open(path, std::ios::out | std::ios::binary);
  if (!out.is_open()) return false;
  out << bytes;
  return out.commit();
}

}  // namespace

TEST(PlatFiles, ResolvesCaseComponentByComponent) {
  temp_folder_class tmp;
  fs::create_directories(tmp / "Aircraft/General Aviation");
  TEST_write_file(tmp / "Aircraft/General Aviation/Trainer.acf", "a");
  fs::create_directories(tmp / "Twins");
  TEST_write_file(tmp / "Twins/Mixed.txt", "upper");
  TEST_write_file(tmp / "Twins/mixed.txt", "lower");

  struct {
    const char* ask;
    bool found;
    const char* expect;
  } cases[] = {
      {"aircraft/GENERAL aviation/trainer.ACF", true, "Aircraft/General Aviation/Trainer.acf"},
      {"Aircraft/General Aviation/Trainer.acf", true, "Aircraft/General Aviation/Trainer.acf"},
      {"AIRCRAFT/General Aviation/TRAINER.acf", true, "Aircraft/General Aviation/Trainer.acf"},
      {"aircraft/general aviation/", true, "Aircraft/General Aviation/"},
      // The exact spelling wins over an entry that differs only in case.
      {"Twins/mixed.txt", true, "Twins/mixed.txt"},
      {"twins/Mixed.txt", true, "Twins/Mixed.txt"},
      // Neither spelling exact: the first in byte order ('M' before 'm').
      {"TWINS/MIXED.TXT", true, "Twins/Mixed.txt"},
      {"aircraft/general aviation/Glider.acf", false, ""},
      {"Helicopters/Trainer.acf", false, ""},
      {"aircraft/../aircraft/x", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ask);
    std::string resolved = "untouched";
    EXPECT_EQ(PLAT_resolve_case(tmp / c.ask, &resolved), c.found);
    if (c.found) {
      EXPECT_EQ(resolved, tmp / c.expect);
    } else {
      EXPECT_EQ(resolved, "untouched");
    }
    EXPECT_EQ(PLAT_file_exists(tmp / c.ask), c.found);
  }

  // Reading, mapping and listing all go through the resolution.
  plat_ifstream_class in(tmp / "TWINS/MIXED.TXT");
  std::string word;
  in >> word;
  EXPECT_EQ(word, "upper");
  plat_map_struct map;
  ASSERT_EQ(PLAT_map_file(tmp / "twins/MIXED.txt", &map), PLAT_MAP_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(map.data), map.size), "upper");
  PLAT_unmap_file(&map);
  EXPECT_EQ(sorted_names(tmp / "AIRCRAFT"), std::vector<std::string>{"General Aviation"});
  EXPECT_TRUE(PLAT_folder_exists(tmp / "aircraft/general AVIATION"));
  EXPECT_FALSE(PLAT_folder_exists(tmp / "aircraft/general aviation/trainer.acf"));
}

// Folders that have not changed for a while keep their listing between look-ups; a file added
// or removed afterwards must still be seen at once.
TEST(PlatFiles, SettledFolderSeesNewAndRemovedFilesAtOnce) {
  temp_folder_class tmp;
  fs::create_directories(tmp / "Settled");
  TEST_write_file(tmp / "Settled/Old.txt", "old");
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(tmp / "Settled", hour_ago);
  std::string resolved;
  ASSERT_TRUE(PLAT_resolve_case(tmp / "settled/OLD.TXT", &resolved));
  ASSERT_TRUE(PLAT_resolve_case(tmp / "settled/OLD.TXT", &resolved));

  TEST_write_file(tmp / "Settled/Fresh.txt", "fresh");
  EXPECT_TRUE(PLAT_resolve_case(tmp / "SETTLED/fresh.TXT", &resolved));
  EXPECT_EQ(resolved, tmp / "Settled/Fresh.txt");

  fs::last_write_time(tmp / "Settled", hour_ago);
  ASSERT_TRUE(PLAT_resolve_case(tmp / "settled/OLD.TXT", &resolved));
  ASSERT_TRUE(save_file(tmp / "Settled/Saved.TXT", "saved"));
  EXPECT_TRUE(PLAT_resolve_case(tmp / "settled/saved.txt", &resolved));
  EXPECT_EQ(resolved, tmp / "Settled/Saved.TXT");

  fs::last_write_time(tmp / "Settled", hour_ago);
  ASSERT_TRUE(PLAT_resolve_case(tmp / "settled/OLD.TXT", &resolved));
  fs::remove(tmp / "Settled/Old.txt");
  EXPECT_FALSE(PLAT_resolve_case(tmp / "settled/OLD.TXT", &resolved));

  // A second spelling that sorts first takes over as soon as it appears.
  fs::last_write_time(tmp / "Settled", hour_ago);
  ASSERT_TRUE(PLAT_resolve_case(tmp / "settled/FRESH.txt", &resolved));
  TEST_write_file(tmp / "Settled/FRESH.TXT", "upper");
  ASSERT_TRUE(PLAT_resolve_case(tmp / "settled/fresh.txt", &resolved));
  EXPECT_EQ(resolved, tmp / "Settled/FRESH.TXT");
}

TEST(PlatFiles, ListingGivesNamesAndFolderFlags) {
  temp_folder_class tmp;
  fs::create_directories(tmp / "sub");
  TEST_write_file(tmp / "b.txt", "");
  fs::create_symlink(tmp / "sub", tmp / "link_to_sub");
  std::vector<plat_dir_entry_struct> entries;
  ASSERT_TRUE(PLAT_list_folder(tmp.path(), &entries));
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "b.txt");
  EXPECT_FALSE(entries[0].is_folder);
  EXPECT_EQ(entries[1].name, "link_to_sub");
  EXPECT_TRUE(entries[1].is_folder);
  EXPECT_EQ(entries[2].name, "sub");
  EXPECT_TRUE(entries[2].is_folder);
  EXPECT_FALSE(PLAT_list_folder(tmp / "missing", &entries));
}

TEST(PlatFiles, SaveReplacesTheFileAndKeepsItsMode) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "prefs.prf", "old contents");
  chmod((tmp / "prefs.prf").c_str(), 0640);
  ASSERT_TRUE(save_file(tmp / "prefs.prf", "new"));
  EXPECT_EQ(TEST_read_file(tmp / "prefs.prf"), "new");
  struct stat st;
  ASSERT_EQ(stat((tmp / "prefs.prf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(sorted_names(tmp.path()), std::vector<std::string>{"prefs.prf"});

  // A new file in a folder asked for in the wrong case lands in the existing folder.
  fs::create_directories(tmp / "Output/situations");
  ASSERT_TRUE(save_file(tmp / "output/SITUATIONS/first.sit", "sit"));
  EXPECT_EQ(TEST_read_file(tmp / "Output/situations/first.sit"), "sit");
  EXPECT_EQ(sorted_names(tmp.path()), (std::vector<std::string>{"Output", "prefs.prf"}));
}

TEST(PlatFiles, FailedSaveLeavesTheOldFile) {
  struct {
    const char* name;
    plat_save_fault_enum fault;
  } cases[] = {{"write", PLAT_FAULT_WRITE},
               {"flush", PLAT_FAULT_FLUSH},
               {"rename", PLAT_FAULT_RENAME}};
  const std::string old_bytes("old\r\nbytes\0kept", 15);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    TEST_write_file(tmp / "data.prf", old_bytes);
    save_fault_scope fault(c.fault);
    plat_ofstream_class out;
    out.open(tmp / "data.prf");
    ASSERT_TRUE(out.is_open());
    // Larger than the stream's buffer, so the write fault strikes during the writes too.
    out << std::string(20000, 'x');
    EXPECT_FALSE(out.commit());
    EXPECT_FALSE(out.is_open());
    EXPECT_EQ(TEST_read_file(tmp / "data.prf"), old_bytes);
    EXPECT_EQ(sorted_names(tmp.path()), std::vector<std::string>{"data.prf"});
  }
}

TEST(PlatFiles, RefusedSaves) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "locked.acf", "locked");
  chmod((tmp / "locked.acf").c_str(), 0444);
  plat_ofstream_class out;
  out.open(tmp / "locked.acf");
  EXPECT_FALSE(out.is_open());
  EXPECT_TRUE(out.fail());
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(TEST_read_file(tmp / "locked.acf"), "locked");

  // A missing folder, and a folder in place of the file.
  EXPECT_FALSE(save_file(tmp / "no such folder/x.txt", "x"));
  fs::create_directories(tmp / "folder");
  EXPECT_FALSE(save_file(tmp / "folder", "x"));
  EXPECT_EQ(sorted_names(tmp.path()), (std::vector<std::string>{"folder", "locked.acf"}));
}

TEST(PlatFiles, SaveReplacesTheEntryThatDiffersInCase) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "x.Acf", "old");
  ASSERT_TRUE(save_file(tmp / "X.ACF", "new"));
  EXPECT_EQ(sorted_names(tmp.path()), std::vector<std::string>{"x.Acf"});
  EXPECT_EQ(TEST_read_file(tmp / "x.Acf"), "new");

  // With the exact name present, that is the one written.
  TEST_write_file(tmp / "X.ACF", "exact");
  ASSERT_TRUE(save_file(tmp / "X.ACF", "again"));
  EXPECT_EQ(TEST_read_file(tmp / "X.ACF"), "again");
  EXPECT_EQ(TEST_read_file(tmp / "x.Acf"), "new");
}

TEST(PlatFiles, SaveThroughSymbolicLink) {
  temp_folder_class tmp;
  fs::create_directories(tmp / "real");
  TEST_write_file(tmp / "real/target.txt", "old");
  fs::create_symlink("real/target.txt", tmp / "link.txt");
  ASSERT_TRUE(save_file(tmp / "link.txt", "new"));
  EXPECT_TRUE(fs::is_symlink(tmp / "link.txt"));
  EXPECT_EQ(TEST_read_file(tmp / "real/target.txt"), "new");
  EXPECT_EQ(sorted_names(tmp / "real"), std::vector<std::string>{"target.txt"});
}

TEST(PlatFiles, RenameMovesAndReplaces) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "log.txt", "first");
  ASSERT_TRUE(PLAT_rename_file(tmp / "log.txt", tmp / "log.txt.damaged"));
  EXPECT_EQ(sorted_names(tmp.path()), std::vector<std::string>{"log.txt.damaged"});
  EXPECT_EQ(TEST_read_file(tmp / "log.txt.damaged"), "first");

  // An older copy is replaced; the source is found whatever its case, and the target that
  // differs only in case is the one replaced, so no second spelling appears.
  TEST_write_file(tmp / "Log.TXT", "second");
  ASSERT_TRUE(PLAT_rename_file(tmp / "log.txt", tmp / "LOG.TXT.DAMAGED"));
  EXPECT_EQ(sorted_names(tmp.path()), std::vector<std::string>{"log.txt.damaged"});
  EXPECT_EQ(TEST_read_file(tmp / "log.txt.damaged"), "second");

  // Into another folder.
  fs::create_directories(tmp / "Old");
  ASSERT_TRUE(PLAT_rename_file(tmp / "log.txt.damaged", tmp / "old/kept.txt"));
  EXPECT_EQ(sorted_names(tmp / "Old"), std::vector<std::string>{"kept.txt"});
  EXPECT_EQ(TEST_read_file(tmp / "Old/kept.txt"), "second");
}

TEST(PlatFiles, FailedRenameLeavesBothEntries) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "log.txt", "bytes");
  fs::create_directories(tmp / "folder");
  TEST_write_file(tmp / "folder/inside.txt", "inside");
  struct {
    const char* name;
    std::string from, to;
  } cases[] = {{"missing source", tmp / "none.txt", tmp / "x.txt"},
               {"target is a folder", tmp / "log.txt", tmp / "folder"},
               {"missing target folder", tmp / "log.txt", tmp / "no such folder/x.txt"},
               {"empty target", tmp / "log.txt", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(PLAT_rename_file(c.from, c.to));
    EXPECT_EQ(sorted_names(tmp.path()), (std::vector<std::string>{"folder", "log.txt"}));
    EXPECT_EQ(TEST_read_file(tmp / "log.txt"), "bytes");
    EXPECT_EQ(sorted_names(tmp / "folder"), std::vector<std::string>{"inside.txt"});
  }
}

// The case-insensitive look-up keeps listings of settled folders; a rename shows in both folders
// at once.
TEST(PlatFiles, SettledFoldersSeeARenameAtOnce) {
  temp_folder_class tmp;
  fs::create_directories(tmp / "From");
  fs::create_directories(tmp / "To");
  TEST_write_file(tmp / "From/Old.txt", "old");
  TEST_write_file(tmp / "To/Other.txt", "other");
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(tmp / "From", hour_ago);
  fs::last_write_time(tmp / "To", hour_ago);
  std::string resolved;
  ASSERT_TRUE(PLAT_resolve_case(tmp / "from/OLD.TXT", &resolved));
  ASSERT_TRUE(PLAT_resolve_case(tmp / "to/OTHER.TXT", &resolved));
  EXPECT_FALSE(PLAT_resolve_case(tmp / "to/new.txt", &resolved));

  ASSERT_TRUE(PLAT_rename_file(tmp / "from/old.txt", tmp / "to/New.txt"));
  EXPECT_FALSE(PLAT_resolve_case(tmp / "from/OLD.TXT", &resolved));
  ASSERT_TRUE(PLAT_resolve_case(tmp / "to/NEW.TXT", &resolved));
  EXPECT_EQ(resolved, tmp / "To/New.txt");
  EXPECT_EQ(TEST_read_file(resolved), "old");
}

TEST(PlatFiles, UncommittedSaveIsDiscarded) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "keep.txt", "old");
  {
    plat_ofstream_class out;
    out.open(tmp / "keep.txt");
    out << "half written";
  }
  EXPECT_EQ(TEST_read_file(tmp / "keep.txt"), "old");
  EXPECT_EQ(sorted_names(tmp.path()), std::vector<std::string>{"keep.txt"});
}

TEST(PlatFiles, MapsWholeFilesOnly) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "empty.dat", "");
  TEST_write_file(tmp / "five.dat", std::string("ab\0de", 5));
  fs::create_directories(tmp / "dir");
  struct {
    const char* name;
    int result;
    size_t size;
  } cases[] = {{"empty.dat", PLAT_MAP_NONE, 0},
               {"missing.dat", PLAT_MAP_NONE, 0},
               {"dir", PLAT_MAP_NONE, 0},
               {"five.dat", PLAT_MAP_OK, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat_map_struct map;
    EXPECT_EQ(PLAT_map_file(tmp / c.name, &map), c.result);
    EXPECT_EQ(map.size, c.size);
    EXPECT_EQ(map.data == nullptr, c.result != PLAT_MAP_OK);
    PLAT_unmap_file(&map);
    EXPECT_EQ(map.data, nullptr);
  }
}

// A small file is read into a copy, a larger one mapped; the caller sees the same bytes either
// way, and the copy keeps the bytes it read when the file changes afterwards.
TEST(PlatFiles, SmallFilesAreCopiesLargeOnesMappings) {
  temp_folder_class tmp;
  // Each byte its position's low bits, so a shifted or cut copy shows.
  auto pattern = [](size_t n) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return bytes;
  };
  const struct {
    const char* name;
    size_t size;
    bool copied;
  } cases[] = {{"one.dat", 1, true},
               {"at_limit.dat", PLAT_MAP_COPY_LIMIT, true},
               {"past_limit.dat", PLAT_MAP_COPY_LIMIT + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = pattern(c.size);
    TEST_write_file(tmp / c.name, bytes);
    plat_map_struct map;
    ASSERT_EQ(PLAT_map_file(tmp / c.name, &map), PLAT_MAP_OK);
    EXPECT_EQ(map.copied, c.copied);
    EXPECT_EQ(map.mapped, !c.copied);
    ASSERT_EQ(map.size, c.size);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(map.data), map.size) == bytes);
    if (c.copied) {
      TEST_write_file(tmp / c.name, std::string(c.size, 'x'));
      EXPECT_TRUE(std::string(reinterpret_cast<const char*>(map.data), map.size) == bytes);
    }
    PLAT_unmap_file(&map);
    EXPECT_EQ(map.data, nullptr);
    EXPECT_FALSE(map.copied);
    EXPECT_FALSE(map.mapped);
  }
}

TEST(PlatFiles, TextInputTurnsCrLfIntoLf) {
  temp_folder_class tmp;
  const std::string bytes = "I\r\n800 version\r\nlone\rcr\r\n\r\nlast\r";
  TEST_write_file(tmp / "text.txt", bytes);

  plat_ifstream_class text(tmp / "text.txt");
  ASSERT_TRUE(text.is_open());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"I", "800 version", "lone\rcr", "", "last\r"}));

  plat_ifstream_class bin(tmp / "text.txt", std::ios::in | std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(bin)), std::istreambuf_iterator<char>());
  EXPECT_EQ(raw, bytes);

  // Positions are those of the delivered characters, so a reader can step back.
  text.clear();
  text.seekg(2);
  std::string word;
  text >> word;
  EXPECT_EQ(word, "800");
  EXPECT_EQ(static_cast<int>(text.tellg()), 5);

  plat_ifstream_class missing(tmp / "missing.txt");
  EXPECT_FALSE(missing.is_open());
  EXPECT_TRUE(missing.fail());
  // Reopening the same object on a real file makes it good again.
  missing.open(tmp / "TEXT.TXT");
  EXPECT_TRUE(missing.good());
  EXPECT_EQ(missing.get(), 'I');
}

// A file held in memory reads as the same bytes on the disk would, in either mode, with the
// positions a reader seeks to; it hides a disk file of its path and is gone once ended.
TEST(PlatFiles, MemoryFileReadsAsTheFileWould) {
  temp_folder_class tmp;
  const std::string path = tmp / "held.txt";
  TEST_write_file(path, "on disk");
  const std::string bytes = "I\r\n800 version\r\nlast";
  // Only in memory: found under exactly the path given.
  PLAT_set_memory_file(tmp / "only.txt", &bytes);
  EXPECT_TRUE(PLAT_file_exists(tmp / "only.txt"));
  EXPECT_FALSE(PLAT_folder_exists(tmp / "only.txt"));
  EXPECT_FALSE(PLAT_file_exists(tmp / "ONLY.TXT"));

  PLAT_set_memory_file(path, &bytes);

  plat_ifstream_class bin(path, std::ios::in | std::ios::binary);
  ASSERT_TRUE(bin.is_open());
  bin.seekg(0, std::ios::end);
  EXPECT_EQ(static_cast<size_t>(bin.tellg()), bytes.size());
  bin.seekg(3);
  std::string raw((std::istreambuf_iterator<char>(bin)), std::istreambuf_iterator<char>());
  EXPECT_EQ(raw, bytes.substr(3));

  plat_ifstream_class text(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"I", "800 version", "last"}));

  // A mapping views the held bytes in place, and releasing it leaves them as they were.
  plat_map_struct map;
  ASSERT_EQ(PLAT_map_file(path, &map), PLAT_MAP_OK);
  EXPECT_EQ(static_cast<const void*>(map.data), static_cast<const void*>(bytes.data()));
  EXPECT_EQ(map.size, bytes.size());
  PLAT_unmap_file(&map);
  EXPECT_EQ(map.data, nullptr);
  EXPECT_EQ(bytes, "I\r\n800 version\r\nlast");
  const std::string none;
  PLAT_set_memory_file(path, &none);
  EXPECT_EQ(PLAT_map_file(path, &map), PLAT_MAP_NONE);  // as an empty file on the disk

  PLAT_set_memory_file(path, nullptr);
  ASSERT_EQ(PLAT_map_file(path, &map), PLAT_MAP_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(map.data), map.size), "on disk");
  PLAT_unmap_file(&map);
  plat_ifstream_class disk(path, std::ios::in | std::ios::binary);
  std::string word;
  disk >> word;
  EXPECT_EQ(word, "on");
}

TEST(PlatFiles, ProgramFolderEndsWithSlashAndHoldsTheProgram) {
  std::string folder = PLAT_app_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(folder.front(), '/');
  EXPECT_TRUE(fs::exists(folder + "test_platform"));
}

TEST(PlatRandom, SequenceStartsFromSeedOne) {
  PLAT_rand_reset();
  const int expect[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expect) EXPECT_EQ(PLAT_rand(), e);
  // Every draw stays in 0..32767.
  for (int i = 0; i < 100000; ++i) {
    int r = PLAT_rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
  PLAT_rand_reset();
  EXPECT_EQ(PLAT_rand(), 41);
}

TEST(PlatClock, NeverGoesBackwards) {
  double s0 = PLAT_seconds();
  int64_t t0 = PLAT_ticks_us();
  double s1 = PLAT_seconds();
  int64_t t1 = PLAT_ticks_us();
  EXPECT_GE(s0, 0.0);
  EXPECT_LE(s0, s1);
  EXPECT_LE(t0, t1);
}
