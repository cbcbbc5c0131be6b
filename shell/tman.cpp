// The texture manager: loading, the level chain, binding with its per-unit cache, unloading.
//
// Every image passes through the one scratch buffer: a reader lays it out there with the
// texture's power-of-two row stride, the smaller mipmap levels are built over it in place, and
// each level is uploaded straight from it. Texture names are the reference numbers themselves.
#include "shell/tman.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "shell/about_text.h"
#include "shell/image_files.h"
#include "shell/ogl_draw.h"
#include "shell/showinit.h"
#include "shell/tex_scale.h"

// The manager is constructed before its path table and destroyed after it.
tman_class tman;
std::unordered_map<std::string, int> tex_hash;

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace {

const char* const TMAN_FILE = "tman";

// Video memory of a mipmapped texture: the whole chain adds about a third; the single-precision
// factor is kept so the estimate matches what the programs always reported.
const float MIP_VRAM_FACTOR = 1.4f;

using active_texture_fn = void (*)(GLenum);

std::string lower_case(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool in_table(const std::vector<ref_dat_struct>& table, int ref) {
  return ref >= 0 && ref < static_cast<int>(table.size());
}

// What a reference outside the table reads as.
const ref_dat_struct& empty_slot() {
  static const ref_dat_struct empty;
  return empty;
}

// Every program shows the progress line for its own spacing of references.
bool progress_line_due(int ref) {
  switch (app_program) {
    case PROG_GEOWEAVE: return ref % 2 == 0;
    case PROG_HULLCRAFT: return ref % 5 == 0;
    case PROG_METEODESK:
    case PROG_CAMBREL: return true;
    default: return ref % 8 == 0;
  }
}

bool is_pow2(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Texture-environment combine set-up of one bind_ref mode. Sources and operands not listed
// are left as they were: the function never reads them.
struct combine_setup_struct {
  bool white;  // environment colour (1, 1, 1, 1) as the constant
  GLint rgb_fn;
  int rgb_args;
  GLint rgb_src[3];
  GLint rgb_op[3];
  GLint alpha_fn;
  int alpha_args;
  GLint alpha_src[2];
};

const combine_setup_struct COMBINE_SETUPS[9] = {
    // 1: add
    {false, GL_ADD, 2, {GL_PREVIOUS, GL_TEXTURE, 0}, {GL_SRC_COLOR, GL_SRC_COLOR, 0}, GL_ADD, 2,
     {GL_PREVIOUS, GL_TEXTURE}},
    // 2: texture colour, alpha texture - primary
    {false, GL_REPLACE, 1, {GL_TEXTURE, 0, 0}, {GL_SRC_COLOR, 0, 0}, GL_SUBTRACT, 2,
     {GL_TEXTURE, GL_PRIMARY_COLOR}},
    // 3: fade from the texture to the previous colour by the previous alpha
    {true, GL_INTERPOLATE, 3, {GL_PREVIOUS, GL_TEXTURE, GL_PREVIOUS},
     {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA}, GL_REPLACE, 1, {GL_CONSTANT, 0}},
    // 4
    {false, GL_MODULATE, 2, {GL_PREVIOUS, GL_PRIMARY_COLOR, 0}, {GL_SRC_COLOR, GL_SRC_COLOR, 0},
     GL_REPLACE, 1, {GL_PREVIOUS, 0}},
    // 5
    {true, GL_MODULATE, 2, {GL_PREVIOUS, GL_PRIMARY_COLOR, 0}, {GL_SRC_COLOR, GL_SRC_COLOR, 0},
     GL_REPLACE, 1, {GL_TEXTURE, 0}},
    // 6
    {false, GL_REPLACE, 1, {GL_PREVIOUS, 0, 0}, {GL_SRC_COLOR, 0, 0}, GL_REPLACE, 1,
     {GL_PREVIOUS, 0}},
    // 7
    {true, GL_REPLACE, 1, {GL_PREVIOUS, 0, 0}, {GL_SRC_COLOR, 0, 0}, GL_REPLACE, 1,
     {GL_CONSTANT, 0}},
    // 8
    {true, GL_MODULATE, 2, {GL_PREVIOUS, GL_TEXTURE, 0}, {GL_SRC_COLOR, GL_SRC_COLOR, 0},
     GL_REPLACE, 1, {GL_CONSTANT, 0}},
    // 9: the texture's alpha as grey
    {true, GL_REPLACE, 1, {GL_TEXTURE, 0, 0}, {GL_SRC_ALPHA, 0, 0}, GL_REPLACE, 1,
     {GL_CONSTANT, 0}},
};

const GLenum RGB_SRC_PARAM[3] = {GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB};
const GLenum RGB_OP_PARAM[3] = {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB};
const GLenum ALPHA_SRC_PARAM[2] = {GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA};
const GLenum ALPHA_OP_PARAM[2] = {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA};

// One load's texture, for the level callback.
struct level_upload_struct {
  tman_class* manager;
  int ref;
  GLint internal_format;
  GLenum format;
  int can_sub_image;
  int wrap;
  int nearest;
  int mipmap;
  float anisotropy;
  const std::string* file_path;
};

void upload_level(void* context, int level, int dx, int dy) {
  const level_upload_struct& up = *static_cast<const level_upload_struct*>(context);
  if (!is_pow2(dx) || !is_pow2(dy)) {
    __MACIBM_alert(0, "load_tex: Trying to read a texture that is not a power of 2!",
                   *up.file_path, "", "", ALERT_FATAL, TMAN_FILE, __LINE__);
  }
  check_dxy(dx, *up.file_path);
  check_dxy(dy, *up.file_path);

  // The background is drawn by every progress screen. Written in place, it would have to wait
  // until the rasteriser has drawn every screen still queued; a fresh texture object under the
  // same name takes the new image at once, and the queued screens keep the old one.
  const bool fresh = up.can_sub_image && level == 0 && up.ref == TEX_REF_BACKGROUND;
  if (fresh) up.manager->forget_texture_object(up.ref);
  up.manager->bind_ref(up.ref, 0, 0);
  if (up.can_sub_image && !fresh) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, dx, dy, up.format, GL_UNSIGNED_BYTE, scratch_array);
  } else {
    glTexImage2D(GL_TEXTURE_2D, level, up.internal_format, dx, dy, 0, up.format,
                 GL_UNSIGNED_BYTE, scratch_array);
  }
  if (level > 0) return;

  GLint wrap = GL_REPEAT;
  if (!up.wrap) wrap = tex_clamp_avail ? GL_CLAMP_TO_EDGE : GL_CLAMP;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // A driver without anisotropic filtering reports none; setting it there is an error.
  if (ren.max_iso >= 1.0f) {
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, up.anisotropy);
  }
  if (up.nearest) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    up.mipmap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  }
}

// Rows from the first in which every texel's alpha is full; every row of an image without alpha.
int tm_opaque_rows(const unsigned char* texels, int bytes, int dx, int dy) {
  if (bytes != 4) return bytes == 3 ? dy : 0;
  for (int r = 0; r < dy; ++r) {
    const unsigned char* row = texels + static_cast<size_t>(r) * static_cast<size_t>(dx) * 4;
    for (int c = 0; c < dx; ++c)
      if (row[static_cast<size_t>(c) * 4 + 3] != 255) return r;
  }
  return dy;
}

// Linear filtering mixes a texel into fragments up to a texel away; one more texel covers the
// rounding of positions.
constexpr int kShowMargin = 2;

// ref_dat_struct::show_cells of an RGBA image of dx x dy texels.
std::vector<unsigned char> tm_show_cells(const unsigned char* texels, int dx, int dy) {
  const int cols = (dx + TMAN_SHOW_CELL - 1) / TMAN_SHOW_CELL;
  const int rows = (dy + TMAN_SHOW_CELL - 1) / TMAN_SHOW_CELL;
  std::vector<unsigned char> cells(static_cast<size_t>(cols) * rows, 0);
  for (int y = 0; y < dy; ++y) {
    const unsigned char* row = texels + static_cast<size_t>(y) * static_cast<size_t>(dx) * 4;
    const int cy0 = std::max(0, y - kShowMargin) / TMAN_SHOW_CELL;
    const int cy1 = std::min(dy - 1, y + kShowMargin) / TMAN_SHOW_CELL;
    for (int x = 0; x < dx; ++x) {
      if (row[static_cast<size_t>(x) * 4 + 3] == 0) continue;
      const int cx0 = std::max(0, x - kShowMargin) / TMAN_SHOW_CELL;
      const int cx1 = std::min(dx - 1, x + kShowMargin) / TMAN_SHOW_CELL;
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) cells[static_cast<size_t>(cy) * cols + cx] = 1;
    }
  }
  return cells;
}

}  // namespace

// ---- levels ---------------------------------------------------------------------------------

void TMAN_shrink_level(unsigned char* image, int bytes, int old_dx, int old_dy, int new_dx,
                       int new_dy) {
  const int step_x = old_dx > new_dx ? 2 : 1;
  const int step_y = old_dy > new_dy ? 2 : 1;
  const int shift = (step_x == 2) + (step_y == 2);
  if (shift == 0) return;

  if (bytes == 4 && shift == 2) {
    // The common case of every square texture, kept free of the general loop's bookkeeping.
    for (int j = 0; j < new_dy; ++j) {
      const unsigned char* row0 = image + static_cast<size_t>(2 * j) * old_dx * 4;
      const unsigned char* row1 = row0 + static_cast<size_t>(old_dx) * 4;
      unsigned char* out = image + static_cast<size_t>(j) * new_dx * 4;
      for (int i = 0; i < new_dx; ++i) {
        const unsigned char* a = row0 + 8 * i;
        const unsigned char* b = row1 + 8 * i;
        unsigned sum[4];
        for (int k = 0; k < 4; ++k) sum[k] = a[k] + a[k + 4] + b[k] + b[k + 4];
        for (int k = 0; k < 4; ++k) out[4 * i + k] = static_cast<unsigned char>(sum[k] >> 2);
      }
    }
    return;
  }

  for (int j = 0; j < new_dy; ++j) {
    for (int i = 0; i < new_dx; ++i) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < step_y; ++sy) {
        const int y = std::min(j * step_y + sy, old_dy - 1);
        for (int sx = 0; sx < step_x; ++sx) {
          const int x = std::min(i * step_x + sx, old_dx - 1);
          const unsigned char* src = image + (static_cast<size_t>(y) * old_dx + x) * bytes;
          for (int k = 0; k < bytes; ++k) sum[k] += src[k];
        }
      }
      unsigned char* out = image + (static_cast<size_t>(j) * new_dx + i) * bytes;
      for (int k = 0; k < bytes; ++k) out[k] = static_cast<unsigned char>(sum[k] >> shift);
    }
  }
}

// The 5 x 5 neighbourhood is summed with sliding windows: per column over the five rows around
// the current row, then along the row over five columns. Only texels with alpha are summed and
// only texels without alpha are written, so the pass can run in place.
void TMAN_clean_edge(unsigned char* image, int dx, int dy) {
  if (dx < 1 || dy < 1) return;
  const size_t texels = static_cast<size_t>(dx) * dy;
  bool any_clear = false, any_visible = false;
  for (size_t t = 0; t < texels && !(any_clear && any_visible); ++t) {
    if (image[4 * t + 3] == 0) {
      any_clear = true;
    } else {
      any_visible = true;
    }
  }
  if (!any_clear || !any_visible) return;

  // Per column: red, green, blue sums and the count of visible texels.
  std::vector<int> col(static_cast<size_t>(dx) * 4, 0);
  auto add_row = [&](int y, int sign) {
    const unsigned char* p = image + static_cast<size_t>(y) * dx * 4;
    for (int x = 0; x < dx; ++x, p += 4) {
      if (p[3] == 0) continue;
      int* c = &col[static_cast<size_t>(x) * 4];
      c[0] += sign * p[0];
      c[1] += sign * p[1];
      c[2] += sign * p[2];
      c[3] += sign;
    }
  };
  for (int y = 0; y <= 2 && y < dy; ++y) add_row(y, 1);

  for (int j = 0; j < dy; ++j) {
    if (j > 0) {
      if (j + 2 < dy) add_row(j + 2, 1);
      if (j - 3 >= 0) add_row(j - 3, -1);
    }
    unsigned char* row = image + static_cast<size_t>(j) * dx * 4;
    bool row_has_clear = false;
    for (int x = 0; x < dx; ++x) {
      if (row[4 * x + 3] == 0) {
        row_has_clear = true;
        break;
      }
    }
    if (!row_has_clear) continue;

    int win[4] = {0, 0, 0, 0};
    for (int x = 0; x <= 2 && x < dx; ++x) {
      for (int k = 0; k < 4; ++k) win[k] += col[static_cast<size_t>(x) * 4 + k];
    }
    for (int i = 0; i < dx; ++i) {
      if (i > 0) {
        if (i + 2 < dx) {
          for (int k = 0; k < 4; ++k) win[k] += col[static_cast<size_t>(i + 2) * 4 + k];
        }
        if (i - 3 >= 0) {
          for (int k = 0; k < 4; ++k) win[k] -= col[static_cast<size_t>(i - 3) * 4 + k];
        }
      }
      unsigned char* p = row + 4 * i;
      if (p[3] != 0 || win[3] == 0) continue;
      p[0] = static_cast<unsigned char>(win[0] / win[3]);
      p[1] = static_cast<unsigned char>(win[1] / win[3]);
      p[2] = static_cast<unsigned char>(win[2] / win[3]);
    }
  }
}

void TMAN_build_levels(unsigned char* image, int bytes, int dx, int dy, int mipmap,
                       int clean_edge, tman_level_fn level_fn, void* context) {
  for (int level = 0;; ++level) {
    if (level > 0) {
      const int new_dx = std::clamp(dx / 2, 1, TEX_SIDE_MAX);
      const int new_dy = std::clamp(dy / 2, 1, TEX_SIDE_MAX);
      TMAN_shrink_level(image, bytes, dx, dy, new_dx, new_dy);
      dx = new_dx;
      dy = new_dy;
    }
    if (clean_edge && bytes == 4) TMAN_clean_edge(image, dx, dy);
    if (level_fn) level_fn(context, level, dx, dy);
    if (!mipmap || (dx <= 1 && dy <= 1)) break;
  }
}

// ---- loading --------------------------------------------------------------------------------

namespace {
bool g_sizes_only = false;
}  // namespace

void TMAN_set_sizes_only(bool on) { g_sizes_only = on; }
bool TMAN_sizes_only() { return g_sizes_only; }

int tman_class::allocate_ref() {
  const int size = static_cast<int>(ref_dat.size());
  int ref = std::max(size, TMAN_ALLOC_REF);
  for (int r = TMAN_ALLOC_REF; r < size; ++r) {
    if (ref_dat[r].tex_vram == 0) ref = r;
  }
  return ref;
}

int tman_class::claim_ref(const std::string& name, int dx, int dy, int tex_mode) {
  const int ref = allocate_ref();
  if (ref >= static_cast<int>(ref_dat.size())) ref_dat.resize(static_cast<size_t>(ref) + 1);
  const int bytes = tex_mode == GL_ALPHA ? 1 : tex_mode == GL_RGB ? 3 : 4;
  dx = std::max(dx, 1);
  dy = std::max(dy, 1);
  ref_dat_struct& slot = ref_dat[ref];
  slot.hard_path = name;
  slot.load_type = LOAD_TEXTURE;
  slot.ogl_num = ref;
  slot.tex_dx_vis = slot.tex_dx_tot = static_cast<float>(dx);
  slot.tex_dy_vis = slot.tex_dy_tot = static_cast<float>(dy);
  slot.tex_mode = tex_mode;
  // Never 0: that would mark the slot free.
  slot.tex_vram = static_cast<int>(std::min<int64_t>(int64_t{dx} * dy * bytes, INT_MAX));
  return ref;
}

int tman_class::load_texture(int require_tex, int load_type, int manual_ref, int filter_type,
                             const std::string& hard_path) {
  if (load_type == LOAD_TEXTURE && manual_ref == TMAN_ALLOC_REF && !is_scratch(hard_path)) {
    auto found = tex_hash.find(hard_path);
    if (found != tex_hash.end()) return found->second;
  }

  check_load_type(load_type, hard_path);
  check_manual_ref(manual_ref, hard_path);
  check_filter_type(filter_type, hard_path);

  GLenum format = GL_RGB;
  unsigned char bytes = 3;
  int depth_change_ok = 0;
  switch (filter_type) {
    case FILTER_ALPHA_MIP:
    case FILTER_ALPHA:
      format = GL_ALPHA;
      bytes = 1;
      break;
    case FILTER_RGBA_MIP:
    case FILTER_RGBA:
      format = GL_RGBA;
      bytes = 4;
      break;
    case FILTER_FILE_CLAMP:
    case FILTER_FILE_MIP:
    case FILTER_FILE:
      format = GL_RGBA;
      bytes = 4;
      depth_change_ok = 1;
      break;
    default: break;
  }

  const bool path_is_full =
      hard_path.size() >= app_path.size() &&
      lower_case(hard_path.substr(0, app_path.size())) == lower_case(app_path);
  const std::string file_path = path_is_full ? hard_path : bmp_path + hard_path;

  int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
  int data_src = 0;
  if (load_buf_into_scratch(hard_path, manual_ref, load_type, &dx_vis, &dy_vis, &dx_tot,
                            &dy_tot)) {
    data_src = DATA_SRC_SCRATCH;
  } else if (load_png_into_scratch(file_path, manual_ref, load_type, bytes, depth_change_ok,
                                   &dx_vis, &dy_vis, &dx_tot, &dy_tot)) {
    data_src = DATA_SRC_PNG;
  } else if (load_bmp_into_scratch(file_path, manual_ref, load_type, bytes, filter_type,
                                   &dx_vis, &dy_vis, &dx_tot, &dy_tot)) {
    data_src = DATA_SRC_BMP;
  }

  if (data_src == 0) {
    if (!require_tex) return 0;
    __MACIBM_alert(0, "Trying to load a texture that you do not have!",
                   "This smacks of a mis-installed copy of Aviorna!",
                   std::string("Get a new download from ") + ABOUT_VERSION_SERVER +
                       ". The missing file is:",
                   file_path, ALERT_FATAL, TMAN_FILE, __LINE__);
    return 0;
  }

  if (manual_ref == TMAN_SIZE_REF) {
    if (ref_dat.empty()) ref_dat.resize(1);
    ref_dat[0].tex_dx_vis = static_cast<float>(dx_vis);
    ref_dat[0].tex_dy_vis = static_cast<float>(dy_vis);
  }
  if (load_type != LOAD_TEXTURE) return 1;

  if (depth_change_ok) format = bytes == 4 ? GL_RGBA : GL_RGB;

  const int clean_edge = bytes == 4 && data_src != DATA_SRC_SCRATCH;
  const int wrap =
      !(manual_ref == WTEX_REF_SKIDS || manual_ref == TEX_REF_LANDING_LIGHT || manual_ref == 333 ||
        manual_ref == TEX_REF_PANEL_COPY || manual_ref == TEX_REF_COCKPIT_MASK ||
        (manual_ref >= TEX_REF_INS_FIRST && manual_ref <= TEX_REF_INS_LAST) ||
        hard_path.compare(0, 5, "earth") == 0 || filter_type == FILTER_FILE_CLAMP);
  const int nearest = manual_ref == UI_TEXTURE_REF || manual_ref == GEO_REF_LEGACY ||
                      manual_ref == GEO_REF_LEGACY + 1 ||
                      (manual_ref == TEX_REF_BACKGROUND && mnw.xy_scale < 1.01f);
  const int mipmap = filter_type == FILTER_FILE_CLAMP || filter_type == FILTER_FILE_MIP ||
                     filter_type == FILTER_ALPHA_MIP || filter_type == FILTER_RGBA_MIP ||
                     filter_type == FILTER_RGB_MIP;
  // Anisotropic filtering chooses among a texture's levels; a single-level texture (the runway
  // and taxiway art) gets none. A software rasteriser would otherwise average a pixel's whole
  // footprint at full size: a tiled taxiway seen along the ground costs thousands of texel reads
  // a pixel and a frame takes seconds.
  // The sea's frames get none either. The sea is one plane tiled every 200 m out to the horizon,
  // seen from a deck or a float a few metres above it: towards the horizon a pixel's footprint
  // stretches to kilometres along the view, and Mesa's software filter walks all of it at the
  // level it picks. Within a few kilometres that level is past the frame's last (128 texels, 8
  // levels), and the walk covers every repeat under the pixel, thousands of texel reads a pixel
  // at the horizon's rows: frames of seconds from a carrier's deck, minutes from the water. Even
  // nearer, every stretched footprint costs it a dozen reads where the plain filter takes one.
  // Filtered plainly the far sea turns to the frame's mean colour sooner, which it is anyway
  // once a pixel spans many repeats.
  const bool sea = manual_ref >= WTEX_REF_SEA && manual_ref <= WTEX_REF_SEA_LAST;
  const float anisotropy =
      (manual_ref >= 1 && manual_ref <= 241 && mipmap && !sea) ? ren.max_iso : 1.0f;

  const int ref = manual_ref == TMAN_ALLOC_REF ? allocate_ref() : manual_ref;
  if (ref == TMAN_SIZE_REF) {
    char line[64];
    std::snprintf(line, sizeof line, "ref=%6.0f, tex=%6.0f", static_cast<double>(ref),
                  static_cast<double>(ref));
    __MACIBM_alert(0, "Trying to bind a null ref!", line, "", hard_path, ALERT_FATAL, TMAN_FILE,
                   __LINE__);
    return 0;
  }
  if (ref >= static_cast<int>(ref_dat.size())) ref_dat.resize(static_cast<size_t>(ref) + 1);
  ref_dat_struct& slot = ref_dat[ref];

  const int can_sub_image = slot.load_type == LOAD_TEXTURE &&
                            slot.tex_mode == static_cast<int>(format) &&
                            slot.tex_dx_tot == static_cast<float>(dx_tot) &&
                            slot.tex_dy_tot == static_cast<float>(dy_tot) && !mipmap;

  // Only drop the old path's entry when it still names this slot: another reference may have
  // loaded the same path since, and its sharing must survive.
  auto old_entry = tex_hash.find(slot.hard_path);
  if (old_entry != tex_hash.end() && old_entry->second == ref) tex_hash.erase(old_entry);
  tex_hash[hard_path] = ref;

  const int texel_bytes = dx_tot * dy_tot * bytes;
  slot.hard_path = hard_path;
  slot.load_type = LOAD_TEXTURE;
  slot.ogl_num = ref;
  slot.tex_dx_vis = static_cast<float>(dx_vis);
  slot.tex_dy_vis = static_cast<float>(dy_vis);
  slot.tex_dx_tot = static_cast<float>(dx_tot);
  slot.tex_dy_tot = static_cast<float>(dy_tot);
  slot.tex_mode = static_cast<int>(format);
  slot.tex_vram = mipmap ? static_cast<int>(static_cast<float>(texel_bytes) * MIP_VRAM_FACTOR)
                         : texel_bytes;

  slot.opaque_rows = 0;
  slot.anisotropy = anisotropy;
  slot.show_cells.clear();
  if (g_sizes_only) return ref;
  if (ref == TEX_REF_BACKGROUND && scratch_array)
    slot.opaque_rows = tm_opaque_rows(scratch_array, bytes, dx_tot, dy_tot);
  // Instrument layers are mostly clear texels round a needle or a ring; the panel shades only
  // the parts that can show. A mipmapped image mixes texels from further away, so it is left out.
  if (ref >= TEX_REF_INS_FIRST && ref <= TEX_REF_INS_LAST && bytes == 4 && !mipmap &&
      scratch_array)
    slot.show_cells = tm_show_cells(scratch_array, dx_tot, dy_tot);

  if (data_src != DATA_SRC_SCRATCH && ref != UI_TEXTURE_REF && ref != TEX_REF_TWO_BYTE_GLYPHS &&
      ref != TEX_REF_BACKGROUND && ref != TMAN_BLANK_REF && progress_line_due(ref)) {
    const std::string shown = path_is_full ? hard_path.substr(app_path.size()) : hard_path;
    MACIBM_showinit("Loading bitmap " + shown + ".");
  }

  GLint internal_format = static_cast<GLint>(format);
  if (mnw.col_res_now == 16) {
    if (format == GL_RGB) internal_format = GL_RGB5;
    if (format == GL_RGBA && ref == TEX_REF_PANEL_COPY) internal_format = GL_RGB5_A1;
  }

  level_upload_struct up{this,   ref,     internal_format, format,     can_sub_image,
                         wrap,   nearest, mipmap,          anisotropy, &file_path};
  TMAN_build_levels(scratch_array, bytes, dx_tot, dy_tot, mipmap, clean_edge, upload_level, &up);
  // The background's drawing shades only the texels that can show; it learns which from every
  // image that goes up under its reference.
  if (ref == TEX_REF_BACKGROUND) {
    const bool known = bytes == 4 && dx_tot == OGL_BACKGROUND_SIDE && dy_tot == OGL_BACKGROUND_SIDE;
    OGL_note_background_alpha(known ? scratch_array : nullptr, known);
  }
  return ref;
}

// ---- binding --------------------------------------------------------------------------------

void tman_class::set_env(int mode, int tex_mode) {
  if (mode < TEX_MODE_ADD || mode > TEX_MODE_TEX_ALPHA_GREY) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    return;
  }
  // Without combiners the special modes are no GL modes at all: adding falls back to GL's own
  // add where there is one, everything else to plain modulation.
  if (!combine_avail) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
              mode == TEX_MODE_ADD && add_env_avail ? GL_ADD : GL_MODULATE);
    return;
  }
  if (mode == TEX_MODE_ADD && tex_mode != GL_RGBA) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    return;
  }
  const combine_setup_struct& c = COMBINE_SETUPS[mode - 1];
  if (c.white) {
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, white);
  }
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, c.rgb_fn);
  for (int a = 0; a < c.rgb_args; ++a) {
    glTexEnvi(GL_TEXTURE_ENV, RGB_SRC_PARAM[a], c.rgb_src[a]);
    glTexEnvi(GL_TEXTURE_ENV, RGB_OP_PARAM[a], c.rgb_op[a]);
  }
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, c.alpha_fn);
  for (int a = 0; a < c.alpha_args; ++a) {
    glTexEnvi(GL_TEXTURE_ENV, ALPHA_SRC_PARAM[a], c.alpha_src[a]);
    glTexEnvi(GL_TEXTURE_ENV, ALPHA_OP_PARAM[a], GL_SRC_ALPHA);
  }
  glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 1.0f);
  glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);
}

void tman_class::bind_ref(int ref, int unit, int multi_tex_mode) {
  if (g_sizes_only) return;
  if (unit < 0 || unit >= TMAN_UNITS || unit >= ren.num_tex_units) return;
  const int mode = multi_tex_mode == 0 ? GL_MODULATE : multi_tex_mode;
  const ref_dat_struct& slot = in_table(ref_dat, ref) ? ref_dat[ref] : empty_slot();
  const int tex = slot.ogl_num;
  if (o_tex[unit] == tex && o_mod[unit] == mode) return;

  const auto active_texture = reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB);
  if (unit > 0) {
    if (!active_texture) return;
    active_texture(GL_TEXTURE0 + unit);
  }
  const bool tex_changed = o_tex[unit] != tex;
  if (tex_changed) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tex));
    o_tex[unit] = tex;
  }
  // The add mode's set-up depends on whether the texture has alpha, so a new texture under it
  // needs the environment again.
  if (o_mod[unit] != mode || (tex_changed && mode == TEX_MODE_ADD)) {
    o_mod[unit] = mode;
    set_env(mode, slot.tex_mode);
  }
  if (tex_changed && aniso_cap_ >= 1.0f && slot.anisotropy > aniso_cap_ && ren.max_iso >= 1.0f) {
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso_cap_);
    aniso_capped_.push_back(ref);
  }
  if (unit > 0) active_texture(GL_TEXTURE0);
}

void tman_class::cap_anisotropy(float cap) {
  if (g_sizes_only) return;
  if (!(cap >= 1.0f)) cap = 0.0f;
  if (cap == aniso_cap_) return;
  // Each texture capped so far takes its own filtering back; binding through unit 0 and then
  // forgetting the cache leaves every unit to be bound afresh.
  for (int ref : aniso_capped_) {
    if (!in_table(ref_dat, ref) || ref_dat[ref].ogl_num == 0) continue;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ref_dat[ref].ogl_num));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                    cap >= 1.0f ? std::min(cap, ref_dat[ref].anisotropy) : ref_dat[ref].anisotropy);
  }
  if (cap < 1.0f) aniso_capped_.clear();
  aniso_cap_ = cap;
  // Textures bound before the cap changed are bound again through it.
  reset_bind();
}

void tman_class::reset_bind() {
  for (int unit = 0; unit < TMAN_UNITS; ++unit) {
    o_tex[unit] = -1;
    o_mod[unit] = -1;
  }
}

// ---- unloading and queries ------------------------------------------------------------------

void tman_class::forget_texture_object(int ref) {
  if (!in_table(ref_dat, ref) || g_sizes_only) return;
  const ref_dat_struct& slot = ref_dat[ref];
  if (slot.ogl_num == 0) return;
  const GLuint name = static_cast<GLuint>(slot.ogl_num);
  glDeleteTextures(1, &name);
  // GL unbinds a deleted texture; a cache that still named it would skip the next bind of a
  // texture reloaded under this reference.
  for (int unit = 0; unit < TMAN_UNITS; ++unit) {
    if (o_tex[unit] == slot.ogl_num) {
      o_tex[unit] = -1;
      o_mod[unit] = -1;
    }
  }
}

void tman_class::unload_texture(int ref) {
  if (!in_table(ref_dat, ref)) return;
  if (ref == TEX_REF_BACKGROUND) OGL_note_background_alpha(nullptr, false);
  forget_texture_object(ref);
  ref_dat_struct& slot = ref_dat[ref];
  auto entry = tex_hash.find(slot.hard_path);
  if (entry != tex_hash.end() && entry->second == ref) tex_hash.erase(entry);
  slot = ref_dat_struct();
}

int tman_class::tot_vram() {
  int64_t total = static_cast<int64_t>(mnw.x_res_now) * mnw.y_res_now * mnw.col_res_now / 8;
  for (const ref_dat_struct& slot : ref_dat) total += slot.tex_vram;
  return static_cast<int>(std::min<int64_t>(total, INT_MAX));
}

std::string tman_class::get_path(int ref) {
  return in_table(ref_dat, ref) ? ref_dat[ref].hard_path : empty_slot().hard_path;
}

float tman_class::tex_dx_vis(int ref) {
  return in_table(ref_dat, ref) ? ref_dat[ref].tex_dx_vis : 0.0f;
}

float tman_class::tex_dy_vis(int ref) {
  return in_table(ref_dat, ref) ? ref_dat[ref].tex_dy_vis : 0.0f;
}

float tman_class::tex_dx_tot(int ref) {
  return in_table(ref_dat, ref) ? ref_dat[ref].tex_dx_tot : 0.0f;
}

float tman_class::tex_dy_tot(int ref) {
  return in_table(ref_dat, ref) ? ref_dat[ref].tex_dy_tot : 0.0f;
}

int tman_class::opaque_rows(int ref) {
  return in_table(ref_dat, ref) ? ref_dat[ref].opaque_rows : 0;
}

bool tman_class::showing_box(int ref, float u0, float v0, float u1, float v1, int box[4]) {
  if (!in_table(ref_dat, ref)) return false;
  const ref_dat_struct& slot = ref_dat[ref];
  if (slot.show_cells.empty()) return false;
  const int dx = static_cast<int>(slot.tex_dx_tot), dy = static_cast<int>(slot.tex_dy_tot);
  const int cols = (dx + TMAN_SHOW_CELL - 1) / TMAN_SHOW_CELL;
  const int rows = (dy + TMAN_SHOW_CELL - 1) / TMAN_SHOW_CELL;
  if (static_cast<size_t>(cols) * rows != slot.show_cells.size()) return false;
  // A range past the texture's edges repeats or stretches edge texels: every texel counts. So
  // does one that is not a number.
  if (!(u0 >= 0.0f && v0 >= 0.0f && u0 <= u1 && v0 <= v1 && u1 <= dx && v1 <= dy)) return false;
  const int x0 = static_cast<int>(std::floor(u0)), y0 = static_cast<int>(std::floor(v0));
  const int x1 = static_cast<int>(std::ceil(u1)), y1 = static_cast<int>(std::ceil(v1));
  int bx0 = dx, by0 = dy, bx1 = 0, by1 = 0;
  const int cx1 = std::min(cols, (x1 + TMAN_SHOW_CELL - 1) / TMAN_SHOW_CELL);
  const int cy1 = std::min(rows, (y1 + TMAN_SHOW_CELL - 1) / TMAN_SHOW_CELL);
  for (int cy = y0 / TMAN_SHOW_CELL; cy < cy1; ++cy)
    for (int cx = x0 / TMAN_SHOW_CELL; cx < cx1; ++cx) {
      if (!slot.show_cells[static_cast<size_t>(cy) * cols + cx]) continue;
      bx0 = std::min(bx0, cx * TMAN_SHOW_CELL);
      by0 = std::min(by0, cy * TMAN_SHOW_CELL);
      bx1 = std::max(bx1, (cx + 1) * TMAN_SHOW_CELL);
      by1 = std::max(by1, (cy + 1) * TMAN_SHOW_CELL);
    }
  box[0] = std::max(bx0, x0);
  box[1] = std::max(by0, y0);
  box[2] = std::min(bx1, x1);
  box[3] = std::min(by1, y1);
  if (box[2] <= box[0] || box[3] <= box[1]) box[0] = box[1] = box[2] = box[3] = 0;
  return true;
}

int tman_class::has_alpha(int ref) {
  if (!in_table(ref_dat, ref)) return 0;
  const int mode = ref_dat[ref].tex_mode;
  return mode == GL_RGBA || mode == GL_ALPHA;
}

float tman_class::scale_rat() { return tex_res_factor(mnw.tex_res); }
