// The texture side of the geometry build: the real door to the texture manager and the drawing
// state, and the loading of an aircraft's paints, lit layers, propeller disc, flames, legacy
// panel sheets and weapon images into their fixed slots.
#include <cctype>
#include <string>

#include "aircraft/files/acf_io.h"
#include "aircraft/geometry/geo_names.h"
#include "aircraft/geometry/geo_tex_iface.h"
#include "aircraft/geometry/geometry.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "platform/gl_window.h"
#include "shell/image_files.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

namespace {

std::string lower_case(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A path outside the application folder is taken under the bitmaps folder, as the texture
// manager takes it.
std::string paint_file_path(const std::string& path) {
  const bool full = path.size() >= app_path.size() &&
                    lower_case(path.substr(0, app_path.size())) == lower_case(app_path);
  return full ? path : bmp_path + path;
}

class real_tex_class : public geo_tex_iface_class {
 public:
  bool can_load() override { return PLAT_gl_context_current(); }
  void setstate(int fog, int tex_units, int lighting, int blend_mode, int depth_test,
                int depth_write) override {
    OGL_setstate(fog, tex_units, lighting, blend_mode, depth_test, depth_write);
  }
  void setcolor(int index, float a) override { OGL_setcolorINDEX(index, a); }
  int load(int require_tex, int load_type, int ref, int filter_type,
           const std::string& path) override {
    return tman.load_texture(require_tex, load_type, ref, filter_type, path);
  }
  void unload(int ref) override { tman.unload_texture(ref); }
  float tex_dx_vis(int ref) override { return tman.tex_dx_vis(ref); }
  float tex_dy_vis(int ref) override { return tman.tex_dy_vis(ref); }
  float scale_rat() override { return tman.scale_rat(); }
  int read_paint(const std::string& path, int* dx, int* dy) override {
    // The painter's stored values, not display-corrected ones: a touch-up must give back what
    // it read. The readers are asked directly, in the texture manager's order, since only they
    // can skip the display gamma.
    const std::string file = paint_file_path(path);
    int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
    unsigned char bytes = 3;
    const int read =
        load_png_into_scratch(file, TMAN_SIZE_REF, LOAD_CANVAS, bytes, 0, &dx_vis, &dy_vis,
                              &dx_tot, &dy_tot, true) ||
        load_bmp_into_scratch(file, TMAN_SIZE_REF, LOAD_CANVAS, bytes, FILTER_RGB, &dx_vis,
                              &dy_vis, &dx_tot, &dy_tot, true);
    if (!read) return 0;
    *dx = dx_vis;
    *dy = dy_vis;
    return 1;
  }
  int write_bmp(const std::string& path, int dx, int dy) override {
    return write_bmp_to_disk(path, dx, dy);
  }
};

real_tex_class g_real_tex;
geo_tex_iface_class* g_tex = nullptr;

// Loads `path` into `ref`, else the stand-in `fallback`, which must exist.
void load_or(geo_tex_iface_class& tex, int ref, int filter, const std::string& path,
             const std::string& fallback) {
  if (!tex.load(0, LOAD_TEXTURE, ref, filter, path)) tex.load(1, LOAD_TEXTURE, ref, filter, fallback);
}

std::string watt_name(int p, int i) {
  const char* field = veh[p].watt[static_cast<size_t>(i)].watt_name;
  size_t n = 0;
  while (n < sizeof(veh[p].watt[0].watt_name) && field[n]) ++n;
  return std::string(field, n);
}

}  // namespace

geo_tex_iface_class& GEO_tex_iface() { return g_tex ? *g_tex : g_real_tex; }
void GEO_set_tex_iface(geo_tex_iface_class* iface) { g_tex = iface; }

void GEO_load_textures(int p, const geo_paths_struct& paths, geo_tex_iface_class& tex) {
  if (p < 0 || p >= ACF_SLOTS) return;
  veh_struct& v = veh[p];
  tex.setstate(fog_off, 1, lit_off, blend_none, depth_test_off, depth_write_off);
  tex.setcolor(OGL_NEUTRAL_COLOR, 1.0f);

  for (int lit = 0; lit < 2; ++lit)
    for (int t = 0; t < 2; ++t) tex.unload(tex_p_en(lit, t, p));
  for (int t = 0; t < 2; ++t)
    load_or(tex, tex_p_en(0, t, p), FILTER_RGBA, paths.paint[t], GEO_BLANK_IMAGE);
  v.has_litemap_tex_1 = tex.load(0, LOAD_TEXTURE, tex_p_en(1, 0, p), FILTER_RGBA, paths.paint_lit[0]);
  v.has_litemap_tex_2 = tex.load(0, LOAD_TEXTURE, tex_p_en(1, 1, p), FILTER_RGBA, paths.paint_lit[1]);

  // The propeller, flame and legacy slots are shared: only the user's aircraft fills them.
  if (p == 0) {
    tex.unload(GEO_REF_PROP);
    load_or(tex, GEO_REF_PROP, FILTER_RGBA, paths.prop, GEO_PROP_DISC_IMAGE);
    for (int k = 0; k < GEO_FLAMES; ++k)
      load_or(tex, GEO_REF_FLAME + k, FILTER_RGBA_MIP, paths.flame, GEO_FLAME_IMAGES[k]);

    int held[GEO_LEGACY_LAYERS];
    for (int k = 0; k < GEO_LEGACY_LAYERS; ++k)
      held[k] = tex.load(0, LOAD_TEXTURE, GEO_REF_LEGACY + k, FILTER_RGBA, paths.legacy[k]);
    // A missing lit sheet takes the aircraft's day sheet.
    if (!held[1]) held[1] = tex.load(0, LOAD_TEXTURE, GEO_REF_LEGACY + 1, FILTER_RGBA, paths.legacy[0]);
    if (!held[3]) held[3] = tex.load(0, LOAD_TEXTURE, GEO_REF_LEGACY + 3, FILTER_RGBA, paths.legacy[2]);
    int any = 0;
    for (int k = 0; k < GEO_LEGACY_LAYERS; ++k) any |= held[k] ? 1 : 0;
    v.old_cus_layers = any;
    if (any) {
      for (int k = 0; k < GEO_LEGACY_LAYERS; ++k)
        if (!held[k])
          tex.load(0, LOAD_TEXTURE, GEO_REF_LEGACY + k, FILTER_RGBA, GEO_LEGACY_IMAGES[k].fallback);
    } else {
      // Plug-in text in the legacy fonts reads on every aircraft: the default font sheets, without
      // making the panel legacy.
      for (int k = 0; k < GEO_LEGACY_FONT_SHEETS; ++k)
        tex.load(0, LOAD_TEXTURE, GEO_REF_LEGACY + k, FILTER_RGBA, GEO_LEGACY_IMAGES[k].fallback);
    }
  }

  for (int i = 0; i < ACF_WATTS; ++i) {
    if (!wpn_can_exist(p, i)) continue;
    std::string image;
    if (static_cast<size_t>(i) < v.watt.size()) get_wpn_path(p, watt_name(p, i), &image);
    if (nuke_ext(&image)) image += ".png";
    load_or(tex, GEO_REF_WEAPON + 24 * p + i, FILTER_RGBA, image, GEO_BLANK_IMAGE);
  }
}
