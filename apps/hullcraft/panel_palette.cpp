// The panel editor's floating palette.
#include "apps/hullcraft/panel_palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/default_instruments.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/undo_snapshots.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/opensave.h"
#include "core/stl_struct.h"
#include "shell/btn_editor.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/dialog_opensave.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/startwind.h"
#include "shell/ui_texels.h"
#include "shell/undo.h"

// Draws and handles the instrument browser: PAL_update lists the folder in ins_wrk_path, lets the
// list widget move the choice, derives ins_type_glo from the chosen file's path and plots that
// art. The width of the art sets the left edge of the open body, so the hit tests and the screen
// limits ask for the size anew. PAL_set_paths has to run before the first listing, so that
// ins_wrk_path names a folder. The entries live in the shared arrays g_file, g_path and
// g_file_type, of which the first g_hpl_count are valid. Creating an instrument and importing a
// panel are undo steps on veh[0].
int ins_type_glo = 0;
std::string ins_ref_path;
std::string ins_wrk_path;
int ins_list_sel = 0, ins_list_hil = 0;
int int_osx = 0, int_osy = 0;
int int_dragging = 0;

namespace {

constexpr const char* HPL_SOURCE = "panel_palette";
constexpr const char* HPL_RESIZE = "Nudge or Resize Instrument";

// An index outside the table gives an empty text instead of a read past its end.
std::string hpl_text(int n) { return n >= 0 && n < STL_TEXTS ? stl.text[n] : std::string(); }

float hpl_ix() { return stg.interface_x; }
float hpl_iy() { return stg.interface_y; }

void hpl_art_size(float* w, float* h) { HC_art_size(ins_type_glo, w, h); }

// A platform path of the bitmap folder.
std::string hpl_platform(const std::string& suite_path) {
  // set_dir_chars rewrites its argument in place, hence the copy. Callers look for '/' in the
  // result.
  std::string p = suite_path;
  set_dir_chars(&p);
  return p;
}

// Lower case, without a four-character extension, for comparing art paths.
std::string hpl_key(std::string path) {
  // The dot has to stand exactly four from the end: "a/b.png" becomes "a/b", while "a/b.jpeg"
  // keeps its tail.
  if (path.size() >= 4 && path[path.size() - 4] == '.') path.resize(path.size() - 4);
  for (char& c : path)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return path;
}

bool hpl_ends_nocase(const std::string& s, const char* tail) {
  // The length is tested first, so the pointer below cannot start before the string.
  const size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

// The listing shown last, for the frame's tests; n items.
int g_hpl_count = 0;

// With 5 items a stale choice of 9 becomes 4. An empty listing gives 0 for both, which is then no
// valid item, so g_hpl_count has to be tested before indexing.
void hpl_hold_choice() {
  const int hi = std::max(g_hpl_count - 1, 0);
  ins_list_sel = std::clamp(ins_list_sel, 0, hi);
  ins_list_hil = std::clamp(ins_list_hil, 0, hi);
}

bool hpl_chosen_is_file() {
  return g_hpl_count > 0 && ins_list_sel >= 0 && ins_list_sel < g_hpl_count &&
         g_file_type[ins_list_sel] != OPENSAVE_FOLDER;
}

// A palette icon: the off cell, or the on cell while `var` is set, drawn at its own size.
int pal_icon(float x, float y, const ui_texel_rect_struct& off, const ui_texel_rect_struct& on,
             int var, const std::string& label) {
  return BTN_icon(x, y, UI_rect_sc(off), UI_rect_tc(off), UI_rect_sc(on), UI_rect_tc(on),
                  0.5f * UI_rect_width(off), 0.5f * UI_rect_height(off), 0, var, label);
}

}  // namespace

// ---- areas ------------------------------------------------------------------------------------------

bool PAL_in_body(float x, float y) {
  // With the reference point at x 500 and art 200 wide, the body spans x 300 to 832.
  float w = 0.0f, h = 0.0f;
  hpl_art_size(&w, &h);
  const float ix = hpl_ix(), iy = hpl_iy();
  return x >= ix - w && x <= ix + PAL_BODY_RIGHT && y >= iy && y <= iy + PAL_BODY_TOP;
}

// The bar reaches down to 256 above the reference point and the body up to 266, so a point in that
// strip can lie in both areas.
bool PAL_in_bar(float x, float y) {
  const float ix = hpl_ix(), iy = hpl_iy();
  return x >= ix - PAL_BAR_LEFT && x <= ix + PAL_BAR_RIGHT && y >= iy + PAL_BAR_BOTTOM &&
         y <= iy + PAL_BAR_TOP;
}

// The right edge stays 10 right of the reference point and the art grows to the left; 133 is half
// the body height, so it is centred vertically. Truncation gives whole pixels: x 500 and width 200
// give 310.
void PAL_art_rect(float* x, float* y, float* w, float* h) {
  hpl_art_size(w, h);
  *x = std::trunc(hpl_ix() + 10.0f - *w);
  *y = std::trunc(hpl_iy() + 133.0f - *h / 2.0f);
}

// ---- folders ------------------------------------------------------------------------------------------

void PAL_set_paths() {
  // A filled root means the folders are set, so repeated calls leave the browsed folder alone.
  if (!ins_ref_path.empty()) return;
  ins_ref_path = hpl_platform(bmp_path + "cockpit:");
  if (ins_wrk_path.empty()) ins_wrk_path = ins_ref_path;
}

// Filters the arrays in place. kept never runs ahead of i, so an entry is read before its slot is
// reused. With 5 entries and the background folder at index 1, entries 2 to 4 move to 1 to 3, slot
// 4 is cleared and 4 is returned.
int PAL_list_folder() {
  wrk_path = ins_wrk_path;
  const int n = opensave_getitems(OPENSAVE_INSTRUMENT_ART);
  // The panel backgrounds are no instruments: their folder is left out of the listing.
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    if (g_file_type[i] == OPENSAVE_FOLDER && strcasecmp(g_file[i].c_str(), "-PANELS-") == 0)
      continue;
    // The extension goes from the shown name alone; g_path keeps the full file path, which
    // PAL_type_of_path and PAL_follow_type compare.
    std::string name = g_file[i];
    if (hpl_ends_nocase(name, ".bmp") || hpl_ends_nocase(name, ".png"))
      name.resize(name.size() - 4);
    if (kept != i) {
      g_path[kept] = g_path[i];
      g_file_type[kept] = g_file_type[i];
    }
    g_file[kept] = name;
    ++kept;
  }
  // Clears the slots behind the last kept entry, which would otherwise repeat entries already
  // moved down.
  for (int i = kept; i < n; ++i) {
    g_file[i].clear();
    g_path[i].clear();
    g_file_type[i] = 0;
  }
  // The count has to be stored first, because hpl_hold_choice clamps against it.
  g_hpl_count = kept;
  hpl_hold_choice();
  return kept;
}

// The bitmap folder is cut off by its length alone, so the path must really lie below it. The
// result 0 stands both for type 0 and for no match.
int PAL_type_of_path(const std::string& full_path) {
  const std::string bmp = hpl_platform(bmp_path);
  // substr throws when its start lies past the end, so shorter paths leave here.
  if (full_path.size() < bmp.size()) return 0;
  const std::string item = hpl_key(full_path.substr(bmp.size()));
  int found = 0;
  // The loop runs on after a match: when two types share one art path, the higher number wins.
  for (int c = 0; c < INS_TYPE_COUNT; ++c) {
    std::string p = ins_path[c];
    for (char& ch : p)
      if (ch == ':' || ch == '\\') ch = '/';
    if (hpl_key(p) == item) found = c;
  }
  return found;
}

// Switches to the folder of the type's art, lists it and looks for the file. If it is missing,
// folder and choice go back, but the shared arrays hold the tried folder until PAL_list_folder
// runs again.
void PAL_follow_type() {
  if (ins_type_glo < 0 || ins_type_glo >= INS_TYPE_COUNT) return;
  const std::string p = hpl_platform(bmp_path + ins_path[ins_type_glo]);
  const size_t cut = p.find_last_of('/');
  if (cut == std::string::npos) return;
  const std::string folder = p.substr(0, cut + 1);
  // Saved before the listing, since PAL_list_folder clamps both indexes to the new folder's
  // length.
  const std::string kept_folder = ins_wrk_path;
  const int kept_sel = ins_list_sel, kept_hil = ins_list_hil;
  ins_wrk_path = folder;
  const int n = PAL_list_folder();
  const std::string want = hpl_key(p);
  for (int i = 0; i < n; ++i)
    if (hpl_key(g_path[i]) == want) {
      ins_list_sel = ins_list_hil = i;
      return;
    }
  ins_wrk_path = kept_folder;
  ins_list_sel = kept_sel;
  ins_list_hil = kept_hil;
}

void PAL_folder_up() {
  // Cut after the separator before the last one, never above the root.
  std::string p = ins_wrk_path;
  // The closing separator goes first, or the search would find that one and cut nothing: "a/b/c/"
  // becomes "a/b/c" and then "a/b/".
  if (!p.empty() && p.back() == '/') p.pop_back();
  const size_t cut = p.find_last_of('/');
  if (cut != std::string::npos) p.resize(cut + 1);
  // Climbing shortens the path, so a result shorter than the root lies above it.
  ins_wrk_path = p.size() < ins_ref_path.size() ? ins_ref_path : p;
}

// ---- creation and moves ------------------------------------------------------------------------------

void PAL_try_create() {
  // A folded palette draws no art that could be clicked.
  if (!stg.show_editor) return;
  float ax, ay, w, h;
  PAL_art_rect(&ax, &ay, &w, &h);
  if (!(mnw.mx >= ax && mnw.mx <= ax + w && mnw.my >= ay && mnw.my <= ay + h)) return;
  const int slot = allocate_instrument(ins_type_glo);
  if (slot < 0) {
    __MACIBM_alert(HC_WIN_PANEL, HC_TOO_MANY_1, HC_TOO_MANY_2, "", "", ALERT_WARN, HPL_SOURCE,
                   __LINE__);
    return;
  }
  // The snapshot is taken with the slot still empty, so undo removes the new instrument.
  veh[0].ins_type[slot] = -1;
  UNDO_BeginCommand("Create instrument.");
  veh[0].ins_type[slot] = ins_type_glo;
  veh[0].ins_size[slot] = 1.0f;
  veh[0].ins_specs[slot] = 0;
  veh[0].ins_x[slot] = SCREEN_TO_PANEL_X(mnw.mx);
  veh[0].ins_y[slot] = SCREEN_TO_PANEL_Y(mnw.my) - BIG_PANEL_CHANGE();
  sel_osx[slot] = 0;
  // Holds the shift just taken off ins_y, cut to whole pixels, as part of the grab offset.
  sel_osy[slot] = static_cast<int>(std::trunc(BIG_PANEL_CHANGE()));
  glo_ins_sel = {slot};
  sel_x = mnw.mx;
  sel_y = mnw.my;
  // The undo step stays open here, so the creation and the first drag are undone together.
  sel_dragging = 1;
}

// The offsets were taken at the press: grabbed at mouse x 510 with the palette at 500, the offset
// is 10, and a mouse at 530 puts the palette at 520.
void PAL_drag() {
  stg.interface_x = mnw.mx - static_cast<float>(int_osx);
  stg.interface_y = mnw.my - static_cast<float>(int_osy);
}

// In a window 1024 wide with art 200 wide, x is held between 200 and 692. At a width of 400 the
// upper limit 68 loses to 200.
void PAL_keep_on_screen() {
  float w = 0.0f, h = 0.0f;
  hpl_art_size(&w, &h);
  // Upper limits first: in a window too small for the palette its left and bottom edges win.
  stg.interface_x = std::max(std::min(stg.interface_x, mnw.win_dx - PAL_BODY_RIGHT), w);
  stg.interface_y = std::max(std::min(stg.interface_y, mnw.win_dy - PAL_BAR_TOP), 0.0f);
}

// ---- import ---------------------------------------------------------------------------------------------

void PAL_import() {
  if (!dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_ACF, veh[1].name, veh[1].path)) return;
  if (PAL_import_read()) return;
  // The path is a fixed character array, so strnlen bounds the copy even if it holds no
  // terminator.
  opensave_report_file_fault("I could not open this airplane!",
                             HC_read_fault_text(ACF_last_read_report().fault),
                             std::string(veh[1].path, strnlen(veh[1].path, sizeof(veh[1].path))),
                             "", mnw.top_win);
}

int PAL_import_read() {
  // Reading goes into slot 1 and comes before the undo step opens, so a failure can return without
  // anything to roll back.
  if (!IO_acf(0, 1, 0)) return 0;
  UNDO_Command command(HC_UNDO_IMPORT_PANEL);
  veh_struct& to = veh[0];
  const veh_struct& from = veh[1];
  to.has_HOOPS_HUD = from.has_HOOPS_HUD;
  to.asi_is_kts = from.asi_is_kts;
  to.cockpit_type = from.cockpit_type;
  // Needs the new cockpit_type, and runs before the positions below so that the imported ones are
  // written last.
  set_base_panel(0);
  to.yawstring_x = from.yawstring_x;
  to.yawstring_y = from.yawstring_y;
  to.HUD_ctr_x = from.HUD_ctr_x;
  to.HUD_ctr_y[0] = from.HUD_ctr_y[0];
  to.HUD_del_x = from.HUD_del_x;
  to.HUD_del_y = from.HUD_del_y;
  // Empty slots are copied too, so no instrument of the old panel stays behind.
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    to.ins_type[s] = from.ins_type[s];
    to.ins_size[s] = from.ins_size[s];
    to.ins_x[s] = from.ins_x[s];
    to.ins_y[s] = from.ins_y[s];
    // The side and bus flags belong to the imported instruments.
    to.ins_specs[s] = from.ins_specs[s];
  }
  for (int g = 0; g < ACF_CUS_GAUGES; ++g) {
    to.cus_rnd_use[g] = from.cus_rnd_use[g];
    to.cus_rnd_lo_val[g] = from.cus_rnd_lo_val[g];
    to.cus_rnd_hi_val[g] = from.cus_rnd_hi_val[g];
    to.cus_rnd_lo_ang[g] = from.cus_rnd_lo_ang[g];
    to.cus_rnd_hi_ang[g] = from.cus_rnd_hi_ang[g];
    to.cus_rnd_mirror[g] = from.cus_rnd_mirror[g];
    to.cus_rnd_label[g] = from.cus_rnd_label[g];
    to.cus_dig_use[g] = from.cus_dig_use[g];
    to.cus_dig_offset[g] = from.cus_dig_offset[g];
    to.cus_dig_scale[g] = from.cus_dig_scale[g];
    to.cus_dig_dig[g] = from.cus_dig_dig[g];
    to.cus_dig_dec[g] = from.cus_dig_dec[g];
    to.cus_non_lin[g] = from.cus_non_lin[g];
    to.cus_doub_val[g] = from.cus_doub_val[g];
  }
  MACIBM_startwind(HC_WIN_PANEL, "from APP_handlemenu");
  command.commit();
  return 1;
}

// ---- the palette ------------------------------------------------------------------------------------------

void PAL_update() {
  const float ix = hpl_ix(), iy = hpl_iy();
  // The listing is rebuilt before anything below indexes the arrays, so a folder changed later in
  // this call shows in the next one.
  const int n = PAL_list_folder();

  if (glo_ins_sel.size() == 1) {
    const int c = *glo_ins_sel.begin();
    veh_struct& v = veh[0];
    if (BTN_flt_range_undo(ix - 62.0f, iy + 283.0f, &v.ins_size[c], 3, 2, 0.25f, 4.0f,
                           hpl_text(HC_TXT_PANEL_SIZE), HPL_RESIZE))
      UNDO_CompleteCommand();
    if (BTN_flt_undo(ix + 3.0f, iy + 283.0f, &v.ins_x[c], 4, 0, 1, hpl_text(HC_TXT_PANEL_X), HPL_RESIZE))
      UNDO_CompleteCommand();
    if (BTN_flt_undo(ix + 63.0f, iy + 283.0f, &v.ins_y[c], 4, 0, 1, hpl_text(HC_TXT_PANEL_Y), HPL_RESIZE))
      UNDO_CompleteCommand();
    // The byte packs two flags as 2 * ins_copi01 + ins_emer01. A value of 2 unpacks to 1 and 0,
    // and 3 to 1 and 1. The boxes edit the unpacked globals, which are packed again below.
    int specs = v.ins_specs[c];
    ins_copi01 = specs >= 2 ? 1 : 0;
    if (ins_copi01) specs -= 2;
    ins_emer01 = specs >= 1 ? 1 : 0;
    BTN_bool(ix + 128.0f, iy + 293.0f, ins_emer01, "|-second elec or vacc sys", 0);
    BTN_bool(ix + 128.0f, iy + 276.0f, ins_copi01, "|-copilot-side selections", 0);
    v.ins_specs[c] = static_cast<unsigned char>(ins_copi01 * 2 + ins_emer01);
  } else {
    if (BTN_action(ix - 62.0f, iy + 287.0f, 0, 0, hpl_text(HC_TXT_RESET_PANEL))) set_default_instruments();
    if (BTN_action(ix - 12.0f, iy + 287.0f, 0, 0, hpl_text(HC_TXT_IMPORT_PANEL))) PAL_import();
  }
  BTN_frame1(11, ix + 114.0f, iy + 284.0f, 452.0f, 0);

  // A press and release within one frame is a click on the bar, not the start of a move that
  // would then never end.
  if (mnw.mouse_clicked && !mnw.mouse_lifted && PAL_in_bar(mnw.mx, mnw.my)) {
    int_osx = static_cast<int>(mnw.mx - ix);
    int_osy = static_cast<int>(mnw.my - iy);
    int_dragging = 1;
    mar_dragging = 0;
  }

  if (pal_icon(ix + 273.0f, iy + 287.0f, UI_PALETTE_FOLD_OFF, UI_PALETTE_FOLD_ON, stg.show_editor,
               "{ Minimize editor"))
    stg.show_editor = stg.show_editor ? 0 : 1;
  if (pal_icon(ix + 313.0f, iy + 287.0f, UI_PALETTE_PANEL_OFF, UI_PALETTE_PANEL_ON, stg.show_panel,
               hpl_text(HC_TXT_SHOW_PANEL)))
    stg.show_panel = stg.show_panel ? 0 : 1;
  // Below the root the path is longer than the root's, so comparing lengths is enough to offer the
  // climb.
  if (stg.show_editor && ins_wrk_path.size() > ins_ref_path.size()) {
    if (pal_icon(ix + 293.0f, iy + 287.0f, UI_PALETTE_UP, UI_PALETTE_UP_DOWN, 0,
                 hpl_text(HC_TXT_UP_FOLDER))) {
      // Drawn again with var 1 to show the pressed cell. The result is ignored, so one click
      // climbs one folder.
      pal_icon(ix + 293.0f, iy + 287.0f, UI_PALETTE_UP, UI_PALETTE_UP_DOWN, 1,
               hpl_text(HC_TXT_UP_FOLDER));
      OGL_sbuf();
      PAL_folder_up();
    }
  } else {
    pal_icon(ix + 293.0f, iy + 287.0f, UI_PALETTE_UP_INERT, UI_PALETTE_UP_INERT, 0,
             hpl_text(HC_TXT_UP_FOLDER));
  }

  // A folded palette stops here: its bar has been handled, while choice and type stay as they are.
  if (!stg.show_editor) return;
  float w = 0.0f, h = 0.0f;
  hpl_art_size(&w, &h);
  BTN_frame2(18, ix - w, iy, w + PAL_BODY_RIGHT, PAL_BODY_TOP, "");
  bool entered = false;
  if (n > 0 && BTN_big_name_list(BTN_LIST_FILES, ix + 20.0f, iy + 133.0f, 0.0f, 0.0f,
                                 ins_list_sel, ins_list_hil, 0, n - 1, C_s_input, nullptr)) {
    // The widget may have moved the choice, so it is clamped before it indexes g_file_type.
    hpl_hold_choice();
    if (g_file_type[ins_list_sel] == OPENSAVE_FOLDER) {
      // The folder's own full path, which ends in the separator; its listing comes next frame.
      ins_wrk_path = g_path[ins_list_sel];
      entered = true;
    }
  }
  // A chosen folder leaves the type as it was; an image that no type uses gives type 0.
  if (!entered && hpl_chosen_is_file()) ins_type_glo = PAL_type_of_path(g_path[ins_list_sel]);
  float ax, ay;
  // Computed anew because the type, and with it the art's size, may have changed just above.
  PAL_art_rect(&ax, &ay, &w, &h);
  OGL_setcolorINDEX(0, 1.0f);
  HC_plot_ins(ins_type_glo, ax, ay, w, h);
}

void PAL_reset_state() {
  ins_type_glo = 0;
  // An empty root makes the next PAL_set_paths build the folders again.
  ins_ref_path.clear();
  ins_wrk_path.clear();
  ins_list_sel = ins_list_hil = 0;
  int_osx = int_osy = 0;
  int_dragging = 0;
  ins_copi01 = ins_emer01 = 0;
  g_hpl_count = 0;
}
