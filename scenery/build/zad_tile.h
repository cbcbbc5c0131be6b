// Reading a distributed-scenery (ZAD) tile of one scenery package into the tile record.
#pragma once
#include <string>

// Loads the ZAD tile whose south-west corner is lat_file, lon_file (whole degrees) from the
// package folder `package` into xdeg[lon_os][lat_os]; nonzero when the package had the tile and
// it was loaded, 0 otherwise.
int read_ZAD_file(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& package);
