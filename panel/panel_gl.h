// The panel's one way to OpenGL: every drawing call of the instrument panel, the avionics and the
// legacy panel goes through this record, so what an instrument draws can be recorded and checked
// without a GL context. Values are GL's own enums; 2-D coordinates are logical pixels as the
// shell's primitives take them.
//
// The real record calls OpenGL and the shell's state setter, palette, clipping, viewport,
// primitives and texture manager. Main thread.
#pragma once

// The GL enum values the panel passes (the panel's folders include no GL header).
inline constexpr unsigned PANEL_GL_POINTS = 0x0000;
inline constexpr unsigned PANEL_GL_LINES = 0x0001;
inline constexpr unsigned PANEL_GL_LINE_LOOP = 0x0002;
inline constexpr unsigned PANEL_GL_LINE_STRIP = 0x0003;
inline constexpr unsigned PANEL_GL_TRIANGLES = 0x0004;
inline constexpr unsigned PANEL_GL_TRIANGLE_STRIP = 0x0005;
inline constexpr unsigned PANEL_GL_TRIANGLE_FAN = 0x0006;
inline constexpr unsigned PANEL_GL_QUADS = 0x0007;
inline constexpr unsigned PANEL_GL_QUAD_STRIP = 0x0008;
inline constexpr unsigned PANEL_GL_POLYGON = 0x0009;
inline constexpr unsigned PANEL_GL_SCISSOR_TEST = 0x0C11;
inline constexpr unsigned PANEL_GL_TEXTURE_2D = 0x0DE1;
inline constexpr unsigned PANEL_GL_BLEND = 0x0BE2;
inline constexpr unsigned PANEL_GL_CULL_FACE = 0x0B44;
// The camera of a 3-D window on the panel: depth functions and the fog mode.
inline constexpr unsigned PANEL_GL_LEQUAL = 0x0203;
inline constexpr unsigned PANEL_GL_ALWAYS = 0x0207;
inline constexpr unsigned PANEL_GL_LINEAR = 0x2601;

struct panel_gl_struct {
  void (*setstate)(int fog, int tex_units, int lighting, int blend_mode, int depth_test,
                   int depth_write);                     // OGL_setstate
  void (*bind_ref)(int ref, int unit, int mode);         // tman.bind_ref
  void (*color_index)(int index, float alpha);           // OGL_setcolorINDEX
  void (*color_rgba)(float r, float g, float b, float a);
  void (*begin)(unsigned mode);
  void (*end)();
  void (*tex_coord)(float s, float t);
  void (*vertex)(float x, float y);
  void (*vertex3)(float x, float y, float z);
  void (*push_matrix)();
  void (*pop_matrix)();
  void (*translate)(float x, float y, float z);
  void (*rotate)(float deg, float x, float y, float z);
  void (*scale)(float x, float y, float z);
  void (*enable)(unsigned cap);
  void (*disable)(unsigned cap);
  void (*scissors)(float x, float y, float dx, float dy);  // OGL_scissors
  void (*scissors_end)();                                  // OGL_scissors_end
  void (*viewport)(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2, float pix_x1,
                   float pix_y1, float pix_x2, float pix_y2, float near_clip, float far_clip,
                   float zoom);                            // OGL_viewport
  void (*line)(int color, float alpha, float x1, float y1, float x2, float y2);
  void (*fillrect)(int color, float alpha, float x, float y, float dx, float dy);
  void (*framerect)(int color, float alpha, float x, float y, float dx, float dy);
  void (*framecircle)(int color, float x, float y, float r);
  void (*quad2d)(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2,
                 float y2, float s2, float t2, float x3, float y3, float s3, float t3, float x4,
                 float y4, float s4, float t4, int num_tex, int alB);  // OGL_2dquad
  // A 3-D window on the panel (the synthetic-vision camera), between a perspective viewport and
  // the next 2-D one: fog mode, colour, start and end; light 0's ambient, diffuse and position
  // (taken through the loaded model-view); the depth function; the model-view matrix loaded whole
  // (16 values, column-major); and the world's terrain drawn from that camera.
  void (*fog)(unsigned mode, float r, float g, float b, float a, float start, float end);
  void (*light0)(const float ambient[4], const float diffuse[4], const float position[4]);
  void (*depth_func)(unsigned func);
  void (*load_modelview)(const double m[16]);
  void (*terrain_grid)(int is_map, int is_hits);  // OGL_terrain_grid
  // The weather radar's picture (CLOU_radar_plot): it draws through GL itself, so a caller inside
  // a batch scope makes a call through the record first when what was gathered must lie beneath
  // it. A record without it (null) draws no radar.
  void (*radar_plot)(float x1_clip, float x1_text, float y1_clip, float y1_text, float x2_clip,
                     float x2_text, float y2_clip, float y2_text, int col, float alpha,
                     float psi) = nullptr;
};

// The record in use.
const panel_gl_struct& PANEL_gl();
// Replaces the record (the caller keeps it alive); null restores the real one.
void PANEL_set_gl(const panel_gl_struct* gl);
// The real record, for a recorder that also draws.
const panel_gl_struct& PANEL_real_gl();

// A batch scope. While one is open, the real record gathers the textured quads drawn under a
// plain 2-D transform (translations, turns about the screen's normal, scales in x and y) instead
// of drawing each at once, and draws them at the next other call or at the scope's end: grouped by
// state and texture, one draw per group, a quad joining an earlier group only when it overlaps
// nothing drawn between, so what lands on screen is what drawing in order gives. Instrument
// images that are the same file in several slots are drawn from one of them. The state calls
// (setstate, bind_ref, colours, the matrix) are kept and given to GL when a draw or another call
// needs them; every other call draws the gathered quads first and then runs as without a scope.
// Inside a scope nothing but the panel record may touch GL. Scopes nest; the outermost draws.
// Main thread.
class panel_gl_batch_class {
 public:
  panel_gl_batch_class();
  ~panel_gl_batch_class();
  panel_gl_batch_class(const panel_gl_batch_class&) = delete;
  panel_gl_batch_class& operator=(const panel_gl_batch_class&) = delete;
};
