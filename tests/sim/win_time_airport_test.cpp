// The date and time panel, the airport panel with its preview, the aircraft box of the combined
// setup window and the environment window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/geo_convert.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "render/plane_preview.h"
#include "scenery/build/rwy_layout.h"
#include "scenery/formats/planet.h"
#include "shell/btn_values.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "tests/support/call_record.h"
#include "sim/windows/util_atm_apt_tim.h"
#include "sim/windows/windows.h"
#include "tests/sim/win_fixture.h"

namespace win_time_airport_test {

// Strings the panels draw themselves (the widgets' own go to the fixture's recorder).
std::vector<std::string>& drawn() {
  static std::vector<std::string> d;
  return d;
}
void observe(int, float, float, const std::string& text, int) { drawn().push_back(text); }

// What the aircraft preview drew: the slot, and the heading and roll it was seen at.
struct preview_draw_struct {
  int p;
  float psi, phi;
};
std::vector<preview_draw_struct>& previews() {
  static std::vector<preview_draw_struct> d;
  return d;
}
void observe_preview(int p, int) { previews().push_back({p, flt[p].psi, flt[p].phi}); }

class WinSetup : public win_fixture::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    saved_ = std::make_unique<saved_struct>(
        saved_struct{atm, env, msc, ren, zoom, vec_apt, mnw.locl_time, mnw.zulu_time,
                     mnw.locl_date_jan1, mnw.use_sys_time, mnw.real_time});
    vec_apt.clear();
    msc.loc_apt_wrl = 0;
    STANDIN_record(true);
    drawn().clear();
    OGL_set_string_observer(&observe);
    previews().clear();
    plane_preview_steps_struct steps;
    steps.plot_plane_3D = &observe_preview;
    PREVIEW_set_steps(steps);
  }
  void TearDown() override {
    PREVIEW_reset_steps();
    OGL_set_string_observer(nullptr);
    STANDIN_record(false);
    atm = saved_->atm;
    env = saved_->env;
    msc = saved_->msc;
    ren = saved_->ren;
    zoom = saved_->zoom;
    vec_apt = saved_->apt;
    mnw.locl_time = saved_->locl, mnw.zulu_time = saved_->zulu;
    mnw.locl_date_jan1 = saved_->date, mnw.use_sys_time = saved_->sys;
    mnw.real_time = saved_->real;
    WindowTest::TearDown();
  }

  // The string was drawn in the last frame, by a widget or by a panel.
  static bool shown(const std::string& s) {
    if (text(s)) return true;
    for (const std::string& d : drawn())
      if (d == s) return true;
    return false;
  }
  static void one_frame(void (*manager)(), float x = -1000.0f, float y = -1000.0f,
                        bool click = false) {
    drawn().clear();
    frame(manager, x, y, click);
  }

  // An airport of two runways crossing at its reference point (the first runway's midpoint).
  static void crossing_airport(double lat, double lon) {
    vec_apt_struct a;
    std::strncpy(a.apt_id, "KTST", sizeof a.apt_id);
    a.apt_name = "Test Field";
    a.ele = 300.0f;
    vec_rwy_struct r{};
    r.lat = static_cast<float>(lat), r.lon = static_cast<float>(lon);
    r.len = 2000.0f, r.width = 45.0f, r.psi_true = 90.0f;
    a.rwy.push_back(r);
    r.len = 1500.0f, r.width = 30.0f, r.psi_true = 0.0f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
  }

 private:
  struct saved_struct {
    atm_struct atm;
    env_struct env;
    msc_struct msc;
    ren_struct ren;
    zoom_class zoom;
    std::vector<vec_apt_struct> apt;
    float locl, zulu;
    int date, sys;
    float real;
  };
  std::unique_ptr<saved_struct> saved_;
};

TEST_F(WinSetup, TimeReadoutsZonesAndDates) {
  struct readout_row {
    float secs;
    const char* want;
  };
  const readout_row readouts[] = {{86400.0f, "24:00 locl"}, {3599.9f, "00:59 locl"},
                                  {25500.0f, "07:05 locl"}, {-50.0f, "00:00 locl"},
                                  {1e9f, "24:60 locl"},     {std::nanf(""), "00:00 locl"}};
  for (const readout_row& r : readouts) EXPECT_EQ(TIM_readout(r.secs, "locl"), r.want) << r.secs;

  struct zone_row {
    double lon;
    int zone;
  };
  const zone_row zones[] = {{-7.5, -1}, {7.4, 0}, {7.5, 1}, {30.0, 2}, {-180.0, -12}};
  for (const zone_row& z : zones) EXPECT_EQ(TIM_zone(z.lon), z.zone) << z.lon;

  struct zulu_row {
    float locl;
    double lon;
    float zulu;
  };
  const zulu_row zulus[] = {{1800.0f, 30.0, 81000.0f},  // 00:30 local at 30 E is 22:30 zulu
                            {43200.0f, -7.5, 46800.0f},
                            {86400.0f, 0.0, 86400.0f},
                            {std::numeric_limits<float>::infinity(), 0.0, 0.0f},
                            {std::nanf(""), 10.0, 0.0f},
                            {1e12f, 0.0, std::fmod(1e12f, 86400.0f)}};
  for (const zulu_row& z : zulus) {
    const float got = TIM_zulu_from_local(z.locl, z.lon);
    EXPECT_NEAR(got, z.zulu, 1.0f) << z.locl << " at " << z.lon;
    EXPECT_GE(got, 0.0f);
    EXPECT_LE(got, 86400.0f);
  }

  struct date_row {
    int day, month, mday;
  };
  const date_row dates[] = {{0, 0, 1}, {31, 1, 1}, {58, 1, 28}, {364, 11, 31}, {365, 12, 1}};
  for (const date_row& d : dates) {
    const tim_month_day_struct md = TIM_month_day(d.day);
    EXPECT_EQ(md.month, d.month) << d.day;
    EXPECT_EQ(md.day, d.mday) << d.day;
  }
}

TEST_F(WinSetup, TimeWindowShowsAndDerivesZulu) {
  open_window(5, 226.0f, 250.0f, 572.0f, 268.0f);
  mnw.locl_time = 1800.0f;
  mnw.locl_date_jan1 = 31;
  flt[0].dob_lon = 30.0;
  one_frame(manage_tim);
  EXPECT_FLOAT_EQ(mnw.zulu_time, 81000.0f);
  EXPECT_EQ(mnw.locl_date_jan1, 31);
  EXPECT_TRUE(shown("00:30 locl"));
  EXPECT_TRUE(shown("01"));  // day of the month
}

TEST_F(WinSetup, CombinedWindowLeavesTheDateAlone) {
  open_window(9, 23.0f, 1.0f, 977.0f, 766.0f);
  mnw.locl_time = 43200.0f;
  mnw.locl_date_jan1 = 200;
  flt[0].dob_lon = -7.5;
  one_frame(manage_qfl);
  EXPECT_EQ(mnw.locl_date_jan1, 200);
  EXPECT_FLOAT_EQ(mnw.zulu_time, 46800.0f);
  EXPECT_TRUE(shown("12:00 locl"));
}

TEST_F(WinSetup, PreviewFitsTheAirportInItsFrame) {
  const std::vector<apt_corner_struct> corners = {{0, 0}, {4000, 0}, {4000, 1000}, {0, 1000}};
  const apt_preview_struct p = APT_preview_view(corners, 290.0f, 290.0f, 100.0f);
  ASSERT_TRUE(p.ok);
  EXPECT_FLOAT_EQ(p.fit, 4.0f);
  EXPECT_FLOAT_EQ(p.cam_y, 6000.0f);
  EXPECT_FLOAT_EQ(p.cam_x, 2000.0f);
  EXPECT_FLOAT_EQ(p.cam_z, 500.0f);
  EXPECT_NEAR(p.far_clip, std::sqrt(3.0f) * 5900.0f + 1000.0f, 0.01f);
  EXPECT_NEAR(p.near_clip, p.far_clip * 0.0001f, 1e-4f);
  // Tall in a square frame: no fit needed.
  EXPECT_FLOAT_EQ(APT_preview_view({{0, 0}, {1000, 4000}}, 290.0f, 290.0f, 0.0f).fit, 1.0f);
  // Nothing to fit: no view.
  EXPECT_FALSE(APT_preview_view({}, 290.0f, 290.0f, 0.0f).ok);
  EXPECT_FALSE(APT_preview_view({{0, 5}, {100, 5}}, 290.0f, 290.0f, 0.0f).ok);
  EXPECT_FALSE(APT_preview_view({{5, 0}, {5, 100}}, 290.0f, 290.0f, 0.0f).ok);
}

TEST_F(WinSetup, AirportWindowPreviewsTheSelectedAirport) {
  open_window(2, 196.0f, 220.0f, 631.0f, 328.0f);
  crossing_airport(34.6, -117.4);
  msc.loc_apt_wrl = 0;
  env.lat_sou = 12.0f, env.lon_wes = 40.0f;

  // What the preview should see: the corners taken around the airport's whole degrees.
  env.lat_sou = 35.0f, env.lon_wes = -117.0f;
  float lo_x = 9e9f, hi_x = -9e9f, lo_z = 9e9f, hi_z = -9e9f;
  for (int r = 0; r < 2; ++r) {
    float c[4][3];
    build_rwy_layout(0, r, c);
    for (const auto& p : c) {
      lo_x = std::fmin(lo_x, p[0]), hi_x = std::fmax(hi_x, p[0]);
      lo_z = std::fmin(lo_z, p[2]), hi_z = std::fmax(hi_z, p[2]);
    }
  }
  env.lat_sou = 12.0f, env.lon_wes = 40.0f;

  // The diagram itself is drawn under this camera (its pixels are checked by the map's GL tests).
  one_frame(manage_apt);
  EXPECT_EQ(env.lat_sou, 12.0f);
  EXPECT_EQ(env.lon_wes, 40.0f);
  EXPECT_NEAR(zoom.Pmap_osx_mtr, 0.5f * (lo_x + hi_x), 0.01f);
  EXPECT_NEAR(zoom.Pmap_osz_mtr, 0.5f * (lo_z + hi_z), 0.01f);
  EXPECT_FLOAT_EQ(zoom.Pmap_x1_pix, 196.0f + 331.0f);
  EXPECT_FLOAT_EQ(zoom.Pmap_dy_pix, 290.0f);
  EXPECT_NEAR(ren.view_xyz[0], 0.5f * (lo_x + hi_x), 0.01f);
  EXPECT_TRUE(shown("Test Field"));
}

TEST_F(WinSetup, AirportWindowWithoutAUsableAirportDrawsNoLayout) {
  open_window(2, 196.0f, 220.0f, 631.0f, 328.0f);
  crossing_airport(34.6, -117.4);
  vec_apt[0].rwy.clear();
  const zoom_class zoom_before = zoom;
  for (int index : {0, -1, 1, 1000}) {
    SCOPED_TRACE(index);
    msc.loc_apt_wrl = index;
    env.lat_sou = 12.0f, env.lon_wes = 40.0f;
    one_frame(manage_apt);
    EXPECT_EQ(env.lat_sou, 12.0f);
    EXPECT_EQ(std::memcmp(&zoom, &zoom_before, sizeof zoom), 0);
  }
  vec_apt.clear();
  msc.loc_apt_wrl = 0;
  one_frame(manage_apt);  // an empty list draws empty: no camera is set for a diagram
  EXPECT_EQ(std::memcmp(&zoom, &zoom_before, sizeof zoom), 0);
}

TEST_F(WinSetup, AirportButtonsCloseTheWindowBeforeThePreview) {
  crossing_airport(34.6, -117.4);
  struct row {
    float x;
    const char* why;
  };
  for (const row& r : {row{43.0f, "cancel airport"}, row{247.0f, "select airport"}}) {
    SCOPED_TRACE(r.why);
    open_window(2, 196.0f, 220.0f, 631.0f, 328.0f);
    const zoom_class zoom_before = zoom;
    one_frame(manage_apt, r.x, 28.0f, true);
    EXPECT_EQ(mnw.top_win, 0);
    // No diagram: its camera was never set.
    EXPECT_EQ(std::memcmp(&zoom, &zoom_before, sizeof zoom), 0);
  }
}

// What the simulator's window switch asked of the flight start, in order.
std::vector<std::string>& starts() {
  static std::vector<std::string> s;
  return s;
}
void record_shift(double lat, double lon) {
  char b[64];
  std::snprintf(b, sizeof b, "shift %.2f %.2f", lat, lon);
  starts().push_back(b);
}
void record_start(int code, int placement) {
  starts().push_back("start " + std::to_string(code) + " " + std::to_string(placement));
}

TEST_F(WinSetup, TypingAnIdentifierSelectsTheAirport) {
  const char* ids[] = {"KLAX", "KSBD", "KEDW"};
  for (const char* id : ids) {
    crossing_airport(34.0, -117.0);
    std::strncpy(vec_apt.back().apt_id, id, sizeof vec_apt.back().apt_id);
  }
  open_window(2, 196.0f, 220.0f, 631.0f, 328.0f);
  msc.loc_apt_wrl = 0;
  mnw.search_type = 1;  // airports, as the preferences leave it

  // A click on the identifier field gives it the keyboard with an empty buffer.
  std::strcpy(C_s_input, "old");
  const btn_list_geom_struct g = BTN_list_geometry(20.0f, 180.0f, 0.0f, 0.0f);
  one_frame(manage_apt, g.x + 260.0f, g.y - 128.0f, true);
  EXPECT_EQ(mnw.entry_field, 1);
  EXPECT_EQ(C_s_input[0], 0);

  // Typed in lower case: shown upper-cased, and the list moves to that airport.
  std::strcpy(C_s_input, "ksbd");
  mnw.key_hit = 1;
  one_frame(manage_apt);
  mnw.key_hit = 0;
  EXPECT_EQ(msc.loc_apt_wrl, 1);
  bool in_field = false;  // the rows show identifiers too: look in the field itself
  for (const win_fixture::text_seen& t : win_fixture::texts())
    in_field |= t.text == "KSBD" && t.x == g.x + 246.0f && t.y == g.y - 132.0f;
  EXPECT_TRUE(in_field);
  // A name no airport has leaves the choice where it was.
  std::strcpy(C_s_input, "zzzz");
  mnw.key_hit = 1;
  one_frame(manage_apt);
  mnw.key_hit = 0;
  EXPECT_EQ(msc.loc_apt_wrl, 1);
  mnw.entry_field = -1;
}

TEST_F(WinSetup, AirportButtonsStartTheFlightThroughTheWindowSwitch) {
  crossing_airport(34.1, -117.2);
  crossing_airport(35.5, -118.5);
  int ramp = 0;
  program_hooks_struct h = MACIBM_program_hooks();
  h.window_size = MACIBM_sim_window_size;
  h.switch_effects = MACIBM_sim_switch_effects;
  h.check_for_shift = record_shift;
  h.init_flt_0 = record_start;
  h.start_ramp = &ramp;
  h.net_send = nullptr;
  MACIBM_set_program_hooks(h);

  struct row {
    const char* what;
    int window;
    float x, y;  // the button, window coordinates
    int ramp;
    std::vector<std::string> want;
  };
  const row rows[] = {
      {"select on the runway", 2, 247.0f, 28.0f, 0, {"shift 35.50 -118.50", "start 608 601"}},
      {"select on the ramp", 2, 247.0f, 28.0f, 1, {"shift 35.50 -118.50", "start 608 600"}},
      {"cancel", 2, 43.0f, 28.0f, 0, {}},
      {"select in the combined window", 9, 336.0f + 247.0f, 428.0f + 28.0f, 0,
       {"shift 35.50 -118.50", "start 608 601"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.window == 2)
      open_window(2, 196.0f, 220.0f, 631.0f, 328.0f);
    else
      open_window(9, 23.0f, 1.0f, 977.0f, 766.0f);
    msc.loc_apt_wrl = 1;
    ramp = r.ramp;
    starts().clear();
    const zoom_class zoom_before = zoom;
    STANDIN_record(false);
    STANDIN_record(true);
    one_frame(r.window == 2 ? manage_apt : manage_qfl, r.x, r.y, true);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(starts(), r.want);
    // The frame ends with the switch: neither the preview (whose camera would move the map's
    // zoom record) nor the aircraft box is drawn.
    EXPECT_EQ(std::memcmp(&zoom, &zoom_before, sizeof zoom), 0);
    EXPECT_TRUE(previews().empty());
  }
}

TEST_F(WinSetup, AircraftBoxTurnsTheAircraftAndPutsItBack) {
  open_window(9, 23.0f, 1.0f, 977.0f, 766.0f);
  flt[0].dob_x = 1234.5, flt[0].dob_y = 678.0, flt[0].dob_z = -99.25;
  flt[0].the = 3.0f, flt[0].psi = 271.0f, flt[0].phi = -12.0f;
  ren.view_xyz[0] = 7.0f, ren.view_xyz[1] = 8.0f, ren.view_xyz[2] = 9.0f;
  std::strncpy(veh[0].author, "A. Builder", sizeof veh[0].author);
  std::strncpy(veh[0].descrip, "A small trainer", sizeof veh[0].descrip);
  veh[0].size_tot = 10.0f;
  // The pose as bytes: the box must put back exactly what it found.
  const auto pose = [] {
    const flt_struct& f = flt[0];
    std::vector<unsigned char> b;
    for (const void* p : {static_cast<const void*>(&f.dob_x), static_cast<const void*>(&f.dob_y),
                          static_cast<const void*>(&f.dob_z)})
      b.insert(b.end(), static_cast<const unsigned char*>(p),
               static_cast<const unsigned char*>(p) + sizeof(double));
    for (const void* p : {static_cast<const void*>(&f.the), static_cast<const void*>(&f.psi),
                          static_cast<const void*>(&f.phi)})
      b.insert(b.end(), static_cast<const unsigned char*>(p),
               static_cast<const unsigned char*>(p) + sizeof(float));
    return b;
  };
  const std::vector<unsigned char> pose_before = pose();
  float view_before[3];
  std::memcpy(view_before, ren.view_xyz, sizeof view_before);

  struct row {
    float real_time;
    const char* shown;
    const char* hidden;
  };
  for (const row& r : {row{2.0f, "A. Builder", "A small trainer"},
                       row{6.0f, "A small trainer", "A. Builder"},
                       row{1e30f, nullptr, nullptr}}) {
    SCOPED_TRACE(r.real_time);
    mnw.real_time = r.real_time;
    previews().clear();
    one_frame(manage_qfl);
    EXPECT_EQ(pose(), pose_before);
    EXPECT_EQ(std::memcmp(ren.view_xyz, view_before, sizeof view_before), 0);
    // The preview drew the user's aircraft once, turned as the box turns it (30 degrees a
    // second; a time that is not finite stands still).
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_EQ(previews()[0].p, 0);
    const float turn =
        static_cast<float>(std::isfinite(r.real_time) ? std::fmod(r.real_time * 30.0, 360.0) : 0.0);
    EXPECT_FLOAT_EQ(previews()[0].psi, turn);
    EXPECT_FLOAT_EQ(previews()[0].phi, turn);
    if (r.shown) {
      EXPECT_TRUE(shown(r.shown));
      EXPECT_FALSE(shown(r.hidden));
    }
  }
}

TEST_F(WinSetup, EnvironmentGravityPlanetsAndBounds) {
  open_window(21, 262.0f, 171.0f, 500.0f, 425.0f);
  set_planet_specs(0);
  one_frame(manage_env, 300.0f, 315.0f, true);  // Mars
  one_frame(manage_env);
  EXPECT_NEAR(con.lcl_g, 3.7146f, 1e-3f);
  EXPECT_FLOAT_EQ(con.sl_T_cel, -60.0f);
  EXPECT_EQ(env.planet, 1);
  one_frame(manage_env, 300.0f, 365.0f, true);  // Earth
  one_frame(manage_env);
  EXPECT_NEAR(con.lcl_g, 9.798f, 1e-3f);
  EXPECT_FLOAT_EQ(con.sl_T_cel, 15.0f);
  EXPECT_NEAR(con.planet_rad, 6378145.0f, 1.0f);  // the km field keeps the metres

  // A gravity typed lasts one frame.
  con.lcl_g = 5.0f;
  one_frame(manage_env);
  EXPECT_NEAR(con.lcl_g, 9.798f, 1e-3f);

  // The radius edited in km: 3396 stores 3396000 m; 0 is held at 1 km.
  EXPECT_FLOAT_EQ(ENV_rad_stored(3396.0f), 3396000.0f);
  EXPECT_FLOAT_EQ(ENV_rad_shown(6378145.0f), 6378.145f);
  con.planet_rad = 0.0f;
  con.sl_r_met = 0.0f;
  one_frame(manage_env);
  EXPECT_FLOAT_EQ(con.planet_rad, 1000.0f);
  EXPECT_FLOAT_EQ(con.sl_r_met, 0.0001f);
  one_frame(manage_env);
  EXPECT_TRUE(std::isfinite(con.lcl_g));
}

}  // namespace win_time_airport_test
