// Datarefs: the named values through which plug-ins read and change the
// simulator's state. The plain tables bind a name to memory in the global
// records; the custom tables bind it to code. Every row is handed to the
// plug-in manager with its accessors before the manager starts.
//
// The accessors are entered from outside (a plug-in's call through the
// manager): each one checks its row, its offsets, counts and buffers and the
// value it is given, refuses a bad call with one log line, and never reads or
// writes outside the row's storage or the caller's buffer.
#pragma once
#include <cstdint>

#include "plugins/include/avpi_abi.h"

// What lies behind a plain row. A row over a field of the other type converts
// by value (float writes into int fields saturate); byte items are read and
// written one byte each (0..255).
enum AVDataKind : int32_t {
  AVD_NATIVE = 0,  // the row's own type
  AVD_INT_FIELD = 1,
  AVD_FLOAT_FIELD = 2,
  AVD_BYTE_ITEMS = 3,
};

// Scalar row. The integer setter refuses values outside lo..hi when lo <= hi.
struct AVDataItem {
  const char* name;
  int32_t write;  // 0: registered without setters
  void* data;     // address of the value
  int32_t kind = AVD_NATIVE;
  int32_t lo = 0, hi = -1;
  // >= 0: a field of the simulator's settings record, whose address the
  // simulator supplies (plugins/plugin_hooks.h) when the table is completed.
  int32_t stg_id = -1;
};

// Contiguous array row: `count` elements (bytes for byte rows) from `data`.
struct AVArrayDataItem {
  const char* name;
  int32_t write;
  int32_t count;
  void* data;
  int32_t kind = AVD_NATIVE;
  int32_t stg_id = -1;  // as in AVDataItem
  // Bytes from one element to the next; 0: the elements follow one another. Int and float rows
  // only (one field of each record of a vector).
  int32_t stride = 0;
};

// Strided row: element i at data + i * delta.
struct AVOffsetArrayDataItem {
  const char* name;
  int32_t write;
  int32_t count;
  void* data;
  int32_t delta;
  int32_t kind = AVD_NATIVE;
};

struct AVCustomDataItem {
  const char* name;
  int32_t write;
  int32_t data;  // selector
};

struct AVCustomArrayDataItem {
  const char* name;
  int32_t write;
  int32_t count;
  int32_t data;  // selector
};

// The plain tables, each ended by a row whose name is null; completed on their
// first call.
AVDataItem* GetIntItems();
AVDataItem* GetFloatItems();
AVDataItem* GetDoubleItems();
AVArrayDataItem* GetFloatArrayItems();
AVArrayDataItem* GetIntArrayItems();
AVArrayDataItem* GetByteArrayItems();
AVOffsetArrayDataItem* GetOffsetFloatItems();
AVOffsetArrayDataItem* GetOffsetIntItems();
AVOffsetArrayDataItem* GetOffsetByteItems();

extern AVCustomDataItem gCustomIntItems[];
extern AVCustomDataItem gCustomFloatItems[];
extern AVCustomDataItem gCustomDoubleItems[];
extern AVCustomArrayDataItem gCustomFloatArrayItems[];
extern AVCustomArrayDataItem gCustomIntArrayItems[];
extern AVCustomArrayDataItem gCustomByteArrayItems[];

// Record addresses served as read-only byte datarefs (native pointers, 8 bytes
// each).
extern void* AircraftStructs[10];
extern void* WeaponStructs[25];
extern void* FlightStructs[1];
void AVDataRefs_InitStaticData();

// Registers every row of the fifteen tables through the manager's register
// entry (never null).
void RegisterDataAccessors(AVPIRegisterDataAccessor_fn register_accessor);

// Per-slot override flags (nonzero: a plug-in drives the slot's AI or flight
// path).
extern int sPlaneAIOverride[10];
extern int sPlanePathOverride[10];
// Sets flt[p].update_type from the two flags: 3 when either is set, else 1 (0
// for slot 0). A slot outside 0..9 is ignored.
void ResyncPlaneControl(int p);

// ---- accessors (dataref_access.cpp)
// --------------------------------------------------------- Scalar accessors
// take the row (AVDataItem*); array and strided ones take their row.
int AVGetIntData(void* inRefCon);
// Writes refused by the accessors below since the last call (then 0 again): a value that is not
// a number or lies outside the range its variable has in the data sets (or, for the position
// doubles, on the globe), an array offset or count outside the row. Each refusal also writes a
// line to the log, at most one per dataref and second.
int AVDataWritesRefused();
// Counts one refused write for AVDataWritesRefused; for accessors that log their refusals
// themselves (the custom rows).
void AVP_count_refused_write();
// Counts one refused write and logs "Dataref <key>: <why>" through the same limiter as the
// tables' refusals (at most one line per key and second); for the custom rows.
void AVP_refuse_write(const char* key, const char* why);
// The range a value stored at `at` may take, from the data-set positions that read it (their
// received ranges over their factors) and the globe for the position doubles; false when the
// program keeps none.
bool AVP_value_range(const void* at, double* lo, double* hi);

void AVSetIntData(void* inRefCon, int value);
float AVGetFloatData(void* inRefCon);
void AVSetFloatData(void* inRefCon, float value);
float AVGetDoubleDataAsFloat(void* inRefCon);
void AVSetDoubleDataAsFloat(void* inRefCon, float value);
double AVGetDoubleData(void* inRefCon);
void AVSetDoubleData(void* inRefCon, double value);
int32_t AVGetIntArrayData(void* inRefcon, int* outValues, int offset, int inMax);
void AVSetIntArrayData(void* inRefcon, int* inValues, int offset, int inCount);
int32_t AVGetFloatArrayData(void* inRefcon, float* outValues, int offset, int inMax);
void AVSetFloatArrayData(void* inRefcon, float* inValues, int offset, int inCount);
int32_t AVGetByteArrayData(void* inRefcon, void* outValues, int offset, int32_t inMax);
void AVSetByteArrayData(void* inRefcon, void* inValues, int offset, int32_t inCount);
int32_t AVGetIntOffsetArrayData(void* inRefcon, int* outValues, int inOffset, int inMax);
void AVSetIntOffsetArrayData(void* inRefcon, int* inValues, int inOffset, int inCount);
int32_t AVGetFloatOffsetArrayData(void* inRefcon, float* outValues, int inOffset, int inMax);
void AVSetFloatOffsetArrayData(void* inRefcon, float* inValues, int inOffset, int inCount);
int32_t AVGetByteOffsetArrayData(void* inRefcon, void* outValues, int inOffset, int32_t inMax);
void AVSetByteOffsetArrayData(void* inRefcon, void* inValues, int inOffset, int32_t inCount);

// ---- custom scalars (dataref_custom.cpp): the reference value is the row's selector ----------
int AVGetIntDataCustom(void* inRefCon);
void AVSetIntDataCustom(void* inRefCon, int value);
float AVGetFloatDataCustom(void* inRefCon);
void AVSetFloatDataCustom(void* inRefCon, float value);
double AVGetDoubleDataCustom(void* inRefCon);
void AVSetDoubleDataCustom(void* inRefCon, double value);

// ---- custom arrays (dataref_custom.cpp): as the plain array accessors, `inOffset` counting values
// (bytes of the names laid one after another, each with its terminator, for the byte rows). A
// null read buffer answers the count the row serves.
int32_t AVGetFloatArrayDataCustom(void* inRefcon, float* outValues, int inOffset, int inMax);
void AVSetFloatArrayDataCustom(void* inRefcon, float* inValues, int inOffset, int inCount);
int32_t AVGetIntArrayDataCustom(void* inRefcon, int* outValues, int inOffset, int inMax);
void AVSetIntArrayDataCustom(void* inRefcon, int* inValues, int inOffset, int inCount);
int32_t AVGetByteArrayDataCustom(void* inRefcon, void* outValues, int inOffset, int32_t inMax);
void AVSetByteArrayDataCustom(void* inRefcon, void* inValues, int inOffset, int32_t inCount);
