// A tile's road network: how its road types look (RoadDef_t, as a ".net" file gives them) and
// where its roads run (RoadData, a graph of junctions joined by chains).
//
// Positions are float triples x, y, z in local metres, y up; headings and buckets use x and z.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

struct Vector2;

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
};

// A polyline of one road type between two junctions. Point 0 is the start junction's location,
// points 1..k the shape points, point k + 1 the end junction's location.
struct RoadChain_t {
  int type = 0;  // key into the tile's RoadDef_t::road_types
  RoadJunction_t* start_node = nullptr;
  RoadJunction_t* end_node = nullptr;
  std::vector<float> shape_points;  // interior x, y, z triples, owned
};

// Size of the chain bucket grid per side.
const int kRoadBucketDim = 1;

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
