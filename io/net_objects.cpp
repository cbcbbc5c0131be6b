// Network-placed objects. These bodies only record the call (shell/standins.h) until the objects
// are loaded and placed from the network.
#include "io/net_objects.h"

#include "core/net_records.h"
#include "shell/standins.h"

void handle_OBJN() { STANDIN_note("handle_OBJN", {double(net_objN.index)}); }

void handle_OBJL() { STANDIN_note("handle_OBJL", {double(net_objL.index)}); }
