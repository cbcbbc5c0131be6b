// The airfoil reader's quiet form: every way a file can be wrong gives 0 and a reason, raises no
// alert, and leaves the record as it was; a good file reads as the loud form reads it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "tests/support/test_support.h"

namespace {

std::unique_ptr<afl_struct> filled_foil() {
  auto a = std::make_unique<afl_struct>();
  std::memset(a.get(), 0, sizeof(*a));
  a->re_num[0][0] = 4.5f, a->t_rat[0] = 0.1f, a->mach_div[0] = 0.75f;
  a->clM[0][0] = 0.102f, a->clB[0][0] = 0.25f, a->almin[0][0] = -15, a->almax[0][0] = 15;
  a->Lpow = 1.4f, a->Lstall = 1.6f, a->Ldrop1 = 0.1f, a->Lpowstl = 1.4f, a->Ldrop2 = 0.8f;
  a->Dmin = 0.0065f, a->DminCL = 0.2f, a->Dal10 = 0.0114f, a->Dpow = 2.3f, a->Bpower = 2;
  a->cmal2 = -10, a->cmal3 = 16, a->cm1 = 0.05f, a->cm2 = -0.05f, a->cm3 = -0.025f;
  a->cm4 = -0.075f;
  gen_cl_cd_cm(a.get(), 0, 0);
  return a;
}

}  // namespace

TEST(AirfoilQuietRead, BadFilesGiveAReasonAndTouchNothing) {
  temp_folder_class tmp;
  alert_recorder_class alerts;
  auto good = filled_foil();
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, good.get(), 0, 0, tmp / "good.afl"), 700);
  const std::string whole = TEST_read_file(tmp / "good.afl");
  const std::string head = "I\n700 version\n";

  std::string broken_value = whole;
  broken_value.replace(broken_value.find("0.0065"), 6, "0.0x65");
  const struct {
    const char* what;
    std::string text;  // empty: no file at all
    const char* reason_part;
  } cases[] = {
      {"missing", "", "missing"},
      {"another program's file", "just some text\n", "missing"},
      {"version 500", "I\n500 version\n1234 device type code\n", "missing"},
      {"first number 1235", head + "1235 device type code\n" + whole.substr(whole.find('\n', 30)),
       "valid Airfoil"},
      {"value that cannot be read", broken_value, "cannot be read"},
      {"cut in the values", whole.substr(0, whole.find("0.0065")), "ends early"},
      {"cut in the rows", whole.substr(0, whole.size() / 2), "ends early"},
      {"old version cut short", "I\n613 version\n1234 device type code\nNACA 0.11 2.5 -14\n",
       "ends early"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = tmp / "f.afl";
    std::remove(path.c_str());
    if (!std::string(c.text).empty()) TEST_write_file(path, c.text);
    auto a = filled_foil();
    a->Llinrange = 3.25f;
    auto before = std::make_unique<afl_struct>(*a);
    std::string reason = "stale";
    EXPECT_EQ(IO_afl_read_quiet(a.get(), 0, 0, path, &reason), 0);
    EXPECT_NE(reason.find(c.reason_part), std::string::npos) << reason;
    EXPECT_EQ(std::memcmp(a.get(), before.get(), sizeof(afl_struct)), 0);
  }
  EXPECT_TRUE(alerts.alerts().empty());

  // A good file reads as the loud read reads it, and the reason is cleared.
  auto quiet = std::make_unique<afl_struct>();
  auto loud = std::make_unique<afl_struct>();
  std::memset(quiet.get(), 0, sizeof(afl_struct));
  std::memset(loud.get(), 0, sizeof(afl_struct));
  std::string reason = "stale";
  EXPECT_EQ(IO_afl_read_quiet(quiet.get(), 0, 0, tmp / "good.afl", &reason), 700);
  EXPECT_EQ(reason, "");
  EXPECT_EQ(IO_afl(AFL_IO_READ, loud.get(), 0, 0, tmp / "good.afl"), 700);
  EXPECT_EQ(std::memcmp(quiet.get(), loud.get(), sizeof(afl_struct)), 0);
  // Without a reason buffer, and with an index out of range.
  EXPECT_EQ(IO_afl_read_quiet(quiet.get(), 0, 0, tmp / "nothing.afl", nullptr), 0);
  EXPECT_EQ(IO_afl_read_quiet(quiet.get(), 2, 0, tmp / "good.afl", &reason), 0);
}
