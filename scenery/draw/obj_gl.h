// The object drawer's one way to OpenGL: every GL call of the object display-list pass, the
// per-frame pass, the drawing entries and the light routines goes through this record, so their
// command sequences can be recorded and checked without a GL context. Values are GL's own enums.
//
// The real record calls OpenGL (with the multitexture entry points where the context has them)
// and the shell's state setter, colour setter, polygon offset and texture manager. Main thread.
#pragma once

struct obj_gl_struct {
  void (*begin)(unsigned mode);
  void (*end)();
  void (*normal)(const float* n);
  void (*vertex)(const float* v);
  void (*tex_coord)(float s, float t);                   // unit 0, the plain call
  void (*multi_tex_coord)(int unit, float s, float t);  // unit 0 is GL_TEXTURE0_ARB
  void (*color)(float r, float g, float b, float a);     // the plain GL colour
  void (*color_rgba)(float r, float g, float b, float a, int is_light);  // OGL_setcolorRGBA
  void (*material_fv)(unsigned face, unsigned pname, const float* v);
  void (*material_f)(unsigned face, unsigned pname, float v);
  void (*shade_model)(unsigned mode);
  void (*enable)(unsigned cap);
  void (*disable)(unsigned cap);
  void (*depth_mask)(bool on);
  void (*poly_offset)(int amount);  // OGL_poly_offset
  void (*active_texture)(int unit);  // GL_TEXTURE0_ARB + unit
  void (*point_size)(float size);
  void (*push_matrix)();
  void (*pop_matrix)();
  void (*translate)(float x, float y, float z);
  void (*rotate)(float deg, float x, float y, float z);
  unsigned (*gen_lists)(int count);
  void (*new_list)(unsigned list);  // GL_COMPILE
  void (*end_list)();
  void (*call_list)(unsigned list);
  void (*setstate)(int fog, int tex, int lit, int blend, int depth_test, int depth_write);
  void (*bind_ref)(int ref, int unit, int mode);  // tman.bind_ref
  void (*reset_bind)();                           // tman.reset_bind
};

// The record in use.
const obj_gl_struct& OBJ_gl();
// Replaces the record (the caller keeps it alive); null restores the real one.
void OBJ_set_gl(const obj_gl_struct* gl);
// The real record, for a recorder that also draws.
const obj_gl_struct& OBJ_real_gl();
