// The tile record: everything loaded for one one-degree tile of the region, with its render
// layers, bucket spheres, culling state, height-test patches and road network.
//
// The global grid `xdeg` holds 12 x 8 records, indexed [lon_os][lat_os] (west to east, south to
// north); an Earth region uses 3 x 2 of them, a Mars region 9 x 6. The records live for the whole
// run: the tile loader clears a record, fills it and finishes it in place, on the main thread.
//
// Ownership: a tile owns its layers; a layer owns, through its bucket trees, the patches and the
// object instances filed in it, and the patches own their draw lists. The trees' destructors
// free only their tables, so a tile is emptied by clearing it, never just by destruction.
#pragma once
#include <list>
#include <unordered_map>
#include <vector>

#include "core/geometry.h"
#include "core/patch_struct.h"
#include "core/xbuckets.h"
#include "scenery/build/xcull.h"
#include "scenery/formats/road_struct.h"

struct xdl_group;

// A render layer: what its contents share (texture references and drawing flags), the draw-list
// group that receives their geometry, and the two bucket trees that file them. Fourteen fields
// form the layer's key (see UTIL_find_build_layer); the others are set afterwards.
struct xlay_struct {
  int plane_tex_ref = 0;  // base texture
  int compo_tex_ref = 0;  // composite texture, 0 for none
  int night_tex_ref = 0;  // night-lighting texture, 0 for none
  int plane_bor_ref = 0;  // border-mask texture, 0 for none
  unsigned char on_sectional = 0;
  unsigned char before_airports = 0;  // 1: drawn in the group of layers before the airports
  unsigned char use_night_lite = 0;   // drawing state of this frame; not part of the key
  unsigned char alpha_blnd = 0;
  unsigned char two_sided = 0;
  int poly_offset = 0;                // polygon depth offset
  unsigned char project_texes = 0;    // textures projected onto the ground
  unsigned char composite_texes = 0;  // a second texture blended in by a per-vertex level
  unsigned char has_night_lite = 0;
  unsigned char has_border_mask = 0;  // a border (overlay) layer with a mask texture
  unsigned char zap_base_alpha = 0;   // the base texture's alpha channel is not used
  ogl_proj_struct cus_proj = {};      // set by the loader that makes the layer
  // Receives the geometry of the layer's patches while the tile loads; not used once the tile
  // is finished.
  xdl_group* dl_group = nullptr;
  XBuckets<scene_patch_struct*, scene_patch_bucket_traits> scene_buckets;
  int scene_buckets_max_layer = 0;  // deepest level holding a patch
  int scene_buckets_max_lod = 0;    // largest far distance of the patches, m; -1: no limit
  XBuckets<scene_objct_struct*, scene_objct_bucket_traits> objct_buckets;
  int objct_buckets_max_layer = 0;  // deepest level holding an instance
  int objct_buckets_max_lod = 0;    // largest far distance of the instances' models, m; -1: none
  unsigned int layer_surface = 0;   // surface code handed to the layer's height-test patches
};

// Entries of the tile's two spare lists: nothing in scene assembly fills them, and clearing a
// tile empties them.
struct vec_ins_struct {
  int mod;
  float xyzpsi[4];
};

struct vec_hwy_car_struct {
  int r;
  float s;
  float dir;
};

struct xdeg_struct {
  // One bounding sphere per bucket id, shared by all layers, patches and objects alike.
  std::unordered_map<unsigned int, Sphere3> sphere_hash;
  // Held by value in order of creation; a list, so a layer's address stays valid while other
  // layers are added or removed (the loaders keep pointers to layers across a whole load).
  std::list<xlay_struct> tex_layers;
  XCull<camera_cull_traits> visibles;
  XBuckets<ytest_patch_struct*, ytest_patch_bucket_traits> ytest_buckets;
  std::vector<vec_ins_struct> vec_ins;
  RoadDef_t road_def;
  RoadData road_data;
  std::vector<vec_hwy_car_struct> vec_hwy_car;
};

// Defined with the tile records' code (scenery/build/tile_record.cpp); the flight model reads each
// tile's height-test index through core's grid (core/ytest_grid.h), not through this record.
extern xdeg_struct xdeg[12][8];
