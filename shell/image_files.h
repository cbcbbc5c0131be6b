// Image files: PNG and BMP readers into the scratch image, and the BMP writer.
//
// The readers serve the texture manager, which tries them in order: the scratch pass-through,
// PNG, BMP. Each returns 1 when the image is in the scratch buffer, 0 when it does not apply or
// the file does not exist (quiet), and raises a fatal alert for a file it cannot read. Rows are
// stored bottom-up (the file's top row is the last row in memory), bytes R, G, B, A. The layout
// follows the load type: stride dx_tot for a texture (-100), a 1024-texel canvas for -101 to -103.
// Main thread only; one image at a time.
#pragma once
#include <string>

// The image already in the scratch buffer, named by a "scratch_array..." path; scratch_dx and
// scratch_dy give its size.
int load_buf_into_scratch(const std::string& path, int index, int load_type, int* dx_vis,
                          int* dy_vis, int* dx_tot, int* dy_tot);

// The PNG of the same name (the last four characters of a longer path become ".png"). Delivers
// exactly `bytes` bytes per texel (1 grey or alpha, 3 RGB, 4 RGBA; 2 grey and alpha); with
// depth_change_ok an RGB file turns a 4-byte load into 3 bytes and an RGBA file a 3-byte load
// into 4, and `bytes` says what was delivered. The colours are corrected for the display unless
// `raw` asks for the values stored in the file.
int load_png_into_scratch(const std::string& path, int index, int load_type, unsigned char& bytes,
                          int depth_change_ok, int* dx_vis, int* dy_vis, int* dx_tot, int* dy_tot,
                          bool raw = false);

// The 24-bit uncompressed BMP of the same name (".bmp"). Colours pass through win_gamma unless
// `raw` asks for the stored values; in a 4-byte load magenta (255, 0, 255) becomes transparent
// black. Copied, never blended.
int load_bmp_into_scratch(const std::string& path, int index, int load_type, unsigned char bytes,
                          int filter_type, int* dx_vis, int* dy_vis, int* dx_tot, int* dy_tot,
                          bool raw = false);

// Saves the scratch buffer's first dx x dy texels (3 bytes each, rows bottom-up, tightly packed)
// as a 24-bit BMP file (".bmp"), safely: the old file survives a failure. Returns 1 on success;
// on failure the save alert (type 2) and 0. The buffer is left as it was.
int write_bmp_to_disk(const std::string& path, int dx, int dy);
