// The tile record's own work: finding or making the render layer for a set of textures and
// flags, emptying a tile before it is loaded, and sealing and measuring it afterwards (draw-list
// groups finalised, one bounding sphere per bucket id merged upward, per-layer bucket statistics,
// a fresh culling state). Main thread only, inside tile loading.
#pragma once
#include "scenery/build/xdeg_struct.h"

// The layer of `ioD` whose fourteen key fields equal these (textures, flags, polygon offset),
// made at the back of the list when none does. *out_made_new (when given) says which: the caller
// then gives a new layer its draw-list group. Layers stay in creation order, never sorted.
xlay_struct* UTIL_find_build_layer(xdeg_struct& ioD, int plane_tex_ref, int compo_tex_ref,
                                   int night_tex_ref, int plane_bor_ref, unsigned char on_sectional,
                                   unsigned char before_airports, unsigned char alpha_blnd,
                                   unsigned char two_sided, int poly_offset,
                                   unsigned char project_texes, unsigned char composite_texes,
                                   unsigned char has_night_lite, unsigned char has_border_mask,
                                   unsigned char zap_base_alpha, int* out_made_new);

// Empties the tile: road network, spheres, every patch with its draw list and every instance,
// the layers (with a draw-list group that never got a list, when the tile was not finished), the
// height-test patches, the spare lists, and the ground-height query's cache for every tile (it may
// point into this one). The culling state waits for finish_degree.
void clear_degree(xdeg_struct& ioD);

// Seals a filled tile: finalises each layer's draw-list group (kept in video memory as the
// settings ask; the layer then names it no more), measures each occupied bucket's sphere and each layer's deepest level and far
// distance, merges the spheres upward so every bucket of levels 0 to 5 has one, and resets the
// culling state for seven levels.
void finish_degree(xdeg_struct& ioD);

// The per-bucket steps of finish_degree for one occupied bucket id of a layer's patch,
// respectively instance, tree.
void UTIL_compute_patch_bucketsize(unsigned id, xlay_struct* our_layer, xdeg_struct* our_degree);
void UTIL_compute_instance_bucketsize(unsigned id, xlay_struct* our_layer,
                                      xdeg_struct* our_degree);
