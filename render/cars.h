// The road vehicles' geometry: one body per vehicle type (0..7 the car liveries, 8 the police
// car, 9 the fire engine, 10 the tractor, 11 the boat).
#pragma once

// Emits the geometry of one vehicle type in immediate mode (texture coordinates, normals and
// vertices only); the caller wraps each call in a display list of its own. Main thread, GL
// context current.
void init_a_car_geo(int car_type);
