// The simulator settings the device layer reads, as a bound view (the pattern of the flight
// model's settings view): the simulator points it at its own record at start; until then, in
// tests and in the other programs, it points into a zeroed record of this layer's own.
// Main thread only.
#pragma once
#include "core/settings_view.h"

// The size of a stored situation path field.
inline constexpr int IO_SIT_PATH_CHARS = 500;

// The one list of the view's fields: X(type, name, count), each named as the simulator's
// settings member it stands for.
#define IO_SETTINGS_FIELDS(X)                                                                      \
  X(int, joyW_tab, 1)                   /* the joystick window's open tab */                       \
  X(int, fail_key_hit, 1)               /* the "fail now" command was given */                     \
  X(float, warning_suppress_timeout, 1) /* s of totl_time: ECAM warnings hushed until then */      \
  X(int, ecam_warning, 1)               /* 0 none, else the ECAM warning showing */                \
  X(char, cus_sit_1, IO_SIT_PATH_CHARS) /* custom situation paths, not always terminated */        \
  X(char, cus_sit_2, IO_SIT_PATH_CHARS)                                                            \
  X(char, cus_sit_3, IO_SIT_PATH_CHARS)

struct io_settings_struct {
  IO_SETTINGS_FIELDS(SETTINGS_VIEW_MEMBER)
};

// Binds the view; a null field falls back to the layer's own record.
void IO_bind_settings(const io_settings_struct& settings);
// The view in use; every pointer is valid.
const io_settings_struct& IO_settings();
// Back to the layer's own record, all fields 0.
void IO_reset_settings();
