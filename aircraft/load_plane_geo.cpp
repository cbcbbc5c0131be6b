// The geometry build's entry point: the stages in their fixed order, each reading what the
// earlier ones stored.
#include "aircraft/load_plane_geo.h"

#include "aircraft/geometry/geo_tex_iface.h"
#include "aircraft/geometry/geometry.h"
#include "core/hl_consts.h"

void load_plane_geo(int load_tex, int dump_start, int touch_up, int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  geo_tex_iface_class& tex = GEO_tex_iface();
  const bool textures = load_tex && tex.can_load();

  GEO_wing_meshes(p);
  GEO_normals(p);
  GEO_tex_coords(p);
  geo_paths_struct paths;
  GEO_paths(p, &paths);
  if (dump_start || touch_up) GEO_paint_template(p, dump_start, touch_up, paths, tex);
  if (textures) {
    GEO_load_textures(p, paths, tex);
    GEO_shadow_texture(p, tex);
  } else {
    GEO_plan_size(p, nullptr, 0);
  }
}
