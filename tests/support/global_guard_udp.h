// The UDP link's part of a test guard (tests/support/global_guard.h): the destination record and
// the received-message records are put back, and the link returns to "not open" with an empty
// ring (its socket closed), as a new process has it. Included by tests of programs that link the
// link.
#pragma once
#include "core/data_struct.h"
#include "core/inet_struct.h"
#include "core/net_records.h"
#include "io/udp_link.h"
#include "tests/support/global_guard.h"

namespace global_guard_udp {

inline global_guard_class::restore_fn save() {
  return [n = net, gset = net_gset, iset = net_iset, objN = net_objN, objL = net_objL,
          stat = net_stat] {
    NET_reset_link();
    net = n;
    net_gset = gset;
    net_iset = iset;
    net_objN = objN;
    net_objL = objL;
    net_stat = stat;
  };
}

inline const bool registered = global_guard_class::add_part(save);

}  // namespace global_guard_udp
