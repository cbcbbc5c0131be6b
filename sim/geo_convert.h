// Latitude, longitude and elevation to the local frame of the loaded region. Until the
// conversion exists, a stand-in in shell/standins.cpp puts every position at the origin.
#pragma once

// Local x, y, z in metres of a latitude and longitude in degrees and an elevation in metres.
void xdob_xyz_with_latlonel(double* x, double* y, double* z, double lat, double lon, double ele);
