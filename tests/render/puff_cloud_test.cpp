// The puffs and the cloud field as the folders below the rendering see them: a puff the flight
// model asks for is a live puff with its position and code, and no stand-in notes it any more;
// the grid the world step reads is the global cloud field's own.
#include <gtest/gtest.h>

#include <vector>

#include "core/clou_field.h"
#include "render/clou.h"
#include "render/puff.h"
#include "tests/support/call_record.h"

namespace {

TEST(PuffCloudTest, SmokePuffsAreMadeNotNoted) {
  const std::vector<vec_puf_struct> saved = puff.vec_puf;
  STANDIN_reset();
  STANDIN_record(true);
  const size_t puffs_before = puff.vec_puf.size();
  PUFF_spawn_puff(10.5f, -2.0f, 300.0f, 0.25f, 1.0f, -3.0f, 0.75f, 19, 0.04f);
  EXPECT_TRUE(STANDIN_calls_of("spawn_puff").empty());
  ASSERT_GE(puff.vec_puf.size(), puffs_before);
  bool found = false;
  for (const vec_puf_struct& p : puff.vec_puf)
    if (p.in_play && p.s_x == 10.5f && p.s_y == -2.0f && p.s_z == 300.0f && p.s_color == 19)
      found = true;
  EXPECT_TRUE(found);
  STANDIN_reset();
  puff.vec_puf = saved;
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
