// Image files: PNG and BMP readers into the scratch image, and the BMP writer.
//
// PNG files are decoded by libpng straight from a read-only mapping of the file. libpng reports
// errors by jumping back to a point the caller armed; the two functions that arm it
// (png_read_layout, png_read_rows) hold only plain values, so the jump skips no destructor, and
// the code they return to releases the mapping and both library structures before the alert.
#include "shell/image_files.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/program.h"
#include "platform/files.h"
#include "shell/tex_scale.h"

static const int CANVAS_SIDE = 1024;     // texels per row and rows of the scratch canvas
static const int BMP_HEADER_BYTES = 54;  // file header (14) and the 40-byte info header
static const int BMP_TYPE = 0x4D42;      // "BM"

// Decoded PNG images that must be scaled or composited land here first.
alignas(16) static unsigned char scratch_array_temp[IMAGE_AREA_STORAGE];

// ---- PNG reading state -------------------------------------------------------------------------

static XMappedFile png_mapped_file(static_cast<const char*>(nullptr), nullptr);
static size_t png_current_pos = 0;
static std::string ping_path;
static char png_error_text[256];

// Replaces the last four characters of a longer path by the reader's extension, then converts
// the folder separators.
static std::string with_extension(const std::string& path, const char* ext) {
  std::string file = path;
  if (file.size() > 4) file.replace(file.size() - 4, 4, ext);
  set_dir_chars(&file);
  return file;
}

static void my_readbuf(png_structp png, png_bytep data, size_t length) {
  const size_t size = static_cast<size_t>(png_mapped_file.size());
  if (length > size - png_current_pos) png_error(png, "PNG Read Error, overran end of buffer!");
  std::memcpy(data, png_mapped_file.begin() + png_current_pos, length);
  png_current_pos += length;
}

// Never returns: keeps the library's message and jumps back to the armed point.
static void my_error(png_structp png, png_const_charp err) {
  std::snprintf(png_error_text, sizeof png_error_text, "%s", err ? err : "");
  png_longjmp(png, 1);
}

static void my_warning(png_structp, png_const_charp) {}

static void close_png_mapping() {
  png_mapped_file.retry("");
  png_current_pos = 0;
}

struct png_layout_struct {
  png_uint_32 width;
  png_uint_32 height;
  int bytes;  // in: the target's bytes per texel; out: what the rows will hold
};

// Reads the header and sets the transformations that deliver exactly the target bytes per
// texel. False after a library error. Arms the jump point: holds nothing with a destructor.
static bool png_read_layout(png_structp png, png_infop info, int depth_change_ok, bool raw,
                            png_layout_struct* layout) {
  if (setjmp(png_jmpbuf(png))) return false;

  png_set_read_fn(png, nullptr, my_readbuf);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, color = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &color, nullptr, nullptr, nullptr);

  // Files without a gAMA chunk were made for a display of gamma 1.8.
  if (!raw) {
    double file_gamma = 1.0 / 1.8;
    double stored_gamma = 0.0;
    if (png_get_gAMA(png, info, &stored_gamma)) file_gamma = stored_gamma;
    png_set_gamma(png, 2.2, file_gamma);
  }

  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool colour = (color & PNG_COLOR_MASK_COLOR) != 0;
  const bool alpha = (color & PNG_COLOR_MASK_ALPHA) != 0 || has_trns;
  if (color == PNG_COLOR_TYPE_PALETTE || (!colour && depth < 8) || has_trns) png_set_expand(png);
  png_set_strip_16(png);
  png_set_packing(png);

  int bytes = layout->bytes;
  if (depth_change_ok) {
    // The texture follows the file; an RGB file with a transparent colour keeps its alpha.
    if (bytes == 4 && color == PNG_COLOR_TYPE_RGB && !has_trns)
      bytes = 3;
    else if (bytes == 3 && color == PNG_COLOR_TYPE_RGB_ALPHA)
      bytes = 4;
  }
  const bool want_colour = bytes >= 3;
  const bool want_alpha = bytes == 2 || bytes == 4;
  if (colour && !want_colour) png_set_rgb_to_gray(png, PNG_ERROR_ACTION_NONE, -1.0, -1.0);
  if (!colour && want_colour) png_set_gray_to_rgb(png);
  if (alpha && !want_alpha) png_set_strip_alpha(png);
  if (!alpha && want_alpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  // The rows are laid out for `bytes`; anything else would land with the wrong stride.
  if (png_get_channels(png, info) != bytes ||
      png_get_rowbytes(png, info) != static_cast<size_t>(width) * static_cast<size_t>(bytes))
    png_error(png, "Unexpected texel layout after transformations");

  layout->width = width;
  layout->height = height;
  layout->bytes = bytes;
  return true;
}

// Decodes every row (all passes of an interlaced file). False after a library error. Arms the
// jump point: holds nothing with a destructor.
static bool png_read_rows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

static void png_release(png_structp* png, png_infop* info) {
  close_png_mapping();
  png_destroy_read_struct(png, info, nullptr);
}

[[noreturn]] static void png_library_failed(png_structp* png, png_infop* info) {
  png_release(png, info);
  std::string message = png_error_text;
  __MACIBM_alert(0, "PNG error!", message, ping_path, "", ALERT_FATAL, "image_files", __LINE__);
  std::abort();
}

// Blends a source texel over a canvas texel: a transparent source leaves the canvas, the alphas
// add up to opaque.
static void blend_texel(const unsigned char* src, unsigned char* dst) {
  const int a = src[3];
  if (a == 0) return;
  for (int c = 0; c < 3; ++c)
    dst[c] = static_cast<unsigned char>(src[c] * a / 256 + dst[c] * (256 - a) / 256);
  const int sum = dst[3] + a;
  dst[3] = static_cast<unsigned char>(sum > 255 ? 255 : sum);
}

static int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

int load_png_into_scratch(const std::string& path, int index, int load_type, unsigned char& bytes,
                          int depth_change_ok, int* dx_vis, int* dy_vis, int* dx_tot, int* dy_tot,
                          bool raw) {
  check_load_type(load_type, path);
  check_bytes(bytes, path);
  const std::string file = with_extension(path, ".png");
  ping_path = file;

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, my_error, my_warning);
  if (!png)
    __MACIBM_alert(0, "PING-FILE ERROR!", "!png_ptr", file, "", ALERT_FATAL, "image_files",
                   __LINE__);
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    __MACIBM_alert(0, "PING-FILE ERROR!", "!info_ptr", file, "", ALERT_FATAL, "image_files",
                   __LINE__);
  }

  const unsigned char* data = png_mapped_file.retry(file);
  if (!data || png_mapped_file.size() < 8) {
    png_release(&png, &info);
    return 0;
  }
  if (png_sig_cmp(data, 0, 8) != 0) {
    png_release(&png, &info);
    __MACIBM_alert(0, "PING-FILE ERROR!", "is_png=!png_sig_cmp(png_io_buf,0,8)", file, "",
                   ALERT_FATAL, "image_files", __LINE__);
  }
  png_current_pos = 8;

  png_layout_struct layout{0, 0, bytes};
  if (!png_read_layout(png, info, depth_change_ok, raw, &layout)) png_library_failed(&png, &info);
  bytes = static_cast<unsigned char>(layout.bytes);
  const int nb = layout.bytes;
  // get_scale refuses sides above 1024, so every size below fits the image buffers.
  const int w = static_cast<int>(layout.width > 1u << 30 ? 1u << 30 : layout.width);
  const int h = static_cast<int>(layout.height > 1u << 30 ? 1u << 30 : layout.height);

  int x_off = 0, y_off = 0;
  const float scale = get_scale(file, index, load_type, w, h, dx_vis, dy_vis, dx_tot, dy_tot,
                                &x_off, &y_off, DATA_SRC_PNG);
  const float inv = 1.0f / scale;
  const bool composite = load_type == LOAD_INSTRUMENT || load_type == LOAD_OVERLAY;
  const bool scaled = scale != 1.0f;
  const size_t out_stride = static_cast<size_t>(load_type == LOAD_TEXTURE ? *dx_tot : CANVAS_SIDE);

  unsigned char* dest;
  size_t dest_stride;
  if (composite || scaled) {
    dest = scratch_array_temp;
    dest_stride = composite ? CANVAS_SIDE : static_cast<size_t>(w);
    std::memset(dest, 0, dest_stride * h * nb);
  } else {
    dest = scratch_array;
    dest_stride = out_stride;
  }
  {
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) rows[y] = dest + static_cast<size_t>(h - 1 - y) * dest_stride * nb;
    if (!png_read_rows(png, rows.data())) png_library_failed(&png, &info);
  }
  png_release(&png, &info);

  if (composite) {
    for (int j = 0; j < *dy_vis; ++j) {
      const int sy = clamp_int(static_cast<int>(j * inv), 0, h - 1);
      const int ty = clamp_int(y_off + j, 0, CANVAS_SIDE - 1);
      for (int i = 0; i < *dx_vis; ++i) {
        const int sx = clamp_int(static_cast<int>(i * inv), 0, w - 1);
        const int tx = clamp_int(x_off + i, 0, CANVAS_SIDE - 1);
        const unsigned char* src =
            scratch_array_temp + (static_cast<size_t>(sy) * CANVAS_SIDE + sx) * nb;
        unsigned char* dst = scratch_array + (static_cast<size_t>(ty) * CANVAS_SIDE + tx) * nb;
        if (nb == 4)
          blend_texel(src, dst);
        else
          std::memcpy(dst, src, nb);
      }
    }
  } else if (scaled) {
    for (int j = 0; j < *dy_vis; ++j) {
      const int sy = clamp_int(static_cast<int>(j * inv), 0, h - 1);
      for (int i = 0; i < *dx_vis; ++i) {
        const int sx = clamp_int(static_cast<int>(i * inv), 0, w - 1);
        std::memcpy(scratch_array + (j * out_stride + i) * nb,
                    scratch_array_temp + (static_cast<size_t>(sy) * w + sx) * nb, nb);
      }
    }
  }
  return 1;
}

// ---- scratch pass-through ----------------------------------------------------------------------

int load_buf_into_scratch(const std::string& path, int index, int load_type, int* dx_vis,
                          int* dy_vis, int* dx_tot, int* dy_tot) {
  check_load_type(load_type, path);
  if (!is_scratch(path)) return 0;
  int x_off = 0, y_off = 0;
  get_scale(path, index, load_type, scratch_dx, scratch_dy, dx_vis, dy_vis, dx_tot, dy_tot, &x_off,
            &y_off, DATA_SRC_SCRATCH);
  return 1;
}

// ---- BMP ---------------------------------------------------------------------------------------

static uint32_t le16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
static uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

static const unsigned char* identity_gamma() {
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int k = 0; k < 256; ++k) t[k] = static_cast<unsigned char>(k);
    return t;
  }();
  return table.data();
}

static void bmp_alert(const char* line1, const char* line2, const std::string& file, int line) {
  __MACIBM_alert(0, line1, line2, "", file, ALERT_FATAL, "image_files", line);
}

int load_bmp_into_scratch(const std::string& path, int index, int load_type, unsigned char bytes,
                          int filter_type, int* dx_vis, int* dy_vis, int* dx_tot, int* dy_tot,
                          bool raw) {
  check_load_type(load_type, path);
  check_bytes(bytes, path);
  check_filter_type(filter_type, path);
  const std::string file = with_extension(path, ".bmp");

  unsigned char* add = nullptr;
  XMappedFile map(file, &add);
  int c_use = 0, c_max = 0;
  if (!add || !MAP_check_file(FTYPE_IMG, &map, add, &c_use, &c_max, "NOT CORVESSA")) return 0;
  const uint64_t size = static_cast<uint64_t>(map.size());
  if (size < BMP_HEADER_BYTES) bmp_alert("Bitmap file is cut short!", "", file, __LINE__);

  const uint32_t type = le16(add + 0);
  const uint32_t data_offset = le32(add + 10);
  const int32_t width = static_cast<int32_t>(le32(add + 18));
  const int32_t height = static_cast<int32_t>(le32(add + 22));
  const uint32_t bit_count = le16(add + 28);
  const uint32_t compression = le32(add + 30);

  if (type != BMP_TYPE)
    bmp_alert("Trying to read a texture bitmap that is not a bitmap", "", file, __LINE__);
  if (width > 1024) bmp_alert("Bitmap too wide! (max is 1024)", "", file, __LINE__);
  if (height > 1024) bmp_alert("Bitmap too tall! (max is 1024)", "", file, __LINE__);
  if (bit_count != 24)
    bmp_alert("Wrong bitmap color depth for texture!", "We need 24-bit color.", file, __LINE__);
  if (compression != 0) bmp_alert("Bitmap is compressed!", "", file, __LINE__);

  // Refuses zero, negative (top-down) and oversized sides before any row is touched.
  int x_off = 0, y_off = 0;
  const float scale = get_scale(file, index, load_type, width, height, dx_vis, dy_vis, dx_tot,
                                dy_tot, &x_off, &y_off, DATA_SRC_BMP);
  const float inv = 1.0f / scale;

  // Headers longer than 40 bytes (current editors write 108 or 124) put the texels further on.
  const uint64_t data_start =
      data_offset >= BMP_HEADER_BYTES && data_offset < size ? data_offset : BMP_HEADER_BYTES;
  const uint64_t row_size = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t(3);
  if (data_start + static_cast<uint64_t>(height) * row_size > size)
    bmp_alert("Bitmap file is cut short!", "", file, __LINE__);

  const size_t stride = static_cast<size_t>(load_type == LOAD_TEXTURE ? *dx_tot : CANVAS_SIDE);
  const unsigned char* texels = add + data_start;
  const unsigned char* gamma = raw ? identity_gamma() : win_gamma;
  for (int j = 0; j < *dy_vis; ++j) {
    const int sy = clamp_int(static_cast<int>(j * inv), 0, height - 1);
    const int ty = y_off + j;
    if (ty < 0 || ty >= CANVAS_SIDE) continue;
    for (int i = 0; i < *dx_vis; ++i) {
      const int tx = x_off + i;
      if (tx < 0 || tx >= CANVAS_SIDE) continue;
      const int sx = clamp_int(static_cast<int>(i * inv), 0, width - 1);
      const unsigned char* s = texels + sy * row_size + static_cast<uint64_t>(sx) * 3;
      const int b = s[0], g = s[1], r = s[2];
      const bool magenta = r == 255 && g == 0 && b == 255;
      unsigned char* d = scratch_array + (static_cast<size_t>(ty) * stride + tx) * bytes;
      switch (bytes) {
        case 1: d[0] = static_cast<unsigned char>((b + g + r) / 3); break;
        case 2:
          d[0] = magenta ? 0 : static_cast<unsigned char>((b + g + r) / 3);
          d[1] = magenta ? 0 : 255;
          break;
        default:
          if (bytes == 4 && magenta) {
            d[0] = d[1] = d[2] = d[3] = 0;
          } else {
            d[0] = gamma[r];
            d[1] = gamma[g];
            d[2] = gamma[b];
            if (bytes == 4) d[3] = 255;
          }
      }
    }
  }
  return 1;
}

static void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
static void put32(unsigned char* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}

int write_bmp_to_disk(const std::string& path, int dx, int dy) {
  const std::string file = with_extension(path, ".bmp");
  // The texels are read from the scratch buffer: a size it cannot hold saves nothing.
  if (dx < 1 || dy < 1 || !scratch_array ||
      static_cast<int64_t>(dx) * dy * 3 > static_cast<int64_t>(IMAGE_AREA_BYTES)) {
    OUF_save_alert(file);
    return 0;
  }
  const uint32_t row_size = (static_cast<uint32_t>(dx) * 3 + 3) & ~3u;

  plat_ofstream_class out;
  out.open(file, std::ios::out | std::ios::binary);
  if (!out.is_open()) {
    OUF_save_alert(file);
    return 0;
  }

  // 14-byte file header, then the 40-byte info header; everything little-endian, rows bottom-up.
  unsigned char head[BMP_HEADER_BYTES] = {};
  put16(head + 0, BMP_TYPE);
  put32(head + 2, BMP_HEADER_BYTES + row_size * static_cast<uint32_t>(dy));
  put32(head + 10, BMP_HEADER_BYTES);
  put32(head + 14, 40);
  put32(head + 18, static_cast<uint32_t>(dx));
  put32(head + 22, static_cast<uint32_t>(dy));
  put16(head + 26, 1);
  put16(head + 28, 24);
  out.write(reinterpret_cast<const char*>(head), sizeof head);

  std::vector<char> row(row_size, 0);
  for (int y = 0; y < dy; ++y) {
    const unsigned char* src = scratch_array + static_cast<size_t>(y) * dx * 3;
    for (int x = 0; x < dx; ++x) {
      row[x * 3 + 0] = static_cast<char>(src[x * 3 + 2]);
      row[x * 3 + 1] = static_cast<char>(src[x * 3 + 1]);
      row[x * 3 + 2] = static_cast<char>(src[x * 3 + 0]);
    }
    out.write(row.data(), static_cast<std::streamsize>(row_size));
  }
  if (!out.commit()) {
    OUF_save_alert(file);
    return 0;
  }
  return 1;
}
