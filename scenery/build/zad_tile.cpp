// Until the tile reader lands no package supplies a ZAD tile; each call is noted.
#include "scenery/build/zad_tile.h"

#include "shell/standins.h"

int read_ZAD_file(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& package) {
  STANDIN_note("read_ZAD_file",
               {double(lat_file), double(lat_os), double(lon_file), double(lon_os)}, package);
  return 0;
}
