// The road vehicles: their bodies (one display list per vehicle type, 0..7 the car liveries, 8
// the police car, 9 the fire engine, 10 the tractor, 11 the boat) and the drawing of the frame's
// car list `vec_any_car` (core/car_struct.h), which render/car_traffic.h fills.
//
// Vehicle frame: x right, y up, front toward -z, origin on the ground under the body's middle. A
// vehicle with heading psi is drawn rotated by psi about (0, -1, 0), so heading 90 faces +x.
#pragma once

struct vec_any_car_struct;

// Vehicle types with a body.
inline constexpr int CAR_TYPES = 12;
inline constexpr int CAR_TYPE_POLICE = 8;
inline constexpr int CAR_TYPE_FIRE = 9;
inline constexpr int CAR_TYPE_TRACTOR = 10;
inline constexpr int CAR_TYPE_BOAT = 11;

// Stations from front to rear of a body's shape, and points of one ring round it.
inline constexpr int CAR_STATIONS = 10;
inline constexpr int CAR_RING = 2 * CAR_STATIONS;

// Bodies are drawn out to one nautical mile (squared, m^2), whatever the traffic lists.
inline constexpr float CAR_DRAW_DIS_SQR = 3429904.0f;

// The vehicle texture, one band of liveries per body.
inline constexpr int CAR_TEX_REF = 310;

// Length, width and height of a vehicle type, metres.
struct car_dims_struct {
  float length, width, height;
};

// One point of a body: position in the vehicle frame and texture coordinate.
struct car_point_struct {
  float xyz[3];
  float st[2];
};

// A body as it is emitted: the lower and upper rings (0..9 the stations front to rear on the
// right, 10..19 the stations rear to front on the left), then two quad strips. The side band
// joins upper and lower point side_k[n] for each of its pairs; the top joins upper points
// top_pair[n][0] (left) and top_pair[n][1] (right). A pair whose has_normal is set is led by its
// normal. There is no underside.
struct car_geo_struct {
  car_dims_struct dims;
  float s1, s2, t1, t2;  // the texture window of the type
  car_point_struct lo[CAR_RING], hi[CAR_RING];
  int side_k[CAR_RING + 1];
  bool side_has_normal[CAR_RING + 1];
  float side_normal[CAR_RING + 1][3];
  int top_pair[CAR_STATIONS][2];
  bool top_has_normal[CAR_STATIONS];
  float top_normal[CAR_STATIONS][3];
};

// The dimensions of a type (types outside 0..11: the car's).
car_dims_struct CAR_dims(int car_type);
// The body of a type into out; false, out untouched, for a type outside 0..11.
bool CAR_geometry(int car_type, car_geo_struct& out);

// Emits the geometry of one vehicle type in immediate mode (texture coordinates, normals and
// vertices only); the caller wraps each call in a display list of its own. A type outside 0..11
// emits nothing. Main thread, GL context current.
void init_a_car_geo(int car_type);

// Empties the frame's car list and sets the draw distances of moving and parked vehicles for the
// current car lights. At the start of each 3-D scenery pass.
void car_reset();

// Whether a listed vehicle's body is drawn: a type 0..11 strictly inside one nautical mile.
bool CAR_body_drawn(const vec_any_car_struct& car);
// The display list of a type from ren; 0 for a type outside 0..11.
int CAR_display_list(int car_type);
// A vehicle's four lights in world coordinates: two front (white), then two rear (red).
void CAR_light_points(const vec_any_car_struct& car, float out[4][3]);
// Which lights an eye at view_xyz sees: the headlights shine forward and the tail lights back,
// so the front pair shows only from ahead of the vehicle's front and the rear pair only from
// behind its rear (the body hides the other pair, even where the body is too far to be drawn).
struct car_lights_seen_struct {
  bool front, rear;
};
car_lights_seen_struct CAR_lights_seen(const vec_any_car_struct& car, const float view_xyz[3]);

// Draws the listed vehicles' bodies, and while the car lights are on their head and tail lights.
// Main thread, inside the 3-D pass.
void plot_cars();
