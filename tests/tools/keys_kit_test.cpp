// The default key map and the keys file the generator writes from it: a key of its own for every
// command, the menus' bracketed key hints naming the key of the command that issues the same
// menu code, and the verify pass catching the faults of a damaged file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/keys_file.h"
#include "core/program.h"
#include "shell/menu_commands.h"
#include "sim/key_commands.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"

namespace {

TEST(KeyDefaultMap, EveryCommandItsOwnKey) {
  std::set<char> keys;
  for (int i = 0; i < KEY_COMMANDS; i++) {
    SCOPED_TRACE(i);
    const char k = KEY_DEFAULT_MAP[i].key;
    EXPECT_TRUE(keys.insert(k).second) << "a key shared with an earlier command";
    EXPECT_NE(k, ' ');
    EXPECT_NE(k, '\r');
    EXPECT_NE(k, '\n');
    EXPECT_NE(std::string(KEY_DEFAULT_MAP[i].text), "");
  }
  // The 94 printable characters other than the blank are all in use; the three others are the
  // control bytes of the two commands without an effect and of the maths display level.
  for (char c = '!'; c <= '~'; c++) EXPECT_EQ(keys.count(c), 1u) << c;
  EXPECT_EQ(KEY_DEFAULT_MAP[KEY_CMD_NONE_19].key, '\x01');
  EXPECT_EQ(KEY_DEFAULT_MAP[KEY_CMD_NONE_21].key, '\x02');
  EXPECT_EQ(KEY_DEFAULT_MAP[KEY_CMD_MATH_LEVEL].key, '\x03');

  // The flight keys a pilot expects.
  struct {
    int cmd;
    char key;
  } expected[] = {{KEY_CMD_PAUSE, 'p'},         {KEY_CMD_BRAKES, 'b'},     {KEY_CMD_BRAKES_FULL, 'B'},
                  {KEY_CMD_GEAR, 'g'},          {KEY_CMD_FLAPS_UP, 'f'},   {KEY_CMD_FLAPS_DOWN, 'F'},
                  {KEY_CMD_ELEV_TRIM_DOWN, 'd'}, {KEY_CMD_ELEV_TRIM_UP, 'u'}, {KEY_CMD_ZOOM_IN, '='},
                  {KEY_CMD_ZOOM_OUT, '-'},      {KEY_CMD_VIEW_FORWARD, 'w'}, {KEY_CMD_REPLAY, 'P'},
                  {KEY_CMD_XPDR_MODE_UP, '>'}};
  for (const auto& e : expected) EXPECT_EQ(KEY_DEFAULT_MAP[e.cmd].key, e.key) << e.cmd;
}

// The commands that issue a menu code of their own (the keyboard commands' view and toggle
// rows); the glance commands step round a ring and name no one code.
int command_of_menu_code(int code) {
  static const struct {
    int cmd, code;
  } rows[] = {{KEY_CMD_NIGHT_VISION, MENU_CMD_NIGHT_VISION},
              {KEY_CMD_PATH_DISPLAY, MENU_CMD_SHOW_PATH},
              {KEY_CMD_VIEW_FORWARD, MENU_CMD_VIEW_FORWARD},
              {KEY_CMD_VIEW_LOOK_DOWN, MENU_CMD_VIEW_LOOK_DOWN},
              {KEY_CMD_VIEW_BACK, MENU_CMD_VIEW_BACK},
              {KEY_CMD_VIEW_DOWN, 1514},
              {KEY_CMD_VIEW_TOWER, MENU_CMD_VIEW_TOWER},
              {KEY_CMD_VIEW_RUNWAY, MENU_CMD_VIEW_RUNWAY},
              {KEY_CMD_VIEW_CHASE, MENU_CMD_VIEW_CHASE},
              {KEY_CMD_VIEW_ORBIT, MENU_CMD_VIEW_ORBIT},
              {KEY_CMD_VIEW_SPOT, MENU_CMD_VIEW_SPOT},
              {KEY_CMD_VIEW_EYE_1525, 1525},
              {KEY_CMD_VIEW_EYE_1524, 1524},
              {KEY_CMD_VIEW_MOVING_SPOT, 1522},
              {KEY_CMD_TRANSPARENT_PANEL, MENU_CMD_CLEAR_PANEL},
              {KEY_CMD_SMOKE, MENU_CMD_SMOKE},
              {KEY_CMD_MATH_LEVEL, MENU_CMD_MATH_LEVEL},
              {KEY_CMD_REPLAY, MENU_CMD_REPLAY}};
  for (const auto& r : rows)
    if (r.code == code) return r.cmd;
  return -1;
}

TEST(KeyDefaultMap, MenuKeyHintsNameTheMapsKeys) {
  int hints = 0;
  for (const datagen_menu_block_struct& block : DATAGEN_menu_blocks(PROG_AVIORNA))
    for (const datagen_menu_line_struct& item : block.items) {
      const std::string caption = item.text;
      const size_t open = caption.rfind('[');
      if (open == std::string::npos || caption.back() != ']') continue;
      SCOPED_TRACE(caption);
      hints++;
      ASSERT_EQ(caption.size(), open + 3) << "a hint is one character";
      const int cmd = command_of_menu_code(item.code);
      ASSERT_GE(cmd, 0) << "no keyboard command issues menu code " << item.code;
      EXPECT_EQ(caption[open + 1], KEY_DEFAULT_MAP[cmd].key);
    }
  EXPECT_GE(hints, 1);
}

TEST(KeysKit, GeneratedFileReadsBackAsTheMap) {
  const std::string bytes = DATAGEN_keys_file_bytes();
  const keys_read_struct r = KEYS_read_bytes(bytes.data(), bytes.size());
  ASSERT_EQ(r.result, KEYS_OK);
  for (int i = 0; i < KEY_COMMANDS; i++) EXPECT_EQ(r.key[i], KEY_DEFAULT_MAP[i].key) << i;
  EXPECT_EQ(DATAGEN_keys_file_path(), "Instructions:keys:Aviorna.txt");
  // Each key line is the key, a blank and the command's words.
  EXPECT_NE(bytes.find("\r\np pause\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nw forward view\r\n"), std::string::npos);
}

TEST(KeysKit, VerifyFindsADamagedFile) {
  temp_folder_class tmp;
  const datagen_file_struct* file = DATAGEN_find_file(DATAGEN_keys_file_path());
  ASSERT_NE(file, nullptr);
  const std::string good = DATAGEN_keys_file_bytes();
  std::string lf = good;
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  std::string twice = good;
  twice[twice.find("\r\nB full brakes")+2] = 'b';  // command 4 takes command 3's key
  std::string blank = good;
  blank[blank.find("\r\ng landing gear") + 2] = ' ';
  struct {
    const char* name;
    std::string bytes;
    bool faulty;
  } cases[] = {{"as generated", good, false},
               {"LF line ends", lf, true},
               {"a shared key", twice, true},
               {"a blank key", blank, true},
               {"version 1", "I\r\n1" + good.substr(4), true},
               {"cut short", good.substr(0, good.size() / 2), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = tmp / (std::string(c.name) + "/");
    std::filesystem::create_directories(root + "Instructions/keys");
    TEST_write_file(root + "Instructions/keys/Aviorna.txt", c.bytes);
    std::vector<std::string> faults;
    DATAGEN_verify_keys_file(root, *file, &faults);
    EXPECT_EQ(!faults.empty(), c.faulty);
  }
}

}  // namespace
