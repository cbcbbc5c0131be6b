// The pieces of the terrain drawer that work per layer and per bucket: the patch and instance
// drawers handed to the culler's walk, the projected textures (object-linear planes computed
// once per layer), the layer's colour and state, and the landing light.
//
// The plane computations and level-of-detail choices are pure functions of their arguments, so
// they can be checked without GL; set_proj_tex only loads their result. Main thread, GL context
// current for everything that is not marked pure.
#pragma once

struct xlay_struct;
struct ogl_proj_struct;

// Module state shared with the terrain pass (scenery/draw/terrain_draw.cpp).
extern float wat_rgb_use[3];  // colour water layers are drawn with
extern float light_xyz[3];    // landing-light position, local metres, from the last spot set-up
extern int ilat, ilon;        // grid position of the tile being drawn
extern float proj_otime[8];   // real time of the last set-up of each projection kind
extern float wave_os_meter;   // water texture drift, metres, within -200..200
extern float wave_tp_meter;   // water texture repeats per metre
extern float taxi_size_mtr;   // taxiway texture tile, metres
extern float taxi_tp_mtr;     // 1 / taxi_size_mtr
extern float snow_dx_apt, snow_dz_apt;  // blowing-snow drift, metres, within -10000..10000
extern double SMatrix[16];    // bias matrix: clip space -1..1 to 0..1

// Projection kinds of set_proj_tex.
enum {
  PROJ_OFF = -1,
  PROJ_WAVES = 0,
  PROJ_TAXI_GRID = 1,
  PROJ_LANDING_LIGHT = 2,
  PROJ_CLOUD_SHADOW = 3,
  PROJ_SNOW = 4,
  PROJ_CHART_TINT = 5,
  PROJ_DEPTH_RAMP = 6,
  PROJ_TILING = 7
};

// The object-linear planes of one projection: a x + b y + c z + d of the vertex's object
// coordinates for s, t and (when use_q) q.
struct proj_planes_struct {
  float s[4] = {0, 0, 0, 0};
  float t[4] = {0, 0, 0, 0};
  float q[4] = {0, 0, 0, 0};
  bool use_q = false;
};

// Pure plane computations, one per kind.
// Drift `v` advanced by `delta` and wrapped into -half..half (a period of 2 half).
float TERRAIN_wrap_drift(float v, float delta, float half);
proj_planes_struct TERRAIN_wave_planes(int wave_dir, float wave_os);
proj_planes_struct TERRAIN_taxi_planes(const float view_xyz[3], float tile_m);
proj_planes_struct TERRAIN_shadow_planes(float base_h, float tops_h, int shadow_tex,
                                         float shadow_dx_by_dy, float shadow_dz_by_dy,
                                         float buc_dx, float buc_dz, float origin_x,
                                         float origin_z);
proj_planes_struct TERRAIN_snow_planes(float wind_dir_mag, float mag_var, float dx, float dz);
proj_planes_struct TERRAIN_chart_planes(int tile_lat, int tile_lon, float lat_sou,
                                        float fttomtrs, float nmtomtrs);
proj_planes_struct TERRAIN_depth_planes(const double bias[16], const double projection[16],
                                        const double model_view[16]);
proj_planes_struct TERRAIN_tiling_planes(const ogl_proj_struct& coords);

// What the landing-light spot is computed from: aircraft 0's light and attitude.
struct lite_spot_input_struct {
  float lanliteC_xyz[3];
  float phi, the, psi;     // degrees
  double dob_x, dob_y, dob_z;
  float terrain_y;         // ground height under the light
  float the_ref, the_off, psi_ref, psi_off, width;  // degrees
  int steers;
  float tire_steer;        // degrees, of the steering gear
};
struct lite_spot_struct {
  float light_xyz[3];
  proj_planes_struct planes;
  // The spot has a finite, positive width and length; when not, nothing may be projected.
  bool ok = false;
};
// Where the light sits and the planes of its spot on the ground; the beam is taken as at least
// 1 degree down.
lite_spot_struct TERRAIN_lite_spot(const lite_spot_input_struct& in);
// The same input read from aircraft 0 and the ground under its light.
lite_spot_input_struct TERRAIN_lite_spot_input();

// Level of detail, pure. A patch is drawn at the bucket's scaled squared distance e when
// near <= e and (e < far or far is -1).
bool TERRAIN_patch_in_range(float dis_near_sqr, float dis_far_sqr, float e);
// The level of an object at squared distance d2 among `count` levels (near and far arrays);
// -1 for none. One level: below its far distance, from any nearness; several: the last whose
// range holds d2.
int TERRAIN_object_level(const float* dis_near_sqr, const float* dis_far_sqr, int count, float d2);

// The water layer's colour in the world and under night vision.
void TERRAIN_layer_color(int is_water, const float wat_rgb[3], int night_vision, float out[3]);

// Switches generated texture coordinates of `tex_unit` to projection `pt` (PROJ_OFF clears
// them); `coords` is read by PROJ_TILING only. A unit the card lacks is left alone. Returns false
// when nothing was projected (kind -1, a missing unit, or a landing-light spot of no size).
bool set_proj_tex(int pt, int tex_unit, const ogl_proj_struct* coords);
// Fog (1 none), `tex` enabled units, lighting (off for water), blend code `al` (4..7), depth test
// on and depth writes (10 on, 11 off), then the layer's colour.
void set_water_land_color_state(int is_water, int fog, int tex, char al, int deW);
// The landing light, GL_LIGHT1, at light_xyz; water keeps its daylight colour under it.
void turn_lite_on();
void turn_lite_off(int is_map, int is_hits);

// Drawers handed to the culler's walk: the patches, respectively object instances, of one
// visible bucket of the layer `ref`.
void plot_bucket_terrain_layer(unsigned id, float dis_to_ctr_sqr, xlay_struct* ref);
void plot_bucket_instances_layer(unsigned id, float distance, xlay_struct* ref);
