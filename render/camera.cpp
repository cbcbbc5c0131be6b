// The camera of every world pass: the target, the eye of the chosen view, the look angles, the
// final view angles, the frustum ratios and the eased zoom, panel scroll and look-down.
#include "render/camera.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/util.h"
#include "core/zoom.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/fm_inline.h"
#include "render/camera_internal.h"
#include "render/render_hooks.h"
#include "render/view_class.h"
#include "scenery/draw/draw_settings.h"
#include "shell/menu_commands.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
constexpr int kTrackedWeaponSlots = 24;  // the slot past these is never a camera target
constexpr int kTerrainCamera = 10;       // probe codes of return_terrain_y
constexpr int kTerrainTower = 26;
// Within this of the region's bounds (m) the ground query answers 0, not the ground.
constexpr float kTerrainRegionMargin = 2500.0f;

// The camera's memory between passes.
float circle_dist = 0.0f;
// The eased orbit angles, kept within -pi..pi by wrap_rad. orbit_eye moves them and circle_dist
// toward the zoom.Pcirc_ values a little each pass, so they lag behind what was asked for.
float freeview_psi_rad = 0.0f;
float freeview_the_rad = 0.0f;
// The eye of the last pass, kept for a pass whose eye comes in broken from outside.
float last_eye[3] = {0.0f, 0.0f, 0.0f};

bool finite3(float x, float y, float z) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

// Into lo..hi; a non-finite value takes lo.
float clamp_or_lo(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

// Shifts by pi so that the wrap runs from 0, then lifts the negative remainder fmod gives for a
// negative argument. 3.5 comes out as -2.783.
float wrap_rad(float v) {
  float r = std::fmod(v + kPi, 2.0f * kPi);
  if (r < 0.0f) r += 2.0f * kPi;
  return r - kPi;
}

// What the camera looks at: a position in the local frame, with attitude and path angles in
// degrees. h_path and v_path are the heading and climb angle of the motion, which may differ from
// where the nose points.
struct cam_target {
  float x, y, z;
  float the, psi, phi;
  float h_path, v_path, speed;
};

// The last launched weapon in flight among the tracked slots, or -1.
int tracked_weapon() {
  int found = -1;
  const auto& w = veh[0].wpn;
  const int n = std::min<int>(kTrackedWeaponSlots, static_cast<int>(w.size()));
  for (int i = 0; i < n; ++i) {
    // The scan does not stop at a match, so the highest qualifying slot wins.
    if (w[i].type == 0 || w[i].free_flyer == 0 || w[i].action_mode != 1) continue;
    // A weapon with a broken position or velocity is passed over, because its numbers would become
    // the camera's target and spread into the eye and angles.
    if (!finite3(w[i].x, w[i].y, w[i].z) || !finite3(w[i].vx, w[i].vy, w[i].vz)) continue;
    found = i;
  }
  return found;
}

// Relies on ren.wpn_to_track being set earlier in the same pass; a negative value selects the
// user's aircraft. The weapon's path angles are worked out here from its velocity.
cam_target find_target() {
  cam_target t{};
  if (ren.wpn_to_track >= 0) {
    const wpn_struct& w = veh[0].wpn[ren.wpn_to_track];
    // North is -z, hence the negated vz: vx 10 with vz 0 gives a heading of 90. The climb angle
    // sets vy against the horizontal speed.
    t = {w.x, w.y, w.z, w.the_wrl, w.psi_wrl, w.phi_wrl,
         std::atan2(w.vx, -w.vz) / kDeg,
         std::atan2(w.vy, std::sqrt(w.vx * w.vx + w.vz * w.vz)) / kDeg,
         pythag(w.vx, w.vy, w.vz)};
    return t;
  }
  const flt_struct& f = flt[0];
  return {static_cast<float>(f.dob_x), static_cast<float>(f.dob_y), static_cast<float>(f.dob_z),
          f.the, f.psi, f.phi, f.h_path, f.v_path, f.V_msc};
}

// The tower eye point of the current airport; false when there is none to take.
bool tower_point(float out[3]) {
  if (msc.loc_apt_wrl < 0 || msc.loc_apt_wrl >= static_cast<int>(vec_apt.size())) return false;
  const vec_apt_struct& a = vec_apt[msc.loc_apt_wrl];
  float lat = 0.0f, lon = 0.0f, hgt = 0.0f;
  // A latitude and longitude both within 0.01 of zero count as not filled in, and the next source
  // is tried: twr, bcn, the first sta entry, then the first runway. Each brings its own height
  // above the ground.
  if (std::fabs(a.twr_lat) > 0.01f || std::fabs(a.twr_lon) > 0.01f) {
    lat = a.twr_lat, lon = a.twr_lon, hgt = a.twr_hgt;
  } else if (std::fabs(a.bcn_lat) > 0.01f || std::fabs(a.bcn_lon) > 0.01f) {
    lat = a.bcn_lat, lon = a.bcn_lon, hgt = 17.5f;
  } else if (!a.sta.empty()) {
    lat = a.sta[0].lat, lon = a.sta[0].lon, hgt = 1.8f;
  } else if (!a.rwy.empty()) {
    lat = a.rwy[0].lat, lon = a.rwy[0].lon, hgt = 1.8f;
  } else {
    return false;
  }
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, static_cast<double>(a.ele) + hgt);
  out[0] = static_cast<float>(x);
  out[2] = static_cast<float>(z);
  // The converted height is dropped: y comes from the terrain under the point plus hgt, so the eye
  // stands on the drawn ground even where the airport's elevation differs from it. x and z must be
  // known first for the query.
  out[1] = return_terrain_y(out[0], out[2], kTerrainTower) + hgt;
  return true;
}

// Takes the nearer of the airport's point and the first boat, measured horizontally from the
// target. Without a point its distance is infinite, and with boats not drawn the boat is out of
// the running. When neither can be used the eye stays where it was.
void tower_eye(const cam_target& t, float* eye) {
  float p[3];
  const bool have = tower_point(p);
  const float prd = mnw.prd_FM;
  const bool boats = *DRAW_settings().draw_boats != 0;
  const float d_point = have ? pythag(p[0] - t.x, p[2] - t.z) : INFINITY;
  const float d_carrier = pythag(env.boat_x[0] - t.x, env.boat_z[0] - t.z);
  if (have && (d_point < d_carrier || !boats)) {
    // Covers the fraction prd of the remaining way each pass: with prd 0.02 the eye moves 2
    // percent closer. The island eye below is written outright instead, so it does not trail a
    // moving ship.
    for (int i = 0; i < 3; ++i) eye[i] = (1.0f - prd) * eye[i] + prd * p[i];
  } else if (boats) {
    CAM_island_eye(env.boat_x[0], env.boat_y[0], env.boat_z[0], env.boat_psi[0], env.boat_the[0],
                   env.boat_phi[0], eye);
  }
}

void spot_eye(float* eye) {
  const int v = ren.view_type_act;
  const float prd = mnw.prd_FM;
  // The moving spot drifts at its own velocity scaled by the frame time, and stands still while
  // paused.
  if (v == MENU_CMD_VIEW_MOVING_SPOT && !mnw.paused) {
    eye[0] += zoom.Pspot_vx * prd;
    eye[1] += zoom.Pspot_vy * prd;
    eye[2] += zoom.Pspot_vz * prd;
  }
  if (v == MENU_CMD_VIEW_SPOT || v == MENU_CMD_VIEW_RUNWAY) {
    // The pull toward the spot grows with zoom: prd 0.02 gives 0.08 at zoom 1, while zoom 20 would
    // give 1.6 and is held to 0.98. The inner max keeps the upper limit from going below zero on a
    // frame longer than a second.
    const float r = clamp_or_lo(4.0f * prd * zoom.Pact_zoom, 0.0f, std::max(0.0f, 1.0f - prd));
    eye[0] = eye[0] * (1.0f - r) + zoom.Pspot_x * r;
    eye[1] = eye[1] * (1.0f - r) + zoom.Pspot_y * r;
    eye[2] = eye[2] * (1.0f - r) + zoom.Pspot_z * r;
  }
}

// The pilot's eye point of the user's aircraft, turned into world axes by the target's attitude.
void pilot_eye(const cam_target& t, float* eye) {
  const float* pe = veh[0].pe_xyz;
  float ox = 0.0f, oy = 0.0f, oz = 0.0f;
  any_to_wrl(pe[0], pe[1], pe[2], &ox, &oy, &oz, std::sin(t.psi * kDeg), std::cos(t.psi * kDeg),
             std::sin(t.the * kDeg), std::cos(t.the * kDeg), std::sin(t.phi * kDeg),
             std::cos(t.phi * kDeg));
  eye[0] = t.x + ox;
  eye[1] = t.y + oy;
  eye[2] = t.z + oz;
}

// Distance and angles are eased on each call, but the eye is written only for the chase and the
// two orbit views. In any other view it keeps the place tower_eye or spot_eye gave it.
void orbit_eye(const cam_target& t, float* eye) {
  const float prd = mnw.prd_FM;
  circle_dist += (zoom.Pcirc_dist - circle_dist) * prd;
  // The difference is wrapped as well, so the turn takes the short way round: from 3.0 to -3.0 rad
  // the raw difference of -6.0 becomes 0.283, and the angle carries on through pi.
  freeview_psi_rad =
      wrap_rad(freeview_psi_rad +
               wrap_rad(wrap_rad(zoom.Pcirc_psi_rad) - wrap_rad(freeview_psi_rad)) * 4.0f * prd);
  freeview_the_rad =
      wrap_rad(freeview_the_rad +
               wrap_rad(wrap_rad(zoom.Pcirc_the_rad) - wrap_rad(freeview_the_rad)) * 4.0f * prd);
  const int v = ren.view_type_act;
  if (v == MENU_CMD_VIEW_CHASE) {
    const float b_psi = CAM_chase_blend(t.psi, t.h_path, t.speed);
    const float b_the = CAM_chase_blend(t.the, t.v_path, t.speed);
    // The orbit angles are offsets from the blended heading and pitch here, so the eye swings
    // round with the target. With P and T at 0 it sits circle_dist toward +z, behind a target
    // heading north.
    const float P = b_psi * kDeg + freeview_psi_rad;
    const float T = b_the * kDeg - freeview_the_rad;
    eye[0] = t.x + circle_dist * -std::sin(P) * std::cos(T);
    eye[1] = t.y + circle_dist * -std::sin(T);
    eye[2] = t.z + circle_dist * std::cos(P) * std::cos(T);
  } else if (v == MENU_CMD_VIEW_ORBIT || v == MENU_CMD_VIEW_WEAPON_ORBIT) {
    const float F = freeview_psi_rad, G = freeview_the_rad;
    // Here the angles are taken in world axes, so the target's turns do not move the eye round it.
    // A positive G raises the eye, as a positive freeview_the_rad also does in the chase view.
    eye[0] = t.x + circle_dist * -std::sin(F) * std::cos(G);
    eye[1] = t.y + circle_dist * std::sin(G);
    eye[2] = t.z + circle_dist * std::cos(F) * std::cos(G);
  }
}

// Heading and pitch added by the fixed look directions.
void fixed_look(int view, float* psi, float* the) {
  // The table's angles are added to what the caller already holds; a view missing from it changes
  // nothing.
  struct row { int view; float psi, the; };
  static const row kLooks[] = {
      {MENU_CMD_VIEW_LEFT_45, -45, 0},     {MENU_CMD_VIEW_RIGHT_45, 45, 0},
      {MENU_CMD_VIEW_LEFT_90, -90, 0},     {MENU_CMD_VIEW_RIGHT_90, 90, 0},
      {MENU_CMD_VIEW_LEFT_135, -135, 0},   {MENU_CMD_VIEW_RIGHT_135, 135, 0},
      {MENU_CMD_VIEW_BACK, 180, 0},        {MENU_CMD_VIEW_LEFT_45_UP, -45, 30},
      {MENU_CMD_VIEW_RIGHT_45_UP, 45, 30}, {MENU_CMD_VIEW_DOWN_90, 0, -90}};
  for (const row& r : kLooks) {
    if (r.view == view) {
      *psi += r.psi;
      *the += r.the;
    }
  }
}

// Turns v in place by angles in degrees, going through o because v is both the input and the
// result.
void rotate(float* v, float psi, float the, float phi) {
  float o[3];
  any_to_wrl(v[0], v[1], v[2], &o[0], &o[1], &o[2], std::sin(psi * kDeg), std::cos(psi * kDeg),
             std::sin(the * kDeg), std::cos(the * kDeg), std::sin(phi * kDeg),
             std::cos(phi * kDeg));
  v[0] = o[0], v[1] = o[1], v[2] = o[2];
}

// Carries a forward and an up vector through three turns, innermost first: the look within the
// cockpit, the desired attitude, then the elum_ref angles. Heading, pitch and roll are read back
// from the results, since angles from successive turns cannot simply be added once pitch or roll
// is involved.
void final_angles(float des_the, float des_psi, float des_phi) {
  const float half_fov = ren.FOV * 0.5f * kDeg;
  // Turns an offset given as a ratio of the half view into an angle: with a FOV of 90, a ratio of
  // 1 gives 45 degrees and 0.5 gives 26.6.
  const float off_lat = std::atan(std::tan(half_fov) * ren.off_lat_rat) / kDeg;
  const float off_vrt = std::atan(std::tan(half_fov) * ren.off_vrt_rat) / kDeg;
  float f[3] = {0.0f, 0.0f, -1.0f};
  float u[3] = {0.0f, 1.0f, 0.0f};
  for (float* v : {f, u}) {
    rotate(v, ren.cockpit_psi + off_lat, ren.cockpit_the + off_vrt, ren.cockpit_phi);
    rotate(v, des_psi, des_the, des_phi);
    rotate(v, ren.elum_ref_psi, ren.elum_ref_the, ren.elum_ref_phi);
  }
  ren.final_psi = CAM_wrap_deg(std::atan2(f[0], -f[2]) / kDeg, 0.0f);
  ren.final_the = std::atan2(f[1], std::sqrt(f[0] * f[0] + f[2] * f[2])) / kDeg;
  const float sp = std::sin(ren.final_psi * kDeg), cp = std::cos(ren.final_psi * kDeg);
  const float st = std::sin(ren.final_the * kDeg), ct = std::cos(ren.final_the * kDeg);
  // Roll is the angle of the turned up vector between the level right direction (cp, 0, sp) and
  // the up direction of an unrolled view with the same heading and pitch. It therefore needs
  // final_psi and final_the computed first.
  ren.final_phi = std::atan2(u[0] * cp + u[2] * sp, u[1] * ct + (u[2] * cp - u[0] * sp) * st) / kDeg;
}

// The eye's height above sea level, and above the ground below it. The ground's answer is a
// height in the local frame, whose flat y falls below the curved sea level away from the region's
// centre (some 49 m at 25 km): the eye is measured against it in that same frame. Near and beyond
// the region's bounds the ground query has no answer (0), and there the ground is taken at sea
// level, so the two heights agree.
void elevations() {
  double lat = 0.0, lon = 0.0, ele = 0.0;
  const float* e = ren.view_xyz;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, e[0], e[1], e[2]);
  ren.view_ele_msl = static_cast<float>(ele);
  const float m = kTerrainRegionMargin;
  const bool ground_known = e[0] >= env.reg_x1_mtr + m && e[0] <= env.reg_x2_mtr - m &&
                            e[2] >= env.reg_z1_mtr + m && e[2] <= env.reg_z2_mtr - m;
  ren.view_ele_agl = ground_known ? e[1] - return_terrain_y(e[0], e[2], kTerrainCamera)
                                  : ren.view_ele_msl;
}

void frustum() {
  const int v = ren.view_type_act;
  // The ratios are linear in FOV: 90 with no offset gives -1..1, 45 gives -0.5..0.5. An
  // off_lat_rat of 0.5 at 90 slides the range to -0.5..1.5.
  mnw.x1_rat = (ren.off_lat_rat - 1.0f) * ren.FOV / 90.0f;
  mnw.x2_rat = (ren.off_lat_rat + 1.0f) * ren.FOV / 90.0f;
  const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
  // The pixel row of the horizon line: in the cockpit look views it follows the panel's HUD centre
  // for the current slot and the panel scroll, elsewhere it is half the window height in scaled
  // pixels.
  const float c = (v >= MENU_CMD_VIEW_FORWARD && v <= MENU_CMD_VIEW_RIGHT_45_UP)
                      ? veh[0].HUD_ctr_y[return_cockpit_array()] - zoom.scroll_pix()
                      : static_cast<float>(mnw.y_res_now) * 0.5f / scale;
  float dy = mnw.y2_pix - mnw.y1_pix;
  if (dy == 0.0f) dy = 1.0f;  // an empty view rectangle must not make the projection infinite
  // With y1_pix 0, y2_pix 1000, a FOV of 90 and no offset, a centre of 500 gives -1..1 and a
  // centre of 600 gives -1.2..0.8.
  mnw.y1_rat = ((mnw.y1_pix - c) / dy * 2.0f + ren.off_vrt_rat) * ren.FOV / 90.0f;
  mnw.y2_rat = ((mnw.y2_pix - c) / dy * 2.0f + ren.off_vrt_rat) * ren.FOV / 90.0f;
  if (ren.elum_renders > 0 && mnw.x_res_now > 0) {
    // Half the share of the width that exceeds the height: 1600 by 900 shifts both sides by
    // 0.21875.
    const float os = static_cast<float>(mnw.x_res_now - mnw.y_res_now) / mnw.x_res_now * 0.5f;
    mnw.x1_rat += os;
    mnw.x2_rat += os;
  }
}

void ease_scroll() {
  const int slot = return_cockpit_array();
  const float prd = mnw.prd_FM;
  float target = 0.0f;
  switch (zoom.Pscroll_mode) {
    case 0: target = zoom.Pscroll_UP[slot]; break;
    case 1: target = zoom.Pscroll_CTR[slot]; break;
    case 2: target = zoom.Pscroll_DN[slot]; break;
    // An unknown mode leaves the scroll where it is rather than easing it to 0.
    default: return;
  }
  zoom.Pscroll_pix = (1.0f - 4.0f * prd) * zoom.Pscroll_pix + 4.0f * prd * target;
}

}  // namespace

// fmod keeps the sign of its first argument, hence the lift for negatives. The upper end is left
// out: with lo -180, 190 becomes -170 and 180 becomes -180. A non-finite v gives NaN.
float CAM_wrap_deg(float v, float lo) {
  float r = std::fmod(v - lo, 360.0f);
  if (r < 0.0f) r += 360.0f;
  return lo + r;
}

float CAM_chase_blend(float h, float p, float speed) {
  h = CAM_wrap_deg(h, -180.0f);
  p = CAM_wrap_deg(p, -180.0f);
  // With h 0 and p 20, a speed of 15 gives 10. A speed of 5 gives -10 and 30 gives 40, which the
  // clamp brings back to 0 and 20.
  const float b = h + (speed - 10.0f) * (p - h) / 10.0f;
  // p may be smaller than h, and std::clamp needs its limits in order.
  return std::clamp(b, std::min(h, p), std::max(h, p));
}

// A pitch of 100 with heading 10 and roll 0 becomes 80, 190 and 180. The wraps come first because
// the test for past the vertical expects a pitch within -180..180.
void CAM_normalise_angles(float* the, float* psi, float* phi) {
  *the = CAM_wrap_deg(*the, -180.0f);
  *psi = CAM_wrap_deg(*psi, 0.0f);
  *phi = CAM_wrap_deg(*phi, -180.0f);
  if (*the > 90.0f || *the < -90.0f) {
    // Past the vertical the same orientation reads with heading and roll turned half round.
    *the = (*the > 90.0f ? 180.0f : -180.0f) - *the;
    *psi = CAM_wrap_deg(*psi + 180.0f, 0.0f);
    *phi = CAM_wrap_deg(*phi + 180.0f, 0.0f);
  }
}

// Turns a fixed point of the ship, offset (28, 35, 11), by roll, then pitch, then heading. With
// all three at 0 the eye is at bx + 28, by + 35, bz + 11.
void CAM_island_eye(float bx, float by, float bz, float psi, float the, float phi, float out[3]) {
  const float sp = std::sin(psi * kDeg), cp = std::cos(psi * kDeg);
  const float st = std::sin(the * kDeg), ct = std::cos(the * kDeg);
  const float sf = std::sin(phi * kDeg), cf = std::cos(phi * kDeg);
  const float a = 28.0f * cf + 35.0f * sf;
  const float b = 35.0f * cf - 28.0f * sf;
  const float y = b * ct - 11.0f * st;
  const float c = b * st + 11.0f * ct;
  out[0] = bx + a * cp - c * sp;
  out[1] = by + y;
  out[2] = bz + c * cp + a * sp;
}

// The step is a share of the present zoom, so zooming runs at an even pace at any magnification:
// from 2 toward 10 with prd 0.02 it goes to 2.24. Raising act to at least 1 first keeps the step
// from shrinking to nothing. prd must not be negative, or the clamp limits would be reversed.
float CAM_ease_zoom(float act, float req, float prd) {
  act = clamp_or_lo(act, 1.0f, 50000.0f);
  req = clamp_or_lo(req, 1.0f, 50000.0f);
  const float lim = act * prd * 6.0f;
  return act + std::clamp(req - act, -lim, lim);
}

int return_cockpit_array() {
  const int v = ren.view_type_act;
  const int fwd = (skyc.cockpit_lites_on() && ren.view_bmp_avail[8]) ? 8 : 0;
  if (v == MENU_CMD_VIEW_FORWARD) return fwd;
  const int slot = MENU_look_image(v);
  if (slot == 0) return 0;
  // Missing art falls back to the forward slot only while the 3-D cockpit is drawn; without it the
  // direction keeps its own slot.
  if (!ren.view_bmp_avail[slot] && plot_OBJ7_cock()) return fwd;
  return slot;
}

// Leaves the requested values in zoom alone, so the next orbit view starts at the target and eases
// outward from there.
void CAMERA_reset() {
  circle_dist = 0.0f;
  freeview_psi_rad = 0.0f;
  freeview_the_rad = 0.0f;
  last_eye[0] = last_eye[1] = last_eye[2] = 0.0f;
}

float CAMERA_circle_dist() { return circle_dist; }

// Runs in a fixed order: target, eye, final angles, then the heights and ratios that depend on
// them. Zoom, scroll and look-down are eased last, so this pass is built from the values the
// previous one left.
void ZOOM_update_per_frame() {
  if (!is_sim()) return;  // the editors keep their own view
  const int view = ren.view_type_act;
  // Until this holds, the free camera view uses the ordinary eye and keeps recording it in
  // ren.viewer_, so the viewer takes over from where the camera was.
  const bool use_viewer = view == MENU_CMD_VIEW_FREE_CAMERA && mnw.miss_time > mnw.prd_FM;
  // Must come before find_target, which reads it.
  ren.wpn_to_track = view == MENU_CMD_VIEW_WEAPON_ORBIT ? tracked_weapon() : -1;
  const cam_target t = find_target();
  float des_the = t.the, des_psi = t.psi, des_phi = t.phi;

  const render_hooks_struct& hooks = RENDER_hooks();
  // Comparing with the current view keeps the menu command from being sent again on each pass.
  if (net.use_ip[14] && ren.view_type_act != MENU_CMD_VIEW_NO_PANEL)
    hooks.handle_menu(MENU_CMD_VIEW_NO_PANEL);
  if (net.use_ip[15] && ren.view_type_act != MENU_CMD_VIEW_FORWARD)
    hooks.handle_menu(MENU_CMD_VIEW_FORWARD);

  float* eye = ren.view_xyz;
  // Saved before the camera hook can write to the eye, so a good position remains to go back to.
  if (finite3(eye[0], eye[1], eye[2])) std::copy(eye, eye + 3, last_eye);
  bool plugin_cam = false;
  bool built_in = true;  // the eye and angles below come from this camera
  if (net.getting_camera) {
    built_in = false;
  } else {
    float plugin_zoom = zoom.Pact_zoom;
    // The hook writes straight into the eye and the final angles, and returns 0 when it has taken
    // the camera. Zoom goes through a copy that is used only in that case; both zoom values are
    // then set so that the easing does not pull it away again.
    const int not_plugin_cam = hooks.camera_hook(&eye[0], &eye[1], &eye[2], &ren.final_the,
                                                 &ren.final_psi, &ren.final_phi, &plugin_zoom);
    if (not_plugin_cam == 0) {
      plugin_cam = true;
      built_in = false;
      zoom.Preq_zoom = zoom.Pact_zoom = plugin_zoom;
    }
  }
  if (!built_in && !finite3(eye[0], eye[1], eye[2])) {
    std::copy(last_eye, last_eye + 3, eye);
  }

  if (built_in) {
    if (view == MENU_CMD_VIEW_TOWER) tower_eye(t, eye);
    spot_eye(eye);
    if (use_viewer) {
      const float r = clamp_or_lo(4.0f * mnw.prd_FM, 0.0f, 1.0f);
      eye[0] = eye[0] * (1.0f - r) + ren.viewer_x * r;
      eye[1] = eye[1] * (1.0f - r) + ren.viewer_y * r;
      eye[2] = eye[2] * (1.0f - r) + ren.viewer_z * r;
    } else if (!view_counts_as_outside()) {
      pilot_eye(t, eye);
    } else {
      orbit_eye(t, eye);
      // Lifted before the aim is worked out, so that the angles fit the raised eye.
      eye[1] = std::max(eye[1], return_terrain_y(eye[0], eye[2], kTerrainCamera) + 1.7f);
      const float dx = eye[0] - t.x, dy = eye[1] - t.y, dz = eye[2] - t.z;
      // Aims from the eye back at the target, without roll. An eye 100 m above and 100 m toward +z
      // of it gives pitch -45 and heading 0.
      des_the = -std::atan2(dy, std::sqrt(dx * dx + dz * dz)) / kDeg;
      des_psi = -std::atan2(dx, dz) / kDeg;
      des_phi = 0.0f;
    }
  }

  CAM_normalise_angles(&des_the, &des_psi, &des_phi);
  const bool outside = view_counts_as_outside() != 0;
  ren.cockpit_psi = ren.off_lat_deg + ren.mouse_look_os_psi;
  // The eased look-down tilts inside views only; outside, the aim at the target already sets the
  // pitch.
  ren.cockpit_the = (outside ? 0.0f : zoom.Pact_lookdown) + ren.off_vrt_deg + ren.mouse_look_os_the;
  ren.cockpit_phi = ren.off_phi_deg;
  fixed_look(view, &ren.cockpit_psi, &ren.cockpit_the);

  // Skipped for a plugin camera, whose hook has already written the final angles.
  if (!plugin_cam) final_angles(des_the, des_psi, des_phi);

  if (use_viewer && !plugin_cam) {
    // The viewer's own angles replace the computed ones. Otherwise the pass's result is stored as
    // the viewer's starting point.
    ren.final_psi = ren.viewer_psi;
    ren.final_the = ren.viewer_the;
    ren.final_phi = 0.0f;
  } else {
    ren.viewer_psi = ren.final_psi;
    ren.viewer_the = ren.final_the;
    ren.viewer_x = eye[0];
    ren.viewer_y = eye[1];
    ren.viewer_z = eye[2];
  }
  ren.sin_final_the = std::sin(ren.final_the * kDeg);
  ren.cos_final_the = std::cos(ren.final_the * kDeg);
  ren.sin_final_psi = std::sin(ren.final_psi * kDeg);
  ren.cos_final_psi = std::cos(ren.final_psi * kDeg);
  ren.sin_final_phi = std::sin(ren.final_phi * kDeg);
  ren.cos_final_phi = std::cos(ren.final_phi * kDeg);

  elevations();
  frustum();

  // Keeps the orbit at least one and a half aircraft sizes away: a size of 40 gives 60. The eye is
  // already placed, so this acts from the next pass on.
  zoom.Pcirc_dist = std::max(zoom.Pcirc_dist, 1.5f * veh[0].size_tot);
  zoom.Preq_zoom = clamp_or_lo(zoom.Preq_zoom, 1.0f, 50000.0f);
  zoom.Pact_zoom = CAM_ease_zoom(zoom.Pact_zoom, zoom.Preq_zoom, mnw.prd_FM);
  ease_scroll();
  zoom.Pact_lookdown = (1.0f - 4.0f * mnw.prd_FM) * zoom.Pact_lookdown + 4.0f * mnw.prd_FM * zoom.Preq_lookdown;
}
