// The local-airport search before it lands: the call is only noted.
#include "render/apt_local.h"

#include "shell/standins.h"

void find_apt_lcl(int full_search) { STANDIN_note("find_apt_lcl", {double(full_search)}); }
