// The data windows drawn on the test window and clicked as a person would, one test per window
// over that window's own field tables: a click on the upper half of a number field's last digit
// raises exactly that field by one unit of its last digit (and the lower half takes it back),
// never past its limits; a check box toggles exactly its int; a list sets exactly its index;
// fields not shown keep their values. Couplings that belong to a field (a consumption written by
// an engine type, the increments a flap chord sets, the other jettison kinds) are named per field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane_geo.h"
#include "apps/hullcraft/acf_to_obj.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/lang_texts.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "tests/support/gl/hullcraft_windows.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/test_support.h"

namespace {

// One stretch of the edited aircraft's bytes.
struct dwg_region {
  const char* p;
  size_t n;
};

std::vector<dwg_region> dwg_regions() {
  veh_struct& v = veh[0];
  auto vec = [](const auto& x) {
    return dwg_region{reinterpret_cast<const char*>(x.data()), x.size() * sizeof(x[0])};
  };
  return {{reinterpret_cast<const char*>(static_cast<veh_image_struct*>(&v)),
           sizeof(veh_image_struct)},
          vec(v.engn), vec(v.wing), vec(v.part), vec(v.gear), vec(v.door), vec(v.sbrk)};
}

std::vector<char> dwg_bytes() {
  std::vector<char> b;
  for (const dwg_region& r : dwg_regions()) b.insert(b.end(), r.p, r.p + r.n);
  return b;
}

void dwg_put_back(const std::vector<char>& b) {
  size_t at = 0;
  for (const dwg_region& r : dwg_regions()) {
    std::memcpy(const_cast<char*>(r.p), b.data() + at, r.n);
    at += r.n;
  }
}

// The addresses at which the aircraft differs from `before`, outside the allowed stretches.
std::vector<const char*> dwg_changes(const std::vector<char>& before,
                                     const std::vector<dwg_region>& allowed) {
  std::vector<const char*> out;
  size_t at = 0;
  for (const dwg_region& r : dwg_regions()) {
    for (size_t i = 0; i < r.n; ++i) {
      if (before[at + i] == r.p[i]) continue;
      const char* a = r.p + i;
      bool ok = false;
      for (const dwg_region& w : allowed) ok = ok || (a >= w.p && a < w.p + w.n);
      if (!ok) out.push_back(a);
    }
    at += r.n;
  }
  return out;
}

// Where changed bytes lie: the stretch and the offset in it, for the failure message.
std::string dwg_where(const std::vector<const char*>& at) {
  std::string out;
  const char* names[] = {"image", "engn", "wing", "part", "gear", "door", "sbrk"};
  const std::vector<dwg_region> r = dwg_regions();
  for (size_t k = 0; k < at.size() && k < 4; ++k)
    for (size_t i = 0; i < r.size(); ++i)
      if (at[k] >= r[i].p && at[k] < r[i].p + r[i].n)
        out += std::string(names[i]) + "+" + std::to_string(at[k] - r[i].p) + " ";
  return out;
}

dwg_region dwg_of(const void* p, size_t n = 4) { return {static_cast<const char*>(p), n}; }

// One window as the tests drive it.
struct dwg_window {
  const char* name;
  int win;
  float dx, dy;
  int* tab;
  int tab_value;
  std::function<void()> prepare;                       // values the couplings need
  std::function<void()> draw;                          // one frame of the window
  std::function<std::vector<hc_field_struct>()> table;  // the fields as they stand
  std::function<std::vector<dwg_region>(const hc_field_struct&)> coupled;
  std::vector<std::string> skip;                       // fields that are recomputed every frame
  std::vector<std::string> held;  // fields the window holds below their upper limit
};

class DataWindowsGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    windows_.start();
    widgets_.start();
  }
  void TearDown() override {
    widgets_.end();
    OGL_scissors_end();
    windows_.end();
  }
  hc_windows_gl_class windows_;
  hc_quiet_widgets_class widgets_;

  // The open window, held here: callers often pass a temporary.
  std::optional<dwg_window> held_;
  const dwg_window* w_ = nullptr;

  void open(const dwg_window& w) {
    if (w_ != &w) {
      held_.reset();
      held_.emplace(w);
    }
    w_ = &*held_;
    mnw.top_win = w.win;
    mnw.win_dx = w.dx;
    mnw.win_dy = w.dy;
    if (w.tab) *w.tab = w.tab_value;
  }
  void frame(float x, float y, int clicked, int lifted = 0) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = clicked;
    mnw.now_dragging = clicked;
    mnw.mouse_lifted = lifted;
    mnw.mouse_double_clicked = 0;
    w_->draw();
    mnw.mouse_clicked = mnw.now_dragging = mnw.mouse_lifted = 0;
  }
  void quiet_frame() { frame(3.0f, 3.0f, 0, 1); }
  void click(float x, float y) {
    frame(x, y, 1);
    quiet_frame();
  }

  static float unit_of(const hc_field_struct& f) {
    return f.kind == HCF_WHOLE ? 1.0f : static_cast<float>(std::pow(10.0, -f.dec));
  }
  static float shown_of(const hc_field_struct& f) {
    return f.kind == HCF_WHOLE ? static_cast<float>(*f.i) : (*f.f - f.base) * f.scale;
  }
  static void set_shown(const hc_field_struct& f, float s) {
    if (f.kind == HCF_WHOLE)
      *f.i = static_cast<int>(s);
    else
      *f.f = s / f.scale + f.base;
  }
  static const void* var_of(const hc_field_struct& f) {
    return f.f ? static_cast<const void*>(f.f) : static_cast<const void*>(f.i);
  }
  bool skipped(const hc_field_struct& f) const {
    if (!f.shown || (f.tag == HC_ENG_TAG_DIR && w_->win == 604)) return true;
    for (const std::string& s : w_->skip)
      if (s == f.name) return true;
    return false;
  }

  // Every digit field a few units above its lower limit (the prepared values win), settled.
  void settle(const dwg_window& w) {
    for (int pass = 0; pass < 2; ++pass) {
      for (const hc_field_struct& f : w.table()) {
        if (!f.shown || (f.kind != HCF_NUMBER && f.kind != HCF_WHOLE) || skipped(f)) continue;
        const float u = unit_of(f);
        const float lo = f.lo_from ? *f.lo_from : f.lo;
        float s = lo + 5.0f * u;
        if (s > f.hi - u) s = lo + u;
        set_shown(f, s);
      }
      w.prepare();
    }
    quiet_frame();
    quiet_frame();
  }

  void check_window(const dwg_window& w) {
    SCOPED_TRACE(w.name);
    open(w);
    settle(w);
    const std::vector<char> base = dwg_bytes();
    quiet_frame();
    ASSERT_TRUE(dwg_changes(base, {}).empty()) << "a frame without input changed the aircraft";
    int tried = 0;
    const std::vector<hc_field_struct> fields = w.table();
    for (const hc_field_struct& f : fields) {
      if (skipped(f)) continue;
      SCOPED_TRACE(f.name);
      SCOPED_TRACE(f.x);
      SCOPED_TRACE(f.y);
      ++tried;
      std::vector<dwg_region> allowed = w.coupled(f);
      allowed.push_back(dwg_of(var_of(f)));
      if (f.kind == HCF_NUMBER || f.kind == HCF_WHOLE) {
        const float u = unit_of(f);
        const float x = f.x + 10.0f * static_cast<float>(f.dig - 1) + 5.0f;
        const float start = shown_of(f);
        click(x, f.y + 8.0f);
        const float want_up = std::min(start + u, f.hi);
        EXPECT_NEAR(shown_of(f), want_up, 2e-3f * u + 1e-6f * std::fabs(want_up));
        {
          const std::vector<const char*> ch = dwg_changes(base, allowed);
          EXPECT_TRUE(ch.empty()) << dwg_where(ch);
        }
        click(x, f.y - 5.0f);
        EXPECT_NEAR(shown_of(f), want_up - u, 2e-3f * u + 1e-6f * std::fabs(want_up));
        // At the upper limit a click up stays there.
        if (std::find(w.held.begin(), w.held.end(), f.name) == w.held.end()) {
          set_shown(f, f.hi);
          click(x, f.y + 8.0f);
          EXPECT_NEAR(shown_of(f), f.hi, 2e-3f * u + 1e-6f * std::fabs(f.hi));
        }
      } else if (f.kind == HCF_BOX) {
        const int start = *f.i;
        click(f.x, f.y + 4.0f);
        EXPECT_EQ(*f.i, start ? 0 : 1);
        const std::vector<const char*> ch = dwg_changes(base, allowed);
        EXPECT_TRUE(ch.empty()) << dwg_where(ch);
      } else if (f.kind == HCF_LIST) {
        const int n = static_cast<int>(BTN_textlist_items(f.items, f.label).size());
        const int want = (*f.i + 1) % n;
        frame(f.x + 10.0f, f.y + 3.0f, 1);
        ASSERT_EQ(active_popup_code, BTN_popup_code(f.x, f.y));
        select_popup_code = active_popup_code;
        popup_menu_select = want;
        quiet_frame();
        EXPECT_EQ(*f.i, want);
        const std::vector<const char*> ch = dwg_changes(base, allowed);
        EXPECT_TRUE(ch.empty()) << dwg_where(ch);
        active_popup_code = select_popup_code = popup_menu_select = 0;
      }
      dwg_put_back(base);
      w.prepare();  // also the window's own state a field may have moved
      quiet_frame();
      EXPECT_TRUE(dwg_changes(base, {}).empty()) << "the field's frame did not settle back";
    }
    EXPECT_GT(tried, 0);
  }
};

std::vector<dwg_region> dwg_none(const hc_field_struct&) { return {}; }

// Tab 1 of window 604 as drawn: the counts, then one column per thrust point.
std::vector<hc_field_struct> dwg_engine_tab1() {
  veh_struct& v = veh[0];
  std::vector<hc_field_struct> f = engines_fields(v, 1);
  static int dir = 0;
  const int flags[4] = {1, 1, 1, 1};
  const int points = std::clamp(v.num_thrustpoints, 0, 8);
  for (int en = 0; en < points; ++en) {
    std::vector<hc_field_struct> c = engines_column(v, en, &dir, flags, en == points - 1);
    f.insert(f.end(), c.begin(), c.end());
  }
  return f;
}

}  // namespace

TEST_F(DataWindowsGl, InstrumentsWindow) {
  for (int tab = 0; tab < 2; ++tab) {
    veh_struct& v = veh[0];
    const dwg_window w{tab ? "601 digital" : "601 dials", 601, 1024, 768, &stg.limsW_tab, tab,
                       [&v] {
                         for (int i = 0; i < 29; ++i) {
                           v.cus_rnd_use[i] = v.cus_non_lin[i] = v.cus_dig_use[i] = 1;
                           v.cus_dig_dig[i] = 3;
                           v.cus_dig_dec[i] = 2;
                         }
                       },
                       [] { INSTRUMENTS_update(32); },
                       [&v, tab] { return instruments_fields(v, tab); }, dwg_none, {}};
    // Rows beyond 28 are never shown or changed.
    for (int i = 29; i < ACF_CUS_GAUGES; ++i) v.cus_rnd_lo_val[i] = 7.0f + static_cast<float>(i);
    check_window(w);
    for (int i = 29; i < ACF_CUS_GAUGES; ++i)
      EXPECT_EQ(v.cus_rnd_lo_val[i], 7.0f + static_cast<float>(i));
  }
  // Row 3's halving value shows only with both switches, and keeps its value while hidden.
  veh_struct& v = veh[0];
  stg.limsW_tab = 0;
  v.cus_rnd_use[3] = 1;
  v.cus_non_lin[3] = 0;
  v.cus_doub_val[3] = 42.0f;
  float x = 0, y = 0;
  instruments_row_place(3, &x, &y);
  frame(x + 440 - 50 + 45, y + 8, 1);  // where the halving value's last digit would stand
  EXPECT_EQ(v.cus_doub_val[3], 42.0f);
  // Switching the halving on shows the value in the same frame.
  click(x + 315, y + 4);
  EXPECT_EQ(v.cus_non_lin[3], 1);
  frame(x + 440 - 50 + 45, y + 8, 1);
  EXPECT_EQ(v.cus_doub_val[3], 43.0f);
}

TEST_F(DataWindowsGl, EngineWindows) {
  veh_struct& v = veh[0];
  auto tab0_prepare = [&v] {
    v.auto_rpm_EQ = 1;
    v.auto_omega_idle = 1000;
    v.auto_omega_open = 2000;
    v.auto_omega_fire = 3000;
    v.RSC_idlespeed_ENGN = 1000;
    v.RSC_mingreen_ENGN = 2000;
    v.RSC_maxgreen_ENGN = 3000;
    v.RSC_redline_ENGN = 4000;
  };
  auto tab1_prepare = [&v] {
    // Every column in use: two engines and six free propellers.
    v.num_engines = 2;
    v.num_thrustpoints = 8;
    v.engn[0].engn_type = 0;
    v.engn[1].engn_type = 2;
    for (int en = 0; en < 8; ++en) {
      v.engn[static_cast<size_t>(en)].prop_type = 1;
      v.engn[static_cast<size_t>(en)].prop_dir = 1;
    }
  };
  const dwg_window windows[] = {
      {"604 engine", 604, 1024, 768, &stg.engnW_tab, 0, tab0_prepare, [] { ENGINES_update(32); },
       [&v] { return engines_fields(v, 0); }, dwg_none, {}},
      {"604 thrust points", 604, 1024, 768, &stg.engnW_tab, 1, tab1_prepare,
       [] { ENGINES_update(32); }, dwg_engine_tab1,
       [&v](const hc_field_struct& f) {
         std::vector<dwg_region> r;
         // A type pick writes its consumption into both fields.
         for (int en = 0; en < 8; ++en)
           if (f.i == &v.engn[static_cast<size_t>(en)].engn_type) {
             r.push_back(dwg_of(&v.SFC_max[en]));
             r.push_back(dwg_of(&v.engn[static_cast<size_t>(en)].SFC_idle));
             // and a propeller no longer driven takes the no-propeller kind
             r.push_back(dwg_of(&v.engn[static_cast<size_t>(en)].prop_type));
           }
         // The counts decide which points carry a propeller: their kinds follow.
         // A column that comes into view holds its values within its fields' limits, and
         // sets its propeller's kind and direction.
         if (f.i == &v.num_engines || f.i == &v.num_thrustpoints) {
           r.push_back(dwg_of(v.engn.data(), v.engn.size() * sizeof(veh_engn_struct)));
           r.push_back(dwg_of(v.wing.data(), 8 * sizeof(veh_wing_struct)));
         }
         return r;
       },
       {}},
      {"604 gauges", 604, 1024, 768, &stg.engnW_tab, 2, [] {}, [] { ENGINES_update(32); },
       [&v] { return engines_fields(v, 2); }, dwg_none, {}},
      {"605", 605, 550, 420, nullptr, 0, [] {}, [] { ENGINE_SPECS_update(); },
       [&v] { return engine_specs_fields(v); }, dwg_none, {}},
  };
  for (const dwg_window& w : windows) check_window(w);

  // Thrust point 0's direction: exactly +-1 from the sign, and a pick flips it.
  open(windows[1]);
  tab1_prepare();
  v.engn[0].prop_dir = -0.25f;
  quiet_frame();
  EXPECT_EQ(v.engn[0].prop_dir, -1.0f);
  v.engn[0].prop_dir = 0.5f;
  quiet_frame();
  EXPECT_EQ(v.engn[0].prop_dir, 1.0f);
  frame(126 - 22 + 10, 575 + 3, 1);
  select_popup_code = active_popup_code;
  popup_menu_select = 1;
  quiet_frame();
  EXPECT_EQ(v.engn[0].prop_dir, -1.0f);
  active_popup_code = select_popup_code = popup_menu_select = 0;
  // Chords shown in inches come back exactly when untouched.
  v.wing[0].Croot = 0.7f;
  v.wing[0].Ctip = 1.0f / 3.0f;
  quiet_frame();
  EXPECT_EQ(v.wing[0].Croot, 0.7f);
  EXPECT_EQ(v.wing[0].Ctip, 1.0f / 3.0f);
  // The propeller speed never below 400 kts nor 1.1 x the design speed.
  v.engn[0].des_kts_acf = 500;
  v.engn[0].des_kts_prp = 300;
  quiet_frame();
  EXPECT_FLOAT_EQ(v.engn[0].des_kts_prp, 550.0f);
  // Picking type 6 writes 9.97 into both consumptions, and picking it again rewrites them.
  for (int again = 0; again < 2; ++again) {
    v.SFC_max[0] = v.engn[0].SFC_idle = 1.5f;
    frame(126 + 6 + 10, 675 + 3, 1);
    select_popup_code = active_popup_code;
    popup_menu_select = 6;
    quiet_frame();
    EXPECT_EQ(v.engn[0].engn_type, 6);
    EXPECT_EQ(v.SFC_max[0], 9.97f);
    EXPECT_EQ(v.engn[0].SFC_idle, 9.97f);
    active_popup_code = select_popup_code = popup_menu_select = 0;
  }
}

TEST_F(DataWindowsGl, WingWindows) {
  veh_struct& v = veh[0];
  load_plane_geo(0, 0, 0, 0);
  auto prepare = [&v] {
    for (int en = 8; en < 56; ++en) {
      v.wing[static_cast<size_t>(en)].semilen_SEG = 20.0f;
      v.wing[static_cast<size_t>(en)].els = 10;
      v.part[static_cast<size_t>(en)].part_eq = 1;
    }
    v.num_thrustpoints = 4;
  };
  auto table = [&v](int win, int tab) {
    const int en = wings_part(win, tab);
    std::vector<hc_field_struct> f = wings_fields(v, win, en);
    std::vector<hc_field_struct> g = wings_grid(v, win, en);
    f.insert(f.end(), g.begin(), g.end());
    return f;
  };
  auto coupled = [&v](const hc_field_struct& f) {
    std::vector<dwg_region> r;
    // The drawn aircraft takes the new sweep and dihedral as its present ones.
    for (veh_wing_struct& w : v.wing) {
      if (f.f == &w.sweep1) r.push_back(dwg_of(&w.sweepnow));
      if (f.f == &w.dihed1) r.push_back(dwg_of(&w.dihednow));
    }
    return r;
  };
  struct tab_row {
    int win, tab;
    float dx, dy;
    int* global;
  };
  const tab_row tabs[] = {{607, 3, 1020, 760, &stg.wingW_tab},
                          {607, 4, 1020, 760, &stg.wingW_tab},
                          {608, 19, 1020, 756, &stg.addiW_tab},
                          {609, 1, 1020, 724, &stg.pylnW_tab}};
  for (const tab_row& t : tabs) {
    const dwg_window w{"wings", t.win, t.dx, t.dy, t.global, t.tab, prepare,
                       [t] { WINGS_update(t.win == 608 ? 64 : 32); },
                       [&table, t] { return table(t.win, t.tab); }, coupled, {}};
    SCOPED_TRACE(t.win * 100 + t.tab);
    check_window(w);
  }
  // fla2 clicked while ail1 is on: fla2 on, ail1 off; again: all four off.
  open(dwg_window{"607", 607, 1020, 760, &stg.wingW_tab, 0, prepare, [] { WINGS_update(32); },
                  [] { return std::vector<hc_field_struct>(); }, dwg_none, {}});
  prepare();
  veh_wing_struct& w9 = v.wing[9];
  w9.ail1[2] = 1;
  const float x = 135 + 46 * 2 + 16;
  click(x, 210 + 4);
  EXPECT_EQ(w9.fla2[2], 1);
  EXPECT_EQ(w9.ail1[2], 0);
  click(x, 210 + 4);
  EXPECT_EQ(w9.ail1[2] + w9.ail2[2] + w9.fla1[2] + w9.fla2[2], 0);
  // Pylon locations are shown relative to part 0 and stored absolute.
  open(dwg_window{"609", 609, 1020, 724, &stg.pylnW_tab, 0, prepare, [] { WINGS_update(32); },
                  [] { return std::vector<hc_field_struct>(); }, dwg_none, {}});
  v.part[0].part_x = 4.0f;
  v.part[40].part_x = 4.0f;
  click(470 + 40 + 5, 565 + 8);
  EXPECT_NEAR(v.part[40].part_x, 4.01f, 1e-4f);
}

TEST_F(DataWindowsGl, ControlsWindow) {
  veh_struct& v = veh[0];
  auto prepare = [&v] {
    v.flap_detents = 3;
    for (int c = 0; c < 10; ++c) {
      v.fla1_dn[c] = 10.0f * static_cast<float>(c);
      v.fla2_dn[c] = 10.0f * static_cast<float>(c) + 5.0f;
      v.slat_dn[c] = 0.1f * static_cast<float>(c) + 0.1f;
    }
    for (veh_door_struct& b : v.sbrk) {
      b.type = 1;
      b.ext_ang = 50.0f;
      b.ret_ang = -5.0f;
    }
  };
  auto coupled = [&v](const hc_field_struct& f) {
    std::vector<dwg_region> r;
    if (f.tag == HC_CON_TAG_FLAP1) r.push_back(dwg_of(&v.fla1_cl, 12));
    if (f.tag == HC_CON_TAG_FLAP2) r.push_back(dwg_of(&v.fla2_cl, 12));
    if (f.tag == HC_CON_TAG_SLAT) r.push_back(dwg_of(&v.slat_inc));
    return r;
  };
  const dwg_window windows[] = {
      {"616 controls", 616, 1020, 768, &stg.contW_tab, 0, prepare, [] { CONTROLS_update(32); },
       [&v] { return controls_fields(v); }, coupled, {"blown_flap_add_speed"}},
      {"616 speed brakes", 616, 1020, 768, &stg.contW_tab, 1, prepare,
       [] { CONTROLS_update(32); },
       [&v] {
         std::vector<hc_field_struct> f;
         for (int d = 0; d < 4; ++d) {
           std::vector<hc_field_struct> one = door_fields(v.sbrk[static_cast<size_t>(d)], d);
           f.insert(f.end(), one.begin(), one.end());
         }
         return f;
       },
       dwg_none, {}, {"ret_ang"}},
  };
  for (const dwg_window& w : windows) check_window(w);

  open(windows[0]);
  prepare();
  // 0 detents: one column.
  v.flap_detents = 0;
  v.fla1_dn[1] = 33.0f;
  click(615 + 38 + 15, 265 + 8);
  EXPECT_EQ(v.fla1_dn[1], 33.0f);
  // Detent 2 cannot go below detent 1; detent 1 raised above detent 2 takes it along.
  v.flap_detents = 3;
  v.fla1_dn[1] = 20.0f;
  v.fla1_dn[2] = 20.0f;
  click(615 + 2 * 38 + 15, 265 - 5);
  EXPECT_EQ(v.fla1_dn[2], 20.0f);
  click(615 + 38 + 15, 265 + 8);
  EXPECT_EQ(v.fla1_dn[1], 21.0f);
  EXPECT_EQ(v.fla1_dn[2], 21.0f);
  // The added speed shows what the flaps and thrust give, 0 without blown area.
  quiet_frame();
  EXPECT_EQ(v.blown_flap_add_speed, 0.0f);
  // A speed brake copied from another takes its fields, then its angles are held.
  open(windows[1]);
  v.sbrk[0].xyz[0] = 7.0f;
  v.sbrk[0].ret_ang = 10.0f;  // as a file written elsewhere may hold
  v.sbrk[0].ext_ang = -20.0f;
  frame(515 + 80 + 10, 360 + 315 + 3, 1);  // brake 1's copy list
  select_popup_code = active_popup_code;
  popup_menu_select = 0;
  quiet_frame();
  EXPECT_EQ(v.sbrk[1].xyz[0], 7.0f);
  EXPECT_EQ(v.sbrk[1].ret_ang, 0.0f);
  EXPECT_EQ(v.sbrk[1].ext_ang, 0.0f);
  active_popup_code = select_popup_code = popup_menu_select = 0;
}

TEST_F(DataWindowsGl, GearWindow) {
  veh_struct& v = veh[0];
  auto prepare = [&v] {
    for (int n = 0; n < 10; ++n) v.gear[static_cast<size_t>(n)].gear_type = n < 3 ? 2 : 0;
    v.gear_door_size = 10.0f;
    for (veh_door_struct& d : v.door) d.type = 1;
  };
  auto coupled = [&v](const hc_field_struct& f) {
    std::vector<dwg_region> r;
    // A gear that comes into view holds its values within its fields' limits.
    for (veh_gear_struct& g : v.gear)
      if (f.i == &g.gear_type) {
        r.push_back(dwg_of(&v.skid_EQ));
        r.push_back(dwg_of(&g, sizeof(g)));
      }
    return r;
  };
  std::vector<dwg_window> windows = {
      {"618 gear", 618, 1020, 764, &stg.gearW_tab, 0, prepare, [] { GEAR_update(32); },
       [&v] { return gear_fields(v, 0); }, coupled, {}},
      {"618 gear data", 618, 1020, 764, &stg.gearW_tab, 1, prepare, [] { GEAR_update(32); },
       [&v] { return gear_fields(v, 1); }, dwg_none, {}},
  };
  for (int tab = 2; tab <= 6; ++tab)
    windows.push_back({"618 doors", 618, 1020, 764, &stg.gearW_tab, tab, prepare,
                       [] { GEAR_update(32); },
                       [&v, tab] {
                         std::vector<hc_field_struct> f;
                         for (int d = 4 * (tab - 2); d < 4 * (tab - 2) + 4; ++d) {
                           std::vector<hc_field_struct> one =
                               door_fields(v.door[static_cast<size_t>(d)], d);
                           f.insert(f.end(), one.begin(), one.end());
                         }
                         return f;
                       },
                       dwg_none, {}});
  for (const dwg_window& w : windows) check_window(w);

  // skid_EQ follows the gear only while tab 0 is shown.
  for (int n = 0; n < 4; ++n) v.gear[static_cast<size_t>(n)].gear_type = 1;
  v.skid_EQ = 0;
  open(windows[1]);
  quiet_frame();
  EXPECT_EQ(v.skid_EQ, 0);
  open(windows[0]);
  quiet_frame();
  EXPECT_EQ(v.skid_EQ, 1);

  // A door's copy pick copies and draws nothing more that frame.
  open(windows[2]);
  prepare();
  v.door[2].xyz[1] = 5.5f;
  frame(10 + 80 + 10, 360 + 315 + 3, 1);
  select_popup_code = active_popup_code;
  popup_menu_select = 2;
  v.door[0].area = -1.0f;  // a drawn panel would recompute it
  frame(3, 3, 0);
  EXPECT_EQ(v.door[0].xyz[1], 5.5f);
  active_popup_code = select_popup_code = popup_menu_select = 0;
  EXPECT_EQ(HC_door_state().src, 2);

  // A corner dragged past the box comes back the next frame, never below -gear_door_size.
  veh_door_struct& d0 = v.door[0];
  d0 = veh_door_struct{};
  d0.type = 1;
  d0.geo[0][3][0] = 0.0f;
  d0.geo[0][3][1] = -2.0f;
  quiet_frame();
  const float scale = 138.0f / v.gear_door_size;
  const float x1 = 20, y1 = 370, mid = x1 + 120, y2 = y1 + 138;
  frame(mid, y2 - 2.0f * scale, 1);  // picks the corner at (0, -2)
  EXPECT_EQ(HC_door_state().i_sel, 0);
  EXPECT_EQ(HC_door_state().j_sel, 3);
  mnw.mx = mid;
  mnw.my = y1 - 8;  // below the box, within its margin
  mnw.now_dragging = 1;
  GEAR_update(32);
  mnw.now_dragging = 0;
  quiet_frame();
  EXPECT_GE(d0.geo[0][3][1], -v.gear_door_size);
  EXPECT_TRUE(std::isfinite(d0.area));
  // A door size below 1 from elsewhere is drawn and dragged as 1: the door keeps its shape
  // within one foot and no coordinate becomes NaN.
  v.gear_door_size = 0.0f;
  d0.geo[3][0][0] = 0.4f;
  d0.geo[3][0][1] = -0.6f;
  quiet_frame();
  EXPECT_NEAR(d0.geo[3][0][0], 0.4f, 1e-5f);
  EXPECT_NEAR(d0.geo[3][0][1], -0.6f, 1e-5f);
  frame(mid, y2 - 10, 1);
  mnw.mx = mid + 30;
  mnw.my = y2 - 60;
  mnw.now_dragging = 1;
  GEAR_update(32);
  mnw.now_dragging = 0;
  quiet_frame();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      EXPECT_TRUE(std::isfinite(d0.geo[i][j][0]));
      EXPECT_TRUE(std::isfinite(d0.geo[i][j][1]));
      EXPECT_GE(d0.geo[i][j][1], -1.0f);
    }
}

TEST_F(DataWindowsGl, WeightWindow) {
  veh_struct& v = veh[0];
  auto prepare = [&v] {
    v.cgZ_fwd = -10;
    v.cgZ = 0;
    v.cgZ_aft = 10;
    v.num_tanks = 3;
    v.jett_is_slung = 1;
    v.jett_is_water = v.jett_is_acf = 0;
    v.manual_rad_gyr = 1;
  };
  auto coupled = [&v](const hc_field_struct& f) {
    std::vector<dwg_region> r;
    if (f.tag == HC_WGT_TAG_JETT) {
      r.push_back(dwg_of(&v.jett_is_slung));
      r.push_back(dwg_of(&v.jett_is_water));
      r.push_back(dwg_of(&v.jett_is_acf));
    }
    return r;
  };
  static float m_jato = 0.0f;
  const dwg_window w{"620", 620, 1024, 660, nullptr, 0, prepare, [] { WEIGHT_update(); },
                     [&v] { return weight_fields(v, &m_jato); }, coupled, {"m_jato"},
                     {"cgZ_fwd"}};
  check_window(w);
  open(w);
  prepare();
  // cgZ_fwd behind cgZ moves onto it at once.
  v.cgZ_fwd = 5;
  quiet_frame();
  EXPECT_EQ(v.cgZ_fwd, 0.0f);
  // Water on while slung is on: slung off.
  click(260, 265 + 4);
  EXPECT_EQ(v.jett_is_water, 1);
  EXPECT_EQ(v.jett_is_slung, 0);
  // The rocket fuel is shown, never stored: a click on it changes nothing of the aircraft.
  v.jato_thrust = 1000;
  v.jato_dur = 10;
  v.jato_sfc = 3.6f;
  const std::vector<char> before = dwg_bytes();
  click(100 + 80 + 5, 315 + 8);
  EXPECT_TRUE(dwg_changes(before, {}).empty());
}

TEST_F(DataWindowsGl, AirfoilWindow) {
  veh_struct& v = veh[0];
  auto prepare = [&v] {
    for (int en = 8; en < 56; ++en) {
      v.part[static_cast<size_t>(en)].part_eq = 1;
      v.wing[static_cast<size_t>(en)].varsweep = 1;
    }
    HC_airfoil_dis() = 0;
  };
  for (int tab = 1; tab < 8; ++tab) {
    const dwg_window w{"900", 900, 1024, 722, &stg.foilW_tab, tab, prepare,
                       [] { AIRFOILS_update(32); },
                       [&v, tab] {
                         std::vector<hc_field_struct> f;
                         for (int b = 0; b < airfoils_rows(tab); ++b) {
                           std::vector<hc_field_struct> r = airfoils_row_fields(v, tab, b);
                           f.insert(f.end(), r.begin(), r.end());
                         }
                         return f;
                       },
                       dwg_none, {}};
    SCOPED_TRACE(tab);
    HC_airfoil_dis() = 0;
    check_window(w);
  }
  // vardihed switched on shows every row's second dihedral that has it on.
  stg.foilW_tab = 1;
  prepare();
  HC_airfoil_dis() = 0;
  v.wing[11].vardihed = 1;
  const float y0 = 722 - 116;
  click(835, y0 + 16 + 4);  // row 0 (part 9): dihedral switch on
  EXPECT_EQ(v.wing[9].vardihed, 1);
  EXPECT_EQ(HC_airfoil_dis(), 1);
  const std::vector<hc_field_struct> row1 = airfoils_row_fields(v, 1, 1);
  for (const hc_field_struct& f : row1) {
    if (f.f == &v.wing[11].dihed2) {
      EXPECT_TRUE(f.shown);
    }
    if (f.f == &v.wing[11].sweep2) {
      EXPECT_FALSE(f.shown);
    }
  }
  // Switching it off leaves dis.
  click(835, y0 + 16 + 4);
  EXPECT_EQ(HC_airfoil_dis(), 1);
  // Absent parts show only their panel: no fields.
  v.part[13].part_eq = 0;
  EXPECT_TRUE(airfoils_row_fields(v, 1, 2).empty());
}

namespace {

// What the plugged-in file browser hands back, and what it was asked for.
std::string& dwg_browser_choice() {
  static std::string s;
  return s;
}
int& dwg_browser_type() {
  static int t = -1;
  return t;
}
std::vector<alert_report_struct>& dwg_alerts() {
  static std::vector<alert_report_struct> a;
  return a;
}

// An airfoil of lift at zero angle `cl0`, written to `path`.
void dwg_write_airfoil(const std::string& path, float cl0) {
  afl_struct a{};
  a.clM[0][0] = 0.1f;
  a.clB[0][0] = cl0;
  a.almin[0][0] = -15.0f;
  a.almax[0][0] = 15.0f;
  a.re_num[0][0] = 1e6f;
  a.t_rat[0] = 0.12f;
  a.mach_div[0] = 0.7f;
  a.Llinrange = 10;
  a.Lpow = 1.5f;
  a.Lstall = 1.6f;
  a.Ldrop1 = 0.2f;
  a.Lpowstl = 1;
  a.Ldrop2 = 0.3f;
  a.Dmin = 0.008f;
  a.DminCL = 0.2f;
  a.Dal10 = 0.02f;
  a.Dpow = 2;
  a.cmal2 = -5;
  a.cmal3 = 5;
  a.cm1 = -0.1f;
  a.cm2 = a.cm3 = -0.05f;
  a.cm4 = -0.1f;
  ASSERT_EQ(gen_cl_cd_cm(&a, 0, 0), 1);
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, &a, 0, 0, path), AFL_VERSION);
}

}  // namespace

TEST_F(DataWindowsGl, AirfoilChoosersTakeShortNamesAndReloadTheRootOfSlotZero) {
  namespace fs = std::filesystem;
  const temp_folder_class folder;
  const fs::path dir = folder.path();
  fs::create_directories(dir / "airfoils");
  dwg_write_airfoil((dir / "airfoils" / "root.afl").string(), 0.25f);
  dwg_write_airfoil((dir / "airfoils" / "other.afl").string(), 0.5f);
  {
    // A copy of "other" whose first lift value is not a usable number.
    std::ifstream in((dir / "airfoils" / "other.afl").string(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t line = s.find('\n', s.find("alpha cl cd cm:")) + 1;
    const size_t cl_at = s.find_first_not_of(' ', s.find(' ', s.find_first_not_of(' ', line)));
    s.replace(cl_at, s.find(' ', cl_at) - cl_at, "90000000000.0");
    std::ofstream((dir / "airfoils" / "bad.afl").string(), std::ios::binary) << s;
  }
  veh_struct& v = veh[0];
  std::strcpy(v.path, (dir / "Test.acf").string().c_str());
  std::strcpy(v.name, "Test.acf");
  v.part[9].part_eq = 1;
  std::strcpy(v.wing[9].Rafl0, "root.afl");
  ASSERT_EQ(airfoils_reload(9, 0), 1);

  dwg_alerts().clear();
  MACIBM_set_alert_display([](const alert_report_struct& r) { dwg_alerts().push_back(r); });
  const btn_file_browser_fn saved = BTN_set_file_browser(
      [](int, int file_type, std::string* file, std::string*) {
        dwg_browser_type() = file_type;
        *file = dwg_browser_choice();
        return 1;
      });
  const dwg_window w{"900", 900, 1024, 722, &stg.foilW_tab, 1, [] {}, [] { AIRFOILS_update(32); },
                     [] { return std::vector<hc_field_struct>(); }, dwg_none, {}};
  open(w);
  const float y = 722 - 116;  // row 0: part 9
  afl_struct& a = v.afl[9];

  // A new second root airfoil reloads the root airfoil of the first slot, not the second.
  a.clB[0][0] = 9.0f;
  a.clB[0][1] = 7.0f;
  dwg_browser_choice() = "other.afl";
  click(76 - 17, y + 2);
  EXPECT_EQ(dwg_browser_type(), 3);
  EXPECT_STREQ(v.wing[9].Rafl1, "other.afl");
  EXPECT_NEAR(a.clB[0][0], 0.25f, 1e-6f);
  EXPECT_EQ(a.clB[0][1], 7.0f);
  EXPECT_TRUE(dwg_alerts().empty());

  // A name of 40 characters is refused with an alert; the field keeps its name.
  dwg_browser_choice() = std::string(36, 'n') + ".afl";
  click(76 - 17, y + 2);
  EXPECT_STREQ(v.wing[9].Rafl1, "other.afl");
  ASSERT_EQ(dwg_alerts().size(), 1u);
  EXPECT_EQ(dwg_alerts()[0].type, ALERT_WARN);

  // A file that cannot be used is reported and the part keeps the airfoil it had.
  dwg_alerts().clear();
  const afl_struct had = a;
  dwg_browser_choice() = "bad.afl";
  click(76 - 17, y + 25 + 2);
  EXPECT_STREQ(v.wing[9].Rafl0, "bad.afl");
  EXPECT_EQ(std::memcmp(&a, &had, sizeof(a)), 0);
  ASSERT_FALSE(dwg_alerts().empty());
  for (const alert_report_struct& r : dwg_alerts()) EXPECT_EQ(r.type, ALERT_WARN);

  BTN_set_file_browser(saved);
  fs::remove_all(dir);
}

// ---- vectoring, special controls and stability (902, 903, 905) ----------------------------------

TEST_F(DataWindowsGl, VectoringSpecialAndStabilityWindows) {
  veh_struct& v = veh[0];
  auto special = [&v](int win) {
    return [&v, win] { return special_fields(v, win); };
  };
  // Cyclic travel and disc tilt clear each other; a low-speed threshold pushes its high one.
  auto special_coupled = [&v](const hc_field_struct& f) {
    std::vector<dwg_region> r;
    if (f.tag == HC_SPC_TAG_CYCLIC) r = {dwg_of(&v.disc_tilt_elev), dwg_of(&v.disc_tilt_ailn)};
    if (f.tag == HC_SPC_TAG_DISC) r = {dwg_of(&v.cyclic_def_elev), dwg_of(&v.cyclic_def_ailn)};
    return r;
  };
  auto stability_coupled = [&v](const hc_field_struct& f) {
    std::vector<dwg_region> r;
    if (f.f == &v.ASlo_the_V) r.push_back(dwg_of(&v.AShi_the_V));
    if (f.f == &v.ASlo_psi_V) r.push_back(dwg_of(&v.AShi_psi_V));
    if (f.f == &v.ASlo_phi_V) r.push_back(dwg_of(&v.AShi_phi_V));
    return r;
  };
  const dwg_window windows[] = {
      {"902", 902, 1014, 750, nullptr, 0, [] {}, [] { SPECIAL_update(); }, special(902),
       special_coupled, {}},
      {"903", 903, 1024, 764, nullptr, 0, [] {}, [] { SPECIAL_update(); }, special(903), dwg_none,
       {}},
      {"905 angles", 905, 1020, 740, &stg.astbW_tab, 0, [&v] { v.lo_speed_is_position = 1; },
       [] { STABILITY_update(32); }, [&v] { return stability_fields(v, 0); }, stability_coupled,
       {}},
      {"905 rates", 905, 1020, 740, &stg.astbW_tab, 0, [&v] { v.lo_speed_is_position = 0; },
       [] { STABILITY_update(32); }, [&v] { return stability_fields(v, 0); }, stability_coupled,
       {}},
      {"905 autopilot", 905, 1020, 740, &stg.astbW_tab, 1, [&v] { v.custom_autopilot = 1; },
       [] { STABILITY_update(32); }, [&v] { return stability_fields(v, 1); }, dwg_none, {}},
  };
  for (const dwg_window& w : windows) check_window(w);

  // A cyclic travel entered clears both disc tilts in the frame of the click, and the reverse.
  open(windows[0]);
  v.disc_tilt_elev = 5.0f;
  v.disc_tilt_ailn = 6.0f;
  v.cyclic_def_elev = 0.0f;
  frame(180 + 25, 465 + 8, 1);
  EXPECT_NEAR(v.cyclic_def_elev, 0.1f, 1e-5f);
  EXPECT_EQ(v.disc_tilt_elev + v.disc_tilt_ailn, 0.0f);
  frame(230 + 25, 415 + 8, 1);
  EXPECT_NEAR(v.disc_tilt_ailn, 0.1f, 1e-5f);
  EXPECT_EQ(v.cyclic_def_elev + v.cyclic_def_ailn, 0.0f);

  // Raising a low-speed threshold to 300 over a high one of 250 makes that 301 in the same frame.
  open(windows[2]);
  struct axis {
    float* lo;
    float* hi;
    float y;
  };
  for (const axis& a : {axis{&v.ASlo_the_V, &v.AShi_the_V, 565}, axis{&v.ASlo_psi_V, &v.AShi_psi_V, 515},
                        axis{&v.ASlo_phi_V, &v.AShi_phi_V, 465}}) {
    SCOPED_TRACE(a.y);
    *a.lo = 299;
    *a.hi = 250;
    frame(800 + 35, a.y + 8, 1);
    EXPECT_EQ(*a.lo, 300.0f);
    EXPECT_EQ(*a.hi, 301.0f);
  }
  // The constants keep their values while hidden.
  v.custom_autopilot = 0;
  v.ott_the_deg_per_kt = 2.5f;
  open(windows[4]);
  v.custom_autopilot = 0;
  frame(450 + 25, 115 + 8, 1);  // where the hidden field's last digit would stand
  EXPECT_EQ(v.ott_the_deg_per_kt, 2.5f);
}

// ---- weapons (907, 908) --------------------------------------------------------------------------

namespace {

std::string& dwg_browser_path() {
  static std::string s;
  return s;
}

int dwg_browse(int, int file_type, std::string* file, std::string* path) {
  dwg_browser_type() = file_type;
  *file = dwg_browser_choice();
  *path = dwg_browser_path();
  return 1;
}

}  // namespace

TEST_F(DataWindowsGl, WeaponAttachmentWindow) {
  namespace fs = std::filesystem;
  temp_folder_class tmp;
  veh_struct& v = veh[0];
  wpn_path = tmp / "";
  std::strcpy(v.path, (tmp / "Plane.acf").c_str());
  std::strcpy(v.name, "Plane.acf");
  set_base_wepn(HC_WEAPON_SLOT);
  v.wpn[HC_WEAPON_SLOT].type = 9;
  v.wpn[HC_WEAPON_SLOT].added_mass = 44.0f;
  std::string bomb = tmp / "Bomb.wpn";
  ASSERT_EQ(IO_wpn(1, 0, HC_WEAPON_SLOT, "Bomb.wpn", &bomb, 1), 1);

  dwg_alerts().clear();
  MACIBM_set_alert_display([](const alert_report_struct& r) { dwg_alerts().push_back(r); });
  const btn_file_browser_fn saved = BTN_set_file_browser(dwg_browse);
  const dwg_window w{"907", 907, 1020, 674, &stg.wdefW_tab, 1, [] {},
                     [] { WEAPON_ATTACH_update(32); },
                     [] { return std::vector<hc_field_struct>(); }, dwg_none, {}};
  open(w);

  // Tab 1's first row is attachment 12; a pick reads the weapon by its name.
  dwg_browser_choice() = "Bomb.wpn";
  dwg_browser_path() = "/elsewhere/Bomb.wpn";
  click(275 - 17, 550 + 2);
  EXPECT_EQ(dwg_browser_type(), FTYPE_WPN);
  EXPECT_STREQ(v.watt[12].watt_name, "Bomb.wpn");
  EXPECT_EQ(v.wpn[12].type, 9);
  EXPECT_EQ(v.wpn[12].added_mass, 44.0f);
  // A name the weapons folder does not hold: no weapon.
  dwg_browser_choice() = "Missing.wpn";
  v.wpn[13].type = 4;
  click(275 - 17, 505 + 2);
  EXPECT_STREQ(v.watt[13].watt_name, "Missing.wpn");
  EXPECT_EQ(v.wpn[13].type, 0);
  EXPECT_TRUE(dwg_alerts().empty());
  // A name of 40 characters is refused; the attachment keeps its weapon.
  dwg_browser_choice() = std::string(36, 'n') + ".wpn";
  click(275 - 17, 550 + 2);
  EXPECT_STREQ(v.watt[12].watt_name, "Bomb.wpn");
  EXPECT_EQ(v.wpn[12].type, 9);
  ASSERT_EQ(dwg_alerts().size(), 1u);
  EXPECT_EQ(dwg_alerts()[0].type, ALERT_WARN);

  // The last row (attachment 23, y 55): "flap2" brings the wing-part list, "gear1" hides it.
  veh_watt_struct& a = v.watt[23];
  a.watt_prt = 5;
  auto pick = [this](float x, float y, int item) {
    frame(x + 10.0f, y + 3.0f, 1);
    ASSERT_EQ(active_popup_code, BTN_popup_code(x, y));
    select_popup_code = active_popup_code;
    popup_menu_select = item;
    quiet_frame();
    active_popup_code = select_popup_code = popup_menu_select = 0;
  };
  frame(870 + 10, 55 + 3, 1);
  EXPECT_NE(active_popup_code, BTN_popup_code(870, 55));
  active_popup_code = 0;
  pick(935, 55, 10);
  EXPECT_EQ(a.watt_con, 10);
  pick(870, 55, 3);
  EXPECT_EQ(a.watt_prt, 3);
  pick(935, 55, 14);
  EXPECT_EQ(a.watt_con, 14);
  frame(870 + 10, 55 + 3, 1);
  EXPECT_NE(active_popup_code, BTN_popup_code(870, 55));
  active_popup_code = 0;
  quiet_frame();
  EXPECT_EQ(a.watt_prt, 3);

  // Clear: no weapon and no location; angles and control kept.
  std::strcpy(a.watt_name, "Bomb.wpn");
  v.wpn[23].type = 9;
  a.watt_x = a.watt_y = a.watt_z = 3.0f;
  a.watt_psi = a.watt_the = a.watt_phi = 7.0f;
  click(620, 55 + 4);
  EXPECT_EQ(a.watt_name[0], 0);
  EXPECT_EQ(v.wpn[23].type, 0);
  EXPECT_EQ(a.watt_x + a.watt_y + a.watt_z, 0.0f);
  EXPECT_EQ(a.watt_psi + a.watt_the + a.watt_phi, 21.0f);
  EXPECT_EQ(a.watt_con, 14);
  // Tab 0 does not reach attachments 12..23.
  stg.wdefW_tab = 0;
  dwg_browser_choice() = "Bomb.wpn";
  click(275 - 17, 55 + 2);
  EXPECT_STREQ(v.watt[11].watt_name, "Bomb.wpn");
  EXPECT_EQ(v.watt[23].watt_name[0], 0);

  BTN_set_file_browser(saved);
}

TEST_F(DataWindowsGl, WeaponDesignWindow) {
  temp_folder_class tmp;
  veh_struct& v = veh[0];
  wpn_path = tmp / "";
  wpn_struct& w = v.wpn[HC_WEAPON_SLOT];
  set_base_wepn(HC_WEAPON_SLOT);
  stg.wpn_mod = 0;
  const btn_file_browser_fn saved = BTN_set_file_browser(dwg_browse);
  const dwg_window win{"908", 908, 1024, 736, &stg.wbldW_tab, 0, [] {},
                       [] { WEAPON_DESIGN_update(32); },
                       [] { return std::vector<hc_field_struct>(); }, dwg_none, {}};
  open(win);

  // No name yet: there is no Save button.
  const std::string dart = tmp / "Dart.wpn";
  stg.weapn_path[0] = 0;
  click(100, 565);
  EXPECT_FALSE(std::filesystem::exists(dart));

  // Kind 9 through its radio button, then Save as.
  click(45, 345 + 4);
  EXPECT_EQ(w.type, 9);
  dwg_browser_choice() = "Dart.wpn";
  dwg_browser_path() = dart;
  stg.wpn_mod = 1;
  click(100, 590);
  EXPECT_EQ(dwg_browser_type(), FTYPE_WPN);
  EXPECT_STREQ(stg.weapn_name, "Dart.wpn");
  EXPECT_EQ(TEST_read_file(dart).size(), 13065u);
  EXPECT_EQ(stg.wpn_mod, 0);

  // Fin 2's dihedral: 90 mirrors to -90, 89.4 to 89.4.
  w.mis_fin_dihed[2][0] = 89.9f;
  click(690 + 25, 145 + 8);
  EXPECT_NEAR(w.mis_fin_dihed[2][0], 90.0f, 1e-4f);
  EXPECT_NEAR(w.mis_fin_dihed[2][1], -90.0f, 1e-4f);
  w.mis_fin_dihed[2][0] = 89.3f;
  click(690 + 25, 145 + 8);
  EXPECT_NEAR(w.mis_fin_dihed[2][1], 89.4f, 1e-4f);
  // Fin 3's airfoil chooser stands at the end of the diagonal.
  dwg_browser_choice() = "fin3.afl";
  click(488 - 17, 35 + 2);
  EXPECT_STREQ(w.mis_afl[3], "fin3.afl");

  // Kind 9 to 3: the gun fields show, the centre of gravity hides and keeps its value.
  w.cgZ = 4.0f;
  w.gun_del_the_deg_max = 10.0f;
  click(45, 445 + 4);
  EXPECT_EQ(w.type, 3);
  click(610 + 45, 645 + 8);
  EXPECT_EQ(w.cgZ, 4.0f);
  click(420 + 25, 145 + 8);
  EXPECT_EQ(w.gun_del_the_deg_max, 11.0f);
  EXPECT_NEAR(w.mis_fin_dihed[2][0], 89.4f, 1e-4f);

  // Save writes the named file; Open reads it back; New clears the slot and the name.
  stg.wpn_mod = 1;
  click(100, 565);
  EXPECT_EQ(stg.wpn_mod, 0);
  w.type = 14;
  click(100, 540);
  EXPECT_EQ(w.type, 3);
  EXPECT_EQ(w.gun_del_the_deg_max, 11.0f);
  click(100, 615);
  EXPECT_EQ(stg.weapn_name[0], 0);
  EXPECT_EQ(w.type, 0);
  EXPECT_EQ(w.gun_del_the_deg_max, 0.0f);

  // A file that is no weapon: an alert naming it and its fault, and the weapon under design keeps
  // its kind and its (empty) name.
  const std::string junk = tmp / "Junk.wpn";
  TEST_write_file(junk, "not a weapon");
  dwg_browser_choice() = "Junk.wpn";
  dwg_browser_path() = junk;
  dwg_alerts().clear();
  MACIBM_set_alert_display([](const alert_report_struct& r) { dwg_alerts().push_back(r); });
  w.type = 9;
  click(100, 540);
  EXPECT_EQ(w.type, 9);
  EXPECT_EQ(stg.weapn_name[0], 0);
  ASSERT_EQ(dwg_alerts().size(), 1u);
  EXPECT_EQ(dwg_alerts()[0].type, ALERT_WARN);
  EXPECT_EQ(dwg_alerts()[0].lines[1], junk);
  EXPECT_EQ(dwg_alerts()[0].lines[2], "The file is damaged: it is not a whole weapon file.");
  EXPECT_EQ(TEST_read_file(junk), "not a weapon");

  // The motor and guidance tabs edit their own fields.
  stg.wbldW_tab = 1;
  click(140 + 80 * 2 + 55, 115 + 8);
  EXPECT_EQ(w.mis_thrust[2], 1.0f);
  stg.wbldW_tab = 2;
  w.mis_cone_width = 180.0f;
  click(320 + 25, 215 + 8);
  EXPECT_EQ(w.mis_cone_width, 180.0f);
  BTN_set_file_browser(saved);
}

// ---- texture placement (910) ---------------------------------------------------------------------

TEST_F(DataWindowsGl, TexturePlacementWindow) {
  veh_struct& v = veh[0];
  HC_tex_state() = hc_tex_state_struct{};
  stg.tex_zoom = 1.0f;
  const dwg_window win{"910", 910, 1024, 768, &stg.vistW_tab, 4, [] {},
                       [] { TEXTURES_update(32); },
                       [] { return std::vector<hc_field_struct>(); }, dwg_none, {}};
  open(win);
  auto held = [this](float x, float y, int pressed) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = pressed;
    mnw.now_dragging = 1;
    TEXTURES_update(32);
    mnw.mouse_clicked = mnw.now_dragging = 0;
  };
  veh_part_struct& body = v.part[56];
  body.top_s1 = body.top_t1 = 0.2f;
  body.top_s2 = body.top_t2 = 0.6f;
  // No paint: the blank texture fills the whole square, 675 pixels for 1 of s.
  stg.tex_osx = 40.0f;
  quiet_frame();
  EXPECT_EQ(HC_tex_state().en, 56);
  EXPECT_EQ(stg.tex_osx, 0.0f);
  // A press left of the centre (600, 290), more sideways: s1, following the pointer.
  held(500, 300, 1);
  EXPECT_EQ(HC_tex_state().drag_type, 1);
  EXPECT_NEAR(body.top_s1, 170.0f / 675.0f, 1e-5f);
  held(450, 300, 0);
  EXPECT_NEAR(body.top_s1, 120.0f / 675.0f, 1e-5f);
  // Outside the view the drag stops; back inside it goes on with the same edge.
  held(1010, 300, 0);
  EXPECT_NEAR(body.top_s1, 120.0f / 675.0f, 1e-5f);
  held(400, 300, 0);
  EXPECT_NEAR(body.top_s1, 70.0f / 675.0f, 1e-5f);
  // The s2 edge of a body dragged left past s1 stops at s1.
  held(800, 290, 1);
  EXPECT_EQ(HC_tex_state().drag_type, 2);
  held(340, 290, 0);
  EXPECT_EQ(body.top_s2, body.top_s1);
  EXPECT_EQ(body.bot_s1, 0.0f);  // the other side untouched

  // Reset the right side to the left's.
  click(160, 670);
  EXPECT_EQ(body.bot_s1, body.top_s1);
  EXPECT_EQ(body.bot_t2, body.top_t2);

  // The tire tab has no side buttons; tab 1 never offers part 8.
  stg.vistW_tab = 10;
  HC_tex_state().top = 0;
  click(160, 620 + 4);
  EXPECT_EQ(HC_tex_state().top, 0);
  EXPECT_EQ(HC_tex_state().en, 0);
  stg.vistW_tab = 1;
  HC_tex_state().en = 8;
  quiet_frame();
  EXPECT_EQ(HC_tex_state().en, 9);
  // The side buttons of other tabs choose the side.
  click(160, 620 + 4);
  EXPECT_EQ(HC_tex_state().top, 1);

  // RESET ALL sets every piece's default, doors, speed brakes and tires too.
  v.door[3].out_s1 = 0.77f;
  v.sbrk[1].inn_t2 = 0.77f;
  v.wheel_tire_s2[1] = 0.77f;
  body.top_s1 = 0.77f;
  click(160, 25);
  EXPECT_NE(v.door[3].out_s1, 0.77f);
  EXPECT_NE(v.sbrk[1].inn_t2, 0.77f);
  EXPECT_NE(v.wheel_tire_s2[1], 0.77f);
  EXPECT_NE(body.top_s1, 0.77f);

  // A view without width never stores a NaN.
  stg.vistW_tab = 4;
  stg.tex_zoom = 0.0f;
  held(500, 300, 1);
  held(450, 310, 0);
  EXPECT_TRUE(std::isfinite(body.top_s1) && std::isfinite(body.top_s2));
  stg.tex_zoom = 1.0f;
}

namespace {

// The files of a folder and their bytes.
std::map<std::string, std::string> dwg_folder(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    out[e.path().filename().string()] = TEST_read_file(e.path().string());
  return out;
}

}  // namespace

TEST_F(DataWindowsGl, PaintOutlinesAndTouchUpNoticeThenWriteBesideTheAircraft) {
  temp_folder_class tmp_;
  // The trainer and its paint in a folder of their own.
  const std::string from = std::string(CORVESSA_TREE) + "/Aircraft/General Aviation/Trainer/";
  const std::string folder = tmp_ / "Trainer/";
  std::filesystem::create_directories(folder);
  for (const char* f : {"Trainer.acf", "Trainer_paint.png"})
    std::filesystem::copy_file(from + f, folder + f);
  app_path = tmp_ / "";
  std::strcpy(veh[0].name, "Trainer.acf");
  std::strcpy(veh[0].path, (folder + "Trainer.acf").c_str());
  ASSERT_EQ(IO_acf(0, 0, 0), 1);
  const std::map<std::string, std::string> before = dwg_folder(folder);

  struct row {
    void (*command)();
    const char* first_line;
  };
  const row rows[] = {
      {HC_paint_outlines, "I shall now create a bitmap in the same folder as this airplane"},
      {HC_touch_up_textures, "I shall now touch up the aircraft textures for this aircraft."}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.first_line);
    alert_recorder_class alerts;
    r.command();
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
    EXPECT_EQ(alerts.alerts()[0].lines[0].rfind(r.first_line, 0), 0u);
  }
  // New bitmaps beside the aircraft; the aircraft and its paint untouched.
  const std::map<std::string, std::string> after = dwg_folder(folder);
  int bitmaps = 0;
  for (const auto& [name, bytes] : after) {
    if (before.count(name)) {
      EXPECT_EQ(bytes, before.at(name)) << name;
      continue;
    }
    EXPECT_EQ(name.substr(name.size() - 4), ".bmp") << name;
    EXPECT_EQ(bytes.substr(0, 2), "BM") << name;
    ++bitmaps;
  }
  EXPECT_GE(bitmaps, 1);
}
