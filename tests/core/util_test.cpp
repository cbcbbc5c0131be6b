// Limits, interpolation, wraps, rounding, number text and the random helpers.
#include "core/util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "core/hl_types.h"
#include "platform/random.h"

namespace {

// NaN compares false with every number, itself included, so results that should be NaN are checked
// with std::isnan, not EXPECT_EQ.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(UtilLimits, ClampsTestTheLowerBoundFirst) {
  struct {
    int v, lo, hi, want;
  } int_cases[] = {
      {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
      // Reversed bounds: lo below lo, hi for everything else.
      {2, 10, 3, 10}, {10, 10, 3, 3}, {12, 10, 3, 3},
  };
  for (const auto& c : int_cases) {
    SCOPED_TRACE(testing::Message() << "intlim(" << c.v << ", " << c.lo << ", " << c.hi << ")");
    EXPECT_EQ(intlim(c.v, c.lo, c.hi), c.want);
    // The same rows serve the float version. These small integers convert to float exactly, so an
    // exact comparison holds.
    EXPECT_EQ(fltlim(static_cast<float>(c.v), static_cast<float>(c.lo), static_cast<float>(c.hi)),
              static_cast<float>(c.want));
  }
  EXPECT_EQ(intrange(5, 5, 10), 1);
  EXPECT_EQ(intrange(10, 5, 10), 1);
  EXPECT_EQ(intrange(11, 5, 10), 0);
  // Reversed bounds contain nothing: 7 is neither at least 10 nor at most 5.
  EXPECT_EQ(intrange(7, 10, 5), 0);
}

TEST(UtilLimits, FltrangeIsInclusiveAndRefusesNaNAndReversedBounds) {
  EXPECT_EQ(fltrange(5.0f, 5.0f, 10.0f), 1);
  EXPECT_EQ(fltrange(10.0f, 5.0f, 10.0f), 1);
  EXPECT_EQ(fltrange(10.001f, 5.0f, 10.0f), 0);
  EXPECT_EQ(fltrange(7.0f, 10.0f, 5.0f), 0);
  // A NaN on either side must give 0. A check for "below lo or above hi" would be false for NaN
  // and let it through as in range.
  EXPECT_EQ(fltrange(kNaN, 5.0f, 10.0f), 0);
  EXPECT_EQ(fltrange(7.0f, kNaN, 10.0f), 0);
}

TEST(UtilLimits, MaximaMinimaAndLengths) {
  EXPECT_EQ(intmax2(-3, 2), 2);
  EXPECT_EQ(fltmax2(-3.0f, 2.0f), 2.0f);
  EXPECT_EQ(fltmin2(-3.0f, 2.0f), -3.0f);
  EXPECT_EQ(fltmax3(1.0f, 7.0f, 3.0f), 7.0f);
  EXPECT_EQ(fltmax3(1.0f, 3.0f, 7.0f), 7.0f);
  EXPECT_EQ(sqr(-3.0f), 9.0f);
  EXPECT_EQ(pythag(3.0f, 4.0f), 5.0f);
  EXPECT_EQ(pythag(-3.0f, 4.0f), 5.0f);
  EXPECT_EQ(pythag(0.0f, 0.0f), 0.0f);
  // The three-argument form: 4 + 9 + 36 = 49, whose root is exactly 7.
  EXPECT_EQ(pythag(2.0f, 3.0f, 6.0f), 7.0f);
  EXPECT_TRUE(std::isnan(pythag(kNaN, 1.0f)));
}

// interp holds the nearer end's y outside the two points, while extrap carries the line on. On the
// falling line the slope is -10, so x = 12 gives 100 - 120 = -20 from extrap and 0 from interp.
// Equal abscissae would divide by zero, so both return the mean of the y values, 15, whatever x
// is.
TEST(UtilInterp, LimitedAndUnlimitedLines) {
  struct {
    const char* name;
    float x1, y1, x2, y2, x;
    float want_interp, want_extrap;
  } cases[] = {
      {"inside", 0, 0, 10, 100, 2.5f, 25, 25},
      {"beyond the far end", 0, 0, 10, 100, 20, 100, 200},
      {"before the near end", 0, 0, 10, 100, -5, 0, -50},
      {"falling line", 0, 100, 10, 0, 12, 0, -20},
      {"equal abscissae give the mean", 3, 10, 3, 20, 99, 15, 15},
      {"equal abscissae at the point", 3, 10, 3, 20, 3, 15, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(interp(c.x1, c.y1, c.x2, c.y2, c.x), c.want_interp);
    EXPECT_FLOAT_EQ(extrap(c.x1, c.y1, c.x2, c.y2, c.x), c.want_extrap);
  }
}

// Both ends are legal results, so a value that lands on an end stays there. 540 less one span of
// 360 is 180 and is kept, while -540 plus one span is -180. Values from above can thus end on hi
// and values from below on lo, and an empty span returns the input unchanged.
TEST(UtilWrap, DobwrapKeepsBothEnds) {
  struct {
    double in, lo, hi, want;
  } cases[] = {
      {190, -180, 180, -170}, {-540, -180, 180, -180}, {540, -180, 180, 180},
      {180, -180, 180, 180},  {-180, -180, 180, -180}, {181, -180, 180, -179},
      {17.25, 5, 5, 17.25},   {-1e9, 5, 5, -1e9},
      // Far out: the same as adding or subtracting one span at a time would give.
      {360.0 * 20 + 10, -180, 180, 10}, {360.0 * 20 + 180, -180, 180, 180},
      {-360.0 * 20 - 180, -180, 180, -180}, {-360.0 * 20 - 170, -180, 180, -170},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dobwrap(" << c.in << ", " << c.lo << ", " << c.hi << ")");
    EXPECT_DOUBLE_EQ(dobwrap(c.in, c.lo, c.hi), c.want);
  }
}

TEST(UtilWrap, FltwrapKeepsHiAndFinishesForAnyValue) {
  // 720 comes down to 360 and stops there, while -360 comes up to 0; 725 needs two spans to reach
  // 5.
  struct {
    float in, lo, hi, want;
  } cases[] = {
      {360, 0, 360, 360}, {0, 0, 360, 0},       {-90, 0, 360, 270}, {725, 0, 360, 5},
      {720, 0, 360, 360}, {-360, 0, 360, 0},    {12, 7, 7, 12},     {400, -180, 180, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fltwrap(" << c.in << ", " << c.lo << ", " << c.hi << ")");
    EXPECT_FLOAT_EQ(fltwrap(c.in, c.lo, c.hi), c.want);
  }
  // At 1e30 neighbouring floats lie much further apart than 360, so subtracting one span changes
  // nothing and a loop doing that would never end. The exact remainder means little here, so only
  // the range is checked.
  for (float huge : {1e30f, -1e30f, 3.4e38f, -3.4e38f, 1e9f}) {
    SCOPED_TRACE(huge);
    const float v = fltwrap(huge, 0.0f, 360.0f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 360.0f);
  }
  EXPECT_TRUE(std::isnan(fltwrap(kNaN, 0.0f, 360.0f)));
  EXPECT_TRUE(std::isnan(dobwrap(std::nan(""), -180.0, 180.0)));
  EXPECT_TRUE(std::isinf(fltwrap(INFINITY, 0.0f, 360.0f)));
}

TEST(UtilWrap, FltwrapWorksInSinglePrecision) {
  // A grey ramp stepping by 0.1 through 0..0.9: 0.8 + 0.1 rounds to just above 0.9 in single
  // precision and wraps to almost 0 instead of staying at 0.9.
  float g = 0.0f;
  // The sum has to be accumulated step by step: the rounding gathered on the way is what pushes
  // the ninth step past 0.9.
  for (int i = 0; i < 8; i++) g = fltwrap(g + 0.1f, 0.0f, 0.9f);
  EXPECT_NEAR(g, 0.8f, 1e-6f);
  g = fltwrap(g + 0.1f, 0.0f, 0.9f);
  EXPECT_GT(g, 0.0f);
  EXPECT_LT(g, 1e-6f);
}

// Integer ends are two distinct values, so the span is hi - lo + 1, here 36: 0 becomes 36 and 37
// becomes 1. With bounds 10 and 9 that span is 0 and the input is returned. INT_MAX is 36 x
// 59652323 + 19, hence 19.
TEST(UtilWrap, IntwrapOverRunwayNumbers) {
  struct {
    int in, lo, hi, want;
  } cases[] = {
      {0, 1, 36, 36},   {36, 1, 36, 36}, {37, 1, 36, 1},  {53, 1, 36, 17}, {1, 1, 36, 1},
      {-36, 1, 36, 36}, {5, 10, 9, 5},   {5, 10, 2, 5},   // zero and reversed spans: unchanged
      {INT_MAX, 1, 36, 19}, {INT_MIN, 1, 36, 16},          // no overflow at the int limits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "intwrap(" << c.in << ", " << c.lo << ", " << c.hi << ")");
    EXPECT_EQ(intwrap(c.in, c.lo, c.hi), c.want);
  }
}

// Adding 0.5 to 0.49999997 in single precision rounds to 1, so simply adding a half and truncating
// would give 1 instead of 0. Converting an out-of-range float to int is undefined in C++, so large
// values must be limited first; NaN gives 0.
TEST(UtilRound, HalvesAwayFromZeroAndSaturates) {
  struct {
    float in;
    int want;
  } cases[] = {
      {2.5f, 3},       {-2.5f, -3},       {0.49999997f, 0}, {0.5f, 1},   {-0.5f, -1},
      {-1.5f, -2},     {3.0f, 3},         {1.49f, 1},       {-0.0f, 0},  {kNaN, 0},
      {1e10f, INT_MAX}, {-1e10f, INT_MIN}, {INFINITY, INT_MAX}, {-INFINITY, INT_MIN},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "intround(" << c.in << ")");
    EXPECT_EQ(intround(c.in), c.want);
  }
}

TEST(UtilText, IntToStrBothForms) {
  struct {
    int num, min_len, show_sign;
    const char* want;
  } cases[] = {
      {7, 3, 0, "007"},          {-5, 3, 1, "-005"},         {0, 3, 1, "+000"},
      {0, 1, 0, "0"},            {-42, 1, 0, "-42"},         {5, 2, 1, "+05"},
      {123456, 2, 0, "123456"},  {12, 0, 0, "12"},           {3, 15, 0, "0000000003"},
      {2147483647, 1, 0, "2147483647"}, {INT_MIN, 1, 0, "-2147483648"},
      {INT_MIN, 1, 1, "-2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    // Twelve bytes just hold the longest result, a sign, ten digits and the terminator. min_len
    // counts digits without the sign, and the request for 15 yields only ten, which keeps it
    // within this buffer.
    char buf[12];
    int_to_str(c.num, buf, c.min_len, c.show_sign);
    EXPECT_STREQ(buf, c.want);
    // The old content shows that the string form replaces its target and does not append.
    std::string s = "stale";
    int_to_str(c.num, &s, c.min_len, c.show_sign);
    EXPECT_EQ(s, c.want);
  }
  EXPECT_EQ(int_to_chr(7), '7');
  EXPECT_EQ(int_to_chr(10), '0');
  EXPECT_EQ(int_to_chr(-1), '0');
}

// Each character is worth its place: "+500" is 1 x 1000 + 500 = 1500, and "-500" is -1000 + 500 =
// -500. Empty text, a foreign character or ten digits give -1.
TEST(UtilText, StrToIntCountsSignsInTheirPlace) {
  struct {
    const char* text;
    int want;
  } cases[] = {
      {"+500", 1500},     {"-500", -500},          {"49000", 49000},  {"0", 0},
      {"123456789", 123456789}, {"1234567890", -1}, {"", -1},        {"12a", -1},
      {" 12", -1},        {"1-1", 91},  // 100 - 10 + 1: a sign counts in its place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(str_to_int(c.text), c.want);
    EXPECT_EQ(str_to_int(std::string(c.text)), c.want);
  }
  EXPECT_EQ(str_to_int(static_cast<const char*>(nullptr)), -1);
  // Empty text passes this check although str_to_int returns -1 for it, so a true result does not
  // promise a usable number.
  EXPECT_TRUE(str_is_int(""));
  EXPECT_TRUE(str_is_int("+-09"));
  EXPECT_FALSE(str_is_int("1.5"));
  EXPECT_EQ(chr_to_int('+'), 1);
  EXPECT_EQ(chr_to_int('-'), -1);
  EXPECT_EQ(chr_to_int('9'), 9);
  EXPECT_EQ(chr_to_int('x'), 0);
}

TEST(UtilRandom, DrawsFromTheProjectGenerator) {
  // The generator's first draws are 41, 18467, 6334, 26500, 19169.
  PLAT_rand_reset();
  EXPECT_EQ(int_rand(5, 5), 5);  // no draw
  // Each call with a real range uses up one draw, so adding or reordering calls shifts every later
  // expectation. The range counts both ends, 100 values here, and the product is truncated.
  EXPECT_EQ(int_rand(0, 99), 0);     // 41 * 100 / 32768
  EXPECT_EQ(int_rand(0, 99), 56);    // 18467 * 100 / 32768
  EXPECT_EQ(int_rand(10, 109), 29);  // 10 + 6334 * 100 / 32768

  // Ranges above about 65,000 overflow 32-bit arithmetic; the results follow the formula.
  PLAT_rand_reset();
  // Discards the 41, so the next call works with 18467, whose product with 1000001 does not fit in
  // 32 bits.
  PLAT_rand();
  EXPECT_EQ(int_rand(0, 1000000), 563568);  // 18467 * 1000001 / 32768
  EXPECT_EQ(int_rand(0, 1000000), 193298);  // 6334 * 1000001 / 32768
  PLAT_rand_reset();
  // The full int range has 2^32 values, and 2^32 / 32768 = 131072 for each unit drawn.
  EXPECT_EQ(int_rand(INT_MIN, INT_MAX), INT_MIN + 41 * 131072);

  PLAT_rand_reset();
  // The float version divides by 32767, not 32768, so the largest draw reaches the upper bound
  // itself.
  EXPECT_EQ(flt_rand(0.0f, 32767.0f), 41.0f);
  EXPECT_NEAR(flt_rand(10.0f, 20.0f), 15.635853f, 1e-5f);  // 10 + 18467 * 10 / 32767
  PLAT_rand_reset();
}

TEST(UtilRandom, SeededDrawsReadTheRatioTableAndDrawNothing) {
  // The table is shared by the whole program, so the three entries changed here are put back at
  // the end. The checks between must stay EXPECT: a failing ASSERT would return early and leave
  // the table altered.
  const float saved[3] = {randrat[0], randrat[3875], randrat[9999]};
  randrat[0] = 0.0f;
  randrat[3875] = 0.5f;
  randrat[9999] = 0.9999f;
  // Starting from a fresh generator is what lets the later check for 41 prove that the seeded
  // calls took no draw.
  PLAT_rand_reset();
  EXPECT_EQ(int_seedrand(0, 255, 3875), 128);         // 256 x 0.5
  EXPECT_EQ(int_seedrand(0, 255, 13875), 128);        // the seed counts modulo 10000
  EXPECT_EQ(int_seedrand(0, 255, 9999), 255);         // trunc(256 x 0.9999) = 255.97...
  EXPECT_EQ(int_seedrand(10, 19, 4294960000u), 10);   // 4294960000 mod 10000 = 0
  EXPECT_EQ(int_seedrand(INT_MIN, INT_MAX, 3875), 0);  // INT_MIN + 2^32 x 0.5, no overflow
  EXPECT_EQ(PLAT_rand(), 41) << "no draw from the generator";
  randrat[0] = saved[0];
  randrat[3875] = saved[1];
  randrat[9999] = saved[2];
  PLAT_rand_reset();
}

}  // namespace
