// The ZAD load's passes: the work between them, the tile properties and the road network
// definition.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <set>

#include "core/alert.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/io_locate.h"
#include "shell/xdl.h"

namespace {

int64_t g_vertex_limit = kZADMaxTileVertices;

// Draw-list bytes per vertex of a layer: position and normal, one coordinate pair unless the
// textures are projected, a second with a border mask, a blend byte row with composites.
int64_t mem_per_vert(const xlay_struct& l) {
  return 24 + (l.project_texes ? 0 : 8) + (l.has_border_mask ? 8 : 0) +
         (l.composite_texes ? 4 : 0);
}

// The draw-list groups of every layer that received vertices, exactly sized; the other layers
// leave the tile, and their terrains' slots become null.
void zad_after_counting(ZAD_LoadState& ls) {
  ls.object_instances.resize(static_cast<size_t>(ls.obj_count));
  ls.obj_count = 0;
  ls.obj_pure_count = 0;
  ls.patch_ctr = 0;
  ls.scene_patches.reserve(ls.patch_sizes_i.size());

  struct totals_struct {
    int64_t verts = 0, tris = 0;
  };
  std::map<const xlay_struct*, totals_struct> totals;
  const size_t num_terrains = ls.shared_layer_mapping.size() / 2;
  for (size_t k = 0; k < 2 * num_terrains; ++k) {
    xlay_struct* l = ls.shared_layer_mapping[k];
    if (ls.layer_sizes_g[k] > 0 && l && l->plane_tex_ref != 0) {
      totals[l].verts += ls.layer_sizes_g[k];
      totals[l].tris += ls.layer_sizes_i[k];
    }
  }

  std::set<const xlay_struct*> nuked;
  for (auto it = ls.degree->tex_layers.begin(); it != ls.degree->tex_layers.end();) {
    auto t = totals.find(&*it);
    if (t != totals.end() && t->second.verts > 0) {
      ls.terrain_left[&*it] = {t->second.verts, t->second.tris};
      // Both fit an int: the vertex limit holds them far below 2^31.
      it->dl_group = xdl_allocate_group(static_cast<int>(mem_per_vert(*it) * t->second.verts),
                                        static_cast<int>(12 * t->second.tris));
      ++it;
    } else {
      nuked.insert(&*it);
      it = ls.degree->tex_layers.erase(it);
    }
  }

  for (size_t t = 0; t < num_terrains; ++t) {
    xlay_struct* base = ls.shared_layer_mapping[2 * t];
    xlay_struct* border = ls.shared_layer_mapping[2 * t + 1];
    ls.terrain_to_layer.push_back(nuked.count(base) ? nullptr : base);
    ls.terrain_to_border.push_back(nuked.count(border) ? nullptr : border);
  }
}

double zad_leading_number(const char* text) {
  double v = 0.0;
  const char* end = text + std::strlen(text);
  const char* p = text;
  // from_chars takes no leading '+'; the standard conversion does.
  if (p < end && *p == '+') ++p;
  if (std::from_chars(p, end, v, std::chars_format::general).ec != std::errc()) return 0.0;
  return v;
}

}  // namespace

void ZAD_Refuse(ZAD_LoadState& ls, const std::string& reason) {
  if (ls.refused) return;
  ls.refused = true;
  ls.refuse_reason = reason;
}

int64_t ZAD_SetVertexLimit(int64_t limit) {
  const int64_t old = g_vertex_limit;
  g_vertex_limit = limit;
  return old;
}

int64_t ZAD_VertexLimit() { return g_vertex_limit; }

void ZAD_StoreTerrainLists(ZAD_LoadState& ls) {
  for (xlay_struct& l : ls.degree->tex_layers) {
    const auto left = ls.terrain_left.find(&l);
    if (left == ls.terrain_left.end() || left->second.first <= 0) continue;
    if (!l.dl_group || l.dl_group->ref_count == 0) continue;
    xdl_finalize_group(l.dl_group, *SCN_settings().store_geo_in_VRAM);
    // Both fit an int: the vertex limit holds them far below 2^31.
    l.dl_group =
        xdl_allocate_group(static_cast<int>(mem_per_vert(l) * left->second.first),
                           static_cast<int>(12 * std::max<int64_t>(0, left->second.second)));
  }
}

bool ZAD_NextPass(int inPass, void* inRef) {
  (void)inPass;
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused) return false;
  if (ls.pass == 0) {
    if (ls.counted_vertices > g_vertex_limit) {
      ZAD_Refuse(ls, "the terrain patches count " + std::to_string(ls.counted_vertices) +
                         " vertices, more than " + std::to_string(g_vertex_limit));
      return false;
    }
    zad_after_counting(ls);
    ZAD_ShowStep("Will build terrain patches");
  } else if (ls.pass == 1) {
    ZAD_ShowStep("Will read road network");
  } else if (ls.pass == 2) {
    if (!ls.degree->road_data.Preallocate(ls.max_node_id, ls.chain_counts)) {
      ZAD_Refuse(ls, "its road network counts cannot be allocated");
      return false;
    }
    ls.chain_counts[0][0] = 0;
  }
  ls.pass += 1;
  return true;
}

void ZAD_AcceptProperty(const char* inProp, const char* inValue, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.pass != 0 || ls.refused) return;
  const std::string name = inProp;
  if (name == "sim/west") ls.west = zad_leading_number(inValue);
  else if (name == "sim/east") ls.east = zad_leading_number(inValue);
  else if (name == "sim/south") ls.south = zad_leading_number(inValue);
  else if (name == "sim/north") ls.north = zad_leading_number(inValue);
  else if (name == "sim/creation_agent") {
    if (std::strcmp(inValue, "Aviorna Scenery Creator 0.9") != 0) ls.do_flatten = false;
  } else if (name == "orvane/internal_revision") {
    if (std::strcmp(inValue, "0") != 0) ls.do_flatten = false;
  }
}

void ZAD_AcceptNetworkDef(const char* hard_path, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.pass != 0 || ls.refused) return;
  ZAD_DefinitionStep(ls, ZAD_DEFS_NETWORK);
  std::string path;
  ZAD_LocateResourcePrimary(ZAD_RES_NETWORK, hard_path, ls.custom_package, true, path);
  if (path.empty()) {
    __MACIBM_alert(0, "Could not locate network defs", "", "", hard_path, ALERT_FATAL, __FILE__,
                   __LINE__);
    return;
  }
  if (!ls.degree->road_def.ReadFromDef(path.c_str()))
    __MACIBM_alert(0, "Could not load network def!", "", "", path, ALERT_FATAL, __FILE__,
                   __LINE__);
}
