// The runway build: when every tile of a region is in, each runway, taxiway and helipad record of
// a local airport gets its pavement strip and its lights in vec_rwy_geo (rwy_geo_struct.h).
//
// Two passes over an airport's records. The pavement pass gives each record the next element of
// vec_rwy_geo (its geo_ind) and lays its strip: cross-sections from end 0's outer edge to end 1's,
// segments about as long as the runway is wide, a texture per segment that paints blast pads,
// displaced areas, threshold bars, designators, touchdown-zone and fixed-distance marks, every
// edge point on the higher of the terrain and the airport's elevation, and the unit normal of the
// quad that starts at each cross-section. The light pass then appends each record's lights:
// blue outlines, edge lights with their caution zone, centrelines with red ends, threshold and end
// bars with strobes, touchdown zones, each end's approach lighting system and its slope-indicator
// units. A light of the outline, edges, strobes or approach system that falls on the pavement of
// another record of the same airport is left out, so the light pass needs every strip first.
//
// End 0 is the end the record's num_str names; end 1 the reciprocal end. Left and right are seen
// from end 0 looking towards end 1.
//
// The per-record steps take what they need (the record, the airport's elevation, the corners,
// the ground heights, the other records' strips) so tests drive them with plain heights; the
// entry UTIL_build_runways passes the region's own sources. Main thread only.
#pragma once
#include <functional>
#include <vector>

struct vec_apt_struct;
struct vec_rwy_struct;
struct vec_rwy_pol_struct;
struct vec_apt_lit_struct;
struct vec_rwy_geo_struct;

// Where the build's heights come from.
struct rwy_ground_struct {
  std::function<float(float x, float z)> terrain_y;           // the terrain under a point
  std::function<float(float x, float z, float ele)> level_y;  // elevation ele over a point
};

// Longest strip: a record whose packed lengths ask for more segments gets this many.
inline constexpr int RWY_STRIP_SEGMENTS_MAX = 20000;
// Interval counts of the edge lights along and across a runway.
inline constexpr int RWY_EDGE_INTERVALS_MIN = 3;
inline constexpr int RWY_EDGE_INTERVALS_MAX = 100;

// Marking segments of one end, by kind.
enum rwy_mark_kind : int {
  RWY_MK_THR0,  // threshold bars of layout 1
  RWY_MK_THR1,  // threshold bars of layout 2 and of a narrow layout 3
  RWY_MK_THR2,  // threshold bars of a wide layout 3
  RWY_MK_LCRX,  // designator letter (quarter length)
  RWY_MK_RNUM,  // designator number (quarter length)
  RWY_MK_SEMI,  // gap after the number (half length)
  RWY_MK_FDMK,  // fixed-distance marks
  RWY_MK_TDZ1,
  RWY_MK_TDZ2,
  RWY_MK_TDZ3,
  RWY_MK_TDZ4,
  RWY_MK_TDZ5,
  RWY_MK_COUNT
};
inline constexpr int RWY_MARK_NONE = -999;

// How a record's strip is cut: everything the cross-sections need before they are laid.
struct rwy_strip_plan_struct {
  double blas_m = 0, blasr_m = 0;  // blast pads of end 0 and end 1
  double disp_m = 0, dispr_m = 0;  // displaced thresholds of end 0 and end 1
  double tot_len_m = 0;            // blast pads and runway
  bool plain = false;      // width or length unusable: one segment of the base texture
  bool held = false;       // the segment count was held to RWY_STRIP_SEGMENTS_MAX
  int smax_plain = 0;      // segments before the short marking segments are added
  int smax = 0;            // index of the last cross-section
  float sflt_max = 0;      // end 1's outer edge in segment units
  int blasS = 0, blasSR = 0, dispS = 0, dispSR = 0;
  int num = 0, numR = 0;   // runway numbers of end 0 and end 1, 1 to 36
  int tex_os = 0;          // 1 on concrete: marking textures are the next even number
  int mark[2][RWY_MK_COUNT] = {};  // cross-section index of each marking segment per end
};

// The quadrilateral test of the light pass: (x, z) inside or on the outline p1, p2, p3, p4 taken
// clockwise seen from above (only x and z of each corner are read). A quadrilateral given the
// other way round, one with two equal consecutive corners, or a NaN point holds nothing. Right
// for convex quadrilaterals only.
unsigned char inside_cw_reg_vecs(const float* p1, const float* p2, const float* p3, const float* p4,
                                 float x, float z);

// The cut of the strip of `rwy` as it stands (markings as already dropped).
rwy_strip_plan_struct RWY_plan_strip(const vec_rwy_struct& rwy);

// Drops the markings of a surface that keeps none (above 114) and of a taxiway, in the record,
// then lays its strip into *strip (emptied first) between the corners (build_rwy_layout's order).
// Corners not all finite leave *strip empty and write one line to the error log.
void RWY_build_strip(vec_rwy_struct& rwy, float ele, const float corner_xyz[4][3],
                     const rwy_ground_struct& ground, std::vector<vec_rwy_pol_struct>* strip);

// The light counts of one record.
struct rwy_light_plan_struct {
  double len_MIRL_mtrs = 0;  // both displaced thresholds and the runway
  int spacing = 0;           // metres: 3 under 100 m unless a taxiway, else 30
  int edge_lightsL = 0, edge_lightsW = 0;  // intervals along and across
  int c_switch[2] = {};      // the last edge light before (end 0) or after (end 1) the caution zone
  int gls[2] = {}, rwy[2] = {}, app[2] = {};  // slope-indicator, runway- and approach-light types
};
rwy_light_plan_struct RWY_plan_lights(const vec_rwy_struct& rwy);

// Appends the lights of record `index` of the airport's records `rwys` to its element of `geo`
// (its geo_ind); every record's strip is read from its own element. Heights are the terrain's.
void RWY_build_lights(const std::vector<vec_rwy_struct>& rwys, int index,
                      std::vector<vec_rwy_geo_struct>& geo,
                      const std::function<float(float x, float z)>& terrain_y);

// Both passes over one airport, appending to `geo`.
void RWY_build_airport(vec_apt_struct& apt, std::vector<vec_rwy_geo_struct>& geo,
                       const rwy_ground_struct& ground);

// Both passes over airport apt_wrl of vec_apt into vec_rwy_geo, with the terrain of the loaded
// region (the ground query's mesh-only slot) and the frame's elevation. An index outside vec_apt
// builds nothing and writes one line to the error log.
void UTIL_build_runways(int apt_wrl);
