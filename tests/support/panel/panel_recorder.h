// The panel GL recorder: while it lives it is the panel's drawing record (PANEL_set_gl) and keeps
// what the panel draws, decoded to screen pixels, so tests check instruments without a GL
// context. Free of GoogleTest: the benchmarks link it too.
//
// It keeps the 2-D matrix stack (translate, rotate about z, scale), the bound texture of unit 0,
// the colour (resolved as the shell resolves a palette entry: manual lighting, renderer alpha,
// night vision) and the scissor box, and stores each begin..end batch and each 2-D quad as a
// primitive. The 3-D window's calls (fog, light 0, the depth function, the loaded model-view and
// the terrain drawn from that camera) are kept as calls only. With `forward` set every call also
// goes to the real record (a GL test compares the two). Main thread.
#pragma once

#include <string>
#include <vector>

#include "panel/panel_gl.h"

struct panel_vertex_struct {
  float x, y;  // screen pixels after the matrix
  float s, t;  // texture coordinates
  float z = 0.0f;  // world z of a 3-D vertex (vertex3), else 0
  float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // the colour current at the vertex
};

struct panel_prim_struct {
  unsigned mode = 0;   // the GL mode of the batch (PANEL_GL_QUADS, ...)
  int ref = 0;         // texture reference bound on unit 0 (0 none)
  int color_index = -1;  // palette entry of the last colour_index, -1 after colour_rgba
  float alpha = 1.0f;  // the alpha passed with it
  float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // the colour GL gets
  std::vector<panel_vertex_struct> v;
  bool scissored = false;
  float scissor[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x, y, dx, dy as passed
  int slot = 0;   // ins_index when the batch began
  int type = -1;  // ins_type then
  bool from_quad2d = false;
  bool three_d = false;  // drawn in a 3-D view or with vertex3: vertices as given, not on the screen
};

// A state or drawing call besides the vertices: its name and arguments.
struct panel_call_struct {
  std::string name;
  std::vector<float> args;
};

struct panel_frame_struct {
  int frame;
  float x, y;   // centre, screen pixels
  float angle;  // degrees, clockwise positive (as the instruments pass it)
};

struct panel_cell_struct {
  int cell;
  int row;
  float x, y;  // lower-left corner, screen pixels
};

struct panel_quad_struct {
  panel_vertex_struct v[4];
  const panel_prim_struct* prim;
};

class panel_recorder_class {
 public:
  explicit panel_recorder_class(bool forward = false);
  ~panel_recorder_class();
  panel_recorder_class(const panel_recorder_class&) = delete;
  panel_recorder_class& operator=(const panel_recorder_class&) = delete;

  const std::vector<panel_prim_struct>& prims() const { return prims_; }
  const std::vector<panel_call_struct>& calls() const { return calls_; }
  // The calls of one name, in order.
  std::vector<panel_call_struct> calls_named(const std::string& name) const;
  // Forgets what was recorded (the matrix, binding and colour stay).
  void clear();

  // What was drawn wrongly: a non-finite vertex, a begin inside a begin, an end or a vertex
  // without a begin, a pop without a push, pushes left unpopped, a batch left open, the scissor
  // or a 3-D view left on (a pass must end with all of them closed), a turn about another axis
  // than the screen's normal outside a 3-D view. Empty when none.
  std::vector<std::string> faults() const;

  // Every quad drawn with texture reference `ref` bound (batches split into fours, 2-D quads).
  std::vector<panel_quad_struct> quads_on(int ref) const;
  // The frames drawn of art layer `layer` of slot `slot`: frame number (from the quad's texture
  // span, held within the art contract's frame count of the slot's type), centre and angle.
  std::vector<panel_frame_struct> frames_of(int slot, int layer) const;
  // The font cells drawn from that layer: cell and row from the texture span, lower-left corner.
  std::vector<panel_cell_struct> cells_of(int slot, int layer) const;
  // The text drawn with the slot's text font (layer 3; layer 2 for type 230), read back.
  std::string text_of(int slot) const;

  // The recorder's side of each record entry.
  void on_call(const char* name, std::vector<float> args);
  void on_bind(int ref, int unit);
  void on_color_index(int index, float alpha);
  void on_color_rgba(float r, float g, float b, float a);
  void on_begin(unsigned mode);
  void on_end();
  void on_tex_coord(float s, float t);
  void on_vertex(float x, float y);
  // A world vertex: kept as given (x, y, z) and marks its batch as 3-D.
  void on_vertex3(float x, float y, float z);
  void on_push();
  void on_pop();
  void on_translate(float x, float y);
  void on_rotate(float deg, float x, float y, float z);
  void on_scale(float x, float y);
  void on_scissors(float x, float y, float dx, float dy);
  void on_scissors_end();
  void on_quad2d(int tex, int col, float alp, const float xyst[16]);

  bool forward() const { return forward_; }
  // 1 between a 3-D viewport and the next 2-D one.
  bool in_3d() const { return in_3d_; }

 private:
  struct matrix_struct {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  };
  void apply(float x, float y, float* ox, float* oy) const;
  void fault(const std::string& what);

  bool forward_;
  const panel_gl_struct* previous_ = nullptr;
  std::vector<panel_prim_struct> prims_;
  std::vector<panel_call_struct> calls_;
  std::vector<std::string> faults_;
  std::vector<matrix_struct> stack_;
  matrix_struct m_;
  int bound_ = 0;
  int color_index_ = -1;
  float alpha_ = 1.0f;
  float rgba_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool in_begin_ = false;
  float s_ = 0.0f, t_ = 0.0f;
  bool scissor_on_ = false;
  bool in_3d_ = false;
  float scissor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// The recorder in use, or null.
panel_recorder_class* PANEL_recorder();

// The colour GL gets for palette entry `index` at `alpha`, as the shell resolves it.
void PANEL_resolve_index(int index, float alpha, float out[4]);

// Whether `part` (not empty) was drawn within `whole`: the same run of primitives, vertex for
// vertex, somewhere in it. Tells which instrument's drawing a display contains.
bool PANEL_drawn_within(const std::vector<panel_prim_struct>& whole,
                        const std::vector<panel_prim_struct>& part);
