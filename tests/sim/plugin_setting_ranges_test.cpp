// A plug-in's write to a setting that no data set carries is held to the range the setting
// window's own field keeps: outside it the write changes nothing, counts as refused for the
// manager and writes one line; inside it the value is taken. The simulator's hooks are bound as
// at its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "plugins/datarefs.h"
#include "plugins/plugin_hooks.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

AVDataItem* psr_row(AVDataItem* table, const char* name) {
  for (AVDataItem* r = table; r->name; ++r)
    if (std::strcmp(r->name, name) == 0) return r;
  ADD_FAILURE() << "no row " << name;
  return nullptr;
}

class PluginSettingRanges : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = AVP_plugin_hooks();
    AVIORNA_bind_plugin_hooks();
    // A moment of its own, so the range map is built afresh with the bound hooks.
    mnw.real_time = 7777.0f;
    AVDataWritesRefused();
  }
  void TearDown() override { AVP_set_plugin_hooks(saved_); }
  global_guard_class guard_;
  plugin_hooks_struct saved_;
};

}  // namespace

TEST_F(PluginSettingRanges, WritesOutsideTheWindowsFieldAreRefused) {
  temp_folder_class tmp;
  xer.open(tmp / "Error.out");
  ren.FOV = 60.0f;
  net.data_rate = 20.0f;
  ren.elum_dx = 512;
  atm.rwx_max_vis_nm = 10.0f;
  mnw.vol_rat = 0.5f;
  stg.real_MTBF_hours = 100.0f;
  struct write_case {
    const char* name;
    AVDataItem* table;
    bool as_int;
    float inside, outside;
    const float* value;  // where a float row keeps it
    const int* int_value;
  };
  const write_case cases[] = {
      {"sim/graphics/view/field_of_view_deg", GetFloatItems(), false, 90.0f, 170.0f, &ren.FOV, nullptr},
      {"sim/network/dataout/network_data_rate", GetIntItems(), true, 50.0f, 0.0f, &net.data_rate,
       nullptr},
      {"sim/graphics/view/elumens_tex_width", GetIntItems(), true, 1024.0f, 1025.0f, nullptr,
       &ren.elum_dx},
      {"sim/operation/prefs/nimbrel/real_weather_max_vis_nm", GetFloatItems(), false, 25.0f, 4.9f,
       &atm.rwx_max_vis_nm, nullptr},
      {"sim/operation/sound/master_sound_volume", GetFloatItems(), false, 1.0f, 1.5f, &mnw.vol_rat,
       nullptr},
      {"sim/operation/failures/mean_time_between_failure_hrs", GetFloatItems(), false, 99999.0f,
       -1.0f, &stg.real_MTBF_hours, nullptr},
  };
  for (const write_case& c : cases) {
    SCOPED_TRACE(c.name);
    AVDataItem* row = psr_row(c.table, c.name);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->data, nullptr);
    const float before = c.value ? *c.value : static_cast<float>(*c.int_value);
    if (c.as_int)
      AVSetIntData(row, static_cast<int>(c.outside));
    else
      AVSetFloatData(row, c.outside);
    EXPECT_EQ(AVDataWritesRefused(), 1);
    EXPECT_EQ(c.value ? *c.value : static_cast<float>(*c.int_value), before);
    if (c.as_int)
      AVSetIntData(row, static_cast<int>(c.inside));
    else
      AVSetFloatData(row, c.inside);
    EXPECT_EQ(AVDataWritesRefused(), 0);
    EXPECT_EQ(c.value ? *c.value : static_cast<float>(*c.int_value), c.inside);
  }
  xer.flush();
  const std::string log = TEST_read_file(tmp / "Error.out");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<long>(std::size(cases))) << log;
  EXPECT_NE(log.find("Dataref sim/graphics/view/field_of_view_deg: value 170"), std::string::npos)
      << log;
  xer.close();
}
