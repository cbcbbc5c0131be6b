// Pieces of a bound settings view, shared by every folder that has one.
//
// A folder below the programs reads the settings a program owns through a view: a record of
// pointers, one per setting, that the program points at its own record at start and that falls
// back to a zeroed record of the folder's own until then. The fields are written once, as an
// X-macro list of rows X(type, name, count) in a header of the folder (count 1 for a single
// value, the element count for an array); the view, its fallback record, the fallback binding
// and the program's binding are each that list applied to one of the macros below, so a field
// added to or dropped from the list is added to or dropped from all of them. A view's field is
// named as the program's member it stands for, which lets the program bind the list by name.
// Declares no function: each folder's own view header declares its binding functions.
#pragma once
#include <cstddef>

// A member of the view record: where the setting lives, null until bound.
#define SETTINGS_VIEW_MEMBER(type, name, count) type* name = nullptr;

// A member of the fallback record: the zeroed storage an unbound view points into.
#define SETTINGS_OWN_MEMBER(type, name, count) type name[count] = {};

// Where a program's settings member lives, as the view's pointer. The count the list gives must be
// the member's element count (1 for a single value) and the element type must be the list's, or
// the program's binding does not compile.
template <int count, typename T>
constexpr T* SETTINGS_target(T& field) {
  static_assert(count == 1, "the list gives this field a count, the program a single value");
  return &field;
}
template <int count, typename T, std::size_t n>
constexpr T* SETTINGS_target(T (&field)[n]) {
  static_assert(count == static_cast<int>(n), "the list and the program differ in the count");
  return field;
}
