// A tile's road network: how its road types look (RoadDef_t, as a ".net" file gives them) and
// where its roads run (RoadData, a graph of junctions joined by chains).
//
// Positions are float triples x, y, z in local metres, y up; headings and buckets use x and z.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenery/formats/extrude_func.h"

// The object receiver of the road extrusion: one call per placed object, with its position
// (local metres), its heading in degrees, whether its height is to come from the ground, its
// model index (-1 for a model that did not load) and the caller's two references, unchanged.
typedef void (*ExtrudeObjFunc_t)(double x, double y, double z, double r, bool calc_y, int obj,
                                 void* ref, void* ref2);

// The look of every road type of a tile, and the textures the strips are drawn with.
// Texture index i names position i of both texes and offsets; texes_lit may be shorter or
// longer, and a missing position there means no lit texture. When the file has wires, the last
// texture index is the power-line texture.
struct RoadDef_t {
  // One textured strip across the road.
  struct SegPart {
    float dx[2] = {0.0f, 0.0f};  // edge positions as fractions of the width: 0 right, 1 left
    float dy[2] = {0.0f, 0.0f};  // edge heights above the road, metres
    float s[2] = {0.0f, 0.0f};   // texture s of the edges, already divided by the scale
    float lod_near = 0.0f;       // view distance limits, metres
    float lod_far = 0.0f;
  };

  // One wire strung along the road.
  struct WireSpec {
    float dx = 0.0f;         // lateral position as a fraction of the width
    float dy = 0.0f;         // height at the attachment points, metres
    float droop_rat = 0.0f;  // mid-span sag as a fraction of dy
    float min_dis = 0.0f;    // metres; not read by any consumer
    float max_dis = 0.0f;    // metres; not read by any consumer
    float lod_near = 0.0f;   // view distance limits, metres
    float lod_far = 0.0f;
  };

  // One object repeated along the road.
  struct ObjSpec {
    int model_index = 0;
    float dx = 0.0f;         // lateral position as a fraction of the width
    bool on_ground = false;  // the placed instance's height is taken from the ground
    double rotation = 0.0;   // degrees added to the road heading
    float dist = 0.0f;       // spacing along a chain, metres; 0 or less: one at every point
    float offset = 0.0f;     // distance of the first placement along the chain, metres
  };

  // A type made by a part line before its ROAD_TYPE line keeps these zero values until then.
  struct RoadType {
    std::vector<SegPart> segments;
    std::vector<WireSpec> wires;
    std::vector<ObjSpec> objects;
    int tex_index = 0;  // position in texes; out of range gives no strips and no objects
    bool has_wires = false;
    float width = 0.0f;   // metres, edges at half the width each side of the chain
    float length = 0.0f;  // metres per texture t unit along the road
    float color[3] = {0.0f, 0.0f, 0.0f};  // map-window colour, 0..1
  };

  std::vector<uint32_t> texes;      // day texture references
  std::vector<uint32_t> texes_lit;  // lit texture references, 0 where none loaded
  std::vector<uint32_t> offsets;    // polygon offset of each texture, as a 32-bit pattern
  std::map<int, RoadType> road_types;

  // Reads the ".net" file at inFile (':' separators) into this definition, emptied first; its
  // textures and objects are found beside it and loaded through the scenery resource door. False,
  // the definition empty, when the file is missing or its header is refused; true otherwise. A
  // missing day texture or object, a texture that does not load and a width of 0 or less are
  // fatal alerts naming the file's folder and the name.
  //
  // With inPreview (an editor only looking at a file the user opened) nothing is fatal: a missing
  // or unloadable day texture, a missing object or a width of 0 or less makes the read return
  // false with the definition empty, the textures it had loaded released again. No alert is
  // raised; the caller warns.
  bool ReadFromDef(const char* inFile, bool inPreview = false);
  // The same over the file's bytes, `inParentDir` being the folder (platform form, with its
  // separator) the names in the file are found from.
  bool ReadFromBytes(const unsigned char* data, long size, const std::string& inParentDir,
                     bool inPreview = false);
  // Empties all four containers; releases no texture and no model.
  void Clear();
};

typedef RoadDef_t::RoadType RoadType;
typedef RoadDef_t::SegPart SegPart;
typedef RoadDef_t::WireSpec WireSpec;
typedef RoadDef_t::ObjSpec ObjSpec;

struct RoadChain_t;

// A network node. Its chains list holds every chain that ends here once per end (a loop twice);
// the chains are not owned.
struct RoadJunction_t {
  int id = 0;
  float location[3] = {0.0f, 0.0f, 0.0f};
  std::vector<RoadChain_t*> chains;

  // Orders chains by the heading each leaves this junction at (a loop under both of its
  // headings). Of two chains leaving at the same heading only the first listed stays.
  void sort_clockwise();
};

// A polyline of one road type between two junctions. Point 0 is the start junction's location,
// points 1..k the shape points, point k + 1 the end junction's location.
struct RoadChain_t {
  int type = 0;  // key into the tile's RoadDef_t::road_types
  RoadJunction_t* start_node = nullptr;
  RoadJunction_t* end_node = nullptr;
  std::vector<float> shape_points;  // interior x, y, z triples, owned

  int shape_count() const { return static_cast<int>(shape_points.size() / 3); }
  // Swaps the ends and reverses the shape points.
  void reverse();
  // Point n: 0 (or less) the start junction, past the shape points the end junction.
  const float* get_nth_pt(int n) const;
  // Point n + 1 minus point n, not normalised.
  void get_nth_dir(int n, float xyz[3]) const;
  // Radians, atan2(dx, dz), of the first leg seen from junc (an end of the chain; force_end takes
  // a loop's end leg); 0 for a junction at neither end.
  float get_heading(const RoadJunction_t* junc, bool force_end) const;
};

// Size of the chain bucket grid per side.
const int kRoadBucketDim = 1;

// The highest node id a graph takes (ids come from tile files: each id up to it costs a table
// entry). 1,048,576; tests lower it.
extern int kRoadMaxNodeId;

// The road graph of one tile. It owns every junction and every working chain: the junctions
// through working_junctions while that set holds any, else through building_junctions.
class RoadData {
 public:
  RoadData() = default;
  ~RoadData();
  // Junction lists point into final_chains, so a copy would share and double-free them.
  RoadData(const RoadData&) = delete;
  RoadData& operator=(const RoadData&) = delete;

  // The finished chains per bucket [x][z], held by value.
  std::vector<RoadChain_t> final_chains[kRoadBucketDim][kRoadBucketDim];
  std::set<RoadChain_t*> working_chains;
  std::set<RoadJunction_t*> working_junctions;
  // Junctions by node id, null where none exists.
  std::vector<RoadJunction_t*> building_junctions;

  // ---- legacy path: segments one by one, then ProcessChains ----
  // Adds a segment from node1 to node2, making the junctions it names; with no_dupes an existing
  // chain between the same two junctions (either way, any type) is returned instead. Null, with
  // nothing added, for a node id below 0 or above kRoadMaxNodeId.
  RoadChain_t* AddSimpleSegment(int type, int node1, int node2, const float xyz1[3],
                                const float xyz2[3], bool no_dupes);
  // Appends count points (x, y, z each) to the chain's shape points.
  void AddShapePoint(RoadChain_t* inChain, int count, const float* xyz);
  // Merges chains through pass-through junctions (inSimplify), files every chain into
  // final_chains and orders every junction. Once per filling.
  void ProcessChains(bool inSimplify, float x1, float x2, float z1, float z2);

  // ---- preallocated path: Preallocate, the segments in their slots, ProcessChainsPreallocated --
  // Empties the graph, makes junctions 1..max_node_id and sizes each bucket to its count. False,
  // nothing made, for a max_node_id below 0 or above kRoadMaxNodeId or a negative count.
  bool Preallocate(int max_node_id, const int num_chains[kRoadBucketDim][kRoadBucketDim]);
  // Fills slot index of bucket [x_bucket][y_bucket]. Null, nothing changed, for a bucket or slot
  // that does not exist or a node without a junction (0 or past max_node_id).
  RoadChain_t* AddSimpleSegmentDirect(int x_bucket, int y_bucket, int index, int type, int node1,
                                      int node2, const float xyz1[3], const float xyz2[3]);
  // Exchanges the chain's shape points with ioVec: the chain takes them without a copy.
  void AddShapePointVectorAndClear(RoadChain_t* inChain, std::vector<float>& ioVec);
  // Orders every junction.
  void ProcessChainsPreallocated();

  // Empties the graph and releases everything it owns. Harmless on an empty graph.
  void Clear();

  // Hands the chains of bucket [x_bucket][y_bucket] that use texture index tex_index of defs to
  // the receivers: per chain the strips of its road type, then (in the power-line texture's pass)
  // its wires, then its objects. Chains without both junctions are skipped.
  void ExtrudeArea(int tex_index, const RoadDef_t& defs, int x_bucket, int y_bucket,
                   ExtrudeFunc_t func, ExtrudeObjFunc_t objFunc, void* ref, void* objRef,
                   void* objRef2) const;

 private:
  void MakeShapePoints();
  void BucketAll(float x1, float x2, float z1, float z2);
};

// Releases what the graph owns; the chains in final_chains go with their lists.
inline RoadData::~RoadData() {
  for (RoadChain_t* chain : working_chains) delete chain;
  if (!working_junctions.empty()) {
    for (RoadJunction_t* junc : working_junctions) delete junc;
  } else {
    for (RoadJunction_t* junc : building_junctions) delete junc;
  }
}
