// Network aircraft messages. These bodies only record the call (shell/standins.h) until the
// aircraft they move are driven from the network.
#include "io/net_aircraft.h"

#include "core/net_records.h"
#include "core/snap_struct.h"
#include "shell/standins.h"

void handle_VEHN(int seltype_from, int ip_from) {
  STANDIN_note("handle_VEHN", {double(seltype_from), double(ip_from), double(net_vehN.p)});
}

void handle_VEH1() { STANDIN_note("handle_VEH1", {double(net_veh1.p)}); }

void handle_VEHA() { STANDIN_note("handle_VEHA", {double(net_vehA.num_p)}); }

void handle_SNAP(int seltype_from, int ip_from) {
  STANDIN_note("handle_SNAP", {double(seltype_from), double(ip_from)});
}
