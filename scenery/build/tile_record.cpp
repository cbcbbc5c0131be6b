// Tile records: layer lookup, clearing and finishing.
#include "scenery/build/tile_record.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <vector>

#include "core/obj_model_struct.h"
#include "core/ytest_grid.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/scn_settings.h"
#include "scenery/formats/comp_geom.h"
#include "shell/xdl.h"

// The tile grid is defined here, with the code that clears and finishes its records; the flight
// model's ground query reads each tile's height-test index through core's grid of pointers,
// filled before main so that any program linking the tiles has its ground.
xdeg_struct xdeg[12][8];

namespace {

bool trc_point_ytest_grid() {
  for (int lon = 0; lon < YTEST_GRID_COLS; ++lon)
    for (int lat = 0; lat < YTEST_GRID_ROWS; ++lat)
      ytest_grid[lon][lat] = &xdeg[lon][lat].ytest_buckets;
  return true;
}
const bool trc_ytest_grid_pointed = trc_point_ytest_grid();

constexpr int kLevels = 7;         // levels of every tree and of the culling state
constexpr int kMergedLevels = 6;   // levels 0..5 get a sphere each, merged from their children

// Grows the bucket's sphere (or makes it) to enclose `s`.
void take_sphere(xdeg_struct& d, unsigned id, const Sphere3& s) {
  const auto found = d.sphere_hash.find(id);
  if (found == d.sphere_hash.end())
    d.sphere_hash.emplace(id, s);
  else
    ExtendBoundingSphereToSphere(s, found->second);
}

// The far-distance statistic: -1 once anything has no far limit, else the largest distance in
// whole metres.
void take_far(int* max_lod, float dis_far_sqr) {
  if (*max_lod == -1) return;
  if (dis_far_sqr == -1.0f) {
    *max_lod = -1;
    return;
  }
  const float d = std::sqrt(dis_far_sqr);
  // A far limit past an int's range (a damaged tile) counts as the largest distance there is.
  if (std::isfinite(d))
    *max_lod = d >= static_cast<float>(INT_MAX) ? INT_MAX : std::max(*max_lod, static_cast<int>(d));
}

}  // namespace

xlay_struct* UTIL_find_build_layer(xdeg_struct& ioD, int plane_tex_ref, int compo_tex_ref,
                                   int night_tex_ref, int plane_bor_ref, unsigned char on_sectional,
                                   unsigned char before_airports, unsigned char alpha_blnd,
                                   unsigned char two_sided, int poly_offset,
                                   unsigned char project_texes, unsigned char composite_texes,
                                   unsigned char has_night_lite, unsigned char has_border_mask,
                                   unsigned char zap_base_alpha, int* out_made_new) {
  if (out_made_new) *out_made_new = 0;
  for (xlay_struct& l : ioD.tex_layers) {
    if (l.plane_tex_ref == plane_tex_ref && l.compo_tex_ref == compo_tex_ref &&
        l.night_tex_ref == night_tex_ref && l.plane_bor_ref == plane_bor_ref &&
        l.on_sectional == on_sectional && l.before_airports == before_airports &&
        l.alpha_blnd == alpha_blnd && l.two_sided == two_sided && l.poly_offset == poly_offset &&
        l.project_texes == project_texes && l.composite_texes == composite_texes &&
        l.has_night_lite == has_night_lite && l.has_border_mask == has_border_mask &&
        l.zap_base_alpha == zap_base_alpha)
      return &l;
  }
  if (out_made_new) *out_made_new = 1;
  xlay_struct& l = ioD.tex_layers.emplace_back();
  l.plane_tex_ref = plane_tex_ref;
  l.compo_tex_ref = compo_tex_ref;
  l.night_tex_ref = night_tex_ref;
  l.plane_bor_ref = plane_bor_ref;
  l.on_sectional = on_sectional;
  l.before_airports = before_airports;
  l.alpha_blnd = alpha_blnd;
  l.two_sided = two_sided;
  l.poly_offset = poly_offset;
  l.project_texes = project_texes;
  l.composite_texes = composite_texes;
  l.has_night_lite = has_night_lite;
  l.has_border_mask = has_border_mask;
  l.zap_base_alpha = zap_base_alpha;
  return &l;
}

void clear_degree(xdeg_struct& ioD) {
  ioD.road_def.Clear();
  ioD.road_data.Clear();
  ioD.sphere_hash.clear();
  for (xlay_struct& l : ioD.tex_layers) {
    // A tile cleared before it was finished still names its groups. One that holds a list goes
    // with its last list, below; one that never got a list would be lost.
    if (l.dl_group && l.dl_group->ref_count == 0 && !l.dl_group->current_build)
      xdl_destroy_group(l.dl_group);
    l.dl_group = nullptr;
    l.scene_buckets.RemoveAllAndDestroy();
    l.objct_buckets.RemoveAllAndDestroy();
  }
  ioD.tex_layers.clear();
  ioD.ytest_buckets.RemoveAllAndDestroy();
  ioD.vec_ins.clear();
  ioD.vec_hwy_car.clear();
  // The query cache may point into any tile's patches, this one's among them.
  clear_terrain_cache();
}

void UTIL_compute_patch_bucketsize(unsigned id, xlay_struct* our_layer, xdeg_struct* our_degree) {
  std::vector<scene_patch_struct*> patches;
  our_layer->scene_buckets.GetOneBucket(id, patches);
  if (!patches.empty())
    our_layer->scene_buckets_max_layer =
        std::max(our_layer->scene_buckets_max_layer, static_cast<int>(XBucket_GetLevel(id)));
  for (scene_patch_struct* p : patches) {
    take_far(&our_layer->scene_buckets_max_lod, p->dis_far_sqr);
    const double r = p->radius;
    take_sphere(*our_degree, id, Sphere3(Point3(p->center_x, p->center_y, p->center_z), r * r));
  }
}

void UTIL_compute_instance_bucketsize(unsigned id, xlay_struct* our_layer,
                                      xdeg_struct* our_degree) {
  std::vector<scene_objct_struct*> objcts;
  our_layer->objct_buckets.GetOneBucket(id, objcts);
  if (!objcts.empty())
    our_layer->objct_buckets_max_layer =
        std::max(our_layer->objct_buckets_max_layer, static_cast<int>(XBucket_GetLevel(id)));
  for (scene_objct_struct* o : objcts) {
    // The filers file only instances of loaded models.
    assert(o->M_SIM >= 0 && static_cast<size_t>(o->M_SIM) < vec_mod.size());
    const vec_mod_struct& m = vec_mod[static_cast<size_t>(o->M_SIM)];
    take_far(&our_layer->objct_buckets_max_lod,
             m.vec_lod.empty() ? -1.0f : m.vec_lod.back().dis_far_sqr);
    const double r = m.cull_radius;
    const Point3 c(double(o->xyz[0]) + m.cull_center_xyz[0], double(o->xyz[1]) + m.cull_center_xyz[1],
                   double(o->xyz[2]) + m.cull_center_xyz[2]);
    take_sphere(*our_degree, id, Sphere3(c, r * r));
  }
}

void finish_degree(xdeg_struct& ioD) {
  const int use_vram = *SCN_settings().store_geo_in_VRAM;
  for (xlay_struct& l : ioD.tex_layers) {
    // A group with no list is freed here, one with lists lives on in them: either way the layer
    // no longer names it.
    if (l.dl_group) xdl_finalize_group(l.dl_group, use_vram);
    l.dl_group = nullptr;
  }
  ioD.sphere_hash.clear();
  for (xlay_struct& l : ioD.tex_layers) {
    l.scene_buckets_max_layer = l.scene_buckets_max_lod = 0;
    for (int b = l.scene_buckets.GetLayerCount() - 1; b >= 0; --b)
      l.scene_buckets.IterateBucketLayer<xlay_struct*, xdeg_struct*>(
          b, UTIL_compute_patch_bucketsize, &l, &ioD);
    l.objct_buckets_max_layer = l.objct_buckets_max_lod = 0;
    for (int b = l.objct_buckets.GetLayerCount() - 1; b >= 0; --b)
      l.objct_buckets.IterateBucketLayer<xlay_struct*, xdeg_struct*>(
          b, UTIL_compute_instance_bucketsize, &l, &ioD);
  }
  for (int level = kMergedLevels - 1; level >= 0; --level) {
    for (int i = (1 << (2 * level)) - 1; i >= 0; --i) {
      const unsigned id = XBucket_MakeBucketID(static_cast<unsigned>(level), static_cast<unsigned>(i));
      Sphere3& parent = ioD.sphere_hash[id];  // an empty sphere where none was filed
      for (unsigned k = 0; k < 4; ++k) {
        const auto child = ioD.sphere_hash.find(XBucket_GetChild(id, k));
        if (child != ioD.sphere_hash.end()) ExtendBoundingSphereToSphere(child->second, parent);
      }
    }
  }
  ioD.visibles.Reset(kLevels);
}
