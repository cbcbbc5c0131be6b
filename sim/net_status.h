// The network status broadcast: what the simulator tells other machines about itself, one
// datagram kind at most per 20-per-second pulse.
//
//   "STAT"  status, weather, time, failed equipment, masses and cloud origin (stat_struct)
//   "VEHN"  the aircraft file flown in a slot, relative to the installation (vehN_struct)
//   "TEST"  empty, to destinations 0..18 in turn
//   "PING"  empty, the automatic multiplayer probe walking the last octet of an address
//
// On each mnw.puff20 frame the phase counter advances 0..10 and acts: 0 and 5 "STAT", 1 "TEST",
// 3, 7 and 9 "PING", 2, 4, 6, 8 and 10 "VEHN", each only while wanted ("STAT" and "VEHN" while
// one of destinations 0..13 or 17 is on, "PING" while automatic set-up is on, "TEST" always).
// "STAT" goes to the destinations of that order in turn; "VEHN" names every slot to one
// destination before it moves to the next, and destinations 0..8 hear about slot 0 only.
//
// The records stay in host order: NET_send converts its copy to wire order. Nothing here opens
// the socket except the probe (and a send to a destination that is ready while the socket never
// opened), so a run with every destination off never opens it. Main thread.
#pragma once
#include <cstdint>
#include <string>

struct stat_struct;
struct vehN_struct;
struct mnw_struct;
struct atm_struct;
struct con_struct;
struct flt_struct;
struct veh_struct;

// The destination after n in the order 0, 1, ..., 13, 17, 0; any other value gives 0.
int ret_next_SATE(int n);

// The broadcast's counters: the phase, the last "TEST" destination, the last "STAT"
// destination, the slot and the destination of the "VEHN" cycle. Zero at program start.
struct net_status_state_struct {
  int frame_TYPE = 0;
  int p_index_for_tst = 0;
  int ip_index_for_stat = 0;
  int p_index_for_vehn = 0;
  int ip_index_for_vehn = 0;
};
const net_status_state_struct& NETSTAT_state();
// Back to program start, and every slot's "VEHN" refusal forgotten (tests).
void NETSTAT_reset();

// One step of the driver: the wishes, and on a puff20 frame the next phase.
void NETSTAT_step();

// The probe of a "PING" phase alone: the socket opened when it never was, the octets held into
// 0..255, the last advanced (255 wraps to 0), slot 21's text set to the address and parsed, and
// "PING" sent there unless the address is one of this machine's.
void NETSTAT_probe();

// q(v) of the status bytes: v * 255 in single precision, held into 0..255 before it is rounded
// half away from zero; NaN gives 0.
unsigned char NETSTAT_scale(float v);

// Where a "STAT" record's fields come from.
struct stat_sources_struct {
  const mnw_struct* mnw = nullptr;
  const atm_struct* atm = nullptr;
  const con_struct* con = nullptr;
  const flt_struct* flt0 = nullptr;  // the user's aircraft
  const veh_struct* veh0 = nullptr;
  int num_acf = 0;
  int planet = 0;                    // 0 Earth, 1 Mars
  float cloud_origin_x = 0.0f, cloud_origin_z = 0.0f;
};
// The program's records.
stat_sources_struct NETSTAT_sources();
// The whole record from scratch: zeroed, then filled in the order of its layout; the three fuel
// entries -999.9 (the receiver leaves its fuel alone) unless the weight window (6) is open. A
// zero chord puts the centre of gravity at the reference.
void NETSTAT_fill_stat(stat_struct& out, const stat_sources_struct& in);

// The "VEHN" record of slot p flying the file at `path`: the slot, and the path without the
// installation folder. False, with the record untouched, when the path does not begin with
// app_path or the rest would not fit the field with its terminator.
bool NETSTAT_fill_vehN(vehN_struct& out, int p, const char* path, const std::string& app_path);
