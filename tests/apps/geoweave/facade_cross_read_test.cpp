// A facade saved by the editor and read back as the simulator reads it builds the same geometry
// as the document the editor's preview builds from; and the preview's footprint of one or two
// sides still gives finite geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/geoweave/facade_doc.h"
#include "scenery/formats/facade_build.h"
#include "scenery/formats/facade_obj.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

struct fx_prim_struct {
  int code;
  std::vector<float> xyz, st;
  float near_lod, far_lod;
  bool operator==(const fx_prim_struct& o) const {
    return code == o.code && xyz == o.xyz && st == o.st && near_lod == o.near_lod &&
           far_lod == o.far_lod;
  }
};

void fx_record(int code, int count, const float* xyz, const float* st, float near_lod,
               float far_lod, void* ref) {
  auto* out = static_cast<std::vector<fx_prim_struct>*>(ref);
  fx_prim_struct p{code, {}, {}, near_lod, far_lod};
  if (xyz) p.xyz.assign(xyz, xyz + 3 * count);
  if (st) p.st.assign(st, st + 2 * count);
  out->push_back(std::move(p));
}

std::vector<fx_prim_struct> fx_build(const FacadeObj_t& obj, const Polygon3& base, int floors) {
  std::vector<fx_prim_struct> out;
  BuildFacadeObj(obj, base, floors, Vector3(0, 1, 0), fx_record, &out);
  return out;
}

// Two levels; the near one with two wall types (a narrow one of three panels, counted 1/1/1, and
// a wide one with a sloped top floor) and roof points, the far one the default wall alone. Every
// value is exact in the file's six decimals.
FacadeObj_t fx_document() {
  FacadeObj_t f;
  f.texture = "wall.png";
  f.is_ring = true;
  FacadeLOD_t near_lod;
  near_lod.lod_near = 0.0f;
  near_lod.lod_far = 1000.0f;
  near_lod.roof_s = {0.25, 0.75, 0.5};
  near_lod.roof_t = {0.5, 0.5, 0.75};
  FacadeWall_t narrow = GW_default_wall();
  narrow.max_width = 15.0;
  narrow.x_scale = 8.0;
  narrow.y_scale = 4.0;
  narrow.s_panels = {{0.0f, 0.25f}, {0.25f, 0.75f}, {0.75f, 1.0f}};
  narrow.left = narrow.center = narrow.right = 1;
  narrow.t_floors = {{0.0f, 0.5f}, {0.5f, 1.0f}};
  narrow.bottom = 1;
  narrow.middle = 1;
  narrow.top = 0;
  FacadeWall_t wide = GW_default_wall();
  wide.min_width = 15.0;
  wide.x_scale = 10.0;
  wide.y_scale = 3.0;
  wide.roof_slope = 30.0;
  wide.t_floors = {{0.0f, 0.5f}, {0.5f, 0.75f}, {0.75f, 1.0f}};
  wide.bottom = wide.middle = wide.top = 1;
  near_lod.walls = {narrow, wide};
  FacadeLOD_t far_lod;
  far_lod.lod_near = 1000.0f;
  far_lod.lod_far = 5000.0f;
  far_lod.walls = {GW_default_wall()};
  f.lods = {near_lod, far_lod};
  return f;
}

TEST(FacadeCrossRead, TheSimulatorBuildsWhatThePreviewBuilt) {
  temp_folder_class tmp;
  const Polygon3 square{Point3(10, 0, 10), Point3(10, 0, -10), Point3(-10, 0, -10),
                        Point3(-10, 0, 10)};
  const FacadeObj_t doc = fx_document();
  const std::vector<fx_prim_struct> shown = fx_build(doc, square, 2);

  const std::string path = tmp.path() + "/cross.fac";
  ASSERT_TRUE(SaveFacadeObjFile(path.c_str(), doc));
  FacadeObj_t placed;
  ASSERT_TRUE(ReadFacadeObjFile(path.c_str(), placed));
  const std::vector<fx_prim_struct> built = fx_build(placed, square, 2);

  // Markers, both levels' walls and the near level's roof.
  ASSERT_GT(shown.size(), 4u);
  EXPECT_TRUE(shown == built);
  bool near_seen = false, far_seen = false;
  for (const fx_prim_struct& p : shown) {
    near_seen |= p.far_lod == 1000.0f && !p.xyz.empty();
    far_seen |= p.far_lod == 5000.0f && !p.xyz.empty();
  }
  EXPECT_TRUE(near_seen);
  EXPECT_TRUE(far_seen);
}

TEST(FacadeCrossRead, OneAndTwoSidedFootprintsStayFinite) {
  global_guard_class guard;
  const gw_preview_struct saved_pv = gw_pv;
  const gw_facade_doc_struct saved_doc = gw_fac;
  const FacadeObj_t doc = fx_document();
  for (int sides : {1, 2, 9}) {
    SCOPED_TRACE("sides " + std::to_string(sides));
    GW_set_sides(sides);
    ASSERT_EQ(static_cast<int>(gw_pv.base_points.size()), sides);
    for (int floors : {0, 2, 7}) {
      const std::vector<fx_prim_struct> prims = fx_build(doc, gw_pv.base_points, floors);
      ASSERT_GE(prims.size(), 2u);  // at least the markers
      for (const fx_prim_struct& p : prims) {
        for (float v : p.xyz) ASSERT_TRUE(std::isfinite(v));
        for (float v : p.st) ASSERT_TRUE(std::isfinite(v));
      }
    }
  }
  gw_pv = saved_pv;
  gw_fac = saved_doc;
}

}  // namespace
