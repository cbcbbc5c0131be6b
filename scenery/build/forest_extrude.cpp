// Forest polygons planted with trees along scanline rows.
#include "scenery/build/forest_extrude.h"

#include <algorithm>
#include <cmath>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/formats/poly_raster.h"

namespace {

constexpr int kForestTerrainSlot = 26;

// The primitive code a tree object's start command opens; -1 for commands that open none.
int forest_prim_code_of(int act) {
  switch (act) {
    case 3: return kExtrudeTris;
    case 4:
    case 7: return kExtrudeQuads;
    case 9: return kExtrudeQuadStrip;
    case 10: return kExtrudeTriStrip;
    case 11: return kExtrudeTriFan;
    default: return -1;
  }
}

constexpr int kForestActVertex = 15;
constexpr int kForestActEnd = 19;

// Undoes the squaring of the stored distances, because the receiver takes plain ones: 250000 gives
// 500. Zero and negative values pass unchanged, which also keeps them away from the square root.
float forest_lod_distance(float sqr) { return sqr > 0.0f ? std::sqrt(sqr) : sqr; }

// One tree at (x, z): the markers around every level's primitives, shifted onto the terrain.
// False when the alert was raised and returned (nothing more may be planted).
bool forest_plant_tree(const vec_mod_struct& mod, double x, double z, ExtrudeFunc_t func, void* ref) {
  // All levels go between one pair of markers, so ExtrudeToPatch files the whole tree in the cell
  // of its first vertex, even where its branches reach into the next.
  func(kExtrudeBeginObj, 0, nullptr, nullptr, 0.0f, 0.0f, ref);
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  // One height serves the whole tree: it is shifted as a rigid body and does not follow the slope
  // under it.
  const double y = return_terrain_y(fx, fz, kForestTerrainSlot);
  // Both buffers are reused for every primitive, so the receiver has to copy what it wants to keep
  // before it returns.
  float xyz[kForestMaxPrimVerts * 3];
  float st[kForestMaxPrimVerts * 2];
  for (const vec_lod_struct& lod : mod.vec_lod) {
    const float near_lod = forest_lod_distance(lod.dis_near_sqr), far_lod = forest_lod_distance(lod.dis_far_sqr);
    int ogl_cmd = -1, count = 0;
    // In the simulator vec_act holds only the per-frame commands; the geometry is kept whole.
    const std::vector<vec_act_struct>& acts =
        lod.vec_act_whole.empty() ? lod.vec_act : lod.vec_act_whole;
    for (const vec_act_struct& a : acts) {
      const int code = forest_prim_code_of(a.act);
      if (code >= 0) {
        ogl_cmd = code;
        count = 0;
      } else if (a.act == kForestActVertex) {
        xyz[3 * count] = static_cast<float>(a.dat[0] + x);
        xyz[3 * count + 1] = static_cast<float>(a.dat[1] + y);
        xyz[3 * count + 2] = static_cast<float>(a.dat[2] + z);
        st[2 * count] = a.dat[3];
        st[2 * count + 1] = a.dat[4];
        // Tested after the vertex is stored, so no write passes the end of the buffers. The
        // largest primitive that gets through has one vertex fewer than the limit.
        if (++count >= kForestMaxPrimVerts) {
          __MACIBM_alert(0, "Tree too complex for extrusion.", "", "", mod.path, ALERT_FATAL,
                         __FILE__, __LINE__);
          return false;
        }
      } else if (a.act == kForestActEnd) {
        // An end without a start sends nothing, and vertices outside a primitive are dropped,
        // because the next start sets count back to 0.
        if (ogl_cmd != -1) func(ogl_cmd, count, xyz, st, near_lod, far_lod, ref);
        ogl_cmd = -1;
        count = 0;
      }
    }
  }
  func(kExtrudeEndObj, 0, nullptr, nullptr, 0.0f, 0.0f, ref);
  return true;
}

}  // namespace

// Only the first tree model is checked, as extrude_forest plants no other. The emptiness test must
// stay ahead of the ones that read entry 0. The first failing test gives the reason, and why may
// be null.
bool forest_plantable(const forest_info_struct& f, std::string* why) {
  const char* reason = nullptr;
  if (f.tree_models.empty())
    reason = "it names no tree";
  else if (f.tree_models[0] < 0 || f.tree_models[0] >= static_cast<int>(vec_mod.size()))
    reason = "its tree object is not loaded";
  else if (!(std::isfinite(f.x_spacing_m) && f.x_spacing_m > 0.0f))
    reason = "its X_SPACE is not a number above 0";
  else if (!(std::isfinite(f.y_spacing_m) && f.y_spacing_m > 0.0f))
    reason = "its Y_SPACE is not a number above 0";
  if (reason && why) *why = reason;
  return reason == nullptr;
}

// Walks rows of constant z from the lowest point upwards, dz apart, and plants along each span the
// rasterizer reports. Trees start at the span's whole-number left end: a span 10 to 30 with dx 8
// gets trees at 10, 18 and 26.
void extrude_forest(const forest_info_struct& inForestInfo, const std::vector<Polygon3>& inWindings,
                    ExtrudeFunc_t inExtrudeFunc, void* inRef) {
  if (!forest_plantable(inForestInfo, nullptr)) return;
  const vec_mod_struct& mod = vec_mod[static_cast<size_t>(inForestInfo.tree_models[0])];
  const double dx = inForestInfo.x_spacing_m, dz = inForestInfo.y_spacing_m;

  PolyRasterizer rasterizer;
  // Starting inside out means that input without a finite z leaves min_z above max_z, and the row
  // loop never runs.
  double min_z = 9900000000.0, max_z = -9900000000.0;
  for (const Polygon3& w : inWindings) {
    const size_t n = w.size();
    for (size_t i = 0; i < n; ++i) {
      const Point3& a = w[i];
      // The remainder closes the ring: with four points, point 3 is joined to point 0.
      const Point3& b = w[(i + 1) % n];
      // Non-finite points bound nothing; their edges are dropped by the rasterizer.
      if (std::isfinite(a.z)) {
        min_z = std::min(min_z, a.z);
        max_z = std::max(max_z, a.z);
      }
      // An edge along a row has no single crossing with it, so it is left out. The others go in
      // with the lower z first, whichever way the winding runs.
      if (a.z == b.z) continue;
      if (a.z < b.z)
        rasterizer.masters.emplace_back(a.x, a.z, b.x, b.z);
      else
        rasterizer.masters.emplace_back(b.x, b.z, a.x, a.z);
    }
  }

  rasterizer.SortMasters();
  double z = min_z;
  rasterizer.StartScanline(z);
  long trees = 0, rows = 0;
  while (z <= max_z && !rasterizer.DoneScan()) {
    int x1 = 0, x2 = 0;
    while (rasterizer.GetRange(x1, x2)) {
      for (double x = x1; x <= x2; x += dx) {
        // The count runs over the whole polygon, not per row. Trees planted before the stop stay
        // with the receiver.
        if (trees >= kForestMaxTrees) {
          xer << "Forest polygon stopped at " << kForestMaxTrees << " trees (tree object "
              << mod.path << ").\n";
          xer.flush();
          return;
        }
        if (!forest_plant_tree(mod, x, z, inExtrudeFunc, inRef)) return;
        ++trees;
        // A spacing too small to move x any further ends the span.
        if (x + dx == x) break;
      }
    }
    const double next = z + dz;
    // Caps the rows apart from the trees, since a tall, thin polygon with a tiny spacing could
    // scan endlessly while planting few. The first test catches a step too small to change z.
    if (next == z || ++rows >= kForestMaxRows) {
      xer << "Forest polygon stopped after " << rows << " rows (tree object " << mod.path
          << ").\n";
      xer.flush();
      return;
    }
    // The row position and the rasterizer have to move together, or trees would be planted at one
    // z with the spans of another.
    z = next;
    rasterizer.AdvanceScanline(z);
  }
}
