// The flight model's calls into the program: unbound entries do nothing, bound ones are called
// with the arguments given, and binding again replaces the earlier binding whole.
#include "flightmodel/state/fm_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> fmh_t_calls;
void fmh_t_key(int a, int b) {
  fmh_t_calls.push_back("key " + std::to_string(a) + " " + std::to_string(b));
}
void fmh_t_dash(int a, int b) {
  fmh_t_calls.push_back("dash " + std::to_string(a) + " " + std::to_string(b));
}
void fmh_t_start(int a, int b) {
  fmh_t_calls.push_back("start " + std::to_string(a) + " " + std::to_string(b));
}

class FmHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { fmh_t_calls.clear(); }
  void TearDown() override { FM_set_hooks(fm_hooks_struct()); }
};

TEST_F(FmHooksTest, UnboundHooksDoNothing) {
  FM_set_hooks(fm_hooks_struct());
  ASSERT_NE(FM_hooks().key_command, nullptr);
  ASSERT_NE(FM_hooks().dashbool, nullptr);
  ASSERT_NE(FM_hooks().init_flt_0, nullptr);
  FM_hooks().key_command(0, 'r');
  FM_hooks().dashbool(78, 0);
  FM_hooks().init_flt_0(608, 601);
  EXPECT_TRUE(fmh_t_calls.empty());
}

TEST_F(FmHooksTest, BoundHooksAreCalled) {
  fm_hooks_struct h;
  h.key_command = fmh_t_key;
  h.dashbool = fmh_t_dash;
  h.init_flt_0 = fmh_t_start;
  FM_set_hooks(h);
  FM_hooks().key_command(2, 'a');
  FM_hooks().dashbool(78, 1);
  FM_hooks().init_flt_0(608, 601);
  EXPECT_EQ(fmh_t_calls, (std::vector<std::string>{"key 2 97", "dash 78 1", "start 608 601"}));

  // A binding with only the start bound leaves the other two doing nothing.
  fmh_t_calls.clear();
  fm_hooks_struct only_start;
  only_start.init_flt_0 = fmh_t_start;
  FM_set_hooks(only_start);
  FM_hooks().key_command(2, 'a');
  FM_hooks().dashbool(78, 1);
  FM_hooks().init_flt_0(1200, 0);
  EXPECT_EQ(fmh_t_calls, (std::vector<std::string>{"start 1200 0"}));
}

}  // namespace
