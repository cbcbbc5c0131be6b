// One road vehicle of the frame's car list `vec_any_car`, of which the first `ren.car_size`
// entries are valid for the current frame. Main thread only.
#pragma once
#include <type_traits>
#include <vector>

struct vec_any_car_struct {
  int type;  // vehicle type 0..11; other values are skipped when drawing
  // Local x, y, z (m), heading psi (degrees) and the squared distance to the viewpoint (m^2).
  float xyzpsidissqr[5];
  char lites;    // the vehicle shows lights
  char brakes;   // brake lights on
  char blinker;  // turn signal on
};

static_assert(std::is_trivial_v<vec_any_car_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern std::vector<vec_any_car_struct> vec_any_car;
