// Start values of the service objects, as a program sees them before its start-up runs.
//
// Each object is built over storage filled with a non-zero pattern, so a field the constructor
// forgets shows up instead of reading as the zero of fresh memory.
#include <gtest/gtest.h>

#include "core/skyc.h"
#include "core/soun.h"
#include "core/zoom.h"
#include "flightmodel/state/wind.h"
#include "render/ligt.h"
#include "render/puff.h"
#include "shell/tman.h"
#include "shell/xcam.h"
#include "tests/support/dirty_storage.h"

namespace {

// One row of a start-value table. The field is copied into value when the table is built, so a
// table must be filled after its object is constructed and shows the state at that moment.
struct float_start {
  const char* name;
  float value;
  float expected;
};

// Compares exactly, with no tolerance, because a start value is an assigned constant and not a
// computed result. The trace puts the field's name in the failure message, and EXPECT_EQ lets the
// loop go on, so one run reports every wrong row.
void expect_starts(const float_start* rows, int count) {
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(rows[i].value, rows[i].expected);
  }
}

TEST(ServiceStart, ZoomStartsStraightAheadWithMapsAndOrbitPreset) {
  on_dirty_storage<zoom_class> zoom;
  // Array fields are sampled at a single index each, such as Pscroll_CTR[8], rather than walked
  // from end to end.
  const float_start rows[] = {
      {"Preq_zoom", zoom->Preq_zoom, 1.0f},
      {"Pact_zoom", zoom->Pact_zoom, 1.0f},
      {"Preq_lookdown", zoom->Preq_lookdown, 0.0f},
      {"Pact_lookdown", zoom->Pact_lookdown, 0.0f},
      {"Pcirc_dist", zoom->Pcirc_dist, 4.0f},
      {"Pcirc_psi_rad", zoom->Pcirc_psi_rad, 0.765f},
      {"Pcirc_the_rad", zoom->Pcirc_the_rad, 0.765f},
      {"Pmap3_zoom", zoom->Pmap3_zoom, 1.0f},
      {"Pmap3_psi_rad", zoom->Pmap3_psi_rad, 0.765f},
      {"Pmap3_the_rad", zoom->Pmap3_the_rad, 0.765f},
      {"Pmap_zoom", zoom->Pmap_zoom, 1.5f},
      {"Pmap_osx_mtr", zoom->Pmap_osx_mtr, 0.0f},
      {"Pmap_osz_mtr", zoom->Pmap_osz_mtr, 0.0f},
      // Everything else starts at zero.
      {"Pscroll_pix", zoom->Pscroll_pix, 0.0f},
      {"Pscroll_UP[0]", zoom->Pscroll_UP[0], 0.0f},
      {"Pscroll_CTR[8]", zoom->Pscroll_CTR[8], 0.0f},
      {"Pscroll_DN[4]", zoom->Pscroll_DN[4], 0.0f},
      {"Pmap_x1_pix", zoom->Pmap_x1_pix, 0.0f},
      {"Pmap_dy_pix", zoom->Pmap_dy_pix, 0.0f},
      {"Pspot_y", zoom->Pspot_y, 0.0f},
      {"Pspot_vz", zoom->Pspot_vz, 0.0f},
  };
  // The sizeof division gives the row count only here, where rows is still an array; inside
  // expect_starts it is a pointer, which is why the count is passed along.
  expect_starts(rows, sizeof(rows) / sizeof(rows[0]));
  // Checked apart from the table because its rows hold floats.
  EXPECT_EQ(zoom->Pscroll_mode, 0);
}

TEST(ServiceStart, EffectsStartIdleAndDark) {
  on_dirty_storage<ligt_class> ligt;
  on_dirty_storage<skyc_class> skyc;
  on_dirty_storage<wind_class> wind;
  // Three objects share this table, so each name carries its object's prefix to tell a failure in
  // one from a failure in another.
  const float_start rows[] = {
      {"ligt.strike_distance_mtr", ligt->strike_distance_mtr, 0.0f},
      {"ligt.strike_stop_time", ligt->strike_stop_time, 0.0f},
      {"ligt.strike_alpha", ligt->strike_alpha, 0.0f},
      {"skyc.lite_rat_on_priv", skyc->lite_rat_on_priv, 0.0f},
      {"wind.totl_os_x", wind->totl_os_x, 0.0f},
      {"wind.totl_os_y", wind->totl_os_y, 0.0f},
      {"wind.totl_os_z", wind->totl_os_z, 0.0f},
      {"wind.totl_os_t", wind->totl_os_t, 0.0f},
  };
  expect_starts(rows, sizeof(rows) / sizeof(rows[0]));
  EXPECT_EQ(skyc->car_lites_on_priv, 0);
  EXPECT_EQ(skyc->plane_lites_on_priv, 0);
  EXPECT_EQ(skyc->runway_lites_on_priv, 0);
  EXPECT_EQ(skyc->cockpit_lites_on_priv, 0);
}

TEST(ServiceStart, ContainersStartEmpty) {
  on_dirty_storage<puff_class> puff;
  EXPECT_TRUE(puff->vec_puf.empty());

  on_dirty_storage<soun_class> soun;
  EXPECT_TRUE(soun->snd_loops.empty());
  EXPECT_TRUE(soun->sound_duration.empty());
  EXPECT_TRUE(soun->buffer_inited.empty());
  EXPECT_TRUE(soun->buffer_playing.empty());
  EXPECT_TRUE(soun->buffer_flange.empty());
  EXPECT_TRUE(soun->chan_expiration.empty());
  EXPECT_TRUE(soun->buffer_frq.empty());
  EXPECT_TRUE(soun->buffer_vol.empty());
}

TEST(ServiceStart, TextureManagerStartsWithNothingBound) {
  on_dirty_storage<tman_class> tman;
  EXPECT_TRUE(tman->ref_dat.empty());
  // Both arrays must hold -1 in each of the six units; storage merely cleared to zero would fail
  // here.
  for (int unit = 0; unit < 6; ++unit) {
    SCOPED_TRACE(testing::Message() << "unit " << unit);
    EXPECT_EQ(tman->o_tex[unit], -1);
    EXPECT_EQ(tman->o_mod[unit], -1);
  }
  // A table slot made by growing the table is an empty slot.
  tman->ref_dat.resize(2);
  // The table was empty before the resize, so both slots come from the element's default
  // constructor, and the last one stands for them. Its path and load type have non-zero defaults,
  // so zeroing a slot is not the same as constructing it.
  EXPECT_EQ(tman->ref_dat[1].hard_path, "un-inited");
  EXPECT_EQ(tman->ref_dat[1].load_type, -104);
  EXPECT_EQ(tman->ref_dat[1].ogl_num, 0);
  EXPECT_EQ(tman->ref_dat[1].tex_vram, 0);
}

TEST(ServiceStart, CameraStartsOrthographicWithIdentityMatrices) {
  on_dirty_storage<xcam_class> cam;
  EXPECT_TRUE(cam->mIsOrtho);
  EXPECT_TRUE(cam->mLocationStale);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
      const double expected = row == col ? 1.0 : 0.0;
      // The matrices are flat arrays of 16 indexed column by column: row 2, column 1 is element 1
      // * 4 + 2 = 6 and must be 0, while row 2, column 2 is element 10 and must be 1.
      EXPECT_EQ(cam->mPerspective[col * 4 + row], expected);
      EXPECT_EQ(cam->mModelView[col * 4 + row], expected);
    }
  }
}

}  // namespace
