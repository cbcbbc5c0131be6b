// The world-art kit's runway family: pavement, markings, designators, unpaved surfaces, helipads,
// skid marks and the taxi line.
//
// Every image is 256 texels across. Across, s = 0 is the left edge as the pilot landing on the end
// the image serves sees it; along, t = 0 is the threshold side and t = 1 the way towards the
// runway's middle, so glyphs stand upright to that pilot (the airport drawer turns the far half
// round itself). A full segment is 256 long, a letter or number glyph 64 (a quarter segment) and
// the semi piece 128 (a half).
#include <algorithm>
#include <string>

#include "tools/datagen/pixel_font.h"
#include "tools/datagen/world_art_local.h"

namespace {

using namespace world_art;

const int kAcross = 256;
const int kSegment = 256;
const int kGlyphLength = 64;
const int kSemiLength = 128;

const rgba_struct kPaint = RGBA(236, 236, 232);
const rgba_struct kYellow = RGBA(232, 186, 36);

bool rw_starts(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Pavement of one surface with fine noise of its own.
raster_canvas_class rw_pavement(bool concrete, int length, const std::string& name,
                                float shade = 1.0f) {
  const rgba_struct base = concrete ? RGBA(168, 166, 158) : RGBA(72, 72, 76);
  raster_canvas_class c(kAcross, length, RASTER_shade(base, shade));
  c.noise({0, 0, kAcross, length}, name_seed(name), 5);
  return c;
}

// A rectangle in texture units (s and t 0..1) filled with paint.
void rw_block(raster_canvas_class* c, float s0, float t0, float s1, float t1, rgba_struct col) {
  const int w = c->width(), h = c->height();
  c->fill({static_cast<int>(s0 * w + 0.5f), static_cast<int>(t0 * h + 0.5f),
           static_cast<int>(s1 * w + 0.5f), static_cast<int>(t1 * h + 0.5f)},
          col);
}

// n longitudinal bars spread over the width, with a wider gap at the centre line.
void rw_bars(raster_canvas_class* c, int n, float t0, float t1) {
  const int half = n / 2;
  const float span = 0.40f, gap = 0.06f;
  const float pitch = (span - 0.02f) / half;
  for (int k = 0; k < half; ++k) {
    const float s_right = 0.5f + gap + k * pitch;
    rw_block(c, s_right, t0, s_right + pitch * 0.6f, t1, kPaint);
    const float s_left = 0.5f - gap - k * pitch;
    rw_block(c, s_left - pitch * 0.6f, t0, s_left, t1, kPaint);
  }
}

// Marks beside the centre line: `count` stripes a side, as the touchdown-zone marks.
void rw_side_stripes(raster_canvas_class* c, int count) {
  for (int k = 0; k < count; ++k) {
    const float s = 0.18f + k * 0.055f;
    rw_block(c, s, 0.2f, s + 0.035f, 0.8f, kPaint);
    rw_block(c, 1.0f - s - 0.035f, 0.2f, 1.0f - s, 0.8f, kPaint);
  }
}

// A centre-line arrow part: `tail` a shaft dash, `head` an arrow head, drawn along t.
void rw_arrow(raster_canvas_class* c, bool tail, bool head) {
  const float w = static_cast<float>(c->width()), h = static_cast<float>(c->height());
  if (tail) rw_block(c, 0.485f, 0.15f, 0.515f, head ? 0.6f : 0.85f, kPaint);
  if (head)
    c->triangle(w * 0.43f, h * 0.55f, w * 0.57f, h * 0.55f, w * 0.5f, h * 0.9f, kPaint);
}

// A glyph image: the text upright, centred, in the project's pixel font at a large scale.
raster_canvas_class rw_glyph(bool concrete, const std::string& name, const std::string& text) {
  raster_canvas_class c = rw_pavement(concrete, kGlyphLength, name);
  const int scale = 7;
  const int dx = PFONT_text_dx(text) * scale;
  // Capitals and digits fill rows 2..8 of the cell: 49 texels, centred in the 64.
  const int y = (kGlyphLength - 7 * scale) / 2 - PFONT_BASELINE_ROW * scale;
  PFONT_draw_text(&c, (kAcross - dx) / 2, y, text, kPaint, scale);
  return c;
}

raster_canvas_class rw_paved(bool concrete, const std::string& file, const std::string& name) {
  if (rw_starts(file, "numbers:rway_")) {
    const std::string what = file.substr(13, file.size() - 13 - 4);
    if (what == "space") return rw_pavement(concrete, kGlyphLength, name);
    if (what == "semi") return rw_pavement(concrete, kSemiLength, name);
    return rw_glyph(concrete, name, what);
  }
  if (file == "helipad.png") {
    raster_canvas_class c = rw_pavement(concrete, kSegment, name);
    c.ring(128, 128, 118, 108, kPaint);
    rw_block(&c, 0.33f, 0.25f, 0.41f, 0.75f, kPaint);
    rw_block(&c, 0.59f, 0.25f, 0.67f, 0.75f, kPaint);
    rw_block(&c, 0.41f, 0.46f, 0.59f, 0.54f, kPaint);
    return c;
  }
  if (file == "rway_shoulder_l.png" || file == "rway_shoulder_r.png") {
    // Darker than the runway, darkest away from it, with yellow stripes slanting off the edge.
    const bool left = file == "rway_shoulder_l.png";
    raster_canvas_class c = rw_pavement(concrete, kSegment, name, 0.8f);
    for (int x = 0; x < kAcross; ++x) {
      const float from_runway = (left ? x : kAcross - 1 - x) / 255.0f;
      for (int y = 0; y < kSegment; ++y) c.set(x, y, RASTER_shade(c.get(x, y), 1.0f - 0.3f * from_runway));
    }
    for (int k = -1; k < 4; ++k) {
      const float y0 = k * 64.0f + 16.0f;
      const float x0 = left ? 24.0f : 232.0f, x1 = left ? 232.0f : 24.0f;
      c.thick_line(x0, y0, x1, y0 + 80.0f, 12.0f, kYellow);
    }
    return c;
  }
  raster_canvas_class c = rw_pavement(concrete, kSegment, name);
  if (file == "rway_blas.png") {
    for (int k = 0; k < 3; ++k) {
      const float y = 30.0f + 80.0f * k;
      c.thick_line(8, y, 128, y + 60, 14, kYellow);
      c.thick_line(128, y + 60, 248, y, 14, kYellow);
    }
  } else if (file == "rway_dis1.png") {
    rw_arrow(&c, true, false);
  } else if (file == "rway_dis2.png") {
    rw_arrow(&c, true, true);
  } else if (file == "rway_dis3.png") {
    rw_arrow(&c, false, true);
    rw_block(&c, 0.04f, 0.94f, 0.96f, 1.0f, kPaint);
  } else if (file == "rway_thr0.png") {
    rw_bars(&c, 4, 0.1f, 0.95f);
  } else if (file == "rway_thr1.png") {
    rw_bars(&c, 8, 0.1f, 0.95f);
  } else if (file == "rway_thr2.png") {
    rw_bars(&c, 12, 0.1f, 0.95f);
  } else if (file == "rway_fdmk.png") {
    rw_block(&c, 0.2f, 0.1f, 0.36f, 0.9f, kPaint);
    rw_block(&c, 0.64f, 0.1f, 0.8f, 0.9f, kPaint);
  } else if (file == "rway_tdz3.png") {
    rw_side_stripes(&c, 3);
  } else if (file == "rway_tdz2.png") {
    rw_side_stripes(&c, 2);
  } else if (file == "rway_tdz1.png") {
    rw_side_stripes(&c, 1);
  } else if (file == "rway_turn.png") {
    rw_block(&c, 0.48f, 0.0f, 0.52f, 1.0f, kYellow);
  } else if (file == "rway_line.png") {
    rw_block(&c, 0.485f, 0.25f, 0.515f, 0.75f, kPaint);
  } else if (file != "rway_pave.png") {
    return raster_canvas_class(0, 0);
  }
  return c;
}

// Grass, dirt, gravel and lakebed: coarse noise in the surface's colour, alpha falling to 0
// over the outer tenth of s (and, on an end image, over the first tenth of t, the outer end).
raster_canvas_class rw_unpaved(const std::string& surface, const std::string& file,
                               const std::string& name) {
  rgba_struct base = RGBA(70, 120, 50);
  if (surface == "dirt") base = RGBA(120, 92, 60);
  if (surface == "grav") base = RGBA(130, 124, 112);
  if (surface == "lakebed") base = RGBA(200, 186, 160);
  const bool end = file == "rway_thr1.png";
  const bool helipad = file == "helipad.png";
  if (!end && !helipad && file != "rway_line.png") return raster_canvas_class(0, 0);
  const uint32_t seed = name_seed(name);
  raster_canvas_class c(kAcross, kSegment);
  for (int y = 0; y < kSegment; ++y)
    for (int x = 0; x < kAcross; ++x) {
      const float s = (x + 0.5f) / kAcross, t = (y + 0.5f) / kSegment;
      const float n = wrap_fbm(seed, s, t, 16, 3);
      float a = clamp01(std::min(s, 1.0f - s) / 0.1f);
      if (end) a *= clamp01(t / 0.1f);
      if (helipad) {
        const float r = std::sqrt((s - 0.5f) * (s - 0.5f) + (t - 0.5f) * (t - 0.5f));
        a = clamp01((0.5f - r) / 0.08f);
      }
      rgba_struct col = RASTER_shade(base, 0.75f + 0.5f * n);
      col.a = static_cast<uint8_t>(to_byte(a));
      c.set(x, y, col);
    }
  if (helipad) {
    const rgba_struct mark = RGBA(240, 240, 236);
    c.fill({84, 64, 104, 192}, mark);
    c.fill({152, 64, 172, 192}, mark);
    c.fill({104, 118, 152, 138}, mark);
  }
  return c;
}

// Skid marks: white, so the pavement it multiplies stays as it is, with dark rubber in two gear
// tracks that grows along t; row 0 is exactly white.
raster_canvas_class rw_skids() {
  raster_canvas_class c(kAcross, kSegment, RGBA(255, 255, 255));
  const uint32_t seed = name_seed("skids");
  for (int y = 1; y < kSegment; ++y)
    for (int x = 0; x < kAcross; ++x) {
      const float s = (x + 0.5f) / kAcross, t = static_cast<float>(y) / (kSegment - 1);
      float track = 0;
      for (float centre : {0.36f, 0.64f}) track += clamp01(1.0f - std::fabs(s - centre) / 0.07f);
      const float streak = 0.6f + 0.4f * wrap_noise(seed, s, t * 0.25f, 64);
      const float dark = clamp01(track * streak) * t * 0.75f;
      const int v = to_byte(1.0f - dark);
      c.set(x, y, RGBA(v, v, v));
    }
  return c;
}

}  // namespace

raster_canvas_class WART_paint_runway(const std::string& path) {
  if (path == "runways:skids.png") return rw_skids();
  if (path == "runways:taxiline.png") {
    raster_canvas_class c = rw_pavement(false, 64, path);
    rw_block(&c, 0.44f, 0.0f, 0.56f, 1.0f, kYellow);
    return c;
  }
  if (!rw_starts(path, "runways:")) return raster_canvas_class(0, 0);
  const std::string rest = path.substr(8);
  const size_t cut = rest.find(':');
  if (cut == std::string::npos) return raster_canvas_class(0, 0);
  const std::string surface = rest.substr(0, cut), file = rest.substr(cut + 1);
  if (surface == "asphalt" || surface == "concrete")
    return rw_paved(surface == "concrete", file, path);
  return rw_unpaved(surface, file, path);
}
