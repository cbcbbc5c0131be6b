// The cloud field before its building lands: the update is only noted and the grid stays as it
// is.
#include "render/clou.h"

#include "shell/standins.h"

void clou_class::cloud_update() { STANDIN_note("cloud_update"); }
