// The star field: the catalogue reader, its display lists and their drawing.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/ren_struct.h"
#include "render/star.h"
#include "shell/ogl_setstate.h"

namespace {

constexpr double kStarDegToRad = 0.017453292519943295;
constexpr double kStarTwoPi = 6.283185307179586;
constexpr float kStarSphere = 1759.4f;  // the sky's radius in its model-view space
// Lower brightness bound of bands 1 to 5 (band 0 takes everything brighter).
constexpr double kBandFloor[STAR_BANDS] = {-1.0e30, 1.5, 3.0, 4.5, 6.0, 7.5};
constexpr float kBandOffset[STAR_BANDS] = {1.0f, 1.0f, 0.7f, 0.4f, 0.1f, -0.2f};

bool star_line_end(unsigned char ch) { return ch == '\r' || ch == '\n' || ch == 0; }

// A decimal with an optional sign and point, no exponent, ending at a space or line end; the one
// delimiter after it is skipped. Stray characters inside the field are passed over. Beyond the
// end of the data: 0.
double star_number(const unsigned char* d, long* c, long max) {
  if (*c >= max) return 0.0;
  double sign = 1.0, value = 0.0, scale = 0.0;
  if (d[*c] == '-' || d[*c] == '+') {
    if (d[*c] == '-') sign = -1.0;
    ++*c;
  }
  for (; *c < max && d[*c] != ' ' && !star_line_end(d[*c]); ++*c) {
    const unsigned char ch = d[*c];
    if (ch == '.') {
      if (scale == 0.0) scale = 1.0;
    } else if (ch >= '0' && ch <= '9') {
      if (scale == 0.0) {
        value = value * 10.0 + (ch - '0');
      } else {
        scale *= 0.1;
        value += (ch - '0') * scale;
      }
    }
  }
  if (*c < max && (d[*c] == ' ' || d[*c] == '\r' || d[*c] == '\n')) ++*c;
  return sign * value;
}

// Records band lists in GL.
class star_gl_sink_class : public star_sink_class {
 public:
  explicit star_gl_sink_class(int* lists) : lists_(lists) {}
  void begin_band(int band) override {
    const GLuint name = glGenLists(1);
    lists_[band] = static_cast<int>(name);
    glNewList(name, GL_COMPILE);
  }
  void vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
  void end_list() override { glEndList(); }

 private:
  int* lists_;
};

}  // namespace

bool STAR_header_ok(const unsigned char* data, long size) {
  int c = 0, max = 0;
  return data && size > 0 && MAP_check_bytes(FTYPE_TXT, data, size, &c, &max, "740", nullptr);
}

bool STAR_parse(const unsigned char* data, long size, star_sink_class& sink) {
  int c_use = 0, c_max = 0;
  if (!data || size <= 0 ||
      !MAP_check_bytes(FTYPE_TXT, data, size, &c_use, &c_max, "740", nullptr))
    return false;
  const long max = std::min<long>(size, c_max);
  long c = c_use;
  double prev = -999.9;
  bool recording = false;
  int top_band = -1;  // a catalogue out of order never opens a band twice
  while (c < max) {
    if (c + 2 < max && data[c] == '9' && data[c + 1] == '9' &&
        (data[c + 2] == '\r' || data[c + 2] == '\n'))
      break;
    const long line_start = c;
    const double ra_h = star_number(data, &c, max);
    const double dec_deg = star_number(data, &c, max);
    const double mag = star_number(data, &c, max);
    while (c < max && data[c] == ' ') ++c;
    while (c < max && !star_line_end(data[c])) ++c;  // the label, unused
    while (c < max && star_line_end(data[c])) ++c;
    if (c == line_start) ++c;
    // A field of hundreds of digits reads as infinity, and a finite one near the double range
    // overflows once turned into radians: either star is skipped, so no list holds a NaN.
    const double ra = ra_h * 360.0 / 24.0 * kStarDegToRad, dec = dec_deg * kStarDegToRad;
    if (!std::isfinite(ra) || !std::isfinite(dec) || !std::isfinite(mag)) continue;

    if (prev < -999.0 && top_band < 0) {
      sink.begin_band(0);
      recording = true;
      top_band = 0;
    }
    for (int b = 1; b < STAR_BANDS; ++b)
      if (prev < kBandFloor[b] && mag >= kBandFloor[b] && b > top_band) {
        if (recording) sink.end_list();
        sink.begin_band(b);
        recording = true;
        top_band = b;
      }
    if (ra > kStarTwoPi) {
      if (recording) sink.end_list();
      recording = false;
    } else if (recording) {
      sink.vertex(static_cast<float>(-kStarSphere * std::sin(ra) * std::cos(dec)),
                  static_cast<float>(-kStarSphere * std::cos(ra) * std::cos(dec)),
                  static_cast<float>(-kStarSphere * std::sin(dec)));
    }
    prev = mag;
  }
  if (recording) sink.end_list();
  return true;
}

void STAR_band_levels(float view_sig_earth_rat, float levels[STAR_BANDS]) {
  const float d = 1.0f - view_sig_earth_rat;
  const float sign = d > 0.0f ? 1.0f : d < 0.0f ? -1.0f : 0.0f;
  const float boost = 0.4f * sign * std::sqrt(std::fabs(d));
  for (int b = 0; b < STAR_BANDS; ++b) {
    const float v = boost + kBandOffset[b];
    levels[b] = std::isfinite(v) ? std::fmin(std::fmax(v, 0.0f), 1.0f) : 0.0f;
  }
}

void STAR_build() {
  std::string path;
  if (env.planet == 0) path = ear_path + "astro.dat";
  if (env.planet == 1) path = mar_path + "astro.dat";
  if (path.empty()) return;
  set_dir_chars(&path);
  unsigned char* add = nullptr;
  XMappedFile map(path, &add);
  if (!add || !STAR_header_ok(add, static_cast<long>(map.size()))) return;
  for (int& list : star.DL_stars) {
    if (list > 0) glDeleteLists(static_cast<GLuint>(list), 1);
    list = 0;
  }
  star_gl_sink_class sink(star.DL_stars);
  STAR_parse(add, static_cast<long>(map.size()), sink);
}

void STAR_plot(float brat, float view_sig_earth_rat) {
  OGL_setstate(fog_off, 0, lit_off, blend_on, depth_test_off, depth_write_off);
  float levels[STAR_BANDS];
  STAR_band_levels(view_sig_earth_rat, levels);
  const float red_blue = ren.night_vision_on ? 0.0f : 1.0f;
  const auto band = [&](int b) {
    if (!(brat * levels[b] > 0.0f) || star.DL_stars[b] <= 0) return;
    glColor4f(red_blue, 1.0f, red_blue, ren.current_alpha * brat * levels[b]);
    glCallList(static_cast<GLuint>(star.DL_stars[b]));
  };
  glPointSize(2.0f);
  glBegin(GL_POINTS);
  band(0);
  glEnd();
  glPointSize(1.0f);
  glBegin(GL_POINTS);
  for (int b = 1; b < STAR_BANDS; ++b) band(b);
  glEnd();
}
