// The simulator settings the instrument panel reads, as a bound view (the pattern of the flight
// model's settings view): the simulator points it at its own record at start; until then, in tests
// and in the other programs, it points into a zeroed record of the panel's own. A setting the
// flight model's view already holds (battery, annunciator codes, transponder mode) is read there
// and not repeated here. Main thread only.
#pragma once
#include "core/settings_view.h"

// Per-engine settings hold one value per engine.
inline constexpr int PANEL_SET_ENGINES = 8;

// The one list of the view's fields: X(type, name, count), each named as the simulator's settings
// member it stands for.
#define PANEL_SETTINGS_FIELDS(X)                                                                   \
  X(int, HUD_on, 1)              /* the head-up display is switched on */                    \
  X(int, HSI_is_arc, 1)          /* the HSI shows its arc rather than the rose */              \
  X(int, tot_ener_audio, 1)      /* the variometer's total-energy audio is on */               \
  X(int, ice_inert_sep, 1)       /* the engines' inertial separators are deployed */           \
  X(float, amvo_timeout, PANEL_SET_ENGINES) /* ammeter shows battery voltage until then */ \
  X(int, ecam_warning, 1)        /* the rotorcraft page's warning this frame, 0 none */        \
  X(float, warning_suppress_timeout, 1) /* s: no rotorcraft warning is looked for until then */

struct panel_settings_struct {
  PANEL_SETTINGS_FIELDS(SETTINGS_VIEW_MEMBER)
};

// Binds the view; a null field falls back to the panel's own record.
void PANEL_bind_settings(const panel_settings_struct& settings);
// The view in use; every pointer is valid.
const panel_settings_struct& PANEL_settings();
// Back to the panel's own record, all fields 0.
void PANEL_reset_settings();
