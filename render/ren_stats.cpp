// The rendering-statistics panel. Its captions are fixed words of the program, not language
// texts: the panel is a tool for whoever tunes the drawing.
#include "render/ren_stats.h"

#include <cstdio>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "shell/ogl_text.h"

namespace {

constexpr float kRstatOpacity = 0.5f;
constexpr int kRstatColour = 40;
// Texts sit 28, 16 and 4 above the box's lower edge.
constexpr float kRstatCaption1Dy = 28.0f, kRstatCaption2Dy = 16.0f, kRstatValueDy = 4.0f;

// Rows from the top, columns 100 apart from 17.
constexpr float R0 = 683, R1 = 633, R2 = 583, R3 = 533, R4 = 483, R5 = 433;
constexpr float col(int c) { return 17.0f + 100.0f * static_cast<float>(c); }

using value_fn = ren_stat_value_struct (*)(const ren_struct&, float);

// The lambdas capture nothing, so they convert to the plain function pointer a cell holds. The
// (void) casts quiet warnings where an expression uses only one of the two arguments.
#define RSTAT_ONE(expr) \
  [](const ren_struct& r, float p) -> ren_stat_value_struct { \
    (void)r;                                                  \
    (void)p;                                                  \
    return {static_cast<double>(expr), 0.0};                  \
  }
// The two numbers stay apart until RSTAT_format, which has to see a denominator of 0 before
// dividing.
#define RSTAT_RATIO(num_expr, den_expr) \
  [](const ren_struct& r, float) -> ren_stat_value_struct { \
    return {static_cast<double>(num_expr), static_cast<double>(den_expr)}; \
  }

// The array's size is RSTAT_CELLS, so a new cell needs that constant raised with it. Too many rows
// fail to compile, while too few would leave cells with a null value function, which RSTAT_items
// calls without a test. The cache-hit sums are made in double, so large counters cannot overflow
// an integer on the way.
const ren_stat_cell_struct kRstatCells[RSTAT_CELLS] = {
    {R0, col(0), "frame", "rate", RSTAT_RATE, RSTAT_ONE(p)},
    {R0, col(1), "Instant", "ytest", RSTAT_INT, RSTAT_ONE(r.num_ins_finds)},
    {R0, col(2), "fast", "ytest", RSTAT_INT, RSTAT_ONE(r.num_fas_finds)},
    {R0, col(3), "slow", "ytest", RSTAT_INT, RSTAT_ONE(r.num_slo_finds)},
    {R0, col(4), "ytest", "cache hit", RSTAT_PERCENT,
     RSTAT_RATIO(double(r.num_ins_finds) + r.num_fas_finds,
                 double(r.num_ins_finds) + r.num_fas_finds + r.num_slo_finds)},
    {R0, col(8), "misc", "debug", RSTAT_FLOAT, RSTAT_ONE(r.stat_debug)},
    {R1, col(0), "cloud", "buckets", RSTAT_INT, RSTAT_ONE(r.num_cloud_buckets)},
    {R1, col(1), "cloud", "vis buckets", RSTAT_INT, RSTAT_ONE(r.num_cloud_buckets_vis)},
    {R2, col(0), "num", "patches", RSTAT_INT, RSTAT_ONE(r.num_patches)},
    {R2, col(1), "num", "objects", RSTAT_INT, RSTAT_ONE(r.num_objects)},
    {R2, col(2), "patch", "check", RSTAT_INT, RSTAT_ONE(r.num_patches_test)},
    {R2, col(3), "obj", "check", RSTAT_INT, RSTAT_ONE(r.num_objects_test)},
    {R2, col(4), "patch", "buckets", RSTAT_INT, RSTAT_ONE(r.num_patch_buckets)},
    {R2, col(5), "obj", "buckets", RSTAT_INT, RSTAT_ONE(r.num_object_buckets)},
    {R2, col(6), "patch", "cull", RSTAT_PERCENT, RSTAT_RATIO(r.num_patches, r.num_patches_test)},
    {R2, col(7), "object", "cull", RSTAT_PERCENT, RSTAT_RATIO(r.num_objects, r.num_objects_test)},
    {R2, col(8), "bucket", "vis", RSTAT_INT, RSTAT_ONE(r.num_vis_buckets)},
    {R3, col(0), "xdl", "draw", RSTAT_INT, RSTAT_ONE(r.num_xdl_draw)},
    {R3, col(1), "xdl", "tris", RSTAT_INT, RSTAT_ONE(r.num_tri_draw)},
    {R3, col(2), "xdl", "quads", RSTAT_INT, RSTAT_ONE(r.num_quad_draw)},
    {R3, col(3), "xdl", "lines", RSTAT_INT, RSTAT_ONE(r.num_line_draw)},
    {R3, col(4), "xdl bind", "cache-miss", RSTAT_INT, RSTAT_ONE(r.num_xdl_group_bind)},
    {R3, col(5), "xdl bind", "cache-miss", RSTAT_PERCENT,
     RSTAT_RATIO(r.num_xdl_group_bind, r.num_xdl_draw)},
    {R4, col(0), "xdl", "groups", RSTAT_INT, RSTAT_ONE(r.num_total_xdl_group)},
    {R4, col(1), "xdl", "count", RSTAT_INT, RSTAT_ONE(r.num_total_xdl)},
    {R4, col(2), "xdl", "tris", RSTAT_INT, RSTAT_ONE(r.num_total_xdl_tri)},
    {R4, col(3), "xdl", "quads", RSTAT_INT, RSTAT_ONE(r.num_total_xdl_quad)},
    {R4, col(4), "xdl", "lines", RSTAT_INT, RSTAT_ONE(r.num_total_xdl_line)},
    {R4, col(5), "geo", "mem", RSTAT_INT, RSTAT_ONE(r.num_total_xdl_geo_mem)},
    {R4, col(6), "index", "mem", RSTAT_INT, RSTAT_ONE(r.num_total_xdl_ind_mem)},
    {R5, col(0), "near", "clip", RSTAT_FLOAT, RSTAT_ONE(r.stat_near_clip)},
    {R5, col(1), "far", "clip", RSTAT_FLOAT, RSTAT_ONE(r.stat_far_clip)},
    {R5, col(2), "fakefar", "clip", RSTAT_FLOAT, RSTAT_ONE(r.stat_fakefar_clip)},
    {R5, col(3), "zoom", "factor", RSTAT_FLOAT, RSTAT_ONE(r.stat_zoom_factor)},
    {R5, col(4), "fov", "rat", RSTAT_FLOAT, RSTAT_ONE(r.stat_fov_rat)},
};

#undef RSTAT_ONE
#undef RSTAT_RATIO

constexpr const char* kRstatNoValue = "  - ";

}  // namespace

const ren_stat_cell_struct* RSTAT_table() { return kRstatCells; }

// Every path gives a text, so a cell is never blank: an unknown format, a denominator of 0 or a
// period that is not positive shows the dash. snprintf cuts a figure too long for the buffer
// instead of writing past it.
std::string RSTAT_format(int format, const ren_stat_value_struct& v) {
  char buf[64];
  switch (format) {
    case RSTAT_INT:
      // The space flag keeps a column for the sign; 42 comes out right-aligned in eight
      // characters.
      std::snprintf(buf, sizeof buf, "% 8d", static_cast<int>(v.num));
      break;
    case RSTAT_FLOAT:
      std::snprintf(buf, sizeof buf, "%8.2f", v.num);
      break;
    case RSTAT_PERCENT:
      if (v.den == 0.0) return kRstatNoValue;
      // 30 out of 40 shows as "75.0%".
      std::snprintf(buf, sizeof buf, "%4.1f%%", 100.0 * v.num / v.den);
      break;
    case RSTAT_RATE:
      // A paused frame has no period: its rate is no figure, not "inf".
      if (!(v.num > 0.0)) return kRstatNoValue;
      // A period of 0.02 s shows as 50.00.
      std::snprintf(buf, sizeof buf, "%8.2f", 1.0 / v.num);
      break;
    default:
      return kRstatNoValue;
  }
  return buf;
}

// Each cell yields four items, its box and then its three texts, so 35 cells make 140.
// RSTAT_draw_order relies on this back-to-front order to tell which boxes would cover a text.
ovl_items RSTAT_items(const ren_struct& ren, float prd_FM) {
  ovl_items items;
  items.reserve(4 * RSTAT_CELLS);
  for (const ren_stat_cell_struct& c : kRstatCells) {
    ovl_item_struct box;
    box.kind = OVL_GRAYRECT;
    box.x1 = c.x;
    box.y1 = c.y;
    // Boxes are 90 by 40 on a grid of 100 by 50, which leaves a gap of 10 each way. Only a text
    // wider than its box can reach a neighbour.
    box.x2 = c.x + RSTAT_BOX_DX;
    box.y2 = c.y + RSTAT_BOX_DY;
    box.alpha = kRstatOpacity;
    items.push_back(box);
    // The value function runs here, so the counters are read when the items are built, not when
    // they are drawn.
    const std::string texts[3] = {c.caption1, c.caption2, RSTAT_format(c.format, c.value(ren, prd_FM))};
    const float dys[3] = {kRstatCaption1Dy, kRstatCaption2Dy, kRstatValueDy};
    for (int k = 0; k < 3; ++k) {
      ovl_item_struct t;
      t.kind = OVL_STRING;
      t.color = kRstatColour;
      t.x1 = c.x;
      t.y1 = c.y + dys[k];
      t.text = texts[k];
      t.wrap = OGL_NO_WRAP;
      t.charset = CHARSET_MONO;
      items.push_back(t);
    }
  }
  return items;
}

namespace {

// Expects x1 <= x2 and y1 <= y2; the overlap test does not sort the corners.
struct rstat_box_struct {
  float x1, y1, x2, y2;
};

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool rstat_overlap(const rstat_box_struct& a, const rstat_box_struct& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Carries the state of rstat_text_hits through the void pointer of the layout callback. The boxes
// are borrowed from the vector in RSTAT_draw_order and are not to be kept after the call.
struct rstat_glyph_walk_struct {
  OGL_charset_struct set;
  float scale;
  const rstat_box_struct* later;  // boxes after the text
  size_t later_count;
  bool hits;
};

// Whether the text item reaches any of the later boxes, glyph quad by glyph quad.
bool rstat_text_hits(const ovl_item_struct& text, float scale, const rstat_box_struct* later,
                     size_t later_count) {
  // With no box after the text nothing can cover it, and the layout work is saved.
  if (later_count == 0) return false;
  rstat_glyph_walk_struct walk{};
  // A text the shell cannot place in a charset draws nothing.
  if (!OGL_charset_info(text.charset, &walk.set)) return false;
  walk.scale = scale;
  walk.later = later;
  walk.later_count = later_count;
  // The layout hands over one glyph at a time. The lambda captures nothing and reaches its state
  // only through ctx, which points at walk on this stack frame.
  OGL_layout_string(text.x1, text.y1, text.text, text.wrap, text.charset,
                    [](void* ctx, const OGL_glyph_struct& g) {
                      auto& w = *static_cast<rstat_glyph_walk_struct*>(ctx);
                      OGL_glyph_quad_struct q;
                      // The callback cannot stop the layout, so after a first hit it returns at
                      // once for the remaining glyphs. A glyph without a quad covers nothing and
                      // is passed over too.
                      if (w.hits || !OGL_glyph_quad(w.set, g.x, g.y, g.cell, w.scale, &q)) return;
                      // A unit of margin: the drawing rounds the text's start after adding
                      // the 2-D origin, which may move it by a fraction against the boxes.
                      const rstat_box_struct glyph{q.x[0] - 1, q.y[0] - 1, q.x[2] + 1,
                                                   q.y[2] + 1};
                      // Corners 0 and 2 of the quad are used as its lower-left and upper-right.
                      for (size_t b = 0; b < w.later_count; ++b)
                        if (rstat_overlap(glyph, w.later[b])) w.hits = true;
                    },
                    &walk);
  return walk.hits;
}

}  // namespace

// Moving all boxes to the front is harmless unless a box that used to cover a text would now lie
// under it. One such case gives up the reordering for the whole panel, which costs state changes
// but keeps the picture.
ovl_items RSTAT_draw_order(const ovl_items& items, float glyph_scale) {
  // Boxes of the items from the back, so that each text meets exactly the boxes after it.
  std::vector<rstat_box_struct> later;
  later.reserve(items.size());
  // For box A, text a, box B the walk stores B, tests a against B alone, then stores A. A is never
  // tested against a, since it lies behind that text in both orders.
  for (size_t i = items.size(); i-- > 0;) {
    const ovl_item_struct& it = items[i];
    if (it.kind == OVL_GRAYRECT) {
      later.push_back({it.x1, it.y1, it.x2, it.y2});
    } else if (it.kind != OVL_STRING) {
      return items;  // only boxes and texts are known not to interact otherwise
    } else if (rstat_text_hits(it, glyph_scale, later.data(), later.size())) {
      return items;
    }
  }
  ovl_items ordered;
  ordered.reserve(items.size());
  // Two passes instead of a sort keep the boxes in their own order and the texts in theirs, so
  // overlaps within one kind look as before.
  for (const ovl_item_struct& it : items)
    if (it.kind == OVL_GRAYRECT) ordered.push_back(it);
  for (const ovl_item_struct& it : items)
    if (it.kind != OVL_GRAYRECT) ordered.push_back(it);
  return ordered;
}

// The glyph scale given here has to be the one the text drawing uses, or the overlap test would
// measure glyphs of another size.
void show_ren_stats() { OVL_emit(RSTAT_draw_order(RSTAT_items(ren, mnw.prd_FM), ins_size)); }
