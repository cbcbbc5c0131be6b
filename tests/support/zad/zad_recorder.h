// A callback table that fills all twenty slots of the decoder, in three forms: text (one line
// per call, for expected results written as tables of lines), counting (calls per kind and a
// checksum of every argument, no allocation per call, for the benchmark) and checking (the
// invariants every decoding keeps, for the fuzzer). Also the fuzz entry and the fixture tiles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scenery/formats/zad_lib.h"

enum zadr_mode_enum { ZADR_TEXT, ZADR_COUNT, ZADR_CHECK };

// The callback slots, in table order.
enum {
  ZADR_NextPass, ZADR_TerrainDef, ZADR_ObjectDef, ZADR_PolygonDef, ZADR_NetworkDef, ZADR_Property,
  ZADR_BeginPatch, ZADR_BeginPrimitive, ZADR_AddPatchVertex, ZADR_EndPrimitive, ZADR_EndPatch,
  ZADR_AddObject, ZADR_BeginSegment, ZADR_AddSegmentShapePoint, ZADR_EndSegment, ZADR_BeginPolygon,
  ZADR_BeginPolygonWinding, ZADR_AddPolygonPoint, ZADR_EndPolygonWinding, ZADR_EndPolygon,
  ZADR_SlotCount
};

// The tile loader's pass list.
extern const int kZADR_LoaderPasses[5];

class zad_recorder_class {
 public:
  explicit zad_recorder_class(zadr_mode_enum mode = ZADR_TEXT);

  // ZADReadMem over the tile's bytes with this table as ref; in checking form the tile's bytes
  // bound every string handed out.
  int Decode(const std::string& tile, const int* passes = nullptr);
  int Decode(const char* begin, const char* end, const int* passes = nullptr);

  ZADCallbacks_t callbacks;
  zadr_mode_enum mode;

  // Text form: one line per call, e.g. "AddObject 0 -120 36 180.00274662394142".
  std::vector<std::string> lines;
  // Coordinates printed per patch vertex outside any patch (inside one: its coordinate count).
  int vertex_planes_outside_patch = 3;
  // NextPass_f returns false for this pass number (never when negative).
  int cancel_at_pass = -1;

  // Counting form.
  uint64_t counts[ZADR_SlotCount] = {};
  uint64_t checksum = 0;

  // Checking form: the first broken rule, empty when none.
  std::string violation;

  // State the callbacks share.
  const char* tile_begin = nullptr;
  const char* tile_end = nullptr;
  const int* passes = nullptr;
  int pass = 0;
  int coords_per_vertex = -1;
  bool in_patch = false, in_primitive = false, in_polygon = false, in_winding = false;
  std::string nesting_violation;  // only a fault when the decoding succeeds
};

// Runs an input through the decoder with a null pass list, the loader's list and (0x08, 0x04, 0)
// in checking form; aborts with a message on standard error when a rule is broken.
int ZADR_FuzzEntry(const uint8_t* data, size_t size);

// A fixture tile: the valid fixtures (expected 0) and the malformed tiles of the decoder's
// table, each with the result it must give and a piece of the message it prints.
struct zadr_fixture_struct {
  std::string name;
  std::string bytes;
  int expected = 0;
  std::string message;  // a part of the printed line; empty when nothing is checked
  std::vector<int> passes;  // empty: the default pass list
};
std::vector<zadr_fixture_struct> ZADR_Fixtures();
// Inputs that once broke the decoder, kept as byte arrays.
std::vector<std::string> ZADR_RegressionInputs();
// The one-object tile of the tests, also the fuzz seeds' base.
std::string ZADR_OneObjectTile();
