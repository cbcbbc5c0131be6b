// Field tables of the stored records: the aircraft image, its six sub-record types and the weapon.
//
// Every field of a stored record has one row: name, offset in the record, size and kind. The
// tables drive the byte-order swap of files written in the other order (only 4-byte numbers are
// reversed; texts and byte fields keep their stored order) and the sanitiser's scans. Each table
// is checked at compile time against its struct: offsets, sizes and kinds match, and the rows
// cover the record from its first to its last byte with no gap or overlap.
#pragma once
#include <span>
#include <string>

enum fld_kind_enum {
  FLD_INT = 1,       // int32 (or an array of them)
  FLD_FLT,           // float32 (or an array of them)
  FLD_RESERVED,      // float32 area nobody reads: swapped, otherwise left as stored
  FLD_TEXT,          // char array of NUL-terminated texts, each text_len bytes
  FLD_BYTES,         // single bytes that are not text
  FLD_PART           // a whole part record (the weapon's body): see acf_part_fields
};

struct fld_struct {
  const char* name;
  int offset;    // bytes from the start of the record
  int size;      // bytes of the whole field
  int kind;      // fld_kind_enum
  int text_len;  // FLD_TEXT: bytes of each text in the field; otherwise 0
};

using fld_table = std::span<const fld_struct>;

extern const fld_table acf_image_fields;  // veh_image_struct
extern const fld_table acf_engn_fields;   // veh_engn_struct
extern const fld_table acf_wing_fields;   // veh_wing_struct
extern const fld_table acf_part_fields;   // veh_part_struct, also a weapon's body
extern const fld_table acf_gear_fields;   // veh_gear_struct
extern const fld_table acf_door_fields;   // veh_door_struct, doors and speed brakes
extern const fld_table acf_watt_fields;   // veh_watt_struct
extern const fld_table wpn_fields;        // wpn_struct

// The row named `name`, or null.
const fld_struct* FLD_find(fld_table table, const char* name);
// Reverses the bytes of each whole 4-byte word of p[0..size); a trailing part word stays.
void FLD_swap_words(unsigned char* p, int size);

// Reverses every 4-byte value of the record at `rec` in place (numbers and reserved areas;
// a FLD_PART field through the part table); texts and bytes stay as they are.
void FLD_swap_record(unsigned char* rec, fld_table table);

// The first float of aircraft slot p's stored records (image, engines, wings, parts, gear) that
// is not finite, as "<record> <field>"; "" when all are.
std::string FLD_first_non_finite(int p);
