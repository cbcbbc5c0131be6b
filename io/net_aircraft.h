// Network aircraft: the handlers of the aircraft messages ("VEHN" an aircraft file for a slot,
// "VEH1" one aircraft's position, "VEHA" every aircraft and the camera, "SNAP" one replay
// snapshot). Each reads its global record (core/net_records.h, core/snap_struct.h), which the
// dispatcher filled after the exact-length check. Main thread.
#pragma once

// seltype_from: the index byte of the datagram; ip_from: the sender, network byte order.
void handle_VEHN(int seltype_from, int ip_from);
void handle_VEH1();
void handle_VEHA();
void handle_SNAP(int seltype_from, int ip_from);
