// The state one ZAD tile load shares among all its decoder callbacks, the placement records the
// callbacks fill, and the loader's pass list.
//
// The decoder walks the tile in four passes (kLoadPasses). Pass 0 takes the properties and the
// definition tables and counts the patches' vertices and triangles per patch and per shared layer
// (terrain index x 2 + overlay bit); ZAD_NextPass then gives every layer that received vertices
// its draw-list group at its final size and drops the others; pass 1 builds the patches into
// those groups; passes 2 and 3 count and fill the road network. Between read_ZAD_file's start
// and its end the record is the tile load's only state besides the tile record itself.
//
// A damaged tile is refused rather than read out of bounds: ZAD_Refuse records the first reason,
// every callback does nothing from then on, and ZAD_NextPass stops the decoder.
//
// Ownership: the record owns its containers. Layers, road data and the patches the callbacks
// create belong to the tile record; until the loader files them the patches are reached only
// through scene_patches and ytest_patches. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/formats/facade_obj.h"
#include "scenery/formats/forest_def.h"
#include "scenery/formats/zad_lib.h"

// One object placement, in file order.
struct io_objct_struct {
  // The object definition's index while loading; the chosen model's index in vec_mod once the
  // loader has picked a variant.
  int32_t M_ZAD = 0;
  float xyz[3] = {0.0f, 0.0f, 0.0f};  // local metres; y is left for the bucketing
  float psi = 0.0f;                   // heading, degrees
  unsigned char calc_y = 1;           // 1: height from the terrain when bucketed
};

// One polygon placement, in file order.
struct ZAD_PolygonInfo {
  int32_t type = 0;  // index into the polygon definition table
  std::vector<Polygon3> windings;
  int16_t param = 0;  // the file's 16-bit parameter, bit for bit
};

struct scene_ZAD_PatchInfo {
  scene_patch_struct* scene_patch;
  xlay_struct* layer;
};

struct ytest_ZAD_PatchInfo {
  ytest_patch_struct* ytest_patch;
};

// The pass words: 55 properties, definitions, patches, polygons, objects; 52 patches, polygons,
// objects; 8 road segments twice; 0 ends the list.
inline constexpr int kLoadPasses[5] = {55, 52, 8, 8, 0};

// The most vertices one tile may count; a tile that counts more is refused before anything is
// allocated for it (range commands let a small file announce billions).
inline constexpr int64_t kZADMaxTileVertices = 16777216;
// Terrain vertices pass 1 builds between two progress lines: some tens of milliseconds where the
// memory they go to is fresh.
inline constexpr int64_t kZADTerrainVerticesPerStep = 12000;

struct ZAD_LoadState {
  int pass = 0;  // 0 to 3 while reading; only ZAD_NextPass advances it
  double west = 0.0, south = 0.0, east = 0.0, north = 0.0;  // degrees, from the properties
  double minxyz[3] = {9.9e9, 9.9e9, 9.9e9};     // box of the terrain patches, local metres
  double maxxyz[3] = {-9.9e9, -9.9e9, -9.9e9};  // (inverted while no patch was built)
  bool do_flatten = true;  // the properties allow airport flattening
  xdeg_struct* degree = nullptr;
  std::string custom_package;  // the package folder the definitions are resolved in

  // Per terrain definition t, after pass 0: its base and border layers, null where dropped.
  std::vector<xlay_struct*> terrain_to_layer;
  std::vector<xlay_struct*> terrain_to_border;
  // Two entries per terrain definition: 2t its base layer, 2t + 1 its border layer.
  std::vector<xlay_struct*> shared_layer_mapping;
  // Counted in pass 0, per shared layer index and per patch in file order. 64-bit, so counts a
  // damaged tile announces cannot overflow before the limit refuses it.
  std::vector<int64_t> layer_sizes_i, layer_sizes_g;
  std::vector<int64_t> patch_sizes_i, patch_sizes_g;
  int64_t counted_vertices = 0;

  std::vector<scene_ZAD_PatchInfo> scene_patches;
  std::vector<ytest_ZAD_PatchInfo> ytest_patches;

  // The primitive being read in pass 1.
  std::vector<d3_struct> cur_geo;
  std::vector<d3_struct> cur_nrm;
  std::vector<d2_struct> cur_st1;
  std::vector<d2_struct> cur_st2;
  std::vector<unsigned char> cur_lev;
  int64_t prim_vert_count = 0;
  // Pass 1's vertices since its last progress line.
  int64_t step_vertices = 0;
  // Per terrain layer, the vertices and triangles of its patches pass 1 has still to build: a
  // step of pass 1 hands the lists built so far to GL and sizes the layer's next group by them.
  std::map<const xlay_struct*, std::pair<int64_t, int64_t>> terrain_left;
  // The kind of definition pass 0 showed its progress line for last (ZAD_DefinitionStep).
  int def_step = -1;
  int patch_ctr = 0;
  scene_patch_struct* scene_cur_patch = nullptr;
  ytest_patch_struct* ytest_cur_patch = nullptr;
  int cur_pol_type = 4;
  int cur_patch_terrain_type = 0;
  xlay_struct* cur_patch_layer = nullptr;
  int cur_patch_layer_num = 0;
  int cur_patch_st_depth = 0;

  // Objects.
  std::vector<std::vector<int>> ZAD_to_SIM;  // per object definition: its models' indices
  std::map<int, int> tex_refs;               // object day texture to its lit texture
  int obj_count = 0;
  int obj_pure_count = 0;
  std::vector<io_objct_struct> object_instances;

  // Polygons: five lists kept aligned, one entry per polygon definition.
  std::vector<ZAD_PolygonInfo> polygons;
  std::vector<std::vector<FacadeObj_t>> facade_defs;
  std::vector<std::vector<forest_info_struct>> forest_defs;
  std::vector<int> is_forest;
  std::vector<std::vector<int>> facade_forest_tex_refs;
  std::vector<std::vector<int>> facade_forest_lit_refs;
  Polygon3* cur_poly_winding = nullptr;
  ZAD_PolygonInfo* cur_poly_info = nullptr;

  // Roads.
  int max_node_id = 0;
  int chain_counts[1][1] = {{0}};
  int take_it = 0;
  unsigned int cur_start_node_id = 0;
  float cur_start_node_loc[3] = {0.0f, 0.0f, 0.0f};
  unsigned int cur_road_type = 0;
  std::vector<float> cur_shape_pts;
  // A segment has begun and not ended: shape points and ends outside one are ignored.
  bool seg_open = false;

  // Set once the tile is found damaged; the first reason stands.
  bool refused = false;
  std::string refuse_reason;
};

// Pass 0 reads the tile's definitions kind by kind (terrains, objects, facades and forests, road
// networks), each kind loading its files: a progress line when a kind's first definition comes.
enum { ZAD_DEFS_TERRAIN, ZAD_DEFS_OBJECT, ZAD_DEFS_POLYGON, ZAD_DEFS_NETWORK };
void ZAD_DefinitionStep(ZAD_LoadState& ls, int kind);

// Between two steps of pass 1: each terrain layer with patches still to come hands the lists it
// holds to GL (closes its group) and gets a new group sized for the rest.
void ZAD_StoreTerrainLists(ZAD_LoadState& ls);

// Marks the tile damaged (the first reason is kept).
void ZAD_Refuse(ZAD_LoadState& ls, const std::string& reason);

// Tests lower the vertex limit; returns the previous one.
int64_t ZAD_SetVertexLimit(int64_t limit);
int64_t ZAD_VertexLimit();

// ---- the callbacks (the decoder's table, in its order) -------------------------------------------

bool ZAD_NextPass(int inPass, void* inRef);
void ZAD_AcceptTerrainDef(const char* hard_path, void* inRef);
void ZAD_AcceptObjectDef(const char* hard_path, void* inRef);
void ZAD_AcceptPolygonDef(const char* hard_path, void* inRef);
void ZAD_AcceptNetworkDef(const char* hard_path, void* inRef);
void ZAD_AcceptProperty(const char* inProp, const char* inValue, void* inRef);
void ZAD_BeginPatch(unsigned int inTerrainType, double inNearLOD, double inFarLOD,
                    unsigned char inFlags, float* st_proj, float* st_mask, int inCoordDepth,
                    void* inRef);
void ZAD_BeginPrimitive(int inType, void* inRef);
void ZAD_AddPatchVertex(double* inCoordinates, void* inRef);
void ZAD_EndPrimitive(void* inRef);
void ZAD_EndPatch(void* inRef);
void ZAD_AddObject(unsigned int inObjectType, double* inCoordinates, double inRotation,
                   void* inRef);
void ZAD_BeginSegment(unsigned int inNetworkType, unsigned int inNetworkSubtype,
                      unsigned int inStartNodeID, double* inCoordinates, bool inCurved,
                      void* inRef);
void ZAD_AddSegmentShapePoint(double* inCoordinates, bool inCurved, void* inRef);
void ZAD_EndSegment(unsigned int inEndNodeID, double* inCoordinates, bool inCurved, void* inRef);
void ZAD_BeginPolygon(unsigned int inPolygonType, uint16_t inParam, void* inRef);
void ZAD_BeginPolygonWinding(void* inRef);
void ZAD_AddPolygonPoint(double* inCoordinates, void* inRef);
void ZAD_EndPolygonWinding(void* inRef);
void ZAD_EndPolygon(void* inRef);

// The table read_ZAD_file hands the decoder, all twenty slots in the decoder's order.
ZADCallbacks_t ZAD_LoadCallbacks();

// Whether a segment of this road subtype is taken at the road-density setting (the editor takes
// every one).
bool ZAD_TakeRoadSubtype(unsigned int inNetworkSubtype);

// The surface code of a render layer: all ones for water, else wave 1 frequency in bits 24-31,
// its amplitude x 256 in 16-23, wave 2 frequency in 8-15 and its amplitude x 256 in 0-7, each
// the low byte of the value truncated toward zero (in double).
unsigned int encode_surface(int is_wet, float freq1, float amp1, float freq2, float amp2);

// ---- the tile being read -------------------------------------------------------------------------

// Set by read_ZAD_file before anything else and read by the vertex callback: the tile's
// south-west corner in whole degrees and its column and row in the region.
extern int g_lat_file, g_lon_file, g_lat_os, g_lon_os;

// The two region services the patch builder asks: the elevation of the airport under a point
// (handle_airport operation 1; -1 for none) and the tile seams (handle_edge). Tests put fakes in
// their place; a null record restores the region driver's.
struct zad_region_services_struct {
  float (*airport_elevation)(d3_struct* geo);
  void (*edge)(int lon_os, int lat_os, d3_struct* geo, d3_struct* nrm, int type_op);
};
void ZAD_set_region_services(const zad_region_services_struct* services);
// The airport elevation under a local point through the services in use (-1 for none).
float ZAD_airport_elevation(d3_struct* geo);

// Undoes what a failed read left in the tile: the patches built but not filed are destroyed with
// their draw lists, the layers' draw-list groups and the layers go, the road definition and road
// data are cleared. Textures and models stay loaded.
void ZAD_DiscardPartialLoad(ZAD_LoadState& ls);
