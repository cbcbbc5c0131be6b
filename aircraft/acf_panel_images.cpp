// The panel art of the user's aircraft.
#include "aircraft/acf_panel_images.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/load_plane.h"
#include "aircraft/panel_path.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "shell/tex_scale.h"
#include "aircraft/geometry/geo_tex_iface.h"
#include "shell/tman.h"

namespace {

constexpr int VIEWS = 9;
constexpr int SIDE = 1024;                  // the scratch image is SIDE x SIDE texels of 4 bytes
constexpr int SCREEN_HIGH = 768;            // the logical screen's height

// Instruments drawn live (glass-cockpit, engine-display and head-up elements) have no base
// picture to composite.
bool drawn_live(int type) {
  return type == 227 || (type >= 235 && type <= 264) || type == 634 ||
         (type >= 328 && type <= 360) || (type >= 479 && type <= 498);
}

// Cuts the last four characters without looking for a dot, so it expects a three-letter extension:
// "a.png" becomes "a". Shorter strings come back unchanged.
std::string without_extension(const std::string& path) {
  return path.size() >= 5 ? path.substr(0, path.size() - 4) : path;
}

// The panel art goes through the geometry's texture door: without a context to load into (and no
// recorder in its place) nothing is loaded, as in the geometry build.
int pi_load(int require, int type, int ref, int filter, const std::string& path) {
  geo_tex_iface_class& tex = GEO_tex_iface();
  return tex.can_load() ? tex.load(require, type, ref, filter, path) : 0;
}

void pi_unload(int ref) {
  geo_tex_iface_class& tex = GEO_tex_iface();
  if (tex.can_load()) tex.unload(ref);
}

// Callers treat a nonzero result as loaded. require is 0 for a picture that may be missing and 1
// for the last fallback.
int load_into_scratch(int require, const std::string& path) {
  return pi_load(require, LOAD_CANVAS, 0, FILTER_RGBA, path);
}

}  // namespace

// Each view passes through the one scratch image: load, work out scrolling, add view 0's
// instruments, copy to cockpit_array. The instruments' layer textures follow once all views are
// done. It shifts positions in the aircraft record, so it must run once per loaded aircraft.
void ACF_panel_images() {
  veh_struct& v = veh[0];
  // The scan stops at the field's size, so a path that fills it without a terminator is not
  // overrun.
  size_t path_len = 0;
  while (path_len < sizeof(v.path) - 1 && v.path[path_len]) ++path_len;
  const std::string path(v.path, path_len);
  std::string coc_path;
  // Searches backwards for the last separator and keeps it: "A/b/c.acf" gives "A/b/". Without one,
  // coc_path stays empty.
  for (size_t i = path.size(); i-- > 1;) {
    if (is_a_dir_char(path[i])) {
      coc_path = path.substr(0, i + 1);
      break;
    }
  }

  // Which slots hold a type the instrument table knows; others count as empty here.
  bool known[ACF_PANEL_INS];
  int unknown = 0, first_unknown = -1;
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    const int t = v.ins_type[s];
    // Guards the lookups in ins_path below. A type of -1 is an ordinary empty slot and is not
    // reported.
    known[s] = t >= 0 && t < INS_TYPE_COUNT;
    if (t != -1 && !known[s]) {
      if (first_unknown < 0) first_unknown = s;
      ++unknown;
    }
  }
  if (unknown)
    xer << "Panel of " << path << ": " << unknown << " instrument slot(s) of unknown type, first "
        << "slot " << first_unknown << " type " << v.ins_type[first_unknown]
        << "; shown as empty.\n";

  for (int view = 0; view < VIEWS; ++view) {
    // Without this, a missing or smaller picture would leave the previous view's texels in place.
    std::memset(scratch_array, 0, static_cast<size_t>(SIDE) * SIDE * 4);
    std::string panel_path_used;
    panel_path(0, view, &panel_path_used);
    ren.view_bmp_avail[view] = load_into_scratch(0, panel_path_used);
    if (view == 0 && !ren.view_bmp_avail[0]) {
      // The fallback pictures do not set view_bmp_avail[0]. It stays 0, which is what makes the
      // instruments' own pictures load onto the panel further down.
      const int kinds[3] = {2, 1, 3};
      for (int i = 0; i < 3; ++i) {
        panel_path(kinds[i], 0, &panel_path_used);
        if (load_into_scratch(i == 2 ? 1 : 0, panel_path_used)) break;
      }
    }

    geo_tex_iface_class& tex = GEO_tex_iface();
    const bool sized = tex.can_load();
    // Reference 0 is the canvas just loaded. The size is capped to the scratch image, and is 0
    // without a context, so the pixel loops below do nothing.
    const int dx = sized ? std::min(SIDE, static_cast<int>(std::floor(tex.tex_dx_vis(0)))) : 0;
    const int dy = sized ? std::min(SIDE, static_cast<int>(std::floor(tex.tex_dy_vis(0)))) : 0;
    const float os_y_from_HC_coords = dy > SCREEN_HIGH ? static_cast<float>(dy - SCREEN_HIGH) : 0.0f;
    const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
    // How far the picture reaches above the visible screen: 1024 high with 768 visible gives 256.
    // With big_panel_pix_default at 156, the centre offset is 256 - 156 = 100 and scroll_CTR is
    // 156.
    float up = static_cast<float>(dy) - static_cast<float>(mnw.y_res_now) / scale;
    if (up < 0.0f) up = 0.0f;
    float y_off_bot_ctr_view = up - v.big_panel_pix_default;
    if (y_off_bot_ctr_view < 0.0f) y_off_bot_ctr_view = 0.0f;
    if (y_off_bot_ctr_view > up) y_off_bot_ctr_view = up;
    float scroll_CTR = up - y_off_bot_ctr_view;
    if (scroll_CTR < 0.0f) scroll_CTR = 0.0f;
    if (scroll_CTR > SIDE) scroll_CTR = SIDE;
    zoom.Pscroll_DN[view] = 0.0f;
    zoom.Pscroll_CTR[view] = y_off_bot_ctr_view;
    zoom.Pscroll_UP[view] = up;
    v.HUD_ctr_y[view] += os_y_from_HC_coords;
    if (view == 0) v.yawstring_y += os_y_from_HC_coords;

    if (view == 0) {
      for (int s = 0; s < ACF_PANEL_INS; ++s) {
        if (!known[s]) continue;
        // The shift comes before the test below, because positions must move even when the panel
        // has its own picture.
        v.ins_y[s] += os_y_from_HC_coords;
        const int t = v.ins_type[s];
        if (ren.view_bmp_avail[0] || drawn_live(t)) continue;
        // The aircraft's own folder is tried first; the default picture is marked as required.
        if (!pi_load(0, LOAD_INSTRUMENT, INS_layer_ref(0, s), FILTER_RGBA, coc_path + ins_path[t]))
          pi_load(1, LOAD_INSTRUMENT, INS_layer_ref(0, s), FILTER_RGBA, bmp_path + ins_path[t]);
      }
      if (panel_path_used.size() >= 5)
        pi_load(0, LOAD_OVERLAY, 0, FILTER_RGBA,
                          without_extension(panel_path_used) + "-1.png");
    }

    // Must come before the mask is built, which overwrites the scratch image.
    std::memcpy(cockpit_array[view], scratch_array, static_cast<size_t>(SIDE) * SIDE * 4);

    if (view == 0) {
      // Packs the fourth byte of each texel into one byte per texel, within the same array. Texel
      // n is read at 4n + 3 and written at n, so in rising order no byte is overwritten before it
      // is read.
      for (int r = 0; r < dy; ++r)
        for (int c = 0; c < dx; ++c)
          scratch_array[r * SIDE + c] = scratch_array[r * SIDE * 4 + 4 * c + 3];
      // Blanks the rows below the centre view and those from j_top up. With offset 100, scroll_CTR
      // 156 and a full-height picture, rows 100 to 867 keep their mask.
      const int bottom = static_cast<int>(y_off_bot_ctr_view);
      const int j_top = std::min(static_cast<int>(std::floor(SIDE - scroll_CTR)), dy);
      for (int c = 0; c < dx; ++c) {
        for (int r = 0; r < bottom && r < SIDE; ++r) scratch_array[r * SIDE + c] = 0;
        for (int r = j_top < 0 ? 0 : j_top; r < SIDE; ++r) scratch_array[r * SIDE + c] = 0;
      }
      scratch_dx = scratch_dy = SIDE;
      // Loaded inside view 0's pass, since the next view clears the scratch image.
      pi_load(1, LOAD_TEXTURE, TEX_REF_COCKPIT_MASK, FILTER_ALPHA, "scratch_array-t_3D_cockpit_a");
    }
  }

  // The composited backgrounds used the first layer's references. Every layer of the previous
  // aircraft goes too: a layer this aircraft lacks must not show the last one's art.
  for (int ref = INS_layer_ref(0, 0); ref < INS_layer_ref(3, ACF_PANEL_INS); ++ref) pi_unload(ref);

  static const char* const suffix[4] = {"-1.png", "-2.png", "-3.png", "-4.png"};
  // Runs after the unloading above, which would otherwise drop these textures too. Both loads are
  // optional, so a layer found in neither folder stays empty; "alt.png" looks for "alt-1.png" to
  // "alt-4.png".
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    if (!known[s]) continue;
    const std::string& name = ins_path[v.ins_type[s]];
    const std::string cus = without_extension(coc_path + name);
    const std::string def = without_extension(bmp_path + name);
    for (int layer = 0; layer < 4; ++layer) {
      const int tex_en = INS_layer_ref(layer, s);
      if (!pi_load(0, LOAD_TEXTURE, tex_en, FILTER_RGBA, cus + suffix[layer]))
        pi_load(0, LOAD_TEXTURE, tex_en, FILTER_RGBA, def + suffix[layer]);
    }
  }
}
