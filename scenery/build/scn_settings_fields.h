// The simulator settings that scene assembly reads, as one list of rows X(type, name, count):
// the view, its fallback record and every binding are this list applied to one macro each
// (core/settings_view.h). Loaders that need a setting append its row here.
#pragma once

#define SCN_SETTINGS_FIELDS(X) \
  X(int, store_geo_in_VRAM, 1) /* keep finished tile geometry in video memory */ \
  X(int, flat_airports, 1)     /* lay terrain near airports on the airport's elevation */ \
  X(int, draw_objs_06, 1)      /* object density 0..6: (d/6)^2 of objects, d/6 of polygons */ \
  X(int, draw_vecs_03, 1)      /* road density 0..3: which road subtypes are kept */
