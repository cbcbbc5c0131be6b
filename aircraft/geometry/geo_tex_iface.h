// The narrow door through which the aircraft geometry build and the panel art reach textures,
// the drawing state and image files. The real one goes to the texture manager, OGL_setstate, OGL_setcolorINDEX and
// the image readers and writer; tests put a recorder in its place.
#pragma once
#include <string>

class geo_tex_iface_class {
 public:
  virtual ~geo_tex_iface_class() = default;
  // A GL context exists to load textures into. Without one the build runs as with load_tex 0.
  virtual bool can_load() = 0;
  virtual void setstate(int fog, int tex_units, int lighting, int blend_mode, int depth_test,
                        int depth_write) = 0;
  virtual void setcolor(int index, float a) = 0;
  // As tman_class::load_texture: nonzero when the image was loaded.
  virtual int load(int require_tex, int load_type, int ref, int filter_type,
                   const std::string& path) = 0;
  virtual void unload(int ref) = 0;
  // As tman_class::tex_dx_vis and tex_dy_vis: the visible size (texels) of what ref holds.
  virtual float tex_dx_vis(int ref) = 0;
  virtual float tex_dy_vis(int ref) = 0;
  // The texture manager's resolution scale (1 at full resolution).
  virtual float scale_rat() = 0;
  // Reads an existing paint into the scratch image as a 1024-pixel-wide canvas of 3 bytes per
  // pixel, with the colour values stored in the file (no display gamma). 1 and the image's size
  // when read; 0 and the canvas untouched when there is none.
  virtual int read_paint(const std::string& path, int* dx, int* dy) = 0;
  // Writes the scratch image's first dx x dy pixels (3 bytes, tightly packed) as a BMP file;
  // 1 on success, 0 after the writer's save alert.
  virtual int write_bmp(const std::string& path, int dx, int dy) = 0;
};

// The interface in use: the one set by GEO_set_tex_iface, else the real one.
geo_tex_iface_class& GEO_tex_iface();
// Replaces the interface (null restores the real one). The caller keeps ownership.
void GEO_set_tex_iface(geo_tex_iface_class* iface);
