// The distributed-scenery (ZAD) tile decoder: validates a tile held in memory, expands its
// coordinate pools once, and delivers its content pass by pass to a table of callbacks.
//
// Tile layout: the cookie "AVRNADSF", a signed 32-bit version (1), the atom area and 16 footer
// bytes that are never looked at. The atom area holds HEAD { PROP }, DEFN { TERT OBJT POLY NETW },
// GEOD { POOL SCAL PO32 SC32 ... } and CMDS, in any order among other atoms.
//
// The decoder keeps nothing between calls and writes no shared data; several tiles may be
// decoded at once. Failures print one line beginning "ZAD ERROR: " to standard output and return
// a code that indexes zadErrorMessages. Strings handed to callbacks point into the caller's tile
// bytes; coordinate arrays belong to the decoder and are valid only during the callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scenery/formats/xchunky.h"

struct ZADHeader_t {
  char cookie[8];
  int32_t version;
};
static_assert(sizeof(ZADHeader_t) == 12);

struct ZADFooter_t {
  char signature[16];
};
static_assert(sizeof(ZADFooter_t) == 16);

// ---- result codes ------------------------------------------------------------------------------

enum {
  zad_ErrOK = 0,
  zad_ErrCouldNotOpenFile = 1,  // the tile loader's, when a tile cannot be mapped
  zad_ErrOutOfMemory = 2,
  zad_ErrCouldNotReadFile = 3,
  zad_ErrNoAtoms = 4,
  zad_ErrBadCookie = 5,
  zad_ErrBadVersion = 6,
  zad_ErrMissingAtom = 7,
  zad_ErrBadProperties = 8,
  zad_ErrMisformattedCommandAtom = 9,
  zad_ErrMisformattedScalingAtom = 10,
  zad_ErrBadCommand = 11,
  zad_ErrUserCancel = 12,
  zad_ErrPoolOutOfRange = 13,  // also a point index or plane out of range, a missing scaling
  zad_ErrMisformattedPoolAtom = 14,
  zad_ErrUnterminatedStringTable = 15,
};
constexpr int kZADErrorCount = 16;
extern const char* const zadErrorMessages[kZADErrorCount];

// ---- atom ids (the id's value; its bytes stand reversed in the file) ----------------------------

constexpr uint32_t kZADAtom_HEAD = 0x48454144;
constexpr uint32_t kZADAtom_PROP = 0x50524F50;
constexpr uint32_t kZADAtom_DEFN = 0x4445464E;
constexpr uint32_t kZADAtom_TERT = 0x54455254;
constexpr uint32_t kZADAtom_OBJT = 0x4F424A54;
constexpr uint32_t kZADAtom_POLY = 0x504F4C59;
constexpr uint32_t kZADAtom_NETW = 0x4E455457;
constexpr uint32_t kZADAtom_GEOD = 0x47454F44;
constexpr uint32_t kZADAtom_POOL = 0x504F4F4C;
constexpr uint32_t kZADAtom_SCAL = 0x5343414C;
constexpr uint32_t kZADAtom_PO32 = 0x504F3332;
constexpr uint32_t kZADAtom_SC32 = 0x53433332;
constexpr uint32_t kZADAtom_CMDS = 0x434D4453;

constexpr char kZADCookie[9] = "AVRNADSF";
constexpr int32_t kZADVersion = 1;
constexpr size_t kZADHeaderBytes = sizeof(ZADHeader_t);
constexpr size_t kZADFooterBytes = sizeof(ZADFooter_t);

// ---- pass words ----------------------------------------------------------------------------------

enum {
  kZADPass_Properties = 0x01,
  kZADPass_Definitions = 0x02,
  kZADPass_Patches = 0x04,
  kZADPass_Networks = 0x08,
  kZADPass_Polygons = 0x10,
  kZADPass_Objects = 0x20,
  kZADPass_All = 0x3F,
};

// ---- command codes -------------------------------------------------------------------------------

enum {
  kZADCmd_Reserved = 0,
  kZADCmd_PoolSelect = 1,            // u16 pool
  kZADCmd_JunctionOffset = 2,        // u32 offset
  kZADCmd_Definition8 = 3,           // u8
  kZADCmd_Definition16 = 4,          // u16
  kZADCmd_Definition32 = 5,          // u32
  kZADCmd_RoadSubtype = 6,           // u8
  kZADCmd_Object = 7,                // u16 index
  kZADCmd_ObjectRange = 8,           // u16 first, u16 end
  kZADCmd_Chain = 9,                 // u8 count, count x u16 index (+ junction offset)
  kZADCmd_ChainRange = 10,           // u16 first, u16 end (+ junction offset)
  kZADCmd_Chain32 = 11,              // u8 count, count x u32 index
  kZADCmd_Polygon = 12,              // u16 param, u8 count, count x u16 index
  kZADCmd_PolygonRange = 13,         // u16 param, u16 first, u16 end
  kZADCmd_NestedPolygon = 14,        // u16 param, u8 windings, per winding u8 count + indices
  kZADCmd_NestedPolygonRange = 15,   // u16 param, u8 windings, u16 first, windings x u16 end
  kZADCmd_Patch = 16,                //
  kZADCmd_PatchFlags = 17,           // u8 flags
  kZADCmd_PatchFlagsLOD = 18,        // u8 flags, f32 near, f32 far
  kZADCmd_Triangles = 23,            // u8 count, count x u16 index
  kZADCmd_TrianglesCrossPool = 24,   // u8 count, count x (u16 pool, u16 index)
  kZADCmd_TrianglesRange = 25,       // u16 first, u16 end
  kZADCmd_Strip = 26,
  kZADCmd_StripCrossPool = 27,
  kZADCmd_StripRange = 28,
  kZADCmd_Fan = 29,
  kZADCmd_FanCrossPool = 30,
  kZADCmd_FanRange = 31,
  kZADCmd_Comment8 = 32,             // u8 length, bytes
  kZADCmd_Comment16 = 33,            // u16 length, bytes
  kZADCmd_Comment32 = 34,            // u32 length, bytes
};

// ---- callbacks -----------------------------------------------------------------------------------

struct ZADCallbacks_t {
  bool (*NextPass_f)(int pass, void* ref);
  void (*AcceptTerrainDef_f)(const char* path, void* ref);
  void (*AcceptObjectDef_f)(const char* path, void* ref);
  void (*AcceptPolygonDef_f)(const char* path, void* ref);
  void (*AcceptNetworkDef_f)(const char* path, void* ref);
  void (*AcceptProperty_f)(const char* name, const char* value, void* ref);
  void (*BeginPatch_f)(unsigned terrain_type, double near_lod, double far_lod, unsigned char flags,
                       float* st_proj, float* st_mask, int coords_per_vertex, void* ref);
  void (*BeginPrimitive_f)(int primitive_type, void* ref);  // 0 triangles, 1 strip, 2 fan
  void (*AddPatchVertex_f)(double* coords, void* ref);
  void (*EndPrimitive_f)(void* ref);
  void (*EndPatch_f)(void* ref);
  void (*AddObject_f)(unsigned object_def, double* position2, double rotation, void* ref);
  void (*BeginSegment_f)(unsigned network_type, unsigned subtype, unsigned start_node,
                         double* coords6, bool curved, void* ref);
  void (*AddSegmentShapePoint_f)(double* coords6, bool curved, void* ref);
  void (*EndSegment_f)(unsigned end_node, double* coords6, bool curved, void* ref);
  void (*BeginPolygon_f)(unsigned polygon_type, uint16_t param, void* ref);
  void (*BeginPolygonWinding_f)(void* ref);
  void (*AddPolygonPoint_f)(double* position2, void* ref);
  void (*EndPolygonWinding_f)(void* ref);
  void (*EndPolygon_f)(void* ref);
};

// ---- geodata ---------------------------------------------------------------------------------------

// The pools of one tile, expanded point-major (plane p of point i is element i x planes + p), and
// the scale and offset of each plane.
struct ZADGeodata_t {
  std::vector<std::vector<uint16_t>> planarData;
  std::vector<int> planeDepths;
  std::vector<uint32_t> pointCounts;
  std::vector<std::vector<float>> planeScales;
  std::vector<std::vector<float>> planeOffsets;
  std::vector<std::vector<uint32_t>> planarData32;
  std::vector<int> planeDepths32;
  std::vector<uint32_t> pointCounts32;
  std::vector<std::vector<float>> planeScales32;
  std::vector<std::vector<float>> planeOffsets32;
};

// The decoded value of one plane of one point: raw x scale / 65535 + offset (4294967295 for the
// 32-bit pools), or raw itself when the scale is 0. False, with *out untouched, when the pool,
// the point, the plane or its scaling does not exist.
bool DECODE_SCALED(const ZADGeodata_t& geo, uint32_t index, uint32_t pool, int plane, double* out);
bool DECODE_SCALED32(const ZADGeodata_t& geo, uint32_t index, uint32_t pool, int plane, double* out);

// Runs the command stream once with one pass word: 0, or code 9, 11 or 13.
int ZAD_RunCommands(int pass_word, XAtomPackedData& cmds, const ZADGeodata_t& geo,
                    const ZADCallbacks_t* cb, void* ref);

// The most pool values (over all pools of one tile) a tile may ask for.
constexpr size_t kZADMaxPoolValues = size_t(1) << 26;

// Decodes [inStart, inStop) with the pass list (0-terminated; null for one pass of every kind).
int ZADReadMem(const char* inStart, const char* inStop, ZADCallbacks_t* inCallbacks,
               const int* inPasses, void* ref);
