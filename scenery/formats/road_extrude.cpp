// Road networks: the ".net" definition reader, the chain graph of a tile and the extrusion of its
// chains into textured strips, sagging wires and object placements.
//
// Sections:
//   1. the definition reader (RoadDef_t) and the heading functions
//   2. the chain graph: chains, junctions, the legacy and the preallocated fillings
//   3. the extrusion (RoadData::ExtrudeArea)
//
// A tile's roads come from two files: its ".net" definition says how each road type looks, the
// tile's road records say where chains of those types run. Both come from scenery packages, so
// every id, index and count taken from them is checked before it is used, and the geometry stays
// finite whatever numbers the definition holds.
#include "scenery/formats/road_extrude.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

#include "core/alert.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/geometry.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"

int kRoadMaxNodeId = 1048576;

namespace {

const char* const kSource = "road_extrude";

// The only definition version read, and the texture loading arguments of a road texture: an
// automatic reference from 1844, shared by path, with alpha.
const int kRoadDefVersions[] = {800, 0};
const int kTexLoadAuto = -100;
const int kTexFirstAutoRef = 1844;
const int kTexFilterAlpha = -114;

// What a wire carries beside its file values: min_dis in metres, max_dis in nautical miles.
const float kWireMinDisM = 100.0f;
const float kWireMaxDisNm = 8.0f;

}  // namespace

// ================================================================================================
// 1. The definition reader
// ================================================================================================

void RoadDef_t::Clear() {
  road_types.clear();
  texes.clear();
  texes_lit.clear();
  offsets.clear();
}

bool RoadDef_t::ReadFromDef(const char* inFile, bool inPreview) {
  Clear();
  std::string file = inFile ? inFile : "";
  set_dir_chars(&file);
  std::string path = file;
  strip_to_path(&path);
  XMappedFile mapped(file, nullptr);
  if (!mapped.ok()) return false;
  return ReadFromBytes(mapped.begin(), mapped.size(), path, inPreview);
}

bool RoadDef_t::ReadFromBytes(const unsigned char* data, long size,
                              const std::string& inParentDir, bool inPreview) {
  Clear();
  int c = 0, c_max = 0;
  if (data == nullptr || size <= 0 || size > INT32_MAX) return false;
  if (MAP_check_bytes_text_typed(data, size, &c, &c_max, kRoadDefVersions, "ROADS", nullptr) == 0)
    return false;

  const std::string& path = inParentDir;
  std::string app_conv = app_path;
  set_dir_chars(&app_conv);
  scn_res_class& res = SCN_res();

  bool has_wires = false;
  int cur_type = 0;
  float scale = 1.0f;
  std::string name, found;

  // A fatal alert ends the program; should one come back (an alert window already open), the read
  // is refused whole rather than left half made. A preview refuses it silently and gives back
  // the textures it took (a reference shared by two lines only once).
  auto fatal = [this, inPreview, &res](const std::string& l1, const std::string& l2,
                                       const std::string& l3, const std::string& l4, int line) {
    if (inPreview) {
      std::set<uint32_t> taken(texes.begin(), texes.end());
      taken.insert(texes_lit.begin(), texes_lit.end());
      for (uint32_t ref : taken)
        if (ref != 0) res.unload_texture(static_cast<int>(ref));
    } else {
      __MACIBM_alert(0, l1, l2, l3, l4, ALERT_FATAL, kSource, line);
    }
    Clear();
    return false;
  };

  while (TXT_MAP_continue(data, c, c_max)) {
    if (TXT_MAP_str_match_space(data, &c, c_max, "TEXTURE", 0)) {
      offsets.push_back(static_cast<uint32_t>(TXT_MAP_int_scan(data, &c, c_max)));
      TXT_MAP_str_scan_space(data, &c, c_max, &name);
      res.locate_secondary(ZAD_RES_TEXTURE, ZAD_RES_NETWORK, path, name, true, found);
      if (found.empty())
        return fatal("Error, could not locate image for terrain", "", path, name, __LINE__);
      // The simulator requires its road textures; a preview takes a failed load as a refusal.
      const int ref = res.load_texture(inPreview ? 0 : 1, kTexLoadAuto, kTexFirstAutoRef,
                                       kTexFilterAlpha, found);
      if (ref == 0)
        return fatal("Error, could not load image for terrain", path, name, found, __LINE__);
      texes.push_back(static_cast<uint32_t>(ref));
    } else if (TXT_MAP_str_match_space(data, &c, c_max, "SCALE", 0)) {
      scale = TXT_MAP_flt_scan(data, &c, c_max);
      // Dividing by 0 would put infinite texture coordinates into the draw lists.
      if (scale == 0.0f)
        xer << "Road network " << path << ": SCALE 0, texture s of later segments left unscaled\n";
    } else if (TXT_MAP_str_match_space(data, &c, c_max, "TEXTURE_LIT", 0)) {
      TXT_MAP_str_scan_space(data, &c, c_max, &name);
      res.locate_secondary(ZAD_RES_TEXTURE, ZAD_RES_NETWORK, path, name, true, found);
      int ref = 0;
      if (!found.empty())
        ref = res.load_texture(0, kTexLoadAuto, kTexFirstAutoRef, kTexFilterAlpha, found);
      texes_lit.push_back(static_cast<uint32_t>(ref));
    } else if (TXT_MAP_str_match_space(data, &c, c_max, "ROAD_TYPE", 0)) {
      cur_type = TXT_MAP_int_scan(data, &c, c_max);
      RoadType& rt = road_types[cur_type];
      rt.width = TXT_MAP_flt_scan(data, &c, c_max);
      if (rt.width <= 0.0f) return fatal("Road segment not greater than 0!", "", "", "", __LINE__);
      rt.length = TXT_MAP_flt_scan(data, &c, c_max);
      rt.tex_index = TXT_MAP_int_scan(data, &c, c_max);
      for (float& comp : rt.color) comp = TXT_MAP_flt_scan(data, &c, c_max);
      rt.has_wires = false;
      // t advances by distance / length; such a type keeps t at 0 instead.
      if (!(rt.length > 0.0f))
        xer << "Road network " << path << ": road type " << cur_type
            << " has a length of 0 or less, its texture t stays 0\n";
    } else if (TXT_MAP_str_match_space(data, &c, c_max, "SEGMENT", 0)) {
      RoadType& rt = road_types[cur_type];
      rt.segments.emplace_back();
      SegPart& sp = rt.segments.back();
      sp.lod_near = TXT_MAP_flt_scan(data, &c, c_max);
      sp.lod_far = TXT_MAP_flt_scan(data, &c, c_max);
      for (int e = 0; e < 2; ++e) {
        sp.dx[e] = TXT_MAP_flt_scan(data, &c, c_max);
        sp.dy[e] = TXT_MAP_flt_scan(data, &c, c_max);
        sp.s[e] = TXT_MAP_flt_scan(data, &c, c_max);
      }
      if (scale != 1.0f && scale != 0.0f) {
        sp.s[0] /= scale;
        sp.s[1] /= scale;
      }
    } else if (TXT_MAP_str_match_space(data, &c, c_max, "WIRE", 0)) {
      has_wires = true;
      RoadType& rt = road_types[cur_type];
      rt.wires.emplace_back();
      WireSpec& w = rt.wires.back();
      w.lod_near = TXT_MAP_flt_scan(data, &c, c_max);
      w.lod_far = TXT_MAP_flt_scan(data, &c, c_max);
      w.dx = TXT_MAP_flt_scan(data, &c, c_max);
      w.dy = TXT_MAP_flt_scan(data, &c, c_max);
      w.droop_rat = TXT_MAP_flt_scan(data, &c, c_max);
      w.min_dis = kWireMinDisM;
      w.max_dis = kWireMaxDisNm * con.nmtomtrs;
      rt.has_wires = true;
    } else if (TXT_MAP_str_match_space(data, &c, c_max, "OBJECT", 0)) {
      RoadType& rt = road_types[cur_type];
      rt.objects.emplace_back();
      TXT_MAP_str_scan_space(data, &c, c_max, &name);
      res.locate_secondary(ZAD_RES_OBJECT, ZAD_RES_NETWORK, path, name, true, found);
      // The object loader takes paths below the program folder. A found path that does not
      // begin with it (another spelling of the folder, a link) cannot be cut to one, so it counts
      // as not found rather than cutting an unrelated prefix off.
      if (found.empty() || found.compare(0, app_conv.size(), app_conv) != 0)
        return fatal("Unable to locate object definition", "", "", name, __LINE__);
      ObjSpec& os = rt.objects.back();
      os.model_index = res.build_obs(found.substr(app_conv.size()), 1, 0);
      os.dx = TXT_MAP_flt_scan(data, &c, c_max);
      os.rotation = TXT_MAP_flt_scan(data, &c, c_max);
      os.on_ground = TXT_MAP_int_scan(data, &c, c_max) > 0;
      os.dist = TXT_MAP_flt_scan(data, &c, c_max);
      os.offset = TXT_MAP_flt_scan(data, &c, c_max);
    } else {
      TXT_MAP_str_scan_eoln(data, &c, c_max, nullptr);
    }
  }

  if (has_wires) {
    offsets.push_back(0);
    if (!texes_lit.empty()) texes_lit.push_back(0);
    texes.push_back(kRoadWireTexRef);
  }
  return true;
}

float heading_from_one_dir(Vector2& dir) {
  // -0.0 for a zero z, so the zero vector gives atan2(0, -0) = 180 degrees.
  return static_cast<float>(std::atan2(dir.dx, -dir.dy) * con.radtodeg);
}

float heading_from_two_dirs(Vector2& dir1, Vector2& dir2) {
  Vector2 sum = dir1;
  sum += dir2;
  return heading_from_one_dir(sum);
}

// ================================================================================================
// 2. The chain graph
// ================================================================================================

void RoadChain_t::reverse() {
  std::swap(start_node, end_node);
  const int k = shape_count();
  for (int i = 0; i < k / 2; ++i)
    for (int a = 0; a < 3; ++a) std::swap(shape_points[3 * i + a], shape_points[3 * (k - 1 - i) + a]);
}

const float* RoadChain_t::get_nth_pt(int n) const {
  if (n <= 0) return start_node->location;
  if (n > shape_count()) return end_node->location;
  return &shape_points[3 * (n - 1)];
}

void RoadChain_t::get_nth_dir(int n, float xyz[3]) const {
  const float* p = get_nth_pt(n);
  const float* q = get_nth_pt(n + 1);
  for (int a = 0; a < 3; ++a) xyz[a] = q[a] - p[a];
}

float RoadChain_t::get_heading(const RoadJunction_t* junc, bool force_end) const {
  const float* from;
  const float* to;
  const int k = shape_count();
  if (junc == start_node && !force_end) {
    from = start_node->location;
    to = k > 0 ? &shape_points[0] : end_node->location;
  } else if (junc == end_node) {
    from = end_node->location;
    to = k > 0 ? &shape_points[3 * (k - 1)] : start_node->location;
  } else {
    return 0.0f;
  }
  return static_cast<float>(std::atan2(double(to[0]) - from[0], double(to[2]) - from[2]));
}

void RoadJunction_t::sort_clockwise() {
  std::map<float, RoadChain_t*> sorted_chains;
  std::vector<RoadChain_t*> doubles;
  // A heading of a non-finite location would break the ordering; it files under 0.
  auto add = [&sorted_chains](float heading, RoadChain_t* c) {
    if (std::isnan(heading)) heading = 0.0f;
    sorted_chains.emplace(heading, c);
  };
  for (RoadChain_t* c : chains) {
    if (std::find(doubles.begin(), doubles.end(), c) != doubles.end()) continue;
    if (c->start_node == this && c->end_node == this) {
      add(c->get_heading(this, false), c);
      add(c->get_heading(this, true), c);
      doubles.push_back(c);
    } else if (c->start_node == this || c->end_node == this) {
      add(c->get_heading(this, false), c);
    }
  }
  chains.clear();
  for (const auto& entry : sorted_chains) chains.push_back(entry.second);
}

RoadChain_t* RoadData::AddSimpleSegment(int type, int node1, int node2, const float xyz1[3],
                                        const float xyz2[3], bool no_dupes) {
  // Ids index the id table directly: a refused id asks for no table at all.
  if (node1 < 0 || node2 < 0 || node1 > kRoadMaxNodeId || node2 > kRoadMaxNodeId) return nullptr;
  const size_t need = static_cast<size_t>(std::max(node1, node2)) + 1;
  if (building_junctions.size() < need) building_junctions.resize(need, nullptr);

  RoadJunction_t* ends[2];
  const int ids[2] = {node1, node2};
  const float* locs[2] = {xyz1, xyz2};
  for (int e = 0; e < 2; ++e) {
    RoadJunction_t*& slot = building_junctions[ids[e]];
    if (slot == nullptr) {
      slot = new RoadJunction_t;
      slot->id = ids[e];
      std::copy(locs[e], locs[e] + 3, slot->location);
      working_junctions.insert(slot);
    }
    ends[e] = slot;
  }
  if (no_dupes) {
    for (RoadChain_t* c : ends[1]->chains)
      if ((c->start_node == ends[0] && c->end_node == ends[1]) ||
          (c->start_node == ends[1] && c->end_node == ends[0]))
        return c;
  }
  RoadChain_t* chain = new RoadChain_t;
  chain->type = type;
  chain->start_node = ends[0];
  chain->end_node = ends[1];
  ends[0]->chains.push_back(chain);
  ends[1]->chains.push_back(chain);
  working_chains.insert(chain);
  return chain;
}

void RoadData::AddShapePoint(RoadChain_t* inChain, int count, const float* xyz) {
  if (inChain == nullptr || xyz == nullptr || count <= 0) return;
  inChain->shape_points.insert(inChain->shape_points.end(), xyz, xyz + 3 * size_t(count));
}

void RoadData::ProcessChains(bool inSimplify, float x1, float x2, float z1, float z2) {
  if (inSimplify) MakeShapePoints();
  BucketAll(x1, x2, z1, z2);
  building_junctions.clear();
  for (RoadChain_t* c : working_chains) delete c;
  working_chains.clear();
  for (int bx = 0; bx < kRoadBucketDim; ++bx)
    for (int bz = 0; bz < kRoadBucketDim; ++bz)
      for (RoadJunction_t* j : working_junctions) j->sort_clockwise();
}

namespace {

// The work of joining chain `a` (to end at me) with chain `b` (to start at me) by appending b's
// points to a: the points reversed, plus those appended.
size_t join_cost(const RoadChain_t* a, const RoadChain_t* b, const RoadJunction_t* me) {
  size_t cost = b->shape_points.size();
  if (a->end_node != me) cost += a->shape_points.size();
  if (b->start_node != me) cost += b->shape_points.size();
  return cost;
}

}  // namespace

void RoadData::MakeShapePoints() {
  for (RoadJunction_t* me : working_junctions) {
    if (me->chains.size() != 2) continue;
    RoadChain_t* sc = me->chains[0];
    RoadChain_t* ec = me->chains[1];
    if (sc == ec || sc->type != ec->type) continue;
    if (sc->start_node == sc->end_node || ec->start_node == ec->end_node) continue;
    // Either chain may survive: the polyline is the same. The cheaper join keeps a long run of
    // pass-through junctions linear, as the merged chain grows at either of its ends.
    if (join_cost(ec, sc, me) < join_cost(sc, ec, me)) std::swap(sc, ec);
    if (sc->end_node != me) sc->reverse();
    if (ec->start_node != me) ec->reverse();
    RoadJunction_t* ej = ec->end_node;
    sc->shape_points.insert(sc->shape_points.end(), me->location, me->location + 3);
    sc->shape_points.insert(sc->shape_points.end(), ec->shape_points.begin(),
                            ec->shape_points.end());
    me->chains.clear();
    auto it = std::find(ej->chains.begin(), ej->chains.end(), ec);
    if (it != ej->chains.end()) ej->chains.erase(it);
    ej->chains.push_back(sc);
    sc->end_node = ej;
    working_chains.erase(ec);
    delete ec;
  }
  for (auto it = working_junctions.begin(); it != working_junctions.end();) {
    if ((*it)->chains.empty()) {
      delete *it;
      it = working_junctions.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

// Bucket index along one axis of a start coordinate between two bounds; 0 for a ratio that is not
// finite (equal bounds), limited to the grid.
int bucket_index(float v, float lo, float hi) {
  const double f = (double(v) - lo) / (double(hi) - lo) + 0.5;
  if (!std::isfinite(f) || f < 0.0) return 0;
  if (f >= kRoadBucketDim) return kRoadBucketDim - 1;
  return static_cast<int>(f);
}

}  // namespace

void RoadData::BucketAll(float x1, float x2, float z1, float z2) {
  int chain_counts[kRoadBucketDim][kRoadBucketDim] = {};
  auto bucket_of = [&](const RoadChain_t* c, int* ix, int* iz) {
    *ix = bucket_index(c->start_node->location[0], x1, x2);
    *iz = bucket_index(c->start_node->location[2], z1, z2);
  };
  int ix, iz;
  for (RoadChain_t* c : working_chains) {
    bucket_of(c, &ix, &iz);
    ++chain_counts[ix][iz];
  }
  for (int bx = 0; bx < kRoadBucketDim; ++bx)
    for (int bz = 0; bz < kRoadBucketDim; ++bz) {
      final_chains[bx][bz].clear();
      final_chains[bx][bz].resize(chain_counts[bx][bz]);
      chain_counts[bx][bz] = 0;
    }
  std::unordered_map<RoadChain_t*, RoadChain_t*> ptr_migrate;
  ptr_migrate.reserve(working_chains.size());
  for (RoadChain_t* c : working_chains) {
    bucket_of(c, &ix, &iz);
    RoadChain_t& slot = final_chains[ix][iz][chain_counts[ix][iz]++];
    slot = *c;
    ptr_migrate[c] = &slot;
  }
  // Every junction entry must be a working chain. One that is not (a second processing without
  // Clear) would be left pointing at nothing: it is dropped, after one message for the whole
  // graph rather than a dialog per entry.
  bool reported = false;
  for (RoadJunction_t* j : working_junctions) {
    size_t kept = 0;
    for (RoadChain_t* entry : j->chains) {
      auto it = ptr_migrate.find(entry);
      if (it == ptr_migrate.end()) {
        if (!reported) {
          __MACIBM_alert(0, "Topology error in chains", "", "", "", ALERT_WARN, kSource, __LINE__);
          reported = true;
        }
        continue;
      }
      j->chains[kept++] = it->second;
    }
    j->chains.resize(kept);
  }
}

bool RoadData::Preallocate(int max_node_id, const int num_chains[kRoadBucketDim][kRoadBucketDim]) {
  if (max_node_id < 0 || max_node_id > kRoadMaxNodeId) return false;
  for (int bx = 0; bx < kRoadBucketDim; ++bx)
    for (int bz = 0; bz < kRoadBucketDim; ++bz)
      if (num_chains[bx][bz] < 0) return false;
  Clear();
  building_junctions.assign(static_cast<size_t>(max_node_id) + 1, nullptr);
  for (int n = 1; n <= max_node_id; ++n) {
    RoadJunction_t* j = new RoadJunction_t;
    j->id = n;
    building_junctions[n] = j;
  }
  for (int bx = 0; bx < kRoadBucketDim; ++bx)
    for (int bz = 0; bz < kRoadBucketDim; ++bz) final_chains[bx][bz].resize(num_chains[bx][bz]);
  return true;
}

RoadChain_t* RoadData::AddSimpleSegmentDirect(int x_bucket, int y_bucket, int index, int type,
                                              int node1, int node2, const float xyz1[3],
                                              const float xyz2[3]) {
  if (x_bucket < 0 || x_bucket >= kRoadBucketDim || y_bucket < 0 || y_bucket >= kRoadBucketDim)
    return nullptr;
  std::vector<RoadChain_t>& bucket = final_chains[x_bucket][y_bucket];
  if (index < 0 || static_cast<size_t>(index) >= bucket.size()) return nullptr;
  const int n = static_cast<int>(building_junctions.size());
  if (node1 <= 0 || node2 <= 0 || node1 >= n || node2 >= n) return nullptr;
  RoadJunction_t* j1 = building_junctions[node1];
  RoadJunction_t* j2 = building_junctions[node2];
  if (j1 == nullptr || j2 == nullptr) return nullptr;
  if (j1->chains.empty()) std::copy(xyz1, xyz1 + 3, j1->location);
  if (j2->chains.empty()) std::copy(xyz2, xyz2 + 3, j2->location);
  RoadChain_t* c = &bucket[index];
  c->start_node = j1;
  c->end_node = j2;
  c->type = type;
  j1->chains.push_back(c);
  j2->chains.push_back(c);
  return c;
}

void RoadData::AddShapePointVectorAndClear(RoadChain_t* inChain, std::vector<float>& ioVec) {
  if (inChain == nullptr || &inChain->shape_points == &ioVec) return;
  inChain->shape_points.swap(ioVec);
}

void RoadData::ProcessChainsPreallocated() {
  for (int bx = 0; bx < kRoadBucketDim; ++bx)
    for (int bz = 0; bz < kRoadBucketDim; ++bz)
      for (RoadJunction_t* j : building_junctions)
        if (j != nullptr) j->sort_clockwise();
}

void RoadData::Clear() {
  for (int bx = 0; bx < kRoadBucketDim; ++bx)
    for (int bz = 0; bz < kRoadBucketDim; ++bz) {
      final_chains[bx][bz].clear();
      final_chains[bx][bz].shrink_to_fit();
    }
  if (!working_junctions.empty()) {
    for (RoadJunction_t* j : working_junctions) delete j;
  } else {
    for (RoadJunction_t* j : building_junctions) delete j;
  }
  for (RoadChain_t* c : working_chains) delete c;
  working_chains.clear();
  working_junctions.clear();
  building_junctions.clear();
}

// ================================================================================================
// 3. The extrusion
// ================================================================================================

namespace {

// Geometry leaves as floats. Absurd definition values (widths or fractions near the float
// limit) stay finite: a value past the float range is held at its end.
inline float narrow(double v) {
  if (std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
  if (v > 0.0) return FLT_MAX;
  if (v < 0.0) return -FLT_MAX;
  return 0.0f;  // NaN
}

double dist3(const double a[3], const double b[3]) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct point3d_struct {
  double v[3];
};

// The working storage of one ExtrudeArea call, sized for the longest chain and reused.
struct extrude_work_struct {
  std::vector<point3d_struct> pts;
  std::vector<Vector2> dirs;
  std::vector<float> final_pts;  // per point: first edge x, y, z, second edge x, y, z
  std::vector<double> ts;        // texture t per point
  std::vector<float> local_pts;
  std::vector<float> final_sts;
  std::vector<double> span_len;  // object line
};

// The point at lateral fraction f of cross-section n.
void lateral_point(const std::vector<float>& fp, int n, double f, double out[3]) {
  const float* e = &fp[6 * n];
  for (int a = 0; a < 3; ++a) out[a] = double(e[a]) + f * (double(e[3 + a]) - e[a]);
}

// The cross-section table of the chain's points (pts and dirs filled) for half widths dw0, dw1.
void make_cross_sections(extrude_work_struct& w, int num_pts, double dw0, double dw1) {
  const double dws[2] = {dw0, dw1};
  w.final_pts.resize(6 * size_t(num_pts));
  const int num_segs = num_pts - 1;
  for (int n = 0; n < num_pts; ++n) {
    const double* p = w.pts[n].v;
    float* out = &w.final_pts[6 * size_t(n)];
    auto set_square = [&](const Vector2& d) {
      // Perpendicular of (dx, dz) is (dz, -dx).
      for (int side = 0; side < 2; ++side) {
        out[3 * side + 0] = narrow(p[0] + dws[side] * d.dy);
        out[3 * side + 1] = narrow(p[1]);
        out[3 * side + 2] = narrow(p[2] - dws[side] * d.dx);
      }
    };
    if (n == 0) {
      set_square(w.dirs[0]);
      continue;
    }
    if (n == num_pts - 1) {
      set_square(w.dirs[num_segs - 1]);
      continue;
    }
    const Vector2& da = w.dirs[n - 1];
    const Vector2& db = w.dirs[n];
    const double dot = da.dx * db.dx + da.dy * db.dy;
    // The bisector: the normalised sum of both perpendiculars.
    Vector2 bis(da.dy + db.dy, -da.dx - db.dx);
    bis.normalize();
    if (dot <= -1.0) {
      // Exactly back the way it came: square to the incoming span, as at a chain end.
      set_square(da);
    } else if (dot > 0.9) {
      for (int side = 0; side < 2; ++side) {
        out[3 * side + 0] = narrow(p[0] + dws[side] * bis.dx);
        out[3 * side + 1] = narrow(p[1]);
        out[3 * side + 2] = narrow(p[2] + dws[side] * bis.dy);
      }
    } else {
      // Each edge where the two spans' offset lines cross: p + w·perp_a + s·da = p + w·perp_b +
      // u·db, solved for s.
      const double cross = da.dx * db.dy - da.dy * db.dx;
      for (int side = 0; side < 2; ++side) {
        const double ox = dws[side] * (da.dy - db.dy);  // offset_a - offset_b, x
        const double oz = dws[side] * (db.dx - da.dx);  // offset_a - offset_b, z
        double ex, ez;
        if (cross != 0.0) {
          // s·da - u·db = offset_b - offset_a.
          const double s = ((-ox) * db.dy - (-oz) * db.dx) / cross;
          ex = p[0] + dws[side] * da.dy + s * da.dx;
          ez = p[2] - dws[side] * da.dx + s * da.dy;
        } else {
          // Parallel offset lines (a zero-length span beside the point): the bisector's edge.
          ex = p[0] + dws[side] * bis.dx;
          ez = p[2] + dws[side] * bis.dy;
        }
        out[3 * side + 0] = narrow(ex);
        out[3 * side + 1] = narrow(p[1]);
        out[3 * side + 2] = narrow(ez);
      }
    }
  }
}

}  // namespace

void RoadData::ExtrudeArea(int tex_index, const RoadDef_t& defs, int x_bucket, int y_bucket,
                           ExtrudeFunc_t func, ExtrudeObjFunc_t objFunc, void* ref, void* objRef,
                           void* objRef2) const {
  if (tex_index < 0 || static_cast<size_t>(tex_index) >= defs.texes.size()) return;
  if (x_bucket < 0 || x_bucket >= kRoadBucketDim || y_bucket < 0 || y_bucket >= kRoadBucketDim)
    return;
  const bool wire_pass = defs.texes[tex_index] == kRoadWireTexRef;
  extrude_work_struct w;
  bool dropped_logged = false;

  for (const RoadChain_t& chain : final_chains[x_bucket][y_bucket]) {
    if (chain.start_node == nullptr || chain.end_node == nullptr) continue;
    auto type_it = defs.road_types.find(chain.type);
    if (type_it == defs.road_types.end()) continue;
    const RoadType& rt = type_it->second;
    const bool own = rt.tex_index == tex_index;
    if (!own && !(rt.has_wires && wire_pass)) continue;

    // Centre line.
    const int num_pts = chain.shape_count() + 2;
    const int num_segs = num_pts - 1;
    w.pts.resize(num_pts);
    w.dirs.resize(num_segs);
    for (int n = 0; n < num_pts; ++n) {
      const float* p = chain.get_nth_pt(n);
      for (int a = 0; a < 3; ++a) w.pts[n].v[a] = p[a];
    }
    for (int n = 0; n < num_segs; ++n) {
      float d[3];
      chain.get_nth_dir(n, d);
      w.dirs[n] = Vector2(d[0], d[2]);
      w.dirs[n].normalize();
    }
    make_cross_sections(w, num_pts, -0.5 * double(rt.width), 0.5 * double(rt.width));

    // Segment strips.
    if (own && !rt.segments.empty()) {
      w.ts.resize(num_pts);
      w.ts[0] = 0.0;
      const bool t_runs = rt.length > 0.0f;
      for (int n = 1; n < num_pts; ++n)
        w.ts[n] = w.ts[n - 1] + (t_runs ? dist3(w.pts[n - 1].v, w.pts[n].v) / rt.length : 0.0);
      func(kExtrudeBeginObj, 0, nullptr, nullptr, 0.0f, -1.0f, ref);
      w.local_pts.resize(6 * size_t(num_pts));
      w.final_sts.resize(4 * size_t(num_pts));
      for (const SegPart& sp : rt.segments) {
        for (int n = 0; n < num_pts; ++n) {
          const float t = narrow(w.ts[n]);
          for (int e = 0; e < 2; ++e) {
            double q[3];
            lateral_point(w.final_pts, n, sp.dx[e], q);
            float* v = &w.local_pts[6 * size_t(n) + 3 * e];
            v[0] = narrow(q[0]);
            v[1] = narrow(q[1] + sp.dy[e]);
            v[2] = narrow(q[2]);
            w.final_sts[4 * size_t(n) + 2 * e] = sp.s[e];
            w.final_sts[4 * size_t(n) + 2 * e + 1] = t;
          }
        }
        func(kExtrudeQuadStrip, 2 * num_pts, w.local_pts.data(), w.final_sts.data(), sp.lod_near,
             sp.lod_far, ref);
      }
      func(kExtrudeEndObj, 0, nullptr, nullptr, 0.0f, -1.0f, ref);
    }

    // Wires.
    if (wire_pass) {
      const int count = kRoadWireSubSpans * num_segs + 1;
      // The sample fractions and the parabola's shape, (2r - 1)^2, alike for every span.
      double rs[kRoadWireSubSpans + 1], sags[kRoadWireSubSpans + 1];
      for (int j = 0; j <= kRoadWireSubSpans; ++j) {
        rs[j] = double(j) / kRoadWireSubSpans;
        sags[j] = (2.0 * rs[j] - 1.0) * (2.0 * rs[j] - 1.0);
      }
      for (const WireSpec& wire : rt.wires) {
        func(kExtrudeBeginObj, 0, nullptr, nullptr, 0.0f, -1.0f, ref);
        w.local_pts.resize(3 * size_t(count));
        const double lift = double(wire.dy) * (1.0 - wire.droop_rat);
        const double droop = double(wire.dy) * wire.droop_rat;
        for (int i = 0; i < num_segs; ++i) {
          double a[3], b[3];
          lateral_point(w.final_pts, i, wire.dx, a);
          lateral_point(w.final_pts, i + 1, wire.dx, b);
          const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
          float* v = &w.local_pts[3 * size_t(kRoadWireSubSpans) * i];
          for (int j = (i == 0 ? 0 : 1); j <= kRoadWireSubSpans; ++j) {
            v[3 * j + 0] = narrow(a[0] + rs[j] * d[0]);
            v[3 * j + 1] = narrow(a[1] + rs[j] * d[1] + lift + droop * sags[j]);
            v[3 * j + 2] = narrow(a[2] + rs[j] * d[2]);
          }
        }
        func(kExtrudeLineStrip, count, w.local_pts.data(), nullptr, wire.lod_near, wire.lod_far,
             ref);
        func(kExtrudeEndObj, 0, nullptr, nullptr, 0.0f, -1.0f, ref);
      }
    }

    // Objects.
    if (!own || rt.objects.empty()) continue;
    for (const ObjSpec& os : rt.objects) {
      // The headings: H_i of each span, the joint at each interior point.
      auto span_heading = [&](int i) { return heading_from_one_dir(w.dirs[i]); };
      auto joint_heading = [&](int pt) {  // at chain point pt
        if (pt <= 0) return span_heading(0);
        if (pt >= num_segs) return span_heading(num_segs - 1);
        return heading_from_two_dirs(w.dirs[pt - 1], w.dirs[pt]);
      };
      auto place = [&](const double pos[3], float heading) {
        objFunc(pos[0], pos[1], pos[2], double(heading) + os.rotation, os.on_ground,
                os.model_index, objRef, objRef2);
      };
      double a[3], b[3];
      if (!(os.dist > 0.0f)) {
        lateral_point(w.final_pts, 0, os.dx, a);
        for (int k = 0; k < 3; ++k) a[k] = narrow(a[k]);
        place(a, span_heading(0));
        for (int i = 0; i < num_segs; ++i) {
          lateral_point(w.final_pts, i + 1, os.dx, b);
          for (int k = 0; k < 3; ++k) b[k] = narrow(b[k]);
          place(b, joint_heading(i + 1));
        }
        continue;
      }
      // The lateral line's span lengths, as floats.
      w.span_len.resize(num_segs);
      double total = 0.0;
      for (int i = 0; i < num_segs; ++i) {
        lateral_point(w.final_pts, i, os.dx, a);
        lateral_point(w.final_pts, i + 1, os.dx, b);
        w.span_len[i] = narrow(dist3(a, b));
        total += w.span_len[i];
      }
      int span = 0;
      double span_start = 0.0;
      int placed = 0;
      for (long long m = 0;; ++m) {
        const double p = double(os.offset) + double(m) * os.dist;
        if (!(p < total)) break;
        if (placed == kRoadMaxObjectsPerRow) {
          if (!dropped_logged)
            xer << "Road extrusion: an object row places more than " << kRoadMaxObjectsPerRow
                << " objects on one chain; the rest are dropped\n";
          dropped_logged = true;
          break;
        }
        while (span < num_segs - 1 && p >= span_start + w.span_len[span]) {
          span_start += w.span_len[span];
          ++span;
        }
        const double len = w.span_len[span];
        const double q = len > 0.0 ? (p - span_start) / len : 0.0;
        lateral_point(w.final_pts, span, os.dx, a);
        lateral_point(w.final_pts, span + 1, os.dx, b);
        double pos[3];
        for (int k = 0; k < 3; ++k) {
          const double v = a[k] + q * (b[k] - a[k]);
          pos[k] = narrow(std::clamp(v, std::min(a[k], b[k]), std::max(a[k], b[k])));
        }
        float heading = span_heading(span);
        if (q == 0.0) heading = joint_heading(span);
        else if (q == 1.0) heading = joint_heading(span + 1);
        place(pos, heading);
        ++placed;
      }
    }
  }
}
