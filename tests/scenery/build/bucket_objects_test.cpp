// Roads, road objects, navaid objects and placed objects filed into a tile's layers, with the
// fake door's models and a road network made in code.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/bucket_objects.h"
#include "scenery/build/tile_record.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/xdl.h"
#include "tests/scenery/build/zad_tile_fixture.h"

namespace {

// Runs the tile bucketing on a hand-made tile and checks which texture layers come out and what
// each one holds. The fixture empties the global navaid list, converts the tile's centre and two
// corners to local positions, and fakes model loading through the door. A test first sets up
// models, navaids, objects or a road, then calls run and reads tile_, objects_ and tex_refs_. As
// layers keep their items in spatial buckets, the helper here walks every bucket layer and gathers
// the items in one vector that can be counted.
template <class T, class Tr>
std::vector<T> filed_items(const XBuckets<T, Tr>& b) {
  std::vector<T> out;
  using pair = std::pair<const XBuckets<T, Tr>*, std::vector<T>*>;
  // The lambda captures nothing, so the buckets and the output reach it through this pair, passed
  // by address.
  pair ctx{&b, &out};
  for (int lev = 0; lev < b.GetLayerCount(); ++lev)
    b.template IterateBucketLayer<pair*, int>(
        lev, [](unsigned id, pair* c, int) { c->first->GetOneBucket(id, *c->second); }, &ctx, 0);
  return out;
}

class BucketObjects : public ::testing::Test {
 protected:
  // navs_ copies the global navaid list before the body clears it, and the destructor puts it
  // back, so no test leaves its navaids to the next.
  BucketObjects() : navs_(vec_nav) {
    vec_nav.clear();
    xdob_xyz_with_latlonel(&x0_, &y0_, &z0_, 42.5, -71.5, 0.0);
    // Point 1 is the north-east corner and point 2 the south-west one. Local z grows to the south,
    // so the smallest x comes from point 2 but the smallest z from point 1; run orders its bounds
    // accordingly.
    xdob_xyz_with_latlonel(&x1_, &y1_, &z1_, 43.0, -71.0, 0.0);
    xdob_xyz_with_latlonel(&x2_, &y2_, &z2_, 42.0, -72.0, 0.0);
  }
  ~BucketObjects() override {
    vec_nav = navs_;
    clear_degree(tile_);
  }

  // The door answers with the texture pair set last, so the pair is set before the load. It also
  // stays set: a navaid model that the bucketing loads later gets the same textures.
  int model(int day, int night, const std::string& path) {
    env_.door.model.tex_ref_1 = day;
    env_.door.model.tex_ref_2 = night;
    return env_.door.build_obs_lib(path);
  }
  // Records are appended, so the order of the calls fixes each record's index, which decides
  // whether it falls in the ships' slots and which NDB model it gets.
  void navaid(int type, double lat, double lon, float psi = 0.0f) {
    vec_nav_struct n;
    n.type = type;
    n.lat = static_cast<float>(lat);
    n.lon = static_cast<float>(lon);
    n.psi_true = psi;
    vec_nav.push_back(n);
  }
  void run(RoadDef_t& def) {
    env_.door.calls.clear();  // only what the bucketing asks
    bucket_roads_and_objects(tile_, 42, static_cast<float>(x2_) - 1000.0f,
                             static_cast<float>(x1_) + 1000.0f, -72,
                             static_cast<float>(z1_) - 1000.0f, static_cast<float>(z2_) + 1000.0f,
                             objects_, tex_refs_, def, nullptr, nullptr);
  }
  // A straight road of type 0 across the tile's middle.
  void road() {
    // Room for one segment and two points is reserved first, then the segment is added, and the
    // chains are processed last, once both ends are in.
    const int counts[1][1] = {{1}};
    ASSERT_TRUE(tile_.road_data.Preallocate(2, counts));
    const float a[3] = {static_cast<float>(x0_), 5.0f, static_cast<float>(z0_)};
    const float b[3] = {static_cast<float>(x0_) + 500.0f, 5.0f, static_cast<float>(z0_) + 10.0f};
    ASSERT_NE(tile_.road_data.AddSimpleSegmentDirect(0, 0, 0, 0, 1, 2, a, b), nullptr);
    tile_.road_data.ProcessChainsPreallocated();
  }
  // Because run clears the recorded calls before bucketing, this gives only the models the
  // bucketing asked for, in order, without those a test loaded through model.
  std::vector<std::string> lib_calls() const {
    std::vector<std::string> out;
    for (const auto& c : env_.door.calls_of("build_obs_lib")) out.push_back(c.path);
    return out;
  }
  const xlay_struct* layer_of(int plane) const {
    for (const xlay_struct& l : tile_.tex_layers)
      if (l.plane_tex_ref == plane) return &l;
    return nullptr;
  }

  zad_tile_env_class env_;
  xdeg_struct tile_;
  std::vector<vec_nav_struct> navs_;
  std::vector<io_objct_struct> objects_;
  std::map<int, int> tex_refs_;
  double x0_, y0_, z0_, x1_, y1_, z1_, x2_, y2_, z2_;
};

TEST_F(BucketObjects, NoRoadTexturesStillPlacesObjectsAndNavaids) {
  road();
  RoadDef_t def;  // no textures
  const int m = model(1900, 0, "objects/house.obj");
  // An object pushed straight into objects_ bypasses ReceiveObjFunc, so the day-to-night entry
  // which that function makes is added by hand.
  tex_refs_[1900] = 0;
  objects_.push_back({m, {static_cast<float>(x0_), 0.0f, static_cast<float>(z0_)}, 30.0f, 1});
  objects_.push_back({-1, {0, 0, 0}, 0, 1});  // a model that did not load: skipped
  // These lie inside the tile, so any that was not skipped would ask for a VOR too, and lib_calls
  // would hold more than one path.
  for (int i = 0; i < NAV_SHIP_RECORDS; ++i) navaid(3, 42.5, -71.5);  // the ships' slots
  navaid(3, 42.6, -71.6);
  run(def);
  EXPECT_EQ(lib_calls(), (std::vector<std::string>{"lib/airport/NAVAIDS/VOR.obj"}));
  // The VOR joins the house's layer because the door still holds the pair 1900 and 0 when the VOR
  // is loaded.
  ASSERT_EQ(tile_.tex_layers.size(), 1u) << "one object layer, no road layer";
  const xlay_struct& l = tile_.tex_layers.front();
  EXPECT_EQ(l.plane_tex_ref, 1900);
  EXPECT_EQ(l.on_sectional, 0);
  EXPECT_EQ(l.two_sided, 0);
  std::vector<scene_objct_struct*> objs = filed_items(l.objct_buckets);
  ASSERT_EQ(objs.size(), 2u) << "the house and the VOR";
  for (scene_objct_struct* o : objs) {
    EXPECT_EQ(o->xyz[1], return_terrain_y(o->xyz[0], o->xyz[2], 26));
    EXPECT_EQ(o->the, 0.0f);
  }
  EXPECT_TRUE(filed_items(l.scene_buckets).empty());
}

TEST_F(BucketObjects, RoadLayersPerTextureAndWiresOnlyInThePowerLineLayer) {
  road();
  env_.door.refs[env_.pkg + "road.png"] = 1901;
  env_.door.alpha[env_.pkg + "road.png"] = true;
  const int lamp = model(1950, 1951, "objects/lamp.obj");
  RoadDef_t def;
  def.texes = {1901, 349};
  def.texes_lit = {1902};
  // tex_index picks the same entry from all three lists: type 0 gets texture 1901, night texture
  // 1902 and offset 3, while type 1 gets 349 and offset 0 but finds no second entry in texes_lit.
  def.offsets = {3, 0};
  RoadType& rt = def.road_types[0];
  rt.tex_index = 0;
  rt.width = 10.0f;
  rt.length = 20.0f;
  // The only road laid is of type 0, so the lines found in layer 349 come from this type's wires,
  // although its own texture is 1901.
  rt.has_wires = true;
  SegPart sp;
  sp.dx[1] = 1.0f;
  sp.s[1] = 1.0f;
  sp.lod_far = 5000.0f;
  rt.segments = {sp};
  WireSpec wire;
  wire.dx = 0.5f;
  wire.dy = 12.0f;
  wire.droop_rat = 0.2f;
  wire.lod_far = 3000.0f;
  rt.wires = {wire};
  ObjSpec os;
  os.model_index = lamp;
  os.on_ground = false;
  os.dist = 0.0f;
  rt.objects = {os};
  // A second type that only strings wires: it names the power-line texture.
  RoadType& wires_only = def.road_types[1];
  wires_only = rt;
  wires_only.tex_index = 1;
  wires_only.segments.clear();
  wires_only.objects.clear();
  run(def);

  const xlay_struct* road_layer = layer_of(1901);
  const xlay_struct* wire_layer = layer_of(349);
  ASSERT_NE(road_layer, nullptr);
  ASSERT_NE(wire_layer, nullptr);
  EXPECT_EQ(road_layer->on_sectional, 1);
  EXPECT_EQ(road_layer->two_sided, 1);
  EXPECT_EQ(road_layer->alpha_blnd, 1) << "alpha from the door";
  EXPECT_EQ(road_layer->poly_offset, 3);
  EXPECT_EQ(road_layer->night_tex_ref, 1902);
  EXPECT_EQ(road_layer->has_night_lite, 1);
  EXPECT_EQ(road_layer->project_texes, 0);
  EXPECT_EQ(wire_layer->project_texes, 1);
  EXPECT_EQ(wire_layer->night_tex_ref, 0) << "past the end of the lit list";

  auto counts = [](const xlay_struct* l, int* quads, int* lines) {
    *quads = *lines = 0;
    // Quads and triangles are added up, so the check does not depend on which of them the road
    // surface is built from.
    for (scene_patch_struct* p : filed_items(l->scene_buckets)) {
      *quads += p->patch_DL->quad_count + p->patch_DL->tri_count;
      *lines += p->patch_DL->line_count;
    }
  };
  int quads, lines;
  counts(road_layer, &quads, &lines);
  EXPECT_GT(quads, 0);
  EXPECT_EQ(lines, 0);
  counts(wire_layer, &quads, &lines);
  EXPECT_EQ(quads, 0);
  EXPECT_GT(lines, 0);

  // The lamps: placed by the road, their height kept, their texture registered.
  const xlay_struct* lamps = layer_of(1950);
  ASSERT_NE(lamps, nullptr);
  EXPECT_EQ(tex_refs_[1950], 1951);
  std::vector<scene_objct_struct*> objs = filed_items(lamps->objct_buckets);
  ASSERT_FALSE(objs.empty());
  for (scene_objct_struct* o : objs) EXPECT_NEAR(o->xyz[1], 5.0f, 0.01f) << "on_ground off";
}

TEST_F(BucketObjects, NavaidObjectsByTypeIndexAndPosition) {
  // Records 0-5 are the ships' on Earth in the simulator.
  for (int i = 0; i < NAV_SHIP_RECORDS; ++i) navaid(2, 42.5, -71.5);
  navaid(2, 42.5, -71.5);         // 6: NDB_1
  navaid(2, 42.5, -71.4);         // 7: NDB_2
  navaid(2, 42.5, -71.3);         // 8: NDB_3
  navaid(4, 42.5, -71.2, 123.0f);  // 9: localizer with its heading
  navaid(13, 42.5, -71.1);        // 10: no object for its type
  // The limits are exclusive. 42.0 and -71.0 are exact in float, so this record and the next lie
  // on the boundary itself and not on a value rounded to one side.
  navaid(3, 42.0, -71.5);         // on the southern boundary: neither tile
  navaid(3, 42.5, -71.0);         // on the eastern boundary
  navaid(6, 43.5, -71.5);         // outside
  navaid(12, 42.7, -71.7);        // 15: Marker1
  RoadDef_t def;
  run(def);
  EXPECT_EQ(lib_calls(), (std::vector<std::string>{
                             "lib/airport/NAVAIDS/NDB_1.obj", "lib/airport/NAVAIDS/NDB_2.obj",
                             "lib/airport/NAVAIDS/NDB_3.obj", "lib/airport/NAVAIDS/ILS.obj",
                             "lib/airport/NAVAIDS/Marker1.obj"}));
  ASSERT_EQ(objects_.size(), 5u);
  // Accepted records are appended in record order, three NDBs first, so index 3 is the localizer
  // and its psi is the record's true heading.
  EXPECT_EQ(objects_[3].psi, 123.0f);
  EXPECT_EQ(objects_[0].psi, 0.0f);
  EXPECT_EQ(objects_[0].calc_y, 1);
}

TEST_F(BucketObjects, SkippedNavaidRecordsByPlanetAndProgram) {
  struct row_struct {
    int planet, program, skipped;
  };
  // Both conditions are needed: changing either the planet or the program from the first row
  // brings the number of skipped records to zero.
  const row_struct kRows[] = {{0, PROG_AVIORNA, NAV_SHIP_RECORDS},
                              {1, PROG_AVIORNA, 0},
                              {0, PROG_GEOWEAVE, 0}};
  for (const row_struct& r : kRows) {
    env.planet = r.planet;
    app_program = r.program;
    EXPECT_EQ(bucket_skipped_nav_records(), r.skipped) << r.planet << " " << r.program;
  }
  // EXPECT carries on after a failure, so these globals are put back even when a row does not
  // match.
  env.planet = 0;
  app_program = PROG_AVIORNA;
}

TEST_F(BucketObjects, AMissingNavaidObjectIsFatal) {
  for (int i = 0; i < NAV_SHIP_RECORDS; ++i) navaid(3, 42.5, -71.5);
  navaid(3, 42.5, -71.5);
  env_.door.missing_objects = {"lib/airport/NAVAIDS/VOR.obj"};
  RoadDef_t def;
  try {
    run(def);
    // Reached only when run returns, which means that the missing model raised nothing.
    ADD_FAILURE() << "no alert";
  } catch (const scenery_fatal_struct& f) {
    EXPECT_EQ(f.report.lines[0], "Unable to load object");
    EXPECT_EQ(f.report.lines[3], "lib/airport/NAVAIDS/VOR.obj");
  }
}

TEST_F(BucketObjects, ModelsSharingADayTextureShareALayer) {
  const int a = model(1960, 1961, "objects/a.obj");
  const int b = model(1960, 1962, "objects/b.obj");
  ReceiveObjFunc(x0_, 0, z0_, 0, true, a, &objects_, &tex_refs_);
  // Day texture 1960 is already a key, so 1962 replaces 1961 in the map. The height 77 is given up
  // for the terrain's, as the flag after the heading is true.
  ReceiveObjFunc(x0_ + 50, 77, z0_, 0, true, b, &objects_, &tex_refs_);
  ReceiveObjFunc(x0_ + 90, 0, z0_, 0, true, -1, &objects_, &tex_refs_);  // not loaded
  // The model that did not load is still listed here and is dropped only when run files the
  // objects: three entries, two filed.
  EXPECT_EQ(objects_.size(), 3u);
  EXPECT_EQ(tex_refs_.size(), 1u) << "no entry for a model that did not load";
  RoadDef_t def;
  run(def);
  ASSERT_EQ(tile_.tex_layers.size(), 1u);
  EXPECT_EQ(tile_.tex_layers.front().night_tex_ref, 1962) << "the model registered last";
  EXPECT_EQ(tile_.tex_layers.front().has_night_lite, 1);
  std::vector<scene_objct_struct*> objs = filed_items(tile_.tex_layers.front().objct_buckets);
  ASSERT_EQ(objs.size(), 2u);
  for (scene_objct_struct* o : objs)
    EXPECT_EQ(o->xyz[1], return_terrain_y(o->xyz[0], o->xyz[2], 26)) << "calc_y: the terrain";
}

}  // namespace
