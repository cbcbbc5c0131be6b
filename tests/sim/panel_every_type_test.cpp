// Every instrument type drawn by the simulator's own panel pass with the simulator's handlers
// bound: three sheets of fixture aircraft (types 0-299, 300-599, 600-653) on a grid, each drawn
// powered, unpowered and with every slot failed, then again after hostile values were written
// into every field a plug-in or a peer can write. Nothing may draw wrongly, alert or end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/avionics/hud.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "panel/sync_console.h"
#include "render/effects.h"
#include "render/overlay.h"
#include "render/render_hooks.h"
#include "scenery/draw/terrain_hooks.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "aircraft/files/acf_defaults.h"
#include "tools/datagen/panel_layouts.h"
#include "tests/panel/panel_draw_fixture.h"
#include "tests/sim/panel_view_fixture.h"

namespace {

constexpr int kPetFailSlot0 = 26;
constexpr int kPetColumns = 20;
constexpr float kPetCell = 50.0f;

// The types whose row draws nothing in the panel pass: the lever ends, the blank glass frames,
// the consoles baked into the background; the HUD's elements are drawn by the HUD.
bool pet_draws_nothing(int type) {
  return (type >= 131 && type <= 132) || (type >= 209 && type <= 217) ||
         (type >= 626 && type <= 629) || (type >= 479 && type <= 498);
}

struct pet_sheet_struct {
  int lo, hi;
};
constexpr pet_sheet_struct kPetSheets[] = {{0, 299}, {300, 599}, {600, 653}};

enum pet_state_enum { PET_POWERED, PET_UNPOWERED, PET_FAILED };

// Hostile words: each one written as a float and as an int.
const float kPetHostileFloats[] = {std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   1e30f, -1e30f, -1.0f, 99.0f};
const int kPetHostileInts[] = {INT_MAX, INT_MIN, -1, 99, 1 << 30};

class PanelEveryTypeTest : public panel_draw_test {
 protected:
  void SetUp() override {
    panel_draw_test::SetUp();
    saved_nav_ = nav;
    saved_flt_ = flt[0];
    saved_ren_ = ren;
    saved_zoom_ = zoom;
    saved_is_3dc_ = is_3dc;
    FM_reset_settings();
    PANEL_reset_settings();
    AVIORNA_bind_panel_hooks();
    SIMT_flat_forward_panel();
    mnw.win_x = mnw.win_y = 0.0f;
  }
  void TearDown() override {
    PANEL_reset_hooks();
    PANEL_reset_settings();
    FM_reset_settings();
    set_cur_ins(-1);
    nav = saved_nav_;
    flt[0] = saved_flt_;
    ren = saved_ren_;
    zoom = saved_zoom_;
    is_3dc = saved_is_3dc_;
    panel_draw_test::TearDown();
  }

  // A fixture aircraft holding types lo..hi on a grid, each at a scale between 0.25 and 0.5 that
  // fits its cell, eight running jets and pistons, its art sized from the generated tree.
  static void sheet(const pet_sheet_struct& s) {
    std::vector<panelt_slot_struct> slots;
    for (int t = s.lo; t <= s.hi; ++t) {
      const int k = t - s.lo;
      const ins_art_struct& a = INS_art(t);
      const float side = static_cast<float>(std::max({a.base_dx, a.base_dy, 1}));
      const float size = std::clamp(kPetCell / side, 0.25f, 0.5f);
      slots.push_back({t, 25.0f + kPetCell * static_cast<float>(k % kPetColumns),
                       25.0f + kPetCell * static_cast<float>(k / kPetColumns), size, 0});
    }
    PANELT_aircraft(slots);
    std::strcpy(veh[0].name, "Sheet.acf");
    veh[0].num_engines = 8;
    for (int e = 0; e < 8; ++e) veh[0].engn[static_cast<size_t>(e)].engn_type = e % 2 ? 4 : 0;
    veh[0].battery_EQ = veh[0].generator_EQ = veh[0].avionics_EQ = veh[0].inverter_EQ = 1;
    PANELT_load_art(std::string(CORVESSA_TREE) + "/");
  }

  static void power(pet_state_enum state) {
    const int on = state == PET_UNPOWERED ? 0 : 1;
    const fm_settings_struct& s = FM_settings();
    *s.battery = on;
    *s.avionics = on;
    for (int i = 0; i < 2; ++i) s.inverter[i] = on;
    for (int e = 0; e < 8; ++e) {
      s.generator[e] = on;
      flt_engn_struct& en = flt[0].engn[static_cast<size_t>(e)];
      en.bat_volt = on ? 1.0f : 0.0f;
      en.N1 = on ? 80.0f : 0.0f;
      en.tacrad_ENGN = on ? 240.0f : 0.0f;  // about 2,300 rpm
      en.burning_fuel = on;
    }
    for (int s2 = 0; s2 < ACF_PANEL_INS; ++s2)
      flt[0].fail_stat[kPetFailSlot0 + s2] = state == PET_FAILED ? FLT_FAILED : 0;
  }

  // One pass under the recorder: what went wrong, or "".
  std::string pass(const std::string& what) {
    alert_recorder_class alerts;
    rec_.clear();
    const std::optional<alert_report_struct> fatal = TEST_fatal_of([] { APP_update_panel(); });
    std::string out;
    if (fatal) out += what + ": fatal alert " + fatal->lines[0] + " / " + fatal->lines[1] + "\n";
    for (const alert_report_struct& a : alerts.alerts())
      out += what + ": alert " + a.lines[0] + " / " + a.lines[1] + "\n";
    for (const std::string& f : rec_.faults()) out += what + ": " + f + "\n";
    // The rows that draw nothing leave no primitive.
    for (const panel_prim_struct& p : rec_.prims())
      if (p.type >= 0 && pet_draws_nothing(p.type))
        out += what + ": type " + std::to_string(p.type) + " drew\n";
    mnw.real_time += 0.05f;
    return out;
  }

  nav_struct saved_nav_;
  flt_struct saved_flt_;
  ren_struct saved_ren_;
  zoom_class saved_zoom_;
  int saved_is_3dc_ = 0;
};

TEST_F(PanelEveryTypeTest, EveryTypeDrawsPoweredUnpoweredAndFailed) {
  for (const pet_sheet_struct& s : kPetSheets) {
    SCOPED_TRACE(s.lo);
    sheet(s);
    for (pet_state_enum state : {PET_POWERED, PET_UNPOWERED, PET_FAILED}) {
      power(state);
      EXPECT_EQ(pass("sheet " + std::to_string(s.lo) + " state " + std::to_string(state)), "");
      if (state != PET_POWERED) continue;
      // Powered, the trainer's dials, radios and counters are at work on their sheets.
      std::vector<int> drew;
      for (const panel_prim_struct& p : rec_.prims())
        if (std::find(drew.begin(), drew.end(), p.type) == drew.end()) drew.push_back(p.type);
      for (int type : {166, 186, 200, 296, 364, 499, 526, 536, 546, 556, 573, 587, 595, 622})
        if (type >= s.lo && type <= s.hi) {
          EXPECT_NE(std::find(drew.begin(), drew.end(), type), drew.end()) << type;
        }
    }
    // Powered, a slot of a powered type has its power; failed it has none.
    power(PET_POWERED);
    int powered_slot = -1;
    for (int k = 0; k <= s.hi - s.lo && powered_slot < 0; ++k)
      if (ins_powr[s.lo + k]) powered_slot = k;
    ASSERT_GE(powered_slot, 0);
    set_cur_ins(powered_slot);
    EXPECT_EQ(ins_esys, 1);
    power(PET_FAILED);
    set_cur_ins(powered_slot);
    EXPECT_EQ(ins_esys, 0);
    set_cur_ins(-1);
  }
}

// Everything a plug-in or a peer writes that the panel reads, set to each hostile value: the
// navigation record (selectors, modes, targets, indices, frequencies; its texts stay texts), the
// transponder and annunciator settings, and the aircraft's custom dial and digit tables.
TEST_F(PanelEveryTypeTest, HostileValuesDrawWithoutFault) {
  const nav_struct clean_nav = nav;
  struct word_struct {
    float f;
    int i;
    bool as_float;
  };
  std::vector<word_struct> words;
  for (float f : kPetHostileFloats) words.push_back({f, 0, true});
  for (int i : kPetHostileInts) words.push_back({0.0f, i, false});
  for (const pet_sheet_struct& s : kPetSheets) {
    SCOPED_TRACE(s.lo);
    sheet(s);
    const veh_struct clean_veh = veh[0];
    for (const word_struct& w : words) {
      const std::string what = "sheet " + std::to_string(s.lo) + " value " +
                               (w.as_float ? std::to_string(w.f) : std::to_string(w.i));
      unsigned bits = 0;
      if (w.as_float)
        std::memcpy(&bits, &w.f, sizeof bits);
      else
        std::memcpy(&bits, &w.i, sizeof bits);
      power(PET_POWERED);
      nav = clean_nav;
      static_assert(sizeof(nav_struct) % 4 == 0);
      unsigned* word = reinterpret_cast<unsigned*>(&nav);
      for (size_t k = 0; k < sizeof(nav_struct) / 4; ++k) std::memcpy(word + k, &bits, 4);
      std::memset(nav.nav_id, 0, sizeof nav.nav_id);
      std::memset(nav.fms_idstr, 0, sizeof nav.fms_idstr);
      std::memset(nav.fms_altstr, 0, sizeof nav.fms_altstr);
      std::strcpy(nav.nav_id[0], "XYZ");
      std::strcpy(nav.fms_idstr[0], "KSBD");
      const fm_settings_struct& fs = FM_settings();
      auto put_int = [&](int* p, int n) {
        for (int k = 0; k < n; ++k) std::memcpy(p + k, &bits, 4);
      };
      auto put_float = [&](float* p, int n) {
        for (int k = 0; k < n; ++k) std::memcpy(p + k, &bits, 4);
      };
      put_int(fs.tran_mode, 1);
      put_int(fs.tran_ID, 1);
      put_float(fs.tran_wink_time_left, 1);
      put_float(fs.tran_alpha, 1);
      put_int(fs.ann_code, FM_SET_ANNUNCIATORS);
      put_int(fs.master_caution_working, 1);
      put_int(fs.master_warning_working, 1);
      veh_struct& v = veh[0];
      put_int(v.cus_rnd_use, ACF_CUS_GAUGES);
      put_float(v.cus_rnd_lo_val, ACF_CUS_GAUGES);
      put_float(v.cus_rnd_hi_val, ACF_CUS_GAUGES);
      put_float(v.cus_rnd_lo_ang, ACF_CUS_GAUGES);
      put_float(v.cus_rnd_hi_ang, ACF_CUS_GAUGES);
      put_int(v.cus_rnd_mirror, ACF_CUS_GAUGES);
      put_int(v.cus_rnd_label, ACF_CUS_GAUGES);
      put_int(v.cus_dig_use, ACF_CUS_GAUGES);
      put_float(v.cus_dig_offset, ACF_CUS_GAUGES);
      put_float(v.cus_dig_scale, ACF_CUS_GAUGES);
      EXPECT_EQ(pass(what), "");
      power(PET_UNPOWERED);
      EXPECT_EQ(pass(what + " unpowered"), "");
      veh[0] = clean_veh;
      FM_reset_settings();
    }
  }
  nav = clean_nav;
}

// The head-up display's types 479-498 in the forward view with the HUD switched on and folded
// down, drawn slot by slot as the overlay draws them (its slot order, the HUD's lit colour, the
// bound render hook): powered, unpowered and failed, then with each hostile value in the
// navigation record. Nothing drawn wrongly, no alert; powered, the glass and the horizon draw.
TEST_F(PanelEveryTypeTest, HudTypesDrawThroughTheOverlaysHookWithTheHudOn) {
  sheet({479, 498});
  veh_struct& v = veh[0];
  v.HUD_ctr_x = 512.0f;
  for (float& y : v.HUD_ctr_y) y = 384.0f;
  v.has_HOOPS_HUD = 1;
  for (int n = 0; n < 20; ++n) {
    v.ins_x[n] = n == 0 ? 512.0f : 132.0f + 190.0f * static_cast<float>((n - 1) % 5);
    v.ins_y[n] = n == 0 ? 384.0f : 120.0f + 170.0f * static_cast<float>((n - 1) / 5);
    v.ins_size[n] = 0.5f;
  }
  AVIORNA_bind_render_hooks();
  const float saved_deploy = HUD_deploy_ratio();
  ren.hud_brt = 1.0f;
  ren.FOV = 60.0f;
  mnw.y_res_now = 768;
  auto overlay_hud = [](const std::string& what) {
    *PANEL_settings().HUD_on = 1;
    HUD_set_deploy_ratio(1.0f);
    alert_recorder_class alerts;
    const std::optional<alert_report_struct> fatal = TEST_fatal_of([] {
      set_lit_ins(2);
      for (int n : OVL_hud_slots(veh[0].ins_type, ACF_PANEL_INS)) RENDER_hooks().hud_reg_plot(n);
    });
    std::string out;
    if (fatal) out += what + ": fatal alert " + fatal->lines[0] + "\n";
    for (const alert_report_struct& a : alerts.alerts())
      out += what + ": alert " + a.lines[0] + "\n";
    mnw.real_time += 0.05f;
    return out;
  };
  const nav_struct clean_nav = nav;
  for (pet_state_enum state : {PET_POWERED, PET_UNPOWERED, PET_FAILED}) {
    power(state);
    rec_.clear();
    EXPECT_EQ(overlay_hud("state " + std::to_string(state)), "");
    EXPECT_TRUE(rec_.faults().empty());
    if (state != PET_POWERED) continue;
    std::vector<int> drew;
    for (const panel_prim_struct& p : rec_.prims()) drew.push_back(p.type);
    for (int type : {479, 480}) {
      EXPECT_NE(std::find(drew.begin(), drew.end(), type), drew.end()) << type;
    }
  }
  for (float f : kPetHostileFloats) {
    power(PET_POWERED);
    nav = clean_nav;
    unsigned bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    unsigned* word = reinterpret_cast<unsigned*>(&nav);
    for (size_t k = 0; k < sizeof(nav_struct) / 4; ++k) std::memcpy(word + k, &bits, 4);
    std::memset(nav.nav_id, 0, sizeof nav.nav_id);
    std::memset(nav.fms_idstr, 0, sizeof nav.fms_idstr);
    std::memset(nav.fms_altstr, 0, sizeof nav.fms_altstr);
    rec_.clear();
    EXPECT_EQ(overlay_hud("value " + std::to_string(f)), "");
    EXPECT_TRUE(rec_.faults().empty()) << f;
  }
  nav = clean_nav;
  HUD_set_deploy_ratio(saved_deploy);
  RENDER_reset_hooks();
  TERRAIN_reset_hooks();
}

// Each generated aircraft's own panel, from the layout table, drawn powered and unpowered: nothing
// drawn wrongly, no alert, and the head-up display's elements left to the HUD.
TEST_F(PanelEveryTypeTest, GeneratedPanelsDraw) {
  for (const datagen_panel_layout_struct& l : DATAGEN_panel_layouts()) {
    SCOPED_TRACE(l.path);
    std::vector<panelt_slot_struct> slots;
    for (const datagen_panel_slot_struct& s : l.slots) slots.push_back({s.type, s.x, s.y, s.size, s.wiring});
    PANELT_aircraft(slots);
    std::strcpy(veh[0].name, "Generated.acf");
    veh[0].num_engines = 8;
    for (int e = 0; e < 8; ++e) veh[0].engn[static_cast<size_t>(e)].engn_type = 4;
    veh[0].cockpit_type = l.cockpit_type;
    PANELT_load_art(std::string(CORVESSA_TREE) + "/");
    for (pet_state_enum state : {PET_POWERED, PET_UNPOWERED}) {
      power(state);
      EXPECT_EQ(pass(l.path), "");
      for (const panel_prim_struct& p : rec_.prims())
        EXPECT_FALSE(p.type >= 479 && p.type <= 498) << p.type;
    }
  }
}

// The carrier aircraft's eight columns of engine dials: each dial's engine counter walks engines
// 0..7 in slot order, so with N1 rising from engine to engine each row's needles turn further from
// left to right.
TEST_F(PanelEveryTypeTest, CarrierEngineDialsWalkAllEight) {
  const datagen_panel_layout_struct& carrier = *DATAGEN_panel_layout(ACF_CARRIER_AIRCRAFT);
  std::vector<panelt_slot_struct> slots;
  for (const datagen_panel_slot_struct& s : carrier.slots)
    slots.push_back({s.type, s.x, s.y, s.size, s.wiring});
  PANELT_aircraft(slots);
  std::strcpy(veh[0].name, "Carrier.acf");
  veh[0].num_engines = 8;
  for (int e = 0; e < 8; ++e) veh[0].engn[static_cast<size_t>(e)].engn_type = 4;
  PANELT_load_art(std::string(CORVESSA_TREE) + "/");
  power(PET_POWERED);
  for (int e = 0; e < 8; ++e) flt[0].engn[static_cast<size_t>(e)].N1 = 20.0f + 10.0f * static_cast<float>(e);
  EXPECT_EQ(pass("carrier"), "");
  std::vector<float> angles;
  for (size_t k = 0; k < carrier.slots.size(); ++k) {
    if (carrier.slots[k].type != 297) continue;
    float a = NAN;
    for (const panel_frame_struct& f : rec_.frames_of(static_cast<int>(k), 1))
      if (f.frame == 0) a = f.angle;
    angles.push_back(a);
  }
  ASSERT_EQ(angles.size(), 8u);
  for (size_t e = 1; e < angles.size(); ++e) {
    SCOPED_TRACE(e);
    EXPECT_GT(angles[e], angles[e - 1]);
  }
}

// The trainer's landing-light switch answers a click where it is drawn: with the panel scrolled
// down the hot spot moves with it; with the head turned the panel is the 3-D cockpit's texture
// and the switch is dead, unless the window is larger than 1024 x 768 (no 3-D panel there).
TEST_F(PanelEveryTypeTest, SwitchAnswersWhereItIsDrawnAndOnlyInTheFlatPanel) {
  const datagen_panel_layout_struct& trainer = *DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
  const datagen_panel_slot_struct* light = nullptr;
  for (const datagen_panel_slot_struct& s : trainer.slots)
    if (s.type == 5) light = &s;
  ASSERT_NE(light, nullptr);
  const struct {
    const char* what;
    float scroll, head, xy_scale;
    bool answers;
    int is_3dc;
  } cases[] = {
      {"flat", 0.0f, 0.0f, 1.0f, true, 0},
      {"scrolled down 100 pixels", 100.0f, 0.0f, 1.0f, true, 0},
      {"head turned", 0.0f, 10.0f, 1.0f, false, 1},
      {"head turned in a larger window", 0.0f, 10.0f, 1.25f, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PANELT_aircraft({{5, light->x, light->y, light->size, light->wiring}});
    std::strcpy(veh[0].name, "Trainer.acf");
    PANELT_load_art(std::string(CORVESSA_TREE) + "/");
    power(PET_POWERED);
    flt[0].lan_lite = 0;
    zoom.Pscroll_pix = c.scroll;
    ren.off_lat_deg = c.head;
    mnw.xy_scale = c.xy_scale;
    // The click lands where the switch is drawn: its centre as loaded (the loader lifts the
    // layout onto the 1024-pixel panel picture) moved down by the scroll.
    const float x = veh[0].ins_x[0], y = veh[0].ins_y[0];
    PANELT_mouse(x, y - c.scroll, 1, 1, 0);
    EXPECT_EQ(pass(c.what), "");
    EXPECT_EQ(is_3dc, c.is_3dc);
    EXPECT_EQ(flt[0].lan_lite != 0, c.answers);
    // A click where the switch would be without the scroll misses it.
    if (c.scroll > 0.0f) {
      flt[0].lan_lite = 0;
      PANELT_mouse(x, y, 1, 1, 0);
      EXPECT_EQ(pass(c.what), "");
      EXPECT_EQ(flt[0].lan_lite, 0);
    }
  }
  PANELT_mouse(-100, -100, 0, 0, 0);
}

// A frame whose panel is drawn in several passes (the 3-D cockpit's texture for each of the
// renderer's passes, then the flat panel) moves the shared animations once: the synchroscope's
// disc and the autopilot console's blinking lamps end where one pass a frame leaves them.
TEST_F(PanelEveryTypeTest, FourPassesAFrameMoveAnimationsAsOnePassDoes) {
  struct run_struct {
    float sync_angle;
    std::vector<int> lamp_frames;
  };
  auto run = [this](int passes) {
    PANELT_aircraft({{625, 100, 100, 0.5f, 0}, {653, 300, 100, 0.5f, 0}});
    std::strcpy(veh[0].name, "Passes.acf");
    veh[0].num_engines = 2;
    PANELT_load_art(std::string(CORVESSA_TREE) + "/");
    power(PET_POWERED);
    // The second propeller turns 7 degrees a frame faster than the first; the console's blink
    // is due every frame; an autopilot test lights every lamp on alternate runs of frames.
    flt[0].engn[0].tacrad_PROP = 200.0f;
    flt[0].engn[1].tacrad_PROP = 207.0f;
    SYNC_reset();
    mnw.real_time = 50.0f;
    mnw.totl_time = 50.0f;
    mnw.puff2 = 1;
    run_struct r{};
    for (int frame = 0; frame < 9; ++frame) {
      for (int p = 0; p < passes; ++p) {
        rec_.clear();
        APP_update_panel();
        EXPECT_TRUE(rec_.faults().empty());
      }
      mnw.real_time += 0.05f;
      mnw.totl_time += 0.05f;
    }
    r.sync_angle = SYNC_angle();
    for (const panel_frame_struct& f : rec_.frames_of(1, 0)) r.lamp_frames.push_back(f.frame);
    return r;
  };
  const run_struct one = run(1);
  const run_struct four = run(4);
  // Nine frames of 7 degrees.
  EXPECT_NEAR(one.sync_angle, 63.0f, 1e-3f);
  EXPECT_NEAR(four.sync_angle, one.sync_angle, 1e-3f);
  EXPECT_FALSE(one.lamp_frames.empty());
  EXPECT_EQ(four.lamp_frames, one.lamp_frames);
  SYNC_reset();
}

}  // namespace
