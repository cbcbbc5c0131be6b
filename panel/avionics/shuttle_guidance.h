// Approach and entry guidance of the orbiter displays, as plain functions of their inputs: the GPS
// destination, the approach geometry round the heading-alignment circle, the map scale, passed
// fixes and the distance to go, the entry pages against the nominal profile and the guidance
// values they show. The glass displays (shuttle_displays.h) draw from these; nothing here draws.
//
// Frames and units: the local frame has x east and z south, in metres; a true heading psi points
// along (sin psi, -cos psi). Positions are relative to the aircraft. Main thread; no state.
#pragma once

#include <string>

// ---- destination --------------------------------------------------------------------------------

// What the approach is flown to: a point and the direction of the landing.
struct orb_dest_struct {
  double lat = 0.0, lon = 0.0;  // degrees
  float ele_m = 0.0f;           // the point's elevation, metres (alt_ft of the entry pages is
                                // measured from it)
  bool runway = false;          // an airport runway: psi_rwy_deg and half_len_m hold
  float psi_rwy_deg = 0.0f;     // true heading of the landing runway
  float half_len_m = 0.0f;      // half its length (0 for a point that is not a runway)
  const char* why = "";         // when not resolved: the reason
};

// Resolves the GPS destination (nav.gps_type, nav.gps_use_index) as the world step resolves its
// target: kind 1 the airport list, 2 and 3 the navaid list, 11 the fix list, 13 the active
// flight-plan entry (nav.fms_next_index). An airport lands on its last runway, or its seventh when
// it has more, at the airport's elevation; a navaid is its position at its own elevation, a fix
// or plan point at elevation 0. False (nothing to fly to) for another kind, an index outside its
// list or an airport without runways.
bool ORB_destination(orb_dest_struct* out);

// ---- approach geometry (the horizontal situation) ----------------------------------------------

struct orb_vec_struct {
  float x = 0.0f, z = 0.0f;  // metres, local frame, from the aircraft
};

// Radius of the heading-alignment circle and the final-approach length, nautical miles.
inline constexpr float ORB_HAC_RADIUS_NM = 2.3f;
inline constexpr float ORB_FINAL_NM = 7.0f;
// A fix counts as passed within this distance, nautical miles.
inline constexpr float ORB_PASS_NM = 1.0f;
// Where the aircraft sits on the map (pixels below the centre) and the map's half sizes.
inline constexpr float ORB_MAP_OWN_Y = -115.0f;
inline constexpr float ORB_MAP_HALF_X = 115.0f;
inline constexpr float ORB_MAP_AHEAD = 250.0f;
// The map never shows less than this many nautical miles over ORB_MAP_AHEAD pixels.
inline constexpr float ORB_MAP_MIN_NM = 10.0f;

// The approach points: touchdown T at the runway's approach end, the final-approach point F out
// along the approach, the circle centre M on the left of the final as seen landing, the first
// circle fix H1 opposite F and the second fix H2 farthest out.
struct orb_approach_struct {
  orb_vec_struct T, F, M, H1, H2;
  float R = 0.0f;  // circle radius, metres
};

// From the target relative to the aircraft (tx, tz), the runway's true heading and half length.
orb_approach_struct ORB_approach(float tx, float tz, float psi_rwy_deg, float half_len_m);

// A point turned heading-up: x to the right, z negative ahead (the aircraft's true heading by its
// sine and cosine).
orb_vec_struct ORB_heading_up(orb_vec_struct p, float sin_psi, float cos_psi);

// Map scale in pixels per metre: T, F and the circle within `ahead` pixels ahead and `half_x` to
// either side, never closer than ORB_MAP_MIN_NM over `ahead` pixels. The legacy display's map is
// smaller (110 and 200).
float ORB_map_scale(const orb_approach_struct& a, float sin_psi, float cos_psi,
                    float half_x = ORB_MAP_HALF_X, float ahead = ORB_MAP_AHEAD);

// A place on the map, pixels from the instrument centre, y up.
struct orb_pix_struct {
  float x = 0.0f, y = 0.0f;
};
// A heading-up point's place on the map, the aircraft `own_y` pixels from the centre.
orb_pix_struct ORB_map_point(orb_vec_struct up, float scale, float own_y = ORB_MAP_OWN_Y);

// The passed-fix flags; each stays set until a new flight.
struct orb_fixes_struct {
  int hac1 = 0, hac2 = 0, final_app = 0;
};
// Passes every point within ORB_PASS_NM and all those before it on the path.
void ORB_pass_fixes(const orb_approach_struct& a, orb_fixes_struct* f);

// The next point to fly to: H1, H2, F, then T as they are passed.
orb_vec_struct ORB_next_point(const orb_approach_struct& a, const orb_fixes_struct& f);
// Distance to go along the remaining straight legs from the aircraft, nautical miles.
float ORB_dis_nm(const orb_approach_struct& a, const orb_fixes_struct& f);
// Magnetic course to a point, degrees (the bearing plus the magnetic variation).
float ORB_course_mag(orb_vec_struct to, float mag_var_deg);

// The smoothed displacements 20, 40 and 60 s ahead (pred[k] = x, z), blended towards the
// constant-acceleration path with the flight-model step dt as the factor.
void ORB_predict_step(float pred[3][2], float vx, float vz, float ax, float az, float dt);

// A value with one decimal as the displays write it: "-" for a negative value that shows a
// non-zero digit, `whole` digits before the point (higher digits dropped, leading zeros shown),
// ".", the tenths. A value that is not finite writes blanks in place of its digits.
std::string ORB_tenths_text(float v, int whole);

// ---- entry and vertical situation ---------------------------------------------------------------

inline constexpr int ORB_PAGES = 7;
inline constexpr int ORB_PROFILE_POINTS = 8;
// The nominal profile, entry interface to the runway: distance to go (nm), speed (ft/s), height
// (ft).
inline constexpr float ORB_nomin_dis[ORB_PROFILE_POINTS] = {5053, 1100, 591, 378, 166, 60, 16, 4};
inline constexpr float ORB_nomin_vel[ORB_PROFILE_POINTS] = {25725, 19000, 14000, 10500,
                                                            6000,  2500,  701,   470};
inline constexpr float ORB_nomin_alt[ORB_PROFILE_POINTS] = {400000, 199450, 167270, 152000,
                                                            124500, 83000,  30000,  5800};
// Energy height of profile point i, feet: v^2 / 64.23 + h.
float ORB_nomin_enr(int i);

enum orb_quantity_enum { ORB_VELOCITY, ORB_ENERGY, ORB_ALTITUDE };
// The vertical quantity of a page (velocity 0..2, energy 3..4, altitude 5..6).
orb_quantity_enum ORB_page_quantity(int page);
const char* ORB_page_title(int page);
const char* ORB_page_tab(int page);

// The page for a distance to go: the last page whose start lies beyond it.
int ORB_page(float dis_nm);
// The plot x of a distance on a page: 138 r^e - 47 for the page's fraction r (page end 0, start
// 1) and exponent e. A fraction below 0 (past the end of the last page) or not finite counts as
// 0; above 1 it stays, so a distance before the page lies right of it. A page outside 0..6: 0.
float ORB_page_x(int page, float dis_nm);

// The plot of one frame of the entry display.
struct orb_entry_plot_struct {
  float x_lo, x_hi, x_o;  // page end, page start and the orbiter
  float y_lo, y_hi, y_o;  // the page's lower and upper nominal values and the orbiter
  float y_n;              // the nominal line at the orbiter's x
  float q_n;              // the nominal velocity (velocity pages) or energy at the orbiter
  float rho;              // the orbiter's speed or energy over q_n
};
// On `page` for the orbiter at `dis_nm` with speed vel_fs (ft/s), height alt_ft and energy height
// enr_ft (ft). Altitude pages keep y_o within -78..78 unless `limit_altitude` is false (the legacy
// display pins it to its frame instead); the others do not limit it.
orb_entry_plot_struct ORB_entry_plot(int page, float dis_nm, float vel_fs, float alt_ft,
                                     float enr_ft, bool limit_altitude = true);

// Bank to fly for an energy ratio, degrees 0..80.
float ORB_bank_deg(float rho);
// The bank side (0 left, 2 right) after course value c, from the side before: right above 92,
// back left below 88.
int ORB_roll_dir(int prev, float course);
// Desired angle of attack (degrees) and deceleration (ft/s^2) for a speed in ft/s.
float ORB_alpha_desired(float vel_fs);
float ORB_decel_desired(float vel_fs);
// Pointer offset of the energy-deviation scale for an energy excess in feet.
float ORB_energy_offset(float delta_enr_ft);
