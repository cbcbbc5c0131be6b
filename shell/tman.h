// The texture manager: owns every OpenGL texture of a program, known by reference number.
//
// Reference numbers 0 to 1843 are chosen by the callers; 1844 asks for one to be allocated,
// shared by path. The GL texture name of a loaded slot is its reference number. One instance,
// the global tman, used on the main thread with the GL context current.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// One texture reference. An empty slot reads "un-inited", load type -104 and zeros.
struct ref_dat_struct {
  std::string hard_path = "un-inited";  // the path exactly as the caller passed it
  int load_type = -104;                 // -100 once a GL texture was made here
  int ogl_num = 0;                      // GL texture name: the reference number while loaded
  // Image size in texels inside the texture, after resolution scaling.
  float tex_dx_vis = 0.0f;
  float tex_dy_vis = 0.0f;
  // Full texture size, powers of two 1..1024.
  float tex_dx_tot = 0.0f;
  float tex_dy_tot = 0.0f;
  int tex_vram = 0;  // estimated bytes of video memory; 0 marks the slot free
  int tex_mode = 0;  // GL_RGB, GL_RGBA or GL_ALPHA; 0 when empty
  // Rows from the texture's first (t = 0) in which every texel is fully opaque: counted for the
  // panel background only, whose opaque lower part hides the world drawn beneath it.
  int opaque_rows = 0;
  float anisotropy = 1.0f;  // the anisotropic filtering it was loaded with
  // Instrument art without mipmaps only: one byte per cell of TMAN_SHOW_CELL x TMAN_SHOW_CELL
  // texels, rows of cells from the texture's first row, 1 where a texel of alpha above 0 lies
  // within two texels of the cell. Empty: not looked at, every texel counts.
  std::vector<unsigned char> show_cells;
};

// The side in texels of a cell of ref_dat_struct::show_cells.
const int TMAN_SHOW_CELL = 8;

// Texture units whose binding the manager caches; bind_ref never touches a unit above these.
const int TMAN_UNITS = 6;

// Reference numbers with a meaning of their own.
const int TMAN_SIZE_REF = 0;      // receives the size of image reads that make no texture
const int TMAN_BLANK_REF = 1843;  // the blank texture
const int TMAN_ALLOC_REF = 1844;  // asks for a reference shared by path; allocated ones start here

// Filter types: format, bytes per texel and whether mipmaps are built.
enum {
  FILTER_FILE_CLAMP = -115,  // RGBA or RGB as the file has it, mipmapped, never repeats
  FILTER_FILE_MIP = -114,    // RGBA or RGB as the file has it, mipmapped
  FILTER_FILE = -113,        // RGBA or RGB as the file has it
  FILTER_ALPHA_MIP = -112,
  FILTER_ALPHA = -111,
  FILTER_RGBA_MIP = -110,
  FILTER_RGBA = -109,
  FILTER_RGB_MIP = -108,
  FILTER_RGB = -107
};

// Texture-environment modes of bind_ref besides GL's own: 0 is GL_MODULATE, 1 to 9 are combine
// set-ups of a second unit over the first.
enum {
  TEX_MODE_ADD = 1,             // previous + texture, alphas added
  TEX_MODE_TEX_MINUS_PRIM = 2,  // texture colour; alpha texture - primary
  TEX_MODE_FADE_PREV = 3,       // previous x previous alpha + texture x (1 - previous alpha); alpha 1
  TEX_MODE_PREV_X_PRIM = 4,     // previous x primary; previous alpha
  TEX_MODE_PREV_X_PRIM_TA = 5,  // previous x primary; texture alpha
  TEX_MODE_PREV = 6,            // previous unchanged
  TEX_MODE_PREV_OPAQUE = 7,     // previous colour; alpha 1
  TEX_MODE_PREV_X_TEX = 8,      // previous x texture; alpha 1
  TEX_MODE_TEX_ALPHA_GREY = 9   // the texture's alpha as grey; alpha 1
};

class tman_class {
 public:
  tman_class();

  int load_texture(int require_tex, int load_type, int manual_ref, int filter_type,
                   const std::string& hard_path);
  void bind_ref(int ref, int unit, int multi_tex_mode);
  void unload_texture(int ref);
  // Deletes the GL texture object under `ref` and forgets it in the bind cache; the reference's
  // record stays, so the next upload under it makes a new object with fresh storage.
  void forget_texture_object(int ref);
  // Takes a free reference of the allocated range for a texture its caller defines itself (a
  // render target): the slot is marked in use under `name` with the size and format given, so no
  // load is given its number while it is held. Such textures never take a name from GL's own
  // generator: the manager binds its reference numbers as names without asking GL, so a
  // generated name could be bound and overwritten by a later load. unload_texture gives it back.
  int claim_ref(const std::string& name, int dx, int dy, int tex_mode);
  void reset_bind();
  // While `cap` is 1 or more, every texture bind_ref binds filters with at most that anisotropy;
  // 0 lifts the cap and gives each texture capped meanwhile its own back. Main thread.
  void cap_anisotropy(float cap);
  int tot_vram();
  std::string get_path(int ref);
  float tex_dx_vis(int ref);
  float tex_dy_vis(int ref);
  float tex_dx_tot(int ref);
  float tex_dy_tot(int ref);
  int has_alpha(int ref);
  // The box of texels box[0]..box[2] x box[1]..box[3] (the ends excluded) that holds every texel
  // of texture `ref` inside u0..u1 x v0..v1 (texel units) that can bring alpha above 0 to a
  // fragment, cells of show_cells at a time; empty (box[2] <= box[0]) when none can. False when
  // its texels were not looked at: then every texel counts.
  bool showing_box(int ref, float u0, float v0, float u1, float v1, int box[4]);
  // ref_dat_struct::opaque_rows of the texture loaded under `ref`; 0 when none is loaded.
  int opaque_rows(int ref);
  float scale_rat();

  // Indexed by reference number; grows when a larger number is loaded, never shrinks.
  std::vector<ref_dat_struct> ref_dat;
  // Per texture unit, the GL texture and environment mode bind_ref last set; -1 nothing cached.
  int o_tex[TMAN_UNITS];
  int o_mod[TMAN_UNITS];

 private:
  float aniso_cap_ = 0.0f;
  std::vector<int> aniso_capped_;  // references given the cap, to be given their own back
  int allocate_ref();
  void set_env(int mode, int tex_mode);
};

// Builds the next smaller mipmap level in place: the image of old_dx x old_dy texels (bytes per
// texel 1 to 4, rows packed) becomes new_dx x new_dy, each texel the average of the 2 x 2 block
// at twice its place; a side that is already 1 averages the pair along the other side.
void TMAN_shrink_level(unsigned char* image, int bytes, int old_dx, int old_dy, int new_dx,
                       int new_dy);

// Gives each fully transparent texel of an RGBA image the average colour of the visible texels
// in the 5 x 5 block around it (alpha stays 0), so that filtering does not bleed a foreign
// colour in at the edges of cut-outs. An image without visible texels is left as it is.
void TMAN_clean_edge(unsigned char* image, int dx, int dy);

// Runs the level chain over an image of dx x dy texels in place: level 0 and, with mipmap, each
// halved level down to 1 x 1, each given the clean-edge pass when clean_edge is set and the
// texels have 4 bytes. level_fn (may be null) is called once per level while the image holds it.
using tman_level_fn = void (*)(void* context, int level, int dx, int dy);
void TMAN_build_levels(unsigned char* image, int bytes, int dx, int dy, int mipmap,
                       int clean_edge, tman_level_fn level_fn, void* context);

// The path table starts empty by its own construction; it is constructed after this object,
// so the constructor leaves it alone. The destructor frees the table only: GL textures are not
// deleted.
inline tman_class::tman_class() : ref_dat() {
  for (int unit = 0; unit < TMAN_UNITS; ++unit) {
    o_tex[unit] = -1;
    o_mod[unit] = -1;
  }
}

// Defined with the manager's code in shell/tman.cpp.
extern tman_class tman;
extern std::unordered_map<std::string, int> tex_hash;  // texture path to texture reference

// The manager's sizes-only mode, for a process without a GL context (the tests of panels and
// editors that never open a window): while on, load_texture reads and scales images exactly as
// before and fills the sizes of the reference as the GL path would (power-of-two padding,
// resolution scale), but makes no GL call and shows no progress line; bind_ref and
// unload_texture make none either (unload still empties the reference). Off in every program.
// Main thread.
void TMAN_set_sizes_only(bool on);
bool TMAN_sizes_only();
