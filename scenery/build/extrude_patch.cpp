// Extruded primitives into render patches of one layer, grouped by cell and visibility range.
#include "scenery/build/extrude_patch.h"

#include <algorithm>
#include <cmath>

#include "scenery/build/patch_dl.h"
#include "scenery/build/scene_traits.h"
#include "shell/xdl.h"

namespace {

void extrude_destroy_unbuilt(scene_patch_struct* p) {
  if (!p) return;
  if (!p->built) delete p->temp;
  delete p;
}

// Run type of each producer code; -1 for the markers and unknown codes.
int extrude_run_type_of(int code) {
  switch (code) {
    case 0: return 4;
    case 1: return 5;
    case 2: return 6;
    case 3: return 7;
    case 4: return 8;
    case 5: return 3;
    default: return -1;
  }
}

// Distances are kept squared; 0 and below (-1: no limit) stay as they are.
float extrude_squared_lod(float d) { return d > 0.0f ? d * d : d; }

}  // namespace

extrude_helper::~extrude_helper() {
  for (auto& cell : patches)
    for (scene_patch_struct* p : cell) extrude_destroy_unbuilt(p);
}

int extrude_cell_of(float v, float lo, float hi, int divs) {
  const float extent = hi - lo;
  if (divs < 1 || !(extent > 0.0f) || !std::isfinite(extent) || !std::isfinite(v)) return 0;
  const double f = static_cast<double>(divs) * (static_cast<double>(v) - lo) / extent;
  if (f <= 0.0) return 0;
  if (f >= divs - 1) return divs - 1;
  return static_cast<int>(f);
}

void SetupExtrusionHelper(int x_div, int z_div, float x_min, float z_min, float x_max, float z_max,
                          extrude_helper& h) {
  if (h.held > 0)
    for (auto& cell : h.patches) {
      for (scene_patch_struct* p : cell) extrude_destroy_unbuilt(p);
      cell.clear();
    }
  h.held = 0;
  h.x_min = x_min;
  h.z_min = z_min;
  h.x_max = x_max;
  h.z_max = z_max;
  h.x_divs = std::max(1, x_div);
  h.z_divs = std::max(1, z_div);
  // A helper set up again for as many cells keeps its table (the cells emptied above), so one
  // reused for every layer and tile allocates it once.
  h.patches.resize(static_cast<size_t>(h.x_divs) * static_cast<size_t>(h.z_divs));
  h.current_patch = nullptr;
  h.current_bucket = nullptr;
  h.current_lod_near = -1.0f;
  h.current_lod_far = -1.0f;
}

void ExtrudeToPatch(int polyType, int count, const float* xyz, const float* sts, float near_lod,
                    float far_lod, void* inRef) {
  extrude_helper& h = *static_cast<extrude_helper*>(inRef);
  if (polyType == 6 || polyType == 7) {
    h.current_patch = nullptr;
    h.current_bucket = nullptr;
    return;
  }
  // A primitive without vertices would open an empty run, one without positions read nothing.
  if (count <= 0 || !xyz || h.patches.empty()) return;

  if (!(h.current_patch && h.current_lod_near == near_lod && h.current_lod_far == far_lod)) {
    const float near2 = extrude_squared_lod(near_lod), far2 = extrude_squared_lod(far_lod);
    if (!h.current_bucket) {
      const int ix = extrude_cell_of(xyz[0], h.x_min, h.x_max, h.x_divs);
      const int iz = extrude_cell_of(xyz[2], h.z_min, h.z_max, h.z_divs);
      h.current_bucket = &h.patches[static_cast<size_t>(ix + iz * h.x_divs)];
    }
    scene_patch_struct* found = nullptr;
    for (scene_patch_struct* p : *h.current_bucket)
      if (p->dis_near_sqr == near2 && p->dis_far_sqr == far2) {
        found = p;
        break;
      }
    if (!found) {
      found = new scene_patch_struct();
      found->radius = 0.0f;
      found->center_x = found->center_y = found->center_z = 0.0f;
      found->dis_near_sqr = near2;
      found->dis_far_sqr = far2;
      found->temp = new scene_patch_struct_temp();
      scene_patch_struct_temp& t = *found->temp;
      t.min_x = t.min_y = t.min_z = 9.9e9f;
      t.max_x = t.max_y = t.max_z = -9.9e9f;
      t.pre_dl = nullptr;
      h.current_bucket->push_back(found);
      ++h.held;
    }
    h.current_patch = found;
    h.current_lod_near = near_lod;
    h.current_lod_far = far_lod;
  }

  const int run_type = extrude_run_type_of(polyType);
  if (run_type < 0) return;
  scene_patch_struct_temp& t = *h.current_patch->temp;
  const bool joins = run_type == 4 || run_type == 7;
  if (!(joins && !t.scene_pol.empty() && t.scene_pol.back().pol_type == run_type)) {
    t.scene_pol.emplace_back();
    t.scene_pol.back().pol_type = run_type;
  }
  scene_pol_struct& run = t.scene_pol.back();
  // Runs of triangles and quads grow call by call: the vectors' own doubling keeps that linear.
  const size_t n = static_cast<size_t>(count);
  for (size_t i = 0; i < n; ++i) {
    const float x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
    run.geo.push_back(d3_struct{{x, y, z}});
    if (run_type != 3) run.nrm.push_back(d3_struct{{0.0f, 1.0f, 0.0f}});
    if (sts) run.color.push_back(d2_struct{{sts[2 * i], sts[2 * i + 1]}});
    t.min_x = std::min(t.min_x, x);
    t.min_y = std::min(t.min_y, y);
    t.min_z = std::min(t.min_z, z);
    t.max_x = std::max(t.max_x, x);
    t.max_y = std::max(t.max_y, y);
    t.max_z = std::max(t.max_z, z);
  }
}

namespace {

long extrude_patch_vertices(const scene_patch_struct* p) {
  long verts = 0;
  if (!p->built && p->temp)
    for (const scene_pol_struct& r : p->temp->scene_pol) verts += static_cast<long>(r.geo.size());
  return verts;
}

// The layer's group was made without sizes: room for every list still to come at once spares it
// the copies of growing list by list. A vertex record is at most 44 bytes and takes at most three
// indices.
void extrude_reserve(xlay_struct* layer, long verts) {
  xdl_group* g = layer->dl_group;
  if (!(g && g->geo_buffer && g->ind_buffer)) return;
  const size_t v = static_cast<size_t>(verts);
  g->geo_buffer->reserve(g->geo_buffer->size() + 44 * v);
  g->ind_buffer->reserve(g->ind_buffer->size() + 12 * v);
}

}  // namespace

void BucketExtrusion(xlay_struct* layer, extrude_helper& h) {
  BucketExtrusionInSteps(layer, h, 0, nullptr, nullptr);
}

void BucketExtrusionInSteps(xlay_struct* layer, extrude_helper& h, long vertices_per_step,
                            void (*between_steps)(xlay_struct* layer, void* ref), void* ref) {
  if (h.held == 0) {  // nothing to build or file
    h.current_patch = nullptr;
    h.current_bucket = nullptr;
    return;
  }
  const bool in_steps = between_steps && vertices_per_step > 0;
  std::vector<std::vector<scene_patch_struct*>*> cells;  // in building order
  for (int i = 0; i < h.x_divs; ++i)
    for (int j = 0; j < h.z_divs; ++j)
      cells.push_back(&h.patches[static_cast<size_t>(i + j * h.x_divs)]);
  // (c, k): the next patch to build, patch k of cell c. A cell is emptied once all of its patches
  // are built and filed, as the whole-layer build does it.
  size_t c = 0, k = 0;
  for (bool first_run = true;; first_run = false) {
    // The run: up to the patch that brings its vertices to the step's size, or all that is left.
    size_t ce = c, ke = k, patches = 0;
    long verts = 0;
    while (ce < cells.size() && (!in_steps || patches == 0 || verts < vertices_per_step)) {
      if (ke >= cells[ce]->size()) {
        ++ce, ke = 0;
        continue;
      }
      verts += extrude_patch_vertices((*cells[ce])[ke++]);
      ++patches;
    }
    if (patches == 0) break;
    if (!first_run) between_steps(layer, ref);
    extrude_reserve(layer, verts);
    for (; c < ce || (c == ce && k < ke);) {
      if (k >= cells[c]->size()) {
        cells[c]->clear();
        ++c, k = 0;
        continue;
      }
      scene_patch_struct* p = (*cells[c])[k++];
      UTIL_build_DL(layer, p);
      // A tree without levels would file nothing and leave the patch to nobody.
      if (layer->scene_buckets.GetLayerCount() > 0)
        layer->scene_buckets.Insert(p);
      else
        scene_patch_bucket_traits::DestroyObject(p);
    }
  }
  for (std::vector<scene_patch_struct*>* cell : cells) cell->clear();
  h.held = 0;
  h.current_patch = nullptr;
  h.current_bucket = nullptr;
}
