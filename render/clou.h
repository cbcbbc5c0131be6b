// The cloud field: a 3-D density grid over a 92.6 km square that repeats in both horizontal
// directions (its record, core/clou_field.h), and the puffs of heaped clouds placed where the
// grid holds cloud, in an 8 x 8 set of buckets laid out about the viewer.
//
// One instance, the global clou, whose grid is the global clou_field. It has no construction of
// its own: the 16 MB grid stays as loaded (zero) until the first rebuild, so programs that never
// draw clouds never touch its pages.
//
// The update decides what to rebuild from a small record of its inputs and a memory of the ones
// last built from; the decision, the grid, the puff placement and the radar picture are plain
// functions over their inputs, so each can be checked without a window. Main thread only.
#pragma once

#include "core/clou_field.h"
#include "core/tex_refs.h"

// What the field is built from, read from the weather, the sky colours and the rendering record.
struct clou_inputs_struct {
  int cld_type[2];       // cloud types of the two layers: 0 clear, 1 and 2 sheets, 3..5 heaped
  float base_h_MSL[2];   // their bases, m above sea level
  float rain_set;        // 0..1
  float tstm_set;        // 0..1
  int seed;              // the weather seed read as unsigned, 0..255
  float num_rat;         // puff-count and puff-size settings
  float rad_rat;
  float cld_drk[3];      // colours of a fully shadowed and a fully lit cloud
  float cld_lgt[3];
  float shadow_alpha;
  int shadow_build_tex;
};

// The inputs the field was last built from. Everything starts at -1, so the first update always
// differs and builds.
struct clou_memory_struct {
  int inited = 0;
  float num_rat = -1.0f, rad_rat = -1.0f;
  float rain = -1.0f, tstm = -1.0f;
  float shadow_alpha = -1.0f;
  int seed = -1;
  float cld_typ[2] = {-1.0f, -1.0f};
  float cld_bas[2] = {-1.0f, -1.0f};
  float cld_drk[3] = {-1.0f, -1.0f, -1.0f};
  float cld_lgt[3] = {-1.0f, -1.0f, -1.0f};
  int sha_tex = -1;
  int has_2dc = -1, has_3dc = -1;
};

// What one update has to do.
struct clou_decision_struct {
  bool first = false;          // the first update: sizes and shadow textures
  bool new_geo = false;        // grid, puffs and radar picture
  bool new_col = false;        // the cloud colours moved
  bool reset_col_sha = false;  // a full colour and shadow rebuild
  bool reset_col_any = false;  // one stage of the spread colour work
  int has_2dc = 0;             // a layer of type 1 or 2
  int has_3dc = 0;             // a layer of type 3, 4 or 5
};

// The settings ratios a build uses: 0.01 .. 9.99, a non-finite one 1. The preferences file and
// plug-ins can store anything, and a huge ratio would ask for billions of placements.
float CLOU_ratio(float r);
// The inputs a build and its comparison use: the ratios as CLOU_ratio gives them, a non-finite
// base, rain or thunderstorm value as 0 (otherwise every render would differ and rebuild).
clou_inputs_struct CLOU_inputs_clean(const clou_inputs_struct& in);
// The inputs as the weather, the sky colours and the rendering record hold them now.
clou_inputs_struct CLOU_inputs_now();
// Compares the (cleaned) inputs with the memory and updates the memory with what is taken over.
clou_decision_struct CLOU_decide(const clou_inputs_struct& in, clou_memory_struct& mem);

// The fade of the field's outer tenth at cell index n (0..255): 0 at the edge, 1 inside.
float CLOU_edge_ramp(int n);
// The grid level just above a cloud base: the level where a layer's heaped clouds are seeded.
int CLOU_level_above(float base_h_MSL, float act_puf_rad, float all_bucs_dh);
// Density a cell must exceed to hold a puff: 0.2 with an overcast layer, else 0.08.
float CLOU_rho_cutoff(const int cld_type[2]);
// Fills the grid of `f` (its extents set) from the inputs: value noise on the level above each
// heaped layer's base, shaped by rain and thunderstorms and faded at the edges, then grown
// upwards and held to 0..1. The same inputs always give the same grid.
void CLOU_build_grid(clou_field_struct& f, const clou_inputs_struct& in, float act_puf_rad);
// Passes density upwards, level by level, so each cell hands on what it received.
void CLOU_grow(clou_field_struct& f);
// Empties the buckets and makes max_puf_num placement attempts in each from PLAT_rand, keeping
// those whose cell (field origin at 0, 0) is denser than `cutoff`.
void CLOU_place_puffs(const clou_field_struct& f, puff_buck_struct (&buck)[CLOU_BUCKETS][CLOU_BUCKETS],
                      int max_puf_num, float act_puf_rad, float cutoff);

// Radar: the palette by level, a cell's level (0 clear .. 4), and the 256 x 256 RGBA picture of
// grid level j (row k, column i, four bytes a pixel; level 0 transparent).
extern const unsigned char col_rad[5][3];
int CLOU_radar_level(float rho);
void CLOU_radar_image(const clou_field_struct& f, int j, unsigned char* rgba);

// Texture references of the field (its cirrus shadow is TEX_REF_CIRRUS_SHADOW, core/tex_refs.h).
const int CLOU_TEX_SHAD_BUILD = 343;
const int CLOU_TEX_SHAD_FINAL = 344;
const int CLOU_TEX_RADAR = 346;
const int CLOU_RADAR_SIDE = 256;

// Per-render upkeep: rebuilds what the weather, the settings or the seed changed.
void CLOU_cloud_update();

// The weather radar picture, clipped to the rectangle (x1_clip, y1_clip)..(x2_clip, y2_clip)
// of the 2-D origin; texture corner (0, 0) falls at (x1_text, y1_text) and (1, 1) at
// (x2_text, y2_text) after the turn by -psi degrees about the open window's origin; palette
// colour `col` at `alpha`.
void CLOU_radar_plot(float x1_clip, float x1_text, float y1_clip, float y1_text, float x2_clip,
                     float x2_text, float y2_clip, float y2_text, int col, float alpha, float psi);

// Draws both layers' sheets and all puffs, back to front bucket by bucket, then the lightning
// and the smoke puffs. Once per world pass, with the 3-D scene's model-view set.
void CLOU_cloud_plot();

// Puff colours and shadow splats: one hundredth of every bucket's puffs per call, or with
// full_reset the whole cycle at once. The update is the program's only caller.
void CLOU_cloud_reset_col(int has_3_d_cld, int full_reset);
// Sorts a bucket's light order (stage 0) or draw order (stage 1); other stages do nothing.
void CLOU_cloud_sort_puff(int stage, int bi, int bj);
// The shadow canvas: prepared before a stage's splats and stored into its texture after them.
void CLOU_shadow_cap1(int first_call);
void CLOU_shadow_cap2(int final_call);

// The update's own steps: one puff colour stage, the grid and puffs from the inputs, the radar
// picture from the grid.
void CLOU_cloud_reset_one();
void CLOU_cloud_reset_geo(const clou_inputs_struct& in);
void CLOU_radar_update();

// Forgets what the field was built from, so the next update sets up and builds everything again,
// as the first one does. For tests: a program never forgets.
void CLOU_reset_memory();

// The puffs of the field, [along x][along z], and the template of a new puff.
extern puff_buck_struct puff_buck[CLOU_BUCKETS][CLOU_BUCKETS];
extern const puff_struct zero_puff;

