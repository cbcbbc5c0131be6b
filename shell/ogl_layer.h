// A kept picture: a window rectangle's colour (and depth) copied once into a framebuffer object
// of its own and copied back on later frames while nothing it shows has changed. The maps keep
// their still layers in one (the terrain of the 2-D map, the globe of the world map) and draw
// over it only what moves, so a frame costs two copies instead of the whole still scene.
//
// The key is whatever the picture depends on, as numbers; a different key, another rectangle, a
// new GL context or start (OGL_forget_layers, which the start's probe calls) or forget() means
// the picture is drawn again. Nothing is kept or put back while GL draws into a feedback or
// selection buffer. Main thread, GL context current.
#pragma once

#include <vector>

// Forgets every kept picture of the process (a new context or start, a texture table replaced).
void OGL_forget_layers();

class ogl_layer_class {
 public:
  using key_type = std::vector<double>;

  ogl_layer_class() = default;
  ogl_layer_class(const ogl_layer_class&) = delete;
  ogl_layer_class& operator=(const ogl_layer_class&) = delete;

  // How restore() puts the picture back.
  enum restore_mode_enum {
    // The colour of every pixel of the rectangle.
    RESTORE_COLOUR = 0,
    // Depth first, then the colour only where the kept depth is nearer than the far plane: the
    // pixels the kept drawing reached, the rest left as the caller drew them beneath. For a
    // layer drawn with depth writes after a depth clear of the rectangle.
    RESTORE_DEPTH_AND_REACHED = 1,
  };

  // Whether the driver offers what a kept picture needs (framebuffer objects and their copies).
  static bool available();

  // The window rectangle (x, y from the lower left, in framebuffer pixels) in the window's
  // size, or false when it is empty.
  static bool clip_rect(int* x, int* y, int* w, int* h);

  // True when a picture of this key and rectangle is kept in this context: it has then been put
  // back into the window (the scissor test and all other state as they were).
  bool restore(const key_type& key, int x, int y, int w, int h, restore_mode_enum mode);

  // Copies the window's rectangle (colour, and depth for RESTORE_DEPTH_AND_REACHED) into the
  // kept picture under `key`, when the frame before drew the picture under the same key: while
  // the key changes every frame nothing is copied. When the driver cannot give the picture the
  // window's layout nothing is kept, and the layer is not used again.
  void keep(const key_type& key, int x, int y, int w, int h, restore_mode_enum mode);

  // Drops the picture: the next restore() answers false.
  void forget();

  // Whether a picture is kept now (for tests).
  bool holds() const;

 private:
  bool same_context() const;
  bool make_target(int w, int h);

  key_type key_;
  key_type seen_;  // the key of the last frame that drew the picture itself
  unsigned generation_ = 0;
  bool valid_ = false;
  bool failed_ = false;
  restore_mode_enum mode_ = RESTORE_COLOUR;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
  int tex_w_ = 0, tex_h_ = 0;
};
