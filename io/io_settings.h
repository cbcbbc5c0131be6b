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
  X(char, cus_sit_3, IO_SIT_PATH_CHARS)                                                            \
  X(int, num_acf, 1)                    /* aircraft flown, the user's included, 1..10 */           \
  X(float, cus_lat, 1)                  /* the custom start: degrees */                            \
  X(float, cus_lon, 1)                                                                             \
  X(float, cus_alt, 1)                  /* m */                                                    \
  X(float, cus_psi, 1)                  /* degrees true */                                         \
  X(float, cus_v, 1)                    /* m/s */                                                  \
  X(float, cus_pwr, 1)                  /* throttle ratio */                                       \
  X(int, draw_reso_04, 1)               /* scenery detail 0..4 */                                  \
  X(int, draw_objs_06, 1)               /* object density 0..6 */                                  \
  X(int, draw_vecs_03, 1)               /* road network density 0..3 */                            \
  X(int, draw_boats, 1)                 /* switches: 0 or 1 */                                     \
  X(int, draw_misc, 1)                                                                             \
  X(int, draw_fires, 1)                                                                            \
  X(int, draw_texlites, 1)                                                                         \
  X(int, draw_gload, 1)

struct io_settings_struct {
  IO_SETTINGS_FIELDS(SETTINGS_VIEW_MEMBER)
};

// Binds the view; a null field falls back to the layer's own record.
void IO_bind_settings(const io_settings_struct& settings);
// The view in use; every pointer is valid.
const io_settings_struct& IO_settings();
// Back to the layer's own record, all fields 0.
void IO_reset_settings();
