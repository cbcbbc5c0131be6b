// Keys through the shell: key-downs translated by the window shell reach the simulator's key
// handler with the right kind and code, a focused text field keeps them, and every character of
// the default key map can be typed on some key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/event_proc.h"
#include "shell/program_hooks.h"
#include "tests/sim/key_commands_fixture.h"

namespace {

using key_commands_fixture::KeyCommandsTest;

class KeyCommandsShellTest : public KeyCommandsTest {
 protected:
  void SetUp() override {
    KeyCommandsTest::SetUp();
    MACIBM_set_program_hooks(AVIORNA_program_hooks());
    mnw.entry_field = -1;
    mnw.lang = 0;
  }
  void TearDown() override {
    MACIBM_set_key_modifiers(0, 0);
    mnw.entry_field = -1;
    KeyCommandsTest::TearDown();
  }
  static void key_down(unsigned vk, int shift, int ctrl) {
    MACIBM_set_key_modifiers(shift, ctrl);
    MACIBM_handlekey(vk);
  }
};

TEST_F(KeyCommandsShellTest, KeysReachTheHandlerWithTheirKindAndCode) {
  shape_aircraft(2, 0, 1);
  veh[0].gear_retract = 1;
  veh[0].collective_EQ = 1;
  flt[0].gear_handle = 1;
  flt[0].engn[0].ignition = 3;

  key_down(113, 0, 0);  // F2: both throttles up
  EXPECT_FLOAT_EQ(flt[0].engn[0].thro_ref, 0.55f);
  EXPECT_FLOAT_EQ(flt[0].engn[1].thro_ref, 0.55f);
  mnw.eq_FLthroquad = 1;
  key_down(116, 1, 0);  // Shift+F5 with a quadrant: engine 0's propeller up
  EXPECT_FLOAT_EQ(flt[0].engn[0].prop_rsc, 210.0f);
  EXPECT_FLOAT_EQ(flt[0].engn[1].prop_rsc, 200.0f);
  key_down(98, 0, 0);  // keypad 2
  EXPECT_FLOAT_EQ(mnw.YK_ptch, 0.05f);
  key_down(104, 0, 0);  // keypad 8
  key_down(104, 0, 0);
  EXPECT_FLOAT_EQ(mnw.YK_ptch, -0.05f);
  key_down('U', 0, 1);  // Ctrl+u: gear up
  EXPECT_EQ(flt[0].gear_handle, 0);
  key_down('Q', 1, 1);  // Ctrl+Shift+q: engine 0's ignition down
  EXPECT_EQ(flt[0].engn[0].ignition, 2);
  key_down(222, 0, 1);  // Ctrl+': the rotorcraft engine controls
  EXPECT_EQ(stg.fadec_on[0], 1);
  EXPECT_EQ(stg.fadec_on[1], 1);
  key_down('B', 0, 0);  // an assigned letter: the brakes
  EXPECT_EQ(stg.parkbrake, 0.5f);

  // A text field has the keyboard: the letter is typed, not a command.
  mnw.entry_field = 2;
  key_down('B', 0, 0);
  EXPECT_EQ(stg.parkbrake, 0.5f);
  key_down('U', 0, 1);
  EXPECT_EQ(flt[0].gear_handle, 0);
}

// The virtual keys the platform's key table gives for the character keys of a keyboard.
std::vector<unsigned> character_keys() {
  std::vector<unsigned> keys = {' ', 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
  for (unsigned k = '0'; k <= '9'; ++k) keys.push_back(k);
  for (unsigned k = 'A'; k <= 'Z'; ++k) keys.push_back(k);
  return keys;
}
const std::vector<unsigned> KEY_CHARACTER_KEYS = character_keys();

// Every key of the default map but the three control bytes no key gives (commands 19, 21, 91)
// comes out of the shell's translation as a typed character, with or without Shift.
TEST(KeyCommandsDefaultMap, EveryKeyCanBeTyped) {
  for (int n = 0; n < KEY_COMMANDS; ++n) {
    const int c = static_cast<unsigned char>(KEY_DEFAULT_MAP[n].key);
    if (n == KEY_CMD_NONE_19 || n == KEY_CMD_NONE_21 || n == KEY_CMD_MATH_LEVEL) {
      EXPECT_LT(c, ' ') << n;
      continue;
    }
    bool typable = false;
    for (const unsigned vk : KEY_CHARACTER_KEYS) {
      for (int shift = 0; shift < 2; ++shift) {
        const key_translation_struct t = MACIBM_translate_key(vk, shift, 0, 0);
        typable = typable || (!t.is_function && t.use_code == KEY_KIND_TYPED && t.code == c);
      }
    }
    EXPECT_TRUE(typable) << "command " << n << " key '" << char(c) << "'";
  }
}

}  // namespace
