// The sample flight-data-recorder file the recorder window's help text points to: a trainer's
// take-off from runway 06 at KSBD and its climb, computed as a smooth kinematic profile, and its
// check through the recorder's own reader.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/opensave.h"
#include "sim/windows/fdr_file.h"
#include "tools/datagen/datagen.h"

namespace {

// Computes a short take-off and climb and writes it as a recorder text file, then reads the file
// back as a check. The profile is integrated first, one state for each second, and each state
// becomes one comma-joined DATA line placed after a fixed block of header lines. The maker writes
// those bytes into the tree. The verifier needs the written file, and its aircraft and warning
// sound must already be in the same tree. The row count, comment, aircraft and sound constants are
// shared by both sides, so an edit here reaches the check as well.
constexpr const char* FDR_SAMPLE_COMMENT =
    "A trainer's take-off from runway 06 at San Bernardino International and its climb at 700 "
    "ft/min";
constexpr const char* FDR_SAMPLE_AIRCRAFT = "Aircraft/General Aviation/Trainer/Trainer.acf";
constexpr const char* FDR_SAMPLE_SOUND = "Resources/sounds/alert/caut.wav";
constexpr int FDR_SAMPLE_ROWS = 120;

constexpr double kFieldFt = 1159.0;
constexpr double kRunwayHalfM = 1490.0;  // from the runway's centre back to the take-off start
constexpr double kMtrPerDegLat = 111120.0;
constexpr double kFt = 3.28084;
constexpr double kKts = 1.943844;
constexpr double kAccel = 1.4;        // m/s^2 on the runway
constexpr double kRotate = 28.0;      // m/s, 54 kt
constexpr double kClimbSpeed = 36.0;  // m/s, 70 kt
// 700 ft/min is 11.67 ft/s, or about 3.56 m/s. The profile works in metres and seconds, and
// dg_fdr_row converts back to feet and knots.
constexpr double kClimbVs = 700.0 / 60.0 / kFt;

struct dg_fdr_state {
  double along = 0.0, height = 0.0, speed = 0.0, vs = 0.0, pitch = 0.0;
};

// Smooth 0..1 between t0 and t1.
double dg_fdr_ramp(double t, double t0, double t1) {
  // The two early returns hold the ends flat and keep the division away from t0 == t1. A quarter
  // of the way through, u = 0.25 gives 0.0625 * 2.5 = 0.156, so the change starts gently.
  if (t <= t0) return 0.0;
  if (t >= t1) return 1.0;
  const double u = (t - t0) / (t1 - t0);
  return u * u * (3.0 - 2.0 * u);
}

// The profile integrated in small steps: the roll to rotation speed, the rotation and the climb.
std::vector<dg_fdr_state> dg_fdr_profile() {
  std::vector<dg_fdr_state> rows;
  dg_fdr_state s;
  const double dt = 0.05;
  const double t_rot = kRotate / kAccel;
  // Twenty steps of 0.05 s make one second. The last step is 119 * 20 = 2380, and step % 20 is
  // zero 120 times, for seconds 0 to 119.
  for (int step = 0; step <= (FDR_SAMPLE_ROWS - 1) * 20; ++step) {
    const double t = step * dt;
    // Saved before the state advances, so row k holds the state at second k and row 0 is the
    // aircraft at rest.
    if (step % 20 == 0) rows.push_back(s);
    // Rotation speed comes at 28 / 1.4 = 20 s. After that the speed closes on 36 m/s by a share of
    // what is left, starting at 8 * 0.08 = 0.64 m/s^2.
    const double accel = t < t_rot ? kAccel : (kClimbSpeed - s.speed) * 0.08;
    s.speed += accel * dt;
    s.vs = kClimbVs * dg_fdr_ramp(t, t_rot + 1.0, t_rot + 6.0);
    // Pitch rises to 8 degrees between 20 s and 23 s, then eases to 6.5 between 40 s and 60 s. The
    // climb rate starts a second after the pitch does.
    s.pitch = 8.0 * dg_fdr_ramp(t, t_rot, t_rot + 3.0) - 1.5 * dg_fdr_ramp(t, t_rot + 20.0, t_rot + 40.0);
    // Speed is along the flight path, so the climb part is taken out to get ground distance. The
    // clamp keeps the root's argument from going negative.
    s.along += std::sqrt(std::max(0.0, s.speed * s.speed - s.vs * s.vs)) * dt;
    s.height += s.vs * dt;
  }
  return rows;
}

std::string dg_fdr_num(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string dg_fdr_row(double t, const dg_fdr_state& s) {
  // Negative until the runway's centre is passed: the run starts 1490 m before it. The position is
  // the centre moved by d along the true heading, with degrees of longitude shortened by the
  // cosine of the latitude.
  const double d = s.along - kRunwayHalfM;
  const double lat0 = DATAGEN_KSBD_LAT, lon0 = DATAGEN_KSBD_LON;
  const double hdg = DATAGEN_ksbd_runway_true_deg() * M_PI / 180.0;
  const double lat = lat0 + d * std::cos(hdg) / kMtrPerDegLat;
  const double lon = lon0 + d * std::sin(hdg) / (kMtrPerDegLat * std::cos(lat0 * M_PI / 180.0));
  const double h_ft = s.height * kFt;
  const double kias = s.speed * kKts;
  const bool rolling = s.height < 0.01;
  const double elev = rolling ? (kias > 45.0 ? -0.25 : 0.0) : -0.05;
  // Columns are told apart by position alone, so an insertion shifts everything after it. The
  // angle after the Mach number is pitch less climb angle: in the steady climb about 6.5 - 5.6 =
  // 0.9 degrees.
  std::vector<std::string> v = {
      dg_fdr_num(t, 1), dg_fdr_num(25.0 - 0.002 * h_ft, 1), dg_fdr_num(lon, 6),
      dg_fdr_num(lat, 6), dg_fdr_num(kFieldFt + h_ft, 1), dg_fdr_num(h_ft, 1), "0",
      dg_fdr_num(elev, 2), "0", dg_fdr_num(s.pitch, 2), "0", dg_fdr_num(DATAGEN_ksbd_runway_true_deg(), 1),
      dg_fdr_num(kias, 1), dg_fdr_num(s.vs * 60.0 * kFt, 0), dg_fdr_num(s.speed / 340.0, 3),
      dg_fdr_num(rolling ? 0.0 : s.pitch - std::atan2(s.vs, s.speed) * 180.0 / M_PI, 2), "0",
      "0", "0", "0", "0", "1", "1", "1", "1",
      // radios: the runway's localiser on NAV 1, its course set; NAV 2 idle
      "10950", "11460", "60", "0", "0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0",
      // flight director and autopilot off; the speed, heading, climb and height bugs set
      "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "70", "60", "700", "3000", "29.92",
      "200", t >= 28.0 && t < 31.0 ? "1" : "0", "0", "0"};
  // Engine 1 at full power; 2 to 4 not fitted.
  const double engine1[9] = {1.0, 0.0, 0.0, 0.0, 730.0, 62.0, 320.0, 2400.0, 14.0};
  // Values are grouped by quantity and not by engine: four engines for the first quantity, then
  // four for the next, 36 columns in all.
  for (int q = 0; q < 9; ++q)
    for (int e = 0; e < 4; ++e) v.push_back(e == 0 ? dg_fdr_num(engine1[q], q == 0 ? 2 : 1) : "0");
  std::string line = "DATA ";
  for (size_t k = 0; k < v.size(); ++k) line += (k ? "," : "") + v[k];
  return line;
}

}  // namespace

std::string DATAGEN_fdr_sample_path() { return "Instructions:Sample Flight.fdr"; }

std::string DATAGEN_fdr_sample_bytes() {
  // The times here are typed by hand. The mark at 20 matches kRotate / kAccel, and the warning at
  // 28 matches the flag dg_fdr_row raises for seconds 28 to 30, so a changed profile needs them
  // changed too.
  std::vector<std::string> lines = {"I", "1",
                                    std::string("COMM ") + FDR_SAMPLE_COMMENT,
                                    std::string("ACFT ") + FDR_SAMPLE_AIRCRAFT,
                                    "TAIL N172CV",
                                    "TIME 09:30:00",
                                    "DATE 06/15/26",
                                    "PRES 29.92",
                                    "TEMP 77",
                                    "WIND 060,8",
                                    std::string("WARN 28,") + FDR_SAMPLE_SOUND,
                                    "TEXT 5,Full power and rolling",
                                    "MARK 20,Rotate",
                                    "EVNT 20,15"};
  const std::vector<dg_fdr_state> profile = dg_fdr_profile();
  for (size_t k = 0; k < profile.size(); ++k) lines.push_back(dg_fdr_row(double(k), profile[k]));
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string DATAGEN_make_fdr_sample(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string bytes = DATAGEN_fdr_sample_bytes();
  // Binary mode keeps the CR LF line ends exactly as built.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the stream state tested next. A
  // file that failed to open ends there too.
  out.close();
  return out ? "" : "cannot write";
}

void DATAGEN_verify_fdr_sample(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fdr_file_struct f;
  FDR_parse(bytes, &f);
  const auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  // A missing file reads as empty bytes and is judged here. Nothing after this means much without
  // a readable file, so this fault ends the check, while the later ones add up.
  if (!f.readable || f.version != FDR_VERSION) return fault("the recorder's reader refuses it");
  if (f.rows_read != FDR_SAMPLE_ROWS || f.short_rows != 0)
    fault(std::to_string(f.rows_read) + " rows, " + std::to_string(f.short_rows) + " short");
  if (!f.acft_refused.empty() || !f.tail_refused.empty() || f.warn_refused || f.warn_dropped)
    fault("an entry is refused");
  if (!f.has_acft || !std::filesystem::exists(DATAGEN_tree_path(tree, f.acft)))
    fault("its aircraft is not in the tree");
  // The size test comes first, so warn[0] is read only when there is exactly one entry.
  if (f.warn.size() != 1 || !std::filesystem::exists(DATAGEN_tree_path(tree, f.warn[0].text)))
    fault("its warning sound is not in the tree");
  if (opensave_fdr_peek(path) != FDR_SAMPLE_COMMENT) fault("the browser does not preview its comment");
}
