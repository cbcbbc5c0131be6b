// Latitude, longitude and elevation to and from the local frame of the loaded region.
//
// The local frame has its origin on the planet's sphere (radius con.planet_rad) at the centre of
// the region whose south-west corner is env.lat_sou, env.lon_wes: x east, y up, z south, metres.
// Angles are degrees, elevations metres above the sphere. Both conversions work in double
// precision and are pure functions of their arguments and of con.planet_rad, env.lat_sou,
// env.lon_wes and env.planet; coordinates are valid only for the region current when they were
// made. Any thread, while nothing changes those fields.
#pragma once

// Local x, y, z of a latitude, longitude and elevation. A longitude on the other side of the
// date line from the region centre is taken the short way round.
void xdob_xyz_with_latlonel(double* x, double* y, double* z, double lat, double lon, double ele);

// Latitude (-90..90), longitude (-180..180) and elevation of a local point. Points more than 90
// degrees of longitude from the region centre fold back towards its meridian; at the poles,
// where the longitude is undefined, the region centre's longitude is given.
void xdob_latlonel_with_xyz(double* lat, double* lon, double* ele, double x, double y, double z);

// The single-precision form the scenery uses: the same sphere and reference, computed in double
// and narrowed once when stored. Every input gives numbers.
void xyz_with_latlonel(float* x, float* y, float* z, double lat, double lon, double ele);

// Local y of the point at elevation ele_in (m) above the horizontal position (x, z): the point
// (x, ele_in, z) taken back to latitude and longitude, then forward at ele_in. Lays a point on a
// known elevation without moving it sideways; carries the frame's curvature drop.
float y_with_xhz(float x, float ele_in, float z);
