// The generated default tile: open water at sea level for a one-degree tile that no scenery
// source supplies (or every tile, when the aircraft is too high for files to be read). One water
// layer (base texture 128, drawn before the airports, projected) whose mesh of 32 x 40 cells
// follows the planet sphere, in 80 patches of 4 x 4 cells, each with its draw list and a wet
// height-test patch; its edges are recorded and snapped like any tile's. Main thread only.
#pragma once
#include "core/tex_refs.h"

// Mesh shape: grid points I = 0..32 west to east and J = 0..40 south to north.
inline constexpr int DEF_COLUMNS = 32;
inline constexpr int DEF_ROWS = 40;
inline constexpr int DEF_PATCH_CELLS = 4;
inline constexpr unsigned DEF_WET_SURFACE = 0xFFFFFFFFu;

// Builds the tile whose south-west corner is lat_file, lon_file (whole degrees) into
// xdeg[lon_os][lat_os], which the caller has cleared; always 1. A tile outside the grid builds
// nothing and answers 0.
int make_DEF_file(int lat_file, int lat_os, int lon_file, int lon_os);
