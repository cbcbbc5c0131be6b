// Airfoil tables and files: the angle grid, the coefficient model round the circle, and the file
// in every version the readers take.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/airfoils/airfoils.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "tests/support/test_support.h"

namespace {

// Row of the grid for a whole-degree angle outside -20..20.
int row_of(int deg) { return deg < 0 ? deg + 180 : deg + 540; }

// A set whose drag numbers are easy by hand: minimum drag 0.01 at zero lift (angle 0), 0.02 ten
// degrees away, square law, so cd(al) = 0.01 + 0.01 (al / 10)^2 and cd(+-20) = 0.05.
std::unique_ptr<afl_struct> plain_foil() {
  auto a = std::make_unique<afl_struct>();
  std::memset(a.get(), 0, sizeof(*a));
  a->re_num[0][0] = 3.0f;
  a->t_rat[0] = 0.12f;
  a->mach_div[0] = 0.75f;
  a->clM[0][0] = 0.1f;
  a->clB[0][0] = 0.0f;
  a->almin[0][0] = -15.0f;
  a->almax[0][0] = 15.0f;
  a->Llinrange = 10, a->Lpow = 2, a->Lstall = 1.4f, a->Ldrop1 = 0.1f, a->Lpowstl = 1.5f;
  a->Ldrop2 = 0.5f;
  a->Dmin = 0.01f, a->DminCL = 0.0f, a->Dal10 = 0.02f, a->Dpow = 2;
  a->Bpower = 2;
  a->cmal2 = -10, a->cmal3 = 10, a->cm1 = 0.04f, a->cm2 = 0.0f, a->cm3 = -0.02f, a->cm4 = -0.06f;
  return a;
}

// Parameters of awkward sizes and signs, for the file round trips.
std::unique_ptr<afl_struct> awkward_foil(float salt) {
  auto a = plain_foil();
  a->re_num[1][0] = 0.3f + salt;
  a->t_rat[1] = 0.117f;
  a->mach_div[1] = 0.70f;
  a->clM[1][0] = 0.104999997f;
  a->clB[1][0] = -0.35f;
  a->almin[1][0] = -12.5f;
  a->almax[1][0] = 15.25f;
  a->Llinrange = 8.125f;
  a->Dmin = 0.0075000003f;  // needs more than eight decimals to come back
  a->Bdepth = 1.0e-7f;
  a->Bwidth = 123456.78f;
  a->Bloc = -3.0e-3f;
  a->cm4 = -0.100000001f;
  gen_cl_cd_cm(a.get(), 1, 0);
  return a;
}

// The scalar parameters and table [RT][Re]'s numbers as raw bits.
std::vector<uint32_t> param_bits(const afl_struct& a, int RT, int Re) {
  std::vector<float> v = {a.re_num[RT][Re], a.t_rat[RT],     a.mach_div[RT], a.clM[RT][Re],
                          a.clB[RT][Re],    a.almin[RT][Re], a.almax[RT][Re]};
  const float* scalars = &a.Llinrange;
  for (int k = 0; k < 20; ++k) v.push_back(scalars[k]);
  std::vector<uint32_t> bits(v.size());
  std::memcpy(bits.data(), v.data(), v.size() * sizeof(float));
  return bits;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string rows_text(const char* eol) {
  std::string rows;
  for (int i = 0; i < AFL_ROWS; ++i)
    rows += std::to_string(ret_alpha(i)) + " " + std::to_string(0.001 * i) + " " +
            std::to_string(0.01 + 0.0001 * i) + " -0.025" + eol;
  return rows;
}

}  // namespace

// ---- the grid and the coefficients -------------------------------------------------------------

TEST(AirfoilGrid, RowsGiveTheirAngles) {
  const struct {
    int row;
    float alpha;
  } cases[] = {{0, -180}, {159, -21}, {160, -20.0f}, {161, -19.9f}, {360, 0},
               {559, 19.9f}, {560, 20.0f}, {561, 21}, {720, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(ret_alpha(c.row), c.alpha);
  }
}

TEST(AirfoilGrid, CheckNanFlagsNonFiniteAndHugeValues) {
  const struct {
    float v;
    int bad;
  } cases[] = {{0, 0},
               {-9.9e9f, 0},
               {1e10f, 1},
               {-1e10f, 1},
               {std::numeric_limits<float>::quiet_NaN(), 1},
               {std::numeric_limits<float>::infinity(), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(check_nan(c.v), c.bad);
  }
}

TEST(AirfoilCoefficients, LiftCurveMeetsItsCornerValues) {
  auto a = plain_foil();
  EXPECT_FLOAT_EQ(ret_cl(15.0f, a.get(), 0, 0), 1.4f);           // Lstall at almax
  // At almin itself the post-stall case already applies: the mirrored stall less Ldrop1.
  EXPECT_FLOAT_EQ(ret_cl(-15.0f, a.get(), 0, 0), -1.4f + 0.1f);
  EXPECT_NEAR(ret_cl(-14.999f, a.get(), 0, 0), -1.4f, 1e-5);
  EXPECT_FLOAT_EQ(ret_cl(10.0f, a.get(), 0, 0), 1.0f);           // bending case meets the line
  EXPECT_FLOAT_EQ(ret_cl(-10.0f, a.get(), 0, 0), -1.0f);
  EXPECT_FLOAT_EQ(ret_cl(20.0f, a.get(), 0, 0), 1.4f - 0.1f - 0.5f);
  EXPECT_FLOAT_EQ(ret_cl(5.0f, a.get(), 0, 0), 0.5f);
  EXPECT_EQ(ret_cl(25.0f, a.get(), 0, 0), 0.0f);
  EXPECT_EQ(ret_cl(0.0f, a.get(), 2, 0), 0.0f);                  // index outside the record
}

TEST(AirfoilCoefficients, DragBucketIsExactlyItsDepthAtTheCentre) {
  auto a = plain_foil();
  EXPECT_FLOAT_EQ(ret_cd(0.0f, a.get(), 0, 0), 0.01f);
  EXPECT_FLOAT_EQ(ret_cd(20.0f, a.get(), 0, 0), 0.05f);
  a->Bwidth = 0.2f, a->Bdepth = 0.004f, a->Bpower = 2;
  EXPECT_FLOAT_EQ(ret_cd(0.0f, a.get(), 0, 0), 0.01f - 0.004f);
  // The bucket ends at Bwidth / clM = 2 degrees.
  EXPECT_FLOAT_EQ(ret_cd(2.0f, a.get(), 0, 0), 0.01f + 0.01f * 0.04f);
  for (float* zeroed : {&a->Bwidth, &a->Bdepth, &a->Bpower}) {
    const float keep = *zeroed;
    *zeroed = 0;
    EXPECT_FLOAT_EQ(ret_cd(0.0f, a.get(), 0, 0), 0.01f);
    *zeroed = keep;
  }
}

TEST(AirfoilCoefficients, MomentLineAndEqualBreakpoints) {
  auto a = plain_foil();
  EXPECT_FLOAT_EQ(ret_cm(-20.0f, a.get()), 0.04f);
  EXPECT_FLOAT_EQ(ret_cm(-15.0f, a.get()), 0.02f);
  EXPECT_FLOAT_EQ(ret_cm(15.0f, a.get()), -0.04f);
  EXPECT_EQ(ret_cm(21.0f, a.get()), 0.0f);
  a->cmal2 = -20;  // first segment of zero width: the mean of its two values
  EXPECT_FLOAT_EQ(ret_cm(-20.0f, a.get()), 0.02f);
}

TEST(AirfoilCoefficients, TableRoundTheCircle) {
  auto a = plain_foil();
  ASSERT_EQ(gen_cl_cd_cm(a.get(), 0, 0), 1);
  const float* cl = a->cl[0][0];
  const float* cd = a->cd[0][0];
  EXPECT_NEAR(cl[row_of(-135)], 1.17f, 1e-5);
  EXPECT_NEAR(cl[row_of(45)], 1.17f, 1e-5);
  EXPECT_NEAR(cl[row_of(135)], -1.17f, 1e-5);
  EXPECT_NEAR(cl[row_of(-45)], -1.17f, 1e-5);
  EXPECT_NEAR(cd[row_of(90)], 1.28f, 1e-5);
  EXPECT_NEAR(cd[row_of(-90)], 1.28f, 1e-5);
  // Reversed flow: four times the drag of the folded angle.
  EXPECT_NEAR(cd[row_of(160)], 4 * 0.05f, 1e-6);
  EXPECT_NEAR(cd[row_of(170)], 4 * 0.02f, 1e-6);
  EXPECT_NEAR(cd[row_of(-170)], 4 * 0.02f, 1e-6);
  EXPECT_NEAR(cd[row_of(180)], 4 * 0.01f, 1e-6);
  // Parabola from 0.05 (x 4 past 90 degrees) blended into 1.28 sin, by hand.
  EXPECT_NEAR(cd[row_of(30)], 0.1558017f, 1e-5);
  EXPECT_NEAR(cd[row_of(100)], 1.2223990f, 1e-5);
  // Row 360 is the straight line's zero; the tenth-degree rows sit on their angles.
  EXPECT_FLOAT_EQ(cl[360], 0.0f);
  EXPECT_FLOAT_EQ(cl[410], 0.5f);
}

TEST(AirfoilCoefficients, ZeroSlopeRaisesTheGeneratedNanWarningInTheEditor) {
  auto a = plain_foil();
  a->clM[0][0] = 0;
  const int was = app_program;
  app_program = PROG_CAMBREL;
  alert_recorder_class alerts;
  EXPECT_EQ(gen_cl_cd_cm(a.get(), 0, 0), 0);
  app_program = was;
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].lines[0], "I have generated a NAN value for this aifoil:");
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
}

TEST(AirfoilCoefficientsDeathTest, ZeroSlopeIsFatalInTheSimulator) {
  auto a = plain_foil();
  a->clM[0][0] = 0;
  EXPECT_DEATH(gen_cl_cd_cm(a.get(), 0, 0), "I have generated a NAN value");
}

// ---- the file ----------------------------------------------------------------------------------

TEST(AirfoilFile, Version700RoundTripIsBitExact) {
  temp_folder_class tmp;
  auto a = awkward_foil(0);
  auto other = awkward_foil(0.5f);
  // A save of another airfoil first: nothing of it may carry over into the next save.
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, other.get(), 1, 0, tmp / "other.afl"), 700);
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, a.get(), 1, 0, tmp / "a.afl"), 700);

  auto back = std::make_unique<afl_struct>();
  std::memset(back.get(), 0, sizeof(*back));
  ASSERT_EQ(IO_afl(AFL_IO_READ, back.get(), 1, 0, tmp / "a.afl"), 700);
  EXPECT_EQ(param_bits(*back, 1, 0), param_bits(*a, 1, 0));
  for (int i = 0; i < AFL_ROWS; ++i) {
    SCOPED_TRACE(i);
    // Five decimals: half a unit of the last one, and the float's own rounding.
    ASSERT_NEAR(back->cl[1][0][i], a->cl[1][0][i], 5.1e-6);
    ASSERT_NEAR(back->cd[1][0][i], a->cd[1][0][i], 5.1e-6);
    ASSERT_NEAR(back->cm[1][0][i], a->cm[1][0][i], 5.1e-6);
  }
  // Other tables of the record are not touched.
  EXPECT_EQ(back->re_num[0][0], 0.0f);
  EXPECT_EQ(back->cl[0][0][360], 0.0f);

  // The layout: header, device line, 30 values (drag trio twice, no trailing blank), rows.
  const std::vector<std::string> lines = lines_of(TEST_read_file(tmp / "a.afl"));
  ASSERT_EQ(lines.size(), 5u + AFL_ROWS);
  EXPECT_EQ(lines[0], "I");
  EXPECT_EQ(lines[1], "700 version");
  EXPECT_EQ(lines[2], "1234 device type code");
  EXPECT_NE(lines[3].back(), ' ');
  std::istringstream values(lines[3]);
  std::vector<std::string> v;
  for (std::string t; values >> t;) v.push_back(t);
  ASSERT_EQ(v.size(), 30u);
  EXPECT_EQ(v[13], "0.0075000003");
  EXPECT_EQ(std::vector<std::string>(v.begin() + 14, v.begin() + 17),
            std::vector<std::string>(v.begin() + 17, v.begin() + 20));
  EXPECT_EQ(v[22], "0.0000001");
  EXPECT_EQ(lines[4], "alpha cl cd cm:");
  EXPECT_EQ(lines[5].substr(0, 7), "-180.0 ");
  EXPECT_EQ(lines[5 + 360].substr(0, 7), "   0.0 ");
  EXPECT_EQ(lines[5 + 360].size(), 6u + 3 * 9);
}

TEST(AirfoilFile, OlderVersionsReadWithTheirOrders) {
  temp_folder_class tmp;
  const std::string head = "1234 device type code\n";
  // 650 and 641: re_num t_rat mach_div [extra] clM clB Lpow Lstall Ldrop1 Lpowstl Ldrop2 Dmin
  // DminCL Dal10 Dpow DminCL Dal10 Dpow Bloc Bwidth Bdepth Bpower cmal2 cmal3 cm1 cm2 cm3 cm4
  // almin almax.
  const std::string v650 =
      "2.5 0.11 0.71 0.09 0.2 1.5 1.45 0.12 1.3 0.6 0.006 0.9 0.9 0.9 0.25 0.0111 2.2 0 0 0 2 "
      "-9 14 0.04 -0.04 -0.02 -0.07 -14 14.5";
  const std::string v641 =
      "2.5 0.11 0.71 99 0.09 0.2 1.5 1.45 0.12 1.3 0.6 0.006 0.25 0.0111 2.2 0.25 0.0111 2.2 0 0 0 "
      "2 -9 14 0.04 -0.04 -0.02 -0.07 -14 14.5";
  // 613 and 363: word, t_rat re_num almin almax clB clM Lpow Lstall Ldrop1 Ldrop2 Lpowstl DminCL
  // Dmin Dal10 Dpow cmal2 cmal3 cm1 cm2 cm3 cm4 Bwidth Bdepth Bpower Bloc.
  const std::string v613 =
      "0.11 2.5 -14 14.5 0.2 0.09 1.5 1.45 0.12 0.6 1.3 0.25 0.006 0.0111 2.2 -9 14 0.04 -0.04 "
      "-0.02 -0.07 0 0 2 0 trailing words";
  const std::string long_word(600, 'w');
  const struct {
    const char* what;
    std::string text;
    int version;
    float mach_div;
    bool rows_from_file;
  } cases[] = {
      {"650", "I\n650 version\n" + head + v650 + "\nalpha cl cd cm:\n" + rows_text("\n"), 650,
       0.71f, true},
      {"641", "I\n641 version\n" + head + v641 + "\nalpha cl cd cm:\n" + rows_text("\n"), 641,
       0.71f, true},
      {"613", "I\n613 version\n" + head + "NACA " + v613 + "\n0.66\n", 613, 0.66f, false},
      {"613 long word", "I\n613 version\n" + head + long_word + " " + v613 + "\n0.66\n", 613,
       0.66f, false},
      {"363", "I\n363 version\n" + head + "NACA " + v613 + "\n", 363, 0.75f, false},
      {"363 no final line end", "I\n363 version\n" + head + "NACA " + v613, 363, 0.75f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TEST_write_file(tmp / "f.afl", c.text);
    auto a = std::make_unique<afl_struct>();
    std::memset(a.get(), 0, sizeof(*a));
    ASSERT_EQ(IO_afl(AFL_IO_READ, a.get(), 0, 1, tmp / "f.afl"), c.version);
    EXPECT_FLOAT_EQ(a->re_num[0][1], 2.5f);
    EXPECT_FLOAT_EQ(a->t_rat[0], 0.11f);
    EXPECT_FLOAT_EQ(a->mach_div[0], c.mach_div);
    EXPECT_FLOAT_EQ(a->clM[0][1], 0.09f);
    EXPECT_FLOAT_EQ(a->clB[0][1], 0.2f);
    EXPECT_FLOAT_EQ(a->almin[0][1], -14.0f);
    EXPECT_FLOAT_EQ(a->almax[0][1], 14.5f);
    EXPECT_FLOAT_EQ(a->Llinrange, 10.0f);
    EXPECT_FLOAT_EQ(a->Lpowstl, 1.3f);
    EXPECT_FLOAT_EQ(a->Ldrop2, 0.6f);
    EXPECT_FLOAT_EQ(a->DminCL, 0.25f);  // the second copy of the trio counts
    EXPECT_FLOAT_EQ(a->Dal10, 0.0111f);
    EXPECT_FLOAT_EQ(a->cm4, -0.07f);
    if (c.rows_from_file) {
      EXPECT_FLOAT_EQ(a->cl[0][1][700], 0.7f);
      EXPECT_FLOAT_EQ(a->cm[0][1][3], -0.025f);
    } else {
      // Generated: the straight line at the grid's zero and 1.17 at 45 degrees.
      EXPECT_FLOAT_EQ(a->cl[0][1][360], 0.2f);
      EXPECT_NEAR(a->cl[0][1][row_of(45)], 1.17f, 1e-5);
    }
  }
}

TEST(AirfoilFile, CrLfAndValuesBrokenAcrossLinesRead) {
  temp_folder_class tmp;
  auto a = awkward_foil(0);
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, a.get(), 1, 0, tmp / "a.afl"), 700);
  std::string text = TEST_read_file(tmp / "a.afl");

  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string broken = text;
  const size_t line3 = broken.find("1234 device type code\n") + 22;
  size_t blank = line3;
  for (int k = 0; k < 12; ++k) blank = broken.find(' ', blank + 1);
  broken[blank] = '\n';

  for (const std::string& variant : {crlf, broken}) {
    TEST_write_file(tmp / "b.afl", variant);
    auto back = std::make_unique<afl_struct>();
    std::memset(back.get(), 0, sizeof(*back));
    ASSERT_EQ(IO_afl(AFL_IO_READ, back.get(), 1, 0, tmp / "b.afl"), 700);
    EXPECT_EQ(param_bits(*back, 1, 0), param_bits(*a, 1, 0));
    EXPECT_NEAR(back->cd[1][0][AFL_ROWS - 1], a->cd[1][0][AFL_ROWS - 1], 5.1e-6);
  }
}

TEST(AirfoilFile, DecimalCommaLocaleStillWritesPoints) {
  struct comma_class : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  temp_folder_class tmp;
  auto a = awkward_foil(0);
  const std::locale comma(std::locale::classic(), new comma_class);
  const std::locale was = std::locale::global(comma);
  const std::locale ouf_was = ouf.imbue(comma);
  const std::locale inf_was = inf[inf_use].imbue(comma);
  const int written = IO_afl(AFL_IO_WRITE, a.get(), 1, 0, tmp / "a.afl");
  auto back = std::make_unique<afl_struct>();
  const int read = IO_afl(AFL_IO_READ, back.get(), 1, 0, tmp / "a.afl");
  inf[inf_use].imbue(inf_was);
  ouf.imbue(ouf_was);
  std::locale::global(was);

  EXPECT_EQ(written, 700);
  EXPECT_EQ(read, 700);
  const std::string text = TEST_read_file(tmp / "a.afl");
  EXPECT_EQ(text.find(','), std::string::npos);
  EXPECT_NE(text.find("0.0075000003"), std::string::npos);
  EXPECT_EQ(param_bits(*back, 1, 0), param_bits(*a, 1, 0));
}

TEST(AirfoilFile, RefusedCallsTouchNothing) {
  temp_folder_class tmp;
  auto a = awkward_foil(0);
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, a.get(), 1, 0, tmp / "a.afl"), 700);
  auto b = plain_foil();
  const auto before = param_bits(*b, 1, 0);
  EXPECT_EQ(IO_afl(2, b.get(), 1, 0, tmp / "a.afl"), 0);
  EXPECT_EQ(IO_afl(AFL_IO_READ, b.get(), 2, 0, tmp / "a.afl"), 0);
  EXPECT_EQ(IO_afl(AFL_IO_READ, b.get(), 1, -1, tmp / "a.afl"), 0);
  EXPECT_EQ(IO_afl(AFL_IO_READ, b.get(), 1, 0, tmp / "missing.afl"), 0);
  TEST_write_file(tmp / "v5.afl", "I\n500 version\n1234 device type code\n");
  EXPECT_EQ(IO_afl(AFL_IO_READ, b.get(), 1, 0, tmp / "v5.afl"), 0);
  EXPECT_EQ(param_bits(*b, 1, 0), before);
}

TEST(AirfoilFile, FailedSaveReturnsZeroAndKeepsTheOldFile) {
  temp_folder_class tmp;
  auto a = awkward_foil(0);
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, a.get(), 1, 0, tmp / "a.afl"), 700);
  const std::string old = TEST_read_file(tmp / "a.afl");
  auto b = plain_foil();
  gen_cl_cd_cm(b.get(), 0, 0);

  alert_recorder_class alerts;
  PLAT_set_save_fault(PLAT_FAULT_WRITE);
  const int faulted = IO_afl(AFL_IO_WRITE, b.get(), 0, 0, tmp / "a.afl");
  PLAT_set_save_fault(PLAT_FAULT_NONE);
  EXPECT_EQ(faulted, 0);
  EXPECT_EQ(IO_afl(AFL_IO_WRITE, b.get(), 0, 0, tmp / "no folder:a.afl"), 0);
  EXPECT_EQ(alerts.alerts().size(), 2u);
  EXPECT_EQ(TEST_read_file(tmp / "a.afl"), old);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(tmp.path())) files += e.exists();
  EXPECT_EQ(files, 1);
}

TEST(AirfoilFileDeathTest, FirstNumberOtherThan1234IsRefused) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "bad.afl", "I\n700 version\n1235 device type code\n");
  auto a = plain_foil();
  EXPECT_DEATH(IO_afl(AFL_IO_READ, a.get(), 0, 0, tmp / "bad.afl"),
               "This does not appear to be a valid Airfoil for Cambrel!");
}

TEST(AirfoilFileDeathTest, UnreadableValueIsAScanningError) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "bad.afl", "I\n700 version\n1234 device type code\n1.5 x 2\n");
  auto a = plain_foil();
  EXPECT_DEATH(IO_afl(AFL_IO_READ, a.get(), 0, 0, tmp / "bad.afl"), "File-scanning error!");
}
