// Loading one distributed-scenery (ZAD) tile of a scenery package into its tile record.
#pragma once
#include <string>

// Loads the package's tile with south-west corner (lat_file, lon_file) into xdeg[lon_os][lat_os]:
// the file "Earth nav data:" (on Mars "Mars nav data:") + the tile's relative name inside
// in_package (a folder ending in its separator). 1 when it loaded; 0 when the package lacks the
// tile, it cannot be mapped, it fails to decode or it is refused as damaged. A failed decode
// writes one error-log line and leaves the tile as clear_degree leaves it; the caller goes on
// with its next source. Main thread only, inside a region load.
int read_ZAD_file(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& in_package);

// Shows the progress line "<what> lat=<lat>, lon=<lon>." of the tile being loaded, in the form of
// the region load's other lines: each step of a tile's load ends with one.
void ZAD_ShowStep(const char* what);
