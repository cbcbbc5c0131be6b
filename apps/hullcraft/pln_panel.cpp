// Window 602, the instrument-panel editor.
#include "apps/hullcraft/pln_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "apps/hullcraft/panel_lock.h"
#include "apps/hullcraft/panel_palette.h"
#include "apps/hullcraft/stg_struct.h"
#include "aircraft/airfoils/airfoils.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/tex_refs.h"
#include "panel/art_contract.h"
#include "panel/avionics/audio_panel.h"
#include "panel/avionics/gps.h"
#include "panel/avionics/radio_heads.h"
#include "panel/avionics/transponder.h"
#include "panel/ins_registry.h"
#include "panel/panel_gl.h"
#include "panel/panel_hooks.h"
#include "panel/panel_pass.h"
#include "platform/sdl_app.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/undo.h"

// Edits the instrument panel held in veh[0]'s instrument slots: PANEL_update runs one frame of
// view, mouse and drawing work, and PANEL_handlekey applies key commands to the same state. A
// click hit-tests the slots through calc_instrument_position and starts either a selection drag or
// a marquee, later frames carry it on, and hpp_release ends it. Instrument positions are kept in
// panel units, while the mouse, the rectangles and the snapping work in window pixels, so nearly
// everything passes through the four conversion functions. Those depend on the zoom, the scroll
// and the screen edges, which PANEL_update must set before anything converts. Drawing lends each
// slot's handler a wrapped set of panel drawing functions and puts the shared state back
// afterwards.
float panel_scroll_zoom = 1.0f;
// Scroll is in window pixels, not panel units, and is subtracted when converting to the screen: a
// larger dx moves the panel left and a larger dy moves it down.
float panel_scroll_dx = 0.0f, panel_scroll_dy = 0.0f;
float screen_l = 0.0f, screen_b = 0.0f, screen_r = 0.0f, screen_t = 0.0f;
// Slot numbers, used unchecked as indices into the slot arrays, so whatever empties a slot must
// also take it out of here.
std::set<int> glo_ins_sel;
// The selection as it stood when the marquee began; hpp_marquee works from it each frame.
std::set<int> orig_sel;
// Mouse position minus instrument position in panel units, indexed by slot and meaningful just for
// slots selected when hpp_set_grab_offsets last ran.
int sel_osx[ACF_PANEL_INS] = {}, sel_osy[ACF_PANEL_INS] = {};
// Where the selection drag began, in window pixels; Shift measures the mouse's travel from here.
float sel_x = 0.0f, sel_y = 0.0f;
float mar_x = 0.0f, mar_y = 0.0f;
int mar_shift = 0, sel_dragging = 0, mar_dragging = 0;

namespace {

constexpr const char* HPP_SOURCE = "pln_panel";
// A background taller than this lifts the instruments by the excess, see BIG_PANEL_CHANGE.
constexpr float HPP_BASE_HEIGHT = 768.0f;

void hpp_real_art_size(int type, float* w, float* h) {
  const ins_art_struct& art = INS_art(type);
  *w = static_cast<float>(art.base_dx);
  *h = static_cast<float>(art.base_dy);
}

void hpp_real_background(float* visible, float* total) {
  *visible = tman.tex_dy_vis(TEX_REF_EDITOR_PANEL);
  *total = tman.tex_dy_tot(TEX_REF_EDITOR_PANEL);
}

const hc_panel_sizes_struct k_real_sizes = {hpp_real_art_size, hpp_real_background};
// Slot rectangles and the background height are measured through this table, so HC_set_panel_sizes
// can replace both at once. The texture coordinates in hpp_plot_slot come from tman instead.
const hc_panel_sizes_struct* g_sizes = &k_real_sizes;

// Half the view's width. The conversions scale about the view's centre, so with no scroll the
// panel point at hsw(), hsh() stays put at any zoom.
float hsw() { return (screen_r - screen_l) * 0.5f; }
float hsh() { return (screen_t - screen_b) * 0.5f; }

// A negative type marks a free slot; its other fields may hold leftovers and must not be read as
// an instrument.
bool hpp_slot_used(int s) { return veh[0].ins_type[s] >= 0; }

// The guides found this frame.
std::vector<pnl_lockresult> g_x_result, g_y_result;

// The grab offsets of every selected slot from the mouse.
void hpp_set_grab_offsets() {
  // ins_y lacks the BIG_PANEL_CHANGE lift here, and hpp_selection_drag leaves it out as well, so
  // the two cancel. With the mouse at panel x 100.7 and the instrument at 90, the stored offset is
  // 10.
  for (int s : glo_ins_sel) {
    sel_osx[s] = static_cast<int>(std::trunc(SCREEN_TO_PANEL_X(mnw.mx) - veh[0].ins_x[s]));
    sel_osy[s] = static_cast<int>(std::trunc(SCREEN_TO_PANEL_Y(mnw.my) - veh[0].ins_y[s]));
  }
}

bool hpp_in_viewport(float x, float y) {
  return x >= screen_l && x <= screen_r && y >= screen_b && y <= screen_t;
}

bool hpp_in_rect(float x, float y, int x1, int y1, int x2, int y2) {
  return x >= static_cast<float>(x1) && x <= static_cast<float>(x2) &&
         y >= static_cast<float>(y1) && y <= static_cast<float>(y2);
}

// Alt-drag: copies of the selection are dragged, the originals stay; too few free slots and the
// originals themselves are dragged after the alert.
void hpp_duplicate_selection() {
  // Counting first means the copying is not started unless every copy has a slot. On return the
  // selection is untouched, which is what leaves the originals being dragged.
  if (count_free_slots() < static_cast<int>(glo_ins_sel.size())) {
    __MACIBM_alert(602, HC_TOO_MANY_1, HC_TOO_MANY_2, "", "", ALERT_WARN, HPP_SOURCE, __LINE__);
    return;
  }
  // Copies are gathered apart from the selection: inserted into the set being walked, a copy in a
  // higher slot would be reached by the loop and copied in its turn.
  std::set<int> copies;
  for (int s : glo_ins_sel) {
    const int c = allocate_instrument(veh[0].ins_type[s]);
    if (c < 0) {
      __MACIBM_alert(602, "Preflighting slot count failed.", "", "", "", ALERT_FATAL,
                     HPP_SOURCE, __LINE__);
      return;
    }
    veh[0].ins_x[c] = veh[0].ins_x[s];
    veh[0].ins_y[c] = veh[0].ins_y[s];
    veh[0].ins_size[c] = veh[0].ins_size[s];
    // The copy is the same instrument: it keeps the original's side and bus flags.
    veh[0].ins_specs[c] = veh[0].ins_specs[s];
    copies.insert(c);
  }
  glo_ins_sel = copies;
  // The offsets are stored by slot number, so the copies need their own before the next drag step
  // reads them.
  hpp_set_grab_offsets();
}

void hpp_click() {
  const float mx = mnw.mx, my = mnw.my;
  if (!hpp_in_viewport(mx, my)) return;
  // The palette's bar blocks the panel beneath it at all times, its body just while the editor is
  // shown.
  const bool on_palette = (stg.show_editor && PAL_in_body(mx, my)) || PAL_in_bar(mx, my);
  int best = -1;
  if (!on_palette)
    for (int s = 0; s < ACF_PANEL_INS; ++s) {
      int x1, y1, x2, y2;
      if (!calc_instrument_position(s, &x1, &y1, &x2, &y2)) continue;
      // No break on a hit: the last match wins, so among overlapping instruments the click takes
      // the highest slot, the one hpp_draw_instruments reaches last.
      if (hpp_in_rect(mx, my, x1, y1, x2, y2)) best = s;
    }
  if (best < 0) {
    if (on_palette) return;
    // This command stays open for the whole marquee and is completed in hpp_release, so one undo
    // step covers it.
    UNDO_BeginCommand("Marquee Select");
    mar_x = mx;
    mar_y = my;
    orig_sel = glo_ins_sel;
    // Shift is latched at the click; pressing or letting go of it during the marquee changes
    // nothing.
    mar_shift = has_shiftkey() ? 1 : 0;
    mar_dragging = 1;
    if (!mar_shift) {
      sel_dragging = 0;
      glo_ins_sel.clear();
    }
    return;
  }
  const bool shift = has_shiftkey();
  const bool selected = glo_ins_sel.count(best) != 0;
  // A plain click on an instrument already selected keeps the whole selection, so a group can be
  // dragged by any member. A plain click on another replaces the selection, Shift adds to it, and
  // Shift on a selected one takes the other branch and removes it.
  if (!shift || !selected) {
    // The command opened here is left open through the drag, so the selection change, any Alt
    // copies, the move and a drop off the panel undo together.
    if (!sel_dragging) UNDO_BeginCommand(shift ? "Toggle Select" : "Select");
    if (shift)
      glo_ins_sel.insert(best);
    else if (!selected)
      glo_ins_sel = {best};
    sel_dragging = 1;
    sel_x = mx;
    sel_y = my;
    ins_type_glo = veh[0].ins_type[best];
  } else {
    UNDO_Command command("Deselect");
    glo_ins_sel.erase(best);
    command.commit();
  }
  hpp_set_grab_offsets();
  // Alt copies just when a drag is under way, so a Shift click that deselects does not duplicate
  // what remains selected.
  if (sel_dragging && has_optionkey()) hpp_duplicate_selection();
  PAL_follow_type();
}

void hpp_selection_drag() {
  const bool snapping = !has_capslock();
  if (snapping) {
    // The snapping targets are rebuilt on each step from the instruments that stay put. Selected
    // ones are left out, or the selection would align to itself.
    LOCK_clear();
    for (int s = 0; s < ACF_PANEL_INS; ++s) {
      if (glo_ins_sel.count(s)) continue;
      int x1, y1, x2, y2;
      if (!calc_instrument_position(s, &x1, &y1, &x2, &y2)) continue;
      LOCK_add(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
               static_cast<float>(y2));
    }
  }
  float tx = mnw.mx, ty = mnw.my;
  // Shift holds the drag to the axis with the longer travel since the click: 30 pixels across and
  // 8 up keeps y at sel_y. The choice is made afresh each step, so the axis can change during the
  // drag.
  if (has_shiftkey()) {
    if (std::fabs(mnw.mx - sel_x) > std::fabs(mnw.my - sel_y))
      ty = sel_y;
    else
      tx = sel_x;
  }
  tx = SCREEN_TO_PANEL_X(tx);
  ty = SCREEN_TO_PANEL_Y(ty);
  float dx = 0.0f, dy = 0.0f, best_h = 9999.0f, best_v = 9999.0f;
  for (int s : glo_ins_sel) {
    // The position comes from the mouse and the grab offset, not from the previous position, so a
    // snap applied in one frame does not build up in the next. It must be stored before
    // calc_instrument_position, which reads it back to find the rectangle to align.
    veh[0].ins_x[s] = tx - static_cast<float>(sel_osx[s]);
    veh[0].ins_y[s] = ty - static_cast<float>(sel_osy[s]);
    if (!snapping) continue;
    int x1, y1, x2, y2;
    if (!calc_instrument_position(s, &x1, &y1, &x2, &y2)) continue;
    LOCK_align(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
               static_cast<float>(y2), dx, dy, g_x_result, g_y_result, best_h, best_v);
  }
  // One correction, gathered over the whole selection, is applied to every member in a second pass
  // so that their spacing is kept. It was measured between window rectangles, hence the division:
  // 6 pixels at zoom 2 is 3 panel units.
  for (int s : glo_ins_sel) {
    veh[0].ins_x[s] += dx / panel_scroll_zoom;
    veh[0].ins_y[s] += dy / panel_scroll_zoom;
  }
}

void hpp_marquee_rect(float* lt, float* bt, float* rt, float* tp) {
  *lt = std::min(mnw.mx, mar_x);
  *rt = std::max(mnw.mx, mar_x);
  *bt = std::min(mnw.my, mar_y);
  *tp = std::max(mnw.my, mar_y);
}

void hpp_marquee() {
  float lt, bt, rt, tp;
  hpp_marquee_rect(&lt, &bt, &rt, &tp);
  // Built anew from the starting selection each frame, so an instrument the rectangle no longer
  // touches returns to its earlier state.
  std::set<int> sel = mar_shift ? orig_sel : std::set<int>{};
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    int x1, y1, x2, y2;
    if (!calc_instrument_position(s, &x1, &y1, &x2, &y2)) continue;
    // Touching is enough; the rectangle need not enclose the instrument. With Shift the caught
    // ones are toggled: from {3, 5}, a rectangle over 5 and 8 gives {3, 8}.
    const bool caught = x1 <= rt && x2 >= lt && y1 <= tp && y2 >= bt;
    if (!caught) continue;
    if (mar_shift && orig_sel.count(s))
      sel.erase(s);
    else
      sel.insert(s);
  }
  glo_ins_sel = sel;
}

void hpp_release() {
  if (sel_dragging) {
    // Only the dragged instruments leave with a drop off the panel: the others keep their
    // places, wherever they stand.
    const float b = BIG_PANEL_CHANGE();
    // Slots are listed first and removed afterwards, because erasing from the set inside its own
    // range loop would invalidate the iterator.
    std::vector<int> gone;
    for (int s : glo_ins_sel) {
      const float x = veh[0].ins_x[s], y = veh[0].ins_y[s];
      // The limits apply to the lifted position. With b = 256, ins_y may run from -255 to 767,
      // which is 1 to 1023 on the drawn panel. The negated test also treats a NaN position as off
      // the panel.
      if (!(x >= 1.0f && x <= 1023.0f && y >= 1.0f - b && y <= 1023.0f - b)) gone.push_back(s);
    }
    for (int s : gone) {
      nuke_ins(s);
      glo_ins_sel.erase(s);
    }
    // Completed after the removals, so undoing the drag also brings back instruments dropped off
    // the panel.
    UNDO_CompleteCommand();
  }
  if (mar_dragging) UNDO_CompleteCommand();
  int_dragging = 0;
  sel_dragging = 0;
  mar_dragging = 0;
}

void hpp_draw_background() {
  float vis = 0.0f, tot = 0.0f;
  g_sizes->background_height(&vis, &tot);
  if (!(vis > 0.0f && tot > 0.0f)) return;
  // The texture can be taller than its picture, and just the visible share is mapped: 768 visible
  // rows of 1024 give t = 0.75.
  const float t = vis / tot;
  const float x1 = PANEL_TO_SCREEN_X(0.0f), x2 = PANEL_TO_SCREEN_X(HC_PANEL_WIDTH);
  const float y1 = PANEL_TO_SCREEN_Y(0.0f), y2 = PANEL_TO_SCREEN_Y(vis);
  OGL_2dquad(TEX_REF_EDITOR_PANEL, 0, 1.0f, x1, y1, 0.0f, 0.0f, x1, y2, 0.0f, t, x2, y2, 1.0f, t,
             x2, y1, 1.0f, 0.0f, 1, 6);
}

// A slot is drawn as the simulator draws it on a panel at rest: the type's base picture where
// the simulator composites it into the panel, then the type's own handler over it with its art
// layers. Hullcraft keeps no per-slot layer textures, so the handler's layer references are
// turned into the references of the layer files, loaded once per file.
constexpr int HPP_LIT_COLOUR = 42;  // the panel's lit-art colour entry

// Layer file -> texture reference; 0 remembers a file that is not there.
std::map<std::string, int> g_layer_refs;
// The aircraft folder the cached references belong to; hpp_layer_ref empties the cache when it
// changes.
std::string g_layer_folder;

int hpp_layer_file_ref(const std::string& path) {
  // A reference the texture manager has since given to another image is loaded anew.
  auto found = g_layer_refs.find(path);
  if (found != g_layer_refs.end() &&
      (found->second == 0 || tman.get_path(found->second) == path))
    return found->second;
  const int ref = tman.load_texture(0, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGBA, path);
  // A reference without visible width counts as a missing file. The 0 is cached too, so an absent
  // layer is not looked for again on every frame until the aircraft folder changes.
  const int kept = ref > 0 && tman.tex_dx_vis(ref) > 0.0f ? ref : 0;
  g_layer_refs[path] = kept;
  return kept;
}

// The aircraft's own layer image where its folder has one, else the standard one.
int hpp_layer_ref(int type, int layer) {
  const std::string folder = afl_aircraft_folder(0);
  if (folder != g_layer_folder) {
    // Another aircraft: its own art replaces the last one's.
    for (const auto& [path, ref] : g_layer_refs)
      if (ref > 0) tman.unload_texture(ref);
    g_layer_refs.clear();
    g_layer_folder = folder;
  }
  // The same name serves both lookups: prefixed with the folder for the aircraft's own image, bare
  // for the standard one. They are separate cache keys, and 0 comes back when neither file loads.
  const std::string name = INS_layer_path(ins_path[static_cast<size_t>(type)], layer);
  if (!folder.empty()) {
    const int own = hpp_layer_file_ref(folder + name);
    if (own) return own;
  }
  return hpp_layer_file_ref(name);
}

// The slot being drawn: its type's layer references, and the tint of a selected slot (0: none).
int g_slot = -1;
// Filled in hpp_plot_slot before the handler runs; 0 stands for a layer without an image.
int g_slot_refs[4] = {};
int g_tint = 0;
const panel_gl_struct* g_base_gl = nullptr;
panel_gl_struct g_slot_gl;

// Handlers name their layers by INS_layer_ref for the slot. Those references are swapped for the
// loaded files, and any other texture passes through unchanged.
int hpp_map_ref(int ref) {
  for (int L = 0; L < 4; ++L)
    if (g_slot >= 0 && ref == INS_layer_ref(L, g_slot)) return g_slot_refs[L];
  return ref;
}

void hpp_slot_setstate(int fog, int tex_units, int lighting, int blend_mode, int depth_test,
                       int depth_write) {
  g_base_gl->setstate(fog, tex_units, lighting, blend_mode, depth_test, depth_write);
  // The tint is set again after each state change, so drawing that follows without naming a colour
  // is tinted as well.
  if (g_tint) g_base_gl->color_index(g_tint, 1.0f);
}
void hpp_slot_bind(int ref, int unit, int mode) { g_base_gl->bind_ref(hpp_map_ref(ref), unit, mode); }
// A tint replaces the handler's colour index but keeps its alpha, so faded parts of a selected
// instrument stay faded.
void hpp_slot_color(int index, float alpha) { g_base_gl->color_index(g_tint ? g_tint : index, alpha); }
void hpp_slot_quad(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2,
                   float y2, float s2, float t2, float x3, float y3, float s3, float t3, float x4,
                   float y4, float s4, float t4, int num_tex, int alB) {
  g_base_gl->quad2d(hpp_map_ref(tex), g_tint ? g_tint : col, alp, x1, y1, s1, t1, x2, y2, s2, t2,
                    x3, y3, s3, t3, x4, y4, s4, t4, num_tex, alB);
}

// What a handler's turn changes and the editor's frame goes on with: the drawing origin, the
// current instrument and the cockpit-texture flag.
struct hpp_slot_turn_struct {
  // Member initialisers run before the constructor body, so was_3dc holds the old flag and not the
  // 1 set there.
  float win_x = mnw.win_x, win_y = mnw.win_y;
  int was_3dc = is_3dc;
  hpp_slot_turn_struct() { is_3dc = 1; }
  ~hpp_slot_turn_struct() {
    mnw.win_x = win_x;
    mnw.win_y = win_y;
    set_cur_ins(-1);
    is_3dc = was_3dc;
  }
  hpp_slot_turn_struct(const hpp_slot_turn_struct&) = delete;
  hpp_slot_turn_struct& operator=(const hpp_slot_turn_struct&) = delete;
};

// Slot `slot` with its base picture over (x1, y1)-(x2, y2) and its handler centred at (cx, cy) at
// scale `size`.
void hpp_plot_slot(int slot, int tint, float x1, float y1, float x2, float y2, float cx, float cy,
                   float size) {
  const int type = veh[0].ins_type[slot];
  if (type < 0 || type >= INS_TYPE_COUNT) return;
  const panel_gl_struct& base = PANEL_gl();
  g_base_gl = &base;
  // The table starts as a full copy, so entries not replaced below go straight to the base
  // functions. It has file scope because PANEL_set_gl is handed its address.
  g_slot_gl = base;
  g_slot_gl.setstate = hpp_slot_setstate;
  g_slot_gl.bind_ref = hpp_slot_bind;
  g_slot_gl.color_index = hpp_slot_color;
  g_slot_gl.quad2d = hpp_slot_quad;
  g_tint = tint;
  g_slot = slot;
  // The references must be in place before the handler draws, since hpp_map_ref reads them on each
  // bind and quad.
  for (int L = 0; L < 4; ++L) g_slot_refs[L] = hpp_layer_ref(type, L);
  PANEL_set_gl(&g_slot_gl);

  // The base picture over the slot's rectangle.
  const int art = TEX_REF_HULLCRAFT_STD_ART_FIRST + type;
  const float tx = tman.tex_dx_tot(art), ty = tman.tex_dy_tot(art);
  // Without a loaded base picture just this quad is skipped; the handler still draws.
  if (tx > 0.0f && ty > 0.0f) {
    const float s = tman.tex_dx_vis(art) / tx, t = tman.tex_dy_vis(art) / ty;
    const float l = x1, b = y1, r = x2, u = y2;
    // Blended, as the simulator composites it into the panel picture.
    g_slot_gl.quad2d(art, 0, 1.0f, l, b, 0.0f, 0.0f, l, u, 0.0f, t, r, u, s, t, r, b, s, 0.0f, 1,
                     5);
  }

  // The handler at the slot's centre and the editor's scale, as the panel loop runs it; its
  // click areas stay dead, as on a cockpit texture, so a click in the editor works no switch.
  const hpp_slot_turn_struct turn;
  ins_ctx_struct ctx = PANEL_slot_ctx(slot);
  ctx.size = size;
  ctx.x = cx;
  ctx.y = cy;
  ctx.is_3dc = 1;
  PANEL_make_current(ctx);
  ins_size = ctx.size;
  // A missing layer writes zeros, so the handler does not meet the sizes left by the slot drawn
  // before it.
  for (int L = 0; L < 4; ++L) {
    const int ref = g_slot_refs[L];
    tex_dx_vis[L] = ref ? tman.tex_dx_vis(ref) : 0.0f;
    tex_dy_vis[L] = ref ? tman.tex_dy_vis(ref) : 0.0f;
    tex_dx_tot[L] = ref ? tman.tex_dx_tot(ref) : 0.0f;
    tex_dy_tot[L] = ref ? tman.tex_dy_tot(ref) : 0.0f;
  }
  const ins_registry_row_struct& row = INS_registry(type);
  if (row.handler) {
    // The counters are local to this call, so nothing counted for one slot carries over to the
    // next. A type with no counter gets a null pointer.
    ins_pass_counters_struct counters;
    int* counter = row.facts->counter != CTR_NONE ? &counters.v[row.facts->counter] : nullptr;
    int* counter2 = row.facts->counter2 != CTR_NONE ? &counters.v[row.facts->counter2] : nullptr;
    row.handler(ctx, counter, counter2);
  }
  // The base functions go back before the slot and tint are cleared; the turn's destructor then
  // restores the origin and the flag as the function returns.
  PANEL_set_gl(&base);
  g_slot = -1;
  g_tint = 0;
}

// The radio stack's faces are drawn by the avionics above the panel loop, which the simulator
// binds at start; the editor binds their drawing alone, and no key command, while it draws.
struct hpp_radio_faces_struct {
  // The whole hook set is saved, and the changed set starts as a copy of it, so hooks not named in
  // the constructor stay bound while the editor draws.
  panel_hooks_struct saved = PANEL_hooks();
  hpp_radio_faces_struct() {
    panel_hooks_struct h = saved;
    h.nav_com_adf = update_NAV_COM_ADF;
    h.audio_panel = update_audiopanel;
    h.markers = update_markers;
    h.transponder = update_XPNDR;
    h.gps = update_GPS;
    PANEL_set_hooks(h);
  }
  ~hpp_radio_faces_struct() { PANEL_set_hooks(saved); }
  hpp_radio_faces_struct(const hpp_radio_faces_struct&) = delete;
  hpp_radio_faces_struct& operator=(const hpp_radio_faces_struct&) = delete;
};

// The lit art as the simulator shows it with the instrument lights full up.
void hpp_lit_colour() { OGL_assigncolor(HPP_LIT_COLOUR, 1.0f, 1.0f, 1.0f); }

void hpp_draw_instruments() {
  const hpp_radio_faces_struct radios;
  hpp_lit_colour();
  // Grouped as the simulator's pass groups them: a software rasteriser pays per primitive.
  const panel_gl_batch_class batch;
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    if (!hpp_slot_used(s)) continue;
    // The HUD horizon dropped anywhere in the screen box goes back to the HUD centre.
    if (veh[0].ins_type[s] == HC_HUD_TYPE && veh[0].ins_x[s] >= 0.0f &&
        veh[0].ins_x[s] <= mnw.win_dx && veh[0].ins_y[s] >= 0.0f &&
        veh[0].ins_y[s] <= mnw.win_dy) {
      veh[0].ins_x[s] = veh[0].HUD_ctr_x;
      veh[0].ins_y[s] = veh[0].HUD_ctr_y[0];
    }
    int x1, y1, x2, y2;
    if (!calc_instrument_position(s, &x1, &y1, &x2, &y2)) continue;
    hpp_plot_slot(s, glo_ins_sel.count(s) ? HC_SELECTED_TINT : 0, static_cast<float>(x1),
                  static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                  PANEL_TO_SCREEN_X(veh[0].ins_x[s]),
                  PANEL_TO_SCREEN_Y(veh[0].ins_y[s] + BIG_PANEL_CHANGE()),
                  veh[0].ins_size[s] * panel_scroll_zoom);
  }
}

// With Alt held each instrument shows its ordinal among the instruments of its type.
void hpp_draw_numbers() {
  // Indexed by type; a type beyond the table is not counted and is labelled 1.
  std::vector<int> seen(static_cast<size_t>(654), 0);
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    const int t = veh[0].ins_type[s];
    if (t < 0) continue;
    // Counted in slot order, so slots of types 7, 4 and 7 show 1, 1 and 2, and move_inst_order can
    // change the numbers.
    const int n = t < static_cast<int>(seen.size()) ? ++seen[static_cast<size_t>(t)] : 1;
    char label[32];
    std::snprintf(label, sizeof(label), "%1.0f", static_cast<double>(n));
    const float x = PANEL_TO_SCREEN_X(veh[0].ins_x[s]);
    const float y = PANEL_TO_SCREEN_Y(veh[0].ins_y[s] + BIG_PANEL_CHANGE());
    OGL_grayrect(x - 2.0f, y - 3.0f, x + str_dx(label) + 2.0f, y + 11.0f, 0.5f);
    OGL_string(10, x, y, label, 9999, 100);
  }
}

void hpp_clear_selection_key() { glo_ins_sel.clear(); }

}  // namespace

// ---- one type ---------------------------------------------------------------------------------------

void HC_plot_ins(int type, float x, float y, float dx, float dy) {
  if (type < 0 || type >= INS_TYPE_COUNT) return;
  float w = 0.0f, h = 0.0f;
  g_sizes->art_size(type, &w, &h);
  if (!(w > 0.0f && h > 0.0f)) return;
  // Drawn as the last slot would draw it, that slot's own instrument put back afterwards.
  constexpr int kSlot = ACF_PANEL_INS - 1;
  veh_struct& v = veh[0];
  // Type, size and flags are saved because the borrowed slot may hold a real instrument. Its
  // position needs no saving: hpp_plot_slot is told where to draw. Anything added between here and
  // the restoring lines must not return early.
  const int type0 = v.ins_type[kSlot];
  const float size0 = v.ins_size[kSlot];
  const auto specs0 = v.ins_specs[kSlot];
  v.ins_type[kSlot] = type;
  v.ins_size[kSlot] = 1.0f;
  v.ins_specs[kSlot] = 0;
  {
    const hpp_radio_faces_struct radios;
    hpp_lit_colour();
    // The smaller ratio keeps the handler's drawing inside the box: art of 200 by 100 in a box of
    // 80 by 80 gives min(0.4, 0.8) = 0.4.
    const float scale = std::min(dx / w, dy / h);
    hpp_plot_slot(kSlot, 0, x, y, x + dx, y + dy, x + dx * 0.5f, y + dy * 0.5f, scale);
  }
  v.ins_type[kSlot] = type0;
  v.ins_size[kSlot] = size0;
  v.ins_specs[kSlot] = specs0;
}

// ---- sizes ---------------------------------------------------------------------------------------

void HC_set_panel_sizes(const hc_panel_sizes_struct* sizes) {
  // The pointer is kept, not a copy, so the caller's table must outlive its use; null brings back
  // the real sizes.
  g_sizes = sizes ? sizes : &k_real_sizes;
}

void HC_art_size(int type, float* w, float* h) { g_sizes->art_size(type, w, h); }

float BIG_PANEL_CHANGE() {
  float vis = 0.0f, tot = 0.0f;
  g_sizes->background_height(&vis, &tot);
  // The lift between a stored ins_y and its height on the drawn panel: a visible background of
  // 1024 gives 256, and one of 768 or less gives 0.
  return std::max(vis - HPP_BASE_HEIGHT, 0.0f);
}

// ---- conversions ---------------------------------------------------------------------------------

float PANEL_TO_SCREEN_X(float x) {
  // In a view 1000 wide starting at 0, with zoom 2 and scroll 30, panel x 600 lands at (600 - 500)
  // * 2 - 30 + 500 = 670.
  return (x - hsw()) * panel_scroll_zoom - panel_scroll_dx + screen_l + hsw();
}
float PANEL_TO_SCREEN_Y(float y) {
  return (y - hsh()) * panel_scroll_zoom - panel_scroll_dy + screen_b + hsh();
}
float SCREEN_TO_PANEL_X(float x) {
  // Exact inverse of PANEL_TO_SCREEN_X, so the two must change together: 670 in that view gives
  // (670 - 500 + 30) / 2 + 500 = 600. The zoom must not be zero.
  return (x - hsw() + panel_scroll_dx - screen_l) / panel_scroll_zoom + hsw();
}
float SCREEN_TO_PANEL_Y(float y) {
  return (y - hsh() + panel_scroll_dy - screen_b) / panel_scroll_zoom + hsh();
}

int calc_instrument_position(int en, int* x1, int* y1, int* x2, int* y2) {
  // Returns 0 for a number out of range or a free slot and leaves the outputs unset, so callers
  // must test the result before using them.
  if (en < 0 || en >= ACF_PANEL_INS || !hpp_slot_used(en)) return 0;
  const float x = veh[0].ins_x[en];
  const float y = veh[0].ins_y[en] + BIG_PANEL_CHANGE();
  float w = 0.0f, h = 0.0f;
  g_sizes->art_size(veh[0].ins_type[en], &w, &h);
  const float s = veh[0].ins_size[en];
  // Stored positions are centres. The left edge is truncated first and the right edge measured
  // from it: x 100 and width 75 at size 1 give 62 and 137. Truncating both from the centre could
  // change the width as the instrument moves.
  const float px1 = std::trunc(x - w * s / 2.0f);
  const float py1 = std::trunc(y - h * s / 2.0f);
  const float px2 = std::trunc(w * s + px1);
  const float py2 = std::trunc(h * s + py1);
  *x1 = static_cast<int>(PANEL_TO_SCREEN_X(px1));
  *x2 = static_cast<int>(PANEL_TO_SCREEN_X(px2));
  *y1 = static_cast<int>(PANEL_TO_SCREEN_Y(py1));
  *y2 = static_cast<int>(PANEL_TO_SCREEN_Y(py2));
  return 1;
}

void do_panel_zoom(float in_min, float factor, float in_max, float mouse_x, float mouse_y) {
  // The panel point under the mouse is taken at the old zoom, before the next line changes it.
  const float px = SCREEN_TO_PANEL_X(mouse_x), py = SCREEN_TO_PANEL_Y(mouse_y);
  panel_scroll_zoom = std::clamp(panel_scroll_zoom * factor, in_min, in_max);
  // Scrolls by as much as that point moved, so it stays under the mouse. In a view 1000 wide at
  // zoom 1 without scroll, the point at 700 goes to 900 at zoom 2; adding 200 to the scroll brings
  // it back to 700.
  panel_scroll_dx += PANEL_TO_SCREEN_X(px) - mouse_x;
  panel_scroll_dy += PANEL_TO_SCREEN_Y(py) - mouse_y;
  do_panel_constrain();
}

void do_panel_constrain() {
  const float r = PANEL_TO_SCREEN_X(HC_PANEL_WIDTH);
  // Each side closes the gap between the panel's edge and the view's. The right is done before the
  // left and the top before the bottom, so a panel smaller than the view ends up against the left
  // and bottom edges.
  if (r < screen_r) panel_scroll_dx -= screen_r - r;
  const float l = PANEL_TO_SCREEN_X(0.0f);
  if (l > screen_l) panel_scroll_dx += l - screen_l;
  float vis = 0.0f, tot = 0.0f;
  g_sizes->background_height(&vis, &tot);
  const float t = PANEL_TO_SCREEN_Y(std::max(HPP_BASE_HEIGHT, tot));
  if (t < screen_t) panel_scroll_dy -= screen_t - t;
  const float b = PANEL_TO_SCREEN_Y(0.0f);
  if (b > screen_b) panel_scroll_dy += b - screen_b;
}

// ---- slots -----------------------------------------------------------------------------------------

void nuke_ins(int en) {
  if (en < 0 || en >= ACF_PANEL_INS) return;
  // The type frees the slot. Size and flags go back to defaults because allocate_instrument sets
  // nothing but the type; the old position stays.
  veh[0].ins_type[en] = -1;
  veh[0].ins_size[en] = 1.0f;
  veh[0].ins_specs[en] = 0;
}

int allocate_instrument(int type) {
  for (int s = 0; s < ACF_PANEL_INS; ++s)
    if (!hpp_slot_used(s)) {
      // Takes the lowest free slot. The caller must set the position, which is still that of the
      // slot's last user.
      veh[0].ins_type[s] = type;
      return s;
    }
  return -1;
}

int count_free_slots() {
  int n = 0;
  for (int s = 0; s < ACF_PANEL_INS; ++s)
    if (!hpp_slot_used(s)) ++n;
  return n;
}

// ---- edits ---------------------------------------------------------------------------------------------

void nudge_insts(float dx, float dy) {
  UNDO_Command command("Nudge instruments.");
  // Steps are in panel units, so the same nudge covers more pixels when zoomed in.
  for (int s : glo_ins_sel) {
    veh[0].ins_x[s] += dx;
    veh[0].ins_y[s] += dy;
  }
  command.commit();
}

void move_inst_order(int spaces_to_move) {
  // Works on a single instrument, and these checks come before the undo command so that a refused
  // move leaves no entry.
  if (glo_ins_sel.size() != 1) return;
  const int p1 = *glo_ins_sel.begin();
  const int p2 = p1 + spaces_to_move;
  if (p1 < 0 || p1 >= ACF_PANEL_INS || p2 < 0 || p2 >= ACF_PANEL_INS) return;
  UNDO_Command command("Change instrument order.");
  veh_struct& v = veh[0];
  // The two slots trade contents, and the other may be free, in which case the instrument simply
  // moves there. Slot order decides which instrument a click takes and the numbers shown with Alt.
  std::swap(v.ins_type[p1], v.ins_type[p2]);
  std::swap(v.ins_size[p1], v.ins_size[p2]);
  std::swap(v.ins_x[p1], v.ins_x[p2]);
  std::swap(v.ins_y[p1], v.ins_y[p2]);
  // The flags belong to the instrument, not to its place in the order.
  std::swap(v.ins_specs[p1], v.ins_specs[p2]);
  // The selection follows the instrument to its new slot, so repeated key presses keep moving the
  // same one.
  glo_ins_sel = {p2};
  command.commit();
}

// ---- modifiers -------------------------------------------------------------------------------------------

bool has_optionkey() { return (PLAT_modifiers() & PLAT_MOD_ALT) != 0; }
bool has_shiftkey() { return (PLAT_modifiers() & PLAT_MOD_SHIFT) != 0; }
bool has_capslock() { return (PLAT_modifiers() & PLAT_MOD_CAPS) != 0; }

// ---- the frame ---------------------------------------------------------------------------------------------

void PANEL_update() {
  screen_l = 0.0f;
  screen_b = 0.0f;
  screen_r = mnw.win_dx;
  screen_t = mnw.win_dy;
  g_x_result.clear();
  g_y_result.clear();
  OGL_scissors(screen_l, screen_b, screen_r - screen_l, screen_t - screen_b);

  // Each wheel step doubles or halves the zoom within its limits, and the count is used up here:
  // two steps up from zoom 1 ask for 4.
  while (mnw.mouse_wheel > 0) {
    do_panel_zoom(HC_ZOOM_MIN, 2.0f, HC_ZOOM_MAX, mnw.mx, mnw.my);
    --mnw.mouse_wheel;
  }
  while (mnw.mouse_wheel < 0) {
    do_panel_zoom(HC_ZOOM_MIN, 0.5f, HC_ZOOM_MAX, mnw.mx, mnw.my);
    ++mnw.mouse_wheel;
  }

  PAL_set_paths();
  // The palette gets the click before hpp_click does.
  if (mnw.mouse_clicked && !sel_dragging && !int_dragging) PAL_try_create();
  if (mnw.now_dragging) {
    if (int_dragging) PAL_drag();
    if (sel_dragging) hpp_selection_drag();
    if (mar_dragging) hpp_marquee();
  }
  PAL_keep_on_screen();
  // After the drag step, so when both fall in one frame the test for a drop off the panel sees the
  // final position.
  if (mnw.mouse_lifted) hpp_release();

  if (stg.show_panel) hpp_draw_background();
  // Handled before the instruments are drawn, so a new selection shows its tint in the same frame,
  // while its first drag step waits for the next one.
  if (mnw.mouse_clicked) hpp_click();
  const bool numbers = has_optionkey();
  hpp_draw_instruments();
  // A handler may have ended the scissors of its own display.
  OGL_scissors(screen_l, screen_b, screen_r - screen_l, screen_t - screen_b);
  if (numbers) hpp_draw_numbers();
  LOCK_draw(g_x_result, g_y_result);
  if (mar_dragging) {
    float lt, bt, rt, tp;
    hpp_marquee_rect(&lt, &bt, &rt, &tp);
    OGL_2dquad(0, 61, 0.5f, lt, bt, 0.0f, 0.0f, lt, tp, 0.0f, 0.0f, rt, tp, 0.0f, 0.0f, rt, bt,
               0.0f, 0.0f, 0, 5);
  }
  OGL_scissors_end();

  // While a drag runs the palette's widgets must not take the click or start a drag of their own.
  const bool dragging = sel_dragging || mar_dragging;
  // A drag from the palette, int_dragging, is not part of this test, so PAL_update still sees the
  // mouse during one.
  if (dragging) mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
  PAL_update();
  if (dragging) mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 1;
  BTN_zap_boxes(1);
}

void PANEL_handlekey(int use_code, int int_key) {
  if (use_code == 1) {
    switch (int_key) {
      case 32256: nudge_insts(0.0f, 1.0f); break;
      case 31488: nudge_insts(-1.0f, 0.0f); break;
      case 32000: nudge_insts(0.0f, -1.0f); break;
      case 31744: nudge_insts(1.0f, 0.0f); break;
      // These four repeat the directions above with steps of ten units.
      case 50000: nudge_insts(0.0f, 10.0f); break;
      case 50001: nudge_insts(-10.0f, 0.0f); break;
      case 50002: nudge_insts(0.0f, -10.0f); break;
      case 50003: nudge_insts(10.0f, 0.0f); break;
      default: break;
    }
    return;
  }
  if (use_code != 0) return;
  // Scroll steps are multiplied by the zoom so that they cover the same stretch of panel at any
  // zoom: 10 units are 20 pixels at zoom 2.
  const float z = panel_scroll_zoom;
  switch (int_key) {
    case 8:
    case 46: {
      UNDO_Command command("Delete Instruments");
      // nuke_ins does not touch the selection, so the set can be walked here and cleared
      // afterwards.
      for (int s : glo_ins_sel) nuke_ins(s);
      glo_ins_sel.clear();
      command.commit();
      break;
    }
    case 'd':
    // Clears the selection without an undo command, unlike selecting everything below.
    case 'D': hpp_clear_selection_key(); break;
    case 'a':
    case 'A': {
      UNDO_Command command("Total Selection");
      glo_ins_sel.clear();
      for (int s = 0; s < ACF_PANEL_INS; ++s)
        if (hpp_slot_used(s)) glo_ins_sel.insert(s);
      command.commit();
      break;
    }
    case 'w': panel_scroll_dy += 10.0f * z; break;
    case 's': panel_scroll_dy -= 10.0f * z; break;
    case 'W': panel_scroll_dy += 20.0f * z; break;
    case 'S': panel_scroll_dy -= 20.0f * z; break;
    case 'e': panel_scroll_dx += 10.0f * z; break;
    case 'q': panel_scroll_dx -= 10.0f * z; break;
    case 'E': panel_scroll_dx += 20.0f * z; break;
    case 'Q': panel_scroll_dx -= 20.0f * z; break;
    case '-': do_panel_zoom(HC_ZOOM_MIN, 0.5f, HC_ZOOM_MAX, mnw.mx, mnw.my); break;
    case '=': do_panel_zoom(HC_ZOOM_MIN, 2.0f, HC_ZOOM_MAX, mnw.mx, mnw.my); break;
    case 'z':
    case 'Z': UNDO_Undo(); break;
    case 'y':
    case 'Y': UNDO_Redo(); break;
    case '[': move_inst_order(-1); break;
    case ']': move_inst_order(1); break;
    default: break;
  }
  // The scroll keys change the offsets freely and rely on this to bring the view back onto the
  // panel.
  do_panel_constrain();
}

// Restores the view, the selection and the drag flags to their starting values. The grab offsets
// are left because the next click sets them, and the screen edges because each frame does; the
// size table and the cached layer textures also stay.
void PANEL_reset_state() {
  panel_scroll_zoom = 1.0f;
  panel_scroll_dx = panel_scroll_dy = 0.0f;
  glo_ins_sel.clear();
  orig_sel.clear();
  sel_dragging = mar_dragging = mar_shift = 0;
  int_dragging = 0;
  sel_x = sel_y = mar_x = mar_y = 0.0f;
  g_x_result.clear();
  g_y_result.clear();
  LOCK_clear();
}
