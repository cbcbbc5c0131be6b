// The facade texture view: the texture, zoomable and pannable, with the current wall's panel
// strip under it and floor strip to its left, magenta guides across the texture, and the level's
// roof points, which are dragged on the texture and dragged off it to remove them.
//
// Counts are repaired after every change of a strip so they stay inside their lists.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "apps/geoweave/facade_doc.h"
#include "core/mnw_struct.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/tman.h"

// Lets the mouse edit a wall's panel and floor ranges and the level's roof points on the texture.
// Both strips run the same code: strip_mouse turns the mouse position into a fraction of the
// texture and passes it to the click, drag and release functions. The held edge or roof point
// stays in gw_tv between frames, with -1 for none. A strip of n ranges has n + 1 edges, neighbours
// share an edge, and its three counts are made to add up to n whenever a range is added or
// removed.
gw_tex_view_struct gw_tv;

// tex_zoom is texture units per screen pixel, so a smaller value magnifies. At zoom 2 and offset
// 100, a pixel 30 to the right of GW_TEX_LEFT maps to 160.
float pix_to_tex_x(float px) { return (px - GW_TEX_LEFT) * gw_tv.tex_zoom + gw_tv.tex_x_off; }
float pix_to_tex_y(float py) { return (py - GW_TEX_BOTTOM) * gw_tv.tex_zoom + gw_tv.tex_y_off; }
// Exact inverse of pix_to_tex_x, so tex_zoom must not be zero; the clamp in GW_tex_view_wheel
// keeps it positive.
float tex_to_pix_x(float tx) { return (tx - gw_tv.tex_x_off) / gw_tv.tex_zoom + GW_TEX_LEFT; }
float tex_to_pix_y(float ty) { return (ty - gw_tv.tex_y_off) / gw_tv.tex_zoom + GW_TEX_BOTTOM; }

namespace {

// Edge i is the start of range i, and edge n is the end of the last range. The list must not be
// empty.
float edge_of(const gw_ranges& r, int i) {
  return i < int(r.size()) ? r[size_t(i)].first : r.back().second;
}

// The held edge's limits: within its neighbours, and a single range at least a pixel wide.
float limit_edge(const gw_ranges& r, int edge, float s, float size) {
  const int n = int(r.size());
  if (edge < n) s = std::clamp(s, 0.0f, r[size_t(edge)].second);
  if (edge >= 1) s = std::clamp(s, r[size_t(edge - 1)].first, 1.0f);
  // For a 256-unit texture and the single range 0.25 to 0.5, edge 0 stops at 0.5 - 1/256. With
  // several ranges one may shrink to nothing during a drag, since release can then remove it.
  if (n == 1 && size > 0.0f) {
    if (edge == 0) s = std::min(s, r[0].second - 1.0f / size);
    if (edge == 1) s = std::max(s, r[0].first + 1.0f / size);
  }
  return s;
}

// An inner edge is stored twice, as the end of one range and the start of the next. Writing both
// keeps the strip free of gaps.
void write_edge(gw_ranges* r, int edge, float s) {
  if (edge < int(r->size())) (*r)[size_t(edge)].first = s;
  if (edge >= 1) (*r)[size_t(edge - 1)].second = s;
}

// Settles a count that a removal took to -1 by setting it to zero and charging a neighbour
// instead. Counts 0, 2, 0 after removing the first range become -1, 2, 0 and then 0, 1, 0.
void tv_repair(int* first, int* mid, int* last) {
  if (*mid < 0) {
    *mid = 0;
    if (*first > 0) --*first; else --*last;
  }
  if (*first < 0) {
    *first = 0;
    if (*mid > 0) --*mid; else --*last;
  }
  if (*last < 0) {
    *last = 0;
    if (*mid > 0) --*mid; else --*first;
  }
}

void tv_hold_counts(gw_ranges* r, int* first, int* mid, int* last) {
  tv_repair(first, mid, last);
  // The first group has priority, then the last, and the middle takes the remainder. With three
  // ranges and counts of 2 and 2 at the ends, the last drops to 1 and the middle to 0.
  const int n = int(r->size());
  *first = std::clamp(*first, 0, n);
  *last = std::clamp(*last, 0, n - *first);
  *mid = n - *first - *last;
}

void tv_edited() {
  gw_fac.needs_rebuild = true;
  gw_fac.is_dirty = true;
}

}  // namespace

// Returns the index of the edge now held, or -1 for an empty strip. A click within 3 pixels of an
// edge picks it up without editing anything; elsewhere it creates an edge at s and holds that.
int GW_strip_click(gw_ranges* r, int* first, int* mid, int* last, float s, float m, float size,
                   float (*to_pix)(float)) {
  const int n = int(r->size());
  if (n == 0) return -1;
  for (int i = 0; i <= n; ++i)
    if (std::fabs(to_pix(size * edge_of(*r, i)) - m) < 3.0f) return i;
  int held;
  if (s < r->front().first) {
    r->insert(r->begin(), {s, r->front().first});
    ++*first;
    held = 0;
  } else if (s > r->back().second) {
    r->push_back({r->back().second, s});
    ++*last;
    // The list now has n + 1 ranges, so its outermost edge has index n + 1.
    held = n + 1;
  } else {
    // Splits the range under the click. With 0 to 0.5 and 0.5 to 1, a click at 0.7 gives 0.5 to
    // 0.7 and 0.7 to 1, and edge 2 is held. The extra range is counted in the middle group,
    // whichever group was split.
    int i = 0;
    while (i < n - 1 && !(s < (*r)[size_t(i)].second)) ++i;
    const float a = (*r)[size_t(i)].first;
    (*r)[size_t(i)].first = s;
    r->insert(r->begin() + i, {a, s});
    ++*mid;
    held = i + 1;
  }
  tv_hold_counts(r, first, mid, last);
  tv_edited();
  return held;
}

void GW_strip_drag(gw_ranges* r, int edge, float s, float size) {
  if (edge < 0 || edge > int(r->size()) || r->empty()) return;
  write_edge(r, edge, limit_edge(*r, edge, s, size));
  tv_edited();
}

// Decides from the raw position, not the limited one the drag stored, so an edge let go on or past
// its neighbour, or over a tenth off the texture, is removed with one range.
void GW_strip_release(gw_ranges* r, int* first, int* mid, int* last, int edge, float s,
                      float size) {
  const int n = int(r->size());
  if (edge < 0 || edge > n || n == 0) return;
  const float lo = edge == 0 ? -0.1f : (*r)[size_t(edge - 1)].first;
  const float hi = edge == n ? 1.1f : (*r)[size_t(edge)].second;
  // The last remaining range is never removed; its edge is limited instead.
  if (n > 1 && (s < -0.1f || s > 1.1f || s <= lo || s >= hi)) {
    if (edge == 0) {
      r->erase(r->begin());
      --*first;
    } else if (edge == n) {
      r->pop_back();
      --*last;
    } else {
      (*r)[size_t(edge)].first = (*r)[size_t(edge - 1)].first;
      // The following range has just taken over this one's start, so the two merge. With edges 0,
      // 0.3, 0.6 and 1, releasing 0.3 at 0.65 leaves 0 to 0.6 and 0.6 to 1.
      r->erase(r->begin() + (edge - 1));
      --*mid;
    }
    tv_hold_counts(r, first, mid, last);
  } else {
    write_edge(r, edge, limit_edge(*r, edge, std::clamp(s, 0.0f, 1.0f), size));
  }
  tv_edited();
}

void GW_tex_view_wheel(float mx, float my, int steps) {
  if (steps == 0) return;
  // Remembers the texture point under the mouse so the offsets can put it back there. 100 pixels
  // in at zoom 1 and offset 0 it is 100; at zoom 0.5 the same pixel reads 50, so the offset grows
  // by 50.
  const float tx = pix_to_tex_x(mx), ty = pix_to_tex_y(my);
  for (; steps > 0; --steps) gw_tv.tex_zoom *= 0.5f;
  for (; steps < 0; ++steps) gw_tv.tex_zoom *= 2.0f;
  gw_tv.tex_zoom = std::clamp(gw_tv.tex_zoom, 1.0f / 1024.0f, 16.0f);
  gw_tv.tex_x_off += tx - pix_to_tex_x(mx);
  gw_tv.tex_y_off += ty - pix_to_tex_y(my);
}

// Just off the texture, the point snaps to the border: 1.05 becomes 1.0. At 1.2 it is erased from
// both lists, which must stay paired. An index of -1, meaning nothing held, is ignored.
void GW_roof_release(FacadeLOD_t* lod, int k, float s, float t) {
  if (k < 0 || k >= int(std::min(lod->roof_s.size(), lod->roof_t.size()))) return;
  if (s >= -0.1f && s <= 1.1f && t >= -0.1f && t <= 1.1f) {
    lod->roof_s[size_t(k)] = std::clamp(double(s), 0.0, 1.0);
    lod->roof_t[size_t(k)] = std::clamp(double(t), 0.0, 1.0);
  } else {
    lod->roof_s.erase(lod->roof_s.begin() + k);
    lod->roof_t.erase(lod->roof_t.begin() + k);
  }
  tv_edited();
}

namespace {

// The last group's count is not needed: ranges beyond first + mid take its colour.
void strip_quads(const gw_ranges& r, int first, int mid, float size, bool vertical) {
  glBegin(GL_QUADS);
  for (int i = 0; i < int(r.size()); ++i) {
    if (i < first) glColor3f(0.0f, 1.0f, 0.2f);
    else if (i < first + mid) glColor3f(0.2f, 0.2f, 1.0f);
    else glColor3f(1.0f, 0.2f, 0.2f);
    if (!vertical) {
      const float a = tex_to_pix_x(size * r[size_t(i)].first);
      const float b = tex_to_pix_x(size * r[size_t(i)].second);
      glVertex2f(a, GW_PANED_BOTTOM); glVertex2f(a, GW_PANED_TOP);
      glVertex2f(b, GW_PANED_TOP); glVertex2f(b, GW_PANED_BOTTOM);
    } else {
      const float a = tex_to_pix_y(size * r[size_t(i)].first);
      const float b = tex_to_pix_y(size * r[size_t(i)].second);
      glVertex2f(GW_FLRED_LEFT, a); glVertex2f(GW_FLRED_LEFT, b);
      glVertex2f(GW_FLRED_RIGHT, b); glVertex2f(GW_FLRED_RIGHT, a);
    }
  }
  glEnd();
}

bool tv_in_box(float x, float y, float x1, float y1, float x2, float y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// One strip's mouse work; `held` is drag_s or drag_t.
void strip_mouse(gw_ranges* r, int* first, int* mid, int* last, int* held, bool vertical,
                 float size) {
  const float m = vertical ? mnw.my : mnw.mx;
  const bool inside = vertical ? tv_in_box(mnw.mx, mnw.my, GW_FLRED_LEFT, GW_TEX_BOTTOM, GW_FLRED_RIGHT, GW_TEX_TOP)
                               : tv_in_box(mnw.mx, mnw.my, GW_TEX_LEFT, GW_PANED_BOTTOM, GW_TEX_RIGHT, GW_PANED_TOP);
  // A held edge keeps following the mouse after it leaves the strip; only a new click must start
  // inside.
  if (!inside && *held == -1) return;
  if (size <= 0.0f) return;
  const float s = (vertical ? pix_to_tex_y(m) : pix_to_tex_x(m)) / size;
  if (mnw.mouse_clicked && inside)
    *held = GW_strip_click(r, first, mid, last, s, m, size, vertical ? tex_to_pix_y : tex_to_pix_x);
  else if (mnw.mouse_lifted && *held != -1) {
    GW_strip_release(r, first, mid, last, *held, s, size);
    *held = -1;
  } else if (mnw.now_dragging && *held != -1)
    GW_strip_drag(r, *held, s, size);
}

}  // namespace

void GW_facade_texture_view(FacadeLOD_t* lod, FacadeWall_t* wall) {
  const float vx = GW_TEX_RIGHT - GW_TEX_LEFT, vy = GW_TEX_TOP - GW_TEX_BOTTOM;
  if (!gw_fac.has_tex) {
    OGL_string(38, GW_TEX_LEFT, GW_TEX_TOP, "No texture selected.  Click Facade Bitmap to pick one.",
               9999, 100);
    return;
  }
  const float x_size = tman.tex_dx_tot(GW_FACADE_TEX), y_size = tman.tex_dy_tot(GW_FACADE_TEX);

  BTN_frame2(15, GW_TEX_LEFT, GW_PANED_BOTTOM, vx, GW_PANED_TOP - GW_PANED_BOTTOM, "");
  OGL_scissors(GW_TEX_LEFT, GW_PANED_BOTTOM, vx, GW_PANED_TOP - GW_PANED_BOTTOM);
  OGL_setstate(1, 0, 3, 4, 9, 11);
  if (wall) strip_quads(wall->s_panels, wall->left, wall->center, x_size, false);
  OGL_scissors_end();
  BTN_frame2(15, GW_FLRED_LEFT, GW_TEX_BOTTOM, GW_FLRED_RIGHT - GW_FLRED_LEFT, vy, "");
  OGL_scissors(GW_FLRED_LEFT, GW_TEX_BOTTOM, GW_FLRED_RIGHT - GW_FLRED_LEFT, vy);
  OGL_setstate(1, 0, 3, 4, 9, 11);
  if (wall) strip_quads(wall->t_floors, wall->bottom, wall->middle, y_size, true);
  OGL_scissors_end();
  // Runs after the strips are drawn, so their colours show an edit one frame later, while the
  // guides drawn at the end show it at once.
  if (wall) {
    strip_mouse(&wall->s_panels, &wall->left, &wall->center, &wall->right, &gw_tv.drag_s, false,
                x_size);
    strip_mouse(&wall->t_floors, &wall->bottom, &wall->middle, &wall->top, &gw_tv.drag_t, true,
                y_size);
  }

  BTN_frame2(15, GW_TEX_LEFT, GW_TEX_BOTTOM, vx, vy, "");
  // Zooming and panning can push the quad well beyond the view, so drawing is clipped to the box.
  OGL_scissors(GW_TEX_LEFT, GW_TEX_BOTTOM, vx, vy);
  OGL_setstate(1, 1, 3, 7, 9, 11);
  tman.bind_ref(GW_FACADE_TEX, 0, 8448);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f); glVertex2f(tex_to_pix_x(0.0f), tex_to_pix_y(0.0f));
  glTexCoord2f(0.0f, 1.0f); glVertex2f(tex_to_pix_x(0.0f), tex_to_pix_y(y_size));
  glTexCoord2f(1.0f, 1.0f); glVertex2f(tex_to_pix_x(x_size), tex_to_pix_y(y_size));
  glTexCoord2f(1.0f, 0.0f); glVertex2f(tex_to_pix_x(x_size), tex_to_pix_y(0.0f));
  glEnd();
  if (lod) {
    OGL_setstate(1, 0, 3, 4, 9, 11);
    glPointSize(4.0f);
    glColor3f(0.2f, 0.7f, 1.0f);
    glBegin(GL_POINTS);
    const size_t roofs = std::min(lod->roof_s.size(), lod->roof_t.size());
    for (size_t k = 0; k < roofs; ++k)
      glVertex2f(tex_to_pix_x(x_size * float(lod->roof_s[k])),
                 tex_to_pix_y(y_size * float(lod->roof_t[k])));
    glEnd();
    glPointSize(1.0f);
  }
  OGL_scissors_end();

  if (lod && tv_in_box(mnw.mx, mnw.my, GW_TEX_LEFT, GW_TEX_BOTTOM, GW_TEX_RIGHT, GW_TEX_TOP) &&
      x_size > 0.0f && y_size > 0.0f) {
    GW_tex_view_wheel(mnw.mx, mnw.my, mnw.mouse_wheel);
    // Taken here so that the preview, which runs later in the frame, does not zoom as well.
    mnw.mouse_wheel = 0;
    // Computed after the wheel, so the position matches the new zoom and offsets.
    const float s = pix_to_tex_x(mnw.mx) / x_size, t = pix_to_tex_y(mnw.my) / y_size;
    if (mnw.mouse_clicked) {
      const size_t roofs = std::min(lod->roof_s.size(), lod->roof_t.size());
      for (size_t k = 0; k < roofs; ++k)
        if (std::fabs(tex_to_pix_x(x_size * float(lod->roof_s[k])) - mnw.mx) < 4.0f &&
            std::fabs(tex_to_pix_y(y_size * float(lod->roof_t[k])) - mnw.my) < 4.0f) {
          gw_tv.drag_roof = int(k);
          break;
        }
      gw_tv.ldmx = mnw.mx;
      gw_tv.ldmy = mnw.my;
    } else if (mnw.mouse_lifted) {
      GW_roof_release(lod, gw_tv.drag_roof, s, t);
      gw_tv.drag_roof = -1;
    } else if (mnw.now_dragging) {
      if (gw_tv.drag_roof < 0) {
        // Moving 10 pixels right at zoom 2 lowers the offset by 20, so the texture follows the
        // mouse. The last position is then updated, or the same movement would be added again next
        // frame.
        gw_tv.tex_x_off -= (mnw.mx - gw_tv.ldmx) * gw_tv.tex_zoom;
        gw_tv.tex_y_off -= (mnw.my - gw_tv.ldmy) * gw_tv.tex_zoom;
        gw_tv.ldmx = mnw.mx;
        gw_tv.ldmy = mnw.my;
      } else if (gw_tv.drag_roof < int(std::min(lod->roof_s.size(), lod->roof_t.size()))) {
        // Left unlimited while dragging so the point can follow the mouse off the texture;
        // GW_roof_release then snaps or removes it.
        lod->roof_s[size_t(gw_tv.drag_roof)] = s;
        lod->roof_t[size_t(gw_tv.drag_roof)] = t;
        tv_edited();
      }
    }
  }

  if (wall) {
    // This box covers both strips as well as the texture, so each guide runs from its strip across
    // the image.
    OGL_scissors(GW_FLRED_LEFT, GW_PANED_BOTTOM, GW_TEX_RIGHT - GW_FLRED_LEFT,
                 GW_TEX_TOP - GW_PANED_BOTTOM);
    OGL_setstate(1, 0, 3, 4, 9, 11);
    glColor3f(1.0f, 0.0f, 1.0f);
    glBegin(GL_LINES);
    for (const auto& [a, b] : wall->s_panels)
      for (float e : {a, b}) {
        glVertex2f(tex_to_pix_x(x_size * e), GW_TEX_TOP);
        glVertex2f(tex_to_pix_x(x_size * e), GW_PANED_BOTTOM);
      }
    for (const auto& [a, b] : wall->t_floors)
      for (float e : {a, b}) {
        glVertex2f(GW_FLRED_LEFT, tex_to_pix_y(y_size * e));
        glVertex2f(GW_TEX_RIGHT, tex_to_pix_y(y_size * e));
      }
    glEnd();
    OGL_scissors_end();
  }
}
