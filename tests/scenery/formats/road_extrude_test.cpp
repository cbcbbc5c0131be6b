// The road extrusion: chains built in code, strips, wires and object placements taken by
// recording receivers and checked against hand-worked geometry.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "scenery/formats/road_extrude.h"
#include "tests/scenery/formats/extrude_recorder.h"

namespace {

using pt3 = std::array<float, 3>;

// One chain of `type` along `pts` (at least two), filled in as the tile loader fills it.
void rx_chain(RoadData* rd, int type, const std::vector<pt3>& pts) {
  const int node = static_cast<int>(rd->building_junctions.size());
  RoadChain_t* c = nullptr;
  if (node == 0) {
    const int counts[1][1] = {{0}};
    rd->Preallocate(0, counts);
  }
  // Grow by hand: two new junctions and one more slot for every chain.
  RoadJunction_t* a = new RoadJunction_t;
  RoadJunction_t* b = new RoadJunction_t;
  rd->building_junctions.push_back(a);
  rd->building_junctions.push_back(b);
  a->id = static_cast<int>(rd->building_junctions.size()) - 2;
  b->id = a->id + 1;
  std::vector<RoadChain_t>& bucket = rd->final_chains[0][0];
  bucket.reserve(64);  // junction lists point into it
  bucket.emplace_back();
  c = rd->AddSimpleSegmentDirect(0, 0, static_cast<int>(bucket.size()) - 1, type, a->id, b->id,
                                 pts.front().data(), pts.back().data());
  ASSERT_NE(c, nullptr);
  std::vector<float> shape;
  for (size_t i = 1; i + 1 < pts.size(); ++i) shape.insert(shape.end(), pts[i].begin(), pts[i].end());
  rd->AddShapePointVectorAndClear(c, shape);
}

// A road type on texture index `tex` of `width` and `length` with one full-width strip.
RoadType rx_type(int tex, float width, float length) {
  RoadType rt;
  rt.tex_index = tex;
  rt.width = width;
  rt.length = length;
  SegPart sp;
  sp.dx[0] = 0.0f;
  sp.dx[1] = 1.0f;
  sp.s[0] = 0.0f;
  sp.s[1] = 1.0f;
  sp.lod_near = 0.0f;
  sp.lod_far = 4000.0f;
  rt.segments.push_back(sp);
  return rt;
}

struct rx_run_struct {
  extrude_recorder_class geo;
  extrude_obj_recorder_class obj;
};

int kRxRef2;  // the second object reference, by address

rx_run_struct rx_run(const RoadData& rd, const RoadDef_t& def, int tex) {
  rx_run_struct r;
  rd.ExtrudeArea(tex, def, 0, 0, extrude_recorder_class::Receive, extrude_obj_recorder_class::Receive,
                 &r.geo, &r.obj, &kRxRef2);
  return r;
}

// Headings in degrees need the unit factor the start-up sets.
class RoadExtrude : public ::testing::Test {
 protected:
  RoadExtrude() : saved_(con) { con.radtodeg = static_cast<float>(180.0 / M_PI); }
  ~RoadExtrude() override { con = saved_; }
  con_struct saved_;
};

void rx_expect_vertex(const extrude_call_struct& c, int i, float x, float y, float z) {
  SCOPED_TRACE(testing::Message() << "vertex " << i);
  EXPECT_NEAR(c.xyz[3 * i + 0], x, 1e-4);
  EXPECT_NEAR(c.xyz[3 * i + 1], y, 1e-4);
  EXPECT_NEAR(c.xyz[3 * i + 2], z, 1e-4);
}

TEST_F(RoadExtrude, StripCrossSections) {
  RoadDef_t def;
  def.texes = {1844};
  def.road_types[1] = rx_type(0, 10.0f, 50.0f);
  const struct {
    const char* name;
    std::vector<pt3> pts;
    std::vector<pt3> edges;  // first then second edge of each point
  } cases[] = {
      // Northward (-z): the first edge (fraction 0) lies on the right, +x.
      {"no shape points", {{0, 0, 0}, {0, 0, -100}}, {{5, 0, 0}, {-5, 0, 0}, {5, 0, -100}, {-5, 0, -100}}},
      {"straight interior point",
       {{0, 0, 0}, {0, 0, -50}, {0, 0, -100}},
       {{5, 0, 0}, {-5, 0, 0}, {5, 0, -50}, {-5, 0, -50}, {5, 0, -100}, {-5, 0, -100}}},
      // North, then east: the corner's edges are 5 m from both centre lines.
      {"right-angle corner",
       {{0, 0, 0}, {0, 0, -100}, {100, 0, -100}},
       {{5, 0, 0}, {-5, 0, 0}, {5, 0, -95}, {-5, 0, -105}, {100, 0, -95}, {100, 0, -105}}},
      // Heights come from the points; both edges at the point's height.
      {"sloped", {{0, 2, 0}, {10, 7, 0}}, {{10 * 0, 2, 5}, {0, 2, -5}, {10, 7, 5}, {10, 7, -5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoadData rd;
    rx_chain(&rd, 1, c.pts);
    const rx_run_struct r = rx_run(rd, def, 0);
    ASSERT_EQ(r.geo.codes(), (std::vector<int>{kExtrudeBeginObj, kExtrudeQuadStrip, kExtrudeEndObj}));
    const extrude_call_struct& strip = r.geo.calls[1];
    ASSERT_EQ(strip.count, int(2 * c.pts.size()));
    for (size_t i = 0; i < c.edges.size(); ++i)
      rx_expect_vertex(strip, int(i), c.edges[i][0], c.edges[i][1], c.edges[i][2]);
    EXPECT_EQ(strip.near_lod, 0.0f);
    EXPECT_EQ(strip.far_lod, 4000.0f);
    EXPECT_TRUE(r.obj.calls.empty());
  }
}

TEST_F(RoadExtrude, StripFractionsHeightsAndTextureCoordinates) {
  RoadDef_t def;
  def.texes = {1844};
  RoadType rt = rx_type(0, 8.0f, 10.0f);
  rt.segments[0] = SegPart{{-0.5f, 0.75f}, {1.0f, 2.5f}, {0.125f, 0.875f}, 10.0f, 20.0f};
  def.road_types[1] = rt;
  RoadType flat = rt;
  flat.length = 0.0f;  // t stays 0
  def.road_types[2] = flat;
  RoadData rd;
  // Spans of 3-D length 50 (a 3-4-5 slope) and 30.
  rx_chain(&rd, 1, {{0, 0, 0}, {0, 30, -40}, {0, 30, -70}});
  rx_chain(&rd, 2, {{100, 0, 0}, {100, 30, -40}});
  const rx_run_struct r = rx_run(rd, def, 0);
  const auto prims = r.geo.primitives();
  ASSERT_EQ(prims.size(), 2u);
  const extrude_call_struct& s = prims[0];
  // At point 0 the first edge is at x = +4, the second at -4: fraction -0.5 lies 4 m beyond the
  // first edge, 0.75 at -2.
  rx_expect_vertex(s, 0, 8.0f, 1.0f, 0.0f);
  rx_expect_vertex(s, 1, -2.0f, 2.5f, 0.0f);
  rx_expect_vertex(s, 5, -2.0f, 32.5f, -70.0f);
  const float want_t[] = {0.0f, 5.0f, 8.0f};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(s.st[4 * n + 0], 0.125f);
    EXPECT_FLOAT_EQ(s.st[4 * n + 2], 0.875f);
    EXPECT_FLOAT_EQ(s.st[4 * n + 1], want_t[n]);
    EXPECT_FLOAT_EQ(s.st[4 * n + 3], want_t[n]);
  }
  EXPECT_EQ(s.near_lod, 10.0f);
  EXPECT_EQ(s.far_lod, 20.0f);
  for (int n = 0; n < 2; ++n) EXPECT_EQ(prims[1].st[4 * n + 1], 0.0f);

  // Over 10 km t keeps rising by distance / length at every point: no wrap.
  RoadData longer;
  std::vector<pt3> pts;
  for (int i = 0; i <= 100; ++i) pts.push_back({0.0f, 0.0f, -100.0f * i});
  rx_chain(&longer, 1, pts);
  const auto lp = rx_run(longer, def, 0).geo.primitives();
  ASSERT_EQ(lp.size(), 1u);
  for (int n = 1; n <= 100; ++n) ASSERT_NEAR(lp[0].st[4 * n + 1] - lp[0].st[4 * (n - 1) + 1], 10.0f, 1e-3);
  EXPECT_NEAR(lp[0].st[4 * 100 + 1], 1000.0f, 1e-3);
}

TEST_F(RoadExtrude, WiresSagBetweenPoints) {
  RoadDef_t def;
  def.texes = {1844, kRoadWireTexRef};
  RoadType rt = rx_type(0, 10.0f, 10.0f);
  rt.has_wires = true;
  rt.wires.push_back(WireSpec{0.5f, 10.0f, 0.0f, 100.0f, 14816.0f, 5.0f, 6000.0f});
  rt.wires.push_back(WireSpec{1.0f, 10.0f, 1.0f, 100.0f, 14816.0f, 5.0f, 6000.0f});
  def.road_types[1] = rt;

  RoadData two, three;
  rx_chain(&two, 1, {{0, 0, 0}, {0, 4, -100}});
  rx_chain(&three, 1, {{0, 0, 0}, {0, 0, -100}, {0, 0, -200}});
  const auto w2 = rx_run(two, def, 1).geo.primitives();
  ASSERT_EQ(w2.size(), 2u);
  for (const auto& w : w2) {
    EXPECT_EQ(w.code, kExtrudeLineStrip);
    EXPECT_EQ(w.count, 51);
    EXPECT_TRUE(w.st_null);
    EXPECT_EQ(w.near_lod, 5.0f);
    EXPECT_EQ(w.far_lod, 6000.0f);
  }
  // Straight: dy above the line between the points' heights, on the centre line.
  for (int j = 0; j <= 50; ++j) rx_expect_vertex(w2[0], j, 0.0f, 10.0f + 4.0f * j / 50.0f, -2.0f * j);
  // Full droop: anchored at dy above both points, down to the road at mid-span, a parabola. On
  // the left edge (fraction 1), x = -5 for a road running north.
  rx_expect_vertex(w2[1], 0, -5.0f, 10.0f, 0.0f);
  rx_expect_vertex(w2[1], 25, -5.0f, 2.0f, -50.0f);
  rx_expect_vertex(w2[1], 50, -5.0f, 14.0f, -100.0f);
  rx_expect_vertex(w2[1], 10, -5.0f, 0.8f + 10.0f * 0.36f, -20.0f);

  const auto w3 = rx_run(three, def, 1).geo.primitives();
  ASSERT_EQ(w3.size(), 2u);
  EXPECT_EQ(w3[0].count, 101);
  rx_expect_vertex(w3[1], 50, -5.0f, 10.0f, -100.0f);  // every chain point is an anchor
  rx_expect_vertex(w3[1], 75, -5.0f, 0.0f, -150.0f);
}

// Which pass yields what: a type's own texture its strips and objects, the power-line texture the
// wires of every type that has them.
TEST_F(RoadExtrude, PassSelection) {
  RoadDef_t def;
  def.texes = {1844, 1845, kRoadWireTexRef};
  auto make = [](int tex, int id, bool wires) {
    RoadType rt = rx_type(tex, 6.0f, 10.0f);
    rt.segments[0].lod_near = float(id);
    ObjSpec os;
    os.model_index = id;
    rt.objects.push_back(os);
    if (wires) {
      rt.has_wires = true;
      WireSpec w;
      w.lod_near = float(100 + id);
      rt.wires.push_back(w);
    }
    return rt;
  };
  def.road_types[1] = make(0, 1, true);
  def.road_types[2] = make(1, 2, false);
  def.road_types[3] = make(2, 3, true);  // its own texture is the power-line texture
  def.road_types[9] = make(7, 9, false);  // texture index past the list
  RoadType cleared = make(0, 4, true);
  cleared.has_wires = false;  // wires read before its last ROAD_TYPE line
  def.road_types[4] = cleared;
  RoadData rd;
  for (int type : {1, 2, 3, 9, 4, 42}) rx_chain(&rd, type, {{0, 0, 0}, {0, 0, -10}});

  const struct {
    int tex;
    std::vector<float> lods;  // near distance of each primitive, in order
    std::vector<int> models;
  } cases[] = {
      {0, {1, 4}, {1, 1, 4, 4}},
      {1, {2}, {2, 2}},
      {2, {101, 3, 103}, {3, 3}},
      {3, {}, {}},
      {-1, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tex);
    const rx_run_struct r = rx_run(rd, def, c.tex);
    std::vector<float> lods;
    for (const auto& p : r.geo.primitives()) lods.push_back(p.near_lod);
    EXPECT_EQ(lods, c.lods);
    std::vector<int> models;
    for (const auto& o : r.obj.calls) models.push_back(o.model);
    EXPECT_EQ(models, c.models);
  }
}

TEST_F(RoadExtrude, CallOrderAndReferences) {
  RoadDef_t def;
  def.texes = {kRoadWireTexRef};
  RoadType rt = rx_type(0, 6.0f, 10.0f);
  rt.segments.push_back(rt.segments[0]);
  rt.has_wires = true;
  rt.wires.resize(2);
  rt.objects.resize(2);
  rt.objects[0].model_index = 5;
  rt.objects[1].model_index = 6;
  def.road_types[1] = rt;
  RoadData rd;
  rx_chain(&rd, 1, {{0, 0, 0}, {0, 0, -10}});
  rx_chain(&rd, 1, {{50, 0, 0}, {50, 0, -10}});

  // Geometry and objects into one log, to see their order.
  struct log_struct {
    std::vector<int> order;  // codes; 100 + model for an object
    bool refs_ok = true;
  } log;
  static void* const kOther = &kRxRef2;
  rd.ExtrudeArea(
      0, def, 0, 0,
      [](int code, int, const float*, const float*, float, float, void* ref) {
        static_cast<log_struct*>(ref)->order.push_back(code);
      },
      [](double, double, double, double, bool, int obj, void* ref, void* ref2) {
        auto* l = static_cast<log_struct*>(ref);
        l->order.push_back(100 + obj);
        if (ref2 != kOther) l->refs_ok = false;
      },
      &log, &log, kOther);
  const std::vector<int> one = {6, 4, 4, 7, 6, 5, 7, 6, 5, 7, 105, 105, 106, 106};
  std::vector<int> want = one;
  want.insert(want.end(), one.begin(), one.end());
  EXPECT_EQ(log.order, want);
  EXPECT_TRUE(log.refs_ok);

  // The recorder sees its own reference on every call; the markers carry no arrays.
  const rx_run_struct r = rx_run(rd, def, 0);
  for (const auto& c : r.geo.calls) {
    EXPECT_EQ(c.ref, &r.geo);
    if (c.code == kExtrudeBeginObj || c.code == kExtrudeEndObj) {
      EXPECT_EQ(c.count, 0);
      EXPECT_TRUE(c.xyz_null);
      EXPECT_TRUE(c.st_null);
    }
  }
  for (const auto& o : r.obj.calls) {
    EXPECT_EQ(o.ref, &r.obj);
    EXPECT_EQ(o.ref2, &kRxRef2);
  }
}

// Placements along a chain of width 10 running north 100 m, then north-east ~70.7 m; the row's
// lateral line is the centre line (fraction 0.5).
TEST_F(RoadExtrude, ObjectPlacements) {
  const std::vector<pt3> bend = {{0, 0, 0}, {0, 0, -100}, {50, 3, -150}};
  const float span2 = std::sqrt(50.0f * 50 + 3 * 3 + 50 * 50);
  const struct {
    const char* name;
    float dist, offset;
    std::vector<std::array<double, 4>> want;  // x, y, z, heading before rotation
  } cases[] = {
      {"one at every point", 0.0f, 0.0f, {{0, 0, 0, 0}, {0, 0, -100, 22.5}, {50, 3, -150, 45}}},
      {"spaced, one exactly on the bend", 50.0f, 0.0f,
       {{0, 0, 0, 0},
        {0, 0, -50, 0},
        {0, 0, -100, 22.5},
        {50 * 50 / span2, 150 / span2, -100 - 50 * 50 / span2, 45}}},
      {"negative offset lands on the first point", 20.0f, -30.0f,
       {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, -10, 0}, {0, 0, -30, 0}, {0, 0, -50, 0},
        {0, 0, -70, 0}, {0, 0, -90, 0},
        {10 * 50 / span2, 10 * 3 / span2, -100 - 10 * 50 / span2, 45},
        {30 * 50 / span2, 30 * 3 / span2, -100 - 30 * 50 / span2, 45},
        {50 * 50 / span2, 50 * 3 / span2, -100 - 50 * 50 / span2, 45},
        {70 * 50 / span2, 70 * 3 / span2, -100 - 70 * 50 / span2, 45}}},
      {"offset beyond the length", 10.0f, 101.0f + span2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoadDef_t def;
    def.texes = {1844};
    RoadType rt = rx_type(0, 10.0f, 10.0f);
    rt.segments.clear();
    ObjSpec os;
    os.model_index = 12;
    os.dx = 0.5f;
    os.rotation = 10.0;
    os.on_ground = true;
    os.dist = c.dist;
    os.offset = c.offset;
    rt.objects.push_back(os);
    os.on_ground = false;
    os.model_index = 13;
    rt.objects.push_back(os);
    def.road_types[1] = rt;
    RoadData rd;
    rx_chain(&rd, 1, bend);
    const rx_run_struct r = rx_run(rd, def, 0);
    EXPECT_TRUE(r.geo.calls.empty());  // no segment parts, no wires: no geometry
    ASSERT_EQ(r.obj.calls.size(), 2 * c.want.size());
    for (size_t i = 0; i < r.obj.calls.size(); ++i) {
      SCOPED_TRACE(i);
      const extrude_obj_call_struct& o = r.obj.calls[i];
      const auto& w = c.want[i % c.want.size()];
      const bool first_row = i < c.want.size();
      EXPECT_NEAR(o.x, w[0], 1e-3);
      EXPECT_NEAR(o.y, w[1], 1e-3);
      EXPECT_NEAR(o.z, w[2], 1e-3);
      EXPECT_NEAR(o.heading, w[3] + 10.0, 1e-3);
      EXPECT_EQ(o.calc_y, first_row);
      EXPECT_EQ(o.model, first_row ? 12 : 13);
    }
  }
}

// A row spaced far closer than any object could stand is held to its limit per chain.
TEST_F(RoadExtrude, ObjectRowLimit) {
  RoadDef_t def;
  def.texes = {1844};
  RoadType rt = rx_type(0, 10.0f, 10.0f);
  ObjSpec os;
  os.dist = 1.0f / 1024;  // exact in binary
  rt.objects.push_back(os);
  def.road_types[1] = rt;
  RoadData rd;
  rx_chain(&rd, 1, {{0, 0, 0}, {0, 0, -100}});
  rx_chain(&rd, 1, {{0, 0, 0}, {0, 0, -4.0f}});
  const rx_run_struct r = rx_run(rd, def, 0);
  EXPECT_EQ(r.obj.calls.size(), size_t(kRoadMaxObjectsPerRow) + 4096);
}

// Zero-length spans, an exact U-turn, a chain whose ends coincide: every value finite.
TEST_F(RoadExtrude, DegenerateChainsStayFinite) {
  RoadDef_t def;
  def.texes = {kRoadWireTexRef};
  RoadType rt = rx_type(0, 10.0f, 10.0f);
  rt.has_wires = true;
  rt.wires.push_back(WireSpec{0.3f, 5.0f, 0.5f, 0, 0, 0, 1});
  ObjSpec every, spaced;
  every.dx = 0.2f;
  spaced.dx = 0.7f;
  spaced.dist = 3.0f;
  rt.objects = {every, spaced};
  def.road_types[1] = rt;
  const std::vector<std::vector<pt3>> chains = {
      {{0, 0, 0}, {0, 0, 0}},                                     // ends coincide
      {{0, 0, 0}, {0, 0, 0}, {0, 0, -10}},                         // zero first span
      {{0, 0, 0}, {0, 0, -10}, {0, 0, -10}},                       // zero last span
      {{0, 0, 0}, {0, 0, -10}, {0, 0, -10}, {10, 0, -10}},         // zero span at a corner
      {{0, 0, 0}, {0, 0, -100}, {0, 0, 0}},                        // exact U-turn
      {{0, 0, 0}, {0, 0, -100}, {0.001f, 0, 0}},                   // nearly
      {{0, 0, 0}, {1e30f, 0, -1e30f}, {-1e30f, 1e30f, 1e30f}},     // far out
  };
  for (size_t i = 0; i < chains.size(); ++i) {
    SCOPED_TRACE(i);
    RoadData rd;
    rx_chain(&rd, 1, chains[i]);
    const rx_run_struct r = rx_run(rd, def, 0);
    EXPECT_TRUE(extrude_all_finite(r.geo.calls));
    EXPECT_EQ(r.geo.primitives().size(), 2u);
    for (const auto& o : r.obj.calls) {
      EXPECT_TRUE(std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.z));
      EXPECT_TRUE(std::isfinite(o.heading));
    }
  }
  // The U-turn's middle cross-section is square to the incoming span.
  RoadData uturn;
  rx_chain(&uturn, 1, chains[4]);
  const auto strip = rx_run(uturn, def, 0).geo.primitives()[0];
  rx_expect_vertex(strip, 2, 5.0f, 0.0f, -100.0f);
  rx_expect_vertex(strip, 3, -5.0f, 0.0f, -100.0f);
}

// A long chain: one strip of all its points, one wire of 50 per span.
TEST_F(RoadExtrude, LongChain) {
  RoadDef_t def;
  def.texes = {kRoadWireTexRef};
  RoadType rt = rx_type(0, 10.0f, 10.0f);
  rt.has_wires = true;
  rt.wires.resize(1);
  def.road_types[1] = rt;
  std::vector<pt3> pts;
  for (int i = 0; i < 10002; ++i) pts.push_back({float(i % 7), 0.0f, -5.0f * i});
  RoadData rd;
  rx_chain(&rd, 1, pts);
  const auto prims = rx_run(rd, def, 0).geo.primitives();
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_EQ(prims[0].count, 2 * 10002);
  EXPECT_EQ(prims[1].count, 50 * 10001 + 1);
  EXPECT_TRUE(extrude_all_finite(prims));
}

}  // namespace
