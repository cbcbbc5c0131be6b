// Fuzz target of the ZAD tile loader: the input as the tile (42, -72) of a package whose files the
// tile's definitions may name, loaded through read_ZAD_file with a door that finds and loads every
// image and object (navaid objects included, for a navaid of every type inside the tile). Terrain,
// objects, polygons and road segments all reach their callbacks and the assembly. A definition the
// package lacks is the loader's contract alert (a fatal alert in the program); any other alert is
// a finding. After each load the tile is finished, checked and cleared: a loaded tile must answer
// finite heights and hold only finite patch spheres and object positions, a failed one must be
// empty, a cleared one must hold nothing, and the leak checker sees whatever a read left behind.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "core/geo_convert.h"
#include "core/nav_data_struct.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/scene_traits.h"
#include "scenery/build/tile_record.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/zad_load.h"
#include "tests/support/scenery_res_fake.h"
#include "tools/zad/zad_scene.h"

int app_program = PROG_AVIORNA;

namespace {

void zl_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "zad load fuzz: %s\n", what);
    std::abort();
  }
}

void zl_put(const std::string& rel, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(FUZZ_folder() + rel).parent_path());
  FUZZ_write(rel, bytes);
}

scenery_res_fake_class* g_door = nullptr;

std::string zl_setup() {
  app_path = FUZZ_folder();
  env.planet = 0;
  env.lat_sou = 42.0f;
  env.lon_wes = -72.0f;
  env.reg_x1_mtr = env.reg_z1_mtr = -1.0e6f;
  env.reg_x2_mtr = env.reg_z2_mtr = 1.0e6f;
  con.planet_rad = 6378145.0f;
  ren.num_tex_units = 4;
  // A tile may announce millions of vertices in a few bytes; a lower limit reaches the refusal
  // as surely and keeps every input fast.
  ZAD_SetVertexLimit(65536);
  unsigned int seed = 1;
  for (float& r : randrat) {
    seed = seed * 214013u + 2531011u;
    r = static_cast<float>((seed >> 16) & 0x7fff) * 0.9999f / 32767.0f;
  }
  zl_put("pkg/terrain/grass.ter",
         "I\n800\nTERRAIN\nBASE_TEX grass.png\nCOMPOSITE_TEX c.png\nBORDER_TEX m.png\n");
  zl_put("pkg/terrain/grass.png", "png");
  zl_put("pkg/objects/o.obj", "obj");
  zl_put("pkg/facades/f.fac",
         "A\n800\nFACADE\nTEXTURE wall.png\nRING 1\nTWO_SIDED 1\nLOD 0 5000\n  ROOF 0 0\n"
         "  WALL 0 1000\n    SCALE 10 10\n    ROOF_SLOPE 0\n    CENTER 0 1\n    MIDDLE 0 1\n");
  // Wide spacings: a polygon as large as the tile stays a few thousand trees.
  zl_put("pkg/forests/t.for", "I\n800\nFOREST\nTREE tree.obj 1 2 3\nX_SPACE 2000\nY_SPACE 2000\n");
  zl_put("pkg/forests/tree.obj", "obj");
  zl_put("pkg/roads/roads.net",
         "I\n800\nROADS\nTEXTURE 0 road.png\nROAD_TYPE 1 8 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\n"
         "OBJECT lamp.obj 1 0 1 100 0\nROAD_TYPE 30 12 50 0 1 1 1\nSEGMENT 0 5000 0 0 0 1 0 1\n"
         "WIRE 0 3000 0.5 10 0.3\n");
  zl_put("pkg/roads/lamp.obj", "obj");
  std::filesystem::create_directories(FUZZ_folder() + "pkg/Earth nav data/+40-080");
  auto* door = new scenery_res_fake_class();
  g_door = door;
  door->find_all = true;
  door->model.tex_ref_1 = 3000;
  vec_lod_struct lod;
  lod.dis_far_sqr = -1.0f;
  lod.vec_act = {{3, {}}, {15, {0, 0, 0, 0, 0, 0}}, {15, {1, 5, 0, 1, 0, 0}},
                 {15, {0, 5, 1, 0, 1, 0}}, {19, {}}};
  door->model.lods = {lod};
  // Every density at its highest: every kind reaches its callbacks.
  static int objs = 6, vecs = 3, flat = 1, vram = 0;
  scn_settings_struct view;
  view.draw_objs_06 = &objs;
  view.draw_vecs_03 = &vecs;
  view.flat_airports = &flat;
  view.store_geo_in_VRAM = &vram;
  SCN_bind_settings(view);
  // The ships' records, then a navaid of every type the table knows (and one it does not) inside
  // the tile.
  vec_nav.assign(NAV_SHIP_RECORDS, vec_nav_struct{});
  for (int type : {2, 2, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
    vec_nav_struct n;
    n.type = type;
    n.lat = 42.1f + 0.05f * static_cast<float>(vec_nav.size());
    n.lon = -71.9f + 0.03f * static_cast<float>(vec_nav.size());
    n.psi_true = 45.0f;
    vec_nav.push_back(n);
  }
  return FUZZ_folder() + "pkg/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string pkg = zl_setup();
  FUZZ_memory_file("pkg/Earth nav data/+40-080/+42-072.zad",
                   std::string(reinterpret_cast<const char*>(data), size));
  xdeg_struct& d = xdeg[0][0];
  int loaded = 0;
  {
    fuzz_alerts_class alerts(true);
    const bool no_alert = FUZZ_run_reader([&] { loaded = read_ZAD_file(42, 0, -72, 0, pkg); });
    if (no_alert) zl_check(alerts.count() == 0, "an alert outside the contract");
  }
  if (!loaded) {
    zl_check(d.tex_layers.empty() && d.ytest_buckets.Empty(), "a failed load left terrain");
  } else {
    finish_degree(d);
    for (xlay_struct& l : d.tex_layers) {
      std::vector<scene_objct_struct*> objs;
      std::vector<scene_patch_struct*> patches;
      for (int lev = 0; lev < l.objct_buckets.GetLayerCount(); ++lev)
        l.objct_buckets.IterateBucketLayer<decltype(&l), std::vector<scene_objct_struct*>*>(
            lev,
            [](unsigned id, xlay_struct* layer, std::vector<scene_objct_struct*>* out) {
              layer->objct_buckets.GetOneBucket(id, *out);
            },
            &l, &objs);
      for (int lev = 0; lev < l.scene_buckets.GetLayerCount(); ++lev)
        l.scene_buckets.IterateBucketLayer<decltype(&l), std::vector<scene_patch_struct*>*>(
            lev,
            [](unsigned id, xlay_struct* layer, std::vector<scene_patch_struct*>* out) {
              layer->scene_buckets.GetOneBucket(id, *out);
            },
            &l, &patches);
      for (scene_objct_struct* o : objs)
        zl_check(std::isfinite(o->xyz[0]) && std::isfinite(o->xyz[1]) && std::isfinite(o->xyz[2]) &&
                     std::isfinite(o->psi),
                 "object position");
      for (scene_patch_struct* p : patches)
        zl_check(std::isfinite(p->radius) && std::isfinite(p->center_x) &&
                     std::isfinite(p->center_y) && std::isfinite(p->center_z),
                 "patch sphere");
    }
    for (double f : {0.1, 0.37, 0.5, 0.81}) {
      double x, y, z;
      xdob_xyz_with_latlonel(&x, &y, &z, 42.0 + f, -72.0 + 1.0 - f, 0.0);
      zl_check(std::isfinite(return_terrain_y(static_cast<float>(x), static_cast<float>(z), 26)),
               "height");
    }
  }
  clear_degree(d);
  // The door's record of calls would grow with every input, which libFuzzer takes for a possible
  // leak and answers by running the input again and scanning the heap: it goes with its input.
  g_door->calls.clear();
  zl_check(d.tex_layers.empty() && d.ytest_buckets.Empty() && d.road_data.final_chains[0][0].empty(),
           "a cleared tile holds something");
  return 0;
}
