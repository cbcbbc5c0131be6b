// Planting a forest polygon: a grid of rows over the polygon (local frame), each row's inside
// spans found by the scanline fill, one copy of the forest's first tree object at every grid
// point inside, standing on the terrain. Nothing is stored: each tree is handed to the receiver
// as the begin marker, its primitives of every level of detail, and the end marker.
#pragma once
#include <string>
#include <vector>

#include "core/geometry.h"
#include "scenery/formats/extrude_func.h"
#include "scenery/formats/forest_def.h"

// At most this many trees per polygon; the rest of the polygon stays bare, with a log line.
inline constexpr long kForestMaxTrees = 200000;
// At most this many rows per polygon (rows cost a scan even when bare).
inline constexpr long kForestMaxRows = 1000000;
// Vertices one primitive of a tree may hold: the 256th is the fatal alert.
inline constexpr int kForestMaxPrimVerts = 256;

// True when the forest can be planted: a first tree whose model is loaded, and both spacings
// finite numbers above 0. Otherwise false with the reason in *why (when given).
bool forest_plantable(const forest_info_struct& inForestInfo, std::string* why);

// Plants the polygon inWindings (outer boundary and holes alike, even-odd) with the forest. A
// forest that is not plantable plants nothing. The arrays handed to the receiver are valid during
// the call only. A primitive of 256 vertices is the fatal alert "Tree too complex for
// extrusion." naming the tree object.
void extrude_forest(const forest_info_struct& inForestInfo, const std::vector<Polygon3>& inWindings,
                    ExtrudeFunc_t inExtrudeFunc, void* inRef);
