// Readers of the older aircraft and weapon files: none is read yet, so every such file is
// refused and the caller falls back as for a missing file.
#include "aircraft/files/old_io.h"

int OLD_IO_acf(const std::string&, int) { return 0; }

int OLD_IO_wpn(const std::string&, int, int) { return 0; }
