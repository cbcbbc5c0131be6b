// The screen-movie recorder: starting and stopping a recording, the per-frame capture around the
// buffer swap, and the recorder's alerts.
#include "shell/movie.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "platform/files.h"
#include "platform/movie.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

namespace {

const char* const MOV_FILE = "movie";
const char* const CAPTURE_PATH = "scratch_array-t_QT_movie";

// Longest path the programs' 500-byte path buffers hold.
constexpr size_t PATH_MAX_CHARS = 499;
constexpr double START_WAIT_S = 1.0;
// A recording shorter than this cannot be stopped by the toggle.
constexpr float MIN_RECORDING_S = 1.0f;
// Frame times come from a float clock: a frame exactly k / 600 s after the last one must count
// as k units, not k - 1, and one exactly at the frame interval must be added.
constexpr double TIME_SLACK_UNITS = 0.01;

struct recorder_struct {
  plat_movie_struct* movie = nullptr;
  float start_time = 0.0f;  // real_time when the recording started
  float prev_time = 0.0f;   // real_time of the last added frame
  int dx = 0, dy = 0;       // the movie's frame size, fixed for the whole recording
  // Set by the capture before the swap for the frame after it.
  bool due = false;
  int due_duration = 0;
  int cap_w = 0, cap_h = 0;  // captured screen pixels
};
recorder_struct g_rec;
mov_wait_fn g_wait = nullptr;

void real_wait(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The plain 2-D state both drawing stages need: one texture unit, no fog, lighting, blending or
// depth.
void plain_state() {
  OGL_setstate(fog_off, 1, lit_off, blend_none, depth_test_off, depth_write_off);
}

// Stops everything a recording holds, so that the next toggle can start afresh: the movie file
// (its temporary file removed), the capture texture and the flags.
void drop_recording(bool unload_texture) {
  PLAT_movie_abandon(&g_rec.movie);
  g_rec.due = false;
  mnw.movie_in_prog = 0;
  if (unload_texture) tman.unload_texture(MOV_CAPTURE_REF);
}

int side_limit(int res) {
  if (res <= 0) return MOV_CAPTURE_SIDE;
  return std::min(res, MOV_CAPTURE_SIDE);
}

}  // namespace

// ---- decisions ---------------------------------------------------------------------------------

mov_frame_timing_struct MOV_frame_timing(double now, double prev, float framerate) {
  const double units = (now - prev) * MOV_TIMESCALE;
  // A rate from a damaged preferences file neither stops every frame nor divides by zero.
  double rate = std::isfinite(framerate) ? framerate : 0.0;
  rate = std::clamp(rate, 1.0, static_cast<double>(MOV_TIMESCALE));
  if (!(units + TIME_SLACK_UNITS >= MOV_TIMESCALE / rate)) return {false, 0};
  int duration = static_cast<int>(std::min(units + TIME_SLACK_UNITS, double(MOV_DURATION_MAX)));
  duration = std::clamp(duration, 1, MOV_DURATION_MAX);
  return {true, duration};
}

std::string MOV_take_path(const std::string& app_folder, const std::string& entered_path,
                          int take) {
  std::string path = entered_path;
  if (path.empty() || path[0] != '/') {
    for (char& c : path)
      if (c == ':' || c == '\\') c = '/';
    path = app_folder + path;
  }
  return path + " take-" + std::to_string(take) + ".mov";
}

int MOV_next_take(const std::string& app_folder, const std::string& entered_path, int take) {
  if (take < 0) take = 0;
  do {
    ++take;
  } while (PLAT_file_exists(MOV_take_path(app_folder, entered_path, take)) &&
           take < 1000000000);
  return take;
}

int MOV_has_movie() { return g_rec.movie != nullptr; }

void MOV_set_start_wait(mov_wait_fn wait) { g_wait = wait; }

// ---- alerts ------------------------------------------------------------------------------------

void MOV_alert(const std::string& msg, const std::string& file, const std::string& code, int err,
               const std::string& err_text) {
  const std::string number = "(" + std::to_string(err) + ") " + err_text;
  // During another alert (a fatal one shutting the program down) a second alert would end the
  // program at once; the log keeps the report instead.
  if (in_alert) {
    if (xer.is_open()) xer << msg << "\n" << file << "\n" << code << "\n" << number << "\n";
    return;
  }
  __MACIBM_alert(0, msg, file, code, number, ALERT_WARN, MOV_FILE, __LINE__);
}

// ---- start-up and shut-down --------------------------------------------------------------------

void MOV_init() {
  PLAT_movie_abandon(&g_rec.movie);
  g_rec = recorder_struct();
  mnw.movie_in_prog = 0;
  mnw.has_QT_movie = PLAT_movie_available() ? 1 : 0;
}

void MOV_close() {
  if (!g_rec.movie) {
    mnw.movie_in_prog = 0;
    return;
  }
  const std::string path = stl.movie_actual_path;
  mnw.movie_in_prog = 0;
  g_rec.due = false;
  const plat_movie_status_struct s = PLAT_movie_finish(&g_rec.movie);
  if (!s.ok())
    MOV_alert("Could not finish the movie file.", path, "The recording was not saved.", s.err,
              s.message);
}

// ---- starting and stopping ---------------------------------------------------------------------

void MOV_toggle() {
  if (!mnw.has_QT_movie) return;
  plain_state();
  if (!mnw.movie_in_prog) {
    scratch_dx = MOV_CAPTURE_SIDE;
    scratch_dy = MOV_CAPTURE_SIDE;
    tman.load_texture(1, LOAD_TEXTURE, MOV_CAPTURE_REF, FILTER_RGB, CAPTURE_PATH);
    MOV_startrecord();
    if (!mnw.movie_in_prog && !g_rec.movie) tman.unload_texture(MOV_CAPTURE_REF);
  } else {
    MOV_stoprecord();
    if (!mnw.movie_in_prog) tman.unload_texture(MOV_CAPTURE_REF);
  }
}

void MOV_startrecord() {
  mnw.movie_take = MOV_next_take(app_path, stl.movie_entered_path, mnw.movie_take);
  const std::string path = MOV_take_path(app_path, stl.movie_entered_path, mnw.movie_take);
  stl.movie_actual_path = path;

  if (g_rec.movie) {
    __MACIBM_alert(0, "Trying to create a movie but one already exists", path, "", "", ALERT_WARN,
                   MOV_FILE, __LINE__);
    return;
  }
  if (path.size() > PATH_MAX_CHARS) {
    __MACIBM_alert(0, "Could not create the movie file.", path, "This path is too long to use.",
                   "(at most " + std::to_string(PATH_MAX_CHARS) + " characters)", ALERT_WARN,
                   MOV_FILE, __LINE__);
    return;
  }

  // The movie keeps one size from start to end, within the capture texture and the window (pixels
  // outside the window read back as nothing defined).
  g_rec.dx = std::clamp(mnw.movie_dx, 1, side_limit(mnw.x_res_now));
  g_rec.dy = std::clamp(mnw.movie_dy, 1, side_limit(mnw.y_res_now));
  const plat_movie_status_struct s = PLAT_movie_open(path, g_rec.dx, g_rec.dy, &g_rec.movie);
  if (!s.ok()) {
    drop_recording(false);
    MOV_alert("Could not create the movie file.", path,
              "Check that its folder exists and that the disk has room.", s.err, s.message);
    return;
  }

  (g_wait ? g_wait : real_wait)(START_WAIT_S);
  mnw.movie_in_prog = 1;
  g_rec.start_time = mnw.real_time;
  g_rec.prev_time = mnw.real_time;
  g_rec.due = false;
}

void MOV_stoprecord() {
  if (mnw.real_time - g_rec.start_time < MIN_RECORDING_S) return;
  if (!g_rec.movie) {
    __MACIBM_alert(0, "Cannot finish record of a movie that was not started!", "", "", "",
                   ALERT_WARN, MOV_FILE, __LINE__);
    return;
  }
  MOV_close();
}

// ---- one frame ---------------------------------------------------------------------------------

void MOV_capture() {
  g_rec.due = false;
  if (!mnw.movie_in_prog || !g_rec.movie) return;
  const mov_frame_timing_struct t =
      MOV_frame_timing(mnw.real_time, g_rec.prev_time, mnw.movie_framerate);
  if (!t.add) return;
  g_rec.due = true;
  g_rec.due_duration = t.duration;
  g_rec.prev_time = mnw.real_time;

  plain_state();
  tman.bind_ref(MOV_CAPTURE_REF, 0, 0);
  g_rec.cap_w = std::clamp(mnw.x_res_now, 0, MOV_CAPTURE_SIDE);
  g_rec.cap_h = std::clamp(mnw.y_res_now, 0, MOV_CAPTURE_SIDE);
  glReadBuffer(GL_BACK);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, g_rec.cap_w, g_rec.cap_h);
}

void MOV_addframe() {
  if (!g_rec.due || !g_rec.movie) return;
  g_rec.due = false;

  plain_state();
  tman.bind_ref(MOV_CAPTURE_REF, 0, 0);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

  // The quad lies in window pixels from (0, 0), whatever the 2-D origin and scale of the open
  // window, so that the read-back below holds the whole captured screen.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int win_w = mnw.x_res_now > 0 ? mnw.x_res_now : g_rec.dx;
  const int win_h = mnw.y_res_now > 0 ? mnw.y_res_now : g_rec.dy;
  glViewport(0, 0, win_w, win_h);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, win_w, 0.0, win_h, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  // Upside down: the rows read back then run from the screen's top to its bottom, the order the
  // encoder takes.
  const float s = static_cast<float>(g_rec.cap_w) / MOV_CAPTURE_SIDE;
  const float t = static_cast<float>(g_rec.cap_h) / MOV_CAPTURE_SIDE;
  const float dx = static_cast<float>(g_rec.dx), dy = static_cast<float>(g_rec.dy);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, t);
  glVertex2f(0.0f, 0.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(0.0f, dy);
  glTexCoord2f(s, 0.0f);
  glVertex2f(dx, dy);
  glTexCoord2f(s, t);
  glVertex2f(dx, 0.0f);
  glEnd();

  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, g_rec.dx, g_rec.dy, GL_RGBA, GL_UNSIGNED_BYTE, scratch_array);

  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);

  const plat_movie_status_struct st =
      PLAT_movie_add_frame(g_rec.movie, scratch_array, g_rec.due_duration);
  if (!st.ok()) {
    const std::string path = stl.movie_actual_path;
    drop_recording(true);
    MOV_alert("Could not add a frame to the movie.", path, "The recording has been stopped.",
              st.err, st.message);
  }
}
