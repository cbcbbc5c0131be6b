#include "sim/windows/fdr_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>

#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/scan.h"

const char* const FDR_LABEL[FDR_LABELS] = {
    " time secon",  // 1
    " temp deg C",  // 2
    "  lon degre",  // 3
    "  lat degre",  // 4
    "h msl    ft",  // 5
    "h rad    ft",  // 6
    " ailn ratio",  // 7
    " elev ratio",  // 8
    " rudd ratio",  // 9
    " ptch   deg",  // 10
    " roll   deg",  // 11
    " hdng   deg",  // 12
    "speed  KIAS",  // 13
    "  VVI ft/mn",  // 14
    " mach     #",  // 15
    "  AOA   deg",  // 16
    "stall  warn",  // 17
    "flapR ratio",  // 18
    "flapS ratio",  // 19
    " slat ratio",  // 20
    " sbrk ratio",  // 21
    " gear handl",  // 22
    "Ngear  down",  // 23
    "Lgear  down",  // 24
    "Rgear  down",  // 25
    "NAV-1   frq",  // 26
    "NAV-2   frq",  // 27
    "OBS-1   deg",  // 28
    "OBS-2   deg",  // 29
    "DME-1    nm",  // 30
    "DME-2    nm",  // 31
    "NAV-1 h-def",  // 32
    "NAV-2 h-def",  // 33
    "NAV-1 n/t/f",  // 34
    "NAV-2 n/t/f",  // 35
    "NAV-1 v-def",  // 36
    "NAV-2 v-def",  // 37
    "\tOM  over",  // 38
    "\tMM  over",  // 39
    "\tIM  over",  // 40
    "f-dir   0/1",  // 41
    "f-dir  ptch",  // 42
    "f-dir  roll",  // 43
    "ktmac   0/1",  // 44
    "throt  mode",  // 45
    "  hdg  mode",  // 46
    "  alt  mode",  // 47
    " hnav  mode",  // 48
    " vnav  mode",  // 49
    " back  mode",  // 50
    "speed selec",  // 51
    "  hdg selec",  // 52
    "  vvi selec",  // 53
    "  alt selec",  // 54
    "s-bar in hg",  // 55
    "\tDH    ft",  // 56
    "Mcaut   0/1",  // 57
    "Mwarn   0/1",  // 58
    " GPWS   0/1",  // 59
    "throt ratio",  // 60
    "   N1     %",  // 61
    "   N2     %",  // 62
    "  EPR   ind",  // 63
    "  EGT deg C",  // 64
    "   FF lb/hr",  // 65
    " torq ft*lb",  // 66
    "p-set   rpm",  // 67
    "p-pit   deg",  // 68
};

const char* FDR_column_label(int column) {
  if (column < 0 || column >= FDR_COLUMNS) return "";
  if (column < FDR_SINGLE) return FDR_LABEL[column];
  return FDR_LABEL[FDR_SINGLE + (column - FDR_SINGLE) / FDR_ENGINES];
}

float FDR_number(const std::string& word) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // from_chars takes no '+', and "+-1" is no number.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && (*first == '-' || *first == '+')) return 0.0f;
  }
  float v = 0.0f;
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0.0f;
  return v;
}

float FDR_time_text(const std::string& text) {
  float v = 0.0f, s = 1.0f, scale = 1.0f;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      v = v * 10.0f + float(c - '0');
      if (point) scale *= 10.0f;
    } else if (c == '+') {
      s = 1.0f;
    } else if (c == '-') {
      s = -1.0f;
    } else if (c == '.') {
      point = true;
    }
  }
  // A run of digits long enough to overflow is no time at all.
  const float t = s * v / scale;
  return std::isfinite(t) ? t : 0.0f;
}

namespace {

int fdr_char_value(const std::string& text, size_t at) {
  if (at >= text.size()) return 0;
  const char c = text[at];
  if (c >= '0' && c <= '9') return c - '0';
  if (c == '+') return 1;
  if (c == '-') return -1;
  return 0;
}

}  // namespace

float FDR_time_of_day(const std::string& text) {
  const int c[6] = {fdr_char_value(text, 0), fdr_char_value(text, 1), fdr_char_value(text, 3),
                    fdr_char_value(text, 4), fdr_char_value(text, 6), fdr_char_value(text, 7)};
  return float(36000 * c[0] + 3600 * c[1] + 600 * c[2] + 60 * c[3] + 10 * c[4] + c[5]);
}

int FDR_date(const std::string& text) {
  const int month = 10 * fdr_char_value(text, 0) + fdr_char_value(text, 1);
  const int day = 10 * fdr_char_value(text, 3) + fdr_char_value(text, 4);
  const int d = 30 * (month - 1) + (day - 1);
  return d < 0 ? 0 : d > 364 ? 364 : d;
}

namespace {

constexpr int FDR_TEXT_MAX = 498;  // characters a text field keeps
constexpr const char* FDR_KEYS[] = {"COMM", "ACFT", "TAIL", "TIME", "DATE", "PRES", "TEMP",
                                    "WIND", "WARN", "TEXT", "MARK", "EVNT", "DATA"};

// Every word of every row is asked, so the comparison is made in place: keys are four ASCII
// capitals, and a word matches one when it equals it with its ASCII letters raised.
bool fdr_is_key(const std::string& word) {
  if (word.size() != 4) return false;
  char up[4];
  for (int i = 0; i < 4; ++i) {
    const char c = word[size_t(i)];
    up[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
  for (const char* k : FDR_KEYS)
    if (up[0] == k[0] && up[1] == k[1] && up[2] == k[2] && up[3] == k[3]) return true;
  return false;
}

bool fdr_line_end(int c) { return c == '\r' || c == '\n'; }

// The fields of one entry line. Nothing read through it goes past the line's end: a CR LF pair,
// a lone CR and a lone LF each end one line, so a file written with any of them reads alike and
// an entry with a missing field never takes the next line as its value.
struct fdr_line_reader {
  std::istream& in;
  bool eol = false;  // the line end was consumed (or the data ended)
  int last = 0;      // the last character consumed

  int get() {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) {
      eol = true;
      return c;
    }
    last = c;
    if (fdr_line_end(c)) eol = true;
    return c;
  }

  // One word: blanks, tabs and commas before it skipped, ended by one of them or the line end.
  std::string word() {
    std::string w;
    if (eol) return w;
    for (int c = in.peek(); c == ' ' || c == '\t' || c == ','; c = in.peek()) get();
    for (;;) {
      const int c = get();
      if (eol || c == ' ' || c == '\t' || c == ',') break;
      if (w.size() < FDR_TEXT_MAX) w += char(c);
    }
    return w;
  }

  // Text to the next comma or the line end, without leading blanks and tabs.
  std::string text() {
    std::string t;
    if (eol) return t;
    for (int c = in.peek(); c == ' ' || c == '\t'; c = in.peek()) get();
    for (;;) {
      const int c = get();
      if (eol || c == ',') break;
      if (t.size() < FDR_TEXT_MAX) t += char(c);
    }
    return t;
  }

  // An entry's key: up to four characters after any separators and blank lines (blanks, tabs
  // and commas among them dropped). A key cut short by its line end is a line of its own. Then
  // the one separator character after a whole key. False at the end of the data.
  bool key(std::string* k) {
    k->clear();
    int c = in.peek();
    while (c == ' ' || c == '\t' || c == ',' || fdr_line_end(c)) {
      in.get();
      c = in.peek();
    }
    if (c == std::char_traits<char>::eof()) return false;
    while (k->size() < 4) {
      c = get();
      if (eol) break;
      if (c != ' ' && c != '\t' && c != ',') *k += char(c);
    }
    for (char& ch : *k)
      if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
    if (!eol) get();
    return true;
  }

  // The rest of the line with its line end.
  void finish() {
    while (!eol) get();
    if (last == '\r' && in.peek() == '\n') in.get();
  }
};

// One "DATA" row: 95 words, over as many lines as they take. A word that is a key ends a row
// that is short, and is left for the entry loop, so one short row does not shift every later one.
bool fdr_read_row(std::istream& in, fdr_row_struct* row) {
  char buf[TEXT_MAX + 1];
  for (int k = 0; k < FDR_COLUMNS; ++k) {
    const std::streampos at = in.tellg();
    buf[0] = 0;
    wrd_scan(in, buf, TEXT_MAX, 0);
    const std::string w = buf;
    if (w.empty()) return false;
    if (fdr_is_key(w)) {
      in.clear();
      in.seekg(at);
      return false;
    }
    row->v[k] = FDR_number(w);
  }
  return true;
}

void fdr_read_entry(const std::string& key, fdr_line_reader& r, fdr_file_struct* f) {
  if (key == "ACFT") {
    const std::string t = r.text();
    if (outside_path_fault(t, ".acf").empty()) {
      f->has_acft = true;
      f->acft = t;
      f->acft_refused.clear();
    } else {
      f->acft_refused = t;
    }
  } else if (key == "TAIL") {
    const std::string t = r.text();
    if (t.size() <= size_t(FDR_TAIL_MAX)) {
      f->has_tail = true;
      f->tail = t;
    } else {
      f->tail_refused = t;
    }
  } else if (key == "TIME") {
    f->has_time = true;
    f->time_str = r.text();
    f->start_time_of_day = FDR_time_of_day(f->time_str);
  } else if (key == "DATE") {
    f->has_date = true;
    f->date_str = r.text();
    f->date_jan1 = FDR_date(f->date_str);
  } else if (key == "PRES") {
    f->has_pres = true;
    f->pres_inhg = FDR_number(r.word());
  } else if (key == "TEMP") {
    f->has_temp = true;
    f->temp_f = FDR_number(r.word());
  } else if (key == "WIND") {
    f->has_wind = true;
    f->wind_dir = FDR_number(r.word());
    f->wind_kts = FDR_number(r.word());
  } else if (key == "WARN") {
    const float t = FDR_time_text(r.word());
    const std::string file = r.text();
    if (int(f->warn.size()) >= FDR_WARN_MAX)
      ++f->warn_dropped;
    else if (!outside_path_fault(file, ".wav").empty())
      ++f->warn_refused;
    else
      f->warn.push_back({t, file});
  } else if (key == "TEXT" || key == "MARK") {
    const float t = FDR_time_text(r.word());
    (key == "TEXT" ? f->text : f->mark).push_back({t, r.text()});
  } else if (key == "EVNT") {
    const float t1 = FDR_time_text(r.word());
    const float dt = FDR_time_text(r.text());
    // Two huge times may add up to no number at all: the event then ends where it starts.
    const float t2 = t1 + dt;
    f->evnt.push_back(t1);
    f->evnt.push_back(std::isfinite(t2) ? t2 : t1);
  }
  // "COMM" and unknown keys: the line is skipped.
}

// The leading integer of a version line, 0 without one.
int fdr_version(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  int v = 0;
  const auto r = std::from_chars(line.data() + i, line.data() + line.size(), v);
  return r.ec == std::errc() ? v : 0;
}

std::string fdr_header_line(std::istream& in) {
  fdr_line_reader r{in};
  std::string line;
  while (!r.eol) {
    const int c = r.get();
    if (!r.eol) line += char(c);
  }
  r.finish();
  return line;
}

}  // namespace

void FDR_parse(const std::string& bytes, fdr_file_struct* out) {
  *out = fdr_file_struct{};
  std::istringstream in(bytes);
  const std::string letter = fdr_header_line(in);
  if (letter.empty() || (letter[0] != 'I' && letter[0] != 'A')) return;
  out->readable = 1;
  out->version = fdr_version(fdr_header_line(in));
  if (out->version != FDR_VERSION) return;

  // A recording is thousands of rows: room for those the text names plainly, so that the list
  // is not copied each time it outgrows itself.
  size_t plain_rows = 0;
  for (size_t at = bytes.find_first_of("Dd"); at != std::string::npos && at + 4 <= bytes.size();
       at = bytes.find_first_of("Dd", at + 1))
    if ((bytes[at + 1] | 0x20) == 'a' && (bytes[at + 2] | 0x20) == 't' &&
        (bytes[at + 3] | 0x20) == 'a')
      ++plain_rows;
  out->rows.reserve(std::min(plain_rows, size_t(FDR_ROWS_MAX) + 1));

  fdr_row_struct row{};
  bool have_extra = false;
  fdr_row_struct extra{};
  std::string key;
  for (;;) {
    fdr_line_reader r{in};
    if (!r.key(&key)) break;
    if (key == "DATA") {
      row = fdr_row_struct{};
      row.start_time_of_day = out->start_time_of_day;
      if (!fdr_read_row(in, &row)) ++out->short_rows;
      ++out->rows_read;
      // Rows past the recording's room only set the live state, and each sets all of it: the
      // last one is all that counts.
      if (int(out->rows.size()) < FDR_ROWS_MAX) {
        out->rows.push_back(row);
      } else {
        extra = row;
        have_extra = true;
      }
      continue;
    }
    fdr_read_entry(key, r, out);
    r.finish();
  }
  if (have_extra) out->rows.push_back(extra);
}
