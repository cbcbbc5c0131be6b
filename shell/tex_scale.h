// Texture sizing: how large an image becomes inside its texture, and the range checks that guard
// every load. The image readers and the texture manager share these.
#pragma once
#include <string>

// Load types: what a load does with the image it reads.
enum {
  LOAD_TEXTURE = -100,     // make a GL texture in the reference
  LOAD_CANVAS = -101,      // read into the scratch image as a 1024-texel-wide canvas, unscaled
  LOAD_INSTRUMENT = -102,  // composite at an instrument's place and size (INS_layer_ref(0, slot))
  LOAD_OVERLAY = -103,     // composite over the canvas at its origin, unscaled
  LOAD_EMPTY = -104        // never passed in: marks an empty slot
};

// Where the image of a load came from.
enum { DATA_SRC_SCRATCH = 1, DATA_SRC_PNG = 2, DATA_SRC_BMP = 3 };

// The largest side an image or texture may have; the scratch buffer is this wide and high.
inline constexpr int TEX_SIDE_MAX = 1024;

// The largest texture side the GL driver accepts; the GL probe sets it. Images are halved until
// they fit. 1024 until a probe ran (and in every program without GL).
extern int max_tex_size;

// Scale factor of a texture-resolution setting: 5 is full size, each step below halves it
// (0 gives 1/32); any other value is full size.
float tex_res_factor(int tex_res);

// True when the path names the image already in the scratch buffer ("scratch_array...").
bool is_scratch(const std::string& path);

// Given a file's size in texels, the scale of the load, the visible size after scaling, the
// power-of-two texture size that holds it and, for an instrument composite, the offset of its
// lower-left corner in the canvas. `index` is the load's manual reference, `data_src` the image
// source. Any size or offset out of range is a fatal alert naming `path`. In the simulator the
// resolution setting, per-reference rules and the driver's maximum size apply; the tools always
// load at scale 1.
float get_scale(const std::string& path, int index, int load_type, int dx_file, int dy_file,
                int* dx_vis, int* dy_vis, int* dx_tot, int* dy_tot, int* x_off, int* y_off,
                int data_src);

// Range checks: quiet inside the range, a fatal alert naming `path` outside it.
void check_manual_ref(int manual_ref, const std::string& path);    // 0..1844
void check_load_type(int load_type, const std::string& path);      // -103..-100
void check_filter_type(int filter_type, const std::string& path);  // -115..-107
void check_off(int off, const std::string& path);                  // -1024..1024
void check_dxy(int dxy, const std::string& path);                  // 1..1024
void check_bytes(int bytes, const std::string& path);              // 1..4
