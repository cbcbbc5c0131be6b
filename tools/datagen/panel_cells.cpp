// The layout check's look at what each slot really draws: every generated panel's slots are drawn
// one at a time by the simulator's own panel loop and handlers, through a drawing record of the
// check's own (panel/panel_gl.h) that keeps only where the hot spots and the textured vertices
// land, with the buses, radios, DME and marker lamps live, and every hot spot and every font cell a slot
// draws must lie inside the slot's art box. A knob or window outside it would take the clicks or
// cover the art of the slot beside it.
//
// The panel's records are the program's globals; the check keeps each one it touches and puts it
// back, so the verify pass leaves the process as it found it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/ins_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "shell/menu_commands.h"
#include "shell/tman.h"
#include "sim/aviorna_app.h"
#include "panel/panel_gl.h"
#include "tools/datagen/panel_layouts.h"

namespace {

// Drawn by the head-up display, not the panel loop.
constexpr int kPcHudFirst = 479, kPcHudLast = 498;
// A drawn corner may stand half a pixel past the box: the loop puts slot centres on whole pixels.
constexpr float kPcSlack = 0.5f;
// The engines the check runs, and the DME modes it draws each slot in (each shows other windows).
constexpr int kPcEngines = 8;
constexpr int kPcDmeModes = 3;

// Everything the check changes, kept when made and put back when it goes.
class pc_keep_class {
 public:
  pc_keep_class()
      : veh_(std::make_unique<veh_struct>(veh[0])),
        flt_(std::make_unique<flt_struct>(flt[0])),
        nav_(std::make_unique<nav_struct>(nav)),
        ren_(std::make_unique<ren_struct>(ren)),
        zoom_(std::make_unique<zoom_class>(zoom)),
        mnw_(std::make_unique<mnw_struct>(mnw)),
        msc_(std::make_unique<msc_struct>(msc)),
        refs_(tman.ref_dat),
        hooks_(PANEL_hooks()),
        is_3dc_(is_3dc) {
    std::memcpy(col_, col_rgb, sizeof col_);
    std::memcpy(tex_[0], tex_dx_vis, sizeof tex_[0]);
    std::memcpy(tex_[1], tex_dy_vis, sizeof tex_[1]);
    std::memcpy(tex_[2], tex_dx_tot, sizeof tex_[2]);
    std::memcpy(tex_[3], tex_dy_tot, sizeof tex_[3]);
    const fm_settings_struct& s = FM_settings();
    FM_settings_each_field([&](const char*, auto member, int count) {
      for (int i = 0; i < count; ++i) settings_.push_back(static_cast<double>((s.*member)[i]));
    });
  }
  ~pc_keep_class() {
    set_cur_ins(-1);
    const fm_settings_struct& s = FM_settings();
    size_t k = 0;
    FM_settings_each_field([&](const char*, auto member, int count) {
      using value_t = std::remove_reference_t<decltype((s.*member)[0])>;
      for (int i = 0; i < count; ++i) (s.*member)[i] = static_cast<value_t>(settings_[k++]);
    });
    std::memcpy(tex_dx_vis, tex_[0], sizeof tex_[0]);
    std::memcpy(tex_dy_vis, tex_[1], sizeof tex_[1]);
    std::memcpy(tex_dx_tot, tex_[2], sizeof tex_[2]);
    std::memcpy(tex_dy_tot, tex_[3], sizeof tex_[3]);
    std::memcpy(col_rgb, col_, sizeof col_);
    is_3dc = is_3dc_;
    PANEL_set_hooks(hooks_);
    tman.ref_dat = refs_;
    msc = *msc_;
    mnw = *mnw_;
    zoom = *zoom_;
    ren = *ren_;
    nav = *nav_;
    flt[0] = *flt_;
    veh[0] = *veh_;
  }
  pc_keep_class(const pc_keep_class&) = delete;
  pc_keep_class& operator=(const pc_keep_class&) = delete;

 private:
  std::unique_ptr<veh_struct> veh_;
  std::unique_ptr<flt_struct> flt_;
  std::unique_ptr<nav_struct> nav_;
  std::unique_ptr<ren_struct> ren_;
  std::unique_ptr<zoom_class> zoom_;
  std::unique_ptr<mnw_struct> mnw_;
  std::unique_ptr<msc_struct> msc_;
  std::vector<ref_dat_struct> refs_;
  panel_hooks_struct hooks_;
  int is_3dc_;
  float col_[94][3];
  float tex_[4][4];
  std::vector<double> settings_;
};

// The levers of a grab-all row (core/ins_types.h) share one box, and each lever outlines it from
// its own place. Where a row has more than one lever the box lies between them, off every lever's
// art by design; the layout check keeps it clear of every slot.
int pc_row_levers(const datagen_panel_layout_struct& layout, int row) {
  int n = 0;
  for (const datagen_panel_slot_struct& s : layout.slots)
    n += row >= 0 && INS_grab_all_row(s.type) == row;
  return n;
}

// ---- the check's drawing record ----------------------------------------------------------------

// What one pass drew that the check reads: each hot-spot outline (x, y, dx, dy from the slot's
// origin, as the handlers pass them) and each textured vertex on the screen with its texture.
struct pc_vertex_struct {
  int ref;
  float x, y;
};
struct pc_matrix_struct {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
};
struct pc_drawn_struct {
  std::vector<std::array<float, 4>> outlines;
  std::vector<pc_vertex_struct> vertices;
  pc_matrix_struct m;
  std::vector<pc_matrix_struct> stack;
  int bound = 0;
  bool in_3d = false;  // a 3-D window's vertices are world points, not the panel's
  // The scissor box on the screen while one is on: what lies outside it never shows.
  bool clipped = false;
  float clip[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x1, y1, x2, y2
};
pc_drawn_struct g_pc;

void pc_put(int ref, float x, float y) {
  if (g_pc.in_3d || ref <= 0) return;
  const pc_matrix_struct& m = g_pc.m;
  float sx = m.a * x + m.c * y + m.tx, sy = m.b * x + m.d * y + m.ty;
  if (g_pc.clipped) {
    sx = std::clamp(sx, g_pc.clip[0], std::max(g_pc.clip[0], g_pc.clip[2]));
    sy = std::clamp(sy, g_pc.clip[1], std::max(g_pc.clip[1], g_pc.clip[3]));
  }
  g_pc.vertices.push_back({ref, sx, sy});
}

const panel_gl_struct& pc_record() {
  static const panel_gl_struct r = {
      [](int, int, int, int, int, int) {},
      [](int ref, int unit, int) {
        if (unit == 0) g_pc.bound = ref;
      },
      [](int, float) {},
      [](float, float, float, float) {},
      [](unsigned) {},
      [] {},
      [](float, float) {},
      [](float x, float y) { pc_put(g_pc.bound, x, y); },
      [](float, float, float) {},
      [] { g_pc.stack.push_back(g_pc.m); },
      [] {
        if (g_pc.stack.empty()) return;
        g_pc.m = g_pc.stack.back();
        g_pc.stack.pop_back();
      },
      [](float x, float y, float) {
        pc_matrix_struct& m = g_pc.m;
        m.tx += m.a * x + m.c * y;
        m.ty += m.b * x + m.d * y;
      },
      [](float deg, float, float, float z) {
        // The panel turns about the screen's normal only.
        const double r = static_cast<double>(deg) * 3.14159265358979323846 / 180.0 * (z < 0 ? -1 : 1);
        const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        const pc_matrix_struct o = g_pc.m;
        g_pc.m.a = o.a * cs + o.c * sn;
        g_pc.m.b = o.b * cs + o.d * sn;
        g_pc.m.c = -o.a * sn + o.c * cs;
        g_pc.m.d = -o.b * sn + o.d * cs;
      },
      [](float x, float y, float) {
        g_pc.m.a *= x;
        g_pc.m.b *= x;
        g_pc.m.c *= y;
        g_pc.m.d *= y;
      },
      [](unsigned) {},
      [](unsigned) {},
      // The box is given from the slot's origin, as the shell's scissor takes it.
      [](float x, float y, float dx, float dy) {
        g_pc.clipped = true;
        g_pc.clip[0] = mnw.win_x + x;
        g_pc.clip[1] = mnw.win_y + y;
        g_pc.clip[2] = mnw.win_x + x + dx;
        g_pc.clip[3] = mnw.win_y + y + dy;
      },
      [] { g_pc.clipped = false; },
      [](int dims, float, float, float, float, float, float, float, float, float, float, float) {
        g_pc.in_3d = dims == 3;
        g_pc.m = pc_matrix_struct{};
      },
      [](int, float, float, float, float, float) {},
      [](int, float, float, float, float, float) {},
      [](int, float, float x, float y, float dx, float dy) {
        g_pc.outlines.push_back({x, y, dx, dy});
      },
      [](int, float, float, float) {},
      [](int tex, int, float, float x1, float y1, float, float, float x2, float y2, float, float,
         float x3, float y3, float, float, float x4, float y4, float, float, int, int) {
        if (tex > 0) g_pc.bound = tex;
        pc_put(g_pc.bound, x1, y1);
        pc_put(g_pc.bound, x2, y2);
        pc_put(g_pc.bound, x3, y3);
        pc_put(g_pc.bound, x4, y4);
      },
      [](unsigned, float, float, float, float, float, float) {},
      [](const float*, const float*, const float*) {},
      [](unsigned) {},
      [](const double*) {},
      [](int, int) {},
  };
  return r;
}

// While it lives the panel draws into the check's record; the record in use before comes back.
class pc_record_scope_class {
 public:
  pc_record_scope_class() : was_(&PANEL_gl()) { PANEL_set_gl(&pc_record()); }
  ~pc_record_scope_class() { PANEL_set_gl(was_ == &PANEL_real_gl() ? nullptr : was_); }
  pc_record_scope_class(const pc_record_scope_class&) = delete;
  pc_record_scope_class& operator=(const pc_record_scope_class&) = delete;

 private:
  const panel_gl_struct* was_;
};

float pc_pow2(float v) {
  float p = 1.0f;
  while (p < v) p *= 2.0f;
  return p;
}

// The sizes the texture manager gives a slot's layer images, from the art row the generator
// paints them to (the layer check holds every image to it): fonts 8 x 12 pixel cells unless the
// row fixes the image's sides.
void pc_size_layers(int slot, int type) {
  const ins_art_struct& a = INS_art(type);
  for (int L = 0; L < 4; ++L) {
    const ins_layer_art_struct& l = a.layer[L];
    float dx = 0.0f, dy = 0.0f;
    if (l.kind == ART_DIGIT_FONT || l.kind == ART_TEXT_FONT) {
      dx = static_cast<float>(l.width > 0 ? l.width : l.frames * 8);
      dy = static_cast<float>(l.height > 0 ? l.height : l.rows * 12);
    } else if (l.kind != ART_NONE) {
      dx = static_cast<float>(l.width);
      dy = static_cast<float>(l.height);
    }
    const int ref = INS_layer_ref(L, slot);
    if (ref >= static_cast<int>(tman.ref_dat.size())) tman.ref_dat.resize(static_cast<size_t>(ref) + 1);
    ref_dat_struct& r = tman.ref_dat[static_cast<size_t>(ref)];
    r.tex_dx_vis = dx;
    r.tex_dy_vis = dy;
    r.tex_dx_tot = pc_pow2(dx);
    r.tex_dy_tot = pc_pow2(dy);
  }
}

bool pc_is_font(int type, int layer) {
  const ins_layer_art_struct& l = INS_art(type).layer[layer];
  return l.kind == ART_DIGIT_FONT || l.kind == ART_TEXT_FONT;
}

// The flat forward view at full size, the mouse away, hot spots outlined; every bus, engine and
// radio working, the DME receivers with a distance, the marker lamps lit.
void pc_live(int dme_mode) {
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ren.wpn_to_track = -1;
  ren.off_lat_deg = ren.off_vrt_deg = ren.off_lat_rat = ren.off_vrt_rat = 0.0f;
  zoom.Pact_lookdown = 0.0f;
  zoom.Pscroll_pix = 0.0f;
  mnw.top_win = 0;
  mnw.menu_up = -1;
  mnw.xy_scale = 1.0f;
  mnw.prd_FM = 0.05f;
  mnw.real_time += 0.05f;
  mnw.win_x = mnw.win_y = 0.0f;
  mnw.mx = mnw.my = -5000.0f;
  mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
  msc.show_hotspots = 1;

  const fm_settings_struct& s = FM_settings();
  *s.battery = 1;
  *s.avionics = 1;
  for (int i = 0; i < 2; ++i) s.inverter[i] = 1;
  for (int e = 0; e < kPcEngines; ++e) s.generator[e] = 1;
  *s.tran_mode = dme_mode + 1;
  veh[0].battery_EQ = veh[0].generator_EQ = veh[0].avionics_EQ = veh[0].inverter_EQ = 1;
  if (flt[0].engn.size() < static_cast<size_t>(kPcEngines)) flt[0].engn.resize(kPcEngines);
  for (flt_engn_struct& en : flt[0].engn) {
    en.bat_volt = 1.0f;
    en.N1 = 80.0f;
    en.tacrad_ENGN = 240.0f;
    en.burning_fuel = 1;
  }
  for (int r = 0; r < NAV_RADIOS; ++r) nav.nav_power[r] = nav.com_power[r] = 1;
  nav.DME_mode = dme_mode;
  nav.DME_01 = dme_mode % 2;
  for (int r : {0, 1, 5}) {
    nav.has_dme[r] = 1;
    nav.dme_dist_nm[r] = 12.3f;
  }
  nav.OM_lit = nav.MM_lit = nav.IM_lit = 1;
}

std::string pc_box_text(float x1, float y1, float x2, float y2) {
  return std::to_string(static_cast<int>(std::lround(x1))) + ".." +
         std::to_string(static_cast<int>(std::lround(x2))) + " x " +
         std::to_string(static_cast<int>(std::lround(y1))) + ".." +
         std::to_string(static_cast<int>(std::lround(y2)));
}

}  // namespace

std::vector<std::string> DATAGEN_panel_cell_faults(const datagen_panel_layout_struct& layout,
                                                   const veh_struct& aircraft,
                                                   const std::string& what) {
  std::vector<std::string> faults;
  pc_keep_class keep;
  AVIORNA_bind_panel_hooks();
  pc_record_scope_class record;
  for (size_t k = 0; k < layout.slots.size() && k < static_cast<size_t>(ACF_PANEL_INS); ++k) {
    const datagen_panel_slot_struct& slot = layout.slots[k];
    if (slot.type < 0 || slot.type >= INS_TYPE_COUNT) continue;
    if (slot.type >= kPcHudFirst && slot.type <= kPcHudLast) continue;
    const ins_art_struct& art = INS_art(slot.type);
    const float hx = 0.5f * static_cast<float>(art.base_dx) * slot.size;
    const float hy = 0.5f * static_cast<float>(art.base_dy) * slot.size;
    const std::string name = what + ": slot " + std::to_string(k) + " (type " +
                             std::to_string(slot.type) + ")";
    // One fault of each kind per slot: the first cell found outside.
    bool hot_told = false, text_told = false;
    // A grab-all box shared with other levers, where this slot draws it: x from the slot's origin.
    const float grab_x = INS_grab_all_x(aircraft, slot.type);
    const bool shared_grab =
        pc_row_levers(layout, INS_grab_all_row(slot.type)) > 1 && grab_x > 0.0f;
    const float grab_c = std::trunc(grab_x) - std::round(slot.x);
    for (int mode = 0; mode < kPcDmeModes; ++mode) {
      // The aircraft as its file holds it with this one slot left, in its own slot number.
      veh[0] = aircraft;
      clear_flt(0);
      for (int s = 0; s < ACF_PANEL_INS; ++s)
        if (static_cast<size_t>(s) != k) veh[0].ins_type[s] = -1;
      pc_live(mode);
      pc_size_layers(static_cast<int>(k), slot.type);
      g_pc = pc_drawn_struct{};
      APP_update_panel();
      const float cx = std::round(slot.x), cy = std::round(slot.y);
      for (const std::array<float, 4>& o : g_pc.outlines) {
        if (hot_told) continue;
        const float x1 = o[0], y1 = o[1], x2 = x1 + o[2], y2 = y1 + o[3];
        if (shared_grab && std::fabs(x1 - (grab_c - 20.0f) * slot.size) < kPcSlack &&
            std::fabs(x2 - (grab_c + 20.0f) * slot.size) < kPcSlack)
          continue;
        if (x1 < -hx - kPcSlack || x2 > hx + kPcSlack || y1 < -hy - kPcSlack || y2 > hy + kPcSlack) {
          faults.push_back(name + ": a hot spot at " + pc_box_text(x1, y1, x2, y2) +
                           " leaves its art box " + pc_box_text(-hx, -hy, hx, hy) +
                           " (from the slot's centre)");
          hot_told = true;
        }
      }
      for (int L = 0; L < 4 && !text_told; ++L) {
        if (!pc_is_font(slot.type, L)) continue;
        const int ref = INS_layer_ref(L, static_cast<int>(k));
        for (const pc_vertex_struct& v : g_pc.vertices)
          if (v.ref == ref && !text_told &&
              (std::fabs(v.x - cx) > hx + kPcSlack || std::fabs(v.y - cy) > hy + kPcSlack)) {
            faults.push_back(name + ": a text cell reaches " +
                             pc_box_text(v.x - cx, v.y - cy, v.x - cx, v.y - cy) +
                             ", outside its art box " + pc_box_text(-hx, -hy, hx, hy) +
                             " (from the slot's centre)");
            text_told = true;
          }
      }
    }
  }
  return faults;
}

std::vector<datagen_slot_box_struct> DATAGEN_type_hot_spots(int type) {
  std::vector<datagen_slot_box_struct> boxes;
  if (type < 0 || type >= INS_TYPE_COUNT) return boxes;
  pc_keep_class keep;
  AVIORNA_bind_panel_hooks();
  pc_record_scope_class record;
  clear_acf(0);
  clear_flt(0);
  for (int s = 0; s < ACF_PANEL_INS; ++s) veh[0].ins_type[s] = -1;
  veh[0].ins_type[0] = type;
  veh[0].ins_x[0] = veh[0].ins_y[0] = 0.0f;
  veh[0].ins_size[0] = 1.0f;
  veh[0].ins_specs[0] = 0;
  pc_live(0);
  pc_size_layers(0, type);
  g_pc = pc_drawn_struct{};
  APP_update_panel();
  for (const std::array<float, 4>& o : g_pc.outlines)
    boxes.push_back({o[0], o[1], o[0] + o[2], o[1] + o[3]});
  return boxes;
}
