// The serial ports' opening, the NMEA sentences and the frame's port step.
#include "io/serial_ports.h"

#include <cmath>

#include "core/flt_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "io/cockpit_hw.h"
#include "io/devices.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/serial.h"

namespace {

constexpr int kSerBaud[SER_SLOTS] = {9600, 4800};
constexpr const char* kSerRole[SER_SLOTS] = {"cockpit hardware", "NMEA receiver"};

struct ser_slot_struct {
  int port = -1;      // the open handle, -1 while closed
  std::string path;   // the device it was opened on
};
ser_slot_struct g_ser_slot[SER_SLOTS];

void ser_log(const std::string& line) {
  if (!xer.is_open()) return;
  xer << line << "\n";
  xer.flush();
}

bool ser_cockpit_on() {
  return mnw.eq_pfc_yoke || mnw.eq_pfc_pedals || mnw.eq_pfc_throt || mnw.eq_pfc_centercon ||
         mnw.eq_pfc_switches;
}

void ser_close(int slot) {
  ser_slot_struct& s = g_ser_slot[slot];
  if (s.port < 0) return;
  PLAT_serial_close(s.port);
  s.port = -1;
}

void ser_open(int slot, const ser_port_map_struct& map) {
  const int number = slot == 0 ? net.ser_com_PFC : net.ser_com_NMEA;
  const std::string& path = SER_port_path(map, number);
  std::string reason;
  bool set_up_failed = false;
  const int port = PLAT_serial_open(path, kSerBaud[slot], &reason, &set_up_failed);
  if (port < 0) {
    // Missing or held: silent, tried again next second. A device that refuses its set-up is
    // there but unusable, which the user should be able to find.
    if (set_up_failed)
      ser_log(std::string("Serial port for the ") + kSerRole[slot] + " not usable: " + path +
              ": " + reason);
    return;
  }
  g_ser_slot[slot].port = port;
  g_ser_slot[slot].path = path;
}

// Number text x with w digits and d decimals, both truncated; a negative x gets a "-" before.
std::string ser_fixed(double x, int w, int d) {
  std::string out;
  if (x < 0.0) {
    out = "-";
    x = -x;
  }
  const double whole = std::trunc(x);
  std::string t;
  int_to_str(static_cast<int>(whole), &t, w, 0);
  out += t + ".";
  int_to_str(static_cast<int>(std::trunc((x - whole) * std::pow(10.0, d))), &t, d, 0);
  return out + t;
}

std::string ser_int(int v, int w) {
  std::string t;
  int_to_str(v, &t, w, 0);
  return t;
}

// Degrees and minutes of a coordinate, truncated to NMEA_MINUTE_DECIMALS. Worked in double: a
// float holds a longitude near 117 degrees to about a metre, so a parked aircraft's minutes would
// flicker in their last digit and a receiver would see it move.
void ser_deg_min(double deg, int deg_digits, std::string* out) {
  const double a = std::fabs(deg);
  const int whole_deg = static_cast<int>(a);
  const double minutes = (a - static_cast<double>(whole_deg)) * 60.0;
  const int whole_min = static_cast<int>(minutes);
  const double scale = std::pow(10.0, NMEA_MINUTE_DECIMALS);
  const int frac = static_cast<int>((minutes - static_cast<double>(whole_min)) * scale);
  *out += ser_int(whole_deg, deg_digits) + ser_int(whole_min, 2) + "." +
          ser_int(frac, NMEA_MINUTE_DECIMALS);
}

// Holds a finite value inside what the int conversions can take.
double ser_safe(double x, double lim) {
  if (!std::isfinite(x)) return 0.0;
  return x < -lim ? -lim : (x > lim ? lim : x);
}

}  // namespace

ser_port_map_struct SER_read_port_map() {
  std::string path = app_path + SER_PORT_MAP_FILE;
  set_dir_chars(&path);
  // Found whatever the case of its name, as every file the programs read.
  plat_ifstream_class in(path, std::ios::in | std::ios::binary);
  if (!in.is_open() || in.fail()) return SER_default_port_map();
  std::string text;
  // A port map is nine short lines; more than this is not one.
  char buf[4096];
  in.read(buf, sizeof buf);
  text.assign(buf, size_t(in.gcount()));
  ser_port_map_struct m = SER_port_map_from_text(text);
  for (const std::string& r : m.refused)
    ser_log("Serial port map " + path + ": not a device under /dev/, ignored: " + r);
  return m;
}

std::string NMEA_sentence(bool rmc, const nmea_fix_struct& fix) {
  const double z = ser_safe(fix.zulu_time, 1.0e6);
  int hours = static_cast<int>(std::trunc(z / 3600.0));
  hours = hours < 0 ? 0 : (hours > 24 ? 24 : hours);
  int minutes = static_cast<int>(std::trunc(z / 60.0)) - 60 * hours;
  minutes = minutes < 0 ? 0 : (minutes > 60 ? 60 : minutes);
  int seconds = static_cast<int>(std::trunc(z)) - 3600 * hours - 60 * minutes;
  seconds = seconds < 0 ? 0 : (seconds > 60 ? 60 : seconds);
  const int time_num = 10000 * hours + 100 * minutes + seconds;
  const int date_num = 10000 * fix.day + 100 * fix.month + (fix.year - 2000);
  const double lat = ser_safe(fix.lat_deg, 90.0), lon = ser_safe(fix.lon_deg, 180.0);
  const char* ns = lat > 0.0 ? "N" : "S";
  const char* ew = lon > 0.0 ? "E" : "W";

  std::string s = rmc ? "$GPRMC," : "$GPGGA,";
  s += ser_int(time_num, 6);
  s += rmc ? ",A," : ",";
  ser_deg_min(lat, 2, &s);
  s += std::string(",") + ns + ",";
  ser_deg_min(lon, 3, &s);
  s += std::string(",") + ew + ",";
  if (rmc) {
    s += ser_fixed(std::fabs(ser_safe(fix.speed_kts, 1.0e6)), 3, 1) + ",";
    s += ser_fixed(std::fabs(ser_safe(fix.track_deg, 1.0e6)), 3, 1) + ",";
    s += ser_int(date_num, 6) + ",";
    const double mv = ser_safe(fix.mag_var_deg, 180.0);
    s += ser_fixed(std::fabs(mv), 2, 1) + (mv < 0.0 ? ",E" : ",W");
  } else {
    s += "1,05,0.0,";
    s += ser_fixed(ser_safe(fix.ele_m, 1.0e8), 3, 1);
    s += ",M,48.7,M,,";
  }
  // NMEA 0183: the exclusive-or of every character between "$" and "*".
  unsigned checksum = 0;
  for (size_t i = 1; i < s.size(); ++i) checksum ^= static_cast<unsigned char>(s[i]);
  static const char kHex[] = "0123456789ABCDEF";
  s += '*';
  s += kHex[(checksum >> 4) & 0xF];
  s += kHex[checksum & 0xF];
  return s + "\r\n";
}

bool SER_slot_open(int slot) { return slot >= 0 && slot < SER_SLOTS && g_ser_slot[slot].port >= 0; }

int SER_slot_port(int slot) { return SER_slot_open(slot) ? g_ser_slot[slot].port : -1; }

bool SER_slot_write(int slot, const void* bytes, size_t n) {
  if (!SER_slot_open(slot)) return false;
  const long w = PLAT_serial_write(g_ser_slot[slot].port, bytes, n);
  if (w == static_cast<long>(n)) return true;
  ser_log(std::string("Serial port for the ") + kSerRole[slot] + " closed: " +
          g_ser_slot[slot].path + ": took " + std::to_string(w < 0 ? 0 : w) + " of " +
          std::to_string(n) + " bytes");
  ser_close(slot);
  return false;
}

void SER_slot_fail(int slot, const std::string& why) {
  if (!SER_slot_open(slot)) return;
  ser_log(std::string("Serial port for the ") + kSerRole[slot] + " closed: " +
          g_ser_slot[slot].path + ": " + why);
  ser_close(slot);
}

void SER_reset_for_tests() {
  for (int c = 0; c < SER_SLOTS; ++c) ser_close(c);
}

void update_hardware_out() {
  const bool cockpit = ser_cockpit_on();
  if (mnw.puff1 && (cockpit || mnw.eq_NMEA)) {
    const bool want[SER_SLOTS] = {cockpit && !SER_slot_open(0), mnw.eq_NMEA && !SER_slot_open(1)};
    if (want[0] || want[1]) {
      const ser_port_map_struct map = SER_read_port_map();
      for (int c = 0; c < SER_SLOTS; ++c)
        if (want[c]) ser_open(c, map);
    }
  }
  if (!mnw.puff2 && cockpit && SER_slot_open(0)) UTIL_cirrus_update();
  // Both sentences of one fix leave together, once a second: a receiver pairs RMC and GGA by
  // their time stamp, and a pair split across a second's edge gives it two fixes a second apart.
  if (!mnw.puff1 || !mnw.eq_NMEA || !SER_slot_open(1)) return;
  nmea_fix_struct fix;
  fix.zulu_time = mnw.zulu_time;
  const plat_calendar_struct today = PLAT_calendar(false);
  fix.day = today.day, fix.month = today.month, fix.year = today.year;
  const flt_struct& f = flt[0];
  fix.lat_deg = f.dob_lat, fix.lon_deg = f.dob_lon, fix.ele_m = f.dob_ele;
  fix.speed_kts = f.V_msc * con.msctokts;
  fix.track_deg = f.h_path;
  fix.mag_var_deg = env.mag_var;
  const std::string pair = NMEA_sentence(true, fix) + NMEA_sentence(false, fix);
  SER_slot_write(1, pair.data(), pair.size());
}

void close_hardware_out() {
  for (int c = 0; c < SER_SLOTS; ++c) ser_close(c);
}
