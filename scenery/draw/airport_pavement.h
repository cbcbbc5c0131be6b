// Airport drawing: the ground parts of one local airport. Buoys along water runways, runway
// shoulders, taxiways, runways with their markings and skid marks, snow cover and the runway-number
// and distance-remaining signs.
//
// Each layer but the buoys is built once into a display list per airport (ren.DL_apt_*) and
// replayed; the airports pass (airports_draw.h) decides when the lists are rebuilt and sets the
// switches of apt_draw. What a layer emits is worked out by the pure functions below (plain data,
// checked without GL); plot_airport only sends it. Main thread, GL context current.
#pragma once
#include <functional>
#include <vector>

struct vec_apt_struct;
struct vec_rwy_struct;
struct vec_rwy_geo_struct;
struct vec_rwy_pol_struct;

// The switches the airports pass sets each frame and the texture units of the current layer.
struct apt_draw_state_struct {
  int is_snowing = 0;   // snow cover is drawn
  int has_shadows = 0;  // the cloud-shadow texture is on this frame
  int has_litemap = 0;  // the landing-light texture is on this frame
  int signs_lit = 0;    // sign lights are on
  int TU_pave = 0;      // unit of the pavement texture
  int TU_skid = 1;      // unit of the skid-mark texture in the runway layer
  int TU_shad = 1;      // unit of the cloud shadow in the current layer
  int TU_lite = 1;      // unit of the landing light in the current layer
  float zero_st[2] = {0.0f, 0.0f};  // skid coordinate outside skid stretches
};
extern apt_draw_state_struct apt_draw;
// Back to the values above (tests; a program start).
void APT_DRAW_reset();

// Surface code of a water runway: buoys, no pavement.
inline constexpr unsigned char APT_SURF_WATER = 128;
// Airport type that gets no pavement, beacon, windsock, lights or signs.
inline constexpr int APT_TYPE_BARE = 20;

// 1 when the surface letter is one of the blended ones ('s', 't', 'u', 'v', 'y', 'z').
int APT_surface_blended(unsigned char surf_tex);
// has_alpha of runway rwy_wrl of airport apt_wrl of vec_apt; 0 for indices outside the lists.
int has_alpha(int apt_wrl, int rwy_wrl);
// A taxiway record: its number begins with 'x'.
bool APT_is_taxiway(const vec_rwy_struct& r);

// The strip of a runway record, or null when its geometry index lies outside geo.
const std::vector<vec_rwy_pol_struct>* APT_strip_of(const vec_rwy_struct& rwy,
                                                    const std::vector<vec_rwy_geo_struct>& geo);

// ---- which layers run, and which records each visits ---------------------------------------

enum apt_layer_enum {
  APT_LAYER_BUOYS,
  APT_LAYER_SHOULDERS,
  APT_LAYER_TAXIWAYS,
  APT_LAYER_RUNWAYS,
  APT_LAYER_SNOW,
  APT_LAYER_SIGNS,
  APT_LAYERS
};

// Which layers plot_airport draws for these flags.
struct apt_layer_flags_struct {
  bool on[APT_LAYERS] = {};
};
apt_layer_flags_struct APT_layers_drawn(int is_map, int is_HITS, int dl_ready, int is_snowing);

// The runway records (indices into apt.rwy) a layer visits, in drawing order: shoulders,
// taxiways and runways from the last record to the first, the rest from the first. Records whose
// geometry is missing or empty are left out; `is_local` says the airport is the user's local one
// (only it gets signs), `is_snowing` whether snow is laid.
std::vector<int> APT_layer_entries(const vec_apt_struct& apt, int layer,
                                   const std::vector<vec_rwy_geo_struct>& geo, bool is_local,
                                   bool is_snowing);

// ---- what the layers emit ------------------------------------------------------------------

// One vertex of a strip with its unit-0 texture coordinates.
struct apt_strip_vertex_struct {
  float xyz[3];
  float nrm[3];
  float s, t;
};

// The two shoulder strips of a runway: side 0 from each edge-0 point outward by a quarter of
// the first cross-section's span, side 1 likewise beyond edge 1; s 0 at the first point of a
// pair and 1 at the second, t counting cross-sections.
struct apt_shoulder_struct {
  std::vector<apt_strip_vertex_struct> side[2];
};
apt_shoulder_struct APT_shoulder_strips(const std::vector<vec_rwy_pol_struct>& pol);

// The plain strip of taxiways and snow: edge 1 before edge 0 at each cross-section (texture
// coordinates come from the projections; s and t are 0).
std::vector<apt_strip_vertex_struct> APT_plain_strip(const std::vector<vec_rwy_pol_struct>& pol);

// The marking walk of one runway strip: a texture change ends the quad strip, binds the new
// pavement texture and opens a new strip; each vertex carries unit-0 and skid coordinates.
struct apt_walk_step_struct {
  bool new_strip = false;  // end the open strip (if any), bind `tex` on unit 0, open a strip
  int tex = 0;
  int sec = 0, edge = 0;   // the vertex: edge point `edge` of cross-section `sec`
  float s = 0, t = 0;      // unit 0
  float skid_s = 0, skid_t = 0;
  bool skid_on = false;    // the skid coordinates apply; zero_st otherwise
};
struct apt_walk_struct {
  int vrt_ctr = 0;          // the middle cross-section
  float skid_dt = 0.025f;   // the skid coordinate's first step
  int skid_fade = 0;        // cross-section after which the skid marks fade out
  std::vector<apt_walk_step_struct> steps;
};
apt_walk_struct APT_marking_walk(const std::vector<vec_rwy_pol_struct>& pol, int blended);

// Ten buoys evenly from edge point 0 of the first cross-section to that of the last; y is the
// water's height (wave(x, ground(x, z, checker), z), checkers 29..38) plus 2 m.
struct apt_point_struct {
  float x, y, z;
};
std::vector<apt_point_struct> APT_buoys(const std::vector<vec_rwy_pol_struct>& pol,
                                        const std::function<float(float, float, int)>& ground,
                                        const std::function<float(float, float, float)>& wave);

// The signs of runway `rwy_index` of the airport on the ground plane: four places (0, 1000, 2000
// and 3000 ft before the end, blast pads counted) per end and side; k 0 the runway-number sign
// (M_taxi_sign[row][col]), k 1..3 the distance-remaining sign M_dis_remaining[k - 1]. Places
// inside another runway of the airport are left out; a runway whose total length is not finite
// and positive gets none.
struct apt_sign_struct {
  float x, z;
  float psi;     // heading, degrees
  int end, side, k;
  int row, col;  // the number sign's row and column (k 0)
};
std::vector<apt_sign_struct> APT_sign_places(const vec_apt_struct& apt, int rwy_index,
                                             const std::vector<vec_rwy_geo_struct>& geo,
                                             float fttomtrs);

// Draws local airport apt_lcl: dl_ready 0 builds its layer lists while drawing, 1 replays them.
// A layer whose list name is 0 is drawn directly.
void plot_airport(int apt_lcl, int is_map, int is_HITS, int dl_ready);

