// What the simulator hands the flight model at start: its settings fields behind the flight
// model's view, and Earth's constants before anything is loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "aircraft/load_plane.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind.h"
#include "panel/dashbool.h"
#include "render/clou.h"
#include "shell/program_hooks.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/stg_struct.h"

namespace {

// A value no other settings element holds: field `index` in the list's order, element `element`.
template <typename T>
T bind_marker(int index, int element) {
  return static_cast<T>(100 * (index + 1) + element + 1);
}

// The view's field is the simulator's member; a marker set in the member is seen through it.
template <typename T>
void expect_view_is_member(const char* name, T* view, T* member, int count, int index) {
  SCOPED_TRACE(name);
  EXPECT_EQ(view, member);
  for (int e = 0; e < count; ++e) member[e] = bind_marker<T>(index, e);
}

TEST(StartBindingTest, FlightModelViewsAreTheSimulatorsFields) {
  const stg_struct saved_stg = stg;
  AVIORNA_bind_settings();

  // Every field of the list, by the name it shares with the settings member.
  int index = 0;
#define EXPECT_VIEW_IS_STG(type, name, count) \
  expect_view_is_member(#name, FM_settings().name, SETTINGS_target<count>(stg.name), count, \
                        index++);
  FM_SETTINGS_FIELDS(EXPECT_VIEW_IS_STG)
#undef EXPECT_VIEW_IS_STG

  // Once every member holds its marker, each element of the view reads its own, from inside the
  // settings record: no field left on the flight model's fallback, none crossed with another.
  const auto stg_first = reinterpret_cast<std::uintptr_t>(&stg);
  const auto stg_end = stg_first + sizeof(stg);
  index = 0;
  FM_settings_each_field([&](const char* name, auto field, int count) {
    SCOPED_TRACE(name);
    const auto* view = FM_settings().*field;
    using T = std::remove_cv_t<std::remove_pointer_t<decltype(view)>>;
    const int i = index++;
    const auto first = reinterpret_cast<std::uintptr_t>(view);
    ASSERT_TRUE(first >= stg_first && first + sizeof(T) * static_cast<size_t>(count) <= stg_end);
    for (int e = 0; e < count; ++e) EXPECT_EQ(view[e], bind_marker<T>(i, e)) << e;
  });
  stg = saved_stg;

  EXPECT_EQ(LOAD_settings().num_acf, &stg.num_acf);
  EXPECT_EQ(WIND_cloud_field().origin_x, &clou.cld_buc00_origin_x);
  EXPECT_EQ(WIND_cloud_field().origin_z, &clou.cld_buc00_origin_z);
  EXPECT_EQ(WIND_cloud_field().span_x, &clou.all_bucs_dx);
  EXPECT_EQ(WIND_cloud_field().span_z, &clou.all_bucs_dz);
  WIND_reset_cloud_field();
  FM_reset_settings();
  LOAD_reset_settings();
}

TEST(StartBindingTest, FlightModelHooksAreTheSimulatorsCommands) {
  AVIORNA_bind_fm_hooks();
  EXPECT_EQ(FM_hooks().key_command, &APP_handlekey);
  EXPECT_EQ(FM_hooks().dashbool, &update_dashbool);
  EXPECT_EQ(FM_hooks().init_flt_0, &init_flt_0);
  FM_set_hooks(fm_hooks_struct());
}

TEST(StartBindingTest, StartHookSetsEarth) {
  const con_struct saved_con = con;
  const env_struct saved_env = env;
  const nav_struct saved_nav = nav;
  con = con_struct{};
  CON_set_units(con);
  env.planet = 1;
  const program_hooks_struct h = AVIORNA_program_hooks();
  ASSERT_NE(h.app_start, nullptr);
  h.app_start();
  EXPECT_EQ(env.planet, 0);
  EXPECT_EQ(con.planet_rad, 6378145.0f);
  EXPECT_EQ(con.sl_P_pas, 101325.0f);
  EXPECT_EQ(con.sl_T_cel, 15.0f);
  EXPECT_EQ(con.planet_deg_mtrs, 111120.0f);
  EXPECT_EQ(nav.baro_setting_HG[0], 29.92f);
  con = saved_con;
  env = saved_env;
  nav = saved_nav;
}

}  // namespace
