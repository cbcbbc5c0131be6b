// The 2-D overlay without GL: each element's layout and clicks as plain functions, and whole
// frames with the drawing caught by the emitter seam, the hooks and settings bound by the test.
#include "render/overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "platform/random.h"
#include "render/overlay_internal.h"
#include "render/render_hooks.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/sound_recorder.h"

namespace {

// ---- what a frame drew and called ----------------------------------------------------------

std::vector<ovl_item_struct> ovt_items;
void ovt_catch(const ovl_item_struct& it) { ovt_items.push_back(it); }

// Hook calls in order, as "name a b c".
std::vector<std::string> ovt_calls;
int ovt_phase19_answer = 1;
int ovt_phase(int phase) {
  ovt_calls.push_back("phase " + std::to_string(phase));
  return phase == 19 ? ovt_phase19_answer : 1;
}
void ovt_hud(int slot) { ovt_calls.push_back("hud " + std::to_string(slot)); }
// A click on the option list takes it down when the test says so.
bool ovt_click_closes_list = false;
void ovt_atc(int click) {
  ovt_calls.push_back("atc " + std::to_string(click));
  if (click == 1 && ovt_click_closes_list) atc.menu_up = 0;
}
void ovt_data(int kind, int set, int row) {
  ovt_calls.push_back("data " + std::to_string(kind) + " " + std::to_string(set) + " " +
                      std::to_string(row));
}
// Each report takes 30 units.
void ovt_part(int p, float* y) {
  ovt_calls.push_back("part " + std::to_string(p) + " " + std::to_string(static_cast<int>(*y)));
  *y -= 30.0f;
}

std::vector<std::string> calls_starting(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : ovt_calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

std::vector<ovl_item_struct> items_of(int kind) {
  std::vector<ovl_item_struct> out;
  for (const ovl_item_struct& it : ovt_items)
    if (it.kind == kind) out.push_back(it);
  return out;
}

bool drew_text(const std::string& text) {
  return std::any_of(ovt_items.begin(), ovt_items.end(), [&](const ovl_item_struct& it) {
    return (it.kind == OVL_STRING || it.kind == OVL_GRAY_STRING) && it.text == text;
  });
}

// The settings the overlay reads, owned by the test.
struct ovt_settings_struct {
  int warn_text = 0, cat_waiting = 0, car_inprog = 0, over_g = 0, over_vne = 0, over_vfe = 0,
      over_vle = 0, text_out = 0, output_ren_specs = 0, draw_gload = 1;
  int tow_waiting = 0, tow_inprog = 0, win_waiting = 0, win_inprog = 0;
  float cabin_alt_act_ft = 0;
};

// A frame of the simulator's view at 1024 x 768 with nothing of the overlay switched on: the
// joystick flies (no aiming mark), no replay, no tint.
class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ren_ = std::make_unique<ren_struct>(ren);
    saved_veh_ = std::make_unique<veh_struct>(veh[0]);
    saved_flt_ = std::make_unique<flt_struct>(flt[0]);
    saved_stl_ = std::make_unique<stl_struct>(stl);
    saved_msc_ = msc;
    saved_net_ = net;
    saved_atc_ = atc;
    saved_pat_ = std::make_unique<path_struct>(pat);
    saved_zoom_ = zoom;
    std::memcpy(saved_palette_, col_rgb, sizeof col_rgb);
    saved_light_[0] = r_manual_lighting;
    saved_light_[1] = g_manual_lighting;
    saved_light_[2] = b_manual_lighting;
    saved_ins_size_ = ins_size;

    ovt_items.clear();
    ovt_calls.clear();
    ovt_phase19_answer = 1;
    ovt_click_closes_list = false;
    OVL_reset();
    overlay_steps_struct steps;
    steps.emit = ovt_catch;
    OVL_set_steps(steps);
    render_hooks_struct h;
    h.drawing_hook = ovt_phase;
    h.hud_reg_plot = ovt_hud;
    h.atc_options = ovt_atc;
    h.data_output = ovt_data;
    h.part_report = ovt_part;
    RENDER_set_hooks(h);
    bind_settings();

    std::memset(static_cast<void*>(&ren), 0, sizeof ren);
    ren.view_type_act = 1519;
    ren.current_alpha = 1;
    ren.hud_brt = 0.6f;
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.xy_scale = 1;
    mnw.x_off = mnw.y_off = 0;
    mnw.x1_pix = 0;
    mnw.y1_pix = 0;
    mnw.x2_pix = 1024;
    mnw.y2_pix = 768;
    mnw.replay_mode = 0;
    mnw.movie_in_prog = 0;
    mnw.mouse_is_joy = 0;
    mnw.has_joy = 1;
    mnw.mouse_clicked = mnw.now_dragging = 0;
    mnw.typing_message = 0;
    mnw.paused = mnw.track_net = mnw.disk_out = 0;
    mnw.prd_FM = 0.05f;
    mnw.first_miss_cycle = 0;
    mnw.real_time = 100;
    std::fill(std::begin(mnw.Breal), std::end(mnw.Breal), 0);
    std::fill(std::begin(mnw.Psumm), std::end(mnw.Psumm), 0);
    std::fill(std::begin(veh[0].ins_type), std::end(veh[0].ins_type), -1);
    veh[0].num_engines = 0;
    veh[0].has_press_controls = 0;
    veh[0].gear.assign(10, veh_gear_struct{});
    flt[0].engn.assign(FLT_ENGN_COUNT, flt_engn_struct{});
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    flt[0].g_nrml = 1;
    stl.has_text_disp = stl.show_text_disp = 0;
    stl.has_checklist = stl.show_checklist = 0;
    stl.verbal_timeout = 0;
    for (int n : TXT_SIM_OVERLAY_IDS) stl.text[n] = "text " + std::to_string(n);
    msc.checklist_now = msc.checklist_max = 0;
    std::memset(static_cast<void*>(&net), 0, sizeof net);
    atc.menu_up = 0;
    pat.mark.clear();
    zoom.Pscroll_pix = 0;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1;
  }

  void TearDown() override {
    OVL_reset_steps();
    OVL_reset();
    RENDER_reset_hooks();
    DRAW_reset_settings();
    STANDIN_reset();
    ren = *saved_ren_;
    veh[0] = *saved_veh_;
    flt[0] = *saved_flt_;
    stl = *saved_stl_;
    msc = saved_msc_;
    net = saved_net_;
    atc = saved_atc_;
    pat = *saved_pat_;
    zoom = saved_zoom_;
    std::memcpy(col_rgb, saved_palette_, sizeof col_rgb);
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ins_size = saved_ins_size_;
  }

  void bind_settings() {
    draw_settings_struct d;
    d.warn_text = &set_.warn_text;
    d.cat_waiting = &set_.cat_waiting;
    d.car_inprog = &set_.car_inprog;
    d.over_g = &set_.over_g;
    d.over_vne = &set_.over_vne;
    d.over_vfe = &set_.over_vfe;
    d.over_vle = &set_.over_vle;
    d.text_out = &set_.text_out;
    d.output_ren_specs = &set_.output_ren_specs;
    d.draw_gload = &set_.draw_gload;
    d.cabin_alt_act_ft = &set_.cabin_alt_act_ft;
    d.tow_waiting = &set_.tow_waiting;
    d.tow_inprog = &set_.tow_inprog;
    d.win_waiting = &set_.win_waiting;
    d.win_inprog = &set_.win_inprog;
    DRAW_bind_settings(d);
  }

  void frame() {
    ovt_items.clear();
    ovt_calls.clear();
    WORLD_scene_2d_overlay();
  }

  ovt_settings_struct set_;
  global_guard_class guard_;
  std::unique_ptr<ren_struct> saved_ren_;
  std::unique_ptr<veh_struct> saved_veh_;
  std::unique_ptr<flt_struct> saved_flt_;
  std::unique_ptr<stl_struct> saved_stl_;
  std::unique_ptr<path_struct> saved_pat_;
  msc_struct saved_msc_{};
  inet_struct saved_net_{};
  atc_struct saved_atc_{};
  zoom_class saved_zoom_{};
  float saved_palette_[94][3] = {};
  float saved_light_[3] = {};
  float saved_ins_size_ = 1;
};

// ---- which elements a frame shows ---------------------------------------------------------------

// A plug-in that answers 0 before the interface takes every interface element away for the frame;
// the phase after it, the static and the tint still come.
TEST_F(Overlay, PhaseNineteenAnsweringZeroLeavesOnlyStaticAndTint) {
  ren.view_type_act = 1500;
  veh[0].ins_type[3] = OVL_HUD_BASE_TYPE;
  ren.sunglasses_on = 1;
  mnw.has_joy = 0;  // the keyboard yoke's cross would show
  mnw.replay_mode = 2;
  set_.warn_text = 1;
  mnw.paused = 1;
  stl.has_text_disp = stl.show_text_disp = 1;
  mnw.Breal[4] = 1;
  mnw.Psumm[0] = 1;
  set_.output_ren_specs = 1;
  ren.night_vision_on = 1;
  ren.glare_rat = 0.5f;
  ovt_phase19_answer = 0;
  frame();
  EXPECT_EQ(ovt_calls, (std::vector<std::string>{"phase 19", "phase 20"}));
  ASSERT_EQ(ovt_items.size(), 2u);
  EXPECT_EQ(ovt_items[0].kind, OVL_STATIC);
  EXPECT_EQ(ovt_items[1].kind, OVL_TINT);
  EXPECT_EQ(mnw.replay_mode, 2);

  // Answering 1, the same frame shows them.
  ovt_phase19_answer = 1;
  frame();
  EXPECT_FALSE(calls_starting("hud").empty());
  EXPECT_GT(ovt_items.size(), 2u);
}

// The replay bar covers the middle: no status line, box, option list, spoken text, data row,
// report or statistics, but the message field still shows.
TEST_F(Overlay, ReplayBarKeepsTheMiddleClearButTheMessageField) {
  mnw.replay_mode = 5;
  set_.warn_text = 1;
  mnw.track_net = 1;
  mnw.paused = 1;
  mnw.typing_message = 1;
  stl.has_text_disp = stl.show_text_disp = 1;
  stl.has_checklist = stl.show_checklist = 1;
  atc.menu_up = 1;
  set_.text_out = 1;
  stl.verbal_timeout = 200;
  mnw.Breal[3] = 1;
  mnw.Psumm[1] = 1;
  set_.output_ren_specs = 1;
  frame();
  EXPECT_TRUE(items_of(OVL_GRAY_STRING).empty());
  ASSERT_EQ(items_of(OVL_ENTRY).size(), 1u);
  EXPECT_EQ(items_of(OVL_ENTRY)[0].y1, 768 - 120);
  EXPECT_EQ(items_of(OVL_ENTRY)[0].dig, NET_MESS_CHARS);
  EXPECT_TRUE(calls_starting("atc").empty());
  EXPECT_TRUE(calls_starting("data").empty());
  EXPECT_TRUE(calls_starting("part").empty());
  EXPECT_FALSE(drew_text("frame"));
  EXPECT_FALSE(drew_text("< >"));
  // Every grey box is the replay bar's (nothing reaches down to the boxes' rows).
  for (const ovl_item_struct& it : items_of(OVL_GRAYRECT)) EXPECT_GE(it.y1, 768 - 100);

  // A movie being recorded hides the bar; the rest comes back.
  mnw.movie_in_prog = 1;
  frame();
  EXPECT_FALSE(items_of(OVL_GRAY_STRING).empty());
  mnw.movie_in_prog = 0;
}

// Text display over checklist over option list over spoken text: each box shown keeps the later
// ones away, and the option list neither draws nor takes a click while another box shows.
TEST_F(Overlay, OneCentreBoxAtATime) {
  struct row_struct {
    const char* what;
    int text_disp, checklist, menu_up, spoken;
    const char* shown;  // a text only the shown box draws
    bool list_called;
  };
  const row_struct rows[] = {
      {"all", 1, 1, 1, 1, "the text file", false},
      {"checklist and below", 0, 1, 1, 1, "< >", false},
      {"option list and spoken text", 0, 0, 1, 1, nullptr, true},
      {"spoken text", 0, 0, 0, 1, "spoken words", false},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    OVL_reset();
    stl.has_text_disp = stl.show_text_disp = row.text_disp;
    stl.buff_text_disp = "the text file";
    stl.has_checklist = stl.show_checklist = row.checklist;
    atc.menu_up = row.menu_up;
    set_.text_out = row.spoken;
    stl.verbal_timeout = 200;
    stl.verbal_string = "spoken words";
    mnw.mouse_clicked = 1;
    mnw.mx = 500;
    mnw.my = 600;  // inside the option list's box
    frame();
    if (row.shown) {
      EXPECT_TRUE(drew_text(row.shown));
    }
    for (const char* t : {"the text file", "< >", "spoken words"}) {
      if (!row.shown || std::string(t) != row.shown) {
        EXPECT_FALSE(drew_text(t)) << t;
      }
    }
    EXPECT_EQ(!calls_starting("atc").empty(), row.list_called);
    if (row.list_called) {
      EXPECT_EQ(calls_starting("atc"), (std::vector<std::string>{"atc 1", "atc 0"}));
    }
  }
}

// The option list takes its click before it draws: a click that takes it down leaves room for
// the spoken text in the same frame.
TEST_F(Overlay, OptionListClickBeforeDrawing) {
  atc.menu_up = 1;
  ovt_click_closes_list = true;
  set_.text_out = 1;
  stl.verbal_timeout = 200;
  stl.verbal_string = "cleared to land";
  mnw.mouse_clicked = 1;
  mnw.mx = 10;
  mnw.my = 447;
  frame();
  EXPECT_EQ(calls_starting("atc"), (std::vector<std::string>{"atc 1"}));
  EXPECT_TRUE(drew_text("cleared to land"));

  // A click outside the box is not the list's: it stays up and is drawn.
  atc.menu_up = 1;
  mnw.my = 440;
  frame();
  EXPECT_EQ(calls_starting("atc"), (std::vector<std::string>{"atc 0"}));
  EXPECT_FALSE(drew_text("cleared to land"));
}

// The spoken text shows only while text output is on and its time has not run out.
TEST_F(Overlay, SpokenTextWhileOnAndNotTimedOut) {
  struct row_struct {
    int text_out;
    float timeout;
    bool shown;
  };
  const row_struct rows[] = {{1, 100.5f, true}, {1, 100.0f, false}, {0, 500.0f, false},
                             {1, 99.0f, false}};
  stl.verbal_string = "traffic";
  for (const row_struct& row : rows) {
    SCOPED_TRACE(std::to_string(row.text_out) + " " + std::to_string(row.timeout));
    set_.text_out = row.text_out;
    stl.verbal_timeout = row.timeout;
    frame();
    EXPECT_EQ(drew_text("traffic"), row.shown);
    if (row.shown) {
      const auto texts = items_of(OVL_STRING);
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.back().x1, 25);
      EXPECT_EQ(texts.back().y1, 725);
      EXPECT_EQ(texts.back().charset, CHARSET_PROP);
    }
  }
}

// ---- head-up display and aiming marks ----------------------------------------------------------------

// Views 1500 and 1524 draw the bare display: every base slot first, then every element slot, with
// the display's lighting colour set before; other views never.
TEST_F(Overlay, BareHeadUpDisplaySlotsInTwoSweeps) {
  veh[0].ins_type[2] = 485;
  veh[0].ins_type[5] = OVL_HUD_BASE_TYPE;
  veh[0].ins_type[7] = 480;
  veh[0].ins_type[9] = 499;  // not a display element
  veh[0].ins_type[11] = OVL_HUD_BASE_TYPE;
  veh[0].ins_type[299] = 498;
  veh[0].ins_type[12] = 478;
  for (int view : {1500, 1524, 1501, 1519, 1541}) {
    SCOPED_TRACE(view);
    ren.view_type_act = view;
    col_rgb[42][0] = col_rgb[42][1] = col_rgb[42][2] = 0;
    mnw.win_x = 30;
    ins_size = 2;
    frame();
    const bool bare = view == 1500 || view == 1524;
    if (bare) {
      EXPECT_EQ(calls_starting("hud"), (std::vector<std::string>{"hud 5", "hud 11", "hud 2",
                                                                 "hud 7", "hud 299"}));
      EXPECT_FLOAT_EQ(col_rgb[42][1], 0.6f);  // the display's brightness
      EXPECT_EQ(mnw.win_x, 0);
      EXPECT_EQ(ins_size, 1);
    } else {
      EXPECT_TRUE(calls_starting("hud").empty());
      EXPECT_EQ(col_rgb[42][1], 0);
    }
  }
}

// Which marks a frame shows and where, from the view and who flies the aircraft.
TEST(OverlayAim, MarksByViewAndInput) {
  struct row_struct {
    const char* what;
    int view, replay, mouse, other;
    std::vector<int> kinds;  // the items' kinds in order
    float x, y;              // the last cross's centre (its horizontal line's middle)
  };
  const row_struct rows[] = {
      {"mouse flying", 1519, 0, 1, 0,
       {OVL_FRAMERECT, OVL_LINE, OVL_LINE}, 512, 384},
      {"mouse flying in replay", 1519, 3, 1, 0, {}, 0, 0},
      {"keyboard yoke", 1519, 0, 0, 0, {OVL_LINE, OVL_LINE}, 512 + 30, 384 + 20},
      {"joystick", 1519, 0, 0, 1, {}, 0, 0},
      {"keyboard in replay", 1519, 4, 0, 0, {}, 0, 0},
      {"free camera", 1541, 0, 1, 0, {OVL_LINE, OVL_LINE, OVL_ICON}, 512, 384},
      {"free camera, joystick", 1541, 3, 0, 1, {OVL_LINE, OVL_LINE, OVL_ICON}, 512, 384},
      {"cockpit, keyboard", 1505, 0, 0, 0, {OVL_LINE, OVL_LINE}, 300 + 30, 350 + 20},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    ovl_aim_in_struct in;
    in.view = row.view;
    in.replay_mode = row.replay;
    in.mouse_is_joy = row.mouse;
    in.other_source = row.other;
    in.hud_ctr_x = 300;
    in.hud_ctr_y = 400;
    in.scroll_pix = 50;
    in.y_top = 768;
    in.yk_roll = 0.3f;
    in.yk_ptch = -0.2f;
    in.final_psi = 123;
    const ovl_items items = OVL_aim_marks(in);
    std::vector<int> kinds;
    for (const ovl_item_struct& it : items) kinds.push_back(it.kind);
    EXPECT_EQ(kinds, row.kinds);
    const ovl_item_struct* last_h = nullptr;
    for (const ovl_item_struct& it : items)
      if (it.kind == OVL_LINE && it.y1 == it.y2) last_h = &it;
    if (last_h) {
      EXPECT_FLOAT_EQ(0.5f * (last_h->x1 + last_h->x2), row.x);
      EXPECT_FLOAT_EQ(last_h->y1, row.y);
      EXPECT_FLOAT_EQ(last_h->x2 - last_h->x1, 10);
      EXPECT_EQ(last_h->color, 0);
      EXPECT_FLOAT_EQ(last_h->alpha, 0.5f);
    }
    for (const ovl_item_struct& it : items) {
      if (it.kind == OVL_FRAMERECT) {
        EXPECT_FLOAT_EQ(it.x1, row.x - 100);
        EXPECT_FLOAT_EQ(it.y1, row.y - 100);
        EXPECT_FLOAT_EQ(it.x2, 200);
        EXPECT_FLOAT_EQ(it.y2, 200);
      }
      if (it.kind == OVL_ICON) {
        // The user's aircraft at the top centre of the screen, turned with the view.
        EXPECT_EQ(it.dig, 24);
        EXPECT_EQ(it.dec, 0);
        EXPECT_EQ(it.color, 50);
        EXPECT_FLOAT_EQ(it.value, 123);
        EXPECT_FLOAT_EQ(it.x1, 512);
        EXPECT_FLOAT_EQ(it.y1, 748);
      }
    }
  }
}

// In the cockpit views the centre is the display's for the panel direction, less the panel's
// scroll; a network control source counts as flying.
TEST_F(Overlay, CockpitCentreFollowsThePanelScroll) {
  ren.view_type_act = 1505;  // panel direction 7
  ren.view_bmp_avail[7] = 1;
  veh[0].HUD_ctr_x = 300;
  veh[0].HUD_ctr_y[7] = 400;
  veh[0].HUD_ctr_y[0] = 100;
  mnw.has_joy = 0;
  mnw.mouse_is_joy = 1;
  for (float scroll : {0.0f, 60.0f}) {
    SCOPED_TRACE(scroll);
    zoom.Pscroll_pix = scroll;
    frame();
    const auto frames = items_of(OVL_FRAMERECT);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FLOAT_EQ(frames[0].x1, 200);
    EXPECT_FLOAT_EQ(frames[0].y1, 300 - scroll);
  }
  mnw.mouse_is_joy = 0;
  net.use_ip[16] = 1;
  frame();
  EXPECT_TRUE(items_of(OVL_LINE).empty());
  net.use_ip[16] = 0;
  net.getting_astab = 1;
  frame();
  EXPECT_TRUE(items_of(OVL_LINE).empty());
}

// Sunglasses darken the whole window with colour 11 at 0.2.
TEST_F(Overlay, SunglassesCoverTheWindow) {
  ren.sunglasses_on = 1;
  mnw.x_off = 96;
  frame();
  const auto fills = items_of(OVL_FILLRECT);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].color, 11);
  EXPECT_FLOAT_EQ(fills[0].alpha, 0.2f);
  EXPECT_FLOAT_EQ(fills[0].x1, -96);
  EXPECT_FLOAT_EQ(fills[0].x2, 1024);
  EXPECT_FLOAT_EQ(fills[0].y2, 768);
}

// ---- replay bar -----------------------------------------------------------------------------------

TEST(OverlayReplay, SliderPositionAndDrag) {
  struct row_struct {
    float t, lo, hi, x;
  };
  const row_struct rows[] = {
      {20, 20, 120, 10},    {120, 20, 120, 1013}, {70, 20, 120, 511.5f}, {0, 20, 120, 10},
      {500, 20, 120, 1013}, {5, 7, 7, 511.5f},    {7, 7, 7, 511.5f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(std::to_string(r.t) + " in " + std::to_string(r.lo) + ".." + std::to_string(r.hi));
    EXPECT_FLOAT_EQ(OVL_replay_x(r.t, r.lo, r.hi), r.x);
  }
  EXPECT_FLOAT_EQ(OVL_replay_drag_time(511.5f, 0, 100), 50.0f);
  EXPECT_FLOAT_EQ(OVL_replay_drag_time(0, 30, 100), 30.0f);      // held to the span
  EXPECT_FLOAT_EQ(OVL_replay_drag_time(1024, 30, 100), 100.0f);
  EXPECT_FLOAT_EQ(OVL_replay_drag_time(700, 42, 42), 42.0f);    // an empty span: its start
}

TEST(OverlayReplay, MarkLabelsStackAndStayOnScreen) {
  // Widths 40: a label spans xc - 20 .. xc + 20; the base row is y_top - 78 = 690.
  struct row_struct {
    const char* what;
    std::vector<float> xs;
    std::vector<float> y1s;
    std::vector<float> x1s;
  };
  const row_struct rows[] = {
      {"clear of each other", {100, 300}, {690, 690}, {80, 280}},
      {"overlapping stack", {100, 120, 140}, {690, 678, 666}, {80, 100, 120}},
      // A label clear of the stacked one before it goes back to the base row.
      {"back to the base row", {100, 120, 175}, {690, 678, 690}, {80, 100, 155}},
      // The third overlaps the first but not the second, which it alone is compared with.
      {"only the previous counts", {100, 300, 110}, {690, 690, 690}, {80, 280, 90}},
      {"within 5 of the previous counts", {100, 144}, {690, 678}, {80, 124}},
      {"left edge", {10}, {690}, {8}},
      {"right edge", {1010}, {690}, {976}},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<float> widths(row.xs.size(), 40.0f);
    const auto labels = OVL_mark_labels(row.xs, widths, 768);
    ASSERT_EQ(labels.size(), row.xs.size());
    for (size_t k = 0; k < labels.size(); ++k) {
      EXPECT_FLOAT_EQ(labels[k].y1, row.y1s[k]) << k;
      EXPECT_FLOAT_EQ(labels[k].y2, row.y1s[k] + 12) << k;
      EXPECT_FLOAT_EQ(labels[k].x1, row.x1s[k]) << k;
      EXPECT_FLOAT_EQ(labels[k].x2 - labels[k].x1, 40) << k;
      EXPECT_FLOAT_EQ(labels[k].xc, row.xs[k]) << k;  // the tick stays where the time is
    }
  }
  // A mark without a name keeps its tick and gets a box of no width.
  const auto empty = OVL_mark_labels({300}, {0}, 768);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_FLOAT_EQ(empty[0].x1, 300);
  EXPECT_FLOAT_EQ(empty[0].x2, 300);
}

ovl_replay_in_struct replay_in(const std::vector<mark_struct>* marks) {
  ovl_replay_in_struct in;
  in.totl_time = 30;
  in.lotime = 0;
  in.hitime = 100;
  in.marks = marks;
  in.replay_mode = 5;
  in.y_top = 768;
  return in;
}

TEST(OverlayReplay, ButtonsSelectTheirState) {
  struct row_struct {
    float mx, my;
    int mode;
  };
  const row_struct rows[] = {
      {512, 733, 5},  {428, 733, 1},  {448, 733, 2}, {471, 740, 3}, {489, 726, 4},
      {535, 733, 6},  {553, 733, 7},  {576, 733, 8}, {596, 743, 9},
      {596, 744, 3},  // more than 10 above the centre: no button
      {700, 733, 3},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(std::to_string(r.mx) + "," + std::to_string(r.my));
    ovl_replay_in_struct in = replay_in(nullptr);
    in.replay_mode = 3;
    in.mouse_clicked = 1;
    in.mx = r.mx;
    in.my = r.my;
    EXPECT_EQ(OVL_replay_bar(in).replay_mode, r.mode);
  }
  // Without a click nothing changes.
  ovl_replay_in_struct in = replay_in(nullptr);
  in.mx = 428;
  in.my = 733;
  EXPECT_EQ(OVL_replay_bar(in).replay_mode, 5);
}

// The selected button is drawn at opacity 1, the others at 0.5; each glyph lies within 10 of its
// button's centre and has its own number of pieces (three lines a triangle, one frame a bar or a
// square); button 0 draws nothing.
TEST(OverlayReplay, ButtonGlyphs) {
  const int pieces[OVL_REPLAY_BUTTONS] = {0, 1, 6, 3, 4, 2, 4, 3, 6, 1};
  int all_pieces = 0;
  for (int p : pieces) all_pieces += p;
  for (int mode = 0; mode <= 9; ++mode) {
    SCOPED_TRACE(mode);
    ovl_replay_in_struct in = replay_in(nullptr);
    in.replay_mode = mode;
    const float xb = OVL_replay_button_x(mode);
    int opaque = 0, faint = 0;
    for (const ovl_item_struct& it : OVL_replay_bar(in).items) {
      if (it.y1 < 768 - 41 || it.y1 > 768 - 29) continue;  // the buttons' row only
      if (it.alpha == 1.0f) {
        ++opaque;
        const float right = it.kind == OVL_FRAMERECT ? it.x1 + it.x2 : it.x2;
        EXPECT_GE(std::min(it.x1, right), xb - 10);
        EXPECT_LE(std::max(it.x1, right), xb + 10);
        EXPECT_GE(it.y1, 768 - 40);
      } else {
        EXPECT_FLOAT_EQ(it.alpha, 0.5f);
        ++faint;
      }
    }
    EXPECT_EQ(opaque, pieces[mode]);
    EXPECT_EQ(opaque + faint, all_pieces);
  }
}

TEST(OverlayReplay, BarTimeThumbAndDrags) {
  std::vector<mark_struct> marks = {{10, "gear up"}, {80, ""}};
  ovl_replay_in_struct in = replay_in(&marks);
  in.totl_time = 125.5f;
  in.hitime = 200;
  ovl_replay_out_struct out = OVL_replay_bar(in);
  // The time as minutes and seconds.
  std::vector<float> numbers;
  for (const ovl_item_struct& it : out.items)
    if (it.kind == OVL_NUMBER) numbers.push_back(it.value);
  EXPECT_EQ(numbers, (std::vector<float>{2, 5.5f}));
  // The thumb at X(125.5) - 1.
  bool thumb = false;
  for (const ovl_item_struct& it : out.items)
    if (it.kind == OVL_FRAMERECT && it.x2 == 3 && it.y2 == 11)
      thumb = std::fabs(it.x1 - (10 + 125.5f * 1003 / 200 - 1)) < 1e-3f;
  EXPECT_TRUE(thumb);
  // Each mark has its tick and its label, the empty name too.
  int ticks = 0;
  for (const ovl_item_struct& it : out.items)
    if (it.kind == OVL_LINE && it.y1 == 768 - 63 && it.y2 == 768 - 50) ++ticks;
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(out.totl_time, 125.5f);

  // A drag on the track moves the time; one on a label goes to its mark.
  in.now_dragging = 1;
  in.mx = 511.5f;
  in.my = 768 - 60;
  EXPECT_FLOAT_EQ(OVL_replay_bar(in).totl_time, 100);
  in.mx = std::trunc(OVL_replay_x(10, 0, 200));
  in.my = 768 - 75;
  EXPECT_FLOAT_EQ(OVL_replay_bar(in).totl_time, 10);
  // Outside the track's rows nothing moves.
  in.my = 768 - 200;
  EXPECT_FLOAT_EQ(OVL_replay_bar(in).totl_time, 125.5f);

  // An empty span: the thumb and the marks at 511.5, a drag goes to the start.
  in.lotime = in.hitime = 40;
  in.my = 768 - 60;
  in.mx = 800;
  out = OVL_replay_bar(in);
  EXPECT_FLOAT_EQ(out.totl_time, 40);
  for (const ovl_item_struct& it : out.items)
    if (it.kind == OVL_LINE && it.y1 == 768 - 63 && it.y2 == 768 - 50) {
      EXPECT_FLOAT_EQ(it.x1, 511);
    }
}

// The overlay writes what the bar decided back into the window record.
TEST_F(Overlay, ReplayClickAndDragReachTheRecord) {
  mnw.replay_mode = 2;
  pat.lotime = 0;
  pat.hitime = 100;
  pat.mark = {{25, "flaps"}};
  mnw.totl_time = 10;
  mnw.mouse_clicked = 1;
  mnw.mx = 576;
  mnw.my = 733;
  frame();
  EXPECT_EQ(mnw.replay_mode, 8);
  mnw.mouse_clicked = 0;
  mnw.now_dragging = 1;
  mnw.mx = 511.5f;
  mnw.my = 710;
  frame();
  EXPECT_FLOAT_EQ(mnw.totl_time, 50);
  EXPECT_TRUE(drew_text("flaps"));
}

// ---- status lines ------------------------------------------------------------------------------------

TEST_F(Overlay, StatusLinesByCondition) {
  struct row_struct {
    const char* what;
    void (*set)(ovt_settings_struct& s);
    int text;
    float x, d;  // -1: nothing shows
  };
  const row_struct rows[] = {
      {"network tracking", [](ovt_settings_struct&) { mnw.track_net = 1; }, 377, 898, 30},
      {"disk output", [](ovt_settings_struct&) { mnw.disk_out = 1; }, 378, 898, 40},
      {"carburettor ice on engine 1",
       [](ovt_settings_struct&) {
         veh[0].num_engines = 2;
         flt[0].engn[1].carb_ice = 0.02f;
       },
       384, 898, 60},
      {"ice on an engine the aircraft lacks",
       [](ovt_settings_struct&) {
         veh[0].num_engines = 1;
         flt[0].engn[1].carb_ice = 0.5f;
       },
       384, -1, -1},
      {"ice at 0.01 is no warning",
       [](ovt_settings_struct&) {
         veh[0].num_engines = 1;
         flt[0].engn[0].carb_ice = 0.01f;
       },
       384, -1, -1},
      {"tyre of gear 3",
       [](ovt_settings_struct&) {
         veh[0].gear[3].gear_type = 2;
         flt[0].fail_stat[FAIL_TIRE + 3] = FLT_FAILED;
       },
       379, 898, 50},
      {"tyre of a gear that is not there",
       [](ovt_settings_struct&) { flt[0].fail_stat[FAIL_TIRE + 3] = FLT_FAILED; }, 379, -1, -1},
      {"over G", [](ovt_settings_struct& s) { s.over_g = 1; }, 380, 898, 70},
      {"over Vne", [](ovt_settings_struct& s) { s.over_vne = 1; }, 381, 898, 80},
      {"over Vfe", [](ovt_settings_struct& s) { s.over_vfe = 1; }, 382, 898, 90},
      {"over Vle", [](ovt_settings_struct& s) { s.over_vle = 1; }, 383, 898, 100},
      {"catapult", [](ovt_settings_struct& s) { s.cat_waiting = 1; }, 565, 512, 50},
      {"tow waiting", [](ovt_settings_struct& s) { s.tow_waiting = 1; }, 566, 512, 60},
      {"on tow", [](ovt_settings_struct& s) { s.tow_inprog = 1; }, 567, 512, 70},
      {"winch waiting", [](ovt_settings_struct& s) { s.win_waiting = 1; }, 568, 512, 80},
      {"on the winch", [](ovt_settings_struct& s) { s.win_inprog = 1; }, 569, 512, 90},
      {"carrier approach", [](ovt_settings_struct& s) { s.car_inprog = 1; }, 570, 512, 100},
      {"paused", [](ovt_settings_struct&) { mnw.paused = 1; }, 571, 512, 110},
  };
  for (int warn : {1, 0}) {
    for (const row_struct& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (warn ? "" : ", warnings off"));
      // Back to a quiet aircraft.
      mnw.track_net = mnw.disk_out = mnw.paused = 0;
      veh[0].num_engines = 0;
      veh[0].gear.assign(10, veh_gear_struct{});
      flt[0].engn.assign(FLT_ENGN_COUNT, flt_engn_struct{});
      std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
      set_ = ovt_settings_struct();
      set_.warn_text = warn;
      row.set(set_);
      frame();
      const auto lines = items_of(OVL_GRAY_STRING);
      const bool shows = row.x > 0 && (warn || row.x == 512);
      if (!shows) {
        EXPECT_TRUE(lines.empty());
        continue;
      }
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, "text " + std::to_string(row.text));
      EXPECT_EQ(lines[0].color, 69);
      EXPECT_FLOAT_EQ(lines[0].x1, row.x);
      EXPECT_FLOAT_EQ(lines[0].y1, 768 - row.d);
    }
  }
}

// A frame with several states shows them all, the warnings in table order.
TEST(OverlayStatus, SeveralLinesInOrder) {
  ovl_status_in_struct in;
  in.warn_text = 1;
  in.over_vle = in.track_net = in.crb_ice = 1;
  in.paused = in.cat_waiting = 1;
  std::vector<int> texts;
  for (const ovl_status_line_struct& l : OVL_status_lines(in)) texts.push_back(l.text);
  EXPECT_EQ(texts, (std::vector<int>{377, 384, 383, 565, 571}));
}

// ---- checklist --------------------------------------------------------------------------------------

TEST_F(Overlay, ChecklistStepsWithinItsLinesAndSpeaks) {
  stl.has_checklist = stl.show_checklist = 1;
  for (int i = 0; i < STL_CHECKLIST_LINES; ++i) stl.buff_checklist[i] = "line " + std::to_string(i);
  mnw.y_off = 20;
  // Box at (200, 580); the back box spans x 208..218, the forward box 219..229, y 628..638.
  struct row_struct {
    int now, max;
    float mx, my;
    int want;
    bool spoken;
  };
  const row_struct rows[] = {
      {3, 10, 212, 630, 2, true},   {3, 10, 225, 635, 4, true},   {0, 10, 212, 630, 0, true},
      {10, 10, 225, 630, 10, true}, {3, 10, 218.5f, 630, 3, false}, {3, 10, 225, 640, 3, false},
      {3, 10, 260, 630, 3, false},
      // A checklist that claims more lines than are held stays inside them.
      {198, 500, 225, 630, 199, true}, {199, 500, 225, 630, 199, true},
      {450, 500, 212, 630, 198, true},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(std::to_string(row.now) + " of " + std::to_string(row.max) + " at " +
                 std::to_string(row.mx) + "," + std::to_string(row.my));
    msc.checklist_now = row.now;
    msc.checklist_max = row.max;
    mnw.mouse_clicked = 1;
    mnw.mx = row.mx;
    mnw.my = row.my;
    STANDIN_record(true);
    frame();
    EXPECT_EQ(msc.checklist_now, row.want);
    const auto speech = STANDIN_calls_of("SPEECH_speakstring");
    if (row.spoken) {
      ASSERT_EQ(speech.size(), 1u);
      EXPECT_EQ(speech[0].text, "line " + std::to_string(row.want));
      EXPECT_EQ(speech[0].args, std::vector<double>{0});
    } else {
      EXPECT_TRUE(speech.empty());
    }
    STANDIN_record(false);
  }
  // The box and its arrow boxes.
  const auto frames = items_of(OVL_FRAMERECT);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_FLOAT_EQ(frames[0].x1, 208);
  EXPECT_FLOAT_EQ(frames[0].y1, 628);
  EXPECT_FLOAT_EQ(frames[1].x1, 219);
}

// The box's place is fixed on its first drawing; a later window offset does not move it.
TEST_F(Overlay, ChecklistBoxStaysWhereItFirstShowed) {
  stl.has_checklist = stl.show_checklist = 1;
  mnw.y_off = 10;
  frame();
  EXPECT_FLOAT_EQ(OVL_checklist_y(), 570);
  mnw.y_off = 80;
  frame();
  const auto boxes = items_of(OVL_GRAYRECT);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FLOAT_EQ(boxes[0].y1, 570);
  EXPECT_FLOAT_EQ(boxes[0].x1, 200);
  EXPECT_FLOAT_EQ(boxes[0].x2, 824);
  EXPECT_FLOAT_EQ(boxes[0].y2, 634);
}

TEST(OverlayChecklist, LineHeldToTheLinesThere) {
  struct row_struct {
    int now, max, want;
  };
  const row_struct rows[] = {{5, 10, 5},   {-3, 10, 0},  {12, 10, 10}, {150, 500, 150},
                             {300, 500, 199}, {4, -1, 0}, {-100000, -5, 0}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(std::to_string(r.now) + " of " + std::to_string(r.max));
    EXPECT_EQ(OVL_checklist_line(r.now, r.max, STL_CHECKLIST_LINES), r.want);
  }
}

// ---- data rows, reports, statistics -----------------------------------------------------------------

TEST_F(Overlay, DataRowsReportsAndStatistics) {
  mnw.Breal[3] = 1;
  mnw.Breal[7] = 1;
  mnw.Breal[113] = mnw.Breal[150] = 1;  // numbers without a set take no screen row
  mnw.Psumm[0] = 1;
  mnw.Psumm[2] = 1;
  mnw.y_off = 5;
  frame();
  EXPECT_EQ(calls_starting("data"), (std::vector<std::string>{"data 7 3 0", "data 6 3 0",
                                                              "data 7 7 1", "data 6 7 1"}));
  // Each report starts where the one before left y.
  EXPECT_EQ(calls_starting("part"), (std::vector<std::string>{"part 0 740", "part 2 710"}));
  EXPECT_FALSE(drew_text("frame"));
  set_.output_ren_specs = 1;
  frame();
  EXPECT_TRUE(drew_text("frame"));
  EXPECT_EQ(items_of(OVL_GRAYRECT).size(), 35u);
  // The option list being up keeps all three away.
  atc.menu_up = 1;
  frame();
  EXPECT_TRUE(calls_starting("data").empty());
  EXPECT_TRUE(calls_starting("part").empty());
  EXPECT_FALSE(drew_text("frame"));
}

// ---- night vision and the tint ------------------------------------------------------------------------

TEST_F(Overlay, NightVisionStaticFromFourDraws) {
  ren.night_vision_on = 1;
  mnw.x1_pix = -96;
  mnw.x2_pix = 1120;
  PLAT_rand_reset();
  // The first four numbers of the project's generator: 41, 18467, 6334, 26500.
  frame();
  const auto quads = items_of(OVL_STATIC);
  ASSERT_EQ(quads.size(), 1u);
  const ovl_item_struct& q = quads[0];
  EXPECT_FLOAT_EQ(q.s1, 41.0f / 32767);
  EXPECT_FLOAT_EQ(q.s2, q.s1 + 2 + 2 * 18467.0f / 32767);
  EXPECT_FLOAT_EQ(q.t1, 6334.0f / 32767);
  EXPECT_FLOAT_EQ(q.t2, q.t1 + 2 + 2 * 26500.0f / 32767);
  EXPECT_EQ(q.color, 44);
  EXPECT_FLOAT_EQ(q.alpha, 0.1f);
  EXPECT_FLOAT_EQ(q.x1, -96);
  EXPECT_FLOAT_EQ(q.x2, 1120);
  // The largest draws repeat the texture four times.
  const float top[4] = {1, 1, 1, 1};
  const ovl_item_struct big = OVL_static_quad(0, 0, 1, 1, top);
  EXPECT_FLOAT_EQ(big.s2 - big.s1, 4);
  EXPECT_FLOAT_EQ(big.t2 - big.t1, 4);
}

// Levels after `seconds` of frames of `prd` at a steady input.
ovl_tint_levels_struct fly(ovl_tint_in_struct in, float seconds, ovl_tint_levels_struct lv = {}) {
  const int frames = static_cast<int>(std::lround(seconds / in.prd));
  for (int i = 0; i < frames; ++i) OVL_tint_step(&lv, in);
  return lv;
}

TEST(OverlayTint, LagsTowardsTheirTargets) {
  ovl_tint_in_struct in;
  in.prd = 0.01f;
  // -3 g: red-out target 0.5; after one second about 1 - 1/e of the way.
  in.g_nrml = -3;
  ovl_tint_levels_struct lv = fly(in, 1);
  EXPECT_NEAR(lv.g_redout, 0.5f * (1 - std::exp(-1.0f)), 0.01f);
  EXPECT_EQ(lv.g_blackout, 0);
  EXPECT_NEAR(fly(in, 10).g_redout, 0.5f, 1e-3f);
  // 8.5 g: black-out target 0.5.
  in.g_nrml = 8.5f;
  lv = fly(in, 1);
  EXPECT_NEAR(lv.g_blackout, 0.5f * (1 - std::exp(-1.0f)), 0.01f);
  EXPECT_EQ(lv.g_redout, 0);
  // Full at -3.5 g and 10 g, nothing between -2.5 g and 7 g.
  in.g_nrml = -6;
  EXPECT_NEAR(fly(in, 20).g_redout, 1, 1e-3f);
  in.g_nrml = 12;
  EXPECT_NEAR(fly(in, 20).g_blackout, 1, 1e-3f);
  in.g_nrml = 6.9f;
  EXPECT_EQ(fly(in, 5).g_blackout, 0);
}

TEST(OverlayTint, OxygenOnlyWithPressurisationControls) {
  ovl_tint_in_struct in;
  in.prd = 0.02f;
  in.cabin_alt_ft = 13750;  // halfway: target 0.5
  in.is_press = 1;
  // A time constant of about ten seconds.
  EXPECT_NEAR(fly(in, 10).o2_blackout, 0.5f * (1 - std::exp(-1.0f)), 0.01f);
  in.cabin_alt_ft = 15000;
  EXPECT_NEAR(fly(in, 150).o2_blackout, 1, 1e-3f);
  in.cabin_alt_ft = 12500;
  EXPECT_EQ(fly(in, 10).o2_blackout, 0);
  // Without the controls the level keeps its value.
  in.is_press = 0;
  in.cabin_alt_ft = 30000;
  ovl_tint_levels_struct start;
  start.o2_blackout = 0.3f;
  EXPECT_FLOAT_EQ(fly(in, 5, start).o2_blackout, 0.3f);
}

TEST(OverlayTint, SwitchedOffOrFirstCycleZeroes) {
  ovl_tint_levels_struct full;
  full.g_redout = full.g_blackout = full.o2_blackout = 0.8f;
  ovl_tint_in_struct in;
  in.prd = 0.05f;
  in.g_nrml = 9;
  in.is_press = 1;
  in.cabin_alt_ft = 20000;
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which ? "first cycle" : "switched off");
    ovl_tint_in_struct i = in;
    if (which) i.first_cycle = 1;
    else i.draw_gload = 0;
    ovl_tint_levels_struct lv = full;
    OVL_tint_step(&lv, i);
    EXPECT_EQ(lv.g_redout, 0);
    EXPECT_EQ(lv.g_blackout, 0);
    EXPECT_EQ(lv.o2_blackout, 0);
  }
}

// However long a frame, every level stays between its old value and its target.
TEST(OverlayTint, LongFramesStayInRange) {
  for (float prd : {2.0f, 15.0f, 1e6f, -1.0f}) {
    SCOPED_TRACE(prd);
    ovl_tint_in_struct in;
    in.prd = prd;
    in.g_nrml = 12;
    in.is_press = 1;
    in.cabin_alt_ft = 40000;
    ovl_tint_levels_struct lv;
    lv.g_redout = 0.7f;
    for (int k = 0; k < 3; ++k) {
      OVL_tint_step(&lv, in);
      for (float v : {lv.g_redout, lv.g_blackout, lv.o2_blackout}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
      }
    }
    if (prd > 0) {
      EXPECT_FLOAT_EQ(lv.g_blackout, 1);
      EXPECT_FLOAT_EQ(lv.g_redout, 0);
    }
    const float light[3] = {1, 1, 1};
    const ovl_tint_colour_struct c = OVL_tint_colour(lv, 0.5f, light, 1, 0);
    for (float v : {c.r, c.g, c.b, c.a}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
}

TEST(OverlayTint, ColourOfTheVeil) {
  struct row_struct {
    const char* what;
    ovl_tint_levels_struct lv;
    float glare;
    float light[3];
    float current_alpha;
    int night;
    bool draw;
    float r, g, b, a;
  };
  const row_struct rows[] = {
      // Glare alone (glare_rat 0.4): white scaled by the manual lighting, opacity 0.75 x 0.4.
      {"glare", {}, 0.3f, {1, 0.8f, 0.5f}, 1, 0, true, 1, 0.8f, 0.5f, 0.3f},
      {"glare, half global opacity", {}, 0.3f, {1, 1, 1}, 0.5f, 0, true, 1, 1, 1, 0.15f},
      {"red-out", {0.4f, 0, 0}, 0, {1, 1, 1}, 1, 0, true, 1, 0, 0, 0.4f},
      {"black-out darkens", {0, 0.6f, 0}, 0, {1, 1, 1}, 1, 0, true, 0, 0, 0, 0.6f},
      {"oxygen darkens", {0, 0, 0.2f}, 0, {1, 1, 1}, 1, 0, true, 0, 0, 0, 0.2f},
      // Half red-out, half black-out: red at half strength over an opacity of the sum.
      {"red and black", {0.3f, 0.3f, 0}, 0, {1, 1, 1}, 1, 0, true, 0.5f, 0, 0, 0.6f},
      {"sum held to 1", {0.5f, 0.5f, 0.5f}, 0, {1, 1, 1}, 1, 0, true, 0.5f, 0, 0, 1},
      {"night vision turns it green", {}, 0.3f, {1, 0.8f, 0.5f}, 1, 1, true, 0, 1, 0, 0.3f},
      {"night vision, dim", {0.2f, 0, 0}, 0, {0.5f, 1, 1}, 1, 1, true, 0, 0.5f, 0, 0.2f},
      {"0.01 draws nothing", {0.005f, 0.005f, 0}, 0, {1, 1, 1}, 1, 0, false, 0, 0, 0, 0},
      {"nothing", {}, 0, {1, 1, 1}, 1, 0, false, 0, 0, 0, 0},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    const ovl_tint_colour_struct c =
        OVL_tint_colour(row.lv, row.glare, row.light, row.current_alpha, row.night);
    EXPECT_EQ(c.draw, row.draw);
    if (!row.draw) continue;
    EXPECT_NEAR(c.r, row.r, 1e-5f);
    EXPECT_NEAR(c.g, row.g, 1e-5f);
    EXPECT_NEAR(c.b, row.b, 1e-5f);
    EXPECT_NEAR(c.a, row.a, 1e-5f);
  }
}

// The frame's tint: glare from the world pass, the levels kept between frames.
TEST_F(Overlay, TintQuadOverTheWindow) {
  ren.glare_rat = 0.4f;
  mnw.x1_pix = -96;
  mnw.x2_pix = 1120;
  frame();
  auto tints = items_of(OVL_TINT);
  ASSERT_EQ(tints.size(), 1u);
  EXPECT_FLOAT_EQ(tints[0].alpha, 0.3f);
  EXPECT_FLOAT_EQ(tints[0].x1, -96);
  EXPECT_FLOAT_EQ(tints[0].x2, 1120);
  EXPECT_FLOAT_EQ(tints[0].y2, 768);

  ren.glare_rat = 0;
  flt[0].g_nrml = 10;
  mnw.prd_FM = 0.05f;
  frame();
  EXPECT_NEAR(OVL_tint_levels().g_blackout, 0.05f, 1e-6f);
  frame();
  EXPECT_NEAR(OVL_tint_levels().g_blackout, 0.05f + 0.95f * 0.05f, 1e-6f);
  // The first cycle of a flight starts from nothing.
  mnw.first_miss_cycle = 1;
  frame();
  EXPECT_EQ(OVL_tint_levels().g_blackout, 0);
  EXPECT_TRUE(items_of(OVL_TINT).empty());
}

}  // namespace
