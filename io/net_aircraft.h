// Network aircraft: the handlers of the aircraft messages ("VEHN" an aircraft file for a slot,
// "VEH1" one aircraft's position, "VEHA" every aircraft and the camera, "SNAP" one replay
// snapshot), and the local slot a sender's aircraft flies in. Each handler reads its global
// record (core/net_records.h, core/snap_struct.h), which the dispatcher filled after the
// exact-length check, in host order. A message that cannot be applied is refused whole with one
// line in "Error.out"; none raises an alert. Main thread.
#pragma once

// seltype_from: the index byte of the datagram; ip_from: the sender, network byte order.
void handle_VEHN(int seltype_from, int ip_from);
void handle_VEH1();
void handle_VEHA();
void handle_SNAP(int seltype_from, int ip_from);

// The local slot of the aircraft a sender calls p_them, or -1 when it gets none. A sender that
// addressed the datagram to one of its peer slots (index byte 0..8) is given one slot 1..9 by its
// address (claimed on first contact, its stamp flt[].last_time_rcvd refreshed after); any other
// index byte keeps p_them. Slots between the aircraft flown and the result get random traffic
// first (a peer's own new slot a stand-in whose load the plug-ins hear of only when the peer's
// VEHN names that aircraft), the aircraft count grows to the result + 1 (never beyond 10), and
// the index byte sets the slot's update type (0..13 and 18 network; 17 full simulation for slot
// 0, AI for others). A result outside 0..9 is -1 and changes nothing.
int p_them_to_p_us(int seltype_from, int ip_add_from_int, int p_them);

// The aircraft loader a VEHN calls (load_plane of aircraft/load_plane.h, with is_net 1);
// replaceable by tests and the fuzz target, null for the real one.
void NET_set_aircraft_loader(int (*load)(int p, int is_net));

// The previous-message table of the position messages back to zero, as at program start.
// Tests only.
void NET_aircraft_reset();
