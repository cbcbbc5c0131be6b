// Dataref registration, the record-address datarefs and the per-slot override
// flags.
#include "plugins/datarefs.h"

#include "core/acf_struct.h"
#include "core/flt_struct.h"

#include <cstdint>

// Publishes simulator state to plug-ins by handing each row of the dataref tables to a
// registration callback, with the getters and setters that suit its type. RegisterDataAccessors
// first fills these record-address arrays through AVDataRefs_InitStaticData, then walks the tables
// one after another. Apart from that, ResyncPlaneControl turns the two override arrays into the
// update_type of a flight slot. The arrays hold borrowed addresses of records inside veh and flt
// and own nothing.
void* AircraftStructs[10];
void* WeaponStructs[25];
void* FlightStructs[1];

// Any nonzero entry counts as an override. Both arrays start at zero, and storing a flag does not
// by itself touch flt, so ResyncPlaneControl must run for that slot afterwards.
int sPlaneAIOverride[10];
int sPlanePathOverride[10];

// Can be run again at any time, since it only overwrites the addresses. Weapons come from aircraft
// 0 alone: if its vector holds 8 entries, slots 0 to 7 get addresses and 8 to 24 get null, so
// users of WeaponStructs must allow for null. Entries added to the vector later do not show up
// until this runs again.
void AVDataRefs_InitStaticData() {
  for (int n = 0; n < 10; ++n) AircraftStructs[n] = &veh[n];
  // The weapon vector keeps its storage once sized (clear_acf), so these stay
  // valid.
  for (int n = 0; n < 25; ++n)
    WeaponStructs[n] = n < int(veh[0].wpn.size()) ? static_cast<void*>(&veh[0].wpn[n]) : nullptr;
  FlightStructs[0] = &flt[0];
}

// Recomputes update_type from the current flags, so clearing one override while the other is still
// set keeps the value 3. With no flags set, slot 0 gets 0 and slot 4 gets 1; setting either flag
// for slot 4 gives 3. An index outside 0 to 9 is ignored.
void ResyncPlaneControl(int p) {
  if (p < 0 || p >= 10) return;
  if (sPlanePathOverride[p] || sPlaneAIOverride[p])
    flt[p].update_type = 3;
  else
    flt[p].update_type = p != 0 ? 1 : 0;
}

namespace {

// Drops const only to fit the callback's parameter type. No copy is made, so the callback receives
// the table's own text and must not write to it.
char* name_of(const char* n) { return const_cast<char*>(n); }

}  // namespace

// Rows marked read-only are registered without setters: the manager then
// refuses writes to them (constants, program state and the record addresses
// must not change under a plug-in).
void RegisterDataAccessors(AVPIRegisterDataAccessor_fn reg) {
  // Without a callback nothing happens at all, and the record arrays are not filled either.
  if (!reg) return;
  AVDataRefs_InitStaticData();
  AVDataItem* ints = GetIntItems();
  AVDataItem* floats = GetFloatItems();
  AVDataItem* doubles = GetDoubleItems();
  AVArrayDataItem* int_arrays = GetIntArrayItems();
  AVArrayDataItem* float_arrays = GetFloatArrayItems();
  AVArrayDataItem* byte_arrays = GetByteArrayItems();
  AVOffsetArrayDataItem* off_ints = GetOffsetIntItems();
  AVOffsetArrayDataItem* off_floats = GetOffsetFloatItems();
  AVOffsetArrayDataItem* off_bytes = GetOffsetByteItems();

  // A null name ends each table, so every table needs that closing row; one holding nothing else
  // registers nothing. The row's own address goes along as both closing arguments, one for reading
  // and one for writing, which lets one getter serve the whole table. The rows must therefore stay
  // in place while the accessors are in use.
  for (AVDataItem* r = ints; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_INT, 1, AVGetIntData, r->write ? AVSetIntData : nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, r,
        r);
  for (AVDataItem* r = floats; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_FLOAT, 1, nullptr, nullptr, AVGetFloatData,
        r->write ? AVSetFloatData : nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, r, r);
  // Double rows are offered as float too, so they fill two accessor pairs, and a read-only row has
  // to leave both setters null.
  for (AVDataItem* r = doubles; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_FLOAT_DOUBLE, 1, nullptr, nullptr, AVGetDoubleDataAsFloat,
        r->write ? AVSetDoubleDataAsFloat : nullptr, AVGetDoubleData,
        r->write ? AVSetDoubleData : nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        r, r);
  for (AVArrayDataItem* r = float_arrays; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_FLOAT_ARRAY, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, AVGetFloatArrayData, r->write ? AVSetFloatArrayData : nullptr,
        nullptr, nullptr, r, r);
  for (AVArrayDataItem* r = int_arrays; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_INT_ARRAY, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, AVGetIntArrayData, r->write ? AVSetIntArrayData : nullptr, nullptr, nullptr,
        nullptr, nullptr, r, r);
  for (AVArrayDataItem* r = byte_arrays; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_BYTES, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, AVGetByteArrayData,
        r->write ? AVSetByteArrayData : nullptr, r, r);
  for (AVOffsetArrayDataItem* r = off_floats; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_FLOAT_ARRAY, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, AVGetFloatOffsetArrayData,
        r->write ? AVSetFloatOffsetArrayData : nullptr, nullptr, nullptr, r, r);
  for (AVOffsetArrayDataItem* r = off_ints; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_INT_ARRAY, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, AVGetIntOffsetArrayData, r->write ? AVSetIntOffsetArrayData : nullptr, nullptr,
        nullptr, nullptr, nullptr, r, r);
  for (AVOffsetArrayDataItem* r = off_bytes; r->name; ++r)
    reg(name_of(r->name), AVPI_TYPE_BYTES, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, AVGetByteOffsetArrayData,
        r->write ? AVSetByteOffsetArrayData : nullptr, r, r);
  // For custom rows the closing arguments carry the number in data, not a row address. Going
  // through intptr_t first gives it pointer width before the cast. The custom accessors must turn
  // it back into a number and never dereference it.
  for (AVCustomDataItem* r = gCustomIntItems; r->name; ++r) {
    void* sel = reinterpret_cast<void*>(intptr_t(r->data));
    reg(name_of(r->name), AVPI_TYPE_INT, 1, AVGetIntDataCustom,
        r->write ? AVSetIntDataCustom : nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, sel, sel);
  }
  for (AVCustomDataItem* r = gCustomFloatItems; r->name; ++r) {
    void* sel = reinterpret_cast<void*>(intptr_t(r->data));
    reg(name_of(r->name), AVPI_TYPE_FLOAT, 1, nullptr, nullptr, AVGetFloatDataCustom,
        r->write ? AVSetFloatDataCustom : nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, sel, sel);
  }
  for (AVCustomDataItem* r = gCustomDoubleItems; r->name; ++r) {
    void* sel = reinterpret_cast<void*>(intptr_t(r->data));
    reg(name_of(r->name), AVPI_TYPE_FLOAT_DOUBLE, 1, nullptr, nullptr, AVGetFloatDataCustom,
        r->write ? AVSetFloatDataCustom : nullptr, AVGetDoubleDataCustom,
        r->write ? AVSetDoubleDataCustom : nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, sel, sel);
  }
  for (AVCustomArrayDataItem* r = gCustomFloatArrayItems; r->name; ++r) {
    void* sel = reinterpret_cast<void*>(intptr_t(r->data));
    reg(name_of(r->name), AVPI_TYPE_FLOAT_ARRAY, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, AVGetFloatArrayDataCustom,
        r->write ? AVSetFloatArrayDataCustom : nullptr, nullptr, nullptr, sel, sel);
  }
  for (AVCustomArrayDataItem* r = gCustomIntArrayItems; r->name; ++r) {
    void* sel = reinterpret_cast<void*>(intptr_t(r->data));
    reg(name_of(r->name), AVPI_TYPE_INT_ARRAY, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, AVGetIntArrayDataCustom, r->write ? AVSetIntArrayDataCustom : nullptr, nullptr,
        nullptr, nullptr, nullptr, sel, sel);
  }
  for (AVCustomArrayDataItem* r = gCustomByteArrayItems; r->name; ++r) {
    void* sel = reinterpret_cast<void*>(intptr_t(r->data));
    reg(name_of(r->name), AVPI_TYPE_BYTES, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, AVGetByteArrayDataCustom,
        r->write ? AVSetByteArrayDataCustom : nullptr, sel, sel);
  }
}
