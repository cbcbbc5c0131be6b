// The keys file reader: line ends, what counts as a key, what ends a read, and agreement with
// reading the file the long way (opening it as a version-2 program file, then a character and a
// line at a time), which is how the program always read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/keys_file.h"
#include "core/scan.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

constexpr int N = MNW_KEY_COMMANDS;

// A key per command, all different, with blanks and both cases in it: command i has key
// kKeys[i].
std::string fixture_keys() {
  std::string k;
  for (int i = 0; i < N; i++) k += static_cast<char>(' ' + i);  // ' ' .. '\x80'
  return k;
}

// A keys file: header, version line, then the key lines (each key followed by " text"), every
// line ended with eol.
std::string keys_file(const std::string& eol, const std::string& keys, const char* version = "2") {
  std::string f = "I" + eol + version + " version" + eol;
  for (char k : keys) f += std::string(1, k) + " cmd" + eol;
  return f;
}

struct read_case_struct {
  const char* name;
  std::string bytes;
  int result;
};

TEST(KeysFileRead, LineEndsAndTheKeysOfEachLine) {
  const std::string keys = fixture_keys();
  // Upper and lower case differ, and the blank is command 0's key.
  ASSERT_EQ(keys[0], ' ');
  ASSERT_EQ(keys['A' - ' '], 'A');
  ASSERT_EQ(keys['a' - ' '], 'a');
  const std::vector<read_case_struct> cases = {
      {"CR LF", keys_file("\r\n", keys), KEYS_OK},
      {"LF", keys_file("\n", keys), KEYS_OK},
      {"CR", keys_file("\r", keys), KEYS_OK},
      {"A header", "A" + keys_file("\r\n", keys).substr(1), KEYS_OK},
      {"trailing lines are never read",
       keys_file("\r\n", keys) + "more text\r\nand an unfinished line \x01", KEYS_OK},
      {"a version line with a sign and leading zeros", keys_file("\n", keys, "+002"), KEYS_OK},
  };
  for (const read_case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    const keys_read_struct r = KEYS_read_bytes(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(r.result, c.result);
    EXPECT_EQ(r.version, 2);
    EXPECT_EQ(std::string(r.key, N), keys);
  }
}

TEST(KeysFileRead, WhatEndsARead) {
  const std::string keys = fixture_keys();
  const std::string good = keys_file("\r\n", keys);
  const std::vector<read_case_struct> cases = {
      {"empty", "", KEYS_BAD_LETTER},
      {"starts with X", "X" + good.substr(1), KEYS_BAD_LETTER},
      {"lower-case i", "i" + good.substr(1), KEYS_BAD_LETTER},
      {"version 1", keys_file("\r\n", keys, "1"), KEYS_BAD_VERSION},
      {"version -2", keys_file("\r\n", keys, "-2"), KEYS_BAD_VERSION},
      {"no version", keys_file("\r\n", keys, "version"), KEYS_BAD_HEADER},
      {"a version past the int range", keys_file("\r\n", keys, "4294967298"), KEYS_BAD_HEADER},
      {"header only", "I\r\n", KEYS_BAD_HEADER},
      {"version line without its end", "I\r\n2", KEYS_BAD_HEADER},
      {"96 key lines", keys_file("\r\n", keys.substr(0, N - 1)), KEYS_SHORT},
      {"last key line without a line end", good.substr(0, good.size() - 2), KEYS_SHORT},
      {"last key line cut to its key", good.substr(0, good.size() - 6), KEYS_SHORT},
      {"no key lines", "I\r\n2 version\r\n", KEYS_SHORT},
  };
  for (const read_case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KEYS_read_bytes(c.bytes.data(), c.bytes.size()).result, c.result);
  }
  EXPECT_EQ(KEYS_read_bytes(cases[3].bytes.data(), cases[3].bytes.size()).version, 1);
}

TEST(KeysFileRead, AnEmptyKeyLineMovesTheLaterKeysDown) {
  // Command 10's line is empty in an LF file: it gets the line end as its key, the next line is
  // taken as the rest of its line, and command 11 gets the key of the line after that.
  const std::string keys = fixture_keys();
  std::string lines = "I\n2 version\n";
  for (int i = 0; i < N; i++) {
    if (i == 10) lines += "\n";
    lines += std::string(1, keys[static_cast<size_t>(i)]) + " cmd\n";
  }
  keys_read_struct r = KEYS_read_bytes(lines.data(), lines.size());
  ASSERT_EQ(r.result, KEYS_OK);  // 98 lines: one left over for the shift
  EXPECT_EQ(std::string(r.key, 10), keys.substr(0, 10));
  EXPECT_EQ(r.key[10], '\n');
  for (int i = 11; i < N; i++) EXPECT_EQ(r.key[i], keys[static_cast<size_t>(i)]) << i;

  // With exactly 97 key lines, one of them empty, the file runs short.
  std::string short_lines = "I\n2 version\n\n";
  for (int i = 1; i < N; i++) short_lines += std::string(1, keys[static_cast<size_t>(i)]) + "\n";
  EXPECT_EQ(KEYS_read_bytes(short_lines.data(), short_lines.size()).result, KEYS_SHORT);
}

TEST(KeysFileRead, WrittenFileReadsBack) {
  const std::string keys = fixture_keys();
  std::vector<std::string> words(N);
  std::vector<const char*> texts(N);
  for (int i = 0; i < N; i++) {
    words[static_cast<size_t>(i)] = "command " + std::to_string(i);
    texts[static_cast<size_t>(i)] = words[static_cast<size_t>(i)].c_str();
  }
  const std::string bytes = KEYS_file_bytes(keys.data(), texts.data(), "version. A notice.");
  EXPECT_EQ(bytes.substr(0, 24), "I\r\n2 version. A notice.\r");
  EXPECT_EQ(bytes.substr(bytes.size() - 14), "\x80 command 96\r\n");
  const keys_read_struct r = KEYS_read_bytes(bytes.data(), bytes.size());
  ASSERT_EQ(r.result, KEYS_OK);
  EXPECT_EQ(std::string(r.key, N), keys);
}

// The long way, quietly: opened as a version-2 text program file, then a character and the rest
// of the line per command, through the landed stream and scanner (the name "prefs" makes a failed
// scan quiet instead of fatal).
struct stream_read_struct {
  bool opened = false;
  bool read = false;
  std::string keys;
};
stream_read_struct read_through_stream(const std::string& path) {
  stream_read_struct out;
  out.opened = inf_open(path, FTYPE_ANY, KEYS_FILE_VERSION, 0) != 0;
  if (!out.opened) return out;
  for (int i = 0; i < N; i++) {
    char c = 0;
    inf[inf_use].get(c);
    lin_scan(inf[inf_use], "prefs");
    if (inf[inf_use].fail()) break;
    out.keys += c;
  }
  out.read = !inf[inf_use].fail();
  inf[inf_use].close();
  return out;
}

TEST(KeysFileRead, AgreesWithTheStreamOnEverySeed) {
  global_guard_class guard;
  temp_folder_class tmp;
  const std::string keys = fixture_keys();
  const std::string good = keys_file("\r\n", keys);
  std::string shifted = "I\n2 v\n";
  for (int i = 0; i < N + 1; i++) shifted += i == 5 ? "\n" : "k line\n";
  // The seeds of the fuzz target, made the same way, and the cases around them.
  const std::vector<std::string> seeds = {
      good,
      keys_file("\n", keys),
      keys_file("\r", keys),
      keys_file("\r\n", keys) + "trailing\r\n",
      keys_file("\r\n", keys, "1"),
      keys_file("\r\n", keys, "x"),
      "X" + good.substr(1),
      good.substr(0, good.size() / 2),
      good.substr(0, good.size() - 1),  // ends in a lone CR: a line end after all
      good.substr(0, good.size() - 2),
      "I\r\n2",
      "I\r\n2\r\n",
      "",
      "I",
      "I2\n" + keys_file("\n", keys).substr(2),
      "I\r\r\n2\r\n" + keys_file("\r\n", keys).substr(14),
      shifted,
  };
  for (size_t s = 0; s < seeds.size(); s++) {
    SCOPED_TRACE("seed " + std::to_string(s));
    const std::string path = tmp / ("keys" + std::to_string(s) + ".txt");
    TEST_write_file(path, seeds[s]);
    const keys_read_struct r = KEYS_read_file(path);
    const stream_read_struct st = read_through_stream(path);
    const bool open_fault = r.result == KEYS_BAD_LETTER || r.result == KEYS_BAD_HEADER ||
                            r.result == KEYS_BAD_VERSION;
    EXPECT_EQ(st.opened, !open_fault);
    EXPECT_EQ(st.opened && st.read, r.result == KEYS_OK);
    if (r.result == KEYS_OK) {
      EXPECT_EQ(st.keys, std::string(r.key, N));
    }
  }
  EXPECT_EQ(KEYS_read_file(tmp / "missing.txt").result, KEYS_NO_FILE);
  EXPECT_EQ(KEYS_read_file(tmp.path() + std::string(500, 'k')).result, KEYS_NO_FILE);
}

}  // namespace
