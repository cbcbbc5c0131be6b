// PNG writer: packs the samples into file rows, top row first, and encodes them with libpng.
//
// libpng reports errors by jumping back to a point the caller armed; encode_armed holds only
// plain values, so the jump skips no destructor.
#include "tools/png/png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Validates an image description and its samples, turns them into file rows and has libpng
// compress those into a byte vector, which the file variants then store. PNGW_write_texels widens
// bytes to samples and calls PNGW_write, which calls PNGW_encode. There the check must pass before
// packing, because the row arithmetic and indexing trust its limits. The struct below is the state
// shared with the libpng callbacks: a borrowed pointer to the caller's vector, and room for the
// error text that has to outlive the jump.
struct encode_state_struct {
  std::vector<unsigned char>* out;
  char error[256];
};

// libpng delivers the file in successive pieces, so each one is appended. The state pointer is the
// one registered by png_set_write_fn in encode_armed.
void write_fn(png_structp png, png_bytep data, size_t length) {
  auto* state = static_cast<encode_state_struct*>(png_get_io_ptr(png));
  state->out->insert(state->out->end(), data, data + length);
}

// Nothing is buffered here, but a null flush function would make libpng use its default, which
// treats the state pointer as a FILE.
void flush_fn(png_structp) {}

// Must not return, as libpng cannot continue after an error. The text is copied first, cut to 255
// characters, and PNGW_encode reads it after the jump.
void error_fn(png_structp png, png_const_charp message) {
  auto* state = static_cast<encode_state_struct*>(png_get_error_ptr(png));
  std::snprintf(state->error, sizeof state->error, "%s", message ? message : "");
  png_longjmp(png, 1);
}

void warning_fn(png_structp, png_const_charp) {}

// Grey and palette images share the default, since a palette sample is a single index.
int channels_of(int color) {
  switch (color) {
    case PNGW_GREY_ALPHA: return 2;
    case PNGW_RGB: return 3;
    case PNGW_RGBA: return 4;
    default: return 1;
  }
}

int libpng_color_of(int color) {
  switch (color) {
    case PNGW_GREY_ALPHA: return PNG_COLOR_TYPE_GRAY_ALPHA;
    case PNGW_RGB: return PNG_COLOR_TYPE_RGB;
    case PNGW_RGBA: return PNG_COLOR_TYPE_RGB_ALPHA;
    case PNGW_PALETTE: return PNG_COLOR_TYPE_PALETTE;
    default: return PNG_COLOR_TYPE_GRAY;
  }
}

// Returns "" for a usable image, otherwise the first fault found. The depth test comes before the
// shift that derives max_sample, and the side test before the sample count.
std::string check_image(const png_write_struct& im, const std::vector<uint16_t>& samples) {
  if (im.width < 1 || im.height < 1) return "image sides must be at least 1";
  if (im.color < PNGW_GREY || im.color > PNGW_PALETTE) return "unknown colour type";
  const int d = im.bit_depth;
  const bool low = d == 1 || d == 2 || d == 4;
  bool depth_ok;
  if (im.color == PNGW_GREY)
    depth_ok = low || d == 8 || d == 16;
  else if (im.color == PNGW_PALETTE)
    depth_ok = low || d == 8;
  else
    depth_ok = d == 8 || d == 16;
  if (!depth_ok) return "bit depth not allowed for this colour type";
  const size_t count = static_cast<size_t>(im.width) * im.height * channels_of(im.color);
  if (samples.size() != count) return "wrong number of samples";
  // Depth 4 gives 15 and depth 16 gives 65535.
  const unsigned max_sample = (1u << d) - 1u;
  unsigned limit = max_sample;
  if (im.color == PNGW_PALETTE) {
    // Twelve palette bytes make 4 entries: accepted at depth 2, refused at depth 1, which can
    // index only 2. Refusing an empty palette also keeps entries - 1 from wrapping.
    const size_t entries = im.palette.size() / 3;
    if (im.palette.size() % 3 != 0 || entries < 1 || entries > 256 || entries > max_sample + 1u)
      return "palette must hold 1 to 2^depth RGB entries";
    if (im.palette_alpha.size() > entries) return "more palette alphas than entries";
    // Three entries at depth 2 lower the limit from 3 to 2, so no index points past the palette.
    limit = static_cast<unsigned>(entries - 1);
  }
  for (uint16_t s : samples)
    if (s > limit) return "sample out of range";
  if (im.has_trns_color) {
    if (im.color != PNGW_GREY && im.color != PNGW_RGB)
      return "a transparent colour needs a grey or RGB image";
    for (int k = 0; k < (im.color == PNGW_GREY ? 1 : 3); ++k)
      if (im.trns_color[k] > max_sample) return "transparent colour out of range";
  }
  return "";
}

// Packs the bottom-up samples into top-down file rows: several samples per byte (high bits
// first) below 8 bits, big-endian pairs at 16.
std::vector<unsigned char> pack_rows(const png_write_struct& im,
                                     const std::vector<uint16_t>& samples, size_t row_bytes) {
  const size_t per_row = static_cast<size_t>(im.width) * channels_of(im.color);
  // The zero fill matters below 8 bits, where samples are OR-ed in and unused bits at a row's end
  // stay 0.
  std::vector<unsigned char> rows(row_bytes * im.height, 0);
  for (int y = 0; y < im.height; ++y) {
    // With height 3, file rows 0, 1, 2 come from sample rows 2, 1, 0.
    const uint16_t* src = samples.data() + static_cast<size_t>(im.height - 1 - y) * per_row;
    unsigned char* dst = rows.data() + static_cast<size_t>(y) * row_bytes;
    for (size_t k = 0; k < per_row; ++k) {
      switch (im.bit_depth) {
        case 16:
          dst[2 * k] = static_cast<unsigned char>(src[k] >> 8);
          dst[2 * k + 1] = static_cast<unsigned char>(src[k]);
          break;
        case 8: dst[k] = static_cast<unsigned char>(src[k]); break;
        default: {
          // At depth 2, sample 5 starts at bit 10: byte 1, shift 8 - 2 - 2 = 4, so it fills bits 5
          // and 4.
          const size_t bit = k * im.bit_depth;
          const int shift = 8 - im.bit_depth - static_cast<int>(bit % 8);
          dst[bit / 8] |= static_cast<unsigned char>(src[k] << shift);
        }
      }
    }
  }
  return rows;
}

// Arms the jump point: holds nothing with a destructor.
bool encode_armed(png_structp png, png_infop info, const png_write_struct* im,
                  encode_state_struct* state, const png_color* palette, int palette_entries,
                  const png_color_16* trns_color, png_bytepp rows) {
  // The first pass gets 0 and goes on; a jump from error_fn comes back here with 1. The encoding
  // calls stay in this function because the jump point is valid only until it returns.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, state, write_fn, flush_fn);
  png_set_IHDR(png, info, static_cast<png_uint_32>(im->width), static_cast<png_uint_32>(im->height),
               im->bit_depth, libpng_color_of(im->color),
               im->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (im->color == PNGW_PALETTE) {
    // The palette has to be set before its tRNS alphas, and both before png_write_info emits the
    // header chunks.
    png_set_PLTE(png, info, palette, palette_entries);
    if (!im->palette_alpha.empty())
      png_set_tRNS(png, info, im->palette_alpha.data(), static_cast<int>(im->palette_alpha.size()),
                   nullptr);
  } else if (trns_color) {
    png_set_tRNS(png, info, nullptr, 0, trns_color);
  }
  if (im->gamma_chunk) png_set_gAMA(png, info, 1.0 / 2.2);
  // The generator writes some 650 images on every build and in many tests: the fastest deflate
  // level on unfiltered rows takes less than half the time of the library's defaults, and on
  // these flat-coloured images the files come out no larger.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  // Takes the whole image at once, so libpng can run the Adam7 passes itself when interlacing is
  // on.
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

// A fault from check_image leaves png_bytes untouched; later failures leave it empty. The vectors
// live here, outside the function the jump returns to.
std::string PNGW_encode(const png_write_struct& im, const std::vector<uint16_t>& samples,
                        std::vector<unsigned char>* png_bytes) {
  std::string fault = check_image(im, samples);
  if (!fault.empty()) return fault;

  const size_t row_bits = static_cast<size_t>(im.width) * channels_of(im.color) * im.bit_depth;
  // Rounds up to whole bytes: 5 grey samples at depth 2 are 10 bits, hence 2 bytes.
  const size_t row_bytes = (row_bits + 7) / 8;
  std::vector<unsigned char> packed = pack_rows(im, samples, row_bytes);
  // These point into packed, which must not be resized until encoding is over.
  std::vector<png_bytep> rows(im.height);
  for (int y = 0; y < im.height; ++y) rows[y] = packed.data() + static_cast<size_t>(y) * row_bytes;

  std::vector<png_color> palette(im.palette.size() / 3);
  for (size_t k = 0; k < palette.size(); ++k)
    palette[k] = png_color{im.palette[3 * k], im.palette[3 * k + 1], im.palette[3 * k + 2]};
  png_color_16 trns{};
  // libpng reads gray for grey images and the other three for RGB, so filling both serves either
  // type.
  trns.gray = im.trns_color[0];
  trns.red = im.trns_color[0];
  trns.green = im.trns_color[1];
  trns.blue = im.trns_color[2];

  png_bytes->clear();
  encode_state_struct state{png_bytes, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, error_fn, warning_fn);
  if (!png) return "cannot create the PNG write structure";
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot create the PNG info structure";
  }
  const bool ok =
      encode_armed(png, info, &im, &state, palette.data(), static_cast<int>(palette.size()),
                   im.has_trns_color ? &trns : nullptr, rows.data());
  // Runs after success and failure alike; the message survives because it sits in state, not in
  // libpng's memory.
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    png_bytes->clear();
    return std::string("PNG encoding failed: ") + state.error;
  }
  return "";
}

std::string PNGW_write(const std::string& path, const png_write_struct& im,
                       const std::vector<uint16_t>& samples) {
  std::vector<unsigned char> bytes;
  // Encoding finishes in memory before the path is opened, so a refused image does not truncate an
  // existing file.
  std::string fault = PNGW_encode(im, samples, &bytes);
  if (!fault.empty()) return fault;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write error shows up in the test that follows.
    out.close();
    if (out) return "";
  }
  std::error_code ec;
  // The error_code overload does not throw, and the stream's block has already ended.
  std::filesystem::remove(path, ec);
  return "cannot write " + path;
}

std::string PNGW_write_texels(const std::string& path, int width, int height, int bytes,
                              const unsigned char* texels, bool gamma_chunk) {
  if (bytes < 1 || bytes > 4) return "bytes per texel must be 1 to 4";
  png_write_struct im;
  im.width = width;
  im.height = height;
  im.color = bytes == 1   ? PNGW_GREY
             : bytes == 2 ? PNGW_GREY_ALPHA
             : bytes == 3 ? PNGW_RGB
                          : PNGW_RGBA;
  im.gamma_chunk = gamma_chunk;
  // Tested here as well as in check_image, because the product below decides how many bytes are
  // read from texels.
  if (width < 1 || height < 1) return "image sides must be at least 1";
  const size_t n = static_cast<size_t>(width) * height * bytes;
  std::vector<uint16_t> samples(texels, texels + n);
  return PNGW_write(path, im, samples);
}
