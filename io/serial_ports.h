// The two serial ports of the simulator: slot 0 the cockpit hardware (9600 baud), slot 1 an NMEA
// 0183 receiver such as a moving map (4800 baud). Once a second the ports the settings ask for
// and that are not open are opened, and the RMC and GGA sentences of one fix go to slot 1; on
// frames without the half-second tick the cockpit exchange uses slot 0 (update_hardware_out and
// close_hardware_out, io/devices.h).
//
// The settings keep port numbers 0 to 8 (any other number is the first); the port map file names
// the device of each number, one line per number. A missing file or line gives "/dev/ttyS0" to
// "/dev/ttyS8"; a line that is not an absolute path under "/dev/" is ignored with a line in
// "Error.out". A port that is missing or held elsewhere stays closed without a word and is tried
// again each second. A port that refuses its set-up, or that takes fewer bytes than it is given
// (a reader that stopped reading, an adapter pulled out), is closed with one line in "Error.out"
// and tried again the same way; nothing here ends the program or waits. Main thread only.
#pragma once
#include <cstddef>
#include <string>

#include "io/serial_map.h"

inline constexpr int SER_SLOTS = 2;  // 0 cockpit hardware, 1 NMEA receiver

// The map from the installed file, refused lines logged to "Error.out".
ser_port_map_struct SER_read_port_map();

// One fix of the user's aircraft as the sentences carry it.
struct nmea_fix_struct {
  float zulu_time = 0.0f;             // s since midnight UTC
  int day = 1, month = 1, year = 2000;  // the computer's local date
  double lat_deg = 0.0, lon_deg = 0.0;  // north and east positive
  double ele_m = 0.0;                 // above sea level
  float speed_kts = 0.0f;
  float track_deg = 0.0f;             // 0..360
  float mag_var_deg = 0.0f;           // magnetic variation, west negative as the simulator keeps it
};
// Decimals of a minute of latitude and longitude in both sentences: 0.0001' is under 0.2 m.
inline constexpr int NMEA_MINUTE_DECIMALS = 4;
// "$GPRMC,...*hh\r\n" or "$GPGGA,...*hh\r\n" for the fix: minutes truncated to
// NMEA_MINUTE_DECIMALS in both, so a receiver that mixes them sees one position; zero latitude
// south and zero longitude west, the altitude the one signed field. The simulator sends the two
// of one fix together once a second (update_hardware_out).
std::string NMEA_sentence(bool rmc, const nmea_fix_struct& fix);

// Whether a slot's port is open, and its handle (-1 when closed); for the cockpit exchange.
bool SER_slot_open(int slot);
int SER_slot_port(int slot);
// A slot's write: the whole buffer or the port is closed and logged. False when it was closed.
bool SER_slot_write(int slot, const void* bytes, size_t n);
// Closes a slot's port after a failure of its line, with one line in "Error.out"; it is tried
// again at the next one-second tick.
void SER_slot_fail(int slot, const std::string& why);

// Closes both ports and starts the sentence alternation over (tests of the ports and of the frame
// that drives them; the program never does).
void SER_reset_for_tests();
