// Patch draw lists.
#include "scenery/build/patch_dl.h"

#include <cmath>
#include <cstddef>

#include "core/alert.h"
#include "core/hl_types.h"
#include "shell/xdl.h"

namespace {

// Totals over the runs that will be written. UTIL_build_DL hands them to xdl_allocate before it
// adds a single command, so they have to agree with what its write loop adds afterwards.
struct run_counts_struct {
  int vertices = 0, tris = 0, quads = 0, lines = 0;
};

// What a written run adds; false for a code the list does not write. A run too short for one
// primitive adds its vertices and no primitive, as the list writes it.
bool count_run(int code, int n, run_counts_struct* c) {
  // Without this floor a strip of 0 or 1 vertices would lower the totals: n = 0 would count -1
  // lines or -2 triangles.
  auto at_least_0 = [](int v) { return v > 0 ? v : 0; };
  switch (code) {
    case 3: c->lines += at_least_0(n - 1); break;
    case 4: c->tris += n / 3; break;
    case 5:
    case 6: c->tris += at_least_0(n - 2); break;
    case 7: c->quads += n / 4; break;
    // The first two vertices open the strip and each further pair closes a quad, so 7 vertices
    // give 5 / 2 = 2 quads and the odd one counts as a vertex only.
    case 8: c->quads += at_least_0(n - 2) / 2; break;
    default: return false;
  }
  c->vertices += n;
  return true;
}

// Used only for runs that count_run accepted, so the code is 3 to 8 here and whatever falls
// through is code 3.
int pass_of(int code) {
  if (code >= 4 && code <= 6) return 0;
  if (code == 7 || code == 8) return 1;
  return 2;  // line strips
}

// A run is written only when it has the first run's layout and each of its attribute lists as
// many entries as it has positions (or none, where the first run has none); anything else would
// have the list read a missing or short array.
bool run_matches(const scene_pol_struct& run, const scene_pol_struct& first) {
  const size_t n = run.geo.size();
  auto same = [n](size_t have, bool first_has) { return first_has ? have == n : have == 0; };
  const bool first_c = !first.color.empty(), first_a = !first.alpha.empty();
  // The first coordinate list is the colour list when the first run has one, else its alpha list,
  // the same choice UTIL_build_DL makes for tex0.
  const size_t coords0 = first_c ? run.color.size() : run.alpha.size();
  // With colour in the first run, alpha is checked on its own as the second list. Without it,
  // alpha was already checked as the first list and the run must have no colour: a run with both
  // is refused after a first run with alpha alone.
  return same(run.nrm.size(), !first.nrm.empty()) &&
         same(run.level.size(), !first.level.empty()) && same(coords0, first_c || first_a) &&
         (!first_c || same(run.alpha.size(), first_a)) && (first_c || run.color.empty());
}

}  // namespace

// Runs whose first has no normals give 16 whatever the layer's flags are; otherwise the flags add
// up to 0..15, so the result always fits the 17-entry tables. Night lighting with composite
// textures gives 1 + 8 = 9, which picks codes 7 and 0.
int UTIL_tex_mapping_index(const xlay_struct& layer, bool has_runs, bool first_has_normals) {
  if (has_runs && !first_has_normals) return 16;
  return (layer.has_night_lite ? 1 : 0) | (layer.project_texes ? 2 : 0) |
         (layer.has_border_mask ? 4 : 0) | (layer.composite_texes ? 8 : 0);
}

// Works in two walks over the runs: the first decides which are written and counts them, the
// second writes exactly those into a list allocated to that size. Each way out frees the build
// data, so a caller must not keep a reference into it.
void UTIL_build_DL(xlay_struct* our_layer, scene_patch_struct* patch) {
  scene_patch_struct_temp* temp = patch->temp;
  // Detached at once, so the patch never points at build data that a later exit has freed.
  patch->temp = nullptr;
  patch->built = true;
  if (!temp) {
    // Nothing to build from: an empty list, so the patch can be filed and destroyed like any.
    patch->radius = patch->center_x = patch->center_y = patch->center_z = 0.0f;
    patch->patch_DL = xdl_allocate(our_layer->dl_group, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    xdl_finish(patch->patch_DL);
    return;
  }

  patch->center_x = static_cast<float>((temp->min_x + temp->max_x) * 0.5);
  patch->center_y = static_cast<float>((temp->min_y + temp->max_y) * 0.5);
  patch->center_z = static_cast<float>((temp->min_z + temp->max_z) * 0.5);
  const float hx = static_cast<float>((temp->max_x - temp->min_x) * 0.5);
  const float hy = static_cast<float>((temp->max_y - temp->min_y) * 0.5);
  const float hz = static_cast<float>((temp->max_z - temp->min_z) * 0.5);
  // Half the box's diagonal: a box of 6 x 8 x 24 has half sides 3, 4 and 12 and a radius of 13.
  patch->radius = std::sqrt(hx * hx + hy * hy + hz * hz);
  if (!std::isfinite(patch->radius) || !std::isfinite(patch->center_x) ||
      !std::isfinite(patch->center_y) || !std::isfinite(patch->center_z)) {
    xer << "Patch with a non-finite box in layer of texture " << our_layer->plane_tex_ref
        << ": its sphere is left at the origin\n";
    patch->radius = patch->center_x = patch->center_y = patch->center_z = 0.0f;
  }

  // Tested after the sphere, which both kinds of patch need, and before the runs, which a ready
  // list does not use.
  if (temp->pre_dl) {
    patch->patch_DL = temp->pre_dl;
    delete temp;
    return;
  }

  const std::vector<scene_pol_struct>& runs = temp->scene_pol;
  const bool has_runs = !runs.empty();
  const scene_pol_struct* first = has_runs ? &runs[0] : nullptr;
  const int it_type = UTIL_tex_mapping_index(*our_layer, has_runs, first && !first->nrm.empty());
  // Index 16 has bit 8 clear as well, so a first run with levels but no normals raises the alert
  // even on a layer with composite textures.
  if (!(it_type & 8) && first && !first->level.empty()) {
    delete temp;
    __MACIBM_alert(0, "ERROR!  Alpha data attached to water!!", "", "", "", ALERT_FATAL, __FILE__,
                   __LINE__);
    return;
  }

  run_counts_struct counts;
  // Remembers the decision of the counting walk, so the writing walk cannot choose a different set
  // of runs.
  std::vector<bool> written(runs.size(), false);
  int skipped = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    const scene_pol_struct& r = runs[i];
    // The first run is checked against its own layout too: if one of its lists is short it is left
    // out, yet it still sets the layout for the others.
    if (!run_matches(r, *first)) {
      // A code outside 3..8 would not be written in any case, so it is passed over without being
      // counted for the log line.
      if (r.pol_type >= 3 && r.pol_type <= 8) ++skipped;
      continue;
    }
    written[i] = count_run(r.pol_type, static_cast<int>(r.geo.size()), &counts);
  }
  if (skipped)
    xer << "Patch runs skipped in layer of texture " << our_layer->plane_tex_ref << ": " << skipped
        << " do not match the first run's layout\n";

  const bool has_nrm = first && !first->nrm.empty();
  const bool has_lvl = first && !first->level.empty();
  const bool has_c = first && !first->color.empty();
  const bool has_a = first && !first->alpha.empty();
  xdl* dl = xdl_allocate(our_layer->dl_group, counts.vertices, counts.tris, counts.quads,
                         counts.lines, has_nrm, has_lvl, has_c || has_a, has_c && has_a,
                         kTexMapping0[it_type], kTexMapping1[it_type]);
  patch->patch_DL = dl;
  // Each pass writes one kind of primitive, and runs of the same kind keep their order from the
  // build data.
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < runs.size(); ++i) {
      if (!written[i] || pass_of(runs[i].pol_type) != pass) continue;
      const scene_pol_struct& r = runs[i];
      // Alpha moves up into the first coordinate set when there is no colour; the second set is
      // used only when both are present.
      const d2_struct* tex0 = has_c ? r.color.data() : has_a ? r.alpha.data() : nullptr;
      const d2_struct* tex1 = has_c && has_a ? r.alpha.data() : nullptr;
      xdl_add_command(dl, r.pol_type, static_cast<int>(r.geo.size()), r.geo.data(),
                      has_nrm ? r.nrm.data() : nullptr,
                      has_lvl ? reinterpret_cast<const unsigned char*>(r.level.data()) : nullptr,
                      tex0, tex1);
    }
  }
  xdl_finish(dl);
  delete temp;
}
