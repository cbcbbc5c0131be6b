// Image files: PNG and BMP readers into the scratch image, the BMP writer, and the PNG writer the
// fixtures are made with.
#include "platform/plat_test_seams.h"
#include "shell/image_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "platform/files.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

// ---- helpers -----------------------------------------------------------------------------------

struct read_struct {
  // The reader's return value: 1 when an image was read, 0 when there was nothing to read.
  int ok = 0;
  // Bytes per texel after the read. The PNG reader may change the requested count, so this holds
  // its answer; for a BMP it is just the count that was asked for.
  int bytes = 0;
  int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
};

// The byte count goes in as a local variable because the reader may write a new count back through
// it. The tests look up the result of a -100 read at the texture's own total width, and that of
// -101, -102 and -103 reads at a stride of 1024 texels.
read_struct read_png(const std::string& path, int load_type, int bytes, int depth_change_ok = 0,
                     int ref = 1844) {
  read_struct r;
  unsigned char b = static_cast<unsigned char>(bytes);
  r.ok = load_png_into_scratch(path, ref, load_type, b, depth_change_ok, &r.dx_vis, &r.dy_vis,
                               &r.dx_tot, &r.dy_tot);
  r.bytes = b;
  return r;
}

// The byte count is passed as a plain value here, so a BMP load cannot report a different one.
read_struct read_bmp(const std::string& path, int load_type, int bytes, int ref = 1844) {
  read_struct r;
  r.ok = load_bmp_into_scratch(path, ref, load_type, static_cast<unsigned char>(bytes), -109,
                               &r.dx_vis, &r.dy_vis, &r.dx_tot, &r.dy_tot);
  r.bytes = bytes;
  return r;
}

// Address of a texel in the scratch image. The stride counts texels, not bytes, and row 0 is the
// bottom row of the picture: with stride 1024 and 3 bytes, texel (1, 0) is at byte 3 and texel (0,
// 1) at byte 3072.
const unsigned char* texel(int x, int y, int stride, int bytes) {
  return scratch_array + (static_cast<size_t>(y) * stride + x) * bytes;
}

// The bytes are widened to int so that they compare with plain number lists and a failure prints
// numbers, not characters.
std::vector<int> texel_bytes(int x, int y, int stride, int bytes) {
  const unsigned char* t = texel(x, y, stride, bytes);
  return std::vector<int>(t, t + bytes);
}

// Returns a value, so it can't use ASSERT, which needs a void function: a failed write marks the
// test as failed and the caller goes on with the path.
std::string must_write(const std::string& path, const png_write_struct& im,
                       const std::vector<uint16_t>& samples) {
  std::string fault = PNGW_write(path, im, samples);
  EXPECT_EQ(fault, "") << path;
  return path;
}

// A 24-bit BMP made byte by byte. Texels are R, G, B, rows bottom-up; row padding is filled with
// a non-zero byte so that reading it as texels would show.
struct bmp_fixture_struct {
  // The height may be negative, which is how a BMP says that its rows run top-down. make_bmp then
  // lays out the absolute number of rows but stores the negative value in the header.
  int width = 0, height = 0;
  // May hold fewer than width x height texels, or none: make_bmp leaves the rest zero.
  std::vector<std::array<int, 3>> rgb;
  // Also moves the texel data, which starts at 14 + info_size: byte 54 for 40, byte 138 for 124.
  uint32_t info_size = 40;
  uint16_t type = 0x4D42;
  uint16_t bits = 24;
  uint32_t compression = 0;
};

// Overwrites n bytes in place, lowest byte first, so the string must already reach at + n. The
// type 0x4D42 becomes 0x42, 0x4D, the letters "BM".
void put_le(std::string* s, size_t at, uint32_t v, int n) {
  for (int k = 0; k < n; ++k) (*s)[at + k] = static_cast<char>(v >> (8 * k));
}

std::string make_bmp(const bmp_fixture_struct& f) {
  // BMP rows take a multiple of four bytes: width 3 gives 9 bytes, rounded up to 12. A zero or
  // negative width counts as zero here, so a broken header can be built without a huge allocation.
  const size_t row = (static_cast<size_t>(f.width > 0 ? f.width : 0) * 3 + 3) / 4 * 4;
  const size_t rows = static_cast<size_t>(f.height > 0 ? f.height : -f.height);
  const size_t start = 14 + f.info_size;
  std::string s(start + row * rows, '\0');
  put_le(&s, 0, f.type, 2);
  put_le(&s, 2, static_cast<uint32_t>(s.size()), 4);
  put_le(&s, 10, static_cast<uint32_t>(start), 4);
  put_le(&s, 14, f.info_size, 4);
  put_le(&s, 18, static_cast<uint32_t>(f.width), 4);
  put_le(&s, 22, static_cast<uint32_t>(f.height), 4);
  put_le(&s, 26, 1, 2);
  put_le(&s, 28, f.bits, 2);
  put_le(&s, 30, f.compression, 4);
  for (size_t y = 0; y < rows; ++y) {
    // Fills from the end of the row's texels to its padded end; for width 3 these are bytes 9 to
    // 11.
    for (size_t b = static_cast<size_t>(f.width) * 3; b < row; ++b) s[start + y * row + b] = '\x5a';
    for (int x = 0; x < f.width && y * f.width + x < f.rgb.size(); ++x) {
      const auto& c = f.rgb[y * f.width + x];
      // BMP stores blue first, so the R, G, B of the fixture go in reversed.
      s[start + y * row + x * 3 + 0] = static_cast<char>(c[2]);
      s[start + y * row + x * 3 + 1] = static_cast<char>(c[1]);
      s[start + y * row + x * 3 + 2] = static_cast<char>(c[0]);
    }
  }
  return s;
}

// Whether any mapping of this process names the file (Linux lists mappings by path).
bool file_is_mapped(const std::string& name) {
  // A list that can't be opened reads as "not mapped", so a test that relies on a false answer
  // should first show that a mapped file is found, as the broken PNG test does with its probe
  // file.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

// A global because the alert display is a plain function that is handed nothing but the alert. It
// is set before the death statement runs, so the child process has it too.
std::string g_watched_name;

// A display that says, as the fatal alert is shown, whether the reader still holds the file.
void report_mapping(const alert_report_struct&) {
  // Goes to stderr because that is the stream EXPECT_DEATH matches its pattern against.
  std::fprintf(stderr, "MAPPING: %s\n", file_is_mapped(g_watched_name) ? "still held" : "released");
}

// CRC-32 of PNG chunks (ISO 3309), bit by bit: fixtures here are a few bytes.
uint32_t crc32_of(const std::string& bytes) {
  // The register starts as all ones and is inverted at the end, as the standard asks. In the loop,
  // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
  // applied without a branch.
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

// Builds exactly four characters from the list, highest byte first as PNG wants; zero bytes are
// kept, since no C string is involved.
std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& data) {
  // The length counts the data alone, while the CRC covers the type and the data but not the
  // length.
  return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32_of(type + data));
}

// A 1 x 2 grey PNG assembled by hand (stored deflate block, no library): top row `top`, bottom
// row `bottom`. Shows the file's row order independently of the writer.
std::string hand_made_png(unsigned char top, unsigned char bottom) {
  // Width 1, height 2, then 8 bits per sample, grey, and zero for compression, filter and
  // interlace. The explicit length 5 is needed because the literal contains zero bytes.
  std::string ihdr = be32(1) + be32(2) + std::string("\x08\x00\x00\x00\x00", 5);
  // Each row starts with a filter byte of 0, meaning unfiltered, so the two texels make four
  // bytes, top row first.
  std::string raw = std::string(1, '\0') + char(top) + std::string(1, '\0') + char(bottom);
  // The Adler-32 checksum that ends a zlib stream, taken over the unpacked bytes. For rows 255 and
  // 0 the bytes are 0, 255, 0, 0, so a ends at 256 and b runs 1, 257, 513, 769; the stored value
  // is 769 x 65536 + 256.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // The stored block carries its length, 4, and the complement of that length, both written out
  // here. An image of another size would need other values in this header.
  std::string zlib = std::string("\x78\x01\x01\x04\x00\xfb\xff", 7) + raw + be32(b << 16 | a);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", zlib) +
         chunk("IEND", "");
}

class ImageFiles : public ::testing::Test {
 protected:
  // At tex_res 5 the small images of these tests are read at full size; the scaling test sets 4
  // and gets half. Tests may change these globals freely, because they are set again before each
  // one.
  void SetUp() override {
    app_program = PROG_AVIORNA;
    app_path.clear();
    MACIBM_align_image_areas();
    MACIBM_set_constants();
    mnw.tex_res = 5;
    max_tex_size = 1024;
    // A marker value, so that a texel the reader leaves alone can be told from one it writes as 0
    // or 255.
    std::memset(scratch_array, 0xEE, IMAGE_AREA_BYTES);
  }
  void TearDown() override {
    // Clears the save fault here as well, so that a test which ends with one set does not make
    // later saves fail.
    app_program = PROG_AVIORNA;
    PLAT_set_save_fault(PLAT_FAULT_NONE);
  }
  temp_folder_class tmp;
};

// ---- PNG: colour types, depths, transparency, interlacing, target bytes ------------------------

// One source image of the table: its encoding, and the colours each texel stands for.
struct png_source_struct {
  const char* name;
  int color, depth;
  // For a palette source this means alphas for the first half of the entries; for grey and RGB
  // sources, one colour that reads as transparent.
  bool trns;
};

const int W = 9, H = 5;  // odd width catches stride faults; 9 x 5 fills all seven interlace passes

// Builds the file's samples and the RGBA each texel must read as. Colour sources for grey
// targets use grey colours (R = G = B), whose grey value is unambiguous.
void build_source(const png_source_struct& s, bool interlaced, bool grey_valued,
                  png_write_struct* im, std::vector<uint16_t>* samples,
                  std::vector<std::array<int, 4>>* rgba) {
  // The samples and expected colours are cleared below, but the palette and its alphas are
  // appended to, so the caller must pass a fresh image for each case.
  im->width = W;
  im->height = H;
  im->color = s.color;
  im->bit_depth = s.depth;
  im->interlaced = interlaced;
  samples->clear();
  rgba->clear();
  // A low-depth sample is spread evenly over 0 to 255: the step is 255 at 1 bit, 85 at 2 bits and
  // 17 at 4 bits, so 2-bit sample 3 must read as 255. At 8 and 16 bits the level is itself the
  // 8-bit value.
  const int levels = s.depth < 8 ? 1 << s.depth : 256;
  const int step8 = s.depth < 8 ? 255 / (levels - 1) : 1;
  // 16-bit samples get a low byte unlike the high one: a swapped pair would show. Colour turned
  // into grey is weighted at 16 bits and rounded to 8, so there the low byte repeats the high one.
  const int low_mix = grey_valued ? 1 : -1;
  // Turns an 8-bit value into a sample of the file's depth. At 16 bits, 100 becomes 100 x 256 +
  // 155 = 25755, which must still read as 100; for grey targets it becomes 100 x 256 + 100 =
  // 25700, exactly 100/255 of full scale, so rounding can't move it.
  auto wide = [&](int v8) {
    return s.depth == 16 ? uint16_t(v8 * 256 + (low_mix > 0 ? v8 : 255 - v8)) : uint16_t(v8);
  };

  if (s.color == PNGW_PALETTE) {
    // Twenty entries keep these formulas inside a byte: the last one has grey 19 x 12 = 228 and
    // green 255 - 19 x 9 = 84.
    const int entries = s.depth == 8 ? 20 : levels;
    for (int k = 0; k < entries; ++k) {
      int r = grey_valued ? k * 12 : (k * 50) % 256, g = grey_valued ? k * 12 : 255 - k * 9,
          b = grey_valued ? k * 12 : (k * 31 + 7) % 256;
      im->palette.insert(im->palette.end(), {uint8_t(r), uint8_t(g), uint8_t(b)});
    }
    // Alphas for the first half of the entries only: the rest stay opaque.
    if (s.trns)
      for (int k = 0; k < (entries + 1) / 2; ++k)
        im->palette_alpha.push_back(uint8_t(k * 97 % 256));
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        int k = (x + 2 * y) % entries;
        samples->push_back(uint16_t(k));
        // The alpha list is shorter than the palette, and entries past its end count as opaque.
        // With 4 entries just the first two have alphas, 0 and 97.
        int a = k < static_cast<int>(im->palette_alpha.size()) ? im->palette_alpha[k] : 255;
        rgba->push_back({im->palette[3 * k], im->palette[3 * k + 1], im->palette[3 * k + 2], a});
      }
    return;
  }

  const bool colour = s.color == PNGW_RGB || s.color == PNGW_RGBA;
  const bool alpha = s.color == PNGW_GREY_ALPHA || s.color == PNGW_RGBA;
  // The transparent colour is the one texel (2, 1) has; for low depths several texels share it.
  std::array<int, 3> key{};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int level = (x * 5 + y * 3) % levels;
      int v = level * step8;
      int r = v, g = v, b = v;
      if (colour && !grey_valued) {
        // The three channels follow different formulas so that swapped channels, rows or columns
        // would show. Blue needs no care for the sign of %: its smallest value before the
        // remainder is 250 - 160 - 12 = 78.
        r = (x * 40 + y * 7) % 256;
        g = (x * 13 + y * 61 + 5) % 256;
        b = (250 - x * 20 - y * 3) % 256;
      }
      int a = alpha ? (x * 37 + y * 11) % 256 : 255;
      // At 2 bits this texel has level (10 + 3) % 4 = 1, so the key is 85; dividing by the step of
      // 85 below gives back sample 1 for the file.
      if (x == 2 && y == 1) key = {r, g, b};
      if (colour) {
        samples->insert(samples->end(), {wide(r), wide(g), wide(b)});
      } else {
        // Below 16 bits a grey file holds the raw level, not its 8-bit value; only the expected
        // colour uses the latter.
        samples->push_back(s.depth == 16 ? wide(v) : uint16_t(level));
      }
      if (alpha) samples->push_back(wide(a));
      rgba->push_back({r, g, b, a});
    }
  if (s.trns) {
    im->has_trns_color = true;
    if (colour) {
      for (int k = 0; k < 3; ++k) im->trns_color[k] = wide(key[k]);
    } else {
      im->trns_color[0] = s.depth == 16 ? wide(key[0]) : uint16_t(key[0] / step8);
    }
    // Transparency goes by colour, not position, so each texel with the key's colour is expected
    // at alpha 0. Comparing 8-bit values is enough even for 16-bit files, because the widening
    // gives each of them a single 16-bit sample.
    for (auto& t : *rgba)
      if (t[0] == key[0] && t[1] == key[1] && t[2] == key[2]) t[3] = 0;
  }
}

TEST_F(ImageFiles, PngOfEveryKindReadsAsExactlyTheTargetBytes) {
  const png_source_struct sources[] = {
      {"grey 1", PNGW_GREY, 1, false},
      {"grey 2", PNGW_GREY, 2, false},
      {"grey 4", PNGW_GREY, 4, false},
      {"grey 8", PNGW_GREY, 8, false},
      {"grey 16", PNGW_GREY, 16, false},
      {"grey 2 tRNS", PNGW_GREY, 2, true},
      {"grey 8 tRNS", PNGW_GREY, 8, true},
      {"grey 16 tRNS", PNGW_GREY, 16, true},
      {"grey+alpha 8", PNGW_GREY_ALPHA, 8, false},
      {"grey+alpha 16", PNGW_GREY_ALPHA, 16, false},
      {"RGB 8", PNGW_RGB, 8, false},
      {"RGB 16", PNGW_RGB, 16, false},
      {"RGB 8 tRNS", PNGW_RGB, 8, true},
      {"RGBA 8", PNGW_RGBA, 8, false},
      {"RGBA 16", PNGW_RGBA, 16, false},
      {"palette 1", PNGW_PALETTE, 1, false},
      {"palette 2", PNGW_PALETTE, 2, false},
      {"palette 4", PNGW_PALETTE, 4, false},
      {"palette 8", PNGW_PALETTE, 8, false},
      {"palette 2 tRNS", PNGW_PALETTE, 2, true},
      {"palette 8 tRNS", PNGW_PALETTE, 8, true},
  };
  // 21 sources, plain and interlaced, for three targets, with and without the depth change: 252
  // files written and read.
  for (const auto& s : sources)
    for (bool interlaced : {false, true})
      for (int target : {1, 3, 4})
        for (int change_ok : {0, 1}) {
          SCOPED_TRACE(std::string(s.name) + (interlaced ? " interlaced" : "") + ", target " +
                       std::to_string(target) + (change_ok ? ", depth change ok" : ""));
          const bool colour =
              s.color == PNGW_RGB || s.color == PNGW_RGBA || s.color == PNGW_PALETTE;
          png_write_struct im;
          std::vector<uint16_t> samples;
          std::vector<std::array<int, 4>> rgba;
          // Colour files get grey colours when the target is one byte, so that the expected grey
          // is simply the red value and no luminance weights enter this test.
          build_source(s, interlaced, colour && target == 1, &im, &samples, &rgba);
          const std::string path = must_write(tmp / "source.png", im, samples);

          // With the change allowed, an RGB file makes a 4-byte load 3 bytes and an RGBA file a
          // 3-byte load 4 bytes; nothing else changes the count.
          int expect_bytes = target;
          if (change_ok && target == 4 && s.color == PNGW_RGB && !s.trns) expect_bytes = 3;
          if (change_ok && target == 3 && s.color == PNGW_RGBA) expect_bytes = 4;

          // Needed for each case: texels left by the previous one could pass for a correct read,
          // and its wider texels would spoil the check of the unused columns and rows.
          std::memset(scratch_array, 0xEE, IMAGE_AREA_BYTES);
          read_struct r = read_png(path, -100, target, change_ok);
          ASSERT_EQ(r.ok, 1);
          ASSERT_EQ(r.bytes, expect_bytes);
          EXPECT_EQ(r.dx_vis, W);
          EXPECT_EQ(r.dy_vis, H);
          // The totals are the visible size rounded up to powers of two, 9 to 16 and 5 to 8. The
          // total width is also the stride, which is why the texels are looked up at 16.
          EXPECT_EQ(r.dx_tot, 16);
          EXPECT_EQ(r.dy_tot, 8);
          // Stops a case after three wrong texels, so that one broken format doesn't bury the log.
          int wrong = 0;
          for (int y = 0; y < H && wrong < 3; ++y)
            for (int x = 0; x < W && wrong < 3; ++x) {
              const auto& c = rgba[static_cast<size_t>(y) * W + x];
              // A 3-byte result keeps the colour of transparent texels and just drops their alpha;
              // a 1-byte result is compared with red, which equals green and blue for such
              // targets.
              std::vector<int> want;
              if (expect_bytes == 1) want = {c[0]};
              if (expect_bytes >= 3) want = {c[0], c[1], c[2]};
              if (expect_bytes == 4) want.push_back(c[3]);
              std::vector<int> got = texel_bytes(x, y, 16, expect_bytes);
              if (got != want) {
                ++wrong;
                EXPECT_EQ(got, want) << "texel " << x << "," << y;
              }
            }
          // The texture's unused columns and rows are not written.
          EXPECT_EQ(*texel(W, 0, 16, expect_bytes), 0xEE);
          EXPECT_EQ(*texel(15, H - 1, 16, expect_bytes), 0xEE);
          EXPECT_EQ(*texel(0, H, 16, expect_bytes), 0xEE);
        }
}

TEST_F(ImageFiles, FileTopRowIsTheLastRowInMemory) {
  // Hand-assembled file without gAMA (0 and 255 are the same at any gamma): top row 255.
  TEST_write_file(tmp / "hand.png", hand_made_png(255, 0));
  ASSERT_EQ(read_png(tmp / "hand.png", -101, 1).ok, 1);
  EXPECT_EQ(*texel(0, 0, 1024, 1), 0);
  EXPECT_EQ(*texel(0, 1, 1024, 1), 255);

  // The writer takes rows bottom-up and gives the same file order.
  png_write_struct im;
  im.width = 1;
  im.height = 2;
  im.color = PNGW_GREY;
  // The first sample is the bottom texel, so 10 must land in memory row 0.
  must_write(tmp / "written.png", im, {10, 200});
  ASSERT_EQ(read_png(tmp / "written.png", -101, 1).ok, 1);
  EXPECT_EQ(*texel(0, 0, 1024, 1), 10);
  EXPECT_EQ(*texel(0, 1, 1024, 1), 200);
}

TEST_F(ImageFiles, ColourToGreyUsesLuminanceWeights) {
  // Pure red, green and blue weigh 0.2126, 0.7152 and 0.0722 in linear light; at the file's
  // gamma of 1/2.2 that is 255 x w^(1 / 2.2): 126, 219 and 77.
  const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  ASSERT_EQ(PNGW_write_texels(tmp / "prim.png", 3, 1, 3, rgb), "");
  ASSERT_EQ(read_png(tmp / "prim.png", -101, 1).ok, 1);
  EXPECT_NEAR(*texel(0, 0, 1024, 1), 126, 1);
  EXPECT_NEAR(*texel(1, 0, 1024, 1), 219, 1);
  EXPECT_NEAR(*texel(2, 0, 1024, 1), 77, 1);
}

TEST_F(ImageFiles, PngWithoutGammaChunkIsCorrectedForGamma18) {
  // Without the chunk a value v becomes 255 x (v / 255)^(1.8 / 2.2): 128 gives 145 and 64 gives
  // 82, while 0 and 255 stay. With a gamma of 1/2.2 in the file the values come through unchanged.
  struct {
    const char* name;
    bool gamma_chunk;
    int bytes;  // 1 grey, 3 RGB, 4 RGBA
    std::vector<int> in, out;
  } cases[] = {
      {"RGB, no gAMA", false, 3, {128, 64, 0}, {145, 82, 0}},
      {"RGB, gAMA 1/2.2", true, 3, {128, 64, 255}, {128, 64, 255}},
      {"grey, no gAMA", false, 1, {128}, {145}},
      {"grey, gAMA 1/2.2", true, 1, {64}, {64}},
      // Alpha is coverage, not a colour: it is never corrected.
      {"RGBA, no gAMA", false, 4, {64, 128, 255, 128}, {82, 145, 255, 128}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> px(c.in.begin(), c.in.end());
    ASSERT_EQ(PNGW_write_texels(tmp / "g.png", 1, 1, c.bytes, px.data(), c.gamma_chunk), "");
    read_struct r = read_png(tmp / "g.png", -100, c.bytes);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(texel_bytes(0, 0, 1, c.bytes), c.out);
  }
}

TEST_F(ImageFiles, ScaledTexturesTakeTheNearestTexel) {
  // 8 x 8, each texel naming its own column and row.
  std::vector<unsigned char> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px.insert(px.end(), {uint8_t(x * 10), uint8_t(y * 10), 7});
  ASSERT_EQ(PNGW_write_texels(tmp / "s.png", 8, 8, 3, px.data()), "");
  // One step below the full size halves 8 x 8 to 4 x 4. Texel x comes from source column 2x, whose
  // red is 20x; averaging column pairs would give 20x + 5 and fail.
  mnw.tex_res = 4;
  read_struct r = read_png(tmp / "s.png", -100, 3);
  ASSERT_EQ(r.ok, 1);
  EXPECT_EQ(r.dx_vis, 4);
  EXPECT_EQ(r.dy_vis, 4);
  EXPECT_EQ(r.dx_tot, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(texel_bytes(x, y, 4, 3), (std::vector<int>{x * 20, y * 20, 7}));
    }
}

TEST_F(ImageFiles, CanvasReadsUseA1024TexelStride) {
  const unsigned char px[] = {1, 2, 3, 4,  5,  6,
                              7, 8, 9, 10, 11, 12};  // 2 x 2 RGB, bottom row first
  ASSERT_EQ(PNGW_write_texels(tmp / "c.png", 2, 2, 3, px), "");
  read_struct r = read_png(tmp / "c.png", -101, 3);
  ASSERT_EQ(r.ok, 1);
  // The rows are packed in the file but 1024 texels apart in memory, so the second row starts at
  // byte 3072 and the texel right of the image keeps its marker.
  EXPECT_EQ(texel_bytes(1, 0, 1024, 3), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(texel_bytes(0, 1, 1024, 3), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(*texel(2, 0, 1024, 3), 0xEE);
}

// ---- compositing -------------------------------------------------------------------------------

TEST_F(ImageFiles, InstrumentsBlendOntoTheCanvasAtTheirSlot) {
  // Canvas texel (40, 80, 120, 100) everywhere.
  for (int i = 0; i < 1024 * 1024; ++i) {
    unsigned char* t = scratch_array + i * 4;
    t[0] = 40, t[1] = 80, t[2] = 120, t[3] = 100;
  }
  // A 4 x 2 instrument: opaque, half and fully transparent texels.
  const unsigned char px[] = {200, 100, 50, 255, 200, 100, 50, 128, 9, 9, 9, 0,   0,  0,  0,  255,
                              1,   2,   3,  255, 4,   5,   6,  255, 7, 8, 9, 255, 10, 11, 12, 1};
  ASSERT_EQ(PNGW_write_texels(tmp / "ins.png", 4, 2, 4, px), "");
  veh[0].ins_size[5] = 1.0f;
  veh[0].ins_x[5] = 102.0f;
  veh[0].ins_y[5] = 51.0f;
  // The reference 642 + 5 picks entry 5 of the instrument arrays set above. The position is the
  // instrument's centre: 102 - 4 / 2 = 100 and 51 - 2 / 2 = 50 give its lower-left texel.
  read_struct r = read_png(tmp / "ins.png", -102, 4, 0, 642 + 5);
  ASSERT_EQ(r.ok, 1);
  // Lower-left corner at (102 - 2, 51 - 1).
  struct {
    // Source and canvas are weighted by alpha / 256 and (256 - alpha) / 256, and each product is
    // cut to a whole number before the sum. Texel (101, 51) shows it: 4 x 255 / 256 gives 3 and 40
    // / 256 gives 0, so red is 3, where cutting the sum once would give 4.
    int x, y;
    std::vector<int> rgba;
  } expect[] = {
      {100, 50, {199, 99, 49, 255}},  // src x 255/256 + dst x 1/256, alphas summed to 255
      {101, 50, {120, 90, 85, 228}},  // 100 + 20, 50 + 40, 25 + 60; 100 + 128
      {102, 50, {40, 80, 120, 100}},  // alpha 0 leaves the canvas
      {103, 50, {0, 0, 0, 255}},      // 0 + 40/256 = 0
      {103, 51, {39, 79, 119, 101}},  // alpha 1: 10/256 + 40 x 255/256 = 0 + 39, ...
      {101, 51, {3, 4, 5, 255}},      // 4 x 255/256 + 40/256 = 3 + 0, ...
      {99, 50, {40, 80, 120, 100}},   // outside the instrument
      {100, 52, {40, 80, 120, 100}},
  };
  for (const auto& e : expect) {
    SCOPED_TRACE(std::to_string(e.x) + "," + std::to_string(e.y));
    EXPECT_EQ(texel_bytes(e.x, e.y, 1024, 4), e.rgba);
  }
}

TEST_F(ImageFiles, CompositesOutsideTheCanvasAreHeldToItsEdge) {
  std::memset(scratch_array, 0, IMAGE_AREA_BYTES);
  std::vector<unsigned char> px(8 * 2 * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 3] = 255;  // opaque red
  ASSERT_EQ(PNGW_write_texels(tmp / "edge.png", 8, 2, 4, px.data()), "");
  veh[0].ins_size[0] = 1.0f;
  veh[0].ins_x[0] = 1022.0f;  // columns 1018 .. 1025
  veh[0].ins_y[0] = 1.0f;     // rows 0 .. 1
  ASSERT_EQ(read_png(tmp / "edge.png", -102, 4, 0, 642).ok, 1);
  // Opaque red over black is 255 x 255 / 256 = 254, so this also shows that the last canvas column
  // was really blended.
  EXPECT_EQ(texel_bytes(1023, 0, 1024, 4), (std::vector<int>{254, 0, 0, 255}));
  EXPECT_EQ(texel_bytes(1017, 0, 1024, 4), (std::vector<int>{0, 0, 0, 0}));
  // Nothing wrapped into the start of the next row.
  EXPECT_EQ(texel_bytes(0, 1, 1024, 4), (std::vector<int>{0, 0, 0, 0}));
  // The image has two rows, so columns running off the end of row 1 would show up here, as those
  // of row 0 would at (0, 1).
  EXPECT_EQ(texel_bytes(0, 2, 1024, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ImageFiles, InterlacedPaletteOverlayBlendsAtTheOrigin) {
  for (int i = 0; i < 1024 * 1024; ++i) {
    unsigned char* t = scratch_array + i * 4;
    t[0] = 40, t[1] = 80, t[2] = 120, t[3] = 100;
  }
  png_write_struct im;
  im.width = 9;
  im.height = 5;
  im.color = PNGW_PALETTE;
  im.bit_depth = 2;
  im.interlaced = true;
  im.palette = {200, 100, 50, 1, 2, 3};
  im.palette_alpha = {255, 0};
  std::vector<uint16_t> idx(45);
  // Nine columns is an odd number, so alternating indices make a checkerboard: a shifted row or an
  // interlace pass put in the wrong place changes the texels that are compared.
  for (int i = 0; i < 45; ++i) idx[i] = uint16_t(i % 2);
  must_write(tmp / "pal.png", im, idx);
  read_struct r = read_png(tmp / "pal.png", -103, 4, 0, 0);
  ASSERT_EQ(r.ok, 1);
  for (int i = 0; i < 45; ++i) {
    SCOPED_TRACE(i);
    std::vector<int> want =
        i % 2 ? std::vector<int>{40, 80, 120, 100} : std::vector<int>{199, 99, 49, 255};
    EXPECT_EQ(texel_bytes(i % 9, i / 9, 1024, 4), want);
  }
  EXPECT_EQ(texel_bytes(9, 0, 1024, 4), (std::vector<int>{40, 80, 120, 100}));
}

TEST_F(ImageFiles, GreyAndRgbCompositesAreCopied) {
  std::memset(scratch_array, 0, IMAGE_AREA_BYTES);
  const unsigned char px[] = {10, 20, 30, 40, 50, 60};
  ASSERT_EQ(PNGW_write_texels(tmp / "rgb.png", 2, 1, 3, px), "");
  ASSERT_EQ(read_png(tmp / "rgb.png", -103, 3, 0, 0).ok, 1);
  // The exact values show a copy: blending at full alpha would have lost one from each, giving 39,
  // 49 and 59.
  EXPECT_EQ(texel_bytes(1, 0, 1024, 3), (std::vector<int>{40, 50, 60}));
}

// ---- file names and missing or broken files ----------------------------------------------------

TEST_F(ImageFiles, PathsTakeTheReadersExtensionAndResolveCase) {
  const unsigned char one[] = {77};
  ASSERT_EQ(PNGW_write_texels(tmp / "Panel.png", 1, 1, 1, one), "");
  std::filesystem::create_directories(tmp / "sub");
  ASSERT_EQ(PNGW_write_texels(tmp / "sub/deep.png", 1, 1, 1, one), "");
  TEST_write_file(tmp / "only.bmp", make_bmp({1, 1, {{0, 64, 128}}}));
  TEST_write_file(tmp / "Panel.bmp", make_bmp({1, 1, {{0, 64, 128}}}));

  struct {
    std::string request;
    int png, bmp;
  } cases[] = {
      {tmp / "Panel.png", 1, 1},
      {tmp / "Panel.bmp", 1, 1},     // a .bmp request finds the PNG of the same name
      {tmp / "PANEL.TGA", 1, 1},     // any extension is replaced; letter case is resolved
      {tmp / "sub:deep.png", 1, 0},  // suite separators
      {tmp / "only.png", 0, 1},
      {tmp / "missing.png", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    // Each request goes to both readers, which put their own extension on it, so one name can
    // succeed for PNG and fail for BMP. sub/deep exists as a PNG only, hence 1 and 0.
    EXPECT_EQ(read_png(c.request, -101, 1).ok, c.png);
    EXPECT_EQ(read_bmp(c.request, -101, 3).ok, c.bmp);
  }

  // A name of four characters or fewer is used as it is.
  const std::filesystem::path here = std::filesystem::current_path();
  // The whole path must be four characters or fewer, so the file has to be reached by a relative
  // name. "x.pn" is found only if it is left alone, as there is no "x.png". The folder belongs to
  // the whole process and is put back below; the checks between are EXPECTs, so a failed one
  // doesn't skip that.
  std::filesystem::current_path(tmp.path());
  std::filesystem::copy_file(tmp / "Panel.png", tmp / "x.pn");
  EXPECT_EQ(read_png("x.pn", -101, 1).ok, 1);
  EXPECT_EQ(read_png("x.p", -101, 1).ok, 0);
  std::filesystem::current_path(here);
}

// Small files are read into copies, which no mapping shows; the tests that watch a reader let
// go of its file have every file mapped while they run.
class map_every_file_class {
 public:
  // Setting the limit returns the old one, which the destructor puts back even when an ASSERT
  // leaves the test early. Copying is forbidden because each copy would restore the limit again at
  // its own end.
  map_every_file_class() : previous_(PLAT_set_map_copy_limit(0)) {}
  ~map_every_file_class() { PLAT_set_map_copy_limit(previous_); }
  map_every_file_class(const map_every_file_class&) = delete;
  map_every_file_class& operator=(const map_every_file_class&) = delete;

 private:
  size_t previous_;
};

TEST_F(ImageFiles, TooShortOrMissingPngIsQuietAndReleased) {
  map_every_file_class map_every_file;
  // Four bytes are fewer than the eight of a PNG signature. This is a quiet 0, unlike a file long
  // enough to be checked and found wrong, which is fatal.
  TEST_write_file(tmp / "tiny_fixture.png", std::string("\x89PNG", 4));
  EXPECT_EQ(read_png(tmp / "tiny_fixture.png", -101, 4).ok, 0);
  EXPECT_FALSE(file_is_mapped("tiny_fixture.png"));
  EXPECT_EQ(read_png(tmp / "absent.png", -101, 4).ok, 0);
}

using ImageFilesDeath = ImageFiles;

TEST_F(ImageFilesDeath, BrokenPngsAreFatalAndReleaseTheFile) {
  map_every_file_class map_every_file;
  const unsigned char px[64 * 4] = {1, 2, 3};
  png_write_struct im;
  im.width = 8;
  im.height = 8;
  im.color = PNGW_RGBA;
  std::vector<uint16_t> samples(px, px + sizeof px);
  std::vector<unsigned char> good;
  ASSERT_EQ(PNGW_encode(im, samples, &good), "");
  std::string bytes(good.begin(), good.end());
  const size_t idat = bytes.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // The chunk's length is the four bytes before its type, highest first. The casts to uint8_t
  // matter: a plain char of 0x80 or more may be negative and would smear ones over the upper bits.
  const uint32_t idat_len = uint32_t(uint8_t(bytes[idat - 4])) << 24 |
                            uint32_t(uint8_t(bytes[idat - 3])) << 16 |
                            uint32_t(uint8_t(bytes[idat - 2])) << 8 | uint8_t(bytes[idat - 1]);

  std::string bad_crc = bytes;
  // The type takes 4 bytes and the data idat_len, so this is the first byte of the chunk's CRC;
  // the data itself stays intact.
  bad_crc[idat + 4 + idat_len] ^= 0x55;
  std::string cut = bytes.substr(0, idat + 4 + idat_len / 2);
  std::string not_png = bytes;
  // Spoils the signature alone, so the file is long enough but must be refused by the signature
  // check.
  not_png[1] = 'Q';

  // The check below means something: a file this process maps is seen.
  {
    TEST_write_file(tmp / "probe_fixture.png", bytes);
    XMappedFile held(tmp / "probe_fixture.png", nullptr);
    ASSERT_TRUE(file_is_mapped("probe_fixture.png"));
  }

  struct {
    const char* file;
    std::string bytes;
    const char* alert;
  } cases[] = {
      {"bad_crc_fixture.png", bad_crc, "PNG error!\nIDAT: CRC error\n"},
      {"cut_fixture.png", cut, "PNG error!\nPNG Read Error, overran end of buffer!\n"},
      {"not_png_fixture.png", not_png,
       "PING-FILE ERROR!\nis_png=!png_sig_cmp\\(png_io_buf,0,8\\)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TEST_write_file(tmp / c.file, c.bytes);
    // The mapping list is searched for this name as part of a line, so each case has a file name
    // of its own.
    g_watched_name = c.file;
    // The statement runs in a child process, so the display set there does not reach later tests.
    // The pattern is a regular expression and asks for an order: the alert text, then the file
    // name, then the report that the mapping is already gone.
    EXPECT_DEATH(
        {
          MACIBM_set_alert_display(report_mapping);
          read_png(tmp / c.file, -100, 4);
        },
        std::string(c.alert) + ".*" + c.file + ".*MAPPING: released");
  }
}

// ---- scratch pass-through ----------------------------------------------------------------------

TEST_F(ImageFiles, ScratchPathsTakeTheBufferAsItIs) {
  scratch_dx = 640;
  scratch_dy = 480;
  // A low texture resolution, to show that the buffer is not scaled: 640 x 480 stays as it is and
  // the totals are rounded up to 1024 x 512.
  mnw.tex_res = 2;
  int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
  EXPECT_EQ(
      load_buf_into_scratch("scratch_array_radar", 1844, -100, &dx_vis, &dy_vis, &dx_tot, &dy_tot),
      1);
  EXPECT_EQ(dx_vis, 640);
  EXPECT_EQ(dy_vis, 480);
  EXPECT_EQ(dx_tot, 1024);
  EXPECT_EQ(dy_tot, 512);
  EXPECT_EQ(load_buf_into_scratch("Resources:scratch_array.png", 1844, -100, &dx_vis, &dy_vis,
                                  &dx_tot, &dy_tot),
            0);
}

// ---- BMP reading -------------------------------------------------------------------------------

TEST_F(ImageFiles, BmpRowsArePaddedAndColoursGammaCorrected) {
  // 3 x 2: rows of 9 bytes padded to 12.
  bmp_fixture_struct f{
      3,
      2,
      {{0, 64, 128}, {255, 0, 255}, {64, 128, 255}, {128, 128, 128}, {64, 0, 0}, {255, 255, 255}}};
  TEST_write_file(tmp / "p.bmp", make_bmp(f));
  // The texels now start at byte 138 instead of 54, so a reader that assumes the short header
  // would take header bytes for texels.
  f.info_size = 124;  // the header current image editors write
  TEST_write_file(tmp / "p124.bmp", make_bmp(f));

  for (const char* name : {"p.bmp", "p124.bmp"}) {
    SCOPED_TRACE(name);
    struct {
      // In the one-byte case the first texel is (0 + 64 + 128) / 3 = 64 and the fifth 64 / 3 = 21,
      // cut to a whole number. The colour cases turn 64 into 82 and 128 into 145, as for a PNG
      // without a gamma chunk.
      int bytes;
      std::vector<std::vector<int>> texels;  // bottom row first
    } cases[] = {
        {3,
         {{0, 82, 145},
          {255, 0, 255},
          {82, 145, 255},
          {145, 145, 145},
          {82, 0, 0},
          {255, 255, 255}}},
        // Magenta is transparent black in a 4-byte texture only.
        {4,
         {{0, 82, 145, 255},
          {0, 0, 0, 0},
          {82, 145, 255, 255},
          {145, 145, 145, 255},
          {82, 0, 0, 255},
          {255, 255, 255, 255}}},
        // One byte: the plain mean of the three, no gamma.
        {1, {{64}, {170}, {149}, {128}, {21}, {255}}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.bytes);
      std::memset(scratch_array, 0xEE, IMAGE_AREA_BYTES);
      read_struct r = read_bmp(tmp / name, -100, c.bytes);
      ASSERT_EQ(r.ok, 1);
      EXPECT_EQ(r.dx_tot, 4);
      EXPECT_EQ(r.dy_tot, 2);
      for (int i = 0; i < 6; ++i)
        EXPECT_EQ(texel_bytes(i % 3, i / 3, 4, c.bytes), c.texels[i]) << i;
      // The fourth texture column has no image texel, so neither the file's row padding nor
      // anything else may be written there.
      EXPECT_EQ(*texel(3, 0, 4, c.bytes), 0xEE);
    }
  }
}

TEST_F(ImageFiles, BmpCompositesAreCopiedAndClippedToTheCanvas) {
  std::memset(scratch_array, 0, IMAGE_AREA_BYTES);
  bmp_fixture_struct f{4, 1, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}}};
  TEST_write_file(tmp / "i.bmp", make_bmp(f));
  veh[0].ins_size[3] = 1.0f;
  // The left edge is 1 - 4 / 2 = -1, so three of the four texels fall on the canvas, in columns 0
  // to 2.
  veh[0].ins_x[3] = 1.0f;  // columns -1 .. 2
  veh[0].ins_y[3] = 0.5f;
  ASSERT_EQ(read_bmp(tmp / "i.bmp", -102, 4, 642 + 3).ok, 1);
  EXPECT_EQ(texel_bytes(0, 0, 1024, 4), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(texel_bytes(2, 0, 1024, 4), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(texel_bytes(3, 0, 1024, 4), (std::vector<int>{0, 0, 0, 0}));
  // The texel left of the canvas is dropped, not wrapped onto the row below's end.
  EXPECT_EQ(texel_bytes(1023, 0, 1024, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ImageFilesDeath, MalformedBmpsAreFatalWithoutReadingPastTheFile) {
  bmp_fixture_struct ok{2, 2, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}};
  // Changes one field of a copy of the good image and builds the file from it, so each case
  // differs from a readable BMP in that respect.
  auto variant = [&](auto change) {
    bmp_fixture_struct f = ok;
    change(f);
    return make_bmp(f);
  };
  // 54 header bytes and two rows of 8 make 70. Cutting at 53 leaves the headers one byte short;
  // cutting one byte off the end takes just a padding byte, and even that must be refused.
  const std::string full = make_bmp(ok);
  const char* size_msg = "Trying to create a texture either less than 1 or greater than 1024!";
  struct {
    const char* name;
    std::string bytes;
    std::string alert;
  } cases[] = {
      {"header cut", full.substr(0, 53), "Bitmap file is cut short!\n\n\n.*hdr"},
      {"rows cut", full.substr(0, full.size() - 1), "Bitmap file is cut short!"},
      {"wrong type", variant([](auto& f) { f.type = 0x4142; }),
       "Trying to read a texture bitmap that is not a bitmap\n\n\n"},
      {"too wide", variant([](auto& f) { f.width = 1025; }), "Bitmap too wide! \\(max is 1024\\)"},
      {"too tall", variant([](auto& f) { f.height = 1025; }), "Bitmap too tall! \\(max is 1024\\)"},
      {"8-bit", variant([](auto& f) { f.bits = 8; }),
       "Wrong bitmap color depth for texture!\nWe need 24-bit color.\n"},
      {"compressed", variant([](auto& f) { f.compression = 1; }), "Bitmap is compressed!"},
      {"top-down", variant([](auto& f) { f.height = -2; }), size_msg},
      {"zero wide", variant([](auto& f) { f.width = 0; }), size_msg},
      // A claimed 1024 x 1024 image in a file of a few bytes.
      {"huge claim",
       variant([](auto& f) { f.width = 1024, f.height = 1024, f.rgb.clear(); }).substr(0, 60),
       "Bitmap file is cut short!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp / "hdr.bmp";
    TEST_write_file(path, c.bytes);
    EXPECT_DEATH(read_bmp(path, -100, 4), c.alert);
  }
}

// ---- BMP writing -------------------------------------------------------------------------------

TEST_F(ImageFiles, WrittenBmpHasTheStandardLayout) {
  // 2 x 2, bottom row first: rows of 6 bytes padded to 8.
  const unsigned char px[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::memcpy(scratch_array, px, sizeof px);
  // The extension is replaced on writing as well: the request says .xyz and the file appears as
  // shot.bmp.
  ASSERT_EQ(write_bmp_to_disk(tmp / "shot.xyz", 2, 2), 1);
  const std::string file = TEST_read_file(tmp / "shot.bmp");
  // The size field is 0x46 = 70, that is 54 + 2 x 8, and the texel offset 0x36 = 54. The 24 zero
  // bytes run from the compression field to the end of the header. Explicit lengths keep the zero
  // bytes in the literals, and the texels come out blue first with two bytes of padding per row.
  const std::string expect =
      std::string("BM") + std::string("\x46\0\0\0", 4) + std::string(4, '\0') +
      std::string("\x36\0\0\0", 4) + std::string("\x28\0\0\0", 4) + std::string("\2\0\0\0", 4) +
      std::string("\2\0\0\0", 4) + std::string("\1\0\x18\0", 4) + std::string(24, '\0') +
      std::string("\3\2\1\6\5\4\0\0\x09\x08\x07\x0c\x0b\x0a\0\0", 16);
  EXPECT_EQ(file, expect);
  // The buffer is not touched.
  EXPECT_EQ(std::memcmp(scratch_array, px, sizeof px), 0);

  ASSERT_EQ(write_bmp_to_disk(tmp / "big.bmp", 1024, 768), 1);
  // 1024 x 3 = 3072 is already a multiple of four, so there is no padding: 3072 x 768 + 54 =
  // 2359350.
  EXPECT_EQ(std::filesystem::file_size(tmp / "big.bmp"), 2359350u);
}

TEST_F(ImageFiles, WrittenBmpReadsBackThroughGamma) {
  const int levels[] = {0, 64, 128, 255};
  // The writer stores the values as they are and the BMP reader corrects them, so a round trip is
  // not the identity: 64 comes back as 82 and 128 as 145.
  const int gamma[] = {0, 82, 145, 255};
  // 5 x 3 texels, channels cycling through the four levels.
  for (int i = 0; i < 45; ++i) scratch_array[i] = static_cast<unsigned char>(levels[i % 4]);
  ASSERT_EQ(write_bmp_to_disk(tmp / "rt.bmp", 5, 3), 1);
  std::memset(scratch_array, 0xEE, IMAGE_AREA_BYTES);
  read_struct r = read_bmp(tmp / "rt.bmp", -101, 3);
  ASSERT_EQ(r.ok, 1);
  EXPECT_EQ(r.dx_vis, 5);
  EXPECT_EQ(r.dy_vis, 3);
  for (int i = 0; i < 45; ++i) {
    const int t = i / 3, c = i % 3;
    // The writer takes its texels packed at the image's own width of 5, while this canvas read
    // spreads the rows 1024 texels apart, so the position is worked out again from the texel
    // number.
    EXPECT_EQ(*(texel(t % 5, t / 5, 1024, 3) + c), gamma[i % 4]) << i;
  }
}

TEST_F(ImageFiles, FailedBmpSavesReportAndLeaveNoFile) {
  alert_recorder_class rec;
  std::memset(scratch_array, 9, 12);
  // A file from an earlier save, which each failed save below must leave with its contents
  // unchanged.
  TEST_write_file(tmp / "old.bmp", "old");

  EXPECT_EQ(write_bmp_to_disk(tmp / "no_such_folder:shot.bmp", 2, 2), 0);
  ASSERT_EQ(rec.alerts().size(), 1u);
  EXPECT_EQ(rec.alerts()[0].type, ALERT_WARN);
  // The alert names the resolved path, with the colon turned into a slash, and the missing folder
  // is not created.
  EXPECT_EQ(rec.alerts()[0].lines[1], tmp / "no_such_folder/shot.bmp");
  EXPECT_FALSE(std::filesystem::exists(tmp / "no_such_folder"));

  for (plat_save_fault_enum fault : {PLAT_FAULT_WRITE, PLAT_FAULT_FLUSH, PLAT_FAULT_RENAME}) {
    SCOPED_TRACE(fault);
    rec.clear();
    PLAT_set_save_fault(fault);
    EXPECT_EQ(write_bmp_to_disk(tmp / "old.bmp", 2, 2), 0);
    // Cleared before the checks, so that the fault affects this one save alone.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    EXPECT_EQ(rec.alerts().size(), 1u);
    EXPECT_EQ(TEST_read_file(tmp / "old.bmp"), "old");
  }

  // Sizes the buffer cannot hold save nothing.
  const int sizes[][2] = {{0, 2}, {2, -1}, {2048, 1024}};
  for (const auto& size : sizes) {
    rec.clear();
    EXPECT_EQ(write_bmp_to_disk(tmp / "odd.bmp", size[0], size[1]), 0);
    EXPECT_EQ(rec.alerts().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(tmp / "odd.bmp"));
  }
  EXPECT_EQ(std::filesystem::directory_iterator(tmp.path())->path().filename(), "old.bmp");
}

// ---- the PNG writer's own refusals -------------------------------------------------------------

TEST(PngWriter, RefusesImagesItCannotEncode) {
  // The cases share this folder and one file name, so a file left by any of them would fail the
  // check at its end.
  temp_folder_class tmp;
  struct {
    const char* name;
    int color, depth, width;
    // Count and value of the samples, all alike. Two RGBA texels need 8 samples, so 7 are too few;
    // 4 is above the 2-bit maximum of 3; and index 1 is past the palette, which has a single
    // entry.
    size_t samples;
    uint16_t value;
  } cases[] = {
      {"RGB at 4 bits", PNGW_RGB, 4, 2, 6, 1},
      {"palette at 16 bits", PNGW_PALETTE, 16, 2, 2, 0},
      {"grey at 3 bits", PNGW_GREY, 3, 2, 2, 0},
      {"sample above the depth", PNGW_GREY, 2, 2, 2, 4},
      {"index beyond the palette", PNGW_PALETTE, 8, 2, 2, 1},
      {"too few samples", PNGW_RGBA, 8, 2, 7, 0},
      {"no width", PNGW_GREY, 8, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    png_write_struct im;
    im.width = c.width;
    im.height = 1;
    im.color = c.color;
    im.bit_depth = c.depth;
    im.palette = {1, 2, 3};
    EXPECT_NE(PNGW_write(tmp / "x.png", im, std::vector<uint16_t>(c.samples, c.value)), "");
    EXPECT_FALSE(std::filesystem::exists(tmp / "x.png"));
  }
}

}  // namespace
