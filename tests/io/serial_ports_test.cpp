// The serial ports and the NMEA output: the sentences byte for byte, the port map file, and the
// frame's port step against pseudo-terminals made here, read on their master side.
#include "io/serial_ports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/util.h"
#include "io/devices.h"
#include "platform/clock.h"
#include "platform/plat_test_seams.h"
#include "platform/serial.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

// NMEA 0183: the exclusive-or of the characters between "$" and "*", as two upper-case hex digits.
bool ser_t_checksum_ok(const std::string& s) {
  const size_t star = s.find('*');
  if (s.empty() || s[0] != '$' || star == std::string::npos || star + 5 != s.size()) return false;
  unsigned x = 0;
  for (size_t i = 1; i < star; ++i) x ^= static_cast<unsigned char>(s[i]);
  char want[3];
  std::snprintf(want, sizeof want, "%02X", x);
  return s.compare(star + 1, 2, want) == 0 && s.compare(star + 3, 2, "\r\n") == 0;
}

nmea_fix_struct ser_t_fix() {
  nmea_fix_struct f;
  f.zulu_time = 3725.9f;
  f.day = 5, f.month = 3, f.year = 2007;
  f.lat_deg = -5.5, f.lon_deg = 8.25;
  f.ele_m = 1234.5;
  f.speed_kts = 0.0f;
  f.track_deg = 45.0f;
  f.mag_var_deg = -3.25f;
  return f;
}

TEST(SerialNmea, SentencesByteForByte) {
  EXPECT_EQ(NMEA_sentence(true, ser_t_fix()),
            "$GPRMC,010205,A,0530.0000,S,00815.0000,E,000.0,045.0,050307,03.2,E*56\r\n");
  EXPECT_EQ(NMEA_sentence(false, ser_t_fix()),
            "$GPGGA,010205,0530.0000,S,00815.0000,E,1,05,0.0,1234.5,M,48.7,M,,*6C\r\n");
}

TEST(SerialNmea, FieldsAtTheirEdges) {
  struct row_struct {
    const char* what;
    void (*change)(nmea_fix_struct& f);
    bool rmc;
    const char* part;
  } rows[] = {
      {"below sea level", [](nmea_fix_struct& f) { f.ele_m = -12.56; }, false, ",-012.5,M,"},
      {"midnight at the day's end", [](nmea_fix_struct& f) { f.zulu_time = 86400.0f; }, true,
       "$GPRMC,240000,"},
      // Each field is held to its own limit: hours 24, minutes and seconds 60.
      {"long after it", [](nmea_fix_struct& f) { f.zulu_time = 1.0e9f; }, false, "$GPGGA,246060,"},
      {"on the equator and the meridian",
       [](nmea_fix_struct& f) { f.lat_deg = 0.0, f.lon_deg = 0.0; }, true,
       ",0000.0000,S,00000.0000,W,"},
      {"variation east", [](nmea_fix_struct& f) { f.mag_var_deg = 3.25f; }, true, ",03.2,W*"},
      // 12.375 minutes north: truncated, never rounded.
      {"minutes to four decimals in RMC", [](nmea_fix_struct& f) { f.lat_deg = 0.20625; }, true,
       ",0012.3750,N,"},
      {"and in GGA", [](nmea_fix_struct& f) { f.lat_deg = 0.20625; }, false, ",0012.3750,N,"},
      // 34.09543 N 117.23475 W, near KSBD: 5.7258 and 14.0850 minutes by hand; a float holds the
      // longitude as 117.2347488, whose minutes would read 14.0849.
      {"KSBD in RMC", [](nmea_fix_struct& f) { f.lat_deg = 34.09543, f.lon_deg = -117.23475; },
       true, ",3405.7258,N,11714.0850,W,"},
      {"KSBD in GGA", [](nmea_fix_struct& f) { f.lat_deg = 34.09543, f.lon_deg = -117.23475; },
       false, ",3405.7258,N,11714.0850,W,"},
      {"far west", [](nmea_fix_struct& f) { f.lon_deg = -122.25; }, true, ",12215.0000,W,"},
      {"moving", [](nmea_fix_struct& f) { f.speed_kts = 123.45f, f.track_deg = 359.5f; }, true,
       ",E,123.4,359.5,050307,"},
      {"a position that is no number", [](nmea_fix_struct& f) { f.lat_deg = std::numeric_limits<double>::quiet_NaN(); }, true,
       ",0000.0000,S,"},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    nmea_fix_struct f = ser_t_fix();
    r.change(f);
    const std::string s = NMEA_sentence(r.rmc, f);
    EXPECT_NE(s.find(r.part), std::string::npos) << s;
    EXPECT_TRUE(ser_t_checksum_ok(s)) << s;
  }
}

TEST(SerialNmea, NumberText) {
  struct row_struct {
    int num, min_len, sign;
    const char* text;
  } rows[] = {{-7, 3, 0, "-007"}, {42, 1, 1, "+42"}, {0, 0, 0, "0"}, {5, 6, 0, "000005"},
              {2147483647, 12, 0, "2147483647"}};
  for (const row_struct& r : rows) {
    std::string s;
    int_to_str(r.num, &s, r.min_len, r.sign);
    EXPECT_EQ(s, r.text);
  }
}

TEST(SerialPortMap, LinesAndDefaults) {
  struct row_struct {
    const char* what;
    std::string text;
    std::vector<std::string> paths;  // the nine devices
    size_t refused;
  } rows[] = {
      {"no file text", "", {}, 0},
      {"two lines, CR LF", "/dev/ttyUSB0\r\n/dev/pts/7\r\n", {"/dev/ttyUSB0", "/dev/pts/7"}, 0},
      {"a short file and spaces", "  /dev/ttyACM0  \n\n/dev/ttyS4", {"/dev/ttyACM0", "", "/dev/ttyS4"}, 0},
      {"names of another system", "COM1\nttyS1\n./dev/x\n/etc/passwd\n/dev/\n", {}, 5},
      {"a way out of /dev", "/dev/../etc/shadow\n/dev/pts/../../root\n", {}, 2},
      {"a control character", std::string("/dev/tty\x01S0\n"), {}, 1},
      {"ten lines", "/dev/a\n/dev/b\n/dev/c\n/dev/d\n/dev/e\n/dev/f\n/dev/g\n/dev/h\n/dev/i\n/dev/j\n",
       {"/dev/a", "/dev/b", "/dev/c", "/dev/d", "/dev/e", "/dev/f", "/dev/g", "/dev/h", "/dev/i"}, 0},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    const ser_port_map_struct m = SER_port_map_from_text(r.text);
    for (int i = 0; i < SER_PORTS; ++i) {
      const std::string want = size_t(i) < r.paths.size() && !r.paths[size_t(i)].empty()
                                   ? r.paths[size_t(i)]
                                   : "/dev/ttyS" + std::to_string(i);
      EXPECT_EQ(m.path[i], want) << i;
    }
    EXPECT_EQ(m.refused.size(), r.refused);
  }
  // The written default reads back as itself; numbers outside 0..8 take the first line.
  const ser_port_map_struct d = SER_port_map_from_text(SER_port_map_text(SER_default_port_map()));
  EXPECT_TRUE(d.refused.empty());
  for (int i = 0; i < SER_PORTS; ++i) EXPECT_EQ(SER_port_path(d, i), "/dev/ttyS" + std::to_string(i));
  for (int n : {9, -1, 1000}) EXPECT_EQ(SER_port_path(d, n), "/dev/ttyS0") << n;
}

plat_calendar_struct ser_t_calendar(bool) {
  plat_calendar_struct c;
  c.year = 2007, c.month = 3, c.day = 5;
  return c;
}

// The port step on pseudo-terminals: the map file names them, the settings pick them.
class serial_ports_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  alert_recorder_class alerts_;
  temp_folder_class folder_;
  inet_struct saved_net_ = net;
  env_struct saved_env_ = env;
  con_struct saved_con_ = con;
  std::vector<int> masters_;

  void SetUp() override {
    app_path = folder_.path();
    xer.open(app_path + "Error.out");
    PLAT_set_calendar(ser_t_calendar);
    SER_reset_for_tests();
    clear_flt(0);
    mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_throt = 0;
    mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 0;
    mnw.eq_NMEA = 0;
    mnw.puff1 = mnw.puff2 = 0;
    mnw.zulu_time = 3725.9f;
    net.ser_com_PFC = net.ser_com_NMEA = 0;
    env.mag_var = -3.25f;
    con.msctokts = 3600.0f / 1852.0f;
    flt[0].dob_lat = -5.5, flt[0].dob_lon = 8.25, flt[0].dob_ele = 1234.5;
    flt[0].h_path = 45.0f;
  }
  void TearDown() override {
    close_hardware_out();
    SER_reset_for_tests();
    for (int m : masters_) PLAT_serial_close(m);
    PLAT_set_calendar(nullptr);
    xer.close();
    clear_flt(0);
    net = saved_net_;
    env = saved_env_;
    con = saved_con_;
    EXPECT_TRUE(alerts_.alerts().empty());
  }

  // A new pty; its master is read by the test.
  std::string pty(int* master) {
    std::string slave;
    EXPECT_TRUE(PLAT_serial_test_pty(master, &slave));
    masters_.push_back(*master);
    return slave;
  }
  void write_map(const std::vector<std::string>& lines) {
    std::filesystem::create_directories(app_path + "Resources/Preferences");
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    TEST_write_file(app_path + "Resources/Preferences/Corvessa 8 Serial Ports.txt", text);
  }
  void frame(int puff1, int puff2) {
    mnw.puff1 = puff1, mnw.puff2 = puff2;
    update_hardware_out();
  }
  // One frame with a control change waiting on the device's side: whether the cockpit exchange
  // ran and read it (the exchange marks the hardware found when it reads anything).
  bool exchanged(int master, int puff1, int puff2) {
    mnw.PFC_found = 0;
    const unsigned char pair[2] = {0x81, 0x10};
    if (master >= 0) PLAT_serial_write(master, pair, sizeof pair);
    frame(puff1, puff2);
    return mnw.PFC_found != 0;
  }
  // Everything the master has received so far.
  static std::string drain(int master) {
    std::string got;
    char buf[512];
    for (long n; (n = PLAT_serial_read(master, buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
    return got;
  }
  std::string error_log() {
    xer.flush();
    return TEST_read_file(app_path + "Error.out");
  }
};

TEST_F(serial_ports_test, OneFixPairLeavesEachSecond) {
  int master = -1;
  write_map({"/dev/ttyS0", "/dev/ttyS1", pty(&master)});
  net.ser_com_NMEA = 2;
  mnw.eq_NMEA = 1;
  frame(0, 1);  // not opened before the first one-second tick
  EXPECT_FALSE(SER_slot_open(1));
  EXPECT_EQ(drain(master), "");
  frame(1, 1);
  ASSERT_TRUE(SER_slot_open(1));
  frame(0, 0);
  frame(0, 1);
  frame(0, 1);
  const std::string rmc = "$GPRMC,010205,A,0530.0000,S,00815.0000,E,000.0,045.0,050307,03.2,E*56\r\n";
  const std::string gga = "$GPGGA,010205,0530.0000,S,00815.0000,E,1,05,0.0,1234.5,M,48.7,M,,*6C\r\n";
  // One fix's pair on the one-second tick, nothing on the half-second ticks between; the
  // second's tick need not fall on a half-second's frame.
  EXPECT_EQ(drain(master), rmc + gga);
  frame(1, 0);
  EXPECT_EQ(drain(master), rmc + gga);
  EXPECT_FALSE(SER_slot_open(0));
}

TEST_F(serial_ports_test, WhichPortsOpenAndWhenTheCockpitExchangeRuns) {
  int a = -1;
  const std::string shared = pty(&a);
  write_map({shared});
  // Nothing switched on: nothing opens, no exchange, no sentence.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(exchanged(-1, 1, k % 2)) << k;
  EXPECT_FALSE(SER_slot_open(0) || SER_slot_open(1));

  // Both on the same device, and numbers outside 0..8 meaning the first: the cockpit hardware
  // comes first each tick and holds it; the receiver never opens and nobody is told.
  mnw.eq_pfc_yoke = 1;
  mnw.eq_NMEA = 1;
  net.ser_com_PFC = 9, net.ser_com_NMEA = -1;
  frame(1, 0);
  EXPECT_TRUE(SER_slot_open(0));
  EXPECT_FALSE(SER_slot_open(1));
  EXPECT_EQ(error_log(), "");
  // The exchange runs on every frame without the half-second tick, and only then.
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(exchanged(a, 1, 0)) << k;
  drain(a);
  EXPECT_FALSE(exchanged(a, 0, 1));
  EXPECT_FALSE(exchanged(-1, 1, 1)) << "the change is still waiting";
  EXPECT_EQ(drain(a), "");
  EXPECT_TRUE(exchanged(-1, 1, 0)) << "and the next frame without the tick reads it";

  // Closing twice closes each once; with the cockpit hardware off the receiver gets the device.
  close_hardware_out();
  close_hardware_out();
  EXPECT_FALSE(SER_slot_open(0));
  mnw.eq_pfc_yoke = 0;
  frame(1, 0);
  EXPECT_TRUE(SER_slot_open(1));
}

TEST_F(serial_ports_test, AGoneReaderClosesThePortUntilAnotherIsMapped) {
  int first = -1;
  write_map({pty(&first)});
  mnw.eq_NMEA = 1;
  frame(1, 1);
  ASSERT_TRUE(SER_slot_open(1));
  EXPECT_FALSE(drain(first).empty());

  // The reader goes away: the next sentence cannot be written; the port is closed and logged.
  PLAT_serial_close(first);
  masters_.erase(std::find(masters_.begin(), masters_.end(), first));
  frame(1, 1);
  EXPECT_FALSE(SER_slot_open(1));
  EXPECT_NE(error_log().find("Serial port for the NMEA receiver closed"), std::string::npos)
      << error_log();

  // A new device in the map is taken up at the next one-second tick.
  int second = -1;
  write_map({pty(&second)});
  frame(0, 1);
  EXPECT_FALSE(SER_slot_open(1));
  frame(1, 1);
  ASSERT_TRUE(SER_slot_open(1));
  const std::string got = drain(second);
  EXPECT_EQ(got.rfind("$GPRMC,", 0), 0u) << got;
  EXPECT_TRUE(ser_t_checksum_ok(got.substr(0, got.find("\r\n") + 2))) << got;
}

TEST_F(serial_ports_test, AReaderThatNeverReadsDoesNotHoldTheFrame) {
  int master = -1;
  write_map({pty(&master)});
  mnw.eq_NMEA = 1;
  // The master never reads: the line's queue fills, a write comes up short and the port is
  // closed; every frame returns.
  int frames = 0;
  for (; frames < 100000 && (frames == 0 || SER_slot_open(1)); ++frames) frame(1, 1);
  EXPECT_FALSE(SER_slot_open(1));
  EXPECT_LT(frames, 100000);
  EXPECT_NE(error_log().find("closed"), std::string::npos);
}

TEST_F(serial_ports_test, RefusedMapLinesAreLoggedAndMissingDevicesAreSilent) {
  write_map({"COM3", "/dev/corvessa_no_such_port"});
  mnw.eq_NMEA = 1;
  net.ser_com_NMEA = 1;
  frame(1, 1);
  EXPECT_FALSE(SER_slot_open(1));
  const std::string log = error_log();
  EXPECT_NE(log.find("line 1: COM3"), std::string::npos) << log;
  EXPECT_EQ(log.find("corvessa_no_such_port"), std::string::npos) << log;
  // The refused line leaves number 0 at its default. That is a real line, which a machine may
  // well have, so it is read from the map, never opened.
  EXPECT_EQ(SER_read_port_map().path[0], "/dev/ttyS0");
}

}  // namespace
