// Stages 1 to 4 of the geometry build: wing and blade meshes with their hinge lines, unit
// normals, and texture coordinates into the paints.
//
// Wing sections are open rings of two surfaces (points 0-13, 14 and above repeating 13); bodies
// and weapons are closed rings whose second half mirrors the first. All arithmetic is in single
// precision, as the drawing has always received it.
#include <cmath>

#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/geometry/geometry_local.h"
#include "aircraft/geometry/part_ranges.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/util.h"

using namespace geo_local;

namespace {

constexpr int SECTION_POINTS = 14;

// The section outline: chord position from the quarter-chord line (fraction of the chord, aft
// positive) and height (fraction of the greatest thickness, up positive).
constexpr float SECTION_C[SECTION_POINTS] = {-0.25f, -0.22f, -0.15f, 0.0f, 0.2f, 0.5f, 0.75f,
                                             0.75f,  0.5f,   0.2f,   0.0f, -0.15f, -0.22f, -0.25f};
// Heights at points 5 and 8 are only placeholders: section_values replaces them with the height of
// the straight line to the trailing edge.
constexpr float SECTION_H[SECTION_POINTS] = {0.0f, 0.2f, 0.4f, 0.5f, 0.5f,  0.0f,  0.0f,
                                             0.0f, 0.0f, -0.5f, -0.5f, -0.4f, -0.2f, -0.0f};
constexpr int UPPER_HINGE = 5;
constexpr int LOWER_HINGE = 8;

// The gate of the public stages. Once it has passed, the wing, part, afl and engine arrays are
// indexed without further tests. It does not cover the weapons, whose loops rely on wpn_can_exist
// for that.
bool record_ready(int p) {
  if (p < 0 || p >= ACF_SLOTS) return false;
  const veh_struct& v = veh[p];
  return v.wing.size() >= static_cast<size_t>(ACF_WINGS) &&
         v.part.size() >= static_cast<size_t>(ACF_PARTS) &&
         v.afl.size() >= static_cast<size_t>(ACF_AFLS) &&
         v.engn.size() >= static_cast<size_t>(ACF_ENGINES) &&
         flt[p].wing.size() >= static_cast<size_t>(ACF_WINGS);
}

// Height on the line from (0.2, +-0.5) to the trailing edge (0.75, 0) at chord position c.
float hinge_height(float K, float c) { return K + (0.0f - K) / 0.55f * (c - 0.2f); }

// One section point at both edges of an element: c is the chord position and h the height, L the
// edge nearer the root and U the one nearer the tip.
struct edge_values_struct {
  float cL, hL, cU, hU;
};

// Points past 13 repeat point 13. Points 5 and 8 move to the hinge line of the control on element
// e; if several kinds are flagged there, the last one in HINGE_KINDS wins. Without a control they
// stay at 0.5 of the chord.
edge_values_struct section_values(int p, int w, const veh_wing_struct& wing, int e, int r) {
  const int k = r < SECTION_POINTS ? r : SECTION_POINTS - 1;
  edge_values_struct s{SECTION_C[k], SECTION_H[k], SECTION_C[k], SECTION_H[k]};
  if (k == UPPER_HINGE || k == LOWER_HINGE) {
    for (int kind : HINGE_KINDS) {
      const int* flags = control_flags(wing, kind);
      if (!flags[e]) continue;
      // The control reaches forward from the trailing edge at 0.75, so a ratio of 0.25 puts the
      // hinge at 0.5, where hinge_height gives 0.5 - 0.909 * 0.3 = 0.227. Each edge asks for its
      // own ratio, as a tapered control has a different one at e and e + 1.
      s.cL = 0.75f - control_crat(p, w, static_cast<float>(e), kind);
      s.cU = 0.75f - control_crat(p, w, static_cast<float>(e + 1), kind);
    }
    const float K = k == UPPER_HINGE ? 0.5f : -0.5f;
    s.hL = hinge_height(K, s.cL);
    s.hU = hinge_height(K, s.cU);
  }
  return s;
}

// Writes two stations for each element, 2e at its inner edge and 2e + 1 at its outer edge, instead
// of sharing one between neighbours. That lets the hinge points step where a control begins or
// ends, while twist and position still agree across the joint.
void build_wing(int p, int w) {
  veh_struct& v = veh[p];
  veh_wing_struct& wing = v.wing[w];
  veh_part_struct& part = v.part[w];
  const afl_struct& afl = v.afl[w];
  const int els = els_of(wing);
  if (els < 1) return;
  const int s_dim = s_dim_of(part);
  const int r_dim = r_dim_of(part);
  const bool blade = w < ACF_ENGINES;
  const float deg = con.degtorad;
  const float fels = static_cast<float>(els);
  const float D = wing.dihed1 * wing.lat_sign * deg;

  for (int e = 0; e < s_dim / 2; ++e) {
    // The neighbours are held within the surface, so at the root and tip one of them is the
    // element itself and its difference comes out as zero; the mirroring below then fills it in.
    const int a = lim(e - 1, 0, els - 1);
    const int b = lim(e + 1, 0, els - 1);
    const float* inc = wing.incidence;
    const float* sweep = v.engn[w < ACF_ENGINES ? w : 0].bladesweep;
    const float sa = blade ? sweep[a] : 0.0f;
    const float se = blade ? sweep[e] : 0.0f;
    const float sb = blade ? sweep[b] : 0.0f;
    float dA = inc[a] - inc[e], dB = inc[b] - inc[e];
    float sdA = sa - se, sdB = sb - se;
    // An end element has a neighbour on one side only, so the change there is continued outward in
    // a straight line. Incidences 4, 2, 1 give element 0 edges of 5 and 3, and element 1 edges of
    // 3 and 1.5: the shared edge has the same 3 from both sides, which keeps the skin closed. A
    // single element keeps its own angle at both edges.
    if (e == 0) dA = -dB, sdA = -sdB;
    if (e + 1 == els) dB = -dA, sdB = -sdA;
    float incL = (inc[e] + 0.5f * dA) * deg;
    float incU = (inc[e] + 0.5f * dB) * deg;
    // Blade pitch takes its sign from prop_dir. Blades are surfaces below ACF_ENGINES, so w is
    // also the engine index here.
    if (blade) incL *= v.engn[w].prop_dir, incU *= v.engn[w].prop_dir;
    const float sweepL = (se + 0.5f * sdA) * deg;
    const float sweepU = (se + 0.5f * sdB) * deg;

    const float fe = static_cast<float>(e), fe1 = static_cast<float>(e + 1);
    const float XL = get_el_base_loc(p, w, fe, 'X'), XU = get_el_base_loc(p, w, fe1, 'X');
    const float YL = get_el_base_loc(p, w, fe, 'Y'), YU = get_el_base_loc(p, w, fe1, 'Y');
    const float ZL = get_el_base_loc(p, w, fe, 'Z'), ZU = get_el_base_loc(p, w, fe1, 'Z');

    // Points 5 and 8 of both edges, kept for the hinge line whatever r_dim holds.
    float hinge_pts[2][2][3] = {};
    // Builds section point r at both edges of the element: scale by chord and thickness, turn by
    // the incidence about the quarter-chord line, then lean by dihedral and blade sweep and move
    // to the edge's place on the span.
    auto point = [&](int r, float out_in[3], float out_out[3]) {
      const edge_values_struct s = section_values(p, w, wing, e, r);
      const float xL = extrap(0.0f, s.cL * wing.Croot, fels, s.cL * wing.Ctip, fe);
      const float xU = extrap(0.0f, s.cU * wing.Croot, fels, s.cU * wing.Ctip, fe1);
      // The thickness itself is tapered, not its ratio to the chord. Root chord 2 at 0.2 and tip
      // chord 1 at 0.1 are 0.4 and 0.1 thick, so halfway the section is 0.25 thick, where chord
      // 1.5 times a mean ratio of 0.15 would give 0.225.
      const float tL =
          extrap(0.0f, s.hL * wing.Croot * afl.t_rat[0], fels, s.hL * wing.Ctip * afl.t_rat[1], fe);
      const float tU = extrap(0.0f, s.hU * wing.Croot * afl.t_rat[0], fels,
                              s.hU * wing.Ctip * afl.t_rat[1], fe1);
      // A turn about the quarter-chord point: aL is the distance aft and nL the height after it.
      // Positive incidence lowers the trailing edge: for x = 0.75, no height and 10 degrees, aL is
      // 0.739 and nL is -0.130.
      const float aL = tL * std::sin(incL) + xL * std::cos(incL);
      const float nL = tL * std::cos(incL) - xL * std::sin(incL);
      const float aU = tU * std::sin(incU) + xU * std::cos(incU);
      const float nU = tU * std::cos(incU) - xU * std::sin(incU);
      // Height off the chord leans with the dihedral D in X and Y, and distance aft swings with
      // the blade sweep in X and Z. For a wing the sweep angles are zero, so its chord stays
      // parallel to the Z axis and its own sweep comes in only through ZL and ZU.
      out_in[0] = XL - aL * std::sin(sweepL) - nL * std::sin(D);
      out_in[1] = nL * std::cos(D) + YL;
      out_in[2] = aL * std::cos(sweepL) + ZL;
      out_out[0] = XU - aU * std::sin(sweepU) - nU * std::sin(D);
      out_out[1] = nU * std::cos(D) + YU;
      out_out[2] = aU * std::cos(sweepU) + ZU;
    };
    for (int r = 0; r < r_dim; ++r) point(r, part.geo_xyz[2 * e][r], part.geo_xyz[2 * e + 1][r]);
    point(UPPER_HINGE, hinge_pts[0][0], hinge_pts[1][0]);
    point(LOWER_HINGE, hinge_pts[0][1], hinge_pts[1][1]);

    // Slotted and Fowler flaps hinge 1.5 section thicknesses below the lower surface.
    const bool low_hinge = (wing.fla1[e] && v.fla1_type != 0 && v.fla1_type != 5) ||
                           (wing.fla2[e] && v.fla2_type != 0 && v.fla2_type != 5);
    for (int edge = 0; edge < 2; ++edge) {
      float* co = wing.co_xyz[2 * e + edge];
      for (int c = 0; c < 3; ++c) {
        const float up = hinge_pts[edge][0][c], lo = hinge_pts[edge][1][c];
        co[c] = (up + lo) * 0.5f;
        // The midpoint is already half a thickness above the lower surface, so 2 thicknesses down
        // from it is 1.5 below that surface. With up at 0.1 and lo at -0.1 the hinge goes from 0
        // to -0.4, which is 0.3 under lo.
        if (low_hinge) co[c] -= 2.0f * (up - lo);
      }
    }
    // A wing of no span has no hinge direction.
    const bool has_span = wing.semilen_SEG != 0.0f && std::isfinite(wing.semilen_SEG);
    // The hinge direction is the step between the two edges over the length of one element,
    // semilen_SEG / els. With length 5 and 10 elements, a step of 0.5 along the span gives 1. It
    // is not normalized, so a hinge slanting across the chord comes out longer. Only the even
    // station of each pair is written.
    for (int c = 0; c < 3; ++c)
      wing.ca_xyz[2 * e][c] =
          has_span ? (wing.co_xyz[2 * e + 1][c] - wing.co_xyz[2 * e][c]) * fels / wing.semilen_SEG
                   : 0.0f;
  }
}

void set_all(veh_part_struct& part, int s_dim, int r_dim, float nx, float ny, float nz) {
  for (int s = 0; s < s_dim; ++s)
    for (int r = 0; r < r_dim; ++r) {
      part.nrm_xyz[s][r][0] = nx;
      part.nrm_xyz[s][r][1] = ny;
      part.nrm_xyz[s][r][2] = nz;
    }
}

void clear_st(veh_part_struct& part, int s_dim, int r_dim) {
  for (int s = 0; s < s_dim; ++s)
    for (int r = 0; r < r_dim; ++r) part.st[s][r][0] = part.st[s][r][1] = 0.0f;
}

// A mesh too small for the neighbour rules of its kind.
bool degenerate(const veh_part_struct& part, int kind) {
  // Four ring points give each half the two that its one-sided differences need. A body also needs
  // three stations, because its normals take shape from stations 1 to s_dim - 2, a range that is
  // empty below three.
  const int s_dim = s_dim_of(part), r_dim = r_dim_of(part);
  return r_dim < 4 || (kind == 1 && s_dim < 3);
}

// ---- texture coordinates ----------------------------------------------------------------------

struct rect_struct {
  float s1, s2, t1, t2;
};
rect_struct rect_of(const veh_part_struct& part, bool bottom) {
  return bottom ? rect_struct{part.bot_s1, part.bot_s2, part.bot_t1, part.bot_t2}
                : rect_struct{part.top_s1, part.top_s2, part.top_t1, part.top_t2};
}

// Where a span of zero length leaves the coordinate: the middle, as extrap gives for equal ends.
float ratio_or_mid(float num, float den) {
  const float q = num / den;
  return den != 0.0f && std::isfinite(q) ? q : 0.5f;
}

// Lays a wing flat on its paint: s runs along the chord from z, t along the span from the station
// number. The first half of each section goes to the top rectangle and the second half to the
// bottom one.
void wing_st(int p, int w) {
  veh_struct& v = veh[p];
  const veh_wing_struct& wing = v.wing[w];
  veh_part_struct& part = v.part[w];
  const int s_dim = s_dim_of(part), r_dim = r_dim_of(part), rsem = r_dim / 2;
  if (degenerate(part, 0) || s_dim < 1) {
    clear_st(part, s_dim, r_dim);
    return;
  }
  const float els = static_cast<float>(els_of(wing));
  const float Z0 = get_el_base_loc(p, w, 0.0f, 'Z');
  const float Zt = get_el_base_loc(p, w, els, 'Z');
  // The foremost leading edge and the rearmost trailing edge of the straight planform, without
  // twist. One z range for the whole surface keeps sweep and taper visible in the paint instead of
  // stretching each section to full width.
  const float zLE = fltmin2(Z0 - 0.25f * wing.Croot, Zt - 0.25f * wing.Ctip);
  const float zTE = fltmax2(Z0 + 0.75f * wing.Croot, Zt + 0.75f * wing.Ctip);
  for (int s = 0; s < s_dim; ++s) {
    // Span fraction by element edge. For 6 stations it gives 0, 1/3, 1/3, 2/3, 2/3, 1: the outer
    // station of one element and the inner one of the next share a value, so the paint has no seam
    // between them.
    const float f = static_cast<float>(2 * ((s + 1) / 2)) / static_cast<float>(s_dim);
    for (int r = 0; r < r_dim; ++r) {
      const rect_struct q = rect_of(part, r >= rsem);
      float ss = extrap(zLE, q.s1, zTE, q.s2, part.geo_xyz[s][r][2]);
      float tt = extrap(0.0f, q.t1, wing.semilen_SEG, q.t2, f * wing.semilen_SEG);
      part.st[s][r][0] = std::isfinite(ss) ? ss : 0.0f;
      part.st[s][r][1] = std::isfinite(tt) ? tt : 0.0f;
    }
  }
}

// Bodies and weapons: unrolled round the cross-section and along the length. `by_length`: s
// from the length of point 0's line (weapons, jet nacelles) instead of from z.
void body_st(veh_part_struct& part, bool by_length) {
  // Works in place: st first holds raw lengths, then fractions from 0 to 1, and only in the last
  // loop positions in the paint's rectangles. The later steps read what the earlier ones left, so
  // their order matters.
  const int s_dim = s_dim_of(part), r_dim = r_dim_of(part), rsem = r_dim / 2;
  if (degenerate(part, 1)) {
    clear_st(part, s_dim, r_dim);
    return;
  }
  auto P = [&](int s, int r) { return part.geo_xyz[s][r]; };

  // The centre height sums at most the first twelve stations but divides by all of them: the
  // layout of existing paints depends on it.
  float ysum = 0.0f;
  const int summed = s_dim < 12 ? s_dim : 12;
  for (int s = 0; s < summed; ++s)
    for (int r = 0; r < r_dim; ++r)
      if (std::isfinite(P(s, r)[1])) ysum += P(s, r)[1];
  const float yc = ysum / static_cast<float>(r_dim * s_dim);

  float tmin = 999.0f, tmax = -999.0f, zmin = 999.0f, zmax = -999.0f;
  for (int s = 0; s < s_dim; ++s) {
    for (int r = 0; r < rsem; ++r) {
      auto seg_len = [&](int q) {
        return pythag(P(s, q + 1)[0] - P(s, q)[0], P(s, q + 1)[1] - P(s, q)[1]);
      };
      float t = 0.0f;
      // The coordinate is the distance along the outline from the centre height, positive above
      // and negative below. The walk takes the first half of the ring to run from the top, point
      // 0, down to point rsem.
      if (P(s, r)[1] > yc) {
        for (int q = r; q <= rsem - 1; ++q) {
          const float y0 = P(s, q)[1], y1 = P(s, q + 1)[1];
          if (y0 > yc && y1 > yc)
            t += seg_len(q);
          else if (y0 >= yc && y1 <= yc && y0 != y1)
            t += seg_len(q) * (y0 - yc) / (y0 - y1);
        }
      } else {
        // Below the centre, the walk starts at point 0 and takes off only the parts of segments
        // under it. A segment of length 4 from 3 above to 1 below counts 3 for a point above and 1
        // for a point below.
        for (int q = 0; q <= r - 1; ++q) {
          const float y0 = P(s, q)[1], y1 = P(s, q + 1)[1];
          if (y0 < yc && y1 < yc)
            t -= seg_len(q);
          else if (y0 >= yc && y1 <= yc && y0 != y1)
            t -= seg_len(q) * (yc - y1) / (y0 - y1);
        }
      }
      // A section lying wholly above or wholly below the centre height never crosses it, so its
      // gap to that height is added as a straight distance. Raised or drooped ends of a body then
      // keep their place in the paint relative to the other stations.
      if (P(s, rsem)[1] >= yc) t += P(s, rsem)[1] - yc;
      if (P(s, 0)[1] <= yc) t += P(s, 0)[1] - yc;
      part.st[s][r][1] = t;
      // The limits cover all stations together, so a thin section takes up less of the paint than
      // a thick one. Values that are not finite are kept out, as one of them could spoil the scale
      // for the whole body.
      if (std::isfinite(t)) tmin = fltmin2(tmin, t), tmax = fltmax2(tmax, t);
      const float z = P(s, r)[2];
      if (std::isfinite(z)) zmin = fltmin2(zmin, z), zmax = fltmax2(zmax, z);
    }
  }
  for (int s = 0; s < s_dim; ++s) {
    for (int r = 0; r < rsem; ++r) part.st[s][r][1] = ratio_or_mid(part.st[s][r][1] - tmin, tmax - tmin);
    for (int r = rsem; r < r_dim; ++r) {
      // Each point of the second half copies its mirror point on the first: in a ring of 18, point
      // 9 takes from 8 and point 17 from 0.
      int m = r_dim - 1 - r;
      if (m >= rsem) m = rsem - 1;  // the middle point of an odd ring
      part.st[s][r][1] = part.st[s][m][1];
    }
  }

  // Measures along point 0's line in Y and Z, so a blunt face whose stations share one z still
  // gets its own share of the paint; going by z alone would squeeze it into a line.
  if (by_length) {
    float total = 0.0f;
    for (int s = 0; s + 1 < s_dim; ++s)
      total += pythag(P(s + 1, 0)[1] - P(s, 0)[1], P(s + 1, 0)[2] - P(s, 0)[2]);
    float run = 0.0f;
    for (int s = 0; s < s_dim; ++s) {
      if (s > 0) run += pythag(P(s, 0)[1] - P(s - 1, 0)[1], P(s, 0)[2] - P(s - 1, 0)[2]);
      const float ss = ratio_or_mid(run, total);
      for (int r = 0; r < r_dim; ++r) part.st[s][r][0] = ss;
    }
  } else {
    for (int s = 0; s < s_dim; ++s)
      for (int r = 0; r < r_dim; ++r)
        part.st[s][r][0] = ratio_or_mid(P(s, r)[2] - zmin, zmax - zmin);
  }

  // The rectangles are applied last because the mirrored half has copied plain fractions and may
  // belong to a different rectangle, the bottom one.
  for (int s = 0; s < s_dim; ++s)
    for (int r = 0; r < r_dim; ++r) {
      const rect_struct q = rect_of(part, r >= rsem);
      float ss = q.s1 + (q.s2 - q.s1) * part.st[s][r][0];
      float tt = q.t1 + (q.t2 - q.t1) * part.st[s][r][1];
      part.st[s][r][0] = std::isfinite(ss) ? ss : 0.0f;
      part.st[s][r][1] = std::isfinite(tt) ? tt : 0.0f;
    }
}

}  // namespace

// ---- stage 1 ----------------------------------------------------------------------------------

void GEO_wing_meshes(int p) {
  // Has to run before the normals and the texture coordinates, which both read the geo_xyz written
  // here.
  if (!record_ready(p)) return;
  for (int w = 0; w < ACF_WINGS; ++w)
    if (has_this_wing(p, w)) build_wing(p, w);
}

// ---- stages 2 and 3 ---------------------------------------------------------------------------

void GEO_part_normals(veh_part_struct& part, int kind, float g) {
  // Each normal is the cross product of a lengthwise difference A and a ringwise difference R,
  // scaled to length 1. The sign of g turns R round and with it the normal, so that mirrored
  // meshes can be given normals on the same side.
  const int s_dim = s_dim_of(part), r_dim = r_dim_of(part), rsem = r_dim / 2;
  if (degenerate(part, kind)) {
    set_all(part, s_dim, r_dim, 0.0f, 1.0f, 0.0f);
    return;
  }
  const bool body = kind == 1;
  for (int s = 0; s < s_dim; ++s) {
    const int sA = lim(s - 1, 0, s_dim - 1), sB = lim(s + 1, 0, s_dim - 1);
    // A body's X and Y differences stay off its first and last stations, which may shrink to a
    // point and have no ring to measure. At s = 0 both n and m are 1: A has only its Z part, and
    // the normal takes its direction round the ring from station 1.
    const int n = body ? lim(sA, 1, s_dim - 2) : sA;
    const int m = body ? lim(sB, 1, s_dim - 2) : sB;
    for (int r = 0; r < r_dim; ++r) {
      int lo, hi;
      if (!body) {
        // One-sided at the surface ends: never across from the upper to the lower surface.
        lo = r, hi = lim(r + 1, 0, r_dim - 1);
        if (r + 1 == rsem) hi = rsem - 1, lo = rsem - 2;
        if (r + 1 == r_dim) hi = r_dim - 1, lo = r_dim - 2;
      } else {
        // The ring is closed and its halves meet in two coincident points, stepped over.
        lo = lim(r - 1, 0, r_dim - 1), hi = lim(r + 1, 0, r_dim - 1);
        // With 18 points, 8 and 9 coincide, as do 17 and 0. Point 8 therefore reaches on to 10,
        // point 9 back to 7, point 0 back to 16 and point 17 on to 1; using the twin instead would
        // shorten the difference to one side only.
        if (r + 1 == rsem) hi = hi + 1;
        if (r == rsem) lo = lo - 1;
        if (r == 0) lo = r_dim - 2;
        if (r + 1 == r_dim) hi = 1;
      }
      const float* Pm = part.geo_xyz[m][lo];
      const float* Pn = part.geo_xyz[n][lo];
      const float A[3] = {Pm[0] - Pn[0], Pm[1] - Pn[1],
                          part.geo_xyz[sB][lo][2] - part.geo_xyz[sA][lo][2]};
      const float R[3] = {g * (part.geo_xyz[n][hi][0] - Pn[0]),
                          g * (part.geo_xyz[n][hi][1] - Pn[1]),
                          g * (part.geo_xyz[sA][hi][2] - part.geo_xyz[sA][lo][2])};
      float N[3] = {A[1] * R[2] - R[1] * A[2], R[0] * A[2] - A[0] * R[2],
                    A[0] * R[1] - R[0] * A[1]};
      const float L = pythag(N[0], N[1], N[2]);
      float* out = part.nrm_xyz[s][r];
      // Coincident points leave no direction, so the normal points straight up instead of dividing
      // by zero.
      if (L == 0.0f || !std::isfinite(L)) {
        out[0] = 0.0f, out[1] = 1.0f, out[2] = 0.0f;
      } else {
        const float k = 1.0f / L;
        out[0] = N[0] * k, out[1] = N[1] * k, out[2] = N[2] * k;
      }
    }
  }
}

void GEO_normals(int p) {
  if (!record_ready(p)) return;
  veh_struct& v = veh[p];
  for (int i = 0; i < ACF_PARTS; ++i) {
    if (!has_this_part(p, i)) continue;
    // The three groups differ in winding. Blades use a fixed sign, wings go by lat_sign because
    // left and right are mirror images, and bodies use the ring rules with the sign unchanged.
    if (i < ACF_ENGINES)
      GEO_part_normals(v.part[i], 0, -1.0f);
    else if (i < ACF_FIRST_BODY)
      GEO_part_normals(v.part[i], 0, -v.wing[i].lat_sign);
    else
      GEO_part_normals(v.part[i], 1, 1.0f);
  }
  // wpn_can_exist also checks the index against the size of the weapon array, which record_ready
  // leaves untested.
  for (int i = 0; i < ACF_WATTS; ++i)
    if (wpn_can_exist(p, i)) GEO_part_normals(v.wpn[i].part, 1, 1.0f);
}

// ---- stage 4 ----------------------------------------------------------------------------------

void GEO_tex_coords(int p) {
  if (!record_ready(p)) return;
  veh_struct& v = veh[p];
  for (int i = 0; i < ACF_PARTS; ++i) {
    if (!has_this_part(p, i)) continue;
    if (i < ACF_FIRST_BODY) {
      wing_st(p, i);
    } else {
      // Nacelles follow the engine order, so the offset from ACF_FIRST_NACELLE is the engine
      // number. Nacelles of other engine kinds take s from z like a fuselage.
      const bool jet = i >= ACF_FIRST_NACELLE && i <= ACF_LAST_NACELLE &&
                       en_is_jet(p, i - ACF_FIRST_NACELLE);
      body_st(v.part[i], jet);
    }
  }
  for (int i = 0; i < ACF_WATTS; ++i)
    if (wpn_can_exist(p, i)) body_st(v.wpn[i].part, true);
}
