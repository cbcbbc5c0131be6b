// The flight-state record's plain part is cleared and copied as bytes between slots, and the
// navigation readers append value-initialised entries; these tests hold the layout to what that
// relies on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "core/flt_struct.h"
#include "core/nav_data_struct.h"
#include "core/round_struct.h"

namespace {

std::unique_ptr<flt_struct> make_sized_flt() {
  auto f = std::make_unique<flt_struct>();
  f->engn.resize(FLT_ENGN_COUNT);
  f->wing.resize(FLT_WING_COUNT);
  f->gear.resize(FLT_GEAR_COUNT);
  return f;
}

}  // namespace

TEST(FltRecord, PlainPartEndsAtMarkerAndVectorsFollowIt) {
  // Nothing but padding may follow the marker inside the plain part...
  EXPECT_LT(sizeof(flt_plain_struct) - offsetof(flt_plain_struct, end_of_data),
            alignof(flt_plain_struct) + 1);
  // ...and every vector lies beyond the bytes a clear of the plain part touches.
  auto f = std::make_unique<flt_struct>();
  const char* base = reinterpret_cast<const char*>(f.get());
  for (const void* member : {static_cast<const void*>(&f->engn),
                             static_cast<const void*>(&f->wing),
                             static_cast<const void*>(&f->gear)}) {
    EXPECT_GE(static_cast<const char*>(member) - base,
              static_cast<std::ptrdiff_t>(sizeof(flt_plain_struct)));
  }
}

TEST(FltRecord, ByteClearOfPlainPartKeepsVectors) {
  auto f = make_sized_flt();
  f->update_type = 2;
  f->dob_lat = 34.1;
  f->fail_stat[FLT_FAIL_ITEMS - 1] = FLT_FAILED;
  f->fail_tm_v[FLT_FAIL_ITEMS - 1] = 120.0f;
  f->pre_rot_total_power = 5.0f;  // last plain field before the marker
  f->engn[7].N1 = 95.0f;
  f->gear[9].tire_omega = 3.0f;

  std::memset(static_cast<flt_plain_struct*>(f.get()), 0, sizeof(flt_plain_struct));

  EXPECT_EQ(f->update_type, 0);
  EXPECT_EQ(f->dob_lat, 0.0);
  EXPECT_EQ(f->fail_stat[FLT_FAIL_ITEMS - 1], 0);
  EXPECT_EQ(f->fail_tm_v[FLT_FAIL_ITEMS - 1], 0.0f);
  EXPECT_EQ(f->pre_rot_total_power, 0.0f);
  ASSERT_EQ(f->engn.size(), size_t(FLT_ENGN_COUNT));
  ASSERT_EQ(f->wing.size(), size_t(FLT_WING_COUNT));
  ASSERT_EQ(f->gear.size(), size_t(FLT_GEAR_COUNT));
  EXPECT_EQ(f->engn[7].N1, 95.0f);
  EXPECT_EQ(f->gear[9].tire_omega, 3.0f);
}

TEST(FltRecord, ByteCopyOfPlainPartCopiesStateButNotVectors) {
  auto from = make_sized_flt();
  auto to = make_sized_flt();
  from->dob_x = -1234.5;
  from->q[3] = 0.5f;
  from->Q = 7.0f;  // pitch rate, distinct from the quaternion q
  from->fail_stat[374] = FLT_FAILED;
  from->engn[0].thrust = 1000.0f;

  std::memcpy(static_cast<flt_plain_struct*>(to.get()),
              static_cast<const flt_plain_struct*>(from.get()), sizeof(flt_plain_struct));

  EXPECT_EQ(to->dob_x, -1234.5);
  EXPECT_EQ(to->q[3], 0.5f);
  EXPECT_EQ(to->Q, 7.0f);
  EXPECT_EQ(to->fail_stat[374], FLT_FAILED);
  EXPECT_EQ(to->engn[0].thrust, 0.0f);
}

TEST(NavRecords, NewListEntriesStartZeroed) {
  // Readers append value-initialised records and rely on unset fields reading as zero:
  // a short runway number leaves NUL bytes, a fix row cut short leaves an empty name.
  std::vector<vec_rwy_struct> rwy(1);
  std::vector<vec_fix_struct> fix(1);
  std::vector<vec_soc_struct> soc(1);
  std::vector<vec_bro_struct> bro(1);
  vec_nav_struct nav;
  vec_awy_struct awy;
  EXPECT_EQ(std::memcmp(rwy[0].num_str, "\0\0\0", 3), 0);
  EXPECT_EQ(rwy[0].geo_ind, 0);
  EXPECT_STREQ(fix[0].fix_name, "");
  EXPECT_EQ(soc[0].soc_xyz[2], 0.0f);
  EXPECT_EQ(bro[0].type, 0);  // 0 marks a free round
  EXPECT_TRUE(nav.nav_name.empty());
  EXPECT_EQ(nav.in_reg, 0);
  EXPECT_STREQ(nav.nav_id, "");
  EXPECT_TRUE(awy.awy_name.empty());
  EXPECT_EQ(awy.lon[1], 0.0f);
}
