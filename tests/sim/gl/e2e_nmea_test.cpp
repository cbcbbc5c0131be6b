// A moving map on a serial line sees the simulator's position: the whole program on the generated
// tree, its serial port map naming a pseudo-terminal made here, the NMEA receiver switched on
// once the trainer stands on runway 06 at KSBD; two seconds of the line's output read at the
// other end.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "io/serial_map.h"
#include "io/version_check.h"
#include "platform/serial.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"

namespace {

// The child process started by EXPECT_EXIT writes a port map, queues its steps and then runs the
// program, which works through them. A per-frame hook drains the pseudo-terminal into nm_run, the
// state shared by the hook, the steps and the final check. The steps depend on their order: flight
// seen, receiver switched on, output checked, then quit.
const e2e::program_row_struct kNmAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

constexpr double kNmKsbdLat = 34.0954, kNmKsbdLon = -117.2349;

struct nm_run_struct {
  int master = -1;
  float last_totl = -1.0f;
  bool flew = false;
  float on_totl = 0.0f;
  std::string got;
};
nm_run_struct nm_run;

void nm_each_frame() {
  // Compare before storing the new time: the first call finds -1 and leaves flew false, and a
  // stopped clock clears it again.
  nm_run.flew = nm_run.last_totl >= 0.0f && mnw.totl_time != nm_run.last_totl;
  nm_run.last_totl = mnw.totl_time;
  if (mnw.top_win == ALERT_WINDOW) e2e::problem("an alert was shown");
  char buf[512];
  // The cap is tested before each read, so got can pass 100000 by at most 511 bytes.
  for (long n; nm_run.got.size() < 100000 && (n = PLAT_serial_read(nm_run.master, buf, sizeof buf)) > 0;)
    nm_run.got.append(buf, size_t(n));
}

// ddmm.mm or dddmm.mm with its hemisphere letter, as degrees.
double nm_degrees(const std::string& field, const std::string& hemi, int deg_digits) {
  // 1000 degrees lies outside both position tolerances, so a short or empty field fails the
  // position check.
  if (field.size() < size_t(deg_digits) + 3) return 1000.0;
  const double deg = std::atof(field.substr(0, size_t(deg_digits)).c_str());
  const double min = std::atof(field.substr(size_t(deg_digits)).c_str());
  // For example, "3405.72" with two degree digits gives 34 + 5.72 / 60 = 34.0953.
  const double v = deg + min / 60.0;
  return hemi == "S" || hemi == "W" ? -v : v;
}

// Splits the text before '*' at commas and keeps empty fields, so "$A,,b*00" gives "$A", "" and
// "b". A line without '*' gives no fields.
std::vector<std::string> nm_fields(const std::string& line) {
  std::vector<std::string> f;
  size_t at = 0;
  const size_t end = line.find('*');
  while (at <= end && end != std::string::npos) {
    size_t comma = line.find(',', at);
    if (comma == std::string::npos || comma > end) comma = end;
    f.push_back(line.substr(at, comma - at));
    at = comma + 1;
  }
  return f;
}

void nm_check_output() {
  const std::string& got = nm_run.got;
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t crlf; (crlf = got.find("\r\n", at)) != std::string::npos; at = crlf + 2)
    lines.push_back(got.substr(at, crlf - at));
  // After the loop, at stands just past the last CR LF, so anything left is an unfinished line.
  e2e::check(at == got.size(), "output that is not whole CR LF lines: " + got.substr(at));
  e2e::check(lines.size() >= 4, std::to_string(lines.size()) + " lines in two seconds: " + got);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const size_t star = l.find('*');
    unsigned x = 0;
    // The checksum is the XOR of the characters between '$' and '*', leaving out both.
    for (size_t k = 1; k < star && star != std::string::npos; ++k) x ^= static_cast<unsigned char>(l[k]);
    char want[3];
    std::snprintf(want, sizeof want, "%02X", x);
    e2e::check(l[0] == '$' && star != std::string::npos && star + 3 == l.size() &&
                   l.compare(star + 1, 2, want) == 0,
               "bad checksum: " + l);
    const bool rmc = l.rfind("$GPRMC,", 0) == 0, gga = l.rfind("$GPGGA,", 0) == 0;
    e2e::check(rmc || gga, "not RMC or GGA: " + l);
    if (i > 0) e2e::check(rmc != (lines[i - 1].rfind("$GPRMC,", 0) == 0), "no alternation: " + l);
    const std::vector<std::string> f = nm_fields(l);
    // RMC has a status field between time and latitude, which puts its latitude one place later
    // than in GGA.
    const size_t lat_at = rmc ? 3 : 2;
    if (f.size() < lat_at + 4) {
      e2e::problem("too few fields: " + l);
      continue;
    }
    const double lat = nm_degrees(f[lat_at], f[lat_at + 1], 2);
    const double lon = nm_degrees(f[lat_at + 2], f[lat_at + 3], 3);
    e2e::check(std::fabs(lat - kNmKsbdLat) < 0.02 && std::fabs(lon - kNmKsbdLon) < 0.02,
               "position " + std::to_string(lat) + ", " + std::to_string(lon) + ": " + l);
  }
}

class NmeaEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    // Start without saved preferences; remove does not fail when the file is absent.
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kNmAviorna.main_prefs);
  }
};

}  // namespace

TEST_F(NmeaEndToEnd, MovingMapReadsThePositionTwiceASecond) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    nm_run = {};
    // The map's first line names this run's pseudo-terminal.
    std::string slave;
    if (!PLAT_serial_test_pty(&nm_run.master, &slave)) {
      e2e::problem("no pseudo-terminal");
      e2e::finish_child();
    }
    ser_port_map_struct map = SER_default_port_map();
    // Entry 0 matches the port number given to net.ser_com_NMEA below.
    map.path[0] = slave;
    std::string rel = SER_PORT_MAP_FILE;
    for (char& c : rel)
      if (c == ':') c = '/';
    TEST_write_file(tree_ + "/" + rel, SER_port_map_text(map));
    e2e::state().each_frame = nm_each_frame;
    e2e::add("the first flying frame",
             [] { return nm_run.flew && mnw.top_win == 0 && !mnw.paused; }, [] {
               // The hook has been draining since the first frame, so earlier output would already
               // be in got.
               e2e::check(nm_run.got.empty(), "output before the receiver was switched on");
               // The equipment page's NMEA switch, on port number 0.
               mnw.eq_NMEA = 1;
               net.ser_com_NMEA = 0;
               nm_run.on_totl = mnw.totl_time;
             });
    // The port opens on the next one-second tick; then two seconds of sentences.
    e2e::add("three seconds later", [] { return mnw.totl_time >= nm_run.on_totl + 3.0f; }, [] {
      // One more drain collects what arrived since the hook last ran.
      nm_each_frame();
      nm_check_output();
    });
    e2e::reach_menu_bar(kNmAviorna.program);
    e2e::choose_from_menu_0(kNmAviorna.quit_command, "Quit");
    e2e::run_child(kNmAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
