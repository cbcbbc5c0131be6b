// The world-art kit's chart and world-object family: chart colours, power lines, cars, the
// chute, the movie sheet, the person, the balloons, the carrier deck and the ship panels.
//
// Layouts are in texture coordinates, s from the left and t from the bottom row, as the drawers
// address them.
#include <string>

#include "tools/datagen/pixel_font.h"
#include "tools/datagen/world_art_local.h"

namespace {

using namespace world_art;

// The map charts: flat colours (the land images never show; water is modulated by the light).
raster_canvas_class ob_chart(const std::string& name) {
  struct {
    const char* name;
    rgba_struct col;
  } const charts[] = {{"rad_land", RGBA(24, 28, 24)},   {"rad_water", RGBA(10, 20, 60)},
                      {"nrt_land", RGBA(236, 228, 206)}, {"nrt_water", RGBA(170, 204, 230)},
                      {"sec_land", RGBA(226, 222, 170)}, {"sec_water", RGBA(120, 170, 220)}};
  for (const auto& ch : charts)
    if (name == ch.name) return raster_canvas_class(64, 64, ch.col);
  return raster_canvas_class(0, 0);
}

// The sectional elevation ramp along s: sea-level green, tan, brown, white at 10,000 ft; every row
// the same. Its stops brighten with height, so higher ground always reads lighter.
raster_canvas_class ob_sec_colors() {
  const rgba_struct stops[] = {RGBA(70, 130, 70), RGBA(150, 160, 90), RGBA(180, 170, 110),
                               RGBA(200, 168, 128), RGBA(255, 255, 255)};
  const float at[] = {0.0f, 0.2f, 0.45f, 0.7f, 1.0f};
  raster_canvas_class c(256, 4);
  for (int x = 0; x < 256; ++x) {
    const float s = x / 255.0f;
    int k = 0;
    while (k < 3 && s > at[k + 1]) ++k;
    const rgba_struct col = RASTER_mix(stops[k], stops[k + 1], (s - at[k]) / (at[k + 1] - at[k]));
    for (int y = 0; y < 4; ++y) c.set(x, y, col);
  }
  return c;
}

// Power lines: a dark wire colour whose alpha falls from the near plane (s 0) to the far (s 1).
raster_canvas_class ob_powerlines() {
  raster_canvas_class c(64, 4);
  for (int x = 0; x < 64; ++x) {
    const int a = to_byte(1.0f - x / 63.0f * 0.9f);
    for (int y = 0; y < 4; ++y) c.set(x, y, RGBA(36, 34, 32, a));
  }
  return c;
}

// Cars: seven bands 34 texels apart, band k over rows 34k .. 34k + 33, each a livery with its
// windows, wheels and lights.
raster_canvas_class ob_cars() {
  const rgba_struct bodies[7] = {RGBA(180, 30, 30),  RGBA(30, 60, 160),  RGBA(220, 220, 215),
                                 RGBA(40, 40, 44),   RGBA(230, 200, 40), RGBA(60, 120, 60),
                                 RGBA(140, 140, 150)};
  raster_canvas_class c(256, 256, RGBA(90, 90, 96));
  for (int k = 0; k < 7; ++k) {
    const int y0 = 34 * k;
    c.fill({0, y0, 256, y0 + 34}, bodies[k]);
    c.noise({0, y0, 256, y0 + 34}, 700u + k, 3);
    // Windows in the upper half, a truck (bands 4 to 6) with one cab window only.
    const int windows = k >= 4 ? 1 : 3;
    for (int w = 0; w < windows; ++w)
      c.fill({20 + w * 78, y0 + 18, 80 + w * 78, y0 + 30}, RGBA(40, 60, 80));
    c.fill({0, y0, 256, y0 + 5}, RGBA(20, 20, 20));
    c.disc(40, y0 + 5.5f, 5, RGBA(16, 16, 16));
    c.disc(216, y0 + 5.5f, 5, RGBA(16, 16, 16));
    c.fill({0, y0 + 8, 8, y0 + 14}, RGBA(250, 240, 200));
    c.fill({248, y0 + 8, 256, y0 + 14}, RGBA(200, 20, 20));
  }
  return c;
}

// The chute: gores of two colours round the centre of the inscribed disc, which closes the crown.
raster_canvas_class ob_chute() {
  raster_canvas_class c(128, 128, RGBA(200, 90, 30));
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float dx = x + 0.5f - 64, dy = y + 0.5f - 64;
      const float r = std::sqrt(dx * dx + dy * dy);
      const int gore = static_cast<int>((std::atan2(dy, dx) + kPi) / (2 * kPi) * 8) % 2;
      rgba_struct col = gore ? RGBA(240, 240, 236) : RGBA(230, 100, 30);
      if (r > 62) col = RGBA(120, 60, 30);
      c.set(x, y, col);
    }
  c.disc(64, 64, 8, RGBA(90, 50, 30));
  return c;
}

// The movie sheet: 35 cells of 102 x 73 texels (204 / 1024 by 146 / 1024 of the side), five across
// and seven up, row 0 at the bottom. Each a test card: colour bars, a centre disc in a colour of
// its own and the frame number.
raster_canvas_class ob_movie() {
  raster_canvas_class c(WART_MOVIE_SIDE, WART_MOVIE_SIDE, RGBA(0, 0, 0));
  const rgba_struct bars[6] = {RGBA(230, 230, 230), RGBA(230, 230, 0), RGBA(0, 230, 230),
                               RGBA(0, 230, 0),     RGBA(230, 0, 230), RGBA(230, 0, 0)};
  for (int f = 0; f < WART_MOVIE_FRAMES; ++f) {
    const int x0 = (f % 5) * WART_MOVIE_CELL_DX, y0 = (f / 5) * WART_MOVIE_CELL_DY;
    const int x1 = x0 + WART_MOVIE_CELL_DX, y1 = y0 + WART_MOVIE_CELL_DY;
    for (int b = 0; b < 6; ++b) {
      const int bx0 = x0 + b * WART_MOVIE_CELL_DX / 6, bx1 = x0 + (b + 1) * WART_MOVIE_CELL_DX / 6;
      c.fill({bx0, y0, bx1, y1}, bars[(b + f) % 6]);
    }
    // The centre disc: hue round the wheel with the frame, so no two cells share it.
    const float h = f / static_cast<float>(WART_MOVIE_FRAMES) * 6.0f;
    const float frac = h - std::floor(h);
    const int seg = static_cast<int>(h) % 6;
    const int up = to_byte(frac), down = to_byte(1.0f - frac);
    const rgba_struct hues[6] = {RGBA(255, up, 0), RGBA(down, 255, 0), RGBA(0, 255, up),
                                 RGBA(0, down, 255), RGBA(up, 0, 255), RGBA(255, 0, down)};
    c.disc(x0 + WART_MOVIE_CELL_DX / 2.0f, y0 + WART_MOVIE_CELL_DY / 2.0f, 16, RGBA(16, 16, 16));
    c.disc(x0 + WART_MOVIE_CELL_DX / 2.0f, y0 + WART_MOVIE_CELL_DY / 2.0f, 12, hues[seg]);
    c.fill({x0 + 4, y0 + 2, x0 + 40, y0 + 16}, RGBA(0, 0, 0));
    PFONT_draw_text(&c, x0 + 6, y0 + 2, std::to_string(f + 1), RGBA(255, 255, 255), 1);
    c.frame({x0, y0, x1, y1}, RGBA(0, 0, 0), 1);
  }
  return c;
}

// The person: head, neck, body and legs in s 0..0.75, arms in s 0.75..1.
raster_canvas_class ob_person() {
  raster_canvas_class c(64, 64, RGBA(60, 60, 60));
  const rgba_struct skin = RGBA(222, 180, 150), shirt = RGBA(40, 90, 170),
                    trousers = RGBA(50, 50, 60);
  c.fill({0, 51, 48, 64}, skin);
  c.fill({14, 56, 20, 59}, RGBA(40, 30, 30));  // eyes
  c.fill({28, 56, 34, 59}, RGBA(40, 30, 30));
  c.fill({0, 61, 48, 64}, RGBA(80, 50, 30));   // hair
  c.fill({0, 48, 48, 51}, skin);
  c.fill({0, 22, 48, 48}, shirt);
  c.fill({0, 0, 48, 22}, trousers);
  c.fill({48, 22, 64, 48}, shirt);
  c.fill({48, 22, 64, 26}, skin);  // hands at the sleeve ends
  return c;
}

// A balloon: the envelope over t 0.08..1 in gores that wrap once round, the basket's sides in
// t 0..0.07 from s 0.1, the burner box in the bottom-left 0.07 square.
raster_canvas_class ob_balloon(int b) {
  const rgba_struct schemes[4][3] = {
      {RGBA(220, 40, 40), RGBA(250, 220, 40), RGBA(40, 80, 200)},
      {RGBA(40, 160, 60), RGBA(240, 240, 240), RGBA(30, 30, 120)},
      {RGBA(250, 140, 20), RGBA(120, 30, 140), RGBA(250, 250, 120)},
      {RGBA(30, 120, 200), RGBA(230, 230, 230), RGBA(210, 30, 60)}};
  raster_canvas_class c(256, 256);
  const int env0 = static_cast<int>(0.08f * 256 + 0.5f);  // row 20
  for (int y = env0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const int gore = (x * 12 / 256) % 3;
      const float t = (y + 0.5f) / 256.0f;
      rgba_struct col = schemes[b][gore];
      if (t > 0.9f) col = RASTER_mix(col, schemes[b][2], (t - 0.9f) / 0.1f);
      if (t > 0.45f && t < 0.52f) col = schemes[b][(gore + 1) % 3];
      c.set(x, y, col);
    }
  const int basket = static_cast<int>(0.07f * 256);  // 17 rows
  c.fill({0, 0, 256, env0}, RGBA(60, 50, 40));
  c.fill({26, 0, 256, basket}, RGBA(150, 110, 60));
  for (int x = 26; x < 256; x += 6) c.fill({x, 0, x + 1, basket}, RGBA(110, 80, 40));
  c.fill({0, 0, basket, basket}, RGBA(150, 150, 156));
  return c;
}

// The carrier deck, bow at t = 1: grey deck, the angled landing area's lines and the bow's
// catapult tracks.
raster_canvas_class ob_deck() {
  raster_canvas_class c(64, 256, RGBA(70, 72, 76));
  c.noise({0, 0, 64, 256}, 808u, 4);
  c.thick_line(40, 4, 12, 150, 1.5f, RGBA(230, 230, 230));
  c.thick_line(56, 4, 28, 150, 1.5f, RGBA(230, 230, 230));
  c.thick_line(34, 4, 20, 150, 1.0f, RGBA(230, 200, 40));
  c.fill({44, 180, 46, 252}, RGBA(200, 200, 200));
  c.fill({52, 180, 54, 252}, RGBA(200, 200, 200));
  c.triangle(30, 244, 40, 244, 35, 254, RGBA(230, 230, 230));
  return c;
}

// The ship panels: four quarter panels across the top half, one in the bottom half at s 0.25..0.5.
raster_canvas_class ob_surfaces() {
  raster_canvas_class c(256, 256, RGBA(0, 0, 0));
  const rgba_struct panels[5] = {RGBA(100, 104, 110), RGBA(150, 150, 146), RGBA(80, 80, 84),
                                 RGBA(170, 60, 50), RGBA(120, 124, 130)};
  for (int k = 0; k < 4; ++k) {
    c.fill({64 * k, 128, 64 * (k + 1), 256}, panels[k]);
    c.noise({64 * k, 128, 64 * (k + 1), 256}, 900u + k, 4);
    for (int y = 136; y < 256; y += 16) c.fill({64 * k, y, 64 * (k + 1), y + 1}, RGBA(50, 50, 50));
  }
  c.fill({64, 0, 128, 128}, panels[4]);
  c.noise({64, 0, 128, 128}, 904u, 4);
  for (int y = 8; y < 128; y += 24)
    for (int x = 72; x < 128; x += 16) c.fill({x, y, x + 8, y + 10}, RGBA(200, 210, 160));
  return c;
}

}  // namespace

raster_canvas_class WART_paint_object(const std::string& path) {
  const std::string maps = "world:maps:";
  if (path.compare(0, maps.size(), maps) == 0) {
    const std::string name = path.substr(maps.size(), path.size() - maps.size() - 4);
    if (name == "sec_colors") return ob_sec_colors();
    return ob_chart(name);
  }
  if (path == "world:powerlines.png") return ob_powerlines();
  if (path == "world:cars.png") return ob_cars();
  if (path == "world:chute.png") return ob_chute();
  if (path == "world:movie.png") return ob_movie();
  if (path == "world:person.png") return ob_person();
  for (int b = 0; b < 4; ++b)
    if (path == "world:balloons:balloon" + std::to_string(b + 1) + ".png") return ob_balloon(b);
  if (path == "world:buildings:deck.png") return ob_deck();
  if (path == "world:buildings:surfaces.png") return ob_surfaces();
  return raster_canvas_class(0, 0);
}
