// Field tables of the older aircraft and weapon records (old_struct.h): one row per stored field.
//
// A row gives the field's name, offset, size and kind, and where the conversion takes it: nowhere,
// into the field of the same name in the current record (same type and size, checked when the table
// compiles), or into a place the conversion code chooses. The tables drive the byte-order swap of
// files written in the other order, the copy of the same-named fields, and the tests' fixture
// writer. Each is checked at compile time against its struct: every offset, size and kind, and that
// the rows cover the record from its first to its last byte.
#pragma once
#include <span>

#include "aircraft/files/acf_fields.h"

enum old_to_enum {
  OLD_TO_NONE = 0,  // not carried over
  OLD_TO_SAME,      // copied whole into the same-named field of the current record
  OLD_TO_CONV       // placed by the conversion code (renamed, per element, repaired
                    // or text)
};

struct old_fld_struct {
  fld_struct fld;  // name, offset in the old record, size, kind, text length
  int to;          // old_to_enum
  int to_offset;   // OLD_TO_SAME: offset of the same-named field in the current
                   // record; else -1
};

using old_fld_table = std::span<const old_fld_struct>;

// Rows of OLD_veh_struct; OLD_TO_SAME rows point into veh_image_struct.
extern const old_fld_table old_veh_fields;
// Rows of OLD_wpn_struct; OLD_TO_SAME rows point into wpn_struct.
extern const old_fld_table old_wpn_fields;

// The row named `name`, or null.
const old_fld_struct* OLD_find(old_fld_table table, const char* name);

// Reverses every 4-byte number of the record at `rec` in place; texts and bytes keep their order.
void OLD_swap_record(unsigned char* rec, old_fld_table table);

// Copies every OLD_TO_SAME field of the old record `from` into the current record `to`.
void OLD_copy_same(const unsigned char* from, unsigned char* to, old_fld_table table);
