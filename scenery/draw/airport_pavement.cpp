// Airport drawing: buoys, shoulders, taxiways, runway markings, snow and signs of one airport.
#include "scenery/draw/airport_pavement.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/obj_model_struct.h"
#include "core/region_test.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "core/tex_refs.h"
#include "flightmodel/contact/floats.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_gl.h"
#include "scenery/draw/terrain_layers.h"
#include "shell/ogl_color.h"
#include "shell/tman.h"

// State shared along the drawing path. plot_airport reads the snow and sign-lighting flags from
// it, apv_layer_setup_class::begin reads the shadow and landing-light flags and stores their unit
// numbers, and apv_emit_walk reads the pavement and skid units, so those units must be set before
// a walk is emitted.
apt_draw_state_struct apt_draw;

void APT_DRAW_reset() { apt_draw = apt_draw_state_struct(); }

namespace {

// Texture references of the pavement, loaded at start-up.
constexpr int apv_kTexShoulderLeft = 109;   // asphalt; concrete is the next reference
constexpr int apv_kTexShoulderRight = 111;
constexpr int apv_kTexSnow = 316;
constexpr int apv_kTexBlank = 1843;
// Texture ranges of the marking walk: blast pads and displaced thresholds, the marked pavement
// that carries skid marks, the runway-number segments and the semicolon segment between them.
constexpr int apv_kTexPadsLo = 1, apv_kTexPadsHi = 8;
constexpr int apv_kTexSkidLo = 11, apv_kTexSkidHi = 114;
constexpr int apv_kTexNumberLo = 15, apv_kTexNumberHi = 94;
constexpr int apv_kTexSemiLo = 95, apv_kTexSemiHi = 96;
// Ground-height query slots: the signs' and the first buoy's (ten in a row).
constexpr int apv_kCheckerSigns = 24;
constexpr int apv_kCheckerBuoys = 29;
constexpr int apv_kBuoys = 10;
constexpr float apv_kBuoyRise = 2.0f;
constexpr float apv_kSignOffset = 3.0f;        // m beside the runway's edge
constexpr float apv_kThousandFeet = 304.8f;    // m
constexpr int apv_kWhite = 43;

// Codes of the GL state cache.
constexpr int apv_kFogOn = 0, apv_kFogOff = 1, apv_kLightingOn = 2, apv_kBlendNone = 4, apv_kBlendOn = 5,
              apv_kDepthTestOn = 8, apv_kDepthWriteOn = 10, apv_kDepthWriteOff = 11;

bool apv_in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A water runway fails here and is picked up by the buoy layer instead. On an airport of any type
// but APT_TYPE_BARE a runway therefore gets either buoys or pavement, not both.
bool apv_drawable(const vec_apt_struct& apt, const vec_rwy_struct& r) {
  return apt.apt_type != APT_TYPE_BARE && r.surf_tex != APT_SURF_WATER;
}

}  // namespace

// The answer steers three things that must agree: which layer an entry goes to, whether GL
// blending is on while it is drawn, and whether its marking walk carries skid marks.
int APT_surface_blended(unsigned char surf_tex) {
  switch (surf_tex) {
    case 's': case 't': case 'u': case 'v': case 'y': case 'z':
      return 1;
    default:
      return 0;
  }
}

// An index out of range answers 0, the same as an opaque surface, so a caller cannot tell the two
// apart.
int has_alpha(int apt_wrl, int rwy_wrl) {
  if (apt_wrl < 0 || static_cast<size_t>(apt_wrl) >= vec_apt.size()) return 0;
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(apt_wrl)];
  if (rwy_wrl < 0 || static_cast<size_t>(rwy_wrl) >= a.rwy.size()) return 0;
  return APT_surface_blended(a.rwy[static_cast<size_t>(rwy_wrl)].surf_tex);
}

bool APT_is_taxiway(const vec_rwy_struct& r) { return r.num_str[0] == 'x'; }

// The pointer leads into geo and dies when that vector reallocates. Null means a bad geometry
// index; a strip without cross-sections still comes back non-null, so callers test for both.
const std::vector<vec_rwy_pol_struct>* APT_strip_of(const vec_rwy_struct& rwy,
                                                    const std::vector<vec_rwy_geo_struct>& geo) {
  if (rwy.geo_ind < 0 || static_cast<size_t>(rwy.geo_ind) >= geo.size()) return nullptr;
  return &geo[static_cast<size_t>(rwy.geo_ind)].vec_rwy_pol;
}

// With dl_ready at 0 all six layers come out on whatever the view, because that is the pass that
// compiles the display lists and a later view may replay any of them. Once the lists are ready the
// view decides: a HITS view keeps only the runways, and a map view drops the signs and shows snow
// only while it snows.
apt_layer_flags_struct APT_layers_drawn(int is_map, int is_HITS, int dl_ready, int is_snowing) {
  const bool plot_supp = !is_HITS || !dl_ready;
  apt_layer_flags_struct f;
  f.on[APT_LAYER_BUOYS] = plot_supp;
  f.on[APT_LAYER_SHOULDERS] = plot_supp;
  f.on[APT_LAYER_TAXIWAYS] = plot_supp;
  f.on[APT_LAYER_RUNWAYS] = true;
  f.on[APT_LAYER_SNOW] = (is_snowing && !is_HITS) || !dl_ready;
  f.on[APT_LAYER_SIGNS] = (!is_map && !is_HITS) || !dl_ready;
  return f;
}

std::vector<int> APT_layer_entries(const vec_apt_struct& apt, int layer,
                                   const std::vector<vec_rwy_geo_struct>& geo, bool is_local,
                                   bool is_snowing) {
  std::vector<int> out;
  const int n = static_cast<int>(apt.rwy.size());
  // Shoulders, taxiways and runways are drawn with depth writes off, so where two overlap the
  // later one shows. Walking from the back puts the lowest index on top: three runways come out as
  // 2, 1, 0.
  const bool backward =
      layer == APT_LAYER_SHOULDERS || layer == APT_LAYER_TAXIWAYS || layer == APT_LAYER_RUNWAYS;
  for (int j = 0; j < n; ++j) {
    const int i = backward ? n - 1 - j : j;
    const vec_rwy_struct& r = apt.rwy[static_cast<size_t>(i)];
    const std::vector<vec_rwy_pol_struct>* pol = APT_strip_of(r, geo);
    // plot_airport dereferences the strip of each index returned here without a test, and the
    // taxiway layer reads its first element, so entries without geometry have to be dropped at
    // this point.
    if (!pol || pol->empty()) continue;
    const int blended = APT_surface_blended(r.surf_tex);
    bool take = false;
    switch (layer) {
      case APT_LAYER_BUOYS:
        take = apt.apt_type != APT_TYPE_BARE && r.surf_tex == APT_SURF_WATER;
        break;
      case APT_LAYER_SHOULDERS:
        take = apv_drawable(apt, r) && r.shoulder != 0;
        break;
      case APT_LAYER_TAXIWAYS:
        take = apv_drawable(apt, r) && APT_is_taxiway(r) && !blended;
        break;
      case APT_LAYER_RUNWAYS:
        // The exact complement of the taxiway test among drawable entries. A blended taxiway lands
        // here because this layer sets blending for each entry, while the taxiway layer draws with
        // blending off throughout.
        take = apv_drawable(apt, r) && !(APT_is_taxiway(r) && !blended);
        break;
      case APT_LAYER_SNOW:
        take = apv_drawable(apt, r) && is_snowing && !blended;
        break;
      case APT_LAYER_SIGNS:
        take = apv_drawable(apt, r) && is_local && r.dis_signs != 0;
        break;
      default:
        break;
    }
    if (take) out.push_back(i);
  }
  return out;
}

// Builds one strip along each side of the pavement. The width vector is a quarter of the first
// cross-section, taken from edge 1 towards edge 0, and is reused for all sections. With edge 0 at
// x = 40 and edge 1 at x = 0 it is 10, so side 0 covers 40 to 50 and side 1 covers -10 to 0.
apt_shoulder_struct APT_shoulder_strips(const std::vector<vec_rwy_pol_struct>& pol) {
  apt_shoulder_struct out;
  if (pol.empty()) return out;
  float w[3];
  for (int k = 0; k < 3; ++k) w[k] = (pol[0].xyz[0][k] - pol[0].xyz[1][k]) * 0.25f;
  for (size_t i = 0; i < pol.size(); ++i) {
    const vec_rwy_pol_struct& p = pol[i];
    // The section number serves as t, so the texture advances by one repeat per section whatever
    // the distance between sections.
    const float t = static_cast<float>(i);
    apt_strip_vertex_struct a{}, b{};
    for (int k = 0; k < 3; ++k) {
      a.nrm[k] = b.nrm[k] = p.nrm[k];
      a.xyz[k] = p.xyz[0][k];
      b.xyz[k] = p.xyz[0][k] + w[k];
    }
    a.s = 0, b.s = 1, a.t = b.t = t;
    out.side[0].push_back(a);
    out.side[0].push_back(b);
    // Only the positions change for the second side; normal, s and t carry over from the first.
    // Both pairs run in the direction of w, which gives the two strips the same winding.
    for (int k = 0; k < 3; ++k) {
      a.xyz[k] = p.xyz[1][k] - w[k];
      b.xyz[k] = p.xyz[1][k];
    }
    out.side[1].push_back(a);
    out.side[1].push_back(b);
  }
  return out;
}

// Edge 1 goes before edge 0, the order the marking walk also uses, so the facing matches. The
// texture coordinates stay 0, and the callers do not send them because a projection is set on unit
// 0 for these strips.
std::vector<apt_strip_vertex_struct> APT_plain_strip(const std::vector<vec_rwy_pol_struct>& pol) {
  std::vector<apt_strip_vertex_struct> out;
  for (const vec_rwy_pol_struct& p : pol)
    for (int e : {1, 0}) {
      apt_strip_vertex_struct v{};
      for (int k = 0; k < 3; ++k) v.xyz[k] = p.xyz[e][k], v.nrm[k] = p.nrm[k];
      out.push_back(v);
    }
  return out;
}

// Turns the cross-sections into a list of steps that apv_emit_walk replays: a new_strip step names
// a texture, and the steps after it are vertices in pairs, edge 1 first. A section's texture
// covers the stretch from it to the next section. Textures 5, 5, 7 give: open 5, sections 0, 1 and
// 2, open 7, section 2 again. Repeating the section of the change leaves no gap between the
// strips.
apt_walk_struct APT_marking_walk(const std::vector<vec_rwy_pol_struct>& pol, int blended) {
  apt_walk_struct w;
  if (pol.empty()) return w;
  const int vrt_hi = static_cast<int>(pol.size()) - 1;
  w.vrt_ctr = vrt_hi / 2;
  float slo = 0.0f, shi = 1.0f, runw_t = 0.0f, runw_dt = 1.0f;
  float skid_t = 0.0f, skid_dt = 0.025f;
  bool skid_seg = false;
  int skid_fade = vrt_hi;
  if (!blended) {
    // The divisor is held at 1 or more so that a strip of one section does not divide by zero. The
    // step is 4/d until d passes 160, where the floor of 0.025 takes over.
    const float d = vrt_hi < 2 ? 1.0f : static_cast<float>(vrt_hi);
    skid_dt = std::max(4.0f / d, 0.025f);
    int pads = 0;
    for (int i = w.vrt_ctr; i <= vrt_hi; ++i)
      if (apv_in_range(pol[static_cast<size_t>(i)].tex, apv_kTexPadsLo, apv_kTexPadsHi)) ++pads;
    // The section after which the skid coordinate turns round, leaving enough sections to run back
    // down ahead of the far pads. With vrt_hi = 64 the step is 4/64 = 0.0625, so 64 - 16 - 2 = 46,
    // and three pad sections in the far half bring it to 43.
    skid_fade = static_cast<int>(std::trunc(vrt_hi - 1.0f / skid_dt - 2.0f)) - pads;
  }
  // Stored before the walk, because the local step changes sign on the way and the result is to
  // hold the starting value.
  w.skid_dt = skid_dt;
  w.skid_fade = skid_fade;

  int cur = pol[0].tex;
  apt_walk_step_struct open;
  open.new_strip = true;
  open.tex = cur;
  w.steps.push_back(open);
  // Captures by reference, so each pair takes the s range, t and skid state in force at the moment
  // of the call. That is why the order of the calls and updates in the loop below matters.
  auto emit = [&](int i) {
    for (int e : {1, 0}) {
      apt_walk_step_struct v;
      v.sec = i;
      v.edge = e;
      v.s = e == 1 ? shi : slo;
      v.t = runw_t;
      v.skid_on = skid_seg;
      v.skid_s = skid_seg ? static_cast<float>(e) : 0.0f;
      v.skid_t = skid_seg ? skid_t : 0.0f;
      w.steps.push_back(v);
    }
  };
  for (int i = 0; i <= vrt_hi; ++i) {
    const int tex = pol[static_cast<size_t>(i)].tex;
    // Advanced once per section and before any vertex, so section 0 has t = 1 and both pairs at a
    // texture change share one t.
    runw_t += runw_dt;
    // skid_seg still describes the stretch that ends at this section, since it is only updated at
    // the texture change further down.
    if (skid_seg) {
      float step = skid_dt;
      if (apv_in_range(tex, apv_kTexNumberLo, apv_kTexNumberHi))
        step = skid_dt * 0.25f;
      else if (apv_in_range(tex, apv_kTexSemiLo, apv_kTexSemiHi))
        step = skid_dt * 0.5f;
      skid_t += step;
      // Past 1 the coordinate is put one step below where it was, so it hovers near the top
      // instead of running on: with a step of 0.0625 it goes 1.0, then 0.9375, then 1.0 again.
      if (skid_t > 1.0f) skid_t -= 2.0f * step;
      // Turns the coordinate round once. The test for a positive step keeps later sections from
      // flipping it back.
      if (skid_dt > 0.0f && i > skid_fade) skid_dt = -step;
    }
    if (tex != cur) {
      if (i > 0) emit(i);
      // At the first texture change past the centre both s and t reverse, which turns the markings
      // by 180 degrees to face the other end. After the swap slo is above shi, so this cannot
      // happen a second time.
      if (i > w.vrt_ctr && slo < shi) {
        std::swap(slo, shi);
        runw_dt = -runw_dt;
      }
      apt_walk_step_struct s;
      s.new_strip = true;
      s.tex = tex;
      w.steps.push_back(s);
      // Set after the closing pair and before the opening one, so each strip has one skid state
      // over its whole length. As it is set only at a change, the first strip carries no skid
      // marks, and a blended surface gets none at all.
      if (!blended) skid_seg = apv_in_range(tex, apv_kTexSkidLo, apv_kTexSkidHi);
      cur = tex;
    }
    emit(i);
  }
  return w;
}

// Places the buoys evenly along the straight line between the first and last points of edge 0,
// ignoring the sections between. The fraction runs from 0/9 to 9/9, so both end points get a buoy.
// Ground and wave heights come from the caller's functions.
std::vector<apt_point_struct> APT_buoys(const std::vector<vec_rwy_pol_struct>& pol,
                                        const std::function<float(float, float, int)>& ground,
                                        const std::function<float(float, float, float)>& wave) {
  std::vector<apt_point_struct> out;
  if (pol.empty()) return out;
  const float* a = pol.front().xyz[0];
  const float* b = pol.back().xyz[0];
  for (int i = 1; i <= apv_kBuoys; ++i) {
    const float f = static_cast<float>(i - 1) / static_cast<float>(apv_kBuoys - 1);
    const float x = a[0] + (b[0] - a[0]) * f;
    const float z = a[2] + (b[2] - a[2]) * f;
    // Each buoy queries the ground through its own slot: i = 1 uses 29 and i = 10 uses 38. These
    // slots must stay clear of the signs' slot 24.
    const float y = wave(x, ground(x, z, i + apv_kCheckerBuoys - 1), z) + apv_kBuoyRise;
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) out.push_back({x, y, z});
  }
  return out;
}

namespace {

// The value of a runway-number character: a digit its value, '+' 1, '-' -1, anything else 0.
int apv_number_char(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == '+') return 1;
  if (c == '-') return -1;
  return 0;
}

// Whether (x, z) lies inside the outline of runway r (first and last cross-sections).
bool apv_inside_runway(const std::vector<vec_rwy_pol_struct>& pol, float x, float z) {
  // The corners go round the outline in order, since each side is tested as a directed edge and
  // the point must pass all four. Listing them crosswise would break the test.
  const float* c[4] = {pol.front().xyz[0], pol.back().xyz[0], pol.back().xyz[1],
                       pol.front().xyz[1]};
  for (int k = 0; k < 4; ++k) {
    const float* p = c[k];
    const float* q = c[(k + 1) % 4];
    if (!inside_cw_reg(p[0], p[2], q[0], q[2], x, z)) return false;
  }
  return true;
}

}  // namespace

// Tries up to 16 places: two ends, two sides, and k from 0 to 3, where k = 0 is the runway-number
// sign and the others stand k thousand feet before the end. A place inside another runway is left
// out, so the result can be shorter and callers must go by the stored end, side and k.
std::vector<apt_sign_struct> APT_sign_places(const vec_apt_struct& apt, int rwy_index,
                                             const std::vector<vec_rwy_geo_struct>& geo,
                                             float fttomtrs) {
  std::vector<apt_sign_struct> out;
  if (rwy_index < 0 || static_cast<size_t>(rwy_index) >= apt.rwy.size()) return out;
  const vec_rwy_struct& r = apt.rwy[static_cast<size_t>(rwy_index)];
  const std::vector<vec_rwy_pol_struct>* pol = APT_strip_of(r, geo);
  if (!pol || pol->empty()) return out;

  const double psi_rad = r.psi_true * 3.14159265358979323846 / 180.0;
  // A quarter of the width is also the width APT_shoulder_strips gives a shoulder, so the sign
  // stands 3 m beyond the paved edge either way: a width of 40 gives 13 with a shoulder and 3
  // without.
  const float dis = r.shoulder ? r.width * 0.25f + apv_kSignOffset : apv_kSignOffset;
  const float c = dis * static_cast<float>(std::cos(psi_rad));
  const float n = dis * static_cast<float>(std::sin(psi_rad));
  // Corners on the ground plane (x, z): A on edge 0's side, B on edge 1's; 0 first end, 1 last.
  const float* f0 = pol->front().xyz[0];
  const float* f1 = pol->front().xyz[1];
  const float* l0 = pol->back().xyz[0];
  const float* l1 = pol->back().xyz[1];
  const float A[2][2] = {{f0[0] - c, f0[2] - n}, {l0[0] - c, l0[2] - n}};
  const float B[2][2] = {{f1[0] + c, f1[2] + n}, {l1[0] + c, l1[2] + n}};

  // One number packs the extra lengths of both ends in feet: the whole part for the first end,
  // four decimals for the last. 500.03 means 500 and 300 feet. The runway length does not include
  // them, so they are added to get the full strip.
  const double blast = r.blast;
  const double whole = std::floor(blast);
  const double b1 = whole * fttomtrs;
  const double b2 = (blast - whole) * 10000.0 * fttomtrs;
  const double total = b1 + r.len + b2;
  // The total divides the sign distances below, so zero, negative and non-finite values end here
  // with no signs.
  if (!std::isfinite(total) || total <= 0.0) return out;

  const int d0 = apv_number_char(r.num_str[0]);
  const int d1 = apv_number_char(r.num_str[1]);
  const char designator = r.num_str[2];
  for (int e = 0; e < 2; ++e)
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 4; ++k) {
        // The fraction of the way towards the far end, measured back from it past the extra length
        // there. Without extra lengths on a 3048 m strip, k = 1 gives 1 - 304.8/3048 = 0.9.
        const double f = 1.0 - (k * apv_kThousandFeet + (e == 0 ? b2 : b1)) / total;
        const float (*P)[2] = side == 0 ? A : B;
        const float* from = P[e == 0 ? 0 : 1];
        const float* to = P[e == 0 ? 1 : 0];
        apt_sign_struct s{};
        s.x = static_cast<float>(from[0] + (to[0] - from[0]) * f);
        s.z = static_cast<float>(from[1] + (to[1] - from[1]) * f);
        if (!std::isfinite(s.x) || !std::isfinite(s.z)) continue;
        bool crossed = false;
        for (size_t j = 0; j < apt.rwy.size() && !crossed; ++j) {
          const vec_rwy_struct& o = apt.rwy[j];
          // The runway itself and taxiways are passed over, so only another runway's outline can
          // suppress a sign.
          if (static_cast<int>(j) == rwy_index || APT_is_taxiway(o)) continue;
          const std::vector<vec_rwy_pol_struct>* op = APT_strip_of(o, geo);
          crossed = op && !op->empty() && apv_inside_runway(*op, s.x, s.z);
        }
        if (crossed) continue;
        s.end = e, s.side = side, s.k = k;
        if (k == 0) {
          s.psi = side * 180.0f + r.psi_true + 90.0f;
          // The runway number from 0 to 35, with 18 added at end 0 to give the opposite direction.
          // "09" gives 9 for end 1 and 27 for end 0; "36" gives 0 and 18. Adding 36 after the
          // first remainder keeps a leading '-' from producing a negative table index.
          s.row = ((10 * d0 + d1 + (e == 0 ? 18 : 0)) % 36 + 36) % 36;
          // Left and right trade places between the ends, as they do for a pilot coming the other
          // way. 'L' is column 3 at end 0 and column 1 at end 1; a runway without a letter keeps
          // column 0.
          const char order[2][3] = {{'R', 'C', 'L'}, {'L', 'C', 'R'}};
          s.col = 0;
          for (int q = 0; q < 3; ++q)
            if (designator == order[e][q]) s.col = q + 1;
        } else {
          s.psi = r.psi_true + 180.0f * e;
        }
        out.push_back(s);
      }
  return out;
}

// ---- GL ------------------------------------------------------------------------------------

namespace {

// Texture units the card offers (at least one).
int apv_card_units() { return ren.num_tex_units > 0 ? ren.num_tex_units : 1; }

// One layer's set-up: state, white, the base units, then the cloud shadow and landing light on
// the units after them. Remembers which projections it switched on, to clear them after.
struct apv_layer_setup_class {
  bool shad = false, lite = false;

  // Hands out texture units in order and drops what the card cannot hold. With two base units on a
  // card of four, the shadow takes unit 2 and the landing light unit 3; on a card of three only
  // the shadow fits. It runs before apv_run_list, so its binds and projections are applied on each
  // draw and are not stored in the list.
  void begin(int is_map, int blend, int depth_write, int base_units) {
    const obj_gl_struct& gl = OBJ_gl();
    const int have = apv_card_units();
    const int shadows = apt_draw.has_shadows && base_units < have ? 1 : 0;
    const int litemap = apt_draw.has_litemap && base_units + shadows < have ? 1 : 0;
    const int units = std::min(base_units + shadows + litemap, have);
    gl.setstate(is_map ? apv_kFogOff : apv_kFogOn, units, apv_kLightingOn, blend, apv_kDepthTestOn, depth_write);
    OGL_setcolorINDEX(apv_kWhite, 1.0f);
    apt_draw.TU_shad = base_units;
    apt_draw.TU_lite = base_units + shadows;
    if (shadows) {
      gl.bind_ref(ren.shadow_final_tex, apt_draw.TU_shad, 0);
      shad = set_proj_tex(PROJ_CLOUD_SHADOW, apt_draw.TU_shad, nullptr);
    }
    if (litemap) {
      gl.bind_ref(TEX_REF_LANDING_LIGHT, apt_draw.TU_lite, 0);
      lite = set_proj_tex(PROJ_LANDING_LIGHT, apt_draw.TU_lite, nullptr);
    }
  }
  // Call it after each begin: one setup object serves all the layers, and a projection left on
  // would spill into the next one.
  void end() {
    if (shad) set_proj_tex(PROJ_OFF, apt_draw.TU_shad, nullptr);
    if (lite) set_proj_tex(PROJ_OFF, apt_draw.TU_lite, nullptr);
    shad = lite = false;
  }
};

// A layer's body: compiled into list `name` and run when not ready, replayed when ready, drawn
// directly when the airport has no list name.
template <class F>
void apv_run_list(int name, int dl_ready, F&& body) {
  const obj_gl_struct& gl = OBJ_gl();
  if (name <= 0) {
    body();
    return;
  }
  if (!dl_ready) {
    // Every bind must go into the list, whatever the manager last bound.
    gl.reset_bind();
    gl.new_list(static_cast<unsigned>(name));
    // What the body works out here, such as the chosen entries and the ground heights of signs,
    // stays fixed in the list until the airport is drawn again with dl_ready at 0.
    body();
    gl.end_list();
  }
  gl.call_list(static_cast<unsigned>(name));
  // The list bound textures behind the manager's back.
  gl.reset_bind();
}

void apv_emit_strip(const std::vector<apt_strip_vertex_struct>& v, bool with_st) {
  const obj_gl_struct& gl = OBJ_gl();
  gl.begin(GL_QUAD_STRIP);
  for (const apt_strip_vertex_struct& p : v) {
    // GL attaches the current texture coordinate and normal to a vertex when the vertex is issued,
    // so both have to come first.
    if (with_st) gl.multi_tex_coord(0, p.s, p.t);
    gl.normal(p.nrm);
    gl.vertex(p.xyz);
  }
  gl.end();
}

void apv_emit_walk(const std::vector<vec_rwy_pol_struct>& pol, const apt_walk_struct& w,
               bool skid_unit) {
  const obj_gl_struct& gl = OBJ_gl();
  bool open = false;
  for (const apt_walk_step_struct& s : w.steps) {
    if (s.new_strip) {
      // GL does not allow a texture bind between begin and end, so the open strip is closed before
      // the next texture is bound.
      if (open) gl.end();
      gl.bind_ref(s.tex, apt_draw.TU_pave, 0);
      gl.begin(GL_QUAD_STRIP);
      open = true;
      continue;
    }
    const vec_rwy_pol_struct& p = pol[static_cast<size_t>(s.sec)];
    gl.multi_tex_coord(apt_draw.TU_pave, s.s, s.t);
    if (skid_unit) {
      // Vertices without skid marks still send a coordinate, because GL would otherwise go on
      // using the last one set on that unit.
      if (s.skid_on)
        gl.multi_tex_coord(apt_draw.TU_skid, s.skid_s, s.skid_t);
      else
        gl.multi_tex_coord(apt_draw.TU_skid, apt_draw.zero_st[0], apt_draw.zero_st[1]);
    }
    gl.normal(p.nrm);
    gl.vertex(p.xyz[s.edge]);
  }
  if (open) gl.end();
}

bool apv_model_ok(int M) { return M >= 0 && static_cast<size_t>(M) < vec_mod.size(); }

}  // namespace

// Draws one airport by its slot in the local table; a slot or world index out of range, or an
// airport without runways, draws nothing. The layers go from the bottom up, and apart from the
// buoys each runs through its own display list.
void plot_airport(int apt_lcl, int is_map, int is_HITS, int dl_ready) {
  if (apt_lcl < 0 || apt_lcl >= REN_LCL_APTS) return;
  const int apt_wrl = apt_lcl_to_wrl[apt_lcl];
  if (apt_wrl < 0 || static_cast<size_t>(apt_wrl) >= vec_apt.size()) return;
  const vec_apt_struct& apt = vec_apt[static_cast<size_t>(apt_wrl)];
  if (apt.rwy.empty()) return;
  const obj_gl_struct& gl = OBJ_gl();
  const apt_layer_flags_struct on = APT_layers_drawn(is_map, is_HITS, dl_ready, apt_draw.is_snowing);
  const bool is_local = apt_wrl == msc.loc_apt_wrl;
  auto entries = [&](int layer) {
    return APT_layer_entries(apt, layer, vec_rwy_geo, is_local, apt_draw.is_snowing != 0);
  };
  auto strip = [&](int i) -> const std::vector<vec_rwy_pol_struct>& {
    return *APT_strip_of(apt.rwy[static_cast<size_t>(i)], vec_rwy_geo);
  };
  const int fog = is_map ? apv_kFogOff : apv_kFogOn;
  apv_layer_setup_class setup;

  if (on.on[APT_LAYER_BUOYS]) {
    // Buoys are objects and not flat pavement, so the polygon offset is taken off for them and set
    // back to 2 for the layers that follow. They use no list, so their heights are worked out on
    // each call.
    gl.poly_offset(0);
    const int lit = skyc.any_lites_on(0);
    for (int i : entries(APT_LAYER_BUOYS))
      for (const apt_point_struct& b : APT_buoys(strip(i), return_terrain_y, wave_h))
        plot_obj(ren.M_bouy, 0, b.x, b.y, b.z, 0, 0, 0, lit, 1);
    gl.poly_offset(2);
  }

  if (on.on[APT_LAYER_SHOULDERS]) {
    setup.begin(is_map, apv_kBlendOn, apv_kDepthWriteOff, 1);
    gl.bind_ref(apv_kTexBlank, 0, 0);
    apv_run_list(ren.DL_apt_shoulder[apt_lcl], dl_ready, [&] {
      for (int i : entries(APT_LAYER_SHOULDERS)) {
        // A shoulder value of 2 picks the concrete textures, 110 and 112; other non-zero values
        // use asphalt, 109 and 111.
        const int concrete = apt.rwy[static_cast<size_t>(i)].shoulder == 2 ? 1 : 0;
        const apt_shoulder_struct sh = APT_shoulder_strips(strip(i));
        gl.bind_ref(apv_kTexShoulderLeft + concrete, 0, 0);
        apv_emit_strip(sh.side[0], true);
        gl.bind_ref(apv_kTexShoulderRight + concrete, 0, 0);
        apv_emit_strip(sh.side[1], true);
      }
    });
    setup.end();
  }

  if (on.on[APT_LAYER_TAXIWAYS]) {
    setup.begin(is_map, apv_kBlendNone, apv_kDepthWriteOff, 1);
    gl.bind_ref(apv_kTexBlank, 0, 0);
    const bool grid = set_proj_tex(PROJ_TAXI_GRID, 0, nullptr);
    apv_run_list(ren.DL_apt_taxiways[apt_lcl], dl_ready, [&] {
      for (int i : entries(APT_LAYER_TAXIWAYS)) {
        const std::vector<vec_rwy_pol_struct>& pol = strip(i);
        gl.bind_ref(pol[0].tex, 0, 0);
        apv_emit_strip(APT_plain_strip(pol), false);
      }
    });
    if (grid) set_proj_tex(PROJ_OFF, 0, nullptr);
    setup.end();
  }

  if (on.on[APT_LAYER_RUNWAYS]) {
    // Skid marks need a second texture unit. With a single unit the pavement is drawn alone and
    // the walk sends no skid coordinates.
    const bool skid_unit = apv_card_units() >= 2;
    setup.begin(is_map, apv_kBlendNone, apv_kDepthWriteOff, skid_unit ? 2 : 1);
    apt_draw.TU_pave = 0;
    apt_draw.TU_skid = 1;
    gl.bind_ref(apv_kTexBlank, 0, 0);
    if (skid_unit) gl.bind_ref(WTEX_REF_SKIDS, apt_draw.TU_skid, 0);
    // Has to match the count begin arrived at, because the setstate in the list sets it again for
    // each entry. Skid marks, shadows and landing light on three units give min(3, 4) = 3.
    const int units = std::min(apv_card_units(), (skid_unit ? 2 : 1) + apt_draw.has_shadows +
                                                 apt_draw.has_litemap);
    apv_run_list(ren.DL_apt_runways[apt_lcl], dl_ready, [&] {
      for (int i : entries(APT_LAYER_RUNWAYS)) {
        const int blended = APT_surface_blended(apt.rwy[static_cast<size_t>(i)].surf_tex);
        gl.setstate(fog, units, apv_kLightingOn, blended ? apv_kBlendOn : apv_kBlendNone, apv_kDepthTestOn,
                    apv_kDepthWriteOff);
        const std::vector<vec_rwy_pol_struct>& pol = strip(i);
        apv_emit_walk(pol, APT_marking_walk(pol, blended), skid_unit);
      }
    });
    setup.end();
  }

  if (on.on[APT_LAYER_SNOW]) {
    setup.begin(is_map, apv_kBlendOn, apv_kDepthWriteOff, 1);
    // Snow repeats the positions of the pavement under it, so it needs an offset of its own to be
    // told apart in depth. The value 2 is restored afterwards.
    gl.poly_offset(3);
    gl.bind_ref(apv_kTexSnow, 0, 0);
    const bool drift = set_proj_tex(PROJ_SNOW, 0, nullptr);
    apv_run_list(ren.DL_apt_snow[apt_lcl], dl_ready, [&] {
      for (int i : entries(APT_LAYER_SNOW)) apv_emit_strip(APT_plain_strip(strip(i)), false);
    });
    if (drift) set_proj_tex(PROJ_OFF, 0, nullptr);
    gl.poly_offset(2);
    setup.end();
  }

  if (on.on[APT_LAYER_SIGNS]) {
    const int lit = apt_draw.signs_lit ? 1 : 0;
    // Signs are upright objects that must hide what stands behind them, so depth writes go on,
    // unlike in the pavement layers. Lit signs need a second unit for the texture added below.
    gl.setstate(fog, lit + 1, apv_kLightingOn, apv_kBlendNone, apv_kDepthTestOn, apv_kDepthWriteOn);
    OGL_setcolorINDEX(apv_kWhite, 1.0f);
    // The textures of this one model are bound once ahead of the loop for all the signs. If the
    // model is not loaded, nothing is bound.
    const int M0 = ren.M_taxi_sign[0][0];
    if (apv_model_ok(M0)) {
      gl.bind_ref(vec_mod[static_cast<size_t>(M0)].tex_ref_1, 0, 0);
      if (lit) gl.bind_ref(vec_mod[static_cast<size_t>(M0)].tex_ref_2, 1, TEX_MODE_ADD);
    }
    apv_run_list(ren.DL_apt_signs[apt_lcl], dl_ready, [&] {
      for (int i : entries(APT_LAYER_SIGNS))
        for (const apt_sign_struct& s : APT_sign_places(apt, i, vec_rwy_geo, con.fttomtrs)) {
          // k = 0 looks up the number sign by row and column; k from 1 to 3 maps to entries 0 to 2
          // of the distance signs. A model that is not loaded skips that sign only.
          const int M = s.k == 0 ? ren.M_taxi_sign[s.row][s.col] : ren.M_dis_remaining[s.k - 1];
          if (!apv_model_ok(M)) continue;
          const float y = return_terrain_y(s.x, s.z, apv_kCheckerSigns);
          plot_obj_inloop(M, 0, s.x, y, s.z, s.psi, 0, 0, lit);
        }
    });
  }
}
