// Snapshots of an aircraft: the byte encodings, the flag word, a saved record byte for byte, the
// state put back between two records for each kind of aircraft, and the records refused.
#include "sim/snapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/snap_struct.h"
#include "core/util.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/world/region_shift.h"
#include "shell/macibm_init.h"
#include "sim/stg_struct.h"
#include "tests/sim/snapshot_fixture.h"
#include "tests/support/call_record.h"

namespace {

using snapshot_fixture::SnapshotTest;

// ---- encodings ------------------------------------------------------------------------------------

TEST(SnapshotEncoding, BytesOfValuesAtAndBeyondTheirScales) {
  // One row drives either encoder: is_signed picks snap_byte_signed or snap_byte_unsigned, and
  // byte is the exact result expected, with no tolerance.
  struct snp_t_case {
    const char* name;
    bool is_signed;
    float value, scale;
    int byte;
  };
  const float nan = std::nanf("");
  // Traced by hand: code 6 gives 6 / 127 * 255 = 12.05, so 12; 55 of 110 gives 127.5, which rounds
  // up to 128; the barometer gives (-0.08 + 1) * 127.5 = 117.3, so 117; -120 of 100 gives (-1.2 +
  // 1) * 127.5 = -25.5, held at 0. The rows with a zero, negative, NaN or infinite scale expect 0.
  // An infinite value over a good scale goes to the end of the range on its own side, while a NaN
  // value gives 0.
  const snp_t_case cases[] = {
      {"N1 past full scale saturates", false, 120.0f, 110.0f, 255},
      {"a reverse throttle is below the unsigned range", false, -0.3f, 2.0f, 0},
      {"-120 deg C is below the signed range", true, -120.0f, 100.0f, 0},
      {"signed zero: 127.5 away from zero", true, 0.0f, 1.0f, 128},
      {"barometer 29.92 less 30", true, 29.92f - 30.0f, 1.0f, 117},
      {"failure code 6", false, 6.0f, 127.0f, 12},
      {"failure code 1", false, 1.0f, 127.0f, 2},
      {"half a scale", false, 55.0f, 110.0f, 128},
      {"full signed scale", true, 5000.0f, 5000.0f, 255},
      {"unsigned scale of 0", false, 1.0f, 0.0f, 0},
      {"unsigned scale below 0", false, 1.0f, -2.0f, 0},
      {"signed scale below 0", true, 1.0f, -2.0f, 0},
      {"signed scale NaN", true, 1.0f, nan, 0},
      {"unsigned scale infinite", false, 1.0f, INFINITY, 0},
      {"unsigned NaN", false, nan, 1.0f, 0},
      {"signed NaN", true, nan, 1.0f, 0},
      {"unsigned infinite", false, INFINITY, 1.0f, 255},
      {"signed minus infinite", true, -INFINITY, 1.0f, 0},
  };
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    const int b = c.is_signed ? snap_byte_signed(c.value, c.scale)
                              : snap_byte_unsigned(c.value, c.scale);
    EXPECT_EQ(b, c.byte);
  }
}

TEST(SnapshotEncoding, DecodingAndFailureCodes) {
  snap_struct a{}, b{};
  a.byt_dat[58] = b.byt_dat[58] = 117;
  // The last argument of 1 asks for the signed form: 117 / 127.5 - 1 = -0.0824, and adding the 30
  // taken off before coding gives 29.918. Both records hold the same byte, so the ratio of 0.5 has
  // no effect here.
  EXPECT_NEAR(reco_data(a, b, 0.5f, 58, 1) + 30.0f, 29.918f, 0.001f);
  // Every failure code comes back through its byte unchanged.
  for (int code = 0; code <= 127; ++code) {
    SCOPED_TRACE(code);
    // One byte step is 127 / 255, about half a code, so the coding error is at most a quarter of a
    // code and rounding to an integer recovers the code. A scale above 255 could not promise this.
    a.byt_dat[116] = static_cast<unsigned char>(snap_byte_unsigned(float(code), 127.0f));
    EXPECT_EQ(intround(reco_data(a, a, 0.0f, 116, 0) * 127.0f), code);
  }
  // The compass blends linearly, the courses the shorter way round.
  a.byt_dat[27] = static_cast<unsigned char>(snap_byte_unsigned(350.0f, 360.0f));
  b.byt_dat[27] = static_cast<unsigned char>(snap_byte_unsigned(10.0f, 360.0f));
  // The headings are stored as bytes 248 and 7. The linear blend meets in the middle at 127.5 /
  // 255 * 360 = 180, on the far side of the circle. The shorter way runs from 350.1 to 369.9 and
  // meets at 360, which is expected as 360 and not as 0.
  EXPECT_NEAR(reco_data(a, b, 0.5f, 27, 0) * 360.0f, 180.0f, 1.0f);
  EXPECT_NEAR(reco_data_360(a, b, 0.5f, 27), 360.0f, 1.0f);
  a.byt_dat[44] = 250;  // 352.94 degrees
  b.byt_dat[44] = 5;    // 7.06 degrees
  // The short way from 352.94 to 7.06 is +14.12 degrees. A quarter of it gives 352.94 + 3.53 =
  // 356.47. At ratio 1.5 the sum is 352.94 + 21.18 = 374.12, which has to come back as 14.12.
  EXPECT_NEAR(reco_data_360(a, b, 0.25f, 44), 356.4706f, 0.001f);
  EXPECT_NEAR(reco_data_360(a, b, 1.5f, 44), 14.1176f, 0.001f) << "extrapolated and wrapped";
}

TEST_F(SnapshotTest, MaximumFuelFlowByEngineKind) {
  veh_struct& v = veh[3];
  // The three maxima below are all different, so the result of each row shows which of them was
  // multiplied by the 0.5 set here.
  v.SFC_max[1] = 0.5f;
  v.rock_max_opt = 4.0f;
  v.thrust_max = 6.0f;
  v.power_max = 8.0f;
  struct snp_t_case {
    const char* name;
    int engn_type;
    float burner_inc;
    float flow;
  };
  // The rocket kinds expect 0.5 * 4 = 2, the jet 0.5 * 6 = 3, and the afterburning jet 3 * (1 + 2)
  // = 9. The piston row also sets burner_inc to 2 yet expects a plain 0.5 * 8 = 4, so the increase
  // must not leak into other kinds. An unknown kind gets a small positive flow instead of 0.
  const snp_t_case cases[] = {
      {"rocket", 6, 0.0f, 2.0f},          {"tip rocket", 7, 0.0f, 2.0f},
      {"jet", 4, 0.0f, 3.0f},             {"jet with afterburner", 5, 2.0f, 9.0f},
      {"piston", 0, 2.0f, 4.0f},          {"turboprop on the shaft", 8, 0.0f, 4.0f},
      {"no known kind", 9, 0.0f, 0.001f},
  };
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    v.engn[1].engn_type = c.engn_type;
    v.burner_inc = c.burner_inc;
    EXPECT_FLOAT_EQ(snap_max_fuel_flow(3, 1), c.flow);
  }
  // An engine of no known kind scales its fuel-flow byte by 1.001.
  flt[3].engn[1].FF_kgs = 1.001f;
  // This part relies on the loop's last row having left engine 1 with type 9. The byte's scale is
  // the maximum flow plus one, 0.001 + 1, so a flow of 1.001 fills the byte and a fifth of that
  // gives 51. Fuel-flow bytes start at 92, one per engine, hence 92 + 1.
  snap_struct s;
  snap_save(&s, 3);
  EXPECT_EQ(s.byt_dat[92 + 1], 255);
  flt[3].engn[1].FF_kgs = 1.001f * 0.2f;
  snap_save(&s, 3);
  EXPECT_EQ(s.byt_dat[92 + 1], 51);
}

// ---- the flag word --------------------------------------------------------------------------------

// The radios pack as NAV * 1000 + ADF; a frequency far outside any band (from a file or a
// datagram) still packs, wrapped to 32 bits, without overflowing the arithmetic.
TEST_F(SnapshotTest, RadioFrequenciesPackWhateverTheirValues) {
  snapshot_fixture::set_golden_state(0);
  snap_struct r{};
  snap_save(&r, 0);
  EXPECT_EQ(r.radio_frqs[0], 11170 * 1000 + 210);
  EXPECT_EQ(r.radio_frqs[1], 10890 * 1000 + 350);
  // Nfreq[2] and Nfreq[3] keep 210 and 350 from the golden state, so just the multiplied half of
  // each word becomes extreme.
  nav.Nfreq[0] = std::numeric_limits<int>::max();
  nav.Nfreq[1] = std::numeric_limits<int>::min();
  snap_save(&r, 0);
  // The expectation is multiplied in 64 bits and then narrowed, because the same product in int
  // would be signed overflow, which is undefined. Modulo 2^32 the multiple of 2^31 drops out: the
  // largest int leaves -1000 + 210 = -790, and the smallest leaves 350.
  EXPECT_EQ(r.radio_frqs[0],
            static_cast<std::int32_t>(std::int64_t{std::numeric_limits<int>::max()} * 1000 + 210));
  EXPECT_EQ(r.radio_frqs[1],
            static_cast<std::int32_t>(std::int64_t{std::numeric_limits<int>::min()} * 1000 + 350));
}

TEST_F(SnapshotTest, EachFlagOwnsItsBit) {
  // The accessor returns a reference, so the same row can set the field, clear it and read it back
  // after a recall. It looks the field up at each call, which keeps it valid if a list inside the
  // slot is replaced in between.
  struct snp_t_flag {
    int bit;
    std::function<int&()> field;
  };
  const std::vector<snp_t_flag> flags = {
      {29, []() -> int& { return nav.has_dme[0]; }},
      {28, []() -> int& { return nav.has_dme[1]; }},
      {27, []() -> int& { return ren.night_vision_on; }},
      {26, []() -> int& { return flt[3].onground_any; }},
      {25, []() -> int& { return flt[3].onground_all; }},
      {24, []() -> int& { return flt[3].smoking; }},
      {23, []() -> int& { return flt[3].is_dumping_water; }},
      {22, []() -> int& { return flt[3].stall_warning; }},
      {21, []() -> int& { return flt[3].gear_handle; }},
      {20, []() -> int& { return flt[3].engn[0].burning_fuel; }},
      {19, []() -> int& { return flt[3].engn[1].burning_fuel; }},
      {18, []() -> int& { return flt[3].engn[2].burning_fuel; }},
      {17, []() -> int& { return flt[3].engn[3].burning_fuel; }},
      {16, []() -> int& { return flt[3].engn[0].burner_on; }},
      {15, []() -> int& { return flt[3].engn[1].burner_on; }},
      {14, []() -> int& { return flt[3].engn[2].burner_on; }},
      {13, []() -> int& { return flt[3].engn[3].burner_on; }},
      {12, []() -> int& { return flt[3].nav_lite; }},
      {11, []() -> int& { return flt[3].bea_lite; }},
      {10, []() -> int& { return flt[3].str_lite; }},
      {9, []() -> int& { return flt[3].lan_lite; }},
      {8, []() -> int& { return flt[3].tax_lite; }},
      {7, []() -> int& { return nav.ovr_OM; }},
      {6, []() -> int& { return nav.ovr_MM; }},
      {5, []() -> int& { return nav.ovr_IM; }},
      {4, []() -> int& { return nav.km_is_mach; }},
      {3, []() -> int& { return nav.loc_is_back; }},
      {2, []() -> int& { return stg.BB_pullup; }},
      {1, []() -> int& { return stg.ann_code[0]; }},
      {0, []() -> int& { return stg.ann_code[1]; }},
  };
  // A row lost from the table would otherwise pass unnoticed in the single-bit loop, so the count
  // is tied to the 30 bits of the mask checked further down.
  ASSERT_EQ(flags.size(), 30u);
  snap_struct s;
  snap_save(&s, 3);
  // The word has to start at 0, or the equality tests in the loop could not be put down to the one
  // field just set.
  EXPECT_EQ(s.int_sit, 0u);
  for (const snp_t_flag& f : flags) {
    SCOPED_TRACE(f.bit);
    f.field() = 1;
    snap_save(&s, 3);
    // Equality with a single shifted bit checks two things at once: the field reaches its own bit,
    // and it sets no other. The field is cleared again afterwards so that the next row also starts
    // from an empty word.
    EXPECT_EQ(s.int_sit, 1u << f.bit);
    f.field() = 0;
  }

  // Everything on: bits 30 and 31 stay clear.
  for (const snp_t_flag& f : flags) f.field() = 1;
  snap_save(&s, 3);
  EXPECT_EQ(s.int_sit, 0x3FFFFFFFu);

  // A record of slot 3 recalled puts the aircraft's flags back, and leaves the user's cockpit
  // (bits 29 to 27 and 7 to 0) as it stands, whatever the record holds.
  for (const snp_t_flag& f : flags) f.field() = 0;
  // Type 1 is the kind whose position and motion a recall leaves alone, as
  // AiAircraftKeepsItsMotionButTakesTheRest checks. The record in s still has all 30 flags on from
  // the save above, while the fields have just been cleared.
  flt[3].update_type = 1;
  snap_recall(s, s, 0.5f);
  for (const snp_t_flag& f : flags) {
    SCOPED_TRACE(f.bit);
    const bool cockpit = f.bit >= 27 || f.bit <= 7;
    // A cockpit field that comes back as 1 here would mean that another aircraft's record had
    // overwritten the user's panel.
    EXPECT_EQ(f.field(), cockpit ? 0 : 1);
  }
}

// ---- a whole record -------------------------------------------------------------------------------

TEST_F(SnapshotTest, GoldenRecordOfAStateSetInCode) {
  snapshot_fixture::set_golden_state(0);

  // The expected record, field by field at its documented offsets; padding as the caller left it.
  unsigned char want[260];
  // The record passed to snap_save gets the same 0xAB fill. The fields end at 136 + 122 = 258, so
  // offsets 258 and 259 are tail padding and must still read 0xAB after the save.
  std::memset(want, 0xAB, sizeof want);
  const float times[2] = {43200.5f, 812.25f};
  const double pos[3] = {34.5, -117.5, 1523.5};
  const float vel_angs[9] = {1.5f, -2.5f, 3.5f, 4.0f, -5.0f, 6.0f, 7.5f, 271.0f, -33.0f};
  // In order: jettisonable mass, fixed mass, three fuel tanks, indicated airspeed, height above
  // ground, then the three cockpit settings for airspeed, radar altitude and altitude. Those last
  // three come from nav and not from the aircraft slot.
  const float hi[10] = {10.0f, 90.0f, 100.0f, 50.0f, 25.0f, 120.0f, 300.0f, 110.0f, 200.0f, 5500.0f};
  const std::int32_t radios[2] = {11170 * 1000 + 210, 10890 * 1000 + 350};
  // These are the seven flags that set_golden_state turns on: has_dme[0], onground_any,
  // gear_handle, fuel burning in engine 0, burner on in engine 3, nav_lite and ann_code[1]. Engine
  // flags run downwards, so engine 0 burning is bit 20 and engine 3's burner is bit 13.
  const std::uint32_t flags = (1u << 29) | (1u << 26) | (1u << 21) | (1u << 20) | (1u << 13) |
                              (1u << 12) | (1u << 0);
  const float boats[4] = {1000.0f, 3000.0f, -2000.0f, -4000.0f};
  // Each offset is the previous one plus the size of its block: 8 bytes of times, 24 of position,
  // 36 of velocities and angles, 40 of hi_defs, 8 of radios, 4 of flags and 16 of ship positions,
  // which puts the byte area at 136. A field added or moved in the record shifts everything after
  // it.
  std::memcpy(want + 0, times, sizeof times);
  std::memcpy(want + 8, pos, sizeof pos);
  std::memcpy(want + 32, vel_angs, sizeof vel_angs);
  std::memcpy(want + 68, hi, sizeof hi);
  std::memcpy(want + 108, radios, sizeof radios);
  std::memcpy(want + 116, &flags, sizeof flags);
  std::memcpy(want + 120, boats, sizeof boats);
  // Bytes by hand: unsigned round(v / s * 255), signed round((v / s + 1) * 127.5), halves up.
  unsigned char* b = want + 136;
  std::memset(b, 0, SNAP_BYTES);
  // These bytes hold signed values that are 0 in the golden state. Zero sits in the middle of the
  // signed range, at 127.5, and rounds up to 128, so a cleared field does not save as a cleared
  // byte.
  for (int k : {2, 11, 23, 24, 25, 26, 30, 32, 33, 34, 37, 38, 48, 49, 50, 51, 57}) b[k] = 128;
  // Byte 0 marks the record as filled; a recall refuses a record where it is 0. Byte 1 holds the
  // slot number that the recall writes to.
  b[0] = 1;
  b[1] = 0;
  b[3] = 255;  // roll input 1
  b[4] = 0;    // yaw input -1
  b[5] = 128;  // flap handle requested 0.5
  b[6] = 51;   // flap handle 0.2
  b[7] = 255;  // flaps 1
  for (int g = 0; g < 5; ++g) b[13 + g] = 255;  // gear down
  b[27] = 64;   // compass 90 of 360: 63.75
  b[28] = 51;   // Mach 0.4 of 2
  b[29] = 153;  // 1000 fpm of 5000: 1.2 * 127.5
  b[31] = 140;  // 1 g of 10: 1.1 * 127.5 = 140.25
  b[35] = 191;  // nose wheel 45 of 90: 1.5 * 127.5 = 191.25
  b[36] = 2;
  b[40] = 11;
  // A mode is stored as its raw low eight bits, so 300 is saved as 44. A mode above 255 does not
  // survive a round trip.
  b[41] = 300 & 0xFF;
  b[44] = 128;  // course 180
  b[47] = 128;  // DME 50 of 100
  b[52] = 1;
  b[53] = 2;
  b[54] = 3;
  b[56] = 255;  // heading bug 360
  b[58] = 117;  // 29.92 inHg
  b[59] = 147;  // 15 deg C of 100: 1.15 * 127.5 = 146.625
  // From here to byte 115 each engine value takes four neighbouring bytes, one per engine. The
  // golden state gives values to engine 0 alone, so every fourth byte is set and the bytes of
  // engines 1 to 3 stay 0. Many scales are the aircraft's limit plus one, which keeps the divisor
  // above zero even where the limit is 0, as for EPR_max.
  b[60] = 128;  // throttle 1 of 1 + 1
  b[64] = 128;  // propeller 127.5 of 254 + 1
  b[68] = 255;  // mixture 1
  b[72] = 255;  // N1 110
  b[76] = 128;  // N2 55 of 110
  b[80] = 255;  // manifold 30 of 29 + 1
  b[92] = 64;   // fuel flow 0.5 of 0.5 * 2 + 1
  b[96] = 128;  // ITT 450 of 899 + 1
  b[104] = 128; // blade pitch 15 of 29 + 1
  b[112] = 26;  // induced velocity 35 of 350: 25.5
  b[116] = 12;  // failure code 6
  b[117] = 2;   // code 1
  b[118] = 255; // code 127
  b[120] = 64;  // ship 0 heading 90: 63.75
  b[121] = 191; // ship 1 heading 270: 191.25

  snap_struct s;
  std::memset(&s, 0xAB, sizeof s);
  snap_save(&s, 0);
  const unsigned char* got = reinterpret_cast<const unsigned char*>(&s);
  for (int k = 0; k < 260; ++k) EXPECT_EQ(got[k], want[k]) << "offset " << k;

  // The standby element is saved when the panel loop has the standby instrument selected.
  ins_emer01 = 1;
  snap_save(&s, 0);
  EXPECT_EQ(s.hi_defs[5], 99.0f);
  EXPECT_EQ(s.byt_dat[29], 128);
}

TEST_F(SnapshotTest, SavingAnotherSlotStillTakesTheCockpitValues) {
  snapshot_fixture::set_golden_state(0);
  snap_struct user, other;
  snap_save(&user, 0);
  // Copying the whole slot makes the aircraft's own flags equal too, so the complete flag word can
  // be compared below and not just its cockpit bits.
  flt[3] = flt[0];
  snap_save(&other, 3);
  EXPECT_EQ(other.byt_dat[1], 3);
  for (int k : {7, 8, 9}) EXPECT_EQ(other.hi_defs[k], user.hi_defs[k]) << k;
  EXPECT_EQ(other.radio_frqs[0], user.radio_frqs[0]);
  EXPECT_EQ(other.int_sit, user.int_sit);
  for (int k = 36; k < 60; ++k) EXPECT_EQ(other.byt_dat[k], user.byt_dat[k]) << k;
}

TEST_F(SnapshotTest, SteeringIndexOutsideTheGearSavesNoSteering) {
  snapshot_fixture::set_golden_state(3);
  flt[3].update_type = 1;
  // One index below the list, one just past it and one far beyond it. The saved byte must be the
  // marker SNAP_STEER_NONE, so that a recall can tell that there is no steering angle to write.
  for (int steer : {-1, 10, 1000}) {
    SCOPED_TRACE(steer);
    veh[3].gear_steer_EN = steer;
    snap_struct s;
    snap_save(&s, 3);
    EXPECT_EQ(s.byt_dat[35], SNAP_STEER_NONE);
    // This is a copy and not a reference; a reference would follow whatever the recall writes, and
    // the comparison could never fail.
    const auto gear_before = flt[3].gear;
    snap_recall(s, s, 0.5f);
    for (size_t g = 0; g < gear_before.size(); ++g)
      EXPECT_EQ(flt[3].gear[g].tire_steer, gear_before[g].tire_steer) << g;
  }
  // An aircraft slot that was never loaded has no lists at all.
  veh[3].gear.clear();
  veh[3].engn.clear();
  flt[3].gear.clear();
  flt[3].engn.clear();
  snap_struct s;
  snap_save(&s, 3);
  EXPECT_EQ(s.byt_dat[35], SNAP_STEER_NONE);
  for (int g = 0; g < 5; ++g) EXPECT_EQ(s.byt_dat[13 + g], 0);
  snap_recall(s, s, 0.5f);
}

// ---- round trips ----------------------------------------------------------------------------------

TEST_F(SnapshotTest, RoundTripRestoresEveryValueWithinItsStep) {
  // Both ends of the blend are the same record, so the ratio must make no difference to the
  // result.
  for (float frac : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(frac);
    snapshot_fixture::set_round_trip_state(0);
    const flt_struct before = flt[0];
    const nav_struct nav_before = nav;
    const float baro_before = nav.baro_setting_HG[0];
    const float temp_before = con.lcl_T_cel;
    snap_struct s;
    // The padding is given a known value because the whole record is compared byte by byte with a
    // second save at the end.
    std::memset(&s, 0, sizeof s);
    snap_save(&s, 0);

    // Without the scramble, a field that the recall forgets to write would still hold its old
    // value and pass.
    snapshot_fixture::scramble(0);
    snap_recall(s, s, frac);
    const flt_struct& f = flt[0];

    // Floats carried as floats come back exactly.
    EXPECT_EQ(f.vx, before.vx);
    EXPECT_EQ(f.vz, before.vz);
    EXPECT_EQ(f.Q, before.Q);
    EXPECT_EQ(f.psi, before.psi);
    EXPECT_EQ(f.the, before.the);
    EXPECT_EQ(f.phi, before.phi);
    EXPECT_EQ(f.m_fixed, before.m_fixed);
    EXPECT_EQ(f.m_fuel[2], before.m_fuel[2]);
    EXPECT_EQ(f.ind_v_kts[0], before.ind_v_kts[0]);
    EXPECT_EQ(f.y_agl_mtr, before.y_agl_mtr);
    EXPECT_EQ(nav.alt_hold_ft_dial, nav_before.alt_hold_ft_dial);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(nav.Nfreq[k], nav_before.Nfreq[k]) << k;
    // The record carries the geographic position, not the local one, so x and z pass through a
    // conversion and back and need a tolerance. The elevation is stored directly as a double and
    // is compared exactly.
    EXPECT_NEAR(f.dob_x, before.dob_x, 1e-6);
    EXPECT_NEAR(f.dob_z, before.dob_z, 1e-6);
    EXPECT_EQ(f.dob_ele, before.dob_ele);

    // Quantised values within half a step of their scale (a whole step for the signed form,
    // whose step is twice as wide).
    struct snp_t_value {
      const char* name;
      float got, want, scale;
      bool is_signed;
    };
    // The window_ice row expects the value of frame_ice because one byte of the record feeds both
    // fields. The barometer row has a scale of 1, as what is coded is the difference from 30, not
    // the pressure itself.
    const snp_t_value values[] = {
        {"FC_ptch", f.FC_ptch, before.FC_ptch, 1.0f, true},
        {"handle_rat_act", f.handle_rat_act, before.handle_rat_act, 1.0f, false},
        {"fla1_rat", f.fla1_rat, before.fla1_rat, 1.0f, false},
        {"sbrk_rat", f.sbrk_rat, before.sbrk_rat, 1.0f, false},
        {"elev_trim", f.elev_trim, before.elev_trim, 1.0f, true},
        {"frame_ice", f.frame_ice, before.frame_ice, 1.0f, false},
        {"window_ice", f.window_ice, before.frame_ice, 1.0f, false},
        {"gear 2 dep_rat", veh[0].gear[2].dep_rat, 0.75f, 1.0f, false},
        {"gear 1 tyre", f.gear[1].tire_vrt_def_veh, before.gear[1].tire_vrt_def_veh, 1.0f, false},
        {"cyclic", f.engn[1].cyclic_ailn_disc_tilt, before.engn[1].cyclic_ailn_disc_tilt, 30.0f,
         true},
        {"ind_compass", f.ind_compass, before.ind_compass, 360.0f, false},
        {"Mach", f.Mach, before.Mach, 2.0f, false},
        {"vvi", f.ind_vvi_fpm[0], before.ind_vvi_fpm[0], 5000.0f, true},
        {"alpha", f.alpha, before.alpha, 20.0f, true},
        {"TR roll", f.ind_TR_roll_deg[0], before.ind_TR_roll_deg[0], 60.0f, true},
        {"steer", f.gear[0].tire_steer, before.gear[0].tire_steer, 90.0f, true},
        {"fd_ptch", nav.fd_ptch, nav_before.fd_ptch, 30.0f, true},
        {"OBS 1", nav.OBS_mag[1][0], nav_before.OBS_mag[1][0], 360.0f, false},
        {"dme", nav.dme_dist_nm[0], nav_before.dme_dist_nm[0], 100.0f, false},
        {"hdef", nav.hdef_dots[1][0], nav_before.hdef_dots[1][0], 2.5f, true},
        {"heading bug", nav.hdg_hold_mag[0], nav_before.hdg_hold_mag[0], 360.0f, false},
        {"vvi hold", nav.vvi_hold_fpm, nav_before.vvi_hold_fpm, 2500.0f, true},
        {"barometer", nav.baro_setting_HG[0], baro_before, 1.0f, true},
        {"temperature", con.lcl_T_cel, temp_before, 100.0f, true},
        {"throttle 0", f.engn[0].thro_ref, before.engn[0].thro_ref, 2.0f, false},
        {"N1 2", f.engn[2].N1, before.engn[2].N1, 110.0f, false},
        {"fuel flow 1", f.engn[1].FF_kgs, before.engn[1].FF_kgs, 2.0f, false},
        {"EGT 3", f.engn[3].EGT, before.engn[3].EGT, 1500.0f, false},
        {"ship heading", env.boat_psi[1], 200.0f, 360.0f, false},
    };
    for (const snp_t_value& v : values) {
      SCOPED_TRACE(v.name);
      // For example, the climb rate has a step of 5000 / 255 * 2 = 39.2, so an error of 19.6 is
      // allowed. The -1500 of the test state is coded as 89 and comes back as -1509.8. The small
      // extra term covers float rounding in proportion to the scale.
      const float step = v.scale / 255.0f * (v.is_signed ? 2.0f : 1.0f);
      EXPECT_NEAR(v.got, v.want, step * 0.5f + 1e-5f * v.scale);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.fail_stat[i], before.fail_stat[i]) << i;
    EXPECT_EQ(nav.mode_hdng, nav_before.mode_hdng);
    EXPECT_EQ(nav.ntf[1][0], nav_before.ntf[1][0]);
    EXPECT_EQ(f.engn[2].burning_fuel, 1);

    // Saved again, the recalled state gives the same record. The geographic position is worked
    // back from the local one, so it agrees to far below a millimetre rather than to the bit.
    snap_struct again;
    std::memset(&again, 0, sizeof again);
    // A decoded value has to round to the byte it came from, or a state saved and recalled
    // repeatedly would drift.
    snap_save(&again, 0);
    EXPECT_NEAR(again.lat_lon_ele[0], s.lat_lon_ele[0], 1e-9);
    EXPECT_NEAR(again.lat_lon_ele[1], s.lat_lon_ele[1], 1e-9);
    const unsigned char* x = reinterpret_cast<const unsigned char*>(&s);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(&again);
    for (int k = 0; k < 260; ++k) {
      // Offsets 8 to 23 are the latitude and longitude doubles, checked with a tolerance just
      // above. The elevation at 24 is still compared to the bit.
      if (k >= 8 && k < 24) continue;
      EXPECT_EQ(x[k], y[k]) << "offset " << k;
    }
  }
}

// ---- blending -------------------------------------------------------------------------------------

TEST_F(SnapshotTest, RecallBlendsPositionAndVelocityInTheLocalFrame) {
  using snapshot_fixture::snp_t_state_struct;
  const snp_t_state_struct a = {1000.0, 500.0, -2000.0, 50.0f, 2.0f, -10.0f, 5.0f, 30.0f, 10.0f};
  const snp_t_state_struct b = {1300.0, 540.0, -2400.0, 70.0f, -2.0f, -30.0f, 7.0f, 40.0f, 20.0f};
  // Stored where the doubles fall on a 4-byte boundary, as every other ring slot has them.
  auto ring = std::make_unique<path_struct>();
  ring->snap[1] = snapshot_fixture::saved(0, a);
  ring->snap[2] = snapshot_fixture::saved(0, b);
  // The slot is zeroed after the two saves, so any value found below must have come from the
  // records.
  snapshot_fixture::put(0, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  struct snp_t_case {
    float ratio;
    double x, y, z;
    float vx, vy, vz;
  };
  // At ratio 0.25, x is 1000 + 0.25 * 300 = 1075. At 1.5 the blend runs on past the second record
  // to 1000 + 1.5 * 300 = 1450; a ratio above 1 is not held at 1.
  const snp_t_case cases[] = {
      {0.0f, 1000.0, 500.0, -2000.0, 50.0f, 2.0f, -10.0f},
      {0.25f, 1075.0, 510.0, -2100.0, 55.0f, 1.0f, -15.0f},
      {1.0f, 1300.0, 540.0, -2400.0, 70.0f, -2.0f, -30.0f},
      {1.5f, 1450.0, 560.0, -2600.0, 80.0f, -4.0f, -40.0f},  // extrapolated
  };
  const flt_struct& f = flt[0];
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.ratio);
    snap_recall(ring->snap[1], ring->snap[2], c.ratio);
    // The chord between two points is not the arc between them: a few millimetres apart here.
    EXPECT_NEAR(f.dob_x, c.x, 0.02);
    EXPECT_NEAR(f.dob_y, c.y, 0.02);
    EXPECT_NEAR(f.dob_z, c.z, 0.02);
    EXPECT_FLOAT_EQ(f.vx, c.vx);
    EXPECT_FLOAT_EQ(f.vy, c.vy);
    EXPECT_FLOAT_EQ(f.vz, c.vz);
    // The speed is worked out from the blended components and not blended itself: at ratio 0.25 it
    // is sqrt(55^2 + 1^2 + 15^2) = 57.02.
    EXPECT_FLOAT_EQ(f.V_msc, std::sqrt(c.vx * c.vx + c.vy * c.vy + c.vz * c.vz));
  }
}

TEST_F(SnapshotTest, RecallTurnsAnglesTheShortWayAndRebuildsTheAttitude) {
  struct snp_t_case {
    const char* name;
    float the1, psi1, phi1, the2, psi2, phi2, ratio;
    float the, psi, phi;
  };
  // Traced by hand: 350 to 10 is +20, so a quarter of the way is 355; 10 to 350 is -20, so three
  // quarters of the way is -5, given as 355. Roll from 170 to -170 also goes +20, through 180, and
  // at ratio 1.5 reaches 200, which wraps to -160. A heading that lands on north is expected as
  // 360, while roll stays within 180 either side of level.
  const snp_t_case cases[] = {
      {"through north at half way", 0, 350, 0, 0, 10, 0, 0.5f, 0, 360, 0},
      {"through north a quarter of the way", 0, 350, 0, 0, 10, 0, 0.25f, 0, 355, 0},
      {"through north the other way", 0, 10, 0, 0, 350, 0, 0.75f, 0, 355, 0},
      {"pitch and roll linear", 10, 90, -20, 20, 120, 40, 0.5f, 15, 105, 10},
      {"roll through inverted", 0, 90, 170, 0, 90, -170, 0.5f, 0, 90, 180},
      {"climbing turn", 5, 350, -30, 25, 30, -10, 0.25f, 10, 360, -25},
      {"extrapolated, wrapped", 0, 340, 170, 0, 350, -170, 1.5f, 0, 355, -160},
  };
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    const snap_struct s1 = snapshot_fixture::saved(0, {0, 100, 0, 0, 0, 0, c.the1, c.psi1, c.phi1});
    const snap_struct s2 = snapshot_fixture::saved(0, {0, 100, 0, 0, 0, 0, c.the2, c.psi2, c.phi2});
    snapshot_fixture::put(0, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    flt_struct& f = flt[0];
    // The attitude caches are set to a level, north-facing state that disagrees with nearly all
    // rows, so a recall that updated the three angles but not the values derived from them would
    // fail.
    f.q[0] = 1.0f;
    f.q[1] = f.q[2] = f.q[3] = 0.0f;
    f.sin_psi = f.sin_the = f.sin_phi = 0.0f;
    f.cos_psi = f.cos_the = f.cos_phi = 1.0f;

    snap_recall(s1, s2, c.ratio);
    EXPECT_NEAR(f.the, c.the, 1e-4f);
    EXPECT_NEAR(f.psi, c.psi, 1e-4f);
    EXPECT_NEAR(f.phi, c.phi, 1e-4f);
    EXPECT_EQ(f.h_path, f.psi);
    EXPECT_EQ(f.ind_psi_mag[1], f.psi + env.mag_var) << "not wrapped";

    // The quaternion gives the same attitude back, and the cached sines and cosines follow.
    float q[4] = {f.q[0], f.q[1], f.q[2], f.q[3]};
    float psi, the, phi;
    quat_to_euler(q, &psi, &the, &phi);
    // The same direction may come back as 0 or 360, and a roll as 180 or -180. std::remainder
    // reduces the difference to within 180 degrees either side of zero, so such pairs count as
    // equal.
    EXPECT_NEAR(std::remainder(psi - c.psi, 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(the, c.the, 1e-2f);
    EXPECT_NEAR(std::remainder(phi - c.phi, 360.0f), 0.0f, 1e-2f);
    const float d = con.degtorad;
    EXPECT_NEAR(f.sin_psi, std::sin(c.psi * d), 1e-5f);
    EXPECT_NEAR(f.cos_psi, std::cos(c.psi * d), 1e-5f);
    EXPECT_NEAR(f.sin_the, std::sin(c.the * d), 1e-5f);
    EXPECT_NEAR(f.cos_the, std::cos(c.the * d), 1e-5f);
    EXPECT_NEAR(f.sin_phi, std::sin(c.phi * d), 1e-5f);
    EXPECT_NEAR(f.cos_phi, std::cos(c.phi * d), 1e-5f);
  }
}

TEST_F(SnapshotTest, BytesBlendLinearlyAndTheCompassDoesNotWrap) {
  snapshot_fixture::set_round_trip_state(0);
  flt[0].ind_compass = 350.0f;
  flt[0].engn[2].N1 = 20.0f;
  env.boat_psi[0] = 350.0f;
  snap_struct a;
  snap_save(&a, 0);
  flt[0].ind_compass = 10.0f;
  flt[0].engn[2].N1 = 100.0f;
  env.boat_psi[0] = 10.0f;
  snap_struct b;
  snap_save(&b, 0);
  // An error of one step is allowed because both ends are rounded: 20 is stored as 46 and 100 as
  // 232, which decode to 19.84 and 100.08 and blend to 59.96 at half way.
  const float n1_step = 110.0f / 255.0f;
  snap_recall(a, b, 0.5f);
  // The compass and the ship headings use the plain linear blend, so 350 and 10 meet at 180 and
  // not at north. The wide tolerance covers their step of 1.4 degrees.
  EXPECT_NEAR(flt[0].ind_compass, 180.0f, 1.0f);
  EXPECT_NEAR(env.boat_psi[0], 180.0f, 1.0f);
  EXPECT_NEAR(flt[0].engn[2].N1, 60.0f, n1_step);
  // The result of about 140 lies above the coding's full scale of 110: the limit applies when a
  // byte is written, not when two bytes are blended.
  snap_recall(a, b, 1.5f);  // extrapolated
  EXPECT_NEAR(flt[0].engn[2].N1, 140.0f, n1_step);
}

// ---- kinds of aircraft ----------------------------------------------------------------------------

TEST_F(SnapshotTest, UserAircraftIsPlacedExactlyAndTakesBothTimes) {
  using snapshot_fixture::snp_t_state_struct;
  for (int ios : {0, 1}) {
    SCOPED_TRACE(ios);
    // The user's own slot takes the clocks whether or not this destination is in use, unlike the
    // network aircraft in the next test.
    net.use_ip[17] = ios;
    mnw.locl_time = 100.0f;
    mnw.totl_time = 50.0f;
    snap_struct a = snapshot_fixture::saved(0, {10, 200, 30, 1, 2, 3, 4, 5, 6});
    mnw.locl_time = 102.0f;
    mnw.totl_time = 52.0f;
    snap_struct b = snapshot_fixture::saved(0, {10, 200, 30, 1, 2, 3, 4, 5, 6});
    // Clearing the clocks shows that both times come from the records: 100 + 0.25 * 2 = 100.5 and
    // 50 + 0.25 * 2 = 50.5.
    mnw.locl_time = mnw.totl_time = 0.0f;
    snap_recall(a, b, 0.25f);
    EXPECT_FLOAT_EQ(mnw.locl_time, 100.5f);
    EXPECT_FLOAT_EQ(mnw.totl_time, 50.5f);
  }
}

TEST_F(SnapshotTest, NetworkAircraftIsSteeredOrJumpsPastAKilometre) {
  using snapshot_fixture::snp_t_state_struct;
  struct snp_t_case {
    const char* name;
    double ex;
    int ios;
    bool jumps;
  };
  // The first two rows stand one metre either side of the 1000 m limit between steering and
  // jumping. The third repeats the first with destination 17 in use.
  const snp_t_case cases[] = {
      {"999 m: steered", 999.0, 0, false},
      {"1001 m: jumps", 1001.0, 0, true},
      {"instructor station: no time nudge", 999.0, 1, false},
  };
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    net.use_ip[17] = c.ios;
    mnw.locl_time = 1000.0f;
    flt[3].P = flt[3].Q = flt[3].R = 1.0f;
    flt[3].m_fixed = 90.0f;
    flt[3].fail_stat[0] = 6;
    // This both puts slot 3 at the sender's state and saves it, so whatever the record should
    // carry has to be set before this line. The next lines move the slot to where the receiver has
    // it, ex metres away and turned 10 degrees.
    const snap_struct s = snapshot_fixture::saved(3, {c.ex, 300, 0, 10, 0, 0, 0, 90, 0});
    snapshot_fixture::put(3, {0, 300, 0, 0, 0, 0, 0, 80, 0});
    // put writes the angles alone, so the cached sines and cosines have to be brought up to date
    // before a recall that turns the heading error into rates.
    set_attitude_trig(flt[3], con.degtorad);
    flt[3].update_type = 2;
    // The mass and the failure code now differ from the recorded 90 and 6, so the checks at the
    // end can tell whether the record's values were taken.
    const float m_fixed = flt[3].m_fixed = 7.0f;
    flt[3].fail_stat[0] = 3;
    mnw.locl_time = 900.0f;  // 100 s behind the sender
    snap_recall(s, s, 0.5f);
    const flt_struct& f = flt[3];
    if (c.jumps) {
      EXPECT_NEAR(f.dob_x, c.ex, 1e-3);
      EXPECT_NEAR(f.vx, 10.0f, 1e-3f);
    } else {
      EXPECT_NEAR(f.dob_x, 0.0, 1e-6) << "left to the network update";
      // Half of the position error is added to the recorded velocity: 10 + 0.5 * 999 = 509.5. The
      // aircraft closes the gap by flying there instead of being moved.
      EXPECT_NEAR(f.vx, 10.0f + 0.5f * c.ex, 1e-2f);
      EXPECT_NEAR(f.vy, 0.0f, 1e-2f);
      // Heading 10 degrees behind at wings level: all of it into the yaw rate.
      EXPECT_NEAR(f.R, 1.0f + 0.5f * 10.0f, 1e-3f);
      EXPECT_NEAR(f.Q, 1.0f, 1e-3f);
      EXPECT_NEAR(f.Rrad, f.R * con.degtorad, 1e-6f);
    }
    EXPECT_EQ(f.psi, 80.0f) << "attitude is left to the network update";
    // The receiver's clock is 100 s behind but moves by 1 s for this recall, so it catches up over
    // many records. With destination 17 in use, the clock, the masses and the failure codes all
    // keep their local values.
    EXPECT_FLOAT_EQ(mnw.locl_time, c.ios ? 900.0f : 901.0f);
    EXPECT_EQ(f.m_fixed, c.ios ? m_fixed : 90.0f);
    EXPECT_EQ(f.fail_stat[0], c.ios ? 3 : 6);
  }
}

TEST_F(SnapshotTest, AiAircraftKeepsItsMotionButTakesTheRest) {
  snapshot_fixture::set_golden_state(3);
  snap_struct s;
  snap_save(&s, 3);
  const double lat = s.lat_lon_ele[0];
  snapshot_fixture::scramble(3);
  // The slot gets a position and motion of its own after the scramble, and these are what must
  // survive the recall.
  snapshot_fixture::put(3, {500, 800, -700, 4, 5, 6, 1, 2, 3});
  flt[3].P = 9.0f;
  flt[3].update_type = 1;
  // The ships are shared surroundings and belong to no slot. They are cleared here to show that a
  // record of an AI slot still sets them.
  env.boat_x[0] = env.boat_psi[1] = 0.0f;
  const float t_before = mnw.totl_time = 1.0f;
  snap_recall(s, s, 0.5f);
  const flt_struct& f = flt[3];
  EXPECT_EQ(f.dob_x, 500.0);
  EXPECT_EQ(f.vx, 4.0f);
  EXPECT_EQ(f.P, 9.0f);
  EXPECT_EQ(f.psi, 2.0f);
  EXPECT_EQ(mnw.totl_time, t_before);
  // The geographic position keeps agreeing with the local one that was left alone, so the record's
  // latitude must not appear.
  EXPECT_NE(f.dob_lat, lat);
  EXPECT_EQ(f.dob_ele, 1523.5) << "the record's elevation";
  EXPECT_EQ(f.m_fixed, 90.0f);
  EXPECT_EQ(f.ind_v_kts[0], 120.0f);
  EXPECT_EQ(f.onground_any, 1);
  EXPECT_NEAR(f.fla1_rat, 1.0f, 1e-6f);
  EXPECT_NEAR(f.engn[0].N1, 110.0f, 1e-4f);
  EXPECT_EQ(f.fail_stat[0], 6);
  EXPECT_EQ(env.boat_x[0], 1000.0f);
  EXPECT_NEAR(env.boat_psi[1], 270.0f, 1.0f);
  EXPECT_EQ(f.ind_the_deg[0], 1.0f);
  // The requested speedbrake is set to the recalled actual one; otherwise the next step would
  // start moving it towards an old request.
  EXPECT_EQ(f.sbrk_rqst, f.sbrk_rat);
}

TEST_F(SnapshotTest, StandbyElementNamedAtRecall) {
  snapshot_fixture::set_golden_state(0);
  ins_emer01 = 1;
  snap_struct s;
  snap_save(&s, 0);  // the standby airspeed, 99
  // The selection changes between save and recall. The record holds one airspeed without saying
  // which element it came from, so the recall writes it to the element selected now, and element 1
  // stays at 0.
  ins_emer01 = 0;
  flt[0].ind_v_kts[0] = flt[0].ind_v_kts[1] = 0.0f;
  flt[0].ind_vvi_fpm[0] = flt[0].ind_vvi_fpm[1] = 0.0f;
  snap_recall(s, s, 0.5f);
  EXPECT_EQ(flt[0].ind_v_kts[0], 99.0f);
  EXPECT_EQ(flt[0].ind_v_kts[1], 0.0f);
  // Zero is stored as 128, which decodes to (128 / 127.5 - 1) * 5000 = 19.6, just inside the
  // tolerance.
  EXPECT_NEAR(flt[0].ind_vvi_fpm[0], 0.0f, 20.0f);  // the standby's 0, half a signed step
}

TEST_F(SnapshotTest, RegionMovesBeforeTheLocalPositionIsWorkedOut) {
  // The region load places fires and ships anew in the scenery extras.
  const auto saved_scn = std::make_unique<scn_struct>(scn);
  // The thread set-up and the call recording switched on here are undone at the end, together with
  // the scenery record, which the fixture does not put back itself.
  THREAD_Init();
  STANDIN_record(true);
  snapshot_fixture::set_golden_state(0);
  double lat0, lon0, ele0;
  xdob_latlonel_with_xyz(&lat0, &lon0, &ele0, 0.0, 1000.0, 0.0);
  snap_struct s;
  snap_save(&s, 0);
  // Three degrees of latitude are about 334 km, far enough that the loaded region has to change.
  s.lat_lon_ele[0] = lat0 + 3.0;
  s.lat_lon_ele[1] = lon0 + 0.5;
  s.lat_lon_ele[2] = 1000.0;
  const float lat_sou = env.lat_sou;
  snap_recall(s, s, 0.5f);
  EXPECT_NE(env.lat_sou, lat_sou) << "the region moved";
  EXPECT_NEAR(flt[0].dob_lat, lat0 + 3.0, 1e-6);
  EXPECT_NEAR(flt[0].dob_lon, lon0 + 0.5, 1e-6);
  // North is towards negative z, so with the old origin z would be near -334 km. A value within
  // 200 km shows that the local position was worked out after the region moved; in the opposite
  // order the aircraft would be placed relative to an origin no longer in use.
  EXPECT_LT(std::fabs(flt[0].dob_z), 200000.0) << "near the new origin";
  STANDIN_reset();
  THREAD_Cleanup();
  scn = *saved_scn;
}

TEST_F(SnapshotTest, CarriedStoresGoBackOnTheirRacks) {
  snapshot_fixture::set_golden_state(3);
  veh_struct& v = veh[3];
  // load_lists leaves the weapon and rack lists empty, so the test has to fill both before any
  // index into them is valid.
  v.wpn.assign(ACF_WATTS, wpn_struct{});
  v.watt.assign(ACF_WATTS, veh_watt_struct{});
  v.wpn[0].type = 19;  // a bomb on its rack
  v.wpn[0].free_flyer = 1;
  v.watt[0].watt_x = 2.0f;
  v.watt[0].watt_y = -1.0f;
  v.watt[0].watt_z = 0.5f;
  v.wpn[1] = v.wpn[0];  // one released and flying
  // action_mode is the one difference between the two weapons, so it alone decides which of them
  // the recall moves.
  v.wpn[1].action_mode = 1;
  v.watt[1] = v.watt[0];
  const snap_struct s = snapshot_fixture::saved(3, {100, 500, -200, 0, 0, 0, 0, 0, 0});
  // Both weapons are put far away after the save. The carried one must return to the aircraft's
  // recalled position plus its rack offset, and the released one must stay at 5000.
  for (int w : {0, 1}) v.wpn[w].x = v.wpn[w].y = v.wpn[w].z = 5000.0f;
  snapshot_fixture::put(3, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  snap_recall(s, s, 0.5f);
  // Heading north, level: the aircraft's right is east and its tail south.
  EXPECT_NEAR(v.wpn[0].x, 100.0f + 2.0f, 1e-3f);
  EXPECT_NEAR(v.wpn[0].y, 500.0f - 1.0f, 1e-3f);
  EXPECT_NEAR(v.wpn[0].z, -200.0f + 0.5f, 1e-3f);
  EXPECT_EQ(v.wpn[1].x, 5000.0f);
  EXPECT_EQ(v.wpn[1].z, 5000.0f);
}

// ---- refusals -------------------------------------------------------------------------------------

TEST_F(SnapshotTest, UnusableRecordsChangeNothing) {
  snapshot_fixture::set_golden_state(0);
  snap_struct good;
  snap_save(&good, 0);
  // The unspoiled record has to pass first, or every refusal below could have some other cause.
  ASSERT_TRUE(snap_is_usable(good));
  struct snp_t_case {
    const char* name;
    std::function<void(snap_struct&)> spoil;
    bool spoil_second;
  };
  // A fault in either record must refuse the whole recall, so some rows spoil the second one. Slot
  // 10 is the first number past the last aircraft slot, and the position rows stay finite but lie
  // outside the ranges accepted for latitude, longitude and elevation.
  const snp_t_case cases[] = {
      {"empty first", [](snap_struct& s) { s.byt_dat[0] = 0; }, false},
      {"empty second", [](snap_struct& s) { s.byt_dat[0] = 0; }, true},
      {"slot 10", [](snap_struct& s) { s.byt_dat[1] = 10; }, false},
      {"slot 255 second", [](snap_struct& s) { s.byt_dat[1] = 255; }, true},
      {"NaN latitude", [](snap_struct& s) { s.lat_lon_ele[0] = std::nan(""); }, false},
      {"latitude 91", [](snap_struct& s) { s.lat_lon_ele[0] = 91.0; }, true},
      {"longitude 190", [](snap_struct& s) { s.lat_lon_ele[1] = 190.0; }, false},
      {"elevation past 1e7 m", [](snap_struct& s) { s.lat_lon_ele[2] = -2e7; }, false},
      {"infinite mass", [](snap_struct& s) { s.hi_defs[1] = INFINITY; }, true},
      {"NaN speed", [](snap_struct& s) { s.pln_vel_angs[0] = std::nanf(""); }, false},
      {"NaN time", [](snap_struct& s) { s.lcl_tot_time[1] = std::nanf(""); }, false},
      {"infinite ship", [](snap_struct& s) { s.boat_loc[3] = -INFINITY; }, true},
  };
  snapshot_fixture::scramble(0);
  // The state is scrambled before it is captured so that it differs from the good record. A recall
  // that wrote even a few fields before refusing would then show as a changed byte.
  const snapshot_fixture::snp_t_records_struct before = snapshot_fixture::records();
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both copies are made afresh in each pass, so one row's damage does not carry over to the
    // next.
    snap_struct a = good, b = good;
    c.spoil(c.spoil_second ? b : a);
    EXPECT_FALSE(snap_is_usable(c.spoil_second ? b : a));
    snap_recall(a, b, 0.5f);
    EXPECT_TRUE(snapshot_fixture::records() == before);
  }
  snap_recall(good, good, std::nanf(""));
  EXPECT_TRUE(snapshot_fixture::records() == before) << "a NaN fraction";
  // This is the control for the whole test: if the good record changed nothing either, the
  // comparisons above would prove nothing.
  snap_recall(good, good, 0.5f);
  EXPECT_FALSE(snapshot_fixture::records() == before) << "the good record does change them";
}

}  // namespace
