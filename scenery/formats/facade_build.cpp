// The facade builder.
//
// A wall is cut from the facade texture in panels across and floor rows up. A wall type names
// its panels (left, centre, right) and its rows (bottom, middle, top) as texture ranges; a side
// uses its left and right panels once at its ends and repeats the centre panels to fill its
// length, and uses its bottom and top rows once and repeats the middle rows to reach the floor
// count. Panels are stretched so the side's panels fill it exactly; rows keep their height in
// metres (texture t x y_scale), so the floor count sets the wall's height.
//
// One quad covers a whole run of panels and rows (all left panels over all bottom rows, say), so
// a side gets one quad per row block and column block, not one per panel and floor.
//
// With a sloped top row the top-most texture row of each side leans in from the footprint to the
// roof outline: the footprint moved inwards, each side by tan(roof slope) x that row's height.
// The roof then sits on the outline at the wall's height: three and four points go out as one
// triangle or quad, larger roofs through the tessellator.
#include "scenery/formats/facade_build.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/hl_types.h"
#include "scenery/formats/comp_geom.h"
#include "scenery/formats/facade_roof.h"

namespace {

// What one facade carries from side to side and level to level.
struct FacBuildState {
  ExtrudeFunc_t func = nullptr;
  void* ref = nullptr;
  long long quads = 0;        // wall quads planned so far, over all levels
  bool quads_capped = false;  // the cap was reached: no further side is built
  long long dropped = 0;      // quads whose values did not fit a float
  // Scratch for one side, kept from side to side.
  std::vector<int> col_panels;
  std::vector<double> across;
  std::vector<int> row_floors;
  std::vector<double> up_pos;
};

// A run of texture panels (or rows) shown as one quad edge to edge: sequence entries
// seq_begin .. seq_end - 1, texture entries tex_begin .. tex_end - 1.
struct FacBuildBlock {
  long long seq_begin;
  long long seq_end;
  long long tex_begin;
  long long tex_end;
  bool use_roof;
};

bool FacBuildFinite3(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Counts that cannot be negative and match the lists exactly; the reader keeps them so, but the
// editor and code build records too.
bool FacBuildCountsMatch(const FacadeWall_t& w) {
  if (w.left < 0 || w.center < 0 || w.right < 0 || w.bottom < 0 || w.middle < 0 || w.top < 0)
    return false;
  const long long panels = static_cast<long long>(w.left) + w.center + w.right;
  const long long rows = static_cast<long long>(w.bottom) + w.middle + w.top;
  return panels == static_cast<long long>(w.s_panels.size()) &&
         rows == static_cast<long long>(w.t_floors.size());
}

double FacBuildMeanPanelWidth(const FacadeWall_t& w) {
  if (w.s_panels.empty()) return 0.0;
  double sum = 0.0;
  for (const auto& p : w.s_panels) sum += (static_cast<double>(p.second) - p.first) * w.x_scale;
  return sum / static_cast<double>(w.s_panels.size());
}

// A wall type that can build its sides; any other builds none of them (height 0, inset 0).
bool FacBuildWallUsable(const FacadeWall_t& w) {
  if (!FacBuildCountsMatch(w) || w.s_panels.empty() || w.t_floors.empty()) return false;
  if (!(w.x_scale > 0.0) || !(w.y_scale > 0.0) || !std::isfinite(w.x_scale) ||
      !std::isfinite(w.y_scale) || !std::isfinite(w.roof_slope))
    return false;
  for (const auto& p : w.s_panels)
    if (!std::isfinite(p.first) || !std::isfinite(p.second)) return false;
  for (const auto& r : w.t_floors)
    if (!std::isfinite(r.first) || !std::isfinite(r.second)) return false;
  const double mean = FacBuildMeanPanelWidth(w);
  return mean > 0.0 && std::isfinite(mean);
}

// The float a receiver gets, or false when the value does not fit one.
bool FacBuildToFloat(double v, float& out) {
  if (!(std::fabs(v) <= FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

void FacBuildMarker(int code, const FacBuildState& st) {
  st.func(code, 0, nullptr, nullptr, 0.0f, 0.0f, st.ref);
}

// One quad over the side fractions h_start .. h_end and the up positions v_start .. v_end
// (texture t units), showing panels left .. right - 1 and rows bottom .. top - 1. With use_roof
// its upper edge runs along the roof outline instead of the footprint side.
void BuildOnePanel(const FacadeWall_t& fac, const Segment3& inBase, const Segment3& inRoof,
                   const Vector3& inUp, long long left, long long right, long long bottom,
                   long long top, double h_start, double h_end, double v_start, double v_end,
                   bool use_roof, float lod_near, float lod_far, FacBuildState& st) {
  const Segment3& upper = use_roof ? inRoof : inBase;
  const double lo_m = v_start * fac.y_scale;
  const double hi_m = v_end * fac.y_scale;
  const Point3 pos[4] = {inBase.midpoint(h_start) + inUp * lo_m, upper.midpoint(h_start) + inUp * hi_m,
                         upper.midpoint(h_end) + inUp * hi_m, inBase.midpoint(h_end) + inUp * lo_m};
  const float s_lo = fac.s_panels[left].first;
  const float s_hi = fac.s_panels[right - 1].second;
  const float t_lo = fac.t_floors[bottom].first;
  const float t_hi = fac.t_floors[top - 1].second;
  float xyz[12];
  bool ok = true;
  for (int i = 0; i < 4; ++i) {
    ok = FacBuildToFloat(pos[i].x, xyz[3 * i]) && ok;
    ok = FacBuildToFloat(pos[i].y, xyz[3 * i + 1]) && ok;
    ok = FacBuildToFloat(pos[i].z, xyz[3 * i + 2]) && ok;
  }
  if (!ok) {
    ++st.dropped;
    return;
  }
  const float sts[8] = {s_lo, t_lo, s_lo, t_hi, s_hi, t_hi, s_hi, t_lo};
  st.func(kExtrudeQuads, 4, xyz, sts, lod_near, lod_far, st.ref);
}

// Splits count items of a wall type with `first` leading, `repeat` repeating and `last` trailing
// entries into the three runs shown: lead, repeated and trail, adding up to count. When count is
// exactly the three together, the lead run shows every entry once.
void FacBuildSplitRuns(long long count, long long first, long long repeat, long long last,
                     long long& lead_c, long long& repeat_c, long long& trail_c) {
  if (count == first + repeat + last) {
    lead_c = count;
    repeat_c = 0;
    trail_c = 0;
    return;
  }
  repeat_c = std::max(0LL, count - (first + 2 * repeat + last));
  lead_c = (count - repeat_c - first - last) / 2 + first;
  // Fewer items than the fixed runs need would make a run negative, which shows entries outside
  // the lists: the lead run is kept within what is left and the trail run takes the rest.
  lead_c = std::clamp(lead_c, 0LL, count - repeat_c);
  trail_c = count - repeat_c - lead_c;
}

// Blocks of one direction: the lead run, the repeated run cut into cycles, the trail run.
void FacBuildAppendBlocks(std::vector<FacBuildBlock>& out, long long lead_c, long long repeat_c,
                        long long repeat_len, long long repeat_start, long long trail_c,
                        long long trail_start) {
  if (lead_c > 0) out.push_back({0, lead_c, 0, lead_c, false});
  for (long long a = 0; a < repeat_c; a += repeat_len) {
    const long long b = std::min(a + repeat_len, repeat_c);
    out.push_back({lead_c + a, lead_c + b, repeat_start, repeat_start + (b - a), false});
  }
  if (trail_c > 0)
    out.push_back({lead_c + repeat_c, lead_c + repeat_c + trail_c, trail_start, trail_start + trail_c, false});
}

// The wall of one side; returns its height in metres, the sloped row included. Sets
// st.quads_capped, building nothing, when the side would take the facade past its quad cap.
double BuildOneFacade(const FacadeWall_t& fac, const Segment3& inBase, const Segment3& inRoof,
                      int inFloors, int inPanels, const Vector3& inUp, bool inDoRoofAngle,
                      float lod_near, float lod_far, FacBuildState& st) {
  if (inFloors <= 0 || !FacBuildWallUsable(fac)) return 0.0;
  const long long B = fac.bottom, M = fac.middle, T = fac.top;
  const long long Lp = fac.left, C = fac.center, Rp = fac.right;
  const long long R = static_cast<long long>(fac.t_floors.size());
  const long long S = static_cast<long long>(fac.s_panels.size());

  const long long ang_c = inDoRoofAngle ? 1 : 0;
  long long bottom_c, middle_c, top_c;
  FacBuildSplitRuns(inFloors - ang_c, B, M, T, bottom_c, middle_c, top_c);
  if (M == 0) middle_c = 0;  // no middle rows: only the bottom and top runs show
  bottom_c = std::min(bottom_c, R);
  // The top run ends below the sloped row; it is cut short rather than start before row 0.
  top_c = std::min(top_c, R - ang_c);
  long long left_c, center_c, right_c;
  FacBuildSplitRuns(inPanels, Lp, C, Rp, left_c, center_c, right_c);
  if (C == 0) center_c = 0;
  left_c = std::min(left_c, S);
  right_c = std::min(right_c, S);

  // Across positions: fractions of the side, from each shown panel's texture width.
  st.col_panels.clear();
  for (long long k = 0; k < left_c; ++k) st.col_panels.push_back(static_cast<int>(k));
  for (long long k = 0; k < center_c; ++k) st.col_panels.push_back(static_cast<int>(Lp + k % C));
  for (long long k = S - right_c; k < S; ++k) st.col_panels.push_back(static_cast<int>(k));
  st.across.assign(1, 0.0);
  for (int p : st.col_panels)
    st.across.push_back(st.across.back() + (static_cast<double>(fac.s_panels[p].second) - fac.s_panels[p].first));
  const double total = st.across.back();
  if (total == 0.0 || !std::isfinite(total)) return 0.0;
  for (double& a : st.across) a /= total;
  st.across.back() = 1.0;

  // Up positions, in texture t units.
  st.row_floors.clear();
  for (long long k = 0; k < bottom_c; ++k) st.row_floors.push_back(static_cast<int>(k));
  for (long long k = 0; k < middle_c; ++k) st.row_floors.push_back(static_cast<int>(B + k % M));
  for (long long k = R - top_c - ang_c; k < R - ang_c; ++k) st.row_floors.push_back(static_cast<int>(k));
  if (ang_c) st.row_floors.push_back(static_cast<int>(R - 1));
  st.up_pos.assign(1, 0.0);
  for (int r : st.row_floors)
    st.up_pos.push_back(st.up_pos.back() + (static_cast<double>(fac.t_floors[r].second) - fac.t_floors[r].first));

  std::vector<FacBuildBlock> rows, cols;
  FacBuildAppendBlocks(rows, bottom_c, middle_c, M, B, top_c, R - top_c - ang_c);
  if (ang_c) {
    const long long at = bottom_c + middle_c + top_c;
    rows.push_back({at, at + 1, R - 1, R, true});
  }
  FacBuildAppendBlocks(cols, left_c, center_c, C, Lp, right_c, S - right_c);

  const long long quads = static_cast<long long>(rows.size()) * static_cast<long long>(cols.size());
  if (st.quads + quads > kFacadeMaxWallQuads) {
    st.quads_capped = true;
    return 0.0;
  }
  st.quads += quads;
  for (const FacBuildBlock& r : rows)
    for (const FacBuildBlock& c : cols)
      BuildOnePanel(fac, inBase, inRoof, inUp, c.tex_begin, c.tex_end, r.tex_begin, r.tex_end,
                    st.across[c.seq_begin], st.across[c.seq_end], st.up_pos[r.seq_begin],
                    st.up_pos[r.seq_end], r.use_roof, lod_near, lod_far, st);
  return st.up_pos.back() * fac.y_scale;
}

// The roof on the outline at height roof_m: its points in reverse order, raised along inUp.
void FacBuildRoof(const FacadeLOD_t& lod, int level, const Polygon3& outline, double roof_m,
                     const Vector3& inUp, FacBuildState& st) {
  const std::size_t n = outline.size();
  const std::size_t pairs = std::min(lod.roof_s.size(), lod.roof_t.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    if (!(std::fabs(lod.roof_s[i]) <= FLT_MAX) || !(std::fabs(lod.roof_t[i]) <= FLT_MAX)) {
      xer << "Facade level " << level << ": roof texture pair " << i << " is out of range, no roof\n";
      return;
    }
  }
  std::vector<float> xyz(n * 3);
  std::vector<float> sts(n * 2);
  const Vector3 lift = inUp * roof_m;
  for (std::size_t k = 0; k < n; ++k) {
    const Point3 p = outline[n - 1 - k] + lift;
    if (!FacBuildToFloat(p.x, xyz[3 * k]) || !FacBuildToFloat(p.y, xyz[3 * k + 1]) ||
        !FacBuildToFloat(p.z, xyz[3 * k + 2])) {
      xer << "Facade level " << level << ": roof point out of range, no roof\n";
      return;
    }
    sts[2 * k] = static_cast<float>(lod.roof_s[k % pairs]);
    sts[2 * k + 1] = static_cast<float>(lod.roof_t[k % pairs]);
  }
  if (n == 3 || n == 4) {
    st.func(n == 3 ? kExtrudeTris : kExtrudeQuads, static_cast<int>(n), xyz.data(), sts.data(),
            lod.lod_near, lod.lod_far, st.ref);
    return;
  }
  const double s1 = lod.roof_s[0], t1 = lod.roof_t[0];
  ExtrudeTessRoof(xyz.data(), static_cast<int>(n), s1, t1, lod.roof_s[2 % pairs] - s1,
                  lod.roof_t[2 % pairs] - t1, lod.lod_near, lod.lod_far, st.func, st.ref);
}

void BuildFacadeObjLOD(int L, const FacadeObj_t& inObj, const Polygon3& inPolygon, int inFloors,
                       const Vector3& inUp, FacBuildState& st) {
  const FacadeLOD_t& lod = inObj.lods[L];
  const std::vector<FacadeWall_t>& walls = lod.walls;
  const std::size_t n = inPolygon.size();

  // Wall type of every side, the closing side of an open footprint included.
  std::vector<const FacadeWall_t*> types(n, nullptr);
  std::vector<int> panels(n, 1);
  bool sloped = false;
  std::size_t unusable = 0;
  if (!walls.empty()) {
    for (std::size_t i = 0; i < n; ++i) {
      const double len = std::sqrt(inPolygon.side(i).squared_length());
      types[i] = &walls[0];
      for (const FacadeWall_t& w : walls) {
        if (w.min_width <= len && len < w.max_width) {
          types[i] = &w;
          break;
        }
      }
      panels[i] = PanelsForLength(*types[i], len);
      if (!FacBuildWallUsable(*types[i])) {
        ++unusable;
      } else if (types[i]->roof_slope > 0.0) {
        sloped = true;
      }
    }
  }
  if (unusable > 0)
    xer << "Facade level " << L << ": " << unusable << " sides have a wall type that cannot be built\n";
  sloped = sloped && inFloors > 0;

  // The roof outline: each side moved in by tan(slope) x the height of its top-most row. Exactly
  // one outline point per footprint point, so footprint side i and outline side i pair up even
  // where a footprint point sits in a straight side or the footprint turns back.
  Polygon3 outline;
  if (sloped) {
    std::vector<double> insets(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
      const FacadeWall_t& w = *types[i];
      if (!FacBuildWallUsable(w) || !(w.roof_slope > 0.0)) continue;
      const auto& row = w.t_floors.back();
      const double row_m = (static_cast<double>(row.second) - row.first) * w.y_scale;
      const double inset = std::tan(w.roof_slope * std::numbers::pi / 180.0) * row_m;
      insets[i] = std::isfinite(inset) ? inset : 0.0;
    }
    InsetPolygonOnePerVertex(inPolygon, insets, 1.0, inObj.is_ring, inUp, outline);
  } else {
    outline = inPolygon;
  }

  double roof_m = 0.0;
  if (!walls.empty()) {
    const std::size_t sides = inObj.is_ring ? n : (n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i < sides; ++i) {
      if (st.quads_capped) break;
      const double h = BuildOneFacade(*types[i], inPolygon.side(i), outline.side(i), inFloors,
                                      panels[i], inUp, sloped, lod.lod_near, lod.lod_far, st);
      if (st.quads_capped) {
        xer << "Facade level " << L << ": more than " << kFacadeMaxWallQuads
            << " wall quads, side " << i << " and all later sides skipped\n";
        break;
      }
      roof_m = h;
    }
  }

  if (!inObj.is_ring || lod.roof_s.empty() || lod.roof_t.empty()) return;
  if (n < 3) {
    xer << "Facade level " << L << ": a ring of " << n << " points gets no roof\n";
    return;
  }
  FacBuildRoof(lod, L, outline, roof_m, inUp, st);
}

}  // namespace

int PanelsForLength(const FacadeWall_t& fac, double len) {
  const double avg = FacBuildMeanPanelWidth(fac);
  if (!(avg > 0.0)) return 1;  // such a wall type builds nothing anyway
  const double n = len / avg + 0.5;
  if (!(n >= 1.0)) return 1;  // NaN included
  if (n >= kFacadeMaxPanels) return kFacadeMaxPanels;
  return static_cast<int>(n);
}

int FindFloorsForHeight(const FacadeObj_t& inObj, float height) {
  if (inObj.lods.empty() || inObj.lods[0].walls.empty()) return 0;
  const FacadeWall_t& w = inObj.lods[0].walls[0];
  if (!FacBuildCountsMatch(w)) return 0;
  const long long fixed = static_cast<long long>(w.bottom) + w.top;
  const int fixed_floors = static_cast<int>(std::min<long long>(fixed, kFacadeMaxFloors));
  if (!(w.y_scale > 0.0)) return fixed_floors;
  const double height_m = std::isfinite(height) ? height : 0.0;
  double needed = height_m / w.y_scale;  // texture t units
  if (std::fabs(needed) <= FLT_MAX) needed = static_cast<float>(needed);

  double bot = 0.0, mid = 0.0, top = 0.0;
  const std::size_t rows = w.t_floors.size();
  for (std::size_t i = 0; i < rows; ++i) {
    const double h = static_cast<double>(w.t_floors[i].second) - w.t_floors[i].first;
    if (i < static_cast<std::size_t>(w.bottom)) {
      bot += h;
    } else if (i >= rows - static_cast<std::size_t>(w.top)) {
      top += h;
    } else {
      mid += h;
    }
  }
  if (needed < bot) return std::min(w.bottom, kFacadeMaxFloors);
  if (needed < bot + top || !(mid > 0.0)) return fixed_floors;
  const double floors = static_cast<double>(fixed) + static_cast<double>(w.middle) * (needed - bot - top) / mid;
  if (!(floors < kFacadeMaxFloors)) return kFacadeMaxFloors;
  return std::max(0, static_cast<int>(floors));
}

void BuildFacadeObj(const FacadeObj_t& inObj, const Polygon3& inPolygon, int inFloors,
                    const Vector3& inUp, ExtrudeFunc_t inFunc, void* inRef) {
  if (inFunc == nullptr) return;
  FacBuildState st;
  st.func = inFunc;
  st.ref = inRef;
  FacBuildMarker(kExtrudeBeginObj, st);
  bool finite = FacBuildFinite3(Point3(inUp.dx, inUp.dy, inUp.dz));
  for (const Point3& p : inPolygon) finite = finite && FacBuildFinite3(p);
  if (!finite) {
    xer << "Facade not built: its footprint or up vector has a non-finite coordinate\n";
  } else {
    const int floors = std::clamp(inFloors, 0, kFacadeMaxFloors);
    for (std::size_t L = 0; L < inObj.lods.size(); ++L)
      BuildFacadeObjLOD(static_cast<int>(L), inObj, inPolygon, floors, inUp, st);
    if (st.dropped > 0)
      xer << "Facade: " << st.dropped << " wall quads beyond float range skipped\n";
  }
  FacBuildMarker(kExtrudeEndObj, st);
}
