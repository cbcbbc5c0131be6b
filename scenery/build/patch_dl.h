// A terrain patch's one draw list: its bounding sphere from its build box, then either the list
// read with the tile taken over as it is, or its primitive runs written into a new list in the
// layer's draw-list group (triangles first, then quads, then lines, as the group requires).
#pragma once
#include "scenery/build/xdeg_struct.h"

// The two texture-map codes of a patch's draw list, by texture-mapping index: bit 1 night
// lighting, 2 projected textures, 4 border mask, 8 composite textures; 16 a first run without
// normals.
inline constexpr unsigned char kTexMapping0[17] = {1, 3, 0, 0, 1, 5, 1, 1, 3,
                                                   7, 0, 0, 3, 11, 1, 1, 0};
inline constexpr unsigned char kTexMapping1[17] = {0, 0, 0, 0, 2, 2, 0, 0, 0,
                                                   0, 0, 0, 4, 4, 0, 0, 0};

// The texture-mapping index of a patch of `layer` whose first run has (or lacks) normals.
int UTIL_tex_mapping_index(const xlay_struct& layer, bool has_runs, bool first_has_normals);

// Turns the patch's build data into its draw list and sets its sphere; the build data is freed.
// The layer gives the flags and, for a patch built from runs, the open-list-free draw-list group.
// Runs that do not match the first run's layout, or whose primitive the list cannot hold, are
// skipped (a log line names the layer). Level data on a layer without composite textures is an
// internal error: the fatal alert.
void UTIL_build_DL(xlay_struct* our_layer, scene_patch_struct* patch);
