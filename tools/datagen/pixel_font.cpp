// The pixel font's glyph table and its drawing.
//
// Each glyph is written as its rows from the cap line (cell row 8) downwards, '#' for ink, rows
// separated by '|'. Seven rows reach the baseline (row 2); an eighth and ninth are the
// descender rows 1 and 0. All rows of a glyph have the glyph's width.
#include "tools/datagen/pixel_font.h"

#include <array>
#include <cstring>

#include "shell/ogl_text.h"

namespace {

struct glyph_source_struct {
  char c;
  const char* rows;
};

// clang-format off
const glyph_source_struct kProportional[] = {
    {' ', ""},
    {'0', ".###.|#...#|#..##|#.#.#|##..#|#...#|.###."},
    {'1', "..#..|.##..|..#..|..#..|..#..|..#..|.###."},
    {'2', ".###.|#...#|....#|...#.|..#..|.#...|#####"},
    {'3', "#####|...#.|..#..|...#.|....#|#...#|.###."},
    {'4', "...#.|..##.|.#.#.|#..#.|#####|...#.|...#."},
    {'5', "#####|#....|####.|....#|....#|#...#|.###."},
    {'6', "..##.|.#...|#....|####.|#...#|#...#|.###."},
    {'7', "#####|....#|...#.|..#..|.#...|.#...|.#..."},
    {'8', ".###.|#...#|#...#|.###.|#...#|#...#|.###."},
    {'9', ".###.|#...#|#...#|.####|....#|...#.|.##.."},
    {'A', ".###.|#...#|#...#|#####|#...#|#...#|#...#"},
    {'B', "####.|#...#|#...#|####.|#...#|#...#|####."},
    {'C', ".###.|#...#|#....|#....|#....|#...#|.###."},
    {'D', "####.|#...#|#...#|#...#|#...#|#...#|####."},
    {'E', "####|#...|#...|###.|#...|#...|####"},
    {'F', "####|#...|#...|###.|#...|#...|#..."},
    {'G', ".###.|#...#|#....|#.###|#...#|#...#|.####"},
    {'H', "#...#|#...#|#...#|#####|#...#|#...#|#...#"},
    {'I', "#|#|#|#|#|#|#"},
    {'J', "...#|...#|...#|...#|...#|#..#|.##."},
    {'K', "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#"},
    {'L', "#...|#...|#...|#...|#...|#...|####"},
    {'M', "#.....#|##...##|#.#.#.#|#..#..#|#.....#|#.....#|#.....#"},
    {'N', "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#"},
    {'O', ".####.|#....#|#....#|#....#|#....#|#....#|.####."},
    {'P', "####.|#...#|#...#|####.|#....|#....|#...."},
    {'Q', ".####.|#....#|#....#|#....#|#..#.#|#...#.|.###.#"},
    {'R', "####.|#...#|#...#|####.|#.#..|#..#.|#...#"},
    {'S', ".###|#...|#...|.##.|...#|...#|###."},
    {'T', "#####|..#..|..#..|..#..|..#..|..#..|..#.."},
    {'U', "#...#|#...#|#...#|#...#|#...#|#...#|.###."},
    {'V', "#...#|#...#|#...#|#...#|#...#|.#.#.|..#.."},
    {'W', "#.....#|#.....#|#.....#|#..#..#|#.#.#.#|##...##|#.....#"},
    {'X', "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#"},
    {'Y', "#...#|#...#|.#.#.|..#..|..#..|..#..|..#.."},
    {'Z', "#####|....#|...#.|..#..|.#...|#....|#####"},
    {'a', ".....|.....|.###.|....#|.####|#...#|.####"},
    {'b', "#....|#....|####.|#...#|#...#|#...#|####."},
    {'c', "....|....|.###|#...|#...|#...|.###"},
    {'d', "....#|....#|.####|#...#|#...#|#...#|.####"},
    {'e', ".....|.....|.###.|#...#|#####|#....|.###."},
    {'f', ".##|#..|###|#..|#..|#..|#.."},
    {'g', ".....|.....|.####|#...#|#...#|#...#|.####|....#|.###."},
    {'h', "#....|#....|#.##.|##..#|#...#|#...#|#...#"},
    {'i', "#|.|#|#|#|#|#"},
    {'j', "..#|...|..#|..#|..#|..#|..#|..#|##."},
    {'k', "#...|#...|#..#|#.#.|##..|#.#.|#..#"},
    {'l', "#|#|#|#|#|#|#"},
    {'m', ".......|.......|.##.##.|#..#..#|#..#..#|#..#..#|#..#..#"},
    {'n', ".....|.....|#.##.|##..#|#...#|#...#|#...#"},
    {'o', ".....|.....|.###.|#...#|#...#|#...#|.###."},
    {'p', ".....|.....|####.|#...#|#...#|#...#|####.|#....|#...."},
    {'q', ".....|.....|.####|#...#|#...#|#...#|.####|....#|....#"},
    {'r', "...|...|#.#|##.|#..|#..|#.."},
    {'s', "....|....|.###|#...|.##.|...#|###."},
    {'t', "...|.#.|###|.#.|.#.|.#.|..#"},
    {'u', ".....|.....|#...#|#...#|#...#|#..##|.##.#"},
    {'v', ".....|.....|#...#|#...#|#...#|.#.#.|..#.."},
    {'w', ".......|.......|#.....#|#.....#|#..#..#|#..#..#|.##.##."},
    {'x', ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#"},
    {'y', ".....|.....|#...#|#...#|#...#|#...#|.####|....#|.###."},
    {'z', ".....|.....|#####|...#.|..#..|.#...|#####"},
    {'!', "#|#|#|#|#|.|#"},
    {'@', ".#####.|#.....#|#.###.#|#.#.#.#|#.####.|#......|.#####."},
    {'#', ".#.#.|.#.#.|#####|.#.#.|#####|.#.#.|.#.#."},
    {'$', ".#..|.###|##..|.##.|.#.#|###.|.#.."},
    {'%', "##..#|##..#|...#.|..#..|.#...|#..##|#..##"},
    {'^', "..#..|.#.#.|#...#|.....|.....|.....|....."},
    {'&', ".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#"},
    {'*', "...|#.#|.#.|###|.#.|#.#|..."},
    {'(', ".#|#.|#.|#.|#.|#.|.#"},
    {')', "#.|.#|.#|.#|.#|.#|#."},
    {'-', "....|....|....|####|....|....|...."},
    {'_', ".....|.....|.....|.....|.....|.....|.....|#####"},
    {'+', ".....|..#..|..#..|#####|..#..|..#..|....."},
    {'=', ".....|.....|#####|.....|#####|.....|....."},
    {'[', "##|#.|#.|#.|#.|#.|##"},
    {']', "##|.#|.#|.#|.#|.#|##"},
    {'|', "#|#|#|#|#|#|#|#|#"},
    {'\\', "#....|#....|.#...|..#..|...#.|....#|....#"},
    {'\'', "#|#|.|.|.|.|."},
    {':', ".|.|.|#|.|.|#"},
    {';', ".|.|.|#|.|.|#|#"},
    {'<', "...#|..#.|.#..|#...|.#..|..#.|...#"},
    {'.', ".|.|.|.|.|.|#"},
    {'>', "#...|.#..|..#.|...#|..#.|.#..|#..."},
    {',', ".|.|.|.|.|.|#|#"},
    {'?', ".##.|#..#|...#|..#.|.#..|....|.#.."},
    {'/', "...#|..#.|..#.|.#..|.#..|#...|#..."},
    {'`', "#.|.#|..|..|..|..|.."},
};

// The mono-spaced set's own shapes for the glyphs wider than its 5-texel limit, and for the
// point and the comma. Numbers give the point a place of its own right after a digit's ink
// (shell/ogl_text.h), so it is a two-texel square on the baseline, one column into its cell, a
// column clear of the digits on both sides at either pitch. The comma sits half a pitch after a
// digit's cell: column 2 of its cell is the one clear column between two digits at the narrow
// pitch (6), so what lies beside that column sits on the bottom row, two rows under the digits'
// feet, and no comma texel shares an edge with a digit's.
const glyph_source_struct kMonoNarrow[] = {
    {'.', "...|...|...|...|...|.##|.##"},
    {',', "...|...|...|...|...|...|...|..#|.##"},
    {'M', "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#"},
    {'W', "#...#|#...#|#...#|#.#.#|#.#.#|##.##|#...#"},
    {'O', ".###.|#...#|#...#|#...#|#...#|#...#|.###."},
    {'Q', ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#"},
    {'@', ".###.|#...#|#.###|#.#.#|#.###|#....|.###."},
    {'m', ".....|.....|##.#.|#.#.#|#.#.#|#.#.#|#.#.#"},
    {'w', ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#."},
};
// clang-format on

pixel_glyph_struct parse(const char* rows) {
  pixel_glyph_struct g{};
  g.width = 0;
  int row = 8;  // the cap line
  int col = 0;
  for (const char* p = rows; *p && row >= 0; ++p) {
    if (*p == '|') {
      --row;
      col = 0;
      continue;
    }
    if (*p == '#') g.rows[row] |= static_cast<uint8_t>(1u << col);
    ++col;
    if (col > g.width) g.width = col;
  }
  return g;
}

struct font_tables_struct {
  std::array<pixel_glyph_struct, 256> glyph[2]{};
  std::array<bool, 256> present{};
};

const font_tables_struct& tables() {
  static const font_tables_struct t = [] {
    font_tables_struct f{};
    for (const glyph_source_struct& s : kProportional) {
      unsigned char c = static_cast<unsigned char>(s.c);
      f.glyph[0][c] = parse(s.rows);
      f.glyph[1][c] = f.glyph[0][c];
      f.present[c] = true;
    }
    for (const glyph_source_struct& s : kMonoNarrow)
      f.glyph[1][static_cast<unsigned char>(s.c)] = parse(s.rows);
    return f;
  }();
  return t;
}

}  // namespace

const pixel_glyph_struct* PFONT_glyph(unsigned char c, bool mono) {
  const font_tables_struct& t = tables();
  // Only bytes the proportional font gives room to have glyphs; the table must agree with it.
  char ch = static_cast<char>(c);
  if (!t.present[c] || chr_dx(ch) <= 0.0f) return nullptr;
  return &t.glyph[mono ? 1 : 0][c];
}

bool PFONT_draw_glyph(raster_canvas_class* canvas, int x, int y, unsigned char c, bool mono,
                      rgba_struct color, int scale) {
  const pixel_glyph_struct* g = PFONT_glyph(c, mono);
  if (!g) return false;
  for (int row = 0; row < PFONT_CELL_DY; ++row)
    for (int col = 0; col < g->width; ++col)
      if (g->rows[row] >> col & 1)
        canvas->fill(
            {x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale},
            color);
  return true;
}

namespace {

// The zero without its slash: beside letters the slashed one reads as an 8 or a crossed O.
const pixel_glyph_struct& open_zero() {
  static const pixel_glyph_struct g = parse(".###.|#...#|#...#|#...#|#...#|#...#|.###.");
  return g;
}

const pixel_glyph_struct* text_glyph(char ch, bool open) {
  const pixel_glyph_struct* g = PFONT_glyph(static_cast<unsigned char>(ch), false);
  return g && open && ch == '0' ? &open_zero() : g;
}

void draw_glyph_rows(raster_canvas_class* canvas, int x, int y, const pixel_glyph_struct& g,
                     rgba_struct color, int scale) {
  for (int row = 0; row < PFONT_CELL_DY; ++row)
    for (int col = 0; col < g.width; ++col)
      if (g.rows[row] >> col & 1)
        canvas->fill({x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale},
                     color);
}

}  // namespace

int PFONT_draw_text(raster_canvas_class* canvas, int x, int y, const std::string& text,
                    rgba_struct color, int scale, bool open_zeros) {
  int at = x;
  for (char ch : text) {
    if (const pixel_glyph_struct* g = text_glyph(ch, open_zeros)) draw_glyph_rows(canvas, at, y, *g, color, scale);
    at += static_cast<int>(chr_dx(ch)) * scale;
  }
  return at - x;
}

int PFONT_text_dx(const std::string& text) { return static_cast<int>(str_dx(text)); }

namespace {

// Texel rows of the face font each cell row takes: the descenders as they are, the capitals'
// bottom, middle and top stroke rows (cell rows 2, 5 and 8) doubled, the rows above as they are.
constexpr int kBoldRowDy[PFONT_CELL_DY] = {1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1};

// Extra columns a glyph of `width` takes in the face font: its first and last doubled.
int bold_extra(int width) { return width >= 2 ? 2 : (width == 1 ? 1 : 0); }

int bold_advance(char ch) {
  const pixel_glyph_struct* g = PFONT_glyph(static_cast<unsigned char>(ch), false);
  return static_cast<int>(chr_dx(ch)) + (g ? bold_extra(g->width) : 0);
}

}  // namespace

int PFONT_draw_bold_text(raster_canvas_class* canvas, int x, int y, const std::string& text,
                         rgba_struct color, bool open_zeros) {
  int at = x;
  for (char ch : text) {
    const pixel_glyph_struct* g = text_glyph(ch, open_zeros);
    if (g) {
      int ry = y;
      for (int row = 0; row < PFONT_CELL_DY; ++row) {
        int cx = at;
        for (int col = 0; col < g->width; ++col) {
          const int cdx = (col == 0 || col == g->width - 1) ? 2 : 1;
          if (g->rows[row] >> col & 1) canvas->fill({cx, ry, cx + cdx, ry + kBoldRowDy[row]}, color);
          cx += cdx;
        }
        ry += kBoldRowDy[row];
      }
    }
    at += bold_advance(ch);
  }
  return at - x;
}

int PFONT_bold_text_dx(const std::string& text) {
  int dx = 0;
  for (char ch : text) dx += bold_advance(ch);
  return dx;
}
