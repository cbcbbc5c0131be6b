// Effects of the frame: the lit-instrument colour, the flight path in 3-D, people, rain and snow,
// and the windshield (hail splats, glare, ice, the yaw string).
//
// Sections: lit instruments; flight path; person; rain and snow; windshield.
#include "render/effects.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/wind.h"
#include "platform/random.h"
#include "render/camera.h"
#include "render/view_class.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/sound_entry.h"
#include "shell/tman.h"

namespace {

const float fx_deg2rad = static_cast<float>(M_PI) / 180.0f;
// rnd01 and WINDAM_new_splat both divide by this, so it has to equal the top of PLAT_rand's range
// for their fractions to span 0..1.
const float fx_rand_max = 32767.0f;

// Palette entries.
const int col_lit_ins = 42;
const int col_path_a = 74;  // every third vertex of the path line, the event tubes
const int col_path_b = 73;  // the other vertices, the drop lines
const int col_curtain = 11;
const int col_splat = 6;
const int col_glare = 92;
const int col_ice = 0;

// Textures.
const int tex_person = 311;
const int tex_ice = 320;
const int tex_scratches = 321;
const int tex_splat = 322;

// Flight path: half size of an event tube, metres.
const float tube_half_m = 5.0f;

// Rain: near and far planes of its projection, metres; fall speeds, knots.
const float rain_near_m = 0.04f;
const float rain_far_m = 40.0f;
const float rain_fall_kt = 20.0f;
const float snow_fall_kt = 3.0f;
const float rain_grey = 0.75f;
const float rain_tint_power = 0.4f;
// The points are strewn over -10..10 m on each axis, and the drift offset wraps over the same 20 m
// span.
const float rain_wrap_m = 10.0f;

// Windshield.
const int snd_hail = 45;
const float glare_repeat_x = 15.0f, glare_repeat_y = 10.0f;
const float ice_repeat_x = 3.0f;
const float yaw_string_px = 50.0f;

// Precipitation field, made once.
bool rain_inited = false;
float rain_pts[RAIN_POINTS][3];
// Drift gathered over the frames, wrapped to +-rain_wrap_m on each axis; OGL_rain subtracts it
// from every point, so the points themselves never change once made.
float rain_os[3] = {0.0f, 0.0f, 0.0f};

// Windshield splats, until a new flight clears them.
int windamNEXT = 0;
// Only entries below windamNEXT hold a splat: centre in window pixels, half size in pixels, turn
// in degrees.
float windamx[WINDAM_MAX], windamy[WINDAM_MAX], windamsiz[WINDAM_MAX], windamphi[WINDAM_MAX];

float rnd01() { return static_cast<float>(PLAT_rand()) / fx_rand_max; }

}  // namespace

// ---- lit instruments -------------------------------------------------------------------------

void set_lit_ins(int col_type) {
  const float ins = ren.ins_brt;
  switch (col_type) {
    case 0:
      // Taking the larger value per channel keeps the instruments at least as bright as the
      // scene's lighting: ins 0.3 under a lighting of (0.8, 0.2, 0.2) gives (0.8, 0.3, 0.3).
      OGL_assigncolor(col_lit_ins, std::max(ins, r_manual_lighting),
                      std::max(ins, g_manual_lighting), std::max(ins, b_manual_lighting));
      return;
    case 1: OGL_assigncolor(col_lit_ins, ins, ins, ins); return;
    case 2: OGL_assigncolor(col_lit_ins, ren.hud_brt, ren.hud_brt, ren.hud_brt); return;
    default:
      __MACIBM_alert(0, "bad col_type!", "", "", "", ALERT_FATAL, "effects", __LINE__);
  }
}

// ---- flight path ------------------------------------------------------------------------------

fp_modes_struct FP_modes(int show_path, int top_win, bool has_events) {
  fp_modes_struct m{};
  // Any other top window gets the line and curtain whatever show_path says, and no drops or event
  // tubes.
  if (top_win != 0) {
    m.line = m.curtain = true;
    return m;
  }
  // Values 5 to 7 repeat styles 1 to 3: show_path 6 becomes style 2, the line with drops. 4 and 8
  // both end as style 4, which matches none of the tests below.
  const int style = show_path > 4 ? show_path - 4 : show_path;
  m.line = style >= 1 && style <= 3;
  m.drops = style == 2;
  m.curtain = style == 3;
  // Set even when the style draws nothing; plot_flight_path_3d returns on the other three flags,
  // so events alone draw nothing.
  m.events = has_events;
  return m;
}

int FP_next(int i) { return (i + 1) % SNAP_RING_SLOTS; }

// Splits the used slots into stretches of neighbours, each drawn as one strip. A stretch closes
// when the following slot is empty, or at the end of the ring: in_use {1,1,0,1} gives {0,1} and
// {3}. An empty input gives no runs and never reaches the modulo.
std::vector<std::vector<int>> FP_runs(const std::vector<bool>& in_use) {
  std::vector<std::vector<int>> runs;
  const int n = static_cast<int>(in_use.size());
  std::vector<int> cur;
  for (int i = 0; i < n; ++i) {
    if (!in_use[i]) continue;
    cur.push_back(i);
    const int j = (i + 1) % n;
    if (!in_use[j]) {
      runs.push_back(cur);
      cur.clear();
    }
  }
  // A run still open ran to the last slot and goes on into slot 0.
  if (!cur.empty()) runs.push_back(cur);
  return runs;
}

std::vector<int> FP_drop_indices(const std::vector<bool>& in_use, const std::vector<float>& time) {
  std::vector<int> out;
  float mark = 0.0f;
  for (size_t i = 0; i < in_use.size(); ++i) {
    // Written as a negated comparison so that a NaN time is skipped too. Times 0.5, 1.2, 2.0 and
    // 2.3 in slot order give drops at 0.5 and 2.0, since each drop moves the mark to one past its
    // own time.
    if (!in_use[i] || !(time[i] > mark)) continue;
    out.push_back(static_cast<int>(i));
    mark = time[i] + 1.0f;
  }
  return out;
}

float FP_curtain_alpha(float final_psi, float seg_psi) {
  float a = std::fmod(final_psi - seg_psi, 360.0f);
  // fmod of a non-finite heading is NaN; it counts as looking along the path, so the alpha stays a
  // usable number.
  if (!std::isfinite(a)) a = 0.0f;
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  a = std::fabs(a);
  // Looking up or down the path is the same for the curtain, so 170 degrees counts as 10.
  if (a > 90.0f) a = 180.0f - a;
  const float f = 0.8f - 0.6f * a / 90.0f;
  return f * f;
}

std::vector<int> FP_tube_starts(const std::vector<bool>& in_use, const std::vector<float>& time,
                                const std::vector<fp_event_struct>& events) {
  std::vector<int> out;
  const int n = static_cast<int>(in_use.size());
  for (int c0 = 0; c0 < n; ++c0) {
    const int c1 = (c0 + 1) % n, c2 = (c1 + 1) % n;
    // The third slot is needed because the tube's far ring is turned by c1's angles, and those are
    // worked out only when the slot after c1 is in use.
    if (!in_use[c0] || !in_use[c1] || !in_use[c2]) continue;
    for (const fp_event_struct& e : events) {
      if (time[c0] >= e.time1 && time[c0] <= e.time2 && time[c1] >= e.time1 &&
          time[c1] <= e.time2) {
        out.push_back(c0);
        // One matching event is enough; without the break, overlapping events would draw the same
        // tube twice and double its blending.
        break;
      }
    }
  }
  return out;
}

// Heading runs clockwise from -z (north) towards +x (east), in degrees: d = (10, 0, 0) gives psi
// 90 and the 0, and d = (0, 5, -5) gives psi 0 and the 45.
void FP_segment_angles(const float d[3], float* psi, float* the) {
  *psi = std::atan2(d[0], -d[2]) / fx_deg2rad;
  *the = std::atan2(d[1], std::sqrt(d[0] * d[0] + d[2] * d[2])) / fx_deg2rad;
}

void plot_flight_path_3d() {
  const fp_modes_struct m = FP_modes(ren.show_path, mnw.top_win, !pat.evnt.empty());
  if (!m.line && !m.drops && !m.curtain) return;

  std::vector<bool> in_use(SNAP_RING_SLOTS);
  std::vector<float> time(SNAP_RING_SLOTS);
  for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
    in_use[i] = pat.snap[i].byt_dat[0] != 0;
    time[i] = pat.snap[i].lcl_tot_time[1];
  }
  for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
    if (!in_use[i]) continue;
    const double* lle = pat.snap[i].lat_lon_ele;
    double x = 0, y = 0, z = 0;
    // The ring keeps latitude, longitude and elevation, so the local positions are worked out
    // afresh on each call before any of the drawing below reads them.
    xdob_xyz_with_latlonel(&x, &y, &z, lle[0], lle[1], lle[2]);
    pat.xyz[i][0][0] = float(x), pat.xyz[i][0][1] = float(y), pat.xyz[i][0][2] = float(z);
    // The foot point at elevation 0 is refreshed only for the two modes that read it.
    if (m.drops || m.curtain) {
      xdob_xyz_with_latlonel(&x, &y, &z, lle[0], lle[1], 0.0);
      pat.xyz[i][1][0] = float(x), pat.xyz[i][1][1] = float(y), pat.xyz[i][1][2] = float(z);
    }
  }
  if (m.curtain || m.events) {
    for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
      const int j = FP_next(i);
      // A slot whose successor is empty has no segment, so its psi and the keep whatever they
      // held; the curtain and the tubes below avoid reading them.
      if (!in_use[i] || !in_use[j]) continue;
      const float d[3] = {pat.xyz[j][0][0] - pat.xyz[i][0][0], pat.xyz[j][0][1] - pat.xyz[i][0][1],
                          pat.xyz[j][0][2] - pat.xyz[i][0][2]};
      FP_segment_angles(d, &pat.psi[i], &pat.the[i]);
    }
  }

  OGL_setstate(mnw.top_win != 0 ? fog_off : fog_on, 0, lit_off, blend_on, depth_test_on,
               depth_write_off);
  const std::vector<std::vector<int>> runs = FP_runs(in_use);
  if (m.line) {
    // With flat shading each segment takes the colour of its end vertex, so the i % 3 choice gives
    // dashes of one segment in three rather than blends.
    glShadeModel(GL_FLAT);
    for (const std::vector<int>& run : runs) {
      glBegin(GL_LINE_STRIP);
      for (int i : run) {
        OGL_setcolorINDEX(i % 3 == 0 ? col_path_a : col_path_b, 0.5f);
        glVertex3fv(pat.xyz[i][0]);
      }
      glEnd();
    }
    glShadeModel(GL_SMOOTH);
    glLineWidth(1.0f);
    // Culling stays off from here through the curtain and the tubes, so both of their sides show;
    // the end of the function turns it on again.
    glDisable(GL_CULL_FACE);
  }
  if (m.drops) {
    OGL_setcolorINDEX(col_path_b, 0.5f);
    glBegin(GL_LINES);
    for (int i : FP_drop_indices(in_use, time)) {
      glVertex3fv(pat.xyz[i][0]);
      glVertex3fv(pat.xyz[i][1]);
    }
    glEnd();
  }
  if (m.curtain) {
    glDisable(GL_CULL_FACE);
    for (const std::vector<int>& run : runs) {
      glBegin(GL_QUAD_STRIP);
      for (int i : run) {
        // The last slot of a stretch has no heading of its own, so its two vertices keep the
        // colour set before them.
        if (in_use[FP_next(i)]) OGL_setcolorINDEX(col_curtain, FP_curtain_alpha(ren.final_psi, pat.psi[i]));
        glVertex3fv(pat.xyz[i][0]);
        glVertex3fv(pat.xyz[i][1]);
      }
      glEnd();
    }
  }
  if (m.events) {
    std::vector<fp_event_struct> events;
    for (const evnt_struct& e : pat.evnt) events.push_back({e.time1, e.time2});
    OGL_setcolorINDEX(col_path_a, 0.5f);
    // The first corner is repeated as the fifth to close the strip into four walls.
    const float corner[5][2] = {{-tube_half_m, -tube_half_m}, {-tube_half_m, tube_half_m},
                                {tube_half_m, tube_half_m}, {tube_half_m, -tube_half_m},
                                {-tube_half_m, -tube_half_m}};
    for (int c0 : FP_tube_starts(in_use, time, events)) {
      const int c1 = FP_next(c0);
      glBegin(GL_QUAD_STRIP);
      for (const auto& k : corner) {
        // Each end ring is turned by its own slot's angles, so a tube's far ring coincides with
        // the near ring of the next tube and bends leave no gap.
        for (int c : {c0, c1}) {
          const float sp = std::sin(pat.psi[c] * fx_deg2rad), cp = std::cos(pat.psi[c] * fx_deg2rad);
          const float st = std::sin(pat.the[c] * fx_deg2rad), ct = std::cos(pat.the[c] * fx_deg2rad);
          float o[3];
          any_to_wrl(k[0], k[1], 0.0f, &o[0], &o[1], &o[2], sp, cp, st, ct, 0.0f, 1.0f);
          glVertex3f(pat.xyz[c][0][0] + o[0], pat.xyz[c][0][1] + o[1], pat.xyz[c][0][2] + o[2]);
        }
      }
      glEnd();
    }
  }
  glEnable(GL_CULL_FACE);
}

// ---- person -----------------------------------------------------------------------------------

void PERSON_boxes(float wave_offset, float totl_time, person_box_struct out[PERSON_BOXES]) {
  // The arm's tilt swings between 15 and 75 degrees; different wave_offset values shift the phase,
  // so people need not wave in step.
  const float wave = 45.0f + 30.0f * std::sin(8.0f * (2.0f * wave_offset + totl_time));
  const person_box_struct boxes[PERSON_BOXES] = {
      {0.0f, 1.7f, -0.05f, 0.2f, 0.2f, 0.25f, 0.0f, 0.75f, 0.8f, 1.0f, 0.0f},       // head
      {0.0f, 1.6f, 0.0f, 0.15f, 0.1f, 0.15f, 0.0f, 0.75f, 0.75f, 0.8f, 0.0f},       // neck
      {0.0f, 0.8f, 0.0f, 0.4f, 0.8f, 0.25f, 0.0f, 0.75f, 0.35f, 0.75f, 0.0f},       // body
      {-0.2f, 1.55f, 0.0f, 0.15f, 0.75f, 0.15f, 0.75f, 1.0f, 0.75f, 0.35f, 190.0f},  // left arm
      {0.2f, 1.55f, 0.0f, 0.15f, 0.75f, 0.15f, 0.75f, 1.0f, 0.75f, 0.35f, wave},     // right arm
      {-0.11f, 0.0f, 0.0f, 0.18f, 0.8f, 0.25f, 0.0f, 0.75f, 0.0f, 0.35f, 0.0f},     // left leg
      {0.11f, 0.0f, 0.0f, 0.18f, 0.8f, 0.25f, 0.0f, 0.75f, 0.0f, 0.35f, 0.0f},      // right leg
  };
  std::copy(boxes, boxes + PERSON_BOXES, out);
}

void OGL_person(float x, float y, float z, float psi, float wave_offset) {
  person_box_struct boxes[PERSON_BOXES];
  PERSON_boxes(wave_offset, mnw.totl_time, boxes);
  tman.bind_ref(tex_person, 0, 0);
  glPushMatrix();
  glTranslatef(x, y, z);
  // The negative y axis makes psi turn clockwise seen from above, as headings do: 90 swings -z
  // round to +x. Translating first makes the person turn about their own position.
  glRotatef(psi, 0.0f, -1.0f, 0.0f);
  for (const person_box_struct& b : boxes) {
    OGL_cube(b.x, b.y, b.z, b.dx, b.dy, b.dz, b.s1, b.s2, b.t1, b.t2, b.tilt);
  }
  glPopMatrix();
}

// ---- rain and snow ----------------------------------------------------------------------------

void RAIN_view_dir(float psi_deg, float the_deg, float out[3]) {
  const float p = psi_deg * fx_deg2rad, t = the_deg * fx_deg2rad;
  out[0] = std::sin(p) * std::cos(t);
  out[1] = std::sin(t);
  out[2] = -std::cos(p) * std::cos(t);
}

// Picks the cells to draw: the viewer's own and the neighbour on the side looked towards, per
// axis. A component of exactly zero takes both neighbours, so a general direction gives 8 cells,
// and looking level due north gives 3 * 3 * 2 = 18.
std::vector<rain_cell_struct> RAIN_cells(const float dir[3]) {
  std::vector<int> axis[3];
  for (int a = 0; a < 3; ++a) {
    if (dir[a] > 0.0f) axis[a] = {0, 1};
    else if (dir[a] < 0.0f) axis[a] = {0, -1};
    else axis[a] = {-1, 0, 1};
  }
  std::vector<rain_cell_struct> cells;
  for (int i : axis[0])
    for (int j : axis[1])
      for (int k : axis[2]) cells.push_back({i, j, k});
  return cells;
}

float RAIN_point_alpha(const float p[3], float psi_deg, float the_deg) {
  const float sp = std::sin(psi_deg * fx_deg2rad), cp = std::cos(psi_deg * fx_deg2rad);
  const float st = std::sin(the_deg * fx_deg2rad), ct = std::cos(the_deg * fx_deg2rad);
  // Depth along the view axis, negative ahead of the eye: with both angles 0 it is simply p[2].
  const float e = (p[2] * cp - p[0] * sp) * ct - p[1] * st;
  // Points behind the eye, a cell or more ahead, or not a number are invisible; between, the alpha
  // falls evenly with depth, to 0.5 at half a cell.
  if (!(e > -RAIN_CELL_M && e < 0.0f)) return 0.0f;
  return 1.0f + e / RAIN_CELL_M;
}

float RAIN_wrap(float v) {
  if (!std::isfinite(v)) return 0.0f;
  if (v >= -rain_wrap_m && v <= rain_wrap_m) return v;
  // Brings v into one 20 m period: 12 gives fmod 2 and returns -8; -12 gives fmod -2, lifted to
  // 18, and returns 8.
  float w = std::fmod(v + rain_wrap_m, 2.0f * rain_wrap_m);
  if (w < 0.0f) w += 2.0f * rain_wrap_m;
  return w - rain_wrap_m;
}

// Adds up the viewer's movement relative to the drops. Falling drops equal a rising viewer, hence
// the plus on fall_mps: at rest in still air, 10 m/s over 0.1 s adds 1 to os[1], and the points
// are drawn 1 m lower.
void RAIN_drift(float os[3], const float vel[3], float fall_mps, const float wind_v[3], float dt) {
  os[0] = RAIN_wrap(os[0] + (vel[0] - wind_v[0]) * dt);
  os[1] = RAIN_wrap(os[1] + (vel[1] + fall_mps - wind_v[1]) * dt);
  os[2] = RAIN_wrap(os[2] + (vel[2] - wind_v[2]) * dt);
}

// Fills rgb and returns the fall speed in knots that goes with the same rain-or-snow choice; equal
// rates count as snow.
float RAIN_colour(float rain, float snow, bool own_lights, const float tint[3], float beacon,
                  bool night_vision, float rgb[3]) {
  const bool is_rain = rain > snow;
  const float base = is_rain ? rain_grey : 1.0f;
  for (int c = 0; c < 3; ++c) {
    rgb[c] = base * (own_lights ? 1.0f : std::pow(std::max(0.0f, tint[c]), rain_tint_power));
  }
  rgb[0] = std::clamp(rgb[0] + beacon, 0.0f, 1.0f);
  // Applied last, so it replaces the tint and the beacon's red altogether.
  if (night_vision) rgb[0] = 0.0f, rgb[1] = 1.0f, rgb[2] = 0.0f;
  return is_rain ? rain_fall_kt : snow_fall_kt;
}

void OGL_rain() {
  if (!rain_inited) {
    for (auto& p : rain_pts) {
      for (float& c : p) c = -rain_wrap_m + 2.0f * rain_wrap_m * rnd01();
    }
    rain_inited = true;
  }
  const float rain = atm.rain_rat_acf, snow = atm.snow_rat_acf;
  // Comes after the field is made, so the first call uses up the random numbers even in dry
  // weather. The negated test also stops on NaN rates.
  if (!(rain + snow > 0.01f)) return;

  OGL_viewport(OGL_PASS_3D, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix,
               mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, rain_near_m, rain_far_m, zoom.Pact_zoom);
  if (ren.vert1) glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
  if (ren.vert2) glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
  // Only rotations are applied, no viewer position: the points are already relative to the eye,
  // and travel shows through rain_os alone.
  glRotatef(ren.final_phi, 0.0f, 0.0f, 1.0f);
  glRotatef(ren.final_the, -1.0f, 0.0f, 0.0f);
  glRotatef(ren.final_psi, 0.0f, 1.0f, 0.0f);

  const float tint[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  float rgb[3];
  const float fall_kt = RAIN_colour(rain, snow, flt[0].lite_map || flt[0].str_inflash, tint,
                                    flt[0].bea_alpha, ren.night_vision_on != 0, rgb);
  const float vel[3] = {flt[0].vx, flt[0].vy, flt[0].vz};
  const float wind_v[3] = {wind.final_X_msc, wind.final_Y_msc, wind.final_Z_msc};
  RAIN_drift(rain_os, vel, fall_kt * con.ktstomsc, wind_v, mnw.prd_FM);

  float dir[3];
  RAIN_view_dir(ren.final_psi, ren.final_the, dir);
  const std::vector<rain_cell_struct> cells = RAIN_cells(dir);
  OGL_setstate(fog_off, 0, lit_off, blend_on, depth_test_off, depth_write_off);
  glBegin(GL_POINTS);
  for (const rain_cell_struct& c : cells) {
    const float base[3] = {RAIN_CELL_M * c.i - rain_os[0], RAIN_CELL_M * c.j - rain_os[1],
                           RAIN_CELL_M * c.k - rain_os[2]};
    for (const auto& q : rain_pts) {
      const float p[3] = {base[0] + q[0], base[1] + q[1], base[2] + q[2]};
      const float a = RAIN_point_alpha(p, ren.final_psi, ren.final_the);
      if (a <= 0.0f) continue;
      glColor4f(rgb[0], rgb[1], rgb[2], a);
      glVertex3fv(p);
    }
  }
  glEnd();
}

// ---- windshield -------------------------------------------------------------------------------

bool WINDAM_new_splat(float hail_rat, float ias_kts, float dt, int r, int splats) {
  // hail_rat * dt is the chance of a splat in this call: 0.8 over 0.02 s is 0.016, met by r up to
  // 524. The count test keeps the splat arrays from overrunning.
  return hail_rat > 0.5f && ias_kts > 0.0f && hail_rat * dt > static_cast<float>(r) / fx_rand_max &&
         splats < WINDAM_MAX;
}

float WINDAM_ice_repeat_up(float width, float height) {
  // A window with no size, or a NaN one, falls back to the across repeat instead of dividing by
  // zero; otherwise 1000 by 500 gives 1.5, keeping the texture square.
  if (!(width > 0.0f) || !(height > 0.0f)) return ice_repeat_x;
  return ice_repeat_x * height / width;
}

int WINDAM_count() { return windamNEXT; }

void OGL_windshield_effects(float hail_rat, float ice_rat) {
  const float x1 = mnw.x1_pix, y1 = mnw.y1_pix, x2 = mnw.x2_pix, y2 = mnw.y2_pix;
  // Resetting the count is enough to clear the splats, as the arrays are read only below it.
  if (mnw.first_miss_cycle) windamNEXT = 0;

  const int side = std::clamp(ins_emer01, 0, 1);
  const float ias = flt[0].ind_v_kts[side];
  // The generator is drawn only when hail and speed allow a splat at all.
  if (hail_rat > 0.5f && ias > 0.0f) {
    const int r = PLAT_rand();
    if (WINDAM_new_splat(hail_rat, ias, mnw.prd_FM, r, windamNEXT)) {
      SOUND_set(snd_hail, 1.0f, 1.0f);
      const int n = windamNEXT++;
      windamx[n] = x1 + (x2 - x1) * rnd01();
      windamy[n] = y1 + (y2 - y1) * rnd01();
      // This is a half size: the quad below spans -s..s, so splats are 20 to 80 pixels across.
      windamsiz[n] = 10.0f + 30.0f * rnd01();
      windamphi[n] = 360.0f * rnd01();
    }
  }

  for (int n = 0; n < windamNEXT; ++n) {
    const float s = windamsiz[n];
    glPushMatrix();
    glTranslatef(windamx[n], windamy[n], 0.0f);
    glRotatef(windamphi[n], 0.0f, 0.0f, 1.0f);
    OGL_2dquad(tex_splat, col_splat, 1.0f, -s, -s, 0, 0, -s, s, 0, 1, s, s, 1, 1, s, -s, 1, 0, 1,
               blend_on);
    glPopMatrix();
  }

  if (ren.glare_rat > 0.01f) {
    OGL_assigncolor(col_glare, skyc.lgt_dir[0], skyc.lgt_dir[1], skyc.lgt_dir[2]);
    OGL_2dquad(tex_scratches, col_glare, ren.glare_rat, x1, y1, 0, 0, x1, y2, 0, glare_repeat_y,
               x2, y2, glare_repeat_x, glare_repeat_y, x2, y1, glare_repeat_x, 0, 1, blend_on);
  }

  if (ice_rat > 0.0f) {
    // The repeat follows the window as it is now, so a resized window keeps the ice's aspect.
    const float dt = WINDAM_ice_repeat_up(x2 - x1, y2 - y1);
    // The square root makes light icing show early: a ratio of 0.25 already gives half opacity.
    // Ratios above 1 are held at fully opaque.
    const float a = std::clamp(std::sqrt(ice_rat), 0.0f, 1.0f);
    OGL_2dquad(tex_ice, col_ice, a, x1, y1, 0, 0, x1, y2, 0, dt, x2, y2, ice_repeat_x, dt, x2, y1,
               ice_repeat_x, 0, 1, blend_on);
  }

  if (ren.view_type_act == MENU_CMD_VIEW_FORWARD && !plot_OBJ7_cock() && !plot_AV3D_cock() &&
      flt[0].V_msc > 1.0f && veh[0].yawstring_x > 0.0f && veh[0].yawstring_y > 0.0f) {
    const int page = return_cockpit_array();
    // A page outside 0..8 would index past the range used here, so it falls back to page 0, whose
    // HUD offset below cancels to nothing.
    const int p = page >= 0 && page < 9 ? page : 0;
    const float x = veh[0].yawstring_x;
    // Moves the string with the panel: by the HUD centre's shift from page 0, less the scroll.
    const float y = veh[0].yawstring_y + veh[0].HUD_ctr_y[p] - veh[0].HUD_ctr_y[0] - zoom.scroll_pix();
    // Sine and cosine of the same angle keep the string 50 pixels long at any sideslip; with none
    // it points straight along +y.
    OGL_line(col_splat, 1.0f, x, y, x + yaw_string_px * flt[0].sin_beta,
             y + yaw_string_px * flt[0].cos_beta);
  }
}
