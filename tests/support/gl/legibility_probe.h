// What a drawn frame shows a reader: every text with the box its glyphs cover, and the active
// faces of the controls (digit fields and their arrows, check and radio boxes, list and push
// buttons, slider tracks, file buttons) taken from the widgets' quads by their interface-image
// cells. The check then reports each text that leaves the window or the screen, overlaps another
// text or stands so close beside it on its line that the two read as one, or runs onto a face of
// a control.
//
// A text lying wholly inside a face is that control's own content (a button's caption, a field's
// value, a list's item) and is not reported, also where it reaches onto another face. The slider's face is the middle of its track, since
// its value text sits on the track's upper rim by design.
//
// A text drawn while a scissor box is on (a map's labels, a scrolled view) counts as far as the
// box lets it show: cut to the box, and not at all when wholly outside it.
//
// Texts are seen as OGL_string and OGL_number draw them, a string wrapped at its drawing call's
// width, so a number a window draws itself (a column heading, an axis tick) is checked as a
// field's value is.
//
// Use: make a probe_class before the frame (it records until it goes), draw the frame, call
// check() with the window's rectangle. Header-only and free of the test framework: any GL test
// of a program that links the shell can use it. Main thread, GL context current.
#pragma once
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/mnw_struct.h"
#include "core/hl_types.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"

namespace legibility_probe {

// A rectangle on the logical screen: x1..x2, y1..y2, y up.
struct box_struct {
  float x1, y1, x2, y2;
};

struct text_struct {
  std::string text;
  box_struct box;
};

struct face_struct {
  std::string what;  // the kind of face ("check box", "push button" ...)
  box_struct box;
};

// One problem: the text, its box and what it runs into.
struct report_struct {
  std::string text;
  box_struct box;
  std::string hits;
};

inline std::string box_text(const box_struct& b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)-(%.0f, %.0f)", b.x1, b.y1, b.x2, b.y2);
  return buf;
}
inline std::string describe(const report_struct& r) {
  return "\"" + r.text + "\" at " + box_text(r.box) + " hits " + r.hits;
}
inline std::string describe(const std::vector<report_struct>& reports) {
  std::string out;
  for (const report_struct& r : reports) out += describe(r) + "\n";
  return out;
}

// Overlap by more than a unit in both directions: glyph cells of neighbouring rows and controls
// that only touch are not a problem.
inline bool overlap(const box_struct& a, const box_struct& b) {
  return std::min(a.x2, b.x2) - std::max(a.x1, b.x1) > 1.0f &&
         std::min(a.y2, b.y2) - std::max(a.y1, b.y1) > 1.0f;
}
// Two texts on one line (their rows overlapping by more than a unit) either join, their boxes
// within a unit of each other (the pieces of one word or date drawn in turn), or stand apart by
// at least kLineGap: a glyph's box holds a column of its own spacing, so a text two units after
// another shows a single dark column between them and reads as part of the same word
// ("reverse57").
inline constexpr float kLineGap = 3.0f;
inline bool crowded(const box_struct& a, const box_struct& b, float line_gap = kLineGap) {
  if (std::min(a.y2, b.y2) - std::max(a.y1, b.y1) <= 1.0f) return false;
  const float gap = std::max(a.x1, b.x1) - std::min(a.x2, b.x2);
  return gap < -1.0f || (gap > 1.0f && gap < line_gap);
}
inline bool inside(const box_struct& in, const box_struct& out) {
  return in.x1 >= out.x1 - 0.5f && in.x2 <= out.x2 + 0.5f && in.y1 >= out.y1 - 0.5f &&
         in.y2 <= out.y2 + 0.5f;
}

namespace detail {

// The interface cells whose quads are active faces.
struct face_cell_struct {
  const char* what;
  ui_texel_rect_struct rect;
  float keep_dy;  // > 0: only this far above and below the face's middle counts
};
inline std::vector<face_cell_struct> face_cells() {
  return {
      {"digit field", UI_bar_rect(*UI_bar_style(UI_BAR_VALUE)), 0.0f},
      {"digit arrow", UI_VALUE_DEC, 0.0f},
      {"digit arrow", UI_VALUE_INC, 0.0f},
      {"check box", UI_CHECK_BOX, 0.0f},
      {"radio button", UI_RADIO, 0.0f},
      {"list button", UI_bar_rect(*UI_bar_style(UI_BAR_POPUP)), 0.0f},
      {"push button", UI_bar_rect(*UI_bar_style(UI_BAR_BUTTON)), 0.0f},
      {"push button", UI_bar_rect(*UI_bar_style(UI_BAR_BUTTON_DOWN)), 0.0f},
      {"slider track", UI_bar_rect(*UI_bar_style(UI_BAR_SLIDER)), 5.0f},
      {"file button", UI_FOLDER_BUTTON, 0.0f},
  };
}

struct state_struct {
  std::vector<text_struct> texts;
  std::vector<face_struct> faces;
  btn_backend_struct old_widgets{};
};
inline state_struct*& active() {
  static state_struct* s = nullptr;
  return s;
}

// The advance of each byte in a charset, from the glyph cell back to the byte.
inline float advance(int charset, int cell) {
  OGL_charset_struct info{};
  if (!OGL_charset_info(charset, &info)) return 0.0f;
  if (info.pitch > 0) return static_cast<float>(info.pitch);
  for (int c = 1; c < 256; ++c)
    if (OGL_char_cell(static_cast<char>(c)) == cell) return chr_dx(static_cast<char>(c));
  return info.ds_pix;
}

struct layout_ctx_struct {
  int charset;
  float glyph_dy;
  bool any = false;
  box_struct box{};
};
inline void grow(layout_ctx_struct* c, float x1, float y1, float x2, float y2) {
  if (!c->any) {
    c->box = {x1, y1, x2, y2};
    c->any = true;
    return;
  }
  c->box.x1 = std::min(c->box.x1, x1), c->box.y1 = std::min(c->box.y1, y1);
  c->box.x2 = std::max(c->box.x2, x2), c->box.y2 = std::max(c->box.y2, y2);
}
inline void glyph_sink(void* ctx, const OGL_glyph_struct& g) {
  auto* c = static_cast<layout_ctx_struct*>(ctx);
  grow(c, g.x, g.y, g.x + advance(c->charset, g.cell), g.y + c->glyph_dy);
}

struct number_ctx_struct {
  float pitch, glyph_dy;
  layout_ctx_struct box;
};
inline void number_sink(void* ctx, const OGL_number_mark_struct& m) {
  auto* c = static_cast<number_ctx_struct*>(ctx);
  grow(&c->box, m.x, m.y, m.x + c->pitch, m.y + c->glyph_dy);
}

inline float glyph_dy(int charset) {
  OGL_charset_struct info{};
  return OGL_charset_info(charset, &info) ? info.dt_pix : 11.0f;
}

// The box cut to the scissor box on at the time, in logical screen units (as OGL_scissors sets
// it); false when nothing of it shows.
inline bool clip_to_scissor(box_struct* b) {
  if (!glIsEnabled(GL_SCISSOR_TEST)) return true;
  GLint px[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, px);
  const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
  const float x1 = static_cast<float>(px[0]) / scale - mnw.x_off;
  const float y1 = static_cast<float>(px[1]) / scale;
  const float x2 = x1 + static_cast<float>(px[2]) / scale;
  const float y2 = y1 + static_cast<float>(px[3]) / scale;
  b->x1 = std::max(b->x1, x1), b->y1 = std::max(b->y1, y1);
  b->x2 = std::min(b->x2, x2), b->y2 = std::min(b->y2, y2);
  return b->x2 > b->x1 && b->y2 > b->y1;
}

inline void observe_string(int, float x, float y, const std::string& text, float dx,
                           int charset) {
  state_struct* s = active();
  if (!s) return;
  // Spaces alone show nothing (a label's empty second part).
  if (text.find_first_not_of(' ') == std::string::npos) return;
  layout_ctx_struct c{charset, glyph_dy(charset)};
  OGL_layout_string(x, y, text, dx, charset, &glyph_sink, &c);
  if (c.any && clip_to_scissor(&c.box)) s->texts.push_back({text, c.box});
}

inline void observe_number(int, float x, float y, float input, int dig, int dec, int charset) {
  state_struct* s = active();
  if (!s) return;
  OGL_charset_struct info{};
  OGL_charset_info(charset, &info);
  number_ctx_struct c{static_cast<float>(info.pitch), glyph_dy(charset), {charset, 0.0f}};
  OGL_layout_number(x, y, info.pitch, input, dig, dec, &number_sink, &c);
  if (c.box.any && clip_to_scissor(&c.box.box)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", dec, input);
    s->texts.push_back({buf, c.box.box});
  }
}

inline bool from_cell(float s0, float t0, float s1, float t1, const ui_texel_rect_struct& r) {
  const float lo_s = std::min(s0, s1), hi_s = std::max(s0, s1);
  const float lo_t = std::min(t0, t1), hi_t = std::max(t0, t1);
  return lo_s >= r.s0 - 1e-3f && hi_s <= r.s1 + 1e-3f && lo_t >= r.t0 - 1e-3f &&
         hi_t <= r.t1 + 1e-3f;
}

inline void record_quad(int tex, int col, float alp, float x1, float y1, float s1, float t1,
                        float x2, float y2, float s2, float t2, float x3, float y3, float s3,
                        float t3, float x4, float y4, float s4, float t4, int num_tex, int alB) {
  if (state_struct* s = active()) {
    for (const face_cell_struct& cell : face_cells()) {
      if (!from_cell(s1 * 512.0f, t1 * 512.0f, s3 * 512.0f, t3 * 512.0f, cell.rect)) continue;
      box_struct b{std::min(x1, x3) + mnw.win_x, std::min(y1, y3) + mnw.win_y,
                   std::max(x1, x3) + mnw.win_x, std::max(y1, y3) + mnw.win_y};
      // The pieces of one tiled bar join into one face.
      bool joined = false;
      for (face_struct& f : s->faces) {
        if (f.what != cell.what || f.box.y1 != b.y1 || f.box.y2 != b.y2) continue;
        if (b.x1 > f.box.x2 + 0.5f || b.x2 < f.box.x1 - 0.5f) continue;
        f.box.x1 = std::min(f.box.x1, b.x1), f.box.x2 = std::max(f.box.x2, b.x2);
        joined = true;
        break;
      }
      if (!joined) s->faces.push_back({cell.what, b});
      break;
    }
  }
  OGL_2dquad(tex, col, alp, x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4, t4,
             num_tex, alB);
}

}  // namespace detail

// Records what the frames drawn during its life show.
class probe_class {
 public:
  probe_class() {
    detail::active() = &state_;
    state_.old_widgets = BTN_set_backend({&detail::record_quad, nullptr, nullptr, nullptr});
    OGL_set_string_wrap_observer(&detail::observe_string);
    OGL_set_number_observer(&detail::observe_number);
  }
  ~probe_class() {
    OGL_set_string_wrap_observer(nullptr);
    OGL_set_number_observer(nullptr);
    BTN_set_backend(state_.old_widgets);
    detail::active() = nullptr;
  }
  probe_class(const probe_class&) = delete;
  probe_class& operator=(const probe_class&) = delete;

  // The least gap between two texts on one line that do not join; 0 checks overlaps only, for a
  // frame whose close-set texts are one label by design.
  void set_line_gap(float gap) { line_gap_ = gap; }

  // Forgets what was recorded (before the frame to check).
  void clear() {
    state_.texts.clear();
    state_.faces.clear();
  }
  const std::vector<text_struct>& texts() const { return state_.texts; }
  const std::vector<face_struct>& faces() const { return state_.faces; }

  // The faces, with a slider track cut to the middle of its height.
  std::vector<face_struct> active_faces() const {
    std::vector<face_struct> out = state_.faces;
    for (face_struct& f : out) {
      for (const detail::face_cell_struct& c : detail::face_cells()) {
        if (f.what != c.what || c.keep_dy <= 0.0f) continue;
        const float mid = 0.5f * (f.box.y1 + f.box.y2);
        f.box.y1 = std::max(f.box.y1, mid - c.keep_dy);
        f.box.y2 = std::min(f.box.y2, mid + c.keep_dy);
      }
    }
    return out;
  }

  // Every problem of the recorded texts in a window of that rectangle on a screen of that size.
  std::vector<report_struct> check(const box_struct& window,
                                   const box_struct& screen = {0.0f, 0.0f, 1024.0f, 768.0f}) const {
    std::vector<report_struct> out;
    const std::vector<text_struct>& t = state_.texts;
    const std::vector<face_struct> faces = active_faces();
    for (size_t i = 0; i < t.size(); ++i) {
      if (!inside(t[i].box, window))
        out.push_back({t[i].text, t[i].box, "the window's edge " + box_text(window)});
      if (!inside(t[i].box, screen))
        out.push_back({t[i].text, t[i].box, "the screen's edge " + box_text(screen)});
      for (size_t k = i + 1; k < t.size(); ++k)
        if (crowded(t[i].box, t[k].box, line_gap_))
          out.push_back({t[i].text, t[i].box,
                         "the text \"" + t[k].text + "\" at " + box_text(t[k].box)});
      // A text on a face of its own may reach onto a face that face overlaps (two bars drawn
      // one over the other).
      bool on_a_face = false;
      for (const face_struct& f : faces) on_a_face = on_a_face || inside(t[i].box, f.box);
      if (on_a_face) continue;
      for (const face_struct& f : faces)
        if (overlap(t[i].box, f.box))
          out.push_back({t[i].text, t[i].box, "the " + f.what + " at " + box_text(f.box)});
    }
    return out;
  }

  // The open window's rectangle on the screen.
  static box_struct window_box() {
    return {mnw.win_x, mnw.win_y, mnw.win_x + mnw.win_dx, mnw.win_y + mnw.win_dy};
  }

 private:
  detail::state_struct state_;
  float line_gap_ = kLineGap;
};

}  // namespace legibility_probe
