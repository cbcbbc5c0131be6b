// magvar: computes the magnetic-variation table from the main-field coefficients of one epoch,
// writes its source file and checks a committed one.
//
//   magvar COEFFS --write FILE   write the table source (flightmodel/pilot/mag_var_table.cpp)
//   magvar COEFFS --check FILE   recompute and compare with FILE
//   magvar COEFFS --at LAT LON   print the model's variation (westerly positive) at one place
//
// COEFFS is the coefficient file of this folder. Five cells of the table are fixed values that
// the rest of the system has always used; they are written as they are, and the check makes sure
// the model still lies close to each of them.

#include "flightmodel/pilot/mag_var.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMaxDegree = 13;
constexpr double kRefRadiusKm = 6371.2;
constexpr double kWgs84A = 6378.137;
constexpr double kWgs84F = 1.0 / 298.257223563;
constexpr double kPoleOffsetDeg = 0.0001;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

constexpr double kFixedBound = 0.5;    // a fixed cell against the model
constexpr double kSpotBound = 0.15;    // the model against a known value
constexpr double kCommittedBound = 0.051;  // a committed value against the regenerated one

struct coeffs_struct {
  double g[kMaxDegree + 1][kMaxDegree + 1] = {};
  double h[kMaxDegree + 1][kMaxDegree + 1] = {};
};

struct cell_struct {
  int lat, lon;
  float value;
};

// Kept as given: the values the system has always shown at these grid points.
const cell_struct kFixed[] = {
    {40, -75, 12.5f}, {35, -120, -14.4f}, {50, 0, 3.1f}, {0, 0, 7.5f}, {-90, -180, -152.3f}};

struct spot_struct {
  double lat, lon, value;
};

// The main field of the table's epoch at a few places, westerly positive.
const spot_struct kSpots[] = {
    {60, -100, -7.7}, {-40, 140, -9.8}, {65, -20, 18.2},  {-35, 20, 24.6}, {-20, -45, 20.7},
    {45, 135, 10.6},  {90, 90, -64.2},  {90, -90, 115.8}, {-90, 90, 118.1}};

bool mv_read_coeffs(const std::string& path, coeffs_struct* c) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "magvar: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  bool seen[kMaxDegree + 1] = {};
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    int n = 0;
    if (std::sscanf(line.c_str(), "n=%d:", &n) != 1 || n < 1 || n > kMaxDegree) {
      std::fprintf(stderr, "magvar: bad line in %s: %s\n", path.c_str(), line.c_str());
      return false;
    }
    std::istringstream values(line.substr(line.find(':') + 1));
    std::vector<double> v;
    double x = 0.0;
    while (values >> x) v.push_back(x);
    if (static_cast<int>(v.size()) != 2 * n + 1) {
      std::fprintf(stderr, "magvar: degree %d has %zu values, not %d\n", n, v.size(), 2 * n + 1);
      return false;
    }
    c->g[n][0] = v[0];
    for (int m = 1; m <= n; ++m) {
      c->g[n][m] = v[static_cast<size_t>(2 * m - 1)];
      c->h[n][m] = v[static_cast<size_t>(2 * m)];
    }
    seen[n] = true;
  }
  for (int n = 1; n <= kMaxDegree; ++n)
    if (!seen[n]) {
      std::fprintf(stderr, "magvar: degree %d missing in %s\n", n, path.c_str());
      return false;
    }
  return true;
}

// Westerly variation (deg) at a geodetic position on the ellipsoid: spherical-harmonic synthesis
// with Schmidt semi-normalised functions in geocentric coordinates, the north component turned
// back to the geodetic horizon.
double mv_variation(const coeffs_struct& c, double lat_deg, double lon_deg) {
  const double phi = lat_deg * kDeg;
  const double e2 = kWgs84F * (2.0 - kWgs84F);
  const double n_rad = kWgs84A / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
  const double p = n_rad * std::cos(phi);
  const double z = n_rad * (1.0 - e2) * std::sin(phi);
  const double r = std::sqrt(p * p + z * z);
  const double phi_c = std::atan2(z, p);
  const double psi = phi_c - phi;
  const double theta = kPi / 2.0 - phi_c;  // geocentric colatitude
  const double ct = std::cos(theta), st = std::sin(theta);
  const double lambda = lon_deg * kDeg;

  double P[kMaxDegree + 1][kMaxDegree + 1] = {};
  double dP[kMaxDegree + 1][kMaxDegree + 1] = {};
  P[0][0] = 1.0;
  for (int n = 1; n <= kMaxDegree; ++n) {
    if (n == 1) {
      P[1][1] = st;
      dP[1][1] = ct;
    } else {
      const double k = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
      P[n][n] = k * st * P[n - 1][n - 1];
      dP[n][n] = k * (st * dP[n - 1][n - 1] + ct * P[n - 1][n - 1]);
    }
    for (int m = 0; m < n; ++m) {
      const double a = std::sqrt(static_cast<double>(n * n - m * m));
      const double b = n >= 2 ? std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) : 0.0;
      const double p2 = n >= 2 ? P[n - 2][m] : 0.0;
      const double dp2 = n >= 2 ? dP[n - 2][m] : 0.0;
      P[n][m] = ((2.0 * n - 1.0) * ct * P[n - 1][m] - b * p2) / a;
      dP[n][m] = ((2.0 * n - 1.0) * (ct * dP[n - 1][m] - st * P[n - 1][m]) - b * dp2) / a;
    }
  }

  double X = 0.0, Y = 0.0, Z = 0.0;
  for (int n = 1; n <= kMaxDegree; ++n) {
    const double ratio = std::pow(kRefRadiusKm / r, n + 2);
    for (int m = 0; m <= n; ++m) {
      const double cm = std::cos(m * lambda), sm = std::sin(m * lambda);
      const double gh = c.g[n][m] * cm + c.h[n][m] * sm;
      X += ratio * gh * dP[n][m];
      if (m > 0) Y += ratio * m * (c.g[n][m] * sm - c.h[n][m] * cm) * P[n][m] / st;
      Z -= ratio * (n + 1) * gh * P[n][m];
    }
  }
  const double x_geodetic = X * std::cos(psi) - Z * std::sin(psi);
  const double declination = std::atan2(Y, x_geodetic) / kDeg;  // east positive
  return -declination;
}

double mv_tenth(double v) {
  const double t = std::round(v * 10.0) / 10.0;
  return t == 0.0 ? 0.0 : t;  // no "-0.0"
}

using table_t = std::vector<std::vector<double>>;

// The model's value at every grid point, before rounding; the poles a hair inside along each
// meridian, so each column keeps its own direction there.
table_t mv_model_table(const coeffs_struct& c) {
  table_t t(MAG_VAR_ROWS, std::vector<double>(MAG_VAR_COLS));
  for (int i = 0; i < MAG_VAR_ROWS; ++i) {
    double lat = -90.0 + 5.0 * i;
    if (i == 0) lat = -90.0 + kPoleOffsetDeg;
    if (i == MAG_VAR_ROWS - 1) lat = 90.0 - kPoleOffsetDeg;
    for (int j = 0; j < MAG_VAR_COLS - 1; ++j) t[i][j] = mv_variation(c, lat, -180.0 + 5.0 * j);
    t[i][MAG_VAR_COLS - 1] = t[i][0];
  }
  return t;
}

// The table as written: one decimal, the fixed cells as given (with the copy in the last column).
table_t mv_written_table(const table_t& model) {
  table_t t = model;
  for (auto& row : t)
    for (double& v : row) v = mv_tenth(v);
  for (const cell_struct& f : kFixed) {
    const int i = (f.lat + 90) / 5, j = (f.lon + 180) / 5;
    t[i][j] = f.value;
    if (j == 0) t[i][MAG_VAR_COLS - 1] = f.value;
  }
  return t;
}

std::string mv_source(const table_t& t) {
  std::ostringstream s;
  s << "// Generated by tools/magvar from the main-field coefficients of epoch 2000.0 in that\n"
       "// folder; regenerate with the tool rather than editing. Degrees, westerly positive, rows\n"
       "// from 90 S to 90 N and columns from 180 W to 180 E, every 5 degrees.\n"
       "#include \"flightmodel/pilot/mag_var.h\"\n\n"
       "const float raw_mag_var[MAG_VAR_ROWS][MAG_VAR_COLS] = {\n";
  for (int i = 0; i < MAG_VAR_ROWS; ++i) {
    s << "    // " << (-90 + 5 * i) << "\n    {";
    for (int j = 0; j < MAG_VAR_COLS; ++j) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.1ff", t[i][j]);
      if (j > 0) s << ((j % 10 == 0) ? ",\n     " : ", ");
      s << buf;
    }
    s << "},\n";
  }
  s << "};\n";
  return s.str();
}

// The numbers of a table source in order (the comment lines skipped).
bool mv_parse_source(const std::string& path, std::vector<double>* out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "magvar: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside) {
      if (line.find("raw_mag_var[") != std::string::npos) inside = true;
      continue;
    }
    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.resize(comment);
    for (char& ch : line)
      if (ch == '{' || ch == '}' || ch == ',' || ch == ';' || ch == 'f') ch = ' ';
    std::istringstream values(line);
    double v = 0.0;
    while (values >> v) out->push_back(v);
  }
  return true;
}

int mv_check(const coeffs_struct& c, const std::string& path) {
  int faults = 0;
  const table_t model = mv_model_table(c);
  const table_t t = mv_written_table(model);

  for (const cell_struct& f : kFixed) {
    const int i = (f.lat + 90) / 5, j = (f.lon + 180) / 5;
    const double gap = std::fabs(model[i][j] - f.value);
    std::printf("fixed %4d %5d: %7.1f, model %8.3f, gap %.3f\n", f.lat, f.lon, f.value,
                model[i][j], gap);
    if (gap > kFixedBound) {
      std::fprintf(stderr, "magvar: the model is %.3f deg from the fixed cell %d %d\n", gap, f.lat,
                   f.lon);
      ++faults;
    }
  }
  for (const spot_struct& s : kSpots) {
    double lat = s.lat;
    if (lat >= 90.0) lat = 90.0 - kPoleOffsetDeg;
    if (lat <= -90.0) lat = -90.0 + kPoleOffsetDeg;
    const double v = mv_variation(c, lat, s.lon);
    std::printf("spot  %4.0f %5.0f: %7.1f, model %8.3f\n", s.lat, s.lon, s.value, v);
    if (std::fabs(v - s.value) > kSpotBound) {
      std::fprintf(stderr, "magvar: the model gives %.3f at %.0f %.0f, not %.1f\n", v, s.lat,
                   s.lon, s.value);
      ++faults;
    }
  }

  std::vector<double> committed;
  if (!mv_parse_source(path, &committed)) return 1;
  if (committed.size() != static_cast<size_t>(MAG_VAR_ROWS * MAG_VAR_COLS)) {
    std::fprintf(stderr, "magvar: %s holds %zu values, not %d\n", path.c_str(), committed.size(),
                 MAG_VAR_ROWS * MAG_VAR_COLS);
    return 1;
  }
  int differ = 0;
  for (int i = 0; i < MAG_VAR_ROWS; ++i)
    for (int j = 0; j < MAG_VAR_COLS; ++j) {
      const double v = committed[static_cast<size_t>(i * MAG_VAR_COLS + j)];
      if (std::fabs(v - t[i][j]) > kCommittedBound) {
        if (differ < 10)
          std::fprintf(stderr, "magvar: cell %d %d is %.1f, regenerated %.1f\n", -90 + 5 * i,
                       -180 + 5 * j, v, t[i][j]);
        ++differ;
      }
    }
  for (int i = 0; i < MAG_VAR_ROWS; ++i) {
    const size_t row = static_cast<size_t>(i * MAG_VAR_COLS);
    if (committed[row] != committed[row + MAG_VAR_COLS - 1]) {
      std::fprintf(stderr, "magvar: row %d differs between 180 W and 180 E\n", -90 + 5 * i);
      ++faults;
    }
  }
  for (const cell_struct& f : kFixed) {
    const int i = (f.lat + 90) / 5, j = (f.lon + 180) / 5;
    const double v = committed[static_cast<size_t>(i * MAG_VAR_COLS + j)];
    if (static_cast<float>(v) != f.value) {
      std::fprintf(stderr, "magvar: fixed cell %d %d is %.1f, not %.1f\n", f.lat, f.lon, v,
                   f.value);
      ++faults;
    }
    if (j == 0 && static_cast<float>(committed[static_cast<size_t>(i * MAG_VAR_COLS +
                                                                   MAG_VAR_COLS - 1)]) != f.value) {
      std::fprintf(stderr, "magvar: the copy of fixed cell %d %d in the last column differs\n",
                   f.lat, f.lon);
      ++faults;
    }
  }
  if (differ > 0) {
    std::fprintf(stderr, "magvar: %d committed values differ from the regenerated table\n", differ);
    ++faults;
  }
  std::printf("%s: %s\n", path.c_str(), faults == 0 ? "matches" : "FAILS");
  return faults == 0 ? 0 : 1;
}

int mv_usage() {
  std::fprintf(stderr,
               "usage: magvar COEFFS --write FILE | --check FILE | --at LAT LON\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return mv_usage();
  coeffs_struct c;
  if (!mv_read_coeffs(argv[1], &c)) return 1;
  const std::string mode = argv[2];
  if (mode == "--check" && argc == 4) return mv_check(c, argv[3]);
  if (mode == "--at" && argc == 5) {
    std::printf("%.3f\n", mv_variation(c, std::atof(argv[3]), std::atof(argv[4])));
    return 0;
  }
  if (mode == "--write" && argc == 4) {
    std::ofstream out(argv[3]);
    out << mv_source(mv_written_table(mv_model_table(c)));
    if (!out) {
      std::fprintf(stderr, "magvar: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  return mv_usage();
}
