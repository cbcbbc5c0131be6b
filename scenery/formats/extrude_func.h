// The emit interface of the scenery geometry generators (facades, roads, forests): each primitive
// goes to a receiver the caller supplies, the moment it is made.
#pragma once

// Called once per primitive with its code, its vertex count, x/y/z of each vertex in turn, s/t of
// each vertex in turn (or null), the view distances in metres between which it is shown, and the
// caller's reference, unchanged. The arrays belong to the generator and are valid during the call
// only: a receiver copies what it keeps.
typedef void (*ExtrudeFunc_t)(int code, int count, const float* xyz, const float* st,
                              float near_lod, float far_lod, void* ref);

// Primitive codes. The begin and end markers bracket one object or run; they carry no vertices,
// null arrays, and distances that mean nothing.
constexpr int kExtrudeTris = 0;
constexpr int kExtrudeTriStrip = 1;
constexpr int kExtrudeTriFan = 2;
constexpr int kExtrudeQuads = 3;
constexpr int kExtrudeQuadStrip = 4;
constexpr int kExtrudeLineStrip = 5;
constexpr int kExtrudeBeginObj = 6;
constexpr int kExtrudeEndObj = 7;
