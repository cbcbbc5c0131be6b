// Fuzz target of the road network: the input read as a ".net" definition (every image and object
// found and loaded by a substitute door), in the editor's preview mode as well, then the same bytes as road records through the legacy
// and the preallocated filling of the chain graph, and every texture index of the definition
// extruded from both graphs into checking receivers: every value finite, every count as its code
// announces, the references unchanged, every model one the definition loaded.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "scenery/formats/road_extrude.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scenery_res_fake.h"

int app_program = PROG_AVIORNA;

namespace {

void net_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "road network fuzz: %s\n", what);
    std::abort();
  }
}

// Few chains and ids: the fuzzer's time goes into shapes, not counts.
const int kMaxRecords = 12;
const int kFuzzMaxNodeId = 200;

// An object row spaced at a hair's breadth places its limit of 10,000 objects on every chain of
// both graphs, whatever the input's size. Under the fuzzer an input places at most this many
// objects a byte of itself (both graphs together); the extrusion that would place one more ends
// there, and the next texture index and graph are not extruded. A replay places everything.
const long kObjectsPerByte = 4;
struct net_budget_spent_struct {};
long g_objects_left = 0;

struct net_record_struct {
  bool no_dupes;
  int type, node1, node2;
  float xyz1[3], xyz2[3];
  std::vector<float> shape;
  int slot_shift;  // 0: the record's own slot; else a slot beside it
};

// The bytes as records: flags, type selector, two node ids, start x/z, end x/z, then 0..3 shape
// points of three signed bytes. Coordinates are tens of metres.
std::vector<net_record_struct> net_records(const uint8_t* data, size_t size,
                                           const std::vector<int>& types) {
  std::vector<net_record_struct> out;
  size_t i = 0;
  auto s8 = [&](size_t k) { return 10.0f * static_cast<int8_t>(data[k]); };
  while (i + 8 <= size && static_cast<int>(out.size()) < kMaxRecords) {
    net_record_struct r;
    const uint8_t flags = data[i];
    r.no_dupes = flags & 1;
    const int shapes = (flags >> 1) & 3;
    r.slot_shift = (flags >> 3) & 3;
    const size_t sel = data[i + 1] % (types.size() + 1);
    r.type = sel < types.size() ? types[sel] : 1000 + data[i + 1];
    r.node1 = data[i + 2];
    r.node2 = data[i + 3];
    r.xyz1[0] = s8(i + 4), r.xyz1[1] = 0.0f, r.xyz1[2] = s8(i + 5);
    r.xyz2[0] = s8(i + 6), r.xyz2[1] = 1.0f, r.xyz2[2] = s8(i + 7);
    i += 8;
    for (int p = 0; p < shapes && i + 3 <= size; ++p, i += 3)
      for (int a = 0; a < 3; ++a) r.shape.push_back(s8(i + a));
    out.push_back(std::move(r));
  }
  return out;
}

struct net_check_ref_struct {
  int geo_calls = 0;
  int obj_calls = 0;
  bool in_run = false;
  const std::set<int>* models = nullptr;
};
net_check_ref_struct* g_ref;
int g_ref2;

void net_geo(int code, int count, const float* xyz, const float* st, float, float, void* ref) {
  net_check(ref == g_ref, "geometry reference changed");
  ++g_ref->geo_calls;
  switch (code) {
    case kExtrudeBeginObj:
    case kExtrudeEndObj:
      net_check(count == 0 && xyz == nullptr && st == nullptr, "marker with vertices");
      net_check(g_ref->in_run == (code == kExtrudeEndObj), "markers out of order");
      g_ref->in_run = code == kExtrudeBeginObj;
      return;
    case kExtrudeQuadStrip:
      net_check(g_ref->in_run && count >= 4 && count % 2 == 0 && xyz && st, "quad strip count");
      break;
    case kExtrudeLineStrip:
      net_check(g_ref->in_run && count >= 51 && (count - 1) % 50 == 0 && xyz && !st, "wire count");
      break;
    default:
      net_check(false, "unexpected code");
  }
  for (int k = 0; k < 3 * count; ++k) net_check(std::isfinite(xyz[k]), "vertex not finite");
  if (st)
    for (int k = 0; k < 2 * count; ++k) net_check(std::isfinite(st[k]), "s/t not finite");
}

void net_obj(double x, double y, double z, double r, bool, int obj, void* ref, void* ref2) {
  net_check(ref == g_ref && ref2 == &g_ref2, "object reference changed");
  net_check(!g_ref->in_run, "object inside a run");
  net_check(std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(r),
            "placement not finite");
  net_check(g_ref->models->count(obj) == 1, "model the definition did not load");
  ++g_ref->obj_calls;
  if (--g_objects_left < 0) throw net_budget_spent_struct{};
}

void net_extrude(const RoadData& rd, const RoadDef_t& def, const std::set<int>& models) {
  for (int t = -1; t <= static_cast<int>(def.texes.size()); ++t) {
    net_check_ref_struct ref;
    ref.models = &models;
    g_ref = &ref;
    if (g_objects_left < 0) break;
    try {
      rd.ExtrudeArea(t, def, 0, 0, net_geo, net_obj, &ref, &ref, &g_ref2);
    } catch (const net_budget_spent_struct&) {
      break;  // objects are placed outside the runs, so none was left open
    }
    net_check(!ref.in_run, "run left open");
    if (t < 0 || t == static_cast<int>(def.texes.size()))
      net_check(ref.geo_calls == 0 && ref.obj_calls == 0, "output for a texture index past the list");
  }
  g_ref = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = [] {
    CON_set_units(con);
    app_path = FUZZ_folder();
    kRoadMaxNodeId = kFuzzMaxNodeId;
    return true;
  }();
  (void)started;
  fuzz_alerts_class alerts(true);
  g_objects_left = g_fuzz_replay ? LONG_MAX : kObjectsPerByte * static_cast<long>(size);
  scenery_res_fake_class door;
  door.find_all = true;

  RoadDef_t def;
  FUZZ_run_reader([&] { def.ReadFromBytes(data, static_cast<long>(size), FUZZ_folder()); });
  // The editor's preview read of the same bytes: never an alert, whatever it lacks. Once with
  // every name found (it then reads what the simulator reads), once with the real locator, which
  // finds nothing in the fuzz folder: a refusal leaves the definition empty and gives back every
  // texture it took.
  for (const bool find_all : {true, false}) {
    door.find_all = find_all;
    const int alerts_before = alerts.count();
    const size_t calls_before = door.calls.size();
    RoadDef_t preview;
    const bool ok = preview.ReadFromBytes(data, static_cast<long>(size), FUZZ_folder(), true);
    net_check(alerts.count() == alerts_before, "preview read raised an alert");
    if (!ok) {
      net_check(preview.texes.empty() && preview.road_types.empty() && preview.offsets.empty(),
                "refused preview read left definitions");
      std::set<int> loaded, unloaded;
      for (size_t k = calls_before; k < door.calls.size(); ++k) {
        const scenery_res_fake_class::call_struct& call = door.calls[k];
        if (call.what == "load_texture" && !door.unloadable.count(call.path))
          loaded.insert(door.refs[call.path]);
        if (call.what == "unload_texture") unloaded.insert(call.args[0]);
      }
      net_check(loaded == unloaded, "refused preview read kept textures");
    } else {
      // A type made by a part line before any ROAD_TYPE line keeps width 0; no other is kept.
      for (const auto& [id, rt] : preview.road_types)
        net_check(std::isfinite(rt.width) && rt.width >= 0.0f, "preview road type width");
    }
  }
  door.find_all = true;

  std::set<int> models = {-1};
  std::vector<int> types;
  for (const auto& [id, rt] : def.road_types) {
    types.push_back(id);
    for (const ObjSpec& os : rt.objects) models.insert(os.model_index);
    net_check(std::isfinite(rt.width) && std::isfinite(rt.length), "road type number");
  }
  const std::vector<net_record_struct> recs = net_records(data, size, types);

  // The legacy filling, as the environment tile reader makes it.
  {
    RoadData rd;
    for (const net_record_struct& r : recs) {
      RoadChain_t* c = rd.AddSimpleSegment(r.type, r.node1, r.node2, r.xyz1, r.xyz2, r.no_dupes);
      const bool refused = r.node1 > kFuzzMaxNodeId || r.node2 > kFuzzMaxNodeId;
      net_check((c == nullptr) == refused, "segment refusal");
      if (c && c->shape_points.empty() && !r.shape.empty())
        rd.AddShapePoint(c, static_cast<int>(r.shape.size() / 3), r.shape.data());
    }
    rd.ProcessChains(size > 0 && (data[0] & 0x20), -1000, 1000, -1000, 1000);
    for (const RoadJunction_t* j : rd.working_junctions)
      for (const RoadChain_t* c : j->chains)
        net_check(c >= rd.final_chains[0][0].data() &&
                      c < rd.final_chains[0][0].data() + rd.final_chains[0][0].size(),
                  "junction entry outside the bucket");
    net_extrude(rd, def, models);
    rd.Clear();
  }

  // The preallocated filling, as the ZAD reader makes it; shifted slots may collide or fall off.
  {
    RoadData rd;
    int max_node = 0;
    for (const net_record_struct& r : recs) max_node = std::max({max_node, r.node1, r.node2});
    const int counts[1][1] = {{static_cast<int>(recs.size())}};
    const bool ok = rd.Preallocate(max_node, counts);
    net_check(ok == (max_node <= kFuzzMaxNodeId), "preallocation refusal");
    if (ok) {
      for (size_t i = 0; i < recs.size(); ++i) {
        const net_record_struct& r = recs[i];
        const int index = static_cast<int>(i) + (r.slot_shift == 3 ? 1000 : r.slot_shift);
        RoadChain_t* c = rd.AddSimpleSegmentDirect(0, 0, index, r.type, r.node1, r.node2, r.xyz1,
                                                   r.xyz2);
        std::vector<float> pts = r.shape;
        if (c && !pts.empty()) rd.AddShapePointVectorAndClear(c, pts);
      }
      rd.ProcessChainsPreallocated();
      net_extrude(rd, def, models);
    }
  }
  net_check(alerts.count() >= 0, "alerts");
  return 0;
}
