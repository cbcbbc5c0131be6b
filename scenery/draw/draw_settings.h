// The settings the drawing code reads, as a bound view.
//
// Drawing code never names the simulator's settings record: the simulator binds this view to its
// record at start; until then (tests, the editors) the view points into a zeroed record of the
// drawing's own. Each pointer is named as the settings field it stands for, from the one field
// list below (core/settings_view.h). Drawers that need a setting append its row. Main thread only.
#pragma once
#include "core/settings_view.h"

#define DRAW_SETTINGS_SIM_FIELDS(X) \
  X(int, draw_texlites, 1) /* lights drawn as camera-facing textured sprites, not GL points */ \
  X(int, draw_boats, 1)    /* the carrier, frigate and platforms are drawn */                 \
  X(int, draw_planet, 1)   /* the globe is drawn from orbit */                                 \
  X(int, num_acf, 1)       /* aircraft flown, the user's included, 1..10 */                   \
  X(int, mapW_tab, 1)      /* open tab of the map window */                                   \
  X(float, LOD_bias_rat, 1) /* scale of the objects' level-of-detail distances */ \
  X(int, draw_fires, 1)    /* forest fires burn */                                           \
  X(int, draw_misc, 1)     /* miscellaneous objects: the hot-air balloons */                \
  X(int, tow_waiting, 1)   /* a tow launch waits for its tow plane */                       \
  X(int, tow_inprog, 1)    /* a tow launch is under way */                                  \
  X(int, win_waiting, 1)   /* a winch launch waits */                                       \
  X(int, win_inprog, 1)    /* a winch launch is under way */                                \
  X(int, avionics, 1)      /* the avionics switch */                                        \
  X(int, HUD_on, 1)        /* the head-up display is switched on */                         \
  X(int, warn_text, 1)     /* the overlay's warning lines are shown */                       \
  X(int, cat_waiting, 1)   /* a catapult launch waits */                                     \
  X(int, car_inprog, 1)    /* a carrier approach is under way */                             \
  X(int, over_g, 1)        /* the aircraft is over its load limit */                         \
  X(int, over_vne, 1)      /* over the never-exceed speed */                                 \
  X(int, over_vfe, 1)      /* over the flap speed */                                         \
  X(int, over_vle, 1)      /* over the gear speed */                                         \
  X(int, text_out, 1)      /* spoken messages are also shown as text */                      \
  X(int, output_ren_specs, 1) /* the render statistics panel is shown */                     \
  X(int, draw_gload, 1)    /* red-out, black-out and lack of oxygen tint the screen */       \
  X(float, cabin_alt_act_ft, 1) /* cabin altitude, ft */

// Fields only the editors have; the simulator leaves them on the drawing's own record (0 where
// nothing binds them).
#define DRAW_SETTINGS_EDITOR_FIELDS(X)                                                        \
  X(int, rwy_index, 1) /* the runway being edited, of the airport the scenery editor shows */ \
  X(int, draw_wire, 1) /* the aircraft editor's markers on attachment and reference points */ \
  X(int, move_cons, 1) /* the aircraft editor's preview moves controls, propellers and gear */ \
  X(int, lite_tex, 1)  /* the aircraft editor's preview shows the lit textures, dimmed */

#define DRAW_SETTINGS_FIELDS(X) DRAW_SETTINGS_SIM_FIELDS(X) DRAW_SETTINGS_EDITOR_FIELDS(X)

struct draw_settings_struct {
  DRAW_SETTINGS_FIELDS(SETTINGS_VIEW_MEMBER)
};

// Binds the view; a null field falls back to the drawing's own record.
void DRAW_bind_settings(const draw_settings_struct& settings);
// The view in use; every pointer is valid.
const draw_settings_struct& DRAW_settings();
// Back to the drawing's own record, all fields 0.
void DRAW_reset_settings();

// Calls visit(name, field, count) for each field in the list's order.
template <typename visitor>
void DRAW_settings_each_field(visitor&& visit) {
#define DRAW_SETTINGS_VISIT(type, name, count) visit(#name, &draw_settings_struct::name, count);
  DRAW_SETTINGS_FIELDS(DRAW_SETTINGS_VISIT)
#undef DRAW_SETTINGS_VISIT
}
