// The world-rendering start-up.
#include "scenery/draw/world_init.h"

#include <cmath>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "core/stl_struct.h"
#include "scenery/draw/world_objects.h"
#include "scenery/draw/world_tex_table.h"
#include "scenery/formats/io_locate.h"
#include "shell/ogl_setstate.h"
#include "shell/program_hooks.h"

namespace {

// The table stores plain function pointers that take no arguments, so the step number is fixed as
// a template argument and each step gets its own function to point at.
template <int Step>
void texture_step() {
  WORLD_load_texture_step(Step);
}

// Holds one float of the preferences to [lo, hi]; a value that is no number takes the default.
// Writes one log line when it changed anything.
void hold_field(float* v, float lo, float hi, float def, const char* name) {
  // The old value is copied first because the log line prints it after the field has been
  // overwritten.
  const float was = *v;
  // This test has to come first: both comparisons below are false for a NaN, so it would otherwise
  // reach the return and stay in the field. Infinities need no test of their own, as plus infinity
  // is above hi and becomes hi.
  if (std::isnan(was))
    *v = def;
  else if (was < lo)
    *v = lo;
  else if (was > hi)
    *v = hi;
  else
    return;
  xer << "Preferences: " << name << " " << was << " is outside " << lo << " to " << hi
      << ", using " << *v << "\n";
}

}  // namespace

// Has to run before WORLD_init_read_prefs, since it writes its fields unconditionally and would
// wipe out values read from the file.
void WORLD_init_defaults() {
  mnw.search_type = 1;
  mnw.prd_max = 0.08f;
  mnw.rt_rat_FM = 1.0f;
  mnw.rt_rat_UI = 1.0f;
  atm.vis_frmult = 1.0f;
  for (int a = 0; a < MNW_CURVE_AXES; ++a) {
    mnw.joy_null_rat[a] = 0.0f;
    mnw.joy_power_rat[a] = 1.0f;
  }
  // Each axis starts with its low above its high, an empty range, so a running minimum and maximum
  // would both take the first reading.
  for (int a = 0; a < MNW_RAW_AXES; ++a) {
    mnw.lo_raw_dat[a] = 9.9e9f;
    mnw.hi_raw_dat[a] = -9.9e9f;
  }
  mnw.movie_dx = 320;
  mnw.movie_dy = 240;
  mnw.movie_framerate = 20.0f;
  stl.movie_entered_name = "untitled";
  stl.movie_entered_path = "untitled";
  ren.FOV = 45.0f;
  ren.sel_cld_num_rat = 1.0f;
  ren.sel_cld_rad_rat = 1.0f;
  net.data_rate = 20.0f;
  // A destination switched on before its address is typed sends to this machine itself: a
  // netmask (255.255.255.0) is no address a datagram can go to.
  for (int d = 0; d < NET_DEST_MAX; ++d)
    C_to_C("127.0.0.1", net.their_ip_str[d], NET_IP_CHARS);
  for (int d = 0; d < NET_DEST_MAX; ++d) C_to_C("49000", net.their_port_str[d], NET_PORT_CHARS);
  for (int d = 0; d < NET_DEST_MAX; ++d) net.con_time[d] = -9999.0f;
}

// With no hook set the read is skipped, but the holds still run; they then find the defaults,
// which are all in range, and log nothing.
void WORLD_init_read_prefs() {
  // A missing file or one of another version is no error: the defaults stand, silently.
  if (const auto read = MACIBM_program_hooks().handle_prefs) read(1, PREF_READ, gen_path);
  hold_field(&ren.FOV, WINIT_FOV_MIN, WINIT_FOV_MAX, 45.0f, "field of view");
  hold_field(&ren.sel_cld_num_rat, WINIT_CLOUD_RAT_MIN, WINIT_CLOUD_RAT_MAX, 1.0f,
             "cloud count ratio");
  hold_field(&ren.sel_cld_rad_rat, WINIT_CLOUD_RAT_MIN, WINIT_CLOUD_RAT_MAX, 1.0f,
             "cloud radius ratio");
  // The default sits exactly on the upper limit, 1/12.5 = 0.08, and passes because only values
  // strictly above the limit are changed. A stored 0.5 becomes 0.08.
  hold_field(&mnw.prd_max, WINIT_PRD_MAX_MIN, WINIT_PRD_MAX_MAX, 0.08f, "longest frame period");
}

void WORLD_init_gl_state() { OGL_setstate(1, 1, 3, 4, 9, 11); }

// Built on the first call and kept for the run, so the returned reference stays valid. The rows
// run in the order listed here; the step numbers do not sort them.
const std::vector<world_init_row_struct>& WORLD_init_table() {
  static const std::vector<world_init_row_struct> table = {
      {WINIT_SCAN, ZAD_ScanSceneryFolder, true},
      {WINIT_DEFAULTS, WORLD_init_defaults, true},
      {WINIT_PREFS, WORLD_init_read_prefs, true},
      {WINIT_GL_STATE, WORLD_init_gl_state, true},
      {WTEX_STEP_RUNWAYS, texture_step<WTEX_STEP_RUNWAYS>, false},
      {WTEX_STEP_CHARTS, texture_step<WTEX_STEP_CHARTS>, true},
      {WTEX_STEP_OBJECTS, texture_step<WTEX_STEP_OBJECTS>, false},
      {WTEX_STEP_CLOUDS, texture_step<WTEX_STEP_CLOUDS>, false},
      {WTEX_STEP_FIRE, texture_step<WTEX_STEP_FIRE>, false},
      {WTEX_STEP_MOON, texture_step<WTEX_STEP_MOON>, false},
      {WTEX_STEP_OVERLAYS, texture_step<WTEX_STEP_OVERLAYS>, false},
      {WTEX_STEP_SEA, texture_step<WTEX_STEP_SEA>, true},
      {WINIT_LANDSCAPE, WORLD_load_landscape_objects, true},
      {WINIT_TAXI_SIGNS, WORLD_load_taxi_sign_objects, true},
  };
  return table;
}

void (*world_init_step_seam)(const world_init_row_struct& row) = nullptr;

void init_world_rendering() {
  const bool sim = app_program == PROG_AVIORNA;
  if (!sim && app_program != PROG_GEOWEAVE) return;
  for (const world_init_row_struct& row : WORLD_init_table()) {
    // The editor skips rows not marked for it, while the simulator ignores the mark.
    if (!sim && !row.editor) continue;
    // A set seam replaces the call, so the step's work happens only if the seam calls row.run
    // itself.
    if (world_init_step_seam)
      world_init_step_seam(row);
    else
      row.run();
  }
}
