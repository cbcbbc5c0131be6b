// The puffs and the cloud field as the folders below the rendering see them: the puffs' stand-in
// notes each call with its arguments while recording is on and makes no puff; the grid the world
// step reads is the global cloud field's own.
#include <gtest/gtest.h>

#include <vector>

#include "render/clou.h"
#include "render/clou_field.h"
#include "render/puff.h"
#include "shell/standins.h"

namespace {

TEST(PuffCloudTest, SmokePuffsAreRecordedWithTheirArguments) {
  STANDIN_reset();
  puff.spawn_puff(1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_TRUE(STANDIN_calls_of("spawn_puff").empty());

  STANDIN_record(true);
  const size_t puffs_before = puff.vec_puf.size();
  puff.spawn_puff(10.5f, -2.0f, 300.0f, 0.25f, 1.0f, -3.0f, 0.75f, 19, 0.04f);
  const auto calls = STANDIN_calls_of("spawn_puff");
  ASSERT_EQ(calls.size(), 1u);
  const std::vector<double> expect = {10.5, -2.0, 300.0, 0.25, 1.0, -3.0, 0.75, 19.0, 0.04f};
  EXPECT_EQ(calls[0].args, expect);
  EXPECT_EQ(puff.vec_puf.size(), puffs_before);  // nothing is drawn yet
  STANDIN_reset();
}

// A cell the cloud field holds is the cell the world step reads.
TEST(PuffCloudTest, CloudGridIsTheCloudFieldsOwn) {
  EXPECT_EQ(&clou_field, static_cast<clou_field_struct*>(&clou));
  const float saved = clou.parcel_rho[3][2][1];
  clou.parcel_rho[3][2][1] = 0.625f;
  EXPECT_EQ(clou_field.parcel_rho_ijk(3, 2, 1), 0.625f);
  clou.parcel_rho[3][2][1] = saved;
}

}  // namespace
