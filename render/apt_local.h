// The local airport: which of the region's airports the camera can see, and which lies nearest the
// user's aircraft. The nearest becomes the current local airport (msc.loc_apt_wrl) that the AI
// traffic and the controllers use.
//
// The region holds up to 300 local airports (apt_lcl_to_wrl, apt_lcl_max). The 3-D scenery pass
// sweeps them ten per frame; a flight start examines them all at once. The steps are pure
// functions over explicit records; find_apt_lcl passes the globals. Main thread only.
#pragma once
#include <functional>
#include <vector>

struct vec_apt_struct;
struct vec_rwy_struct;
struct vec_rwy_geo_struct;
struct msc_struct;

// Airports of one batch of the sweep.
inline constexpr int APT_LCL_BATCH = 10;
// Squared distance (degrees^2) that any airport beats; a sweep starts from it.
inline constexpr float APT_LCL_FAR_SQR = 9.9e9f;

// What the sweep carries from call to call.
struct apt_lcl_sweep_struct {
  int apt1 = -APT_LCL_BATCH;           // first local index of the next batch, less one step
  float min_dis_sqr = APT_LCL_FAR_SQR;  // nearest squared distance of this sweep
  int apt_wrl_closest = -1;            // world index of that airport, valid when found
  bool found = false;                  // an airport qualified in this sweep
};

// One batch: local indices first..last inclusive (none when last < first); sweep_end when it
// ends at the last local airport.
struct apt_lcl_batch_struct {
  int first = 0, last = -1;
  bool sweep_end = false;
};

// Steps the sweep's batch for a region whose highest local index is lcl_max (already limited to
// the list's size; -1 for none). A full search takes every airport and restarts the sweep.
apt_lcl_batch_struct APT_LCL_next_batch(apt_lcl_sweep_struct& sweep, int lcl_max,
                                        int full_search);

// The sphere that holds a runway: its centre between the first cross-section's left point and
// the last one's right point, radius 0.75 x len. False (nothing written) for a runway whose
// geometry index is outside geo or whose strip is empty.
bool APT_LCL_runway_sphere(const vec_rwy_struct& rwy, const std::vector<vec_rwy_geo_struct>& geo,
                           float centre[3], float* radius);

// Whether any runway of the airport passes in_view(x, y, z, radius); the walk ends after the
// first taxiway record. An airport without runways is never visible.
using apt_lcl_view_fn = std::function<bool(double x, double y, double z, double radius)>;
bool APT_LCL_airport_visible(const vec_apt_struct& apt,
                             const std::vector<vec_rwy_geo_struct>& geo,
                             const apt_lcl_view_fn& in_view);

// Squared distance in degrees from (lon, lat) to the airport's first runway; false for an
// airport that is never the local one (types 16, 17 and 20, or no runway).
bool APT_LCL_candidate_dis_sqr(const vec_apt_struct& apt, double lon, double lat,
                               float* dis_sqr);

// The AI's direction on runway 0: 1 when the wind (from wind_dir_deg) lies within 90 degrees of
// its heading, -1 otherwise.
int APT_LCL_ai_direction(float wind_dir_deg, float rwy_psi_deg);

// Makes apt_wrl the local airport in m: identifier, runway 0 (the runway already chosen when
// apt_wrl is the current airport), the AI's airport and direction, the
// box of every runway record's first and last cross-sections (taxiways too; records with bad
// geometry left out) and an emptied runway grid.
void APT_LCL_publish(int apt_wrl, const std::vector<vec_apt_struct>& apts,
                     const std::vector<vec_rwy_geo_struct>& geo, float wind_dir_deg,
                     msc_struct& m);

// The runway box of apt_wrl in m (every runway record's first and last cross-sections; records
// with bad geometry left out) and an emptied runway grid. An airport with no runway geometry in
// the loaded region (not a local airport) gets an empty box, which holds no point: its runways
// are not tested until the region round it loads.
void APT_LCL_set_bounds(int apt_wrl, const std::vector<vec_apt_struct>& apts,
                        const std::vector<vec_rwy_geo_struct>& geo, msc_struct& m);

// Continues the sweep (full_search 0) or examines every local airport now and publishes the
// nearest (non-zero): scn.apt_is_vis of each examined airport, and, at a sweep's end, the nearest
// airport found in it when it differs from msc.loc_apt_wrl (always with a full search). A sweep
// that found none publishes nothing.
void find_apt_lcl(int full_search);
// Starts over: for tests and a newly loaded region.
void find_apt_lcl_reset();
