// Where each kind of surface and body sits in the aircraft's part records, and the elements a
// wing uses, as the build-up, the mass and downwash passes and the drawn geometry read them.
#pragma once

#include "core/acf_parts_struct.h"
#include "core/util.h"

inline constexpr int ACF_FIRST_WING = 8;       // surfaces below are propeller blades
inline constexpr int ACF_FIRST_BODY = 56;      // parts below are the surfaces' roots
inline constexpr int ACF_LAST_BODY = 94;
inline constexpr int ACF_FIRST_NACELLE = 77;   // nacelle of engine e is body 77 + e
inline constexpr int ACF_LAST_NACELLE = 84;

// Elements in use along a wing or blade, within the record's room.
inline int elements_of(const veh_wing_struct& w) { return intlim(w.els, 0, ACF_WING_ELS); }
