// The world-art kit's sky and effect family: clouds and smoke, fire, the landing light and the
// sun glow, the moon phases, the overlays and the animated sea.
#include <algorithm>
#include <string>

#include "scenery/draw/world_tex_table.h"
#include "tools/datagen/world_art_local.h"

namespace {

using namespace world_art;

bool fx_starts(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The number between a prefix and ".png", or 0.
int fx_number(const std::string& path, const std::string& prefix) {
  if (!fx_starts(path, prefix) || path.size() < prefix.size() + 5) return 0;
  const std::string digits = path.substr(prefix.size(), path.size() - prefix.size() - 4);
  int n = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

// 0 at the border of the square image and 1 inside `inner` of its half-side from the centre.
float fx_border_fade(float s, float t, float inner) {
  const float r = std::sqrt((s - 0.5f) * (s - 0.5f) + (t - 0.5f) * (t - 0.5f)) * 2.0f;
  return clamp01((1.0f - r) / (1.0f - inner));
}

// Cirrus: streaks of thin cloud drawn out across s.
raster_canvas_class fx_cirrus(int v) {
  const uint32_t seed = 0xC1000u + v;
  raster_canvas_class c(256, 256);
  const float slant = (v - 5) * 0.06f;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const float s = (x + 0.5f) / 256, t = (y + 0.5f) / 256;
      const float streak = wrap_fbm(seed, s * 0.25f, std::fmod(t + slant * s + 1.0f, 1.0f), 8, 4);
      const float body = wrap_fbm(seed + 7u, s, t, 4, 2);
      const float a = clamp01((streak - 0.45f) * 3.0f) * clamp01(body * 1.6f - 0.2f);
      c.set(x, y, RGBA(245, 246, 250, to_byte(a * 0.9f)));
    }
  return c;
}

// A cloud or smoke puff: a lumpy blob whose alpha is 0 along every border.
raster_canvas_class fx_puff(int side, uint32_t seed, rgba_struct lit, rgba_struct shade) {
  raster_canvas_class c(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float s = (x + 0.5f) / side, t = (y + 0.5f) / side;
      const float lump = wrap_fbm(seed, s, t, 4, 3);
      const float fade = fx_border_fade(s, t, 0.15f);
      const float a = clamp01(fade * (0.6f + 0.8f * lump) - 0.05f);
      rgba_struct col = RASTER_mix(shade, lit, clamp01(t * 0.7f + lump * 0.5f));
      col.a = static_cast<uint8_t>(to_byte(a));
      c.set(x, y, col);
    }
  return c;
}

// Stratus: an even grey sheet with soft thickness changes.
raster_canvas_class fx_stratus(int v) {
  const uint32_t seed = 0x57000u + v;
  raster_canvas_class c(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const float n = wrap_fbm(seed, (x + 0.5f) / 256, (y + 0.5f) / 256, v == 1 ? 4 : 6, 4);
      const int g = to_byte(0.72f + 0.2f * n);
      c.set(x, y, RGBA(g, g, g + 4 > 255 ? 255 : g + 4, to_byte(0.55f + 0.4f * n)));
    }
  return c;
}

raster_canvas_class fx_overcast() {
  raster_canvas_class c(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const float n = wrap_fbm(0x0CA57u, (x + 0.5f) / 256, (y + 0.5f) / 256, 4, 4);
      const int g = to_byte(0.68f + 0.28f * n);
      c.set(x, y, RGBA(g, g, std::min(255, g + 6)));
    }
  return c;
}

// Fire: twelve frames stacked along t, each a flame rising from its frame's bottom, transparent
// outside the flames; the frames flicker, so no two are alike.
raster_canvas_class fx_fire() {
  const int side_s = 64, side_t = 512;
  raster_canvas_class c(side_s, side_t);
  for (int k = 0; k < WART_FIRE_FRAMES; ++k) {
    const int y0 = k * side_t / WART_FIRE_FRAMES, y1 = (k + 1) * side_t / WART_FIRE_FRAMES;
    const float h = static_cast<float>(y1 - y0);
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < side_s; ++x) {
        const float s = (x + 0.5f) / side_s, u = (y - y0 + 0.5f) / h;  // u: 0 bottom .. 1 top
        const float flicker = wrap_noise(0xF1EEu, s * 0.5f, u * 0.5f - k / 12.0f, 8);
        const float width = 0.42f * (1.0f - u) * (0.7f + 0.6f * flicker);
        const float off = std::fabs(s - 0.5f - 0.08f * (flicker - 0.5f) * u);
        float heat = clamp01(1.0f - off / std::max(width, 0.001f));
        heat *= clamp01((0.92f - u) / 0.2f);  // the frame's top rows stay clear
        if (heat <= 0.0f) continue;
        const rgba_struct col = RASTER_mix(RGBA(200, 40, 0), RGBA(255, 230, 120), heat);
        c.set(x, y, RGBA(col.r, col.g, col.b, to_byte(std::sqrt(heat))));
      }
  }
  return c;
}

// The landing-light pool: a bright spot fading to black, black along every edge.
raster_canvas_class fx_landing_light() {
  raster_canvas_class c(128, 128, RGBA(0, 0, 0));
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float s = (x + 0.5f) / 128, t = (y + 0.5f) / 128;
      const float r = std::sqrt((s - 0.5f) * (s - 0.5f) + (t - 0.5f) * (t - 0.5f));
      const float v = clamp01(1.0f - r / 0.45f);
      const int g = to_byte(v * v * (3 - 2 * v));
      c.set(x, y, RGBA(g, g, std::max(0, g - 10)));
    }
  return c;
}

raster_canvas_class fx_sun_glow() {
  raster_canvas_class c(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float a = fx_border_fade((x + 0.5f) / 128, (y + 0.5f) / 128, 0.0f);
      c.set(x, y, RGBA(255, 244, 210, to_byte(a * a)));
    }
  return c;
}

// Moon phase n (1..23): a grey disc with darker patches, transparent outside. 12 is full, 23 new;
// the lit part grows on the right from 23 down to 12 and shrinks from the right from 11 down to 1.
raster_canvas_class fx_moon(int n) {
  const float lit = n >= 12 ? 1.0f - (n - 12) / 11.0f : n / 12.0f;
  const bool waxing = n >= 12;
  raster_canvas_class c(128, 128);
  const float radius = 60.0f;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float dx = (x + 0.5f - 64) / radius, dy = (y + 0.5f - 64) / radius;
      const float r2 = dx * dx + dy * dy;
      if (r2 >= 1.0f) continue;
      const float half = std::sqrt(1.0f - dy * dy);
      const float terminator = half * std::cos(kPi * lit);
      const bool in_light = waxing ? dx > terminator : -dx > terminator;
      const float patch = wrap_fbm(0x300Eu, (x + 0.5f) / 128, (y + 0.5f) / 128, 4, 3);
      const int g = in_light ? (patch > 0.55f ? 150 : 205) : (patch > 0.55f ? 22 : 30);
      const float edge = clamp01((1.0f - std::sqrt(r2)) * radius);
      c.set(x, y, RGBA(g, g, g + 4 > 255 ? 255 : g + 4, to_byte(edge)));
    }
  return c;
}

// Aurora k: hanging curtains, green below and violet at the top, with alpha.
raster_canvas_class fx_aurora(int k) {
  const uint32_t seed = 0xA000u + k;
  raster_canvas_class c(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const float s = (x + 0.5f) / 256, t = (y + 0.5f) / 256;
      const float rays = wrap_fbm(seed, s, 0.0f, 16, 3);
      const float fold = wrap_noise(seed + 3u, s, 0.0f, 4);
      const float band = clamp01(1.0f - std::fabs(t - 0.35f - 0.2f * fold) / 0.35f);
      const float a = clamp01(band * (rays * 1.5f - 0.3f)) * clamp01(t / 0.1f) *
                      clamp01((1.0f - t) / 0.2f);
      const rgba_struct col = RASTER_mix(RGBA(60, 255, 120), RGBA(180, 80, 220), t);
      c.set(x, y, RGBA(col.r, col.g, col.b, to_byte(a)));
    }
  return c;
}

// The fence: chain-link diamonds of grey wire, the holes clear.
raster_canvas_class fx_fence() {
  raster_canvas_class c(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int u = (x + y) % 16, v = (x - y + 128) % 16;
      if (u < 2 || v < 2) c.set(x, y, RGBA(150, 154, 160, 255));
    }
  return c;
}

// Ice: frost thickest at the edges of the view.
raster_canvas_class fx_ice() {
  raster_canvas_class c(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const float s = (x + 0.5f) / 256, t = (y + 0.5f) / 256;
      const float n = wrap_fbm(0x1CEu, s, t, 16, 4);
      const float edge = 1.0f - fx_border_fade(s, t, 0.3f);
      c.set(x, y, RGBA(220, 235, 245, to_byte(clamp01(n * 0.6f + edge * 0.5f))));
    }
  return c;
}

// Scratches: thin light arcs on a clear ground.
raster_canvas_class fx_scratches() {
  raster_canvas_class c(256, 256);
  raster_random_class rnd(0x5C2A);
  for (int k = 0; k < 40; ++k) {
    const float x0 = rnd.next() % 256, y0 = rnd.next() % 256;
    const float len = 20 + rnd.next() % 60, ang = (rnd.next() % 360) * kPi / 180.0f;
    c.line(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + len * std::cos(ang)),
           static_cast<int>(y0 + len * std::sin(ang)), RGBA(255, 255, 255, 110));
  }
  return c;
}

raster_canvas_class fx_snow() {
  raster_canvas_class c(128, 128);
  raster_random_class rnd(0x5A0);
  for (int k = 0; k < 90; ++k)
    c.disc(static_cast<float>(rnd.next() % 128), static_cast<float>(rnd.next() % 128),
           0.8f + (rnd.next() % 10) * 0.15f, RGBA(255, 255, 255, 230));
  return c;
}

raster_canvas_class fx_static() {
  raster_canvas_class c(128, 128);
  raster_random_class rnd(0x57A7);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int g = rnd.next() % 256;
      c.set(x, y, RGBA(g, g, g, 40 + rnd.next() % 120));
    }
  return c;
}

// Wake: a foam trail widening from the bottom, alpha falling off its sides.
raster_canvas_class fx_wake() {
  raster_canvas_class c(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float s = (x + 0.5f) / 128, t = (y + 0.5f) / 128;
      const float n = wrap_fbm(0x3A4Eu, s, t, 8, 3);
      const float a = clamp01(1.0f - std::fabs(s - 0.5f) / 0.45f) * (0.4f + 0.8f * n);
      c.set(x, y, RGBA(245, 250, 255, to_byte(a)));
    }
  return c;
}

// Window damage: a star of cracks round an impact, clear elsewhere.
raster_canvas_class fx_win_damage() {
  raster_canvas_class c(128, 128);
  raster_random_class rnd(0xDA3);
  for (int k = 0; k < 14; ++k) {
    const float ang = (k + (rnd.next() % 100) / 200.0f) * 2 * kPi / 14;
    const float len = 30 + rnd.next() % 30;
    c.line(64, 64, static_cast<int>(64 + len * std::cos(ang)),
           static_cast<int>(64 + len * std::sin(ang)), RGBA(235, 240, 245, 220));
  }
  c.ring(64, 64, 22, 20, RGBA(235, 240, 245, 160));
  c.disc(64, 64, 6, RGBA(230, 235, 240, 200));
  return c;
}

// Sea state t (1..7), frame w (1..16): sums of waves with whole wave numbers over the image, so it
// tiles, plus wrapped noise; frame w advances every wave's phase by w / 16 of its period, so
// frame 16 flows back into frame 1. Rougher, darker and streaked with foam as t rises.
raster_canvas_class fx_sea(int state, int frame) {
  const int side = 128;
  struct wave_struct {
    int kx, ky;
    float amp, phase;
  };
  wave_struct waves[12];
  const int count = 4 + state;
  raster_random_class rnd(0x5EA0u + state * 31u);
  for (int i = 0; i < count; ++i) {
    const int reach = 2 + state / 2 + i / 3;
    waves[i].kx = 1 + rnd.next() % reach;
    waves[i].ky = rnd.next() % (2 * reach + 1) - reach;
    waves[i].amp = 1.0f / (1.0f + 0.35f * i);
    waves[i].phase = (rnd.next() % 1000) / 1000.0f * 2 * kPi;
  }
  float amp_sum = 0;
  for (int i = 0; i < count; ++i) amp_sum += waves[i].amp;
  const float advance = 2 * kPi * (frame - 1) / 16.0f;
  const float rough = (state - 1) / 6.0f;
  const rgba_struct deep = RASTER_mix(RGBA(40, 90, 120), RGBA(18, 42, 60), rough);
  const rgba_struct crest = RASTER_mix(RGBA(70, 130, 160), RGBA(60, 90, 105), rough);
  raster_canvas_class c(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float s = static_cast<float>(x) / side, t = static_cast<float>(y) / side;
      float h = 0;
      for (int i = 0; i < count; ++i)
        h += waves[i].amp *
             std::cos(2 * kPi * (waves[i].kx * s + waves[i].ky * t) + waves[i].phase - advance);
      h = 0.5f + 0.5f * h / amp_sum;  // 0..1
      const float grain = wrap_fbm(0x5EA5u + state, s, t, 16, 2);
      const float v = clamp01(h * (0.7f + 0.1f * state / 7.0f) + (grain - 0.5f) * (0.1f + 0.2f * rough));
      rgba_struct col = RASTER_mix(deep, crest, v);
      const float foam = clamp01((v - (0.9f - 0.35f * rough)) * 6.0f) * rough;
      col = RASTER_mix(col, RGBA(236, 240, 242), foam);
      c.set(x, y, col);
    }
  return c;
}

}  // namespace

raster_canvas_class WART_paint_effect(const std::string& path) {
  if (int v = fx_number(path, "world:clouds:cld_cirrus_")) return fx_cirrus(v);
  if (int v = fx_number(path, "world:clouds:cld_puff_"))
    return fx_puff(128, 0x9F00u + v, RGBA(255, 255, 255), RGBA(170, 176, 188));
  if (int v = fx_number(path, "world:clouds:cld_stratus_")) return fx_stratus(v);
  if (path == "world:clouds:cld_ocast_1.png") return fx_overcast();
  if (path == "world:clouds:smoke_puff.png")
    return fx_puff(64, 0x5300u, RGBA(200, 200, 200), RGBA(110, 110, 110));
  if (path == "world:fire:fire.png") return fx_fire();
  if (path == "world:lites:landing_light.png") return fx_landing_light();
  if (path == "world:lites:sun_glow.png") return fx_sun_glow();
  if (int n = fx_number(path, "world:moon:moon"))
    if (n <= WTEX_MOON_PHASES) return fx_moon(n);
  if (int k = fx_number(path, "world:overlays:aurora_")) return fx_aurora(k);
  if (path == "world:overlays:fence.png") return fx_fence();
  if (path == "world:overlays:ice.png") return fx_ice();
  if (path == "world:overlays:scratches.png") return fx_scratches();
  if (path == "world:overlays:snow.png") return fx_snow();
  if (path == "world:overlays:static.png") return fx_static();
  if (path == "world:overlays:wake.png") return fx_wake();
  if (path == "world:overlays:win_damage.png") return fx_win_damage();
  return raster_canvas_class(0, 0);
}

raster_canvas_class WART_paint_sea(const std::string& path) {
  for (int t = 1; t <= WTEX_SEA_STATES; ++t) {
    const std::string folder = std::string("terrain:water:") + WORLD_tex_sea_folder(t) + "sea";
    if (int w = fx_number(path, folder))
      if (w <= WTEX_SEA_FRAMES) return fx_sea(t, w);
  }
  return raster_canvas_class(0, 0);
}
