// The facade builder: a facade definition, a footprint and a floor count become textured walls,
// an optional sloped top row and a roof, level of detail by level of detail. Nothing is kept:
// every primitive goes at once to the caller's receiver.
//
// The definition, the footprint and the floor count come from scenery tiles, facade files and the
// editor, so nothing here trusts them: counts are limited, wall types whose lists and counts
// disagree build nothing, and no NaN or infinite value reaches the receiver. What is skipped gets
// one line in the error log.
#pragma once

#include "core/geometry.h"
#include "scenery/formats/extrude_func.h"
#include "scenery/formats/facade_obj.h"

constexpr int kFacadeMaxFloors = 1000;            // the editor's floor field stops at 999
constexpr int kFacadeMaxPanels = 10000;           // per side
constexpr long long kFacadeMaxWallQuads = 1000000;  // per facade, all levels together

// Emits one facade: the begin marker, every level of inObj in order, the end marker. The markers
// carry count 0, null arrays and distances 0; everything between them the level's distances and
// inRef. inUp is the building's up direction (a unit vector). A floor count outside 0 ..
// kFacadeMaxFloors is limited to it. A footprint or up vector with a non-finite coordinate gives
// the markers alone.
void BuildFacadeObj(const FacadeObj_t& inObj, const Polygon3& inPolygon, int inFloors,
                    const Vector3& inUp, ExtrudeFunc_t inFunc, void* inRef);

// The floor count a building of height metres gets from the first wall type of the first level:
// its bottom rows, its top rows, and its middle rows repeated as far as the height reaches, in
// 0 .. kFacadeMaxFloors.
int FindFloorsForHeight(const FacadeObj_t& inObj, float height);

// How many panels a side of len metres gets with wall type fac: the nearest whole number of its
// mean panel widths, halves going up, in 1 .. kFacadeMaxPanels.
int PanelsForLength(const FacadeWall_t& fac, double len);
