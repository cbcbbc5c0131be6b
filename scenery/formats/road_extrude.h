// Road networks from file to geometry: the ".net" definition reader, the chain graph and the
// extrusion of chains into strips, wires and object placements (the records and their member
// operations are declared in road_struct.h). Nothing here draws; the caller's receivers keep what
// they are handed.
#pragma once
#include <cstdint>

#include "scenery/formats/road_struct.h"

struct Vector2;

// The texture reference the world start-up loads the power-line texture under: a definition with
// wires ends its texture list with it, and wires are extruded only in its pass.
inline constexpr uint32_t kRoadWireTexRef = 349;

// At most this many placements per object row and chain; the rest are dropped with a log line.
inline constexpr int kRoadMaxObjectsPerRow = 10000;

// Vertices per wire span, ends included: 50 sub-spans.
inline constexpr int kRoadWireSubSpans = 50;

// Degrees, 0 along -z, 90 along +x, in -180..180; dir.dx is the x component and dir.dy the z
// component. The zero vector gives 180.
float heading_from_one_dir(Vector2& dir);
// The heading of dir1 + dir2: for two unit directions the one halfway between them.
float heading_from_two_dirs(Vector2& dir1, Vector2& dir2);
