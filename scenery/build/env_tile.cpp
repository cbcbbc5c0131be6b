// Until the legacy tile reader lands no package supplies a legacy tile; each call is noted.
#include "scenery/build/env_tile.h"

#include "shell/standins.h"

int read_ENV_file(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& package) {
  STANDIN_note("read_ENV_file",
               {double(lat_file), double(lat_os), double(lon_file), double(lon_os)}, package);
  return 0;
}
