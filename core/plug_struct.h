// Overrides a plug-in may set on the simulator's drawing, read and written through int datarefs.
//
// One global instance, `plg`: zero at load, cleared again when the plug-in manager is loaded;
// main thread only.
#pragma once
#include <cstdint>
#include <type_traits>

struct plug_struct {
  std::int32_t disable_draw_cockpit_object;
  std::int32_t disable_twosided_fuselage;
};

static_assert(sizeof(plug_struct) == 8);
static_assert(std::is_trivially_copyable_v<plug_struct>);

// Defined with the other globals in core/hl_types.cpp; cleared by AVPInitializePlugins.
extern plug_struct plg;
