// oswald: computes the span-efficiency table by a vortex lattice, writes its source file and
// checks a committed one.
//
//   oswald --fit          converge the span resolution, fit the free choices to the reference
//                         rows and print them (the result is kept in kFitted below)
//   oswald --write FILE   write the table source (aircraft/oswald_table.cpp)
//   oswald --check FILE   recompute with kFitted and compare with FILE
//
// The table holds 90 rows of 8 taper ratios. 13 rows are fixed reference data and are written
// as they are; the other 77 are computed. The lattice must reproduce every reference value within
// kReferenceBound before any computed value is used.

#include "aircraft/oswald.h"
#include "tools/oswald/lifting_surface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Table values are addressed by one flat index, row * OSWALD_TAPERS + taper, running from 0 to
// kValues - 1.
constexpr int kRows = OSWALD_ASPECTS * OSWALD_WASHOUTS * OSWALD_SWEEPS;
constexpr int kValues = kRows * OSWALD_TAPERS;
constexpr double kReferenceBound = 0.02;   // lattice against a reference value
constexpr double kCommittedBound = 0.0015; // recomputed against a committed computed value
// Largest change in any efficiency between two successive panel counts that still counts as
// converged in run_fit.
constexpr double kConvergedChange = 0.0005;
// These equal the smallest and largest entries of kReference: 0.505 (AR 60, washout 5, sweep -40)
// and 1.000 (AR 10, washout 5, sweep 25). Computed values are clamped to this range, and run_check
// rejects a file value outside it.
constexpr float kLowest = 0.505f, kHighest = 1.000f;

// The result of "oswald --fit": span resolution converged on the full grid, the lift coefficient
// at which a washed-out wing is evaluated and the pointed-tip treatment fitted to the reference
// rows (least squares).
constexpr lattice_setup_struct kFitted = {192, 1, 2, 0.670, 0.0};

// The three keys must be exact entries of the grids in aircraft/oswald.h, because reference_at
// finds them by equality.
struct reference_row_struct {
  float aspect, washout, sweep;
  // In the order of oswald_taper_grid, so the position here is also the taper index of a flat
  // value.
  float e[OSWALD_TAPERS];
};

// The order of the rows has no effect, since reference_at searches the whole list and compares
// table rows.
const reference_row_struct kReference[] = {
    {1, 0, 0, {0.972f, 0.982f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f}},
    {5, 0, -40, {0.802f, 0.881f, 0.919f, 0.942f, 0.957f, 0.967f, 0.980f, 0.988f}},
    {5, 0, -25, {0.854f, 0.927f, 0.955f, 0.971f, 0.980f, 0.986f, 0.992f, 0.994f}},
    {5, 0, 0, {0.911f, 0.968f, 0.984f, 0.991f, 0.994f, 0.994f, 0.993f, 0.986f}},
    {5, 0, 25, {0.941f, 0.987f, 0.994f, 0.995f, 0.992f, 0.988f, 0.979f, 0.963f}},
    {5, 0, 40, {0.950f, 0.993f, 0.995f, 0.991f, 0.984f, 0.976f, 0.959f, 0.932f}},
    {5, 0, 70, {0.930f, 0.990f, 0.983f, 0.959f, 0.932f, 0.904f, 0.852f, 0.787f}},
    {10, 0, 0, {0.864f, 0.947f, 0.978f, 0.991f, 0.996f, 0.995f, 0.986f, 0.964f}},
    {10, 2, 25, {0.877f, 0.957f, 0.985f, 0.995f, 0.997f, 0.993f, 0.979f, 0.950f}},
    {10, 5, 25, {0.820f, 0.902f, 0.943f, 0.968f, 0.983f, 0.992f, 1.000f, 0.996f}},
    {25, 0, 0, {0.805f, 0.908f, 0.958f, 0.978f, 0.982f, 0.975f, 0.947f, 0.893f}},
    {60, 0, 0, {0.766f, 0.878f, 0.935f, 0.954f, 0.951f, 0.934f, 0.882f, 0.801f}},
    {60, 5, -40, {0.505f, 0.582f, 0.650f, 0.710f, 0.762f, 0.804f, 0.866f, 0.909f}},
};
constexpr int kReferenceRows = sizeof(kReference) / sizeof(kReference[0]);

// Sweep varies fastest, then washout, then aspect ratio. This is the nesting order of
// oswald_e_table, so a row number is also the row's position in the written file.
int row_index(int a, int w, int s) { return (a * OSWALD_WASHOUTS + w) * OSWALD_SWEEPS + s; }

// Inverse of row_index; the two must change together, or values would be solved for one wing and
// stored under another.
void row_grid(int row, int& a, int& w, int& s) {
  s = row % OSWALD_SWEEPS;
  w = row / OSWALD_SWEEPS % OSWALD_WASHOUTS;
  a = row / (OSWALD_SWEEPS * OSWALD_WASHOUTS);
}

// Compares floats exactly, which works because the searched keys are written as the same values as
// the grid entries. Gives -1 when the value is not in the grid.
template <int N>
int grid_index(const float (&grid)[N], float v) {
  for (int i = 0; i < N; ++i)
    if (grid[i] == v) return i;
  return -1;
}

// Reference row at table row `row`, or null.
const reference_row_struct* reference_at(int row) {
  for (const reference_row_struct& r : kReference) {
    const int a = grid_index(oswald_aspect_grid, r.aspect);
    const int w = grid_index(oswald_washout_grid, r.washout);
    const int s = grid_index(oswald_sweep_grid, r.sweep);
    if (row_index(a, w, s) == row) return &r;
  }
  return nullptr;
}

// Turns a flat index into the wing to solve. With 8 tapers, value 13 is row 1 (13 / 8) and taper
// entry 5 (13 % 8).
wing_case_struct case_at(int value) {
  int a, w, s;
  row_grid(value / OSWALD_TAPERS, a, w, s);
  return {oswald_aspect_grid[a], oswald_washout_grid[w], oswald_sweep_grid[s],
          oswald_taper_grid[value % OSWALD_TAPERS]};
}

std::string describe(int value) {
  const wing_case_struct c = case_at(value);
  char buf[96];
  std::snprintf(buf, sizeof buf, "AR %g, washout %g, sweep %g, taper %g", c.aspect, c.washout_deg,
                c.sweep_deg, c.taper);
  return buf;
}

// Solves the lattice for the listed table values (indices 0..719), in parallel.
std::vector<lattice_result_struct> solve_values(const std::vector<int>& values,
                                                const lattice_setup_struct& setup) {
  // Sized before the threads start, so each one writes only its own elements and no lock is
  // needed. Result i belongs to values[i] whatever order the solves finish in.
  std::vector<lattice_result_struct> out(values.size());
  std::atomic<size_t> next{0};
  // hardware_concurrency may return 0 when the count is unknown, so at least one thread is
  // started; 16 is the upper limit.
  const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The atomic increment hands each index to exactly one thread. A thread that finishes early
      // takes the next one, and stops once the counter has passed the end.
      for (size_t i; (i = next++) < values.size();) out[i] = LS_solve(case_at(values[i]), setup);
    });
  // The threads use next, out, values and setup by reference, so they must all end before this
  // function returns.
  for (std::thread& t : pool) t.join();
  return out;
}

double within_table(double e) { return std::clamp(e, double(kLowest), double(kHighest)); }

std::vector<int> all_values() {
  std::vector<int> v(kValues);
  for (int i = 0; i < kValues; ++i) v[i] = i;
  return v;
}

// Rows come out in ascending order with all their tapers side by side; print_reference_rows relies
// on this to start and end its lines.
std::vector<int> reference_values() {
  std::vector<int> v;
  for (int row = 0; row < kRows; ++row)
    if (reference_at(row))
      for (int t = 0; t < OSWALD_TAPERS; ++t) v.push_back(row * OSWALD_TAPERS + t);
  return v;
}

// Valid only for a value in a reference row, since the pointer is used without a test. Callers
// pass indices from reference_values or check reference_at first.
float reference_value(int value) {
  return reference_at(value / OSWALD_TAPERS)->e[value % OSWALD_TAPERS];
}

struct deviation_struct {
  double worst = 0.0;  // signed, lattice minus reference
  int worst_value = -1;
  double rms = 0.0;
};

// res[i] must be the solution for values[i], and values must not be empty because the mean divides
// by its size. The lift is a separate argument so that one set of solutions can be judged at many
// lifts.
deviation_struct reference_deviation(const std::vector<int>& values,
                                     const std::vector<lattice_result_struct>& res, double cl) {
  deviation_struct d;
  double sum = 0.0;
  for (size_t i = 0; i < values.size(); ++i) {
    // The lattice value is clamped as it would be in the table, so an efficiency of 1.004 against
    // a reference of 1.000 counts as no deviation.
    const double dev = within_table(LS_efficiency(res[i], cl)) - reference_value(values[i]);
    sum += dev * dev;
    if (std::fabs(dev) > std::fabs(d.worst)) {
      d.worst = dev;
      d.worst_value = values[i];
    }
  }
  d.rms = std::sqrt(sum / values.size());
  return d;
}

void print_reference_rows(const std::vector<int>& values,
                          const std::vector<lattice_result_struct>& res, double cl) {
  std::printf("lattice minus reference:\n");
  for (size_t i = 0; i < values.size(); ++i) {
    const int t = values[i] % OSWALD_TAPERS;
    if (t == 0) {
      const wing_case_struct c = case_at(values[i]);
      std::printf("  AR %4g washout %g sweep %4g:", c.aspect, c.washout_deg, c.sweep_deg);
    }
    std::printf(" %+.3f", within_table(LS_efficiency(res[i], cl)) - reference_value(values[i]));
    if (t == OSWALD_TAPERS - 1) std::printf("\n");
  }
}

// Only prints its findings: kFitted has to be edited by hand before --write and --check use them.
// Chord panels and spacing are taken from kFitted and are not varied here.
int run_fit() {
  const std::vector<int> all = all_values();
  lattice_setup_struct setup = kFitted;

  // 1. Span resolution: double the panels until no value of the whole grid moves by more than
  //    kConvergedChange; the coarser of the last two is used.
  std::printf("span resolution (%s spacing, %d chordwise panel(s)):\n",
              setup.spacing == 2 ? "full-cosine" : setup.spacing == 1 ? "half-cosine" : "even",
              setup.chord_panels);
  std::vector<double> prev;
  int chosen = 0;
  // Tries 24, 48, 96, 192, 384 and 768 panels. The first pass has nothing to compare with and only
  // fills prev.
  for (int n = 24; n <= 768 && !chosen; n *= 2) {
    setup.span_panels = n;
    const std::vector<lattice_result_struct> res = solve_values(all, setup);
    std::vector<double> e(res.size());
    // Left unclamped, so that a change beyond the table's limits is not hidden from the
    // convergence test.
    for (size_t i = 0; i < res.size(); ++i) e[i] = LS_efficiency(res[i], setup.cl_eval);
    if (!prev.empty()) {
      double change = 0.0;
      int at = 0;
      for (size_t i = 0; i < e.size(); ++i)
        if (std::fabs(e[i] - prev[i]) > change) {
          change = std::fabs(e[i] - prev[i]);
          at = int(i);
        }
      std::printf("  %4d panels: largest change from %d panels %.5f (%s)\n", n, n / 2, change,
                  describe(at).c_str());
      // The finer solve only confirms the coarser one: if 384 panels move no value by 0.0005 or
      // more from 192, then 192 is chosen.
      if (change < kConvergedChange) chosen = n / 2;
    }
    prev = e;
  }
  if (!chosen) {
    std::fprintf(stderr, "oswald: the span resolution did not converge\n");
    return 1;
  }
  setup.span_panels = chosen;

  // 2. Pointed-tip treatment and evaluation lift, least squares on the reference values.
  const std::vector<int> ref = reference_values();
  // Shares of the root chord. LS_solve uses the larger of this and the taper ratio for the tip
  // chord, so only wings with a taper below the share are altered.
  const double tips[] = {0.0, 0.0025, 0.005, 0.01, 0.02};
  double best_rms = 1e9, best_cl = 0.0, best_tip = 0.0;
  for (double tip : tips) {
    setup.tip_chord_min = tip;
    // The tip chord changes the geometry, so each tip needs a new solve. The lift does not:
    // LS_efficiency evaluates any lift from the same results, which keeps the inner scan cheap.
    const std::vector<lattice_result_struct> res = solve_values(ref, setup);
    for (int k = 0; k <= 180; ++k) {
      // Covers 0.30 to 1.20; k = 74 gives 0.670. Only the reference rows with washout respond to
      // this choice, because an untwisted wing's efficiency does not depend on lift.
      const double cl = 0.30 + 0.005 * k;
      const deviation_struct d = reference_deviation(ref, res, cl);
      // The strict comparison keeps the first candidate on a tie, meaning the smaller tip chord
      // and then the lower lift.
      if (d.rms < best_rms) {
        best_rms = d.rms;
        best_cl = cl;
        best_tip = tip;
      }
    }
  }
  setup.tip_chord_min = best_tip;
  setup.cl_eval = best_cl;
  // Solved again because the results in the loop were those of each tip in turn, and the best tip
  // need not be the last.
  const std::vector<lattice_result_struct> res = solve_values(ref, setup);
  const deviation_struct d = reference_deviation(ref, res, best_cl);
  print_reference_rows(ref, res, best_cl);
  std::printf("fitted: span_panels %d, chord_panels %d, spacing %d, cl_eval %.3f, tip_chord_min %g\n",
              setup.span_panels, setup.chord_panels, setup.spacing, setup.cl_eval,
              setup.tip_chord_min);
  std::printf("reference values: worst deviation %+.4f (%s), rms %.4f\n", d.worst,
              describe(d.worst_value).c_str(), d.rms);
  if (std::fabs(d.worst) > kReferenceBound) {
    std::printf("the lattice misses the reference values by more than %.2f\n", kReferenceBound);
    return 1;
  }
  return 0;
}

// Lattice results for every table value with the fitted setup; fails when a reference value is
// missed by more than kReferenceBound.
bool compute_table(std::vector<double>& lattice, deviation_struct& dev) {
  const std::vector<int> all = all_values();
  // Reference rows are solved too, although their lattice values are never written; they are what
  // the method is judged by.
  const std::vector<lattice_result_struct> res = solve_values(all, kFitted);
  lattice.resize(kValues);
  // Stored neither rounded nor clamped; run_write and run_check each apply what they need.
  for (int i = 0; i < kValues; ++i) lattice[i] = LS_efficiency(res[i], kFitted.cl_eval);
  const std::vector<int> ref = reference_values();
  std::vector<lattice_result_struct> ref_res;
  // A flat index can be used directly on res because all_values lists every index at its own
  // position.
  for (int v : ref) ref_res.push_back(res[v]);
  dev = reference_deviation(ref, ref_res, kFitted.cl_eval);
  std::printf("reference values: worst deviation %+.4f (%s), rms %.4f\n", dev.worst,
              describe(dev.worst_value).c_str(), dev.rms);
  if (std::fabs(dev.worst) > kReferenceBound) {
    std::fprintf(stderr, "oswald: the lattice misses a reference value by more than %.2f\n",
                 kReferenceBound);
    return false;
  }
  return true;
}

// Writes nothing unless the lattice first reproduces the reference rows. The whole text is built
// in memory before a file is opened.
int run_write(const std::string& path) {
  std::vector<double> lattice;
  deviation_struct dev;
  if (!compute_table(lattice, dev)) return 1;

  int clamped = 0;
  std::ostringstream out;
  out << "// Span-efficiency table read by ret_e. Written by tools/oswald (\"oswald --write\"):\n"
         "// regenerate it with the tool rather than editing it.\n"
         "#include \"aircraft/oswald.h\"\n\n"
         "// [aspect ratio][washout][sweep][taper]; the grids are in aircraft/oswald.h. Reference\n"
         "// rows are fixed data, the others come from the tool's vortex lattice.\n"
         "const float oswald_e_table[OSWALD_ASPECTS][OSWALD_WASHOUTS][OSWALD_SWEEPS][OSWALD_TAPERS] = {\n";
  char buf[160];
  for (int a = 0; a < OSWALD_ASPECTS; ++a) {
    std::snprintf(buf, sizeof buf, "    {  // aspect ratio %g\n", oswald_aspect_grid[a]);
    out << buf;
    for (int w = 0; w < OSWALD_WASHOUTS; ++w) {
      std::snprintf(buf, sizeof buf, "        {  // washout %g degrees\n", oswald_washout_grid[w]);
      out << buf;
      for (int s = 0; s < OSWALD_SWEEPS; ++s) {
        const int row = row_index(a, w, s);
        const reference_row_struct* ref = reference_at(row);
        out << "            {";
        for (int t = 0; t < OSWALD_TAPERS; ++t) {
          float v;
          if (ref) {
            // Reference entries have three decimals, so printing them with %.3f and reading them
            // back gives the same float. The exact comparison in run_check depends on that.
            v = ref->e[t];
          } else {
            // Rounding comes before the range test, so only values that would print outside the
            // range are counted. A lattice value of 1.0004 becomes 1.000 and is not counted;
            // 1.0006 becomes 1.001, is counted and is written as 1.000.
            const double rounded = std::round(lattice[row * OSWALD_TAPERS + t] * 1000.0) / 1000.0;
            if (rounded < kLowest || rounded > kHighest) ++clamped;
            v = float(within_table(rounded));
          }
          std::snprintf(buf, sizeof buf, "%s%.3ff", t ? ", " : "", v);
          out << buf;
        }
        // The numbers in these trailing comments do no harm when the file is read back, as
        // read_table removes comments before it looks for values.
        std::snprintf(buf, sizeof buf, "}%s  // sweep %g%s\n", s + 1 < OSWALD_SWEEPS ? "," : "",
                      oswald_sweep_grid[s], ref ? ", reference" : "");
        out << buf;
      }
      out << (w + 1 < OSWALD_WASHOUTS ? "        },\n" : "        }\n");
    }
    out << (a + 1 < OSWALD_ASPECTS ? "    },\n" : "    }\n");
  }
  out << "};\n";

  // The text goes to a neighbouring file that then replaces the target, so a failed write leaves
  // the existing table as it was.
  const std::string tmp = path + ".tmp";
  {
    // Binary mode keeps the line endings the same on every platform.
    std::ofstream f(tmp, std::ios::binary);
    f << out.str();
    // Closing flushes the buffered text, so the test below also sees an error that appears only at
    // that point. It must also come before the rename.
    f.close();
    if (!f) {
      std::fprintf(stderr, "oswald: cannot write %s\n", tmp.c_str());
      return 1;
    }
  }
  std::error_code ec;
  // With an error code the call reports failure through ec rather than by throwing.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::fprintf(stderr, "oswald: cannot replace %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote %s: %d reference rows, %d computed rows, %d computed value(s) clamped to "
              "%.3f..%.3f\n",
              path.c_str(), kReferenceRows, kRows - kReferenceRows, clamped, kLowest, kHighest);
  return 0;
}

// The table's values in file order: every number after the '=' of the definition, comments
// skipped.
bool read_table(const std::string& path, std::vector<float>& values) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  std::string text;
  std::istringstream lines(ss.str());
  for (std::string line; std::getline(lines, line);) {
    const size_t c = line.find("//");
    // When the line has no comment, c is npos and substr returns the whole line.
    text += line.substr(0, c) + "\n";
  }
  const size_t name = text.find("oswald_e_table");
  if (name == std::string::npos) return false;
  // Starting at the '=' skips the array dimensions, whose names or numbers are not table values.
  size_t at = text.find('=', name);
  const size_t end = text.find(';', name);
  if (at == std::string::npos || end == std::string::npos || end < at) return false;
  values.clear();
  const char* p = text.c_str() + at + 1;
  const char* stop = text.c_str() + end;
  while (p < stop) {
    // Braces, commas, spaces and the 'f' suffix fall to the else branch. For "0.972f, 0.982f"
    // strtof reads 0.972 and stops at the 'f', which is then stepped over.
    if ((*p >= '0' && *p <= '9') || *p == '.' || *p == '-') {
      char* next = nullptr;
      values.push_back(std::strtof(p, &next));
      // strtof leaves next at p when it finds no number, as for a lone '-'; moving on one
      // character keeps the loop from standing still.
      p = next > p ? next : p + 1;
    } else {
      ++p;
    }
  }
  return true;
}

int run_check(const std::string& path) {
  std::vector<float> table;
  // The exact count is required before anything else, because the loops below index the table by
  // flat value.
  if (!read_table(path, table) || int(table.size()) != kValues) {
    std::fprintf(stderr, "oswald: %s does not hold a table of %d values\n", path.c_str(), kValues);
    return 1;
  }
  int faults = 0;
  // These tests need no lattice, so their messages appear before the long solve and even if
  // compute_table then fails.
  for (int i = 0; i < kValues; ++i) {
    // Written as a negation so that a NaN, which fails both comparisons, is reported as well.
    if (!(table[i] >= kLowest && table[i] <= kHighest)) {
      std::fprintf(stderr, "oswald: %.3f out of range at %s\n", table[i], describe(i).c_str());
      ++faults;
    }
    if (reference_at(i / OSWALD_TAPERS) && table[i] != reference_value(i)) {
      std::fprintf(stderr, "oswald: reference value changed at %s: %.3f, not %.3f\n",
                   describe(i).c_str(), table[i], reference_value(i));
      ++faults;
    }
  }
  std::vector<double> lattice;
  deviation_struct dev;
  if (!compute_table(lattice, dev)) return 1;
  double worst = 0.0;
  int worst_at = 0;
  for (int i = 0; i < kValues; ++i) {
    // Reference rows hold fixed data that may differ from the lattice by up to kReferenceBound,
    // far more than kCommittedBound, and were compared exactly above.
    if (reference_at(i / OSWALD_TAPERS)) continue;
    // The lattice value is clamped but not rounded, so rounding in the file alone accounts for a
    // difference of up to 0.0005, within the bound of 0.0015.
    const double d = std::fabs(within_table(lattice[i]) - table[i]);
    if (d > worst) {
      worst = d;
      worst_at = i;
    }
  }
  std::printf("computed rows: largest difference from the file %.4f (%s)\n", worst,
              describe(worst_at).c_str());
  // Adds one fault however many values differ; only the largest difference is reported.
  if (worst > kCommittedBound) {
    std::fprintf(stderr, "oswald: %s differs from the lattice by more than %.4f\n", path.c_str(),
                 kCommittedBound);
    ++faults;
  }
  return faults ? 1 : 0;
}

// Exit code 2 marks a wrong command line, apart from the 1 used when a run fails.
int usage() {
  std::fprintf(stderr, "usage: oswald --fit | --write FILE | --check FILE\n");
  return 2;
}

}  // namespace

// The argument count must match exactly, so a missing file name or an extra argument leads to the
// usage text.
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--fit") == 0) return run_fit();
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return run_write(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return run_check(argv[2]);
  return usage();
}
