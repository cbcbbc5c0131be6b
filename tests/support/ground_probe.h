// The loaded ground under a latitude and longitude, as the flight model's terrain query answers
// it for a slot: its elevation above the sphere and whether it is water. Header-only, for the
// test programs that load a region (they link the flight model's terrain query).
#pragma once
#include "core/geo_convert.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"

inline float TEST_ground_elevation(double lat, double lon, int slot) {
  float x, y, z;
  xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
  const float ty = return_terrain_y(x, z, slot);
  double plat, plon, ele;
  xdob_latlonel_with_xyz(&plat, &plon, &ele, x, ty, z);
  return static_cast<float>(ele);
}

inline int TEST_ground_wet(double lat, double lon, int slot) {
  float x, y, z;
  xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
  return terrain_is_wet(x, z, slot);
}
