// Region loading before tile loading lands: no tile is loaded, so the ground query falls back to
// the sea-level sphere everywhere; each call is noted.
#include "scenery/build/region_load.h"

#include "shell/standins.h"

void start_region() { STANDIN_note("start_region"); }

void IO_scene(int IO_type, int lat_file, int lat_os, int lon_file, int lon_os) {
  STANDIN_note("IO_scene", {double(IO_type), double(lat_file), double(lat_os), double(lon_file),
                            double(lon_os)});
}

void finish_region() { STANDIN_note("finish_region"); }
