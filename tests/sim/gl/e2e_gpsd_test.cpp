// A real NMEA client reads the simulator: the whole program on the generated tree, its serial
// port map naming a pseudo-terminal made here, the NMEA receiver switched on and the trainer
// rolling down runway 06 at KSBD on part throttle. What the port sends is passed on to a second
// pseudo-terminal, which gpsd (started here, read-only, its control socket in the run's folder
// and its reports on a loopback port) reads as it would a receiver; gpspipe writes gpsd's
// reports to a file. Each fix gpsd reports while the aircraft rolls lies within 0.001 degrees of
// the aircraft's position and its speed within 1 kt of the aircraft's ground speed, in the
// seconds the fix's time stamp names. Parked with the brake set, no fix carries a speed of half a
// metre a second and all lie within 2 m of each other.
//
// gpsd and gpspipe come from the packages gpsd and gpsd-clients (tools/packages.txt); without
// them the test fails.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "io/serial_map.h"
#include "io/version_check.h"
#include "platform/sdl_app.h"
#include "platform/serial.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_harness.h"

namespace {

const e2e::program_row_struct kGpAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

constexpr double kGpKtPerMps = 3600.0 / 1852.0;  // the international nautical mile
constexpr float kGpThrottle = 0.3f;   // a taxi, well short of the trainer's lift-off speed
constexpr double kGpRollingKt = 5.0;  // a fix at or above this speed counts as rolling
constexpr int kGpFixesWanted = 3;

// The aircraft over one second of the simulator's clock (its whole seconds, as NMEA stamps them).
struct gp_second_struct {
  double lat_lo = 1e9, lat_hi = -1e9, lon_lo = 1e9, lon_hi = -1e9, kt_lo = 1e9, kt_hi = -1e9;
};

struct gp_run_struct {
  int sim_master = -1;   // the end of the simulator's port
  int gpsd_master = -1;  // the end of gpsd's device
  std::string pending;   // read from the simulator, not yet taken by gpsd's line
  std::string sent;      // everything the simulator sent
  float last_totl = -1.0f;
  bool flew = false;
  bool nmea_on = false;
  std::map<long, gp_second_struct> seconds;
  std::string folder;   // the run's own files: sockets, pids, gpsd's reports
  size_t reports_read = 0;
  int fixes_checked = 0;
  bool parked = false;  // the brake stays set and the throttle closed
  std::vector<std::array<double, 3>> parked_fixes;  // latitude, longitude, speed m/s
};
gp_run_struct gp_run;

std::string gp_quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A TCP port on the loopback address that nothing holds now, for gpsd's reports.
int gp_free_loopback_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// The value of `"key":` in one JSON report line, as a number; NaN when the line has none.
double gp_json_number(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return std::nan("");
  return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

// Seconds since midnight of a report's "time":"YYYY-MM-DDThh:mm:ss.sssZ"; -1 without one.
long gp_json_time(const std::string& line) {
  const size_t at = line.find("\"time\":\"");
  if (at == std::string::npos || line.size() < at + 27) return -1;
  const std::string t = line.substr(at + 8 + 11, 8);
  if (t[2] != ':' || t[5] != ':') return -1;
  return std::stol(t.substr(0, 2)) * 3600 + std::stol(t.substr(3, 2)) * 60 +
         std::stol(t.substr(6, 2));
}

// One fix gpsd reported, against the aircraft in the second it names and the seconds either
// side (a sentence leaves in the frame after the one whose state it carries, which may lie
// across a second's edge).
// One fix of the parked aircraft, kept for the check at the end.
void gp_note_parked_fix(const std::string& line) {
  const double lat = gp_json_number(line, "lat"), lon = gp_json_number(line, "lon");
  if (!(gp_json_number(line, "mode") >= 2.0) || std::isnan(lat) || std::isnan(lon)) return;
  const double speed = gp_json_number(line, "speed");
  gp_run.parked_fixes.push_back({lat, lon, std::isnan(speed) ? 0.0 : speed});
}

// A parked aircraft stands still for gpsd: no fix carries a speed of half a metre a second or
// more, and all lie within 2 m of each other (the two sentences of a second carry one position).
void gp_check_parked() {
  constexpr double kEarthRadiusM = 6371000.0;
  constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
  const auto& fixes = gp_run.parked_fixes;
  for (const auto& f : fixes)
    e2e::check(f[2] < 0.5, "gpsd reports the parked aircraft moving at " + std::to_string(f[2]) +
                               " m/s");
  double widest = 0.0;
  for (const auto& a : fixes)
    for (const auto& b : fixes) {
      const double north = (a[0] - b[0]) * kDegToRad * kEarthRadiusM;
      const double east = (a[1] - b[1]) * kDegToRad * kEarthRadiusM * std::cos(a[0] * kDegToRad);
      widest = std::max(widest, std::hypot(north, east));
    }
  e2e::check(widest < 2.0, "the parked aircraft's fixes lie " + std::to_string(widest) +
                               " m apart over " + std::to_string(fixes.size()) + " fixes");
}

void gp_check_fix(const std::string& line) {
  const double lat = gp_json_number(line, "lat"), lon = gp_json_number(line, "lon");
  const double speed_kt = gp_json_number(line, "speed") * kGpKtPerMps;
  const long t = gp_json_time(line);
  if (!(gp_json_number(line, "mode") >= 2.0) || std::isnan(lat) || std::isnan(lon) ||
      std::isnan(speed_kt) || t < 0 || speed_kt < kGpRollingKt)
    return;
  gp_second_struct around;
  bool found = false;
  for (long s = t - 1; s <= t + 1; ++s) {
    const auto it = gp_run.seconds.find(s);
    if (it == gp_run.seconds.end()) continue;
    found = true;
    const gp_second_struct& r = it->second;
    around.lat_lo = std::min(around.lat_lo, r.lat_lo), around.lat_hi = std::max(around.lat_hi, r.lat_hi);
    around.lon_lo = std::min(around.lon_lo, r.lon_lo), around.lon_hi = std::max(around.lon_hi, r.lon_hi);
    around.kt_lo = std::min(around.kt_lo, r.kt_lo), around.kt_hi = std::max(around.kt_hi, r.kt_hi);
  }
  e2e::check(found, "a fix at " + std::to_string(t) + " s, when the aircraft was not recorded: " + line);
  if (!found) return;
  e2e::check(lat >= around.lat_lo - 0.001 && lat <= around.lat_hi + 0.001 &&
                 lon >= around.lon_lo - 0.001 && lon <= around.lon_hi + 0.001,
             "gpsd's fix " + std::to_string(lat) + ", " + std::to_string(lon) +
                 " is not the aircraft's " + std::to_string(around.lat_lo) + ", " +
                 std::to_string(around.lon_lo) + ": " + line);
  e2e::check(speed_kt >= around.kt_lo - 1.0 && speed_kt <= around.kt_hi + 1.0,
             "gpsd's speed " + std::to_string(speed_kt) + " kt is not the aircraft's " +
                 std::to_string(around.kt_lo) + " to " + std::to_string(around.kt_hi) + " kt: " +
                 line);
  ++gp_run.fixes_checked;
}

// gpsd's reports that arrived since the last look; only whole lines.
void gp_read_reports() {
  const std::string all = TEST_read_file(gp_run.folder + "/reports.json");
  for (size_t end; (end = all.find('\n', gp_run.reports_read)) != std::string::npos;
       gp_run.reports_read = end + 1) {
    const std::string line = all.substr(gp_run.reports_read, end - gp_run.reports_read);
    if (line.find("\"class\":\"TPV\"") == std::string::npos) continue;
    if (gp_run.parked)
      gp_note_parked_fix(line);
    else
      gp_check_fix(line);
  }
}

void gp_each_frame() {
  gp_run.flew = gp_run.last_totl >= 0.0f && mnw.totl_time != gp_run.last_totl;
  gp_run.last_totl = mnw.totl_time;
  if (mnw.top_win == ALERT_WINDOW) e2e::problem("an alert was shown");
  const flt_struct& f = flt[0];
  if (gp_run.nmea_on) {
    gp_second_struct& r = gp_run.seconds[long(std::floor(mnw.zulu_time))];
    const double kt = double(f.V_msc) * kGpKtPerMps;
    r.lat_lo = std::min(r.lat_lo, f.dob_lat), r.lat_hi = std::max(r.lat_hi, f.dob_lat);
    r.lon_lo = std::min(r.lon_lo, f.dob_lon), r.lon_hi = std::max(r.lon_hi, f.dob_lon);
    r.kt_lo = std::min(r.kt_lo, kt), r.kt_hi = std::max(r.kt_hi, kt);
    // Part throttle: F2 opens the throttle a step at a time.
    if (!gp_run.parked && mnw.top_win == 0 && f.engn[0].thro_ref < kGpThrottle) {
      PLAT_push_us_key(PLAT_KEY_F1 + 1, PLAT_MOD_NONE, true);
      PLAT_push_us_key(PLAT_KEY_F1 + 1, PLAT_MOD_NONE, false);
    }
  }
  // The simulator's port to gpsd's device, as fast as gpsd's line takes it.
  char buf[512];
  for (long n; (n = PLAT_serial_read(gp_run.sim_master, buf, sizeof buf)) > 0;) {
    gp_run.pending.append(buf, size_t(n));
    if (gp_run.sent.size() < 200000) gp_run.sent.append(buf, size_t(n));
  }
  if (!gp_run.pending.empty()) {
    const long w = PLAT_serial_write(gp_run.gpsd_master, gp_run.pending.data(), gp_run.pending.size());
    if (w > 0) gp_run.pending.erase(0, size_t(w));
  }
  if (gp_run.nmea_on) gp_read_reports();
}

// gpsd on `device`, read-only, its control socket in the run's folder, reporting on the loopback
// port; gpspipe writing every report to reports.json once gpsd takes its connection. Both are
// bounded by `timeout`, so neither outlives a child that ends early; their process ids land in
// the folder for the end of the run.
bool gp_start_gpsd(const std::string& device, int port) {
  const std::string dir = gp_quoted(gp_run.folder);
  const std::string script =
      "cd " + dir + " || exit 90\n"
      "command -v gpsd > /dev/null && command -v gpspipe > /dev/null || exit 91\n"
      "timeout -s KILL 300 gpsd -N -n -b -F control.sock -S " + std::to_string(port) + " " +
      gp_quoted(device) + " > gpsd.log 2>&1 < /dev/null & echo $! > gpsd.pid\n"
      // gpspipe is refused until gpsd listens: each refusal ends it at once and it tries again,
      // a bounded number of times.
      "( for try in $(seq 1 3000); do timeout -s KILL 300 gpspipe -w 127.0.0.1:" +
      std::to_string(port) +
      " >> reports.json 2>> gpspipe.log < /dev/null & echo $! > gpspipe.pid; wait $! && break; "
      "done ) > /dev/null 2>&1 & echo $! > gpspipe_loop.pid\n";
  TEST_write_file(gp_run.folder + "/start.sh", script);
  const int status = std::system(("bash " + gp_quoted(gp_run.folder + "/start.sh")).c_str());
  const int code = status == -1 ? -1 : (status >> 8) & 0xff;
  e2e::check(code != 91,
             "gpsd or gpspipe is not installed (packages gpsd and gpsd-clients, "
             "tools/packages.txt)");
  return code == 0;
}

void gp_stop_gpsd() {
  for (const char* pid_file : {"/gpspipe_loop.pid", "/gpspipe.pid", "/gpsd.pid"}) {
    const std::string pid = TEST_read_file(gp_run.folder + pid_file);
    const long id = std::strtol(pid.c_str(), nullptr, 10);
    if (id > 1) std::system(("kill " + std::to_string(id) + " 2> /dev/null").c_str());
  }
}

class GpsdEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kGpAviorna.main_prefs);
  }
};

}  // namespace

namespace {

// gpsd on one pseudo-terminal, the simulator's port map naming the other; a problem ends the
// child.
void gp_set_up(const std::string& tree) {
  gp_run.folder = tree + "/gpsd run";
  std::filesystem::create_directories(gp_run.folder);
  std::string sim_slave, gpsd_slave;
  if (!PLAT_serial_test_pty(&gp_run.sim_master, &sim_slave) ||
      !PLAT_serial_test_pty(&gp_run.gpsd_master, &gpsd_slave)) {
    e2e::problem("no pseudo-terminal");
    e2e::finish_child();
  }
  const int port = gp_free_loopback_port();
  if (port <= 0 || !gp_start_gpsd(gpsd_slave, port)) {
    e2e::problem("gpsd did not start on " + gpsd_slave + ": " +
                 TEST_read_file(gp_run.folder + "/gpsd.log"));
    e2e::finish_child();
  }
  ser_port_map_struct map = SER_default_port_map();
  map.path[0] = sim_slave;
  std::string rel = SER_PORT_MAP_FILE;
  for (char& c : rel)
    if (c == ':') c = '/';
  TEST_write_file(tree + "/" + rel, SER_port_map_text(map));
  e2e::state().each_frame = gp_each_frame;
  e2e::state().frame_limit = 15000;
}

}  // namespace

TEST_F(GpsdEndToEnd, GpsdSeesTheParkedAircraftStandStill) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    gp_run = {};
    gp_run.parked = true;
    gp_set_up(tree_);
    e2e::add("the first flying frame",
             [] { return gp_run.flew && mnw.top_win == 0 && !mnw.paused; }, [] {
               mnw.eq_NMEA = 1;
               net.ser_com_NMEA = 0;
               gp_run.nmea_on = true;
             });
    // gpsd reports each sentence it takes; twenty of them span ten seconds of sentence pairs.
    e2e::add("twenty fixes of the parked aircraft",
             [] { return gp_run.parked_fixes.size() >= 20; }, [] {
               e2e::check(flt[0].onground_any != 0, "the trainer left the ground");
               gp_check_parked();
               gp_stop_gpsd();
             });
    e2e::reach_menu_bar(kGpAviorna.program);
    e2e::choose_from_menu_0(kGpAviorna.quit_command, "Quit");
    e2e::run_child(kGpAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

TEST_F(GpsdEndToEnd, GpsdFixesTheRollingAircraft) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    gp_run = {};
    gp_set_up(tree_);
    e2e::add("the first flying frame",
             [] { return gp_run.flew && mnw.top_win == 0 && !mnw.paused; }, [] {
               // The equipment page's NMEA switch, on port number 0; the parking brake off.
               mnw.eq_NMEA = 1;
               net.ser_com_NMEA = 0;
               gp_run.nmea_on = true;
               PLAT_push_us_key('b', PLAT_MOD_NONE, true);
               PLAT_push_us_key('b', PLAT_MOD_NONE, false);
             });
    e2e::add("the brake is off", [] { return true; },
             [] { e2e::check(stg.parkbrake == 0.0f, "the brake is still set"); });
    e2e::add("gpsd's fixes of the rolling aircraft",
             [] { return gp_run.fixes_checked >= kGpFixesWanted; }, [] {
               e2e::check(!gp_run.sent.empty(), "the simulator sent nothing");
               e2e::check(flt[0].onground_any != 0, "the trainer left the ground");
               gp_stop_gpsd();
             });
    e2e::reach_menu_bar(kGpAviorna.program);
    e2e::choose_from_menu_0(kGpAviorna.quit_command, "Quit");
    e2e::run_child(kGpAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
