// The airfoil file: reading versions 700, 650, 641, 613 and 363, writing version 700.
//
// Numbers are parsed and printed here with std::from_chars / std::to_chars, which know no locale:
// a file written under a decimal-comma locale still reads everywhere, and "nan" or "inf" that an
// editor saved from a broken parameter set reads back as such, so the loader's checks name the
// file as corrupt instead of the reader failing on it.
#include <charconv>
#include <cstring>
#include <istream>
#include <memory>
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/scan.h"

namespace {

bool io_index_ok(int RT, int Re) { return (RT == 0 || RT == 1) && (Re == 0 || Re == 1); }

// One table's worth of a file, filled completely before anything reaches the record.
struct afl_file_struct {
  float re_num = 0, t_rat = 0, mach_div = 0, clM = 0, clB = 0, almin = 0, almax = 0;
  float Llinrange = 0, Lpow = 0, Lstall = 0, Ldrop1 = 0, Lpowstl = 0, Ldrop2 = 0;
  float Dmin = 0, DminCL = 0, Dal10 = 0, Dpow = 0;
  float Bloc = 0, Bwidth = 0, Bdepth = 0, Bpower = 0;
  float cmal2 = 0, cmal3 = 0, cm1 = 0, cm2 = 0, cm3 = 0, cm4 = 0;
  float cl[AFL_ROWS] = {}, cd[AFL_ROWS] = {}, cm[AFL_ROWS] = {};
};

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next whitespace-delimited token, the character after it left in the stream (so a following
// line skip ends that same line). At most cap - 1 characters are kept; a longer token is consumed
// whole and reported as too long. False when the data ends before a token starts.
bool read_token(std::istream& in, char* buf, size_t cap, bool* too_long) {
  *too_long = false;
  int c = in.peek();
  while (c != std::char_traits<char>::eof() && is_space(c)) {
    in.get();
    c = in.peek();
  }
  if (c == std::char_traits<char>::eof()) {
    in.setstate(std::ios::failbit);
    return false;
  }
  size_t n = 0;
  while (c != std::char_traits<char>::eof() && !is_space(c)) {
    in.get();
    if (n + 1 < cap)
      buf[n++] = static_cast<char>(c);
    else
      *too_long = true;
    c = in.peek();
  }
  buf[n] = 0;
  in.clear(in.rdstate() & ~std::ios::eofbit);
  return true;
}

// A word read and dropped, however long it is.
void skip_token(std::istream& in) {
  char buf[2];
  bool too_long = false;
  read_token(in, buf, sizeof(buf), &too_long);
}

// The next number; a token that is not wholly a number sets the stream's fail state.
float read_float(std::istream& in) {
  char buf[128];
  bool too_long = false;
  if (!read_token(in, buf, sizeof(buf), &too_long)) return 0.0f;
  const char* first = buf;
  if (*first == '+') ++first;
  const char* last = buf + std::strlen(buf);
  float v = 0.0f;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (too_long || ec != std::errc() || ptr != last) {
    in.setstate(std::ios::failbit);
    return 0.0f;
  }
  return v;
}

// The leading integer of the next token (the rest of the token is dropped, as the line is).
int read_int(std::istream& in) {
  char buf[128];
  bool too_long = false;
  if (!read_token(in, buf, sizeof(buf), &too_long)) return 0;
  const char* first = buf;
  if (*first == '+') ++first;
  int v = 0;
  auto [ptr, ec] = std::from_chars(first, buf + std::strlen(buf), v);
  if (ec != std::errc()) {
    in.setstate(std::ios::failbit);
    return 0;
  }
  return v;
}

// Skips the rest of the line with its line end. With `last_line` the data may end instead.
void skip_line(std::istream& in, bool last_line) {
  char c = 0;
  while (in.get(c))
    if (c == '\n' || c == '\r') return;
  if (last_line) in.clear();
}

// With a reason given, a read fails quietly: the reason is set and no alert is raised.
// The scanning-error alert when the stream failed (or the reason, quietly); false then.
bool scan_ok(std::istream& in, const std::string& path, std::string* reason) {
  if (!in.fail()) return true;
  if (reason) {
    *reason = in.eof() ? "the file ends early" : "a value cannot be read";
    return false;
  }
  check_scan(in, path);
  return false;
}

bool read_body(std::istream& in, int version, afl_file_struct* f, const std::string& path,
               std::string* reason) {
  if (version == 700 || version == 650 || version == 641) {
    f->re_num = read_float(in);
    f->t_rat = read_float(in);
    f->mach_div = read_float(in);
    if (version == 641) read_float(in);
    f->clM = read_float(in);
    f->clB = read_float(in);
    if (version == 700) {
      f->almin = read_float(in);
      f->almax = read_float(in);
      f->Llinrange = read_float(in);
    }
    f->Lpow = read_float(in);
    f->Lstall = read_float(in);
    f->Ldrop1 = read_float(in);
    f->Lpowstl = read_float(in);
    f->Ldrop2 = read_float(in);
    f->Dmin = read_float(in);
    // The drag trio is stored twice; the second copy counts.
    for (int copy = 0; copy < 2; ++copy) {
      f->DminCL = read_float(in);
      f->Dal10 = read_float(in);
      f->Dpow = read_float(in);
    }
    f->Bloc = read_float(in);
    f->Bwidth = read_float(in);
    f->Bdepth = read_float(in);
    f->Bpower = read_float(in);
    f->cmal2 = read_float(in);
    f->cmal3 = read_float(in);
    f->cm1 = read_float(in);
    f->cm2 = read_float(in);
    f->cm3 = read_float(in);
    f->cm4 = read_float(in);
    if (version != 700) {
      f->almin = read_float(in);
      f->almax = read_float(in);
      f->Llinrange = 10.0f;
    }
    if (!scan_ok(in, path, reason)) return false;
    skip_line(in, false);
    skip_line(in, false);
    if (!scan_ok(in, path, reason)) return false;
    for (int i = 0; i < AFL_ROWS; ++i) {
      read_float(in);  // the angle column is informative only
      f->cl[i] = read_float(in);
      f->cd[i] = read_float(in);
      f->cm[i] = read_float(in);
    }
    return scan_ok(in, path, reason);
  }

  // 613 and 363: a word, then 25 numbers in their own order; the tables are generated.
  skip_token(in);
  f->t_rat = read_float(in);
  f->re_num = read_float(in);
  f->almin = read_float(in);
  f->almax = read_float(in);
  f->clB = read_float(in);
  f->clM = read_float(in);
  f->Lpow = read_float(in);
  f->Lstall = read_float(in);
  f->Ldrop1 = read_float(in);
  f->Ldrop2 = read_float(in);
  f->Lpowstl = read_float(in);
  f->DminCL = read_float(in);
  f->Dmin = read_float(in);
  f->Dal10 = read_float(in);
  f->Dpow = read_float(in);
  f->cmal2 = read_float(in);
  f->cmal3 = read_float(in);
  f->cm1 = read_float(in);
  f->cm2 = read_float(in);
  f->cm3 = read_float(in);
  f->cm4 = read_float(in);
  f->Bwidth = read_float(in);
  f->Bdepth = read_float(in);
  f->Bpower = read_float(in);
  f->Bloc = read_float(in);
  if (!scan_ok(in, path, reason)) return false;
  skip_line(in, version == 363);
  if (version == 613)
    f->mach_div = read_float(in);
  else
    f->mach_div = 0.75f;
  f->Llinrange = 10.0f;
  return scan_ok(in, path, reason);
}

void commit(const afl_file_struct& f, afl_struct* afl, int RT, int Re, bool with_rows) {
  afl->re_num[RT][Re] = f.re_num;
  afl->t_rat[RT] = f.t_rat;
  afl->mach_div[RT] = f.mach_div;
  afl->clM[RT][Re] = f.clM;
  afl->clB[RT][Re] = f.clB;
  afl->almin[RT][Re] = f.almin;
  afl->almax[RT][Re] = f.almax;
  afl->Llinrange = f.Llinrange;
  afl->Lpow = f.Lpow;
  afl->Lstall = f.Lstall;
  afl->Ldrop1 = f.Ldrop1;
  afl->Lpowstl = f.Lpowstl;
  afl->Ldrop2 = f.Ldrop2;
  afl->Dmin = f.Dmin;
  afl->DminCL = f.DminCL;
  afl->Dal10 = f.Dal10;
  afl->Dpow = f.Dpow;
  afl->Bloc = f.Bloc;
  afl->Bwidth = f.Bwidth;
  afl->Bdepth = f.Bdepth;
  afl->Bpower = f.Bpower;
  afl->cmal2 = f.cmal2;
  afl->cmal3 = f.cmal3;
  afl->cm1 = f.cm1;
  afl->cm2 = f.cm2;
  afl->cm3 = f.cm3;
  afl->cm4 = f.cm4;
  if (with_rows) {
    std::memcpy(afl->cl[RT][Re], f.cl, sizeof(f.cl));
    std::memcpy(afl->cd[RT][Re], f.cd, sizeof(f.cd));
    std::memcpy(afl->cm[RT][Re], f.cm, sizeof(f.cm));
  }
}

int read_afl(afl_struct* afl, int RT, int Re, const std::string& path, std::string* reason) {
  int version = 0;
  for (int v : AFL_READ_VERSIONS)
    if (inf_open(path, FTYPE_AFL, v, 0)) {
      version = v;
      break;
    }
  if (!version) {
    if (reason) *reason = AFL_REASON_NOT_OPENED;
    return 0;
  }
  std::istream& in = inf[inf_use];

  if (read_int(in) != 1234) {
    inf[inf_use].close();
    if (reason) {
      *reason = "This does not appear to be a valid Airfoil for Cambrel!";
      return 0;
    }
    __MACIBM_alert(0, "This does not appear to be a valid Airfoil for Cambrel!", path, "", "",
                   ALERT_FATAL, "afl_io", __LINE__);
    return 0;
  }
  skip_line(in, false);
  if (!scan_ok(in, path, reason)) {
    inf[inf_use].close();
    return 0;
  }

  auto f = std::make_unique<afl_file_struct>();
  const bool ok = read_body(in, version, f.get(), path, reason);
  inf[inf_use].close();
  if (!ok) return 0;

  const bool has_rows = version == 700 || version == 650 || version == 641;
  commit(*f, afl, RT, Re, has_rows);
  if (!has_rows) gen_cl_cd_cm(afl, RT, Re);
  return version;
}

// ---- writing -----------------------------------------------------------------------------------

// The shortest fixed-point text that reads back as the same float.
void put_value(std::string* out, float v) {
  char buf[128];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed);
  if (ec != std::errc()) ptr = buf;
  out->append(buf, ptr);
}

// v with `decimals` decimals, right-aligned in `width` characters.
void put_fixed(std::string* out, float v, int width, int decimals) {
  char buf[128];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed, decimals);
  if (ec != std::errc()) ptr = buf;
  const int len = static_cast<int>(ptr - buf);
  if (len < width) out->append(static_cast<size_t>(width - len), ' ');
  out->append(buf, ptr);
}

std::string afl_body(const afl_struct* afl, int RT, int Re) {
  std::string out = "1234 device type code\n";
  const float values[] = {afl->re_num[RT][Re], afl->t_rat[RT], afl->mach_div[RT],
                          afl->clM[RT][Re],    afl->clB[RT][Re], afl->almin[RT][Re],
                          afl->almax[RT][Re],  afl->Llinrange, afl->Lpow,
                          afl->Lstall,         afl->Ldrop1,     afl->Lpowstl,
                          afl->Ldrop2,         afl->Dmin,       afl->DminCL,
                          afl->Dal10,          afl->Dpow,       afl->DminCL,
                          afl->Dal10,          afl->Dpow,       afl->Bloc,
                          afl->Bwidth,         afl->Bdepth,     afl->Bpower,
                          afl->cmal2,          afl->cmal3,      afl->cm1,
                          afl->cm2,            afl->cm3,        afl->cm4};
  static_assert(sizeof(values) / sizeof(values[0]) == 30);
  for (size_t k = 0; k < 30; ++k) {
    if (k) out += ' ';
    put_value(&out, values[k]);
  }
  out += "\nalpha cl cd cm:\n";
  out.reserve(out.size() + AFL_ROWS * 34);
  for (int i = 0; i < AFL_ROWS; ++i) {
    put_fixed(&out, ret_alpha(i), 6, 1);
    out += ' ';
    put_fixed(&out, afl->cl[RT][Re][i], 8, 5);
    out += ' ';
    put_fixed(&out, afl->cd[RT][Re][i], 8, 5);
    out += ' ';
    put_fixed(&out, afl->cm[RT][Re][i], 8, 5);
    out += '\n';
  }
  return out;
}

int write_afl(const afl_struct* afl, int RT, int Re, const std::string& path) {
  if (!ouf_open(path, FTYPE_AFL, AFL_VERSION)) return 0;
  const std::string body = afl_body(afl, RT, Re);
  ouf.write(body.data(), static_cast<std::streamsize>(body.size()));
  return ouf_close() ? AFL_VERSION : 0;
}

}  // namespace

int IO_afl(int IO_type, afl_struct* afl, int RT, int Re, std::string path) {
  if (!afl || !io_index_ok(RT, Re)) return 0;
  if (IO_type == AFL_IO_READ) return read_afl(afl, RT, Re, path, nullptr);
  if (IO_type == AFL_IO_WRITE) return write_afl(afl, RT, Re, path);
  return 0;
}

int IO_afl_read_quiet(afl_struct* afl, int RT, int Re, const std::string& path,
                      std::string* reason) {
  std::string scratch;
  if (!reason) reason = &scratch;
  reason->clear();
  if (!afl || !io_index_ok(RT, Re)) {
    *reason = "no such table";
    return 0;
  }
  const int version = read_afl(afl, RT, Re, path, reason);
  if (inf[inf_use].is_open()) inf[inf_use].close();
  return version;
}
